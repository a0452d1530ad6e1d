#pragma once
// Lists of downloadable modules, stores and sites (C linkage for plug-ins and
// tools): maps from an index to a heap record that owns its texts, the module
// list download from the web API with the resource archives of newer modules,
// and the functions that release the lists.
//
// Memory: records and their texts are malloc'ed (texts are NUL-terminated
// UTF-16); the map owns them and the clear functions free() both. A plug-in
// that fills a map itself allocates the same way.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "brennic_api.h"
#include "platform/base/types.h"

struct login_info_s;

#pragma pack(push, 1)
struct vexa_module_info_s {
  int32_t index;        // "idx" of the reply; also the map key
  int32_t floor_index;  // "floor-idx"
  uint16_t reserved;    // not set by the library
  uint32_t version;     // "version"
  TCHAR* id;
  TCHAR* name;
  TCHAR* secret_code;  // the password of the module's archive
  TCHAR* description;
};

struct vexa_site_info_s {
  int32_t index;  // also the map key
  uint32_t last_revision;
  TCHAR* site_id;
  TCHAR* site_name;
  TCHAR* secret_code;
  TCHAR* floor_list;
};

struct vexa_store_info_s {
  int32_t index;  // also the map key
  uint32_t flags;
  TCHAR* title;  // the one text the record owns
};
#pragma pack(pop)

using vexa_module_map_t = std::map<int32_t, vexa_module_info_s*>;
using vexa_site_map_t = std::map<int32_t, vexa_site_info_s*>;
using vexa_store_map_t = std::map<int32_t, vexa_store_info_s*>;

// Phases of the module callback.
constexpr int kVexaModulePhaseUnpacked = 2;  // an archive was unpacked (result not used)
constexpr int kVexaModulePhaseVersion = 3;   // asks for the installed version of the module

// The caller's module callback: context, kind, phase, the user's company,
// branch and user index, module index, floor index, id, name, description,
// 0, the server's version, the number of files unpacked (0 in the version
// phase). Returns the installed version in the version phase.
typedef UINT (*callbackdef_vexa_module)(int context, int kind, int phase, int company, int branch, int userIdx,
                                        int moduleIdx, int floorIdx, const TCHAR* id, const TCHAR* name,
                                        const TCHAR* description, int zero, UINT serverVersion, int files);

// Error codes of the module list download besides the reply's "num".
constexpr int kVexaModulesNotAsked = -1;  // no user, no URL, or not an http/https URL
constexpr int kVexaModulesNoReply = -2;   // the post failed, no body, or a status other than 200
constexpr int kVexaModulesNotXml = 1;     // the body is not well-formed XML
// The base address of the resource archives is at most this long.
constexpr size_t kVexaModulesMaxBase = 99;

// Posts the user's fields with "rsp"=xml, "it"=0, "nth"=-1, "os", "osver" and
// "op"=0 to `url`, rebuilds `modules` from the reply and, for every new index
// whose installed version (callback, phase 3; 0 without a callback) is below the
// server's and that names a "res-file", fetches the archive from the URL's
// base address (scheme and host with the slash behind it) followed by the
// "res-file" path without its leading '/', stores it as
// "<folder><com>_<idx>_<version>.zip", unpacks it with the module's secret code
// as the password into a temporary folder and moves the files into `folder`.
// An archive holding an absolute name, a drive, a ".." piece or a link is
// not unpacked at all; neither is a damaged one or one with a wrong password
// (that module stays at its old version). A base address longer than 99
// characters fetches no archive.
//   folder          ends with '\' (added when missing); made when missing
//   unused          accepted and not used
//   context         first callback argument; 0 suppresses the phase-2 call
//   outCleared      (may be null) receives 0
//   outDeleted      (may be null) "del-cnt" of the reply
//   outReplaced     (may be null) existing files the last unpacked archive
//                   replaced (0 when none was unpacked)
//   deleteArchives  delete each archive after unpacking
//   outError        (may be null) the reply's "num" when it was read, else one
//                   of the codes above (0 for a reply without an error number)
// Returns the number of "item" elements read (duplicates included).
BRENNIC_CAPI int GfxVexaDownloadMoudleList(const char* url, int os, int osVersion, int kind, const login_info_s* user,
                                           const TCHAR* folder, vexa_module_map_t* modules, void* unused, int context,
                                           callbackdef_vexa_module callback, int* outCleared, int* outDeleted,
                                           int* outReplaced, BOOL deleteArchives, int* outError);

// Free every record of the map with its texts and leave the map empty; a
// null map does nothing.
BRENNIC_CAPI void GfxModuleListClear(vexa_module_map_t* modules);
BRENNIC_CAPI void GfxSiteListClear(vexa_site_map_t* sites);
BRENNIC_CAPI void GfxClearStores(vexa_store_map_t* stores);

namespace kv_authoring {

// One "item" of the module-list reply; texts UTF-8.
struct ModuleListItem {
  int com = 0, idx = 0, floor_idx = 0;
  uint32_t version = 0;
  std::string name, id, description, secret_code, res_file;
};

struct ModuleListReply {
  bool xml = false;        // the bytes were well-formed XML
  bool has_error = false;  // an "error" element was read
  int error_num = 0, deleted = 0;
  std::vector<ModuleListItem> items;  // "item" of "items" under the "data" root
};

// Reads the reply bytes (UTF-8 when well-formed, else the ANSI code page; a
// DTD or deep nesting is not XML).
BRENNIC_API ModuleListReply ReadModuleListReply(std::string_view bytes);

// The base address of a URL: up to and including the first '/' after "://"
// (after the start without one); empty when there is none.
BRENNIC_API std::string ModuleListBaseAddress(std::string_view url);

// Why an archive is not unpacked: 0 when every entry of the zip bytes is a
// plain file or folder with a relative name that stays inside; else 1 for
// bytes that are no readable zip, 2 for an absolute name or a drive, 3 for a
// ".." piece, 4 for a link.
BRENNIC_API int CheckModuleArchive(std::string_view zipBytes);

}  // namespace kv_authoring

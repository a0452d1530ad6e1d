// Module, site and store lists, and the module list download with the
// resource archives of newer modules.
#include <stdlib.h>
#include <sys/stat.h>
#include <tinyxml.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "http_client.h"
#include "http_form.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "platform/kits/zip.h"
#include "reply_xml.h"
#include "vexa_module_lists.h"
#include "zip_archive.h"

namespace kv_authoring {
namespace {

namespace fs = std::filesystem;

// Downloads a server's module list and turns it into vexa_module_info_s records, then fetches the
// archive of a module whose listed version is above the installed one and moves its files into the
// caller's folder. GfxVexaDownloadMoudleList drives this: it posts the form, parses the reply,
// fills the map, asks the callback for the installed version, saves the archive and hands it to
// UnpackModuleArchive. Files are staged in a temporary folder, so a broken archive changes nothing
// in the target. Records and their texts come from malloc or calloc and belong to the map, and the
// clear functions at the end free them. The site and store clear functions follow the same
// ownership rule.
constexpr const char kBrowserAgent[] =
    "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 10.0; WOW64; Trident/7.0; NP02; rv:11.0) like Gecko";
constexpr int kListTimeoutMs = 10000;
constexpr int kArchiveTimeoutMs = 50000;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

bool IsWebUrl(std::string_view url) { return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://"); }

// ---- files

std::u16string WithBackslash(const TCHAR* folder) {
  // "C:\mods" becomes "C:\mods\", while an empty folder stays empty so that the caller can still
  // tell that none was named. The pointer itself must not be null.
  std::u16string f(folder);
  if (!f.empty() && f.back() != u'\\' && f.back() != u'/') f += u'\\';
  return f;
}

// Uses malloc because GfxModuleListClear releases these texts with free. An empty text still gives
// a block holding the terminator; null means that the allocation failed.
TCHAR* HeapText(const std::string& utf8) {
  const std::u16string w = platform::Utf8ToWide(utf8);
  auto* out = static_cast<TCHAR*>(std::malloc((w.size() + 1) * sizeof(TCHAR)));
  if (!out) return nullptr;
  std::memcpy(out, w.data(), w.size() * sizeof(TCHAR));
  out[w.size()] = 0;
  return out;
}

// `replaced` is a part of `files`: two new files and one overwritten give files 3 and replaced 1.
struct Moved {
  int files = 0;
  int replaced = 0;
};

// Moves the regular files of `from` (a tree) into `to`, keeping their
// relative paths. A file whose place in `to` is a folder, or lies under a
// link, stays where it is.
Moved MoveTree(const fs::path& from, const fs::path& to) {
  Moved moved;
  std::error_code ec;
  // The paths are collected before the first move, since renaming files while the iterator walks
  // the same tree would change the folders under it. A listing error ends the walk, and the files
  // found so far are still moved.
  std::vector<fs::path> files;
  // is_regular_file follows links, so the separate symlink test is what leaves out a link that
  // points to a file.
  for (fs::recursive_directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && !it->is_symlink(ec)) files.push_back(it->path());
  for (const fs::path& file : files) {
    // With `from` /m/.unpack_ab, the file /m/.unpack_ab/img/a.png gives img/a.png and, with `to`
    // /m, the target /m/img/a.png.
    const fs::path rel = file.lexically_relative(from);
    const fs::path target = to / rel;
    bool underLink = false;
    fs::path at = to;
    // Walks the parent folders and stops before the last piece, the file name: for img/x/a.png it
    // looks at img and then img/x.
    for (auto piece = rel.begin(); piece != rel.end(); ++piece) {
      if (std::next(piece) == rel.end()) break;
      at /= *piece;
      // symlink_status does not follow the last piece, so a link to a folder shows up as a link
      // and the file is skipped rather than written through it.
      const fs::file_status st = fs::symlink_status(at, ec);
      if (fs::is_symlink(st) || (fs::exists(st) && !fs::is_directory(st))) {
        underLink = true;
        break;
      }
      // rename does not create folders, so missing parents are made here one level at a time. If
      // this fails, the rename below fails too and the file is not counted.
      if (!fs::exists(st)) fs::create_directory(at, ec);
    }
    if (underLink) continue;
    const fs::file_status st = fs::symlink_status(target, ec);
    const bool existed = fs::exists(st);
    if (existed && !fs::is_regular_file(st)) continue;  // a folder or a link keeps its place
    // rename overwrites an existing regular file in one step. It works only within one file
    // system, which is why the staging folder is made inside the target folder. A file that fails
    // to move goes away with the staging folder.
    if (::rename(file.c_str(), target.c_str()) != 0) continue;
    ++moved.files;
    if (existed) ++moved.replaced;
  }
  return moved;
}

// Unpacks the archive at `zipNative` through a temporary folder inside
// `folderNative` and moves its files in; nothing moves unless every entry
// was read whole.
Moved UnpackModuleArchive(const std::string& zipBytes, const std::string& zipNative, const std::string& folderNative,
                          const std::string& password) {
  // Every entry is checked before anything is created on disk; a refused archive returns zero
  // counts.
  if (CheckModuleArchive(zipBytes) != 0) return {};
  // mkdtemp needs the six X at the end and replaces them in place, so `pattern` then holds the
  // real name. `folderNative` must end in a slash, or the temporary folder would be made beside
  // the target instead of inside it.
  std::string pattern = folderNative + ".unpack_XXXXXX";
  if (!::mkdtemp(pattern.data())) return {};
  const fs::path temp(pattern);
  const std::u16string zipW = platform::Utf8ToWide(zipNative);
  const std::u16string tempW = platform::Utf8ToWide(pattern + "/");
  int error = 0;
  // The unpacker takes the archive by path, not from `zipBytes`, so the caller must have written
  // the same bytes to `zipNative` first.
  const int unpacked = GfxUnzipFiles(zipW.c_str(), tempW.c_str(), password.empty() ? nullptr : password.c_str(),
                                     nullptr, nullptr, 0, nullptr, &error, 1, 0);
  Moved moved;
  if (error == 0 && unpacked > 0) moved = MoveTree(temp, fs::path(folderNative));
  std::error_code ec;
  // Runs whether or not files were moved, and also removes those MoveTree left behind.
  fs::remove_all(temp, ec);
  return moved;
}

}  // namespace

// Leaves `xml` false only when the bytes do not parse. Well-formed XML with another root, or
// without "items", gives `xml` true and an empty list.
ModuleListReply ReadModuleListReply(std::string_view bytes) {
  ModuleListReply reply;
  TiXmlDocument doc;
  if (!ParseReplyXml(bytes, &doc)) return reply;
  reply.xml = true;
  const TiXmlElement* root = doc.RootElement();
  if (!root || root->ValueStr() != "data") return reply;
  // An "error" element does not end the reading: its number may be 0, and items beside it are
  // still taken.
  if (const TiXmlElement* error = root->FirstChildElement("error")) {
    reply.has_error = true;
    reply.error_num = AttrInt(error, "num");
    reply.deleted = AttrInt(error, "del-cnt");
  }
  const TiXmlElement* items = root->FirstChildElement("items");
  if (!items) return reply;
  for (const TiXmlElement* e = items->FirstChildElement("item"); e; e = e->NextSiblingElement()) {
    ModuleListItem item;
    item.com = AttrInt(e, "com");
    item.idx = AttrInt(e, "idx");
    item.floor_idx = AttrInt(e, "floor-idx");
    // Read as 64 bits instead of through AttrInt, which clamps at 2147483647: a version of
    // 3000000000 keeps its value.
    item.version = static_cast<uint32_t>(std::strtoll(AttrText(e, "version").c_str(), nullptr, 10));
    item.name = AttrText(e, "name");
    item.id = AttrText(e, "id");
    item.description = AttrText(e, "description");
    item.secret_code = AttrText(e, "secret-code");
    item.res_file = AttrText(e, "res-file");
    reply.items.push_back(std::move(item));
  }
  return reply;
}

std::string ModuleListBaseAddress(std::string_view url) {
  const size_t scheme = url.find("://");
  const size_t from = scheme == std::string_view::npos ? 0 : scheme + 3;
  const size_t slash = url.find('/', from);
  return slash == std::string_view::npos ? std::string() : std::string(url.substr(0, slash + 1));
}

// Returns 0 when every entry passes, also for an archive without entries. It returns 1 when the
// archive or an entry cannot be read, else CheckEntry's code for the first entry it refuses.
int CheckModuleArchive(std::string_view zipBytes) {
  platform::zip::Reader zip;
  if (!zip.OpenBuffer(zipBytes.data(), zipBytes.size())) return 1;
  const int64_t count = zip.Count();
  for (int64_t i = 0; i < count; ++i) {
    platform::zip::EntryInfo info;
    if (!zip.Entry(i, &info)) return 1;
    if (const int bad = platform::zip::CheckEntry(info)) return bad;
  }
  return 0;
}

}  // namespace kv_authoring

int GfxVexaDownloadMoudleList(const char* url, int os, int osVersion, int kind, const login_info_s* user,
                              const TCHAR* folder, vexa_module_map_t* modules, void* /*unused*/, int context,
                              callbackdef_vexa_module callback, int* outCleared, int* outDeleted, int* outReplaced,
                              BOOL deleteArchives, int* outError) {
  using kv_authoring::ModuleListItem;
  using kv_authoring::ModuleListReply;
  int count = 0, deleted = 0, replaced = 0, error = kVexaModulesNotAsked;
  // Every exit goes through here, so the out parameters that were given are written on failure
  // too. The captures are by reference and report the values as they stand at that moment.
  auto finish = [&]() {
    if (outCleared) *outCleared = 0;
    if (outDeleted) *outDeleted = deleted;
    if (outReplaced) *outReplaced = replaced;
    if (outError) *outError = error;
    return count;
  };
  if (!user || !url || !*url || !kv_authoring::IsWebUrl(url)) return finish();

  curl_httppost* first = nullptr;
  curl_httppost* last = nullptr;
  GfxHttpFillLoginData(&first, &last, user, 0, -1, 0, -1, -1, -1, -1, -1);
  CURL_FORMADD_TEXTA(&first, &last, "rsp", "xml", FALSE);
  CURL_FORMADD_INT(&first, &last, "it", 0);
  CURL_FORMADD_INT(&first, &last, "nth", -1);
  CURL_FORMADD_INT(&first, &last, "os", os);
  CURL_FORMADD_INT(&first, &last, "osver", osVersion);
  CURL_FORMADD_INT(&first, &last, "op", 0);
  char* body = nullptr;
  size_t length = 0;
  int status = 0;
  GfxHttpPostDataUsingCurl9(url, first, TRUE, &body, &length, &status, nullptr, nullptr, 0, 0,
                            kv_authoring::kListTimeoutMs, nullptr, nullptr, kv_authoring::kBrowserAgent);
  const std::string bytes = body ? std::string(body, length) : std::string();
  std::free(body);
  if (status != 200 || bytes.empty()) {
    error = kVexaModulesNoReply;
    return finish();
  }
  const ModuleListReply reply = kv_authoring::ReadModuleListReply(bytes);
  if (!reply.xml) {
    error = kVexaModulesNotXml;
    return finish();
  }

  // Without the caller's map the records live until the end of the call.
  vexa_module_map_t own;
  vexa_module_map_t* map = modules ? modules : &own;
  // Frees the records of an earlier call, so pointers taken from the caller's map end here. The
  // earlier returns leave that map as it was.
  GfxModuleListClear(map);
  const std::u16string folderW = folder ? kv_authoring::WithBackslash(folder) : std::u16string();
  std::string folderNative = folderW.empty() ? std::string() : platform::NativePath(folderW);
  if (!folderNative.empty()) {
    if (folderNative.back() != '/') folderNative += '/';
    struct stat st {};
    // Creates only the last folder level; a failure shows later, when the archive cannot be
    // written.
    if (::stat(folderNative.c_str(), &st) != 0) ::mkdir(folderNative.c_str(), 0755);
  }
  // From here on the error is the server's own number, 0 when it sent none. A nonzero number does
  // not stop the items from being handled.
  error = reply.error_num;
  deleted = reply.deleted;
  const std::string base = kv_authoring::ModuleListBaseAddress(url);

  for (const ModuleListItem& item : reply.items) {
    // Counts listed items, not records: indexes 5, 5 and 7 return 3 with two records in the map,
    // the first 5 being the one kept.
    ++count;
    if (map->count(item.idx)) continue;
    auto* m = static_cast<vexa_module_info_s*>(std::calloc(1, sizeof(vexa_module_info_s)));
    if (!m) continue;
    m->index = item.idx;
    m->floor_index = item.floor_idx;
    m->version = item.version;
    m->id = kv_authoring::HeapText(item.id);
    m->name = kv_authoring::HeapText(item.name);
    m->secret_code = kv_authoring::HeapText(item.secret_code);
    m->description = kv_authoring::HeapText(item.description);
    (*map)[item.idx] = m;

    // Asks the caller which version is installed. Without a callback the answer is 0, so an item
    // with any version above 0 counts as outdated. The texts passed stay owned by the map.
    const UINT installed =
        callback ? callback(context, kind, kVexaModulePhaseVersion, user->com_idx, user->branch_idx, user->user_idx,
                            m->index, m->floor_index, m->id, m->name, m->description, 0, m->version, 0)
                 : 0;
    if (installed < item.version && !item.res_file.empty() && !base.empty() && base.size() <= kVexaModulesMaxBase &&
        !folderNative.empty()) {
      const std::string archiveUrl = base + (item.res_file[0] == '/' ? item.res_file.substr(1) : item.res_file);
      char* archive = nullptr;
      size_t archiveLength = 0;
      int archiveStatus = 0;
      GfxHttpGetDataUsingCurl(archiveUrl.c_str(), kv_authoring::kArchiveTimeoutMs, &archive, &archiveLength,
                              &archiveStatus, nullptr, nullptr, 0, 0, nullptr, nullptr, kv_authoring::kBrowserAgent,
                              nullptr, nullptr);
      const std::string zip = archive ? std::string(archive, archiveLength) : std::string();
      std::free(archive);
      if (archiveStatus == 200 && !zip.empty()) {
        // Two ints take at most 11 characters each and the version at most 20, which with
        // separators and extension makes 48. Company 3, index 12 and version 5 give "3_12_5.zip".
        char name[64];
        std::snprintf(name, sizeof name, "%d_%d_%lu.zip", item.com, item.idx, static_cast<unsigned long>(item.version));
        const std::string zipNative = folderNative + name;
        if (platform::WriteFileAtomically(zipNative, zip.data(), zip.size())) {
          const kv_authoring::Moved moved = kv_authoring::UnpackModuleArchive(
              zip, zipNative, folderNative, platform::WideToAnsi(platform::Utf8ToWide(item.secret_code)));
          if (moved.files > 0) replaced = moved.replaced;
          // Deletes the archive even when nothing was unpacked from it.
          if (deleteArchives) ::unlink(zipNative.c_str());
          // The second callback needs a nonzero context, unlike the version question, and passes
          // the number of files moved as its last argument.
          if (context != 0 && callback && moved.files > 0)
            callback(context, kind, kVexaModulePhaseUnpacked, user->com_idx, user->branch_idx, user->user_idx, m->index,
                     m->floor_index, m->id, m->name, m->description, 0, m->version, moved.files);
        }
      }
    }
  }
  // Frees the records when the caller gave no map; otherwise `own` is empty and this does nothing.
  GfxModuleListClear(&own);
  return finish();
}

// Empties the map but does not delete it, so it can be filled again. The records must come from
// malloc or calloc; null records are passed over.
void GfxModuleListClear(vexa_module_map_t* modules) {
  if (!modules) return;
  for (auto& [index, m] : *modules) {
    if (!m) continue;
    std::free(m->id);
    std::free(m->name);
    std::free(m->secret_code);
    std::free(m->description);
    std::free(m);
  }
  modules->clear();
}

void GfxSiteListClear(vexa_site_map_t* sites) {
  if (!sites) return;
  for (auto& [index, s] : *sites) {
    if (!s) continue;
    std::free(s->site_id);
    std::free(s->site_name);
    std::free(s->secret_code);
    std::free(s->floor_list);
    std::free(s);
  }
  sites->clear();
}

void GfxClearStores(vexa_store_map_t* stores) {
  if (!stores) return;
  for (auto& [index, s] : *stores) {
    if (!s) continue;
    std::free(s->title);
    std::free(s);
  }
  stores->clear();
}

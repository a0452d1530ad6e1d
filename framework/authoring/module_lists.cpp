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

#include "../storage/server_list_reply.h"
#include "../storage/xml_guard.h"
#include "http_client.h"
#include "http_form.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "vexa_module_lists.h"
#include "zip_archive.h"

namespace kv_authoring {
namespace {

namespace fs = std::filesystem;

constexpr const char kBrowserAgent[] =
    "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 10.0; WOW64; Trident/7.0; NP02; rv:11.0) like Gecko";
constexpr int kListTimeoutMs = 10000;
constexpr int kArchiveTimeoutMs = 50000;
constexpr int kMaxXmlDepth = 64;

int ToInt(const char* text) {
  if (!text) return 0;
  const long long n = std::strtoll(text, nullptr, 10);
  return n > INT_MAX ? INT_MAX : n < INT_MIN ? INT_MIN : static_cast<int>(n);
}

int AttrInt(const TiXmlElement* e, const char* name) { return ToInt(e->Attribute(name)); }

std::string AttrText(const TiXmlElement* e, const char* name) {
  const char* v = e->Attribute(name);
  return v ? std::string(v) : std::string();
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

bool IsWebUrl(std::string_view url) { return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://"); }

// ---- zip central directory

uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t U32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
uint64_t U64(const unsigned char* p) { return U32(p) | static_cast<uint64_t>(U32(p + 4)) << 32; }

int CheckEntryName(std::string_view name) {
  if (name.empty()) return 0;
  if (name[0] == '/' || name[0] == '\\' || name.find(':') != std::string_view::npos) return 2;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return 3;
    start = end + 1;
  }
  return 0;
}

// ---- files

std::u16string WithBackslash(const TCHAR* folder) {
  std::u16string f(folder);
  if (!f.empty() && f.back() != u'\\' && f.back() != u'/') f += u'\\';
  return f;
}

TCHAR* HeapText(const std::string& utf8) {
  const std::u16string w = platform::Utf8ToWide(utf8);
  auto* out = static_cast<TCHAR*>(std::malloc((w.size() + 1) * sizeof(TCHAR)));
  if (!out) return nullptr;
  std::memcpy(out, w.data(), w.size() * sizeof(TCHAR));
  out[w.size()] = 0;
  return out;
}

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
  std::vector<fs::path> files;
  for (fs::recursive_directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && !it->is_symlink(ec)) files.push_back(it->path());
  for (const fs::path& file : files) {
    const fs::path rel = file.lexically_relative(from);
    const fs::path target = to / rel;
    bool underLink = false;
    fs::path at = to;
    for (auto piece = rel.begin(); piece != rel.end(); ++piece) {
      if (std::next(piece) == rel.end()) break;
      at /= *piece;
      const fs::file_status st = fs::symlink_status(at, ec);
      if (fs::is_symlink(st) || (fs::exists(st) && !fs::is_directory(st))) {
        underLink = true;
        break;
      }
      if (!fs::exists(st)) fs::create_directory(at, ec);
    }
    if (underLink) continue;
    const fs::file_status st = fs::symlink_status(target, ec);
    const bool existed = fs::exists(st);
    if (existed && !fs::is_regular_file(st)) continue;  // a folder or a link keeps its place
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
  if (CheckModuleArchive(zipBytes) != 0) return {};
  std::string pattern = folderNative + ".unpack_XXXXXX";
  if (!::mkdtemp(pattern.data())) return {};
  const fs::path temp(pattern);
  const std::u16string zipW = platform::Utf8ToWide(zipNative);
  const std::u16string tempW = platform::Utf8ToWide(pattern + "/");
  int error = 0;
  const int unpacked = GfxUnzipFiles(zipW.c_str(), tempW.c_str(), password.empty() ? nullptr : password.c_str(),
                                     nullptr, nullptr, 0, nullptr, &error, 1, 0);
  Moved moved;
  if (error == 0 && unpacked > 0) moved = MoveTree(temp, fs::path(folderNative));
  std::error_code ec;
  fs::remove_all(temp, ec);
  return moved;
}

}  // namespace

ModuleListReply ReadModuleListReply(std::string_view bytes) {
  ModuleListReply reply;
  const std::u16string wide = kv_lists::DecodeReply(bytes);
  if (wide.empty()) return reply;
  const std::string utf8 = platform::WideToUtf8(wide);
  if (!kv_xml::IsBoundedXml(utf8, kMaxXmlDepth)) return reply;  // also refuses a DTD
  TiXmlDocument doc;
  doc.Parse(kv_xml::KeepTextWhiteSpace(utf8).c_str(), nullptr, TIXML_ENCODING_UTF8);
  if (doc.Error()) return reply;
  reply.xml = true;
  const TiXmlElement* root = doc.RootElement();
  if (!root || root->ValueStr() != "data") return reply;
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

int CheckModuleArchive(std::string_view zipBytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(zipBytes.data());
  const size_t size = zipBytes.size();
  if (size < 22) return 1;
  // The end record: its signature within the last 64 KiB and 22 bytes.
  size_t eocd = std::string_view::npos;
  const size_t lowest = size > 22 + 65535 ? size - 22 - 65535 : 0;
  for (size_t at = size - 22 + 1; at-- > lowest;)
    if (U32(data + at) == 0x06054b50) {
      eocd = at;
      break;
    }
  if (eocd == std::string_view::npos) return 1;
  uint64_t count = U16(data + eocd + 10);
  uint64_t cdSize = U32(data + eocd + 12);
  uint64_t cdOffset = U32(data + eocd + 16);
  if ((count == 0xFFFF || cdSize == 0xFFFFFFFF || cdOffset == 0xFFFFFFFF) && eocd >= 20 &&
      U32(data + eocd - 20) == 0x07064b50) {
    const uint64_t z64 = U64(data + eocd - 20 + 8);
    if (z64 > size || size - z64 < 56 || U32(data + z64) != 0x06064b50) return 1;
    count = U64(data + z64 + 32);
    cdSize = U64(data + z64 + 40);
    cdOffset = U64(data + z64 + 48);
  }
  if (cdOffset > size || cdSize > size - cdOffset) return 1;
  uint64_t at = cdOffset;
  const uint64_t end = cdOffset + cdSize;
  for (uint64_t i = 0; i < count; ++i) {
    if (end - at < 46 || at > end || U32(data + at) != 0x02014b50) return 1;
    const unsigned host = data[at + 5];
    const uint16_t nameLen = U16(data + at + 28);
    const uint16_t extraLen = U16(data + at + 30);
    const uint16_t commentLen = U16(data + at + 32);
    const uint32_t external = U32(data + at + 38);
    if (end - at - 46 < static_cast<uint64_t>(nameLen) + extraLen + commentLen) return 1;
    const std::string_view name(reinterpret_cast<const char*>(data + at + 46), nameLen);
    if (const int bad = CheckEntryName(name)) return bad;
    // Unix hosts keep the file type in the upper half; a reparse point marks
    // a link made on Windows.
    if ((host == 3 && ((external >> 16) & 0170000) == 0120000) || (external & 0x400) != 0) return 4;
    at += 46ULL + nameLen + extraLen + commentLen;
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
  GfxModuleListClear(map);
  const std::u16string folderW = folder ? kv_authoring::WithBackslash(folder) : std::u16string();
  std::string folderNative = folderW.empty() ? std::string() : platform::NativePath(folderW);
  if (!folderNative.empty()) {
    if (folderNative.back() != '/') folderNative += '/';
    struct stat st {};
    if (::stat(folderNative.c_str(), &st) != 0) ::mkdir(folderNative.c_str(), 0755);
  }
  error = reply.error_num;
  deleted = reply.deleted;
  const std::string base = kv_authoring::ModuleListBaseAddress(url);

  for (const ModuleListItem& item : reply.items) {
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
        char name[64];
        std::snprintf(name, sizeof name, "%d_%d_%lu.zip", item.com, item.idx, static_cast<unsigned long>(item.version));
        const std::string zipNative = folderNative + name;
        if (platform::WriteFileAtomically(zipNative, zip.data(), zip.size())) {
          const kv_authoring::Moved moved = kv_authoring::UnpackModuleArchive(
              zip, zipNative, folderNative, platform::WideToAnsi(platform::Utf8ToWide(item.secret_code)));
          if (moved.files > 0) replaced = moved.replaced;
          if (deleteArchives) ::unlink(zipNative.c_str());
          if (context != 0 && callback && moved.files > 0)
            callback(context, kind, kVexaModulePhaseUnpacked, user->com_idx, user->branch_idx, user->user_idx, m->index,
                     m->floor_index, m->id, m->name, m->description, 0, m->version, moved.files);
        }
      }
    }
  }
  GfxModuleListClear(&own);
  return finish();
}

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

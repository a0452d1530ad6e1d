#include "zip_archive.h"

#include "rel_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "file_checks.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/base/systime.h"
#include "platform/base/tchar.h"
#include "platform/fs/path.h"
#include "platform/fs/stdio.h"
#include "platform/kits/zip.h"

namespace {

namespace fs = std::filesystem;
using platform::zip::ReadResult;

bool IsSep(char16_t c) { return c == u'\\' || c == u'/'; }

TCHAR* HeapText(const std::u16string& s) {
  auto* t = static_cast<TCHAR*>(std::malloc((s.size() + 1) * sizeof(TCHAR)));
  if (!t) return nullptr;
  std::memcpy(t, s.data(), s.size() * sizeof(TCHAR));
  t[s.size()] = 0;
  return t;
}

std::string Native(const std::u16string& systemPath) { return platform::ResolveExisting(platform::NativePath(systemPath)); }

// Length of a readable regular file; -1 when it is missing or cannot be opened.
long long ReadableLength(const std::u16string& path) {
  const std::string native = Native(path);
  struct stat st {};
  if (::stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  ::close(fd);
  return static_cast<long long>(st.st_size);
}

double Seconds(DWORD start) { return static_cast<double>(GetTickCount() - start) / 1000.0; }

std::u16string SizeLine(int pos, int total, const std::u16string& name, long long length, DWORD start) {
  const double secs = Seconds(start);
  if (length < 1) return platform::StrFormatT(u"%d/%d : %s (Bad File) : (%.1lfs)", pos, total, name.c_str(), secs);
  const double mb = 1048576.0;
  const DWORD ms = GetTickCount() - start;
  const double k = length < 10 * mb ? 1000.0 : (length < 100 * mb ? 700.0 : 350.0);
  const double estimate = ms > 1 ? static_cast<double>(length) / ms / k : 0.0;
  const double kb = static_cast<double>(length) / 1024.0;
  if (kb >= 1024.0 * 1024.0)
    return platform::StrFormatT(u"%d/%d : %s (%.2lf GB) : (%.1lfs) (%.1lfs estimate)", pos, total, name.c_str(),
                                kb / (1024.0 * 1024.0), secs, estimate);
  if (kb >= 1024.0)
    return platform::StrFormatT(u"%d/%d : %s (%.2lf MB) : (%.1lfs) (%.1lfs estimate)", pos, total, name.c_str(),
                                kb / 1024.0, secs, estimate);
  return platform::StrFormatT(u"%d/%d : %s (%.2lf KB) : (%.1lfs) (%.1lfs estimate)", pos, total, name.c_str(), kb,
                              secs, estimate);
}

// The packing loop of GfxCreateZipFile and GfxCreateZipFile3 (`names` null
// for the former).
int PackList(const TCHAR* zipPath, const TCHAR* baseFolder, const std::vector<TCHAR*>* files,
             const std::vector<TCHAR*>* names, bool withNames, const char* password, void* context,
             callbackdef_work_progress callback, int utf8Names) {
  if (!zipPath || !files || files->empty()) return 0;
  size_t total = files->size();
  if (withNames) total = names ? std::min(total, names->size()) : 0;
  if (total == 0) return 0;
  std::u16string base = baseFolder ? baseFolder : u"";
  if (!base.empty() && !IsSep(base.back())) base.push_back(u'\\');
  const DWORD start = GetTickCount();
  HZIP zip = ZipCreate(zipPath, password);
  if (!zip) return 0;
  const int count = static_cast<int>(std::min<size_t>(total, INT_MAX));
  int added = 0, failed = 0, handled = 0, lastOk = 1;
  for (int i = 0; i < count; ++i) {
    const TCHAR* listed = (*files)[static_cast<size_t>(i)];
    if (!listed) listed = u"";
    std::u16string full = listed, entry = listed;
    const TCHAR* given = withNames ? (*names)[static_cast<size_t>(i)] : nullptr;
    if (given && *given) {
      entry = given;
    } else if (!base.empty()) {
      full = Rel2Abs(std::u16string(listed), base);
      entry = Abs2Rel(full, base);
    }
    const long long length = ReadableLength(full);
    const int ok = length > 0 ? 1 : 0;
    if (callback) {
      const std::u16string line = SizeLine(i + 1, count, entry, length, start);
      if (callback(context, i, count, -1.0, -1.0, ok, static_cast<DWORD>(i), 0, line.c_str(), 0, nullptr) == -1) break;
    }
    lastOk = ok;
    if (ok) {
      // Packed from the file in pieces when the archive is closed.
      if (ZipAddFile(zip, entry.c_str(), full.c_str(), utf8Names) == ZR_OK) {
        ++added;
      } else {
        ++failed;
        lastOk = 0;
      }
    }
    ++handled;
  }
  if (ZipClose(zip) != ZR_OK) {
    failed += added;
    added = 0;
    lastOk = 0;
  }
  if (callback) {
    const std::u16string line =
        platform::StrFormatT(lastOk ? u"[Success(%d/%d:%d)] : (%.1lfs elapsed)" : u"[Failed(%d/%d:%d)] : (%.1lfs elapsed)",
                             added, count, failed, Seconds(start));
    callback(context, handled, count, -1.0, -1.0, lastOk, static_cast<DWORD>(handled), 0, line.c_str(), 0, nullptr);
  }
  return added;
}

// ---- Folder trees

struct TreePack {
  HZIP zip;
  std::u16string top;  // with a trailing '\'
  std::u16string extFilter;  // ".png.jpg." or empty
  bool bgImage;
  const std::vector<TCHAR*>* extras;
  void* context;
  callbackdef_work_progress callback;
  int count = 0;
};

bool IsExtra(const TreePack& t, const std::u16string& full) {
  if (!t.extras) return false;
  for (const TCHAR* e : *t.extras) {
    if (e && tcsicmp(e, full.c_str()) == 0) return true;
  }
  return false;
}

bool Wanted(const std::u16string& name, const std::u16string& filter, bool bgImage) {
  if (bgImage && tcsicmp(name.c_str(), u"bg.png") == 0) return true;
  if (filter.empty()) return true;
  const size_t dot = name.rfind(u'.');
  if (dot == std::u16string::npos) return false;
  std::u16string ext = name.substr(dot);
  for (char16_t& c : ext) c = totlower(c);
  return filter.find(ext + u".") != std::u16string::npos;
}

void AddAndReport(TreePack& t, const std::u16string& entry, const std::u16string& full) {
  if (ZipAdd(t.zip, entry.c_str(), full.c_str()) != ZR_OK) return;
  ++t.count;
  if (t.callback)
    t.callback(t.context, t.count, 1, -1.0, -1.0, 1, static_cast<DWORD>(t.count), 0, entry.c_str(), 0, nullptr);
}

// Files of one folder (by name), then its subfolders, without a depth limit.
// Folder links are not followed, so a tree that links back into itself ends.
void PackFolder(TreePack& t, const std::u16string& folder, const std::u16string& filter, const std::string& native) {
  std::vector<std::pair<std::string, bool>> items;
  std::error_code ec;
  for (fs::directory_iterator it(native, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e2;
    const bool dir = it->is_directory(e2) && !it->is_symlink(e2);
    items.emplace_back(it->path().filename().string(), dir);
  }
  std::sort(items.begin(), items.end());
  for (const auto& [name, dir] : items) {
    if (dir || name.empty() || name[0] == '.') continue;  // a leading '.' marks a hidden file
    const std::u16string wname = platform::Utf8ToWide(name);
    if (!Wanted(wname, filter, t.bgImage)) continue;
    const std::u16string full = folder + wname;
    if (IsExtra(t, full)) continue;
    std::error_code e3;
    if (!fs::is_regular_file(native + "/" + name, e3)) continue;
    AddAndReport(t, full.substr(t.top.size()), full);
  }
  for (const auto& [name, dir] : items) {
    if (dir) PackFolder(t, folder + platform::Utf8ToWide(name) + u"\\", t.extFilter, native + "/" + name);
  }
}

// ---- Unpacking

int ErrorOf(ReadResult r) {
  switch (r) {
    case ReadResult::Ok: return 0;
    case ReadResult::NotFound: return GFX_UNZIP_ERR_BADZIP;
    case ReadResult::NeedPassword:
    case ReadResult::Unsupported: return GFX_UNZIP_ERR_PARAM;
    case ReadResult::WrongPassword: return GFX_UNZIP_ERR_PASSWORD;
    case ReadResult::TooLarge: return GFX_UNZIP_ERR_TOO_LARGE;
    case ReadResult::SinkFailed: return GFX_UNZIP_ERR_WRITE;
    case ReadResult::Corrupt: break;
  }
  return GFX_UNZIP_ERR_DATA;
}

// The entry name ('/' or '\' between pieces) stays inside the folder it is
// unpacked into: not absolute, no drive or other ':', and no ".." that climbs
// above the folder.
bool SafeEntryName(const std::u16string& name) {
  if (name.empty() || IsSep(name[0]) || name.find(u':') != std::u16string::npos) return false;
  int depth = 0;
  size_t i = 0;
  while (i <= name.size()) {
    size_t j = i;
    while (j < name.size() && !IsSep(name[j])) ++j;
    const std::u16string piece = name.substr(i, j - i);
    if (piece == u"..") {
      if (--depth < 0) return false;
    } else if (!piece.empty() && piece != u".") {
      ++depth;
    }
    i = j + 1;
  }
  return true;
}

// Whether the real folder of `nativeFile` lies inside the real target folder
// (so that a link inside the target cannot lead the write elsewhere): 1 inside,
// 0 outside, -1 when that folder does not exist (it could not be made).
int InsideFolder(const std::string& realTarget, const std::string& nativeFile) {
  const size_t slash = nativeFile.rfind('/');
  if (slash == std::string::npos || realTarget.empty()) return -1;
  char* real = ::realpath(nativeFile.substr(0, slash).c_str(), nullptr);
  if (!real) return -1;
  const std::string r(real);
  std::free(real);
  return r == realTarget || (r.size() > realTarget.size() && r.compare(0, realTarget.size(), realTarget) == 0 &&
                             (realTarget == "/" || r[realTarget.size()] == '/'))
             ? 1
             : 0;
}

bool FitsOnDisk(const std::string& nativeFile, uint64_t size) {
  struct statvfs vfs {};
  const size_t slash = nativeFile.rfind('/');
  if (::statvfs(slash == std::string::npos ? "." : nativeFile.substr(0, slash + 1).c_str(), &vfs) != 0) return true;
  return size <= static_cast<uint64_t>(vfs.f_bavail) * vfs.f_frsize;
}

void Remember(int* error, int code) {
  if (*error == 0) *error = code;
}

}  // namespace

int GfxCreateZipFile(const TCHAR* zipPath, const TCHAR* baseFolder, const std::vector<TCHAR*>* files,
                     const char* password, void* context, callbackdef_work_progress callback, int utf8Names) {
  try {
    return PackList(zipPath, baseFolder, files, nullptr, false, password, context, callback, utf8Names);
  } catch (...) {
    return 0;
  }
}

int GfxCreateZipFile3(const TCHAR* zipPath, const TCHAR* baseFolder, const std::vector<TCHAR*>* files,
                      const std::vector<TCHAR*>* names, const char* password, void* context,
                      callbackdef_work_progress callback) {
  try {
    return PackList(zipPath, baseFolder, files, names, true, password, context, callback, 1);
  } catch (...) {
    return 0;
  }
}

int GfxCreateZipFile1(const TCHAR* zipPath, const TCHAR* file, const char* password, void* context,
                      callbackdef_work_progress callback) {
  try {
    if (!zipPath || !file || ReadableLength(file) < 0) return 0;
    const std::u16string path = file;
    size_t cut = path.rfind(u'\\');
    if (cut == std::u16string::npos) cut = path.rfind(u'/');
    const std::u16string name = cut == std::u16string::npos ? path : path.substr(cut + 1);
    HZIP zip = ZipCreate(zipPath, password);
    if (!zip) return 0;
    const bool added = ZipAdd(zip, name.c_str(), file) == ZR_OK;
    if (added && callback) callback(context, 1, 1, -1.0, -1.0, 1, 1, 0, name.c_str(), 0, nullptr);
    return ZipClose(zip) == ZR_OK && added ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int GfxCreateZipFile2(const TCHAR* zipPath, const TCHAR* folder, const TCHAR* extList, int bgImage,
                      const char* password, const std::vector<TCHAR*>* extras, const TCHAR* extrasBase,
                      const TCHAR* extrasPrefix, int addExtras, void* context, callbackdef_work_progress callback) {
  try {
    if (!zipPath || !folder || !*folder) return 0;
    std::u16string top = folder;
    const std::u16string exts = extList && *extList ? std::u16string(extList) + u"." : u"";
    std::u16string topFilter = exts;
    const size_t star = top.find(u'*');
    if (star != std::u16string::npos) {
      const std::u16string after = top.substr(star + 1);
      topFilter = after.empty() ? u"" : after + u".";
      top.resize(star);
    }
    if (top.empty() || !IsSep(top.back())) top.push_back(u'\\');
    HZIP zip = ZipCreate(zipPath, password);
    if (!zip) return 0;
    TreePack t{zip, top, exts, bgImage != 0, extras, context, callback};
    PackFolder(t, top, topFilter, Native(top));
    if (addExtras && extras) {
      std::u16string prefix = extrasPrefix ? extrasPrefix : u"";
      if (!prefix.empty() && !IsSep(prefix.back())) prefix.push_back(u'\\');
      const std::u16string base = extrasBase ? extrasBase : u"";
      for (const TCHAR* e : *extras) {
        if (!e || !*e || ReadableLength(e) < 0) continue;
        AddAndReport(t, prefix + Abs2Rel(std::u16string(e), base), e);
      }
    }
    return ZipClose(zip) == ZR_OK ? t.count : 0;
  } catch (...) {
    return 0;
  }
}

int GfxUnzipFiles(const TCHAR* zipPath, const TCHAR* targetFolder, const char* password, std::vector<TCHAR*>* names,
                  int* backupCount, int keepBackup, TCHAR** firstName, int* error, int replace, int fullPath) {
  int err = 0, count = 0, backups = 0;
  if (firstName) *firstName = nullptr;
  try {
    platform::zip::Reader reader;
    std::u16string folder = targetFolder ? targetFolder : u"";
    if (!folder.empty() && !IsSep(folder.back())) folder.push_back(u'\\');
    std::string nativeFolder = folder.empty() ? std::string(".") : Native(folder);
    while (nativeFolder.size() > 1 && nativeFolder.back() == '/') nativeFolder.pop_back();
    if (!zipPath || !reader.OpenFile(Native(zipPath))) {
      err = GFX_UNZIP_ERR_BADZIP;
    } else {
      GfxCreateDirs(folder.c_str(), FALSE, 0);
      char* real = ::realpath(nativeFolder.c_str(), nullptr);
      const std::string realFolder = real ? real : "";
      std::free(real);
      const int64_t entries = reader.Count();
      for (int64_t i = 0; i < entries; ++i) {
        platform::zip::EntryInfo info;
        if (!reader.Entry(i, &info)) {
          Remember(&err, GFX_UNZIP_ERR_BADZIP);
          continue;
        }
        if (info.folder || info.size == 0) continue;
        if (info.encrypted && !(password && *password)) {
          Remember(&err, GFX_UNZIP_ERR_PARAM);
          continue;
        }
        const std::u16string entry = platform::zip::Reader::DecodeName(info);
        if (!SafeEntryName(entry)) {
          Remember(&err, GFX_UNZIP_ERR_UNSAFE_NAME);
          continue;
        }
        std::u16string target = folder + entry;
        for (char16_t& c : target) {
          if (c == u'/') c = u'\\';
        }
        std::u16string rel = entry;
        for (char16_t& c : rel) {
          if (c == u'\\') c = u'/';
        }
        const std::string nativeTarget = nativeFolder + "/" + platform::WideToUtf8(rel);
        auto record = [&](int countNow) {
          TCHAR* text = HeapText(fullPath ? target : entry);
          if (!text) return;
          if (names) names->push_back(text);
          if (countNow == 1 && firstName) {
            if (!names) std::free(*firstName);
            *firstName = text;
          } else if (!names) {
            std::free(text);
          }
        };
        struct stat st {};
        const bool exists = ::lstat(nativeTarget.c_str(), &st) == 0;
        if (exists && !replace) {
          record(++count);
          continue;
        }
        if (exists && S_ISDIR(st.st_mode)) {
          Remember(&err, GFX_UNZIP_ERR_WRITE);  // a folder of that name is never moved aside
          continue;
        }
        GfxCreateDirs(target.c_str(), TRUE, 0);
        const int inside = InsideFolder(realFolder, nativeTarget);
        if (inside == 0) {
          Remember(&err, GFX_UNZIP_ERR_UNSAFE_NAME);
          continue;
        }
        if (inside < 0) {  // its folder cannot be made: as a temporary file that does not open
          Remember(&err, GFX_UNZIP_ERR_WRITE);
          record(count);
          continue;
        }
        if (!FitsOnDisk(nativeTarget, info.size)) {
          Remember(&err, GFX_UNZIP_ERR_TOO_LARGE);
          continue;
        }
        const std::string tmp = nativeTarget + ".~tmp";
        ::unlink(tmp.c_str());
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
          Remember(&err, GFX_UNZIP_ERR_WRITE);
          record(count);
          continue;
        }
        const ReadResult r = reader.Read(i, password, UINT64_MAX,
                                         [fd](const void* data, size_t n) { return platform::WriteFd(fd, data, n); });
        const bool closed = ::close(fd) == 0;
        if (r != ReadResult::Ok || !closed) {
          ::unlink(tmp.c_str());
          Remember(&err, r != ReadResult::Ok ? ErrorOf(r) : GFX_UNZIP_ERR_WRITE);
          continue;
        }
        if (info.mtime > 0) {
          const struct timespec times[2] = {{info.mtime, 0}, {info.mtime, 0}};
          ::utimensat(AT_FDCWD, tmp.c_str(), times, 0);
        }
        // The old file becomes the backup only now that the new one is complete.
        const std::string bak = nativeTarget + ".bak";
        bool backedUp = false;
        if (exists) {
          ::unlink(bak.c_str());
          if (::rename(nativeTarget.c_str(), bak.c_str()) == 0) {
            backedUp = true;
            ++backups;
          }
        }
        if (::rename(tmp.c_str(), nativeTarget.c_str()) != 0) {
          ::unlink(tmp.c_str());
          if (backedUp) ::rename(bak.c_str(), nativeTarget.c_str());
          Remember(&err, GFX_UNZIP_ERR_WRITE);
          continue;
        }
        if (backedUp && !keepBackup) ::unlink(bak.c_str());
        record(++count);
      }
    }
  } catch (...) {
    Remember(&err, GFX_UNZIP_ERR_WRITE);
  }
  if (backupCount) *backupCount = backups;
  if (error) *error = err;
  return count;
}

int GfxUnzipFileData(const TCHAR* zipPath, const TCHAR* entryName, const char* password, BYTE** out) {
  if (out) *out = nullptr;
  if (!zipPath || !entryName || !out) return 0;
  try {
    platform::zip::Reader reader;
    if (!reader.OpenFile(Native(zipPath))) return 0;
    const int64_t entries = reader.Count();
    for (int64_t i = 0; i < entries; ++i) {
      platform::zip::EntryInfo info;
      if (!reader.Entry(i, &info)) continue;
      if (tcsicmp(platform::zip::Reader::DecodeName(info).c_str(), entryName) != 0) continue;
      if (info.size == 0 || info.size > GFX_UNZIP_MAX_DATA_SIZE) return 0;
      auto* buf = static_cast<BYTE*>(std::malloc(static_cast<size_t>(info.size) + 1));
      if (!buf) return 0;
      size_t filled = 0;
      const ReadResult r = reader.Read(i, password, GFX_UNZIP_MAX_DATA_SIZE, [&](const void* data, size_t n) {
        std::memcpy(buf + filled, data, n);  // Read never passes the declared size
        filled += n;
        return true;
      });
      if (r != ReadResult::Ok || filled == 0) {
        std::free(buf);
        return 0;
      }
      buf[filled] = 0;
      *out = buf;
      return static_cast<int>(filled);
    }
    return 0;
  } catch (...) {
    return 0;
  }
}

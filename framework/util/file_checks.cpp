// Existence checks, folder creation, free numbered names and working-copy
// roots, over the layer's Win32-shaped file calls.
#include "file_checks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "str_path.h"

namespace {

constexpr size_t kMaxPath = MAX_PATH - 1;
constexpr int kMaxLevels = 100;      // folder levels walked by GfxIsExistFolder
constexpr int kMaxRepoLevels = 20;   // ancestors tried by GfxGetRepoDir
constexpr size_t kMaxSubName = 199;  // characters of one listed subfolder name

std::u16string Take(const TCHAR* path) {
  std::u16string s;
  if (!path) return s;
  for (size_t i = 0; path[i] && i < kMaxPath; ++i) s.push_back(path[i]);
  return s;
}

void Put(TCHAR* out, const std::u16string& s) {
  if (!out) return;
  size_t n = s.size() < kMaxPath ? s.size() : kMaxPath;
  for (size_t i = 0; i < n; ++i) out[i] = s[i];
  out[n] = 0;
}

bool IsSep(char16_t c) { return c == u'\\' || c == u'/'; }
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

bool IsFolder(const std::u16string& p) {
  if (p.empty()) return false;
  DWORD a = GetFileAttributesW(p.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFile(const std::u16string& p) {
  if (p.empty()) return false;
  DWORD a = GetFileAttributesW(p.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// Makes the folder when it is not one yet; true when it is one afterwards.
bool EnsureFolder(const std::u16string& p) {
  if (IsFolder(p)) return true;
  CreateDirectoryW(p.c_str(), nullptr);
  return IsFolder(p);
}

int IsExistFolder(const std::u16string& path, BOOL skipLast, BOOL create) {
  if (path.empty()) return 0;
  if (IsFolder(path)) return 1;
  // Walk the path piece by piece; a piece runs from one separator to the next.
  std::u16string grown;
  size_t pos = 0;
  int levels = 0;
  while (true) {
    size_t next = pos;
    while (next < path.size() && !IsSep(path[next])) ++next;
    if (next >= path.size()) break;  // no separator left: the rest is the last piece
    // The piece in front of this separator (with the separator that led to it).
    std::u16string piece = path.substr(pos == 0 ? 0 : pos - 1, pos == 0 ? next : next - pos + 1);
    pos = next + 1;
    if (++levels > kMaxLevels) return 0;
    if (piece == u"\\." || piece == u"/.") continue;
    if (piece == u"\\.." || piece == u"/..") {
      size_t cut = grown.find_last_of(u"\\/");
      grown.resize(cut == std::u16string::npos ? 0 : cut);
      continue;
    }
    grown += piece;
    if (grown.empty()) continue;  // a path starting at the root
    if (!IsFolder(grown)) {
      if (!create || !EnsureFolder(grown)) return 0;
    }
  }
  if (skipLast) return 1;
  const std::u16string rest = path.substr(pos == 0 ? 0 : pos - 1);
  if (rest == u"\\." || rest == u"/." || rest == u"\\" || rest == u"/") return IsFolder(grown.empty() ? u"\\" : grown) ? 1 : 0;
  if (rest == u"\\.." || rest == u"/..") {
    size_t cut = grown.find_last_of(u"\\/");
    grown.resize(cut == std::u16string::npos ? 0 : cut);
    return grown.empty() || IsFolder(grown) ? 1 : 0;
  }
  grown += rest;
  if (IsFolder(grown)) return 1;
  return create && EnsureFolder(grown) ? 1 : 0;
}

int CreateDirs(const std::u16string& path, BOOL skipLast) {
  if (path.empty() || IsFolder(path)) return -1;
  for (size_t i = 0; i < path.size(); ++i) {
    if (!IsSep(path[i])) continue;
    if (i == 0 || IsSep(path[i - 1])) continue;  // empty prefix or doubled separator
    if (!EnsureFolder(path.substr(0, i))) return -1;
  }
  if (!skipLast && !IsSep(path.back()) && !EnsureFolder(path)) return -1;
  return 0;
}

// The listed names, cut at `sep`, each cut to 199 characters and trimmed;
// empty items are left out.
std::vector<std::u16string> SubNames(const TCHAR* names, TCHAR sep) {
  std::vector<std::u16string> out;
  if (!names) return out;
  std::u16string all(names);
  size_t pos = 0;
  while (pos <= all.size()) {
    size_t next = sep ? all.find(sep, pos) : std::u16string::npos;
    if (next == std::u16string::npos) next = all.size();
    std::u16string item = all.substr(pos, std::min(next - pos, kMaxSubName));
    size_t b = 0, e = item.size();
    while (b < e && IsBlank(item[b])) ++b;
    while (e > b && IsBlank(item[e - 1])) --e;
    if (e > b) out.push_back(item.substr(b, e - b));
    pos = next + 1;
  }
  return out;
}

std::u16string NumberedName(const std::u16string& stem, int n, const std::u16string& ext) {
  std::u16string s = stem;
  s += u" (";
  for (char c : std::to_string(n)) s.push_back(static_cast<char16_t>(c));
  s += u")";
  s += ext;
  return s;
}

std::u16string DotExt(const TCHAR* ext) {
  std::u16string e = ext ? std::u16string(ext) : std::u16string();
  if (!e.empty() && e[0] != u'.') e.insert(e.begin(), u'.');
  return e;
}

// The first free name of stem + " (N)" + ext, N from 1.
std::u16string FirstFreeNumbered(const std::u16string& stem, const std::u16string& ext) {
  for (int n = 1;; ++n) {
    std::u16string candidate = NumberedName(stem, n, ext);
    if (!IsFile(candidate)) return candidate;
  }
}

int NextNumberedBeside(const TCHAR* path, const TCHAR* ext, TCHAR* out) {
  if (!out) return 0;
  const std::u16string p = Take(path);
  if (!IsFile(p)) {
    Put(out, p);
    return 0;
  }
  TCHAR folder[MAX_PATH], title[MAX_PATH], oldExt[MAX_PATH];
  GfxSplitFileName(p.c_str(), folder, nullptr, nullptr, title, oldExt, u'\\', TRUE, nullptr, nullptr, nullptr);
  const std::u16string e = ext ? DotExt(ext) : std::u16string(oldExt);
  // The file itself takes the plain name: the series starts at " (1)".
  Put(out, FirstFreeNumbered(std::u16string(folder) + title, e));
  return 1;
}

}  // namespace

int FILEEXISTS_W(const TCHAR* path) { return path && *path && IsFile(path) ? 1 : 0; }

int FILEEXISTS_A(const char* path) {
  if (!path || !*path) return 0;
  DWORD a = GetFileAttributesA(path);
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
}

int DIRECTORYEXISTS_W(const TCHAR* path) { return path && *path && IsFolder(path) ? 1 : 0; }

int DIRECTORYEXISTS_A(const char* path) {
  if (!path || !*path) return 0;
  DWORD a = GetFileAttributesA(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
}

int GfxCheckPath(const TCHAR* path) {
  if (!path || !*path) return 0;
  DWORD a = GetFileAttributesW(path);
  if (a == INVALID_FILE_ATTRIBUTES) {
    DWORD e = GetLastError();
    return e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND ? 0 : -1;
  }
  return (a & FILE_ATTRIBUTE_DIRECTORY) ? 2 : 1;
}

int GfxIsExistFile(const TCHAR* path) {
  if (!path || !*path) return 0;
  const std::string p = platform::ResolveExisting(platform::NativePath(path));
  int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return 0;
  struct stat st;
  const bool file = fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
  ::close(fd);
  return file ? 1 : 0;
}

int GfxIsExistFolder(const TCHAR* path, BOOL skipLast, BOOL create) {
  return path ? IsExistFolder(Take(path), skipLast, create) : 0;
}

int GfxIsExistFolderA(const char* path, BOOL skipLast, BOOL create) {
  if (!path) return 0;
  std::u16string w = platform::AnsiToWide(path);
  return GfxIsExistFolder(w.c_str(), skipLast, create);
}

int GfxCheckFolder(const TCHAR* path, BOOL skipLast, BOOL create) { return GfxIsExistFolder(path, skipLast, create); }

int GfxCheckFolder2(const TCHAR* folder, const TCHAR* subfolder, BOOL skipLast, BOOL create) {
  if (!folder) return 0;
  std::u16string p(folder);
  if (p.empty() || p.back() != u'\\') p.push_back(u'\\');
  if (subfolder) p += subfolder;
  if (p.size() > kMaxPath) return 0;
  return IsExistFolder(p, skipLast, create);
}

int GfxCreateDirs(const TCHAR* path, BOOL skipLast, int reserved) {
  return path ? CreateDirs(Take(path), skipLast) : -1;
}

int GfxCreateDirsWithSubNames(const TCHAR* base, const TCHAR* names, TCHAR sep) {
  const std::u16string b = base ? std::u16string(base) : std::u16string();
  int tried = 0;
  for (const std::u16string& name : SubNames(names, sep)) {
    const std::u16string p = b + name;
    if (IsFolder(p)) continue;
    ++tried;
    CreateDirs(p, FALSE);
  }
  return tried;
}

int GfxCreateDirsWithSubNames2(const TCHAR* base, const TCHAR* subfolder, const TCHAR* names, TCHAR sep,
                               TCHAR* firstName) {
  if (firstName) firstName[0] = 0;
  std::u16string b = base ? std::u16string(base) : std::u16string();
  if (b.empty() || b.back() != u'\\') b.push_back(u'\\');
  if (subfolder) b += subfolder;
  const std::vector<std::u16string> list = SubNames(names, sep);
  for (const std::u16string& name : list) CreateDirs(b + name, FALSE);
  if (!list.empty()) Put(firstName, list.front());
  return static_cast<int>(list.size());
}

int GfxGetRepoDir(const TCHAR* path, TCHAR* out, const TCHAR* marker) {
  if (!out) return 0;
  out[0] = 0;
  if (!path || !marker || !*marker) return 0;
  std::u16string p = Take(path);
  for (char16_t& c : p) {
    if (c == u'/') c = u'\\';
  }
  for (int i = 0; i < kMaxRepoLevels; ++i) {
    size_t cut = p.rfind(u'\\');
    if (cut == std::u16string::npos) break;
    p.resize(cut);
    if (IsFolder(p + u"\\" + marker)) {
      Put(out, p);
      return 1;
    }
  }
  return 0;
}

int GfxGetNextFileNameWithNumber(const TCHAR* folder, const TCHAR* title, const TCHAR* ext, TCHAR* out) {
  if (!out) return 0;
  std::u16string stem = folder ? std::u16string(folder) : std::u16string();
  if (title) stem += title;
  const std::u16string e = DotExt(ext);
  if (!IsFile(stem + e)) {
    Put(out, stem + e);
    return 0;
  }
  Put(out, FirstFreeNumbered(stem, e));
  return 1;
}

int GfxGetNextFileNameWithNumber2(const TCHAR* path, TCHAR* out) { return NextNumberedBeside(path, nullptr, out); }

int GfxGetNextFileNameWithNumber3(const TCHAR* path, const TCHAR* ext, TCHAR* out) {
  return NextNumberedBeside(path, ext ? ext : u"", out);
}

int GfxIsReadOnlyFile(const TCHAR* path, BOOL clear) {
  if (!path || !*path) return 0;
  DWORD a = GetFileAttributesW(path);
  if (a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_READONLY)) return 0;
  if (clear && SetFileAttributesW(path, a & ~FILE_ATTRIBUTE_READONLY)) return 0;
  return 1;
}

int GfxSetFileAttribute(const TCHAR* path, BOOL readOnly) {
  if (!path || !*path) return 0;
  DWORD a = GetFileAttributesW(path);
  if (a == INVALID_FILE_ATTRIBUTES) return 0;
  a = readOnly ? (a | FILE_ATTRIBUTE_READONLY) : (a & ~FILE_ATTRIBUTE_READONLY);
  return SetFileAttributesW(path, a) ? 1 : 0;
}

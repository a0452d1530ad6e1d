/*
 * Lists folder entries that match a wildcard pattern, in the FindFirstFile, FindNextFile,
 * FindClose style. First splits the pattern into folder and name part, opens the folder and
 * returns a FindState as the handle; Next then pulls entries from it, and Describe adds
 * attributes, size and times. Live handles are kept in a locked set, so an unknown or closed
 * handle is rejected without being dereferenced. Each handle that First returns must be given to
 * FindClose, which frees the stream and the state.
 */
#include "platform/fs/find.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_set>

#include "platform/base/codepage.h"
#include "platform/fs/path.h"

namespace {

// Folds ASCII letters only; other characters must match exactly.
char16_t Fold(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }


// One open listing: the folder stream, the pattern and the two dot entries
// still to hand out.
struct FindState {
  DIR* dir = nullptr;
  std::string folder;  // native, for stat
  std::u16string pattern;
  int dotsLeft = 0;  // 2: "." and ".." pending, 1: ".." pending
};

// Guards the set of handles, not the states in it. One search must therefore not be advanced or
// closed by two threads at the same time.
std::mutex& HandleLock() {
  static std::mutex m;
  return m;
}
std::unordered_set<FindState*>& LiveHandles() {
  static std::unordered_set<FindState*> handles;
  return handles;
}

// Compares the pointer value with the set and does not follow it, so INVALID_HANDLE_VALUE or a
// closed handle simply gives null.
FindState* Lookup(HANDLE h) {
  std::lock_guard<std::mutex> lock(HandleLock());
  auto* s = static_cast<FindState*>(h);
  return LiveHandles().count(s) ? s : nullptr;
}

// One entry as UTF-16 name plus attributes, sizes and times.
struct Entry {
  std::u16string name;
  DWORD attributes = 0;
  uint64_t size = 0;
  FILETIME created{}, accessed{}, written{};
};

// `linkKnown`: -1 when the listing did not say whether the entry is a link.
bool Describe(const FindState& s, const char* nativeName, int linkKnown, Entry& e) {
  const int fd = dirfd(s.dir);
  struct stat st;
  bool link = linkKnown == 1;
  if (linkKnown < 0) {
    struct stat lst;
    link = fstatat(fd, nativeName, &lst, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(lst.st_mode);
  }
  if (fstatat(fd, nativeName, &st, 0) != 0) {
    // A link whose target is missing is still listed, described by its own data.
    if (fstatat(fd, nativeName, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;  // vanished since the listing
  }
  const std::string_view leaf(nativeName);
  DWORD a = 0;
  if (S_ISDIR(st.st_mode)) a |= FILE_ATTRIBUTE_DIRECTORY;
  if (!(st.st_mode & S_IWUSR)) a |= FILE_ATTRIBUTE_READONLY;
  if (leaf.size() > 1 && leaf[0] == '.' && leaf != "..") a |= FILE_ATTRIBUTE_HIDDEN;
  if (link) a |= FILE_ATTRIBUTE_REPARSE_POINT;
  // NORMAL may only stand alone; a plain file that has another flag, such as the link flag, gets
  // ARCHIVE.
  if (!(a & FILE_ATTRIBUTE_DIRECTORY)) a |= a ? FILE_ATTRIBUTE_ARCHIVE : FILE_ATTRIBUTE_NORMAL;
  e.attributes = a;
  e.size = S_ISDIR(st.st_mode) ? 0 : static_cast<uint64_t>(st.st_size);
  // The creation field is filled from st_ctim, which Unix updates on each status change, so it can
  // be later than the write time.
  e.created = platform::FileTimeFromUnix(st.st_ctim.tv_sec, st.st_ctim.tv_nsec);
  e.accessed = platform::FileTimeFromUnix(st.st_atim.tv_sec, st.st_atim.tv_nsec);
  e.written = platform::FileTimeFromUnix(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
  return true;
}

// The next matching entry, or false at the end.
bool Next(FindState& s, Entry& e) {
  while (s.dotsLeft > 0) {
    const char* dot = s.dotsLeft == 2 ? "." : "..";
    // The counter drops before the name is chosen: starting at 2 it becomes 1 and gives ".", then
    // 0 and gives "..". Both must match the pattern too, so "*.txt" passes over them.
    --s.dotsLeft;
    e.name = s.dotsLeft == 1 ? u"." : u"..";
    if (platform::WildcardMatch(s.pattern.c_str(), e.name.c_str()) && Describe(s, dot, 0, e)) return true;
  }
  while (dirent* d = readdir(s.dir)) {
    // The dot entries were dealt with above, so the copies in the stream are dropped to avoid
    // listing them twice.
    if (std::strcmp(d->d_name, ".") == 0 || std::strcmp(d->d_name, "..") == 0) continue;
    e.name = platform::Utf8ToWide(d->d_name);
    if (!platform::WildcardMatch(s.pattern.c_str(), e.name.c_str())) continue;
    // Some file systems do not fill in d_type; -1 makes Describe look for itself, at the price of
    // one more call.
    const int link = d->d_type == DT_UNKNOWN ? -1 : (d->d_type == DT_LNK ? 1 : 0);
    if (Describe(s, d->d_name, link, e)) return true;
  }
  return false;
}

// The entry's attributes, times and size; the name is left zeroed for the
// wide and ANSI forms to write in their own encoding.
template <class Data>
void FillAllButName(const Entry& e, Data* data) {
  std::memset(data, 0, sizeof(*data));
  data->dwFileAttributes = e.attributes;
  data->ftCreationTime = e.created;
  data->ftLastAccessTime = e.accessed;
  data->ftLastWriteTime = e.written;
  data->nFileSizeHigh = static_cast<DWORD>(e.size >> 32);
  data->nFileSizeLow = static_cast<DWORD>(e.size);
}

// Declared without a general body, so only the two find-data structures below can be filled.
template <class Data>
void Fill(const Entry& e, Data* data);

template <>
void Fill(const Entry& e, WIN32_FIND_DATAW* data) {
  FillAllButName(e, data);
  // Longer names are cut to MAX_PATH - 1 units; the zeroed structure supplies the terminator.
  size_t n = std::min<size_t>(e.name.size(), MAX_PATH - 1);
  std::memcpy(data->cFileName, e.name.data(), n * sizeof(char16_t));
}

template <>
void Fill(const Entry& e, WIN32_FIND_DATAA* data) {
  FillAllButName(e, data);
  std::string ansi = platform::WideToAnsi(e.name);
  size_t n = std::min<size_t>(ansi.size(), MAX_PATH - 1);
  std::memcpy(data->cFileName, ansi.data(), n);
}

template <class Data>
HANDLE First(const std::u16string* systemPattern, Data* data) {
  if (!systemPattern || !data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::string native = platform::NativePath(*systemPattern);
  size_t slash = native.rfind('/');
  std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : native.substr(0, slash));
  std::u16string pattern = platform::Utf8ToWide(slash == std::string::npos ? native : native.substr(slash + 1));
  if (pattern.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  folder = platform::ResolveExisting(folder);
  DIR* dir = opendir(folder.c_str());
  if (!dir) {
    SetLastError(errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  auto* s = new FindState;
  s->dir = dir;
  s->folder = folder;
  s->pattern = pattern;
  // The root folder is listed without "." and "..".
  s->dotsLeft = folder == "/" ? 0 : 2;
  Entry e;
  if (!Next(*s, e)) {
    closedir(dir);
    delete s;
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  Fill(e, data);
  {
    std::lock_guard<std::mutex> lock(HandleLock());
    LiveHandles().insert(s);
  }
  return s;
}

// The handle is checked before data. At the end of the listing the handle stays open, and the
// caller still has to close it.
template <class Data>
BOOL NextFile(HANDLE h, Data* data) {
  FindState* s = Lookup(h);
  if (!s) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Entry e;
  if (!Next(*s, e)) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  Fill(e, data);
  return TRUE;
}

}  // namespace

namespace platform {

bool WildcardMatch(const char16_t* pattern, const char16_t* name) {
  if (!pattern || !name) return false;
  // By Win32 custom "*.*" means every name, including those without a dot.
  if (std::u16string_view(pattern) == u"*.*") return true;
  // Greedy match with one back-track point for the last '*'.
  const char16_t* star = nullptr;
  const char16_t* resume = nullptr;
  while (*name) {
    if (*pattern == u'*') {
      star = pattern++;
      resume = name;
    } else if (*pattern && (*pattern == u'?' || Fold(*pattern) == Fold(*name))) {
      ++pattern;
      ++name;
    } else if (star) {
      // On a mismatch the last star swallows one more character and matching restarts behind it.
      // For "*b" and "abb", the star first takes "a", then "ab", after which the last "b" matches.
      pattern = star + 1;
      name = ++resume;
    } else {
      return false;
    }
  }
  while (*pattern == u'*') ++pattern;
  // The name is used up, so whatever is left of the pattern may only be stars, which match
  // nothing.
  return *pattern == 0;
}

FILETIME FileTimeFromUnix(int64_t seconds, long nanoseconds) {
  constexpr int64_t kEpochDelta = 11644473600LL;  // 1601-01-01 to 1970-01-01 in seconds
  // Counts 100-nanosecond steps: 1 second and 500 nanoseconds add 10000005. Times before 1601 are
  // clamped to zero, since the value is stored unsigned.
  int64_t t = (seconds + kEpochDelta) * 10000000LL + nanoseconds / 100;
  if (t < 0) t = 0;
  FILETIME ft;
  ft.dwLowDateTime = static_cast<DWORD>(static_cast<uint64_t>(t));
  ft.dwHighDateTime = static_cast<DWORD>(static_cast<uint64_t>(t) >> 32);
  return ft;
}

}  // namespace platform

HANDLE FindFirstFileW(LPCWSTR pattern, WIN32_FIND_DATAW* data) {
  if (!pattern) return First<WIN32_FIND_DATAW>(nullptr, data);
  std::u16string p(pattern);
  return First(&p, data);
}

HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* data) {
  if (!pattern) return First<WIN32_FIND_DATAA>(nullptr, data);
  std::u16string p = platform::AnsiToWide(pattern);
  return First(&p, data);
}

BOOL FindNextFileW(HANDLE find, WIN32_FIND_DATAW* data) { return NextFile(find, data); }
BOOL FindNextFileA(HANDLE find, WIN32_FIND_DATAA* data) { return NextFile(find, data); }

BOOL FindClose(HANDLE find) {
  FindState* s = nullptr;
  {
    std::lock_guard<std::mutex> lock(HandleLock());
    auto it = LiveHandles().find(static_cast<FindState*>(find));
    if (it != LiveHandles().end()) {
      // Taking the handle out of the set under the lock means a second close of it finds nothing
      // and fails with ERROR_INVALID_HANDLE instead of freeing twice.
      s = *it;
      LiveHandles().erase(it);
    }
  }
  if (!s) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  closedir(s->dir);
  delete s;
  return TRUE;
}

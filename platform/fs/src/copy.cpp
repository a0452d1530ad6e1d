/*
 * Copies, moves and swaps files and makes temporary names behind Win32-style calls that report
 * failure through SetLastError. The wide and ANSI entry points turn their paths into native
 * strings and meet in Copy or Move. Copies, and moves between devices, end in CopyResolved, which
 * fills a hidden file beside the target and renames it into place, so the target name does not
 * show half-written content. ReplaceFileKeepingBackup is a chain of MoveFileExW steps that undoes
 * the first one if the second fails. The shared state here is g_tempCounter, which varies the
 * names TempName tries.
 */
#include "platform/fs/copy.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fs_internal.h"
#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "platform/fs/stdio.h"

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

using namespace platform::fs_detail;

namespace {

// Returns false so a caller can set the error and leave in one statement; in BOOL functions the
// false converts to FALSE.
bool FailWith(DWORD code) {
  SetLastError(code);
  return false;
}

// Renames without replacing an existing target: renameat2 where the file
// system has it, else a hard link (which also refuses an existing name).
int RenameNoReplace(const char* from, const char* to) {
  if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  // These two codes mean the flag or the call is not supported here. Other codes, EEXIST among
  // them, are real answers and must not reach the fallback.
  if (errno != EINVAL && errno != ENOSYS) return -1;
  if (link(from, to) != 0) return -1;
  // After link both names refer to the same file, so dropping the old one completes the move.
  unlink(from);
  return 0;
}

// Copies the bytes of `in` to `out` in pieces; copy_file_range first (the
// kernel copies without passing the bytes through here), read/write otherwise.
bool CopyBytes(int in, int out, off_t size) {
  // The size taken at open is just a budget for the fast path. A file that reports size 0 skips
  // this loop and is read entirely by the second one.
  off_t left = size;
  while (left > 0) {
    // Null offsets make the kernel advance both descriptors' own positions, so the read loop below
    // can carry on exactly where this one stops. One call asks for at most 1 GiB.
    ssize_t n = copy_file_range(in, nullptr, out, nullptr, static_cast<size_t>(std::min<off_t>(left, 1 << 30)), 0);
    if (n > 0) {
      left -= n;
      continue;
    }
    if (n == 0) break;  // the source got shorter: copy what is there
    if (errno == EINTR) continue;
    // These codes say that this pair of files cannot be copied this way, not that the copy failed,
    // so the buffer loop takes over.
    if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP) break;
    return false;
  }
  // What copy_file_range did not take (or a file that grew) goes through a buffer.
  std::vector<char> buf(1 << 20);
  for (;;) {
    ssize_t n = ::read(in, buf.data(), buf.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    if (!platform::WriteFd(out, buf.data(), static_cast<size_t>(n))) return false;
  }
}

// Gives "." for "a", "/" for "/a" and "/x" for "/x/a", so the result can be used as a folder in
// each case.
std::string Folder(const std::string& p) {
  size_t slash = p.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : p.substr(0, slash);
}

std::string Leaf(const std::string& p) {
  size_t slash = p.rfind('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

// Expects paths that are already resolved. With failIfExists the target is checked twice: early,
// to avoid a useless copy, and again by the final rename, which catches a name that appeared
// meanwhile. On failure the temporary file is removed and an existing target stays as it was.
bool CopyResolved(const std::string& src, const std::string& dst, bool failIfExists, bool flush) {
  int in = ::open(src.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return Fail(errno, src);
  struct stat st;
  if (fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(in);
    return FailWith(ERROR_ACCESS_DENIED);
  }
  struct stat dt;
  if (stat(dst.c_str(), &dt) == 0) {
    DWORD refusal = 0;
    // Same device and inode means source and target are one file, perhaps through a link or
    // another spelling. This is tested first, so it wins over the failIfExists refusal.
    if (dt.st_dev == st.st_dev && dt.st_ino == st.st_ino) {
      refusal = ERROR_SHARING_VIOLATION;
    } else if (failIfExists) {
      refusal = ERROR_FILE_EXISTS;
    } else if (S_ISDIR(dt.st_mode) || !(dt.st_mode & S_IWUSR)) {
      refusal = ERROR_ACCESS_DENIED;
    }
    if (refusal) {
      ::close(in);
      return FailWith(refusal);
    }
  }
  // The temporary file sits in the target's own folder because rename works only within one file
  // system. For "/x/a" the name is "/x/.a.kvcopy-" plus six characters.
  std::string tmp = Folder(dst) + "/." + Leaf(dst) + ".kvcopy-XXXXXX";
  // mkostemp writes the chosen characters back into its argument, so it needs a writable,
  // null-terminated buffer.
  std::vector<char> name(tmp.begin(), tmp.end());
  name.push_back(0);
  int out = mkostemp(name.data(), O_CLOEXEC);
  if (out < 0) {
    // Saved before close, which may overwrite errno.
    int e = errno;
    ::close(in);
    return Fail(e, dst);
  }
  bool ok = CopyBytes(in, out, st.st_size);
  int e = ok ? 0 : errno;
  ::close(in);
  if (ok) {
    // mkostemp creates the file for its owner alone, so the source's permission bits are put on
    // here. The times follow the last write, since writing would move them again.
    fchmod(out, st.st_mode & 07777);
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    futimens(out, times);
    if (flush && fsync(out) != 0) {
      ok = false;
      e = errno;
    }
  }
  // Some file systems report a failed write only at close, so this result counts too, unless an
  // earlier error is already held in e.
  if (::close(out) != 0 && ok) {
    ok = false;
    e = errno;
  }
  if (ok) {
    int r = failIfExists ? RenameNoReplace(name.data(), dst.c_str()) : ::rename(name.data(), dst.c_str());
    if (r != 0) {
      ok = false;
      e = errno;
    }
  }
  if (!ok) {
    ::unlink(name.data());
    // Fail would turn EEXIST into ERROR_ALREADY_EXISTS; a copy reports ERROR_FILE_EXISTS instead,
    // matching the early check.
    if (e == EEXIST) return FailWith(ERROR_FILE_EXISTS);
    return Fail(e ? e : EIO, dst);
  }
  return true;
}

BOOL Copy(const std::string& source, const std::string& target, BOOL failIfExists) {
  if (source.empty() || target.empty()) return FailWith(ERROR_INVALID_PARAMETER);
  return CopyResolved(ForQuery(source), ForCreation(target), failIfExists != 0, false);
}

// Tries a rename first and copies only when the two paths lie on different file systems. lstat is
// used so that a link is judged as a link and not by what it points to.
BOOL Move(const std::string& source, const std::string& target, DWORD flags) {
  if (source.empty() || target.empty() || (flags & MOVEFILE_DELAY_UNTIL_REBOOT)) {
    return FailWith(ERROR_INVALID_PARAMETER);
  }
  const std::string src = ForQuery(source);
  const std::string dst = ForCreation(target);
  struct stat st;
  if (lstat(src.c_str(), &st) != 0) return Fail(errno, src);
  const bool replace = flags & MOVEFILE_REPLACE_EXISTING;
  struct stat dt;
  const bool dstExists = lstat(dst.c_str(), &dt) == 0;
  // Source and target can be one entry, for instance when only the spelling changes. That is not a
  // conflict, and it must take the plain rename, because the no-replace form would refuse the
  // existing name.
  const bool sameEntry = dstExists && dt.st_dev == st.st_dev && dt.st_ino == st.st_ino;
  if (dstExists && !sameEntry) {
    if (!replace) return FailWith(ERROR_ALREADY_EXISTS);
    // An existing target can be replaced only file by file. The write bit is not asked of a link,
    // whose own mode says nothing about its target.
    if (S_ISDIR(st.st_mode) || S_ISDIR(dt.st_mode) || (!S_ISLNK(dt.st_mode) && !(dt.st_mode & S_IWUSR))) {
      return FailWith(ERROR_ACCESS_DENIED);
    }
  }
  int r = (replace || sameEntry) ? ::rename(src.c_str(), dst.c_str()) : RenameNoReplace(src.c_str(), dst.c_str());
  if (r == 0) return TRUE;
  if (errno == EEXIST) return FailWith(ERROR_ALREADY_EXISTS);
  if (errno != EXDEV) return Fail(errno, dst);
  // Folders are not copied across devices, and files only if the caller allowed it.
  if (S_ISDIR(st.st_mode) || !(flags & MOVEFILE_COPY_ALLOWED)) return FailWith(ERROR_NOT_SAME_DEVICE);
  // The source is removed only after the copy is complete under its final name. If that removal
  // fails the call reports failure, with both files present.
  if (!CopyResolved(src, dst, !replace, flags & MOVEFILE_WRITE_THROUGH)) return FALSE;
  if (::unlink(src.c_str()) != 0) return Fail(errno, src);
  return TRUE;
}

// "/tmp" becomes "\tmp\"; the closing backslash lets callers append a name directly.
std::u16string SystemForm(const std::string& native) {
  std::u16string w = platform::Utf8ToWide(native);
  for (char16_t& c : w) {
    if (c == u'/') c = u'\\';
  }
  if (w.empty() || w.back() != u'\\') w.push_back(u'\\');
  return w;
}

// Returns the length without the terminator on success, or the size needed with it when the buffer
// is missing or too small. A 5-character text gives 5 with size 6, but 6 with size 5, and the
// buffer is then untouched.
template <class Ch>
DWORD CopyOut(const std::basic_string<Ch>& text, DWORD size, Ch* buffer) {
  if (text.size() + 1 > size || !buffer) return static_cast<DWORD>(text.size() + 1);
  std::memcpy(buffer, text.c_str(), (text.size() + 1) * sizeof(Ch));
  return static_cast<DWORD>(text.size());
}

std::atomic<unsigned> g_tempCounter{0};

// Builds (and with unique 0 creates) "<folder><prefix3><XXXX>.TMP".
UINT TempName(const std::u16string& folder, const std::u16string& prefix, UINT unique, std::u16string& out) {
  std::u16string base = folder;
  if (!base.empty() && base.back() != u'\\' && base.back() != u'/') base.push_back(u'\\');
  base += prefix.substr(0, 3);
  auto build = [&](UINT n) {
    // The mask limits the number to four hex digits, so digits and terminator fit in eight bytes.
    char hex[8];
    std::snprintf(hex, sizeof(hex), "%04X", n & 0xFFFFu);
    return base + platform::Utf8ToWide(hex) + u".TMP";
  };
  // A number given by the caller only shapes the name; no file is made or looked for. 0x12345
  // yields "2345" and returns 0x2345.
  if (unique != 0) {
    out = build(unique);
    return unique & 0xFFFFu;
  }
  // Process id and counter give different processes and successive calls different starting
  // points, which keeps collisions rare; O_EXCL below is what makes the name unique.
  unsigned start = (static_cast<unsigned>(getpid()) * 2654435761u + g_tempCounter.fetch_add(1)) & 0xFFFFu;
  // Walks all 16-bit values once, wrapping round: from 0xFFFE it tries FFFE, FFFF, then 0001. Zero
  // is skipped because it is the failure result.
  for (unsigned i = 0; i < 0x10000u; ++i) {
    UINT n = (start + i) & 0xFFFFu;
    if (n == 0) continue;
    std::u16string candidate = build(n);
    std::string native = ForCreation(platform::NativePath(candidate));
    int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      ::close(fd);
      out = candidate;
      return n;
    }
    // A taken name means try the next one; another error would repeat for each number, so it ends
    // the search.
    if (errno != EEXIST) {
      Fail(errno, native);
      return 0;
    }
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}

}  // namespace

namespace platform {

// Takes native paths as they are, without the ForQuery and ForCreation steps that Copy applies.
bool CopyFileNative(const std::string& source, const std::string& target, bool failIfExists) {
  if (source.empty() || target.empty()) return FailWith(ERROR_INVALID_PARAMETER);
  return CopyResolved(source, target, failIfExists, false);
}

// TMPDIR counts only if it names an existing folder; otherwise the result is "/tmp".
std::string TempFolder() {
  const char* env = std::getenv("TMPDIR");
  if (env && *env) {
    struct stat st;
    std::string t = WithoutTrailingSlash(env);
    if (stat(t.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return t;
  }
  return "/tmp";
}

// With no target yet, the fresh file is simply moved in. Otherwise the target steps aside to
// "<target>.old~", the fresh file takes its name, and the old one then becomes the backup. No step
// allows copying, so the fresh file and the target must share a file system.
bool ReplaceFileKeepingBackup(const std::u16string& fresh, const std::u16string& target,
                              const std::u16string& backup) {
  if (fresh.empty() || target.empty() || backup.empty()) return FailWith(ERROR_INVALID_PARAMETER);
  struct stat st;
  if (lstat(Native(target.c_str()).c_str(), &st) != 0)
    return MoveFileExW(fresh.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
  const std::u16string aside = target + u".old~";
  if (!MoveFileExW(target.c_str(), aside.c_str(), MOVEFILE_REPLACE_EXISTING)) return false;
  if (!MoveFileExW(fresh.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    // Putting the old file back may set another error, so the one that explains the failure is
    // kept and restored.
    const DWORD error = GetLastError();
    MoveFileExW(aside.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING);
    SetLastError(error);
    return false;
  }
  // By now the new content is in place, so a backup that cannot be made does not fail the call;
  // the set-aside file is just deleted.
  if (!MoveFileExW(aside.c_str(), backup.c_str(), MOVEFILE_REPLACE_EXISTING))
    ::unlink(Native(aside.c_str()).c_str());
  return true;
}

}  // namespace platform

BOOL CopyFileW(LPCWSTR source, LPCWSTR target, BOOL failIfExists) {
  return Copy(Native(source), Native(target), failIfExists);
}
BOOL CopyFileA(LPCSTR source, LPCSTR target, BOOL failIfExists) {
  return Copy(NativeA(source), NativeA(target), failIfExists);
}
BOOL MoveFileExW(LPCWSTR source, LPCWSTR target, DWORD flags) { return Move(Native(source), Native(target), flags); }
BOOL MoveFileExA(LPCSTR source, LPCSTR target, DWORD flags) { return Move(NativeA(source), NativeA(target), flags); }
BOOL MoveFileW(LPCWSTR source, LPCWSTR target) { return MoveFileExW(source, target, MOVEFILE_COPY_ALLOWED); }
BOOL MoveFileA(LPCSTR source, LPCSTR target) { return MoveFileExA(source, target, MOVEFILE_COPY_ALLOWED); }

DWORD GetTempPathW(DWORD size, LPWSTR buffer) { return CopyOut(SystemForm(platform::TempFolder()), size, buffer); }
DWORD GetTempPathA(DWORD size, LPSTR buffer) {
  return CopyOut(platform::WideToAnsi(SystemForm(platform::TempFolder())), size, buffer);
}

UINT GetTempFileNameW(LPCWSTR folder, LPCWSTR prefix, UINT unique, LPWSTR out) {
  if (!folder || !out) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::u16string name;
  UINT n = TempName(folder, prefix ? prefix : u"", unique, name);
  if (n == 0) return 0;
  if (name.size() >= MAX_PATH) {
    // Only unique 0 created a file, so only then is there one to take away when its name does not
    // fit the caller's MAX_PATH buffer.
    if (unique == 0) ::unlink(platform::NativePath(name).c_str());
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return 0;
  }
  std::memcpy(out, name.c_str(), (name.size() + 1) * sizeof(char16_t));
  return n;
}

UINT GetTempFileNameA(LPCSTR folder, LPCSTR prefix, UINT unique, LPSTR out) {
  if (!folder || !out) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::u16string name;
  UINT n = TempName(platform::AnsiToWide(folder), prefix ? platform::AnsiToWide(prefix) : u"", unique, name);
  if (n == 0) return 0;
  std::string ansi = platform::WideToAnsi(name);
  // The limit is checked on the ANSI bytes, as their count can differ from the UTF-16 length.
  if (ansi.size() >= MAX_PATH) {
    if (unique == 0) ::unlink(platform::NativePath(name).c_str());
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return 0;
  }
  std::memcpy(out, ansi.c_str(), ansi.size() + 1);
  return n;
}

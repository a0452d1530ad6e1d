/*
 * Implements the attribute, folder and delete calls on top of POSIX, and holds the path and error
 * helpers that the copy code uses as well. A public call converts its path with Native or NativeA,
 * settles the on-disk spelling through ForQuery or ForCreation, and then makes the system call.
 * Failures mostly go through Fail, which translates errno into a Win32 code and returns false. A
 * null path becomes an empty string, which the workers reject before touching the disk.
 */
#include "platform/fs/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "fs_internal.h"
#include "platform/fs/path.h"

namespace platform::fs_detail {

std::string Native(LPCWSTR path) { return path ? platform::NativePath(path) : std::string(); }
std::string NativeA(LPCSTR path) { return path ? platform::NativePathFromAnsi(path) : std::string(); }

// Stops at one character, so "/" survives.
std::string WithoutTrailingSlash(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

// An entry that exists is used as it is spelled on disk.
std::string ForQuery(const std::string& native) { return platform::ResolveExisting(WithoutTrailingSlash(native)); }

// For a new entry: the parent folder as spelled on disk, then the new name.
std::string ForCreation(const std::string& native) {
  // "/Data/New/" is trimmed to "/Data/New"; then only "/Data" is resolved and "/New" is appended
  // as the caller wrote it. A bare name or an entry directly under the root has no parent to
  // resolve.
  std::string p = WithoutTrailingSlash(native);
  size_t slash = p.rfind('/');
  if (slash == std::string::npos || slash == 0) return p;
  return platform::ResolveExisting(p.substr(0, slash)) + p.substr(slash);
}

// When creating, an entry that already exists is still opened under its disk spelling, so a
// differently spelled name does not produce a second file. Only a missing one goes to ForCreation.
std::string ForOpen(const std::string& native, bool creating) {
  std::string p = WithoutTrailingSlash(native);
  std::string existing = platform::ResolveExisting(p);
  struct stat st;
  if (!creating || stat(existing.c_str(), &st) == 0) return existing;
  return ForCreation(p);
}

static bool ParentExists(const std::string& p) {
  size_t slash = p.rfind('/');
  if (slash == std::string::npos) return true;  // relative to the working folder
  if (slash == 0) return true;
  struct stat st;
  return stat(p.substr(0, slash).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Needs the path as well as the code, because ENOENT covers two Win32 errors: file not found if
// the parent folder exists, path not found if it does not. Codes without a case become
// ERROR_INVALID_NAME.
DWORD MapErrno(int e, const std::string& p) {
  switch (e) {
    case ENOENT:
      return ParentExists(p) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
      return ERROR_ACCESS_DENIED;
    case EEXIST:
      return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY:
      return ERROR_DIR_NOT_EMPTY;
    case ENAMETOOLONG:
      return ERROR_FILENAME_EXCED_RANGE;
    case ENOSPC:
      return ERROR_DISK_FULL;
    case EBUSY:
      return ERROR_BUSY;
    default:
      return ERROR_INVALID_NAME;
  }
}

// Pass errno as an argument straight after the failed call, since the parent check in MapErrno can
// change it.
bool Fail(int e, const std::string& p) {
  SetLastError(MapErrno(e, p));
  return false;
}

}  // namespace platform::fs_detail

namespace {

using namespace platform::fs_detail;

DWORD Attributes(const std::string& native) {
  if (native.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_FILE_ATTRIBUTES;
  }
  const std::string p = ForQuery(native);
  struct stat st;
  // stat follows links, so a link shows its target's attributes and a dangling one fails as not
  // found.
  if (stat(p.c_str(), &st) != 0) {
    Fail(errno, p);
    return INVALID_FILE_ATTRIBUTES;
  }
  DWORD a = 0;
  if (S_ISDIR(st.st_mode)) a |= FILE_ATTRIBUTE_DIRECTORY;
  // Read-only means the owner's write bit is off, whoever is asking. SetAttributes and the delete
  // check use the same bit.
  if (!(st.st_mode & S_IWUSR)) a |= FILE_ATTRIBUTE_READONLY;
  size_t slash = p.rfind('/');
  std::string leaf = slash == std::string::npos ? p : p.substr(slash + 1);
  // A leading dot marks a hidden entry, but "." and ".." are not names of that kind.
  if (leaf.size() > 1 && leaf[0] == '.' && leaf != "..") a |= FILE_ATTRIBUTE_HIDDEN;
  // NORMAL is valid only on its own, so a file with another flag gets ARCHIVE instead. A writable
  // "a.txt" is NORMAL, while a writable ".rc" is HIDDEN plus ARCHIVE.
  if (!(a & FILE_ATTRIBUTE_DIRECTORY)) a |= a ? FILE_ATTRIBUTE_ARCHIVE : FILE_ATTRIBUTE_NORMAL;
  return a;
}

// Only the read-only flag has an effect; the others are accepted and ignored. Setting it removes
// write permission for everybody, clearing it gives it back to the owner alone: 0666 becomes 0444
// and then 0644.
BOOL SetAttributes(const std::string& native, DWORD attributes) {
  if (native.empty()) return Fail(ENOENT, native);
  const std::string p = ForQuery(native);
  struct stat st;
  if (stat(p.c_str(), &st) != 0) return Fail(errno, p);
  mode_t mode = st.st_mode & 07777;
  if (attributes & FILE_ATTRIBUTE_READONLY) {
    mode &= static_cast<mode_t>(~(S_IWUSR | S_IWGRP | S_IWOTH));
  } else {
    mode |= S_IWUSR;
  }
  if (chmod(p.c_str(), mode) != 0) return Fail(errno, p);
  return TRUE;
}

BOOL MakeDirectory(const std::string& native) {
  if (native.empty()) return Fail(ENOENT, native);
  const std::string p = ForCreation(native);
  struct stat st;
  if (stat(p.c_str(), &st) == 0) return Fail(EEXIST, p);
  // The umask narrows 0777. mkdir reports EEXIST itself if the name appeared after the check
  // above.
  if (mkdir(p.c_str(), 0777) != 0) return Fail(errno, p);
  return TRUE;
}

BOOL RemoveDirectoryNative(const std::string& native) {
  if (native.empty()) return Fail(ENOENT, native);
  const std::string p = ForQuery(native);
  struct stat st;
  // lstat keeps a link to a folder from passing as a folder; it is refused with ERROR_DIRECTORY.
  if (lstat(p.c_str(), &st) != 0) return Fail(errno, p);
  if (!S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_DIRECTORY);
    return FALSE;
  }
  // POSIX lets rmdir report a non-empty folder as either code. Without this change EEXIST would
  // come out as ERROR_ALREADY_EXISTS.
  if (rmdir(p.c_str()) != 0) return Fail(errno == EEXIST ? ENOTEMPTY : errno, p);
  return TRUE;
}

// unlink asks for write permission on the folder and not on the file, so the read-only rule has to
// be checked here. A link is exempt, and deleting it leaves its target alone.
BOOL DeleteFileNative(const std::string& native) {
  if (native.empty()) return Fail(ENOENT, native);
  const std::string p = ForQuery(native);
  struct stat st;
  if (lstat(p.c_str(), &st) != 0) return Fail(errno, p);
  // The system refuses to delete folders and read-only files through this call.
  if (S_ISDIR(st.st_mode) || (!S_ISLNK(st.st_mode) && !(st.st_mode & S_IWUSR))) return Fail(EACCES, p);
  if (unlink(p.c_str()) != 0) return Fail(errno, p);
  return TRUE;
}

}  // namespace

DWORD GetFileAttributesW(LPCWSTR path) { return Attributes(Native(path)); }
DWORD GetFileAttributesA(LPCSTR path) { return Attributes(NativeA(path)); }
BOOL SetFileAttributesW(LPCWSTR path, DWORD attributes) { return SetAttributes(Native(path), attributes); }
BOOL SetFileAttributesA(LPCSTR path, DWORD attributes) { return SetAttributes(NativeA(path), attributes); }
BOOL CreateDirectoryW(LPCWSTR path, void*) { return MakeDirectory(Native(path)); }
BOOL CreateDirectoryA(LPCSTR path, void*) { return MakeDirectory(NativeA(path)); }
BOOL RemoveDirectoryW(LPCWSTR path) { return RemoveDirectoryNative(Native(path)); }
BOOL RemoveDirectoryA(LPCSTR path) { return RemoveDirectoryNative(NativeA(path)); }
BOOL DeleteFileW(LPCWSTR path) { return DeleteFileNative(Native(path)); }
BOOL DeleteFileA(LPCSTR path) { return DeleteFileNative(NativeA(path)); }

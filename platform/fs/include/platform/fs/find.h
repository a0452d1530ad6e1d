#pragma once
// Folder listings in the Win32 shape: FindFirstFile / FindNextFile / FindClose.
//
// The argument is a folder and a name pattern in the system's form
// ("C:\data\*.txt", "logs\?.log", "C:\data\*"), mapped by platform::NativePath;
// the folder part falls back to a case-insensitive match on disk. The pattern
// (the last piece) matches names case-insensitively (ASCII letters): '*' any
// run of characters, '?' any one character, "*.*" every name. A pattern
// without wildcards finds that one name. In every folder but "/" the entries
// "." and ".." come first when the pattern matches them; the other entries
// follow in the order of the file system.
//
// Find data: cFileName is the entry name (cut at MAX_PATH - 1 units; the A
// forms give it in the ANSI code page), cAlternateFileName stays empty,
// dwFileAttributes as GetFileAttributes gives them (FILE_ATTRIBUTE_DIRECTORY,
// FILE_ATTRIBUTE_READONLY when the owner may not write, FILE_ATTRIBUTE_HIDDEN
// for a name starting with '.' other than "." and "..", FILE_ATTRIBUTE_NORMAL
// or FILE_ATTRIBUTE_ARCHIVE for files) plus FILE_ATTRIBUTE_REPARSE_POINT for a
// symbolic link; attributes, size and times are those of the link's target
// (of the link itself when the target is missing). nFileSizeHigh/Low: the
// size (0 for folders). ftLastWriteTime: modification time; ftLastAccessTime:
// access time; ftCreationTime: the status-change time (the file system keeps
// no creation time that every kernel reports).
//
// Results: FindFirstFile gives a handle and the first entry, or
// INVALID_HANDLE_VALUE with ERROR_FILE_NOT_FOUND (nothing matches, or an empty
// pattern), ERROR_PATH_NOT_FOUND (the folder is missing or not a folder),
// ERROR_ACCESS_DENIED (unreadable folder), ERROR_INVALID_PARAMETER (null
// argument). FindNextFile gives FALSE with ERROR_NO_MORE_FILES at the end.
// A handle is used by one thread at a time; FindClose releases it, after which
// it (like any handle not from FindFirstFile) fails with ERROR_INVALID_HANDLE.
#include "platform/base/api.h"
#include "platform/base/lasterror.h"
#include "platform/base/types.h"
#include "platform/fs/files.h"

#ifndef FILE_ATTRIBUTE_REPARSE_POINT
#define FILE_ATTRIBUTE_REPARSE_POINT 0x00000400u
#endif

struct WIN32_FIND_DATAW {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  WCHAR cFileName[MAX_PATH];
  WCHAR cAlternateFileName[14];
};
struct WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  CHAR cFileName[MAX_PATH];
  CHAR cAlternateFileName[14];
};
using WIN32_FIND_DATA = WIN32_FIND_DATAW;
using LPWIN32_FIND_DATAW = WIN32_FIND_DATAW*;
using LPWIN32_FIND_DATAA = WIN32_FIND_DATAA*;
using LPWIN32_FIND_DATA = WIN32_FIND_DATAW*;

PLATFORM_API HANDLE FindFirstFileW(LPCWSTR pattern, WIN32_FIND_DATAW* data);
PLATFORM_API HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* data);
PLATFORM_API BOOL FindNextFileW(HANDLE find, WIN32_FIND_DATAW* data);
PLATFORM_API BOOL FindNextFileA(HANDLE find, WIN32_FIND_DATAA* data);
PLATFORM_API BOOL FindClose(HANDLE find);

#define FindFirstFile FindFirstFileW
#define FindNextFile FindNextFileW

namespace platform {

// The wildcard match of the listings: '*', '?', ASCII letters ignoring case,
// "*.*" matching every name. Null texts match nothing.
PLATFORM_API bool WildcardMatch(const char16_t* pattern, const char16_t* name);

// FILETIME of a POSIX time (seconds and nanoseconds since 1970, UTC).
PLATFORM_API FILETIME FileTimeFromUnix(int64_t seconds, long nanoseconds);

}  // namespace platform

#pragma once
// Win32-shaped file and folder calls over POSIX. Paths are in the system's
// form ('\' or '/', an optional drive prefix, UTF-16 or ANSI) and go through
// platform::NativePath. Queries fall back to a case-insensitive match of an
// existing entry (platform::ResolveExisting); creations resolve the parent
// folder the same way. Failures set the thread's last-error code
// (ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED,
// ERROR_ALREADY_EXISTS, ERROR_DIR_NOT_EMPTY, ERROR_INVALID_NAME, ...).
//
// Attributes: a folder has FILE_ATTRIBUTE_DIRECTORY; an entry whose owner may
// not write it is FILE_ATTRIBUTE_READONLY; a name starting with '.' is
// FILE_ATTRIBUTE_HIDDEN; a plain file without other attributes is
// FILE_ATTRIBUTE_NORMAL (or FILE_ATTRIBUTE_ARCHIVE with others).
#include "platform/base/api.h"
#include "platform/base/lasterror.h"
#include "platform/base/types.h"

#define FILE_ATTRIBUTE_READONLY 0x00000001u
#define FILE_ATTRIBUTE_HIDDEN 0x00000002u
#define FILE_ATTRIBUTE_SYSTEM 0x00000004u
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu

// INVALID_FILE_ATTRIBUTES on failure: ERROR_FILE_NOT_FOUND when the last piece
// is missing, ERROR_PATH_NOT_FOUND when a folder on the way is, else the
// mapped system error.
PLATFORM_API DWORD GetFileAttributesW(LPCWSTR path);
PLATFORM_API DWORD GetFileAttributesA(LPCSTR path);
// Only FILE_ATTRIBUTE_READONLY has an effect (it removes or gives back the
// owner's write permission); the other attributes are accepted and ignored.
PLATFORM_API BOOL SetFileAttributesW(LPCWSTR path, DWORD attributes);
PLATFORM_API BOOL SetFileAttributesA(LPCSTR path, DWORD attributes);

// One level; ERROR_ALREADY_EXISTS when the entry exists, ERROR_PATH_NOT_FOUND
// when the parent is missing. The security argument is ignored.
PLATFORM_API BOOL CreateDirectoryW(LPCWSTR path, void* security);
PLATFORM_API BOOL CreateDirectoryA(LPCSTR path, void* security);
// An empty folder; ERROR_DIR_NOT_EMPTY otherwise.
PLATFORM_API BOOL RemoveDirectoryW(LPCWSTR path);
PLATFORM_API BOOL RemoveDirectoryA(LPCSTR path);
// A file (not a folder); a read-only file is refused with ERROR_ACCESS_DENIED
// as the system does.
PLATFORM_API BOOL DeleteFileW(LPCWSTR path);
PLATFORM_API BOOL DeleteFileA(LPCSTR path);

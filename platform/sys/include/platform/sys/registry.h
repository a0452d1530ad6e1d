#pragma once
// The registry: keys and typed values under HKEY_CLASSES_ROOT,
// HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE and HKEY_USERS (four separate trees
// of this store; HKEY_CLASSES_ROOT is not a merged view), kept in one SQLite file per user:
// $XDG_CONFIG_HOME/korvath/registry.db ($HOME/.config/korvath/registry.db when
// XDG_CONFIG_HOME is not set). Several processes may use it at once (WAL
// journal, 5 s busy time-out); every change is one transaction.
//
// As on the original platform: key and value names compare case-insensitively
// (ASCII, Latin-1, Greek and Cyrillic letters) and keep the case they were
// created with; sub-key paths use '\'; an empty or null value name is the
// key's default value. Data are stored byte for byte as given: a REG_SZ is
// whatever UTF-16 bytes the caller passed (with or without the NUL). Results
// are ERROR_* codes; ERROR_REGISTRY_IO_FAILED when the file cannot be used.
//
// Size protocol of RegQueryValueEx/RegEnumValue: with a null data pointer the
// size is returned; with a buffer smaller than the data, ERROR_MORE_DATA and
// the needed size; otherwise the data and their size. A text value is
// terminated in the caller's buffer when there is room behind it.
//
// A handle opened with KEY_READ cannot change the key (ERROR_ACCESS_DENIED);
// a handle whose key was deleted fails with ERROR_KEY_DELETED.
#include <string>

#include "platform/base/api.h"
#include "platform/base/lasterror.h"
#include "platform/base/sync.h"
#include "platform/base/types.h"

using PHKEY = HKEY*;
using REGSAM = DWORD;
using LSTATUS = LONG;

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002u)))
#define HKEY_USERS (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000003u)))

#define REG_NONE 0u
#define REG_SZ 1u
#define REG_EXPAND_SZ 2u
#define REG_BINARY 3u
#define REG_DWORD 4u
#define REG_MULTI_SZ 7u
#define REG_QWORD 11u

#define KEY_QUERY_VALUE 0x0001u
#define KEY_SET_VALUE 0x0002u
#define KEY_CREATE_SUB_KEY 0x0004u
#define KEY_ENUMERATE_SUB_KEYS 0x0008u
#define KEY_NOTIFY 0x0010u
#define KEY_CREATE_LINK 0x0020u
#define KEY_WOW64_64KEY 0x0100u
#define KEY_WOW64_32KEY 0x0200u
#define KEY_READ 0x20019u
#define KEY_WRITE 0x20006u
#define KEY_EXECUTE KEY_READ
#define KEY_ALL_ACCESS 0xF003Fu

#define REG_OPTION_NON_VOLATILE 0u
#define REG_CREATED_NEW_KEY 1u
#define REG_OPENED_EXISTING_KEY 2u

// Only the four roots above and keys opened below them are keys here; other
// handles give ERROR_INVALID_HANDLE.
PLATFORM_API LSTATUS RegCreateKeyEx(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options,
                                    REGSAM desired, LPSECURITY_ATTRIBUTES security, PHKEY result,
                                    LPDWORD disposition);
PLATFORM_API LSTATUS RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options,
                                     REGSAM desired, LPSECURITY_ATTRIBUTES security, PHKEY result,
                                     LPDWORD disposition);
PLATFORM_API LSTATUS RegCreateKey(HKEY key, LPCWSTR subKey, PHKEY result);  // all access
PLATFORM_API LSTATUS RegOpenKeyEx(HKEY key, LPCWSTR subKey, DWORD options, REGSAM desired, PHKEY result);
PLATFORM_API LSTATUS RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM desired, PHKEY result);
PLATFORM_API LSTATUS RegOpenKey(HKEY key, LPCWSTR subKey, PHKEY result);  // all access
PLATFORM_API LSTATUS RegCloseKey(HKEY key);

PLATFORM_API LSTATUS RegSetValueEx(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                                   DWORD size);
PLATFORM_API LSTATUS RegQueryValueEx(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                                     LPDWORD size);
// 8-bit forms: names and the texts of REG_SZ, REG_EXPAND_SZ and REG_MULTI_SZ
// values are in the ANSI code page and stored as UTF-16; sizes are in bytes of
// the ANSI form. Other types pass through unchanged.
PLATFORM_API LSTATUS RegSetValueExA(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                                    DWORD size);
PLATFORM_API LSTATUS RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                                      LPDWORD size);
PLATFORM_API LSTATUS RegDeleteValue(HKEY key, LPCWSTR valueName);
PLATFORM_API LSTATUS RegDeleteValueA(HKEY key, LPCSTR valueName);
// Deletes a key without sub-keys (ERROR_ACCESS_DENIED when it has some) and its values.
PLATFORM_API LSTATUS RegDeleteKey(HKEY key, LPCWSTR subKey);
PLATFORM_API LSTATUS RegDeleteKeyA(HKEY key, LPCSTR subKey);
// Deletes a key with everything below it; a null sub-key empties the key itself.
PLATFORM_API LSTATUS RegDeleteTree(HKEY key, LPCWSTR subKey);

// Sub-keys in case-insensitive name order, values in creation order;
// ERROR_NO_MORE_ITEMS past the last. Name sizes are in characters with the
// NUL; a name that does not fit gives ERROR_MORE_DATA and the needed size.
PLATFORM_API LSTATUS RegEnumKeyEx(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD reserved,
                                  LPWSTR keyClass, LPDWORD classSize, FILETIME* lastWriteTime);
PLATFORM_API LSTATUS RegEnumValue(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD reserved,
                                  LPDWORD type, LPBYTE data, LPDWORD dataSize);

// Writes the store's journal back into its file and empties the journal (the
// "-wal" file). Every change is committed when made: nothing is lost without it.
PLATFORM_API LSTATUS RegFlushKey(HKEY key);
// Counts and longest lengths (characters without the NUL; data in bytes) of
// the key's sub-keys and values, and its last write time. Every output may be
// null; there are no classes or security descriptors (0).
PLATFORM_API LSTATUS RegQueryInfoKey(HKEY key, LPWSTR keyClass, LPDWORD classSize, LPDWORD reserved,
                                     LPDWORD subKeys, LPDWORD maxSubKeyLen, LPDWORD maxClassLen, LPDWORD values,
                                     LPDWORD maxValueNameLen, LPDWORD maxValueLen, LPDWORD securityDescriptor,
                                     FILETIME* lastWriteTime);

namespace platform {

// Points the registry at another file (tests); empty: back to the default.
// Closes the current file; key handles opened before become invalid
// (ERROR_INVALID_HANDLE).
PLATFORM_API void SetRegistryFileForTesting(const std::string& nativePath);
// The file in use (resolved on first use).
PLATFORM_API std::string RegistryFile();

}  // namespace platform

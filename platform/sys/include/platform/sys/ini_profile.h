#pragma once
// Initialization files: the Get/WritePrivateProfileString family over INI text
// files, and the system profile (WIN.INI) that GetProfileString and
// WriteProfileString use.
//
// The system profile is the file "win.ini" in the folder of the registry store
// (platform::RegistryFile()), so a test that points the registry elsewhere has
// its own system profile too. A file name without a folder names a file in
// that same folder, as bare names named files of the system folder before;
// any other path is a system path (see platform/fs/path.h).
//
// Files are read as UTF-8 (a byte-order mark is skipped; UTF-16LE files with
// their mark are read too; text that is not UTF-8 is taken as the ANSI code
// page) and written as UTF-8 with CR LF line ends. Section and key names
// compare without case (ASCII letters); keys and values are trimmed; a value in
// matching quotes is read without them; lines starting with ';' are comments
// and kept. Every change rewrites the file atomically under a lock shared by
// all processes, so concurrent writers never lose each other's entries.
//
// Reading, as on the original platform:
//   - with a section and a key: the value, else the default (its trailing
//     blanks removed; a null default is empty), cut to size - 1 characters;
//     the result is the number of characters copied;
//   - with a null key: the section's key names, with a null section: the
//     section names, each terminated, the list ended by a second NUL; cut to
//     fit, the result is then size - 2;
//   - a null buffer or a size of 0 gives 0.
// Writing: a null key removes the section, a null value removes the key; a
// new key goes to the end of its section, a new section to the end of the
// file. FALSE with no section or when the file cannot be written.
#include <string>

#include "platform/base/api.h"
#include "platform/base/types.h"

PLATFORM_API DWORD GetPrivateProfileString(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR out,
                                           DWORD size, LPCWSTR file);
PLATFORM_API DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR out, DWORD size,
                                            LPCSTR file);
PLATFORM_API BOOL WritePrivateProfileString(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR file);
PLATFORM_API BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);
// The value's leading decimal number (after an optional sign); the default
// when the key is missing; 0 when the value does not start with a number.
PLATFORM_API UINT GetPrivateProfileInt(LPCWSTR section, LPCWSTR key, INT defaultValue, LPCWSTR file);
PLATFORM_API UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR file);

PLATFORM_API DWORD GetProfileString(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR out, DWORD size);
PLATFORM_API DWORD GetProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR out, DWORD size);
PLATFORM_API BOOL WriteProfileString(LPCWSTR section, LPCWSTR key, LPCWSTR value);
PLATFORM_API BOOL WriteProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value);
PLATFORM_API UINT GetProfileInt(LPCWSTR section, LPCWSTR key, INT defaultValue);

inline DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR out, DWORD size,
                                      LPCWSTR file) {
  return GetPrivateProfileString(section, key, defaultValue, out, size, file);
}
inline BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR file) {
  return WritePrivateProfileString(section, key, value, file);
}
inline UINT GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, INT defaultValue, LPCWSTR file) {
  return GetPrivateProfileInt(section, key, defaultValue, file);
}
inline DWORD GetProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR out, DWORD size) {
  return GetProfileString(section, key, defaultValue, out, size);
}
inline BOOL WriteProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value) {
  return WriteProfileString(section, key, value);
}
inline UINT GetProfileIntW(LPCWSTR section, LPCWSTR key, INT defaultValue) {
  return GetProfileInt(section, key, defaultValue);
}

namespace platform {

// The native path of the system profile (WIN.INI).
PLATFORM_API std::string SystemProfileFile();

}  // namespace platform

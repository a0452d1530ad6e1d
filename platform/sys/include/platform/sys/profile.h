#pragma once
// The application profile in the shape of the application framework's
// application object: settings of a program by section and entry, kept in the
// registry under HKEY_CURRENT_USER\Software\<maker>\<program>\<section>.
//
// The maker is set by SetRegistryKey (without one the key is
// Software\<program>); the program name defaults to the executable's file name
// without extension. Integers are REG_DWORD values, strings REG_SZ (written
// with their NUL), binary data REG_BINARY. A value of another type reads as
// missing (the default is returned).
#include <string>

#include "platform/base/api.h"
#include "platform/base/types.h"

namespace platform {

class PLATFORM_API ApplicationProfile {
 public:
  ApplicationProfile();

  void SetRegistryKey(LPCWSTR maker);
  void SetProfileName(LPCWSTR program);
  const std::u16string& RegistryKey() const { return maker_; }
  const std::u16string& ProfileName() const { return program_; }

  std::u16string GetProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR defaultValue = nullptr) const;
  UINT GetProfileInt(LPCWSTR section, LPCWSTR entry, int defaultValue) const;
  // TRUE with a new copy of the data in *data (allocated with malloc; the
  // caller releases it with free) and its size; FALSE, *data null and *bytes 0
  // when the entry is missing.
  BOOL GetProfileBinary(LPCWSTR section, LPCWSTR entry, LPBYTE* data, UINT* bytes) const;

  // A null entry removes the whole section; a null value removes the entry.
  BOOL WriteProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR value);
  BOOL WriteProfileInt(LPCWSTR section, LPCWSTR entry, int value);
  BOOL WriteProfileBinary(LPCWSTR section, LPCWSTR entry, LPBYTE data, UINT bytes);

  // The open key of the program (Software\<maker>\<program>) or of one section,
  // created when missing; null on failure. The caller closes it with RegCloseKey.
  HKEY GetAppRegistryKey() const;
  HKEY GetSectionKey(LPCWSTR section) const;

 private:
  std::u16string AppKeyPath() const;
  std::u16string maker_;
  std::u16string program_;
};

// The process's application profile (the application object forwards to it).
PLATFORM_API ApplicationProfile& AppProfile();

}  // namespace platform

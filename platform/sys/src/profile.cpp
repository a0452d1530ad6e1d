/*
 * Keeps a program's settings as registry values under HKEY_CURRENT_USER, one subkey per section
 * beneath a path built from maker and program names. Reads and writes share one course: open the
 * section key, do one registry call, close the handle, then turn the result into a value, a
 * default or a BOOL. Set the names before the first access, because the path is rebuilt from them
 * on every call and a later change points to other settings.
 */
#include "platform/sys/profile.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/base/codepage.h"
#include "platform/sys/registry.h"

namespace platform {
namespace {

// "/opt/x/tool.bin" gives "tool". A leading dot is kept, so ".tool" stays whole. readlink writes
// no terminator, hence the length n; if it fails, the stem is "program".
std::u16string ExecutableStem() {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  std::string name = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string("program");
  name = name.substr(name.rfind('/') + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return Utf8ToWide(name);
}

// Reads a value of the wanted type into `out`; false when missing or of another type.
bool ReadValue(HKEY key, LPCWSTR entry, DWORD wanted, std::string* out) {
  // The first call asks only for type and size, the second fills the buffer. If the value grew in
  // between, the second call fails and the value counts as not found.
  DWORD type = 0, size = 0;
  if (RegQueryValueEx(key, entry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != wanted) return false;
  out->assign(size, '\0');
  if (RegQueryValueEx(key, entry, nullptr, &type, reinterpret_cast<LPBYTE>(out->data()), &size) != ERROR_SUCCESS)
    return false;
  out->resize(size);
  return true;
}

}  // namespace

ApplicationProfile::ApplicationProfile() : program_(ExecutableStem()) {}

void ApplicationProfile::SetRegistryKey(LPCWSTR maker) { maker_ = maker ? maker : u""; }
void ApplicationProfile::SetProfileName(LPCWSTR program) { program_ = program ? program : u""; }

std::u16string ApplicationProfile::AppKeyPath() const {
  std::u16string path = u"Software\\";
  if (!maker_.empty()) path += maker_ + u"\\";
  return path + program_;
}

// The caller must close the returned handle; null means the key could be neither opened nor
// created.
HKEY ApplicationProfile::GetAppRegistryKey() const {
  HKEY key = nullptr;
  if (RegCreateKeyEx(HKEY_CURRENT_USER, AppKeyPath().c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                     nullptr, &key, nullptr) != ERROR_SUCCESS)
    return nullptr;
  return key;
}

// This creates a missing section, so even a read through the getters leaves an empty key behind.
// The caller closes the handle.
HKEY ApplicationProfile::GetSectionKey(LPCWSTR section) const {
  if (!section) return nullptr;
  HKEY key = nullptr;
  const std::u16string path = AppKeyPath() + u"\\" + section;
  if (RegCreateKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                     &key, nullptr) != ERROR_SUCCESS)
    return nullptr;
  return key;
}

std::u16string ApplicationProfile::GetProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR defaultValue) const {
  const std::u16string fallback = defaultValue ? defaultValue : u"";
  HKEY key = GetSectionKey(section);
  if (!key) return fallback;
  std::string bytes;
  const bool found = ReadValue(key, entry, REG_SZ, &bytes);
  RegCloseKey(key);
  if (!found) return fallback;
  // The stored bytes normally include the terminator: "ab" is 6 bytes, so 3 units, cut back to 2
  // at the first NUL. An odd last byte is dropped by the division.
  std::u16string text(bytes.size() / sizeof(char16_t), u'\0');
  std::memcpy(text.data(), bytes.data(), text.size() * sizeof(char16_t));
  const size_t nul = text.find(u'\0');
  if (nul != std::u16string::npos) text.resize(nul);
  return text;
}

// Negative numbers survive the round trip as bits: -1 is stored as 0xFFFFFFFF and becomes -1 again
// once the caller casts to int.
UINT ApplicationProfile::GetProfileInt(LPCWSTR section, LPCWSTR entry, int defaultValue) const {
  HKEY key = GetSectionKey(section);
  if (!key) return static_cast<UINT>(defaultValue);
  std::string bytes;
  const bool found = ReadValue(key, entry, REG_DWORD, &bytes) && bytes.size() == sizeof(DWORD);
  RegCloseKey(key);
  if (!found) return static_cast<UINT>(defaultValue);
  DWORD v;
  std::memcpy(&v, bytes.data(), sizeof v);
  return v;
}

// On success the caller owns *data and releases it with free. An empty value still allocates one
// byte, so success comes with a non-null pointer and a count of 0.
BOOL ApplicationProfile::GetProfileBinary(LPCWSTR section, LPCWSTR entry, LPBYTE* data, UINT* bytes) const {
  if (!data || !bytes) return FALSE;
  *data = nullptr;
  *bytes = 0;
  HKEY key = GetSectionKey(section);
  if (!key) return FALSE;
  std::string value;
  const bool found = ReadValue(key, entry, REG_BINARY, &value);
  RegCloseKey(key);
  if (!found) return FALSE;
  *data = static_cast<LPBYTE>(std::malloc(value.empty() ? 1 : value.size()));
  if (!*data) return FALSE;
  std::memcpy(*data, value.data(), value.size());
  *bytes = static_cast<UINT>(value.size());
  return TRUE;
}

// A null entry deletes the whole section with its subkeys, a null value deletes just the entry.
// Deleting what does not exist counts as success.
BOOL ApplicationProfile::WriteProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR value) {
  if (!section) return FALSE;
  if (!entry) {
    HKEY app = GetAppRegistryKey();
    if (!app) return FALSE;
    const LONG rc = RegDeleteTree(app, section);
    RegCloseKey(app);
    return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
  }
  HKEY key = GetSectionKey(section);
  if (!key) return FALSE;
  LONG rc;
  if (!value) {
    rc = RegDeleteValue(key, entry);
    if (rc == ERROR_FILE_NOT_FOUND) rc = ERROR_SUCCESS;
  } else {
    const size_t n = std::char_traits<char16_t>::length(value);
    rc = RegSetValueEx(key, entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                       static_cast<DWORD>((n + 1) * sizeof(char16_t)));
  }
  RegCloseKey(key);
  return rc == ERROR_SUCCESS;
}

BOOL ApplicationProfile::WriteProfileInt(LPCWSTR section, LPCWSTR entry, int value) {
  HKEY key = GetSectionKey(section);
  // A null entry is refused here because the registry call would take it as the key's unnamed
  // value.
  if (!key || !entry) {
    if (key) RegCloseKey(key);
    return FALSE;
  }
  const DWORD v = static_cast<DWORD>(value);
  const LONG rc = RegSetValueEx(key, entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof v);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS;
}

BOOL ApplicationProfile::WriteProfileBinary(LPCWSTR section, LPCWSTR entry, LPBYTE data, UINT bytes) {
  HKEY key = GetSectionKey(section);
  if (!key || !entry) {
    if (key) RegCloseKey(key);
    return FALSE;
  }
  const LONG rc = RegSetValueEx(key, entry, 0, REG_BINARY, data, bytes);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS;
}

ApplicationProfile& AppProfile() {
  // Never destroyed, so the profile stays usable from destructors that run at exit.
  static auto* p = new ApplicationProfile;
  return *p;
}

}  // namespace platform

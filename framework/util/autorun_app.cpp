#include "autorun_app.h"

#include <cstdlib>
#include <string>

#include "platform/fs/path.h"
#include "platform/sys/autostart.h"
#include "platform/sys/registry.h"
#include "platform/sys/resources.h"

namespace {

const TCHAR kRunKey[] = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

std::u16string Text(const TCHAR* s) { return s ? std::u16string(s) : std::u16string(); }

}  // namespace

int GfxRegistAutoRunAppUsingPath(const TCHAR* valueName, const TCHAR* command) {
  return GfxRegistAutoRunAppUsingPath2(HKEY_LOCAL_MACHINE, valueName, command);
}

int GfxRegistAutoRunAppUsingPath2(HKEY root, const TCHAR* valueName, const TCHAR* command) {
  if (!valueName || !*valueName) return 0;
  HKEY key = nullptr;
  if (RegOpenKeyEx(root, kRunKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS &&
      RegCreateKeyEx(root, kRunKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
          ERROR_SUCCESS)
    return 0;
  int result = 0;
  const std::u16string text = Text(command);
  if (!text.empty()) {
    // The value as it stood, so that a failed re-registration leaves the
    // earlier one (whose entry the failed write did not touch) in place.
    DWORD type = 0, bytes = 0;
    std::u16string previous;
    bool hadPrevious = RegQueryValueEx(key, valueName, nullptr, &type, nullptr, &bytes) == ERROR_SUCCESS;
    if (hadPrevious) {
      std::u16string buffer(bytes / sizeof(TCHAR) + 1, u'\0');
      DWORD got = bytes;
      hadPrevious = RegQueryValueEx(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &got) ==
                    ERROR_SUCCESS;
      previous.assign(buffer.data(), got / sizeof(TCHAR));
    }
    const LSTATUS rc = RegSetValueEx(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.data()),
                                     static_cast<DWORD>(text.size() * sizeof(TCHAR)));
    if (rc == ERROR_SUCCESS) {
      result = platform::WriteAutostartEntry(valueName, text) ? 1 : 0;
      if (!result) {
        // The session would not start the new command: it is not registered.
        if (hadPrevious)
          RegSetValueEx(key, valueName, 0, type, reinterpret_cast<const BYTE*>(previous.data()),
                        static_cast<DWORD>(previous.size() * sizeof(TCHAR)));
        else
          RegDeleteValue(key, valueName);
      }
    }
  } else {
    result = RegDeleteValue(key, valueName) == ERROR_SUCCESS ? 1 : 0;
    platform::RemoveAutostartEntry(valueName);
  }
  RegCloseKey(key);
  return result;
}

int GfxIsRegisteredAutoRunApp(const TCHAR* valueName, TCHAR** data, DWORD* size) {
  return GfxIsRegisteredAutoRunApp2(HKEY_LOCAL_MACHINE, valueName, data, size);
}

int GfxIsRegisteredAutoRunApp2(HKEY root, const TCHAR* valueName, TCHAR** data, DWORD* size) {
  if (size) *size = 0;
  if (data) *data = nullptr;
  HKEY key = nullptr;
  if (RegOpenKeyEx(root, kRunKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return 0;
  DWORD bytes = 0, type = 0;
  if (RegQueryValueEx(key, valueName, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS) bytes = 0;
  if (size) *size = bytes;
  int result = 0;
  if (bytes) {
    result = 1;
    if (data) {
      auto* buffer = static_cast<BYTE*>(std::calloc(bytes + 2, 1));
      DWORD got = bytes;
      if (buffer && RegQueryValueEx(key, valueName, nullptr, &type, buffer, &got) == ERROR_SUCCESS) {
        *data = reinterpret_cast<TCHAR*>(buffer);
      } else {
        std::free(buffer);
      }
    }
  }
  RegCloseKey(key);
  return result;
}

int GfxDeleteRunPath(const TCHAR* valueName) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kRunKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return 0;
  RegDeleteValue(key, valueName);
  if (valueName && *valueName) platform::RemoveAutostartEntry(valueName);
  RegCloseKey(key);
  return 1;
}

DWORD GfxExtractBinResourceToFile(HMODULE module, const TCHAR* type, UINT id, const TCHAR* path) {
  if (!type || !path || !*path) return 0;
  HRSRC found = FindResource(module, MAKEINTRESOURCEW(id & 0xFFFF), type);
  if (!found) return 0;
  HGLOBAL loaded = LoadResource(module, found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  const DWORD size = SizeofResource(module, found);
  if (!bytes || size == 0) return 0;
  return platform::WriteFileAtomically(platform::NativePath(path), bytes, size) ? size : 0;
}

// Second process of the sys tests.
//   mutex-probe <name>                  exit 0: created the name, 10: it exists elsewhere
//   mutex-hold <name>                   prints "held" or "exists", keeps the mutex until stdin closes
//   reg-get <file> <subkey> <value>     prints the REG_SZ value (UTF-8) of HKEY_CURRENT_USER\subkey
//   reg-set <file> <subkey> <value> <text>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/base/codepage.h"
#include "platform/sys/instance.h"
#include "platform/sys/registry.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: kv_sys_test_helper mutex-probe|mutex-hold|reg-get|reg-set ...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string command = argv[1];
  if (command == "mutex-probe" || command == "mutex-hold") {
    const std::u16string name = platform::Utf8ToWide(argv[2]);
    // TRUE asks for ownership at creation, so mutex-hold owns a mutex it has just created.
    HANDLE m = CreateMutex(nullptr, TRUE, name.c_str());
    if (!m) return 2;
    // The handle is non-null whether the name was new or already there, so the last error alone
    // tells the two apart. Read it before another call can change it.
    const bool exists = GetLastError() == ERROR_ALREADY_EXISTS;
    if (command == "mutex-probe") return exists ? 10 : 0;
    std::printf("%s\n", exists ? "exists" : "held");
    // A pipe is block-buffered: without the flush the parent would wait for the line while this
    // process waits on stdin.
    std::fflush(stdout);
    char c;
    while (read(0, &c, 1) > 0) {
    }
    CloseHandle(m);
    return 0;
  }
  if ((command == "reg-get" && argc == 5) || (command == "reg-set" && argc == 6)) {
    // Has to come before the registry calls below, so that they work on the given file.
    platform::SetRegistryFileForTesting(argv[2]);
    const std::u16string subKey = platform::Utf8ToWide(argv[3]);
    const std::u16string value = platform::Utf8ToWide(argv[4]);
    HKEY key = nullptr;
    if (command == "reg-set") {
      if (RegCreateKeyEx(HKEY_CURRENT_USER, subKey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
          ERROR_SUCCESS)
        return 3;
      const std::u16string text = platform::Utf8ToWide(argv[5]);
      // The size is in bytes and counts the closing NUL: "ab" gives (2 + 1) * 2 = 6.
      const LONG rc = RegSetValueEx(key, value.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                    static_cast<DWORD>((text.size() + 1) * sizeof(char16_t)));
      RegCloseKey(key);
      return rc == ERROR_SUCCESS ? 0 : 4;
    }
    if (RegOpenKeyEx(HKEY_CURRENT_USER, subKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return 3;
    char16_t buf[512] = {};
    // Holds back one unit: 1024 - 2 = 1022 bytes may be filled, so the zeroed last unit ends the
    // text even if the stored value has no NUL.
    DWORD size = sizeof buf - sizeof(char16_t), type = 0;
    const LONG rc = RegQueryValueEx(key, value.c_str(), nullptr, &type, reinterpret_cast<LPBYTE>(buf), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS || type != REG_SZ) return 4;
    std::printf("%s", platform::WideToUtf8(buf).c_str());
    return 0;
  }
  return Usage();
}

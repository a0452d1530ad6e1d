// The second process of the between-processes tests: finds the first
// process's window by class name, sends it WM_COPYDATA and broadcasts a
// registered message, waiting at most WAIT-MS (default 5000) for the
// broadcast's answers. Exit code 0 when every step worked, else the step number.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/ui/app.h"
#include "platform/ui/window.h"
#include "platform/ui/wnd.h"

#include <QString>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: ui_ipc_peer CLASS PAYLOAD MESSAGE-NAME [WAIT-MS]\n");
    return 64;
  }
  platform::ui::EnsureApplication();
  const std::u16string cls = QString::fromUtf8(argv[1]).toStdU16String();
  HWND target = FindWindow(cls.c_str(), nullptr);
  if (!target) return 1;

  // A window of our own, so that the receiver sees a sender handle.
  HWND self = CreateWindowEx(0, AfxRegisterWndClass(0), u"peer", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                             nullptr);
  COPYDATASTRUCT cds{};
  cds.dwData = 0x4B56;
  cds.cbData = static_cast<DWORD>(std::strlen(argv[2]));
  cds.lpData = argv[2];
  DWORD_PTR result = 0;
  if (!SendMessageTimeout(target, WM_COPYDATA, reinterpret_cast<WPARAM>(self), reinterpret_cast<LPARAM>(&cds),
                          SMTO_NORMAL, 5000, &result))
    return 2;
  if (result != 77) return 3;  // the receiver's answer

  const std::u16string name = QString::fromUtf8(argv[3]).toStdU16String();
  const UINT msg = RegisterWindowMessage(name.c_str());
  if (!msg) return 4;
  const UINT waitMs = argc > 4 ? static_cast<UINT>(std::strtoul(argv[4], nullptr, 10)) : 5000;
  if (!SendMessageTimeout(HWND_BROADCAST, msg, 261, 0, SMTO_NORMAL, waitMs, &result)) return 5;
  DestroyWindow(self);
  return 0;
}

// The other program of the position-data tests: owns a top-level window of
// the class named on the command line and prints every WM_COPYDATA it gets as
// "tag count hex-bytes sender-pid", answering count + 1000. Ends after the
// given number of messages, or after 20 seconds.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/ui/app.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace {

int g_left = 0;

LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COPYDATA) {
    const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    std::string hex;
    const auto* bytes = static_cast<const unsigned char*>(cds->lpData);
    for (DWORD i = 0; i < cds->cbData; ++i) {
      char two[3];
      std::snprintf(two, sizeof two, "%02x", bytes[i]);
      hex += two;
    }
    DWORD pid = 0;
    GetWindowThreadProcessId(reinterpret_cast<HWND>(wParam), &pid);
    std::printf("%lu %lu %s %lu\n", static_cast<unsigned long>(cds->dwData), static_cast<unsigned long>(cds->cbData),
                hex.empty() ? "-" : hex.c_str(), static_cast<unsigned long>(pid));
    std::fflush(stdout);
    if (--g_left <= 0) PostQuitMessage(0);
    return static_cast<LRESULT>(cds->cbData) + 1000;
  }
  if (msg == WM_TIMER) PostQuitMessage(3);
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: copydata_peer CLASS COUNT\n");
    return 64;
  }
  g_left = std::atoi(argv[2]);
  platform::ui::EnsureApplication();
  std::u16string cls;
  for (const char* p = argv[1]; *p; ++p) cls += static_cast<char16_t>(*p);
  WNDCLASS wc{};
  wc.lpfnWndProc = &Proc;
  wc.lpszClassName = cls.c_str();
  if (!RegisterClass(&wc)) return 1;
  HWND hwnd = CreateWindowEx(0, cls.c_str(), u"position receiver", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                             nullptr);
  if (!hwnd) return 2;
  SetTimer(hwnd, 1, 20000, nullptr);
  const int code = platform::ui::RunMessageLoop();
  DestroyWindow(hwnd);
  return code;
}

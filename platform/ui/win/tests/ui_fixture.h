#pragma once
// Shared pieces of the window-layer tests: the application, a window that
// records what it receives, and clean-up of windows a test left behind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <string>
#include <vector>

#include "platform/ui/app.h"
#include "platform/ui/controls.h"
#include "platform/ui/window.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/wnd.h"


namespace uitest {

struct Received {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Received&) const = default;
};

// A window class whose procedure appends every message of interest to a log.
class Recorder {
 public:
  static std::vector<Received>& Log() {
    static std::vector<Received> log;
    return log;
  }
  static LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
      case WM_SETCURSOR:
      case WM_GETTEXT:
      case WM_GETTEXTLENGTH:
      case WM_PAINT:
      case WM_ERASEBKGND:
      case WM_NCDESTROY:
      case WM_GETDLGCODE:
      case WM_MOUSEMOVE:
      case WM_ACTIVATE:
        break;
      default:
        Log().push_back(Received{h, m, w, l});
    }
    return DefWindowProc(h, m, w, l);
  }
  static LPCTSTR ClassName() {
    static bool registered = [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = &Proc;
      wc.lpszClassName = u"KvRecorder";
      wc.style = CS_DBLCLKS;
      return RegisterClass(&wc) != 0;
    }();
    (void)registered;
    return u"KvRecorder";
  }
  // Messages of `msg` in the log, in order.
  static std::vector<Received> Of(UINT msg) {
    std::vector<Received> out;
    for (const auto& r : Log())
      if (r.msg == msg) out.push_back(r);
    return out;
  }
};

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    platform::ui::UseManualTimerClock(false);
    Recorder::Log().clear();
    windowsBefore_ = platform::ui::WindowCount();
  }
  void TearDown() override {
    std::vector<HWND> left;
    EnumWindows(
        [](HWND h, LPARAM l) {
          reinterpret_cast<std::vector<HWND>*>(l)->push_back(h);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&left));
    for (HWND h : left) DestroyWindow(h);
    platform::ui::PumpMessages();
  }
  HWND TopLevel(LPCTSTR title = u"top", DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE, int w = 300, int h = 200) {
    return CreateWindowEx(0, Recorder::ClassName(), title, style, 10, 10, w, h, nullptr, nullptr, nullptr, nullptr);
  }
  size_t windowsBefore_ = 0;
};

// Runs the event loop until `done` or the time-out (ms); returns done().
template <class F>
bool WaitFor(F done, int timeoutMs = 3000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < timeoutMs) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return done();
}

}  // namespace uitest


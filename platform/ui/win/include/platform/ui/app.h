#pragma once
// The application: its message loop with idle processing, the modal loops of
// dialogs and menus, and the clock that drives timers.
#include <functional>

#include "platform/base/api.h"
#include "platform/base/types.h"
#include "platform/ui/wnd.h"

class PLATFORM_API CWinApp {
 public:
  explicit CWinApp(LPCTSTR appName = nullptr);
  virtual ~CWinApp();
  virtual BOOL InitInstance();
  virtual int ExitInstance();
  // Runs the message loop until WM_QUIT, then ExitInstance; returns its value.
  virtual int Run();
  // Called when the queue has become empty, with count 0, 1, 2 ... until it
  // returns FALSE; then not again until a message arrives.
  virtual BOOL OnIdle(LONG count);
  // Last stop for every queued/input message after the windows' own.
  virtual BOOL PreTranslateMessage(MSG* msg);

  CWnd* m_pMainWnd = nullptr;
  LPCTSTR m_pszAppName = nullptr;
};

PLATFORM_API CWinApp* AfxGetApp();
PLATFORM_API CWnd* AfxGetMainWnd();

namespace platform::ui {

// Runs the message loop until PostQuitMessage; returns its exit code. Idle
// handlers (CWinApp::OnIdle and SetIdleHandler) run when the queue drains.
PLATFORM_API int RunMessageLoop();
// Handles everything queued now (posted and sent messages, Qt events, due
// timers) and returns; for long jobs on the UI thread and for tests.
PLATFORM_API void PumpMessages();
// Runs a nested loop until `done()` is true or PostQuitMessage (the quit is
// then passed on to the outer loop). Returns false when ended by the quit.
PLATFORM_API bool RunModalLoop(const std::function<bool()>& done);
// An idle handler besides CWinApp::OnIdle (null removes it).
PLATFORM_API void SetIdleHandler(std::function<BOOL(LONG count)> handler);

// Timers run on the real monotonic clock. With a manual clock (tests) they
// fire only from AdvanceTimerClock, in due order, each as often as its period
// fits into the advanced time; WM_TIMER is dispatched from within that call.
PLATFORM_API void UseManualTimerClock(bool manual);
PLATFORM_API void AdvanceTimerClock(DWORD ms);
// Milliseconds on the timer clock.
PLATFORM_API ULONGLONG TimerClockNow();

}  // namespace platform::ui

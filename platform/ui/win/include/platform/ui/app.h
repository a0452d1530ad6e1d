#pragma once
// The application: its message loop with idle processing, the modal loops of
// dialogs and menus, and the clock that drives timers.
#include <functional>

#include "platform/base/api.h"
#include "platform/base/types.h"
#include "platform/ui/dc.h"
#include "platform/ui/printer.h"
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

  // The application's printer: the one chosen last (SelectPrinter), else the
  // default printer. The blocks are the application's (freed with it).
  // Fills pd->hDevNames/hDevMode with new copies of them (the caller frees
  // those); FALSE when there is no printer.
  BOOL GetPrinterDeviceDefaults(PRINTDLG* pd);
  // A printer DC of the application's printer into dc; FALSE when none.
  BOOL CreatePrinterDC(CDC& dc);
  // Makes these blocks the application's printer (taken over; null keeps
  // the current one); with freeOld the previous blocks are freed.
  void SelectPrinter(HGLOBAL devNames, HGLOBAL devMode, BOOL freeOld = TRUE);
  // Fills m_hDevNames/m_hDevMode with the default printer when unset.
  void UpdatePrinterSelection(BOOL forceDefaults);

  CWnd* m_pMainWnd = nullptr;
  LPCTSTR m_pszAppName = nullptr;
  HGLOBAL m_hDevMode = nullptr;
  HGLOBAL m_hDevNames = nullptr;
  // Pages print preview shows at a time (set by views while they print).
  UINT m_nNumPreviewPages = 0;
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

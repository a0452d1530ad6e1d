#pragma once
// CLoginSplashWnd: a start-up splash that waits for a login made in the
// control program Halvern. On creation it starts Halvern (or, when Halvern
// runs already, asks it for the current login) and takes the login record
// that Halvern sends back as a kind-7 WM_COPYDATA packet. Shown modally it
// ends with 1 once a logged-in user has arrived, with 2 at the end of the
// display time or of the 500 ms request timer.
//
// A login packet counts only when its data is a whole record (3,593 bytes;
// a packet without data zero-fills the record) and when it comes from this
// process, from the Halvern process this window started or from the one it
// asked; a packet from any other process is dropped.
//
// Timers: 1 the display time (or the 500 ms request timer), 5 the login check.
#include <string>

#include "brennic_api.h"
#include "ctrl_tower_packets.h"
#include "process_helpers.h"
#include "splash_screen_ex.h"

struct login_info_s;
struct app_run_setting_s;

// Login state values; the logged-in bit is set and cleared by login packets.
#define KV_LOGIN_STATE_LOGINED 0x200000u

class BRENNIC_API CLoginSplashWnd : public CSplashScreenEx {
  DECLARE_DYNAMIC(CLoginSplashWnd)

 public:
  static constexpr int kMinCheckIntervalMs = 11;

  // `startMode` is the hidden flag handed to GfxStartTQManagerApp. The record
  // and the run settings are the caller's and stay so.
  CLoginSplashWnd(LPCTSTR managerPath, login_info_s* login, app_run_setting_s* runSettings, HWND parent,
                  BOOL startMode);
  ~CLoginSplashWnd() override;

  // Registers `className` (redraw on size changes, default procedure, arrow
  // cursor, window-colour background) and creates the splash with it; that
  // registration is the one that stands.
  BOOL Create(HWND parent, LPCTSTR className, LPCTSTR text, DWORD displaySeconds, DWORD options) override;

  void SetLoginInfo(login_info_s* login) { CSplashScreenEx::SetLoginInfo(login); }
  login_info_s* GetLoginInfo() const { return CSplashScreenEx::GetLoginInfo(); }
  void SetAppRunSettingInfo(app_run_setting_s* settings) { m_pRunSettings = settings; }
  app_run_setting_s* GetAppRunSettingInfo() const { return m_pRunSettings; }
  void SetLoginCheckTimerInterval(UINT ms) { m_nLoginCheckInterval = ms; }
  UINT GetLoginCheckTimerInterval() const { return m_nLoginCheckInterval; }

  // On with at least 11 ms: starts timer 5 with that period unless it runs
  // already, and keeps the period; on with less does nothing; off stops it.
  void StartLoginCheckTimer(BOOL on, UINT ms);
  // With `arm` and timer 1 free: starts timer 1 (500 ms). Sends the
  // login-info request and marks it as sent; returns 1.
  int RequestLoginInfoToManagerWnd(BOOL arm);

  DWORD GetLoginState() const { return m_dwLoginState; }
  BOOL IsRequestSent() const { return m_bRequestSent; }
  UINT GetCtrlMessage() const { return m_nCtrlMsg; }
  const PROCESS_INFORMATION& GetManagerProcess() const { return m_pi; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnTimer(UINT_PTR id) override;
  void OnCountdownEnd() override;

 private:
  void OnCreated();
  void OnPacket(const COPYDATASTRUCT* cds);
  void OnCtrlMessage(WPARAM wParam, LPARAM lParam);
  // Notes the process of the manager window that is about to be asked.
  void NoteAskedManager();
  bool FromTrustedProcess() const;
  void EndWait(int result);

  std::u16string m_strManagerPath;  // empty: start nothing
  BOOL m_nStartMode = FALSE;
  app_run_setting_s* m_pRunSettings = nullptr;
  UINT m_nCtrlMsg = 0;
  DWORD m_dwLoginState = 0;
  BOOL m_bRequestSent = FALSE;
  UINT m_nLoginCheckInterval = 0;
  PROCESS_INFORMATION m_pi{};
  DWORD m_dwAskedPid = 0;
  bool m_bRequestTimer = false;  // timer 1 runs for the request, not for the display time
};

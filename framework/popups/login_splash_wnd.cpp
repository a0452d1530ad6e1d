// CLoginSplashWnd: waiting for the login that Halvern sends.
#include "login_splash_wnd.h"

#include <cstring>

#include "login_info.h"
#include "platform/base/sync.h"
#include "platform/sys/resources.h"
#include "platform/ui/app.h"
#include "platform/ui/gdi.h"
#include "platform/ui/loadimage.h"
#include "platform/ui/shell.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

IMPLEMENT_DYNAMIC(CLoginSplashWnd, CSplashScreenEx)

CLoginSplashWnd::CLoginSplashWnd(LPCTSTR managerPath, login_info_s* login, app_run_setting_s* runSettings,
                                 HWND parent, BOOL startMode)
    : CSplashScreenEx(0, parent), m_nStartMode(startMode), m_pRunSettings(runSettings) {
  if (managerPath) m_strManagerPath = managerPath;
  CSplashScreenEx::SetLoginInfo(login);
}

CLoginSplashWnd::~CLoginSplashWnd() {
  if (m_pi.hProcess) CloseHandle(m_pi.hProcess);
}

BOOL CLoginSplashWnd::Create(HWND parent, LPCTSTR className, LPCTSTR text, DWORD displaySeconds, DWORD options) {
  if (!className || !*className) return FALSE;
  WNDCLASS wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = &::DefWindowProc;
  wc.hInstance = AfxGetInstanceHandle();
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  wc.lpszClassName = className;
  RegisterClass(&wc);  // an earlier registration of the name stands as it is
  return CSplashScreenEx::Create(parent, className, text, displaySeconds, options);
}

void CLoginSplashWnd::StartLoginCheckTimer(BOOL on, UINT ms) {
  if (!on) {
    if (m_hWnd) KillTimer(5);
    m_nTimerWork = 0;
    return;
  }
  if (ms < static_cast<UINT>(kMinCheckIntervalMs)) return;
  if (!m_nTimerWork && m_hWnd) m_nTimerWork = SetTimer(5, ms);
  m_nLoginCheckInterval = ms;
}

int CLoginSplashWnd::RequestLoginInfoToManagerWnd(BOOL arm) {
  if (arm && !m_nTimerCountdown && m_hWnd) {
    m_nTimerCountdown = SetTimer(1, 500);
    m_bRequestTimer = m_nTimerCountdown != 0;
  }
  m_bRequestSent = TRUE;
  NoteAskedManager();
  GfxRequestLoginInfoToManagerWnd(m_hWnd, 1, 1, 0, 0);
  return 1;
}

void CLoginSplashWnd::NoteAskedManager() {
  if (HWND manager = GfxFindManagerWnd()) {
    DWORD pid = 0;
    GetWindowThreadProcessId(manager, &pid);
    m_dwAskedPid = pid;
  }
}

bool CLoginSplashWnd::FromTrustedProcess() const {
  const DWORD sender = GetMessageSenderProcessId();
  if (sender == static_cast<DWORD>(GetCurrentProcessId())) return true;
  return sender != 0 && (sender == m_pi.dwProcessId || sender == m_dwAskedPid);
}

void CLoginSplashWnd::OnCreated() {
  // The window layer has no privilege levels between processes, so there is
  // no message filter to open for WM_COPYDATA.
  m_nCtrlMsg = RegisterWindowMessage(TARVEL_MAIN_APP_CTRL_MSG);
  if (m_pi.hProcess) CloseHandle(m_pi.hProcess);
  std::memset(&m_pi, 0, sizeof m_pi);
  if (m_strManagerPath.empty()) return;
  NoteAskedManager();
  GfxStartTQManagerApp(m_hWnd, m_strManagerPath.c_str(), &m_pi, m_nStartMode);
}

void CLoginSplashWnd::OnPacket(const COPYDATASTRUCT* cds) {
  if (!cds) return;
  switch (cds->dwData) {
    case MNGR_PKT_LOGIN_STATE_3:
    case MNGR_PKT_LOGIN_STATE_4: m_dwLoginState = static_cast<DWORD>(cds->dwData); return;
    case MNGR_PKT_LOGIN: {
      login_info_s* record = GetLoginInfo();
      if (!record || !FromTrustedProcess()) return;
      const bool empty = !cds->lpData || cds->cbData == 0;
      if (!empty && cds->cbData != sizeof(login_info_s)) return;  // not one whole record
      if (empty)
        std::memset(record, 0, sizeof *record);
      else
        std::memcpy(record, cds->lpData, sizeof *record);
      if (record->user_idx != 0 && !LOGIN_INFO_GET_W(*record, login_id).empty())
        m_dwLoginState |= KV_LOGIN_STATE_LOGINED;
      else
        m_dwLoginState &= ~KV_LOGIN_STATE_LOGINED;
      return;
    }
    default: return;
  }
}

void CLoginSplashWnd::OnCtrlMessage(WPARAM wParam, LPARAM lParam) {
  if (wParam != 2) return;
  switch (static_cast<DWORD>(lParam)) {
    case 3:
      if (!(m_dwLoginState & KV_LOGIN_STATE_LOGINED)) m_dwLoginState = 3;
      return;
    case 4:
    case 0x8000:
    case 0x400000:
    case 0x800000: m_dwLoginState = static_cast<DWORD>(lParam); return;
    default: return;
  }
}

LRESULT CLoginSplashWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    const LRESULT r = CSplashScreenEx::WindowProc(message, wParam, lParam);
    if (r != -1) OnCreated();
    return r;
  }
  if (message == WM_COPYDATA) {
    OnPacket(reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    return 0;
  }
  if (m_nCtrlMsg && message == m_nCtrlMsg) {
    OnCtrlMessage(wParam, lParam);
    return 1;
  }
  return CSplashScreenEx::WindowProc(message, wParam, lParam);
}

void CLoginSplashWnd::EndWait(int result) {
  StopAllTimers();
  m_bRequestTimer = false;
  HideAndEndLoop(result, false);
}

void CLoginSplashWnd::OnCountdownEnd() { EndWait(2); }

void CLoginSplashWnd::OnTimer(UINT_PTR id) {
  if (id == 1 && m_bRequestTimer) {
    EndWait(2);
    return;
  }
  if (id == 5) {
    if (!m_bRequestSent) {
      NoteAskedManager();
      if (GfxRequestLoginInfoToManagerWnd(m_hWnd, 1, 1, 0, 0) >= 0) m_bRequestSent = TRUE;
    }
    if (m_dwLoginState & KV_LOGIN_STATE_LOGINED) EndWait(1);
    return;
  }
  CSplashScreenEx::OnTimer(id);
}

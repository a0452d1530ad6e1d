// The main window's login: the sign-up and login dialogs, the server login
// behind the dialog's user check, the login notice, logout or login, the exit
// confirmation and the logo menu.
#include <curl/curl.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "app_run_setting.h"
#include "launcher_log.h"
#include "login_dlg.h"
#include "main_wnd.h"
#include "git_server_dlg.h"
#include "platform/base/codepage.h"
#include "platform/base/tchar.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "plugin_loader.h"
#include "user_join_dlg.h"
#include "vexa_codes.h"
#include "web_login.h"
#include "window_helpers.h"

namespace {

constexpr char16_t kLogoutQuestion[] = u"Do you want to logout?";
constexpr char16_t kLogoutQuestionKorean[] = u"로그아웃 할까요?";
constexpr char16_t kExitQuestion[] = u"종료할까요?";
constexpr char16_t kLoginDone[] = u"로그인 성공했습니다";

// The login dialog's notification code for the main window, and its success flag ("LOGINED").
constexpr UINT kLoginNotiCode = 2;
constexpr DWORD kLoginedFlag = LOGIN_NOTI_LOGINED;
// The notification code whose text goes to the log view.
constexpr UINT kLogTextNotiCode = 10;

// Copies at most size - 1 characters and the terminator.
void CopyText(TCHAR* out, size_t size, LPCTSTR text) {
  size_t n = 0;
  if (text)
    while (n + 1 < size && text[n]) ++n;
  if (n && text) std::memcpy(out, text, n * sizeof(TCHAR));
  out[n] = 0;
}

// Chromium, behind the sign-up page, is not built for the sanitizers: a
// sanitizer build of the launcher makes no sign-up window.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSignUpPage = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSignUpPage = false;
#else
constexpr bool kSignUpPage = true;
#endif
#else
constexpr bool kSignUpPage = true;
#endif

void Wipe(TCHAR* text, size_t size) { explicit_bzero(text, size * sizeof(TCHAR)); }

// One 8-bit text of the user record, copied out (the check writes the record while it reads these).
template <size_t N>
std::string RecordText(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

}  // namespace

// ---- the dialogs ----------------------------------------------------------------------------------------

bool CMainWnd::CreateLoginDialogs() {
  if (!m_pUserJoinDlg) m_pUserJoinDlg = new CUserJoinDlg(nullptr, nullptr, m_pUser, m_pSettings);
  m_pUserJoinDlg->SetLoginInfo(m_pUser);
  if (!m_pLoginDlg) {
    m_pLoginDlg = new CLoginDlg(nullptr, m_pUserJoinDlg, m_pSettings, m_strProgramFolder.c_str());
    m_pLoginDlg->ResetUIButtonPositions();
  }
  m_pLoginDlg->SetLoginInfo(m_pDualLogin);
  // Not shown before the window asks for it.
  m_pLoginDlg->SetOpenedByHost(FALSE);
  m_pLoginDlg->SetShowAllowed(FALSE);
  if (!m_pLoginDlg->GetSafeHwnd() && !m_pLoginDlg->Create(this)) {
    KvLog("login dialog not created");
    delete m_pLoginDlg;
    m_pLoginDlg = nullptr;
    return false;
  }
  m_pLoginDlg->SetAppCodeOrName(m_pSettings ? m_pSettings->app_title : nullptr);
  m_pLoginDlg->SetMaxLength(30, 30, 0);
  m_pUserJoinDlg->SetSyncedWnd(m_pLoginDlg);
  m_pLoginDlg->SetJoinWnd(m_pUserJoinDlg->GetSafeHwnd() ? m_pUserJoinDlg : nullptr);
  return true;
}

bool CMainWnd::CreateUserJoinWindow() {
  if (!m_pUserJoinDlg || !m_pLoginDlg) return false;
  if (m_pUserJoinDlg->GetSafeHwnd()) return true;
  if (!kSignUpPage) return false;
  m_pUserJoinDlg->SetSyncedWnd(m_pLoginDlg);
  if (!m_pUserJoinDlg->Create(m_pLoginDlg)) {
    KvLog("sign-up dialog not created");
    delete m_pUserJoinDlg;
    m_pUserJoinDlg = nullptr;
    m_pLoginDlg->SetJoinWnd(nullptr);
    return false;
  }
  m_pLoginDlg->SetJoinWnd(m_pUserJoinDlg);
  return true;
}

void CMainWnd::DeleteLoginDialogs() {
  // The sign-up window is a child of the login dialog: it goes first.
  if (m_pUserJoinDlg) {
    if (m_pUserJoinDlg->GetSafeHwnd()) m_pUserJoinDlg->DestroyWindow();
    delete m_pUserJoinDlg;
    m_pUserJoinDlg = nullptr;
  }
  if (m_pLoginDlg) {
    if (m_pLoginDlg->GetSafeHwnd()) m_pLoginDlg->DestroyWindow();
    delete m_pLoginDlg;
    m_pLoginDlg = nullptr;
  }
}

bool CMainWnd::OpenLoginDlg(LPCTSTR idAndPassword) {
  // A dialog that could not be made at start-up is tried once more.
  if (!m_pLoginDlg && !CreateLoginDialogs()) {
    KvLog("no login dialog to open");
    return false;
  }
  CreateUserJoinWindow();
  CLoginDlg* dlg = m_pLoginDlg;
  const BYTE autoLogin = m_pSettings ? m_pSettings->use_auto_login : 0;
  dlg->SetOpenedByHost(TRUE);
  dlg->SetShowAllowed(TRUE);
  // The current user counts as logged out while the dialog is open.
  if (m_pUser) {
    LOGIN_INFO_SET_W(*m_pUser, login_id, std::u16string());
    m_pUser->user_idx = 0;
  }
  if (idAndPassword && idAndPassword[0]) dlg->SetLoginIdAndPassword(idAndPassword);
  dlg->SetAppRunSettingInfo(m_pSettings);
  dlg->SetUISetting(0, autoLogin);
  dlg->SetFirstLogin(FALSE);
  dlg->SetLoginGuideMsg(nullptr);
  dlg->ResetLoginTypes(nullptr, 0, -1);
  dlg->SetUserCheckCallback(this, &CMainWnd::callback_user_check);
  dlg->SetLoginNotiCallback(this, &CMainWnd::callback_login_noti, kLoginNotiCode);
  dlg->SetLoginIdSuffixes(m_pSettings ? m_pSettings->id_suffix : nullptr, TRUE);
  dlg->SetAgencyNames(m_pSettings ? m_pSettings->agency_names : nullptr, TRUE, 0);
  dlg->Show(1, nullptr, 0);
  return true;
}

// ---- the server login -----------------------------------------------------------------------------------

int CMainWnd::DoServerLogin(int number, LPCTSTR companyId, LPCTSTR loginId, LPCTSTR password, int loginType,
                            int* outCode) {
  Wipe(m_szLoginId, 100);
  Wipe(m_szLoginPwd, 100);
  if (m_pUser) {
    m_pUser->user_idx = 0;
    m_pUser->approved = 0;
  }
  if (!m_pSettings || !m_pSettings->web_api_url || !m_pSettings->web_api_url[0]) {
    if (outCode) *outCode = 9;
    return 9;
  }
  if (!m_pUser) {
    if (outCode) *outCode = 3;
    return 3;
  }
  TCHAR projectName[400] = {};
  char message[2000] = {};
  const std::string token = RecordText(m_pUser->token), cvc = RecordText(m_pUser->cvc),
                    cvc2 = RecordText(m_pUser->cvc2);
  int code = 0;
  CURL* curl = curl_easy_init();
  GfxLoginIdAndPasswordCheck(curl, m_pSettings, m_pUser, 1, 1, 1, 1, "json", number, companyId,
                             m_pSettings->stock_agency, static_cast<int>(m_pUser->branch_idx), loginType,
                             m_pSettings->owner, projectName, number, loginId, password, token.c_str(), cvc.c_str(),
                             cvc2.c_str(), 1, &code, message, nullptr);
  if (curl) curl_easy_cleanup(curl);
  if (outCode) *outCode = code;
  if (m_pUser->user_idx == 0) {
    KvLog("server login refused (code %d)", code);
    return 3;
  }
  CopyText(m_szLoginId, 100, loginId);
  CopyText(m_szLoginPwd, 100, password);
  // The suffix of an e-mail-style id becomes the list's default (WIN.INI
  // holds the list for the login dialogs of every application).
  GfxUpdateLoginIdSuffixes(m_pSettings, loginId);
  KvLog("server login: user %u", static_cast<unsigned>(m_pUser->user_idx));
  return 1;
}

int CMainWnd::callback_user_check(void* context, int number, LPCTSTR companyId, LPCTSTR loginId, LPCTSTR password,
                                  LPCTSTR, int, int, int loginType, int, BYTE, LPCTSTR, int* outCode) {
  auto* self = static_cast<CMainWnd*>(context);
  if (!self) {
    if (outCode) *outCode = 3;
    return 3;
  }
  return self->DoServerLogin(number, companyId, loginId, password, loginType, outCode);
}

int CMainWnd::callback_login_noti(void* context, UINT code, int successFlags, int, LPCTSTR text, LPCTSTR, char**,
                                  int*) {
  auto* self = static_cast<CMainWnd*>(context);
  if (!self) return 0;
  if (code == kLoginNotiCode && static_cast<DWORD>(successFlags) == kLoginedFlag) {
    self->SetLoginButtonCheck();
    ::MessageBox(nullptr, kLoginDone, u"INFORMATION", MB_OK | MB_ICONINFORMATION);
  } else if (code == kLogTextNotiCode) {
    self->AppendLogView(text);
  }
  return 0;
}

// ---- logout, exit, log view ------------------------------------------------------------------------------

CButton* CMainWnd::TitleAreaButton(UINT command) const {
  for (const auto& b : m_buttons)
    if (b.command == command) return b.button;
  return nullptr;
}

void CMainWnd::SetLoginButtonCheck() {
  if (CButton* b = TitleAreaButton(ID_KV_LOGIN); b && b->GetSafeHwnd())
    b->SetCheck(m_pUser && m_pUser->user_idx ? BST_CHECKED : BST_UNCHECKED);
}

void CMainWnd::DoLogoutOrLogin(bool fromButton) {
  if (m_pUser && m_pUser->user_idx) {
    const int language = m_pSettings ? m_pSettings->language_type : 0;
    TCHAR* looked = m_pfnTextLookup ? m_pfnTextLookup(m_pTextLookupContext, u"logout.confirm", kLogoutQuestion,
                                                      kLogoutQuestionKorean, 0, language, TRUE, 0, nullptr)
                                    : nullptr;
    const std::u16string question = looked && looked[0] ? looked : kLogoutQuestion;
    free(looked);
    if (::MessageBox(m_hWnd, question.c_str(), u"QUESTION", MB_YESNO) == IDYES) {
      std::memset(static_cast<void*>(m_pUser), 0, sizeof(login_info_s));
      BroadcastManagerCmd(VEXA_MNGR_CMD_USER_LOGOUT);
      KvLog("logged out");
      OpenLoginDialog(u"");
    }
  } else {
    OpenLoginDialog(u"");
  }
  if (fromButton) SetLoginButtonCheck();
}

int CMainWnd::ConfirmAppExit() {
  if (::MessageBox(m_hWnd, kExitQuestion, u"QUESTION", MB_ICONQUESTION | MB_YESNO) != IDYES) return 0;
  if (m_pSettings && m_pSettings->hide_taskbar) GfxShowWinTaskBar(TRUE, FALSE);
  // The Git server stops through its page. The plug-in registration dialog
  // the window made is deleted; a design editor or registration window
  // registered from outside belongs to whoever registered it: the window only
  // forgets it. The Subversion page's window goes (it saves its settings and
  // stops svnserve).
  if (CGitServerDlg* git = GitServerDlg(); git && git->GetSafeHwnd()) git->SetServerRunning(FALSE);
  DeletePluginRegisterDlg();
  m_pPluginRegister = nullptr;
  DestroySvnPageWindow();
  m_pDesignEditor = nullptr;
  SendAppExitToModules();
  // The editor the window made itself is cleared and deleted on the exit command.
  DeleteDesignEditor(false);
  PostMessage(WM_CLOSE);
  return 1;
}

void CMainWnd::AppendLogView(LPCTSTR text, BOOL lineBreak) {
  // The window keeps no buffer and no file for its log: the text goes to the
  // end of the view, then the line break when asked; nothing is parsed.
  if (!text || !m_logView.GetSafeHwnd()) return;
  auto append = [this](LPCTSTR piece) {
    const int end = m_logView.GetWindowTextLength();
    m_logView.SetSel(end, end);
    m_logView.SendMessage(EM_SCROLLCARET);
    m_logView.ReplaceSel(piece);
  };
  append(text);
  if (lineBreak) append(u"\r\n");
}

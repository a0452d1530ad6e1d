// The account password window: template 1284 with the account combo, the
// password edit, the two automatic-login options and the event button. What
// the user types goes to the view (its account map and options word); the
// window keeps no copy of a password: the buffers it reads into are wiped.
#include "account_info_dlg.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "choice_helpers.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/loadimage.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/styles.h"
#include "stock_view.h"

namespace {

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

constexpr int kStaticId = -1;
constexpr DWORD kText = WS_VISIBLE | SS_LEFT;
constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kPassword = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_PASSWORD | ES_AUTOHSCROLL;

// ---- template 1284 (dialog units)
const DialogItemTemplate kItems[] = {
    {WC_STATIC, u"계좌 번호:", kStaticId, 7, 8, 60, 10, kText, 0},
    {WC_COMBOBOX, u"", IDC_ACCOUNT_COMBO, 70, 6, 104, 100, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0},
    {WC_BUTTON, u"", IDC_ACCOUNT_EVENT_BUTTON, 178, 5, 18, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {WC_STATIC, u"1.계좌 비밀번호:", kStaticId, 7, 25, 60, 10, kText, 0},
    {WC_EDIT, u"", IDC_ACCOUNT_PASSWORD_EDIT, 70, 23, 104, 13, kPassword, 0},
    {WC_BUTTON, u"입력", IDC_ACCOUNT_INPUT_BUTTON, 178, 22, 40, 15, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {WC_STATIC, u"", IDC_ACCOUNT_RESULT_LABEL, 221, 25, 26, 10, kText | SS_CENTER, 0},
    {WC_STATIC, u"2.거래 비밀번호:", IDC_ACCOUNT_PASSWORD2_LABEL, 7, 41, 60, 10, kText, 0},
    {WC_EDIT, u"", IDC_ACCOUNT_PASSWORD2_EDIT, 70, 39, 104, 13, kPassword, 0},
    {WC_BUTTON, u"전체 계좌", IDC_ACCOUNT_ALL_CHECK, 178, 41, 66, 10, kCheck, 0},
    {WC_BUTTON, u"공인인증서 자동로그인", IDC_ACCOUNT_AUTO_LOGIN_CHECK, 7, 57, 110, 10, kCheck, 0},
    {WC_BUTTON, u"계좌 비밀번호 저장", IDC_ACCOUNT_SAVE_PWD_CHECK, 120, 57, 124, 10, kCheck, 0},
    {WC_STATIC, u"", IDC_ACCOUNT_USER_LABEL, 7, 72, 237, 10, kText, 0},
    {WC_STATIC, u"", IDC_ACCOUNT_HINT_LABEL, 7, 86, 237, 10, kText, 0},
    {WC_EDIT, u"", IDC_ACCOUNT_NOTE_EDIT, 7, 100, 237, 44,
     WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0},
};
const DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  251,
                                  150,
                                  u"계좌 비밀번호 설정",
                                  u"굴림",
                                  9,
                                  kItems,
                                  static_cast<UINT>(std::size(kItems))};
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_STOCK_ACCOUNT_INFO_DLG),
                                                       &kTemplate, sizeof kTemplate);

// ---- icons: the window (3160), the input button (3163), the event button (3436)
const unsigned char kIcon3160[] = {
    137, 80,  78,  71,  13,  10,  26,  10, 0,   0,   0,   13,  73,  72,  68,  82,  0,   0,   0,   16,
    0,   0,   0,   16,  8,   6,   0,   0,  0,   31,  243, 255, 97,  0,   0,   0,   59,  73,  68,  65,
    84,  120, 218, 99,  96,  160, 5,   56, 49,  77,  228, 63,  217, 26,  209, 49,  201, 154, 9,   137,
    145, 236, 108, 162, 12,  192, 103, 19, 209, 174, 160, 200, 5,   132, 194, 0,   23,  38,  42,  22,
    72,  50,  128, 24,  103, 195, 228, 40, 74,  43,  3,   107, 192, 48,  4,   0,   124, 200, 114, 192,
    212, 244, 120, 14,  0,   0,   0,   0,  73,  69,  78,  68,  174, 66,  96,  130,
};
const unsigned char kIcon3163[] = {
    137, 80, 78,  71,  13,  10,  26,  10,  0,   0,   0,   13,  73,  72, 68,  82,  0,   0,   0,   16,  0,   0,
    0,   16, 8,   6,   0,   0,   0,   31,  243, 255, 97,  0,   0,   0,  52,  73,  68,  65,  84,  120, 218, 99,
    96,  24, 5,   100, 1,   145, 105, 26,  255, 41,  210, 76,  182, 1,  120, 53,  19,  50,  149, 160, 205, 248,
    20,  16, 237, 108, 108, 10,  73,  246, 51,  178, 6,   178, 3,   12, 166, 145, 226, 232, 26,  33,  201, 26,
    0,   64, 57,  43,  153, 13,  130, 28,  51,  0,   0,   0,   0,   73, 69,  78,  68,  174, 66,  96,  130,
};
const unsigned char kIcon3436[] = {
    137, 80, 78,  71,  13,  10,  26,  10, 0,   0,   0,   13,  73,  72, 68,  82, 0,   0,   0,   16,  0,
    0,   0,  16,  8,   6,   0,   0,   0,  31,  243, 255, 97,  0,   0,  0,   47, 73,  68,  65,  84,  120,
    218, 99, 96,  24,  158, 224, 217, 9,  185, 255, 32,  140, 139, 79, 27,  3,  96,  138, 136, 197, 24,
    6,   92, 210, 208, 248, 143, 142, 97, 138, 177, 201, 141, 26,  48, 106, 0,  86,  3,   200, 5,   0,
    69,  61, 41,  204, 170, 0,   106, 3,  0,   0,   0,   0,   73,  69, 78,  68, 174, 66,  96,  130,
};
const platform::ResourceRegistration kIconResource3160(RT_GROUP_ICON, MAKEINTRESOURCE(IDI_ACCOUNT_INFO_DLG), kIcon3160,
                                                       sizeof kIcon3160);
const platform::ResourceRegistration kIconResource3163(RT_GROUP_ICON, MAKEINTRESOURCE(IDI_ACCOUNT_INPUT), kIcon3163,
                                                       sizeof kIcon3163);
const platform::ResourceRegistration kIconResource3436(RT_GROUP_ICON, MAKEINTRESOURCE(IDI_ACCOUNT_EVENT), kIcon3436,
                                                       sizeof kIcon3436);

// ---- texts
constexpr char16_t kBrokerName[] = u"키움증권";
constexpr char16_t kCaptionFormat[] = u"계좌 비밀번호 설정 : %s";
constexpr char16_t kHintFormat[] = u"※계좌 비밀번호(필수), 증권사/거래소 : %s";
constexpr char16_t kUserFormat[] = u"%s 사용자: %s";
constexpr char16_t kUserMissing[] = u"*비밀번호 입력 필요*";
constexpr char16_t kServerSimulation[] = u"**모의서버**";
constexpr char16_t kServerOwn[] = u"**자체서버**";
constexpr char16_t kServerReal[] = u"*실서버*";
constexpr char16_t kTooShort[] = u"계좌 비밀번호를 4자 이상 입력해 주세요.\n(잔고 조회/매수매도 주문시 필요합니다)";
constexpr char16_t kSaveQuestion[] =
    u"인증서 자동로그인 및 비빌번호 저장을 모두 체크하시면,\n앱이 실행시 계좌정보까지 자동으로 조회되어 "
    u"편리합니다.\n\n편리하지만, 공용 PC에서는 2개 모두를 체크하지 마시길 권장합니다\n\n정말로 계좌 비밀번호를 "
    u"암호화해서, 저장할까요?";
constexpr char16_t kNoAccount[] = u"계좌가 없거나 선택하지 않았습니다.\n다시 시도해 주세요";
// The event application page of the payment services.
constexpr int kEventPage = 6;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

HICON LoadIconResource(UINT id, int size) {
  HINSTANCE module = ::AfxFindResourceHandle(MAKEINTRESOURCE(id), RT_GROUP_ICON);
  return static_cast<HICON>(::LoadImage(module, MAKEINTRESOURCE(id), IMAGE_ICON, size, size, LR_SHARED));
}

// Overwrites a password buffer so that no copy stays behind.
void Wipe(void* buffer, size_t bytes) { explicit_bzero(buffer, bytes); }

}  // namespace

CMyAccountInfoDlg::CMyAccountInfoDlg(CWnd* parent, CStockView* view, int spare, int viewValue, login_info_s* loginInfo,
                                     app_run_setting_s* runSetting, int viewValue2, int viewValue3)
    : m_pView(view),
      m_pParent(parent),
      m_pLoginInfo(loginInfo),
      m_pRunSetting(runSetting),
      m_nSpare(spare),
      m_nViewValue(viewValue),
      m_nViewValue2(viewValue2),
      m_nViewValue3(viewValue3) {
  m_nIDTemplate = IDD_STOCK_ACCOUNT_INFO_DLG;
}

CMyAccountInfoDlg::~CMyAccountInfoDlg() {
  if (m_pAlive) *m_pAlive = false;
  if (m_hWnd) DestroyWindow();
}

BOOL CMyAccountInfoDlg::CreateHidden() {
  if (m_hWnd) return TRUE;
  const DialogTemplate* tmpl = platform::ui::FindDialogTemplate(IDD_STOCK_ACCOUNT_INFO_DLG);
  return CreateIndirect(tmpl ? tmpl : &kTemplate, m_pParent) && m_hWnd;
}

// ---- set-up -------------------------------------------------------------------------------------------------

BOOL CMyAccountInfoDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_cmbAccount.SubclassDlgItem(IDC_ACCOUNT_COMBO, this);
  m_editPassword.SubclassDlgItem(IDC_ACCOUNT_PASSWORD_EDIT, this);
  m_editPassword2.SubclassDlgItem(IDC_ACCOUNT_PASSWORD2_EDIT, this);
  m_editNote.SubclassDlgItem(IDC_ACCOUNT_NOTE_EDIT, this);
  m_btnInput.SubclassDlgItem(IDC_ACCOUNT_INPUT_BUTTON, this);
  m_btnEvent.SubclassDlgItem(IDC_ACCOUNT_EVENT_BUTTON, this);
  m_chkAutoLogin.SubclassDlgItem(IDC_ACCOUNT_AUTO_LOGIN_CHECK, this);
  m_chkSavePassword.SubclassDlgItem(IDC_ACCOUNT_SAVE_PWD_CHECK, this);
  m_chkAllAccounts.SubclassDlgItem(IDC_ACCOUNT_ALL_CHECK, this);
  m_lblResult.SubclassDlgItem(IDC_ACCOUNT_RESULT_LABEL, this);
  m_lblUser.SubclassDlgItem(IDC_ACCOUNT_USER_LABEL, this);
  m_lblHint.SubclassDlgItem(IDC_ACCOUNT_HINT_LABEL, this);

  // The window icon and the application-window style.
  m_hIcon = LoadIconResource(IDI_ACCOUNT_INFO_DLG, 16);
  if (m_hIcon) {
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
  }
  ModifyStyleEx(0, WS_EX_APPWINDOW);
  m_btnInput.SetIcon(IDI_ACCOUNT_INPUT);
  m_btnEvent.SetIcon(IDI_ACCOUNT_EVENT);

  // The labels.
  m_lblUser.SetTextColor(kRed);
  m_lblHint.SetTextColor(kWhite).SetBkColor(kBlue);
  m_lblHint.SetText(CString(platform::StrFormatT(kHintFormat, kBrokerName).c_str()));
  m_lblResult.SetTextColor(kRed);

  // The options: automatic login from its value; saving the password only
  // after automatic login is chosen.
  m_chkAutoLogin.SetCheck(m_nAutoLogin ? BST_CHECKED : BST_UNCHECKED);
  m_chkSavePassword.SetCheck(BST_UNCHECKED);
  m_chkSavePassword.EnableWindow(FALSE);
  SetWindowText(platform::StrFormatT(kCaptionFormat, kBrokerName).c_str());

  // The second password is not used.
  m_editPassword2.EnableWindow(FALSE);
  m_editPassword2.ShowWindow(SW_HIDE);
  if (CWnd* label = GetDlgItem(IDC_ACCOUNT_PASSWORD2_LABEL)) label->ShowWindow(SW_HIDE);
  m_editPassword.LimitText(kPasswordChars);
  return TRUE;
}

// ---- the view's operations ----------------------------------------------------------------------------------

void CMyAccountInfoDlg::ResetAccountList(LPCTSTR list, LPCTSTR select, std::u16string* out) {
  m_strSelAccount.clear();
  if (m_cmbAccount.m_hWnd) {
    int selected = -1;
    GfxComboBoxResetConstraints(&m_cmbAccount, list ? list : u"", nullptr, -1, select && *select ? select : nullptr,
                                &selected, TRUE);
    if (selected < 0 && m_cmbAccount.GetCount() > 0) selected = m_cmbAccount.SetCurSel(0);
    OnAccountSelChange();
  }
  if (out) *out = m_strSelAccount;
}

void CMyAccountInfoDlg::SetUserInfoText(LPCTSTR user) {
  const DWORD flags = m_pView ? m_pView->m_dwAccountFlags : 0;
  const char16_t* server = (flags & STOCK_ACC_SIMULATION)   ? kServerSimulation
                           : (flags & STOCK_ACC_OWN_SERVER) ? kServerOwn
                                                            : kServerReal;
  const bool known = user && *user;
  m_strUserText = platform::StrFormatT(kUserFormat, server, known ? user : kUserMissing);
  if (!m_lblUser.m_hWnd) return;
  if (known)
    m_lblUser.SetTextColor(kRed).SetBkColor(::GetSysColor(COLOR_BTNFACE));
  else
    m_lblUser.SetTextColor(kWhite).SetBkColor(kRed);
  m_lblUser.SetText(CString(m_strUserText.c_str()));
}

void CMyAccountInfoDlg::SetOptionChecks(int autoLogin, int savePassword) {
  if (autoLogin != -1) m_nAutoLogin = autoLogin ? 1 : 0;
  if (savePassword != -1) m_nSavePassword = savePassword ? 1 : 0;
  if (m_chkAutoLogin.m_hWnd) m_chkAutoLogin.SetCheck(m_nAutoLogin ? BST_CHECKED : BST_UNCHECKED);
  // Saving the password is offered only with automatic login.
  if (m_chkSavePassword.m_hWnd) m_chkSavePassword.EnableWindow(m_nAutoLogin ? TRUE : FALSE);
}

// ---- show and hide ------------------------------------------------------------------------------------------

int CMyAccountInfoDlg::ShowDialog(CWnd* owner, BOOL modal) {
  if (!m_hWnd) return -1;
  m_bMayShow = 1;
  m_pOwnerWnd = owner ? owner : m_pParent;
  m_bModal = modal ? TRUE : FALSE;
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
  CenterWindow();
  BringWindowToTop();
  if (!m_pOwnerWnd || !m_bModal || m_bInModalLoop) return 0;
  const HWND ownerWnd = m_pOwnerWnd->m_hWnd;
  if (ownerWnd) ::EnableWindow(ownerWnd, FALSE);
  m_bInModalLoop = TRUE;
  bool alive = true;
  bool* const outer = m_pAlive;
  m_pAlive = &alive;
  const int result = RunModalLoop(MLF_NOIDLEMSG);
  if (!alive) {
    // Deleted inside the loop: only the owner is put right.
    if (ownerWnd && ::IsWindow(ownerWnd)) ::EnableWindow(ownerWnd, TRUE);
    return result;
  }
  m_pAlive = outer;
  m_bInModalLoop = FALSE;
  if (ownerWnd && ::IsWindow(ownerWnd)) ::EnableWindow(ownerWnd, TRUE);
  return result;
}

void CMyAccountInfoDlg::HideDialog() {
  m_bMayShow = 0;
  if (m_pOwnerWnd && m_bModal && m_pOwnerWnd->m_hWnd) m_pOwnerWnd->EnableWindow(TRUE);
  if (m_bInModalLoop) EndModalLoop(IDCANCEL);
  // A hidden window keeps no typed password.
  if (m_editPassword.m_hWnd) m_editPassword.SetWindowText(u"");
  if (m_editPassword2.m_hWnd) m_editPassword2.SetWindowText(u"");
  if (m_hWnd) ShowWindow(SW_HIDE);
}

void CMyAccountInfoDlg::CloseWindow() {
  if (m_pOwnerWnd && m_pOwnerWnd->m_hWnd) m_pOwnerWnd->EnableWindow(TRUE);
  m_bMayShow = 0;
  if (m_chkAutoLogin.m_hWnd) m_nAutoLogin = m_chkAutoLogin.GetCheck() == BST_CHECKED ? 1 : 0;
  if (m_chkSavePassword.m_hWnd) m_nSavePassword = m_chkSavePassword.GetCheck() == BST_CHECKED ? 1 : 0;
  if (m_pView) m_pView->SetAccountOptionFlags(m_nAutoLogin, m_nSavePassword);
  HideDialog();
}

void CMyAccountInfoDlg::OnWindowPosChanging(WINDOWPOS* pos) {
  if (pos && !m_bMayShow) pos->flags &= ~static_cast<UINT>(SWP_SHOWWINDOW);
  CDialog::OnWindowPosChanging(pos);
}

void CMyAccountInfoDlg::OnWindowPosChanged(WINDOWPOS* pos) {
  CDialog::OnWindowPosChanged(pos);
  if (pos && (pos->flags & SWP_SHOWWINDOW) && m_editPassword.m_hWnd) m_editPassword.SetFocus();
}

// ---- input --------------------------------------------------------------------------------------------------

int CMyAccountInfoDlg::ReadPassword(TCHAR* out, int chars) {
  if (!out || chars <= 0) return 0;
  out[0] = 0;
  if (!m_editPassword.m_hWnd) return 0;
  const int read = m_editPassword.GetWindowText(out, std::min(chars, kPasswordChars + 1));
  return read < 0 ? 0 : read;
}

void CMyAccountInfoDlg::ShowResult(LPCTSTR text, BOOL ok) {
  m_strResult = text ? text : u"";
  if (!m_lblResult.m_hWnd) return;
  if (ok)
    m_lblResult.SetTextColor(kWhite).SetBkColor(kBlue);
  else
    m_lblResult.SetTextColor(kWhite).SetBkColor(kRed);
  m_lblResult.SetText(CString(m_strResult.c_str()));
}

// The password's length test of both inputs; false (with the error, the edit
// emptied and focused) when it is too short.
bool CMyAccountInfoDlg::PasswordLongEnough(int length) {
  if (length >= kPasswordMinChars) return true;
  ShowResult(u"Fail", FALSE);
  ::MessageBox(m_hWnd, kTooShort, MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
  if (m_editPassword.m_hWnd) {
    m_editPassword.SetWindowText(u"");
    m_editPassword.SetFocus();
  }
  return false;
}

void CMyAccountInfoDlg::OnInputPassword() {
  TCHAR password[kPasswordChars + 1] = {};
  const int length = ReadPassword(password, kPasswordChars + 1);
  const bool all = m_chkAllAccounts.m_hWnd && m_chkAllAccounts.GetCheck() == BST_CHECKED;
  if (PasswordLongEnough(length)) {
    if (all) {
      const int stored = m_pView ? m_pView->SetAllAccountPasswords(password, m_nSpare, 1) : 0;
      ShowResult(stored > 0 ? u"OK*" : u"Fail*", stored > 0);
    } else {
      const int stored = m_pView ? m_pView->SetAccountPassword(m_strSelAccount.c_str(), password, m_nSpare, 1,
                                                               m_nAutoLogin, m_nSavePassword)
                                 : 0;
      ShowResult(stored > 0 ? u"OK" : u"Fail", stored > 0);
    }
  }
  Wipe(password, sizeof password);
}

void CMyAccountInfoDlg::OnInputPasswordForAll() {
  TCHAR password[kPasswordChars + 1] = {};
  const int length = ReadPassword(password, kPasswordChars + 1);
  if (PasswordLongEnough(length)) {
    const int stored = m_pView ? m_pView->SetAllAccountPasswords(password, m_nSpare, 1) : 0;
    ShowResult(stored > 0 ? u"OK*" : u"Fail*", stored > 0);
  }
  Wipe(password, sizeof password);
}

void CMyAccountInfoDlg::OnAutoLoginCheck() {
  m_nAutoLogin = m_chkAutoLogin.m_hWnd && m_chkAutoLogin.GetCheck() == BST_CHECKED ? 1 : 0;
  if (m_chkSavePassword.m_hWnd) m_chkSavePassword.EnableWindow(m_nAutoLogin ? TRUE : FALSE);
  if (m_pView) m_pView->SetAccountOptionFlags(m_nAutoLogin, m_nSavePassword);
}

void CMyAccountInfoDlg::OnSavePasswordCheck() {
  m_nSavePassword = m_chkSavePassword.m_hWnd && m_chkSavePassword.GetCheck() == BST_CHECKED ? 1 : 0;
  if (!m_nSavePassword) return;
  if (::MessageBox(m_hWnd, kSaveQuestion, MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION) == IDYES) {
    if (m_pView) m_pView->SetAccountOptionFlags(m_nAutoLogin, m_nSavePassword);
    return;
  }
  m_nSavePassword = 0;
  if (m_chkSavePassword.m_hWnd) m_chkSavePassword.SetCheck(BST_UNCHECKED);
}

void CMyAccountInfoDlg::OnAccountSelChange() {
  m_strSelAccount.clear();
  if (!m_cmbAccount.m_hWnd) return;
  const int index = m_cmbAccount.GetCurSel();
  if (index < 0) return;
  m_strSelAccount = m_cmbAccount.GetLBText(index);
}

void CMyAccountInfoDlg::OnEventButton() {
  if (m_strSelAccount.empty()) {
    ::MessageBox(m_hWnd, kNoAccount, MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR);
    return;
  }
  if (m_pView) m_pView->OpenPaymentPage(kEventPage, m_strSelAccount.c_str());
}

// ---- messages -----------------------------------------------------------------------------------------------

BOOL CMyAccountInfoDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  switch (id) {
    case IDC_ACCOUNT_INPUT_BUTTON:
      if (code == BN_CLICKED) OnInputPassword();
      return TRUE;
    case IDC_ACCOUNT_EVENT_BUTTON:
      if (code == BN_CLICKED) OnEventButton();
      return TRUE;
    case IDC_ACCOUNT_AUTO_LOGIN_CHECK:
      if (code == BN_CLICKED) OnAutoLoginCheck();
      return TRUE;
    case IDC_ACCOUNT_SAVE_PWD_CHECK:
      if (code == BN_CLICKED) OnSavePasswordCheck();
      return TRUE;
    case IDC_ACCOUNT_COMBO:
      if (code == CBN_SELCHANGE) OnAccountSelChange();
      return TRUE;
    case IDCANCEL:
      CloseWindow();
      return TRUE;
    default:
      break;
  }
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CMyAccountInfoDlg::PreTranslateMessage(MSG* msg) {
  if (msg && msg->message == WM_KEYDOWN) {
    if (msg->wParam == VK_RETURN) {
      // Enter in a password edit is the input; elsewhere it is swallowed.
      if ((m_editPassword.m_hWnd && msg->hwnd == m_editPassword.m_hWnd) ||
          (m_editPassword2.m_hWnd && msg->hwnd == m_editPassword2.m_hWnd))
        OnInputPassword();
      return TRUE;
    }
    if (msg->wParam == VK_ESCAPE) return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}

HBRUSH CMyAccountInfoDlg::OnCtlColor(HDC dc, CWnd* control, UINT kind) {
  HBRUSH brush = CDialog::OnCtlColor(dc, control, kind);
  if (!control || !control->m_hWnd) return brush;
  const int id = ::GetDlgCtrlID(control->m_hWnd);
  if (id == IDC_ACCOUNT_SAVE_PWD_CHECK || id == IDC_ACCOUNT_AUTO_LOGIN_CHECK) {
    ::SetTextColor(dc, id == IDC_ACCOUNT_SAVE_PWD_CHECK ? kRed : kBlue);
    ::SetBkMode(dc, TRANSPARENT);
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
  }
  return brush;
}

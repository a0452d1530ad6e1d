// CLoginDlg: template 119, creation, skin, layout, setters, showing and leaving.
// The login step and the paste of login information are in login_dlg_step.cpp.
#include "login_dlg.h"

#include <algorithm>
#include <iterator>

#include "choice_helpers.h"
#include "login_settings.h"
#include "login_skin.h"
#include "login_step.h"
#include "platform/sys/profile.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/gdi.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"
#include "web_page_wnd.h"

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kEdit = kChild | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kCombo = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kCheck = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kPush = kChild | WS_TABSTOP | BS_PUSHBUTTON;
const DialogItemTemplate kItems[] = {
    {WC_EDIT, u"", IDC_LOGIN_EDIT_ID, 86, 45, 132, 14, kEdit, 0},
    {WC_EDIT, u"", IDC_LOGIN_EDIT_PWD, 86, 77, 132, 14, kEdit | ES_PASSWORD, 0},
    {WC_EDIT, u"", IDC_LOGIN_EDIT_SUB_PWD, 86, 101, 132, 14, kEdit | ES_PASSWORD, 0},
    {WC_COMBOBOX, u"", IDC_LOGIN_COMBO_SERVER, 148, 124, 53, 80, kCombo, 0},
    {WC_COMBOBOX, u"", IDC_LOGIN_COMBO_TYPE, 203, 124, 53, 80, kCombo, 0},
    {WC_COMBOBOX, u"", IDC_LOGIN_COMBO_AGENCY, 203, 20, 53, 80, kCombo, 0},
    {WC_BUTTON, u"Auto Login", IDC_LOGIN_CHECK_AUTO, 86, 124, 60, 12, kCheck, 0},
    {WC_BUTTON, u"공인인증서 암호", IDC_LOGIN_CHECK_CERT, 20, 101, 64, 12, kCheck, 0},
    {WC_BUTTON, u"Login", IDC_LOGIN_BTN_LOGIN, 222, 63, 49, 33, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {WC_BUTTON, u"Join", IDC_LOGIN_BTN_JOIN, 156, 164, 105, 21, kPush, 0},
    {WC_BUTTON, u"Paste", IDC_LOGIN_BTN_PASTE, 222, 42, 49, 22, kPush, 0},
    {WC_BUTTON, u"X", IDC_LOGIN_BTN_EXIT, 245, 4, 29, 28, kPush, 0},
    {WC_STATIC, u"", IDC_LOGIN_STATIC_STATE, 10, 152, 257, 15, kChild | SS_LEFT, 0},
    {WC_STATIC, u"", IDC_LOGIN_STATIC_WORK, 225, 99, 43, 21, kChild | SS_LEFT, 0},
};
const DialogTemplate kTemplate = {WS_POPUP | WS_CLIPCHILDREN | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  280,
                                  190,
                                  u"Login",
                                  u"Arial",
                                  9,
                                  kItems,
                                  static_cast<UINT>(std::size(kItems))};
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_LOGIN_DLG), &kTemplate,
                                                       sizeof kTemplate);

constexpr const char16_t* kSection = u"Settings";
constexpr const char16_t* kReadyMsg = u"자동로그인을 체크하면 편리합니다. 공용PC에서는 체크하지 말아주세요";
constexpr const char16_t* kDisabledMsg = u"로그인 창을 사용할 수 없습니다. 앱을 재실행 해주세요";
constexpr const char16_t* kJoinRefusal =
    u"별도 회원 가입은 불가능하며, \n사용하시는 주식/비트코인 거래계좌로\n로그인 하셔야 합니다.\n\n"
    u"자세한 사항은 홈페이지 참고 부탁드립니다.\n";

const CString kEmpty;

}  // namespace

CLoginDlg::CLoginDlg(CWnd* parent, CWnd* joinWnd, app_run_setting_s* settings, LPCTSTR exeDir)
    : CDialog(IDD_LOGIN_DLG, parent), m_pAppRunSetting(settings), m_pJoinWnd(joinWnd) {
  m_strLoginTip = u"로그인\n가입된 아이디와 비밀번호를 사용해서 로그인 해 주세요.";
  m_strJoinTip = u"기업회원/개인회원 가입\n기업회원으로 가입하면, 많은 혜택이 있습니다.";
  m_strJoinRefusal = kJoinRefusal;
  TCHAR host[256] = {};
  if (GfxGetMakerWebHost(host, 256) > 0) {
    m_strJoinRefusal += u"https://";
    m_strJoinRefusal += host;
  }
  SetExeDir(exeDir);
  if (settings && settings->join_url) m_strLinkText = settings->join_url;

  platform::ApplicationProfile& profile = platform::AppProfile();
  m_nRememberedType = static_cast<int>(profile.GetProfileInt(kSection, u"Last Login User Type", 0));
  m_bAutoLogin = profile.GetProfileInt(kSection, u"Auto Login", 0) ? TRUE : FALSE;
  m_bCertificate = profile.GetProfileInt(kSection, u"Certificate Login", 0) ? TRUE : FALSE;
  BYTE type = 0, autoLogin = 0;
  if (GfxReadAppUserLoginFlags(LOGIN_DLG_SETTINGS_KEY, nullptr, nullptr, &type, &autoLogin, nullptr, nullptr)) {
    m_nLoginType = type;
    m_nRememberedType = type;
    m_bAutoLogin = autoLogin ? TRUE : FALSE;
  }
}

CLoginDlg::~CLoginDlg() {
  if (m_hWnd) DestroyWindow();
  kv_login::Wipe(m_strLoginPwd);
  kv_login::Wipe(m_strSubPwd);
  Clear();
}

BOOL CLoginDlg::Create(CWnd* parent) { return CDialog::Create(IDD_LOGIN_DLG, parent); }

BOOL CLoginDlg::DestroyWindow() { return CDialog::DestroyWindow(); }

BOOL CLoginDlg::PreTranslateMessage(MSG* msg) { return CDialog::PreTranslateMessage(msg); }

void CLoginDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, IDC_LOGIN_EDIT_ID, m_editLoginId);
  DDX_Control(dx, IDC_LOGIN_EDIT_PWD, m_editLoginPwd);
  DDX_Control(dx, IDC_LOGIN_EDIT_SUB_PWD, m_editSubPwd);
  DDX_Control(dx, IDC_LOGIN_COMBO_SERVER, m_comboServer);
  DDX_Control(dx, IDC_LOGIN_COMBO_TYPE, m_comboLoginType);
  DDX_Control(dx, IDC_LOGIN_COMBO_AGENCY, m_comboAgency);
  DDX_Control(dx, IDC_LOGIN_CHECK_AUTO, m_chkAutoLogin);
  DDX_Control(dx, IDC_LOGIN_CHECK_CERT, m_chkCertificate);
  DDX_Control(dx, IDC_LOGIN_STATIC_STATE, m_staticState);
  DDX_Control(dx, IDC_LOGIN_STATIC_WORK, m_staticWorkState);
}

// ---- creation -------------------------------------------------------------------------------

int CLoginDlg::OnCreate(LPCREATESTRUCT cs) {
  if (CDialog::OnCreate(cs) == -1) return -1;
  kv_login::MakeBrush(&m_hBgBrush, m_crBg);
  SetWindowText(u"Login");
  ModifyStyleEx(0, WS_EX_APPWINDOW, SWP_FRAMECHANGED);
  kv_login::MakeFonts(&m_hFont16, &m_hFont20);
  LoadImages();
  CreateBmpRegion();
  CenterWindow();
  return 0;
}

BOOL CLoginDlg::LoadImages() {
  kv_login::Release(&m_hBgBitmap);
  kv_login::LoadBackground(m_strBgFile.GetString(), &m_hBgBitmap, &m_bBgAlpha, &m_nBgWidth, &m_nBgHeight);
  return m_hBgBitmap ? TRUE : FALSE;
}

void CLoginDlg::CreateBmpRegion() {
  if (!m_bRgnMade) {
    m_bRgnMade = true;
    m_hRgn = kv_login::MakeRegion(m_hBgBitmap, m_bBgAlpha);
  }
  if (m_hWnd && m_hBgBitmap && !m_bPlacing) {
    m_bPlacing = true;
    kv_login::ApplyRegionAndCentre(m_hWnd, m_hRgn, m_nBgWidth, m_nBgHeight);
    m_bPlacing = false;
  }
}

void CLoginDlg::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  if (m_bRgnMade) CreateBmpRegion();
}

void CLoginDlg::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(m_hWnd, &ps);
  kv_login::PaintBackground(dc, m_hBgBitmap, m_nBgWidth, m_nBgHeight);
  EndPaint(m_hWnd, &ps);
}

BOOL CLoginDlg::OnEraseBkgnd(HDC dc) {
  if (m_hBgBitmap) return TRUE;
  return CDialog::OnEraseBkgnd(dc);
}

HBRUSH CLoginDlg::OnCtlColor(HDC dc, CWnd* control, UINT kind) {
  const int id = control ? control->GetDlgCtrlID() : 0;
  if ((id == IDC_LOGIN_CHECK_AUTO || id == IDC_LOGIN_COMBO_TYPE) && m_hBgBrush) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, m_crCtrlText);
    return m_hBgBrush;
  }
  return CDialog::OnCtlColor(dc, control, kind);
}

BOOL CLoginDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  DragAcceptFiles(TRUE);
  SetWindowText(Keyword(u"login", u"Login", u"로그인"));
  ModifyStyleEx(0, WS_EX_APPWINDOW, SWP_FRAMECHANGED);

  kv_login::SkinPictureButton(m_btnExit, this, IDC_LOGIN_BTN_EXIT, m_strExeDir, u"res\\login_exit_n.png",
                              u"res\\login_exit_p.png");
  kv_login::SkinPictureButton(m_btnPaste, this, IDC_LOGIN_BTN_PASTE, m_strExeDir, u"res\\paste_n.png",
                              u"res\\paste_p.png");
  kv_login::SkinPictureButton(m_btnLogin, this, IDC_LOGIN_BTN_LOGIN, m_strExeDir, u"res\\login_btn_n.png",
                              u"res\\login_btn_p.png", m_strLoginTip.GetString());
  kv_login::SkinPictureButton(m_btnJoin, this, IDC_LOGIN_BTN_JOIN, m_strExeDir, u"res\\login_join_n.png",
                              u"res\\login_join_p.png", m_strJoinTip.GetString());

  if (m_pJoinWnd && ::IsWindow(m_pJoinWnd->GetSafeHwnd())) {
    m_pJoinWnd->EnableWindow(TRUE);
    m_pJoinWnd->ShowWindow(m_bJoinVisible ? SW_SHOW : SW_HIDE);
    m_bJoinVisible = m_pJoinWnd->IsWindowVisible();
    m_btnJoin.SetState(m_bJoinVisible);
  }

  ResetLoginTypes(nullptr, FALSE, m_nRememberedType);
  m_serverValues.clear();
  m_serverLabels.clear();
  m_nDefaultServer = -1;
  ResetLoginIdSuffixes();
  ResetAgencyIdAndNames(nullptr, FALSE, m_nAgencyIdx);
  SetMaxLength(20, 8, 20);

  if (!m_hFont16) kv_login::MakeFonts(&m_hFont16, &m_hFont20);
  m_editLoginId.SetFont(m_hFont16);
  m_editLoginPwd.SetFont(m_hFont16);
  m_editLoginId.SetWindowText(m_strLoginId);
  m_editLoginPwd.SetWindowText(m_strLoginPwd);
  m_editSubPwd.SetWindowText(m_strSubPwd);

  m_chkAutoLogin.SetCheck(m_bAutoLogin ? BST_CHECKED : BST_UNCHECKED);
  m_chkCertificate.SetCheck(BST_UNCHECKED);
  m_chkAutoLogin.SetWindowText(Keyword(u"auto.login", u"Auto Login", u"자동 로그인"));
  if (!m_strSubPwdTitle.IsEmpty()) m_chkCertificate.SetWindowText(m_strSubPwdTitle);

  PlaceControls();

  kv_login::StyleStateLabel(m_staticWorkState, 10);
  kv_login::StyleStateLabel(m_staticState, 0);
  SetStateMsg(kReadyMsg, FALSE);

  RefreshUICtrls();
  m_comboLoginType.ShowWindow(SW_HIDE);
  m_comboAgency.ShowWindow(SW_HIDE);
  return TRUE;
}

void CLoginDlg::PlaceControls() {
  app_run_setting_s* s = m_pAppRunSetting;
  if (!s) return;
  kv_login::PlaceByArea(m_editLoginId, s->login_id_area);
  kv_login::PlaceByArea(m_editLoginPwd, s->login_pwd_area);
  const Box_s& sub = s->sub_pwd_area;
  if (sub.width > 0 && sub.height > 0) {
    const int x = std::max(5, sub.x - 100);
    m_chkCertificate.MoveWindow(x, sub.y, sub.x - x, sub.height, TRUE);
    kv_login::PlaceByArea(m_editSubPwd, sub);
    const bool shown = m_bSubPwdOnOffAllowed || (static_cast<unsigned>(s->app_flag) & LOGIN_APP_FLAG_SUB_PWD);
    m_chkCertificate.ShowWindow(SW_SHOW);
    m_editSubPwd.ShowWindow(SW_SHOW);
    if (!shown) {
      m_chkCertificate.EnableWindow(FALSE);
      m_editSubPwd.EnableWindow(FALSE);
    }
    m_editSubPwd.SetReadOnly(shown ? FALSE : TRUE);
  } else {
    m_chkCertificate.ShowWindow(SW_HIDE);
    m_editSubPwd.ShowWindow(SW_HIDE);
    m_editSubPwd.SetReadOnly(TRUE);
  }
  kv_login::PlaceByArea(m_btnJoin, s->join_btn_area);
  kv_login::PlaceByArea(m_btnLogin, s->login_btn_area);
  const Box_s& login = s->login_btn_area;
  if (login.width >= 11 && login.height > 0)
    m_staticWorkState.MoveWindow(login.x + 5, login.y + login.height + 5, login.width - 10, 32, TRUE);
  kv_login::PlaceByArea(m_btnExit, s->exit_btn_area);
  kv_login::PlaceByArea(m_comboLoginType, s->login_type_area);
  kv_login::PlaceByArea(m_comboAgency, s->agency_list_area);
  kv_login::PlaceByArea(m_chkAutoLogin, s->auto_login_area);
  kv_login::PlaceByArea(m_comboServer, s->id_suffix_area, 100);
  kv_login::PlaceByArea(m_staticState, s->info_text_area);
  kv_login::PlaceByArea(m_btnPaste, s->paste_btn_area);
}

void CLoginDlg::RefreshUICtrls() {
  if (!m_hWnd) return;
  m_chkAutoLogin.ShowWindow(m_bShowAutoLogin ? SW_SHOW : SW_HIDE);
  m_comboLoginType.EnableWindow(m_pAppRunSetting && m_pAppRunSetting->login_mode == 1);
}

void CLoginDlg::SetExitButton() { kv_login::PlaceExitButton(*this, m_btnExit); }

void CLoginDlg::ResetUIButtonPositions() { kv_login::ResetDefaultAreas(m_pAppRunSetting); }

// ---- showing --------------------------------------------------------------------------------

int CLoginDlg::Show(BOOL center, CWnd* owner, BOOL modal) {
  if (!m_hWnd) return 0;
  if (!owner) owner = GetParent();
  m_pOwner = owner;
  if (m_comboServer.m_hWnd) {
    if ((m_dwServerFlags & LOGIN_SERVER_FLAG_FIRST) && m_comboServer.GetCount() > 0) m_comboServer.SetCurSel(0);
    if ((m_dwServerFlags & LOGIN_SERVER_FLAG_SECOND) && m_comboServer.GetCount() > 1) m_comboServer.SetCurSel(1);
  }
  BringWindowToTop();
  if (center) CenterWindow();
  ShowWindow(SW_SHOW);
  SetForegroundWindow();
  if (!owner || !modal || !owner->m_hWnd) return 0;
  // A dialog that may not show runs no loop: the owner would stay disabled
  // under a window nobody can see.
  if (!m_bShowAllowed) return 0;
  owner->EnableWindow(FALSE);
  m_bInModalLoop = true;
  const int result = RunModalLoop();
  m_bInModalLoop = false;
  if (owner->m_hWnd) owner->EnableWindow(TRUE);
  return result;
}

void CLoginDlg::EndModal(int result) {
  if (m_pOwner && ::IsWindow(m_pOwner->GetSafeHwnd())) m_pOwner->EnableWindow(TRUE);
  if (m_bInModalLoop) EndModalLoop(result);
}

void CLoginDlg::Hide(int) {
  EndModal(2);
  m_pOwner = nullptr;
  CDialog::OnCancel();
}

void CLoginDlg::SetShowAllowed(BOOL allowed) { m_bShowAllowed = allowed; }

void CLoginDlg::OnWindowPosChanging(WINDOWPOS* pos) {
  if (pos && !m_bShowAllowed) pos->flags &= ~static_cast<UINT>(SWP_SHOWWINDOW);
  CDialog::OnWindowPosChanging(pos);
}

void CLoginDlg::OnShowWindow(BOOL show, UINT status) {
  CDialog::OnShowWindow(show, status);
  if (!show) return;
  BOOL visible = FALSE;
  if (kv_login::HideStartingPopup(&visible)) {
    m_bRestorePopup = visible;
    m_bPopupHidden = TRUE;
  }
  if (m_editLoginId.m_hWnd) m_editLoginId.SetFocus();
}

void CLoginDlg::OnLButtonDown(UINT flags, CPoint point) {
  kv_login::DragByBody(m_hWnd);
  CDialog::OnLButtonDown(flags, point);
}

void CLoginDlg::OnMove(int x, int y) {
  CDialog::OnMove(x, y);
  if (m_bSyncMoving) return;
  m_bSyncMoving = true;
  MoveSyncedWnd(m_pJoinWnd, -1);
  m_bSyncMoving = false;
}

void CLoginDlg::MoveSyncedWnd(CWnd* wnd, int show) {
  if (!m_hWnd || !wnd || !::IsWindow(wnd->GetSafeHwnd())) return;
  CRect mine, other;
  GetWindowRect(&mine);
  wnd->GetWindowRect(&other);
  const bool wasMoving = m_bSyncMoving;
  m_bSyncMoving = true;
  UINT flags = SWP_NOSIZE | SWP_NOACTIVATE;
  if (show == 1) flags |= SWP_SHOWWINDOW;
  if (show == 0) flags |= SWP_HIDEWINDOW;
  const bool top = show == 1 || (show != 0 && wnd->IsWindowVisible());
  if (!top) flags |= SWP_NOZORDER;
  ::SetWindowPos(wnd->m_hWnd, top ? HWND_TOP : nullptr, mine.right, mine.top, 0, 0, flags);
  m_bSyncMoving = wasMoving;
}

int CLoginDlg::HitTest(CPoint) const { return -1; }

// ---- leaving --------------------------------------------------------------------------------

void CLoginDlg::SendNoti(bool success) {
  if (!m_pfnLoginNoti) return;
  const UINT code = m_nNotiCode ? m_nNotiCode : (success ? 2u : 1u);
  m_pfnLoginNoti(m_pNotiWnd, code, success ? LOGIN_NOTI_LOGINED : 0, success ? 0 : LOGIN_NOTI_CANCELLED,
                 success ? u"LOGINED" : u"CANCELLED", nullptr, nullptr, nullptr);
}

void CLoginDlg::SaveSettings(bool withLastType) {
  platform::ApplicationProfile& profile = platform::AppProfile();
  if (withLastType) {
    const int type = kv_login::SelectedData(m_comboLoginType, m_nLoginType);
    profile.WriteProfileInt(kSection, u"Last Login User Type", type);
  }
  profile.WriteProfileInt(kSection, u"Auto Login", m_bAutoLogin ? 1 : 0);
  if (withLastType) profile.WriteProfileInt(kSection, u"Certificate Login", m_bCertificate ? 1 : 0);
  GfxSaveAppUserLoginFlags(LOGIN_DLG_SETTINGS_KEY, -1, -1, m_nLoginType, m_bAutoLogin ? 1 : 0, nullptr, -1);
}

void CLoginDlg::LeaveWithoutLogin() {
  if (m_pOwner && ::IsWindow(m_pOwner->GetSafeHwnd())) m_pOwner->EnableWindow(TRUE);
  const HWND self = m_hWnd;
  SendNoti(false);
  if (!::IsWindow(self) || CWnd::FromHandlePermanent(self) != this) return;
  if (m_chkAutoLogin.m_hWnd) m_bAutoLogin = m_chkAutoLogin.GetCheck() == BST_CHECKED;
  SaveSettings(false);
  EndModal(2);
  CDialog::OnCancel();
}

void CLoginDlg::OnBnClickedExit() {
  m_strLoginId.Empty();
  kv_login::Wipe(m_strLoginPwd);
  kv_login::Wipe(m_strSubPwd);
  if (m_hWnd) {
    m_editLoginId.SetWindowText(u"");
    m_editLoginPwd.SetWindowText(u"");
    m_editSubPwd.SetWindowText(u"");
  }
  LeaveWithoutLogin();
}

void CLoginDlg::OnClose() {
  if (m_pJoinWnd && ::IsWindow(m_pJoinWnd->GetSafeHwnd()) && m_pJoinWnd->IsWindowVisible())
    m_pJoinWnd->ShowWindow(SW_HIDE);
  LeaveWithoutLogin();
}

// Escape leaves as the window's close does.
void CLoginDlg::OnCancel() { OnClose(); }

void CLoginDlg::OnOK() { OnBnClickedOk(); }

void CLoginDlg::OnDestroy() {
  if (m_bInModalLoop) EndModal(2);
  if (m_chkAutoLogin.m_hWnd) m_bAutoLogin = m_chkAutoLogin.GetCheck() == BST_CHECKED;
  SaveSettings(true);
  CDialog::OnDestroy();
  Clear();
}

void CLoginDlg::Clear() {
  kv_login::Release(&m_hFont16);
  kv_login::Release(&m_hFont20);
  kv_login::Release(&m_hRgn);
  kv_login::Release(&m_hBgBitmap);
  kv_login::Release(&m_hBgBrush);
  m_bRgnMade = false;
  m_strAppCode.Empty();
}

// ---- commands -------------------------------------------------------------------------------

BOOL CLoginDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_LOGIN_BTN_LOGIN: OnBnClickedOk(); return TRUE;
      case IDCANCEL: OnCancel(); return TRUE;
      case IDC_LOGIN_BTN_EXIT: OnBnClickedExit(); return TRUE;
      case IDC_LOGIN_BTN_JOIN: OnBnClickedJoin(); return TRUE;
      case IDC_LOGIN_BTN_PASTE: OnBnClickedPaste(); return TRUE;
      case IDC_LOGIN_CHECK_CERT: OnBnClickedCertificate(); return TRUE;
      default: break;
    }
  }
  if (code == CBN_SELCHANGE) {
    if (id == IDC_LOGIN_COMBO_SERVER) {
      OnServerSelChange();
      return TRUE;
    }
    if (id == IDC_LOGIN_COMBO_AGENCY) {
      OnAgencySelChange();
      return TRUE;
    }
    if (id == IDC_LOGIN_COMBO_TYPE) return TRUE;
  }
  if (code == EN_CHANGE && id == IDC_LOGIN_EDIT_PWD) {
    OnPwdChange();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CLoginDlg::OnBnClickedJoin() {
  if (!m_bJoinAllowed) {
    ::MessageBox(m_hWnd, m_strJoinRefusal.GetString(), MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR);
    return;
  }
  m_bJoinVisible = !m_bJoinVisible;
  m_btnJoin.SetState(m_bJoinVisible);
  if (m_pJoinWnd && ::IsWindow(m_pJoinWnd->GetSafeHwnd())) {
    m_pJoinWnd->EnableWindow(TRUE);
    MoveSyncedWnd(m_pJoinWnd, 1);
  }
}

void CLoginDlg::OnBnClickedPaste() { DoPasteText(TRUE, TRUE); }

void CLoginDlg::OnBnClickedCertificate() {
  m_bCertificate = m_chkCertificate.GetCheck() == BST_CHECKED;
  m_editSubPwd.EnableWindow(m_bCertificate);
}

void CLoginDlg::OnServerSelChange() {
  if (!m_bSubPwdOnOffAllowed) return;
  m_editSubPwd.EnableWindow(kv_login::SelectedData(m_comboServer, 0) == 1);
}

void CLoginDlg::OnAgencySelChange() { SetLoginEnable(-1, nullptr); }

void CLoginDlg::OnPwdChange() {
  if (m_nMaxPwdLen > 0 && m_editLoginPwd.GetWindowTextLength() >= m_nMaxPwdLen && m_editSubPwd.m_hWnd)
    m_editSubPwd.SetFocus();
}

// ---- state and messages ---------------------------------------------------------------------

CString CLoginDlg::Keyword(LPCTSTR key, LPCTSTR english, LPCTSTR korean, LPCTSTR arg) const {
  return kv_login::LookupText({m_pKeywordContext, m_pfnKeyword}, key, english, korean, arg);
}

CString CLoginDlg::FailureText() const {
  return kv_login::FailureText({m_pKeywordContext, m_pfnKeyword}, m_nResultCode, m_strGuideMsg);
}

void CLoginDlg::ShowError(LPCTSTR text) { ::MessageBox(m_hWnd, text, MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR); }

void CLoginDlg::SetLoginState(int state, int flags, BOOL notify) {
  if (flags) SetAutoLoginState((flags & LOGIN_FLAG_AUTO) ? TRUE : FALSE);
  if (!m_hWnd) return;
  switch (state) {
    case LOGIN_STATE_TRYING:
      SetWorkStateMsg(Keyword(u"login.trying", u"Login Trying.", u"로그인 진행중입니다."), FALSE);
      m_editLoginId.EnableWindow(FALSE);
      m_editLoginPwd.EnableWindow(FALSE);
      break;
    case LOGIN_STATE_RESET:
      ClearPasswords();
      kv_login::Wipe(m_strSubPwd);
      m_editLoginId.EnableWindow(TRUE);
      m_editLoginPwd.EnableWindow(TRUE);
      SetWorkStateMsg(u"", FALSE);
      break;
    case LOGIN_STATE_FAILED: {
      const CString text = FailureText();
      SetWorkStateMsg(text, TRUE);
      if (notify) ShowError(text);
      m_editLoginId.EnableWindow(TRUE);
      m_editLoginPwd.EnableWindow(TRUE);
      m_editLoginId.SetFocus();
      ClearPasswords();
      kv_login::Wipe(m_strSubPwd);
      break;
    }
    default: break;
  }
}

void CLoginDlg::SetLoginEnable(int enable, LPCTSTR message) {
  const BOOL on = enable != 0;
  if (m_hWnd) {
    for (CWnd* w : std::initializer_list<CWnd*>{&m_editLoginId, &m_editLoginPwd, &m_editSubPwd, &m_btnLogin, &m_btnJoin})
      if (w->m_hWnd) w->EnableWindow(on);
  }
  if (on)
    SetStateMsg(kReadyMsg, FALSE);
  else
    SetStateMsg(message && *message ? message : kDisabledMsg, TRUE);
}

void CLoginDlg::SetStateMsg(LPCTSTR text, BOOL alert) { kv_login::SetLabelMessage(m_staticState, text, alert); }

void CLoginDlg::SetWorkStateMsg(LPCTSTR text, BOOL alert) {
  kv_login::SetLabelMessage(m_staticWorkState, text, alert);
}

// ---- inputs ---------------------------------------------------------------------------------

void CLoginDlg::SetLoginId(LPCTSTR id) {
  m_strLoginId = id ? id : u"";
  if (m_editLoginId.m_hWnd) m_editLoginId.SetWindowText(m_strLoginId);
}

void CLoginDlg::SetLoginPwd(LPCTSTR password) {
  kv_login::Wipe(m_strLoginPwd);
  m_strLoginPwd = password ? password : u"";
  if (m_editLoginPwd.m_hWnd) m_editLoginPwd.SetWindowText(m_strLoginPwd);
}

void CLoginDlg::SetSubPwd(LPCTSTR subPassword) {
  kv_login::Wipe(m_strSubPwd);
  m_strSubPwd = subPassword ? subPassword : u"";
  if (m_editSubPwd.m_hWnd) m_editSubPwd.SetWindowText(m_strSubPwd);
}

int CLoginDlg::SetLoginIdAndPassword(LPCTSTR text) {
  CString id, pwd;
  const int parts = kv_login::SplitIdAndPassword(text, id, pwd);
  SetLoginId(id);
  SetLoginPwd(pwd);
  kv_login::Wipe(pwd);
  return parts;
}

void CLoginDlg::ClearPasswords() {
  kv_login::Wipe(m_strLoginPwd);
  if (m_editLoginPwd.m_hWnd) m_editLoginPwd.SetWindowText(u"");
  if (m_editSubPwd.m_hWnd) m_editSubPwd.SetWindowText(u"");
}

// ---- servers --------------------------------------------------------------------------------

void CLoginDlg::SetLoginIdSuffixes(LPCTSTR text, BOOL refill) {
  m_strIdSuffixes = text ? text : u"";
  if (refill) ResetLoginIdSuffixes();
}

int CLoginDlg::ResetLoginIdSuffixes() {
  const kv_login::ServerLists servers{&m_serverValues, &m_serverLabels, &m_nDefaultServer};
  if (m_comboServer.m_hWnd) m_comboServer.ResetContent();
  kv_login::ClearServers(servers);
  const std::vector<kv_login::SuffixItem> items = kv_login::ParseIdSuffixes(m_strIdSuffixes.GetString());
  // The entry without a server goes first in every refill, so that the combo's
  // positions stay one ahead of the server lists as the login step counts them.
  if (m_bFirstItemMode && m_comboServer.m_hWnd) {
    const int at = m_comboServer.AddString(u"*ID Only*");
    if (at >= 0) {
      m_comboServer.SetItemData(at, 0);
      m_comboServer.SetCurSel(at);
    }
  }
  kv_login::AddSuffixServers(servers, items, m_strSelectedServer, m_comboServer);
  return static_cast<int>(items.size());
}

int CLoginDlg::AddServerUrl(LPCTSTR value, LPCTSTR label, BOOL makeDefault, BOOL reset) {
  const kv_login::ServerLists servers{&m_serverValues, &m_serverLabels, &m_nDefaultServer};
  if (reset) kv_login::ClearServers(servers);
  return kv_login::AddServer(servers, value, label, makeDefault);
}

const CString& CLoginDlg::GetServerValue(int index) const {
  return index >= 0 && index < static_cast<int>(m_serverValues.size()) ? m_serverValues[index] : kEmpty;
}

const CString& CLoginDlg::GetServerLabel(int index) const {
  return index >= 0 && index < static_cast<int>(m_serverLabels.size()) ? m_serverLabels[index] : kEmpty;
}

void CLoginDlg::SetCurServerUrl(LPCTSTR text, int) { m_strSelectedServer = text ? text : u""; }

void CLoginDlg::SetSelectedServer(LPCTSTR text) { m_strSelectedServer = text ? text : u""; }

// ---- login types and agencies ---------------------------------------------------------------

void CLoginDlg::SetLoginTypeValues(LPCTSTR text, int) { m_strLoginTypes = text ? text : u""; }

int CLoginDlg::ResetLoginTypes(LPCTSTR text, BOOL show, int value) {
  if (text && *text) m_strLoginTypes = text;
  if (!m_comboLoginType.m_hWnd) return 0;
  int cur = value;
  if (cur < 0) cur = m_nRememberedType ? m_nRememberedType : m_nLoginType;
  GfxComboBoxResetConstraints(&m_comboLoginType, m_strLoginTypes.GetString(), nullptr, cur, nullptr, nullptr, FALSE);
  m_nLoginType = GfxComboBoxGetCurValue(&m_comboLoginType, m_nLoginType);
  if (show) m_comboLoginType.ShowWindow(SW_SHOW);
  return m_comboLoginType.GetCount();
}

int CLoginDlg::SetUserAccTypesByText(LPCTSTR text, int value) {
  m_strLoginTypes = text ? text : u"";
  const BOOL shown = m_comboLoginType.m_hWnd && m_comboLoginType.IsWindowVisible();
  return ResetLoginTypes(nullptr, shown, value);
}

void CLoginDlg::ShowUserAccTypeCtrl(BOOL show) {
  if (m_comboLoginType.m_hWnd) m_comboLoginType.ShowWindow(show ? SW_SHOW : SW_HIDE);
}

int CLoginDlg::AddLoginType(int, LPCTSTR) { return -1; }

void CLoginDlg::SetAgencyNames(LPCTSTR text, BOOL refill, BOOL show) {
  m_strAgencyNames = text ? text : u"";
  if (refill) ResetAgencyIdAndNames(nullptr, show, m_nAgencyIdx);
}

int CLoginDlg::ResetAgencyIdAndNames(LPCTSTR text, BOOL show, int value) {
  if (text && *text) m_strAgencyNames = text;
  if (!m_comboAgency.m_hWnd) return 0;
  GfxComboBoxResetConstraints(&m_comboAgency, m_strAgencyNames.GetString(), nullptr, value, nullptr, nullptr, FALSE);
  if (show) m_comboAgency.ShowWindow(SW_SHOW);
  return m_comboAgency.GetCount();
}

// ---- switches and settings ------------------------------------------------------------------

void CLoginDlg::SetMaxLength(int idMax, int pwdMax, int subMax) {
  m_nMaxIdLen = idMax;
  m_nMaxPwdLen = pwdMax;
  if (!m_hWnd) return;
  if (idMax > 0) m_editLoginId.SetLimitText(static_cast<UINT>(idMax));
  if (pwdMax > 0) m_editLoginPwd.SetLimitText(static_cast<UINT>(pwdMax));
  if (subMax < 1)
    m_editSubPwd.EnableWindow(FALSE);
  else
    m_editSubPwd.SetLimitText(static_cast<UINT>(subMax));
}

void CLoginDlg::SetUISetting(int, BOOL showAutoLogin) {
  m_bShowAutoLogin = showAutoLogin ? TRUE : FALSE;
  if (m_chkAutoLogin.m_hWnd) m_chkAutoLogin.ShowWindow(m_bShowAutoLogin ? SW_SHOW : SW_HIDE);
}

void CLoginDlg::SetAutoLoginState(BOOL state) {
  m_bAutoLogin = state ? TRUE : FALSE;
  if (m_chkAutoLogin.m_hWnd) m_chkAutoLogin.SetCheck(m_bAutoLogin ? BST_CHECKED : BST_UNCHECKED);
}

void CLoginDlg::SetUserJoinAllowed(BOOL allowed, LPCTSTR message) {
  m_bJoinAllowed = allowed ? TRUE : FALSE;
  if (message) m_strJoinRefusal = message;
}

void CLoginDlg::SetSubPasswordTitle(LPCTSTR text) {
  if (!text || !*text) return;
  m_strSubPwdTitle = text;
  if (m_chkCertificate.m_hWnd) m_chkCertificate.SetWindowText(m_strSubPwdTitle);
}

void CLoginDlg::SetLoginGuideMsg(LPCTSTR text) { m_strGuideMsg = text ? text : u""; }

void CLoginDlg::SetBgColor(COLORREF color) {
  m_crBg = color;
  kv_login::MakeBrush(&m_hBgBrush, m_crBg);
}

void CLoginDlg::SetBgFilePath(LPCTSTR path) { m_strBgFile = path ? path : u""; }

void CLoginDlg::SetExeDir(LPCTSTR folder) {
  m_strExeDir = folder ? folder : u"";
  m_strBgFile = m_strExeDir + u"res\\login_bg.png";
}

void CLoginDlg::SetFontName(LPCTSTR name) { m_strFontName = name && *name ? name : u"Arial"; }

void CLoginDlg::SetWndTitle(LPCTSTR title) { m_strWndTitle = title ? title : u""; }

void CLoginDlg::SetAppCodeOrName(LPCTSTR text) { m_strAppCode = text ? text : u""; }

void CLoginDlg::SetButtonTooltips(LPCTSTR loginTip, LPCTSTR joinTip, BOOL apply) {
  if (loginTip) m_strLoginTip = loginTip;
  if (joinTip) m_strJoinTip = joinTip;
  if (!apply) return;
  if (m_btnLogin.m_hWnd) m_btnLogin.SetTooltipText(m_strLoginTip.GetString());
  if (m_btnJoin.m_hWnd) m_btnJoin.SetTooltipText(m_strJoinTip.GetString());
}

void CLoginDlg::SetUserCheckCallback(void* context, callbackdef_login_user_check callback) {
  m_pUserCheckContext = context;
  m_pfnUserCheck = callback;
}

void CLoginDlg::SetLoginNotiCallback(CWnd* wnd, callbackdef_on_work_noti callback, UINT code) {
  m_pNotiWnd = wnd;
  m_pfnLoginNoti = callback;
  m_nNotiCode = code;
}

void CLoginDlg::SetKeywordCheckCallback(void* context, callbackdef_login_keyword callback) {
  m_pKeywordContext = context;
  m_pfnKeyword = callback;
}

#include "msg_box_wnd.h"

#include <openssl/crypto.h>

#include <cstring>
#include <iterator>
#include <string>

#include "choice_helpers.h"
#include "login_settings.h"
#include "login_skin.h"
#include "login_step.h"
#include "platform/sys/profile.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "str_items.h"
#include "str_search.h"
#include "web_login.h"

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kEdit = kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kCombo = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kCheck = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kPush = kChild | WS_TABSTOP | BS_PUSHBUTTON;
const DialogItemTemplate kItems[] = {
    {WC_EDIT, u"", IDC_LOGIN_EDIT_ID, 86, 44, 132, 18, kEdit, 0},
    {WC_EDIT, u"", IDC_LOGIN_EDIT_PWD, 86, 76, 132, 18, kEdit | ES_PASSWORD, 0},
    {WC_EDIT, u"", IDC_LOGIN_EDIT_SUB_PWD, 86, 100, 132, 18, kEdit | ES_PASSWORD, 0},
    {WC_COMBOBOX, u"", IDC_LOGIN_COMBO_SERVER, 148, 122, 53, 80, kCombo, 0},
    {WC_COMBOBOX, u"", IDC_LOGIN_COMBO_TYPE, 203, 122, 53, 80, kCombo, 0},
    {WC_BUTTON, u"Auto Login", IDC_LOGIN_CHECK_AUTO, 86, 122, 60, 16, kCheck, 0},
    {WC_BUTTON, u"공인인증서 암호", IDC_LOGIN_CHECK_CERT, 20, 100, 64, 16, kCheck, 0},
    {WC_BUTTON, u"", IDC_LOGIN_BTN_LOGIN, 222, 62, 49, 32, kPush | BS_DEFPUSHBUTTON, 0},
    {WC_BUTTON, u"", IDC_LOGIN_BTN_JOIN, 156, 162, 105, 20, kPush, 0},
    {WC_BUTTON, u"X", IDC_LOGIN_BTN_EXIT, 245, 4, 28, 28, kPush, 0},
    {WC_STATIC, u"", IDC_LOGIN_STATIC_STATE, 10, 150, 257, 14, kChild | SS_LEFT, 0},
};
const DialogTemplate kTemplate = {WS_POPUP | DS_SETFONT, 0, 0, 0, 276, 190, u"Login", u"굴림", 9, kItems,
                                  static_cast<UINT>(std::size(kItems))};
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_MSGBOX_WND), &kTemplate,
                                                       sizeof kTemplate);

constexpr const char16_t* kSection = u"Settings";
constexpr const char16_t* kReadyMsg = u"자동로그인을 체크하면 편리합니다. 공용PC에서는 체크하지 말아주세요";
constexpr const char16_t* kDisabledMsg = u"로그인 창을 사용할 수 없습니다. 앱을 재실행 해주세요";

using kv_login::Wipe;

CString EditText(const CEdit& edit) {
  if (!edit.m_hWnd) return CString();
  std::u16string text = edit.GetWindowText();
  CString out(text.c_str());
  if (!text.empty()) OPENSSL_cleanse(text.data(), text.size() * sizeof(char16_t));
  return out;
}

void PutText(CWnd& ctrl, const CString& text) {
  if (ctrl.m_hWnd) ctrl.SetWindowText(text);
}

bool AreaSet(const Box_s& a) { return a.width > 0 && a.height > 0; }

}  // namespace

CxMsgBoxWnd::CxMsgBoxWnd(CWnd* parent, login_info_s* login, app_run_setting_s* settings, LPCTSTR exeDir)
    : CDialog(IDD_MSGBOX_WND, parent),
      m_pParent(parent),
      m_pLoginInfo(login),
      m_pAppRunSetting(settings),
      m_strExeDir(exeDir ? exeDir : u"") {
  m_strBgFilePath = m_strExeDir + u"res\\msgbox_bg.png";
  m_strLoginTip = u"로그인\n가입된 아이디와 비밀번호를 사용해서 로그인 해 주세요.";
  m_strJoinTip = u"기업회원/개인회원 가입\n기업회원으로 가입하면, 많은 혜택이 있습니다.";
  platform::ApplicationProfile& profile = platform::AppProfile();
  m_bAutoLogin = static_cast<BOOL>(profile.GetProfileInt(kSection, u"Auto Login", 0));
  m_bCertLogin = static_cast<BOOL>(profile.GetProfileInt(kSection, u"Certificate Login", 0));
  // The stored login type is not used here: the window starts at type 0.
  BYTE userType = 0, autoLogin = 0;
  if (GfxReadAppUserLoginFlags(LOGIN_DLG_SETTINGS_KEY, nullptr, nullptr, &userType, &autoLogin, nullptr,
                               nullptr) == 1)
    m_bAutoLogin = autoLogin;
  kv_login::MakeBrush(&m_hBgBrush, m_clrBg);
}

CxMsgBoxWnd::~CxMsgBoxWnd() {
  Wipe(m_strLoginPwd);
  Wipe(m_strSubPwd);
  if (m_hWnd) DestroyWindow();
  Clear();
}

BOOL CxMsgBoxWnd::Create(CWnd* parent) {
  if (parent) m_pParent = parent;
  return CDialog::Create(IDD_MSGBOX_WND, parent);
}

BOOL CxMsgBoxWnd::DestroyWindow() { return CDialog::DestroyWindow(); }

void CxMsgBoxWnd::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_LOGIN_EDIT_ID, m_editId);
  DDX_Control(dx, IDC_LOGIN_EDIT_PWD, m_editPwd);
  DDX_Control(dx, IDC_LOGIN_EDIT_SUB_PWD, m_editSubPwd);
  DDX_Control(dx, IDC_LOGIN_COMBO_SERVER, m_comboServer);
  DDX_Control(dx, IDC_LOGIN_COMBO_TYPE, m_comboLoginType);
  DDX_Control(dx, IDC_LOGIN_CHECK_AUTO, m_checkAutoLogin);
  DDX_Control(dx, IDC_LOGIN_CHECK_CERT, m_checkCert);
  DDX_Control(dx, IDC_LOGIN_STATIC_STATE, m_labelState);
}

// ---- texts and lists ------------------------------------------------------------------------------

CString CxMsgBoxWnd::Keyword(LPCTSTR key, LPCTSTR english, LPCTSTR korean, LPCTSTR argument) const {
  return kv_login::LookupText({m_pKeywordContext, m_pfnKeyword}, key, english, korean, argument);
}

void CxMsgBoxWnd::SetLoginId(LPCTSTR id) {
  m_strLoginId = id ? id : u"";
  PutText(m_editId, m_strLoginId);
}

void CxMsgBoxWnd::SetLoginPwd(LPCTSTR password) {
  Wipe(m_strLoginPwd);
  m_strLoginPwd = password ? password : u"";
  PutText(m_editPwd, m_strLoginPwd);
}

void CxMsgBoxWnd::SetSubPwd(LPCTSTR subPassword) {
  Wipe(m_strSubPwd);
  m_strSubPwd = subPassword ? subPassword : u"";
  PutText(m_editSubPwd, m_strSubPwd);
}

void CxMsgBoxWnd::SetLoginIdSuffixes(LPCTSTR suffixes, BOOL refill) {
  m_strIdSuffixes = suffixes ? suffixes : u"";
  if (refill) ResetLoginIdSuffixes();
}

int CxMsgBoxWnd::ResetLoginIdSuffixes() {
  const kv_login::ServerLists servers{&m_serverValues, &m_serverLabels, &m_nDefaultServer};
  if (m_comboServer.m_hWnd) m_comboServer.ResetContent();
  kv_login::ClearServers(servers);
  // The first-item entry stays the combo's first entry across refills.
  if (m_bFirstItemMode && m_comboServer.m_hWnd) m_comboServer.SetCurSel(m_comboServer.AddString(u"*ID Only*"));
  const std::vector<kv_login::SuffixItem> items = kv_login::ParseIdSuffixes(m_strIdSuffixes.GetString());
  kv_login::AddSuffixServers(servers, items, m_strSelServer, m_comboServer);
  return static_cast<int>(items.size());
}

int CxMsgBoxWnd::AddServerUrl(LPCTSTR value, LPCTSTR label, BOOL makeDefault, BOOL reset) {
  const kv_login::ServerLists servers{&m_serverValues, &m_serverLabels, &m_nDefaultServer};
  if (reset) kv_login::ClearServers(servers);
  return kv_login::AddServer(servers, value, label, makeDefault);
}

void CxMsgBoxWnd::SetCurServerUrl(LPCTSTR text, int) { m_strSelServer = text ? text : u""; }
void CxMsgBoxWnd::SetSelectedServer(LPCTSTR text) { m_strSelServer = text ? text : u""; }
void CxMsgBoxWnd::SetLoginTypeValues(LPCTSTR text, int) { m_strLoginTypes = text ? text : u""; }

int CxMsgBoxWnd::ResetLoginTypes() {
  if (!m_comboLoginType.m_hWnd) return 0;
  const CString& list = m_strLoginTypes;
  int first = -1, selected = -1, start = 0;
  while (start < list.GetLength()) {
    int end = list.Find(u';', start);
    if (end < 0) end = list.GetLength();
    CString item = list.Mid(start, end - start).Left(LOGIN_LIST_ITEM_CHARS);
    start = end + 1;
    const TCHAR* p = StrGetCharStartPos(item.GetString(), nullptr);
    if (!p) continue;
    const bool marked = *p == u'*';
    if (marked) ++p;
    LONG number = 0;
    TCHAR name[LOGIN_LIST_ITEM_CHARS + 1] = {};
    StrSplitNumTextPair(p, &number, name, u':');
    if (number == 0 || !name[0]) continue;
    const int index = m_comboLoginType.AddString(name);
    if (index < 0) continue;
    m_comboLoginType.SetItemData(index, static_cast<DWORD_PTR>(number));
    if (first < 0) first = index;
    if (number == m_nLoginType || marked) selected = index;
  }
  if (selected < 0) selected = first;
  if (selected >= 0) m_comboLoginType.SetCurSel(selected);
  return 0;
}

void CxMsgBoxWnd::SetMaxLength(int idMax, int pwdMax, int subMax) {
  m_nMaxIdLen = idMax;
  m_nMaxPwdLen = pwdMax;
  m_nMaxSubLen = subMax;
  if (!m_hWnd) return;
  if (idMax > 0) m_editId.SetLimitText(static_cast<UINT>(idMax));
  if (pwdMax > 0) m_editPwd.SetLimitText(static_cast<UINT>(pwdMax));
  if (subMax < 1) {
    m_editSubPwd.EnableWindow(FALSE);
  } else {
    m_editSubPwd.SetLimitText(static_cast<UINT>(subMax));
  }
}

void CxMsgBoxWnd::SetUISetting(int, BOOL showAutoLogin) {
  m_bShowAutoLogin = showAutoLogin != FALSE;
  if (m_checkAutoLogin.m_hWnd) m_checkAutoLogin.ShowWindow(m_bShowAutoLogin ? SW_SHOW : SW_HIDE);
}

void CxMsgBoxWnd::SetSubPasswordTitle(LPCTSTR text) {
  if (!text) return;
  m_strSubPwdTitle = text;
  PutText(m_checkCert, m_strSubPwdTitle);
}

void CxMsgBoxWnd::SetStateMsg(LPCTSTR text, BOOL alert) {
  kv_login::SetLabelMessage(m_labelState, text, alert);
}

void CxMsgBoxWnd::SetBgColor(COLORREF color) {
  m_clrBg = color;
  kv_login::MakeBrush(&m_hBgBrush, color);
}

void CxMsgBoxWnd::SetWndTitle(LPCTSTR title) {
  m_strWndTitle = title ? title : u"";
  if (m_hWnd) SetWindowText(m_strWndTitle);
}

void CxMsgBoxWnd::SetButtonTooltips(LPCTSTR loginTip, LPCTSTR joinTip, BOOL apply) {
  if (loginTip) m_strLoginTip = loginTip;
  if (joinTip) m_strJoinTip = joinTip;
  if (!apply) return;
  if (m_btnLogin.m_hWnd) m_btnLogin.SetTooltipText(m_strLoginTip);
  if (m_btnJoin.m_hWnd) m_btnJoin.SetTooltipText(m_strJoinTip);
}

void CxMsgBoxWnd::SetUserCheckCallback(void* context, callbackdef_login_user_check callback) {
  m_pUserCheckContext = context;
  m_pfnUserCheck = callback;
}

void CxMsgBoxWnd::SetKeywordCheckCallback(void* context, callbackdef_login_keyword callback) {
  m_pKeywordContext = context;
  m_pfnKeyword = callback;
}

void CxMsgBoxWnd::SetWorkStatusNotiCallback(CWnd* wnd, callbackdef_on_work_noti callback, UINT code) {
  m_pNotiWnd = wnd;
  m_pfnNoti = callback;
  m_nNotiCode = code;
}

void CxMsgBoxWnd::EnableInputs(BOOL idAndPwd) {
  if (m_editId.m_hWnd) m_editId.EnableWindow(idAndPwd);
  if (m_editPwd.m_hWnd) m_editPwd.EnableWindow(idAndPwd);
}

void CxMsgBoxWnd::SetLoginEnable(int enable, LPCTSTR message) {
  m_bEnabled = enable != 0;
  const BOOL on = m_bEnabled ? TRUE : FALSE;
  for (CWnd* w : {static_cast<CWnd*>(&m_editId), static_cast<CWnd*>(&m_editPwd),
                  static_cast<CWnd*>(&m_editSubPwd), static_cast<CWnd*>(&m_btnLogin),
                  static_cast<CWnd*>(&m_btnJoin)})
    if (w->m_hWnd) w->EnableWindow(on);
  if (m_bEnabled)
    SetStateMsg(kReadyMsg, FALSE);
  else
    SetStateMsg(message && *message ? message : kDisabledMsg, TRUE);
}

void CxMsgBoxWnd::EmptyPasswords() {
  Wipe(m_strLoginPwd);
  Wipe(m_strSubPwd);
  PutText(m_editPwd, CString());
  PutText(m_editSubPwd, CString());
}

CString CxMsgBoxWnd::FailureText() const {
  return kv_login::FailureText({m_pKeywordContext, m_pfnKeyword}, m_nLastResult, m_strGuideMsg);
}

void CxMsgBoxWnd::ErrorBox(LPCTSTR text) { ::MessageBox(m_hWnd, text, u"ERROR", MB_OK | MB_ICONERROR); }

void CxMsgBoxWnd::SetLoginState(int state, int, BOOL notify) {
  Wipe(m_strLoginPwd);
  Wipe(m_strSubPwd);
  switch (state) {
    case LOGIN_STATE_RESET:
      PutText(m_editPwd, CString());
      PutText(m_editSubPwd, CString());
      EnableInputs(TRUE);
      break;
    case LOGIN_STATE_TRYING: EnableInputs(FALSE); break;
    case LOGIN_STATE_FAILED: {
      const CString text = FailureText();
      if (notify) ErrorBox(text);
      EnableInputs(TRUE);
      if (m_editId.m_hWnd) m_editId.SetFocus();
      PutText(m_editPwd, CString());
      PutText(m_editSubPwd, CString());
      break;
    }
    default: break;
  }
}

int CxMsgBoxWnd::SetLoginParams(LPCTSTR text, BOOL apply) {
  if (!text) return 0;
  std::vector<CString> fields = kv_login::SplitParamFields(text);
  // Only the id, the password and the sub password are taken here.
  if (fields.size() > 1 && !fields[1].IsEmpty()) m_strLoginId = fields[1];
  if (fields.size() > 2 && !fields[2].IsEmpty()) {
    Wipe(m_strLoginPwd);
    m_strLoginPwd = fields[2];
  }
  if (fields.size() > 3 && !fields[3].IsEmpty()) {
    Wipe(m_strSubPwd);
    m_strSubPwd = fields[3];
  }
  for (CString& f : fields) Wipe(f);
  if (apply) {
    PutText(m_editId, m_strLoginId);
    PutText(m_editPwd, m_strLoginPwd);
    PutText(m_editSubPwd, m_strSubPwd);
  }
  return static_cast<int>(fields.size());
}

// ---- pictures and shape ---------------------------------------------------------------------------

void CxMsgBoxWnd::Clear() {
  kv_login::Release(&m_hFont16);
  kv_login::Release(&m_hFont20);
  kv_login::Release(&m_hRgn);
  kv_login::Release(&m_hBgBitmap);
  kv_login::Release(&m_hBgBrush);
  m_strAppCode.Empty();
}

int CxMsgBoxWnd::LoadImages() {
  kv_login::Release(&m_hBgBitmap);
  return kv_login::LoadBackground(m_strBgFilePath.GetString(), &m_hBgBitmap, &m_bBgAlpha, &m_nBgWidth, &m_nBgHeight)
             ? 1
             : 0;
}

void CxMsgBoxWnd::CreateBmpRegion() {
  if (m_hRgn || !m_hBgBitmap) return;
  m_hRgn = kv_login::MakeRegion(m_hBgBitmap, m_bBgAlpha);
}

void CxMsgBoxWnd::RefreshUICtrls() {
  if (m_checkAutoLogin.m_hWnd && m_bShowAutoLogin) m_checkAutoLogin.ShowWindow(SW_SHOW);
  if (m_comboLoginType.m_hWnd)
    m_comboLoginType.EnableWindow(m_pAppRunSetting && m_pAppRunSetting->login_mode == 1 ? TRUE : FALSE);
}

void CxMsgBoxWnd::SetExitButton() { kv_login::PlaceExitButton(*this, m_btnExit); }

// ---- messages ---------------------------------------------------------------------------------------

int CxMsgBoxWnd::OnCreate(LPCREATESTRUCT cs) {
  const int r = CDialog::OnCreate(cs);
  if (r == -1) return r;
  kv_login::MakeBrush(&m_hBgBrush, m_clrBg);
  SetWindowText(u"Login");
  ModifyStyleEx(0, WS_EX_APPWINDOW, 0);
  kv_login::MakeFonts(&m_hFont16, &m_hFont20);
  LoadImages();
  CreateBmpRegion();
  CenterWindow();
  return r;
}

// Every size change puts the shape on again and the window at the screen's
// centre in the picture's size.
void CxMsgBoxWnd::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  if (m_bPlacing || !m_hBgBitmap) return;
  m_bPlacing = true;
  kv_login::ApplyRegionAndCentre(m_hWnd, m_hRgn, m_nBgWidth, m_nBgHeight);
  m_bPlacing = false;
}

BOOL CxMsgBoxWnd::OnEraseBkgnd(HDC) { return TRUE; }

void CxMsgBoxWnd::OnPaint() {
  PAINTSTRUCT ps{};
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  kv_login::PaintBackground(dc, m_hBgBitmap, m_nBgWidth, m_nBgHeight);
  ::EndPaint(m_hWnd, &ps);
}

HBRUSH CxMsgBoxWnd::OnCtlColor(HDC dc, CWnd* control, UINT kind) {
  if (control && (control->m_hWnd == m_checkAutoLogin.m_hWnd || control->m_hWnd == m_comboLoginType.m_hWnd)) {
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, m_clrText);
    return m_hBgBrush;
  }
  return CDialog::OnCtlColor(dc, control, kind);
}

BOOL CxMsgBoxWnd::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  SetWindowText(Keyword(u"login", u"Login", u"로그인", nullptr));
  ModifyStyleEx(0, WS_EX_APPWINDOW, 0);

  kv_login::SkinPictureButton(m_btnExit, this, IDC_LOGIN_BTN_EXIT, m_strExeDir, u"res\\login_exit_n.png",
                              u"res\\login_exit_p.png");
  kv_login::SkinPictureButton(m_btnLogin, this, IDC_LOGIN_BTN_LOGIN, m_strExeDir, u"res\\login_btn_n.png",
                              u"res\\login_btn_p.png", m_strLoginTip.GetString());
  kv_login::SkinPictureButton(m_btnJoin, this, IDC_LOGIN_BTN_JOIN, m_strExeDir, u"res\\login_join_n.png",
                              u"res\\login_join_p.png", m_strJoinTip.GetString());

  ResetLoginTypes();
  m_serverValues.clear();
  m_serverLabels.clear();
  ResetLoginIdSuffixes();
  SetMaxLength(20, 8, 20);

  if (!m_hFont16) kv_login::MakeFonts(&m_hFont16, &m_hFont20);
  m_editId.SetFont(m_hFont16);
  m_editPwd.SetFont(m_hFont16);
  PutText(m_editId, m_strLoginId);
  PutText(m_editPwd, m_strLoginPwd);
  PutText(m_editSubPwd, m_strSubPwd);
  m_nLoginType = 1;

  m_checkAutoLogin.SetCheck(m_bAutoLogin ? BST_CHECKED : BST_UNCHECKED);
  m_checkCert.SetCheck(BST_UNCHECKED);
  m_checkAutoLogin.SetWindowText(Keyword(u"auto.login", u"Auto Login", u"자동 로그인", nullptr));
  if (!m_strSubPwdTitle.IsEmpty()) m_checkCert.SetWindowText(m_strSubPwdTitle);

  static const app_run_setting_s kNoSettings{};
  const app_run_setting_s& s = m_pAppRunSetting ? *m_pAppRunSetting : kNoSettings;
  kv_login::PlaceByArea(m_editId, s.login_id_area);
  kv_login::PlaceByArea(m_editPwd, s.login_pwd_area);
  if (AreaSet(s.sub_pwd_area)) {
    const Box_s& a = s.sub_pwd_area;
    const int x = a.x - 100 < 5 ? 5 : a.x - 100;
    m_checkCert.MoveWindow(x, a.y, a.x - x, a.height, TRUE);
    m_editSubPwd.MoveWindow(a.x, a.y, a.width, a.height, TRUE);
    m_checkCert.ShowWindow(SW_SHOW);
    m_editSubPwd.ShowWindow(SW_SHOW);
  } else {
    m_checkCert.ShowWindow(SW_HIDE);
    m_editSubPwd.ShowWindow(SW_HIDE);
  }

  kv_login::StyleStateLabel(m_labelState, 0);
  SetStateMsg(kReadyMsg, FALSE);

  kv_login::PlaceByArea(m_btnJoin, s.join_btn_area);
  kv_login::PlaceByArea(m_btnLogin, s.login_btn_area);
  kv_login::PlaceByArea(m_btnExit, s.exit_btn_area);
  kv_login::PlaceByArea(m_comboLoginType, s.login_type_area);
  kv_login::PlaceByArea(m_checkAutoLogin, s.auto_login_area);
  kv_login::PlaceByArea(m_comboServer, s.id_suffix_area, 100);
  kv_login::PlaceByArea(m_labelState, s.info_text_area);

  RefreshUICtrls();
  m_comboLoginType.ShowWindow(SW_HIDE);
  return TRUE;
}

BOOL CxMsgBoxWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_LOGIN_BTN_LOGIN: OnBnClickedOk(); return TRUE;
      case IDC_LOGIN_BTN_EXIT: OnBnClickedExit(); return TRUE;
      case IDC_LOGIN_BTN_JOIN: return TRUE;  // no join window here
      case IDC_LOGIN_CHECK_CERT: OnCertClicked(); return TRUE;
      default: break;
    }
  }
  if (id == IDC_LOGIN_COMBO_SERVER && code == CBN_SELCHANGE) {
    OnServerSelChanged();
    return TRUE;
  }
  if (id == IDC_LOGIN_EDIT_PWD && code == EN_CHANGE) {
    OnPwdChanged();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CxMsgBoxWnd::OnCertClicked() {
  m_bCertLogin = m_checkCert.GetCheck() == BST_CHECKED ? TRUE : FALSE;
  m_editSubPwd.EnableWindow(m_bCertLogin);
}

void CxMsgBoxWnd::OnServerSelChanged() {
  if (!m_bSubPwdSwitchAllowed) return;
  const int sel = m_comboServer.GetCurSel();
  m_editSubPwd.EnableWindow(sel >= 0 && m_comboServer.GetItemData(sel) == 1 ? TRUE : FALSE);
}

void CxMsgBoxWnd::OnPwdChanged() {
  if (m_nMaxPwdLen > 0 && static_cast<int>(m_editPwd.GetWindowTextLength()) >= m_nMaxPwdLen)
    m_editSubPwd.SetFocus();
}

void CxMsgBoxWnd::OnLButtonDown(UINT flags, CPoint point) {
  CDialog::OnLButtonDown(flags, point);
  kv_login::DragByBody(m_hWnd);
}

void CxMsgBoxWnd::OnWindowPosChanging(WINDOWPOS* pos) {
  if (pos && !m_bShowAllowed) pos->flags &= ~static_cast<UINT>(SWP_SHOWWINDOW);
  CDialog::OnWindowPosChanging(pos);
}

void CxMsgBoxWnd::OnShowWindow(BOOL show, UINT status) {
  CDialog::OnShowWindow(show, status);
  if (!show) return;
  BOOL visible = FALSE;
  if (kv_login::HideStartingPopup(&visible)) {
    m_bRestorePopup = visible != FALSE;
    m_bHidPopup = true;
  }
}

// ---- showing and leaving ----------------------------------------------------------------------------

int CxMsgBoxWnd::Show(BOOL center, CWnd* owner, BOOL modal) {
  if (!m_hWnd) return 0;
  if (!owner) owner = m_pParent;
  m_pOwner = owner;
  BringWindowToTop();
  ShowWindow(SW_SHOW);
  if (center) CenterWindow();
  SetForegroundWindow();
  if (m_bShowAllowed && m_editId.m_hWnd) m_editId.SetFocus();
  if (m_comboServer.m_hWnd) {
    if ((m_dwServerFlags & 0x100) && m_comboServer.GetCount() > 0) m_comboServer.SetCurSel(0);
    if ((m_dwServerFlags & 0x200) && m_comboServer.GetCount() > 1) m_comboServer.SetCurSel(1);
  }
  if (!owner || !modal || !owner->m_hWnd) return 0;
  // A window that may not show runs no loop: the owner would stay disabled
  // under a window nobody can see.
  if (!m_bShowAllowed) return 0;
  owner->EnableWindow(FALSE);
  m_bInModalLoop = true;
  const int result = RunModalLoop(0);
  m_bInModalLoop = false;
  if (m_pOwner && m_pOwner->m_hWnd) m_pOwner->EnableWindow(TRUE);
  return result;
}

void CxMsgBoxWnd::EndLoop(int result) {
  if (m_pOwner && m_pOwner->m_hWnd) m_pOwner->EnableWindow(TRUE);
  if (m_bInModalLoop) EndModalLoop(result);
}

void CxMsgBoxWnd::Hide(int) {
  EndLoop(2);
  m_pOwner = nullptr;
  if (m_hWnd) CDialog::OnCancel();
}

void CxMsgBoxWnd::SendNoti(BOOL success) {
  if (!m_pfnNoti) return;
  if (success)
    m_pfnNoti(m_pNotiWnd, m_nNotiCode ? m_nNotiCode : 2, LOGIN_NOTI_LOGINED, 0, u"LOGINED", nullptr, nullptr,
              nullptr);
  else
    m_pfnNoti(m_pNotiWnd, m_nNotiCode ? m_nNotiCode : 1, 0, LOGIN_NOTI_CANCELLED, u"CANCELLED", nullptr, nullptr,
              nullptr);
}

void CxMsgBoxWnd::SaveSettings(BOOL all) {
  platform::ApplicationProfile& profile = platform::AppProfile();
  if (all) {
    const int type = m_comboLoginType.m_hWnd ? GfxComboBoxGetCurValue(&m_comboLoginType, 0) : 0;
    profile.WriteProfileInt(kSection, u"Last Login User Type", type);
  }
  profile.WriteProfileInt(kSection, u"Auto Login", m_bAutoLogin ? 1 : 0);
  if (all) profile.WriteProfileInt(kSection, u"Certificate Login", m_bCertLogin ? 1 : 0);
  GfxSaveAppUserLoginFlags(LOGIN_DLG_SETTINGS_KEY, -1, -1, m_nLoginType, m_bAutoLogin ? 1 : 0, nullptr, -1);
}

void CxMsgBoxWnd::OnBnClickedExit() {
  m_strLoginId.Empty();
  Wipe(m_strLoginPwd);
  Wipe(m_strSubPwd);
  PutText(m_editId, CString());
  PutText(m_editPwd, CString());
  PutText(m_editSubPwd, CString());
  EndLoop(2);
  SendNoti(FALSE);
  if (m_checkAutoLogin.m_hWnd) m_bAutoLogin = m_checkAutoLogin.GetCheck() == BST_CHECKED ? TRUE : FALSE;
  SaveSettings(FALSE);
  CDialog::OnCancel();
}

void CxMsgBoxWnd::OnClose() {
  EndLoop(2);
  SendNoti(FALSE);
  if (m_checkAutoLogin.m_hWnd) m_bAutoLogin = m_checkAutoLogin.GetCheck() == BST_CHECKED ? TRUE : FALSE;
  SaveSettings(FALSE);
  CDialog::OnCancel();
}

void CxMsgBoxWnd::OnCancel() { OnClose(); }

void CxMsgBoxWnd::OnDestroy() {
  SaveSettings(TRUE);
  EndLoop(2);
  CDialog::OnDestroy();
  Clear();
}

// ---- the login step -----------------------------------------------------------------------------------

CString CxMsgBoxWnd::ServerTextAt(int position) const {
  if (m_serverValues.empty()) return CString();
  // In first-item mode the combo's first entry is "*ID Only*", so list
  // entries start at position 1; no selection and that entry give the first.
  int index = m_bFirstItemMode ? position - 1 : position;
  if (position < 0 || index < 0) index = 0;
  if (static_cast<size_t>(index) >= m_serverValues.size()) return CString();
  CString text = m_serverValues[index];
  if (!text.IsEmpty() && text[0] == u'@') text = text.Mid(1);
  return text;
}

void CxMsgBoxWnd::OnBnClickedOk() {
  if (!m_hWnd) return;
  // The texts as typed: the id is not trimmed, the edits keep their state.
  m_strLoginId = EditText(m_editId);
  Wipe(m_strLoginPwd);
  Wipe(m_strSubPwd);
  m_strLoginPwd = EditText(m_editPwd);
  m_strSubPwd = EditText(m_editSubPwd);

  // Lengths only: the id against its own maximum, no character check.
  kv_login::InputLimits limits;
  limits.idMax = m_nMaxIdLen;
  limits.pwdMax = m_nMaxPwdLen;
  limits.checkIdChars = false;
  const kv_login::InputFault fault = kv_login::CheckInput(m_strLoginId, m_strLoginPwd, limits, nullptr);
  if (fault != kv_login::kInputOk) {
    ErrorBox(kv_login::InputFaultText(fault, {m_pKeywordContext, m_pfnKeyword}, limits, CString()));
    if (fault == kv_login::kPwdLength)
      m_editPwd.SetFocus();
    else
      m_editId.SetFocus();
    return;
  }

  m_bAutoLogin = m_checkAutoLogin.GetCheck() == BST_CHECKED ? TRUE : FALSE;
  const int flags = kv_login::MakeLoginFlags(m_bAutoLogin, &m_comboServer);
  m_nLoginType = kv_login::SelectedData(m_comboLoginType, 0);
  const int agency = m_nLoginType >= 1 ? m_nLoginType : (m_pAppRunSetting ? m_pAppRunSetting->stock_agency : 0);
  const CString server = ServerTextAt(m_comboServer.GetCurSel());
  const CString checkId = m_strLoginId.Left(LOGIN_CHECK_ID_CHARS);

  m_nLastResult = -1;
  int result = 0;
  const HWND self = m_hWnd;
  if (m_pfnUserCheck) {
    result = m_pfnUserCheck(m_pUserCheckContext, 0, server.GetString(), checkId.GetString(),
                            m_strLoginPwd.GetString(), m_strSubPwd.GetString(), flags, agency, m_nLoginType, 0, 1,
                            nullptr, &m_nLastResult);
  } else {
    const TCHAR* companyId = m_pAppRunSetting && m_pAppRunSetting->sid ? m_pAppRunSetting->sid : u"";
    result = IsUserApproved(0, companyId, checkId.GetString(), m_strLoginPwd.GetString(), m_strSubPwd.GetString(),
                            nullptr, nullptr, nullptr, flags, 0, 0, &m_nLastResult);
  }
  if (!::IsWindow(self) || CWnd::FromHandlePermanent(self) != this) return;  // the host closed it

  // The passwords never outlive the check.
  EmptyPasswords();
  if (result == LOGIN_CHECK_TAKEN_OVER) return;
  if (result == LOGIN_CHECK_OK) {
    m_bAutoLogin = m_checkAutoLogin.GetCheck() == BST_CHECKED ? TRUE : FALSE;
    if (m_bHidPopup && m_bRestorePopup) {
      kv_login::ShowStartingPopup();
      m_bRestorePopup = false;
    }
    m_bHidPopup = false;
    SendNoti(TRUE);
    if (!::IsWindow(self) || CWnd::FromHandlePermanent(self) != this) return;
    EndLoop(1);
    CDialog::EndDialog(IDOK);
    return;
  }
  ErrorBox(FailureText());
  m_editPwd.SetFocus();
}

// The own check works on the window's record itself and, unlike the login
// dialog's, asks even without a web login API URL (the check then fails on
// its own) and writes no result code: a failure shows -1.
int CxMsgBoxWnd::IsUserApproved(int companyIdx, LPCTSTR companyIdSelector, LPCTSTR loginId, LPCTSTR password,
                                LPCTSTR, const char*, const char*, const char*, int loginFlags, int, int, int*) {
  login_info_s* record = m_pLoginInfo;
  if (record) {
    record->user_idx = 0;
    record->level = 0;
  }
  app_run_setting_s* settings = m_pAppRunSetting;
  if (!record || !settings) return LOGIN_CHECK_FAILED;
  TCHAR work[GFX_ID_CHECK_TEXT_CAPACITY] = {};
  int code = -1;
  char token[sizeof record->token + 1] = {};
  char cvc[sizeof record->cvc + 1] = {};
  char cvc2[sizeof record->cvc2 + 1] = {};
  std::memcpy(token, record->token, sizeof record->token);
  std::memcpy(cvc, record->cvc, sizeof record->cvc);
  std::memcpy(cvc2, record->cvc2, sizeof record->cvc2);
  GfxLoginIdAndPasswordCheck(nullptr, settings, record, 1, 1, 1, 1, "json", companyIdx, companyIdSelector,
                             settings->stock_agency, static_cast<int>(record->branch_idx), loginFlags,
                             settings->owner, work, companyIdx, loginId, password, token, cvc, cvc2, 1, &code,
                             nullptr, nullptr);
  OPENSSL_cleanse(token, sizeof token);
  if (record->user_idx == 0) return LOGIN_CHECK_FAILED;
  if (loginId) GfxUpdateLoginIdSuffixes(settings, loginId);
  return LOGIN_CHECK_OK;
}

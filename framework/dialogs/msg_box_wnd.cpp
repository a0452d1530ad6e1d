#include "msg_box_wnd.h"

#include <openssl/crypto.h>

#include <cstring>
#include <iterator>
#include <string>

#include "choice_helpers.h"
#include "login_settings.h"
#include "platform/sys/ini_profile.h"
#include "platform/sys/profile.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/loadimage.h"
#include "platform/ui/region.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "str_items.h"
#include "str_search.h"
#include "ui_image_region.h"
#include "web_login.h"
#include "window_helpers.h"
#include "platform/kits/ximage.h"

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kEdit = kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kCombo = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kCheck = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kPush = kChild | WS_TABSTOP | BS_PUSHBUTTON;
const DialogItemTemplate kItems[] = {
    {WC_EDIT, u"", IDC_MSGBOX_LOGIN_ID, 86, 44, 132, 18, kEdit, 0},
    {WC_EDIT, u"", IDC_MSGBOX_LOGIN_PWD, 86, 76, 132, 18, kEdit | ES_PASSWORD, 0},
    {WC_EDIT, u"", IDC_MSGBOX_SUB_PWD, 86, 100, 132, 18, kEdit | ES_PASSWORD, 0},
    {WC_COMBOBOX, u"", IDC_MSGBOX_SERVER, 148, 122, 53, 80, kCombo, 0},
    {WC_COMBOBOX, u"", IDC_MSGBOX_LOGIN_TYPE, 203, 122, 53, 80, kCombo, 0},
    {WC_BUTTON, u"Auto Login", IDC_MSGBOX_AUTO_LOGIN, 86, 122, 60, 16, kCheck, 0},
    {WC_BUTTON, u"공인인증서 암호", IDC_MSGBOX_CERT_LOGIN, 20, 100, 64, 16, kCheck, 0},
    {WC_BUTTON, u"", IDC_MSGBOX_LOGIN_BTN, 222, 62, 49, 32, kPush | BS_DEFPUSHBUTTON, 0},
    {WC_BUTTON, u"", IDC_MSGBOX_JOIN_BTN, 156, 162, 105, 20, kPush, 0},
    {WC_BUTTON, u"X", IDC_MSGBOX_EXIT_BTN, 245, 4, 28, 28, kPush, 0},
    {WC_STATIC, u"", IDC_MSGBOX_STATE, 10, 150, 257, 14, kChild | SS_LEFT, 0},
};
const DialogTemplate kTemplate = {WS_POPUP | DS_SETFONT, 0, 0, 0, 276, 190, u"Login", u"굴림", 9, kItems,
                                  static_cast<UINT>(std::size(kItems))};
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_MSGBOX_WND), &kTemplate,
                                                       sizeof kTemplate);

constexpr const char16_t* kSection = u"Settings";
constexpr const char16_t* kStartPopupClass = u"APP_STARTING_POPUPWND";
constexpr const char16_t* kReadyMsg = u"자동로그인을 체크하면 편리합니다. 공용PC에서는 체크하지 말아주세요";
constexpr const char16_t* kDisabledMsg = u"로그인 창을 사용할 수 없습니다. 앱을 재실행 해주세요";
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr int kIdMin = 2;
constexpr int kPwdMin = 3;
constexpr int kWorkChars = 200;

void Wipe(CString& s) {
  if (!s.IsEmpty()) {
    OPENSSL_cleanse(s.GetBuffer(), static_cast<size_t>(s.GetLength()) * sizeof(TCHAR));
    s.ReleaseBuffer(0);
  }
  s.Empty();
}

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

// The region key of a COLORREF: red * 65536 + green * 256 + blue.
DWORD RegionKeyOf(COLORREF c) {
  return (static_cast<DWORD>(GetRValue(c)) << 16) | (static_cast<DWORD>(GetGValue(c)) << 8) | GetBValue(c);
}

bool AreaSet(const Box_s& a) { return a.width > 0 && a.height > 0; }

// A list item, cut to the room an item has.
CString ItemOf(const CString& list, int start, int end) {
  CString item = list.Mid(start, end - start);
  if (item.GetLength() > CxMsgBoxWnd::kItemChars) item.Truncate(CxMsgBoxWnd::kItemChars);
  return item;
}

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
  if (GfxReadAppUserLoginFlags(MSGBOX_LOGIN_SETTINGS_KEY, nullptr, nullptr, &userType, &autoLogin, nullptr,
                               nullptr) == 1)
    m_bAutoLogin = autoLogin;
  m_brushBg.CreateSolidBrush(m_clrBg);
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
  DDX_Control(dx, IDC_MSGBOX_LOGIN_ID, m_editId);
  DDX_Control(dx, IDC_MSGBOX_LOGIN_PWD, m_editPwd);
  DDX_Control(dx, IDC_MSGBOX_SUB_PWD, m_editSubPwd);
  DDX_Control(dx, IDC_MSGBOX_SERVER, m_comboServer);
  DDX_Control(dx, IDC_MSGBOX_LOGIN_TYPE, m_comboLoginType);
  DDX_Control(dx, IDC_MSGBOX_AUTO_LOGIN, m_checkAutoLogin);
  DDX_Control(dx, IDC_MSGBOX_CERT_LOGIN, m_checkCert);
  DDX_Control(dx, IDC_MSGBOX_STATE, m_labelState);
}

// ---- texts and lists ------------------------------------------------------------------------------

CString CxMsgBoxWnd::Keyword(LPCTSTR key, LPCTSTR english, LPCTSTR korean, LPCTSTR argument) const {
  if (m_pfnKeyword) {
    TCHAR out[kKeywordChars + 1] = {};
    m_pfnKeyword(m_pKeywordContext, key, english, korean, argument, 0, 0, out, nullptr);
    out[kKeywordChars] = 0;
    return CString(out);
  }
  return CString(english ? english : u"");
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
  if (m_comboServer.m_hWnd) m_comboServer.ResetContent();
  m_serverValues.clear();
  m_serverLabels.clear();
  m_nDefaultServer = -1;
  // The first-item entry stays the first entry across refills.
  if (m_bFirstItemMode && m_comboServer.m_hWnd) m_comboServer.SetCurSel(m_comboServer.AddString(u"*ID Only*"));
  int count = 0, start = 0;
  const CString& list = m_strIdSuffixes;
  while (start < list.GetLength()) {
    int end = list.Find(u';', start);
    if (end < 0) end = list.GetLength();
    CString item = ItemOf(list, start, end);
    start = end + 1;
    const bool marked = !item.IsEmpty() && item[0] == u'*';
    if (marked) item = item.Mid(1);
    const int colon = item.Find(u':');
    const CString value = colon < 0 ? item : item.Left(colon);
    const CString label = colon < 0 ? item : item.Mid(colon + 1);
    if (value.IsEmpty() || label.IsEmpty()) continue;
    m_serverValues.push_back(value);
    m_serverLabels.push_back(label);
    ++count;
    if (m_comboServer.m_hWnd) {
      const int index = m_comboServer.AddString(label);
      m_comboServer.SetItemData(index, static_cast<DWORD_PTR>(count));
      if (marked || value.CompareNoCase(m_strSelServer) == 0) {
        m_comboServer.SetCurSel(index);
        m_nDefaultServer = count - 1;
      }
    } else if (marked || value.CompareNoCase(m_strSelServer) == 0) {
      m_nDefaultServer = count - 1;
    }
  }
  return count;
}

int CxMsgBoxWnd::AddServerUrl(LPCTSTR value, LPCTSTR label, BOOL makeDefault, BOOL reset) {
  if (reset) {
    m_serverValues.clear();
    m_serverLabels.clear();
    m_nDefaultServer = -1;
  }
  m_serverValues.emplace_back(value ? value : u"");
  m_serverLabels.emplace_back(label ? label : u"");
  const int index = static_cast<int>(m_serverValues.size()) - 1;
  if (makeDefault) m_nDefaultServer = index;
  return index;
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
    CString item = ItemOf(list, start, end);
    start = end + 1;
    const TCHAR* p = StrGetCharStartPos(item.GetString(), nullptr);
    if (!p) continue;
    const bool marked = *p == u'*';
    if (marked) ++p;
    LONG number = 0;
    TCHAR name[kItemChars + 1] = {};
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
  if (!m_labelState.m_hWnd) return;
  m_labelState.SetTextColor(alert ? kRed : kGreen);
  m_labelState.SetText(CString(text ? text : u""));
  m_labelState.FlashText(alert);
}

void CxMsgBoxWnd::SetBgColor(COLORREF color) {
  m_clrBg = color;
  m_brushBg.DeleteObject();
  m_brushBg.CreateSolidBrush(color);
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

void CxMsgBoxWnd::SetUserCheckCallback(void* context, callbackdef_msgbox_user_check callback) {
  m_pUserCheckContext = context;
  m_pfnUserCheck = callback;
}

void CxMsgBoxWnd::SetKeywordCheckCallback(void* context, callbackdef_msgbox_keyword callback) {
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
  const CString format = Keyword(u"login.failed.fmt", u"Login Failed(%d)%s", u"로그인에 실패했습니다(%d)%s", nullptr);
  CString text;
  text.Format(format.GetString(), m_nLastResult, m_strGuideMsg.GetString());
  return text;
}

void CxMsgBoxWnd::ErrorBox(LPCTSTR text) { ::MessageBox(m_hWnd, text, u"ERROR", MB_OK | MB_ICONERROR); }

void CxMsgBoxWnd::SetLoginState(int state, int, BOOL notify) {
  Wipe(m_strLoginPwd);
  Wipe(m_strSubPwd);
  switch (state) {
    case 32:
      PutText(m_editPwd, CString());
      PutText(m_editSubPwd, CString());
      EnableInputs(TRUE);
      break;
    case 16: EnableInputs(FALSE); break;
    case 64: {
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
  const CString all(text);
  int fields = 0, start = 0;
  for (;;) {
    int end = start;
    while (end < all.GetLength() && all[end] != u'\t' && all[end] != u'\n') ++end;
    const bool last = end >= all.GetLength();
    CString field = all.Mid(start, end - start);
    if (field.GetLength() > kParamChars) field.Truncate(kParamChars);
    if (!field.IsEmpty()) {
      if (fields == 1) m_strLoginId = field;
      if (fields == 2) {
        Wipe(m_strLoginPwd);
        m_strLoginPwd = field;
      }
      if (fields == 3) {
        Wipe(m_strSubPwd);
        m_strSubPwd = field;
      }
    }
    Wipe(field);
    ++fields;
    if (last) break;
    start = end + 1;
  }
  if (apply) {
    PutText(m_editId, m_strLoginId);
    PutText(m_editPwd, m_strLoginPwd);
    PutText(m_editSubPwd, m_strSubPwd);
  }
  return fields;
}

// ---- pictures and shape ---------------------------------------------------------------------------

void CxMsgBoxWnd::Clear() {
  m_font16.DeleteObject();
  m_font20.DeleteObject();
  if (m_hRgn) {
    ::DeleteObject(m_hRgn);
    m_hRgn = nullptr;
  }
  if (m_hBgBitmap) {
    ::DeleteObject(m_hBgBitmap);
    m_hBgBitmap = nullptr;
  }
  m_brushBg.DeleteObject();
  m_strAppCode.Empty();
}

int CxMsgBoxWnd::LoadImages() {
  if (!m_hBgBitmap && !m_strBgFilePath.IsEmpty()) {
    CxImage image;
    if (image.Load(m_strBgFilePath.GetString(), CXIMAGE_FORMAT_PNG)) {
      m_bBgAlpha = image.AlphaIsValid() ? TRUE : FALSE;
      m_hBgBitmap = image.MakeBitmap(nullptr, m_bBgAlpha != FALSE);
    }
  }
  if (!m_hBgBitmap) {
    // The built-in background of Brennic's resources.
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(MSGBOX_DEFAULT_BG_BITMAP), RT_BITMAP);
    m_hBgBitmap = LoadBitmap(module, MAKEINTRESOURCE(MSGBOX_DEFAULT_BG_BITMAP));
    m_bBgAlpha = FALSE;
  }
  if (!m_hBgBitmap) return 0;
  BITMAP bm{};
  if (::GetObject(m_hBgBitmap, sizeof bm, &bm)) m_sizeBg = CSize(bm.bmWidth, bm.bmHeight);
  return 1;
}

void CxMsgBoxWnd::CreateBmpRegion() {
  if (m_hRgn || m_bRgnApplied || !m_hBgBitmap) return;
  m_hRgn = GfxCreateRgnFromBitmap(m_hBgBitmap, RegionKeyOf(MSGBOX_REGION_KEY), m_bBgAlpha ? FALSE : TRUE, FALSE,
                                  nullptr, nullptr);
}

void CxMsgBoxWnd::RefreshUICtrls() {
  if (m_checkAutoLogin.m_hWnd && m_bShowAutoLogin) m_checkAutoLogin.ShowWindow(SW_SHOW);
  if (m_comboLoginType.m_hWnd)
    m_comboLoginType.EnableWindow(m_pAppRunSetting && m_pAppRunSetting->login_mode == 1 ? TRUE : FALSE);
}

void CxMsgBoxWnd::SkinButton(CButtonST& button, LPCTSTR normal, LPCTSTR pressed, size_t) {
  if (!button.m_hWnd) return;
  const CString normalPath = m_strExeDir + normal;
  const CString pressedPath = m_strExeDir + pressed;
  HBITMAP n = PNG2HBITMAP(normalPath, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  HBITMAP p = PNG2HBITMAP(pressedPath, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  if (!n && !p) return;
  // The button owns the pictures from here on.
  button.SetBitmaps(p ? p : n, RGB(255, 1, 1), p ? n : nullptr, RGB(255, 1, 1));
  button.SetFlat(TRUE, FALSE);
  button.DrawBorder(FALSE, FALSE);
}

// ---- messages ---------------------------------------------------------------------------------------

int CxMsgBoxWnd::OnCreate(LPCREATESTRUCT cs) {
  const int r = CDialog::OnCreate(cs);
  if (r == -1) return r;
  m_brushBg.DeleteObject();
  m_brushBg.CreateSolidBrush(m_clrBg);
  SetWindowText(u"Login");
  ModifyStyleEx(0, WS_EX_APPWINDOW, 0);
  m_font16.DeleteObject();
  m_font20.DeleteObject();
  m_font16.CreateFont(16, 0, 0, 0, 300, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                      DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, u"Arial");
  m_font20.CreateFont(20, 0, 0, 0, 300, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                      DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, u"Arial");
  LoadImages();
  CreateBmpRegion();
  CenterWindow();
  return r;
}

void CxMsgBoxWnd::OnSize(UINT type, int cx, int cy) {
  if (m_hRgn && !m_bRgnApplied) {
    m_bRgnApplied = true;
    SetWindowRgn(m_hRgn, TRUE);
    m_hRgn = nullptr;  // the window's from here on
  }
  if (m_hBgBitmap && (cx != m_sizeBg.cx || cy != m_sizeBg.cy)) {
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    ::SetWindowPos(m_hWnd, nullptr, sw / 2 - m_sizeBg.cx / 2, sh / 2 - m_sizeBg.cy / 2, m_sizeBg.cx, m_sizeBg.cy,
                   SWP_NOZORDER | SWP_NOACTIVATE);
  }
  CDialog::OnSize(type, cx, cy);
}

BOOL CxMsgBoxWnd::OnEraseBkgnd(HDC) { return TRUE; }

void CxMsgBoxWnd::OnPaint() {
  PAINTSTRUCT ps{};
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  if (dc && m_hBgBitmap) {
    HDC mem = ::CreateCompatibleDC(dc);
    HGDIOBJ old = ::SelectObject(mem, m_hBgBitmap);
    ::BitBlt(dc, 0, 0, m_sizeBg.cx, m_sizeBg.cy, mem, 0, 0, SRCCOPY);
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
  } else if (dc) {
    CRect client;
    GetClientRect(&client);
    ::FillRect(dc, &client, m_brushBg);
  }
  ::EndPaint(m_hWnd, &ps);
}

HBRUSH CxMsgBoxWnd::OnCtlColor(HDC dc, CWnd* control, UINT kind) {
  if (control && (control->m_hWnd == m_checkAutoLogin.m_hWnd || control->m_hWnd == m_comboLoginType.m_hWnd)) {
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, m_clrText);
    return m_brushBg;
  }
  return CDialog::OnCtlColor(dc, control, kind);
}

void CxMsgBoxWnd::PlaceCtrl(CWnd& ctrl, const Box_s& area, int extraHeight) {
  if (!ctrl.m_hWnd || !AreaSet(area)) return;
  ctrl.MoveWindow(area.x, area.y, area.width, area.height + extraHeight, TRUE);
}

BOOL CxMsgBoxWnd::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  m_btnLogin.SubclassDlgItem(IDC_MSGBOX_LOGIN_BTN, this);
  m_btnJoin.SubclassDlgItem(IDC_MSGBOX_JOIN_BTN, this);
  m_btnExit.SubclassDlgItem(IDC_MSGBOX_EXIT_BTN, this);
  SetWindowText(Keyword(u"login", u"Login", u"로그인", nullptr));
  ModifyStyleEx(0, WS_EX_APPWINDOW, 0);

  SkinButton(m_btnExit, u"res\\login_exit_n.png", u"res\\login_exit_p.png", 0);
  SkinButton(m_btnLogin, u"res\\login_btn_n.png", u"res\\login_btn_p.png", 2);
  SkinButton(m_btnJoin, u"res\\login_join_n.png", u"res\\login_join_p.png", 4);
  m_btnLogin.SetTooltipText(m_strLoginTip);
  m_btnJoin.SetTooltipText(m_strJoinTip);

  ResetLoginTypes();
  m_serverValues.clear();
  m_serverLabels.clear();
  ResetLoginIdSuffixes();
  SetMaxLength(20, 8, 20);

  m_editId.SetFont(static_cast<HFONT>(m_font16.GetSafeHandle()));
  m_editPwd.SetFont(static_cast<HFONT>(m_font16.GetSafeHandle()));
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
  PlaceCtrl(m_editId, s.login_id_area);
  PlaceCtrl(m_editPwd, s.login_pwd_area);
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

  m_labelState.SetBkColor(RGB(0, 0, 0));
  m_labelState.SetFontBold(TRUE);
  m_labelState.SetTextColor(kGreen);
  SetStateMsg(kReadyMsg, FALSE);

  PlaceCtrl(m_btnJoin, s.join_btn_area);
  PlaceCtrl(m_btnLogin, s.login_btn_area);
  PlaceCtrl(m_btnExit, s.exit_btn_area);
  PlaceCtrl(m_comboLoginType, s.login_type_area);
  PlaceCtrl(m_checkAutoLogin, s.auto_login_area);
  PlaceCtrl(m_comboServer, s.id_suffix_area, 100);
  PlaceCtrl(m_labelState, s.info_text_area);

  RefreshUICtrls();
  m_comboLoginType.ShowWindow(SW_HIDE);
  return TRUE;
}

BOOL CxMsgBoxWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_MSGBOX_LOGIN_BTN: OnBnClickedOk(); return TRUE;
      case IDC_MSGBOX_EXIT_BTN: OnBnClickedExit(); return TRUE;
      case IDC_MSGBOX_JOIN_BTN: return TRUE;  // no join window here
      case IDC_MSGBOX_CERT_LOGIN: OnCertClicked(); return TRUE;
      default: break;
    }
  }
  if (id == IDC_MSGBOX_SERVER && code == CBN_SELCHANGE) {
    OnServerSelChanged();
    return TRUE;
  }
  if (id == IDC_MSGBOX_LOGIN_PWD && code == EN_CHANGE) {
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
  PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

void CxMsgBoxWnd::OnWindowPosChanging(WINDOWPOS* pos) {
  if (pos && !m_bShowAllowed) pos->flags &= ~static_cast<UINT>(SWP_SHOWWINDOW);
  CDialog::OnWindowPosChanging(pos);
}

void CxMsgBoxWnd::OnShowWindow(BOOL show, UINT status) {
  CDialog::OnShowWindow(show, status);
  if (!show) return;
  if (HWND popup = ::FindWindow(kStartPopupClass, nullptr)) {
    m_bRestorePopup = ::IsWindowVisible(popup) != FALSE;
    m_bHidPopup = true;
    ::ShowWindow(popup, SW_HIDE);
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
    m_pfnNoti(m_pNotiWnd, m_nNotiCode ? m_nNotiCode : 2, MSGBOX_NOTI_LOGINED, 0, u"LOGINED", nullptr, nullptr,
              nullptr);
  else
    m_pfnNoti(m_pNotiWnd, m_nNotiCode ? m_nNotiCode : 1, 0, MSGBOX_NOTI_CANCELLED, u"CANCELLED", nullptr, nullptr,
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
  GfxSaveAppUserLoginFlags(MSGBOX_LOGIN_SETTINGS_KEY, -1, -1, m_nLoginType, m_bAutoLogin ? 1 : 0, nullptr, -1);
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
  m_strLoginId = EditText(m_editId);
  Wipe(m_strLoginPwd);
  Wipe(m_strSubPwd);
  m_strLoginPwd = EditText(m_editPwd);
  m_strSubPwd = EditText(m_editSubPwd);

  const int idLength = m_strLoginId.GetLength();
  if (idLength < kIdMin || (m_nMaxIdLen > 0 && idLength > m_nMaxIdLen)) {
    CString text;
    if (m_pfnKeyword) {
      text = Keyword(u"login.id.length.error", u"Login ID length is less or more",
                     u"로그인 아이디 길이가 너무 작거나 큽니다", nullptr);
    } else {
      text.Format(u"Login ID length is (%d~%d)", kIdMin, m_nMaxIdLen);
    }
    ErrorBox(text);
    m_editId.SetFocus();
    return;
  }
  const int pwdLength = m_strLoginPwd.GetLength();
  if (pwdLength < kPwdMin || pwdLength > m_nMaxPwdLen) {
    CString text;
    if (m_pfnKeyword) {
      text = Keyword(u"login.pwd.length.error", u"Login Password length is less or more",
                     u"로그인 암호 길이가 너무 작거나 큽니다", nullptr);
    } else {
      text.Format(u"Login Password length is (%d~%d)", kPwdMin, m_nMaxPwdLen);
    }
    ErrorBox(text);
    m_editPwd.SetFocus();
    return;
  }

  const BOOL autoLogin = m_checkAutoLogin.GetCheck() == BST_CHECKED ? TRUE : FALSE;
  int flags = 0x18 | (autoLogin ? 0x80 : 0);
  const int serverSel = m_comboServer.GetCurSel();
  if (serverSel >= 0) {
    const DWORD_PTR data = m_comboServer.GetItemData(serverSel);
    flags |= data == 1 ? 0x100 : data == 2 ? 0x200 : 0x400;
  }
  m_nLoginType = GfxComboBoxGetCurValue(&m_comboLoginType, 0);
  const int agency = m_nLoginType >= 1 ? m_nLoginType : (m_pAppRunSetting ? m_pAppRunSetting->stock_agency : 0);
  m_bAutoLogin = autoLogin;
  const CString server = ServerTextAt(serverSel);

  m_nLastResult = -1;
  int result;
  if (m_pfnUserCheck) {
    result = m_pfnUserCheck(m_pUserCheckContext, 0, server, m_strLoginId, m_strLoginPwd, m_strSubPwd, flags, agency,
                            m_nLoginType, 0, 1, nullptr, &m_nLastResult);
  } else {
    const TCHAR* selector = m_pAppRunSetting && m_pAppRunSetting->sid ? m_pAppRunSetting->sid : u"";
    result = IsUserApproved(0, selector, m_strLoginId, m_strLoginPwd, m_strSubPwd, nullptr, nullptr, nullptr, flags,
                            0, 0, &m_nLastResult);
  }

  EmptyPasswords();
  if (result == 2) return;
  if (result == 1) {
    m_bAutoLogin = m_checkAutoLogin.GetCheck() == BST_CHECKED ? TRUE : FALSE;
    if (m_bHidPopup && m_bRestorePopup) {
      if (HWND popup = ::FindWindow(kStartPopupClass, nullptr)) ::ShowWindow(popup, SW_SHOW);
      m_bRestorePopup = false;
    }
    m_bHidPopup = false;
    SendNoti(TRUE);
    EndLoop(1);
    CDialog::EndDialog(IDOK);
    return;
  }
  ErrorBox(FailureText());
  m_editPwd.SetFocus();
}

int CxMsgBoxWnd::IsUserApproved(int companyIdx, LPCTSTR companyIdSelector, LPCTSTR loginId, LPCTSTR password,
                                LPCTSTR, const char*, const char*, const char*, int loginFlags, int, int, int*) {
  login_info_s* record = m_pLoginInfo;
  if (!record) return 3;
  record->user_idx = 0;
  record->level = 0;
  app_run_setting_s* settings = m_pAppRunSetting;
  TCHAR work[kWorkChars] = {};
  int code = -1;
  std::string token(record->token, strnlen(record->token, sizeof record->token));
  std::string cvc(record->cvc, strnlen(record->cvc, sizeof record->cvc));
  std::string cvc2(record->cvc2, strnlen(record->cvc2, sizeof record->cvc2));
  GfxLoginIdAndPasswordCheck(nullptr, settings, record, 1, 1, 1, 1, "json", companyIdx, companyIdSelector,
                             settings ? settings->stock_agency : 0, static_cast<int>(record->branch_idx), loginFlags,
                             settings && settings->owner ? settings->owner : u"", work, companyIdx, loginId, password,
                             token.c_str(), cvc.c_str(), cvc2.c_str(), 1, &code, nullptr, nullptr);
  OPENSSL_cleanse(token.data(), token.size());
  if (record->user_idx == 0) return 3;
  if (settings && settings->id_suffix && *settings->id_suffix) UpdateIdSuffixes(loginId);
  return 1;
}

void CxMsgBoxWnd::UpdateIdSuffixes(LPCTSTR loginId) {
  const CString id(loginId ? loginId : u"");
  const int at = id.Find(u'@');
  if (at < 0) return;
  const CString suffix = id.Mid(at);
  const CString before = m_strIdSuffixes;
  CString list = before;
  list.Remove(u'*');
  const int found = list.Find(suffix.GetString());
  if (found >= 0) {
    list.Insert(found, u'*');
  } else {
    const CString item = CString(u"*") + suffix + u";";
    if (list.GetLength() + item.GetLength() <= kSuffixListChars) {
      list += item;
    } else {
      const int semicolon = list.Find(u';');
      list = item + (semicolon < 0 ? CString() : list.Mid(semicolon + 1));
    }
  }
  if (list == before) return;
  m_strIdSuffixes = list;
  ::WriteProfileString(kSection, u"LOGIN-ID-SUFFIXES", list);
}

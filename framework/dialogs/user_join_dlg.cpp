#include "user_join_dlg.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <mutex>
#include <string>

#include "ftp_client.h"  // GfxGetMacAddressListOnPC
#include "platform/base/codepage.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "platform/ui/msgbox.h"
#include "propgrid_custom_items.h"
#include "str_webapi.h"
#include "url_query.h"

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

namespace {

const DialogItemTemplate kItems[] = {
    {WC_BUTTON, u"기업/개인사업자(그룹웨어 혜택)", IDC_USER_JOIN_KIND_COMPANY, 7, 7, 150, 10,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0},
    {WC_BUTTON, u"개인/회원/직원", IDC_USER_JOIN_KIND_PERSON, 165, 7, 100, 10,
     WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, 0},
    {WC_EDIT, u"", IDC_USER_JOIN_EDIT, 7, 330, 200, 14, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
     0},
    {WC_STATIC, u"", IDC_USER_JOIN_STATIC, 7, 315, 200, 10, WS_CHILD | WS_VISIBLE, 0},
    {WC_BUTTON, u"확인", IDC_USER_JOIN_OK, 346, 349, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {WC_BUTTON, u"취소", IDCANCEL, 403, 349, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  460,
                                  370,
                                  u"회원 가입",
                                  u"굴림",
                                  10,
                                  kItems,
                                  static_cast<UINT>(std::size(kItems))};
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_USER_JOIN_DLG), &kTemplate,
                                                       sizeof kTemplate);

std::mutex g_mailLock;
std::u16string g_mailDomain = GFX_DEFAULT_JOIN_MAIL_DOMAIN;

// Bounds of the URL's parts (characters or bytes, the NUL not counted).
constexpr size_t kB2bBytes = 49;
constexpr size_t kPathChars = 49;
constexpr size_t kIdChars = 59;
constexpr size_t kScriptUrlBytes = 499;

std::u16string Text(const TCHAR* t) { return t ? std::u16string(t) : std::u16string(); }

using kv_url::Query;

}  // namespace

BRENNIC_CAPI void GfxSetJoinMailDomain(LPCTSTR suffix) {
  std::lock_guard<std::mutex> lock(g_mailLock);
  g_mailDomain = suffix && *suffix ? std::u16string(suffix) : std::u16string(GFX_DEFAULT_JOIN_MAIL_DOMAIN);
}

BRENNIC_CAPI int GfxGetJoinMailDomain(TCHAR* out, int size) {
  if (!out || size < 1) return 0;
  std::lock_guard<std::mutex> lock(g_mailLock);
  const size_t n = std::min(g_mailDomain.size(), static_cast<size_t>(size - 1));
  std::memcpy(out, g_mailDomain.data(), n * sizeof(TCHAR));
  out[n] = 0;
  return static_cast<int>(n);
}

CString CUserJoinDlg::BuildPageUrl(const app_run_setting_s* settings, const login_info_s* login, BYTE mode) {
  if (!settings || (mode != USER_JOIN_PAGE_JOIN && mode != USER_JOIN_PAGE_MEMBER_INFO)) return CString();
  if (!settings->web_api_url || !*settings->web_api_url) return CString();
  // A part past its room is not cut (a cut value would send another
  // company's or page's name): no URL is built.
  const std::string b2b = platform::WideToUtf8(Text(settings->b2b_mode));
  const std::u16string companyId = Text(settings->sid);
  const std::u16string owner = Text(settings->owner);
  if (b2b.size() > kB2bBytes || companyId.size() > kIdChars || owner.size() > kIdChars) return CString();
  const char16_t* page = mode == USER_JOIN_PAGE_JOIN ? u"joinfrm" : u"myinfo";
  const std::u16string path = b2b.empty() ? u"member/" + std::u16string(page)
                                          : platform::Utf8ToWide(b2b) + u"/" + std::u16string(page);
  if (path.size() > kPathChars) return CString();

  const std::u16string base = settings->web_api_url;
  std::string script(base.size() * 3 + path.size() * 3 + 32, '\0');
  StrMakeScriptApiUrl(script.data(), base.c_str(), path.c_str(), settings->server_script_type, nullptr, nullptr,
                      nullptr);
  script.resize(std::strlen(script.c_str()));
  if (script.size() > kScriptUrlBytes) return CString();

  char mac[32] = {}, ip[32] = {}, list[512] = {};
  UINT64 macId = 0, macId2 = 0, macId3 = 0;
  GfxGetMacAddressListOnPC(mac, ip, &macId, list, &macId2, &macId3);

  Query q;
  q.Raw("rsp", "json")
      .Text("coid", companyId)
      .Text("agc_id", owner)
      .Num("agc", settings->stock_agency)
      .Text("bundle_id", Text(settings->app_pkg_name))
      .UNum("macid", macId)
      .UNum("macid2", macId2)
      .Text("b2b", b2b)
      .Text("ip", std::string(ip, strnlen(ip, sizeof ip)));
  if (login) {
    q.Num("co", static_cast<int>(login->com_idx))
        .Num("uidx", static_cast<int>(login->user_idx))
        .Text("tk", std::string(login->token, strnlen(login->token, sizeof login->token)))
        .Text("uid", LOGIN_INFO_GET_W(*login, login_id));
  }
  q.Raw("app", "app").Raw("code", "groupware");
  const std::u16string url = platform::Utf8ToWide(script + "?" + q.text());
  // The URL buffer holds USER_JOIN_URL_CHARS - 1 characters; a cut URL would
  // lose parameters, so none is built.
  if (url.size() > USER_JOIN_URL_CHARS - 1) return CString();
  return CString(url.c_str());
}

CUserJoinDlg::CUserJoinDlg(CWnd* parent, CWnd* syncedWnd, login_info_s* login, app_run_setting_s* settings)
    : CXTPResizeDialog(IDD_USER_JOIN_DLG, parent, 0),
      m_pParent(parent),
      m_pSyncedWnd(syncedWnd),
      m_pLoginInfo(login),
      m_pAppRunSetting(settings),
      m_vacationStart(0.0),
      m_vacationEnd(0.0) {
  InitVars();
  m_companyId = u"bromlet";
  m_phone = u"_02-";
  m_mobilePhone = u"010-";
  TCHAR domain[128];
  GfxGetJoinMailDomain(domain, static_cast<int>(std::size(domain)));
  m_email = domain;
  m_accountKind = USER_JOIN_KIND_PERSON;
  m_navigateOnInit = FALSE;
  m_curCompany = 0;
  m_modified = FALSE;
}

CUserJoinDlg::~CUserJoinDlg() {
  if (m_hWnd) DestroyWindow();
}

void CUserJoinDlg::InitVars() {
  m_homepage = u"www.";
  m_companyName.Empty();
  m_companyId.Empty();
  m_description.Empty();
}

BOOL CUserJoinDlg::Create(CWnd* parent) {
  m_pParent = parent;
  return CXTPResizeDialog::Create(IDD_USER_JOIN_DLG, parent);
}

BOOL CUserJoinDlg::DestroyWindow() {
  // The grid's items point into this dialog's texts: the grid goes first.
  if (m_grid) {
    m_grid->DestroyWindow();
    m_grid.reset();
    std::fill(std::begin(m_items), std::end(m_items), nullptr);
  }
  return CXTPResizeDialog::DestroyWindow();
}

void CUserJoinDlg::DoDataExchange(CDataExchange* dx) {
  CXTPResizeDialog::DoDataExchange(dx);
  DDX_Radio(dx, IDC_USER_JOIN_KIND_COMPANY, m_accountKind);
}

BOOL CUserJoinDlg::PreTranslateMessage(MSG* msg) {
  if (msg && msg->message == WM_KEYDOWN && (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN)) return TRUE;
  return CXTPResizeDialog::PreTranslateMessage(msg);
}

BOOL CUserJoinDlg::OnInitDialog() {
  CXTPResizeDialog::OnInitDialog();
  RECT rc{};
  GetClientRect(&rc);
  ModifyStyleEx(0, WS_EX_APPWINDOW, SWP_FRAMECHANGED);
  ResetUrl(m_pLoginInfo, USER_JOIN_PAGE_JOIN);
  if (m_browser.Create(u"", WS_CHILD | WS_VISIBLE, rc, this, IDC_USER_JOIN_WEB_BROWSER)) {
    m_browser.SetSilent(TRUE);
    if (m_navigateOnInit) Refresh();
    SetResize(&m_browser, {0, 0}, {1, 1});
  }
  for (UINT id : std::initializer_list<UINT>{IDC_USER_JOIN_KIND_PERSON, IDC_USER_JOIN_KIND_COMPANY, IDC_USER_JOIN_OK, UINT{IDCANCEL},
                  IDC_USER_JOIN_EDIT, IDC_USER_JOIN_STATIC}) {
    if (CWnd* child = GetDlgItem(id)) child->ShowWindow(SW_HIDE);
  }
  SetResize(IDCANCEL, {1, 1}, {1, 1});
  return TRUE;
}

void CUserJoinDlg::OnOK() {}

void CUserJoinDlg::OnCancel() {
  if (m_browser.GetSafeHwnd()) m_browser.Navigate(u"about:blank");
  CXTPResizeDialog::OnCancel();
}

void CUserJoinDlg::ResetUrl(const login_info_s* login, BYTE mode, BYTE unused, int unused2, int unused3, int unused4,
                            int unused5) {
  (void)unused;
  (void)unused2;
  (void)unused3;
  (void)unused4;
  (void)unused5;
  m_pageMode = mode;
  if (mode != USER_JOIN_PAGE_JOIN && mode != USER_JOIN_PAGE_MEMBER_INFO) return;
  if (m_hWnd) SetWindowText(mode == USER_JOIN_PAGE_JOIN ? u"JOIN-DLG" : u"USERINFO-DLG");
  const CString url = BuildPageUrl(m_pAppRunSetting, login, mode);
  if (url.IsEmpty()) return;  // nothing fits or no web API: the stored URL stays
  const size_t n = static_cast<size_t>(url.GetLength());
  std::memcpy(m_szUrl, static_cast<LPCTSTR>(url), n * sizeof(TCHAR));
  m_szUrl[n] = 0;
}

int CUserJoinDlg::RefreshUrl(const login_info_s* login, BYTE mode, BYTE unused, int unused2, int unused3,
                             int unused4, int unused5) {
  ResetUrl(login, mode, unused, unused2, unused3, unused4, unused5);
  if (!m_browser.GetSafeHwnd() || !m_szUrl[0]) return 0;
  m_browser.Navigate(m_szUrl);
  return 1;
}

void CUserJoinDlg::Refresh() {
  if (m_szUrl[0] && m_browser.GetSafeHwnd()) m_browser.Navigate(m_szUrl);
}

void CUserJoinDlg::SetWebUrl(LPCTSTR url, BOOL navigate, int mode) {
  m_pageMode = static_cast<BYTE>(mode < 0 ? USER_JOIN_PAGE_OUTSIDE_URL : mode);
  const size_t n = url ? std::char_traits<char16_t>::length(url) : 0;
  if (n < USER_JOIN_URL_CHARS) {
    if (n) std::memcpy(m_szUrl, url, n * sizeof(TCHAR));
    m_szUrl[n] = 0;
  } else {
    m_szUrl[0] = 0;  // would not fit: a cut URL would lose parameters
  }
  if (navigate) Refresh();
}

void CUserJoinDlg::MoveSyncedWnd(CWnd* wnd, int show) {
  if (!wnd || !::IsWindow(wnd->GetSafeHwnd()) || !m_hWnd) return;
  CRect mine, other;
  GetWindowRect(&mine);
  wnd->GetWindowRect(&other);
  const int width = other.Width();
  const int height = std::abs(other.Height());
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  if (show == 1) flags |= SWP_SHOWWINDOW;
  if (show == 0) flags |= SWP_HIDEWINDOW;
  wnd->SetWindowPos(nullptr, mine.left - width, mine.top, width, height, flags);
}

void CUserJoinDlg::OnLButtonDown(UINT flags, CPoint point) {
  PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
  CXTPResizeDialog::OnLButtonDown(flags, point);
}

void CUserJoinDlg::OnWindowPosChanged(WINDOWPOS* pos) {
  if (pos && (pos->flags & SWP_SHOWWINDOW)) {
    ResetUrl(m_pLoginInfo, USER_JOIN_PAGE_JOIN);
    Refresh();
  }
  CXTPResizeDialog::OnWindowPosChanged(pos);
}

void CUserJoinDlg::OnMove(int x, int y) {
  CXTPResizeDialog::OnMove(x, y);
  MoveSyncedWnd(m_pSyncedWnd, -1);
}

int CUserJoinDlg::AddNewMember(int accountKind, CString& message) {
  (void)accountKind;
  (void)message;
  return 0;
}

int CUserJoinDlg::DoRequestForVocation(CString& message) {
  if (!m_modified) message = u"변경된 사항이 없습니다.";
  return 0;
}

int CUserJoinDlg::ParseRecvData(const BYTE* data, int length, CString& text1, CString& text2, CString& text3,
                                CString& text4, DWORD* result) {
  (void)data;
  (void)length;
  (void)text1;
  (void)text2;
  (void)text3;
  (void)text4;
  if (result) *result = 0xFFFFFFFF;
  return 0;
}

int CUserJoinDlg::CreateDataGrid(const RECT& rect) {
  if (m_grid) {
    m_grid->DestroyWindow();
    m_grid.reset();
    std::fill(std::begin(m_items), std::end(m_items), nullptr);
  }
  auto grid = std::make_unique<CXTPPropertyGrid>();
  if (!m_hWnd || !grid->Create(rect, this, IDC_USER_JOIN_PROPERTY_GRID, WS_CHILD | WS_VISIBLE | WS_TABSTOP)) return 0;
  m_grid = std::move(grid);
  m_grid->SetTheme(6);
  m_grid->SetVariableItemsHeight(TRUE);
  // The caption column is 120 pixels wide (the grid keeps it as a share of its width).
  const int width = rect.right - rect.left;
  m_grid->SetViewDivider(width > 0 ? 120.0 / width : 0.5);
  m_grid->ShowHelp(FALSE);
  FillRoomDataToGrid();
  return 1;
}

int CUserJoinDlg::FillRoomDataToGrid() {
  if (!m_grid) return 1;
  m_grid->ResetContent();
  std::fill(std::begin(m_items), std::end(m_items), nullptr);
  auto keep = [this](int id, CXTPPropertyGridItem* item) {
    item->SetID(static_cast<UINT>(id));
    m_items[id] = item;
    return item;
  };
  auto text = [&](CXTPPropertyGridItem* parent, int id, LPCTSTR caption, CString* bound) {
    return keep(id, parent->AddChildItem(new CXTPPropertyGridItem(caption, bound->GetString(), bound)));
  };
  auto masked = [&](CXTPPropertyGridItem* parent, int id, LPCTSTR caption, CString* bound, LPCTSTR mask,
                    LPCTSTR literal) {
    auto* item = new CXTPPropertyGridItemMaskEdit(caption, bound->GetString(), bound);
    item->SetMask(mask, literal, u'_');
    return keep(id, parent->AddChildItem(item));
  };
  auto password = [&](CXTPPropertyGridItem* parent, int id, LPCTSTR caption, CString* bound) {
    CXTPPropertyGridItem* item = text(parent, id, caption, bound);
    item->SetPasswordMask(u'*');
    return item;
  };
  auto file = [&](CXTPPropertyGridItem* parent, int id, LPCTSTR caption, CString* bound) {
    return keep(id, parent->AddChildItem(new CXTPPropertyGridItemFile(caption, bound->GetString(), bound)));
  };

  CXTPPropertyGridItem* basic = m_grid->AddCategory(u"기본정보 (*표시는 필수)");
  keep(1, basic->AddChildItem(new CXTPPropertyGridItemCustomButton(u"회사 아이디 (*)", m_companyId.GetString(),
                                                                   &m_companyId)));
  text(basic, 2, u"회사 상호 (*)", &m_companyName);
  text(basic, 3, u"로그인 ID (*)", &m_loginId);
  text(basic, 4, u"대표자명 (*)", &m_ceoName);
  password(basic, 5, u"비밀번호 (*)", &m_password);
  password(basic, 6, u"비밀번호 확인 (*)", &m_passwordConfirm);
  text(basic, 7, u"홈페이지", &m_homepage);
  // The hints are the items' descriptions.
  masked(basic, 8, u"사업자 번호(권장)", &m_bizNumber, u"000-00-00000", u"___-__-_____")
      ->SetDescription(u"123-45-67890\n견적서 발행시 사용되므로, 유익합니다.");
  text(basic, 9, u"사업 형태(권장)", &m_bizType)->SetDescription(u"서비스,도소매\n견적서 발행시 사용되므로, 유익합니다.");
  text(basic, 10, u"사업 종목(권장)", &m_bizItem)
      ->SetDescription(u"소프트웨어개발,전자상거래\n견적서 발행시 사용되므로, 유익합니다.");

  CXTPPropertyGridItem* contact = basic->AddChildItem(new CXTPPropertyGridItemCategory(u"연락처 (*표시는 필수)"));
  masked(contact, 11, u"전화", &m_phone, u"000-0000-0000", u"___-____-____");
  masked(contact, 12, u"휴대전화 (*)", &m_mobilePhone, u"000-0000-0000", u"___-____-____");
  text(contact, 13, u"전자우편 (*)", &m_email);
  text(contact, 14, u"FAX", &m_fax);

  CXTPPropertyGridItem* address = basic->AddChildItem(new CXTPPropertyGridItemCategory(u"주소 정보"));
  masked(address, 15, u"우편번호", &m_postcode, u"000-000", u"___-___");
  text(address, 16, u"주소", &m_address);
  text(address, 17, u"상세주소", &m_addressDetail);

  CXTPPropertyGridItem* images = basic->AddChildItem(new CXTPPropertyGridItemCategory(u"로고/회사직인 이미지"));
  file(images, 18, u"회사 로고", &m_logoFile);
  file(images, 19, u"회사 직인", &m_sealFile);
  file(images, 20, u"약도 이미지", &m_mapFile);

  keep(21, basic->AddChildItem(new CXTPPropertyGridItemMultilineString(u"설명/프로필", m_description.GetString(),
                                                                       &m_description)));
  basic->Expand();
  contact->Expand();
  address->Collapse();
  images->Expand();
  return 1;
}

void CUserJoinDlg::OnDataInsertButton() {
  if (!m_modified) {
    AfxMessageBox(u"변경된 사항이 없습니다.\n정보를 입력하신후 가입버튼을 눌러주세요.", MB_ICONSTOP);
    return;
  }
  CString question;
  question.Format(m_accountKind == USER_JOIN_KIND_PERSON
                      ? u"회사(%s, %s), 사용자(%s)로 가입을 진행할까요?\n가입에는 몇초정도 소요될수 있습니다."
                      : u"회사(%s, %s), 관리자(%s)로 가입을 진행할까요?\n가입에는 몇초정도 소요될수 있습니다.",
                  m_companyName.GetString(), m_companyId.GetString(), m_loginId.GetString());
  if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  CString message;
  if (AddNewMember(m_accountKind, message)) {
    CString done;
    done.Format(u"회사(%s, %s), 사용자(%s)로 성공적으로 가입되었습니다.\n입력하신 아이디와 비밀번호를 사용해서, 로그인 해주세요.",
                m_companyName.GetString(), m_companyId.GetString(), m_loginId.GetString());
    AfxMessageBox(done, MB_ICONINFORMATION);
    EndDialog(IDOK);
  } else {
    AfxMessageBox(message, MB_ICONSTOP);
  }
}

int CUserJoinDlg::ParseErrorCode(const CXTPPropExchangeXMLNode* node, CString& message, long* code) {
  if (!node) return 1;
  std::unique_ptr<CXTPPropExchangeXMLNode> error(node->GetSection(u"error"));
  if (!error) return 1;
  error->ReadString(u"msg", message);
  long number = 0;
  if (code && error->ReadLong(u"num", number)) *code = number;
  return 1;
}

int CUserJoinDlg::ParseSessionInfo(const CXTPPropExchangeXMLNode* node, dual_login_s* dual, LPCTSTR text,
                                   CString& text1, CString& text2, CString& text3, CString& text4) {
  (void)node;
  (void)dual;
  (void)text;
  (void)text1;
  (void)text2;
  (void)text3;
  (void)text4;
  return 0;
}

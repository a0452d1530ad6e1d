#include "user_select_dlg.h"

#include <tinyxml.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "../storage/xml_guard.h"
#include "business_constraints.h"
#include "http_client.h"
#include "platform/base/codepage.h"
#include "platform/kits/report/report_model.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "report_setup.h"
#include "str_encoding.h"
#include "str_webapi.h"
#include "url_query.h"
#include "web_page_wnd.h"

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

namespace {

const DialogItemTemplate kItems[] = {
    {WC_BUTTON, u"선택", IDC_USER_SELECT_INSERT, 116, 153, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
     0},
    {WC_BUTTON, u"취소", IDCANCEL, 226, 153, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  283,
                                  172,
                                  u"사용자 선택",
                                  u"굴림",
                                  10,
                                  kItems,
                                  static_cast<UINT>(std::size(kItems))};
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_USER_SELECT_DLG), &kTemplate,
                                                       sizeof kTemplate);

constexpr COLORREF kPickedColor = 0xFF0000;
constexpr int kMaxReplyDepth = 32;
// DT_CENTER | DT_VCENTER | DT_SINGLELINE: the button's caption on one centred line.
constexpr int kButtonTextFlags = 0x1 | 0x4 | 0x20;

CXTPReportRecordItem* TextCell(LPCTSTR text) { return new CXTPReportRecordItemText(text ? text : u""); }
CXTPReportRecordItem* NumberCell(double value) {
  return new CMyReportRecordItemNumber(value, 0, u"%.0lf", u"", 0xE0E0E0, 0);
}
// An option cell, or an empty one for a negative value.
CXTPReportRecordItem* OptionCell(int value) {
  if (value < 0) return new CXTPReportRecordItem();
  return new CMyRecItemOptions(static_cast<DWORD>(value));
}

std::u16string AttrW(const TiXmlElement* e, const char* name) {
  const char* v = e->Attribute(name);
  return v ? platform::Utf8ToWide(v) : std::u16string();
}

}  // namespace

// ---- CUserInfoRecord --------------------------------------------------------------
CUserInfoRecord::CUserInfoRecord(DWORD rowNumber, DWORD userIdx, LPCTSTR loginId, LPCTSTR name, LPCTSTR phone,
                                 LPCTSTR email, int workPosition, int approvalType, int selection, LPCTSTR memo) {
  AddItem(NumberCell(static_cast<double>(rowNumber)));
  AddItem(NumberCell(static_cast<double>(userIdx)));
  AddItem(TextCell(loginId));
  AddItem(TextCell(name));
  AddItem(TextCell(phone));
  AddItem(TextCell(email));
  AddItem(OptionCell(workPosition));
  AddItem(OptionCell(approvalType));

  CXTPReportRecordItem* pick = AddItem(OptionCell(selection));
  pick->SetTextColor(selection == 1 ? kPickedColor : RGB(0, 0, 0));
  if (CXTPReportRecordItemControl* button = pick->GetItemControls()->AddControl(xtpItemControlTypeButton)) {
    button->SetCaption(u"선택");
    button->SetSize(SIZE{30, 0});
    button->SetAlignment(1);  // DT_CENTER
    button->SetFlags(kButtonTextFlags);
  }

  CXTPReportRecordItem* route = AddItem(new CXTPReportRecordItem());
  CXTPReportRecordItemEditOptions* options = route->GetOwnEditOptions(true);
  options->AddConstraint(u"결제", 0);
  options->AddConstraint(u"합의", 1);
  options->AddConstraint(u"참조", 2);

  AddItem(TextCell(memo));
}

CUserInfoRecord::~CUserInfoRecord() = default;

DWORD CUserInfoRecord::GetUserIdx() { return static_cast<DWORD>(GetNumberValue(USER_COL_IDX)); }
CString CUserInfoRecord::GetUserNameW() { return GetTextValue(USER_COL_NAME); }
CString CUserInfoRecord::GetUserEmail() { return GetTextValue(USER_COL_EMAIL); }
DWORD CUserInfoRecord::GetApprovalType() { return GetOptionsValue(USER_COL_APPROVAL); }
CString CUserInfoRecord::GetApprovalTypeText(CXTPReportColumns* columns) {
  return GetOptionsText(USER_COL_APPROVAL, columns);
}
void CUserInfoRecord::SetApprovalType(DWORD value) {
  SetOptionsValue(USER_COL_APPROVAL, value, value == 1 ? kPickedColor : RGB(0, 0, 0));
}

// ---- CUserSelectDlg ---------------------------------------------------------------
CUserSelectDlg::CUserSelectDlg(CWnd* parent, app_run_setting_s* settings, DWORD unused, BYTE unused2)
    : CXTPResizeDialog(IDD_USER_SELECT_DLG, parent, 0), m_pParent(parent), m_pSettings(settings) {
  (void)unused;
  (void)unused2;
}

CUserSelectDlg::~CUserSelectDlg() {
  if (m_hWnd) DestroyWindow();
}

BOOL CUserSelectDlg::Create(CWnd* parent) {
  m_pParent = parent;
  return CXTPResizeDialog::Create(IDD_USER_SELECT_DLG, parent);
}

BOOL CUserSelectDlg::DestroyWindow() { return CXTPResizeDialog::DestroyWindow(); }

void CUserSelectDlg::DoDataExchange(CDataExchange* dx) { (void)dx; }

BOOL CUserSelectDlg::OnInitDialog() {
  CXTPResizeDialog::OnInitDialog();
  ModifyStyleEx(0, WS_EX_APPWINDOW, SWP_FRAMECHANGED);

  RECT rc{};
  GetClientRect(&rc);
  rc.left += 6;
  rc.top += 6;
  rc.right -= 6;
  rc.bottom -= 46;
  if (rc.right < rc.left) rc.right = rc.left;
  if (rc.bottom < rc.top) rc.bottom = rc.top;
  GfxInitReportCtrl2(&m_wndUserList, rc, this, IDC_USER_SELECT_LIST, WS_BORDER, 1, 0, 0, 0, 0, 0, -1, -1, 0,
                     USER_SELECT_COLUMNS, 80, u',', 0, 0, 1);
  if (CXTPReportColumns* columns = m_wndUserList.GetColumns()) {
    if (CXTPReportColumn* c = columns->GetAt(USER_COL_APPROVAL)) GfxApprovalTypeConstraints(c->GetEditOptions(), 0, 1);
    if (CXTPReportColumn* c = columns->GetAt(USER_COL_POSITION))
      GfxWorkPositionNameConstraints(c->GetEditOptions(), 0, 1);
  }
  m_wndUserList.EnableDragDrop(USER_SELECT_DRAG_FORMAT, xtpReportAllowDrop | xtpReportAllowDrag, 1);

  SetResize(IDCANCEL, {1, 1}, {1, 1});
  SetResize(&m_wndUserList, {0, 0}, {1, 1});
  SetResize(IDC_USER_SELECT_INSERT, {0.5, 1}, {0.5, 1});
  return TRUE;
}

void CUserSelectDlg::OnOK() {}

void CUserSelectDlg::OnCancel() { CXTPResizeDialog::OnCancel(); }

void CUserSelectDlg::OnOKButtonClicked() {
  EndModalLoop(1);
  ShowWindow(SW_HIDE);
}

void CUserSelectDlg::OnSize(UINT type, int cx, int cy) { CXTPResizeDialog::OnSize(type, cx, cy); }

void CUserSelectDlg::OnWindowPosChanged(WINDOWPOS* pos) {
  CXTPResizeDialog::OnWindowPosChanged(pos);
  if (pos && (pos->flags & SWP_SHOWWINDOW)) LoadUserList();
}

BOOL CUserSelectDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case IDC_USER_SELECT_INSERT: OnDataInsertButton(); return TRUE;
    case IDOK: OnOKButtonClicked(); return TRUE;
    default: break;
  }
  return CXTPResizeDialog::OnCommand(wParam, lParam);
}

BOOL CUserSelectDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr && hdr->idFrom == IDC_USER_SELECT_LIST && hdr->code == static_cast<UINT>(XTP_NM_REPORT_ITEMBUTTONCLICK)) {
    OnUserListReportButtonClick(hdr, result);
    return TRUE;
  }
  return CXTPResizeDialog::OnNotify(wParam, lParam, result);
}

void CUserSelectDlg::OnUserListReportButtonClick(NMHDR* hdr, LRESULT* result) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTITEMCONTROL*>(hdr);
  if (!nm || !nm->pRow || !nm->pItem || !nm->pItemControl) return;
  auto* record = dynamic_cast<CMyReportRecordBase*>(nm->pRow->GetRecord());
  if (!record) return;
  m_dwSelUserIdx = static_cast<DWORD>(record->GetNumberValue(USER_COL_IDX));
  m_strSelUserName = record->GetTextValue(USER_COL_NAME);
  m_strSelUserEmail = record->GetTextValue(USER_COL_EMAIL);
  if (result) *result = 1;
  if (!m_dwSelUserIdx || m_strSelUserName.IsEmpty()) return;
  if (m_callback2 && m_pCallbackContext2) {
    m_callback2(m_pCallbackContext2, m_pCallbackData2, 1, m_dwCallerValue, m_nCallerNumber1, m_nCallerNumber2,
                m_dwSelUserIdx, m_strSelUserName, m_strSelUserEmail, 0, nullptr);
  } else if (m_callback && m_pCallbackContext) {
    m_callback(m_pCallbackContext, m_pCallbackData, 1, m_dwSelUserIdx, 0, 0, 0, m_strSelUserName, nullptr, 0);
  }
  EndDialog(IDOK);
}

void CUserSelectDlg::SetUserSelectCallback(void* context, void* data, callbackdef_on_user_selected callback) {
  m_pCallbackContext = context;
  m_pCallbackData = data;
  m_callback = callback;
}

void CUserSelectDlg::SetUserSelectCallback2(DWORD value, int number1, int number2, LPCTSTR text, LPCTSTR unused,
                                            login_info_s* login, void* data, void* context,
                                            callbackdef_on_user_selected2 callback) {
  (void)unused;
  m_dwCallerValue = value;
  m_nCallerNumber1 = number1;
  m_nCallerNumber2 = number2;
  size_t n = 0;
  if (text)
    while (n < USER_SELECT_TEXT_CHARS - 1 && text[n]) ++n;
  // Never end the copy between the two halves of a surrogate pair.
  if (n && n == USER_SELECT_TEXT_CHARS - 1 && text[n] && (text[n - 1] & 0xFC00) == 0xD800) --n;
  if (n) std::memcpy(m_szCallerText, text, n * sizeof(TCHAR));
  m_szCallerText[n] = 0;
  m_pLoginInfo = login;
  m_pCallbackData2 = data;
  m_pCallbackContext2 = context;
  m_callback2 = callback;
}

CStringA CUserSelectDlg::BuildUserListUrl(const login_info_s* login) {
  if (!login) return CStringA();
  TCHAR host[256] = {};
  if (GfxGetMakerWebHost(host, static_cast<int>(std::size(host))) <= 0) return CStringA();
  kv_url::Query q;
  q.Num("co", login->com_idx)
      .Num("br", login->branch_idx)
      .Text("prjc", LOGIN_INFO_GET_W(*login, project_code))
      .Num("prj", login->project_idx)
      .Text("uid", LOGIN_INFO_GET_W(*login, login_id))
      .Num("uidx", login->user_idx)
      .Num("ut", login->user_type)
      .Bytes("tk", login->token2)
      .Bytes("cvc", login->cvc)
      .Bytes("cvc2", login->cvc2)
      .Raw("rsp", "xml");
  const std::string url = "http://" + platform::WideToUtf8(host) + "/api/member/user-list.aspx?" + q.text();
  // A cut request would lose its last parameters: none is sent instead.
  if (url.size() > USER_SELECT_URL_BYTES - 1) return CStringA();
  return CStringA(url.c_str());
}

int CUserSelectDlg::LoadUserList(DWORD d1, DWORD d2, DWORD d3, DWORD d4, LPCTSTR text, SYSTEMTIME* from,
                                 SYSTEMTIME* to, int number) {
  (void)d1, (void)d2, (void)d3, (void)d4, (void)text, (void)from, (void)to, (void)number;
  const CStringA url = BuildUserListUrl(m_pLoginInfo);
  if (url.IsEmpty()) return 0;
  char* reply = nullptr;
  size_t length = 0;
  int status = 0;
  const app_run_setting_s* s = m_pSettings;
  GfxHttpGetDataUsingCurl(url, USER_SELECT_TIMEOUT_MS, &reply, &length, &status, s ? s->http_c_api_key : nullptr,
                          s ? s->http_c_api_uid : nullptr, s ? s->http_c_api_uidx : 0, s ? s->http_c_api_token : 0,
                          nullptr, nullptr, USER_SELECT_AGENT, nullptr, nullptr);
  if (!reply || !length) {
    std::free(reply);
    return 0;
  }
  TCHAR* wide = StrIsUTF8TextDetected(reply) ? StrUTF8toWideChar(reply, static_cast<int>(length), TRUE, nullptr)
                                             : StrANSItoWideChar(reply, nullptr, static_cast<int>(length));
  std::free(reply);
  if (wide) {
    ParseUserXMLData(wide, 2);
    std::free(wide);
  }
  return 0;
}

int CUserSelectDlg::ParseUserXMLData(LPCTSTR reply, int encoding) {
  (void)encoding;
  m_wndUserList.ResetContent(FALSE);
  int added = 0;
  std::string utf8 = reply ? platform::WideToUtf8(reply) : std::string();
  if (utf8.size() >= 3 && std::memcmp(utf8.data(), "\xEF\xBB\xBF", 3) == 0) utf8.erase(0, 3);
  TiXmlDocument doc;
  const TiXmlElement* root = nullptr;
  if (!utf8.empty() && kv_xml::IsBoundedXml(utf8, kMaxReplyDepth)) {
    doc.Parse(utf8.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (!doc.Error()) root = doc.RootElement();
  }
  if (root && std::strcmp(root->Value(), "data") == 0) {
    const TiXmlElement* error = root->FirstChildElement("error");
    int num = 0;
    const bool failed = error && error->QueryIntAttribute("num", &num) == TIXML_SUCCESS && num != 0;
    const TiXmlElement* users = root->FirstChildElement("users");
    if (!failed && users) {
      for (const TiXmlElement* u = users->FirstChildElement("user"); u; u = u->NextSiblingElement()) {
        unsigned idx = 0;
        if (const char* v = u->Attribute("idx")) idx = static_cast<unsigned>(std::strtoul(v, nullptr, 10));
        const std::u16string id = AttrW(u, "id"), name = AttrW(u, "name"), tel = AttrW(u, "tel"),
                             email = AttrW(u, "email");
        m_pLastRecord = new CUserInfoRecord(static_cast<DWORD>(added + 1), idx, id.c_str(), name.c_str(),
                                            tel.c_str(), email.c_str(), 0, 0, 0, u"");
        m_wndUserList.AddRecord(m_pLastRecord);
        ++added;
      }
    }
  }
  m_wndUserList.Populate();
  return added;
}

void CUserSelectDlg::AddUserData(DWORD rowNumber, DWORD userIdx, int workPosition, int approvalType, int selection,
                                 LPCTSTR name, LPCTSTR memo, BYTE populate) {
  if (userIdx) {
    m_pLastRecord =
        new CUserInfoRecord(rowNumber, userIdx, name, name, u"", u"", workPosition, approvalType, selection, memo);
    m_wndUserList.AddRecord(m_pLastRecord);
  }
  if (populate) m_wndUserList.Populate();
}

int CUserSelectDlg::callback_custom_data_loaded(void* context, DWORD rowNumber, DWORD userIdx, int workPosition,
                                                int approvalType, int selection, LPCTSTR name, LPCTSTR memo,
                                                BYTE populate) {
  if (auto* dlg = static_cast<CUserSelectDlg*>(context))
    dlg->AddUserData(rowNumber, userIdx, workPosition, approvalType, selection, name, memo, populate);
  return 1;
}

void CUserSelectDlg::InitVars() {
  m_dwSelUserIdx = 0;
  m_strSelUserName.Empty();
}

// The document approval dialog: the document's print form, approval actions and printing.
#include "doc_approve_dlg.h"

#include <iterator>

#ifndef CURL_DISABLE_DEPRECATION
#define CURL_DISABLE_DEPRECATION
#endif
#include <curl/curl.h>
#include <openssl/crypto.h>

#include "business_constraints.h"
#include "doc_html_fill.h"
#include "edm_docs.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/msgbox.h"
#include "str_number.h"
#include "str_webapi.h"

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

namespace {

// These four styles are shared by rows of kItems. Group boxes and labels leave out WS_TABSTOP, so
// Tab stops only at controls that take input; the approve button spells out its own style because
// it alone is the default button.
constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kCheck = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kGroup = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;
constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | SS_LEFT;

// Positions and sizes are in dialog units. No row starts above y 281, which leaves the upper part
// of the 455 by 356 dialog free for the HTML view that OnInitDialog creates at run time.
const DialogItemTemplate kItems[] = {
    {WC_EDIT, u"", IDC_DOC_APPROVE_PASSWORD, 264, 295, 74, 14,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_PASSWORD | ES_AUTOHSCROLL, 0},
    {WC_BUTTON, u"결제\n\n승인", IDC_DOC_APPROVE_APPROVE, 239, 312, 39, 40,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {WC_BUTTON, u"반려", IDC_DOC_APPROVE_REJECT, 279, 312, 39, 40, kButton, 0},
    {WC_BUTTON, u"리뷰 요청", IDC_DOC_APPROVE_REVIEW, 319, 312, 39, 40, kButton, 0},
    {WC_EDIT, u"", IDC_DOC_APPROVE_COMMENT, 37, 319, 200, 32,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 0},
    {WC_BUTTON, u"정보 보강 필요(반려 및 리뷰 사유)", IDC_DOC_APPROVE_INFO_NEEDED, 61, 295, 111, 10, kCheck, 0},
    {WC_BUTTON, u"미리보기", IDC_DOC_APPROVE_PREVIEW, 371, 298, 38, 17, kButton, 0},
    {WC_BUTTON, u"인쇄 설정", IDC_DOC_APPROVE_PAGE_SETUP, 371, 318, 38, 17, kButton, 0},
    {WC_BUTTON, u"인쇄", IDC_DOC_APPROVE_PRINT, 413, 298, 38, 17, kButton, 0},
    {WC_BUTTON, u"창 닫기", IDCANCEL, 413, 318, 38, 17, kButton, 0},
    {WC_BUTTON, u"결제 및 반려", IDC_DOC_APPROVE_GROUP_ACT, 0, 281, 362, 75, kGroup, 0},
    {WC_STATIC, u"코멘트", IDC_DOC_APPROVE_LABEL_COMMENT, 7, 320, 21, 8, kLabel, 0},
    {WC_STATIC, u"암호", IDC_DOC_APPROVE_LABEL_PASSWORD, 248, 297, 14, 8, kLabel, 0},
    {WC_BUTTON, u"인쇄", IDC_DOC_APPROVE_GROUP_PRINT, 366, 284, 89, 70, kGroup, 0},
    {WC_BUTTON, u"영수증 확인함", IDC_DOC_APPROVE_RECEIPT, 4, 295, 54, 10, kCheck, 0},
};
// The item count comes from std::size, so a row added to kItems is picked up without a second
// edit.
const DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  455,
                                  356,
                                  u"전자결제 결제",
                                  u"굴림",
                                  10,
                                  kItems,
                                  static_cast<UINT>(std::size(kItems))};
// Ties the template to IDD_DOC_APPROVE_DLG, the id that the constructor and Create hand to the
// base class. It is given the address of kTemplate, so both the template and kItems have to stay
// static objects.
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_DOC_APPROVE_DLG), &kTemplate,
                                                       sizeof kTemplate);

// The seven icon buttons and their icons.
const struct {
  // Row i belongs to m_buttons[i] in both DoDataExchange and OnInitDialog, so a new row also needs
  // a slot in m_buttons.
  int id;
  int icon;
} kButtonIcons[7] = {{IDC_DOC_APPROVE_APPROVE, 139}, {IDC_DOC_APPROVE_REJECT, 166}, {IDC_DOC_APPROVE_REVIEW, 170},
                     {IDC_DOC_APPROVE_PREVIEW, 161}, {IDC_DOC_APPROVE_PAGE_SETUP, 159}, {IDC_DOC_APPROVE_PRINT, 162},
                     {IDCANCEL, 144}};

}  // namespace

// Only stores its arguments; the window comes later through Create. The docIdx kept here is the
// one DoApproveDoc sends until SetDocInfo replaces it.
CDocApproveDlg::CDocApproveDlg(CWnd* parent, app_run_setting_s* settings, const login_info_s* login, int docIdx,
                               BYTE extra, BYTE docType)
    : CXTPResizeDialog(IDD_DOC_APPROVE_DLG, parent),
      m_parent(parent),
      m_settings(settings),
      m_docIdx(docIdx),
      m_docType(docType),
      m_extraAtCreate(extra) {
  // The login is copied, so the caller's record need not outlive the dialog. A null login leaves
  // m_login as its own initialisation made it.
  if (login) m_login = *login;
  InitVars();
}

// The call is qualified because virtual dispatch has ended at this class by now, and the base
// destructor could no longer reach the override that takes down m_html. The wipe covers a password
// still held in the member when the dialog goes.
CDocApproveDlg::~CDocApproveDlg() {
  CDocApproveDlg::DestroyWindow();
  WipePassword();
}

// The order matters: clear() sets the size to 0, so cleansing after it would touch nothing.
// OPENSSL_cleanse is used because a compiler may drop a plain memset on memory that is not read
// again. The length is in bytes, so an 8-character password clears 16.
void CDocApproveDlg::WipePassword() {
  if (!m_password.empty()) OPENSSL_cleanse(m_password.data(), m_password.size() * sizeof(char16_t));
  m_password.clear();
}

// A second call while the window exists returns FALSE and creates nothing. A null parent falls
// back to the one given to the constructor.
BOOL CDocApproveDlg::Create(CWnd* parent) {
  if (m_hWnd) return FALSE;
  return CXTPResizeDialog::Create(IDD_DOC_APPROVE_DLG, parent ? parent : m_parent);
}

// Takes the HTML view down first, while its parent window still exists. Without a window it
// returns FALSE, so the destructor can call it after an explicit DestroyWindow.
BOOL CDocApproveDlg::DestroyWindow() {
  if (m_html.GetSafeHwnd()) m_html.DestroyWindow();
  if (!m_hWnd) return FALSE;
  return CXTPResizeDialog::DestroyWindow();
}

// A null login keeps the earlier one. The new login is used from the next SetDocInfo or
// DoApproveDoc call on.
void CDocApproveDlg::SetLoginInfo(const login_info_s* login) {
  if (login) m_login = *login;
}

// The context and value are handed back unchanged by DoApproveDoc. They are kept as plain
// pointers, so they must stay valid as long as the callback is set; a null callback turns the
// notice off.
void CDocApproveDlg::SetWorkEndedNotiCallback(CWnd* context, doc_work_ended_callback_t callback, void* value) {
  m_notiContext = context;
  m_notiCallback = callback;
  m_notiValue = value;
}

// Resets the details to their defaults but carries the print form across the reset. A caller that
// wants the form gone as well has to empty it afterwards, as SetDocInfo does.
void CDocApproveDlg::InitVars() {
  const CString printform = m_doc.printform;
  m_doc = Details{};
  m_doc.printform = printform;
  m_htmlMode = 1;
}

// Runs in both directions: UpdateData(TRUE) in DoApproveDoc reads the boxes into the members. The
// DDX_Control loop attaches m_buttons on the first pass, and SetIcon in OnInitDialog depends on
// that.
void CDocApproveDlg::DoDataExchange(CDataExchange* dx) {
  CXTPResizeDialog::DoDataExchange(dx);
  for (size_t i = 0; i < std::size(kButtonIcons); ++i) DDX_Control(dx, kButtonIcons[i].id, m_buttons[i]);
  DDX_Text(dx, IDC_DOC_APPROVE_PASSWORD, m_password);
  DDX_Text(dx, IDC_DOC_APPROVE_COMMENT, m_comment);
  DDX_Check(dx, IDC_DOC_APPROVE_INFO_NEEDED, m_infoNeeded);
  DDX_Check(dx, IDC_DOC_APPROVE_RECEIPT, m_receiptConfirmed);
}

// The base call comes first because it runs the data exchange that attaches the buttons. The view
// must then exist before RefreshUI writes into it and before SetResize registers it.
BOOL CDocApproveDlg::OnInitDialog() {
  CXTPResizeDialog::OnInitDialog();
  RECT rc{};
  GetClientRect(&rc);
  // Leaves a 6 pixel margin and 130 pixels at the bottom for the action controls. A client area of
  // 700 by 600 gives the view the rectangle (6, 6) to (694, 470).
  rc.left += 6;
  rc.right -= 6;
  rc.top += 6;
  rc.bottom -= 130;
  // A very small client area would turn the rectangle inside out. With a height of 100, bottom
  // becomes -30 and is raised to 6, which gives an empty view.
  if (rc.right < rc.left) rc.right = rc.left;
  if (rc.bottom < rc.top) rc.bottom = rc.top;
  // WS_EX_APPWINDOW gives the dialog its own taskbar button although it has a parent;
  // SWP_FRAMECHANGED makes the changed style take effect.
  ModifyStyleEx(0, WS_EX_APPWINDOW, SWP_FRAMECHANGED);
  for (size_t i = 0; i < std::size(kButtonIcons); ++i) m_buttons[i].SetIcon(kButtonIcons[i].icon);
  if (!m_html.GetSafeHwnd() && m_html.Create(u"", WS_CHILD | WS_VISIBLE, rc, this, IDC_DOC_APPROVE_HTML))
    m_html.Navigate(u"about:blank");
  // Shows whatever SetDocInfo loaded before the window existed, since RefreshUI returns at once
  // while there is no view.
  RefreshUI();
  // The two pairs say what share of a size change the top left and bottom right corners follow.
  // {0,0},{1,1} stretches the view both ways, {0,1},{1,1} widens a control and moves it down,
  // {0,1},{0,1} only moves it down, and {1,1},{1,1} keeps it at the bottom right.
  SetResize(&m_html, {0, 0}, {1, 1});
  for (UINT id : {IDC_DOC_APPROVE_COMMENT, IDC_DOC_APPROVE_INFO_NEEDED, IDC_DOC_APPROVE_GROUP_ACT})
    SetResize(id, {0, 1}, {1, 1});
  for (UINT id : {IDC_DOC_APPROVE_RECEIPT, IDC_DOC_APPROVE_LABEL_COMMENT}) SetResize(id, {0, 1}, {0, 1});
  for (UINT id : {IDC_DOC_APPROVE_APPROVE, IDC_DOC_APPROVE_REJECT, IDC_DOC_APPROVE_REVIEW, IDC_DOC_APPROVE_PREVIEW,
                  IDC_DOC_APPROVE_PAGE_SETUP, IDC_DOC_APPROVE_PRINT, IDCANCEL, IDC_DOC_APPROVE_PASSWORD,
                  IDC_DOC_APPROVE_LABEL_PASSWORD, IDC_DOC_APPROVE_GROUP_PRINT})
    SetResize(id, {1, 1}, {1, 1});
  return TRUE;
}

// Loads one document into m_doc and returns the loader's result, or 0 when the load was not tried.
// The key is only tested for zero; docIdx selects the document. It can run before Create, because
// OnInitDialog draws what is held by then.
int CDocApproveDlg::SetDocInfo(int key, int docIdx, BYTE docType, BYTE extra, BOOL refresh) {
  m_extraAtLoad = extra;
  curl_global_init(CURL_GLOBAL_ALL);
  CURL* curl = curl_easy_init();
  int result = 0;
  if (key != 0 && docIdx != 0 && curl && m_settings) {
    m_docIdx = docIdx;
    m_docType = docType;
    // Reset before loading, so a field the loader does not fill cannot keep the previous
    // document's value.
    InitVars();
    // InitVars keeps the old print form, so it is emptied here; otherwise a failed load would show
    // the last document's form.
    m_doc.printform.Empty();
    char url[2048] = {};
    StrMakeScriptApiUrl(url, m_settings->web_api_url ? m_settings->web_api_url : u"", u"erp/docs_list",
                        m_settings->server_script_type, nullptr, nullptr, nullptr);
    Details& d = m_doc;
    // A set of pointers into m_doc, so the loader's results land straight in the members. The
    // braces leave each pointer that is not assigned below null.
    edm_doc_detail_out_s out{};
    out.type = &d.type;
    out.importance = &d.importance;
    out.free_flag = &d.free_flag;
    out.is_finished = &d.is_finished;
    out.approve_state = &d.approve_state;
    out.option_flag = &d.option_flag;
    out.approved_cnt = &d.approved_cnt;
    out.agree_state = &d.agree_state;
    out.sent_state = &d.sent_state;
    out.review_state = &d.review_state;
    out.req_type = &d.req_type;
    out.receipt_status = &d.receipt_status;
    out.file_cnt = &d.file_cnt;
    out.type_idx = &d.type_idx;
    out.user_idx = &d.user_idx;
    out.company = &d.company;
    out.preserve_year = &d.preserve_year;
    out.cost_total = &d.cost_total;
    out.value_use = &d.value_use;
    out.cost_unit = &d.cost_unit;
    out.preserve_days = &d.preserve_days;
    out.title = &d.title;
    out.code = &d.code;
    out.client_company = &d.client_company;
    out.client_com_ceo = &d.client_com_ceo;
    out.client_postcode = &d.client_postcode;
    out.client_biz_num = &d.client_biz_num;
    out.client_dept = &d.client_dept;
    out.client_name = &d.client_name;
    out.client_tel = &d.client_tel;
    out.client_hphone = &d.client_hphone;
    out.client_fax = &d.client_fax;
    out.client_email = &d.client_email;
    out.client_address = &d.client_address;
    out.client_url = &d.client_url;
    out.client_bank = &d.client_bank;
    out.client_bank_acc_num = &d.client_bank_acc_num;
    out.client_bank_owner = &d.client_bank_owner;
    out.approver_ids = &d.approver_ids;
    out.approver_names = &d.approver_names;
    out.referer_ids = &d.referer_ids;
    out.referer_names = &d.referer_names;
    out.user_name = &d.user_name;
    out.destination = &d.destination;
    out.substituter_name = &d.substituter_name;
    out.approve_states = &d.approve_states;
    out.approve_comments = &d.approve_comments;
    out.approve_dates = &d.approve_dates;
    out.contents = &d.contents;
    out.base_date = &d.base_date;
    out.start_date = &d.start_date;
    out.end_date = &d.end_date;
    out.last_updated = &d.last_updated;
    out.printform = &d.printform;
    out.cost_detail = &d.cost_detail;
    int code = -1;
    result = GfxLoadEDMDocDetail(curl, url, m_settings, &m_login, docIdx, &out, &code);
  }
  // Runs after a failed or skipped load too, so the view then shows whatever m_doc holds.
  if (refresh) RefreshUI();
  // The handle has to be released before curl_global_cleanup, which balances the curl_global_init
  // at the top.
  if (curl) curl_easy_cleanup(curl);
  curl_global_cleanup();
  return result;
}

// Fills the view from m_doc. While the view is busy nothing is written and it only takes the
// focus.
void CDocApproveDlg::RefreshUI() {
  if (!m_html.GetSafeHwnd()) return;
  if (!m_html.GetBusy()) {
    m_html.SetDocumentCharset(u"euc-kr");
    m_html.SetDocumentHTML(u"<html><head></head><body></body></html>");
    // Works on a copy, so m_doc.printform keeps its placeholders and can be filled again at the
    // next refresh.
    CString form = m_doc.printform;
    RefineHtmlTextUsingDocDetails(form);
    // Only a form without a Content-Language gets the added meta tag and the charset change.
    // CString::Replace is case-sensitive, so only an upper-case <HEAD> matches.
    if (form.Find(u"Content-Language") < 0) {
      form.Replace(u"<HEAD>", u"<HEAD><meta http-equiv=\"Content-Language\" content=\"euc-kr\">");
      form.Replace(u"charset=UTF-8", u"charset=euc-kr");
    }
    if (m_htmlMode) {
      m_html.SetDocumentHTML(form);
    } else {
      // Source mode: the brackets are escaped so the view shows the tags as text. For example <b>
      // becomes &lt;b&gt; inside the pre block.
      form.Replace(u"<", u"&lt;");
      form.Replace(u">", u"&gt;");
      CString page = u"<html><head><META content=\"text/html; charset=euc-kr\" http-equiv=Content-Type></head>"
                     u"<body leftmargin=0 topmargin=0 rightmargin=0 bottommargin=0><pre>";
      page += form;
      page += u"</pre><body></html>";
      m_html.SetDocumentHTML(page);
    }
  }
  m_html.SetFocus();
}

// The cost details are converted first because the filler takes them as ready HTML. An empty form
// has no placeholders and is left as it is.
void CDocApproveDlg::RefineHtmlTextUsingDocDetails(CString& html) const {
  if (html.IsEmpty()) return;
  CString costHtml;
  ReformatTextToHTML(m_doc.cost_detail, costHtml);
  kv_business::FillDocHtmlPlaceholders(html, m_doc, m_doc.type, costHtml);
}

// A null text leaves out untouched, so the caller's string stays empty and the cost placeholder
// gets no table.
void CDocApproveDlg::ReformatTextToHTML(LPCTSTR costText, CString& out) {
  if (costText) GfxReformatTextToHTMLForPrintForm(costText, out);
}

// Sends one action to the server; Act treats only a result of 1 as success. Two early exits return
// 0: a missing password sets error, and a refused question sets m_declined, which is how Act tells
// them from a failed call.
int CDocApproveDlg::DoApproveDoc(LPCTSTR question, int action, CString& error) {
  m_declined = FALSE;
  error.Empty();
  if (m_hWnd) UpdateData(TRUE);
  // Approving and rejecting need a password, a review request does not. The test comes before the
  // question, so the user is not asked about an action that cannot go out.
  if ((action == DOC_APPROVE_ACTION_APPROVE || action == DOC_APPROVE_ACTION_REJECT) && m_password.empty()) {
    error = u"Enter Password.";
    return 0;
  }
  if (::MessageBox(m_hWnd, question ? question : u"", MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION) !=
      IDYES) {
    m_declined = TRUE;
    return 0;
  }
  curl_global_init(CURL_GLOBAL_ALL);
  CURL* curl = curl_easy_init();
  int result = 0;
  if (curl && m_settings) {
    char url[2048] = {};
    StrMakeScriptApiUrl(url, m_settings->web_api_url ? m_settings->web_api_url : u"", u"erp/doc_approve",
                        m_settings->server_script_type, nullptr, nullptr, nullptr);
    // A company of 0 in the loaded details falls back to the company of the login.
    const uint32_t company = m_doc.company ? m_doc.company : m_login.com_idx;
    BYTE finished = 0;
    int code = -1;
    result = GfxEDMDocApprove(curl, url, m_settings, &m_login, company, m_docIdx, m_password.c_str(), action,
                              m_comment.c_str(), m_infoNeeded ? 1 : 0, m_receiptConfirmed ? 1 : 0, 0, &finished,
                              &code);
  }
  WipePassword();  // read again from its box at the next action
  // Told about failures as well, with the result as third argument. The two early exits above
  // return before this point and send no notice.
  if (m_notiCallback) m_notiCallback(m_notiContext, m_notiValue, result, 0, u"", nullptr, nullptr, nullptr);
  if (curl) curl_easy_cleanup(curl);
  curl_global_cleanup();
  return result;
}

// Success only hides the window, so it can be shown again for another document. A refused question
// ends silently; otherwise the error text is shown if there is one, else the failure text.
void CDocApproveDlg::Act(LPCTSTR question, int action, LPCTSTR failure) {
  CString error;
  if (DoApproveDoc(question, action, error) == 1) {
    ShowWindow(SW_HIDE);
    return;
  }
  if (m_declined) return;
  ::MessageBox(m_hWnd, error.IsEmpty() ? failure : static_cast<LPCTSTR>(error), MSGBOX_CAPTION_ERROR,
               MB_OK | MB_ICONERROR);
}

void CDocApproveDlg::OnDataInsertButton() {
  Act(u"Do you wan to approve?\n(If entered Password is different, does not Approve.)", DOC_APPROVE_ACTION_APPROVE,
      u"Failed to Approve\nPlease check Password.");
}

void CDocApproveDlg::OnDataRejectButton() {
  Act(u"Reject?\nReject되면 문서를 재 작성해야 합니다.\n정보 보강을 요청하시려면, Review 요청을 권해 드립니다.",
      DOC_APPROVE_ACTION_REJECT, u"Reject하지 못했습니다.\nPassword를 확인해 주세요.");
}

void CDocApproveDlg::OnDataReviewButton() {
  Act(u"Review 요청할까요?\n간단한 코멘트를 입력해 주시길 권해드립니다.\nPassword는 입력하지 않아도 됩니다.",
      DOC_APPROVE_ACTION_REVIEW, u"Approve하지 못했습니다.\nPassword를 확인해 주세요.");
}

void CDocApproveDlg::OnBnClickedDataPreviewButton() {
  if (m_html.GetSafeHwnd()) m_html.PrintPreview();
}

void CDocApproveDlg::OnBnClickedDataPrintButton() {
  if (m_html.GetSafeHwnd()) m_html.PrintDocument();
}

// Left empty so that Enter does not close the dialog through the base class.
void CDocApproveDlg::OnOK() {}

// Hides instead of closing, which keeps the window and the loaded details for the next use.
void CDocApproveDlg::OnCancel() { ShowWindow(SW_HIDE); }

BOOL CDocApproveDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // BN_CLICKED is 0. The close button's IDCANCEL has no case here and goes to the base class,
  // which ends in OnCancel.
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_DOC_APPROVE_APPROVE: OnDataInsertButton(); return TRUE;
      case IDC_DOC_APPROVE_REJECT: OnDataRejectButton(); return TRUE;
      case IDC_DOC_APPROVE_REVIEW: OnDataReviewButton(); return TRUE;
      case IDC_DOC_APPROVE_PREVIEW: OnBnClickedDataPreviewButton(); return TRUE;
      case IDC_DOC_APPROVE_PRINT: OnBnClickedDataPrintButton(); return TRUE;
      case IDC_DOC_APPROVE_PAGE_SETUP: OnBnClickedDataPageSetupButton(); return TRUE;
      default: break;
    }
  }
  return CXTPResizeDialog::OnCommand(wParam, lParam);
}

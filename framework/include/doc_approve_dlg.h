#pragma once
// CDocApproveDlg: one electronic document shown as its printed form, with
// approve, reject and review-request actions (password and comment) and the
// form's print and print preview. Made once per view as a modeless dialog
// (template 115) and kept, hidden between documents: SetDocInfo loads a
// document, ShowWindow shows it.
//
// The print form is the document type's HTML template from the server; its
// "$...$" placeholders are replaced, in one pass, by the document's details
// (HTML-escaped, "&nbsp;" for an empty value), so a value that holds a
// placeholder stays as written. The form is shown in a rich-text view that
// runs no scripts and loads nothing.
//
// The approval goes through GfxEDMDocApprove with the two check boxes as the
// "review" and "receipt" flags and the document's company (the user's when
// the detail gives none): a document of another company is refused before
// anything is sent, and the password only goes over https or to a loopback
// host. Answering No to the question sends nothing and shows no box.
#include <cstdint>

#include "app_run_setting.h"
#include "brennic_api.h"
#include "button_st.h"
#include "html_text_view.h"
#include "login_info.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "xtp_resize_dialog.h"

#define IDD_DOC_APPROVE_DLG 115
#define IDC_DOC_APPROVE_PASSWORD 953
#define IDC_DOC_APPROVE_APPROVE 366
#define IDC_DOC_APPROVE_REJECT 651
#define IDC_DOC_APPROVE_REVIEW 665
#define IDC_DOC_APPROVE_COMMENT 571
#define IDC_DOC_APPROVE_INFO_NEEDED 539
#define IDC_DOC_APPROVE_PREVIEW 643
#define IDC_DOC_APPROVE_PAGE_SETUP 464
#define IDC_DOC_APPROVE_PRINT 470
#define IDC_DOC_APPROVE_GROUP_ACT 216
#define IDC_DOC_APPROVE_LABEL_COMMENT 298
#define IDC_DOC_APPROVE_LABEL_PASSWORD 747
#define IDC_DOC_APPROVE_GROUP_PRINT 218
#define IDC_DOC_APPROVE_RECEIPT 846
#define IDC_DOC_APPROVE_HTML 975

// The actions of DoApproveDoc.
#define DOC_APPROVE_ACTION_APPROVE 1
#define DOC_APPROVE_ACTION_REVIEW 3
#define DOC_APPROVE_ACTION_REJECT 4

// Called after each sent action: the context window, the value, the
// action's result (1 success, 0 otherwise), 0, an empty text and three nulls.
typedef int (*doc_work_ended_callback_t)(CWnd* context, void* value, int result, int reserved, const TCHAR* text,
                                         void* reserved1, void* reserved2, void* reserved3);

class BRENNIC_API CDocApproveDlg : public CXTPResizeDialog {
 public:
  // Creates no window; `settings` stays the caller's and must outlive the dialog.
  CDocApproveDlg(CWnd* parent, app_run_setting_s* settings, const login_info_s* login, int docIdx, BYTE extra,
                 BYTE docType);
  ~CDocApproveDlg() override;

  // The modeless dialog from template 115 as a child of `parent`; non-zero on success.
  BOOL Create(CWnd* parent);
  using CXTPResizeDialog::Create;
  BOOL DestroyWindow() override;

  // Loads document `docIdx` (key and index not 0) and, with `refresh`, shows
  // it. 1 when the document was read, else 0.
  int SetDocInfo(int key, int docIdx, BYTE docType, BYTE extra, BOOL refresh);
  void SetLoginInfo(const login_info_s* login);
  const login_info_s* GetLoginInfo() const { return &m_login; }
  void SetCurCompany(uint32_t company) { m_curCompany = company; }
  uint32_t GetCurCompany() const { return m_curCompany; }
  // The bytes given at construction and by the last SetDocInfo (kept for the view; not used here).
  BYTE GetCreateByte() const { return m_extraAtCreate; }
  BYTE GetLoadByte() const { return m_extraAtLoad; }
  int GetDocIdx() const { return m_docIdx; }
  BYTE GetDocType() const { return m_docType; }
  void SetWorkEndedNotiCallback(CWnd* context, doc_work_ended_callback_t callback, void* value);

  // Reads the dialog's data, asks `question` (Yes/No) and sends the action
  // (1 approve, 4 reject, 3 review). 1 on success; 0 with "Enter Password."
  // for an approval or rejection without a password, 0 with an empty error
  // after No (WasDeclined then answers TRUE), else 0.
  int DoApproveDoc(LPCTSTR question, int action, CString& error);
  BOOL WasDeclined() const { return m_declined; }

  // Shows the current document in the HTML view (when there is one).
  void RefreshUI();
  // Replaces the placeholders of `html` by the document's details.
  void RefineHtmlTextUsingDocDetails(CString& html) const;
  // A cost text as an HTML table appended to `out` (columns at least 3 wide;
  // cells and captions escaped).
  static void ReformatTextToHTML(LPCTSTR costText, CString& out);
  void InitVars();

  CHtmlTextView* GetHtmlView() { return m_html.GetSafeHwnd() ? &m_html : nullptr; }
  void SetHtmlMode(BOOL html) { m_htmlMode = html ? 1 : 0; }

  // ---- the document (as read by SetDocInfo; public for the view that owns the dialog) ----
  struct Details {
    uint32_t user_idx = 0, type_idx = 0, company = 0;  // company: 0 when the detail gives none
    CString user_name, substituter_name, destination, approver_ids, approver_names, approve_states,
        approve_comments, approve_dates, referer_ids, referer_names, code, title, contents;
    BYTE type = 0, importance = 0, option_flag = 0, free_flag = 0;
    CString client_company, client_com_ceo, client_postcode, client_biz_num, client_dept, client_name, client_tel,
        client_hphone, client_fax, client_email, client_url, client_address, client_bank, client_bank_acc_num,
        client_bank_owner;
    CString cost_detail;
    double cost_total = 0, value_use = 0, preserve_year = 0;
    int cost_unit = 0;
    int32_t preserve_days = 0;
    BYTE sent_state = 0, approve_state = 0, agree_state = 0, is_finished = 0, review_state = 0, receipt_status = 0,
         req_type = 0, approved_cnt = 0, file_cnt = 0;
    SYSTEMTIME last_updated{}, base_date{}, start_date{}, end_date{};
    CString printform;
  };
  Details m_doc;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;      // nothing: Enter does not close the dialog
  void OnCancel() override;  // hides the dialog

  void OnDataInsertButton();
  void OnDataReviewButton();
  void OnDataRejectButton();
  void OnBnClickedDataPreviewButton();
  void OnBnClickedDataPrintButton();
  void OnBnClickedDataPageSetupButton() {}

 private:
  void Act(LPCTSTR question, int action, LPCTSTR failure);

  CWnd* m_parent;
  app_run_setting_s* m_settings;
  login_info_s m_login{};
  int m_docIdx;
  BYTE m_docType;
  BYTE m_extraAtCreate;
  BYTE m_extraAtLoad = 0;
  uint32_t m_curCompany = 0;
  BYTE m_htmlMode = 1;
  BOOL m_declined = FALSE;

  std::u16string m_password;  // wiped after each action and with the dialog
  void WipePassword();
  std::u16string m_comment;
  int m_infoNeeded = 0;
  int m_receiptConfirmed = 0;

  CWnd* m_notiContext = nullptr;
  doc_work_ended_callback_t m_notiCallback = nullptr;
  void* m_notiValue = nullptr;

  CButtonST m_buttons[7];
  CHtmlTextView m_html;
};

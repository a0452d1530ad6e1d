#pragma once
// CUserSelectDlg: picks one member of the company from the user list of the
// maker's web server (GfxGetMakerWebHost) and hands the pick to the caller's
// callback, e.g. to add an approver to a document route. The framework
// exports the dialog and its record class for plug-ins.
//
// Every showing of the dialog fetches the list again with the login record
// given to SetUserSelectCallback2; without that record, or without a host
// setting, nothing is requested and the list stays as it is. Every value of
// the request's query is percent-escaped (UTF-8), so a value can never add a
// parameter; a request longer than USER_SELECT_URL_BYTES - 1 bytes is not
// sent.
#include "app_run_setting.h"
#include "brennic_api.h"
#include "login_info.h"
#include "my_report_ctrl.h"
#include "my_report_record.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "xtp_resize_dialog.h"

class CEDMDocView;

#define IDD_USER_SELECT_DLG 137
enum : UINT {
  IDC_USER_SELECT_LIST = 947,
  IDC_USER_SELECT_INSERT = 366,
};
// The room of the request text (bytes, NUL included).
#define USER_SELECT_URL_BYTES 1024
#define USER_SELECT_AGENT "TARVEL-PC-AGENT-TOOL-by HTTP"
#define USER_SELECT_TIMEOUT_MS 50000
#define USER_SELECT_COLUMNS \
  u":#20,IDX:?20,ID:50,이름:50,전화:80,전자우편:80,직급:40,직무:60,선택:c40,결제/합의:c120,메모:#90"
// The clipboard format of rows dragged between route lists.
#define USER_SELECT_DRAG_FORMAT u"DocApproveRouteReport"

// Columns of the list.
enum : int {
  USER_COL_ROW = 0,
  USER_COL_IDX = 1,
  USER_COL_ID = 2,
  USER_COL_NAME = 3,
  USER_COL_TEL = 4,
  USER_COL_EMAIL = 5,
  USER_COL_POSITION = 6,
  USER_COL_APPROVAL = 7,
  USER_COL_SELECT = 8,
  USER_COL_ROUTE = 9,
  USER_COL_MEMO = 10,
};

// One user of the list. A negative work position, approval type or selection
// value gives an empty cell in its column. The selection cell carries the
// "선택" push button.
class BRENNIC_API CUserInfoRecord : public CMyReportRecordBase {
 public:
  CUserInfoRecord(DWORD rowNumber, DWORD userIdx, LPCTSTR loginId, LPCTSTR name, LPCTSTR phone, LPCTSTR email,
                  int workPosition, int approvalType, int selection, LPCTSTR memo);
  ~CUserInfoRecord() override;

  DWORD GetUserIdx();
  CString GetUserNameW();
  CString GetUserEmail();
  DWORD GetApprovalType();
  CString GetApprovalTypeText(CXTPReportColumns* columns = nullptr);
  // Text colour 0xFF0000 when the value is 1, else black.
  void SetApprovalType(DWORD value);
};

// Plain pick: (context, data, 1, user index, 0, 0, 0, name, null, 0).
typedef int (*callbackdef_on_user_selected)(void* context, void* data, BYTE picked, DWORD userIdx, BYTE b1, BYTE b2,
                                            BYTE b3, LPCTSTR name, LPCTSTR text, DWORD value);
// Extended pick: (context, data, 1, value, number1, number2, user index, name,
// e-mail, 0, null).
typedef int (*callbackdef_on_user_selected2)(void* context, void* data, BYTE picked, DWORD value, int number1,
                                             int number2, DWORD userIdx, LPCTSTR name, LPCTSTR email, int flag,
                                             LPCTSTR text);

// Room of the caller text of SetUserSelectCallback2 (49 characters and NUL).
#define USER_SELECT_TEXT_CHARS 50

class BRENNIC_API CUserSelectDlg : public CXTPResizeDialog {
 public:
  CUserSelectDlg(CWnd* parent = nullptr, app_run_setting_s* settings = nullptr, DWORD unused = 0, BYTE unused2 = 0);
  ~CUserSelectDlg() override;

  // Creates the dialog modelessly from its template; FALSE when it cannot.
  BOOL Create(CWnd* parent);
  using CXTPResizeDialog::Create;
  BOOL DestroyWindow() override;

  void SetUserSelectCallback(void* context, void* data, callbackdef_on_user_selected callback);
  // The text is cut to USER_SELECT_TEXT_CHARS - 1 characters.
  void SetUserSelectCallback2(DWORD value, int number1, int number2, LPCTSTR text, LPCTSTR unused,
                              login_info_s* login, void* data, void* context, callbackdef_on_user_selected2 callback);

  // Fetches the list and shows it; the arguments are not used. Returns 0.
  int LoadUserList(DWORD d1 = 0, DWORD d2 = 0, DWORD d3 = 0, DWORD d4 = 0, LPCTSTR text = nullptr,
                   SYSTEMTIME* from = nullptr, SYSTEMTIME* to = nullptr, int number = 0);
  // Fills the list from a reply ("data" / "error num" / "users" / "user");
  // the list is emptied first. Returns the number of users added.
  int ParseUserXMLData(LPCTSTR reply, int encoding);
  // Adds a row when userIdx is not 0 (the name as login id and name); with
  // `populate` the list is redrawn either way.
  void AddUserData(DWORD rowNumber, DWORD userIdx, int workPosition, int approvalType, int selection, LPCTSTR name,
                   LPCTSTR memo, BYTE populate);
  // Data-loader callback: context is the dialog. Returns 1.
  static int callback_custom_data_loaded(void* context, DWORD rowNumber, DWORD userIdx, int workPosition,
                                         int approvalType, int selection, LPCTSTR name, LPCTSTR memo, BYTE populate);

  void InitVars();
  void SetCurCompany(long company) { m_lCurCompany = company; }
  long GetCurCompany() const { return m_lCurCompany; }
  void SetDocView(CEDMDocView* view) { m_pDocView = view; }
  CEDMDocView* GetDocView() const { return m_pDocView; }

  // The request LoadUserList sends for a login record (empty when none is
  // built: no record, no host, or longer than the room).
  static CStringA BuildUserListUrl(const login_info_s* login);

  CMyReportCtrl* GetUserList() { return &m_wndUserList; }
  DWORD GetSelectedUserIdx() const { return m_dwSelUserIdx; }
  const CString& GetSelectedUserName() const { return m_strSelUserName; }
  const CString& GetSelectedUserEmail() const { return m_strSelUserEmail; }
  CUserInfoRecord* GetLastRecord() const { return m_pLastRecord; }

  void OnDataInsertButton() {}
  void OnOKButtonClicked();

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnWindowPosChanged(WINDOWPOS* pos) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnUserListReportButtonClick(NMHDR* hdr, LRESULT* result);

 private:
  CMyReportCtrl m_wndUserList;
  DWORD m_dwSelUserIdx = 0;
  CString m_strSelUserName;
  CString m_strSelUserEmail;
  CWnd* m_pParent = nullptr;
  app_run_setting_s* m_pSettings = nullptr;
  login_info_s* m_pLoginInfo = nullptr;
  void* m_pCallbackContext = nullptr;
  void* m_pCallbackData = nullptr;
  callbackdef_on_user_selected m_callback = nullptr;
  void* m_pCallbackContext2 = nullptr;
  void* m_pCallbackData2 = nullptr;
  callbackdef_on_user_selected2 m_callback2 = nullptr;
  DWORD m_dwCallerValue = 0;
  int m_nCallerNumber1 = 0;
  int m_nCallerNumber2 = 0;
  TCHAR m_szCallerText[USER_SELECT_TEXT_CHARS] = {};
  CEDMDocView* m_pDocView = nullptr;
  long m_lCurCompany = 0;
  CUserInfoRecord* m_pLastRecord = nullptr;
};

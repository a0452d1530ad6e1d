#pragma once
// CUserJoinDlg: the sign-up window of the login screen. A resizable modeless
// dialog that shows the server's member pages in the browser control: the
// sign-up form ("member/joinfrm") or the member's own information page
// ("member/myinfo"). It lives beside the login dialog (its synced window):
// moving this dialog puts the login dialog against its left edge.
//
// Every showing loads a fresh sign-up page. Enter and Escape do nothing; the
// window's close button blanks the page and hides the dialog.
//
// The page URL's query carries the run settings' identity and, with a login
// record, the user's; every value in it is percent-escaped (UTF-8), so a
// value can never add a parameter. A URL that would not fit its buffer is
// not built (the stored URL stays as it was).
#include <memory>

#include "app_run_setting.h"
#include "brennic_api.h"
#include "login_info.h"
#include "platform/base/cstring.h"
#include "platform/base/oledatetime.h"
#include "platform/base/types.h"
#include "platform/kits/web/web_browser2.h"
#include "platform/kits/propgrid/propgrid.h"
#include "xtp_prop_exchange.h"
#include "xtp_resize_dialog.h"

// The dialog's template of Brennic's resources and its controls.
#define IDD_USER_JOIN_DLG 136
enum : UINT {
  IDC_USER_JOIN_WEB_BROWSER = 975,
  IDC_USER_JOIN_STATIC = 900,
  IDC_USER_JOIN_EDIT = 728,
  IDC_USER_JOIN_OK = 366,
  IDC_USER_JOIN_KIND_COMPANY = 852,
  IDC_USER_JOIN_KIND_PERSON = 853,
  IDC_USER_JOIN_PROPERTY_GRID = 365,
};

// Page modes.
enum : BYTE {
  USER_JOIN_PAGE_MEMBER_INFO = 1,
  USER_JOIN_PAGE_JOIN = 2,
  USER_JOIN_PAGE_OUTSIDE_URL = 5,  // a URL set with SetWebUrl
};

// Account kinds of the two radio buttons.
enum : int {
  USER_JOIN_KIND_COMPANY = 0,  // company or sole proprietor
  USER_JOIN_KIND_PERSON = 1,   // person, member, employee
};

// Room of the page URL (characters, the terminating NUL included).
#define USER_JOIN_URL_CHARS 512

// The mail domain the e-mail field starts with ("@" and the domain), a
// setting of the process. Null or empty restores the default. The getter
// copies it into out (size characters, NUL included; cut to fit) and returns
// its length; 0 for a null out or size below 1.
#define GFX_DEFAULT_JOIN_MAIL_DOMAIN u"@gmail.com"
BRENNIC_CAPI void GfxSetJoinMailDomain(LPCTSTR suffix);
BRENNIC_CAPI int GfxGetJoinMailDomain(TCHAR* out, int size);

class BRENNIC_API CUserJoinDlg : public CXTPResizeDialog {
 public:
  CUserJoinDlg(CWnd* parent = nullptr, CWnd* syncedWnd = nullptr, login_info_s* login = nullptr,
               app_run_setting_s* settings = nullptr);
  ~CUserJoinDlg() override;

  // Creates the modeless dialog (hidden until shown); FALSE when it cannot be made.
  BOOL Create(CWnd* parent);
  using CXTPResizeDialog::Create;
  BOOL DestroyWindow() override;
  // Swallows Enter and Escape presses.
  BOOL PreTranslateMessage(MSG* msg) override;

  // Stores the mode and rebuilds the page URL of modes 1 and 2 (other modes
  // leave the URL as it was). The arguments after the mode are not used.
  void ResetUrl(const login_info_s* login, BYTE mode, BYTE unused = 0, int unused2 = 0, int unused3 = 0,
                int unused4 = 0, int unused5 = 0);
  // ResetUrl, then navigates: 1 when it navigated, 0 without a browser or URL.
  int RefreshUrl(const login_info_s* login, BYTE mode, BYTE unused = 0, int unused2 = 0, int unused3 = 0,
                 int unused4 = 0, int unused5 = 0);
  // Navigates to the stored URL when it is not empty and the browser exists.
  void Refresh();
  // Stores the URL (empty for null; one longer than USER_JOIN_URL_CHARS - 1
  // characters is not stored and leaves the URL empty) and the mode (5 when
  // `mode` is negative); with navigate set, Refresh follows.
  void SetWebUrl(LPCTSTR url, BOOL navigate, int mode);
  // Puts `wnd` directly left of this dialog at its top, size kept; show 1
  // shows it, 0 hides it, any other value leaves its visibility.
  void MoveSyncedWnd(CWnd* wnd, int show);

  // The grid form of company data (no window of the system creates it).
  // Creates the grid (id 365) in `rect` and fills it: 0 when the grid window
  // cannot be made (no items then), else 1.
  int CreateDataGrid(const RECT& rect);
  // (Re)builds the grid's items, bound to the form's texts; 1.
  int FillRoomDataToGrid();
  // The form's sign-up step: a message box tells there is nothing to send
  // while nothing is modified; else, after a Yes, AddNewMember.
  void OnDataInsertButton();
  // Marks the form as changed (a form that sends its data sets it).
  void SetDataModified(BOOL modified) { m_modified = modified; }
  BOOL GetDataModified() const { return m_modified; }
  CXTPPropertyGrid* GetUserInfoGridPtr() const { return m_grid.get(); }
  // The grid item of id 1 to 21 (null before filling or out of range).
  CXTPPropertyGridItem* GetGridItem(int id) const { return id >= 1 && id <= 21 ? m_items[id] : nullptr; }

  // The sign-up call of the grid form: no request is sent; 0, message kept.
  int AddNewMember(int accountKind, CString& message);
  // 0 always; "변경된 사항이 없습니다." when nothing is modified.
  int DoRequestForVocation(CString& message);
  // Reads the child section "error" of the node: its "msg" into message,
  // its "num" into *code (when code is not null); an entry that is missing
  // leaves its output. Returns 1, whatever the node holds (null included).
  int ParseErrorCode(const CXTPPropExchangeXMLNode* node, CString& message, long* code);
  // No session is read from a reply here: returns 0, fills nothing.
  int ParseSessionInfo(const CXTPPropExchangeXMLNode* node, dual_login_s* dual, LPCTSTR text, CString& text1,
                       CString& text2, CString& text3, CString& text4);
  // No parsing: *result = 0xFFFFFFFF (when not null), returns 0.
  int ParseRecvData(const BYTE* data, int length, CString& text1, CString& text2, CString& text3, CString& text4,
                    DWORD* result);
  void InitVars();

  login_info_s* GetLoginInfo() const { return m_pLoginInfo; }
  void SetLoginInfo(login_info_s* login) { m_pLoginInfo = login; }
  void SetAppRunSettingInfo(app_run_setting_s* settings) { m_pAppRunSetting = settings; }
  long GetCurCompany() const { return m_curCompany; }
  void SetCurCompany(long company) { m_curCompany = company; }
  COleDateTime GetVacationStartDate() const { return m_vacationStart; }
  COleDateTime GetVacationEndDate() const { return m_vacationEnd; }
  void SetSyncedWnd(CWnd* wnd) { m_pSyncedWnd = wnd; }
  CWnd* GetSyncedWnd() const { return m_pSyncedWnd; }

  BYTE GetPageMode() const { return m_pageMode; }
  LPCTSTR GetWebUrl() const { return m_szUrl; }
  int GetAccountKind() const { return m_accountKind; }
  CWebBrowser2* GetBrowser() { return m_browser.GetSafeHwnd() ? &m_browser : nullptr; }
  // The form's texts as construction and InitVars leave them.
  const CString& GetCompanyId() const { return m_companyId; }
  const CString& GetCompanyName() const { return m_companyName; }
  const CString& GetHomepage() const { return m_homepage; }
  const CString& GetPhone() const { return m_phone; }
  const CString& GetMobilePhone() const { return m_mobilePhone; }
  const CString& GetEmail() const { return m_email; }
  const CString& GetDescription() const { return m_description; }

  // The page URL of `mode` for the run settings and the login record (may be
  // null); empty for modes other than 1 and 2, without settings or web-API
  // base, or when the URL would not fit USER_JOIN_URL_CHARS - 1 characters.
  static CString BuildPageUrl(const app_run_setting_s* settings, const login_info_s* login, BYTE mode);

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnWindowPosChanged(WINDOWPOS* pos) override;
  void OnMove(int x, int y) override;

 private:
  CWebBrowser2 m_browser;
  // The grid form's texts.
  CString m_companyId, m_companyName, m_bizNumber, m_homepage, m_bizType, m_bizItem, m_loginId, m_password,
      m_passwordConfirm, m_ceoName, m_email, m_mobilePhone, m_phone, m_fax, m_address, m_addressDetail, m_postcode,
      m_logoFile, m_mapFile, m_sealFile, m_description;
  BYTE m_pageMode = 0;
  BOOL m_navigateOnInit = FALSE;
  BOOL m_modified = FALSE;
  CWnd* m_pParent = nullptr;
  CWnd* m_pSyncedWnd = nullptr;
  login_info_s* m_pLoginInfo = nullptr;
  app_run_setting_s* m_pAppRunSetting = nullptr;
  long m_curCompany = 0;
  int m_accountKind = USER_JOIN_KIND_PERSON;
  COleDateTime m_vacationStart;
  COleDateTime m_vacationEnd;
  TCHAR m_szUrl[USER_JOIN_URL_CHARS] = {};
  std::unique_ptr<CXTPPropertyGrid> m_grid;
  CXTPPropertyGridItem* m_items[22] = {};
};

#pragma once
// CxMsgBoxWnd: the compact login window of a plug-in view that logs in by
// itself. It is the login dialog's smaller sibling: the same skinned window,
// shaped by its background picture ("res\\msgbox_bg.png" of the program
// folder by default), dragged by its body, modeless, with the login id,
// password and sub-password edits, a server combo, a login-type combo, the
// auto-login and certificate check boxes and the login, join and exit
// picture buttons, but without agency list, paste button, work-state label,
// file drop and join window. It works on one plain login_info_s record.
//
// Contract:
// - Construction reads "Auto Login" and "Certificate Login" of the profile
//   section "Settings" and the auto-login flag of the login settings key
//   (LOGIN_DLG_SETTINGS_KEY); the login type starts at 0 and becomes 1 once
//   the edits are filled at initialisation.
// - While the show-allowed switch is off the window never becomes visible:
//   every show request is stripped of its show bit, and Show runs no modal
//   loop (0 at once, the owner left enabled).
// - The login button (and Enter) checks the id (2 to the id maximum, the first
//   value of SetMaxLength) and the password (3 to the password maximum); a
//   maximum of 0 is none. There is no character check of the id. A failure
//   is an "ERROR" box naming the bounds, and nothing is sent.
// - The user check callback decides (1 logged in, 2 taken over, other: failed
//   with the code it wrote); it gets the chosen server value (a leading '@'
//   removed) where the login dialog hands the company id. Without a callback
//   IsUserApproved asks the web API on the window's own record and writes no
//   code, so its failure shows -1.
// - The password fields are emptied after every check. Success sends the
//   notification (window, code or 2, 0x200000, 0, "LOGINED", ...) and closes
//   with IDOK; exit and close send (window, code or 1, 0, 0x800000,
//   "CANCELLED", ...). Every way out of a modal loop re-enables the owner.
// - A login type list is "[*]number:name;..." (a '*' marks the default);
//   items of a zero number or without a name are skipped.
// - In first-item mode the server combo keeps "*ID Only*" as its first entry
//   across refills; the list's entries follow it.
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "brennic_api.h"
#include "button_st.h"
#include "label_ctrl.h"
#include "login_dlg.h"
#include "login_info.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dialog.h"
#include "work_callback.h"

// The window's template of Brennic's resources; its controls have the ids of
// the login dialog's (IDC_LOGIN_*, login_dlg.h) and lack the agency list (299),
// the paste button (375) and the work-state label (900).
#define IDD_MSGBOX_WND 113

class BRENNIC_API CxMsgBoxWnd : public CDialog {
 public:

  CxMsgBoxWnd(CWnd* parent, login_info_s* login, app_run_setting_s* settings, LPCTSTR exeDir);
  ~CxMsgBoxWnd() override;

  BOOL DestroyWindow() override;
  // Creates the window from template 113 under the parent.
  virtual BOOL Create(CWnd* parent);
  using CDialog::Create;

  // Brings the window up (centred when asked) and focuses the id edit. With an
  // owner (the parent by default) and `modal`, disables the owner and runs a
  // modal loop: 1 after a login, 2 after exit, close or Hide. Else 0.
  int Show(BOOL center, CWnd* owner, BOOL modal);
  void Hide(int ignored = 0);

  void SetLoginId(LPCTSTR id);
  void SetLoginPwd(LPCTSTR password);
  void SetSubPwd(LPCTSTR subPassword);
  void SetLoginIdSuffixes(LPCTSTR suffixes, BOOL refill);
  int ResetLoginIdSuffixes();
  int AddServerUrl(LPCTSTR value, LPCTSTR label, BOOL makeDefault, BOOL reset);
  void AddFirstComboItem(BOOL flag) { m_bFirstItemMode = flag != FALSE; }
  void SetCurServerUrl(LPCTSTR text, int ignored = 0);
  void SetSelectedServer(LPCTSTR text);
  void SetLoginTypeValues(LPCTSTR text, int ignored = 0);
  // Adds the items of the stored login-type list to the combo (not emptied
  // first); 0.
  int ResetLoginTypes();
  int AddLoginType() { return -1; }
  // The id, password and sub-password maxima; the edits are limited by values
  // above 0, a sub value below 1 disables the sub-password edit.
  void SetMaxLength(int idMax, int pwdMax, int subMax);
  void SetUISetting(int first, BOOL showAutoLogin);
  void SetSubPwdOnOffAllowed(BOOL allowed) { m_bSubPwdSwitchAllowed = allowed != FALSE; }
  void SetShowSplashOnLogined(BOOL show) { m_bRestorePopup = show != FALSE; }
  void SetServerFlags(DWORD flags) { m_dwServerFlags = flags; }
  void SetSubPasswordTitle(LPCTSTR text);
  void SetLoginGuideMsg(LPCTSTR text) { m_strGuideMsg = text ? text : u""; }
  void SetStateMsg(LPCTSTR text, BOOL alert);
  void SetBgColor(COLORREF color);
  void SetCtrlTextColor(COLORREF color) { m_clrText = color; }
  void SetBgFilePath(LPCTSTR path) { m_strBgFilePath = path ? path : u""; }
  void SetExeDir(LPCTSTR dir) { m_strExeDir = dir ? dir : u""; }
  void SetFontName(LPCTSTR name) { m_strFontName = name ? name : u""; }
  void SetFontSize(int size) { m_nFontSize = size; }
  void SetWndTitle(LPCTSTR title);
  void SetDlgIconHandle(HICON icon) { m_hDlgIcon = icon; }
  void SetAppCodeOrName(LPCTSTR text) { m_strAppCode = text ? text : u""; }
  void SetAppRunSettingInfo(app_run_setting_s* settings) { m_pAppRunSetting = settings; }
  void SetLoginInfo(login_info_s* login) { m_pLoginInfo = login; }
  login_info_s* GetLoginInfo() { return m_pLoginInfo; }
  void SetButtonTooltips(LPCTSTR loginTip, LPCTSTR joinTip, BOOL apply);
  void SetUserCheckCallback(void* context, callbackdef_login_user_check callback);
  void SetKeywordCheckCallback(void* context, callbackdef_login_keyword callback);
  // The login notification: (window, code, success, cancel, text, null, null, null).
  void SetWorkStatusNotiCallback(CWnd* wnd, callbackdef_on_work_noti callback, UINT code);
  // Enables (-1 or non-zero) or disables the edits and the login and join buttons.
  void SetLoginEnable(int enable, LPCTSTR message);
  BOOL IsLoginEnabled() const { return m_bEnabled ? TRUE : FALSE; }
  // 32 reset inputs, 16 trying, 64 failed (an "ERROR" box with notify).
  void SetLoginState(int state, int ignored, BOOL notify);
  // Fields 1-3 of a tab or line-feed separated text: id, password, sub
  // password (each only when not empty); returns the number of fields.
  int SetLoginParams(LPCTSTR text, BOOL apply);
  int HitTest(CPoint) const { return -1; }
  void Clear();
  int LoadImages();
  void CreateBmpRegion();
  void RefreshUICtrls();
  // Puts the exit button into an 18 x 18 square 3 pixels in from the client
  // area's top-right corner.
  void SetExitButton();

  // ---- state a host or a test reads
  const CString& GetStoredLoginId() const { return m_strLoginId; }
  const CString& GetStoredPwd() const { return m_strLoginPwd; }
  const CString& GetStoredSubPwd() const { return m_strSubPwd; }
  const CString& GetLoginTypeList() const { return m_strLoginTypes; }
  const CString& GetLoginIdSuffixes() const { return m_strIdSuffixes; }
  int GetLoginType() const { return m_nLoginType; }
  int GetLastResult() const { return m_nLastResult; }
  BOOL GetAutoLogin() const { return m_bAutoLogin; }
  BOOL GetCertLogin() const { return m_bCertLogin; }
  BOOL IsShowAllowed() const { return m_bShowAllowed; }
  void SetShowAllowed(BOOL allowed) { m_bShowAllowed = allowed != FALSE; }
  const std::vector<CString>& GetServerValues() const { return m_serverValues; }
  const std::vector<CString>& GetServerLabels() const { return m_serverLabels; }
  // The caption of a key: the keyword callback's text, else `english`.
  CString Keyword(LPCTSTR key, LPCTSTR english, LPCTSTR korean, LPCTSTR argument = nullptr) const;

  CEdit m_editId;
  CEdit m_editPwd;
  CEdit m_editSubPwd;
  CComboBox m_comboServer;
  CComboBox m_comboLoginType;
  CButton m_checkAutoLogin;
  CButton m_checkCert;
  CButtonST m_btnLogin;
  CButtonST m_btnJoin;
  CButtonST m_btnExit;
  CLabel m_labelState;

 protected:
  // The window's own login check (the web API's id check on its record).
  virtual int IsUserApproved(int companyIdx, LPCTSTR companyIdSelector, LPCTSTR loginId, LPCTSTR password,
                             LPCTSTR subPassword, const char* text1, const char* text2, const char* text3,
                             int loginFlags, int ignored, int ignored2, int* resultCode);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override { OnBnClickedOk(); }
  void OnCancel() override;
  void OnClose() override;
  void OnDestroy() override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(HDC dc) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnShowWindow(BOOL show, UINT status) override;
  void OnWindowPosChanging(WINDOWPOS* pos) override;
  HBRUSH OnCtlColor(HDC dc, CWnd* control, UINT kind) override;

  void OnBnClickedOk();
  void OnBnClickedExit();
  void OnCertClicked();
  void OnServerSelChanged();
  void OnPwdChanged();

 private:
  void SendNoti(BOOL success);
  void SaveSettings(BOOL all);
  void EndLoop(int result);
  void EmptyPasswords();
  void EnableInputs(BOOL idAndPwd);
  CString FailureText() const;
  CString ServerTextAt(int position) const;
  void ErrorBox(LPCTSTR text);

  CWnd* m_pParent = nullptr;
  CWnd* m_pOwner = nullptr;
  login_info_s* m_pLoginInfo = nullptr;           // not owned
  app_run_setting_s* m_pAppRunSetting = nullptr;  // not owned

  CString m_strWndTitle = u"Login";
  CString m_strLoginTip;
  CString m_strJoinTip;
  CString m_strLoginId;
  CString m_strLoginPwd;
  CString m_strSubPwd;
  CString m_strSelServer;
  CString m_strLoginTypes;
  CString m_strIdSuffixes;
  CString m_strGuideMsg;
  CString m_strAppCode;
  CString m_strExeDir;
  CString m_strBgFilePath;
  CString m_strFontName = u"Arial";
  CString m_strSubPwdTitle;
  std::vector<CString> m_serverValues;
  std::vector<CString> m_serverLabels;
  int m_nDefaultServer = -1;

  int m_nMaxIdLen = 20;
  int m_nMaxPwdLen = 8;
  int m_nMaxSubLen = 20;
  int m_nLoginType = 0;
  BOOL m_bAutoLogin = FALSE;
  BOOL m_bCertLogin = FALSE;
  int m_nLastResult = 0;
  DWORD m_dwServerFlags = 0;
  COLORREF m_clrBg = RGB(255, 255, 255);
  COLORREF m_clrText = RGB(0, 0, 0);
  int m_nFontSize = 18;

  bool m_bShowAutoLogin = true;
  bool m_bSubPwdSwitchAllowed = true;
  bool m_bRestorePopup = true;
  bool m_bHidPopup = false;
  bool m_bFirstItemMode = false;
  bool m_bShowAllowed = true;
  bool m_bEnabled = true;
  bool m_bInModalLoop = false;
  bool m_bPlacing = false;

  void* m_pUserCheckContext = nullptr;
  callbackdef_login_user_check m_pfnUserCheck = nullptr;
  void* m_pKeywordContext = nullptr;
  callbackdef_login_keyword m_pfnKeyword = nullptr;
  CWnd* m_pNotiWnd = nullptr;
  callbackdef_on_work_noti m_pfnNoti = nullptr;
  UINT m_nNotiCode = 0;

  HICON m_hDlgIcon = nullptr;
  // Drawing objects (owned); the buttons own their pictures.
  HBITMAP m_hBgBitmap = nullptr;
  BOOL m_bBgAlpha = FALSE;
  int m_nBgWidth = 0, m_nBgHeight = 0;
  HRGN m_hRgn = nullptr;
  HFONT m_hFont16 = nullptr;
  HFONT m_hFont20 = nullptr;
  HBRUSH m_hBgBrush = nullptr;
};

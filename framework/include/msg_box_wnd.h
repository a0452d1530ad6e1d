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
//   (MSGBOX_LOGIN_SETTINGS_KEY); the login type starts at 0 and becomes 1
//   once the edits are filled at initialisation.
// - While the show-allowed switch is off the window never becomes visible:
//   every show request is stripped of its show bit.
// - The login button (and Enter) checks the id (2 to the id maximum, the first
//   value of SetMaxLength, when that maximum is above 0) and the password (3
//   to the password maximum, always applied); there is no character check of
//   the id. A failure is an "ERROR" box naming the bounds and sends nothing.
// - The user check callback decides (1 logged in, 2 taken over, other: failed
//   with the code it wrote); without one IsUserApproved asks the web API on
//   the window's own record and writes no code, so its failure shows -1.
// - The password fields are emptied after every check. Success sends the
//   notification (window, code or 2, 0x200000, 0, "LOGINED", ...) and closes
//   with IDOK; exit and close send (window, code or 1, 0, 0x800000,
//   "CANCELLED", ...). Every way out of a modal loop re-enables the owner.
// - A login type list is "[*]number:name;..." (a '*' marks the default);
//   items of a zero number or without a name are skipped.
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "brennic_api.h"
#include "button_st.h"
#include "label_ctrl.h"
#include "login_info.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dc.h"
#include "platform/ui/dialog.h"
#include "work_callback.h"

// The window's template of Brennic's resources and its controls.
#define IDD_MSGBOX_WND 113
enum : UINT {
  IDC_MSGBOX_LOGIN_ID = 942,
  IDC_MSGBOX_LOGIN_PWD = 953,
  IDC_MSGBOX_SUB_PWD = 954,
  IDC_MSGBOX_SERVER = 880,
  IDC_MSGBOX_LOGIN_TYPE = 960,
  IDC_MSGBOX_AUTO_LOGIN = 269,
  IDC_MSGBOX_CERT_LOGIN = 936,
  IDC_MSGBOX_LOGIN_BTN = 1,
  IDC_MSGBOX_JOIN_BTN = 956,
  IDC_MSGBOX_EXIT_BTN = 271,
  IDC_MSGBOX_STATE = 435,
};

// Flags of the notification callback and its texts.
#define MSGBOX_NOTI_LOGINED 0x200000
#define MSGBOX_NOTI_CANCELLED 0x800000
// The key colour of the background picture (left out of the window's shape).
#define MSGBOX_REGION_KEY RGB(255, 1, 1)
// The bitmap resource shown when the background picture cannot be read.
#define MSGBOX_DEFAULT_BG_BITMAP 103
// The login settings key below HKEY_CURRENT_USER.
#define MSGBOX_LOGIN_SETTINGS_KEY u"Software\\Tarvel\\Apps\\VOZazoVaz\\Settings"

// The host's login check: context, 0, server text, login id, password, sub
// password, login flags, agency, login type, 0, the 8-bit value 1, no file
// path, result-code pointer. 1 logged in, 2 taken over, other failed.
typedef int (*callbackdef_msgbox_user_check)(void* context, int reserved, LPCTSTR server, LPCTSTR loginId,
                                             LPCTSTR password, LPCTSTR subPassword, int loginFlags, int agency,
                                             int loginType, int autoLoginBit, BYTE one, LPCTSTR filePath,
                                             int* resultCode);
// The caption of a key in the user's language into `out` (200 characters):
// context, dotted key, English, Korean, one format argument or null, 0, 0,
// out, null.
typedef int (*callbackdef_msgbox_keyword)(void* context, LPCTSTR key, LPCTSTR english, LPCTSTR korean,
                                          LPCTSTR argument, int reserved, int reserved2, TCHAR* out, long* reserved3);

class BRENNIC_API CxMsgBoxWnd : public CDialog {
 public:
  static constexpr int kItemChars = 49;      // a login-type or suffix list item
  static constexpr int kParamChars = 199;    // a field of a parameter text
  static constexpr int kKeywordChars = 200;  // a looked-up caption
  static constexpr int kSuffixListChars = 24;  // a suffix list that still takes a new item at its end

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
  void SetUserCheckCallback(void* context, callbackdef_msgbox_user_check callback);
  void SetKeywordCheckCallback(void* context, callbackdef_msgbox_keyword callback);
  // The login notification: (window, code, success, cancel, text, null, null, null).
  void SetWorkStatusNotiCallback(CWnd* wnd, callbackdef_on_work_noti callback, UINT code);
  // Enables (-1 or non-zero) or disables the edits and the login and join buttons.
  void SetLoginEnable(int enable, LPCTSTR message);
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
  CString Keyword(LPCTSTR key, LPCTSTR english, LPCTSTR korean, LPCTSTR argument) const;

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
  // After a login with an e-mail-style id: marks or adds its suffix in the
  // suffix list and writes a changed list to WIN.INI ("LOGIN-ID-SUFFIXES").
  void UpdateIdSuffixes(LPCTSTR loginId);
  void SaveSettings(BOOL all);
  void EndLoop(int result);
  void EmptyPasswords();
  void EnableInputs(BOOL idAndPwd);
  CString FailureText() const;
  CString ServerTextAt(int position) const;
  void ErrorBox(LPCTSTR text);
  void PlaceCtrl(CWnd& ctrl, const Box_s& area, int extraHeight = 0);
  void SkinButton(CButtonST& button, LPCTSTR normal, LPCTSTR pressed, size_t slot);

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
  bool m_bRgnApplied = false;

  void* m_pUserCheckContext = nullptr;
  callbackdef_msgbox_user_check m_pfnUserCheck = nullptr;
  void* m_pKeywordContext = nullptr;
  callbackdef_msgbox_keyword m_pfnKeyword = nullptr;
  CWnd* m_pNotiWnd = nullptr;
  callbackdef_on_work_noti m_pfnNoti = nullptr;
  UINT m_nNotiCode = 0;

  HICON m_hDlgIcon = nullptr;
  HBITMAP m_hBgBitmap = nullptr;
  BOOL m_bBgAlpha = FALSE;
  HRGN m_hRgn = nullptr;
  CSize m_sizeBg;
  CFont m_font16;
  CFont m_font20;
  CBrush m_brushBg;
};

#pragma once
// CLoginDlg: the framework's skinned login window. A modeless dialog
// (template 119) drawn from a background picture and shaped to it, with the
// login id, password and sub password (certificate password or API secret
// key), a server / id-suffix combo, a login-type combo, an agency combo, the
// auto-login and certificate check boxes and picture buttons for login, join,
// paste and exit. Beside it lives the join window (the sign-up dialog), which
// it moves along with itself and shows on the join button.
//
// Contract:
// - The login step (login button or Enter) checks the inputs: the login id 2
//   to the id maximum (SetMaxLength's first value; none when 0) characters,
//   the password 3 to the password maximum (none when 0), the id of letters,
//   digits, '.', '_' and '@' only. A failure shows an error box ("ERROR")
//   naming the bounds, puts the focus back and sends nothing.
// - Then the host's user check runs (SetUserCheckCallback), or without one
//   the dialog's own check against the web API (IsUserApproved). Results: 1
//   logged in (success notification, the dialog ends with IDOK); 2 the host
//   took over (nothing more); anything else a failure shown with its code.
//   Both password edits are emptied after every check.
// - Notifications (SetLoginNotiCallback): (window, code, 0x200000, 0,
//   "LOGINED", null, null, null) after a login, code 2 when 0 was given;
//   (window, code, 0, 0x800000, "CANCELLED", ...) on exit or close, code 1
//   when 0 was given.
// - Texts come from the keyword lookup (SetKeywordCheckCallback) in the
//   user's language, else in English. A text the lookup returns is used as a
//   format only for the conversions the dialog fills itself (%d, %s, %%); any
//   other '%' is shown as it is.
// - While the show-allowed switch is off (SetShowAllowed) the dialog never
//   becomes visible.
// - After a successful own check with an e-mail-style id ("name@host") the
//   run settings' id-suffix list marks "@host" as the default entry (adding
//   it when missing) and a changed list is written to the system profile
//   (WIN.INI), section "Settings", key "LOGIN-ID-SUFFIXES".
// - Settings kept: application profile section "Settings": "Last Login User
//   Type", "Auto Login", "Certificate Login"; the login type and auto-login
//   flag under LOGIN_DLG_SETTINGS_KEY (login_settings.h).
#include <vector>

#include "app_run_setting.h"
#include "brennic_api.h"
#include "button_st.h"
#include "label_ctrl.h"
#include "login_info.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dialog.h"
#include "work_callback.h"

// The dialog's template of Brennic's resources and its controls (the compact
// login window uses the same control ids).
#define IDD_LOGIN_DLG 119
enum : UINT {
  IDC_LOGIN_EDIT_ID = 942,
  IDC_LOGIN_EDIT_PWD = 953,
  IDC_LOGIN_EDIT_SUB_PWD = 954,
  IDC_LOGIN_COMBO_SERVER = 880,
  IDC_LOGIN_COMBO_TYPE = 960,
  IDC_LOGIN_COMBO_AGENCY = 299,
  IDC_LOGIN_CHECK_AUTO = 269,
  IDC_LOGIN_CHECK_CERT = 936,
  IDC_LOGIN_BTN_LOGIN = 1,  // IDOK
  IDC_LOGIN_BTN_JOIN = 956,
  IDC_LOGIN_BTN_PASTE = 375,
  IDC_LOGIN_BTN_EXIT = 271,
  IDC_LOGIN_STATIC_STATE = 435,
  IDC_LOGIN_STATIC_WORK = 900,
};
// The built-in background (a bitmap resource of Brennic) used when the
// background picture is missing.
#define IDB_LOGIN_DLG_BG 103

// Results of the user check and of IsUserApproved.
#define LOGIN_CHECK_OK 1          // logged in
#define LOGIN_CHECK_TAKEN_OVER 2  // the host runs the login itself
#define LOGIN_CHECK_FAILED 3      // the own check found no user
#define LOGIN_CHECK_NO_WEB_API 9  // the run settings have no web login API URL

// States of SetLoginState.
#define LOGIN_STATE_TRYING 16
#define LOGIN_STATE_RESET 32
#define LOGIN_STATE_FAILED 64

// Login flags handed to the check.
#define LOGIN_FLAGS_BASE 0x18
#define LOGIN_FLAG_AUTO 0x80
#define LOGIN_FLAG_SERVER1 0x100      // server entry with data 1
#define LOGIN_FLAG_SERVER2 0x200      // server entry with data 2
#define LOGIN_FLAG_SERVER_OTHER 0x400 // any other server entry

// Server flags (SetServerFlags): Show selects the first or second server entry.
#define LOGIN_SERVER_FLAG_FIRST 0x100
#define LOGIN_SERVER_FLAG_SECOND 0x200

// Notification flags.
#define LOGIN_NOTI_LOGINED 0x200000
#define LOGIN_NOTI_CANCELLED 0x800000

// Application flag bit that shows the sub password without the switch.
#define LOGIN_APP_FLAG_SUB_PWD 0x4000000

// Rooms (characters without the terminator).
#define LOGIN_LIST_ITEM_CHARS 49    // one id-suffix or login-type item
#define LOGIN_PARAM_FIELD_CHARS 199 // one field of a login parameter text
#define LOGIN_CHECK_ID_CHARS 49     // the login id handed to the check
#define LOGIN_KEYWORD_CHARS 200     // the keyword lookup's buffer (terminator included)
#define LOGIN_PASTE_VALUE_CHARS 100 // one pasted value

// The login settings key below HKEY_CURRENT_USER.
#define LOGIN_DLG_SETTINGS_KEY u"Software\\Tarvel\\Apps\\VOZazoVaz\\Settings"
// The id-suffix list in the system profile.
#define LOGIN_ID_SUFFIXES_SECTION u"Settings"
#define LOGIN_ID_SUFFIXES_KEY u"LOGIN-ID-SUFFIXES"
// The start-up popup hidden while the dialog shows.
#define LOGIN_STARTING_POPUP_CLASS u"APP_STARTING_POPUPWND"

// The host's check of a login: context, 0, the run settings' company id
// text, login id, password, sub password, login flags, agency index, login
// type, auto-login bit (0 or 0x80), 1, the path of the last pasted
// login-information file (may be empty), result code output. Returns
// LOGIN_CHECK_OK, LOGIN_CHECK_TAKEN_OVER, or another value for a failure
// whose code it wrote through `resultCode`.
typedef int (*callbackdef_login_user_check)(void* context, int first, LPCTSTR companyId, LPCTSTR loginId,
                                            LPCTSTR password, LPCTSTR subPassword, int loginFlags, int agencyIdx,
                                            int loginType, int autoLoginBit, BYTE one, LPCTSTR pastedFile,
                                            int* resultCode);
// The caption lookup: context, dotted key ("login.trying"), English text,
// Korean text, one format argument or null, 0, 0, out (LOGIN_KEYWORD_CHARS
// characters, zeroed), null. Writes the text of the current language.
typedef int (*callbackdef_login_keyword)(void* context, LPCTSTR key, LPCTSTR english, LPCTSTR korean, LPCTSTR arg,
                                         int reserved, int reserved2, TCHAR* out, long* outCode);

// Marks the suffix of an e-mail-style login id ("@host", from the at sign on)
// as the default entry of the run settings' id-suffix list ("*@host;"),
// adding it when missing: at the end while the list stays within 24
// characters, else in place of the list's first entry. A changed list
// replaces settings->id_suffix (malloc) and is written to the system profile
// (LOGIN_ID_SUFFIXES_SECTION, LOGIN_ID_SUFFIXES_KEY). 1 when the list
// changed, 0 otherwise (no settings, no list, no at sign, nothing changed).
BRENNIC_CAPI int GfxUpdateLoginIdSuffixes(app_run_setting_s* settings, LPCTSTR loginId);

class BRENNIC_API CLoginDlg : public CDialog {
 public:
  // joinWnd: the sign-up window that follows the dialog (may be null);
  // exeDir: the program folder the pictures are found in ("res\\...").
  CLoginDlg(CWnd* parent = nullptr, CWnd* joinWnd = nullptr, app_run_setting_s* settings = nullptr,
            LPCTSTR exeDir = nullptr);
  ~CLoginDlg() override;

  // Creates the modeless dialog from template 119 under `parent` (hidden).
  virtual BOOL Create(CWnd* parent);
  using CDialog::Create;
  BOOL DestroyWindow() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  // Shows the dialog on top (centred when asked) and makes it the foreground
  // window; owner null: the parent. Server flag 0x100 / 0x200 selects the
  // first / second server entry. With an owner and `modal`, the owner is
  // disabled and a modal loop runs: 1 after a login, 2 after exit, close or
  // Hide. Otherwise 0 at once.
  int Show(BOOL center = TRUE, CWnd* owner = nullptr, BOOL modal = FALSE);
  // Ends a modal loop with 2 (the owner enabled again), forgets the owner and
  // cancels the dialog.
  void Hide(int ignored = 0);

  // ---- state and messages
  // 16 trying, 32 reset the inputs, 64 failed (notify: also an error box);
  // flags not 0: the auto-login state becomes its bit 0x80 first.
  void SetLoginState(int state, int flags = 0, BOOL notify = FALSE);
  // Enables (TRUE or -1) or disables the three edits and the login and join
  // buttons; the state message tells which.
  void SetLoginEnable(int enable, LPCTSTR message = nullptr);
  // The state / work-state label: alert red and flashing, else green.
  void SetStateMsg(LPCTSTR text, BOOL alert = FALSE);
  void SetWorkStateMsg(LPCTSTR text, BOOL alert = FALSE);

  // ---- inputs
  void SetLoginId(LPCTSTR id);
  void SetLoginPwd(LPCTSTR password);
  void SetSubPwd(LPCTSTR subPassword);
  // "id\npassword": both stored and shown; the number of parts (0 to 2).
  int SetLoginIdAndPassword(LPCTSTR text);
  // Fields separated by TAB or LF: 0 ignored, 1 id, 2 password, 3 sub
  // password (each only when not empty), 4 agency index, 5 login type
  // (numbers, only when not empty). With apply the values are selected and
  // shown. Returns the number of fields.
  int SetLoginParams(LPCTSTR text, BOOL apply);

  // ---- server / id-suffix list: "value:label;*value:label;..." ('*' marks the default)
  void SetLoginIdSuffixes(LPCTSTR text, BOOL refill);
  // Refills the server combo from the id-suffix list (after "*ID Only*" in
  // first-item mode); the number of list entries.
  int ResetLoginIdSuffixes();
  // Appends a value and its label (reset first empties both lists); its index.
  int AddServerUrl(LPCTSTR value, LPCTSTR label, BOOL makeDefault, BOOL reset);
  // First-item mode: the server combo starts with "*ID Only*" (no server).
  void AddFirstComboItem(BOOL firstItem) { m_bFirstItemMode = firstItem; }
  void SetCurServerUrl(LPCTSTR text, int ignored = 0);
  void SetSelectedServer(LPCTSTR text);

  // ---- login types and agencies: "number:name;..." (GfxComboBoxResetConstraints)
  void SetLoginTypeValues(LPCTSTR text, int ignored = 0);
  // Stores a non-empty text and refills the login-type combo selecting
  // `value` (negative: the remembered type, else the current one); the
  // selection becomes the login type. Returns the number of items.
  int ResetLoginTypes(LPCTSTR text, BOOL show, int value);
  int SetUserAccTypesByText(LPCTSTR text, int value);
  void ShowUserAccTypeCtrl(BOOL show);
  int AddLoginType(int value = 0, LPCTSTR name = nullptr);  // does nothing: -1
  void SetAgencyIndex(int index) { m_nAgencyIdx = index; }
  void SetAgencyNames(LPCTSTR text, BOOL refill, BOOL show);
  int ResetAgencyIdAndNames(LPCTSTR text, BOOL show, int value);

  // ---- switches and settings
  // Edit limits (values above 0). The id and password values are also the
  // maximum lengths of the login step (0: no maximum); a sub value below 1
  // disables the sub-password edit.
  void SetMaxLength(int idMax, int pwdMax, int subMax);
  // The second value shows or hides the auto-login check box.
  void SetUISetting(int first, BOOL showAutoLogin);
  void SetAutoLoginState(BOOL state);
  void SetSubPwdOnOffAllowed(BOOL allowed) { m_bSubPwdOnOffAllowed = allowed; }
  // message null keeps the refusal message.
  void SetUserJoinAllowed(BOOL allowed, LPCTSTR message = nullptr);
  void SetShowSplashOnLogined(BOOL restore) { m_bRestorePopup = restore; }
  void SetServerFlags(DWORD flags) { m_dwServerFlags = flags; }
  void SetShowAllowed(BOOL allowed);
  BOOL IsShowAllowed() const { return m_bShowAllowed; }
  void SetSubPasswordTitle(LPCTSTR text);
  void SetLoginGuideMsg(LPCTSTR text);
  void SetBgColor(COLORREF color);
  void SetCtrlTextColor(COLORREF color) { m_crCtrlText = color; }
  void SetBgFilePath(LPCTSTR path);
  void SetExeDir(LPCTSTR folder);
  void SetFontName(LPCTSTR name);
  void SetFontSize(int size) { m_nFontSize = size; }
  void SetWndTitle(LPCTSTR title);
  void SetDlgIconHandle(HICON icon) { m_hDlgIcon = icon; }
  void SetAppCodeOrName(LPCTSTR text);
  void SetAppRunSettingInfo(app_run_setting_s* settings) { m_pAppRunSetting = settings; }
  void SetLoginInfo(dual_login_s* login) { m_pLoginInfo = login; }
  dual_login_s* GetLoginInfo() const { return m_pLoginInfo; }
  void SetButtonTooltips(LPCTSTR loginTip, LPCTSTR joinTip, BOOL apply);
  // The join window that follows the dialog (may be null).
  void SetJoinWnd(CWnd* wnd) { m_pJoinWnd = wnd; }
  CWnd* GetJoinWnd() const { return m_pJoinWnd; }
  // Flags the host keeps on the dialog (stored only).
  void SetOpenedByHost(BOOL opened) { m_bOpenedByHost = opened; }
  BOOL IsOpenedByHost() const { return m_bOpenedByHost; }
  void SetFirstLogin(BOOL first) { m_bFirstLogin = first; }
  BOOL IsFirstLogin() const { return m_bFirstLogin; }

  // ---- callbacks
  void SetUserCheckCallback(void* context, callbackdef_login_user_check callback);
  void SetLoginNotiCallback(CWnd* wnd, callbackdef_on_work_noti callback, UINT code);
  void SetKeywordCheckCallback(void* context, callbackdef_login_keyword callback);

  // Writes the default control areas into the run settings.
  void ResetUIButtonPositions();
  // Puts `wnd` at the dialog's right edge, top aligned, size kept; show 1
  // shows it, 0 hides it, other values keep its visibility.
  void MoveSyncedWnd(CWnd* wnd, int show);

  // ---- login information paste ("아이디 : ...", "액세스키/비밀번호 : ...", "시크릿키 : ...")
  // From the clipboard (unless fileOnly), else a text file chosen in a
  // file-open dialog; the number of values put in (0 when none).
  int DoPasteText(BOOL fileOnly, BOOL notify);
  int DoPasteByFile(LPCTSTR path, BOOL notify);
  int DoPasteByText(LPCTSTR text);

  // -1 for every point (the dialog has no link area).
  int HitTest(CPoint point) const;
  // Releases fonts, region, pictures, brush and the application code text.
  void Clear();

  // ---- read back (tests, the host)
  const CString& GetLoginId() const { return m_strLoginId; }
  const CString& GetSubPwd() const { return m_strSubPwd; }
  const CString& GetSelectedServer() const { return m_strSelectedServer; }
  const CString& GetLoginIdSuffixes() const { return m_strIdSuffixes; }
  const CString& GetPastedFilePath() const { return m_strPastedFile; }
  const CString& GetJoinRefusalMsg() const { return m_strJoinRefusal; }
  int GetLoginType() const { return m_nLoginType; }
  int GetAgencyIndex() const { return m_nAgencyIdx; }
  BOOL GetAutoLoginState() const { return m_bAutoLogin; }
  BOOL GetCertificateState() const { return m_bCertificate; }
  int GetLastResultCode() const { return m_nResultCode; }
  int GetIdMaxLength() const { return m_nMaxIdLen; }
  int GetPwdMaxLength() const { return m_nMaxPwdLen; }
  int GetServerCount() const { return static_cast<int>(m_serverValues.size()); }
  const CString& GetServerValue(int index) const;
  const CString& GetServerLabel(int index) const;
  int GetDefaultServerIndex() const { return m_nDefaultServer; }
  BOOL IsBackgroundAlpha() const { return m_bBgAlpha; }
  SIZE GetBackgroundSize() const { return SIZE{m_nBgWidth, m_nBgHeight}; }

 protected:
  // The dialog's own check against the web API: company index, company-id
  // selector, login id, password; the sub password and the three 8-bit texts
  // are not used; login flags; two values not used; result code output.
  // Fills the second record of the dual login. 1 logged in, 3 no user (the
  // check's code in *resultCode), 9 no web login API URL.
  virtual int IsUserApproved(int companyIdx, LPCTSTR companyIdSelector, LPCTSTR loginId, LPCTSTR password,
                             LPCTSTR subPassword = nullptr, const char* text1 = nullptr,
                             const char* text2 = nullptr, const char* text3 = nullptr, int loginFlags = 0,
                             int unused = 0, int unused2 = 0, int* resultCode = nullptr);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnDestroy() override;
  void OnClose() override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnMove(int x, int y) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(HDC dc) override;
  void OnShowWindow(BOOL show, UINT status) override;
  void OnWindowPosChanging(WINDOWPOS* pos) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnDropFiles(HDROP drop) override;
  HBRUSH OnCtlColor(HDC dc, CWnd* control, UINT kind) override;

  void OnBnClickedOk();
  void OnBnClickedExit();
  void OnBnClickedJoin();
  void OnBnClickedPaste();
  void OnBnClickedCertificate();
  void OnServerSelChange();
  void OnAgencySelChange();
  void OnPwdChange();

 private:
  BOOL LoadImages();
  void CreateBmpRegion();
  void RefreshUICtrls();
  void SetExitButton();
  void PlaceControls();
  void SaveSettings(bool withLastType);
  void SendNoti(bool success);
  // The owner enabled again, the failed notice, the auto-login choice and the
  // settings kept, and the dialog ended with 2 (the exit button and closing).
  void LeaveWithoutLogin();
  void EndModal(int result);
  void ShowError(LPCTSTR text);
  CString Keyword(LPCTSTR key, LPCTSTR english, LPCTSTR korean, LPCTSTR arg = nullptr) const;
  CString FailureText() const;
  void ClearPasswords();
  void ReadInputs();

 public:
  // Controls (attached at initialisation).
  CEdit m_editLoginId;
  CEdit m_editLoginPwd;
  CEdit m_editSubPwd;
  CComboBox m_comboServer;
  CComboBox m_comboLoginType;
  CComboBox m_comboAgency;
  CButton m_chkAutoLogin;
  CButton m_chkCertificate;
  CButtonST m_btnLogin;
  CButtonST m_btnJoin;
  CButtonST m_btnPaste;
  CButtonST m_btnExit;
  CLabel m_staticState;
  CLabel m_staticWorkState;

 private:
  // Texts.
  CString m_strWndTitle = u"Login";
  CString m_strLoginTip;
  CString m_strJoinTip;
  CString m_strLoginId, m_strLoginPwd, m_strSubPwd;
  CString m_strSelectedServer;
  CString m_strLoginTypes;
  CString m_strAgencyNames;
  CString m_strIdSuffixes;
  CString m_strGuideMsg;
  CString m_strJoinRefusal;
  CString m_strPastedFile;
  CString m_strAppCode;
  CString m_strBgFile;
  CString m_strExeDir;
  CString m_strFontName = u"Arial";
  CString m_strSubPwdTitle;
  CString m_strLinkText;
  // Server entries.
  std::vector<CString> m_serverValues;
  std::vector<CString> m_serverLabels;
  int m_nDefaultServer = -1;
  // Numbers.
  int m_nMaxIdLen = 20;
  int m_nMaxPwdLen = 8;
  int m_nLoginType = 0;
  int m_nRememberedType = 0;
  int m_nAgencyIdx = 0;
  BOOL m_bAutoLogin = FALSE;
  BOOL m_bCertificate = FALSE;
  int m_nResultCode = 0;
  DWORD m_dwServerFlags = 0;
  COLORREF m_crBg = RGB(255, 255, 255);
  COLORREF m_crCtrlText = RGB(0, 0, 0);
  int m_nFontSize = 18;
  // Switches.
  BOOL m_bShowAutoLogin = TRUE;
  BOOL m_bJoinAllowed = TRUE;
  BOOL m_bSubPwdOnOffAllowed = TRUE;
  BOOL m_bRestorePopup = TRUE;
  BOOL m_bFirstItemMode = FALSE;
  BOOL m_bShowAllowed = TRUE;
  BOOL m_bJoinVisible = FALSE;
  BOOL m_bOpenedByHost = FALSE;
  BOOL m_bFirstLogin = FALSE;
  BOOL m_bPopupHidden = FALSE;
  // Records and windows (not owned).
  dual_login_s* m_pLoginInfo = nullptr;
  app_run_setting_s* m_pAppRunSetting = nullptr;
  CWnd* m_pJoinWnd = nullptr;
  CWnd* m_pOwner = nullptr;
  HICON m_hDlgIcon = nullptr;
  bool m_bInModalLoop = false;
  bool m_bSyncMoving = false;
  bool m_bPlacing = false;
  // Callbacks.
  void* m_pUserCheckContext = nullptr;
  callbackdef_login_user_check m_pfnUserCheck = nullptr;
  CWnd* m_pNotiWnd = nullptr;
  callbackdef_on_work_noti m_pfnLoginNoti = nullptr;
  UINT m_nNotiCode = 0;
  void* m_pKeywordContext = nullptr;
  callbackdef_login_keyword m_pfnKeyword = nullptr;
  // Drawing objects (owned).
  HBITMAP m_hBgBitmap = nullptr;
  BOOL m_bBgAlpha = FALSE;
  int m_nBgWidth = 0, m_nBgHeight = 0;
  HRGN m_hRgn = nullptr;
  bool m_bRgnMade = false;
  HFONT m_hFont16 = nullptr;
  HFONT m_hFont20 = nullptr;
  HBRUSH m_hBgBrush = nullptr;
};

#pragma once
// CPwdConfirmDlg: the account notes dialog. A user's notes of access data
// (web, SSH, FTP, mail, database, web-disk and other logins) are kept
// enciphered; the dialog shows them in a grid and as plain text only after the
// user logged in against the web API, hands the edited text to its owner for
// enciphering and storage, and saves the enciphered text to, or loads it from,
// the web API.
//
// Contract:
// - The dialog never enciphers. It deciphers the enciphered text of the local
//   row (table "WX_USER_DATA", company 1, the user's index, code
//   "private.login.info") or of the web API with the settings cipher key and
//   the stamp's year, month and day (settings_crypted_data.h). That format is
//   keyed only by the installation's settings key and the date.
// - Web API: "member/id_check" (XML reply), "data/crypted_data_list" and
//   "data/crypted_data_up" under the run settings' web-API base; a base
//   without a scheme is used with https. Replies of the notes calls are JSON
//   objects read by whole keys ("err", "idx", "crypted_data", "mod_date").
// - The password, access key, security key and security token columns show a
//   mask (also in copies of the grid); the in-place editor shows the value,
//   and Save sends the values.
// - The deciphered text lives only in the two views and in buffers that are
//   overwritten before they are freed; logout and closing empty the views.
// - Messages are shown with AfxMessageBox-style boxes under the captions of
//   platform/ui/msgbox.h ("INFORMATION", "ERROR", "QUESTION", ...).
#include "app_run_setting.h"
#include "brennic_api.h"
#include "login_info.h"
#include "my_report_ctrl.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dialog.h"
#include "value_records.h"
#include "work_callback.h"

struct sqlite3;

// The owner's callbacks are the framework's result callback
// (work_callback.h): (context, code, value, flag, text, stamp, reply out,
// reply length out). The second text slot carries the notes' time stamp: a
// `const SYSTEMTIME*` passed as LPCTSTR (null when there is none); read it
// back with reinterpret_cast<const SYSTEMTIME*>. A reply is a malloc block the
// dialog frees.

// The dialog's template of Brennic's resources and its controls.
#define IDD_PWD_CONFIRM_DLG 129
enum : UINT {
  IDC_PWDDLG_BTN_SAVE = 386,
  IDC_PWDDLG_CHK_SERVER_SAVE = 390,
  IDC_PWDDLG_CHK_ON_TOP = 219,
  IDC_PWDDLG_BTN_LOAD_SERVER = 703,
  IDC_PWDDLG_GRID = 442,
  IDC_PWDDLG_PLAIN_TEXT = 754,
  IDC_PWDDLG_TAB = 906,
  IDC_PWDDLG_LBL_USER_ID = 943,
  IDC_PWDDLG_EDIT_USER_ID = 942,
  IDC_PWDDLG_LBL_PASSWORD = 955,
  IDC_PWDDLG_EDIT_PASSWORD = 953,
  IDC_PWDDLG_BTN_LOGIN = 961,
};

// State flag: the dialog runs its own modal loop (Show with modal).
#define PWDDLG_STATE_OWN_MODAL_LOOP 0x10

// The grid's columns (column-definition text) and the kinds of column 4.
#define PWDDLG_GRID_COLUMNS                                                                               \
  u":#10;No:#30;코드:100;프로젝트/타이틀:g100;구분:c60;아이피:100;포트:>40;DB명/식별자:60;상점계정:70;" \
  u"사용자계정:70;암호:100;접속키(Key):70;보안키(Key):70;보안(토큰):70;리턴URL:150;시작일:d60;만료일:d60;설명:120;"

class BRENNIC_API CPwdConfirmDlg : public CDialog {
 public:
  explicit CPwdConfirmDlg(CWnd* parent = nullptr, app_run_setting_s* settings = nullptr);
  ~CPwdConfirmDlg() override;

  // Shows the dialog for `owner`. timerMs below 0 takes the last period; 1 to
  // 59999 starts window timer 1. Modal: the owner is disabled and the dialog
  // runs its own loop until Hide; returns that loop's result (0 otherwise).
  int Show(CWnd* owner, BOOL modal, int timerMs);
  // Enables the owner, hides, kills timer 1, ends the own modal loop with
  // `result`; destroys the window when asked.
  void Hide(BOOL destroy, int result);
  // Keeps a copy of the enciphered text (null: none) and the stamp (when
  // given); with resetFields the user id field shows the stored id, the
  // password field and the plain text are emptied and the plain text is read-only.
  void SetCryptedText(const char* text, const SYSTEMTIME* stamp, LPCTSTR unused, int mode, BOOL resetFields);
  // Fills the grid and the plain text from the deciphered text (ANSI, may be
  // null); returns the number of notes.
  int ShowCryptedText(const char* plain);
  // Empties both views and enables or disables the editing controls.
  void ResetDecryptedText(BOOL enable);
  BOOL LoadCryptedDataFromServer(int userIdx, LPCTSTR userId, LPCTSTR password);
  // TRUE when the web API stored the text. No text: FALSE, nothing is posted.
  BOOL SaveCryptedDataToServer(int userIdx, LPCTSTR userId, LPCTSTR unused, SYSTEMTIME* stamp, const char* crypted);
  void ApplyReportRecordChanged(CXTPReportRow* row, CSecretDataItemRecord* record, int column);
  void ResizeCtrls(int width, int height);

  void SetLoginId(LPCTSTR id, int unused = 0);
  void SetLoginPwd(LPCTSTR password);
  void SetWndTitle(LPCTSTR title);
  void SetLoginB2bMode(const char* text);
  void SetLocalDbPtr(sqlite3* db) { m_pLocalDb = db; }
  void SetAppRunSettingInfo(app_run_setting_s* settings) { m_pAppRunSetting = settings; }
  void SetLoginInfo(login_info_s* login) { m_pLoginInfo = login; }
  login_info_s* GetLoginInfo() { return m_pLoginInfo; }
  void SetPasswordCheckNotiCallback(CWnd* context, callbackdef_on_work_noti callback, int code, int value);
  void SetWorkEndedNotiCallback(void* context, callbackdef_on_work_noti callback, UINT code);
  void SetUserCheckCallback(void* context, callbackdef_on_work_noti callback);
  // Frees the enciphered text.
  void Clear();
  BOOL DestroyWindow() override;

  // The notes of the grid as the notes text (tab-separated fields in the order
  // of columns 2 to 17, CR LF line ends), with the values of masked cells.
  CString GetNotesText();
  CMyReportCtrl& GetReportCtrl() { return m_wndReport; }
  BOOL IsLoggedIn() const { return m_bLoggedIn; }

  // ---- fields, in the order the dialog keeps them
  void* m_pUserCheckContext = nullptr;
  callbackdef_on_work_noti m_pfnUserCheck = nullptr;
  CWnd* m_pPwdCheckContext = nullptr;
  callbackdef_on_work_noti m_pfnPwdCheck = nullptr;
  int m_nPwdCheckCode = 0;
  int m_nPwdCheckValue = 0;
  UINT m_nWorkEndedCode = 0;
  void* m_pWorkEndedContext = nullptr;
  callbackdef_on_work_noti m_pfnWorkEnded = nullptr;
  int m_nDisplayMode = 1;
  char* m_pCryptedText = nullptr;  // owned, malloc
  int m_nServerIdx = 0;            // the "idx" the web API reported last
  SYSTEMTIME m_stCrypted{};
  CString m_strLoginId;
  char m_szB2bMode[50] = {};
  TCHAR m_szWndTitle[103] = u"Data";
  CString m_strLoginPwd;
  int m_bLoggedIn = 0;
  login_info_s* m_pLoginInfo = nullptr;  // not owned
  login_info_s m_loginInfo{};
  app_run_setting_s* m_pAppRunSetting = nullptr;
  int m_bServerSave = 1;  // profile "Crypt-ServerSync"
  int m_bOnTop = 0;       // profile "Crypt-Wnd-OnTop"
  CStatic m_lblUserId;
  CStatic m_lblPassword;
  CButton m_btnCancel;
  CButton m_btnSave;
  CButton m_btnLogin;
  CButton m_chkOnTop;
  CButton m_chkServerSave;
  CButton m_btnLoadServer;
  CEdit m_editUserId;
  CEdit m_editPassword;
  CEdit m_editPlainText;
  CTabCtrl m_wndTab;
  CMyReportCtrl m_wndReport;
  CSecretDataItemRecord* m_pNewEntryRecord = nullptr;
  CWnd* m_pOwnerWnd = nullptr;
  int m_nStateFlags = 0;
  int m_nTimerPeriod = 0;
  int m_nTimerId = 0;
  sqlite3* m_pLocalDb = nullptr;
  bool* m_pAlive = nullptr;  // cleared by the destructor while Show's modal loop runs

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnClose() override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnWindowPosChanging(WINDOWPOS* pos) override;
  void OnWindowPosChanged(WINDOWPOS* pos) override;

  void OnBnClickedCancel();
  void OnBnClickedSave();
  void OnBnClickedLogin();
  void OnBnClickedLoadServer();
  void OnBnClickedOnTop();
  void OnBnClickedServerSave();
  void _OnReportInPlaceButtonClick(NMHDR* nm, LRESULT* result);
  void _OnReportButtonClick(NMHDR* nm, LRESULT* result);
  void _OnReportRequestEdit(NMHDR* nm, LRESULT* result);
  void _OnReportValueChanged(NMHDR* nm, LRESULT* result);

 private:
  CSecretDataItemRecord* AddBlankRow(int number, LPCTSTR code, LPCTSTR title);
  void ShowTab(int tab);
  void UpdateLoginButton();
  void EmptyPlainText();
  // Logs out: wipes the login record and both views of the notes, empties the password.
  void EndSession();
};

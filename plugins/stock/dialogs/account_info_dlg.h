#pragma once
// CMyAccountInfoDlg: the account password window (template 1284, caption
// "계좌 비밀번호 설정"). The user types the password of a broker account (kept
// by the view in its account map, so that balance queries and orders run
// without asking), chooses the two automatic-login options and opens the
// event application page. Made hidden by the view; it appears only through
// ShowDialog (the may-show flag), modal by disabling its owner and running a
// nested loop.
#include <string>

#include "button_st.h"
#include "label_ctrl.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dialog.h"

struct app_run_setting_s;
struct login_info_s;
class CStockView;

#define IDD_STOCK_ACCOUNT_INFO_DLG 1284
#define IDC_ACCOUNT_INPUT_BUTTON 1298    // "입력", icon 3163
#define IDC_ACCOUNT_SAVE_PWD_CHECK 1297  // save the account password
#define IDC_ACCOUNT_PASSWORD_EDIT 1300   // at most 40 characters are read
#define IDC_ACCOUNT_COMBO 1301
#define IDC_ACCOUNT_NOTE_EDIT 1302     // read-only, multi-line
#define IDC_ACCOUNT_USER_LABEL 1303    // user information
#define IDC_ACCOUNT_RESULT_LABEL 1304  // result of the last input
#define IDC_ACCOUNT_AUTO_LOGIN_CHECK 1305
#define IDC_ACCOUNT_PASSWORD2_EDIT 1306  // hidden
#define IDC_ACCOUNT_EVENT_BUTTON 1323    // icon 3436
#define IDC_ACCOUNT_PASSWORD2_LABEL 1413
#define IDC_ACCOUNT_HINT_LABEL 3442
#define IDC_ACCOUNT_ALL_CHECK 3443  // "전체 계좌"
#define IDI_ACCOUNT_INFO_DLG 3160
#define IDI_ACCOUNT_INPUT 3163
#define IDI_ACCOUNT_EVENT 3436

class CMyAccountInfoDlg : public CDialog {
 public:
  // Characters of the password edits that are read.
  static constexpr int kPasswordChars = 40;
  // Fewest characters of a password.
  static constexpr int kPasswordMinChars = 4;

  // The records are lent by the view (never freed here): the parent window,
  // the view, a spare value, a view value, the login record, the run settings
  // and two further view values.
  CMyAccountInfoDlg(CWnd* parent, CStockView* view, int spare, int viewValue, login_info_s* loginInfo,
                    app_run_setting_s* runSetting, int viewValue2, int viewValue3);
  ~CMyAccountInfoDlg() override;

  // Creates the window from template 1284 over the parent given at
  // construction, hidden; TRUE when made.
  virtual BOOL CreateHidden();
  // Refills the account combo from `list` (entries "value:text" separated by
  // ';'), selects `select` (the first entry when none matches), keeps the
  // selected text and copies it to `out` when given.
  virtual void ResetAccountList(LPCTSTR list, LPCTSTR select, std::u16string* out);
  // Label 1303: "%s 사용자: %s" with the server label of the view's options
  // word, or "*비밀번호 입력 필요*" (highlighted) without a user text.
  virtual void SetUserInfoText(LPCTSTR user);
  // -1 keeps a value; check box 1305 follows the automatic-login value.
  virtual void SetOptionChecks(int autoLogin, int savePassword);
  // may-show := 1; shows, centres and brings the window to the front; with an
  // owner (the given one, else the parent) and `modal` the owner is disabled
  // and a nested loop runs until HideDialog. The loop's result (0 when not
  // modal).
  virtual int ShowDialog(CWnd* owner, BOOL modal);
  // may-show := 0; re-enables the owner and ends the loop when modal; hides.
  virtual void HideDialog();

  // ---- handlers (public for the view's commands and tests)
  // Button 1298 or Enter in 1300/1306: the password for the selected account
  // (or for all accounts with "전체 계좌").
  virtual void OnInputPassword();
  // The same password for every account after the same length test.
  virtual void OnInputPasswordForAll();
  virtual void OnAutoLoginCheck();
  virtual void OnSavePasswordCheck();
  virtual void OnAccountSelChange();
  virtual void OnEventButton();
  // Close and cancel: the owner re-enabled, may-show := 0, both check boxes
  // into the view's options, hidden.
  virtual void CloseWindow();
  // Enter in a password edit is the input; Enter elsewhere and Escape are
  // swallowed.
  BOOL PreTranslateMessage(MSG* msg) override;

  CStockView* m_pView = nullptr;
  CWnd* m_pParent = nullptr;
  login_info_s* m_pLoginInfo = nullptr;
  app_run_setting_s* m_pRunSetting = nullptr;
  int m_nSpare = 0;
  int m_nViewValue = 0;
  int m_nViewValue2 = 0;
  int m_nViewValue3 = 0;
  // Cleared: every request to show the window is stripped from its position
  // changes; only ShowDialog sets it.
  int m_bMayShow = 1;
  int m_nAutoLogin = 0;
  int m_nSavePassword = 0;
  CWnd* m_pOwnerWnd = nullptr;
  BOOL m_bModal = FALSE;
  BOOL m_bInModalLoop = FALSE;
  std::u16string m_strSelAccount;
  // What labels 1303 and 1304 show.
  std::u16string m_strUserText;
  std::u16string m_strResult;
  HICON m_hIcon = nullptr;
  // The controls of template 1284.
  CComboBox m_cmbAccount;     // 1301
  CEdit m_editPassword;       // 1300
  CEdit m_editPassword2;      // 1306
  CEdit m_editNote;           // 1302
  CButtonST m_btnInput;       // 1298
  CButtonST m_btnEvent;       // 1323
  CButton m_chkAutoLogin;     // 1305
  CButton m_chkSavePassword;  // 1297
  CButton m_chkAllAccounts;   // 3443
  CLabel m_lblResult;         // 1304
  CLabel m_lblUser;           // 1303
  CLabel m_lblHint;           // 3442

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  HBRUSH OnCtlColor(HDC dc, CWnd* control, UINT kind) override;
  void OnWindowPosChanging(WINDOWPOS* pos) override;
  void OnWindowPosChanged(WINDOWPOS* pos) override;
  void OnOK() override {}
  void OnCancel() override { CloseWindow(); }
  // Reads edit 1300 (at most 40 characters) into `out`; the characters read.
  int ReadPassword(TCHAR* out, int chars);
  // Label 1304's text and colours.
  void ShowResult(LPCTSTR text, BOOL ok);
  // The length test of both inputs: false, with the error and the edit
  // emptied and focused, for fewer than kPasswordMinChars characters.
  bool PasswordLongEnough(int length);

 private:
  // Cleared by the destructor while ShowDialog's loop runs.
  bool* m_pAlive = nullptr;
};

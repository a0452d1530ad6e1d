#pragma once
// CPwdChangeDlg: the password change dialog. A member changes a password on
// the maker's web service ("member/pwd_update_ex"): the current password, a
// new one and its confirmation, or a generated one. A manager (user type 2,
// level 80 or more) resets a password without the current one.
//
// Contract:
// - Reset checks the texts (current 2 to 30 characters unless a manager, new
//   4 to 20, confirmation equal case-sensitively); every failure is a stop
//   box and the dialog stays open with the texts kept.
// - Without a target user index (SetTargetUserIdx, default 0) Reset ends the
//   dialog with IDOK and sends nothing.
// - The request is a GET whose query values are each percent-escaped (ANSI
//   bytes), so a value cannot add or change a parameter; names and order:
//   co, br, uid, uidx, uid2, uidx2, tk, cvc, cvc2, pwd0, pwd, pwd2, rsp=xml.
// - Error number 0 of the XML reply ends the dialog with IDOK; anything else
//   (no reply, no error element) keeps it open.
// - The generated password is 12 lower-case hex digits of OpenSSL RAND_bytes.
#include <string>

#include "app_run_setting.h"
#include "brennic_api.h"
#include "login_info.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dialog.h"
#include "work_callback.h"

// The dialog's template of Brennic's resources and its controls.
#define IDD_PWD_CHANGE_DLG 122
enum : UINT {
  IDC_PWDCHG_EDIT_CURRENT = 316,
  IDC_PWDCHG_EDIT_NEW = 953,
  IDC_PWDCHG_EDIT_CONFIRM = 954,
  IDC_PWDCHG_BTN_GENERATE = 801,
};

// Bounds of the texts Reset accepts (characters).
#define PWDCHG_CURRENT_MIN 2
#define PWDCHG_CURRENT_MAX 30
#define PWDCHG_NEW_MIN 4
#define PWDCHG_NEW_MAX 20
// Hex digits of a generated password.
#define PWDCHG_GENERATED_DIGITS 12

class BRENNIC_API CPwdChangeDlg : public CDialog {
 public:
  explicit CPwdChangeDlg(CWnd* parent = nullptr);
  ~CPwdChangeDlg() override;

  void SetLoginInfo(login_info_s* login) { m_pLoginInfo = login; }
  login_info_s* GetLoginInfo() { return m_pLoginInfo; }
  void SetAppRunSettingInfo(app_run_setting_s* settings) { m_pAppRunSetting = settings; }
  // The login id of the user whose password changes.
  void SetLoginId(LPCTSTR id);
  // The user index of the user whose password changes; below 1 Reset sends nothing.
  void SetTargetUserIdx(int userIdx) { m_nTargetUserIdx = userIdx; }
  int GetTargetUserIdx() const { return m_nTargetUserIdx; }
  // Stores a text as the new password; Reset replaces it with the field's text.
  void SetLoginPwd(LPCTSTR password);
  void SetWndTitle(LPCTSTR title);
  void SetDlgIconHandle(HICON icon) { m_hDlgIcon = icon; }
  void SetUserCheckCallback(void* context, callbackdef_on_work_noti callback);
  void Clear() {}
  BOOL DestroyWindow() override;

  // The query of the change request for the texts given (no script address).
  std::string BuildRequestQuery(const CString& current, const CString& fresh, const CString& confirm) const;
  // A new password: PWDCHG_GENERATED_DIGITS lower-case hex digits; empty when
  // the random source fails.
  static CString GeneratePassword();
  // The logged-in user may reset without the current password.
  BOOL IsManager() const;

  // ---- fields
  CString m_strWndTitle = u"Login";
  CString m_strLoginId;  // target
  int m_nTargetUserIdx = 0;
  CString m_strCurPwd;
  CString m_strLoginPwd;
  CString m_strConfirmPwd;
  login_info_s* m_pLoginInfo = nullptr;           // not owned
  app_run_setting_s* m_pAppRunSetting = nullptr;  // not owned
  void* m_pUserCheckContext = nullptr;
  callbackdef_on_work_noti m_pfnUserCheck = nullptr;
  HICON m_hDlgIcon = nullptr;
  CEdit m_editCurrent;
  CEdit m_editNew;
  CEdit m_editConfirm;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override { OnBnClickedOk(); }
  // Closing the window cancels; size, creation and clicks take the default course.
  void OnClose() override;
  int OnCreate(LPCREATESTRUCT cs) override { return CDialog::OnCreate(cs); }
  void OnSize(UINT type, int cx, int cy) override { CDialog::OnSize(type, cx, cy); }
  void OnLButtonDown(UINT flags, CPoint point) override { CDialog::OnLButtonDown(flags, point); }
  void OnBnClickedOk();
  void OnBnClickedPwdGenerate();
};

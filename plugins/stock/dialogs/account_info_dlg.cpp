// The account password window.
#include "account_info_dlg.h"

CMyAccountInfoDlg::CMyAccountInfoDlg(CWnd* parent, CStockView* view, int spare, int viewValue, login_info_s* loginInfo,
                                     app_run_setting_s* runSetting, int viewValue2, int viewValue3)
    : m_pView(view),
      m_pParent(parent),
      m_pLoginInfo(loginInfo),
      m_pRunSetting(runSetting),
      m_nSpare(spare),
      m_nViewValue(viewValue),
      m_nViewValue2(viewValue2),
      m_nViewValue3(viewValue3) {}
CMyAccountInfoDlg::~CMyAccountInfoDlg() = default;
BOOL CMyAccountInfoDlg::CreateHidden() { return FALSE; }
void CMyAccountInfoDlg::ResetAccountList(LPCTSTR, LPCTSTR, std::u16string*) {}
void CMyAccountInfoDlg::SetUserInfoText(LPCTSTR) {}
void CMyAccountInfoDlg::SetOptionChecks(int, int) {}
int CMyAccountInfoDlg::ShowDialog(CWnd*, BOOL) { return 0; }
void CMyAccountInfoDlg::HideDialog() {}
void CMyAccountInfoDlg::OnInputPassword() {}
void CMyAccountInfoDlg::OnInputPasswordForAll() {}
void CMyAccountInfoDlg::OnAutoLoginCheck() {}
void CMyAccountInfoDlg::OnSavePasswordCheck() {}
void CMyAccountInfoDlg::OnAccountSelChange() {}
void CMyAccountInfoDlg::OnEventButton() {}
void CMyAccountInfoDlg::CloseWindow() {}
BOOL CMyAccountInfoDlg::OnInitDialog() { return CDialog::OnInitDialog(); }
BOOL CMyAccountInfoDlg::OnCommand(WPARAM wParam, LPARAM lParam) { return CDialog::OnCommand(wParam, lParam); }
BOOL CMyAccountInfoDlg::PreTranslateMessage(MSG* msg) { return CDialog::PreTranslateMessage(msg); }
HBRUSH CMyAccountInfoDlg::OnCtlColor(HDC dc, CWnd* control, UINT kind) {
  return CDialog::OnCtlColor(dc, control, kind);
}
void CMyAccountInfoDlg::OnWindowPosChanging(WINDOWPOS* pos) { CDialog::OnWindowPosChanging(pos); }
void CMyAccountInfoDlg::OnWindowPosChanged(WINDOWPOS* pos) { CDialog::OnWindowPosChanged(pos); }
int CMyAccountInfoDlg::ReadPassword(TCHAR*, int) { return 0; }
void CMyAccountInfoDlg::ShowResult(LPCTSTR, BOOL) {}

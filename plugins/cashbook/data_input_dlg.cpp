// Placeholder bodies of the entry dialog; replaced by the dialog's own code.
#include "data_input_dlg.h"

#include "quordel_view.h"

namespace quordel {

CDataInputDlg::CDataInputDlg(CQuordelView* view, app_run_setting_s* settings, login_info_s* login)
    : CXTPResizeDialog(kDataInputTemplate, view), m_pView(view), m_pSettings(settings), m_pLogin(login) {}
CDataInputDlg::~CDataInputDlg() = default;
BOOL CDataInputDlg::OnInitDialog() { return CXTPResizeDialog::OnInitDialog(); }
void CDataInputDlg::OnOK() { CXTPResizeDialog::OnOK(); }
void CDataInputDlg::OnCancel() { CXTPResizeDialog::OnCancel(); }
BOOL CDataInputDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CXTPResizeDialog::OnNotify(wParam, lParam, result);
}
LRESULT CDataInputDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return CXTPResizeDialog::WindowProc(message, wParam, lParam);
}
void CDataInputDlg::LookUpStore() {}
void CDataInputDlg::BuildItems() {}
void CDataInputDlg::FillFromSource(CMoneyRptCtlRecord*) {}
BOOL CDataInputDlg::ReadResults() { return FALSE; }
CString CDataInputDlg::Keyword(const char16_t*, const char16_t* english) { return CString(english); }

}  // namespace quordel

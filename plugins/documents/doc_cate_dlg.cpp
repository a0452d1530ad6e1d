// The document category dialog.
#include "doc_cate_dlg.h"

namespace hestral {

CDocCateDlg::CDocCateDlg(CWnd* parent, login_info_s* login)
    : CXTPResizeDialog(IDD_HESTRAL_DOC_CATE_DLG, parent, 0), m_pParent(parent), m_pLogin(login) {}

CDocCateDlg::~CDocCateDlg() { ClearCate(); }

BOOL CDocCateDlg::OnInitDialog() { return CXTPResizeDialog::OnInitDialog(); }
void CDocCateDlg::OnOK() {}
void CDocCateDlg::OnCancel() { EndDialog(IDCANCEL); }
void CDocCateDlg::DoDataExchange(CDataExchange*) {}
LRESULT CDocCateDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return CXTPResizeDialog::WindowProc(message, wParam, lParam);
}
int CDocCateDlg::CreateDataGrid(const CRect&) { return 0; }
int CDocCateDlg::FillDataToGrid() { return 1; }
LRESULT CDocCateDlg::OnGridNotify(WPARAM, LPARAM) { return 0; }
CString CDocCateDlg::Text(const TCHAR*, const TCHAR* english, const TCHAR*) const { return english; }
void CDocCateDlg::ClearCate() {
  if (!m_pCate) return;
  GfxEDMDocFormDataClear(m_pCate);
  delete m_pCate;
  m_pCate = nullptr;
}

}  // namespace hestral

// The input dialog's window, layout and commands.
#include "doc_input_dlg.h"

#include "doc_view.h"

namespace hestral {

CDocInputDlg::CDocInputDlg(CEDMDocView* view, app_run_setting_s* settings, login_info_s* login, int docIdx, BYTE,
                           BYTE docType, BYTE mode, CMyHtmlView* htmlView)
    : CXTPResizeDialog(kInputDlgTemplate, view),
      m_pDocView(view),
      m_pRunSetting(settings),
      m_pLoginInfo(login),
      m_pHtmlView(htmlView),
      m_nDocIdx(docIdx),
      m_nDocType(docType) {
  InitVars();
  m_nReview = mode == 3;
  m_nDocIdx = 0;
}
CDocInputDlg::~CDocInputDlg() { GfxEDMDocInfoClear(&m_docInfo); }
BOOL CDocInputDlg::Create(CWnd*) { return FALSE; }
void CDocInputDlg::InitVars() {}
void CDocInputDlg::SetWorkEndedNotiCallback(CWnd* context, DocInputEndedFn callback, int callbackId) {
  m_pNotiContext = context;
  m_pfnWorkEnded = callback;
  m_nNotiCallbackId = callbackId;
}
int CDocInputDlg::RefreshUITextByLanguageId(int) { return 0; }
int CDocInputDlg::GetDataFromDbByLanguage(DWORD, DWORD, const TCHAR*, int, int, VexaResultPkt_s*) { return 0; }
CString CDocInputDlg::Keyword(const TCHAR*, const TCHAR* english, const TCHAR*) { return english; }
int CDocInputDlg::KeywordLookup(void*, DWORD, DWORD, const TCHAR*, const TCHAR*, const TCHAR*, int, int, TCHAR*,
                                long*) {
  return 0;
}
void CDocInputDlg::CalcCtrlPosition(int, int, BOOL, CRect*, CRect*, CRect*, CRect*, CRect*) {}
void CDocInputDlg::ReArrangeCtrlsByOption(BYTE, BOOL) {}
int CDocInputDlg::RefreshCtrls(int, DWORD, int) { return 0; }
int CDocInputDlg::ChangeSceneMode(int, DWORD, BOOL) { return 0; }
void CDocInputDlg::OnDataInsertButton() {}
void CDocInputDlg::OnDataInsertTempButton() {}
void CDocInputDlg::OnComboChanged() {}
void CDocInputDlg::OnRefreshButtonClicked() {}
void CDocInputDlg::OnBnClickedDataPreviewButton() {}
void CDocInputDlg::OnBnClickedDataPrintButton() {}
void CDocInputDlg::OnBnClickedDataPageSetupButton() {}
BOOL CDocInputDlg::OnCreateControl(LPCREATECONTROLSTRUCT) { return FALSE; }
void CDocInputDlg::FillTypeCombo(UINT) {}
BOOL CDocInputDlg::OnInitDialog() { return CXTPResizeDialog::OnInitDialog(); }
int CDocInputDlg::OnCreate(LPCREATESTRUCT cs) { return CXTPResizeDialog::OnCreate(cs); }
void CDocInputDlg::OnSize(UINT type, int cx, int cy) { CXTPResizeDialog::OnSize(type, cx, cy); }
BOOL CDocInputDlg::OnCommand(WPARAM wParam, LPARAM lParam) { return CXTPResizeDialog::OnCommand(wParam, lParam); }
BOOL CDocInputDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CXTPResizeDialog::OnNotify(wParam, lParam, result);
}
LRESULT CDocInputDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return CXTPResizeDialog::WindowProc(message, wParam, lParam);
}
void CDocInputDlg::OnOK() {}
void CDocInputDlg::OnCancel() { CXTPResizeDialog::OnCancel(); }
BOOL CDocInputDlg::CreateList(CMyReportCtrl&, CWnd&, int, UINT, const char*) { return FALSE; }
void CDocInputDlg::SetTabCaptions() {}
void CDocInputDlg::ShowSaveError(const CString&, BOOL) {}

}  // namespace hestral

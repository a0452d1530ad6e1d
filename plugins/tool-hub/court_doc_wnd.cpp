// Placeholder: the court view owner replaces it.
#include "court_doc_wnd.h"

namespace siltra {
IMPLEMENT_DYNCREATE(CSCourtDocWnd, CToolViewBase)
CSCourtDocWnd::CSCourtDocWnd(int) : CToolViewBase(kFormCourt) {}
CSCourtDocWnd::~CSCourtDocWnd() = default;
void CSCourtDocWnd::LoadViewSettings() {}
void CSCourtDocWnd::SaveViewSettings(int) {}
void CSCourtDocWnd::ApplyRunSettingDefaults() {}
void CSCourtDocWnd::OnLogFolderReady() {}
void CSCourtDocWnd::CreateStatusRow() {}
void CSCourtDocWnd::CreateViewReports() {}
void CSCourtDocWnd::FillMainTabPages() {}
void CSCourtDocWnd::OnControlsBuilt() {}
void CSCourtDocWnd::RecalcLayout() {}
BOOL CSCourtDocWnd::OnViewCommand(UINT, UINT) { return FALSE; }
void CSCourtDocWnd::OnExportList() { SaveLawsuitBook(); }
BOOL CSCourtDocWnd::OnReportItemButton(UINT, CXTPReportRecord*, CXTPReportRecordItem*, int, int) { return FALSE; }
CMyReportCtrl* CSCourtDocWnd::ReportById(UINT id) {
  switch (id) {
    case kDocListId:
      return &m_wndDocList;
    case kPlaintiffListId:
      return &m_wndPlaintiffs;
    case kDefendantListId:
      return &m_wndDefendants;
    case kKeywordListId:
      return &m_wndKeywords;
    default:
      return nullptr;
  }
}
LRESULT CSCourtDocWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return CToolViewBase::WindowProc(message, wParam, lParam);
}
}  // namespace siltra

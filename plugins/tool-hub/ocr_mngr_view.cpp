// The screen-area monitor: controls, settings, layout, commands.
#include "ocr_capture_mngr_wnd.h"

namespace siltra {

IMPLEMENT_DYNCREATE(OcrCaptureMngrWnd, CToolViewBase)

OcrCaptureMngrWnd::OcrCaptureMngrWnd(int) : CToolViewBase(kFormTools) {}

OcrCaptureMngrWnd::~OcrCaptureMngrWnd() { StopWorker(); }

int OcrCaptureMngrWnd::OnCreate(LPCREATESTRUCT cs) { return CToolViewBase::OnCreate(cs); }
void OcrCaptureMngrWnd::LoadOcrSettings() {}
void OcrCaptureMngrWnd::SaveOcrSettings() {}
void OcrCaptureMngrWnd::OnLogFolderReady() {}
void OcrCaptureMngrWnd::CreateStatusRow() { CToolViewBase::CreateStatusRow(); }
void OcrCaptureMngrWnd::CreateViewReports() {}
void OcrCaptureMngrWnd::FillMainTabPages() {}
void OcrCaptureMngrWnd::OnControlsBuilt() {}
void OcrCaptureMngrWnd::RecalcLayout() { CToolViewBase::RecalcLayout(); }
BOOL OcrCaptureMngrWnd::OnViewCommand(UINT, UINT) { return FALSE; }
CMyReportCtrl* OcrCaptureMngrWnd::ReportById(UINT) { return nullptr; }
BOOL OcrCaptureMngrWnd::DestroyWindow() { return CToolViewBase::DestroyWindow(); }
LRESULT OcrCaptureMngrWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return CToolViewBase::WindowProc(message, wParam, lParam);
}

}  // namespace siltra

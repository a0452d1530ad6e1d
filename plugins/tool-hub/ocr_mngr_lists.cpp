// The screen-area monitor: the area list, import, export, drops, notifications.
#include "ocr_capture_mngr_wnd.h"

namespace siltra {

int OcrCaptureMngrWnd::LoadAreas(const std::u16string&) { return 0; }
void OcrCaptureMngrWnd::OnImportList() {}
void OcrCaptureMngrWnd::OnExportList() {}
void OcrCaptureMngrWnd::OnDroppedFiles(const std::vector<std::u16string>&) {}
LRESULT OcrCaptureMngrWnd::OnToolReportNotify(UINT id, NMHDR* nm) { return CToolViewBase::OnToolReportNotify(id, nm); }
BOOL OcrCaptureMngrWnd::OnReportItemButton(UINT, CXTPReportRecord*, CXTPReportRecordItem*, int, int) {
  return FALSE;
}

}  // namespace siltra

// Scanner input of the editor: command 270 selects a source and acquires any
// number of pictures through the TWAIN link (CTwain); each picture replaces
// the canvas image.
#include "png9_editor_dlg.h"
#include "ximage_view.h"

namespace {
const CPng9EditorDlg::CommandRoute kScanRoute(270, &CPng9EditorDlg::OnBnClickedFileImport);
}  // namespace

void CPng9EditorDlg::OnBnClickedFileImport() {
  if (!SelectSource()) return;
  if (!Acquire(-1)) CloseDS();
}

void CPng9EditorDlg::OnFileSelectsource() { SelectSource(); }

void CPng9EditorDlg::OnFileAcquire() { Acquire(-1); }

void CPng9EditorDlg::SetImage(HANDLE dib, TW_IMAGEINFO&) {
  if (m_pImgView && dib) m_pImgView->CreateFromHANDLE(dib);
}

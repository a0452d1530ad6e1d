// The generator view's files, dropped files and colour combo.
#include "murvane_dlg.h"

namespace murvane {

void CMurvaneDlg::OnPrintNameCards() {}
void CMurvaneDlg::OnOpenNumFile() {}
void CMurvaneDlg::OnSaveNumFile() {}
void CMurvaneDlg::OnDropFiles(HDROP drop) { CDbBaseFormView::OnDropFiles(drop); }
void CMurvaneDlg::SetUpColourCombo() {}
void CMurvaneDlg::FreeColourCombo() {}
COLORREF CMurvaneDlg::SelectedColour() const { return m_rgbBox; }

}  // namespace murvane

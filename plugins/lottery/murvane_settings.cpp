// The generator view's stored settings and its dialog data exchange.
#include "murvane_dlg.h"

namespace murvane {

void CMurvaneDlg::DoDataExchange(CDataExchange* dx) { CDbBaseFormView::DoDataExchange(dx); }
void CMurvaneDlg::LoadViewSettings() {}
void CMurvaneDlg::SaveViewSettings() {}

}  // namespace murvane

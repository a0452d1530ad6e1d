// The generator view's side of the lottery settings dialog.
#include "murvane_dlg.h"

namespace murvane {

void CMurvaneDlg::OnPrintSettings() {}
void CMurvaneDlg::OnAutoScale() {}
void CMurvaneDlg::OnPrintPreviewCheck() {}
void CMurvaneDlg::CreateConfigDlg() {}
void CMurvaneDlg::DeleteConfigDlg() {}
std::u16string CMurvaneDlg::ConfigDlgAdText() const { return std::u16string(); }
void CMurvaneDlg::SetConfigDlgAdText(const std::u16string&) {}
bool CMurvaneDlg::LoadConfigSlipLayout(const std::u16string&, const std::u16string&) { return false; }
void CMurvaneDlg::CopySlipLayoutFromConfigDlg() {}

}  // namespace murvane

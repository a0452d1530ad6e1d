// The generator view's small commands.
#include "murvane_dlg.h"

namespace murvane {

void CMurvaneDlg::OnFilePageSetup() {}
void CMurvaneDlg::OnResetNums() {}
void CMurvaneDlg::OnBuyPrinter() {}
void CMurvaneDlg::OnChangeGamesText() {}
void CMurvaneDlg::OnUpdateGameCount() {}
void CMurvaneDlg::OnKillFocusAdText() {}
void CMurvaneDlg::OnDeltaPosCountSpin(NMHDR*, LRESULT* result) {
  if (result) *result = 0;
}
void CMurvaneDlg::OnUpdateAmount() {}
void CMurvaneDlg::OnShopTelCommand() {}
void CMurvaneDlg::OnClickLogo() {}
void CMurvaneDlg::OnSelChangeMatchExclude() {}
void CMurvaneDlg::OnRank3Only() {}
void CMurvaneDlg::OnSelChangeColour() {}

}  // namespace murvane

// The generator view's combination and analysis commands.
#include "murvane_dlg.h"

namespace murvane {

void CMurvaneDlg::OnCombineCheckedNums() {}
void CMurvaneDlg::OnSearchWinningNums() {}
void CMurvaneDlg::OnSelectDraw() {}
void CMurvaneDlg::OnAnalyseAllBets() {}

}  // namespace murvane

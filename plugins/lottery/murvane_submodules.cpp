// The generator view's generator modules.
#include "murvane_dlg.h"

namespace murvane {

void CMurvaneDlg::OnSelectSubModule() {}
void CMurvaneDlg::LoadSubModule(const std::u16string&) {}
void CMurvaneDlg::FreeSubModule() {}
void CMurvaneDlg::FillModuleCombo() {}

}  // namespace murvane

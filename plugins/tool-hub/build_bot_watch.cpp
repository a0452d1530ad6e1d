// Placeholder: the build bot view owner replaces it.
#include "build_bot_wnd.h"

namespace siltra {
void CBuildBotWnd::OnToolTimer(UINT_PTR) {}
void CBuildBotWnd::ToggleAutoBuild(bool) {}
void CBuildBotWnd::StartAutoBuildWatch(int, bool) {}
void CBuildBotWnd::StopAutoBuildWatch() {}
}  // namespace siltra

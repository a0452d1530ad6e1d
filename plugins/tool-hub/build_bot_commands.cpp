// Placeholder: the build bot view owner replaces it.
#include "build_bot_wnd.h"

namespace siltra {
BOOL CBuildBotWnd::OnViewCommand(UINT, UINT) { return FALSE; }
void CBuildBotWnd::OnImportList() {}
void CBuildBotWnd::OnExportList() {}
void CBuildBotWnd::OnDroppedFiles(const std::vector<std::u16string>&) {}
void CBuildBotWnd::OnContextCommand(UINT) {}
BOOL CBuildBotWnd::OnReportItemButton(UINT, CXTPReportRecord*, CXTPReportRecordItem*, int, int) { return FALSE; }
void CBuildBotWnd::RequestManualBuild(CCmdMessageRecord*) {}
}  // namespace siltra

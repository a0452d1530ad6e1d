// Placeholder: the build bot view owner replaces it.
#include "build_bot_wnd.h"
#include "platform/base/systime.h"

namespace siltra {
IMPLEMENT_DYNCREATE(CBuildBotWnd, CToolViewBase)
CBuildBotWnd::CBuildBotWnd(int) : CToolViewBase(kFormTools) {}
CBuildBotWnd::~CBuildBotWnd() = default;
void CBuildBotWnd::LoadViewSettings() {}
void CBuildBotWnd::SaveViewSettings(int) {}
void CBuildBotWnd::ApplyRunSettingDefaults() {}
std::u16string CBuildBotWnd::ServerLabel2Caption() const { return u""; }
void CBuildBotWnd::CreateViewReports() {}
void CBuildBotWnd::FillMainTabPages() {}
void CBuildBotWnd::RestoreRunningMode() {}
CMyReportCtrl* CBuildBotWnd::ReportById(UINT id) {
  if (id == kBuildListId) return &m_wndBuildList;
  if (id == kReleaseListId) return &m_wndReleaseList;
  return nullptr;
}
SYSTEMTIME CBuildBotWnd::LocalNow() const {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  return t;
}
int CBuildBotWnd::ReloadBuildList(const std::u16string&) { return 0; }
}  // namespace siltra

// The group monitor: live prices of the monitored recommendations, server polls and the automatic sell signals.
#include "cafe_dlg.h"

int CCafeDlg::ToggleMonitorThread(int, int) { return 0; }
void CCafeDlg::PollGroup(CURL*) {}
void CCafeDlg::SetSummaryValue(CCafeStockRecord*, double) {}
void CCafeDlg::SetMonitorSwitch(int on) { m_bMonitorOn = on ? 1 : 0; }
void CCafeDlg::StopMonitor() { m_bRunning = 0; }
int CCafeDlg::MonitorThreadLoop() { return 0; }
int CCafeDlg::RunLivePass() { return 0; }
void CCafeDlg::NotifyNewRecommendation(const std::u16string&) {}
void CCafeDlg::RunOnWindowThread(std::function<void()>) {}
bool CCafeDlg::IsMonitorRunning() const { return false; }
void CCafeDlg::WakeMonitor() {}

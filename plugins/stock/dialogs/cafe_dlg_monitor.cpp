// The group monitor: live prices of the monitored recommendations, server polls and the automatic sell signals.
#include "cafe_dlg.h"

int CCafeDlg::ToggleMonitorThread(int, int) { return 0; }
void CCafeDlg::PollGroup(CURL*) {}
void CCafeDlg::SetSummaryValue(CCafeStockRecord*, double) {}

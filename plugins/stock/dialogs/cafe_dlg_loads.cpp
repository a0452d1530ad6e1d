// The group list, the members and the recommendations of a group from the web API.
#include "cafe_dlg.h"

void CCafeDlg::LoadGroupList(CURL*, int, group_info_s** record, int* group, int* manager, int* subManager) {
  if (record) *record = nullptr;
  if (group) *group = 0;
  if (manager) *manager = 0;
  if (subManager) *subManager = 0;
}
void CCafeDlg::LoadMembers(CURL*, int, int, int) {}
int CCafeDlg::LoadRecommendedStocks(CURL*, int, int, int, int*, int* newCount) {
  if (newCount) *newCount = 0;
  return 0;
}
void CCafeDlg::UnlinkRecords(CMyReportCtrl*, int, int) {}
void CCafeDlg::RefreshFromServer(int) {}
group_info_s* CCafeDlg::FindGroup(int) { return nullptr; }
void CCafeDlg::UpdateRecommendComposer() {}
Stock_s* CCafeDlg::AddMonitoredRecommendation(CMyReportCtrl*, StockMap*, int, Stock_s*, const talvoro::cafe_rec_s&, int,
                                              double, double, int, int, int, int* isNew) {
  if (isNew) *isNew = 0;
  return nullptr;
}
void CCafeDlg::RunWindowWork(std::function<void()> job) {
  if (job) job();
}

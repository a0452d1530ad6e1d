// Placeholder bodies of the cash book: uploads and deletions.
#include "money_book.h"
#include "my_report_ctrl.h"

namespace quordel {

std::string CMoneyBook::SaveUrl(const char*) const { return {}; }
int CMoneyBook::SaveAllChanges() { return 0; }
int CMoneyBook::UploadMoneyRows(int, int, int, int, int*, int*, int*) { return 0; }
int CMoneyBook::UploadClientRows(int, int, int, int, int*, int*, int*) { return 0; }
int CMoneyBook::UploadMoneyRow(CMyReportCtrl*, int, int, int, CMoneyRptCtlRecord*, BOOL, int, int, int, int,
                               curl_httppost**, curl_httppost**) {
  return 0;
}
int CMoneyBook::UploadClientRow(CMyReportCtrl*, int, int, int, CClientsRptCtlRecord*, BOOL, int, int, int, int,
                                curl_httppost**, curl_httppost**) {
  return 0;
}
int CMoneyBook::DeleteRowsByControl(UINT, int, int, int*) { return 0; }

}  // namespace quordel

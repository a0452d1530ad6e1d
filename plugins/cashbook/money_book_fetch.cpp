// Placeholder bodies of the cash book: exact money and the money-list fetch.
#include "money_book.h"
#include "my_report_ctrl.h"

namespace quordel {

bool ParseMilli(std::u16string_view, int64_t*) { return false; }
bool ParseMilliA(std::string_view, int64_t*) { return false; }
int64_t DoubleToMilli(double) { return 0; }
std::string MilliToText(int64_t) { return {}; }
CXTPReportRecord* CMoneyBook::FetchMoneyList(int, int, int, int, int, const TCHAR*, summary_data_group_map_t*,
                                             tax_rate_list_t*, int*, int*) {
  return nullptr;
}
int CMoneyBook::ReadMoneyListReply(const char*, size_t, CXTPReportRecord*, summary_data_group_map_t*, tax_rate_list_t*,
                                   int*, int*) {
  return 0;
}
curl_httppost* CMoneyBook::MakeMoneyListForm(int, int, int, const TCHAR*) const { return nullptr; }
std::string CMoneyBook::MoneyInOutUrl() const { return {}; }

}  // namespace quordel

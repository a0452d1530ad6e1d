// The title search over a grouped list of 10,000 shop rows (the whole
// command: every row shown or hidden, then the list populated).
#include <benchmark/benchmark.h>

#include <string>

#include "my_report_ctrl.h"
#include "platform/base/codepage.h"
#include "shop_list.h"

namespace {

void FillList(CMyReportCtrl& list, int rows) {
  list.AddColumn(new CXTPReportColumn(0, u"", 8));
  for (int i = 1; i < orlesk::kShopCellCount; ++i) list.AddColumn(new CXTPReportColumn(i, u"c", 60));
  list.GetColumns()->GetGroupsOrder()->Add(list.GetColumns()->Find(orlesk::kCellCategory));
  for (int i = 0; i < rows; ++i) {
    const std::u16string title = platform::Utf8ToWide("쇼핑몰 상점 " + std::to_string(i) + " Shop Item");
    const std::u16string category = platform::Utf8ToWide("카테고리 " + std::to_string(i % 8));
    list.AddRecord(new orlesk::CCategoryRptCtlRecord(i + 1, 9, u"https://shop.example/item", category.c_str(),
                                                     title.c_str(), u"김철수", u"'2024-03-05 10:20:30'", 1, 0));
  }
  list.Populate();
}

// arg 0: a text in about one row in ten; 1: in every row; 2: the empty text.
void BM_ApplyShopSearch(benchmark::State& state) {
  CMyReportCtrl list;
  FillList(list, 10000);
  const CString texts[] = {CString(u" 7 Shop"), CString(u"Shop Item"), CString(u"")};
  const CString& search = texts[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(orlesk::ApplyShopSearch(&list, search));
}
BENCHMARK(BM_ApplyShopSearch)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

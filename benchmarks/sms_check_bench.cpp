// The SMS send check over a personal address book of 10,000 rows in 20
// groups, with seven recipient rows naming three groups and four numbers
// (target: under 50 ms a check).
#include <benchmark/benchmark.h>

#include <string>

#include "my_report_ctrl.h"
#include "sms_compose.h"
#include "sms_rows.h"

namespace {

struct Lists {
  CMyReportCtrl recipients, personal;
  Lists() {
    for (int c = 0; c < 28; ++c) {
      recipients.AddColumn(new CXTPReportColumn(c, u"c", 30));
      personal.AddColumn(new CXTPReportColumn(c, u"c", 30));
    }
    const char16_t* names[] = {u"@그룹1", u"@그룹7", u"@그룹13", u"홍길동", u"이몽룡", u"성춘향", u"변학도"};
    const char16_t* tels[] = {u"", u"", u"", u"010-1000-0001", u"010-1000-0002", u"*Hidden*", u"02-555-0004"};
    for (int i = 0; i < 7; ++i)
      recipients.AddRecord(new CRecipientsRptCtlRecord(i + 1, 0, 0, names[i], u"님", tels[i], u"010-1000-0003"));
    recipients.Populate();
    for (int i = 0; i < 10000; ++i) {
      const std::u16string group = u"그룹" + Num(i % 20);
      const std::u16string name = u"사용자" + Num(i);
      const std::u16string mobile = (i % 5 == 0 ? u"0505-" : u"010-") + Num(2000 + i / 10) + u"-" + Num(1000 + i % 9000);
      const std::u16string tel = u"02-555-" + Num(1000 + i % 9000);
      SmsBuddyValues v;
      v.buddyIdx = i + 1;
      v.groupName = group.c_str();
      v.buddyName = name.c_str();
      v.callName = u"님";
      v.tel = tel.c_str();
      v.hphone = i % 7 == 0 ? u"" : mobile.c_str();
      personal.AddRecord(new CUserBuddyRptCtlRecord(v, 0));
    }
    personal.Populate();
  }
  static std::u16string Num(int n) {
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
  }
};

void BM_SmsCheckTenThousandPersonalRows(benchmark::State& state) {
  static Lists lists;
  CSmsSendSet send;
  CSmsGroupSet groups;
  int found = 0;
  for (auto _ : state) {
    found = SmsCheckRecipients(&lists.recipients, &lists.personal, send, groups, nullptr);
    benchmark::DoNotOptimize(found);
  }
  state.counters["recipients"] = found;
}
BENCHMARK(BM_SmsCheckTenThousandPersonalRows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

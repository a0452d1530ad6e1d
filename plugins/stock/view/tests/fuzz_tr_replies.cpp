// libFuzzer target: the broker's TR replies as the view reads them. The input
// is UTF-8 text, one reply row a line, the row's fields separated by tabs and
// handed out in the order of kFields (a field past the line's end is empty).
// Every reader runs over the rows into fresh records. Checks: no memory
// fault, every number finite, counters and histories within their records,
// codes within their width, the price list within its 3000 bytes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "tr_replies.h"
#include "varnock/stock_records.h"

namespace {

// A name's place in this array is the number of the tab-separated column it is read from: u"현재가"
// is at index 2, so the third field of a line is that row's price text. Inserting a name in the
// middle shifts the columns after it and changes what saved inputs mean; adding at the end does
// not.
const char16_t* const kFields[] = {u"종목코드",
                                   u"종목번호",
                                   u"현재가",
                                   u"전일대비",
                                   u"등락율",
                                   u"시가",
                                   u"고가",
                                   u"저가",
                                   u"거래량",
                                   u"PER",
                                   u"PBR",
                                   u"ROE",
                                   u"일자",
                                   u"체결시간",
                                   u"누적거래대금",
                                   u"개인투자자",
                                   u"외국인투자자",
                                   u"기관계",
                                   u"금융투자",
                                   u"연기금등",
                                   u"신용구분",
                                   u"대출일",
                                   u"매도수구분",
                                   u"결제잔고",
                                   u"보유수량",
                                   u"평가금액",
                                   u"평가손익",
                                   u"손익률",
                                   u"매입단가",
                                   u"매입금액",
                                   u"수익률",
                                   u"예수금",
                                   u"종가",
                                   u"기준일자",
                                   u"외인순매수종목코드",
                                   u"외인순매수금액",
                                   u"기관순매도수량",
                                   u"기관순매도종목명"};
constexpr size_t kFieldCount = sizeof kFields / sizeof kFields[0];

// Calls abort instead of using assert, so the check still works in a build with NDEBUG, and
// libFuzzer records the input that caused it.
void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckFinite(double v) { Check(std::isfinite(v)); }

void CheckStock(const Stock_s& s) {
  for (double v : {s.price, s.change, s.rate, s.open_price, s.day_high, s.day_low, s.day_volume, s.base_price, s.per,
                   s.pbr, s.roe, s.tick_sum, s.tick_avg, s.inv_inst_sum, s.inv_foreign_sum, s.inv_combined_sum})
    CheckFinite(v);
  // The upper bounds differ on purpose: sample_count has to stay below 20, while the daily and
  // minute counts may reach 60 and inv_summed may reach 10.
  Check(s.sample_count >= 0 && s.sample_count < 20);
  Check(s.daily_count >= 0 && s.daily_count <= 60 && s.daily_free >= 0 && s.daily_free <= 60);
  Check(s.minute_count >= 0 && s.minute_count <= 60 && s.minute_free >= 0 && s.minute_free <= 60);
  Check(s.inv_summed >= 0 && s.inv_summed <= 10);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string text = platform::Utf8ToWide(std::string(reinterpret_cast<const char*>(data), size));
  // Starts with one row holding one empty field, so rows.back().back() exists before the first
  // character and empty input still gives one row. "a\tb\n" becomes two rows: {a, b} and {""}.
  std::vector<std::vector<std::u16string>> rows(1);
  rows.back().emplace_back();
  for (char16_t c : text) {
    if (c == u'\n') {
      rows.emplace_back();
      rows.back().emplace_back();
    } else if (c == u'\t') {
      rows.back().emplace_back();
    } else {
      rows.back().back().push_back(c);
    }
  }
  talvoro::TrReply reply;
  reply.rows = talvoro::TrRowCount(static_cast<int>(rows.size()));
  // Stands in for the broker's field lookup. The row check comes before rows[row] is indexed, so a
  // reader that asks for a row outside the input aborts here instead of reading past the vector. A
  // name not listed in kFields gives an empty text, just like a short line, so a newly read field
  // gets input only after it is added there. The lambda holds rows by reference, so rows must
  // outlive reply.
  reply.field = [&rows](int row, const char16_t* name) -> std::u16string {
    Check(row >= 0 && static_cast<size_t>(row) < rows.size());
    for (size_t i = 0; i < kFieldCount; ++i)
      if (std::u16string(kFields[i]) == name) return i < rows[row].size() ? rows[row][i] : std::u16string();
    return {};
  };

  // Zeroed memory makes the counts start at 0, so what CheckStock sees later was either written by
  // a reader or is still zero.
  auto* stock = static_cast<Stock_s*>(std::calloc(1, sizeof(Stock_s)));
  talvoro::candle_head_s head;
  // Both settings of the flag fill the same stock and the same head, so the second pass runs over
  // what the first one left.
  talvoro::ReadCandles(reply, false, *stock, &head);
  talvoro::ReadCandles(reply, true, *stock, &head);
  // A sum is NaN or infinite as soon as one of its terms is, so one check covers all five values.
  CheckFinite(head.close + head.low + head.high + head.open + head.volume);
  talvoro::ReadStockInfoFull(reply, *stock);
  talvoro::ReadStockInfoShort(reply, *stock);
  std::u16string newest;
  talvoro::ReadInvestorRows(reply, 1, *stock, &newest);
  Check(newest.size() <= 20);
  talvoro::ReadInvestorTotals(reply, 2, *stock);
  for (int i = 0; i < reply.rows; ++i) {
    const talvoro::multi_price_row_s row = talvoro::ReadMultiPriceRow(reply, i);
    Check(row.code.size() <= 20);
    // Each row is applied to the same stock, so the effects pile up until CheckStock looks at the
    // end state after the loop.
    talvoro::ApplyMultiPriceRow(row, *stock, nullptr);
    const talvoro::holdings_line_s line = talvoro::ReadHoldingsLine(reply, i, 0.33);
    Check(line.code.size() <= 20 && (line.kind == 1 || line.kind == 2));
    CheckFinite(line.profit_rate + line.fee);
    const talvoro::yield_line_s yield = talvoro::ReadYieldLine(reply, i);
    CheckFinite(yield.rate);
    for (const talvoro::foreign_top_group_s& g : talvoro::ReadForeignTopRow(reply, i))
      Check(g.code.size() <= 20 && g.name.size() <= 64);
  }
  CheckStock(*stock);
  const talvoro::deposit_s deposit = talvoro::ReadDeposit(reply);
  CheckFinite(deposit.deposit + deposit.unpaid + deposit.withdrawable);
  talvoro::daily_report_s report;
  // The report's contents are checked only when the computation says it succeeded.
  if (talvoro::ComputeDailyReport(talvoro::ReadDailyCloses(reply), &report)) {
    Check(report.prices.size() <= 3000);
    for (double v : {report.ma5, report.ma10, report.ma20, report.ma5_gap, report.ma10_gap, report.ma20_gap,
                     report.min_max_gap_rate})
      CheckFinite(v);
    // Row 0 exists for any input. Its fields cannot contain a line feed, because the splitting
    // above uses it up, but they can contain spaces, which must not appear unescaped in the
    // finished query.
    talvoro::daily_report_query_s q;
    q.code = reply.Text(0, u"종목코드");
    q.name = reply.Text(0, u"기관순매도종목명");
    const std::string query = talvoro::BuildDailyReportQuery(q, report);
    Check(query.find('\n') == std::string::npos && query.find(' ') == std::string::npos);
  }
  std::free(stock);
  return 0;
}

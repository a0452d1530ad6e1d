// Window-free pieces of the stock view's main tick.
#include "stock_queue_rules.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "broker/broker_control.h"
#include "platform/base/format.h"
#include "stock_view_stocks.h"
#include "varnock/stock_records.h"

namespace {

constexpr char16_t kNormal[] = u"정상";
constexpr const char16_t* kWarningWords[] = {u"경고", u"위험", u"주의"};
constexpr char16_t kMarginWord[] = u"증거금";
constexpr char16_t kCreditWord[] = u"신용가능";
constexpr char16_t kManagedWord[] = u"관리종목";
// Characters of a code in the record.
constexpr size_t kCodeChars = 10;
// The factor a record made by the view starts with.
constexpr double kViewFactor = 3.0;

char16_t* HeapCopy(const std::u16string& text) {
  auto* out = static_cast<char16_t*>(std::calloc(text.size() + 1, sizeof(char16_t)));
  if (out) std::char_traits<char16_t>::copy(out, text.data(), text.size());
  return out;
}

void SetOwnedText(char16_t*& field, const std::u16string& text) {
  std::free(field);
  field = HeapCopy(text);
}

bool Contains(const std::u16string& text, const char16_t* part) { return text.find(part) != std::u16string::npos; }

// The percentage after "증거금" ("증거금40%" is 40); -1 when no digit follows.
int MarginRate(const std::u16string& state) {
  const size_t at = state.find(kMarginWord);
  if (at == std::u16string::npos) return -1;
  size_t i = at + std::char_traits<char16_t>::length(kMarginWord);
  if (i >= state.size() || state[i] < u'0' || state[i] > u'9') return -1;
  int value = 0;
  for (; i < state.size() && state[i] >= u'0' && state[i] <= u'9'; ++i) {
    value = value * 10 + (state[i] - u'0');
    if (value > 100) return 100;  // a rate in percent
  }
  return value;
}

}  // namespace

std::u16string StockClockText(int hour, int minute, int second, int countdown, int busySkips) {
  return platform::StrFormatT(u"%02d:%02d:%02d(%d.%d)", hour, minute, second, countdown, busySkips);
}

std::u16string StockStatusText(const stock_status_values_s& v) {
  return platform::StrFormatT(u"%d(%d)/%d/%d/A:%d/C:%d/%d : %d/%d: %s/%d/%d", v.requests, v.busy_skips, v.watched,
                              v.registrations, v.holdings_rows, v.queued, v.alt_marker, v.current_command,
                              v.balance_requests, v.server_status.c_str(), v.master_result1, v.master_result2);
}

bool IsStockMarketHours(int dayOfWeek, int hour) { return dayOfWeek >= 1 && dayOfWeek <= 5 && hour >= 8 && hour <= 15; }

void StockMasterMarkets(const char16_t* fourth, stock_master_market_s out[4]) {
  out[0] = {u"0", '1', 'K', false};
  out[1] = {u"10", '2', 'Q', false};
  out[2] = {u"8", '8', 'F', true};
  out[3] = {fourth ? fourth : u"30", 'C', 'C', false};
}

void FillMasterStock(Stock_s* stock, const stock_master_market_s& market, int serial, const std::u16string& code,
                     const std::u16string& name, const std::u16string& supervision, const std::u16string& state,
                     const stock_master_defaults_s& defaults) {
  if (!stock) return;
  stock->market = market.market;
  stock->sub_kind = static_cast<uint8_t>(market.sub_kind);
  stock->serial = serial;
  stock->changed = 1;
  const size_t n = std::min(code.size(), kCodeChars);
  std::char_traits<char16_t>::copy(stock->code, code.data(), n);
  stock->code[n] = 0;
  SetOwnedText(stock->name, name);
  stock->view_factor = kViewFactor;
  stock->base_price = 0;
  stock->stop_loss_rate = defaults.stop_loss_rate;
  if (!supervision.empty() && supervision != kNormal) {
    SetOwnedText(stock->supervision_text, supervision);
    for (const char16_t* word : kWarningWords)
      if (Contains(supervision, word)) stock->warning = 1;
  }
  if (!state.empty() && state != kNormal) {
    SetOwnedText(stock->state_text, state);
    const int margin = MarginRate(state);
    if (margin >= 0) stock->margin_rate = static_cast<uint8_t>(margin);
    if (Contains(state, kCreditWord)) {
      stock->credit_ok = 1;
      stock->loan_rate = static_cast<uint8_t>(std::clamp(defaults.loan_rate, 0, 100));
    }
    if (Contains(state, kManagedWord)) stock->is_managed = 1;
  }
}

int LoadStockMasterList(talvoro::BrokerControl& control, CStockCollections& stocks, const char16_t* fourthMarket,
                        const stock_master_defaults_s& defaults, int serialBase, stock_master_result_s* result) {
  stock_master_result_s done;
  stock_master_market_s markets[4];
  StockMasterMarkets(fourthMarket, markets);
  int serial = serialBase;
  for (const stock_master_market_s& market : markets) {
    const std::u16string list = control.GetCodeListByMarket(market.argument);
    bool any = false;
    ForEachListedCode(list, [&](const std::u16string& listed) {
      any = true;
      const std::u16string code = listed.substr(0, kCodeChars);
      if (Stock_s* known = stocks.FindStock(code.c_str())) {
        // Overlapping lists: only the third market re-marks what is there.
        if (market.update_existing && known->code == code) {
          known->market = market.market;
          known->sub_kind = static_cast<uint8_t>(market.sub_kind);
          ++done.updated;
        }
        return;
      }
      const std::u16string name = control.GetMasterCodeName(code);
      const std::u16string supervision = control.GetMasterConstruction(code);
      const std::u16string state = control.GetMasterStockState(code);
      Stock_s* stock = stocks.AddStock(code.c_str());
      if (!stock) return;
      FillMasterStock(stock, market, ++serial, code, name, supervision, state, defaults);
      ++done.added;
    });
    if (any) ++done.markets;
  }
  if (result) *result = done;
  return static_cast<int>(stocks.StockCount());
}

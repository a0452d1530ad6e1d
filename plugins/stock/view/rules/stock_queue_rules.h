#pragma once
// Window-free pieces of the stock view's main tick: the clock and status
// texts of the toolbar, market hours, the master-list records filled from the
// broker's master texts.
#include <cstdint>
#include <string>

struct Stock_s;
class CStockCollections;
namespace talvoro {
class BrokerControl;
}

// "%02d:%02d:%02d(%d.%d)": hour, minute, second, countdown, busy skips.
std::u16string StockClockText(int hour, int minute, int second, int countdown, int busySkips);

// The values of the toolbar's status text, in its order.
struct stock_status_values_s {
  int requests = 0;  // the view's request counter
  int busy_skips = 0;
  int watched = 0;        // watched codes registered for prices
  int registrations = 0;  // the real-time registration counter
  int holdings_rows = 0;  // the row total of the last holdings listing
  int queued = 0;         // queued commands
  int alt_marker = 0;     // the alternate dispatch marker
  int current_command = 0;
  int balance_requests = 0;
  std::u16string server_status;
  int master_result1 = 0;
  int master_result2 = 0;
};
// "%d(%d)/%d/%d/A:%d/C:%d/%d : %d/%d: %s/%d/%d".
std::u16string StockStatusText(const stock_status_values_s& v);

// Monday to Friday, hours 8 to 15.
bool IsStockMarketHours(int dayOfWeek, int hour);

// One market of the master list: the argument of the code-list call, the
// market and sub-kind characters, whether codes already present only get
// their two characters updated.
struct stock_master_market_s {
  const char16_t* argument;
  char market;
  char sub_kind;
  bool update_existing;
};
// The four markets; `fourth` is the argument of the last one ("30" or "C").
void StockMasterMarkets(const char16_t* fourth, stock_master_market_s out[4]);

// The view's values that a new master record takes.
struct stock_master_defaults_s {
  double stop_loss_rate = -100;  // the stop-loss rate for new stocks
  int loan_rate = 0;             // percent, for credit-capable stocks
};
// Fills a zero-filled record of a new code from the master texts (code at
// most 10 characters, the texts cut at their fields).
void FillMasterStock(Stock_s* stock, const stock_master_market_s& market, int serial, const std::u16string& code,
                     const std::u16string& name, const std::u16string& supervision, const std::u16string& state,
                     const stock_master_defaults_s& defaults);

// Splits a ';'-separated code list, trimming spaces and skipping empty entries.
template <typename F>
void ForEachListedCode(const std::u16string& list, F&& f) {
  size_t at = 0;
  while (at <= list.size()) {
    size_t end = list.find(u';', at);
    if (end == std::u16string::npos) end = list.size();
    size_t b = at, e = end;
    while (b < e && (list[b] == u' ' || list[b] == u'\t')) ++b;
    while (e > b && (list[e - 1] == u' ' || list[e - 1] == u'\t')) --e;
    if (e > b) f(list.substr(b, e - b));
    at = end + 1;
  }
}

// What one master-list load did.
struct stock_master_result_s {
  int added = 0;    // new records
  int markets = 0;  // markets that answered with at least one code
  int updated = 0;  // records of market "8" that were there already
};
// Asks the control for the code list of each of the four markets and, for
// every code not yet in the main map, its name, supervision text and state
// text, and adds one filled record; serials go on from `serialBase`. The map
// size afterwards.
int LoadStockMasterList(talvoro::BrokerControl& control, CStockCollections& stocks, const char16_t* fourthMarket,
                        const stock_master_defaults_s& defaults, int serialBase, stock_master_result_s* result);

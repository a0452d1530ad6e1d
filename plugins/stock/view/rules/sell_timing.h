#pragma once
// The sell evaluation of one holdings entry, without windows: the profit
// rate, the pass over the 30 take-profit levels, the status text, the
// stop-loss, the buy-back and the sell decision. The view hands over the
// entry, its stock and a few of its own values; what the evaluation decides
// (queue the entry, notify, add a buy-back order line), the events it reports
// and the status text come back in a result, and the view carries them out.
#include <varnock/stock_records.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace talvoro {

// The slope bands of the heuristic selling: band k lies between bound k and
// bound k + 1 and has ratio k.
constexpr int kSlopeBandCount = 11;
constexpr double kSlopeBounds[kSlopeBandCount] = {-15, -7, -3, -2, -0.7, 0, 0.7, 2, 3, 7, 15};
constexpr double kSlopeRatios[kSlopeBandCount] = {3.5, 2.0, 1.5, 0.5, 0, 0, 0, 0.5, 1.5, 2.0, 3.5};
// Rates below this are not real (a stock without a price, a broken reply):
// no fall-back, no stop-loss, no sale.
constexpr double kSellRateFloor = -95.0;
// Longest status text of an entry (characters).
constexpr size_t kSellStatusMaxChars = 4999;
// The evaluation-running bit of the view's state flags.
constexpr uint32_t kViewStateEvaluating = 0x40000;

// The band of a slope (%/s) and its quantity ratio: -1 (ratio 0) below -15 or
// from 15 on, -1 with the band's ratio when that ratio is 0, else the band.
int FindSlopeBand(double slope, double* ratio);
// The same over a table of kSlopeBandCount ascending bounds and their ratios
// (null: the constant table above).
int FindSlopeBand(double slope, double* ratio, const double* bounds, const double* ratios);

// The profit rate of the entry at the stock's price (inverse side: average -
// price), stored in the entry's current_profit_rate; 0 when the average buy
// price is 0 or less; 0 without storing when either pointer is null.
double ComputeProfitRate(const Stock_s* stock, StockTrade_s* entry);

// The view's values the evaluation reads.
struct sell_timing_context_s {
  uint32_t signal_gap_ms = 20000;  // the sell signal gap
  bool heuristic = false;          // the heuristic selling switch
  // The heuristic level table of the options (kSlopeBandCount bounds and
  // ratios); null: kSlopeBounds and kSlopeRatios.
  const double* level_rates = nullptr;
  const double* level_values = nullptr;
  bool simulation = false;         // the price simulation drives the prices
  // The liquidation sale is active; it takes only the entries marked as its
  // targets (liquidate_target).
  bool liquidation = false;
  int32_t per_order_money = 500000;
  double available_cash = 0;  // the deposit
  // Where the entry already is: the sell queue (or its order is being sent),
  // the notification queue, and whether a buy-back order line of the code is
  // still waiting in the sell queue.
  bool in_sell_queue = false;
  bool in_notify_queue = false;
  bool order_line_pending = false;
};

// One numbered event of the evaluation for the trade log.
struct sell_timing_event_s {
  int code = 0;
  std::u16string text;     // the event's name ("손절실시(잠시후)", ...)
  std::u16string message;  // its detail
};

// What the view carries out after an evaluation.
struct sell_timing_result_s {
  std::u16string status;          // the status text
  bool set_tooltip = false;       // the status text becomes the tooltip of cell 18
  bool queue_sell = false;        // into the sell queue with 9999 (counters recorded already)
  bool queue_notify = false;      // into the notification queue with 9999
  bool show_rebuy_limit = false;  // cell 52 takes the re-buy limit (initialised now)
  // The follow-up of a stop-loss: the caller resets the ladder counters
  // (ResetLadderCounters); nothing later in the evaluation reads them.
  bool reset_ladder = false;
  // A buy-back: an order line of `buy_back_qty` whole shares worth
  // `buy_back_amount` whole won is to be added; CommitBuyBack when it was.
  bool buy_back = false;
  double buy_back_qty = 0;
  double buy_back_amount = 0;
  double rate = 0;         // the profit rate of this evaluation
  int selling_levels = 0;  // the selling-level count after the stop-loss step
  std::vector<sell_timing_event_s> events;
};

// Evaluates one entry (the view's running bit and the null entry are the
// caller's): act 0 stops after the ladder and the status lines.
sell_timing_result_s EvaluateSellTiming(StockTrade_s* entry, int act, const sell_timing_context_s& ctx, uint32_t tick,
                                        const SYSTEMTIME& now);

// The bookkeeping of a buy-back whose order line was added: the bought-back
// quantity grows by the order's quantity, the last-signal tick and the rate
// at the last signal move. Its event message.
std::u16string CommitBuyBack(StockTrade_s* entry, const sell_timing_result_s& result, uint32_t tick);

// The event message of a buy-back that could not be placed (cash short).
std::u16string BuyBackShortText(const StockTrade_s* entry, double amount, double qty);

}  // namespace talvoro

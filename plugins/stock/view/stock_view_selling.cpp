// CStockView: the sell evaluation of the holdings entries, buy-backs and the
// entries of the sell queue.
//
// The evaluation itself is the window-free talvoro::EvaluateSellTiming; the
// view hands it its values, then carries out what it decided under the
// view's lock: the sell and notification queues, the buy-back order line,
// the trade-log events and the tooltip of cell 18. Nothing here sends an
// order: the half-second step (ExecuteNextQueuedSell) takes the queue apart
// through the order gate, so in price simulation a queued entry never
// reaches the broker.
//
// An entry is never queued twice: not while it waits in the sell queue, not
// while ExecuteNextQueuedSell sends its order (m_pSellInFlight; a fill raised
// inside that call may evaluate it again), and not from inside its own
// evaluation (the running bit).
#include <varnock/stock_records.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/base/format.h"
#include "platform/base/systime.h"
#include "records/stock_list_records.h"
#include "sell_timing.h"
#include "stock_view.h"

namespace {

// The order-result row kinds of an order line.
constexpr int kOrderLineRow = 3;
constexpr int kOrderLineResultRow = 4;
// Events the view's event record keeps of the selling engine.
constexpr size_t kSellEventRecordMax = 4096;

CStockTradeResultRecord* GridRow(StockTrade_s* entry) {
  return static_cast<CStockTradeResultRecord*>(entry ? entry->grid_row : nullptr);
}

}  // namespace

// ---- the evaluation
// ----------------------------------------------------------------------------------

void CStockView::EvaluateSellTiming(StockTrade_s* entry, int act) {
  if (!entry) return;
  CSingleLockGuard lock(this);
  if (m_dwViewState & talvoro::kViewStateEvaluating) return;
  m_dwViewState |= talvoro::kViewStateEvaluating;

  const uint32_t tick = GetTickCount();
  SYSTEMTIME now{};
  GetLocalTime(&now);
  talvoro::sell_timing_context_s ctx;
  ctx.signal_gap_ms = static_cast<uint32_t>(std::max(0, m_settings.order_delay_ms));
  ctx.heuristic = m_stockOption.heuristic_trading_mode != 0;
  ctx.level_rates = m_stockOption.heuristic_level_rates;
  ctx.level_values = m_stockOption.heuristic_level_values;
  ctx.simulation = m_requests.m_bPriceSimulation != 0;
  ctx.liquidation = m_nLiquidationState == 1;
  const double money = m_settings.split_order_won;
  ctx.per_order_money = money > 0 && money < 2147483647.0 ? static_cast<int32_t>(money) : 0;
  ctx.available_cash = m_dDeposit;
  ctx.in_sell_queue = IsSellPending(entry);
  ctx.in_notify_queue = m_stocks.NotifyQueue().count(entry) > 0;
  ctx.order_line_pending = CStockCollections::FindQueued(m_stocks.SellQueue(), 0, 0, entry->code, 0) != nullptr;

  talvoro::sell_timing_result_s result = talvoro::EvaluateSellTiming(entry, act, ctx, tick, now);
  m_strLastSellStatus = result.status;
  CStockTradeResultRecord* row = GridRow(entry);

  if (result.reset_ladder) talvoro::ResetLadderCounters(entry);
  if (result.show_rebuy_limit && row) row->SetNumberValue(talvoro::kTradeCellRebuyLimit, entry->rebuy_limit);
  if (result.buy_back) {
    bool added = false;
    AddOrderEntry(entry->stock, 1, 0, 0, 0, 1, 1, result.buy_back_amount, result.buy_back_amount, result.buy_back_qty,
                  0, 0, 0, 0, 0, &added);
    // The bought-back quantity and the last signal move only with a line.
    if (added) {
      result.events.push_back({17, u"재매수(자동)", talvoro::CommitBuyBack(entry, result, tick)});
      if (row) row->SetNumberValue(talvoro::kTradeCellRebuyQty, entry->rebuy_qty);
    }
  }
  if (result.queue_sell) QueueSellEntry(entry);
  if (result.queue_notify) m_stocks.NotifyQueue().emplace(entry, 9999);
  for (const talvoro::sell_timing_event_s& event : result.events)
    LogSellEvent(event.code, entry, event.text, event.message);
  if (result.set_tooltip && row)
    if (CXTPReportRecordItem* item = row->GetItem(talvoro::kTradeCellRange)) item->SetTooltip(result.status.c_str());

  m_dwViewState &= ~talvoro::kViewStateEvaluating;
}

int CStockView::FindSlopeBand(double slope, double* ratio) {
  return talvoro::FindSlopeBand(slope, ratio, m_stockOption.heuristic_level_rates,
                                m_stockOption.heuristic_level_values);
}

double CStockView::ComputeProfitRate(Stock_s* stock, StockTrade_s* entry) {
  return talvoro::ComputeProfitRate(stock, entry);
}

// ---- the sell queue
// ----------------------------------------------------------------------------------

bool CStockView::IsSellPending(StockTrade_s* entry) {
  if (!entry) return false;
  CSingleLockGuard lock(this);
  return entry == m_pSellInFlight.load() || m_stocks.SellQueue().count(entry) > 0;
}

bool CStockView::QueueSellEntry(StockTrade_s* entry) {
  if (!entry) return false;
  CSingleLockGuard lock(this);
  if (IsSellPending(entry)) return false;
  return m_stocks.SellQueue().emplace(entry, 9999).second;
}

int CStockView::QueueSellByCode(const char16_t* code) {
  if (!code || !code[0]) return 0;
  CSingleLockGuard lock(this);
  const uint32_t tick = GetTickCount();
  int queued = 0;
  for (int kind : {1, 2}) {
    StockTrade_s* entry = FindHoldingEntry(code, kind, 0);
    if (!entry) continue;
    if (m_stockOption.eq_sell_only_auto_checked && !entry->auto_sell) continue;
    if (!QueueSellEntry(entry)) continue;
    entry->signal_tick = tick;
    LogSellEvent(18, entry, kind == 1 ? u"매도타임(매도.큐에 넣음)-1" : u"매도타임(매도.큐에 넣음)-2", u"");
    ++queued;
  }
  return queued;
}

StockTrade_s* CStockView::AddOrderEntry(Stock_s* stock, int orderType, int kind, uint32_t loanDate, int side,
                                        int valueA, int valueB, double amount1, double amount2, double quantity,
                                        double value1, double value2, double value3, int addResultRow, int resultFlag,
                                        bool* added) {
  (void)valueB;
  if (added) *added = false;
  if (!stock) return nullptr;
  CSingleLockGuard lock(this);
  if (StockTrade_s* line = CStockCollections::FindQueued(m_stocks.SellQueue(), kind, side, stock->code, loanDate))
    return line;

  auto* line = static_cast<StockTrade_s*>(std::calloc(1, sizeof(StockTrade_s)));
  if (!line) return nullptr;
  std::memcpy(line->code, stock->code, sizeof line->code);
  line->code[20] = 0;
  line->stock = stock;
  line->order_side = line->order_type = static_cast<uint8_t>(orderType);
  line->kind = static_cast<uint8_t>(kind);
  line->sub_kind = static_cast<uint8_t>(side);
  line->loan_date = loanDate;
  line->option.stop_loss_rate = m_settings.losscut_rate_new;
  line->qty_ratio = 1.0;
  // The position's option, if it has one, only links to the line.
  if (trade_opt_s* option =
          talvoro::FindOrCreateTradeOption(TradeRules(), nullptr, line->code, kind, loanDate,
                                           static_cast<uint8_t>(side), 0, nullptr, -1, 0, 0, 0, 0, -1, -1))
    talvoro::ApplyTradeOption(line, option, 0, 0);
  if (quantity >= 1) line->buy_price = line->avg_price = amount2 / quantity;
  line->purchase_amount = amount2;
  line->created_value = valueA;
  line->quantity = quantity;
  line->eval_amount = amount1;
  line->eval_profit = value1;
  line->profit_rate = value2;
  line->weighted_profit_rate = value3;
  m_arOrderLines.push_back(line);
  m_stocks.SellQueue().emplace(line, 1);
  if (added) *added = true;
  if (addResultRow) line->result_row = AddOrderListRow(line, resultFlag ? kOrderLineResultRow : kOrderLineRow, FALSE);
  return line;
}

void CStockView::ReleaseOrderLines() {
  CSingleLockGuard lock(this);
  if (m_arOrderLines.empty()) return;
  for (StockTrade_s* line : m_arOrderLines) {
    for (StockTradeQueue* queue : {&m_stocks.SellQueue(), &m_stocks.NotifyQueue()})
      for (auto it = queue->begin(); it != queue->end();) it = it->first == line ? queue->erase(it) : std::next(it);
    for (auto& option : m_stocks.TradeOptions()) {
      if (option.second == line) option.second = nullptr;
      if (option.first && option.first->line == line) option.first->line = nullptr;
    }
    GfxStockTradeDataFree(line);
    std::free(line);
  }
  m_arOrderLines.clear();
}

// ---- the liquidation sale
// ----------------------------------------------------------------------------

int CStockView::MarkLiquidationTargets() {
  CSingleLockGuard lock(this);
  int count = 0;
  for (StockTrade_s* trade : m_stocks.Holdings()) {
    if (!trade) continue;
    trade->liquidate_target = trade->auto_sell == 1 && trade->liquidate == 1 ? 1 : 0;
    count += trade->liquidate_target;
  }
  return count;
}

// ---- events
// -------------------------------------------------------------------------------------------

void CStockView::LogLiquidationStart(int targets) {
  LogSellEvent(45, nullptr, u"종반.청산매도.시작", platform::StrFormatT(u"%d", targets), targets);
}

void CStockView::LogSellEvent(int code, StockTrade_s* entry, const std::u16string& text, const std::u16string& message,
                              int value) {
  WriteTradeLogForRecord(code, entry, text, message, u"", 0, m_requests.m_bPriceSimulation, value);
  stock_view_event_s event{text, code, message};
  if (m_pEventTap) m_pEventTap->push_back(event);
  // The evaluation reports on every refresh of every entry: the record keeps
  // the newer half once it grows long (the trade log has them all).
  if (m_arEvents.size() >= kSellEventRecordMax)
    m_arEvents.erase(m_arEvents.begin(), m_arEvents.begin() + kSellEventRecordMax / 2);
  m_arEvents.push_back(std::move(event));
}

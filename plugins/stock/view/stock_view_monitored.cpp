// The stock view's monitored stocks, interest stocks, code lists and lookups:
// the view side of CStockCollections (stock_view_stocks.h), which holds the
// collections and their window-free rules. The view adds what touches its
// other parts: the command queue, the broker requests, the condition-search
// dialog, the grid rows and the modified flag.
#include <algorithm>
#include <cmath>

#include "real_add_dlg.h"
#include "holding_rows.h"
#include "records/stock_list_records.h"
#include "stock_view.h"
#include "trade_options.h"
#include "varnock/stock_records.h"

namespace {

// Commands of the queue that this part asks for.
constexpr int32_t kCmdMultiPrices = 7700;
constexpr int32_t kCmdRegisterPriceList = 7724;
// Queued when the codes to register for real-time data changed or a caller asks for registration
// anyway.
constexpr int32_t kCmdReRegister = 7725;

constexpr char16_t kRealTimeSeparator = u';';

constexpr char16_t kStopLossResetEvent[] = u"손절률.오류.리셋";
constexpr int kStopLossResetCode = 71;
// Fees estimated when a balance line gives none (of the purchase amount).
constexpr double kFeeEstimate = 0.0033;

// Drops one leading A or B: "A005930" becomes "005930". The result points into the caller's text,
// so it lives no longer than that text does.
const char16_t* SkipMarketLetter(const char16_t* code) {
  return (code && (code[0] == u'A' || code[0] == u'B')) ? code + 1 : code;
}

bool Empty(const char16_t* code) { return !code || !code[0]; }

}  // namespace

// ---- lookups ----------------------------------------------------------------------------------------------

Stock_s* CStockView::FindStock(const char16_t* code, int strip, int alsoSecond) {
  // Null and empty codes end here and never reach the collection.
  if (Empty(code)) return nullptr;
  return m_stocks.FindStock(code, strip != 0, alsoSecond != 0);
}

Stock_s* CStockView::SearchStockByName(const char16_t* pattern, char market) {
  return m_stocks.SearchStockByName(pattern, market);
}

StockTrade_s* CStockView::FindHoldingEntry(const char16_t* code, int kind, uint32_t loanDate) {
  return m_stocks.FindHolding(code, kind, loanDate);
}

bool CStockView::IsHeldStock(const Stock_s* stock) { return m_stocks.IsHeld(stock); }

// Without a queue argument the sell queue is searched; the overload below takes any queue and
// answers null for a null one.
StockTrade_s* CStockView::FindQueuedEntry(int kind, int side, const char16_t* code, uint32_t loanDate) {
  return FindQueuedEntry(&m_stocks.SellQueue(), kind, side, code, loanDate);
}

StockTrade_s* CStockView::FindQueuedEntry(const StockTradeQueue* queue, int kind, int side, const char16_t* code,
                                          uint32_t loanDate) {
  if (!queue) return nullptr;
  return CStockCollections::FindQueued(*queue, kind, side, code, loanDate);
}

trade_opt_s* CStockView::FindTradeOption(const char16_t* code, int32_t kind, uint32_t loanDate, uint8_t side) {
  return m_stocks.FindTradeOption(code, kind, loanDate, side);
}

// ---- the monitored set ------------------------------------------------------------------------------------

Stock_s* CStockView::FindMyStock(const char16_t* code, int remove, int notify, int rebuild) {
  CSingleLockGuard lock(this);
  code = SkipMarketLetter(code);
  if (Empty(code)) return nullptr;
  Stock_s* stock = m_stocks.FindMonitored(code);
  if (!remove) return stock;
  if (!stock) return nullptr;
  // A copy of the code, because it is needed after the entry has been erased.
  const std::u16string key(stock->code);
  // The dropped stock must not keep pointers to its watch rows, or ShowStrategyValues would go on
  // writing to them.
  stock->watch_row = nullptr;
  stock->watch_row2 = nullptr;
  m_stocks.EraseMonitored(key.c_str());
  // Has to follow the erase, since the list is built from what the set holds now. Without rebuild
  // the code stays in the real-time list until a later rebuild.
  if (rebuild) RebuildRealTimeCodeList(0, kRealTimeSeparator);
  m_stocks.m_nRegistrationChanged = 2;
  if (notify) OnWatchStockRemoved(key.c_str());
  return nullptr;
}

// Returns 1 when the stock was added, 2 when it was already monitored and 0 when nothing was
// added.
int CStockView::AddMyStock(Stock_s* stock, int type, int monitorType, int a, int b, int notify, int rebuild) {
  CSingleLockGuard lock(this);
  if (!stock) return 0;
  // Written before the checks below, so a call with a type other than 1, or for a stock already in
  // the set, still changes its monitor type.
  stock->monitor.monitor_type = static_cast<uint8_t>(monitorType);
  if (type != 1) return 0;
  if (m_stocks.FindMonitored(stock->code)) return 2;
  // Comes after the duplicate check, so a stock already monitored keeps the buy range it has.
  CStockCollections::SetDefaultBuyRange(stock, m_settings.split_order_won);
  if (!m_stocks.InsertMonitored(stock)) return 0;
  m_stocks.m_nMonitoredChanged = 2;
  if (rebuild) RebuildRealTimeCodeList(0, kRealTimeSeparator);
  // After a rebuild the code is normally in the list already and the presence check avoids a
  // second copy. Without a rebuild this is the step that brings it in, and sending starts again
  // from position 0.
  if (CStockCollections::AppendCode(m_stocks.m_strRealTimeList, stock->code, kRealTimeSeparator, true)) {
    m_stocks.m_nRealTimeSendPos = 0;
    m_stocks.m_nRealTimeListLength = static_cast<int32_t>(m_stocks.m_strRealTimeList.size());
  }
  if (notify) OnWatchStockAdded(stock, a, b);
  return 1;
}

// Puts a stock under monitoring with a saved settings block. One already monitored just gets the
// block and no new registration. Returns null for a code that is unknown or cannot be inserted.
Stock_s* CStockView::AddMyStockWithSettings(const char16_t* code, const StockMonitor_s* block, int a, int b,
                                            int notify) {
  if (Empty(code)) return nullptr;
  CSingleLockGuard lock(this);
  if (Stock_s* stock = m_stocks.FindMonitored(code)) {
    if (block) stock->monitor = *block;
    return stock;
  }
  Stock_s* stock = FindStock(code, 1, 0);
  if (!stock) return nullptr;
  // The settings are in place before the stock joins the set, so whatever reads the set finds them
  // there.
  if (block) stock->monitor = *block;
  if (!m_stocks.InsertMonitored(stock)) return nullptr;
  m_stocks.m_nMonitoredChanged = 2;
  CStockCollections::AppendCode(m_stocks.m_strRealTimeList, stock->code, kRealTimeSeparator, true);
  m_stocks.m_nRealTimeListLength = static_cast<int32_t>(m_stocks.m_strRealTimeList.size());
  m_stocks.m_nRegistrationChanged = 2;
  PushCommand(kCmdReRegister, true);
  if (notify) OnWatchStockAdded(stock, a, b);
  return stock;
}

// A non-zero type goes through AddMyStock and returns the stock whatever that call answers. Type 0
// removes it and returns null, leaving the dialog and the code list to a later refresh.
Stock_s* CStockView::SetMyStockByCode(const char16_t* code, int type, int monitorType, int a, int b, int notify,
                                      int rebuild) {
  Stock_s* stock = FindStock(code, 1, 0);
  if (!stock) return nullptr;
  if (type != 0) {
    AddMyStock(stock, type, monitorType, a, b, notify, rebuild);
    return stock;
  }
  return FindMyStock(stock->code, 1, 0, 0);
}

// Restores the monitored set from saved text and returns how many entries ended up monitored,
// including those that were in the set before.
int CStockView::LoadMyStocksFromText(const char* text, int clearFirst, int a, int notify) {
  CSingleLockGuard lock(this);
  if (clearFirst) m_stocks.ClearMonitoredSet(false);
  std::vector<stock_monitor_entry_s> entries;
  if (!CStockCollections::ParseMonitoredSettings(text, &entries)) return 0;
  int added = 0;
  int index = 0;
  for (const stock_monitor_entry_s& entry : entries) {
    // Appended before the stock is looked up, so a code whose stock is not known yet still stands
    // in the real-time list.
    CStockCollections::AppendCode(m_stocks.m_strRealTimeList, entry.code.c_str(), kRealTimeSeparator, true);
    m_stocks.m_nRealTimeListLength = static_cast<int32_t>(m_stocks.m_strRealTimeList.size());
    // Each entry is added without notice to the dialog, which is filled once after the loop
    // instead of once per stock.
    if (AddMyStockWithSettings(entry.code.c_str(), &entry.block, a, index, 0)) ++added;
    // Counts entries that failed as well, so the index is the position in the saved text and not
    // the number added.
    ++index;
  }
  if (notify && added > 0) OnWatchListChanged();
  return added;
}

// Derives the code list and both forms of the settings text from the monitored set. Registration
// is requested only if the codes differ, while the settings texts are renewed each time because a
// block can change without its code.
void CStockView::RebuildRealTimeCodeList(int /*position*/, char16_t separator) {
  CSingleLockGuard lock(this);
  const std::u16string list = m_stocks.MonitoredCodeList(separator);
  m_stocks.m_strMonitoredSettings = m_stocks.MonitoredSettingsText();
  // Compared before the assignment below, which would otherwise make the two lists equal and hide
  // the change.
  if (list != m_stocks.m_strRealTimeList) {
    m_stocks.m_nRegistrationChanged = 2;
    m_stocks.m_nRealTimeSendPos = 0;
    m_bSettingsChanged = 1;
    PushCommand(kCmdReRegister, true);
  }
  m_stocks.m_strRealTimeList = list;
  m_stocks.m_nRealTimeListLength = static_cast<int32_t>(list.size());
  m_stocks.m_strMonitoredSettingsBase64 = CStockCollections::SettingsBase64(m_stocks.m_strMonitoredSettings);
}

// With queue set, registration is requested even if the rebuild found the same codes.
void CStockView::RefreshRealRegList(int queue) {
  RebuildRealTimeCodeList(0, kRealTimeSeparator);
  if (queue) PushCommand(kCmdReRegister, true);
  OnWatchListChanged();
}

// Compares without storing anything, so asking does not change what the next rebuild will find.
bool CStockView::IsRealTimeListChanged(char16_t separator) {
  return m_stocks.MonitoredCodeList(separator) != m_stocks.m_strRealTimeList;
}

int CStockView::GetMyStockSummary(std::u16string* buffer) { return m_stocks.MonitoredSummary(buffer); }

// ---- code lists -------------------------------------------------------------------------------------------

void CStockView::AppendCodeToList(std::u16string* list, const char16_t* code, char16_t separator, int checkPresent,
                                  int requestInfo) {
  if (!list || Empty(code)) return;
  CStockCollections::AppendCode(*list, code, separator, checkPresent != 0);
  // The request goes out even if the code was already in the list, as the result of the append is
  // not looked at.
  if (requestInfo) m_requests.RequestStockInfo(code, FindStock(code, 1, 0), STOCK_SCREEN_STOCK_INFO);
}

void CStockView::AppendCodeToFurtherList(int which, const char16_t* code, char16_t separator) {
  AppendCodeToList(which == 0 ? &m_stocks.m_strExpertCodeList : &m_stocks.m_strExtraCodeList, code, separator, 0, 0);
}

int CStockView::AppendMapCodesToText(const StockMap* map, std::u16string* text, char16_t separator, int onlyFlagged) {
  if (!map || !text) return 0;
  return CStockCollections::AppendMapCodes(*map, *text, separator, onlyFlagged != 0);
}

// Returns 1 when the code is in the price list afterwards and 0 otherwise. With add 0 it only asks
// whether the code is there.
int CStockView::AddPriceRequestCode(const char16_t* code, int add, int queue) {
  if (Empty(code)) return 0;
  std::u16string& list = m_requests.m_strPriceList;
  if (CStockCollections::ListHasCode(list, code, u';')) return 1;
  if (!add) return 0;
  const bool wasEmpty = list.empty();
  // Works on a copy, so a code that would make the list too long leaves the list and its count as
  // they were.
  std::u16string next = list;
  CStockCollections::AppendCode(next, code, u';', false);
  // The list has the width of the broker's request field; a code that does
  // not fit is not in it.
  if (next.size() > STOCK_PRICE_LIST_CHARS) return 0;
  list = next;
  m_requests.m_nPriceListCount = wasEmpty ? 1 : m_requests.m_nPriceListCount + 1;
  if (queue) PushCommand(kCmdRegisterPriceList, true);
  return 1;
}

void CStockView::RequestMultiPrices() { PushCommand(kCmdMultiPrices, true); }

// ---- the interest set -------------------------------------------------------------------------------------

int CStockView::SetInterestStock(const char16_t* code, int on, Stock_s* stock, int32_t value) {
  CSingleLockGuard lock(this);
  if (Empty(code)) return 0;
  void* row = nullptr;
  // A stock passed in serves for its row; without one the map is searched by the exact code, with
  // no letter stripped. The interest set is updated even if no stock is found.
  if (stock) {
    row = stock->grid_row;
  } else if (Stock_s* found = m_stocks.FindStock(code, false, false)) {
    found->interest_flag = static_cast<uint8_t>(on ? 1 : 0);
    row = found->grid_row;
  }
  if (row) static_cast<CMyReportRecordBase*>(row)->SetCheckValue(talvoro::kStockCellWatch, on ? 1 : 0);
  if (on)
    m_stocks.InsertInterest(code, value);
  else
    m_stocks.EraseInterest(code);
  // Marks the settings as modified even when the same state is set again.
  m_bSettingsChanged = 1;
  return 0;
}

int CStockView::FindInterestStock(const char16_t* code) { return m_stocks.FindInterest(code); }

// ---- the condition-search dialog --------------------------------------------------------------------------

void CStockView::OnWatchStockAdded(Stock_s* stock, int a, int /*b*/) {
  if (m_pRealAddDlg && stock) m_pRealAddDlg->AddWatchStock(&m_stocks.Monitored(), stock, a, TRUE, FALSE);
}

void CStockView::OnWatchStockRemoved(const char16_t* code) {
  if (m_pRealAddDlg && !Empty(code)) m_pRealAddDlg->RemoveStockRow(code);
}

void CStockView::OnWatchListChanged() {
  if (m_pRealAddDlg) m_pRealAddDlg->PopulateList();
}

// Collects the flagged codes from the dialog's hits, not from the monitored set, and so gives 0
// while there is no dialog.
int CStockView::AppendWatchCodesToText(std::u16string* text, char16_t separator) {
  if (!text || !m_pRealAddDlg) return 0;
  CSingleLockGuard lock(this);
  return CStockCollections::AppendMapCodes(m_pRealAddDlg->m_mapHits, *text, separator, true);
}

// ---- holdings from a balance reply ------------------------------------------------------------------------

void CStockView::LogStopLossReset(StockTrade_s* entry, const Stock_s* stock, double rate) {
  std::u16string text = u">> ";
  text += kStopLossResetEvent;
  text += u" (";
  if (stock) text += stock->code;
  text += u")";
  WriteTradeLogForRecord(kStopLossResetCode, entry, talvoro::LogText(kStopLossResetEvent), text, u"", 0,
                         m_requests.m_bPriceSimulation, static_cast<int>(rate));
}

// Copies one balance line and the values worked out from it into an entry. The minimum take-profit
// rate goes to two places, the entry and its option, which must stay equal.
void CStockView::ApplyBalanceValues(StockTrade_s* entry, const stock_balance_line_s& line, double minTakeProfit,
                                    double stopLoss, double purchase, double ownCapital, double ownRate, double fees,
                                    int defaultRatesMark) {
  if (!entry) return;
  entry->quantity = line.quantity;
  entry->avg_price = line.avg_price;
  entry->purchase_amount = purchase;
  entry->own_capital = ownCapital;
  entry->eval_amount = line.eval_amount;
  entry->eval_profit = line.eval_profit;
  entry->profit_rate = line.profit_rate;
  entry->weighted_profit_rate = ownRate;
  entry->fees = fees;
  // Only kind 2 carries a loan rate; for other kinds a value left from before is set to 0.
  entry->credit_margin = line.kind == 2 ? line.loan_rate : 0;
  entry->min_take_profit = minTakeProfit;
  entry->option.min_take_profit_rate = minTakeProfit;
  entry->option.stop_loss_rate = stopLoss;
  entry->option.default_rates = static_cast<uint8_t>(defaultRatesMark ? 1 : 0);
}

// Turns one balance line into a holding: works out amounts, settles the trade option, then updates
// the known entry or makes a new one. Returns the entry, also through out, or null when the line
// has no stock or no entry could be made.
StockTrade_s* CStockView::AddHoldingFromBalance(StockTrade_s** out, const stock_balance_line_s& line) {
  if (out) *out = nullptr;
  Stock_s* stock = line.stock;
  if (!stock) return nullptr;
  CSingleLockGuard lock(this);
  talvoro::TradeRulesContext& rules = TradeRules();

  // The check number, the amounts and the own capital.
  const int32_t check = line.check_number < 0 ? m_requests.m_nBalanceRequestCount : line.check_number;
  double purchase = line.purchase_amount;
  // For a line without a purchase amount, 10 shares at 5,000 give 50,000, and the fee estimate
  // below then gives 165.
  if (purchase <= 0) purchase = line.quantity * line.avg_price;
  double fees = line.fees;
  if (fees <= 0) fees = purchase * kFeeEstimate;
  double ownCapital = line.quantity * line.avg_price;
  if (line.kind == 2 && stock->loan_rate != 0) ownCapital = ownCapital * stock->loan_rate / 100;
  double ownRate = line.own_profit_rate;
  if (stock->loan_rate > 0) {
    const double p = line.profit_rate;
    // A rate of 20 becomes 2000 / 80 = 25. A loss of -20 would give a negative result, and a rate
    // of 100 or more an infinite or negative one; both fall back to the line's own rate.
    ownRate = p * 100 / (100 - p);
    if (!(ownRate > 0) || !std::isfinite(ownRate)) ownRate = p;
  }

  // A stop-loss rate must be below 0 and not below -100 (off).
  double stopLoss = line.stop_loss_rate;
  // A rate of 3 is logged and switched off as -100, while -100 itself passes without a log line.
  if (stopLoss >= 0 || stopLoss < -100) {
    LogStopLossReset(nullptr, stock, stopLoss);
    stopLoss = -100;
  }

  // The position's trade option.
  int created = 0;
  trade_opt_s* option = talvoro::FindOrCreateTradeOption(
      rules, nullptr, stock->code, line.kind, line.loan_date, static_cast<uint8_t>(line.side), line.option_create_mode,
      &created, line.auto_sell_default, line.default_min_take_profit_rate, stopLoss, 100, line.first_listing,
      line.user_set, -1);
  // Stands only when no option is found or created; otherwise the option's rate replaces it below.
  double minTakeProfit = stock->take_profit_rate;
  int autoSell = line.auto_sell_default;
  int defaultsGiven = 0;
  int defaultRatesMark = 0;
  if (option) {
    // Stricter than the check above: an option with -0.5 is switched off too. In create mode 1 so
    // is a limit the position has already reached, such as -5 at a profit rate of -8.
    if (option->stop_loss_rate > -1 || (line.option_create_mode == 1 && option->stop_loss_rate >= line.profit_rate)) {
      LogStopLossReset(nullptr, stock, option->stop_loss_rate);
      option->stop_loss_rate = -100;
    }
    // The view's defaults for a position that a later listing found.
    const bool later = line.first_listing != 1;
    const bool perLoanApplied = m_stockOption.sell_by_each_loan == rules.sell_by_each_loan_applied;
    if (perLoanApplied && later && (option->default_rates || option->account_active)) {
      option->sell_weight = m_settings.sell_rate_new_items;
      defaultsGiven = 1;
    }
    // An option from the server keeps its stop-loss on the first pass, which only clears the mark.
    // A later pass may then set the default, until option_init closes this step through set_once.
    if (option->set_once == 0) {
      if (option->from_server)
        option->from_server = 0;
      else if (later)
        option->stop_loss_rate = line.default_stop_loss_rate;
      if (line.option_init) option->set_once = 1;
    }
    if (perLoanApplied && option->default_rates && later) {
      const double defaultStop = m_settings.losscut_rate_new;
      option->min_take_profit_rate = m_settings.base_profit_rate;
      // With a default of -5, a position at 2 gets -5, but one at -8 gets -18, ten points under
      // its present rate, so the limit is not met at once.
      option->stop_loss_rate = line.profit_rate > defaultStop ? defaultStop : line.profit_rate - 10;
      defaultRatesMark = 1;
    } else {
      autoSell = option->auto_sell;
    }
    // A first listing far in profit raises the minimum take-profit rate.
    option->min_take_profit_rate = talvoro::NewEntryMinTakeProfit(option->min_take_profit_rate, line.profit_rate,
                                                                  m_stockOption.adjust_min_pluscut != 0,
                                                                  m_requests.m_nBalanceRequestCount, nullptr);
    minTakeProfit = option->min_take_profit_rate;
    stopLoss = option->stop_loss_rate;
    // The option and the entry get the same number, taken from the line or, when that is negative,
    // from the count of balance requests.
    option->check_number = check;
  }

  // The position's entry, the stock's watch flag and interest.
  StockTrade_s* entry =
      GfxGetStockTradeDataByCode(&m_stocks.Holdings(), stock, stock->code, line.kind, line.loan_date, 0);
  // A record that held nothing before this row gets its sell limits anew.
  const int wasStale = entry && entry->remove_flag ? 1 : 0;
  // Must be read before ApplyBalanceValues stores the new average price, after which the two would
  // always match.
  if (entry) entry->level_reset = entry->avg_price != line.avg_price ? 1 : 0;
  stock->watch_flag = 1;
  SetInterestStock(stock->code, 1, stock, 1);
  const Stock_s* paired = stock->paired_stock;
  // A COLORREF holds red in its lowest byte, so 0xFF is red for a rise and 0xFF0000 blue for a
  // fall; no pair or no change gives black.
  const COLORREF pairedColor = !paired ? 0 : paired->rate > 0 ? 0xFF : paired->rate < 0 ? 0xFF0000 : 0;

  if (entry) {
    // A known position: its option, its row and its values.
    entry->check_number = check;
    talvoro::ApplyTradeOption(entry, option, 0, 0);
    // The flag's former state was saved in wasStale above, which FillHoldingFromBalance still
    // needs at the end.
    entry->remove_flag = 0;
    auto* row = static_cast<CStockTradeResultRecord*>(entry->grid_row);
    if (!row) {
      row = BuildHoldingRow(entry, line.row, entry->bought_today, false);
      // If no row could be built the entry stays without one, and the next balance line for this
      // position tries again.
      if (row) {
        m_wndHoldingsList.AddRecord(row);
        // Row, entry and stock are linked in both directions here, since other code reaches the
        // row from the entry and from the stock.
        row->m_pTradeData = entry;
        entry->grid_row = row;
        entry->result_row = row;
        entry->stock = stock;
        stock->holding_row = row;
        stock->strategy.holding_line = entry;
      }
    } else {
      // Compares with the former quantity, so it has to run before the new one is stored below. A
      // split order is worked out again when shares were added or none exists yet, and only with a
      // known price.
      if (stock->price > 0 && (line.quantity > entry->quantity || entry->split_amount <= 0)) {
        talvoro::ComputeSplitSellOrder(rules, entry, stock, entry->option.split_amount);
        row->SetNumberValue(talvoro::kTradeCellSplitValue, entry->option.split_amount);
        row->SetNumberValue(talvoro::kTradeCellSplitQty, entry->split_qty);
        row->SetNumberValue(talvoro::kTradeCellSplitAmount, entry->split_amount);
      }
      entry->quantity = line.quantity;
      row->SetNumberValue(talvoro::kTradeCellPrice, stock->price);
      row->SetTextColor(talvoro::kTradeCellPrice, talvoro::kColorBlack);
      row->SetNumberValue(talvoro::kTradeCellPairPrice, 0.0);
      row->SetTextColor(talvoro::kTradeCellPairPrice, pairedColor);
      row->SetNumberValue(talvoro::kTradeCellPremium, 0.0);
      if (paired) {
        row->SetNumberValue(talvoro::kTradeCellPairRate, paired->rate);
        row->SetTextColor(talvoro::kTradeCellPairRate, pairedColor);
      }
      row->SetNumberValue(talvoro::kTradeCellReceived, stock->tick_count);
      row->SetNumberValue(talvoro::kTradeCellCount, entry->tick_hits);
      row->SetNumberValue(talvoro::kTradeCellHeldQty, line.quantity);
      row->SetNumberValue(talvoro::kTradeCellForeignRise, line.quantity);
      row->SetNumberValue(talvoro::kTradeCellAvgPrice, line.avg_price);
      row->SetNumberValue(talvoro::kTradeCellPurchase, line.quantity * line.avg_price);
      row->SetNumberValue(talvoro::kTradeCellOwnCapital, ownCapital);
      row->SetNumberValue(talvoro::kTradeCellEvaluation, line.eval_amount);
      // With refresh_skip set the profit cells keep what they show, though the entry itself still
      // receives the line's values.
      if (!line.refresh_skip) {
        row->SetNumberValue(talvoro::kTradeCellEvalProfit, line.eval_profit);
        row->SetNumberValue(talvoro::kTradeCellProfitRate, line.profit_rate);
      }
      row->SetNumberValue(talvoro::kTradeCellRate, stock->rate);
      row->SetTextColor(talvoro::kTradeCellRate, talvoro::kColorBlack);
      if (!row->IsVisible()) {
        // A position that had left the holdings is bought again today (the
        // holdings row of a split-account line stays hidden).
        const bool splitLine = entry->account_slot == 1;
        entry->bought_today = 1;
        row->SetOptionsValue(talvoro::kTradeCellGroup, talvoro::kHoldingGroupBoughtToday);
        if (!splitLine) entry->remove_flag = 0;
        entry->option.stop_loss_rate = m_settings.losscut_rate_new;
        entry->option.min_take_profit_rate = m_settings.base_profit_rate;
        row->SetNumberValue(talvoro::kTradeCellStopLoss, entry->option.stop_loss_rate);
        row->SetNumberValue(talvoro::kTradeCellMinProfit, entry->option.min_take_profit_rate);
        // The counters are reset before the ladder is built, so it starts from the beginning and
        // not from the steps of the earlier position.
        talvoro::ResetLadderCounters(entry);
        talvoro::BuildTakeProfitLadder(rules, entry, row, 2, entry->option.ladder_step, 1, 0, 0);
        if (!splitLine) row->SetVisible(TRUE);
        entry->auto_sell = m_settings.auto_sell_if_added;
        entry->option.auto_sell = m_settings.auto_sell_if_added;
        row->SetCheckValue(talvoro::kTradeCellAutoTrade, m_settings.auto_sell_if_added ? 1 : 0);
        // The locals must follow the new limits, because ApplyBalanceValues below writes them into
        // the entry and would otherwise bring the old ones back.
        minTakeProfit = entry->option.min_take_profit_rate;
        stopLoss = entry->option.stop_loss_rate;
      }
    }
    ApplyBalanceValues(entry, line, minTakeProfit, stopLoss, purchase, ownCapital, ownRate, fees, defaultRatesMark);
  } else {
    // A new position: its entry and rows.
    if (m_requests.m_nAltDispatchMark == 2) stopLoss = m_settings.losscut_rate_new;
    // The limits settled above go in with the line's values. The option, the quantity and the
    // check number are set on the new entry afterwards.
    entry = AddHoldingEntry(stock, defaultsGiven, line.side, line.row, stock->code, 2, 1, autoSell, 1, 0,
                            static_cast<int>(line.loan_date), line.kind, minTakeProfit, stopLoss, line.quantity,
                            line.avg_price, line.quantity * line.avg_price, line.eval_amount, line.eval_profit,
                            line.profit_rate, ownRate, 2, 1);
    if (entry) {
      talvoro::ApplyTradeOption(entry, option, 0, 1);
      entry->quantity = line.quantity;
      entry->check_number = check;
      // Marks the entry as bought today when the view's defaults were given, which needs a later
      // listing and not the first one.
      entry->bought_today = static_cast<uint8_t>(defaultsGiven);
    }
  }
  // The row's values into the record (a balance row: origin 2, the
  // record's own auto flag).
  if (entry)
    FillHoldingFromBalance(entry, stock, stock->code, 2, minTakeProfit, stopLoss, -1, line.kind, line.loan_date,
                           line.quantity, line.avg_price, purchase, line.eval_amount, line.eval_profit,
                           line.profit_rate, ownRate, 0, 0, wasStale);
  // Set to null at the start and filled here, so out and the return value agree on every path.
  if (out) *out = entry;
  return entry;
}

// Refreshes the one context the trade rules work with and returns a reference to it. Options,
// settings and the option set are pointers and follow later changes; the request count and the
// login state are copies, so callers should ask again instead of keeping the reference for long.
talvoro::TradeRulesContext& CStockView::TradeRules() {
  m_tradeRules.options = &m_stockOption;
  m_tradeRules.view = &m_settings;
  m_tradeRules.set = &m_stocks.TradeOptions();
  m_tradeRules.balance_requests = m_requests.m_nBalanceRequestCount;
  m_tradeRules.logged_in = IsUserLoggedIn();
  // The rows the rules change (stock_view_holdings.cpp); an entry whose
  // option changed is evaluated again, without decisions.
  if (!m_tradeRules.option_row)
    m_tradeRules.option_row = [this](StockTrade_s* entry) {
      // The row is refreshed before the evaluation. The callback is installed once, on the first
      // call, and captures this, so it must not be used after the view is gone.
      RefreshOptionRow(entry);
      EvaluateSellTiming(entry, 0);
    };
  if (!m_tradeRules.take_profit_cell)
    m_tradeRules.take_profit_cell = [this](void* row, StockTrade_s* entry, double rate) {
      SetTakeProfitCell(row, entry, rate);
    };
  return m_tradeRules;
}

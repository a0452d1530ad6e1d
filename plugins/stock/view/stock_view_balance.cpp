// CStockView: the holdings records and the balance cycle - the query number
// stamped before each balance query, a record filled from one balance row,
// the sweep of the records that a complete reply no longer lists, the reset
// of all holdings, the sell steps, the end-of-day liquidation marks, the
// all-auto-trade switches and the cell setters of the holdings grids.
#include <varnock/stock_records.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "holding_records.h"
#include "platform/base/codepage.h"
#include "platform/ui/msgbox.h"
#include "stock_list_records.h"
#include "stock_text.h"
#include "stock_view.h"
#include "trade_options.h"

namespace {

std::string U8(const std::u16string& text) { return platform::WideToUtf8(text); }

// Trade-log markers of the lines written without a record.
constexpr int kResetMarker = 15808;
constexpr int kStaleMarker = 15839;
constexpr int kAutoOnMarker = 34933;
constexpr int kAutoOffMarker = 34934;
// Steps of the sell ladder named in the all-auto-trade question.
constexpr int kSellSteps = 30;

CStockTradeResultRecord* TradeRowOf(void* row) { return static_cast<CStockTradeResultRecord*>(row); }

// The record and its rows forget each other.
void UnlinkRecordRows(StockTrade_s* trade) {
  for (void* row : {trade->grid_row, trade->result_row, trade->extra_rows[0]})
    if (auto* record = TradeRowOf(row); record && record->m_pTradeData == trade) record->m_pTradeData = nullptr;
  trade->grid_row = nullptr;
  trade->result_row = nullptr;
  trade->row_state = 0;
  std::memset(trade->extra_rows, 0, sizeof trade->extra_rows);
}

// Whatever the view keeps of a record that is about to be freed lets go of
// it: the sell and notification queues, the per-code settings entries, its
// rows and its stock.
void ForgetRecord(CStockCollections& stocks, StockTrade_s* trade) {
  for (StockTradeQueue* q : {&stocks.SellQueue(), &stocks.NotifyQueue()})
    for (auto it = q->begin(); it != q->end();) it = it->first == trade ? q->erase(it) : std::next(it);
  for (auto& option : stocks.TradeOptions())
    if (option.second == trade) {
      option.second = nullptr;
      if (option.first && option.first->line == trade) option.first->line = nullptr;
    }
  UnlinkRecordRows(trade);
  if (Stock_s* stock = trade->stock) {
    if (stock->strategy.holding_line == trade) stock->strategy.holding_line = nullptr;
  }
}

}  // namespace

// ---- the query number ----

int CStockView::StampBalanceQueryNumber(int32_t number) {
  int count = 0;
  {
    CSingleLockGuard lock(this);
    for (StockTrade_s* trade : m_stocks.Holdings())
      if (trade) {
        trade->check_number = number;
        ++count;
      }
  }
  const std::u16string text = talvoro::StockFormat("잔고요청.체크 번호:%d(%d개)\r\n", number, count);
  AppendLogText(text, false);
  WriteTradeLogForRecord(39, nullptr, u"잔고요청.체크", text, u"", 0, count, number);
  return count;
}

// ---- one balance row ----

void CStockView::FillHoldingFromBalance(StockTrade_s* trade, Stock_s* stock, const char16_t* code, int origin,
                                        double takeRate, double cutRate, int autoFlag, int accountKind,
                                        uint32_t loanDate, double heldQty, double price, double purchaseAmount,
                                        double valuationAmount, double valuationProfit, double profitRate,
                                        double ownProfitRate, int valuesOnly, int rowMode, int forceLimits) {
  if (!trade) return;
  CSingleLockGuard lock(this);
  if (autoFlag != -1) trade->auto_sell = autoFlag != 0 ? 1 : 0;
  if (code) {
    if (code[0] == u'A' || code[0] == u'B') ++code;
    StockSetText(trade->code, code);
  }
  trade->buy_price = price;
  trade->avg_price = price;
  trade->stop_base_price = price;
  trade->origin = static_cast<uint8_t>(origin);
  trade->source_mode = 2.0;
  trade->eval_amount = valuationAmount;
  trade->purchase_amount = purchaseAmount;
  trade->quantity = heldQty;
  trade->kind = static_cast<uint8_t>(accountKind);
  trade->stock = stock;
  if (trade->remove_flag || forceLimits || rowMode) CalcSellLimit(trade, stock, 1, 0, trade->option.split_amount);
  trade->remove_flag = heldQty <= 0 ? 1 : 0;
  trade->loan_date = loanDate;
  if (loanDate != 0) {
    char text[16];
    std::snprintf(text, sizeof text, "%u", loanDate);
    const std::u16string wide = platform::Utf8ToWide(text);
    StockSetText(trade->line_text, wide.c_str());
  }
  if (valuesOnly) return;
  trade->option.stop_loss_rate = cutRate;
  trade->option.min_take_profit_rate = talvoro::HoldingTakeRate(trade->option.min_take_profit_rate, takeRate);
  trade->stop_loss_price = talvoro::HoldingStopPrice(trade->buy_price, trade->option.stop_loss_rate, trade->sub_kind);
  RefreshHoldingRow(trade, static_cast<CMyReportRecordBase*>(TradeRowOf(trade->grid_row)), 2, trade->option.ladder_step,
                    trade->option.split_amount, rowMode);
  if (stock && stock->price > 0) trade->qty_estimate = m_dDeposit / stock->price * 0.8;
  trade->eval_profit = valuationProfit;
  trade->current_profit_rate = profitRate;
  trade->weighted_profit_rate = ownProfitRate;
}

void CStockView::ResetHoldingRecord(StockTrade_s* trade) {
  if (!trade) return;
  CSingleLockGuard lock(this);
  trade->quantity = 0;
  trade->remove_flag = 1;
  trade->auto_sell = 0;
  trade->option.auto_sell = 0;
  trade->option.copy_valid = 0;
  trade->stop_loss_done = 0;
  trade->option.stop_loss_rate = m_settings.losscut_rate_new;
  trade->option.min_take_profit_rate = m_settings.base_profit_rate;
  trade->min_take_profit = m_settings.base_profit_rate;
  std::memset(trade->levels, 0, sizeof trade->levels);
}

// ---- the sweep ----

int CStockView::SweepStaleHoldings(std::vector<StockTrade_s*>* holdings, int32_t number, int check, int deleteMode) {
  if (m_nSweepBusy || !holdings) return 0;
  m_nSweepBusy = 1;
  int count = 0;
  std::u16string removed;
  {
    CSingleLockGuard lock(this);
    const bool hide = m_stockOption.hide_sold_out_item != 0;
    for (size_t i = holdings->size(); i-- > 0;) {
      StockTrade_s* trade = (*holdings)[i];
      if (!trade) continue;
      if (check && trade->check_number != number) {
        ++count;
        talvoro::AppendSweepRemoval(&removed, trade->check_number, number,
                                    trade->stock ? trade->stock->code : trade->code);
        if (hide) {
          if (auto* row = TradeRowOf(trade->grid_row)) row->SetVisible(FALSE);
          if (trade->stock && trade->stock->holding_row == trade->grid_row) trade->stock->holding_row = nullptr;
          // The per-code settings entry of exactly this record's key goes.
          auto& options = m_stocks.TradeOptions();
          if (auto it = options.find(&trade->option); it != options.end()) {
            trade_opt_s* option = it->first;
            options.erase(it);
            std::free(option);
          }
          if (deleteMode == 1) {
            ForgetRecord(m_stocks, trade);
            GfxStockTradeDataFree(trade);
            std::free(trade);
            holdings->erase(holdings->begin() + static_cast<std::ptrdiff_t>(i));
            continue;
          }
        }
        // Kept in the list: it holds nothing now, so nothing may sell it.
        trade->remove_flag = 1;
        trade->quantity = 0;
        trade->auto_sell = 0;
        trade->option.auto_sell = 0;
      }
      trade->check_number = number;
    }
  }
  if (count > 0) {
    m_nHoldingsModified = 2;
    m_nOrderStateFlag = 2;
    const std::u16string text = talvoro::StockFormat(
        "잔고.플래그.후처리(%d개) (수신:%d/nth:%d/ 삭제:%s/ All:%d/ ANew:%d)", count, m_requests.m_nBalanceRequestCount,
        number, U8(removed).c_str(), m_nAllAutoTrade[0], static_cast<int>(m_settings.auto_sell_if_added));
    AppendLogText(text, true);
    WriteTradeLogForRecord(40, nullptr, u"잔고.플래그.후처리", text, u"", 0, count, m_requests.m_nBalanceRequestCount);
  }
  m_nSweepBusy = 0;
  return count;
}

// ---- all holdings ----

int CStockView::MarkHoldingsStale(std::vector<StockTrade_s*>* holdings, int mode, int action) {
  if (!holdings) return 0;
  CSingleLockGuard lock(this);
  int count = 0;
  for (size_t i = holdings->size(); i-- > 0;) {
    StockTrade_s* trade = (*holdings)[i];
    if (!trade) continue;
    if (mode == 1) {
      trade->remove_flag = 1;
      trade->auto_sell = 0;
      trade->quantity = 0;
      trade->level_reset = 1;
    } else if (mode == 0) {
      trade->remove_flag = 0;
    }
    if (trade->remove_flag != 1) continue;
    ++count;
    CStockTradeResultRecord* row = TradeRowOf(trade->grid_row);
    if (!row) continue;
    if (action == 2) {
      UnlinkRecordRows(trade);
    } else if (action == 0) {
      SetCutRateCell(row, trade->option.stop_loss_rate);
      row->SetVisible(FALSE);
    }
  }
  return count;
}

void CStockView::ResetHoldings(int type, int resetCounter) {
  if (type == 3) {
    {
      CSingleLockGuard lock(this);
      if (resetCounter) m_requests.m_nBalanceRequestCount = 0;
      auto& holdings = m_stocks.Holdings();
      for (StockTrade_s* trade : holdings)
        if (trade) ForgetRecord(m_stocks, trade);
      ForgetHoldingLinks();
      GfxStockTradeDataListFree(&holdings, 0);
      holdings.clear();
    }
    const std::u16string text = u"잔고 초기화(UI 함께 초기화)";
    AppendLogText(text, true);
    WriteTradeLogForRecord(42, nullptr, u"잔고.초기화", text, u"", 0, m_requests.m_bPriceSimulation, kResetMarker);
    // The rows go with the grids; the footer and summary rows were theirs.
    for (CMyReportCtrl* grid : {&m_wndHoldingsList, &m_wndSeparateList})
      if (grid->m_hWnd) grid->ResetContent(FALSE);
    m_pAutoTradeSummary[0] = m_pAutoTradeSummary[1] = nullptr;
    for (auto& footer : m_pHoldingsFooter) footer = nullptr;
    m_nSplitAccountRows = 0;
    for (CMyReportCtrl* grid : {&m_wndHoldingsList, &m_wndSeparateList})
      if (grid->m_hWnd) grid->Populate();
    return;
  }
  if (type == 1) {
    const int n = MarkHoldingsStale(&m_stocks.Holdings(), 1, 0);
    if (n <= 0) return;
    const std::u16string text = talvoro::StockFormat("잔고.플래그처리(%d/%d) (R:%d/ All:%d/ ANew:%d)", n, type,
                                                     m_requests.m_nBalanceRequestCount, m_nAllAutoTrade[0],
                                                     static_cast<int>(m_settings.auto_sell_if_added));
    AppendLogText(text, true);
    WriteTradeLogForRecord(40, nullptr, u"잔고.플래그처리", text, u"", 0, n, kStaleMarker);
  }
}

// ---- sell steps and limits ----

void CStockView::RebuildSellSteps(StockTrade_s* trade, int clearCounters) {
  if (!trade) return;
  CSingleLockGuard lock(this);
  // The ladder of the trade rules: t + k x g up to step 14, then each step
  // g x upper_range_scale above the one before.
  talvoro::BuildTakeProfitLadder(TradeRules(), trade, trade->grid_row, 2, trade->option.ladder_step, 0, 0, 0);
  if (!clearCounters) return;
  for (StockLadderLevel_s& level : trade->levels) {
    level.above_count = 0;
    level.in_zone_count = 0;
    level.total_above = 0;
    level.sell_tick = 0;
  }
}

void CStockView::ClearSellSteps(StockTrade_s* trade) {
  if (!trade) return;
  CSingleLockGuard lock(this);
  for (StockLadderLevel_s& level : trade->levels) {
    level.above_count = 0;
    level.in_zone_count = 0;
    level.total_above = 0;
    level.sells = 0;
    level.first_above_tick = 0;
    level.sell_tick = 0;
  }
}

void CStockView::CalcSellLimit(StockTrade_s* trade, Stock_s* stock, int mode, double value, double splitValue) {
  if (!trade) return;
  CSingleLockGuard lock(this);
  // mode 1 sets the re-buy limit and clears the bought-back quantity; any
  // other mode recomputes the quantities only.
  talvoro::ApplySellWeight(TradeRules(), trade, stock ? stock : trade->stock, mode == 1 ? 3 : 0,
                           static_cast<int>(value), splitValue);
}

int CStockView::SetSellRatio(StockTrade_s* trade, Stock_s* stock, int ratio) {
  CSingleLockGuard lock(this);
  return talvoro::SetSellWeight(TradeRules(), trade, stock ? stock : (trade ? trade->stock : nullptr), ratio);
}

trade_opt_s* CStockView::UpdateSettingsEntry(StockTrade_s* trade) {
  if (!trade) return nullptr;
  CSingleLockGuard lock(this);
  // The record's copy of its entry carries the entry's key.
  auto& options = m_stocks.TradeOptions();
  auto it = options.find(&trade->option);
  if (it == options.end() || !it->first) return nullptr;
  trade_opt_s* entry = it->first;
  entry->auto_sell = trade->auto_sell;
  entry->stop_loss_rate = trade->option.stop_loss_rate;
  entry->min_take_profit_rate = trade->option.min_take_profit_rate;
  entry->sell_weight = trade->sell_weight;
  entry->ladder_step = trade->option.ladder_step;
  entry->split_amount = trade->option.split_amount;
  trade->option.copy_valid = 1;
  return entry;
}

// ---- the all-auto-trade switches ----

int CStockView::SetAutoTradeForAll(CMyReportCtrl* grid, int ask, int accountGroup) {
  if (!grid || accountGroup < 0 || accountGroup > 1) return 0;
  CStockTradeResultRecord* summary = m_pAutoTradeSummary[accountGroup];
  if (!summary && accountGroup == 0) summary = m_pHoldingsFooter[0];
  CXTPReportRecords* records = grid->GetRecords();
  const int rows = records ? records->GetCount() : 0;

  if (ask) {
    int withoutPrice = 0;
    int belowCut = 0;
    std::u16string first;
    {
      CSingleLockGuard lock(this);
      for (int i = 0; i < rows; ++i) {
        auto* row = dynamic_cast<CStockTradeResultRecord*>(records->GetAt(i));
        StockTrade_s* trade = row ? row->m_pTradeData : nullptr;
        if (!trade) continue;
        const double price = trade->stock ? trade->stock->price : 0;
        bool offender = false;
        if (price <= 0) {
          ++withoutPrice;
          offender = true;
        } else if (trade->current_profit_rate > -95 && trade->current_profit_rate < trade->option.stop_loss_rate) {
          ++belowCut;
          offender = true;
        }
        if (offender && first.empty())
          first = talvoro::AutoTradeOffenderText(std::u16string(row->GetTextValue(talvoro::kTradeCellName).GetString()),
                                                 std::u16string(row->GetTextValue(talvoro::kTradeCellCode).GetString()),
                                                 price, trade->stop_loss_price);
      }
    }
    if (withoutPrice > 0 || belowCut > 0) {
      ::MessageBox(m_hWnd, talvoro::AutoTradeRefusalText(withoutPrice, belowCut, first).c_str(), u"ERROR",
                   MB_OK | MB_ICONERROR);
      return 0;
    }
    const int answer = ::MessageBox(
        m_hWnd,
        talvoro::AutoTradeQuestionText(kSellSteps, m_settings.split_order_10k, m_settings.order_delay_sec).c_str(),
        u"QUESTION", MB_YESNO | MB_ICONQUESTION);
    if (answer == IDNO) {
      if (summary) summary->SetCheckValue(talvoro::kTradeCellAutoTrade, m_nAllAutoTrade[accountGroup] ? 1 : 0);
      return 0;
    }
    if (answer != IDYES) return 0;
  }

  m_nAllAutoTrade[accountGroup] = m_nAllAutoTrade[accountGroup] ? 0 : 1;
  const int v = m_nAllAutoTrade[accountGroup];
  if (summary) summary->SetCheckValue(talvoro::kTradeCellAutoTrade, v);
  WriteTradeLogForRecord(v ? 28 : 29, nullptr, v ? u"전종목.자동매도.설정" : u"전종목.자동매도.해제", u"", u"", 0,
                         m_requests.m_bPriceSimulation, v ? kAutoOnMarker : kAutoOffMarker);
  if (!summary) return 0;

  const COLORREF background = v ? talvoro::kAutoTradeOnColour : talvoro::kAutoTradeOffColour;
  summary->SetBackgroundColorByIndex(talvoro::kTradeCellAutoTrade, background);
  int count = 0;
  {
    CSingleLockGuard lock(this);
    for (int i = 0; i < rows; ++i) {
      auto* row = dynamic_cast<CStockTradeResultRecord*>(records->GetAt(i));
      if (!row) continue;
      row->SetCheckValue(talvoro::kTradeCellAutoTrade, v);
      if (StockTrade_s* trade = row->m_pTradeData) {
        ClearSellSteps(trade);
        SetSellRatio(trade, trade->stock, static_cast<int>(row->GetOptionsValue(talvoro::kTradeCellSellWeight)));
        row->SetNumberValue(talvoro::kTradeCellRebuyLimit, trade->rebuy_limit);
        row->SetNumberValue(talvoro::kTradeCellSplitQty, trade->split_qty);
        row->SetNumberValue(talvoro::kTradeCellSplitAmount, trade->split_amount);
        row->SetNumberValue(talvoro::kTradeCellSellBlocked, trade->prohibited_qty);
        row->SetNumberValue(talvoro::kTradeCellForeignFall, trade->sold_qty);
        if (trade->account_slot == accountGroup) {
          trade->auto_sell = static_cast<uint8_t>(v);
          trade->option.auto_sell = static_cast<uint8_t>(v);
          trade->stop_tick = 0;
          trade->level_tick = 0;
          UpdateSettingsEntry(trade);
          RefreshHoldingRow(trade, row, 2, trade->option.ladder_step, trade->option.split_amount, 0);
          ++count;
        }
      }
      row->SetBackgroundColorByIndex(talvoro::kTradeCellAutoTrade, background);
    }
  }
  if (grid->m_hWnd) grid->RedrawControl();
  const std::u16string notice = talvoro::AutoTradeDoneText(v, count);
  m_nHoldingsModified = 2;
  SendNotifyMsgToMainFrame(8, 0, 0, 0, u"전체 종목", notice.c_str(), nullptr, 0, 0, this, nullptr, 0);
  return count;
}

// ---- a holdings row ----

void CStockView::RefreshHoldingRow(StockTrade_s* trade, CMyReportRecordBase* row, int mode, double stepInterval,
                                   double splitValue, int rowMode) {
  (void)rowMode;
  if (!trade) return;
  if (!row) row = TradeRowOf(trade->grid_row);
  if (!row) return;
  const Stock_s* stock = trade->stock;
  const double price = stock ? stock->price : 0;
  SetPriceCell(row, price, stock ? talvoro::SignTextColour(stock->rate) : talvoro::kHoldingBlack);
  SetProfitRateCell(row, trade->current_profit_rate);
  SetValuationProfitCell(row, trade->eval_profit);
  SetReceivedCell(row, stock ? stock->tick_count : 0);
  row->SetNumberValue(talvoro::kTradeCellHeldQty, trade->quantity);
  row->SetNumberValue(talvoro::kTradeCellAvgPrice, trade->avg_price);
  row->SetNumberValue(talvoro::kTradeCellPurchase, trade->purchase_amount);
  row->SetNumberValue(talvoro::kTradeCellEvaluation, trade->eval_amount);
  if (mode != 2) return;
  SetCutRateCell(row, trade->option.stop_loss_rate);
  SetTakeRateCell(row, trade->option.min_take_profit_rate);
  row->SetNumberValue(talvoro::kTradeCellGap, stepInterval);
  row->SetBackgroundColorByIndex(talvoro::kTradeCellGap, talvoro::LadderStepCellColor(stepInterval));
  SetSplitValueCell(row, splitValue);
  if (trade->sell_weight >= 1) SetSellRatioCell(row, static_cast<int>(trade->sell_weight));
  row->SetNumberValue(talvoro::kTradeCellSplitQty, trade->split_qty);
  row->SetNumberValue(talvoro::kTradeCellSplitAmount, trade->split_amount);
  row->SetNumberValue(talvoro::kTradeCellSellBlocked, trade->prohibited_qty);
  row->SetNumberValue(talvoro::kTradeCellRebuyLimit, trade->rebuy_limit);
  row->SetCheckValue(talvoro::kTradeCellAutoTrade, trade->auto_sell ? 1 : 0);
}

// ---- cell setters ----

namespace {

void SignedCell(CMyReportRecordBase* row, int item, double value) {
  if (!row) return;
  row->SetNumberValue(item, value);
  row->SetTextColorByIndex(item, talvoro::SignTextColour(value));
}

void BackgroundCell(CMyReportRecordBase* row, int item, double value, COLORREF background) {
  if (!row) return;
  row->SetNumberValue(item, value);
  row->SetBackgroundColorByIndex(item, background);
}

}  // namespace

void CStockView::SetPriceCell(CMyReportRecordBase* row, double price, COLORREF colour) {
  SetColouredNumberCell(row, talvoro::kTradeCellPrice, price, colour);
}
void CStockView::SetPremiumCell(CMyReportRecordBase* row, double price, double basePrice) {
  SignedCell(row, talvoro::kTradeCellPremium, talvoro::HoldingPremiumPercent(price, basePrice));
}
void CStockView::SetProfitRateCell(CMyReportRecordBase* row, double rate) {
  SignedCell(row, talvoro::kTradeCellProfitRate, rate);
}
void CStockView::SetInstitution10DayCell(CMyReportRecordBase* row, double value) {
  SignedCell(row, talvoro::kTradeCellInst10, value);
}
void CStockView::SetInstitutionTodayCell(CMyReportRecordBase* row, double value) {
  SignedCell(row, talvoro::kTradeCellInstToday, value);
}
void CStockView::SetForeign10DayCell(CMyReportRecordBase* row, double value) {
  SignedCell(row, talvoro::kTradeCellForeign10, value);
}
void CStockView::SetForeignTodayCell(CMyReportRecordBase* row, double value) {
  SignedCell(row, talvoro::kTradeCellForeignToday, value);
}
void CStockView::SetValuationProfitCell(CMyReportRecordBase* row, double value) {
  SignedCell(row, talvoro::kTradeCellEvalProfit, value);
}
void CStockView::SetCutRateCell(CMyReportRecordBase* row, double rate) {
  BackgroundCell(row, talvoro::kTradeCellStopLoss, rate, talvoro::StopLossCellColor(rate));
}
void CStockView::SetTakeRateCell(CMyReportRecordBase* row, double rate) {
  BackgroundCell(row, talvoro::kTradeCellMinProfit, rate, talvoro::TakeRateBackground(rate));
}
void CStockView::SetSplitValueCell(CMyReportRecordBase* row, double value) {
  BackgroundCell(row, talvoro::kTradeCellSplitValue, value, talvoro::SplitValueBackground(value));
}
void CStockView::SetReceivedCell(CMyReportRecordBase* row, double count) {
  BackgroundCell(row, talvoro::kTradeCellReceived, count, talvoro::ReceivedBackground(count));
}

void CStockView::SetSellRatioCell(CMyReportRecordBase* row, int ratio) {
  if (!row) return;
  const int value = std::clamp(ratio, 0, 255);
  row->SetOptionsValue(talvoro::kTradeCellSellWeight, static_cast<DWORD>(value));
  row->SetBackgroundColorByIndex(talvoro::kTradeCellSellWeight, talvoro::SellWeightCellColor(value));
}

void CStockView::SetColouredNumberCell(CMyReportRecordBase* row, int item, double value, COLORREF colour) {
  if (!row) return;
  row->SetNumberValue(item, value);
  row->SetTextColorByIndex(item, colour);
}

void CStockView::SetMarketRowValues(CMyReportRecordBase* row, Stock_s* stock, int count, COLORREF colour) {
  if (!row || !stock) return;
  SetColouredNumberCell(row, talvoro::kStockCellRate, stock->rate, colour);
  SetColouredNumberCell(row, talvoro::kStockCellChange, stock->change, colour);
  SetColouredNumberCell(row, talvoro::kStockCellPrice, stock->price, colour);
  row->SetNumberValue(talvoro::kStockCellHigh, stock->day_high);
  row->SetNumberValue(talvoro::kStockCellLow, stock->day_low);
  // The extra values are the stock's price samples; never past their array.
  constexpr int kSamples = static_cast<int>(sizeof stock->price_hist / sizeof stock->price_hist[0]);
  const int n = std::min({stock->sample_count, count, kSamples});
  for (int k = 0; k < n; ++k) row->SetNumberValue(talvoro::kStockCellHistory + k, stock->price_hist[k]);
}

void CStockView::SetRiseFallText(CMyReportRecordBase* row, int rises, int falls, double rate) {
  if (!row) return;
  const std::u16string text = talvoro::RiseFallText(rises, falls, rate);
  if (!text.empty()) row->SetTextValue(7, text.c_str());
}

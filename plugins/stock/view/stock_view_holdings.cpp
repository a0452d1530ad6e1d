// Holdings entries and the holdings lists of the stock view: the holdings
// list (1213) with its three footer rows, the split-account list (1232), the
// entries behind their rows, the timer's refresh and the grid side of the
// holdings' bulk settings. The figures come from rules/holding_rows.h, the
// trade rules from trading/trade_options.h.
#include <cstdlib>
#include <string>
#include <vector>

#include "dialogs/order_dlg.h"
#include "holding_rows.h"
#include "platform/base/format.h"
#include "platform/ui/msgbox.h"
#include "records/stock_list_records.h"
#include "stock_view.h"
#include "trade_options.h"
#include "varnock/stock_records.h"

namespace {

using talvoro::kColorRed;
using talvoro::kColorWhite;
using talvoro::SignColor;

// The name of the all-holdings footer row.
constexpr const char16_t* kAllHoldingsName = u"전체 주식(자동 체크 권장)";
// Background of the auto-trade check while it is off (as the row is built).
constexpr COLORREF kAutoTradeOffBack = 0xE6E022;

CStockTradeResultRecord* TradeRow(void* row) { return static_cast<CStockTradeResultRecord*>(row); }

CStockTradeResultRecord* TradeRow(CXTPReportRecord* record) { return dynamic_cast<CStockTradeResultRecord*>(record); }

// A footer row: sell weight 0, stop-loss -100, minimum profit 2.8, gap 2.0,
// everything else 0 or empty.
CStockTradeResultRecord* NewFooterRow(LPCTSTR name) {
  return new CStockTradeResultRecord(0, 0, 0, 0, 0, u"", name, u"", 0, 0, 0, 0, 0, -100, 2.8, 2.0, 0, u"", 0, 0, 0, 0,
                                     0, 0, 0, 0, 0, u"", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                     nullptr, 0);
}

void SetFigure(CStockTradeResultRecord* row, int cell, double value) { row->SetNumberValue(cell, value); }

void SetSigned(CStockTradeResultRecord* row, int cell, double value, double sign) {
  if (CXTPReportRecordItem* item = row->SetNumberValue(cell, value)) item->SetTextColor(SignColor(sign));
}

void SetBack(CStockTradeResultRecord* row, int cell, COLORREF color) {
  if (CXTPReportRecordItem* item = row->GetItem(cell)) item->SetBackgroundColor(color);
}

void SetAutoTradeCell(CStockTradeResultRecord* row, int state, COLORREF offBack) {
  row->SetCheckValue(talvoro::kTradeCellAutoTrade, state ? 1 : 0);
  SetBack(row, talvoro::kTradeCellAutoTrade, state ? kColorRed : offBack);
}

// The setting cells 13 to 17 with their backgrounds.
void SetSettingCell(CStockTradeResultRecord* row, int cell, double value) {
  if (cell == talvoro::kTradeCellSellWeight) {
    row->SetOptionsValue(cell, static_cast<DWORD>(static_cast<int>(value)));
  } else {
    row->SetNumberValue(cell, value);
  }
  SetBack(row, cell, talvoro::TradeSettingCellBack(cell, value));
}

const char16_t* StripMarketLetter(const char16_t* code) {
  if (code && (code[0] == u'A' || code[0] == u'B')) return code + 1;
  return code;
}

CStockTradeResultRecord* NewTradeRow(const talvoro::HoldingRowArgs& a) {
  return new CStockTradeResultRecord(
      a.market, a.row_number, a.credit_type, a.special, a.group, a.code, a.name, a.comment, a.auto_trade, a.sms,
      a.rebuy, a.liquidate, a.sell_weight, a.stop_loss, a.min_profit, a.gap, a.split_value, a.range_text, a.count,
      a.order_qty, a.foreign_fall, a.split_qty, a.split_amount, a.sell_blocked, a.rebuy_qty, a.rebuy_limit, a.loan_date,
      a.expiry_text, a.price, a.rate, a.premium, a.pair_price, a.pair_rate, a.inst10, a.inst_today, a.foreign10,
      a.foreign_today, a.foreign_rise, a.held_qty, a.evaluation, a.eval_profit, a.fees, a.profit_rate, a.preserved_rate,
      a.own_profit_rate, a.unused_value, a.purchase, a.margin_percent, a.unused_date, a.split_account);
}

}  // namespace

// ---- footer rows
// --------------------------------------------------------------------------------

void CStockView::CreateHoldingsFooterRows() {
  if (!m_wndHoldingsList.m_hWnd) return;
  bool added = false;
  for (int i = 0; i < 3; ++i) {
    if (m_pHoldingsFooter[i]) continue;
    m_pHoldingsFooter[i] = NewFooterRow(i == 0 ? kAllHoldingsName : u"");
    m_wndHoldingsList.GetFooterRecords()->Add(m_pHoldingsFooter[i]);
    added = true;
  }
  if (added) m_wndHoldingsList.ShowFooterRows(TRUE);
  CreateSplitSummaryRow();
  UpdateReferenceFooterRows();
}

void CStockView::UpdateReferenceFooterRows() {
  const TCHAR* codes[2] = {m_stockOption.main_item_code, m_stockOption.sub_item_code};
  for (int i = 0; i < 2; ++i) {
    CStockTradeResultRecord* row = m_pHoldingsFooter[i + 1];
    if (!row) continue;
    Stock_s* stock = codes[i][0] ? FindStock(codes[i]) : nullptr;
    if (!stock) {
      row->SetTextValue(talvoro::kTradeCellCode, u"");
      row->SetTextValue(talvoro::kTradeCellName, u"");
      continue;
    }
    row->SetTextValue(talvoro::kTradeCellCode, stock->code);
    const std::u16string name =
        platform::StrFormatT(u"%s [%s]", static_cast<const char16_t*>(stock->name ? stock->name : u""),
                             static_cast<const char16_t*>(stock->code));
    row->SetTextValue(talvoro::kTradeCellName, name.c_str());
  }
}

void CStockView::UpdatePairedPriceCells(CStockTradeResultRecord* row, Stock_s* stock) {
  if (!row || !stock) return;
  SetSigned(row, talvoro::kTradeCellPrice, stock->price, stock->rate);
  SetSigned(row, talvoro::kTradeCellRate, stock->rate, stock->rate);
  if (const Stock_s* paired = stock->paired_stock) {
    SetSigned(row, talvoro::kTradeCellPremium, 0, 0);
    SetSigned(row, talvoro::kTradeCellPairPrice, 0, paired->rate);
  }
}

// ---- entries and their rows
// ------------------------------------------------------------------

CStockTradeResultRecord* CStockView::BuildHoldingRow(StockTrade_s* entry, int rowNumber, int boughtToday,
                                                     bool splitRow) {
  if (!entry || !entry->stock) return nullptr;
  return NewTradeRow(talvoro::HoldingRowValues(*entry, rowNumber, boughtToday, entry->code, splitRow));
}

StockTrade_s* CStockView::AddHoldingEntry(Stock_s* stock, int boughtToday, int side, int rowNumber, LPCTSTR code,
                                          int orderSide, double orderValue, int autoSell, int addRows, int repopulate,
                                          int loanDate, int kind, double minTakeProfitRate, double stopLossRate,
                                          double quantity, double avgPrice, double purchase, double evalAmount,
                                          double evalProfit, double profitRate, double ownProfitRate, int createMode,
                                          int strongLadder) {
  CSingleLockGuard lock(this);
  const uint32_t loan = static_cast<uint32_t>(loanDate);
  StockTrade_s* existing = code ? FindHoldingEntry(code, kind, loan) : nullptr;
  code = StripMarketLetter(code);
  if (!stock && code && code[0]) stock = FindStock(code, 1, 0);
  if (existing) {
    if (stock) {
      existing->stock = stock;
      stock->strategy.holding_line = existing;
    }
    return existing;
  }
  if (!code || !code[0] || !stock) return nullptr;

  auto* entry = static_cast<StockTrade_s*>(std::calloc(1, sizeof(StockTrade_s)));
  if (!entry) return nullptr;
  entry->stock = stock;
  entry->sub_kind = static_cast<uint8_t>(side);
  entry->qty_ratio = 1.0;
  entry->kind = static_cast<uint8_t>(kind);
  entry->loan_date = loan;
  entry->sell_weight = stock->grid_edit_flag;
  entry->option.kind = kind;
  entry->option.loan_date = loan;
  entry->option.side = static_cast<uint8_t>(side);
  StockSetText(entry->option.code, stock->code);
  entry->option.stop_loss_rate = stopLossRate;

  const int balanceRequests = m_requests.m_nBalanceRequestCount;
  bool adjusted = false;
  double minRate = talvoro::NewEntryMinTakeProfit(minTakeProfitRate, profitRate, m_stockOption.adjust_min_pluscut != 0,
                                                  balanceRequests, &adjusted);
  if (adjusted) m_stocks.m_nRegistrationChanged = 2;

  talvoro::TradeRulesContext& rules = TradeRules();
  int created = 0;
  trade_opt_s* option =
      talvoro::FindOrCreateTradeOption(rules, entry, stock->code, kind, loan, static_cast<uint8_t>(side), createMode,
                                       &created, -1, minRate, stopLossRate, 100, 0, -1, -1);
  talvoro::ApplyTradeOption(entry, option, autoSell == -1, 1);

  entry->account_slot = entry->option.split_account;
  entry->sell_weight = talvoro::HoldingSellWeight(entry->sell_weight);
  if (entry->option.stop_loss_rate >= 0) entry->option.stop_loss_rate = m_settings.losscut_rate_new;
  if (minRate < 1) {
    minRate = m_settings.base_profit_rate;
    entry->option.min_take_profit_rate = minRate;
  }

  StockSetText(entry->code, code);
  if (loan != 0) StockSetText(entry->line_text, platform::StrFormatT(u"%u", loan).c_str());

  const double price = talvoro::HoldingReferencePrice(stock);
  if (price > 0) entry->qty_estimate = m_dDeposit / price * 0.8;
  entry->credit_margin = stock->credit_ok ? stock->loan_rate : 0;
  stock->take_profit_rate = minRate;

  double average = avgPrice;
  if (average <= 0 && quantity > 0) average = purchase / quantity;

  entry->bought_today = static_cast<uint8_t>(boughtToday);
  if (autoSell == 0 || autoSell == 1) {
    entry->auto_sell = static_cast<uint8_t>(autoSell);
  } else if (created && balanceRequests >= 1) {
    entry->auto_sell = m_settings.auto_sell_if_added;
    if (option) option->auto_sell = m_settings.auto_sell_if_added;
  }

  entry->avg_price = entry->buy_price = entry->created_price = average;
  entry->created_avg_price = average;
  entry->purchase_amount = purchase;
  entry->level_reset = 1;
  entry->order_side = static_cast<uint8_t>(orderSide);
  entry->created_value = orderValue;
  entry->quantity = quantity;
  entry->eval_amount = evalAmount;
  entry->eval_profit = evalProfit;
  entry->profit_rate = profitRate;
  entry->weighted_profit_rate = ownProfitRate;
  entry->stop_loss_price = talvoro::HoldingStopLossPrice(average, entry->option.stop_loss_rate, entry->sub_kind);
  entry->check_number = balanceRequests;

  talvoro::ApplySellWeight(rules, entry, stock, 1, 0, entry->option.split_amount);
  talvoro::BuildTakeProfitLadder(rules, entry, nullptr, orderSide, entry->option.ladder_step, 0, strongLadder, 0);

  m_stocks.Holdings().push_back(entry);
  m_nHoldingsPos = 0;

  if (addRows) {
    entry->option.ladder_step = talvoro::HoldingRowLadderStep(entry->option.ladder_step, m_settings.profit_rate_gap);
    entry->option.split_amount = talvoro::HoldingRowSplitAmount(entry->option.split_amount, m_settings.split_order_won);
    CStockTradeResultRecord* row = BuildHoldingRow(entry, rowNumber, boughtToday, false);
    CStockTradeResultRecord* split = nullptr;
    if (row) {
      m_wndHoldingsList.AddRecord(row);
      if (entry->account_slot == 1) {
        row->SetVisible(FALSE);
        split = BuildHoldingRow(entry, rowNumber, boughtToday, true);
        if (split) {
          m_wndSeparateList.AddRecord(split);
          split->m_pTradeData = entry;
          entry->extra_rows[0] = split;
          ++m_nSplitAccountRows;
        }
      }
      row->m_pTradeData = entry;
    }
    stock->holding_row = row;
    stock->split_row = split;
    stock->strategy.holding_line = entry;
    entry->grid_row = row;
    entry->result_row = row;
  }

  if (repopulate) {
    m_wndHoldingsList.Populate();
    m_wndSeparateList.Populate();
    if (CXTPTabManagerItem* tab = m_wndListTab.m_hWnd ? m_wndListTab.GetItem(2) : nullptr)
      tab->SetCaption(platform::StrFormatT(u"계좌 분리종목:%d개", m_nSplitAccountRows).c_str());
  }
  return entry;
}

// ---- refresh and visibility
// --------------------------------------------------------------------

void CStockView::RefreshHoldingRows(CMyReportCtrl* list, int accountFilter, std::vector<StockTrade_s*>* entries,
                                    CStockTradeResultRecord** footers, double* totalPurchase, double* totalProfit,
                                    int stepMode, int* count, int redraw) {
  talvoro::HoldingTotals totals;
  int counted = 0;
  bool repopulate = false;
  if (entries) {
    talvoro::TradeRulesContext& rules = TradeRules();
    for (StockTrade_s* entry : *entries) {
      if (!entry) continue;
      // The entry's selling step (the timer's refresh decides; it also
      // stores the profit rate).
      if (stepMode) EvaluateSellTiming(entry, 2);
      CStockTradeResultRecord* row = TradeRow(entry->grid_row);
      if (!row) {
        repopulate = true;
        continue;
      }
      Stock_s* stock = entry->stock;
      if (!stock || stock->price <= 0) continue;
      const double price = stock->price;
      // Without the selling step: the profit rate of the entry at this price.
      if (!stepMode) entry->current_profit_rate = talvoro::HoldingProfitRate(*entry, price);
      const bool included = talvoro::HoldingCounted(*entry, accountFilter);

      if (entry->split_amount <= 0) {
        talvoro::ComputeSplitSellOrder(rules, entry, stock, entry->option.split_amount);
        SetSettingCell(row, talvoro::kTradeCellSplitValue, entry->option.split_amount);
        SetFigure(row, talvoro::kTradeCellSplitQty, entry->split_qty);
        SetFigure(row, talvoro::kTradeCellSplitAmount, entry->split_amount);
      }

      const talvoro::HoldingFigures figures = talvoro::HoldingRefreshFigures(*entry, price, stock->loan_rate);
      entry->own_capital = figures.own_capital;
      entry->weighted_profit_rate = figures.own_profit_rate;
      if (included) {
        totals.Add(entry->purchase_amount, figures);
        entry->eval_amount = figures.evaluation;
        ++counted;
      }

      entry->profit_rate = entry->current_profit_rate;
      SetFigure(row, talvoro::kTradeCellAvgPrice, entry->avg_price);
      SetFigure(row, talvoro::kTradeCellHeldQty, entry->quantity);
      SetSigned(row, talvoro::kTradeCellRate, stock->rate, stock->rate);
      SetSigned(row, talvoro::kTradeCellEvalProfit, figures.profit, figures.profit);
      SetFigure(row, talvoro::kTradeCellProfitRate, entry->profit_rate);
      SetFigure(row, talvoro::kTradeCellPreservedRate, entry->top_level);
      SetFigure(row, talvoro::kTradeCellOwnProfitRate, entry->weighted_profit_rate);
      SetFigure(row, talvoro::kTradeCellEvaluation, entry->eval_amount);
      SetSigned(row, talvoro::kTradeCellPrice, price, stock->rate);

      const bool wasShown = row->IsVisible() != FALSE;
      if (included) {
        row->SetVisible(TRUE);
        SetAutoTradeCell(row, entry->auto_sell, kColorWhite);
      } else {
        // A position that is gone is reset; one of another account only
        // leaves this list (it is shown in its own).
        if (talvoro::HoldingGone(*entry)) ResetHoldingRecord(entry);
        row->SetVisible(FALSE);
      }
      if (wasShown != (row->IsVisible() != FALSE)) repopulate = true;
    }
  }

  m_dHoldingsEvaluation = totals.evaluation;
  if (footers) {
    if (CStockTradeResultRecord* all = footers[0]) {
      SetFigure(all, talvoro::kTradeCellEvaluation, totals.evaluation);
      SetSigned(all, talvoro::kTradeCellEvalProfit, totals.profit, totals.profit);
      SetFigure(all, talvoro::kTradeCellPurchase, totals.purchase);
      SetFigure(all, talvoro::kTradeCellOwnCapital, totals.own_capital);
      SetSigned(all, talvoro::kTradeCellProfitRate, totals.ProfitRate(), totals.ProfitRate());
      SetSigned(all, talvoro::kTradeCellOwnProfitRate, totals.OwnProfitRate(), totals.OwnProfitRate());
    }
    const TCHAR* codes[2] = {m_stockOption.main_item_code, m_stockOption.sub_item_code};
    for (int i = 0; i < 2; ++i)
      if (footers[i + 1] && codes[i][0]) UpdatePairedPriceCells(footers[i + 1], FindStock(codes[i]));
  }
  if (m_pOrderDlg) m_pOrderDlg->SetAmountGauge(m_dDeposit + totals.evaluation);
  if (list && redraw) {
    if (repopulate)
      list->Populate();
    else
      list->RedrawControl();
  }
  if (totalPurchase) *totalPurchase = totals.purchase;
  if (totalProfit) *totalProfit = totals.profit;
  if (count) *count = counted;
}

int CStockView::RefreshHoldingRowsIfIdle(int redraw) {
  if (m_bHoldingsRefreshBusy) return 0;
  m_bHoldingsRefreshBusy = 1;
  {
    CSingleLockGuard lock(this);
    const int changed = RepairHoldingSettings(0);
    RefreshHoldingRows(&m_wndHoldingsList, 0, &m_stocks.Holdings(), m_pHoldingsFooter, nullptr, nullptr, 1, nullptr,
                       changed > 0 ? 1 : redraw);
  }
  m_bHoldingsRefreshBusy = 0;
  return 1;
}

int CStockView::UpdateHoldingRowVisibility(std::vector<StockTrade_s*>* entries, CMyReportCtrl* list, int account,
                                           int repopulate) {
  if (!entries) return 0;
  int counted = 0;
  for (StockTrade_s* entry : *entries) {
    CStockTradeResultRecord* row = entry ? TradeRow(entry->grid_row) : nullptr;
    if (!row) continue;
    const talvoro::HoldingVisibility step = talvoro::HoldingRowVisibility(*entry, row->IsVisible() != FALSE, account);
    row->SetVisible(step.show ? TRUE : FALSE);
    if (step.reset) ResetHoldingRecord(entry);
    if (step.counted) ++counted;
  }
  if (counted > 0 && list && repopulate) list->Populate();
  return counted;
}

void CStockView::RefreshSplitSellCells(CMyReportCtrl* list, int reset) {
  if (!list) return;
  talvoro::TradeRulesContext& rules = TradeRules();
  CXTPReportRecords* records = list->GetRecords();
  for (int i = 0; i < records->GetCount(); ++i) {
    CStockTradeResultRecord* row = TradeRow(records->GetAt(i));
    StockTrade_s* entry = row ? row->m_pTradeData : nullptr;
    if (!entry) continue;
    if (reset) {
      const int weight = static_cast<int>(row->GetOptionsValue(talvoro::kTradeCellSellWeight));
      talvoro::SetSellWeight(rules, entry, nullptr, weight);
    }
    SetFigure(row, talvoro::kTradeCellRebuyLimit, entry->rebuy_limit);
    SetFigure(row, talvoro::kTradeCellSplitQty, entry->split_qty);
    SetFigure(row, talvoro::kTradeCellSplitAmount, entry->split_amount);
    SetFigure(row, talvoro::kTradeCellSellBlocked, entry->prohibited_qty);
    SetFigure(row, talvoro::kTradeCellForeignFall, entry->sold_qty);
  }
  list->RedrawControl();
}

// ---- bulk settings of the holdings grid
// -------------------------------------------------------

std::vector<StockTrade_s*> CStockView::HoldingGridEntries(bool selectedOnly) {
  std::vector<StockTrade_s*> entries;
  if (selectedOnly) {
    CXTPReportSelectedRows* rows = m_wndHoldingsList.GetSelectedRows();
    for (int i = 0; i < rows->GetCount(); ++i) {
      CXTPReportRow* selected = rows->GetAt(i);
      CStockTradeResultRecord* row = selected ? TradeRow(selected->GetRecord()) : nullptr;
      if (row && row->m_pTradeData) entries.push_back(row->m_pTradeData);
    }
    return entries;
  }
  CXTPReportRecords* records = m_wndHoldingsList.GetRecords();
  for (int i = 0; i < records->GetCount(); ++i) {
    CStockTradeResultRecord* row = TradeRow(records->GetAt(i));
    if (row && row->m_pTradeData) entries.push_back(row->m_pTradeData);
  }
  return entries;
}

int CStockView::SetSellWeightForAll(int weight, int ask) {
  if (ask && AfxMessageBox(talvoro::SellWeightQuestionText(weight).c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return 0;
  WriteTradeLogForRecord(55, nullptr, u"매도 비중.설정", u"", u"", 0, m_requests.m_bPriceSimulation,
                         static_cast<int>(weight));
  CSingleLockGuard lock(this);
  talvoro::TradeRulesContext& rules = TradeRules();
  int changed = 0;
  CXTPReportRecords* records = m_wndHoldingsList.GetRecords();
  for (int i = 0; i < records->GetCount(); ++i) {
    CStockTradeResultRecord* row = TradeRow(records->GetAt(i));
    StockTrade_s* entry = row ? row->m_pTradeData : nullptr;
    if (!entry || static_cast<int>(row->GetOptionsValue(talvoro::kTradeCellSellWeight)) == weight) continue;
    talvoro::SetSellWeightForEntries(rules, {entry}, weight);
    SetSettingCell(row, talvoro::kTradeCellSellWeight, weight);
    SetFigure(row, talvoro::kTradeCellRebuyLimit, entry->rebuy_limit);
    SetFigure(row, talvoro::kTradeCellSellBlocked, entry->prohibited_qty);
    SetFigure(row, talvoro::kTradeCellForeignFall, entry->sold_qty);
    ++changed;
  }
  m_wndHoldingsList.RedrawControl();
  if (changed > 0) {
    if (ask) AfxMessageBox(talvoro::SellWeightResultText(changed, weight).c_str(), MB_OK | MB_ICONINFORMATION);
    m_stocks.m_nMonitoredChanged = 2;
    m_stocks.m_nRegistrationChanged = 2;
  } else if (ask) {
    AfxMessageBox(talvoro::SellWeightResultText(0, weight).c_str(), MB_OK | MB_ICONERROR);
  }
  return changed;
}

int CStockView::SetRatesForHoldings(double rate, double gap, int takeProfit, int ask, int keepGain, int selectedOnly,
                                    int strongAllowed, int resetMinRate) {
  if (rate > 0) takeProfit = 1;
  const char16_t* scope = selectedOnly ? u"[선택된]" : u"[전체]";
  if (ask && AfxMessageBox(talvoro::RatesQuestionText(scope, rate, gap, takeProfit != 0).c_str(),
                           MB_YESNO | MB_ICONQUESTION) != IDYES)
    return 0;
  const BYTE remembered = m_bAllHoldingsAutoSell;
  m_bAllHoldingsAutoSell = gap == -100 ? remembered : 0;
  WriteTradeLogForRecord(56, nullptr, u"전종목.손절/익절률.재설정", u"", u"", 0, m_requests.m_bPriceSimulation,
                         static_cast<int>(rate));

  CSingleLockGuard lock(this);
  talvoro::TradeRulesContext& rules = TradeRules();
  std::vector<std::u16string> events;
  int changed = 0;
  for (StockTrade_s* entry : HoldingGridEntries(selectedOnly != 0)) {
    if (!talvoro::SetRatesForEntries(rules, {entry}, rate, gap, takeProfit != 0, keepGain != 0, strongAllowed,
                                     resetMinRate, remembered, &events))
      continue;
    ++changed;
    CStockTradeResultRecord* row = TradeRow(entry->grid_row);
    if (!row) continue;
    if (takeProfit)
      SetSettingCell(row, talvoro::kTradeCellMinProfit, entry->option.min_take_profit_rate);
    else
      SetSettingCell(row, talvoro::kTradeCellStopLoss, entry->option.stop_loss_rate);
    SetAutoTradeCell(row, entry->auto_sell, kAutoTradeOffBack);
    row->SetTextValue(talvoro::kTradeCellRange, static_cast<LPCTSTR>(entry->owned_blocks[0]));
  }
  for (const std::u16string& text : events)
    WriteTradeLogForRecord(71, nullptr, text, u"", u"", 0, m_requests.m_bPriceSimulation, static_cast<int>(rate));
  m_wndHoldingsList.RedrawControl();

  const std::u16string result = talvoro::RatesResultText(scope, changed, takeProfit != 0);
  if (changed > 0) {
    if (ask) AfxMessageBox(result.c_str(), MB_OK | MB_ICONINFORMATION);
    m_stocks.m_nMonitoredChanged = 2;
    m_stocks.m_nRegistrationChanged = 2;
  } else if (ask) {
    AfxMessageBox(result.c_str(), MB_OK | MB_ICONERROR);
  }
  SendNotifyMsgToMainFrame(8, 0, 0, 0, u"전체 종목", result.c_str(), nullptr, 0, 0, this, nullptr, 0);
  return changed;
}

// ---- rows the trade rules change ------------------------------------------------------------

void CStockView::RefreshOptionRow(StockTrade_s* entry) {
  CStockTradeResultRecord* row = entry ? TradeRow(entry->result_row) : nullptr;
  if (!row) return;
  row->SetNumberValue(talvoro::kTradeCellStopLoss, entry->option.stop_loss_rate);
  SetBack(row, talvoro::kTradeCellStopLoss, talvoro::StopLossCellColor(entry->option.stop_loss_rate));
  row->SetNumberValue(talvoro::kTradeCellGap, entry->option.ladder_step);
  SetBack(row, talvoro::kTradeCellGap, talvoro::LadderStepCellColor(entry->option.ladder_step));
}

void CStockView::SetTakeProfitCell(void* row, StockTrade_s* entry, double rate) {
  if (!row || !entry) return;
  SetSettingCell(TradeRow(row), talvoro::kTradeCellMinProfit, rate);
}

void CStockView::ForgetHoldingLinks() {
  CSingleLockGuard lock(this);
  for (auto& item : m_stocks.Main()) {
    Stock_s* stock = item.second;
    if (!stock) continue;
    stock->holding_row = nullptr;
    stock->split_row = nullptr;
    stock->strategy.holding_line = nullptr;
  }
  m_nSplitAccountRows = 0;
  m_nHoldingsPos = 0;
}

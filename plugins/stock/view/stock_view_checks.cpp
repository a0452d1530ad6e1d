// CStockView: the check boxes and the cell buttons of the grids - the
// market grid's auto and watch-list checks, the holdings and split-account
// grids' auto-trade, SMS, re-buy, split-account and liquidation checks (the
// summary rows act on every holding), the investor holdings' auto check, and
// the information, chart, order and text-popup buttons of the cells. The
// order buttons only fill the order panel; nothing is sent from here.
#include <varnock/stock_records.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "grid_checks.h"
#include "holding_records.h"
#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "platform/ui/msgbox.h"
#include "report_popups.h"
#include "stock_list_records.h"
#include "stock_view.h"

namespace {

using talvoro::CheckCellBackground;

constexpr BYTE kNoticeKind = 8;
constexpr int kStockInfoScreen = 7712;
constexpr UINT kCmdLiquidation = 3175;

std::u16string TextOf(CMyReportRecordBase* row, int item) {
  return row ? std::u16string(row->GetTextValue(item).GetString()) : std::u16string();
}

const char16_t* SkipMarketLetter(const char16_t* code) {
  if (code && (code[0] == u'A' || code[0] == u'B')) return code + 1;
  return code;
}

std::u16string NameOf(const Stock_s* stock) { return stock && stock->name ? stock->name : u""; }

// The record's limit cells: re-buy limit, split quantity and amount,
// sell-forbidden quantity and the quantity sold.
void WriteLimitCells(CMyReportRecordBase* row, const StockTrade_s* trade) {
  if (!row || !trade) return;
  row->SetNumberValue(talvoro::kTradeCellRebuyLimit, trade->rebuy_limit);
  row->SetNumberValue(talvoro::kTradeCellSplitQty, trade->split_qty);
  row->SetNumberValue(talvoro::kTradeCellSplitAmount, trade->split_amount);
  row->SetNumberValue(talvoro::kTradeCellSellBlocked, trade->prohibited_qty);
  row->SetNumberValue(talvoro::kTradeCellForeignFall, trade->sold_qty);
}

void SetCheckCell(CMyReportRecordBase* row, int item, int on) {
  if (!row) return;
  row->SetCheckValue(item, on ? 1 : 0);
  row->SetBackgroundColorByIndex(item, CheckCellBackground(item, on));
}

void ColourCheckCell(CMyReportRecordBase* row, int item, int on) {
  if (row) row->SetBackgroundColorByIndex(item, CheckCellBackground(item, on));
}

}  // namespace

// ---- the notifications ----

BOOL CStockView::OnGridDefaultNotify(UINT, NMHDR*, LRESULT* result) {
  if (result) *result = 0;
  return TRUE;
}

BOOL CStockView::OnGridCheckChanged(UINT id, NMHDR* nm, LRESULT* result) {
  auto* item = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(nm);
  if (!item || !item->pRow || !item->pColumn) return FALSE;
  auto* record = dynamic_cast<CMyReportRecordBase*>(item->pRow->GetRecord());
  if (!record) return FALSE;
  const int column = item->pColumn->GetItemIndex();
  const int check = record->GetCheckValue(column) ? 1 : 0;
  if (result) *result = 0;
  switch (id) {
    case talvoro::kGridMarket:
      if (auto* row = dynamic_cast<CStockRecord*>(record)) {
        OnMarketGridCheck(&m_wndMarketList, item->pRow, row, column, check, result);
        return TRUE;
      }
      return FALSE;
    case talvoro::kGridHoldings:
      if (auto* row = dynamic_cast<CStockTradeResultRecord*>(record)) {
        OnHoldingsGridCheck(&m_wndHoldingsList, item->pRow, row, column, check);
        return TRUE;
      }
      return FALSE;
    case talvoro::kGridInvestorHoldings:
      if (auto* row = dynamic_cast<CStockTradeResultRecord*>(record)) {
        OnInvestorHoldingsCheck(row, column, check);
        return TRUE;
      }
      return FALSE;
    case talvoro::kGridSplitAccount:
      if (auto* row = dynamic_cast<CStockTradeResultRecord*>(record)) {
        OnSplitGridCheck(&m_wndSeparateList, item->pRow, row, column, check);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

BOOL CStockView::OnGridItemButton(UINT id, NMHDR* nm, LRESULT* result) {
  using talvoro::GridButtonAction;
  auto* item = reinterpret_cast<XTP_NM_REPORTITEMCONTROL*>(nm);
  if (!item || !item->pRow || !item->pColumn) return FALSE;
  auto* record = dynamic_cast<CMyReportRecordBase*>(item->pRow->GetRecord());
  if (!record) return FALSE;
  const int column = item->pColumn->GetItemIndex();
  const int icon = item->pItemControl ? item->pItemControl->GetIconIndex() : -1;
  const GridButtonAction action = talvoro::GridButtonActionOf(id, column, icon);
  if (action == GridButtonAction::None) return FALSE;
  if (result) *result = 0;

  if (id == talvoro::kGridMarket) {
    auto* row = dynamic_cast<CStockRecord*>(record);
    if (!row) return FALSE;
    switch (action) {
      case GridButtonAction::InfoPage:
        OpenStockInfoPageForRow(row);
        break;
      case GridButtonAction::Chart:
        ShowStockChart(TextOf(row, talvoro::kStockCellCode).c_str());
        break;
      case GridButtonAction::OrderPanel:
        FillOrderPanelFromMarketRow(row, 1);
        break;
      case GridButtonAction::EditPopup:
        ShowCellEditPopup(&m_wndMarketList, id, item->pRow, item->pColumn, column);
        break;
      default:
        break;
    }
    return TRUE;
  }

  if (id == talvoro::kGridInvestorTrades) {
    OpenStockInfoPage(0, TextOf(record, talvoro::kForeignerCellCode).c_str());
    return TRUE;
  }

  // The holdings grids (1213, the investor holdings 1215) and the order list.
  auto* row = dynamic_cast<CStockTradeResultRecord*>(record);
  if (!row) return FALSE;
  const std::u16string code = TextOf(row, talvoro::kTradeCellCode);
  switch (action) {
    case GridButtonAction::InfoPage:
      OpenStockInfoPage(0, code.c_str());
      break;
    case GridButtonAction::Chart:
      ShowStockChart(code.c_str());
      break;
    case GridButtonAction::OrderPanel:
      // A sell of the holding from the holdings grid, a buy from the others.
      SetOrderForm(code.c_str(), id == talvoro::kGridHoldings ? 2 : 1, row->GetNumberValue(talvoro::kTradeCellHeldQty),
                   row->GetNumberValue(talvoro::kTradeCellAvgPrice), row->m_pTradeData, 1);
      break;
    case GridButtonAction::EditPopup: {
      // The popup opens over a grid of the view.
      CMyReportCtrl* grid = id == talvoro::kGridHoldings ? &m_wndHoldingsList : nullptr;
      if (ShowCellEditPopup(grid, id, item->pRow, item->pColumn, column) == 1) {
        CSingleLockGuard lock(this);
        // The record of the row by its code, account kind and loan key (the
        // row's own link may be gone).
        const int kind = talvoro::IsCreditRow(row) ? 2 : 1;
        StockTrade_s* trade = FindTradeRecord(code.c_str(), kind, static_cast<uint32_t>(talvoro::GetRowLoanDate(row)));
        if (trade) {
          const std::u16string text = TextOf(row, talvoro::kTradeCellRange);
          auto* copy = static_cast<char16_t*>(std::malloc((text.size() + 1) * sizeof(char16_t)));
          if (copy) {
            std::memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(char16_t));
            std::free(trade->owned_blocks[0]);
            trade->owned_blocks[0] = copy;
          }
        }
      }
      break;
    }
    default:
      break;
  }
  return TRUE;
}

// ---- the market grid ----

void CStockView::OnMarketGridCheck(CMyReportCtrl*, CXTPReportRow*, CStockRecord* record, int item, int check,
                                   LRESULT* result) {
  Stock_s* stock = record ? record->m_pStock : nullptr;
  if (item == talvoro::kStockCellAuto) {
    if (!stock) return;
    stock->auto_flag = static_cast<uint8_t>(check);
    if (check)
      RegisterAutoStock(stock, 1, 3, check, -100, stock->market, 0);
    else
      UnregisterAutoStock(stock->code, 0);
    return;
  }
  if (item != talvoro::kStockCellWatch) return;
  if (result) *result = 1;
  if (!stock) return;
  size_t watched;
  {
    CSingleLockGuard lock(this);
    watched = m_stocks.Monitored().size();
  }
  if (watched >= static_cast<size_t>(talvoro::kWatchListLimit)) {
    ::MessageBox(m_hWnd, talvoro::WatchListFullText(talvoro::kWatchListLimit).c_str(), u"ERROR", MB_OK | MB_ICONERROR);
    return;
  }
  const std::u16string question = talvoro::WatchListQuestionText(NameOf(stock), stock->code, talvoro::kWatchListLimit);
  if (::MessageBox(m_hWnd, question.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  if (AddMyStock(stock, 1, 0, 0, 0, 1, 1))
    ShowCafeDialog(1, 1, 1);
  else
    ::MessageBox(m_hWnd, u"추가하지 못했습니다", u"ERROR", MB_OK | MB_ICONERROR);
}

// ---- the holdings grid ----

CStockTradeResultRecord* CStockView::GridSummaryRow(UINT gridId) {
  if (gridId == talvoro::kGridHoldings) return m_pAutoTradeSummary[0] ? m_pAutoTradeSummary[0] : m_pHoldingsFooter[0];
  if (gridId == talvoro::kGridSplitAccount) return m_pAutoTradeSummary[1];
  return nullptr;
}

void CStockView::CreateSplitSummaryRow() {
  if (m_pAutoTradeSummary[1] || !m_wndSeparateList.m_hWnd) return;
  // Emptying the grid keeps its footer rows: the one there is the summary.
  CXTPReportRecords* footers = m_wndSeparateList.GetFooterRecords();
  if (footers && footers->GetCount() > 0) {
    if (auto* kept = dynamic_cast<CStockTradeResultRecord*>(footers->GetAt(0)); kept && !kept->m_pTradeData) {
      m_pAutoTradeSummary[1] = kept;
      kept->SetCheckValue(talvoro::kTradeCellAutoTrade, m_nAllAutoTrade[1] ? 1 : 0);
      return;
    }
  }
  // A footer row as the holdings grid's: no record, stop-loss -100.
  m_pAutoTradeSummary[1] = new CStockTradeResultRecord(
      0, 0, 0, 0, 0, u"", u"전체 주식(자동 체크 권장)", u"", m_nAllAutoTrade[1] ? 1 : 0, 0, 0, 0, 0, -100, 2.8, 2.0, 0,
      u"", 0, 0, 0, 0, 0, 0, 0, 0, 0, u"", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0);
  m_wndSeparateList.GetFooterRecords()->Add(m_pAutoTradeSummary[1]);
  m_wndSeparateList.ShowFooterRows(TRUE);
}

StockTrade_s* CStockView::FindTradeRecord(LPCTSTR code, int accountKind, uint32_t loanKey) {
  code = SkipMarketLetter(code);
  if (!code || !code[0]) return nullptr;
  CSingleLockGuard lock(this);
  for (StockTrade_s* trade : m_stocks.Holdings()) {
    if (!trade || cmp_str::compare(trade->code, code) != 0) continue;
    if (accountKind != -1 && trade->kind != accountKind) continue;
    if (trade->loan_date != loanKey) continue;
    return trade;
  }
  return nullptr;
}

StockTrade_s* CStockView::TradeRecordOfRow(CStockTradeResultRecord* row) {
  if (!row) return nullptr;
  if (row->m_pTradeData) return row->m_pTradeData;
  const std::u16string code = TextOf(row, talvoro::kTradeCellCode);
  if (code.empty()) return nullptr;
  return FindTradeRecord(code.c_str(), talvoro::IsCreditRow(row) ? 2 : 1,
                         static_cast<uint32_t>(talvoro::GetRowLoanDate(row)));
}

void CStockView::OnHoldingsGridCheck(CMyReportCtrl* grid, CXTPReportRow* shown, CStockTradeResultRecord* row, int item,
                                     int check) {
  const bool summary = row == GridSummaryRow(talvoro::kGridHoldings);
  if (summary) {
    switch (item) {
      case talvoro::kTradeCellAutoTrade:
        SetAutoTradeForAll(grid, m_nAllAutoTrade[0] ? 0 : 1, 0);
        // Refused, declined or done: the cell shows the switch.
        row->SetCheckValue(talvoro::kTradeCellAutoTrade, m_nAllAutoTrade[0] ? 1 : 0);
        break;
      case talvoro::kTradeCellSms:
        ToggleAllHoldingsSwitch(0);  // the view's command 1282
        break;
      case talvoro::kTradeCellRebuy:
        SetRebuyForAll();
        break;
      case talvoro::kTradeCellLiquidate: {
        int v = check;
        if (v &&
            ::MessageBox(m_hWnd, talvoro::LiquidationAllQuestionText(m_nLiquidationHour, m_nLiquidationMinute).c_str(),
                         u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) {
          m_bLiquidationArmed = 0;
          SetCheckCell(row, item, 0);
        } else {
          m_bLiquidationArmed = static_cast<BYTE>(v);
          SetCheckCell(row, item, v);
          CSingleLockGuard lock(this);
          for (StockTrade_s* trade : m_stocks.Holdings()) {
            if (!trade) continue;
            trade->liquidate = static_cast<uint8_t>(v);
            SetCheckCell(static_cast<CStockTradeResultRecord*>(trade->grid_row), item, v);
          }
        }
        if (!m_bLiquidationArmed) m_nLiquidationDay = 0;
        CXTPControl* button = FindToolbarControl(kCmdLiquidation);
        if (button && button->GetType() == xtpControlButton)
          static_cast<CXTPControlButton*>(button)->SetChecked(m_bLiquidationArmed ? TRUE : FALSE);
        if (grid && grid->m_hWnd) grid->RedrawControl();
        break;
      }
      default:
        break;
    }
    return;
  }

  if (item == talvoro::kTradeCellAutoTrade) {
    SwitchHoldingAutoTrade(grid, shown, row, check, false);
    return;
  }
  StockTrade_s* trade = TradeRecordOfRow(row);
  if (!trade) return;
  Stock_s* stock = trade->stock;
  const std::u16string code = trade->code;
  const std::u16string name = NameOf(stock);
  switch (item) {
    case talvoro::kTradeCellSms: {
      trade->notify_only = static_cast<uint8_t>(check);
      if (stock) stock->sms_flag = static_cast<uint8_t>(check);
      const std::u16string text = talvoro::SmsSwitchText(name, code, check);
      SendNotifyMsgToMainFrame(kNoticeKind, 0, 0, 0, code.c_str(), text.c_str(), nullptr, 0, 0, this, nullptr, 0);
      ColourCheckCell(row, item, check);
      break;
    }
    case talvoro::kTradeCellRebuy: {
      trade->rebuy_on = static_cast<uint8_t>(check);
      if (stock) stock->rebuy_flag = static_cast<uint8_t>(check);
      WriteLimitCells(row, trade);
      RefreshHoldingRow(trade, row, 2, trade->option.ladder_step, trade->option.split_amount, 0);
      const std::u16string text = talvoro::RebuySwitchText(name, code, check);
      SendNotifyMsgToMainFrame(kNoticeKind, 0, 0, 0, code.c_str(), text.c_str(), nullptr, 0, 0, this, nullptr, 0);
      ColourCheckCell(row, item, check);
      break;
    }
    case talvoro::kTradeCellSplitAccount: {
      int v = check;
      if (v) {
        if (::MessageBox(m_hWnd, talvoro::SplitAccountQuestionText().c_str(), u"QUESTION",
                         MB_YESNO | MB_ICONQUESTION) == IDYES) {
          MoveToSplitAccount(trade, row);
        } else {
          v = 0;
        }
      }
      if (!v) {
        // Not split: no split row, the cell unchecked.
        trade->account_slot = 0;
        trade->option.split_account = 0;
        if (auto* split = static_cast<CStockTradeResultRecord*>(trade->extra_rows[0]); split && split->IsVisible()) {
          split->SetVisible(FALSE);
          if (m_nSplitAccountRows > 0) --m_nSplitAccountRows;
          if (m_wndSeparateList.m_hWnd) m_wndSeparateList.Populate();
        }
        row->SetCheckValue(item, 0);
      }
      ColourCheckCell(row, item, v);
      break;
    }
    case talvoro::kTradeCellLiquidate: {
      int v = check;
      if (v &&
          ::MessageBox(
              m_hWnd, talvoro::LiquidationOneQuestionText(m_nLiquidationHour, m_nLiquidationMinute, name, code).c_str(),
              u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) {
        v = 0;
        row->SetCheckValue(item, 0);
      }
      trade->liquidate = static_cast<uint8_t>(v);
      ColourCheckCell(row, item, v);
      break;
    }
    default:
      break;
  }
}

int CStockView::SwitchHoldingAutoTrade(CMyReportCtrl* grid, CXTPReportRow* shown, CStockTradeResultRecord* row,
                                       int check, bool splitGrid) {
  StockTrade_s* trade = TradeRecordOfRow(row);
  Stock_s* stock = trade ? trade->stock : nullptr;
  if (!trade || !stock) return check;
  int v = check;
  if (!splitGrid && !(stock->price > 0)) {
    ::MessageBox(m_hWnd, talvoro::NoRealTimePriceText().c_str(), u"ERROR", MB_OK | MB_ICONERROR);
    // Refused: the record stays off, and so does its cell.
    v = 0;
    row->SetCheckValue(talvoro::kTradeCellAutoTrade, 0);
  } else {
    double stopPrice;
    {
      // The record and its stock change under the lock; the notice, the
      // log and the row follow outside it.
      CSingleLockGuard lock(this);
      if (splitGrid && v) {
        ClearSellSteps(trade);
        SetSellRatio(trade, stock, static_cast<int>(row->GetOptionsValue(talvoro::kTradeCellSellWeight)));
        WriteLimitCells(row, trade);
      } else if (v) {
        ClearSellSteps(trade);
      }
      if (!splitGrid && trade->split_amount <= 0)
        CalcSellLimit(trade, stock, 1, trade->sell_weight, trade->option.split_amount);
      trade->auto_sell = static_cast<uint8_t>(v);
      trade->option.auto_sell = static_cast<uint8_t>(v);
      stock->auto_flag = static_cast<uint8_t>(v);
      if (!splitGrid) UpdateSettingsEntry(trade);
      trade->stop_tick = 0;
      trade->level_tick = 0;
      trade->stop_loss_price =
          talvoro::HoldingStopPrice(trade->buy_price, trade->option.stop_loss_rate, trade->sub_kind);
      stopPrice = trade->stop_loss_price;
    }
    const std::u16string code = trade->code;
    const std::u16string text = talvoro::AutoTradeSwitchText(NameOf(stock), code, v, stopPrice);
    if (m_stockOption.popup_noti_on)
      SendNotifyMsgToMainFrame(kNoticeKind, 0, 0, 0, code.c_str(), text.c_str(), nullptr, 0, 0, this, nullptr, 0);
    WriteTradeLogForRecord(v ? 24 : 25, trade, u"종목.자동설정", text, u"", 0, m_requests.m_bPriceSimulation,
                           splitGrid ? static_cast<int>(stopPrice) : talvoro::kAutoSwitchMarker);
    if (splitGrid) m_bSplitListChanged = 1;
    m_nHoldingsModified = 2;
    RefreshHoldingRow(trade, row, 2, trade->option.ladder_step, trade->option.split_amount, 0);
    WriteLimitCells(row, trade);
    m_nUploadPending = 2;
    if (!splitGrid && grid && shown) grid->SetRecordModified(0, shown, row, 1, 0, 0);
  }
  trade->auto_sell = static_cast<uint8_t>(v);
  trade->option.auto_sell = static_cast<uint8_t>(v);
  ColourCheckCell(row, talvoro::kTradeCellAutoTrade, v);
  return v;
}

int CStockView::MoveToSplitAccount(StockTrade_s* trade, CStockTradeResultRecord* holdingsRow) {
  if (!trade) return 0;
  {
    CSingleLockGuard lock(this);
    trade->account_slot = 1;
    trade->option.split_account = 1;
    trade->auto_sell = 0;
    trade->option.auto_sell = 0;
  }
  ClearSellSteps(trade);
  if (holdingsRow) {
    holdingsRow->SetVisible(FALSE);
    if (m_wndHoldingsList.m_hWnd) m_wndHoldingsList.Populate();
  }
  // A row that the holding had in the split-account grid before is shown
  // again; otherwise a new one is made.
  auto* split = static_cast<CStockTradeResultRecord*>(trade->extra_rows[0]);
  if (split) {
    split->SetVisible(TRUE);
    SetCheckCell(split, talvoro::kTradeCellSplitAccount, 1);
    SetCheckCell(split, talvoro::kTradeCellAutoTrade, 0);
  } else {
    const int number = holdingsRow ? static_cast<int>(holdingsRow->GetNumberValue(talvoro::kTradeCellRowNumber)) : 0;
    split = BuildHoldingRow(trade, number, trade->bought_today, true);
    if (!split) return 0;
    m_wndSeparateList.AddRecord(split);
    split->m_pTradeData = trade;
    trade->extra_rows[0] = split;
    ColourCheckCell(split, talvoro::kTradeCellSplitAccount, 1);
  }
  if (trade->stock) trade->stock->split_row = split;
  if (m_wndSeparateList.m_hWnd) m_wndSeparateList.Populate();
  ++m_nSplitAccountRows;
  if (CXTPTabManagerItem* tab = m_wndListTab.m_hWnd ? m_wndListTab.GetItem(2) : nullptr)
    tab->SetCaption(talvoro::SplitTabCaption(m_nSplitAccountRows).c_str());
  return 1;
}

int CStockView::MoveToMainAccount(StockTrade_s* trade, CStockTradeResultRecord* splitRow) {
  if (!trade) return 0;
  {
    CSingleLockGuard lock(this);
    trade->account_slot = 0;
    trade->option.split_account = 0;
    trade->auto_sell = 0;
    trade->option.auto_sell = 0;
  }
  ClearSellSteps(trade);
  if (splitRow) splitRow->SetVisible(FALSE);
  if (auto* row = static_cast<CStockTradeResultRecord*>(trade->grid_row)) {
    row->SetVisible(TRUE);
    SetCheckCell(row, talvoro::kTradeCellSplitAccount, 0);
    SetCheckCell(row, talvoro::kTradeCellAutoTrade, 0);
  }
  if (m_nSplitAccountRows > 0) --m_nSplitAccountRows;
  if (CXTPTabManagerItem* tab = m_wndListTab.m_hWnd ? m_wndListTab.GetItem(2) : nullptr)
    tab->SetCaption(talvoro::SplitTabCaption(m_nSplitAccountRows).c_str());
  if (m_wndHoldingsList.m_hWnd) m_wndHoldingsList.Populate();
  if (m_wndSeparateList.m_hWnd) m_wndSeparateList.Populate();
  return 1;
}

// ---- the investor holdings and the split-account grid ----

void CStockView::OnInvestorHoldingsCheck(CStockTradeResultRecord* row, int item, int check) {
  if (item != talvoro::kTradeCellAutoTrade) return;
  StockTrade_s* trade = TradeRecordOfRow(row);
  if (!trade) return;
  {
    CSingleLockGuard lock(this);
    trade->auto_sell = static_cast<uint8_t>(check);
    trade->option.auto_sell = static_cast<uint8_t>(check);
    trade->stop_loss_price = talvoro::HoldingStopPrice(trade->buy_price, trade->option.stop_loss_rate, trade->sub_kind);
  }
  if (check && trade->stock)
    RegisterAutoStock(trade->stock, 2, 3, check, trade->option.stop_loss_rate, trade->stock->market, trade->kind);
  else
    UnregisterAutoStock(trade->code, trade->kind);
}

void CStockView::OnSplitGridCheck(CMyReportCtrl* grid, CXTPReportRow* shown, CStockTradeResultRecord* row, int item,
                                  int check) {
  if (row == GridSummaryRow(talvoro::kGridSplitAccount)) {
    if (item == talvoro::kTradeCellAutoTrade) {
      SetAutoTradeForAll(grid, m_nAllAutoTrade[1] ? 0 : 1, 1);
      row->SetCheckValue(talvoro::kTradeCellAutoTrade, m_nAllAutoTrade[1] ? 1 : 0);
    }
    return;
  }
  if (item == talvoro::kTradeCellAutoTrade) {
    SwitchHoldingAutoTrade(grid, shown, row, check, true);
    return;
  }
  if (item != talvoro::kTradeCellSplitAccount) return;
  StockTrade_s* trade = TradeRecordOfRow(row);
  if (!trade) return;
  int v = check;
  if (v) {
    trade->account_slot = 1;
    trade->option.split_account = 1;
  } else if (::MessageBox(m_hWnd, talvoro::MainAccountQuestionText().c_str(), u"QUESTION",
                          MB_YESNO | MB_ICONQUESTION) == IDYES) {
    MoveToMainAccount(trade, row);
  } else {
    v = 1;
    row->SetCheckValue(item, 1);
  }
  ColourCheckCell(row, item, v);
}

// ---- automatic monitoring and the all-holdings re-buy ----

int CStockView::RegisterAutoStock(Stock_s* stock, int kind, int mode, int on, double cutRate, char market,
                                  int accountKind) {
  if (!stock || !stock->code[0]) return 0;
  CSingleLockGuard lock(this);
  talvoro::auto_stock_s entry;
  entry.code = SkipMarketLetter(stock->code);
  entry.account_kind = accountKind;
  entry.kind = kind;
  entry.mode = mode;
  entry.on = on;
  entry.cut_rate = cutRate;
  entry.market = market;
  m_mapAutoStocks[{entry.code, accountKind}] = entry;
  return 1;
}

int CStockView::UnregisterAutoStock(LPCTSTR code, int accountKind) {
  code = SkipMarketLetter(code);
  if (!code || !code[0]) return 0;
  CSingleLockGuard lock(this);
  if (accountKind != -1) return static_cast<int>(m_mapAutoStocks.erase({code, accountKind}));
  int removed = 0;
  for (auto it = m_mapAutoStocks.begin(); it != m_mapAutoStocks.end();) {
    if (it->first.first == code) {
      it = m_mapAutoStocks.erase(it);
      ++removed;
    } else {
      ++it;
    }
  }
  return removed;
}

const talvoro::auto_stock_s* CStockView::FindAutoStock(LPCTSTR code, int accountKind) {
  code = SkipMarketLetter(code);
  if (!code) return nullptr;
  CSingleLockGuard lock(this);
  auto it = m_mapAutoStocks.find({code, accountKind});
  return it == m_mapAutoStocks.end() ? nullptr : &it->second;
}

int CStockView::SetRebuyForAll() { return ToggleAllHoldingsSwitch(1); }

// ---- the buttons' order panel and text popup ----

int CStockView::FillOrderPanelFromMarketRow(CStockRecord* record, int side) {
  if (!record) return 0;
  m_dwLastOrderPanelTick = GetTickCount();
  if (m_wndOrderTab.GetSafeHwnd()) m_wndOrderTab.SetCurSel(0);
  const double price = record->GetNumberValue(talvoro::kStockCellPrice);
  const double quantity = talvoro::MarketOrderQuantity(price);
  const std::u16string code = TextOf(record, talvoro::kStockCellCode);
  Stock_s* stock = FindStockByCode(code.c_str(), nullptr, 0, nullptr);
  if (!stock) return 0;
  if (!stock->info_requested) {
    stock->info_requested = 1;
    m_requests.RequestStockInfo(stock->code, stock, kStockInfoScreen);
  }
  if (!m_pOrderDlg) return 0;
  const std::u16string name = TextOf(record, talvoro::kStockCellName);
  const std::u16string note = TextOf(record, talvoro::kStockCellState);
  // Credit flag 1, no send, order type 1 (buy) or 2, price type 3.
  m_pOrderDlg->SetOrder(stock, 1, side, 0, code, name, note, side == 2 ? 2 : 1, static_cast<int>(quantity),
                        static_cast<int>(price), 3, u"", 0);
  return 1;
}

int CStockView::ShowCellEditPopup(CMyReportCtrl* grid, UINT gridId, CXTPReportRow* row, CXTPReportColumn* column,
                                  int item) {
  talvoro::grid_popup_s popup;
  if (!grid || !row || !column || !talvoro::GridPopupOf(gridId, item, &popup)) return 0;
  auto* record = dynamic_cast<CMyReportRecordBase*>(row->GetRecord());
  if (!record) return 0;
  // The popup writes into the clicked cell only.
  CXTPReportRecordItem* cell = record->GetItem(item);
  return GfxShowReportCtrlEditPopup(grid, gridId, row, column, record, cell, popup.width, popup.height, 0,
                                    popup.confirm ? 1 : 0);
}

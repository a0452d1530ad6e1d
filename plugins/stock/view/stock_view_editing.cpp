// CStockView: holdings stop-loss editing and the grid menus.
#include "stock_view.h"
#include "view_switches.h"

BOOL CStockView::OnGridRightClick(UINT, NMHDR*, LRESULT*) { return FALSE; }
BOOL CStockView::OnGridRequestEdit(UINT, NMHDR*, LRESULT*) { return FALSE; }
BOOL CStockView::OnGridValueChanged(UINT, NMHDR*, LRESULT*) { return FALSE; }
void CStockView::OnHoldingsValueChanged(UINT, CXTPReportRow*, CStockTradeResultRecord*, int) {}
void CStockView::OnMarketValueChanged(CXTPReportRow*, CMyReportRecordBase*, int) {}
void CStockView::OnMarketRowChanged(CXTPReportRow*, CXTPReportRecord*, int) {}
void CStockView::FinishHoldingEdit(UINT, CXTPReportRow*, CStockTradeResultRecord*, StockTrade_s*) {}
void CStockView::UpdateStopPrice(StockTrade_s*) {}
void CStockView::CalcSplitQuantity(StockTrade_s*, Stock_s*, double) {}
void CStockView::EvaluateStopLoss(StockTrade_s*, int) {}
trade_opt_s* CStockView::FindSettingsEntry(const char16_t*, int, uint32_t, int) { return nullptr; }
int CStockView::ApplySettingsEntry(StockTrade_s*, trade_opt_s*, int) { return 0; }
int CStockView::ApplyStopLossOptionsToAll() { return 0; }
int CStockView::RepairHoldingSettings(int) { return 0; }
void CStockView::RecalcStopPrices(int) {}
void CStockView::ShowGridMenu(UINT, CXTPReportRow*, int, int, int) {}
BOOL CStockView::RunGridMenuCommand(UINT, CMyReportRecordBase*, UINT) { return FALSE; }

BOOL CStockView::ApplyStopLossPreset(UINT command, int selectedOnly) {
  const talvoro::sell_settings_command_s* c = talvoro::FindSellSettingsCommand(command);
  if (!c) return FALSE;
  if (c->share)
    SetSellWeightForAll(static_cast<int>(c->rate), 1);
  else
    SetRatesForHoldings(c->rate, c->gap, c->take_profit, 1, c->keep_gain, selectedOnly, c->strong_ladder,
                        c->reset_min_rate);
  return TRUE;
}

// The stock view (see stock_view.h): strategy modules and quote-page polling.
#include "stock_view.h"

void CStockView::ListStrategyModules(std::u16string* list, std::u16string* first) {
  if (list) list->clear();
  if (first) first->clear();
}
int CStockView::FillStrategyModuleCombo(CComboBox*) { return -1; }
int CStockView::LoadStrategyModuleFile(LPCTSTR) { return 0; }
void CStockView::CloseStrategyModule() {}
int CStockView::CalcTradeSignal(int, BOOL, Stock_s*, LPCTSTR, LPCTSTR, talvoro::strategy_call_s&) { return -1; }
int CStockView::RefreshStrategyValues(Stock_s*, intptr_t, int32_t) { return 0; }
int CStockView::RunPollingPass(uint32_t) { return 0; }
int CStockView::RefreshWebQuotes(BOOL) { return 0; }
void CStockView::SetMarketCaption(const std::u16string& caption) { m_strMarketCaption = caption; }
void CStockView::StartPollingWorker() {}
void CStockView::StopPollingWorker() {}
void CStockView::RunPollingLoop() {}

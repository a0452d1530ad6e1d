// The stock view (see stock_view.h): the fills of the user's orders, as the
// broker's order notice or the host's relayed trade event hands them over.
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "dialogs/order_dlg.h"
#include "holding_rows.h"
#include "order_fills.h"
#include "records/stock_list_records.h"
#include "stock_view.h"
#include "trade_options.h"

namespace {

// The group of a fill's order-list row.
constexpr int kFillRowGroup = 4;

}  // namespace

int CStockView::RecordOrderFill(Stock_s* stock, int kind, int loanDate, int creditKind, LPCTSTR orderKindText,
                                BYTE side, BYTE tradeKind, int orderNo, LPCTSTR fillNo, double profitRate,
                                double fillPrice, int orderQty, int fillQty, int unfilledQty, std::u16string* codeList,
                                int32_t* codeCount, int* codeAdded, int repopulate) {
  using namespace talvoro;
  {
    stock_order_fill_s fill;
    fill.stock = stock;
    fill.kind = kind;
    fill.loan_date = loanDate;
    fill.credit_kind = creditKind;
    fill.has_order_kind = orderKindText != nullptr;
    if (orderKindText) fill.order_kind = orderKindText;
    fill.side = side;
    fill.trade_kind = tradeKind;
    fill.order_no = orderNo;
    fill.has_fill_no = fillNo != nullptr;
    if (fillNo) fill.fill_no = fillNo;
    fill.profit_rate = profitRate;
    fill.fill_price = fillPrice;
    fill.order_qty = orderQty;
    fill.fill_qty = fillQty;
    fill.unfilled_qty = unfilledQty;
    fill.has_code_list = codeList != nullptr;
    if (codeList) fill.code_list = *codeList;
    fill.code_count = codeCount ? *codeCount : 0;
    fill.repopulate = repopulate;
    if (m_arOrderFills.size() >= kOrderFillsKept)
      m_arOrderFills.erase(m_arOrderFills.begin(), m_arOrderFills.end() - (kOrderFillsKept - 1));
    m_arOrderFills.push_back(std::move(fill));
  }

  // 1. A fill without a stock, a price or a quantity is no fill.
  if (!IsRecordableFill(stock, fillPrice, fillQty)) return 0;
  const std::u16string code = StockCode(stock);

  // 2, 3. The fill's text, the row's auto-trade value and the fill amount.
  const std::u16string text = OrderFillText(orderNo, creditKind, orderKindText, code.c_str(), side, orderQty,
                                            profitRate, fillPrice, fillQty, unfilledQty);
  const int balanceRequests = m_requests.m_nBalanceRequestCount;
  const int autoTrade = balanceRequests <= 1 ? m_bAllHoldingsAutoSell : 0;
  const double fillAmount = static_cast<double>(fillQty) * fillPrice;

  int64_t profit = 0;
  double gap = m_settings.profit_rate_gap;
  double splitValue = std::fabs(m_settings.split_order_won);
  double splitQty = 0, splitAmount = 0, blockedQty = 0, rebuyQty = 0, rebuyLimit = 0;
  {
    // The holdings and the trade options are shared with the workers.
    CSingleLockGuard lock(this);

    // 4. The position's entry.
    StockTrade_s* entry = FindHoldingEntry(code.c_str(), kind, static_cast<uint32_t>(loanDate));

    // 5. The minimum take-profit rate the fill hands on.
    const double minRate =
        NewEntryMinTakeProfit(entry ? entry->option.min_take_profit_rate : m_settings.base_profit_rate, profitRate,
                              m_stockOption.adjust_min_pluscut != 0, balanceRequests, nullptr);

    // 6. By side: the profit amount, the stop-loss rate; a sold-out entry
    // bought again holds again and resets its ladder at the next evaluation.
    profit = FillProfitAmount(side, fillAmount, profitRate);
    const double stopLoss = FillStopLossRate(side, m_settings.losscut_rate_new);
    if (side == 1 && entry && entry->remove_flag) {
      entry->remove_flag = 0;
      entry->stop_loss_done = 1;
    }

    // 7. The position's trade option, linked only (no option is made here).
    TradeRulesContext& rules = TradeRules();
    trade_opt_s* option = FindOrCreateTradeOption(rules, entry, code.c_str(), kind, static_cast<uint32_t>(loanDate),
                                                  tradeKind, 0, nullptr, -1, minRate, stopLoss, 100, 0, -1, -1);
    ApplyTradeOption(entry, option, 0, 0);

    // 8. The holdings row's order quantity, or the new entry of a buy.
    if (entry) {
      if (auto* row = static_cast<CStockTradeResultRecord*>(entry->grid_row))
        row->SetNumberValue(kTradeCellOrderQty, fillQty);
    } else if (side == 1) {
      const BYTE sameLoanMode = m_stockOption.sell_by_each_loan == rules.sell_by_each_loan_applied ? 1 : 0;
      stock->view_flags[0] = sameLoanMode;
      stock->watch_flag = 1;
      // AddHoldingEntry finds an entry that a fill raised inside its calls
      // made meanwhile, so the position keeps one entry.
      AddHoldingEntry(stock, sameLoanMode, stock->view_flags[1], 1, code.c_str(), 2, 1, m_settings.auto_sell_if_added,
                      1, repopulate, 0, kind, minRate, m_settings.losscut_rate_new, fillQty, fillPrice, fillAmount,
                      fillAmount, static_cast<double>(profit), profitRate, 0, 2, 0);
      m_stocks.m_nMonitoredChanged = 2;
    }

    // 9. The row's values of the position.
    if (entry) {
      gap = entry->option.ladder_step;
      splitValue = entry->option.split_amount;
      splitQty = entry->split_qty;
      splitAmount = entry->split_amount;
      blockedQty = entry->prohibited_qty;
      rebuyQty = entry->rebuy_qty;
      rebuyLimit = entry->rebuy_limit;
    }
  }
  const Stock_s* paired = stock->paired_stock;
  const double pairedPrice = paired ? paired->price : 0;
  const double pairedRate = paired ? paired->rate : 0;

  // 10. The order-list row: counted, the tab's caption stays.
  auto* row = new CStockTradeResultRecord(
      static_cast<unsigned char>(stock->market), orderNo, kind, tradeKind, kFillRowGroup, code.c_str(), stock->name,
      stock->extra_text, autoTrade, 0, 0, 0, 0, 0, 0, gap, splitValue, nullptr, 0, 0, 0, splitQty, splitAmount,
      blockedQty, rebuyQty, rebuyLimit, 0, nullptr, fillPrice, stock->rate, 0, pairedPrice, pairedRate, 0, 0, 0, 0, 0,
      fillQty, fillAmount, static_cast<double>(profit), 0, 0, 0, 0, 0, 0, 0, nullptr, 0);
  m_wndOrderList.AddRecord(row);
  ++m_nOrderRowCount;
  m_wndOrderList.Populate();

  // 11. The caller's code list.
  if (codeList && AppendCodeOnce(*codeList, code, STOCK_PRICE_LIST_CHARS)) {
    if (codeCount) ++*codeCount;
    if (codeAdded) *codeAdded = 1;
  }

  // 12. The next holdings listing, the view's price list, the trade log
  // (first), the host's notice and the order panel.
  m_requests.m_nAltDispatchMark = 1;
  AddPriceRequestCode(code.c_str(), 1, 0);
  trade_log_line_s line =
      TradeLogLineOf(11, nullptr, u"체결내역", text, fillNo ? fillNo : u"", 0, m_requests.m_bPriceSimulation, 0);
  line.stock = stock;
  WriteTradeLog(line);
  if (m_stockOption.popup_noti_on)
    SendNotifyMsgToMainFrame(8, 0, fillPrice, fillQty, code.c_str(), text.c_str(), nullptr, 0, 0, this, nullptr, 0);
  if (m_pOrderDlg) m_pOrderDlg->AddLogLine(text);
  return 0;
}

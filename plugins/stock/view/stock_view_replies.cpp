// The stock view's handling of the broker's TR replies: the dispatch by TR
// code and request name, then one handler per reply kind. The fields are
// read into records by the window-free readers of rules/tr_replies.h; the
// handlers put the records into the stock maps, the holdings and the lists.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "broker/kh_open_api.h"
#include "dialogs/order_dlg.h"
#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "stock_list_records.h"
#include "stock_price_bars.h"
#include "stock_view.h"
#include "str_date.h"
#include "str_webapi.h"
#include "tr_replies.h"
#include "trade_options.h"
#include "varnock/stock_analyze.h"
#include "varnock/stock_records.h"

namespace {

// Decodes UTF-8, so despite its name it also carries the Korean text of the captions and log
// lines.
std::u16string Ascii(const std::string& text) { return platform::Utf8ToWide(text); }

// The formatting is done on bytes: wide strings must pass through Narrow and be given as %s. The
// result is cut at 511 bytes plus the terminator, so long lists do not belong here.
template <typename... Args>
std::u16string Format(const char* format, Args... args) {
  char text[512];
  std::snprintf(text, sizeof text, format, args...);
  return Ascii(text);
}

// The returned temporary lives until the end of the full expression, so its c_str() can be handed
// straight to Format within the same statement, but must not be kept.
std::string Narrow(const std::u16string& text) { return platform::WideToUtf8(text); }

// The packed stamp pair of the current local time.
void StampOfNow(int32_t stamp[2]) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  uni_date_time_s rec{};
  rec.second = static_cast<BYTE>(now.wSecond);
  rec.minute = static_cast<BYTE>(now.wMinute);
  rec.hour = static_cast<BYTE>(now.wHour);
  rec.day = static_cast<BYTE>(now.wDay);
  rec.month = static_cast<BYTE>(now.wMonth);
  rec.year = now.wYear;
  // The copy below fills exactly two 32-bit words. If the record grew, it would write past the
  // caller's array, so the build stops here instead.
  static_assert(sizeof rec == 2 * sizeof(int32_t));
  std::memcpy(stamp, &rec, sizeof rec);
}

}  // namespace

// The tests run in order and the first match wins: a known TR code decides before the request name
// is looked at. The comparisons are exact, including case, so "opt10081" and "OPT10001" must be
// spelled as they are. A reply that matches nothing is ignored.
void CStockView::OnReceiveTrData(const std::u16string&, const std::u16string& rq_name, const std::u16string& tr_code,
                                 const std::u16string&, const std::u16string& prev_next, int, const std::u16string&,
                                 const std::u16string&, const std::u16string&) {
  // ReplyOf reads every field through m_requests.m_pControl, so without that control, or without
  // the API's window, there is nothing a handler could read.
  if (!m_pKHOpenAPI || !m_pKHOpenAPI->GetSafeHwnd() || !m_requests.m_pControl) return;
  if (tr_code == u"opt10059" || tr_code == u"opt10060")
    OnInvestorRowsReply(tr_code, rq_name);
  else if (tr_code == u"opt10061")
    OnInvestorTotalsReply(tr_code, rq_name);
  else if (tr_code == u"opt10081")
    OnCandlesReply(tr_code, rq_name, false);
  else if (tr_code == u"opt10080")
    OnCandlesReply(tr_code, rq_name, true);
  else if (tr_code == u"OPT10001")
    OnStockInfoReply(tr_code, rq_name, true);
  else if (tr_code == u"OPW00018")
    OnHoldingsReply(tr_code, rq_name, prev_next);
  else if (tr_code == u"OPW00004")
    ;  // the evaluation changes nothing
  else if (tr_code == u"OPT10085")
    OnAccountYieldReply(tr_code, rq_name, prev_next);
  else if (tr_code == u"OPW00001")
    OnDepositReply(tr_code, rq_name);
  else if (rq_name == u"다중현재가")
    OnMultiPriceReply(tr_code, rq_name);
  else if (rq_name == u"주식주문")
    ;  // fills arrive as events
  else if (rq_name == u"주식기본정보요청" || rq_name == u"주식기본정보")
    OnStockInfoReply(tr_code, rq_name, false);
  else if (rq_name == u"일별주가요청")
    OnDailyPricesReply(tr_code, rq_name);
  else if (rq_name == u"외국인기관매매상위요청")
    OnForeignTopReply(tr_code, rq_name);
}

// Wraps a reply so that the readers need no broker types: a row count plus a function that fetches
// a field by row and name. Fields are fetched only when asked for, not copied up front.
talvoro::TrReply CStockView::ReplyOf(const std::u16string& tr_code, const std::u16string& rq_name) {
  talvoro::TrReply reply;
  talvoro::BrokerControl* control = m_requests.m_pControl;
  if (!control) return reply;
  reply.rows = talvoro::TrRowCount(control->GetRepeatCnt(tr_code, rq_name));
  // The codes are captured by value and the control as a plain pointer, so the reply can outlive
  // the arguments of this call but not the control.
  reply.field = [control, tr_code, rq_name](int row, const char16_t* name) {
    return control->GetCommData(tr_code, rq_name, row, name);
  };
  return reply;
}

// ---- investor trading ----

void CStockView::ShowInvestorFigures(Stock_s* stock) {
  // The cast is unchecked: holding_row must be null or point to a CStockTradeResultRecord. With
  // null, the new figures stay in the stock and nothing is drawn.
  auto* row = static_cast<CStockTradeResultRecord*>(stock->holding_row);
  if (!row) return;
  row->SetNumberValue(talvoro::kTradeCellInst10, stock->inv_inst_sum);
  row->SetNumberValue(talvoro::kTradeCellInstToday, stock->inv_inst_newest);
  row->SetNumberValue(talvoro::kTradeCellForeign10, stock->inv_foreign_sum);
  row->SetNumberValue(talvoro::kTradeCellForeignToday, stock->inv_foreign_newest);
  row->SetNumberValue(talvoro::kTradeCellForeignRise, static_cast<int>(stock->foreign_rise));
  m_wndHoldingsList.RedrawControl();
}

// The stock is the one remembered with the request, not one named in the reply, so
// m_pInvestorStock must still be that of the request when the answer arrives.
void CStockView::OnInvestorRowsReply(const std::u16string& tr_code, const std::u16string& rq_name) {
  Stock_s* stock = m_requests.m_pInvestorStock;
  if (!stock) return;
  const talvoro::TrReply reply = ReplyOf(tr_code, rq_name);
  std::u16string newest;
  if (!talvoro::ReadInvestorRows(reply, m_requests.m_bInvestorAmounts, *stock, &newest)) return;
  // Both ends of the period become the newest date read. OnInvestorTotalsReply depends on this, as
  // it drops its reply while the start date gives 0. A failed read returns above and leaves the
  // earlier dates in place.
  m_requests.m_strInvestorFrom = newest;
  m_requests.m_strInvestorTo = newest;
  ShowInvestorFigures(stock);
}

void CStockView::OnInvestorTotalsReply(const std::u16string& tr_code, const std::u16string& rq_name) {
  Stock_s* stock = m_requests.m_pInvestorStock;
  // A start date that gives 0 means no usable period is known, so totals could not be tied to any
  // days and are ignored.
  if (!stock || talvoro::TrDateNumber(m_requests.m_strInvestorFrom) == 0) return;
  const talvoro::TrReply reply = ReplyOf(tr_code, rq_name);
  if (reply.rows < 1) return;
  talvoro::ReadInvestorTotals(reply, m_requests.m_bInvestorAmounts, *stock);
  ShowInvestorFigures(stock);
}

// ---- candles ----

void CStockView::OnCandlesReply(const std::u16string& tr_code, const std::u16string& rq_name, bool minute) {
  const talvoro::TrReply reply = ReplyOf(tr_code, rq_name);
  // Held from the lookup to the end of the method, because the stock is both found and changed
  // under it. The other handlers that look up stocks do the same.
  CSingleLockGuard lock(this);
  Stock_s* stock = FindStock(reply.Text(0, u"종목코드").c_str(), 1, 0);
  if (!stock) return;
  // ReadCandles works on the stock itself and hands back one candle in head, which is then also
  // fed to the price bars. If it returns false, the bars are not touched.
  talvoro::candle_head_s head;
  if (!talvoro::ReadCandles(reply, minute, *stock, &head)) return;
  // The key takes stamp[1] before stamp[0], as in OnMultiPriceReply; swapping them would give
  // another key. The -10000 fills the place where that method passes the stock's rate.
  UpdatePriceBars(stock, 0, talvoro::MakeBarKey(head.stamp[1], head.stamp[0]), 0, head.close, -10000, head.low,
                  head.high, head.volume, head.volume, 0);
}

// ---- basic information ----

void CStockView::OnStockInfoReply(const std::u16string& tr_code, const std::u16string& rq_name, bool fullForm) {
  const talvoro::TrReply reply = ReplyOf(tr_code, rq_name);
  CSingleLockGuard lock(this);
  // An empty code is caught before the lookup, so a reply without a stock code ends here without
  // any change.
  const std::u16string code = talvoro::TrCut(reply.Text(0, u"종목코드"), 20);
  Stock_s* stock = code.empty() ? nullptr : FindStock(code.c_str(), 0, 0);
  if (!stock) return;
  // The full form also adds a history bar, updates the order dialog and refreshes the stock's
  // rows. The short form only writes five cells of the market list.
  if (fullForm) {
    talvoro::ReadStockInfoFull(reply, *stock);
    int32_t stamp[2];
    StampOfNow(stamp);
    AddHistoryBar(stock, stamp[0], stamp[1], stock->price, stock->day_low, stock->day_high, 0, 0);
    // The user may have picked another stock since the request, so the dialog is redrawn only if
    // it still shows the one this reply is about.
    if (m_pOrderDlg && m_pOrderDlg->SelectedCode() == std::u16string(stock->code))
      m_pOrderDlg->ShowSelectedStock(FALSE);
    RefreshStockRows(stock, stock->strategy.holding_line, TRUE);
    return;
  }
  talvoro::ReadStockInfoShort(reply, *stock);
  // grid_row may be null; the values read above are then kept in the stock alone.
  if (auto* row = static_cast<CMyReportRecordBase*>(stock->grid_row)) {
    row->SetNumberValue(talvoro::kStockCellPer, stock->per);
    row->SetNumberValue(talvoro::kStockCellPbr, stock->pbr);
    row->SetNumberValue(talvoro::kStockCellRate, stock->rate);
    row->SetNumberValue(talvoro::kStockCellPrice, stock->price);
    row->SetNumberValue(talvoro::kStockCellChange, stock->change);
    m_wndMarketList.RedrawControl();
  }
}

// ---- holdings listing ----

void CStockView::OnHoldingsReply(const std::u16string& tr_code, const std::u16string& rq_name,
                                 const std::u16string& prev_next) {
  // Each call handles one page, and the row total in m_requests carries the listing from page to
  // page. A call ends either by asking for the next page, which leaves the listing open, or in
  // FinishHoldingsListing, which closes it.
  CStockRequests& rq = m_requests;
  // 1. A page while another is processed (or before the codes) is dropped.
  if ((rq.m_dwHoldingsBusy & STOCK_REPLY_HOLDINGS_BUSY) || rq.m_nCodeCount <= 0) {
    AppendLog(Format("잔고현황TR.수신(SKIP:%d) (%d/*%d)\r\n", static_cast<int>(rq.m_dwHoldingsBusy), rq.m_nCodeCount,
                     rq.m_nHoldingsRowTotal));
    // With this flag set, FinishHoldingsListing skips the sweep. Otherwise holdings named only on
    // the dropped page could be taken for stale.
    m_bListingIncomplete = 1;
    return;
  }
  CSingleLockGuard lock(this);
  // The idle job waits six seconds after an evaluation reply before it asks again.
  m_dwLastEvaluationTick = static_cast<uint32_t>(GetTickCount());
  // 2. The page's state.
  rq.m_dwOrderState |= STOCK_ORDER_HOLDINGS_REPLIED;
  // OnMultiPriceReply applies prices only while this word is 0, so price rows stay out while a
  // page is being worked on.
  rq.m_dwHoldingsBusy = STOCK_REPLY_HOLDINGS_BUSY;
  rq.m_nContinuation = prev_next == u"2" ? 2 : 0;
  // A negative counter marks the first page of a new listing. The test must come before the two
  // lines that raise the counters to 0, or no page would count as the first.
  const bool newListing = rq.m_nHoldingsRowTotal < 0 || rq.m_nSeparateCount < 0;
  if (newListing) m_bListingIncomplete = 0;
  if (rq.m_nHoldingsRowTotal < 0) rq.m_nHoldingsRowTotal = 0;
  if (rq.m_nSeparateCount < 0) rq.m_nSeparateCount = 0;
  rq.m_nFirstReplyMark = 1;

  // 3. Rows and captions.
  const talvoro::TrReply reply = ReplyOf(tr_code, rq_name);
  const int firstRow = rq.m_nHoldingsRowTotal;
  // Added in 64 bits and capped at 1,000,000, so the total cannot overflow. With 20 rows so far
  // and 15 in this page, firstRow stays 20 and the total becomes 35.
  rq.m_nHoldingsRowTotal = static_cast<int32_t>(std::min<int64_t>(int64_t{firstRow} + reply.rows, 1000000));
  if (CXTPTabManagerItem* item = m_wndListTab.GetItem(1))
    item->SetCaption(Format("계좌@%s.%s:%d개(R:%d/%d)", Narrow(m_strAccountLast4).c_str(), "보유주식.자동매도",
                            rq.m_nHoldingsRowTotal, rq.m_nBalanceRequestCount, rq.m_nContinuation)
                         .c_str());
  if (CXTPTabManagerItem* item = m_wndListTab.GetItem(2))
    item->SetCaption(Format("계좌 분리종목:%d개", rq.m_nSeparateCount).c_str());
  if (CXTPTabManagerItem* item = m_wndListTab.GetItem(3))
    item->SetCaption(Format("주문 내역 리스트:%d건", m_nOrderRowCount).c_str());
  if (rq.m_bPriceSimulation) StepSimulatedChange();

  // 4. The log.
  if (newListing || !(rq.m_bLogMarks & STOCK_LOG_LISTING_LOGGED)) {
    AppendLog(Format("잔고현황TR.수신 (%d/*%d -> %d)\r\n", rq.m_nHoldingsRowTotal, reply.rows, rq.m_nContinuation));
    WriteTradeEvent(u"잔고현황TR.수신", 38);
    // The mark is set only once rows have arrived, so after an empty first page the next one still
    // gets the full log entry. FinishHoldingsListing clears it for the next listing.
    if (rq.m_nHoldingsRowTotal > 0) rq.m_bLogMarks |= STOCK_LOG_LISTING_LOGGED;
  } else {
    AppendLog(
        Format("잔고현황TR.수신-추가수신 (%d/*%d -> %d)\r\n", rq.m_nHoldingsRowTotal, reply.rows, rq.m_nContinuation));
  }

  // 5. The values every line gets.
  const int count = rq.m_nBalanceRequestCount;
  // Compares the current setting with the one in force when the last listing finished. If it was
  // changed in between, this listing gives no line automatic selling by default.
  const bool sameLoanMode = m_stockOption.sell_by_each_loan == TradeRules().sell_by_each_loan_applied;
  // Up to the first balance request the view's general switch applies. Later requests use the
  // setting for added holdings.
  int autoSell = count <= 1 ? m_bAllHoldingsAutoSell : m_settings.auto_sell_if_added;
  if (!sameLoanMode) autoSell = 0;
  // Mode 1 needs both an early request and an empty option table; if any option exists already,
  // mode 2 is used even for the first listing.
  const int createMode = (count <= 1 && m_stocks.TradeOptions().empty()) ? 1 : 2;
  const int firstQuery = count == 1 ? 1 : 0;

  // 6. The lines.
  for (int i = 0; i < reply.rows; ++i) {
    const talvoro::holdings_line_s l = talvoro::ReadHoldingsLine(reply, i, m_dFeeRate);
    Stock_s* stock = l.code.empty() ? nullptr : FindStock(l.code.c_str(), 1, 0);
    if (!stock) continue;
    // Only ever rises: a smaller purchase amount in a later line leaves the maximum as it was.
    stock->max_purchase = std::max(stock->max_purchase, static_cast<double>(l.purchase));
    // A zero or negative price is no price and leaves the old one. An unchanged price is not
    // counted as a tick, and the count stops at INT32_MAX instead of overflowing.
    if (l.price > 0 && static_cast<double>(l.price) != stock->price) {
      if (stock->tick_count < INT32_MAX) ++stock->tick_count;
      stock->price = static_cast<double>(l.price);
    }
    stock_balance_line_s line;
    // Numbered from 1 across pages: with firstRow 20, the first line here is 21. Lines skipped for
    // an unknown code leave a gap, since the number follows i.
    line.row = firstRow + i + 1;
    line.first_listing = firstQuery;
    line.stock = stock;
    line.quantity = static_cast<double>(l.quantity);
    line.kind = l.kind;
    line.side = l.side;
    line.option_create_mode = createMode;
    line.auto_sell_default = autoSell;
    line.loan_rate = stock->loan_rate;
    // Limits the date to what fits the unsigned field: a negative value becomes 0, and 20240115
    // passes unchanged.
    line.loan_date = static_cast<uint32_t>(std::clamp<int64_t>(l.loan_date, 0, 99991231));
    line.default_min_take_profit_rate = m_settings.base_profit_rate;
    line.default_stop_loss_rate = m_settings.losscut_rate_new;
    line.stop_loss_rate = -100;
    line.avg_price = static_cast<double>(l.avg_price);
    line.purchase_amount = static_cast<double>(l.purchase);
    line.eval_amount = static_cast<double>(l.eval_amount);
    line.eval_profit = static_cast<double>(l.eval_profit);
    line.profit_rate = l.profit_rate;
    line.own_profit_rate = l.profit_rate;
    line.fees = l.fee;
    line.unused = 1;
    line.user_set = -1;
    line.option_init = 1;
    line.refresh_skip = 0;
    line.check_number = -1;
    AddHoldingFromBalance(nullptr, line);
  }

  // 7. The next page at once while the listing is short of 90 rows.
  if (rq.m_nContinuation == 2) {
    // With pages of 20 rows, totals of 20, 40, 60 and 80 ask for more, while 100 ends the listing
    // even if further pages exist.
    if (rq.m_nHoldingsRowTotal < 90) {
      // Must be cleared before the request, because a page that arrives while the busy bit is set
      // is dropped in step 1.
      rq.m_dwHoldingsBusy = 0;
      const int result = rq.RequestAccountBalance(rq.m_strAccount, 1, 0, 0);
      // Zero means the request went out. The listing stays open, and the next page enters this
      // method again with the total kept.
      if (result == 0) return;
      // The next page cannot be had: the listing ends with the pages read,
      // and the next request starts a new one.
      AppendLog(Format("잔고현황TR.추가요청 실패(%d)\r\n", result));
      // Set again so that price replies stay out until FinishHoldingsListing has closed the
      // listing and cleared it.
      rq.m_dwHoldingsBusy = STOCK_REPLY_HOLDINGS_BUSY;
    }
    rq.m_nContinuation = 0;
    m_bListingIncomplete = 1;  // pages remain unread
  }
  FinishHoldingsListing();
}

// Expects the caller to hold the lock and the busy word to be set. The stored option texts, the
// sweep and the visibility come before the lists are populated; the state flags are reset last.
void CStockView::FinishHoldingsListing() {
  CStockRequests& rq = m_requests;
  rq.m_nAltDispatchMark = 0;
  const int count = rq.m_nBalanceRequestCount;
  // The stored settings are applied only after the first balance request, and here rather than per
  // page, so that the holdings they refer to have already been added.
  if (count == 1) {
    talvoro::TradeRulesContext& rules = TradeRules();
    // Without an option table or view nothing is parsed, and the log shows 0 as the result.
    const int result =
        rules.options && rules.view
            ? talvoro::ParseTradeOptionsText(rules, m_strHoldingsSettingsText.c_str(), nullptr, 0, 0, 0, 0, 0, 0)
            : 0;
    const std::u16string text = Format("최초(%d) 계좌 설정값 적용(REQ:%d -> %d)", count, rules.option_syncs, result);
    AppendLog(text + u"\r\n");
    WriteTradeEvent(text.c_str(), 41);
  }
  // Entries that this listing did not refresh are stale only when every page
  // of it was read.
  if (!m_bListingIncomplete)
    SweepStaleHoldings(&m_stocks.Holdings(), count, count != 1 ? 1 : 0, 1);
  else
    AppendLog(Format("잔고현황TR.불완전 수신: 정리 생략 (%d)\r\n", rq.m_nHoldingsRowTotal));
  rq.m_bLogMarks &= static_cast<uint8_t>(~STOCK_LOG_LISTING_LOGGED);
  UpdateHoldingRowVisibility(&m_stocks.Holdings(), &m_wndHoldingsList, 0, 0);
  // Added before Populate, which is what brings new records onto the screen.
  CreateHoldingsFooterRows();
  m_wndHoldingsList.Populate();
  // The footer goes in once. If the order list has no window yet, the flag stays 0 and the next
  // finished listing tries again.
  if (!m_bOrderFooterAdded && m_wndOrderList.GetSafeHwnd()) {
    m_bOrderFooterAdded = 1;
    SYSTEMTIME none{};
    m_wndOrderList.AddRecord(new CStockTradeResultRecord(0, 0, 0, 0, 0, u"", u"", u"", 0, 0, 0, 0, 0, 0, 0, 0, 0, u"",
                                                         0, 0, 0, 0, 0, 0, 0, 0, 0, u"", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                         0, 0, 0, 0, 0, 0, 0, 0, 0, 0, &none, 0));
  }
  m_wndOrderList.Populate();
  ArmTimer13();
  // Recorded only now, since OnHoldingsReply compares against the old value on every page. From
  // the next listing on, the two agree again unless the setting changes.
  TradeRules().sell_by_each_loan_applied = m_stockOption.sell_by_each_loan;
  m_bListingIncomplete = 0;
  rq.m_dwHoldingsBusy = 0;
}

// ---- account yield ----

void CStockView::OnAccountYieldReply(const std::u16string& tr_code, const std::u16string& rq_name,
                                     const std::u16string& prev_next) {
  CStockRequests& rq = m_requests;
  // Logged on the first reply only; the mark is kept, so later pages and requests add no line.
  if (!(rq.m_bLogMarks & STOCK_LOG_YIELD_LOGGED)) {
    rq.m_bLogMarks |= STOCK_LOG_YIELD_LOGGED;
    AppendLog(u"계좌수익률TR.수신\r\n");
    WriteTradeEvent(u"계좌수익률TR.수신", 48);
  }
  if (rq.m_nCodeCount > 0) {
    const talvoro::TrReply reply = ReplyOf(tr_code, rq_name);
    CSingleLockGuard lock(this);
    talvoro::TradeRulesContext& rules = TradeRules();
    // The rules are tested again on every pass, because both pointers are needed for each option
    // lookup.
    for (int i = 0; i < reply.rows && rules.options && rules.view; ++i) {
      const talvoro::yield_line_s l = talvoro::ReadYieldLine(reply, i);
      if (l.code.empty()) continue;
      Stock_s* stock = FindStock(l.code.c_str(), 1, 0);
      int created = 0;
      // Finds the option for this code, kind, loan date and side, or creates it with a stop loss
      // of -100. The stock found above serves only to name it in the log, so it may be null. The
      // base profit rate loses its fraction here: 2.7 becomes 2.
      trade_opt_s* option = talvoro::FindOrCreateTradeOption(
          rules, nullptr, l.code.c_str(), l.kind, static_cast<uint32_t>(std::clamp<int64_t>(l.loan_date, 0, 99991231)),
          static_cast<uint8_t>(l.side), 2, &created, -1,
          static_cast<double>(static_cast<int>(m_settings.base_profit_rate)), -100, 100, 0, -1, -1);
      // Resets a stop loss that the yield has already reached, or one above -1. With -5 and a
      // yield of -3 the option is kept; with a yield of -7, -5 >= -7 holds and it is reset. A stop
      // loss of -0.5 is reset whatever the yield.
      if (!option || !(option->stop_loss_rate >= l.rate || option->stop_loss_rate > -1)) continue;
      option->stop_loss_rate = -100;
      const std::u16string name = stock && stock->name ? std::u16string(stock->name) : std::u16string();
      AppendLog(Format("> 손절률.오류.리셋 (%s/%s/%.1f/%.1f/%.1f)\r\n", Narrow(l.code).c_str(), Narrow(name).c_str(),
                       option->sell_weight, option->min_take_profit_rate, -100.0));
      WriteTradeEvent(u"손절률.오류.리셋", 71);
    }
  }
  // This handler sends no request for the next page itself; it only leaves the request kind for
  // it.
  if (prev_next == u"2") rq.m_nCurrentRequestKind = 7706;
}

// ---- deposit ----

void CStockView::OnDepositReply(const std::u16string& tr_code, const std::u16string& rq_name) {
  const talvoro::deposit_s d = talvoro::ReadDeposit(ReplyOf(tr_code, rq_name));
  // The figures are kept in the view as well, so they are stored even when no order dialog is
  // open.
  m_dDeposit = d.deposit;
  m_dUnpaidCash = d.unpaid;
  m_dWithdrawable = d.withdrawable;
  if (m_pOrderDlg) {
    const COrderDlg::balance_summary_s balance{d.deposit, d.unpaid, d.withdrawable};
    m_pOrderDlg->ShowBalanceSummary(&balance, m_strMissingStocks.c_str(), nullptr);
  }
  m_requests.m_nCurrentRequestKind = 6000;
}

// ---- multi-stock prices ----

void CStockView::OnMultiPriceReply(const std::u16string& tr_code, const std::u16string& rq_name) {
  CStockRequests& rq = m_requests;
  m_bListsChanged = 0;
  // While a holdings page is being worked on, the rows of this reply are skipped, but the request
  // marks at the end are still reset so that fresh prices can be asked for.
  if (rq.m_dwHoldingsBusy == 0) {
    rq.m_dwHoldingsBusy = STOCK_REPLY_PRICES_BUSY;
    // Stepped once per reply, so all its rows are simulated from the same step.
    if (rq.m_bPriceSimulation) StepSimulatedChange();
    const talvoro::TrReply reply = ReplyOf(tr_code, rq_name);
    const std::function<void(Stock_s&)> simulate = [this](Stock_s& s) { ApplySimulatedChange(&s, 1, -1); };
    CSingleLockGuard lock(this);
    for (int i = 0; i < reply.rows; ++i) {
      const talvoro::multi_price_row_s row = talvoro::ReadMultiPriceRow(reply, i);
      Stock_s* stock = row.code.empty() ? nullptr : FindStock(row.code.c_str(), 0, 0);
      if (!stock) continue;
      // Without simulation the nullptr becomes an empty std::function, which tells the callee that
      // there is nothing to run.
      const talvoro::multi_price_effect_s effect =
          talvoro::ApplyMultiPriceRow(row, *stock, rq.m_bPriceSimulation ? simulate : nullptr);
      if (effect.base_set)
        if (auto* grid = static_cast<CMyReportRecordBase*>(stock->grid_row))
          grid->SetNumberValue(talvoro::kStockCellBasePrice, stock->base_price);
      // An unchanged price counts as neither a rise nor a fall.
      if (stock->change > 0)
        ++m_nRiseCount;
      else if (stock->change < 0)
        ++m_nFallCount;
      // Bars are extended only for a stock that already has daily history and a real price; a zero
      // price would otherwise enter as a bar.
      if (stock->daily_count > 0 && stock->price > 0) {
        int32_t stamp[2];
        StampOfNow(stamp);
        AddHistoryBar(stock, stamp[0], stamp[1], stock->price, stock->day_low, stock->day_high, 0, 0);
        UpdatePriceBars(stock, 0, talvoro::MakeBarKey(stamp[1], stamp[0]), 0, stock->price, stock->rate, stock->day_low,
                        stock->day_high, stock->day_volume, stock->day_volume, 0);
      }
      RefreshStockRows(stock, stock->strategy.holding_line, FALSE);
    }
    // Clears only its own bit, so any other bit set in the meantime survives.
    rq.m_dwHoldingsBusy &= ~static_cast<uint32_t>(STOCK_REPLY_PRICES_BUSY);
    m_wndMarketList.RedrawControl();
  }
  // The next price request may go at once.
  rq.m_bPriceFlags &= static_cast<uint8_t>(~0x3);
  rq.m_dwLastPriceRequestTick = 0;
}

// ---- daily prices and the server report ----

void CStockView::OnDailyPricesReply(const std::u16string& tr_code, const std::u16string& rq_name) {
  const talvoro::TrReply reply = ReplyOf(tr_code, rq_name);
  if (reply.rows < 1) return;
  CSingleLockGuard lock(this);
  // The stock comes from the rotation code remembered by the requests, not from the reply. If that
  // code is empty or unknown, the closes are discarded.
  Stock_s* stock =
      m_requests.m_strRotationCode.empty() ? nullptr : FindStock(m_requests.m_strRotationCode.c_str(), 1, 0);
  if (!stock) return;
  talvoro::daily_report_s report;
  // If no report can be computed from the closes, the method ends before the stock is marked as
  // analysed and nothing is recorded.
  if (!talvoro::ComputeDailyReport(talvoro::ReadDailyCloses(reply), &report)) return;
  const double score = GfxStockCalcTradeScore2(static_cast<double>(report.price), report.ma5, report.ma10, report.ma20,
                                               stock->score_aux[0], stock->score_aux[1], stock->score_aux[2],
                                               stock->score_aux[3], report.ma5_gap, report.ma10_gap, report.ma20_gap,
                                               report.min_max_gap_rate, stock->trade_score);
  stock->analysed = 1;

  talvoro::daily_report_query_s q;
  // Without a configured address q.address keeps its default, and the report is still built and
  // recorded.
  if (m_pAppSetting && m_pAppSetting->web_api_url && m_pAppSetting->web_api_url[0]) {
    const size_t baseLen = std::char_traits<char16_t>::length(m_pAppSetting->web_api_url);
    // A UTF-16 unit takes at most three bytes in UTF-8. The room covers the base address, 16
    // further units and 64 spare bytes: a base of 30 gives 46 * 3 + 64 = 202.
    std::vector<char> url((baseLen + 16) * 3 + 64, 0);
    StrMakeScriptApiUrl(url.data(), m_pAppSetting->web_api_url, u"stock/stock_up", m_pAppSetting->server_script_type,
                        "", nullptr, nullptr);
    q.address = url.data();
  }
  // strnlen stops at the end of the array if the token fills it without a terminator. The sizeof
  // is right only while token is an array, not a pointer.
  if (m_pLoginInfo) q.token.assign(m_pLoginInfo->token, strnlen(m_pLoginInfo->token, sizeof m_pLoginInfo->token));
  q.code = stock->code;
  q.score = score;
  q.credit_ok = stock->credit_ok;
  q.loan_rate = stock->loan_rate;
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char today[32];
  // Zero-padded, so the seventh of March 2024 gives 2024-03-07.
  std::snprintf(today, sizeof today, "%04d-%02d-%02d", now.wYear, now.wMonth, now.wDay);
  q.today = Ascii(today);
  q.is_managed = stock->is_managed;
  q.warning = stock->warning;
  q.caution = stock->caution;
  if (stock->name) q.name = stock->name;
  // The report is recorded with the view's uploads; its answer is never read.
  recorded_upload_s upload;
  upload.kind = u"stock/stock_up";
  upload.values.emplace_back(u"url", Ascii(talvoro::BuildDailyReportQuery(q, report)));
  m_arRecordedUploads.push_back(std::move(upload));
}

// ---- foreigner and institution top trades ----

void CStockView::OnForeignTopReply(const std::u16string& tr_code, const std::u16string& rq_name) {
  const talvoro::TrReply reply = ReplyOf(tr_code, rq_name);
  // The date is read once from row 0 and used for all rows of the reply.
  const std::u16string date = talvoro::TrCut(reply.Text(0, u"기준일자"), 20);
  CSingleLockGuard lock(this);
  int counter = 0;  // rows made by this reply
  for (int i = 0; i < reply.rows; ++i) {
    // One reply row holds several groups, each with its own code, side and investor. A group
    // without a code is skipped and the others of that row are still added.
    for (const talvoro::foreign_top_group_s& g : talvoro::ReadForeignTopRow(reply, i)) {
      if (g.code.empty()) continue;
      // Clamped before narrowing, so an oversized value sticks at the limit instead of wrapping:
      // 3,000,000,000 becomes 2,147,483,647.
      const int quantity = static_cast<int>(std::clamp<int64_t>(g.quantity, INT32_MIN, INT32_MAX));
      const int amount = static_cast<int>(std::clamp<int64_t>(g.amount, INT32_MIN, INT32_MAX));
      AddForeignerTradeRow(&counter, date.c_str(), g.side_text, g.code.c_str(), g.side, g.investor, quantity, amount);
    }
  }
  // The list is rebuilt once after all rows, and not at all if the reply added none.
  if (counter > 0) m_wndInvestorList.Populate();
}

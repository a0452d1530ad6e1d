// CStockView: split orders, the sell queue and its worker.
//
// Every order here goes through the view's order routine
// (CStockRequests::SendStockOrder), so through the one order gate: nothing
// reaches the broker without a connected login and an account of it, in
// simulation, or for less than one whole share. Shares are counted once, as
// 64-bit whole numbers (talvoro::WholeShares); the doubles of the records
// stay for display and uploads.
//
// The sell queue is shared by the worker, the window's timers and the
// condition handlers under the view's lock: a record leaves the queue in the
// locked step that sends it, and the step's busy flag (test-and-set) keeps an
// event raised inside the order call from starting a second step. Window
// work of a step (notices, cells, rows) runs on the view's thread; a worker
// posts it there. The trade-log line of an order is written before any of
// that shows the order.
#include <curl/curl.h>
#include <varnock/stock_records.h>

#include <algorithm>
#include <chrono>

#include "broker_window_scan.h"
#include "platform/base/format.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"
#include "stock_list_records.h"
#include "stock_view.h"

namespace {

constexpr int32_t kOrderCommandCode = 7715;
constexpr int kOrderScreen = 8888;
constexpr int kSellMonitorPeriodMs = 500;
constexpr int kHostNoticeOrder = 8;
constexpr DWORD kHoldingsChangedSoldOut = 0x800;
constexpr int kLogQueuedRefused = 69;
constexpr int kLogQueuedNotExecuted = 70;
constexpr int kLogQueuedSent = 9;
constexpr char16_t kTextRefused[] = u"주문불가(초과/금액미달)";
constexpr char16_t kTextNotExecuted[] = u"주문-에러(NOT EXECUTED)";

// Refusals the order gate reported on this thread (its hook writes their
// trade-log line): a step that sees the count move does not log them again.
thread_local int t_gateRefusals = 0;

std::u16string Code(const StockTrade_s* trade) {
  size_t n = 0;
  while (n < 20 && trade->code[n]) ++n;
  return std::u16string(trade->code, n);
}

std::u16string Code(const Stock_s* stock) {
  size_t n = 0;
  while (n < 20 && stock->code[n]) ++n;
  return std::u16string(stock->code, n);
}

std::u16string Name(const Stock_s* stock) {
  if (!stock || !stock->name) return {};
  size_t n = 0;
  while (n < 60 && stock->name[n]) ++n;
  return std::u16string(stock->name, n);
}

std::u16string LoanText(const StockTrade_s* trade) {
  size_t n = 0;
  while (n < 10 && trade->line_text[n]) ++n;
  return std::u16string(trade->line_text, n);
}

}  // namespace

// ---- broker queries
// ------------------------------------------------------------------------------

int CStockView::SendTrRequest(const std::u16string& requestName, const std::u16string& trCode, int prevNext,
                              int screen) {
  if (!m_requests.m_pControl) return -1;
  // The requests refuse with -301 while the message window is open (their
  // query_blocked hook), and keep the tick and log the name otherwise.
  return m_requests.SendTrRequest(requestName, trCode, prevNext, screen);
}

// ---- split orders
// --------------------------------------------------------------------------------

int32_t CStockView::SplitAmount() const {
  const double money = m_stockOption.split_sell_money;
  if (!(money > -2147483648.0 && money < 2147483647.0)) return money > 0 ? 2147480000 : -1;
  return static_cast<int32_t>(static_cast<int64_t>(money) / 10000 * 10000);
}

int CStockView::SendSplitOrder(Stock_s* stock, int cashOrCredit, int32_t loanDate, int direction, int recordTag,
                               const std::u16string& priceType, const std::u16string& text2, double requestedQty,
                               double splitQty, double* remainingOut, int partsDone, CMyReportRecordBase* gridRow,
                               const talvoro::split_record_values_s& recordValues, int recordLocally, int flags) {
  (void)recordTag;
  (void)priceType;  // always a market order ("03")
  (void)text2;
  (void)partsDone;
  if (!stock) return -998;

  // 2. The slice: at most the split amount worth.
  const double price = stock->price;
  const talvoro::split_slice_s slice = talvoro::SplitOrderSlice(SplitAmount(), price, requestedQty, splitQty);
  if (remainingOut) *remainingOut = slice.remaining;
  const int64_t shares = talvoro::WholeShares(slice.slice);

  // 3, 4. The order's kind and its loan date.
  m_nLastCommandCode = kOrderCommandCode;
  const int credit = cashOrCredit == 1 ? 0 : 1;
  const std::u16string loan =
      talvoro::SplitOrderLoanDate(cashOrCredit, direction, loanDate, m_stockOption.sell_by_each_loan != 0);

  // 5. The order routine (its gate answers -307 in simulation and -998 for
  // less than one share, with a trade-log line). The order row waits for the
  // trade-log line below.
  const bool wasConnected = m_requests.m_bConnected != 0;
  const int result =
      m_requests.SendStockOrder(direction == 1 ? 1 : 2, credit, stock, Code(stock), static_cast<double>(shares), 0,
                                price, loan, flags & ~STOCK_ORDER_ROW, 0, nullptr, nullptr);
  if (result == -998 || result == -300) return result;
  if (result != 0 && result != -307 && wasConnected && !m_requests.m_bConnected) {
    // The link dropped during the call: whether the broker took the order is
    // unknown, so it is not sent again.
    LogFromAnyThread(platform::StrFormatT(u"주문 중 통신 끊김(%d) : %s %lld주, 다시 보내지 않습니다", result,
                                          Code(stock), static_cast<long long>(shares)));
    return result;
  }

  // 6. The trade-log line, closed after it.
  talvoro::trade_log_line_s line;
  line.kind = direction;
  line.stock = stock;
  line.kind_text = direction == 1 ? u"주문-매수" : u"주문-매도";
  line.cash_credit = cashOrCredit;
  line.description = loan;
  line.purchase_price = price;
  line.held = slice.slice;
  line.quantity_left = slice.remaining;
  line.close = 1;
  line.simulation = m_requests.m_bPriceSimulation;
  line.result = flags;
  WriteTradeLog(line);

  // 7 - 9. The notice, the grid row, the order row and the local record: on
  // the view's thread.
  m_nOrderStateFlag = 2;
  const std::u16string notice = talvoro::SplitOrderNotice(Name(stock), price, slice.slice, slice.remaining);
  const bool popup = m_stockOption.popup_noti_on != 0;
  const std::u16string code = Code(stock);
  const double sliceQty = slice.slice;
  const double remaining = slice.remaining;
  const bool addOrderRow = (flags & STOCK_ORDER_ROW) && result == 0;
  const bool record = recordLocally && !(flags & STOCK_ORDER_ROW);
  const talvoro::split_record_values_s values = recordValues;
  RunOnViewThread([=, this] {
    if (popup)
      SendNotifyMsgToMainFrame(kHostNoticeOrder, 0, sliceQty, remaining, code.c_str(), notice.c_str(), nullptr, 0, 0,
                               this, nullptr, 0);
    Stock_s* stock = nullptr;
    {
      CSingleLockGuard guard(this);
      stock = FindStock(code.c_str(), 1, 0);
    }
    if (gridRow) {
      gridRow->SetNumberValue(talvoro::kTradeCellOrderQty, sliceQty);
      gridRow->SetNumberValue(talvoro::kTradeCellHeldQty, remaining);
    }
    if (!stock) return;
    if (addOrderRow)
      AddOrderResultRecord(stock, direction == 1 ? 1 : 2, static_cast<double>(shares), 0, credit ? 2 : 1, 0, 0);
    if (record) FindOrAddTradeRecord(stock, direction, cashOrCredit, loanDate, values, 0);
  });
  return result;
}

int CStockView::SendSplitOrderByCode(const char16_t* code, int cashOrCredit, int32_t loanDate, int direction,
                                     int recordTag, const std::u16string& priceType, const std::u16string& text2,
                                     double requestedQty, double splitQty, double* remainingOut, int partsDone,
                                     CMyReportRecordBase* gridRow, int recordLocally, int flags) {
  Stock_s* stock = nullptr;
  {
    CSingleLockGuard lock(this);
    stock = code ? FindStock(code, 1, 0) : nullptr;
  }
  if (!stock) return -998;
  talvoro::split_record_values_s values;
  values.cut_rate = -100;
  return SendSplitOrder(stock, cashOrCredit, loanDate, direction, recordTag, priceType, text2, requestedQty, splitQty,
                        remainingOut, partsDone, gridRow, values, recordLocally, flags);
}

// ---- the holdings record of an order
// ------------------------------------------------------------

StockTrade_s* CStockView::FindOrAddTradeRecord(Stock_s* stock, int direction, int cashOrCredit, int32_t loanDate,
                                               const talvoro::split_record_values_s& values, int addRow) {
  if (!stock) return nullptr;
  const int kind = cashOrCredit == 1 ? 1 : 2;
  const uint32_t loan = kind == 2 && loanDate > 0 ? static_cast<uint32_t>(loanDate) : 0;
  CSingleLockGuard lock(this);
  StockTrade_s* trade = FindHoldingEntry(stock->code, kind, loan);
  if (trade) return trade;
  // Rows are made on the view's thread only; a record made elsewhere gets
  // its rows with the next balance.
  const int rows = platform::ui::IsUiThread() ? 1 : 0;
  trade = AddHoldingEntry(stock, direction == 1 ? 1 : 0, 0, 0, stock->code, direction, 0, -1, rows, 0,
                          static_cast<int>(loan), kind, values.take_rate, values.cut_rate, values.quantity,
                          values.price, values.price * values.quantity, 0, 0, 0, 0, 2, 1);
  if (!trade) return nullptr;
  trade->qty_ratio = 1.0;
  trade->order_side = static_cast<uint8_t>(direction);
  m_stocks.SellQueue().emplace(trade, 1);
  if (addRow) RunOnViewThread([this, trade] { AddTradeResultRow(trade, trade->order_side); });
  return trade;
}

CStockTradeResultRecord* CStockView::AddTradeResultRow(StockTrade_s* trade, int kind) {
  if (!trade || !trade->stock) return nullptr;
  return AddOrderListRow(trade, kind == 1 ? 1 : 2, FALSE);
}

// ---- the sell queue
// ------------------------------------------------------------------------------

int CStockView::ExecuteNextQueuedSell() {
  // 1. One step at a time: a second thread, or an event raised inside the
  // order call, finds the flag set.
  if (m_nSellQueueBusy.exchange(1)) return 0;
  int taken = 0;
  {
    CSingleLockGuard lock(this);
    auto& queue = m_stocks.SellQueue();
    // An automatic buy in progress holds the queue.
    const bool held = IsAutoBuyStockBusy() != 0;
    if (!queue.empty() && !held) {
      // 2, 3. The record leaves the queue in the step that sends it.
      StockTrade_s* trade = queue.begin()->first;
      queue.erase(queue.begin());
      ++m_nSellQueueSteps;
      taken = 1;
      // While its order goes out (a fill may arrive inside the call) the
      // record is not queued again.
      m_pSellInFlight.store(trade);
      if (CURL* curl = curl_easy_init()) {
        SendQueuedSellOrder(curl, trade, 1, STOCK_ORDER_UPLOAD | STOCK_ORDER_SOUND | STOCK_ORDER_ROW);
        curl_easy_cleanup(curl);
      } else {
        LogFromAnyThread(
            platform::StrFormatT(u"매도 대기 %s : HTTP 핸들을 만들 수 없어 보내지 않았습니다", Code(trade)));
      }
      m_pSellInFlight.store(nullptr);
    }
  }
  m_nSellQueueBusy.store(0);
  return taken;
}

int CStockView::SendQueuedSellOrder(void* curl, StockTrade_s* trade, int slot, int flags) {
  (void)slot;
  if (!trade || !trade->stock) return 0;
  CSingleLockGuard lock(this);
  Stock_s* stock = trade->stock;
  const double price = stock->price;

  // 1 - 4. The slice; without an amount limit a split quantity of 0 or
  // less is recomputed first.
  const int32_t splitAmount = SplitAmount();
  if (splitAmount < 0 && trade->split_qty <= 0)
    CalcSellLimit(trade, stock, 3, trade->weight_value, trade->option.split_amount);
  talvoro::queued_sell_input_s in;
  in.split_amount = splitAmount;
  in.price = price;
  in.held = trade->quantity;
  in.split_qty = trade->split_qty;
  in.multiplier = trade->qty_ratio;
  in.limit_rate = trade->sell_weight;
  in.limit_qty = trade->sellable_qty;
  in.sold_qty = trade->sold_qty;
  const talvoro::queued_sell_slice_s slice = talvoro::QueuedSellSlice(in);

  // 5. Direction and amount (the routine takes no amount: a market order
  // goes by its quantity).
  const int direction = trade->order_side == 1 ? 1 : 2;
  const double amount = slice.slice * price;
  const int sim = m_requests.m_bPriceSimulation;

  // 6. Whole shares, counted once.
  const int64_t shares = talvoro::WholeShares(slice.slice);
  if (shares < 1) {
    const std::u16string text =
        talvoro::QueuedSellRefusalText(price, slice.slice, amount, m_stockOption.min_order_money,
                                       m_stockOption.stop_order_money, trade->quantity - slice.slice, trade->split_qty);
    WriteTradeLogForRecord(kLogQueuedRefused, trade, kTextRefused, text, u"", 1, sim, static_cast<int>(amount));
    return 0;
  }

  // 7. The order (the routine's gate answers -307 in simulation, -998 when
  // nothing may be sent).
  m_nLastCommandCode = kOrderCommandCode;
  const double q = static_cast<double>(shares);
  const bool wasConnected = m_requests.m_bConnected != 0;
  const int refusalsBefore = t_gateRefusals;
  const int result =
      m_requests.SendStockOrder(direction, trade->kind == 2 ? 1 : 0, stock, Code(trade), q, 0, price, LoanText(trade),
                                flags & ~STOCK_ORDER_ROW, trade->auto_sell, trade, curl);
  const bool gateLogged = t_gateRefusals != refusalsBefore;

  // 8. The upload of the order itself, when the routine was not asked to.
  if (m_requests.m_bOrderUploadOn && !(flags & STOCK_ORDER_UPLOAD)) {
    stock_order_s order;
    order.order_type = direction;
    order.credit = trade->kind == 2 ? 1 : 0;
    order.stock = stock;
    order.code_text = Code(trade);
    order.quantity = static_cast<int>(shares);
    order.reference_price = price;
    order.loan_date = LoanText(trade);
    order.flags = flags;
    order.auto_flag = trade->auto_sell;
    order.holding = trade;
    order.transfer = curl;
    UploadOrder(order);
  }

  // 9. Not sent: logged, the record unchanged.
  if (result != 0 && result != -307) {
    if (wasConnected && !m_requests.m_bConnected)
      LogFromAnyThread(platform::StrFormatT(u"주문 중 통신 끊김(%d) : %s %lld주, 다시 보내지 않습니다", result,
                                            Code(trade), static_cast<long long>(shares)));
    if (!gateLogged) WriteTradeLogForRecord(kLogQueuedNotExecuted, trade, kTextNotExecuted, u"", u"", 1, sim, result);
    return 0;
  }

  // 7 (bookkeeping), 10. Sent or simulated.
  trade->last_order_qty = q;
  trade->sold_qty += q;
  trade->last_order_price = price;
  trade->left_qty = trade->quantity - q;
  trade->order_seq = ++m_nOrderSequence;
  WriteTradeLogForRecord(kLogQueuedSent, trade, direction == 2 ? u"주문-매도2" : u"주문-매수2",
                         platform::StrFormatT(u"%d", kOrderScreen), m_requests.m_strAccount, 1, sim, result);
  trade->quantity -= q;
  const bool soldOut = trade->quantity <= 0;
  if (soldOut) {
    trade->remove_flag = 1;
    ClearSellSteps(trade);
  }
  trade->remaining_value = trade->quantity * price;
  trade->remaining_loan_value =
      trade->kind == 2 && stock->loan_rate ? stock->loan_rate * trade->remaining_value / 100 : 0;

  const std::u16string notice = talvoro::SplitOrderNotice(Name(stock), price, q, trade->quantity);
  const bool popup = m_stockOption.popup_noti_on != 0;
  const std::u16string code = Code(trade);
  const double held = trade->quantity;
  const double value = trade->remaining_value;
  const double loanValue = trade->remaining_loan_value;
  const bool routineRow = (flags & STOCK_ORDER_ROW) && result == 0;
  const bool ownRow = !(flags & STOCK_ORDER_ROW);
  RunOnViewThread([=, this] {
    if (popup)
      SendNotifyMsgToMainFrame(kHostNoticeOrder, 0, q, held, code.c_str(), notice.c_str(), nullptr, 0, 0, this, nullptr,
                               0);
    CSingleLockGuard guard(this);
    // The record may have gone since the step (a removed holding).
    const auto& holdings = m_stocks.Holdings();
    if (std::find(holdings.begin(), holdings.end(), trade) == holdings.end()) return;
    if (auto* row = static_cast<CStockTradeResultRecord*>(trade->grid_row)) {
      row->SetNumberValue(talvoro::kTradeCellOrderQty, q);
      row->SetNumberValue(talvoro::kTradeCellHeldQty, held);
      row->SetNumberValue(talvoro::kTradeCellPurchase, value);
      row->SetNumberValue(talvoro::kTradeCellOwnCapital, loanValue);
      if (soldOut && row->IsVisible()) {
        row->SetVisible(FALSE);
        m_dwHoldingsChanged |= kHoldingsChangedSoldOut;
        m_bHoldingsRepopulate = 1;
      }
    }
    if (routineRow) AddOrderListRow(trade, direction, FALSE);
    if (ownRow) AddTradeResultRow(trade, direction);
  });
  return 1;
}

void CStockView::LogRefusedOrder(int result, Stock_s* stock, const std::u16string& what, double quantity) {
  const std::u16string code = stock ? Code(stock) : std::u16string();
  if (result == -307) {
    // Simulation: the caller logs the order as if it had gone out.
    LogFromAnyThread(platform::StrFormatT(u"시뮬레이션 주문(%d) : %s %s %.6f", result, what, code, quantity));
    return;
  }
  ++t_gateRefusals;
  talvoro::trade_log_line_s line;
  line.kind = kLogQueuedNotExecuted;
  line.stock = stock;
  line.kind_text = kTextNotExecuted;
  line.description = what;
  line.held = quantity;
  line.close = 1;
  line.simulation = m_requests.m_bPriceSimulation;
  line.result = result;
  WriteTradeLog(line);
  LogFromAnyThread(platform::StrFormatT(u"주문 거부(%d) : %s %s %.6f", result, what, code, quantity));
}

// ---- the sell-monitoring worker
// ------------------------------------------------------------------

bool CStockView::IsSellMonitoringRunning() const { return m_bSellMonitorRunning.load(); }

void CStockView::ToggleSellMonitoring(BOOL ask) {
  const bool running = IsSellMonitoringRunning();
  if (ask && ::MessageBox(m_hWnd, running ? u"Stop Thread?\n\nStop?" : u"Start Sell Monitoring ?",
                          MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  if (running) {
    StopSellMonitoring();
    return;
  }
  StopSellMonitoring();  // a worker that ended on its own is joined first
  m_bSellMonitorRunning.store(true);
  m_pSellMonitorThread = std::make_unique<std::thread>([this] {
    while (m_bSellMonitorRunning.load()) {
      ExecuteNextQueuedSell();
      std::unique_lock<std::mutex> wait(m_sellMonitorMutex);
      m_sellMonitorWake.wait_for(wait, std::chrono::milliseconds(kSellMonitorPeriodMs),
                                 [this] { return !m_bSellMonitorRunning.load(); });
    }
  });
}

void CStockView::StopSellMonitoring() {
  {
    std::lock_guard<std::mutex> wait(m_sellMonitorMutex);
    m_bSellMonitorRunning.store(false);
  }
  m_sellMonitorWake.notify_all();
  if (!m_pSellMonitorThread) return;
  // The worker ends at its next loop test; a step it is in finishes first
  // (it never waits for this thread). Asked from the worker itself, it is
  // let go instead of joined.
  if (m_pSellMonitorThread->get_id() == std::this_thread::get_id())
    m_pSellMonitorThread->detach();
  else if (m_pSellMonitorThread->joinable())
    m_pSellMonitorThread->join();
  m_pSellMonitorThread.reset();
}

// ---- jobs for the view's thread
// ------------------------------------------------------------------

void CStockView::RunOnViewThread(std::function<void()> job) {
  if (!job) return;
  if (platform::ui::IsUiThread()) return job();
  if (!m_hWnd) return;  // the window is gone: nothing left to show
  {
    std::lock_guard<std::mutex> guard(m_viewJobsMutex);
    m_arViewJobs.push_back(std::move(job));
  }
  ::PostMessage(m_hWnd, kViewJobMessage, 0, 0);
}

void CStockView::RunPostedViewJobs() {
  std::vector<std::function<void()>> jobs;
  {
    std::lock_guard<std::mutex> guard(m_viewJobsMutex);
    jobs.swap(m_arViewJobs);
  }
  for (auto& job : jobs) job();
}

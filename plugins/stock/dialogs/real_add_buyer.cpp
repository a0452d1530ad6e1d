// The condition-search panel: the automatic buyer and its worker.
#include <algorithm>
#include <chrono>
#include <climits>

#include "auto_buy_rules.h"
#include "my_report_record.h"
#include "platform/base/format.h"
#include "platform/base/systime.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"
#include "real_add_dlg.h"
#include "stock_view.h"
#include "varnock/stock_records.h"

namespace {

constexpr UINT_PTR kTimerStep = 1;
constexpr UINT_PTR kTimerRestart = 111;
constexpr UINT_PTR kTimerUiJobs = 113;
constexpr UINT kRestartMs = 100;
constexpr int kWorkerSleepMs = 200;
constexpr int kStrategyPauseMs = 20;
constexpr uint32_t kBlack = 0x000000;
// Colours of the score cell (0x00BBGGRR).
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kMagenta = 0xFF00FF;
constexpr uint32_t kBlue = 0xFF0000;

// The cells of a hit row that the buyer writes.
constexpr int kCellOrdered = 33;
constexpr int kCellDayBought = 34;
constexpr int kCellTotalBought = 35;
constexpr int kCellMaxQty = 37;
constexpr int kCellFirstScore = 39;
constexpr int kCellScore = 40;
constexpr int kCellRate = 41;
constexpr int kCellPrice = 42;
constexpr int kCellChange = 43;

const char16_t kOrderName[] = u"주식주문";
const char16_t kMarketPriceType[] = u"03";
const char16_t kCreditKind[] = u"03";

bool OnUiThread() { return platform::ui::IsUiThread(); }

// The stock's buy slot: its number (0-3), condition and row; false when it
// has none.
bool BuySlotOf(const Stock_s* stock, int* slot, int* condition, void** row) {
  const int s = stock->cond_slot;
  if (s < 0 || s > 3) return false;
  *slot = s;
  *condition = stock->cond_buy_slot_number;
  *row = stock->buy_slot_rows[s];
  return true;
}

uint32_t ScoreColour(double first, double score) {
  if (first > 0 && first < 80) return score > 1000 ? kRed : score > 50 ? kMagenta : kBlue;
  return kBlack;
}

std::vector<Stock_s*> MapStocks(StockMap& map) {
  std::vector<Stock_s*> out;
  out.reserve(map.size());
  for (const auto& entry : map)
    if (entry.second) out.push_back(entry.second);
  return out;
}

// The position of the walk in a list ordered by code: the first entry at or
// after `code`.
size_t WalkPosition(const std::vector<Stock_s*>& stocks, const std::u16string& code) {
  size_t at = 0;
  while (at < stocks.size() && std::u16string(stocks[at]->code) < code) ++at;
  return at;
}

}  // namespace

void CRealAddDlg::UpdateBuyLimits() {
  if (!m_pView) return;
  m_llItemLimitWon = static_cast<int64_t>(m_pView->m_stockOption.max_buy_money_a_item) * 10000;
  m_llDayLimitWon = static_cast<int64_t>(m_pView->m_stockOption.max_buy_money_a_day) * 10000;
}

int CRealAddDlg::SetBusy(int busy, int restartWalk) {
  if (!busy) return m_nBusy.exchange(0);
  const int previous = m_nBusy.exchange(1);
  if (!previous && restartWalk) {
    m_nWalkIndex = 0;
    m_strWalkCode.clear();
    m_bWalkAtEnd = false;
  }
  return previous;
}

void CRealAddDlg::PauseAutoBuy() { m_nPause = 1; }

void CRealAddDlg::PostUiJob(std::function<void()> job) {
  std::lock_guard<std::mutex> guard(m_pendingLock);
  m_arUiJobs.push_back(std::move(job));
}

void CRealAddDlg::PostRowNumber(void* row, int column, double value, uint32_t colour) {
  if (!row) return;
  PostUiJob([this, row, column, value, colour] {
    if (set_row_number) {
      set_row_number(row, column, value, colour);
    } else if (CXTPReportRecordItem* item = static_cast<CMyReportRecordBase*>(row)->SetNumberValue(column, value)) {
      item->SetTextColor(colour);
    }
  });
}

void CRealAddDlg::PostRepopulate() {
  PostUiJob([this] { PopulateList(); });
}

void CRealAddDlg::RunUiJobs() {
  if (!OnUiThread()) {
    bool any;
    {
      std::lock_guard<std::mutex> guard(m_pendingLock);
      any = !m_arUiJobs.empty();
    }
    if (any && m_hWnd) ::PostMessage(m_hWnd, WM_TIMER, kTimerUiJobs, 0);
    return;
  }
  std::vector<std::function<void()>> jobs;
  {
    std::lock_guard<std::mutex> guard(m_pendingLock);
    jobs.swap(m_arUiJobs);
  }
  for (auto& job : jobs) job();
}

void CRealAddDlg::OnTimer(UINT_PTR id) {
  switch (id) {
    case kTimerStep:
      // The walk restarts inside the step when the restart or the pause
      // flag is set (under the busy flag, so the worker never sees half of
      // it).
      AutoBuyTick(m_nBuyMode == 0 ? kAutoBuyHits : m_nBuyMode == 3 ? kAutoBuyAllStocks : kAutoBuyMonitored);
      return;
    case kTimerRestart:
      KillTimer(kTimerRestart);
      m_nRestartTimer = 0;
      // The walk restarts at the first entry inside the next step.
      m_nRestartWalk = 1;
      m_nPause = 0;
      return;
    case kTimerUiJobs:
      RunUiJobs();
      return;
    default:
      if (other_timer) other_timer(id);
  }
}

std::vector<Stock_s*> CRealAddDlg::WalkedStocks(int map) {
  if (map == kAutoBuyMonitored) return MapStocks(m_pView->m_stocks.Monitored());
  if (map == kAutoBuyAllStocks) return MapStocks(m_pView->m_stocks.Main());
  if (hit_stocks) return hit_stocks();
  std::vector<Stock_s*> out;
  for (const auto& entry : m_mapHits)
    if (entry.second) out.push_back(entry.second);
  return out;
}

Stock_s* CRealAddDlg::WalkedStock(int map, const std::u16string& code) {
  if (map == kAutoBuyMonitored) return m_pView->m_stocks.FindMonitored(code.c_str());
  if (map == kAutoBuyAllStocks) return m_pView->m_stocks.FindStock(code.c_str());
  for (Stock_s* stock : WalkedStocks(map))
    if (code == stock->code) return stock;
  return nullptr;
}

void CRealAddDlg::AutoBuyTick(int map) {
  if (!m_pView) return;
  CStockView* view = m_pView;
  // 1. A pause arms the restart (the window's timers are the UI thread's).
  if (m_nPause && !m_nRestartTimer && OnUiThread() && m_hWnd) {
    m_nRestartTimer = SetTimer(kTimerRestart, kRestartMs);
  }
  // 2.
  if (view->m_nConditionReset || m_nPause || !IsAutoBuyOn()) return;
  // 3. One step at a time: the timer, the worker and an event raised
  // inside an order call all pass here.
  if (SetBusy(1, 0)) return;
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const uint32_t tick = static_cast<uint32_t>(GetTickCount());
  const std::u16string timeText = talvoro::SearchLogTime(now);
  UpdateBuyLimits();
  m_nRepopulatePending = 0;

  if (m_nBuyMode == 3) {
    // 5. Own search: one qualifying stock per step goes to the view's
    // automatic-buy rotation.
    CSingleLockGuard lock(view);
    const std::vector<Stock_s*> stocks = WalkedStocks(map);
    if (m_nRestartWalk.exchange(0) || m_nWalkIndex3 < 0 || m_nWalkIndex3 >= static_cast<int32_t>(stocks.size()) ||
        m_bWalkAtEnd3) {
      m_nWalkIndex3 = 0;
      m_strWalkCode3.clear();
      m_bWalkAtEnd3 = false;
    }
    size_t at = WalkPosition(stocks, m_strWalkCode3);
    const bool kospiOnly = view->m_stockOption.analyze_market == 1;
    while (at < stocks.size()) {
      const char market = stocks[at]->market;
      if (market == '1' || (!kospiOnly && market == '2')) break;
      ++at;
      ++m_nWalkIndex3;
    }
    const bool busy = auto_buy_stock_busy ? auto_buy_stock_busy() : view->IsAutoBuyStockBusy() != 0;
    if (at < stocks.size() && !busy) {
      view->SetAutoBuyStock(stocks[at], 1);
      ++at;
      ++m_nWalkIndex3;
    }
    m_bWalkAtEnd3 = at >= stocks.size();
    m_strWalkCode3 = m_bWalkAtEnd3 ? std::u16string() : std::u16string(stocks[at]->code);
  } else if (m_nBuyMode == 1 || m_nBuyMode == 2) {
    // 6. Strategy modes: every stock of the map per pass. The codes are
    // taken under the lock; each stock is looked up again under it, so one
    // that left the map meanwhile is not touched.
    std::vector<std::u16string> codes;
    {
      CSingleLockGuard lock(view);
      for (Stock_s* stock : WalkedStocks(map)) codes.emplace_back(stock->code);
    }
    m_nRestartWalk = 0;
    int pass = 0;
    for (const std::u16string& code : codes) {
      ++pass;
      {
        CSingleLockGuard lock(view);
        Stock_s* stock = WalkedStock(map, code);
        if (!stock) continue;
        // The daily chart when the stock has none or its newest candle is
        // not of today (packed day | month << 8 | year << 16).
        const int32_t today = now.wDay | (now.wMonth << 8) | (now.wYear << 16);
        if (stock->daily_count <= 0 || stock->newest_stamp[1] != today)
          view->m_requests.RequestChartData(stock, stock->code, 1, 1, nullptr);
        if (stock->minute_count <= 0 && view->m_stockOption.minute_price_gap)
          view->m_requests.RequestChartData(stock, stock->code, 3, view->m_stockOption.minute_price_gap, nullptr);
        double quantity = 0, amount = 0;
        int buy = 0;
        int signal;
        if (trade_signal) {
          signal = trade_signal(stock, m_nBuyMode, pass, &quantity, &amount, &buy);
        } else {
          // The module's inputs: the stock's series and quote, its two
          // buy-range sets; out the target quantity, an amount and the buy
          // flag; the dialog's output buffer and the time.
          talvoro::strategy_call_s call = talvoro::StrategyCallOfStock(stock);
          talvoro::SetStrategyBuySets(stock, &call);
          call.value1 = pass;
          int32_t value = 0;
          call.out1 = &quantity;
          call.out2 = &amount;
          call.out3 = &buy;
          call.out4 = &value;
          call.arg50 = &m_nStrategyOut;
          call.arg51 = reinterpret_cast<intptr_t>(&now);
          signal = view->CalcTradeSignal(m_nBuyMode, stock->monitor.monitor_type != 0, stock, stock->code, stock->name,
                                         call);
        }
        const double price = stock->price;
        if (signal == 1 && buy == 1 && price > 0 && view->m_dDeposit > 0) {
          StockTrade_s* trade = stock->strategy.holding_line;
          const double held = trade ? trade->quantity : 0;
          double qty = quantity - held;
          if (view->m_dDeposit - price * quantity <= 0 && view->m_dDeposit / price > 0) qty = view->m_dDeposit / price;
          const double money = qty * price;
          if (qty > 0 && money > 0 && money > view->m_stockOption.min_order_money) {
            m_llSlotRoomWon = -1;
            const double bought = PlaceAutoBuy(stock, trade, stock->watch_row, -1, pass, 1, tick, kMarketPriceType,
                                               u"8888", qty, money, nullptr, timeText, 1);
            if (bought > 0) view->m_dDeposit -= bought;
          }
        }
      }
      if (code != codes.back()) std::this_thread::sleep_for(std::chrono::milliseconds(kStrategyPauseMs));
    }
  } else {
    // 7. Condition formulas: one stock per step.
    CSingleLockGuard lock(view);
    const std::vector<Stock_s*> stocks = WalkedStocks(map);
    const int32_t size = static_cast<int32_t>(stocks.size());
    // 7.1
    if (m_nRestartWalk.exchange(0) || m_nPause || m_nWalkIndex < 0 || m_nWalkIndex > size || m_bWalkAtEnd) {
      m_nWalkIndex = 0;
      m_strWalkCode.clear();
      m_bWalkAtEnd = false;
    }
    size_t at = WalkPosition(stocks, m_strWalkCode);
    // 7.2
    view->UpdateConditionTimeFlags(now.wHour * 100 + now.wMinute);
    // 7.3
    if (m_nWalkIndex < size && at < stocks.size()) {
      ++m_nWalkIndex;
      StepConditionStock(stocks[at], tick, timeText);
      ++at;
      m_bWalkAtEnd = at >= stocks.size();
      m_strWalkCode = m_bWalkAtEnd ? std::u16string() : std::u16string(stocks[at]->code);
    }
  }
  // 8.
  PostUiJob([this] { RefreshStatus(); });
  if (m_nRepopulatePending) PostRepopulate();
  // 9.
  if (view->m_nBalanceQueryMode == 2) view->PushCommand(6019, true);
  SetBusy(0, 0);
  RunUiJobs();
}

void CRealAddDlg::StepConditionStock(Stock_s* hit, uint32_t tick, const std::u16string& timeText) {
  CStockView* view = m_pView;
  const stock_option_s& options = view->m_stockOption;
  // 7.4
  Stock_s* stock = view->FindStockByCode(hit->code, nullptr, 0, nullptr);
  int slot = -1, condition = -1;
  void* row = nullptr;
  if (!stock || !BuySlotOf(stock, &slot, &condition, &row) || !row || condition < 0) return;
  // 7.5
  int limitSlot = -1;
  double limit = 0;
  std::u16string error;
  const int active = view->CheckConditionBuyLimit(condition, -1, &limitSlot, &limit, &error);
  // 7.6
  const double price = stock->price;
  const double rate = stock->rate;
  PostRowNumber(row, kCellFirstScore, stock->score_aux[1], kBlack);
  PostRowNumber(row, kCellScore, stock->trade_score, ScoreColour(stock->score_aux[1], stock->trade_score));
  PostRowNumber(row, kCellPrice, price, kBlack);
  PostRowNumber(row, kCellChange, stock->change, kBlack);
  PostRowNumber(row, kCellRate, rate, kBlack);
  const std::u16string name = stock->buy_slot_names[slot] ? stock->buy_slot_names[slot]
                              : stock->cond_name          ? stock->cond_name
                                                          : u"";
  // 7.7
  const int overLimit = options.exclude_if_exist_item == 1 && stock->auto_day_bought_won >= m_llItemLimitWon ? 1 : 0;
  // 7.8
  if (!(stock->cond_event_flags & STOCK_COND_REPORTED) || (stock->cond_event_flags & STOCK_COND_HIDDEN)) {
    stock->cond_event_flags |= STOCK_COND_HIDDEN;
    PostUiJob([this, row] {
      if (set_row_visible)
        set_row_visible(row, 0);
      else
        static_cast<CMyReportRecordBase*>(row)->SetVisible(FALSE);
    });
    m_nRepopulatePending = 1;
    WriteSearchLogHidden(stock, condition, name, overLimit);
  }
  // 7.9
  if (!talvoro::IsConditionCandidate(stock->cond_event_flags, stock->cond_event_tick, stock->cond_exit_tick, tick,
                                     active != 0, IsAutoBuyOn() != 0)) {
    if (!error.empty()) WriteSearchLogRefused(stock, condition, name, overLimit, error);
    return;
  }
  // 7.10
  if (options.buy_on_all_eq_on == 1 && !stock->buy_all_matched) {
    if (!stock->skip_logged) {
      stock->skip_logged = 1;
      WriteSearchLogAndSkip(stock, condition, name);
    }
    return;
  }
  // 7.11
  if (overLimit || stock->cond_event_tick == 0 || view->m_llTodayBoughtWon.load() >= m_llDayLimitWon) return;
  const bool waitMet =
      talvoro::AutoBuyWaitMet(stock->cond_auto_orders, stock->cond_event_tick, tick, options.auto_buy_time_gap);
  if (!(price > 0)) {
    if (options.auto_buy_qty_no_price > 0) {
      // A market buy of a fixed number of shares while the price is
      // unknown; counted like any automatic order so that the next one
      // waits auto_buy_time_gap.
      if (!waitMet) return;
      stock->cond_event_tick = tick;
      ++stock->cond_auto_orders;
      const int credit = options.allow_credit_loan && stock->credit_ok ? 2 : 1;
      view->SendSplitOrder(stock, credit, 0, 1, 1, kMarketPriceType, u"", options.auto_buy_qty_no_price, 0, nullptr, 0,
                           nullptr, talvoro::split_record_values_s{}, 1, 0);
    }
    PostUiJob([view, code = std::u16string(stock->code)] { view->AddPriceRequestCode(code.c_str(), 1, 1); });
    return;
  }
  if (!waitMet || rate > options.allowed_buy_price_rate) return;
  // The slot's money limit bounds the order: what the slot may still take.
  double amount = limit;
  m_llSlotRoomWon = -1;
  if (limit > 0 && limitSlot >= 0 && limitSlot < 4) {
    m_llSlotRoomWon = std::max<int64_t>(0, talvoro::WholeWon(limit) - view->m_llSlotBoughtWon[limitSlot]);
    amount = static_cast<double>(m_llSlotRoomWon);
  }
  const double bought = PlaceAutoBuy(stock, stock->strategy.holding_line, row, condition, -1, 1, tick, kMarketPriceType,
                                     u"8888", 0, amount, nullptr, timeText, 0);
  m_llSlotRoomWon = -1;
  if (bought > 0) view->AddAutoBuyAmount(limitSlot, talvoro::WholeWon(bought));
}

double CRealAddDlg::PlaceAutoBuy(Stock_s* stock, StockTrade_s* trade, void* row, int condition, int pass, int riseCheck,
                                 uint32_t tick, const std::u16string& priceType, const std::u16string& screen,
                                 double requestedQty, double amount, double* quantityOut,
                                 const std::u16string& timeText, int strategy) {
  if (quantityOut) *quantityOut = 0;
  if (!stock || !m_pView) return 0;
  CStockView* view = m_pView;
  // Today's totals could not be read: the limits cannot be kept, nothing is bought.
  if (view->m_nTodayTotalsUnknown.load()) return 0;
  CSingleLockGuard lock(view);
  const stock_option_s& options = view->m_stockOption;
  UpdateBuyLimits();
  talvoro::auto_buy_limits_s limits;
  limits.split_buy_money = options.split_buy_money;
  limits.per_stock_limit_won = m_llItemLimitWon;
  limits.daily_limit_won = m_llDayLimitWon;
  limits.allowed_buy_price_rate = options.allowed_buy_price_rate;
  limits.auto_buy_time_gap = options.auto_buy_time_gap;
  // The quote is read once: every figure of this order is at this price.
  talvoro::auto_buy_stock_s s;
  s.price = stock->price;
  s.rate = stock->rate;
  s.order_count = stock->cond_auto_orders;
  s.in_tick = stock->cond_event_tick;
  s.ordered_qty = stock->auto_ordered_qty;
  s.day_bought_won = stock->auto_day_bought_won;
  const talvoro::auto_buy_order_s o =
      talvoro::SizeAutoBuy(limits, s, requestedQty, amount, view->m_llTodayBoughtWon.load(), riseCheck != 0,
                           strategy != 0, tick, strategy ? -1 : m_llSlotRoomWon);
  if (!o.sized) return 0;
  // 2. The IN tick and the maximum quantity.
  stock->cond_event_tick = tick;
  stock->buy_qty = o.max_qty;
  PostRowNumber(row, kCellMaxQty, o.max_qty, kBlack);
  if (o.refusal != talvoro::kAutoBuyPlace || o.order_shares > INT_MAX) return 0;

  // 6. The attempt counts; quantities and amounts only when it was sent.
  ++stock->cond_auto_orders;
  const bool credit = options.allow_credit_loan && stock->credit_ok;
  const std::u16string code(stock->code);
  const std::u16string stockName = stock->name ? stock->name : u"";
  const int shares = static_cast<int>(o.order_shares);
  // 7. The order gate, then the broker.
  int result = view->m_requests.GateOrder(static_cast<double>(shares), 0, stock, kOrderName);
  const bool reached = result == 0;
  if (reached) {
    talvoro::BrokerControl* control = view->m_requests.m_pControl;
    const std::u16string account = view->m_requests.m_strAccount;
    result = credit ? control->SendOrderCredit(kOrderName, screen, account, 1, code, shares, 0, priceType, kCreditKind,
                                               u"", u"")
                    : control->SendOrder(kOrderName, screen, account, 1, code, shares, 0, priceType, u"");
  }
  const bool sent = result == 0;
  double remaining = o.remaining;
  if (sent) {
    stock->auto_ordered_qty += static_cast<double>(o.counted_shares);
    remaining -= static_cast<double>(o.order_shares);
  }
  const int slot = stock->cond_slot;
  const std::u16string name =
      row && slot >= 0 && slot < 4 && stock->buy_slot_names[slot] ? std::u16string(stock->buy_slot_names[slot]) : u"";
  if (reached || result == -307) {
    // The trade-log line and the upload come before anything shows the
    // order (a refusal of the gate has its line from the gate; in
    // simulation the order is logged as if it had gone out).
    talvoro::trade_log_line_s line;
    line.kind = 1;
    line.stock = stock;
    line.kind_text = u"주문-매수";
    line.cash_credit = credit ? 2 : 1;
    line.description = name;
    line.auto_flag = 1;
    line.purchase_price = s.price;
    line.held = static_cast<double>(o.order_shares);
    line.quantity_left = remaining;
    line.close = 1;
    line.simulation = result == -307 ? 1 : 0;
    line.result = result;
    view->WriteTradeLog(line);
  }
  if (reached) {
    // 8. The order goes to the server (and the local order table) with the
    // broker's result.
    view->UploadOrder(nullptr, credit ? 1 : 0, 1, stock, code.c_str(), nullptr, nullptr, s.price, o.max_qty * s.price,
                      static_cast<double>(o.order_won), o.max_qty, static_cast<double>(o.order_shares),
                      stock->auto_ordered_qty, 1.0, 0, 0, stock->cond_auto_orders, 0, 0, 0, 0, -100, 0, 0, 0, 0, 1,
                      result, sent ? 1 : 0, condition, name.c_str(), 0, 0, 0);
  }
  // 9.
  if (reached)
    WriteSearchLogOrder(stock, condition, name, static_cast<double>(o.order_shares), remaining,
                        static_cast<double>(o.amount_won));
  // 10. Any refusal counts as no order.
  if (!sent) {
    PostUiJob([view, result, code, stockName] {
      view->AppendLogText(platform::StrFormatT(u"> 자동매수 주문 에러(%d): [%s/%s]\r\n", result, code, stockName),
                          false);
    });
  } else {
    // 11.
    const double value = static_cast<double>(o.order_won);
    if (strategy && trade) trade->quantity += static_cast<double>(o.order_shares);
    stock->auto_day_bought += value;
    stock->auto_total_bought += value;
    stock->auto_day_bought_won += o.order_won;
    if (options.sound_noti_on) view->QueueSound(0, 1);
    view->AddAutoBuyAmount(-1, o.order_won);
    const bool popup = options.popup_noti_on != 0;
    const double orderShares = static_cast<double>(o.order_shares);
    const double price = s.price;
    PostUiJob([view, code, stockName, popup, orderShares, remaining, price, value, credit] {
      view->AddPriceRequestCode(code.c_str(), 1, 1);
      if (popup) {
        const std::u16string text =
            platform::StrFormatT(u"%s : %0.f x %f = %.0f\r\n*매수* 주문 : %f / 잔량 : %f (F=%f)", stockName, price,
                                 orderShares, value, orderShares, remaining, 1.0);
        view->SendNotifyMsgToMainFrame(8, 0, orderShares, remaining, code.c_str(), text.c_str(), nullptr, 0, 0, view,
                                       nullptr, 0);
      }
      // The stock looked up again: the job runs later on the UI thread.
      if (Stock_s* stock = view->m_stocks.FindStock(code.c_str()))
        view->AddOrderResultRecord(stock, 1, orderShares, 1, credit ? 2 : 1, 0, 0);
    });
  }
  // 12.
  PostRowNumber(row, kCellOrdered, stock->auto_ordered_qty, kBlack);
  PostRowNumber(row, kCellDayBought, stock->auto_day_bought, kBlack);
  PostRowNumber(row, kCellTotalBought, stock->auto_total_bought, kBlack);
  (void)pass;
  // 13.
  if (!sent) return 0;
  if (quantityOut) *quantityOut = static_cast<double>(o.order_shares);
  return static_cast<double>(o.order_won);
}

void CRealAddDlg::ToggleBuyMonitorThread(int start, int ask) {
  const bool running = m_nThreadRunning.load() != 0;
  if (ask) {
    const char16_t* text = running ? u"Stop Thread?\n\nStop?" : u"Start Buy Monitoring ?";
    if (::MessageBox(m_hWnd, text, MSGBOX_CAPTION_QUESTION, MB_YESNO) != IDYES) return;
  }
  if (!start || running) {
    StopWorker();
    return;
  }
  if (m_buyThread.joinable()) m_buyThread.join();  // a worker that left on its own
  m_nThreadRunning = 1;
  m_bWorkerRunning = 1;
  m_buyThread = std::thread([this] {
    while (m_nThreadAllowed && m_nThreadRunning.load()) {
      AutoBuyTick(m_nBuyMode == 0 ? kAutoBuyHits : kAutoBuyMonitored);
      for (int slept = 0; slept < kWorkerSleepMs && m_nThreadRunning.load(); slept += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    m_bWorkerRunning = 0;
  });
}

void CRealAddDlg::StopWorker() {
  m_nThreadRunning = 0;
  m_bWorkerRunning = 0;
  if (m_buyThread.joinable() && m_buyThread.get_id() != std::this_thread::get_id()) m_buyThread.join();
}

// The stock view's command queue, its timers and the main tick. The broker
// takes a few requests a second, so every request of the plug-in goes through
// the queue and the one-second main timer sends at most one per dispatch.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "broker/kh_open_api.h"
#include "broker/open_api_texts.h"
#include "dialogs/order_dlg.h"
#include "http_client.h"
#include "platform/base/codepage.h"
#include "platform/base/debug_output.h"
#include "platform/base/format.h"
#include "platform/base/systime.h"
#include "platform/ui/shell.h"
#include "real_add_dlg.h"
#include "stock_queue_rules.h"
#include "stock_view.h"

namespace {

// Timers of this file (the main timer, 11, 12 and 16 are in the view's header).
constexpr UINT_PTR kTimerOrderEngine = 6;
constexpr UINT_PTR kTimerUpgraderClose = 9;
constexpr UINT_PTR kTimerInfoPage = 10;
constexpr UINT_PTR kTimerFavorites = 13;
constexpr UINT_PTR kTimerPeriodicSync = 18;
constexpr UINT_PTR kTimerUploadOrders = 20;
constexpr UINT_PTR kTimerUploadHoldings = 21;
constexpr UINT_PTR kTimerAccountWindow = 22;

// Order-state bits the queue reads.
constexpr uint32_t kOrderEngineArmed = 0x100;  // set by timer 6
constexpr uint32_t kOrderEngineOther = 0x001;
constexpr uint32_t kOrderIdleBits = 0x600;  // 0x400 and 0x200
constexpr uint32_t kOrderActiveBits = 0x700;

// Toolbar controls of the clock, the status text and the progress bar.
constexpr int kToolbarTime = 706;
constexpr int kToolbarStatus = 436;
constexpr int kToolbarProgress = 317;

// Price requests at least this far apart (ms).
constexpr uint32_t kPriceSpacingMs = 1000;
// Candles asked for per stock.
constexpr int kCandles = 60;
// The 30-second jobs (ms).
constexpr uint32_t kReportPeriodMs = 30000;
// The idle job asks for the holdings again after this long without an
// evaluation reply (ms).
constexpr uint32_t kEvaluationGapMs = 5999;
// More than this many codes make the broker ready.
constexpr int kReadyCodes = 100;
// The favourites sync of the settings is "every that many seconds" above this.
constexpr int kSyncByteOnDemand = 10;

// The information page fetch.
constexpr int kInfoPageTimeoutMs = 5000;
constexpr char kAgent[] = "TARVEL-PC-AGENT-TOOL-by HTTP";

constexpr char16_t kTrHoldings[] = u"OPW00018";
constexpr char16_t kRqHoldings[] = u"거래내역요청";

SYSTEMTIME Now() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return now;
}

int Day(const SYSTEMTIME& t) { return t.wYear * 10000 + t.wMonth * 100 + t.wDay; }

std::u16string DateText(const SYSTEMTIME& t, bool dashed) {
  return dashed ? platform::StrFormatT(u"%04d-%02d-%02d", t.wYear, t.wMonth, t.wDay)
                : platform::StrFormatT(u"%04d%02d%02d", t.wYear, t.wMonth, t.wDay);
}

void Trace(const char16_t* format, int id) { OutputDebugStringW(platform::StrFormatT(format, id).c_str()); }

bool IsPriceCommand(int32_t id) { return id == 7700 || id == 7701; }

// Clears the main tick's busy flag on every way out.
class TickBusyGuard {
 public:
  explicit TickBusyGuard(int& flag) : flag_(flag) { flag_ = 1; }
  ~TickBusyGuard() { flag_ = 0; }
  TickBusyGuard(const TickBusyGuard&) = delete;
  TickBusyGuard& operator=(const TickBusyGuard&) = delete;

 private:
  int& flag_;
};

}  // namespace

// ---- the queue ------------------------------------------------------------------------------------

int32_t CStockView::PeekCommand(bool remove) {
  CSingleLockGuard lock(this);
  if (m_arCmdQueue.empty()) return 0;
  const int32_t id = m_arCmdQueue.front();
  if (remove) m_arCmdQueue.erase(m_arCmdQueue.begin());
  return id;
}

// ---- timers ---------------------------------------------------------------------------------------

void CStockView::OnTimer(UINT_PTR id) {
  switch (id) {
    case STOCK_TIMER_MAIN:
      if (m_bRunning)
        OnMainTick();
      else
        CDbBaseNormalView::OnTimer(id);
      return;
    case kTimerOrderEngine:
      KillTimer(id);
      m_requests.m_dwOrderState |= kOrderEngineArmed;
      return;
    case kTimerUpgraderClose:
      // The broker's upgrader asks the programs that use its module to end.
      // Korvath is not ended from outside: the request is only noted.
      KillTimer(id);
      AppendLog(u"OpenAPI 업그레이드: 프로그램 종료 요청을 받았습니다(무시함)\r\n");
      WriteTradeEvent(u"OpenAPI.업그레이드.종료요청", 68);
      return;
    case kTimerInfoPage:
      KillTimer(id);
      OpenRememberedStockInfoPage();
      return;
    case STOCK_TIMER_HALF_SECOND:
      if (m_bRunning) ExecuteNextQueuedSell();
      return;
    case STOCK_TIMER_SYNC:
      KillTimer(id);
      RunIdentityCheck();
      return;
    case kTimerFavorites:
      if (m_nFavoritesSyncs > 0) {
        KillTimer(id);
        m_nTimer13 = 0;
        return;
      }
      if (m_bUploadRequestPending) return;  // waits for the pending upload
      KillTimer(id);
      m_nTimer13 = 0;
      if (SyncFavorites(3, true) >= 0) ++m_nFavoritesSyncs;
      return;
    case STOCK_TIMER_NO_BROKER:
      KillTimer(id);
      m_bTimer16Set = 0;
      AskOpenApiInstall();
      return;
    case kTimerPeriodicSync:
      if (!m_bRunning) {
        KillTimer(id);
        return;
      }
      RunPeriodicSync();
      return;
    case kTimerUploadOrders:
      KillTimer(id);
      ShareOrUploadLogs(1, 1, 1);
      return;
    case kTimerUploadHoldings:
      KillTimer(id);
      ShareOrUploadLogs(3, 1, 1);
      return;
    case kTimerAccountWindow:
      KillTimer(id);
      ShowBrokerAccountWindow(1, 0);
      return;
    default:
      CDbBaseNormalView::OnTimer(id);
  }
}

// ---- the main tick --------------------------------------------------------------------------------

void CStockView::OnMainTick() {
  // 1. The clock.
  const uint32_t tick = static_cast<uint32_t>(GetTickCount());
  const SYSTEMTIME now = Now();
  const int hhmm = now.wHour * 100 + now.wMinute;
  const int today = Day(now);
  // The condition-search panel's real-time log of the day.
  OpenRealtimeSearchLog();

  // 2. The clock and status texts.
  m_strClockText = StockClockText(now.wHour, now.wMinute, now.wSecond, m_nCmdCountdown, m_nBusySkips);
  stock_status_values_s status;
  status.requests = m_requests.m_nPriceRequestCount;
  status.busy_skips = m_nBusySkips;
  status.watched = m_requests.m_nPriceListCount;
  status.registrations = m_requests.m_nLastBuildCount;
  status.holdings_rows = m_requests.m_nHoldingsRowTotal;
  status.queued = static_cast<int>(QueuedCommandCount());
  status.alt_marker = m_requests.m_nAltDispatchMark;
  status.current_command = m_nCurrentCmd;
  status.balance_requests = m_requests.m_nBalanceRequestCount;
  status.server_status = m_strServerStatus;
  status.master_result1 = m_nMasterLoadAdded;
  status.master_result2 = m_nMasterLoadMarkets;
  m_strStatusText = StockStatusText(status);
  if (m_wndToolBar.m_hWnd) {
    if (auto* edit = dynamic_cast<CXTPControlEdit*>(m_wndToolBar.GetControls()->FindControl(kToolbarTime)))
      edit->SetEditText(m_strClockText.c_str());
    if (auto* edit = dynamic_cast<CXTPControlEdit*>(m_wndToolBar.GetControls()->FindControl(kToolbarStatus)))
      edit->SetEditText(m_strStatusText.c_str());
  }

  // 3. The tick count; a repopulation the holdings list asked for.
  ++m_nMainTicks;
  if (m_bHoldingsRepopulate) {
    m_bHoldingsRepopulate = 0;
    if (m_wndHoldingsList.m_hWnd) m_wndHoldingsList.Populate();
  }

  // 4. One tick at a time.
  if (m_nTickBusy) {
    ++m_nBusySkips;
    return;
  }
  TickBusyGuard busy(m_nTickBusy);

  // 5. Outside market hours the market list is redrawn every tick.
  if (!IsStockMarketHours(now.wDayOfWeek, now.wHour)) {
    if (m_wndMarketList.m_hWnd) m_wndMarketList.RedrawControl();
  } else {
    m_bFullCloseAnalysis = 0;  // the full closing-price analysis waits for the closed market
  }

  const size_t holdings = m_stocks.HoldingCount();
  // 6. The daily holdings text message.
  if (m_settings.my_stock_sms_time && m_nHoldingsTextDay != today && hhmm == m_settings.my_stock_sms_time &&
      holdings > 0) {
    m_nHoldingsTextDay = today;
    SendHoldingsSms(nullptr, 0);
    m_pTransfer = nullptr;
  }

  // 7. The liquidation sale.
  if (m_settings.sell_all_time && m_bLiquidationArmed && m_nLiquidationDay != today &&
      hhmm == m_settings.sell_all_time && holdings > 0) {
    m_nLiquidationDay = today;
    // Liquidation is active from now on (the sell evaluation sells its
    // targets; the order reports carry it).
    const int targets = MarkLiquidationTargets();
    m_nLiquidationState = 1;
    m_nLiquidationHour = m_settings.sell_all_time / 100;
    m_nLiquidationMinute = m_settings.sell_all_time % 100;
    if (targets > 0) LogLiquidationStart(targets);
  }

  // 8. The 30-second report of the notification queue.
  if (tick - m_dwLastReportTick >= kReportPeriodMs) {
    m_dwLastReportTick = tick;
    SendAlertListSms(nullptr);
    m_pTransfer = nullptr;
  }

  // 9. The server sync.
  if (IsUserLoggedIn() && !m_requests.m_strAccount.empty()) {
    const int syncByte = m_settings.trade_web_sync;
    if (syncByte <= kSyncByteOnDemand) {
      if (m_nUploadPending == 2 && tick - m_dwLastUploadTick >= kReportPeriodMs) {
        UploadStatus(nullptr, 3, 0, 0, 0, 1, 0);
        m_nUploadPending = 0;
        m_dwLastUploadTick = tick;
      }
    } else if (tick - m_dwLastFavoritesSyncTick >= static_cast<uint32_t>(syncByte) * 1000u) {
      m_dwLastFavoritesSyncTick = tick;
      if (SyncFavorites(3, true) >= 0) ++m_nFavoritesSyncs;
    }
  }

  // 10. A pending trade sound.
  if (m_settings.play_trade_sound) PlayPendingSound();

  // 11. The condition searches at their restart time.
  if (m_stockOption.eq_restart_time && hhmm == m_stockOption.eq_restart_time && IsUserLoggedIn() &&
      m_nConditionLoadResult == 1 && m_nConditionStartDay != today) {
    m_nConditionStartDay = today;
    StartConditionSearches(1);
  }

  // 12. to 14. The broker's own windows.
  if (WatchBrokerWindows()) return;

  // 15. The dispatch, or the connection handling.
  const bool lost = m_requests.m_nDisconnectedMark != 0;
  if (m_nMainTicks <= 10 || (!lost && (m_dwBrokerFlags & STOCK_BROKER_READY))) {
    RefreshHoldingRowsIfIdle(1);
    DispatchCommand();
  } else {
    HandleConnection();
  }
}

bool CStockView::WatchBrokerWindows() {
  talvoro::BrokerWindowFinder& finder = talvoro::BrokerWindows();
  talvoro::broker_window_marks_s& marks = m_brokerMarks;
  // Windows of the broker that the original program would have closed: they
  // are left alone (a foreign window is never closed from here), noted once.
  auto decline = [this, &marks](talvoro::BrokerWindowId id, const char16_t* what) {
    if (!id || std::find(marks.close_declined.begin(), marks.close_declined.end(), id) != marks.close_declined.end())
      return;
    marks.close_declined.push_back(id);
    AppendLog(platform::StrFormatT(u"%s 창은 닫지 않습니다\r\n", what));
  };

  // 12. The security program's window.
  decline(finder.FindTopLevel(talvoro::kSecurityWindowTitle), talvoro::kSecurityWindowTitle);

  // 13. The broker's upgrader.
  if (const talvoro::BrokerWindowId upgrader = finder.FindTopLevel(talvoro::kUpgraderTitle)) {
    if (marks.upgrader != upgrader) {
      marks.upgrader = upgrader;
      marks.upgrader_scanned = false;
    }
    if (marks.upgrade) {
      if (!marks.upgrade_timer_started) {
        marks.upgrade_timer_started = true;
        SetTimer(kTimerUpgraderClose, 100, nullptr);
      }
    } else if (!marks.upgrader_scanned) {
      marks.upgrader_scanned = true;
      talvoro::ScanBrokerWindows(finder, upgrader, &marks);
    }
    return true;
  }

  // 14. The module's message window and its greeting window.
  const talvoro::BrokerWindowId message = finder.FindTopLevel(talvoro::kMessageWindowTitle);
  const talvoro::BrokerWindowId greeting = finder.FindTopLevel(talvoro::kGreetingTitle);
  marks.greeting = greeting;
  if (greeting && m_stockOption.noti_popup_close) decline(greeting, talvoro::kGreetingTitle);
  if (!message) return false;
  if (marks.message_window != message) {
    marks.message_window = message;
    marks.message_scanned = false;
  }
  if (marks.lost) {
    m_requests.m_nDisconnectedMark = 1;
    if (m_stockOption.noti_popup_close) decline(message, talvoro::kMessageWindowTitle);
    if (!marks.lost_handled) {
      marks.lost_handled = true;
      m_dwBrokerFlags &= ~static_cast<DWORD>(STOCK_BROKER_CONNECTED | STOCK_BROKER_CONDITIONS_REGISTERED);
      m_requests.m_bConnected = 0;
      m_requests.m_bLoggedIn = 0;
      m_requests.m_strAccount.clear();
      if (m_pOrderDlg) {
        m_pOrderDlg->ClearOrderForm();
        m_pOrderDlg->SetServerTypeLabel(0, STOCK_ORDER_CONNECTION_LOST);
      }
      AppendLog(u"HTS 통신 끊김-메시지 창닫음\r\n");
      WriteTradeEvent(u"HTS 통신 끊김", 67);
    }
  } else if (!marks.message_scanned) {
    marks.message_scanned = true;
    if (talvoro::ScanBrokerWindows(finder, message, &marks) == talvoro::BrokerWindowFind::ConnectionLost)
      m_requests.m_nDisconnectedMark = 1;
  }
  return false;
}

// ---- the dispatch ---------------------------------------------------------------------------------

void CStockView::DispatchCommand() {
  // 1. The countdown.
  if (--m_nCmdCountdown >= 1) return;

  // 2. The command: the retry slot first, else the queue's head.
  ++m_nDispatchCount;
  int32_t id = 0;
  bool fromQueue = false;
  if (m_nRetryCmd) {
    id = m_nRetryCmd;
    Trace(u"이전 명령어 재탕..(%d)...\n", id);
    m_nRetryCmd = 0;
  } else {
    id = PeekCommand(false);
    Trace(u"명령어 가져옴..(%d)...\n", id);
    if (id) {
      fromQueue = true;
      // The price requests stay first until they could run.
      if (!IsPriceCommand(id)) PeekCommand(true);
    }
  }

  // 3. The command.
  m_nCurrentCmd = id;
  const bool ran = RunCommand(id);

  // 4. The spacing before the next one.
  const bool active = m_requests.m_nCodeCount > 0 && (m_requests.m_dwOrderState & kOrderActiveBits);
  m_nCmdCountdown = active ? m_nCmdSpacing : 2;
  if (ran && fromQueue && IsPriceCommand(id)) {
    CSingleLockGuard lock(this);
    if (!m_arCmdQueue.empty() && m_arCmdQueue.front() == id) m_arCmdQueue.erase(m_arCmdQueue.begin());
  }
}

bool CStockView::RunCommand(int32_t id) {
  const uint32_t tick = static_cast<uint32_t>(GetTickCount());
  const std::u16string& account = m_requests.m_strAccount;
  const bool pricesDue = tick - m_requests.m_dwLastPriceRequestTick >= kPriceSpacingMs;
  switch (id) {
    case 6000:
      SendLoginNotice();
      if (LoadMasterCodeList(u"30", true, true) < 1) {
        m_nRetryCmd = 6000;
        return false;
      }
      if (m_nMasterLoadState == 2) m_nMonitorStep = 6004;
      return true;
    case 6004:
      if (m_nConditionLoadResult != 1) {
        AppendLog(u"EQ. 요청\r\n");
        m_bConditionListRequested = 1;
        if (m_pRealAddDlg) m_pRealAddDlg->ReloadConditionsIfDue();
      }
      m_nMonitorStep = 0;
      return true;
    case 6006:
    case 6016:
      if (SendTrRequest(kRqHoldings, kTrHoldings, m_requests.m_nContinuation, STOCK_SCREEN_HOLDINGS) == 0)
        m_requests.m_dwOrderState |= STOCK_ORDER_HOLDINGS_SENT;
      m_nCurrentCmd = 0;
      m_nMonitorStep = 0;
      return true;
    case 6008:
      m_requests.RequestAccountBalance(account, 0, 0, 0);
      return true;
    case 6010:
      m_requests.RequestDeposit(account);
      m_nCurrentCmd = 0;
      m_nMonitorStep = 0;
      return true;
    case 6013:
      m_requests.RequestDeposit(account);
      ++m_requests.m_nBalanceRequestCount;
      return true;
    case 6019:
      m_requests.RequestAccountBalance(account, 1, 1, 0);
      return true;
    case 6022:
      m_nCmdSpacing = 6;
      return true;
    case 7700:
    case 7701:
      if (!pricesDue || m_requests.m_nCodeCount < 1) return false;
      m_requests.RegisterWatchPrices(0, 0, 0);
      return true;
    case 7707:
    case 7708:
    case 7714:
      if (pricesDue) m_requests.RegisterWatchPrices(0, 0, 0);
      if (id != 7714) m_nCurrentCmd = 0;
      return true;
    case 7716:
      if (SyncFavorites(3, true) >= 0) ++m_nFavoritesSyncs;
      return true;
    case 7717:
      ShowBrokerAccountWindow(1, 0);
      return true;
    case 7718:
      m_requests.RequestForeignTopTrades(DateText(Now(), false));
      return true;
    case 7721:
      m_requests.RequestNextDailyPrices(DateText(Now(), false), 0);
      return true;
    case 7722:
      return true;
    case 7723:
      if (!m_requests.m_strWaitingList.empty()) {
        const std::u16string list = m_requests.m_strWaitingList;
        m_requests.RegisterRealTimeCodes(id, &list, m_requests.m_nWaitingListCount, nullptr);
        m_requests.m_strWaitingList.clear();
        m_requests.m_nWaitingListCount = 0;
      } else {
        m_requests.RegisterRealTimeCodes(id, nullptr, m_requests.m_nPriceListCount, nullptr);
      }
      return true;
    case 7724:
      m_requests.RegisterWatchPrices(0, 0, 0);
      return true;
    case 7725:
    case 7726: {
      // One stock of the real-time list per dispatch gets its candles, until
      // the list's send position has passed its last code.
      if (m_stocks.m_nRegistrationChanged != 2 && !IsRealTimeListChanged(u';')) return true;
      if (Stock_s* ref = NextRealTimeListStock(u';')) {
        const SYSTEMTIME now = Now();
        const int32_t newestDate = ref->newest_stamp[1];  // the packed date of the newest daily candle
        const int32_t todayPacked = now.wDay | (now.wMonth << 8) | (now.wYear << 16);
        if (ref->daily_count < 1 || newestDate != todayPacked)
          m_requests.RequestChartData(ref, ref->code, 1, kCandles, nullptr);
        if (m_stockOption.minute_price_gap && ref->minute_count < 1)
          m_requests.RequestChartData(ref, ref->code, 2, m_stockOption.minute_price_gap, nullptr);
        if (m_stockOption.minute_price_gap2 && ref->minute2_count < 1)
          m_requests.RequestChartData(ref, ref->code, 2, m_stockOption.minute_price_gap2, nullptr);
        ref->ref_mark = 2;
      }
      if (m_stocks.m_nRealTimeSendPos >= 0) PushCommand(id, true);
      return true;
    }
    case 7727:
    case 7728:
    case 7729: {
      const std::u16string code = m_pOrderDlg ? m_pOrderDlg->SelectedCode() : std::u16string();
      Stock_s* stock = code.empty() ? nullptr : FindStock(code.c_str());
      const int amounts = m_stockOption.agc_foreign_mode == 1 ? 1 : 0;
      if (id == 7728)
        m_requests.RequestInvestorTotals(stock, code, m_requests.m_strInvestorFrom, m_requests.m_strInvestorTo,
                                         amounts);
      else
        m_requests.RequestInvestorTrend(stock, code, DateText(Now(), false), id == 7727, amounts);
      return true;
    }
    case 8800: {
      AppendLog(u"주기적 -> 로그인\r\n");
      RunMainFrameFunction(77, 0, 0, u"로그인", nullptr, u"공인인증서 암호", m_szPassword1, nullptr, 60, 1, this,
                           &CStockView::OnLoginNotice);
      return true;
    }
    case 8801:
      CheckUserIdentity(m_nAgc, 1, 1);
      return true;
    default:
      // 6011, 6014, 6020, an empty queue and ids without a command.
      RunIdleJob();
      return true;
  }
}

void CStockView::RunIdleJob() {
  if (m_requests.m_nCodeCount < 1) return;
  const uint32_t state = m_requests.m_dwOrderState;
  // 1. The order engine is not running yet: timer 6 arms it.
  if ((state & kOrderIdleBits) != kOrderIdleBits) {
    if (!(state & (kOrderEngineArmed | kOrderEngineOther))) SetTimer(kTimerOrderEngine, 100, nullptr);
    return;
  }
  // 2. The daily-price rotation's pass.
  if (m_stockOption.analyze_mode && !m_requests.m_nRotationDone) {
    if (m_strRotationDate.empty()) {
      const SYSTEMTIME now = Now();
      m_strRotationDate = DateText(now, false);
      m_strRotationDate2 = DateText(now, true);
    }
    m_requests.RequestNextDailyPrices(m_strRotationDate, 0);
    return;
  }
  // 3. The investor data of the next monitored stock, and the prices.
  const std::u16string today = DateText(Now(), false);
  const int amounts = m_stockOption.agc_foreign_mode == 1 ? 1 : 0;
  if (m_stockOption.agc_foreign_mode) {
    Stock_s* stock = nullptr;
    {
      CSingleLockGuard lock(this);
      StockMap& monitored = m_stocks.Monitored();
      if (!monitored.empty()) {
        if (m_nMonitorRotation >= monitored.size()) m_nMonitorRotation = 0;
        stock = std::next(monitored.begin(), static_cast<long>(m_nMonitorRotation))->second;
        ++m_nMonitorRotation;
      }
    }
    if (stock) {
      if (stock->inv_rows > 0)
        m_requests.RequestInvestorTotals(stock, stock->code, m_requests.m_strInvestorFrom, m_requests.m_strInvestorTo,
                                         amounts);
      else
        m_requests.RequestInvestorTrend(stock, stock->code, today, true, amounts);
    }
  }
  const bool pricesWanted = m_bListsChanged || m_requests.m_bPriceSimulation;
  if (m_nDispatchCount % 3 != 0) {
    if (pricesWanted)
      m_requests.RegisterWatchPrices(0, 0, 0);
    else if (m_settings.realtime_foreign)
      m_requests.RequestForeignTopTrades(today);
    m_nCurrentCmd = 0;
  } else if (m_requests.m_nAltDispatchMark != 0) {
    if (static_cast<uint32_t>(GetTickCount()) - m_dwLastEvaluationTick > kEvaluationGapMs)
      m_requests.RequestAccountBalance(m_requests.m_strAccount, 1, 1, 0);
  } else if (pricesWanted) {
    m_requests.RegisterWatchPrices(0, 0, 0);
  } else {
    if (m_nFavoritesSyncs == 0 && SyncFavorites(3, true) >= 0) ++m_nFavoritesSyncs;
    if (m_settings.realtime_foreign) m_requests.RequestForeignTopTrades(today);
  }
}

// ---- the connection -------------------------------------------------------------------------------

void CStockView::HandleConnection() {
  talvoro::BrokerControl* control = m_requests.m_pControl;
  talvoro::BrokerWindowFinder& finder = talvoro::BrokerWindows();
  auto setFlags = [this](DWORD flags) {
    m_dwBrokerFlags = flags;
    m_requests.m_bConnected = (flags & STOCK_BROKER_CONNECTED) ? 1 : 0;
  };
  auto connect = [this, control, &setFlags]() {
    if (m_dwBrokerFlags & STOCK_BROKER_CONNECT_REQUESTED) return;
    setFlags(m_dwBrokerFlags | STOCK_BROKER_CONNECT_REQUESTED);
    if (control) {
      m_bConnectAttempt = 1;
      control->CommConnect();
    }
  };

  // 1. The broker's connection state.
  int state = control ? control->GetConnectState() : 0;
  if (state == 1) {
    m_bConnectAttempt = 0;
    m_requests.m_nDisconnectedMark = 0;
    m_brokerMarks.lost = false;
    m_brokerMarks.lost_handled = false;
    m_brokerMarks.message_scanned = false;
    setFlags(m_dwBrokerFlags | STOCK_BROKER_CONNECTED);
  } else if (state == 0) {
    // 2. Not connected: a connect request, once.
    if (m_dwBrokerFlags & STOCK_BROKER_CONDITIONS_REGISTERED) {
      state = 0;
    } else {
      m_nPendingConnectResult = 0;
      setFlags(0);
      if (!finder.FindTopLevel(talvoro::kLoginWindowTitle) && !m_bConnectAttempt) connect();
      return;
    }
  }

  // 3. Connected, or to be connected.
  if ((m_dwBrokerFlags & (STOCK_BROKER_CONNECT_REQUESTED | STOCK_BROKER_CONDITIONS_REGISTERED)) ||
      finder.FindTopLevel(talvoro::kLoginWindowTitle))
    return;
  if (state == 1) {
    setFlags(STOCK_BROKER_CONNECTED);
    if (m_requests.m_nCodeCount < 1) {
      SendLoginNotice();
      const int codes = LoadMasterCodeList(u"C", true, false);
      LoadTodayOrders(-5, nullptr, nullptr);
      if (m_pRealAddDlg) m_pRealAddDlg->RefreshStatus();
      if (codes > kReadyCodes && m_nFavoritesSyncs == 0 && SyncFavorites(3, true) >= 0) ++m_nFavoritesSyncs;
    }
    // Codes loaded before (a connection that came back) make the broker
    // ready again as well; otherwise the dispatch would never resume.
    if (m_requests.m_nCodeCount > kReadyCodes) setFlags(m_dwBrokerFlags | STOCK_BROKER_READY);
  } else if (state == 0 && !m_bConnectAttempt) {
    connect();
  }
  m_nMainTicks = 10;
  if (m_requests.m_nCodeCount > kReadyCodes) {
    PushCommand(6000, true);
    PushCommand(7722);
    PushCommand(6004, true);
    PushCommand(6010, true);
    PushCommand(6019);
    PushCommand(7701);
  }
}

void CStockView::SendLoginNotice() {
  if (m_bLoginNoticeSent) return;
  m_bLoginNoticeSent = 1;
  const DWORD user = m_pLoginInfo ? m_pLoginInfo->user_idx : 0;
  // The login record is packed: its texts are copied out, not read in place.
  const std::u16string name = m_pLoginInfo ? LOGIN_INFO_GET_W(*m_pLoginInfo, user_name) : std::u16string();
  SendNotifyMsgToMainFrame(3, user, 0, 0, name.c_str(), m_strBuildStamp.c_str(), nullptr, 0, 0, this, nullptr, 0);
}

// ---- the master list of codes ---------------------------------------------------------------------

int CStockView::LoadMasterCodeList(const char16_t* fourthMarket, bool fillLists, bool openNotice) {
  (void)openNotice;  // the notice page opens with the server checks
  talvoro::BrokerControl* control = m_requests.m_pControl;
  if (!control || m_stocks.StockCount() > 0)
    return m_requests.m_nCodeCount = static_cast<int32_t>(m_stocks.StockCount());
  m_nMasterLoadState = 1;
  stock_master_defaults_s defaults;
  defaults.stop_loss_rate = m_settings.losscut_rate_new;
  defaults.loan_rate = m_nLoanRate;
  stock_master_result_s result;
  int count = 0;
  {
    CSingleLockGuard lock(this);
    count = LoadStockMasterList(*control, m_stocks, fourthMarket, defaults, m_nMasterSerialBase, &result);
  }
  m_nMasterSerialBase += result.added;
  m_nMasterLoadAdded = result.added;
  m_nMasterLoadMarkets = result.markets;
  m_requests.m_nCodeCount = count;
  if (m_pRealAddDlg) m_pRealAddDlg->RefreshStatus();
  ApplyStockOptions(0);
  if (count > kReadyCodes && IsUserLoggedIn() && m_settings.trade_web_sync > kSyncByteOnDemand) {
    m_dwBrokerFlags |= STOCK_BROKER_READY;
    if (m_nFavoritesSyncs == 0 && SyncFavorites(3, true) >= 0) ++m_nFavoritesSyncs;
  }
  if (m_wndToolBar.m_hWnd)
    if (auto* progress = dynamic_cast<CXTPControlProgress*>(m_wndToolBar.GetControls()->FindControl(kToolbarProgress)))
      progress->SetRange(0, count);
  if (fillLists) PopulateMarketGrid(1);
  m_nMasterLoadState = 2;
  return count;
}

// ---- the broker's account window, the server jobs -------------------------------------------------

int CStockView::SyncFavorites(int type, bool resetCaches) { return SyncHoldingsSettings(type, resetCaches ? 1 : 0); }

void CStockView::RunIdentityCheck() { CheckUserIdentity(m_nAgc, 1, 0); }

void CStockView::AskOpenApiInstall() {
  // The broker's installer is not started from here: the question sends the
  // user to the broker's download page.
  GfxAskOpenApiDownload(this);
}

void CStockView::RunPeriodicSync() {
  if (m_nSyncCount < 0) return;
  if (m_dwRequestWord & 2) {
    m_dwRequestWord &= ~static_cast<DWORD>(2);
    if (m_bSettingsChanged) {
      UploadStatus(nullptr, 3, 0, 0, 0, 1, 0);
      m_pTransfer = nullptr;
    }
    return;
  }
  if (SyncFavorites(3, true) >= 0 && m_nSyncCount < 1) ++m_nSyncCount;
}

void CStockView::OpenRememberedStockInfoPage() {
  Stock_s* stock = FindStock(m_strInfoPageCode.c_str());
  if (!stock) return;
  std::string first, second, suffix;
  if (!BuildStockInfoPageUrls(stock, &first, &second, &suffix)) return;
  const std::string* address = &first;
  const char market = stock->market;
  if (market == 'A' || market == 'D' || market == 'H' || market == 'N') {
    char* page = nullptr;
    size_t length = 0;
    int status = 0;
    const int got = GfxHttpGetDataUsingCurl(first.c_str(), kInfoPageTimeoutMs, &page, &length, &status, nullptr,
                                            nullptr, 0, 0, nullptr, nullptr, kAgent, nullptr, nullptr);
    if (got > 0 && page && IsStockInfoPage(page, length)) {
      std::snprintf(stock->code_suffix, sizeof stock->code_suffix, "%s", suffix.c_str());
    } else {
      stock->code_suffix[0] = 0;
      address = &second;
    }
    std::free(page);
  }
  if (address->empty()) return;
  ShellExecute(m_hWnd, u"open", platform::Utf8ToWide(*address).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

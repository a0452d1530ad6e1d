// The group monitor: live prices of the monitored recommendations, server polls and the automatic sell signals.
//
// The worker only waits, asks the server and posts: the rows, the summary,
// the notice and the composer are touched on the window's thread (the live
// pass is one posted job), under m_csLoad like the loads. It wakes every 5 s
// of the process clock, re-reading the tick in short real waits, so a
// replaced clock drives it too; it ends at its next wake after a stop was
// asked and is always joined, never killed.
#include <curl/curl.h>

#include <chrono>

#include "cafe_dlg.h"
#include "cafe_monitor_rules.h"
#include "filtered_stock_record.h"
#include "login_info.h"
#include "platform/base/format.h"
#include "platform/base/systime.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"
#include "stock_option.h"
#include "stock_rec_dlg.h"
#include "stock_view.h"

namespace {

// The real wait between two readings of the process tick while the worker
// sleeps.
constexpr auto kMonitorTickStep = std::chrono::milliseconds(20);
constexpr COLORREF kBlack = 0x000000;

void SetSigned(CMyReportRecordBase* row, int column, double value) {
  row->SetNumberValue(column, value);
  row->SetTextColorByIndex(column, talvoro::CafeSignColor(value));
}

void SetBlack(CMyReportRecordBase* row, int column, double value) {
  row->SetNumberValue(column, value);
  row->SetTextColorByIndex(column, kBlack);
}

}  // namespace

CCafeDlg::MonitorJoin::~MonitorJoin() { owner->StopMonitor(); }

bool CCafeDlg::IsMonitorRunning() const { return m_bMonitorActive.load() != 0; }

int CCafeDlg::ToggleMonitorThread(int, int ask) {
  if (IsMonitorRunning()) {
    if (ask && ::MessageBox(m_hWnd, u"Stop Upload files?\n\nStop?", MSGBOX_CAPTION_QUESTION,
                            MB_YESNO | MB_ICONQUESTION) != IDYES)
      return 0;
    m_bMonitorStopAsked = 1;
    StopMonitor();
    return 0;
  }
  // A worker that ended on its own is joined first. With the running flag
  // cleared (the view's stop path calls the toggle) nothing is started.
  if (m_monitorThread.joinable()) m_monitorThread.join();
  if (!m_bRunning) return 0;
  if (ask && ::MessageBox(m_hWnd, u"쓰레드 시작?", MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return 0;
  {
    std::lock_guard<std::mutex> wake(m_monitorMutex);
    m_bMonitorStopAsked = 0;
    m_bMonitorKick = false;
  }
  m_bMonitorActive = 1;
  m_monitorThread = std::thread([this] { MonitorThreadLoop(); });
  return 0;
}

void CCafeDlg::SetMonitorSwitch(int on) {
  m_bMonitorOn = on ? 1 : 0;
  if (on && m_bRunning && !IsMonitorRunning()) ToggleMonitorThread(0, 0);
}

void CCafeDlg::StopMonitor() {
  {
    std::lock_guard<std::mutex> wake(m_monitorMutex);
    if (!m_bMonitorStopAsked) m_bRunning = 0;
  }
  m_monitorWake.notify_all();
  if (m_monitorThread.joinable()) {
    if (m_monitorThread.get_id() == std::this_thread::get_id())
      m_monitorThread.detach();  // asked from the worker itself: it ends at its loop test
    else
      m_monitorThread.join();
  }
  m_bMonitorStopAsked = 0;
}

void CCafeDlg::WakeMonitor() {
  {
    std::lock_guard<std::mutex> wake(m_monitorMutex);
    m_bMonitorKick = true;
  }
  m_monitorWake.notify_all();
}

int CCafeDlg::MonitorThreadLoop() {
  auto stopping = [this] { return !m_bRunning.load() || m_bMonitorStopAsked.load(); };
  while (!stopping()) {
    // The next wake counts from the start of this pass.
    const ULONGLONG start = GetTickCount64();
    if (m_bMonitorOn && !m_bBusy && m_nGroup >= 1) {
      if (!m_pMonitorCurl) m_pMonitorCurl = curl_easy_init();
      PollGroup(m_pMonitorCurl);
    }
    if (stopping()) break;
    std::unique_lock<std::mutex> wait(m_monitorMutex);
    while (!stopping() && !m_bMonitorKick && GetTickCount64() - start < talvoro::kCafeMonitorWakeMs)
      m_monitorWake.wait_for(wait, kMonitorTickStep);
    m_bMonitorKick = false;
  }
  if (m_pMonitorCurl) curl_easy_cleanup(m_pMonitorCurl);
  m_pMonitorCurl = nullptr;
  m_bMonitorActive = 0;
  return 0;
}

void CCafeDlg::PollGroup(CURL* curl) {
  std::unique_lock<std::recursive_mutex> lock(m_csLoad, std::try_to_lock);
  if (!lock.owns_lock() || m_bBusy || UserIndex() == 0) {
    m_nLastPollDone = GetTickCount64();
    return;
  }
  m_bBusy = 1;
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  const bool sync = m_pStockOption && m_pStockOption->cafe_item_price_sync_on;
  if (curl && static_cast<DWORD>(GetTickCount() - m_dwLastServerPoll) >= m_nPollInterval && sync) {
    ++m_nMonitorServerPolls;
    // The replies are fetched here and read on the window's thread, where
    // the lists and the monitored copies may change.
    const int group = m_nGroup;
    m_mapPrefetched.clear();
    m_bPrefetchOnly = true;
    if (group < 1) {
      LoadGroupList(curl, 0, nullptr, nullptr, nullptr, nullptr);
    } else {
      if (!m_bMembersLoaded) {
        LoadMembers(curl, group, 1, 0);
        curl_easy_reset(curl);
      }
      LoadRecommendedStocks(curl, group, 0, 1, nullptr, nullptr);
    }
    m_bPrefetchOnly = false;
    curl_easy_reset(curl);
    RunWindowWork([this, group, now] { ReadPolledReplies(group, now); });
    m_dwLastServerPoll = GetTickCount();
  }
  RunWindowWork([this] { RunLivePass(); });
  m_bBusy = 0;
  m_nLastPollDone = GetTickCount64();
}

void CCafeDlg::ReadPolledReplies(int group, SYSTEMTIME now) {
  bool reloaded = false;
  if (group < 1) {
    group_info_s* record = nullptr;
    int chosen = 0, manager = 0, subManager = 0;
    LoadGroupList(nullptr, 0, &record, &chosen, &manager, &subManager);
    reloaded = true;
    if (chosen >= 1) {
      m_nGroup = chosen;
      m_pGroup = record;
      m_nManager = manager;
      m_nSubManager = subManager;
      m_bIsManager = talvoro::CafeIsGroupManager(UserIndex(), manager, subManager) ? 1 : 0;
      UpdateRecommendComposer();
    }
    group = chosen;
  }
  if (group >= 1) {
    m_strNotice.clear();
    const std::u16string line = platform::StrFormatT(u"%02d:%02d:%02d.%03d 카페종목 조회 (카페=%d)\r\n", now.wHour,
                                                     now.wMinute, now.wSecond, now.wMilliseconds, group);
    if (m_pView) m_pView->AppendLogText(line.c_str(), 0, 0, 0);
    if (!m_bMembersLoaded) LoadMembers(nullptr, group, 1, 0);
    // The first newly monitored recommendation of this load.
    m_nFirstNewIndex = 0;
    int newCount = 0;
    const int processed = LoadRecommendedStocks(nullptr, group, reloaded ? 1 : 0, 1, &m_nFirstNewIndex, &newCount);
    if (newCount > 0 && newCount != processed && m_nFirstNewIndex != m_nLastNotified) {
      m_nLastNotified = m_nFirstNewIndex;
      NotifyNewRecommendation(m_strNotice);
    }
  }
  // Replies no load asked for again (the state changed meanwhile) go.
  m_mapPrefetched.clear();
}

void CCafeDlg::NotifyNewRecommendation(const std::u16string& notice) {
  if (!m_pStockOption) return;
  if (m_pStockOption->notify_rec_items) {
    if (!IsShown()) {
      m_bShowAllowed = 1;
      Show(TRUE);
    }
    if (m_hWnd) SetForegroundWindow();
  }
  if (m_pStockOption->sound_noti_on && m_pView) m_pView->QueueSound(3, 1);
  if (m_pStockOption->popup_noti_on && m_pView)
    m_pView->SendNotifyMsgToMainFrame(8, 0, 0, 0, u"매수 추천", notice.c_str(), nullptr, 0, 0, m_pView, nullptr, 0);
}

int CCafeDlg::RunLivePass() {
  std::unique_lock<std::recursive_mutex> lock(m_csLoad, std::try_to_lock);
  if (!lock.owns_lock()) return 0;
  const int autoBits = m_pStockOption ? m_pStockOption->cafe_item_sell_sms_auto : 0;
  const int user = UserIndex();
  talvoro::cafe_profit_sums_s sums;
  for (auto& [code, copy] : m_mapMonitored) {
    if (!copy || !m_pView) continue;
    Stock_s* live = m_pView->FindStockByCode(code, nullptr, 0, nullptr);
    auto* row = static_cast<CCafeStockRecord*>(copy->expert_row);
    if (!live || !row) continue;
    const int buySell = static_cast<int>(row->GetOptionsValue(talvoro::kCafeCellBuySell));
    const double recPrice = row->GetNumberValue(talvoro::kCafeCellRecPrice);
    const double price = live->price;
    const double profit = talvoro::CafeProfitRate(price, recPrice);
    SetBlack(row, talvoro::kCafeCellPrice, price);
    if (auto* open = static_cast<CCafeStockRecord*>(copy->expert_row2)) {
      if (Stock_s* stock = open->m_pStock) {
        stock->price = price;
        stock->prev_rate = live->prev_rate;
        stock->rate = live->rate;
        talvoro::cafe_signal_input_s in;
        in.composer = m_pComposer != nullptr;
        in.auto_bits = autoBits;
        in.switch_on = m_pComposer && m_pComposer->m_bAutoSignalOn;
        in.group = stock->cafe_group;
        in.sent = stock->signal_sent != 0;
        in.user = user;
        in.manager = m_nManager;
        in.sub_manager = m_nSubManager;
        in.profit = profit;
        in.cut_rate = stock->signal_cut_rate;
        in.target_rate = stock->signal_profit_rate1;
        if (const int signal = talvoro::CafeSignalDecision(in)) {
          // Order-free: the signal is a posted sell recommendation only.
          stock->signal_sent = 1;
          m_pComposer->m_bAutoSignalOn = 0;
          ++m_nMonitorSignals;
          m_pComposer->UploadRecommendation(stock, kRecKindSell, talvoro::CafeSignalText(signal), stock->rec_free, 0,
                                            10, 100, 0);
        }
      }
      SetSigned(open, talvoro::kCafeCellProfit, profit);
      SetBlack(open, talvoro::kCafeCellPrice, price);
      open->SetNumberValue(talvoro::kCafeCellPrevDiff, static_cast<int>(live->change));
      SetSigned(open, talvoro::kCafeCellChangeRate, live->rate);
    }
    if (auto* watch = static_cast<CMyReportRecordBase*>(copy->watch_row2)) {
      SetBlack(watch, 42, price);
      watch->SetNumberValue(43, live->change);
      watch->SetNumberValue(41, live->rate);
    }
    SetSigned(row, talvoro::kCafeCellProfit, profit);
    row->SetNumberValue(talvoro::kCafeCellPrevDiff, static_cast<int>(live->change));
    SetSigned(row, talvoro::kCafeCellChangeRate, live->rate);
    sums.Add(buySell, profit);
  }
  if (m_pSummaryRows[0] && m_pSummaryRows[1]) {
    SetSummaryValue(m_pSummaryRows[0], sums.open_sum);
    SetSummaryValue(m_pSummaryRows[1], sums.OpenAverage());
    SetSummaryValue(m_pSummaryRows[2], sums.done_sum);
    SetSummaryValue(m_pSummaryRows[3], sums.DoneAverage());
  }
  if (m_wndRecList.m_hWnd) m_wndRecList.RedrawControl();
  if (m_wndOpenList.m_hWnd) m_wndOpenList.RedrawControl();
  if (m_wndWatchList.m_hWnd) m_wndWatchList.RedrawControl();
  ++m_nMonitorPasses;
  return 1;
}

void CCafeDlg::SetSummaryValue(CCafeStockRecord* row, double value) {
  if (row) SetSigned(row, talvoro::kCafeCellProfit, value);
}

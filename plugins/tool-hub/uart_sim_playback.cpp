// The playback of simulation logs: the start (run value 3), the send
// thread's step, the reader thread's comparison and the skip button.
//
// The step and the comparison run on the send and reader threads under
// m_schedLock; what they show goes to the UI thread by posting (the log
// panel, the progress bar, 3665, 3666 and 3667).
#include <mutex>
#include <vector>

#include "file_checks.h"
#include "platform/base/format.h"
#include "platform/ui/msgbox.h"
#include "serial_comm.h"
#include "sim_log_reader.h"
#include "sim_playback.h"
#include "uart_sim_wnd.h"

namespace siltra {
namespace {

constexpr UINT kQuestion = MB_YESNO | MB_ICONQUESTION;
constexpr UINT kError = MB_OK | MB_ICONERROR;

std::u16string StampText(const SYSTEMTIME& t) {
  return platform::StrFormatT(u"%04d-%02d-%02d %02d:%02d:%02d.%03d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                              t.wSecond, t.wMilliseconds);
}

// The view's side of a playback step: the port, the run state and the
// displays (posted; 3666 only when its text changes). The step runs under
// m_schedLock, so the frame is only taken here and written once the lock is
// released: a write held up by the port (flow control) never keeps the
// reader thread from the schedule.
class ViewPlaybackIo : public SimPlaybackIo {
 public:
  explicit ViewPlaybackIo(CUARTSimulateWnd* view) : view_(view) {}
  bool CanWrite() override { return view_->m_nOperationMode == 1 && view_->m_pSerial && view_->m_pSerial->IsOpened(); }
  int Write(const uart_sim_item_s& item) override {
    pendingItem_ = &item;
    pending_ = item.data;
    return item.length;
  }
  // The frame taken by the step, written (outside the lock); the entry gets
  // the count the port took when it is still in the schedule.
  void Flush() {
    if (!pendingItem_) return;
    const int written =
        pending_.empty() ? 0 : view_->m_pSerial->WriteComm(pending_.data(), static_cast<int>(pending_.size()));
    std::lock_guard<std::mutex> lock(view_->m_schedLock);
    for (uart_sim_item_s* e : view_->m_vSimItems)
      if (e == pendingItem_) e->write_result = written;
    pendingItem_ = nullptr;
  }
  bool Running() override { return view_->m_nRunState.load() == kRunPlayback; }
  std::u16string TimeText() override { return StampText(view_->LocalNow()); }
  void Log(std::u16string line) override { view_->PostLogLine(std::move(line), false, false); }
  void ShowIndex(int index, int total) override {
    CUARTSimulateWnd* view = view_;
    view->PostToUi([view, index, total] {
      if (view->m_wndProgress.GetSafeHwnd()) view->m_wndProgress.SetPos(index);
      if (view->m_lblCount.GetSafeHwnd()) view->m_lblCount.SetWindowText(SimIndexText(index, total).c_str());
    });
  }
  void ShowTimes(double elapsed, double delay) override {
    std::u16string text = SimTimesText(elapsed, delay);
    if (text == view_->m_szPostedTimes) return;
    view_->m_szPostedTimes = text;
    CUARTSimulateWnd* view = view_;
    view->PostToUi([view, text = std::move(text)] {
      if (view->m_lblValue.GetSafeHwnd()) view->m_lblValue.SetWindowText(text.c_str());
    });
  }
  void ShowEntry(const uart_sim_item_s& item) override {
    CUARTSimulateWnd* view = view_;
    view->PostToUi([view, text = SimEntryText(item)] {
      if (view->m_lblStatus.GetSafeHwnd()) view->m_lblStatus.SetWindowText(text.c_str());
    });
  }

 private:
  CUARTSimulateWnd* view_;
  const uart_sim_item_s* pendingItem_ = nullptr;
  std::vector<BYTE> pending_;
};

sim_playback_options_s OptionsOf(const CUARTSimulateWnd& view) {
  sim_playback_options_s o;
  o.forced_delay_ms = view.m_nForcedDelay;
  o.response_timeout_ms = view.m_nResponseTimeout;
  o.wait_for_packet = view.m_bWaitRecvPkt != 0;
  o.reverse = view.m_bReverseMode != 0;
  o.loop = view.m_bLoop != 0;
  return o;
}

}  // namespace

int CUARTSimulateWnd::LoadSimulationLog(const std::u16string& path) {
  SimItemList loaded;
  sim_log_stats_s stats;
  ReadSimulationLogFile(path, &loaded, &stats);
  ClearSimItems();
  std::lock_guard<std::mutex> lock(m_schedLock);
  m_vSimItems.swap(loaded);
  m_nCurIndex = -1;
  m_pCurItem = m_pPrevItem = m_pLastMatched = nullptr;
  m_nTotalCount = static_cast<int>(m_vSimItems.size());
  m_nSimLogOversized = stats.oversized;
  return m_nTotalCount;
}

int CUARTSimulateWnd::StartPlayback(BOOL ask) {
  std::u16string path = m_editServer.GetSafeHwnd() ? m_editServer.GetWindowText() : m_szSimLogPath;
  if (path.empty() || !FILEEXISTS_W(path.c_str())) return m_nRunState.load();
  m_szSimLogPath = path;

  const int count = LoadSimulationLog(path);
  if (m_wndProgress.GetSafeHwnd()) {
    m_wndProgress.SetRange(0, count);
    m_wndProgress.SetPos(0);
  }
  if (m_lblCount.GetSafeHwnd()) m_lblCount.SetWindowText(SimIndexText(0, count).c_str());
  if (m_lblValue.GetSafeHwnd()) m_lblValue.SetWindowText(platform::StrFormatT(u"%.1f/0.0", 0.0).c_str());
  if (m_nSimLogOversized > 0) {
    const std::u16string line = platform::StrFormatT(u"%s\tSKIPPED :\t%d line(s) over %d characters in %s\r\n",
                                                     StampText(LocalNow()), m_nSimLogOversized, kSimLogMaxChars, path);
    AddLogLine(line.c_str(), static_cast<int>(line.size()), FALSE, FALSE);
  }

  if (count < 1) {
    ShowMessage(
        u"로그 파일이 내용이 없거나, 잘못된 포맷 입니다.\n----\n"
        u"WRITE : 2022-10-26 14:52:27,638023927479564549,PC,W,COM1,HEX,,14 55 07 D3 00 04 00 02 00 04\n"
        u"READ : 2022-10-26 14:52:28,638023927484715048,PC,R,COM1,HEX,,14 55 07 D3 00 04 00 02 00 04 55 55 "
        u"55 55\n\n파일을 확인 부탁드립니다.",
        u"ERROR", kError);
    return m_nRunState.load();
  }
  if (ask) {
    const std::u16string question = platform::StrFormatT(
        u"로그 시뮬레이션(%d개)을 시작할까요?\n------------------\n로그파일 : %s\n데이터 개수 : %d\n강제 지연 시간 : "
        u"%d "
        u"ms\n\n------------------\n\n시뮬레이션을 시작할까요?",
        count, path, count, m_nForcedDelay);
    if (ShowMessage(question, u"QUESTION", kQuestion) != IDYES) return m_nRunState.load();
  }
  LockCommandList(true);
  {
    std::lock_guard<std::mutex> lock(m_schedLock);
    m_nCurIndex = 0;
    m_pCurItem = nullptr;
    m_pPrevItem = nullptr;
    m_szPostedTimes.clear();
  }
  m_nRunState = kRunPlayback;
  if (m_hEvents[kEventPlayback]) SetEvent(m_hEvents[kEventPlayback]);
  return m_nRunState.load();
}

void CUARTSimulateWnd::PlaybackStep() {
  ViewPlaybackIo io(this);
  const uint32_t now = Ticks();
  {
    std::lock_guard<std::mutex> lock(m_schedLock);
    SimPlayback(m_vSimItems, m_nCurIndex, m_pCurItem, m_pPrevItem, OptionsOf(*this)).Step(now, io);
  }
  io.Flush();
}

void CUARTSimulateWnd::PlaybackCompare(const BYTE* frame, int length) {
  const uint32_t now = Ticks();
  std::lock_guard<std::mutex> lock(m_schedLock);
  SimPlayback(m_vSimItems, m_nCurIndex, m_pCurItem, m_pPrevItem, OptionsOf(*this)).Compare(frame, length, now);
}

void CUARTSimulateWnd::SkipCurrentItem() {
  int index = 0, total = 0;
  {
    std::lock_guard<std::mutex> lock(m_schedLock);
    index = m_nCurIndex;
    total = static_cast<int>(m_vSimItems.size());
  }
  if (total == 0) {
    ShowMessage(u"스케줄이 없습니다. 시뮬레이션 파일을 등록해 주세요", u"ERROR", kError);
    return;
  }
  if (index + 1 < 0 || index + 1 >= total) return;
  if (m_bConfirmPopup) {
    const std::u16string question =
        platform::StrFormatT(u"현재 명령(%d)를 SKIP하고, 다음 명령어(%d)를 실행할까요?", index + 1, index + 2);
    if (ShowMessage(question, u"QUESTION", kQuestion) != IDYES) return;
  }
  ViewPlaybackIo io(this);
  const uint32_t now = Ticks();
  std::lock_guard<std::mutex> lock(m_schedLock);
  // The send thread may have moved on while the question was open: the skip
  // goes from where the playback is now, and not past the end.
  SimPlayback(m_vSimItems, m_nCurIndex, m_pCurItem, m_pPrevItem, OptionsOf(*this)).Skip(now, io);
}

}  // namespace siltra

// The tool view's worker jobs and the posting from the worker to the UI
// thread. The worker never touches a window, a control or a report record:
// what it has to show is queued here and applied by the UI thread, in the
// order it was posted, when the posted message arrives (or when the UI
// thread drains the queue itself).
#include <chrono>
#include <condition_variable>
#include <memory>
#include <thread>

#include "cmd_message_record.h"
#include "platform/ui/app.h"
#include "platform/ui/window.h"
#include "tool_view.h"

namespace siltra {

namespace {
constexpr int kSleepAfterPacketMs = 100;
}  // namespace

UINT CToolViewBase::PostedMessageId() {
  static const UINT id = ::RegisterWindowMessage(u"SiltraToolViewPosted");
  return id;
}

void CToolViewBase::PostToUi(std::function<void()> call) {
  if (!call) return;
  bool post = false;
  {
    std::lock_guard<std::mutex> lock(m_postLock);
    m_posted.push_back(std::move(call));
    if (!m_bPostPending) {
      m_bPostPending = true;
      post = true;
    }
  }
  if (post) {
    const HWND wnd = m_hWnd;
    if (!wnd || !::PostMessage(wnd, PostedMessageId(), 0, 0)) {
      // No window to post to: the queue waits for the next drain.
      std::lock_guard<std::mutex> lock(m_postLock);
      m_bPostPending = false;
    }
  }
}

bool CToolViewBase::CallOnUi(std::function<void()> call, int timeoutMs) {
  if (!call) return false;
  if (m_hWnd && platform::ui::IsUiThread()) {
    call();
    return true;
  }
  if (!m_hWnd || m_bStopJobs.load()) return false;
  struct State {
    std::mutex lock;
    std::condition_variable done;
    bool ran = false;
  };
  auto state = std::make_shared<State>();
  PostToUi([state, call = std::move(call)] {
    call();
    std::lock_guard<std::mutex> guard(state->lock);
    state->ran = true;
    state->done.notify_all();
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  std::unique_lock<std::mutex> guard(state->lock);
  while (!state->ran) {
    // Short slices: the stop switch is set by the UI thread, which may be
    // joining this thread and so never runs the call.
    if (m_bStopJobs.load() || std::chrono::steady_clock::now() >= deadline) return false;
    state->done.wait_for(guard, std::chrono::milliseconds(20));
  }
  return true;
}

void CToolViewBase::PostLogLine(std::u16string text, bool toFile, bool count) {
  PostToUi([this, text = std::move(text), toFile, count] {
    AddLogLine(text.c_str(), static_cast<int>(text.size()), toFile ? TRUE : FALSE, count ? TRUE : FALSE);
  });
}

void CToolViewBase::PostCellText(int rowNo, int item, std::u16string text) {
  PostToUi([this, rowNo, item, text = std::move(text)] {
    CMyReportCtrl* list = ReportById(kFirstReportId + 1);
    if (!list || !list->GetSafeHwnd()) return;
    CXTPReportRecords* records = list->GetRecords();
    for (int i = 0; records && i < records->GetCount(); ++i) {
      auto* record = dynamic_cast<CMyReportRecordBase*>(records->GetAt(i));
      if (!record) continue;
      if (static_cast<long long>(record->GetNumberValue(1)) != rowNo &&
          record->GetTextValue(1) != CString(std::to_string(rowNo).c_str()))
        continue;
      record->SetTextValue(item, text.c_str());
      list->RedrawControl();
      return;
    }
  });
}

void CToolViewBase::DrainPosted() {
  for (;;) {
    std::vector<std::function<void()>> batch;
    {
      std::lock_guard<std::mutex> lock(m_postLock);
      batch.swap(m_posted);
    }
    if (batch.empty()) return;
    for (std::function<void()>& call : batch) call();
  }
}

bool CToolViewBase::WaitIdle(int ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    MSG msg;
    for (int i = 0; i < 200 && ::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
      ::TranslateMessage(&msg);
      ::DispatchMessage(&msg);
    }
    DrainPosted();
    bool empty;
    {
      std::lock_guard<std::mutex> lock(m_postLock);
      empty = m_posted.empty();
    }
    if (m_nJobWord.load() == 0 && m_nArmedMode.load() == 0 && empty) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void CToolViewBase::SignalStop() {
  if (m_pWorker) m_pWorker->SignalStop();
}
void CToolViewBase::SignalRunAll() {
  if (m_pWorker) m_pWorker->SignalRunAll();
}
void CToolViewBase::SignalRunOne() {
  if (m_pWorker) m_pWorker->SignalRunOne();
}

void CToolViewBase::RunAllPackets() {
  // The packet list is the UI thread's until the run is armed; while the
  // run-all job is busy the UI thread leaves it alone.
  const size_t count = m_packets.size();
  for (size_t i = 0; i < count && !m_bStopJobs.load(); ++i) {
    m_nPacketIndex.store(static_cast<int>(i));
    RunPacket(m_packets[i], static_cast<int>(i), true);
    std::this_thread::sleep_for(std::chrono::milliseconds(kSleepAfterPacketMs));
  }
  m_nPacketIndex.store(-1);
  m_nJobWord.fetch_and(~kJobAutomatic);
  m_nArmedMode.fetch_and(~kJobAutomatic);
}

void CToolViewBase::RunSinglePacket() {
  tool_packet_s* packet = m_pSinglePacket.exchange(nullptr);
  if (packet) {
    RunPacket(packet, 0, false);
    FreeToolPacket(packet);
  }
  m_nJobWord.fetch_and(~kJobManual);
  m_nArmedMode.fetch_and(~kJobManual);
}

void CToolViewBase::FreePackets() {
  for (tool_packet_s* p : m_packets) FreeToolPacket(p);
  m_packets.clear();
}

void CToolViewBase::SetSinglePacket(tool_packet_s* packet) { FreeToolPacket(m_pSinglePacket.exchange(packet)); }

}  // namespace siltra

// The log viewer's side of a capture: starting and stopping it, and applying
// on the window's thread what the capture thread reports.
#include <algorithm>

#include "phelmor_dlg.h"
#include "platform/base/format.h"
#include "platform/ui/app.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"

namespace {
// Rows added to the grid per turn of the message loop.
constexpr size_t kRowsPerTurn = 1000;
}  // namespace

UINT CPhelmorDlg::PostedMessageId() {
  static const UINT id = ::RegisterWindowMessage(u"PhelmorCapturePosted");
  return id;
}

void CPhelmorDlg::StartLogcatCapture() {
  phelmor::capture_setup_s setup;
  setup.logsFolder = m_szLogsDir;
  setup.model = m_szModel;
  setup.serial = m_szSerial;
  setup.startTime = m_startTime;
  setup.logPath = m_szLogPath;
  setup.timingPath = m_szTimingPath;
  setup.adbPath = m_szAdbPath;
  setup.restartAdbAsRoot = m_nTombstoneOn != 0;
  setup.args = phelmor::MakeCaptureArgs(m_szAdbPath, m_szSerial);
  if (m_editLog.GetSafeHwnd()) m_editLog.SetReadOnly(TRUE);
  if (m_wndLogName.GetSafeHwnd()) {
    const size_t slash = m_szLogPath.find_last_of(u"\\/");
    m_wndLogName.SetTextColor(RGB(255, 0, 0), CLR_INVALID, FALSE);
    m_wndLogName.SetText(slash == std::u16string::npos ? m_szLogPath.c_str() : m_szLogPath.c_str() + slash + 1);
  }
  if (!m_capture.Start(setup)) {
    if (m_editLog.GetSafeHwnd()) m_editLog.SetReadOnly(FALSE);
    m_btnLogcat.SetCheck(0);
  }
}

void CPhelmorDlg::StopLogcatCapture(bool ask) {
  if (ask) {
    const std::u16string text =
        platform::StrFormatT(u"Stop Android Log Cat?\n\nLog file = %s\n\nStop?", m_capture.LogPath().c_str());
    if (::MessageBox(m_hWnd, text.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  }
  // The files close at once; the process ends and the threads are joined
  // while this thread goes on handling its messages.
  m_bStopping = true;
  m_capture.Stop([] { platform::ui::PumpMessages(); });
  m_bStopping = false;
  if (m_editLog.GetSafeHwnd()) m_editLog.SetReadOnly(FALSE);
  m_btnLogcat.SetCheck(0);
}

void CPhelmorDlg::OnCaptureStateReport(void* context, int state) {
  auto* self = static_cast<CPhelmorDlg*>(context);
  self->PostToView([self, state] { self->OnCaptureStateChangeUi(state); });
}

void CPhelmorDlg::OnCaptureRecordsReport(void* context) {
  auto* self = static_cast<CPhelmorDlg*>(context);
  if (self->m_bRowsPending.exchange(true)) return;  // a drain is on its way
  self->PostToView([self] { self->ShowNewRecords(); });
}

void CPhelmorDlg::OnCaptureStateChangeUi(int state) {
  const bool running = state == phelmor::kCaptureStarting || state == phelmor::kCaptureStarted;
  if (m_editLog.GetSafeHwnd()) m_editLog.SetReadOnly(running ? TRUE : FALSE);
  if (m_btnLogcat.GetSafeHwnd()) m_btnLogcat.SetCheck(running ? 1 : 0);
  if (state == phelmor::kCaptureStopped) m_szLogPath = m_capture.LogPath();
}

void CPhelmorDlg::ShowNewRecords() {
  m_bRowsPending = false;
  std::vector<const kvlog::logcat_record_s*> rows;
  m_capture.TakeNewRecords(&rows, kRowsPerTurn);
  if (!rows.empty() && m_wndGrid.GetSafeHwnd())
    kvlog::AddLogcatRecordRows(&m_wndGrid, rows.data(), rows.data() + rows.size());
  // More than one turn's rows: the rest in the next turn, so that the
  // message loop keeps going.
  if (rows.size() == kRowsPerTurn && !m_bRowsPending.exchange(true)) PostToView([this] { ShowNewRecords(); });
}

void CPhelmorDlg::PostToView(std::function<void()> call) {
  if (!call || !m_bLive.load()) return;
  bool post = false;
  {
    std::lock_guard<std::mutex> lock(m_postLock);
    m_posted.push_back(std::move(call));
    if (!m_bPostPending) m_bPostPending = post = true;
  }
  if (post) {
    const HWND wnd = m_hWnd;
    if (!wnd || !::PostMessage(wnd, PostedMessageId(), 0, 0)) {
      std::lock_guard<std::mutex> lock(m_postLock);
      m_bPostPending = false;
    }
  }
}

void CPhelmorDlg::DrainPosted() {
  // One batch per message: what the calls post again waits for the next turn.
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(m_postLock);
    m_bPostPending = false;
    batch.swap(m_posted);
  }
  if (!m_bLive.load()) return;
  for (std::function<void()>& call : batch) call();
}

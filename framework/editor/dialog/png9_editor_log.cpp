// The editor's log pane (edit 748) and its buffer, the two log callbacks it
// hands to other components, the progress bar, the worker slot with its start
// and stop protocol, the end-of-job report and the panel's folder and file
// commands.
//
// Appends come from the UI thread and from the worker. The buffer, counters,
// first error and warning, the log files and the queue of edit box operations
// are guarded by m_csLog; the edit box itself, the progress bar and the timers
// are only touched on the UI thread: appends queue their edit operations and
// the hidden sink window runs them there, in order. The worker never waits
// for the UI thread, so the UI thread may wait for the worker.
//
// A worker is never killed: stopping sets the stop flag (and asks the console
// runner to end its command); the job returns at its next step boundary.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/base/systime.h"
#include "platform/base/tchar.h"
#include "platform/fs/find.h"
#include "platform/fs/path.h"
#include "platform/kits/commandbars/commandbars.h"
#include "platform/ui/controls.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "png9_editor_dlg.h"
#include "process_helpers.h"

// Work for the edit box, progress bar and timers, waiting for the UI thread. Whoever first needs
// it creates it under m_csLog. It is deleted by FreeLogBuffer or OnLogWindowDestroy, and there
// only once liveWorkers is 0, because a worker counts itself out through this object as its last
// step.
struct CPng9EditorDlg::LogEditQueue {
  enum Kind { kAppend, kSetText, kCounter, kTimer, kProgress };
  // The kind decides which fields count: text for kAppend, kSetText and kCounter; number as timer
  // id with ms as its delay for kTimer; number as the bar position for kProgress.
  struct Op {
    Kind kind;
    std::u16string text;
    int number = 0;
    int ms = 0;
  };
  std::deque<Op> ops;
  bool posted = false;            // a flush message is on its way to the sink
  std::atomic<int> liveWorkers{0};  // worker threads that may still touch the dialog
};

namespace {

using D = CPng9EditorDlg;
using platform::StrFormatT;

constexpr UINT kFlushMsg = WM_APP + 0x348;
constexpr const char16_t* kSinkClass = u"PNG9_EDITOR_LOG_SINK";
// One less than the 300 characters given to CopyCut for the first error and warning, leaving room
// for the terminator.
constexpr int kErrorLineChars = 299;
constexpr int kRestartChars = PNG9_LOG_BUF_CHARS - 1;
constexpr int kAndroidJob = 4;  // the Android generation and build

// The dialog whose worker runs on this thread (null elsewhere).
thread_local const D* tl_workerOf = nullptr;

std::mutex g_jobsMutex;
// The map is a function-local static, so a job can be registered during static initialisation
// whatever the order of the files. Callers hold g_jobsMutex for as long as they use the map or an
// iterator into it.
std::map<int, D::worker_job_fn>& Jobs() {
  static std::map<int, D::worker_job_fn> jobs;
  return jobs;
}

bool IsFile(const std::u16string& path) {
  if (path.empty()) return false;
  const DWORD a = ::GetFileAttributesW(reinterpret_cast<LPCWSTR>(path.c_str()));
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFolder(const std::u16string& path) {
  if (path.empty()) return false;
  const DWORD a = ::GetFileAttributesW(reinterpret_cast<LPCWSTR>(path.c_str()));
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

std::u16string FolderOf(const std::u16string& path) {
  // The separator stays on the result: "C:\work\a.xls" gives "C:\work\". A bare name gives an
  // empty string, which IsFolder rejects.
  const size_t sep = path.find_last_of(u"\\/");
  return sep == std::u16string::npos ? std::u16string() : path.substr(0, sep + 1);
}

std::u16string LowerExt(const std::u16string& path) {
  const size_t dot = path.find_last_of(u'.');
  const size_t sep = path.find_last_of(u"\\/");
  // A dot in a folder name is no extension: for "dir.v1\readme" the dot lies before the separator
  // and the result is empty.
  if (dot == std::u16string::npos || (sep != std::u16string::npos && dot < sep)) return {};
  std::u16string ext = path.substr(dot);
  for (auto& c : ext)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return ext;
}

void WriteUtf8(FILE* fp, const char16_t* text, size_t n) {
  if (!fp || !n) return;
  const std::string bytes = platform::WideToUtf8(std::u16string_view(text, n));
  std::fwrite(bytes.data(), 1, bytes.size(), fp);
  // Flushing after each piece lets the file be read while the job runs and keeps what was written
  // if the process ends early.
  std::fflush(fp);
}

void ShowError(HWND owner, const std::u16string& text) {
  ::MessageBox(owner, text.c_str(), u"ERROR", MB_OK | MB_ICONERROR);
}
bool AskYesNo(HWND owner, const std::u16string& text) {
  return ::MessageBox(owner, text.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) == IDYES;
}
void ShellOpen(HWND owner, const std::u16string& target) {
  ::ShellExecute(owner, u"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

std::u16string ItemText(HWND dlg, UINT id, int chars) {
  HWND h = dlg ? ::GetDlgItem(dlg, static_cast<int>(id)) : nullptr;
  if (!h) return {};
  // GetWindowText counts the terminator in `chars`, so 260 reads up to 259 characters; the zero
  // fill makes the result an empty string if nothing is written.
  std::vector<TCHAR> buf(static_cast<size_t>(chars), 0);
  ::GetWindowText(h, buf.data(), chars);
  return buf.data();
}

void CopyCut(TCHAR* dst, size_t capacity, std::u16string_view src) {
  // Cuts to fit and terminates the target. The capacity must be at least 1, since 0 would wrap
  // around in the subtraction.
  const size_t n = std::min(src.size(), capacity - 1);
  std::copy_n(src.data(), n, dst);
  dst[n] = 0;
}

// A tool argument: the system's path form mapped to the native one.
std::string ArgPath(const TCHAR* path) { return platform::NativePath(path ? path : u""); }
std::string ArgText(const TCHAR* text) { return platform::WideToUtf8(text ? text : u""); }

LRESULT SinkProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The posted message carries no data; the queue holds the work, and one message empties it. The
  // dialog pointer is null until FlushLogEditQueue has stored it.
  if (msg == kFlushMsg) {
    auto* dlg = reinterpret_cast<D*>(::GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (dlg) dlg->FlushLogEditQueue();
    return 0;
  }
  return ::DefWindowProc(hwnd, msg, wParam, lParam);
}

// Console output of the report's tool runs goes to the log as 8-bit text.
int ToolOutputToLog(void* context, const char* data, int length, int, int, int) {
  return D::callback_cmd_log_text(context, data, length, nullptr, 0, 0);
}

const D::CommandRoute kLogRoutes[] = {
    {1159, &D::OnLogMsgClear},
    {1063, &D::OnOutputDirGo},
    {1066, &D::OnOutputFileRun},
    {1069, &D::OnWorkDirGo},
};

}  // namespace

// An APK's package name is handed to adb only when it is a Java package name:
// dot-separated identifiers of letters, digits and '_' not starting with a digit.
static bool IsJavaPackageName(const std::string& name) {
  if (name.empty() || name.size() >= 100) return false;
  // True at the start and after each dot, it rejects empty segments and leading digits:
  // "com.example.app" passes, "com..app" fails at the second dot, "com." fails at the end and
  // "9app" at its first character.
  bool segmentStart = true;
  for (char c : name) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
    const bool digit = c >= '0' && c <= '9';
    if (c == '.') {
      if (segmentStart) return false;
      segmentStart = true;
    } else if (letter || (digit && !segmentStart)) {
      segmentStart = false;
    } else {
      return false;
    }
  }
  return !segmentStart;
}

// ---- the edit box queue

// Queues an edit box operation (m_csLog held) and gets it run on the UI thread.
// Returns whether the caller should flush now (it is the UI thread).
static bool QueueOp(D* dlg, D::LogEditQueue* q, D::LogEditQueue::Op op, HWND sink) {
  // The order in the queue is the order in which the edit box changes, so operations are queued
  // while m_csLog is still held from the buffer update.
  q->ops.push_back(std::move(op));
  if (platform::ui::IsUiThread()) return true;
  // One message is enough for however many operations pile up, because the flush empties the
  // queue. Without a sink nothing is posted and the operations wait for the next flush on the UI
  // thread.
  if (!q->posted && sink) {
    q->posted = true;
    ::PostMessage(sink, kFlushMsg, 0, 0);
  }
  (void)dlg;
  return false;
}

void CPng9EditorDlg::FlushLogEditQueue() {
  (void)kLogRoutes;
  // Windows are created and written on the UI thread; a call from a worker returns without
  // touching the queue.
  if (!platform::ui::IsUiThread()) return;
  // The sink is made once the dialog has a window, as its hidden child. Its pointer to the dialog
  // is set before m_hLogSink is published under the lock, so the first message already finds the
  // dialog.
  if (m_hWnd && !m_hLogSink) {
    WNDCLASS wc{};
    if (!::GetClassInfo(AfxGetInstanceHandle(), kSinkClass, &wc)) {
      wc = WNDCLASS{};
      wc.lpfnWndProc = &SinkProc;
      wc.hInstance = AfxGetInstanceHandle();
      wc.lpszClassName = kSinkClass;
      ::RegisterClass(&wc);
    }
    HWND sink = ::CreateWindowEx(0, kSinkClass, u"", WS_CHILD, 0, 0, 0, 0, m_hWnd, nullptr, AfxGetInstanceHandle(),
                                 nullptr);
    if (sink) ::SetWindowLongPtr(sink, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    EnterCriticalSection(&m_csLog);
    m_hLogSink = sink;
    if (!m_pLogEditQueue) m_pLogEditQueue = new LogEditQueue;
    LeaveCriticalSection(&m_csLog);
  }
  HWND edit = m_pLogEdit && m_pLogEdit->m_hWnd ? m_pLogEdit->m_hWnd : nullptr;
  for (;;) {
    LogEditQueue::Op op;
    EnterCriticalSection(&m_csLog);
    if (!m_pLogEditQueue || m_pLogEditQueue->ops.empty()) {
      // The flag is cleared under the same lock that saw the queue empty, so an append just after
      // this posts a new message.
      if (m_pLogEditQueue) m_pLogEditQueue->posted = false;
      LeaveCriticalSection(&m_csLog);
      return;
    }
    op = std::move(m_pLogEditQueue->ops.front());
    m_pLogEditQueue->ops.pop_front();
    // The lock is released before the edit box is touched: sending window messages takes time, and
    // a worker must be able to append meanwhile. One operation is taken per round, which keeps the
    // order.
    LeaveCriticalSection(&m_csLog);

    switch (op.kind) {
      case LogEditQueue::kAppend:
        if (edit) {
          // With the caret at the end and nothing selected, EM_REPLACESEL inserts there, so the
          // shown text grows without being set anew.
          const int len = ::GetWindowTextLength(edit);
          ::SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(len), static_cast<LPARAM>(len));
          ::SendMessage(edit, EM_SCROLLCARET, 0, 0);
          ::SendMessage(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(op.text.c_str()));
        }
        break;
      case LogEditQueue::kSetText:
        if (edit) {
          ::SetWindowText(edit, op.text.c_str());
          const int len = ::GetWindowTextLength(edit);
          ::SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(len), static_cast<LPARAM>(len));
          ::SendMessage(edit, EM_SCROLLCARET, 0, 0);
        }
        break;
      case LogEditQueue::kCounter:
        if (edit) {
          const int len = ::GetWindowTextLength(edit);
          // The counter line is appended until the box reaches the limit; then it replaces the
          // whole text and the growth starts over.
          if (len < PNG9_LOG_SHOWN_LIMIT) {
            ::SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(len), static_cast<LPARAM>(len));
            ::SendMessage(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(op.text.c_str()));
          } else {
            ::SetWindowText(edit, op.text.c_str());
          }
        }
        break;
      case LogEditQueue::kTimer:
        if (m_hWnd) ::SetTimer(m_hWnd, static_cast<UINT_PTR>(op.number), static_cast<UINT>(op.ms), nullptr);
        break;
      case LogEditQueue::kProgress:
        if (m_pProgress) m_pProgress->SetPos(op.number);
        break;
    }
  }
}

// ---- appends

int CPng9EditorDlg::AddLogMsgW(const TCHAR* text, int count, int reserved, int countLine, int newLine) {
  (void)reserved;
  if (!text || !text[0]) return 1;
  size_t n = 0;
  // A count below 1 means up to the terminator; otherwise the text ends at the count or at an
  // earlier terminator.
  const size_t limit = count < 1 ? static_cast<size_t>(-1) : static_cast<size_t>(count);
  while (n < limit && text[n]) ++n;
  const std::u16string_view piece(text, n);

  EnterCriticalSection(&m_csLog);
  if (!m_pLogEditQueue) m_pLogEditQueue = new LogEditQueue;
  LogEditQueue* q = m_pLogEditQueue;
  HWND sink = m_hLogSink;
  bool flush = false;
  if (countLine) ++m_nLogLineCount;
  // The file gets the text before the branches below, so quiet mode and a restarted history do not
  // shorten it. The line break asked for by newLine goes to the edit box alone.
  WriteUtf8(m_fpBuildLog, piece.data(), piece.size());

  // In this mode the text itself reaches neither buffer nor box nor the error scan; the box shows
  // how many lines came in.
  if (m_nQuietMode == 4) {
    TCHAR line[120];
    FormatT(line, std::size(line), u"Log Received : %d (Please wait. Do not close this window.)\r\n", m_nLogLineCount);
    flush = QueueOp(this, q, {LogEditQueue::kCounter, line}, sink);
    LeaveCriticalSection(&m_csLog);
    if (flush) FlushLogEditQueue();
    return 1;
  }

  // A piece that would bring the buffer to the limit is not appended: the history starts again
  // with it, cut to the buffer size if needed, and the box is set to the same text.
  if (m_nLogBufLen + static_cast<int>(n) < PNG9_LOG_SHOWN_LIMIT) {
    if (m_pLogBuf) {
      std::copy_n(piece.data(), n, m_pLogBuf + m_nLogBufLen);
      m_nLogBufLen += static_cast<int>(n);
      m_pLogBuf[m_nLogBufLen] = 0;
    }
    std::u16string shown(piece);
    if (newLine) shown += u"\r\n";
    flush = QueueOp(this, q, {LogEditQueue::kAppend, std::move(shown)}, sink);
  } else {
    // The history restarts with the newest text.
    std::u16string shown;
    if (m_pLogBuf) {
      const size_t m = std::min(n, static_cast<size_t>(kRestartChars));
      std::copy_n(piece.data(), m, m_pLogBuf);
      m_nLogBufLen = static_cast<int>(m);
      m_pLogBuf[m] = 0;
      shown.assign(m_pLogBuf, m);
    } else {
      shown.assign(piece);
    }
    flush = QueueOp(this, q, {LogEditQueue::kSetText, std::move(shown)}, sink);
    // QueueOp stands on the left of || so that it runs even when flush is already true.
    if (newLine) flush = QueueOp(this, q, {LogEditQueue::kAppend, u"\r\n"}, sink) || flush;
  }

  // The first compiler error and warning of a running job.
  if (m_bErrorScanOn && m_dwThreadId != 0) {
    // The scan covers the whole buffer, so a message that arrived in two pieces is still found;
    // without a buffer just the new piece is searched.
    const std::u16string_view hay = m_pLogBuf ? std::u16string_view(m_pLogBuf, static_cast<size_t>(m_nLogBufLen)) : piece;
    bool isError = true;
    // An error is preferred to a warning, wherever they stand, since the warning is looked for
    // when no error is found.
    size_t at = hay.find(u"fatal error ");
    if (at == std::u16string_view::npos) at = hay.find(u": error ");
    if (at == std::u16string_view::npos) {
      isError = false;
      at = hay.find(u": warning ");
    }
    if (at != std::u16string_view::npos) {
      // Widens the hit to its whole line without the line end. In "ok\r\na.cpp(3): error
      // C2065\r\n" the hit is at 12, begin becomes 4 and end goes from 26 to 25, giving "a.cpp(3):
      // error C2065".
      const size_t prev = hay.rfind(u'\n', at);
      const size_t begin = prev == std::u16string_view::npos ? 0 : prev + 1;
      size_t end = hay.find(u'\n', at);
      if (end == std::u16string_view::npos) end = hay.size();
      if (end > begin && hay[end - 1] == u'\r') --end;
      const std::u16string_view line = hay.substr(begin, std::min(end - begin, static_cast<size_t>(kErrorLineChars)));
      TCHAR* slot = isError ? m_szFirstError : m_szFirstWarning;
      // A filled slot is kept, so it holds the first message of the job; StartWorker empties both
      // for a build.
      if (!slot[0]) CopyCut(slot, 300, line);
      if (m_fpErrorLog) {
        SYSTEMTIME st{};
        ::GetLocalTime(&st);
        char stamp[40];
        std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d", st.wYear, st.wMonth, st.wDay, st.wHour,
                      st.wMinute, st.wSecond);
        const std::string row = std::string(stamp) + "\t" + platform::WideToUtf8(line) + "\n";
        std::fwrite(row.data(), 1, row.size(), m_fpErrorLog);
        std::fflush(m_fpErrorLog);
      }
    }
  }
  LeaveCriticalSection(&m_csLog);
  if (flush) FlushLogEditQueue();
  return 1;
}

int CPng9EditorDlg::AddLogMsg(const char* text, int count, int reserved) {
  (void)reserved;
  if (!text) return 0;
  const int n = count < 1 ? static_cast<int>(std::strlen(text)) : static_cast<int>(strnlen(text, static_cast<size_t>(count)));
  // The line is counted here and AddLogMsgW gets countLine 0, so that it is not counted twice; an
  // empty text counts too.
  EnterCriticalSection(&m_csLog);
  ++m_nLogLineCount;
  LeaveCriticalSection(&m_csLog);
  if (n == 0) return 1;
  // The first call asks for the size, the second converts. The bytes are read in the system's ANSI
  // code page, and the result goes through the same path as wide text.
  const int wide = ::MultiByteToWideChar(CP_ACP, 0, text, n, nullptr, 0);
  if (wide <= 0) return 0;
  std::u16string w(static_cast<size_t>(wide), u'\0');
  if (::MultiByteToWideChar(CP_ACP, 0, text, n, reinterpret_cast<LPWSTR>(w.data()), wide) <= 0) return 0;
  return AddLogMsgW(w.c_str(), wide, 0, 0, 0);
}

void CPng9EditorDlg::AddLogChar(TCHAR ch, int newLine) {
  EnterCriticalSection(&m_csLog);
  if (!m_pLogEditQueue) m_pLogEditQueue = new LogEditQueue;
  LogEditQueue* q = m_pLogEditQueue;
  HWND sink = m_hLogSink;
  bool flush = false;
  if (ch && m_pLogBuf) {
    if (m_nLogBufLen + 1 < PNG9_LOG_SHOWN_LIMIT) {
      m_pLogBuf[m_nLogBufLen++] = ch;
      m_pLogBuf[m_nLogBufLen] = 0;
    } else {
      m_pLogBuf[0] = ch;
      m_pLogBuf[1] = 0;
      m_nLogBufLen = 1;
      flush = QueueOp(this, q, {LogEditQueue::kSetText, std::u16string(m_pLogBuf, 1)}, sink);
    }
  }
  if (newLine) flush = QueueOp(this, q, {LogEditQueue::kAppend, u"\r\n"}, sink) || flush;
  LeaveCriticalSection(&m_csLog);
  if (flush) FlushLogEditQueue();
}

int CPng9EditorDlg::callback_cmd_log_text(void* context, const char* text, int count, const char*, int, int) {
  if (auto* dlg = static_cast<CPng9EditorDlg*>(context)) dlg->AddLogMsg(text, count, 0);
  return 0;
}

int CPng9EditorDlg::callback_cmd_log_text2(void* context, const TCHAR* text, int count, const TCHAR* path, int newLine,
                                           int code) {
  auto* dlg = static_cast<CPng9EditorDlg*>(context);
  if (!dlg) return 0;
  // Bit 0x800 marks a progress report with the percentage in the low byte: 0x832 gives 50.
  if (code & 0x800) dlg->SetWorkProgress(code & 0xFF);
  // The result path is stored and the timer queued in one locked step, so ReportVcppResult can
  // read the path later. The code doubles as the timer id, and the 200 ms begin when the UI thread
  // runs the operation.
  if ((code == PNG9_TIMER_VCPP_OPEN || code == PNG9_TIMER_VCPP_FAILED) && path && path[0]) {
    EnterCriticalSection(&dlg->m_csLog);
    CopyCut(dlg->m_szVcppResultPath, std::size(dlg->m_szVcppResultPath), path);
    if (!dlg->m_pLogEditQueue) dlg->m_pLogEditQueue = new LogEditQueue;
    LogEditQueue::Op op{LogEditQueue::kTimer, {}, code, 200};
    const bool flush = QueueOp(dlg, dlg->m_pLogEditQueue, std::move(op), dlg->m_hLogSink);
    LeaveCriticalSection(&dlg->m_csLog);
    if (flush) dlg->FlushLogEditQueue();
  }
  dlg->AddLogMsgW(text, count, 0, 1, newLine);
  return 0;
}

void CPng9EditorDlg::SetLogMsgCallback(CWnd* wnd, log_text2_fn callback) {
  s_pLogMsgCallbackWnd = wnd;
  s_pLogMsgCallback = callback;
}

void CPng9EditorDlg::SetWorkProgress(int percent) {
  // Out-of-range values are brought to 0 to 100. On the UI thread the bar is set directly; a
  // worker queues the value and ignores QueueOp's result, which is false off the UI thread.
  percent = std::clamp(percent, 0, 100);
  if (platform::ui::IsUiThread()) {
    if (m_pProgress) m_pProgress->SetPos(percent);
    return;
  }
  EnterCriticalSection(&m_csLog);
  if (!m_pLogEditQueue) m_pLogEditQueue = new LogEditQueue;
  QueueOp(this, m_pLogEditQueue, {LogEditQueue::kProgress, {}, percent}, m_hLogSink);
  LeaveCriticalSection(&m_csLog);
}

// ---- buffer and files

void CPng9EditorDlg::ClearLogBuffer() {
  EnterCriticalSection(&m_csLog);
  free(m_pLogBuf);
  m_pLogBuf = static_cast<TCHAR*>(calloc(PNG9_LOG_BUF_CHARS, sizeof(TCHAR)));
  m_nLogBufLen = 0;
  LeaveCriticalSection(&m_csLog);
}

void CPng9EditorDlg::FreeLogBuffer() {
  EnterCriticalSection(&m_csLog);
  free(m_pLogBuf);
  m_pLogBuf = nullptr;
  m_nLogBufLen = 0;
  // Without a window (never made, or gone) and without a worker the queue goes too.
  LogEditQueue* q = nullptr;
  if (!m_hWnd && m_pLogEditQueue && m_pLogEditQueue->liveWorkers.load() == 0) {
    q = m_pLogEditQueue;
    m_pLogEditQueue = nullptr;
  }
  LeaveCriticalSection(&m_csLog);
  delete q;
}

void CPng9EditorDlg::CloseLogFiles() {
  EnterCriticalSection(&m_csLog);
  if (m_fpBuildLog) std::fclose(m_fpBuildLog);
  if (m_fpErrorLog) std::fclose(m_fpErrorLog);
  m_fpBuildLog = m_fpErrorLog = nullptr;
  LeaveCriticalSection(&m_csLog);
}

void CPng9EditorDlg::OnLogMsgClear() {
  if (!AskYesNo(m_hWnd, u"로그를 삭제할까요?")) return;
  ClearLogBuffer();
  if (m_pLogEdit && m_pLogEdit->m_hWnd) ::SetWindowText(m_pLogEdit->m_hWnd, u"");
}

void CPng9EditorDlg::OnLogWindowDestroy() {
  EnterCriticalSection(&m_csLog);
  LogEditQueue* q = m_pLogEditQueue;
  const bool running = m_dwThreadId != 0;
  LeaveCriticalSection(&m_csLog);
  // The slot alone is not enough: a stopped job has its slot reset but may still run, and
  // liveWorkers shows that.
  if (running || (q && q->liveWorkers.load() > 0)) {
    m_bStopRequested = true;
    GfxStopConsoleCmd();
  }
  // A worker, also one already stopped, may still be between two steps: it is
  // waited for so that it never reaches a dialog that is gone.
  bool gone = true;
  if (q) {
    // Waits in steps of 10 ms, up to 1000 of them, about ten seconds. If a worker is still there
    // after that, the queue stays allocated, because the worker will still count itself out
    // through it.
    for (int i = 0; i < 1000 && q->liveWorkers.load() > 0; ++i) ::Sleep(10);
    gone = q->liveWorkers.load() == 0;
  }
  EnterCriticalSection(&m_csLog);
  if (m_hThread) ::CloseHandle(m_hThread);
  m_hThread = nullptr;
  m_dwThreadId = 0;
  m_nJobMode = 0;
  HWND sink = m_hLogSink;
  m_hLogSink = nullptr;
  if (gone) m_pLogEditQueue = nullptr;
  LeaveCriticalSection(&m_csLog);
  // The sink goes after the pointer to it was cleared under the lock, so no append posts to a
  // destroyed window.
  if (sink) ::DestroyWindow(sink);
  if (gone) delete q;
  CloseLogFiles();
}

// ---- worker slot

CPng9EditorDlg::worker_job_fn CPng9EditorDlg::SetWorkerJob(int mode, worker_job_fn job) {
  // A null job removes the entry for the mode; the former job is returned so a caller can put it
  // back.
  std::lock_guard lock(g_jobsMutex);
  worker_job_fn previous = nullptr;
  auto it = Jobs().find(mode);
  if (it != Jobs().end()) previous = it->second;
  if (job)
    Jobs()[mode] = job;
  else if (it != Jobs().end())
    Jobs().erase(it);
  return previous;
}

BOOL CPng9EditorDlg::IsWorkerRunning() const {
  auto* self = const_cast<CPng9EditorDlg*>(this);
  EnterCriticalSection(&self->m_csLog);
  // Tells about the slot, not the thread: after StopRunningWorker it gives false even if the old
  // job has yet to return.
  const bool running = m_dwThreadId != 0 && m_hThread != nullptr;
  LeaveCriticalSection(&self->m_csLog);
  return running ? TRUE : FALSE;
}

BOOL CPng9EditorDlg::IsStopRequested() const {
  if (m_bStopRequested.load()) return TRUE;
  // Off the worker thread the flag alone decides. For the worker itself the thread id matters as
  // well: StartWorker clears the flag for a new job, and an older worker then recognises by the
  // foreign id that it was stopped.
  if (tl_workerOf != this) return FALSE;
  // A worker whose slot was reset (stopped) or handed to a newer one.
  auto* self = const_cast<CPng9EditorDlg*>(this);
  EnterCriticalSection(&self->m_csLog);
  const bool stale = m_dwThreadId != ::GetCurrentThreadId();
  LeaveCriticalSection(&self->m_csLog);
  return stale ? TRUE : FALSE;
}

int CPng9EditorDlg::ParseWebFiles() {
  worker_job_fn job = nullptr;
  int mode = 0;
  // Mode and job are read under their own locks, one after the other, and the job runs with
  // neither held, so it can log and check for a stop.
  EnterCriticalSection(&m_csLog);
  mode = m_nJobMode;
  LeaveCriticalSection(&m_csLog);
  {
    std::lock_guard lock(g_jobsMutex);
    auto it = Jobs().find(mode);
    if (it != Jobs().end()) job = it->second;
  }
  if (!job) {
    TCHAR line[80];
    FormatT(line, std::size(line), u"■ No job for mode %d\r\n", mode);
    AddLogMsgW(line, -1, 0, 1, 0);
    return 0;
  }
  return job(this, mode);
}

DWORD CPng9EditorDlg::ParseWebFiles_Proc(LPVOID param) {
  auto* dlg = static_cast<CPng9EditorDlg*>(param);
  if (!dlg) return 0;
  tl_workerOf = dlg;
  LogEditQueue* q = nullptr;
  EnterCriticalSection(&dlg->m_csLog);
  // The queue pointer is taken now because the dialog may be gone when the counter is lowered at
  // the end.
  q = dlg->m_pLogEditQueue;
  LeaveCriticalSection(&dlg->m_csLog);
  const int code = dlg->ParseWebFiles();
  EnterCriticalSection(&dlg->m_csLog);
  // The result is recorded only by the worker that still owns the slot, and before SetThreadEnded,
  // which resets m_nJobMode.
  if (dlg->m_dwThreadId == ::GetCurrentThreadId()) {
    s_nResultCode = code;
    dlg->m_nReportedJobKind = dlg->m_nJobMode;
  }
  LeaveCriticalSection(&dlg->m_csLog);
  dlg->SetThreadEnded();
  tl_workerOf = nullptr;
  // The last touch of the dialog: the window's end may go on from here.
  if (q) q->liveWorkers.fetch_sub(1);
  return static_cast<DWORD>(code);
}

void CPng9EditorDlg::SetThreadEnded() {
  EnterCriticalSection(&m_csLog);
  // A worker that was stopped (its slot is reset or another's) leaves the slot alone.
  if (tl_workerOf == this && m_dwThreadId != ::GetCurrentThreadId()) {
    LeaveCriticalSection(&m_csLog);
    return;
  }
  const bool stopped = m_bStopRequested.load();
  // Closing the handle drops the reference; it does not end the thread that is running this.
  if (m_hThread) ::CloseHandle(m_hThread);
  m_hThread = nullptr;
  m_dwThreadId = 0;
  m_nJobMode = 0;
  bool flush = false;
  // The report is requested as a 100 ms timer queued for the UI thread; a stopped job asks for
  // none.
  if (!stopped) {
    if (!m_pLogEditQueue) m_pLogEditQueue = new LogEditQueue;
    flush = QueueOp(this, m_pLogEditQueue, {LogEditQueue::kTimer, {}, PNG9_TIMER_JOB_REPORT, 100}, m_hLogSink);
  }
  LeaveCriticalSection(&m_csLog);
  if (flush) FlushLogEditQueue();
}

BOOL CPng9EditorDlg::StartWorker(int mode, const TCHAR* startLine, BOOL buildJob) {
  if (IsWorkerRunning()) return FALSE;
  FlushLogEditQueue();  // makes the sink that carries the worker's appends
  EnterCriticalSection(&m_csLog);
  if (!m_pLogEditQueue) m_pLogEditQueue = new LogEditQueue;
  // The mode is stored as a byte, so modes must lie in 0 to 255 to match the registered job.
  m_nJobMode = static_cast<BYTE>(mode);
  free(m_pLogBuf);
  m_pLogBuf = static_cast<TCHAR*>(calloc(PNG9_LOG_BUF_CHARS, sizeof(TCHAR)));
  m_nLogBufLen = 0;
  if (buildJob) {
    m_szFirstError[0] = 0;
    m_szFirstWarning[0] = 0;
    m_bErrorScanOn = TRUE;
  }
  m_bStopRequested = false;
  LeaveCriticalSection(&m_csLog);

  if (m_pLogEdit && m_pLogEdit->m_hWnd) {
    ::SetWindowText(m_pLogEdit->m_hWnd, startLine ? startLine : u"");
    const int len = ::GetWindowTextLength(m_pLogEdit->m_hWnd);
    ::SendMessage(m_pLogEdit->m_hWnd, EM_SETSEL, static_cast<WPARAM>(len), static_cast<LPARAM>(len));
    ::SendMessage(m_pLogEdit->m_hWnd, EM_SCROLLCARET, 0, 0);
    m_pLogEdit->SetReadOnly(TRUE);
  }

  // Created suspended so that the slot holds handle and id before the job runs.
  EnterCriticalSection(&m_csLog);
  // Counted before the thread exists, so that the window's end cannot miss a worker; a failed
  // creation takes the count and the mode back.
  m_pLogEditQueue->liveWorkers.fetch_add(1);
  DWORD id = 0;
  HANDLE thread = ::CreateThread(nullptr, 0, &CPng9EditorDlg::ParseWebFiles_Proc, this, CREATE_SUSPENDED, &id);
  if (!thread) {
    m_pLogEditQueue->liveWorkers.fetch_sub(1);
    m_nJobMode = 0;
    LeaveCriticalSection(&m_csLog);
    return FALSE;
  }
  m_hThread = thread;
  m_dwThreadId = id;
  LeaveCriticalSection(&m_csLog);
  ::ResumeThread(thread);
  return TRUE;
}

// TRUE means that a job was running when asked, including when the user chose not to stop it; it
// does not say that the job has ended.
BOOL CPng9EditorDlg::StopWorkerIfRunning(const TCHAR* jobName) {
  if (!IsWorkerRunning()) return FALSE;
  TCHAR question[400];
  FormatT(question, std::size(question), u"Stop %s?\n\nStop?", jobName ? jobName : u"");
  if (!AskYesNo(m_hWnd, question)) return TRUE;
  StopRunningWorker();
  return TRUE;
}

void CPng9EditorDlg::StopRunningWorker() {
  m_bStopRequested = true;
  GfxStopConsoleCmd();
  ::Sleep(100);
  // The slot is released without waiting for the thread, so a new job can start at once. The old
  // worker sees a foreign or zero id at its next check and leaves result and slot alone.
  EnterCriticalSection(&m_csLog);
  if (m_hThread) ::CloseHandle(m_hThread);
  m_hThread = nullptr;
  m_dwThreadId = 0;
  m_nJobMode = 0;
  LeaveCriticalSection(&m_csLog);
  if (m_pLogEdit && m_pLogEdit->m_hWnd) m_pLogEdit->SetReadOnly(TRUE);
  // A build that locked the editing controls gives them back when it is stopped.
  if (m_bLockedForBuild) LockUiCtrlsForBuild(TRUE);
}

void CPng9EditorDlg::StartOrStopCmdByThread(int mode, const TCHAR* jobName) {
  std::u16string doc = GetDocPath();
  // The same command starts and stops: with a job running it offers to stop it and goes no
  // further. Starting is handled for mode 4 here.
  if (IsWorkerRunning()) {
    StopWorkerIfRunning(jobName);
    return;
  }
  if (mode != 4) return;
  const TCHAR* sdk = m_pRunSetting ? m_pRunSetting->android_sdk_dir : u"";
  const TCHAR* ant = m_pRunSetting ? m_pRunSetting->ant_path : u"";
  if (tcschr(sdk, u'&')) {
    ShowError(m_hWnd, StrFormatT(u"Invalid ANDROID SDK directory path. Do not include ampersand(&) "
                                 u"character.\n--------------------------\nAndroid SDK Dir = "
                                 u"%s\n--------------------------\n\nPlease rename path or folder name.",
                                 sdk));
    return;
  }
  if (tcschr(ant, u'&')) {
    ShowError(m_hWnd, StrFormatT(u"Invalid ANT directory path. Do not include ampersand(&) "
                                 u"character.\n--------------------------\nANT Dir = "
                                 u"%s\n--------------------------\n\nPlease rename path or folder name.",
                                 ant));
    return;
  }
  const std::u16string ext = LowerExt(doc);
  // A current document that is no .xls or .xlsx workbook is replaced through a file dialog, and
  // the choice becomes the editor's document.
  if (ext != u".xls" && ext != u".xlsx") {
    CFileDialog picker(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       u"Excel files (*.xls;*.xlsx;*.csv)|*.xls;*.xlsx;*.csv|All Files (*.*)|*.*||", this);
    if (picker.DoModal() != IDOK) return;
    doc = picker.GetPathName();
    SetDocPath(doc.c_str());
  }
  const std::u16string question = StrFormatT(
      u"Do you want to generate android source project?\n--------------------------\nUI-Guide : %s\nAndroid SDK : "
      u"%s\nANT-Dir : %s\n--------------------------\n* CAUTION : Working directory's files will be modified.\n* "
      u"Work directoriy is written in Excel File.\n* Modified files will be compressed in zip file(for "
      u"backup).\nPlease check work directory.\n--------------------------\n\nDo you want to proceed ?",
      doc.c_str(), sdk, ant);
  if (!AskYesNo(m_hWnd, question)) return;
  CopyCut(m_szAdbPath, std::size(m_szAdbPath), m_pRunSetting ? m_pRunSetting->adb_path : u"");
  // The SDK's own aapt and adb when it has them; the job reads the document and sheet taken here.
  CheckAdbFullPath();
  m_strJobDocPath = doc;
  m_strJobSheetName = CurrentSheetForCommands();
  // A serial containing '*' is emptied, and otherwise cut at the first '/': "ABC123/usb" becomes
  // "ABC123". An empty serial makes the install run without "-s".
  if (tcschr(m_szDeviceSerial, u'*')) m_szDeviceSerial[0] = 0;
  if (TCHAR* slash = tcschr(m_szDeviceSerial, u'/')) *slash = 0;
  TCHAR start[400];
  FormatT(start, std::size(start), u"Start %s... Please wait...\r\n", jobName ? jobName : u"");
  StartWorker(mode, start, TRUE);
}

// ---- end-of-job report

void CPng9EditorDlg::ReportJobResult() {
  // Copies are taken in one locked step, so no message box is shown with the lock held.
  EnterCriticalSection(&m_csLog);
  const int code = s_nResultCode;
  const int kind = m_nReportedJobKind;
  const std::u16string firstError = m_szFirstError, firstWarning = m_szFirstWarning;
  LeaveCriticalSection(&m_csLog);

  if (code != 1) {
    ShowError(m_hWnd, StrFormatT(u"●작업 도중 ■에러가 발생■했습니다(코드:%d)\nOperation was finished with "
                                 u"error.\n\n■ERROR : %s\n◈WARN : %s",
                                 code, firstError.c_str(), firstWarning.c_str()));
  } else if (kind == kAndroidJob && IsFile(m_szAdbPath)) {  // only an Android build has an APK to install
    m_szApkPackageName[0] = 0;
    if (IsFile(m_szAaptPath)) {
      int length = 0, ok = 0;
      char* out = GfxRunConsoleArgs({ArgPath(m_szAaptPath), "dump", "badging", ArgPath(m_szApkPath)}, nullptr, &length,
                                    &ok, 10000, nullptr, nullptr, nullptr);
      if (out) {
        const std::string text(out, static_cast<size_t>(length));
        free(out);
        const std::string mark = "package: name='";
        const size_t at = text.find(mark);
        // From "package: name='com.example.app' ..." the text after the opening quote up to the
        // next quote is taken; a missing closing quote gives an empty name, which the check
        // refuses.
        if (at != std::string::npos) {
          const size_t begin = at + mark.size();
          const size_t end = text.find('\'', begin);
          const std::string name = end == std::string::npos ? std::string() : text.substr(begin, end - begin);
          if (IsJavaPackageName(name))
            CopyCut(m_szApkPackageName, std::size(m_szApkPackageName), platform::Utf8ToWide(name));
          else
            AddLogMsgW(u"■ The APK's package name is not a valid Java package name; it is not used.\r\n", -1, 0, 1, 0);
        }
      }
    }
    // The app is never uninstalled first: "install -r" keeps its data.
    const std::u16string question = StrFormatT(
        u"작업이 끝났습니다(Operation was finished.)\n결과물은 출력 폴더를 확인 부탁드립니다.\n-------\nDo you want to "
        u"install APK file?\n-------\nPackgage Name : %s\nPath = %s",
        m_szApkPackageName, m_szApkPath);
    if (AskYesNo(m_hWnd, question)) {
      HCURSOR previous = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
      AddLogMsgW(u"\r\n>> Installing...APK..\r\n", -1, 0, 1, 0);
      std::vector<std::string> device = {ArgPath(m_szAdbPath)};
      if (m_szDeviceSerial[0]) {
        device.push_back("-s");
        device.push_back(ArgText(m_szDeviceSerial));
      }
      std::vector<std::string> install = device;
      install.insert(install.end(), {"install", "-r", ArgPath(m_szApkPath)});
      int length = 0, ok = 0;
      free(GfxRunConsoleArgs(install, nullptr, &length, &ok, 60000, this, &ToolOutputToLog, nullptr));
      // The launch needs a package name, so it is left out when aapt was missing or the name was
      // refused.
      if (m_szApkPackageName[0]) {
        std::vector<std::string> launch = device;
        launch.insert(launch.end(), {"shell", "monkey", "-p", ArgText(m_szApkPackageName), "-c",
                                     "android.intent.category.LAUNCHER", "1"});
        free(GfxRunConsoleArgs(launch, nullptr, &length, &ok, 10000, this, &ToolOutputToLog, nullptr));
      }
      ::SetCursor(previous);
    }
  } else if (IsFile(m_szResultFile)) {
    const std::u16string question = StrFormatT(
        u"◎작업이 끝났습니다(Operation was successfully finished.)\n-------\nPath = %s\n■ERROR : NONE\n◈WARN : "
        u"%s\n-------\n\n결과물 실행할까요?(Run program?)",
        m_szResultFile, firstWarning.c_str());
    if (AskYesNo(m_hWnd, question)) ShellOpen(m_hWnd, m_szResultFile);
  } else {
    ::MessageBox(m_hWnd,
                 StrFormatT(u"●작업이 끝났지만, 결과물은 없거나 경로다 다릅니다(코드:%d)\n결과물은 출력 폴더를 확인 "
                            u"부탁드립니다.\nOperation was finished.\n\n■ERROR : %s\n◈WARN : %s",
                            code, firstError.c_str(), firstWarning.c_str())
                     .c_str(),
                 u"SUCCESS", MB_OK | MB_ICONINFORMATION);
  }
  EnterCriticalSection(&m_csLog);
  m_bErrorScanOn = FALSE;
  LeaveCriticalSection(&m_csLog);
}

void CPng9EditorDlg::ReportVcppResult(int code) {
  if (code == PNG9_TIMER_VCPP_OPEN) {
    EnterCriticalSection(&m_csLog);
    const std::u16string path = m_szVcppResultPath;
    LeaveCriticalSection(&m_csLog);
    // The result may be a file or a folder; a path that names neither ends the report silently.
    if (!IsFile(path) && !IsFolder(path)) return;
    if (AskYesNo(m_hWnd, StrFormatT(u"VC++ 결과물을 확인 할까요?\n-------\n파일 : %s\n\nVC++ 결과물을 확인 할까요?",
                                    path.c_str())))
      ShellOpen(m_hWnd, path);
  } else if (code == PNG9_TIMER_VCPP_FAILED) {
    const TCHAR* tool = m_pRunSetting && m_pRunSetting->vc_build_tool ? m_pRunSetting->vc_build_tool : u"";
    ShowError(m_hWnd, StrFormatT(u"VC++ 컴파일에 실패했습니다.\n-------\n툴 경로 : %s\n\n환경설정을 수정해 주세요", tool));
  }
}

// ---- folder and file commands of the panel

void CPng9EditorDlg::OnOutputDirGo() {
  CopyCut(m_szResultDir, std::size(m_szResultDir), ItemText(m_hWnd, 1062, 260));
  std::u16string folder = m_szResultDir;
  // A folder typed in the panel wins; if it does not exist, the document's folder is tried before
  // the error is shown.
  if (!IsFolder(folder)) folder = FolderOf(GetDocPath());
  if (!IsFolder(folder)) {
    ShowError(m_hWnd, u"폴더가 존재하지 않습니다");
    return;
  }
  ShellOpen(m_hWnd, folder);
}

void CPng9EditorDlg::OnOutputFileRun() {
  CopyCut(m_szResultFile, std::size(m_szResultFile), ItemText(m_hWnd, 1065, 260));
  if (!IsFile(m_szResultFile)) {
    ShowError(m_hWnd, u"파일이 존재하지 않습니다");
    return;
  }
  ShellOpen(m_hWnd, m_szResultFile);
}

void CPng9EditorDlg::OnWorkDirGo() {
  if (!m_pCurPkg) {
    ShowError(m_hWnd, u"파일을 열지 않았습니다");
    return;
  }
  const std::u16string folder = FolderOf(GetDocPath());
  if (!IsFolder(folder)) {
    ShowError(m_hWnd, u"폴더가 존재하지 않거나, 파일을 열지 않았습니다");
    return;
  }
  ShellOpen(m_hWnd, folder);
}

// The logcat capture: process, files, markers, timing rows and line cutting.
#include "logcat_capture.h"

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "file_checks.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/base/sync.h"
#include "platform/base/systime.h"
#include "platform/fs/path.h"
#include "process_helpers.h"
#include "str_encoding.h"

namespace phelmor {

namespace {

constexpr DWORD kPullWaitMs = 20000;
constexpr DWORD kRootWaitMs = 10000;
// Tombstone names have two digits, 00 to 99.
constexpr int kMaxTombstones = 100;

std::string Utf8(const std::u16string& text) { return platform::WideToUtf8(text); }

// Gives null for an empty path as well as for a failed open. The callers test the pointer, so a
// capture goes on without its file.
FILE* OpenFile(const std::u16string& path, const char* mode) {
  if (path.empty()) return nullptr;
  return std::fopen(platform::NativePath(path).c_str(), mode);
}

bool Exists(const std::u16string& path) { return !path.empty() && FILEEXISTS_W(path.c_str()); }
bool IsFolder(const std::u16string& path) { return !path.empty() && DIRECTORYEXISTS_W(path.c_str()); }

// An empty folder stays empty; adding a separator would turn it into the root.
std::u16string WithBackslash(std::u16string folder) {
  if (!folder.empty() && folder.back() != u'\\' && folder.back() != u'/') folder += u'\\';
  return folder;
}

// The first of "<place>adb.exe", "<place>adb" that exists; empty when neither.
std::u16string AdbIn(const std::u16string& place) {
  for (const char16_t* name : {u"adb.exe", u"adb"}) {
    const std::u16string path = place + name;
    if (Exists(path)) return path;
  }
  return {};
}

}  // namespace

// ---- names and lookups ------------------------------------------------------------------

std::u16string MakeFileNameSafe(const std::u16string& text) {
  // Characters are replaced one for one, so the length stays the same.
  std::u16string out = text;
  for (char16_t& c : out)
    if (c < 0x20 || c == 0x7F || std::u16string_view(u"\\/:*?\"<>|").find(c) != std::u16string_view::npos)
      c = kFileNameReplacement;
  return out;
}

// The serial becomes an argument of the adb calls. A colon is allowed, as network devices have
// serials of the form host:port, and MakeFileNameSafe() replaces it where the serial goes into a
// file name.
bool IsSafeDeviceSerial(const std::u16string& serial) {
  if (serial.empty()) return false;
  for (char16_t c : serial) {
    const bool ok = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'.' ||
                    c == u'_' || c == u':' || c == u'-';
    if (!ok) return false;
  }
  return true;
}

std::u16string RefusedSerialMessage(const std::u16string& serial) {
  return u"The device serial \"" + serial +
         u"\" holds characters other than letters, digits, '.', '_', ':' and '-'.\n\nThe capture is not started.";
}

std::u16string MakeLogName(const std::u16string& model, const std::u16string& serial, const SYSTEMTIME& t) {
  return platform::StrFormatT(u"%s_%s_%04d%02d%02d_%02d%02d%02d.txt", MakeFileNameSafe(model).c_str(),
                              MakeFileNameSafe(serial).c_str(), t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                              t.wSecond);
}

// The time is that of the capture's start and is the same for all its files, so the boot number
// alone keeps the names apart: boot 3 ends in "_0003.txt". Unlike MakeLogName(), the result
// includes the folder, which must end in a separator.
std::u16string MakeBootLogPath(const std::u16string& logsFolder, const std::u16string& model,
                               const std::u16string& serial, const SYSTEMTIME& t, int boot) {
  return platform::StrFormatT(u"%s%s_%s_%04d%02d%02d_%02d%02d%02d_%04d.txt", logsFolder.c_str(),
                              MakeFileNameSafe(model).c_str(), MakeFileNameSafe(serial).c_str(), t.wYear, t.wMonth,
                              t.wDay, t.wHour, t.wMinute, t.wSecond, boot);
}

std::u16string MakeTimingPath(const std::u16string& logsFolder, const std::u16string& logName) {
  return logsFolder + logName + u"_time.csv";
}

// sdkFolder goes in and out. If it names no folder, the places below the program folder are tried
// and the one that has adb is stored in it; without a hit it stays as it was. If it is a folder,
// it gains a trailing separator even when no adb turns up.
std::u16string FindAdbProgram(std::u16string* sdkFolder, const std::u16string& programFolder) {
  std::u16string& sdk = *sdkFolder;
  if (!IsFolder(sdk)) {
    const std::u16string base = WithBackslash(programFolder);
    for (const char16_t* sub : {u"util\\", u"android-sdk\\"}) {
      const std::u16string adb = AdbIn(base + sub + u"platform-tools\\");
      if (!adb.empty()) {
        sdk = base + sub;
        return adb;
      }
    }
    return {};
  }
  sdk = WithBackslash(sdk);
  // The order decides when several copies exist: the folder itself comes first, so a user may also
  // point straight at platform-tools.
  for (const char16_t* sub : {u"", u"android-sdk\\platform-tools\\", u"platform-tools\\"}) {
    const std::u16string adb = AdbIn(sdk + sub);
    if (!adb.empty()) return adb;
  }
  return {};
}

// Counts up from tombstone_00 and stops at the first one that cannot be pulled, so a gap in the
// numbers ends the search. Returns how many were fetched.
int PullTombstoneFiles(const std::u16string& adbPath, const std::u16string& serial, const std::u16string& logPath,
                       int bootCount) {
  int pulled = 0;
  for (int n = 0; n < kMaxTombstones; ++n) {
    // With boot 2 and tombstone 5 the log path gains "_0002.05.tombstone".
    const std::u16string local = platform::StrFormatT(u"%s_%04d.%02d.tombstone", logPath.c_str(), bootCount, n);
    const std::string remote = platform::StrFormatT("/data/tombstones/tombstone_%02d", n);
    DWORD code = 0;
    const int started = GfxRunProgram({Utf8(adbPath), "-s", Utf8(serial), "pull", remote, platform::NativePath(local)},
                                      kPullWaitMs, &code);
    // The exit code alone does not decide: only a local file that is really there counts as
    // pulled.
    if (!started || code == 0xFFFFFFFFu || !Exists(local)) break;
    ++pulled;
  }
  return pulled;
}

// One element for each argument, so a program path with spaces stays whole without quoting.
std::vector<std::string> MakeCaptureArgs(const std::u16string& adbPath, const std::u16string& serial) {
  return {Utf8(adbPath), "-s", Utf8(serial), "logcat", "-v", "threadtime"};
}

// ---- the capture ----------------------------------------------------------------------------

CLogcatCapture::CLogcatCapture() = default;

CLogcatCapture::~CLogcatCapture() {
  // The threads have to be joined before the records are freed. It also has to happen outside the
  // lock, which the capture thread needs for its last steps.
  Stop(nullptr);
  std::lock_guard lock(m_lock);
  kvlog::FreeLogcatRecords(&m_records);
}

// The two reports run under different conditions: the state report is called after m_lock is
// released, the records report while it is held.
void CLogcatCapture::SetReports(void* context, StateReport state, RecordsReport records) {
  std::lock_guard lock(m_lock);
  m_context = context;
  m_fnState = state;
  m_fnRecords = records;
}

// Takes no lock, so the clock has to be set before Start() while no capture thread reads it.
void CLogcatCapture::SetClock(capture_clock_s clock) { m_clock = std::move(clock); }

DWORD CLogcatCapture::Ticks() const { return m_clock.ticks ? m_clock.ticks() : ::GetTickCount(); }

void CLogcatCapture::LocalNow(SYSTEMTIME* st) const {
  if (m_clock.localNow)
    m_clock.localNow(st);
  else
    ::GetLocalTime(st);
}

bool CLogcatCapture::Start(const capture_setup_s& setup) {
  Stop(nullptr);  // a capture that ended by itself leaves a finished thread to join
  {
    // Records of an earlier capture and the count already taken are not reset here, so the reader
    // goes on where it was.
    std::lock_guard lock(m_lock);
    m_setup = setup;
    m_text.assign(kTextBufferSize, 0);
    m_nFill = 0;
    // -1 means that no text has been stored yet.
    m_nParsePos = -1;
    m_carry.clear();
    m_nWriteCount = m_nLogCount = m_nCaptureCount = m_nBootCount = 0;
    m_dwFirstTick = m_dwEndTick = 0;
    m_firstTime = SYSTEMTIME{};
    CloseFiles();
    m_strLogPath = setup.logPath;
    m_strTimingPath = setup.timingPath;
    m_pLogFile = OpenFile(m_strLogPath, "wb");
    m_pTimingFile = OpenFile(m_strTimingPath, "wb");
    if (m_pTimingFile) {
      // sizeof counts the terminating zero, which must not reach the file.
      std::fwrite(kTimingHeader, 1, sizeof kTimingHeader - 1, m_pTimingFile);
      std::fflush(m_pTimingFile);
    }
    const std::u16string first = u"Start Log Monitoring...\r\n";
    // Goes into the line buffer for the grid only, not into the log file.
    AddCaptureText(first.c_str(), static_cast<int>(first.size()), true);
    m_nCaptureStarted = 1;
    const SYSTEMTIME& t = m_setup.startTime;
    // The counterpart for the file only: it is written directly and so neither makes a grid row
    // nor raises the counters. It uses the setup's start time, so it agrees with the boot log
    // names.
    const std::string marker = platform::StrFormatT(
        "\r\n%02d-%02d %02d:%02d:%02d.%03d I/ZUVAZAVURA( %d): LOG-CAT STARTED(%d)\r\n", t.wMonth, t.wDay, t.wHour,
        t.wMinute, t.wSecond, t.wMilliseconds, m_nCaptureStarted, m_nCaptureStarted);
    if (m_pLogFile) {
      std::fwrite(marker.data(), 1, marker.size(), m_pLogFile);
      std::fflush(m_pLogFile);
    }
  }
  // The root restart runs in its own thread next to the capture; Start() does not wait for it.
  if (setup.restartAdbAsRoot) StartAdbRootThread();
  StartCaptureThread();
  // False only when the capture thread could not be created. A program that fails to start is
  // reported later through the state report.
  return m_captureThread.joinable();
}

void CLogcatCapture::StartCaptureThread() {
  // The flags are set before the thread exists; set afterwards, they could overwrite the "ended"
  // of a thread that finished at once.
  m_stopCapture = false;
  m_bCaptureEnded = false;
  m_bRunning = true;
  try {
    m_captureThread = std::thread(&CLogcatCapture::CaptureThreadProc, this);
  } catch (const std::system_error&) {
    m_bRunning = false;
    // Without this, JoinThreads() would wait forever for a thread that never ran.
    m_bCaptureEnded = true;
  }
}

void CLogcatCapture::CaptureThreadProc(CLogcatCapture* self) {
  self->RunCaptureCommand();
  self->OnCaptureThreadEnded();
}

int CLogcatCapture::RunCaptureCommand() {
  if (m_setup.args.empty()) {
    // -2 has no case of its own, so it takes the default branch, which writes the failed marker.
    OnCaptureStateChange(-2, 0);
    return 0;
  }
  // The runner reports the start and its own failures only: "starting" is ours.
  OnCaptureStateChange(kCaptureStarting, 0);
  console_run_opts_s opts;
  // The runner is given the address of the flag, so Stop() can end it from another thread.
  opts.stop = &m_stopCapture;
  int length = 0, ok = 0;
  // Blocks until the program ends. The output arrives through the two callbacks meanwhile, so the
  // returned text is only freed.
  char* rest = GfxRunConsoleArgsEx(m_setup.args, opts, &length, &ok, 0, this, &CLogcatCapture::OnCaptureData,
                                   &CLogcatCapture::OnCaptureState);
  std::free(rest);
  if (ok)
    OnCaptureStateChange(kCaptureStopped, static_cast<DWORD>(ok));
  else
    OnCaptureStateChange(kCaptureFailed, 0);
  return 0;
}

int CLogcatCapture::OnCaptureData(void* context, const char* data, int length, int, int, int) {
  auto* self = static_cast<CLogcatCapture*>(context);
  std::lock_guard lock(self->m_lock);
  // Zero stands for "no output since the process started". The first piece sets the time, so the
  // timing row measures from the first output and not from the start.
  if (self->m_dwFirstTick == 0) {
    self->m_dwFirstTick = self->Ticks();
    self->LocalNow(&self->m_firstTime);
  }
  self->WriteCaptureBytes(data, length, true);
  return 0;
}

int CLogcatCapture::OnCaptureState(void* context, int kind, int value, DWORD number, const char*, HANDLE process, int,
                                   int) {
  auto* self = static_cast<CLogcatCapture*>(context);
  if (kind != 1) return 0;
  // The runner's event 2 is the start; its failure event is followed by its
  // result, which gives the failed report.
  if (value == 2) {
    {
      // The lock ends with this block. If it were still held at the call below, the state report
      // would run under it, since that function releases only its own hold.
      std::lock_guard lock(self->m_lock);
      self->m_hProcess = process;
      self->m_dwProcessId = number;
    }
    self->OnCaptureStateChange(kCaptureStarted, number);
  }
  return 0;
}

// The leading line break finishes an output line that was cut off, so the marker starts on a line
// of its own. Callers hold m_lock.
void CLogcatCapture::WriteMarker(const char* what, char level, bool) {
  SYSTEMTIME now{};
  LocalNow(&now);
  const std::string marker = platform::StrFormatT("\r\n%02d-%02d %02d:%02d:%02d.%03d %c/ZUVAZAVURA( %d): %s(%d)\r\n",
                                                  now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond,
                                                  now.wMilliseconds, level, m_nCaptureStarted, what, m_nCaptureStarted);
  m_carry.clear();  // a lead byte left over from the output has no trail byte to come
  WriteCaptureBytes(marker.data(), static_cast<int>(marker.size()), true);
}

// The marker and the state change under one lock, so a reader sees them together; the report
// follows after the lock is gone.
void CLogcatCapture::OnCaptureStateChange(int value, DWORD) {
  StateReport report = nullptr;
  void* context = nullptr;
  {
    std::lock_guard lock(m_lock);
    switch (value) {
      case kCaptureStarting:
        WriteMarker("PROCESS STARTING", 'I', false);
        break;
      case kCaptureStarted:
        WriteMarker("PROCESS STARTED", 'I', false);
        break;
      case kCaptureStopped:
        // Written first, while the old log is still open, so it becomes that file's last line.
        WriteMarker("PROCESS STOPPED", 'E', false);
        m_hProcess = nullptr;
        m_dwProcessId = 0;
        m_bRunning = false;
        // ProcessEnded() puts this tick into the timing row, so it has to be set before that call.
        m_dwEndTick = Ticks();
        ProcessEnded();
        break;
      // A failure writes no timing row and starts no new boot log; the files stay open until
      // Stop() or the next Start().
      default:
        WriteMarker("PROCESS FAILED", 'E', false);
        m_hProcess = nullptr;
        m_bRunning = false;
        break;
    }
    // Copied under the lock and called outside it, so a report that waits for another thread
    // cannot block one that needs the lock.
    report = m_fnState;
    context = m_context;
  }
  if (report) report(context, value <= kCaptureFailed ? kCaptureFailed : value);
}

// Closes the books on one run of the process: it adds the timing row, then moves on to the next
// log file. After Stop() has closed the files both parts are passed over, so a stopped capture
// leaves no empty boot log. The caller holds m_lock.
void CLogcatCapture::ProcessEnded() {
  if (m_pTimingFile) {
    SYSTEMTIME end{};
    LocalNow(&end);
    const SYSTEMTIME& s = m_firstTime;
    // The tick difference is unsigned, so it survives a wrap of the counter: from 0xFFFFFFF0 to
    // 0x10 is 32. The boot number is still that of the run that ended, so the first row has 0.
    const std::string row = platform::StrFormatT(
        "%d,%d,%d,%04d-%02d-%02d %02d:%02d:%02d,%04d-%02d-%02d %02d:%02d:%02d,%d,%d,%d\r\n", m_nBootCount, m_nLogCount,
        m_nCaptureCount, s.wYear, s.wMonth, s.wDay, s.wHour, s.wMinute, s.wSecond, end.wYear, end.wMonth, end.wDay,
        end.wHour, end.wMinute, end.wSecond, static_cast<int>(m_dwEndTick - m_dwFirstTick),
        static_cast<int>(m_dwFirstTick), static_cast<int>(m_dwEndTick));
    std::fwrite(row.data(), 1, row.size(), m_pTimingFile);
    std::fclose(m_pTimingFile);
    // Reopened for appending, so the row is on disk and later rows follow it.
    m_pTimingFile = OpenFile(m_strTimingPath, "ab");
  }
  if (m_pLogFile) {
    std::fclose(m_pLogFile);
    m_pLogFile = nullptr;
    // Raised after the row is written and before the new name is made, so the second log is
    // "_0001".
    ++m_nBootCount;
    m_strLogPath = MakeBootLogPath(m_setup.logsFolder, m_setup.model, m_setup.serial, m_setup.startTime, m_nBootCount);
    m_pLogFile = OpenFile(m_strLogPath, "wb");
  }
  // Back to zero, so the next output takes a new start time; m_nWriteCount goes on across boots.
  m_dwFirstTick = 0;
  m_nLogCount = 0;
  m_nCaptureCount = 0;
}

void CLogcatCapture::OnCaptureThreadEnded() {
  {
    std::lock_guard lock(m_lock);
    m_hProcess = nullptr;
    m_dwProcessId = 0;
  }
  m_bRunning = false;
  // Comes last: JoinThreads() and WaitEnded() watch this flag, so nothing of the capture may be
  // left to do after it.
  m_bCaptureEnded = true;
}

void CLogcatCapture::WriteCaptureBytes(const char* bytes, int count, bool toFile) {
  if (!m_bLogging || !bytes || count <= 0) return;
  // Already held by the calling members of this class, and taken again in AddCaptureText(), so
  // m_lock has to be a recursive mutex.
  std::lock_guard lock(m_lock);
  ++m_nWriteCount;
  ++m_nLogCount;
  if (m_pLogFile && toFile) {
    std::fwrite(bytes, 1, static_cast<size_t>(count), m_pLogFile);
    if (m_nWriteCount > kReopenAfterWrites) {
      std::fclose(m_pLogFile);
      // Append mode, since "wb" would empty the log written so far.
      m_pLogFile = OpenFile(m_strLogPath, "ab");
    } else {
      std::fflush(m_pLogFile);  // the log is read while it grows
    }
  }
  // A piece may end inside a double-byte character: its lead byte waits for
  // the next piece (the file has the bytes as they came).
  std::string piece;
  piece.reserve(m_carry.size() + static_cast<size_t>(count));
  // The swap puts the waiting byte in front and empties m_carry in one step.
  piece.swap(m_carry);
  piece.append(bytes, static_cast<size_t>(count));
  // A lead byte takes the next byte as its trail unless that cannot be one
  // (control characters and ASCII punctuation below 'A' never are).
  size_t i = 0;
  while (i < piece.size()) {
    const bool lead = ::IsDBCSLeadByte(static_cast<BYTE>(piece[i]));
    // A lead byte at the very end also steps by 2 and so runs past the end, which is the sign
    // looked for below. A lead byte before a line feed steps by 1, so the line feed is not
    // swallowed and the line still ends.
    i += lead && (i + 1 == piece.size() || static_cast<BYTE>(piece[i + 1]) >= 0x41) ? 2 : 1;
  }
  size_t whole = piece.size();
  // With 5 bytes and a lead byte at index 4, i ends at 6: four bytes are converted now and one is
  // kept.
  if (i > piece.size()) {
    whole = piece.size() - 1;
    m_carry.assign(1, piece.back());
  }
  // The piece was a single lead byte, so there is nothing to convert yet.
  if (whole == 0) return;
  int length = 0;
  TCHAR* text = StrANSItoWideChar(piece.data(), &length, static_cast<int>(whole));
  if (!text) return;
  if (length > 0) AddCaptureText(text, length, false);
  std::free(text);
}

// Stores the text behind what is already there and cuts out the finished lines. "counted" is false
// when WriteCaptureBytes() has counted the piece itself. A length of zero or less means that the
// text is measured up to its terminating zero.
void CLogcatCapture::AddCaptureText(const char16_t* text, int length, bool counted) {
  if (!text || !m_bLogging) return;
  std::lock_guard lock(m_lock);
  if (counted) {
    ++m_nWriteCount;
    ++m_nLogCount;
  }
  if (length <= 0) length = static_cast<int>(std::char_traits<char16_t>::length(text));
  if (m_text.empty() || length <= 0) return;
  if (length >= kTextRestartFill) return;  // never happens for a piece; kept off the buffer
  if (m_nFill + length >= kTextRestartFill) {
    // The buffer starts again at its beginning, with the line that still
    // waits for its line feed (dropped only when it alone would not fit).
    const int start = m_nParsePos < 0 ? m_nFill : m_nParsePos;
    const int waiting = m_nFill - start;
    if (waiting > 0 && waiting + length < kTextRestartFill) {
      // If the limit were 100, with 95 filled, parsing at 80 and 20 new characters, the 15 waiting
      // ones move to the front and the new text follows at 15. The two ranges may overlap, hence
      // memmove.
      std::memmove(m_text.data(), m_text.data() + start, static_cast<size_t>(waiting) * sizeof(char16_t));
      m_nFill = waiting;
    } else {
      m_nFill = 0;
    }
    m_nParsePos = 0;
  }
  std::memcpy(m_text.data() + m_nFill, text, static_cast<size_t>(length) * sizeof(char16_t));
  // The fill stays below kTextRestartFill after the checks above, so the terminator fits as long
  // as that limit is no larger than the buffer.
  m_text[static_cast<size_t>(m_nFill + length)] = 0;
  m_nFill += length;
  if (m_nParsePos < 0) m_nParsePos = 0;
  const size_t before = m_records.size();
  CutLines();
  // Called once for a piece that completed at least one line, and with m_lock held, mostly on the
  // capture thread. The receiver must not wait for a thread that needs this lock.
  if (m_records.size() != before && m_fnRecords) m_fnRecords(m_context);
}

// Parses up to the last line feed and leaves the rest for the next piece. For "ab\ncd" it parses
// "ab", sets the position to 3 and "cd" waits.
void CLogcatCapture::CutLines() {
  const char16_t* base = m_text.data();
  while (m_nParsePos < m_nFill) {
    const char16_t* from = base + m_nParsePos;
    const char16_t* lf = std::char_traits<char16_t>::find(from, static_cast<size_t>(m_nFill - m_nParsePos), u'\n');
    if (!lf) break;
    // The length leaves out the line feed but not a carriage return before it.
    kvlog::ParseLogcatLine(&m_records, from, static_cast<int>(lf - from));
    m_nParsePos = static_cast<int>(lf - base) + 1;
  }
}

// Hands out pointers only; the records stay with this object and are freed in its destructor, so
// they must not be used after that. Repeated calls continue where the last one ended.
void CLogcatCapture::TakeNewRecords(std::vector<const kvlog::logcat_record_s*>* out, size_t max) {
  std::lock_guard lock(m_lock);
  // With 10 records, 4 taken and a max of 3, it stops at 7. Comparing the difference keeps a very
  // large max from overflowing the sum.
  const size_t end = m_records.size() - m_nTaken > max ? m_nTaken + max : m_records.size();
  for (size_t i = m_nTaken; i < end; ++i) out->push_back(m_records[i]);
  m_nTaken = end;
}

size_t CLogcatCapture::RecordCount() const {
  std::lock_guard lock(m_lock);
  return m_records.size();
}

// Setting the pointers to null makes a second call harmless and turns later file writes into
// no-ops.
void CLogcatCapture::CloseFiles() {
  if (m_pTimingFile) std::fclose(m_pTimingFile);
  if (m_pLogFile) std::fclose(m_pLogFile);
  m_pTimingFile = m_pLogFile = nullptr;
  m_nWriteCount = 0;
}

void CLogcatCapture::Stop(const std::function<void()>& pump) {
  {
    // Only for this block: the capture thread needs the lock to write its last marker, so holding
    // it while joining would lock both up.
    std::lock_guard lock(m_lock);
    CloseFiles();
  }
  m_bRunning = false;
  m_stopCapture = true;
  m_stopAdb = true;
  JoinThreads(pump);
  // Lowered only after the joins, otherwise a thread that had not looked yet would miss the
  // request.
  m_stopCapture = false;
  m_stopAdb = false;
}

// Waits without asking the capture to stop and without joining its thread. False means that the
// time ran out first; the steady clock keeps the limit right when the system time changes.
bool CLogcatCapture::WaitEnded(int ms, const std::function<void()>& pump) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!m_bCaptureEnded.load()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    if (pump) pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

void CLogcatCapture::JoinThreads(const std::function<void()>& pump) {
  // Polls the flags before joining so that pump can run in between. If the caller is the window
  // thread, a report that waits for that thread can then finish, which a plain join would prevent.
  while (!m_bCaptureEnded.load() || m_bAdbRunning.load()) {
    if (pump) pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (m_captureThread.joinable()) m_captureThread.join();
  if (m_adbThread.joinable()) m_adbThread.join();
}

void CLogcatCapture::StartAdbRootThread() {
  // A request during a running restart is dropped.
  if (m_bAdbRunning.load()) return;
  // Assigning to a std::thread that is still joinable would end the program.
  if (m_adbThread.joinable()) m_adbThread.join();  // a restart that has finished
  m_stopAdb = false;
  m_bAdbRunning = true;
  try {
    m_adbThread = std::thread(&CLogcatCapture::AdbRootThreadProc, this);
  } catch (const std::system_error&) {
    // Cleared again because JoinThreads() waits for this flag too.
    m_bAdbRunning = false;
  }
}

void CLogcatCapture::AdbRootThreadProc() {
  // Read without the lock: Start() replaces m_setup only after Stop() has joined this thread.
  const std::string adb = Utf8(m_setup.adbPath);
  RunProcessAndWait({adb, "kill-server"}, INFINITE);
  // Skipped when a stop came during the first command. The root step has a time limit, the one
  // before has none.
  if (!m_stopAdb.load()) RunProcessAndWait({adb, "root"}, kRootWaitMs);
  m_bAdbRunning = false;
}

DWORD CLogcatCapture::RunProcessAndWait(const std::vector<std::string>& args, DWORD waitMs) {
  if (args.empty() || args[0].empty()) return 0;
  // Zero means start and do not wait, so the program's own result is never known here.
  if (waitMs == 0) {
    PROCESS_INFORMATION pi{};
    if (!GfxStartProgram(args, true, &pi)) return 0;
    CloseHandle(pi.hProcess);
    return 0;
  }
  DWORD code = 0;
  console_run_opts_s opts;
  opts.stop = &m_stopAdb;
  opts.exitCode = &code;
  int length = 0, ok = 0;
  // INFINITE is passed on as 0, the same value the capture uses for its open-ended run. Raising
  // m_stopAdb still ends the wait.
  char* out = GfxRunConsoleArgsEx(args, opts, &length, &ok, waitMs == INFINITE ? 0 : waitMs, nullptr, nullptr, nullptr);
  std::free(out);
  // The value 0xFFFFFFFF is folded into 0, so a caller cannot tell it from an exit code of 0.
  return code == 0xFFFFFFFFu ? 0 : code;
}

// Returns a copy made under the lock, because the capture thread changes the path when a boot
// ends.
std::u16string CLogcatCapture::LogPath() const {
  std::lock_guard lock(m_lock);
  return m_strLogPath;
}
std::u16string CLogcatCapture::TimingPath() const {
  std::lock_guard lock(m_lock);
  return m_strTimingPath;
}
int CLogcatCapture::BootCount() const {
  std::lock_guard lock(m_lock);
  return m_nBootCount;
}
// Counts the pieces since the current boot began, whereas WriteCount() runs on until the files are
// closed.
int CLogcatCapture::LogCount() const {
  std::lock_guard lock(m_lock);
  return m_nLogCount;
}
int CLogcatCapture::WriteCount() const {
  std::lock_guard lock(m_lock);
  return m_nWriteCount;
}
bool CLogcatCapture::IsLogOpen() const {
  std::lock_guard lock(m_lock);
  return m_pLogFile != nullptr;
}
int CLogcatCapture::TextFill() const {
  std::lock_guard lock(m_lock);
  return m_nFill;
}
bool CLogcatCapture::IsTimingOpen() const {
  std::lock_guard lock(m_lock);
  return m_pTimingFile != nullptr;
}

}  // namespace phelmor

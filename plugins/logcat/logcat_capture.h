#pragma once
// The logcat capture of the log viewer, without any window: one adb logcat
// process per capture on a thread of its own, every output piece written
// unchanged to the log file, converted to text, cut into lines and parsed
// into records; the process's state reports as marker lines in the same log;
// a timing row per process end and the next log file for the next boot.
//
// The view learns of state changes and new records through two plain
// callbacks, both called on the capture thread; it hands them to its own
// thread and takes the records from TakeNewRecords there. Besides the
// capture: the adb lookup, the device serial check, the file names and the
// tombstone pull, so that all of it runs without a window.
#include <atomic>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "logcat_record.h"
#include "platform/base/types.h"

namespace phelmor {

// ---- names and lookups ------------------------------------------------------------------
// The character that takes the place of one a file name cannot hold.
inline constexpr char16_t kFileNameReplacement = u'_';
// The text with every character that cannot stand in a file name (path
// separators, ':', '*', '?', '"', '<', '>', '|', control characters) made '_'.
std::u16string MakeFileNameSafe(const std::u16string& text);
// True when the serial is not empty and holds only A-Z, a-z, 0-9, '.', '_', ':' and '-'.
bool IsSafeDeviceSerial(const std::u16string& serial);
// The message for a serial that IsSafeDeviceSerial refuses.
std::u16string RefusedSerialMessage(const std::u16string& serial);

// The log name "<model>_<serial>_YYYYMMDD_HHMMSS.txt" (model and serial made safe).
std::u16string MakeLogName(const std::u16string& model, const std::u16string& serial, const SYSTEMTIME& start);
// The log of boot `boot`: "<logs><model>_<serial>_YYYYMMDD_HHMMSS_NNNN.txt".
std::u16string MakeBootLogPath(const std::u16string& logsFolder, const std::u16string& model,
                               const std::u16string& serial, const SYSTEMTIME& start, int boot);
// The timing path: the logs folder, the log name (extension included), "_time.csv".
std::u16string MakeTimingPath(const std::u16string& logsFolder, const std::u16string& logName);

// The adb program of an SDK folder (system form). With an SDK folder that is
// not an existing folder: "util\platform-tools\" then "android-sdk\platform-tools\"
// of the program folder, *sdkFolder becoming "util\" or "android-sdk\" of it
// when found there; else "", "android-sdk\platform-tools\" and "platform-tools\"
// of the SDK folder (a trailing '\' added). In each place "adb.exe" is tried
// before "adb". The path found, or empty.
std::u16string FindAdbProgram(std::u16string* sdkFolder, const std::u16string& programFolder);

// Pulls /data/tombstones/tombstone_NN (NN = 00 .. 99) into
// "<logPath>_<boot:04>.<NN:02>.tombstone" until a pull leaves no local file
// or 20 s pass for one pull. The number of files pulled.
int PullTombstoneFiles(const std::u16string& adbPath, const std::u16string& serial, const std::u16string& logPath,
                       int bootCount);

// The argument vector of the capture: adb, "-s", serial, "logcat", "-v", "threadtime".
std::vector<std::string> MakeCaptureArgs(const std::u16string& adbPath, const std::u16string& serial);

// ---- the capture ----------------------------------------------------------------------------
// Clock of the capture (ticks in milliseconds since system start; local time).
struct capture_clock_s {
  std::function<DWORD()> ticks;
  std::function<void(SYSTEMTIME*)> localNow;
};

// What a capture starts with.
struct capture_setup_s {
  std::u16string logsFolder;  // system form, trailing '\'
  std::u16string model;       // as the device list gives them
  std::u16string serial;
  SYSTEMTIME startTime{};     // names of the files; the capture-start marker
  std::u16string logPath;     // logs folder + MakeLogName
  std::u16string timingPath;  // MakeTimingPath
  std::u16string adbPath;     // for the adb restart
  bool restartAdbAsRoot = false;
  std::vector<std::string> args;  // the command; empty: the failed marker at once
};

// State values of a report: 1 starting, 2 started, 0 stopped, -1/-2 failed.
enum capture_state_e { kCaptureStopped = 0, kCaptureStarting = 1, kCaptureStarted = 2, kCaptureFailed = -1 };

inline constexpr int kTextBufferSize = 10240;
inline constexpr int kTextRestartFill = 5000;
inline constexpr int kReopenAfterWrites = 50;
inline constexpr const char kTimingHeader[] =
    "Boot-Cnt,Log-Count,Capture-Count,Start-Time,End-Time,Gap,Start-Tick,End-Tick\r\n";

class CLogcatCapture {
 public:
  // (context, state value): after the marker of a state report is written.
  using StateReport = void (*)(void* context, int state);
  // (context): records were added (TakeNewRecords has them).
  using RecordsReport = void (*)(void* context);

  CLogcatCapture();
  ~CLogcatCapture();  // Stop, then the records freed
  CLogcatCapture(const CLogcatCapture&) = delete;
  CLogcatCapture& operator=(const CLogcatCapture&) = delete;

  void SetReports(void* context, StateReport state, RecordsReport records);
  // Replaces the clock (tests); empty members keep the system's.
  void SetClock(capture_clock_s clock);

  // Opens the files, writes the start line and marker, starts the adb restart
  // (when asked) and the capture thread. A capture still running is stopped
  // first. False when the capture thread could not be made.
  bool Start(const capture_setup_s& setup);
  // The user's stop: both files closed (no timing row), the process ended,
  // the capture and adb threads joined; `pump` (may be null) runs between
  // short waits so that the caller's thread keeps handling its messages.
  void Stop(const std::function<void()>& pump = nullptr);
  // True from Start until the process ends by itself or Stop.
  bool IsRunning() const { return m_bRunning.load(); }
  // Waits (pumping) until the capture thread has ended; false after `ms`.
  bool WaitEnded(int ms, const std::function<void()>& pump = nullptr);

  // The byte path (log file and display) and the text path (display only).
  void WriteCaptureBytes(const char* bytes, int count, bool toFile);
  void AddCaptureText(const char16_t* text, int length, bool counted);

  // Records added since the last call (in order, at most `max`), for the grid.
  void TakeNewRecords(std::vector<const kvlog::logcat_record_s*>* out, size_t max = static_cast<size_t>(-1));
  size_t RecordCount() const;

  // What a capture holds (for the view and tests).
  std::u16string LogPath() const;
  std::u16string TimingPath() const;
  int BootCount() const;
  int LogCount() const;
  int WriteCount() const;
  bool IsLogOpen() const;
  bool IsTimingOpen() const;
  int TextFill() const;  // characters in the text buffer
  void SetLogging(bool on) { m_bLogging = on; }

 private:
  static void CaptureThreadProc(CLogcatCapture* self);
  int RunCaptureCommand();
  static int OnCaptureData(void* context, const char* data, int length, int, int, int);
  static int OnCaptureState(void* context, int kind, int value, DWORD number, const char* text, HANDLE process, int,
                            int);
  void OnCaptureStateChange(int value, DWORD number);
  void OnCaptureThreadEnded();
  void ProcessEnded();
  void WriteMarker(const char* what, char level, bool toFileOnly);
  void StartCaptureThread();
  void StartAdbRootThread();
  void AdbRootThreadProc();
  DWORD RunProcessAndWait(const std::vector<std::string>& args, DWORD waitMs);
  void JoinThreads(const std::function<void()>& pump);
  void CloseFiles();
  void CutLines();
  DWORD Ticks() const;
  void LocalNow(SYSTEMTIME* st) const;

  mutable std::recursive_mutex m_lock;  // files, counters, text buffer, records
  capture_setup_s m_setup;
  capture_clock_s m_clock;
  void* m_context = nullptr;
  StateReport m_fnState = nullptr;
  RecordsReport m_fnRecords = nullptr;

  std::thread m_captureThread;
  std::thread m_adbThread;
  std::atomic<bool> m_bRunning{false};
  std::atomic<bool> m_bCaptureEnded{true};
  std::atomic<bool> m_bAdbRunning{false};
  std::atomic<bool> m_stopCapture{false};
  std::atomic<bool> m_stopAdb{false};
  std::atomic<bool> m_bLogging{true};

  FILE* m_pLogFile = nullptr;
  FILE* m_pTimingFile = nullptr;
  std::u16string m_strLogPath;
  std::u16string m_strTimingPath;
  int m_nWriteCount = 0;
  int m_nLogCount = 0;
  int m_nCaptureCount = 0;
  int m_nBootCount = 0;
  DWORD m_dwFirstTick = 0;
  SYSTEMTIME m_firstTime{};
  DWORD m_dwEndTick = 0;
  int m_nCaptureStarted = 0;
  HANDLE m_hProcess = nullptr;
  DWORD m_dwProcessId = 0;

  std::vector<char16_t> m_text;  // the text buffer
  int m_nFill = 0;
  int m_nParsePos = -1;  // start of the waiting line; -1 none
  std::string m_carry;   // a lead byte whose trail byte is in the next piece

  kvlog::LogcatRecordList m_records;
  size_t m_nTaken = 0;
};

}  // namespace phelmor

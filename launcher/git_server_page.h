#pragma once
// The working half of the launcher's Git server page: it runs the gitblit
// start command as a console child on a watcher thread (again whenever it
// ends while the page wants the server running), keeps the server's output in
// a bounded log buffer and view, turns its log lines into events (event rows,
// the daily auth file and the data database) and backs changed repositories
// up into archives with 7-Zip. Window-free: the page's dialog shows `View()`
// and `Rows()`; everything here may be called from the UI, watcher and backup
// threads, and one lock serialises the log, the rows and the event writes.
#include <sqlite3.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct app_run_setting_s;
namespace platform {
class ApplicationProfile;
}

// One row of the page's event list (the kind, time, user, repository and comment items).
struct git_auth_row_s {
  std::u16string kind, time, user, repo, comment;
  bool modified = false;
  bool operator==(const git_auth_row_s&) const = default;
};

// One event as the data database keeps it (WX_GIT_LOG, and WX_GIT_REPOSITORY for its repository).
struct git_event_s {
  int status = 0;
  std::u16string kind, user, repo, branch, message, time, remote, commit;
  uint64_t size = 0;
};

// Writes one event: nothing without a database or a time. A repository never
// seen gets its row (is_updated 1); a PUSH marks a known one updated and keeps
// its commit and short commit; other kinds leave it alone. Repository paths
// that are not plain relative ".git" paths get no repository row. Every value
// is a bound parameter; failures are dropped. Serialised over the process.
// Returns 0.
int GitWriteLog(sqlite3* db, const git_event_s& event);

// The same writes over statements prepared once for one database (the page's
// server output gives thousands of events). Finalised with the writer, which
// must go before its database is closed.
class CGitEventWriter {
 public:
  explicit CGitEventWriter(sqlite3* db);
  ~CGitEventWriter();
  CGitEventWriter(const CGitEventWriter&) = delete;
  CGitEventWriter& operator=(const CGitEventWriter&) = delete;
  int Write(const git_event_s& event);
  sqlite3* Db() const { return m_db; }

 private:
  sqlite3_stmt* Statement(int which);
  sqlite3* m_db;
  sqlite3_stmt* m_st[4] = {};
};

// A repository path the server named is accepted only when it is relative,
// ends in ".git" and holds no "..", quote or control character.
bool GitIsSafeRepoPath(std::u16string_view path);

// A CSV field: as it is, or in double quotes (inner quotes doubled) when it
// holds ',', '"', CR or LF.
std::u16string GitCsvField(std::u16string_view value);

class CGitServerPage {
 public:
  static constexpr int kLogBufferChars = 10240;
  static constexpr int kViewLimit = 5000;
  static constexpr int kLineLimit = 499;
  static constexpr int kMaxRows = 100;
  static constexpr int kBackupHour = 6;
  static constexpr int kBackupMinute = 0;

  CGitServerPage();
  ~CGitServerPage();
  CGitServerPage(const CGitServerPage&) = delete;
  CGitServerPage& operator=(const CGitServerPage&) = delete;

  // ---- set-up (system paths with '\\' as the page keeps them)
  void SetInstance(int instance) { m_nInstance = instance; }
  void SetLogsFolder(const std::u16string& folder);  // with a trailing separator; created when missing
  void SetCommands(const std::u16string& startCmd, const std::u16string& stopCmd);
  void SetBackup(const std::u16string& folder, const std::u16string& password, const std::u16string& sevenZip);
  void SetDatabase(sqlite3* db);
  // The page's profile values (section "Settings", each key "<name>-<instance>"):
  // the two command paths, the auto-start flag and the backup weekday. Empty
  // commands are taken from GIT_START_CMD / GIT_STOP_CMD; the backup folder,
  // password and 7-Zip program come from the run settings.
  void LoadSettings(const platform::ApplicationProfile& profile, const app_run_setting_s* run);
  void SaveSettings(platform::ApplicationProfile& profile) const;
  bool AutoStart() const { return m_bAutoStart; }
  void SetAutoStart(bool on) { m_bAutoStart = on; }
  int BackupWeekDay() const { return m_nBackupWeekDay; }
  std::u16string StartCommand() const;
  std::u16string StopCommand() const;
  // The dialog's OnInitDialog: texts given to the log before it are dropped.
  void SetInitialised(bool on) { m_bInitialised = on; }

  // ---- the log (any thread)
  // Appends `length` characters of the text (0 or less: all of it). `toFile`
  // writes it to the daily log file, `count` counts it as a server output
  // piece, `lineBreak` appends "\r\n" to the view after it. With a buffer the
  // complete lines are parsed into events.
  void AppendLog(const char16_t* text, int length, bool toFile, bool count, bool lineBreak);
  void AppendLog(const std::u16string& text) { AppendLog(text.c_str(), static_cast<int>(text.size()), false, false, false); }
  // A server output piece in the console code page (UTF-8 here); a character
  // split over two pieces is joined.
  void AppendServerOutput(const char* bytes, int length);
  // Allocates the log buffer when there is none (the first start does it).
  void EnsureLogBuffer();
  void ReleaseLogBuffer();
  // Adds an event row (the list holds at most 100, then starts over) and its daily auth line.
  void AddAuthRow(const std::u16string& kind, const std::u16string& time, const std::u16string& user,
                  const std::u16string& repo, const std::u16string& comment);
  // Opens the daily files of the local date when the open ones are of another day. True when the log file is open.
  bool OpenDailyFiles();
  void CloseDailyFiles();

  // ---- the server
  // Starts (again, when it runs: the stop command runs first) or stops the server. The running flag.
  bool SetServerRunning(bool run);
  bool IsRunning() const { return m_bRunning; }
  bool HasStarted() const { return m_bStarted; }
  bool StopRequested() const { return m_bStopRequest; }
  std::u16string StatusText() const;

  // ---- requests from the page's button and the main window's menu
  // Asks (Yes/No) with the text and caption; true for Yes.
  using AskFn = std::function<bool(const std::u16string& text, const std::u16string& caption)>;
  // Shows an error message with its caption.
  using ErrorFn = std::function<void(const std::u16string& text, const std::u16string& caption)>;
  // Starts the server when it is stopped and stops it when it runs, after
  // asking. The stop command file is required for both. The running flag,
  // or 0 when the request was declined or refused.
  int ToggleServer(const AskFn& ask, const ErrorFn& error);
  // The manual backup: asks, then backs up all repositories; the error when the Git folder is missing.
  void ManualBackup(const AskFn& ask, const ErrorFn& error);
  // The question of the folder button; empty when the start command file does not exist.
  std::u16string OpenFolderQuestion() const;
  std::u16string BackupFolder() const;

  // ---- backup
  // Starts the backup thread unless one runs (all repositories or the changed ones only).
  void StartBackupThread(bool all);
  bool BackupRunning() const { return m_bBackupRunning; }
  void WaitBackup();
  // Archives the repositories (all, or those marked updated) of the Git folder into the backup folder;
  // the number archived.
  int BackupRepositories(bool all, const std::u16string& gitFolder, const std::u16string& password,
                         const std::u16string& backupFolder);
  // The page's one-second tick: the clock label's text; starts the weekly backup when it is due.
  std::u16string OnClockTick();
  void SetBackupWeekDay(int day) { m_nBackupWeekDay = day; }
  int LastBackupWeekDay() const { return m_nLastBackupWeekDay; }

  // ---- what the dialog shows
  std::u16string View() const;
  size_t ViewLength() const;
  std::vector<git_auth_row_s> Rows() const;
  // The user changed a value of the row at `index` (in Rows()): it stays marked modified.
  void SetRowModified(size_t index);
  std::u16string GitFolder() const;
  // Called (under the page's lock) when the view, the rows or the running state changed.
  std::function<void()> onChanged;

 private:
  void ParseBuffer();
  void ParseLine(const std::u16string& line, const std::u16string& now);
  void Event(int status, const char16_t* kind, const std::u16string& now, const std::u16string& user = {},
             const std::u16string& repo = {}, const std::u16string& branch = {}, const std::u16string& message = {},
             const std::u16string& remote = {}, const std::u16string& commit = {}, uint64_t size = 0);
  void SetStatus(const std::u16string& text);
  void RunServerCommand(bool start, int attempt);
  void WatchThread();
  void EndWatcher();
  void EndSteps();
  void BackupThread();
  void Notify();

  mutable std::recursive_mutex m_lock;
  int m_nInstance = 1;
  bool m_bAutoStart = false;
  std::u16string m_logsFolder, m_startCmd, m_stopCmd, m_backupFolder, m_backupPw, m_sevenZip;
  sqlite3* m_db = nullptr;
  std::unique_ptr<CGitEventWriter> m_writer;
  std::atomic<bool> m_bInitialised{false};

  // log buffer, view and parse state
  bool m_bHasBuffer = false;
  std::u16string m_buffer;  // the used part of the buffer
  size_t m_parsePos = 0;    // just after the line feed where the last parse stopped
  std::u16string m_view;
  std::string m_pendingBytes;  // an unfinished character of the server's output
  int m_nPieces = 0;

  // daily files
  FILE* m_logFile = nullptr;
  FILE* m_authFile = nullptr;
  std::string m_logPath, m_authPath;
  int m_fileDate = 0;  // yyyymmdd
  std::vector<git_auth_row_s> m_rows;
  int m_nRowsWritten = 0;

  // server
  std::atomic<bool> m_bRunning{false}, m_bStopRequest{false}, m_bStarted{false};
  std::atomic<bool> m_watchEnd{false};   // the watcher neither restarts nor runs its end steps
  std::atomic<bool> m_serverStop{false};  // the running start command's own stop switch
  std::atomic<bool> m_watcherDone{true};
  std::thread m_watcher;
  std::mutex m_runLock;  // one start or stop at a time: the window's thread and the backup thread both ask
  std::u16string m_status;
  std::u16string m_startTime;

  // backup
  std::mutex m_backupLock;
  std::thread m_backup;
  std::atomic<bool> m_bBackupRunning{false}, m_bFullBackup{false};
  std::atomic<bool> m_bClosing{false};  // the page is going: a backup does not start the server again
  int m_nBackupWeekDay = 1;
  std::atomic<int> m_nLastBackupWeekDay{-1};
  int m_nLastTriggerDate = 0;  // yyyymmdd of the last weekly start: once a day
};

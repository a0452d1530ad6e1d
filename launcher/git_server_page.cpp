// The Git server page's log, parser, events, server runs and backups.
#include "git_server_page.h"

#include <cctype>
#include <chrono>
#include <cstring>
#include <filesystem>

#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "app_run_setting.h"
#include "platform/fs/path.h"
#include "platform/sys/profile.h"
#include "process_helpers.h"
#include "window_helpers.h"

namespace {

namespace fs = std::filesystem;
using std::u16string;

std::string Native(const u16string& systemPath) { return platform::ResolveExisting(platform::NativePath(systemPath)); }

// An empty path, a missing file and a failed lookup all give false: the error_code overload
// reports a file system error through `ec` instead of throwing, which matters because worker
// threads call this too.
bool FileExists(const u16string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  return fs::is_regular_file(Native(path), ec);
}

bool FolderExists(const u16string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  return fs::is_directory(Native(path), ec);
}

u16string W(const std::string& utf8) { return platform::Utf8ToWide(utf8); }

// The argument list always has six numbers; snprintf ignores those the format does not use, so
// callers pad with zeros. The result is cut at 63 bytes.
u16string Format(const char* fmt, int a, int b, int c, int d, int e, int f) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, a, b, c, d, e, f);
  return W(buf);
}

// Every field is zero padded, which gives a fixed 19 characters, so sorting these texts as plain
// strings also sorts them by time.
u16string TimeText(const SYSTEMTIME& t) {
  return Format("%04d-%02d-%02d %02d:%02d:%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
}

u16string Now() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  return TimeText(t);
}

// The folder part of a command path, with its trailing separator.
u16string FolderOf(const u16string& path) {
  // "C:\git\start.cmd" gives "C:\git\". A bare file name has no folder part and gives an empty
  // text, which FolderExists then reports as missing.
  const size_t cut = path.find_last_of(u"\\/");
  return cut == u16string::npos ? u16string() : path.substr(0, cut + 1);
}

// compare clamps its range to the end of `s`, so a text shorter than the prefix simply compares
// unequal.
bool StartsWith(const u16string& s, std::u16string_view p) { return s.compare(0, p.size(), p) == 0; }

// The text up to and with its first ".git".
u16string CutAfterGit(const u16string& s) {
  // "team/app.git (from" gives "team/app.git". A text without ".git" comes back whole and is
  // refused later by GitIsSafeRepoPath, which demands that ending.
  const size_t at = s.find(u".git");
  return at == u16string::npos ? s : s.substr(0, at + 4);
}

// Only `s` is lowered, so `tail` must be given in lower case or it can never match.
bool EndsWithNoCase(const std::string& s, const char* tail) {
  const size_t n = std::strlen(tail);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != tail[i]) return false;
  return true;
}

// The command file's argument vector: a script through /bin/sh, anything else as a program.
std::vector<std::string> CommandArgs(const u16string& path) {
  // Program and path are separate vector elements, so a blank in the path needs no quoting. A
  // script goes through the shell and therefore needs no execute permission of its own.
  const std::string native = Native(path);
  if (EndsWithNoCase(native, ".sh") || EndsWithNoCase(native, ".cmd") || EndsWithNoCase(native, ".bat"))
    return {"/bin/sh", native};
  return {native};
}

// Writes each UTF-16 unit low byte first, whatever the byte order of the machine, and adds no byte
// order mark. A null file or an empty text is a no-op, so callers need not test the handle.
void WriteUtf16(FILE* f, const u16string& text) {
  if (!f || text.empty()) return;
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (char16_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  std::fwrite(bytes.data(), 1, bytes.size(), f);
}

// Append mode continues the day's file after a restart, and binary mode keeps the two-byte units
// from being altered by line end translation. An empty path or a failed open gives null.
FILE* OpenAppend(const std::string& path) { return path.empty() ? nullptr : std::fopen(path.c_str(), "ab"); }

std::mutex g_eventLock;  // the one data.db connection is reached from several threads

// `utf8` dies when this function returns but the statement is stepped later; SQLITE_TRANSIENT
// makes SQLite take its own copy first.
void Bind(sqlite3_stmt* st, int index, const u16string& text) {
  const std::string utf8 = platform::WideToUtf8(text);
  sqlite3_bind_text(st, index, utf8.c_str(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

// The text must end with a zero unit. AppendLog relies on this when it is called without a length.
int LengthOf(const char16_t* text) {
  int n = 0;
  while (text[n]) ++n;
  return n;
}

}  // namespace

// ---- helpers ------------------------------------------------------------------------------------------

bool GitIsSafeRepoPath(std::u16string_view path) {
  // Accepts relative repository paths such as "team/app.git". The size test refuses a bare ".git"
  // and also guarantees that the substr and the index reads below stay in range.
  if (path.size() <= 4 || path.substr(path.size() - 4) != u".git") return false;
  // Refuses rooted paths and drive forms such as "C:app.git", because the backup appends this path
  // to the repository folder.
  if (path[0] == u'/' || path[0] == u'\\' || (path.size() > 1 && path[1] == u':')) return false;
  // The test is on the two dots themselves, not on whole path parts, so a name like "a..b.git" is
  // refused as well.
  if (path.find(u"..") != std::u16string_view::npos) return false;
  for (char16_t c : path)
    if (c < 0x20 || c == 0x7F || c == u'"' || c == u'\'' || c == u'`' || c == u':') return false;
  return true;
}

// A plain value passes unchanged. One with a comma, quote or line break is put in quotes and its
// inner quotes are doubled: a"b becomes "a""b".
std::u16string GitCsvField(std::u16string_view value) {
  if (value.find_first_of(u",\"\r\n") == std::u16string_view::npos) return u16string(value);
  u16string out = u"\"";
  for (char16_t c : value) {
    if (c == u'"') out.push_back(u'"');
    out.push_back(c);
  }
  out.push_back(u'"');
  return out;
}

namespace {
// Statement() picks from this table by position: 0 looks a repository up, 1 adds it, 2 marks it
// changed by a push, 3 adds the log row. A reordered entry or placeholder must be matched by the
// indexes and Bind calls in Write.
const char* const kEventSql[] = {
    "SELECT com_idx, mod_date FROM WX_GIT_REPOSITORY WHERE repo_path = ? LIMIT 1",
    "INSERT INTO WX_GIT_REPOSITORY (com_idx, repo_path, is_valid, is_updated, reg_date, mod_date) VALUES (1, ?, 1, 1, "
    "?, ?)",
    "UPDATE WX_GIT_REPOSITORY SET is_updated = 1, mod_date = ?, commit_id = ?, commit_id2 = ? WHERE com_idx = 1 AND "
    "repo_path = ?",
    "INSERT INTO WX_GIT_LOG (log_time, status, status_code, user_id, repo_name, branch_name, log_msg, remote_ip, "
    "commit_id, file_size) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
};
}  // namespace

// The connection is only borrowed. It has to stay open until this object is gone, because the
// cached statements belong to it.
CGitEventWriter::CGitEventWriter(sqlite3* db) : m_db(db) {}

CGitEventWriter::~CGitEventWriter() {
  // Entries that were never prepared are still null, and sqlite3_finalize accepts null as a no-op.
  for (sqlite3_stmt* st : m_st) sqlite3_finalize(st);
}

// Prepares a statement at its first use and keeps it for later events; a failed prepare leaves
// null, so the next call tries again. The cached statements are shared, hence the caller must hold
// g_eventLock.
sqlite3_stmt* CGitEventWriter::Statement(int which) {
  sqlite3_stmt*& st = m_st[which];
  if (!st && sqlite3_prepare_v3(m_db, kEventSql[which], -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    st = nullptr;
  }
  if (st) {
    // The reset makes the statement runnable again but keeps old parameter values; clearing the
    // bindings stops a value of the previous event from slipping into this one.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
  }
  return st;
}

// Writes one event in up to two steps: the repository table is brought up to date when the event
// names an accepted path, then the log row is added in any case. Failed SQL steps are ignored and
// the result is 0 on every path.
int CGitEventWriter::Write(const git_event_s& e) {
  if (!m_db || e.time.empty()) return 0;
  std::lock_guard lock(g_eventLock);
  if (!e.repo.empty() && GitIsSafeRepoPath(e.repo)) {
    bool found = false;
    if (sqlite3_stmt* st = Statement(0)) {
      Bind(st, 1, e.repo);
      found = sqlite3_step(st) == SQLITE_ROW;
      sqlite3_reset(st);
    }
    // The first event of any kind registers an unknown repository, and the INSERT sets is_updated
    // to 1, so the next backup of changed repositories includes it.
    if (!found) {
      if (sqlite3_stmt* st = Statement(1)) {
        Bind(st, 1, e.repo);
        Bind(st, 2, e.time);
        Bind(st, 3, e.time);
        sqlite3_step(st);
        sqlite3_reset(st);
      }
    } else if (e.kind.size() == 4 && std::toupper(e.kind[0]) == 'P' && std::toupper(e.kind[1]) == 'U' &&
               std::toupper(e.kind[2]) == 'S' && std::toupper(e.kind[3]) == 'H') {
      // For a known repository only a PUSH sets is_updated again. A pull or the BACKUP.OK event
      // leaves the flag alone, otherwise each backup would mark its own repository as changed.
      if (sqlite3_stmt* st = Statement(2)) {
        Bind(st, 1, e.time);
        Bind(st, 2, e.commit);
        Bind(st, 3, e.commit.substr(0, 7));
        // The first seven characters become commit_id2, which later appears in the archive name
        // after "_base_". An empty commit gives an empty text here, as substr at position 0 is
        // valid.
        Bind(st, 4, e.repo);
        sqlite3_step(st);
        sqlite3_reset(st);
      }
    }
  }
  if (sqlite3_stmt* st = Statement(3)) {
    Bind(st, 1, e.time);
    sqlite3_bind_int(st, 2, e.status);
    Bind(st, 3, e.kind);
    Bind(st, 4, e.user);
    Bind(st, 5, e.repo);
    Bind(st, 6, e.branch);
    Bind(st, 7, e.message);
    Bind(st, 8, e.remote);
    Bind(st, 9, e.commit);
    sqlite3_bind_int64(st, 10, static_cast<sqlite3_int64>(e.size));
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  return 0;
}

// For single events outside the page: the temporary writer prepares its statements and finalizes
// them again on return. The page keeps one writer alive instead and so reuses them.
int GitWriteLog(sqlite3* db, const git_event_s& e) {
  if (!db || e.time.empty()) return 0;
  CGitEventWriter writer(db);
  return writer.Write(e);
}

// ---- the page -----------------------------------------------------------------------------------------

CGitServerPage::CGitServerPage() = default;

// Replacing the writer destroys the previous one, which finalizes its statements, so the former
// connection must still be open at this moment.
void CGitServerPage::SetDatabase(sqlite3* db) {
  std::lock_guard lock(m_lock);
  m_db = db;
  m_writer = db ? std::make_unique<CGitEventWriter>(db) : nullptr;
}

CGitServerPage::~CGitServerPage() {
  // A backup still running finishes first (it may stop the server and would
  // otherwise start it again while the page goes).
  m_bClosing = true;
  WaitBackup();
  // m_watchEnd must be set before m_serverStop. RunServerCommand clears m_serverStop and then
  // tests m_watchEnd, so with this order a starting watcher either sees the end flag or keeps the
  // stop switch; reversed, it could clear the switch and run on.
  m_watchEnd = true;
  m_serverStop = true;
  // Destroying a std::thread that is still joinable terminates the program, so the join is
  // required even when the watcher has already finished.
  if (m_watcher.joinable()) m_watcher.join();
  WaitBackup();
  // Files and writer go only after both threads are joined, since either thread may append, add
  // rows or write events up to its last step.
  CloseDailyFiles();
  m_writer.reset();
}

// Closes the folder with a separator and creates it. With an empty folder no daily file is opened.
// Files already open stay in use until OpenDailyFiles next opens new ones.
void CGitServerPage::SetLogsFolder(const u16string& folder) {
  std::lock_guard lock(m_lock);
  m_logsFolder = folder;
  if (!m_logsFolder.empty() && m_logsFolder.back() != u'\\' && m_logsFolder.back() != u'/') m_logsFolder += u'\\';
  std::error_code ec;
  if (!m_logsFolder.empty()) fs::create_directories(platform::NativePath(m_logsFolder), ec);  // a failure is ignored
}

namespace {
// Name and instance are joined with a dash, "GIT-WorkFolder" and 2 giving "GIT-WorkFolder-2", so
// several instances keep separate values in one section.
u16string ProfileKey(const char16_t* name, int instance) {
  return u16string(name) + u"-" + platform::Utf8ToWide(std::to_string(instance));
}
// Constructing a string from a null pointer is undefined, so an unset field of the run settings
// becomes an empty text here.
u16string Text(const TCHAR* t) { return t ? u16string(t) : u16string(); }
}  // namespace

// The profile values come first, and the run settings fill only commands that are still empty.
// Backup folder, password and 7-Zip path come from the run settings alone; without them these
// three keep their present values.
void CGitServerPage::LoadSettings(const platform::ApplicationProfile& profile, const app_run_setting_s* run) {
  std::lock_guard lock(m_lock);
  m_startCmd = profile.GetProfileString(u"Settings", ProfileKey(u"GIT-WorkFolder", m_nInstance).c_str(), u"");
  m_stopCmd = profile.GetProfileString(u"Settings", ProfileKey(u"GIT-m_szGitStopCmd", m_nInstance).c_str(), u"");
  m_bAutoStart =
      profile.GetProfileInt(u"Settings", ProfileKey(u"GIT-StartServerOnCreated", m_nInstance).c_str(), 0) != 0;
  const int day =
      static_cast<int>(profile.GetProfileInt(u"Settings", ProfileKey(u"GIT-m_nBackupWeekDay", m_nInstance).c_str(), 1));
  // Days count as in SYSTEMTIME, 0 for Sunday to 6 for Saturday, because OnClockTick compares them
  // with wDayOfWeek. A stored 9 or -1 falls back to 1, Monday.
  m_nBackupWeekDay = day >= 0 && day <= 6 ? day : 1;
  for (u16string* cmd : {&m_startCmd, &m_stopCmd})
    if (cmd->size() > 260) cmd->resize(260);
  if (run) {
    if (m_stopCmd.empty()) m_stopCmd = Text(run->git_stop_cmd);
    if (m_startCmd.empty()) m_startCmd = Text(run->git_start_cmd);
    m_backupFolder = Text(run->git_backup_dir);
    m_backupPw = Text(run->git_backup_pw);
    m_sevenZip = Text(run->unzip_util_path);
  }
}

// A command that LoadSettings took from the run settings is saved here too, so at the next load
// the profile value wins over a changed run setting. The backup folder and password are not
// written.
void CGitServerPage::SaveSettings(platform::ApplicationProfile& profile) const {
  std::lock_guard lock(m_lock);
  profile.WriteProfileString(u"Settings", ProfileKey(u"GIT-WorkFolder", m_nInstance).c_str(), m_startCmd.c_str());
  profile.WriteProfileString(u"Settings", ProfileKey(u"GIT-m_szGitStopCmd", m_nInstance).c_str(), m_stopCmd.c_str());
  profile.WriteProfileInt(u"Settings", ProfileKey(u"GIT-StartServerOnCreated", m_nInstance).c_str(), m_bAutoStart ? 1 : 0);
  profile.WriteProfileInt(u"Settings", ProfileKey(u"GIT-m_nBackupWeekDay", m_nInstance).c_str(), m_nBackupWeekDay);
}

// The getters return copies made under the lock, as a reference would be read while another thread
// changes the text.
std::u16string CGitServerPage::StartCommand() const {
  std::lock_guard lock(m_lock);
  return m_startCmd;
}

std::u16string CGitServerPage::StopCommand() const {
  std::lock_guard lock(m_lock);
  return m_stopCmd;
}

void CGitServerPage::SetCommands(const u16string& startCmd, const u16string& stopCmd) {
  std::lock_guard lock(m_lock);
  m_startCmd = startCmd;
  m_stopCmd = stopCmd;
}

void CGitServerPage::SetBackup(const u16string& folder, const u16string& password, const u16string& sevenZip) {
  std::lock_guard lock(m_lock);
  m_backupFolder = folder;
  m_backupPw = password;
  m_sevenZip = sevenZip;
}

std::u16string CGitServerPage::StatusText() const {
  std::lock_guard lock(m_lock);
  return m_status;
}

void CGitServerPage::SetStatus(const u16string& text) {
  std::lock_guard lock(m_lock);
  m_status = text;
}

std::u16string CGitServerPage::View() const {
  std::lock_guard lock(m_lock);
  return m_view;
}

size_t CGitServerPage::ViewLength() const {
  std::lock_guard lock(m_lock);
  return m_view.size();
}

std::vector<git_auth_row_s> CGitServerPage::Rows() const {
  std::lock_guard lock(m_lock);
  return m_rows;
}

// The row list may have been emptied by AddAuthRow since the caller took its copy, so an index
// past the end is ignored.
void CGitServerPage::SetRowModified(size_t index) {
  std::lock_guard lock(m_lock);
  if (index < m_rows.size()) m_rows[index].modified = true;
}

// The Git folder is not a setting of its own: it is the folder part of the start command, and the
// repositories are expected below it.
std::u16string CGitServerPage::GitFolder() const {
  std::lock_guard lock(m_lock);
  return FolderOf(m_startCmd);
}

// Runs on whichever thread made the change, often with m_lock held. The callback must therefore
// return quickly and must not wait for another thread that needs the lock, or both stand still.
void CGitServerPage::Notify() {
  if (onChanged) onChanged();
}

// An existing buffer is kept with its parse position, so a restart after a backup continues the
// same text. Only after ReleaseLogBuffer does a start begin with an empty one.
void CGitServerPage::EnsureLogBuffer() {
  std::lock_guard lock(m_lock);
  if (m_bHasBuffer) return;
  m_bHasBuffer = true;
  m_buffer.clear();
  m_buffer.reserve(kLogBufferChars);
  m_parsePos = 0;
}

// clear alone keeps the capacity, so shrink_to_fit asks for the memory back. The view stays; until
// a new buffer exists, AppendLog only shows text and does not parse it.
void CGitServerPage::ReleaseLogBuffer() {
  std::lock_guard lock(m_lock);
  m_bHasBuffer = false;
  m_buffer.clear();
  m_buffer.shrink_to_fit();
  m_parsePos = 0;
}

// ---- daily files

bool CGitServerPage::OpenDailyFiles() {
  // Opens both files of the day, or moves to new ones when the date has changed. Day, month and
  // year form one number (month 3, day 5 ends in 0305), so a single comparison finds the change.
  // An earlier close or failed open is retried too. The result speaks of the log file only.
  std::lock_guard lock(m_lock);
  SYSTEMTIME t;
  GetLocalTime(&t);
  const int date = t.wYear * 10000 + t.wMonth * 100 + t.wDay;
  if (date != m_fileDate || (!m_logFile && !m_logsFolder.empty())) {
    m_fileDate = date;
    // This call takes m_lock a second time on the same thread, as several nested calls here do, so
    // the mutex has to stay recursive.
    CloseDailyFiles();
    if (!m_logsFolder.empty()) {
      char name[64];
      std::snprintf(name, sizeof name, "git_log_%04d%02d%02d.txt", t.wYear, t.wMonth, t.wDay);
      const std::string folder = platform::ResolveExisting(platform::NativePath(m_logsFolder));
      m_logPath = (fs::path(folder) / name).string();
      std::snprintf(name, sizeof name, "git_auth_%04d%02d%02d.csv", t.wYear, t.wMonth, t.wDay);
      m_authPath = (fs::path(folder) / name).string();
      m_logFile = OpenAppend(m_logPath);
      m_authFile = OpenAppend(m_authPath);
    }
  }
  return m_logFile != nullptr;
}

void CGitServerPage::CloseDailyFiles() {
  std::lock_guard lock(m_lock);
  if (m_logFile) std::fclose(m_logFile);
  if (m_authFile) std::fclose(m_authFile);
  // Nulling the handles makes a second close harmless and tells AppendLog and AddAuthRow to stop
  // writing to disk.
  m_logFile = m_authFile = nullptr;
}

// ---- appending and parsing

void CGitServerPage::AppendServerOutput(const char* bytes, int length) {
  if (!bytes || length <= 0) return;
  std::lock_guard lock(m_lock);
  // Console output arrives in arbitrary pieces that may split a character, so the bytes held back
  // last time go in front. The lock spans the whole method to keep the pieces in order.
  std::string data = m_pendingBytes;
  data.append(bytes, static_cast<size_t>(length));
  // Keep an unfinished UTF-8 sequence at the end for the next piece.
  size_t keep = 0;
  for (size_t back = 1; back <= 3 && back <= data.size(); ++back) {
    const unsigned char c = static_cast<unsigned char>(data[data.size() - back]);
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    // The lead byte tells the length of its sequence. With a piece ending in EA B0, the first of
    // three looks at B0 and goes on; EA needs 3 bytes and only 2 are there, so 2 are kept. Had the
    // third byte arrived, 3 > 3 fails and nothing is kept.
    const size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (need > back) keep = back;
    break;
  }
  m_pendingBytes = data.substr(data.size() - keep);
  data.resize(data.size() - keep);
  const u16string text = platform::Utf8ToWide(data);
  // A piece that held only part of a character gives no text yet. Skipping it matters, because
  // AppendLog takes a length of 0 as "measure the text".
  if (!text.empty()) AppendLog(text.c_str(), static_cast<int>(text.size()), true, true, false);
}

void CGitServerPage::AppendLog(const char16_t* text, int length, bool toFile, bool count, bool lineBreak) {
  if (!text || !m_bInitialised) return;
  std::lock_guard lock(m_lock);
  // Zero or a negative length means a zero-terminated text.
  if (length <= 0) length = LengthOf(text);
  if (count) ++m_nPieces;
  const u16string piece(text, static_cast<size_t>(length));
  if (m_logFile && toFile) {
    // Called before each write so that a run lasting past midnight moves to the next day's files.
    // It is reached only while a file is open, hence text appended after CloseDailyFiles does not
    // reopen the log.
    OpenDailyFiles();
    WriteUtf16(m_logFile, piece);
    // Past the first 50 pieces every write reaches the file at once (a flush
    // gives readers the same as closing and opening it again).
    if (m_nPieces > 50 && m_logFile) std::fflush(m_logFile);
  }
  if (m_bHasBuffer) {
    if (m_buffer.size() + piece.size() < static_cast<size_t>(kViewLimit)) {
      m_buffer += piece;
      m_view += piece;
    } else {
      // The buffer starts over with the new text alone, and the view becomes the buffer.
      m_buffer = piece.substr(0, kLogBufferChars - 1);
      // The old position pointed into the replaced text; from 0 the new piece is parsed in full.
      m_parsePos = 0;
      m_view = m_buffer;
    }
    ParseBuffer();
  } else {
    m_view += piece;
  }
  // The extra line break goes to the view alone, neither to the file nor to the parsed buffer.
  if (lineBreak) m_view += u"\r\n";
  Notify();
}

// Handles only lines that have received their line feed; the rest waits in the buffer for a later
// piece. m_parsePos marks the end of what was handled, so no line yields its event twice. Runs
// under AppendLog's lock.
void CGitServerPage::ParseBuffer() {
  if (m_parsePos > m_buffer.size()) m_parsePos = 0;
  const size_t lastLf = m_buffer.rfind(u'\n');
  if (lastLf == u16string::npos || lastLf < m_parsePos) return;
  const u16string now = Now();
  // A log line is taken from its first '[', so text before it is skipped. After a line the search
  // resumes at its line feed, which keeps further brackets in the same line from starting another
  // one.
  size_t p = m_buffer.find(u'[', m_parsePos);
  while (p != u16string::npos && p < lastLf) {
    const size_t end = m_buffer.find(u'\n', p);  // never past lastLf
    u16string line = m_buffer.substr(p, std::min<size_t>(end - p, kLineLimit));
    if (!line.empty() && line.back() == u'\r') line.pop_back();
    ParseLine(line, now);
    p = m_buffer.find(u'[', end);
  }
  // With "ab\n[IN" the last line feed is at 2, so the position becomes 3 and "[IN" is parsed once
  // the remainder of its line has come.
  m_parsePos = lastLf + 1;
}

// Callers hold m_lock, since SetDatabase may replace m_writer. Status numbers are paired with
// kinds at the calls: 1 STARTED, 2 STOP, 4 PULL, 5 LOGIN.FAILED, 6 FATAL.ERROR, 7 PUSH, 9
// BACKUP.OK, 10 for BACKUP.FAIL and BACKUP.NONE. A new event has to keep to this pairing.
void CGitServerPage::Event(int status, const char16_t* kind, const u16string& now, const u16string& user,
                           const u16string& repo, const u16string& branch, const u16string& message,
                           const u16string& remote, const u16string& commit, uint64_t size) {
  git_event_s e;
  e.status = status;
  e.kind = kind;
  e.time = now;
  e.user = user;
  e.repo = repo;
  e.branch = branch;
  e.message = message;
  e.remote = remote;
  e.commit = commit;
  e.size = size;
  if (m_writer) m_writer->Write(e);
}

void CGitServerPage::ParseLine(const u16string& line, const u16string& now) {
  const size_t close = line.find(u']');
  if (close == u16string::npos) return;
  // For "[INFO ] Started @51" the level is "[INFO ", with its blank, and the message is " Started
  // @51". That is why the patterns below begin with a blank.
  const u16string level = line.substr(0, 6);
  const u16string msg = line.substr(close + 1);
  // A repository from the log is kept only in its plain relative form.
  auto safeRepo = [](const u16string& repo) { return GitIsSafeRepoPath(repo) ? repo : u16string(); };
  static const std::u16string_view kFailedLogin = u" Failed login attempt for ";
  if (level == u"[INFO ") {
    static const std::u16string_view kArf = u" ARF: authenticated ";
    if (StartsWith(msg, u" Started @")) {
      // OnClockTick starts no weekly backup until this flag is set, that is until the server
      // itself has reported its start.
      m_bStarted = true;
      m_status = u"◎Git-ON";
      m_startTime = now;
      Event(1, u"STARTED", now);
    } else if (StartsWith(msg, kArf)) {
      const u16string rest = msg.substr(kArf.size());
      const size_t blank = rest.find(u' ');
      if (blank == u16string::npos) return;
      const u16string user = rest.substr(0, blank);
      u16string repo, message;
      const size_t to = rest.find(u"to ", blank);
      // From "ann to team/app.git" the user is "ann" and the message "team/app.git". A path that
      // fails the check becomes empty, so the row and the log entry remain but the repository
      // table is not touched.
      if (to != u16string::npos) {
        message = rest.substr(to + 3);
        repo = safeRepo(CutAfterGit(message));
      }
      AddAuthRow(u"PULL", now, user, repo, u"");
      Event(4, u"PULL", now, user, repo, u"", message);
    } else if (StartsWith(msg, kFailedLogin)) {
      // At this level no user is read from the line; the WARN form below supplies user and remote.
      AddAuthRow(u"LOGIN.FAILED", now, u"", u"", u"");
      Event(5, u"LOGIN.FAILED", now);
    } else if (const size_t upd = msg.find(u" UPDATED "); upd != u16string::npos) {
      u16string user = msg.substr(0, upd);
      user.erase(0, user.find_first_not_of(u" \t") == u16string::npos ? user.size() : user.find_first_not_of(u" \t"));
      u16string branch, repo, message, commit;
      // 9 is the length of " UPDATED " with both blanks. For "ann UPDATED master in team/app.git
      // (from 1a to 2b)" the user is "ann", the branch "master", the repository "team/app.git",
      // the message "(from 1a to 2b)" and the commit "2b".
      const u16string after = msg.substr(upd + 9);
      const size_t in = after.find(u" in ");
      if (in != u16string::npos) {
        branch = after.substr(0, in);
        const u16string tail = after.substr(in + 4);
        repo = CutAfterGit(tail);
        const size_t git = tail.find(u".git");
        // Skips ".git" and the one character after it. The size test is needed because substr
        // throws beyond the end: "team/app.git" has 12 characters, and 8 + 5 = 13 would be too
        // far.
        if (git != u16string::npos && git + 5 <= tail.size()) message = tail.substr(git + 5);
        const size_t to = message.find(u" to ");
        // Without a closing bracket find gives npos, the count becomes huge, and substr cuts it to
        // the end of the message.
        if (to != u16string::npos) commit = message.substr(to + 4, message.find(u')', to + 4) - (to + 4));
        repo = safeRepo(repo);
      }
      AddAuthRow(u"PUSH", now, user, repo, u"");
      Event(7, u"PUSH", now, user, repo, branch, message, u"", commit);
    }
  } else if (level == u"[WARN ") {
    if (StartsWith(msg, u" FAILED ServerConnector")) {
      // Keeps WatchThread from starting the server again after a connector failure, where another
      // attempt would meet the same obstacle. The next SetServerRunning(true) clears it.
      m_bStopRequest = true;
      AddAuthRow(u"FATAL.ERROR", now, u"", u"", u"java -cp gitblit.jar를 찾아서 종료해 주세요");
      Event(6, u"FATAL.ERROR", now);
    } else if (StartsWith(msg, kFailedLogin)) {
      const u16string rest = msg.substr(kFailedLogin.size());
      const size_t comma = rest.find(u',');
      // The user ends at the comma; a line without one is dropped. In "ann, refused from host1"
      // the remote is "host1", the text after " from ".
      if (comma == u16string::npos) return;
      const u16string user = rest.substr(0, comma);
      u16string remote;
      const size_t from = rest.find(u" from ", comma);
      if (from != u16string::npos) remote = rest.substr(from + 6);
      m_status = u"◎Git.E";
      AddAuthRow(u"LOGIN.FAILED", now, user, u"", remote);
      Event(5, u"LOGIN.FAILED", now, user, u"", u"", u"", remote);
    }
  }
}

void CGitServerPage::AddAuthRow(const u16string& kind, const u16string& time, const u16string& user,
                                const u16string& repo, const u16string& comment) {
  std::lock_guard lock(m_lock);
  // A full list is emptied and starts over, so row indexes taken earlier may no longer fit.
  if (m_rows.size() >= static_cast<size_t>(kMaxRows)) m_rows.clear();
  m_rows.push_back({kind, time, user, repo, comment, false});
  if (m_authFile) {
    // The column order is time, kind, user, repository. The comment is shown in the list but not
    // written to the file.
    WriteUtf16(m_authFile, GitCsvField(time) + u"," + GitCsvField(kind) + u"," + GitCsvField(user) + u"," +
                               GitCsvField(repo) + u"\r\n");
    if (++m_nRowsWritten % 10 == 0) std::fflush(m_authFile);  // every 10th row is on disk
  }
  Notify();
}

// ---- the server

void CGitServerPage::RunServerCommand(bool start, int attempt) {
  u16string cmd;
  {
    // The command is copied and the lock released before it runs: the start command lasts as long
    // as the server, and holding the lock would block every getter for that time.
    std::lock_guard lock(m_lock);
    cmd = start ? m_startCmd : m_stopCmd;
  }
  // Without the command file nothing happens at all: no log text, no event, no change of status.
  if (!FileExists(cmd)) return;
  console_run_opts_s opts;
  opts.folder = platform::WideToUtf8(FolderOf(cmd));  // the command's own working folder
  // A lambda without captures converts to a plain function pointer, so the page travels as the
  // context pointer instead.
  auto output = [](void* ctx, const char* data, int n, int, int, int) {
    static_cast<CGitServerPage*>(ctx)->AppendServerOutput(data, n);
    return 0;
  };
  int length = 0, ok = 0;
  if (start) {
    m_serverStop = false;
    if (m_watchEnd) return;  // ended meanwhile: its stop switch may have been set before the line above
    char line[96];
    std::snprintf(line, sizeof line, "\r\n** Git 서버 시작 명령 수행[횟수 : %d].\r\n", attempt);
    AppendLog(W(line));
    SetStatus(u"●Git-Starting");
    opts.stop = &m_serverStop;
    // Blocks until the command ends. The output has already gone through the callback, so the
    // returned text is only freed.
    std::free(GfxRunConsoleArgsEx(CommandArgs(cmd), opts, &length, &ok, 0, this, output, nullptr));
  } else {
    AppendLog(u"\r\n** Git 서버 중지 명령 수행.\r\n");
    SetStatus(u"■Git-Stopping");
    // opts.stop stays unset here, so m_serverStop, which may be set for the start command, cannot
    // cut the stop command short.
    std::free(GfxRunConsoleArgsEx(CommandArgs(cmd), opts, &length, &ok, 0, this, output, nullptr));
    {
      std::lock_guard lock(m_lock);
      Event(2, u"STOP", Now());
    }
    SetStatus(u"");
  }
}

// Keeps the server up: when the start command returns while m_bRunning still holds, it is run
// again after a short pause with a higher attempt number. The loop ends on a fatal connector
// error, on m_watchEnd or when the page is no longer running.
void CGitServerPage::WatchThread() {
  int attempt = 0;
  bool again = true;
  while (again && !m_bStopRequest && !m_watchEnd) {
    ++attempt;
    RunServerCommand(true, attempt);
    again = m_bInitialised && m_bRunning;
    for (int i = 0; i < 4 && !m_watchEnd; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (!m_watchEnd) EndSteps();  // a stop or a restart runs its own steps
  // Must stay the last step, as EndWatcher takes this flag to mean that the thread is about to
  // leave.
  m_watcherDone = true;
}

// Runs on the watcher thread when its loop ended by itself. The thread cannot join itself and
// stays joinable; the next SetServerRunning or the destructor joins it.
void CGitServerPage::EndSteps() {
  AppendLog(u"\r\n** Git 서버가 종료되었습니다.\r\n");
  SetStatus(u"");
  // Cleared before Notify, so that a refresh triggered by it already finds the stopped state.
  m_bRunning = false;
  {
    std::lock_guard lock(m_lock);
    Notify();
  }
  RunServerCommand(false, 0);
}

// Ends the watcher without another attempt and without its end steps: the stop
// command ends the server (and so the watcher's wait); a server that outlives
// it is ended with the start command's process group.
void CGitServerPage::EndWatcher() {
  // Without a watcher not even the stop command runs, which is why SetServerRunning handles that
  // case itself. Must not be called on the watcher thread, which would then join itself.
  if (!m_watcher.joinable()) return;
  // Set before the stop command; otherwise the watcher would take the server's end for a crash and
  // start it again.
  m_watchEnd = true;
  SetStatus(u"");
  RunServerCommand(false, 0);
  // The watcher leaves as soon as the start command's output ends.
  for (int i = 0; i < 100 && !m_watcherDone; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // Reached when the watcher is done or after 100 waits of 50 ms, about 5 seconds. A start command
  // still running is then ended, so that the join returns.
  m_serverStop = true;
  m_watcher.join();
  // A flag left set would make the next watcher leave at once.
  m_watchEnd = false;
}

bool CGitServerPage::SetServerRunning(bool run) {
  // The window and the backup thread both start and stop the server; this lock lets one request
  // finish before the next begins.
  std::lock_guard runLock(m_runLock);
  if (run) {
    EnsureLogBuffer();
    // Opened before the old server is stopped, so the output of its stop command reaches the log
    // as well.
    OpenDailyFiles();
    const bool hadWatcher = m_watcher.joinable();
    EndWatcher();
    if (!hadWatcher) {
      SetStatus(u"");
      RunServerCommand(false, 0);  // a server left over from an earlier run ends first
    }
    // Cleared only after the old watcher is joined, because parsing its last output could set the
    // flag again.
    m_bStopRequest = false;
    u16string startCmd;
    {
      std::lock_guard lock(m_lock);
      startCmd = m_startCmd;
    }
    if (FileExists(startCmd)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      SetStatus(u"●Git-Starting");
      // Both flags are set before the thread exists: the watcher reads m_bRunning after its first
      // run and sets m_watcherDone at its end, and a later assignment here could overwrite that.
      m_bRunning = true;
      m_watcherDone = false;
      m_watcher = std::thread([this] { WatchThread(); });
    }
  } else {
    EndWatcher();
    // Closed after EndWatcher has joined the thread, so the server's last output is still written.
    CloseDailyFiles();
    m_bRunning = false;
  }
  std::lock_guard lock(m_lock);
  Notify();
  return m_bRunning;
}

// ---- backup

void CGitServerPage::WaitBackup() {
  // Joins while holding m_backupLock, which works only as long as the backup thread itself does
  // not take that lock.
  std::lock_guard lock(m_backupLock);
  if (m_backup.joinable()) m_backup.join();
}

void CGitServerPage::StartBackupThread(bool all) {
  std::lock_guard lock(m_backupLock);
  // Stored even when a run is active: no second thread starts, but a run that has not yet read the
  // flag takes over the new scope.
  m_bFullBackup = all;
  if (m_bBackupRunning) return;
  // Assigning to a joinable std::thread terminates the program, so the finished thread is joined
  // before it is replaced.
  if (m_backup.joinable()) m_backup.join();  // a finished run
  m_bBackupRunning = true;
  m_backup = std::thread([this] { BackupThread(); });
}

// Stops a running server, backs up, and starts it again. The page's clock and
// its weekly trigger belong to the dialog and keep running throughout.
void CGitServerPage::BackupThread() {
  const u16string gitFolder = GitFolder();
  if (FolderExists(gitFolder)) {
    const bool wasRunning = m_bRunning;
    if (wasRunning) {
      SetServerRunning(false);
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    u16string password, folder;
    {
      std::lock_guard lock(m_lock);
      password = m_backupPw;
      folder = m_backupFolder;
    }
    const int archived = BackupRepositories(m_bFullBackup, gitFolder, password, folder);
    if (wasRunning && !m_bClosing) {
      if (archived > 0) std::this_thread::sleep_for(std::chrono::milliseconds(500));
      SetServerRunning(true);
    }
  }
  // The last step of the thread: from here on StartBackupThread accepts a new run and joins this
  // one first.
  m_bBackupRunning = false;
}

int CGitServerPage::BackupRepositories(bool all, const u16string& gitFolderIn, const u16string& password,
                                       const u16string& backupFolderIn) {
  SYSTEMTIME t;
  GetLocalTime(&t);
  // One time serves the whole run: all its rows, events and archive names carry the same stamp,
  // however long the archives take.
  const u16string T = TimeText(t);
  const u16string S = Format("%04d%02d%02d_%02d%02d%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
  u16string sevenZip;
  {
    std::lock_guard lock(m_lock);
    sevenZip = m_sevenZip;
  }
  const std::string program = sevenZip.empty() ? std::string() : GfxResolveConsoleProgram(platform::WideToUtf8(sevenZip));
  u16string backupFolder = backupFolderIn.empty() ? u16string(u"C:\\Bakcup\\") : backupFolderIn;
  u16string gitFolder = gitFolderIn;
  std::error_code ec;
  int archived = 0;
  struct Repo {
    std::string path, commit2;
  };
  std::vector<Repo> repos;
  bool prepared = false;
  if (m_db && FolderExists(gitFolder) && !program.empty() && fs::is_regular_file(program, ec)) {
    // back() needs a non-empty text. FolderExists has already refused an empty Git folder, and the
    // backup folder has its default.
    for (u16string* f : {&gitFolder, &backupFolder})
      if (f->back() != u'\\' && f->back() != u'/') *f += u'\\';
    fs::create_directories(platform::NativePath(backupFolder), ec);
    sqlite3_stmt* st = nullptr;
    const char* sql = all ? "SELECT com_idx, repo_path, mod_date, commit_id2, commit_id FROM WX_GIT_REPOSITORY "
                            "WHERE is_valid = 1"
                          : "SELECT com_idx, repo_path, mod_date, commit_id2, commit_id FROM WX_GIT_REPOSITORY "
                            "WHERE is_updated = 1 AND is_valid = 1";
    {
      // The list is read in full before any archive is made, so the lock is held briefly and
      // server events are not held up during the 7-Zip runs.
      std::lock_guard lock(g_eventLock);
      if (sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr) == SQLITE_OK) {
        prepared = true;
        while (sqlite3_step(st) == SQLITE_ROW) {
          auto text = [st](int col) {
            const unsigned char* v = sqlite3_column_text(st, col);
            // SQLite's text pointer is valid only until the next step, so it is copied; NULL
            // becomes an empty text.
            return v ? std::string(reinterpret_cast<const char*>(v)) : std::string();
          };
          repos.push_back({text(1), text(3)});
        }
      }
      sqlite3_finalize(st);
    }
  }
  if (prepared) {
    char line[512];
    std::snprintf(line, sizeof line, "\r\n%s ** Git 백업이 시작되었습니다.\r\n", platform::WideToUtf8(T).c_str());
    AppendLog(W(line));
    const std::string backupNative = platform::ResolveExisting(platform::NativePath(backupFolder));
    for (const Repo& r : repos) {
      if (r.path.empty()) continue;
      const u16string repo = W(r.path);
      u16string flat = repo;
      for (char16_t& c : flat)
        if (c == u'\\' || c == u'/') c = u'_';
      // "team/app.git" with commit "1a2b3c4" gives the time stamp followed by
      // "_team_app.git_base_1a2b3c4.zip". Flattening the separators keeps all archives side by
      // side in the one backup folder.
      u16string name = r.commit2.empty() ? S + u"_" + flat + u".zip" : S + u"_" + flat + u"_base_" + W(r.commit2) + u".zip";
      // The short commit comes from the server's log: a separator in it would lead the archive elsewhere.
      for (char16_t& c : name)
        if (c == u':' || c == u'-' || c == u'/' || c == u'\\') c = u'_';
      const std::string archive = (fs::path(backupNative) / platform::WideToUtf8(name)).string();
      std::snprintf(line, sizeof line, "%s > Backup %s -- BEGIN\r\n", platform::WideToUtf8(Now()).c_str(),
                    r.path.c_str());
      AppendLog(W(line));
      uint64_t size = 0;
      bool made = false;
      // A path from the table is archived only in its plain relative form.
      if (GitIsSafeRepoPath(repo)) {
        u16string source = gitFolder + u"data\\git\\" + repo;
        for (char16_t& c : source)
          if (c == u'/') c = u'\\';
        // The source folder must stay the fifth element, as args[4] is tested below before 7-Zip
        // is run.
        std::vector<std::string> args{program, "a", "-tzip", archive, platform::ResolveExisting(platform::NativePath(source))};
        // The password reaches 7-Zip on its standard input, never on its command line.
        std::string input;
        if (!password.empty()) {
          args.push_back("-p");
          const std::string pw = platform::WideToUtf8(password);
          // When creating an archive 7-Zip asks for the password and then for its repetition,
          // hence the two lines.
          input = pw + "\n" + pw + "\n";
        }
        console_run_opts_s opts;
        opts.input = &input;
        // Starts as a failure: if the run never sets a code, the value is above 1 and a partial
        // archive is removed.
        DWORD exitCode = 0xFFFFFFFFu;
        opts.exitCode = &exitCode;
        int length = 0, ok = 0;
        if (fs::is_directory(args[4], ec)) {
          std::free(GfxRunConsoleArgsEx(args, opts, &length, &ok, 0, nullptr, nullptr, nullptr));
          // 7-Zip's 0 is success and 1 a warning; anything else leaves no archive worth keeping.
          if (exitCode > 1) fs::remove(archive, ec);
        }
        // Success is judged by the archive itself: it must exist and its size must be readable. A
        // missing source folder therefore ends as *FAIL* as well.
        if (fs::is_regular_file(archive, ec)) {
          size = fs::file_size(archive, ec);
          made = !ec;
        }
      }
      char result[64];
      if (made)
        std::snprintf(result, sizeof result, "OK(%.1fMB)", static_cast<double>(size) / 1048576.0);
      else
        std::snprintf(result, sizeof result, "*FAIL*");
      std::snprintf(line, sizeof line, "%s > Backup %s -- (%.1fMB) %s\r\n", platform::WideToUtf8(Now()).c_str(),
                    r.path.c_str(), static_cast<double>(size) / 1048576.0, result);
      AppendLog(W(line));
      std::lock_guard lock(m_lock);
      if (!made) {
        // is_updated stays as it was, so a changed repository whose backup failed is taken again
        // by the next run.
        Event(10, u"BACKUP.FAIL", T, u"", repo);
        AddAuthRow(u"BACKUP.FAIL", T, u"", repo, u"*FAIL*");
        continue;
      }
      {
        // g_eventLock is not recursive and Event takes it again in Write, so this block must close
        // before the BACKUP.OK event. The order is m_lock first, then g_eventLock, as in
        // ParseLine; the reverse could deadlock.
        std::lock_guard dbLock(g_eventLock);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db,
                               "UPDATE WX_GIT_REPOSITORY SET is_updated = 0, backup_date = ?, backup_size = ? WHERE "
                               "com_idx = 1 AND repo_path = ?",
                               -1, &st, nullptr) == SQLITE_OK) {
          Bind(st, 1, Now());
          sqlite3_bind_int64(st, 2, static_cast<sqlite3_int64>(size));
          Bind(st, 3, repo);
          sqlite3_step(st);
        }
        sqlite3_finalize(st);
      }
      Event(9, u"BACKUP.OK", T, u"", repo, u"", u"", u"", u"", size);
      AddAuthRow(u"BACKUP.OK", T, u"", repo, W(result));
      ++archived;
      m_nLastBackupWeekDay = t.wDayOfWeek;
    }
    AppendLog(u"\r\n** Git 백업이 종료되었습니다.\r\n");
  }
  // BACKUP.NONE covers every run without an archive: no database, folder or 7-Zip program, no
  // repository to save, or only failures.
  if (archived > 0) return archived;
  std::lock_guard lock(m_lock);
  AddAuthRow(u"BACKUP.NONE", T, u"", u"", u"No backup");
  Event(10, u"BACKUP.NONE", T);
  return 0;
}

std::u16string CGitServerPage::OnClockTick() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  const u16string label = Format("%02d:%02d:%02d  ", t.wHour, t.wMinute, t.wSecond, 0, 0, 0) + u"백업->";
  const int date = t.wYear * 10000 + t.wMonth * 100 + t.wDay;
  // Once a day at most: a run that archives nothing is not started again within the minute.
  if (m_bStarted && !m_bBackupRunning && t.wDayOfWeek == m_nBackupWeekDay && t.wDayOfWeek != m_nLastBackupWeekDay &&
      t.wHour == kBackupHour && t.wMinute == kBackupMinute && date != m_nLastTriggerDate) {
    // Stored before the start because the clock ticks many times within the trigger minute, and a
    // quick run could be over before the next tick.
    m_nLastTriggerDate = date;
    StartBackupThread(false);
  }
  return label;
}

// ---- requests

int CGitServerPage::ToggleServer(const AskFn& ask, const ErrorFn& error) {
  // The stop command is required even for a start, since SetServerRunning(true) runs it first to
  // end a leftover server.
  if (!FileExists(StopCommand())) {
    if (error) error(u"GIT 파일이 존재하지 않습니다.\n파일 경로를 확인해 주세요.\n", u"ERROR");
    return 0;
  }
  if (!m_bRunning) {
    static const char16_t kAskStart[] =
        u"Git 서버를 구동할까요?\n------------\n에러 발생시, 아래 사항을 다시 체크해 주세요\n------------\n1. gitblit "
        u"1.9.0이상 설치 체크\n2. authority.cmd를 실행/설정(1회) 여부 체크\n------------\n주의 : Git서버가 정상 "
        u"실행되지 않으면, java -cp gitblit.jar를 찾아서 종료해 주세요. \n------------\n구동 결과는 로그창을 참고 "
        u"부탁드립니다.\n\n실행할까요?";
    // A missing question callback counts as "no". The result 0 therefore means declined, refused
    // or stopped alike.
    if (!ask || !ask(kAskStart, u"QUESTION")) return 0;
    ReleaseLogBuffer();  // the start allocates a fresh one
    return SetServerRunning(true) ? 1 : 0;
  }
  if (!ask || !ask(u"Git 서버를 중지할까요?", u"QUESTION")) return 0;
  return SetServerRunning(false) ? 1 : 0;
}

std::u16string CGitServerPage::BackupFolder() const {
  std::lock_guard lock(m_lock);
  return m_backupFolder;
}

std::u16string CGitServerPage::OpenFolderQuestion() const {
  // An empty text means there is nothing to ask, so the caller has to test for it.
  if (!FileExists(StartCommand())) return {};
  return u"백업 폴더로 이동할까요?\n-----\nGit 폴더 : " + GitFolder() + u"\n백업폴더 : " + BackupFolder();
}

void CGitServerPage::ManualBackup(const AskFn& ask, const ErrorFn& error) {
  if (!FolderExists(GitFolder())) {
    if (error) error(u"Git 백업을 시작할 수 없습니다.\n", u"ERROR");
    return;
  }
  u16string password;
  {
    std::lock_guard lock(m_lock);
    password = m_backupPw;
  }
  // The password itself is never shown.
  const u16string stars = password.empty() ? u16string() : u16string(8, u'*');
  const LPCTSTR day = GfxGetWeekDayTitle(m_nBackupWeekDay, 0);
  const u16string text =
      u"Git 저장소 전체 백업을 할까요?\n----\n서버는 중지후, 수동 백업(강제 백업)이 시작됩니다.\n자동 백업은 변경된 "
      u"저장소만 백업하므로, 효율적입니다.\n---------------\n백업 폴더 : " +
      BackupFolder() + u"\n백업 암호 : " + stars + u"\n자동백업 요일 : " + (day ? u16string(day) : u16string()) +
      u"\n자동백업 시간 : " + Format("%02d", kBackupHour, 0, 0, 0, 0, 0) + u"시 " +
      Format("%02d", kBackupMinute, 0, 0, 0, 0, 0) + u"분\n---------------\n\n수동 전체 백업할까요?";
  // Returns at once; the thread stops a running server, archives every valid repository and starts
  // the server again.
  if (ask && ask(text, u"QUESTION")) StartBackupThread(true);
}

// SQLite plumbing of the settings storage.
#include "settings_db_sqlite.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/base/systime.h"
#include "platform/fs/path.h"
#include "str_encoding.h"

namespace kv_settings {

namespace {
// Milliseconds a statement waits for another connection's lock.
constexpr int kBusyTimeoutMs = 3000;

// The statement cache: per connection, SQL text -> one idle statement. No
// SQLite call is made while the lock is held (the close event runs under the
// connection's own mutex, and a thread preparing holds that mutex after ours).
struct StatementCache {
  std::mutex lock;
  std::map<sqlite3*, std::map<std::string, sqlite3_stmt*>> idle;
};

StatementCache& Cache() {
  static StatementCache* cache = new StatementCache;  // never destroyed: connections may close at exit
  return *cache;
}

std::vector<sqlite3_stmt*> TakeAllIdle(sqlite3* db) {
  std::vector<sqlite3_stmt*> out;
  StatementCache& c = Cache();
  std::lock_guard<std::mutex> guard(c.lock);
  auto it = c.idle.find(db);
  if (it == c.idle.end()) return out;
  for (auto& [sql, stmt] : it->second) out.push_back(stmt);
  c.idle.erase(it);
  return out;
}

int OnConnectionTrace(unsigned event, void* /*context*/, void* p, void* /*x*/) {
  if (event == SQLITE_TRACE_CLOSE) {
    for (sqlite3_stmt* stmt : TakeAllIdle(static_cast<sqlite3*>(p))) sqlite3_finalize(stmt);
  }
  return 0;
}

sqlite3_stmt* TakeIdle(sqlite3* db, const char* sql) {
  StatementCache& c = Cache();
  std::lock_guard<std::mutex> guard(c.lock);
  auto it = c.idle.find(db);
  if (it == c.idle.end()) return nullptr;
  auto s = it->second.find(sql);
  if (s == it->second.end() || !s->second) return nullptr;
  return std::exchange(s->second, nullptr);
}

// Keeps the statement for the next use; returns a statement to finalize (the
// one given when an idle one of that text is kept already).
sqlite3_stmt* GiveBack(sqlite3* db, const char* sql, sqlite3_stmt* stmt, bool* firstOfConnection) {
  StatementCache& c = Cache();
  std::lock_guard<std::mutex> guard(c.lock);
  auto [conn, added] = c.idle.try_emplace(db);
  *firstOfConnection = added;
  sqlite3_stmt*& slot = conn->second[sql];
  if (slot) return stmt;
  slot = stmt;
  return nullptr;
}

}  // namespace

void ReleaseCachedStatements(sqlite3* db) {
  if (!db) return;
  for (sqlite3_stmt* stmt : TakeAllIdle(db)) sqlite3_finalize(stmt);
}

sqlite3* OpenByNativePath(const std::string& nativePath, bool create) {
  if (nativePath.empty()) return nullptr;
  sqlite3* db = nullptr;
  int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
  if (sqlite3_open_v2(nativePath.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  ApplyPragmas(db);
  return db;
}

sqlite3* OpenByPath(const TCHAR* path, bool create) {
  if (!path || !*path) return nullptr;
  std::string native = platform::NativePath(path);
  if (!create) native = platform::ResolveExisting(native);
  return OpenByNativePath(native, create);
}

void ApplyPragmas(sqlite3* db) {
  if (!db) return;
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  sqlite3_exec(db, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
}

// ------------------------------------------------------------------ Statement

Statement::Statement(sqlite3* db, const char* sql)
    : prepareRc_(db ? sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) : SQLITE_MISUSE) {
  if (prepareRc_ != SQLITE_OK) {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
  }
}

Statement::Statement(sqlite3* db, const char* sql, Cache) : prepareRc_(SQLITE_MISUSE) {
  if (!db || !sql) return;
  stmt_ = TakeIdle(db, sql);
  if (stmt_) {
    prepareRc_ = SQLITE_OK;
  } else {
    prepareRc_ = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
    if (prepareRc_ != SQLITE_OK) {
      sqlite3_finalize(stmt_);
      stmt_ = nullptr;
      return;
    }
  }
  cachedSql_ = sql;
}

Statement::~Statement() {
  if (!stmt_) return;
  if (!cachedSql_) {
    sqlite3_finalize(stmt_);
    return;
  }
  sqlite3* db = sqlite3_db_handle(stmt_);
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
  bool first = false;
  sqlite3_finalize(GiveBack(db, cachedSql_, stmt_, &first));
  // The first statement kept for a connection asks to hear of its close.
  if (first) sqlite3_trace_v2(db, SQLITE_TRACE_CLOSE, OnConnectionTrace, nullptr);
}

void Statement::BindInt(int index, long long value) {
  if (stmt_) sqlite3_bind_int64(stmt_, index, value);
}
void Statement::BindDouble(int index, double value) {
  if (stmt_) sqlite3_bind_double(stmt_, index, value);
}
void Statement::BindText(int index, const TCHAR* text) { BindText(index, View(text)); }
void Statement::BindText(int index, std::u16string_view text) { BindUtf8(index, platform::WideToUtf8(text)); }
void Statement::BindUtf8(int index, std::string_view utf8) {
  if (stmt_) sqlite3_bind_text(stmt_, index, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}
void Statement::BindBytes(int index, const char* text) { BindUtf8(index, text ? std::string_view(text) : ""); }
void Statement::BindNull(int index) {
  if (stmt_) sqlite3_bind_null(stmt_, index);
}

int Statement::Step() {
  if (!stmt_) return prepareRc_ == SQLITE_OK ? SQLITE_MISUSE : prepareRc_;
  return sqlite3_step(stmt_);
}

int Statement::Exec() {
  int rc = Step();
  return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

bool Statement::IsNull(int column) const {
  return !stmt_ || sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}
long long Statement::ColumnInt(int column) const { return stmt_ ? sqlite3_column_int64(stmt_, column) : 0; }
double Statement::ColumnDouble(int column) const { return stmt_ ? sqlite3_column_double(stmt_, column) : 0.0; }
const char* Statement::ColumnBytes(int column) const {
  const unsigned char* p = stmt_ ? sqlite3_column_text(stmt_, column) : nullptr;
  return p ? reinterpret_cast<const char*>(p) : "";
}
std::u16string Statement::ColumnText(int column) const { return DecodeDbText(ColumnBytes(column)); }
TCHAR* Statement::ColumnHeapText(int column) const { return HeapText(ColumnText(column)); }
char* Statement::ColumnHeapBytes(int column) const { return HeapBytes(ColumnBytes(column)); }

// ------------------------------------------------------------------ Savepoint

Savepoint::Savepoint(sqlite3* db) : db_(db) {
  startRc_ = db ? sqlite3_exec(db, "SAVEPOINT kv_settings_write", nullptr, nullptr, nullptr) : SQLITE_MISUSE;
  done_ = startRc_ != SQLITE_OK;
}

Savepoint::~Savepoint() {
  if (done_) return;
  sqlite3_exec(db_, "ROLLBACK TO kv_settings_write", nullptr, nullptr, nullptr);
  sqlite3_exec(db_, "RELEASE kv_settings_write", nullptr, nullptr, nullptr);
}

int Savepoint::Commit() {
  if (done_) return startRc_ == SQLITE_OK ? SQLITE_MISUSE : startRc_;
  int rc = sqlite3_exec(db_, "RELEASE kv_settings_write", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) done_ = true;  // else the destructor rolls back
  return rc;
}

// ------------------------------------------------------------------ texts

std::u16string DecodeDbText(const char* bytes) {
  if (!bytes || !*bytes) return {};
  std::string_view v(bytes);
  if (v.size() >= 3 && StrIsUTF8Mark(bytes)) return platform::Utf8ToWide(v.substr(3));
  if (StrIsUTF8TextDetected(bytes)) return platform::Utf8ToWide(v);
  return platform::AnsiToWide(v);
}

std::string ToUtf8(const TCHAR* text) { return text ? platform::WideToUtf8(text) : std::string(); }

std::u16string_view View(const TCHAR* text) { return text ? std::u16string_view(text) : std::u16string_view(); }

TCHAR* HeapText(std::u16string_view text) {
  TCHAR* p = static_cast<TCHAR*>(calloc(text.size() + 1, sizeof(TCHAR)));
  if (p && !text.empty()) memcpy(p, text.data(), text.size() * sizeof(TCHAR));
  return p;
}

char* HeapBytes(std::string_view bytes) {
  char* p = static_cast<char*>(calloc(bytes.size() + 1, 1));
  if (p && !bytes.empty()) memcpy(p, bytes.data(), bytes.size());
  return p;
}

void CopyInline(TCHAR* field, size_t units, std::u16string_view text) {
  if (!field || units == 0) return;
  size_t n = text.size() < units ? text.size() : units - 1;
  if (n > 0 && n < text.size() && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
  if (n) memcpy(field, text.data(), n * sizeof(TCHAR));
  memset(field + n, 0, (units - n) * sizeof(TCHAR));
}

void ReplaceText(TCHAR** slot, std::u16string_view text) {
  free(*slot);
  *slot = HeapText(text);
}

std::string TodayText() {
  SYSTEMTIME st{};
  GetLocalTime(&st);
  return platform::StrFormatA("%d-%d-%d", st.wYear, st.wMonth, st.wDay);
}

std::string DateTimeText(const SYSTEMTIME& st) {
  return platform::StrFormatA("%d-%d-%d %d:%d:%d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
}

}  // namespace kv_settings

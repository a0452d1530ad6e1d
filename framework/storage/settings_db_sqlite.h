#pragma once
// Private helpers of the settings storage over the SQLite C API: opening a
// settings file by its system path, statements with bound values, nested
// all-or-nothing writes, and the text forms of the settings rows.
#include <sqlite3.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/base/types.h"

namespace kv_settings {

// Opens a settings database by its system path ('\' or '/', UTF-16), read-write
// and, with `create`, creating a missing file; then applies the settings
// pragmas. Null when the path is empty or the file cannot be opened.
sqlite3* OpenByPath(const TCHAR* path, bool create);
sqlite3* OpenByNativePath(const std::string& nativePath, bool create);

// The settings files keep a rollback journal on disk with full syncs, so a
// crash or a full disk in the middle of a write leaves the last committed
// state; another process holding the file is waited for a while.
void ApplyPragmas(sqlite3* db);

// One prepared statement; finalized on destruction.
//
// A statement made with `kCached` is taken from the connection's statement
// cache (or prepared and later kept there): the destructor resets it, clears
// its bindings and hands it back instead of finalizing it. The lookups that run
// thousands of times on one connection (the word table) use it. The cached
// statements of a connection are finalized when it closes (sqlite3_close or
// sqlite3_close_v2), through the connection's close trace event, so that the
// close is never refused for them. Code of ours that sets its own
// sqlite3_trace_v2 callback on such a connection calls ReleaseCachedStatements
// before closing it.
class Statement {
 public:
  enum Cache { kCached };
  Statement(sqlite3* db, const char* sql);
  Statement(sqlite3* db, const char* sql, Cache);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  int prepareResult() const { return prepareRc_; }
  bool ok() const { return stmt_ != nullptr; }

  // Parameters count from 1. A null UTF-16 text binds the empty text.
  void BindInt(int index, long long value);
  void BindDouble(int index, double value);
  void BindText(int index, const TCHAR* text);
  void BindText(int index, std::u16string_view text);
  void BindUtf8(int index, std::string_view utf8);
  // 8-bit texts stored exactly as given (cipher texts, connection strings);
  // null binds the empty text.
  void BindBytes(int index, const char* text);
  void BindNull(int index);

  // SQLITE_ROW, SQLITE_DONE or an error; a statement that failed to prepare
  // gives its prepare error.
  int Step();
  // Runs a statement that returns no rows: SQLITE_OK on success.
  int Exec();

  bool IsNull(int column) const;
  long long ColumnInt(int column) const;
  double ColumnDouble(int column) const;
  // The column's bytes (never null: the empty text for NULL).
  const char* ColumnBytes(int column) const;
  // New heap UTF-16 text of the column by the decoding rule (UTF-8, else
  // ANSI); the empty text for NULL. Released with free().
  TCHAR* ColumnHeapText(int column) const;
  std::u16string ColumnText(int column) const;
  // New heap copy of the column's bytes (the empty text for NULL).
  char* ColumnHeapBytes(int column) const;

 private:
  sqlite3_stmt* stmt_ = nullptr;  // its database is sqlite3_db_handle(stmt_)
  int prepareRc_;
  const char* cachedSql_ = nullptr;  // set for a statement of the cache
};

// Finalizes the cached statements of the connection (none in use).
void ReleaseCachedStatements(sqlite3* db);

// A nested transaction (SAVEPOINT): every write between its start and
// Commit() lands together or not at all. Without Commit() the destructor
// rolls back.
class Savepoint {
 public:
  explicit Savepoint(sqlite3* db);
  ~Savepoint();
  Savepoint(const Savepoint&) = delete;
  Savepoint& operator=(const Savepoint&) = delete;
  int startResult() const { return startRc_; }
  // SQLITE_OK when the changes were committed.
  int Commit();

 private:
  sqlite3* db_;
  int startRc_;
  bool done_ = false;
};

// ---- texts

std::u16string DecodeDbText(const char* bytes);  // decoding rule of 8-bit outside text
std::string ToUtf8(const TCHAR* text);           // null: ""
std::u16string_view View(const TCHAR* text);     // null: empty
TCHAR* HeapText(std::u16string_view text);       // malloc copy, always terminated
char* HeapBytes(std::string_view bytes);         // malloc copy, always terminated
// Copies into an inline buffer of `units` code units, cut to units-1 (never
// inside a surrogate pair) and terminated.
void CopyInline(TCHAR* field, size_t units, std::u16string_view text);
// Frees *slot and stores a heap copy of the text.
void ReplaceText(TCHAR** slot, std::u16string_view text);

// Today's local date, "%d-%d-%d".
std::string TodayText();
// "%d-%d-%d %d:%d:%d" of year, month, day, hour, minute, second.
std::string DateTimeText(const SYSTEMTIME& st);

}  // namespace kv_settings

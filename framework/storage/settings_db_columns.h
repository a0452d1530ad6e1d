#pragma once
// The application columns of APP_LIST and the run settings fields they fill:
// one table, used by the project load and by every save.
#include <cstddef>
#include <string>
#include <string_view>

#include "app_run_setting.h"
#include "settings_db_sqlite.h"

namespace kv_settings {

enum class ColumnKind {
  Number,  // integer column into an int or byte field (the field's width is kept)
  Text,    // UTF-16 heap text
  Bytes,   // 8-bit heap text stored exactly as given (cipher texts, connection strings)
  Inline,  // UTF-16 inline buffer, cut to its size less one
  Size,    // "%dx%d"
  Box,     // "%d,%d,%dx%d"
  Rect,    // "%d,%d,%d,%d"
  Time,    // "%d-%d-%d %d:%d:%d"
  Ignored, // selected but not kept in the record
};

struct AppColumn {
  const char* name;
  ColumnKind kind;
  size_t offset;  // of the field in app_run_setting_s
  size_t size;    // of the field in bytes
};

// The application columns in the order the project load selects them.
const AppColumn* AppColumns(size_t* count);
const AppColumn* FindAppColumn(std::string_view name);

// "c1, c2, ..." of every application column.
std::string AppColumnList();

// Stores column `index` of the current row into the record (the field's old
// heap text freed first).
void StoreAppColumn(const AppColumn& column, const Statement& row, int index, app_run_setting_s* settings);
// Binds the record's value of the column as parameter `index`.
void BindAppColumn(const AppColumn& column, Statement& statement, int index, const app_run_setting_s* settings);

// Empties every secret column (passwords, keys, cipher texts, connection
// strings: what a copy of the database must not carry when it leaves the
// machine) of every APP_LIST row (to NULL with `toNull`,
// else to the empty text) in one statement. SQLITE_OK on success.
int ClearAppSecrets(sqlite3* db, bool toNull);
// ClearAppSecrets, then every row of the note table WX_USER_DATA (the users'
// enciphered notes and saved logins) is removed when the file has one.
int ClearPackageSecrets(sqlite3* db, bool toNull);

}  // namespace kv_settings

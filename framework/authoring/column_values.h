#pragma once
// Rows written by column name: the authoring tools' downloads store the
// server's records through these. Internal to the framework library.
#include <sqlite3.h>

#include <string>
#include <utility>
#include <vector>

#include "../storage/settings_db_sqlite.h"

namespace kv_authoring {

// One bound value: a number or a UTF-8 text (which must outlive the statement).
struct ColumnValue {
  ColumnValue(int n) : number(n) {}                // NOLINT(google-explicit-constructor)
  ColumnValue(const std::string& s) : text(&s) {}  // NOLINT(google-explicit-constructor)
  long long number = 0;
  const std::string* text = nullptr;
};
using Columns = std::vector<std::pair<const char*, ColumnValue>>;

inline void BindColumn(kv_settings::Statement& st, int at, const ColumnValue& v) {
  if (v.text)
    st.BindUtf8(at, *v.text);
  else
    st.BindInt(at, v.number);
}

// INSERT INTO table (<names>) VALUES (<values>); false when it failed.
inline bool InsertColumns(sqlite3* db, const char* table, const Columns& columns) {
  std::string names, marks;
  for (size_t i = 0; i < columns.size(); ++i) {
    names += (i ? ", " : "") + std::string(columns[i].first);
    marks += (i ? ", ?" : "?") + std::to_string(i + 1);
  }
  const std::string sql = std::string("INSERT INTO ") + table + " (" + names + ") VALUES (" + marks + ")";
  kv_settings::Statement st(db, sql.c_str());
  for (size_t i = 0; i < columns.size(); ++i) BindColumn(st, static_cast<int>(i + 1), columns[i].second);
  return st.Exec() == SQLITE_OK;
}

}  // namespace kv_authoring

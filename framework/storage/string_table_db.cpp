// The string-table database of the UI resource editor.
#include "string_table_db.h"

#include <sqlite3.h>

#include <string>

#include "settings_db_sqlite.h"

namespace {

using kv_settings::Savepoint;
using kv_settings::Statement;

constexpr char kStringTableSql[] =
    "CREATE TABLE IF NOT EXISTS STRING_TABLE (idx int, cate_idx tinyint, group_idx int, code varchar(300), "
    "class_name varchar(100),line_num int, is_valid tinyint, title varchar(500), description varchar(500), "
    "title_kor varchar(500),title_jpn varchar(500), title_chn varchar(500), title_eng varchar(500))";

constexpr char kErrorCodeSql[] =
    "CREATE TABLE IF NOT EXISTS ERROR_CODE(idx int NOT NULL,cate_idx tinyint NULL, group_idx int NULL, "
    "code varchar(300) NULL, category varchar(100) NULL, error_num int NULL,is_valid tinyint,"
    "title varchar(500) NULL, description varchar(500) NULL, title_kor varchar(500) NULL, "
    "title_jpn varchar(500) NULL, title_chn varchar(500) NULL, title_eng varchar(500) NULL, "
    "title_vtn varchar(500) NULL,PRIMARY KEY(idx))";

// The two tables differ only in their names and in the column that groups the
// rows (class or category) and the number beside it (line or error number).
struct TableNames {
  const char* table;
  const char* group;
  const char* number;
};

constexpr TableNames kStringTable{"STRING_TABLE", "class_name", "line_num"};
constexpr TableNames kErrorTable{"ERROR_CODE", "category", "error_num"};

int RunDdl(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

struct Row {
  int cateIdx, groupIdx;
  const TCHAR* code;
  const TCHAR* group;
  int number, isValid;
  const TCHAR *title, *description, *kor, *jpn, *chn, *eng;
};

// The idx of the row with this group and title: 0 when there is none, -1 with
// *rc set when the lookup failed.
int FindIdx(sqlite3* db, const TableNames& t, const Row& row, int* rc) {
  const std::string sql =
      std::string("SELECT idx FROM ") + t.table + " WHERE " + t.group + " = ?1 AND title = ?2 LIMIT 1";
  Statement st(db, sql.c_str());
  st.BindText(1, row.group);
  st.BindText(2, row.title);
  const int step = st.Step();
  if (step == SQLITE_ROW) return static_cast<int>(st.ColumnInt(0));
  if (step == SQLITE_DONE) return 0;
  *rc = step;
  return -1;
}

int NextIdx(sqlite3* db, const TableNames& t, int* rc) {
  const std::string sql = std::string("SELECT COALESCE(MAX(idx), 0) + 1 FROM ") + t.table;
  Statement st(db, sql.c_str());
  const int step = st.Step();
  if (step == SQLITE_ROW) return static_cast<int>(st.ColumnInt(0));
  *rc = step;
  return -1;
}

// The values of both statements, bound from ?1 (idx last, as ?13).
void BindRow(Statement& st, const Row& row, int idx) {
  st.BindInt(1, row.cateIdx);
  st.BindInt(2, row.groupIdx);
  st.BindText(3, row.code && *row.code ? row.code : row.title);
  st.BindText(4, row.group);
  st.BindInt(5, row.number);
  st.BindInt(6, row.isValid);
  st.BindText(7, row.title);
  st.BindText(8, row.description);
  st.BindText(9, row.kor);
  st.BindText(10, row.jpn);
  st.BindText(11, row.chn);
  st.BindText(12, row.eng);
  st.BindInt(13, idx);
}

std::string UpdateSql(const TableNames& t) {
  return std::string("UPDATE ") + t.table + " SET cate_idx = ?1, group_idx = ?2, code = ?3, " + t.group + " = ?4, " +
         t.number +
         " = ?5, is_valid = ?6, title = ?7, description = ?8, title_kor = ?9, title_jpn = ?10, title_chn = ?11, "
         "title_eng = ?12 WHERE idx = ?13";
}

std::string InsertSql(const TableNames& t) {
  return std::string("INSERT INTO ") + t.table + " (cate_idx, group_idx, code, " + t.group + ", " + t.number +
         ", is_valid, title, description, title_kor, title_jpn, title_chn, title_eng, idx) "
         "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)";
}

// The row is written in one savepoint with the delete of `deleteAll`, so that
// a failed write leaves the rows that were there. After the delete the found
// row is gone too: the call's row is inserted then, never updated into
// nothing.
int SaveRow(sqlite3* db, const TableNames& t, const Row& row, bool lookup, bool deleteAll) {
  Savepoint write(db);
  if (write.startResult() != SQLITE_OK) return write.startResult();
  int rc = SQLITE_OK;
  int idx = lookup ? FindIdx(db, t, row, &rc) : 0;
  if (idx < 0) return rc;
  const bool update = idx > 0 && !deleteAll;
  if (idx == 0 && (idx = NextIdx(db, t, &rc)) < 0) return rc;
  if (deleteAll) {
    const std::string sql = std::string("DELETE FROM ") + t.table;
    if ((rc = Statement(db, sql.c_str()).Exec()) != SQLITE_OK) return rc;
  }
  Statement st(db, (update ? UpdateSql(t) : InsertSql(t)).c_str());
  BindRow(st, row, idx);
  if ((rc = st.Exec()) != SQLITE_OK) return rc;
  return write.Commit();
}

}  // namespace

BRENNIC_CAPI int StrTableOpenDB(const TCHAR* path, sqlite3** db) {
  if (!db) return 0;
  if (*db) {
    sqlite3_close(*db);
    *db = nullptr;
  }
  sqlite3* opened = kv_settings::OpenByPath(path, true);
  if (!opened) return 0;
  if (RunDdl(opened, kStringTableSql) != SQLITE_OK) {
    sqlite3_close(opened);
    return 0;
  }
  *db = opened;
  return 1;
}

BRENNIC_CAPI void StrTableCloseDB(sqlite3* db) {
  if (db) sqlite3_close(db);
}

BRENNIC_CAPI int GfxCreateErrorCodeTable(sqlite3* db) { return db && RunDdl(db, kErrorCodeSql) == SQLITE_OK ? 1 : 0; }

BRENNIC_CAPI int StrTableSaveDataToDb(sqlite3* db, int table, int /*notUsed*/, BOOL lookup, int cateIdx, int groupIdx,
                                      const TCHAR* code, const TCHAR* className, int lineNum, int isValid,
                                      const TCHAR* title, const TCHAR* description, const TCHAR* titleKor,
                                      const TCHAR* titleJpn, const TCHAR* titleChn, const TCHAR* titleEng,
                                      BOOL deleteAll, int* resultCode) {
  int rc = SQLITE_ERROR;  // nothing was run
  if (db && title && *title) {
    const Row row{cateIdx, groupIdx, code, className, lineNum, isValid, title, description, titleKor, titleJpn,
                  titleChn, titleEng};
    rc = SaveRow(db, table == 1 ? kStringTable : kErrorTable, row, lookup != FALSE, deleteAll != FALSE);
  }
  if (resultCode) *resultCode = rc;
  return db && title && *title && rc == SQLITE_OK ? 1 : 0;
}

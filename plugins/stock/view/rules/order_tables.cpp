// The order tables of the stock view's data database.
#include "order_tables.h"

#include <sqlite3.h>

#include <cstdio>
#include <set>

namespace talvoro {

const order_column_s kOrderColumns[] = {
    {"idx", "int"},
    {"base_year", "int"},
    {"base_date", "date"},
    {"market", "char(1)"},
    {"exchange_mkt", "varchar(10)"},
    {"code", "varchar(10)"},
    {"title", "varchar(50)"},
    {"user_idx", "int"},
    {"comment", "varchar(30)"},
    {"buy_or_sell", "tinyint"},
    {"buy_cnt", "int"},
    {"sell_cnt", "int"},
    {"credit_rate", "float"},
    {"reg_date", "datetime"},
    {"mod_date", "datetime"},
    {"buy_date", "datetime"},
    {"sell_date", "datetime"},
    {"profit_money", "float"},
    {"profit_rate", "float"},
    {"credit_interest", "float"},
    {"real_profit_money", "float"},
    {"is_finished", "tinyint"},
    {"cur_price", "float"},
    {"buy_price", "float"},
    {"sell_price", "float"},
    {"is_sold", "tinyint"},
    {"keep_days", "int"},
    {"spent_days", "int"},
    {"sell_price2", "float"},
    {"invest_money", "float"},
    {"buy_price_avg", "float"},
    {"is_simulation", "tinyint"},
    {"is_auto_trade", "tinyint"},
    {"trade_cipher", "varchar(45)"},
    {"is_credit_loan", "tinyint"},
    {"cut_profit_rate", "float"},
    {"min_profit_rate", "float"},
    {"ps_rate_gap", "float"},
    {"ext_rate_gap", "float"},
    {"is_real_data", "tinyint"},
    {"req_total_cnt", "int"},
    {"req_nth", "int"},
    {"auto_eq_idx", "int"},
    {"auto_eq_name", "varchar(200)"},
};
const int kOrderColumnCount = static_cast<int>(sizeof kOrderColumns / sizeof kOrderColumns[0]);

namespace {

bool IsCodeColumn(const order_column_s& c) { return std::string(c.name) == "code"; }

void TakeError(sqlite3* db, std::string* error) {
  if (!error) return;
  const char* message = db ? sqlite3_errmsg(db) : nullptr;
  *error = message ? message : "";
}

// The columns a table has (empty when it does not exist); false on an error.
bool TableColumns(sqlite3* db, const char* table, std::set<std::string>* out, std::string* error) {
  sqlite3_stmt* st = nullptr;
  const std::string sql = std::string("pragma table_info(") + table + ")";
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
    TakeError(db, error);
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const unsigned char* name = sqlite3_column_text(st, 1);
    if (name) out->insert(reinterpret_cast<const char*>(name));
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    TakeError(db, error);
    return false;
  }
  return true;
}

int Exec(sqlite3* db, const std::string& sql, std::string* error) {
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) TakeError(db, error);
  return rc;
}

// Steps a statement whose values are bound; its result.
int StepDone(sqlite3* db, sqlite3_stmt* st, std::string* error) {
  const int rc = sqlite3_step(st);
  if (rc != SQLITE_DONE && rc != SQLITE_ROW) TakeError(db, error);
  sqlite3_finalize(st);
  return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

std::string ColumnText(sqlite3_stmt* st, int column) {
  const unsigned char* text = sqlite3_column_text(st, column);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(st, column)))
              : std::string();
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysIn(int y, int m) {
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[(m - 1) % 12];
}

}  // namespace

std::string OrderTableSchema(const char* table) {
  std::string sql = std::string("create table if not exists ") + table + " (";
  for (int i = 0; i < kOrderColumnCount; ++i) {
    if (i) sql += ", ";
    sql += kOrderColumns[i].name;
    sql += ' ';
    sql += kOrderColumns[i].type;
    if (IsCodeColumn(kOrderColumns[i])) sql += " NOT NULL";
  }
  sql += ")";
  return sql;
}

int EnsureOrderTables(sqlite3* db, std::string* error) {
  if (!db) return SQLITE_MISUSE;
  int rc = Exec(db, "BEGIN IMMEDIATE", error);
  if (rc != SQLITE_OK) return rc;
  for (const char* table : {kOrderTable, kAutoOrderTable}) {
    std::set<std::string> have;
    if (!TableColumns(db, table, &have, error)) {
      rc = SQLITE_ERROR;
      break;
    }
    if (have.empty()) {
      rc = Exec(db, OrderTableSchema(table), error);
      if (rc != SQLITE_OK) break;
      continue;
    }
    // An older table: the columns it lacks are added at its end, its rows
    // kept (a NOT NULL column cannot be added to a table with rows).
    for (int i = 0; i < kOrderColumnCount && rc == SQLITE_OK; ++i) {
      if (have.count(kOrderColumns[i].name)) continue;
      rc = Exec(
          db,
          std::string("alter table ") + table + " add column " + kOrderColumns[i].name + " " + kOrderColumns[i].type,
          error);
    }
    if (rc != SQLITE_OK) break;
  }
  if (rc != SQLITE_OK) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
  }
  return Exec(db, "COMMIT", error);
}

std::string OrderDateText(int year, int month, int day) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year % 10000, month % 100, day % 100);
  return text;
}

std::string OrderDateShifted(int year, int month, int day, int days) {
  if (month < 1 || month > 12) month = 1;
  if (day < 1) day = 1;
  if (day > DaysIn(year, month)) day = DaysIn(year, month);
  // Steps a day at a time: the shifts used are a few days.
  if (days > 36600) days = 36600;
  if (days < -36600) days = -36600;
  for (; days < 0; ++days) {
    if (--day < 1) {
      if (--month < 1) {
        month = 12;
        --year;
      }
      day = DaysIn(year, month);
    }
  }
  for (; days > 0; --days) {
    if (++day > DaysIn(year, month)) {
      day = 1;
      if (++month > 12) {
        month = 1;
        ++year;
      }
    }
  }
  return OrderDateText(year, month, day);
}

int DeleteOrdersUpTo(sqlite3* db, const std::string& cutoff, std::string* error) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "delete from WX_STOCK_ORDER where base_date <= ?", -1, &st, nullptr) != SQLITE_OK) {
    TakeError(db, error);
    return SQLITE_ERROR;
  }
  sqlite3_bind_text(st, 1, cutoff.c_str(), -1, SQLITE_TRANSIENT);
  return StepDone(db, st, error);
}

int ReadTodayOrderSums(sqlite3* db, const std::string& today, int userIdx, std::vector<today_order_sum_s>* out,
                       std::string* error) {
  sqlite3_stmt* st = nullptr;
  // The quantities and the money summed as integers: whole shares and won.
  const char* sql =
      "select sum(cast(buy_cnt as integer)), sum(cast(invest_money as integer)), code from WX_STOCK_ORDER "
      "where base_date = ? and user_idx = ? and is_simulation = 0 and is_auto_trade = 1 and buy_or_sell = 1 "
      "group by code";
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
    TakeError(db, error);
    return SQLITE_ERROR;
  }
  sqlite3_bind_text(st, 1, today.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int(st, 2, userIdx);
  int rc;
  std::vector<today_order_sum_s> rows;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    today_order_sum_s row;
    row.bought_qty = sqlite3_column_int64(st, 0);
    row.invested = sqlite3_column_int64(st, 1);
    row.code = ColumnText(st, 2);
    rows.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) {
    TakeError(db, error);
    sqlite3_finalize(st);
    return rc;
  }
  sqlite3_finalize(st);
  if (out) *out = std::move(rows);
  return SQLITE_OK;
}

int ReadTodayOrderCodes(sqlite3* db, const std::string& today, int userIdx, std::vector<std::string>* out,
                        std::string* error) {
  sqlite3_stmt* st = nullptr;
  const char* sql =
      "select distinct code from WX_STOCK_ORDER where base_date = ? and user_idx = ? and buy_or_sell = 1 and "
      "is_simulation = 0 limit 100";
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
    TakeError(db, error);
    return SQLITE_ERROR;
  }
  sqlite3_bind_text(st, 1, today.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int(st, 2, userIdx);
  int rc;
  std::vector<std::string> codes;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) codes.push_back(ColumnText(st, 0));
  if (rc != SQLITE_DONE) {
    TakeError(db, error);
    sqlite3_finalize(st);
    return rc;
  }
  sqlite3_finalize(st);
  if (out) *out = std::move(codes);
  return SQLITE_OK;
}

}  // namespace talvoro

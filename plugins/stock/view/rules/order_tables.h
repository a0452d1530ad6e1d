#pragma once
// The order tables of the stock view's data database (WX_STOCK_ORDER: the
// orders as sent; WX_STOCK_ORDER_A: the automatic buys with their sales) and
// the reading of today's orders, on a caller's sqlite3 handle (the caller
// holds the database's lock). Every value goes in as a bound parameter.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/types.h"

struct sqlite3;

namespace talvoro {

// One column of the order tables: its name and declared SQL type.
struct order_column_s {
  const char* name;
  const char* type;
};
// The columns in their order (both tables have the same).
extern const order_column_s kOrderColumns[];
extern const int kOrderColumnCount;

inline constexpr const char* kOrderTable = "WX_STOCK_ORDER";
inline constexpr const char* kAutoOrderTable = "WX_STOCK_ORDER_A";

// "create table if not exists <table> (...)" with every column.
std::string OrderTableSchema(const char* table);

// Creates both tables when missing and adds the columns an older table
// lacks (data kept), in one transaction. SQLITE_OK, or the failing result
// with the SQLite message in `error` (the transaction rolled back).
int EnsureOrderTables(sqlite3* db, std::string* error);

// One code of today's automatic buys: the code (UTF-8) and its sums (whole).
struct today_order_sum_s {
  std::string code;
  int64_t bought_qty = 0;
  int64_t invested = 0;
};

// What LoadTodayOrders reads.
struct today_orders_s {
  bool deleted = false;                 // the old rows were deleted
  std::vector<today_order_sum_s> sums;  // today's automatic buys per code
  std::vector<std::string> codes;       // today's distinct codes bought (at most 100)
};

// "%04d-%02d-%02d".
std::string OrderDateText(int year, int month, int day);
// The date `days` calendar days from y-m-d, as text.
std::string OrderDateShifted(int year, int month, int day, int days);

// Deletes every WX_STOCK_ORDER row with base_date at or before `cutoff`.
int DeleteOrdersUpTo(sqlite3* db, const std::string& cutoff, std::string* error);
// Today's automatic, real buys of the user summed per code (the sums as
// integers in SQL).
int ReadTodayOrderSums(sqlite3* db, const std::string& today, int userIdx, std::vector<today_order_sum_s>* out,
                       std::string* error);
// Today's distinct real buys of the user (at most 100 codes).
int ReadTodayOrderCodes(sqlite3* db, const std::string& today, int userIdx, std::vector<std::string>* out,
                        std::string* error);

}  // namespace talvoro

#pragma once
// Prepared statements on a MySQL connection, for the framework's own queries.
// Every value goes in as a bound parameter; results come back as texts (the
// server's text form of each value, NULL as nullopt), whole, however long.
// UI-thread helpers of libBrennic.so; not exported.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct st_mysql;
typedef struct st_mysql MYSQL;

namespace kv_mysql {

using Value = std::optional<std::string>;
using Row = std::vector<Value>;

// A bound parameter: text bytes (the default), an integer, a double or NULL.
struct Param {
  bool is_number = false;
  long long number = 0;
  std::string text;
  bool is_double = false;
  double real = 0;
  bool is_null = false;
};

inline Param IntParam(long long v) { return Param{true, v, {}}; }
inline Param TextParam(std::string bytes) { return Param{false, 0, std::move(bytes)}; }
inline Param DoubleParam(double v) {
  Param p;
  p.is_double = true;
  p.real = v;
  return p;
}

// Runs a prepared SELECT and appends up to `maxRows` rows to `rows`.
// False on any error (prepare, a parameter count that does not match, execute, fetch).
bool Select(MYSQL* m, const char* sql, const std::vector<Param>& params, std::vector<Row>* rows,
            size_t maxRows = static_cast<size_t>(-1));

// The first row only; `row` stays empty when there is none (still true).
bool SelectFirstRow(MYSQL* m, const char* sql, const std::vector<Param>& params, std::optional<Row>* row);

// Runs a prepared statement that gives no rows; `affected` (may be null) gets
// the affected-row count. False on any error.
bool Execute(MYSQL* m, const char* sql, const std::vector<Param>& params, unsigned long long* affected = nullptr);

long long Number(const Value& v);
double Real(const Value& v);

}  // namespace kv_mysql

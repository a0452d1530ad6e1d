#include "mysql_stmt.h"

#include <mysql.h>

#include <cstdlib>
#include <cstring>

namespace kv_mysql {

namespace {

constexpr unsigned long kFetchBytes = 256;  // numbers and most texts fit

// The statement's parameters as MYSQL_BINDs over `params` (which must outlive them).
struct BoundParams {
  std::vector<MYSQL_BIND> binds;
  std::vector<unsigned long> lengths;
  std::vector<my_bool> nulls;

  explicit BoundParams(const std::vector<Param>& params)
      : binds(params.size()), lengths(params.size()), nulls(params.size()) {
    for (size_t i = 0; i < params.size(); ++i) {
      MYSQL_BIND& b = binds[i];
      std::memset(&b, 0, sizeof b);
      const Param& p = params[i];
      if (p.is_null) {
        nulls[i] = 1;
        b.buffer_type = MYSQL_TYPE_NULL;
        b.is_null = &nulls[i];
      } else if (p.is_number) {
        b.buffer_type = MYSQL_TYPE_LONGLONG;
        b.buffer = const_cast<long long*>(&p.number);
      } else if (p.is_double) {
        b.buffer_type = MYSQL_TYPE_DOUBLE;
        b.buffer = const_cast<double*>(&p.real);
      } else {
        lengths[i] = static_cast<unsigned long>(p.text.size());
        b.buffer_type = MYSQL_TYPE_STRING;
        b.buffer = const_cast<char*>(p.text.data());
        b.buffer_length = lengths[i];
        b.length = &lengths[i];
      }
    }
  }
};

MYSQL_STMT* Prepare(MYSQL* m, const char* sql, const std::vector<Param>& params, BoundParams* bound) {
  if (!m || !sql) return nullptr;
  MYSQL_STMT* st = mysql_stmt_init(m);
  if (!st) return nullptr;
  if (mysql_stmt_prepare(st, sql, static_cast<unsigned long>(std::strlen(sql))) != 0 ||
      mysql_stmt_param_count(st) != params.size() ||
      (!params.empty() && mysql_stmt_bind_param(st, bound->binds.data())) || mysql_stmt_execute(st) != 0) {
    mysql_stmt_close(st);
    return nullptr;
  }
  return st;
}

}  // namespace

bool Select(MYSQL* m, const char* sql, const std::vector<Param>& params, std::vector<Row>* rows, size_t maxRows) {
  if (!rows) return false;
  BoundParams bound(params);
  MYSQL_STMT* st = Prepare(m, sql, params, &bound);
  if (!st) return false;
  bool ok = false;
  do {
    const unsigned columns = mysql_stmt_field_count(st);
    // Each value is fetched into a buffer of its own; a longer one (a text)
    // reports its full length and is read again whole, column by column.
    std::vector<MYSQL_BIND> out(columns);
    std::vector<unsigned long> lengths(columns);
    std::vector<my_bool> nulls(columns), errors(columns);
    std::vector<std::vector<char>> buffers(columns, std::vector<char>(kFetchBytes));
    for (unsigned i = 0; i < columns; ++i) {
      std::memset(&out[i], 0, sizeof out[i]);
      out[i].buffer_type = MYSQL_TYPE_STRING;
      out[i].buffer = buffers[i].data();
      out[i].buffer_length = kFetchBytes;
      out[i].length = &lengths[i];
      out[i].is_null = &nulls[i];
      out[i].error = &errors[i];
    }
    if (columns && mysql_stmt_bind_result(st, out.data())) break;
    if (mysql_stmt_store_result(st) != 0) break;
    ok = true;
    for (size_t taken = 0; taken < maxRows; ++taken) {
      const int fetched = mysql_stmt_fetch(st);
      if (fetched == MYSQL_NO_DATA) break;
      if (fetched != 0 && fetched != MYSQL_DATA_TRUNCATED) {
        ok = false;
        break;
      }
      Row values;
      values.reserve(columns);
      for (unsigned i = 0; i < columns; ++i) {
        if (nulls[i]) {
          values.emplace_back(std::nullopt);
          continue;
        }
        std::string text;
        if (lengths[i] <= kFetchBytes) {
          text.assign(buffers[i].data(), lengths[i]);
        } else {
          text.assign(lengths[i], '\0');
          MYSQL_BIND col;
          std::memset(&col, 0, sizeof col);
          unsigned long got = 0;
          col.buffer_type = MYSQL_TYPE_STRING;
          col.buffer = text.data();
          col.buffer_length = lengths[i];
          col.length = &got;
          if (mysql_stmt_fetch_column(st, &col, i, 0) != 0) {
            ok = false;
            break;
          }
        }
        values.emplace_back(std::move(text));
      }
      if (!ok) break;
      rows->push_back(std::move(values));
    }
    mysql_stmt_free_result(st);
  } while (false);
  mysql_stmt_close(st);
  return ok;
}

bool SelectFirstRow(MYSQL* m, const char* sql, const std::vector<Param>& params, std::optional<Row>* row) {
  if (!row) return false;
  row->reset();
  std::vector<Row> rows;
  if (!Select(m, sql, params, &rows, 1)) return false;
  if (!rows.empty()) *row = std::move(rows.front());
  return true;
}

bool Execute(MYSQL* m, const char* sql, const std::vector<Param>& params, unsigned long long* affected) {
  if (affected) *affected = 0;
  BoundParams bound(params);
  MYSQL_STMT* st = Prepare(m, sql, params, &bound);
  if (!st) return false;
  if (affected) *affected = static_cast<unsigned long long>(mysql_stmt_affected_rows(st));
  mysql_stmt_close(st);
  return true;
}

long long Number(const Value& v) { return v ? std::strtoll(v->c_str(), nullptr, 10) : 0; }
double Real(const Value& v) { return v ? std::strtod(v->c_str(), nullptr) : 0.0; }

}  // namespace kv_mysql

#pragma once
// Raw ODBC for the recordset benchmark, apart from the platform headers
// (whose Windows type names clash with sql.h).
#include <string>

class RawOdbcSession {
 public:
  explicit RawOdbcSession(const std::string& connectionString);
  ~RawOdbcSession();
  RawOdbcSession(const RawOdbcSession&) = delete;
  RawOdbcSession& operator=(const RawOdbcSession&) = delete;
  bool Ok() const { return dbc_ != nullptr; }
  // Runs `sql` over the bench table's 10 columns (4 integers, 2 doubles, 3
  // texts, a timestamp): SQLFetch and SQLGetData of every cell; cells read.
  long long WalkAll(const char* sql);

 private:
  void* env_ = nullptr;
  void* dbc_ = nullptr;
};

// Raw ODBC for the recordset benchmark (see ado_raw_odbc.h).
#include "ado_raw_odbc.h"

#include <benchmark/benchmark.h>
#include <sql.h>
#include <sqlext.h>

// Opens one ODBC connection and reads a ten-column result through it cell by cell, returning how
// many cells were read. The constructor makes the environment and connection handles, WalkAll
// borrows the connection for a statement of its own, and the destructor releases both. A failed
// connect leaves dbc_ null, which Ok() reports, so callers check it before WalkAll.
RawOdbcSession::RawOdbcSession(const std::string& conn) {
  SQLHENV env = nullptr;
  SQLHDBC dbc = nullptr;
  SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
  // ODBC wants the version declared before a connection handle is allocated from the environment.
  SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
  env_ = env;
  SQLCHAR out[1024];
  SQLSMALLINT outLen = 0;
  if (SQL_SUCCEEDED(SQLDriverConnect(dbc, nullptr, (SQLCHAR*)conn.c_str(), SQL_NTS, out, sizeof out, &outLen,
                                     SQL_DRIVER_NOPROMPT))) {
    dbc_ = dbc;
  } else {
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
  }
}

RawOdbcSession::~RawOdbcSession() {
  if (dbc_) {
    // Disconnect, free the connection, then the environment: ODBC refuses to free a handle still
    // in use.
    SQLDisconnect(static_cast<SQLHDBC>(dbc_));
    SQLFreeHandle(SQL_HANDLE_DBC, static_cast<SQLHDBC>(dbc_));
  }
  if (env_) SQLFreeHandle(SQL_HANDLE_ENV, static_cast<SQLHENV>(env_));
}

long long RawOdbcSession::WalkAll(const char* sql) {
  long long cells = 0;
  SQLHSTMT st = nullptr;
  SQLAllocHandle(SQL_HANDLE_STMT, static_cast<SQLHDBC>(dbc_), &st);
  SQLExecDirect(st, (SQLCHAR*)sql, SQL_NTS);
  // No more data and an error both end the loop.
  while (SQL_SUCCEEDED(SQLFetch(st))) {
    SQLLEN ind = 0;
    for (SQLUSMALLINT c = 1; c <= 4; ++c) {
      SQLINTEGER i = 0;
      SQLGetData(st, c, SQL_C_SLONG, &i, 0, &ind);
      benchmark::DoNotOptimize(i);
    }
    for (SQLUSMALLINT c = 5; c <= 6; ++c) {
      double d = 0;
      SQLGetData(st, c, SQL_C_DOUBLE, &d, 0, &ind);
      benchmark::DoNotOptimize(d);
    }
    for (SQLUSMALLINT c = 7; c <= 9; ++c) {
      char text[64];
      SQLGetData(st, c, SQL_C_CHAR, text, sizeof text, &ind);
      benchmark::DoNotOptimize(text);
    }
    SQL_TIMESTAMP_STRUCT ts{};
    SQLGetData(st, 10, SQL_C_TYPE_TIMESTAMP, &ts, sizeof ts, &ind);
    benchmark::DoNotOptimize(ts);
    cells += 10;
  }
  SQLFreeHandle(SQL_HANDLE_STMT, st);
  return cells;
}

#pragma once
// The ODBC API for the kit's sources. unixODBC's headers declare their own
// Windows type names (HWND, TCHAR as char, WCHAR, ULONG as 64-bit ...), which
// clash with the platform's; they are therefore read inside a namespace of
// their own and the names the kit uses are brought out one by one. The
// functions keep C linkage, so the namespace does not change what links.
#include <stdint.h>
#include <wchar.h>
#include <unixodbc.h>

namespace odbc_api {
#include <sqlext.h>
}  // namespace odbc_api

using odbc_api::SQLAllocHandle;
using odbc_api::SQLBindParameter;
using odbc_api::SQLCHAR;
using odbc_api::SQLColAttribute;
using odbc_api::SQLColumns;
using odbc_api::SQLDataSources;
using odbc_api::SQLDescribeCol;
using odbc_api::SQLDisconnect;
using odbc_api::SQLDriverConnect;
using odbc_api::SQLDrivers;
using odbc_api::SQLEndTran;
using odbc_api::SQLExecDirect;
using odbc_api::SQLFetch;
using odbc_api::SQLFreeHandle;
using odbc_api::SQLFreeStmt;
using odbc_api::SQLGetData;
using odbc_api::SQLGetDiagRec;
using odbc_api::SQLGetInfo;
using odbc_api::SQLHANDLE;
using odbc_api::SQLHDBC;
using odbc_api::SQLHENV;
using odbc_api::SQLHSTMT;
using odbc_api::SQLINTEGER;
using odbc_api::SQLLEN;
using odbc_api::SQLMoreResults;
using odbc_api::SQLNumResultCols;
using odbc_api::SQLPOINTER;
using odbc_api::SQLPrimaryKeys;
using odbc_api::SQLProcedures;
using odbc_api::SQLRETURN;
using odbc_api::SQLRowCount;
using odbc_api::SQLSetConnectAttr;
using odbc_api::SQLSetEnvAttr;
using odbc_api::SQLSetStmtAttr;
using odbc_api::SQLSMALLINT;
using odbc_api::SQLStatistics;
using odbc_api::SQLTables;
using odbc_api::SQLULEN;
using odbc_api::SQLUSMALLINT;
using odbc_api::SQL_TIME_STRUCT;
using odbc_api::SQL_TIMESTAMP_STRUCT;

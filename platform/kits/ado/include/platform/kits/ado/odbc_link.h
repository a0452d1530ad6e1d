#pragma once
// The ODBC side of the ADO object model, shared by the connection, command
// and recordset objects: one ODBC connection (OdbcLink), statements on it
// with bound parameters (OdbcStatement) that describe their result columns
// and hand rows back as VARIANTs, and the conversion of ODBC diagnostics into
// _com_error.
//
// Texts cross to the drivers as UTF-8 through the narrow ODBC calls (the
// SQLite driver stores UTF-8; the MariaDB driver is asked for utf8mb4).
// Every failing call raises _com_error: E_FAIL with the first diagnostic
// record as description ("[unixODBC][Driver Manager]..."), kProviderSource as
// source; the records themselves are kept on the link (LastDiagnostics) for
// the connection's Errors collection. Connection strings in error texts are
// shown with their passwords masked (MaskPasswords).
//
// ODBC handles stay out of this header; Handle() gives them as void* to code
// of the kit that calls ODBC itself (cast to SQLHDBC / SQLHSTMT).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/api.h"
#include "platform/base/cstring.h"
#include "platform/kits/ado/com.h"

namespace ado {

// ADO DataTypeEnum.
enum DataTypeEnum : int {
  adEmpty = 0,
  adTinyInt = 16,
  adSmallInt = 2,
  adInteger = 3,
  adBigInt = 20,
  adUnsignedTinyInt = 17,
  adUnsignedSmallInt = 18,
  adUnsignedInt = 19,
  adUnsignedBigInt = 21,
  adSingle = 4,
  adDouble = 5,
  adCurrency = 6,
  adDecimal = 14,
  adNumeric = 131,
  adBoolean = 11,
  adError = 10,
  adUserDefined = 132,
  adVariant = 12,
  adIDispatch = 9,
  adIUnknown = 13,
  adGUID = 72,
  adDate = 7,
  adDBDate = 133,
  adDBTime = 134,
  adDBTimeStamp = 135,
  adBSTR = 8,
  adChar = 129,
  adVarChar = 200,
  adLongVarChar = 201,
  adWChar = 130,
  adVarWChar = 202,
  adLongVarWChar = 203,
  adBinary = 128,
  adVarBinary = 204,
  adLongVarBinary = 205,
  adChapter = 136,
  adFileTime = 64,
  adPropVariant = 138,
  adVarNumeric = 139,
  adArray = 0x2000,
};

// ADO ParameterDirectionEnum.
enum ParameterDirectionEnum : int {
  adParamUnknown = 0,
  adParamInput = 1,
  adParamOutput = 2,
  adParamInputOutput = 3,
  adParamReturnValue = 4,
};

// The provider's name in error reports.
inline constexpr const char16_t* kProviderSource = u"OLE DB Provider for ODBC Drivers";

// ADO's own error codes (raised by the object model, not by a driver).
inline constexpr HRESULT adErrNoCurrentRecord = static_cast<HRESULT>(0x800A0BCDL);
inline constexpr HRESULT adErrInvalidArgument = static_cast<HRESULT>(0x800A0BB9L);
inline constexpr HRESULT adErrItemNotFound = static_cast<HRESULT>(0x800A0CC1L);
inline constexpr HRESULT adErrObjectClosed = static_cast<HRESULT>(0x800A0E78L);
inline constexpr HRESULT adErrObjectOpen = static_cast<HRESULT>(0x800A0E79L);
inline constexpr HRESULT adErrProviderNotFound = static_cast<HRESULT>(0x800A0E7AL);
inline constexpr HRESULT adErrInvalidConnection = static_cast<HRESULT>(0x800A0E7DL);
inline constexpr HRESULT adErrNoCurrentRecordSet = static_cast<HRESULT>(0x800A0E78L);
inline constexpr HRESULT adErrFeatureNotAvailable = static_cast<HRESULT>(0x800A0CB3L);
inline constexpr HRESULT adErrDataConversion = static_cast<HRESULT>(0x800A0D5DL);
inline constexpr HRESULT adErrOperationCancelled = static_cast<HRESULT>(0x800A0CB2L);
inline constexpr HRESULT adErrIllegalOperation = static_cast<HRESULT>(0x800A0C93L);
inline constexpr HRESULT adErrInTransaction = static_cast<HRESULT>(0x800A0CAEL);
inline constexpr HRESULT adErrUnsafeOperation = static_cast<HRESULT>(0x800A0E7BL);

// One diagnostic record of the driver manager or a driver.
struct OdbcDiagnostic {
  CString sqlState;  // five characters, "HY000"
  long nativeError = 0;
  CString message;  // with the "[vendor][component]" prefixes of the driver
};

// One result column. Sizes follow ADO's field rules: characters for texts,
// bytes for binary values, the fixed size of the type otherwise.
struct ColumnInfo {
  CString name;  // the label the statement gives the column
  DataTypeEnum type = adEmpty;
  short sqlType = 0;     // the driver's SQL type (SQL_INTEGER ...)
  long definedSize = 0;  // see above
  int precision = 0;     // digits of numbers
  int scale = 0;         // decimal places
  bool nullable = true;  // true also where the driver does not know
  bool autoIncrement = false;
  bool key = false;  // part of the base table's primary key, where it was found
  CString baseTable, baseColumn, catalog, schema;  // empty where the driver does not tell
};

// A value bound to a '?' marker of a statement, in marker order. `type`
// adEmpty takes the type from the value's tag. Output and input-output
// values are written back into `value` after the statement ran.
struct BoundValue {
  _variant_t value;
  DataTypeEnum type = adEmpty;
  ParameterDirectionEnum direction = adParamInput;
  long size = 0;  // characters or bytes of texts and binaries; 0: the value's own
  int precision = 0;
  int scale = 0;
};

class OdbcLink;

// Maps a connection string as the system gives it to the ODBC connection
// string used here: an ODBC string or a DSN ("MyDsn" alone means "DSN=MyDsn")
// stays as given; "Provider=MSDASQL" is dropped; a MySQL provider
// (Provider=MySQLProv, MySQL, MySQL.OLEDB ...) becomes the installed MariaDB
// driver with its keys mapped (Data Source, Location, Initial Catalog,
// User ID, Password); any other provider raises adErrProviderNotFound with a
// description that names it. `user` and `password`, when not empty, are added
// as UID and PWD.
PLATFORM_API CString MapConnectionString(const CString& given, const CString& user, const CString& password);

// The text with the values of Pwd= and Password= (any case) replaced by "***".
PLATFORM_API CString MaskPasswords(const CString& text);

// The values of a connection string by key (case-insensitive; braces and
// quotes removed); empty when absent.
PLATFORM_API CString ConnectionStringValue(const CString& connectionString, const CString& key);

// Installed drivers (names as odbcinst.ini gives them) and data sources
// (name, driver description), from the driver manager.
PLATFORM_API std::vector<CString> InstalledOdbcDrivers();
PLATFORM_API std::vector<std::pair<CString, CString>> OdbcDataSources();

// Raises the _com_error for the diagnostics of `handle` (an ODBC handle of
// `handleType`, SQL_HANDLE_DBC ...); `fallback` is the description when the
// handle gives none. The records go to `sink` when given.
[[noreturn]] PLATFORM_API void ThrowOdbcError(short handleType, void* handle, const CString& fallback,
                                              std::vector<OdbcDiagnostic>* sink = nullptr);
// The diagnostics of a handle (all records).
PLATFORM_API std::vector<OdbcDiagnostic> OdbcDiagnostics(short handleType, void* handle);

class PLATFORM_API OdbcLink {
 public:
  OdbcLink();
  ~OdbcLink();
  OdbcLink(const OdbcLink&) = delete;
  OdbcLink& operator=(const OdbcLink&) = delete;

  // Connects with an ODBC connection string (already mapped); timeouts in
  // seconds, 0 for the driver's default. Raises _com_error.
  void Open(const CString& odbcString, long loginTimeout);
  void Close();  // never raises
  bool IsOpen() const { return dbc_ != nullptr; }

  // Manual-commit mode until Commit or Rollback; raise _com_error (nested
  // transactions are refused with XACT_E_XTIONEXISTS, Commit or Rollback
  // without one with XACT_E_NOTRANSACTION).
  void BeginTrans();
  void CommitTrans();
  void RollbackTrans();
  bool InTransaction() const { return inTransaction_; }

  CString DriverName() const;  // SQL_DRIVER_NAME ("libsqlite3odbc.so", "libmaodbc.so")
  CString DbmsName() const;    // SQL_DBMS_NAME ("SQLite", "MariaDB")
  void* Handle() const { return dbc_; }

  // The diagnostics of the last failure or warning on this link.
  std::vector<OdbcDiagnostic>& LastDiagnostics() { return diagnostics_; }
  [[noreturn]] void Fail(short handleType, void* handle, const CString& fallback);

 private:
  void* env_ = nullptr;
  void* dbc_ = nullptr;
  bool inTransaction_ = false;
  std::vector<OdbcDiagnostic> diagnostics_;
};

// One statement handle on an open link; closed with the object.
class PLATFORM_API OdbcStatement {
 public:
  explicit OdbcStatement(OdbcLink& link);
  ~OdbcStatement();
  OdbcStatement(const OdbcStatement&) = delete;
  OdbcStatement& operator=(const OdbcStatement&) = delete;

  // Statement time-out in seconds (0: none); before Execute.
  void SetTimeout(long seconds);
  // Runs `sql` with `params` bound in marker order. A result set, when the
  // statement has one, is then read with Columns and FetchRow; output values
  // are in `params` once the results are read (or at once when there are none).
  void Execute(const CString& sql, std::vector<BoundValue>* params = nullptr);
  // Catalog result sets (empty texts leave a restriction out).
  void Tables(const CString& catalog, const CString& schema, const CString& table, const CString& types);
  void ColumnsOf(const CString& catalog, const CString& schema, const CString& table, const CString& column);
  void PrimaryKeys(const CString& catalog, const CString& schema, const CString& table);
  void Statistics(const CString& catalog, const CString& schema, const CString& table, bool uniqueOnly);
  void Procedures(const CString& catalog, const CString& schema, const CString& procedure);

  // The columns of the current result (empty when it has none).
  const std::vector<ColumnInfo>& Columns() const { return columns_; }
  bool HasResult() const { return !columns_.empty(); }
  // Looks up key columns and base tables of the current result where the
  // driver did not tell (primary keys of each base table).
  void ResolveKeys();
  // The next row into `row` (one VARIANT a column, by the column's type);
  // false after the last row.
  bool FetchRow(std::vector<_variant_t>& row);
  // One column of the current row (columns in increasing order, each once).
  bool Fetch();
  void GetValue(int column, _variant_t& out);
  // The next result of a batch; false when there is none.
  bool MoreResults();
  // Rows the last statement changed (-1 when the driver does not know).
  long RowsAffected();
  void* Handle() const { return stmt_; }
  OdbcLink& Link() { return link_; }

 private:
  void Describe();
  void WriteBackOutputs();
  OdbcLink& link_;
  void* stmt_ = nullptr;
  std::vector<ColumnInfo> columns_;
  struct Binding;
  std::vector<std::unique_ptr<Binding>> bindings_;
  std::vector<BoundValue>* params_ = nullptr;
};

}  // namespace ado

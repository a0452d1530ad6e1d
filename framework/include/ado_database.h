#pragma once
// Database connections for plug-ins: CADODatabase (one ADO connection over
// ODBC), CADOException (the one exception the database classes throw) and
// CADOTool (static helpers).
//
// Connection strings: an ODBC string ("Driver={SQLite3};Database=...") or a
// DSN opens as given; "Provider=MSDASQL" is dropped; a MySQL provider
// (Provider=MySQLProv ...) maps to the installed MariaDB driver; any other
// OLE DB provider fails with ADO's provider error (0x800A0E7A) whose
// description names the provider.
//
// Errors: a failing Open, Execute or OpenUsingCryptedFile records the failure
// (GetLastError: the HRESULT; GetLastErrorString: "Connection String = ...\n"
// and the "CADODataBase Error\n\tCode = %08lx\n\tCode meaning = %s\n\tSource =
// %s\n\tDescription = %s\n" report; GetErrorDescription: the provider's text)
// and throws CADOException(HRESULT, description). Every other operation that
// reaches the provider throws CADOException(HRESULT, description) without
// recording it. Passwords (Pwd=, Password=) are shown as "***" in every error
// text. Destructors never throw.
//
// Lifetime: construction initialises COM on the calling thread and makes the
// ADO connection object; destruction closes it and uninitialises COM once.
// Objects belong to the thread that made them. supIsValidDBPtr tells whether
// an address is a live CADODatabase (constructed and not yet destroyed).
//
// ReOpen reconnects to the string this object last opened successfully; an
// object that never opened takes the process-wide last opened string (kept
// under a lock).
#include "brennic_api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/kits/ado/adodb.h"
#include "platform/kits/ado/com.h"

class CADORecordset;
class CADOCommand;
class CADOParameter;
namespace ado {
class Recordset;
}

class BRENNIC_API CADOException {
 public:
  CADOException() = default;
  explicit CADOException(LONG lErrorCode) : m_lErrorCode(lErrorCode) {}
  CADOException(LONG lErrorCode, const CString& strError) : m_strErrorString(strError), m_lErrorCode(lErrorCode) {}
  CADOException(LONG lErrorCode, LPCSTR lpszError) : m_strErrorString(lpszError), m_lErrorCode(lErrorCode) {}
  explicit CADOException(const CString& strError) : m_strErrorString(strError) {}
  explicit CADOException(LPCSTR lpszError) : m_strErrorString(lpszError) {}
  CADOException(const CADOException&) = default;
  CADOException& operator=(const CADOException&) = default;
  virtual ~CADOException() = default;

  LONG GetError() const { return m_lErrorCode; }
  CString GetErrorMessage() const { return m_strErrorString; }
  void SetError(LONG lErrorCode) { m_lErrorCode = lErrorCode; }
  void SetErrorMessage(LPCTSTR lpstrError) { m_strErrorString = lpstrError; }

 protected:
  CString m_strErrorString;
  LONG m_lErrorCode = 0;
};

// The last provider failure a database object recorded: its HRESULT and its
// report text (empty and 0 before any).
class BRENNIC_API CADOLastError {
 public:
  DWORD GetLastError() const { return m_dwLastError; }
  CString GetLastErrorString() const { return m_strLastError; }

 protected:
  void RecordError(const _com_error& e, const CString& report) {
    m_strLastError = report;
    m_dwLastError = static_cast<DWORD>(e.Error());
  }
  void ClearLastError() {
    m_strLastError.Empty();
    m_dwLastError = 0;
  }

  CString m_strLastError;
  DWORD m_dwLastError = 0;
};

class BRENNIC_API CADODatabase : public CADOLastError {
 public:
  enum cadoConnectModeEnum {
    connectModeUnknown = ado::adModeUnknown,
    connectModeRead = ado::adModeRead,
    connectModeWrite = ado::adModeWrite,
    connectModeReadWrite = ado::adModeReadWrite,
    connectModeShareDenyRead = ado::adModeShareDenyRead,
    connectModeShareDenyWrite = ado::adModeShareDenyWrite,
    connectModeShareExclusive = ado::adModeShareExclusive,
    connectModeShareDenyNone = ado::adModeShareDenyNone,
  };

  CADODatabase();
  CADODatabase(const CADODatabase& other);
  CADODatabase& operator=(const CADODatabase& other);
  virtual ~CADODatabase();

  // 1 when the connection opened; an empty string opens the one set with
  // SetConnectionString.
  BOOL Open(LPCTSTR lpstrConnection = u"", LPCTSTR lpstrUserID = u"", LPCTSTR lpstrPassword = u"");
  // Opens from an enciphered connection file; `pnErrorCode` receives the
  // file's code (0 read, -1..-4 file and base64 failures, 404, 405).
  BOOL OpenUsingCryptedFile(LPCTSTR lpszFilePath, LPCSTR lpszKey = nullptr, int* pnErrorCode = nullptr);
  void Close();
  BOOL IsOpen();
  // Runs a statement that returns no rows; GetRecordsAffected tells the count.
  BOOL Execute(LPCTSTR lpstrExec);
  LONG BeginTransaction();
  LONG CommitTransaction();
  LONG RollbackTransaction();
  // Counts the rows of `pRs` (walking it when its count is unknown) and
  // releases that reference.
  ULONGLONG GetRecordCount(ado::ComPtr<ado::Recordset> pRs);
  ado::_ConnectionPtr GetActiveConnection() { return m_pConnection; }

  CString GetConnectionString() const { return m_strConnection; }
  void SetConnectionString(LPCTSTR lpstrConnection) { m_strConnection = lpstrConnection; }
  CString GetDBCatalogName() const { return m_strCatalogName; }
  BYTE GetDBMSType() const { return m_nDBMSType; }
  CString GetErrorDescription() const { return m_strErrorDescription; }
  void ResetLastErrorString() { m_strLastError.Empty(); }
  LONG GetRecordsAffected() const { return m_nRecordsAffected; }
  void SetConnectionMode(cadoConnectModeEnum nMode);
  void SetConnectionTimeout(LONG nConnectionTimeout = 30) { m_nConnectionTimeout = nConnectionTimeout; }
  BOOL ReOpen(int bForce = FALSE);

  bool supIsValidDBPtr() const;
  bool supIsDBAccessible(bool bCheck, LPCSTR lpszCaller, bool bReopen, int nTimeout);
  bool supReopenDB(LPCSTR lpszCaller, int nTimeout);

  // The process-wide last opened connection string (empty when the last
  // open anywhere gave 0).
  static CString GetLastOpenedConnectionString();

 protected:
  // Records a provider failure as described above and throws CADOException.
  [[noreturn]] void dump_com_error(const _com_error& e);
  // After an open with string `s` and result `r`: catalog name, this object's
  // and the process's last opened string.
  void UpdateAfterOpen(const CString& s, BOOL r);
  // Runs "SELECT 1" on the connection; CADOException on failure.
  void ProbeConnection();

  BYTE m_nDBMSType = 0;
  ado::_ConnectionPtr m_pConnection;
  CString m_strCatalogName;
  CString m_strConnection;
  CString m_strErrorDescription;
  LONG m_nRecordsAffected = 0;
  LONG m_nConnectionTimeout = 0;
  CString m_strLastOpened;  // the string of this object's last successful open
};

class BRENNIC_API CADOTool {
 public:
  // Control ids of adoBuildConnection's dialog.
  enum {
    IDC_ADO_DSN_LIST = 1101,
    IDC_ADO_DRIVER_LIST = 1102,
    IDC_ADO_DATABASE = 1103,
    IDC_ADO_SERVER = 1104,
    IDC_ADO_PORT = 1105,
    IDC_ADO_USER = 1106,
    IDC_ADO_PASSWORD = 1107,
    IDC_ADO_CONNECTION = 1108,
    IDC_ADO_TEST = 1109,
    IDC_ADO_STATUS = 1110,
  };

  CADOTool& operator=(const CADOTool&) { return *this; }

  // Shows the modal dialog "Connection Properties" of the installed ODBC
  // drivers and data sources; true with the connection string the user built
  // in `strConnection`, false (text unchanged) when cancelled. COM is left
  // initialised on the calling thread.
  static bool adoBuildConnection(CString& strConnection);
  static bool supInitDatabase(CADODatabase** ppDB, LPCTSTR lpszConnection, int nTimeout);
  static void supCloseDB(CADODatabase** ppDB);
  static void supCleanRS(CADORecordset** ppRS);
  static void supCleanCMD(CADOCommand** ppCMD);
  static void supCleanPrm(CADOParameter** ppPrm);
  static bool supIsValidDBPtr(CADODatabase* pDB);
  static bool supIsValidRSPtr(CADORecordset* pRS);

  // The live-object registry behind the validity tests: every database class
  // adds its objects at construction and removes them at destruction.
  static void RegisterLiveObject(const void* object);
  static void UnregisterLiveObject(const void* object);
  static bool IsLiveObject(const void* object);
};

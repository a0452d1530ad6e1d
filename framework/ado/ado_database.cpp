// CADODatabase, CADOException and the CADOTool helpers that need no recordset.
#include "ado_database.h"

#include <chrono>
#include <mutex>
#include <set>
#include <thread>

#include "ado_command.h"
#include "ado_errors.h"
#include "platform/base/debug_output.h"
#include "platform/base/format.h"
#include "platform/kits/ado/odbc_link.h"

namespace {

// Objects constructed and not yet destroyed, for the validity tests: a freed
// or never-made object is simply not in the set (no fill pattern is trusted).
std::mutex& LiveMutex() {
  // Made on first use, so an object constructed before this file's own statics are initialised can
  // still register itself.
  static std::mutex m;
  return m;
}
std::set<const void*>& LiveSet() {
  static std::set<const void*> s;
  return s;
}

// The string of the last open anywhere in the process; empty after an open
// that gave 0. Kept whole (a longer string is not cut).
std::mutex g_lastOpenedMutex;
// Returns a reference to the shared string, so the caller must hold g_lastOpenedMutex for as long
// as it uses it.
CString& LastOpened() {
  static CString s;
  return s;
}

// The text after `key` up to the next ';' (or the end); empty when absent.
CString ValueAfter(const CString& s, const char16_t* key) {
  // With the key Database= in Server=a;Database=shop;Uid=x the key is found at 9, the value starts
  // at 18, the next semicolon is at 22, and the result is shop.
  int at = s.Find(key);
  if (at < 0) return CString();
  int start = at + CString(key).GetLength();
  int end = s.Find(u';', start);
  return end < 0 ? s.Mid(start) : s.Mid(start, end - start);
}

void DebugLine(const char* format, LPCSTR caller) {
  OutputDebugStringA(platform::StrFormatA(format, caller ? caller : "").c_str());
}

using ado_errors::Passing;

}  // namespace

// ---- CADOTool registry ----
void CADOTool::RegisterLiveObject(const void* object) {
  std::lock_guard<std::mutex> lock(LiveMutex());
  LiveSet().insert(object);
}

void CADOTool::UnregisterLiveObject(const void* object) {
  std::lock_guard<std::mutex> lock(LiveMutex());
  LiveSet().erase(object);
}

// Looks up the address without touching the object, so it may be asked about a pointer that no
// longer points to one. The answer holds only for the moment of the call, since the lock is
// released on return.
bool CADOTool::IsLiveObject(const void* object) {
  if (!object) return false;
  std::lock_guard<std::mutex> lock(LiveMutex());
  return LiveSet().count(object) != 0;
}

// ---- CADODatabase ----
CADODatabase::CADODatabase() {
  CoInitialize(nullptr);
  // A connection object that cannot be made leaves the reference empty.
  if (FAILED(m_pConnection.CreateInstance())) m_pConnection = nullptr;
  CADOTool::RegisterLiveObject(this);
}

// The copy refers to the same connection object as the source, so closing through one closes it
// for the other.
CADODatabase::CADODatabase(const CADODatabase& other)
    : CADOLastError(other),
      m_nDBMSType(other.m_nDBMSType),
      m_pConnection(other.m_pConnection),
      m_strCatalogName(other.m_strCatalogName),
      m_strConnection(other.m_strConnection),
      m_strErrorDescription(other.m_strErrorDescription),
      m_nRecordsAffected(other.m_nRecordsAffected),
      m_nConnectionTimeout(other.m_nConnectionTimeout),
      m_strLastOpened(other.m_strLastOpened) {
  // Each object uninitialises COM once: the copy takes its own count.
  CoInitialize(nullptr);
  CADOTool::RegisterLiveObject(this);
}

CADODatabase& CADODatabase::operator=(const CADODatabase& other) {
  if (this == &other) return *this;
  CADOLastError::operator=(other);
  m_nDBMSType = other.m_nDBMSType;
  m_pConnection = other.m_pConnection;
  m_strCatalogName = other.m_strCatalogName;
  m_strConnection = other.m_strConnection;
  m_strErrorDescription = other.m_strErrorDescription;
  m_nRecordsAffected = other.m_nRecordsAffected;
  m_nConnectionTimeout = other.m_nConnectionTimeout;
  m_strLastOpened = other.m_strLastOpened;
  return *this;
}

CADODatabase::~CADODatabase() {
  // Leaves the registry first, so a validity test made during the teardown already says no.
  CADOTool::UnregisterLiveObject(this);
  // Nothing may leave a destructor: a failing close is dropped.
  try {
    Close();
  } catch (...) {
  }
  // The connection object must be released before CoUninitialize ends this object's use of COM.
  m_pConnection = nullptr;
  m_strConnection.Empty();
  ClearLastError();
  CoUninitialize();
}

// Records the failure and then always throws; Open and Execute have no return after their catch
// and depend on that. The report quotes m_strConnection, which is why the open methods store the
// tried string there first.
void CADODatabase::dump_com_error(const _com_error& e) {
  CString description = ado::MaskPasswords(e.Description());
  CString report;
  report.Format(u"Connection String = %s\n%s", ado::MaskPasswords(m_strConnection).GetString(),
                ado_errors::Report(u"CADODataBase", e).GetString());
  m_strErrorDescription = description;
  RecordError(e, report);
  throw ado_errors::Exception(e);
}

void CADODatabase::UpdateAfterOpen(const CString& s, BOOL r) {
  m_strCatalogName.Empty();
  std::lock_guard<std::mutex> lock(g_lastOpenedMutex);
  if (!r) {
    LastOpened().Empty();
    m_strLastOpened.Empty();
    return;
  }
  CString catalog = ValueAfter(s, u"Database=");
  // The test is for the key, not for a value: a string with Database=;Initial Catalog=shop leaves
  // the catalog name empty.
  if (s.Find(u"Database=") < 0) catalog = ValueAfter(s, u"Initial Catalog=");
  if (catalog.GetLength() > 0) m_strCatalogName = catalog;
  LastOpened() = s;
  m_strLastOpened = s;
}

CString CADODatabase::GetLastOpenedConnectionString() {
  std::lock_guard<std::mutex> lock(g_lastOpenedMutex);
  return LastOpened();
}

BOOL CADODatabase::Open(LPCTSTR lpstrConnection, LPCTSTR lpstrUserID, LPCTSTR lpstrPassword) {
  CString connection = lpstrConnection ? lpstrConnection : u"";
  // The string is chosen in the order argument, m_strConnection, string of the connection object.
  // The last is read before Close, and a failed open keeps its string in m_strConnection for a
  // later call without one.
  if (connection.IsEmpty()) connection = m_strConnection;
  try {
    // Without a string, the one the connection last opened with.
    if (connection.IsEmpty()) connection = m_pConnection->GetConnectionString();
    if (IsOpen()) Close();
    if (m_nConnectionTimeout != 0) m_pConnection->PutConnectionTimeout(m_nConnectionTimeout);
    HRESULT hr = m_pConnection->Open(connection, lpstrUserID ? lpstrUserID : u"", lpstrPassword ? lpstrPassword : u"", 0);
    BOOL result = hr == S_OK ? TRUE : FALSE;
    UpdateAfterOpen(connection, result);
    return result;
  } catch (const _com_error& e) {
    m_strConnection = connection;
    dump_com_error(e);
  } catch (const CADOException&) {
    // Reached from Close, whose Passing has already converted the error; it goes on without being
    // recorded.
    m_strConnection = connection;
    throw;
  }
}

void CADODatabase::Close() {
  Passing([&] {
    if (IsOpen()) m_pConnection->Close();
  });
}

BOOL CADODatabase::IsOpen() {
  if (!m_pConnection) return FALSE;
  return m_pConnection->GetState() != ado::adStateClosed ? TRUE : FALSE;
}

BOOL CADODatabase::Execute(LPCTSTR lpstrExec) {
  m_nRecordsAffected = 0;
  try {
    m_pConnection->PutCursorLocation(ado::adUseClient);
    _variant_t affected;
    m_pConnection->Execute(lpstrExec ? lpstrExec : u"", &affected, ado::adExecuteNoRecords);
    // A provider that reports no VT_I4 count leaves 0 here, so 0 does not prove that no row
    // changed.
    m_nRecordsAffected = affected.vt == VT_I4 ? affected.lVal : 0;
    return TRUE;
  } catch (const _com_error& e) {
    dump_com_error(e);
  }
}

LONG CADODatabase::BeginTransaction() {
  // Transaction failures go out as CADOException only; the last error of the object stays
  // unchanged.
  return Passing([&] { return static_cast<LONG>(m_pConnection->BeginTrans()); });
}

LONG CADODatabase::CommitTransaction() {
  return Passing([&] { return static_cast<LONG>(m_pConnection->CommitTrans()); });
}

LONG CADODatabase::RollbackTransaction() {
  return Passing([&] { return static_cast<LONG>(m_pConnection->RollbackTrans()); });
}

void CADODatabase::SetConnectionMode(cadoConnectModeEnum nMode) {
  Passing([&] { m_pConnection->PutMode(static_cast<long>(nMode)); });
}

BOOL CADODatabase::ReOpen(int bForce) {
  CString target = m_strLastOpened;
  // Without an open of its own to repeat, the object takes the process-wide string, which may come
  // from another object.
  if (target.IsEmpty()) target = GetLastOpenedConnectionString();
  if (target.IsEmpty()) return FALSE;
  if (IsOpen()) {
    if (!bForce) return TRUE;
    Close();
  }
  return Open(target, u"", u"");
}

bool CADODatabase::supIsValidDBPtr() const { return CADOTool::IsLiveObject(this); }

void CADODatabase::ProbeConnection() {
  Passing([&] {
    ado::OdbcStatement probe(m_pConnection->Link());
    probe.Execute(u"SELECT 1");
    while (probe.Fetch()) {
    }
  });
}

// An object that is not open, or that fails the probe, is reopened when bReopen is set; otherwise
// a failed probe closes it, so the next call finds it closed. Without bCheck an open state is
// believed with no query sent.
bool CADODatabase::supIsDBAccessible(bool bCheck, LPCSTR lpszCaller, bool bReopen, int nTimeout) {
  if (!supIsValidDBPtr()) {
    DebugLine("supIsDBAccessible(%s): Database not accessible.\n", lpszCaller);
    return false;
  }
  bool open = false;
  try {
    open = IsOpen() != FALSE;
  } catch (const CADOException&) {
  }
  if (open) {
    if (!bCheck) return true;
    try {
      ProbeConnection();
      return true;
    } catch (const CADOException&) {
      if (bReopen) return supReopenDB(lpszCaller, nTimeout);
      try {
        if (IsOpen()) Close();
      } catch (const CADOException&) {
      }
      return false;
    }
  }
  if (bReopen) return supReopenDB(lpszCaller, nTimeout);
  DebugLine("supIsDBAccessible(%s): Database not accessible.\n", lpszCaller);
  return false;
}

bool CADODatabase::supReopenDB(LPCSTR lpszCaller, int nTimeout) {
  if (!supIsValidDBPtr()) return false;
  try {
    // This may be empty; Open then falls back to the connection object's own string.
    CString connection = m_strConnection;
    if (IsOpen()) Close();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    if (nTimeout > 0) m_nConnectionTimeout = nTimeout;
    Open(connection, u"", u"");
    // The probe decides, not the result of Open: true means that a query ran on the new
    // connection.
    ProbeConnection();
    DebugLine("supReopenDB(%s): Database had a connection issue but is reopened.\n", lpszCaller);
    return true;
  } catch (const CADOException&) {
    try {
      if (IsOpen()) Close();
    } catch (const CADOException&) {
    }
    return false;
  }
}

// ---- CADOTool ----
bool CADOTool::supIsValidDBPtr(CADODatabase* pDB) {
  if (!IsLiveObject(pDB)) return false;
  ado::_ConnectionPtr connection = pDB->GetActiveConnection();  // one reference taken and released
  return true;
}

// The object is handed out through ppDB even when the open fails or no string is given, so the
// caller must release it with supCloseDB either way.
bool CADOTool::supInitDatabase(CADODatabase** ppDB, LPCTSTR lpszConnection, int nTimeout) {
  if (!ppDB) return false;
  CADODatabase* db = new (std::nothrow) CADODatabase();
  *ppDB = db;
  if (!db) return false;
  if (nTimeout > 0) db->SetConnectionTimeout(nTimeout);
  CString connection = lpszConnection ? lpszConnection : u"";
  if (connection.GetLength() > 4) {
    try {
      return db->Open(connection, u"", u"") != FALSE;
    } catch (const CADOException& e) {
      OutputDebugStringA(platform::StrFormatA(">>> Error opening database: %ls\n", e.GetErrorMessage().GetString()).c_str());
      return false;
    }
  }
  OutputDebugStringA("## NO database defined. System needs to be properly configured.\n");
  return false;
}

void CADOTool::supCloseDB(CADODatabase** ppDB) {
  // A pointer whose object is not registered is left as it is and not deleted, which guards
  // against a second delete through another copy of the pointer.
  if (!ppDB || !*ppDB || !supIsValidDBPtr(*ppDB)) return;
  try {
    if ((*ppDB)->IsOpen()) (*ppDB)->Close();
  } catch (const CADOException&) {
  }
  delete *ppDB;
  *ppDB = nullptr;
}

void CADOTool::supCleanCMD(CADOCommand** ppCMD) {
  // There is no registry test here as in supCloseDB: the pointer must be null or own a live
  // object.
  if (!ppCMD || !*ppCMD) return;
  delete *ppCMD;
  *ppCMD = nullptr;
}

void CADOTool::supCleanPrm(CADOParameter** ppPrm) {
  if (!ppPrm || !*ppPrm) return;
  delete *ppPrm;
  *ppPrm = nullptr;
}

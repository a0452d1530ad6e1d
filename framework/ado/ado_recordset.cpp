// CADORecordset: the framework's recordset class over the ADO kit's client
// cursor, and the typed field values of its current row.
#include "ado_recordset.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

#include "ado_command.h"
#include "ado_database.h"
#include "ado_errors.h"
#include "platform/base/codepage.h"
#include "platform/kits/ado/odbc_link.h"
#include "platform/kits/ado/value_text.h"

namespace {

using ado::_ConnectionPtr;
using ado::_RecordsetPtr;
using ado::ArrayBytes;
using ado::FieldPtr;

using ado_errors::Passing;

// The index travels as a 16-bit VT_I2, so field numbers must stay within 0 to 32767.
_variant_t IndexVariant(int index) { return _variant_t(static_cast<short>(index)); }
_variant_t NameVariant(LPCTSTR name) { return _variant_t(CString(name ? name : u"")); }

// Open compares the first seven characters of the query with select followed by a blank; leading
// blanks, tabs and line ends would spoil that match. A text of nothing but such characters comes
// back empty.
CString TrimmedLeft(const CString& s) {
  int i = 0;
  while (i < s.GetLength() && (s[i] == u' ' || s[i] == u'\t' || s[i] == u'\r' || s[i] == u'\n')) ++i;
  return s.Mid(i);
}

bool IsNullOrEmpty(const VARIANT& v) { return v.vt == VT_EMPTY || v.vt == VT_NULL; }

// The number a value holds, by its tag; a text counts where it reads as a
// number. Integers stay exact; everything else is a double.
struct Number {
  // Chooses the valid member: when false only d counts; when true the value is in u if isUnsigned
  // is set and in i if not.
  bool integer = false;
  bool isUnsigned = false;
  long long i = 0;
  unsigned long long u = 0;
  double d = 0.0;
};

bool ReadNumber(const VARIANT& v, Number& n) {
  switch (v.vt) {
    // Kept apart from the other integers because a value above 9223372036854775807 does not fit
    // the signed member i.
    case VT_UI8:
      n.integer = n.isUnsigned = true;
      n.u = v.ullVal;
      n.d = static_cast<double>(v.ullVal);
      return true;
    case VT_I1: case VT_I2: case VT_I4: case VT_INT: case VT_I8: case VT_UI1: case VT_UI2: case VT_UI4:
    case VT_UINT: case VT_BOOL: {
      long long x = 0;
      if (!ado::ValueInteger(v, x)) return false;
      // A BOOL of -1 therefore fits int and long but is out of range for BYTE and the unsigned
      // types, where ReadInteger gives 0.
      if (v.vt == VT_BOOL) x = v.boolVal;  // the stored value: -1, or 1 as written by SetFieldValue(bool)
      n.integer = true;
      n.i = x;
      n.d = static_cast<double>(x);
      return true;
    }
    case VT_R4: case VT_R8: case VT_DATE: case VT_CY: case VT_DECIMAL:
      return ado::ValueNumber(v, n.d);
    case VT_BSTR: {
      _variant_t src(v);
      VARIANT dst;
      VariantInit(&dst);
      // The integer conversion comes first to keep long digit strings exact: 9007199254740993
      // would become 9007199254740992 as a double. Only when it fails is the text read as a
      // floating value. dst receives plain numbers in both cases and needs no clearing.
      if (SUCCEEDED(VariantChangeType(&dst, &src, 0, VT_I8))) {
        n.integer = true;
        n.i = dst.llVal;
        n.d = static_cast<double>(dst.llVal);
        return true;
      }
      if (SUCCEEDED(VariantChangeType(&dst, &src, 0, VT_R8))) {
        n.d = dst.dblVal;
        return std::isfinite(n.d);
      }
      return false;
    }
    default:
      return false;
  }
}

// The number as an integer of type T when it is in T's range (a double is
// rounded to the nearest, halves to even, as the platform's conversions do).
template <typename T>
bool ToInteger(const Number& n, T& out) {
  if (n.integer && n.isUnsigned) {
    if (n.u > static_cast<unsigned long long>(std::numeric_limits<T>::max())) return false;
    out = static_cast<T>(n.u);
    return true;
  }
  if (n.integer) {
    // The signed limits are compared as long long, the unsigned ones as unsigned long long: the
    // largest unsigned long long cast to long long would become -1 and refuse every value from 0
    // up.
    if constexpr (std::numeric_limits<T>::is_signed) {
      if (n.i < static_cast<long long>(std::numeric_limits<T>::min()) ||
          n.i > static_cast<long long>(std::numeric_limits<T>::max()))
        return false;
    } else {
      if (n.i < 0 || static_cast<unsigned long long>(n.i) > static_cast<unsigned long long>(std::numeric_limits<T>::max()))
        return false;
    }
    out = static_cast<T>(n.i);
    return true;
  }
  // With the default rounding mode 2.5 gives 2 and 3.5 gives 4. Rounding comes before the range
  // test, so -0.4 still fits an unsigned type as 0, while 255.6 does not fit a BYTE.
  const double r = std::nearbyint(n.d);
  if (!std::isfinite(r)) return false;
  // The upper test is >= because the largest 64-bit value has no exact double: it rounds up to
  // 2^63 or 2^64, which is already out of range. For narrower types the limit is exact, and the
  // inner test lets it through: 2147483647.0 fits an int, 2147483648.0 does not.
  if (r < static_cast<double>(std::numeric_limits<T>::min()) || r >= static_cast<double>(std::numeric_limits<T>::max()))
    if (!(r == static_cast<double>(std::numeric_limits<T>::max()) && sizeof(T) < 8)) return false;
  out = static_cast<T>(r);
  return true;
}

// NULL and empty read as 0 with result 1, so a caller who must tell them from a real 0 asks
// IsFieldNull or IsFieldEmpty. On result 0 the caller's variable keeps its old value.
template <typename T>
BOOL ReadInteger(const _variant_t& v, T& value) {
  if (IsNullOrEmpty(v)) {
    value = 0;
    return 1;
  }
  Number n;
  T out{};
  if (!ReadNumber(v, n) || !ToInteger(n, out)) return 0;
  value = out;
  return 1;
}

}  // namespace

// ---- construction ------------------------------------------------------------

CADORecordset::CADORecordset() {
  InitVars();
  CADOTool::RegisterLiveObject(this);
}

CADORecordset::CADORecordset(CADODatabase* database) {
  InitVars();
  // The pointer is looked up in the registry before it is used; with a null or unregistered
  // database the recordset starts without a connection and takes the one passed to Open. The
  // connection is fetched once, here.
  if (database && CADOTool::IsLiveObject(database)) m_pConnection = database->GetActiveConnection();
  CADOTool::RegisterLiveObject(this);
}

// Members are taken over instead of calling InitVars, so the copy works on the same recordset and
// command objects as the source: moving or closing one moves or closes the other.
CADORecordset::CADORecordset(const CADORecordset& other)
    : CADOLastError(other),
      m_pRecordset(other.m_pRecordset),
      m_pCmd(other.m_pCmd),
      m_pConnection(other.m_pConnection),
      m_nSearchDirection(other.m_nSearchDirection),
      m_strFind(other.m_strFind),
      m_varBookFind(other.m_varBookFind),
      m_varBookmark(other.m_varBookmark),
      m_nEditStatus(other.m_nEditStatus),
      m_pRecBinding(other.m_pRecBinding),
      m_strQuery(other.m_strQuery) {
  CADOTool::RegisterLiveObject(this);
}

CADORecordset& CADORecordset::operator=(const CADORecordset& other) {
  if (this == &other) return *this;
  m_pRecordset = other.m_pRecordset;
  m_pCmd = other.m_pCmd;
  m_pConnection = other.m_pConnection;
  m_nSearchDirection = other.m_nSearchDirection;
  m_strFind = other.m_strFind;
  m_varBookFind = other.m_varBookFind;
  m_varBookmark = other.m_varBookmark;
  m_nEditStatus = other.m_nEditStatus;
  CADOLastError::operator=(other);
  m_pRecBinding = other.m_pRecBinding;
  m_strQuery = other.m_strQuery;
  return *this;
}

CADORecordset::~CADORecordset() {
  CADOTool::UnregisterLiveObject(this);
  // A close that fails while the object goes away is dropped: a destructor never throws.
  try {
    // Close asks IsOpen, which needs both the recordset and the connection, so it has to run
    // before these members are released below.
    Close();
  } catch (...) {
  }
  m_pRecordset = nullptr;
  m_pCmd = nullptr;
  m_pRecBinding = nullptr;
  m_strQuery.Empty();
  ClearLastError();
  m_nEditStatus = dbEditNone;
  m_varBookFind.Clear();
  m_varBookmark.Clear();
  m_pConnection = nullptr;
}

void CADORecordset::InitVars() {
  m_pRecordset = nullptr;
  m_pCmd = nullptr;
  m_strQuery.Empty();
  ClearLastError();
  m_pRecBinding = nullptr;
  m_pRecordset.CreateInstance();  // either stays empty when it cannot be made
  m_pCmd.CreateInstance();
  m_nSearchDirection = searchForward;
  m_nEditStatus = dbEditNone;
}

ado::Recordset& CADORecordset::Rs() const { return *m_pRecordset; }

// Records the error with the masked query in front and then always throws; Converting has no
// return after its catch and relies on this.
void CADORecordset::dump_com_error(const _com_error& e) {
  RecordError(e, CString(u"Query = ") + ado::MaskPasswords(m_strQuery) + u"\n" + ado_errors::Report(u"CADORecordset", e));
  throw ado_errors::Exception(e);
}

// Runs a call as Passing does, but a COM error is also kept in this object's last error before it
// goes on as a CADOException. Use it where the caller may want the failing query in the report,
// and Passing where the error need not be recorded.
template <typename F>
auto CADORecordset::Converting(F&& fn) -> decltype(fn()) {
  try {
    return fn();
  } catch (const _com_error& e) {
    dump_com_error(e);
  }
}

// ---- opening ---------------------------------------------------------------------

BOOL CADORecordset::Open(_ConnectionPtr connection, LPCTSTR source, int option) {
  return Converting([&]() -> BOOL {
    Close();
    // IsOpen says no when the connection is missing or closed, so Close may have done nothing
    // although the recordset itself is still open. A second open on it would fail, hence this
    // direct test of the state.
    if (m_pRecordset && Rs().GetState() != ado::adStateClosed) Rs().Close();
    const CString given(source ? source : u"");
    // An empty source keeps the query set by SetQuery or by an earlier Open.
    if (!given.IsEmpty()) m_strQuery = given;
    if (!m_pConnection) m_pConnection = connection;
    m_strQuery = TrimmedLeft(m_strQuery);
    const bool select = option == openUnknown && m_strQuery.Left(7).CompareNoCase(u"select ") == 0;
    m_pRecordset->PutCursorType(ado::adOpenStatic);
    m_pRecordset->PutCursorLocation(ado::adUseClient);
    if (select || option == openUnknown || option == openQuery) {
      m_pRecordset->Open(m_strQuery, connection, ado::adOpenStatic, ado::adLockOptimistic, ado::adCmdUnknown);
    } else if (option == openTable) {
      m_pRecordset->Open(m_strQuery, connection, ado::adOpenKeyset, ado::adLockOptimistic, ado::adCmdTable);
    } else if (option == openQueryPessimistic) {
      // Pessimistic locking: opened as a query; each Update runs in a transaction of its own.
      m_pRecordset->Open(m_strQuery, connection, ado::adOpenKeyset, ado::adLockPessimistic, ado::adCmdUnknown);
    } else if (option == openStoredProc) {
      // For a procedure m_strQuery is its name, and the call runs through m_pCmd. The connection
      // passed in must not be empty, because it is also told to use client cursors before the
      // open.
      m_pCmd->PutRefActiveConnection(connection);
      m_pCmd->PutCommandText(m_strQuery);
      m_pCmd->PutCommandType(ado::adCmdStoredProc);
      connection->PutCursorLocation(ado::adUseClient);
      m_pRecordset->OpenFromCommand(m_pCmd, ado::adCmdUnspecified);  // the command's own type: a procedure call
    } else {
      return 0;
    }
    return m_pRecordset->GetState() != ado::adStateClosed ? 1 : 0;
  });
}

BOOL CADORecordset::Open(LPCTSTR source, int option) { return Open(m_pConnection, source, option); }

BOOL CADORecordset::OpenSchema(int schema, LPCTSTR schemaId) {
  return Converting([&]() -> BOOL {
    // A non-empty schemaId wins: it is passed as the provider-specific schema and the schema
    // number is ignored.
    const CString id(schemaId ? schemaId : u"");
    if (Rs().GetState() != ado::adStateClosed) Rs().Close();
    m_pRecordset->PutRefActiveConnection(m_pConnection);
    if (!id.IsEmpty()) m_pRecordset->OpenSchema(ado::adSchemaProviderSpecific, _variant_t(id));
    else m_pRecordset->OpenSchema(schema, _variant_t());
    return 1;
  });
}

BOOL CADORecordset::OpenXML(LPCTSTR path) {
  return Converting([&]() -> BOOL {
    if (IsOpen()) Close();
    // A recordset loaded from a file may have no connection, and IsOpen then gives 0; the state is
    // therefore tested directly before the next file is loaded.
    if (Rs().GetState() != ado::adStateClosed) Rs().Close();
    const HRESULT hr = m_pRecordset->Open(CString(path ? path : u""), CString(u"Provider=MSPersist;"),
                                          ado::adOpenForwardOnly, ado::adLockOptimistic, ado::adCmdFile);
    return hr == S_OK ? 1 : 0;
  });
}

BOOL CADORecordset::SaveAsXML(LPCTSTR path) {
  return Converting([&]() -> BOOL {
    return m_pRecordset->Save(CString(path ? path : u""), ado::adPersistXML) == S_OK ? 1 : 0;
  });
}

BOOL CADORecordset::Execute(CADOCommand* command) {
  if (!command) return 0;
  return Converting([&]() -> BOOL {
    if (Rs().GetState() != ado::adStateClosed) Rs().Close();
    ado::_CommandPtr cmd = command->GetCommand();
    _ConnectionPtr connection = cmd->GetActiveConnection();
    if (connection) connection->PutCursorLocation(ado::adUseClient);
    if (!m_pConnection) m_pConnection = connection;
    m_pRecordset->OpenFromCommand(cmd, cmd->GetCommandType());
    return 1;
  });
}

BOOL CADORecordset::Requery() {
  return Converting([&]() -> BOOL {
    if (!IsOpen()) return 1;
    m_pRecordset->Requery(ado::adExecuteRecord);
    return 1;
  });
}

void CADORecordset::Close() {
  Passing([&] {
    if (!IsOpen()) return;
    // Closing touches no bound members: the binding may be gone already.
    m_pRecordset->ClearBinding();
    m_pRecBinding = nullptr;
    // A pending edit has to be dropped first, since ADO refuses to close a recordset in the middle
    // of an edit.
    if (m_nEditStatus != dbEditNone) CancelUpdate();
    m_pRecordset->PutSort(u"");
    m_pRecordset->Close();
  });
}

// Three things must hold: both objects exist, the connection is open, and the recordset is not
// closed. A recordset whose connection was closed thus counts as not open, whatever its own state
// says.
BOOL CADORecordset::IsOpen() {
  return Passing([&]() -> BOOL {
    if (!m_pRecordset || !m_pConnection) return 0;
    if (m_pConnection->GetState() == ado::adStateClosed) return 0;
    return m_pRecordset->GetState() != ado::adStateClosed ? 1 : 0;
  });
}

BOOL CADORecordset::IsConnectionOpen() {
  return m_pConnection && m_pConnection->GetState() != ado::adStateClosed ? 1 : 0;
}

// ---- moving ---------------------------------------------------------------------------

BOOL CADORecordset::IsBOF() {
  return Passing([&]() -> BOOL { return m_pRecordset->GetBOF() == VARIANT_TRUE ? 1 : 0; });
}
BOOL CADORecordset::IsEOF() {
  return Passing([&]() -> BOOL { return m_pRecordset->GetEndOfFile() == VARIANT_TRUE ? 1 : 0; });
}
void CADORecordset::MoveFirst() { Passing([&] { m_pRecordset->MoveFirst(); }); }
void CADORecordset::MoveLast() { Passing([&] { m_pRecordset->MoveLast(); }); }
void CADORecordset::MoveNext() { Passing([&] { m_pRecordset->MoveNext(); }); }
void CADORecordset::MovePrevious() { Passing([&] { m_pRecordset->MovePrevious(); }); }
LONGLONG CADORecordset::GetAbsolutePage() {
  return Passing([&]() -> LONGLONG { return m_pRecordset->GetAbsolutePage(); });
}
void CADORecordset::SetAbsolutePage(int page) { Passing([&] { m_pRecordset->PutAbsolutePage(page); }); }
LONGLONG CADORecordset::GetPageCount() {
  return Passing([&]() -> LONGLONG { return m_pRecordset->GetPageCount(); });
}
LONGLONG CADORecordset::GetPageSize() {
  return Passing([&]() -> LONGLONG { return m_pRecordset->GetPageSize(); });
}
void CADORecordset::SetPageSize(int size) { Passing([&] { m_pRecordset->PutPageSize(size); }); }
LONGLONG CADORecordset::GetAbsolutePosition() {
  return Passing([&]() -> LONGLONG { return m_pRecordset->GetAbsolutePosition(); });
}
void CADORecordset::SetAbsolutePosition(int position) {
  Passing([&] { m_pRecordset->PutAbsolutePosition(position); });
}

ULONGLONG CADORecordset::GetRecordCount() {
  return Passing([&]() -> ULONGLONG {
    const long known = m_pRecordset->GetRecordCount();
    if (known != -1) return static_cast<ULONGLONG>(known);
    ULONGLONG count = 0;
    if (!m_pRecordset->GetEndOfFile()) m_pRecordset->MoveFirst();
    while (!m_pRecordset->GetEndOfFile()) {
      ++count;
      m_pRecordset->MoveNext();
    }
    // The walk moved the cursor to the end; it is put on the first row, not back on the row where
    // the caller was.
    if (count > 0) m_pRecordset->MoveFirst();
    return count;
  });
}

int CADORecordset::GetFieldCount() {
  return Passing([&]() -> int { return static_cast<int>(m_pRecordset->GetFields()->GetCount()); });
}

// ---- finding, bookmarks, filters --------------------------------------------------

BOOL CADORecordset::Find(LPCTSTR criteria, int direction) {
  return Passing([&]() -> BOOL {
    m_strFind = criteria ? criteria : u"";
    m_nSearchDirection = direction;
    if (direction == searchForward) {
      // A skip of 0 includes the current row in the search; without a match the cursor runs to the
      // end, which the next line tests.
      m_pRecordset->Find(m_strFind, 0, ado::adSearchForward, _variant_t(u""));
      if (m_pRecordset->GetEndOfFile()) return 0;
    } else if (direction == searchBackward) {
      m_pRecordset->Find(m_strFind, 0, ado::adSearchBackward, _variant_t(u""));
      if (m_pRecordset->GetBOF()) return 0;
    } else {
      m_nSearchDirection = searchForward;
      return 0;
    }
    m_varBookFind = m_pRecordset->GetBookmark();
    return 1;
  });
}

BOOL CADORecordset::FindFirst(LPCTSTR criteria) {
  MoveFirst();
  return Find(criteria, searchForward);
}

BOOL CADORecordset::FindNext() {
  return Passing([&]() -> BOOL {
    const bool forward = m_nSearchDirection == searchForward;
    // Starts at the last hit, not at the current row, and skips 1 so that the same row is not
    // found again. Going forward with hits on rows 3 and 7 and the mark on 3, the search begins at
    // 4 and stops at 7.
    m_pRecordset->Find(m_strFind, 1, forward ? ado::adSearchForward : ado::adSearchBackward, m_varBookFind);
    if (forward ? m_pRecordset->GetEndOfFile() : m_pRecordset->GetBOF()) return 0;
    m_varBookFind = m_pRecordset->GetBookmark();
    return 1;
  });
}

void CADORecordset::GetBookmark() {
  Passing([&] { m_varBookmark = m_pRecordset->GetBookmark(); });
}

BOOL CADORecordset::SetBookmark() {
  return Passing([&]() -> BOOL {
    // VT_EMPTY means that no bookmark was saved, so there is no row to return to.
    if (m_varBookmark.vt == VT_EMPTY) return 0;
    m_pRecordset->PutBookmark(m_varBookmark);
    return 1;
  });
}

BOOL CADORecordset::SetFilter(LPCTSTR criteria) {
  return Converting([&]() -> BOOL {
    m_pRecordset->PutFilter(_variant_t(CString(criteria ? criteria : u"")));
    return 1;
  });
}

BOOL CADORecordset::SetSort(LPCTSTR criteria) {
  return Converting([&]() -> BOOL {
    m_pRecordset->PutSort(CString(criteria ? criteria : u""));
    return 1;
  });
}

BOOL CADORecordset::Clone(CADORecordset& target) {
  return Converting([&]() -> BOOL {
    // Only the recordset reference of the target changes. Its connection, query and edit status
    // stay as they were, and its IsOpen still goes by its own connection.
    target.m_pRecordset = m_pRecordset->Clone(ado::adLockUnspecified);
    return 1;
  });
}

// ---- editing ---------------------------------------------------------------------------

BOOL CADORecordset::AddNew() {
  return Passing([&]() -> BOOL {
    // Cleared first, so a failing AddNew leaves no edit status from before and PutFieldValue
    // refuses to write.
    m_nEditStatus = dbEditNone;
    if (m_pRecordset->AddNew() != S_OK) return 0;
    m_nEditStatus = dbEditNew;
    return 1;
  });
}

BOOL CADORecordset::AddNew(CADORecordBinding& binding) {
  return Converting([&]() -> BOOL {
    // Takes the values from the bound object and stores the row at once with Update, so
    // m_nEditStatus plays no part.
    if (m_pRecordset->AddNew(&binding) != S_OK) return 0;
    m_pRecordset->Update(&binding);
    return 1;
  });
}

// Sets the status and sends nothing to the provider; without it or AddNew, PutFieldValue gives 0
// and Update does nothing.
void CADORecordset::Edit() { m_nEditStatus = dbEdit; }

BOOL CADORecordset::Update() {
  if (m_nEditStatus == dbEditNone) return 1;
  return Converting([&]() -> BOOL {
    const HRESULT hr = m_pRecordset->Update();  // a failure leaves the edit and its status as they are
    if (hr == S_OK) {
      m_nEditStatus = dbEditNone;
      return 1;
    }
    // A success code other than S_OK drops the edit and gives 0, whereas a COM error leaves as an
    // exception with the edit still pending, so the caller can correct values and call Update
    // again or cancel.
    m_pRecordset->CancelUpdate();
    m_nEditStatus = dbEditNone;
    return 0;
  });
}

void CADORecordset::CancelUpdate() {
  Passing([&] {
    m_pRecordset->CancelUpdate();
    m_nEditStatus = dbEditNone;
  });
}

BOOL CADORecordset::Delete() {
  return Passing([&]() -> BOOL {
    const HRESULT deleted = m_pRecordset->Delete(ado::adAffectCurrent);
    const HRESULT updated = m_pRecordset->Update();
    if (deleted != S_OK || updated != S_OK) return 0;
    m_nEditStatus = dbEditNone;
    return 1;
  });
}

// ---- texts, chunks, field descriptions ----------------------------------------------

CString CADORecordset::GetString(LPCTSTR columnSeparator, LPCTSTR rowSeparator, LPCTSTR /*unused*/, long rows) {
  return Passing([&]() -> CString {
    CString columns(columnSeparator ? columnSeparator : u"");
    CString lines(rowSeparator ? rowSeparator : u"");
    if (columns.IsEmpty()) columns = u"\t";
    if (lines.IsEmpty()) lines = u"\r";
    long count = rows;
    // A row count of 0 asks for all rows. GetRecordCount may have to walk them and then leaves the
    // cursor on the first one. An empty recordset returns on the next line, before the provider is
    // asked for text.
    if (count == 0) count = static_cast<long>(GetRecordCount());
    if (count == 0) return CString();
    return m_pRecordset->GetString(ado::adClipString, count, columns, lines, CString());
  });
}

BOOL CADORecordset::GetChunk(FieldPtr field, CString& value) {
  return Converting([&]() -> BOOL {
    const long size = field->GetActualSize();
    CString text;
    // The field is fetched in pieces of 100, and offset counts what was asked for, not what was
    // received: a size of 250 gives calls at 0, 100 and 200.
    for (long offset = 0; offset < size; offset += 100) {
      _variant_t piece = field->GetChunk(100);
      if (piece.vt == VT_BSTR) {
        text += CString(piece.bstrVal ? piece.bstrVal : u"", static_cast<int>(SysStringLen(piece.bstrVal)));
      } else if (piece.vt == (VT_ARRAY | VT_UI1)) {
        const std::string_view b = ArrayBytes(piece);
        text += CString(platform::AnsiToWide(b).c_str());
      } else {
        break;
      }
    }
    value = text;
    return 1;
  });
}

BOOL CADORecordset::GetChunk(FieldPtr field, LPVOID buffer, size_t size) {
  return Converting([&]() -> BOOL {
    const long actual = field->GetActualSize();
    if (actual > 0 && (!buffer || static_cast<size_t>(actual) > size)) return 0;  // the buffer cannot hold it
    auto* out = static_cast<unsigned char*>(buffer);
    size_t written = 0;
    for (long offset = 0; offset < actual; offset += 100) {
      _variant_t piece = field->GetChunk(100);
      std::string_view bytes;
      // Declared outside the branch because bytes is only a view into it and has to stay valid
      // until the memcpy.
      std::string text;
      if (piece.vt == (VT_ARRAY | VT_UI1)) {
        bytes = ArrayBytes(piece);
      } else if (piece.vt == VT_BSTR) {
        text = platform::WideToAnsi(std::u16string_view(piece.bstrVal ? piece.bstrVal : u"", SysStringLen(piece.bstrVal)));
        bytes = text;
      } else {
        break;
      }
      // Never writes past the caller's size, even if the pieces add up to more than the size
      // reported before. As written never exceeds size, the subtraction cannot wrap.
      const size_t take = std::min(bytes.size(), size - written);
      std::memcpy(out + written, bytes.data(), std::min<size_t>(take, 100));
      written += std::min<size_t>(take, 100);
    }
    return 1;
  });
}

BOOL CADORecordset::AppendChunk(FieldPtr field, LPVOID data, UINT bytes) {
  return Converting([&]() -> BOOL {
    if (!data && bytes > 0) return 0;
    SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, bytes);
    if (!array) return 0;
    if (bytes > 0) {
      void* target = nullptr;
      if (FAILED(SafeArrayAccessData(array, &target))) {
        SafeArrayDestroy(array);
        return 0;
      }
      std::memcpy(target, data, bytes);
      // The access lock must be released before the array is handed on, since a locked array
      // cannot be destroyed.
      SafeArrayUnaccessData(array);
    }
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_ARRAY | VT_UI1;
    v.parray = array;
    // The false attaches the array instead of copying it; chunk then owns it and frees it on
    // leaving the block, also when AppendChunk throws.
    _variant_t chunk(v, false);
    field->AppendChunk(chunk);
    return 1;
  });
}

BOOL CADORecordset::GetFieldInfo(FieldPtr field, CADOFieldInfo* info) {
  if (!info) return 0;
  return Passing([&]() -> BOOL {
    // Zeroing gives the name its terminator and leaves m_lSize at 0 when there is no current row.
    // The struct must stay a plain one without members such as CString.
    std::memset(info, 0, sizeof *info);
    const CString name = field->GetName();
    const int n = std::min(name.GetLength(), 29);  // a longer name is cut, always terminated
    for (int i = 0; i < n; ++i) info->m_strName[i] = name[i];
    info->m_lDefinedSize = field->GetDefinedSize();
    info->m_nType = static_cast<short>(field->GetType());
    info->m_lAttributes = static_cast<LONGLONG>(static_cast<int32_t>(field->GetAttributes()));
    // The actual size belongs to the current row, so it is not asked for past the end; a negative
    // size is reported as 0.
    if (!m_pRecordset->GetEndOfFile()) {
      const long actual = field->GetActualSize();
      info->m_lSize = actual < 0 ? 0 : actual;
    }
    return 1;
  });
}

BOOL CADORecordset::GetChunk(int index, CString& value) {
  // The index and name forms look up the field and pass it to the FieldPtr form. The lookup runs
  // under Passing, so its failure is thrown without being recorded, while errors of the later read
  // are recorded.
  FieldPtr f = Passing([&] { return m_pRecordset->GetFields()->GetItem(IndexVariant(index)); });
  return GetChunk(f, value);
}
BOOL CADORecordset::GetChunk(LPCTSTR name, CString& value) {
  FieldPtr f = Passing([&] { return m_pRecordset->GetFields()->GetItem(NameVariant(name)); });
  return GetChunk(f, value);
}
BOOL CADORecordset::GetChunk(int index, LPVOID buffer, size_t size) {
  FieldPtr f = Passing([&] { return m_pRecordset->GetFields()->GetItem(IndexVariant(index)); });
  return GetChunk(f, buffer, size);
}
BOOL CADORecordset::GetChunk(LPCTSTR name, LPVOID buffer, size_t size) {
  FieldPtr f = Passing([&] { return m_pRecordset->GetFields()->GetItem(NameVariant(name)); });
  return GetChunk(f, buffer, size);
}
BOOL CADORecordset::AppendChunk(int index, LPVOID data, UINT bytes) {
  FieldPtr f = Passing([&] { return m_pRecordset->GetFields()->GetItem(IndexVariant(index)); });
  return AppendChunk(f, data, bytes);
}
BOOL CADORecordset::AppendChunk(LPCTSTR name, LPVOID data, UINT bytes) {
  FieldPtr f = Passing([&] { return m_pRecordset->GetFields()->GetItem(NameVariant(name)); });
  return AppendChunk(f, data, bytes);
}
BOOL CADORecordset::GetFieldInfo(int index, CADOFieldInfo* info) {
  FieldPtr f = Passing([&] { return m_pRecordset->GetFields()->GetItem(IndexVariant(index)); });
  return GetFieldInfo(f, info);
}
BOOL CADORecordset::GetFieldInfo(LPCTSTR name, CADOFieldInfo* info) {
  FieldPtr f = Passing([&] { return m_pRecordset->GetFields()->GetItem(NameVariant(name)); });
  return GetFieldInfo(f, info);
}

BOOL CADORecordset::RecordBinding(CADORecordBinding& binding) {
  return Passing([&]() -> BOOL {
    // Cleared first so that a failing bind does not leave the old object recorded. The binding is
    // only pointed to: it must live until Close or the next binding.
    m_pRecBinding = nullptr;
    m_pRecordset->BindToRecordset(&binding);
    m_pRecBinding = &binding;
    return 1;
  });
}

void CADORecordset::SetQuery(LPCSTR query) {
  // The ANSI text is widened and kept until an Open with an empty source uses it; a null pointer
  // clears the query.
  m_strQuery = query ? CString(platform::AnsiToWide(query).c_str()) : CString();
}

bool CADORecordset::supHasRecord() {
  if (!CADOTool::supIsValidRSPtr(this)) return false;
  // Both ends at once mean an empty recordset; BOF or EOF alone can also occur after moving past a
  // row.
  return !(IsBOF() && IsEOF());
}

bool CADORecordset::supOpenHasRecord(LPCTSTR source, int option) {
  if (!CADOTool::IsLiveObject(this)) return false;
  return Open(source, option) == 1 && supHasRecord();
}

bool CADORecordset::supOpenHasRecord(_ConnectionPtr connection, LPCTSTR source, int option) {
  if (!CADOTool::IsLiveObject(this)) return false;
  const bool result = Open(connection, source, option) == 1 && supHasRecord();
  connection = nullptr;
  return result;
}

// ---- field values ------------------------------------------------------------------------

_variant_t CADORecordset::ReadValue(const _variant_t& index) {
  // The index is a number or a name variant, and ColumnOf turns either into a column. A failure
  // here is recorded and thrown, so 0 from a typed getter means that a value was read but could
  // not be converted.
  return Converting([&]() -> _variant_t { return m_pRecordset->Value(m_pRecordset->ColumnOf(index)); });
}

BOOL CADORecordset::GetFieldValue(int index, BYTE& value) { return ReadInteger(ReadValue(IndexVariant(index)), value); }
BOOL CADORecordset::GetFieldValue(LPCTSTR name, BYTE& value) { return ReadInteger(ReadValue(NameVariant(name)), value); }
BOOL CADORecordset::GetFieldValue(int index, int& value) { return ReadInteger(ReadValue(IndexVariant(index)), value); }
BOOL CADORecordset::GetFieldValue(LPCTSTR name, int& value) { return ReadInteger(ReadValue(NameVariant(name)), value); }
BOOL CADORecordset::GetFieldValue(int index, long& value) { return ReadInteger(ReadValue(IndexVariant(index)), value); }
BOOL CADORecordset::GetFieldValue(LPCTSTR name, long& value) { return ReadInteger(ReadValue(NameVariant(name)), value); }
BOOL CADORecordset::GetFieldValue(int index, unsigned long& value) {
  return ReadInteger(ReadValue(IndexVariant(index)), value);
}
BOOL CADORecordset::GetFieldValue(LPCTSTR name, unsigned long& value) {
  return ReadInteger(ReadValue(NameVariant(name)), value);
}
BOOL CADORecordset::GetFieldValue(int index, long long& value) { return ReadInteger(ReadValue(IndexVariant(index)), value); }
BOOL CADORecordset::GetFieldValue(LPCTSTR name, long long& value) {
  return ReadInteger(ReadValue(NameVariant(name)), value);
}
BOOL CADORecordset::GetFieldValue(int index, unsigned long long& value) {
  return ReadInteger(ReadValue(IndexVariant(index)), value);
}
BOOL CADORecordset::GetFieldValue(LPCTSTR name, unsigned long long& value) {
  return ReadInteger(ReadValue(NameVariant(name)), value);
}

namespace {

BOOL ReadDouble(const _variant_t& v, double& value) {
  if (IsNullOrEmpty(v)) {
    value = 0.0;
    return 1;
  }
  Number n;
  if (!ReadNumber(v, n)) return 0;
  value = n.integer ? (n.isUnsigned ? static_cast<double>(n.u) : static_cast<double>(n.i)) : n.d;
  return 1;
}

BOOL ReadText(const _variant_t& v, CString& value, LPCTSTR format) {
  CString out;
  if (!ado::ValueText(v, CString(format ? format : u""), out)) return 0;
  value = out;
  return 1;
}

BOOL ReadCurrency(const _variant_t& v, COleCurrency& value) {
  if (IsNullOrEmpty(v)) {
    value.m_cur.int64 = 0;
    value.SetStatus(COleCurrency::null);
    return 1;
  }
  // Only a currency variant is accepted; numbers and texts give 0. The amount is a 64-bit count of
  // ten-thousandths: 12.50 is held as 125000.
  if (v.vt != VT_CY) return 0;
  value.m_cur = v.cyVal;
  value.SetStatus(COleCurrency::valid);
  return 1;
}

BOOL ReadDate(const _variant_t& v, COleDateTime& value) {
  if (IsNullOrEmpty(v)) {
    // Only the status changes for NULL and the date itself is not set, so the status must be
    // tested before the date is used.
    value.SetStatus(COleDateTime::null);
    return 1;
  }
  if (v.vt != VT_DATE) return 0;
  value = COleDateTime(v.date);
  value.SetStatus(COleDateTime::valid);
  return 1;
}

BOOL ReadBool(const _variant_t& v, bool& value) {
  if (IsNullOrEmpty(v)) {
    value = false;
    return 1;
  }
  // Integers are not accepted: a 0 or 1 column that arrives as VT_I4 gives 0 and leaves value
  // unchanged.
  if (v.vt != VT_BOOL) return 0;
  value = v.boolVal != 0;  // any non-zero BOOL is true (1 as written by SetFieldValue, -1 from providers)
  return 1;
}

}  // namespace

BOOL CADORecordset::GetFieldValue(int index, double& value) { return ReadDouble(ReadValue(IndexVariant(index)), value); }
BOOL CADORecordset::GetFieldValue(LPCTSTR name, double& value) { return ReadDouble(ReadValue(NameVariant(name)), value); }
BOOL CADORecordset::GetFieldValue(int index, CString& value, LPCTSTR dateFormat) {
  return ReadText(ReadValue(IndexVariant(index)), value, dateFormat);
}
BOOL CADORecordset::GetFieldValue(LPCTSTR name, CString& value, LPCTSTR dateFormat) {
  return ReadText(ReadValue(NameVariant(name)), value, dateFormat);
}
BOOL CADORecordset::GetFieldValue(int index, COleCurrency& value) {
  return ReadCurrency(ReadValue(IndexVariant(index)), value);
}
BOOL CADORecordset::GetFieldValue(LPCTSTR name, COleCurrency& value) {
  return ReadCurrency(ReadValue(NameVariant(name)), value);
}
BOOL CADORecordset::GetFieldValue(int index, COleDateTime& value) {
  return ReadDate(ReadValue(IndexVariant(index)), value);
}
BOOL CADORecordset::GetFieldValue(LPCTSTR name, COleDateTime& value) {
  return ReadDate(ReadValue(NameVariant(name)), value);
}
BOOL CADORecordset::GetFieldValue(int index, _variant_t& value) {
  value = ReadValue(IndexVariant(index));
  return 1;
}
BOOL CADORecordset::GetFieldValue(LPCTSTR name, _variant_t& value) {
  value = ReadValue(NameVariant(name));
  return 1;
}
BOOL CADORecordset::GetFieldValue(int index, bool& value) { return ReadBool(ReadValue(IndexVariant(index)), value); }
BOOL CADORecordset::GetFieldValue(LPCTSTR name, bool& value) { return ReadBool(ReadValue(NameVariant(name)), value); }
BOOL CADORecordset::GetFieldValue(LPCTSTR name, SYSTEMTIME& value) {
  // A NULL date gives 0 and a zeroed value here, unlike the COleDateTime form, which gives 1 with
  // a null status.
  _variant_t v = ReadValue(NameVariant(name));
  return SetVariantTo(v, value);
}

BOOL CADORecordset::SetVariantTo(_variant_t& value, SYSTEMTIME& st) {
  std::memset(&st, 0, sizeof st);
  BOOL result = 0;
  if (value.vt == VT_DATE) {
    result = COleDateTime(value.date).GetAsSystemTime(st) ? 1 : 0;
  } else if (value.vt == VT_BSTR) {
    VARIANT date;
    VariantInit(&date);
    if (SUCCEEDED(VariantChangeType(&date, &value, 0, VT_DATE)))
      result = COleDateTime(date.date).GetAsSystemTime(st) ? 1 : 0;
  }
  // The caller's variant is used up by the conversion, whether it worked or not, so it must not be
  // read afterwards.
  value.Clear();
  return result;
}

// Unlike the SYSTEMTIME form this takes no text: a VT_BSTR gives 0 and dt stays unchanged, though
// the variant is cleared all the same.
BOOL CADORecordset::SetVariantTo(_variant_t& value, COleDateTime& dt) {
  BOOL result = 0;
  if (IsNullOrEmpty(value)) {
    dt.SetStatus(COleDateTime::null);
    result = 1;
  } else if (value.vt == VT_DATE) {
    dt = COleDateTime(value.date);
    dt.SetStatus(COleDateTime::valid);
    result = 1;
  }
  value.Clear();
  return result;
}

BOOL CADORecordset::PutFieldValue(const _variant_t& index, const _variant_t& value) {
  return Converting([&]() -> BOOL {
    // Writing needs Edit or AddNew first; without one the value is dropped and the result is 0
    // with no recorded error.
    if (m_nEditStatus == dbEditNone) return 0;
    m_pRecordset->PutValue(m_pRecordset->ColumnOf(index), value);
    return 1;
  });
}

BOOL CADORecordset::PutFieldValue(LPCTSTR name, const _variant_t& value) { return PutFieldValue(NameVariant(name), value); }

namespace {
_variant_t I4(long long v) {
  _variant_t out;
  out.vt = VT_I4;
  out.lVal = static_cast<LONG>(v);
  return out;
}
// Stores true as 1 and not as VARIANT_TRUE, so code that reads it back has to test for non-zero.
_variant_t Bool01(bool v) {
  _variant_t out;
  out.vt = VT_BOOL;
  out.boolVal = v ? 1 : 0;
  return out;
}
// An empty text is stored as NULL, so it comes back with IsFieldNull 1 and not as a text of length
// 0.
_variant_t TextOrNull(const CString& s) { return s.IsEmpty() ? _variant_t::Null() : _variant_t(s); }
_variant_t DateOf(const COleDateTime& d) { return _variant_t(static_cast<double>(static_cast<DATE>(d)), VT_DATE); }
_variant_t CurrencyOf(const COleCurrency& c) {
  _variant_t out;
  out.vt = VT_CY;
  out.cyVal = c.m_cur;
  return out;
}
}  // namespace

BOOL CADORecordset::SetFieldValue(int index, int value) { return PutFieldValue(IndexVariant(index), I4(value)); }
BOOL CADORecordset::SetFieldValue(LPCTSTR name, int value) { return PutFieldValue(name, I4(value)); }
BOOL CADORecordset::SetFieldValue(int index, long value) { return PutFieldValue(IndexVariant(index), _variant_t(value)); }
BOOL CADORecordset::SetFieldValue(LPCTSTR name, long value) { return PutFieldValue(name, _variant_t(value)); }
BOOL CADORecordset::SetFieldValue(int index, unsigned long value) {
  return PutFieldValue(IndexVariant(index), _variant_t(value));
}
BOOL CADORecordset::SetFieldValue(LPCTSTR name, unsigned long value) { return PutFieldValue(name, _variant_t(value)); }
BOOL CADORecordset::SetFieldValue(int index, double value) { return PutFieldValue(IndexVariant(index), _variant_t(value)); }
BOOL CADORecordset::SetFieldValue(LPCTSTR name, double value) { return PutFieldValue(name, _variant_t(value)); }
BOOL CADORecordset::SetFieldValue(int index, const CString& value) {
  return PutFieldValue(IndexVariant(index), TextOrNull(value));
}
BOOL CADORecordset::SetFieldValue(LPCTSTR name, const CString& value) { return PutFieldValue(name, TextOrNull(value)); }
BOOL CADORecordset::SetFieldValue(int index, const COleCurrency& value) {
  if (value.GetStatus() == COleCurrency::invalid) return 0;
  return PutFieldValue(IndexVariant(index), CurrencyOf(value));
}
BOOL CADORecordset::SetFieldValue(LPCTSTR name, const COleCurrency& value) {
  if (value.GetStatus() == COleCurrency::invalid) return 0;
  return PutFieldValue(name, CurrencyOf(value));
}
BOOL CADORecordset::SetFieldValue(int index, const COleDateTime& value) {
  return PutFieldValue(IndexVariant(index), DateOf(value));
}
BOOL CADORecordset::SetFieldValue(LPCTSTR name, const COleDateTime& value) { return PutFieldValue(name, DateOf(value)); }
BOOL CADORecordset::SetFieldValue(int index, const _variant_t& value) { return PutFieldValue(IndexVariant(index), value); }
BOOL CADORecordset::SetFieldValue(LPCTSTR name, const _variant_t& value) { return PutFieldValue(name, value); }
BOOL CADORecordset::SetFieldValue(int index, long long value) {
  return PutFieldValue(IndexVariant(index), _variant_t(static_cast<long long>(value)));
}
BOOL CADORecordset::SetFieldValue(LPCTSTR name, long long value) {
  return PutFieldValue(name, _variant_t(static_cast<long long>(value)));
}
BOOL CADORecordset::SetFieldValue(int index, unsigned long long value) {
  return PutFieldValue(IndexVariant(index), _variant_t(static_cast<unsigned long long>(value)));
}
BOOL CADORecordset::SetFieldValue(LPCTSTR name, unsigned long long value) {
  return PutFieldValue(name, _variant_t(static_cast<unsigned long long>(value)));
}
BOOL CADORecordset::SetFieldValue(int index, bool value) { return PutFieldValue(IndexVariant(index), Bool01(value)); }
BOOL CADORecordset::SetFieldValue(LPCTSTR name, bool value) { return PutFieldValue(name, Bool01(value)); }

// Only a database NULL counts here; IsFieldEmpty also accepts VT_EMPTY. Neither looks at the
// length of a text.
BOOL CADORecordset::IsFieldNull(int index) { return ReadValue(IndexVariant(index)).vt == VT_NULL ? 1 : 0; }
BOOL CADORecordset::IsFieldNull(LPCTSTR name) { return ReadValue(NameVariant(name)).vt == VT_NULL ? 1 : 0; }
BOOL CADORecordset::IsFieldEmpty(int index) { return IsNullOrEmpty(ReadValue(IndexVariant(index))) ? 1 : 0; }
BOOL CADORecordset::IsFieldEmpty(LPCTSTR name) { return IsNullOrEmpty(ReadValue(NameVariant(name))) ? 1 : 0; }
BOOL CADORecordset::SetFieldEmpty(int index) { return PutFieldValue(IndexVariant(index), _variant_t()); }
BOOL CADORecordset::SetFieldEmpty(LPCTSTR name) { return PutFieldValue(name, _variant_t()); }

int CADORecordset::adoGetTextValue(LPCTSTR name, char* buffer, int size) {
  // The result tells only whether the buffer was usable: -1 for a null buffer or a size below 1, 0
  // otherwise, also for NULL and for values that have no text form. In those last two cases the
  // buffer holds an empty string.
  if (!buffer || size < 1) return -1;
  _variant_t v;
  try {
    v = ReadValue(NameVariant(name));
  } catch (...) {
    // The buffer is cleared before the exception goes on, so a caller who catches it finds an
    // empty string and not old content.
    std::memset(buffer, 0, static_cast<size_t>(size));
    throw;
  }
  std::memset(buffer, 0, static_cast<size_t>(size));
  if (v.vt == VT_NULL) return 0;
  CString text;
  if (v.vt != VT_EMPTY) {
    _variant_t t;
    if (SUCCEEDED(VariantChangeType(&t, &v, 0, VT_BSTR)))
      text = CString(t.bstrVal ? t.bstrVal : u"", static_cast<int>(SysStringLen(t.bstrVal)));
  }
  // Whole characters in the ANSI code page, as many as fit before the terminator.
  const auto room = static_cast<size_t>(size - 1);
  size_t used = 0;
  for (int i = 0; i < text.GetLength();) {
    // A surrogate pair is converted as one character; its halves converted singly would give no
    // valid bytes.
    const int units = (i + 1 < text.GetLength() && text[i] >= 0xD800 && text[i] < 0xDC00) ? 2 : 1;
    const std::string piece = platform::WideToAnsi(std::u16string_view(text.GetString() + i, static_cast<size_t>(units)));
    // Stops at the first character that does not fit instead of cutting it. With size 4 there is
    // room for 3 bytes: after ab a two-byte character would need 4, so the result is ab. The
    // memset above supplies the terminator.
    if (used + piece.size() > room) break;
    std::memcpy(buffer + used, piece.data(), piece.size());
    used += piece.size();
    i += units;
  }
  return 0;
}

LONGLONG CADORecordset::supDbRowVersionTo64(LPCTSTR name) {
  if (!name || !*name) return 0;
  const _variant_t v = ReadValue(NameVariant(name));
  if (v.vt != (VT_ARRAY | VT_UI1)) return 0;
  const std::string_view bytes = ArrayBytes(v);
  if (bytes.size() > 8) return 0;  // beyond the 64-bit result
  unsigned long long n = 0;
  // The first byte is the most significant: the eight bytes 0 0 0 0 0 0 7 D1 in hex give 7D1,
  // which is 2001. Reading them as unsigned char keeps D1 from becoming negative and filling the
  // upper bits.
  for (unsigned char b : bytes) n = (n << 8) | b;
  return static_cast<LONGLONG>(n);
}

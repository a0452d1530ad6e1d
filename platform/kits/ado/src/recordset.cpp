// The client-side static cursor of the ADO object model (see recordset.h).
#include "platform/kits/ado/recordset.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/codepage.h"
#include "platform/base/utf8_detail.h"
#include "odbc_api.h"
#include "platform/kits/ado/persist_xml.h"
#include "platform/kits/ado/record_binding.h"
#include "platform/kits/ado/value_text.h"

namespace ado {

using platform::AnsiToUtf8;
using platform::DecodeUtf8;
using platform::Utf8ToWide;
using platform::WideToAnsi;
using platform::WideToUtf8;

// The rows and the column descriptions, held by shared_ptr so that clones work on the same data.
// The position, view, filter, sort and pending edit belong to each Recordset. The width of a fixed
// column in store must agree with vt in meta, so the two are changed together.
struct Recordset::Shared {
  RowStore store;
  std::vector<FieldMeta> meta;
};

namespace {

constexpr const char16_t* kSource = u"ADODB.Recordset";
constexpr const char16_t* kCursorEngine = u"Microsoft Cursor Engine";

// Does not return: it throws through _com_issue_errorex. Code after a call can therefore rely on
// the checked condition.
[[noreturn]] void Raise(HRESULT hr, const char16_t* description, const char16_t* source = kSource) {
  _com_issue_errorex(hr, CString(source), CString(description));
}
[[noreturn]] void RaiseNoCurrent() {
  Raise(adErrNoCurrentRecord,
        u"Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a "
        u"current record.");
}
[[noreturn]] void RaiseInvalidArgument() {
  Raise(adErrInvalidArgument,
        u"Arguments are of the wrong type, are out of acceptable range, or are in conflict with one another.");
}
[[noreturn]] void RaiseNotFound() {
  Raise(adErrItemNotFound, u"Item cannot be found in the collection corresponding to the requested name or ordinal.");
}
[[noreturn]] void RaiseReadOnly() {
  Raise(adErrFeatureNotAvailable,
        u"Current Recordset does not support updating. This may be a limitation of the provider, or of the selected "
        u"locktype.");
}
[[noreturn]] void RaiseConversion() {
  Raise(static_cast<HRESULT>(0x80040E21L), u"Multiple-step operation generated errors. Check each status value.");
}

std::string Utf8(const CString& s) {
  return WideToUtf8(std::u16string_view(static_cast<LPCTSTR>(s), static_cast<size_t>(s.GetLength())));
}
CString Wide(std::string_view s) {
  const std::u16string w = Utf8ToWide(s);
  return CString(w.data(), static_cast<int>(w.size()));
}

// Picks the VARIANT tag in which a column's values are held and converted. The date and time kinds
// share VT_DATE, the decimal kinds share VT_DECIMAL, and types not listed are kept as text.
VARTYPE TagOfType(long type) {
  switch (type) {
    case adTinyInt: return VT_I1;
    case adSmallInt: return VT_I2;
    case adInteger: return VT_I4;
    case adBigInt: return VT_I8;
    case adUnsignedTinyInt: return VT_UI1;
    case adUnsignedSmallInt: return VT_UI2;
    case adUnsignedInt: return VT_UI4;
    case adUnsignedBigInt: return VT_UI8;
    case adSingle: return VT_R4;
    case adDouble: return VT_R8;
    case adCurrency: return VT_CY;
    case adDecimal:
    case adNumeric:
    case adVarNumeric: return VT_DECIMAL;
    case adBoolean: return VT_BOOL;
    case adDate:
    case adDBDate:
    case adDBTime:
    case adDBTimeStamp: return VT_DATE;
    case adBinary:
    case adVarBinary:
    case adLongVarBinary: return static_cast<VARTYPE>(VT_ARRAY | VT_UI1);
    default: return VT_BSTR;
  }
}

// Bytes a fixed value takes in the store and in a bound member. The default of 8 covers VT_I8,
// VT_UI8, VT_R8, VT_CY and VT_DATE. Variable tags also get 8, which is not the length of their
// values; ActualSize handles them before it asks here.
uint8_t WidthOfTag(VARTYPE vt) {
  switch (vt) {
    case VT_I1:
    case VT_UI1: return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL: return 2;
    case VT_I4:
    case VT_UI4:
    case VT_R4: return 4;
    case VT_DECIMAL: return 16;
    default: return 8;
  }
}

bool IsVariable(VARTYPE vt) { return vt == VT_BSTR || vt == (VT_ARRAY | VT_UI1); }

bool IsTextType(long type) {
  return type == adChar || type == adVarChar || type == adLongVarChar || type == adWChar || type == adVarWChar ||
         type == adLongVarWChar || type == adBSTR;
}

bool IsLongType(long type) { return type == adLongVarBinary || type == adLongVarChar || type == adLongVarWChar; }

// Auto-increment columns are not marked updatable. Save reads the nullable, updatable, fixed and
// long flags back from this mask, so a change here also changes the written files.
long AttributesOf(const FieldMeta& m, bool nullable) {
  long a = 0;
  if (!m.autoIncrement) a |= adFldUpdatable;
  a |= adFldUnknownUpdatable;
  if (!IsVariable(m.vt)) a |= adFldFixed;
  if (nullable) a |= adFldIsNullable | adFldMayBeNull;
  if (IsLongType(m.type)) a |= adFldLong;
  if (m.key) a |= adFldKeyColumn;
  return a;
}

// A field of a column's name, type and size; key, source and attributes are
// the caller's.
FieldMeta FieldOfColumn(const ColumnInfo& c) {
  FieldMeta m;
  m.name = c.name;
  m.nameUtf8 = Utf8(c.name);
  m.type = c.type;
  m.vt = TagOfType(c.type);
  m.definedSize = c.definedSize;
  m.precision = c.precision;
  m.scale = c.scale;
  return m;
}

// How the row store keeps a field's values.
std::pair<RowStore::Storage, uint8_t> StorageOf(const FieldMeta& m) {
  return {IsVariable(m.vt) ? RowStore::Storage::Variable : RowStore::Storage::Fixed, WidthOfTag(m.vt)};
}

size_t Utf16Length(std::string_view utf8) { return platform::detail::DecodeUtf8Count(utf8.data(), utf8.size()); }

// Counts the UTF-16 units first and then decodes straight into the new string, so count and
// decoder must agree on the length. The caller owns the result.
BSTR BstrFromUtf8(std::string_view utf8) {
  const size_t n = Utf16Length(utf8);
  BSTR b = SysAllocStringLen(nullptr, static_cast<UINT>(n));
  if (!b) _com_issue_error(E_OUTOFMEMORY);
  DecodeUtf8(utf8.data(), utf8.size(), b);
  return b;
}

// "FROM name" of a simple statement: the table edits go back to when the
// driver does not tell the base table.
CString TableOfStatement(const CString& source) {
  // Offsets found in the lowered copy are used in s, which works because lowering is done byte by
  // byte and keeps the length.
  const std::string s = Utf8(source);
  std::string lower(s);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  size_t p = 0;
  for (;;) {
    // Takes "from" only as a word with white space after it and white space or the start of the
    // text before it. In "SELECT fromage FROM cheese" the first hit is followed by an "a", so the
    // search goes on four bytes later and the result is "cheese".
    p = lower.find("from", p);
    if (p == std::string::npos) return CString();
    const bool startOk = p == 0 || std::isspace(static_cast<unsigned char>(lower[p - 1]));
    const bool endOk = p + 4 < lower.size() && std::isspace(static_cast<unsigned char>(lower[p + 4]));
    if (startOk && endOk) break;
    p += 4;
  }
  p += 4;
  while (p < s.size() && std::isspace(static_cast<unsigned char>(s[p]))) ++p;
  size_t e = p;
  // A quoted name may hold spaces: [Order Details] gives Order Details without the brackets. A
  // missing closing quote gives an empty name, on which WriteBack raises an error.
  if (e < s.size() && (s[e] == '`' || s[e] == '"' || s[e] == '[')) {
    const char close = s[e] == '[' ? ']' : s[e];
    const size_t end = s.find(close, e + 1);
    if (end == std::string::npos) return CString();
    return Wide(s.substr(e + 1, end - e - 1));
  }
  // When something else follows, such as the bracket of a subquery, the loop takes nothing and the
  // name is empty.
  while (e < s.size() && (std::isalnum(static_cast<unsigned char>(s[e])) || s[e] == '_' || s[e] == '.' || s[e] == '$'))
    ++e;
  return Wide(s.substr(p, e - p));
}

// Separates a bare table name from a statement when the caller did not say which it is: "orders"
// and "shop.orders" are names, while "SELECT 1" is not because of its space.
bool IsSingleName(const CString& text) {
  const std::string s = Utf8(text);
  if (s.empty()) return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '$')) return false;
  return true;
}

bool EqualNoCase(const CString& a, const CString& b) { return a.CompareNoCase(b) == 0; }

std::string Hex(std::string_view bytes) {
  static const char* kDigits = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

// Refuses an odd length and non-hex characters; both letter cases are read. "4a" gives 4 * 16 + 10
// = 74. An empty text gives an empty value, not a failure.
std::optional<std::string> Unhex(std::string_view text) {
  if (text.size() % 2) return std::nullopt;
  std::string out(text.size() / 2, '\0');
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (size_t i = 0; i < out.size(); ++i) {
    const int h = digit(text[2 * i]), l = digit(text[2 * i + 1]);
    if (h < 0 || l < 0) return std::nullopt;
    out[i] = static_cast<char>(h * 16 + l);
  }
  return out;
}

std::string IsoDate(DATE d) {
  COleDateTime t(d);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(),
                t.GetMinute(), t.GetSecond());
  return buf;
}

// The persisted text of a value (persist_xml.h).
std::string PersistText(const _variant_t& v) {
  char buf[64];
  switch (v.vt) {
    case VT_BSTR: return WideToUtf8(std::u16string_view(v.bstrVal ? v.bstrVal : u"", SysStringLen(v.bstrVal)));
    case VT_BOOL: return v.boolVal ? "True" : "False";
    // Nine significant digits bring a float back to the same bits when it is read again, and 17 do
    // so for a double. Fewer digits would change values over a save and load.
    case VT_R4: std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v.fltVal)); return buf;
    case VT_R8: std::snprintf(buf, sizeof buf, "%.17g", v.dblVal); return buf;
    case VT_DATE: return IsoDate(v.date);
    case VT_DECIMAL: return Utf8(DecimalToText(v.decVal));
    // Currency is an integer of ten-thousandths: -12345 gives "-1.2345". The sign is written apart
    // from the magnitude, because -5000 / 10000 is 0 and would lose it. The unsigned subtraction
    // also handles the smallest 64-bit value, which cannot be negated as a signed number.
    case VT_CY: {
      const long long n = v.cyVal.int64;
      const unsigned long long a = n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
      std::snprintf(buf, sizeof buf, "%s%llu.%04llu", n < 0 ? "-" : "", a / 10000, a % 10000);
      return buf;
    }
    default:
      if (v.vt == (VT_ARRAY | VT_UI1)) return Hex(ArrayBytes(v));
      {
        _variant_t t;
        if (FAILED(VariantChangeType(&t, &v, 0, VT_BSTR))) return std::string();
        return WideToUtf8(std::u16string_view(t.bstrVal ? t.bstrVal : u"", SysStringLen(t.bstrVal)));
      }
  }
}

// Reads the text of PersistText back into a value of tag vt. Returns false on text that does not
// fit, and out is then left untouched; LoadPersisted refuses the whole file in that case.
bool PersistValue(const std::string& text, VARTYPE vt, _variant_t& out) {
  if (vt == VT_BSTR) {
    out = _variant_t(Wide(text));
    return true;
  }
  if (vt == (VT_ARRAY | VT_UI1)) {
    auto bytes = Unhex(text);
    if (!bytes) return false;
    out = _variant_t::FromBytes(bytes->data(), bytes->size());
    return true;
  }
  if (vt == VT_DATE) {
    auto d = ParseCriteriaDate(text);
    if (!d) return false;
    out = _variant_t(*d, VT_DATE);
    return true;
  }
  if (vt == VT_BOOL) {
    if (text == "True" || text == "true" || text == "1") out = _variant_t(true);
    else if (text == "False" || text == "false" || text == "0") out = _variant_t(false);
    else return false;
    return true;
  }
  if (vt == VT_DECIMAL) {
    DECIMAL d{};
    if (!DecimalFromText(Wide(text), &d)) return false;
    out = _variant_t(d);
    return true;
  }
  _variant_t src(Wide(text));
  VARIANT dst;
  VariantInit(&dst);
  if (FAILED(VariantChangeType(&dst, &src, 0, vt))) return false;
  // Attach hands the contents of dst over to out, so dst must not be cleared afterwards.
  out.Attach(dst);
  return true;
}

// Result-column names of the catalog functions as OLE DB's schema rowsets give them.
CString SchemaColumnName(const CString& odbc) {
  static const std::pair<const char16_t*, const char16_t*> kNames[] = {
      {u"TABLE_CAT", u"TABLE_CATALOG"},         {u"TABLE_SCHEM", u"TABLE_SCHEMA"},
      {u"REMARKS", u"DESCRIPTION"},             {u"PROCEDURE_CAT", u"PROCEDURE_CATALOG"},
      {u"PROCEDURE_SCHEM", u"PROCEDURE_SCHEMA"}, {u"KEY_SEQ", u"ORDINAL"},
      {u"COLUMN_DEF", u"COLUMN_DEFAULT"},       {u"INDEX_QUALIFIER", u"INDEX_CATALOG"},
  };
  // Compared without regard to case; a name not in the table is returned unchanged.
  for (const auto& [from, to] : kNames)
    if (odbc.CompareNoCase(from) == 0) return CString(to);
  return odbc;
}

}  // namespace

// ---- Field / Fields ----------------------------------------------------------

Field::Field(Recordset* owner, int column) : owner_(owner), column_(column) { owner_->AddRef(); }
// Gives back the reference taken in the constructor. While a Field lives its recordset lives too,
// so a caller may drop the recordset first.
Field::~Field() { owner_->Release(); }
CString Field::GetName() const { return owner_->Meta(column_).name; }
long Field::GetType() const { return owner_->Meta(column_).type; }
long Field::GetDefinedSize() const { return owner_->Meta(column_).definedSize; }
long Field::GetActualSize() const { return owner_->ActualSize(column_); }
long Field::GetAttributes() const { return owner_->Meta(column_).attributes; }
BYTE Field::GetPrecision() const { return static_cast<BYTE>(owner_->Meta(column_).precision); }
BYTE Field::GetNumericScale() const { return static_cast<BYTE>(owner_->Meta(column_).scale); }
// A Field keeps a column number, not a value. One Field held across MoveNext gives the new row's
// value, and raises an error when there is no current row.
_variant_t Field::GetValue() const { return owner_->Value(column_); }
void Field::PutValue(const _variant_t& value) { owner_->PutValue(column_, value); }
_variant_t Field::GetOriginalValue() const { return owner_->OriginalValue(column_); }
_variant_t Field::GetChunk(long length) { return owner_->GetChunk(column_, length); }
void Field::AppendChunk(const _variant_t& data) { owner_->AppendChunk(column_, data); }

Fields::Fields(Recordset* owner) : owner_(owner) { owner_->AddRef(); }
Fields::~Fields() { owner_->Release(); }
long Fields::GetCount() const { return owner_->FieldCount(); }
// ColumnOf raises an error for an unknown name or number, so a Field returned here names a column
// that existed at the time of the call.
FieldPtr Fields::GetItem(const _variant_t& index) const {
  FieldPtr f;
  f.Attach(new Field(owner_, owner_->ColumnOf(index)));
  return f;
}

// ---- Recordset: opening --------------------------------------------------------

Recordset::Recordset() : shared_(std::make_shared<Shared>()) {}

Recordset::~Recordset() = default;

// The common guard of the public operations. Those that go on to CurrentRow need RequireCurrent
// instead, and must also treat an added row on its own.
void Recordset::RequireOpen() const {
  if (!open_) Raise(adErrObjectClosed, u"Operation is not allowed when the object is closed.");
}

long Recordset::GetState() const { return open_ ? adStateOpen : adStateClosed; }
_ConnectionPtr Recordset::GetActiveConnection() const { return connection_; }
// The connection, cursor type, cursor location and lock type can be set just while the recordset
// is closed.
void Recordset::PutRefActiveConnection(const _ConnectionPtr& connection) {
  if (open_) Raise(adErrObjectOpen, u"Operation is not allowed when the object is open.");
  connection_ = connection;
}
CString Recordset::GetSource() const { return source_; }
// The type is checked and kept, but does not change how rows are fetched: Load reads the whole
// result into memory for each type.
void Recordset::PutCursorType(long type) {
  if (open_) Raise(adErrObjectOpen, u"Operation is not allowed when the object is open.");
  if (type < adOpenUnspecified || type > adOpenStatic) RaiseInvalidArgument();
  cursorType_ = type;
}
void Recordset::PutCursorLocation(long location) {
  if (open_) Raise(adErrObjectOpen, u"Operation is not allowed when the object is open.");
  if (location != adUseServer && location != adUseClient) RaiseInvalidArgument();
  cursorLocation_ = location;
}
void Recordset::PutLockType(long type) {
  if (open_) Raise(adErrObjectOpen, u"Operation is not allowed when the object is open.");
  if (type < adLockUnspecified || type > adLockBatchOptimistic) RaiseInvalidArgument();
  lockType_ = type;
}
// Delete puts editMode_ back to none when it has finished, so the state of standing on a removed
// row is told from currentDeleted_.
long Recordset::GetEditMode() const {
  RequireOpen();
  return currentDeleted_ ? adEditDelete : editMode_;
}

// Loads the rows, then sets open_, builds the view and goes to the first row. open_ is set only
// after loading, so an error on the way leaves the recordset closed. It has to be set before
// PositionFirst, because HasCurrent answers false on a closed recordset and a binding would not be
// filled.
HRESULT Recordset::Open(const CString& source, const _ConnectionPtr& connection, long cursorType, long lockType,
                        long options) {
  if (open_) Raise(adErrObjectOpen, u"Operation is not allowed when the object is open.");
  // Takes the no-records flag out before the command kind is compared: adCmdText with that flag is
  // 1 + 128 = 129 and becomes 1 again.
  const long kind = options & 0x3ff & ~adExecuteNoRecords;
  if (cursorType != adOpenUnspecified) PutCursorType(cursorType);
  if (lockType != adLockUnspecified) PutLockType(lockType);
  if (kind == adCmdFile) {
    LoadPersisted(source);
    source_ = source;
    openOptions_ = options;
    open_ = true;
    RebuildView();
    PositionFirst();
    return S_OK;
  }
  // A null connection or an empty source means the one set earlier is used.
  if (connection) connection_ = connection;
  if (!connection_) Raise(adErrInvalidConnection, u"The connection cannot be used to perform this operation. It is "
                                                  u"either closed or invalid in this context.");
  CString text = source.IsEmpty() ? source_ : source;
  if (text.IsEmpty()) Raise(static_cast<HRESULT>(0x800A0E7CL), u"Command text was not set for the command object.");
  if (kind == adCmdStoredProc) {
    _CommandPtr command;
    command.CreateInstance();
    command->PutRefActiveConnection(connection_);
    command->PutCommandText(text);
    command->PutCommandType(adCmdStoredProc);
    source_ = text;
    return OpenFromCommand(command, adCmdStoredProc);
  }
  if (kind != adCmdText && kind != adCmdTable && kind != adCmdUnknown && kind != adCmdTableDirect && kind != 0)
    RaiseInvalidArgument();
  CString sql = text;
  // With an unknown kind, a text that is a single name is opened as a table and the rest is run as
  // a statement.
  const bool table = kind == adCmdTable || kind == adCmdTableDirect || (kind == adCmdUnknown && IsSingleName(text));
  if (table) sql = CString(u"SELECT * FROM ") + text;
  OdbcLink& link = connection_->Link();
  connection_->Guard([&] {
    OdbcStatement statement(link);
    statement.SetTimeout(connection_->GetCommandTimeout());
    statement.Execute(sql);
    if (!statement.HasResult())
      Raise(adErrObjectClosed, u"The statement gave no rows: operation is not allowed when the object is closed.");
    Load(statement);
    return 0;
  });
  // Keeps the caller's text, not the SELECT built from it. Requery opens it again with the same
  // options, and WriteBack can take it as the table name.
  source_ = text;
  openOptions_ = options;
  open_ = true;
  RebuildView();
  PositionFirst();
  return S_OK;
}

// The overload with a connection string serves persisted files alone: the string must be empty or
// name MSPersist. The work is done by the other Open with a null connection.
HRESULT Recordset::Open(const CString& source, const CString& connection, long cursorType, long lockType,
                        long options) {
  const long kind = options & 0x3ff;
  if (kind != adCmdFile || (!connection.IsEmpty() && connection.Find(u"MSPersist") < 0)) RaiseInvalidArgument();
  return Open(source, _ConnectionPtr(), cursorType, lockType, options);
}

// Opens on the rows a command gives. The command is kept in command_, so that Requery runs it
// again instead of the source text.
HRESULT Recordset::OpenFromCommand(const _CommandPtr& command, long options) {
  if (open_) Raise(adErrObjectOpen, u"Operation is not allowed when the object is open.");
  if (!command) _com_issue_error(E_POINTER);
  _ConnectionPtr connection = command->GetActiveConnection();
  if (!connection) Raise(adErrInvalidConnection, u"The connection cannot be used to perform this operation. It is "
                                                 u"either closed or invalid in this context.");
  connection_ = connection;
  OdbcLink& link = connection_->Link();
  bool rows = false;
  connection_->Guard([&] {
    OdbcStatement statement(link);
    statement.SetTimeout(command->GetCommandTimeout());
    command->Run(statement, options);
    if (statement.HasResult()) {
      Load(statement);
      rows = true;
    }
    // Runs after Load has read the rows, because an ODBC driver may fill output parameters only
    // when the results have been consumed.
    command->TakeOutputs();
    return 0;
  });
  command_ = command;
  if (source_.IsEmpty()) source_ = command->GetCommandText();
  if (!rows) return S_FALSE;  // the command gave no rows: the recordset stays closed, as ADO's does
  open_ = true;
  RebuildView();
  PositionFirst();
  return S_OK;
}

// Describes the columns and then copies the whole result into the store, so nothing needs the
// statement later. ResolveKeys comes before Columns() is read, since the loop copies each column's
// key flag. The layout is set before the first AddRow.
void Recordset::Load(OdbcStatement& statement) {
  statement.ResolveKeys();
  Shared& sh = *shared_;
  sh.meta.clear();
  std::vector<std::pair<RowStore::Storage, uint8_t>> layout;
  for (const ColumnInfo& c : statement.Columns()) {
    FieldMeta m = FieldOfColumn(c);
    m.key = c.key;
    m.autoIncrement = c.autoIncrement;
    m.baseTable = c.baseTable;
    m.baseColumn = c.baseColumn;
    m.attributes = AttributesOf(m, c.nullable);
    layout.push_back(StorageOf(m));
    sh.meta.push_back(std::move(m));
  }
  sh.store.SetColumns(layout);
  const int n = static_cast<int>(sh.meta.size());
  // Texts go from the driver's UTF-8 straight into the store; the other
  // values through the statement's variants.
  std::vector<char> direct(static_cast<size_t>(n), 0);
  for (int c = 0; c < n; ++c) direct[static_cast<size_t>(c)] = IsTextType(sh.meta[static_cast<size_t>(c)].type);
  auto* handle = static_cast<SQLHSTMT>(statement.Handle());
  _variant_t v;
  std::string text;
  char buf[4096];
  while (statement.Fetch()) {
    const uint32_t row = sh.store.AddRow();
    // Columns are read from left to right, as many ODBC drivers require for SQLGetData.
    for (int c = 0; c < n; ++c) {
      if (!direct[static_cast<size_t>(c)]) {
        statement.GetValue(c, v);
        StoreValue(row, c, v);
        continue;
      }
      text.clear();
      bool isNull = false;
      // Long texts come in pieces of at most 4095 bytes, the last byte of the buffer being the
      // terminator. A text of 10000 bytes reports 10000, then 5905, then 1810 bytes left and is
      // joined from 4095 + 4095 + 1810.
      for (;;) {
        SQLLEN ind = 0;
        const SQLRETURN r = SQLGetData(handle, static_cast<SQLUSMALLINT>(c + 1), SQL_C_CHAR, buf, sizeof buf, &ind);
        // Ends a text whose last piece came with a warning instead of plain success: the next call
        // then has no data left.
        if (r == SQL_NO_DATA) break;
        if (!SQL_SUCCEEDED(r)) statement.Link().Fail(SQL_HANDLE_STMT, handle, u"The value could not be read.");
        if (ind == SQL_NULL_DATA) {
          isNull = true;
          break;
        }
        // The indicator tells the bytes available before this call, not the bytes copied. When it
        // is unknown or not below the buffer size, the buffer is full up to its terminator.
        const size_t got = (ind == SQL_NO_TOTAL || ind >= static_cast<SQLLEN>(sizeof buf)) ? sizeof buf - 1
                                                                                           : static_cast<size_t>(ind);
        text.append(buf, got);
        if (r == SQL_SUCCESS) break;
      }
      // A null is not stored at all and relies on the cells of a new row being null. An empty text
      // is stored, with length 0.
      if (!isNull) sh.store.SetBytes(row, static_cast<size_t>(c), text.data(), text.size());
    }
  }
  sh.store.ShrinkToFit();
}

// Fills the store from a saved file: the columns first, then each value converted from its text to
// the column's tag. One value that cannot be converted refuses the file.
void Recordset::LoadPersisted(const CString& path) {
  std::ifstream in(std::filesystem::path(Utf8(path)), std::ios::binary);
  if (!in) Raise(E_FAIL, u"File could not be opened.");
  std::ostringstream buffer;
  buffer << in.rdbuf();
  const std::string bytes = buffer.str();
  std::string error;
  auto rowset = ReadPersistedXml(bytes, &error);
  if (!rowset) Raise(E_FAIL, u"Recordset cannot be created. Source XML is incomplete or invalid.");
  Shared& sh = *shared_;
  sh.meta.clear();
  std::vector<std::pair<RowStore::Storage, uint8_t>> layout;
  for (const PersistColumn& c : rowset->columns) {
    FieldMeta m;
    m.name = Wide(c.name);
    m.nameUtf8 = c.name;
    m.type = static_cast<DataTypeEnum>(c.type);
    m.vt = TagOfType(c.type);
    m.definedSize = static_cast<long>(c.definedSize);
    m.precision = c.precision;
    m.scale = c.scale;
    m.key = c.key;
    m.autoIncrement = c.autoIncrement;
    m.attributes = AttributesOf(m, c.nullable);
    layout.push_back(StorageOf(m));
    sh.meta.push_back(std::move(m));
  }
  sh.store.SetColumns(layout);
  for (const auto& values : rowset->rows) {
    const uint32_t row = sh.store.AddRow();
    // Bounded on both sides, since a row may hold fewer values than there are columns.
    for (size_t c = 0; c < values.size() && c < sh.meta.size(); ++c) {
      if (!values[c]) continue;
      _variant_t v;
      if (!PersistValue(*values[c], sh.meta[c].vt, v))
        Raise(E_FAIL, u"Recordset cannot be created. Source XML is incomplete or invalid.");
      StoreValue(row, static_cast<int>(c), v);
    }
  }
  sh.store.ShrinkToFit();
  // Without a connection WriteBack returns at once, so edits of a loaded file change the memory
  // alone. Done last, so a failed load keeps the connection that was set.
  connection_ = nullptr;
}

// Opens a catalog listing as a recordset. The kind is checked before the connection is used.
HRESULT Recordset::OpenSchema(long schema, const _variant_t& schemaId) {
  if (open_) Raise(adErrObjectOpen, u"Operation is not allowed when the object is open.");
  if (!connection_) Raise(adErrInvalidConnection, u"The connection cannot be used to perform this operation. It is "
                                                  u"either closed or invalid in this context.");
  if (schema == adSchemaProviderSpecific)
    Raise(adErrFeatureNotAvailable, u"Object or provider is not capable of performing requested operation.");
  if (schema != adSchemaTables && schema != adSchemaColumns && schema != adSchemaPrimaryKeys &&
      schema != adSchemaIndexes && schema != adSchemaProcedures)
    Raise(adErrFeatureNotAvailable, u"Object or provider is not capable of performing requested operation.");
  OdbcLink& link = connection_->Link();
  connection_->Guard([&] {
    RunCatalog(schema, link);
    return 0;
  });
  // Catalog rows cannot be edited: read-only makes PutValue, AppendChunk, AddNew and Delete
  // refuse, so WriteBack is not reached without a table to write to.
  lockType_ = adLockReadOnly;
  source_.Empty();
  open_ = true;
  RebuildView();
  PositionFirst();
  return S_OK;
}

// Tables and procedures come from one catalog call. Columns, primary keys and indexes are asked
// for table by table and their rows joined in one store, described by the first table's result.
void Recordset::RunCatalog(long schema, OdbcLink& link) {
  if (schema == adSchemaTables || schema == adSchemaProcedures) {
    OdbcStatement st(link);
    if (schema == adSchemaTables) st.Tables(CString(), CString(), CString(), CString());
    else st.Procedures(CString(), CString(), CString());
    Load(st);
  } else {
    // Per table: the drivers want a table name for these catalog functions.
    std::vector<CString> tables;
    {
      // The names are collected and this statement is gone before the calls per table begin, so
      // two results are not open on the link at once.
      OdbcStatement st(link);
      st.Tables(CString(), CString(), CString(), CString(u"TABLE"));
      _variant_t v;
      while (st.Fetch()) {
        // Column 2, counted from 0, is TABLE_NAME in the result of the ODBC tables function.
        st.GetValue(2, v);
        if (v.vt == VT_BSTR) tables.push_back(CString(v.bstrVal, static_cast<int>(SysStringLen(v.bstrVal))));
      }
    }
    bool described = false;
    Shared& sh = *shared_;
    auto runOn = [&](OdbcStatement& st, const CString& table) {
      if (schema == adSchemaColumns) st.ColumnsOf(CString(), CString(), table, CString());
      else if (schema == adSchemaPrimaryKeys) st.PrimaryKeys(CString(), CString(), table);
      else st.Statistics(CString(), CString(), table, false);
    };
    // Stays -1 for columns and primary keys, which turns the row filter below off for them.
    int typeColumn = -1;
    for (const CString& table : tables) {
      OdbcStatement st(link);
      runOn(st, table);
      if (!described) {
        // Describe from the first table's statement, then append the others' rows.
        std::vector<std::pair<RowStore::Storage, uint8_t>> layout;
        sh.meta.clear();
        for (const ColumnInfo& c : st.Columns()) {
          FieldMeta m = FieldOfColumn(c);
          m.attributes = AttributesOf(m, true);
          if (schema == adSchemaIndexes && c.name.CompareNoCase(u"TYPE") == 0)
            typeColumn = static_cast<int>(sh.meta.size());
          layout.push_back(StorageOf(m));
          sh.meta.push_back(std::move(m));
        }
        sh.store.SetColumns(layout);
        described = true;
      }
      const int n = static_cast<int>(sh.meta.size());
      // One buffer serves all rows of a table. A row is read whole before it is stored, because
      // the filter has to see its TYPE value before AddRow is called.
      std::vector<_variant_t> row(static_cast<size_t>(n));
      while (st.Fetch()) {
        for (int c = 0; c < n; ++c) st.GetValue(c, row[static_cast<size_t>(c)]);
        // Table statistics rows are no index.
        if (typeColumn >= 0) {
          long long t = 0;
          // ODBC gives the statistics row of a table the type 0; index rows have a higher one.
          if (ValueInteger(row[static_cast<size_t>(typeColumn)], t) && t == 0) continue;
        }
        const uint32_t r = sh.store.AddRow();
        for (int c = 0; c < n; ++c) StoreValue(r, c, row[static_cast<size_t>(c)]);
      }
    }
    if (!described) {
      // No tables: an empty rowset with the function's columns.
      OdbcStatement st(link);
      // The call for a name that should match nothing still describes its columns, so callers find
      // the usual fields with no rows.
      runOn(st, CString(u"korvath_no_such_table"));
      Load(st);
    }
  }
  // Renamed after loading, since the search for TYPE above works on the driver's names. Both forms
  // of the name must change together: FindColumn uses name and Save uses nameUtf8.
  for (FieldMeta& m : shared_->meta) {
    m.name = SchemaColumnName(m.name);
    m.nameUtf8 = Utf8(m.name);
  }
}

// Drops a pending edit without writing it, and also the binding, filter and sort. Connection,
// command, source and options stay, so the recordset can be opened again.
HRESULT Recordset::Close() {
  RequireOpen();
  editMode_ = adEditNone;
  pending_.clear();
  open_ = false;
  binding_ = nullptr;
  view_.clear();
  pos_ = -1;
  currentDeleted_ = false;
  filter_.Clear();
  sort_.Empty();
  // Takes a fresh Shared instead of clearing the old one, because clones may still be using it.
  shared_ = std::make_shared<Shared>();
  return S_OK;
}

// Writes a pending edit, closes and runs the same source again. Binding, filter and sort are
// copied first because Close clears them. Bookmarks taken earlier are row numbers of the old store
// and do not carry over.
HRESULT Recordset::Requery(long options) {
  RequireOpen();
  FlushPendingEdit();
  const CString source = source_;
  const long opts = openOptions_;
  const _variant_t filter = filter_;
  const CString sort = sort_;
  _ConnectionPtr connection = connection_;
  _CommandPtr command = command_;
  CADORecordBinding* binding = binding_;
  Close();
  // A recordset that came from a command runs the command again; others go through Open with the
  // saved text and options.
  if (command) {
    source_ = source;
    OpenFromCommand(command, opts);
  } else {
    Open(source, connection, cursorType_, lockType_, opts);
  }
  binding_ = binding;
  if (filter.vt != VT_EMPTY) PutFilter(filter);
  if (!sort.IsEmpty()) PutSort(sort);
  return S_OK;
}

// Writes the rows of the view, so a filter limits what is saved and a sort sets its order. A
// pending edit is flushed first and is part of the file.
HRESULT Recordset::Save(const CString& path, long format) {
  RequireOpen();
  if (format != adPersistXML)
    Raise(adErrFeatureNotAvailable, u"Object or provider is not capable of performing requested operation.");
  if (path.IsEmpty()) RaiseInvalidArgument();
  FlushPendingEdit();
  const Shared& sh = *shared_;
  PersistedRowset rs;
  for (const FieldMeta& m : sh.meta) {
    PersistColumn c;
    c.name = m.nameUtf8;
    c.type = m.type;
    c.definedSize = m.definedSize;
    c.precision = m.precision;
    c.scale = m.scale;
    c.nullable = (m.attributes & adFldIsNullable) != 0;
    c.key = m.key;
    c.autoIncrement = m.autoIncrement;
    c.writable = (m.attributes & adFldUpdatable) != 0;
    c.fixedLength = (m.attributes & adFldFixed) != 0;
    c.longValue = (m.attributes & adFldLong) != 0;
    rs.columns.push_back(std::move(c));
  }
  for (uint32_t row : view_) {
    std::vector<std::optional<std::string>> values(sh.meta.size());
    for (size_t c = 0; c < sh.meta.size(); ++c) {
      // Left without a value, which the writer turns into a missing attribute.
      if (sh.store.IsNull(row, c)) continue;
      values[c] = PersistText(CellValue(row, static_cast<int>(c)));
    }
    rs.rows.push_back(std::move(values));
  }
  const std::string xml = WritePersistedXml(rs);
  const std::filesystem::path target(Utf8(path));
  // The XML goes to a second file beside the target, which replaces the target when it is
  // complete. A write that fails halfway leaves the earlier file as it was.
  std::filesystem::path temp = target;
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) Raise(E_FAIL, u"File could not be opened.");
    out.write(xml.data(), static_cast<std::streamsize>(xml.size()));
    // Buffered output may fail only when it reaches the disk, so the stream is flushed and tested
    // here. The block then closes the file before it is renamed.
    if (!out.flush()) {
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      Raise(E_FAIL, u"File could not be written.");
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    Raise(E_FAIL, u"File could not be written.");
  }
  return S_OK;
}

// The clone shares the rows but has its own view, position, lock type and edit state. Filter, sort
// and binding are not copied: it starts at the first row that is not deleted, in store order. A
// bookmark of one is understood by the other, since both number the same store.
_RecordsetPtr Recordset::Clone(long lockType) {
  RequireOpen();
  _RecordsetPtr clone;
  clone.Attach(new Recordset());
  clone->shared_ = shared_;
  clone->connection_ = connection_;
  clone->command_ = command_;
  clone->source_ = source_;
  clone->openOptions_ = openOptions_;
  clone->cursorType_ = cursorType_;
  clone->cursorLocation_ = cursorLocation_;
  clone->lockType_ = lockType == adLockUnspecified ? lockType_ : lockType;
  clone->pageSize_ = pageSize_;
  clone->open_ = true;
  clone->RebuildView();
  clone->PositionFirst();
  return clone;
}

// ---- positions -------------------------------------------------------------------

bool Recordset::HasCurrent() const {
  // A row being added counts as current although it has no place in view_ yet; its values live in
  // pending_. On a deleted row there is no current record, even when pos_ already points at the
  // next one.
  if (!open_) return false;
  if (editMode_ == adEditAdd) return true;
  return !currentDeleted_ && pos_ >= 0 && pos_ < static_cast<long>(view_.size());
}

void Recordset::RequireCurrent() const {
  RequireOpen();
  if (!HasCurrent()) RaiseNoCurrent();
}

// Does no check of its own. HasCurrent is not enough, as it is also true during AddNew, when pos_
// may be -1; callers have to rule out adEditAdd first.
uint32_t Recordset::CurrentRow() const { return view_[static_cast<size_t>(pos_)]; }

// pos_ runs from -1, before the first row, to view_.size(), after the last. During AddNew neither
// end is reported.
VARIANT_BOOL Recordset::GetBOF() const {
  RequireOpen();
  if (editMode_ == adEditAdd) return VARIANT_FALSE;
  return (view_.empty() || pos_ < 0) ? VARIANT_TRUE : VARIANT_FALSE;
}

VARIANT_BOOL Recordset::GetEndOfFile() const {
  RequireOpen();
  if (editMode_ == adEditAdd) return VARIANT_FALSE;
  // After the last of several rows is deleted, pos_ equals the size but the cursor still stands on
  // the removed row. This is not yet the end, so a MoveNext reaches EOF without an error.
  return (view_.empty() || (pos_ >= static_cast<long>(view_.size()) && !currentDeleted_)) ? VARIANT_TRUE
                                                                                          : VARIANT_FALSE;
}

// Builds view_, the list of store row numbers the cursor walks through, from the filter and the
// sort. It does not touch pos_, so callers go on to PositionFirst. Rows are taken in store order,
// which is the order of loading and adding.
void Recordset::RebuildView() {
  const Shared& sh = *shared_;
  view_.clear();
  std::optional<Criteria> criteria;
  if (filter_.vt == VT_BSTR && SysStringLen(filter_.bstrVal) > 0) {
    criteria = Criteria::Parse(WideToUtf8(std::u16string_view(filter_.bstrVal, SysStringLen(filter_.bstrVal))));
    if (criteria) criteria->Bind([&](std::string_view n) { return FindColumn(Wide(n)); });
  }
  for (uint32_t row = 0; row < sh.store.RowCount(); ++row) {
    if (sh.store.IsDeleted(row)) continue;
    if (criteria && !criteria->Matches([&](int c) { return CellCriteria(row, c); })) continue;
    view_.push_back(row);
  }
  view_.shrink_to_fit();
  if (!sort_.IsEmpty()) {
    auto keys = ParseSort(Utf8(sort_));
    if (keys && !keys->empty()) {
      // Column numbers are looked up once per rebuild, not in each comparison.
      for (SortKey& k : *keys) k.column = FindColumn(Wide(k.field));
      // The stable sort keeps rows with equal keys in store order. The first key that differs
      // decides: with "name DESC, id" the id is compared just for equal names. A descending key
      // turns the sign around instead of reversing the list, which would also reverse the ties.
      std::stable_sort(view_.begin(), view_.end(), [&](uint32_t a, uint32_t b) {
        for (const SortKey& k : *keys) {
          const int c = CompareCriteriaValues(CellCriteria(a, k.column), CellCriteria(b, k.column));
          if (c != 0) return k.descending ? c > 0 : c < 0;
        }
        return false;
      });
    }
  }
}

void Recordset::PositionFirst() {
  pos_ = view_.empty() ? -1 : 0;
  currentDeleted_ = false;
  AfterMove();
}

// Each change of position ends here. It makes GetChunk start again at offset 0 and AppendChunk
// start a new value, then refreshes the bound members if there is a row.
void Recordset::AfterMove() {
  chunk_ = Chunk{};
  appendStarted_ = false;
  appendColumn_ = -1;
  if (binding_ && HasCurrent()) FillBinding();
}

// Moving away from an edited row saves it, as in ADO. The callers flush before they change pos_,
// so when Update throws the cursor stays on the row with its edit still pending.
void Recordset::FlushPendingEdit() {
  if (editMode_ != adEditNone) Update();
}

HRESULT Recordset::MoveFirst() {
  RequireOpen();
  FlushPendingEdit();
  PositionFirst();
  return S_OK;
}

HRESULT Recordset::MoveLast() {
  RequireOpen();
  FlushPendingEdit();
  pos_ = view_.empty() ? -1 : static_cast<long>(view_.size()) - 1;
  currentDeleted_ = false;
  AfterMove();
  return S_OK;
}

// The flush comes before the test for the end, since a row being added takes its place first: with
// 3 rows and a pending AddNew, the row lands at index 3 and the move then goes to 4, which is EOF.
HRESULT Recordset::MoveNext() {
  RequireOpen();
  FlushPendingEdit();
  if (GetEndOfFile()) RaiseNoCurrent();
  // Delete has already closed the gap. With rows A, B, C and B deleted at index 1, index 1 is now
  // C, so staying there is the move to the next row.
  if (!currentDeleted_) ++pos_;
  currentDeleted_ = false;
  if (pos_ > static_cast<long>(view_.size())) pos_ = static_cast<long>(view_.size());
  AfterMove();
  return S_OK;
}

HRESULT Recordset::MovePrevious() {
  RequireOpen();
  FlushPendingEdit();
  if (GetBOF()) RaiseNoCurrent();
  // Right after a deletion too: with B of A, B, C gone, index 1 minus 1 is A.
  --pos_;
  currentDeleted_ = false;
  AfterMove();
  return S_OK;
}

// Moves relative to the current position or to a bookmark. VT_ERROR is how an omitted optional
// argument arrives, so it counts as no start.
HRESULT Recordset::Move(long rows, const _variant_t& start) {
  RequireOpen();
  FlushPendingEdit();
  long base = pos_;
  if (start.vt != VT_EMPTY && start.vt != VT_ERROR) {
    base = RowOfBookmark(start);
    if (base < 0) RaiseInvalidArgument();
  } else if (rows != 0 && (GetBOF() || GetEndOfFile()) && !view_.empty()) {
    if ((rows < 0 && GetBOF()) || (rows > 0 && GetEndOfFile())) RaiseNoCurrent();
  }
  long target = base + rows;
  // Steps beyond either end stop at BOF or EOF instead of failing: with 5 rows, index 3 and a move
  // of 10 the target 13 becomes 5. From BOF a move of 2 gives -1 + 2 = 1, the second row.
  if (target < 0) target = -1;
  if (target > static_cast<long>(view_.size())) target = static_cast<long>(view_.size());
  pos_ = target;
  currentDeleted_ = false;
  AfterMove();
  return S_OK;
}

// Counts the rows of the view, so filtered-out rows are not included and a row being added counts
// after Update.
long Recordset::GetRecordCount() const {
  RequireOpen();
  return static_cast<long>(view_.size());
}

long Recordset::GetAbsolutePosition() const {
  RequireOpen();
  if (view_.empty() || pos_ < 0) return adPosBOF;
  if (pos_ >= static_cast<long>(view_.size())) return adPosEOF;
  return pos_ + 1;
}

// Positions count from 1. The range is tested before the flush, so a bad position leaves a pending
// edit alone.
void Recordset::PutAbsolutePosition(long position) {
  RequireOpen();
  if (position < 1 || position > static_cast<long>(view_.size())) RaiseInvalidArgument();
  FlushPendingEdit();
  pos_ = position - 1;
  currentDeleted_ = false;
  AfterMove();
}

// The page size divides in the page functions below, so 0 must not get in.
void Recordset::PutPageSize(long size) {
  if (size < 1) RaiseInvalidArgument();
  pageSize_ = size;
}

long Recordset::GetPageCount() const {
  RequireOpen();
  // Rounds up: 25 rows in pages of 10 give (25 + 9) / 10 = 3 pages.
  return (static_cast<long>(view_.size()) + pageSize_ - 1) / pageSize_;
}

long Recordset::GetAbsolutePage() const {
  RequireOpen();
  if (view_.empty() || pos_ < 0) return adPosBOF;
  if (pos_ >= static_cast<long>(view_.size())) return adPosEOF;
  return pos_ / pageSize_ + 1;
}

void Recordset::PutAbsolutePage(long page) {
  RequireOpen();
  if (page < 1 || page > GetPageCount()) RaiseInvalidArgument();
  FlushPendingEdit();
  // The first row of the page: page 3 of size 10 starts at index 20, and GetAbsolutePage gives 20
  // / 10 + 1 = 3 for it.
  pos_ = (page - 1) * pageSize_;
  currentDeleted_ = false;
  AfterMove();
}

// A bookmark is the store row number plus 1, kept as a double, which holds each 32-bit number
// exactly. It does not depend on the view, so it stays good over a new filter or sort. A row being
// added has no number yet.
_variant_t Recordset::GetBookmark() const {
  RequireCurrent();
  if (editMode_ == adEditAdd) RaiseNoCurrent();
  return _variant_t(static_cast<double>(CurrentRow()) + 1.0);
}

// Turns a bookmark into an index of view_. The result is -1 when it is no whole number from 1 up,
// or when its row is deleted or filtered out. The search is linear, because a sorted view is not
// in order of row numbers.
long Recordset::RowOfBookmark(const _variant_t& bookmark) const {
  double number = 0;
  if (!ValueNumber(bookmark, number) || number < 1 || number != std::floor(number)) return -1;
  const auto row = static_cast<uint32_t>(number - 1);
  auto it = std::find(view_.begin(), view_.end(), row);
  return it == view_.end() ? -1 : static_cast<long>(it - view_.begin());
}

void Recordset::PutBookmark(const _variant_t& bookmark) {
  RequireOpen();
  // Found before the flush. An added row goes to the end of view_, so the flush does not shift the
  // index.
  const long index = RowOfBookmark(bookmark);
  if (index < 0) RaiseInvalidArgument();
  FlushPendingEdit();
  pos_ = index;
  currentDeleted_ = false;
  AfterMove();
}

// Compares places in the current view, so the answer follows the sort and not the order of
// loading. Both rows must be visible.
long Recordset::CompareBookmarks(const _variant_t& a, const _variant_t& b) const {
  const long x = RowOfBookmark(a), y = RowOfBookmark(b);
  if (x < 0 || y < 0) RaiseInvalidArgument();
  return x < y ? -1 : (x > y ? 1 : 0);
}

// ---- find, filter, sort --------------------------------------------------------

HRESULT Recordset::Find(const CString& criteriaText, long skip, long direction, const _variant_t& start) {
  // Looks from the current row or a bookmark for a row that fits. With skip 0 the starting row
  // itself is tested, so a caller looking for the next match passes 1. Criteria are parsed and
  // bound before the flush, and a bad text changes nothing.
  RequireOpen();
  if (direction != adSearchForward && direction != adSearchBackward) RaiseInvalidArgument();
  if (skip < 0) RaiseInvalidArgument();
  auto criteria = Criteria::Parse(Utf8(criteriaText));
  if (!criteria || !criteria->Bind([&](std::string_view n) { return FindColumn(Wide(n)); })) RaiseInvalidArgument();
  FlushPendingEdit();
  const long size = static_cast<long>(view_.size());
  long begin = pos_;
  const bool hasStart = !(start.vt == VT_EMPTY || start.vt == VT_ERROR ||
                          (start.vt == VT_BSTR && SysStringLen(start.bstrVal) == 0));
  if (hasStart) {
    begin = RowOfBookmark(start);
    if (begin < 0) RaiseInvalidArgument();
  } else if (currentDeleted_ && direction == adSearchForward) {
    --begin;  // the row after the deleted one is at pos_
    ++skip;
  }
  if (direction == adSearchForward) {
    long i = begin < 0 ? skip - 1 + 0 : begin + skip;
    // From BOF the first step lands on row 0, so skip 0 and skip 1 both begin at index 0 and skip
    // 3 begins at index 2.
    if (begin < 0) i = std::max(0L, skip - 1);
    for (; i < size; ++i) {
      const uint32_t row = view_[static_cast<size_t>(i)];
      if (criteria->Matches([&](int c) { return CellCriteria(row, c); })) break;
    }
    // Without a match i has reached the size and the cursor is at EOF; a large skip may have
    // passed it and is cut back.
    pos_ = std::min(i, size);
  } else {
    // From EOF the last row is the first to be tested: with 5 rows, skip 0 and 1 begin at index 4
    // and skip 3 begins at 4 - 2 = 2.
    long i = begin >= size ? size - 1 - std::max(0L, skip - 1) : begin - skip;
    for (; i >= 0; --i) {
      const uint32_t row = view_[static_cast<size_t>(i)];
      if (criteria->Matches([&](int c) { return CellCriteria(row, c); })) break;
    }
    // Without a match a backward search ends at BOF.
    pos_ = std::max(i, -1L);
  }
  currentDeleted_ = false;
  AfterMove();
  return S_OK;
}

// No filter is reported as the number 0, adFilterNone, although it is kept as VT_EMPTY.
_variant_t Recordset::GetFilter() const { return filter_.vt == VT_EMPTY ? _variant_t(0L) : filter_; }

// Accepts criteria text, a group number, or empty and null. Everything is checked before filter_
// changes, so a refused filter leaves the old one working. RebuildView relies on the text having
// been parsed and bound here.
void Recordset::PutFilter(const _variant_t& filter) {
  RequireOpen();
  _variant_t next;
  if (filter.vt == VT_BSTR) {
    const std::string text = WideToUtf8(std::u16string_view(filter.bstrVal ? filter.bstrVal : u"", SysStringLen(filter.bstrVal)));
    // Text of nothing but white space clears the filter, as next then stays empty.
    bool blank = true;
    for (char c : text) blank = blank && std::isspace(static_cast<unsigned char>(c));
    if (!blank) {
      auto criteria = Criteria::Parse(text);
      if (!criteria || !criteria->Bind([&](std::string_view n) { return FindColumn(Wide(n)); }))
        RaiseInvalidArgument();
      next = filter;
    }
  } else if (filter.vt != VT_EMPTY && filter.vt != VT_NULL) {
    long long group = 0;
    // adFilterNone (0) and adFilterFetchedRecords (3) show every row.
    if (!ValueInteger(filter, group) || (group != 0 && group != 3)) RaiseInvalidArgument();
  }
  FlushPendingEdit();
  filter_ = next;
  RebuildView();
  PositionFirst();
}

// Unparsable text and unknown fields are refused before anything changes. Text without keys clears
// the sort, and the view returns to store order.
void Recordset::PutSort(const CString& sort) {
  RequireOpen();
  auto keys = ParseSort(Utf8(sort));
  if (!keys) RaiseInvalidArgument();
  for (const SortKey& k : *keys)
    if (FindColumn(Wide(k.field)) < 0) RaiseInvalidArgument();
  FlushPendingEdit();
  sort_ = keys->empty() ? CString() : sort;
  RebuildView();
  PositionFirst();
}

// ---- values -------------------------------------------------------------------------

FieldsPtr Recordset::GetFields() {
  FieldsPtr f;
  f.Attach(new Fields(this));
  return f;
}

long Recordset::FieldCount() const { return static_cast<long>(shared_->meta.size()); }

// Raises an error for a column out of range. Some methods call it for this check alone and drop
// the result.
const FieldMeta& Recordset::Meta(int column) const {
  if (column < 0 || column >= FieldCount()) RaiseNotFound();
  return shared_->meta[static_cast<size_t>(column)];
}

// Names are compared without regard to case. When two columns share a name the first one is found;
// the other can be reached by number.
int Recordset::FindColumn(const CString& name) const {
  const auto& meta = shared_->meta;
  for (size_t i = 0; i < meta.size(); ++i)
    if (EqualNoCase(meta[i].name, name)) return static_cast<int>(i);
  return -1;
}

// Takes a name or a number counted from 0. Text is a name in any case, so "2" looks for a column
// called 2. Fractional, date and boolean values are refused before the conversion to an integer is
// tried, so that 1.5 does not quietly pick a column.
int Recordset::ColumnOf(const _variant_t& index) const {
  if (index.vt == VT_BSTR) {
    const int c = FindColumn(CString(index.bstrVal ? index.bstrVal : u"", static_cast<int>(SysStringLen(index.bstrVal))));
    if (c < 0) RaiseNotFound();
    return c;
  }
  long long n = 0;
  if (index.vt == VT_R4 || index.vt == VT_R8 || index.vt == VT_DATE || index.vt == VT_BOOL || !ValueInteger(index, n))
    RaiseNotFound();
  if (n < 0 || n >= FieldCount()) RaiseNotFound();
  return static_cast<int>(n);
}

// Writes one value into the store, converting it to the column's tag. Loading uses it as well as
// Update, so all cells of a column have the one form that CellValue and CellCriteria expect.
void Recordset::StoreValue(uint32_t row, int column, const _variant_t& value) {
  Shared& sh = *shared_;
  const FieldMeta& m = sh.meta[static_cast<size_t>(column)];
  const auto col = static_cast<size_t>(column);
  if (value.vt == VT_EMPTY || value.vt == VT_NULL) {
    sh.store.SetNull(row, col);
    return;
  }
  if (value.vt == VT_I8 && (m.vt == VT_I4 || m.vt == VT_I2 || m.vt == VT_I1)) {
    // A column that claims fewer bits than a value holds (SQLite's INTEGER):
    // the column becomes 64-bit, no value is cut.
    const long long n = value.llVal;
    const bool fits = m.vt == VT_I4 ? (n >= INT32_MIN && n <= INT32_MAX)
                      : m.vt == VT_I2 ? (n >= INT16_MIN && n <= INT16_MAX)
                                      : (n >= INT8_MIN && n <= INT8_MAX);
    if (!fits) {
      // For example, 5000000000 in a VT_I4 column is above 2147483647. The stored cells are
      // widened and the tag follows at once, since later reads interpret the bytes by it. m refers
      // to the same entry and so reads VT_I8 from here on, and the value needs no conversion
      // below.
      sh.store.WidenSigned(col, 8);
      FieldMeta& wide = sh.meta[col];
      wide.vt = VT_I8;
      wide.type = adBigInt;
    }
  }
  const VARIANT* v = &value;
  _variant_t converted;
  if (value.vt != m.vt) {
    if (FAILED(VariantChangeType(&converted, &value, 0, m.vt))) {
      // A value the column's tag cannot hold (a driver's text in a numeric
      // column): kept as its text when the column is a text, else refused.
      RaiseConversion();
    }
    v = &converted;
  }
  if (m.vt == VT_BSTR) {
    const std::string s = WideToUtf8(std::u16string_view(v->bstrVal ? v->bstrVal : u"", SysStringLen(v->bstrVal)));
    sh.store.SetBytes(row, col, s.data(), s.size());
  } else if (m.vt == (VT_ARRAY | VT_UI1)) {
    const std::string_view bytes = ArrayBytes(*v);
    sh.store.SetBytes(row, col, bytes.data(), bytes.size());
  } else if (m.vt == VT_DECIMAL) {
    sh.store.SetFixed(row, col, &v->decVal);
  } else {
    // The numeric members of a VARIANT share one address, so the address of llVal serves each
    // fixed tag and the store takes the column's width from it.
    sh.store.SetFixed(row, col, &v->llVal);
  }
}

// Builds the variant for one cell as stored, without regard to a pending edit; Value adds that.
_variant_t Recordset::CellValue(uint32_t row, int column) const {
  const Shared& sh = *shared_;
  const auto col = static_cast<size_t>(column);
  _variant_t out;
  if (sh.store.IsNull(row, col)) {
    out.vt = VT_NULL;
    return out;
  }
  const FieldMeta& m = sh.meta[col];
  if (m.vt == VT_BSTR) {
    // The tag is set after the string exists. Should the allocation throw, out is still empty and
    // its destructor has nothing to free.
    out.bstrVal = BstrFromUtf8(sh.store.Bytes(row, col));
    out.vt = VT_BSTR;
  } else if (m.vt == (VT_ARRAY | VT_UI1)) {
    const std::string_view b = sh.store.Bytes(row, col);
    out = _variant_t::FromBytes(b.data(), b.size());
  } else if (m.vt == VT_DECIMAL) {
    // The tag is written after the copy, because in the usual VARIANT layout the decimal overlies
    // vt.
    std::memcpy(&out.decVal, sh.store.Fixed(row, col), 16);
    out.vt = VT_DECIMAL;
  } else {
    // Cleared first, as a narrow value fills just the low bytes. The width comes from the store,
    // so a widened column is read in full.
    out.llVal = 0;
    std::memcpy(&out.llVal, sh.store.Fixed(row, col), sh.store.Width(col));
    out.vt = m.vt;
  }
  return out;
}

// The cheaper form of a cell for filter, sort and find, made without a VARIANT. Column -1, a field
// that was not found, reads as null.
CriteriaValue Recordset::CellCriteria(uint32_t row, int column) const {
  const Shared& sh = *shared_;
  const auto col = static_cast<size_t>(column);
  if (column < 0 || sh.store.IsNull(row, col)) return CriteriaValue::Null();
  const uint8_t* p = nullptr;
  const FieldMeta& m = sh.meta[col];
  if (!IsVariable(m.vt)) p = sh.store.Fixed(row, col);
  // Copies through memcpy because a cell's bytes need not be aligned for its type.
  auto fixed = [&](auto zero) {
    decltype(zero) v;
    std::memcpy(&v, p, sizeof v);
    return v;
  };
  switch (m.vt) {
    case VT_BSTR: return CriteriaValue::Str(sh.store.Bytes(row, col));
    case VT_I1: return CriteriaValue::Int(fixed(int8_t{}));
    case VT_UI1: return CriteriaValue::Int(fixed(uint8_t{}));
    case VT_I2: return CriteriaValue::Int(fixed(int16_t{}));
    case VT_UI2: return CriteriaValue::Int(fixed(uint16_t{}));
    // Any non-zero value becomes -1, the VARIANT_TRUE form, so true values compare as equal.
    case VT_BOOL: return CriteriaValue::Int(fixed(int16_t{}) ? -1 : 0);
    case VT_I4: return CriteriaValue::Int(fixed(int32_t{}));
    case VT_UI4: return CriteriaValue::Int(fixed(uint32_t{}));
    case VT_I8: return CriteriaValue::Int(fixed(int64_t{}));
    // Goes over as a double, because the upper half of the unsigned range does not fit a signed
    // 64-bit integer.
    case VT_UI8: return CriteriaValue::Dbl(static_cast<double>(fixed(uint64_t{})));
    case VT_R4: return CriteriaValue::Dbl(fixed(float{}));
    case VT_R8: return CriteriaValue::Dbl(fixed(double{}));
    case VT_DATE: return CriteriaValue::Dt(fixed(double{}));
    // Stored as ten-thousandths: 12345 compares as 1.2345.
    case VT_CY: return CriteriaValue::Dbl(static_cast<double>(fixed(int64_t{})) / 10000.0);
    case VT_DECIMAL: {
      DECIMAL d;
      std::memcpy(&d, p, sizeof d);
      double r = 0;
      VarR8FromDec(&d, &r);
      return CriteriaValue::Dbl(r);
    }
    default: return CriteriaValue::Null();  // binary values are not compared
  }
}

_variant_t Recordset::Value(int column) const {
  RequireCurrent();
  Meta(column);
  // A pending value wins over the stored one. An entry without a value means the column was not
  // touched, while a value of VT_NULL means it was set to null; the two must not be mixed up.
  if (editMode_ != adEditNone && !pending_.empty() && pending_[static_cast<size_t>(column)])
    return *pending_[static_cast<size_t>(column)];
  // A row being added has no stored row to fall back on, so CurrentRow must not be reached.
  if (editMode_ == adEditAdd) return _variant_t::Null();
  return CellValue(CurrentRow(), column);
}

// The value before the edit: pending_ is not looked at, and the store changes when Update
// succeeds.
_variant_t Recordset::OriginalValue(int column) const {
  RequireCurrent();
  Meta(column);
  if (editMode_ == adEditAdd) return _variant_t::Null();
  return CellValue(CurrentRow(), column);
}

// Text is counted in UTF-16 units and binary data in bytes; other values give the fixed width of
// their tag, and null gives -1.
long Recordset::ActualSize(int column) const {
  const _variant_t v = Value(column);
  if (v.vt == VT_NULL || v.vt == VT_EMPTY) return -1;
  if (v.vt == VT_BSTR) return static_cast<long>(SysStringLen(v.bstrVal));
  if (v.vt == (VT_ARRAY | VT_UI1)) return static_cast<long>(ArrayBytes(v).size());
  return WidthOfTag(v.vt);
}

// The first value set starts an edit of the current row; further ones add to it. During AddNew the
// edit already exists, so no stored row is asked for. The database and the store are left alone
// until Update.
void Recordset::PutValue(int column, const _variant_t& value) {
  RequireOpen();
  Meta(column);
  if (lockType_ == adLockReadOnly) RaiseReadOnly();
  if (editMode_ == adEditNone) {
    RequireCurrent();
    editMode_ = adEditInProgress;
    pending_.assign(shared_->meta.size(), std::nullopt);
  }
  const FieldMeta& m = shared_->meta[static_cast<size_t>(column)];
  _variant_t v;
  if (value.vt == VT_EMPTY || value.vt == VT_NULL) {
    v = _variant_t::Null();
  } else if (value.vt != m.vt) {
    // Converted now, so a value of the wrong kind is refused here and not in the middle of Update.
    if (FAILED(VariantChangeType(&v, &value, 0, m.vt))) RaiseConversion();
  } else {
    v = value;
  }
  pending_[static_cast<size_t>(column)] = std::move(v);
}

_variant_t Recordset::GetChunk(int column, long length) {
  RequireCurrent();
  Meta(column);
  if (length < 0) RaiseInvalidArgument();
  // A row being added has no row number; -2 stands for it, so its offset is not mixed with that of
  // a stored row.
  const long row = editMode_ == adEditAdd ? -2 : static_cast<long>(CurrentRow());
  // Reading continues as long as row and column stay the same; another column starts again at
  // offset 0.
  if (chunk_.row != row || chunk_.column != column) chunk_ = Chunk{row, column, 0};
  _variant_t v = Value(column);
  if (v.vt == VT_NULL || v.vt == VT_EMPTY) return _variant_t::Null();
  if (v.vt != VT_BSTR && v.vt != (VT_ARRAY | VT_UI1)) {
    _variant_t t;
    if (FAILED(VariantChangeType(&t, &v, 0, VT_BSTR))) RaiseConversion();
    v = t;
  }
  if (v.vt == VT_BSTR) {
    const size_t n = SysStringLen(v.bstrVal);
    if (chunk_.offset >= n) return _variant_t::Null();
    // A text of 10 units read with length 4 comes as 4, 4 and 2 units, and the next call gives
    // null as the end mark. An empty text gives null at once.
    const size_t take = std::min(static_cast<size_t>(length), n - chunk_.offset);
    _variant_t out;
    out.bstrVal = SysAllocStringLen(v.bstrVal + chunk_.offset, static_cast<UINT>(take));
    if (!out.bstrVal) _com_issue_error(E_OUTOFMEMORY);
    out.vt = VT_BSTR;
    chunk_.offset += take;
    return out;
  }
  const std::string_view bytes = ArrayBytes(v);
  if (chunk_.offset >= bytes.size()) return _variant_t::Null();
  const size_t take = std::min(static_cast<size_t>(length), bytes.size() - chunk_.offset);
  _variant_t out = _variant_t::FromBytes(bytes.data() + chunk_.offset, take);
  chunk_.offset += take;
  return out;
}

// Builds a value from pieces in the pending edit. The first piece replaces the old value and the
// next ones are added to it.
void Recordset::AppendChunk(int column, const _variant_t& data) {
  RequireCurrent();
  const FieldMeta& m = Meta(column);
  if (lockType_ == adLockReadOnly) RaiseReadOnly();
  if (editMode_ == adEditNone) {
    editMode_ = adEditInProgress;
    pending_.assign(shared_->meta.size(), std::nullopt);
  }
  auto& slot = pending_[static_cast<size_t>(column)];
  // A piece for another column ends the series. Pieces for A, then B, then A again therefore start
  // A anew.
  const bool first = !appendStarted_ || appendColumn_ != column;
  appendStarted_ = true;
  appendColumn_ = column;
  if (m.vt == (VT_ARRAY | VT_UI1)) {
    if (data.vt != (VT_ARRAY | VT_UI1)) RaiseConversion();
    std::string bytes;
    if (!first && slot && slot->vt == (VT_ARRAY | VT_UI1)) bytes = std::string(ArrayBytes(*slot));
    bytes += ArrayBytes(data);
    slot = _variant_t::FromBytes(bytes.data(), bytes.size());
    return;
  }
  _variant_t piece;
  if (data.vt == (VT_ARRAY | VT_UI1)) {
    const std::string_view b = ArrayBytes(data);
    piece = _variant_t(Wide(b));
  } else if (FAILED(VariantChangeType(&piece, &data, 0, VT_BSTR))) {
    RaiseConversion();
  }
  CString text;
  if (!first && slot && slot->vt == VT_BSTR) text = CString(slot->bstrVal, static_cast<int>(SysStringLen(slot->bstrVal)));
  text += CString(piece.bstrVal ? piece.bstrVal : u"", static_cast<int>(SysStringLen(piece.bstrVal)));
  _variant_t joined(text);
  if (m.vt != VT_BSTR) {
    _variant_t typed;
    if (FAILED(VariantChangeType(&typed, &joined, 0, m.vt))) RaiseConversion();
    slot = std::move(typed);
  } else {
    slot = std::move(joined);
  }
}

CString Recordset::GetString(long format, long rows, const CString& columnDelimiter, const CString& rowDelimiter,
                             const CString& nullExpr) {
  RequireOpen();
  if (format != adClipString) RaiseInvalidArgument();
  FlushPendingEdit();
  CString out;
  // From BOF the output starts at the first row. The cursor ends after the last row written, so
  // repeated calls with a row count go through the recordset block by block.
  if (pos_ < 0 && !view_.empty()) pos_ = 0;
  const long size = static_cast<long>(view_.size());
  long written = 0;
  // After a deletion pos_ is already at the following row, so dropping the flag is enough to go on
  // from there.
  if (currentDeleted_) currentDeleted_ = false;
  while (pos_ >= 0 && pos_ < size && (rows < 0 || written < rows)) {
    const uint32_t row = CurrentRow();
    for (long c = 0; c < FieldCount(); ++c) {
      // The column delimiter stands between values and the row delimiter after each row. A row of
      // 1 and null with ",", ";" and "-" gives "1,-;".
      if (c) out += columnDelimiter;
      const _variant_t v = CellValue(row, static_cast<int>(c));
      CString text;
      if (v.vt == VT_NULL) text = nullExpr;
      else if (v.vt == (VT_ARRAY | VT_UI1)) text = Wide(Hex(ArrayBytes(v)));
      else if (!ValueText(v, CString(), text)) text.Empty();
      out += text;
    }
    out += rowDelimiter;
    ++pos_;
    ++written;
  }
  AfterMove();
  return out;
}

// ---- editing ------------------------------------------------------------------------

HRESULT Recordset::AddNew() {
  // Starts an empty pending row after saving an earlier edit. Nothing enters the store yet and
  // pos_ is left alone, so CancelUpdate leads back to the row that was current before.
  RequireOpen();
  if (lockType_ == adLockReadOnly) RaiseReadOnly();
  FlushPendingEdit();
  editMode_ = adEditAdd;
  pending_.assign(shared_->meta.size(), std::nullopt);
  chunk_ = Chunk{};
  appendStarted_ = false;
  return S_OK;
}

HRESULT Recordset::CancelUpdate() {
  RequireOpen();
  editMode_ = adEditNone;
  pending_.clear();
  appendStarted_ = false;
  // The bound members may hold the cancelled values, so they are filled again from the stored row.
  if (binding_ && HasCurrent()) FillBinding();
  return S_OK;
}

// Writes the pending edit to the database first and to the store second. If the database refuses,
// the exception leaves pending_ and editMode_ as they are, and the caller can correct the values
// or cancel. The order also matters to WriteBack, which finds the row by the values still in the
// store.
HRESULT Recordset::Update() {
  RequireOpen();
  if (editMode_ == adEditNone) return S_OK;
  bool any = false;
  for (const auto& p : pending_) any = any || p.has_value();
  // An edit in which no value was set sends no statement, but a new row is written even without
  // values, so that the database can fill in its defaults.
  if (any || editMode_ == adEditAdd) WriteBack();
  Shared& sh = *shared_;
  if (editMode_ == adEditAdd) {
    const uint32_t row = sh.store.AddRow();
    for (size_t c = 0; c < pending_.size(); ++c)
      if (pending_[c]) StoreValue(row, static_cast<int>(c), *pending_[c]);
    // The new row goes to the end of the view whatever the filter and sort say; the next
    // RebuildView puts it in its proper place.
    view_.push_back(row);
    pos_ = static_cast<long>(view_.size()) - 1;
  } else {
    const uint32_t row = CurrentRow();
    // For a new row and an edited one alike, only touched columns are stored. For a new row this
    // can include the generated key that WriteBack put into pending_.
    for (size_t c = 0; c < pending_.size(); ++c)
      if (pending_[c]) StoreValue(row, static_cast<int>(c), *pending_[c]);
  }
  editMode_ = adEditNone;
  pending_.clear();
  appendStarted_ = false;
  currentDeleted_ = false;
  return S_OK;
}

HRESULT Recordset::Delete(long affect) {
  RequireOpen();
  if (affect != adAffectCurrent) RaiseInvalidArgument();
  if (lockType_ == adLockReadOnly) RaiseReadOnly();
  // A row that was never saved has nothing to delete, so this just drops it.
  if (editMode_ == adEditAdd) {
    CancelUpdate();
    return S_OK;
  }
  RequireCurrent();
  editMode_ = adEditNone;
  pending_.clear();
  const long saved = editMode_;
  // WriteBack chooses its statement by this mode. It must be set back on an error too, or later
  // calls would take the recordset to be in the middle of an edit.
  editMode_ = adEditDelete;
  try {
    WriteBack();
  } catch (...) {
    editMode_ = saved;
    throw;
  }
  editMode_ = adEditNone;
  const uint32_t row = CurrentRow();
  // The row is marked and not taken out, so the numbers of the other rows, and with them the
  // bookmarks, stay valid.
  shared_->store.MarkDeleted(row);
  // The rows behind move up by one and pos_ now indexes the next row; currentDeleted_ tells the
  // move functions about it.
  view_.erase(view_.begin() + pos_);
  currentDeleted_ = true;
  chunk_ = Chunk{};
  return S_OK;
}

// Turns the pending edit into one INSERT, UPDATE or DELETE and runs it in a transaction of its
// own. It does not change the store; Update and Delete do that when it returns without an
// exception.
void Recordset::WriteBack() {
  if (!connection_) return;  // a recordset from a file: edits stay in memory
  const Shared& sh = *shared_;
  OdbcLink& link = connection_->Link();
  // The table: from the driver's description, else from the statement.
  CString table;
  for (const FieldMeta& m : sh.meta)
    if (!m.baseTable.IsEmpty()) {
      table = m.baseTable;
      break;
    }
  if (table.IsEmpty()) table = (openOptions_ & adCmdTable) || IsSingleName(source_) ? source_ : TableOfStatement(source_);
  if (table.IsEmpty())
    Raise(E_FAIL, u"Insufficient base table information for updating or refreshing.", kCursorEngine);
  const CString dbms = link.DbmsName();
  const bool backticks = dbms.Find(u"MariaDB") >= 0 || dbms.Find(u"MySQL") >= 0;
  auto quote = [&](const CString& name) {
    CString q = backticks ? CString(u"`") : CString(u"\"");
    CString inner = name;
    // A quote character inside a name is doubled, so that it does not end the quoted name: with
    // backticks, a`b becomes `a``b`.
    inner.Replace(static_cast<LPCTSTR>(q), static_cast<LPCTSTR>(q + q));
    return q + inner + q;
  };
  // Under an alias the database knows the column by its base name: for SELECT id AS number the
  // statement has to say id.
  auto columnName = [&](const FieldMeta& m) { return m.baseColumn.IsEmpty() ? m.name : m.baseColumn; };
  // Values are matched to the question marks by order alone, so each bind must happen in the order
  // in which the markers appear in the text.
  std::vector<BoundValue> params;
  auto bind = [&](const _variant_t& v, const FieldMeta& m) {
    BoundValue b;
    b.value = v;
    b.type = m.type;
    params.push_back(std::move(b));
  };
  const bool haveKey = std::any_of(sh.meta.begin(), sh.meta.end(), [](const FieldMeta& m) { return m.key; });
  // Finds the row by its stored values, not the pending ones, so a changed key still finds the old
  // row. With a key column only keys are compared. Without one all columns are, apart from long
  // and binary ones, and a row changed by someone else in the meantime no longer matches.
  auto where = [&](uint32_t row) {
    CString w;
    for (size_t c = 0; c < sh.meta.size(); ++c) {
      const FieldMeta& m = sh.meta[c];
      // In a join, columns of other tables say nothing about the row in this table.
      if (!m.baseTable.IsEmpty() && m.baseTable.CompareNoCase(table) != 0) continue;
      if (haveKey ? !m.key : (IsLongType(m.type) || (IsVariable(m.vt) && m.vt != VT_BSTR))) continue;
      if (!w.IsEmpty()) w += u" AND ";
      if (sh.store.IsNull(row, c)) {
        // In SQL a comparison with NULL is never true, so "= ?" with a null would miss the row.
        // This form binds no value.
        w += quote(columnName(m)) + u" IS NULL";
      } else {
        w += quote(columnName(m)) + u" = ?";
        bind(CellValue(row, static_cast<int>(c)), m);
      }
    }
    if (w.IsEmpty())
      Raise(E_FAIL, u"Insufficient key column information for updating or refreshing.", kCursorEngine);
    return w;
  };
  CString sql;
  int autoColumn = -1;
  if (editMode_ == adEditAdd) {
    CString names, markers;
    for (size_t c = 0; c < sh.meta.size(); ++c) {
      const FieldMeta& m = sh.meta[c];
      // Remembers the first auto-increment column that was given no value, to fetch its number
      // after the insert.
      if (m.autoIncrement && !pending_[c] && autoColumn < 0) autoColumn = static_cast<int>(c);
      // Columns that were not touched are left out, which lets the database apply its defaults.
      if (!pending_[c]) continue;
      if (!names.IsEmpty()) names += u", ", markers += u", ";
      names += quote(columnName(m));
      markers += u"?";
      bind(*pending_[c], m);
    }
    // An insert without values has no common form: MariaDB and MySQL want empty lists, the others
    // here get DEFAULT VALUES.
    if (names.IsEmpty()) sql = CString(u"INSERT INTO ") + quote(table) + (backticks ? u" () VALUES ()" : u" DEFAULT VALUES");
    else sql = CString(u"INSERT INTO ") + quote(table) + u" (" + names + u") VALUES (" + markers + u")";
  } else if (editMode_ == adEditDelete) {
    sql = CString(u"DELETE FROM ") + quote(table) + u" WHERE ";
    sql += where(CurrentRow());
  } else {
    CString set;
    for (size_t c = 0; c < sh.meta.size(); ++c) {
      if (!pending_[c]) continue;
      if (!set.IsEmpty()) set += u", ";
      set += quote(columnName(sh.meta[c])) + u" = ?";
      bind(*pending_[c], sh.meta[c]);
    }
    sql = CString(u"UPDATE ") + quote(table) + u" SET " + set + u" WHERE ";
    // Called after the SET values have been bound, since the markers of WHERE stand behind them.
    sql += where(CurrentRow());
  }
  // One transaction for the write (a savepoint inside the caller's).
  const bool nested = link.InTransaction();
  auto run = [&](const CString& text) {
    OdbcStatement st(link);
    st.Execute(text);
  };
  connection_->Guard([&] {
    if (nested) run(u"SAVEPOINT korvath_rs_write");
    else link.BeginTrans();
    try {
      OdbcStatement st(link);
      st.Execute(sql, &params);
      const long affected = st.RowsAffected();
      // The count is known only after the statement has run, so a statement that hit several rows
      // has to be undone; the exception leads to the rollback below. Zero means the row was
      // changed or removed since it was read.
      if (affected != 1) {
        Raise(E_FAIL,
              affected == 0 ? u"Row cannot be located for updating. Some values may have been changed since it was "
                              u"last read."
                            : u"Key column information is insufficient or incorrect. Too many rows were affected by "
                              u"update.",
              kCursorEngine);
      }
      if (autoColumn >= 0) {
        OdbcStatement id(link);
        // Asked on the same link straight after the insert, as both functions tell the last number
        // generated on their own connection.
        id.Execute(backticks ? CString(u"SELECT LAST_INSERT_ID()") : CString(u"SELECT last_insert_rowid()"));
        _variant_t v;
        if (id.HasResult() && id.Fetch()) {
          id.GetValue(0, v);
          _variant_t typed;
          if (SUCCEEDED(VariantChangeType(&typed, &v, 0, sh.meta[static_cast<size_t>(autoColumn)].vt)))
            pending_[static_cast<size_t>(autoColumn)] = typed;
        }
      }
      if (nested) run(u"RELEASE SAVEPOINT korvath_rs_write");
      else link.CommitTrans();
    } catch (...) {
      // An error of the rollback itself is swallowed, so the caller sees the error that caused it;
      // the throw below passes that first one on.
      try {
        if (nested) run(u"ROLLBACK TO SAVEPOINT korvath_rs_write");
        else link.RollbackTrans();
      } catch (...) {
      }
      throw;
    }
    return 0;
  });
}

// ---- record binding ----------------------------------------------------------------

HRESULT Recordset::BindToRecordset(CADORecordBinding* binding) {
  // Entries name their fields from 1. All of them are checked before the binding is kept, so a bad
  // entry leaves an earlier binding in place. The pointer is not owned here: the object must live
  // until Close or until another one is bound.
  RequireOpen();
  if (!binding) _com_issue_error(E_POINTER);
  size_t count = 0;
  const ADOBindingEntry* entries = binding->GetADOBindingEntries(&count);
  for (size_t i = 0; i < count; ++i)
    if (entries[i].field < 1 || entries[i].field > FieldCount()) RaiseNotFound();
  binding_ = binding;
  if (HasCurrent()) FillBinding();
  return S_OK;
}

// Copies the current row into the members of the bound object, whose entries give byte offsets
// from the binding's address. It needs a current row, because Value raises an error without one.
// What went wrong with a member is reported in its status, not by an exception.
void Recordset::FillBinding() {
  size_t count = 0;
  const ADOBindingEntry* entries = binding_->GetADOBindingEntries(&count);
  auto* base = reinterpret_cast<unsigned char*>(binding_);
  for (size_t i = 0; i < count; ++i) {
    const ADOBindingEntry& e = entries[i];
    unsigned char* member = base + e.offset;
    long status = adFldOK;
    // Clearing the whole member first gives a null value a defined content and leaves the
    // terminator behind each text.
    std::memset(member, 0, e.size);
    const _variant_t v = Value(static_cast<int>(e.field - 1));
    if (v.vt == VT_NULL || v.vt == VT_EMPTY) {
      status = adFldNull;
      if (e.length != kNoStatus) *reinterpret_cast<size_t*>(base + e.length) = 0;
    } else if (e.type == adChar || e.type == adVarChar || e.type == adLongVarChar) {
      _variant_t t;
      if (FAILED(VariantChangeType(&t, &v, 0, VT_BSTR))) {
        status = adFldCantConvertValue;
      } else {
        const std::string ansi = WideToAnsi(std::u16string_view(t.bstrVal ? t.bstrVal : u"", SysStringLen(t.bstrVal)));
        // One byte is kept for the terminator: a member of 5 bytes takes "abcd" of "abcdef" and
        // reports truncation.
        const size_t room = e.size ? e.size - 1 : 0;
        std::memcpy(member, ansi.data(), std::min(room, ansi.size()));
        if (ansi.size() > room) status = adFldTruncated;
      }
    } else if (e.type == adWChar || e.type == adVarWChar || e.type == adLongVarWChar || e.type == adBSTR) {
      _variant_t t;
      if (FAILED(VariantChangeType(&t, &v, 0, VT_BSTR))) {
        status = adFldCantConvertValue;
      } else {
        const size_t n = SysStringLen(t.bstrVal);
        // Sizes are in bytes: 10 bytes hold 5 units, of which 4 are text.
        const size_t room = e.size / 2 ? e.size / 2 - 1 : 0;
        std::memcpy(member, t.bstrVal, std::min(room, n) * 2);
        if (n > room) status = adFldTruncated;
      }
    } else if (e.type == adBinary || e.type == adVarBinary || e.type == adLongVarBinary) {
      const std::string_view b = ArrayBytes(v);
      if (v.vt != (VT_ARRAY | VT_UI1)) status = adFldCantConvertValue;
      std::memcpy(member, b.data(), std::min(e.size, b.size()));
      if (b.size() > e.size) status = adFldTruncated;
      if (e.length != kNoStatus) *reinterpret_cast<size_t*>(base + e.length) = std::min(e.size, b.size());
    } else {
      const VARTYPE vt = TagOfType(e.type);
      _variant_t t;
      // A fixed value is copied just when the member has exactly its width, so it cannot run over
      // into the next member. A boolean needs 2 bytes here, and a one-byte bool is reported as not
      // convertible.
      if (FAILED(VariantChangeType(&t, &v, 0, vt)) || WidthOfTag(vt) != e.size) {
        status = adFldCantConvertValue;
      } else if (vt == VT_DECIMAL) {
        std::memcpy(member, &t.decVal, 16);
      } else {
        std::memcpy(member, &t.llVal, e.size);
      }
    }
    if (e.status != kNoStatus) *reinterpret_cast<long*>(base + e.status) = status;
  }
}

// The way back from the members to the pending edit, through PutValue, which starts the edit if
// there is none. Unless all is set, entries not marked modify are skipped.
void Recordset::TakeBinding(CADORecordBinding* binding, bool all) {
  size_t count = 0;
  const ADOBindingEntry* entries = binding->GetADOBindingEntries(&count);
  const auto* base = reinterpret_cast<const unsigned char*>(binding);
  for (size_t i = 0; i < count; ++i) {
    const ADOBindingEntry& e = entries[i];
    if (!e.modify && !all) continue;
    const unsigned char* member = base + e.offset;
    const int column = static_cast<int>(e.field - 1);
    // FillBinding leaves adFldNull here for a null field. A caller who puts a value in such a
    // member has to reset the status as well, or null is written again.
    if (e.status != kNoStatus && *reinterpret_cast<const long*>(base + e.status) == adFldNull) {
      PutValue(column, _variant_t::Null());
      continue;
    }
    if (e.type == adChar || e.type == adVarChar || e.type == adLongVarChar) {
      const char* s = reinterpret_cast<const char*>(member);
      // Text ends at the first zero byte or at the member's size, so a full member without a
      // terminator is not read past its end.
      PutValue(column, _variant_t(Wide(AnsiToUtf8(std::string_view(s, strnlen(s, e.size))))));
    } else if (e.type == adWChar || e.type == adVarWChar || e.type == adLongVarWChar || e.type == adBSTR) {
      const auto* s = reinterpret_cast<const char16_t*>(member);
      size_t n = 0;
      while (n < e.size / 2 && s[n]) ++n;
      PutValue(column, _variant_t(CString(s, static_cast<int>(n))));
    } else if (e.type == adBinary || e.type == adVarBinary || e.type == adLongVarBinary) {
      size_t n = e.size;
      // The stated length is cut to the member's size.
      if (e.length != kNoStatus) n = std::min(n, *reinterpret_cast<const size_t*>(base + e.length));
      PutValue(column, _variant_t::FromBytes(member, n));
    } else {
      const VARTYPE vt = TagOfType(e.type);
      // Copying with another width would read beyond the member or leave part of the value out.
      if (WidthOfTag(vt) != e.size) RaiseConversion();
      _variant_t v;
      if (vt == VT_DECIMAL) std::memcpy(&v.decVal, member, 16);
      else std::memcpy(&v.llVal, member, e.size);
      // Set after the copy, as a decimal overlies the tag.
      v.vt = vt;
      PutValue(column, v);
    }
  }
}

HRESULT Recordset::AddNew(CADORecordBinding* binding) {
  // Starts a new row from the bound members and leaves it pending; Update or the next move writes
  // it. If a member cannot be taken, the half-filled row is cancelled.
  RequireOpen();
  if (!binding) _com_issue_error(E_POINTER);
  AddNew();
  try {
    TakeBinding(binding, false);
  } catch (...) {
    CancelUpdate();
    throw;
  }
  return S_OK;
}

HRESULT Recordset::Update(CADORecordBinding* binding) {
  RequireOpen();
  if (!binding) _com_issue_error(E_POINTER);
  // An edit of a row being added needs no stored row; otherwise there must be a current one before
  // its members are read.
  if (editMode_ == adEditNone) RequireCurrent();
  TakeBinding(binding, false);
  // Unlike the AddNew for a binding, this writes at once.
  return Update();
}

// Counts reserved room, not just what is in use. Clones share the store, so adding up their
// figures counts it more than once. The text of the column names is not included.
size_t Recordset::MemoryBytes() const {
  return shared_->store.MemoryBytes() + view_.capacity() * sizeof(uint32_t) +
         shared_->meta.capacity() * sizeof(FieldMeta);
}

}  // namespace ado

// The connection, command, parameter and error objects of the ADO object model.
#include "platform/kits/ado/adodb.h"

namespace ado {
namespace {

// Turns ADO-style calls into ODBC statements. A connection owns one link, and both Execute methods
// fetch it through Link(), which raises when it is closed. A command snapshots its parameters into
// bound_, builds the SQL text, runs it, reads the results to their end and then copies output
// values back, so the snapshot must stay untouched between Run and TakeOutputs. State and argument
// errors leave through Raise as _com_error, driver work runs inside Guard, and Fail refills the
// error collection from the link's diagnostics before it throws.
[[noreturn]] void Raise(HRESULT hr, const char16_t* source, const char16_t* description) {
  throw _com_error(hr, CString(source), CString(description));
}

// R4 and R8 count as well, so a float can serve as an index. The later conversion to long long
// rounds half to even: 1.5 picks item 2. VT_BOOL is refused.
bool IsIntegerVariant(const VARIANT& v) {
  switch (v.vt) {
    case VT_I1: case VT_I2: case VT_I4: case VT_INT: case VT_I8: case VT_UI1: case VT_UI2: case VT_UI4: case VT_UINT:
    case VT_UI8: case VT_R8: case VT_R4:
      return true;
    default:
      return false;
  }
}

bool IsTextType(long t) {
  return t == adBSTR || t == adChar || t == adVarChar || t == adLongVarChar || t == adWChar || t == adVarWChar ||
         t == adLongVarWChar;
}
bool IsBinaryType(long t) { return t == adBinary || t == adVarBinary || t == adLongVarBinary; }

}  // namespace

// ---- Errors ----
ErrorPtr Errors::GetItem(long index) const {
  // Ordinals start at 0, so with two errors stored the index 2 already raises.
  if (index < 0 || index >= GetCount())
    Raise(adErrItemNotFound, u"ADODB.Errors", u"Item cannot be found in the collection corresponding to the requested name or ordinal.");
  return items_[size_t(index)];
}

// Replaces the old contents instead of adding to them. Each diagnostic record becomes one item
// with its own text, state and native code, but the items share the same hr and source.
void Errors::Fill(HRESULT hr, const CString& source, const std::vector<OdbcDiagnostic>& records, const CString& description) {
  items_.clear();
  auto add = [&](const CString& text, const CString& state, long native) {
    ErrorPtr e;
    e.Attach(new Error());
    e->number_ = hr;
    e->source_ = source;
    e->description_ = text;
    e->sqlState_ = state;
    e->native_ = native;
    items_.push_back(e);
  };
  // Without driver records the caller's description becomes the single item, so the collection is
  // not left empty after a failure.
  if (records.empty()) add(description, CString(), 0);
  for (const OdbcDiagnostic& r : records) add(MaskPasswords(r.message), r.sqlState, r.nativeError);
}

// ---- Connection ----
Connection::Connection() { errors_.Attach(new Errors()); }

Connection::~Connection() { link_.Close(); }

// Gatekeeper for the methods that need a live link: they call it before they touch their output
// arguments or enter Guard, so a closed connection changes nothing.
OdbcLink& Connection::Link() {
  if (!link_.IsOpen()) Raise(adErrObjectClosed, u"ADODB.Connection", u"Operation is not allowed when the object is closed.");
  return link_;
}

void Connection::Fail(const _com_error& e) {
  // The diagnostics must be copied before they are cleared; clearing them keeps a later failure
  // without records of its own from showing these again.
  errors_->Fill(e.Error(), e.Source(), link_.LastDiagnostics(), e.Description());
  link_.LastDiagnostics().clear();
  throw e;
}

HRESULT Connection::Open(const CString& connectionString, const CString& user, const CString& password, long) {
  if (link_.IsOpen()) Raise(adErrObjectOpen, u"ADODB.Connection", u"Operation is not allowed when the object is open.");
  // An empty argument falls back to the string set earlier through PutConnectionString. The chosen
  // string is remembered before the attempt, so it stays set when opening fails; user and password
  // are passed on separately and not stored in it.
  CString given = connectionString.IsEmpty() ? connectionString_ : connectionString;
  connectionString_ = given;
  errors_->Clear();
  return Guard([&] {
    CString odbc = MapConnectionString(given, user, password);
    link_.Open(odbc, connectionTimeout_);
    return S_OK;
  });
}

HRESULT Connection::Close() {
  if (!link_.IsOpen()) Raise(adErrObjectClosed, u"ADODB.Connection", u"Operation is not allowed when the object is closed.");
  link_.Close();
  return S_OK;
}

// Runs a text without parameters. The count is preset to 0 before the statement starts, so the
// caller reads 0 if the execution throws.
void Connection::Execute(const CString& commandText, VARIANT* recordsAffected, long options) {
  OdbcLink& link = Link();
  if (recordsAffected) {
    VariantClear(recordsAffected);
    recordsAffected->vt = VT_I4;
    recordsAffected->lVal = 0;
  }
  Guard([&] {
    OdbcStatement st(link);
    st.SetTimeout(commandTimeout_);
    // Other option bits are masked off. The comparisons below need exactly one type bit: with none
    // or several set, the text is sent as it stands. "orders" with adCmdTable becomes "SELECT *
    // FROM orders".
    long type = options & (adCmdText | adCmdTable | adCmdStoredProc | adCmdTableDirect);
    CString sql = commandText;
    if (type == adCmdTable || type == adCmdTableDirect) sql = u"SELECT * FROM " + commandText;
    else if (type == adCmdStoredProc) sql = u"{call " + commandText + u"}";
    st.Execute(sql);
    long affected = st.RowsAffected();
    // A result set is read to its end (drivers report the count after it).
    while (true) {
      if (st.HasResult()) {
        std::vector<_variant_t> row;
        while (st.Fetch()) {
        }
      }
      if (!st.MoreResults()) break;
      long more = st.RowsAffected();
      // Sums only positive counts, so a negative "no count" never lowers the total. Counts of -1,
      // 3 and 2 give 3 after the second statement and 5 after the third; if nothing positive
      // arrives, a negative start is reported as 0 below.
      if (more > 0) affected = affected > 0 ? affected + more : more;
    }
    if (recordsAffected) recordsAffected->lVal = affected < 0 ? 0 : LONG(affected);
  });
}

// The result is a constant: no nesting level is tracked here.
long Connection::BeginTrans() {
  OdbcLink& link = Link();
  Guard([&] { link.BeginTrans(); });
  return 1;
}

HRESULT Connection::CommitTrans() {
  OdbcLink& link = Link();
  Guard([&] { link.CommitTrans(); });
  return S_OK;
}

HRESULT Connection::RollbackTrans() {
  OdbcLink& link = Link();
  Guard([&] { link.RollbackTrans(); });
  return S_OK;
}

void Connection::PutConnectionTimeout(long seconds) {
  // Open reads the timeout once, so a change on an open connection would have no effect and is
  // refused. Zero is accepted.
  if (link_.IsOpen()) Raise(adErrObjectOpen, u"ADODB.Connection", u"Operation is not allowed when the object is open.");
  if (seconds < 0) Raise(adErrInvalidArgument, u"ADODB.Connection", u"Arguments are of the wrong type, are out of acceptable range, or are in conflict with one another.");
  connectionTimeout_ = seconds;
}

void Connection::PutCursorLocation(long location) {
  if (location != adUseServer && location != adUseClient && location != adUseNone)
    Raise(adErrInvalidArgument, u"ADODB.Connection", u"Arguments are of the wrong type, are out of acceptable range, or are in conflict with one another.");
  cursorLocation_ = location;
}

void Connection::PutMode(long mode) {
  if (link_.IsOpen()) Raise(adErrObjectOpen, u"ADODB.Connection", u"Operation is not allowed when the object is open.");
  mode_ = mode;
}

void Connection::PutConnectionString(const CString& s) {
  if (link_.IsOpen()) Raise(adErrObjectOpen, u"ADODB.Connection", u"Operation is not allowed when the object is open.");
  connectionString_ = s;
}

// ---- Parameter ----
void Parameter::PutDirection(long direction) {
  // A range test is enough because the ADO direction values are contiguous from unknown to return
  // value.
  if (direction < adParamUnknown || direction > adParamReturnValue)
    Raise(adErrInvalidArgument, u"ADODB.Parameter", u"Arguments are of the wrong type, are out of acceptable range, or are in conflict with one another.");
  direction_ = ParameterDirectionEnum(direction);
}

void Parameter::PutSize(long size) {
  if (size < 0)
    Raise(adErrInvalidArgument, u"ADODB.Parameter", u"Arguments are of the wrong type, are out of acceptable range, or are in conflict with one another.");
  size_ = size;
}

// Checks by trial conversion but stores the value as given: the text "12" for an adInteger
// parameter stays a BSTR. EMPTY and NULL skip the trial, as do parameters typed adEmpty or
// adVariant. On a failure the old value stays.
void Parameter::PutValue(const _variant_t& value) {
  if (value.vt != VT_EMPTY && value.vt != VT_NULL && type_ != adEmpty && type_ != adVariant) {
    // The value must be one the parameter's type can hold.
    bool ok = true;
    if (IsTextType(type_)) {
      _variant_t t;
      // Numbers, dates and booleans pass because they have a text form; an array does not convert
      // and is refused.
      ok = SUCCEEDED(VariantChangeType(&t, &value, VARIANT_ALPHABOOL, VT_BSTR));
    } else if (IsBinaryType(type_)) {
      ok = value.vt == (VT_ARRAY | VT_UI1) || value.vt == VT_BSTR;
    } else {
      BoundValue probe;
      probe.value = value;
      probe.type = type_;
      _variant_t t;
      VARTYPE want = VT_EMPTY;
      switch (type_) {
        case adTinyInt: want = VT_I1; break;
        case adUnsignedTinyInt: want = VT_UI1; break;
        case adSmallInt: want = VT_I2; break;
        case adUnsignedSmallInt: want = VT_UI2; break;
        case adInteger: want = VT_I4; break;
        case adUnsignedInt: want = VT_UI4; break;
        case adBigInt: want = VT_I8; break;
        case adUnsignedBigInt: want = VT_UI8; break;
        case adSingle: want = VT_R4; break;
        case adDouble: want = VT_R8; break;
        case adCurrency: want = VT_CY; break;
        case adDecimal: case adNumeric: case adVarNumeric: want = VT_DECIMAL; break;
        case adBoolean: want = VT_BOOL; break;
        case adDate: case adDBDate: case adDBTime: case adDBTimeStamp: want = VT_DATE; break;
        default: break;
      }
      // A type without an entry in the switch leaves want at VT_EMPTY and is accepted unchecked.
      // For the others the converted copy is thrown away and just the success counts, so 300 fails
      // for adUnsignedTinyInt.
      if (want != VT_EMPTY) ok = SUCCEEDED(VariantChangeType(&t, &value, 0, want));
    }
    if (!ok)
      Raise(adErrDataConversion, u"ADODB.Parameter", u"Application uses a value of the wrong type for the current operation.");
  }
  // The limit counts UTF-16 units, not bytes, and a size of 0 means no limit.
  if (size_ > 0 && value.vt == VT_BSTR && IsTextType(type_) && long(SysStringLen(value.bstrVal)) > size_)
    Raise(adErrInvalidArgument, u"ADODB.Parameter", u"Arguments are of the wrong type, are out of acceptable range, or are in conflict with one another.");
  value_ = value;
}

// Makes the copy that a statement works on, so outputs written during execution do not reach the
// parameter until TakeOutputs.
BoundValue Parameter::Bound() const {
  BoundValue b;
  b.value = value_;
  // Variant parameters go out with adEmpty as their type, and an unknown direction is treated as
  // input.
  b.type = type_ == adVariant ? adEmpty : type_;
  b.direction = direction_ == adParamUnknown ? adParamInput : direction_;
  b.size = size_;
  b.precision = precision_;
  b.scale = scale_;
  return b;
}

// ---- Parameters ----
_ParameterPtr Parameters::GetItem(const _variant_t& index) const {
  // A text is compared as a name even when it holds digits, ignoring case; among duplicate names
  // the first one appended wins.
  if (index.vt == VT_BSTR) {
    CString name(index.bstrVal ? index.bstrVal : u"", int(SysStringLen(index.bstrVal)));
    for (const _ParameterPtr& p : items_)
      if (p->GetName().CompareNoCase(name) == 0) return p;
  } else if (IsIntegerVariant(index)) {
    long long i = static_cast<long long>(index);
    if (i >= 0 && i < static_cast<long long>(items_.size())) return items_[size_t(i)];
  }
  Raise(adErrItemNotFound, u"ADODB.Parameters", u"Item cannot be found in the collection corresponding to the requested name or ordinal.");
}

// Order matters: it decides which marker a parameter fills. Duplicate names are accepted.
void Parameters::Append(const _ParameterPtr& parameter) {
  if (!parameter) _com_issue_error(E_POINTER);
  items_.push_back(parameter);
}

void Parameters::Delete(const _variant_t& index) {
  // The lookup raises for an unknown name or ordinal, so the loop below starts with a parameter
  // that is in the list. It removes one entry and returns at once, since erase invalidates the
  // iterator.
  _ParameterPtr p = GetItem(index);
  for (auto it = items_.begin(); it != items_.end(); ++it)
    if (*it == p) {
      items_.erase(it);
      return;
    }
}

// ---- Command ----
Command::Command() { parameters_.Attach(new Parameters()); }

void Command::PutCommandType(long type) {
  switch (type) {
    case adCmdUnspecified: case adCmdText: case adCmdTable: case adCmdStoredProc: case adCmdUnknown: case adCmdTableDirect:
      type_ = type;
      return;
    default:
      Raise(adErrInvalidArgument, u"ADODB.Command", u"Arguments are of the wrong type, are out of acceptable range, or are in conflict with one another.");
  }
}

void Command::PutCommandTimeout(long seconds) {
  if (seconds < 0)
    Raise(adErrInvalidArgument, u"ADODB.Command", u"Arguments are of the wrong type, are out of acceptable range, or are in conflict with one another.");
  timeout_ = seconds;
}

// Type and size are set before the value because PutValue checks against both. An EMPTY value is
// not passed on, which leaves the parameter's initial value in place.
_ParameterPtr Command::CreateParameter(const CString& name, long type, long direction, long size, const _variant_t& value) {
  _ParameterPtr p;
  p.Attach(new Parameter());
  p->PutName(name);
  p->PutType(type);
  p->PutDirection(direction);
  p->PutSize(size);
  if (value.vt != VT_EMPTY) p->PutValue(value);
  return p;
}

CString Command::StatementText(long type) const {
  switch (type) {
    case adCmdTable: case adCmdTableDirect: return u"SELECT * FROM " + text_;
    case adCmdStoredProc: {
      // "{? = call p(?, ?)}": a return-value parameter takes the first marker.
      const auto& items = parameters_->Items();
      // Only the first parameter can be the return value; it fills the marker before "call" and is
      // left out of the argument list. Without arguments the parentheses are dropped too, giving
      // "{call p}".
      bool returns = !items.empty() && items.front()->GetDirection() == adParamReturnValue;
      size_t args = items.size() - (returns ? 1 : 0);
      CString s = returns ? u"{? = call " : u"{call ";
      s += text_;
      if (args) {
        s += u"(";
        for (size_t i = 0; i < args; ++i) s += i ? u", ?" : u"?";
        s += u")";
      }
      s += u"}";
      return s;
    }
    default: return text_;
  }
}

// Options may override the stored command type for one run. Execution goes through bound_, a
// member, because TakeOutputs reads it after the statement has finished.
void Command::Run(OdbcStatement& statement, long options) {
  long type = options & (adCmdText | adCmdTable | adCmdStoredProc | adCmdTableDirect | adCmdUnknown);
  // adCmdUnspecified is -1 and would set every bit of the mask, so it needs its own test.
  if (options == adCmdUnspecified || type == 0) type = type_;
  bound_.clear();
  // The snapshot follows collection order, which is also the order of the markers in the statement
  // text.
  for (const _ParameterPtr& p : parameters_->Items()) bound_.push_back(p->Bound());
  statement.SetTimeout(timeout_);
  statement.Execute(StatementText(type), &bound_);
}

// Pairs parameters with bound values by position, so the collection must not be reordered after
// Run. The second bound keeps the loop inside the snapshot if the lists differ in length.
void Command::TakeOutputs() {
  const auto& items = parameters_->Items();
  for (size_t i = 0; i < items.size() && i < bound_.size(); ++i)
    if (items[i]->GetDirection() != adParamInput) items[i]->TakeOutput(bound_[i].value);
}

void Command::Execute(VARIANT* recordsAffected, const VARIANT* parameters, long options) {
  if (!connection_) Raise(adErrInvalidConnection, u"ADODB.Command", u"The connection cannot be used to perform this operation. It is either closed or invalid in this context.");
  if (text_.IsEmpty()) Raise(static_cast<HRESULT>(0x800A0E7CL), u"ADODB.Command", u"Command text was not set for the command object.");
  Connection& connection = *connection_;
  OdbcLink& link = connection.Link();
  if (recordsAffected) {
    VariantClear(recordsAffected);
    recordsAffected->vt = VT_I4;
    recordsAffected->lVal = 0;
  }
  // Values given for this run replace the input values, in order.
  if (parameters && (parameters->vt & VT_ARRAY) && parameters->parray) {
    SAFEARRAY* a = parameters->parray;
    VARTYPE vt = VT_EMPTY;
    SafeArrayGetVartype(a, &vt);
    const auto& items = parameters_->Items();
    // Only an array of variants is read. Surplus elements are ignored and parameters beyond its
    // end keep their values. Position 0 is the first parameter even if that one is the return
    // value. The new values are stored in the parameters, so they also apply to later runs.
    for (ULONG i = 0; vt == VT_VARIANT && i < a->rgsabound[0].cElements && i < items.size(); ++i)
      items[i]->PutValue(_variant_t(static_cast<VARIANT*>(a->pvData)[i]));
  }
  connection.Guard([&] {
    OdbcStatement st(link);
    Run(st, options);
    long affected = st.RowsAffected();
    while (true) {
      if (st.HasResult())
        while (st.Fetch()) {
        }
      if (!st.MoreResults()) break;
      long more = st.RowsAffected();
      if (more > 0) affected = affected > 0 ? affected + more : more;
    }
    // Has to follow the loop over the results: ODBC delivers output parameters and return values
    // only once no further result is pending.
    TakeOutputs();
    if (recordsAffected) recordsAffected->lVal = affected < 0 ? 0 : LONG(affected);
  });
}

}  // namespace ado

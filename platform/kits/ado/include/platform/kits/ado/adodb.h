#pragma once
// The ADO object model over ODBC: counted objects (AddRef/Release) reached
// through smart pointers (_ConnectionPtr, _CommandPtr, _ParameterPtr ...).
//
// Every call on an object raises _com_error on failure: E_POINTER through a
// null pointer, the ADO error codes of odbc_link.h for misuse (adErrObjectClosed
// on a closed connection ...), E_FAIL with the driver's diagnostic for a
// failing driver call. The connection keeps the driver's records of its last
// failure in its Errors collection.
//
// Objects belong to the thread that made them; nothing here locks.
#include <atomic>
#include <memory>
#include <vector>

#include "platform/base/api.h"
#include "platform/base/cstring.h"
#include "platform/kits/ado/com.h"
#include "platform/kits/ado/odbc_link.h"

namespace ado {

// ---- enums ----------------------------------------------------------------
enum ObjectStateEnum : long { adStateClosed = 0, adStateOpen = 1, adStateConnecting = 2, adStateExecuting = 4, adStateFetching = 8 };
enum CursorLocationEnum : long { adUseNone = 1, adUseServer = 2, adUseClient = 3, adUseClientBatch = 3 };
enum ConnectModeEnum : long {
  adModeUnknown = 0,
  adModeRead = 1,
  adModeWrite = 2,
  adModeReadWrite = 3,
  adModeShareDenyRead = 4,
  adModeShareDenyWrite = 8,
  adModeShareExclusive = 0xc,
  adModeShareDenyNone = 0x10,
  adModeRecursive = 0x400000,
};
enum CommandTypeEnum : long {
  adCmdUnspecified = -1,
  adCmdText = 1,
  adCmdTable = 2,
  adCmdStoredProc = 4,
  adCmdUnknown = 8,
  adCmdFile = 256,
  adCmdTableDirect = 512,
};
enum ExecuteOptionEnum : long {
  adOptionUnspecified = -1,
  adAsyncExecute = 0x10,
  adAsyncFetch = 0x20,
  adAsyncFetchNonBlocking = 0x40,
  adExecuteNoRecords = 0x80,
  adExecuteStream = 0x400,
  adExecuteRecord = 0x800,
};
enum CursorTypeEnum : long { adOpenUnspecified = -1, adOpenForwardOnly = 0, adOpenKeyset = 1, adOpenDynamic = 2, adOpenStatic = 3 };
enum LockTypeEnum : long { adLockUnspecified = -1, adLockReadOnly = 1, adLockPessimistic = 2, adLockOptimistic = 3, adLockBatchOptimistic = 4 };
enum ParameterAttributesEnum : long { adParamSigned = 0x10, adParamNullable = 0x40, adParamLong = 0x80 };

// ---- counting ---------------------------------------------------------------
class PLATFORM_API Unknown {
 public:
  ULONG AddRef() { return ++refs_; }
  ULONG Release() {
    ULONG n = --refs_;
    if (n == 0) delete this;
    return n;
  }

 protected:
  Unknown() = default;
  virtual ~Unknown() = default;

 private:
  std::atomic<ULONG> refs_{1};
};

// A counted reference. Constructing from a raw pointer takes one more
// reference (Attach takes the caller's over); `->` on an empty one raises
// E_POINTER. CreateInstance makes a new object (S_OK or E_OUTOFMEMORY).
template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  ComPtr(T* p) : p_(p) {     // NOLINT(google-explicit-constructor)
    if (p_) p_->AddRef();
  }
  ComPtr(const ComPtr& o) : ComPtr(o.p_) {}
  ComPtr(ComPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
  ComPtr& operator=(const ComPtr& o) {
    ComPtr(o).Swap(*this);
    return *this;
  }
  ComPtr& operator=(ComPtr&& o) noexcept {
    ComPtr(std::move(o)).Swap(*this);
    return *this;
  }
  ComPtr& operator=(std::nullptr_t) {
    Release();
    return *this;
  }
  ~ComPtr() { Release(); }

  HRESULT CreateInstance() {
    Release();
    p_ = new (std::nothrow) T();
    return p_ ? S_OK : E_OUTOFMEMORY;
  }
  void Attach(T* p) {
    Release();
    p_ = p;
  }
  T* Detach() {
    T* p = p_;
    p_ = nullptr;
    return p;
  }
  void Release() {
    if (p_) {
      T* p = p_;
      p_ = nullptr;
      p->Release();
    }
  }
  T* GetInterfacePtr() const { return p_; }
  T* operator->() const {
    if (!p_) _com_issue_error(E_POINTER);
    return p_;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return p_ != nullptr; }
  bool operator!() const { return p_ == nullptr; }
  bool operator==(const ComPtr& o) const { return p_ == o.p_; }
  bool operator==(std::nullptr_t) const { return p_ == nullptr; }
  void Swap(ComPtr& o) noexcept { std::swap(p_, o.p_); }

 private:
  T* p_ = nullptr;
};

// ---- errors -------------------------------------------------------------------
class PLATFORM_API Error : public Unknown {
 public:
  long GetNumber() const { return number_; }
  CString GetSource() const { return source_; }
  CString GetDescription() const { return description_; }
  CString GetSQLState() const { return sqlState_; }
  long GetNativeError() const { return native_; }

 private:
  friend class Errors;
  long number_ = 0, native_ = 0;
  CString source_, description_, sqlState_;
};
using ErrorPtr = ComPtr<Error>;

class PLATFORM_API Errors : public Unknown {
 public:
  long GetCount() const { return long(items_.size()); }
  // Raises adErrItemNotFound outside 0..Count-1.
  ErrorPtr GetItem(long index) const;
  void Clear() { items_.clear(); }
  // Replaces the collection with the records of a failure.
  void Fill(HRESULT hr, const CString& source, const std::vector<OdbcDiagnostic>& records, const CString& description);

 private:
  std::vector<ErrorPtr> items_;
};
using ErrorsPtr = ComPtr<Errors>;

// ---- connection -------------------------------------------------------------
class PLATFORM_API Connection : public Unknown {
 public:
  Connection();

  // Maps the string (MapConnectionString) and connects; S_OK. Raises when
  // open already (adErrObjectOpen) or on any failure (with Errors filled).
  HRESULT Open(const CString& connectionString, const CString& user, const CString& password, long options);
  // Raises adErrObjectClosed when closed; a pending transaction is rolled back.
  HRESULT Close();
  long GetState() const { return link_.IsOpen() ? adStateOpen : adStateClosed; }

  // Runs a statement that returns no rows to the caller; the rows it
  // changed go to `recordsAffected` (an I4 variant) when given. Options:
  // CommandTypeEnum bits (text, table, stored procedure) and
  // adExecuteNoRecords; a result set is read to its end and dropped.
  void Execute(const CString& commandText, VARIANT* recordsAffected, long options);

  // Level 1 (nesting is refused by the drivers: XACT_E_XTIONEXISTS).
  long BeginTrans();
  HRESULT CommitTrans();
  HRESULT RollbackTrans();

  long GetConnectionTimeout() const { return connectionTimeout_; }
  void PutConnectionTimeout(long seconds);  // raises adErrObjectOpen when open
  long GetCommandTimeout() const { return commandTimeout_; }
  void PutCommandTimeout(long seconds) { commandTimeout_ = seconds; }
  long GetCursorLocation() const { return cursorLocation_; }
  void PutCursorLocation(long location);  // adUseServer or adUseClient; adErrInvalidArgument otherwise
  long GetMode() const { return mode_; }
  void PutMode(long mode);  // raises adErrObjectOpen when open
  // The string of the last Open as the caller gave it (or as set).
  CString GetConnectionString() const { return connectionString_; }
  void PutConnectionString(const CString& s);  // raises adErrObjectOpen when open
  CString GetProvider() const { return u"MSDASQL"; }
  ErrorsPtr GetErrors() const { return errors_; }

  // For the objects of the kit: the open link (raises adErrObjectClosed
  // when closed) and the raising of a link failure with Errors filled.
  OdbcLink& Link();
  [[noreturn]] void Fail(const _com_error& e);
  // Runs `fn` and fills Errors from a _com_error before passing it on.
  template <typename F>
  auto Guard(F&& fn) -> decltype(fn()) {
    try {
      return fn();
    } catch (const _com_error& e) {
      Fail(e);
    }
  }

 private:
  ~Connection() override;
  OdbcLink link_;
  ErrorsPtr errors_;
  CString connectionString_;
  long connectionTimeout_ = 15, commandTimeout_ = 30, cursorLocation_ = adUseServer, mode_ = adModeUnknown;
};
using _ConnectionPtr = ComPtr<Connection>;

// ---- parameters -------------------------------------------------------------
class PLATFORM_API Parameter : public Unknown {
 public:
  CString GetName() const { return name_; }
  void PutName(const CString& name) { name_ = name; }
  long GetType() const { return type_; }
  void PutType(long type) { type_ = DataTypeEnum(type); }
  long GetDirection() const { return direction_; }
  void PutDirection(long direction);  // adParamInput..adParamReturnValue; adErrInvalidArgument otherwise
  long GetSize() const { return size_; }
  void PutSize(long size);  // negative sizes raise adErrInvalidArgument
  BYTE GetPrecision() const { return precision_; }
  void PutPrecision(BYTE precision) { precision_ = precision; }
  BYTE GetNumericScale() const { return scale_; }
  void PutNumericScale(BYTE scale) { scale_ = scale; }
  long GetAttributes() const { return attributes_; }
  void PutAttributes(long attributes) { attributes_ = attributes; }
  _variant_t GetValue() const { return value_; }
  // Raises DISP_E_TYPEMISMATCH (adErrDataConversion) for a value the
  // parameter's type cannot take, adErrInvalidArgument for a text or binary
  // value longer than a size set before.
  void PutValue(const _variant_t& value);

  // The value as bound to a statement.
  BoundValue Bound() const;
  void TakeOutput(const _variant_t& value) { value_ = value; }

 private:
  CString name_;
  DataTypeEnum type_ = adEmpty;
  ParameterDirectionEnum direction_ = adParamInput;
  long size_ = 0, attributes_ = 0;
  BYTE precision_ = 0, scale_ = 0;
  _variant_t value_;
};
using _ParameterPtr = ComPtr<Parameter>;

class PLATFORM_API Parameters : public Unknown {
 public:
  long GetCount() const { return long(items_.size()); }
  // By position (an integer variant) or by name (a BSTR, case-insensitive);
  // adErrItemNotFound when there is none.
  _ParameterPtr GetItem(const _variant_t& index) const;
  void Append(const _ParameterPtr& parameter);  // E_POINTER for an empty one
  void Delete(const _variant_t& index);
  void Refresh() {}
  const std::vector<_ParameterPtr>& Items() const { return items_; }

 private:
  std::vector<_ParameterPtr> items_;
};
using ParametersPtr = ComPtr<Parameters>;

// ---- command ----------------------------------------------------------------
class PLATFORM_API Command : public Unknown {
 public:
  Command();

  _ConnectionPtr GetActiveConnection() const { return connection_; }
  void PutRefActiveConnection(const _ConnectionPtr& connection) { connection_ = connection; }
  CString GetCommandText() const { return text_; }
  void PutCommandText(const CString& text) { text_ = text; }
  long GetCommandType() const { return type_; }
  void PutCommandType(long type);  // adErrInvalidArgument for an unknown type
  long GetCommandTimeout() const { return timeout_; }
  void PutCommandTimeout(long seconds);  // negative raises adErrInvalidArgument
  bool GetNamedParameters() const { return named_; }
  void PutNamedParameters(bool named) { named_ = named; }
  bool GetPrepared() const { return prepared_; }
  void PutPrepared(bool prepared) { prepared_ = prepared; }
  ParametersPtr GetParameters() const { return parameters_; }

  _ParameterPtr CreateParameter(const CString& name, long type, long direction, long size, const _variant_t& value);

  // Runs the command without handing rows back. `parameters`, when it is
  // an array variant, replaces the input values for this run. `options`: the
  // command type (adCmdUnspecified keeps the command's own) and option bits.
  void Execute(VARIANT* recordsAffected, const VARIANT* parameters, long options);
  // Runs the command on `statement` (for a recordset that reads its rows):
  // the statement text by type (a table becomes SELECT * FROM it, a stored
  // procedure a call with one marker a parameter), the parameters bound.
  // Output values are taken into the parameters by TakeOutputs once the
  // rows are read (at once when the statement has no result set).
  void Run(OdbcStatement& statement, long options);
  void TakeOutputs();

  // The statement text the command runs for `type`.
  CString StatementText(long type) const;

 private:
  ~Command() override = default;
  _ConnectionPtr connection_;
  CString text_;
  long type_ = adCmdUnknown, timeout_ = 30;
  bool named_ = false, prepared_ = false;
  ParametersPtr parameters_;
  std::vector<BoundValue> bound_;  // of the last run, for the outputs
};
using _CommandPtr = ComPtr<Command>;

}  // namespace ado

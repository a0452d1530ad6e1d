#pragma once
// CADORecordset: one ADO recordset of a CADODatabase connection (a client-side
// static cursor of the ADO kit, platform/kits/ado/recordset.h): opening a
// statement, a table, a stored procedure, a schema or an XML file, moving,
// finding, filtering, sorting, editing, chunks of long values, field
// descriptions, XML files and record binding; and the typed field values of
// the current row (GetFieldValue / SetFieldValue ...).
//
// Results: BOOL members give 1 or 0. Failures of the provider:
//   - converting members (both Open forms, OpenSchema, OpenXML, SaveAsXML,
//     Execute, Requery, Update, SetFilter, SetSort, Clone, AddNew with a
//     binding, GetChunk/AppendChunk, every GetFieldValue, PutFieldValue,
//     IsFieldNull, IsFieldEmpty, adoGetTextValue) record the failure
//     (GetLastError = the HRESULT, GetLastErrorString = "Query = <query>\n"
//     and the report "CADORecordset Error\n\tCode = %08lx\n\tCode meaning =
//     %s\n\tSource = %s\n\tDescription = %s\n") and throw CADOException
//     (code = HRESULT, message = the provider's description);
//   - every other member lets the provider's _com_error pass.
// Edits: Edit and AddNew open an edit, the SetFieldValue family writes only
// inside one (0 outside), Update writes it back (one row exactly, or a
// provider failure), CancelUpdate drops it.
//
// Typed reads convert by the value's tag in the index and the name form
// alike: numbers keep their value (an I4 of 70,000 reads as 70,000 into an
// int; a value outside the target's range gives 0 and leaves the target
// untouched), a text is read as a number where it reads as one, a non-zero
// BOOL is true, a DECIMAL keeps its whole 96-bit mantissa. A value the target
// cannot take gives 0 with the target untouched.
//
// Objects are checked against the set of live database objects
// (CADOTool::IsLiveObject), not a debug fill value. Members that are not
// converting throw CADOException(HRESULT, description) without recording it.
// Destructors never throw. An object belongs to the thread that created it.
#include <cstddef>

#include "ado_database.h"
#include "brennic_api.h"
#include "platform/base/cstring.h"
#include "platform/base/oledatetime.h"
#include "platform/base/types.h"
#include "platform/kits/ado/com.h"
#include "platform/kits/ado/record_binding.h"
#include "platform/kits/ado/recordset.h"

class CADOCommand;
using ado::CADORecordBinding;

// The description of one field (GetFieldInfo). A name of 30 or more
// characters is cut to 29 and terminated.
struct CADOFieldInfo {
  WCHAR m_strName[30];
  short m_nType;
  LONGLONG m_lSize;
  LONGLONG m_lDefinedSize;
  LONGLONG m_lAttributes;
  short m_nOrdinalPosition;  // the members below stay 0
  BOOL m_bRequired;
  BOOL m_bAllowZeroLength;
  LONG m_lCollatingOrder;
};
static_assert(sizeof(CADOFieldInfo) == 104, "name, type, three sizes and 16 bytes of further members");

class BRENNIC_API CADORecordset : public CADOLastError {
 public:
  enum cadoOpenEnum { openUnknown = 0, openQuery = 1, openTable = 2, openStoredProc = 3, openQueryPessimistic = 4 };
  enum cadoEditEnum { dbEditNone = 0, dbEditNew = 1, dbEdit = 2 };
  enum cadoPositionEnum { positionUnknown = -1, positionBOF = -2, positionEOF = -3 };
  enum cadoSearchEnum { searchForward = 1, searchBackward = -1 };

  CADORecordset();
  explicit CADORecordset(CADODatabase* database);
  CADORecordset(const CADORecordset& other);
  CADORecordset& operator=(const CADORecordset& other);
  virtual ~CADORecordset();

  void InitVars();

  // ---- opening ---------------------------------------------------------------
  // `connection` is taken (released at the end of the call), as callers pass
  // GetActiveConnection()'s extra reference.
  BOOL Open(ado::_ConnectionPtr connection, LPCTSTR source = u"", int option = openUnknown);
  BOOL Open(LPCTSTR source = u"", int option = openUnknown);
  BOOL OpenSchema(int schema, LPCTSTR schemaId = u"");
  BOOL OpenXML(LPCTSTR path);
  BOOL SaveAsXML(LPCTSTR path);
  BOOL Execute(CADOCommand* command);
  BOOL Requery();
  void Close();
  BOOL IsOpen();
  BOOL IsConnectionOpen();

  // ---- moving ---------------------------------------------------------------------
  BOOL IsBOF();
  BOOL IsBof() { return IsBOF(); }
  BOOL IsEOF();
  BOOL IsEof() { return IsEOF(); }
  void MoveFirst();
  void MoveLast();
  void MoveNext();
  void MovePrevious();
  LONGLONG GetAbsolutePage();
  void SetAbsolutePage(int page);
  LONGLONG GetPageCount();
  LONGLONG GetPageSize();
  void SetPageSize(int size);
  LONGLONG GetAbsolutePosition();
  void SetAbsolutePosition(int position);
  ULONGLONG GetRecordCount();
  int GetFieldCount();

  // ---- finding, bookmarks, filters -----------------------------------------------
  BOOL Find(LPCTSTR criteria, int direction = searchForward);
  BOOL FindFirst(LPCTSTR criteria);
  BOOL FindNext();
  void GetBookmark();
  BOOL SetBookmark();
  BOOL SetFilter(LPCTSTR criteria);
  BOOL SetSort(LPCTSTR criteria);
  BOOL Clone(CADORecordset& target);

  // ---- editing -----------------------------------------------------------------------
  BOOL AddNew();
  BOOL AddNew(CADORecordBinding& binding);
  void Edit();
  BOOL Update();
  void CancelUpdate();
  BOOL Delete();

  // ---- texts, chunks, field descriptions ----------------------------------------------
  // Column separator (tab when empty), row separator (CR when empty), a text
  // not used, rows (0: all); nulls are written as empty texts.
  CString GetString(LPCTSTR columnSeparator, LPCTSTR rowSeparator, LPCTSTR unused, long rows = 0);
  BOOL GetChunk(int index, CString& value);
  BOOL GetChunk(LPCTSTR name, CString& value);
  // Copies the value into `buffer` of `size` bytes; 0 (and nothing copied)
  // when the value is longer than the buffer.
  BOOL GetChunk(int index, LPVOID buffer, size_t size);
  BOOL GetChunk(LPCTSTR name, LPVOID buffer, size_t size);
  BOOL AppendChunk(int index, LPVOID data, UINT bytes);
  BOOL AppendChunk(LPCTSTR name, LPVOID data, UINT bytes);
  BOOL GetFieldInfo(int index, CADOFieldInfo* info);
  BOOL GetFieldInfo(LPCTSTR name, CADOFieldInfo* info);
  BOOL RecordBinding(CADORecordBinding& binding);

  ado::_RecordsetPtr GetRecordset() { return m_pRecordset; }
  ado::_ConnectionPtr GetActiveConnection() { return m_pConnection; }
  CString GetQuery() const { return m_strQuery; }
  void SetQuery(LPCSTR query);  // ANSI text
  int GetEditStatus() const { return m_nEditStatus; }

  bool supHasRecord();
  bool supOpenHasRecord(LPCTSTR source, int option = openUnknown);
  bool supOpenHasRecord(ado::_ConnectionPtr connection, LPCTSTR source, int option = openUnknown);

  // ---- field values ---------------------------------------------------------------------
  BOOL GetFieldValue(int index, BYTE& value);
  BOOL GetFieldValue(LPCTSTR name, BYTE& value);
  BOOL GetFieldValue(int index, int& value);
  BOOL GetFieldValue(LPCTSTR name, int& value);
  BOOL GetFieldValue(int index, long& value);
  BOOL GetFieldValue(LPCTSTR name, long& value);
  BOOL GetFieldValue(int index, unsigned long& value);
  BOOL GetFieldValue(LPCTSTR name, unsigned long& value);
  BOOL GetFieldValue(int index, double& value);
  BOOL GetFieldValue(LPCTSTR name, double& value);
  BOOL GetFieldValue(int index, CString& value, LPCTSTR dateFormat = u"");
  BOOL GetFieldValue(LPCTSTR name, CString& value, LPCTSTR dateFormat = u"");
  BOOL GetFieldValue(int index, COleCurrency& value);
  BOOL GetFieldValue(LPCTSTR name, COleCurrency& value);
  BOOL GetFieldValue(int index, COleDateTime& value);
  BOOL GetFieldValue(LPCTSTR name, COleDateTime& value);
  BOOL GetFieldValue(int index, _variant_t& value);
  BOOL GetFieldValue(LPCTSTR name, _variant_t& value);
  BOOL GetFieldValue(int index, long long& value);
  BOOL GetFieldValue(LPCTSTR name, long long& value);
  BOOL GetFieldValue(int index, unsigned long long& value);
  BOOL GetFieldValue(LPCTSTR name, unsigned long long& value);
  BOOL GetFieldValue(int index, bool& value);
  BOOL GetFieldValue(LPCTSTR name, bool& value);
  BOOL GetFieldValue(LPCTSTR name, SYSTEMTIME& value);

  BOOL SetFieldValue(int index, int value);
  BOOL SetFieldValue(LPCTSTR name, int value);
  BOOL SetFieldValue(int index, long value);
  BOOL SetFieldValue(LPCTSTR name, long value);
  BOOL SetFieldValue(int index, unsigned long value);
  BOOL SetFieldValue(LPCTSTR name, unsigned long value);
  BOOL SetFieldValue(int index, double value);
  BOOL SetFieldValue(LPCTSTR name, double value);
  BOOL SetFieldValue(int index, const CString& value);
  BOOL SetFieldValue(LPCTSTR name, const CString& value);
  BOOL SetFieldValue(int index, LPCTSTR value) { return SetFieldValue(index, CString(value ? value : u"")); }
  BOOL SetFieldValue(LPCTSTR name, LPCTSTR value) { return SetFieldValue(name, CString(value ? value : u"")); }
  BOOL SetFieldValue(int index, const COleCurrency& value);
  BOOL SetFieldValue(LPCTSTR name, const COleCurrency& value);
  BOOL SetFieldValue(int index, const COleDateTime& value);
  BOOL SetFieldValue(LPCTSTR name, const COleDateTime& value);
  BOOL SetFieldValue(int index, const _variant_t& value);
  BOOL SetFieldValue(LPCTSTR name, const _variant_t& value);
  BOOL SetFieldValue(int index, long long value);
  BOOL SetFieldValue(LPCTSTR name, long long value);
  BOOL SetFieldValue(int index, unsigned long long value);
  BOOL SetFieldValue(LPCTSTR name, unsigned long long value);
  BOOL SetFieldValue(int index, bool value);
  BOOL SetFieldValue(LPCTSTR name, bool value);

  BOOL IsFieldNull(int index);
  BOOL IsFieldNull(LPCTSTR name);
  BOOL IsFieldEmpty(int index);
  BOOL IsFieldEmpty(LPCTSTR name);
  BOOL SetFieldEmpty(int index);
  BOOL SetFieldEmpty(LPCTSTR name);

  // The value as text in the ANSI code page, into `buffer` of `size` bytes,
  // always terminated (a longer text is cut); a NULL fills the buffer with
  // zeros. 0 on success, -1 for a null buffer or a size below 1.
  int adoGetTextValue(LPCTSTR name, char* buffer, int size);
  // A row version (bytes, first the most significant) as a number; 0 for an
  // empty name, a value that is not bytes or one of more than 8 bytes.
  LONGLONG supDbRowVersionTo64(LPCTSTR name);
  static BOOL SetVariantTo(_variant_t& value, SYSTEMTIME& st);
  static BOOL SetVariantTo(_variant_t& value, COleDateTime& dt);

 protected:
  BOOL PutFieldValue(const _variant_t& index, const _variant_t& value);
  BOOL PutFieldValue(LPCTSTR name, const _variant_t& value);
  BOOL GetChunk(ado::FieldPtr field, CString& value);
  BOOL GetChunk(ado::FieldPtr field, LPVOID buffer, size_t size);
  BOOL AppendChunk(ado::FieldPtr field, LPVOID data, UINT bytes);
  BOOL GetFieldInfo(ado::FieldPtr field, CADOFieldInfo* info);
  // Records a provider failure and throws CADOException.
  [[noreturn]] void dump_com_error(const _com_error& e);
  // The field's value (converting failures); `index` an I2 or a BSTR variant.
  _variant_t ReadValue(const _variant_t& index);
  ado::Recordset& Rs() const;
  // Runs `fn`; a provider failure goes through dump_com_error.
  template <typename F>
  auto Converting(F&& fn) -> decltype(fn());

  ado::_RecordsetPtr m_pRecordset;
  ado::_CommandPtr m_pCmd;
  ado::_ConnectionPtr m_pConnection;
  int m_nSearchDirection = searchForward;
  CString m_strFind;
  _variant_t m_varBookFind;
  _variant_t m_varBookmark;
  int m_nEditStatus = dbEditNone;
  CADORecordBinding* m_pRecBinding = nullptr;
  CString m_strQuery;
};

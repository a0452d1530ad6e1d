#pragma once
// The ADO Recordset of the object model: a client-side static cursor over
// ODBC. The rows of the source are fetched once, at Open, into a column
// store (row_store.h); every move, find, filter, sort, page and bookmark then
// works on that copy. Edits are written back by generated statements.
//
// Contract
//   - Open(source, connection, cursor, lock, options): options adCmdText
//     (the text as a statement), adCmdTable (SELECT * FROM it), adCmdStoredProc
//     (through a Command), adCmdUnknown (a statement, or a table when the text
//     is a single name), adCmdFile (a persisted XML file; no connection).
//     Any cursor type is opened as a static client cursor; the type asked for
//     is kept and reported. Raises adErrObjectOpen when open already.
//   - Positions: BOF before the first row, EOF after the last (both on an
//     empty recordset). AbsolutePosition counts from 1 (adPosBOF -2,
//     adPosEOF -3); pages of PageSize rows (10 by default) count from 1.
//     Bookmarks are R8 variants naming a fetched row; they stay valid through
//     filters, sorts and clones of the same rows.
//   - Find, Filter, Sort: criteria.h. An empty Filter or Sort text undoes it.
//     Filter and Sort put the cursor on the first row of the new view.
//   - Fields: by position (any integer tag) or name (BSTR, ASCII case not
//     counted); adErrItemNotFound otherwise. Reading a value without a current
//     row raises adErrNoCurrentRecord.
//   - Writing a value starts an edit of the current row (adEditInProgress),
//     AddNew one of a new row (adEditAdd). Update writes the changed columns
//     back, in one transaction (a savepoint inside a caller's transaction):
//     INSERT, or UPDATE / DELETE with a WHERE over the key columns or, when
//     the source has no key, over the original value of every column that
//     can be compared. A statement that changes no row or more than one is
//     rolled back and raises E_FAIL with ADO's description; nothing of it
//     stays written. A lock type of adLockReadOnly refuses edits
//     (adErrFeatureNotAvailable). Moving with an edit pending updates first.
//   - GetChunk reads a text (characters) or binary value (bytes) piece by
//     piece from where the last call on that field left off; AppendChunk
//     adds to the pending value of the field.
//   - Save(path, adPersistXML) writes persist_xml.h's shape with the rows of
//     the current view (filter and sort), replacing an existing file through a
//     temporary one beside it; adCmdFile reads it back. A recordset from a
//     file has no connection: its edits stay in memory.
//   - OpenSchema (through the connection's catalog functions): adSchemaTables,
//     adSchemaColumns, adSchemaPrimaryKeys, adSchemaIndexes,
//     adSchemaProcedures, with the OLE DB column names.
//   - Every failure raises _com_error; nothing here returns a failure code.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/api.h"
#include "platform/base/cstring.h"
#include "platform/kits/ado/adodb.h"
#include "platform/kits/ado/com.h"
#include "platform/kits/ado/criteria.h"
#include "platform/kits/ado/row_store.h"

namespace ado {

enum SearchDirectionEnum : long { adSearchForward = 1, adSearchBackward = -1 };
enum AffectEnum : long { adAffectCurrent = 1, adAffectGroup = 2, adAffectAll = 3, adAffectAllChapters = 4 };
enum EditModeEnum : long { adEditNone = 0, adEditInProgress = 1, adEditAdd = 2, adEditDelete = 4 };
enum PositionEnum : long { adPosUnknown = -1, adPosBOF = -2, adPosEOF = -3 };
enum StringFormatEnum : long { adClipString = 2 };
enum PersistFormatEnum : long { adPersistADTG = 0, adPersistXML = 1 };
enum GetRowsOptionEnum : long { adGetRowsRest = -1 };
enum ResyncEnum : long { adResyncUnderlyingValues = 1, adResyncAllValues = 2 };
enum SchemaEnum : long {
  adSchemaProviderSpecific = -1,
  adSchemaColumns = 4,
  adSchemaIndexes = 12,
  adSchemaProcedures = 16,
  adSchemaTables = 20,
  adSchemaPrimaryKeys = 28,
};
enum FieldAttributeEnum : long {
  adFldMayDefer = 0x2,
  adFldUpdatable = 0x4,
  adFldUnknownUpdatable = 0x8,
  adFldFixed = 0x10,
  adFldIsNullable = 0x20,
  adFldMayBeNull = 0x40,
  adFldLong = 0x80,
  adFldRowID = 0x100,
  adFldKeyColumn = 0x8000,
};
// Status values of a bound member (record_binding.h).
enum FieldStatusEnum : long { adFldOK = 0, adFldBadAccessor = 1, adFldCantConvertValue = 2, adFldNull = 3, adFldTruncated = 4 };

class Recordset;
class CADORecordBinding;
using _RecordsetPtr = ComPtr<Recordset>;

// One field of a recordset: the recordset (one reference) and a column.
class PLATFORM_API Field : public Unknown {
 public:
  Field(Recordset* owner, int column);
  CString GetName() const;
  long GetType() const;
  long GetDefinedSize() const;
  // Characters of a text, bytes of a binary value, the type's size otherwise;
  // -1 for null. Raises adErrNoCurrentRecord without a current row.
  long GetActualSize() const;
  long GetAttributes() const;
  BYTE GetPrecision() const;
  BYTE GetNumericScale() const;
  _variant_t GetValue() const;
  void PutValue(const _variant_t& value);
  _variant_t GetOriginalValue() const;
  _variant_t GetChunk(long length);
  void AppendChunk(const _variant_t& data);
  int Column() const { return column_; }

 private:
  ~Field() override;
  Recordset* owner_;
  int column_;
};
using FieldPtr = ComPtr<Field>;

class PLATFORM_API Fields : public Unknown {
 public:
  explicit Fields(Recordset* owner);
  long GetCount() const;
  // By position (integer tags) or name (BSTR).
  FieldPtr GetItem(const _variant_t& index) const;

 private:
  ~Fields() override;
  Recordset* owner_;
};
using FieldsPtr = ComPtr<Fields>;

// The description of one column of a recordset.
struct FieldMeta {
  CString name;
  std::string nameUtf8;
  DataTypeEnum type = adEmpty;
  VARTYPE vt = VT_BSTR;  // the tag values come in
  long definedSize = 0;
  int precision = 0;
  int scale = 0;
  long attributes = 0;
  bool key = false;
  bool autoIncrement = false;
  CString baseTable, baseColumn;
};

class PLATFORM_API Recordset : public Unknown {
 public:
  Recordset();

  // ---- opening --------------------------------------------------------------
  HRESULT Open(const CString& source, const _ConnectionPtr& connection, long cursorType, long lockType, long options);
  // With a connection given as text: only "Provider=MSPersist" and adCmdFile.
  HRESULT Open(const CString& source, const CString& connection, long cursorType, long lockType, long options);
  // Takes the rows of a command run (Command::Run) on `connection`.
  HRESULT OpenFromCommand(const _CommandPtr& command, long options);
  HRESULT OpenSchema(long schema, const _variant_t& schemaId);
  HRESULT Close();
  HRESULT Requery(long options);
  HRESULT Save(const CString& path, long format);
  _RecordsetPtr Clone(long lockType);

  long GetState() const;
  _ConnectionPtr GetActiveConnection() const;
  void PutRefActiveConnection(const _ConnectionPtr& connection);
  CString GetSource() const;
  long GetCursorType() const { return cursorType_; }
  void PutCursorType(long type);
  long GetCursorLocation() const { return cursorLocation_; }
  void PutCursorLocation(long location);
  long GetLockType() const { return lockType_; }
  void PutLockType(long type);
  long GetEditMode() const;

  // ---- moving -----------------------------------------------------------------
  VARIANT_BOOL GetBOF() const;
  VARIANT_BOOL GetEndOfFile() const;
  HRESULT MoveFirst();
  HRESULT MoveLast();
  HRESULT MoveNext();
  HRESULT MovePrevious();
  HRESULT Move(long rows, const _variant_t& start);
  long GetRecordCount() const;
  long GetAbsolutePosition() const;
  void PutAbsolutePosition(long position);
  long GetPageSize() const { return pageSize_; }
  void PutPageSize(long size);
  long GetPageCount() const;
  long GetAbsolutePage() const;
  void PutAbsolutePage(long page);
  _variant_t GetBookmark() const;
  void PutBookmark(const _variant_t& bookmark);
  // -1, 0 or 1 for two bookmarks of this data (adCompareLessThan ... as -1/0/1).
  long CompareBookmarks(const _variant_t& a, const _variant_t& b) const;

  // ---- finding, filtering, sorting ------------------------------------------
  HRESULT Find(const CString& criteria, long skip, long direction, const _variant_t& start);
  _variant_t GetFilter() const;
  void PutFilter(const _variant_t& filter);
  CString GetSort() const { return sort_; }
  void PutSort(const CString& sort);

  // ---- editing ------------------------------------------------------------------
  HRESULT AddNew();
  HRESULT Update();
  HRESULT CancelUpdate();
  HRESULT Delete(long affect);

  // ---- values ---------------------------------------------------------------------
  FieldsPtr GetFields();
  long FieldCount() const;
  const FieldMeta& Meta(int column) const;
  // The column of a field address (integer or BSTR); raises adErrItemNotFound.
  int ColumnOf(const _variant_t& index) const;
  int FindColumn(const CString& name) const;  // -1 when unknown
  _variant_t Value(int column) const;
  void PutValue(int column, const _variant_t& value);
  _variant_t OriginalValue(int column) const;
  long ActualSize(int column) const;
  _variant_t GetChunk(int column, long length);
  void AppendChunk(int column, const _variant_t& data);
  CString GetString(long format, long rows, const CString& columnDelimiter, const CString& rowDelimiter,
                    const CString& nullExpr);

  // ---- record binding (record_binding.h) -------------------------------------
  HRESULT BindToRecordset(CADORecordBinding* binding);
  HRESULT AddNew(CADORecordBinding* binding);
  HRESULT Update(CADORecordBinding* binding);
  // Forgets the bound members (the binding must outlive the recordset's
  // moves until then; Close forgets it too).
  void ClearBinding() { binding_ = nullptr; }

  // Bytes of memory that the rows hold.
  size_t MemoryBytes() const;

 private:
  friend class Field;
  struct Shared;
  ~Recordset() override;

  void RequireOpen() const;
  void RequireCurrent() const;
  bool HasCurrent() const;
  uint32_t CurrentRow() const;
  void Load(OdbcStatement& statement);
  void LoadPersisted(const CString& path);
  void RebuildView();
  void PositionFirst();
  void AfterMove();
  void FlushPendingEdit();
  void WriteBack();
  void StoreValue(uint32_t row, int column, const _variant_t& value);
  _variant_t CellValue(uint32_t row, int column) const;
  CriteriaValue CellCriteria(uint32_t row, int column) const;
  long RowOfBookmark(const _variant_t& bookmark) const;  // view index or -1
  void FillBinding();
  void TakeBinding(CADORecordBinding* binding, bool all);
  void RunCatalog(long schema, OdbcLink& link);

  std::shared_ptr<Shared> shared_;
  _ConnectionPtr connection_;
  _CommandPtr command_;
  CString source_, sort_;
  _variant_t filter_;
  long openOptions_ = 0;
  long cursorType_ = adOpenForwardOnly, cursorLocation_ = adUseServer, lockType_ = adLockReadOnly;
  long pageSize_ = 10;
  bool open_ = false;

  std::vector<uint32_t> view_;  // rows of the store in cursor order
  long pos_ = -1;               // index into view_; -1 BOF, view_.size() EOF
  bool currentDeleted_ = false;

  long editMode_ = adEditNone;
  std::vector<std::optional<_variant_t>> pending_;  // per column, while editing

  struct Chunk {
    long row = -1;
    int column = -1;
    size_t offset = 0;
  } chunk_;
  bool appendStarted_ = false;
  int appendColumn_ = -1;

  CADORecordBinding* binding_ = nullptr;
};

}  // namespace ado

#pragma once
// A property-grid editor for a small table of typed values held as one text:
// rows separated by line feeds, cells by tabs. The table item shows one child
// row per line; a row shows one child item per column, typed by the table's
// column definitions, and a "-" button that deletes the row. The table's "+"
// button adds a row of default cells.
//
//   type  cell item                                  read from the field        new row
//   6     CXTPPropertyGridItemNumber                 decimal integer            "0"
//   7, 8  CXTPPropertyGridItemDouble ("%.3lf")       floating point             "0.9"
//   9     CXTPPropertyGridItemColorCustom            Str2Color, hex digits      "FF0000"
//   10    CMyPropertyGridItemRect                    Str2Rect, ";"              "0;0;0;0"
//   11    CXTPPropertyGridItemFRect                  Str2FRect, ";"             "0;0;100;100"
//   12    CXTPPropertyGridItemBox                    four integers split at ";" ""
//   13    CXTPPropertyGridItemFBox                   four doubles split at ";"  "0;0;100;100"
//   14    CXTPPropertyGridItemPath (flags 3)         the field                  ""
//   other CXTPPropertyGridItem                       the field                  ""
// Cells are unbound. Lines and fields longer than 1023 characters are cut.
//
// The table's text is rebuilt from the cells (each row "cell<TAB>cell<TAB>"
// and a line feed, the rows renumbered "name [n]") when a row is deleted or
// added and when a cell is edited (the rectangle of doubles through its
// callback kind 1, the other cells through kind 2); an edit in a box cell
// (kind 3) leaves it. GetTableText gives the plain form without trailing
// separators.
#include "brennic_api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/kits/propgrid/propgrid_item.h"
#include "propgrid_size_items.h"

// One column of a data-token table: its caption and its type code (table above).
struct data_token_col_s {
  const TCHAR* caption;
  BYTE type;
};

class CXTPPropertyGridItemDataTable;

// One row of a table: a child item per column; its own text is not edited in place.
class BRENNIC_API CXTPPropertyGridItemDataToken : public CXTPPropertyGridItem {
  DECLARE_DYNAMIC(CXTPPropertyGridItemDataToken)
 public:
  enum { kDeleteButtonId = 11 };

  CXTPPropertyGridItemDataToken(CXTPPropertyGridItemDataTable* table, int row,
                                XTPPropertyGridValueChangedCallback callback);

  // Sets the text only (no parsing, no notification).
  void OnValueChanged(CString value) override;
  BOOL OnRequestEdit() override;
  // Caption "name [row]" and the "-" button.
  void OnAddChildItem() override;
  // "-": the row callback with kind 4 (the row is deleted there).
  void OnInplaceButtonDown(CXTPPropertyGridInplaceButton* button) override;

  // The cells of `line` (cut at tabs, one field per column; missing fields empty).
  void AddCells(const CString& line);
  // A cell item for `column` from `field` (never null).
  static CXTPPropertyGridItem* CreateCell(const data_token_col_s& column, const CString& field, void* table,
                                          XTPPropertyGridValueChangedCallback callback);

  CString m_strTableName;
  const data_token_col_s* m_pColumns = nullptr;
  int m_nColumns = 0;
  int m_nRow = 1;
  CXTPPropertyGridItemDataTable* m_pTable = nullptr;
  XTPPropertyGridValueChangedCallback m_pCallback = nullptr;
};

class BRENNIC_API CXTPPropertyGridItemDataTable : public CXTPPropertyGridItem {
  DECLARE_DYNAMIC(CXTPPropertyGridItemDataTable)
 public:
  enum { kAddButtonId = 12 };

  // `columns` (`count` of them; not copied, they must outlive the item), the
  // table name shown in the row captions, the table text; `bound` (may be
  // null) gets every table text.
  CXTPPropertyGridItemDataTable(UINT id, LPCTSTR tableName, const data_token_col_s* columns, int count,
                                LPCTSTR text, CString* bound = nullptr);
  CXTPPropertyGridItemDataTable(LPCTSTR caption, LPCTSTR tableName, const data_token_col_s* columns, int count,
                                LPCTSTR text, CString* bound = nullptr);

  // A new table text: the rows are built again from it (in a grid).
  void SetValue(CString value) override;
  // Builds the rows from the table text and adds the "+" button.
  void OnAddChildItem() override;
  // "+": AddRow.
  void OnInplaceButtonDown(CXTPPropertyGridInplaceButton* button) override;

  // One row per line of `text` (an empty text gives one empty row); with
  // `replace` the rows are removed first and numbering starts at 1.
  void BuildRows(const CString& text, BOOL replace);
  // The rows again from the current table text (replace mode).
  void RebuildRows();
  // The table text from the cells (rows renumbered).
  void RebuildText();
  // A row of default cells after the others; the text is rebuilt.
  void AddRow();
  // Removes `row` (one of this table's rows; others: FALSE) and rebuilds the text.
  BOOL DeleteRow(CXTPPropertyGridItem* row);
  // Rows joined by line feeds, cells by tabs, no trailing separators.
  void GetTableText(CString& out) const;
  // The new-row text of the columns (their defaults joined by tabs).
  CString GetDefaultRowText() const;
  int GetRowCount() const { return GetChilds()->GetCount(); }
  CXTPPropertyGridItemDataToken* GetRow(int index) const;

  // The callback of every row and of the rows' rectangle and box cells:
  // kind 4 deletes the row `item`, kinds 1 and 2 rebuild the text. Returns 0.
  static int RowCallback(void* table, int row, BYTE kind, const TCHAR* reserved, void* item);

  const data_token_col_s* m_pColumns = nullptr;
  int m_nColumns = 0;
  CString m_strTableName;

 private:
  void InitTable(LPCTSTR tableName, const data_token_col_s* columns, int count);
  BOOL m_bBuilding = FALSE;
};

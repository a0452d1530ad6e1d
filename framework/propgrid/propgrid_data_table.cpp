// Data-token table items: a table text shown as rows of typed cells.
#include "propgrid_data_table.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "propgrid_custom_items.h"
#include "propgrid_num4_items.h"
#include "propgrid_text_fields.h"
#include "str_geometry.h"

namespace {

// BuildRows cuts each line to this length before AddCells splits it, so columns that start beyond
// it come out as empty cells.
constexpr int kMaxLine = 1023;   // characters of a row line kept
constexpr int kMaxField = 1023;  // characters of a cell field kept

// `text` cut at `separator`, each piece cut to `maxLength` characters. A
// separator ending a non-empty text ends the last piece (no empty one after it).
std::vector<CString> Cut(const CString& text, TCHAR separator, int maxLength, bool dropLastEmpty) {
  // With tab as separator, "a\tb\t" gives "a", "b" and "" when dropLastEmpty is false, and just
  // "a", "b" when it is true. An empty text gives one empty piece in both modes, because a piece
  // is stored before the end is tested.
  std::vector<CString> out;
  const TCHAR* p = text.GetString();
  if (!p) p = u"";
  for (;;) {
    const TCHAR* end = p;
    while (*end && *end != separator) ++end;
    // The scan has already gone on to the next separator, so characters beyond maxLength are
    // dropped and do not spill into the following piece.
    out.emplace_back(p, std::min(static_cast<int>(end - p), maxLength));
    if (!*end) break;
    p = end + 1;
    if (!*p && dropLastEmpty) break;
  }
  return out;
}

// Four numbers split at ";" (missing ones 0).
void ReadFour(const CString& field, double (&v)[4]) {
  CString f[4];
  propgrid_detail::CutFields(field, f, 4);
  for (int i = 0; i < 4; ++i) v[i] = CXTPPropertyGridItemDouble::ParseDouble(f[i].GetString());
}

// The element type of the array passed in picks the overload: CreateCell declares int v[4] for
// type 12 and double v[4] for type 13.
void ReadFour(const CString& field, int (&v)[4]) {
  CString f[4];
  propgrid_detail::CutFields(field, f, 4);
  for (int i = 0; i < 4; ++i) v[i] = propgrid_detail::ReadInt(f[i]);
}

// Each text must be one that CreateCell can parse for the same type, such as ";" between the four
// numbers of types 10, 11 and 13. Types 12 and 14 have no entry and start from an empty field.
const TCHAR* DefaultField(BYTE type) {
  switch (type) {
    case 6: return u"0";
    case 7:
    case 8: return u"0.9";
    case 9: return u"FF0000";
    case 10: return u"0;0;0;0";
    case 11:
    case 13: return u"0;0;100;100";
    default: return u"";
  }
}

// Shared by the row constructor, OnAddChildItem and RebuildText, so a caption has the same form
// whoever sets it last. Rows count from 1, as in "Name [1]".
CString RowCaption(const CString& name, int row) {
  CString s;
  s.Format(u"%s [%d]", name.GetString(), row);
  return s;
}

}  // namespace

// ---------------------------------------------------------------------------
// Row

IMPLEMENT_DYNAMIC(CXTPPropertyGridItemDataToken, CXTPPropertyGridItem)

CXTPPropertyGridItemDataToken::CXTPPropertyGridItemDataToken(CXTPPropertyGridItemDataTable* table, int row,
                                                             XTPPropertyGridValueChangedCallback callback)
    : CXTPPropertyGridItem(table ? table->GetID() : 0u), m_nRow(row), m_pTable(table), m_pCallback(callback) {
  if (table) {
    m_strTableName = table->m_strTableName;
    // The pointer is shared with the table and the column array is not copied, so the array has to
    // outlive the rows as well as the table.
    m_pColumns = table->m_pColumns;
    m_nColumns = table->m_nColumns;
  }
  m_nFlags = 3;
  m_strCaption = RowCaption(m_strTableName, m_nRow);
}

void CXTPPropertyGridItemDataToken::OnValueChanged(CString value) { CXTPPropertyGridItem::SetValue(value); }

// RebuildText writes the row's own text from its cells, so an edit made here would be overwritten.
// Editing goes through the cells.
BOOL CXTPPropertyGridItemDataToken::OnRequestEdit() { return FALSE; }

void CXTPPropertyGridItemDataToken::OnAddChildItem() {
  SetCaption(RowCaption(m_strTableName, m_nRow));
  // Looking the button up first keeps a repeated call from adding a second one.
  if (!GetInplaceButtons()->Find(kDeleteButtonId))
    GetInplaceButtons()->AddButton(new CXTPPropertyGridInplaceButton(kDeleteButtonId, u"-"));
}

void CXTPPropertyGridItemDataToken::OnInplaceButtonDown(CXTPPropertyGridInplaceButton* button) {
  if (!button || button->GetID() != kDeleteButtonId) {
    CXTPPropertyGridItem::OnInplaceButtonDown(button);
    return;
  }
  // The callback deletes this row: nothing of it is touched afterwards.
  XTPPropertyGridValueChangedCallback callback = m_pCallback;
  CXTPPropertyGridItemDataTable* table = m_pTable;
  const int row = m_nRow;
  // Kind 4 makes RowCallback cast the last argument back to this row class and pass it to
  // DeleteRow, so `this` has to go in as the row itself.
  if (callback) callback(table, row, 4, nullptr, this);
}

void CXTPPropertyGridItemDataToken::AddCells(const CString& line) {
  // RebuildText ends a row with a tab, which gives one extra empty field here; the loop stops at
  // m_nColumns and never reads it. A short line is filled up: "5\tx" with three columns gives "5",
  // "x" and "".
  const std::vector<CString> fields = Cut(line, u'\t', kMaxField, false);
  for (int c = 0; c < m_nColumns && m_pColumns; ++c) {
    const CString field = c < static_cast<int>(fields.size()) ? fields[static_cast<size_t>(c)] : CString();
    AddChildItem(CreateCell(m_pColumns[c], field, m_pTable, m_pCallback));
  }
}

namespace {
// Number, decimal, colour, rectangle, path and text cells have no value-changed
// callback of their own: without this an edit in one of them would stay out of
// the table text until some other cell rebuilt it, and a caller reading the
// text would lose the edit.
template <class Base>
class RebuildingCell : public Base {
 public:
  // Virtual calls made while Base is being constructed do not reach the override below, so
  // creating a cell does not set off a rebuild of the table text.
  template <class... Args>
  explicit RebuildingCell(void* table, XTPPropertyGridValueChangedCallback callback, Args&&... args)
      : Base(std::forward<Args>(args)...), m_pTable(table), m_pCallback(callback) {}
  // Base handles the value first because the callback ends in RebuildText, which reads the cells
  // back through GetValue. The row argument is 0, as RowCallback does not use it.
  void OnValueChanged(CString value) override {
    Base::OnValueChanged(value);
    if (m_pCallback) m_pCallback(m_pTable, 0, 2, value.GetString(), this);
  }

 private:
  // RowCallback casts this back to CXTPPropertyGridItemDataTable, so it must have been made from a
  // pointer of exactly that type.
  void* m_pTable;
  XTPPropertyGridValueChangedCallback m_pCallback;
};
}  // namespace

// Returns a new cell that AddCells hands to AddChildItem. Types 11 to 13 report edits through
// their own SetValueChangedCallback, the others through RebuildingCell. A new type needs one of
// these two routes, or its edits do not reach the table text.
CXTPPropertyGridItem* CXTPPropertyGridItemDataToken::CreateCell(const data_token_col_s& column, const CString& field,
                                                                void* table,
                                                                XTPPropertyGridValueChangedCallback callback) {
  const TCHAR* caption = column.caption ? column.caption : u"";
  const TCHAR* text = field.GetString();
  switch (column.type) {
    case 6:
      return new RebuildingCell<CXTPPropertyGridItemNumber>(table, callback, caption,
                                                            CXTPPropertyGridItemNumber::ParseNumber(text));
    case 7:
    case 8:
      return new RebuildingCell<CXTPPropertyGridItemDouble>(table, callback, caption,
                                                            CXTPPropertyGridItemDouble::ParseDouble(text), u"%.3lf");
    case 9: {
      // Hex digits as the cell shows them ("FF0000", also "123456").
      COLORREF color = 0;
      Str2Color(text, &color, 0, TRUE);
      return new RebuildingCell<CXTPPropertyGridItemColorCustom>(table, callback, CString(caption), color, nullptr);
    }
    case 10: {
      RECT r{};
      Str2Rect(text, &r, u';', nullptr);
      return new RebuildingCell<CMyPropertyGridItemRect>(table, callback, caption, r, nullptr);
    }
    case 11: {
      tagFRECT r{};
      Str2FRect(text, &r, u';', nullptr);
      auto* item = new CXTPPropertyGridItemFRect(caption, nullptr, r, nullptr);
      item->SetValueChangedCallback(table, callback);
      return item;
    }
    case 12: {
      int v[4];
      ReadFour(field, v);
      auto* item = new CXTPPropertyGridItemBox(caption, nullptr, v[0], v[1], v[2], v[3], nullptr);
      item->SetValueChangedCallback(table, callback);
      return item;
    }
    case 13: {
      double v[4];
      ReadFour(field, v);
      auto* item = new CXTPPropertyGridItemFBox(caption, nullptr, v[0], v[1], v[2], v[3], nullptr);
      item->SetValueChangedCallback(table, callback);
      return item;
    }
    case 14: {
      auto* item = new RebuildingCell<CXTPPropertyGridItemPath>(table, callback, caption, text, nullptr);
      item->SetFlags(3);
      return item;
    }
    // Type numbers without a case become plain text cells that keep the field as it was read.
    default:
      return new RebuildingCell<CXTPPropertyGridItem>(table, callback, caption, text);
  }
}

// ---------------------------------------------------------------------------
// Table

IMPLEMENT_DYNAMIC(CXTPPropertyGridItemDataTable, CXTPPropertyGridItem)

CXTPPropertyGridItemDataTable::CXTPPropertyGridItemDataTable(UINT id, LPCTSTR tableName,
                                                             const data_token_col_s* columns, int count,
                                                             LPCTSTR text, CString* bound)
    : CXTPPropertyGridItem(id, text, bound) {
  // The base already holds the text, but no rows exist yet; they are built in OnAddChildItem.
  InitTable(tableName, columns, count);
}

CXTPPropertyGridItemDataTable::CXTPPropertyGridItemDataTable(LPCTSTR caption, LPCTSTR tableName,
                                                             const data_token_col_s* columns, int count,
                                                             LPCTSTR text, CString* bound)
    : CXTPPropertyGridItem(caption, text, bound) {
  InitTable(tableName, columns, count);
}

void CXTPPropertyGridItemDataTable::InitTable(LPCTSTR tableName, const data_token_col_s* columns, int count) {
  m_strTableName = tableName ? tableName : u"";
  // Pointer and count are kept in step: a null array or a count of zero or less gives null and 0.
  // Loops bounded by m_nColumns can therefore index m_pColumns without a test of their own.
  m_pColumns = count > 0 ? columns : nullptr;
  m_nColumns = m_pColumns ? count : 0;
  m_nFlags = 0;  // the text is edited in the rows
}

void CXTPPropertyGridItemDataTable::SetValue(CString value) {
  CXTPPropertyGridItem::SetValue(value);
  // Without a grid just the text is stored, and OnAddChildItem builds the rows from it later. With
  // one, all rows are replaced, so a row pointer taken earlier no longer belongs to the table.
  if (GetGrid()) RebuildRows();
}

void CXTPPropertyGridItemDataTable::OnAddChildItem() {
  if (!GetInplaceButtons()->Find(kAddButtonId))
    GetInplaceButtons()->AddButton(new CXTPPropertyGridInplaceButton(kAddButtonId, u"+"));
  // Rows that already exist are kept, so a repeated call does not throw away their cells.
  if (!HasChilds()) RebuildRows();
}

void CXTPPropertyGridItemDataTable::OnInplaceButtonDown(CXTPPropertyGridInplaceButton* button) {
  if (button && button->GetID() == kAddButtonId)
    AddRow();
  else
    CXTPPropertyGridItem::OnInplaceButtonDown(button);
}

void CXTPPropertyGridItemDataTable::BuildRows(const CString& text, BOOL replace) {
  // While the flag is set, RebuildText and DeleteRow also return at once. Otherwise a callback
  // during the build could write a half-filled set of rows over the table text.
  if (m_bBuilding) return;
  m_bBuilding = TRUE;
  if (replace)
    while (HasChilds()) GetChilds()->GetAt(0)->Remove();
  // Counted after the removal above: a full rebuild starts at 1, while a row appended to two
  // existing ones gets 3.
  int number = GetChilds()->GetCount() + 1;
  for (const CString& line : Cut(text, u'\n', kMaxLine, true)) {
    auto* row = new CXTPPropertyGridItemDataToken(this, number++, &CXTPPropertyGridItemDataTable::RowCallback);
    AddChildItem(row);
    row->AddCells(line);
    if (CXTPPropertyGridView* view = GetGrid()) view->EnsureVisible(row);
  }
  m_bBuilding = FALSE;
}

void CXTPPropertyGridItemDataTable::RebuildRows() { BuildRows(GetValue(), TRUE); }

// Collects the cell values into the stored text, ending each cell with a tab and each row with a
// newline. Two rows of two cells give "1\tx\t\n2\ty\t\n", which Cut reads back as two rows.
void CXTPPropertyGridItemDataTable::RebuildText() {
  if (m_bBuilding) return;
  CString table;
  for (int i = 0; i < GetChilds()->GetCount(); ++i) {
    CXTPPropertyGridItem* item = GetChilds()->GetAt(i);
    // Closes the gap after a deletion: when the second of three rows goes, the third becomes
    // number 2 and gets the matching caption.
    if (auto* row = dynamic_cast<CXTPPropertyGridItemDataToken*>(item)) row->m_nRow = i + 1;
    item->SetCaption(RowCaption(m_strTableName, i + 1));
    CString text;
    for (int c = 0; c < item->GetChilds()->GetCount(); ++c) {
      text += item->GetChilds()->GetAt(c)->GetValue();
      text += u'\t';
    }
    item->CXTPPropertyGridItem::SetValue(text);
    table += text;
    table += u'\n';
  }
  // The base setter is named on purpose. This class's SetValue would rebuild the rows and remove
  // the very cell whose callback may still be running.
  CXTPPropertyGridItem::SetValue(table);
}

// RebuildText must follow BuildRows, since it does nothing while the building flag is set.
// Existing rows stay in place; the text gains the new row.
void CXTPPropertyGridItemDataTable::AddRow() {
  BuildRows(GetDefaultRowText(), FALSE);
  RebuildText();
  if (CXTPPropertyGrid* grid = GetPropertyGrid()) grid->RedrawControl();
}

BOOL CXTPPropertyGridItemDataTable::DeleteRow(CXTPPropertyGridItem* row) {
  // IndexOf compares the pointer with the current children before the row is used, so a row of
  // another table, or one already removed, is refused.
  if (!row || m_bBuilding || GetChilds()->IndexOf(row) < 0) return FALSE;
  row->Remove();
  RebuildText();
  return TRUE;
}

// Reads the cells as they are now and puts separators just between them, so two rows of two cells
// give "1\tx\n2\ty". The stored text differs by its closing tabs and newlines.
void CXTPPropertyGridItemDataTable::GetTableText(CString& out) const {
  out.Empty();
  for (int i = 0; i < GetChilds()->GetCount(); ++i) {
    CXTPPropertyGridItem* row = GetChilds()->GetAt(i);
    if (i) out += u'\n';
    for (int c = 0; c < row->GetChilds()->GetCount(); ++c) {
      if (c) out += u'\t';
      out += row->GetChilds()->GetAt(c)->GetValue();
    }
  }
}

// Column types 6 and 9 give "0\tFF0000", which AddRow feeds through the same parsing as a stored
// line.
CString CXTPPropertyGridItemDataTable::GetDefaultRowText() const {
  CString text;
  for (int c = 0; c < m_nColumns; ++c) {
    if (c) text += u'\t';
    text += DefaultField(m_pColumns[c].type);
  }
  return text;
}

// Gives null for a child that is not a row item.
CXTPPropertyGridItemDataToken* CXTPPropertyGridItemDataTable::GetRow(int index) const {
  return dynamic_cast<CXTPPropertyGridItemDataToken*>(GetChilds()->GetAt(index));
}

int CXTPPropertyGridItemDataTable::RowCallback(void* table, int, BYTE kind, const TCHAR*, void* item) {
  auto* self = static_cast<CXTPPropertyGridItemDataTable*>(table);
  if (!self) return 0;
  // Only for kind 4 is `item` a row; for kinds 1 and 2 it is a cell and is left alone. Other kinds
  // change nothing.
  if (kind == 4)
    self->DeleteRow(static_cast<CXTPPropertyGridItemDataToken*>(item));
  else if (kind == 1 || kind == 2)
    self->RebuildText();
  return 0;
}

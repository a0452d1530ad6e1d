#pragma once
// The grid control's model without a window: cell values (the COM _variant_t
// with the grid's text, conversion and ordering rules), columns
// (CBCGPGridColumnsInfo, and CBCGPGridColumnsInfoEx with a header of several
// lines and header cells spanning columns and lines), rows (CBCGPGridRow) and
// their items (CBCGPGridItem). Qt-free.
#include <memory>
#include <vector>

#include "platform/base/api.h"
#include "platform/base/arrays.h"
#include "platform/base/cstring.h"
#include "platform/base/oledatetime.h"
#include "platform/base/types.h"
#include "platform/kits/ado/com.h"
#include "platform/ui/geometry.h"

// Alignments of header and data texts (the header control's values).
#ifndef HDF_LEFT
#define HDF_LEFT 0
#define HDF_RIGHT 1
#define HDF_CENTER 2
#endif

// ---- cell values -----------------------------------------------------------------------
// A cell holds a COM _variant_t (platform/kits/ado/com.h). The grid shows,
// edits and sorts the types it knows: empty, the 32- and 64-bit signed and
// unsigned integers (I4, UI4, INT, UINT, I8, UI8), R8, DATE, BSTR and BOOL.
// Other types are shown through the COM text conversion and ordered by their
// numeric value where they have one.

// The value as a text ("" for empty, decimal numbers, "True"/"False", dates
// as "yyyy-mm-dd" with " hh:mm:ss" when there is a time).
PLATFORM_API CString GridValueText(const _variant_t& value);
// Converts `*value` in place to `to`; FALSE (value unchanged) when it cannot:
// a null pointer, a text that is no number, an integer outside the target's
// range or a type the grid does not edit.
PLATFORM_API BOOL GridChangeType(_variant_t* value, VARTYPE to);
// Orders two values: numbers by value, texts without letter case, empty (and
// NULL) first.
PLATFORM_API int GridCompareValues(const _variant_t& a, const _variant_t& b);

// ---- columns -------------------------------------------------------------------------
class PLATFORM_API CBCGPGridColumnsItem {
 public:
  CString m_strName;
  int m_nDefaultSize = 80;  // the width in pixels
  int m_iImage = -1;
  BOOL m_bHideNameWithImage = TRUE;
  int m_nAlign = HDF_LEFT;        // data texts
  int m_nAlignHeader = HDF_LEFT;  // the header caption
  BOOL m_bVisible = TRUE;
  BOOL m_bAllowEdit = TRUE;
};

class CBCGPGridCtrl;

class PLATFORM_API CBCGPGridColumnsInfo {
 public:
  CBCGPGridColumnsInfo() = default;
  virtual ~CBCGPGridColumnsInfo();
  CBCGPGridColumnsInfo(const CBCGPGridColumnsInfo&) = delete;
  CBCGPGridColumnsInfo& operator=(const CBCGPGridColumnsInfo&) = delete;

  // Inserts before `pos` (at the end when out of range); the new index.
  int InsertColumn(int pos, LPCTSTR caption, int width, int image = -1, BOOL hideNameWithImage = TRUE);
  BOOL DeleteColumn(int column);
  virtual void DeleteAllColumns();
  int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
  CBCGPGridColumnsItem* GetColumn(int column);
  const CBCGPGridColumnsItem* GetColumn(int column) const;

  CString GetColumnName(int column) const;
  BOOL SetColumnName(int column, LPCTSTR caption);
  int GetColumnWidth(int column) const;
  BOOL SetColumnWidth(int column, int width);
  int GetColumnImage(int column) const;
  BOOL GetColumnVisible(int column) const;
  BOOL SetColumnVisible(int column, BOOL visible);
  int GetColumnAlign(int column) const;
  BOOL SetColumnAlign(int column, int align);
  int GetHeaderAlign(int column) const;
  BOOL SetHeaderAlign(int column, int align);
  BOOL GetColumnEditable(int column) const;
  BOOL SetColumnEditable(int column, BOOL editable);

  // The sort column (-1 none) and direction; the grid draws a sort mark on it.
  void SetSortColumn(int column, BOOL ascending);
  int GetSortColumn() const { return m_nSortColumn; }
  BOOL IsSortAscending() const { return m_bAscending; }

  // The grid whose columns these are (set by the grid).
  void SetOwner(CBCGPGridCtrl* grid) { m_pOwner = grid; }
  CBCGPGridCtrl* GetOwner() const { return m_pOwner; }

 protected:
  std::vector<CBCGPGridColumnsItem> m_columns;
  int m_nSortColumn = -1;
  BOOL m_bAscending = TRUE;
  CBCGPGridCtrl* m_pOwner = nullptr;
};

// A header cell over several columns and header lines.
struct PLATFORM_API CBCGPMultiLineHeaderItem {
  CUIntArray m_arrColumns;  // the columns it spans (in order)
  int m_nFirstLine = 0;
  int m_nLineCount = 1;
  CString m_strCaption;
  int m_nAlign = HDF_CENTER;
  CRect m_rect;  // placed by ReposHeaderItems (client coordinates; empty: not shown)
};

class PLATFORM_API CBCGPGridColumnsInfoEx : public CBCGPGridColumnsInfo {
 public:
  // Lines of the header (1 or more; the owner makes the header that tall).
  void SetHeaderLineCount(int lines) { m_nHeaderLineCount = lines < 1 ? 1 : lines; }
  int GetHeaderLineCount() const { return m_nHeaderLineCount; }
  // Captions of header cells and columns wrap at word breaks when on.
  void SetHeaderMultiLine(BOOL on) { m_bMultiLine = on; }
  BOOL IsHeaderMultiLine() const { return m_bMultiLine; }
  // The caption of one column wraps at word breaks (also when the whole header does not).
  void SetColumnMultiLine(int column, BOOL on);
  BOOL IsColumnMultiLine(int column) const;

  // A header cell spanning `columns` over the lines [firstLine, firstLine +
  // lineCount); its index, -1 when the columns list is empty, names a missing
  // column or the lines fall outside the header.
  int AddHeaderItem(const CUIntArray* columns, int firstLine, int lineCount, LPCTSTR caption, int align = HDF_CENTER);
  int GetHeaderItemCount() const { return static_cast<int>(m_items.size()); }
  const CBCGPMultiLineHeaderItem* GetHeaderItem(int index) const;
  void RemoveAllHeaderItems() { m_items.clear(); }
  void DeleteAllColumns() override;

  // Places the header cells over the owner's current column rectangles.
  void ReposHeaderItems();
  // Before drawing and printing the header: the cells placed again.
  void PrepareDrawHeader() { ReposHeaderItems(); }
  void PreparePrintHeader() { ReposHeaderItems(); }
  // The first header line not covered by a header cell of `column`, and how
  // many lines from there the column's own caption takes (0: none).
  void GetColumnCaptionLines(int column, int* firstLine, int* lineCount) const;

 private:
  int m_nHeaderLineCount = 1;
  BOOL m_bMultiLine = FALSE;
  std::vector<int> m_multiLineColumns;
  std::vector<CBCGPMultiLineHeaderItem> m_items;
};

// ---- rows and items ------------------------------------------------------------------
class CBCGPGridRow;

class PLATFORM_API CBCGPGridItem {
 public:
  CBCGPGridItem() = default;
  explicit CBCGPGridItem(const _variant_t& value, DWORD_PTR data = 0) : m_varValue(value), m_dwData(data) {}
  virtual ~CBCGPGridItem() = default;

  const _variant_t& GetValue() const { return m_varValue; }
  virtual void SetValue(const _variant_t& value, BOOL redraw = TRUE);
  // The text shown: the value's text.
  virtual CString GetLabel() const { return GridValueText(m_varValue); }
  // Takes an edited text: numbers stay numbers (a text that is no number of
  // the item's type is refused with FALSE), texts are kept as they are.
  virtual BOOL SetLabel(LPCTSTR text);

  void AllowEdit(BOOL allow = TRUE) { m_bAllowEdit = allow; }
  BOOL IsAllowEdit() const { return m_bAllowEdit; }
  void SetReadOnly(BOOL readOnly = TRUE) { m_bAllowEdit = !readOnly; }
  BOOL IsReadOnly() const { return !m_bAllowEdit; }
  DWORD_PTR GetData() const { return m_dwData; }
  void SetData(DWORD_PTR data) { m_dwData = data; }
  CBCGPGridRow* GetParentRow() const { return m_pRow; }
  int GetColumnId() const { return m_nColumn; }

 protected:
  _variant_t m_varValue;
  DWORD_PTR m_dwData = 0;
  BOOL m_bAllowEdit = TRUE;
  CBCGPGridRow* m_pRow = nullptr;
  int m_nColumn = -1;
  friend class CBCGPGridRow;
};

class PLATFORM_API CBCGPGridRow {
 public:
  // A row of `columns` empty items.
  explicit CBCGPGridRow(int columns = 0, DWORD_PTR data = 0);
  virtual ~CBCGPGridRow();
  CBCGPGridRow(const CBCGPGridRow&) = delete;
  CBCGPGridRow& operator=(const CBCGPGridRow&) = delete;

  int GetItemCount() const { return static_cast<int>(m_items.size()); }
  // The item of a column; null out of range.
  CBCGPGridItem* GetItem(int column) const;
  // Replaces (or appends at the end) the item of a column; the row owns it.
  BOOL ReplaceItem(int column, CBCGPGridItem* item);
  void AddItem(CBCGPGridItem* item);
  void SetData(DWORD_PTR data) { m_dwData = data; }
  DWORD_PTR GetData() const { return m_dwData; }
  void SetReadOnly(BOOL readOnly = TRUE) { m_bReadOnly = readOnly; }
  BOOL IsReadOnly() const { return m_bReadOnly; }
  // Hidden by the filter bar.
  BOOL IsFiltered() const { return m_bFiltered; }
  // Chosen by the user or the owner, besides the current selection (see
  // CBCGPGridCtrl::SelectRow); IsSelected also answers for the current row.
  BOOL IsSelected() const;
  void SetSelected(BOOL selected) { m_bSelected = selected; }
  // Edited since the owner last marked it saved (the owner keeps it).
  BOOL IsModified() const { return m_bModified; }
  void SetModified(BOOL modified) { m_bModified = modified; }
  // Position among the grid's rows (-1 outside a grid).
  int GetRowId() const { return m_nIdRow; }
  CBCGPGridCtrl* GetOwnerList() const { return m_pWndList; }

 protected:
  std::vector<std::unique_ptr<CBCGPGridItem>> m_items;
  DWORD_PTR m_dwData = 0;
  BOOL m_bReadOnly = FALSE;
  BOOL m_bFiltered = FALSE;
  BOOL m_bSelected = FALSE;
  BOOL m_bModified = FALSE;
  int m_nIdRow = -1;
  CBCGPGridCtrl* m_pWndList = nullptr;
  friend class CBCGPGridCtrl;
};

#pragma once
// The grid control's model without a window: the cell value (_variant_t),
// columns (CBCGPGridColumnsInfo, and CBCGPGridColumnsInfoEx with a header of
// several lines and header cells spanning columns and lines), rows
// (CBCGPGridRow) and their items (CBCGPGridItem). Qt-free.
#include <memory>
#include <vector>

#include "platform/base/api.h"
#include "platform/base/arrays.h"
#include "platform/base/cstring.h"
#include "platform/base/oledatetime.h"
#include "platform/base/types.h"
#include "platform/ui/geometry.h"

// Alignments of header and data texts (the header control's values).
#ifndef HDF_LEFT
#define HDF_LEFT 0
#define HDF_RIGHT 1
#define HDF_CENTER 2
#endif

// Value types of _variant_t.
using VARTYPE = unsigned short;
enum : VARTYPE {
  VT_EMPTY = 0,
  VT_I4 = 3,
  VT_R8 = 5,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_BOOL = 11,
  VT_UI4 = 19,
  VT_I8 = 20,
  VT_UI8 = 21,
  VT_INT = 22,
  VT_UINT = 23,
};

// A cell value: empty, a 32-bit signed or unsigned integer, a machine
// integer, a double, a date (days since 30 Dec 1899), a text or a bool.
class PLATFORM_API _variant_t {
 public:
  _variant_t() = default;
  _variant_t(long v) : vt(VT_I4), lVal(v) {}                    // NOLINT(google-explicit-constructor)
  _variant_t(int v) : vt(VT_I4), lVal(v) {}                     // NOLINT(google-explicit-constructor)
  _variant_t(unsigned long v) : vt(VT_UI4), ulVal(static_cast<ULONG>(v)) {}  // NOLINT
  _variant_t(unsigned int v) : vt(VT_UI4), ulVal(v) {}          // NOLINT(google-explicit-constructor)
  _variant_t(double v) : vt(VT_R8), dblVal(v) {}                // NOLINT(google-explicit-constructor)
  _variant_t(bool v) : vt(VT_BOOL), boolVal(v ? -1 : 0) {}      // NOLINT(google-explicit-constructor)
  _variant_t(LPCTSTR text) : vt(VT_BSTR), bstrVal(text ? text : u"") {}  // NOLINT
  _variant_t(const CString& text) : vt(VT_BSTR), bstrVal(text) {}        // NOLINT
  static _variant_t FromDate(DATE d) {
    _variant_t v;
    v.vt = VT_DATE;
    v.date = d;
    return v;
  }
  static _variant_t FromInt64(long long v, bool isUnsigned = false) {
    _variant_t r;
    r.vt = isUnsigned ? VT_UI8 : VT_I8;
    r.llVal = v;
    return r;
  }

  // Converts in place; FALSE (value unchanged) when it cannot: a text that is
  // no number, or an integer outside the target's range.
  BOOL ChangeType(VARTYPE to);
  // The value as a text ("" for empty, decimal numbers, "True"/"False",
  // dates as "yyyy-mm-dd" with " hh:mm:ss" when there is a time).
  CString ToText() const;
  // Orders two values: numbers by value, texts without letter case, empty first.
  static int Compare(const _variant_t& a, const _variant_t& b);
  bool operator==(const _variant_t& o) const;

  VARTYPE vt = VT_EMPTY;
  union {
    long lVal = 0;
    ULONG ulVal;
    long long llVal;
    unsigned long long ullVal;
    double dblVal;
    DATE date;
    short boolVal;
  };
  CString bstrVal;
};

// VariantChangeType of the system: `*out` = `in` converted; S_OK or E_FAIL.
PLATFORM_API long VariantChangeType(_variant_t* out, const _variant_t* in, unsigned short flags, VARTYPE to);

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
  virtual CString GetLabel() const { return m_varValue.ToText(); }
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
  // Position among the grid's rows (-1 outside a grid).
  int GetRowId() const { return m_nIdRow; }
  CBCGPGridCtrl* GetOwnerList() const { return m_pWndList; }

 protected:
  std::vector<std::unique_ptr<CBCGPGridItem>> m_items;
  DWORD_PTR m_dwData = 0;
  BOOL m_bReadOnly = FALSE;
  BOOL m_bFiltered = FALSE;
  int m_nIdRow = -1;
  CBCGPGridCtrl* m_pWndList = nullptr;
  friend class CBCGPGridCtrl;
};

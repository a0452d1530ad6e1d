#pragma once
// The grid control window (CBCGPGridCtrl): the model of grid_model.h shown
// in a child window with a column header (one line; a derived grid may make
// it taller and lay spanning cells over it through CBCGPGridColumnsInfoEx),
// a row header, a filter bar under the header, a sort mark, selection of
// cells or whole rows and in-place editing of items. Only the rows on screen
// are drawn. The column layout (widths, visibility, sort) is kept in the
// application profile by SaveState/LoadState. The view underneath is a
// painted Qt widget; this header is Qt-free.
//
// The owner (the parent window) hears of an edited item by the message
// BCGM_GRID_ITEM_CHANGED and of a new selection by BCGM_GRID_SEL_CHANGED
// (wParam the control id, lParam a BCGPGRID_ITEM_INFO*).
#include "platform/base/api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/kits/grid/grid_model.h"
#include "platform/ui/dc.h"
#include "platform/ui/geometry.h"
#include "platform/ui/wnd.h"

struct CPrintInfo;
struct GridViewImpl;

#define BCGM_GRID_ITEM_CHANGED (WM_USER + 0x6B01)
#define BCGM_GRID_SEL_CHANGED (WM_USER + 0x6B02)

struct BCGPGRID_ITEM_INFO {
  CBCGPGridItem* pItem = nullptr;
  int nRow = -1;  // index among the grid's rows
  int nCol = -1;
  LPARAM lParam = 0;
};

// EnableHeader flags (stored; sorting by a header click needs BCGP_GRID_HEADER_SORT).
#define BCGP_GRID_HEADER_MOVE_ITEMS 0x0001
#define BCGP_GRID_HEADER_HIDE_ITEMS 0x0002
#define BCGP_GRID_HEADER_SORT 0x0004
#define BCGP_GRID_HEADER_SELECT 0x0008

class PLATFORM_API CBCGPGridCtrl : public CWnd {
 public:
  CBCGPGridCtrl();
  ~CBCGPGridCtrl() override;

  using CWnd::Create;
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  BOOL DestroyWindow() override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnDestroy() override;
  void OnSize(UINT type, int cx, int cy) override;

  // ---- columns (through GetColumnsInfo, which a derived grid may replace) ----
  virtual CBCGPGridColumnsInfo& GetColumnsInfo() { return m_Columns; }
  virtual const CBCGPGridColumnsInfo& GetColumnsInfo() const { return m_Columns; }
  int InsertColumn(int pos, LPCTSTR caption, int width, int image = -1, BOOL hideNameWithImage = TRUE);
  void DeleteAllColumns();
  int GetColumnCount() const { return GetColumnsInfo().GetColumnCount(); }
  CString GetColumnName(int column) const { return GetColumnsInfo().GetColumnName(column); }
  int GetColumnWidth(int column) const { return GetColumnsInfo().GetColumnWidth(column); }
  BOOL SetColumnWidth(int column, int width);
  BOOL GetColumnVisible(int column) const { return GetColumnsInfo().GetColumnVisible(column); }
  BOOL SetColumnVisible(int column, BOOL visible);
  BOOL SetColumnAlign(int column, int align) { return GetColumnsInfo().SetColumnAlign(column, align); }
  int GetColumnAlign(int column) const { return GetColumnsInfo().GetColumnAlign(column); }
  BOOL SetHeaderAlign(int column, int align) { return GetColumnsInfo().SetHeaderAlign(column, align); }
  int GetHeaderAlign(int column) const { return GetColumnsInfo().GetHeaderAlign(column); }

  // ---- rows ----
  // A new row with one empty item per column (not yet in the grid).
  virtual CBCGPGridRow* CreateRow(int columns);
  CBCGPGridRow* CreateRow() { return CreateRow(GetColumnCount()); }
  // Appends a row (the grid owns it); its index.
  int AddRow(CBCGPGridRow* row, BOOL redraw = TRUE);
  BOOL RemoveRow(int index, BOOL redraw = TRUE);
  void RemoveAll();
  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  CBCGPGridRow* GetRow(int index) const;
  // Rows shown (not hidden by the filter bar), in order.
  int GetShownRowCount() const { return static_cast<int>(m_shown.size()); }
  CBCGPGridRow* GetShownRow(int position) const;

  // ---- switches ----
  void SetReadOnly(BOOL readOnly = TRUE);
  BOOL IsReadOnly() const { return m_bReadOnly; }
  // A click selects the whole row; items are then not edited by the mouse.
  void SetWholeRowSel(BOOL wholeRow = TRUE);
  BOOL IsWholeRowSel() const { return m_bWholeRowSel; }
  void EnableMarkSortedColumn(BOOL mark = TRUE, BOOL redraw = TRUE);
  BOOL IsMarkSortedColumn() const { return m_bMarkSortedColumn; }
  void EnableHeader(BOOL enable = TRUE, DWORD flags = BCGP_GRID_HEADER_MOVE_ITEMS | BCGP_GRID_HEADER_SORT);
  BOOL IsHeaderEnabled() const { return m_bHeader; }
  DWORD GetHeaderFlags() const { return m_dwHeaderFlags; }
  // A row header `width` pixels wide (flags stored).
  void EnableRowHeader(BOOL enable = TRUE, DWORD flags = static_cast<DWORD>(-1), int width = 30);
  BOOL IsRowHeaderEnabled() const { return m_bRowHeader; }
  int GetRowHeaderWidth() const { return m_bRowHeader ? m_nRowHeaderWidth : 0; }
  // The look: a colour-theme number, stored; the grid draws its one look.
  void SetColorTheme(int theme) { m_nColorTheme = theme; }
  int GetColorTheme() const { return m_nColorTheme; }

  // ---- sorting ----
  // Sorts the rows by a column's values (stable); the column gets the sort mark.
  void Sort(int column, BOOL ascending = TRUE);
  int GetSortColumn() const { return GetColumnsInfo().GetSortColumn(); }

  // ---- filter bar ----
  // A row of filter texts under the header, one a column; rows that a filter
  // text refuses (IsItemFilteredByFilterBar) are hidden. `emptyText` is drawn
  // in a filter box without text; `columns` null: every column has a box.
  void EnableFilterBar(BOOL enable = TRUE, LPCTSTR emptyText = u"", BOOL caseSensitive = FALSE,
                       const CUIntArray* columns = nullptr, BOOL filterOnTyping = TRUE);
  BOOL IsFilterBarEnabled() const { return m_bFilterBar; }
  CString GetFilterBarEmptyText() const { return m_strFilterEmpty; }
  BOOL IsFilterCaseSensitive() const { return m_bFilterCase; }
  BOOL IsFilterOnTyping() const { return m_bFilterOnTyping; }
  BOOL HasFilterBox(int column) const;
  // Sets a column's filter text and filters the rows again.
  BOOL SetFilterBarText(int column, LPCTSTR text);
  CString GetFilterBarText(int column) const;
  // Re-evaluates every row against the filter texts; the number of rows shown.
  int ApplyFilterBar();
  // TRUE when the row of `item` is to be hidden by the filter text of
  // `column`. The grid's rule: the item's label does not contain the text
  // (letter case ignored unless the bar is case-sensitive).
  virtual BOOL IsItemFilteredByFilterBar(CBCGPGridItem* item, int column, const CString& filter);

  // ---- selection and editing ----
  // Selects the shown row at `position` (and the item of `column`); -1 clears.
  BOOL SetCurSel(int position, int column = -1);
  CBCGPGridRow* GetCurSel() const;
  // Adds the row at `index` to the chosen rows (or takes it out); without
  // `add` the other rows are taken out first. FALSE for no such row.
  BOOL SelectRow(int index, BOOL add = TRUE);
  // Takes every row out of the chosen rows (the current row stays current).
  void ClearRowSelection();
  CBCGPGridItem* GetCurSelItem() const;
  int GetCurSelColumn() const { return m_nSelColumn; }
  // Opens the in-place editor on the item; FALSE when it may not be edited
  // (read-only grid, row, column or item, or no such cell).
  BOOL EditItem(CBCGPGridRow* row, int column);
  BOOL IsEditing() const;
  // Ends an open edit, taking its text when `apply`.
  void EndEditItem(BOOL apply = TRUE);
  // May the item be edited now (the read-only switches of grid, row, column and item).
  BOOL CanEditItem(CBCGPGridRow* row, int column) const;
  // An item took an edited value: the owner hears BCGM_GRID_ITEM_CHANGED.
  virtual void OnItemChanged(CBCGPGridItem* item, int row, int column);

  // ---- state in the application profile ----
  // Section `name` (with "-<index>" for an index other than 0 and -1), entry
  // "ColumnsLayout": the columns' widths, visibility and the sort column.
  virtual BOOL SaveState(LPCTSTR name, int index = 0);
  // Nothing is saved by a grid without columns (FALSE).
  // Restores a saved layout; a layout of other columns (count or captions) is
  // ignored (FALSE). Read while the grid has no columns yet, the layout waits
  // for the next AdjustLayout and is taken then when it fits the columns.
  virtual BOOL LoadState(LPCTSTR name, int index = 0);

  // ---- layout and drawing ----
  // Takes a layout waiting from LoadState, lays out again (the header
  // rectangle, header cells, scroll ranges) and repaints.
  virtual void AdjustLayout();
  // Height of one header line and of a row in pixels.
  int GetBaseHeaderHeight() const;
  int GetRowHeight() const;
  // The header rectangle in client coordinates.
  CRect GetHeaderRect() const { return m_rectHeader; }
  // Left and right edge of a visible column in client coordinates; FALSE when hidden or missing.
  BOOL GetColumnEdges(int column, int* left, int* right) const;
  // The client rectangle of a shown row (empty when off screen or filtered).
  CRect GetRowRect(CBCGPGridRow* row) const;
  int GetTopPosition() const;
  void SetTopPosition(int position);
  // Repaints at once.
  void UpdateNow();

  // Hooks of the header. OnGetHeaderRect: the header's rectangle inside the
  // grid rectangle `rectGrid` (one header line tall). OnDrawHeader draws the
  // header into m_rectHeader: the captions of the columns and, with
  // CBCGPGridColumnsInfoEx, its spanning header cells. OnPrintHeader draws it
  // for printing. OnPosSizeChanged follows every change of position, size or
  // scroll. OnTrackHeader: may the user drag column edges (TRUE).
  virtual CRect OnGetHeaderRect(CDC* dc, const CRect& rectGrid);
  virtual void OnDrawHeader(CDC* dc);
  virtual void OnPrintHeader(CDC* dc, CPrintInfo* info);
  virtual void OnPosSizeChanged();
  virtual BOOL OnTrackHeader() { return TRUE; }

  const GridViewImpl* ViewImpl() const { return m_pView; }

 protected:
  // Draws the header inside `rect` (the columns start at `left`).
  void DrawHeaderInto(CDC* dc, const CRect& rect);
  void RebuildShown();
  void LayoutChanged();
  BOOL ApplyLayout(const BYTE* data, UINT size);
  void NotifyOwner(UINT message, CBCGPGridItem* item, int row, int column);

  CBCGPGridColumnsInfo m_Columns;
  std::vector<std::unique_ptr<CBCGPGridRow>> m_rows;
  std::vector<int> m_shown;  // indexes of the rows shown, in order
  std::vector<CString> m_filters;
  std::vector<BOOL> m_filterBoxes;  // empty: every column
  CRect m_rectHeader;
  BOOL m_bReadOnly = FALSE;
  BOOL m_bWholeRowSel = FALSE;
  BOOL m_bMarkSortedColumn = TRUE;
  BOOL m_bHeader = TRUE;
  DWORD m_dwHeaderFlags = BCGP_GRID_HEADER_MOVE_ITEMS | BCGP_GRID_HEADER_SORT;
  BOOL m_bRowHeader = FALSE;
  DWORD m_dwRowHeaderFlags = 0;
  int m_nRowHeaderWidth = 30;
  int m_nColorTheme = 0;
  BOOL m_bFilterBar = FALSE;
  CString m_strFilterEmpty;
  BOOL m_bFilterCase = FALSE;
  BOOL m_bFilterOnTyping = TRUE;
  int m_nSelPosition = -1;  // among the shown rows
  int m_nSelColumn = -1;
  std::vector<BYTE> m_pendingLayout;
  GridViewImpl* m_pView = nullptr;
  friend struct GridViewImpl;
  friend class GridView;
};

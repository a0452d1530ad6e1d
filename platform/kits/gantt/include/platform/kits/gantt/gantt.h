#pragma once
// The Gantt chart: a window-free model of tasks (CBCGPGanttItem) kept in an
// item storage with their connections and the selection, a time scale with
// zoom steps and the row layout used for painting and hit tests; the control
// window (CBCGPGanttControl) with a task grid on the left and the chart on the
// right, and the view (CBCGPGanttView) that holds a control and prints it.
//
// Rows are the storage's items in order. Only the rows in view are painted;
// the chart owns the vertical and horizontal scroll bars and the grid follows
// its vertical position. A milestone is an item whose start equals its
// finish. Progress is a fraction (1 = 100 %); an item with progress 1 is
// completed.
//
// Notifications to the control's owner (its parent window), sent:
//  - BCGM_GANTT_CONTROL_WRITE_ITEM_DATA_TO_GRID after the control wrote an
//    item's values into its grid row (lParam: the BCGP_GANTT_CONTROL_ROW).
//  - BCGM_GANTT_CHART_DBLCLICKITEM on a double click on an item of the chart
//    (wParam: the mouse flags, lParam: the item); the view turns it into
//    OnChartDoubleClickItem.
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/api.h"
#include "platform/base/cstring.h"
#include "platform/base/oledatetime.h"
#include "platform/base/types.h"
#include "platform/kits/gantt/gantt_controls.h"
#include "platform/kits/grid/grid_model.h"
#include "platform/ui/dc.h"
#include "platform/ui/geometry.h"
#include "platform/ui/print.h"
#include "platform/ui/view.h"
#include "platform/ui/wnd.h"

// Connection types: which end of the source item the destination item's end
// depends on.
#define BCGPGANTTLINK_START_TO_START 1
#define BCGPGANTTLINK_START_TO_FINISH 2
#define BCGPGANTTLINK_FINISH_TO_FINISH 3
#define BCGPGANTTLINK_FINISH_TO_START 4

// The automatic colour of an item's bar or completed part.
#define BCGP_GANTT_AUTO_COLOR ((COLORREF)0xFF000000)

// Registered messages (see above).
PLATFORM_API extern const UINT BCGM_GANTT_CONTROL_WRITE_ITEM_DATA_TO_GRID;
PLATFORM_API extern const UINT BCGM_GANTT_CHART_DBLCLICKITEM;

class CBCGPGanttItemStorage;
class CBCGPGanttControl;

// ---- items ---------------------------------------------------------------------------------------

class PLATFORM_API CBCGPGanttItem {
 public:
  CBCGPGanttItem();
  virtual ~CBCGPGanttItem() = default;
  CBCGPGanttItem(const CBCGPGanttItem&) = delete;
  CBCGPGanttItem& operator=(const CBCGPGanttItem&) = delete;

  CString GetName() const { return name_; }
  void SetName(LPCTSTR name);
  BOOL IsGroupItem() const { return group_; }
  void SetGroupItem(BOOL group);
  // 0 for a top-level row; negative levels are taken as 0.
  int GetHierarchyLevel() const { return level_; }
  void SetHierarchyLevel(int level);
  // A finish before the start is taken as the start (a zero-length item); an
  // invalid date leaves the interval as it was and answers FALSE.
  BOOL SetInterval(const COleDateTime& start, const COleDateTime& finish);
  COleDateTime GetStartTime() const { return start_; }
  COleDateTime GetFinishTime() const { return finish_; }
  COleDateTimeSpan GetDuration() const { return finish_ - start_; }
  BOOL IsMilestone() const { return start_ == finish_; }
  // Kept within 0..1 (a value that is no number is 0).
  double GetProgress() const { return progress_; }
  void SetProgress(double progress);
  BOOL IsCompleted() const { return progress_ >= 1.0; }
  // Completed: progress 1; not completed: progress 0 (when it was 1).
  void SetCompleted(BOOL completed = TRUE);
  COLORREF GetPrimaryColor() const { return primary_; }
  void SetPrimaryColor(COLORREF colour);
  COLORREF GetCompleteColor() const { return complete_; }
  void SetCompleteColor(COLORREF colour);
  BOOL IsSelected() const { return selected_; }
  DWORD_PTR GetData() const { return data_; }
  void SetData(DWORD_PTR data) { data_ = data; }
  CBCGPGanttItemStorage* GetStorage() const { return storage_; }
  // The item's row in its storage; -1 when it is not stored.
  int GetRow() const { return index_; }

 private:
  friend class CBCGPGanttItemStorage;
  void Changed();
  CString name_;
  BOOL group_ = FALSE;
  int level_ = 0;
  COleDateTime start_, finish_;
  double progress_ = 0;
  COLORREF primary_ = BCGP_GANTT_AUTO_COLOR;
  COLORREF complete_ = BCGP_GANTT_AUTO_COLOR;
  BOOL selected_ = FALSE;
  DWORD_PTR data_ = 0;
  CBCGPGanttItemStorage* storage_ = nullptr;
  int index_ = -1;  // the row in the storage
};

struct CBCGPGanttConnection {
  CBCGPGanttItem* m_pSourceItem = nullptr;
  CBCGPGanttItem* m_pDestItem = nullptr;
  int m_LinkType = BCGPGANTTLINK_FINISH_TO_START;
};

// The items (owned), their connections and the selection in the order the
// items were selected. Removing an item removes its connections and its
// selection.
class PLATFORM_API CBCGPGanttItemStorage {
 public:
  enum Change { itemAdded, itemChanged, itemRemoving, connectionsChanged, selectionChanged };
  using Listener = std::function<void(Change, CBCGPGanttItem*)>;

  CBCGPGanttItemStorage() = default;
  ~CBCGPGanttItemStorage();
  CBCGPGanttItemStorage(const CBCGPGanttItemStorage&) = delete;
  CBCGPGanttItemStorage& operator=(const CBCGPGanttItemStorage&) = delete;

  // Takes the item over; FALSE (and the caller keeps it) for null or an item
  // already in a storage. index -1 or beyond the end appends.
  BOOL Insert(int index, CBCGPGanttItem* item);
  BOOL Add(CBCGPGanttItem* item) { return Insert(-1, item); }
  // Deletes the item; FALSE when it is not stored here.
  BOOL Remove(CBCGPGanttItem* item);
  void RemoveAll();
  int GetCount() const { return static_cast<int>(items_.size()); }
  CBCGPGanttItem* GetItem(int index) const;
  // -1: not stored. Safe for any pointer (also one to an item gone since).
  int IndexOf(const CBCGPGanttItem* item) const;
  BOOL Contains(const CBCGPGanttItem* item) const { return IndexOf(item) >= 0; }
  // The hierarchy by levels in row order: an item's parent is the nearest
  // row above it of a lower level (null for level 0 or none); its children
  // are the rows below it of a higher level up to the next row of its level
  // or lower.
  CBCGPGanttItem* GetParentItem(const CBCGPGanttItem* item) const;
  std::vector<CBCGPGanttItem*> GetChildItems(const CBCGPGanttItem* item) const;

  // Null when an item is not stored, both are the same item or the
  // connection (in this direction) exists already.
  CBCGPGanttConnection* AddConnection(CBCGPGanttItem* source, CBCGPGanttItem* dest, int linkType);
  // Removes the connection from `source` to `dest` only.
  BOOL RemoveConnection(CBCGPGanttItem* source, CBCGPGanttItem* dest);
  CBCGPGanttConnection* FindConnection(const CBCGPGanttItem* source, const CBCGPGanttItem* dest) const;
  int GetConnectionCount() const { return static_cast<int>(links_.size()); }
  const CBCGPGanttConnection* GetConnection(int index) const;

  void SelectItem(CBCGPGanttItem* item, BOOL select);
  void ClearSelection();
  // The selected items, first selected first.
  const std::vector<CBCGPGanttItem*>& GetSelectedItems() const { return selection_; }
  int GetSelectedItemsCount() const { return static_cast<int>(selection_.size()); }

  void SetListener(Listener listener) { listener_ = std::move(listener); }
  // Earliest start and latest finish of all items; FALSE when there are none.
  BOOL GetRange(COleDateTime* first, COleDateTime* last) const;

 private:
  friend class CBCGPGanttItem;
  void Notify(Change change, CBCGPGanttItem* item) const {
    if (listener_) listener_(change, item);
  }
  void Renumber(size_t from);
  std::vector<CBCGPGanttItem*> items_;
  std::vector<std::unique_ptr<CBCGPGanttConnection>> links_;
  std::vector<CBCGPGanttItem*> selection_;
  Listener listener_;
};

// ---- time scale and layout -----------------------------------------------------------------------

// The chart's time axis: the date at its left edge and a zoom step. Each step
// has a number of pixels per day and the units of the header's two lines.
class PLATFORM_API CBCGPGanttTimeScale {
 public:
  enum Unit { unitHour, unitQuarterDay, unitDay, unitWeek, unitMonth, unitYear };
  struct Step {
    double pixelsPerDay;
    Unit upper, lower;
  };
  static int GetStepCount();
  static const Step& GetStepInfo(int step);
  static constexpr int kDefaultStep = 3;

  int GetStep() const { return step_; }
  // FALSE when out of range (the step stays).
  BOOL SetStep(int step);
  // One step finer / coarser; FALSE at the finest / coarsest step.
  BOOL Increase() { return SetStep(step_ + 1); }
  BOOL Decrease() { return SetStep(step_ - 1); }
  double PixelsPerDay() const { return GetStepInfo(step_).pixelsPerDay; }
  COleDateTime GetLeftDate() const { return left_; }
  void SetLeftDate(const COleDateTime& date) { left_ = date; }
  // x in chart pixels (0 = the left edge) of a date, and back.
  double DateToX(const COleDateTime& date) const;
  COleDateTime XToDate(double x) const;
  // The first boundary of `unit` after `date` (day boundaries at midnight,
  // weeks on Mondays, months and years on their first day).
  static COleDateTime NextBoundary(const COleDateTime& date, Unit unit);
  static COleDateTime Floor(const COleDateTime& date, Unit unit);
  static CString Label(const COleDateTime& date, Unit unit);

 private:
  int step_ = kDefaultStep;
  COleDateTime left_;
};

// Where rows and bars lie in the chart's client area for a row height, a
// header height, the first row in view and the time scale.
struct PLATFORM_API CBCGPGanttLayout {
  int rowHeight = 22;
  int headerHeight = 40;
  int topRow = 0;
  int rowCount = 0;
  CRect client;
  const CBCGPGanttTimeScale* scale = nullptr;

  // Rows that fit into the client area below the header (partly shown ones included).
  int RowsInView() const;
  // The rows in view: [*first, *last); empty when last == first.
  void VisibleRows(int* first, int* last) const;
  // The row at a client y; -1 for the header or beyond the rows.
  int RowFromY(int y) const;
  CRect RowRect(int row) const;
  // The bar of an item in its row: a task's bar, a group's thinner bar, a
  // milestone's diamond box around its date.
  CRect BarRect(const CBCGPGanttItem& item, int row) const;
};

// ---- grid cells ----------------------------------------------------------------------------------

// The flags of date cells are those of the picker (gantt_controls.h).

// A cell of a date (VT_DATE); it shows the date, the time or both.
class PLATFORM_API CBCGPGridDateTimeItem : public CBCGPGridItem {
 public:
  CBCGPGridDateTimeItem() = default;
  explicit CBCGPGridDateTimeItem(const COleDateTime& date, DWORD_PTR data = 0,
                                 UINT flags = CBCGPDateTimeCtrl::DTM_DATE | CBCGPDateTimeCtrl::DTM_TIME);
  void SetDateTime(const COleDateTime& date, UINT flags = CBCGPDateTimeCtrl::DTM_DATE | CBCGPDateTimeCtrl::DTM_TIME,
                   BOOL redraw = TRUE);
  // The value as a date: converted from another variant type; an invalid
  // date when it cannot be.
  COleDateTime GetDateTime() const;
  UINT GetFlags() const { return flags_; }
  CString GetLabel() const override;  // "%Y-%m-%d", "%H:%M" or both
  BOOL SetLabel(LPCTSTR text) override;

 private:
  UINT flags_ = CBCGPDateTimeCtrl::DTM_DATE | CBCGPDateTimeCtrl::DTM_TIME;
};

// A cell of a fraction shown in percent ("%d%%"), 0 to 100 %.
class PLATFORM_API CBCGPGridPercentItem : public CBCGPGridItem {
 public:
  CBCGPGridPercentItem() : CBCGPGridItem(_variant_t(0.0)) {}
  explicit CBCGPGridPercentItem(double fraction, DWORD_PTR data = 0);
  double GetPercent() const;  // the fraction
  void SetPercent(double fraction, BOOL redraw = TRUE);
  // The shown text: FormatItem.
  CString GetLabel() const override { return FormatItem(); }
  // "42" or "42%"; FALSE for other texts (the value stays).
  BOOL SetLabel(LPCTSTR text) override;
  // "%d%%" of the value in whole percent.
  virtual CString FormatItem() const;
  // Paints the cell's value into `rect` of the grid: the text and, right of
  // it, a bar filled in proportion to the value.
  virtual void OnDrawValue(CDC* dc, CRect rect);

  // Editing in place: OnEdit marks the cell as being edited, makes the edit
  // over `rect` of the grid window (CreateInPlaceEdit) and fills it with the
  // shown text or, when the edit was made without the default format, with
  // FormatItem() of the cell being edited. FALSE when no edit was made.
  virtual BOOL OnEdit(CWnd* grid, const CRect& rect);
  // A single-line edit, child of the grid; `defaultFormat` (TRUE on entry)
  // may be cleared to have the cell format the edit's text itself.
  virtual CEdit* CreateInPlaceEdit(CWnd* grid, const CRect& rect, BOOL& defaultFormat);
  // Takes the edit's text (SetLabel) and closes the edit; FALSE when the text
  // was refused (the value stays) or nothing was being edited.
  virtual BOOL OnEndEdit();
  // Closes the edit and keeps the value.
  void CancelEdit();
  BOOL IsInPlaceEditing() const { return m_bInPlaceEdit; }
  CEdit* GetInPlaceEdit() const { return m_pWndInPlace.get(); }

 protected:
  BOOL m_bInPlaceEdit = FALSE;
  std::unique_ptr<CEdit> m_pWndInPlace;
};

// The control's record of one row; its first member is the grid row.
struct BCGP_GANTT_CONTROL_ROW {
  CBCGPGridRow* pGridRow = nullptr;
  CBCGPGanttItem* pItem = nullptr;
};

// ---- windows -------------------------------------------------------------------------------------

class CToolTipCtrl;

class PLATFORM_API CBCGPGanttChart : public CWnd {
 public:
  explicit CBCGPGanttChart(CBCGPGanttControl* control);
  ~CBCGPGanttChart() override;
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  CBCGPGanttItemStorage* GetStorage() const;
  // Adds (takes over) / removes (deletes) an item; see the storage.
  BOOL AddItem(CBCGPGanttItem* item);
  BOOL RemoveItem(CBCGPGanttItem* item);
  const std::vector<CBCGPGanttItem*>& GetSelectedItems() const;
  int GetSelectedItemsCount() const;
  void SetItemSelected(CBCGPGanttItem* item, BOOL select);
  void ClearSelection();
  CBCGPGanttConnection* AddConnection(CBCGPGanttItem* source, CBCGPGanttItem* dest, int linkType);
  BOOL RemoveConnection(CBCGPGanttItem* source, CBCGPGanttItem* dest);

  // The item whose bar (or milestone) is at a client point; null when none.
  CBCGPGanttItem* ItemFromPoint(CPoint point) const;
  // Zoom one step finer / coarser; the date at the left edge stays.
  BOOL IncreaseScale();
  BOOL DecreaseScale();
  // Scrolls so that the date is at the left edge.
  void GotoDateTime(const COleDateTime& date);
  CBCGPGanttTimeScale& GetTimeScale() { return scale_; }
  const CBCGPGanttTimeScale& GetTimeScale() const { return scale_; }
  int GetTopRow() const { return topRow_; }
  void SetTopRow(int row);  // kept within the rows
  int GetRowHeight() const { return rowHeight_; }
  int GetHeaderHeight() const { return headerHeight_; }
  CBCGPGanttLayout GetLayout() const;

  // Paints the chart as shown onto `dc` within `rect` (rows from the top row).
  void Draw(HDC dc, const CRect& rect);
  // Paints `count` rows from `firstRow` with the header onto `rect`.
  void DrawRows(HDC dc, const CRect& rect, int firstRow, int count);
  // Rows drawn by the last paint.
  int GetLastDrawnRowCount() const { return lastDrawn_; }

  // The tip shown over the chart (null without a window): the text of the
  // item under the mouse.
  CToolTipCtrl* GetToolTip() const { return tip_; }
  // The tip's class: a CBCGPToolTipCtrl kind made by its run-time class
  // (null: the plain tip). The tip is made anew at once when the chart has a
  // window. Such a tip gets TTN_SHOW (from its owner, the chart) when the
  // item under the mouse changes to an item, and shows the text it made
  // then. FALSE for a class of another kind.
  BOOL SetToolTipClass(CRuntimeClass* tipClass);
  // The tip's text for an item: its name ("Unnamed" when empty), then its
  // dates and progress on lines of their own.
  virtual CString GetItemTipText(const CBCGPGanttItem* item) const;

 protected:
  void OnPaint() override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnDestroy() override;
  BOOL OnEraseBkgnd(HDC) override { return TRUE; }
  void OnSize(UINT type, int cx, int cy) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnLButtonDblClk(UINT flags, CPoint point) override;
  BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;
  void OnVScroll(UINT code, UINT pos, CWnd* scrollBar) override;
  void OnHScroll(UINT code, UINT pos, CWnd* scrollBar) override;

 private:
  friend class CBCGPGanttControl;
  friend class CBCGPGanttGrid;
  void UpdateScrollBars();
  void Scrolled();
  void ScrollDays(double days);
  COleDateTime RangeStart() const;
  COleDateTime RangeEnd() const;

  CBCGPGanttControl* control_;
  CBCGPGanttTimeScale scale_;
  int topRow_ = 0;
  int rowHeight_ = 22;
  int headerHeight_ = 40;
  int lastDrawn_ = 0;
  void MakeTip();
  CToolTipCtrl* tip_ = nullptr;
  CRuntimeClass* tipClass_ = nullptr;
  const CBCGPGanttItem* tipItem_ = nullptr;
};

// The task grid: columns with roles, one grid row per item.
class PLATFORM_API CBCGPGanttGrid : public CWnd {
 public:
  explicit CBCGPGanttGrid(CBCGPGanttControl* control) : control_(control) {}
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int GetColumnCount() const { return static_cast<int>(columns_.size()); }
  CString GetColumnName(int column) const;
  int GetColumnWidth(int column) const;
  BOOL SetColumnWidth(int column, int width);
  // The sum of the column widths.
  int GetColumnsWidth() const;
  void Draw(HDC dc, const CRect& rect);
  void DrawRows(HDC dc, const CRect& rect, int firstRow, int count);
  int GetLastDrawnRowCount() const { return lastDrawn_; }

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(HDC) override { return TRUE; }
  void OnLButtonDown(UINT flags, CPoint point) override;
  // A double click on a progress cell edits it in place; the edit ends (and
  // the item takes the value) with the next click on the grid or when the
  // edit loses the focus.
  void OnLButtonDblClk(UINT flags, CPoint point) override;
  BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 public:
  // The cell being edited in place (null when none); ends its edit.
  CBCGPGridPercentItem* GetEditedCell() const { return editCell_; }
  BOOL EndEditCell();

 private:
  friend class CBCGPGanttControl;
  CBCGPGridPercentItem* editCell_ = nullptr;
  CBCGPGanttItem* editItem_ = nullptr;
  struct Column {
    CString caption;
    int width;
    int image;
    BOOL resizable;
  };
  CBCGPGanttControl* control_;
  std::vector<Column> columns_;
  int lastDrawn_ = 0;
};

class PLATFORM_API CBCGPGanttControl : public CWnd {
 public:
  // Scroll-bar styles (SetScrollBarsStyle): the system's bars or flat ones.
  enum { BCGP_SBSTYLE_DEFAULT = 0, BCGP_SBSTYLE_VISUAL_MANAGER = 1 };

  CBCGPGanttControl();
  ~CBCGPGanttControl() override;
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  CBCGPGanttChart* GetChart() { return &chart_; }
  CBCGPGanttGrid* GetGrid() { return &grid_; }
  CBCGPGanttItemStorage* GetStorage() { return &storage_; }

  // Inserts a grid column before `index` (-1 or beyond: at the end).
  int InsertColumn(int index, LPCTSTR caption, int width, int image = -1, BOOL resizable = TRUE);
  BOOL DeleteColumn(int index);
  // Roles of the grid's columns (-1: none): which column shows which value.
  void SetNameColumnIndex(int column);
  void SetStartDateColumnIndex(int column);
  void SetFinishDateColumnIndex(int column);
  void SetProgressColumnIndex(int column);
  int GetNameColumnIndex() const { return nameColumn_; }
  int GetStartDateColumnIndex() const { return startColumn_; }
  int GetFinishDateColumnIndex() const { return finishColumn_; }
  int GetProgressColumnIndex() const { return progressColumn_; }

  // The class of the progress cells (a CBCGPGridPercentItem kind made by its
  // run-time class; null: the plain percent cell); the rows' cells are made
  // anew. FALSE for a class that makes no percent cell.
  BOOL SetProgressItemClass(CRuntimeClass* cellClass);

  void SetScrollBarsStyle(int style) { scrollStyle_ = style; }
  int GetScrollBarsStyle() const { return scrollStyle_; }
  // Width of the grid part (the chart takes the rest).
  int GetGridWidth() const { return gridWidth_; }
  void SetGridWidth(int width);

  // The row record of an item (null when not stored).
  BCGP_GANTT_CONTROL_ROW* GetRow(const CBCGPGanttItem* item);
  int GetRowCount() const { return static_cast<int>(rows_.size()); }
  BCGP_GANTT_CONTROL_ROW* GetRowAt(int row);

  // The layout (grid width, column widths, zoom step, left date, top row) in
  // the application profile, section "<profile>-BCGPGanttControl-<index>",
  // entry "State". Loading a missing or unreadable state changes nothing.
  BOOL SaveState(LPCTSTR profileName, int index);
  BOOL LoadState(LPCTSTR profileName, int index);

  // Prints the rows of page `page` (1-based) onto `rect` of a printer DC
  // (1/96 inch per layout pixel); the number of pages for the rect.
  int GetPrintPageCount(CDC* dc, const CRect& rect) const;
  void Print(CDC* dc, const CRect& rect, int page);

 protected:
  void OnSize(UINT type, int cx, int cy) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  friend class CBCGPGanttChart;
  friend class CBCGPGanttGrid;
  void OnStorageChange(CBCGPGanttItemStorage::Change change, CBCGPGanttItem* item);
  void WriteItemToGrid(BCGP_GANTT_CONTROL_ROW& row);
  void RebuildRowCells();
  CBCGPGridPercentItem* NewProgressCell() const;
  void RepaintParts();
  void Layout();
  int RowsPerPage(const CRect& rect, double scale) const;

  CBCGPGanttItemStorage storage_;
  CBCGPGanttChart chart_;
  CBCGPGanttGrid grid_;
  std::vector<std::unique_ptr<BCGP_GANTT_CONTROL_ROW>> rows_;
  int nameColumn_ = -1, startColumn_ = -1, finishColumn_ = -1, progressColumn_ = -1;
  int scrollStyle_ = BCGP_SBSTYLE_DEFAULT;
  CRuntimeClass* progressClass_ = nullptr;
  int gridWidth_ = -1;  // -1: the columns' width
};

// Opens the print preview of a view (its standard preview window).
PLATFORM_API void BCGPPrintPreview(CView* view);

// ---- the view ------------------------------------------------------------------------------------

class PLATFORM_API CBCGPGanttView : public CView {
  DECLARE_DYNAMIC(CBCGPGanttView)

 public:
  CBCGPGanttView();
  ~CBCGPGanttView() override;
  CBCGPGanttControl& GetControl() { return control_; }
  CBCGPGanttChart* GetChart() { return control_.GetChart(); }
  void OnDraw(CDC*) override {}
  // A double click on an item of the chart; TRUE when handled (the default
  // handles nothing).
  virtual BOOL OnChartDoubleClickItem(UINT flags, CBCGPGanttItem* item);

 protected:
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnPreparePrinting(CPrintInfo* info) override { return DoPreparePrinting(info); }
  void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
  void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
  void OnPrint(CDC* dc, CPrintInfo* info) override;

 private:
  CBCGPGanttControl control_;
  int printPages_ = 1;
};

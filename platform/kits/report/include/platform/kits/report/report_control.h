#pragma once
// The report control window: the model of report_model.h shown in a child
// window with a column header, pinned header and footer rows, frozen columns,
// check boxes, tree and group rows, in-place editors (edit box, constraint
// list, spin), in-place and cell buttons. User actions reach the owner (the
// parent window) as WM_NOTIFY with the XTP_NM_* records of report_model.h.
// The view underneath is a painted Qt widget; this header is Qt-free.
#include <string>
#include <vector>

#include "platform/base/api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/base/arrays.h"
#include "platform/kits/report/report_model.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi.h"
#include "platform/ui/geometry.h"
#include "platform/ui/wnd.h"

// Grid line styles of the paint manager.
enum XTPReportGridStyle {
  xtpReportGridNoLines = 0,
  xtpReportGridSmallDots = 1,
  xtpReportGridLargeDots = 2,
  xtpReportGridDashes = 3,
  xtpReportGridSolid = 4,
};

// Colours, texts and line styles the view draws with.
class PLATFORM_API CXTPReportPaintManager {
 public:
  virtual ~CXTPReportPaintManager() = default;
  // Re-reads the look's colours and styles (a derived look sets its own here).
  virtual void RefreshMetrics() {}
  // Grid line colour of the cells.
  void SetGridColor(COLORREF color) { m_clrGridLine = color; }

  void SetGridStyle(BOOL vertical, int style) {
    if (vertical)
      m_nVerticalGridStyle = style;
    else
      m_nHorizontalGridStyle = style;
  }
  int GetGridStyle(BOOL vertical) const { return vertical ? m_nVerticalGridStyle : m_nHorizontalGridStyle; }
  void SetHeaderRowsDividerStyle(int style) { m_nHeaderRowsDividerStyle = style; }
  void SetFooterRowsDividerStyle(int style) { m_nFooterRowsDividerStyle = style; }
  int GetHeaderRowsDividerStyle() const { return m_nHeaderRowsDividerStyle; }
  int GetFooterRowsDividerStyle() const { return m_nFooterRowsDividerStyle; }

  CString m_strNoItems = u"There are no items to show.";  // drawn when there are no rows
  COLORREF m_clrControlBack = RGB(255, 255, 255);
  COLORREF m_clrWindowText = RGB(0, 0, 0);
  COLORREF m_clrHighlight = RGB(0x33, 0x99, 0xFF);  // background of selected rows
  COLORREF m_clrHighlightText = XTP_REPORT_COLOR_DEFAULT;  // default: black or white by the highlight
  COLORREF m_clrGridLine = RGB(0xC8, 0xC8, 0xC8);
  COLORREF m_clrHeaderBack = RGB(0xF0, 0xF0, 0xF0);
  COLORREF m_clrGroupRowBack = RGB(0xE8, 0xE8, 0xE8);
  COLORREF m_clrHeaderRowsDivider = RGB(0x80, 0x80, 0x80);
  COLORREF m_clrFooterRowsDivider = RGB(0x80, 0x80, 0x80);
  int m_nVerticalGridStyle = xtpReportGridNoLines;
  int m_nHorizontalGridStyle = xtpReportGridSolid;
  int m_nHeaderRowsDividerStyle = 1;  // pixels of the line under pinned header rows
  int m_nFooterRowsDividerStyle = 1;
  int m_nFixedRowHeight = 0;  // 0: from the font
  COLORREF m_clrHeaderText = RGB(0, 0, 0);
  COLORREF m_clrHeaderBorder = RGB(0xA0, 0xA0, 0xA0);  // the lines between and under column captions
  COLORREF m_clrHighlightNoFocus = RGB(0xC0, 0xC0, 0xC0);  // selected rows of a control without focus
  COLORREF m_clrGroupRowText = RGB(0, 0, 0);
  COLORREF m_clrGroupShadeBorder = RGB(0x80, 0x80, 0x80);
  COLORREF m_clrPreviewText = RGB(0, 0, 0xFF);
  COLORREF m_clrDropMarker = RGB(0, 0, 0);  // the line (frame) where dragged rows would go
  // Two-colour gradients (light to dark with a mixing factor) of the column
  // header, group rows and selected rows; kept for derived looks.
  struct Gradient {
    COLORREF clrLight = RGB(0xFF, 0xFF, 0xFF);
    COLORREF clrDark = RGB(0xFF, 0xFF, 0xFF);
    double factor = 0;
    void SetStandardValue(COLORREF light, COLORREF dark, double mix) {
      clrLight = light;
      clrDark = dark;
      factor = mix;
    }
  };
  Gradient m_grcHeader, m_grcGroupRow, m_grcSelection;
  BOOL m_bShadeGroupHeadings = FALSE;
  BOOL m_bGroupRowTextBold = FALSE;
  BOOL m_bDrawSortTriangleAlways = FALSE;
  BOOL m_bShadeSortColumn = TRUE;
  BOOL m_bHideSelection = TRUE;  // selected rows lose their colour when the control loses focus

  // ---- printing (src/print.cpp) ------------------------------------------------
  // Columns print at their screen widths, a table wider than the page going
  // on over horizontal pages; off: the visible columns share the page width.
  BOOL m_bColumnWidthWYSIWYG = FALSE;
  BOOL m_bPrintPageRectangle = TRUE;       // a black frame around the report area of a page
  BOOL m_bPrintVirtualPageNumber = FALSE;  // page texts write &p with the horizontal page
  // The first column of every horizontal page (0 first), the column count last.
  CUIntArray m_arStartCol;
  int m_PrintPageWidth = 0;  // the printable width of a page in logical units
  COLORREF m_clrPrintText = RGB(0, 0, 0);

  // Heights in the DC's logical units. A row's height for a page `width`
  // wide: the text line (or the fixed height), more for word-wrapping columns.
  int GetRowHeight(CDC* dc, CXTPReportRow* row, int width);
  int GetHeaderHeight(CDC* dc, CXTPReportControl* control);
  int GetFooterHeight(CDC* dc, CXTPReportControl* control);
  // A column's width on the page: its screen width (m_bColumnWidthWYSIWYG) or
  // its share of the page width.
  int GetPrintColumnWidth(CXTPReportColumn* column, int pageWidth);
  // The column header (footer) row: background, then the caption (footer
  // text) of every visible column of [firstColumn, lastColumn) side by side
  // from the left edge of `rect`; a header cell the control draws itself
  // (DrawColumnHeader) instead of its caption.
  void DrawColumnHeaderRow(CDC* dc, CXTPReportControl* control, const CRect& rect, int firstColumn, int lastColumn,
                           BOOL footer);
  // One row: background, the cells of the visible columns of [firstColumn,
  // lastColumn) (the first indented by `indent`), vertical grid lines, the
  // tree indent, the preview band of `previewHeight` below the cells and the
  // horizontal grid line. Nothing is drawn where the DC clips everything.
  void DrawPrintRow(CDC* dc, CXTPReportControl* control, CXTPReportRow* row, const CRect& rect, int firstColumn,
                    int lastColumn, int indent, int previewHeight);
  // The divider between pinned and normal rows at the top of `rect`: style 0
  // none, 1 a thin line, 2 a thick one, 3 a shaded band. Returns its height.
  int DrawSectionDivider(CDC* dc, const CRect& rect, int style, COLORREF color, BOOL calculateOnly = FALSE);
  // The text font of printing (the view's face, 9 points at 96 units an inch).
  CFont* GetPrintFont(BOOL bold = FALSE);

 private:
  CFont m_fontPrint;
  CFont m_fontPrintBold;
};

// The column header's switches.
class PLATFORM_API CXTPReportHeader {
 public:
  void AllowColumnRemove(BOOL allow) { m_bAllowColumnRemove = allow; }
  void AllowColumnReorder(BOOL allow) { m_bAllowColumnReorder = allow; }
  void AllowColumnResize(BOOL allow) { m_bAllowColumnResize = allow; }
  void AllowColumnSort(BOOL allow) { m_bAllowColumnSort = allow; }
  BOOL IsAllowColumnRemove() const { return m_bAllowColumnRemove; }
  BOOL IsAllowColumnReorder() const { return m_bAllowColumnReorder; }
  BOOL IsAllowColumnResize() const { return m_bAllowColumnResize; }
  BOOL IsAllowColumnSort() const { return m_bAllowColumnSort; }
  // On: the visible columns share the control's width; off: columns keep their widths.
  void SetAutoColumnSizing(BOOL autoSizing) { m_bAutoColumnSizing = autoSizing; }
  BOOL IsAutoColumnSizing() const { return m_bAutoColumnSizing; }
  // The width below which automatic sizing does not shrink a column (stored).
  void SetMinAutoColumnWidth(int width) { m_nMinAutoColumnWidth = width; }
  int GetMinAutoColumnWidth() const { return m_nMinAutoColumnWidth; }
  // The last column takes the room left, in the view and on paper (stored).
  void SetLastColumnExpand(BOOL expand, BOOL expandOnPrint) {
    m_bLastColumnExpand = expand;
    m_bLastColumnExpandPrint = expandOnPrint;
  }
  BOOL IsLastColumnExpand() const { return m_bLastColumnExpand; }
  BOOL IsLastColumnExpandPrint() const { return m_bLastColumnExpandPrint; }

  BOOL m_bAllowColumnRemove = TRUE;
  BOOL m_bAllowColumnReorder = TRUE;
  BOOL m_bAllowColumnResize = TRUE;
  BOOL m_bAllowColumnSort = TRUE;
  BOOL m_bAutoColumnSizing = TRUE;
  int m_nMinAutoColumnWidth = 0;
  BOOL m_bLastColumnExpand = FALSE;
  BOOL m_bLastColumnExpandPrint = FALSE;
};

struct ReportViewImpl;

#ifndef SB_HORZ
#define SB_HORZ 0
#define SB_VERT 1
#define SB_BOTH 3
#endif

// What EnableDragDrop allows.
enum XTPReportDragDrop : DWORD {
  xtpReportAllowDrop = 1,
  xtpReportAllowDragCopy = 2,
  xtpReportAllowDragMove = 4,
  xtpReportAllowDrag = 6,
};

// How a control that takes drops shows where they go.
enum XTPReportDropMarker : DWORD {
  xtpReportDropBetween = 1,  // a line between the rows
  xtpReportDropSelect = 2,   // a frame around the target row
};

class PLATFORM_API CXTPReportControl : public CWnd, public CXTPReportModel {
 public:
  CXTPReportControl();
  ~CXTPReportControl() override;

  // Creates the child window (styles WS_CHILD, WS_VISIBLE, WS_BORDER ...).
  using CWnd::Create;
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  BOOL DestroyWindow() override;

  // The look: the control's own, or the one installed by SetPaintManager.
  CXTPReportPaintManager* GetPaintManager() { return m_pPaintManager ? m_pPaintManager : &m_paintManager; }
  const CXTPReportPaintManager* GetPaintManager() const { return m_pPaintManager ? m_pPaintManager : &m_paintManager; }
  // Installs a look made with new; the control owns it from then on (a
  // previous installed one is deleted). Null goes back to the control's own.
  void SetPaintManager(CXTPReportPaintManager* paintManager);
  // Draws a column's header cell itself (background already filled); FALSE
  // leaves the caption to the view. The track control draws its time line here.
  virtual BOOL DrawColumnHeader(CDC* /*dc*/, CXTPReportColumn* /*column*/, const RECT& /*rect*/) { return FALSE; }
  CXTPReportHeader* GetReportHeader() { return &m_header; }
  void ShowHeader(BOOL show = TRUE);
  BOOL IsHeaderVisible() const { return m_bHeaderVisible; }
  // The column footer row (column footer texts); printed, not shown on screen.
  void ShowFooter(BOOL show = TRUE) { m_bFooterVisible = show; }
  BOOL IsFooterVisible() const { return m_bFooterVisible; }
  // Indent of the cells of data rows for the group levels (0 without groups).
  int GetHeaderIndent();

  void Populate() override;
  CXTPReportControl* AsControl() override { return this; }
  LRESULT SendNotifyMessage(UINT code, NMHDR* nm) override;

  // Scrolls so that the row is shown.
  void EnsureVisible(CXTPReportRow* row);
  int GetTopRowIndex() const;
  void SetTopRowIndex(int index);
  // Rows that fit into the body now.
  int GetVisibleRowsCount() const;
  int GetRowHeight() const;
  // Client rectangles of a row (its whole width) and a column (the header's
  // height to the bottom); empty when not shown.
  CRect GetRowRect(CXTPReportRow* row) const;
  CRect GetColumnRect(CXTPReportColumn* column) const;
  // The horizontal scroll offset in pixels.
  int GetScrollOffsetH() const;
  void SetScrollOffsetH(int offset);

  // Starts the in-place editor on the cell; FALSE when it may not be edited.
  BOOL EditItem(CXTPReportRow* row, CXTPReportColumn* column);
  BOOL IsEditMode() const;
  // Ends an open in-place edit (keeping the text when `apply`).
  void EndEdit(BOOL apply);

  // Clipboard of the selected rows (tab-separated captions, one line a row).
  virtual void Cut();
  virtual void Copy();
  virtual void Paste();
  virtual BOOL CanCut();
  virtual BOOL CanCopy();
  virtual BOOL CanPaste();

  void ShowScrollBar(UINT bar, BOOL show);
  void EnableScrollBar(UINT bar, BOOL enable);
  BOOL IsScrollBarVisible(UINT bar) const;

  // Repaints the view at once (not waiting for the event loop).
  void UpdateNow();

  // The icons of cells (an item's icon index) and column headers: a strip of
  // square icons of `size` pixels side by side. The control keeps a copy.
  void SetIconStrip(HBITMAP strip, int size);
  int GetIconSize() const { return m_nIconSize; }

  // Switches that only printing and preview read.
  void SetPrintPreviewLikePaper(BOOL on) { m_bPreviewLikePaper = on; }
  BOOL IsPrintPreviewLikePaper() const { return m_bPreviewLikePaper; }
  // Cell captions may be rich text (stored; the view draws plain text).
  void EnableMarkup(BOOL enable = TRUE) { m_bMarkup = enable; }
  BOOL IsMarkupEnabled() const { return m_bMarkup; }

  // Rows may be dragged and dropped under a named clipboard format; the
  // flags are XTPReportDragDrop values, the drop-marker flags
  // XTPReportDropMarker ones. Returns the registered format; a null or empty
  // name turns drag and drop off and gives 0.
  //
  // With drag-copy or drag-move, a left press on a row and a move past the
  // drag threshold drags the selected records (XTP_NM_REPORT_BEGINDRAG
  // first), serialized under the format. A control with drop allowed shows
  // the marker between its rows while records are dragged over it
  // (XTP_NM_REPORT_DRAGOVER) and inserts them there on the drop
  // (XTP_NM_REPORT_DROP before, XTP_NM_REPORT_RECORDS_DROPPED after). A move
  // inside one control moves the records themselves; a move to another
  // control removes them from the source once the drop is done
  // (XTP_NM_REPORT_DRAGDROP_COMPLETED first). Ctrl makes a drop a copy when
  // the source allows copies; a move is the default when it allows moves.
  UINT EnableDragDrop(LPCTSTR clipboardFormat, DWORD flags, DWORD dropMarkerFlags = xtpReportDropBetween);
  UINT GetDragDropFormat() const { return m_nDragDropFormat; }
  CString GetDragDropFormatName() const { return m_strDragDropFormat; }
  DWORD GetDragDropFlags() const { return m_dwDragDropFlags; }
  DWORD GetDropMarkerFlags() const { return m_dwDropMarkerFlags; }
  // Drags the selected records now (the view calls it when the pointer has
  // moved past the drag threshold with the left button down) and returns the
  // drop's effect (DROPEFFECT_NONE when refused, cancelled or not allowed).
  DWORD DragSelectedRecords();
  BOOL IsDragging() const { return m_pDragRecords != nullptr; }

  void OnSize(UINT type, int cx, int cy) override;
  const ReportViewImpl* ViewImpl() const { return m_pView; }

 protected:
  CXTPReportPaintManager m_paintManager;
  CXTPReportPaintManager* m_pPaintManager = nullptr;  // installed, owned
  CXTPReportHeader m_header;
  BOOL m_bHeaderVisible = TRUE;
  BOOL m_bFooterVisible = FALSE;
  BOOL m_bPreviewLikePaper = FALSE;
  BOOL m_bMarkup = FALSE;
  int m_nIconSize = 0;
  UINT m_nDragDropFormat = 0;
  CString m_strDragDropFormat;
  DWORD m_dwDragDropFlags = 0;
  DWORD m_dwDropMarkerFlags = 0;
  CXTPReportRecords* m_pDragRecords = nullptr;  // the records of this control's drag under way
  BOOL m_bDragMovedHere = FALSE;                // that drag's move was done by this control's own drop
  ReportViewImpl* m_pView = nullptr;

  friend struct ReportViewImpl;
  friend class ReportDropTarget;
};

namespace platform::report {
// The bytes of dragged records: each by its serial class (a record of a class
// without one as a plain record with its items). Empty for no records or a
// record that cannot be written.
PLATFORM_API std::string WriteDragRecords(CXTPReportRecords* records);
// The records of WriteDragRecords' bytes, new, appended to `out` (the
// caller's from then on). FALSE, with nothing appended, for bytes that do not
// hold them whole (the bytes may come from elsewhere: they are checked).
PLATFORM_API BOOL ReadDragRecords(const std::string& bytes, std::vector<CXTPReportRecord*>* out);

// The text with '<', '>', '&', '"' and '\'' written as character references,
// for texts put into markup (tooltips, rich-text cells).
PLATFORM_API CString EscapeMarkup(LPCTSTR text);
}  // namespace platform::report

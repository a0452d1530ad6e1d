// What the report control and the track control share (CMyReportCtrlCommon,
// my_report_ctrl.h): modified tracking, columns, the print steps (pagination, pages
// with page header and footer, column header and footer rows, pinned rows,
// horizontal pages, black-and-white pages), the edit commands, scroll bars,
// column ranges and date pickers. Built for both kit controls at the end.
#include <algorithm>
#include <type_traits>

#include "my_report_ctrl.h"
#include "my_report_print.h"
#include "report_shared_ops.h"
#include "platform/kits/report/report_track.h"
#include "platform/ui/app.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/print.h"
#include "platform/ui/window.h"

#ifndef WS_EX_RTLREADING
// The guards keep a value that a platform header has already defined; the definition here is a
// fallback.
#define WS_EX_RTLREADING 0x00002000L
#endif
#ifndef WS_EX_LAYOUTRTL
#define WS_EX_LAYOUTRTL 0x00400000L
#endif
#ifndef TA_RTLREADING
#define TA_RTLREADING 256
#endif

namespace {

// Doubles as the target page with which OnBeginPrinting asks PaginateTo to run to the end of the
// report. While GetMaxPage() returns it, PrintPage and PrintReport pass -1 as the page count,
// meaning not known yet.
constexpr UINT kOpenPage = 0xFFFF;  // a page range without an end
// Larger than any row count a report reaches, so OnPrint's test "next >= row count" takes it as
// the end of the report.
constexpr long kNoRow = 0x7FFFFFFF;

// 1/96 inch a logical unit, origin at the page's top left.
void SetPrintMapping(CDC* dc) {
  // The mode has to come before the extents, because GDI ignores SetWindowExt and SetViewportExt
  // in its fixed modes. On a 600 dpi printer 96 logical units cover 600 device pixels, so one unit
  // is 6.25 pixels. The lower bound of 1 keeps the extents from being zero if the device reports
  // no resolution.
  dc->SetMapMode(MM_ANISOTROPIC);
  dc->SetWindowOrg(0, 0);
  dc->SetViewportOrg(0, 0);
  dc->SetWindowExt(96, 96);
  dc->SetViewportExt(std::max(1, dc->GetDeviceCaps(LOGPIXELSX)), std::max(1, dc->GetDeviceCaps(LOGPIXELSY)));
}

// The printable area of the page in logical units.
CRect PrintableArea(CDC* dc) {
  // HORZRES and VERTRES are device pixels, and DPtoLP converts them with the mapping the DC has at
  // that moment, so SetPrintMapping must have run before. At 600 dpi a width of 4800 pixels
  // becomes 768 units.
  CRect r(0, 0, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
  dc->DPtoLP(&r);
  r.NormalizeRect();
  return r;
}

CString WindowTextOf(CWnd* wnd) {
  // Without a window the text is empty, so callers can pass the result of FrameOf unchecked, even
  // when it is null.
  if (!wnd || !wnd->m_hWnd) return CString();
  const std::u16string text = wnd->GetWindowText();
  return CString(text.c_str(), static_cast<int>(text.size()));
}

// The frame around the report: the control's top-level window, else its parent.
CWnd* FrameOf(CWnd* control) {
  // The result can be null: for a control without a window, or for one that is its own top-level
  // window and has no parent.
  if (!control || !control->m_hWnd) return nullptr;
  CWnd* top = control->GetTopLevelParent();
  return top && top != control ? top : control->GetParent();
}

}  // namespace



// ---- construction ------------------------------------------------------------------------------------
template <class Base>
CMyReportCtrlCommon<Base>::CMyReportCtrlCommon() : m_pPrintOptions(new CMyReportCtrlPrintOptions) {}

template <class Base>
CMyReportCtrlCommon<Base>::~CMyReportCtrlCommon() {
  // The window goes first: nothing draws or prints with the options once they are gone.
  this->DestroyWindow();
  delete m_pPrintOptions;
  // The print steps test this pointer before they use it, so it must not be left dangling.
  m_pPrintOptions = nullptr;
  m_pageStartRows.clear();
  m_bmpPrint.DeleteObject();
}

// ---- modified tracking -------------------------------------------------------------------------------
template <class Base>
int CMyReportCtrlCommon<Base>::IsModified(CXTPReportRecord* record, BYTE* newRow) {
  return report::IsModified(record, newRow);
}
template <class Base>
int CMyReportCtrlCommon<Base>::IsAdded(CXTPReportRecord* record) { return report::IsAdded(record); }
template <class Base>
int CMyReportCtrlCommon<Base>::IsUpdated(CXTPReportRecord* record) { return report::IsUpdated(record); }
template <class Base>
int CMyReportCtrlCommon<Base>::IsDeleted(CXTPReportRecord* record) { return report::IsDeleted(record); }
template <class Base>
int CMyReportCtrlCommon<Base>::IsRedundant(CXTPReportRecord* record) { return report::IsRedundant(record); }
template <class Base>
int CMyReportCtrlCommon<Base>::IsInvalid(CXTPReportRecord* record) { return report::IsInvalid(record); }

// The unnamed parameters are accepted for the callers' sake and ignored: record, modified and
// redraw alone reach the shared function.
template <class Base>
int CMyReportCtrlCommon<Base>::SetModified(CXTPReportRecord* record, BYTE modified, int, int, BYTE redraw, int, DWORD,
                                           LPCTSTR) {
  return report::SetModified(this, record, modified, redraw);
}

template <class Base>
int CMyReportCtrlCommon<Base>::SetRecordModified(UINT, CXTPReportRow* row, CXTPReportRecord* record, int updated,
                                                 int added, int markerColumn, BYTE* lastRow) {
  return report::SetRecordModified(this, row, record, updated, added, markerColumn, lastRow);
}

template <class Base>
int CMyReportCtrlCommon<Base>::GetModifiedCount(int* added, int* updated, int* deleted, int checkColumn, int* checked,
                                                int* flagged, int sumColumn, double* sum, double divisor, BOOL sum64) {
  return report::GetModifiedCount(this, added, updated, deleted, checkColumn, checked, flagged, sumColumn, sum, divisor,
                                  sum64);
}

template <class Base>
int CMyReportCtrlCommon<Base>::GetValidRowsCount(int column, BYTE minLength) {
  return report::GetValidRowsCount(this, column, minLength);
}

// ---- columns ------------------------------------------------------------------------------------------
// The report control reads a width item's leading mark past; the track control does not.
template <class Base>
constexpr bool kSkipWidthMark = !std::is_same_v<Base, CXTPTrackControl>;

template <class Base>
const TCHAR* CMyReportCtrlCommon<Base>::AddNewColumn(int itemIndex, LPCTSTR caption, LPCTSTR spec, LPCTSTR specEnd,
                                                     int defaultWidth, int insideDefault, int hiddenIndex) {
  return report::ColAddNewColumn(this, itemIndex, caption, spec, specEnd, defaultWidth, insideDefault, hiddenIndex);
}

template <class Base>
int CMyReportCtrlCommon<Base>::InitReportColumns2(LPCTSTR text, int defaultWidth, TCHAR separator, int insideDefault,
                                                  int hiddenIndex, int leadingColumns) {
  return report::ColInitReportColumns2(this, text, defaultWidth, separator, insideDefault, hiddenIndex,
                                       leadingColumns);
}

template <class Base>
int CMyReportCtrlCommon<Base>::InitReportColumns(LPCTSTR captions, LPCTSTR specs, int defaultWidth, TCHAR separator,
                                                 int insideDefault, int hiddenIndex, int leadingColumns) {
  return report::ColInitReportColumns(this, captions, specs, defaultWidth, separator, insideDefault, hiddenIndex,
                                      leadingColumns);
}

template <class Base>
int CMyReportCtrlCommon<Base>::ResetColumnConstraints(int column, LPCTSTR list, LPCTSTR firstText, int allowEdit) {
  return report::ColResetColumnConstraints(this, column, list, firstText, allowEdit);
}

template <class Base>
int CMyReportCtrlCommon<Base>::ResetColumnConstraints(CXTPReportColumn* column, LPCTSTR list, LPCTSTR firstText) {
  return report::ColResetColumnConstraints(this, column, list, firstText);
}

template <class Base>
const TCHAR* CMyReportCtrlCommon<Base>::AddNewColumn2(int itemIndex, LPCTSTR caption, LPCTSTR constraints,
                                                      LPCTSTR types, LPCTSTR modifiers, int width, int visible) {
  return report::ColAddNewColumn2(this, itemIndex, caption, constraints, types, modifiers, width, visible);
}

template <class Base>
int CMyReportCtrlCommon<Base>::InitReportColumns3(LPCTSTR captions, LPCTSTR constraints, LPCTSTR types,
                                                  LPCTSTR modifiers, LPCTSTR widths, int defaultWidth,
                                                  int leadingColumns, int build) {
  return report::ColInitReportColumns3(this, captions, constraints, types, modifiers, widths, defaultWidth,
                                       leadingColumns, build);
}

template <class Base>
int CMyReportCtrlCommon<Base>::ResetColumns(LPCTSTR captions, LPCTSTR constraints, LPCTSTR types, LPCTSTR modifiers,
                                            LPCTSTR widths, int defaultWidth, int leadingColumns) {
  return report::ColResetColumns(this, captions, constraints, types, modifiers, widths, defaultWidth, leadingColumns);
}

template <class Base>
int CMyReportCtrlCommon<Base>::ResetColumnWidthByText(LPCTSTR widths, int firstColumn, int defaultWidth,
                                                      int fallbackWidth, int setCaption, TCHAR separator) {
  // The last argument is the one place where the two base controls differ here: it is true for the
  // report control and false for the track control, settled at compile time.
  return report::ColResetColumnWidthByText(this, widths, firstColumn, defaultWidth, fallbackWidth, setCaption,
                                           separator, kSkipWidthMark<Base>);
}

template <class Base>
int CMyReportCtrlCommon<Base>::ResetColumnWidthByText2(LPCTSTR captions, LPCTSTR widths, int firstColumn,
                                                       int defaultWidth, int fallbackWidth, int setCaption,
                                                       TCHAR separator) {
  return report::ColResetColumnWidthByText2(this, captions, widths, firstColumn, defaultWidth, fallbackWidth,
                                            setCaption, separator);
}

template <class Base>
int CMyReportCtrlCommon<Base>::ResetColumnsCaptionAndWidth(LPCTSTR text, int defaultWidth, int leadingWidth) {
  return report::ColResetColumnsCaptionAndWidth(this, text, defaultWidth, leadingWidth);
}

template <class Base>
int CMyReportCtrlCommon<Base>::InitReportColumnsByLangId(sqlite3* db, int company, LPCTSTR menuCode, int language,
                                                         int line, int* childCount, int* childColumnCount,
                                                         int defaultWidth, int leadingColumns, int build) {
  return report::ColInitReportColumnsByLangId(this, db, company, menuCode, language, line, childCount,
                                              childColumnCount, defaultWidth, leadingColumns, build);
}

template <class Base>
int CMyReportCtrlCommon<Base>::ResetColumnsByLangId(sqlite3* db, int company, LPCTSTR menuCode, int line,
                                                    int* childCount, int* childColumnCount, int language,
                                                    int defaultWidth, int leadingColumns) {
  return report::ColResetColumnsByLangId(this, db, company, menuCode, line, childCount, childColumnCount, language,
                                         defaultWidth, leadingColumns);
}

// ---- the print steps ---------------------------------------------------------------------------------
template <class Base>
void CMyReportCtrlCommon<Base>::SetPrintRepeatedRows(int repeatHeaderRows, int repeatFooterRows) {
  if (!m_pPrintOptions) return;
  // A value other than 0 or 1 leaves the flag as it is, so one flag can be changed alone, for
  // example with (1, -1).
  if (repeatHeaderRows == 0 || repeatHeaderRows == 1) m_pPrintOptions->m_bRepeatHeaderRows = repeatHeaderRows;
  if (repeatFooterRows == 0 || repeatFooterRows == 1) m_pPrintOptions->m_bRepeatFooterRows = repeatFooterRows;
}

template <class Base>
int CMyReportCtrlCommon<Base>::GetColumnWidth(CXTPReportColumn* column, int totalWidth) {
  return column ? column->GetPrintWidth(totalWidth) : 0;
}

template <class Base>
BOOL CMyReportCtrlCommon<Base>::OnPreparePrinting(CPrintInfo* info) {
  // PrintRows reads this flag and passes over unselected rows. Without a print info or a print
  // dialog it is 0 and the whole list is printed.
  m_nPrintSelectionOnly = info && info->m_pPD && (info->m_pPD->m_pd.Flags & PD_SELECTION) ? 1 : 0;
  return 1;
}

// Splits the columns into horizontal pages and returns their number. m_arStartCol gets the first
// column of each horizontal page and then the column count as a closing entry, so page n covers
// the columns from entry n up to, but not including, entry n + 1. It holds at least two entries,
// which lets callers read [0] and [1] without a test.
template <class Base>
int CMyReportCtrlCommon<Base>::SetupStartCol(CDC* dc, CPrintInfo* info) {
  CXTPReportPaintManager* pm = this->GetPaintManager();
  pm->m_arStartCol.RemoveAll();
  pm->m_arStartCol.Add(0);
  CXTPReportColumns* columns = this->GetColumns();
  const int count = columns->GetCount();
  if (dc && dc->GetSafeHdc()) {
    // The mapping comes first, since the printable area and the margins are both converted to
    // logical units through it. Without a DC the page width keeps its earlier value.
    SetPrintMapping(dc);
    const CRect area = PrintableArea(dc);
    if (info) info->m_rectDraw = area;
    const CRect margins = m_pPrintOptions ? m_pPrintOptions->GetMarginsLP(dc) : CRect();
    pm->m_PrintPageWidth = std::max(0, area.Width() - static_cast<int>(margins.left) - static_cast<int>(margins.right));
  }
  // Without this option the array is just 0 and the column count: one horizontal page with all
  // columns.
  if (pm->m_bColumnWidthWYSIWYG && count > 0) {
    // A new page starts at the column that no longer fits; a page always
    // holds at least one column, also one wider than the page.
    int sum = 0;
    // Three visible columns of 300 on a page 700 wide: the first two add up to 600, the third
    // would make 900, so a page starts at column 2. The array becomes 0, 2, 3, which is two
    // horizontal pages. Hidden columns and those without width take no room and start no page.
    for (int i = 0; i < count; ++i) {
      CXTPReportColumn* c = columns->GetAt(i);
      if (!c->IsVisible() || c->GetWidth() <= 0) continue;
      if (sum > 0 && sum + c->GetWidth() > pm->m_PrintPageWidth) {
        pm->m_arStartCol.Add(static_cast<UINT>(i));
        sum = 0;
      }
      sum += c->GetWidth();
    }
  }
  pm->m_arStartCol.Add(static_cast<UINT>(count));
  return static_cast<int>(pm->m_arStartCol.GetSize()) - 1;
}

// Prepares the state that the page steps share: the start rows, the column split and the current
// horizontal part. If the total page count or a later first page is needed, it also runs through
// the report once without output.
template <class Base>
void CMyReportCtrlCommon<Base>::OnBeginPrinting(CDC* dc, CPrintInfo* info) {
  // Entry n - 1 is the first row of page n. Page 1 starts at row 0; OnPrint adds the entry of each
  // following page, so a page can be printed once the pages before it have been run.
  m_pageStartRows.assign(1, 0);
  const int horzPages = SetupStartCol(dc, info);
  if (!info) return;
  if (info->m_bPreview) {
    info->m_nNumPreviewPages = 1;
    if (CWinApp* app = AfxGetApp()) app->m_nNumPreviewPages = 1;
  }
  CXTPPrintPageHeaderFooter* header = m_pPrintOptions ? m_pPrintOptions->GetPageHeader() : nullptr;
  CXTPPrintPageHeaderFooter* footer = m_pPrintOptions ? m_pPrintOptions->GetPageFooter() : nullptr;
  // This has to happen before the search for "&P" below: the format set here contains it, so a
  // report with several horizontal pages and an empty header format gets its pages counted.
  if (horzPages > 1 && header && header->m_strFormatString.IsEmpty()) header->m_strFormatString = u" &p/&P ";

  // The range of the print dialog (a last page of 0 is no range either).
  const UINT from = info->m_pPD && info->m_pPD->PrintRange() ? info->m_pPD->m_pd.nFromPage : 0;
  // Without a print range, "from" is 0 and "to" is open, and neither of the two tests below
  // changes the page limits.
  const UINT to = info->m_pPD && info->m_pPD->PrintRange() ? info->m_pPD->m_pd.nToPage : kOpenPage;
  if (from != 0) {
    info->SetMinPage(from);
    info->m_nCurPage = from;
  }
  if (to != kOpenPage && to != 0) info->SetMaxPage(to);

  // A "&P" in a header or footer needs the total before the first page is drawn, and a range that
  // starts after page 1 needs the start rows of the pages before it. Both come from a run of
  // PaginateTo. A preview skips the run unless it is to look like paper.
  const bool counts = (header && header->m_strFormatString.Find(u"&P") >= 0) ||
                      (footer && footer->m_strFormatString.Find(u"&P") >= 0);
  const bool ranged = from > 1 || (to != 0 && to < kOpenPage);
  if ((!info->m_bPreview || this->IsPrintPreviewLikePaper()) && (counts || ranged)) {
    const UINT current = info->m_nCurPage;
    // With the open page as target the run ends at the last page of the report or of the range. It
    // must begin at the first horizontal part, because OnPrint moves the part and its column range
    // on after each page.
    info->m_nCurPage = kOpenPage;
    m_nPrintHorzPage = 0;
    CXTPReportPaintManager* pm = this->GetPaintManager();
    m_nPrintColumnFirst = static_cast<int>(pm->m_arStartCol[0]);
    m_nPrintColumnLast = static_cast<int>(pm->m_arStartCol[1]);
    if (PaginateTo(dc, info))
      info->SetMaxPage(static_cast<UINT>(std::max<int>(1, static_cast<int>(m_pageStartRows.size()) - m_nPrintHorzPage - 1)));
    // PaginateTo leaves its target in m_nCurPage, so the page to start with is put back here.
    info->m_nCurPage = current;
  }
  CXTPReportPaintManager* pm = this->GetPaintManager();
  // Set again after the run, which moves these three members; the first real page has to start
  // with the first group of columns.
  m_nPrintHorzPage = 0;
  m_nPrintColumnFirst = static_cast<int>(pm->m_arStartCol[0]);
  m_nPrintColumnLast = static_cast<int>(pm->m_arStartCol[1]);
}

// Decides whether the page in m_nCurPage is still to be printed, then sets the mapping. OnPrint
// measures the page through that mapping, so this must run before each OnPrint, as PaginateTo does
// too.
template <class Base>
void CMyReportCtrlCommon<Base>::OnPrepareDC(CDC* dc, CPrintInfo* info) {
  if (!dc || !dc->GetSafeHdc() || !info) return;
  const UINT rows = static_cast<UINT>(this->GetRows()->GetCount());
  const UINT page = info->m_nCurPage;
  const size_t starts = m_pageStartRows.size();
  const int horzPages = std::max(1, static_cast<int>(this->GetPaintManager()->m_arStartCol.GetSize()) - 1);
  const int part = m_nPrintHorzPage;
  // An empty report still gets its page 1, with headers and footers, and a page is due as long as
  // columns remain to the right of the current part.
  if ((page == 1 && rows == 0) || part + 1 < horzPages) {
    info->m_bContinuePrinting = TRUE;
  } else if (page >= 1 && page == starts && m_pageStartRows[page - 1] >= rows && part + 1 >= horzPages) {
    info->m_bContinuePrinting = FALSE;
  }
  // The last page has the final word, also over the cases above that ask to go on. OnPrint lowers
  // it when the last row is out.
  if (page > info->GetMaxPage()) info->m_bContinuePrinting = FALSE;

  SetPrintMapping(dc);
  if (this->m_hWnd && (this->GetExStyle() & WS_EX_RTLREADING)) dc->SetTextAlign(dc->GetTextAlign() | TA_RTLREADING);
  // The kit draws left to right only: a right-to-left layout of the control
  // mirrors nothing on the page (the DC has no mirrored mode).
}

// Prints one page and records where the following one starts. Pages go across first and then down:
// all horizontal parts of a row range are printed before the next rows begin.
template <class Base>
void CMyReportCtrlCommon<Base>::OnPrint(CDC* dc, CPrintInfo* info) {
  if (!dc || !dc->GetSafeHdc() || !info || !m_pPrintOptions) return;
  info->m_rectDraw = PrintableArea(dc);
  CRect page = info->m_rectDraw;
  const CRect margins = m_pPrintOptions->GetMarginsLP(dc);
  page.DeflateRect(&margins);
  const UINT current = info->m_nCurPage;
  // A page whose start row is not known yet cannot be printed; the pages before it have to run
  // first, here or in PaginateTo.
  if (current < 1 || current > m_pageStartRows.size()) return;
  const long first = static_cast<long>(m_pageStartRows[current - 1]);

  long next = first;
  if (m_pPrintOptions->m_bBlackWhitePrinting && page.Width() > 0 && page.Height() > 0) {
    // The page is drawn into a white bitmap of the page's logical size, made
    // black and white, and copied onto the page.
    const CSize size = m_bmpPrint.GetSafeHandle() ? m_bmpPrint.GetBitmapSize() : CSize(0, 0);
    // The bitmap is kept from page to page and made anew when the page size changes. OnEndPrinting
    // frees it.
    if (size.cx != page.Width() || size.cy != page.Height()) {
      m_bmpPrint.DeleteObject();
      m_bmpPrint.Attach(platform::ui::CreateBitmap32(page.Width(), page.Height(), RGB(255, 255, 255), 255));
    }
    CDC memory;
    if (m_bmpPrint.GetSafeHandle() && memory.CreateCompatibleDC(nullptr)) {
      CBitmap* old = memory.SelectObject(&m_bmpPrint);
      // Clears what the previous page left in the kept bitmap.
      memory.FillSolidRect(0, 0, page.Width(), page.Height(), RGB(255, 255, 255));
      // PrintPage draws with page coordinates, so the origin is moved to put the page's corner on
      // pixel 0, 0. With a left margin of 48, x = 48 lands on the bitmap's first column. The
      // memory DC keeps its default mapping, one unit to a pixel.
      memory.SetWindowOrg(page.left, page.top);
      next = PrintPage(&memory, info, page, first);
      // The bitmap is taken out of the DC while its pixels are converted, and selected again for
      // the copy.
      memory.SelectObject(old);
      CXTPImageManager::BlackWhiteBitmap(m_bmpPrint, m_pPrintOptions->GetBlackWhiteContrast());
      old = memory.SelectObject(&m_bmpPrint);
      // The copy reads from pixel 0, 0, so the shifted origin has to be undone first. The target
      // rectangle is in logical units, so StretchBlt scales the bitmap up to the printer's
      // resolution.
      memory.SetWindowOrg(0, 0);
      dc->StretchBlt(page.left, page.top, page.Width(), page.Height(), &memory, 0, 0, page.Width(), page.Height(),
                     SRCCOPY);
      memory.SelectObject(old);
    } else {
      // If the bitmap or the memory DC cannot be made, the page is printed directly, without the
      // conversion.
      next = PrintPage(dc, info, page, first);
    }
  } else {
    next = PrintPage(dc, info, page, first);
  }

  CXTPReportPaintManager* pm = this->GetPaintManager();
  const int horzPages = std::max(1, static_cast<int>(pm->m_arStartCol.GetSize()) - 1);
  bool lastPart = false;
  if (++m_nPrintHorzPage >= horzPages) {
    m_nPrintHorzPage = 0;
    lastPart = true;
  }
  // Sets the columns for the next call of OnPrint. The closing entry of m_arStartCol makes the
  // index + 1 valid for the last part as well.
  m_nPrintColumnFirst = static_cast<int>(pm->m_arStartCol[m_nPrintHorzPage]);
  m_nPrintColumnLast = static_cast<int>(pm->m_arStartCol[m_nPrintHorzPage + 1]);

  // Until the last horizontal part is done, the next page repeats the same rows with other
  // columns. With two parts and 40 rows to a page, the start rows become 0, 0, 40, 40, 80.
  UINT nextStart = static_cast<UINT>(first);
  if (lastPart) {
    nextStart = static_cast<UINT>(std::max<long>(0, next));
    // The rows are used up, so this page becomes the last one; this also ends the loop in
    // PaginateTo.
    if (next >= this->GetRows()->GetCount()) info->SetMaxPage(current);
  }
  // After a run of PaginateTo the entry usually exists already and is overwritten. The test at the
  // top keeps the page number within the array, so the list grows by one entry at a time.
  if (current == m_pageStartRows.size())
    m_pageStartRows.push_back(nextStart);
  else
    m_pageStartRows[current] = nextStart;
  // In a preview the page number moves on here, outside one the caller does it. PaginateTo depends
  // on this split.
  if (info->m_bPreview) ++info->m_nCurPage;
}

template <class Base>
void CMyReportCtrlCommon<Base>::OnEndPrinting(CDC*, CPrintInfo*) {
  m_pageStartRows.clear();
  m_bmpPrint.DeleteObject();
}

// Finds the start rows up to the target page by really running OnPrepareDC and OnPrint with an
// empty clip region, so the page breaks are worked out by the code that prints. Returns TRUE if
// the target was reached, or for an open target if the run was not cancelled. A progress dialog
// shows the page being measured.
template <class Base>
BOOL CMyReportCtrlCommon<Base>::PaginateTo(CDC* dc, CPrintInfo* info) {
  if (!dc || !dc->GetSafeHdc() || !info) return FALSE;
  CPrintingDialog progress(FrameOf(this));
  progress.Create(FrameOf(this));
  progress.SetWindowText(u"Calculating pages...");
  progress.SetDlgItemText(AFX_IDC_PRINT_DOCNAME, WindowTextOf(FrameOf(this)));
  if (info->m_pPD) {
    progress.SetDlgItemText(AFX_IDC_PRINT_PRINTERNAME, info->m_pPD->GetDeviceName());
    progress.SetDlgItemText(AFX_IDC_PRINT_PORTNAME, info->m_pPD->GetPortName());
  }
  if (progress.m_hWnd) {
    progress.ShowWindow(SW_SHOW);
    progress.UpdateWindow();
  }

  const UINT target = info->m_nCurPage;
  const CRect savedDraw = info->m_rectDraw;
  // Goes on from the last page whose start row is known, so pages measured before are not run
  // again.
  info->m_nCurPage = static_cast<UINT>(std::max<size_t>(1, m_pageStartRows.size()));
  const BOOL savedBlackWhite = m_pPrintOptions ? m_pPrintOptions->m_bBlackWhitePrinting : FALSE;
  // Black-and-white pages are drawn into a bitmap of their own, which the empty clip on this DC
  // would not stop; the run needs the row positions alone.
  if (m_pPrintOptions) m_pPrintOptions->m_bBlackWhitePrinting = FALSE;
  // Saved before the clip is emptied: a clip region can only be made smaller by IntersectClipRect,
  // and RestoreDC brings back the full one.
  const int saved = dc->SaveDC();
  dc->IntersectClipRect(0, 0, 0, 0);  // nothing of the run reaches the page

  const int horzPages = std::max(1, static_cast<int>(this->GetPaintManager()->m_arStartCol.GetSize()) - 1);
  bool cancelled = false;
  // The last page is read again on each turn, because OnPrint lowers it when it reaches the end of
  // the report.
  while (info->m_nCurPage < target && info->m_nCurPage <= info->GetMaxPage()) {
    OnPrepareDC(dc, info);
    if (!info->m_bContinuePrinting) break;
    const int page = static_cast<int>(info->m_nCurPage);
    CString text;
    if (horzPages >= 2)
      text.Format(u"%d [%d - %d]", page, page / horzPages + 1, page % horzPages + 1);
    else
      text.Format(u"%d", page);
    progress.SetDlgItemText(AFX_IDC_PRINT_PAGENUM, text);
    info->m_rectDraw = PrintableArea(dc);
    OnPrint(dc, info);
    // OnPrint has already moved the page number on in a preview; doing it again would skip a page.
    if (!info->m_bPreview) ++info->m_nCurPage;
    // Handles waiting messages, which lets the dialog's Cancel button work during the run, and
    // returns FALSE once the user has cancelled.
    if (!AfxAbortProc(dc->GetSafeHdc(), 0)) {
      cancelled = true;
      break;
    }
  }
  // Has to be read before m_nCurPage is set back to the target, after which the test would hold in
  // any case.
  const bool reached = info->m_nCurPage >= target;

  progress.DestroyWindow();
  dc->RestoreDC(saved);
  if (m_pPrintOptions) m_pPrintOptions->m_bBlackWhitePrinting = savedBlackWhite;
  info->m_rectDraw = savedDraw;
  info->m_nCurPage = target;
  // An open target is not reached as a number: the run stops at the last page, and that counts as
  // success. A cancelled run also ends the printing through m_bContinuePrinting.
  const BOOL result = !cancelled && (reached || target == kOpenPage) ? TRUE : FALSE;
  info->m_bContinuePrinting = result;
  return result;
}

// Lays out one page from the outside in: page header and page footer first, then the report in the
// room between them. Returns the row at which the next page starts.
template <class Base>
long CMyReportCtrlCommon<Base>::PrintPage(CDC* dc, CPrintInfo* info, CRect page, long firstRow) {
  if (!m_pPrintOptions || !dc || !dc->GetSafeHdc() || !info) return kNoRow;
  const CString title = WindowTextOf(FrameOf(this));
  CXTPReportPaintManager* pm = this->GetPaintManager();
  const int horzNumber = pm->m_bPrintVirtualPageNumber ? m_nPrintHorzPage + 1 : 0;
  const int pageCount = info->GetMaxPage() == kOpenPage ? -1 : static_cast<int>(info->GetMaxPage());
  CXTPPrintPageHeaderFooter* header = m_pPrintOptions->GetPageHeader();
  CXTPPrintPageHeaderFooter* footer = m_pPrintOptions->GetPageFooter();
  // The texts depend on the page number, so they are set before the heights are taken below.
  header->FormatTexts(static_cast<int>(info->m_nCurPage), pageCount, title, horzNumber);
  footer->FormatTexts(static_cast<int>(info->m_nCurPage), pageCount, title, horzNumber);

  dc->SetBkColor(RGB(255, 255, 255));
  // The footer's height is needed before the report can be placed, while the footer itself is
  // drawn after the report.
  const int footerHeight = footer->Draw(dc, page, TRUE);
  const int headerHeight = header->Draw(dc, page);
  CRect report = page;
  // Leaves a gap of 2 units on either side: under a header 20 high the report starts 22 below the
  // page's top.
  report.top += headerHeight + 2;
  report.bottom -= footerHeight + 2;
  const long next = PrintReport(dc, info, report, static_cast<int>(firstRow));
  footer->Draw(dc, page);
  return next;
}

// Prints the column header and footer rows at the edges, then the pinned header rows, the list
// rows and the pinned footer rows between them. Returns the index of the first row that is left
// for the next page.
template <class Base>
int CMyReportCtrlCommon<Base>::PrintReport(CDC* dc, CPrintInfo* info, CRect rect, int firstRow) {
  if (!dc || !dc->GetSafeHdc()) return firstRow;
  CXTPReportPaintManager* pm = this->GetPaintManager();
  const int lastPage = !info || info->GetMaxPage() == kOpenPage ? -1 : static_cast<int>(info->GetMaxPage());
  const int page = info ? static_cast<int>(info->m_nCurPage) : 1;
  const int horzPages = std::max(1, static_cast<int>(pm->m_arStartCol.GetSize()) - 1);

  const int headerHeight = PrintPageHeader(dc, info, rect, 0, page, lastPage, m_nPrintHorzPage, horzPages);
  const int footerHeight = PrintPageFooter(dc, info, rect, 0, page, lastPage, m_nPrintHorzPage, horzPages);
  CRect rows = rect;
  // Keeps the rows inside the frame drawn at the end; the column header and footer rows shrink
  // their rectangles in the same way.
  if (pm->m_bPrintPageRectangle) rows.DeflateRect(1, 1);
  rows.top += headerHeight;
  rows.bottom -= footerHeight;

  // Start row 0 holds for each horizontal part of the first page, so without repeating, the pinned
  // rows still appear over all their columns.
  if (this->IsHeaderRowsVisible() && this->GetHeaderRows()->GetCount() > 0 &&
      (firstRow == 0 || (m_pPrintOptions && m_pPrintOptions->m_bRepeatHeaderRows))) {
    // Each call gets the rectangle with its top already moved, so the divider lands below the
    // pinned rows and the list below the divider.
    rows.top += PrintFixedRows(dc, rows, TRUE);
    rows.top += PrintFixedRowsDivider(dc, rows, TRUE);
  }

  int footerRowsHeight = 0;
  const bool footerRows = this->IsFooterRowsVisible() && this->GetFooterRows()->GetCount() > 0;
  // Adds up the height of the pinned footer rows and their divider before the list is printed,
  // because repeated footer rows need their room kept free.
  if (footerRows) {
    for (int i = 0; i < this->GetFooterRows()->GetCount(); ++i)
      footerRowsHeight += pm->GetRowHeight(dc, this->GetFooterRows()->GetAt(i), rows.Width());
    footerRowsHeight += pm->DrawSectionDivider(dc, rows, 2, pm->m_clrFooterRowsDivider, TRUE);
  }
  const bool repeatFooter = footerRows && m_pPrintOptions && m_pPrintOptions->m_bRepeatFooterRows;
  if (repeatFooter) rows.bottom -= footerRowsHeight;

  int printed = 0;
  const int next = PrintRows(dc, rows, firstRow, &printed);
  // The room is given back because the footer rows follow directly after the last printed row and
  // do not stick to the bottom. In an area of 600 with 50 kept free, rows that end at 520 put them
  // at 520, not at 550.
  if (repeatFooter) rows.bottom += footerRowsHeight;
  // Without repeating, the footer rows follow the last row of the list only.
  if (footerRows && (repeatFooter || next >= this->GetRows()->GetCount())) {
    CRect below(rows.left, rows.top + printed, rows.right, rows.bottom);
    if (below.Height() >= footerRowsHeight) {
      below.top += PrintFixedRowsDivider(dc, below, FALSE);
      PrintFixedRows(dc, below, FALSE);
    }
  }

  // Drawn last, so that the contents do not paint over the frame.
  if (pm->m_bPrintPageRectangle) {
    CBrush black(RGB(0, 0, 0));
    dc->FrameRect(&rect, &black);
  }
  return next;
}

template <class Base>
int CMyReportCtrlCommon<Base>::PrintPageHeader(CDC* dc, CPrintInfo*, CRect& rect, int, int, int, int, int) {
  // A hidden header takes no height, and the rows move up into its place.
  if (!dc || !dc->GetSafeHdc() || !this->IsHeaderVisible()) return 0;
  CRect header = rect;
  if (this->GetPaintManager()->m_bPrintPageRectangle) header.DeflateRect(1, 1);
  header.bottom = header.top + this->GetPaintManager()->GetHeaderHeight(dc, this);
  PrintHeader(dc, header);
  return header.Height();
}

template <class Base>
int CMyReportCtrlCommon<Base>::PrintPageFooter(CDC* dc, CPrintInfo*, CRect& rect, int, int, int, int, int) {
  if (!dc || !dc->GetSafeHdc() || !this->IsFooterVisible()) return 0;
  CRect footer = rect;
  if (this->GetPaintManager()->m_bPrintPageRectangle) footer.DeflateRect(1, 1);
  // Measured upwards from the bottom edge, so that PrintReport can take the returned height off
  // the rows' bottom.
  footer.top = footer.bottom - this->GetPaintManager()->GetFooterHeight(dc, this);
  PrintFooter(dc, footer);
  return footer.Height();
}

template <class Base>
void CMyReportCtrlCommon<Base>::PrintHeader(CDC* dc, CRect rect) {
  this->GetPaintManager()->DrawColumnHeaderRow(dc, this, rect, m_nPrintColumnFirst, m_nPrintColumnLast, FALSE);
}

template <class Base>
void CMyReportCtrlCommon<Base>::PrintFooter(CDC* dc, CRect rect) {
  this->GetPaintManager()->DrawColumnHeaderRow(dc, this, rect, m_nPrintColumnFirst, m_nPrintColumnLast, TRUE);
}

// Prints rows from firstRow on until one no longer fits, and returns the index of that row, or the
// row count at the end of the list. Without a DC it prints nothing and returns the start row.
template <class Base>
int CMyReportCtrlCommon<Base>::PrintRows(CDC* dc, CRect rect, long firstRow, int* printedHeight) {
  CXTPReportRows* rows = this->GetRows();
  const int count = rows->GetCount();
  // A start row past the end is cut to the row count: nothing is printed and the count is
  // returned, which callers take as the end.
  int i = static_cast<int>(std::clamp<long>(firstRow, 0, count));
  int y = rect.top;
  bool any = false;
  if (dc && dc->GetSafeHdc()) {
    CXTPReportPaintManager* pm = this->GetPaintManager();
    for (; i < count; ++i) {
      CXTPReportRow* row = rows->GetAt(i);
      // A skipped row takes no height, but the index moves past it, so it does not come up again
      // on the next page.
      if (m_nPrintSelectionOnly && !row->IsSelected()) continue;
      const int height = pm->GetRowHeight(dc, row, rect.Width());
      if (y + height > rect.bottom) {
        if (!any) {
          // Taller than the whole area: the row gets the page, cut at its
          // bottom, so that the pages move on.
          PrintRow(dc, row, CRect(rect.left, y, rect.right, std::max<int>(y, rect.bottom)), 0);
          y = std::max<int>(y, rect.bottom);
          // The break below leaves out the loop's own increment. Without this step the next page
          // would start with the same row again, and so without end.
          ++i;
        }
        break;
      }
      PrintRow(dc, row, CRect(rect.left, y, rect.right, y + height), 0);
      y += height;
      any = true;
    }
  }
  // PrintReport uses this height to place the pinned footer rows right under the list.
  if (printedHeight) *printedHeight = y - rect.top;
  return i;
}

// Passes on the column range of the current horizontal part, so list rows and pinned rows are
// split at the same columns as the header.
template <class Base>
void CMyReportCtrlCommon<Base>::PrintRow(CDC* dc, CXTPReportRow* row, CRect rect, int previewHeight) {
  this->GetPaintManager()->DrawPrintRow(dc, this, row, rect, m_nPrintColumnFirst, m_nPrintColumnLast, this->GetHeaderIndent(),
                                  previewHeight);
}

template <class Base>
int CMyReportCtrlCommon<Base>::PrintFixedRows(CDC* dc, CRect rect, BOOL headerRows) {
  if (!dc || !dc->GetSafeHdc()) return 0;
  CXTPReportRows* rows = headerRows ? this->GetHeaderRows() : this->GetFooterRows();
  CXTPReportPaintManager* pm = this->GetPaintManager();
  int y = rect.top;
  for (int i = 0; i < rows->GetCount(); ++i) {
    CXTPReportRow* row = rows->GetAt(i);
    const int height = pm->GetRowHeight(dc, row, rect.Width());
    // Pinned rows that do not fit are left out, and the returned height covers just the rows
    // drawn.
    if (y + height > rect.bottom) break;
    PrintRow(dc, row, CRect(rect.left, y, rect.right, y + height), 0);
    y += height;
  }
  return y - rect.top;
}

template <class Base>
int CMyReportCtrlCommon<Base>::PrintFixedRowsDivider(CDC* dc, const CRect& rect, BOOL headerRows) {
  CXTPReportPaintManager* pm = this->GetPaintManager();
  return pm->DrawSectionDivider(dc, rect, 2, headerRows ? pm->m_clrHeaderRowsDivider : pm->m_clrFooterRowsDivider);
}

template <class Base>
void CMyReportCtrlCommon<Base>::OnFilePageSetup() {
  report::FilePageSetup(this, m_pPrintOptions);
}

// ---- scroll bars, column ranges, date pickers, edit commands ----------------------------------------
template <class Base>
void CMyReportCtrlCommon<Base>::ResetScrollBar(int bar) {
  report::ResetScrollBar(this, bar);
}

template <class Base>
void CMyReportCtrlCommon<Base>::SetColumnVisibleWithRange(int first, int last, int excluded, int visible, int width) {
  report::SetColumnVisibleWithRange(this, first, last, excluded, visible, width);
}

template <class Base>
int CMyReportCtrlCommon<Base>::Show_XTPDatePicker(const RECT& cell, COleDateTime& date) {
  return report::ShowXTPDatePicker(this, cell, date);
}

template <class Base>
int CMyReportCtrlCommon<Base>::Show_MFCDatePicker(const RECT& cell, COleDateTime& date) {
  return report::ShowMFCDatePicker(this, cell, date);
}

template <class Base>
BOOL CMyReportCtrlCommon<Base>::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The low word of wParam is the command's id. A command handled here does not reach the base
  // control, the others do. The two flags say whether cut and paste are allowed.
  if (report::EditCommand(this, LOWORD(wParam), m_bAllowCut, m_bAllowPaste)) return TRUE;
  return Base::OnCommand(wParam, lParam);
}

template <class Base>
BOOL CMyReportCtrlCommon<Base>::IsEditCommandEnabled(UINT id) {
  // Uses the same two flags as OnCommand, so that a command's enabled state and its execution
  // follow the same settings.
  return report::IsEditCommandEnabled(this, id, m_bAllowCut, m_bAllowPaste);
}

// The member bodies stand in this source file and not in the header, so the templates have to be
// instantiated here for other sources to link against them. A further base control would need a
// line of its own.
template class CMyReportCtrlCommon<CXTPReportControl>;
template class CMyReportCtrlCommon<CXTPTrackControl>;

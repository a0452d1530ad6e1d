// Printing of the report control: print options, page header and footer
// texts, the black-and-white conversion, the menu of format codes, and the
// paint manager's drawing of rows, column header rows and dividers into a
// device context. Everything draws through the DC's own calls, so the DC's
// mapping (1/96 inch on a printer page) and clip apply.
#include <QTextDocument>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/base/systime.h"
#include "platform/kits/report/report_control.h"
#include "platform/kits/report/report_print.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/menu.h"
#include "platform/ui/shell.h"
#include "platform/ui/gdi_qt.h"
#include "platform/ui/window.h"
#include "view.h"

// Turns report print settings into page output: it expands header and footer format codes,
// converts margins, scales columns to the page and paints rows, headers, footers and dividers.
// Header and footer texts are built first by FormatTexts and then measured or drawn by Draw, which
// reads the stored parts. The paint manager's height methods measure with the cached print fonts
// that its drawing methods also use, so the two must keep the same insets. Column headers and rows
// get their widths from GetPrintColumnWidth with the same page width, which keeps them aligned.
// Drawing methods put the DC's state back before returning.
IMPLEMENT_DYNAMIC(CXTPPrintOptions, CObject)

namespace {

// Shared by the whole process; DateText reads it to choose the long date's language.
LCID g_activeLcid = LOCALE_USER_DEFAULT;

LOGFONT DefaultPrintFont(LONG height, LONG weight) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfCharSet = DEFAULT_CHARSET;
  const char16_t face[] = u"Tahoma";
  // The array size counts the terminating zero, so the copied name is terminated.
  std::copy(face, face + sizeof face / sizeof face[0], lf.lfFaceName);
  return lf;
}

// ---- the page texts ---------------------------------------------------------------
CString DateText(bool longForm) {
  SYSTEMTIME st{};
  GetLocalTime(&st);
  CString s;
  if (!longForm) {
    s.Format(u"%04d-%02d-%02d", int(st.wYear), int(st.wMonth), int(st.wDay));
  } else if ((CXTPReportControlLocale::GetActiveLCID() & 0x3FF) == 0x12) {  // Korean
    s.Format(u"%04d\uB144 %d\uC6D4 %d\uC77C", int(st.wYear), int(st.wMonth), int(st.wDay));
  } else {
    static const char16_t* const kMonths[] = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                                              u"July",    u"August",   u"September", u"October", u"November", u"December"};
    // Keeps the table index within 0 to 11 even for a month outside 1 to 12.
    const int m = std::clamp(int(st.wMonth), 1, 12);
    s.Format(u"%s %d, %04d", kMonths[m - 1], int(st.wDay), int(st.wYear));
  }
  return s;
}

CString TimeText(bool hours24) {
  SYSTEMTIME st{};
  GetLocalTime(&st);
  CString s;
  if (hours24) {
    s.Format(u"%02d:%02d:%02d", int(st.wHour), int(st.wMinute), int(st.wSecond));
  } else {
    // Hours 0 and 12 both print as 12, and 13 prints as 1.
    const int h = st.wHour % 12 == 0 ? 12 : st.wHour % 12;
    s.Format(u"%d:%02d:%02d %s", h, int(st.wMinute), int(st.wSecond), st.wHour < 12 ? u"AM" : u"PM");
  }
  return s;
}

// The format text with its codes replaced, cut into the column parts ("&b").
std::vector<CString> FormatParts(LPCTSTR format, int page, int pageCount, LPCTSTR title, int horzPage) {
  std::vector<CString> parts(1);
  if (!format) return parts;
  for (const char16_t* p = format; *p; ++p) {
    // Fetched anew for each character, because a column break grows the vector and may move the
    // strings.
    CString& out = parts.back();
    // A line break is written as a backslash and the letter n, two characters in the format, and
    // becomes one newline.
    if (*p == u'\\' && p[1] == u'n') {
      out += u'\n';
      ++p;
      continue;
    }
    // An ampersand at the very end has no code after it and stays as text. Carriage returns are
    // dropped, so a CR LF pair typed into the format gives one line break.
    if (*p != u'&' || !p[1]) {
      if (*p != u'\r') out += *p;
      continue;
    }
    const char16_t code = *++p;
    CString n;
    switch (code) {
      case u'p':
        // When a page is split across its width, the second sheet of page 3 prints as "3-2".
        if (horzPage > 0)
          n.Format(u"%d-%d", page, horzPage);
        else
          n.Format(u"%d", page);
        out += n;
        break;
      case u'P':
        if (pageCount > 0) {
          n.Format(u"%d", pageCount);
          out += n;
        } else {
          // A count of zero or less counts as not known and prints a question mark.
          out += u'?';
        }
        break;
      case u'b': parts.emplace_back(); break;
      case u'd': out += DateText(false); break;
      case u'D': out += DateText(true); break;
      case u't': out += TimeText(false); break;
      case u'T': out += TimeText(true); break;
      case u'w': out += title ? title : u""; break;
      case u'&': out += u'&'; break;
      default:
        // An unknown code is printed as it was typed, ampersand included.
        out += u'&';
        out += code;
    }
  }
  return parts;
}

}  // namespace

LCID CXTPReportControlLocale::GetActiveLCID() { return g_activeLcid; }
void CXTPReportControlLocale::SetActiveLCID(LCID lcid) { g_activeLcid = lcid; }

// ---- CXTPPrintPageHeaderFooter ------------------------------------------------------
CXTPPrintPageHeaderFooter::CXTPPrintPageHeaderFooter(BOOL header)
    : m_lfFont(DefaultPrintFont(-12, FW_NORMAL)), m_bHeader(header) {}

// Copies the format, font and colour only. The header or footer role stays with the target, and so
// do its already expanded texts until FormatTexts runs again.
void CXTPPrintPageHeaderFooter::Set(const CXTPPrintPageHeaderFooter* source) {
  if (!source || source == this) return;
  m_strFormatString = source->m_strFormatString;
  m_lfFont = source->m_lfFont;
  m_clrColor = source->m_clrColor;
}

void CXTPPrintPageHeaderFooter::Clear() {
  m_strLeft.Empty();
  m_strCenter.Empty();
  m_strRight.Empty();
}

// Must run before Draw, and again for each page, since the page number and time are fixed into the
// texts here. Four parts A, B, C and D give left A, centre B and right CD.
void CXTPPrintPageHeaderFooter::FormatTexts(int page, int pageCount, LPCTSTR windowTitle, int horzPage) {
  Clear();
  std::vector<CString> parts = FormatParts(m_strFormatString, page, pageCount, windowTitle, horzPage);
  // One part: left; two: left and right; three or more: left, centre, right
  // (later breaks fall into the right part).
  m_strLeft = parts[0];
  if (parts.size() == 2) {
    m_strRight = parts[1];
  } else if (parts.size() >= 3) {
    m_strCenter = parts[1];
    for (size_t i = 2; i < parts.size(); ++i) m_strRight += parts[i];
  }
}

// Expands a format without touching the stored texts and joins the column parts with tabs, so
// "a&bb" gives a, a tab and b.
CString CXTPPrintPageHeaderFooter::FormatText(LPCTSTR format, int page, int pageCount, LPCTSTR windowTitle,
                                              int horzPage) {
  std::vector<CString> parts = FormatParts(format, page, pageCount, windowTitle, horzPage);
  CString all;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) all += u'\t';
    all += parts[i];
  }
  return all;
}

// Returns the height of the tallest text, or 0 when there is nothing to draw. With calculateOnly
// it stops after measuring, so a caller can reserve the space first. Both passes use the same
// width and flags, so lines wrap alike.
int CXTPPrintPageHeaderFooter::Draw(CDC* dc, const CRect& rect, BOOL calculateOnly) {
  if (!dc || !dc->GetSafeHdc() || IsEmpty() || rect.Width() <= 0) return 0;
  CFont font;
  font.CreateFontIndirect(&m_lfFont);
  CFont* old = dc->SelectObject(&font);
  // DT_NOPREFIX is needed because the codes are already replaced: an ampersand left in the text
  // must print as one.
  const UINT base = DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS;
  const CString* texts[3] = {&m_strLeft, &m_strCenter, &m_strRight};
  const UINT aligns[3] = {DT_LEFT, DT_CENTER, DT_RIGHT};
  int height = 0;
  int heights[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    if (texts[i]->IsEmpty()) continue;
    CRect r(rect.left, rect.top, rect.right, rect.top);
    heights[i] = dc->DrawText(*texts[i], &r, base | aligns[i] | DT_CALCRECT);
    height = std::max(height, heights[i]);
  }
  if (!calculateOnly && height > 0) {
    // A header hangs from the top of rect, a footer stands on its bottom. With a bottom of 1000
    // and a height of 30, the footer starts at 970.
    const int top = m_bHeader ? rect.top : rect.bottom - height;
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc->SetTextColor(m_clrColor);
    for (int i = 0; i < 3; ++i) {
      if (texts[i]->IsEmpty()) continue;
      CRect r(rect.left, top, rect.right, top + height);
      dc->DrawText(*texts[i], &r, base | aligns[i]);
    }
    dc->SetTextColor(oldColor);
    dc->SetBkMode(oldMode);
  }
  // The local font must leave the DC before its destructor deletes it.
  dc->SelectObject(old);
  return height;
}

// Returns TRUE only when a code was inserted. The menu opens under the button, or at the mouse
// when there is no button window.
BOOL CXTPPrintPageHeaderFooter::DoInsertHFFormatSpecifierViaMenu(CWnd* parent, CEdit* edit, CButton* button) {
  if (!edit || !edit->m_hWnd) return FALSE;
  struct Code {
    const char16_t* text;
    const char16_t* code;
  };
  // Menu texts double the ampersand because a menu takes a single one as a mnemonic mark; the
  // second string is what goes into the edit. Ids follow the order of this table.
  static const Code kCodes[] = {
      {u"Page Number\t&&p", u"&p"},  {u"Page Count\t&&P", u"&P"},   {u"Column Break\t&&b", u"&b"},
      {u"Line Break\t\\n", u"\\n"},  {u"Short Date\t&&d", u"&d"},   {u"Long Date\t&&D", u"&D"},
      {u"Time\t&&t", u"&t"},         {u"24-Hour Time\t&&T", u"&T"}, {u"Window Title\t&&w", u"&w"},
      {u"Ampersand\t&&&&", u"&&"},
  };
  CMenu menu;
  if (!menu.CreatePopupMenu()) return FALSE;
  // Ids start at 1, because TrackPopupMenu with TPM_RETURNCMD returns 0 when the menu is
  // dismissed.
  for (UINT i = 0; i < sizeof kCodes / sizeof kCodes[0]; ++i) menu.AppendMenu(MF_STRING, i + 1, kCodes[i].text);
  POINT at{0, 0};
  if (button && button->m_hWnd) {
    RECT r{};
    button->GetWindowRect(&r);
    at = POINT{r.left, r.bottom};
  } else {
    ::GetCursorPos(&at);
  }
  CWnd* owner = parent ? parent : edit->GetParent();
  const UINT chosen = static_cast<UINT>(
      menu.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, at.x, at.y, owner));
  if (chosen < 1 || chosen > sizeof kCodes / sizeof kCodes[0]) return FALSE;
  // Replaces the selection, or inserts at the caret when nothing is selected; TRUE lets the user
  // undo it.
  edit->ReplaceSel(kCodes[chosen - 1].code, TRUE);
  edit->SetFocus();
  return TRUE;
}

// ---- CXTPPrintOptions ------------------------------------------------------------------
CXTPPrintOptions::CXTPPrintOptions() : m_rcMargins(1000, 1000, 1000, 1000) {}  // 10 mm
CXTPPrintOptions::~CXTPPrintOptions() = default;

LCID CXTPPrintOptions::GetActiveLCID() { return LOCALE_USER_DEFAULT; }

// A null source or the object itself changes nothing. Header and footer go through their own Set,
// which keeps their roles.
void CXTPPrintOptions::Set(const CXTPPrintOptions* source) {
  if (!source || source == this) return;
  m_rcMargins = source->m_rcMargins;
  m_bMarginsInInches = source->m_bMarginsInInches;
  m_bBlackWhitePrinting = source->m_bBlackWhitePrinting;
  m_nBlackWhiteContrast = source->m_nBlackWhiteContrast;
  m_header.Set(&source->m_header);
  m_footer.Set(&source->m_footer);
}

// Converts the stored margins along with the unit, so the physical size stays the same. The BOOL
// is normalised first: comparing a raw 2 with TRUE would see a change and convert a second time.
void CXTPPrintOptions::SetMarginsMeasureInches(BOOL inches) {
  inches = inches ? TRUE : FALSE;
  if (inches == m_bMarginsInInches) return;
  // 1/1000 inch <-> 1/100 mm: 1 inch = 2540 hundredths of a millimetre.
  auto convert = [inches](LONG v) -> LONG {
    // Half the divisor is added to round to nearest, and 64-bit products avoid overflow. 1000
    // hundredths of a millimetre become 1001270 / 2540 = 394 thousandths of an inch; converting
    // 394 back gives 1001, so a round trip may shift a value by one.
    return inches ? static_cast<LONG>((int64_t(v) * 1000 + 1270) / 2540) : static_cast<LONG>((int64_t(v) * 2540 + 500) / 1000);
  };
  m_rcMargins = CRect(convert(m_rcMargins.left), convert(m_rcMargins.top), convert(m_rcMargins.right),
                      convert(m_rcMargins.bottom));
  m_bMarginsInInches = inches;
}

// The result holds four separate margin widths, not a rectangle's corners. Each is turned into
// device pixels by the DC's resolution and then into logical units by its mapping. Without a
// usable DC they are zero.
CRect CXTPPrintOptions::GetMarginsLP(CDC* dc) const {
  if (!dc || !dc->GetSafeHdc()) return CRect();
  const int dpiX = std::max(1, dc->GetDeviceCaps(LOGPIXELSX));
  const int dpiY = std::max(1, dc->GetDeviceCaps(LOGPIXELSY));
  const double perUnit = m_bMarginsInInches ? 1000.0 : 2540.0;  // units an inch
  // At 96 dpi a 10 mm margin gives 1000 * 96 / 2540 = 37.8, rounded to 38 pixels.
  auto px = [perUnit](LONG v, int dpi) { return static_cast<LONG>(v * dpi / perUnit + 0.5); };
  // Sizes from device pixels to logical units (origin-free).
  SIZE lt{px(m_rcMargins.left, dpiX), px(m_rcMargins.top, dpiY)};
  SIZE rb{px(m_rcMargins.right, dpiX), px(m_rcMargins.bottom, dpiY)};
  dc->DPtoLP(&lt);
  dc->DPtoLP(&rb);
  return CRect(lt.cx, lt.cy, rb.cx, rb.cy);
}

// The stored value is limited on reading, so callers get 0 to 255 whatever was set.
int CXTPPrintOptions::GetBlackWhiteContrast() const { return std::clamp(m_nBlackWhiteContrast, 0, 255); }

// ---- columns ------------------------------------------------------------------------------
int CXTPReportColumn::GetPrintWidth(int totalWidth) const {
  if (!IsVisible() || m_nWidth <= 0 || totalWidth <= 0) return 0;
  int64_t sum = 0;
  if (m_pColumns) {
    for (int i = 0; i < m_pColumns->GetCount(); ++i) {
      const CXTPReportColumn* c = m_pColumns->GetAt(i);
      if (c->IsVisible() && c->GetWidth() > 0) sum += c->GetWidth();
    }
  }
  // Without a column list there is nothing to share with, so the column takes the whole width.
  if (sum <= 0) return totalWidth;
  return static_cast<int>(int64_t(m_nWidth) * totalWidth / sum);
}

// One tree indent per grouping column: two groups at an indent of 10 give 20.
int CXTPReportControl::GetHeaderIndent() {
  return GetColumns()->GetGroupsOrder()->GetCount() * GetTreeIndent();
}

// ---- the paint manager's printing -----------------------------------------------------------
namespace {

// True when the DC draws nothing anywhere (a pagination run clips all output away).
bool ClipsEverything(CDC* dc) {
  RECT box{};
  return dc->GetClipBox(&box) == NULLREGION;
}

// Selects the font only for the measurement and puts the old one back.
int LineHeight(CDC* dc, CFont* font) {
  CFont* old = dc->SelectObject(font);
  TEXTMETRIC tm{};
  dc->GetTextMetrics(&tm);
  dc->SelectObject(old);
  return tm.tmHeight;
}

// The "no lines" style also falls into the solid default, so callers must test for it before
// drawing with the pen.
int PenStyleOf(int gridStyle) {
  switch (gridStyle) {
    case xtpReportGridSmallDots: return PS_DOT;
    case xtpReportGridLargeDots: return PS_DASHDOT;
    case xtpReportGridDashes: return PS_DASH;
    default: return PS_SOLID;
  }
}

// Reduces an alignment value to its horizontal part; bits such as DT_WORDBREAK are dropped and
// must be tested separately. Right wins if both right and centre are set.
UINT AlignOf(int a) { return (a & DT_RIGHT) ? DT_RIGHT : (a & DT_CENTER) ? DT_CENTER : DT_LEFT; }

void Line(CDC* dc, int x1, int y1, int x2, int y2) {
  dc->MoveTo(x1, y1);
  dc->LineTo(x2, y2);
}

// Lets Qt's rich text parser strip the tags and resolve the entities, so "<b>A</b> &amp; B"
// becomes "A & B".
CString PlainText(const CString& markup) {
  QTextDocument doc;
  doc.setHtml(QString::fromUtf16(markup.GetString(), markup.GetLength()));
  const QString plain = doc.toPlainText();
  return CString(reinterpret_cast<const char16_t*>(plain.utf16()), static_cast<int>(plain.size()));
}

// The caption of an item as printed (markup cells as their plain text).
CString PrintedCaption(CXTPReportRecordItem* item, const XTP_REPORTRECORDITEM_METRICS& metrics) {
  if (item && item->IsMarkup()) return PlainText(metrics.strText);
  return metrics.strText;
}

// The vertical stroke is added only when collapsed, so the sign is a plus when closed and a minus
// when open.
void DrawExpandBox(CDC* dc, const CRect& box, BOOL expanded) {
  CPen pen(PS_SOLID, 1, RGB(0x70, 0x70, 0x70));
  CPen* old = dc->SelectObject(&pen);
  CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
  dc->Rectangle(&box);
  const int cy = (box.top + box.bottom) / 2, cx = (box.left + box.right) / 2;
  Line(dc, box.left + 2, cy, box.right - 2, cy);
  if (!expanded) Line(dc, cx, box.top + 2, cx, box.bottom - 2);
  dc->SelectObject(old);
  // The stock brush is put back through its handle, so the DC leaves with the brush it came with.
  if (oldBrush) dc->SelectObject(oldBrush->m_hObject);
}

// State 1 draws a tick and 2 a filled square; other values leave the box empty.
void DrawCheckBox(CDC* dc, const CRect& box, int state) {
  CPen pen(PS_SOLID, 1, RGB(0x60, 0x60, 0x60));
  CPen* old = dc->SelectObject(&pen);
  CGdiObject* oldBrush = dc->SelectStockObject(WHITE_BRUSH);
  dc->Rectangle(&box);
  if (oldBrush) dc->SelectObject(oldBrush->m_hObject);
  if (state == 1) {
    CPen mark(PS_SOLID, 2, RGB(0x20, 0x20, 0x20));
    dc->SelectObject(&mark);
    const int cy = (box.top + box.bottom) / 2;
    Line(dc, box.left + 3, cy, box.left + 5, box.bottom - 3);
    Line(dc, box.left + 5, box.bottom - 3, box.right - 3, box.top + 3);
    // The tick's pen is destroyed at the end of this block, so it must be deselected first.
    dc->SelectObject(&pen);
  } else if (state == 2) {
    dc->FillSolidRect(CRect(box.left + 3, box.top + 3, box.right - 3, box.bottom - 3), RGB(0x60, 0x60, 0x60));
  }
  dc->SelectObject(old);
}

constexpr int kCheckSize = 13;

}  // namespace

// Creates the font on first use and keeps it in the manager. Callers may select the returned font
// but must not delete it.
CFont* CXTPReportPaintManager::GetPrintFont(BOOL bold) {
  CFont& f = bold ? m_fontPrintBold : m_fontPrint;
  if (!f.GetSafeHandle()) {
    const LOGFONT lf = DefaultPrintFont(-12, bold ? FW_BOLD : FW_NORMAL);
    f.CreateFontIndirect(&lf);
  }
  return &f;
}

// Returns the screen width in WYSIWYG mode, otherwise the share of pageWidth. Zero means the
// column is skipped, and the loops that draw or measure rely on that.
int CXTPReportPaintManager::GetPrintColumnWidth(CXTPReportColumn* column, int pageWidth) {
  if (!column || !column->IsVisible() || column->GetWidth() <= 0) return 0;
  return m_bColumnWidthWYSIWYG ? column->GetWidth() : column->GetPrintWidth(pageWidth);
}

// Group rows, rows without a record and rows without a model get the base height; others grow to
// their tallest word-wrapped cell. Without a fixed height the base is the line height plus 6, at
// least 20, so a 16-unit line gives 22.
int CXTPReportPaintManager::GetRowHeight(CDC* dc, CXTPReportRow* row, int width) {
  if (!dc || !dc->GetSafeHdc()) return 0;
  const int base = m_nFixedRowHeight > 0 ? m_nFixedRowHeight : std::max(20, LineHeight(dc, GetPrintFont()) + 6);
  if (!row || row->IsGroupRow() || !row->GetRecord()) return base;
  CXTPReportModel* model = row->GetModel();
  if (!model) return base;
  // Word-wrapping columns grow the row to their text.
  CXTPReportColumns* columns = model->GetColumns();
  int height = base;
  CFont* old = nullptr;
  for (int i = 0; i < columns->GetCount(); ++i) {
    CXTPReportColumn* c = columns->GetAt(i);
    if (!(c->GetAlignment() & DT_WORDBREAK) || !c->IsVisible()) continue;
    CXTPReportRecordItem* item = row->GetRecord()->GetItem(c);
    if (!item) continue;
    // The 6 is the 3-unit inset on each side that DrawPrintRow uses for its text; if the two
    // differ, text may wrap to more lines than were measured.
    const int w = GetPrintColumnWidth(c, width) - 6;
    if (w <= 0) continue;
    // The font is selected at the first wrapping cell only, and the saved pointer tells the end of
    // the method whether to restore it.
    if (!old) old = dc->SelectObject(GetPrintFont());
    const CString caption = item->IsMarkup() ? PlainText(item->GetCaption(c)) : item->GetCaption(c);
    CRect r(0, 0, w, 0);
    // The added 6 covers the 3 units by which DrawPrintRow lowers wrapped text and 3 more below
    // it. Text measured at 45 makes the row 51 high.
    height = std::max(height, dc->DrawText(caption, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX) + 6);
  }
  if (old) dc->SelectObject(old);
  return height;
}

int CXTPReportPaintManager::GetHeaderHeight(CDC* dc, CXTPReportControl* control) {
  if (!dc || !dc->GetSafeHdc()) return 0;
  (void)control;
  // A 16-unit line gives 24; lines of 14 or less stay at the minimum of 22.
  return std::max(22, LineHeight(dc, GetPrintFont()) + 8);
}

int CXTPReportPaintManager::GetFooterHeight(CDC* dc, CXTPReportControl* control) { return GetHeaderHeight(dc, control); }

// Draws columns from firstColumn up to, but not including, lastColumn; both are limited to the
// existing columns. The same routine serves the footer row, with footer texts and its line on top
// instead of below.
void CXTPReportPaintManager::DrawColumnHeaderRow(CDC* dc, CXTPReportControl* control, const CRect& rect,
                                                 int firstColumn, int lastColumn, BOOL footer) {
  if (!dc || !dc->GetSafeHdc() || !control || ClipsEverything(dc)) return;
  dc->FillSolidRect(&rect, m_clrHeaderBack);
  CXTPReportColumns* columns = control->GetColumns();
  // The width the columns are scaled to is the full page's, not this rectangle's, unless none is
  // set. DrawPrintRow picks it the same way, so headers stand over their cells.
  const int pageWidth = m_PrintPageWidth > 0 ? m_PrintPageWidth : rect.Width();
  CFont* oldFont = dc->SelectObject(GetPrintFont());
  CPen pen(PS_SOLID, 1, RGB(0xA0, 0xA0, 0xA0));
  CPen* oldPen = dc->SelectObject(&pen);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const COLORREF oldColor = dc->SetTextColor(m_clrPrintText);
  int x = rect.left;
  const int last = std::min(lastColumn, columns->GetCount());
  for (int i = std::max(0, firstColumn); i < last && x < rect.right; ++i) {
    CXTPReportColumn* c = columns->GetAt(i);
    const int w = GetPrintColumnWidth(c, pageWidth);
    if (w <= 0) continue;
    // Only the drawn cell is cut at the right edge; x still moves on by the full width, which ends
    // the loop.
    const CRect cell(x, rect.top, std::min<int>(x + w, rect.right), rect.bottom);
    // A control that draws a column's header itself (the track control's
    // time line) does so on the page as on the screen.
    const bool own = !footer && control->DrawColumnHeader(dc, c, cell);
    Line(dc, cell.right - 1, cell.top + 3, cell.right - 1, cell.bottom - 3);
    Line(dc, cell.left, footer ? cell.top : cell.bottom - 1, cell.right, footer ? cell.top : cell.bottom - 1);
    if (own) {
      x += w;
      continue;
    }
    CRect text(cell.left + 4, cell.top, cell.right - 4, cell.bottom);
    const CString caption = footer ? c->GetFooterText() : c->GetCaption();
    if (!caption.IsEmpty() && text.Width() > 0)
      dc->DrawText(caption, &text,
                   AlignOf(footer ? c->GetAlignment() : c->GetHeaderAlignment()) | DT_SINGLELINE | DT_VCENTER |
                       DT_END_ELLIPSIS | DT_NOPREFIX);
    x += w;
  }
  dc->SetTextColor(oldColor);
  dc->SetBkMode(oldMode);
  dc->SelectObject(oldPen);
  dc->SelectObject(oldFont);
}

// Returns the height a divider takes: 0 for style 0 or less, 1 and 2 for those styles and 4 from
// style 3 up. The height needs no DC, so a layout pass can ask with calculateOnly.
int CXTPReportPaintManager::DrawSectionDivider(CDC* dc, const CRect& rect, int style, COLORREF color,
                                               BOOL calculateOnly) {
  const int height = style <= 0 ? 0 : style == 1 ? 1 : style == 2 ? 2 : 4;
  if (!calculateOnly && height > 0 && dc && dc->GetSafeHdc()) {
    if (style >= 3) {
      // A shaded band: the colour over a light base.
      dc->FillSolidRect(rect.left, rect.top, rect.Width(), height, RGB(0xE0, 0xE0, 0xE0));
      dc->FillSolidRect(rect.left, rect.top, rect.Width(), 1, color);
    } else {
      dc->FillSolidRect(rect.left, rect.top, rect.Width(), height, color);
    }
  }
  return height;
}

// Paints one row, either as a group caption or cell by cell from firstColumn up to but not
// including lastColumn. Nothing is done when the clip is empty, which keeps pagination runs cheap.
// previewHeight is kept free of cells at the bottom.
void CXTPReportPaintManager::DrawPrintRow(CDC* dc, CXTPReportControl* control, CXTPReportRow* row,
                                          const CRect& rect, int firstColumn, int lastColumn, int indent,
                                          int previewHeight) {
  if (!dc || !dc->GetSafeHdc() || !control || !row || ClipsEverything(dc)) return;
  // Undoes the clip, font, pen and colour changes at once. Both exits must call RestoreDC before
  // the local pens and bitmaps are destroyed, as they may still be selected.
  const int saved = dc->SaveDC();
  dc->IntersectClipRect(&rect);
  dc->SetBkMode(TRANSPARENT);
  CFont* normal = GetPrintFont();
  dc->SelectObject(normal);
  const int pageWidth = m_PrintPageWidth > 0 ? m_PrintPageWidth : rect.Width();
  // With a bottom of 500 and a preview of 30, cells end at 470, while the row's bottom line stays
  // at the very bottom.
  const int cellsBottom = rect.bottom - std::max(0, previewHeight);

  if (row->IsGroupRow()) {
    XTP_REPORTRECORDITEM_DRAWARGS args;
    args.pDC = dc;
    args.pControl = control;
    args.pRow = row;
    XTP_REPORTRECORDITEM_METRICS metrics;
    metrics.clrBackground = m_clrGroupRowBack;
    // The control may change the colours preset above, so the background is filled only after this
    // call.
    control->GetItemMetrics(&args, &metrics);
    dc->FillSolidRect(&rect, metrics.clrBackground);
    // Each group level moves the box one tree indent to the right: level 2 at an indent of 10
    // starts at 24 from the row's left edge.
    const int left = rect.left + 4 + row->GetGroupLevel() * control->GetTreeIndent();
    const int cy = (rect.top + rect.bottom) / 2;
    DrawExpandBox(dc, CRect(left, cy - 4, left + 9, cy + 5), row->IsExpanded());
    const auto* group = static_cast<CXTPReportGroupRow*>(row);
    CString caption;
    // The number in brackets is the group's child count, as in "North (12)".
    caption.Format(u"%s (%d)", group->GetCaption().GetString(), group->GetChildCount());
    dc->SelectObject(GetPrintFont(TRUE));
    dc->SetTextColor(metrics.clrForeground != XTP_REPORT_COLOR_DEFAULT ? metrics.clrForeground : m_clrPrintText);
    CRect text(left + 14, rect.top, rect.right - 4, rect.bottom);
    dc->DrawText(caption, &text, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    CPen grid(PS_SOLID, 1, m_clrGridLine);
    dc->SelectObject(&grid);
    Line(dc, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
    dc->RestoreDC(saved);
    return;
  }

  CXTPReportRecord* record = row->GetRecord();
  CXTPReportColumns* columns = control->GetColumns();
  dc->FillSolidRect(&rect, m_clrControlBack);
  const int vGrid = GetGridStyle(TRUE);
  const int hGrid = GetGridStyle(FALSE);
  CPen vPen(PenStyleOf(vGrid), 1, m_clrGridLine);
  CPen hPen(PenStyleOf(hGrid), 1, m_clrGridLine);
  // The control's icon strip, made a bitmap when a cell of the row shows an icon.
  CBitmap icons;
  // Declared after the bitmap and so destroyed before it: the DC lets go of the bitmap before that
  // is deleted.
  CDC iconDC;
  int x = rect.left + std::max(0, indent);
  const int last = std::min(lastColumn, columns->GetCount());
  for (int i = std::max(0, firstColumn); i < last && x < rect.right; ++i) {
    CXTPReportColumn* c = columns->GetAt(i);
    const int w = GetPrintColumnWidth(c, pageWidth);
    if (w <= 0) continue;
    const CRect cell(x, rect.top, x + w, cellsBottom);
    x += w;
    CXTPReportRecordItem* item = record ? record->GetItem(c) : nullptr;
    XTP_REPORTRECORDITEM_DRAWARGS args;
    args.pDC = dc;
    args.pControl = control;
    args.pRow = row;
    args.pColumn = c;
    args.pItem = item;
    args.rcItem = cell;
    args.nTextAlign = AlignOf(c->GetAlignment());
    // A negative result from the item's Draw asks for the standard drawing below. Any other result
    // means the item painted its cell, and only the grid line is added.
    if (!item || item->Draw(&args) < 0) {
      XTP_REPORTRECORDITEM_METRICS metrics;
      metrics.nColumnAlignment = c->GetAlignment();
      if (item) {
        metrics.clrForeground = item->GetTextColor();
        metrics.clrBackground = item->GetBackgroundColor();
        if (item->IsBold()) metrics.fontStyle |= 1;
      }
      // The order matters: the item's own colours come first, the control may override them, and
      // OnDrawCaption has the last word before anything is painted.
      control->GetItemMetrics(&args, &metrics);
      if (item) item->OnDrawCaption(&args, &metrics);
      if (metrics.clrBackground != XTP_REPORT_COLOR_DEFAULT) dc->FillSolidRect(&cell, metrics.clrBackground);
      // Cells under 20 wide give up the side insets and centre their text, as the insets would
      // take too much of the room.
      const bool narrow = w < 20;
      CRect text = narrow ? cell : CRect(cell.left + 3, cell.top, cell.right - 3, cell.bottom);
      if (c->IsTreeColumn()) {
        const int left = cell.left + 2 + control->GetTreeIndent() * row->GetTreeDepth();
        const int cy = (cell.top + cell.bottom) / 2;
        const CRect box(left, cy - 4, left + 9, cy + 5);
        if (row->HasChildren()) DrawExpandBox(dc, box, row->IsExpanded());
        // Room for the box is left even on rows without children, so captions at the same depth
        // line up.
        text.left = box.right + 4;
      }
      if (item && item->GetHasCheckbox()) {
        const int cy = (cell.top + cell.bottom) / 2;
        // The height is built from the top edge so that the box stays exactly 13 high: with a
        // centre of 100 it runs from 94 to 107.
        const CRect box(text.left, cy - kCheckSize / 2, text.left + kCheckSize, cy - kCheckSize / 2 + kCheckSize);
        DrawCheckBox(dc, box, item->GetCheckedState());
        text.left = box.right + 4;
      }
      const QImage* strip = item && item->GetIconIndex() >= 0 ? ReportIconStrip(control) : nullptr;
      const int size = control->GetIconSize();
      // The icon must lie wholly inside the strip: index 3 at size 16 needs a strip at least 64
      // wide. A strip is set only when there is an item, so item can be used here.
      if (strip && size > 0 && (item->GetIconIndex() + 1) * size <= strip->width()) {
        // The bitmap is made at the first icon and reused for the other cells of the row. If it
        // cannot be made, the DC has no handle, and the cell prints its text without an icon or a
        // gap.
        if (!icons.GetSafeHandle() && icons.Attach(platform::ui::BitmapFromImage(*strip)) &&
            iconDC.CreateCompatibleDC(nullptr))
          iconDC.SelectObject(&icons);
        if (iconDC.GetSafeHdc()) {
          const int cy = (cell.top + cell.bottom) / 2;
          // The strip's own alpha decides the blending; 255 adds no further transparency.
          const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
          dc->AlphaBlend(text.left, cy - size / 2, size, size, &iconDC, item->GetIconIndex() * size, 0, size,
                         std::min(size, strip->height()), blend);
          text.left += size + 3;
        }
      }
      const CString caption = PrintedCaption(item, metrics);
      if (!caption.IsEmpty() && text.Width() > 0) {
        CFont styled;
        // Bit 1 is bold, 2 strikeout and 4 italic. Plain and bold use the cached fonts; other
        // mixes build one for this cell, so 5 gives bold italic.
        if (metrics.fontStyle & ~1) {
          LOGFONT lf = DefaultPrintFont(-12, (metrics.fontStyle & 1) ? FW_BOLD : FW_NORMAL);
          lf.lfStrikeOut = (metrics.fontStyle & 2) ? 1 : 0;
          lf.lfItalic = (metrics.fontStyle & 4) ? 1 : 0;
          styled.CreateFontIndirect(&lf);
          dc->SelectObject(&styled);
        } else {
          dc->SelectObject(GetPrintFont(metrics.fontStyle & 1));
        }
        dc->SetTextColor(metrics.clrForeground != XTP_REPORT_COLOR_DEFAULT ? metrics.clrForeground : m_clrPrintText);
        const int a = metrics.nColumnAlignment;
        const UINT align = narrow ? DT_CENTER : AlignOf(a);
        // Wrapped text starts at the top, since the row was sized to hold it; other text stays on
        // one line, centred vertically and cut with an ellipsis.
        const UINT format = (a & DT_WORDBREAK) ? (DT_WORDBREAK | DT_TOP) : (DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
        CRect r = text;
        if (a & DT_WORDBREAK) r.top += 3;
        dc->DrawText(caption, &r, align | format | DT_NOPREFIX);
        // Takes the cell's own font out of the DC before it is destroyed at the end of this block.
        dc->SelectObject(normal);
      }
    }
    if (vGrid != xtpReportGridNoLines) {
      dc->SelectObject(&vPen);
      Line(dc, cell.right - 1, cell.top, cell.right - 1, cell.bottom);
    }
  }
  // The bottom line ends with the last column drawn, or at the row's edge if the columns run past
  // it.
  const int right = std::min<int>(x, rect.right);
  if (indent > 0) dc->FillSolidRect(CRect(rect.left, rect.top, rect.left + indent, rect.bottom), m_clrControlBack);
  if (hGrid != xtpReportGridNoLines) {
    // The line under a row starts at the tree depth of the next row.
    CXTPReportRow* next = row->GetNextRow();
    // With a tree indent of 10 and a next row at depth 2, the line starts 20 further right. The
    // last row has no next one, so its line starts at the indent.
    const int lineLeft = rect.left + std::max(0, indent) + (next ? next->GetTreeDepth() * control->GetTreeIndent() : 0);
    dc->SelectObject(&hPen);
    // The start is held at the right end, so a deep tree in narrow columns doesn't make the line
    // run backwards.
    Line(dc, std::min(lineLeft, right), rect.bottom - 1, right, rect.bottom - 1);
  }
  dc->RestoreDC(saved);
}

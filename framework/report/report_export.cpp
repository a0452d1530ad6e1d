// CMyReportCtrl: the list as tab-separated text or as an XHTML table for the
// clipboard, and one column's texts joined.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "my_report_ctrl.h"
#include "my_report_items.h"
#include "report_shared_ops.h"
#include "row_helpers.h"
#include "platform/ui/gdi.h"
#include "shared_records.h"
#include "str_clipboard.h"
#include "str_dup.h"
#include "str_number.h"

namespace {

using Text = std::u16string;
using View = std::u16string_view;

// Blank, tab, line feed, vertical tab, form feed and carriage return. Counting the tab matters to
// AppendRecord, whose test for blank lines trims the separators away with it.
bool IsWhite(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// A text of nothing but blanks gives an empty view, as b then stops at e. The result points into
// s, so the text behind it has to stay alive.
View Trimmed(View s) {
  size_t b = 0, e = s.size();
  while (b < e && IsWhite(s[b])) ++b;
  while (e > b && IsWhite(s[e - 1])) --e;
  return s.substr(b, e - b);
}

View ViewOf(const CString& s) { return View(s.GetString(), static_cast<size_t>(s.GetLength())); }
// A view cannot be built from a null pointer, so null counts as empty; the prefix and joiner of
// GetRecordsRowText may be null because of this.
View ViewOf(LPCTSTR s) { return s ? View(s) : View(); }

void Put(Text& out, View s) { out.append(s.data(), s.size()); }

void PutInt(Text& out, long long v) {
  // The lowest 64-bit number takes 20 characters with its sign, so 24 hold every value and the
  // null.
  char buf[24];
  const int n = std::snprintf(buf, sizeof buf, "%lld", v);
  for (int i = 0; i < n; ++i) out += static_cast<char16_t>(buf[i]);
}

// HTML text: the characters that would end a text or an attribute as
// entities. Runs without them are copied whole.
void PutEscaped(Text& out, View s) {
  // run is the start of the text not copied yet. For "a&b" the loop stops at index 1, copies "a",
  // adds the entity and sets run to 2; the append after the loop brings the "b".
  size_t run = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const char16_t* entity = nullptr;
    switch (s[i]) {
      case u'&':
        entity = u"&amp;";
        break;
      case u'<':
        entity = u"&lt;";
        break;
      case u'>':
        entity = u"&gt;";
        break;
      case u'"':
        entity = u"&quot;";
        break;
      default:
        // This continues the for loop, so a plain character leaves run alone and skips the copying
        // below the switch.
        continue;
    }
    out.append(s.data() + run, i - run);
    out += entity;
    run = i + 1;
  }
  out.append(s.data() + run, s.size() - run);
}

// Text form: CR LF and LF become one CR, so a cell never breaks its line.
void PutOneLine(Text& out, View s) {
  size_t run = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != u'\n') continue;
    // i > run keeps the look back inside the current run, and off the front when the text starts
    // with a line feed. For "a", CR, LF, "b" the line feed is at 2, the copied run is cut to "a"
    // and a single CR follows. A CR without a line feed passes unchanged.
    const bool crlf = i > run && s[i - 1] == u'\r';
    out.append(s.data() + run, i - run - (crlf ? 1 : 0));
    out += u'\r';
    run = i + 1;
  }
  out.append(s.data() + run, s.size() - run);
}

// The caption the list shows, except that a password cell always gives its
// mask: the export must not put a card number on the clipboard, whatever
// column the cell sits in.
CString CaptionOf(CXTPReportRecordItem* item, CXTPReportColumn* column) {
  if (!item) return CString();
  if (item->IsKindOf(RUNTIME_CLASS(CMyReportRecordItemPassword))) return item->GetCaption(nullptr);
  return item->GetCaption(column);
}

// Plain text cells (the kit's and the system's, neither makes its own
// caption) without an explicit caption show their text: read in place.
bool IsPlainText(const CRuntimeClass* rc) {
  // The classes are compared exactly, not with IsDerivedFrom: a class derived from these may make
  // its own caption, and reading its value in place would bypass that.
  return rc == RUNTIME_CLASS(CXTPReportRecordItemText) || rc == RUNTIME_CLASS(CMyReportRecordItemText);
}

// The exported text of a cell (held in `scratch` when it is not a view of
// the cell's own text): check cells "1"/"0", option cells their value when
// they show a caption, others the caption trimmed.
View CellText(CXTPReportRecordItem* item, CXTPReportColumn* column, CString& scratch) {
  if (!item) return View();
  const CRuntimeClass* rc = item->GetRuntimeClass();
  // No copy is made on this path: the view points into the cell and scratch is left alone.
  if (IsPlainText(rc) && !item->HasCaption())
    return Trimmed(View(static_cast<CXTPReportRecordItemText*>(item)->GetValuePtr()));
  // Both tests are needed: a check cell whose checkbox is switched off falls through and exports
  // its caption.
  if (item->GetHasCheckbox() && rc->IsDerivedFrom(RUNTIME_CLASS(CMyReportRecordItemCheck)))
    return item->IsChecked() ? u"1" : u"0";
  if (rc->IsDerivedFrom(RUNTIME_CLASS(CMyRecItemOptions))) {
    // An option cell that shows nothing stays blank instead of giving the number of its value.
    if (item->GetCaption(column).IsEmpty()) return View();
    // From here on the text lives in scratch, so the view ends when scratch is filled for the next
    // cell; AppendRecord writes each text out before that.
    scratch.Format(u"%d", static_cast<int>(static_cast<CMyRecItemOptions*>(item)->GetValue()));
    return ViewOf(scratch);
  }
  scratch = CaptionOf(item, column);
  return Trimmed(ViewOf(scratch));
}

// A cell's number as an integer, the fraction dropped (position and row-span
// columns): the value of number and option cells, else the number the
// caption begins with.
int CellInt(CXTPReportRecordItem* item, CXTPReportColumn* column) {
  if (!item) return 0;
  double v = 0;
  // Number cells give their value directly, since their caption may be formatted. A value of 2.7
  // becomes 2.
  if (auto* number = dynamic_cast<CXTPReportRecordItemNumber*>(item))
    v = number->GetValue();
  else if (auto* options = dynamic_cast<CMyRecItemOptions*>(item))
    return static_cast<int>(options->GetValue());
  else
    v = TtoF(CaptionOf(item, column).GetString(), FALSE);
  return report::TruncToInt(v);
}

using namespace std::string_view_literals;

// The data cell's opening tag by the column's alignment: "right" with
// DT_RIGHT, else "center" with DT_CENTER, else "left".
View AlignWord(CXTPReportColumn* column) {
  // The flags are bits, so right wins when both are set. DT_LEFT is 0 and cannot be tested for,
  // which is why left is what remains.
  const int a = column->GetAlignment();
  if (a & DT_RIGHT) return u"right"sv;
  if (a & DT_CENTER) return u"center"sv;
  return u"left"sv;
}
View OpenTag(CXTPReportColumn* column) {
  // Keep the tests in step with AlignWord, or the spanned and the plain cells of one column would
  // align differently. The whole tag is one literal, so it costs a single append per cell.
  const int a = column->GetAlignment();
  if (a & DT_RIGHT) return u"<td class=style4 align=\"right\">"sv;
  if (a & DT_CENTER) return u"<td class=style4 align=\"center\">"sv;
  return u"<td class=style4 align=\"left\">"sv;
}

void PutDataCell(Text& out, CXTPReportColumn* column, View text) {
  Put(out, OpenTag(column));
  PutEscaped(out, text);
  Put(out, u"</td>"sv);
}

void PutSpannedCell(Text& out, CXTPReportColumn* column, View text, int rowSpan) {
  Put(out, u"<td class=style4 align=\""sv);
  Put(out, AlignWord(column));
  Put(out, u"\" rowspan=\""sv);
  PutInt(out, rowSpan);
  Put(out, u"\">"sv);
  PutEscaped(out, text);
  Put(out, u"</td>"sv);
}

void PutEmptyCells(Text& out, int n) {
  // A count of 0 writes nothing, which PutSubColumnCell needs for the first and the last position.
  for (int i = 0; i < n; ++i) Put(out, u"<td class=style4></td>"sv);
}

// The cell of the sub-column column: the text in sub-column `position` of
// `count`. With the row-span switch the cell spans the rows and only the
// sub-columns after it are written empty; without it every other sub-column
// is. A three-way position out of 1..3 writes nothing; a two-way one other
// than 1 is the second.
void PutSubColumnCell(Text& out, CXTPReportColumn* column, View text, int count, int position, int rowSpan,
                      bool rowSpanOn) {
  if (count == 2 && position != 1) position = 2;
  if (position < 1 || position > count) return;
  // With count 3 and position 2, the switch on gives the spanning text and one empty cell; off, it
  // gives an empty cell, the text and an empty cell. Nothing is written in front of a spanning
  // cell, because cells that span down from rows above can take up those places.
  if (rowSpanOn) {
    PutSpannedCell(out, column, text, rowSpan);
  } else {
    PutEmptyCells(out, position - 1);
    PutDataCell(out, column, text);
  }
  PutEmptyCells(out, count - position);
}

CXTPReportRecordItem* ItemAt(CXTPReportRecord* record, int index) {
  // A record may hold fewer items than the list has columns. Such a cell, like a negative index,
  // is null here and reads as an empty text or as 0.
  return index >= 0 && index < record->GetItemCount() ? record->GetItem(index) : nullptr;
}

// ---- one record -------------------------------------------------------------------------

struct RecordArgs {
  // CopyRecordText and AllRecordsText fill this struct by position, so a change in the order of
  // the fields must be made in both lists too.
  int startColumn;
  bool html;
  bool visibleOnly;
  // A negative keyColumn turns off the blank-key test and with it the reading of positionColumn
  // and rowSpanColumn. A subColumnCount other than 2 or 3 leaves the sub-column column an ordinary
  // one.
  int keyColumn, subColumn, positionColumn, rowSpanColumn, subColumnCount;
  bool rowSpan, skipBlank;
  // The track control's text form: tabs inside a cell become four blanks and
  // an option cell writes its caption.
  bool trackText = false;
};

// A cell's text on the track control: its caption, tabs as four blanks.
View TrackCellText(CXTPReportRecordItem* item, CXTPReportColumn* column, CString& scratch) {
  if (!item) return View();
  if (item->GetHasCheckbox() && item->GetRuntimeClass()->IsDerivedFrom(RUNTIME_CLASS(CMyReportRecordItemCheck)))
    return item->IsChecked() ? u"1" : u"0";
  scratch = CaptionOf(item, column);
  // A tab left inside a cell would read as the start of the next column.
  scratch.Replace(u"\t", u"    ");
  return Trimmed(ViewOf(scratch));
}

// Appends one record to out and returns the number of columns written. A missing record, a hidden
// one under visibleOnly, one with a blank key and a dropped blank line give 0 and leave out as it
// was.
int AppendRecord(CXTPReportColumns* columns, CXTPReportRecord* record, Text& out, const RecordArgs& a) {
  if (!record) return 0;
  if (a.visibleOnly && !record->IsVisible()) return 0;
  int rowSpan = 0, position = 0;
  if (a.keyColumn >= 0) {
    if (Trimmed(ViewOf(CaptionOf(ItemAt(record, a.keyColumn), columns->Find(a.keyColumn)))).empty()) return 0;
    if (a.rowSpanColumn >= 0) rowSpan = CellInt(ItemAt(record, a.rowSpanColumn), columns->Find(a.rowSpanColumn));
    if (a.positionColumn >= 0) position = CellInt(ItemAt(record, a.positionColumn), columns->Find(a.positionColumn));
  }
  // Remembers where this record begins, so that a blank line can be cut off again without touching
  // the records already in out.
  const size_t recordStart = out.size();
  size_t restStart = Text::npos;
  if (a.html) out += u"<tr>";
  int count = 0;
  CString scratch;
  const int last = columns->GetCount();
  for (int i = std::max(a.startColumn, 0); i < last; ++i) {
    CXTPReportColumn* column = columns->Find(i);
    if (!column || !column->IsVisible()) continue;
    const View text = a.trackText && !a.html ? TrackCellText(ItemAt(record, i), column, scratch)
                                             : CellText(ItemAt(record, i), column, scratch);
    if (a.html) {
      if (i == a.subColumn && (a.subColumnCount == 2 || a.subColumnCount == 3))
        PutSubColumnCell(out, column, text, a.subColumnCount, position, rowSpan, a.rowSpan);
      else
        PutDataCell(out, column, text);
    } else {
      if (count > 0) {
        // Set once, at the first tab, so it marks the end of the first cell however many cells
        // follow.
        if (restStart == Text::npos) restStart = out.size();
        out += u'\t';
      }
      PutOneLine(out, text);
    }
    ++count;
  }
  // The table form ends here, so skipBlank has no effect on it and an empty record still gives its
  // row.
  if (a.html) {
    out += u"</tr>";
    return count;
  }
  if (a.skipBlank) {
    // A line without anything after its first cell is left out whole.
    const View rest = restStart == Text::npos ? View() : View(out).substr(restStart);
    // The rest starts with the separators, and tabs count as white: "A" followed by two tabs trims
    // to nothing and the line goes, while an "x" in the third cell keeps it. A line of a single
    // cell has no rest and goes too.
    if (Trimmed(rest).empty()) {
      out.resize(recordStart);
      return 0;
    }
  }
  out += u"\r\n";
  return count;
}

}  // namespace

int CMyReportCtrl::CopyRecordDataToText(CXTPReportRecord* record, CString& out, int startColumn, int html,
                                        int visibleOnly, int keyColumn, int subColumn, int positionColumn,
                                        int rowSpanColumn, int subColumnCount, int rowSpan, int skipBlank) {
  // trackText is off here, so option cells export their value and tabs inside a cell are kept.
  return report::CopyRecordText(this, record, out, startColumn, html, visibleOnly, keyColumn, subColumn, positionColumn,
                                rowSpanColumn, subColumnCount, rowSpan, skipBlank, false);
}

// Adds one record to out, whose earlier text stays. The result is the column count of
// AppendRecord, or 0 after an exception. trackText switches skipBlank off.
int report::CopyRecordText(CXTPReportControl* self, CXTPReportRecord* record, CString& out, int startColumn, int html,
                           int visibleOnly, int keyColumn, int subColumn, int positionColumn, int rowSpanColumn,
                           int subColumnCount, int rowSpan, int skipBlank, bool trackText) {
  try {
    const RecordArgs a{startColumn,    html != 0,     visibleOnly != 0, keyColumn,    subColumn,
                       positionColumn, rowSpanColumn, subColumnCount,   rowSpan != 0, skipBlank != 0 && !trackText,
                       trackText};
    // The record is built aside and appended in one step, so a failure while its cells are read
    // leaves out untouched.
    Text line;
    const int count = AppendRecord(self->GetColumns(), record, line, a);
    out.Append(line.data(), static_cast<int>(line.size()));
    return count;
  } catch (...) {  // out of memory: what was appended stays
    return 0;
  }
}

// ---- the whole table ----------------------------------------------------------------------

namespace {

void PutClassRules(Text& out, const html_table_option_s& s, LPCTSTR font) {
  // A COLORREF holds red in its low byte, then green, then blue, the reverse of the CSS order:
  // 0x00336699 splits into 99, 66 and 33 and is written as #996633.
  const auto R = [](COLORREF c) { return static_cast<int>(c & 0xFF); };
  const auto G = [](COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); };
  const auto B = [](COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); };
  // The %s in each rule needs a real string, so a null font becomes an empty name and leaves
  // monospace, which follows it, as the family to use.
  const LPCTSTR family = font ? font : u"";
  CString rule;
  // The arguments must keep the order of the placeholders: text colour, background, height, font
  // size, weight, family. %02X keeps the leading zero of a colour part such as 0A.
  rule.Format(
      u".style1 {color: #%02X%02X%02X;background: #%02X%02X%02X;height: %dpx;font-size: %d.0pt;font-weight: %d;"
      u"font-style: normal;text-decoration: none;font-family: \"%s\", monospace;text-align: center;"
      u"vertical-align: middle;white-space: nowrap;border-style: none;border-color: inherit;border-width: medium;"
      u"padding-left: 1px;padding-right: 1px;padding-top: 1px;}",
      R(s.clrTitleText), G(s.clrTitleText), B(s.clrTitleText), R(s.clrTitleBack), G(s.clrTitleBack), B(s.clrTitleBack),
      s.nTitleHeight, s.nTitleFontSize, s.bTitleBold ? 700 : 400, family);
  // One CString serves all four rules, so each has to be put out before the next Format overwrites
  // it.
  Put(out, ViewOf(rule));
  rule.Format(
      u".style2 {color: black;font-size: 10.0pt;font-weight: 400;font-style: normal;text-decoration: none;"
      u"font-family: \"%s\", monospace;text-align: general;vertical-align: middle;white-space: nowrap;"
      u"border-style: none;border-color: inherit;border-width: medium;padding-left: 1px;padding-right: 1px;"
      u"padding-top: 1px;}",
      family);
  Put(out, ViewOf(rule));
  rule.Format(
      u".style3 {color: #%02X%02X%02X;background: #%02X%02X%02X;height: %dpx;font-size: %d.0pt;font-weight: %d;"
      u"font-style: normal;text-decoration: none;font-family: \"%s\", monospace;text-align: center;"
      u"vertical-align: middle;white-space: nowrap;border: .5pt solid windowtext;padding-left: 1px;"
      u"padding-right: 1px;padding-top: 1px;}",
      R(s.clrHeaderText), G(s.clrHeaderText), B(s.clrHeaderText), R(s.clrHeaderBack), G(s.clrHeaderBack),
      B(s.clrHeaderBack), s.nHeaderHeight, s.nHeaderFontSize, s.bHeaderBold ? 700 : 400, family);
  Put(out, ViewOf(rule));
  rule.Format(
      u".style4 {color: black;font-size: 10.0pt;font-weight: 400;font-style: normal;text-decoration: none;"
      u"font-family: \"%s\", monospace;vertical-align: middle;white-space: nowrap;border: .5pt solid windowtext;"
      u"padding-left: 1px;padding-right: 1px;padding-top: 1px;}",
      family);
  Put(out, ViewOf(rule));
}

}  // namespace

int CMyReportCtrl::GetAllRecordsText(LPCTSTR title, LPCTSTR fontFamily, CString extra, CString& out, int startColumn,
                                     int captions, int allRows, int html, html_table_option_s* style, int unused,
                                     int keyColumn, int subColumn, int positionColumn, int rowSpanColumn,
                                     int subColumnCount, int rowSpan, int skipBlank) {
  return report::AllRecordsText(this, title, fontFamily, extra, out, startColumn, captions, allRows, html, style,
                                unused, keyColumn, subColumn, positionColumn, rowSpanColumn, subColumnCount, rowSpan,
                                skipBlank, false);
}

// Writes, in this order, the document head, column widths and title, then extra, the captions, the
// header records, the rows, the footer records and the closing tags; the text form goes the same
// way without the markup. The result is 1 even when no record qualified, and 0 after an exception.
int report::AllRecordsText(CXTPReportControl* self, LPCTSTR title, LPCTSTR fontFamily, const CString& extra,
                           CString& out, int startColumn, int captions, int allRows, int html,
                           html_table_option_s* style, int /*unused*/, int keyColumn, int subColumn,
                           int positionColumn, int rowSpanColumn, int subColumnCount, int rowSpan, int skipBlank,
                           bool trackText) {
  try {
    if (startColumn < 0) startColumn = 0;
    CXTPReportColumns* columns = self->GetColumns();
    // Uses the same index order and visibility test as AppendRecord, so the widths and captions
    // line up with the data cells. A change to one walk needs the same change in the other.
    std::vector<CXTPReportColumn*> shown;
    for (int i = startColumn; i < columns->GetCount(); ++i)
      if (CXTPReportColumn* c = columns->Find(i); c && c->IsVisible()) shown.push_back(c);
    const int visible = static_cast<int>(shown.size());
    const bool hasTitle = title && *title;

    CXTPReportRows* rows = self->GetRows();
    // Written in chunks that stay in the cache, moved to the output between
    // records; the output is reserved for a guess of the whole table.
    constexpr size_t kChunk = 1 << 15;
    Text t;
    // The size is checked after a whole record, so the buffer can run past kChunk; the extra 4096
    // takes up a record of moderate length without a new allocation.
    t.reserve(kChunk + 4096);
    const auto flush = [&] {
      out.Append(t.data(), static_cast<int>(t.size()));
      t.clear();
    };
    // Records plus 8, times visible columns plus 1, times 48 characters for HTML or 12 for text:
    // 1000 rows with 9 columns as HTML give 1008 * 10 * 48 = 483840. The product is made in 64
    // bits because it could overflow an int.
    const int64_t guess =
        static_cast<int64_t>(rows->GetCount() + self->GetHeaderRecords()->GetCount() + self->GetFooterRecords()->GetCount() + 8) *
        (visible + 1) * (html ? 48 : 12);
    // This reserves and does not limit: a table larger than the guess still grows the output. The
    // cap keeps the cast to int in range.
    out.Preallocate(static_cast<int>(std::min<int64_t>(out.GetLength() + guess + 4096, INT_MAX / 2)));
    if (html) {
      // Nothing has been flushed yet, so this tests what the caller passed in. With text already
      // there, the head and the style rules are left out and the table follows that text.
      if (out.IsEmpty()) {
        t += u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
             u"\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">"
             u"<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title></title>\r\n";
        if (style) {
          t += u"<meta charset=\"UTF-8\"><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"/>"
               u"<style type=\"text/css\">";
          PutClassRules(t, *style, fontFamily);
          t += u"</style>";
        }
        t += u"</head><body>";
      }
      t += u"<table border=0 cellpadding=0 cellspacing=0 style=\"border-collapse:collapse;\">\r\n<colgroup>\r\n";
      for (CXTPReportColumn* c : shown) {
        t += u"\t<col width=\"";
        PutInt(t, c->GetWidth());
        t += u"\" />\r\n";
      }
      t += u"</colgroup>\r\n";
      if (hasTitle) {
        t += u"<tr><td colspan=";
        // The split column takes subColumnCount places, so the title over 5 visible columns with 3
        // sub-columns spans 7.
        PutInt(t, visible + (subColumnCount >= 2 ? subColumnCount - 1 : 0));
        t += u" class=style1>";
        PutEscaped(t, ViewOf(title));
        t += u"</td></tr>\r\n";
      }
    } else if (hasTitle) {
      Put(t, ViewOf(title));
      t += u"\r\n";
    }
    // Goes out as given in both forms, so for HTML the caller has to pass finished markup that may
    // stand between table rows. The title and the captions, in contrast, are escaped.
    Put(t, ViewOf(extra));
    if (captions) {
      if (html) {
        t += u"<tr>\r\n";
        for (CXTPReportColumn* c : shown) {
          // Must match the condition in AppendRecord, so that the caption spans 2 or 3 columns
          // where the records go through PutSubColumnCell.
          const bool sub = c->GetItemIndex() == subColumn && (subColumnCount == 2 || subColumnCount == 3);
          t += !sub                  ? u"<td class=style3>"
               : subColumnCount == 3 ? u"<td colspan=3 class=style3>"
                                     : u"<td colspan=2 class=style3>";
          PutEscaped(t, ViewOf(c->GetCaption()));
          t += u"</td>";
        }
        t += u"</tr>";
      } else {
        for (size_t i = 0; i < shown.size(); ++i) {
          if (i) t += u'\t';
          Put(t, ViewOf(shown[i]->GetCaption()));
        }
        t += u"\r\n";
      }
    }

    // visibleOnly is fixed to true, so hidden records are left out of the table even when allRows
    // is set.
    const RecordArgs a{startColumn,    html != 0,     true,           keyColumn,    subColumn,
                       positionColumn, rowSpanColumn, subColumnCount, rowSpan != 0, skipBlank != 0 && !trackText,
                       trackText};
    const auto put = [&](CXTPReportRecord* record) {
      AppendRecord(columns, record, t, a);
      // Flushing has to wait until a record is finished: AppendRecord may cut its own line off
      // again, which works only while that line is still in t.
      if (t.size() >= kChunk) flush();
    };
    const auto exportAll = [&](CXTPReportRecords* records) {
      for (int i = 0; i < records->GetCount(); ++i) put(records->GetAt(i));
    };
    // Header and footer records belong to the export of all rows; with allRows 0 the selected rows
    // are the only records written.
    if (allRows) exportAll(self->GetHeaderRecords());
    for (int i = 0; i < rows->GetCount(); ++i) {
      CXTPReportRow* row = rows->GetAt(i);
      // A row may have no record behind it; it is passed over even when it is selected.
      if (!row || !row->GetRecord() || (!allRows && !row->IsSelected())) continue;
      put(row->GetRecord());
    }
    if (allRows) exportAll(self->GetFooterRecords());
    if (html) t += u"</table></body></html>";
    // Whatever has not reached kChunk is still in t; without this call a small table would give no
    // output at all.
    flush();
    return 1;
  } catch (...) {  // out of memory: what was appended stays
    return 0;
  }
}

int CMyReportCtrl::CopyAllRecordsTextToClipboard(LPCTSTR title, LPCTSTR fontFamily, CString extra, int startColumn,
                                                 int captions, int allRows, int html, html_table_option_s* style,
                                                 int unused) {
  return report::AllRecordsTextToClipboard(this, title, fontFamily, extra, startColumn, captions, allRows, html, style,
                                           unused, false);
}

// The -1 values turn off the key, sub-column, position and row-span columns. The text starts
// empty, so the HTML form gets its document head. The result is that of the clipboard function, or
// 0 when nothing was copied.
int report::AllRecordsTextToClipboard(CXTPReportControl* self, LPCTSTR title, LPCTSTR fontFamily,
                                      const CString& extra, int startColumn, int captions, int allRows, int html,
                                      html_table_option_s* style, int unused, bool trackText) {
  try {
    CString text;
    AllRecordsText(self, title, fontFamily, extra, text, startColumn, captions, allRows, html, style, unused, -1, -1,
                   -1, -1, 0, 0, 0, trackText);
    // The text form is empty when no record qualified and there was no title, extra or caption
    // line; the clipboard functions are then not called.
    if (text.IsEmpty()) return 0;
    return html ? StrCopyHTMLToClipboard(text, self->GetSafeHwnd()) : StrCopyTextToClipboard(text, self->GetSafeHwnd());
  } catch (...) {  // out of memory: what was appended stays
    return 0;
  }
}

// ---- one column's texts joined --------------------------------------------------------------

int CMyReportCtrl::GetRecordsRowText(int mainColumn, int filterColumn, LPCTSTR filterText, LPCTSTR prefix,
                                     LPCTSTR joiner, TCHAR* out, std::vector<TCHAR*>* list, TCHAR separator,
                                     int extraColumn1, TCHAR extraSep1, int extraColumn2, TCHAR extraSep2,
                                     BYTE placement, int noBreakSpace) {
  try {
    if (list) StrFreeStringList(list);
    // Done before the column check, so a call with a bad mainColumn still leaves an empty string
    // in out.
    if (out) *out = 0;
    CXTPReportColumns* columns = GetColumns();
    if (mainColumn < 0 || mainColumn >= columns->GetCount()) return 0;
    // An empty filterText means no filter, so rows with a blank filter cell cannot be asked for.
    // The comparison further down takes the whole caption, untrimmed and with regard to case.
    const bool filtered = filterColumn >= 0 && filterText && *filterText;
    const bool extras = extraColumn1 >= 0 || extraColumn2 >= 0;
    const View joinText = ViewOf(joiner);
    // The items are built in a work buffer of 500 characters.
    constexpr size_t kItemMax = 499;
    TCHAR* w = out;
    int count = 0;
    Text item;
    CXTPReportRows* rows = GetRows();
    for (int r = 0; r < rows->GetCount(); ++r) {
      CXTPReportRecord* record = rows->GetAt(r) ? rows->GetAt(r)->GetRecord() : nullptr;
      if (!record) continue;
      const auto caption = [&](int column) {
        return column < 0 ? CString() : CaptionOf(ItemAt(record, column), columns->Find(column));
      };
      if (filtered && caption(filterColumn).Compare(filterText) != 0) continue;
      const CString extra1 = caption(extraColumn1), extra2 = caption(extraColumn2);
      // The captions are kept in named strings because the trimmed views point into them; a view
      // of a temporary would dangle.
      const CString mainCaption = caption(mainColumn);
      const View main = Trimmed(ViewOf(mainCaption));
      // A record without main text gives no item and no separator, and is not counted.
      if (main.empty()) continue;
      item.clear();
      Put(item, ViewOf(prefix));
      const size_t mainAt = item.size();
      Put(item, main);
      // Starts at mainAt and runs before the extras are added, so the prefix and the extras keep
      // their no-break spaces.
      if (noBreakSpace) std::replace(item.begin() + static_cast<std::ptrdiff_t>(mainAt), item.end(), u'\u00A0', u' ');
      // One extra column is enough to bring in both separators: main text "A", first extra "x",
      // separators "(" and ")" and no second extra column give "A(x)".
      if (extras) {
        if (extraSep1) item += extraSep1;
        Put(item, Trimmed(ViewOf(extra1)));
        if (extraSep2) item += extraSep2;
        Put(item, Trimmed(ViewOf(extra2)));
      }
      if (item.size() > kItemMax) {
        // 499 characters leave room for the null in a buffer of 500. When the last one kept is a
        // high surrogate, its other half would be lost, so it goes too and 498 remain.
        size_t cut = kItemMax;
        if (item[cut - 1] >= 0xD800 && item[cut - 1] <= 0xDBFF) --cut;  // not half a character
        item.resize(cut);
      }
      // The list gets the item alone, without joiner or separator, as a copy of its own; passing
      // the same list again hands these copies to StrFreeStringList.
      if (list) list->push_back(StrDup2W(item.c_str(), -1, nullptr, 0, nullptr, 0));
      if (w) {
        // For the items A and B with separator "," and joiner " ", placement 1 gives "A ,B", 2
        // gives "A, B" and another value gives "A,B" without the joiner. A zero separator is left
        // out.
        if (count > 0) {
          if (placement == 1) w = std::copy(joinText.begin(), joinText.end(), w);
          if (separator) *w++ = separator;
          if (placement == 2) w = std::copy(joinText.begin(), joinText.end(), w);
        }
        // w comes to rest on the terminating null, so out is a complete string after each item and
        // the next one is written over that null.
        w = std::copy(item.begin(), item.end(), w);
        *w = 0;
      }
      ++count;
    }
    return count;
  } catch (...) {  // out of memory: what was appended stays
    return 0;
  }
}

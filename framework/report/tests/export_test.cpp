// The list as text and as an XHTML table, the clipboard copies of both, and
// one column's texts joined.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <memory>
#include <string>

#include "my_report_ctrl.h"
#include "my_report_items.h"
#include "platform/base/codepage.h"
#include "platform/ui/app.h"
#include "platform/ui/gdi.h"
#include "platform/ui/shell.h"
#include "shared_records.h"
#include "str_clipboard.h"
#include "str_dup.h"

namespace {

// Builds small reports in memory and compares their exports, character by character, with literal
// strings. The fixture sets up five columns; a test makes its records with Make or Add, calls
// Populate so that the rows exist, and then exports the list through All, one record through
// CopyRecordDataToText, or one column through GetRecordsRowText. The clipboard tests send the same
// output through the clipboard and read it back. The literals depend on the column order, widths
// and alignments of the fixture, so a change there means changing them too.
std::u16string U(const CString& s) { return std::u16string(s.GetString(), static_cast<size_t>(s.GetLength())); }

// No (30), Name (80), Amount (60, right), On (30, centred: check cells),
// Kind (50: option cells, 1 "A", 2 "B").
class ExportTest : public ::testing::Test {
 protected:
  // The first number of a column is the index of the item Make adds for it, so the two orders must
  // agree. Widths come back in the col tags and alignments in the align attributes of the cells.
  void SetUp() override {
    report.AddColumn(new CXTPReportColumn(0, u"No", 30));
    report.AddColumn(new CXTPReportColumn(1, u"Name", 80));
    report.AddColumn(new CXTPReportColumn(2, u"Amount", 60))->SetAlignment(DT_RIGHT);
    report.AddColumn(new CXTPReportColumn(3, u"On", 30))->SetAlignment(DT_CENTER);
    CXTPReportColumn* kind = report.AddColumn(new CXTPReportColumn(4, u"Kind", 50));
    kind->GetEditOptions()->AddConstraint(u"A", 1);
    kind->GetEditOptions()->AddConstraint(u"B", 2);
  }
  // The new record belongs to the caller, which hands it to the report or holds it in a
  // unique_ptr. The defaults give an empty amount, an unchecked box and kind 0, which has no
  // constraint and therefore exports as an empty text.
  static CXTPReportRecord* Make(LPCTSTR no, LPCTSTR name, LPCTSTR amount = u"", int on = 0, DWORD kind = 0) {
    auto* r = new CMyReportRecordBase;
    r->AddItem(new CXTPReportRecordItemText(no));
    r->AddItem(new CXTPReportRecordItemText(name));
    r->AddItem(new CXTPReportRecordItemText(amount));
    r->AddItem(new CMyReportRecordItemCheck(on));
    r->AddItem(new CMyRecItemOptions(kind));
    return r;
  }
  CXTPReportRecord* Add(LPCTSTR no, LPCTSTR name, LPCTSTR amount = u"", int on = 0, DWORD kind = 0) {
    return report.AddRecord(Make(no, name, amount, on, kind));
  }
  // Exports into a string that starts empty, which is what makes the HTML form begin with its page
  // head. The return value must be 1 even when nothing is written, as with no rows, title or
  // captions.
  std::u16string All(int html, int captions = 1, int allRows = 1, LPCTSTR title = nullptr,
                     html_table_option_s* style = nullptr, const CString& extra = CString()) {
    CString out;
    EXPECT_EQ(report.GetAllRecordsText(title, u"Arial", extra, out, 0, captions, allRows, html, style, 0), 1);
    return U(out);
  }
  CMyReportCtrl report;
};

// The widths are those of SetUp in column order: 30, 80, 60, 30, 50.
constexpr const char16_t* kTableOpen =
    u"<table border=0 cellpadding=0 cellspacing=0 style=\"border-collapse:collapse;\">\r\n<colgroup>\r\n"
    u"\t<col width=\"30\" />\r\n\t<col width=\"80\" />\r\n\t<col width=\"60\" />\r\n\t<col width=\"30\" />\r\n"
    u"\t<col width=\"50\" />\r\n</colgroup>\r\n";
// No line break follows this row: the first record or the closing table tag comes directly after
// it.
constexpr const char16_t* kCaptionRow =
    u"<tr>\r\n<td class=style3>No</td><td class=style3>Name</td><td class=style3>Amount</td>"
    u"<td class=style3>On</td><td class=style3>Kind</td></tr>";

TEST_F(ExportTest, WithoutRowsTheHeadColumnGroupAndCaptionsRemain) {
  report.Populate();
  // Tabs stand between cells and not after the last one, so five captions take four tabs.
  EXPECT_EQ(All(0, 1, 1, u"Orders"), u"Orders\r\nNo\tName\tAmount\tOn\tKind\r\n");
  EXPECT_EQ(All(0, 0, 1), u"");

  // Colours hold red in the low byte, so 0x0000FF must come out as #FF0000 and 0x102030 as
  // #302010. The pairs 30, 14 and 20, 10 are height and font size, first of the title (style1),
  // then of the captions (style3).
  html_table_option_s style{0x0000FF, 0x102030, 0xFFFFFF, 0xC0C0C0, 7, 30, 14, 20, 10, 1, 0};
  const std::u16string page = All(1, 1, 1, u"Orders", &style);
  const std::u16string head =
      u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
      u"\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\"><html xmlns=\"http://www.w3.org/1999/xhtml\">"
      u"<head><title></title>\r\n<meta charset=\"UTF-8\"><meta http-equiv=\"Content-Type\" "
      u"content=\"text/html; charset=UTF-8\"/><style type=\"text/css\">"
      u".style1 {color: #FF0000;background: #302010;height: 30px;font-size: 14.0pt;font-weight: 400;"
      u"font-style: normal;text-decoration: none;font-family: \"Arial\", monospace;text-align: center;"
      u"vertical-align: middle;white-space: nowrap;border-style: none;border-color: inherit;border-width: medium;"
      u"padding-left: 1px;padding-right: 1px;padding-top: 1px;}"
      u".style2 {color: black;font-size: 10.0pt;font-weight: 400;font-style: normal;text-decoration: none;"
      u"font-family: \"Arial\", monospace;text-align: general;vertical-align: middle;white-space: nowrap;"
      u"border-style: none;border-color: inherit;border-width: medium;padding-left: 1px;padding-right: 1px;"
      u"padding-top: 1px;}"
      u".style3 {color: #FFFFFF;background: #C0C0C0;height: 20px;font-size: 10.0pt;font-weight: 700;"
      u"font-style: normal;text-decoration: none;font-family: \"Arial\", monospace;text-align: center;"
      u"vertical-align: middle;white-space: nowrap;border: .5pt solid windowtext;padding-left: 1px;"
      u"padding-right: 1px;padding-top: 1px;}"
      u".style4 {color: black;font-size: 10.0pt;font-weight: 400;font-style: normal;text-decoration: none;"
      u"font-family: \"Arial\", monospace;vertical-align: middle;white-space: nowrap;border: .5pt solid windowtext;"
      u"padding-left: 1px;padding-right: 1px;padding-top: 1px;}"
      u"</style></head><body>";
  // The title cell spans the five visible columns; tests that hide columns expect a smaller
  // colspan.
  EXPECT_EQ(page, head + kTableOpen + u"<tr><td colspan=5 class=style1>Orders</td></tr>\r\n" + kCaptionRow +
                      u"</table></body></html>");
  // Without a style record the head has no rules.
  EXPECT_EQ(All(1, 0), std::u16string(u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                                      u"\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">"
                                      u"<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title></title>\r\n"
                                      u"</head><body>") +
                           kTableOpen + u"</table></body></html>");
}

TEST_F(ExportTest, CellTexts) {
  // The member line is the whole text form, while row holds the HTML from the content of the name
  // cell onward; the loop puts the part before it in front. Option cells export their number and
  // not their caption: kind 2 gives 2, not B.
  struct {
    const char16_t* name;
    int on;
    DWORD kind;
    const char16_t* line;
    const char16_t* row;
  } cases[] = {
      {u"plain", 0, 0, u"1\tplain\t9\t0\t\r\n",
       u"plain</td><td class=style4 align=\"right\">9</td>"
       u"<td class=style4 align=\"center\">0</td><td class=style4 align=\"left\"></td>"},
      // A line break in a cell is one CR in the text form; the HTML keeps it.
      {u"a\r\nb\nc\rd", 1, 2, u"1\ta\rb\rc\rd\t9\t1\t2\r\n",
       u"a\r\nb\nc\rd</td><td class=style4 align=\"right\">9</td>"
       u"<td class=style4 align=\"center\">1</td><td class=style4 align=\"left\">2</td>"},
      {u"  spaced \t", 1, 1, u"1\tspaced\t9\t1\t1\r\n",
       u"spaced</td><td class=style4 align=\"right\">9</td>"
       u"<td class=style4 align=\"center\">1</td><td class=style4 align=\"left\">1</td>"},
      // An option value without a caption gives an empty text.
      {u"x", 0, 7, u"1\tx\t9\t0\t\r\n",
       u"x</td><td class=style4 align=\"right\">9</td>"
       u"<td class=style4 align=\"center\">0</td><td class=style4 align=\"left\"></td>"},
  };
  for (const auto& c : cases) {
    // The record stays outside the report, so the unique_ptr deletes it. The amount is passed as "
    // 9 " and expected as 9 in both forms, which checks that outer blanks are trimmed.
    std::unique_ptr<CXTPReportRecord> r(Make(u"1", c.name, u" 9 ", c.on, c.kind));
    CString text, html;
    // The result is the number of cells written, 5 here, and an empty cell counts as well. The
    // fourth argument selects text (0) or HTML (1).
    EXPECT_EQ(report.CopyRecordDataToText(r.get(), text, 0, 0, 1, -1, -1, -1, -1, 0, 0, 0), 5);
    EXPECT_EQ(U(text), c.line);
    EXPECT_EQ(report.CopyRecordDataToText(r.get(), html, 0, 1, 1, -1, -1, -1, -1, 0, 0, 0), 5);
    EXPECT_EQ(U(html), std::u16string(u"<tr><td class=style4 align=\"left\">1</td><td class=style4 align=\"left\">") +
                           c.row + u"</tr>");
  }
}

TEST_F(ExportTest, RecordRules) {
  std::unique_ptr<CXTPReportRecord> r(Make(u"", u"n", u"5"));
  CString out(u"keep");
  // A refused record returns 0 and must leave the output untouched. The text "keep" is compared
  // after the three refusals, so a partial write by one of them would show.
  EXPECT_EQ(report.CopyRecordDataToText(nullptr, out, 0, 0, 1, -1, -1, -1, -1, 0, 0, 0), 0);
  // An empty cell in the key column leaves the record out.
  EXPECT_EQ(report.CopyRecordDataToText(r.get(), out, 0, 1, 1, 0, -1, -1, -1, 0, 0, 0), 0);
  r->SetVisible(FALSE);
  // The fifth argument is the visible-only switch: at 1 the hidden record is refused, at 0 the
  // call further down exports it.
  EXPECT_EQ(report.CopyRecordDataToText(r.get(), out, 1, 0, 1, -1, -1, -1, -1, 0, 0, 0), 0);
  EXPECT_EQ(U(out), u"keep");
  // Visible-only off; a hidden column and the start column leave cells out.
  report.GetColumns()->Find(2)->SetVisible(FALSE);
  // Starting at column 1 drops No, and Amount is hidden, so Name, On and Kind remain: 3 cells. The
  // hidden column stays out even though the hidden record is let through. The line is appended
  // after "keep".
  EXPECT_EQ(report.CopyRecordDataToText(r.get(), out, 1, 0, 0, -1, -1, -1, -1, 0, 0, 0), 3);
  EXPECT_EQ(U(out), u"keepn\t0\t\r\n");
}

TEST_F(ExportTest, SkipBlankLeavesOutRecordsBlankAfterTheirFirstCell) {
  struct {
    const char16_t* name;
    const char16_t* amount;
    const char16_t* line;
  } cases[] = {{u"", u"", u""}, {u" ", u"\t", u""}, {u"a", u"", u"k\ta\t\r\n"}, {u"", u"3", u"k\t\t3\r\n"}};
  // Without hiding these two, the 0 of the check cell would count as content and no case could be
  // blank.
  report.GetColumns()->Find(3)->SetVisible(FALSE);  // a check cell is never blank
  report.GetColumns()->Find(4)->SetVisible(FALSE);
  for (const auto& c : cases) {
    std::unique_ptr<CXTPReportRecord> r(Make(u"k", c.name, c.amount));
    CString out;
    // The last argument turns the blank check on. The key "k" in the first cell does not save a
    // record: with name " " and amount a tab nothing is written, while one filled cell, such as
    // amount 3, brings out the whole line.
    const int written = report.CopyRecordDataToText(r.get(), out, 0, 0, 1, -1, -1, -1, -1, 0, 0, 1);
    EXPECT_EQ(U(out), c.line) << platform::WideToUtf8(c.name);
    EXPECT_EQ(written, *c.line ? 3 : 0);
  }
}

TEST_F(ExportTest, SelectedRowsLeaveOutThePinnedRecords) {
  // Header and footer records lie outside the body rows, so they do not shift the row indexes used
  // below.
  report.GetHeaderRecords()->Add(Make(u"H", u"head"));
  report.GetFooterRecords()->Add(Make(u"F", u"foot"));
  Add(u"1", u"one");
  Add(u"2", u"two");
  Add(u"3", u"three");
  report.Populate();
  // Selection works on rows, which exist after Populate. Index 1 is the second body row, the
  // record "2".
  report.GetSelectedRows()->Select(report.GetRows()->GetAt(1));
  // With allRows at 0 just the selected row is exported, and the pinned records stay out; with 1
  // the header record comes first and the footer record last.
  EXPECT_EQ(All(0, 0, 0), u"2\ttwo\t\t0\t\r\n");
  EXPECT_EQ(All(0, 0, 1),
            u"H\thead\t\t0\t\r\n1\tone\t\t0\t\r\n2\ttwo\t\t0\t\r\n3\tthree\t\t0\t\r\n"
            u"F\tfoot\t\t0\t\r\n");
  // A group row has no record and is passed over.
  report.GetColumns()->GetGroupsOrder()->Add(report.GetColumns()->Find(3));
  // Grouping takes effect in the rows at the next Populate.
  report.Populate();
  // Three records give three rows, so a larger count proves that a group row is there. Without it
  // the comparison below would pass without testing anything.
  ASSERT_GT(report.GetRows()->GetCount(), 3);
  EXPECT_EQ(All(0, 0, 1),
            u"H\thead\t\t0\t\r\n1\tone\t\t0\t\r\n2\ttwo\t\t0\t\r\n3\tthree\t\t0\t\r\n"
            u"F\tfoot\t\t0\t\r\n");
}

TEST_F(ExportTest, AppendingAddsNoSecondHead) {
  Add(u"1", u"one");
  report.Populate();
  // The output already holds text, so the export counts as an addition and leaves out the doctype
  // and head.
  CString out(u"<p>before</p>");
  report.GetAllRecordsText(nullptr, u"Arial", CString(), out, 0, 0, 1, 1, nullptr, 0);
  report.GetAllRecordsText(nullptr, u"Arial", CString(), out, 0, 0, 1, 1, nullptr, 0);
  const std::u16string text = U(out);
  const std::u16string table = std::u16string(kTableOpen) +
                               u"<tr><td class=style4 align=\"left\">1</td><td class=style4 align=\"left\">one</td>"
                               u"<td class=style4 align=\"right\"></td><td class=style4 align=\"center\">0</td>"
                               u"<td class=style4 align=\"left\"></td></tr></table></body></html>";
  // Each call still writes its own closing tags, so they appear twice.
  EXPECT_EQ(text, u"<p>before</p>" + table + table);
}

TEST_F(ExportTest, MarkupInCellsIsEscapedTheExtraTextStays) {
  report.GetColumns()->Find(1)->SetCaption(u"<Name>");
  Add(u"1", u"<b>Tom & \"Jerry\"</b>");
  report.Populate();
  // With columns 2 to 4 hidden, two remain, hence the colspan=2 in the expected title row.
  for (int i = 2; i <= 4; ++i) report.GetColumns()->Find(i)->SetVisible(FALSE);
  const CString extra(u"<tr><td colspan=2>raw & <i>kept</i></td></tr>");
  const std::u16string html = All(1, 1, 1, u"A&B <list>", nullptr, extra);
  // The order is title, extra text, captions, rows. Title, captions and cells are escaped, the
  // extra text is copied as given. The search skips the page head, which another test covers.
  EXPECT_NE(html.find(u"<tr><td colspan=2 class=style1>A&amp;B &lt;list&gt;</td></tr>\r\n"
                      u"<tr><td colspan=2>raw & <i>kept</i></td></tr>"
                      u"<tr>\r\n<td class=style3>No</td><td class=style3>&lt;Name&gt;</td></tr>"
                      u"<tr><td class=style4 align=\"left\">1</td>"
                      u"<td class=style4 align=\"left\">&lt;b&gt;Tom &amp; &quot;Jerry&quot;&lt;/b&gt;</td></tr>"),
            std::u16string::npos)
      << std::string(html.begin(), html.end());
  // The text form is written as it is.
  EXPECT_EQ(All(0, 1, 1, u"A&B", nullptr, extra),
            u"A&B\r\n<tr><td colspan=2>raw & <i>kept</i></td></tr>No\t<Name>\r\n1\t<b>Tom & \"Jerry\"</b>\r\n");
}

// Key (0), Sub (1), and the hidden position (2) and row-span (3) columns.
TEST(ExportSubColumns, LayoutTable) {
  CMyReportCtrl report;
  report.AddColumn(new CXTPReportColumn(0, u"K", 20));
  report.AddColumn(new CXTPReportColumn(1, u"Sub", 40))->SetAlignment(DT_RIGHT);
  report.AddColumn(new CXTPReportColumn(2, u"Pos", 10))->SetVisible(FALSE);
  // Position and span are hidden so that they make no cells of their own; their values are still
  // read from the record.
  report.AddColumn(new CXTPReportColumn(3, u"Span", 10))->SetVisible(FALSE);
  const auto make = [](double position, LPCTSTR span) {
    auto* r = new CMyReportRecordBase;
    r->AddItem(new CXTPReportRecordItemText(u"k"));
    r->AddItem(new CXTPReportRecordItemText(u"v"));
    r->AddItem(new CXTPReportRecordItemNumber(position));
    r->AddItem(new CXTPReportRecordItemText(span));
    return r;
  };
  const std::u16string cell = u"<td class=style4 align=\"right\">v</td>";
  const std::u16string spanned = u"<td class=style4 align=\"right\" rowspan=\"4\">v</td>";
  const std::u16string e = u"<td class=style4></td>";
  // For a count of 3 the position is cut to a whole number and must lie in 1 to 3, otherwise no
  // cell is written. With rowSpan set, the blanks before the value are dropped and those after it
  // stay: position 2 gives the value and one blank. For a count of 2, position 1 goes first and
  // anything else second, even 5. Other counts give one plain cell.
  struct {
    int count;
    double position;
    int rowSpan;
    std::u16string cells;
  } cases[] = {
      {3, 1, 1, spanned + e + e},
      {3, 1.9, 0, cell + e + e},
      {3, 2, 1, spanned + e},
      {3, 2, 0, e + cell + e},
      {3, 3, 1, spanned},
      {3, 3.5, 0, e + e + cell},
      {3, 0, 1, u""},
      {3, 4, 0, u""},
      {2, 1, 1, spanned + e},
      {2, 1, 0, cell + e},
      {2, 2, 1, spanned},
      {2, 5, 0, e + cell},
      {1, 1, 1, cell},
      {4, 2, 1, cell},
  };
  for (const auto& c : cases) {
    std::unique_ptr<CXTPReportRecord> r(make(c.position, u" 4.8 "));
    CString out;
    // The arguments 0, 1, 2, 3 after the visible-only switch are the key, sub, position and span
    // columns. The span text " 4.8 " is trimmed and cut to 4. The result is 1 even for positions 0
    // and 4, where the row stays empty.
    EXPECT_EQ(report.CopyRecordDataToText(r.get(), out, 1, 1, 1, 0, 1, 2, 3, c.count, c.rowSpan, 0), 1);
    EXPECT_EQ(U(out), u"<tr>" + c.cells + u"</tr>") << c.count << " " << c.position << " " << c.rowSpan;
  }
  // Without a key column neither number is read: a two-way cell goes second.
  std::unique_ptr<CXTPReportRecord> r(make(1, u"4"));
  CString out;
  // Position 1 would put the value first if the key column were given, as the case {2, 1, 0}
  // shows.
  report.CopyRecordDataToText(r.get(), out, 1, 1, 1, -1, 1, 2, 3, 2, 0, 0);
  EXPECT_EQ(U(out), u"<tr>" + e + cell + u"</tr>");

  // The title spans the extra sub-columns, the caption the sub-columns.
  report.AddRecord(make(2, u"1"));
  report.Populate();
  // The title spans K plus the sub-columns: 1 + 3 = 4 for a count of 3 and 1 + 2 = 3 for a count
  // of 2. Position 2 puts the value in the middle of three or last of two.
  for (int count : {2, 3}) {
    CString table;
    report.GetAllRecordsText(u"T", u"", CString(), table, 0, 1, 1, 1, nullptr, 0, 0, 1, 2, 3, count, 0, 0);
    const std::u16string t = U(table);
    const std::u16string n = count == 3 ? u"3" : u"2";
    const std::u16string span = count == 3 ? u"4" : u"3";
    EXPECT_NE(t.find(u"<tr><td colspan=" + span +
                     u" class=style1>T</td></tr>\r\n<tr>\r\n<td class=style3>K</td>"
                     u"<td colspan=" +
                     n +
                     u" class=style3>Sub</td></tr>"
                     u"<tr><td class=style4 align=\"left\">k</td>" +
                     (count == 3 ? e + cell + e : e + cell) + u"</tr></table>"),
              std::u16string::npos)
        << std::string(t.begin(), t.end());
  }
}

// ---- the clipboard -------------------------------------------------------------------------

class ExportClipboardTest : public ExportTest {
 protected:
  // Qt's clipboard needs an application object, so one must exist before the test body runs.
  void SetUp() override {
    ExportTest::SetUp();
    platform::ui::EnsureApplication();
  }
  // Asks the clipboard again at each use, because the pointer Qt returns may become invalid once
  // the contents change.
  static const QMimeData* Mime() { return QGuiApplication::clipboard()->mimeData(); }
};

TEST_F(ExportClipboardTest, EmptyExportLeavesTheClipboardAlone) {
  report.Populate();
  ASSERT_TRUE(platform::ui::SetClipboardText(u"keep"));
  // No rows, title or captions give an empty text, so the call reports 0 and the earlier contents
  // stay.
  EXPECT_EQ(report.CopyAllRecordsTextToClipboard(nullptr, u"", CString(), 0, 0, 1, 0, nullptr, 0), 0);
  EXPECT_EQ(Mime()->text(), QStringLiteral("keep"));
  // HTML is refused when empty or null, but plain text when null: an empty text is a valid copy
  // that replaces the contents, as the end of the next test checks.
  EXPECT_EQ(StrCopyHTMLToClipboard(u"", nullptr), 0);
  EXPECT_EQ(StrCopyHTMLToClipboard(nullptr, nullptr), 0);
  EXPECT_EQ(StrCopyTextToClipboard(nullptr, nullptr), 0);
  // The clipboard held open by someone else cannot be filled.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(StrCopyTextToClipboard(u"x", nullptr), 0);
  EXPECT_EQ(StrCopyHTMLToClipboard(u"<b>x</b>", nullptr), 0);
  // Must be closed again before the contents are read back and later tests use the clipboard.
  CloseClipboard();
  EXPECT_EQ(Mime()->text(), QStringLiteral("keep"));
}

TEST_F(ExportClipboardTest, TextAndHtmlReadBack) {
  Add(u"1", u"김민수 & co");
  report.Populate();
  ASSERT_EQ(report.CopyAllRecordsTextToClipboard(u"주문", u"", CString(), 0, 1, 1, 0, nullptr, 0), 1);
  EXPECT_EQ(Mime()->text(), QStringLiteral("주문\r\nNo\tName\tAmount\tOn\tKind\r\n1\t김민수 & co\t\t0\t\r\n"));
  EXPECT_FALSE(Mime()->hasHtml());

  ASSERT_EQ(report.CopyAllRecordsTextToClipboard(u"주문", u"Arial", CString(), 0, 1, 1, 1, nullptr, 0), 1);
  CString page;
  report.GetAllRecordsText(u"주문", u"Arial", CString(), page, 0, 1, 1, 1, nullptr, 0);
  // The page is built again with the same arguments as the copy and turned into UTF-8, the
  // encoding the clipboard record uses.
  const std::string utf8 = platform::WideToUtf8(U(page));
  // text/html carries the fragment span, the line breaks around the page included.
  EXPECT_EQ(Mime()->html().toStdString(), "\r\n" + utf8 + "\r\n");
  EXPECT_FALSE(Mime()->hasText());  // HTML Format alone
  const QByteArray bytes = Mime()->data(QStringLiteral("application/x-korvath-cf-html"));
  const std::string record(bytes.constData(), static_cast<size_t>(bytes.size()));
  // Finds a header field by its line start, so the name cannot match inside a longer one. The
  // number begins after the line break and colon (name length + 3), and the next line break must
  // follow its eight digits (name length + 11).
  const auto field = [&](const std::string& name) {
    const size_t at = record.find("\r\n" + name + ":");
    EXPECT_NE(at, std::string::npos) << name;
    const std::string digits = record.substr(at + name.size() + 3, 8);
    EXPECT_EQ(record.substr(at + name.size() + 11, 2), "\r\n") << name;  // eight digits
    return static_cast<size_t>(std::stoul(digits));
  };
  EXPECT_EQ(record.rfind("Version:0.9\r\nStartHTML:", 0), 0u);
  // Byte offsets: the Korean characters count three each.
  const size_t startFragment = field("StartFragment"), endFragment = field("EndFragment");
  EXPECT_EQ(record.substr(startFragment, endFragment - startFragment), "\r\n" + utf8 + "\r\n");
  // The header is 97 bytes long: 13 for the version line, then 20, 18, 24 and 22 for StartHTML,
  // EndHTML, StartFragment and EndFragment with their eight digits and line breaks.
  EXPECT_EQ(field("StartHTML"), 97u);
  EXPECT_EQ(record.substr(field("StartHTML")), "<html><body>\r\n<!--StartFragment-->\r\n" + utf8 +
                                                  "\r\n<!--EndFragment-->\r\n</body>\r\n</html>");
  // The end offset equals the record size, so no terminating zero is part of the data.
  EXPECT_EQ(field("EndHTML"), record.size());
  EXPECT_EQ(platform::ui::GetClipboardHtml(), record);

  ASSERT_EQ(StrCopyTextToClipboard(u"", nullptr), 1);
  EXPECT_EQ(Mime()->text(), QString());
  EXPECT_FALSE(Mime()->hasHtml());
}

// The cell of a password column exports its mask, also through a column
// that does not mask it on screen.
TEST_F(ExportTest, PasswordCellsExportTheirMask) {
  CXTPReportRecord* r = Add(u"1", u"x");
  // The share 0.25 of 16 characters leaves 4 readable, followed by 12 asterisks.
  r->SetItem(1, new CMyReportRecordItemPassword(u"4111222233334444", 0.25));
  report.Populate();
  EXPECT_EQ(All(0, 0, 1), u"1\t4111************\t\t0\t\r\n");
  // With neither buffer nor list the call just counts the texts.
  EXPECT_EQ(report.GetRecordsRowText(1, -1, nullptr, nullptr, nullptr, nullptr, nullptr, 0, -1, 0, -1, 0, 0, 0), 1);
  TCHAR buf[64];
  report.GetRecordsRowText(1, -1, nullptr, nullptr, nullptr, buf, nullptr, 0, -1, 0, -1, 0, 0, 0);
  EXPECT_EQ(std::u16string(buf), u"4111************");
}

// ---- one column's texts joined ------------------------------------------------------------

TEST_F(ExportTest, RecordsRowText) {
  Add(u"x", u"alpha", u"10");
  Add(u"y", u"beta", u"20");
  // Outer blanks are trimmed, but the no-break space inside stays unless the last argument asks
  // for a plain space.
  Add(u"x", u"  gam\u00A0ma ", u"30");
  Add(u"x", u"   ", u"40");  // blank main text: passed over
  // The capital X checks that the filter is case-sensitive: filtering by "x" must give 2 texts,
  // not 3.
  Add(u"X", u"delta", u"50");
  report.Populate();
  // Placement 2 sets the separator before the joiner (", and "), placement 1 after it (" and ,").
  // The prefix goes before each text. The extra columns follow the main text as "(20)" and then
  // "y"; the closing bracket is written even without a second extra column.
  struct {
    int filter;
    const char16_t* filterText;
    const char16_t* prefix;
    const char16_t* joiner;
    TCHAR separator;
    int extra1, extra2;
    BYTE placement;
    int noBreakSpace;
    int count;
    const char16_t* joined;
  } cases[] = {
      {0, u"x", nullptr, u" and ", u',', -1, -1, 2, 0, 2, u"alpha, and gam\u00A0ma"},
      {0, u"x", nullptr, u" and ", u',', -1, -1, 1, 1, 2, u"alpha and ,gam ma"},
      {0, u"x", u"#", u"", 0, -1, -1, 0, 1, 2, u"#alpha#gam ma"},
      {0, u"", nullptr, nullptr, u';', -1, -1, 0, 0, 4, u"alpha;beta;gam\u00A0ma;delta"},  // no filter text
      {-1, u"x", nullptr, nullptr, u';', -1, -1, 0, 0, 4, u"alpha;beta;gam\u00A0ma;delta"},
      {0, u"y", u"@", nullptr, u';', 2, 0, 0, 0, 1, u"@beta(20)y"},
      {0, u"y", nullptr, nullptr, u';', 2, -1, 0, 0, 1, u"beta(20)"},
  };
  for (const auto& c : cases) {
    TCHAR buf[256];
    buf[0] = u'?';
    // Buffer and list start with old contents, so the checks below also prove that the call
    // replaces them instead of adding to them.
    std::vector<TCHAR*> list{StrDup2W(u"old", -1, nullptr, 0, nullptr, 0)};
    EXPECT_EQ(report.GetRecordsRowText(1, c.filter, c.filterText, c.prefix, c.joiner, buf, &list, c.separator, c.extra1,
                                       u'(', c.extra2, u')', c.placement, c.noBreakSpace),
              c.count);
    EXPECT_EQ(std::u16string(buf), c.joined);
    ASSERT_EQ(list.size(), static_cast<size_t>(c.count));
    // The first list entry must be the beginning of the joined text, prefix included.
    EXPECT_EQ(std::u16string(list[0]), std::u16string(c.joined).substr(0, std::char_traits<char16_t>::length(list[0])));
    // The entries are allocated strings that the caller has to free.
    StrFreeStringList(&list);
  }
  // A main column out of range empties the outputs.
  TCHAR buf[8] = u"old";
  std::vector<TCHAR*> list{StrDup2W(u"old", -1, nullptr, 0, nullptr, 0)};
  EXPECT_EQ(report.GetRecordsRowText(5, -1, nullptr, nullptr, nullptr, buf, &list, 0, -1, 0, -1, 0, 0, 0), 0);
  // The list is already empty here, which must do no harm.
  EXPECT_EQ(report.GetRecordsRowText(-1, -1, nullptr, nullptr, nullptr, buf, &list, 0, -1, 0, -1, 0, 0, 0), 0);
  EXPECT_EQ(buf[0], 0);
  EXPECT_TRUE(list.empty());
}

TEST_F(ExportTest, RecordsRowTextCutsAnItemAt499) {
  const std::u16string longText(600, u'a');
  Add(u"1", longText.c_str());
  Add(u"2", u"b");
  report.Populate();
  std::vector<TCHAR> buf(1200);
  std::vector<TCHAR*> list;
  EXPECT_EQ(report.GetRecordsRowText(1, -1, nullptr, u"p", nullptr, buf.data(), &list, u'|', -1, 0, -1, 0, 0, 0), 2);
  ASSERT_EQ(list.size(), 2u);
  // The limit of 499 characters includes the prefix: 1 for "p" and 498 of the 600 letters. The
  // joined text takes the same shortened item, and the next one follows whole.
  EXPECT_EQ(std::u16string(list[0]), u"p" + longText.substr(0, 498));
  EXPECT_EQ(std::u16string(buf.data()), u"p" + longText.substr(0, 498) + u"|pb");
  StrFreeStringList(&list);
}

}  // namespace

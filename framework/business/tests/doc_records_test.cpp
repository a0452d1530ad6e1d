// Document and cost rows: cells, arithmetic, row style, and the cost text
// between a report control and its tab-separated lines.
#include "doc_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "my_report_ctrl.h"
#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "platform/ui/gdi.h"

namespace {

// The length is passed explicitly, so the conversion covers the whole CString and does not depend
// on a terminator. Tests compare in UTF-8 where a failure message should show Korean text
// readably.
std::string U8(const CString& s) { return platform::WideToUtf8(std::u16string(s.GetString(), s.GetLength())); }
CString W(const std::string& s) { return CString(platform::Utf8ToWide(s).c_str()); }

// One letter per cell kind: T text, N number, F formatted number, D date,
// C check, O option, U 64-bit number, - plain.
std::string Kinds(CXTPReportRecord* row) {
  // Position i in the result is the kind of cell i, so a failed comparison points straight at the
  // column. Names are matched exactly: a class derived from one of these that reports its own
  // runtime class name gives '?', not its base's letter.
  std::string kinds;
  for (int i = 0; i < row->GetItemCount(); ++i) {
    const std::string name = row->GetItem(i)->GetRuntimeClass()->m_lpszClassName;
    if (name == "CXTPReportRecordItemText") kinds += 'T';
    else if (name == "CXTPReportRecordItemNumber") kinds += 'N';
    else if (name == "CMyReportRecordItemNumber") kinds += 'F';
    else if (name == "CMyReportRecordItemDate") kinds += 'D';
    else if (name == "CMyReportRecordItemCheck") kinds += 'C';
    else if (name == "CMyRecItemOptions") kinds += 'O';
    else if (name == "CMyReportRecordItemUInt64") kinds += 'U';
    else if (name == "CXTPReportRecordItem") kinds += '-';
    else kinds += '?';
  }
  return kinds;
}

struct Button {
  int column;
  // Taken from the control's icon index, which is what tells the buttons of one cell apart here.
  int id;
  std::string caption;
  int width;
  // Compares all four fields. EXPECT_EQ on two button vectors relies on it.
  bool operator==(const Button&) const = default;
};

// Flattens the controls of a row into one list, ordered by cell and then by position within the
// cell. Expected lists must therefore be written in column order, for example the buttons of cell
// 6 before the one of cell 12.
std::vector<Button> Buttons(CXTPReportRecord* row) {
  std::vector<Button> out;
  for (int i = 0; i < row->GetItemCount(); ++i) {
    CXTPReportRecordItem* item = row->GetItem(i);
    if (!item->HasItemControls()) continue;
    for (int k = 0; k < item->GetItemControls()->GetSize(); ++k) {
      CXTPReportRecordItemControl* c = item->GetItemControls()->GetAt(k);
      out.push_back({i, c->GetIconIndex(0), U8(c->GetCaption()), static_cast<int>(c->GetSize().cx)});
    }
  }
  return out;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Button. Without it a mismatch would not print as readable text such as 12/1/영수증/40.
void PrintTo(const Button& b, std::ostream* os) { *os << b.column << "/" << b.id << "/" << b.caption << "/" << b.width; }

// Seconds, milliseconds and the day of the week stay 0, so results are fit for comparing dates
// with SameDay but not for comparing whole structures.
SYSTEMTIME Day(int y, int m, int d, int h = 0, int mi = 0) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(y);
  st.wMonth = static_cast<WORD>(m);
  st.wDay = static_cast<WORD>(d);
  st.wHour = static_cast<WORD>(h);
  st.wMinute = static_cast<WORD>(mi);
  return st;
}

// Uses the local clock, not UTC, because the rows' fallback date is compared with the local
// calendar day.
SYSTEMTIME Today() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return Day(now.wYear, now.wMonth, now.wDay);
}

// Ignores the time and the day of the week, which Day leaves at 0 and a real clock reading does
// not.
bool SameDay(const SYSTEMTIME& a, const SYSTEMTIME& b) {
  return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay;
}

// ---- cost lines ----------------------------------------------------------------------

struct CostCase {
  // One row's inputs, then what it must report. A negative input asks for a plain cell, and rate
  // is the discount in percent of org.
  const char* name;
  double count, org, unit;
  int taxFlag, money;
  const char* kinds;
  double total, rate, tax;
  int taxIncluded;
};

TEST(DocCostRecord, CellsAndArithmetic) {
  // Total is count times unit, and the rate is the saving relative to org: 3 x 1500 = 4500 and
  // (2000 - 1500) / 2000 = 25%. A unit price above org gives a negative rate, (1000 - 1250) / 1000
  // = -25%, and an org of 0 gives 0 instead of a division by zero. Flags 2 and 5 replace the check
  // in cell 12 with a plain cell and store 10% tax, 200 on 2000. The product 1e200 x 1e200 exceeds
  // a double and counts as 0.
  const CostCase cases[] = {
      {"discounted, tax flag 0", 3, 2000, 1500, 0, 7, "TNDTTTTNFFFFCFOT", 4500, 25, 0, 0},
      {"tax included", 3, 0, 1500, 1, 1, "TNDTTTTNFFFFCFOT", 4500, 0, 0, 1},
      {"tax flag 2: no check, 10%", 2, 1000, 1000, 2, 7, "TNDTTTTNFFFF-FOT", 2000, 0, 200, 0},
      {"fractional count", 1.5, 0, 1000, 5, 4, "TNDTTTTNFFFF-FOT", 1500, 0, 150, 0},
      {"negatives are plain", -1, -1, -5, 0, -1, "TNDTTTT---FFCF-T", 0, 0, 0, 0},
      {"price rise", 1, 1000, 1250, 0, 7, "TNDTTTTNFFFFCFOT", 1250, -25, 0, 0},
      {"overflowing product", 1e200, 0, 1e200, 2, 7, "TNDTTTTNFFFF-FOT", 0, 0, 0, 0},
  };
  for (const CostCase& c : cases) {
    SCOPED_TRACE(c.name);
    CDocCostRecord row(9, u"co", u"title", u"sub", u"mat", u"note", c.count, 77, c.org, 55, c.unit, c.taxFlag,
                       c.money, nullptr);
    // The class of a cell depends on the input, so it is checked before the values: the getters
    // also answer for plain cells, and values alone would not show a wrong class.
    EXPECT_EQ(Kinds(&row), c.kinds);
    EXPECT_DOUBLE_EQ(row.GetTotalCost(), c.total);
    EXPECT_DOUBLE_EQ(row.GetDCRate(), c.rate);
    EXPECT_DOUBLE_EQ(row.GetTotalTax(), c.tax);
    EXPECT_EQ(row.IsTaxIncluded(), c.taxIncluded);
    EXPECT_EQ(row.GetDocCostIdx(), 9u);
    EXPECT_EQ(row.GetItemMark(), u"");
    EXPECT_EQ(row.GetItemCompany(), u"co");
    EXPECT_EQ(row.GetItemTitle(), u"title");
    EXPECT_EQ(row.GetSubTitle(), u"sub");
    EXPECT_EQ(row.GetMaterial(), u"mat");
    EXPECT_EQ(row.GetItemComment(), u"note");
    // A negative money type makes cell 14 plain, and a plain cell reads back as 0.
    EXPECT_EQ(row.GetMoneyType(), c.money < 0 ? 0 : c.money);
  }
}

TEST(DocCostRecord, CaptionsDateAndSetters) {
  const SYSTEMTIME at = Day(2026, 3, 4, 15, 30);
  // 4 x 1750 gives a total of 7000, and (2000 - 1750) / 2000 gives a rate of 12.5%, which the
  // captions of cells 10 and 11 show below.
  CDocCostRecord row(1, u"", u"t", u"", u"", u"", 4, 0, 2000, 0, 1750, 0, 7, &at);
  EXPECT_EQ(row.GetNumberCaption(11), u"12.5%");
  EXPECT_EQ(row.GetNumberCaption(10), u"7,000");
  EXPECT_EQ(row.GetNumberCaption(8), u"2,000");
  SYSTEMTIME day{};
  ASSERT_EQ(row.GetDate(day), 1);
  EXPECT_TRUE(SameDay(day, at));
  // The row was given 15:30, but the date cell hands back the day alone.
  EXPECT_EQ(day.wHour, 0);
  EXPECT_EQ(day.wMinute, 0);

  // A date without a year, or none, gives today's.
  const SYSTEMTIME yearless = Day(0, 5, 6);
  // The cast gives both list elements the same type. A bare nullptr next to a pointer would not
  // let the compiler deduce the type of the list.
  for (const SYSTEMTIME* given : {static_cast<const SYSTEMTIME*>(nullptr), &yearless}) {
    CDocCostRecord today(0, u"", u"", u"", u"", u"", 1, 0, 0, 0, 0, 0, 7, given);
    ASSERT_EQ(today.GetDate(day), 1);
    EXPECT_TRUE(SameDay(day, Today()));
  }

  // The computations read the cells as they are now and store nothing.
  row.SetItemCount(2);
  // Count and unit price now give 2 x 300 = 600, while the stored total is still 7000 from the
  // constructor.
  row.SetUnitCost(300);
  EXPECT_DOUBLE_EQ(row.CalcTotalCost(), 600);
  EXPECT_DOUBLE_EQ(row.GetTotalCost(), 7000);
  // Tax is 10% of the stored total, not of count times unit, hence 700 and not 60. Code that
  // changes a price has to store the new total before it computes the tax.
  EXPECT_DOUBLE_EQ(row.CalcTotalTax(), 700);
  row.SetTotalCost(600);
  EXPECT_DOUBLE_EQ(row.CalcTotalTax(), 60);
  // The format affects the caption of the count cell; the same value 2 is now shown with two
  // decimals.
  row.SetItemCountTextFormat(u"%.2f");
  EXPECT_EQ(row.GetNumberCaption(7), u"2.00");
  // A nonzero value such as 5 is reduced to 1, so the flag can be compared with 1.
  row.SetTaxIncluded(5);
  EXPECT_EQ(row.IsTaxIncluded(), 1);
  row.SetItemDate(Day(2025, 12, 31));
  ASSERT_EQ(row.GetDate(day), 1);
  EXPECT_TRUE(SameDay(day, Day(2025, 12, 31)));

  // Setters of plain cells change nothing.
  CDocCostRecord plain(0, u"", u"", u"", u"", u"", -1, 0, -1, 0, -1, 3, -1, nullptr);
  // Count, tax check and money type are plain cells here because of the -1 inputs and tax flag 3.
  // The setters must tolerate the missing cell type, and the getters keep answering 0.
  plain.SetItemCount(5);
  plain.SetTaxIncluded(1);
  plain.SetMoneyType(2);
  EXPECT_DOUBLE_EQ(plain.GetItemCount(), 0);
  EXPECT_EQ(plain.IsTaxIncluded(), 0);
  EXPECT_EQ(plain.GetMoneyType(), 0);
}

TEST(DocCostRecord, MoneyTypeTextThroughTheColumns) {
  CMyReportCtrl report;
  // The money type is cell 14, so the report needs columns up to that index before its constraints
  // can be found.
  for (int i = 0; i < 16; ++i) report.AddColumn(new CXTPReportColumn(i, u"", 40));
  // A constraint pairs the text shown in the list with the number stored in the cell. The row
  // holds just the number, and its text comes from the column.
  report.GetColumns()->GetAt(14)->GetEditOptions()->AddConstraint(u"USD", 1);
  report.GetColumns()->GetAt(14)->GetEditOptions()->AddConstraint(u"원/KRW", 7);
  // Allocated with new because the report takes ownership of a record added to it and deletes it.
  auto* row = new CDocCostRecord(0, u"", u"", u"", u"", u"", 1, 0, 0, 0, 0, 0, 7, nullptr);
  report.AddRecord(row);
  // Without an argument the row finds the columns through the report it was added to, so this call
  // comes after AddRecord. The other form is handed the columns directly.
  EXPECT_EQ(row->GetMoneyTypeText(), u"원/KRW");
  row->SetMoneyType(1);
  EXPECT_EQ(row->GetMoneyTypeText(report.GetColumns()), u"USD");
}

// ---- document rows -------------------------------------------------------------------

struct DocCase {
  // One row's inputs and the cells and buttons they must produce. In the numeric fields -1 stands
  // for a value that is absent, as opposed to 0.
  const char* name;
  int docType, agree, finished, fileCount;
  BOOL writer;
  UINT64 cost;
  BYTE receipt;
  int attach, print, titleButtons;
  const char* kinds;
  std::vector<Button> buttons;
};

TEST(DocRecord, CellsAndButtons) {
  const std::vector<Button> titleAll = {{6, 0, "수정", 30}, {6, 1, "승인", 30}, {6, 2, "인쇄", 30},
                                        {6, 3, "PDF", 30},  {6, 4, "메일", 30}};
  // For the writer, button 1 is missing from cell 6 and the other four stay. Cell 12 gets its
  // button from the receipt flag, but it needs a cost too: the last case has receipt 1 with cost
  // 0, and the cell is plain without a button. In the second case, zeros for files, attach and
  // print still leave buttons in cells 23 to 25; the last case, with -1 there, has none.
  const DocCase cases[] = {
      {"document list, approver",
       2, 1, 0, 3, FALSE, 125000, 1, 1, 1, 1,
       "TN-TNOTNTDDDUOOOTTTTNFCF-O",
       {{6, 0, "수정", 30}, {6, 1, "승인", 30}, {6, 2, "인쇄", 30}, {6, 3, "PDF", 30}, {6, 4, "메일", 30},
        {12, 1, "영수증", 40}, {23, 1, "보기", 30}, {24, 2, "인쇄", 30}, {25, 4, "첨부지", 40}}},
      {"writer: no approve button, no receipt",
       2, 0, 1, 0, TRUE, 5000, 0, 0, 0, 1,
       "TN-TNOTNTDDDUOOOTTTTNFCF-O",
       {{6, 0, "수정", 30}, {6, 2, "인쇄", 30}, {6, 3, "PDF", 30}, {6, 4, "메일", 30}, {23, 1, "보기", 30},
        {24, 2, "인쇄", 30}, {25, 4, "첨부지", 40}}},
      {"no buttons, plain cells",
       0, -1, -1, -1, FALSE, 0, 1, -1, -1, 0,
       "TN-TN-TNTDDD-OOOTTTTN----O",
       {}},
  };
  // Three different days, so that a date placed in the wrong cell shows up when GetDate is
  // expected to return the first of them.
  const SYSTEMTIME base = Day(2026, 12, 1), start = Day(2026, 12, 2), end = Day(2026, 12, 3);
  for (const DocCase& c : cases) {
    SCOPED_TRACE(c.name);
    CDocRecord row(41, u"D-41", 8, c.docType, u"출장비", 5, u"김", &base, &start, &end, 2, 1, u"a;b", u"A>B",
                   u"A", u"B", 1, 0, c.agree, c.finished, c.writer, c.fileCount, c.cost, 7, c.receipt, c.attach,
                   c.print, c.titleButtons);
    EXPECT_EQ(Kinds(&row), c.kinds);
    EXPECT_EQ(Buttons(&row), c.buttons);
    EXPECT_EQ(row.GetItem(2)->GetIconIndex(), 0);
    EXPECT_EQ(row.GetDocIdx(), 41);
    EXPECT_EQ(row.GetCode(), u"D-41");
    EXPECT_EQ(row.GetDocTypeIdx(), 8);
    EXPECT_EQ(row.GetDocType(), c.docType < 1 ? 0u : static_cast<DWORD>(c.docType));
    EXPECT_EQ(row.GetReporterIdx(), 5);
    EXPECT_EQ(row.GetCost(), c.cost);
    // A cost of 0 reads as an empty text, not as "0". Other costs are plain digits without
    // grouping, 125000 and not 125,000.
    EXPECT_EQ(U8(row.GetCostText()), c.cost ? std::to_string(c.cost) : "");
    EXPECT_EQ(row.GetStatus(), 2u);
    EXPECT_EQ(row.GetApprovedCount(), 1);
    // The -1 that makes a plain cell is not handed back; callers see 0, the same as for a real 0.
    EXPECT_EQ(row.GetAgreeStatus(), c.agree < 0 ? 0 : c.agree);
    EXPECT_EQ(row.GetFileCount(), c.fileCount < 0 ? 0 : c.fileCount);
    EXPECT_EQ(row.GetCostUnit(), 7);
    SYSTEMTIME day{};
    ASSERT_EQ(row.GetDate(day), 1);
    EXPECT_TRUE(SameDay(day, base));
    EXPECT_EQ(row.GetDate().GetDay(), 1);
  }
  // Null texts and dates make empty cells.
  CDocRecord undated(1, nullptr, 1, 1, nullptr, 1, nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr,
                     nullptr);
  SYSTEMTIME day{};
  // Unlike a cost row, a document row does not fall back to today when its date is null: it
  // reports 0.
  EXPECT_EQ(undated.GetDate(day), 0);
  EXPECT_EQ(day.wYear, 0);
  EXPECT_EQ(undated.GetCode(), u"");
  EXPECT_EQ(undated.GetTextValue(19), u"");
  CDocCostRecord blank(0, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(blank.GetItemTitle(), u"");
  EXPECT_EQ(blank.GetItemComment(), u"");
}

// A row's look depends on the sent and approve values together. Colours are COLORREF, with red in
// the low byte, so 0x0000FF is red and 0xFF0000 is blue.
TEST(DocRecord, RowStyle) {
  struct StyleCase {
    int sent, approve;
    BYTE fontStyle;
    COLORREF text;      // of a cell without a colour of its own
    COLORREF approveText;  // of the approve state's cell
  };
  const COLORREF none = XTP_REPORT_COLOR_DEFAULT;
  // Approve states 3 and 4 give their cell a colour of its own, which stays even where a sent
  // value of 1 turns the rest of the row grey. State 5 does not: its cell follows the row, blue
  // when unsent and grey when sent. The font style goes back to 0 when sent is 1, but sent 2 with
  // approve 4 keeps style 2.
  const StyleCase cases[] = {
      {0, 0, 0, none, none},          {0, 2, 0, none, none},
      {0, 3, 1, none, 0xFF00FF},      {0, 4, 2, 0x808080, 0x0000FF},
      {0, 5, 0, 0xFF0000, 0xFF0000},  {1, 3, 0, 0x808080, 0xFF00FF},
      {1, 4, 0, 0x808080, 0x0000FF},  {1, 5, 0, 0x808080, 0x808080},
      {2, 4, 2, 0x808080, 0x0000FF},
  };
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "sent " << c.sent << " approve " << c.approve);
    CDocRecord row(1, u"", 1, 1, u"", 1, u"", nullptr, nullptr, nullptr, c.approve, 0, u"", u"", u"", u"", 0,
                   c.sent, 0, 0, FALSE, 0, 0, 0, 0, 1, 1, 1);
    // Column 3 represents the cells without a colour of their own, and column 14 is the approve
    // state's cell.
    for (int column : {3, 14}) {
      // As the list draws a cell: its own colour first, then the row's metrics.
      XTP_REPORTRECORDITEM_DRAWARGS args;
      args.pItem = row.GetItem(column);
      XTP_REPORTRECORDITEM_METRICS metrics;
      // The cell's colour has to be in the metrics before the row is asked, since the row's own
      // colour must not replace one that is already set.
      metrics.clrForeground = args.pItem->GetTextColor();
      row.GetItemMetrics(&args, &metrics);
      EXPECT_EQ(metrics.fontStyle, c.fontStyle) << column;
      EXPECT_EQ(metrics.clrForeground, column == 14 ? c.approveText : c.text) << column;
    }
  }
}

// ---- the cost text -------------------------------------------------------------------

struct ColumnSpec {
  const char* caption;
  int width;
  // A DT_ flag; 0 is the same as DT_LEFT.
  int alignment;
  bool visible;
};

// A cost list as a document dialog sets one up: one column per cell.
const ColumnSpec kColumns[16] = {
    {"", 20, 0, true},           {"번호", 40, DT_RIGHT, false}, {"일자", 80, DT_CENTER, true},
    {"업체", 100, 0, true},      {"품목", 120, 0, true},         {"규격", 60, 0, true},
    {"재질", 60, 0, true},       {"수량", 50, DT_RIGHT, true},   {"정가", 70, DT_RIGHT, true},
    {"단가", 70, DT_RIGHT, true}, {"금액", 90, DT_RIGHT, true},  {"할인", 50, DT_RIGHT, true},
    {"포함", 40, DT_CENTER, true}, {"세액", 70, DT_RIGHT, true}, {"통화", 60, DT_CENTER, true},
    {"비고", 150, 0, true},
};

// The column index doubles as the cell index of a cost row, so the order of kColumns must match
// the order of the cells.
void AddColumns(CMyReportCtrl& report) {
  for (int i = 0; i < 16; ++i) {
    auto* column = report.AddColumn(new CXTPReportColumn(i, W(kColumns[i].caption), kColumns[i].width));
    column->SetAlignment(kColumns[i].alignment);
    column->SetVisible(kColumns[i].visible);
  }
}

TEST(CostText, TotalsTaxesAndWrittenLines) {
  struct Line {
    const char* title;
    double count, unit;
    int taxFlag;
  };
  struct SumCase {
    const char* name;
    std::vector<Line> lines;
    double totals, taxes, average;
    int written;
  };
  // Flags 0 and 2 are taxed at 10% and flag 1 adds nothing: 1000 + 3000 = 4000 is taxed on the
  // first 1000 only, giving 100. The average divides by the lines whose total is above 0, so with
  // "memo" in the list 300 / 1 stays 300. A line is written if it has a title or a total.
  const SumCase cases[] = {
      {"one taxed, one tax-included", {{"a", 1, 1000, 0}, {"b", 3, 1000, 1}}, 4000, 100, 2000, 2},
      {"fixed tax flag", {{"a", 2, 500, 2}}, 1000, 100, 1000, 1},
      {"no title, no total: not written", {{"", 0, 1000, 0}, {"b", 2, 250, 0}}, 500, 50, 500, 1},
      {"title only: written, not counted", {{"memo", 0, 0, 0}, {"b", 1, 300, 1}}, 300, 0, 300, 2},
      {"nothing above 0", {{"memo", 1, 0, 0}}, 0, 0, 0, 1},
      {"no lines", {}, 0, 0, 0, 0},
  };
  for (const SumCase& c : cases) {
    SCOPED_TRACE(c.name);
    CMyReportCtrl report;
    AddColumns(report);
    for (const Line& l : c.lines)
      report.AddRecord(new CDocCostRecord(0, u"", W(l.title), u"", u"", u"", l.count, 0, 0, 0, l.unit, l.taxFlag, 7,
                                          nullptr));
    report.Populate();
    // The outputs start with values that cannot be right, so a result that is never set is caught.
    CString text = u"old";
    double totals = -1, taxes = -1, average = -1;
    EXPECT_EQ(GfxCalcCostSum(&report, &text, &totals, &taxes, &average), 0);
    EXPECT_DOUBLE_EQ(totals, c.totals);
    EXPECT_DOUBLE_EQ(taxes, c.taxes);
    EXPECT_DOUBLE_EQ(average, c.average);
    int lines = 0;
    for (int i = 0; i < text.GetLength(); ++i) lines += text[i] == u'\n';
    // The extra line is the header, which is written even when there are no cost lines.
    EXPECT_EQ(lines, c.written + 1) << U8(text);
    // Without a text the sums are the same.
    double again = -1;
    EXPECT_EQ(GfxCalcCostSum(&report, nullptr, &again, nullptr, nullptr), 0);
    EXPECT_DOUBLE_EQ(again, c.totals);
  }
  CString text = u"old";
  double totals = -1, taxes = -1, average = -1;
  // A null control still sets the outputs: the text is emptied and the sums become 0.
  EXPECT_EQ(GfxCalcCostSum(nullptr, &text, &totals, &taxes, &average), 0);
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_EQ(totals + taxes + average, 0);
}

TEST(CostText, ExactLinesAndRoundTripWithAHiddenColumn) {
  CMyReportCtrl source;
  AddColumns(source);
  const SYSTEMTIME day = Day(2026, 11, 30);
  // The comment holds a tab and a line feed on purpose. Those separate fields and lines in the
  // text, so they are written as spaces; otherwise this row would break into extra fields and a
  // second line.
  source.AddRecord(new CDocCostRecord(0, u"(주)한빛", u"복사지", u"A4", u"종이", u"월말\t정산\n분", 3, 0, 2000, 0, 1500,
                                      0, 7, &day));
  auto* included = new CDocCostRecord(0, u"", u"토너", u"", u"", u"", 1, 0, 0, 0, 3000, 1, 1, &day);
  included->SetItemMark(u"*");
  source.AddRecord(included);
  source.Populate();

  CString text;
  double totals = 0, taxes = 0, average = 0;
  GfxCalcCostSum(&source, &text, &totals, &taxes, &average);
  // A header field is the caption, a colon, an alignment mark and the width: '>' is right, '-'
  // centre and '<' left. The hidden column is written with width 0. The tax of the first line is
  // worked out while writing, 10% of 4500, although a row built with flag 0 starts with a stored
  // tax of 0.
  const std::string expected =
      "#:<20\t번호:>0\t일자:-80\t업체:<100\t품목:<120\t규격:<60\t재질:<60\t수량:>50\t정가:>70\t단가:>70\t금액:>90\t"
      "할인:>50\t포함:-40\t세액:>70\t통화:-60\t비고:<150\n"
      "\t0\t2026-11-30\t(주)한빛\t복사지\tA4\t종이\t3.0\t2000.000000\t1500.000000\t4500.000000\t25.000000\t0\t"
      "450.000000\t7\t월말 정산 분\n"
      "*\t0\t2026-11-30\t\t토너\t\t\t1.0\t0.000000\t3000.000000\t3000.000000\t0.000000\t1\t0.000000\t1\t\n";
  EXPECT_EQ(U8(text), expected);
  EXPECT_DOUBLE_EQ(totals, 7500);
  EXPECT_DOUBLE_EQ(taxes, 450);
  EXPECT_DOUBLE_EQ(average, 3750);

  // Read into a list whose columns start out all visible, left-aligned, 80 wide.
  CMyReportCtrl target;
  // These settings differ from kColumns, so the checks below pass only if the header line was
  // really applied.
  for (int i = 0; i < 16; ++i) target.AddColumn(new CXTPReportColumn(i, W(kColumns[i].caption), 80));
  int lines = 0;
  double readTotals = 0, readTaxes = 0, readAverage = 0;
  CDocCostRecord* last = GfxFillCostDetailsToReport(&target, text, &lines, &readTotals, &readTaxes, &readAverage);
  ASSERT_EQ(lines, 2);
  ASSERT_EQ(target.GetRecords()->GetCount(), 2);
  // The return value is the record added last, and it belongs to the list, not to the caller.
  EXPECT_EQ(last, target.GetRecords()->GetAt(1));
  EXPECT_DOUBLE_EQ(readTotals, 7500);
  EXPECT_DOUBLE_EQ(readTaxes, 450);
  EXPECT_DOUBLE_EQ(readAverage, 3750);
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    CXTPReportColumn* column = target.GetColumns()->GetAt(i);
    EXPECT_EQ(column->IsVisible(), kColumns[i].visible ? TRUE : FALSE);
    // Width 0 in the header hides the column, and a hidden column reports 0 as its width.
    EXPECT_EQ(column->GetWidth(), kColumns[i].visible ? kColumns[i].width : 0);
    // The reader adds vertical centring and single-line drawing to the alignment, which AddColumns
    // does not.
    EXPECT_EQ(column->GetAlignment(), kColumns[i].alignment | DT_VCENTER | DT_SINGLELINE);
  }
  auto* first = dynamic_cast<CDocCostRecord*>(target.GetRecords()->GetAt(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(U8(first->GetItemCompany()), "(주)한빛");
  EXPECT_EQ(U8(first->GetItemComment()), "월말 정산 분");
  EXPECT_DOUBLE_EQ(first->GetItemCount(), 3);
  EXPECT_DOUBLE_EQ(first->GetUnitCostOrg(), 2000);
  EXPECT_DOUBLE_EQ(first->GetDCRate(), 25);
  EXPECT_DOUBLE_EQ(first->GetTotalTax(), 450);
  SYSTEMTIME read{};
  ASSERT_EQ(first->GetDate(read), 1);
  EXPECT_TRUE(SameDay(read, day));
  EXPECT_EQ(last->GetItemMark(), u"*");
  EXPECT_EQ(last->IsTaxIncluded(), 1);
  EXPECT_EQ(last->GetMoneyType(), 1);

  // Written again, the list gives the same text.
  target.Populate();
  CString again;
  GfxCalcCostSum(&target, &again, nullptr, nullptr, nullptr);
  // The columns now carry extra alignment flags, yet they must still be written with the same
  // marks, so saving and loading repeatedly does not change the text.
  EXPECT_EQ(U8(again), expected);
}

TEST(CostText, HeaderFields) {
  struct HeaderCase {
    const char* field;
    int width;
    bool visible;
    int alignment;  // -1: left as it was
  };
  // The settings follow the last colon, so "a:b:>30" is 30 wide, and a field without a colon is
  // read as a bare width. That is why "-5" is a width below 1, which hides the column, and not a
  // centre mark. A '?' hides the column whatever number follows, while a mark after it still sets
  // the alignment. Widths stop at 10000.
  const HeaderCase cases[] = {
      {"금액:>90", 90, true, DT_RIGHT},  {"a:-40", 40, true, DT_CENTER}, {"a:<7", 7, true, DT_LEFT},
      {"a:55", 55, true, -1},           {"a:?>90", 0, false, DT_RIGHT}, {"a:?", 0, false, -1},
      {"a:0", 0, false, -1},            {"120", 120, true, -1},          {"-5", 0, false, -1},
      {"a:b:>30", 30, true, DT_RIGHT},   {"a:", 0, false, -1},            {"a:>99999999999999", 10000, true, DT_RIGHT},
      {"9999999999", 10000, true, -1},
  };
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.field);
    CMyReportCtrl report;
    auto* column = report.AddColumn(new CXTPReportColumn(0, u"x", 33));
    // A flag that no header mark produces, so an alignment left alone can be told from one set to
    // left.
    column->SetAlignment(DT_WORDBREAK);
    report.AddColumn(new CXTPReportColumn(1, u"y", 33));
    // The second field goes to the second column; a third finds no column.
    const CString text = W(std::string("#") + c.field + "\t:?1\t:50\n");
    int lines = -1;
    // A header alone adds no record, so there is no last record to return.
    EXPECT_EQ(GfxFillCostDetailsToReport(&report, text, &lines, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(lines, 0);
    EXPECT_EQ(column->GetWidth(), c.width);
    EXPECT_EQ(column->IsVisible(), c.visible ? TRUE : FALSE);
    EXPECT_EQ(column->GetAlignment(), c.alignment < 0 ? DT_WORDBREAK : c.alignment | DT_VCENTER | DT_SINGLELINE);
    EXPECT_FALSE(report.GetColumns()->GetAt(1)->IsVisible());
  }
}

TEST(CostText, BadTextsGiveNeutralResults) {
  struct BadCase {
    const char* name;
    const char16_t* text;
    int lines;
    double totals, taxes, average;
  };
  // Far longer than an ordinary line, to show that the reader sets no limit on line length.
  const std::u16string longComment(5000, u'가');
  const std::u16string longLine = u"m\t0\t2026-01-02\tco\tt\t\t\t1\t0\t10\t10\t0\t0\t1\t7\t" + longComment + u"\n";
  // Sums come from the total and tax fields as written, not from count times price: 50 + 30 = 80,
  // averaged over two lines to 40. Two totals of 1e308 would add up to infinity and the expected
  // sum is 0, while the oversized tax stops at 2147483647. Blank lines add no record, but a line
  // with too few fields does.
  const BadCase cases[] = {
      {"null text", nullptr, 0, 0, 0, 0},
      {"empty text", u"", 0, 0, 0, 0},
      {"blank lines", u"\n\r\n\n", 0, 0, 0, 0},
      {"header only", u"#a:10\tb:20", 0, 0, 0, 0},
      {"first line without '#' is a cost line", u"a:10\tb:20\n", 1, 0, 0, 0},
      {"short line", u"x\t12\n", 1, 0, 0, 0},
      {"huge numbers", u"\t0\t\t\t\t\t\t1e999\tnan\t1e308\t1e308\t-inf\t7\t99999999999999\t-3\t\n"
                       u"\t0\t\t\t\t\t\t1\t0\t0\t1e308\t0\t0\t0\t7\t\n",
       2, 0, 2147483647, 0},
      {"CR LF lines, last one without an end", u"\t\t\t\t\t\t\t2\t\t\t50\t\t\t5\r\n\t\t\t\t\t\t\t1\t\t\t30", 2, 80, 5, 40},
      {"fields past 15 are ignored", u"\t\t\t\t\t\t\t1\t\t\t10\t\t\t1\t7\tnote\t99\t99\n", 1, 10, 1, 10},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    CMyReportCtrl report;
    AddColumns(report);
    int lines = -1;
    double totals = -1, taxes = -1, average = -1;
    CDocCostRecord* last = GfxFillCostDetailsToReport(&report, c.text, &lines, &totals, &taxes, &average);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(report.GetRecords()->GetCount(), c.lines);
    EXPECT_EQ(last != nullptr, c.lines > 0);
    EXPECT_DOUBLE_EQ(totals, c.totals);
    EXPECT_DOUBLE_EQ(taxes, c.taxes);
    EXPECT_DOUBLE_EQ(average, c.average);
    // Whatever was read writes back as a well-formed text.
    report.Populate();
    CString text;
    GfxCalcCostSum(&report, &text, &totals, nullptr, nullptr);
    // Rejects NaN as well as infinity, so the values of the huge-number case must not reach the
    // sum even after being stored in cells.
    EXPECT_TRUE(std::isfinite(totals));
  }

  // A short line keeps the reader's defaults; its index field is not a company.
  CMyReportCtrl report;
  // This control has no columns and the outputs are all null; neither keeps the line from being
  // read.
  CDocCostRecord* row = GfxFillCostDetailsToReport(&report, u"x\t12\tno date", nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetItemMark(), u"x");
  EXPECT_EQ(row->GetItemCompany(), u"");
  // The 12 in the index field is dropped, so a row read from text has index 0 and does not claim
  // an existing entry.
  EXPECT_EQ(row->GetDocCostIdx(), 0u);
  // The missing count defaults to 1, not 0, and the missing money type to 7.
  EXPECT_DOUBLE_EQ(row->GetItemCount(), 1);
  EXPECT_EQ(row->GetMoneyType(), 7);
  EXPECT_EQ(row->IsTaxIncluded(), 0);
  SYSTEMTIME day{};
  ASSERT_EQ(row->GetDate(day), 1);
  // "no date" cannot be read as a date, so the row falls back to today like one built without a
  // date.
  EXPECT_TRUE(SameDay(day, Today()));

  // A line longer than any buffer is read whole, not split into two lines.
  CMyReportCtrl wide;
  int lines = 0;
  row = GfxFillCostDetailsToReport(&wide, longLine.c_str(), &lines, nullptr, nullptr, nullptr);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(row->GetItemComment().GetLength(), 5000);

  // Without a control nothing is read.
  lines = -1;
  double totals = -1;
  EXPECT_EQ(GfxFillCostDetailsToReport(nullptr, u"\t\t\t\t\t\t\t1\t\t\t10\n", &lines, &totals, nullptr, nullptr),
            nullptr);
  // The outputs are reset even though nothing was read, so a caller does not go on with old
  // values.
  EXPECT_EQ(lines, 0);
  EXPECT_EQ(totals, 0);
}

}  // namespace

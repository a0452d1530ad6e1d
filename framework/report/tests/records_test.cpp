// The fixed-layout rows: column kinds, buttons, colours, defaults and the
// accessors' round trips.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "business_records.h"
#include "my_report_ctrl.h"
#include "test_env.h"
#include "test_helpers.h"
#include "value_records.h"

namespace {

// One letter per cell kind: T text, N number, I index number, C check,
// O option, D date, U 64-bit number, M time, P password.
char KindOf(CXTPReportRecordItem* item) {
  // The exact class name is compared rather than the inheritance chain, so a cell of a derived
  // class gets its own letter or '?', not the letter of its base class.
  const std::string name = item->GetRuntimeClass()->m_lpszClassName;
  if (name == "CXTPReportRecordItemText") return 'T';
  if (name == "CXTPReportRecordItemNumber") return 'N';
  if (name == "CMyReportRecordItemNumber") return 'I';
  if (name == "CMyReportRecordItemCheck") return 'C';
  if (name == "CMyRecItemOptions") return 'O';
  if (name == "CMyReportRecordItemDate") return 'D';
  if (name == "CMyReportRecordItemUInt64") return 'U';
  if (name == "CMyReportRecordItemTimeNum") return 'M';
  if (name == "CMyReportRecordItemPassword") return 'P';
  // None of the expected strings contains '?', so a cell of an unlisted class fails the comparison
  // in CheckRow.
  return '?';
}

// The letters follow column order, so position i in the string is column i and the string's length
// also pins the number of cells. In "TIIITII" the T at position 4 is the title column of a
// seven-cell row.
std::string Kinds(CXTPReportRecord* row) {
  std::string kinds;
  for (int i = 0; i < row->GetItemCount(); ++i) kinds += KindOf(row->GetItem(i));
  return kinds;
}

// Serves both as the expectation in a RowCase and as what Buttons reads back from a row.
struct Button {
  int column;
  int icon;
  std::u16string caption;
  int width;
};

// Lists the buttons column by column and, within a cell, by index. CheckRow compares by position,
// so the tables must use the same order: {5, 0}, {5, 1}, {6, 0}.
std::vector<Button> Buttons(CXTPReportRecord* row) {
  std::vector<Button> out;
  for (int i = 0; i < row->GetItemCount(); ++i) {
    CXTPReportRecordItem* item = row->GetItem(i);
    // Cells without controls add nothing, so a row with no buttons gives an empty vector, which
    // matches {} in the tables.
    if (!item->HasItemControls()) continue;
    CXTPReportRecordItemControls* controls = item->GetItemControls();
    for (int k = 0; k < controls->GetSize(); ++k) {
      CXTPReportRecordItemControl* c = controls->GetAt(k);
      // Every button of the rows: a push button at the right edge, flag 1, the cell's height.
      EXPECT_EQ(c->m_nType, xtpItemControlTypeButton);
      EXPECT_EQ(c->GetAlignment(), 2);
      EXPECT_EQ(c->GetFlags(), 1);
      EXPECT_EQ(c->GetSize().cy, 0);
      // Icon and index run together: the second button of a cell has index 1 and icon 1. This is
      // why Button keeps only the icon number.
      EXPECT_EQ(c->GetIndex(), c->GetIconIndex(0)) << "column " << i;
      out.push_back({i, c->GetIconIndex(0), c->GetCaption().GetString(), static_cast<int>(c->GetSize().cx)});
    }
  }
  return out;
}

// Expected background of one cell. COLORREF is laid out as 0x00BBGGRR, so 0x00FF00 is green and
// 0xFF00FF is magenta.
struct Colour {
  int column;
  COLORREF background;
};

// One row of a table: how to build it and what it must look like. Each call of make returns a new
// row that the caller must delete. The kinds and buttons have to match completely, while colours
// are compared just for the columns listed.
struct RowCase {
  const char* name;
  std::function<CMyReportRecordBase*()> make;
  const char* kinds;
  std::vector<Button> buttons;
  std::vector<Colour> colours;
};

// Fields other than year, month and day stay zero, including the day of the week and the time.
SYSTEMTIME Day(int y, int m, int d) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(y);
  st.wMonth = static_cast<WORD>(m);
  st.wDay = static_cast<WORD>(d);
  return st;
}

std::vector<RowCase> ValueRows() {
  // These two are static because the lambdas below take their addresses and run after this
  // function has returned; automatic variables would be gone by then. Being static, they also need
  // no capture.
  static SYSTEMTIME day = Day(2026, 12, 19);
  static SYSTEMTIME time = [] {
    SYSTEMTIME t{};
    t.wHour = 10;
    t.wMinute = 5;
    t.wSecond = 9;
    return t;
  }();
  // The NameValue button needs both a caption and a width: width 0 or an empty caption alone is
  // enough to leave the row without one. For StringTableList the language count, not the map,
  // decides the number of cells: count 0 gives nine cells, and count 2 with a null map still adds
  // two text cells at the end.
  return {
      {"NameValue default", [] { return new CNameValueRecord; }, "TNCTTTTTT", {}, {{3, 0xFFFFFF}}},
      {"NameValue button",
       [] { return new CNameValueRecord(1, 1, u"n", u"c", u"k", u"v", u"s", u"m", u"상세", 26, 0x00FF00); },
       "TNCTTTTTT",
       {{6, 0, u"상세", 26}},
       {{3, 0x00FF00}}},
      {"NameValue width 0", [] { return new CNameValueRecord(1, 0, u"n", u"", u"", u"v", u"", u"", u"상세", 0); },
       "TNCTTTTTT", {}, {}},
      {"NameValue empty caption", [] { return new CNameValueRecord(1, 0, u"n", u"", u"", u"v", u"", u"", u"", 26); },
       "TNCTTTTTT", {}, {}},
      {"OneValue", [] { return new COneValueRecord; }, "TNCTT", {}, {}},
      {"StringTable used",
       [] {
         // The 1 after the texts marks the row as used, which turns the background of column 2 to
         // 0xFF00FF; the 0 in the next case leaves it white.
         return new CStringTableRecord(3, u"old", u"new", u"key", u"title", u"title2", u"note", 1, &day, &time);
       },
       "TNCTTTTTTDM",
       {{5, 0, u"보기", 30}, {5, 1, u"구글맵", 30}, {6, 0, u"보기", 30}, {7, 0, u"보기", 30}},
       {{2, 0xFF00FF}}},
      {"StringTable unused",
       [] {
         // Null texts and null times are accepted, and the cells and buttons stay the same as in
         // the filled row.
         return new CStringTableRecord(3, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, nullptr);
       },
       "TNCTTTTTTDM",
       {{5, 0, u"보기", 30}, {5, 1, u"구글맵", 30}, {6, 0, u"보기", 30}, {7, 0, u"보기", 30}},
       {{2, 0xFFFFFF}}},
      {"StringTableList no languages",
       [] { return new CStringTableListRecord(1, u"n", u"k", u"t", nullptr, 0, 1, 7, u"o", u"w"); }, "TNCTTTTTN", {},
       {{2, 0xFF00FF}}},
      {"StringTableList null map",
       [] { return new CStringTableListRecord(1, u"n", u"k", u"t", nullptr, 2, 0, 7, u"o", u"w"); }, "TNCTTTTTNTT",
       {}, {{2, 0xFFFFFF}}},
      {"SecretDataItem", [] { return new CSecretDataItemRecord; }, "TNTTOTTTTTPPPPTDDT", {{17, 0, u"...", 22}}, {}},
  };
}

// Builds one row and compares it with its case. It expects a row made without the modified flag.
void CheckRow(const RowCase& c) {
  SCOPED_TRACE(c.name);
  std::unique_ptr<CMyReportRecordBase> row(c.make());
  EXPECT_EQ(Kinds(row.get()), c.kinds);
  // Column 0 holds the modified mark: blank here, "*" once a row is built with the flag set.
  EXPECT_EQ(row->GetTextValue(0), u"");
  EXPECT_EQ(row->IsModified(), 0);
  std::vector<Button> got = Buttons(row.get());
  // The loop below indexes the expected buttons by the size of the actual ones, so a size mismatch
  // has to stop here to avoid reading past the end.
  ASSERT_EQ(got.size(), c.buttons.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].column, c.buttons[i].column);
    EXPECT_EQ(got[i].icon, c.buttons[i].icon);
    EXPECT_EQ(got[i].caption, c.buttons[i].caption);
    EXPECT_EQ(got[i].width, c.buttons[i].width);
  }
  // A colour on a column the case does not list goes unnoticed.
  for (const Colour& colour : c.colours)
    EXPECT_EQ(row->GetItem(colour.column)->GetBackgroundColor(), colour.background) << colour.column;
}

// ---- business rows

std::vector<RowCase> BusinessRows() {
  // All four rows are default-constructed, so the tables describe the layout alone. The letter
  // positions must agree with the column numbers in the RoundTrips overloads: Clients has C at 5
  // and O at 6, where IsValid and ClientType are checked.
  return {
      {"Category", [] { return new CCategoryRptCtlRecord; }, "TIIITII", {}, {}},
      {"Clients", [] { return new CClientsRptCtlRecord; }, "TIIIICOTTTTTITTTTTOCD", {}, {}},
      {"Docs", [] { return new CDocsRptCtlRecord; }, "TIITOOTITDDDUOOOITCTIOTTTTO",
       {{6, 0, u"수정", 22}, {6, 1, u"보기", 22}, {8, 0, u"수정", 22}, {23, 0, u"...", 22}, {24, 0, u"...", 22}},
       {}},
      {"Money", [] { return new CMoneyRptCtlRecord; }, "TIIIIIDDOOTTTNUNTITTTOTNNCOTPPTOCCC",
       {{11, 0, u"...", 22}, {18, 0, u"...", 22}, {19, 0, u"...", 22}},
       {}},
  };
}

// The caption carries the column number, so a lookup in the wrong column yields a different text:
// column 6 gives "option 6".
CString OptionCaption(int column) {
  CString text;
  text.Format(u"option %d", column);
  return text;
}

// Columns 0..35, each with one constraint: its own index as data.
struct OptionColumns {
  // The collection is built without a report control. Its 36 columns cover the widest row under
  // test, Money, whose last column is 34.
  OptionColumns() : columns(nullptr) {
    for (int i = 0; i < 36; ++i) {
      CXTPReportColumn* c = columns.Add(new CXTPReportColumn(i, u"c", 40));
      // The constraint's data equals the column index, so value 6 has a caption in column 6 and in
      // no other column.
      c->GetEditOptions()->AddConstraint(OptionCaption(i), static_cast<DWORD_PTR>(i));
    }
  }
  CXTPReportColumns columns;
};

// One accessor pair of a row on its column: what the setter stores comes
// back from the getter and from the column's cell. `name` and the column
// name a failure ("Title col 4").
std::string What(const char* name, int column) { return std::string(name) + " col " + std::to_string(column); }

// The accessors come in as member pointers, so one template serves every row class. V follows the
// argument, which lets the same check take whole numbers such as 101 and fractions such as 13.25.
template <class R, class Set, class Get, class V>
void NumberAt(R& r, int column, const char* name, Set set, Get get, V value) {
  (r.*set)(value);
  EXPECT_EQ((r.*get)(), value) << What(name, column);
  // Reading the cell by number ties the pair to its column. A setter and getter that both used the
  // same wrong column would still agree with each other, and only this line would fail.
  EXPECT_EQ(r.GetNumberValue(column), value) << What(name, column);
}

// Separate from NumberAt because these cells are read through GetUInt64Value, with values that do
// not fit in 32 bits.
template <class R, class Set, class Get>
void UInt64At(R& r, int column, const char* name, Set set, Get get, UINT64 value) {
  (r.*set)(value);
  EXPECT_EQ((r.*get)(), value) << What(name, column);
  EXPECT_EQ(r.GetUInt64Value(column), value) << What(name, column);
}

// Works for password cells too, since GetTextValue returns their clear text and only the captions
// are masked.
template <class R, class Set, class Get>
void TextAt(R& r, int column, const char* name, Set set, Get get, LPCTSTR value) {
  (r.*set)(value);
  EXPECT_EQ((r.*get)(), value) << What(name, column);
  EXPECT_EQ(r.GetTextValue(column), value) << What(name, column);
}

// A check: on reads as non-zero (the cell holds 1), off as 0.
template <class R, class Set, class Get>
void CheckAt(R& r, int column, const char* name, Set set, Get get) {
  (r.*set)(1);
  EXPECT_NE((r.*get)(), 0) << What(name, column);
  EXPECT_EQ(r.GetCheckValue(column), 1) << What(name, column);
  (r.*set)(0);
  // Off is tested after on, so a setter that could only switch the cell on would fail here. The
  // cell is left at 0.
  EXPECT_EQ((r.*get)(), 0) << What(name, column);
}

// An option set to the column's own index shows that constraint's caption;
// a value without a constraint shows nothing.
template <class R, class Set, class Get, class Text>
void OptionAt(R& r, CXTPReportColumns* columns, int column, const char* name, Set set, Get get, Text text) {
  // The column index doubles as the option value, because OptionColumns gives each column a
  // constraint for just that number.
  const auto value = static_cast<unsigned>(column);
  (r.*set)(value);
  EXPECT_EQ((r.*get)(), value) << What(name, column);
  EXPECT_EQ(r.GetOptionsValue(column), value) << What(name, column);
  EXPECT_EQ((r.*text)(columns), OptionCaption(column)) << What(name, column);
  (r.*set)(999);
  // 999 lies outside 0..35, so no column has a constraint for it. The cell keeps 999 afterwards.
  EXPECT_EQ((r.*text)(columns), u"") << What(name, column);
}

// The getter fills a SYSTEMTIME by reference and returns 1 for a valid date. The text comparison
// covers the year and month, which the day check alone would miss.
template <class R, class Set, class Get>
void DateAt(R& r, int column, const char* name, Set set, Get get, SYSTEMTIME day, LPCTSTR text) {
  SYSTEMTIME out{};
  (r.*set)(day);
  EXPECT_EQ((r.*get)(out), 1) << What(name, column);
  EXPECT_EQ(out.wDay, day.wDay) << What(name, column);
  EXPECT_EQ(r.GetDateValueAsText(column), text) << What(name, column);
}

// The overload is picked by row type. Test values carry the column number, such as 101 for column
// 1 and "text 4" for column 4, so a mixed-up pair shows in the failure. This row has no option
// cells and does not use columns.
void RoundTrips(CCategoryRptCtlRecord& r, CXTPReportColumns* columns) {
  using R = CCategoryRptCtlRecord;
  NumberAt(r, 1, "Idx", &R::SetIdx, &R::GetIdx, 101);
  NumberAt(r, 2, "ComIdx", &R::SetComIdx, &R::GetComIdx, 102);
  NumberAt(r, 3, "TypeIdx", &R::SetTypeIdx, &R::GetTypeIdx, 103);
  TextAt(r, 4, "Title", &R::SetTitle, &R::GetTitle, u"text 4");
  // The cell is written directly with a fraction to show that the getter returns a whole number:
  // 12.9 reads as 12.
  r.SetNumberValue(5, 12.9);
  EXPECT_EQ(r.GetFlag(), 12) << "Flag col 5";
  r.SetNumberValue(6, 12.9);
  EXPECT_EQ(r.GetDocCnt(), 12) << "DocCnt col 6";
}

// Covers columns 1 to 20; column 0 is the mark column and has no accessor here.
void RoundTrips(CClientsRptCtlRecord& r, CXTPReportColumns* columns) {
  using R = CClientsRptCtlRecord;
  NumberAt(r, 1, "Idx", &R::SetIdx, &R::GetIdx, 101);
  NumberAt(r, 2, "ComIdx", &R::SetComIdx, &R::GetComIdx, 102);
  NumberAt(r, 3, "BranchIdx", &R::SetBranchIdx, &R::GetBranchIdx, 103);
  NumberAt(r, 4, "ProjectIdx", &R::SetProjectIdx, &R::GetProjectIdx, 104);
  CheckAt(r, 5, "IsValid", &R::SetIsValid, &R::GetIsValid);
  OptionAt(r, columns, 6, "ClientType", &R::SetClientType, &R::GetClientType, &R::GetClientTypeText);
  TextAt(r, 7, "Title", &R::SetTitle, &R::GetTitle, u"text 7");
  TextAt(r, 8, "BizNum", &R::SetBizNum, &R::GetBizNum, u"text 8");
  TextAt(r, 9, "Ceo", &R::SetCeo, &R::GetCeo, u"text 9");
  TextAt(r, 10, "Tel", &R::SetTel, &R::GetTel, u"text 10");
  TextAt(r, 11, "InnerTel", &R::SetInnerTel, &R::GetInnerTel, u"text 11");
  NumberAt(r, 12, "BankIdx", &R::SetBankIdx, &R::GetBankIdx, 112);
  TextAt(r, 13, "BankName", &R::SetBankName, &R::GetBankName, u"text 13");
  TextAt(r, 14, "BankNum", &R::SetBankNum, &R::GetBankNum, u"text 14");
  TextAt(r, 15, "BankOwner", &R::SetBankOwner, &R::GetBankOwner, u"text 15");
  TextAt(r, 16, "Address", &R::SetAddress, &R::GetAddress, u"text 16");
  TextAt(r, 17, "Description", &R::SetDescription, &R::GetDescription, u"text 17");
  OptionAt(r, columns, 18, "CountryCode", &R::SetCountryCode, &R::GetCountryCode, &R::GetCountryCodeText);
  CheckAt(r, 19, "IsFavor", &R::SetIsFavor, &R::GetIsFavor);
  // The day is the column number and the month is column % 12 + 1, so column 20 gives 20 % 12 + 1
  // = 9 and the text 2024-09-20. The date columns of the other rows follow the same rule, which
  // keeps neighbouring dates distinct.
  DateAt(r, 20, "RegDate", &R::SetRegDate, &R::GetRegDate, Day(2024, 9, 20), u"2024-09-20");
}

void RoundTrips(CDocsRptCtlRecord& r, CXTPReportColumns* columns) {
  using R = CDocsRptCtlRecord;
  NumberAt(r, 1, "Idx", &R::SetIdx, &R::GetIdx, 101);
  NumberAt(r, 2, "ComIdx", &R::SetComIdx, &R::GetComIdx, 102);
  TextAt(r, 3, "Code", &R::SetCode, &R::GetCode, u"text 3");
  OptionAt(r, columns, 4, "DocCate", &R::SetDocCate, &R::GetDocCate, &R::GetDocCateText);
  OptionAt(r, columns, 5, "DocType", &R::SetDocType, &R::GetDocType, &R::GetDocTypeText);
  TextAt(r, 6, "Title", &R::SetTitle, &R::GetTitle, u"text 6");
  NumberAt(r, 7, "ReporterIdx", &R::SetReporterIdx, &R::GetReporterIdx, 107);
  TextAt(r, 8, "Reporter", &R::SetReporter, &R::GetReporter, u"text 8");
  DateAt(r, 9, "RegDate", &R::SetRegDate, &R::GetRegDate, Day(2024, 10, 9), u"2024-10-09");
  DateAt(r, 10, "StartDate", &R::SetStartDate, &R::GetStartDate, Day(2024, 11, 10), u"2024-11-10");
  DateAt(r, 11, "EndDate", &R::SetEndDate, &R::GetEndDate, Day(2024, 12, 11), u"2024-12-11");
  // (1 << 40) + 12 is 1099511627788; cut to 32 bits it would come back as 12, so the check needs
  // the full 64-bit cell.
  UInt64At(r, 12, "CostTotal", &R::SetCostTotal, &R::GetCostTotal, (UINT64{1} << 40) + 12);
  OptionAt(r, columns, 13, "ReportState", &R::SetReportState, &R::GetReportState, &R::GetReportStateText);
  OptionAt(r, columns, 14, "ApproveState", &R::SetApproveState, &R::GetApproveState, &R::GetApproveStateText);
  OptionAt(r, columns, 15, "ReviewState", &R::SetReviewState, &R::GetReviewState, &R::GetReviewStateText);
  NumberAt(r, 16, "ApprovalLineIdx", &R::SetApprovalLineIdx, &R::GetApprovalLineIdx, 116);
  TextAt(r, 17, "ApprovalLine", &R::SetApprovalLine, &R::GetApprovalLine, u"text 17");
  CheckAt(r, 18, "IsFinished", &R::SetIsFinished, &R::GetIsFinished);
  TextAt(r, 19, "NextApprover", &R::SetNextApprover, &R::GetNextApprover, u"text 19");
  NumberAt(r, 20, "ApproveCnt", &R::SetApproveCnt, &R::GetApproveCnt, 120);
  OptionAt(r, columns, 21, "AgreeState", &R::SetAgreeState, &R::GetAgreeState, &R::GetAgreeStateText);
  TextAt(r, 22, "LastApprover", &R::SetLastApprover, &R::GetLastApprover, u"text 22");
  TextAt(r, 23, "Attachment", &R::SetAttachment, &R::GetAttachment, u"text 23");
  TextAt(r, 24, "DocPrint", &R::SetDocPrint, &R::GetDocPrint, u"text 24");
  // Column 25 is skipped because it has no accessor pair; AccessorsReachTheirColumns writes it by
  // number.
  OptionAt(r, columns, 26, "OnReceipt", &R::SetOnReceipt, &R::GetOnReceipt, &R::GetOnReceiptText);
}

// The widest row, covering columns 1 to 34 and all the cell kinds the tables use except the time
// cell.
void RoundTrips(CMoneyRptCtlRecord& r, CXTPReportColumns* columns) {
  using R = CMoneyRptCtlRecord;
  NumberAt(r, 1, "OutlayIdx", &R::SetOutlayIdx, &R::GetOutlayIdx, 101);
  NumberAt(r, 2, "ComIdx", &R::SetComIdx, &R::GetComIdx, 102);
  NumberAt(r, 3, "BranchIdx", &R::SetBranchIdx, &R::GetBranchIdx, 103);
  NumberAt(r, 4, "ProjectIdx", &R::SetProjectIdx, &R::GetProjectIdx, 104);
  NumberAt(r, 5, "UserIdx", &R::SetUserIdx, &R::GetUserIdx, 105);
  DateAt(r, 6, "PlanDate", &R::SetPlanDate, &R::GetPlanDate, Day(2024, 7, 6), u"2024-07-06");
  DateAt(r, 7, "PayDate", &R::SetPayDate, &R::GetPayDate, Day(2024, 8, 7), u"2024-08-07");
  OptionAt(r, columns, 8, "IncomeType", &R::SetIncomeType, &R::GetIncomeType, &R::GetIncomeTypeText);
  OptionAt(r, columns, 9, "CateIdx", &R::SetCateIdx, &R::GetCateIdx, &R::GetCateText);
  TextAt(r, 10, "Title", &R::SetTitle, &R::GetTitle, u"text 10");
  TextAt(r, 11, "UserName", &R::SetUserName, &R::GetUserNameW, u"text 11");
  // The Windows headers define GetUserName as a macro for GetUserNameW in Unicode builds. Spelling
  // out the W names the same member whether or not that macro is active.
  TextAt(r, 12, "Description", &R::SetDescription, &R::GetDescription, u"text 12");
  // Quarters are exact in binary floating point, so == holds after the round trip. The fraction
  // also shows that amounts are not cut to whole numbers the way the index getters cut theirs.
  NumberAt(r, 13, "Outlay", &R::SetOutlay, &R::GetOutlay, 13.25);
  UInt64At(r, 14, "OutlaySum", &R::SetOutlaySum, &R::GetOutlaySum, (UINT64{1} << 40) + 14);
  NumberAt(r, 15, "Remainder", &R::SetRemainder, &R::GetRemainder, 15.25);
  TextAt(r, 16, "Comment", &R::SetComment, &R::GetComment, u"text 16");
  NumberAt(r, 17, "StoreIdx", &R::SetStoreIdx, &R::GetStoreIdx, 117);
  TextAt(r, 18, "StoreName", &R::SetStoreName, &R::GetStoreName, u"text 18");
  TextAt(r, 19, "StoreBiznum", &R::SetStoreBiznum, &R::GetStoreBiznum, u"text 19");
  TextAt(r, 20, "StoreTel", &R::SetStoreTel, &R::GetStoreTel, u"text 20");
  OptionAt(r, columns, 21, "PayMethodIdx", &R::SetPayMethodIdx, &R::GetPayMethodIdx, &R::GetPayMethodText);
  TextAt(r, 22, "PayResult", &R::SetPayResult, &R::GetPayResult, u"text 22");
  NumberAt(r, 23, "RealOutlay", &R::SetRealOutlay, &R::GetRealOutlay, 23.25);
  NumberAt(r, 24, "Tax", &R::SetTax, &R::GetTax, 24.25);
  CheckAt(r, 25, "TaxIncluded", &R::SetTaxIncluded, &R::GetTaxIncluded);
  OptionAt(r, columns, 26, "CardIdx", &R::SetCardIdx, &R::GetCardIdx, &R::GetCardText);
  TextAt(r, 27, "CardName", &R::SetCardName, &R::GetCardName, u"text 27");
  TextAt(r, 28, "CardNum", &R::SetCardNum, &R::GetCardNum, u"text 28");
  // Columns 28 and 29 are password cells; the accessors still return the stored text unmasked.
  TextAt(r, 29, "CardKey", &R::SetCardKey, &R::GetCardKey, u"text 29");
  TextAt(r, 30, "CardOwner", &R::SetCardOwner, &R::GetCardOwner, u"text 30");
  OptionAt(r, columns, 31, "Installment", &R::SetInstallment, &R::GetInstallment, &R::GetInstallmentText);
  CheckAt(r, 32, "IsFavor", &R::SetIsFavor, &R::GetIsFavor);
  CheckAt(r, 33, "PayType", &R::SetPayType, &R::GetPayType);
  CheckAt(r, 34, "NotiType", &R::SetNotiType, &R::GetNotiType);
}

TEST(BusinessRows, ColumnsButtonsAndDefaults) {
  for (const RowCase& c : BusinessRows()) {
    CheckRow(c);
    // CheckRow has already destroyed the row it built, so the defaults are read from a second one.
    std::unique_ptr<CMyReportRecordBase> row(c.make());
    // Starts at 1 because CheckRow has already checked that column 0 is blank.
    for (int i = 1; i < row->GetItemCount(); ++i) {
      CXTPReportRecordItem* item = row->GetItem(i);
      SCOPED_TRACE(std::string(c.name) + " column " + std::to_string(i));
      // KindOf matches the exact class, which is what makes the static_casts below valid.
      switch (KindOf(item)) {
        // Index cells are checked through the item itself, since decimals, kind and format string
        // cannot be read through the row's value getters. "%.0lf" prints no decimals.
        case 'I': {
          auto* n = static_cast<CMyReportRecordItemNumber*>(item);
          EXPECT_EQ(n->GetValue(), 0);
          EXPECT_EQ(n->GetDecimals(), 0);
          EXPECT_EQ(n->GetKind(), 0);
          EXPECT_EQ(n->GetFormatString(), u"%.0lf");
          break;
        }
        case 'N': EXPECT_EQ(row->GetNumberValue(i), 0); break;
        case 'U': EXPECT_EQ(row->GetUInt64Value(i), 0u); break;
        case 'C': EXPECT_EQ(row->GetCheckValue(i), 0); break;
        case 'O': EXPECT_EQ(row->GetOptionsValue(i), 0u); break;
        case 'D': {
          SYSTEMTIME out;
          // The structure starts out as garbage, so the zero year and day below prove that the
          // getter clears it even when it returns 0 for an invalid date. Left untouched, wYear
          // would read 0x5A5A.
          std::memset(&out, 0x5A, sizeof out);
          EXPECT_EQ(row->GetDateValue(i, out), 0);
          EXPECT_EQ(out.wYear, 0);
          EXPECT_EQ(out.wDay, 0);
          EXPECT_EQ(static_cast<CMyReportRecordItemDate*>(item)->GetFormatString(), u"%Y-%m-%d");
          break;
        }
        // Takes the text and password cells, which both start out empty.
        default: EXPECT_EQ(row->GetTextValue(i), u""); break;
      }
    }
  }
}

TEST(BusinessRows, AccessorsReachTheirColumns) {
  // One set of columns serves all four rows, because RoundTrips only looks captions up in it.
  OptionColumns options;
  CCategoryRptCtlRecord category;
  RoundTrips(category, &options.columns);
  CClientsRptCtlRecord clients;
  RoundTrips(clients, &options.columns);
  CDocsRptCtlRecord docs;
  RoundTrips(docs, &options.columns);
  CMoneyRptCtlRecord money;
  RoundTrips(money, &options.columns);
  // The setters leave the modified state alone.
  EXPECT_EQ(money.IsModified(), 0);
  EXPECT_EQ(docs.GetBookMarkValue(), 0);
  // The document's own text has no accessor but is a plain text cell.
  docs.SetTextValue(25, u"<doc/>");
  EXPECT_EQ(docs.GetTextValue(25), u"<doc/>");

  // Index getters cut toward zero.
  category.SetNumberValue(1, 12.9);
  EXPECT_EQ(category.GetIdx(), 12);
  // Rounding down would give -4 here; cutting toward zero gives -3.
  category.SetNumberValue(1, -3.5);
  EXPECT_EQ(category.GetIdx(), -3);
  // An option value without a constraint shows nothing.
  CClientsRptCtlRecord client(1, 2, 3, 4, 1, 7);
  // A separate set, so that removing constraints does not touch the shared one.
  OptionColumns bare;
  bare.columns.GetAt(6)->GetEditOptions()->GetConstraints()->RemoveAll();
  // The number stays readable without a caption. Only the text lookup depends on the columns, and
  // it gives an empty string for a null collection as well.
  EXPECT_EQ(client.GetClientType(), 7u);
  EXPECT_EQ(client.GetClientTypeText(&bare.columns), u"");
  EXPECT_EQ(client.GetClientTypeText(nullptr), u"");
}

// Most arguments have values of their own, so two swapped parameters show up as a wrong field.
TEST(BusinessRows, ConstructorArgumentsInOrder) {
  SYSTEMTIME reg = Day(2025, 5, 6), start = Day(2025, 6, 7), end = Day(2025, 7, 8);
  // Argument order is not column order: the title is the third argument but sits in column 4,
  // while the type index comes after it and sits in column 3.
  CCategoryRptCtlRecord category(1, 2, u"title", 3, 4, 5);
  EXPECT_EQ(category.GetIdx(), 1);
  EXPECT_EQ(category.GetComIdx(), 2);
  EXPECT_EQ(category.GetTypeIdx(), 3);
  EXPECT_EQ(category.GetTitle(), u"title");
  EXPECT_EQ(category.GetFlag(), 4);
  EXPECT_EQ(category.GetDocCnt(), 5);

  CClientsRptCtlRecord client(1, 2, 3, 4, 1, 6, u"name", u"123-45", u"ceo", u"tel", u"inner", 12, u"bank", u"acct",
                              u"owner", u"addr", u"desc", 82, 1, &reg);
  EXPECT_EQ(client.GetProjectIdx(), 4);
  EXPECT_EQ(client.GetIsValid(), 1);
  EXPECT_EQ(client.GetClientType(), 6u);
  EXPECT_EQ(client.GetTitle(), u"name");
  EXPECT_EQ(client.GetInnerTel(), u"inner");
  EXPECT_EQ(client.GetBankIdx(), 12);
  EXPECT_EQ(client.GetDescription(), u"desc");
  EXPECT_EQ(client.GetCountryCode(), 82u);
  EXPECT_EQ(client.GetIsFavor(), 1);
  EXPECT_EQ(client.GetDateValueAsText(20), u"2025-05-06");

  // 5000000000 is above the 32-bit limit of 4294967295, so the cost has to travel as 64 bits
  // through the constructor too.
  CDocsRptCtlRecord docs(1, 2, u"D-1", 3, 4, u"title", 7, u"kim", &reg, &start, &end, 5000000000ull, 13, 14, 15, 16,
                         u"line", 1, u"lee", 20, 21, u"park", u"a.pdf", u"p.pdf", u"own", 26);
  EXPECT_EQ(docs.GetCode(), u"D-1");
  EXPECT_EQ(docs.GetDocType(), 4u);
  EXPECT_EQ(docs.GetReporter(), u"kim");
  EXPECT_EQ(docs.GetDateValueAsText(10), u"2025-06-07");
  EXPECT_EQ(docs.GetDateValueAsText(11), u"2025-07-08");
  EXPECT_EQ(docs.GetCostTotal(), 5000000000ull);
  EXPECT_EQ(docs.GetReviewState(), 15u);
  EXPECT_EQ(docs.GetApprovalLineIdx(), 16);
  EXPECT_EQ(docs.GetIsFinished(), 1);
  EXPECT_EQ(docs.GetApproveCnt(), 20);
  EXPECT_EQ(docs.GetAgreeState(), 21u);
  EXPECT_EQ(docs.GetDocPrint(), u"p.pdf");
  // The long text argument before the last one lands in column 25, which is read by number for
  // lack of an accessor.
  EXPECT_EQ(docs.GetTextValue(25), u"own");
  EXPECT_EQ(docs.GetOnReceipt(), 26u);

  // The pay date is passed as null to show that a missing date makes an invalid cell, so
  // GetPayDate returns 0 below.
  CMoneyRptCtlRecord money(1, 2, 3, 4, 5, &start, nullptr, 8, 9, u"title", u"user", u"desc", 13.5, 14, -15.5,
                           u"comment", 17, u"store", u"biz", u"tel", 21, u"ok", 23.5, 24.5, 1, 26, u"card",
                           u"1234-5678-9012-3456", u"cvc-987", u"holder", 31, 1, 0, 1);
  EXPECT_EQ(money.GetUserIdx(), 5);
  EXPECT_EQ(money.GetDateValueAsText(6), u"2025-06-07");
  SYSTEMTIME out{};
  EXPECT_EQ(money.GetPayDate(out), 0);
  EXPECT_EQ(money.GetCateIdx(), 9u);
  EXPECT_EQ(money.GetUserNameW(), u"user");
  EXPECT_EQ(money.GetOutlay(), 13.5);
  EXPECT_EQ(money.GetOutlaySum(), 14u);
  EXPECT_EQ(money.GetRemainder(), -15.5);
  EXPECT_EQ(money.GetStoreBiznum(), u"biz");
  EXPECT_EQ(money.GetPayMethodIdx(), 21u);
  EXPECT_EQ(money.GetRealOutlay(), 23.5);
  EXPECT_EQ(money.GetTax(), 24.5);
  EXPECT_EQ(money.GetTaxIncluded(), 1);
  EXPECT_EQ(money.GetCardIdx(), 26u);
  EXPECT_EQ(money.GetCardOwner(), u"holder");
  EXPECT_EQ(money.GetInstallment(), 31u);
  EXPECT_EQ(money.GetIsFavor(), 1);
  // The 0 sits between two 1s, so shifting these three flags by one position would be noticed.
  EXPECT_EQ(money.GetPayType(), 0);
  EXPECT_EQ(money.GetNotiType(), 1);

  // The card number and key: the accessors give the text, every caption the mask.
  EXPECT_EQ(money.GetCardNum(), u"1234-5678-9012-3456");
  EXPECT_EQ(money.GetCardKey(), u"cvc-987");
  // A plain column without options of its own, used for both password cells; it stands in for the
  // column the control would pass.
  CXTPReportColumn plain(28, u"Card", 80);
  for (int col : {28, 29}) {
    CXTPReportRecordItem* cell = money.GetItem(col);
    const CString clear = money.GetTextValue(col);
    // The mask has one star per character, so the 19-character card number gives 19 stars and the
    // 7-character key gives 7. It must hold with and without a column.
    EXPECT_EQ(cell->GetCaption(nullptr), CString(static_cast<TCHAR>('*'), clear.GetLength())) << col;
    EXPECT_EQ(cell->GetCaption(&plain), CString(static_cast<TCHAR>('*'), clear.GetLength())) << col;
    // Drawing takes its own path: OnDrawCaption puts the text to paint into metrics.strText. Find
    // returns -1 when the fragment is absent, so neither clear text may appear there.
    XTP_REPORTRECORDITEM_DRAWARGS args;
    args.pColumn = &plain;
    XTP_REPORTRECORDITEM_METRICS metrics;
    cell->OnDrawCaption(&args, &metrics);
    EXPECT_EQ(metrics.strText.Find(u"5678"), -1);
    EXPECT_EQ(metrics.strText.Find(u"987"), -1);
    EXPECT_EQ(cell->GetGroupCaption(&plain).Find(u"1234"), -1);
  }
  money.SetCardNum(u"9999");
  EXPECT_EQ(money.GetCardNum(), u"9999");
  // The mask is derived from the current text, so its length follows the change to four
  // characters.
  EXPECT_EQ(money.GetItem(28)->GetCaption(&plain), u"****");
}

// Amounts and counts show as whole numbers, as the toolkit's default number
// format writes them (never in exponent form).
TEST(BusinessRows, NumberCellsShowWholeNumbers) {
  // The values are large enough to expose a general format: "%g" would write 1234567 as
  // 1.23457e+06 and 2500000 as 2.5e+06.
  CMoneyRptCtlRecord money;
  money.SetOutlay(1234567.0);
  money.SetRemainder(2500000.0);
  EXPECT_EQ(money.GetItem(13)->GetCaption(nullptr), u"1234567");
  EXPECT_EQ(money.GetItem(15)->GetCaption(nullptr), u"2500000");
  CNameValueRecord named(1000000);
  EXPECT_EQ(named.GetItem(1)->GetCaption(nullptr), u"1000000");
}

TEST(BusinessRows, ModifiedFlagOfTheConstructors) {
  // Each maker passes neutral values and forwards m as the last constructor argument, the modified
  // flag.
  std::vector<std::function<CMyReportRecordBase*(int)>> makers = {
      [](int m) { return new CCategoryRptCtlRecord(0, 0, u"", 0, 0, 0, m); },
      [](int m) {
        return new CClientsRptCtlRecord(0, 0, 0, 0, 0, 0, u"", u"", u"", u"", u"", 0, u"", u"", u"", u"", u"", 0, 0,
                                        nullptr, m);
      },
      [](int m) {
        return new CDocsRptCtlRecord(0, 0, u"", 0, 0, u"", 0, u"", nullptr, nullptr, nullptr, 0, 0, 0, 0, 0, u"", 0,
                                     u"", 0, 0, u"", u"", u"", u"", 0, m);
      },
      [](int m) {
        return new CMoneyRptCtlRecord(0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, u"", u"", u"", 0, 0, 0, u"", 0, u"",
                                      u"", u"", 0, u"", 0, 0, 0, 0, u"", u"", u"", u"", 0, 0, 0, 0, m);
      },
  };
  for (size_t i = 0; i < makers.size(); ++i) {
    SCOPED_TRACE(i);
    // Each row type gets a fresh report, so the counts below cover just its own two rows.
    CMyReportCtrl report;
    report.InitReportColumns2(u":#5;A:40;B:40", 80, u';', 0, -1, 0);
    // Held as raw pointers because the rows are handed to the report with AddRecord and are not
    // deleted here.
    CMyReportRecordBase* marked = makers[i](1);
    CMyReportRecordBase* clean = makers[i](0);
    EXPECT_EQ(marked->IsModified(), 1);
    // The flag shows in three places at once: IsModified, the bookmark value, which equals the
    // mask exactly, and the "*" in column 0.
    EXPECT_EQ(marked->GetBookMarkValue(), MY_REPORT_FLAG_MODIFIED_MASK);
    EXPECT_EQ(marked->GetTextValue(0), u"*");
    EXPECT_EQ(clean->IsModified(), 0);
    EXPECT_EQ(clean->GetBookMarkValue(), 0);
    report.AddRecord(marked);
    report.AddRecord(clean);
    report.Populate();
    int added = 0, updated = 0, deleted = 0, flagged = 0;
    // Of the two rows only the marked one counts, and a row built with the flag is reported as
    // added.
    EXPECT_EQ(report.GetModifiedCount(&added, &updated, &deleted, -1, nullptr, &flagged), 1);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(flagged, 1);
  }
}

TEST(ValueRows, ColumnsButtonsAndColours) {
  // A fatal assertion inside CheckRow returns from that function only, so the remaining cases
  // still run.
  for (const RowCase& c : ValueRows()) CheckRow(c);
}

TEST(ValueRows, AccessorsAndValues) {
  CNameValueRecord nv(4, 1, u"name", u"cat", u"code", u"value", u"900101-1", u"comment", u"상세", 26);
  EXPECT_EQ(nv.GetNumberValue(1), 4);
  EXPECT_EQ(nv.IsUse(), 1);
  EXPECT_EQ(nv.GetTextValue(3), u"name");
  EXPECT_EQ(nv.GetCategory(), u"cat");
  EXPECT_EQ(nv.GetCode(), u"code");
  EXPECT_EQ(nv.GetValue(), u"value");
  EXPECT_EQ(nv.GetSsnNum(), u"900101-1");
  EXPECT_EQ(nv.GetComment(), u"comment");
  // SetValue returns the cell it changed, which is the row's own item in column 6 and stays owned
  // by the row.
  CXTPReportRecordItemText* cell = nv.SetValue(u"changed");
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell, nv.GetItem(6));
  EXPECT_EQ(nv.GetValue(), u"changed");

  COneValueRecord one(2, 0, u"v", u"c");
  EXPECT_EQ(one.IsUse(), 0);
  EXPECT_EQ(one.GetValue(), u"v");
  EXPECT_EQ(one.GetComment(), u"c");
  EXPECT_EQ(one.SetValue(u"w"), one.GetItem(3));
  EXPECT_EQ(one.GetValue(), u"w");
  // A row whose value column is gone gives no cell.
  one.RemoveAll();
  // With all cells removed, SetValue reports the missing column by returning null.
  EXPECT_EQ(one.SetValue(u"x"), nullptr);

  SYSTEMTIME day = Day(2026, 3, 4);
  SYSTEMTIME time{};
  // Hour 25 is out of range on purpose: the time cell shows it as given, padded to two digits,
  // without wrapping or rejecting it.
  time.wHour = 25;
  time.wMinute = 1;
  time.wSecond = 2;
  CStringTableRecord st(9, u"o", u"n", u"k", u"t1", u"t2", u"c", 1, &day, &time);
  EXPECT_EQ(st.IsUsed(), 1);
  EXPECT_EQ(st.GetOldCode(), u"o");
  EXPECT_EQ(st.GetNewCode(), u"n");
  EXPECT_EQ(st.GetKeyText(), u"k");
  EXPECT_EQ(st.GetTitle(), u"t1");
  EXPECT_EQ(st.GetTitle2(), u"t2");
  EXPECT_EQ(st.GetCommentText(), u"c");
  EXPECT_EQ(st.GetDateValueAsText(9), u"2026-03-04");
  EXPECT_EQ(st.GetItem(10)->GetCaption(nullptr), u"25:01:02");
  // Null pointers differ by cell: a missing time shows as 00:00:00, a missing date as empty text.
  CStringTableRecord blank(0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, nullptr);
  EXPECT_EQ(blank.GetItem(10)->GetCaption(nullptr), u"00:00:00");
  EXPECT_EQ(blank.GetDateValueAsText(9), u"");

  // Languages 1..3 from a map holding keys 1 and 3 (and 4, beyond the count).
  lang_text_s ko{1, 1, const_cast<TCHAR*>(u"한국어")};
  // The first field is 2 while the map key is 3, and the text ends up in the cell for language 3,
  // so the first field does not decide the column. The const_cast is needed because the text field
  // is a non-const pointer.
  lang_text_s en{2, 3, const_cast<TCHAR*>(u"English")};
  lang_text_s xx{3, 4, const_cast<TCHAR*>(u"extra")};
  std::map<int, lang_text_s*> texts{{1, &ko}, {3, &en}, {4, &xx}};
  // Language n lands in column 8 + n, after the nine fixed cells. Key 1 fills column 9, the absent
  // key 2 leaves column 10 empty, key 3 fills column 11, and key 4 is dropped because the count is
  // 3.
  auto list = std::make_unique<CStringTableListRecord>(5, u"name", u"key", u"note", &texts, 3, 0, 42, u"old", u"new");
  texts.clear();  // the row keeps no reference to the map
  EXPECT_EQ(Kinds(list.get()), "TNCTTTTTNTTT");
  EXPECT_EQ(list->GetTextValue(9), u"한국어");
  EXPECT_EQ(list->GetTextValue(10), u"");
  EXPECT_EQ(list->GetTextValue(11), u"English");
  EXPECT_EQ(list->GetTextValue(3), u"name");
  EXPECT_EQ(list->GetOldCode(), u"old");
  EXPECT_EQ(list->GetNewCode(), u"new");
  EXPECT_EQ(list->GetKeyText(), u"key");
  EXPECT_EQ(list->GetTextValue(7), u"note");
  EXPECT_EQ(list->GetNumberValue(8), 42);
  EXPECT_EQ(list->IsUsed(), 0);

  SYSTEMTIME start = Day(2026, 1, 2);
  CSecretDataItemRecord secret(123456u, u"c", u"t", 3, u"10.0.0.1", u"22", u"db", u"shop", u"user", u"pw",
                               u"ak", u"sk", u"tok", u"https://x", &start, nullptr, u"d");
  EXPECT_EQ(secret.GetPkIndex(), 123456);
  EXPECT_EQ(secret.GetOptionsValue(4), 3u);
  // Entry i belongs to column i + 2. The null at index 2 is column 4, an option cell that is
  // checked as a number above and skipped in the loop.
  const char16_t* texts2[] = {u"c", u"t", nullptr, u"10.0.0.1", u"22", u"db", u"shop", u"user",
                              u"pw", u"ak", u"sk", u"tok", u"https://x"};
  for (int col = 2; col <= 14; ++col) {
    if (texts2[col - 2]) {
      EXPECT_EQ(secret.GetTextValue(col), texts2[col - 2]) << col;
    }
  }
  EXPECT_EQ(secret.GetTextValue(17), u"d");
  SYSTEMTIME out{};
  EXPECT_EQ(secret.GetDateValue(15, out), 1);
  EXPECT_EQ(out.wDay, 2);
  EXPECT_EQ(secret.GetDateValue(16, out), 0);  // a null expiry date is invalid
  // The default row has no start date either, and its key is 0.
  CSecretDataItemRecord empty;
  EXPECT_EQ(empty.GetDateValue(15, out), 0);
  EXPECT_EQ(empty.GetPkIndex(), 0);
}

TEST(ValueRows, SerializableClassesCreateTheDefaultRow) {
  for (const char* name : {"CNameValueRecord", "COneValueRecord"}) {
    SCOPED_TRACE(name);
    // The lookup by name works only for classes registered with the MFC runtime, and CreateObject
    // needs their default constructor. Reading a row from an archive depends on both.
    CRuntimeClass* cls = CRuntimeClass::FromName(name);
    ASSERT_NE(cls, nullptr);
    // The high bit is MFC's VERSIONABLE_SCHEMA flag, which lets Serialize handle differing schema
    // numbers itself; the schema number is 43.
    EXPECT_EQ(cls->m_wSchema, 43u | 0x80000000u);
    EXPECT_TRUE(cls->IsDerivedFrom(RUNTIME_CLASS(CXTPReportRecord)));
    std::unique_ptr<CObject> made(cls->CreateObject());
    auto* row = dynamic_cast<CMyReportRecordBase*>(made.get());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetRuntimeClass(), cls);
    EXPECT_EQ(Kinds(row), std::strcmp(name, "CNameValueRecord") == 0 ? "TNCTTTTTT" : "TNCTT");
    // Picks the value column of either row: the nine-cell row has column 6, the five-cell row
    // falls back to column 3. A default row carries no button there.
    EXPECT_FALSE(row->GetItem(6 < row->GetItemCount() ? 6 : 3)->HasItemControls());
  }
}

TEST(ValueRows, NamedAndSingleValuesThroughAnArchive) {
  const std::string path = korvath::testing::MakeTempDir("value_rows") + "/rows.bin";
  CNameValueRecord name(7, 1, u"원고", u"party", u"P-1", u"홍길동", u"900101-1234567", u"memo", u"상세", 26, 0x00FF00);
  // Set before storing, so the test can see that the modified state survives the archive.
  name.SetModified(1, 0, -1);
  COneValueRecord one(3, 1, u"value", u"comment");
  {
    CFile file(korvath::testing::W(path).c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    // Storing through pointers writes the class information along with the data, so loading can
    // create the right type. Rows on the stack serve as well as heap rows here.
    ar << &name << &one;
    // Close flushes the archive's buffer while the file is still open; the end of the scope then
    // closes the file before it is opened again for reading.
    ar.Close();
  }
  CFile file(korvath::testing::W(path).c_str(), CFile::modeRead);
  CArchive ar(&file, CArchive::load);
  CNameValueRecord* nameBack = nullptr;
  COneValueRecord* oneBack = nullptr;
  // The objects must be read in the order they were written. The archive allocates both rows, and
  // the caller owns them.
  ar >> nameBack >> oneBack;
  // Ownership is taken before the assertions, so an early return still frees both rows.
  std::unique_ptr<CNameValueRecord> ownName(nameBack);
  std::unique_ptr<COneValueRecord> ownOne(oneBack);
  ASSERT_NE(nameBack, nullptr);
  ASSERT_NE(oneBack, nullptr);
  EXPECT_EQ(Kinds(nameBack), "TNCTTTTTT");
  EXPECT_EQ(nameBack->GetNumberValue(1), 7);
  EXPECT_EQ(nameBack->IsUse(), 1);
  EXPECT_EQ(nameBack->GetTextValue(3), u"원고");
  EXPECT_EQ(nameBack->GetItem(3)->GetBackgroundColor(), 0x00FF00u);
  EXPECT_EQ(nameBack->GetCode(), u"P-1");
  EXPECT_EQ(nameBack->GetValue(), u"홍길동");
  EXPECT_EQ(nameBack->GetSsnNum(), u"900101-1234567");
  EXPECT_EQ(nameBack->GetComment(), u"memo");
  EXPECT_EQ(nameBack->IsModified(), 1);
  // The button is not part of the cell's text, so its caption and width are checked separately to
  // show that loading restores it.
  std::vector<Button> buttons = Buttons(nameBack);
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0].caption, u"상세");
  EXPECT_EQ(buttons[0].width, 26);
  EXPECT_EQ(Kinds(oneBack), "TNCTT");
  EXPECT_EQ(oneBack->GetValue(), u"value");
  EXPECT_EQ(oneBack->GetComment(), u"comment");
}

TEST(ApprovalLineRows, CellsInColumnOrderAndTheirAccessors) {
  OptionColumns options;
  // 4000000000 fits in an unsigned 32-bit number but exceeds the signed limit of 2147483647, so a
  // signed cell or getter would change it.
  CApprovalLineRecord r(4000000000u, u"김결재", 3);
  ASSERT_EQ(r.GetItemCount(), 4);
  EXPECT_EQ(r.GetTextValue(0), u"");
  EXPECT_EQ(r.GetApprovalLineIdx(), 4000000000u);
  EXPECT_EQ(r.GetApproverName(), u"김결재");
  EXPECT_EQ(r.GetApprovalType(), 3u);
  // Only column 3 has a constraint for the value 3, so this caption also proves that the type is
  // looked up in column 3.
  EXPECT_EQ(r.GetApprovalTypeText(&options.columns), OptionCaption(3));
  CApprovalLineRecord none;
  EXPECT_EQ(none.GetApprovalLineIdx(), 0u);
  EXPECT_EQ(none.GetApproverName(), u"");
  EXPECT_EQ(none.GetApprovalTypeText(), u"");  // no control, no constraints
}

}  // namespace

// The document writing dialog's approval route and leave days: the approver
// and referer rows, the route texts both ways, the default route from the
// web-API stand-in, the leave-day table and the grid's reaction, and the
// approver and referer lists on the wire.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "business_replies.h"
#include "business_test_env.h"
#include "doc_input_dlg.h"
#include "doc_input_records.h"
#include "doc_records.h"
#include "propgrid_items.h"
#include "platform/base/codepage.h"
#include "run_settings.h"
#include "webapi_standin.h"

using namespace korvath::testing;

namespace {

// The conversion takes the string's own length, so a null inside the text would show up in a
// comparison. UTF-8 bytes can then be compared directly with the narrow literals in the tests.
std::string U8(const CString& s) { return platform::WideToUtf8(std::u16string(s.GetString(), s.GetLength())); }

// Nothing is checked, so the leave-day table can build 31 February or month 13. wDayOfWeek stays 0
// for every date, so the expected counts hold only if the weekday is worked out from year, month
// and day.
SYSTEMTIME Day(int y, int m, int d) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(y);
  t.wMonth = static_cast<WORD>(m);
  t.wDay = static_cast<WORD>(d);
  return t;
}

// Approver rows (index, name, type) in a bare list, populated.
void FillApprovers(CMyReportCtrl& report, std::initializer_list<std::tuple<int, const char16_t*, int>> rows) {
  // Rows get company 9, sequence 0, the on flag 1 and office position 0; the tests using this
  // helper vary just the three values of the tuple. The list takes over each record, so nothing is
  // deleted here.
  for (const auto& [idx, name, type] : rows)
    report.AddRecord(new CApproverRptCtlRecord(idx, 9, 0, 1, name, 0, type));
  // The report builds its rows from the records here; a record added later has no row until the
  // next Populate.
  report.Populate();
}

// The constructor's order and the column order are both fixed by this test. Column 0 is the
// modified marker and column 1 the user index, so every later cell sits one place further right
// than a count of the fields suggests. Code reading a cell by number depends on these positions.
TEST(DocInputRowsTest, ApproverAndRefererRowsHoldTheirColumns) {
  const SYSTEMTIME approved = Day(2024, 3, 5), agreed = Day(2024, 3, 6);
  // The two dates land in columns 10 and 11, approval first. The closing TRUE is the modified
  // flag, which appears as the "*" in column 0.
  CApproverRptCtlRecord a(12, 9, 3, 1, u"김결재", 4, 2, 1, u"좋음", &approved, &agreed, TRUE);
  EXPECT_EQ(a.GetItemCount(), 12);
  EXPECT_EQ(U8(a.GetTextValue(0)), "*");  // marked modified
  EXPECT_EQ(a.GetUserIdx(), 12);
  EXPECT_EQ(a.GetCompanyIdx(), 9);
  EXPECT_EQ(a.GetSeq(), 3);
  EXPECT_EQ(a.IsOn(), 1);
  EXPECT_EQ(U8(a.GetUserName()), "김결재");
  EXPECT_EQ(a.GetOfficePos(), 4);
  EXPECT_EQ(a.GetApproveType(), 2);
  EXPECT_EQ(a.GetApproveState(), 1);
  EXPECT_EQ(U8(a.GetComment()), "좋음");
  EXPECT_EQ(U8(a.GetDateValueAsText(10)), "2024-03-05");
  EXPECT_EQ(U8(a.GetDateValueAsText(11)), "2024-03-06");
  EXPECT_TRUE(a.IsModified());
  // The key has to be a number cell, not text; the cast gives null if the column changes its
  // class.
  auto* key = dynamic_cast<CMyReportRecordItemNumber*>(a.GetItem(1));
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(U8(key->GetCaption(nullptr)), "12");

  // A record built without arguments has no date at all: GetApproveDate answers 0 and the cell
  // text is empty rather than a row of zeros.
  CApproverRptCtlRecord plain;
  EXPECT_FALSE(plain.IsModified());
  SYSTEMTIME none{};
  EXPECT_EQ(plain.GetApproveDate(none), 0);
  EXPECT_EQ(U8(plain.GetDateValueAsText(10)), "");

  // A referer has one column fewer because it has no approval date: column 10 holds the agreement
  // date here, while in an approver row that date is in column 11. Its state is free text such as
  // "읽음", where the approver's is a number.
  CRefererRptCtlRecord r(34, 9, 2, 0, u"이참조", 1, 1, u"읽음", u"", &agreed);
  EXPECT_EQ(r.GetItemCount(), 11);
  EXPECT_FALSE(r.IsModified());
  EXPECT_EQ(r.GetUserIdx(), 34);
  EXPECT_EQ(r.IsOn(), 0);
  EXPECT_EQ(U8(r.GetApproveState()), "읽음");
  EXPECT_EQ(U8(r.GetDateValueAsText(10)), "2024-03-06");
}

// Rows dragged within or between the lists come back as their own class with
// their cells, so the route texts still count them.
TEST(DocInputRowsTest, DraggedRowsKeepTheirClassAndCells) {
  // One record of each class goes through the drag data and comes back as a new object. The casts
  // below tell whether the class was restored: a plain base record with the right cells would
  // still give null.
  const SYSTEMTIME approved = Day(2024, 3, 5);
  CXTPReportRecords records;
  records.Add(new CApproverRptCtlRecord(12, 9, 1, 1, u"김결재", 3, 2, 1, u"좋음", &approved));
  records.Add(new CRefererRptCtlRecord(34, 9, 2, 0, u"이참조", 1, 1, u"읽음"));
  std::vector<CXTPReportRecord*> back;
  // The records read back belong to the caller until a list takes them, which happens further
  // down; the originals stay with the collection they were added to.
  ASSERT_TRUE(platform::report::ReadDragRecords(platform::report::WriteDragRecords(&records), &back));
  ASSERT_EQ(back.size(), 2u);
  auto* a = dynamic_cast<CApproverRptCtlRecord*>(back[0]);
  auto* r = dynamic_cast<CRefererRptCtlRecord*>(back[1]);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(a->GetItemCount(), 12);
  EXPECT_EQ(a->GetUserIdx(), 12);
  EXPECT_EQ(U8(a->GetUserName()), "김결재");
  EXPECT_EQ(a->GetApproveType(), 2);
  EXPECT_EQ(U8(a->GetDateValueAsText(10)), "2024-03-05");
  EXPECT_EQ(r->GetItemCount(), 11);
  EXPECT_EQ(U8(r->GetApproveState()), "읽음");
  CMyReportCtrl list;
  // Both classes go into one list, as after a drag from one list to the other.
  for (CXTPReportRecord* rec : back) list.AddRecord(rec);
  list.Populate();
  CString ids;
  std::unique_ptr<CDocInputDlg> dlg = std::make_unique<CDocInputDlg>();
  // The approver and the referer are both counted, giving 2 and ".12.34.". The dialog here has
  // neither settings nor login, so building the text depends on neither.
  EXPECT_EQ(dlg->GetApproveRouteString(&list, nullptr, nullptr, &ids, nullptr, nullptr), 2);
  EXPECT_EQ(U8(ids), ".12.34.");
}

// The dialog is constructed but never created, so its lists and grid are used as plain objects
// without windows. It works on the fixture's settings and login through pointers: tests change
// login_ after construction and expect the dialog to see the change.
class DocInputRouteTest : public BusinessApiTest {
 protected:
  void SetUp() override {
    BusinessApiTest::SetUp();
    // Level 5 is enough to save; a later test lowers it to 3 and expects that no request goes out.
    login_.level = 5;
    dlg_ = std::make_unique<CDocInputDlg>(nullptr, &settings_, &login_);
  }
  void TearDown() override {
    // The dialog goes first because it still points at the settings and login of the base fixture.
    dlg_.reset();
    BusinessApiTest::TearDown();
  }
  std::unique_ptr<CDocInputDlg> dlg_;
};

// GetApproveRouteString is the writing half of the pair whose reading half is
// FillApproveRouteToReport. Its output parameters are optional: a null pointer leaves out that
// text.
TEST_F(DocInputRouteTest, RouteTextsFromTheCountedRows) {
  CMyReportCtrl list;
  // Four rows go in but three count, because the second has neither an index nor a name. Types 1,
  // 2 and 3 are written as "a", "g" and "x", one letter per counted row and in the same order as
  // the ids and names.
  FillApprovers(list, {{12, u"A", 1}, {0, u"", 1}, {34, u"B", 2}, {56, u"C", 3}});
  int first = -1;
  // The preset values make it visible that the texts are replaced and not appended to.
  CString firstName, ids = u"old", names = u"old", types = u"old";
  EXPECT_EQ(dlg_->GetApproveRouteString(&list, &first, &firstName, &ids, &names, &types), 3);
  EXPECT_EQ(U8(ids), ".12.34.56.");
  EXPECT_EQ(U8(names), "A;B;C");
  EXPECT_EQ(U8(types), "agx");
  // The first counted row supplies this index, and its name goes to the next parameter.
  EXPECT_EQ(first, 12);
  EXPECT_EQ(U8(firstName), "A");

  // A name alone counts (index 0); only the wanted texts are written.
  CMyReportCtrl named;
  // The name keeps this row although its index is 0, so the id text has to carry the 0 to stay in
  // step with the names.
  FillApprovers(named, {{0, u"외부", 2}});
  ids = u"old";
  EXPECT_EQ(dlg_->GetApproveRouteString(&named, nullptr, nullptr, &ids, nullptr, nullptr), 1);
  EXPECT_EQ(U8(ids), ".0.");

  CMyReportCtrl empty;
  names = u"old";
  // With no counted rows a requested text is emptied, so a caller does not keep the names of an
  // earlier call.
  EXPECT_EQ(dlg_->GetApproveRouteString(&empty, &first, nullptr, nullptr, &names, nullptr), 0);
  EXPECT_EQ(U8(names), "");
  EXPECT_EQ(dlg_->GetApproveRouteString(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
}

// ---- leave days

struct WorkDayCase {
  const char* what;
  SYSTEMTIME start, end;
  // Bit flags: 1 and 2 are the morning and afternoon half of the start day, 16 and 32 those of the
  // end day. One flag on a side takes off 0.5, so 2 | 16 turns 5 days into 4. Both flags of the
  // end day together (0x30) take off nothing.
  BYTE half;
  double days;
};

// Weekdays are counted with both ends included: Friday to the next Monday is 2. The year 2024
// starts on a Monday and has 52 weeks and 2 days, so 52 * 5 + 2 = 262; public holidays are not
// taken out, as 1 January is among them. A half is taken off even when its own day is a weekend
// day (Saturday to Monday with flag 2 gives 1 - 0.5), but the result does not drop below 0.
TEST_F(DocInputRouteTest, WorkDayTable) {
  // 2024-03-01 is a Friday.
  const std::vector<WorkDayCase> cases = {
      {"Friday to Monday", Day(2024, 3, 1), Day(2024, 3, 4), 0, 2},
      {"Saturday to Sunday", Day(2024, 3, 2), Day(2024, 3, 3), 0, 0},
      {"a working week", Day(2024, 3, 4), Day(2024, 3, 8), 0, 5},
      {"end day PM half", Day(2024, 3, 4), Day(2024, 3, 8), 32, 4.5},
      {"end day AM half", Day(2024, 3, 4), Day(2024, 3, 8), 16, 4.5},
      {"start day AM half", Day(2024, 3, 4), Day(2024, 3, 8), 1, 4.5},
      {"start day PM half", Day(2024, 3, 4), Day(2024, 3, 8), 2, 4.5},
      {"both halves", Day(2024, 3, 4), Day(2024, 3, 8), 2 | 16, 4},
      {"two end halves at once are no option", Day(2024, 3, 4), Day(2024, 3, 8), 0x30, 5},
      {"one weekday", Day(2024, 3, 6), Day(2024, 3, 6), 0, 1},
      {"one weekend day", Day(2024, 3, 9), Day(2024, 3, 9), 0, 0},
      {"one weekday, half", Day(2024, 3, 6), Day(2024, 3, 6), 1, 0.5},
      {"one weekend day, half", Day(2024, 3, 9), Day(2024, 3, 9), 32, 0},
      {"weekend start with a half, one weekday", Day(2024, 3, 9), Day(2024, 3, 11), 2, 0.5},
      {"two weeks", Day(2024, 3, 4), Day(2024, 3, 17), 0, 10},
      {"a leap year", Day(2024, 1, 1), Day(2024, 12, 31), 0, 262},
      {"across a month end", Day(2024, 2, 28), Day(2024, 3, 1), 0, 3},
      {"end before start", Day(2024, 3, 8), Day(2024, 3, 4), 0, 0},
      {"invalid month", Day(2024, 13, 1), Day(2024, 3, 4), 0, 0},
      {"31 February", Day(2024, 2, 28), Day(2024, 2, 31), 0, 0},
      {"no date", SYSTEMTIME{}, Day(2024, 3, 4), 0, 0},
  };
  for (const WorkDayCase& c : cases) {
    // The function may write to the end date, so it gets a copy and the table entry stays as the
    // reference.
    SYSTEMTIME end = c.end;
    int corrected = 0;
    // With FALSE the end is left alone even when it lies before the start; that case and the
    // impossible dates simply give 0. The two checks below make sure that no correction is
    // reported or made.
    EXPECT_DOUBLE_EQ(dlg_->CalcWorkDaysFromStartToEnd(&c.start, &end, FALSE, &corrected, c.half), c.days) << c.what;
    EXPECT_EQ(corrected, 0) << c.what;
    EXPECT_EQ(end.wDay, c.end.wDay) << c.what;
  }
  // Missing dates give 0 even when a correction is asked for, and the missing flag pointer is
  // accepted as well.
  EXPECT_EQ(dlg_->CalcWorkDaysFromStartToEnd(nullptr, nullptr, TRUE, nullptr, 0), 0);
}

// With TRUE an end before the start is set to the start. Here both become Friday 8 March, which
// counts as 1 day, and the flag tells the caller that the end has changed and has to be shown
// again.
TEST_F(DocInputRouteTest, StartAfterTheEndMovesTheEndWhenAsked) {
  const SYSTEMTIME start = Day(2024, 3, 8);
  SYSTEMTIME end = Day(2024, 3, 4);
  int corrected = 0;
  EXPECT_DOUBLE_EQ(dlg_->CalcWorkDaysFromStartToEnd(&start, &end, TRUE, &corrected, 0), 1);
  EXPECT_EQ(corrected, 1);
  EXPECT_EQ(end.wDay, 8);
  // The first call has already moved the end, so it is set back to test the same correction
  // without a flag pointer.
  end = Day(2024, 3, 4);
  EXPECT_DOUBLE_EQ(dlg_->CalcWorkDaysFromStartToEnd(&start, &end, TRUE, nullptr, 0), 1);
  EXPECT_EQ(end.wDay, 8);
}

// The grid's reaction on the items the document grid holds: 8 and 9 dates,
// 11 the value, 14 and 15 the substitute, 50 the half-day flags.
class DocInputGridDaysTest : public DocInputRouteTest {
 protected:
  // The items are added after the base SetUp because the dialog, and with it the grid, is made
  // there. CalcWorkDaysFromStartToEndById finds them by id, so the numbers must match the ones it
  // looks for. Monday 4 to Friday 8 March gives a starting count of 5 days.
  void SetUp() override {
    DocInputRouteTest::SetUp();
    CXTPPropertyGrid& grid = dlg_->GetPropertyGrid();
    CXTPPropertyGridItem* cat = grid.AddCategory(1u);
    start_ = static_cast<CXTPPropertyGridItemDate*>(
        cat->AddChildItem(new CXTPPropertyGridItemDate(8, COleDateTime(Day(2024, 3, 4)))));
    end_ = static_cast<CXTPPropertyGridItemDate*>(
        cat->AddChildItem(new CXTPPropertyGridItemDate(9, COleDateTime(Day(2024, 3, 8)))));
    // One decimal is enough for the count, which moves in steps of 0.5.
    value_ = static_cast<CXTPPropertyGridItemDouble*>(
        cat->AddChildItem(new CXTPPropertyGridItemDouble(11, 0, u"%.1lf")));
    substituteIdx_ = static_cast<CXTPPropertyGridItemNumberDWord*>(
        cat->AddChildItem(new CXTPPropertyGridItemNumberDWord(14u, 0, nullptr)));
    substitute_ = cat->AddChildItem(new CXTPPropertyGridItem(15u));
    half_ = static_cast<CXTPPropertyGridItemOptionByte*>(
        cat->AddChildItem(new CXTPPropertyGridItemOptionByte(50u, 0, nullptr)));
  }
  // The grid owns these items; the pointers are good only while the dialog lives.
  CXTPPropertyGridItemDate *start_ = nullptr, *end_ = nullptr;
  CXTPPropertyGridItemDouble* value_ = nullptr;
  CXTPPropertyGridItemNumberDWord* substituteIdx_ = nullptr;
  CXTPPropertyGridItem* substitute_ = nullptr;
  CXTPPropertyGridItemOptionByte* half_ = nullptr;
};

// The arguments are the id of the changed item, the item, the half-day flags and whether to force
// a count. The result is 1 when a count was written to item 11 and 0 otherwise.
TEST_F(DocInputGridDaysTest, DateChangesCountIntoTheValueItem) {
  EXPECT_EQ(dlg_->CalcWorkDaysFromStartToEndById(9, end_, 0, FALSE), 1);
  EXPECT_DOUBLE_EQ(value_->GetDouble(), 5);
  // The same week with the afternoon of the end day taken off: 5 - 0.5.
  EXPECT_EQ(dlg_->CalcWorkDaysFromStartToEndById(9, end_, 32, FALSE), 1);
  EXPECT_DOUBLE_EQ(value_->GetDouble(), 4.5);

  // A start after the end moves the end; the cost rows take the new start.
  CMyReportCtrl& costs = dlg_->GetCostReport();
  costs.AddRecord(new CDocCostRecord(1));
  costs.AddRecord(new CDocCostRecord(2));
  // Monday 11 March is past the end on the 8th. A change of item 8 asks for the correction, so the
  // end follows to the 11th and the count is 1.
  start_->SetDate(COleDateTime(Day(2024, 3, 11)));
  EXPECT_EQ(dlg_->CalcWorkDaysFromStartToEndById(8, start_, 0, FALSE), 1);
  EXPECT_DOUBLE_EQ(value_->GetDouble(), 1);
  EXPECT_EQ(U8(end_->GetValue()), "2024-03-11");
  for (int i = 0; i < 2; ++i) {
    auto* row = static_cast<CDocCostRecord*>(costs.GetRecords()->GetAt(i));
    // Column 2 of a cost row is its date. Both rows had none set by this test, and a start change
    // fills them without a selection.
    EXPECT_EQ(U8(row->GetDateValueAsText(2)), "2024-03-11");
  }

  // The end before the start is not moved by an end change: 0 days.
  end_->SetDate(COleDateTime(Day(2024, 3, 1)));
  // Item 9 takes the path without correction: the end stays on 1 March as entered, and the value
  // drops to 0 instead of keeping the earlier count of 1.
  EXPECT_EQ(dlg_->CalcWorkDaysFromStartToEndById(9, end_, 0, FALSE), 1);
  EXPECT_DOUBLE_EQ(value_->GetDouble(), 0);
  EXPECT_EQ(U8(end_->GetValue()), "2024-03-01");
}

// This covers where the half-day flags come from, and when a change of some other item leads to a
// count.
TEST_F(DocInputGridDaysTest, HalfDayChangeAndForceRecount) {
  // The half-day item's own flags count, not the (stale) flags handed in.
  half_->SetOption(16);
  // The flags handed in are 0, so the 4.5 can only come from the 16 set on the item itself.
  EXPECT_EQ(dlg_->CalcWorkDaysFromStartToEndById(50, half_, 0, FALSE), 1);
  EXPECT_DOUBLE_EQ(value_->GetDouble(), 4.5);
  // Another item counts nothing unless forced.
  value_->SetDouble(-1);
  EXPECT_EQ(dlg_->CalcWorkDaysFromStartToEndById(5, nullptr, 2, FALSE), 0);
  EXPECT_DOUBLE_EQ(value_->GetDouble(), -1);
  // Forcing works without a matching id or item. The 4.5 means that one half was taken off; the 2
  // handed in and the item's 16 added together would have given 4.
  EXPECT_EQ(dlg_->CalcWorkDaysFromStartToEndById(0, nullptr, 2, TRUE), 1);
  EXPECT_DOUBLE_EQ(value_->GetDouble(), 4.5);
}

// This test uses the plain route fixture because the grid has to lack items. With a start but no
// end date there is nothing to count, and forcing does not change that: the result is 0 and the
// value keeps its 7.
TEST_F(DocInputRouteTest, WithoutTheValueOrDateItemsNothingIsWritten) {
  CXTPPropertyGridItem* cat = dlg_->GetPropertyGrid().AddCategory(1u);
  cat->AddChildItem(new CXTPPropertyGridItemDate(8, COleDateTime(Day(2024, 3, 4))));
  auto* value = static_cast<CXTPPropertyGridItemDouble*>(cat->AddChildItem(new CXTPPropertyGridItemDouble(11, 7)));
  EXPECT_EQ(dlg_->CalcWorkDaysFromStartToEndById(8, nullptr, 0, TRUE), 0);
  EXPECT_EQ(dlg_->CalcWorkDaysFromStartToEndById(0, nullptr, 0, TRUE), 0);
  EXPECT_DOUBLE_EQ(value->GetDouble(), 7);
}

// A change of item 15 starts a member lookup instead of a day count, so the call returns 0 and the
// 3 in the value item stays. The typed part of a name goes out, and the reply fills two items: its
// idx goes to item 14 and its full name replaces the typed text in item 15.
TEST_F(DocInputGridDaysTest, SubstituteNameGoesToTheMemberCheck) {
  api_.AddRoute("member/id_check",
                Reply::Ok("<?xml version=\"1.0\" encoding=\"utf-8\"?><data><error num=\"0\"/>"
                          "<user idx=\"77\" name=\"박대행\"/></data>"));
  substitute_->SetValue(u"박");
  value_->SetDouble(3);
  EXPECT_EQ(dlg_->CalcWorkDaysFromStartToEndById(15, substitute_, 0, FALSE), 0);
  EXPECT_EQ(substituteIdx_->GetNumber(), 77u);
  EXPECT_EQ(U8(substitute_->GetValue()), "박대행");
  EXPECT_DOUBLE_EQ(value_->GetDouble(), 3);
  const RecordedRequest r = LastRequest();
  // The text as typed is what is looked up, before the reply replaces it.
  EXPECT_EQ(Field(r, "uid"), "박");
  EXPECT_EQ(Field(r, "co"), "9");
  EXPECT_EQ(Field(r, "chktype"), "5");
  EXPECT_EQ(Field(r, "exact"), "8");
  EXPECT_EQ(Field(r, "if_exist_err"), "15");

  // No such member: index 0, the typed name stays.
  api_.AddRoute("member/id_check",
                Reply::Ok("<?xml version=\"1.0\"?><data><error num=\"3\">none</error></data>"));
  substitute_->SetValue(u"없는");
  dlg_->CalcWorkDaysFromStartToEndById(15, substitute_, 0, FALSE);
  // The index falls back from 77 to 0, so the earlier member is not kept behind a name that no
  // longer belongs to it.
  EXPECT_EQ(substituteIdx_->GetNumber(), 0u);
  EXPECT_EQ(U8(substitute_->GetValue()), "없는");
}

// ---- the default route

XmlNode Node(std::string name, XmlAttrs attrs = {}) { return XmlNode{std::move(name), std::move(attrs), {}, {}}; }

// The reply leaves some attributes out on purpose: the company stands on the "approvers" group and
// not on its members, "referers" has none, and the second approver has no office position. The
// tests below check what the rows get in these cases.
XmlNode RouteReply() {
  XmlNode approvers = Node("approvers", {{"co", "9"}});
  approvers.Child(Node("approver", {{"idx", "12"}, {"seq", "1"}, {"approve-type", "1"}, {"office-pos", "3"},
                                    {"name", "김결재"}}));
  approvers.Child(Node("approver", {{"idx", "34"}, {"seq", "2"}, {"approve-type", "2"}, {"name", "이합의"}}));
  XmlNode referers = Node("referers");
  referers.Child(Node("referer", {{"idx", "56"}, {"seq", "1"}, {"approve-type", "1"}, {"office-pos", "2"},
                                  {"name", "박참조"}}));
  XmlNode data = Node("data");
  // The "error" element must stay the first child: the test of refused replies changes or removes
  // it by position.
  data.Child(Node("error", {{"num", "0"}})).Child(approvers).Child(referers);
  return data;
}

// The same route is loaded once per character set into the same lists. The counts must be 2 and 1
// in both rounds, so a load replaces the rows of the one before and does not add to them.
TEST_F(DocInputRouteTest, DefaultRouteIsFetchedWithEncodedQueryValues) {
  for (ReplyCharset charset : {ReplyCharset::kUtf8, ReplyCharset::kCp949}) {
    api_.ClearRequests();
    api_.AddRoute("erp/approver_list", Reply::Ok(EncodeReply(RouteReply(), charset)));
    // The sizes include the terminating null. The values hold a space, "&", "=", "+" and "/",
    // which would split or change the query if they were sent as they are; the space becomes %20
    // and not a plus sign.
    std::memcpy(login_.token, "t k&x=1", 8);
    std::memcpy(login_.cvc, "c+v/", 5);
    std::memcpy(login_.cvc2, "z9", 3);
    EXPECT_EQ(dlg_->LoadApproversReport(9, 501), 0);
    const RecordedRequest r = LastRequest();
    EXPECT_EQ(r.method, "GET");
    EXPECT_NE(r.path.find("erp/approver_list"), std::string::npos);
    EXPECT_EQ(r.query, "tk=t%20k%26x%3D1&cvc=c%2Bv%2F&cvc2=z9&co=9&uidx=501&rsp=xml");
    // Decoding gives back the original value, so the encoding was applied exactly once.
    EXPECT_EQ(r.QueryParam("tk").value_or(""), "t k&x=1");
    EXPECT_EQ(r.Header("User-Agent").value_or(""), "TARVEL-PC-AGENT-TOOL-by HTTP");

    CMyReportCtrl& approvers = dlg_->GetApproverReport();
    ASSERT_EQ(approvers.GetRows()->GetCount(), 2);
    auto* first = static_cast<CApproverRptCtlRecord*>(approvers.GetRows()->GetAt(0)->GetRecord());
    EXPECT_EQ(first->GetUserIdx(), 12);
    // The row's company is the 9 given on the enclosing "approvers" group.
    EXPECT_EQ(first->GetCompanyIdx(), 9);
    EXPECT_EQ(first->GetSeq(), 1);
    EXPECT_EQ(first->IsOn(), 1);
    EXPECT_EQ(U8(first->GetUserName()), "김결재");
    EXPECT_EQ(first->GetOfficePos(), 3);
    EXPECT_EQ(first->GetApproveType(), 1);
    EXPECT_EQ(first->GetApproveState(), 0);
    // Fetched rows start unmodified; otherwise the next save would send the whole default route
    // back.
    EXPECT_FALSE(first->IsModified());
    SYSTEMTIME none{};
    EXPECT_EQ(first->GetApproveDate(none), 0);
    CMyReportCtrl& referers = dlg_->GetRefererReport();
    ASSERT_EQ(referers.GetRows()->GetCount(), 1);
    auto* ref = static_cast<CRefererRptCtlRecord*>(referers.GetRows()->GetAt(0)->GetRecord());
    EXPECT_EQ(ref->GetUserIdx(), 56);
    // The "referers" group names no company, and the 9 of the approvers is not carried over to it.
    EXPECT_EQ(ref->GetCompanyIdx(), 0);
    EXPECT_EQ(U8(ref->GetUserName()), "박참조");
    EXPECT_EQ(ref->GetOfficePos(), 2);
  }
}

// ParseApproversXMLData returns the number of approvers it added. It accepts a reply when the root
// is "data" and the error number is 0 or the element is missing; the other texts in the table give
// 0 rows, among them the cut-off XML and the empty one.
TEST_F(DocInputRouteTest, RefusedRouteRepliesLeaveBothListsEmpty) {
  XmlNode refused = RouteReply();
  // Any approvers in this reply are still complete, so it is the error number 4 alone that refuses
  // it.
  refused.children[0].attrs = {{"num", "4"}};
  XmlNode noError = RouteReply();
  noError.children.erase(noError.children.begin());
  XmlNode other = RouteReply();
  other.name = "reply";
  const std::vector<std::pair<std::string, int>> replies = {
      {EncodeReply(refused, ReplyCharset::kUtf8), 0},
      {EncodeReply(other, ReplyCharset::kUtf8), 0},
      {"<data><approvers", 0},
      {"", 0},
      {EncodeReply(noError, ReplyCharset::kUtf8), 2},  // no "error": number 0
  };
  for (const auto& [body, approvers] : replies) {
    // A row is put into each list before every pass, so an empty list afterwards proves that a
    // refused reply clears the old route too.
    dlg_->GetApproverReport().AddRecord(new CApproverRptCtlRecord(1));
    dlg_->GetRefererReport().AddRecord(new CRefererRptCtlRecord(1));
    const std::u16string text = platform::Utf8ToWide(body);
    EXPECT_EQ(dlg_->ParseApproversXMLData(text.c_str(), 2), approvers) << body;
    EXPECT_EQ(dlg_->GetApproverReport().GetRecords()->GetCount(), approvers) << body;
    // An accepted reply leaves the one referer it carries; the row added beforehand is gone in
    // both cases.
    EXPECT_EQ(dlg_->GetRefererReport().GetRecords()->GetCount(), approvers ? 1 : 0) << body;
  }
  // A null text clears the lists as well: the last pass left two approvers, and the count of 1 at
  // the end of the test is right only if they are gone by then.
  EXPECT_EQ(dlg_->ParseApproversXMLData(nullptr, 2), 0);
  // No reply at all (404 without a body) changes nothing.
  dlg_->GetApproverReport().AddRecord(new CApproverRptCtlRecord(1));
  api_.AddRoute("erp/approver_list", Reply::Status(404));
  dlg_->LoadApproversReport(9, 501);
  // In contrast to a refused reply, a failed request leaves the present rows where they are.
  EXPECT_EQ(dlg_->GetApproverReport().GetRecords()->GetCount(), 1);
}

// ---- route texts into a list

TEST_F(DocInputRouteTest, RouteTextsFillTheListAndReadBackTheSame) {
  // The texts are split side by side and joined by position: ids at dots, names and dates at
  // semicolons, comments at line breaks, and types letter by letter. An empty piece still takes
  // its place, so the second comment is empty and "다시" goes to the third row.
  CMyReportCtrl list;
  EXPECT_EQ(dlg_->FillApproveRouteToReport(&list, u".12.34.56.", u"A;B;C", u"Agi", u"좋음\n\n다시", u"2024-03-05;x;"),
            3);
  ASSERT_EQ(list.GetRows()->GetCount(), 3);
  struct Row {
    int idx, seq, type;
    const char *name, *comment, *date;
  };
  // Sequence numbers run from 1 in text order. The letters are read without regard to case ("A" is
  // 1, "g" is 2, "i" is 3), and the "x" in the date text is no date, so that cell stays empty.
  const Row expected[] = {{12, 1, 1, "A", "좋음", "2024-03-05"}, {34, 2, 2, "B", "", ""}, {56, 3, 3, "C", "다시", ""}};
  for (int i = 0; i < 3; ++i) {
    auto* rec = static_cast<CApproverRptCtlRecord*>(list.GetRows()->GetAt(i)->GetRecord());
    EXPECT_EQ(rec->GetUserIdx(), expected[i].idx) << i;
    // The route texts hold no company, so the row gets one from the dialog's side.
    EXPECT_EQ(rec->GetCompanyIdx(), 9) << i;
    EXPECT_EQ(rec->GetSeq(), expected[i].seq) << i;
    EXPECT_EQ(rec->IsOn(), 1) << i;
    EXPECT_EQ(rec->GetApproveType(), expected[i].type) << i;
    EXPECT_EQ(U8(rec->GetUserName()), expected[i].name) << i;
    EXPECT_EQ(U8(rec->GetComment()), expected[i].comment) << i;
    EXPECT_EQ(U8(rec->GetDateValueAsText(10)), expected[i].date) << i;
    EXPECT_EQ(U8(rec->GetDateValueAsText(11)), "") << i;
    // Filling from stored texts is not an edit, so these rows are not due for saving.
    EXPECT_FALSE(rec->IsModified()) << i;
  }
  CString ids, names, types;
  EXPECT_EQ(dlg_->GetApproveRouteString(&list, nullptr, nullptr, &ids, &names, &types), 3);
  EXPECT_EQ(U8(ids), ".12.34.56.");
  EXPECT_EQ(U8(names), "A;B;C");
  EXPECT_EQ(U8(types), "agx");  // the third kind has no letter of its own when written
}

// Each case is filled in and then read back with GetApproveRouteString, so the expected texts show
// which pieces became rows. A row needs an index of at least 1 or a name; the pieces stay paired
// by position even when one before them is skipped, as in ".0.7." where just the 7 remains.
TEST_F(DocInputRouteTest, RoutePiecesEdgeCases) {
  struct Case {
    const char16_t *ids, *names, *types;
    int rows;
    const char* idsBack;
    const char* namesBack;
  };
  // A null namesBack in the table stands for the first 19 characters of this 40-character name.
  const std::u16string longName(40, u'가');
  const std::u16string cut(19, u'가');
  // The 30 digits are too long for an index and end up as 0. The name "X" still keeps the row,
  // which is why ".0.5." comes back with both names.
  const std::u16string longIds = u"." + std::u16string(30, u'7') + u".5.";
  const Case cases[] = {
      {u"12.34", u"A;B", u"ga", 2, ".12.34.", "A;B"},          // no leading or trailing dot
      {u".0.7.", u";", nullptr, 1, ".7.", ""},                 // index 0 without a name is skipped
      {u".0.", u"외부", u"x", 1, ".0.", "외부"},                // a name alone makes a row
      {u".-3.", u"", u"", 0, "", ""},                          // below 1 and no name
      {u".12.34.", nullptr, nullptr, 2, ".12.34.", ";"},        // no names: empty pieces
      {u".", u"A", u"a", 0, "", ""},
      {u"", u"A", u"a", 0, "", ""},
      {longIds.c_str(), u"X;Y", u"aa", 2, ".0.5.", "X;Y"},       // an over-long id is cut (and reads as no index)
      {u".9.", longName.c_str(), u"a", 1, ".9.", nullptr},      // an over-long name is cut to 19
  };
  for (const Case& c : cases) {
    // A new list for every case keeps the rows of the last one out of the count.
    CMyReportCtrl list;
    EXPECT_EQ(dlg_->FillApproveRouteToReport(&list, c.ids, c.names, c.types, nullptr, nullptr), c.rows)
        << U8(CString(c.ids));
    CString ids, names;
    dlg_->GetApproveRouteString(&list, nullptr, nullptr, &ids, &names, nullptr);
    EXPECT_EQ(U8(ids), c.idsBack) << U8(CString(c.ids));
    EXPECT_EQ(U8(names), c.namesBack ? c.namesBack : U8(CString(cut.c_str()))) << U8(CString(c.ids));
  }
  // Long comments and dates are cut too.
  CMyReportCtrl list;
  // The comment is cut from 600 characters to 511. The date keeps its value because the part cut
  // off consists of trailing spaces.
  const std::u16string comment(600, u'c'), date = u"2024-03-05" + std::u16string(40, u' ');
  EXPECT_EQ(dlg_->FillApproveRouteToReport(&list, u".1.", u"A", u"a", comment.c_str(), date.c_str()), 1);
  auto* rec = static_cast<CApproverRptCtlRecord*>(list.GetRecords()->GetAt(0));
  EXPECT_EQ(rec->GetComment().GetLength(), 511);
  EXPECT_EQ(U8(rec->GetDateValueAsText(10)), "2024-03-05");
  // Without a list or without ids nothing is added and the result is 0, even though names and
  // types are given.
  EXPECT_EQ(dlg_->FillApproveRouteToReport(nullptr, u".1.", u"A", u"a", nullptr, nullptr), 0);
  EXPECT_EQ(dlg_->FillApproveRouteToReport(&list, nullptr, u"A", u"a", nullptr, nullptr), 0);
}

// ---- the approvers and referers lists on the wire

class DocInputRouteListsTest : public DocInputRouteTest {
 protected:
  void SetUp() override {
    DocInputRouteTest::SetUp();
    // The script host is set by a free function and is not part of the dialog, so it would outlast
    // the test. It is set after the base SetUp, which provides the server whose address is used
    // here.
    GfxSetReportListScriptHost(platform::Utf8ToWide(api_.base_url()).c_str());
  }
  void TearDown() override {
    // The host is reset before the base fixture is taken down, so no later test sends its list
    // requests to this test's server.
    GfxSetReportListScriptHost(nullptr);
    DocInputRouteTest::TearDown();
  }
  // The first item fills every column the tests read; the second has just an index and a name,
  // which shows how absent fields are handled.
  static BusinessListReply ApproverItems() {
    return BusinessListReply()
        .Total(2)
        .Item({{"uidx", "12"}, {"co", "9"}, {"seq", "1"}, {"on", "1"}, {"user-name", "김결재"}, {"office-pos", "3"},
               {"approve-type", "2"}, {"approve-state", "1"}, {"comment", "확인"}, {"approve-date", "2024-03-05"},
               {"agree-date", "2024-03-06"}})
        .Item({{"uidx", "34"}, {"user-name", "이합의"}});
  }
};

// This is the list's own loading path: it posts to the same script that LoadApproversReport reads
// with a GET, and its reply is a list of items instead of the route XML. The Korean texts arrive
// in code page 949 and must still compare equal as UTF-8.
TEST_F(DocInputRouteListsTest, ApproversLoadFromTheRouteScript) {
  api_.AddRoute("erp/approver_list", ApproverItems().ToReply(ReplyCharset::kCp949));
  // The -1 cannot be a number of loaded rows, so the check below proves that the parameter was
  // written.
  int loaded = -1;
  // No root row: the rows go straight into the list.
  EXPECT_EQ(dlg_->Load_ApproverRptCtl_List(curl_, 0, TRUE, FALSE, 100, 1, nullptr, nullptr, nullptr, &loaded),
            nullptr);
  EXPECT_EQ(loaded, 2);
  const RecordedRequest r = LastRequest();
  EXPECT_EQ(r.method, "POST");
  EXPECT_NE(r.path.find("erp/approver_list"), std::string::npos);
  // The user index is not among the arguments; the dialog adds it to the request itself.
  EXPECT_EQ(Field(r, "uidx"), "501");
  CMyReportCtrl& list = dlg_->GetApproverReport();
  ASSERT_EQ(list.GetRecords()->GetCount(), 2);
  auto* a = static_cast<CApproverRptCtlRecord*>(list.GetRecords()->GetAt(0));
  EXPECT_EQ(a->GetUserIdx(), 12);
  EXPECT_EQ(a->GetCompanyIdx(), 9);
  EXPECT_EQ(a->GetSeq(), 1);
  EXPECT_EQ(a->IsOn(), 1);
  EXPECT_EQ(U8(a->GetUserName()), "김결재");
  EXPECT_EQ(a->GetOfficePos(), 3);
  EXPECT_EQ(a->GetApproveType(), 2);
  EXPECT_EQ(a->GetApproveState(), 1);
  EXPECT_EQ(U8(a->GetComment()), "확인");
  EXPECT_EQ(U8(a->GetDateValueAsText(10)), "2024-03-05");
  EXPECT_EQ(U8(a->GetDateValueAsText(11)), "2024-03-06");
  auto* b = static_cast<CApproverRptCtlRecord*>(list.GetRecords()->GetAt(1));
  // An item without a date leaves the cell empty, the same as a record built without one.
  EXPECT_EQ(U8(b->GetDateValueAsText(10)), "");
}

// The referer list depends on the selected approver. The selection handler sends the approver's
// user index as the group key "grp0" and puts the answer into the referer list.
TEST_F(DocInputRouteListsTest, SelectingAnApproverReloadsItsReferers) {
  api_.AddRoute("erp/docs_list",
                BusinessListReply()
                    .Item({{"uidx", "56"}, {"co", "9"}, {"seq", "2"}, {"on", "1"}, {"user-name", "박참조"},
                           {"approve-type", "1"}, {"approve-state", "읽음"}, {"agree-date", "2024-04-01"}})
                    .ToReply());
  CMyReportCtrl& approvers = dlg_->GetApproverReport();
  approvers.AddRecord(new CApproverRptCtlRecord(17, 9, 1, 1, u"김"));
  approvers.Populate();
  // A selection is made of rows, so the list has to be populated before this line.
  approvers.GetSelectedRows()->Select(approvers.GetRows()->GetAt(0));
  LRESULT result = 0;
  // The handler is called directly because the dialog has no window that could receive the
  // notification. It reads the selection from the list and gets by without the notification data.
  dlg_->_OnReportSelChanged(IDC_DOC_INPUT_APPROVER_RPT, nullptr, &result);
  EXPECT_EQ(result, 1);
  const RecordedRequest r = LastRequest();
  EXPECT_NE(r.path.find("erp/docs_list"), std::string::npos);
  EXPECT_EQ(Field(r, "grp0"), "17");
  CMyReportCtrl& referers = dlg_->GetRefererReport();
  ASSERT_EQ(referers.GetRecords()->GetCount(), 1);
  auto* ref = static_cast<CRefererRptCtlRecord*>(referers.GetRecords()->GetAt(0));
  EXPECT_EQ(ref->GetUserIdx(), 56);
  EXPECT_EQ(ref->GetSeq(), 2);
  EXPECT_EQ(U8(ref->GetApproveState()), "읽음");
  EXPECT_EQ(U8(ref->GetDateValueAsText(10)), "2024-04-01");
}

// Saving sends the rows marked as modified and returns how many were saved. Approvers and referers
// go to the same script but in separate requests, so each is checked right after its own call.
TEST_F(DocInputRouteListsTest, ChangedRowsAreSavedWithTheDocument) {
  SaveHandlerOptions options;
  options.first_item = 700;
  api_.AddHandler("erp/docs_up", SaveResultHandler(options));
  const SYSTEMTIME approved = Day(2024, 3, 5);
  CMyReportCtrl& approvers = dlg_->GetApproverReport();
  // This row is unmodified and must not be sent; the next one is.
  approvers.AddRecord(new CApproverRptCtlRecord(12, 9, 1, 1, u"김결재", 3, 2, 1, u"확인", &approved, nullptr, FALSE));
  approvers.AddRecord(new CApproverRptCtlRecord(34, 9, 2, 0, u"이합의", 4, 1, 0, u"", nullptr, nullptr, TRUE));
  approvers.Populate();
  int added = -1;
  EXPECT_EQ(dlg_->Save_ApproverRptCtl_List(curl_, -1, -1, -1, -1, &added), 1);
  EXPECT_EQ(added, 1);
  RecordedRequest r = LastRequest();
  EXPECT_NE(r.path.find("erp/docs_up"), std::string::npos);
  EXPECT_EQ(r.Header("User-Agent").value_or(""), "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 10.0; WOW64; Trident/7.0; NP02; rv:11.0) like Gecko");
  // The suffix counts the rows sent, not the places in the list: the second approver is the only
  // modified one and so arrives as row 1 with index 34.
  const std::vector<std::pair<const char*, const char*>> approverFields = {
      {"in_cnt", "1"},           {"in_row_1", "1"},          {"in_uidx_1", "34"},         {"in_co_1", "9"},
      {"in_seq_1", "2"},         {"in_on_1", "0"},           {"in_uname_1", "이합의"},    {"in_office_pos_1", "4"},
      {"in_approve_type_1", "1"}, {"in_approve_state_1", "0"}, {"in_approve_date_1", "(none)"}};
  for (const auto& [name, value] : approverFields) EXPECT_EQ(Field(r, name), value) << name;

  CMyReportCtrl& referers = dlg_->GetRefererReport();
  const SYSTEMTIME agreed = Day(2024, 4, 1);
  referers.AddRecord(new CRefererRptCtlRecord(56, 9, 1, 1, u"박참조", 2, 1, u"읽음", u"메모", &agreed, TRUE));
  referers.Populate();
  EXPECT_EQ(dlg_->Save_RefererRptCtl_List(curl_), 1);
  r = LastRequest();
  EXPECT_NE(r.path.find("erp/docs_up"), std::string::npos);
  const std::vector<std::pair<const char*, const char*>> refererFields = {
      {"in_uidx_1", "56"}, {"in_uname_1", "박참조"}, {"in_approve_state_1", "읽음"}, {"in_comment_1", "메모"},
      {"in_agree_date_1", "2024-04-01"}};
  for (const auto& [name, value] : refererFields) EXPECT_EQ(Field(r, name), value) << name;

  // Nothing changed any more; a reader may not save.
  const size_t sent = api_.requests().size();
  // A successful save takes the modified mark off its rows, so a second call finds nothing to
  // send.
  EXPECT_EQ(dlg_->Save_RefererRptCtl_List(curl_), 0);
  referers.AddRecord(new CRefererRptCtlRecord(57, 9, 2, 1, u"최", 0, 1, u"", u"", nullptr, TRUE));
  referers.Populate();
  // The new row is modified, so the level is the only thing left that holds the save back. The
  // request count shows that the refusal comes before anything is sent.
  login_.level = 3;
  EXPECT_EQ(dlg_->Save_RefererRptCtl_List(curl_), 0);
  EXPECT_EQ(api_.requests().size(), sent);
}

// Both lists share the delete address, so each is run through the same steps. A selected row is
// counted and deleted only if it has a key, which is its user index.
TEST_F(DocInputRouteListsTest, DeletesGoToTheDocumentDeleteAddress) {
  SaveHandlerOptions options;
  options.first_item = 12;
  api_.AddHandler("edm-update", SaveResultHandler(options));
  for (UINT id : {IDC_DOC_INPUT_APPROVER_RPT, IDC_DOC_INPUT_REFERER_RPT}) {
    // Clearing here limits the path check at the end of the loop to the requests of this pass.
    api_.ClearRequests();
    CMyReportCtrl& list = id == IDC_DOC_INPUT_APPROVER_RPT ? dlg_->GetApproverReport() : dlg_->GetRefererReport();
    list.ResetContent(TRUE);
    if (id == IDC_DOC_INPUT_APPROVER_RPT) {
      list.AddRecord(new CApproverRptCtlRecord(12));
      list.AddRecord(new CApproverRptCtlRecord(0, 0, 0, 0, u"새 행"));
    } else {
      list.AddRecord(new CRefererRptCtlRecord(12));
      list.AddRecord(new CRefererRptCtlRecord(0, 0, 0, 0, u"새 행"));
    }
    list.Populate();
    // Select starts the selection with one row and Add extends it; a second Select would replace
    // the first row.
    list.GetSelectedRows()->Select(list.GetRows()->GetAt(0));
    list.GetSelectedRows()->Add(list.GetRows()->GetAt(1));
    const int selected = id == IDC_DOC_INPUT_APPROVER_RPT ? dlg_->Get_ApproverRptCtl_SelectedCount()
                                                          : dlg_->Get_RefererRptCtl_SelectedCount();
    EXPECT_EQ(selected, 1) << id;  // the unsaved row has no key
    const int deleted =
        id == IDC_DOC_INPUT_APPROVER_RPT ? dlg_->Delete_ApproverRptCtl_List() : dlg_->Delete_RefererRptCtl_List();
    EXPECT_EQ(deleted, 1) << id;
    const RecordedRequest r = LastRequest();
    EXPECT_EQ(r.path, "/api/groupware/edm-update.aspx") << id;
    EXPECT_EQ(Field(r, "in_pk_1"), "12") << id;
    // The whole pass is searched and not just the last request, so an additional call to another
    // address would be noticed.
    for (const RecordedRequest& q : api_.requests()) EXPECT_EQ(q.path.find("clients"), std::string::npos) << q.path;
  }
}

// The created dialog, its login given late as an owner may: the route
// reaches the lists' windows and the lists' saves use that login.
TEST_F(DocInputRouteListsTest, CreatedDialogFillsItsListWindowsAndSavesWithTheLateLogin) {
  // Unlike the other route tests this one needs real windows, so it makes its own parent and
  // dialog and leaves the fixture's dialog unused.
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"view", WS_POPUP, 0, 0, 1000, 700, nullptr, 0));
  auto dlg = std::make_unique<CDocInputDlg>(&parent, &settings_, nullptr);
  // The login is handed over after construction but before Create and the first request.
  dlg->SetLoginData(&login_);
  ASSERT_TRUE(dlg->Create(&parent));
  api_.AddRoute("erp/approver_list", Reply::Ok(EncodeReply(RouteReply(), ReplyCharset::kUtf8)));
  dlg->LoadApproversReport(9, 501);
  ASSERT_TRUE(::IsWindow(dlg->GetApproverReport().GetSafeHwnd()));
  EXPECT_EQ(dlg->GetApproverReport().GetRows()->GetCount(), 2);
  EXPECT_EQ(dlg->GetRefererReport().GetRows()->GetCount(), 1);

  SaveHandlerOptions options;
  api_.AddHandler("erp/docs_up", SaveResultHandler(options));
  // Row 1 is the second approver of the reply, the one with index 34.
  auto* row = static_cast<CMyReportRecordBase*>(dlg->GetApproverReport().GetRows()->GetAt(1)->GetRecord());
  // Fetched rows count as unchanged, so one has to be marked by hand or the save would send
  // nothing.
  row->SetModified(1, 0, -1);
  EXPECT_EQ(dlg->Save_ApproverRptCtl_List(curl_), 1);
  const RecordedRequest r = LastRequest();
  EXPECT_EQ(Field(r, "uidx"), "501");
  EXPECT_EQ(Field(r, "in_uidx_1"), "34");
  // The dialog is destroyed while its parent window still exists, and before the fixture's login
  // that it points to.
  dlg.reset();
  parent.DestroyWindow();
}

}  // namespace

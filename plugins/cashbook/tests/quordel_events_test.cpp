// The cash book view's list editing under the host: which cells answer and
// mark their row, the empty row for the next entry, the look-ups of typed user
// and store names against the web-API stand-in, the store picker, the date
// pop-up, the right-click menus and the column-layout flag.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <string>
#include <vector>

#include "business_records.h"
#include "gelphin_test_host.h"
#include "message_boxes.h"
#include "platform/base/systime.h"
#include "platform/ui/menu.h"
#include "quordel_view.h"
#include "webapi_standin.h"

namespace {

using korvath::testing::RecordedRequest;
using korvath::testing::Reply;
using quordel::CQuordelView;

// The three list ids do double duty: Notify sends them as the control id of a notification, and
// the case tables pass them to the view's ListById to get the list itself.
constexpr UINT kCategories = quordel::kCategoryListId;
constexpr UINT kMoney = quordel::kMoneyListId;
constexpr UINT kClients = quordel::kClientsListId;

// "member/id_check" answers: a user found, and nobody.
std::string Found(int idx, const char* name) {
  // Found(44, "Kim") gives a user element with idx 44, uid "u44" and name "Kim". The name goes
  // into the XML as it is, so it must not contain quotes, ampersands or angle brackets.
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><data><error num=\"0\"/><user idx=\"" + std::to_string(idx) +
         "\" uid=\"u" + std::to_string(idx) + "\" name=\"" + name + "\"/></data>";
}
// The error number is 0 here too. "Nobody" is told only by the absent user element, so the view
// has to look for that element and not just at the error number.
const char kNobody[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?><data><error num=\"0\"/></data>";

class QuordelEventsTest : public gelphin_test::HostFixture<korvath::testing::WebApiTest> {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    OpenHost();
    // These login values come back in later checks: branch 4 as the "br" field of the look-ups,
    // and "Kim Boss" as the user name in a fresh money row.
    user_.branch_idx = 4;
    LOGIN_INFO_SET_W(user_, user_name, u"Kim Boss");
    UseWebApi(api_.base_url());
    ASSERT_TRUE(LoadPlugin(platform::Utf8ToWide(KV_QUORDEL_PLUGIN)));
    ASSERT_EQ(CreatePluginModules("money"), 1);
    view_ = PluginView<CQuordelView>(0, "CQuordelView");
    ASSERT_NE(view_, nullptr);
    EnsureList(view_->m_wndCategories, kCategories);
    EnsureList(view_->m_wndMoney, kMoney);
    EnsureList(view_->m_wndClients, kClients);
    // Loading the plug-in and making the view may already have caused requests and host calls.
    // Both logs are emptied so that tests can expect exact counts, such as one request after one
    // edit.
    api_.ClearRequests();
    host_.Clear();
  }
  void TearDown() override {
    // The hook set by the right-click test captures that test's local vector by reference. It is
    // removed before the host closes, so no menu shown later can call into a finished test.
    platform::ui::SetPopupMenuTestHook(nullptr);
    CloseHost();
    WebApiTest::TearDown();
  }
  // A list the view did not make (its start-up makes them): 40 text columns.
  void EnsureList(CMyReportCtrl& list, UINT id) {
    // A list that already has a window keeps the columns it was made with; only a missing one gets
    // the plain text columns below.
    if (list.GetSafeHwnd()) return;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 300), view_, id));
    std::u16string captions, types, widths;
    // Builds three parallel lists joined by semicolons, "c1;c2;...;c40" for the captions with a
    // type and a width for each. Forty columns cover the highest column the cases use, 35, while
    // 99 stays unknown for the test that needs a missing column.
    for (int i = 1; i <= 40; ++i) {
      const std::u16string sep = i > 1 ? u";" : u"";
      captions += sep + u"c" + platform::Utf8ToWide(std::to_string(i));
      types += sep + u"t";
      widths += sep + u"60";
    }
    list.InitReportColumns3(captions.c_str(), u"", types.c_str(), u"", widths.c_str(), 60, 1, 1);
    list.AllowEdit(TRUE);
  }
  // The list emptied and filled with these rows; no empty row remembered.
  template <class Row>
  std::vector<Row*> Fill(CMyReportCtrl& list, std::vector<Row*> rows) {
    // The remembered empty rows are cleared together with the content, because they would
    // otherwise point to rows the list no longer holds. The rows passed in are made with new and
    // handed to the list, so tests must not delete them.
    list.ResetContent(FALSE);
    view_->m_pMoneyEmptyRow = nullptr;
    view_->m_pEmptyClient = nullptr;
    view_->m_pEmptyCategory = nullptr;
    for (Row* r : rows) list.AddRecord(r);
    // Notify looks rows up through GetRows, which follows the records only after Populate. Without
    // this call a new record would have no row to send.
    list.Populate();
    return rows;
  }
  // User 7, store 9 and the name "Corner Shop" are the values later tests compare with to show
  // that an edit of one cell left the others alone.
  CMoneyRptCtlRecord* MoneyRow(int idx) {
    auto* row = new CMoneyRptCtlRecord(idx, 3, 4);
    row->SetUserIdx(7);
    row->SetUserName(u"Lee");
    row->SetStoreIdx(9);
    row->SetStoreName(u"Corner Shop");
    row->SetStoreBiznum(u"111-22-33333");
    return row;
  }
  // A notification as the list sends it (the largest record the view reads);
  // the view's answer. `cancel` receives the edit gate's verdict.
  LRESULT Notify(CMyReportCtrl& list, UINT id, UINT code, int row, int column, BOOL* cancel = nullptr) {
    // A row of -1 gives a null pRow and an unknown column a null pColumn, which is how tests send
    // incomplete notifications. The item is looked up only when the row has a record.
    XTP_NM_REPORTREQUESTEDIT nm{};
    nm.hdr.hwndFrom = list.GetSafeHwnd();
    nm.hdr.idFrom = id;
    nm.hdr.code = code;
    nm.pRow = row >= 0 ? list.GetRows()->GetAt(row) : nullptr;
    nm.pColumn = list.GetColumns()->Find(column);
    nm.pItem = nm.pRow && nm.pRow->GetRecord() ? nm.pRow->GetRecord()->GetItem(column) : nullptr;
    nm.pt = POINT{40, 50};
    // The answer starts at -7, a value no test expects, so a view that leaves it unset fails the
    // comparison instead of passing as 0. The return value of OnListNotify is dropped here; tests
    // that need it call the view directly.
    LRESULT answer = -7;
    view_->OnListNotify(id, &nm.hdr, &answer);
    if (cancel) *cancel = nm.bCancel;
    return answer;
  }
  std::vector<RecordedRequest> Checks() { return api_.RequestsTo("member/id_check"); }

  CQuordelView* view_ = nullptr;
  korvath::testing::MessageBoxes boxes_;
};

// Answer and modified mark are checked separately because they do not go together: a value change
// in money column 8 marks the row but answers 0, while a button click in column 11 answers 1 and
// marks nothing.
TEST_F(QuordelEventsTest, WhichCellsAnswerAndMarkTheirRow) {
  api_.AddRoute("member/id_check", Reply::Ok(Found(44, "Kim")));
  view_->m_dwOptionBits = 0;  // no empty rows: one row per list
  struct Case {
    UINT id;
    UINT code;
    int column;
    LRESULT answer;
    bool modified;
  } cases[] = {
      {kMoney, XTP_NM_REPORT_VALUECHANGED, 1, 1, true},
      {kMoney, XTP_NM_REPORT_VALUECHANGED, 10, 1, true},
      {kMoney, XTP_NM_REPORT_VALUECHANGED, 34, 1, true},
      {kMoney, XTP_NM_REPORT_VALUECHANGED, 8, 0, true},
      {kMoney, XTP_NM_REPORT_VALUECHANGED, 9, 0, true},
      {kMoney, XTP_NM_REPORT_VALUECHANGED, 21, 0, true},
      {kMoney, XTP_NM_REPORT_VALUECHANGED, 26, 0, true},
      {kMoney, XTP_NM_REPORT_VALUECHANGED, 31, 0, true},
      {kMoney, XTP_NM_REPORT_VALUECHANGED, 35, 0, true},
      {kClients, XTP_NM_REPORT_VALUECHANGED, 7, 1, true},
      {kClients, XTP_NM_REPORT_VALUECHANGED, 20, 1, true},
      {kClients, XTP_NM_REPORT_VALUECHANGED, 6, 0, true},
      {kClients, XTP_NM_REPORT_VALUECHANGED, 18, 0, true},
      {kClients, XTP_NM_REPORT_VALUECHANGED, 21, 0, true},
      {kCategories, XTP_NM_REPORT_VALUECHANGED, 4, 1, true},
      {kCategories, XTP_NM_REPORT_VALUECHANGED, 5, 0, true},
      {kMoney, XTP_NM_REPORT_CHECKED, 25, 1, true},
      {kMoney, XTP_NM_REPORT_CHECKED, 32, 1, true},
      {kMoney, XTP_NM_REPORT_CHECKED, 33, 1, true},
      {kMoney, XTP_NM_REPORT_CHECKED, 34, 1, true},
      {kMoney, XTP_NM_REPORT_CHECKED, 24, 0, false},
      {kClients, XTP_NM_REPORT_CHECKED, 5, 1, true},
      {kClients, XTP_NM_REPORT_CHECKED, 19, 1, true},
      {kClients, XTP_NM_REPORT_CHECKED, 7, 0, false},
      {kCategories, XTP_NM_REPORT_CHECKED, 2, 0, false},
      {kMoney, XTP_NM_REPORT_INPLACEBUTTONDOWN, 8, 0, false},
      {kClients, XTP_NM_REPORT_INPLACEBUTTONDOWN, 18, 0, false},
      {kMoney, XTP_NM_REPORT_ITEMBUTTONCLICK, 11, 1, false},
      {kMoney, XTP_NM_REPORT_ITEMBUTTONCLICK, 12, 0, false},
  };
  // The list is refilled with a new record for each case, so a mark left by one case cannot be
  // taken for the effect of the next.
  for (const Case& c : cases) {
    CMyReportCtrl& list = *view_->ListById(c.id);
    CXTPReportRecord* row = nullptr;
    if (c.id == kMoney) row = Fill<CMoneyRptCtlRecord>(list, {MoneyRow(1)})[0];
    if (c.id == kClients) row = Fill<CClientsRptCtlRecord>(list, {new CClientsRptCtlRecord(2, 3)})[0];
    if (c.id == kCategories) row = Fill<CCategoryRptCtlRecord>(list, {new CCategoryRptCtlRecord(5, 3, u"Food")})[0];
    EXPECT_EQ(Notify(list, c.id, c.code, 0, c.column), c.answer) << c.id << " " << c.column;
    EXPECT_EQ(list.IsModified(row) != 0, c.modified) << c.id << " " << c.column;
    // With the option bits at 0 the count must stay 1. A second record would mean that the edit
    // had appended an empty row in spite of the bits.
    EXPECT_EQ(list.GetRecords()->GetCount(), 1) << c.id << " " << c.column;
  }
  // Without a row or a column nothing happens and the answer is 0.
  CMyReportCtrl& money = view_->m_wndMoney;
  CMoneyRptCtlRecord* row = Fill<CMoneyRptCtlRecord>(money, {MoneyRow(1)})[0];
  // Row -1 sends a null row, and column 99 on the next line a null column. The view must test both
  // before using them and still set the answer to 0.
  EXPECT_EQ(Notify(money, kMoney, XTP_NM_REPORT_VALUECHANGED, -1, 10), 0);
  EXPECT_EQ(Notify(money, kMoney, XTP_NM_REPORT_VALUECHANGED, 0, 99), 0);
  EXPECT_FALSE(money.IsModified(row));
  EXPECT_TRUE(boxes_.shown.empty());
}

// Only an edit of the remembered empty row appends another. Starting with two rows, editing row 1
// makes three; editing row 0, or row 1 again, keeps three because row 2 is now the empty one;
// editing row 2 makes four.
TEST_F(QuordelEventsTest, EditingTheEmptyMoneyRowAppendsTheNextWithTodayAndTheLoginsUser) {
  CMyReportCtrl& money = view_->m_wndMoney;
  std::vector<CMoneyRptCtlRecord*> rows = Fill<CMoneyRptCtlRecord>(money, {MoneyRow(1), new CMoneyRptCtlRecord()});
  view_->m_pMoneyEmptyRow = rows[1];  // as the fetch leaves it
  SYSTEMTIME today{};
  ::GetLocalTime(&today);
  struct Case {
    int row;   // edited
    int rows;  // after the edit
  } cases[] = {{1, 3}, {0, 3}, {1, 3}, {2, 4}};
  for (const Case& c : cases) {
    EXPECT_EQ(Notify(money, kMoney, XTP_NM_REPORT_VALUECHANGED, c.row, 10), 1);
    ASSERT_EQ(money.GetRecords()->GetCount(), c.rows) << c.row;
    auto* last = dynamic_cast<CMoneyRptCtlRecord*>(money.GetRecords()->GetAt(c.rows - 1));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last, view_->m_pMoneyEmptyRow);
    // The new row is already filled with a user and dates, yet it must not count as modified until
    // somebody edits it.
    EXPECT_FALSE(money.IsModified(last));
    // User 12 tells the login's user apart from user 7, which MoneyRow gives to its rows, so the
    // value cannot have been copied from the row above.
    EXPECT_EQ(last->GetUserIdx(), 12);
    EXPECT_EQ(std::u16string(last->GetUserNameW().GetString()), u"Kim Boss");
    SYSTEMTIME plan{}, pay{};
    last->GetPlanDate(plan);
    last->GetPayDate(pay);
    EXPECT_EQ(plan.wYear, today.wYear);
    EXPECT_EQ(plan.wMonth, today.wMonth);
    EXPECT_EQ(plan.wDay, today.wDay);
    EXPECT_EQ(pay.wDay, today.wDay);
  }
  // A list filled again no longer holds the remembered row: the next edit brings one.
  rows = Fill<CMoneyRptCtlRecord>(money, {MoneyRow(2), MoneyRow(3)});
  // A record that was never added to the list plays the outdated pointer. The view must check that
  // the remembered row is still in the list, not merely that the pointer is set: two filled rows
  // plus one appended make three, and the pointer then moves to the new row.
  CMoneyRptCtlRecord elsewhere;
  view_->m_pMoneyEmptyRow = &elsewhere;
  Notify(money, kMoney, XTP_NM_REPORT_VALUECHANGED, 0, 10);
  ASSERT_EQ(money.GetRecords()->GetCount(), 3);
  EXPECT_EQ(money.GetRecords()->GetAt(2), view_->m_pMoneyEmptyRow);
}

// Bit 0x01 gives the category list an empty row and 0x02 the clients list, and neither works for
// the other. The money list gets none with 0x01 alone and one with 0x03.
TEST_F(QuordelEventsTest, TheOptionBitsChooseTheListsThatGetAnEmptyRow) {
  struct Case {
    DWORD bits;
    UINT id;
    int rows;
  } cases[] = {{0x01, kCategories, 2}, {0x02, kCategories, 1}, {0x02, kClients, 2},
               {0x01, kClients, 1},    {0x01, kMoney, 1},      {0x03, kMoney, 2}};
  for (const Case& c : cases) {
    view_->m_dwOptionBits = c.bits;
    CMyReportCtrl& list = *view_->ListById(c.id);
    if (c.id == kMoney) Fill<CMoneyRptCtlRecord>(list, {MoneyRow(1)});
    if (c.id == kClients) Fill<CClientsRptCtlRecord>(list, {new CClientsRptCtlRecord(2, 3)});
    if (c.id == kCategories) Fill<CCategoryRptCtlRecord>(list, {new CCategoryRptCtlRecord(5, 3, u"Food")});
    // Fill has just cleared the remembered rows, so an edit of the ordinary row 0 is enough to
    // bring an empty row where the bits allow it.
    Notify(list, c.id, XTP_NM_REPORT_VALUECHANGED, 0, 1);
    ASSERT_EQ(list.GetRecords()->GetCount(), c.rows) << c.bits << " " << c.id;
    if (c.rows == 2) {
      CXTPReportRecord* added = list.GetRecords()->GetAt(1);
      // Each list must get a record of its own class, since code that reads the row casts it to
      // that class. The conditional picks the cast by list id.
      const bool ofItsClass = c.id == kMoney     ? dynamic_cast<CMoneyRptCtlRecord*>(added) != nullptr
                              : c.id == kClients ? dynamic_cast<CClientsRptCtlRecord*>(added) != nullptr
                                                 : dynamic_cast<CCategoryRptCtlRecord*>(added) != nullptr;
      EXPECT_TRUE(ofItsClass) << c.id;
      CXTPReportRecord* remembered = c.id == kMoney     ? view_->m_pMoneyEmptyRow
                                     : c.id == kClients ? view_->m_pEmptyClient
                                                        : view_->m_pEmptyCategory;
      EXPECT_EQ(added, remembered) << c.id;
    }
  }
}

// A name that is found is replaced by the server's spelling and its index stored: "Park" becomes
// "Park Jiwoo" with user 44. A name that is not found keeps the typed text, sets the index to 0
// and shows an error box, so the old index never stays beside a new name.
TEST_F(QuordelEventsTest, TypedUserAndStoreNamesAreLookedUp) {
  struct Case {
    int column;
    const char* typed;
    std::string reply;
    const char* checkType;
    int index;             // user index (11) or store index (18) after
    const char16_t* name;  // the cell after
    const char16_t* box;   // null: none
  } cases[] = {
      {11, "Park", Found(44, "Park Jiwoo"), "15", 44, u"Park Jiwoo", nullptr},
      {11, "Nobody", kNobody, "15", 0, u"Nobody", u"User Not Exist"},
      {18, "Mart", Found(55, "Mega Mart"), "6", 55, u"Mega Mart", nullptr},
      {18, "Ghost Shop", kNobody, "6", 0, u"Ghost Shop", u"Client Not Exist"},
  };
  CMyReportCtrl& money = view_->m_wndMoney;
  for (const Case& c : cases) {
    // All cases share one fixture, so routes, requests and boxes are cleared each time. Otherwise
    // the counts of one request and at most one box would add up, and an earlier reply could still
    // be served.
    api_.ClearRoutes();
    api_.ClearRequests();
    boxes_.shown.clear();
    api_.AddRoute("member/id_check", Reply::Ok(c.reply));
    CMoneyRptCtlRecord* row = Fill<CMoneyRptCtlRecord>(money, {MoneyRow(1)})[0];
    const std::u16string typed = platform::Utf8ToWide(c.typed);
    // The notification says which cell changed but does not carry the new text, so the typed name
    // is written into the row first, as an edit in the list would have done.
    if (c.column == 11) row->SetUserName(typed.c_str());
    if (c.column == 18) row->SetStoreName(typed.c_str());
    EXPECT_EQ(Notify(money, kMoney, XTP_NM_REPORT_VALUECHANGED, 0, c.column), 1);
    const std::vector<RecordedRequest> sent = Checks();
    ASSERT_EQ(sent.size(), 1u) << c.typed;
    EXPECT_EQ(sent[0].Field("chktype").value_or(""), c.checkType);
    EXPECT_EQ(sent[0].Field("uid").value_or(""), c.typed);
    EXPECT_EQ(sent[0].Field("os").value_or(""), "5");
    EXPECT_EQ(sent[0].Field("osver").value_or(""), "8");
    EXPECT_EQ(sent[0].Field("co").value_or(""), "3");
    EXPECT_EQ(sent[0].Field("br").value_or(""), "4");
    if (c.column == 11) {
      EXPECT_EQ(row->GetUserIdx(), c.index);
      EXPECT_EQ(std::u16string(row->GetUserNameW().GetString()), c.name);
      // The user look-up must leave the store index at the 9 set by MoneyRow, just as the store
      // look-up below must leave the user at 7.
      EXPECT_EQ(row->GetStoreIdx(), 9);
    } else {
      EXPECT_EQ(row->GetStoreIdx(), c.index);
      EXPECT_EQ(std::u16string(row->GetStoreName().GetString()), c.name);
      EXPECT_EQ(row->GetUserIdx(), 7);
    }
    // The row is marked even when the name was not found, because the typed text and the index 0
    // are changes too.
    EXPECT_TRUE(money.IsModified(row));
    if (c.box) {
      ASSERT_EQ(boxes_.shown.size(), 1u) << c.typed;
      EXPECT_EQ(boxes_.Last(), c.box);
      EXPECT_EQ(boxes_.LastCaption(), u"ERROR");
      // The box type also holds the button flags, so it is masked down to the icon before
      // comparing.
      EXPECT_EQ(boxes_.shown[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    } else {
      EXPECT_TRUE(boxes_.shown.empty()) << c.typed;
    }
  }
}

// The reply deliberately names a different store, 77 "Other Store". If the view applied it as it
// does for a typed store name, the index 9 or the name "Corner Shop" would change.
TEST_F(QuordelEventsTest, TheStoreBusinessNumberIsCheckedButChangesNothing) {
  api_.AddRoute("member/id_check", Reply::Ok(Found(77, "Other Store")));
  CMyReportCtrl& money = view_->m_wndMoney;
  CMoneyRptCtlRecord* row = Fill<CMoneyRptCtlRecord>(money, {MoneyRow(1)})[0];
  row->SetStoreBiznum(u"222-33-44444");
  EXPECT_EQ(Notify(money, kMoney, XTP_NM_REPORT_VALUECHANGED, 0, 19), 1);
  const std::vector<RecordedRequest> sent = Checks();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Field("chktype").value_or(""), "5");
  EXPECT_EQ(sent[0].Field("uid").value_or(""), "222-33-44444");
  EXPECT_EQ(row->GetStoreIdx(), 9);
  EXPECT_EQ(std::u16string(row->GetStoreName().GetString()), u"Corner Shop");
  EXPECT_EQ(std::u16string(row->GetStoreBiznum().GetString()), u"222-33-44444");
  EXPECT_EQ(row->GetUserIdx(), 7);
  EXPECT_TRUE(boxes_.shown.empty());
  // Other cells ask the server nothing.
  api_.ClearRequests();
  Notify(money, kMoney, XTP_NM_REPORT_VALUECHANGED, 0, 12);
  EXPECT_TRUE(Checks().empty());
}

TEST_F(QuordelEventsTest, TickingTaxIncludedMarksTheRowForTheNextSave) {
  CMyReportCtrl& money = view_->m_wndMoney;
  std::vector<CMoneyRptCtlRecord*> rows = Fill<CMoneyRptCtlRecord>(money, {MoneyRow(1), MoneyRow(2)});
  // The value is set before the notification because the list reports a tick after the cell has
  // changed. Only row 1 is notified, so row 0 shows that the mark does not spread.
  rows[1]->SetTaxIncluded(1);
  EXPECT_EQ(Notify(money, kMoney, XTP_NM_REPORT_CHECKED, 1, 25), 1);
  EXPECT_TRUE(money.IsModified(rows[1]));
  EXPECT_FALSE(money.IsModified(rows[0]));
  int added = 0, updated = 0;
  EXPECT_EQ(money.GetModifiedCount(&added, &updated), 1);
  EXPECT_EQ(updated, 1);
}

TEST_F(QuordelEventsTest, TheStoreButtonAsksTheHostAndThePickIsWrittenIntoTheRow) {
  CMyReportCtrl& money = view_->m_wndMoney;
  std::vector<CMoneyRptCtlRecord*> rows = Fill<CMoneyRptCtlRecord>(money, {MoneyRow(1), MoneyRow(2)});
  view_->m_dwOptionBits = 0;
  // The user and business-number buttons ask the host nothing.
  EXPECT_EQ(Notify(money, kMoney, XTP_NM_REPORT_ITEMBUTTONCLICK, 1, 19), 1);
  EXPECT_TRUE(host_.Find(VEXA_NOTI_SERVICE, VEXA_SVC_SELECT_USER_OR_DATA).empty());
  EXPECT_EQ(Notify(money, kMoney, XTP_NM_REPORT_ITEMBUTTONCLICK, 1, 18), 1);
  const std::vector<gelphin_test::HostCall> picks = host_.Find(VEXA_NOTI_SERVICE, VEXA_SVC_SELECT_USER_OR_DATA);
  ASSERT_EQ(picks.size(), 1u);
  // The request carries the list id, the column and the present store name. The callback and its
  // context are what bring the choice back to this view.
  EXPECT_EQ(picks[0].d1, kMoney);
  EXPECT_EQ(picks[0].d2, 4u);
  EXPECT_EQ(picks[0].d3, 18u);
  EXPECT_EQ(picks[0].t1, u"Corner Shop");
  EXPECT_EQ(picks[0].t2, u"");
  EXPECT_EQ(picks[0].data, &user_);
  ASSERT_NE(picks[0].cb2, nullptr);
  EXPECT_EQ(picks[0].cb2_context, static_cast<void*>(view_));

  // The order matters: the two refused picks, a wrong column and a wrong list, use rows[1] while
  // it still has its old store. Placed after the accepted pick, they would find store 66 already
  // there and fail. The last case uses the untouched rows[0].
  struct Case {
    int listId;
    CXTPReportRecord* record;
    int column;
    bool written;
  } cases[] = {
      {static_cast<int>(kMoney), rows[1], 11, false},
      {static_cast<int>(kClients), rows[1], 18, false},
      {static_cast<int>(kMoney), rows[1], 18, true},
      {static_cast<int>(kMoney), rows[0], 19, true},
  };
  for (const Case& c : cases) {
    auto* row = static_cast<CMoneyRptCtlRecord*>(c.record);
    CQuordelView::StorePick pick{c.listId, c.record, c.column, 66, u"Picked Store", u"123-45-67890"};
    // The recorded callback is called directly, as the host would after a choice. It answers 0
    // whether the pick is written or refused, so only the row shows the difference.
    EXPECT_EQ(picks[0].cb2(picks[0].cb2_context, 0, 0, nullptr, &pick), 0);
    EXPECT_EQ(row->GetStoreIdx() == 66, c.written) << c.column;
    EXPECT_EQ(std::u16string(row->GetStoreName().GetString()) == u"Picked Store", c.written) << c.column;
    EXPECT_EQ(std::u16string(row->GetStoreBiznum().GetString()) == u"123-45-67890", c.written) << c.column;
    EXPECT_EQ(money.IsModified(row) != 0, c.written) << c.column;
  }
  // A row the list no longer holds is left alone.
  Fill<CMoneyRptCtlRecord>(money, {MoneyRow(3)});
  // This record is never added to the list. Its store index must stay 0, which means the view
  // looks for the record among the list's own before writing through the pointer.
  CMoneyRptCtlRecord outside(4);
  CQuordelView::StorePick pick{static_cast<int>(kMoney), &outside, 18, 66, u"Picked Store", u"1"};
  picks[0].cb2(picks[0].cb2_context, 0, 0, nullptr, &pick);
  EXPECT_EQ(outside.GetStoreIdx(), 0);
}

TEST_F(QuordelEventsTest, ADateCellOpensThePickerAndTheDayTakenRunsTheEmptyRowRule) {
  CMyReportCtrl& money = view_->m_wndMoney;
  CMoneyRptCtlRecord* row = Fill<CMoneyRptCtlRecord>(money, {MoneyRow(1)})[0];
  SYSTEMTIME start{};
  start.wYear = 2026;
  start.wMonth = 3;
  start.wDay = 10;
  row->SetPayDate(start);
  for (UINT code : {XTP_NM_REPORT_INPLACEBUTTONDOWN, XTP_NM_REPORT_ITEMBUTTONCLICK}) {
    QDate picked;
    // Notify does not return while the date pop-up is open, so the timer is started first and
    // fires inside the pop-up's event loop. If no calendar is found, picked stays invalid and the
    // assertion after Notify reports it.
    QTimer::singleShot(50, [&] {
      QWidget* popup = QApplication::activePopupWidget();
      auto* calendar = popup ? popup->findChild<QCalendarWidget*>() : nullptr;
      if (!calendar) return;
      // Taking the day after the preselected one makes sure that a real change is written;
      // accepting the preselected day could hide a picker whose result is lost.
      picked = calendar->selectedDate().addDays(1);
      calendar->setSelectedDate(picked);
      QTest::keyClick(popup, Qt::Key_Return);
    });
    EXPECT_EQ(Notify(money, kMoney, code, 0, 7), 1);
    ASSERT_TRUE(picked.isValid()) << "no date picker";
    SYSTEMTIME pay{};
    row->GetPayDate(pay);
    EXPECT_EQ(QDate(pay.wYear, pay.wMonth, pay.wDay), picked);
  }
  EXPECT_TRUE(money.IsModified(row));
  // Two dates were taken but only one row was added: the first finds no remembered empty row and
  // appends one, the second finds that row still in the list.
  EXPECT_EQ(money.GetRecords()->GetCount(), 2);  // one empty row for the next entry
  EXPECT_EQ(money.GetRecords()->GetAt(1), view_->m_pMoneyEmptyRow);
}

TEST_F(QuordelEventsTest, RightClicksRememberTheCellAndShowTheirMenu) {
  if (!view_->m_menuContext.GetSafeHmenu()) GTEST_SKIP() << "the view's start-up attaches menu 205";
  std::vector<platform::ui::PopupMenuRequest> tracked;
  // The hook records the request and returns 0, as when a menu is closed without a choice, so no
  // command runs and the test does not wait for a user.
  platform::ui::SetPopupMenuTestHook([&](const platform::ui::PopupMenuRequest& r) {
    tracked.push_back(r);
    return 0u;
  });
  std::vector<CClientsRptCtlRecord*> clients =
      Fill<CClientsRptCtlRecord>(view_->m_wndClients, {new CClientsRptCtlRecord(2, 3), new CClientsRptCtlRecord(8, 3)});
  Fill<CCategoryRptCtlRecord>(view_->m_wndCategories, {new CCategoryRptCtlRecord(5, 3, u"Food")});
  Fill<CMoneyRptCtlRecord>(view_->m_wndMoney, {MoneyRow(1)});
  struct Case {
    CMyReportCtrl* list;
    UINT id;
    UINT code;
    int row;
    int popup;
  } cases[] = {
      {&view_->m_wndClients, kClients, NM_RCLICK, 1, 2},
      {&view_->m_wndMoney, kMoney, NM_RCLICK, 0, 2},
      {&view_->m_wndCategories, kCategories, NM_RCLICK, 0, 1},
      {&view_->m_wndMoney, kMoney, XTP_NM_REPORT_HEADER_RCLICK, -1, 0},
  };
  for (const Case& c : cases) {
    tracked.clear();
    Notify(*c.list, c.id, c.code, c.row, 3);
    ASSERT_EQ(tracked.size(), 1u) << c.id;
    // The popup number is a position in the context menu: 0 for a header, 1 for a category row,
    // and 2 shared by the client and money rows.
    EXPECT_EQ(tracked[0].menu, ::GetSubMenu(view_->m_menuContext.GetSafeHmenu(), c.popup)) << c.id;
    EXPECT_EQ(tracked[0].owner, view_->GetSafeHwnd());
    // The coordinates 40 and 50 are the point Notify puts into each notification; they must reach
    // the menu unchanged.
    EXPECT_EQ(tracked[0].x, 40);
    EXPECT_EQ(tracked[0].y, 50);
    EXPECT_EQ(view_->m_nClickedList, static_cast<int>(c.id));
    EXPECT_EQ(view_->m_nClickedCol, 3);
  }
  // The header click keeps the row of the last row click.
  EXPECT_EQ(view_->m_nClickedRow, 0);
  // The clients row menu: add, edit, delete.
  tracked.clear();
  Notify(view_->m_wndClients, kClients, NM_RCLICK, 1, 7);
  ASSERT_EQ(tracked.size(), 1u);
  EXPECT_EQ(view_->m_nClickedRow, 1);
  // Besides the numbers, the view remembers the record itself. The clients list has not been
  // refilled since clients was taken, so the pointers can be compared.
  EXPECT_EQ(view_->m_pClickedRecord, clients[1]);
  std::vector<UINT> items;
  for (int i = 0; i < ::GetMenuItemCount(tracked[0].menu); ++i) items.push_back(::GetMenuItemID(tracked[0].menu, i));
  EXPECT_EQ(items, (std::vector<UINT>{542, 578, 451}));
}

TEST_F(QuordelEventsTest, TheOtherNotificationsOfTheLists) {
  CMyReportCtrl& money = view_->m_wndMoney;
  CMoneyRptCtlRecord* row = Fill<CMoneyRptCtlRecord>(money, {MoneyRow(1)})[0];
  // Column widths: the layout flag, from the kit's resize record.
  view_->m_bColumnsChanged = FALSE;
  // A width change comes with its own record type, without a row or an item, so it cannot go
  // through Notify. The view has to choose the type to read by the notification code.
  XTP_NM_REPORTCOLUMNRESIZE resize{};
  resize.hdr.idFrom = kClients;
  resize.hdr.code = XTP_NM_REPORT_COLUMNWIDTHCHANGED;
  resize.pColumn = view_->m_wndClients.GetColumns()->Find(3);
  resize.nPrevWidth = 60;
  resize.nNewWidth = 90;
  LRESULT answer = -7;
  EXPECT_TRUE(view_->OnListNotify(kClients, &resize.hdr, &answer));
  EXPECT_EQ(answer, 0);
  EXPECT_TRUE(view_->m_bColumnsChanged);
  // Clicks are taken without effect; the edit gate lets the base's editable cells through.
  BOOL cancel = TRUE;
  EXPECT_EQ(Notify(money, kMoney, NM_CLICK, 0, 3), 0);
  EXPECT_EQ(Notify(money, kMoney, NM_DBLCLK, 0, 3), 0);
  // Notify copies the record's cancel flag into the variable, which started as TRUE, so FALSE
  // afterwards means that the view did not refuse the edit.
  EXPECT_EQ(Notify(money, kMoney, XTP_NM_REPORT_REQUESTEDIT, 0, 10, &cancel), 0);
  EXPECT_FALSE(cancel);
  EXPECT_FALSE(money.IsModified(row));
  EXPECT_EQ(money.GetRecords()->GetCount(), 1);
  // Other codes and other ids are not the lists'.
  XTP_NM_REPORTRECORDITEM drag{};
  drag.hdr.code = XTP_NM_REPORT_BEGINDRAG;
  // The view returns false for a code it does not handle, and below also for a code it knows when
  // the id is not one of its lists. Both conditions are needed before it treats a notification as
  // a list's.
  EXPECT_FALSE(view_->OnListNotify(kMoney, &drag.hdr, &answer));
  drag.hdr.code = XTP_NM_REPORT_VALUECHANGED;
  EXPECT_FALSE(view_->OnListNotify(quordel::kRightTabId, &drag.hdr, &answer));
}

}  // namespace

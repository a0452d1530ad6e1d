// The issue list view's three lists under the host, with the Redmine
// stand-in behind the project selection: which cells answer and mark their
// row, the empty entry row for the next entry, the date cells, the project
// selection, the project-type options, the right-click menus and the column
// commands.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <string>
#include <vector>

#include "gelphin_test_host.h"
#include "issue_records.h"
#include "issue_view.h"
#include "message_boxes.h"
#include "platform/ui/menu.h"
#include "redmine_server.h"
#include "webapi_standin.h"

namespace {

using korvath::testing::RedmineServer;
using olvesk::CIssueListView;

constexpr UINT kProjects = olvesk::kProjectListId;
constexpr UINT kIssues = olvesk::kIssueListId;
constexpr UINT kSummary = olvesk::kSummaryListId;

class OlveskListsTest : public gelphin_test::HostFixture<korvath::testing::WebApiTest> {
 protected:
  // The order matters: the server must run and be seeded before its address goes into the
  // settings, and the settings must be complete before the plugin is loaded and its modules are
  // created.
  void SetUp() override {
    WebApiTest::SetUp();
    redmine_ = std::make_unique<RedmineServer>(api_);
    redmine_->Seed();
    OpenHost();
    UseWebApi(api_.base_url());
    // The Redmine address (the reads take the first, the login record the second).
    settings_.issue_web_url = korvath::testing::HeapText(platform::Utf8ToWide(redmine_->base_url()));
    settings_.issue_web_url2 = korvath::testing::HeapText(platform::Utf8ToWide(redmine_->base_url()));
    settings_.issue_svr_type = olvesk::kRedmineServerType;
    const std::u16string key = platform::Utf8ToWide(korvath::testing::kRedmineAdminKey);
    key.copy(reinterpret_cast<char16_t*>(settings_.issue_access_key), key.size());
    ASSERT_TRUE(LoadPlugin(platform::Utf8ToWide(KV_OLVESK_PLUGIN)));
    ASSERT_GE(CreatePluginModules("issue.manage"), 1);
    view_ = PluginView<CIssueListView>(0, "CIssueListView");
    ASSERT_NE(view_, nullptr);
    ASSERT_TRUE(view_->m_wndProjects.GetSafeHwnd() && view_->m_wndIssues.GetSafeHwnd() &&
                view_->m_wndSummary.GetSafeHwnd());
    // Drops whatever loading and module creation sent, so tests can compare exact totals, such as
    // one members request after the first project is chosen.
    api_.ClearRequests();
    redmine_->ClearCalls();
    host_.Clear();
    // Menus are recorded, not shown.
    platform::ui::SetPopupMenuTestHook([this](const platform::ui::PopupMenuRequest& r) {
      tracked_.push_back(r);
      return 0u;
    });
  }
  // The menu hook goes first because its lambda captures this fixture. The host closes before the
  // address strings are freed and before the server it may talk to is destroyed.
  void TearDown() override {
    platform::ui::SetPopupMenuTestHook(nullptr);
    CloseHost();
    // Both addresses are separate heap strings, so each is freed by itself. The pointers are
    // nulled so that nothing later in the teardown meets freed memory.
    for (TCHAR** url : {&settings_.issue_web_url, &settings_.issue_web_url2}) {
      std::free(*url);
      *url = nullptr;
    }
    redmine_.reset();
    WebApiTest::TearDown();
  }
  // The list emptied and filled with these rows; no empty entry row remembered.
  template <class Row>
  std::vector<Row*> Fill(CMyReportCtrl& list, std::vector<Row*> rows) {
    list.ResetContent(FALSE);
    // These pointers name records of an earlier filling. All three are cleared even though one
    // list is refilled, so the next edit in any list starts with no entry row remembered.
    view_->m_pEmptyProject = view_->m_pEmptyIssue = view_->m_pEmptySummary = nullptr;
    // The records come from plain new and are not deleted here: the list owns them once they are
    // added.
    for (Row* r : rows) list.AddRecord(r);
    // Rows are built from the records here; before this call RowOf would find no row for them.
    list.Populate();
    return rows;
  }
  // Returns the one record now in the list. The other two lists keep their records, so a test can
  // fill all three in turn. An id that is neither projects nor issues selects the summary record.
  CXTPReportRecord* FillOne(UINT id) {
    CMyReportCtrl& list = *view_->ListById(id);
    if (id == kProjects)
      return Fill<CXTPReportRecord>(list, {new olvesk::CProjectRptCtlRecord(1, 3, 0, 1, 5, u"P")})[0];
    if (id == kIssues) {
      // No author is set on this row, which the delete test relies on: issue 7 does not belong to
      // the user.
      olvesk::issue_row_s r;
      r.id = 7;
      r.subject = u"Crash";
      return Fill<CXTPReportRecord>(list, {new olvesk::CIssueRptCtlRecord(r, 0)})[0];
    }
    return Fill<CXTPReportRecord>(list, {new olvesk::CIssueSumRptCtlRecord(1, 3)})[0];
  }
  // The shown row of record `index` (the issue list groups its rows); null for -1.
  static CXTPReportRow* RowOf(CMyReportCtrl& list, int index) {
    // The lookup goes through the record because group rows shift the row positions: record 0 need
    // not be shown as row 0.
    CXTPReportRecord* record = index >= 0 ? list.GetRecords()->GetAt(index) : nullptr;
    return record ? list.GetRows()->Find(record) : nullptr;
  }
  // A notification as the list sends it, for the row of record `row` (the largest record the view reads);
  // the view's answer. `cancel` receives the edit gate's verdict.
  LRESULT Notify(UINT id, UINT code, int row, int column, BOOL* cancel = nullptr) {
    CMyReportCtrl& list = *view_->ListById(id);
    // Zeroed, so bCancel starts as FALSE and a TRUE afterwards can come from the view alone.
    XTP_NM_REPORTREQUESTEDIT nm{};
    nm.hdr.hwndFrom = list.GetSafeHwnd();
    nm.hdr.idFrom = id;
    nm.hdr.code = code;
    nm.pRow = RowOf(list, row);
    // A column number the list does not know, such as 99, gives null here, and the view receives
    // it that way.
    nm.pColumn = list.GetColumns()->Find(column);
    // The item stays null when there is no row, or when the row carries no record.
    nm.pItem = nm.pRow && nm.pRow->GetRecord() ? nm.pRow->GetRecord()->GetItem(column) : nullptr;
    // A fixed point, which the right-click test expects back as the menu position 40, 50.
    nm.pt = POINT{40, 50};
    // No test expects -7, so a handler that leaves the answer unwritten shows up as a mismatch.
    LRESULT answer = -7;
    // A direct call, not a posted message: everything the view does in its handler is finished
    // when Notify returns.
    view_->OnNotify(id, reinterpret_cast<LPARAM>(&nm), &answer);
    if (cancel) *cancel = nm.bCancel;
    return answer;
  }
  // The Redmine requests whose path and query hold `path` and `query`.
  int RedmineCalls(const std::string& path, const std::string& query = "") {
    // Both tests are substring searches. The default empty query is found in every string, so then
    // the path alone decides.
    int n = 0;
    for (const auto& c : redmine_->calls())
      if (c.path.find(path) != std::string::npos && c.query.find(query) != std::string::npos) ++n;
    return n;
  }
  // The total since the host was last cleared, so it grows over the steps of a test.
  int Shown(int code) { return static_cast<int>(host_.Find(VEXA_NOTI_SERVICE, code).size()); }

  std::unique_ptr<RedmineServer> redmine_;
  // Belongs to the loaded plugin; the fixture just borrows it until CloseHost.
  CIssueListView* view_ = nullptr;
  korvath::testing::MessageBoxes boxes_;
  std::vector<platform::ui::PopupMenuRequest> tracked_;
};

TEST_F(OlveskListsTest, WhichCellsAnswerAndMarkTheirRow) {
  view_->m_nEntryRowFlags = 0;  // no empty entry rows: one row per list
  // The answer and the mark are separate. A changed value marks the row even where the answer is
  // 0, as in project column 5, while an unanswered check, as in project column 1, leaves the row
  // unmarked.
  struct Case {
    UINT id;
    UINT code;
    int column;
    LRESULT answer;
    bool modified;
  } cases[] = {
      {kProjects, XTP_NM_REPORT_VALUECHANGED, 1, 1, true},     {kProjects, XTP_NM_REPORT_VALUECHANGED, 4, 1, true},
      {kProjects, XTP_NM_REPORT_VALUECHANGED, 7, 1, true},     {kProjects, XTP_NM_REPORT_VALUECHANGED, 13, 1, true},
      {kProjects, XTP_NM_REPORT_VALUECHANGED, 5, 0, true},     {kProjects, XTP_NM_REPORT_VALUECHANGED, 6, 0, true},
      {kProjects, XTP_NM_REPORT_VALUECHANGED, 14, 0, true},    {kIssues, XTP_NM_REPORT_VALUECHANGED, 1, 1, true},
      {kIssues, XTP_NM_REPORT_VALUECHANGED, 4, 1, true},       {kIssues, XTP_NM_REPORT_VALUECHANGED, 20, 1, true},
      {kIssues, XTP_NM_REPORT_VALUECHANGED, 28, 1, true},      {kIssues, XTP_NM_REPORT_VALUECHANGED, 30, 1, true},
      {kIssues, XTP_NM_REPORT_VALUECHANGED, 36, 1, true},      {kIssues, XTP_NM_REPORT_VALUECHANGED, 3, 0, true},
      {kIssues, XTP_NM_REPORT_VALUECHANGED, 9, 0, true},       {kIssues, XTP_NM_REPORT_VALUECHANGED, 31, 0, true},
      {kIssues, XTP_NM_REPORT_VALUECHANGED, 34, 0, true},      {kSummary, XTP_NM_REPORT_VALUECHANGED, 1, 1, true},
      {kSummary, XTP_NM_REPORT_VALUECHANGED, 7, 1, true},      {kSummary, XTP_NM_REPORT_VALUECHANGED, 19, 1, true},
      {kSummary, XTP_NM_REPORT_VALUECHANGED, 3, 0, true},      {kSummary, XTP_NM_REPORT_VALUECHANGED, 6, 0, true},
      {kProjects, XTP_NM_REPORT_CHECKED, 4, 1, true},          {kProjects, XTP_NM_REPORT_CHECKED, 1, 0, false},
      {kSummary, XTP_NM_REPORT_CHECKED, 18, 1, true},          {kSummary, XTP_NM_REPORT_CHECKED, 19, 1, true},
      {kSummary, XTP_NM_REPORT_CHECKED, 17, 0, false},         {kIssues, XTP_NM_REPORT_CHECKED, 4, 0, false},
      {kIssues, XTP_NM_REPORT_INPLACEBUTTONDOWN, 5, 0, false}, {kProjects, XTP_NM_REPORT_ITEMBUTTONCLICK, 6, 0, false},
  };
  for (const Case& c : cases) {
    // A fresh record for each case, since a modified mark left by the previous case would hide a
    // missing one.
    CXTPReportRecord* row = FillOne(c.id);
    CMyReportCtrl& list = *view_->ListById(c.id);
    EXPECT_EQ(Notify(c.id, c.code, 0, c.column), c.answer) << c.id << " " << c.column;
    EXPECT_EQ(list.IsModified(row) != 0, c.modified) << c.id << " " << c.column;
    EXPECT_EQ(list.GetRecords()->GetCount(), 1) << c.id << " " << c.column;
    // The focus list follows every notification in the table, including those answered with 0.
    EXPECT_EQ(view_->m_nFocusList, c.id);
  }
  // Without a row or a known column nothing happens.
  CXTPReportRecord* row = FillOne(kIssues);
  EXPECT_EQ(Notify(kIssues, XTP_NM_REPORT_VALUECHANGED, -1, 4), 0);
  EXPECT_EQ(Notify(kIssues, XTP_NM_REPORT_VALUECHANGED, 0, 99), 0);
  EXPECT_FALSE(view_->m_wndIssues.IsModified(row));
  // The edit gate lets the base's editable cells through.
  BOOL cancel = TRUE;
  // The variable starts as TRUE, so a FALSE afterwards proves that the verdict was really copied
  // out.
  Notify(kIssues, XTP_NM_REPORT_REQUESTEDIT, 0, 4, &cancel);
  EXPECT_FALSE(cancel);
  EXPECT_TRUE(boxes_.shown.empty());
}

TEST_F(OlveskListsTest, AnEditAppendsTheEmptyEntryRowByTheListsFlag) {
  // Read together, the cases show which bit a list needs: projects append with 0x03 but not with
  // 0x02, so they need 0x01; issues append with 0x03 but not with 0x01, so they need 0x02, and for
  // the summary 0x02 alone is enough.
  struct Case {
    BYTE flags;
    UINT id;
    int column;
    bool appended;
  } cases[] = {
      {0x03, kProjects, 7, true}, {0x03, kIssues, 4, true},    {0x03, kSummary, 7, true}, {0x01, kIssues, 4, false},
      {0x01, kSummary, 7, false}, {0x02, kProjects, 7, false}, {0x02, kSummary, 7, true},
  };
  for (const Case& c : cases) {
    view_->m_nEntryRowFlags = c.flags;
    FillOne(c.id);
    CMyReportCtrl& list = *view_->ListById(c.id);
    Notify(c.id, XTP_NM_REPORT_VALUECHANGED, 0, c.column);
    // An assertion that stops the test, because the code below reads record 1.
    ASSERT_EQ(list.GetRecords()->GetCount(), c.appended ? 2 : 1) << c.id << " " << int(c.flags);
    if (!c.appended) continue;
    CXTPReportRecord* empty = list.GetRecords()->GetAt(1);
    EXPECT_EQ(empty, c.id == kProjects ? view_->m_pEmptyProject
                     : c.id == kIssues ? view_->m_pEmptyIssue
                                       : view_->m_pEmptySummary);
    // The appended row must start unmarked and with number 0 in column 1; the edit marks the row
    // it was made in, not the new one.
    EXPECT_FALSE(list.IsModified(empty));
    EXPECT_EQ(static_cast<CMyReportRecordBase*>(empty)->GetNumberValue(1), 0);
  }
  // Editing the first row again adds nothing; editing the empty entry row adds the next one.
  view_->m_nEntryRowFlags = 0x03;
  FillOne(kIssues);
  // The number of rows expected after each edit. Row 0 brings the entry row (2) and a second edit
  // of it adds none (2). Editing entry row 1 adds row 2 (3 in all), and editing that adds row 3 (4
  // in all).
  struct Step {
    int row;
    int rows;
  } steps[] = {{0, 2}, {0, 2}, {1, 3}, {2, 4}};
  for (const Step& s : steps) {
    EXPECT_EQ(Notify(kIssues, XTP_NM_REPORT_VALUECHANGED, s.row, 28), 1);
    ASSERT_EQ(view_->m_wndIssues.GetRecords()->GetCount(), s.rows) << s.row;
    // The remembered pointer has to move on to the newest last row each time.
    EXPECT_EQ(view_->m_wndIssues.GetRecords()->GetAt(s.rows - 1), view_->m_pEmptyIssue);
  }
  // A list filled again no longer holds the remembered row: the next edit brings one.
  CXTPReportRecord* stale = view_->m_pEmptyIssue;
  // Done by hand because Fill would clear the remembered pointer, and this step needs it to
  // survive the refill.
  view_->m_wndIssues.ResetContent(FALSE);
  olvesk::issue_row_s r;
  r.id = 9;
  view_->m_wndIssues.AddRecord(new olvesk::CIssueRptCtlRecord(r, 0));
  view_->m_wndIssues.Populate();
  // Not null, yet no record of this list. A view that tested just for null would take the entry
  // row as present and append nothing.
  view_->m_pEmptyIssue = stale;
  Notify(kIssues, XTP_NM_REPORT_CHECKED, 0, 4);  // no check cell: nothing
  EXPECT_EQ(view_->m_wndIssues.GetRecords()->GetCount(), 1);
  Notify(kIssues, XTP_NM_REPORT_VALUECHANGED, 0, 4);
  ASSERT_EQ(view_->m_wndIssues.GetRecords()->GetCount(), 2);
  EXPECT_EQ(view_->m_wndIssues.GetRecords()->GetAt(1), view_->m_pEmptyIssue);
}

TEST_F(OlveskListsTest, PickingADateInAnIssueRowAppendsTheEmptyEntryRow) {
  struct Case {
    UINT code;
    int column;
    bool picker;
  } cases[] = {
      {XTP_NM_REPORT_ITEMBUTTONCLICK, 32, true},
      {XTP_NM_REPORT_INPLACEBUTTONDOWN, 30, true},
      {XTP_NM_REPORT_INPLACEBUTTONDOWN, 33, true},
      {XTP_NM_REPORT_ITEMBUTTONCLICK, 31, false},
  };
  for (const Case& c : cases) {
    SYSTEMTIME day{};
    day.wYear = 2026;
    day.wMonth = 3;
    day.wDay = 10;
    olvesk::issue_row_s r;
    r.id = 7;
    // The row points at a local variable, so day has to outlive the notification; it lives to the
    // end of this loop pass.
    r.createdOn = r.startDate = r.dueDate = r.updatedOn = &day;
    Fill<CXTPReportRecord>(view_->m_wndIssues, {new olvesk::CIssueRptCtlRecord(r, 0)});
    QDate picked;
    // Must be scheduled before Notify: with a picker, Notify returns after the popup has closed,
    // so the timer has to fire while the popup is open. The lambda writes to picked by reference
    // and therefore has to run within this loop pass.
    QTimer::singleShot(50, [&] {
      QWidget* popup = QApplication::activePopupWidget();
      auto* calendar = popup ? popup->findChild<QCalendarWidget*>() : nullptr;
      // Without a popup picked stays an invalid date, which is how the check below sees that no
      // calendar opened.
      if (!calendar) return;
      picked = calendar->selectedDate().addDays(1);
      calendar->setSelectedDate(picked);
      QTest::keyClick(popup, Qt::Key_Return);
    });
    const LRESULT answer = Notify(kIssues, c.code, 0, c.column);
    // No popup runs events in this case, so the wait lets the 50 ms timer fire while picked still
    // exists.
    if (!c.picker) QTest::qWait(120);
    EXPECT_EQ(picked.isValid(), c.picker) << c.column;
    EXPECT_EQ(answer, c.picker ? 1 : 0) << c.column;
    ASSERT_EQ(view_->m_wndIssues.GetRecords()->GetCount(), c.picker ? 2 : 1) << c.column;
    if (!c.picker) continue;
    EXPECT_EQ(view_->m_wndIssues.GetRecords()->GetAt(1), view_->m_pEmptyIssue);
    // One day after the row's 10 March, which also proves that the calendar opened on the date of
    // the cell.
    EXPECT_EQ(picked, QDate(2026, 3, 11));
  }
}

TEST_F(OlveskListsTest, SelectingAProjectLoadsItOnce) {
  std::vector<CXTPReportRecord*> rows =
      Fill<CXTPReportRecord>(view_->m_wndProjects, {new olvesk::CProjectRptCtlRecord(1, 3, 0, 1, 5, u"korvath"),
                                                    new olvesk::CProjectRptCtlRecord(2, 3, 0, 1, 5, u"olvesk")});
  // Matches neither project, so the first selection counts as a change.
  view_->m_nCurProject = 0;
  struct Case {
    int row;
    int project;
    int waits;  // waiting windows shown so far
  } cases[] = {{0, 1, 1}, {0, 1, 1}, {1, 2, 2}, {1, 2, 2}};
  // One members and one issues request per project chosen, none for the same one again.
  for (const Case& c : cases) {
    // The selection is made in the list first, so that the list and the notification agree on the
    // row.
    view_->m_wndProjects.GetSelectedRows()->Select(RowOf(view_->m_wndProjects, c.row));
    EXPECT_EQ(Notify(kProjects, XTP_NM_REPORT_SELCHANGED, c.row, 1), 0);
    EXPECT_EQ(view_->m_nCurProject, c.project);
    EXPECT_EQ(Shown(VEXA_SVC_SHOW_WAITING_WND), c.waits) << c.row;
    // Each waiting window shown has been taken down again by the time the notification returns.
    EXPECT_EQ(host_.waitingShown, 0);
    EXPECT_EQ(view_->m_nFocusList, kProjects);
    for (int p : {1, 2}) {
      // Projects are chosen in rising order, so those up to the current one have been loaded once.
      // After row 0 the counts are 1 and 0; after row 1 they are 1 and 1, and choosing a row again
      // leaves them unchanged.
      const int expected = p <= c.project ? 1 : 0;
      EXPECT_EQ(RedmineCalls("projects/" + std::to_string(p) + "/memberships.xml"), expected) << c.row << " " << p;
      // The closing ampersand keeps project_id=1 from also matching a longer number such as 10.
      EXPECT_EQ(RedmineCalls("issues.xml", "project_id=" + std::to_string(p) + "&"), expected) << c.row << " " << p;
    }
  }
  const std::vector<gelphin_test::HostCall> waits = host_.Find(VEXA_NOTI_SERVICE, VEXA_SVC_SHOW_WAITING_WND);
  ASSERT_EQ(waits.size(), 2u);
  EXPECT_EQ(waits[0].t1, u"Fetching data");
  EXPECT_EQ(waits[0].t2, u"Please wait.....");
  // A row of another list changes no project.
  FillOne(kIssues);
  Notify(kIssues, XTP_NM_REPORT_SELCHANGED, 0, 1);
  EXPECT_EQ(view_->m_nCurProject, 2);
  EXPECT_EQ(view_->m_nFocusList, kIssues);
  EXPECT_EQ(Shown(VEXA_SVC_SHOW_WAITING_WND), 2);
}

TEST_F(OlveskListsTest, TheSubjectButtonAsksToDeleteTheIssue) {
  // Answers any question with No, so a deletion cannot be confirmed by accident.
  boxes_.answer = IDNO;
  struct Case {
    int column;
    LRESULT answer;
    // A running total over the cases: columns 11 and 17 bring no box, then column 9 brings the
    // first.
    size_t boxes;
  } cases[] = {{11, 0, 0}, {17, 0, 0}, {9, 1, 1}};
  for (const Case& c : cases) {
    FillOne(kIssues);  // issue 7 by nobody: not the user's own
    EXPECT_EQ(Notify(kIssues, XTP_NM_REPORT_ITEMBUTTONCLICK, 0, c.column), c.answer) << c.column;
    EXPECT_EQ(boxes_.shown.size(), c.boxes) << c.column;
  }
  // For an issue that is not the user's own the box is an error, and no request for issue 7
  // reaches the server.
  EXPECT_EQ(boxes_.LastCaption(), u"ERROR");
  EXPECT_EQ(RedmineCalls("issues/7"), 0);
}

TEST_F(OlveskListsTest, TheProjectTypeCellGetsItsOptionsOnce) {
  FillOne(kProjects);
  CXTPReportColumn* column = view_->m_wndProjects.GetColumns()->Find(5);
  ASSERT_NE(column, nullptr);
  // The view fills an empty option list, so anything already there would keep it from doing so.
  column->GetEditOptions()->GetConstraints()->RemoveAll();
  // The second round must still count 6 options; appending without a check would give 12.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(Notify(kProjects, XTP_NM_REPORT_INPLACEBUTTONDOWN, 0, 5), 0);
    CXTPReportRecordItemConstraints* options = column->GetEditOptions()->GetConstraints();
    ASSERT_EQ(options->GetCount(), 6) << round;
    const char16_t* captions[] = {u"1 Grid", u"2 Grid", u"Tree+Grid", u"Grid+Chart", u"Grid+Track", u"Tree+Track"};
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(std::u16string(options->GetAt(i)->m_strConstraint.GetString()), captions[i]);
      // The stored type value is the position plus 3: "1 Grid" is 3 and "Tree+Track" is 8.
      EXPECT_EQ(options->GetAt(i)->m_dwData, static_cast<DWORD_PTR>(i + 3));
    }
    EXPECT_TRUE(column->GetEditOptions()->m_bConstraintEdit);
  }
  // An option list of the host's own stays; the user column and other lists get none.
  column->GetEditOptions()->GetConstraints()->RemoveAll();
  column->GetEditOptions()->AddConstraint(u"Own", 1);
  Notify(kProjects, XTP_NM_REPORT_INPLACEBUTTONDOWN, 0, 5);
  EXPECT_EQ(column->GetEditOptions()->GetConstraints()->GetCount(), 1);
  CXTPReportColumn* user = view_->m_wndProjects.GetColumns()->Find(14);
  user->GetEditOptions()->GetConstraints()->RemoveAll();
  Notify(kProjects, XTP_NM_REPORT_INPLACEBUTTONDOWN, 0, 14);
  EXPECT_EQ(user->GetEditOptions()->GetConstraints()->GetCount(), 0);
  FillOne(kIssues);
  // Column 5 of the issue list has the same number as the project type column, so this shows that
  // the list id is checked too.
  CXTPReportColumn* tracker = view_->m_wndIssues.GetColumns()->Find(5);
  tracker->GetEditOptions()->GetConstraints()->RemoveAll();
  Notify(kIssues, XTP_NM_REPORT_INPLACEBUTTONDOWN, 0, 5);
  EXPECT_EQ(tracker->GetEditOptions()->GetConstraints()->GetCount(), 0);
}

TEST_F(OlveskListsTest, RightClicksRememberTheCellAndShowTheirListsMenu) {
  ASSERT_NE(view_->m_menuContext.GetSafeHmenu(), nullptr);
  std::vector<platform::ui::PopupMenuRequest>& tracked = tracked_;
  CXTPReportRecord* project = FillOne(kProjects);
  CXTPReportRecord* issue = FillOne(kIssues);
  CXTPReportRecord* summary = FillOne(kSummary);
  // Taken after all three lists are filled, as a shown row index and not a record index.
  const int summaryRow = RowOf(view_->m_wndSummary, 0)->GetIndex();
  struct Case {
    UINT id;
    UINT code;
    CXTPReportRecord* record;
    int row;  // the shown row's index
    int popup;
  } cases[] = {
      {kProjects, NM_RCLICK, project, RowOf(view_->m_wndProjects, 0)->GetIndex(), 1},
      {kIssues, NM_RCLICK, issue, RowOf(view_->m_wndIssues, 0)->GetIndex(), 2},
      {kSummary, NM_RCLICK, summary, summaryRow, 3},
      {kIssues, XTP_NM_REPORT_HEADER_RCLICK, summary, summaryRow, 0},  // the row of the last row click stays
  };
  for (const Case& c : cases) {
    tracked.clear();
    // A header click has no row, so -1 sends a null row along with column 3.
    Notify(c.id, c.code, c.code == NM_RCLICK ? 0 : -1, 3);
    ASSERT_EQ(tracked.size(), 1u) << c.id;
    // Submenu 0 belongs to the column headers, 1 to 3 to the rows of projects, issues and summary.
    EXPECT_EQ(tracked[0].menu, ::GetSubMenu(view_->m_menuContext.GetSafeHmenu(), c.popup)) << c.id;
    EXPECT_EQ(tracked[0].owner, view_->GetSafeHwnd());
    EXPECT_EQ(tracked[0].x, 40);
    EXPECT_EQ(tracked[0].y, 50);
    // List and column change with every click, while row and record change with row clicks alone.
    // After the header click the list is therefore issues, but the record is still the summary's.
    EXPECT_EQ(view_->m_nClickedList, c.id);
    EXPECT_EQ(view_->m_nClickedCol, 3);
    EXPECT_EQ(view_->m_nClickedRow, c.row) << c.id;
    EXPECT_EQ(view_->m_pClickedRecord, c.record);
  }
}

TEST_F(OlveskListsTest, TheColumnCommandsHideTheClickedColumnAndShowTheHiddenOnes) {
  FillOne(kIssues);
  FillOne(kSummary);
  CXTPReportColumns* columns = view_->m_wndIssues.GetColumns();
  // The width decides whether the show command brings a hidden column back, so it is set to 8,
  // below the limit.
  columns->Find(5)->SetWidth(8);
  columns->Find(5)->SetVisible(FALSE);
  // The header click comes first because the hide command acts on the list and column remembered
  // from it.
  Notify(kIssues, XTP_NM_REPORT_HEADER_RCLICK, -1, 3);
  view_->OnCommand(olvesk::kCmdHideColumn, 0);
  EXPECT_FALSE(columns->Find(3)->IsVisible());
  Notify(kIssues, XTP_NM_REPORT_HEADER_RCLICK, -1, 4);
  view_->OnCommand(olvesk::kCmdHideColumn, 0);
  EXPECT_FALSE(columns->Find(4)->IsVisible());
  // One command brings back both columns, not just the one clicked last.
  view_->OnCommand(olvesk::kCmdShowColumns, 0);
  EXPECT_TRUE(columns->Find(3)->IsVisible());
  EXPECT_TRUE(columns->Find(4)->IsVisible());
  EXPECT_FALSE(columns->Find(5)->IsVisible());  // 10 pixels or narrower stays hidden
  // The summary list's columns are not the commands'.
  Notify(kSummary, XTP_NM_REPORT_HEADER_RCLICK, -1, 3);
  // The clicked list is now the summary, so the call must leave its column 3 alone.
  view_->HideClickedColumn();
  EXPECT_TRUE(view_->m_wndSummary.GetColumns()->Find(3)->IsVisible());
}

}  // namespace

// The issue list view made under the host: Olvesk from the stage against the
// Redmine stand-in; its start-up (tabs, columns, list rules, toolbar, the
// Redmine address and key), the layout and splitter, the refresh question,
// the language, command states, the copy, printing, the host's requests and
// the profile.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QString>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "gelphin_test_host.h"
#include "issue_gantt_view.h"
#include "issue_records.h"
#include "issue_view.h"
#include "message_boxes.h"
#include "platform/base/oledatetime.h"
#include "platform/fs/path.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/sys/profile.h"
#include "platform/ui/print.h"
#include "platform/ui/shell.h"
#include "redmine_server.h"
#include "test_env.h"
#include "webapi_standin.h"

namespace {

using korvath::testing::RedmineCall;
using korvath::testing::RedmineServer;
using olvesk::CIssueListView;
using olvesk::CIssueRptCtlRecord;
using olvesk::CProjectRptCtlRecord;
using olvesk::issue_row_s;

const std::u16string kOlvesk = platform::Utf8ToWide(KV_OLVESK_PLUGIN);

// Collects what the command writes to its standard output; the error stream is thrown away and the
// exit status is not looked at. A command that cannot start gives an empty string, so a caller
// sees the failure as missing text.
std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* p = popen((command + " 2>/dev/null").c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

class OlveskViewTest : public gelphin_test::HostFixture<korvath::testing::WebApiTest> {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    // The stored splitter position and scene go before the host opens, or values left by an
    // earlier run would be taken up by the new view.
    ClearProfile();
    redmine_.Seed();
    OpenHost();
    UseWebApi(api_.base_url());
    ASSERT_TRUE(LoadPlugin(kOlvesk));
  }
  // The print hook goes first, since the hooks set below capture locals of their tests by
  // reference. The profile is cleared after the host has closed, because the view's window writes
  // its splitter position and scene there when it is destroyed.
  void TearDown() override {
    platform::ui::SetPrintDialogHook(nullptr);
    CloseHost();
    ClearProfile();
    WebApiTest::TearDown();
  }
  // Writing a null string removes the entry, so a later read falls back to its default instead of
  // finding an empty value.
  static void ClearProfile() {
    for (LPCWSTR entry : {u"TrackerPos", u"lastScene"})
      platform::AppProfile().WriteProfileString(u"Settings", entry, nullptr);
  }
  // The run settings of a Redmine server of type `type` at `url` (null: none),
  // then the view.
  void MakeView(BYTE type, const char* url) {
    // The run settings have to be filled in before CreatePluginModules, because the view takes the
    // address, key and server type from them during start-up.
    settings_.issue_svr_type = type;
    // The settings hold the address as heap text, so the old one is freed before the pointer is
    // replaced. Freeing null is harmless, which covers the first call and tests that set no
    // address.
    std::free(settings_.issue_web_url2);
    settings_.issue_web_url2 = url ? korvath::testing::HeapText(platform::Utf8ToWide(url)) : nullptr;
    const std::u16string key = platform::Utf8ToWide(korvath::testing::kRedmineAdminKey);
    // std::copy brings no terminator along, hence the zero written behind the key.
    std::copy(key.begin(), key.end(), settings_.issue_access_key);
    settings_.issue_access_key[key.size()] = 0;
    // Emptying the call log just before the modules are made means that whatever it holds
    // afterwards came from the view.
    redmine_.ClearCalls();
    ASSERT_EQ(CreatePluginModules(nullptr), 1);
    view_ = PluginView<CIssueListView>(0, "CIssueListView");
    ASSERT_NE(view_, nullptr);
  }
  // The Redmine address without its '/'.
  std::string RedmineRoot() const {
    std::string url = redmine_.base_url();
    url.pop_back();
    return url;
  }
  // SendMessage returns after the handler has run, so a test can check the results at once. A
  // message box or print dialog is therefore answered inside this call, and its answer or hook
  // must be set beforehand.
  void Command(UINT id) { view_->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
  // Gives the window's rectangle in the client coordinates of `parent`, which is what the layout
  // figures are expressed in.
  static CRect WindowRect(CWnd& wnd, CWnd* parent) {
    CRect r;
    wnd.GetWindowRect(&r);
    parent->ScreenToClient(&r);
    return r;
  }
  static std::u16string Caption(CXTPTabControl& tab, int i) {
    return std::u16string(tab.GetItem(i)->GetCaption().GetString());
  }
  static int ConstraintCount(CMyReportCtrl& list, int column) {
    // -1 stands for a column that does not exist, so an expected count of 0 proves that the column
    // is there and has an empty option list.
    CXTPReportColumn* c = list.GetColumns()->Find(column);
    return c ? c->GetEditOptions()->GetConstraints()->GetCount() : -1;
  }
  // Adds rows that count as modified, which is what the refresh question looks at. Issues get the
  // ids 100, 101 and so on, the first with the subject CopiedFirst and later ones CopiedSecond;
  // the copy and print tests search for these words. Zero rows leaves the list alone.
  void AddRows(CMyReportCtrl& list, int rows, bool project) {
    for (int i = 0; i < rows; ++i) {
      CXTPReportRecord* record;
      if (project) {
        record = new CProjectRptCtlRecord(i + 1, 3, 0, 1, 10, u"Korvath");
      } else {
        issue_row_s row;
        row.id = 100 + i;
        row.subject = i ? u"CopiedSecond" : u"CopiedFirst";
        record = new CIssueRptCtlRecord(row, 0);
      }
      list.AddRecord(record);
      // Populate turns the records into rows; the print test picks row 0 through GetRows and needs
      // it to exist.
      list.Populate();
      list.SetRecordModified(0, nullptr, record, 1, -1, 0);
    }
  }

  // Built on api_, a member of the base class and so constructed earlier; its paths lie under
  // /redmine.
  RedmineServer redmine_{api_, "/redmine"};
  CIssueListView* view_ = nullptr;
  korvath::testing::MessageBoxes boxes_;
};

// Checks the finished view piece by piece. The ASSERTs on counts and pointers come ahead of the
// loops and dereferences that rely on them, so a missing tab or box ends the test instead of
// crashing it.
TEST_F(OlveskViewTest, StartUpBuildsTabsColumnsAndToolbar) {
  MakeView(olvesk::kRedmineServerType, RedmineRoot().c_str());
  const std::vector<int> sets = host_.AskedColumnSets(u"project.manager");
  // The sets are looked up one by one, so neither their order nor further sets asked for would
  // matter.
  for (int set : {1, 2, 7}) EXPECT_NE(std::find(sets.begin(), sets.end(), set), sets.end()) << set;
  // The host's columns behind the leading one.
  for (CMyReportCtrl* list : {&view_->m_wndProjects, &view_->m_wndIssues, &view_->m_wndSummary})
    EXPECT_EQ(list->GetColumns()->GetCount(), host_.defaultColumns + 1);

  ASSERT_EQ(view_->m_wndLeftTab.GetItemCount(), 1);
  EXPECT_EQ(view_->m_wndLeftTab.GetItem(0)->GetHandle(), view_->m_wndProjects.GetSafeHwnd());
  EXPECT_EQ(Caption(view_->m_wndLeftTab, 0), u"Project List");
  CXTPTabControl& right = view_->m_wndRightTab;
  // The table below calls GetSafeHwnd and later lines read members through this pointer, so it is
  // checked before them.
  ASSERT_NE(view_->m_pSchedule, nullptr);
  const struct {
    HWND page;
    const char16_t* caption;
  } tabs[] = {{view_->m_wndIssues.GetSafeHwnd(), u"Issue List"},
              {view_->m_wndChart.GetSafeHwnd(), u"Issues by User"},
              {view_->m_pSchedule->GetSafeHwnd(), u"Schedule"},
              {view_->m_wndSummary.GetSafeHwnd(), u"Issue Analyze by User"}};
  ASSERT_EQ(right.GetItemCount(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(right.GetItem(i)->GetHandle(), tabs[i].page) << i;
    EXPECT_EQ(Caption(right, i), tabs[i].caption) << i;
  }
  EXPECT_EQ(view_->m_pSchedule->GetDlgCtrlID(), static_cast<int>(olvesk::kScheduleViewId));
  EXPECT_EQ(view_->m_pSchedule->m_pOwnerWnd, view_);

  // Project list: 4 frozen columns, column 6 the tree; issue list grouped by status, then project.
  EXPECT_EQ(view_->m_wndProjects.GetFreezeColumnsCount(), 4);
  EXPECT_TRUE(view_->m_wndProjects.GetColumns()->Find(6)->IsTreeColumn());
  CXTPReportColumnOrder* groups = view_->m_wndIssues.GetColumns()->GetGroupsOrder();
  ASSERT_EQ(groups->GetCount(), 2);
  EXPECT_EQ(groups->GetAt(0), view_->m_wndIssues.GetColumns()->Find(6));
  EXPECT_EQ(groups->GetAt(1), view_->m_wndIssues.GetColumns()->Find(3));

  // The toolbar's buttons in order; its boxes made on request.
  ASSERT_EQ(view_->m_wndToolBar.GetDlgCtrlID(), static_cast<int>(olvesk::kToolBarId));
  const int order[] = {987, 836, 542, 57601, 57603, 57634, 352, 557, 541, 720, 787, 481,
                       470, 394, 678, 683,   267,   899,   434, 617, 597, 670, 572};
  CXTPControls* controls = view_->m_wndToolBar.GetControls();
  // With equal counts the index is valid in both the toolbar and the table of 23 ids.
  ASSERT_EQ(controls->GetCount(), static_cast<int>(std::size(order)));
  for (int i = 0; i < controls->GetCount(); ++i) EXPECT_EQ(controls->GetAt(i)->GetID(), order[i]) << i;
  // These are positions, not command ids: a separator stands before the buttons 57634, 787, 683
  // and 597.
  for (int group : {5, 10, 15, 20}) EXPECT_TRUE(controls->GetAt(group)->GetBeginGroup()) << group;
  ASSERT_NE(view_->m_cbProjectType, nullptr);
  EXPECT_EQ(view_->m_cbProjectType->GetWidth(), 100);
  EXPECT_EQ(view_->m_cbProjectType->GetCount(), 9);  // the types 2 .. 10
  // The item data holds the type itself, so the box starts on type 10 wherever that entry stands
  // in the list.
  EXPECT_EQ(view_->m_cbProjectType->GetItemData(view_->m_cbProjectType->GetCurSel()), 10u);
  ASSERT_NE(view_->m_cbPage, nullptr);
  ASSERT_NE(view_->m_editKeyword, nullptr);
  EXPECT_EQ(view_->m_editKeyword->GetWidth(), 80);
  EXPECT_EQ(std::u16string(view_->m_editKeyword->GetEditText().GetString()), u"");

  // The dates: the last 30 days, and both boxes without a date.
  SYSTEMTIME today{};
  COleDateTime::GetCurrentTime().GetAsSystemTime(today);
  const COleDateTime start(view_->m_stStart), end(view_->m_stEnd);
  // Year, month and day are packed into one number, so that 5 March 2024 becomes 20240305 and the
  // time of day drops out of the comparison.
  EXPECT_EQ(end.GetYear() * 10000 + end.GetMonth() * 100 + end.GetDay(),
            today.wYear * 10000 + today.wMonth * 100 + today.wDay);
  // Adding 0.5 before the cut rounds to the nearest day: a span of 29.9999 days gives 30.4999 and
  // so 30, where a plain cast would give 29.
  EXPECT_EQ(static_cast<int>((end - start).GetTotalDays() + 0.5), 30);
  EXPECT_FALSE(view_->m_bStartSet);
  EXPECT_FALSE(view_->m_bEndSet);
  for (CDateTimeCtrl* box : {&view_->m_dtFilterStart, &view_->m_dtFilterEnd}) {
    ASSERT_TRUE(box->GetSafeHwnd());
    CRect r;
    box->GetWindowRect(&r);
    EXPECT_EQ(r.Width(), 100);
    EXPECT_EQ(r.Height(), 22);
    SYSTEMTIME shown{};
    // GDT_NONE means that the control's date is switched off, although m_stStart and m_stEnd
    // already hold the 30-day range.
    EXPECT_EQ(box->GetTime(&shown), static_cast<DWORD>(GDT_NONE));
  }
}

TEST_F(OlveskViewTest, RedMineModeHidesColumnsAndFillsTheOptionLists) {
  MakeView(olvesk::kRedmineServerType, RedmineRoot().c_str());
  CMyReportCtrl& issues = view_->m_wndIssues;
  for (int i = 1; i <= 36; ++i) {
    // Nine columns from 10 to 18 and five from 23 to 27 are hidden, which leaves 22 of the 36 in
    // view. Both ends of each range belong to it.
    const bool hidden = (i >= 10 && i <= 18) || (i >= 23 && i <= 27);
    EXPECT_EQ(issues.GetColumns()->Find(i)->IsVisible() != FALSE, !hidden) << i;
  }
  // Columns 9 and 4 are listed with 0 because their option lists stay empty at start-up even in
  // Redmine mode.
  const struct { int column, count; } lists[] = {{5, 11}, {6, 7}, {7, 11}, {8, 5}, {28, 11}, {9, 0}, {4, 0}};
  for (const auto& l : lists) EXPECT_EQ(ConstraintCount(issues, l.column), l.count) << l.column;
}

TEST_F(OlveskViewTest, OtherServerTypesShowEveryColumnAndOnlyTheDoneRatioList) {
  // The address is the same as in the Redmine test, so the differences checked here come from the
  // server type alone.
  MakeView(1, RedmineRoot().c_str());
  CMyReportCtrl& issues = view_->m_wndIssues;
  for (int i = 1; i <= 36; ++i) EXPECT_TRUE(issues.GetColumns()->Find(i)->IsVisible()) << i;
  for (int column : {5, 6, 7, 8}) EXPECT_EQ(ConstraintCount(issues, column), 0) << column;
  EXPECT_EQ(ConstraintCount(issues, 28), 11);
}

TEST_F(OlveskViewTest, RedmineAddressGetsItsSlashAndTheKeyGoesToTheLogin) {
  MakeView(olvesk::kRedmineServerType, RedmineRoot().c_str());
  EXPECT_EQ(std::string(user_.issue_server), redmine_.base_url());
  EXPECT_EQ(std::string(user_.issue_access_key), korvath::testing::kRedmineAdminKey);
  const std::string fits(48, 'h');  // 49 with the '/' and 50 with the NUL: the field's size
  struct Case {
    bool set;
    std::string url, login;
  } cases[] = {
      {true, "http://r.example/", "http://r.example/"},
      {true, "http://r.example", "http://r.example/"},
      {true, fits, fits + "/"},
      {true, fits + "/", fits + "/"},
      {true, fits + "h", ""},  // cut, it would name another server
      {true, "", ""},
      {false, "", ""},
  };
  // TakeRedmineLogin reads the settings afresh, so one view serves for the whole table.
  for (const Case& c : cases) {
    std::free(settings_.issue_web_url2);
    settings_.issue_web_url2 = c.set ? korvath::testing::HeapText(platform::Utf8ToWide(c.url)) : nullptr;
    // The old text makes an empty result meaningful: the field was cleared, not merely left as it
    // was.
    std::strcpy(user_.issue_server, "old");
    view_->TakeRedmineLogin();
    EXPECT_EQ(std::string(user_.issue_server), c.login) << c.url;
  }
  // A key too long for the login record's field stays out.
  const std::u16string longKey(80, u'k');
  // The admin key from start-up is still in the login record at this point, so the empty string
  // expected below shows that an overlong key clears the field rather than keeping the earlier
  // key.
  std::copy(longKey.begin(), longKey.end(), settings_.issue_access_key);
  settings_.issue_access_key[80] = 0;
  view_->TakeRedmineLogin();
  EXPECT_EQ(std::string(user_.issue_access_key), "");
}

TEST_F(OlveskViewTest, StartUpAsksForTheUsersThenTheCurrentUserOnlyWithAnAddress) {
  MakeView(olvesk::kRedmineServerType, RedmineRoot().c_str());
  std::vector<std::string> asked;
  // The '?' is added whether or not there is a query, which is why the second request is expected
  // to end in a bare '?'.
  for (const RedmineCall& c : redmine_.calls()) asked.push_back(c.method + " " + c.path + "?" + c.query);
  ASSERT_GE(asked.size(), 2u);
  EXPECT_EQ(asked[0], "GET users.xml?offset=0&limit=100");
  EXPECT_EQ(asked[1], "GET users/current.xml?");
  EXPECT_EQ(redmine_.calls()[1].user_id, korvath::testing::kRedmineAdminId);  // the login record's key
}

// A host that lends no database (the launcher's case): the view keeps its
// projects and issues in its own database in the program's settings folder.
TEST_F(OlveskViewTest, WithoutALentDatabaseTheViewOpensItsOwnBesideTheProgram) {
  namespace fs = std::filesystem;
  const std::string program = korvath::testing::MakeTempDir("olvesk-program");
  platform::SetProgramFolderForTesting(program);
  // The Settings folder is in place before the view starts, since issues.db is to be created
  // inside it.
  fs::create_directories(fs::path(program) / "Settings");
  MakeView(olvesk::kRedmineServerType, nullptr);
  EXPECT_NE(view_->m_pIssueDb, nullptr);
  // Both pointers name the same database: the view uses the one it opened itself as its working
  // database.
  EXPECT_EQ(view_->m_pIssueDb, view_->m_pOwnIssueDb);
  EXPECT_TRUE(fs::exists(fs::path(program) / "Settings" / "issues.db"));
  platform::SetProgramFolderForTesting("");
}

TEST_F(OlveskViewTest, NoAddressNoStartUpRequests) {
  MakeView(olvesk::kRedmineServerType, nullptr);
  EXPECT_TRUE(redmine_.calls().empty());
  EXPECT_EQ(std::string(user_.issue_server), "");
}

TEST_F(OlveskViewTest, FirstShowAndHostCommandsFetchTheProjects) {
  MakeView(olvesk::kRedmineServerType, RedmineRoot().c_str());
  // Counts project requests since MakeView emptied the log; each comparison adds 1 or 0.
  auto projects = [this] {
    int n = 0;
    for (const RedmineCall& c : redmine_.calls()) n += c.path == "projects.xml";
    return n;
  };
  EXPECT_EQ(projects(), 0);
  main_.ShowWindow(SW_SHOW);
  view_->ShowWindow(SW_SHOW);
  EXPECT_EQ(projects(), 1);
  view_->ShowWindow(SW_HIDE);
  view_->ShowWindow(SW_SHOW);
  EXPECT_EQ(projects(), 1);  // later shows fetch nothing
  // Host commands 13 and 46 fetch once each, taking the count from 1 to 3, while 14 below adds
  // nothing.
  for (WPARAM command : {13, 46}) view_->SendMessage(WM_VEXA_RUN_CMD, command, 0);
  EXPECT_EQ(projects(), 3);
  view_->SendMessage(WM_VEXA_RUN_CMD, 14, 0);
  EXPECT_EQ(projects(), 3);
  // The refresh: a No keeps the lists, a Yes fetches.
  AddRows(view_->m_wndIssues, 1, false);
  // The modified row added above is what brings up the question; with unmodified lists the refresh
  // would not ask. After the No the row is still there, so the second refresh asks again.
  boxes_.answer = IDNO;
  Command(olvesk::kCmdRefresh);
  EXPECT_EQ(projects(), 3);
  boxes_.answer = IDYES;
  Command(olvesk::kCmdRefresh);
  EXPECT_EQ(projects(), 4);
}

// The toolbar takes the top 42 units, and the band reaches 3 to either side of the tracker
// position. At 200 the left tab ends at 197 and the right tab starts at 203.
TEST_F(OlveskViewTest, LaysOutAroundTheSplitter) {
  MakeView(olvesk::kRedmineServerType, nullptr);
  CRect client;
  view_->GetClientRect(&client);
  const int half = client.Width() / 2;
  struct Case {
    // A position below 3 falls back to the middle of the client area. 3 is the smallest that is
    // kept: the band then starts at 0 and the left tab has no width.
    int pos, x;
  } cases[] = {{-1, half}, {2, half}, {0, half}, {3, 3}, {200, 200}};
  for (const Case& c : cases) {
    view_->m_nTrackerPos = c.pos;
    EXPECT_EQ(view_->RefreshWindow(0, 0, nullptr, nullptr, nullptr, nullptr, u'\t', 0), 1);
    EXPECT_EQ(view_->m_rcSplitter, CRect(c.x - 3, 42, c.x + 3, client.bottom)) << c.pos;
    EXPECT_EQ(view_->SplitterRect(), view_->m_rcSplitter) << c.pos;
    // The position in use is written back, so after a fallback the member holds the middle and not
    // the value it was given.
    EXPECT_EQ(view_->m_nTrackerPos, c.x) << c.pos;
    EXPECT_EQ(WindowRect(view_->m_wndLeftTab, view_), CRect(0, 42, c.x - 3, client.bottom)) << c.pos;
    EXPECT_EQ(WindowRect(view_->m_wndRightTab, view_), CRect(c.x + 3, 42, client.right, client.bottom)) << c.pos;
    EXPECT_EQ(WindowRect(view_->m_wndToolBar, view_), CRect(0, 0, client.Width(), 42));
  }
  view_->m_bShowLeftPanel = FALSE;
  view_->RefreshWindow(0, 0, nullptr, nullptr, nullptr, nullptr, u'\t', 0);
  EXPECT_FALSE(view_->m_wndLeftTab.GetStyle() & WS_VISIBLE);
  // Hiding the left panel does not widen the right tab: it still starts at 200 + 3, from the last
  // position in the table.
  EXPECT_EQ(WindowRect(view_->m_wndRightTab, view_).left, 203);
  // The first argument is the scene, which the view remembers in m_nScene.
  EXPECT_EQ(view_->RefreshWindow(4, 0, nullptr, nullptr, nullptr, nullptr, u'\t', 0), 1);
  EXPECT_EQ(view_->m_nScene, 4);
}

TEST_F(OlveskViewTest, SplitterDragMovesThePanesAndWritesTheProfileAtOnce) {
  MakeView(olvesk::kRedmineServerType, nullptr);
  main_.ShowWindow(SW_SHOW);
  view_->ShowWindow(SW_SHOW);
  const struct { int to, expected; } drags[] = {{160, 160}, {-300, 3}};  // the band stops at the left edge
  for (const auto& d : drags) {
    // Putting the band back to 97..103 before each drag makes the press at x = 100 hit it,
    // whatever the drag before did.
    view_->m_nTrackerPos = 100;
    view_->RefreshWindow(0, 0, nullptr, nullptr, nullptr, nullptr, u'\t', 0);
    view_->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 200));
    // The cast keeps the low 16 bits, so -300 travels as 65236 and is -300 again once read as a
    // signed word. The result is held at 3, the smallest position the layout accepts.
    view_->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(d.to), 200));
    view_->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(d.to), 200));
    // The profile is read while the window still exists, so the value was written by the drag
    // itself and not by the window's end. The odd default would show up if the entry were missing.
    EXPECT_EQ(platform::AppProfile().GetProfileInt(u"Settings", u"TrackerPos", -12345), d.expected) << d.to;
    EXPECT_EQ(view_->m_nTrackerPos, d.expected);
    EXPECT_EQ(WindowRect(view_->m_wndRightTab, view_).left, d.expected + 3);
  }
  // A press off the band tracks nothing.
  view_->m_nTrackerPos = 100;
  view_->RefreshWindow(0, 0, nullptr, nullptr, nullptr, nullptr, u'\t', 0);
  // The band covers 97..103, so a press at 300 misses it and the moves that follow must leave the
  // position alone.
  view_->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 200));
  view_->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(400, 200));
  view_->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(400, 200));
  EXPECT_EQ(view_->m_nTrackerPos, 100);
}

TEST_F(OlveskViewTest, SplitterCursorOnlyOverTheBandInSceneZero) {
  MakeView(olvesk::kRedmineServerType, nullptr);
  main_.ShowWindow(SW_SHOW);
  view_->ShowWindow(SW_SHOW);
  const HCURSOR arrow = ::LoadCursor(nullptr, IDC_ARROW);
  struct Case {
    int scene, x;
    bool split;
  } cases[] = {{0, 200, true}, {0, 203, true}, {0, 260, false}, {3, 200, false}};
  for (const Case& c : cases) {
    view_->m_nTrackerPos = 200;
    view_->RefreshWindow(c.scene, 0, nullptr, nullptr, nullptr, nullptr, u'\t', 0);
    POINT p{c.x, 300};
    ::ClientToScreen(view_->GetSafeHwnd(), &p);
    // WM_SETCURSOR carries a hit code and a mouse message but no coordinates, so the real pointer
    // has to stand at the spot. The arrow set next makes an untouched cursor recognisable.
    ASSERT_TRUE(::SetCursorPos(p.x, p.y));
    ::SetCursor(arrow);
    view_->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(view_->GetSafeHwnd()),
                       MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::GetCursor() == view_->m_hSplitCursor, c.split) << c.scene << " " << c.x;
  }
}

TEST_F(OlveskViewTest, ProfileValuesRoundTripThroughTheWindowsEnd) {
  MakeView(olvesk::kRedmineServerType, nullptr);
  view_->m_nTrackerPos = 180;
  view_->m_nScene = 2;
  // Destroying the window is what stores both values; they were set directly in the members, with
  // no drag or scene change to write them.
  view_->DestroyWindow();
  // The window is gone, so the pointer is dropped before a second view is made to read the stored
  // values.
  view_ = nullptr;
  EXPECT_EQ(platform::AppProfile().GetProfileInt(u"Settings", u"TrackerPos", -1), 180);
  EXPECT_EQ(platform::AppProfile().GetProfileInt(u"Settings", u"lastScene", -1), 2);
  ASSERT_GT(CreatePluginModules(nullptr), 0);
  auto* again = PluginView<CIssueListView>(0, "CIssueListView");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->m_nScene, 2);
  EXPECT_EQ(again->m_nTrackerPos, 180);
}

TEST_F(OlveskViewTest, LanguageChangeRenamesTheTabsOnlyForAnIndexAboveZero) {
  MakeView(olvesk::kRedmineServerType, nullptr);
  // Neither 0 nor -1 is taken as a language: the current one stays English and the captions keep
  // their start-up text.
  for (LPARAM language : {0, -1}) {
    view_->SendMessage(WM_VEXA_STATE_CHANGED, VEXA_CMD_SET_LANGUAGE, language);
    EXPECT_EQ(view_->m_nCurLanguage, VEXA_LANG_ENGLISH);
    EXPECT_EQ(Caption(view_->m_wndLeftTab, 0), u"Project List");
    EXPECT_EQ(Caption(view_->m_wndRightTab, 0), u"Issue List");
  }
  view_->SendMessage(WM_VEXA_STATE_CHANGED, VEXA_CMD_SET_LANGUAGE, VEXA_LANG_KOREAN);
  EXPECT_EQ(view_->m_nCurLanguage, VEXA_LANG_KOREAN);
  EXPECT_EQ(Caption(view_->m_wndLeftTab, 0), u"프로젝트");
  // The first two captions change, while Schedule and Issue Analyze by User read the same as in
  // English.
  const char16_t* right[] = {u"Issue Status Table", u"담당자별 이슈", u"Schedule", u"Issue Analyze by User"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Caption(view_->m_wndRightTab, i), right[i]) << i;
}

// The number in the question is the sum over both lists: 1 project and 2 issues give 3. With
// nothing modified no box appears, which the table marks with a null text.
TEST_F(OlveskViewTest, RefreshQuestionCountsTheModifiedRowsOfBothLists) {
  MakeView(olvesk::kRedmineServerType, nullptr);
  struct Case {
    int projects, issues, answer;
    const char16_t* text;
  } cases[] = {
      {0, 0, IDYES, nullptr},
      {1, 2, IDNO, u"Do you want to refresh?\nModified 3 items will be discarded.\n\nDo you want to refresh?"},
      {0, 2, IDYES, u"Do you want to refresh?\nModified 2 items will be discarded.\n\nDo you want to refresh?"},
  };
  for (const Case& c : cases) {
    // Both lists are emptied first, since rows kept by a No in the case before would be added to
    // this case's count.
    view_->m_wndProjects.ResetContent(FALSE);
    view_->m_wndIssues.ResetContent(FALSE);
    AddRows(view_->m_wndProjects, c.projects, true);
    AddRows(view_->m_wndIssues, c.issues, false);
    boxes_.shown.clear();
    boxes_.answer = c.answer;
    Command(olvesk::kCmdRefresh);
    ASSERT_EQ(boxes_.shown.size(), c.text ? 1u : 0u) << c.projects << c.issues;
    if (!c.text) continue;
    EXPECT_EQ(boxes_.Last(), c.text);
    EXPECT_EQ(boxes_.LastCaption(), u"QUESTION");
    // The mask leaves out the other style bits, such as an icon, so the check depends on the
    // buttons alone.
    EXPECT_EQ(boxes_.shown.back().type & MB_YESNO, static_cast<UINT>(MB_YESNO));
  }
}

// Records what an update handler asks.
class RecordingCmdUI : public CCmdUI {
 public:
  explicit RecordingCmdUI(UINT id) : CCmdUI(id, nullptr) {}
  void Enable(BOOL on) override { enabled = on; }
  // Starts at -1, which is neither TRUE nor FALSE, so a handler that does not call Enable is told
  // apart from one that disables.
  int enabled = -1;
};

TEST_F(OlveskViewTest, SaveAndDeleteAreForEditorsOnly) {
  MakeView(olvesk::kRedmineServerType, nullptr);
  CXTPControls* controls = view_->m_wndToolBar.GetControls();
  struct Case {
    BYTE level;
    BOOL enabled;
  } cases[] = {{90, TRUE}, {VEXA_USER_LEVEL_EDITOR + 1, TRUE}, {VEXA_USER_LEVEL_EDITOR, FALSE}, {1, FALSE}};
  for (const Case& c : cases) {
    user_.level = c.level;
    // Asks for the button states at once, so the changed user level shows without waiting for idle
    // processing.
    view_->m_wndToolBar.OnUpdateCmdUI();
    EXPECT_EQ(controls->FindControl(57603)->GetEnabled(), c.enabled) << int(c.level);
    // Button 481 stands for a command that does not depend on the level; it stays enabled through
    // the whole table.
    EXPECT_TRUE(controls->FindControl(481)->GetEnabled());
    for (UINT id : {olvesk::kCmdSave, olvesk::kCmdDelete}) {
      RecordingCmdUI ui(id);
      view_->OnUpdateViewCommand(id, &ui);
      EXPECT_EQ(ui.enabled, c.enabled) << int(c.level) << " " << id;
    }
  }
  EXPECT_TRUE(view_->OnViewCommand(olvesk::kCmdNothing));
  // 987 is the toolbar's first button, yet OnViewCommand reports it as not handled, unlike
  // kCmdNothing, which it accepts.
  EXPECT_FALSE(view_->OnViewCommand(987));
}

TEST_F(OlveskViewTest, CopyPutsTheIssueListOnTheClipboardAsATable) {
  MakeView(olvesk::kRedmineServerType, nullptr);
  view_->m_wndIssues.ResetContent(FALSE);
  AddRows(view_->m_wndIssues, 2, false);
  // Known text goes onto the clipboard first, so rows left there by something else cannot satisfy
  // the checks below.
  QApplication::clipboard()->setText(QStringLiteral("before"));
  Command(olvesk::kCmdCopy);
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  const QString html = data->html();
  EXPECT_TRUE(html.contains(QStringLiteral("<table"))) << html.toStdString();
  EXPECT_TRUE(html.contains(QStringLiteral("CopiedFirst")));
  EXPECT_TRUE(html.contains(QStringLiteral("CopiedSecond")));
  EXPECT_TRUE(html.contains(QStringLiteral("CIssueListView")));
}

TEST_F(OlveskViewTest, PrintTargetIsTheListThatHadTheFocusAndSelectionIsOffered) {
  MakeView(olvesk::kRedmineServerType, nullptr);
  AddRows(view_->m_wndProjects, 1, true);
  AddRows(view_->m_wndIssues, 1, false);
  CMyReportCtrl* chosen = nullptr;
  bool selection = false;
  // The print target is set while the command runs and is null again afterwards, so it has to be
  // caught from inside the dialog. Returning IDCANCEL ends the command there, before anything is
  // printed.
  platform::ui::SetPrintDialogHook([&](CPrintDialog& d) {
    chosen = view_->m_pPrintTarget;
    // PD_NOSELECTION switches the dialog's selection choice off; its absence means that the choice
    // is offered.
    selection = !(d.m_pd.Flags & PD_NOSELECTION);
    return static_cast<INT_PTR>(IDCANCEL);
  });
  struct Case {
    UINT focus;
    bool select;
    // The last two rows show the fallback: with no focused list, or with the summary list focused,
    // the issue list is printed.
    CMyReportCtrl* target;
  } cases[] = {{olvesk::kProjectListId, false, &view_->m_wndProjects},
               {olvesk::kProjectListId, true, &view_->m_wndProjects},
               {olvesk::kIssueListId, true, &view_->m_wndIssues},
               {0, false, &view_->m_wndIssues},
               {olvesk::kSummaryListId, false, &view_->m_wndIssues}};
  for (const Case& c : cases) {
    view_->m_nFocusList = c.focus;
    for (CMyReportCtrl* list : {&view_->m_wndProjects, &view_->m_wndIssues}) {
      // Both selections are cleared, so a row chosen in an earlier case cannot make the selection
      // choice appear in this one.
      list->GetSelectedRows()->Clear();
      if (c.select && list == c.target) list->GetSelectedRows()->Add(list->GetRows()->GetAt(0));
    }
    chosen = nullptr;
    Command(ID_FILE_PRINT);
    EXPECT_EQ(chosen, c.target) << c.focus;
    EXPECT_EQ(selection, c.select) << c.focus;
    EXPECT_EQ(view_->m_pPrintTarget, nullptr) << c.focus;  // cancelled: no job
  }
}

TEST_F(OlveskViewTest, ProjectListWithTheFocusPrintsToPdf) {
  MakeView(olvesk::kRedmineServerType, nullptr);
  const std::string pdf = korvath::testing::MakeTempDir("olvesk_print") + "/projects.pdf";
  // Takes the dialog's place: it picks the PDF device with the output file and answers OK, so the
  // job runs through without a user. If the printer is refused the job is cancelled and the text
  // checks fail.
  platform::ui::SetPrintDialogHook([&](CPrintDialog& d) {
    return static_cast<INT_PTR>(d.SetPrinter(PRINTER_PDF_DEVICE, platform::Utf8ToWide(pdf).c_str()) ? IDOK : IDCANCEL);
  });
  view_->m_wndProjects.AddRecord(new CProjectRptCtlRecord(1, 3, 0, 1, 10, u"PrintedKorvath"));
  view_->m_wndProjects.AddRecord(new CProjectRptCtlRecord(2, 3, 0, 1, 10, u"PrintedOlvesk"));
  view_->m_wndProjects.Populate();
  // This row must stay out of the PDF; it shows that the focused project list was printed and not
  // the issue list.
  AddRows(view_->m_wndIssues, 1, false);
  CXTPReportColumns* columns = view_->m_wndProjects.GetColumns();
  for (int i = 0; i < columns->GetCount(); ++i)  // the name alone, so that it prints whole
    columns->GetAt(i)->SetVisible(columns->GetAt(i)->GetItemIndex() == 6);
  view_->m_nFocusList = olvesk::kProjectListId;
  Command(ID_FILE_PRINT);
  EXPECT_EQ(view_->m_pPrintTarget, nullptr);  // the job has ended
  // The '-' sends the extracted text to standard output, where Shell collects it. Without
  // pdftotext the text is empty and the searches for the printed names fail.
  const std::string text = Shell("pdftotext '" + pdf + "' -");
  EXPECT_NE(text.find("PrintedKorvath"), std::string::npos) << text.substr(0, 300);
  EXPECT_NE(text.find("PrintedOlvesk"), std::string::npos);
  EXPECT_EQ(text.find("CopiedFirst"), std::string::npos);
}

TEST_F(OlveskViewTest, SettingsAndFullScreenGoToTheHost) {
  MakeView(olvesk::kRedmineServerType, nullptr);
  Command(olvesk::kCmdSettings);
  const std::vector<gelphin_test::HostCall> asked = host_.Find(VEXA_NOTI_MAIN_FRAME, VEXA_MF_LOCK_JOB);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].a, 34.0);
  EXPECT_EQ(asked[0].d1, 2626u);
  EXPECT_EQ(asked[0].window, view_);

  // A plain popup stands in for the host's full-screen window; the issue list is to become its
  // child.
  CWnd holder;
  ASSERT_TRUE(holder.CreateEx(0, AfxRegisterWndClass(0), u"full", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr));
  EXPECT_EQ(view_->OnReqShowWindow(VEXA_SHOW_FULL_SCREEN, 0, &holder, 0), 1);
  EXPECT_EQ(::GetParent(view_->m_wndIssues.GetSafeHwnd()), holder.GetSafeHwnd());
  const std::vector<gelphin_test::HostCall> full = host_.Find(VEXA_NOTI_MAIN_FRAME, VEXA_MF_FULL_SCREEN);
  ASSERT_EQ(full.size(), 1u);
  EXPECT_EQ(full[0].data, &view_->m_wndIssues);
  EXPECT_EQ(full[0].d1, 33u);
  EXPECT_TRUE(view_->IsFullScreenMode());
  ::SetParent(view_->m_wndIssues.GetSafeHwnd(), view_->m_wndRightTab.GetSafeHwnd());
  // The issue list was handed back to the right tab first, because destroying a window destroys
  // its children too.
  holder.DestroyWindow();

  // Without a window to move into, only the show happens.
  host_.Clear();
  EXPECT_EQ(view_->OnReqShowWindow(VEXA_SHOW_FULL_SCREEN, 0, nullptr, 0), 1);
  EXPECT_TRUE(host_.Find(VEXA_NOTI_MAIN_FRAME, VEXA_MF_FULL_SCREEN).empty());
  EXPECT_EQ(view_->OnReqSetZoom(140), 140);
  EXPECT_EQ(view_->OnReqGetZoom(), 140);
  EXPECT_EQ(view_->OnReceivedMsgFromManager(VEXA_MSG_TYPE_MNGR_CMD, 13, 0, 0, nullptr), 0);
  EXPECT_EQ(view_->SendMessage(WM_VEXA_INITIALIZED, 0, 0), 0);
}

TEST_F(OlveskViewTest, RunCommandTakesTheCompanyAndBranch) {
  MakeView(olvesk::kRedmineServerType, nullptr);
  VexaRunCmdParams_s params{};
  params.com_idx = 8;
  params.branch_idx = 4;
  // The parameters travel as a pointer to a local, which is fine because SendMessage returns after
  // the handler has finished.
  EXPECT_EQ(view_->SendMessage(WM_VEXA_RUN_CMD, 99, reinterpret_cast<LPARAM>(&params)), 0);
  EXPECT_EQ(view_->m_dwCurComIdx, 8u);
  EXPECT_EQ(view_->m_dwCurBranchIdx, 4u);
  // Without a parameter block the company and branch taken earlier are kept rather than reset to
  // 0.
  EXPECT_EQ(view_->SendMessage(WM_VEXA_RUN_CMD, 99, 0), 0);
  EXPECT_EQ(view_->m_dwCurComIdx, 8u);
}

}  // namespace

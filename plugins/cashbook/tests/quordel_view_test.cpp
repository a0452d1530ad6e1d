// The cash book view made under the host: Quordel from the stage, its
// start-up (columns, tabs, combos), the refresh against the web-API
// stand-in, the client selection, the layout and splitter, the refresh
// question, the page combo, printing, the host's commands and a grab of the
// populated view.
#include "quordel_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "business_records.h"
#include "business_replies.h"
#include "gelphin_test_host.h"
#include "message_boxes.h"
#include "platform/base/oledatetime.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/sys/profile.h"
#include "platform/ui/print.h"
#include "platform/ui/printer.h"
#include "test_env.h"
#include "webapi_standin.h"
#include "window_shot.h"

namespace {

using korvath::testing::BusinessListReply;
using korvath::testing::RecordedRequest;
using quordel::CQuordelView;

// The build passes a narrow path, while the host's LoadPlugin is given a wide one.
const std::u16string kQuordel = platform::Utf8ToWide(KV_QUORDEL_PLUGIN);

// Runs a command and gives back what it wrote to standard output. The exit status is not looked
// at, and a failed start gives an empty string, so callers must judge by the text they get.
std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* p = popen((command + " 2>/dev/null").c_str(), "r")) {
    // The buffer has no closing zero, hence the append by the byte count that fread gave.
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// Columns 8 (income type) and 9 (category) of the money list carry options.
std::u16string Constraints(int count) {
  // Fields are parted by tabs and stay empty for columns without options, so the place of a field
  // tells its column: for 12 columns there are 11 tabs, and the options of column 8 follow the
  // seventh.
  std::u16string text;
  for (int i = 1; i <= count; ++i) {
    if (i > 1) text += u'\t';
    if (i == 8) text += u"10:Income;20:Outgoing";
    if (i == 9) text += u"5:Food;10:Taxi;15:Rent";
  }
  return text;
}

// Joins count copies of one item with semicolons, numbered from 1 on request: three of Money give
// Money1;Money2;Money3. A count of 0 gives an empty text.
std::u16string List(int count, const std::u16string& item, bool numbered) {
  std::u16string text;
  for (int i = 1; i <= count; ++i) {
    if (i > 1) text += u';';
    text += item;
    if (numbered) text += platform::Utf8ToWide(std::to_string(i));
  }
  return text;
}

class QuordelViewTest : public gelphin_test::HostFixture<korvath::testing::WebApiTest> {
 protected:
  // The order matters: the view reads its profile values and asks for its columns while it is
  // being made, so the cleared profile, the routes and the column sets must all be in place before
  // CreatePluginModules.
  void SetUp() override {
    WebApiTest::SetUp();
    ClearProfile();
    OpenHost();
    UseWebApi(api_.base_url());
    api_.AddRoute("erp/money_inout", BusinessListReply()
                                         .Item({{"idx", "4"}, {"title", "착수금"}})
                                         .Item({{"idx", "5"}, {"title", "잔금"}})
                                         .ToReply());
    api_.AddRoute("erp/clients_list", BusinessListReply()
                                          .Total(2)
                                          .Item({{"idx", "71"}, {"co", "3"}, {"title", "Alpha Co"}})
                                          .Item({{"idx", "72"}, {"co", "3"}, {"title", "Beta Ltd"}})
                                          .ToReply());
    // Column set 2 of quordel feeds the money list: five texts of 12 entries each, headed by the
    // titles and the options. The last one gives each column the width 70, which the column width
    // test reads back.
    host_.columns[{u"quordel", 2}] = {List(12, u"Money", true), Constraints(12), List(12, u"t", false),
                                      List(12, u"n", false), List(12, u"70", false)};
    ASSERT_TRUE(LoadPlugin(kQuordel));
    // Naming money alone makes one window, so the view is found at index 0.
    ASSERT_EQ(CreatePluginModules("money"), 1);
    view_ = PluginView<CQuordelView>(0, "CQuordelView");
    ASSERT_NE(view_, nullptr);
  }
  void TearDown() override {
    // The hooks set by the print tests capture locals by reference, and those are gone once the
    // test body has ended. The hook is dropped before the host closes, so nothing can call it
    // late.
    platform::ui::SetPrintDialogHook(nullptr);
    CloseHost();
    // Cleared once more after the host has closed, because a view writes its splitter position and
    // scene when its window goes. Clearing earlier would leave these values to the next test.
    ClearProfile();
    WebApiTest::TearDown();
  }
  static void ClearProfile() {
    // Writing a null value deletes the entry, so the next view starts from its defaults.
    for (LPCWSTR entry : {u"TrackerPos", u"lastScene"})
      platform::AppProfile().WriteProfileString(u"Settings", entry, nullptr);
  }
  // Counts by a part of the path, so a base path or a query around the name does not matter.
  size_t Requests(const char* path) {
    size_t n = 0;
    for (const RecordedRequest& r : api_.requests())
      if (r.path.find(path) != std::string::npos) ++n;
    return n;
  }
  // Keeps overwriting until the last match is left. Without a match the result is a default-made
  // record and no failure, so a test that needs the request should check Requests as well.
  RecordedRequest LastOf(const char* path) {
    RecordedRequest last;
    for (const RecordedRequest& r : api_.requests())
      if (r.path.find(path) != std::string::npos) last = r;
    return last;
  }
  static std::string Field(const RecordedRequest& r, const std::string& name) {
    for (const auto& p : r.parts)
      if (p.name == name) return p.content;
    for (const auto& f : r.form_fields)
      if (f.name == name) return f.value;
    return "<none>";
  }
  // SendMessage returns after the handler has run, so its effects can be checked on the next line.
  void Command(UINT id) { view_->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
  // GetWindowRect answers in screen coordinates. Turned into client coordinates of the parent, the
  // result can be compared with the layout's own numbers, wherever the window stands.
  static CRect WindowRect(CWnd& wnd, CWnd* parent) {
    CRect r;
    wnd.GetWindowRect(&r);
    parent->ScreenToClient(&r);
    return r;
  }
  // Both windows are needed, since a child does not count as visible while its parent is hidden.
  void Show() {
    main_.ShowWindow(SW_SHOW);
    view_->ShowWindow(SW_SHOW);
  }
  // Adds a row to the money list, which holds it from then on; no test deletes one. The modified
  // mark belongs to the record rather than to the index 0 passed with it: two calls with true give
  // a modified count of 2.
  CMoneyRptCtlRecord* AddMoneyRow(bool modified) {
    auto* row = new CMoneyRptCtlRecord(91, 3, 0, 0, 12, nullptr, nullptr, 1, 4, u"Rent");
    view_->m_wndMoney.AddRecord(row);
    view_->m_wndMoney.Populate();
    if (modified) view_->m_wndMoney.SetRecordModified(0, nullptr, row, 1, -1, 0);
    return row;
  }

  // Not owned here. A test that destroys the window sets this to null, as the pointer must not be
  // used after that.
  CQuordelView* view_ = nullptr;
  // Records message boxes and answers them with its answer member, so a question from the view
  // does not wait for a user.
  korvath::testing::MessageBoxes boxes_;
};

TEST_F(QuordelViewTest, StartUpAsksTheColumnsAndBuildsPanesAndCombos) {
  // The manager's columns are asked for exactly once and as set 1. For quordel the test wants sets
  // 1 and 2 among those asked, in whatever order and however often.
  EXPECT_EQ(host_.AskedColumnSets(u"mfg.manager"), std::vector<int>({1}));
  const std::vector<int> sets = host_.AskedColumnSets(u"quordel");
  EXPECT_NE(std::find(sets.begin(), sets.end(), 1), sets.end());
  EXPECT_NE(std::find(sets.begin(), sets.end(), 2), sets.end());
  ASSERT_TRUE(view_->m_wndToolBar.GetSafeHwnd());
  EXPECT_EQ(view_->m_wndToolBar.GetDlgCtrlID(), static_cast<int>(quordel::kToolBarId));

  // Left: the category list as tab 0, captioned by the language refresh.
  ASSERT_EQ(view_->m_wndLeftTab.GetItemCount(), 1);
  EXPECT_EQ(view_->m_wndLeftTab.GetItem(0)->GetHandle(), view_->m_wndCategories.GetSafeHwnd());
  EXPECT_EQ(std::u16string(view_->m_wndLeftTab.GetItem(0)->GetCaption().GetString()), u"Client List");
  // Right: the money list first, the charts that exist at 1 to 5, the clients last.
  CXTPTabControl& right = view_->m_wndRightTab;
  CWnd* charts[] = {&view_->m_chartMonth, &view_->m_chartInOut, &view_->m_chartCategory, &view_->m_chartStore,
                    &view_->m_chartUser};
  // Counts the charts that were made, because the place of the clients' tab depends on it: with
  // all five there are 7 tabs and the clients are at 6, with none there are 2 and the clients are
  // at 1.
  int made = 0;
  for (CWnd* chart : charts) made += chart->GetSafeHwnd() != nullptr;
  ASSERT_EQ(right.GetItemCount(), 2 + made);
  EXPECT_EQ(right.GetItem(0)->GetHandle(), view_->m_wndMoney.GetSafeHwnd());
  EXPECT_EQ(std::u16string(right.GetItem(0)->GetCaption().GetString()), u"Quordel");
  EXPECT_EQ(right.GetItem(1 + made)->GetHandle(), view_->m_wndClients.GetSafeHwnd());
  EXPECT_EQ(std::u16string(right.GetItem(1 + made)->GetCaption().GetString()), u"Clients List");
  // Pairs tab 1 + i with charts[i], which holds as long as the charts that exist come first in the
  // array without a gap.
  for (int i = 0; i < made; ++i) EXPECT_EQ(right.GetItem(1 + i)->GetHandle(), charts[i]->GetSafeHwnd()) << i;
  EXPECT_TRUE(view_->m_wndMoney.IsFooterRowsVisible());
  EXPECT_TRUE(view_->m_wndMoney.IsFooterRowsPinned());
  EXPECT_TRUE(view_->m_wndMoney.IsHeaderRowsVisible());
  // Find goes by the item index of a column and not by its place on screen. This column carries
  // the tree, under which the clients hang from their group row.
  CXTPReportColumn* tree = view_->m_wndClients.GetColumns()->Find(7);
  ASSERT_NE(tree, nullptr);
  EXPECT_TRUE(tree->IsTreeColumn());

  // Card companies, selected by the code 1.
  ASSERT_NE(view_->m_cbCard, nullptr);
  ASSERT_EQ(view_->m_cbCard->GetCount(), 3);
  // The codes skip 3, so the row of a card company cannot be worked out from its code; the item
  // data is what counts.
  const DWORD_PTR cards[] = {1, 2, 4};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(view_->m_cbCard->GetItemData(i), cards[i]);
  EXPECT_EQ(std::u16string(view_->m_cbCard->GetLBText(1).GetString()), u"롯데카드");
  EXPECT_EQ(view_->m_cbCard->GetCurSel(), 0);
  // Types from column 8 behind "All", selected by "prj0" (10); categories
  // from column 9, selected by the filter's "tp" (0: "All").
  struct ComboCase {
    CXTPControlComboBox* combo;
    std::vector<std::u16string> texts;
    std::vector<DWORD_PTR> data;
    int selected;
  } combos[] = {{view_->m_cbType, {u"All", u"Income", u"Outgoing"}, {0, 10, 20}, 1},
                {view_->m_cbCategory, {u"All", u"Food", u"Taxi", u"Rent"}, {0, 5, 10, 15}, 0}};
  for (const ComboCase& c : combos) {
    ASSERT_NE(c.combo, nullptr);
    ASSERT_EQ(c.combo->GetCount(), static_cast<int>(c.texts.size()));
    for (size_t i = 0; i < c.texts.size(); ++i) {
      EXPECT_EQ(std::u16string(c.combo->GetLBText(static_cast<int>(i)).GetString()), c.texts[i]);
      EXPECT_EQ(c.combo->GetItemData(static_cast<int>(i)), c.data[i]);
    }
    EXPECT_EQ(c.combo->GetCurSel(), c.selected);
  }
  // The last 30 days; nothing fetched while hidden.
  const COleDateTime end(view_->m_stEnd), start(view_->m_stStart);
  EXPECT_EQ(view_->m_stEnd.wDay, COleDateTime::GetCurrentTime().GetDay());
  // The tolerance of 0.001 days is about 86 seconds, enough for rounding but far too little to
  // hide a wrong day.
  EXPECT_NEAR((end - start).GetTotalDays(), 30.0, 0.001);
  EXPECT_EQ(Requests("erp/clients_list"), 0u);
  EXPECT_EQ(Requests("erp/money_inout"), 0u);
  // The tooltips of the current language.
  CXTPControls* controls = view_->m_wndToolBar.GetControls();
  ASSERT_NE(controls->FindControl(481), nullptr);
  EXPECT_EQ(std::u16string(controls->FindControl(481)->GetTooltip().GetString()), u"refresh");
  // The pop-ups as the language refresh rebuilt them.
  const UINT ids[3][4] = {{592, 679, 309, 311}, {542, 578, 451, 0}, {542, 578, 451, 0}};
  for (int p = 0; p < 3; ++p) {
    CMenu* popup = view_->m_menuContext.GetSubMenu(p);
    ASSERT_NE(popup, nullptr);
    const int count = static_cast<int>(popup->GetMenuItemCount());
    ASSERT_EQ(count, p == 0 ? 4 : 3) << p;
    for (int i = 0; i < count; ++i) EXPECT_EQ(popup->GetMenuItemID(i), ids[p][i]) << p;
  }
  EXPECT_EQ(view_->m_menuContext.GetSubMenu(0)->GetMenuString(0, MF_BYPOSITION), u"Hide Column");
}

// The requests come from showing the view, as the start-up test finds none while it is hidden. One
// refresh asks both for the categories and for the first page of clients.
TEST_F(QuordelViewTest, FirstShowRefreshesOnceWithCategoriesAndClients) {
  Show();
  EXPECT_EQ(Requests("erp/money_inout"), 1u);
  ASSERT_EQ(Requests("erp/clients_list"), 1u);
  const RecordedRequest clients = LastOf("erp/clients_list");
  EXPECT_EQ(Field(clients, "cnt"), "50");
  EXPECT_EQ(Field(clients, "page"), "1");
  const RecordedRequest categories = LastOf("erp/money_inout");
  EXPECT_EQ(Field(categories, "cnt"), "100");
  EXPECT_EQ(Field(categories, "page"), "1");
  // The two items of the erp/money_inout route set up by the fixture.
  EXPECT_EQ(view_->m_moneyCates.size(), 2u);
  // The clients under their group row, titled and given the login's company.
  CXTPReportRecords* records = view_->m_wndClients.GetRecords();
  // One top-level record although two clients arrived: they are children of the group row, so a
  // loop over the top level alone would miss them.
  ASSERT_EQ(records->GetCount(), 1);
  auto* group = dynamic_cast<CClientsRptCtlRecord*>(records->GetAt(0));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(std::u16string(group->GetTitle().GetString()), u"Clients");
  EXPECT_EQ(group->GetComIdx(), 3);
  ASSERT_EQ(group->GetChilds()->GetCount(), 2);
  EXPECT_EQ(std::u16string(static_cast<CClientsRptCtlRecord*>(group->GetChilds()->GetAt(1))->GetTitle().GetString()),
            u"Beta Ltd");
  // Hiding and showing again must not fetch a second time, so the count stays at 1.
  view_->ShowWindow(SW_HIDE);
  view_->ShowWindow(SW_SHOW);
  EXPECT_EQ(Requests("erp/clients_list"), 1u);
}

TEST_F(QuordelViewTest, ClientSelectionEmptiesOrFetchesTheMoneyList) {
  AddMoneyRow(false);
  // These records may live on the stack because they are passed straight to the handler and not
  // added to a list.
  CClientsRptCtlRecord nobody(0), client(72);
  EXPECT_EQ(view_->OnReportRowSelChanged(&view_->m_wndClients, quordel::kClientsListId, nullptr, &nobody), 1);
  EXPECT_EQ(view_->m_wndMoney.GetRecords()->GetCount(), 0);
  EXPECT_EQ(host_.waitingShown, 0);
  // The same client coming from the money list is not handled: the answer is 0 in place of 1.
  EXPECT_EQ(view_->OnReportRowSelChanged(&view_->m_wndMoney, quordel::kMoneyListId, nullptr, &client), 0);
  // Forgets the earlier calls, so that the single waiting window counted below belongs to this
  // selection.
  host_.Clear();
  EXPECT_EQ(view_->OnReportRowSelChanged(&view_->m_wndClients, quordel::kClientsListId, nullptr, &client), 1);
  EXPECT_EQ(view_->m_nSelClient, 72);
  const std::vector<gelphin_test::HostCall> waits = host_.Find(VEXA_NOTI_SERVICE, VEXA_SVC_SHOW_WAITING_WND);
  ASSERT_EQ(waits.size(), 1u);
  EXPECT_EQ(waits[0].t1, u"Fetching data.");
  EXPECT_EQ(waits[0].t2, u"Please wait.....");
  // One window was shown, yet the counter is back at 0, so the view has taken it down again before
  // returning.
  EXPECT_EQ(host_.waitingShown, 0);
}

// Positions below 3 count as unset and give half the client width, while 3 itself is kept as the
// collapsed position. The bar reaches 3 pixels to either side: at 200 it covers 197 to 203, the
// left pane ends at 197 and the right one starts at 203. At 3 the left pane has no width. All
// panes start at 42, below the toolbar.
TEST_F(QuordelViewTest, LaysOutAroundTheSplitter) {
  CRect client;
  view_->GetClientRect(&client);
  const int half = client.Width() / 2;
  struct Case {
    int pos, x;
  } cases[] = {{-1, half}, {2, half}, {0, half}, {3, 3}, {200, 200}};
  for (const Case& c : cases) {
    view_->m_nTrackerPos = c.pos;
    view_->m_bLeftShown = TRUE;
    EXPECT_EQ(view_->RefreshWindow(0, 0, nullptr, nullptr, nullptr, nullptr, u'\t', 0), 1);
    EXPECT_EQ(view_->m_rcSplitter, CRect(c.x - 3, 42, c.x + 3, client.bottom)) << c.pos;
    EXPECT_EQ(view_->m_nTrackerPos, c.x) << c.pos;  // the half width is kept
    const CRect left = WindowRect(view_->m_wndLeftTab, view_);
    const CRect right = WindowRect(view_->m_wndRightTab, view_);
    EXPECT_EQ(left, CRect(0, 42, c.x - 3, client.bottom)) << c.pos;
    EXPECT_EQ(right, CRect(c.x + 3, 42, client.right, client.bottom)) << c.pos;
    EXPECT_EQ(WindowRect(view_->m_wndToolBar, view_), CRect(0, 0, client.Width(), 42));
  }
  // The first argument becomes the scene. The cases above pass 0, so 4 shows that it is taken
  // over.
  EXPECT_EQ(view_->RefreshWindow(4, 0, nullptr, nullptr, nullptr, nullptr, u'\t', 0), 1);
  EXPECT_EQ(view_->m_nScene, 4);
}

TEST_F(QuordelViewTest, SplitterDragAndToggleHideAndRestoreTheLeftPane) {
  Show();
  struct Drag {
    int to, expected;
    bool shown;
  } const drags[] = {{160, 160, true}, {-300, 3, false}};
  for (const Drag& d : drags) {
    view_->m_nTrackerPos = 100;
    view_->m_bLeftShown = TRUE;
    view_->RefreshWindow(0, 0, nullptr, nullptr, nullptr, nullptr, u'\t', 0);
    // The press must hit the bar, which covers 97 to 103 at position 100; y 200 lies below the
    // toolbar.
    view_->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 200));
    // The cast keeps the low 16 bits, so -300 travels as 65236. The view has to read it back as a
    // signed number, or the drag would seem to go far to the right.
    view_->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(d.to), 200));
    view_->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(d.to), 200));
    EXPECT_EQ(view_->m_nTrackerPos, d.expected) << d.to;
    EXPECT_EQ(view_->m_nTrackerSaved, d.expected) << d.to;
    EXPECT_EQ(view_->m_bLeftShown != FALSE, d.shown) << d.to;
    EXPECT_EQ(view_->m_wndLeftTab.IsWindowVisible() != FALSE, d.shown) << d.to;
    // The default is a value that no drag here produces, so a position that was not written cannot
    // pass.
    EXPECT_EQ(platform::AppProfile().GetProfileInt(u"Settings", u"TrackerPos", -12345), d.expected);
  }
  // Shown again at 100: the saved position is collapsed.
  Command(quordel::kCmdToggleLeft);
  EXPECT_TRUE(view_->m_bLeftShown);
  EXPECT_EQ(view_->m_nTrackerPos, 100);
  // The pane ends where the bar begins, 3 pixels left of 100.
  EXPECT_EQ(WindowRect(view_->m_wndLeftTab, view_).right, 97);
  Command(quordel::kCmdToggleLeft);
  EXPECT_FALSE(view_->m_bLeftShown);
  EXPECT_EQ(view_->m_nTrackerPos, 3);
  EXPECT_FALSE(view_->m_wndLeftTab.IsWindowVisible());
  // A saved position that is not collapsed is used as it stands, so the toggle goes to 240 and not
  // to 100.
  view_->m_nTrackerSaved = 240;
  Command(quordel::kCmdToggleLeft);
  EXPECT_EQ(view_->m_nTrackerPos, 240);
}

// Without modified rows there is no question, so the answer IDNO in the first case has no effect
// and the fetch goes ahead. With modified rows, No means no fetch and Yes means one.
TEST_F(QuordelViewTest, RefreshAsksOnlyWithModifiedRowsAndKeepsThemOnNo) {
  struct Case {
    bool modified;
    int answer;
    size_t boxes, fetches;
  } cases[] = {{false, IDNO, 0, 1}, {true, IDNO, 1, 0}, {true, IDYES, 1, 1}};
  for (const Case& c : cases) {
    // Empties the list without regard to the case before, whose rows may still be there after a No
    // and would raise the count in the question.
    view_->m_wndMoney.ResetContent(FALSE);
    AddMoneyRow(c.modified);
    // A second row, so that the number in the question has to be a count: two modified rows give
    // "Modified 2 items".
    AddMoneyRow(c.modified);
    boxes_.shown.clear();
    boxes_.answer = c.answer;
    api_.ClearRequests();
    host_.Clear();
    Command(quordel::kCmdRefresh);
    ASSERT_EQ(boxes_.shown.size(), c.boxes);
    if (c.boxes) {
      EXPECT_EQ(boxes_.Last(),
                u"Do you want to refresh?\nModified 2 items will be discarded.\n\nDo you want to refresh?");
      EXPECT_EQ(boxes_.LastCaption(), u"QUESTION");
    }
    EXPECT_EQ(Requests("erp/clients_list"), c.fetches);
    // The text of the waiting window is looked up just when there is a fetch, so a refused refresh
    // must not ask for it.
    EXPECT_EQ(host_.AskedKeyword(u"fetching.data"), c.fetches == 1);
    EXPECT_EQ(host_.waitingShown, 0);
    if (c.answer == IDNO && c.modified) {
      EXPECT_EQ(view_->m_wndMoney.GetModifiedCount(), 2);
    }
  }
}

// The page count is rounded up and the last entry shows what is left: 25 by 10 gives three pages,
// the last with 5. An exact 20 gives two full pages and no empty third. A total of 0 leaves the
// combo empty with the selection at -1.
TEST_F(QuordelViewTest, PageComboListsThePagesOfTheTotal) {
  struct Case {
    int total, size, current;
    std::vector<std::u16string> texts;
  } cases[] = {
      {25, 10, 2, {u"Page 1 : 10", u"Page 2 : 10", u"Page 3 : 5"}},
      {20, 10, 1, {u"Page 1 : 10", u"Page 2 : 10"}},
      {3, 10, 1, {u"Page 1 : 3"}},
      {0, 10, 1, {}},
  };
  ASSERT_NE(view_->m_cbPage, nullptr);
  for (const Case& c : cases) {
    view_->m_nTotalCount = c.total;
    view_->m_nPageSize = c.size;
    view_->m_nCurPage = c.current;
    view_->RebuildPageCombo();
    EXPECT_EQ(view_->m_nPageCount, static_cast<int>(c.texts.size())) << c.total;
    ASSERT_EQ(view_->m_cbPage->GetCount(), static_cast<int>(c.texts.size())) << c.total;
    for (size_t i = 0; i < c.texts.size(); ++i)
      EXPECT_EQ(std::u16string(view_->m_cbPage->GetLBText(static_cast<int>(i)).GetString()), c.texts[i]);
    EXPECT_EQ(view_->m_cbPage->GetCurSel(), c.texts.empty() ? -1 : c.current - 1) << c.total;
  }
  // A wild total from the server: the pages are counted, entries offered for the first 10,000 only.
  view_->m_nTotalCount = 2000000000;
  view_->m_nPageSize = 10;
  view_->m_nCurPage = 1;
  view_->RebuildPageCombo();
  EXPECT_EQ(view_->m_nPageCount, 200000000);
  EXPECT_EQ(view_->m_cbPage->GetCount(), 10000);
  // Row 9999 is page 10000. It still shows 10, since it is the last one offered but not the last
  // page of the total.
  EXPECT_EQ(std::u16string(view_->m_cbPage->GetLBText(9999).GetString()), u"Page 10000 : 10");
}

// kCmdPrintTarget prints the list that was clicked, while the other print commands tried here go
// by the right tab, even when the clients list was clicked before.
TEST_F(QuordelViewTest, PrintTargetFollowsTheClickedListOrTheRightTab) {
  CWnd* chosen = nullptr;
  // The hook runs in place of the print dialog, at a moment when the view has already chosen its
  // target. It notes the target and cancels, so nothing is printed.
  platform::ui::SetPrintDialogHook([&](CPrintDialog&) {
    chosen = view_->m_pPrintTarget;
    return static_cast<INT_PTR>(IDCANCEL);
  });
  CWnd* charts[] = {&view_->m_chartMonth, &view_->m_chartInOut, &view_->m_chartCategory, &view_->m_chartStore,
                    &view_->m_chartUser};
  const int tabs = view_->m_wndRightTab.GetItemCount();
  struct Case {
    int tab;
    int clicked;
    UINT command;
    CWnd* target;
  };
  std::vector<Case> cases = {
      {0, 0, quordel::kCmdPrint, &view_->m_wndMoney},
      {tabs - 1, 0, quordel::kCmdPrint, &view_->m_wndMoney},  // the clients' tab prints the money list
      {0, static_cast<int>(quordel::kClientsListId), quordel::kCmdPrintTarget, &view_->m_wndClients},
      {0, static_cast<int>(quordel::kClientsListId), quordel::kCmdPrint3, &view_->m_wndMoney},
      {0, static_cast<int>(quordel::kMoneyListId), quordel::kCmdPrintTarget, &view_->m_wndMoney},
  };
  // The chart at i sits on tab 1 + i, behind the money list. Charts that were not made have no tab
  // and get no case.
  for (int i = 0; i < 5; ++i)
    if (charts[i]->GetSafeHwnd()) {
      cases.push_back({1 + i, 0, quordel::kCmdPrint2, charts[i]});
      cases.push_back({1 + i, static_cast<int>(quordel::kClientsListId), quordel::kCmdPrint, charts[i]});
    }
  for (const Case& c : cases) {
    view_->m_wndRightTab.SetCurSel(c.tab);
    view_->m_nClickedList = c.clicked;
    // Both pointers are cleared, so a target left from the case before cannot pass for this one.
    view_->m_pPrintTarget = nullptr;
    chosen = nullptr;
    Command(c.command);
    EXPECT_EQ(chosen, c.target) << c.tab << " " << c.clicked << " " << c.command;
  }
}

TEST_F(QuordelViewTest, MoneyListPrintsToPdf) {
  const std::string dir = korvath::testing::MakeTempDir("quordel_print");
  const std::string pdf = dir + "/money.pdf";
  // Chooses the PDF device with the file as its output. If the printer cannot be set, the dialog
  // counts as cancelled and the checks on the file fail.
  platform::ui::SetPrintDialogHook([&](CPrintDialog& d) {
    return static_cast<INT_PTR>(d.SetPrinter(PRINTER_PDF_DEVICE, platform::Utf8ToWide(pdf).c_str()) ? IDOK : IDCANCEL);
  });
  view_->m_wndMoney.ResetContent(FALSE);
  for (const char16_t* title : {u"PrintedRent", u"PrintedTaxi"}) {
    auto* row = new CMoneyRptCtlRecord(91, 3, 0, 0, 12, nullptr, nullptr, 1, 4, title);
    view_->m_wndMoney.AddRecord(row);
  }
  view_->m_wndMoney.Populate();
  CXTPReportColumns* columns = view_->m_wndMoney.GetColumns();
  for (int i = 0; i < columns->GetCount(); ++i)  // the title alone, so that it prints whole
    columns->GetAt(i)->SetVisible(columns->GetAt(i)->GetItemIndex() == 10);
  view_->m_wndRightTab.SetCurSel(0);
  Command(quordel::kCmdPrint);
  EXPECT_EQ(view_->m_pPrintTarget, nullptr);  // the job has ended
  const std::string info = Shell("pdfinfo '" + pdf + "'");
  EXPECT_NE(info.find("Pages:"), std::string::npos) << info;
  // The first page drawn by poppler holds ink, and the text holds the rows.
  Shell("pdftoppm -r 50 -gray -singlefile '" + pdf + "' '" + dir + "/page'");
  // With -singlefile pdftoppm adds no page number, and -gray makes a PGM, so the name given as
  // page becomes page.pgm. If the tool did not run, the image is null and the test stops here.
  const QImage page(QString::fromStdString(dir + "/page.pgm"));
  ASSERT_FALSE(page.isNull());
  // Counts the pixels in the darker half of the grey range. More than 20 of them tell a printed
  // page from a blank one.
  int dark = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) dark += qGray(page.pixel(x, y)) < 128;
  EXPECT_GT(dark, 20);
  // The dash sends the text to standard output, where Shell picks it up.
  const std::string text = Shell("pdftotext '" + pdf + "' -");
  EXPECT_NE(text.find("PrintedRent"), std::string::npos) << text.substr(0, 300);
  EXPECT_NE(text.find("PrintedTaxi"), std::string::npos);
}

// With a null block the company and branch stay as they were set, here 3 and 8; with a block the
// view takes over its values, 5 and 6. Commands 13 and 46 both fetch, which brings the running
// count to 2, and the unknown 99 leaves it there.
TEST_F(QuordelViewTest, RunCommandWithANullBlockStillRuns) {
  view_->SetCurBranchIdx(3, 8);
  host_.Clear();
  EXPECT_EQ(view_->SendMessage(WM_VEXA_RUN_CMD, 13, 0), 0);
  EXPECT_EQ(view_->GetCurComIdx(), 3u);
  EXPECT_EQ(view_->GetCurBranchIdx(), 8u);
  EXPECT_EQ(Requests("erp/clients_list"), 1u);
  EXPECT_TRUE(host_.AskedKeyword(u"fetching.data"));
  EXPECT_TRUE(host_.AskedKeyword(u"please.wait"));
  EXPECT_EQ(host_.waitingShown, 0);
  VexaRunCmdParams_s params{};
  params.com_idx = 5;
  params.branch_idx = 6;
  EXPECT_EQ(view_->SendMessage(WM_VEXA_RUN_CMD, 46, reinterpret_cast<LPARAM>(&params)), 0);
  EXPECT_EQ(view_->GetCurComIdx(), 5u);
  EXPECT_EQ(view_->GetCurBranchIdx(), 6u);
  EXPECT_EQ(Requests("erp/clients_list"), 2u);
  view_->SendMessage(WM_VEXA_RUN_CMD, 99, 0);
  EXPECT_EQ(Requests("erp/clients_list"), 2u);
}

// The same host codes act differently by login, so the order of the steps matters: the rows added
// first must outlive 84 while logged in and are emptied by the 84 that follows the logout.
TEST_F(QuordelViewTest, HostCodesFollowTheLogin) {
  AddMoneyRow(false);
  view_->m_wndClients.AddRecord(new CClientsRptCtlRecord(71));
  view_->m_wndClients.Populate();
  // Logged in: 84 keeps the lists, 79 enables.
  EXPECT_EQ(view_->OnReceivedMsgFromManager(VEXA_MSG_TYPE_MNGR_CMD, 84, 0, 0, nullptr), 0);
  EXPECT_EQ(view_->m_wndMoney.GetRecords()->GetCount(), 1);
  EXPECT_EQ(view_->OnReceivedMsgFromManager(VEXA_MSG_TYPE_MNGR_CMD, 79, 0, 0, nullptr), 0);
  EXPECT_TRUE(view_->IsWindowEnabled());
  EXPECT_EQ(view_->OnReceivedMsgFromManager(VEXA_MSG_TYPE_MNGR_CMD, 14, 0, 0, nullptr), 0);
  EXPECT_EQ(Requests("erp/clients_list"), 1u);
  EXPECT_EQ(view_->OnReceivedMsgFromManager(VEXA_MSG_TYPE_MNGR_CMD, 55, 0, 0, nullptr), 0);
  // Type 1 goes to the view's own window: here the left-pane command.
  EXPECT_EQ(view_->OnReceivedMsgFromManager(VEXA_MSG_TYPE_WND, WM_COMMAND, quordel::kCmdToggleLeft, 0, nullptr), 0);
  EXPECT_FALSE(view_->m_bLeftShown);
  // Logged out: nothing saved, both lists emptied, the window disabled.
  user_.user_idx = 0;
  api_.ClearRequests();
  // Codes 3 and 7 still answer 0 after the logout, but no request may leave.
  EXPECT_EQ(view_->OnReceivedMsgFromManager(VEXA_MSG_TYPE_MNGR_CMD, 3, 0, 0, nullptr), 0);
  EXPECT_EQ(view_->OnReceivedMsgFromManager(VEXA_MSG_TYPE_MNGR_CMD, 7, 0, 0, nullptr), 0);
  EXPECT_TRUE(api_.requests().empty());
  EXPECT_EQ(view_->OnReceivedMsgFromManager(VEXA_MSG_TYPE_MNGR_CMD, 84, 0, 0, nullptr), 0);
  EXPECT_EQ(view_->m_wndMoney.GetRecords()->GetCount(), 0);
  EXPECT_EQ(view_->m_wndClients.GetRecords()->GetCount(), 0);
  EXPECT_FALSE(view_->IsWindowEnabled());
  // A refresh of the whole window does not bring it back while nobody is logged in; once the user
  // index is 12 again, the same call enables it.
  EXPECT_EQ(view_->RefreshWindowAll(), 0);
  EXPECT_FALSE(view_->IsWindowEnabled());
  user_.user_idx = 12;
  view_->RefreshWindowAll();
  EXPECT_TRUE(view_->IsWindowEnabled());
  // Zoom and the language message.
  EXPECT_EQ(view_->OnReqSetZoom(150), 150);
  EXPECT_EQ(view_->OnReqGetZoom(), 150);
  // The new word must be in place before the language message, because the view asks for its
  // captions anew while handling it.
  host_.keywords[u"quordel"] = u"출납부";
  view_->SendMessage(WM_VEXA_STATE_CHANGED, VEXA_CMD_SET_LANGUAGE, VEXA_LANG_KOREAN);
  EXPECT_EQ(view_->m_nCurLanguage, VEXA_LANG_KOREAN);
  EXPECT_EQ(std::u16string(view_->m_wndRightTab.GetItem(0)->GetCaption().GetString()), u"출납부");
}

TEST_F(QuordelViewTest, SettingsFullScreenAndColumnWidthsGoToTheHost) {
  Command(quordel::kCmdSettings);
  const std::vector<gelphin_test::HostCall> asked = host_.Find(VEXA_NOTI_MAIN_FRAME, VEXA_MF_LOCK_JOB);
  ASSERT_EQ(asked.size(), 1u);
  // The request number travels in a field of type double, hence 34.0.
  EXPECT_EQ(asked[0].a, 34.0);
  // The whole block goes (user index, flag at 105, the module code from 106).
  EXPECT_NE(asked[0].data, nullptr);
  EXPECT_EQ(asked[0].d1, 2626u);

  // Plays the full-screen frame. The view moves its money list into this window and tells the host
  // which window it moved.
  CWnd holder;
  ASSERT_TRUE(holder.CreateEx(0, AfxRegisterWndClass(0), u"full", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr));
  EXPECT_EQ(view_->OnReqShowWindow(VEXA_SHOW_FULL_SCREEN, 0, &holder, 0), 1);
  EXPECT_EQ(::GetParent(view_->m_wndMoney.GetSafeHwnd()), holder.GetSafeHwnd());
  const std::vector<gelphin_test::HostCall> full = host_.Find(VEXA_NOTI_MAIN_FRAME, VEXA_MF_FULL_SCREEN);
  ASSERT_EQ(full.size(), 1u);
  EXPECT_EQ(full[0].data, &view_->m_wndMoney);
  EXPECT_EQ(view_->m_nShowMode, VEXA_SHOW_FULL_SCREEN);
  EXPECT_TRUE(view_->IsFullScreenMode());
  ::SetParent(view_->m_wndMoney.GetSafeHwnd(), view_->m_wndRightTab.GetSafeHwnd());
  // The list went back to its tab first, as destroying a window also destroys its children.
  holder.DestroyWindow();

  // A hidden column and a changed width go back when the window goes.
  view_->m_nClickedList = static_cast<int>(quordel::kMoneyListId);
  view_->m_nClickedCol = 2;
  Command(quordel::kCmdHideColumn);
  EXPECT_FALSE(view_->m_wndMoney.GetColumns()->Find(2)->IsVisible());
  EXPECT_TRUE(view_->m_bColumnsChanged);
  // Taken now, because the list is gone after DestroyWindow. A question mark stands before the
  // width of a hidden column, so with column 2 hidden the text begins 70;?70;70; and the width
  // itself is kept.
  const std::u16string widths = CQuordelView::ColumnWidthsText(view_->m_wndMoney);
  EXPECT_EQ(widths.substr(0, 10), u"70;?70;70;");
  host_.Clear();
  view_->DestroyWindow();
  view_ = nullptr;
  std::vector<std::u16string> saved;
  // Keyword calls are left out, since quordel is also a keyword and would turn up here with the
  // same first text. What remains are the service calls that carry the module code, with the
  // widths in the second text.
  for (const gelphin_test::HostCall& c : host_.calls)
    if (c.type == VEXA_NOTI_SERVICE && c.t1 == u"quordel" && c.code != VEXA_SVC_GET_KEYWORD) saved.push_back(c.t2);
  EXPECT_NE(std::find(saved.begin(), saved.end(), widths), saved.end());
}

TEST_F(QuordelViewTest, PopulatedViewAsAUserSeesIt) {
  Show();
  view_->m_nTrackerPos = 240;
  // Setting the position alone moves nothing; the layout call places the panes around it.
  view_->RefreshWindow(0, 0, nullptr, nullptr, nullptr, nullptr, u'\t', 0);
  for (const char16_t* title : {u"Rent", u"Taxi", u"Lunch"}) {
    view_->m_wndMoney.AddRecord(new CMoneyRptCtlRecord(91, 3, 0, 0, 12, nullptr, nullptr, 1, 4, title));
  }
  view_->m_wndMoney.Populate();
  view_->Invalidate();
  // Lets the pending paint messages run before the grab, which would otherwise show the view
  // without the new rows.
  gelphin_test::Pump();
  const QImage shot = korvath::testing::GrabImage(view_->m_hWnd);
  ASSERT_FALSE(shot.isNull());
  CRect client;
  view_->GetClientRect(&client);
  EXPECT_EQ(shot.width(), client.Width());
  // The grab covers the client area at its full size, so the points below are plain client
  // coordinates: the bar covers 237 to 243, x 100 lies in the left pane and x 500 in the right
  // one.
  EXPECT_EQ(shot.height(), client.Height());
  // The splitter bar in the button shadow colour between the panes.
  EXPECT_EQ(korvath::testing::ColourAt(shot, 240, 300), ::GetSysColor(COLOR_BTNSHADOW));
  // Both panes drew something that is not the bar's colour.
  EXPECT_NE(korvath::testing::ColourAt(shot, 100, 300), ::GetSysColor(COLOR_BTNSHADOW));
  EXPECT_NE(korvath::testing::ColourAt(shot, 500, 300), ::GetSysColor(COLOR_BTNSHADOW));
  // Kept beside the test program for a look.
  EXPECT_TRUE(shot.save(QString::fromStdString(std::string(KV_QUORDEL_OUTPUT_DIR) + "/quordel_view.png"), "PNG"));
}

// A change alone just marks the range; closing the calendar refreshes when the mark is set, then
// clears it. The expected numbers are running totals, so the 1 at closing the end date unchanged
// means that nothing was added.
TEST_F(QuordelViewTest, DatePickersRefreshWhenClosedAfterAChange) {
  struct Step {
    UINT id, code;
    size_t refreshes;
  } steps[] = {
      {quordel::kStartDateId, DTN_CLOSEUP, 0},  // closed without a change
      {quordel::kStartDateId, DTN_DATETIMECHANGE, 0}, {quordel::kStartDateId, DTN_CLOSEUP, 1},
      {quordel::kEndDateId, DTN_CLOSEUP, 1},          {quordel::kEndDateId, DTN_DATETIMECHANGE, 1},
      {quordel::kEndDateId, DTN_CLOSEUP, 2},
  };
  ASSERT_TRUE(view_->m_dtFilterStart.GetSafeHwnd());
  SYSTEMTIME picked{};
  picked.wYear = 2026;
  picked.wMonth = 3;
  picked.wDay = 14;
  // Sets the date from code. The first step still expects no refresh on closing, so this must not
  // count as a change by the user.
  view_->m_dtFilterStart.SetTime(&picked);
  for (const Step& s : steps) {
    // Just the common header is sent. A handler that read the longer date structure would run past
    // the end of nm.
    NMHDR nm{};
    nm.hwndFrom = (s.id == quordel::kStartDateId ? view_->m_dtFilterStart : view_->m_dtFilterEnd).GetSafeHwnd();
    nm.idFrom = s.id;
    nm.code = s.code;
    view_->SendMessage(WM_NOTIFY, s.id, reinterpret_cast<LPARAM>(&nm));
    EXPECT_EQ(Requests("erp/clients_list"), s.refreshes) << s.id << " " << s.code;
  }
  // The date comes from the picker itself, as the messages above carry none.
  EXPECT_EQ(view_->m_stStart.wYear, 2026);
  EXPECT_EQ(view_->m_stStart.wMonth, 3);
  EXPECT_EQ(view_->m_stStart.wDay, 14);
  EXPECT_FALSE(view_->m_bRangeChanged);
}

TEST_F(QuordelViewTest, SearchTakesTheKeywordFromTheBoxAndCardComboTheCode) {
  ASSERT_NE(view_->m_editKeyword, nullptr);
  view_->m_editKeyword->SetEditText(u"rent");
  // Built by hand like the notification the toolbar sends when an entry is confirmed. The view
  // needs the control pointer as well as the id.
  NMXTPCONTROL note{};
  note.hdr.hwndFrom = view_->m_wndToolBar.GetSafeHwnd();
  note.hdr.idFrom = quordel::kKeywordEditId;
  note.hdr.code = CBN_XTP_EXECUTE;
  note.pControl = view_->m_editKeyword;
  view_->SendMessage(WM_NOTIFY, quordel::kKeywordEditId, reinterpret_cast<LPARAM>(&note));
  EXPECT_EQ(std::u16string(view_->m_strSearch.GetString()), u"rent");
  EXPECT_EQ(Requests("erp/clients_list"), 1u);
  EXPECT_EQ(host_.waitingShown, 0);
  // The search text is kept, not sent.
  EXPECT_EQ(Field(LastOf("erp/clients_list"), "q"), "<none>");
  view_->m_editKeyword->SetEditText(u"taxi");
  // The search button takes the text from the box too, so taxi replaces rent without a
  // notification from the edit control.
  Command(quordel::kCmdSearch);
  EXPECT_EQ(std::u16string(view_->m_strSearch.GetString()), u"taxi");
  EXPECT_EQ(Requests("erp/clients_list"), 2u);

  // Row 2 holds the code 4, as the codes are 1, 2 and 4. The member must end up with the code and
  // not the row.
  view_->m_cbCard->SetCurSel(2);
  // The rest of the notification is reused, so the code is still CBN_XTP_EXECUTE.
  note.hdr.idFrom = quordel::kCardComboId;
  note.pControl = view_->m_cbCard;
  view_->SendMessage(WM_NOTIFY, quordel::kCardComboId, reinterpret_cast<LPARAM>(&note));
  EXPECT_EQ(view_->m_nCardCompany, 4);
}

TEST_F(QuordelViewTest, CommandStatesCopyAllAndTheImportJobBody) {
  CXTPControls* controls = view_->m_wndToolBar.GetControls();
  ASSERT_TRUE(controls->FindControl(57603) && controls->FindControl(987) && controls->FindControl(481));
  // The level has to be above the editor's: one more is enough, the editor's own level is not.
  struct Case {
    BYTE level;
    BOOL enabled;
  } cases[] = {{90, TRUE}, {VEXA_USER_LEVEL_EDITOR + 1, TRUE}, {VEXA_USER_LEVEL_EDITOR, FALSE}};
  for (const Case& c : cases) {
    user_.level = c.level;
    // Asks for the button states directly. The level is read from user_ at that moment, so a
    // changed login shows at the next update.
    view_->m_wndToolBar.OnUpdateCmdUI();
    EXPECT_EQ(controls->FindControl(57603)->GetEnabled(), c.enabled) << int(c.level);
    // Refresh does not depend on the level.
    EXPECT_TRUE(controls->FindControl(481)->GetEnabled());
  }
  // The button of the left pane toggle: its check mark follows whether the pane is shown.
  auto* left = dynamic_cast<CXTPControlButton*>(controls->FindControl(987));
  ASSERT_NE(left, nullptr);
  EXPECT_TRUE(left->GetChecked());
  Command(quordel::kCmdToggleLeft);
  view_->m_wndToolBar.OnUpdateCmdUI();
  EXPECT_FALSE(left->GetChecked());

  view_->m_wndMoney.ResetContent(FALSE);
  for (const char16_t* title : {u"CopiedRent", u"CopiedTaxi"})
    view_->m_wndMoney.AddRecord(new CMoneyRptCtlRecord(91, 3, 0, 0, 12, nullptr, nullptr, 1, 4, title));
  view_->m_wndMoney.Populate();
  // Puts a known text on the clipboard, so rows left there by an earlier copy cannot satisfy the
  // checks.
  QApplication::clipboard()->setText(QStringLiteral("before"));
  Command(quordel::kCmdCopyAll);
  // The rows as an HTML table.
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  const QString text = data->html();
  EXPECT_TRUE(text.contains(QStringLiteral("<table")));
  EXPECT_TRUE(text.contains(QStringLiteral("CopiedRent"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("CopiedTaxi")));

  // The job body keeps the progress pair and answers -1, whatever the job.
  callbackdef_work_progress progress = [](void*, int, int, double, double, int, DWORD, int, LPCTSTR, int,
                                          void*) -> int { return 0; };
  // Both kept values are checked again for each job, with the function cleared first, so the
  // second and third jobs cannot pass on what the first one stored.
  for (BYTE job : {10, 11, 12}) {
    view_->m_nJobNum = job;
    view_->m_pfnProgress = nullptr;
    int context = 0;
    EXPECT_EQ(view_->DoThread_Proc(u"job", 0, &context, progress), -1) << int(job);
    EXPECT_EQ(view_->m_pProgressContext, &context);
    EXPECT_NE(view_->m_pfnProgress, nullptr);
  }
}

// With tab 0 chosen and no list clicked, the preview opens on the money list, has at least one
// page and raises no message box.
TEST_F(QuordelViewTest, PreviewOpensOnTheChosenTarget) {
  view_->m_wndRightTab.SetCurSel(0);
  Command(quordel::kCmdPreview);
  CPrintPreviewWnd* preview = CPrintPreviewWnd::GetActive();
  ASSERT_NE(preview, nullptr);
  EXPECT_GE(preview->GetPageCount(), 1);
  EXPECT_TRUE(boxes_.shown.empty());
  // Closed by hand, so that no preview is left active for the next test.
  preview->Close();
}

// The profile is not cleared between the two views, so the second one must start from what the
// first wrote when its window was destroyed.
TEST_F(QuordelViewTest, ProfileValuesRoundTripThroughTheWindowsEnd) {
  view_->m_nTrackerPos = 180;
  view_->m_nScene = 2;
  view_->DestroyWindow();
  view_ = nullptr;
  EXPECT_EQ(platform::AppProfile().GetProfileInt(u"Settings", u"TrackerPos", -1), 180);
  EXPECT_EQ(platform::AppProfile().GetProfileInt(u"Settings", u"lastScene", -1), 2);
  ASSERT_GT(CreatePluginModules("money"), 0);  // the frame's running count
  CQuordelView* again = PluginView<CQuordelView>(0, "CQuordelView");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->m_nTrackerPos, 180);
  // The saved position starts equal to the current one, so a first hide and show returns to 180.
  EXPECT_EQ(again->m_nTrackerSaved, 180);
  EXPECT_EQ(again->m_nScene, 2);
  // Another login record; with the refresh flag the window follows it.
  login_info_s nobody{};
  again->SetLoginRecord(&nobody, nullptr, TRUE);
  EXPECT_FALSE(again->IsWindowEnabled());
  // Without the refresh flag the record is exchanged but the window keeps its state, so it stays
  // disabled although a user is logged in again.
  again->SetLoginRecord(&user_, nullptr, FALSE);
  EXPECT_FALSE(again->IsWindowEnabled());
  EXPECT_EQ(again->ReservedOperation(1, 2, 3, 4), 0);
}

}  // namespace

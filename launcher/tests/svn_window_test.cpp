// The Subversion page as a window: an offscreen page over a real SQLite
// database with the page's tables and view and a real root folder; its
// lists, menus, notifications, log view and the main window's hook.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app_run_setting.h"
#include "choice_helpers.h"
#include "launcher_process.h"
#include "login_info.h"
#include "main_wnd.h"
#include "main_wnd_env.h"
#include "message_boxes.h"
#include "platform/sys/profile.h"
#include "platform/ui/app.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/win_qt.h"
#include "run_settings.h"
#include "search_condition.h"
#include "svn_server_dlg.h"
#include "svn_tables.h"
#include "test_helpers.h"

namespace fs = std::filesystem;
using korvath::testing::U;
using korvath::testing::W;
using korvath::testing::Win;
using svn_test::Count;

namespace {

void WriteAll(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::u16string Caption(CXTPReportRecord* record, int cell) {
  CXTPReportRecordItem* item = record ? record->GetItem(cell) : nullptr;
  return item ? std::u16string(item->GetCaption(nullptr).GetString()) : u"<none>";
}

// The menus the page tracks, answered without a user: each request's items
// are recorded and `choose` picks the command.
struct PopupMenus {
  struct Shown {
    std::vector<std::u16string> texts;
    std::vector<UINT> ids;
    std::vector<bool> enabled;
    bool Enabled(UINT id) const {
      for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == id) return enabled[i];
      return false;
    }
  };
  std::vector<Shown> shown;
  UINT choose = 0;
  PopupMenus() {
    platform::ui::SetPopupMenuTestHook([this](const platform::ui::PopupMenuRequest& r) {
      Shown s;
      for (int i = 0; i < ::GetMenuItemCount(r.menu); ++i) {
        TCHAR buf[128] = {};
        ::GetMenuString(r.menu, static_cast<UINT>(i), buf, 128, MF_BYPOSITION);
        const UINT id = ::GetMenuItemID(r.menu, i);
        if (!id) continue;  // separators
        s.texts.push_back(buf);
        s.ids.push_back(id);
        s.enabled.push_back(!(::GetMenuState(r.menu, id, MF_BYCOMMAND) & MF_GRAYED));
      }
      shown.push_back(s);
      return choose;
    });
  }
  ~PopupMenus() { platform::ui::SetPopupMenuTestHook(nullptr); }
};

class SvnWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    char tmpl[] = "/tmp/kv_svnwin_XXXXXX";
    base_ = mkdtemp(tmpl);
    root_ = base_ + "/repos";
    fs::create_directories(root_ + "/team/web");
    // The root's common authz: one rule the page imports as it starts.
    WriteAll(root_ + "/_conf/authz", "[groups]\nadmins = kim\n[proj:/]\n@all = r\n@admins = rw\n");
    ASSERT_EQ(sqlite3_open((base_ + "/svn.db").c_str(), &db_), SQLITE_OK);
    ASSERT_TRUE(svn_test::CreateSvnTables(db_));
    ASSERT_TRUE(svn_test::AddUser(db_, 1, {1, "kim", "Kim", "kim-Pw1", 1, 1, 0, 10}));
    ASSERT_TRUE(svn_test::AddUser(db_, 1, {2, "lee", "Lee", "lee-Pw2", 0, 1, 0, 10}));
    ASSERT_TRUE(svn_test::Exec(db_, "INSERT INTO WX_DEPT_INFO VALUES (10, 1, 0, 'dev', 'Development', 1, 1);"));
    platform::ApplicationProfile& p = platform::AppProfile();
    p.WriteProfileString(u"Settings", u"SVN-WorkFolder-1", (Win(root_) + u"\\").c_str());
    p.WriteProfileInt(u"Settings", u"SVN-m_nMaxSvnDirDepth-1", 1);
    p.WriteProfileInt(u"Settings", u"SVN-m_nSvnPort-1", 3690);
    p.WriteProfileInt(u"Settings", u"SVN-StartServerOnCreated-1", 0);
    ASSERT_TRUE(host_.CreateEx(0, AfxRegisterWndClass(0), u"host", WS_OVERLAPPEDWINDOW, 0, 0, 1000, 700, nullptr,
                               nullptr));
    page_.SetCompanyIndexPtr(&company_);
    page_.SetTypeIndex(1);
    page_.SetDatabase(db_);
    ASSERT_TRUE(page_.Create(IDD_SVN_SERVER_DLG, &host_));
    page_.MoveWindow(0, 0, 980, 660);
    page_.ShowWindow(SW_SHOW);
    host_.ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    if (page_.GetSafeHwnd()) page_.DestroyWindow();
    if (host_.GetSafeHwnd()) host_.DestroyWindow();
    platform::ui::PumpMessages();
    sqlite3_close(db_);
    std::error_code ec;
    fs::remove_all(base_, ec);
  }
  // Tree rows "team" (a folder) and "team/web" (a repository) as the scan shows them.
  CSVNRepoRecord* AddTreeRows() {
    auto* team = new CSVNRepoRecord(0, u"team", u"team", u"", FALSE, FALSE, FALSE);
    auto* web = new CSVNRepoRecord(7, u"web", u"web", u"site", TRUE, FALSE, FALSE);
    page_.RepoList().AddRecord(team);
    team->GetChilds()->Add(web);
    team->SetExpanded(TRUE);
    page_.RepoList().Populate();
    return web;
  }
  CXTPReportRow* RowOf(CMyReportCtrl& list, CXTPReportRecord* record) {
    CXTPReportRows* rows = list.GetRows();
    for (int i = 0; i < rows->GetCount(); ++i)
      if (rows->GetAt(i)->GetRecord() == record) return rows->GetAt(i);
    return nullptr;
  }
  void Click(UINT id) { page_.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

  int company_ = 1;
  std::string base_, root_;
  sqlite3* db_ = nullptr;
  CWnd host_;
  CSVNServerDlg page_;
};

// The page as it starts: its tabs and four lists (columns as their rows
// have cells), the group list from the tables, the root's authz imported,
// the access list's "/" row and the server controls stopped.
TEST_F(SvnWindowTest, CreationFillsTheListsAndImportsTheRootAuthz) {
  EXPECT_EQ(page_.RepoTab().GetItem(0)->GetCaption(), u"저장소");
  EXPECT_EQ(page_.GroupTab().GetItem(0)->GetCaption(), u"User Groups");
  EXPECT_EQ(page_.AuthTab().GetItem(0)->GetCaption(), u"Auth Users");
  EXPECT_EQ(page_.AuthTab().GetItem(1)->GetCaption(), u"Scores");
  EXPECT_EQ(page_.AuthTab().GetItem(1)->GetHandle(), page_.ScoreList().GetSafeHwnd());

  const SYSTEMTIME date{2026, 5, 0, 6, 0, 0, 0, 0};
  CSVNRepoRecord repo(1, u"a", u"a", u"", TRUE, FALSE, FALSE);
  CSVNUserGroupRecord group(1, u"g", 0, u"", u"");
  CSVNAuthRecord auth(0, 0, 0, 0, u"/", u"", u"", TRUE, TRUE, u"", FALSE);
  CSvnLogRecord log(1, u"c", 1, u"kim", u"t", u"d", &date, 5, 1, 2.5, 3.5);
  EXPECT_EQ(page_.RepoList().GetColumns()->GetCount(), repo.GetItemCount());
  EXPECT_EQ(page_.GroupList().GetColumns()->GetCount(), group.GetItemCount());
  EXPECT_EQ(page_.AuthList().GetColumns()->GetCount(), auth.GetItemCount());
  // The score list's columns end at the score: the total cell has no column.
  EXPECT_EQ(page_.ScoreList().GetColumns()->GetCount(), log.GetItemCount() - 1);

  // admins (kim), all (kim, lee), then the department's team.
  CXTPReportRecords* groups = page_.GroupList().GetRecords();
  ASSERT_EQ(groups->GetCount(), 3);
  EXPECT_EQ(Caption(groups->GetAt(0), 3), u"admins");
  EXPECT_EQ(Caption(groups->GetAt(0), 5), u"kim");
  EXPECT_EQ(Caption(groups->GetAt(1), 3), u"all");
  EXPECT_EQ(Caption(groups->GetAt(2), 3), u"team_dev");

  EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM WX_SVN_AUTH_VIEW WHERE repo_path = 'proj'"), 2);

  CXTPReportRecords* access = page_.AuthList().GetRecords();
  ASSERT_EQ(access->GetCount(), 1);
  auto* slash = dynamic_cast<CSVNAuthRecord*>(access->GetAt(0));
  ASSERT_NE(slash, nullptr);
  EXPECT_EQ(slash->Folder(), u"/");
  EXPECT_EQ(slash->Access(), 3);

  EXPECT_EQ(page_.StartButton().GetWindowText(), u"SVN 시작");
  EXPECT_EQ(page_.GetDlgItemText(IDC_SVN_PORT_EDIT), u"3690");
  EXPECT_EQ(page_.FolderEdit().GetWindowText(), Win(root_) + u"\\");
  const std::u16string clock = page_.GetDlgItemText(IDC_SVN_CLOCK);
  EXPECT_NE(clock.find(u" [Sch:"), std::u16string::npos) << U(clock);
  auto* combo = static_cast<CComboBox*>(page_.GetDlgItem(IDC_SVN_DEPTH_COMBO));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->GetCount(), 2);
  EXPECT_EQ(GfxComboBoxGetCurValue(combo, 0), 1);
}

// Selecting a repository row loads its access rows and captions the tab;
// a folder row above the repository level empties the list.
TEST_F(SvnWindowTest, SelectingTreeRowsShowsTheirAccessRows) {
  ASSERT_EQ(page_.StoreAccessRule(1, 1, 0, 0, "team/web", 0, "/", 0, -1, 1), 1);
  CSVNRepoRecord* web = AddTreeRows();
  page_.SetRepositoryDepth(2);
  page_.m_nMaxDepth = 3;

  CXTPReportRow* webRow = RowOf(page_.RepoList(), web);
  ASSERT_NE(webRow, nullptr);
  int level = 0;
  BOOL isRepo = FALSE;
  EXPECT_EQ(page_.GetRowPath(webRow, u'\\', 3, &level, &isRepo), u"team\\web");
  EXPECT_EQ(level, 2);
  EXPECT_TRUE(isRepo);

  page_.RepoList().ClickRow(webRow, nullptr, false, false);
  EXPECT_EQ(page_.SelectedRepoPath(), u"team/web");
  EXPECT_EQ(page_.AuthTab().GetItem(0)->GetCaption(), u"Auth Users : team/web");
  ASSERT_EQ(page_.AuthList().GetRecords()->GetCount(), static_cast<int>(page_.AccessRows().size()));
  bool all = false;
  for (int i = 0; i < page_.AuthList().GetRecords()->GetCount(); ++i) {
    auto* r = dynamic_cast<CSVNAuthRecord*>(page_.AuthList().GetRecords()->GetAt(i));
    if (r && r->Id() == u"@all") all = r->Access() == 1;
  }
  EXPECT_TRUE(all);

  page_.RepoList().ClickRow(RowOf(page_.RepoList(), web->GetParentRecord()), nullptr, false, false);
  EXPECT_EQ(page_.SelectedRepoPath(), u"team");
  EXPECT_EQ(page_.AuthTab().GetItem(0)->GetCaption(), u"Auth Users * Please select repository *");
  EXPECT_EQ(page_.AuthList().GetRecords()->GetCount(), 0);
}

// The buttons' menus and the lists' context menus: their items, the enable
// rules by depth, and the chosen command reaching its handler.
TEST_F(SvnWindowTest, MenusRouteTheirCommands) {
  korvath::testing::MessageBoxes boxes;
  PopupMenus menus;

  Click(IDC_SVN_REFRESH_BTN);
  ASSERT_EQ(menus.shown.size(), 1u);
  EXPECT_EQ(menus.shown[0].texts,
            (std::vector<std::u16string>{u"Refresh...", u"Check SVN Repository Revision", u"SVN Log && Calculate Score"}));

  // "L": the password file chosen in the dialog is counted and reported.
  WriteAll(root_ + "/_conf/passwd", "[users]\nkim = a\nlee = b\n");
  platform::ui::SetFileDialogTestHook([&](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& out) {
    EXPECT_TRUE(r.open);
    out = {Win(root_ + "/_conf/passwd")};
    return true;
  });
  menus.choose = ID_SVN_LOAD_PASSWD;
  Click(IDC_SVN_LOAD_BTN);
  EXPECT_EQ(menus.shown.back().ids, (std::vector<UINT>{ID_SVN_LOAD_PASSWD, ID_SVN_LOAD_AUTHZ}));
  EXPECT_EQ(boxes.Last(), u"2 Users(with password) is loaded.");
  platform::ui::SetFileDialogTestHook(nullptr);

  // The tree's menu at depth 1 with max depth 1: backup and initialise yes, child folders no.
  CSVNRepoRecord* web = AddTreeRows();
  CXTPReportRecord* team = web->GetParentRecord();
  page_.SetRepositoryDepth(1);
  page_.RepoList().ClickRow(RowOf(page_.RepoList(), team), nullptr, false, false);
  std::vector<std::u16string> opened;
  platform::ui::SetShellExecuteTestHook([&](const platform::ui::ShellExecuteRequest& r) {
    opened.push_back(r.operation + u"|" + r.file);
    return true;
  });
  menus.choose = ID_SVN_OPEN_EXPLORER;
  page_.RepoList().RightClick(RowOf(page_.RepoList(), team), page_.RepoList().GetColumns()->GetAt(2), POINT{5, 5});
  platform::ui::SetShellExecuteTestHook(nullptr);
  const PopupMenus::Shown& work = menus.shown.back();
  EXPECT_EQ(work.texts.size(), 11u);
  EXPECT_TRUE(work.Enabled(ID_SVN_BACKUP_REPO));
  EXPECT_TRUE(work.Enabled(ID_SVN_INIT_REPO));
  EXPECT_FALSE(work.Enabled(ID_SVN_BACKUP_ALL));
  EXPECT_FALSE(work.Enabled(ID_SVN_ADD_CHILD));
  EXPECT_EQ(opened, (std::vector<std::u16string>{u"explore|" + Win(root_) + u"\\team"}));
  EXPECT_EQ(page_.LastMenuContext().listId, static_cast<UINT>(IDC_SVN_REPO_LIST));
  EXPECT_EQ(page_.LastMenuContext().record, team);
  EXPECT_EQ(page_.LastMenuContext().column, 2);

  // A greyed item chosen anyway does nothing; sent as a command it is refused with its message.
  const size_t before = boxes.shown.size();
  menus.choose = ID_SVN_ADD_CHILD;
  page_.RepoList().RightClick(RowOf(page_.RepoList(), team), nullptr, POINT{5, 5});
  EXPECT_EQ(boxes.shown.size(), before);
  Click(ID_SVN_ADD_CHILD);
  EXPECT_EQ(boxes.Last(), u"자식 노드를 추가할 수 없습니다. (Cannot add child more than 1-depth node)");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");

  // The access list's menu holds its one item.
  menus.choose = 0;
  page_.AuthList().RightClick(page_.AuthList().GetRows()->GetAt(0), nullptr, POINT{5, 5});
  EXPECT_EQ(menus.shown.back().ids, (std::vector<UINT>{ID_SVN_RANDOM_PASSWORD}));
  EXPECT_EQ(page_.LastMenuContext().listId, static_cast<UINT>(IDC_SVN_AUTH_LIST));

  // Command 1509: the settings-saved report.
  Click(ID_SVN_RESCAN_SAVED);
  EXPECT_EQ(boxes.Last(), u"환경설정을 성공적으로 저장했습니다.");
  EXPECT_EQ(boxes.LastCaption(), u"설정 저장 성공");
}

// Ticking a box of the access list stores the rule under the selected
// repository; a folder typed with a trailing '/' loses it and gets a new row.
TEST_F(SvnWindowTest, EditingTheAccessListStoresRules) {
  ASSERT_EQ(page_.StoreAccessRule(1, 1, 0, 0, "team/web", 0, "/", 0, -1, 1), 1);
  CSVNRepoRecord* web = AddTreeRows();
  page_.SetRepositoryDepth(2);
  page_.m_nMaxDepth = 3;
  page_.RepoList().ClickRow(RowOf(page_.RepoList(), web), nullptr, false, false);
  CMyReportCtrl& list = page_.AuthList();
  // The stored rule of @all (read): tick write.
  CXTPReportRecords* records = list.GetRecords();
  CSVNAuthRecord* record = nullptr;
  for (int i = 0; i < records->GetCount(); ++i)
    if (Caption(records->GetAt(i), 6) == u"@all") record = dynamic_cast<CSVNAuthRecord*>(records->GetAt(i));
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->Access(), 1);
  list.ToggleCheck(RowOf(list, record), list.GetColumns()->GetAt(9));
  EXPECT_EQ(record->Access(), 3);
  EXPECT_EQ(Count(db_, "SELECT auth_flag FROM WX_SVN_AUTH_VIEW WHERE repo_path = 'team/web' AND group_idx = -1"), 3);
  EXPECT_TRUE(record->IsModified());

  const int count = records->GetCount();
  list.CommitEdit(RowOf(list, records->GetAt(0)), list.GetColumns()->GetAt(5), u"/trunk/");
  records = list.GetRecords();
  ASSERT_EQ(records->GetCount(), count + 1);
  EXPECT_EQ(Caption(records->GetAt(0), 5), u"/trunk");
  EXPECT_TRUE(dynamic_cast<CMyReportRecordBase*>(records->GetAt(0))->IsModified());
  CXTPReportRecord* added = records->GetAt(1);
  EXPECT_EQ(Caption(added, 5), u"/trunk");
  EXPECT_EQ(Caption(added, 0), u"*");
  ASSERT_NE(list.GetFocusedRow(), nullptr);
  EXPECT_EQ(list.GetFocusedRow()->GetRecord(), added);
}

// A column dragged wider (a notification that carries no row) leaves the
// lists and their rows as they were.
TEST_F(SvnWindowTest, ResizingTheListsColumnsIsHarmless) {
  ASSERT_EQ(page_.StoreAccessRule(1, 1, 0, 0, "team/web", 0, "/", 0, -1, 1), 1);
  CSVNRepoRecord* web = AddTreeRows();
  page_.SetRepositoryDepth(2);
  page_.RepoList().ClickRow(RowOf(page_.RepoList(), web), nullptr, false, false);
  const size_t rows = page_.AccessRows().size();
  ASSERT_GT(rows, 4u);
  const int rules = Count(db_, "SELECT COUNT(*) FROM WX_SVN_REPOS_AUTH");
  for (CMyReportCtrl* list : {&page_.AuthList(), &page_.RepoList(), &page_.GroupList()}) {
    CXTPReportColumns* columns = list->GetColumns();
    for (int i = 0; i < columns->GetCount(); ++i) {
      CXTPReportColumn* column = columns->GetAt(i);
      list->ResizeColumn(column, column->GetWidth() + 7);
    }
  }
  EXPECT_EQ(page_.AccessRows().size(), rows);
  EXPECT_EQ(page_.AuthList().GetRecords()->GetCount(), static_cast<int>(rows));
  EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM WX_SVN_REPOS_AUTH"), rules);
}

// The check boxes and the depth combo set the page's fields; Enter and
// Escape leave the page; Cancel hides it; destroying it saves the settings.
TEST_F(SvnWindowTest, ControlsKeysAndDestroy) {
  auto* shared = static_cast<CButton*>(page_.GetDlgItem(IDC_SVN_SHARED_CONF_CHECK));
  shared->SetCheck(BST_CHECKED);
  Click(IDC_SVN_SHARED_CONF_CHECK);
  EXPECT_TRUE(page_.m_bSharedAccessFiles);
  auto* combo = static_cast<CComboBox*>(page_.GetDlgItem(IDC_SVN_DEPTH_COMBO));
  GfxComboBoxSetCurSelByValue(combo, 3);
  page_.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SVN_DEPTH_COMBO, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(combo->GetSafeHwnd()));
  EXPECT_EQ(page_.m_nMaxDepth, 3);

  // Escape and Enter typed into the port edit leave the page as it is.
  QWidget* port = platform::ui::WidgetOf(page_.GetDlgItem(IDC_SVN_PORT_EDIT)->GetSafeHwnd());
  ASSERT_NE(port, nullptr);
  for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
    QTest::keyClick(port, key);
    platform::ui::PumpMessages();
    EXPECT_TRUE(page_.IsWindowVisible()) << key;
  }
  Click(IDOK);
  EXPECT_TRUE(page_.IsWindowVisible());
  Click(IDCANCEL);
  EXPECT_TRUE(page_.GetSafeHwnd() != nullptr);
  EXPECT_FALSE(page_.IsWindowVisible());

  page_.FolderEdit().SetWindowText((Win(base_) + u"\\other").c_str());
  page_.SetDlgItemText(IDC_SVN_PORT_EDIT, u"3701");
  page_.ReadControls();
  EXPECT_EQ(page_.m_nPort, 3701);
  page_.DestroyWindow();
  platform::ApplicationProfile& p = platform::AppProfile();
  EXPECT_EQ(p.GetProfileString(u"Settings", u"SVN-WorkFolder-1"), Win(base_) + u"\\other\\");
  EXPECT_EQ(p.GetProfileInt(u"Settings", u"SVN-m_nMaxSvnDirDepth-1", 0), 3u);
  EXPECT_EQ(p.GetProfileInt(u"Settings", u"SVN-m_nSvnPort-1", 0), 3701u);
  EXPECT_EQ(p.GetProfileInt(u"Settings", u"SVN-m_bSvnCommonConfFile-1", 0), 1u);
}

// Log entries reach the view (the second text only there); a worker's
// entries and control updates arrive through the UI thread's queue.
TEST_F(SvnWindowTest, LogViewAndServerControlsFromAWorker) {
  CEdit& view = page_.LogView();
  view.SetWindowText(u"");
  const std::u16string second = u" (details)\r\n";
  page_.AppendLog(u"first\r\n", &second, FALSE);
  EXPECT_EQ(view.GetWindowText(), u"first\n (details)\n");  // the edit keeps line breaks as LF
  EXPECT_EQ(page_.LogText().substr(page_.LogText().size() - 7), u"first\r\n");

  std::thread worker([&] {
    page_.AppendLog(u"SVN Started.***\r\n");
    page_.UpdateServerControls(TRUE);
  });
  worker.join();
  EXPECT_EQ(view.GetWindowText(), u"first\n (details)\n");  // not yet: the UI thread puts it in
  platform::ui::PumpMessages();
  EXPECT_EQ(view.GetWindowText(), u"first\n (details)\nSVN Started.***\n");
  EXPECT_EQ(page_.StartButton().GetWindowText(), u"SVN 중지");
  EXPECT_FALSE(page_.FolderEdit().IsWindowEnabled());
  EXPECT_FALSE(page_.GetDlgItem(IDC_SVN_PORT_EDIT)->IsWindowEnabled());
  page_.UpdateServerControls(FALSE);
  EXPECT_EQ(page_.StartButton().GetWindowText(), u"SVN 시작");
  EXPECT_TRUE(page_.GetDlgItem(IDC_SVN_DEPTH_COMBO)->IsWindowEnabled());
}

// The rows' cells: the repository mark and its button, and the score colours.
TEST(SvnRows, RepositoryMarkAndScoreColours) {
  CSVNRepoRecord folder(0, u"team", u"team", u"", FALSE, TRUE, FALSE);
  EXPECT_EQ(folder.GetItem(6)->GetBackgroundColor(), RGB(255, 255, 255));
  EXPECT_EQ(folder.GetItem(7)->GetItemControls()->GetAt(0)->GetCaption(), u"*생성* ");
  EXPECT_TRUE(folder.AnonymousRead());
  folder.SetRepository(TRUE);
  EXPECT_EQ(folder.GetItem(6)->GetBackgroundColor(), SVN_REPO_ROW_COLOR);
  EXPECT_EQ(folder.GetItem(7)->GetItemControls()->GetAt(0)->GetCaption(), u"초기화");
  EXPECT_EQ(folder.GetItem(2)->GetItemControls()->GetAt(0)->GetCaption(), u"... ");

  struct Case {
    double score;
    COLORREF color;
    bool bold;
  };
  for (const Case& c : {Case{70.5, RGB(255, 0, 0), true}, Case{70, RGB(255, 0, 0), false},
                        Case{7.01, RGB(255, 0, 0), false}, Case{7, RGB(255, 0, 255), false},
                        Case{4.5, RGB(255, 0, 255), false}, Case{4, RGB(0, 0, 255), false},
                        Case{2, RGB(0, 0, 0), false}, Case{-1, RGB(0, 0, 0), false}}) {
    CSvnLogRecord row(1, u"c", 1, u"kim", u"t", u"d", nullptr, 3, 1, c.score, 10);
    EXPECT_EQ(row.GetItem(10)->GetTextColor(), c.color) << c.score;
    EXPECT_EQ(row.GetItem(10)->IsBold() != 0, c.bold) << c.score;
    EXPECT_EQ(row.GetItem(10)->GetCaption(nullptr), CString(platform::Utf8ToWide([&] {
                                                        char b[32];
                                                        std::snprintf(b, sizeof b, "%.2f", c.score);
                                                        return std::string(b);
                                                      }())
                                                                            .c_str()));
  }
  CSVNAuthRecord added(1, 0, 2, 3, u"/", u"kim", u"Kim", TRUE, FALSE, u"", TRUE);
  EXPECT_EQ(added.GetTextValue(0), u"*");
  EXPECT_TRUE(added.IsModified());
  EXPECT_EQ(added.Access(), 1);
}

// The main window makes the page when SVN_SERVER_WND is set, shows it as the
// "SVN 서버" tab and hands command 1509 to it; without the setting there is none.
TEST(SvnMainWnd, PageTabAndCommand1509) {
  platform::ui::EnsureApplication();
  for (bool withPage : {true, false}) {
    const std::string stage = launcher_test::MakeStageCopy(
        "svnpage", std::string("WND_SYSTEM_UI_ON = 3\nAPP_WND_SIZE = 820,720\nLOG_WND_SHOW = ON\n") +
                      (withPage ? "SVN_SERVER_WND = ON\n" : ""));
    app_run_setting_s settings{};
    login_info_s user{};
    search_condition_s search{};
    SharedWnds_s shared{};
    CMainWnd* wnd = launcher_test::NewMainWnd(&settings, &user, &search, &shared);
    launcher_test::PlaceMainWnd(wnd, stage, &shared);
    const RECT rc{0, 0, 820, 720};
    ASSERT_TRUE(wnd->Create(&rc, FALSE));
    korvath::testing::MessageBoxes boxes;
    CMainTabCtrl& tabs = wnd->Tabs();
    bool svnTab = false;
    for (int i = 0; i < tabs.GetItemCount(); ++i)
      if (tabs.TabTitle(i) == u"SVN 서버") {
        svnTab = true;
        EXPECT_EQ(tabs.TabWnd(i), wnd->SvnPageWnd());
        EXPECT_EQ(tabs.TabTitle(i + 1), u"로그 뷰(Log View)");  // the log view comes after the page
      }
    EXPECT_EQ(svnTab, withPage);
    EXPECT_EQ(wnd->SvnPage() != nullptr, withPage);
    wnd->SendMessage(WM_COMMAND, MAKEWPARAM(ID_SVN_RESCAN_SAVED, 0), 0);
    if (withPage) {
      ASSERT_EQ(boxes.shown.size(), 1u);
      EXPECT_EQ(boxes.Last(), u"환경설정을 성공적으로 저장했습니다.");
    } else {
      EXPECT_TRUE(boxes.shown.empty());
    }
    wnd->SendMessage(WM_CLOSE);
    delete wnd;
    platform::ui::PumpMessages();
    GfxClearAppRunSettings(&settings, 0);  // the texts the window loaded into the record
    std::error_code ec;
    fs::remove_all(stage, ec);
  }
}

}  // namespace

// The menu tree over a copy of the prepared settings database: loading
// groups, modules and sub-menus with the placeholder rows, the company
// choice, paths against the settings folder, saving changed rows, and the
// module list of the module selector.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "../authoring_db.h"
#include "app_run_setting.h"
#include "authoring_test_db.h"
#include "coldef_menu_records.h"
#include "login_info.h"
#include "platform/fs/path.h"
#include "plugin_coldef_dlg.h"

namespace {

using authoring_test::Db;
using authoring_test::Wide;

// Copies the text out of the CString, so that the assertions compare it by content and not by
// pointer.
std::u16string S(const CString& text) { return std::u16string(text.GetString()); }

// The cast yields null for a record of another class. Callers use the result at once, so they pass
// positions that the load is expected to have filled.
CVexaColDefReportRecord* Row(CXTPReportRecords* records, int i) {
  return dynamic_cast<CVexaColDefReportRecord*>(records->GetAt(i));
}

// Each test works on its own copy of the database file, and the tree is read and written through
// core_ alone. core_ is given the addresses of user_ and config_, so a test can change user_
// between two loads without setting it again. core_ is the last member because members are
// destroyed in reverse order, so it goes before the objects it points to.
class MenuTree : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = authoring_test::CopyOfStagedDatabase("menu_tree");
    ASSERT_FALSE(path_.empty());
    folder_ = std::filesystem::path(path_).parent_path().string();
    wpath_ = Wide(path_);
    // Opening a file also adds the columns an older layout lacks. One open and close up front
    // means that the plain INSERTs of the tests, which name their columns, meet the current
    // layout.
    sqlite3* db = kv_authoring::OpenAuthoringDb(wpath_.c_str());
    ASSERT_NE(db, nullptr);
    kv_authoring::CloseAuthoringDb(db);
    // With the three tables empty, counts and newly given indexes depend on the seeded rows alone:
    // SeedTree ends at module 24, so the next module must become 25.
    ASSERT_TRUE(Exec("DELETE FROM APP_MENU_GROUP; DELETE FROM APP_MENU_INFO; DELETE FROM APP_MENU_SUB;"));
    user_.com_idx = 7;
    user_.user_idx = 1;
    // Above the limit of 50 that LevelGuard checks, so that loads and saves work in the other
    // tests.
    user_.level = 60;
    // Unlike the company, the project is not shown in the tree. It turns up as project_idx in the
    // rows that a save inserts.
    config_.project_idx = 3;
    core_.SetUserInfo(&user_);
    core_.SetConfigDbPath(wpath_.c_str());
    core_.SetUpMenuGrid();
  }

  // The three SQL helpers open a connection of their own for one call, beside the one used by the
  // tree. Int and Text therefore see what a save has really put in the file.
  bool Exec(const std::string& sql) {
    Db db(path_);
    return db.Exec(sql);
  }
  long long Int(const std::string& sql) {
    Db db(path_);
    return db.Int(sql);
  }
  std::string Text(const std::string& sql) {
    Db db(path_);
    return db.Text(sql);
  }

  // Returns the number of stored rows that were loaded, over all three levels. Placeholder rows
  // are not counted, so an empty database gives 0 although the tree then has ten groups.
  int Load() {
    sqlite3* db = kv_authoring::OpenAuthoringDb(wpath_.c_str());
    const int n = core_.LoadSettingsFromFile(db, wpath_.c_str(), nullptr);
    kv_authoring::CloseAuthoringDb(db);
    return n;
  }
  // Returns the number of rows written. Rows the database did not take are counted in failures,
  // which may be null, and skipped rows are in neither number.
  int Save(int* failures) {
    sqlite3* db = kv_authoring::OpenAuthoringDb(wpath_.c_str());
    const int n = core_.SaveMenuDataToFile(db, failures);
    kv_authoring::CloseAuthoringDb(db);
    return n;
  }
  CXTPReportRecords* Top() { return core_.m_wndMenuGrid.GetRecords(); }

  // Two groups of the user's company (the second of them first by position),
  // three modules in the first with sub-menus under the second, and groups
  // of another company and another application that the tree leaves out.
  void SeedTree() {
    // Indexes and insert order run against the positions on purpose: group 11 stands before group
    // 10, and sub-menu 31 is inserted before 30. The largest indexes are 16, 24 and 31, two of
    // them in rows the tree leaves out, so the next free ones are 17, 25 and 32.
    ASSERT_TRUE(Exec(
        "INSERT INTO APP_MENU_GROUP (group_idx, app_idx, com_idx, is_valid, group_pos, group_width, group_height, "
        "group_title, group_desc, title_eng, bg_color, txt_color, on_top, child_cnt) VALUES "
        "(10, 1, 7, 1, 2, 100, 50, '그룹B', '', 'Group B', 255, 0, 1, 0),"
        "(11, 1, 7, 1, 1, 80, 40, '그룹A', 'stored description', 'Group A', 16777215, 0, 1, 3),"
        "(15, 1, 8, 1, 0, 80, 40, '남의그룹', '', 'Other company', 0, 0, 0, 0),"
        "(16, 2, 7, 1, 0, 80, 40, '다른앱', '', 'Other app', 0, 0, 0, 0);"
        "INSERT INTO APP_MENU_INFO (menu_idx, app_idx, group_idx, com_idx, is_valid, menu_pos, width, height, "
        "menu_title, title_eng, menu_code, menu_link, menu_img1, wnd_type, res_version, bg_color, context_menu, "
        "logo_ref, banner_ref, modules_on, menu_param, child_titles, child_cnt) VALUES "
        "(21, 1, 11, 7, 1, 1, 70, 50, '주문', 'Orders', 'com.x.orders', 'plugins\\orders.dll', '', 3, 16909056, "
        "255, 'Open;Close', 'logo1', 'banner1', 'on1', 'p=1', 'subs1', 1),"
        "(22, 1, 11, 7, 1, 2, 70, 50, '재고', 'Stock', 'com.x.stock', '', '', 4, 0, 0, '', '', '', '', '', '', 2),"
        "(23, 1, 11, 7, 0, 5, 0, 30, '결제', 'Pay', 'com.x.pay', '', '', 5, 0, 0, '', '', '', '', '', '', 0),"
        "(24, 1, 15, 8, 1, 1, 70, 50, '남의', 'Other', 'com.o', '', '', 3, 0, 0, '', '', '', '', '', '', 0);"
        "INSERT INTO APP_MENU_SUB (sub_menu_idx, menu_idx, app_idx, group_idx, com_idx, is_valid, menu_pos, sub_pos, "
        "width, height, bg_color, menu_title, menu_code, menu_param, wnd_type, res_version) VALUES "
        "(31, 22, 1, 11, 7, 1, 2, 0, 40, 30, 1193046, '둘째', 'sub.b', 'sp=2', 4, 0),"
        "(30, 22, 1, 11, 7, 1, 1, 0, 40, 30, 1193046, '첫째', 'sub.a', '', 4, 0);"));
  }

  std::string path_, folder_;
  std::u16string wpath_;
  login_info_s user_{};
  app_run_setting_s config_{};
  CPlugInColDefCore core_{&config_, nullptr};
};

TEST_F(MenuTree, LoadsGroupsModulesSubMenusAndPlaceholders) {
  SeedTree();
  // Groups 15 and 16 and module 24 are filtered out, and the placeholders do not count, which
  // leaves seven.
  EXPECT_EQ(Load(), 2 + 3 + 2);
  EXPECT_EQ(core_.m_nItemCount, 7);
  CXTPReportRecords* top = Top();
  ASSERT_EQ(top->GetCount(), 10);  // two groups and eight placeholder groups

  CVexaColDefReportRecord* a = Row(top, 0);
  EXPECT_EQ(a->GetIndex(), 11);
  EXPECT_EQ(a->GetDepth(), 1);
  EXPECT_EQ(a->GetGroupNumber(), 1);
  EXPECT_EQ(S(a->GetTitleKor()), u"그룹A");
  EXPECT_EQ(S(a->GetGroupName()), u"그룹A");
  EXPECT_EQ(S(a->GetTitleEng()), u"Group A");
  EXPECT_EQ(S(a->GetModuleLink()), u"");  // the description is not shown
  EXPECT_EQ(a->GetWidth(), 80);
  EXPECT_EQ(a->GetChildCount(), 3);
  // Group 11 has stored modules and starts open. Group 10, with nothing but its placeholder,
  // starts closed, which also decides the number of grid rows at the end of this test.
  EXPECT_TRUE(a->IsExpanded());

  CXTPReportRecords* modules = a->GetChilds();
  ASSERT_EQ(modules->GetCount(), 4);
  // The placeholder follows the largest stored position and not the number of modules: positions
  // 1, 2 and 5 give it 6, where counting would give 4. Its index 0 means that it has no stored row
  // yet.
  const int positions[] = {1, 2, 5, 6};
  const int indexes[] = {21, 22, 23, 0};
  for (int i = 0; i < 4; ++i) {
    CVexaColDefReportRecord* m = Row(modules, i);
    EXPECT_EQ(m->GetIndex(), indexes[i]) << i;
    EXPECT_EQ(m->GetPosition(), positions[i]) << i;
    EXPECT_EQ(m->GetDepth(), 2) << i;
    EXPECT_EQ(m->GetGroupNumber(), 1) << i;
    EXPECT_EQ(m->GetCompany(), 7) << i;
    EXPECT_EQ(S(m->GetGroupName()), u"그룹A") << i;
  }
  CVexaColDefReportRecord* orders = Row(modules, 0);
  EXPECT_EQ(S(orders->GetCode()), u"com.x.orders");
  // The stored number holds one version part in each byte: 16909056 is 0x01020300, which reads as
  // 1.2.3.0.
  EXPECT_EQ(S(orders->GetVersionText()), u"1.2.3.0");
  EXPECT_EQ(S(orders->GetMenuText()), u"");  // context menus are not shown
  EXPECT_EQ(S(orders->GetImageRef()), u"logo1");
  EXPECT_EQ(S(orders->GetBanner()), u"banner1");
  EXPECT_EQ(S(orders->GetModulesOn()), u"on1");
  EXPECT_EQ(S(orders->GetParameter()), u"p=1");
  EXPECT_EQ(S(orders->GetSubModules()), u"subs1");
  EXPECT_EQ(orders->GetStyle(), 3);
  EXPECT_EQ(orders->GetBgColor(), 255u);
  EXPECT_EQ(orders->GetWidth(), 70);
  EXPECT_FALSE(orders->IsModified());

  CVexaColDefReportRecord* pay = Row(modules, 2);
  EXPECT_EQ(pay->GetWidth(), 80);   // stored 0: the group's width
  EXPECT_EQ(pay->GetHeight(), 30);  // 30 is kept
  EXPECT_EQ(pay->IsUse(), 0);
  // A stored version of 0 is shown as empty text and not as 0.0.0.0.
  EXPECT_EQ(S(pay->GetVersionText()), u"");

  CVexaColDefReportRecord* stock = Row(modules, 1);
  EXPECT_TRUE(stock->IsExpanded());
  ASSERT_EQ(stock->GetChilds()->GetCount(), 2);
  CVexaColDefReportRecord* s1 = Row(stock->GetChilds(), 0);
  CVexaColDefReportRecord* s2 = Row(stock->GetChilds(), 1);
  // Both sub-menus have sub_pos 0 and differ in menu_pos, 1 for index 30 and 2 for index 31.
  // Insert order would have put 31 first.
  EXPECT_EQ(s1->GetIndex(), 30);
  EXPECT_EQ(s2->GetIndex(), 31);
  EXPECT_EQ(s1->GetDepth(), 3);
  EXPECT_EQ(s1->GetCompany(), 7);
  EXPECT_EQ(S(s1->GetTitleKor()), u"첫째");
  // The seed gives sub-menus no English title, and the cell stays empty instead of repeating the
  // Korean one.
  EXPECT_EQ(S(s1->GetTitleEng()), u"");
  EXPECT_EQ(S(s2->GetParameter()), u"sp=2");
  EXPECT_EQ(s2->GetBgColor(), 1193046u);
  EXPECT_EQ(s1->IsOnTop(), 1);
  EXPECT_EQ(s1->GetWidth(), 40);

  CVexaColDefReportRecord* placeholder = Row(modules, 3);
  EXPECT_EQ(placeholder->IsUse(), 0);
  // These are the values a placeholder starts with. The save test relies on several of them, since
  // code, version and position go into the file unchanged once the row gets a title.
  EXPECT_EQ(S(placeholder->GetCode()), u"com.tarvel.?");
  EXPECT_EQ(S(placeholder->GetVersionText()), u"1.0.0.0");
  EXPECT_EQ(placeholder->GetWidth(), 90);
  EXPECT_EQ(placeholder->GetHeight(), 60);
  EXPECT_EQ(placeholder->GetStyle(), 1);
  EXPECT_EQ(placeholder->GetBgColor(), 0xFFFFFFu);
  EXPECT_EQ(placeholder->IsOnTop(), 1);
  EXPECT_EQ(placeholder->IsOnHome(), 0);
  EXPECT_EQ(S(placeholder->GetTitleKor()), u"");
  EXPECT_EQ(placeholder->GetGroupIndex(), 11);
  // The array keeps the placeholder module of each group at the group's number less one, so group
  // 1 uses slot 0 and group 10 uses slot 9.
  EXPECT_EQ(core_.m_pNewMenuRows[0], placeholder);

  CVexaColDefReportRecord* b = Row(top, 1);
  EXPECT_EQ(b->GetIndex(), 10);
  EXPECT_EQ(b->GetGroupNumber(), 2);
  EXPECT_FALSE(b->IsExpanded());
  ASSERT_EQ(b->GetChilds()->GetCount(), 1);
  EXPECT_EQ(Row(b->GetChilds(), 0)->GetPosition(), 1);
  EXPECT_EQ(core_.m_pNewMenuRows[1], Row(b->GetChilds(), 0));

  // Placeholder groups 3 to 10, their group indexes after the largest stored one.
  for (int number = 3; number <= 10; ++number) {
    CVexaColDefReportRecord* g = Row(top, number - 1);
    const std::u16string title = u"Group " + Wide(std::to_string(number));
    // Index 0 marks the group as not stored, while its group index already holds a number for the
    // modules below it. The two agree only after a save.
    EXPECT_EQ(g->GetIndex(), 0);
    EXPECT_EQ(g->IsUse(), 0);
    EXPECT_EQ(g->GetGroupNumber(), number);
    // The largest stored group index is 16, taken from the group of the other application. Group 3
    // therefore gets 17 and group 10 gets 24; a maximum over the shown groups alone would start at
    // 12 and collide with stored rows.
    EXPECT_EQ(g->GetGroupIndex(), 16 + number - 2);
    for (int cell = 8; cell <= 14; ++cell) EXPECT_EQ(S(g->GetTextValue(cell)), title) << cell;
    EXPECT_EQ(g->GetWidth(), 90);
    EXPECT_EQ(g->GetHeight(), 60);
    EXPECT_EQ(g->IsOnTop(), 1);
    ASSERT_EQ(g->GetChilds()->GetCount(), 1);
    EXPECT_EQ(core_.m_pNewMenuRows[number - 1], Row(g->GetChilds(), 0));
    // The placeholder module carries the same provisional group index as its parent.
    EXPECT_EQ(Row(g->GetChilds(), 0)->GetGroupIndex(), g->GetGroupIndex());
  }
  // The grid lists the rows: groups, the expanded group's modules and sub-menus.
  EXPECT_EQ(core_.m_wndMenuGrid.GetRows()->GetCount(), 10 + 4 + 2);
}

// The return value stays 0 because it counts stored rows, while the tree is still filled so that a
// first group can be typed in. With no stored group the numbering starts at 1.
TEST_F(MenuTree, ApplicationWithoutGroupsGetsTenPlaceholderGroups) {
  EXPECT_EQ(Load(), 0);
  ASSERT_EQ(Top()->GetCount(), 10);
  for (int i = 0; i < 10; ++i) {
    CVexaColDefReportRecord* g = Row(Top(), i);
    EXPECT_EQ(S(g->GetTitleKor()), u"Group " + Wide(std::to_string(i + 1)));
    EXPECT_EQ(g->GetGroupNumber(), i + 1);
    EXPECT_EQ(g->GetChilds()->GetCount(), 1);
    EXPECT_EQ(Row(g->GetChilds(), 0)->GetPosition(), 1);
    EXPECT_NE(core_.m_pNewMenuRows[i], nullptr);
  }
  // A second load replaces the rows.
  EXPECT_EQ(Load(), 0);
  // Rows added to the old ones would make this 20.
  EXPECT_EQ(Top()->GetCount(), 10);
}

// Both limits are met in one load. Of the 31 stored groups the one at the last position is
// dropped, and as 30 is already over ten, no placeholder group follows.
TEST_F(MenuTree, AtMostThirtyGroupsAndNoPlaceholderGroupsPastTen) {
  std::string sql = "INSERT INTO APP_MENU_GROUP (group_idx, app_idx, com_idx, group_pos, group_title) VALUES ";
  // Group i gets index 100 + i, position i and the title "g" with i, so the title tells which
  // position a row came from.
  for (int i = 1; i <= 31; ++i)
    sql += (i > 1 ? ", (" : "(") + std::to_string(100 + i) + ", 1, 7, " + std::to_string(i) + ", 'g" +
           std::to_string(i) + "')";
  ASSERT_TRUE(Exec(sql));
  EXPECT_EQ(Load(), 30);
  ASSERT_EQ(Top()->GetCount(), 30);
  EXPECT_EQ(S(Row(Top(), 29)->GetTitleKor()), u"g30");
  EXPECT_EQ(Row(Top(), 29)->GetChilds()->GetCount(), 1);  // every group has its placeholder module
  // Slot 9 belongs to the tenth group here too, though that group is a stored one and not a
  // placeholder.
  EXPECT_EQ(core_.m_pNewMenuRows[9], Row(Row(Top(), 9)->GetChilds(), 0));
}

// One company is settled for the whole load and then filters groups and modules alike. For user
// company 8 that is group 2 alone. Company 7 owns no group, so the lowest position decides: group
// 1 belongs to company 9, which brings groups 1 and 3 and module m9 but not m8, although m8 is
// stored under group 1.
TEST_F(MenuTree, CompanyOfTheLoad) {
  ASSERT_TRUE(
      Exec("INSERT INTO APP_MENU_GROUP (group_idx, app_idx, com_idx, group_pos, group_title) VALUES "
           "(1, 1, 9, 1, 'nine'), (2, 1, 8, 2, 'eight'), (3, 1, 9, 3, 'nine-b');"
           "INSERT INTO APP_MENU_INFO (menu_idx, app_idx, group_idx, com_idx, menu_pos, menu_title) VALUES "
           "(5, 1, 1, 9, 1, 'm9'), (6, 1, 1, 8, 2, 'm8');"));
  struct Case {
    unsigned user;
    std::vector<std::u16string> groups;
    int modules;
  } cases[] = {
      {8, {u"eight"}, 0},            // the user's company owns a group
      {7, {u"nine", u"nine-b"}, 1},  // else the first company met by position
  };
  for (const Case& c : cases) {
    // Enough to switch the company, because the core reads the user through the pointer it got in
    // SetUp.
    user_.com_idx = c.user;
    Load();
    for (size_t i = 0; i < c.groups.size(); ++i)
      EXPECT_EQ(S(Row(Top(), static_cast<int>(i))->GetTitleKor()), c.groups[i]);
    // The row right after the stored groups must be the first placeholder, "Group 2" for company 8
    // and "Group 3" for company 7. This shows that no group of another company slipped in.
    EXPECT_EQ(S(Row(Top(), static_cast<int>(c.groups.size()))->GetTitleKor()),
              u"Group " + Wide(std::to_string(c.groups.size() + 1)));
    // The added one is the placeholder module of the group.
    EXPECT_EQ(Row(Top(), 0)->GetChilds()->GetCount(), c.modules + 1) << c.user;
  }
}

// The limit is inclusive: 49 is refused and 50 works. A missing user is refused just like level 0,
// both when loading and when saving.
TEST_F(MenuTree, LevelGuard) {
  SeedTree();
  const struct {
    bool withUser;
    int level;
    bool works;
  } cases[] = {{false, 0, false}, {true, 0, false}, {true, 49, false}, {true, 50, true}};
  for (const auto& c : cases) {
    // Rows left from an earlier case would make the count below meaningless, so each case starts
    // from an empty tree.
    core_.m_wndMenuGrid.GetRecords()->RemoveAll();
    user_.level = static_cast<uint8_t>(c.level);
    core_.SetUserInfo(c.withUser ? &user_ : nullptr);
    // This form opens the file set by SetConfigDbPath itself, unlike the one used by Load, which
    // takes an open database.
    EXPECT_EQ(core_.LoadSettingsFromFile(0, nullptr) > 0, c.works) << c.level;
    EXPECT_EQ(Top()->GetCount() > 0, c.works) << c.level;
    EXPECT_EQ(core_.m_pConfigDb, nullptr);  // each step closes the database
    if (c.works) {
      // A save writes marked rows only. Without this mark the result would be 0 for an allowed
      // user as well.
      Row(Row(Top(), 0)->GetChilds(), 0)->SetModified(1, 0, -1);
      EXPECT_EQ(core_.SaveMenuDataToFile(nullptr), 1);
    } else {
      // The start value -1 proves that a refused save still sets the counter to 0.
      int failures = -1;
      EXPECT_EQ(core_.SaveMenuDataToFile(&failures), 0);
      EXPECT_EQ(failures, 0);
    }
  }
  // Without a database nothing happens either.
  EXPECT_EQ(core_.LoadSettingsFromFile(nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(core_.SaveMenuDataToFile(nullptr, nullptr), 0);
}

TEST_F(MenuTree, PathsAgainstTheSettingsFolder) {
  SeedTree();
  std::filesystem::create_directories(folder_ + "/img");
  // The size differs from the stored 70 by 50 in both directions, so the cells show which of the
  // two was used.
  QImage picture(33, 44, QImage::Format_ARGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(QString::fromStdString(folder_ + "/img/orders.png"), "PNG"));
  ASSERT_TRUE(
      Exec("UPDATE APP_MENU_INFO SET menu_img1 = 'img/orders.png' WHERE menu_idx = 21;"
           "UPDATE APP_MENU_INFO SET menu_img1 = 'img/missing.png' WHERE menu_idx = 22"));
  Load();
  CXTPReportRecords* modules = Row(Top(), 0)->GetChilds();
  CVexaColDefReportRecord* orders = Row(modules, 0);
  // The stored link has a backslash. NativePath turns it into the separator of this platform, so
  // the comparison holds for either spelling.
  EXPECT_EQ(platform::NativePath(S(orders->GetAbsPath())), folder_ + "/plugins/orders.dll");
  EXPECT_EQ(platform::NativePath(S(orders->GetAbsImagePath())), folder_ + "/img/orders.png");
  // The row keeps both forms: the path as stored, which a save needs, and the absolute one, which
  // is used to open the file.
  EXPECT_EQ(S(orders->GetImagePath()), u"img/orders.png");
  EXPECT_EQ(orders->GetWidth(), 33);  // the image's size replaces the stored one
  EXPECT_EQ(orders->GetHeight(), 44);
  EXPECT_EQ(Row(modules, 1)->GetWidth(), 70);  // an image that does not load leaves it

  // A chosen absolute path under the folder is stored relative to it; a
  // relative one as it is.
  const std::u16string chosen = Wide(folder_) + u"/plugins/new/stock.dll";
  Row(modules, 1)->SetTextValue(COLDEF_MENU_CELL_MODULE, chosen.c_str());
  Row(modules, 1)->SetTextValue(COLDEF_MENU_CELL_IMAGE, u"img\\stock.png");
  Row(modules, 1)->SetModified(1, 0, -1);
  EXPECT_EQ(Save(nullptr), 1);
  // The folder part is cut off, so the entry stays valid when the whole settings folder is moved.
  EXPECT_EQ(Text("SELECT menu_link FROM APP_MENU_INFO WHERE menu_idx = 22"), "plugins/new/stock.dll");
  // The relative path keeps its backslash; a save does not change separators.
  EXPECT_EQ(Text("SELECT menu_img1 FROM APP_MENU_INFO WHERE menu_idx = 22"), "img\\stock.png");
}

// The load leaves some stored values out of the grid, such as descriptions and context menus. The
// first save edits titles only and must leave those values alone, since writing the empty cells
// back would erase them. The second save fills the same cells and must write them.
TEST_F(MenuTree, SaveKeepsWhatTheLoadDidNotShow) {
  SeedTree();
  Load();
  CVexaColDefReportRecord* a = Row(Top(), 0);
  CVexaColDefReportRecord* orders = Row(a->GetChilds(), 0);
  CVexaColDefReportRecord* stock = Row(a->GetChilds(), 1);
  CVexaColDefReportRecord* sub = Row(stock->GetChilds(), 0);
  // The spaces at both ends are trimmed by the save, as the stored title below shows.
  a->SetTextValue(COLDEF_MENU_CELL_TITLE_KOR, u"  그룹A2 ");
  orders->SetTextValue(COLDEF_MENU_CELL_TITLE_KOR, u"주문2");
  sub->SetTextValue(COLDEF_MENU_CELL_TITLE_KOR, u"첫째2");
  // Setting a cell does not replace the mark here: the save picks its rows by it, and clears it on
  // each row it has written.
  for (CVexaColDefReportRecord* r : {a, orders, sub}) r->SetModified(1, 0, -1);
  int failures = -1;
  EXPECT_EQ(Save(&failures), 3);
  EXPECT_EQ(failures, 0);
  for (CVexaColDefReportRecord* r : {a, orders, sub}) EXPECT_FALSE(r->IsModified());

  EXPECT_EQ(Text("SELECT group_title FROM APP_MENU_GROUP WHERE group_idx = 11"), "그룹A2");
  EXPECT_EQ(Text("SELECT group_desc FROM APP_MENU_GROUP WHERE group_idx = 11"), "stored description");
  EXPECT_EQ(Int("SELECT group_width FROM APP_MENU_GROUP WHERE group_idx = 11"), 80);
  EXPECT_EQ(Int("SELECT group_height FROM APP_MENU_GROUP WHERE group_idx = 11"), 40);
  // The count covers modules 21, 22 and 23. Counting the placeholder too would store 4.
  EXPECT_EQ(Int("SELECT child_cnt FROM APP_MENU_GROUP WHERE group_idx = 11"), 3);  // the placeholder has no title
  EXPECT_EQ(Text("SELECT menu_title FROM APP_MENU_INFO WHERE menu_idx = 21"), "주문2");
  EXPECT_EQ(Text("SELECT context_menu FROM APP_MENU_INFO WHERE menu_idx = 21"), "Open;Close");
  EXPECT_EQ(Text("SELECT menu_link FROM APP_MENU_INFO WHERE menu_idx = 21"), "plugins\\orders.dll");
  EXPECT_EQ(Int("SELECT res_version FROM APP_MENU_INFO WHERE menu_idx = 21"), 16909056);
  // Module 21 has no sub-menus, so a count of its child rows would overwrite this value with 0.
  EXPECT_EQ(Int("SELECT child_cnt FROM APP_MENU_INFO WHERE menu_idx = 21"), 1);  // its screen count
  EXPECT_EQ(Text("SELECT menu_title FROM APP_MENU_SUB WHERE sub_menu_idx = 30"), "첫째2");
  EXPECT_EQ(Int("SELECT bg_color FROM APP_MENU_SUB WHERE sub_menu_idx = 30"), 1193046);
  EXPECT_EQ(Int("SELECT menu_idx FROM APP_MENU_SUB WHERE sub_menu_idx = 30"), 22);
  EXPECT_EQ(Int("SELECT group_idx FROM APP_MENU_SUB WHERE sub_menu_idx = 30"), 11);

  // Edited cells are written: sizes, colours, a description and context menus.
  a->SetTextValue(COLDEF_MENU_CELL_MODULE, u"new description");
  a->SetNumberValue(COLDEF_MENU_CELL_WIDTH, 120);
  orders->SetTextValue(COLDEF_MENU_CELL_MENU, u"Print");
  sub->SetColorValue(COLDEF_MENU_CELL_BG_COLOR, 0x00FF00);
  // The first save cleared the marks, so the rows are marked again.
  for (CVexaColDefReportRecord* r : {a, orders, sub}) r->SetModified(1, 0, -1);
  EXPECT_EQ(Save(&failures), 3);
  EXPECT_EQ(Text("SELECT group_desc FROM APP_MENU_GROUP WHERE group_idx = 11"), "new description");
  EXPECT_EQ(Int("SELECT group_width FROM APP_MENU_GROUP WHERE group_idx = 11"), 120);
  EXPECT_EQ(Text("SELECT context_menu FROM APP_MENU_INFO WHERE menu_idx = 21"), "Print");
  EXPECT_EQ(Int("SELECT bg_color FROM APP_MENU_SUB WHERE sub_menu_idx = 30"), 0x00FF00);
}

// Follows rows from placeholder to stored entry. The index decides between the two ways of saving:
// 0 leads to an insert that writes the new index back into the record, and another value leads to
// an update of that entry.
TEST_F(MenuTree, NewRowsAreInsertedOnceWithTheirForcedValues) {
  SeedTree();
  Load();
  const long long modulesBefore = Int("SELECT COUNT(*) FROM APP_MENU_INFO");
  CVexaColDefReportRecord* a = Row(Top(), 0);
  CVexaColDefReportRecord* placeholder = Row(a->GetChilds(), 3);

  // Only "Use" checked: skipped, the title is empty.
  placeholder->SetUse(1);
  placeholder->SetModified(1, 0, -1);
  EXPECT_EQ(Save(nullptr), 0);
  // The mark survives the skipped save, so the next save picks the row up as soon as it has a
  // title, without being marked again.
  EXPECT_TRUE(placeholder->IsModified());
  EXPECT_EQ(Int("SELECT COUNT(*) FROM APP_MENU_INFO"), modulesBefore);

  // With a title it goes in with the next module index, shown in cell 1.
  placeholder->SetTextValue(COLDEF_MENU_CELL_TITLE_KOR, u"새모듈");
  placeholder->SetTextValue(COLDEF_MENU_CELL_VERSION, u"");
  EXPECT_EQ(Save(nullptr), 1);
  // One more than 24, the largest module index in the table, even though module 24 belongs to
  // another company.
  EXPECT_EQ(placeholder->GetIndex(), 25);
  EXPECT_FALSE(placeholder->IsModified());
  EXPECT_EQ(S(placeholder->GetVersionText()), u"1.0.0.0");
  EXPECT_EQ(Int("SELECT res_version FROM APP_MENU_INFO WHERE menu_idx = 25"), 0x01000000);
  EXPECT_EQ(Int("SELECT group_idx FROM APP_MENU_INFO WHERE menu_idx = 25"), 11);
  EXPECT_EQ(Int("SELECT com_idx FROM APP_MENU_INFO WHERE menu_idx = 25"), 7);
  EXPECT_EQ(Int("SELECT project_idx FROM APP_MENU_INFO WHERE menu_idx = 25"), 3);
  // The position the placeholder got during the load, one past the largest stored 5.
  EXPECT_EQ(Int("SELECT menu_pos FROM APP_MENU_INFO WHERE menu_idx = 25"), 6);
  EXPECT_EQ(Text("SELECT menu_code FROM APP_MENU_INFO WHERE menu_idx = 25"), "com.tarvel.?");

  // Saving twice inserts once: the second save updates the row.
  placeholder->SetTextValue(COLDEF_MENU_CELL_TITLE_KOR, u"새모듈2");
  placeholder->SetModified(1, 0, -1);
  EXPECT_EQ(Save(nullptr), 1);
  EXPECT_EQ(Int("SELECT COUNT(*) FROM APP_MENU_INFO"), modulesBefore + 1);
  EXPECT_EQ(Text("SELECT menu_title FROM APP_MENU_INFO WHERE menu_idx = 25"), "새모듈2");

  // A placeholder group with a sub-menu added under its placeholder module:
  // the group gets the forced size whatever its cells say, the module the new
  // group, the sub-menu the new module and the magenta background.
  CVexaColDefReportRecord* g3 = Row(Top(), 2);
  CVexaColDefReportRecord* m3 = Row(g3->GetChilds(), 0);
  // Set to a value other than 90 on purpose, to show that the insert of a group ignores the cell.
  g3->SetNumberValue(COLDEF_MENU_CELL_WIDTH, 200);
  m3->SetTextValue(COLDEF_MENU_CELL_TITLE_KOR, u"셋째모듈");
  // The leading 0 is the index of a record that is not stored yet. No SetModified call follows,
  // and the save still counts this record as its third row.
  auto* sub = new CVexaColDefReportRecord(0, 7, 1, 0, 3, COLDEF_MENU_DEPTH_SUB, 1, u"Group 3", u"sub.new", u"", u"하위",
                                          u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", 40, 30, 4, 0,
                                          0xFFFFFF, 0, 0, 0, 1, 0, u"", u"", u"", 1);
  m3->GetChilds()->Add(sub);
  for (CVexaColDefReportRecord* r : {g3, m3}) r->SetModified(1, 0, -1);
  int failures = -1;
  // Parents have to be written before their children, because each level stores the index its
  // parent has just been given: group 17, then module 26 under it, then sub-menu 32 under both.
  EXPECT_EQ(Save(&failures), 3);
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(g3->GetIndex(), 17);
  EXPECT_EQ(Int("SELECT group_width FROM APP_MENU_GROUP WHERE group_idx = 17"), 90);
  EXPECT_EQ(Int("SELECT group_height FROM APP_MENU_GROUP WHERE group_idx = 17"), 60);
  EXPECT_EQ(Int("SELECT project_idx FROM APP_MENU_GROUP WHERE group_idx = 17"), 3);
  EXPECT_EQ(Int("SELECT com_idx FROM APP_MENU_GROUP WHERE group_idx = 17"), 7);
  // The module has a title now and counts, unlike the untitled placeholder of group 11 in the test
  // before.
  EXPECT_EQ(Int("SELECT child_cnt FROM APP_MENU_GROUP WHERE group_idx = 17"), 1);
  EXPECT_EQ(m3->GetIndex(), 26);
  EXPECT_EQ(Int("SELECT group_idx FROM APP_MENU_INFO WHERE menu_idx = 26"), 17);
  EXPECT_EQ(Int("SELECT child_cnt FROM APP_MENU_INFO WHERE menu_idx = 26"), 1);
  EXPECT_EQ(sub->GetIndex(), 32);
  EXPECT_EQ(Int("SELECT menu_idx FROM APP_MENU_SUB WHERE sub_menu_idx = 32"), 26);
  EXPECT_EQ(Int("SELECT group_idx FROM APP_MENU_SUB WHERE sub_menu_idx = 32"), 17);
  // The record was built with 0xFFFFFF, so this value comes from the insert and not from the cell.
  EXPECT_EQ(Int("SELECT bg_color FROM APP_MENU_SUB WHERE sub_menu_idx = 32"), 0xFF00FF);
  EXPECT_EQ(Int("SELECT res_version FROM APP_MENU_SUB WHERE sub_menu_idx = 32"), 0x01000000);
}

// Separates skipped rows from failed ones. Of the four rows to save, the hidden one is passed over
// silently, two fail and one is written. A row that is not written keeps its mark and its index,
// so a later save can try it again.
TEST_F(MenuTree, SkippedAndFailingRowsStayMarked) {
  SeedTree();
  Load();
  CVexaColDefReportRecord* a = Row(Top(), 0);
  CVexaColDefReportRecord* orders = Row(a->GetChilds(), 0);
  CVexaColDefReportRecord* stock = Row(a->GetChilds(), 1);
  CVexaColDefReportRecord* pay = Row(a->GetChilds(), 2);

  // A hidden (deleted) row is not saved though marked.
  orders->SetTextValue(COLDEF_MENU_CELL_TITLE_KOR, u"숨김");
  orders->SetModified(1, 0, -1);
  orders->SetVisible(FALSE);
  // A row whose stored entry is gone is a failure, not a saved row.
  ASSERT_TRUE(Exec("DELETE FROM APP_MENU_INFO WHERE menu_idx = 23"));
  // The record still has index 23 and is therefore updated, but the update finds no entry to
  // change. The save must not take that for success.
  pay->SetModified(1, 0, -1);
  // A statement the database refuses.
  ASSERT_TRUE(Exec("CREATE TRIGGER refuse BEFORE INSERT ON APP_MENU_SUB BEGIN SELECT RAISE(ABORT, 'no'); END"));
  auto* sub = new CVexaColDefReportRecord(0, 7, 1, 11, 1, COLDEF_MENU_DEPTH_SUB, 3, u"", u"", u"", u"셋째", u"", u"",
                                          u"", u"", u"", u"", u"", u"", u"", u"1.0.0.1", u"", u"", 40, 30, 4, 0,
                                          0xFFFFFF, 0, 0, 0, 1, 0, u"", u"", u"", 1);
  // The parent is a stored module, so only the insert of the sub-menu itself can fail here.
  stock->GetChilds()->Add(sub);
  stock->SetModified(1, 0, -1);

  int failures = -1;
  EXPECT_EQ(Save(&failures), 1);  // the module "Stock" only
  EXPECT_EQ(failures, 2);
  EXPECT_EQ(Text("SELECT menu_title FROM APP_MENU_INFO WHERE menu_idx = 21"), "주문");
  EXPECT_TRUE(orders->IsModified());
  EXPECT_TRUE(pay->IsModified());
  EXPECT_EQ(pay->GetIndex(), 23);
  EXPECT_TRUE(sub->IsModified());
  // The index is given to the record only after a successful insert. Otherwise the next save would
  // try to update an entry that does not exist.
  EXPECT_EQ(sub->GetIndex(), 0);
  EXPECT_FALSE(stock->IsModified());
  EXPECT_EQ(Int("SELECT child_cnt FROM APP_MENU_INFO WHERE menu_idx = 22"), 2);  // the screen count stays
}

// A move keeps the module's index, so the save has to update the one entry and not insert a
// second.
TEST_F(MenuTree, ModuleMovedToAnotherGroupFollowsIt) {
  SeedTree();
  Load();
  CVexaColDefReportRecord* a = Row(Top(), 0);
  CVexaColDefReportRecord* b = Row(Top(), 1);
  CVexaColDefReportRecord* orders = Row(a->GetChilds(), 0);
  a->GetChilds()->RemoveAt(0);  // a drop makes a new record from the dragged one
  orders = new CVexaColDefReportRecord(21, 7, 1, 11, 2, COLDEF_MENU_DEPTH_MODULE, 1, u"그룹B", u"com.x.orders", u"",
                                       u"주문", u"Orders", u"", u"", u"", u"", u"", u"", u"", u"", u"1.2.3.0", u"", u"",
                                       70, 50, 3, 0, 255, 0, 0, 0, 1, 0, u"", u"", u"", 1);
  b->GetChilds()->InsertAt(0, orders);
  // The new record was still built with group index 11. The stored value becomes 10 because the
  // save takes the group from the record's parent in the tree.
  EXPECT_EQ(Save(nullptr), 1);
  EXPECT_EQ(Int("SELECT group_idx FROM APP_MENU_INFO WHERE menu_idx = 21"), 10);
  EXPECT_EQ(Int("SELECT COUNT(*) FROM APP_MENU_INFO WHERE menu_idx = 21"), 1);
}

// A file of the older layout gains its columns when opened: the tree saves
// into it and loads back from it.
TEST_F(MenuTree, OlderFileSavesAndLoads) {
  const std::string old = authoring_test::MakeOldDatabase("menu_old");
  ASSERT_FALSE(old.empty());
  const std::u16string wold = Wide(old);
  core_.SetConfigDbPath(wold.c_str());
  // The user's company 7 owns no group in this file, so the load falls back to the company of the
  // first group. The only stored row counted is that group, and the module below it is a
  // placeholder.
  EXPECT_EQ(core_.LoadSettingsFromFile(0, nullptr), 1);  // the file's "Default" group
  CVexaColDefReportRecord* group = Row(Top(), 0);
  CVexaColDefReportRecord* module = Row(group->GetChilds(), 0);
  group->SetTextValue(COLDEF_MENU_CELL_TITLE_KOR, u"기본");
  module->SetTextValue(COLDEF_MENU_CELL_TITLE_KOR, u"모듈");
  // The file's group belongs to company 0, the company of this load.
  auto* sub = new CVexaColDefReportRecord(0, 0, 1, 1, 1, COLDEF_MENU_DEPTH_SUB, 1, u"", u"sub.c", u"", u"하위", u"",
                                          u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", 40, 30, 4, 0, 0xFFFFFF,
                                          0, 0, 0, 1, 0, u"", u"", u"", 1);
  module->GetChilds()->Add(sub);
  group->SetModified(1, 0, -1);
  module->SetModified(1, 0, -1);
  int failures = -1;
  // One update for the group and two inserts, for the module and its sub-menu. The inserts also
  // need the columns that were added on opening.
  EXPECT_EQ(core_.SaveMenuDataToFile(&failures), 3);
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(core_.LoadSettingsFromFile(0, nullptr), 3);
  EXPECT_EQ(S(Row(Top(), 0)->GetTitleKor()), u"기본");
  EXPECT_EQ(S(Row(Row(Top(), 0)->GetChilds(), 0)->GetTitleKor()), u"모듈");
}

// ---- the module list ---------------------------------------------------------

TEST_F(MenuTree, ModuleListEntries) {
  ASSERT_TRUE(
      Exec("INSERT INTO APP_MENU_GROUP (group_idx, app_idx, group_pos) VALUES (11, 1, 1), (10, 1, 2), (12, 2, 0);"
           "INSERT INTO APP_MENU_INFO (menu_idx, app_idx, group_idx, menu_pos, title_eng, menu_code, res_version, "
           "release_version) VALUES "
           "(21, 1, 11, 1, 'Orders', 'com.x.o', 16909056, 0),"
           "(22, 1, 11, 2, 'Stock', '', 16909060, 0),"
           "(23, 1, 11, 3, 'Empty', 'com.x.e', 0, 0),"
           "(25, 1, 10, 1, 'Pay', 'com.y', 16777216, 33554432),"
           "(26, 2, 12, 1, 'Other app', 'com.z', 0, 0);"));
  sqlite3* db = kv_authoring::OpenAuthoringDb(wpath_.c_str());
  core_.LoadMenuGroupsFromDb(db);
  const struct {
    const char16_t* text;
    int data;
  } expected[] = {
      {u"+1.1 - Orders @com.x.o/1.2.3", 21},
      {u"  1.2 - Stock @/1.2.3.4", 22},
      {u"  1.3 - Empty @com.x.e/1.0.0", 23},
      {u"+2.1 - Pay @com.y/2.0.0", 25},
  };
  ASSERT_EQ(core_.m_lstModules.Count(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(S(core_.m_lstModules.items[i].text), expected[i].text);
    // The item data is the module index, which later identifies the selected module; the text is
    // only for display.
    EXPECT_EQ(core_.m_lstModules.items[i].data, static_cast<DWORD_PTR>(expected[i].data));
  }
  // No module loaded yet: the first is selected, nothing becomes current.
  EXPECT_EQ(core_.m_lstModules.sel, 0);
  // The selection on the first entry is for display only. The current module stays unset until the
  // record or the user names one.
  EXPECT_EQ(core_.m_nCurMenuIdx, -1);
  EXPECT_EQ(core_.m_curModule.menu_idx, 0);

  // The module of the current record becomes the current one and is selected.
  core_.m_curModule.menu_idx = 25;
  core_.LoadMenuGroupsFromDb(db);
  EXPECT_EQ(core_.m_lstModules.sel, 3);
  // The choice is carried from the record into the current index, and the next load starts from
  // there.
  EXPECT_EQ(core_.m_nCurMenuIdx, 25);
  // A set current module wins over the record's.
  core_.m_nCurMenuIdx = 22;
  core_.LoadMenuGroupsFromDb(db);
  EXPECT_EQ(core_.m_lstModules.sel, 1);
  EXPECT_EQ(core_.m_nCurMenuIdx, 22);
  kv_authoring::CloseAuthoringDb(db);

  // The step that opens the database itself, and the tree step's module list.
  core_.m_lstModules.Reset();
  core_.LoadMenuGroupsFromDb();
  // The list was emptied before the call, so the four entries prove that this form filled it
  // again.
  EXPECT_EQ(core_.m_lstModules.Count(), 4);
  EXPECT_EQ(core_.m_pConfigDb, nullptr);
  core_.m_lstModules.Reset();
  // The tree of the first company met (the groups' 0; the modules belong to
  // company 1) and, with it, the module list of application 1.
  EXPECT_EQ(core_.LoadSettingsFromFile(1, nullptr), 2);
  EXPECT_EQ(core_.m_lstModules.Count(), 4);
}

}  // namespace

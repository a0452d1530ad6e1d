// The registration dialog's menu tree over a copy of the prepared settings
// database: loading with placeholder rows and the ten groups, saving edited
// rows (a new row once, stored values the rows do not carry kept, failures),
// the edit rules, reordering by drop, the XML menu file, the version resource
// text and the source-generation request as the control program's stand-in
// receives it.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "../authoring_db.h"
#include "add_menu_record.h"
#include "app_run_setting.h"
#include "authoring_test_db.h"
#include "login_info.h"
#include "platform/fs/path.h"
#include "platform/sys/globalmem.h"
#include "platform/ui/app.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "plugin_add_dlg.h"
#include "str_clipboard.h"
#include "vexa_src_gen_packet.h"
#ifdef KV_HALVERN_EXE
#include "halvern_process.h"
#endif

namespace {

using authoring_test::Db;
using authoring_test::Wide;

std::u16string S(const CString& text) { return std::u16string(text.GetString()); }

// The cast gives null for a record that is not a CVexaReportRecord, and the tests use the result
// unchecked, so i must name an existing row of that type.
CVexaReportRecord* Row(CXTPReportRecords* records, int i) {
  return dynamic_cast<CVexaReportRecord*>(records->GetAt(i));
}
CVexaReportRecord* Child(CXTPReportRecord* parent, int i) { return Row(parent->GetChilds(), i); }
// In a loaded group this is the placeholder, which stands after the stored modules. Editing that
// placeholder appends another, so the same call then returns a different row. The parent must have
// at least one child, or the index becomes -1.
CVexaReportRecord* LastChild(CXTPReportRecord* parent) { return Child(parent, parent->GetChilds()->GetCount() - 1); }

// A row of the user's company (7) with the texts given and the rest empty.
CVexaReportRecord* MakeRow(int index, int use, int depth, int position,
                           std::initializer_list<std::pair<int, const char16_t*>> texts, int width = 90,
                           int height = 60) {
  // Company 7 matches the user set in SetUp. The row belongs to no list yet: the caller adds it to
  // a record list or holds it in a smart pointer.
  auto* row = new CVexaReportRecord(index, 7, use, 0, 0, 1, depth, position, 0, u"", u"", u"", u"", u"", u"", u"", u"",
                                    u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", width, height, 3, 0, 0,
                                    0, 0, 0, 0, 0, 0, 0, 0);
  // The texts are set by item number after construction, so a test names just the fields it needs
  // and does not depend on their places in the constructor's long run of empty strings.
  for (const auto& [item, text] : texts) row->SetTextValue(item, text);
  return row;
}

// A new entry as the dialog holds one: titled and modified.
CVexaReportRecord* NewEntry(int depth, LPCTSTR title, LPCTSTR code) {
  // Index 0 marks a row that has no stored counterpart. The save inserts such a row and then
  // writes the index it was given back into the row.
  CVexaReportRecord* row = MakeRow(0, 1, depth, 1, {{VEXA_ITEM_TITLE, title}, {VEXA_ITEM_CODE, code}});
  // The save passes over unmodified rows, so without this mark the new entry would stay out of the
  // database.
  row->SetModified(1, VEXA_ITEM_MARKER, -1);
  return row;
}

// Each test works on its own copy of the database with the three menu tables emptied. The dialog
// is given the file's path and no open database; Load and Save open a connection for each call.
// Expected indexes therefore follow from what the test itself inserts.
class MenuRows : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    path_ = authoring_test::CopyOfStagedDatabase("add_menu_rows");
    // A fatal failure in SetUp keeps the test body from running, so no test meets a null dlg_.
    // TearDown still runs, and resetting an empty pointer does no harm.
    ASSERT_FALSE(path_.empty());
    folder_ = std::filesystem::path(path_).parent_path().string();
    wpath_ = Wide(path_);
    program_ = folder_ + "/program";
    std::filesystem::create_directories(program_ + "/Settings/PlugIn");
    // The file is opened once through the opener that Load and Save use, so a copy it cannot open
    // stops the test here and not later as a puzzling count.
    sqlite3* db = kv_authoring::OpenAuthoringDb(wpath_.c_str());
    ASSERT_NE(db, nullptr);
    kv_authoring::CloseAuthoringDb(db);
    // New rows are numbered one above the largest stored index, so leftover rows would shift the
    // expected numbers. With modules 21 to 24 seeded, for example, the next module must become 25.
    ASSERT_TRUE(Exec("DELETE FROM APP_MENU_GROUP; DELETE FROM APP_MENU_INFO; DELETE FROM APP_MENU_SUB;"));
    // These values come back in the expectations: rows of company 7 are the ones shown, user 5
    // appears in the generation request, and project 3 is written into new rows.
    user_.com_idx = 7;
    user_.user_idx = 5;
    user_.level = 60;
    config_.project_idx = 3;
    const std::u16string program = Wide(program_);
    const std::u16string source = Wide(folder_ + "/src/");
    // The dialog gets the addresses of config_ and user_, so both must outlive it, and a test can
    // still change config_ after this point. The source folder ends in a slash; a module chosen
    // below it is stored by what follows, as in "PlugIn/Stock.dll".
    dlg_ = std::make_unique<CPlugInAddDlg>(nullptr, nullptr, nullptr, nullptr, wpath_.c_str(), &config_, &user_,
                                           nullptr, program.c_str(), source.c_str(), nullptr, 0);
    dlg_->m_nAppKind = 1;
    // The columns must exist before a test edits anything, because Edit fetches the column by item
    // number.
    dlg_->SetupMenuReport();
  }
  void TearDown() override {
    // The hooks the tests install capture their local variables by reference, and those are gone
    // by now. Left in place, a hook would be called with dead references at the next message box.
    platform::ui::SetMessageBoxTestHook(nullptr);
    dlg_.reset();
  }

  // A fresh connection for each call reads what has reached the file, not what the dialog holds in
  // memory, so the checks after a save test the stored data.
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
  // Returns the number of stored rows put into the tree, over groups, modules and sub-menus. The
  // placeholders and made-up groups are not counted. The connection is closed before the tests
  // look at the rows, so these must hold their values themselves.
  int Load() {
    sqlite3* db = kv_authoring::OpenAuthoringDb(wpath_.c_str());
    const int n = dlg_->LoadSettingsFromFile(db, wpath_.c_str(), nullptr);
    kv_authoring::CloseAuthoringDb(db);
    return n;
  }
  // Returns the number of rows written, inserts and updates together, and gives the statements
  // that failed through the pointer. Group rows count as well, which is why one edited module
  // usually gives 2.
  int Save(int* failures) {
    sqlite3* db = kv_authoring::OpenAuthoringDb(wpath_.c_str());
    const int n = dlg_->SaveMenuDataToFile(db, failures);
    kv_authoring::CloseAuthoringDb(db);
    return n;
  }
  CXTPReportRecords* Top() { return dlg_->m_wndMenuReport.GetRecords(); }
  // An edit of `item` in the row as the report reports it.
  void Edit(CVexaReportRecord* row, int item, LPCTSTR text) {
    // The text goes in first, so the edit rules see the new value. SetTextValue alone would skip
    // those rules: filling empty titles, marking the row and its parents as modified, and adding
    // the next placeholder.
    row->SetTextValue(item, text);
    dlg_->ApplyReportRecordChanged(nullptr, row, dlg_->m_wndMenuReport.GetColumns()->GetAt(item));
  }

  // Group A (second by position in the table, first in the tree) with three
  // modules, the second with two sub-menus; group B empty; a group of another
  // company and one of another application that the tree leaves out.
  void SeedTree() {
    ASSERT_TRUE(Exec(
        "INSERT INTO APP_MENU_GROUP (group_idx, app_idx, com_idx, is_valid, group_pos, group_width, group_height, "
        "group_title, group_desc, title_eng, bg_color, child_cnt) VALUES "
        "(10, 1, 7, 1, 2, 100, 50, '그룹B', '', 'Group B', 255, 0),"
        "(11, 1, 7, 1, 1, 80, 40, '그룹A', 'stored description', 'Group A', 16777215, 3),"
        "(15, 1, 8, 1, 0, 80, 40, '남의그룹', '', 'Other company', 0, 0),"
        "(16, 2, 7, 1, 0, 80, 40, '다른앱', '', 'Other app', 0, 0);"
        "INSERT INTO APP_MENU_INFO (menu_idx, app_idx, group_idx, com_idx, is_valid, menu_pos, width, height, "
        "menu_title, title_eng, menu_code, menu_desc, menu_url, menu_param, menu_link, menu_img1, wnd_type, "
        "res_version, release_version, child_titles) VALUES "
        "(21, 1, 11, 7, 1, 1, 70, 50, '주문', 'Orders', 'com.x.orders', 'md', 'mu', 'p=1', 'plugins/Order List.dll', "
        "'img/missing.png', 3, 16909060, 33554432, 'A;B'),"
        "(22, 1, 11, 7, 1, 2, 70, 50, '재고', 'Stock', 'com.x.stock', '', '', '', '', 'img/stock.png', 4, 0, 0, ''),"
        "(23, 1, 11, 7, 0, 4, 0, 10, '결제', 'Pay', 'com.x.pay', '', '', '', '', '', 5, 0, 0, ''),"
        "(24, 1, 15, 8, 1, 1, 70, 50, '남의', 'Other', 'com.o', '', '', '', '', '', 3, 0, 0, '');"
        "INSERT INTO APP_MENU_SUB (sub_menu_idx, menu_idx, app_idx, group_idx, com_idx, is_valid, menu_pos, "
        "width, height, bg_color, menu_title, menu_code, menu_desc, menu_param, wnd_type, res_version) VALUES "
        "(31, 22, 1, 11, 7, 1, 2, 40, 30, 1193046, '둘째', 'sub.b', 'sd', 'sp=2', 4, 0),"
        "(30, 22, 1, 11, 7, 1, 1, 40, 30, 1193046, '첫째', 'sub.a', '', '', 4, 0);"));
    // Stored image paths are relative to the database's folder, so the picture must lie beside the
    // copy.
    std::filesystem::create_directories(folder_ + "/img");
    // The picture's 120 by 80 differs from the stored 70 by 50 of module 22, so the test can tell
    // which of the two the row took.
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(0x336699);
    ASSERT_TRUE(picture.save(QString::fromStdString(folder_ + "/img/stock.png")));
  }

  std::string path_, folder_, program_;
  std::u16string wpath_;
  login_info_s user_{};
  app_run_setting_s config_{};
  std::unique_ptr<CPlugInAddDlg> dlg_;
};

TEST_F(MenuRows, LoadShowsTenGroupsWithAPlaceholderUnderEach) {
  SeedTree();
  // Two groups, three modules and two sub-menus. The groups of company 8 and application 2 and
  // module 24 are left out of both the tree and the count.
  EXPECT_EQ(Load(), 2 + 3 + 2);
  CXTPReportRecords* top = Top();
  // The two stored groups are followed by eight made-up ones.
  ASSERT_EQ(top->GetCount(), 10);

  CVexaReportRecord* a = Row(top, 0);
  EXPECT_EQ(a->GetItemInt(VEXA_ITEM_INDEX), 11);
  EXPECT_EQ(a->GetItemInt(VEXA_ITEM_GROUP_NUM), 1);
  EXPECT_EQ(S(a->GetTextValue(VEXA_ITEM_TITLE)), u"그룹A");
  EXPECT_EQ(S(a->GetTextValue(VEXA_ITEM_MODULE)), u"");  // the stored description is not shown
  EXPECT_TRUE(a->IsExpanded());
  ASSERT_EQ(a->GetChilds()->GetCount(), 4);

  // Modules in position order; the pixel size of a loadable image; a stored
  // size below 21 replaced by the group's; a missing image keeps the stored
  // size; version texts.
  struct ModuleCase {
    int index, position, width, height;
    const char16_t *code, *release, *res;
  };
  // Module 21 names an image that does not exist and keeps 70 by 50. Module 22 takes 120 by 80
  // from its picture. In module 23 both 0 and 10 are under the limit, so it gets the 80 by 40 of
  // group A. A stored version of 0 is shown as an empty text, not as 0.0.0.0.
  const ModuleCase modules[] = {{21, 1, 70, 50, u"com.x.orders", u"2.0.0.0", u"1.2.3.4"},
                                {22, 2, 120, 80, u"com.x.stock", u"", u""},
                                {23, 4, 80, 40, u"com.x.pay", u"", u""}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    CVexaReportRecord* m = Child(a, i);
    EXPECT_EQ(m->GetItemInt(VEXA_ITEM_INDEX), modules[i].index);
    EXPECT_EQ(m->GetDepth(), 2);
    EXPECT_EQ(m->GetItemInt(VEXA_ITEM_POS), modules[i].position);
    EXPECT_EQ(m->GetItemInt(VEXA_ITEM_WIDTH), modules[i].width);
    EXPECT_EQ(m->GetItemInt(VEXA_ITEM_HEIGHT), modules[i].height);
    EXPECT_EQ(S(m->GetTextValue(VEXA_ITEM_CODE)), modules[i].code);
    EXPECT_EQ(S(m->GetTextValue(VEXA_ITEM_RELEASE)), modules[i].release);
    EXPECT_EQ(S(m->GetTextValue(VEXA_ITEM_RES_VERSION)), modules[i].res);
    EXPECT_EQ(S(m->GetTextValue(VEXA_ITEM_GROUP_NAME)), u"그룹A");
    EXPECT_EQ(m->GetItemInt(VEXA_ITEM_COMPANY), 7);
  }
  // The stored link as it is and made absolute against the database's folder.
  EXPECT_EQ(S(Child(a, 0)->GetTextValue(VEXA_ITEM_MODULE)), u"plugins/Order List.dll");
  // NativePath brings the row's path into the form of folder_, so the comparison does not depend
  // on which separators the row uses.
  EXPECT_EQ(platform::NativePath(S(Child(a, 0)->GetTextValue(VEXA_ITEM_ABS_MODULE))),
            folder_ + "/plugins/Order List.dll");
  EXPECT_EQ(platform::NativePath(S(Child(a, 1)->GetTextValue(VEXA_ITEM_ABS_IMAGE))), folder_ + "/img/stock.png");

  // Sub-menus under the second module, which is expanded.
  CVexaReportRecord* stock = Child(a, 1);
  EXPECT_TRUE(stock->IsExpanded());
  ASSERT_EQ(stock->GetChilds()->GetCount(), 2);
  EXPECT_EQ(Child(stock, 0)->GetItemInt(VEXA_ITEM_INDEX), 30);
  EXPECT_EQ(Child(stock, 1)->GetItemInt(VEXA_ITEM_INDEX), 31);
  EXPECT_EQ(Child(stock, 0)->GetDepth(), 3);
  // The stored colour is 1193046, yet the row shows white. The row's value therefore must not be
  // written back over the stored one, which the save test checks.
  EXPECT_EQ(Child(stock, 0)->GetItemInt(VEXA_ITEM_BG_COLOR), 0xFFFFFF);

  // Placeholders: one under every group, at one past the largest position (at
  // least 2, and 1 in the groups made up to ten).
  for (int g = 0; g < 10; ++g) {
    SCOPED_TRACE(g);
    CVexaReportRecord* group = Row(top, g);
    ASSERT_TRUE(group->HasChildren());
    CVexaReportRecord* blank = LastChild(group);
    EXPECT_EQ(blank->GetItemInt(VEXA_ITEM_INDEX), 0);
    EXPECT_EQ(blank->GetDepth(), 2);
    EXPECT_EQ(S(blank->GetTextValue(VEXA_ITEM_TITLE)), u"");
    EXPECT_EQ(S(blank->GetTextValue(VEXA_ITEM_CODE)), u"com.tarvel.?");
    EXPECT_EQ(S(blank->GetTextValue(VEXA_ITEM_RELEASE)), u"1.0.0.0");
    EXPECT_EQ(blank->GetItemInt(VEXA_ITEM_USE), 0);
    EXPECT_EQ(blank->GetItemInt(VEXA_ITEM_WIDTH), 90);
    EXPECT_EQ(blank->GetItemInt(VEXA_ITEM_HEIGHT), 60);
    EXPECT_EQ(blank->GetItemInt(VEXA_ITEM_WND_TYPE), 1);
    EXPECT_EQ(blank->GetItemInt(VEXA_ITEM_GROUP_NUM), g + 1);
    // Group A's largest position is 4, which gives 5. Group B is empty, so 0 + 1 is raised to the
    // minimum of 2. The made-up groups start at 1.
    EXPECT_EQ(blank->GetItemInt(VEXA_ITEM_POS), g == 0 ? 5 : g == 1 ? 2 : 1);
    if (g >= 2) {
      CString name;
      name.Format(u"Group %d", g + 1);
      EXPECT_EQ(group->GetItemInt(VEXA_ITEM_INDEX), 0);
      // The third group gets 16 + 2 - 1 = 17 and the tenth 24. Group 16 belongs to another
      // application and is not shown, but it still counts here, so a new group cannot take its
      // index.
      EXPECT_EQ(group->GetItemInt(VEXA_ITEM_GROUP), 16 + g - 1);  // above the largest group_idx (16)
      EXPECT_EQ(S(group->GetTextValue(VEXA_ITEM_TITLE)), S(name));
      EXPECT_EQ(S(group->GetTextValue(VEXA_ITEM_TITLE_THA)), S(name));
      EXPECT_EQ(group->GetItemInt(VEXA_ITEM_USE), 0);
    }
  }
}

TEST_F(MenuRows, NoDatabaseLoadsNothing) {
  EXPECT_EQ(dlg_->LoadSettingsFromFile(nullptr, wpath_.c_str(), nullptr), 0);
  // Not even the made-up groups appear, although SetUp has already prepared the report.
  EXPECT_EQ(Top()->GetCount(), 0);
}

// A new module saved twice is inserted once; editing the placeholder adds the
// next one, editing another row of the group does not.
TEST_F(MenuRows, NewModuleSavedTwiceIsInsertedOnce) {
  SeedTree();
  Load();
  CVexaReportRecord* b = Row(Top(), 1);
  // Group B has no stored modules, so its only child is the placeholder that is typed into next.
  ASSERT_EQ(b->GetChilds()->GetCount(), 1);
  CVexaReportRecord* entry = Child(b, 0);
  // One edit has to set off the whole chain checked below: the other titles are filled, the row is
  // marked as modified and in use, its group is marked too, and a new placeholder follows.
  Edit(entry, VEXA_ITEM_TITLE_ENG, u"Reports");
  EXPECT_EQ(S(entry->GetTextValue(VEXA_ITEM_TITLE)), u"Reports");  // empty titles take the English one
  EXPECT_EQ(S(entry->GetTextValue(VEXA_ITEM_TITLE_THA)), u"Reports");
  EXPECT_TRUE(entry->IsModified());
  EXPECT_EQ(entry->GetItemInt(VEXA_ITEM_USE), 1);
  EXPECT_TRUE(b->IsModified());
  ASSERT_EQ(b->GetChilds()->GetCount(), 2);
  CVexaReportRecord* next = LastChild(b);
  EXPECT_EQ(next->GetItemInt(VEXA_ITEM_INDEX), 0);
  // A placeholder added by an edit starts as in use, unlike the ones made by a load, which start
  // at 0.
  EXPECT_EQ(next->GetItemInt(VEXA_ITEM_USE), 1);
  EXPECT_EQ(next->GetItemInt(VEXA_ITEM_POS), entry->GetItemInt(VEXA_ITEM_POS) + 1);
  EXPECT_EQ(S(next->GetTextValue(VEXA_ITEM_CODE)), u"com.tarvel.?");
  EXPECT_EQ(next->GetItemInt(VEXA_ITEM_BG_COLOR), 0xFFFFFF);

  int failures = -1;
  EXPECT_EQ(Save(&failures), 2);  // the module and its group
  EXPECT_EQ(failures, 0);
  // The index written back into the row is what turns the next save into an update. The largest
  // stored one, 24, belongs to another company, so numbering runs across companies.
  const int menuIdx = entry->GetItemInt(VEXA_ITEM_INDEX);
  EXPECT_EQ(menuIdx, 25);  // one above the largest menu_idx
  EXPECT_FALSE(entry->IsModified());
  EXPECT_EQ(Int("SELECT group_idx FROM APP_MENU_INFO WHERE menu_idx = 25"), 10);
  EXPECT_EQ(Int("SELECT project_idx FROM APP_MENU_INFO WHERE menu_idx = 25"), 3);
  EXPECT_EQ(Int("SELECT release_version FROM APP_MENU_INFO WHERE menu_idx = 25"), 0x01000000);

  // The saved row edited again is updated, and the group keeps one placeholder.
  Edit(entry, VEXA_ITEM_TITLE, u"보고서");
  EXPECT_EQ(b->GetChilds()->GetCount(), 2);
  EXPECT_EQ(Save(&failures), 2);
  EXPECT_EQ(entry->GetItemInt(VEXA_ITEM_INDEX), menuIdx);
  EXPECT_EQ(Int("SELECT COUNT(*) FROM APP_MENU_INFO WHERE title_eng = 'Reports'"), 1);
  EXPECT_EQ(Text("SELECT menu_title FROM APP_MENU_INFO WHERE menu_idx = 25"), "보고서");
  // Nothing modified: nothing written.
  EXPECT_EQ(Save(&failures), 0);
}

// The save writes over no stored value that the rows do not carry, and the
// fixed values of new rows go to new rows only.
TEST_F(MenuRows, SaveKeepsStoredValuesTheRowsDoNotCarry) {
  SeedTree();
  Load();
  CVexaReportRecord* a = Row(Top(), 0);
  CVexaReportRecord* orders = Child(a, 0);
  CVexaReportRecord* stock = Child(a, 1);
  Edit(orders, VEXA_ITEM_TITLE_CHN, u"订单");
  // This is sub-menu 31, the one seeded with a description and a parameter, so an update that
  // cleared them would show up below.
  Edit(Child(stock, 1), VEXA_ITEM_TITLE, u"둘째 고침");
  // New rows: a sub-menu under the orders module and the made-up third group.
  CVexaReportRecord* sub = NewEntry(3, u"새 하위", u"sub.new");
  orders->GetChilds()->Add(sub);
  CVexaReportRecord* third = Row(Top(), 2);
  Edit(third, VEXA_ITEM_TITLE, u"세째 그룹");
  int failures = -1;
  // Group A and the stock module were not edited themselves; they are written because an edit
  // below them marks them as modified. The untitled placeholders add nothing to the count.
  EXPECT_EQ(Save(&failures), 6);  // group A, orders, stock, its sub-menu, the new sub-menu, the new group
  EXPECT_EQ(failures, 0);

  struct Case {
    const char* what;
    std::string sql;
    std::string expected;
  };
  // Several stored values differ from what the rows show, such as the group description, which the
  // tree leaves blank. An update that wrote every field of a row would erase them. The colour
  // 0xFF00FF is for an inserted sub-menu, while the updated one keeps 1193046.
  const std::vector<Case> cases = {
      {"group description", "SELECT group_desc FROM APP_MENU_GROUP WHERE group_idx = 11", "stored description"},
      {"group size", "SELECT group_width || 'x' || group_height FROM APP_MENU_GROUP WHERE group_idx = 11", "80x40"},
      {"module description, address, parameter",
       "SELECT menu_desc || '|' || menu_url || '|' || menu_param FROM APP_MENU_INFO WHERE menu_idx = 21", "md|mu|p=1"},
      {"module edit", "SELECT title_chn FROM APP_MENU_INFO WHERE menu_idx = 21", "订单"},
      {"module link", "SELECT menu_link FROM APP_MENU_INFO WHERE menu_idx = 21", "plugins/Order List.dll"},
      {"sub-menu background", "SELECT bg_color FROM APP_MENU_SUB WHERE sub_menu_idx = 31", "1193046"},
      {"sub-menu description, parameter",
       "SELECT menu_desc || '|' || menu_param FROM APP_MENU_SUB WHERE sub_menu_idx = 31", "sd|sp=2"},
      {"sub-menu edit", "SELECT menu_title FROM APP_MENU_SUB WHERE sub_menu_idx = 31", "둘째 고침"},
      {"new sub-menu",
       "SELECT bg_color || '|' || group_idx || '|' || menu_idx FROM APP_MENU_SUB WHERE "
       "menu_code = 'sub.new'",
       std::to_string(0xFF00FF) + "|11|21"},
      {"new group",
       "SELECT group_idx || '|' || group_width || 'x' || group_height || '|' || project_idx FROM "
       "APP_MENU_GROUP WHERE group_title = '세째 그룹'",
       "17|90x60|3"},
      {"child count", "SELECT child_cnt FROM APP_MENU_INFO WHERE menu_idx = 22", "2"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(c.sql), c.expected) << c.what;
  // The largest stored sub-menu index is 31. The save must hand the new number back to the row, or
  // the next save would insert the sub-menu again.
  EXPECT_EQ(sub->GetItemInt(VEXA_ITEM_INDEX), 32);
  EXPECT_EQ(third->GetItemInt(VEXA_ITEM_INDEX), 17);
}

TEST_F(MenuRows, FailedStatementLeavesItsRowModified) {
  SeedTree();
  // The trigger refuses a single title. RAISE(ABORT) undoes just the statement that failed, so the
  // other rows of the same save can still be written.
  ASSERT_TRUE(
      Exec("CREATE TRIGGER refuse BEFORE INSERT ON APP_MENU_INFO WHEN NEW.menu_title = '거부' "
           "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
  Load();
  CVexaReportRecord* b = Row(Top(), 1);
  CVexaReportRecord* refused = Child(b, 0);
  Edit(refused, VEXA_ITEM_TITLE, u"거부");
  // Editing the first placeholder added a second one, which is now the last child. The edit on the
  // next line adds a third, the one used as the untitled row.
  CVexaReportRecord* kept = LastChild(b);
  Edit(kept, VEXA_ITEM_TITLE, u"받음");
  // A row with an empty title is never written.
  CVexaReportRecord* untitled = LastChild(b);
  untitled->SetModified(1, VEXA_ITEM_MARKER, -1);
  int failures = 0;
  // The group is still written although one of its modules is refused: a failure is counted and
  // the save goes on with the next row.
  EXPECT_EQ(Save(&failures), 2);  // group B and the second module
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(refused->IsModified());
  // With its index still 0 and its mark kept, the refused row still counts as new and unsaved.
  EXPECT_EQ(refused->GetItemInt(VEXA_ITEM_INDEX), 0);
  EXPECT_FALSE(kept->IsModified());
  EXPECT_EQ(Int("SELECT COUNT(*) FROM APP_MENU_INFO WHERE group_idx = 10"), 1);
  EXPECT_TRUE(untitled->IsModified());
}

TEST_F(MenuRows, VersionTextsAreReadAsVersionNumbers) {
  SeedTree();
  Load();
  CVexaReportRecord* orders = Child(Row(Top(), 0), 0);
  struct Case {
    const char16_t* edited;
    const char16_t* shown;
    long long stored;
  };
  // Missing parts are filled with zeros, so "2.1" is stored as 0x02010000. A text that gives no
  // version, or the version 0, falls back to 1.0.0.0.
  const Case cases[] = {{u"0", u"1.0.0.0", 0x01000000},
                        {u"2.1", u"2.1.0.0", 0x02010000},
                        {u"1.2.3.4", u"1.2.3.4", 0x01020304},
                        {u"nonsense", u"1.0.0.0", 0x01000000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.edited, c.edited + std::char_traits<char16_t>::length(c.edited)));
    Edit(orders, VEXA_ITEM_RELEASE, c.edited);
    int failures = 0;
    Save(&failures);
    EXPECT_EQ(S(orders->GetTextValue(VEXA_ITEM_RELEASE)), c.shown);
    EXPECT_EQ(Int("SELECT release_version FROM APP_MENU_INFO WHERE menu_idx = 21"), c.stored);
  }
  // "[+]" adds one to the last part.
  orders->SetTextValue(VEXA_ITEM_RELEASE, u"1.0.0.255");
  dlg_->StepReleaseVersion(orders);
  EXPECT_EQ(S(orders->GetTextValue(VEXA_ITEM_RELEASE)), u"1.0.1.0");
  EXPECT_TRUE(orders->IsModified());
}

TEST_F(MenuRows, DropBeforeASiblingRenumbersEverySibling) {
  ASSERT_TRUE(
      Exec("INSERT INTO APP_MENU_GROUP (group_idx, app_idx, com_idx, group_pos, group_title) VALUES "
           "(1, 1, 7, 1, 'G');"
           "INSERT INTO APP_MENU_INFO (menu_idx, app_idx, group_idx, com_idx, menu_pos, menu_title, "
           "menu_code) VALUES (41, 1, 1, 7, 1, 'm1', 'c1'), (42, 1, 1, 7, 2, 'm2', 'c2'), "
           "(43, 1, 1, 7, 3, 'm3', 'c3'), (44, 1, 1, 7, 4, 'm4', 'c4'), (45, 1, 1, 7, 5, 'm5', 'c5');"));
  Load();
  CVexaReportRecord* g = Row(Top(), 0);
  ASSERT_EQ(g->GetChilds()->GetCount(), 6);  // five and the placeholder
  // A missing list moves nothing and reports 0.
  EXPECT_EQ(dlg_->MoveMenuRecords(nullptr, Child(g, 0)), 0);

  CXTPReportRecords dropped(TRUE);  // a plain list, as a drop carries
  // These are the modules m3, m4 and m5, counted from 0. They are still in the group while the
  // list carries them, so the move must take them out of their old places; otherwise the group
  // would end up with more than six children.
  for (int i : {2, 3, 4}) dropped.Add(Child(g, i));
  EXPECT_EQ(dlg_->MoveMenuRecords(&dropped, Child(g, 0)), 3);
  ASSERT_EQ(g->GetChilds()->GetCount(), 6);
  const int order[] = {43, 44, 45, 41, 42, 0};
  const char16_t* codes[] = {u"c3", u"c4", u"c5", u"c1", u"c2", u"com.tarvel.?"};
  // Each of the five modules changes its position, for example m1 from 1 to 4 and m3 from 3 to 1.
  // The placeholder was at 6, one past the largest position, and stays there, so it is not marked.
  const bool modified[] = {true, true, true, true, true, false};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    CVexaReportRecord* m = Child(g, i);
    EXPECT_EQ(m->GetItemInt(VEXA_ITEM_INDEX), order[i]);
    EXPECT_EQ(S(m->GetTextValue(VEXA_ITEM_CODE)), codes[i]);
    EXPECT_EQ(m->GetItemInt(VEXA_ITEM_POS), i + 1);
    EXPECT_EQ(m->GetDepth(), 2);
    EXPECT_EQ(static_cast<bool>(m->IsModified()), modified[i]);
  }
  int failures = 0;
  // The five modules alone are written. Unlike an edit, a move within the group does not mark the
  // group itself.
  EXPECT_EQ(Save(&failures), 5);
  EXPECT_EQ(Text("SELECT group_concat(menu_idx) FROM (SELECT menu_idx FROM APP_MENU_INFO ORDER BY menu_pos)"),
            "43,44,45,41,42");
  // The moved rows are updated under their old indexes, not deleted and inserted again.
  EXPECT_EQ(Int("SELECT COUNT(*) FROM APP_MENU_INFO"), 5);
}

// A moved module keeps its sub-menus (with their unsaved edits) and colours.
TEST_F(MenuRows, DroppedModuleKeepsItsSubMenus) {
  SeedTree();
  // The two colours are set before the load so that the moved row can be checked for values that a
  // fresh row would not have.
  ASSERT_TRUE(Exec("UPDATE APP_MENU_INFO SET bg_color = 4660, txt_color = 22136 WHERE menu_idx = 22"));
  Load();
  CVexaReportRecord* a = Row(Top(), 0);
  // The edit is left unsaved on purpose: the move must carry the changed text and its mark along
  // with the sub-menu.
  Edit(Child(Child(a, 1), 1), VEXA_ITEM_TITLE, u"둘째 고침");
  CXTPReportRecords dropped(TRUE);
  dropped.Add(Child(a, 1));
  EXPECT_EQ(dlg_->MoveMenuRecords(&dropped, Child(a, 0)), 1);
  ASSERT_EQ(a->GetChilds()->GetCount(), 4);
  CVexaReportRecord* stock = Child(a, 0);
  EXPECT_EQ(stock->GetItemInt(VEXA_ITEM_INDEX), 22);
  EXPECT_EQ(stock->GetItemInt(VEXA_ITEM_BG_COLOR), 4660);
  EXPECT_EQ(stock->GetItemInt(VEXA_ITEM_TXT_COLOR), 22136);
  EXPECT_EQ(stock->GetItemInt(VEXA_ITEM_USE), 1);
  ASSERT_EQ(stock->GetChilds()->GetCount(), 2);
  EXPECT_EQ(Child(stock, 0)->GetItemInt(VEXA_ITEM_INDEX), 30);
  EXPECT_EQ(Child(stock, 1)->GetDepth(), 3);
  // The marks survive row by row. Sub-menu 30 was not edited and stays unmarked, while 31 keeps
  // its mark, so the save below still writes its new title.
  EXPECT_FALSE(Child(stock, 0)->IsModified());
  EXPECT_TRUE(Child(stock, 1)->IsModified());
  int failures = 0;
  Save(&failures);
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(Text("SELECT menu_pos || '|' || bg_color FROM APP_MENU_INFO WHERE menu_idx = 22"), "1|4660");
  EXPECT_EQ(Text("SELECT menu_title FROM APP_MENU_SUB WHERE sub_menu_idx = 31"), "둘째 고침");
  EXPECT_EQ(Int("SELECT COUNT(*) FROM APP_MENU_SUB"), 2);
}

TEST_F(MenuRows, ColumnsShownByApplicationKind) {
  struct Case {
    int kind;
    std::vector<int> shown;
  };
  const Case cases[] = {
      {4, {16, 17, 26, 27, 30}},
      {1, {10, 11, 12, 13, 17, 23, 24, 25, 26, 29, 30, 31, 32, 33, 35, 36, 37, 38, 39, 40, 41, 42}},
  };
  for (const Case& c : cases) {
    // Both kinds are applied to the same report in turn, so the second call must also undo the
    // first: columns 16 and 27 are hidden again, and others such as 10 come back.
    dlg_->RefreshMenuGridColumns(c.kind);
    // Columns below 10 are outside this check.
    for (int i = 10; i < VEXA_ITEM_COUNT; ++i) {
      const bool expected = std::find(c.shown.begin(), c.shown.end(), i) != c.shown.end();
      EXPECT_EQ(static_cast<bool>(dlg_->m_wndMenuReport.GetColumns()->GetAt(i)->IsVisible()), expected)
          << "kind " << c.kind << " column " << i;
    }
  }
  // Column i shows item i.
  CXTPReportColumns* columns = dlg_->m_wndMenuReport.GetColumns();
  ASSERT_EQ(columns->GetCount(), VEXA_ITEM_COUNT);
  const std::pair<int, const char16_t*> captions[] = {{VEXA_ITEM_INDEX, u"IDX"},
                                                      {VEXA_ITEM_NOTI_ICON, u"노출아이콘"},
                                                      {VEXA_ITEM_TITLE_ENG, u"Title-English"},
                                                      {VEXA_ITEM_TITLE, u"Korean"},
                                                      {VEXA_ITEM_MODULE, u"Module Path/Name"},
                                                      {VEXA_ITEM_FEATURE, u"특징설명"},
                                                      {VEXA_ITEM_WND_TYPE, u"Style"},
                                                      {VEXA_ITEM_UNUSED, u""},
                                                      {VEXA_ITEM_IMAGE, u"Image"},
                                                      {VEXA_ITEM_LENGTH, u"Length"}};
  for (const auto& [item, caption] : captions) {
    EXPECT_EQ(S(columns->GetAt(item)->GetCaption()), caption) << item;
    // Edit and the button handler's test use an item number as a column or cell number, so an
    // added or moved column must keep this match.
    EXPECT_EQ(columns->GetAt(item)->GetItemIndex(), item);
  }
}

TEST_F(MenuRows, XmlMenuFile) {
  const std::string settings = program_ + "/Settings/";
  CXTPReportRecords* top = Top();
  // The title holds an ampersand and quotes to check the escaping. In the file the group's module
  // text becomes the title attribute and its title becomes desc.
  CVexaReportRecord* group = MakeRow(1, 1, 1, 1, {{VEXA_ITEM_TITLE, u"영업 & \"판매\""}, {VEXA_ITEM_MODULE, u"Sales"}});
  dlg_->m_wndMenuReport.AddRecord(group);
  const std::u16string dll = Wide(settings + "PlugIn/orders.dll");
  const std::u16string png = Wide(settings + "res/orders.png");
  // The row has both absolute and relative paths, and the file must carry the relative ones. The
  // size of 100 by 70 differs from the 90 by 60 of the menu around it, so the item's own size is
  // seen to be used.
  group->GetChilds()->Add(MakeRow(2, 1, 2, 1,
                                  {{VEXA_ITEM_TITLE, u"주문"},
                                   {VEXA_ITEM_ABS_MODULE, dll.c_str()},
                                   {VEXA_ITEM_MODULE, u"PlugIn/orders.dll"},
                                   {VEXA_ITEM_ABS_IMAGE, png.c_str()},
                                   {VEXA_ITEM_IMAGE, u"res/orders.png"}},
                                  100, 70));
  // Not valid, and without a module: both left out.
  group->GetChilds()->Add(MakeRow(3, 0, 2, 2, {{VEXA_ITEM_TITLE, u"끔"}, {VEXA_ITEM_MODULE, u"off.dll"}}));
  group->GetChilds()->Add(MakeRow(4, 1, 2, 3, {{VEXA_ITEM_TITLE, u"빈"}}));
  ASSERT_EQ(top->GetCount(), 1);
  TCHAR server[] = u"https://maker.example/";
  config_.app_server = server;
  const std::string file = folder_ + "/menu.xml";
  // This overload takes a path and writes the XML file. The one that takes a database handle saves
  // the changed rows instead.
  EXPECT_EQ(dlg_->SaveMenuDataToFile(Wide(file).c_str()), 1);
  // The dialog lives on until TearDown, but the server array ends with this test, so the pointer
  // is cleared here.
  config_.app_server = nullptr;

  // Binary mode keeps the line ends as written, so the comparison also fixes that lines end in a
  // single "\n".
  std::ifstream in(file, std::ios::binary);
  const std::string xml((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(xml,
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<settings encoding=\"utf-8\" base-url=\"https://maker.example/\">\n"
            "    <menus img-bgcolor=\"#B4D6F1\" icon-width=\"90\" icon-height=\"60\">\n"
            "        <menu enable=\"1\" title=\"Sales\" desc=\"영업 &amp; &quot;판매&quot;\" img-bgcolor=\"#B4D6F1\" "
            "icon-width=\"90\" icon-height=\"60\">\n"
            "            <menuitems>\n"
            "                <menuitem enable=\"1\" title=\"PlugIn/orders.dll\" desc=\"주문\" "
            "dll-path=\"PlugIn/orders.dll\" img-path=\"res/orders.png\" img-bgcolor=\"#B4D6F1\" icon-width=\"100\" "
            "icon-height=\"70\" wnd-idx=\"4\" type=\"0\" modules-on=\"0xFFFFFFFF\"/>\n"
            "            </menuitems>\n"
            "        </menu>\n"
            "    </menus>\n"
            "</settings>\n");
  // A file that cannot be written reports 0 and leaves nothing.
  EXPECT_EQ(dlg_->SaveMenuDataToFile(Wide(folder_ + "/missing/menu.xml").c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(folder_ + "/missing"));
}

// Builds the whole text for the two forms of a version: the comma form for the numeric fields and
// the dotted form for the strings. The text must match to the character, including its "\r\n" line
// ends.
std::u16string ExpectedVersionText(const std::u16string& company, const std::u16string& module,
                                   const std::u16string& comma, const std::u16string& dotted) {
  const std::time_t now = std::time(nullptr);
  const int year = std::localtime(&now)->tm_year + 1900;
  const std::string y = std::to_string(year);
  const std::u16string years = u"2010-" + std::u16string(y.begin(), y.end());
  return u"VS_VERSION_INFO VERSIONINFO\r\n FILEVERSION " + comma + u"\r\n PRODUCTVERSION " + comma +
         u"\r\n FILEFLAGSMASK 0x3fL\r\n#ifdef _DEBUG\r\n FILEFLAGS 0x1L\r\n#else\r\n FILEFLAGS 0x0L\r\n#endif\r\n "
         u"FILEOS 0x4L\r\n FILETYPE 0x2L\r\n FILESUBTYPE 0x0L\r\nBEGIN\r\n    BLOCK \"StringFileInfo\"\r\n    "
         u"BEGIN\r\n        BLOCK \"041203b5\"\r\n        BEGIN\r\n            VALUE \"CompanyName\", \"" +
         company + u"\"\r\n            VALUE \"FileDescription\", \"" + module +
         u" DLL\"\r\n            VALUE \"FileVersion\", \"" + dotted + u"\"\r\n            VALUE \"InternalName\", \"" +
         module + u"\"\r\n            VALUE \"LegalCopyright\", \"Copyright (C) " + years + u" " + company +
         u". All rights reserved.\"\r\n            VALUE \"OriginalFilename\", \"" + module +
         u".DLL\"\r\n            VALUE \"ProductName\", \"" + module +
         u" DLL\"\r\n            VALUE \"ProductVersion\", \"" + dotted +
         u"\"\r\n        END\r\n    END\r\n    BLOCK \"VarFileInfo\"\r\n    BEGIN\r\n        VALUE \"Translation\", "
         u"0x412, 949\r\n    END\r\nEND\r\n";
}

TEST_F(MenuRows, VersionResourceTextGoesToTheClipboard) {
  // The call returns the text and also puts it on the clipboard, so both are compared with the
  // same expected value.
  const CString text = dlg_->GenerateDllVersionDefineText(u"Tarvel", u"Orders", 0x01020304);
  const std::u16string expected = ExpectedVersionText(u"Tarvel", u"Orders", u"1,2,3,4", u"1.2.3.4");
  EXPECT_EQ(S(text), expected);
  EXPECT_EQ(S(StrGetTextFromClipboard(nullptr, FALSE)), expected);

  // "Def." asks first; a no leaves the clipboard alone.
  auto* row = NewEntry(2, u"주문", u"com.x.orders");
  // This row is never added to the report, so the test has to free it.
  std::unique_ptr<CVexaReportRecord> own(row);
  row->SetTextValue(VEXA_ITEM_MODULE, u"plugins/Stock.dll");
  row->SetTextValue(VEXA_ITEM_RELEASE, u"2.0.1.0");
  std::vector<std::u16string> asked;
  int answer = IDNO;
  // The hook captures answer by reference, so changing the variable later changes the reply
  // without installing the hook again.
  platform::ui::SetMessageBoxTestHook([&](const platform::ui::MessageBoxRequest& r) {
    asked.push_back(r.text);
    return answer;
  });
  ASSERT_EQ(StrCopyTextToClipboard(u"before", nullptr), 1);
  EXPECT_EQ(dlg_->CopyModuleVersionText(row), -1);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], u"DLL(Stock) 파일 VERSION(2.0.1.0/33554688) 속성 파일코드를 생성할까요?");
  EXPECT_EQ(S(StrGetTextFromClipboard(nullptr, FALSE)), u"before");
  answer = IDYES;
  EXPECT_EQ(dlg_->CopyModuleVersionText(row), 1);
  // Three boxes in all: the question that was refused, the question that was accepted, and the
  // notice that the text has been copied.
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[2], u"클립보드에 복사되었습니다.\nCtrl+V를 하시면 됩니다.");
  EXPECT_EQ(S(StrGetTextFromClipboard(nullptr, FALSE)),
            ExpectedVersionText(u"Tarvel", u"Stock", u"2,0,1,0", u"2.0.1.0"));
}

// Reads a fixed-size field up to its first NUL, so it relies on the packet ending each text inside
// its room.
std::u16string Field(const TCHAR* text) { return std::u16string(text); }

TEST_F(MenuRows, SourceGenerationRequestFields) {
  SeedTree();
  Load();
  CVexaReportRecord* a = Row(Top(), 0);
  CVexaReportRecord* orders = Child(a, 0);
  // The semicolon separates entries in the module list. In the title it must come out as a space,
  // and in the child titles "A;B" it becomes a comma.
  orders->SetTextValue(VEXA_ITEM_TITLE, u"주문;목록");
  IOPVexaPkt_s packet{};
  CString error;
  // A row without children lists itself; its name has the listed characters turned into '_'.
  ASSERT_EQ(dlg_->MakeSrcGenPacket(orders, &packet, &error), 1) << std::string(error.GetLength(), 'x');
  EXPECT_EQ(packet.user_idx, 5);
  EXPECT_EQ(packet.app_idx, 1);
  EXPECT_EQ(packet.menu_idx, 21);
  EXPECT_EQ(Field(packet.module_code), u"com.x.orders");
  EXPECT_EQ(Field(packet.module_name), u"Order_List");
  EXPECT_EQ(Field(packet.title), u"주문 목록");
  // An entry is name, title and child titles joined by colons. A row that lists itself has the
  // module name in the middle part as well, not its title.
  EXPECT_EQ(Field(packet.module_list), u"Order_List:Order_List:A,B");

  // A row with children lists the titled ones (names from their modules or
  // their position), at most 20.
  CVexaReportRecord* stock = Child(a, 1);
  Child(stock, 0)->SetTextValue(VEXA_ITEM_MODULE, u"sub/First.dll");
  Child(stock, 1)->SetTextValue(VEXA_ITEM_CHILD_TITLES, u"x;y");
  ASSERT_EQ(dlg_->MakeSrcGenPacket(stock, &packet, &error), 1);
  // The stock module has no module path, so a fixed name is used. Its second sub-menu has none
  // either and is named by its position, SubModule2.
  EXPECT_EQ(Field(packet.module_name), u"LibModule");
  EXPECT_EQ(Field(packet.module_list), u"First:첫째:;SubModule2:둘째:x,y");
  for (int i = 0; i < 25; ++i) {
    CString title;
    title.Format(u"t%02d", i);
    stock->GetChilds()->Add(NewEntry(3, title, u"c"));
  }
  stock->SetModified(0, VEXA_ITEM_MARKER, -1);
  ASSERT_EQ(dlg_->MakeSrcGenPacket(stock, &packet, &error), 1);
  const std::u16string list = Field(packet.module_list);
  // Twenty entries have nineteen separators. The two stored sub-menus take the first two places,
  // so t17 is the twentieth entry and t18 would be the twenty-first.
  EXPECT_EQ(std::count(list.begin(), list.end(), u';'), 19);
  EXPECT_NE(list.find(u"SubModule20:t17:"), std::u16string::npos);
  EXPECT_EQ(list.find(u"t18"), std::u16string::npos);

  // Long texts are cut to their room, each ended by a NUL.
  orders->SetTextValue(VEXA_ITEM_TITLE, CString(std::u16string(80, u'가').c_str()));
  orders->SetTextValue(VEXA_ITEM_CODE, CString(std::u16string(45, u'c').c_str()));
  orders->SetTextValue(VEXA_ITEM_CHILD_TITLES, CString(std::u16string(1200, u'z').c_str()));
  orders->SetModified(0, VEXA_ITEM_MARKER, -1);
  ASSERT_EQ(dlg_->MakeSrcGenPacket(orders, &packet, &error), 1);
  // One character of each room goes to the NUL: 30 leaves 29 for the code, 50 leaves 49 for the
  // title and 1000 leaves 999 for the list.
  EXPECT_EQ(Field(packet.module_code), std::u16string(29, u'c'));
  EXPECT_EQ(Field(packet.title), std::u16string(49, u'가'));
  EXPECT_EQ(Field(packet.module_list).size(), 999u);
}

TEST_F(MenuRows, SourceGenerationRequestRefusals) {
  SeedTree();
  Load();
  CVexaReportRecord* a = Row(Top(), 0);
  struct Case {
    const char* what;
    const char16_t *title, *code;
    bool stored;
    const char16_t* message;
  };
  // Two refusals with different messages. A stored row is refused for its code even though it has
  // a title; a row that has never been stored and has no title is told that it must be saved
  // first.
  const Case cases[] = {
      {"placeholder code", u"주문", u"com.tarvel.?", true,
       u"Title & Code must be defined.\nTitle : 주문\nCode : com.tarvel.?\n*Code english/num/dot only."},
      {"empty code", u"주문", u"", true,
       u"Title & Code must be defined.\nTitle : 주문\nCode : \n*Code english/num/dot only."},
      {"never saved, no title", u"", u"com.x.new", false,
       u"First menu must be saved.\nPlease check title & code\n-----------------\nTitle : \nCode : com.x.new\n*Code "
       u"english/num/dot only."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CVexaReportRecord* row = c.stored ? Child(a, 0) : LastChild(a);
    row->SetTextValue(VEXA_ITEM_TITLE, c.title);
    row->SetTextValue(VEXA_ITEM_CODE, c.code);
    row->SetModified(0, VEXA_ITEM_MARKER, -1);
    IOPVexaPkt_s packet{};
    CString error;
    EXPECT_EQ(dlg_->MakeSrcGenPacket(row, &packet, &error), 0);
    EXPECT_EQ(S(error), c.message);
  }
  // A refused row must not be stored as a side effect of the request.
  EXPECT_EQ(Int("SELECT COUNT(*) FROM APP_MENU_INFO WHERE menu_code = 'com.x.new'"), 0);
}

#ifdef KV_HALVERN_EXE
// The request as the control program's stand-in (a second process) receives
// it: 2626 bytes, its fields at their offsets; a refused row sends nothing.
TEST_F(MenuRows, SourceGenerationRequestReachesTheControlProgram) {
  SeedTree();
  Load();
  const QString record = QString::fromStdString(folder_ + "/halvern.txt");
  // The receiver has to be running before the request is sent. It records what arrives in the
  // file, which is read back once both calls are done.
  halvern::Process manager(QStringLiteral(KV_HALVERN_EXE), record);
  ASSERT_TRUE(manager.Start());
  std::vector<std::u16string> shown;
  platform::ui::SetMessageBoxTestHook([&](const platform::ui::MessageBoxRequest& r) {
    shown.push_back(r.text);
    return IDOK;
  });
  CVexaReportRecord* a = Row(Top(), 0);
  EXPECT_EQ(dlg_->SendSrcGenPacket(Child(a, 0)), 2626);
  EXPECT_EQ(dlg_->SendSrcGenPacket(LastChild(a)), 0);  // the placeholder
  // The accepted request shows no message; the single box belongs to the refused placeholder.
  ASSERT_EQ(shown.size(), 1u);
  const halvern::Record rec = manager.Read();
  ASSERT_EQ(rec.packets.size(), 1u);
  const QByteArray& bytes = rec.packets[0].bytes;
  EXPECT_EQ(rec.packets[0].kind, 13u);
  ASSERT_EQ(bytes.size(), 2626);
  // Goes from the highest byte down to the lowest, so the value is read as little-endian whatever
  // the byte order of the machine.
  auto le32 = [&](int at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[at + i]);
    return v;
  };
  // Joins two bytes for each character, low byte first, and stops at the NUL or when the room is
  // used up. The room is in characters: the list at 626 with 1000 of them ends at 626 + 2000 =
  // 2626, the size of the packet.
  auto text = [&](int at, int room) {
    std::u16string out;
    for (int i = 0; i < room; ++i) {
      const char16_t c = static_cast<char16_t>(static_cast<uint8_t>(bytes[at + 2 * i]) |
                                               (static_cast<uint8_t>(bytes[at + 2 * i + 1]) << 8));
      if (!c) break;
      out += c;
    }
    return out;
  };
  EXPECT_EQ(le32(0), 5u);
  EXPECT_EQ(le32(92), 1u);
  EXPECT_EQ(le32(96), 21u);
  EXPECT_EQ(text(106, 30), u"com.x.orders");
  EXPECT_EQ(text(166, 50), u"Order_List");
  EXPECT_EQ(text(266, 50), u"주문");
  EXPECT_EQ(text(626, 1000), u"Order_List:Order_List:A,B");
  // The bytes between the user index and the application index, 4 to 91, must go out as zeros.
  EXPECT_EQ(bytes.mid(4, 88), QByteArray(88, '\0'));
}
#endif

TEST_F(MenuRows, FilesDroppedBecomeTopLevelRows) {
  const std::string full = folder_ + "/Orders.dll";
  const std::string empty = folder_ + "/Empty.dll";
  // Of the three paths, one file has content, one is empty and one does not exist. Only the first
  // may become a row, so a dropped file must exist and hold at least one byte.
  std::ofstream(full) << "MZ";
  std::ofstream(empty).close();
  CStringArray paths;
  paths.Add(CString(Wide(full).c_str()));
  paths.Add(CString(Wide(empty).c_str()));
  paths.Add(CString(Wide(folder_ + "/missing.dll").c_str()));
  EXPECT_EQ(dlg_->AddDroppedFiles(paths), 1);
  ASSERT_EQ(Top()->GetCount(), 1);
  CVexaReportRecord* row = Row(Top(), 0);
  EXPECT_EQ(row->GetDepth(), 1);
  EXPECT_EQ(row->GetItemInt(VEXA_ITEM_USE), 1);
  EXPECT_EQ(row->GetItemInt(VEXA_ITEM_COMPANY), 7);
  EXPECT_EQ(S(row->GetTextValue(VEXA_ITEM_CODE)), u"Orders.dll");
  EXPECT_EQ(S(row->GetTextValue(VEXA_ITEM_MODULE)), u"Orders.dll");
  EXPECT_EQ(S(row->GetTextValue(VEXA_ITEM_ABS_MODULE)), Wide(full));
  EXPECT_EQ(row->GetItemInt(VEXA_ITEM_WND_TYPE), 1);
}

TEST_F(MenuRows, ChosenModuleFileFillsTheRow) {
  SeedTree();
  Load();
  CVexaReportRecord* b = Row(Top(), 1);
  CVexaReportRecord* entry = Child(b, 0);
  // The path lies below the source folder given to the dialog, so the stored module path is what
  // remains after that folder. The file is not created here; the row is filled from the path
  // alone.
  const std::u16string dll = Wide(folder_ + "/src/PlugIn/Stock.dll");
  dlg_->ApplyModuleFile(entry, dll.c_str());
  EXPECT_EQ(S(entry->GetTextValue(VEXA_ITEM_ABS_MODULE)), dll);
  EXPECT_EQ(S(entry->GetTextValue(VEXA_ITEM_MODULE)), u"PlugIn/Stock.dll");
  for (int item : {VEXA_ITEM_TITLE, VEXA_ITEM_CODE, VEXA_ITEM_TITLE_ENG, VEXA_ITEM_TITLE_CHN, VEXA_ITEM_TITLE_JPN,
                   VEXA_ITEM_TITLE_VTN, VEXA_ITEM_TITLE_THA})
    EXPECT_EQ(S(entry->GetTextValue(item)), u"Stock") << item;
  // The image path is made from the module's name, without a picture of that name being present.
  EXPECT_EQ(S(entry->GetTextValue(VEXA_ITEM_IMAGE)), u"../res/Stock.png");
  EXPECT_EQ(entry->GetItemInt(VEXA_ITEM_USE), 1);
  EXPECT_TRUE(entry->IsModified());
  EXPECT_TRUE(b->IsModified());
  EXPECT_EQ(b->GetItemInt(VEXA_ITEM_USE), 1);
  // A code already given stays.
  CVexaReportRecord* orders = Child(Row(Top(), 0), 0);
  // The orders module already has a code and a title, so choosing another file must leave both as
  // they are.
  dlg_->ApplyModuleFile(orders, dll.c_str());
  EXPECT_EQ(S(orders->GetTextValue(VEXA_ITEM_CODE)), u"com.x.orders");
  EXPECT_EQ(S(orders->GetTextValue(VEXA_ITEM_TITLE)), u"주문");
}

TEST_F(MenuRows, DeleteRemovesTheSelectedStoredRows) {
  SeedTree();
  Load();
  CXTPReportRows* rows = dlg_->m_wndMenuReport.GetRows();
  ASSERT_NE(rows, nullptr);
  CXTPReportSelectedRows* selected = dlg_->m_wndMenuReport.GetSelectedRows();
  selected->Clear();
  CVexaReportRecord* a = Row(Top(), 0);
  // One row of each sort: module 23, sub-menu 30, the placeholder of group A, and group B. The
  // selection holds report rows and not records, so the loop below finds the row that shows each
  // record.
  std::vector<CXTPReportRecord*> wanted = {Child(a, 2), Child(Child(a, 1), 0), LastChild(a), Row(Top(), 1)};
  for (int i = 0; i < rows->GetCount(); ++i)
    if (std::find(wanted.begin(), wanted.end(), rows->GetAt(i)->GetRecord()) != wanted.end())
      selected->Add(rows->GetAt(i));
  ASSERT_EQ(selected->GetCount(), 4);
  // The mark is set so that the check after the delete can show that deleting clears it.
  Child(a, 2)->SetModified(1, VEXA_ITEM_MARKER, -1);
  sqlite3* db = kv_authoring::OpenAuthoringDb(wpath_.c_str());
  EXPECT_EQ(dlg_->DeleteSelectedRows(db, 0), 3);  // the placeholder is not stored
  kv_authoring::CloseAuthoringDb(db);
  EXPECT_EQ(Int("SELECT COUNT(*) FROM APP_MENU_INFO WHERE menu_idx = 23"), 0);
  EXPECT_EQ(Int("SELECT COUNT(*) FROM APP_MENU_SUB WHERE sub_menu_idx = 30"), 0);
  EXPECT_EQ(Int("SELECT COUNT(*) FROM APP_MENU_GROUP WHERE group_idx = 10"), 0);
  // Modules 21, 22 and 24 remain; the last one belongs to another company.
  EXPECT_EQ(Int("SELECT COUNT(*) FROM APP_MENU_INFO"), 3);
  // The record is still in the tree after its stored row is gone, so it must no longer look like
  // an unsaved change.
  EXPECT_FALSE(Child(a, 2)->IsModified());
  EXPECT_EQ(Child(a, 2)->GetBookMarkValue(), 0);
}

TEST_F(MenuRows, ModuleListFromThePlugInFolder) {
  const std::string base = folder_ + "/mods/";
  // A folder with a .dll name must not be listed, nor the text file, while "Stock.DLL" must be, so
  // the extension is compared without regard to case.
  std::filesystem::create_directories(base + "PlugIn/folder.dll");
  std::ofstream(base + "PlugIn/Orders.dll") << "MZ";
  std::ofstream(base + "PlugIn/Stock.DLL") << "MZ";
  std::ofstream(base + "PlugIn/readme.txt") << "x";
  EXPECT_EQ(dlg_->RefreshModuleHeaderFiles(Wide(base).c_str(), nullptr), 2);
  // The two modules are followed by thirty blank rows.
  ASSERT_EQ(Top()->GetCount(), 2 + 30);
  CVexaReportRecord* first = Row(Top(), 0);
  EXPECT_EQ(S(first->GetTextValue(VEXA_ITEM_TITLE)), u"Orders");
  EXPECT_EQ(S(first->GetTextValue(VEXA_ITEM_TITLE_SHOW)), u"Orders");
  EXPECT_EQ(S(first->GetTextValue(VEXA_ITEM_TITLE_ENG)), u"Orders.dll");
  EXPECT_EQ(S(first->GetTextValue(VEXA_ITEM_TITLE_CHN)), u"Orders.dll");
  EXPECT_EQ(first->GetItemInt(VEXA_ITEM_USE), 1);
  EXPECT_EQ(S(Row(Top(), 2)->GetTextValue(VEXA_ITEM_TITLE)), u"");
}

}  // namespace

namespace {

std::string HtmlOnClipboard() {
  // Gives an empty string when the clipboard cannot be opened or has no HTML, so the caller's
  // searches fail with the name of the missing part.
  if (!OpenClipboard(nullptr)) return {};
  std::string record;
  if (HANDLE h = GetClipboardData(RegisterClipboardFormat(u"HTML Format"))) {
    HGLOBAL g = static_cast<HGLOBAL>(h);
    // The text is copied before the unlock because the memory belongs to the clipboard; for the
    // same reason it is not freed here.
    record = static_cast<const char*>(GlobalLock(g));
    GlobalUnlock(g);
  }
  CloseClipboard();
  return record;
}

TEST_F(MenuRows, ExportPutsTheTreeOnTheClipboardAsHtml) {
  SeedTree();
  Load();
  EXPECT_EQ(dlg_->DoDataExport(nullptr), 1);
  const std::string html = HtmlOnClipboard();
  // "Group 10" is the last made-up group, so finding it shows that the export runs to the end of
  // the tree and includes groups that are not stored.
  for (const char* part : {"MENU-TREE", "그룹A", "com.x.orders", "Group 10"})
    EXPECT_NE(html.find(part), std::string::npos) << part;
}

}  // namespace

namespace {

// The item buttons of report 816 as the report notifies them: the file
// dialogs (answered by the test hook) with their filters, "[+]", and only
// module rows carry the module buttons.
TEST_F(MenuRows, CellButtonsThroughTheHandler) {
  SeedTree();
  Load();
  CVexaReportRecord* a = Row(Top(), 0);
  CVexaReportRecord* orders = Child(a, 0);
  CXTPReportRow* row = nullptr;
  CXTPReportRows* rows = dlg_->m_wndMenuReport.GetRows();
  // The notification carries the report row as well as the cell, so the row that shows this record
  // has to be found first.
  for (int i = 0; i < rows->GetCount(); ++i)
    if (rows->GetAt(i)->GetRecord() == orders) row = rows->GetAt(i);
  ASSERT_NE(row, nullptr);

  std::vector<platform::ui::FileDialogRequest> asked;
  std::u16string answer;
  // An empty answer stands for a cancelled dialog. The test changes the variable between clicks,
  // and the hook reads it by reference.
  platform::ui::SetFileDialogTestHook(
      [&](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& chosen) {
        asked.push_back(r);
        if (answer.empty()) return false;
        chosen.push_back(answer);
        return true;
      });
  // Builds the notification by hand, finding the button by its caption among the controls of the
  // cell, and calls the handler directly. A button that is missing is reported before the handler
  // runs.
  auto click = [&](int item, LPCTSTR caption) {
    XTP_NM_REPORTITEMCONTROL nm{};
    nm.pRow = row;
    nm.pItem = orders->GetItem(item);
    CXTPReportRecordItemControls* controls = nm.pItem->GetItemControls();
    for (int i = 0; i < controls->GetSize(); ++i)
      if (controls->GetAt(i)->GetCaption() == caption) nm.pItemControl = controls->GetAt(i);
    EXPECT_NE(nm.pItemControl, nullptr) << item;
    LRESULT result = -1;
    dlg_->_OnReportButtonClick(1, reinterpret_cast<NMHDR*>(&nm), &result);
  };

  click(VEXA_ITEM_MODULE, u"DLL");  // cancelled: nothing changes
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].open);
  using Filters = std::vector<std::pair<std::u16string, std::u16string>>;
  EXPECT_EQ(asked[0].filters, (Filters{{u"DLL files (*.dll)", u"*.dll"}, {u"All Files (*.*)", u"*.*"}}));
  EXPECT_EQ(S(orders->GetTextValue(VEXA_ITEM_MODULE)), u"plugins/Order List.dll");
  EXPECT_FALSE(orders->IsModified());

  answer = Wide(folder_ + "/src/PlugIn/Sales.dll");
  click(VEXA_ITEM_MODULE, u"DLL");
  EXPECT_EQ(S(orders->GetTextValue(VEXA_ITEM_MODULE)), u"PlugIn/Sales.dll");
  EXPECT_TRUE(orders->IsModified());

  answer = Wide(folder_ + "/src/res/sales.png");
  click(VEXA_ITEM_IMAGE, u"IMG");
  // The cancelled dialog, the module dialog and the image dialog, in that order.
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[2].filters,
            (Filters{{u"PNG/JPG/BMP files (*.png;*.jpg;*.bmp)", u"*.png;*.jpg;*.bmp"}, {u"All Files (*.*)", u"*.*"}}));
  // The dialog gives the path in the system's form; only the module path turns '\' into '/'.
  EXPECT_EQ(platform::NativePath(S(orders->GetTextValue(VEXA_ITEM_ABS_IMAGE))), folder_ + "/src/res/sales.png");
  EXPECT_EQ(S(orders->GetTextValue(VEXA_ITEM_IMAGE)), u"res\\sales.png");

  click(VEXA_ITEM_RELEASE, u"[+]");
  EXPECT_EQ(S(orders->GetTextValue(VEXA_ITEM_RELEASE)), u"2.0.0.1");
  // TearDown clears only the message box hook. This one refers to local variables of the test, so
  // it must be removed before they go.
  platform::ui::SetFileDialogTestHook(nullptr);

  // Module buttons on module rows only; "..." on every row.
  struct Case {
    CVexaReportRecord* row;
    bool module;
  };
  // A group, a module and a sub-menu, one row from each level of the tree.
  const Case cases[] = {{a, false}, {orders, true}, {Child(Child(a, 1), 0), false}};
  for (const Case& c : cases) {
    for (int item : {VEXA_ITEM_MODULE, VEXA_ITEM_CHILD_TITLES, VEXA_ITEM_IMAGE})
      EXPECT_EQ(static_cast<bool>(c.row->GetItem(item)->HasItemControls()), c.module) << item;
    EXPECT_TRUE(c.row->GetItem(VEXA_ITEM_SUB_TITLE)->HasItemControls());
  }
}

}  // namespace

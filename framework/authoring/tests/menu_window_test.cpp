// The menu tree in the dialog's window: the first show loads the tree and the
// module list, an edit in the grid is saved by the Save button, and what the
// grid did not show stays stored.
#include <gtest/gtest.h>

#include "coldef_dlg_fixture.h"
#include "coldef_menu_records.h"

namespace {

class MenuWindow : public coldef_test::ColDefDlgTest {
 protected:
  void Seed() {
    ASSERT_TRUE(ExecDb(
        "DELETE FROM APP_MENU_GROUP; DELETE FROM APP_MENU_INFO; DELETE FROM APP_MENU_SUB;"
        "INSERT INTO APP_MENU_GROUP (group_idx, app_idx, com_idx, group_pos, group_title, title_eng, group_desc, "
        "group_width, group_height) VALUES (11, 1, 1, 1, '그룹', 'Group', 'stored description', 120, 40);"
        "INSERT INTO APP_MENU_INFO (menu_idx, app_idx, group_idx, com_idx, menu_pos, menu_title, title_eng, "
        "menu_code, context_menu, res_version, child_cnt) VALUES (21, 1, 11, 1, 1, '주문', 'Orders', 'com.x.orders', "
        "'Open;Close', 16777216, 2);"));
  }
  long long Int(const std::string& sql) {
    authoring_test::Db db(db_path_);
    return db.Int(sql);
  }
  std::string Text(const std::string& sql) {
    authoring_test::Db db(db_path_);
    return db.Text(sql);
  }
};

TEST_F(MenuWindow, FirstShowLoadsAndSaveStoresAnEdit) {
  Seed();
  CPlugInColDefDlg& dlg = Open();
  CXTPReportRecords* top = dlg.m_wndMenuGrid.GetRecords();
  ASSERT_EQ(top->GetCount(), 10);  // the group and nine placeholder groups
  auto* group = dynamic_cast<CVexaColDefReportRecord*>(top->GetAt(0));
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->GetChilds()->GetCount(), 2);  // the module and the placeholder
  auto* module = dynamic_cast<CVexaColDefReportRecord*>(group->GetChilds()->GetAt(0));
  EXPECT_EQ(module->GetIndex(), 21);

  // The module selector lists the module.
  HWND modules = Item(IDC_COLDEF_MODULES);
  ASSERT_EQ(::SendMessage(modules, CB_GETCOUNT, 0, 0), 1);
  EXPECT_EQ(static_cast<int>(::SendMessage(modules, CB_GETITEMDATA, 0, 0)), 21);
  EXPECT_EQ(Selected(IDC_COLDEF_MODULES), 21);

  // Typing a new Korean title into the module's cell, then Save.
  CXTPReportRow* row = dlg.m_wndMenuGrid.GetRows()->Find(module);
  ASSERT_NE(row, nullptr);
  dlg.m_wndMenuGrid.CommitEdit(row, dlg.m_wndMenuGrid.GetColumns()->Find(COLDEF_MENU_CELL_TITLE_KOR), u"주문2");
  EXPECT_TRUE(module->IsModified());
  Click(IDC_COLDEF_BTN_SAVE);
  EXPECT_EQ(Text("SELECT menu_title FROM APP_MENU_INFO WHERE menu_idx = 21"), "주문2");
  EXPECT_EQ(Text("SELECT context_menu FROM APP_MENU_INFO WHERE menu_idx = 21"), "Open;Close");
  EXPECT_EQ(Text("SELECT group_desc FROM APP_MENU_GROUP WHERE group_idx = 11"), "stored description");
  EXPECT_EQ(Int("SELECT group_width FROM APP_MENU_GROUP WHERE group_idx = 11"), 120);
  EXPECT_FALSE(module->IsModified());
}

}  // namespace

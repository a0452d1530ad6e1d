// The grid and list commands as the dialog's window receives them: the
// "Delete" button on the grid of the left panel's shown tab, popup-menu
// commands through the command table.
#include <gtest/gtest.h>

#include "coldef_dlg_fixture.h"
#include "coldef_records.h"
#include "coldef_word_records.h"
#include "platform/ui/shell.h"

namespace {

using authoring_test::Db;

// Drives the dialog through its real command path: the fixture opens it on a database copy, Click
// sends WM_COMMAND or RouteCommand is called directly, and the effects are read from the grids,
// the database, the clipboard and the recorded message boxes. Selections and focus are set on the
// grids beforehand, because the handlers take their target from that state and not from the
// command.
class CmdsDialogTest : public coldef_test::ColDefDlgTest {};

TEST_F(CmdsDialogTest, DeleteButtonActsOnTheShownTabsGrid) {
  {
    // Scoped so that this Db object is gone before the dialog is created on the same database
    // file.
    Db db(db_path_);
    ASSERT_TRUE(db.Exec("INSERT INTO WORD_CODE (word_idx, com_idx, code) VALUES (9101, 1, 'GONE'), (9102, 1, 'KEPT')"));
  }
  CPlugInColDefDlg& dlg = Open();
  ASSERT_TRUE(dlg.m_hWnd);
  auto* gone = new CLanguageCodeRecord2(9101, 1, 1, 1, 1, 0, 0, 0, 0, u"GONE", u"GONE", u"", u"Gone", u"", u"", u"",
                                        u"", u"", u"", u"", u"", 0);
  auto* kept = new CLanguageCodeRecord2(9102, 1, 2, 1, 1, 0, 0, 0, 0, u"KEPT", u"KEPT", u"", u"Kept", u"", u"", u"",
                                        u"", u"", u"", u"", u"", 0);
  dlg.m_wndWordGrid.AddRecord(gone);
  dlg.m_wndWordGrid.AddRecord(kept);
  dlg.m_wndWordGrid.Populate();
  dlg.m_wndWordGrid.GetSelectedRows()->Clear();
  dlg.m_wndWordGrid.GetSelectedRows()->Add(dlg.m_wndWordGrid.GetRows()->Find(gone));
  dlg.m_wndMenuGrid.GetSelectedRows()->Clear();

  // The menu tree in front: its grid has no selection, nothing happens.
  boxes_.shown.clear();
  // The word grid already has GONE selected, so a handler that ignored the shown tab would ask
  // about deleting it here.
  Click(IDC_COLDEF_BTN_DELETE);
  EXPECT_TRUE(boxes_.shown.empty());

  dlg.m_wndLeftTab.SetCurSel(1);
  Click(IDC_COLDEF_BTN_DELETE);
  // The count of 1 comes from the word grid's selection; KEPT is in the same grid but unselected
  // and must survive in both the table and the rows.
  EXPECT_EQ(boxes_.Texts(),
            (std::vector<std::u16string>{u"Do you want to delete Word data?\n(selected count=1).", u"SUCCESS"}));
  Db db(db_path_);
  EXPECT_EQ(db.Int("SELECT count(*) FROM WORD_CODE WHERE word_idx = 9101"), 0);
  EXPECT_EQ(db.Int("SELECT count(*) FROM WORD_CODE WHERE word_idx = 9102"), 1);
  // The pointer serves as a search key here and is not dereferenced, since the record has been
  // removed.
  EXPECT_EQ(dlg.m_wndWordGrid.GetRows()->Find(gone), nullptr);
  EXPECT_NE(dlg.m_wndWordGrid.GetRows()->Find(kept), nullptr);
}

TEST_F(CmdsDialogTest, PopupCommandsReachTheCore) {
  CPlugInColDefDlg& dlg = Open();
  ASSERT_TRUE(dlg.m_hWnd);
  dlg.m_wndCodeGrid.GetSelectedRows()->Clear();
  // Drops whatever opening the dialog may have recorded, so the two texts below belong to the two
  // clicks.
  boxes_.shown.clear();
  Click(CPlugInColDefDlg::ID_COLDEF_TO_HEX);
  Click(CPlugInColDefDlg::ID_COLDEF_FILL_DECREMENT);
  EXPECT_EQ(boxes_.Texts(), (std::vector<std::u16string>{u"Nothing selected", u"Nothing selected"}));
  EXPECT_EQ(boxes_.LastCaption(), u"ERROR");
}

TEST_F(CmdsDialogTest, FieldGridKeysThroughTheCommandTable) {
  CPlugInColDefDlg& dlg = Open();
  ASSERT_TRUE(dlg.m_hWnd);
  CVexaColsRecord* row = dlg.m_pColsRows[COLDEF_ROW_FLAGS];
  ASSERT_NE(row, nullptr);
  dlg.m_wndFieldGrid.SetFocusedRow(dlg.m_wndFieldGrid.GetRows()->Find(row));
  dlg.m_wndFieldGrid.SetFocusedColumn(dlg.m_wndFieldGrid.GetColumns()->Find(9));
  ASSERT_TRUE(platform::ui::SetClipboardText(u""));
  EXPECT_FALSE(dlg.RouteCommand(CPlugInColDefDlg::ID_COLDEF_KEY_PASTE_COLUMNS));  // left to the grid
  ASSERT_TRUE(platform::ui::SetClipboardText(u"1;2"));
  // The result tells whether the dialog consumed the key. The text goes whole into cell 9: its ';'
  // does not split it over cells 9 and 10.
  EXPECT_TRUE(dlg.RouteCommand(CPlugInColDefDlg::ID_COLDEF_KEY_PASTE_COLUMNS));
  EXPECT_EQ(row->GetTextValue(9), u"1;2");
  // Emptied first, so that "1;2" can come back only from the copied cell.
  ASSERT_TRUE(platform::ui::SetClipboardText(u""));
  EXPECT_TRUE(dlg.RouteCommand(CPlugInColDefDlg::ID_COLDEF_KEY_COPY_CELL));
  EXPECT_EQ(platform::ui::GetClipboardText(), u"1;2");
  EXPECT_TRUE(dlg.RouteCommand(CPlugInColDefDlg::ID_COLDEF_KEY_DELETE_CELL));
  EXPECT_EQ(row->GetTextValue(9), u"");
}

}  // namespace

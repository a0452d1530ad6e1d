// The column-definition dialog's window offscreen: its controls and grids
// over the core's state, the mirroring of the core's lists and fields.
#include <gtest/gtest.h>

#include "coldef_dlg_fixture.h"

namespace {

class DlgWindowTest : public coldef_test::ColDefDlgTest {};

TEST_F(DlgWindowTest, OpensWithEveryControlAndTheGridsOverTheCore) {
  CPlugInColDefDlg& dlg = Open();
  ASSERT_TRUE(dlg.m_hWnd);
  const UINT ids[] = {
      IDC_COLDEF_MENU_TYPE,    IDC_COLDEF_LANGUAGE,     IDC_COLDEF_MODULES,         IDC_COLDEF_SCREENS,
      IDC_COLDEF_TABS,         IDC_COLDEF_MODULE_CODE,  IDC_COLDEF_KEYWORD,         IDC_COLDEF_COL_COUNT,
      IDC_COLDEF_REVISION,     IDC_COLDEF_SQL_TEXT,     IDC_COLDEF_LBL_COL_COUNT,   IDC_COLDEF_LBL_TAB_COUNT,
      IDC_COLDEF_LBL_CODE,     IDC_COLDEF_LBL_KEYWORD,  IDC_COLDEF_LBL_REV,         IDC_COLDEF_BTN_SAVE,
      IDC_COLDEF_BTN_RUN,      IDC_COLDEF_BTN_DELETE,   IDC_COLDEF_BTN_UPLOAD,      IDC_COLDEF_BTN_FIND,
      IDC_COLDEF_BTN_REFRESH,  IDC_COLDEF_BTN_DOWNLOAD, IDC_COLDEF_CHK_SHOW_HIDDEN, IDC_COLDEF_CHK_LEFT_PANEL,
      IDC_COLDEF_BTN_GENERATE, IDC_COLDEF_BTN_SVN,      IDC_COLDEF_BTN_WEB,         IDC_COLDEF_LEFT_TAB,
      IDC_COLDEF_WORK_TAB};
  for (UINT id : ids) EXPECT_TRUE(Item(id)) << id;
  EXPECT_EQ(ItemText(IDC_COLDEF_LBL_TAB_COUNT), u"열 개수");
  EXPECT_EQ(ItemText(IDC_COLDEF_LBL_CODE), u"모듈코드");
  EXPECT_EQ(platform::ui::GetWindowTextString(dlg.m_hWnd), u"Plug-in Column Define : dev.kim");

  // The grids' windows are the core's grids, inside the tab controls, with the core's columns and rows kept.
  struct {
    CMyReportCtrl* grid;
    UINT id;
    HWND tab;
  } const grids[] = {{&dlg.m_wndMenuGrid, IDC_COLDEF_MENU_GRID, dlg.m_wndLeftTab.m_hWnd},
                     {&dlg.m_wndWordGrid, IDC_COLDEF_WORD_GRID, dlg.m_wndLeftTab.m_hWnd},
                     {&dlg.m_wndCodeGrid, IDC_COLDEF_CODE_GRID, dlg.m_wndLeftTab.m_hWnd},
                     {&dlg.m_wndFieldGrid, IDC_COLDEF_FIELD_GRID, dlg.m_wndWorkTab.m_hWnd},
                     {&dlg.m_wndTabTitleGrid, IDC_COLDEF_TAB_GRID, dlg.m_wndWorkTab.m_hWnd}};
  for (const auto& g : grids) {
    ASSERT_TRUE(g.grid->m_hWnd) << g.id;
    EXPECT_EQ(::GetParent(g.grid->m_hWnd), g.tab) << g.id;
    EXPECT_EQ(::GetDlgCtrlID(g.grid->m_hWnd), static_cast<int>(g.id));
    EXPECT_EQ(dlg.GridOf(g.id), g.grid);
  }
  EXPECT_EQ(dlg.m_wndLeftTab.GetItemCount(), 3);
  EXPECT_EQ(dlg.m_wndLeftTab.GetItem(1)->GetCaption(), CString(u"Words Dictionary"));
  EXPECT_EQ(dlg.m_wndWorkTab.GetItemCount(), 2);
  EXPECT_EQ(dlg.m_wndWorkTab.GetCurSel(), 1);
  EXPECT_EQ(dlg.m_wndWorkTab.GetItem(1)->GetCaption(), CString(u"필드(열/Column) 정의"));
  EXPECT_EQ(dlg.m_wndLeftTab.GetCurSel(), 0);

  // Selector lists as the dialog fills them.
  EXPECT_EQ(::SendMessage(Item(IDC_COLDEF_MENU_TYPE), CB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(Selected(IDC_COLDEF_MENU_TYPE), 1);
  EXPECT_EQ(::SendMessage(Item(IDC_COLDEF_LANGUAGE), CB_GETCOUNT, 0, 0), 8);
  EXPECT_EQ(Selected(IDC_COLDEF_LANGUAGE), 0);
  EXPECT_EQ(::SendMessage(Item(IDC_COLDEF_SCREENS), CB_GETCOUNT, 0, 0), 4);
  EXPECT_EQ(Selected(IDC_COLDEF_SCREENS), 1);
  EXPECT_EQ(dlg.m_nTabIdx, 0);
  EXPECT_EQ(::IsDlgButtonChecked(dlg.m_hWnd, IDC_COLDEF_CHK_SHOW_HIDDEN), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(::IsDlgButtonChecked(dlg.m_hWnd, IDC_COLDEF_CHK_LEFT_PANEL), static_cast<UINT>(BST_CHECKED));
}

TEST_F(DlgWindowTest, CoreStateAndControlsMirrorBothWays) {
  CPlugInColDefDlg& dlg = Open();
  dlg.m_lstModules.Reset();
  dlg.m_lstModules.Add(u"Approval@doc.approval/1.0.0.1", 120);
  dlg.m_lstModules.Add(u"Orders@shop.orders/1.0.0.2", 121);
  dlg.m_lstModules.sel = 1;
  dlg.m_strKeywordField = u"needle";
  dlg.m_strSqlField = u"SELECT 1";
  dlg.m_strRevisionField = u"42";
  dlg.OnCoreStateChanged();
  EXPECT_EQ(::SendMessage(Item(IDC_COLDEF_MODULES), CB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(Selected(IDC_COLDEF_MODULES), 121);
  EXPECT_EQ(ItemText(IDC_COLDEF_KEYWORD), u"needle");
  EXPECT_EQ(ItemText(IDC_COLDEF_SQL_TEXT), u"SELECT 1");
  EXPECT_EQ(ItemText(IDC_COLDEF_REVISION), u"42");

  // The user's edits reach the core before a step.
  ::SendMessage(Item(IDC_COLDEF_MODULES), CB_SETCURSEL, 0, 0);
  SetItemText(IDC_COLDEF_KEYWORD, u"other");
  SetItemText(IDC_COLDEF_MODULE_CODE, u"my.code/1.2.3");
  dlg.PullControls();
  EXPECT_EQ(dlg.m_lstModules.sel, 0);
  EXPECT_EQ(dlg.m_lstModules.SelData(0), 120u);
  EXPECT_EQ(dlg.m_strKeywordField, CString(u"other"));
  EXPECT_EQ(dlg.m_strCodeField, CString(u"my.code/1.2.3"));
}

}  // namespace

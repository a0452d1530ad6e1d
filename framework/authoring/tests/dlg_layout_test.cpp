// The column-definition dialog's layout as a function of the client size, the
// left panel and the splitter position.
#include <gtest/gtest.h>

#include "coldef_dlg_fixture.h"

namespace {

using L = CPlugInColDefDlg;

TEST(DlgLayout, PlacesThePanelsAndTheRightColumn) {
  const L::layout_s l = L::ColDefLayout(1200, 700, TRUE, 200, 1);
  EXPECT_TRUE(l.moveLeftTab);
  EXPECT_EQ(l.leftTab, CRect(0, 0, 197, 700));
  EXPECT_EQ(l.workTab, CRect(203, 0, 203 + 1200 - 203 - 181, 700));
  EXPECT_EQ(l.hot, CRect(197, 0, 206, 700));
  EXPECT_EQ(l.Of(IDC_COLDEF_MENU_TYPE), CRect(1024, 25, 1194, 245));
  EXPECT_EQ(l.Of(IDC_COLDEF_BTN_WEB), CRect(1024, 541, 1194, 576));
}

}  // namespace

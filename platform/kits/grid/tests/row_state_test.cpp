// Chosen and modified rows of the grid: the chosen set beside the current
// row, and the modified mark the owner keeps.
#include <gtest/gtest.h>

#include "platform/kits/grid/grid_ctrl.h"

TEST(GridRowState, ChosenRowsAndTheCurrentRow) {
  CBCGPGridCtrl grid;
  grid.InsertColumn(0, u"a", 40);
  for (int i = 0; i < 4; ++i) grid.AddRow(grid.CreateRow(), FALSE);
  EXPECT_TRUE(grid.SelectRow(1));
  EXPECT_TRUE(grid.SelectRow(3));
  EXPECT_FALSE(grid.SelectRow(4));
  EXPECT_TRUE(grid.GetRow(1)->IsSelected());
  EXPECT_TRUE(grid.GetRow(3)->IsSelected());
  EXPECT_FALSE(grid.GetRow(0)->IsSelected());
  EXPECT_TRUE(grid.SelectRow(2, FALSE));  // alone
  EXPECT_FALSE(grid.GetRow(1)->IsSelected());
  EXPECT_TRUE(grid.GetRow(2)->IsSelected());
  grid.ClearRowSelection();
  EXPECT_FALSE(grid.GetRow(2)->IsSelected());
  ASSERT_TRUE(grid.SetCurSel(0));
  EXPECT_TRUE(grid.GetRow(0)->IsSelected());  // the current row counts as chosen
  EXPECT_FALSE(grid.GetRow(0)->IsModified());
  grid.GetRow(0)->SetModified(TRUE);
  EXPECT_TRUE(grid.GetRow(0)->IsModified());
}

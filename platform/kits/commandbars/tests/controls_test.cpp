// The toolbar control model: combo box list and selection, the collection's lookups.
#include "platform/kits/commandbars/commandbars.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandBarsTest, ComboBoxItemsAndSelection) {
  CXTPControlComboBox combo;
  EXPECT_EQ(combo.AddString(u"b"), 0);
  EXPECT_EQ(combo.InsertString(0, u"a"), 0);
  EXPECT_EQ(combo.InsertString(9, u"c"), 2);
  combo.SetItemData(1, 7);
  EXPECT_EQ(combo.SetCurSel(1), 1);
  EXPECT_EQ(combo.InsertString(1, u"ab"), 1);  // the selection follows its item
  EXPECT_EQ(combo.GetCurSel(), 2);
  EXPECT_EQ(combo.GetItemData(2), 7u);
  EXPECT_EQ(combo.FindStringExact(-1, u"C"), 3);
  EXPECT_EQ(combo.FindStringExact(3, u"c"), -1);
  EXPECT_EQ(combo.GetLBText(9), u"");
  EXPECT_EQ(combo.SetCurSel(9), -1);
  EXPECT_EQ(combo.GetCurSel(), -1);
  combo.SetEditText(u"typed");
  EXPECT_EQ(combo.GetEditText(), u"typed");
  combo.SetDropDownListStyle();
  combo.SetCurSel(0);
  EXPECT_EQ(combo.GetEditText(), u"a");
  EXPECT_EQ(combo.DeleteItem(0), 3);
  EXPECT_EQ(combo.GetCurSel(), -1);
  combo.ResetContent();
  EXPECT_EQ(combo.GetCount(), 0);
}

TEST(CommandBarsTest, ControlsOwnAndFind) {
  CXTPControls controls;
  auto* edit = controls.Add(new CXTPControlEdit, 10);
  auto* check = controls.Add(new CXTPControlCheckBox, 11);
  check->SetVisible(FALSE);
  EXPECT_EQ(edit->GetControls(), &controls);
  EXPECT_EQ(controls.FindControl(10), edit);
  EXPECT_EQ(controls.FindControl(xtpControlComboBox, 10), nullptr);
  EXPECT_EQ(controls.FindControl(xtpControlCheckBox, 11, TRUE), nullptr);
  EXPECT_EQ(controls.FindControl(xtpControlCheckBox, 11), check);
  controls.Remove(edit);
  EXPECT_EQ(controls.GetCount(), 1);
  EXPECT_EQ(controls.GetAt(0), check);
  CXTPControlProgress progress;
  progress.SetRange(0, 10);
  progress.SetPos(12);
  EXPECT_EQ(progress.GetPos(), 10);
}

}  // namespace

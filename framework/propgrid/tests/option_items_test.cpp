// Option list items on the real grid window: lines toggled by clicks, Space
// and Enter, the focused line moved by the arrows and entered by Tab and
// Shift+Tab, disabled lines and read-only items left alone, the row height
// and the owner told of every change.
#include <gtest/gtest.h>

#include <QWidget>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <initializer_list>
#include <vector>

#include "platform/ui/app.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "platform/kits/propgrid/propgrid.h"
#include "propgrid_items.h"
#include "propgrid_test_grid.h"
#include "window_shot.h"

namespace {

using propgrid_test::WaitFor;

class OptionGrid : public propgrid_test::PropGridWindow<> {
 protected:
  OptionGrid() : PropGridWindow(420, 360, u"Options") {}
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PropGridWindow::SetUp());
    grid.SetVariableItemsHeight(TRUE);
    ASSERT_NE(view, nullptr);
    WaitFor([&] { return view->isVisible(); });
    Activate();
  }
  template <class Item>
  Item* Add(Item* item, std::initializer_list<DWORD> data, int checkBoxes) {
    item->SetCheckBoxStyle(checkBoxes);
    static const char16_t* const kCaptions[] = {u"First", u"Second", u"Third", u"Fourth", u"Fifth", u"Sixth"};
    int i = 0;
    for (DWORD d : data) item->GetConstraints()->AddConstraint(kCaptions[i++ % 6], d);
    category->AddChildItem(item);
    category->Expand();
    platform::ui::PumpMessages();
    return item;
  }
  // The middle of line `line` of the item's value area, in view coordinates.
  QPoint LinePoint(CXTPPropertyGridItem* item, int line) {
    const CRect rc = item->GetValueRect();
    const int n = item->GetConstraints()->GetCount();
    const int height = (rc.bottom - rc.top - 2) / n;
    return QPoint(rc.left + 20, rc.top + 2 + line * height + height / 2);
  }
  void Click(QPoint p) {
    QTest::mouseClick(view, Qt::LeftButton, {}, p);
    QApplication::processEvents();
  }
  void Key(int key, Qt::KeyboardModifiers mods = {}) {
    QTest::keyClick(view, static_cast<Qt::Key>(key), mods);
    QApplication::processEvents();
  }
};

TEST_F(OptionGrid, CheckBoxLinesCombineBits) {
  BYTE var = 0;
  auto* item = Add(new CXTPPropertyGridItemOptionByte(u"Bits", 18, &var), {1, 2, 16, 32}, 1);
  EXPECT_EQ(item->GetFlags(), 0u);  // no edit box: typing is impossible
  Click(LinePoint(item, 0));
  EXPECT_EQ(var, 19);
  EXPECT_EQ(item->GetOption(), 19);
  EXPECT_EQ(item->GetConstraints()->GetCurrent(), 0);
  Click(LinePoint(item, 2));
  EXPECT_EQ(var, 3);
  EXPECT_EQ(std::u16string(item->GetValue().GetString()), u"3");
  EXPECT_EQ(owner.changes, 2);
  QTest::mouseDClick(view, Qt::LeftButton, {}, LinePoint(item, 3));
  QApplication::processEvents();
  EXPECT_NE(var & 32, 0);
}

TEST_F(OptionGrid, RadioLinesTakeOneValue) {
  DWORD var = 0;
  auto* item = Add(new CXTPPropertyGridItemOptionDWord(u"Mode", 0, &var), {0, 1, 2}, 0);
  Click(LinePoint(item, 2));
  EXPECT_EQ(var, 2u);
  Click(LinePoint(item, 1));
  EXPECT_EQ(var, 1u);
  item->SetValue(u"1,024");
  EXPECT_EQ(item->GetOption(), 1024u);
}

TEST_F(OptionGrid, KeysMoveAndToggleTheFocusedLine) {
  BYTE var = 0;
  auto* item = Add(new CXTPPropertyGridItemOptionByte(u"Bits", 0, &var), {1, 2, 4}, 1);
  Click(LinePoint(item, 0));  // selects the item and toggles line 0
  ASSERT_EQ(var, 1);
  Key(Qt::Key_Down);
  EXPECT_EQ(item->GetConstraints()->GetCurrent(), 1);
  Key(Qt::Key_Space);
  EXPECT_EQ(var, 3);
  Key(Qt::Key_Down);
  Key(Qt::Key_Down);  // on the last line: stays
  EXPECT_EQ(item->GetConstraints()->GetCurrent(), 2);
  Key(Qt::Key_Return);
  EXPECT_EQ(var, 7);
  Key(Qt::Key_Up);
  Key(Qt::Key_Up);
  Key(Qt::Key_Up);  // on the first line: stays
  EXPECT_EQ(item->GetConstraints()->GetCurrent(), 0);
  Key(Qt::Key_Space);
  EXPECT_EQ(var, 6);
}

TEST_F(OptionGrid, TabEntersAtTheFirstLineAndShiftTabAtTheLast) {
  BYTE var = 0;
  auto* item = Add(new CXTPPropertyGridItemOptionByte(u"Bits", 0, &var), {1, 2, 4}, 1);
  item->Select();
  platform::ui::PumpMessages();
  EXPECT_EQ(item->GetConstraints()->GetCurrent(), -1);
  Key(Qt::Key_Tab);
  EXPECT_EQ(item->GetConstraints()->GetCurrent(), 0);
  Key(Qt::Key_Tab);
  EXPECT_EQ(item->GetConstraints()->GetCurrent(), 1);
  Key(Qt::Key_Space);
  EXPECT_EQ(var, 2);

  // Losing the selection clears the focused line.
  auto* other = new CXTPPropertyGridItem(u"Other");
  category->AddChildItem(other);
  other->Select();
  platform::ui::PumpMessages();
  EXPECT_EQ(item->GetConstraints()->GetCurrent(), -1);
  // Tab out of the text item's editor above enters the list at its first line.
  auto* text = new CXTPPropertyGridItem(u"Text", u"abc");
  category->InsertChildItem(0, text);
  platform::ui::PumpMessages();
  text->Select();
  ::SendMessage(grid.GetGridView().m_hWnd, WM_KEYDOWN, VK_RETURN, 0);  // opens the editor
  ASSERT_TRUE(grid.GetGridView().IsEditing());
  ::SendMessage(grid.GetGridView().GetInplaceEdit().m_hWnd, WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(grid.GetSelectedItem(), item);
  EXPECT_EQ(item->GetConstraints()->GetCurrent(), 0);
  EXPECT_FALSE(grid.GetGridView().IsEditing());
  other->Select();
  item->Select();
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(item->GetConstraints()->GetCurrent(), 2);
}

TEST_F(OptionGrid, DisabledLinesAndReadOnlyItemsStayAsTheyAre) {
  BYTE var = 0;
  auto* item = Add(new CXTPPropertyGridItemOptionByte(u"Bits", 0, &var), {1, 2, 4}, 1);
  item->GetConstraints()->GetConstraintAt(1)->m_bEnabled = FALSE;
  Click(LinePoint(item, 1));
  EXPECT_EQ(var, 0);
  Click(LinePoint(item, 0));
  ASSERT_EQ(var, 1);
  Key(Qt::Key_Down);
  Key(Qt::Key_Space);  // the disabled line
  EXPECT_EQ(var, 1);

  item->SetReadOnly(TRUE);
  Click(LinePoint(item, 2));
  Key(Qt::Key_Space);
  EXPECT_EQ(var, 1);
  EXPECT_EQ(owner.changes, 1);
}

TEST_F(OptionGrid, RowHeightFollowsTheLineCount) {
  BYTE var = 0;
  auto* item = new CXTPPropertyGridItemOptionByte(u"Bits", 0, &var);
  item->SetHeight(20);
  Add(item, {1, 2, 4, 8, 16}, 1);
  EXPECT_EQ(item->MeasureItem(), 5 * 17 + 4);
  auto* empty = new CXTPPropertyGridItemOptionByte(u"None", 0, nullptr);
  empty->SetHeight(20);
  Add(empty, {}, 0);
  EXPECT_EQ(empty->MeasureItem(), 17 + 4);
  Click(LinePoint(item, 0));  // no line: nothing, no crash
}

// What a user sees: one mark per line, the checked ones filled in, the
// captions in the text colour and a disabled line's caption in the grid's
// disabled colour.
TEST_F(OptionGrid, LinesAreDrawnWithTheirMarksAndColours) {
  BYTE var = 0;
  auto* item = Add(new CXTPPropertyGridItemOptionByte(u"Bits", 18, &var), {1, 2, 16, 32}, 1);
  item->GetConstraints()->GetConstraintAt(3)->m_bEnabled = FALSE;
  platform::ui::PumpMessages();
  const QImage shot = korvath::testing::GrabImage(grid.GetGridView().m_hWnd);
  ASSERT_FALSE(shot.isNull());
  shot.save(QString::fromUtf8(KV_PROPGRID_OUTPUT_DIR "/option_lines.png"));
  const CRect rc = item->GetValueRect();
  const int height = (rc.bottom - rc.top - 3) / 4;
  CXTPPropertyGridPaintManager* pm = grid.GetPaintManager();
  // Pixels of one colour in a part of line `line`.
  auto count = [&](int line, int left, int right, COLORREF colour) {
    int n = 0;
    const int top = rc.top + 2 + line * height;
    for (int y = top; y < top + height; ++y)
      for (int x = rc.left + left; x < rc.left + right; ++x) n += korvath::testing::ColourAt(shot, x, y) == colour;
    return n;
  };
  // The mark area of a checked line differs from an unchecked one's.
  auto marks = [&](int line) {
    QImage part = shot.copy(rc.left - 1, rc.top + 2 + line * height, 13, height);
    return part;
  };
  EXPECT_NE(marks(0), marks(1));  // 1 unchecked, 2 checked
  EXPECT_EQ(marks(1), marks(2));  // 2 and 16 both checked
  EXPECT_GT(count(0, 14, 80, pm->m_clrText), 0);
  EXPECT_EQ(count(3, 14, 80, pm->m_clrText), 0);
  EXPECT_GT(count(3, 14, 80, pm->m_clrDisabledText), 0);
}

// Number items edited in the grid's in-place editor: the typed text is read
// by the item and the variable follows (unsigned above 2^31).
TEST_F(OptionGrid, NumbersTypedInPlaceReachTheirVariables) {
  DWORD big = 0;
  WORD hex = 0;
  auto* dword = new CXTPPropertyGridItemNumberDWord(u"Big", 1, &big);
  auto* word = new CXTPPropertyGridItemHexWord(u"Hex", 1, &hex);
  category->AddChildItem(dword);
  category->AddChildItem(word);
  category->Expand();
  platform::ui::PumpMessages();
  struct Row {
    CXTPPropertyGridItem* item;
    const char* typed;
    const char16_t* text;
  };
  const Row rows[] = {{dword, "3,000,000,000", u"3000000000"}, {word, "#BEEF", u"0xBEEF"}};
  for (const Row& r : rows) {
    ASSERT_NO_FATAL_FAILURE(TypeInPlace(r.item, r.typed));  // typed over the selected text
    EXPECT_EQ(std::u16string(r.item->GetValue().GetString()), r.text);
  }
  EXPECT_EQ(big, 3000000000u);
  EXPECT_EQ(hex, 0xBEEF);
  EXPECT_EQ(owner.changes, 2);
}

// Two-state items in check-box style on the same window: the box at the left
// of the value area toggles on a click, anywhere in the value area on a
// double click, and on Space.
TEST_F(OptionGrid, CheckBoxStyleTwoStateItemToggles) {
  BYTE var = 0;
  auto* item = new CXTPPropertyGridItemBoolByte(u"Use", 0, &var);
  item->SetCheckBoxStyle(1);
  category->AddChildItem(item);
  category->Expand();
  platform::ui::PumpMessages();
  const CRect rc = item->GetValueRect();
  const int middle = (rc.top + rc.bottom) / 2;
  Click(QPoint(rc.left + 7, middle));  // in the box
  EXPECT_EQ(var, 1);
  EXPECT_EQ(owner.changes, 1);
  Click(QPoint(rc.left + 40, middle));  // right of the box: no toggle
  EXPECT_EQ(var, 1);
  QTest::mouseDClick(view, Qt::LeftButton, {}, QPoint(rc.left + 40, middle));
  QApplication::processEvents();
  EXPECT_EQ(var, 0);
  Key(Qt::Key_Space);
  EXPECT_EQ(var, 1);
  EXPECT_EQ(std::u16string(item->GetValue().GetString()), u"True");
  item->SetReadOnly(TRUE);
  Key(Qt::Key_Space);
  Click(QPoint(rc.left + 7, middle));
  EXPECT_EQ(var, 1);
  // Without check-box style the space key is not the item's.
  auto* plain = new CXTPPropertyGridItemByte(u"Plain", 0, nullptr, u"On", u"Off");
  category->AddChildItem(plain);
  EXPECT_EQ(plain->OnKeyDown(VK_SPACE), FALSE);
}

}  // namespace

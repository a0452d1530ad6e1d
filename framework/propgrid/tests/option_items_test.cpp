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

namespace {

template <class F>
bool WaitFor(F done, int timeoutMs = 3000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

// The owner: counts the grid's value-changed notifications.
class Owner : public CWnd {
 public:
  int changes = 0;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == XTPWM_PROPERTYGRID_NOTIFY && wParam == XTP_PGN_ITEMVALUE_CHANGED) ++changes;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class OptionGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), u"owner", WS_POPUP | WS_VISIBLE, 0, 0, 420, 360, nullptr,
                               nullptr));
    ASSERT_TRUE(grid.Create(CRect(0, 0, 420, 360), &owner, 1001));
    category = grid.AddCategory(u"Options");
    grid.SetVariableItemsHeight(TRUE);
    view = platform::ui::WidgetOf(grid.GetGridView().m_hWnd);
    ASSERT_NE(view, nullptr);
    WaitFor([&] { return view->isVisible(); });
  }
  void TearDown() override {
    grid.DestroyWindow();
    owner.DestroyWindow();
    platform::ui::PumpMessages();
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

  Owner owner;
  CXTPPropertyGrid grid;
  CXTPPropertyGridItem* category = nullptr;
  QWidget* view = nullptr;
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

}  // namespace

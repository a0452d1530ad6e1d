// Custom items on the real grid window: their controls created, moved and
// destroyed with the selection, the scroll and the tree; the controls driven
// by clicks and typing; the colour popups; the pickers answered by the file
// dialog and folder browser hooks; the value texts of the colour and address items.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/kits/propgrid/propgrid.h"
#include "platform/ui/app.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "platform/ui/shell.h"
#include "propgrid_custom_items.h"
#include "propgrid_test_grid.h"
#include "window_shot.h"

namespace {

// Uses the stored length, not a search for the terminating zero, and gives a type that googletest
// can compare with a literal.
std::u16string S(const CString& s) { return std::u16string(s.GetString(), static_cast<size_t>(s.GetLength())); }

// Adds a record of colour messages to the counting owner. The tests use both: picks tells what a
// popup sent, and changes how often an item reported an edit.
class Owner : public propgrid_test::CountingOwner {
 public:
  std::vector<COLORREF> picks;  // the colour popup's selection messages
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CPN_XTP_SELENDOK) picks.push_back(static_cast<COLORREF>(wParam));
    // Passed on after recording, so the base class goes on counting and handling as before.
    return CountingOwner::WindowProc(message, wParam, lParam);
  }
};

// Turns the screen rectangle into the parent's client coordinates, the system in which the grid
// gives its row and value rectangles, so the two can be compared directly.
CRect WindowRectIn(HWND child, HWND parent) {
  RECT r{};
  ::GetWindowRect(child, &r);
  POINT tl{r.left, r.top}, br{r.right, r.bottom};
  ::ScreenToClient(parent, &tl);
  ::ScreenToClient(parent, &br);
  return CRect(tl.x, tl.y, br.x, br.y);
}

// Fixture for items that own real child windows. Such a window is created, moved or destroyed as
// the grid works through its messages and paints, so tests call Paint() after a change before they
// look at it.
class CustomGrid : public propgrid_test::PropGridWindow<Owner> {
 protected:
  CustomGrid() : PropGridWindow(420, 360, u"Custom") {}
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PropGridWindow::SetUp());
    ASSERT_NE(view, nullptr);
    // Typing goes to the widget with the focus, which requires an active window.
    Activate();
  }
  void TearDown() override {
    // The hooks are set globally and their lambdas refer to locals of the test that are gone by
    // now. They are removed before the window is torn down, and must not reach the next test.
    platform::ui::SetFileDialogTestHook(nullptr);
    platform::ui::SetPopupMenuTestHook(nullptr);
    platform::ui::SetMessageBoxTestHook(nullptr);
    PropGridWindow::TearDown();
  }
  // Returns the pointer with its own type, so a test can use the item's special methods. The paint
  // at the end lets a control that belongs to a visible row exist when Add returns.
  template <class Item>
  Item* Add(Item* item) {
    category->AddChildItem(item);
    category->Expand();
    Paint();
    return item;
  }
  void Paint() {
    // Pending messages go first so the paint sees the new state, and the second round delivers
    // what the paint itself has posted.
    platform::ui::PumpMessages();
    grid.GetGridView().UpdateNow();
    platform::ui::PumpMessages();
  }
  HWND ViewHwnd() { return grid.GetGridView().m_hWnd; }
  // Clicks the combo or browse button of the (selected) item.
  void PressBrowse(CXTPPropertyGridItem* item) {
    // The row's buttons are looked up on a selected and painted item, otherwise there may be none
    // to click.
    item->Select();
    Paint();
    for (const auto& b : grid.GetGridView().InplaceButtonRects(item))
      if (!b.button) {
        // An entry without a button object is the combo or browse button; spins and the like carry
        // one. The return leaves the loop after the click, which may have changed the row, and
        // skips the failure below.
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(b.rect.left + 3, b.rect.top + 3));
        QApplication::processEvents();
        return;
      }
    ADD_FAILURE() << "no browse button";
  }
  // A negative x, as in the default argument, stands for the middle of the widget.
  void ClickWindow(HWND h, QPoint at = QPoint(-1, -1)) {
    QWidget* w = platform::ui::WidgetOf(h);
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, {}, at.x() < 0 ? w->rect().center() : at);
    QApplication::processEvents();
  }
  void Type(const QString& text) {
    for (QChar c : text) {
      // Asked again for each character, because a key can move the focus: the address control goes
      // on to its next field in the middle of a text.
      QWidget* focus = QApplication::focusWidget();
      ASSERT_NE(focus, nullptr);
      QTest::keyClicks(focus, QString(c));
      QApplication::processEvents();
    }
  }
  void Enter() {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, Qt::Key_Return);
    QApplication::processEvents();
  }
};

// ---- value texts --------------------------------------------------------------------------

TEST(CustomItemTexts, ColoursAreSixHexDigits) {
  // The text is read as one number in the order red, green, blue. A short "12" therefore lands in
  // blue, reading stops at the first character that is no hex digit, and digits after the sixth
  // don't count. A leading # leaves nothing to read and gives black.
  struct Case {
    const char16_t* text;
    COLORREF color;
  } cases[] = {
      {u"010203", RGB(1, 2, 3)}, {u"00FF00", RGB(0, 255, 0)}, {u"#00FF00", RGB(0, 0, 0)},
      {u"ff8000", RGB(255, 128, 0)}, {u"12", RGB(0, 0, 0x12)}, {u"", RGB(0, 0, 0)},
      {u"FFFFFFFFFFFF", RGB(255, 255, 255)}, {u"A0B0C0zz", RGB(0xA0, 0xB0, 0xC0)},
  };
  for (const Case& c : cases) {
    // The message shows the first character only. For the empty text that is the terminating zero,
    // which is still inside the array.
    EXPECT_EQ(CCustomItemColor::StringToRGB(c.text), c.color) << std::string(c.text, c.text + 1);
    EXPECT_EQ(CXTPPropertyGridItemColorCustom::StringToRGB(c.text), c.color);
  }
  // A COLORREF keeps red in its lowest byte, so RGB(1, 2, 3) is the number 0x030201. The text has
  // the opposite order and can't be had by printing the number in hex.
  EXPECT_EQ(S(CCustomItemColor::RGBToString(RGB(1, 2, 3))), u"010203");
  EXPECT_EQ(S(CXTPPropertyGridItemColorCustom::RGBToString(RGB(255, 0, 0x0A))), u"FF000A");

  CCustomItemColor color(u"Colour", RGB(1, 2, 3));
  EXPECT_EQ(S(color.GetValue()), u"010203");
  EXPECT_EQ(color.GetFlags(), 5u);
  color.SetValue(u"00FF00");
  EXPECT_EQ(color.GetColor(), RGB(0, 255, 0));
  // Unreadable text isn't refused: the colour becomes black and the former green is lost.
  color.SetValue(u"#00FF00");
  EXPECT_EQ(color.GetColor(), RGB(0, 0, 0));
  EXPECT_EQ(S(color.GetValue()), u"000000");

  COLORREF bound = RGB(9, 9, 9);
  CXTPPropertyGridItemColorCustom custom(u"Colour", RGB(0x10, 0x20, 0x30), &bound);
  EXPECT_EQ(bound, RGB(0x10, 0x20, 0x30));  // the constructor writes the variable
  EXPECT_EQ(S(custom.GetValue()), u"102030");
  custom.SetValue(u"FF0000");  // edited text in the item's own form
  EXPECT_EQ(bound, RGB(255, 0, 0));
  EXPECT_EQ(S(custom.GetValue()), u"FF0000");
}

// The text side and the binding side of the address item. The variable has 64 bits, of which the
// item owns only the low 32.
TEST(CustomItemTexts, AddressesAreDottedAndBoundInTheLow32Bits) {
  struct Case {
    const char16_t* text;
    DWORD address;
    const char16_t* shown;
  } cases[] = {
      {u"192.168.0.1", 0xC0A80001u, u"192.168.0.1"}, {u"10.0.0.255", 0x0A0000FFu, u"10.0.0.255"},
      {u"300.1", 0xFF010000u, u"255.1.0.0"},          {u" 1. 2 .3.4", 0x01020304u, u"1.2.3.4"},
      {u"abc", 0u, u"0.0.0.0"},                       {u"1.2.3.4.5", 0x01020304u, u"1.2.3.4"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CCustomItemIPAddress::StringToAddress(c.text), c.address);
    EXPECT_EQ(S(CCustomItemIPAddress::AddressToString(c.address)), c.shown);
  }
  EXPECT_EQ(CCustomItemIPAddress::StringToAddress(nullptr), 0u);

  UINT64 bound = 0x1234567800000000ull;
  CCustomItemIPAddress item(u"Server", 0x7F000001u, &bound);
  EXPECT_EQ(S(item.GetValue()), u"127.0.0.1");
  // The constructor already writes to the variable, and replaces just the low half.
  EXPECT_EQ(bound, 0x123456787F000001ull);  // the high half stays
  item.SetValue(u"10.0.0.255");
  EXPECT_EQ(bound, 0x123456780A0000FFull);
  EXPECT_EQ(item.GetAddress(), 0x0A0000FFu);
  // Binding to null ends the link. The item goes on taking values for itself.
  item.BindToAddress(nullptr);
  item.SetValue(u"1.1.1.1");
  EXPECT_EQ(bound, 0x123456780A0000FFull);  // unbound: the variable is no longer written

  // An item made without an address shows nothing, which differs from an address of 0, shown as
  // 0.0.0.0.
  CCustomItemIPAddress plain(u"Plain");
  EXPECT_EQ(S(plain.GetValue()), u"");
}

// ---- controls on the grid -------------------------------------------------------------------

TEST_F(CustomGrid, ButtonFollowsItsRowAndReportsClicks) {
  // Enough rows to scroll.
  for (int i = 0; i < 30; ++i) category->AddChildItem(new CXTPPropertyGridItem(u"Row"));
  // The second argument asks for a full-row button and the third is the first state. As the last
  // of 31 added rows it needs EnsureVisible before its control can be found in place.
  auto* item = Add(new CCustomItemButton(u"Press", FALSE, TRUE));
  grid.GetGridView().EnsureVisible(item);
  Paint();
  HWND button = item->GetButton().m_hWnd;
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(::GetParent(button), ViewHwnd());
  EXPECT_EQ(::GetDlgCtrlID(button), 100);
  EXPECT_EQ(item->GetButton().GetStyle(), 0x5000C00Bu);
  EXPECT_EQ(item->GetButton().GetTheme(), 4);
  EXPECT_EQ(item->GetButton().GetCheck(), BST_CHECKED);
  // The control covers exactly the value part of its row, in the view's coordinates.
  EXPECT_EQ(WindowRectIn(button, ViewHwnd()), item->GetValueRect());
  EXPECT_FALSE(item->IsValueChanged());  // created checked: no change

  // The hand cursor over it.
  ::SendMessage(button, WM_SETCURSOR, reinterpret_cast<WPARAM>(button), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  // The message is sent straight to the button, so the test doesn't depend on where the mouse is.
  EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_HAND));

  ClickWindow(button);
  EXPECT_FALSE(item->GetBool());
  EXPECT_TRUE(item->IsValueChanged());
  EXPECT_EQ(item->GetButton().GetCheck(), BST_UNCHECKED);
  // One click toggles the state and gives the owner one notice.
  EXPECT_EQ(owner.changes, 1);

  // A scroll moves it with the row.
  const CRect before = WindowRectIn(button, ViewHwnd());
  grid.GetGridView().SetTopIndex(grid.GetGridView().GetTopIndex() - 3);
  Paint();
  const CRect after = WindowRectIn(button, ViewHwnd());
  // The top row index goes down by 3, so the rows move down by three row heights, and the button
  // has to move by the same distance.
  EXPECT_EQ(after.top - before.top, 3 * grid.GetGridView().GetDefaultItemHeight());
  EXPECT_EQ(after, item->GetValueRect());

  // A collapsed parent hides it; an invisible item destroys it.
  category->Collapse();
  Paint();
  // Collapsing keeps the window and only hides it, so the same handle is visible again after
  // Expand.
  EXPECT_FALSE(::IsWindowVisible(button));
  category->Expand();
  Paint();
  EXPECT_TRUE(::IsWindowVisible(button));
  item->SetVisible(FALSE);
  Paint();
  EXPECT_FALSE(::IsWindow(button));
  item->SetVisible(TRUE);
  Paint();
  ASSERT_NE(item->GetButton().m_hWnd, nullptr);
  // SetVisible(FALSE) had destroyed the window, so the old handle is dead and the new one must be
  // fetched.
  button = item->GetButton().m_hWnd;
  item->Remove();
  // Checked without a Paint() in between: removing the item destroys its window at once.
  EXPECT_FALSE(::IsWindow(button));
}

// A full-row button carries the text itself, so the item's caption is empty and the name isn't
// drawn twice.
TEST_F(CustomGrid, FullRowButtonCoversTheRowFromItsIndent) {
  auto* item = Add(new CCustomItemButton(u"Whole row", TRUE, FALSE));
  EXPECT_EQ(S(item->GetCaption()), u"");
  ASSERT_NE(item->GetButton().m_hWnd, nullptr);
  const CRect row = item->GetItemRect();
  const CRect rc = WindowRectIn(item->GetButton().m_hWnd, ViewHwnd());
  // The left edge moves in by 14 pixels for each level of indent, so at level 1 it is row.left +
  // 14. The last pixel line of the row stays free.
  EXPECT_EQ(rc, CRect(row.left + 14 * item->GetIndent(), row.top, row.right, row.bottom - 1));
  EXPECT_EQ(S(CString(item->GetButton().GetWindowText().c_str())), u"Whole row");
}

TEST_F(CustomGrid, CheckBoxLivesWhileSelected) {
  auto* item = Add(new CCustomItemCheckBox(u"Enabled"));
  auto* other = Add(new CXTPPropertyGridItem(u"Other"));
  // Painted but not selected, so there is no control yet.
  EXPECT_EQ(item->GetCheckBox().m_hWnd, nullptr);
  item->Select();
  Paint();
  HWND box = item->GetCheckBox().m_hWnd;
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(::GetParent(box), ViewHwnd());
  EXPECT_EQ(item->GetCheckBox().GetStyle() & 0xFFFF000Fu, 0x40000003u | WS_VISIBLE);
  const CRect value = item->GetValueRect();
  // The item's value area begins 17 pixels later than the grid's own, and the box reaches 15
  // pixels back from there. It therefore starts 2 pixels inside the grid's value area.
  EXPECT_EQ(WindowRectIn(box, ViewHwnd()), CRect(value.left - 15, value.top, value.left, value.bottom));
  EXPECT_EQ(value.left, grid.GetGridView().GetValueRect(item).left + 17);
  // The item counts as changed while it is FALSE, so the click that checks it below clears the
  // mark.
  EXPECT_TRUE(item->IsValueChanged());

  // Its background is the grid's, through the reflected control colour.
  platform::ui::WidgetOf(box)->repaint();
  EXPECT_EQ(item->GetCheckBox().m_clrBack, grid.GetPaintManager()->m_clrBack);
  ClickWindow(box);
  EXPECT_TRUE(item->GetBool());
  EXPECT_FALSE(item->IsValueChanged());
  EXPECT_EQ(owner.changes, 1);
  ClickWindow(box);
  EXPECT_FALSE(item->GetBool());
  EXPECT_EQ(owner.changes, 2);
  item->SetBool(TRUE);  // reaches the control, which reports it
  EXPECT_EQ(item->GetCheckBox().GetCheck(), BST_CHECKED);
  // Setting the state from code is reported like a click while the control exists, which makes
  // this the third notice.
  EXPECT_EQ(owner.changes, 3);

  other->Select();
  Paint();
  EXPECT_FALSE(::IsWindow(box));
  // The value lives in the item and not in the control, so it survives the control's end.
  EXPECT_TRUE(item->GetBool());

  item->SetReadOnly(TRUE);
  item->Select();
  Paint();
  // A read-only item gets no control even when it is selected.
  EXPECT_EQ(item->GetCheckBox().m_hWnd, nullptr);
}

// Without selection the item has to draw its state itself. The test compares the value area of the
// same row before and after it is checked.
TEST_F(CustomGrid, CheckBoxWithoutItsControlDrawsTheMark) {
  auto* item = Add(new CCustomItemCheckBox(u"Enabled"));
  // Dark pixels in the first 13 pixels of the value area.
  auto darkPixels = [&] {
    Paint();
    const QImage shot = korvath::testing::GrabImage(ViewHwnd());
    const CRect value = item->GetValueRect();
    int dark = 0;
    // Only the strip where the mark is expected is counted, and the last pixel line is left out so
    // that a line between rows doesn't count as dark.
    for (int x = value.left; x < value.left + 13; ++x)
      for (int y = value.top; y < value.bottom - 1; ++y)
        if (qGray(shot.pixel(x, y)) < 96) ++dark;
    return dark;
  };
  EXPECT_EQ(darkPixels(), 0);
  item->SetBool(TRUE);
  // A low limit, so the exact shape and smoothing of the mark don't matter.
  EXPECT_GT(darkPixels(), 4);
}

TEST_F(CustomGrid, SliderSetsTheNumberAtPrePaint) {
  auto* item = Add(new CCustomItemSlider(u"Level"));
  auto* other = Add(new CXTPPropertyGridItem(u"Other"));
  // Set before the control exists; the slider must start from the item's number when the selection
  // creates it.
  item->SetNumber(40);
  item->Select();
  Paint();
  HWND slider = item->GetSlider().m_hWnd;
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(::GetParent(slider), ViewHwnd());
  EXPECT_EQ(item->GetSlider().GetRangeMin(), 0);
  EXPECT_EQ(item->GetSlider().GetRangeMax(), 100);
  EXPECT_EQ(item->GetSlider().GetPos(), 40);
  EXPECT_EQ(owner.changes, 0);  // painting an unmoved slider changes nothing
  const CRect rc = WindowRectIn(slider, ViewHwnd());
  EXPECT_GT(rc.left, item->GetValueRect().left + 2);
  EXPECT_EQ(rc.right, item->GetValueRect().right);

  // Moving the slider from code doesn't touch the item yet. The item compares the positions when
  // the slider is painted, so the repaint below is what turns 75 into its number.
  item->GetSlider().SetPos(75);
  // Changed together with the position, so that one repaint shows both the new background and the
  // new number.
  grid.GetPaintManager()->m_clrBack = RGB(0xFA, 0xFA, 0xE0);
  platform::ui::WidgetOf(slider)->repaint();
  QApplication::processEvents();
  EXPECT_EQ(item->GetSlider().m_clrBack, RGB(0xFA, 0xFA, 0xE0));
  EXPECT_EQ(item->GetNumber(), 75);
  EXPECT_EQ(S(item->GetValue()), u"75");
  // One move gives one notice, although the slider may be painted several times.
  EXPECT_EQ(owner.changes, 1);

  other->Select();
  Paint();
  EXPECT_FALSE(::IsWindow(slider));

  item->SetReadOnly(TRUE);
  item->Select();
  Paint();
  EXPECT_EQ(item->GetSlider().m_hWnd, nullptr);
}

TEST_F(CustomGrid, SliderInANarrowRowShowsNothing) {
  // With the divider at nine tenths of a 60 pixel wide grid, about 6 pixels are left for the
  // value. That is too little for a slider, and none is created.
  grid.SetViewDivider(0.9);
  grid.MoveWindow(0, 0, 60, 200);
  Paint();
  auto* item = Add(new CCustomItemSlider(u"Level"));
  item->Select();
  Paint();
  EXPECT_EQ(item->GetSlider().m_hWnd, nullptr);
}

TEST_F(CustomGrid, SpinStepsTheNumberWithinItsRange) {
  auto* item = Add(new CCustomItemSpin(u"Count"));
  auto* other = Add(new CXTPPropertyGridItem(u"Other"));
  // One below the top of the range, so the first step reaches 100 and the second meets the limit.
  item->SetNumber(99);
  item->Select();
  Paint();
  HWND spin = item->GetSpin().m_hWnd;
  ASSERT_NE(spin, nullptr);
  EXPECT_TRUE(::IsWindowVisible(spin));
  const CRect row = item->GetItemRect();
  EXPECT_EQ(WindowRectIn(spin, ViewHwnd()), CRect(row.right - 15, row.top, row.right, row.bottom - 1));
  // The value gives up 17 pixels for a spin of 15, which leaves a gap of 2 between text and
  // arrows.
  EXPECT_EQ(item->GetValueRect().right, grid.GetGridView().GetValueRect(item).right - 17);

  // The arrow buttons of the spin: up first.
  const auto arrows = platform::ui::WidgetOf(spin)->findChildren<QToolButton*>();
  ASSERT_EQ(arrows.size(), 2);
  auto press = [&](int which) {
    QTest::mouseClick(arrows[which], Qt::LeftButton);
    QApplication::processEvents();
  };
  press(0);
  EXPECT_EQ(item->GetNumber(), 100);
  press(0);  // at the top of the range: stays
  EXPECT_EQ(item->GetNumber(), 100);
  press(1);
  EXPECT_EQ(item->GetNumber(), 99);
  // Three presses give three notices: the one at the limit is reported too, although the number
  // stays 100.
  EXPECT_EQ(owner.changes, 3);

  // A number being typed counts before the step.
  ASSERT_TRUE(grid.GetGridView().EditItem(item));
  // The text is only in the editor so far. The step takes it over first, giving 50 + 1 = 51 and
  // not 99 + 1, and closes the editor.
  grid.GetGridView().GetActiveEdit()->SetEditText(u"50");
  press(0);
  EXPECT_EQ(item->GetNumber(), 51);
  EXPECT_FALSE(grid.GetGridView().IsEditing());

  other->Select();
  Paint();
  ASSERT_TRUE(::IsWindow(spin));  // kept, hidden
  EXPECT_FALSE(::IsWindowVisible(spin));

  // A separate item, since the spin of the first one is kept once it has been created.
  auto* locked = Add(new CCustomItemSpin(u"Locked"));
  locked->SetReadOnly(TRUE);
  locked->Select();
  Paint();
  EXPECT_EQ(locked->GetSpin().m_hWnd, nullptr);
}

TEST_F(CustomGrid, IPAddressIsEditedInTheAddressControl) {
  UINT64 bound = 0xAB00000000000000ull | 0xC0A80001u;
  auto* item = new CCustomItemIPAddress(u"Server", 0, &bound);
  // The constructor has just put its 0 into the low half, so the address is set again. Joining the
  // grid must read it back in, or the text would be 0.0.0.0.
  bound = 0xAB00000000000000ull | 0xC0A80001u;  // changed before the item enters the grid
  Add(item);
  EXPECT_EQ(S(item->GetValue()), u"192.168.0.1");
  item->Select();
  ASSERT_TRUE(grid.GetGridView().EditItem(item));
  CXTPPropertyGridInplaceEdit* edit = grid.GetGridView().GetActiveEdit();
  // The item brings its own editor in place of the grid's common one.
  ASSERT_EQ(edit, &item->GetInplaceEdit());
  TCHAR cls[64] = {};
  ::GetClassName(edit->m_hWnd, cls, 64);
  EXPECT_EQ(std::u16string(cls), u"SysIPAddress32");
  EXPECT_EQ(::GetParent(edit->m_hWnd), ViewHwnd());
  EXPECT_EQ(edit->GetStyle() & WS_BORDER, 0u);
  EXPECT_EQ(edit->GetExStyle() & WS_EX_CLIENTEDGE, 0u);
  DWORD shown = 0;
  // The message returns the number of fields that are filled in and writes the address through the
  // pointer.
  EXPECT_EQ(::SendMessage(edit->m_hWnd, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&shown)), 4);
  EXPECT_EQ(shown, 0xC0A80001u);

  // Typed into the fields: a third digit or a dot moves on.
  ::SendMessage(edit->m_hWnd, IPM_CLEARADDRESS, 0, 0);
  Type(QStringLiteral("10.1.2.3"));
  Enter();
  EXPECT_FALSE(grid.GetGridView().IsEditing());
  EXPECT_EQ(S(item->GetValue()), u"10.1.2.3");
  EXPECT_EQ(bound, 0xAB0000000A010203ull);
  EXPECT_EQ(owner.changes, 1);
}

TEST_F(CustomGrid, UpperCaseItemTypesCapitals) {
  auto* item = Add(new CCustomItemUpperCase(u"Code"));
  item->Select();
  Paint();
  // No editor is open yet, so the first key has to reach the view.
  view->setFocus();
  QApplication::processEvents();
  QTest::keyClicks(view, QStringLiteral("a"));  // opens the editor with the first character
  QApplication::processEvents();
  ASSERT_TRUE(grid.GetGridView().IsEditing());
  EXPECT_EQ(grid.GetGridView().GetActiveEdit(), &item->GetInplaceEdit());
  Type(QStringLiteral("1b"));
  Enter();
  // The letter that opened the editor is made a capital as well as those typed into it; the digit
  // passes unchanged.
  EXPECT_EQ(S(item->GetValue()), u"A1B");
  EXPECT_EQ(owner.changes, 1);
}

// ---- popups, menus and pickers ------------------------------------------------------------------

TEST_F(CustomGrid, ColourPopupsCarryTheLookAndTheCurrentColour) {
  auto* color = Add(new CCustomItemColor(u"Back", RGB(1, 2, 3)));
  PressBrowse(color);
  CCustomItemColorPopup* popup = color->GetPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->IsOpen());
  EXPECT_EQ(popup->GetTheme(), 5);
  EXPECT_EQ(popup->GetPopupStyle(), 0x366u);
  EXPECT_EQ(popup->GetCurrentColor(), RGB(1, 2, 3));
  EXPECT_EQ(popup->GetDefaultColor(), RGB(1, 2, 3));
  EXPECT_EQ(popup->GetParentWnd(), &grid.GetGridView());
  // Added beside the item's own link to the popup, so both the item and this window learn of the
  // pick.
  popup->AddListener(owner.m_hWnd);  // other windows may listen too
  popup->Pick(RGB(255, 0, 0));
  QApplication::processEvents();
  EXPECT_EQ(S(color->GetValue()), u"FF0000");
  EXPECT_EQ(owner.changes, 1);  // a pick is an edit
  EXPECT_EQ(owner.picks, std::vector<COLORREF>{RGB(255, 0, 0)});
  EXPECT_FALSE(popup->IsOpen());

  COLORREF bound = 0;
  auto* custom = Add(new CXTPPropertyGridItemColorCustom(u"Fore", RGB(0, 0, 0x80), &bound));
  PressBrowse(custom);
  ASSERT_NE(custom->GetPopup(), nullptr);
  EXPECT_EQ(custom->GetPopup()->GetTheme(), 5);
  EXPECT_EQ(custom->GetPopup()->GetPopupStyle(), 0x366u);
  EXPECT_EQ(custom->GetPopup()->GetCurrentColor(), RGB(0, 0, 0x80));
  custom->GetPopup()->Pick(RGB(0, 255, 0));
  QApplication::processEvents();
  EXPECT_EQ(bound, RGB(0, 255, 0));
  EXPECT_EQ(S(custom->GetValue()), u"00FF00");
  EXPECT_EQ(owner.changes, 1);  // set without a notification
}

TEST_F(CustomGrid, MenuItemTakesTheChosenEntry) {
  auto* item = Add(new CCustomItemMenu(u"Choice"));
  platform::ui::PopupMenuRequest seen{};
  std::vector<std::u16string> entries;
  // Stands in for the user: the returned command is the chosen entry. The texts are read inside
  // the hook, while the menu is sure to exist; afterwards only the copied flags and position are
  // used.
  platform::ui::SetPopupMenuTestHook([&](const platform::ui::PopupMenuRequest& r) -> UINT {
    seen = r;
    for (int i = 0; i < ::GetMenuItemCount(r.menu); ++i) {
      TCHAR text[32] = {};
      ::GetMenuString(r.menu, static_cast<UINT>(i), text, 32, MF_BYPOSITION);
      entries.emplace_back(text);
    }
    return platform::ui::FindMenuCommand(r.menu, u"Choose 2");
  });
  PressBrowse(item);
  EXPECT_EQ(entries, (std::vector<std::u16string>{u"Choose 1", u"Choose 2", u"Choose 3"}));
  // The choice comes back as the return value and no menu message goes to the owner, so the item
  // can set its value right after the call.
  EXPECT_TRUE(seen.flags & TPM_RETURNCMD);
  EXPECT_TRUE(seen.flags & TPM_NONOTIFY);
  CRect combo;
  for (const auto& b : grid.GetGridView().InplaceButtonRects(item))
    if (!b.button) combo = b.rect;
  // The menu opens at the upper right corner of the button. Menus are placed in screen
  // coordinates, hence the conversion before comparing.
  POINT corner{combo.right, combo.top};
  ::ClientToScreen(ViewHwnd(), &corner);
  EXPECT_EQ(seen.x, corner.x);
  EXPECT_EQ(seen.y, corner.y);
  EXPECT_EQ(S(item->GetValue()), u"Choose 2");
  EXPECT_EQ(owner.changes, 1);

  // A result of 0 means that the menu was closed without a choice, so neither the value nor the
  // count may change.
  platform::ui::SetPopupMenuTestHook([](const platform::ui::PopupMenuRequest&) -> UINT { return 0; });
  PressBrowse(item);
  EXPECT_EQ(S(item->GetValue()), u"Choose 2");
  EXPECT_EQ(owner.changes, 1);
}

TEST_F(CustomGrid, EditChoiceShowsTheDialogStubAndKeepsTheValue) {
  auto* item = Add(new CCustomItemEdit(u"Name", u"first"));
  std::vector<std::u16string> boxes;
  // Answers OK at once; a real modal box would hold the test up.
  platform::ui::SetMessageBoxTestHook([&](const platform::ui::MessageBoxRequest& r) {
    boxes.push_back(r.text);
    return IDOK;
  });
  PressBrowse(item);
  ASSERT_TRUE(grid.GetGridView().IsListOpen());
  grid.GetGridView().GetInplaceList().SetCurSel(0);
  // Applying the only needed line, index 0, shows the message and is not taken as a new value, so
  // the owner hears nothing.
  grid.GetGridView().GetInplaceList().Apply();
  EXPECT_EQ(boxes, std::vector<std::u16string>{u"Show Edit Dialog Box"});
  EXPECT_EQ(S(item->GetValue()), u"first");
  EXPECT_EQ(owner.changes, 0);
  // The direct way to store a text still works and is reported, so only the list choice is
  // special.
  item->OnValueChanged(u"second");
  EXPECT_EQ(S(item->GetValue()), u"second");
  EXPECT_EQ(owner.changes, 1);
}

TEST_F(CustomGrid, FilePickersAnswerThroughTheFileDialogHook) {
  std::vector<platform::ui::FileDialogRequest> asked;
  std::u16string answer = u"/data/in/report.txt";
  bool ok = true;
  // answer and ok are captured by reference, so the test can change the reply between presses.
  // With ok false nothing is chosen, which is what Cancel looks like to the item.
  platform::ui::SetFileDialogTestHook(
      [&](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& chosen) {
        asked.push_back(r);
        if (ok) chosen.push_back(answer);
        return ok;
      });

  CString boxVar;
  auto* box = Add(new CCustomItemFileBox(u"Input", u"/data/old.txt", &boxVar));
  EXPECT_EQ(box->GetFlags(), 3u);
  EXPECT_EQ(S(boxVar), u"/data/old.txt");
  PressBrowse(box);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].open);
  EXPECT_FALSE(asked[0].folder);
  // The dialog starts at the current value.
  EXPECT_EQ(asked[0].initialName, u"/data/old.txt");
  EXPECT_TRUE(asked[0].filters.empty());
  EXPECT_EQ(asked[0].owner, ViewHwnd());
  // Chosen paths come in the system's form.
  EXPECT_EQ(S(box->GetValue()), u"\\data\\in\\report.txt");
  EXPECT_EQ(S(boxVar), u"\\data\\in\\report.txt");
  EXPECT_EQ(owner.changes, 1);

  CString fileVar;
  auto* file = Add(new CXTPPropertyGridItemFile(u"Picture", u"", &fileVar));
  answer = u"/data/pic.png";
  PressBrowse(file);
  ASSERT_EQ(asked.size(), 2u);
  ASSERT_EQ(asked[1].filters.size(), 3u);
  EXPECT_EQ(asked[1].filters[0].second, u"*.bmp;*.jpg;*.jpeg;*.png;*.gif");
  EXPECT_EQ(asked[1].filters[1].second, u"*.xml");
  EXPECT_EQ(asked[1].filters[2].second, u"*.*");
  EXPECT_EQ(asked[1].initialName, u"");
  EXPECT_EQ(S(fileVar), u"\\data\\pic.png");

  ok = false;  // Cancel keeps the value
  PressBrowse(file);
  EXPECT_EQ(S(fileVar), u"\\data\\pic.png");
  // Two accepted choices, one for each item; the cancelled dialog adds none.
  EXPECT_EQ(owner.changes, 2);
}

TEST_F(CustomGrid, FolderPickersStartAtTheValueAndTakeTheChoice) {
  std::vector<platform::ui::FileDialogRequest> asked;
  std::u16string answer = u"/srv/share";
  platform::ui::SetFileDialogTestHook(
      [&](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& chosen) {
        asked.push_back(r);
        chosen.push_back(answer);
        return true;
      });
  CString folderVar;
  auto* folder = Add(new CCustomItemFolderBox(u"Output", u"/home/user/out", &folderVar));
  PressBrowse(folder);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].folder);
  EXPECT_EQ(asked[0].initialDir, u"/home/user/out");
  EXPECT_EQ(asked[0].title, u"");
  // The folder browser belongs to the grid window, while the file dialogs above belong to the view
  // inside it.
  EXPECT_EQ(asked[0].owner, grid.GetSafeHwnd());
  EXPECT_EQ(S(folderVar), u"\\srv\\share");
  EXPECT_EQ(owner.changes, 1);

  // A start longer than the shell's 260 characters is cut; a longer answer is refused.
  const std::u16string longPath = u"/" + std::u16string(300, u'x');
  // 301 characters with the slash. Setting it from code raises no notice, so the count of 1 below
  // speaks for the refused answer alone.
  folder->SetValue(CString(longPath.c_str()));
  answer = longPath;
  PressBrowse(folder);
  ASSERT_EQ(asked.size(), 2u);
  // Only the start handed to the browser is cut to 260.
  EXPECT_EQ(asked[1].initialDir, longPath.substr(0, 260));
  EXPECT_EQ(owner.changes, 1);

  CString pathVar;
  auto* path = Add(new CXTPPropertyGridItemPath(u"Library", u"/opt/lib", &pathVar));
  answer = u"/opt/other";
  PressBrowse(path);
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_TRUE(asked[2].folder);
  EXPECT_EQ(asked[2].initialDir, u"/opt/lib");
  EXPECT_EQ(path->GetBrowseFlags(), 0x25u);
  EXPECT_EQ(S(pathVar), u"\\opt\\other");
  EXPECT_EQ(owner.changes, 2);
}

// Builds a small icon file on disk, lets the picker return it, and then checks that two items
// don't share one icon handle.
TEST_F(CustomGrid, IconItemLoadsTheChosenIconFile) {
  // A 32 x 32 icon file with one PNG image.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(QColor(200, 20, 20));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  // 22 bytes come before the picture, and the same number is stored at index 18 as the place where
  // it starts. The append below relies on the two being equal.
  QByteArray ico(22, '\0');
  ico[2] = 1, ico[4] = 1, ico[6] = 32, ico[7] = 32, ico[10] = 1, ico[12] = 32, ico[18] = 22;
  const auto size = static_cast<uint32_t>(png.size());
  // Writes the length lowest byte first. A length of 300, or 0x12C, would give 0x2C, 0x01, 0 and
  // 0.
  for (int i = 0; i < 4; ++i) ico[14 + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
  ico.append(png);
  const QString file = dir.filePath("app.ico");
  QFile out(file);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(ico);
  // Closed before the picker runs, so the bytes are on disk when the item reads the file.
  out.close();

  std::vector<platform::ui::FileDialogRequest> asked;
  platform::ui::SetFileDialogTestHook(
      [&](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& chosen) {
        asked.push_back(r);
        chosen.push_back(file.toStdU16String());
        return true;
      });
  auto* item = Add(new CCustomItemIcon(u"Icon", nullptr));
  EXPECT_EQ(item->GetFlags(), 2u);
  EXPECT_EQ(item->GetIcon(), nullptr);
  PressBrowse(item);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].defaultExt, u"ico");
  EXPECT_EQ(asked[0].initialName, u"*.ico");
  ASSERT_EQ(asked[0].filters.size(), 2u);
  EXPECT_EQ(asked[0].filters[0].first, u"Icon files (*.ico)");
  EXPECT_EQ(asked[0].filters[0].second, u"*.ico");
  ASSERT_NE(item->GetIcon(), nullptr);
  EXPECT_EQ(owner.changes, 1);
  Paint();  // draws the icon

  // An icon given to the constructor is copied: the caller keeps its own.
  HICON own = item->GetIcon();
  auto* copy = Add(new CCustomItemIcon(u"Copy", own));
  ASSERT_NE(copy->GetIcon(), nullptr);
  // A different handle, so each item can release its own without harming the other.
  EXPECT_NE(copy->GetIcon(), own);
  copy->Remove();
  // The copy and its handle are gone; the first item is painted once more with the icon it still
  // holds.
  Paint();
}

}  // namespace

namespace {
// A grab of the custom rows (left in the build folder for a look), with the
// button face drawn by the kit inside its control.
TEST_F(CustomGrid, CustomRowsAsAUserSeesThem) {
  auto* button = Add(new CCustomItemButton(u"Apply", FALSE, FALSE));
  Add(new CCustomItemButton(u"Whole row", TRUE, TRUE));
  auto* check = Add(new CCustomItemCheckBox(u"Enabled"));
  check->SetBool(TRUE);
  Add(new CCustomItemColor(u"Back", RGB(0x20, 0x80, 0xC0)));
  auto* slider = Add(new CCustomItemSlider(u"Level"));
  slider->SetNumber(30);
  Add(new CCustomItemIPAddress(u"Server", 0xC0A80001u, nullptr));
  Add(new CCustomItemFolderBox(u"Output", u"C:\\out", nullptr));
  // The slider's control exists only while its item is selected, so this row is chosen to have it
  // in the picture.
  slider->Select();
  Paint();
  // Grabs the owner window and not the view, so the button's rectangle below is converted to the
  // owner's coordinates.
  const QImage shot = korvath::testing::GrabImage(owner.m_hWnd);
  ASSERT_FALSE(shot.isNull());
  shot.save(QString::fromUtf8(KV_PROPGRID_OUTPUT_DIR "/custom_items.png"));
  // The unchecked button's face is the kit's light grey.
  const CRect rc = WindowRectIn(button->GetButton().m_hWnd, owner.m_hWnd);
  // A point close to the corner, inside the border and away from the caption, so only the plain
  // face is met.
  EXPECT_EQ(korvath::testing::ColourAt(shot, rc.left + 3, rc.top + 2), RGB(0xF0, 0xF0, 0xF0));
}
}  // namespace

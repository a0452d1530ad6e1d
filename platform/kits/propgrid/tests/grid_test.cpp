// The property grid window (offscreen Qt): selection by click, editing in
// place with the owner told, Enter and Escape, Space on a bool, the
// constraint list, folding, and the drawn rows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDialog>
#include <QTimer>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <memory>
#include <vector>

#include "platform/kits/propgrid/propgrid.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"

namespace {

std::u16string S(const CString& s) { return std::u16string(s.GetString(), static_cast<size_t>(s.GetLength())); }

class Owner : public CWnd {
 public:
  struct Note {
    UINT code;
    UINT_PTR id;
    CXTPPropertyGridItem* item;
  };
  std::vector<Note> notes;
  std::vector<Note> messages;  // XTPWM_PROPERTYGRID_NOTIFY
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
    auto* nm = reinterpret_cast<NMXTPPROPERTYGRID*>(lParam);
    notes.push_back({nm->hdr.code, nm->hdr.idFrom, nm->pItem});
    *result = 0;
    return TRUE;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == XTPWM_PROPERTYGRID_NOTIFY) {
      messages.push_back({static_cast<UINT>(wParam), 0, reinterpret_cast<CXTPPropertyGridItem*>(lParam)});
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  int Count(UINT code, CXTPPropertyGridItem* item) const {
    int n = 0;
    for (const Note& x : notes) n += x.code == code && x.item == item;
    return n;
  }
};

class PropGridWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), u"owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 400, nullptr,
                               nullptr));
    ASSERT_TRUE(grid.Create(RECT{0, 0, 300, 400}, &owner, 55));
    CXTPPropertyGridItem* general = grid.AddCategory(u"General");
    name = general->AddChildItem(new CXTPPropertyGridItem(1u, u"first"));
    name->SetCaption(u"Name");
    name->SetDescription(u"The name");
    flag = static_cast<CXTPPropertyGridItemBool*>(general->AddChildItem(new CXTPPropertyGridItemBool(u"Flag", FALSE)));
    choice = static_cast<CXTPPropertyGridItemEnum*>(general->AddChildItem(new CXTPPropertyGridItemEnum(u"Choice", 1)));
    choice->GetConstraints()->AddConstraint(u"one", 1);
    choice->GetConstraints()->AddConstraint(u"two", 2);
    choice->GetConstraints()->AddConstraint(u"three", 3);
    CXTPPropertyGridItem* more = grid.AddCategory(u"More");
    more->AddChildItem(new CXTPPropertyGridItemNumber(u"Count", 3));
    view = platform::ui::WidgetOf(grid.GetGridView().GetSafeHwnd());
    ASSERT_NE(view, nullptr);
    canvas = view->findChild<QWidget*>();
    ASSERT_NE(canvas, nullptr);
    QWidget* top = platform::ui::WidgetOf(owner.GetSafeHwnd());
    top->activateWindow();
    QApplication::setActiveWindow(top);
  }
  void TearDown() override {
    grid.DestroyWindow();
    owner.DestroyWindow();
  }
  QPoint CaptionPoint(CXTPPropertyGridItem* item) {
    const CRect r = item->GetItemRect();
    return QPoint(40, (r.top + r.bottom) / 2);
  }
  QPoint ValuePoint(CXTPPropertyGridItem* item) {
    const CRect r = item->GetValueRect();
    return QPoint(r.left + 10, (r.top + r.bottom) / 2);
  }
  // The widget with the keyboard focus, or the open editor or list.
  QWidget* Focus() {
    if (QWidget* w = QApplication::focusWidget()) return w;
    CXTPPropertyGridView& v = grid.GetGridView();
    if (v.IsListOpen()) return platform::ui::WidgetOf(v.GetInplaceList().GetSafeHwnd());
    if (v.IsEditing()) return platform::ui::WidgetOf(v.GetInplaceEdit().GetSafeHwnd());
    return view;
  }
  Owner owner;
  CXTPPropertyGrid grid;
  CXTPPropertyGridItem* name = nullptr;
  CXTPPropertyGridItemBool* flag = nullptr;
  CXTPPropertyGridItemEnum* choice = nullptr;
  QWidget* view = nullptr;
  QWidget* canvas = nullptr;
};

TEST_F(PropGridWindow, ClickSelectsAndTheOwnerHears) {
  EXPECT_EQ(grid.GetGridView().GetCount(), 6);
  QTest::mouseClick(canvas, Qt::LeftButton, {}, CaptionPoint(flag));
  EXPECT_EQ(grid.GetSelectedItem(), flag);
  EXPECT_TRUE(flag->IsSelected());
  EXPECT_FALSE(grid.GetGridView().IsEditing());  // the caption, not the value
  EXPECT_EQ(owner.Count(XTP_PGN_SELECTION_CHANGED, flag), 1);
  EXPECT_EQ(owner.notes.back().id, 55u);
}

TEST_F(PropGridWindow, TypingEditsInPlaceAndEnterApplies) {
  name->Select();
  grid.GetGridView().SetFocus();
  QTest::keyClicks(view, u"x"_qs);
  ASSERT_TRUE(grid.GetGridView().IsEditing());
  CXTPPropertyGridInplaceEdit& edit = grid.GetGridView().GetInplaceEdit();
  // The editor is a child window of the grid view.
  EXPECT_EQ(::GetParent(edit.GetSafeHwnd()), grid.GetGridView().GetSafeHwnd());
  ASSERT_NE(Focus(), nullptr);
  QTest::keyClicks(Focus(), u"yz"_qs);
  QTest::keyClick(Focus(), Qt::Key_Return);
  EXPECT_FALSE(grid.GetGridView().IsEditing());
  EXPECT_EQ(S(name->GetValue()), u"xyz");
  EXPECT_EQ(owner.Count(XTP_PGN_ITEMVALUE_CHANGED, name), 1);
  ASSERT_FALSE(owner.messages.empty());
  EXPECT_EQ(owner.messages.back().code, static_cast<UINT>(XTP_PGN_ITEMVALUE_CHANGED));
  EXPECT_EQ(owner.messages.back().item, name);
}

TEST_F(PropGridWindow, ClickOnTheValueOpensTheEditorAndEscapeCancels) {
  QTest::mouseClick(canvas, Qt::LeftButton, {}, ValuePoint(name));
  ASSERT_TRUE(grid.GetGridView().IsEditing());
  EXPECT_EQ(S(grid.GetGridView().GetInplaceEdit().GetEditText()), u"first");
  QTest::keyClicks(Focus(), u"gone"_qs);
  QTest::keyClick(Focus(), Qt::Key_Escape);
  EXPECT_FALSE(grid.GetGridView().IsEditing());
  EXPECT_EQ(S(name->GetValue()), u"first");
  EXPECT_EQ(owner.Count(XTP_PGN_ITEMVALUE_CHANGED, name), 0);
}

TEST_F(PropGridWindow, SpaceTogglesABoolAndDoubleClickSteps) {
  flag->Select();
  grid.GetGridView().SetFocus();
  QTest::keyClick(view, Qt::Key_Space);
  EXPECT_TRUE(flag->GetBool());
  EXPECT_EQ(owner.Count(XTP_PGN_ITEMVALUE_CHANGED, flag), 1);
  QTest::keyClick(view, Qt::Key_Space);
  EXPECT_FALSE(flag->GetBool());
  QTest::mouseDClick(canvas, Qt::LeftButton, {}, ValuePoint(flag));
  EXPECT_TRUE(flag->GetBool());
  flag->SetReadOnly(TRUE);
  QTest::keyClick(view, Qt::Key_Space);
  EXPECT_TRUE(flag->GetBool());
}

TEST_F(PropGridWindow, TheComboButtonListsTheConstraints) {
  QTest::mouseClick(canvas, Qt::LeftButton, {}, CaptionPoint(choice));
  ASSERT_EQ(grid.GetSelectedItem(), choice);
  const auto buttons = grid.GetGridView().InplaceButtonRects(choice);
  ASSERT_EQ(buttons.size(), 1u);
  const CRect b = buttons[0].rect;
  QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint((b.left + b.right) / 2, (b.top + b.bottom) / 2));
  ASSERT_TRUE(grid.GetGridView().IsListOpen());
  CXTPPropertyGridInplaceList& list = grid.GetGridView().GetInplaceList();
  EXPECT_EQ(::GetParent(list.GetSafeHwnd()), grid.GetGridView().GetSafeHwnd());
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.GetCurSel(), 0);
  list.SetCurSel(2);
  QTest::keyClick(Focus(), Qt::Key_Return);
  EXPECT_FALSE(grid.GetGridView().IsListOpen());
  EXPECT_EQ(choice->GetEnum(), 3);
  EXPECT_EQ(S(choice->GetValue()), u"three");
  EXPECT_EQ(owner.Count(XTP_PGN_ITEMVALUE_CHANGED, choice), 1);
  // Escape leaves the value.
  grid.GetGridView().ShowConstraintList(choice);
  ASSERT_TRUE(grid.GetGridView().IsListOpen());
  list.SetCurSel(0);
  QTest::keyClick(Focus(), Qt::Key_Escape);
  EXPECT_EQ(choice->GetEnum(), 3);
}

TEST_F(PropGridWindow, CategoriesFoldByClickAndKeys) {
  CXTPPropertyGridItem* general = grid.GetCategories()->GetAt(0);
  const CRect r = general->GetItemRect();
  QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(6, (r.top + r.bottom) / 2));  // the +/- box
  EXPECT_FALSE(general->IsExpanded());
  EXPECT_EQ(grid.GetGridView().GetCount(), 3);
  EXPECT_EQ(owner.Count(XTP_PGN_ITEMEXPANDCHANGED, general), 1);
  QTest::keyClick(view, Qt::Key_Right);
  EXPECT_TRUE(general->IsExpanded());
  QTest::keyClick(view, Qt::Key_Left);
  EXPECT_FALSE(general->IsExpanded());
  QTest::keyClick(view, Qt::Key_Return);
  EXPECT_TRUE(general->IsExpanded());
  QTest::mouseDClick(canvas, Qt::LeftButton, {}, QPoint(100, (r.top + r.bottom) / 2));
  EXPECT_FALSE(general->IsExpanded());
  // Down moves to the next category's row.
  QTest::keyClick(view, Qt::Key_Down);
  EXPECT_EQ(grid.GetSelectedItem(), grid.GetCategories()->GetAt(1));
}

TEST_F(PropGridWindow, TabEntersTheEditorAndMovesOn) {
  name->Select();
  grid.GetGridView().SetFocus();
  QTest::keyClick(view, Qt::Key_Tab);
  ASSERT_TRUE(grid.GetGridView().IsEditing());
  EXPECT_EQ(S(grid.GetGridView().GetInplaceEdit().GetEditText()), u"first");
  QTest::keyClicks(Focus(), u"2"_qs);  // the opened text is selected: typing replaces it
  QTest::keyClick(Focus(), Qt::Key_Tab);
  EXPECT_EQ(S(name->GetValue()), u"2");
  EXPECT_EQ(grid.GetSelectedItem(), flag);
}

TEST_F(PropGridWindow, RowsAndDividerAreDrawn) {
  grid.GetGridView().UpdateNow();
  const QImage img = canvas->grab().toImage();
  CXTPPropertyGridPaintManager* pm = grid.GetPaintManager();
  auto at = [&](int x, int y) { return img.pixelColor(x, y).rgb() & 0xFFFFFF; };
  auto rgb = [](COLORREF c) { return static_cast<unsigned>(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c); };
  const CRect cat = grid.GetCategories()->GetAt(0)->GetItemRect();
  EXPECT_EQ(at(250, cat.top + 2), rgb(pm->m_clrLine));  // a category row spans the width
  const CRect row = name->GetItemRect();
  const int divider = grid.GetGridView().GetDividerPos();
  EXPECT_EQ(at(divider, row.top + 2), rgb(pm->m_clrDivider));
  EXPECT_EQ(at(divider + 40, row.top + 1), rgb(pm->m_clrBack));
  grid.SetViewDivider(0.3);
  grid.GetGridView().UpdateNow();
  const QImage moved = canvas->grab().toImage();
  EXPECT_EQ(moved.pixelColor(grid.GetGridView().GetDividerPos(), row.top + 2).rgb() & 0xFFFFFF,
            rgb(pm->m_clrDivider));
  EXPECT_LT(grid.GetGridView().GetDividerPos(), divider);
}

TEST_F(PropGridWindow, VariableHeightsAndTheHelpPanel) {
  auto* notes = new CXTPPropertyGridItemMultilineString(u"Notes", u"a\nb\nc");
  grid.GetCategories()->GetAt(1)->AddChildItem(notes);
  notes->SetMultiLinesCount(3);
  const int line = grid.GetGridView().GetDefaultItemHeight();
  EXPECT_EQ(notes->GetItemRect().Height(), line);
  grid.SetVariableItemsHeight(TRUE);
  EXPECT_EQ(notes->GetItemRect().Height(), 3 * line);
  EXPECT_TRUE(grid.IsHelpVisible());
  CRect client;
  grid.GetGridView().GetClientRect(&client);
  EXPECT_EQ(client.Height(), 400 - grid.GetHelpHeight());
  grid.ShowHelp(FALSE);
  grid.GetGridView().GetClientRect(&client);
  EXPECT_EQ(client.Height(), 400);
  grid.SetTheme(8);
  EXPECT_EQ(grid.GetCurrentTheme(), 8);
}

TEST_F(PropGridWindow, AMaskedMultiLineValueShowsOnlyItsMask) {
  auto* secret = new CXTPPropertyGridItemMultilineString(u"Secret", u"ab\ncd");
  auto* open = new CXTPPropertyGridItemMultilineString(u"Open", u"ab\ncd");
  for (CXTPPropertyGridItem* item : {static_cast<CXTPPropertyGridItem*>(secret), static_cast<CXTPPropertyGridItem*>(open)}) {
    grid.GetCategories()->GetAt(1)->AddChildItem(item);
    item->SetMultiLinesCount(3);
  }
  secret->SetPasswordMask();
  grid.SetVariableItemsHeight(TRUE);
  grid.GetGridView().UpdateNow();
  const QImage shot = canvas->grab().toImage();
  // The lines of text drawn in an item's value: runs of pixel rows with ink.
  auto textLines = [&](CXTPPropertyGridItem* item) {
    const CRect r = item->GetValueRect();
    int lines = 0;
    bool inLine = false;
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
      bool ink = false;
      for (int x = r.left + 2; x < r.right - 2 && !ink; ++x) ink = qGray(shot.pixel(x, y)) < 128;
      if (ink && !inLine) ++lines;
      inLine = ink;
    }
    return lines;
  };
  EXPECT_EQ(textLines(open), 2);    // "ab" and "cd"
  EXPECT_EQ(textLines(secret), 1);  // the mask alone, never the lines of the secret
}

TEST_F(PropGridWindow, ResetContentWhileEditing) {
  QTest::mouseClick(canvas, Qt::LeftButton, {}, ValuePoint(name));
  ASSERT_TRUE(grid.GetGridView().IsEditing());
  grid.ResetContent();
  EXPECT_FALSE(grid.GetGridView().IsEditing());
  EXPECT_EQ(grid.GetSelectedItem(), nullptr);
  EXPECT_EQ(grid.GetGridView().GetCount(), 0);
  grid.GetGridView().UpdateNow();
  EXPECT_EQ(grid.FindItem(1u), nullptr);
}

// An item with its own editor (upper-case typing) and a "-" button.
class UpperEdit : public CXTPPropertyGridInplaceEdit {
 public:
  void OnChar(UINT ch, UINT repeat, UINT flags) override {
    if (ch >= u'a' && ch <= u'z') {
      const TCHAR upper[2] = {static_cast<TCHAR>(ch - 32), 0};
      ReplaceSel(upper, TRUE);
      return;
    }
    CXTPPropertyGridInplaceEdit::OnChar(ch, repeat, flags);
  }
};

class UpperItem : public CXTPPropertyGridItem {
 public:
  UpperItem() : CXTPPropertyGridItem(u"Upper") { GetInplaceButtons()->AddButton(new CXTPPropertyGridInplaceButton(11, u"-")); }
  CXTPPropertyGridInplaceEdit& GetInplaceEdit() override { return edit; }
  void OnInplaceButtonDown(CXTPPropertyGridInplaceButton* button) override { pressed.push_back(button ? button->GetID() : 0); }
  UpperEdit edit;
  std::vector<UINT> pressed;
};

TEST_F(PropGridWindow, ItemsBringTheirOwnEditorAndButtons) {
  auto* upper = static_cast<UpperItem*>(grid.GetCategories()->GetAt(1)->AddChildItem(new UpperItem));
  QTest::mouseClick(canvas, Qt::LeftButton, {}, ValuePoint(upper));
  ASSERT_TRUE(grid.GetGridView().IsEditing());
  EXPECT_EQ(grid.GetGridView().GetActiveEdit(), &upper->edit);
  EXPECT_EQ(::GetParent(upper->edit.GetSafeHwnd()), grid.GetGridView().GetSafeHwnd());
  QTest::keyClicks(Focus(), u"a1b"_qs);
  QTest::keyClick(Focus(), Qt::Key_Return);
  EXPECT_EQ(S(upper->GetValue()), u"A1B");
  const auto buttons = grid.GetGridView().InplaceButtonRects(upper);
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0].button->GetID(), 11u);
  const CRect b = buttons[0].rect;
  QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint((b.left + b.right) / 2, (b.top + b.bottom) / 2));
  EXPECT_EQ(upper->pressed, std::vector<UINT>{11u});
  // Removing the item while its editor is open leaves the grid sound.
  QTest::mouseClick(canvas, Qt::LeftButton, {}, ValuePoint(upper));
  ASSERT_TRUE(grid.GetGridView().IsEditing());
  upper->Remove();
  EXPECT_FALSE(grid.GetGridView().IsEditing());
  grid.GetGridView().UpdateNow();
}

// The font item's browse button opens the font chooser: a chosen font becomes
// the value and the owner hears of it; Cancel and a read-only item change
// nothing. The second half runs the real chooser, accepted by a timer.
TEST_F(PropGridWindow, TheFontButtonOpensTheChooser) {
  LOGFONT lf{};
  lf.lfHeight = -16;
  lf.lfWeight = 400;
  std::copy_n(u"Sans", 4, lf.lfFaceName);
  auto* font = static_cast<CXTPPropertyGridItemFont*>(
      grid.GetCategories()->GetAt(1)->AddChildItem(new CXTPPropertyGridItemFont(u"Font", lf)));
  EXPECT_EQ(S(font->GetValue()), u"Sans; 12pt");
  auto press = [&] {
    QTest::mouseClick(canvas, Qt::LeftButton, {}, CaptionPoint(font));
    const auto buttons = grid.GetGridView().InplaceButtonRects(font);
    ASSERT_EQ(buttons.size(), 1u);
    const CRect b = buttons[0].rect;
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint((b.left + b.right) / 2, (b.top + b.bottom) / 2));
  };
  std::vector<LOGFONT> asked;
  bool answer = false;
  platform::ui::SetFontDialogTestHook([&](const platform::ui::FontDialogRequest& req, LOGFONT& chosen) {
    asked.push_back(req.initial);
    if (!answer) return false;
    chosen = req.initial;
    chosen.lfHeight = -32;
    chosen.lfWeight = 700;
    std::fill(std::begin(chosen.lfFaceName), std::end(chosen.lfFaceName), u'\0');
    std::copy_n(u"Serif", 5, chosen.lfFaceName);
    return true;
  });
  press();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].lfHeight, -16);
  EXPECT_EQ(S(font->GetValue()), u"Sans; 12pt") << "Cancel keeps the font";
  EXPECT_EQ(owner.Count(XTP_PGN_ITEMVALUE_CHANGED, font), 0);
  answer = true;
  press();
  EXPECT_EQ(S(font->GetValue()), u"Serif; 24pt");
  EXPECT_EQ(font->GetFont().lfWeight, 700);
  EXPECT_EQ(owner.Count(XTP_PGN_ITEMVALUE_CHANGED, font), 1);
  font->SetReadOnly(TRUE);
  press();
  EXPECT_EQ(asked.size(), 2u) << "a read-only font item opens nothing";
  platform::ui::SetFontDialogTestHook(nullptr);

  // The real chooser: the font shown first comes from the LOGFONT, the
  // accepted one goes back into it.
  font->SetReadOnly(FALSE);
  double shownPoints = 0;
  QString shownFamily;
  QTimer::singleShot(0, [&] {
    auto* dlg = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
    if (!dlg) return;
    shownPoints = dlg->currentFont().pointSizeF();
    shownFamily = dlg->currentFont().family();
    QFont pick = dlg->currentFont();
    pick.setItalic(true);
    pick.setPointSize(15);
    dlg->setCurrentFont(pick);
    dlg->accept();
  });
  LOGFONT shown = font->GetFont();
  CFontDialog real(&shown);
  ASSERT_EQ(real.DoModal(), IDOK);
  EXPECT_DOUBLE_EQ(shownPoints, 24.0);
  EXPECT_EQ(real.GetFaceName(), shownFamily.toStdU16String());
  EXPECT_EQ(real.m_lf.lfHeight, -20);
  EXPECT_TRUE(real.IsItalic());
  EXPECT_EQ(real.GetSize(), 150) << "20 pixels are 15 points";
  EXPECT_EQ(shown.lfHeight, -32) << "the caller's LOGFONT is a copy source only";
}

}  // namespace

// A grid whose parent window goes first (a dialog torn down with the grid a
// member that outlives the window): its Qt widgets die with the parent, and
// the grid object must neither touch nor free them again, whether idle, with
// the in-place editor open or with the constraint list open.
TEST(PropGridLifetime, TheParentWindowMayBeDestroyedBeforeTheGrid) {
  enum class State { kIdle, kEditing, kListOpen };
  for (State state : {State::kIdle, State::kEditing, State::kListOpen}) {
    SCOPED_TRACE(static_cast<int>(state));
    platform::ui::EnsureApplication();
    auto owner = std::make_unique<Owner>();
    ASSERT_TRUE(owner->CreateEx(0, AfxRegisterWndClass(0), u"owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr,
                                nullptr));
    auto grid = std::make_unique<CXTPPropertyGrid>();
    ASSERT_TRUE(grid->Create(RECT{0, 0, 300, 300}, owner.get(), 56));
    CXTPPropertyGridItem* general = grid->AddCategory(u"General");
    CXTPPropertyGridItem* text = general->AddChildItem(new CXTPPropertyGridItem(1u, u"first"));
    auto* choice = static_cast<CXTPPropertyGridItemEnum*>(general->AddChildItem(new CXTPPropertyGridItemEnum(u"Choice", 1)));
    choice->GetConstraints()->AddConstraint(u"one", 1);
    choice->GetConstraints()->AddConstraint(u"two", 2);
    QCoreApplication::processEvents();
    CXTPPropertyGridView& view = grid->GetGridView();
    if (state == State::kEditing) {
      text->Select();
      view.SetFocus();
      QTest::keyClicks(platform::ui::WidgetOf(view.GetSafeHwnd()), u"x"_qs);
      ASSERT_TRUE(view.IsEditing());
    } else if (state == State::kListOpen) {
      choice->Select();
      view.ShowConstraintList(choice);
      ASSERT_TRUE(view.IsListOpen());
    }
    ASSERT_TRUE(owner->DestroyWindow());
    EXPECT_EQ(grid->GetSafeHwnd(), nullptr);
    EXPECT_EQ(view.GetSafeHwnd(), nullptr);
    // The model stays usable without windows.
    general->AddChildItem(new CXTPPropertyGridItem(2u, u"second"));
    grid->ResetContent();
    grid.reset();
    owner.reset();
    QCoreApplication::processEvents();
  }
}

// The task panel window (offscreen Qt): painting of captions and link items,
// clicks and keys through the window layer's input, folding, hot tracking,
// scrolling, dragging, and the notifications its owner gets.
#include "platform/kits/taskpanel/taskpanel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <functional>
#include <map>
#include <vector>

#include "platform/ui/app.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dragdrop.h"
#include "platform/ui/icon.h"
#include "platform/ui/shell.h"
#include "platform/ui/win_qt.h"
#include "window_shot.h"

namespace {

using korvath::testing::ColourAt;
using korvath::testing::GrabImage;

// The image list holds these two as images 0 and 1. Their icons are fully opaque, so a pixel
// inside a painted icon can be compared with the constant exactly.
constexpr COLORREF kRed = RGB(220, 0, 0);
constexpr COLORREF kGreen = RGB(0, 170, 0);

// One recorded notification. The item is kept as a bare LPARAM and compared with L(pointer).
struct Note {
  WPARAM code;
  LPARAM item;
  // Keeps its default for the other codes, so it means nothing unless code is the expanding one.
  BOOL expanding = FALSE;  // XTP_TPN_GROUPEXPANDING only
};

// The panel's parent, which records the panel's notifications and answers
// them as the test asks.
class Owner : public CWnd {
 public:
  std::vector<Note> notes;
  // The reply for each code. A code without an entry is answered with 0, and an entry stays in
  // force until the test clears it.
  std::map<WPARAM, LRESULT> answers;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Everything but the panel's notification goes to the base class, so the owner still works as
    // an ordinary window.
    if (message != XTPWM_TASKPANEL_NOTIFY) return CWnd::WindowProc(message, wParam, lParam);
    Note n{wParam, lParam};
    if (wParam == XTP_TPN_GROUPEXPANDING) {
      // For this code lParam points to a structure, not to an item. Its fields are copied out
      // during the call, and item becomes the group, so tests compare it like that of any other
      // notification.
      const auto* asking = reinterpret_cast<XTP_TPNGROUPEXPANDING*>(lParam);
      n.item = reinterpret_cast<LPARAM>(asking->pGroup);
      n.expanding = asking->bExpanding;
    }
    notes.push_back(n);
    // Looked up with find, because operator[] would add an entry for each code that arrives.
    auto answer = answers.find(wParam);
    return answer == answers.end() ? 0 : answer->second;
  }
  // The notifications of the kinds a user's action means (focus changes left out).
  std::vector<Note> Actions() const {
    // Returns a filtered copy, so notes itself still holds the focus changes for tests that want
    // to see them.
    std::vector<Note> out;
    for (const Note& n : notes)
      if (n.code != XTP_TPN_FOCUSEDITEMCHANGED) out.push_back(n);
    return out;
  }
};

// The caller owns the icon and ends it with DestroyIcon; the bitmap it is made from is deleted
// here.
HICON SolidIcon(COLORREF colour) {
  HBITMAP b = platform::ui::CreateBitmap32(16, 16, colour, 255);
  HICON icon = CreateIconFromBitmap(b);
  DeleteObject(b);
  return icon;
}

LPARAM L(const void* p) { return reinterpret_cast<LPARAM>(p); }

// Every test starts from the same panel, 200 by 320 at the owner's top left: Tools unfolded with
// Alpha, Beta and a text line, and More folded with Gamma inside. The list behaviour is on and
// dragging is allowed.
class TaskPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes first because no Qt widget can be made before the application object exists.
    platform::ui::EnsureApplication();
    // A failed ASSERT in SetUp makes gtest skip the test body, so the tests can use the windows
    // and pointers without checking them.
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), u"owner", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400, nullptr,
                               nullptr));
    ASSERT_TRUE(panel.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 320}, &owner, 9999));
    CImageList icons;
    ASSERT_TRUE(icons.Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 1));
    // The order of adding gives the indexes that AddLinkItem takes below: 0 is red (Alpha, Gamma),
    // 1 is green (Beta).
    for (COLORREF c : {kRed, kGreen}) {
      HICON icon = SolidIcon(c);
      icons.Add(icon);
      DestroyIcon(icon);
    }
    // The list is a local that ends with SetUp, yet the tests that paint later still expect its
    // icons.
    panel.SetImageList(&icons);
    tools = panel.AddGroup(100);
    tools->SetCaption(u"Tools");
    alpha = tools->AddLinkItem(11, 0);
    alpha->SetCaption(u"Alpha");
    beta = tools->AddLinkItem(12, 1);
    beta->SetCaption(u"Beta");
    note = tools->AddTextItem(u"note");
    more = panel.AddGroup(200);
    more->SetCaption(u"More");
    gamma = more->AddLinkItem(21, 0);
    gamma->SetCaption(u"Gamma");
    panel.SetBehaviour(xtpTaskPanelBehaviourList);
    panel.AllowDrag(TRUE);
    tools->SetExpanded(TRUE);
    // Lays the groups out before the test body runs, since nearly all tests take their mouse
    // positions from the item rectangles.
    panel.Reposition();
  }
  // The child window goes before its parent, and both go while the C++ objects behind them still
  // exist.
  void TearDown() override {
    panel.DestroyWindow();
    owner.DestroyWindow();
  }
  QWidget* Widget() { return platform::ui::WidgetOf(panel.m_hWnd); }
  // Item rectangles are in the panel's client coordinates, which serve directly as positions in
  // its widget.
  static QPoint Centre(const CRect& r) { return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
  // Sends press and release at the item's centre, then pumps the messages so that the
  // notifications are in before the caller checks them. The item must be laid out: inside a folded
  // group its rectangle is empty and the click would land elsewhere.
  void Click(const CXTPTaskPanelItem* item, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(Widget(), button, {}, Centre(item->GetItemRect()));
    platform::ui::PumpMessages();
  }
  // The key goes straight to the panel's widget; the tests that use it call panel.SetFocus()
  // first.
  void Key(Qt::Key key) {
    QTest::keyClick(Widget(), key);
    platform::ui::PumpMessages();
  }
  void MoveTo(QPoint p) {
    QTest::mouseMove(Widget(), p);
    platform::ui::PumpMessages();
  }
  // A picture of this moment only; after a change of state a new one is needed.
  QImage Shot() { return GrabImage(panel.m_hWnd); }

  Owner owner;
  CXTPTaskPanel panel;
  // Set in SetUp from what the panel returns. The tests compare these pointers and call through
  // them, but never delete them.
  CXTPTaskPanelGroup *tools = nullptr, *more = nullptr;
  CXTPTaskPanelGroupItem *alpha = nullptr, *beta = nullptr, *note = nullptr, *gamma = nullptr;
};

TEST_F(TaskPanel, PaintsCaptionsAndLinkItemsWithTheirIcons) {
  const CXTPTaskPanelColors& c = panel.GetColors();
  const QImage shot = Shot();
  const CRect caption = tools->GetItemRect();
  ASSERT_FALSE(caption.IsRectEmpty());
  // Two pixels in from the corner lies before the text, which is searched for from 8 pixels on, so
  // only the fill is seen.
  EXPECT_EQ(ColourAt(shot, caption.left + 2, caption.top + 2), c.captionBack);
  bool captionText = false;  // the bold caption in its own colour
  // One pixel of the exact text colour is enough, because smoothed glyph edges are blends of text
  // and background.
  for (int x = caption.left + 8; x < caption.left + 40; ++x)
    for (int y = caption.top; y < caption.bottom; ++y) captionText |= ColourAt(shot, x, y) == c.captionText;
  EXPECT_TRUE(captionText);
  struct Row {
    const CXTPTaskPanelGroupItem* item;
    COLORREF icon;
  };
  for (const Row& row : {Row{alpha, kRed}, Row{beta, kGreen}}) {
    const CRect r = row.item->GetItemRect();
    ASSERT_FALSE(r.IsRectEmpty());
    // The middle of the icon: 4 pixels of indent plus half of its 16 pixel width, so with r.left
    // at 0 the pixel at x = 12 is read.
    EXPECT_EQ(ColourAt(shot, r.left + 4 + 8, (r.top + r.bottom) / 2), row.icon);
    EXPECT_EQ(ColourAt(shot, r.right - 3, r.top + 2), c.groupBack);  // no row is lit
    bool text = false;
    // Starts to the right of the icon, which ends 20 pixels in. Any colour other than the
    // background counts as text, so the link colour itself is not fixed here.
    for (int x = r.left + 26; x < r.left + 60; ++x)
      for (int y = r.top; y < r.bottom; ++y) text |= ColourAt(shot, x, y) != c.groupBack;
    EXPECT_TRUE(text) << "caption of item " << row.item->GetID();
  }
  // The folded group shows its caption only.
  EXPECT_TRUE(gamma->GetItemRect().IsRectEmpty());
  const CRect moreCaption = more->GetItemRect();
  EXPECT_GT(moreCaption.top, beta->GetItemRect().bottom);
  // Six pixels under the folded caption the panel's own background shows, not groupBack, so no
  // empty group body is painted.
  EXPECT_EQ(ColourAt(shot, moreCaption.left + 2, moreCaption.bottom + 6), c.back);
}

TEST_F(TaskPanel, ClicksReachTheNotifyWindowWithTheItem) {
  // One click and the exact notifications it should cause; an empty list means the click must stay
  // silent.
  struct Case {
    const CXTPTaskPanelItem* item;
    Qt::MouseButton button;
    std::vector<WPARAM> codes;
  };
  const Case cases[] = {
      {alpha, Qt::LeftButton, {XTP_TPN_CLICK}},
      {beta, Qt::RightButton, {XTP_TPN_RCLICK}},
      {more, Qt::RightButton, {XTP_TPN_RCLICK}},
      {note, Qt::LeftButton, {}},  // a text line is not a link
  };
  for (const Case& c : cases) {
    owner.notes.clear();
    Click(c.item, c.button);
    const std::vector<Note> got = owner.Actions();
    // Must be an ASSERT: the loop below indexes both vectors with the same i, which is valid only
    // when their sizes agree.
    ASSERT_EQ(got.size(), c.codes.size()) << c.item->GetID();
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].code, c.codes[i]);
      EXPECT_EQ(got[i].item, L(c.item));
    }
  }
  owner.notes.clear();
  QTest::mouseDClick(Widget(), Qt::LeftButton, {}, Centre(alpha->GetItemRect()));
  QTest::mouseRelease(Widget(), Qt::LeftButton, {}, Centre(alpha->GetItemRect()));
  platform::ui::PumpMessages();
  // Only the last notification is checked, so the test does not depend on how many plain clicks
  // are told before the double click.
  ASSERT_FALSE(owner.Actions().empty());
  EXPECT_EQ(owner.Actions().back().code, static_cast<WPARAM>(XTP_TPN_DBLCLICK));
  EXPECT_EQ(owner.Actions().back().item, L(alpha));

  // A separate notify window takes them instead of the parent.
  Owner other;
  ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), u"n", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  panel.m_hNotifyWnd = other.m_hWnd;
  owner.notes.clear();
  Click(beta);
  ASSERT_EQ(other.Actions().size(), 1u);
  EXPECT_EQ(other.Actions()[0].code, static_cast<WPARAM>(XTP_TPN_CLICK));
  EXPECT_EQ(other.Actions()[0].item, L(beta));
  // Checks notes and not Actions(), so not even a focus change may reach the parent while a notify
  // window is set.
  EXPECT_TRUE(owner.notes.empty());
  // A disabled item takes no clicks.
  beta->SetEnabled(FALSE);
  other.notes.clear();
  Click(beta);
  EXPECT_TRUE(other.Actions().empty());
  // other is a local and is gone before TearDown destroys the panel, so the panel must not keep
  // its handle.
  panel.m_hNotifyWnd = nullptr;
}

TEST_F(TaskPanel, ListRowsLightUnderTheMouseAndKeepTheSelection) {
  const CXTPTaskPanelColors& c = panel.GetColors();
  // Reads the fill near the right end of the row, clear of icon and text. It takes a new picture
  // at each call, so it shows the state at that moment.
  auto rowColour = [&](const CXTPTaskPanelGroupItem* item) {
    const CRect r = item->GetItemRect();
    return ColourAt(Shot(), r.right - 4, r.top + 3);
  };
  beta->SetTooltip(u"the second tool");
  MoveTo(Centre(beta->GetItemRect()));
  EXPECT_EQ(panel.GetHotItem(), beta);
  EXPECT_EQ(rowColour(beta), c.hotBack);
  EXPECT_EQ(rowColour(alpha), c.groupBack);
  ASSERT_NE(panel.GetToolTip(), nullptr);
  EXPECT_EQ(panel.GetToolTip()->GetText(&panel), u"the second tool");  // the hot item's tip
  // Press and release are sent apart here, because the pressed state exists only between them.
  QTest::mousePress(Widget(), Qt::LeftButton, {}, Centre(beta->GetItemRect()));
  platform::ui::PumpMessages();
  EXPECT_EQ(panel.GetPressedItem(), beta);
  EXPECT_EQ(rowColour(beta), c.pressedBack);
  QTest::mouseRelease(Widget(), Qt::LeftButton, {}, Centre(beta->GetItemRect()));
  platform::ui::PumpMessages();
  MoveTo(QPoint(100, 310));  // below the groups: nothing is hot
  EXPECT_EQ(panel.GetHotItem(), nullptr);
  EXPECT_EQ(panel.GetToolTip()->GetText(&panel), u"");
  MoveTo(Centre(more->GetItemRect()));  // a caption lights up too
  EXPECT_EQ(panel.GetHotItem(), more);
  EXPECT_EQ(ColourAt(Shot(), more->GetItemRect().left + 2, more->GetItemRect().top + 2), c.captionHotBack);
  EXPECT_TRUE(beta->IsItemSelected());
  // Read only now, with the mouse over More's caption, so that neither the hot nor the pressed
  // fill is involved.
  EXPECT_EQ(rowColour(beta), c.selectedBack);
  Click(alpha);
  EXPECT_FALSE(beta->IsItemSelected());
  EXPECT_TRUE(alpha->IsItemSelected());

  // Explorer: nothing is filled, the selection is not kept.
  panel.SetBehaviour(xtpTaskPanelBehaviourExplorer);
  // Alpha is still selected from the list behaviour; it is cleared by hand so that no row starts
  // out selected.
  alpha->SetItemSelected(FALSE);
  MoveTo(Centre(beta->GetItemRect()));
  EXPECT_EQ(panel.GetHotItem(), beta);
  // The item is tracked as hot all the same; only the fill stays away in this behaviour.
  EXPECT_EQ(rowColour(beta), c.groupBack);
  Click(beta);
  EXPECT_FALSE(beta->IsItemSelected());
}

TEST_F(TaskPanel, CaptionClicksFoldAndUnfoldUnlessTheOwnerCancels) {
  Click(tools);
  EXPECT_FALSE(tools->IsExpanded());
  EXPECT_TRUE(alpha->GetItemRect().IsRectEmpty());
  // Two notifications for one fold: the question before it, which can be refused, then the report
  // after it.
  ASSERT_EQ(owner.Actions().size(), 2u);
  EXPECT_EQ(owner.Actions()[0].code, static_cast<WPARAM>(XTP_TPN_GROUPEXPANDING));
  EXPECT_EQ(owner.Actions()[0].item, L(tools));
  // FALSE means the group is about to fold, TRUE that it is about to unfold.
  EXPECT_FALSE(owner.Actions()[0].expanding);
  EXPECT_EQ(owner.Actions()[1].code, static_cast<WPARAM>(XTP_TPN_GROUPEXPANDED));
  Click(more);
  EXPECT_TRUE(more->IsExpanded());
  EXPECT_FALSE(gamma->GetItemRect().IsRectEmpty());

  // More is unfolded at this point, so an accepted click would fold it; the cancel has to leave it
  // open.
  owner.answers[XTP_TPN_GROUPEXPANDING] = XTP_ACTION_CANCEL;
  owner.notes.clear();
  Click(more);
  EXPECT_TRUE(more->IsExpanded());
  ASSERT_EQ(owner.Actions().size(), 1u);  // asked, never told
  // Without this the owner would go on refusing, and the toolbox click below would change nothing.
  owner.answers.clear();

  // The toolbox keeps one group unfolded.
  panel.SetBehaviour(xtpTaskPanelBehaviourToolbox);
  Click(tools);
  // Tools was folded and More unfolded before this click, so a single click has to turn both
  // round.
  EXPECT_TRUE(tools->IsExpanded());
  EXPECT_FALSE(more->IsExpanded());
}

TEST_F(TaskPanel, KeysMoveTheFocusFoldAndClick) {
  panel.SetFocus();
  // Each step starts from the focus and folding that the one before it left, so steps cannot be
  // reordered or dropped on their own.
  struct Step {
    Qt::Key key;
    const CXTPTaskPanelItem* focused;
    bool toolsExpanded;
    std::vector<WPARAM> codes;
  };
  // End is pressed twice on purpose: while More is folded it stops at the caption, Space then
  // unfolds the group, and the second End reaches Gamma inside it.
  const Step steps[] = {
      {Qt::Key_Down, tools, true, {}},
      {Qt::Key_Down, alpha, true, {}},
      {Qt::Key_Down, beta, true, {}},   // the text line is passed over
      {Qt::Key_Down, more, true, {}},
      {Qt::Key_Down, more, true, {}},   // folded: its item is not reached
      {Qt::Key_Up, beta, true, {}},
      {Qt::Key_Return, beta, true, {XTP_TPN_CLICK}},
      {Qt::Key_Left, tools, true, {}},  // from an item to its group
      {Qt::Key_Left, tools, false, {XTP_TPN_GROUPEXPANDING, XTP_TPN_GROUPEXPANDED}},
      {Qt::Key_Right, tools, true, {XTP_TPN_GROUPEXPANDING, XTP_TPN_GROUPEXPANDED}},
      {Qt::Key_End, more, true, {}},
      {Qt::Key_Space, more, true, {XTP_TPN_GROUPEXPANDING, XTP_TPN_GROUPEXPANDED}},
      {Qt::Key_End, gamma, true, {}},
      {Qt::Key_Home, tools, true, {}},
  };
  int n = 0;
  for (const Step& s : steps) {
    owner.notes.clear();
    Key(s.key);
    EXPECT_EQ(panel.GetFocusedItem(), s.focused) << "step " << n;
    EXPECT_EQ(tools->IsExpanded() != FALSE, s.toolsExpanded) << "step " << n;
    // Focus changes are filtered out by Actions(), so a key that only moves the focus has to give
    // an empty list.
    std::vector<WPARAM> codes;
    for (const Note& note : owner.Actions()) codes.push_back(note.code);
    EXPECT_EQ(codes, s.codes) << "step " << n;
    ++n;
  }
}

TEST_F(TaskPanel, ScrollsWhenTheGroupsAreTallerThanTheWindow) {
  // Twenty more rows in Tools make the content taller than the 320 pixel window and push More's
  // caption far down.
  for (int i = 0; i < 20; ++i) tools->AddLinkItem(1000 + i, i % 2)->SetCaption(u"row");
  panel.Reposition();
  CRect client;
  panel.GetClientRect(&client);
  EXPECT_LT(client.Width(), 200);  // the scroll bar took its room
  EXPECT_GT(panel.GetContentHeight(), client.Height());
  EXPECT_EQ(panel.GetScrollOffset(), 0);
  // Taken at scroll offset 0, as the base for the comparison after the wheel has turned.
  const int alphaTop = alpha->GetItemRect().top;

  // An angle delta of -120 is one notch of an ordinary wheel, turned so that the view moves down.
  // The event needs the same point twice, in widget and in screen coordinates.
  QWheelEvent wheel(QPointF(50, 50), QPointF(Widget()->mapToGlobal(QPoint(50, 50))), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(Widget(), &wheel);
  platform::ui::PumpMessages();
  const int offset = panel.GetScrollOffset();
  EXPECT_GT(offset, 0);
  // Item rectangles already include the scrolling. With a top of 30 and an offset of 48, say, the
  // row is now at -18, above the window, and the icon check below is skipped.
  EXPECT_EQ(alpha->GetItemRect().top, alphaTop - offset);
  // What is painted moved with it: Alpha's red icon is where its row now is.
  if (alpha->GetItemRect().top >= 0) {
    const CRect r = alpha->GetItemRect();
    EXPECT_EQ(ColourAt(Shot(), r.left + 12, (r.top + r.bottom) / 2), kRed);
  }

  panel.SetFocus();
  Key(Qt::Key_End);  // the focus goes to More's caption, scrolled into view
  const CRect last = more->GetItemRect();
  EXPECT_GE(last.top, 0);
  EXPECT_LE(last.bottom, client.Height());
  // One wheel notch was not enough to show the last caption, so End has to scroll further than
  // that.
  EXPECT_GT(panel.GetScrollOffset(), offset);
  Key(Qt::Key_Home);
  EXPECT_EQ(panel.GetScrollOffset(), 0);

  // Folding makes it fit: the bar goes.
  tools->SetExpanded(FALSE);
  panel.Reposition();
  panel.GetClientRect(&client);
  // Back to the full width the panel was created with, as the scroll bar no longer takes any.
  EXPECT_EQ(client.Width(), 200);
}

// A window of the test that takes drops of text.
class TextTarget : public platform::ui::DropTarget {
 public:
  std::vector<std::u16string> dropped;
  DWORD DragEnter(const platform::ui::DragData& data, DWORD, POINT, DWORD) override {
    return data.HasFormat(CF_UNICODETEXT) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
  }
  DWORD DragOver(DWORD, POINT, DWORD) override { return DROPEFFECT_COPY; }
  void DragLeave() override {}
  DWORD Drop(const platform::ui::DragData& data, DWORD, POINT, DWORD) override {
    // Null when the data lacks this format, in which case the drop is refused and nothing is
    // recorded.
    const std::string* bytes = data.GetData(CF_UNICODETEXT);
    if (!bytes) return DROPEFFECT_NONE;
    // The bytes are read as UTF-16 up to a terminating zero, so the source has to include the
    // terminator in its data.
    dropped.emplace_back(reinterpret_cast<const char16_t*>(bytes->data()));
    return DROPEFFECT_COPY;
  }
};

class TaskPanelDrag : public TaskPanel {
 protected:
  // Presses on `item`, moves past the drag distance and lets `script` move
  // the mouse inside the drag (which runs its own loop).
  void Drag(const CXTPTaskPanelItem* item, std::function<void()> script) {
    // Taken before the press, so that the start stays fixed whatever the drag later does to the
    // item's position.
    const QPoint start = Centre(item->GetItemRect());
    QTest::mousePress(Widget(), Qt::LeftButton, {}, start);
    // Has to be queued before the move: the move that starts the drag does not return until the
    // drag is over, and the drag's own loop is what fires this timer.
    QTimer::singleShot(0, script);
    QTest::mouseMove(Widget(), start + QPoint(0, 8), -1);
    QApplication::processEvents();  // a script left over when no drag started
    platform::ui::PumpMessages();
    // The script has to end its drag with a release; one still running here would spoil the steps
    // that follow.
    EXPECT_FALSE(platform::ui::IsDragging());
  }
  // Meant to be called from inside a running drag. The moves bring the drag over w and onto the
  // exact point before the release drops it there.
  void DropAt(QWidget* w, QPoint at) {
    QTest::mouseMove(w, at - QPoint(0, 1), -1);
    QTest::mouseMove(w, at, -1);
    QTest::mouseRelease(w, Qt::LeftButton, {}, at);
  }
  std::vector<WPARAM> Codes() const {
    std::vector<WPARAM> codes;
    for (const Note& n : owner.Actions()) codes.push_back(n.code);
    return codes;
  }
};

TEST_F(TaskPanelDrag, DraggedItemsMoveWithinThePanel) {
  // A folded group gives its items empty rectangles, so More must be open for Gamma to be a place
  // to drop at.
  more->SetExpanded(TRUE);
  panel.Reposition();
  const CRect g = gamma->GetItemRect();
  // Starts as a colour that no pixel has, so the check below fails if the script never ran.
  COLORREF marker = CLR_INVALID;
  Drag(alpha, [&] {
    // Two pixels above the bottom edge is in Gamma's lower half, which means behind it; the drop
    // further down uses the upper half of Beta to mean before it.
    QTest::mouseMove(Widget(), QPoint(g.left + 20, g.bottom - 2), -1);  // after Gamma
    // Has to be read inside the script, while the drag is still on.
    marker = ColourAt(Shot(), g.left + 40, g.bottom);  // a line marks where the item would land
    DropAt(Widget(), QPoint(g.left + 20, g.bottom - 2));
  });
  EXPECT_EQ(marker, panel.GetColors().dropMarker);
  ASSERT_EQ(more->GetItemCount(), 2);
  EXPECT_EQ(more->GetItem(1), alpha);
  EXPECT_EQ(alpha->GetItemGroup(), more);
  // Alpha has left Tools, so Beta moves up from index 1 to 0.
  EXPECT_EQ(tools->GetItem(0), beta);
  EXPECT_EQ(Codes(), (std::vector<WPARAM>{XTP_TPN_STARTDRAG, XTP_TPN_ITEMDROP}));  // no click
  EXPECT_EQ(owner.Actions().back().item, L(alpha));
  EXPECT_NE(ColourAt(Shot(), g.left + 40, g.bottom), panel.GetColors().dropMarker);  // gone after the drop

  // Onto the upper half of Beta: before it, back in the first group.
  const CRect b = beta->GetItemRect();
  // b was measured after the first drop, since Beta's row moved when Alpha left the group.
  Drag(alpha, [&] { DropAt(Widget(), QPoint(b.left + 20, b.top + 2)); });
  EXPECT_EQ(tools->GetItem(0), alpha);
  EXPECT_EQ(tools->GetItem(1), beta);
  EXPECT_EQ(panel.GetPressedItem(), nullptr);

  // Where it is already: nothing moves, nothing is told.
  owner.notes.clear();
  Drag(alpha, [&] { DropAt(Widget(), Centre(alpha->GetItemRect())); });
  EXPECT_EQ(tools->GetItem(0), alpha);
  // The start is still notified, because the owner is asked before it is known where the item will
  // land.
  EXPECT_EQ(Codes(), std::vector<WPARAM>{XTP_TPN_STARTDRAG});
}

TEST_F(TaskPanelDrag, TheOwnerMayRefuseAndAllowDragSwitchesItOff) {
  struct Case {
    bool allow;
    LRESULT answer;
    std::vector<WPARAM> codes;
  };
  // In the first case the owner is asked and refuses; in the second the panel does not even ask.
  for (const Case& c : {Case{true, XTP_ACTION_CANCEL, {XTP_TPN_STARTDRAG}}, Case{false, 0, {}}}) {
    panel.AllowDrag(c.allow);
    // The 0 of the second case also replaces the cancel left by the first.
    owner.answers[XTP_TPN_STARTDRAG] = c.answer;
    owner.notes.clear();
    const QPoint start = Centre(alpha->GetItemRect()), to = Centre(beta->GetItemRect());
    QTest::mousePress(Widget(), Qt::LeftButton, {}, start);
    // Walks to the target in four quarter steps, the last landing exactly on it: for a distance of
    // 20 pixels, 5, 10, 15 and 20. Drag() is not needed, as no drag loop should start.
    for (int i = 1; i <= 4; ++i) QTest::mouseMove(Widget(), start + (to - start) * i / 4);
    QTest::mouseRelease(Widget(), Qt::LeftButton, {}, to);
    platform::ui::PumpMessages();
    EXPECT_FALSE(platform::ui::IsDragging());
    EXPECT_EQ(tools->GetItem(0), alpha);
    EXPECT_EQ(Codes(), c.codes);  // and the release over another item clicks nothing
  }
}

TEST_F(TaskPanelDrag, OtherWindowsTakeTheCaptionText) {
  CWnd side;
  // Placed at x = 220, to the right of the 200 pixel wide panel, so the two do not overlap.
  ASSERT_TRUE(side.CreateEx(0, AfxRegisterWndClass(0), u"side", WS_CHILD | WS_VISIBLE, 220, 0, 150, 150,
                            owner.m_hWnd, nullptr));
  TextTarget text;
  ASSERT_TRUE(platform::ui::RegisterDropTarget(side.m_hWnd, &text));
  Drag(beta, [&] { DropAt(platform::ui::WidgetOf(side.m_hWnd), QPoint(40, 40)); });
  EXPECT_EQ(text.dropped, std::vector<std::u16string>{u"Beta"});
  EXPECT_EQ(tools->GetItem(1), beta);  // the item stays where it was
  EXPECT_EQ(panel.GetPressedItem(), nullptr);
  // XTP_TPN_ITEMDROP is left out here: it reports an item moved inside the panel, not text taken
  // by another window.
  EXPECT_EQ(Codes(), std::vector<WPARAM>{XTP_TPN_STARTDRAG});
  // The panel refuses drags that are not of its own items.
  platform::ui::DragData foreign;
  // The size is in bytes: one UTF-16 character and its terminator, 2 + 2 = 4.
  foreign.SetData(CF_UNICODETEXT, u"x", 4);
  QTest::mousePress(platform::ui::WidgetOf(side.m_hWnd), Qt::LeftButton, {}, QPoint(20, 20));
  // Queued first, because DoDragDrop returns only when the drag has ended, and this script is what
  // ends it.
  QTimer::singleShot(0, [&] { DropAt(Widget(), Centre(beta->GetItemRect())); });
  EXPECT_EQ(platform::ui::DoDragDrop(side.m_hWnd, foreign, DROPEFFECT_COPY | DROPEFFECT_MOVE),
            static_cast<DWORD>(DROPEFFECT_NONE));
  EXPECT_EQ(tools->GetItemCount(), 3);
  // The registration holds a pointer to text, a local, so it is withdrawn before text goes out of
  // scope.
  platform::ui::RevokeDropTarget(side.m_hWnd);
  side.DestroyWindow();
  // Still a working panel afterwards.
  owner.notes.clear();
  Click(alpha);
  EXPECT_EQ(Codes(), std::vector<WPARAM>{XTP_TPN_CLICK});
}

TEST(TaskPanelModel, ItemsGroupsAndIcons) {
  // Groups and items work without a window, but there is no layout: rectangles are empty and a hit
  // test finds nothing.
  CXTPTaskPanel panel;  // no window: a model only
  CXTPTaskPanelGroup* g = panel.AddGroup(5);
  CXTPTaskPanelGroupItem* link = g->AddLinkItem(7, 3);
  CXTPTaskPanelGroupItem* text = g->AddTextItem(u"plain");
  EXPECT_EQ(link->GetType(), xtpTaskItemTypeLink);
  EXPECT_EQ(text->GetType(), xtpTaskItemTypeText);
  EXPECT_EQ(text->GetCaption(), u"plain");
  EXPECT_TRUE(g->IsGroup());
  EXPECT_EQ(panel.FindItem(7), link);
  EXPECT_EQ(panel.FindItem(8), nullptr);
  EXPECT_EQ(link->GetItemGroup(), g);
  EXPECT_EQ(link->GetTaskPanel(), &panel);
  EXPECT_TRUE(link->GetItemRect().IsRectEmpty());
  EXPECT_EQ(panel.HitTestItem(CPoint(5, 5)), nullptr);
  EXPECT_FALSE(panel.ExpandGroup(nullptr, TRUE));
  EXPECT_TRUE(g->RemoveItem(link));
  // The second removal no longer finds the item and answers FALSE, leaving the count at the one
  // text item.
  EXPECT_FALSE(g->RemoveItem(link));
  EXPECT_EQ(g->GetItemCount(), 1);
  // The group still holds the text item here; it need not be emptied first.
  EXPECT_TRUE(panel.RemoveGroup(g));
  EXPECT_EQ(panel.GetGroupCount(), 0);

  // The image manager picks the width asked for, else the nearest larger, else the largest.
  CXTPImageManager images;
  HICON icon = SolidIcon(kRed);
  // One icon is stored under id 40 in three widths, added as 16, 32, 24, so the choice below
  // cannot simply follow the order of adding.
  ASSERT_TRUE(images.SetIcon(icon, 40, CSize(16, 16)));
  ASSERT_TRUE(images.SetIcon(icon, 40, CSize(32, 32)));
  ASSERT_TRUE(images.SetIcon(icon, 40, CSize(24, 24)));
  // The cast picks the overload that takes an icon handle; SetIcon also accepts a resource number,
  // as used further down.
  EXPECT_FALSE(images.SetIcon(static_cast<HICON>(nullptr), 41));
  struct Want {
    int width, got;
  };
  // Asked for 20, the manager has no exact match and takes 24, the nearest larger, although 32 was
  // added earlier. Asked for 48, it has nothing larger and falls back to 32.
  for (const Want& w : {Want{16, 16}, Want{20, 24}, Want{24, 24}, Want{48, 32}, Want{8, 16}})
    EXPECT_EQ(images.GetImage(40, w.width)->GetWidth(), w.got) << w.width;
  EXPECT_EQ(images.GetImage(41), nullptr);
  // Counts ids, not pictures: the three widths of id 40 are one entry.
  EXPECT_EQ(images.GetCount(), 1);
  images.RemoveIcon(40);
  EXPECT_FALSE(images.Lookup(40));
  EXPECT_FALSE(images.SetIcon(12345u, 42));  // no such icon resource

  CImageList list;
  EXPECT_EQ(list.Add(icon), -1);  // not created
  ASSERT_TRUE(list.Create(16, 16, ILC_COLOR32, 1, 1));
  EXPECT_EQ(list.Add(icon), 0);
  EXPECT_EQ(list.Add(nullptr), -1);
  // Pairs images with ids by position: image 0 of the list is stored under commands[0], which is
  // 77.
  const UINT commands[] = {77};
  ASSERT_TRUE(images.SetIcons(&list, commands, 1));
  EXPECT_TRUE(images.Lookup(77));
  // The refused null icon added nothing, so the list holds only image 0 and index 1 is out of
  // range.
  EXPECT_EQ(list.ExtractIcon(1), nullptr);
  DestroyIcon(icon);
}

}  // namespace

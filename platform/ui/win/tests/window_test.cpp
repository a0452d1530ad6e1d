// Windows: creation by class, relations, geometry, state, text, destruction.
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include "platform/ui/ctrls.h"
#include "platform/ui/gdi_qt.h"
#include "platform/ui/icon.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/wnd.h"
#include "ui_fixture.h"

using namespace uitest;

namespace {

// Exercises windows through the Win32-style functions and through CWnd classes, and compares three
// views of the result: what the query functions return, which messages arrived, and the state of
// the Qt widget behind the handle. Plain windows mostly use the recorder class, whose log is
// static and shared by all its windows, so tests clear it just before the action they measure or
// filter it by handle. CWnd subclasses collect their own calls in members instead.
class WindowTest : public UiTest {};

TEST_F(WindowTest, CreatesByClassWithParentIdRectTextAndStyles) {
  HWND top = TopLevel(u"main");
  ASSERT_TRUE(IsWindow(top));
  // For a child window the menu argument carries the control id, which GetDlgCtrlID and GetDlgItem
  // then work with.
  HWND child = CreateWindowEx(0, Recorder::ClassName(), u"child", WS_CHILD | WS_VISIBLE | WS_DISABLED, 5, 6, 70, 40,
                              top, reinterpret_cast<HMENU>(1234), nullptr, nullptr);
  ASSERT_TRUE(child);
  EXPECT_EQ(GetParent(child), top);
  EXPECT_EQ(GetDlgCtrlID(child), 1234);
  EXPECT_EQ(GetDlgItem(top, 1234), child);
  EXPECT_EQ(GetDlgItem(top, 99), nullptr);
  EXPECT_EQ(platform::ui::GetWindowTextString(child), u"child");
  RECT rc{};
  GetClientRect(child, &rc);
  EXPECT_EQ(rc.right, 70);
  EXPECT_EQ(rc.bottom, 40);
  RECT wr{}, pr{};
  GetWindowRect(child, &wr);
  GetWindowRect(top, &pr);
  // Both rectangles are in screen coordinates, so their difference is the child's offset. It
  // equals the 5 and 6 given at creation, which means the parent's window rectangle starts where
  // its client area does.
  EXPECT_EQ(wr.left - pr.left, 5);
  EXPECT_EQ(wr.top - pr.top, 6);
  EXPECT_FALSE(IsWindowEnabled(child));
  EXPECT_TRUE(IsWindowVisible(child));
  EXPECT_TRUE(GetWindowLong(child, GWL_STYLE) & WS_CHILD);
  TCHAR cls[64];
  GetClassName(child, cls, 64);
  EXPECT_EQ(std::u16string(cls), u"KvRecorder");
  // The creation sequence the window procedure sees.
  std::vector<UINT> seq;
  // The parent logs to the same place, so its messages are filtered out by handle.
  for (const auto& r : Recorder::Log())
    if (r.hwnd == child) seq.push_back(r.msg);
  // Guards the three index reads below. More messages may follow; just the first three have a
  // fixed order.
  ASSERT_GE(seq.size(), 3u);
  EXPECT_EQ(seq[0], static_cast<UINT>(WM_CREATE));
  EXPECT_EQ(seq[1], static_cast<UINT>(WM_SIZE));
  EXPECT_EQ(seq[2], static_cast<UINT>(WM_MOVE));
  EXPECT_EQ(CreateWindowEx(0, u"NoSuchClass", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  // WS_CHILD without a parent is refused, although the class exists.
  EXPECT_EQ(CreateWindowEx(0, Recorder::ClassName(), u"", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
            nullptr);
}

TEST_F(WindowTest, AChildCreatedHiddenStaysHiddenWhenItsParentShows) {
  // Without WS_VISIBLE the parent is hidden while both children are created, so showing it later
  // is what could wrongly reveal the hidden one.
  HWND top = TopLevel(u"main", WS_POPUP);
  HWND hidden = CreateWindowEx(0, Recorder::ClassName(), u"hidden", WS_CHILD, 0, 0, 10, 10, top,
                               reinterpret_cast<HMENU>(1), nullptr, nullptr);
  HWND shown = CreateWindowEx(0, Recorder::ClassName(), u"shown", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top,
                              reinterpret_cast<HMENU>(2), nullptr, nullptr);
  ShowWindow(top, SW_SHOW);
  EXPECT_FALSE(IsWindowVisible(hidden));
  // The style bit is the child's own wish to be visible. Showing the parent must not set it.
  EXPECT_FALSE(GetWindowLong(hidden, GWL_STYLE) & WS_VISIBLE);
  EXPECT_TRUE(IsWindowVisible(shown));
  ShowWindow(hidden, SW_SHOW);
  EXPECT_TRUE(IsWindowVisible(hidden));
}

TEST_F(WindowTest, ShowHideMoveSizeEnableAndZOrder) {
  HWND top = TopLevel(u"main", WS_POPUP);
  EXPECT_FALSE(IsWindowVisible(top));
  // ShowWindow returns the earlier visibility and not success, so the first show gives FALSE.
  EXPECT_FALSE(ShowWindow(top, SW_SHOW));
  EXPECT_TRUE(IsWindowVisible(top));
  EXPECT_TRUE(GetWindowLong(top, GWL_STYLE) & WS_VISIBLE);
  // Creation and showing have logged messages too; the counts below are to cover MoveWindow alone.
  Recorder::Log().clear();
  MoveWindow(top, 40, 50, 200, 120, TRUE);
  RECT r{};
  GetWindowRect(top, &r);
  EXPECT_EQ((RECT{40, 50, 240, 170}.left), r.left);
  EXPECT_EQ(r.right - r.left, 200);
  EXPECT_EQ(r.bottom - r.top, 120);
  auto sizes = Recorder::Of(WM_SIZE);
  ASSERT_EQ(sizes.size(), 1u);
  // WM_SIZE packs the client width into the low word of lParam and the height into the high word.
  EXPECT_EQ(LOWORD(sizes[0].lParam), 200);
  EXPECT_EQ(HIWORD(sizes[0].lParam), 120);
  EXPECT_EQ(Recorder::Of(WM_MOVE).size(), 1u);
  EXPECT_EQ(Recorder::Of(WM_WINDOWPOSCHANGING).size(), 1u);
  // Moving only: no WM_SIZE.
  Recorder::Log().clear();
  // The zero size and the null insert-after handle are ignored because of the two flags.
  SetWindowPos(top, nullptr, 60, 70, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(Recorder::Of(WM_SIZE).size(), 0u);
  EXPECT_EQ(Recorder::Of(WM_MOVE).size(), 1u);

  HWND a = CreateWindowEx(0, Recorder::ClassName(), u"a", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top,
                          reinterpret_cast<HMENU>(1), nullptr, nullptr);
  HWND b = CreateWindowEx(0, Recorder::ClassName(), u"b", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top,
                          reinterpret_cast<HMENU>(2), nullptr, nullptr);
  // GW_CHILD gives the child at the top of the z-order. A new child goes below its siblings, so a
  // comes before b until SetWindowPos reorders them.
  EXPECT_EQ(GetWindow(top, GW_CHILD), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(top, GW_CHILD), b);
  SetWindowPos(b, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(top, GW_CHILD), a);

  // EnableWindow returns whether the window was disabled before the call: FALSE here, then TRUE
  // when it is enabled again.
  EXPECT_FALSE(EnableWindow(a, FALSE));
  EXPECT_FALSE(IsWindowEnabled(a));
  EXPECT_FALSE(platform::ui::WidgetOf(a)->isEnabled());
  EXPECT_TRUE(EnableWindow(a, TRUE));
  // Each of the two calls changed the state, and each change sends one WM_ENABLE.
  ASSERT_EQ(Recorder::Of(WM_ENABLE).size(), 2u);

  EXPECT_TRUE(ShowWindow(top, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(a));  // hidden with its parent
  // Hiding the parent leaves the child's own style bit set, so the child reappears when the parent
  // is shown again.
  EXPECT_TRUE(GetWindowLong(a, GWL_STYLE) & WS_VISIBLE);
}

// A window that refuses to be shown and keeps a minimum width, through
// WM_WINDOWPOSCHANGING.
class Stubborn : public CWnd {
 public:
  bool allowShow = false;
  // Runs before the new position is applied, so edits to the structure decide what happens to the
  // window.
  void OnWindowPosChanging(WINDOWPOS* pos) override {
    if (!allowShow) pos->flags &= ~static_cast<UINT>(SWP_SHOWWINDOW);
    // With SWP_NOSIZE the width in the structure is not in use, so it is left alone.
    if (!(pos->flags & SWP_NOSIZE) && pos->cx < 100) pos->cx = 100;
  }
};

TEST_F(WindowTest, PositionChangingFiltersShowAndSize) {
  Stubborn w;
  ASSERT_TRUE(w.CreateEx(0, nullptr, u"stubborn", WS_POPUP, 0, 0, 150, 50, nullptr, nullptr));
  w.ShowWindow(SW_SHOW);
  EXPECT_FALSE(w.IsWindowVisible());
  w.allowShow = true;
  w.ShowWindow(SW_SHOW);
  EXPECT_TRUE(w.IsWindowVisible());
  w.MoveWindow(0, 0, 20, 20);
  RECT r{};
  w.GetClientRect(&r);
  // The requested width of 20 is raised to 100, while the height of 20 passes through unchanged.
  EXPECT_EQ(r.right, 100);
  EXPECT_EQ(r.bottom, 20);
}

// Logs both destruction messages with their window. The recorder class cannot serve here because
// it leaves WM_NCDESTROY out of its log. This log is static as well, so each test clears it before
// creating its windows.
struct Destroyed {
  static std::vector<std::pair<HWND, UINT>>& Log() {
    static std::vector<std::pair<HWND, UINT>> log;
    return log;
  }
  static LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_DESTROY || m == WM_NCDESTROY) Log().emplace_back(h, m);
    return DefWindowProc(h, m, w, l);
  }
};

TEST_F(WindowTest, DestroyIsImmediateParentFirstThenChildrenFirst) {
  WNDCLASS wc{};
  wc.lpfnWndProc = &Destroyed::Proc;
  wc.lpszClassName = u"KvDestroyed";
  // Two tests register this name and neither unregisters it, so the second may find it taken; the
  // result is not checked.
  RegisterClass(&wc);
  Destroyed::Log().clear();
  HWND top = CreateWindowEx(0, u"KvDestroyed", u"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                            nullptr);
  HWND child = CreateWindowEx(0, u"KvDestroyed", u"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top,
                              reinterpret_cast<HMENU>(7), nullptr, nullptr);
  // For a WS_POPUP window the parent argument names the owner, so this window is not a child of
  // top although it is destroyed along with it.
  HWND owned = CreateWindowEx(0, u"KvDestroyed", u"", WS_POPUP, 0, 0, 10, 10, top, nullptr, nullptr, nullptr);
  EXPECT_EQ(GetWindow(owned, GW_OWNER), top);
  // A QPointer becomes null when its object is deleted, so it can be read after the destruction,
  // where a plain pointer would dangle.
  QPointer<QWidget> widget = platform::ui::WidgetOf(top);
  const size_t live = platform::ui::WindowCount();
  ASSERT_TRUE(DestroyWindow(top));
  EXPECT_FALSE(IsWindow(top));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(IsWindow(owned));
  EXPECT_TRUE(widget.isNull());  // gone at once, no deferred delete
  EXPECT_EQ(platform::ui::WindowCount(), live - 3);
  // The owned window goes first and completely. Then top gets WM_DESTROY before its child does,
  // but its WM_NCDESTROY comes last, once the child is gone.
  const std::vector<std::pair<HWND, UINT>> expected = {
      {owned, WM_DESTROY}, {owned, WM_NCDESTROY}, {top, WM_DESTROY},
      {child, WM_DESTROY}, {child, WM_NCDESTROY}, {top, WM_NCDESTROY}};
  EXPECT_EQ(Destroyed::Log(), expected);
  // A stale handle stays invalid, also after new windows are made.
  HWND again = TopLevel();
  // The new window must not be given the old handle value, or code still holding the old handle
  // would reach the wrong window.
  EXPECT_NE(again, top);
  EXPECT_FALSE(IsWindow(top));
  EXPECT_EQ(SendMessage(top, WM_USER, 0, 0), 0);
  EXPECT_FALSE(PostMessage(top, WM_USER, 0, 0));
}

// A dialog with its own tool tips under a main window: destroying the main
// window destroys the windows its owned windows own, each once.
TEST_F(WindowTest, DestroyTakesTheOwnedWindowsOfOwnedWindowsAlong) {
  WNDCLASS wc{};
  wc.lpfnWndProc = &Destroyed::Proc;
  wc.lpszClassName = u"KvDestroyed";
  RegisterClass(&wc);
  Destroyed::Log().clear();
  HWND top = CreateWindowEx(0, u"KvDestroyed", u"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  HWND owned = CreateWindowEx(0, u"KvDestroyed", u"", WS_POPUP, 0, 0, 10, 10, top, nullptr, nullptr, nullptr);
  // The owner is itself an owned window, which makes a chain of two below top.
  HWND tips = CreateWindowEx(0, u"KvDestroyed", u"", WS_POPUP, 0, 0, 10, 10, owned, nullptr, nullptr, nullptr);
  ASSERT_EQ(GetWindow(tips, GW_OWNER), owned);
  const size_t live = platform::ui::WindowCount();
  ASSERT_TRUE(DestroyWindow(top));
  EXPECT_FALSE(IsWindow(owned));
  EXPECT_FALSE(IsWindow(tips));
  EXPECT_EQ(platform::ui::WindowCount(), live - 3);
  // Destruction starts at the far end of the chain, so each owned window is finished before its
  // owner gets WM_DESTROY. The exact comparison also proves that none gets a message twice.
  const std::vector<std::pair<HWND, UINT>> expected = {{tips, WM_DESTROY},  {tips, WM_NCDESTROY},
                                                       {owned, WM_DESTROY}, {owned, WM_NCDESTROY},
                                                       {top, WM_DESTROY},   {top, WM_NCDESTROY}};
  EXPECT_EQ(Destroyed::Log(), expected);
}

TEST_F(WindowTest, EnumeratesChildrenAndFindsByClassAndTitle) {
  HWND top = TopLevel(u"Finder Main");
  HWND a = CreateWindowEx(0, WC_STATIC, u"x", WS_CHILD, 0, 0, 1, 1, top, reinterpret_cast<HMENU>(1), nullptr, nullptr);
  HWND b = CreateWindowEx(0, WC_BUTTON, u"y", WS_CHILD, 0, 0, 1, 1, top, reinterpret_cast<HMENU>(2), nullptr, nullptr);
  HWND bb = CreateWindowEx(0, WC_EDIT, u"z", WS_CHILD, 0, 0, 1, 1, b, reinterpret_cast<HMENU>(3), nullptr, nullptr);
  std::vector<HWND> seen;
  EnumChildWindows(
      top,
      [](HWND h, LPARAM l) {
        // A lambda used as a callback cannot capture, so the vector travels through the LPARAM.
        reinterpret_cast<std::vector<HWND>*>(l)->push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&seen));
  // The walk goes below the direct children: bb, the child of b, is listed too.
  EXPECT_EQ(seen, (std::vector<HWND>{a, b, bb}));
  EXPECT_TRUE(IsChild(top, bb));
  EXPECT_EQ(GetAncestor(bb, GA_ROOT), top);
  EXPECT_EQ(FindWindow(u"kvrecorder", u"Finder Main"), top);  // class names ignore case
  EXPECT_EQ(FindWindow(nullptr, u"Finder Main"), top);
  // A null title matches any title, so the class alone picks the button among the children of top.
  EXPECT_EQ(FindWindowEx(top, nullptr, u"Button", nullptr), b);
  SetWindowText(top, u"Renamed");
  EXPECT_EQ(FindWindow(u"KvRecorder", u"Finder Main"), nullptr);
  EXPECT_EQ(FindWindow(u"KvRecorder", u"Renamed"), top);
  TCHAR small[4];
  // The buffer size includes the terminator, so 4 leaves room for three characters of Renamed, and
  // the result counts those three.
  EXPECT_EQ(GetWindowText(top, small, 4), 3);
  EXPECT_EQ(std::u16string(small), u"Ren");
  EXPECT_EQ(GetWindowTextLength(top), 7);
}

TEST_F(WindowTest, LayeredOpacityAndAcceptedFiles) {
  HWND top = CreateWindowEx(WS_EX_LAYERED, Recorder::ClassName(), u"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                            nullptr, nullptr, nullptr);
  EXPECT_TRUE(SetLayeredWindowAttributes(top, 0, 128, LWA_ALPHA));
  // 128 of 255 is about 0.502; the tolerance leaves room for rounding in the widget's opacity.
  EXPECT_NEAR(platform::ui::WidgetOf(top)->windowOpacity(), 128 / 255.0, 0.01);
  BYTE alpha = 0;
  DWORD flags = 0;
  EXPECT_TRUE(GetLayeredWindowAttributes(top, nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 128);
  EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA));
  HWND plain = TopLevel();
  EXPECT_FALSE(SetLayeredWindowAttributes(plain, 0, 10, LWA_ALPHA));  // needs WS_EX_LAYERED

  DragAcceptFiles(top, TRUE);
  EXPECT_TRUE(GetWindowLong(top, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  EXPECT_TRUE(platform::ui::WidgetOf(top)->acceptDrops());
}

// The MFC-style object: handlers by virtual function, Default() to the class procedure.
class Counting : public CWnd {
 public:
  std::vector<std::string> calls;
  int OnCreate(LPCREATESTRUCT cs) override {
    calls.push_back("create");
    return CWnd::OnCreate(cs);
  }
  void OnSize(UINT, int cx, int cy) override { calls.push_back("size " + std::to_string(cx) + "x" + std::to_string(cy)); }
  void OnDestroy() override { calls.push_back("destroy"); }
  void OnClose() override {
    calls.push_back("close");
    // Destroying from within the close handler is what puts destroy and post-nc-destroy right
    // after close in the expected list.
    DestroyWindow();
  }
  void PostNcDestroy() override { calls.push_back("post-nc-destroy"); }
  BOOL OnCopyData(CWnd* from, COPYDATASTRUCT* cds) override {
    // The text is built from the byte count, so the data needs no terminator: 3 bytes give abc.
    calls.push_back("copydata " + std::string(static_cast<const char*>(cds->lpData), cds->cbData));
    return TRUE;
  }
  LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
    // Records the message and still passes it on, so the base class handling is not bypassed.
    if (m == WM_VEXA_INITIALIZED || m == WM_VEXA_RUN_CMD || m == 0x8006 || m == 0x800B)
      calls.push_back("private " + std::to_string(m) + " " + std::to_string(w));
    return CWnd::WindowProc(m, w, l);
  }
};

TEST_F(WindowTest, CWndHandlersAndPrivateMessages) {
  Counting w;
  ASSERT_TRUE(w.CreateEx(0, nullptr, u"obj", WS_POPUP, 0, 0, 30, 20, nullptr, nullptr));
  EXPECT_EQ(CWnd::FromHandlePermanent(w.m_hWnd), &w);
  // The list below shows these numbers in decimal: 0x8003 is 32771 and 0x800B is 32779. The 5 is
  // the wParam.
  for (UINT m : {0x8003u, 0x8004u, 0x8006u, 0x800Bu}) w.SendMessage(m, 5, 0);
  char payload[] = "abc";
  COPYDATASTRUCT cds{1, 3, payload};
  EXPECT_EQ(w.SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)), TRUE);
  // Keeps the handle, because destruction resets m_hWnd to null and the check below needs the old
  // value.
  const HWND h = w.m_hWnd;
  w.SendMessage(WM_CLOSE);
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(w.m_hWnd, nullptr);
  const std::vector<std::string> expected = {"create",          "size 30x20",      "private 32771 5",
                                             "private 32772 5", "private 32774 5", "private 32779 5",
                                             "copydata abc",    "close",           "destroy",
                                             "post-nc-destroy"};
  EXPECT_EQ(w.calls, expected);
  // A window without an object gets a wrapper it owns.
  HWND plain = TopLevel();
  CWnd* wrapper = CWnd::FromHandle(plain);
  ASSERT_NE(wrapper, nullptr);
  EXPECT_EQ(wrapper->m_hWnd, plain);
  // The wrapper from FromHandle does not count as a permanent object, so this lookup finds nothing
  // for a window that no C++ object created or attached.
  EXPECT_EQ(CWnd::FromHandlePermanent(plain), nullptr);
}

}  // namespace

namespace {

// A button that handles its own click (MFC's ON_CONTROL_REFLECT).
class SelfClicking : public CButton {
 public:
  int clicks = 0;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
      ++clicks;
      return TRUE;  // the parent does not see it
    }
    return CButton::OnChildNotify(message, wParam, lParam, result);
  }
};

class Parent : public CWnd {
 public:
  std::vector<int> commands;
  BOOL OnCommand(WPARAM w, LPARAM l) override {
    // The base class comes first because it offers the notification to the child. Without this
    // call the parent would also record id 10, which the button handles itself.
    if (CWnd::OnCommand(w, l)) return TRUE;
    commands.push_back(LOWORD(w));
    return TRUE;
  }
};

TEST_F(WindowTest, NotificationsAreReflectedToTheChildFirst) {
  Parent parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, u"p", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
  SelfClicking own;
  ASSERT_TRUE(own.Create(u"own", WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 60, 20), &parent, 10));
  CButton plain;
  ASSERT_TRUE(plain.Create(u"plain", WS_VISIBLE | BS_PUSHBUTTON, CRect(70, 0, 130, 20), &parent, 11));
  QTest::mouseClick(platform::ui::WidgetOf(own.m_hWnd), Qt::LeftButton);
  QTest::mouseClick(platform::ui::WidgetOf(plain.m_hWnd), Qt::LeftButton);
  own.Click();
  // One click comes from the mouse and one from Click(), so both routes send the same
  // notification.
  EXPECT_EQ(own.clicks, 2);
  EXPECT_EQ(parent.commands, (std::vector<int>{11}));
}

}  // namespace

namespace {

// A window that scrolls the way the desktop's windows do: it moves the bar itself.
class Scroller : public CWnd {
 public:
  std::vector<UINT> codes;
  void OnVScroll(UINT code, UINT, CWnd*) override {
    codes.push_back(code);
    // The control does not move itself: the handler has to set the position. Page down is the one
    // code acted on here, so the line step sent later leaves everything in place.
    if (code == SB_PAGEDOWN) ::SetScrollPos(m_hWnd, SB_VERT, ::GetScrollPos(m_hWnd, SB_VERT) + 10, TRUE);
  }
};

TEST_F(WindowTest, WindowScrollBarsAreOutsideTheClientAndMoveOnlyWhenSet) {
  Scroller w;
  ASSERT_TRUE(w.CreateEx(0, nullptr, u"s", WS_POPUP | WS_VISIBLE | WS_VSCROLL, 0, 0, 200, 100, nullptr, nullptr));
  RECT rc{};
  w.GetClientRect(&rc);
  // The bar takes its width from the client area. Its exact width depends on the style, so the
  // test asks for less than 200.
  EXPECT_LT(rc.right, 200);
  EXPECT_EQ(rc.bottom, 100);
  // In order: the range runs from 0 to 99, the page is 10 and the position starts at 0.
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
  ::SetScrollInfo(w.m_hWnd, SB_VERT, &si, TRUE);
  QScrollBar* bar = platform::ui::WidgetOf(w.m_hWnd)->findChild<QScrollBar*>();
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->maximum(), 90);  // max - page + 1
  // Aims at the trough just above the lower arrow button, taken to be as high as the bar is wide.
  // With the slider at the top, a click there means one page down.
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - bar->width() - 4));
  // Releasing the button ends the scroll with a code of its own after the page step.
  EXPECT_EQ(w.codes, (std::vector<UINT>{SB_PAGEDOWN, SB_ENDSCROLL}));
  EXPECT_EQ(::GetScrollPos(w.m_hWnd, SB_VERT), 10);
  // The Qt bar is compared after pending events have run, so it has had the chance to follow the
  // position set by the handler.
  platform::ui::PumpMessages();
  EXPECT_EQ(bar->value(), 10);
  // A window that ignores the message keeps its position.
  w.codes.clear();
  QTest::keyClick(bar, Qt::Key_Down);  // a line step the handler does not act on
  platform::ui::PumpMessages();
  EXPECT_EQ(::GetScrollPos(w.m_hWnd, SB_VERT), 10);
  EXPECT_EQ(bar->value(), 10);
  ::ShowScrollBar(w.m_hWnd, SB_VERT, FALSE);
  w.GetClientRect(&rc);
  // Hiding the bar gives its width back to the client area.
  EXPECT_EQ(rc.right, 200);
}

}  // namespace

namespace {

// A pop-up control has no parent: it notifies its owner.
TEST_F(WindowTest, APopupControlNotifiesItsOwner) {
  HWND owner = TopLevel(u"owner", WS_POPUP | WS_VISIBLE);
  HWND edit = CreateWindowEx(0, u"EDIT", u"", WS_POPUP | WS_VISIBLE, 20, 20, 120, 24, owner, nullptr, nullptr, nullptr);
  ASSERT_NE(edit, nullptr);
  Recorder::Log().clear();
  // The line editor may be a widget inside the control. Keys go to it if there is one, and
  // otherwise to the control's own widget.
  QTest::keyClicks(platform::ui::WidgetOf(edit)->findChild<QLineEdit*>() ? platform::ui::WidgetOf(edit)->findChild<QLineEdit*>()
                                                                         : platform::ui::WidgetOf(edit),
                   "ab");
  int changes = 0;
  // EN_CHANGE arrives as WM_COMMAND with the code in the high word of wParam and the control's
  // handle in lParam. Checking the receiver as well proves that the owner was told.
  for (const auto& r : Recorder::Of(WM_COMMAND))
    if (r.hwnd == owner && HIWORD(r.wParam) == EN_CHANGE && reinterpret_cast<HWND>(r.lParam) == edit) ++changes;
  // Two keys were typed, and each one is a separate change.
  EXPECT_EQ(changes, 2);
  DestroyWindow(edit);
}

}  // namespace

namespace {

// A drop-down combo is as high as its selection field while its list is closed.
TEST_F(WindowTest, ADropDownComboShowsOnlyItsSelectionField) {
  HWND top = TopLevel(u"owner", WS_POPUP | WS_VISIBLE);
  HWND list = CreateWindowEx(0, u"COMBOBOX", u"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 0, 0, 120, 200, top,
                             reinterpret_cast<HMENU>(5), nullptr, nullptr);
  HWND simple = CreateWindowEx(0, u"COMBOBOX", u"", WS_CHILD | WS_VISIBLE | CBS_SIMPLE, 0, 0, 120, 200, top,
                               reinterpret_cast<HMENU>(6), nullptr, nullptr);
  ASSERT_NE(list, nullptr);
  // The 200 passed at creation includes the dropped list. The bound of 60 is loose because the
  // height of the field depends on the font.
  EXPECT_LT(platform::ui::WidgetOf(list)->height(), 60);
  // CBS_SIMPLE keeps its list open, so the full height is used.
  EXPECT_EQ(platform::ui::WidgetOf(simple)->height(), 200);
}

}  // namespace

namespace {

// TCS_BOTTOM puts the tab row under the display area.
TEST_F(WindowTest, BottomTabsSitBelowTheDisplayArea) {
  HWND top = TopLevel(u"owner", WS_POPUP | WS_VISIBLE);
  struct Case {
    DWORD style;
    bool bottom;
  } cases[] = {{0, false}, {TCS_BOTTOM, true}};
  for (const auto& c : cases) {
    HWND tab = CreateWindowEx(0, WC_TABCONTROL, u"", WS_CHILD | WS_VISIBLE | c.style, 0, 0, 300, 200, top,
                              reinterpret_cast<HMENU>(7), nullptr, nullptr);
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<LPTSTR>(u"First");
    SendMessage(tab, TCM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
    RECT display{0, 0, 300, 200};
    // FALSE asks for the conversion from the window rectangle to the display area left beside the
    // tab row; the result replaces the input.
    SendMessage(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    RECT tabRect{};
    ASSERT_TRUE(SendMessage(tab, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&tabRect)));
    if (c.bottom) {
      // With the tabs below, nothing but a 2-pixel margin remains above the display area.
      EXPECT_EQ(display.top, 2);
      EXPECT_GE(tabRect.top, display.bottom);
    } else {
      // The tab row pushes the display area down by more than a margin; the exact amount depends
      // on the font.
      EXPECT_GT(display.top, 10);
      EXPECT_LE(tabRect.bottom, display.top);
    }
    // Both rounds use the same parent and id, so this control goes before the next one is made.
    DestroyWindow(tab);
  }
}

}  // namespace

namespace {

// WM_SETICON keeps a small and a big icon and returns the previous one; the
// top-level frame shows the big icon, else the small one.
TEST(WindowIconTest, SetIconKeepsBothKindsAndTheFrameShowsThem) {
  // This test does not use the fixture, so it starts the application itself and destroys its
  // window at the end.
  platform::ui::EnsureApplication();
  HWND top = CreateWindowEx(0, Recorder::ClassName(), u"iconed", WS_POPUP, 0, 0, 100, 80, nullptr, nullptr, nullptr,
                            nullptr);
  ASSERT_TRUE(top);
  // The two sizes differ so that the width of the frame's icon tells which of the two is shown.
  QImage red(16, 16, QImage::Format_ARGB32), blue(32, 32, QImage::Format_ARGB32);
  red.fill(Qt::red);
  blue.fill(Qt::blue);
  HICON small = platform::ui::IconFromImage(red, true, QPoint());
  HICON big = platform::ui::IconFromImage(blue, true, QPoint());
  CWnd* w = CWnd::FromHandle(top);
  EXPECT_EQ(w->GetIcon(TRUE), nullptr);
  EXPECT_EQ(w->SetIcon(small, FALSE), nullptr);
  EXPECT_EQ(SendMessage(top, WM_GETICON, ICON_SMALL2, 0), reinterpret_cast<LRESULT>(small));
  // With no big icon yet, the frame falls back to the small one.
  EXPECT_FALSE(platform::ui::WidgetOf(top)->windowIcon().isNull());
  EXPECT_EQ(w->SetIcon(big, TRUE), nullptr);
  EXPECT_EQ(w->GetIcon(TRUE), big);
  EXPECT_EQ(w->GetIcon(FALSE), small);
  // A width of 32 shows that the big icon has replaced the small one in the frame.
  EXPECT_EQ(platform::ui::WidgetOf(top)->windowIcon().availableSizes().value(0).width(), 32);
  // Setting null removes the small icon and returns the one that was there, so the caller can
  // still destroy it.
  EXPECT_EQ(w->SetIcon(nullptr, FALSE), small);
  // Without a small icon WM_GETICON's ICON_SMALL2 falls back to the big one.
  EXPECT_EQ(SendMessage(top, WM_GETICON, ICON_SMALL2, 0), reinterpret_cast<LRESULT>(big));
  // The window goes first, so no window refers to the icons when they are destroyed.
  DestroyWindow(top);
  DestroyIcon(small);
  DestroyIcon(big);
}

}  // namespace

// The scroll view: bars from the scroll sizes, positions kept in range, the
// bars' messages and the viewport origin of the paint.
#include "platform/ui/formview.h"

#include <gtest/gtest.h>

#include "platform/ui/app.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"

namespace {

class Scroller : public CScrollView {
 public:
  Scroller() { m_bAutoDelete = false; }
  void PostNcDestroy() override {}
  CPoint origin;
  void OnDraw(CDC* dc) override { origin = dc->GetViewportOrg(); }
};

class ScrollViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    ASSERT_TRUE(host.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    ASSERT_TRUE(view.Create(nullptr, u"view", WS_VISIBLE, CRect(0, 0, 300, 200), &host, 1));
  }
  void TearDown() override {
    view.DestroyWindow();
    host.DestroyWindow();
  }
  CWnd host;
  Scroller view;
};

TEST_F(ScrollViewTest, PositionsStayInsideTheScrollSizes) {
  EXPECT_EQ(view.GetScrollPosition(), CPoint(0, 0));
  view.SetScrollSizes(MM_TEXT, SIZE{1000, 800});
  RECT client{};
  ::GetClientRect(view.m_hWnd, &client);
  view.ScrollToPosition(POINT{150, 90});
  EXPECT_EQ(view.GetScrollPosition(), CPoint(150, 90));
  view.ScrollToPosition(POINT{5000, 5000});
  EXPECT_EQ(view.GetScrollPosition(), CPoint(1000 - client.right, 800 - client.bottom));
  view.ScrollToPosition(POINT{-5, -5});
  EXPECT_EQ(view.GetScrollPosition(), CPoint(0, 0));
  // A total that fits the window scrolls no more.
  view.ScrollToPosition(POINT{100, 100});
  view.SetScrollSizes(MM_TEXT, SIZE{100, 50});
  EXPECT_EQ(view.GetScrollPosition(), CPoint(0, 0));
}

TEST_F(ScrollViewTest, BarMessagesScrollByLinesPagesAndThumb) {
  view.SetScrollSizes(MM_TEXT, SIZE{1000, 800}, SIZE{100, 80}, SIZE{10, 8});
  view.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
  EXPECT_EQ(view.GetScrollPosition(), CPoint(0, 8));
  view.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_PAGERIGHT, 0), 0);
  EXPECT_EQ(view.GetScrollPosition(), CPoint(100, 8));
  view.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 333), 0);
  EXPECT_EQ(view.GetScrollPosition(), CPoint(333, 8));
  view.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
  EXPECT_EQ(view.GetScrollPosition(), CPoint(333, 0));
  // The paint is in document coordinates.
  ::InvalidateRect(view.m_hWnd, nullptr, FALSE);
  ::UpdateWindow(view.m_hWnd);
  EXPECT_EQ(view.origin, CPoint(-333, 0));
  // The wheel scrolls three lines a notch.
  EXPECT_TRUE(view.OnMouseWheel(0, -120, CPoint(0, 0)));
  EXPECT_EQ(view.GetScrollPosition(), CPoint(333, 24));
}

}  // namespace

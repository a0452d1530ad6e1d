// Anchors of a resizable window's children: where each anchor pair puts a
// child for a new client size, and the children it refuses.
#include "platform/ui/anchor_layout.h"
#include "ui_fixture.h"

using namespace uitest;

namespace {

class AnchorLayoutTest : public UiTest {};

TEST_F(AnchorLayoutTest, ChildrenFollowTheirAnchors) {
  HWND top = TopLevel(u"main");
  ASSERT_TRUE(MoveWindow(top, 0, 0, 400, 300, TRUE));
  RECT client{};
  GetClientRect(top, &client);
  const int cx = client.right, cy = client.bottom;
  struct Case {
    const char* name;
    platform::ui::AnchorPoint topLeft, bottomRight;
    RECT grown;   // client +100 x +50
    RECT shrunk;  // client -200 x -200: a child never turns inside out
  } cases[] = {
      {"stays", {0, 0}, {0, 0}, {10, 20, 60, 60}, {10, 20, 60, 60}},
      {"fills", {0, 0}, {1, 1}, {10, 20, 160, 110}, {10, 20, 10, 20}},
      {"bottom right", {1, 1}, {1, 1}, {110, 70, 160, 110}, {-190, -180, -140, -140}},
      {"bottom, grows in width", {0, 1}, {1, 1}, {10, 70, 160, 110}, {10, -180, 10, -140}},
      {"bottom centre", {0.5, 1}, {0.5, 1}, {60, 70, 110, 110}, {-90, -180, -40, -140}},
  };
  platform::ui::AnchorLayout layout;
  std::vector<HWND> children;
  for (const Case& c : cases) {
    HWND child = CreateWindowEx(0, Recorder::ClassName(), u"", WS_CHILD | WS_VISIBLE, 10, 20, 50, 40, top, nullptr,
                                nullptr, nullptr);
    ASSERT_TRUE(layout.Add(top, child, c.topLeft, c.bottomRight)) << c.name;
    children.push_back(child);
  }
  EXPECT_EQ(layout.Count(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const RECT g = layout.Place(children[i], cx + 100, cy + 50);
    EXPECT_EQ(g.left, c.grown.left) << c.name;
    EXPECT_EQ(g.top, c.grown.top) << c.name;
    EXPECT_EQ(g.right, c.grown.right) << c.name;
    EXPECT_EQ(g.bottom, c.grown.bottom) << c.name;
    const RECT s = layout.Place(children[i], cx - 200, cy - 200);
    EXPECT_EQ(s.left, c.shrunk.left) << c.name;
    EXPECT_EQ(s.top, c.shrunk.top) << c.name;
    EXPECT_EQ(s.right, c.shrunk.right) << c.name;
    EXPECT_EQ(s.bottom, c.shrunk.bottom) << c.name;
  }
  // Apply moves the windows themselves.
  layout.Apply(cx + 100, cy + 50);
  RECT moved{};
  GetWindowRect(children[2], &moved);
  POINT corner{moved.left, moved.top};
  ScreenToClient(top, &corner);
  EXPECT_EQ(corner.x, 110);
  EXPECT_EQ(corner.y, 70);

  // Adding a child again starts it from where it is now; other windows are refused.
  ASSERT_TRUE(layout.Add(top, children[2], {1, 1}, {1, 1}));
  EXPECT_EQ(layout.Count(), std::size(cases));
  EXPECT_EQ(layout.Place(children[2], cx + 100, cy + 50).left, 210);  // from 110, the parent as it is
  HWND other = TopLevel(u"other");
  EXPECT_FALSE(layout.Add(top, other, {0, 0}, {1, 1}));
  EXPECT_FALSE(layout.Add(top, nullptr, {0, 0}, {1, 1}));
  EXPECT_FALSE(layout.Add(nullptr, children[0], {0, 0}, {1, 1}));
  const RECT none = layout.Place(other, cx, cy);
  EXPECT_EQ(none.right - none.left, 0);
}

}  // namespace

// CListItemButton: press model, frame strips and their pressed look, texts.
#include "list_item_button.h"

#include <vector>

#include "skin_fixture.h"
#include "platform/base/tchar.h"

namespace {

constexpr int kW = 40;
constexpr int kH = 20;
// No two frames share a colour, so ShownFrame can turn one sampled pixel back into a frame index.
const std::vector<COLORREF> kFrames = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), RGB(200, 200, 0)};

class ListItemButtonTest : public ctltest::ControlTest {
 protected:
  void Make(CListItemButton& b, int flags = 0x20) { ASSERT_TRUE(b.Create(10, 10, kW, kH, parentWnd_, 202, flags)); }
  // Index of the frame painted at (x, y), or -1 when the pixel has none of the frame colours, such
  // as the bare button face.
  int ShownFrame(const CListItemButton& b, int x = 30, int y = 15) {
    const COLORREF c = Pixel(b.m_hWnd, x, y);
    for (size_t i = 0; i < kFrames.size(); ++i)
      if (c == kFrames[i]) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(ListItemButtonTest, ClicksFollowTheStyleWord) {
  struct Row {
    const char* name;
    int flags;
    // states[i] is the state after click i + 1. 2 marks selected and 8 checked, so a button with
    // 0x2 goes to 2, then to 8, and stays there.
    std::vector<int> states;
  };
  const Row rows[] = {
      {"push-up", 0x20, {0, 0}},
      {"pushed (0x2)", 0x20 | 0x2, {2, 8, 8}},
      {"pushed base (0x200000)", 0x20 | 0x200000, {2, 8}},
      {"radio (0x4)", 0x20 | 0x4, {8, 8}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ctltest::Commands().clear();
    CListItemButton b;
    Make(b, row.flags);
    for (size_t i = 0; i < row.states.size(); ++i) {
      Click(b.m_hWnd);
      EXPECT_EQ(b.GetState(), row.states[i]) << "click " << i + 1;
    }
    const std::vector<WPARAM> posted = Posted();
    ASSERT_EQ(posted.size(), row.states.size());
    EXPECT_EQ(LOWORD(posted[0]), 202);
  }
  CListItemButton check;
  Make(check);
  // The style can be replaced after creation: with 0x30 the first click gives 8, where the push-up
  // row stays at 0.
  check.SetButtonStyle(0x30);
  Click(check.m_hWnd);
  EXPECT_EQ(check.GetState(), 8);
}

TEST_F(ListItemButtonTest, ReleaseWithoutPressOrOutsideRestoresAndPostsNothing) {
  CListItemButton b;
  Make(b, 0x20 | 0x2);
  Click(b.m_hWnd);
  ASSERT_EQ(b.GetState(), 2);
  Posted();
  ctltest::Commands().clear();
  Mouse(b.m_hWnd, WM_LBUTTONUP, 5, 5);  // no press began here
  EXPECT_EQ(b.GetState(), 2);
  // A press shows as 4 and the state before it is remembered. Dragging out to x = -5 with the
  // button held brings back 2, and the release out there is no click, so nothing is posted.
  Mouse(b.m_hWnd, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
  EXPECT_EQ(b.GetState(), 4);
  Mouse(b.m_hWnd, WM_MOUSEMOVE, -5, 5, MK_LBUTTON);
  EXPECT_EQ(b.GetState(), 2);
  Mouse(b.m_hWnd, WM_LBUTTONUP, -5, 5);
  EXPECT_EQ(b.GetState(), 2);
  EXPECT_TRUE(Posted().empty());
}

TEST_F(ListItemButtonTest, BackgroundFramesAndPressedLook) {
  CListItemButton b;
  Make(b);
  b.SetBgImage(Strip(kW, kH, kFrames), kW, kH, 4, 0);
  EXPECT_EQ(ShownFrame(b), 0);
  Mouse(b.m_hWnd, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
  EXPECT_EQ(ShownFrame(b), 1);  // pressed: the next frame
  Mouse(b.m_hWnd, WM_LBUTTONUP, 5, 5);
  EXPECT_EQ(ShownFrame(b), 0);
  EXPECT_EQ(b.SetBgImageIndex(9), 3);  // clamped to the last frame
  EXPECT_EQ(ShownFrame(b), 3);
  EXPECT_EQ(b.SetBgImagePos(1), 2);
  EXPECT_EQ(b.SetNextBgImage(), 3);
  b.SetBgImageIndex(2);
  EXPECT_EQ(b.SetChecked(TRUE), 0);
  EXPECT_EQ(b.GetBgImageIndex(), 3);  // even -> next odd frame
  b.SetChecked(TRUE);
  EXPECT_EQ(b.GetBgImageIndex(), 3);

  CListItemButton empty;
  Make(empty);
  empty.SetBgImage(Strip(kW, kH, kFrames), kW, kH, 0, 0);
  EXPECT_EQ(empty.SetBgImageIndex(5), 0);
  EXPECT_EQ(ShownFrame(empty), -1);  // an empty strip draws nothing
  EXPECT_EQ(Pixel(empty.m_hWnd, 30, 15), GetSysColor(COLOR_BTNFACE));
}

TEST_F(ListItemButtonTest, MainAndAuxiliaryImages) {
  CListItemButton b;
  Make(b);
  // Main image: 10 x 10 frames at (2, 2); auxiliary image: frames at (20, 2).
  b.SetMainImage(Strip(10, 10, kFrames), 2, 2, 10, 10, 4, 1, 0, 0, 0);
  b.SetAuxImage(Strip(10, 10, kFrames), 20, 2, 10, 10, 3, 2, 0, 0, 0);
  EXPECT_EQ(ShownFrame(b, 5, 5), 1);
  EXPECT_EQ(ShownFrame(b, 25, 5), 2);
  // The count was given as 3 although the strip holds four frames, so the step from 2 goes to 0
  // and the fourth frame stays unused.
  b.ShowNextAuxImage();
  EXPECT_EQ(b.GetCurIndex(), 0);  // wraps at the count
  EXPECT_EQ(ShownFrame(b, 25, 5), 0);
  b.SetMainImageIndex(-1);
  EXPECT_EQ(ShownFrame(b, 5, 5), -1);  // negative index: not drawn
  b.SetMainImageIndex(0);
  b.ShowMainImage(FALSE);
  EXPECT_EQ(ShownFrame(b, 5, 5), -1);
  b.ShowMainImage(TRUE);
  // Stretched: the whole 40 x 10 strip into the 10 x 10 rectangle.
  b.SetMainImage2(nullptr, 0, 0, 1);
  EXPECT_EQ(ShownFrame(b, 5, 5), -1);  // null bitmap: nothing
  b.SetMainImage2(Strip(10, 10, kFrames), 40, 10, 1);
  // Squeezing 40 pixels into 10 leaves 2.5 per frame. With the rectangle starting at x = 2, pixel
  // 2 falls in frame 0 and pixel 10, at offset 8 or about source column 32, in frame 3.
  EXPECT_EQ(ShownFrame(b, 2, 5), 0);
  EXPECT_EQ(ShownFrame(b, 10, 5), 3);
}

TEST_F(ListItemButtonTest, AuxiliaryTimerStepsOnTheTimerClock) {
  CListItemButton b;
  Make(b);
  b.SetAuxImage(Strip(10, 10, kFrames), 20, 2, 10, 10, 3, 0, 0, 0, 0);
  EXPECT_EQ(b.StartTimer(TRUE, 100), 1u);
  // A second start must not add another timer: after 100 the index is 1, not 2, and the next 200
  // step it to 2 and, with three frames, back to 0.
  EXPECT_EQ(b.StartTimer(TRUE, 100), 1u);
  platform::ui::AdvanceTimerClock(100);
  EXPECT_EQ(b.GetImageIndex(), 1);
  platform::ui::AdvanceTimerClock(200);
  EXPECT_EQ(b.GetImageIndex(), 0);
  EXPECT_EQ(b.StartTimer(FALSE, 0), 0u);
  platform::ui::AdvanceTimerClock(500);
  EXPECT_EQ(b.GetImageIndex(), 0);
}

TEST_F(ListItemButtonTest, AuxiliaryTextLines) {
  CListItemButton b;
  // GetAuxNthText gets no buffer size, so the caller must supply room for 250: a line of 400
  // characters is cut to 249 plus the terminator.
  TCHAR out[250];
  b.SetAuxText(u"one\ntwo\nthree");
  EXPECT_EQ(b.GetAuxNthText(2, out), 1);
  EXPECT_EQ(std::u16string(out), u"three");
  EXPECT_EQ(b.GetAuxNthText(0, out), 1);
  EXPECT_EQ(std::u16string(out), u"one");
  b.SetAuxText(u"one\ntwo");
  EXPECT_EQ(b.GetAuxNthText(2, out), 0);
  EXPECT_EQ(b.GetAuxNthText(-1, out), 0);
  EXPECT_EQ(b.GetAuxNthText(0, nullptr), 0);
  std::u16string longLine(400, u'가');
  b.SetAuxText((u"x\n" + longLine).c_str());
  EXPECT_EQ(b.GetAuxNthText(1, out), 1);
  EXPECT_EQ(tcslen(out), 249u);
  b.SetAuxText(nullptr);
  EXPECT_EQ(b.GetAuxNthText(0, out), 0);
}

TEST_F(ListItemButtonTest, SelectedAndCheckedBits) {
  struct Row {
    int startState;
    int selected;
    int checked;
    int state;
    int check;
  };
  // -1 leaves a part alone, 0 clears it, 1 sets it. Selected 0 clears bits 1 and 2, checked 0
  // clears 4 and 8, so 15 becomes 12 or 3. GetCheck gives 0 at 12 although bit 8 is set, so it is
  // no plain test of that bit.
  const Row rows[] = {
      {0, 1, 0, 2, 1}, {0, 0, 1, 8, 1},  {2, 0, 0, 0, 0},   {15, 0, -1, 12, 0},
      {15, -1, 0, 3, 0}, {0, 1, 1, 10, 1}, {0, -1, -1, 0, 0},
  };
  for (const Row& row : rows) {
    CListItemButton b;
    b.m_nState = row.startState;
    b.SetSelected(row.selected, row.checked, FALSE);
    EXPECT_EQ(b.GetState(), row.state) << row.startState << " " << row.selected << " " << row.checked;
    EXPECT_EQ(b.GetCheck(), row.check);
    EXPECT_EQ(b.m_nColorIndex, row.check);
  }
  CListItemButton c;
  c.m_nState = 2;
  // The arguments come in the reverse order of SetSelected: checked 1 adds 8, selected -1 keeps 2,
  // together 10.
  c.SetCheck2(1, -1, FALSE);
  EXPECT_EQ(c.GetState(), 10);
  EXPECT_EQ(c.m_nColorIndex, 1);
  c.SetCheck(0, FALSE);
  EXPECT_EQ(c.GetState(), 0);
  EXPECT_EQ(c.m_nColorIndex, 0);
}

TEST_F(ListItemButtonTest, TextsAndCreation) {
  CListItemButton b;
  Make(b, 0x20 | 0x10 | 0x2000);
  EXPECT_TRUE(b.GetStyle() & WS_BORDER);
  EXPECT_TRUE(b.GetStyle() & WS_GROUP);
  EXPECT_EQ(b.GetButtonStyle(), 9);
  b.SetText(u"main");
  EXPECT_EQ(std::u16string(b.GetMainText()), u"main");
  b.SetSubText(u"sub", TRUE, 3);
  EXPECT_EQ(b.m_nTextMode, 3);
  // Null removes the text, and the getter then gives null rather than an empty string.
  b.SetSubText(nullptr);
  EXPECT_EQ(b.GetSubText(), nullptr);
  b.MoveWindow(0, 0, 50, 30);
  EXPECT_EQ(CRect(b.m_rcMainText), CRect(0, 0, 50, 30));  // an empty text area becomes the client area
  b.SetMainTextColor(RGB(1, 2, 3));
  EXPECT_EQ(b.m_crMainText[1], RGB(1, 2, 3));
  EXPECT_EQ(b.PlayClickSound(), 0);
}

}  // namespace

// CBitmapSlider: position and pixel rules, painting from channel, active
// channel, thumb, masks and ticks, drag with and without offset, keys.
#include "bitmap_slider.h"

#include <QImage>
#include <string>
#include <vector>

#include "controls_fixture.h"
#include "platform/ui/controls.h"
#include "test_env.h"

using namespace controls_test;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kKey = RGB(255, 0, 255);

struct Call {
  UINT id;
  int code;
  int pos;
};
std::vector<Call> g_calls;
int Record(void* context, UINT id, int code, int pos, void* data) {
  g_calls.push_back({id, code, pos});
  return 0;
}

class SliderTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    g_calls.clear();
  }
  // The slider of the examples: 220 x 30, range 0 ... 10, margins 10 and 10, a 20 x 30 thumb.
  void Make(CBitmapSlider& s, bool active = true) {
    ASSERT_TRUE(s.Create(5, 5, 220, 30, &parent_, 77, 0x20));
    s.SetBitmapChannel(channel_, 220, 30, active ? static_cast<HBITMAP>(active_) : nullptr);
    s.SetBitmapThumb(thumb_, 20, 30);
    s.SetRange(0, 10);
    s.SetMargin(10, 0, 10, 0);
    s.SetClickedCallback(&parent_, &Record);
  }
  Solid channel_{220, 30, kRed};
  Solid active_{220, 30, kGreen};
  Solid thumb_{20, 30, kBlue};
};

TEST_F(SliderTest, PositionsAndPixels) {
  CBitmapSlider s;
  Make(s);
  const struct {
    int pos, pixel;
  } table[] = {{0, 20}, {5, 110}, {10, 200}, {1, 38}, {9, 182}};
  for (const auto& t : table) {
    EXPECT_EQ(s.Pos2Pixel(t.pos), t.pixel) << t.pos;
    EXPECT_EQ(s.Pixel2Pos(t.pixel), t.pos) << t.pixel;
  }
  EXPECT_EQ(s.Pixel2Pos(28), 0);  // 0.44 rounds down
  EXPECT_EQ(s.Pixel2Pos(29), 1);  // 0.5 rounds up
  EXPECT_EQ(s.Pixel2Pos(0), -1);  // the rule itself does not clamp

  // Clamping, and the result of SetPos.
  EXPECT_EQ(s.SetPos(12), 10);
  EXPECT_EQ(s.SetPos(-3), 0);
  EXPECT_EQ(s.SetNumber(7), 7);
  EXPECT_EQ(s.GetPos(), 7);
  EXPECT_EQ(s.SetPageSize(3), 20);
  int lo = -1, hi = -1;
  s.GetRange(lo, hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 10);

  // Vertical: the same rule on the heights.
  CBitmapSlider v;
  ASSERT_TRUE(v.Create(0, 40, 30, 220, &parent_, 78, 0x20));
  v.SetBitmapChannel(channel_, 30, 220);
  v.SetBitmapThumb(thumb_, 30, 20);
  v.SetVertical(TRUE);
  v.SetRange(0, 10);
  v.SetMargin(0, 10, 0, 10);
  EXPECT_EQ(v.Pos2Pixel(5), 110);
  EXPECT_EQ(v.Pixel2Pos(110), 5);

  // An empty range and no usable length give the first pixel and min.
  CBitmapSlider e;
  e.SetRange(4, 4);
  EXPECT_EQ(e.Pos2Pixel(4), 0);
  EXPECT_EQ(e.Pixel2Pos(50), 4);
  EXPECT_EQ(e.GetDrawWidth(), 0);
}

TEST_F(SliderTest, PaintsActiveChannelUpToTheThumbCentreAndTheThumb) {
  CBitmapSlider s;
  Make(s);
  s.SetPos(5);
  Shot shot(s.m_hWnd);
  ASSERT_TRUE(shot.Valid());
  ASSERT_EQ(shot.Width(), 220);
  EXPECT_EQ(shot.At(0, 15), kGreen);
  EXPECT_EQ(shot.At(99, 15), kGreen);
  EXPECT_EQ(shot.At(100, 15), kBlue);  // thumb at 110 - 10 ... 119
  EXPECT_EQ(shot.At(119, 29), kBlue);
  EXPECT_EQ(shot.At(120, 15), kRed);
  EXPECT_EQ(shot.At(219, 0), kRed);

  // Disabled: no thumb and no active part.
  s.Enable(FALSE);
  Shot off(s.m_hWnd);
  EXPECT_EQ(off.Count(kRed), 220 * 30);

  // Vertical sliders leave the active channel out.
  CBitmapSlider v;
  ASSERT_TRUE(v.Create(300, 0, 30, 220, &parent_, 79, 0x20));
  Solid vc(30, 220, kRed), va(30, 220, kGreen), vt(30, 20, kBlue);
  v.SetBitmapChannel(vc, 30, 220, va);
  v.SetBitmapThumb(vt, 30, 20);
  v.SetVertical(TRUE);
  v.SetRange(0, 10);
  v.SetMargin(0, 10, 0, 10);
  v.SetPos(5);
  Shot vs(v.m_hWnd);
  EXPECT_EQ(vs.At(15, 5), kRed);
  EXPECT_EQ(vs.At(15, 100), kBlue);
  EXPECT_EQ(vs.At(15, 119), kBlue);
  EXPECT_EQ(vs.At(15, 120), kRed);
  EXPECT_EQ(vs.Count(kGreen), 0);
}

TEST_F(SliderTest, WithoutChannelTheButtonFaceShows) {
  CBitmapSlider s;
  ASSERT_TRUE(s.Create(0, 0, 120, 30, &parent_, 1, 0x20));
  EXPECT_EQ(s.GetDrawWidth(), 30);  // height x height until a channel says otherwise
  s.SetBitmapThumb(thumb_, 10, 30);
  Shot shot(s.m_hWnd);
  ASSERT_EQ(shot.Width(), 120);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(shot.At(0, 0), kBlue);  // position 0: thumb at 0 ... 9
  EXPECT_EQ(shot.At(10, 10), face);
  EXPECT_EQ(shot.At(29, 29), face);

  // Null images draw nothing and never fail.
  EXPECT_EQ(s.SetBitmapThumb(nullptr, 10, 30), 1);
  EXPECT_EQ(s.SetBitmapChannel(nullptr, 0, 0), 1);
  Shot none(s.m_hWnd);
  EXPECT_EQ(none.At(0, 0), face);
  EXPECT_EQ(none.Count(kBlue), 0);
  EXPECT_FALSE(s.SetTickImage(u"/no/such/tick.png", 1, TRUE));
  EXPECT_FALSE(s.SetTickImage(nullptr, 1, TRUE));
  Shot still(s.m_hWnd);
  EXPECT_EQ(still.At(0, 0), face);
  EXPECT_EQ(s.SetBitmap(u"x.png"), 0);
  EXPECT_EQ(s.SendUserDecision(), 0);
  EXPECT_EQ(s.PrepareDC(), 0);
  EXPECT_EQ(s.RedrawWindow(TRUE), 0);
}

TEST_F(SliderTest, TransparentThumbAndChannelDrawThroughTheirMasks) {
  CBitmapSlider s;
  ASSERT_TRUE(s.Create(0, 0, 220, 30, &parent_, 2, 0x20));
  Solid channel(220, 30, kKey);
  channel.Fill(0, 10, 220, 10, kRed);  // a red band across a key-coloured channel
  Solid thumb(20, 30, kKey);
  thumb.Fill(5, 5, 10, 20, kBlue);
  s.SetBitmapChannel(channel, 220, 30, nullptr, TRUE, kKey);
  s.SetBitmapThumb(thumb, 20, 30, 1, nullptr, TRUE, 0xFF000000, 0, 0);  // key picked at (0, 0)
  s.SetRange(0, 10);
  s.SetMargin(10, 0, 10, 0);
  s.SetPos(5);
  Shot shot(s.m_hWnd);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(shot.At(50, 2), face);   // key pixels of the channel show the face
  EXPECT_EQ(shot.At(50, 15), kRed);  // the band
  EXPECT_EQ(shot.At(101, 15), kRed);   // the thumb's key pixels show the channel
  EXPECT_EQ(shot.At(101, 2), face);
  EXPECT_EQ(shot.At(110, 15), kBlue);  // its body
  EXPECT_EQ(shot.Count(kKey), 0);

  // The masks turned the key pixels of the caller's images black.
  COLORREF c = 0;
  BYTE a = 0;
  ASSERT_TRUE(platform::ui::GetBitmapPixel(thumb, 0, 0, &c, &a));
  EXPECT_EQ(c, RGB(0, 0, 0));
  ASSERT_TRUE(platform::ui::GetBitmapPixel(thumb, 6, 6, &c, &a));
  EXPECT_EQ(c, kBlue);
}

TEST_F(SliderTest, TicksEveryStepFromTheMinimum) {
  const std::string dir = korvath::testing::MakeTempDir("ticks");
  QImage tick(4, 6, QImage::Format_ARGB32);
  tick.fill(qRgba(0, 0, 0, 255));
  const std::string path = dir + "/tick.png";
  ASSERT_TRUE(tick.save(QString::fromStdString(path), "PNG"));
  const std::u16string wpath = QString::fromStdString(path).toStdU16String();

  CBitmapSlider s;
  ASSERT_TRUE(s.Create(0, 0, 220, 30, &parent_, 3, 0x20));
  s.SetBitmapChannel(channel_, 220, 30);
  s.SetBitmapThumb(thumb_, 20, 20);  // the thumb leaves the bottom rows free
  s.SetRange(0, 10);
  s.SetMargin(10, 0, 10, 0);
  EXPECT_TRUE(s.SetTickImage(wpath.c_str(), 2, TRUE));
  // spacing = (220 - 10 - 10 - 20) / 10 = 18; first at 18 / 2 + 4 / 2 = 11, then 2 x 18 apart.
  Shot shot(s.m_hWnd);
  EXPECT_EQ(shot.RunsInRow(29, RGB(0, 0, 0)), (std::vector<int>{11, 47, 83, 119, 155}));
  EXPECT_EQ(shot.At(11, 23), kRed);  // tick height 6: rows 24 ... 29
  EXPECT_EQ(shot.At(11, 24), RGB(0, 0, 0));

  // Show FALSE keeps them hidden; a step below 1 counts as 1.
  s.SetTickImage(wpath.c_str(), 0, TRUE);
  Shot every(s.m_hWnd);
  EXPECT_EQ(every.RunsInRow(29, RGB(0, 0, 0)).size(), 10u);
  s.SetTickImage(wpath.c_str(), 2, FALSE);
  Shot hidden(s.m_hWnd);
  EXPECT_TRUE(hidden.RunsInRow(29, RGB(0, 0, 0)).empty());
}

TEST_F(SliderTest, DragWithAndWithoutOffset) {
  CBitmapSlider s;
  Make(s);
  s.SetPos(5);
  // On the thumb, 6 pixels right of its centre: no jump.
  s.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Point(116, 10));
  EXPECT_TRUE(s.IsPressed());
  EXPECT_EQ(s.GetPos(), 5);
  EXPECT_TRUE(g_calls.empty());
  // Moving 36 pixels moves the centre to 146: position 7.
  s.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, Point(152, 10));
  EXPECT_EQ(s.GetPos(), 7);
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_EQ(g_calls[0].id, 77u);
  EXPECT_EQ(g_calls[0].code, 1);
  EXPECT_EQ(g_calls[0].pos, 7);
  // Far beyond the end: clamped to the last pixel.
  s.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, Point(400, 10));
  EXPECT_EQ(s.GetPos(), 10);
  s.SendMessage(WM_LBUTTONUP, 0, Point(400, 10));
  EXPECT_FALSE(s.IsPressed());
  ASSERT_EQ(g_calls.size(), 3u);
  EXPECT_EQ(g_calls[2].code, 2);
  EXPECT_EQ(g_calls[2].pos, 10);

  // On the channel away from the thumb: the centre jumps to the point.
  g_calls.clear();
  s.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Point(56, 10));
  EXPECT_EQ(s.GetPos(), 2);  // (56 - 20) / 180 x 10 + 0.5 = 2.5, floor 2
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_EQ(g_calls[0].code, 1);
  // While pressed the pressed image shows.
  Solid pressed(20, 30, RGB(1, 2, 3));
  s.SetBitmapThumb(thumb_, 20, 30, 1, pressed);
  Shot during(s.m_hWnd);
  EXPECT_EQ(during.At(s.Pos2Pixel(2), 15), RGB(1, 2, 3));
  s.SendMessage(WM_LBUTTONUP, 0, Point(56, 10));
  Shot after(s.m_hWnd);
  EXPECT_EQ(after.At(s.Pos2Pixel(2), 15), kBlue);

  // A release that ends no drag reports nothing; disabled and click-less sliders ignore the mouse.
  g_calls.clear();
  s.SendMessage(WM_LBUTTONUP, 0, Point(56, 10));
  s.EnableClick(FALSE);
  s.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Point(200, 10));
  s.EnableClick(TRUE);
  s.Enable(FALSE);
  s.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Point(200, 10));
  EXPECT_TRUE(g_calls.empty());
  EXPECT_EQ(s.GetPos(), 2);
  EXPECT_FALSE(s.IsPressed());

  // Disabling during a drag ends it.
  s.Enable(TRUE);
  s.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Point(200, 10));
  EXPECT_TRUE(s.IsPressed());
  s.Enable(FALSE);
  EXPECT_FALSE(s.IsPressed());
  EXPECT_NE(::GetCapture(), s.m_hWnd);
}

TEST_F(SliderTest, KeysMoveByOneByPageAndToTheEnds) {
  CBitmapSlider s;
  Make(s);
  s.SetRange(0, 100);
  s.SetPos(50);
  s.SetPageSize(20);
  const struct {
    UINT vk;
    int pos;
  } keys[] = {{VK_PRIOR, 30}, {VK_NEXT, 50}, {VK_RIGHT, 51}, {VK_DOWN, 52}, {VK_LEFT, 51},
              {VK_UP, 50},    {VK_END, 100}, {VK_NEXT, 100}, {VK_HOME, 0},  {VK_PRIOR, 0}};
  for (const auto& k : keys) {
    g_calls.clear();
    s.SendMessage(WM_KEYDOWN, k.vk, 0);
    EXPECT_EQ(s.GetPos(), k.pos) << k.vk;
    ASSERT_EQ(g_calls.size(), 1u) << k.vk;
    EXPECT_EQ(g_calls[0].code, 2);
    EXPECT_EQ(g_calls[0].pos, k.pos);
  }
  g_calls.clear();
  s.SendMessage(WM_KEYDOWN, 'A', 0);
  EXPECT_TRUE(g_calls.empty());
  s.Enable(FALSE);
  s.SendMessage(WM_KEYDOWN, VK_END, 0);
  EXPECT_EQ(s.GetPos(), 0);
  EXPECT_TRUE(g_calls.empty());

  // Every key is the slider's but Tab; focus is tracked.
  EXPECT_EQ(s.SendMessage(WM_GETDLGCODE, 0, 0), DLGC_WANTALLKEYS);
  EXPECT_EQ(s.SendMessage(WM_GETDLGCODE, VK_TAB, 0) & DLGC_WANTALLKEYS, 0);
  s.SendMessage(WM_SETFOCUS, 0, 0);
  EXPECT_TRUE(s.IsFocused());
  s.SendMessage(WM_KILLFOCUS, 0, 0);
  EXPECT_FALSE(s.IsFocused());
}

TEST_F(SliderTest, TextsDrawInTheirAreasWithTheirColours) {
  CBitmapSlider s;
  Make(s, false);
  s.SetBitmapThumb(nullptr, 0, 0);
  s.SetFontFace2(u"NanumGothic with a face name much longer than the field", 16, TRUE, 12, FALSE);
  s.SetMainTextArea(0, 0, 110, 30, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  s.SetMainTextColor(RGB(255, 255, 0));
  s.SetMainText(u"가나다", TRUE);
  s.SetSubTextArea(110, 0, 110, 30, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  s.SetSubTextColor(RGB(0, 255, 255));
  s.SetSubText(u"99", TRUE);
  Shot shot(s.m_hWnd);
  int mainLeft = 0, mainRight = 0, subLeft = 0, subRight = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 220; ++x) {
      const COLORREF c = shot.At(x, y);
      // Antialiased glyphs: count pixels close to the text colour.
      (x < 110 ? mainLeft : mainRight) += GetRValue(c) > 200 && GetGValue(c) > 200 && GetBValue(c) < 60;
      (x < 110 ? subLeft : subRight) += GetRValue(c) < 60 && GetGValue(c) > 200 && GetBValue(c) > 200;
    }
  EXPECT_GT(mainLeft, 10);
  EXPECT_EQ(mainRight, 0);
  EXPECT_GT(subRight, 3);
  EXPECT_EQ(subLeft, 0);
  s.SetMainText(u"", TRUE);
  s.SetSubText(nullptr, TRUE);
  Shot plain(s.m_hWnd);
  EXPECT_EQ(plain.Count(kRed), 220 * 30);
}

}  // namespace

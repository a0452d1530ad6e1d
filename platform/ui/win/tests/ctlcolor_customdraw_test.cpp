// Control colours of check boxes and sliders (WM_CTLCOLORSTATIC answered by the
// parent or, reflected, by the control's own CWnd) and the slider's
// NM_CUSTOMDRAW stages with CDRF_SKIPDEFAULT honoured.
#include "platform/ui/ctrls.h"
#include "platform/ui/gdi.h"
#include "ui_fixture.h"
#include "window_shot.h"

namespace {

using CtlColorTest = uitest::UiTest;
using korvath::testing::ColourAt;
using korvath::testing::GrabImage;
using korvath::testing::PixelOf;

const COLORREF kParent = RGB(200, 30, 30), kBrush = RGB(20, 40, 220), kMark = RGB(0, 180, 0);

struct Stage {
  DWORD stage;
  DWORD_PTR item;
  bool hasDc;
  RECT rc;
};

// A parent painted kParent that answers WM_CTLCOLORSTATIC with `brush` (and
// `text` as text colour, transparent text background) and NM_CUSTOMDRAW with the replies below; at a
// pre-paint it answers with CDRF_SKIPDEFAULT it fills the rectangle with kMark.
struct ColourParent {
  static inline HBRUSH brush = nullptr;
  static inline COLORREF text = CLR_INVALID;
  static inline int ctlColors = 0;
  static inline LRESULT prePaint = CDRF_DODEFAULT;
  static inline DWORD_PTR skipItem = 0;  // the part answered with CDRF_SKIPDEFAULT
  static inline std::vector<Stage> stages;
  static void Reset() {
    brush = nullptr;
    text = CLR_INVALID;
    ctlColors = 0;
    prePaint = CDRF_DODEFAULT;
    skipItem = 0;
    stages.clear();
  }
  static LRESULT CustomDraw(NMCUSTOMDRAW* cd) {
    stages.push_back({cd->dwDrawStage, cd->dwItemSpec, cd->hdc != nullptr, cd->rc});
    LRESULT reply = CDRF_DODEFAULT;
    if (cd->dwDrawStage == CDDS_PREPAINT) reply = prePaint;
    if (cd->dwDrawStage == CDDS_ITEMPREPAINT && cd->dwItemSpec == skipItem) reply = CDRF_SKIPDEFAULT;
    if ((cd->dwDrawStage & ~CDDS_ITEM) == CDDS_PREPAINT && (reply & CDRF_SKIPDEFAULT)) {
      HBRUSH mark = CreateSolidBrush(kMark);
      FillRect(cd->hdc, &cd->rc, mark);
      DeleteObject(mark);
    }
    return reply;
  }
  static LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
      case WM_CTLCOLORSTATIC:
        ++ctlColors;
        if (text != CLR_INVALID) SetTextColor(reinterpret_cast<HDC>(w), text);
        SetBkMode(reinterpret_cast<HDC>(w), TRANSPARENT);
        return reinterpret_cast<LRESULT>(brush);
      case WM_NOTIFY:
        if (reinterpret_cast<NMHDR*>(l)->code == NM_CUSTOMDRAW) return CustomDraw(reinterpret_cast<NMCUSTOMDRAW*>(l));
        return 0;
      default: return DefWindowProc(h, m, w, l);
    }
  }
  static LPCTSTR Class() {
    static HBRUSH back = CreateSolidBrush(kParent);
    static bool done = [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = &Proc;
      wc.lpszClassName = u"KvColourParent";
      wc.hbrBackground = back;
      return RegisterClass(&wc) != 0;
    }();
    (void)done;
    return u"KvColourParent";
  }
  static HWND Top() {
    return CreateWindowEx(0, Class(), u"p", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  }
};

HWND Child(HWND top, LPCTSTR cls, LPCTSTR text, DWORD style, int x, int y, int w, int h) {
  return CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, top, reinterpret_cast<HMENU>(3),
                        nullptr, nullptr);
}

// Pixels near `colour` inside a rectangle of the grab.
int CountNear(const QImage& shot, const QRect& r, COLORREF colour) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const COLORREF c = ColourAt(shot, x, y);
      if (std::abs(GetRValue(c) - GetRValue(colour)) < 40 && std::abs(GetGValue(c) - GetGValue(colour)) < 40 &&
          std::abs(GetBValue(c) - GetBValue(colour)) < 40)
        ++n;
    }
  return n;
}

TEST_F(CtlColorTest, ParentBrushFillsCheckBoxesAndSlidersAndAHollowOneShowsTheParent) {
  HBRUSH solid = CreateSolidBrush(kBrush);
  struct Case {
    HBRUSH brush;
    COLORREF background;
  } cases[] = {{solid, kBrush}, {static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH)), kParent}, {nullptr, kParent}};
  for (DWORD type : {static_cast<DWORD>(BS_CHECKBOX), static_cast<DWORD>(BS_AUTOCHECKBOX)}) {
    for (const Case& c : cases) {
      ColourParent::Reset();
      ColourParent::brush = c.brush;
      HWND top = ColourParent::Top();
      Child(top, WC_BUTTON, u"Hi", type, 10, 10, 120, 24);
      Child(top, TRACKBAR_CLASS, u"", TBS_AUTOTICKS, 10, 50, 150, 40);
      EXPECT_EQ(PixelOf(top, 125, 30), c.background) << type;  // right of the check box's text
      EXPECT_EQ(PixelOf(top, 11, 51), c.background) << type;   // the slider's corner
      EXPECT_EQ(PixelOf(top, 190, 95), kParent);                // outside both
      EXPECT_GE(ColourParent::ctlColors, 2);
      DestroyWindow(top);
    }
  }
  // The text colour of the DC becomes the check box's text colour.
  ColourParent::Reset();
  ColourParent::brush = solid;
  ColourParent::text = kMark;
  HWND top = ColourParent::Top();
  Child(top, WC_BUTTON, u"WWW", BS_AUTOCHECKBOX, 10, 10, 120, 24);
  EXPECT_GT(CountNear(GrabImage(top), QRect(30, 10, 100, 24), kMark), 5);
  DestroyWindow(top);
  ColourParent::Reset();
  DeleteObject(solid);
}

// An in-place check box and slider answer for themselves (reflected), as the
// property grid's controls do.
template <class Base>
class Reflecting : public Base {
 public:
  HBRUSH brush = nullptr;
  int customDraws = 0;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (message == WM_CTLCOLORSTATIC) {
      SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
      *result = reinterpret_cast<LRESULT>(brush);
      return TRUE;
    }
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == NM_CUSTOMDRAW) {
      ++customDraws;
      *result = CDRF_DODEFAULT;
      return TRUE;
    }
    return Base::OnChildNotify(message, wParam, lParam, result);
  }
};

TEST_F(CtlColorTest, ReflectedColourComesFromTheCheckBoxAndTheSliderThemselves) {
  ColourParent::Reset();
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, ColourParent::Class(), u"host", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
  Reflecting<CButton> check;
  Reflecting<CSliderCtrl> slider;
  check.brush = slider.brush = CreateSolidBrush(kBrush);
  ASSERT_TRUE(check.Create(u"Hi", WS_VISIBLE | BS_AUTOCHECKBOX, RECT{10, 10, 130, 34}, &host, 4));
  ASSERT_TRUE(slider.Create(WS_VISIBLE | TBS_AUTOTICKS, RECT{10, 50, 160, 90}, &host, 5));
  EXPECT_EQ(PixelOf(host.m_hWnd, 125, 30), kBrush);
  EXPECT_EQ(PixelOf(host.m_hWnd, 11, 51), kBrush);
  EXPECT_GE(slider.customDraws, 1);
  EXPECT_EQ(ColourParent::ctlColors, 0);  // the parent never heard of it
  EXPECT_TRUE(ColourParent::stages.empty());
  HBRUSH used = check.brush;
  check.brush = slider.brush = static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
  check.Invalidate();
  slider.Invalidate();
  EXPECT_EQ(PixelOf(host.m_hWnd, 125, 30), kParent);
  EXPECT_EQ(PixelOf(host.m_hWnd, 11, 51), kParent);
  host.DestroyWindow();
  DeleteObject(used);
}

TEST_F(CtlColorTest, SliderCustomDrawStagesAndSkippedParts) {
  ColourParent::Reset();
  HBRUSH solid = CreateSolidBrush(kBrush);
  ColourParent::brush = solid;
  ColourParent::prePaint = CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
  HWND top = ColourParent::Top();
  HWND slider = Child(top, TRACKBAR_CLASS, u"", TBS_AUTOTICKS, 10, 20, 150, 40);
  SendMessage(slider, TBM_SETPOS, TRUE, 50);
  const QImage drawn = GrabImage(top);
  // One paint: the pre-paint, the channel, tics and thumb, then the post-paint.
  ASSERT_GE(ColourParent::stages.size(), 5u);
  const std::vector<std::pair<DWORD, DWORD_PTR>> expected = {{CDDS_PREPAINT, 0},
                                                             {CDDS_ITEMPREPAINT, TBCD_CHANNEL},
                                                             {CDDS_ITEMPREPAINT, TBCD_TICS},
                                                             {CDDS_ITEMPREPAINT, TBCD_THUMB},
                                                             {CDDS_POSTPAINT, 0}};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(ColourParent::stages[i].stage, expected[i].first) << i;
    EXPECT_EQ(ColourParent::stages[i].item, expected[i].second) << i;
    EXPECT_TRUE(ColourParent::stages[i].hasDc);
  }
  EXPECT_EQ(ColourParent::stages[0].rc.right, 150);
  EXPECT_EQ(ColourParent::stages[0].rc.bottom, 40);
  const RECT thumb = ColourParent::stages[3].rc;
  ASSERT_LT(thumb.left, thumb.right);
  ASSERT_LT(thumb.top, thumb.bottom);
  const int tx = 10 + (thumb.left + thumb.right) / 2, ty = 20 + (thumb.top + thumb.bottom) / 2;
  EXPECT_NE(ColourAt(drawn, tx, ty), kBrush);  // the thumb is drawn over the background

  // The parent draws the thumb itself: the slider leaves it alone.
  ColourParent::skipItem = TBCD_THUMB;
  InvalidateRect(slider, nullptr, TRUE);
  EXPECT_EQ(PixelOf(top, tx, ty), kMark);
  EXPECT_EQ(PixelOf(top, 11, 21), kBrush);

  // The parent draws it all: nothing of the slider's own, not even its background.
  ColourParent::stages.clear();
  ColourParent::ctlColors = 0;
  ColourParent::prePaint = CDRF_SKIPDEFAULT;
  InvalidateRect(slider, nullptr, TRUE);
  const QImage skipped = GrabImage(top);
  EXPECT_EQ(ColourAt(skipped, tx, ty), kMark);
  EXPECT_EQ(ColourAt(skipped, 11, 21), kMark);
  EXPECT_EQ(ColourAt(skipped, 150, 55), kMark);
  EXPECT_EQ(ColourParent::ctlColors, 0);
  for (const Stage& s : ColourParent::stages) EXPECT_EQ(s.stage, static_cast<DWORD>(CDDS_PREPAINT));
  DestroyWindow(top);
  ColourParent::Reset();
  DeleteObject(solid);
}

}  // namespace

// CRulerWnd: ticks, labels, separators, hit tests and the drag notifications.
#include "ruler_wnd.h"

#include <cmath>
#include <vector>

#include "mem_dc.h"
#include "paint_probe.h"
#include "platform/base/tchar.h"
#include "platform/ui/shell.h"

using paint_probe::At;
using paint_probe::Grab;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr int kRulerId = 321;

// A parent that keeps a copy of every ruler notification it gets.
class Sink : public CWnd {
 public:
  std::vector<CRulerWnd::RULERWNDNOTIFYINFO> got;
  std::vector<WPARAM> ids;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr && hdr->code == RULER_NOTIFY_CODE) {
      got.push_back(*reinterpret_cast<const CRulerWnd::RULERWNDNOTIFYINFO*>(lParam));
      ids.push_back(wParam);
      if (result) *result = 7;
      return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, result);
  }
};

class RulerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    ASSERT_TRUE(sink_.CreateEx(0, paint_probe::ParentClass(), u"sink", WS_POPUP | WS_VISIBLE, 0, 0, 2200, 320,
                               nullptr, nullptr));
  }
  void TearDown() override {
    sink_.DestroyWindow();
    platform::ui::PumpMessages();
  }
  // The editor's horizontal ruler: 10 pixels per millimetre, 210 mm.
  void Make(CRulerWnd& ruler, DWORD style, int w, int h) {
    ruler.SetStyle(style);
    ruler.SetMilimeterPixel(10);
    ruler.SetMargin(210);
    ruler.SetSeperatorSize(4);
    ruler.SetBackGroundColor(kWhite);
    ruler.SetMilimeterLineColor(kBlack);
    ruler.SetTextColor(kRed);
    ASSERT_TRUE(ruler.Create(RULER_CLASS_NAME, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, w, h), &sink_, kRulerId));
  }
  static void Send(CWnd& w, UINT msg, int x, int y) {
    w.SendMessage(msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
  }
  Sink sink_;
};

// Rows (or columns) d = 2 ... reach - 1 inside the tick edge are tick-coloured.
int TickReach(int mm) { return mm % 10 == 0 ? 9 : (mm % 10 == 5 ? 6 : 4); }

TEST_F(RulerTest, DefaultsAndSetters) {
  CRulerWnd ruler;
  EXPECT_EQ(ruler.GetStyle(), 5u);
  EXPECT_EQ(ruler.GetMargin(), 500);
  EXPECT_EQ(ruler.GetMilimeterPixel(), 4);
  EXPECT_EQ(ruler.GetSeperatorSize(), 5);
  EXPECT_EQ(ruler.GetMultifyNumValue(), 100);
  EXPECT_EQ(ruler.GetZoom(), 1.0);
  EXPECT_EQ(ruler.GetBackGroundColor(), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(ruler.SetMargin(210), 1);
  EXPECT_EQ(ruler.SetStartSeperateSize(7), 1);
  EXPECT_EQ(ruler.SetMultifyNumValue(2.9), 1);
  EXPECT_EQ(ruler.GetMultifyNumValue(), 2);
  EXPECT_EQ(ruler.SendParentNotifyMessage(RULER_NOTIFY_MOVED, 1, 2, 3), -1);  // no window, no target
  WNDCLASS wc{};
  ASSERT_TRUE(GetClassInfo(nullptr, RULER_CLASS_NAME, &wc));
  EXPECT_EQ(wc.style & (CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS), static_cast<UINT>(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS));
}

TEST_F(RulerTest, PixelsAndMillimetres) {
  CRulerWnd ruler;
  Make(ruler, RULER_HORIZONTAL | RULER_BOTTOMALIGN, 2100, 22);
  const DWORD ex = ruler.GetExStyle();  // added on creation
  EXPECT_EQ(ex & (WS_EX_CLIENTEDGE | WS_EX_TRANSPARENT), static_cast<DWORD>(WS_EX_CLIENTEDGE | WS_EX_TRANSPARENT));
  EXPECT_EQ(ruler.GetClientPixelFromPos(25), 250);
  struct {
    int x, mm;
  } cases[] = {{14, 1}, {15, 2}, {0, 0}, {4, 0}, {5, 1}, {2100, 210}, {2105, 211 > 210 ? -1 : 0}, {-5, 0}, {-6, -1}};
  for (const auto& c : cases) EXPECT_EQ(ruler.GetMostPos(CPoint(c.x, 5)), c.mm) << c.x;
  ruler.SetStartSeperateSize(20);
  ruler.SetScrollPos(100);
  EXPECT_EQ(ruler.GetClientPixelFromPos(25), 170);
  EXPECT_EQ(ruler.GetMostPos(CPoint(170, 5)), 25);
  ruler.SetMilimeterPixel(0);
  EXPECT_EQ(ruler.GetMostPos(CPoint(170, 5)), -1);
}

TEST_F(RulerTest, TicksOfTheEditorsHorizontalRuler) {
  CRulerWnd ruler;
  Make(ruler, RULER_HORIZONTAL | RULER_BOTTOMALIGN, 2100, 22);
  const QImage shot = Grab(ruler);
  ASSERT_EQ(shot.width(), 2100);
  for (int mm = 0; mm < 210; ++mm) {
    const int x = mm * 10;
    for (int d = 1; d <= 9; ++d) {
      const bool tick = d >= 2 && d < TickReach(mm);
      ASSERT_EQ(At(shot, x, 22 - d), tick ? kBlack : kWhite) << "mm " << mm << " d " << d;
      ASSERT_EQ(At(shot, x + 5, 22 - d), kWhite) << "between ticks, mm " << mm << " d " << d;
    }
  }
  EXPECT_EQ(TickReach(25), 6);  // millimetre 25 at pixel 250 is a middle tick
}

// Labels: "%ld" of (mm / 10) * multiplier, centred in pixel - 20 ... pixel + 22, d = 10 ... 20.
TEST_F(RulerTest, CentimetreLabels) {
  CRulerWnd ruler;
  Make(ruler, RULER_HORIZONTAL | RULER_BOTTOMALIGN, 2100, 22);
  const QImage shot = Grab(ruler);

  // The label of millimetre 30 drawn as the rule says, on a context of its own.
  CDC mem;
  mem.CreateCompatibleDC(nullptr);
  CBitmap bitmap;
  bitmap.Attach(platform::ui::CreateBitmap32(42, 10, kWhite, 255));
  CBitmap* old = mem.SelectObject(&bitmap);
  LOGFONT lf{};
  lf.lfHeight = 70;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  tcsncpy(lf.lfFaceName, u"Arial", LF_FACESIZE - 1);
  CFont font;
  ASSERT_TRUE(font.CreatePointFontIndirect(&lf, &mem));
  mem.SelectObject(&font);
  mem.SetTextColor(kRed);
  mem.SetBkMode(TRANSPARENT);
  CRect r(0, 0, 42, 10);
  mem.DrawText(u"300", 3, &r, DT_CENTER);
  mem.SelectObject(old);
  const QImage expected = *platform::ui::ImageOf(bitmap);
  int red = 0;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 42; ++x) {
      const COLORREF want = paint_probe::ColourOf(expected.pixel(x, y));
      ASSERT_EQ(At(shot, 280 + x, 2 + y), want) << x << "," << y;
      red += want != kWhite;
    }
  EXPECT_GT(red, 10);
  // Nothing between the labels of 200 and 300, and nothing above them.
  for (int y = 0; y < 13; ++y)
    for (int x = 223; x < 280; ++x) ASSERT_EQ(At(shot, x, y), kWhite) << x << "," << y;
  for (int x = 0; x < 2100; ++x) ASSERT_EQ(At(shot, x, 0), kWhite) << x;

  // The multiplier changes the text: the label of 30 becomes "3".
  ruler.SetMultifyNumValue(1, TRUE);
  EXPECT_NE(Grab(ruler).copy(280, 2, 42, 10), shot.copy(280, 2, 42, 10));
}

struct EdgeCase {
  DWORD style;
  bool vertical;
  bool leading;  // ticks on the top (left) edge
};

TEST_F(RulerTest, TickEdgeFollowsTheStyle) {
  const EdgeCase cases[] = {
      {RULER_HORIZONTAL | RULER_BOTTOMALIGN, false, false},
      {RULER_HORIZONTAL | RULER_TOPALIGN, false, true},
      {RULER_HORIZONTAL, false, false},  // neither edge bit: bottom
      {RULER_HORIZONTAL | RULER_TOPALIGN | RULER_BOTTOMALIGN, false, false},
      {RULER_VERTICAL | RULER_BOTTOMALIGN, true, false},  // the editor's vertical ruler (style 9)
      {RULER_VERTICAL | RULER_TOPALIGN, true, true},
      {RULER_VERTICAL, true, false},
  };
  for (const EdgeCase& c : cases) {
    CRulerWnd ruler;
    if (c.vertical)
      Make(ruler, c.style, 22, 300);
    else
      Make(ruler, c.style, 300, 22);
    const QImage shot = Grab(ruler);
    for (int d = 1; d <= 10; ++d) {
      const int across = c.leading ? d : 22 - d;
      const COLORREF want = d >= 2 && d < 9 ? kBlack : kWhite;  // the long tick of millimetre 10, pixel 100
      const COLORREF got = c.vertical ? At(shot, across, 100) : At(shot, 100, across);
      ASSERT_EQ(got, want) << "style " << c.style << " d " << d;
    }
  }
}

// Vertical labels turn with the edge: upward from 3 below the tick (right edge),
// downward from 2 above it (left edge), 21 pixels inside the edge.
TEST_F(RulerTest, VerticalLabelsRunAlongTheRuler) {
  struct {
    DWORD style;
    int rowsFrom, rowsTo;    // where the label of millimetre 10 (pixel 100) lies
    int emptyFrom, emptyTo;  // rows without any label
    int colsFrom, colsTo;
  } cases[] = {
      {RULER_VERTICAL | RULER_BOTTOMALIGN, 70, 104, 104, 170, 0, 12},
      {RULER_VERTICAL | RULER_TOPALIGN, 98, 130, 30, 98, 10, 22},
  };
  for (const auto& c : cases) {
    CRulerWnd ruler;
    Make(ruler, c.style, 22, 300);
    const QImage shot = Grab(ruler);
    int inside = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 22; ++x) {
        if (GetGValue(At(shot, x, y)) > 128) continue;  // white or black
        if (GetRValue(At(shot, x, y)) < 128) continue;
        if (y >= c.emptyFrom && y < c.emptyTo) ADD_FAILURE() << "label pixel at " << x << "," << y;
        if (y >= c.rowsFrom && y < c.rowsTo) {
          EXPECT_TRUE(x >= c.colsFrom && x < c.colsTo) << x << "," << y;
          ++inside;
        }
      }
    EXPECT_GT(inside, 10) << c.style;
  }
}

TEST_F(RulerTest, ZoomScalesTicksOnly) {
  CRulerWnd ruler;
  Make(ruler, RULER_HORIZONTAL | RULER_BOTTOMALIGN, 600, 22);
  ruler.SetZoom(2.0, TRUE);
  const QImage shot = Grab(ruler);
  EXPECT_EQ(At(shot, 100, 22 - 5), kBlack);   // millimetre 5 at 50 * 2
  EXPECT_EQ(At(shot, 200, 22 - 8), kBlack);   // millimetre 10, long
  EXPECT_EQ(At(shot, 50, 22 - 2), kWhite);
  EXPECT_EQ(ruler.GetMostPos(CPoint(100, 5)), 10);  // hit tests stay unzoomed
}

TEST_F(RulerTest, BadPitchDrawsNoTicksAndFarScrollsStayCheap) {
  CRulerWnd ruler;
  Make(ruler, RULER_HORIZONTAL | RULER_BOTTOMALIGN, 300, 22);
  ruler.SetMargin(0x7FFFFFFF);
  for (int pixels : {0, -3}) {
    ruler.SetMilimeterPixel(pixels);
    ruler.Invalidate();
    const QImage shot = Grab(ruler);
    for (int x = 0; x < 300; ++x) ASSERT_EQ(At(shot, x, 22 - 3), kWhite) << pixels << " " << x;
  }
  ruler.SetMilimeterPixel(10);
  ruler.SetZoom(std::nan(""), TRUE);
  EXPECT_EQ(At(Grab(ruler), 100, 22 - 3), kWhite);
  ruler.SetZoom(1e-12, TRUE);  // every millimetre on pixel 0: ends at once
  EXPECT_EQ(At(Grab(ruler), 0, 22 - 3), kBlack);
  ruler.SetZoom(1.0);
  ruler.SetScrollPos(2000000000L);  // millimetre 200,000,000 at pixel 0
  ruler.Invalidate();
  const QImage far = Grab(ruler);
  EXPECT_EQ(At(far, 0, 22 - 8), kBlack);    // a long tick
  EXPECT_EQ(At(far, 50, 22 - 5), kBlack);   // a middle one
  EXPECT_EQ(At(far, 10, 22 - 3), kBlack);   // a short one
  EXPECT_EQ(At(far, 10, 22 - 4), kWhite);
}

TEST_F(RulerTest, SeparatorMarkersAndFixedOnes) {
  CRulerWnd ruler;
  Make(ruler, RULER_HORIZONTAL | RULER_BOTTOMALIGN, 2100, 22);
  EXPECT_EQ(ruler.AddSeperator(50, 1, RULER_SEP_FIXED, 0, kBlue, kYellow, 0, 210), 0);
  EXPECT_EQ(ruler.AddSeperator(100, 2, 0, 77, kBlue, kYellow, 0, 210), 1);
  EXPECT_EQ(ruler.AddSeperator(300, 3, 0, 0, kBlue, kYellow, 0, 400), 2);  // beyond the margin
  ruler.Invalidate();
  const QImage shot = Grab(ruler);
  // Marker of millimetre 50: x 496 ... 503, rows d = 2 ... 10 (y 12 ... 19), outlined in blue.
  for (int y = 12; y < 20; ++y) {
    EXPECT_EQ(At(shot, 496, y), kBlue) << y;
    EXPECT_EQ(At(shot, 503, y), kBlue) << y;
  }
  for (int x = 496; x < 504; ++x) {
    EXPECT_EQ(At(shot, x, 12), kBlue) << x;
    EXPECT_EQ(At(shot, x, 19), kBlue) << x;
  }
  EXPECT_EQ(At(shot, 497, 13), kYellow);  // fill outside the triangle
  EXPECT_EQ(At(shot, 500, 14), kBlue);    // the triangle's base, 2 inside the far side
  EXPECT_EQ(At(shot, 500, 18), kBlue);    // its apex, 2 inside the edge side
  EXPECT_EQ(At(shot, 495, 15), kWhite);
  EXPECT_EQ(At(shot, 504, 15), kWhite);

  EXPECT_EQ(ruler.SeperatorHitTest(CPoint(500, 15)), -1);  // fixed
  EXPECT_EQ(ruler.SeperatorHitTest(CPoint(1000, 15)), 2);
  EXPECT_EQ(ruler.SeperatorHitTest(CPoint(996, 12)), 2);
  EXPECT_EQ(ruler.SeperatorHitTest(CPoint(1004, 15)), -1);
  EXPECT_EQ(ruler.SeperatorHitTest(CPoint(1000, 11)), -1);
  EXPECT_EQ(ruler.SeperatorHitTest(CPoint(3000, 15)), -1);  // beyond the margin: never hit

  // A click on the fixed separator starts no drag.
  Send(ruler, WM_LBUTTONDOWN, 500, 15);
  Send(ruler, WM_MOUSEMOVE, 530, 15);
  Send(ruler, WM_LBUTTONUP, 530, 15);
  EXPECT_FALSE(ruler.IsDragging());
  EXPECT_TRUE(sink_.got.empty());
  EXPECT_EQ(ruler.GetSeperator(1)->nPos, 50);

  EXPECT_EQ(ruler.GetSeperator(2)->lParam, 77);
  EXPECT_EQ(ruler.DeleteSeperator(2), 1);
  EXPECT_EQ(ruler.DeleteSeperator(2), -1);
  EXPECT_EQ(ruler.GetSeperator(2), nullptr);
  EXPECT_EQ(ruler.DeleteAllSeperator(), 0);
  EXPECT_EQ(ruler.GetSeperatorCount(), 0);
}

TEST_F(RulerTest, DragNotifiesTheTarget) {
  CRulerWnd ruler;
  Make(ruler, RULER_HORIZONTAL | RULER_BOTTOMALIGN, 2100, 22);
  ruler.AddSeperator(100, 7, 0, 0, kBlue, kYellow, 20, 150);
  Grab(ruler);

  Send(ruler, WM_LBUTTONDOWN, 1000, 15);
  EXPECT_TRUE(sink_.got.empty());
  Send(ruler, WM_MOUSEMOVE, 1012, 15);  // millimetre 101
  ASSERT_EQ(sink_.got.size(), 1u);
  EXPECT_TRUE(ruler.IsDragging());
  EXPECT_EQ(At(Grab(ruler), 1010, 3), kBlack);  // the inverted line across the ruler
  Send(ruler, WM_MOUSEMOVE, 1013, 15);  // still 101: nothing new
  EXPECT_EQ(sink_.got.size(), 1u);
  Send(ruler, WM_MOUSEMOVE, 1030, 15);  // millimetre 103
  ASSERT_EQ(sink_.got.size(), 2u);
  const QImage during = Grab(ruler);
  EXPECT_EQ(At(during, 1010, 3), kWhite);  // the previous line is removed
  EXPECT_EQ(At(during, 1030, 3), kBlack);
  EXPECT_EQ(ruler.GetLastDragLine(), 103);
  // The cursor is kept between millimetres 20 and 150 of the client area.
  CRect clip = ruler.GetDragClipRect();
  ruler.ScreenToClient(&clip);
  EXPECT_EQ(clip, CRect(200, 0, 1501, 22));
  CRect held;
  ASSERT_TRUE(GetClipCursor(&held));
  EXPECT_EQ(held, ruler.GetDragClipRect());  // the window layer keeps the pointer there
  Send(ruler, WM_LBUTTONUP, 1030, 15);
  ASSERT_EQ(sink_.got.size(), 3u);
  EXPECT_TRUE(ruler.GetDragClipRect().IsRectEmpty());
  ASSERT_TRUE(GetClipCursor(&held));
  EXPECT_NE(held, CRect(200, 0, 1501, 22));  // freed: the whole screen again
  EXPECT_EQ(ruler.GetSeperator(7)->nPos, 103);

  struct Want {
    UINT kind;
    int newPos, oldPos;
  } want[] = {{RULER_NOTIFY_DRAGGING, 101, 100}, {RULER_NOTIFY_DRAGGING, 103, 100}, {RULER_NOTIFY_MOVED, 103, 100}};
  for (size_t i = 0; i < 3; ++i) {
    const auto& n = sink_.got[i];
    EXPECT_EQ(sink_.ids[i], static_cast<WPARAM>(kRulerId));
    EXPECT_EQ(n.hdr.hwndFrom, ruler.m_hWnd);
    EXPECT_EQ(n.hdr.idFrom, static_cast<UINT_PTR>(kRulerId));
    EXPECT_EQ(n.hdr.code, static_cast<UINT>(RULER_NOTIFY_CODE));
    EXPECT_EQ(n.nSubMessage, want[i].kind) << i;
    EXPECT_EQ(n.dwRulerStyle, static_cast<DWORD>(RULER_HORIZONTAL | RULER_BOTTOMALIGN));
    EXPECT_EQ(n.nSeperatorID, 7);
    EXPECT_EQ(n.nNewPos, want[i].newPos) << i;
    EXPECT_EQ(n.nOldPos, want[i].oldPos) << i;
    EXPECT_EQ(n.nParam1, 0);
    EXPECT_EQ(n.nParam2, 0);
  }
  // The ruler repainted: no line left.
  EXPECT_EQ(At(Grab(ruler), 1030, 3), kWhite);

  // Released at its own position: dragging reports, no move does.
  sink_.got.clear();
  Send(ruler, WM_LBUTTONDOWN, 1030, 15);
  Send(ruler, WM_MOUSEMOVE, 1040, 15);
  Send(ruler, WM_MOUSEMOVE, 1030, 15);
  Send(ruler, WM_LBUTTONUP, 1030, 15);
  ASSERT_EQ(sink_.got.size(), 2u);
  EXPECT_EQ(sink_.got[0].nSubMessage, static_cast<UINT>(RULER_NOTIFY_DRAGGING));
  EXPECT_EQ(sink_.got[1].nSubMessage, static_cast<UINT>(RULER_NOTIFY_DRAGGING));
  EXPECT_EQ(sink_.got[1].nOldPos, 103);
  EXPECT_FALSE(ruler.IsDragging());
  EXPECT_EQ(ruler.GetDraggingId(), -1);

  // A message target takes the notifications instead of the parent; the send's result comes back.
  Sink other;
  ASSERT_TRUE(other.CreateEx(0, paint_probe::ParentClass(), u"other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  ruler.SetMessageTarget(&other);
  sink_.got.clear();
  EXPECT_EQ(ruler.SendParentNotifyMessage(RULER_NOTIFY_MOVED, 7, 5, 4), 7);
  EXPECT_TRUE(sink_.got.empty());
  ASSERT_EQ(other.got.size(), 1u);
  other.DestroyWindow();
  EXPECT_EQ(ruler.SendParentNotifyMessage(RULER_NOTIFY_MOVED, 7, 5, 4), 7);  // a dead target: the parent again
  EXPECT_EQ(sink_.got.size(), 1u);
}

TEST_F(RulerTest, VerticalRulerDragsAlongItsHeight) {
  CRulerWnd ruler;
  Make(ruler, RULER_VERTICAL | RULER_BOTTOMALIGN, 22, 300);
  ruler.SetMargin(20);
  ruler.AddSeperator(10, 4, 0, 0, kBlue, kYellow, 0, 1000);
  const QImage shot = Grab(ruler);
  EXPECT_EQ(At(shot, 19, 96), kBlue);  // marker columns 12 ... 19 (22 - 10 up to 22 - 2), rows 96 ... 103
  EXPECT_EQ(At(shot, 12, 103), kBlue);
  EXPECT_EQ(ruler.SeperatorHitTest(CPoint(15, 100)), 4);
  Send(ruler, WM_LBUTTONDOWN, 15, 100);
  Send(ruler, WM_MOUSEMOVE, 15, 151);
  CRect clip = ruler.GetDragClipRect();
  ruler.ScreenToClient(&clip);
  EXPECT_EQ(clip, CRect(0, 0, 22, 201));  // never beyond the margin on a vertical ruler
  Send(ruler, WM_LBUTTONUP, 15, 151);
  ASSERT_EQ(sink_.got.size(), 2u);
  EXPECT_EQ(sink_.got[1].nNewPos, 15);
  EXPECT_EQ(ruler.GetSeperator(4)->nPos, 15);
}

TEST_F(RulerTest, FramesAndMemoryContextBackground) {
  CRulerWnd ruler;
  Make(ruler, RULER_HORIZONTAL | RULER_BOTTOMALIGN | RULER_3DRAISED, 300, 22);
  QImage shot = Grab(ruler);
  EXPECT_EQ(At(shot, 50, 0), RGB(0xE6, 0xE6, 0xE6));
  EXPECT_EQ(At(shot, 0, 11), RGB(0xE6, 0xE6, 0xE6));
  EXPECT_EQ(At(shot, 50, 21), RGB(0x64, 0x64, 0x64));
  EXPECT_EQ(At(shot, 299, 11), RGB(0x64, 0x64, 0x64));
  ruler.SetStyle(RULER_HORIZONTAL | RULER_BOTTOMALIGN | RULER_3DSUNKEN);
  ruler.Invalidate();
  shot = Grab(ruler);
  EXPECT_EQ(At(shot, 50, 0), RGB(0x64, 0x64, 0x64));
  EXPECT_EQ(At(shot, 50, 21), RGB(0xE6, 0xE6, 0xE6));
}

TEST(MemDCTest, CopiesTheCoveredRectangleBackOnce) {
  platform::ui::EnsureApplication();
  CDC target;
  target.CreateCompatibleDC(nullptr);
  CBitmap bitmap;
  bitmap.Attach(platform::ui::CreateBitmap32(40, 20, kWhite, 255));
  CBitmap* old = target.SelectObject(&bitmap);
  target.SetBkColor(kYellow);
  {
    const CRect part(10, 5, 30, 15);
    CMemDC mem(&target, &part, true);
    ASSERT_TRUE(mem.IsMemDC());
    mem.FillSolidRect(12, 6, 2, 2, kBlue);  // the target's coordinates
    EXPECT_EQ(target.GetPixel(12, 6), kWhite);  // nothing shows before the copy
  }
  EXPECT_EQ(target.GetPixel(12, 6), kBlue);
  EXPECT_EQ(target.GetPixel(20, 10), kYellow);  // the second form fills with the background colour
  EXPECT_EQ(target.GetPixel(9, 10), kWhite);    // outside the covered rectangle
  {
    CMemDC none(nullptr);
    EXPECT_EQ(none.GetSafeHdc(), nullptr);
  }
  target.SelectObject(old);
}

}  // namespace

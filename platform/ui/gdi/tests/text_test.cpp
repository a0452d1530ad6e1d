// Text drawn into memory DCs: placement by format, measuring, fonts, Korean.
#include <QFontInfo>

#include <cstring>
#include <vector>

#include "gdi_test_support.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_qt.h"

using gdi_test::Canvas;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

HFONT MakeFont(int height, const char16_t* face, int weight = FW_NORMAL) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfCharSet = HANGUL_CHARSET;
  std::memcpy(lf.lfFaceName, face, std::char_traits<char16_t>::length(face) * 2);
  return CreateFontIndirect(&lf);
}

// Text is drawn in a font that the test selects into the canvas and releases.
struct TextCanvas : Canvas {
  TextCanvas(int w, int h, int fontHeight = -20, const char16_t* face = u"Arial") : Canvas(w, h) {
    font = MakeFont(fontHeight, face);
    prevFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kRed);
  }
  ~TextCanvas() {
    SelectObject(dc, prevFont);
    DeleteObject(font);
  }
  HFONT font;
  HGDIOBJ prevFont;
};

TEST(GdiText, DrawTextPlacesTheTextByFormat) {
  struct Row {
    const char* name;
    UINT format;
    // Expected position of the ink box's centre relative to the rectangle: -1 near the
    // left/top edge, 0 centred, 1 near the right/bottom edge.
    int h, v;
  };
  const std::vector<Row> rows = {
      {"centre", DT_CENTER | DT_VCENTER | DT_SINGLELINE, 0, 0},
      {"top left", DT_LEFT | DT_TOP | DT_SINGLELINE, -1, -1},
      {"bottom right", DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, 1, 1},
      {"vcentre ignored without single line", DT_CENTER | DT_VCENTER, 0, -1},
  };
  for (const Row& r : rows) {
    TextCanvas c(200, 80);
    RECT rc{20, 10, 180, 70};
    const int height = DrawText(c.dc, u"Hello", -1, &rc, r.format);
    EXPECT_GT(height, 15) << r.name;
    const RECT ink = c.InkBox();
    ASSERT_GT(ink.right, ink.left) << r.name << ": nothing drawn";
    const int cx = (ink.left + ink.right) / 2, cy = (ink.top + ink.bottom) / 2;
    if (r.h == 0) {
      EXPECT_NEAR(cx, 100, 2) << r.name;
    }
    if (r.h < 0) {
      EXPECT_NEAR(ink.left, 20, 3) << r.name;
    }
    if (r.h > 0) {
      EXPECT_NEAR(ink.right, 180, 3) << r.name;
    }
    if (r.v == 0) {
      EXPECT_NEAR(cy, 40, 3) << r.name;
    }
    if (r.v < 0) {
      EXPECT_LT(ink.bottom, 36) << r.name;
    }
    if (r.v > 0) {
      EXPECT_GT(ink.top, 45) << r.name;
    }
    EXPECT_GE(ink.left, 20) << r.name;
    EXPECT_LE(ink.right, 180) << r.name;
    // The strongest pixel is the text colour.
    bool sawRed = false;
    for (int y = ink.top; y < ink.bottom && !sawRed; ++y)
      for (int x = ink.left; x < ink.right && !sawRed; ++x) sawRed = c.At(x, y) == kRed;
    EXPECT_TRUE(sawRed) << r.name;
  }
}

TEST(GdiText, MeasuringAgreesWithDrawing) {
  TextCanvas c(300, 100);
  SIZE ext{};
  ASSERT_TRUE(GetTextExtentPoint32(c.dc, u"Hello world", 11, &ext));
  EXPECT_GT(ext.cx, 60);
  EXPECT_GE(ext.cy, 20);

  RECT calc{10, 10, 10, 10};
  const int h = DrawText(c.dc, u"Hello world", -1, &calc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(calc.left, 10);
  EXPECT_EQ(calc.top, 10);
  EXPECT_NEAR(calc.right - calc.left, ext.cx, 1);
  EXPECT_EQ(calc.bottom - calc.top, h);
  EXPECT_EQ(c.InkBox().right, 0) << "DT_CALCRECT draws nothing";

  // Word breaking inside a narrow rectangle gives several lines.
  RECT narrow{0, 0, ext.cx * 2 / 3, 0};
  const int wrapped = DrawText(c.dc, u"Hello world", -1, &narrow, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_GE(wrapped, 2 * ext.cy - 2);
  EXPECT_LE(narrow.right, ext.cx * 2 / 3);

  // Mnemonic prefixes take no room; "&&" is one ampersand.
  SIZE plain{}, amp{};
  GetTextExtentPoint32(c.dc, u"ab", 2, &plain);
  GetTextExtentPoint32(c.dc, u"a&b", 3, &amp);
  RECT p1{0, 0, 0, 0}, p2{0, 0, 0, 0}, p3{0, 0, 0, 0};
  DrawText(c.dc, u"&ab", -1, &p1, DT_CALCRECT | DT_SINGLELINE);
  DrawText(c.dc, u"a&&b", -1, &p2, DT_CALCRECT | DT_SINGLELINE);
  DrawText(c.dc, u"&ab", -1, &p3, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_NEAR(p1.right, plain.cx, 1);
  EXPECT_NEAR(p2.right, amp.cx, 1);
  EXPECT_GT(p3.right, plain.cx);

  TEXTMETRIC tm{};
  ASSERT_TRUE(GetTextMetrics(c.dc, &tm));
  EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
  EXPECT_EQ(tm.tmHeight, ext.cy);
}

TEST(GdiText, LogFontHeights) {
  struct Row {
    LONG lfHeight;
    int minCell, maxCell;
  };
  // Negative: character height (cell is taller); positive: the cell itself.
  const std::vector<Row> rows = {{-20, 21, 30}, {20, 19, 21}, {-12, 12, 18}, {40, 39, 41}};
  for (const Row& r : rows) {
    TextCanvas c(10, 10, r.lfHeight);
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(c.dc, &tm));
    EXPECT_GE(tm.tmHeight, r.minCell) << r.lfHeight;
    EXPECT_LE(tm.tmHeight, r.maxCell) << r.lfHeight;
    if (r.lfHeight < 0) {
      EXPECT_NEAR(tm.tmHeight - tm.tmInternalLeading, -r.lfHeight, 1);
    }
  }
}

TEST(GdiText, OpaqueBackgroundClippingAndTextOut) {
  TextCanvas c(200, 60);
  SetBkMode(c.dc, OPAQUE);
  SetBkColor(c.dc, RGB(0, 0, 255));
  RECT rc{10, 10, 40, 40};
  DrawText(c.dc, u"Wide text that overflows", -1, &rc, DT_LEFT | DT_TOP | DT_SINGLELINE);
  const RECT ink = c.InkBox();
  EXPECT_EQ(c.At(12, 12), RGB(0, 0, 255)) << "the line's box takes the background colour";
  EXPECT_LE(ink.right, 40) << "clipped to the rectangle";
  EXPECT_GE(ink.left, 10);

  TextCanvas t(200, 60);
  SetTextAlign(t.dc, TA_RIGHT | TA_TOP);
  ASSERT_TRUE(TextOut(t.dc, 150, 20, u"Right", 5));
  const RECT r = t.InkBox();
  EXPECT_LE(r.right, 151);
  EXPECT_GT(r.right, 140);
  EXPECT_GE(r.top, 20);

  TextCanvas e(100, 40);
  SetBkColor(e.dc, RGB(0, 255, 0));
  const RECT fill{5, 5, 25, 15};
  ASSERT_TRUE(ExtTextOut(e.dc, 0, 0, ETO_OPAQUE, &fill, nullptr, 0, nullptr));
  EXPECT_EQ(e.At(5, 5), RGB(0, 255, 0));
  EXPECT_EQ(e.At(24, 14), RGB(0, 255, 0));
  EXPECT_EQ(e.At(25, 14), kWhite);
}

// Korean text must draw with the installed Korean face, not as empty boxes.
TEST(GdiText, KoreanTextDrawsWithTheNanumFace) {
  const char16_t* text = u"한글 로그인";
  TextCanvas windowsFace(200, 50, -24, u"굴림");
  TextCanvas nanum(200, 50, -24, u"NanumGothic");
  for (TextCanvas* c : {&windowsFace, &nanum}) {
    RECT rc{0, 0, 200, 50};
    DrawText(c->dc, text, -1, &rc, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  }
  const RECT ink = windowsFace.InkBox();
  ASSERT_GT(ink.right - ink.left, 40) << "nothing drawn";
  EXPECT_TRUE(*platform::ui::ImageOf(windowsFace.bmp) == *platform::ui::ImageOf(nanum.bmp))
      << "a face the system names falls back to NanumGothic for Hangul";
  EXPECT_EQ(QFontInfo(platform::ui::FontOf(nanum.font)).family(), QStringLiteral("NanumGothic"));

  // Two different syllables draw differently (missing glyphs would all be the same box).
  TextCanvas a(40, 40, -24, u"굴림"), b(40, 40, -24, u"굴림");
  RECT rc{0, 0, 40, 40};
  DrawText(a.dc, u"한", -1, &rc, DT_SINGLELINE);
  DrawText(b.dc, u"글", -1, &rc, DT_SINGLELINE);
  EXPECT_FALSE(*platform::ui::ImageOf(a.bmp) == *platform::ui::ImageOf(b.bmp));
}

TEST(GdiText, FrameworkClassesSelectAndRestore) {
  gdi_test::EnsureApp();
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  CBitmap bmp;
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dc, 100, 40));
  CBitmap* oldBmp = dc.SelectObject(&bmp);
  ASSERT_NE(oldBmp, nullptr);
  dc.FillSolidRect(0, 0, 100, 40, kWhite);
  CFont font;
  ASSERT_TRUE(font.CreatePointFont(120, u"Arial", &dc));  // 12 points at 96 dpi: 16 pixels
  LOGFONT lf{};
  font.GetLogFont(&lf);
  EXPECT_EQ(lf.lfHeight, -16);
  CFont* oldFont = dc.SelectObject(&font);
  ASSERT_NE(oldFont, nullptr);
  EXPECT_EQ(oldFont->m_hObject, GetStockObject(SYSTEM_FONT));
  CPen pen(PS_SOLID, 1, kRed);
  CPen* oldPen = dc.SelectObject(&pen);
  EXPECT_EQ(oldPen->m_hObject, GetStockObject(BLACK_PEN));
  dc.MoveTo(0, 39);
  dc.LineTo(100, 39);
  dc.SetTextColor(RGB(0, 0, 255));
  dc.SetBkMode(TRANSPARENT);
  const CSize ext = dc.GetTextExtent(u"abc", 3);
  EXPECT_GT(ext.cx, 10);
  dc.TextOut(0, 0, u"abc", 3);
  EXPECT_EQ(dc.GetPixel(50, 39), kRed);
  EXPECT_EQ(dc.SelectObject(oldPen)->m_hObject, pen.m_hObject);
  dc.SelectObject(oldFont);
  dc.SelectObject(oldBmp);
  platform::ui::ReleaseTemporaryGdiObjects();
}

}  // namespace

namespace {

// Printing map modes have y growing upwards; text still stands upright and
// scales with the mapping.
TEST(GdiText, TextStaysUprightInPrintingMapModes) {
  TextCanvas c(200, 120, -100);  // 10 mm high in MM_LOMETRIC: about 38 pixels at 96 dpi
  SetMapMode(c.dc, MM_LOMETRIC);
  RECT rc{0, 0, 500, -300};
  DrawText(c.dc, u"T", -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  const RECT ink = c.InkBox();
  ASSERT_GT(ink.bottom - ink.top, 20) << "scaled with the mapping";
  EXPECT_LT(ink.bottom - ink.top, 45);
  auto inkInRow = [&](int y) {
    int n = 0;
    for (int x = ink.left; x < ink.right; ++x) n += c.At(x, y) != kWhite;
    return n;
  };
  EXPECT_GT(inkInRow(ink.top + 1), 3 * inkInRow(ink.bottom - 2)) << "the bar of the T is at the top";
  EXPECT_NEAR((ink.top + ink.bottom) / 2, 57, 4);  // centred in the 113-pixel-high box
}

}  // namespace

// A tab moves the pen to the next stop from the tab origin; the result is the line's extent.
TEST(GdiText, TabbedTextOutStopsAtTheTabPositions) {
  struct Case {
    const char16_t* text;
    int positions;
    std::vector<INT> stops;
    int origin;
    int secondStart;  // where the text after the first tab starts
  };
  const std::vector<Case> cases = {
      {u"A\tB", 1, {50}, 10, 60},      // every 50 from x = 10
      {u"A\tB", 1, {50}, 0, 50},       // origin left of the text
      {u"A\tB", 2, {30, 90}, 10, 40},  // the first listed stop after the pen
  };
  for (const Case& c : cases) {
    TextCanvas whole(200, 40);
    const LONG r = TabbedTextOut(whole.dc, 10, 5, c.text, -1, c.positions, c.stops.data(), c.origin);
    TextCanvas tail(200, 40);
    TextOut(tail.dc, c.secondStart, 5, u"B", 1);
    const RECT b = tail.InkBox();
    const RECT all = whole.InkBox();
    EXPECT_EQ(all.right, b.right) << "B drawn at the stop";
    SIZE bSize{};
    GetTextExtentPoint32(tail.dc, u"B", 1, &bSize);
    EXPECT_EQ(LOWORD(r), c.secondStart + bSize.cx - 10);
    EXPECT_EQ(HIWORD(r), bSize.cy);
  }
  TextCanvas none(100, 40);
  EXPECT_EQ(TabbedTextOut(none.dc, 0, 0, nullptr, 3, 0, nullptr, 0), 0) << "no text";
}

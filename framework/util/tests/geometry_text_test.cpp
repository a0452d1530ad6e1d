/*
 * Checks the parsers that turn text into points, sizes, rectangles, boxes, point lists, colours,
 * addresses and floor indexes. Wide and 8-bit forms are tested side by side, and several cases
 * record where the two differ. A result of 0 does not mean that nothing was written: missing
 * values may come from a default or become 0 while those that were read are kept. The list parsers
 * instead return a count and hand over a block that the caller frees.
 */
#include "str_geometry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Empty items and "*" are skipped without using up a coordinate, so "*,7" puts 7 in x and takes y
// from the default. Simple arithmetic is worked out, as in "10+5" for 15. In "1;2" the separator
// is a comma, so only 1 is read and y becomes 0.
TEST(GeometryTextTest, PointsWithDefaults) {
  const POINT def{3, 4};
  struct Case {
    const TCHAR* text;
    const POINT* def;
    POINT point;
    int result;
  } cases[] = {
      {u"*,7", &def, {7, 4}, 0},  {u"5", &def, {5, 4}, 0},   {u"10+5,20", nullptr, {15, 20}, 1},
      {u",,1,,2", nullptr, {1, 2}, 1}, {u"", &def, {3, 4}, 0}, {u"1;2", nullptr, {1, 0}, 0},
  };
  for (const auto& c : cases) {
    POINT p{-9, -9};
    EXPECT_EQ(Str2Point(c.text, &p, u',', c.def), c.result);
    EXPECT_EQ(p.x, c.point.x);
    EXPECT_EQ(p.y, c.point.y);
  }
  POINT p{8, 9};
  EXPECT_EQ(Str2Point(nullptr, &p, u',', nullptr), 0);  // left as it was
  EXPECT_EQ(p.x, 8);
  EXPECT_EQ(Str2PointA("4*2;-1", &p, ';', nullptr), 1);
  EXPECT_EQ(p.x, 8);
  EXPECT_EQ(p.y, -1);

  FPoint_s f{};
  EXPECT_EQ(Str2FPoint(u"1.5,-2.25", &f, u',', nullptr), 1);
  EXPECT_DOUBLE_EQ(f.x, 1.5);
  EXPECT_DOUBLE_EQ(f.y, -2.25);
  FPoint_s fd{7.5, 8.5};
  EXPECT_EQ(Str2FPoint(u"*,2.5", &f, u',', &fd), 0);
  EXPECT_DOUBLE_EQ(f.x, 2.5);
  EXPECT_DOUBLE_EQ(f.y, 8.5);
  // The operator is in the first item, yet the second is read as an integer too: 1.9 becomes 1.
  EXPECT_EQ(Str2FPointA("2+2,1.9", &f, ',', nullptr), 1);  // integers with an operator
  EXPECT_DOUBLE_EQ(f.x, 4);
  EXPECT_DOUBLE_EQ(f.y, 1);
}

// An "x" or "X" divides width from height whatever separator is passed.
TEST(GeometryTextTest, Sizes) {
  SIZE s{};
  EXPECT_EQ(Str2Size(u"640x480", &s, nullptr, nullptr, u',', nullptr), 1);
  EXPECT_EQ(s.cx, 640);
  EXPECT_EQ(s.cy, 480);
  const SIZE def{1, 2};
  EXPECT_EQ(Str2Size(u"100", &s, nullptr, nullptr, u',', &def), 0);
  EXPECT_EQ(s.cx, 100);
  EXPECT_EQ(s.cy, 2);
  EXPECT_EQ(Str2Size(u"640X480", &s, nullptr, nullptr, u',', nullptr), 1);
  EXPECT_EQ(s.cy, 480);
  int a = -1, b = -1;
  // The pair after the colon goes to the two extra outputs. The next call has no such pair and
  // sets both back to 0.
  EXPECT_EQ(Str2Size(u"800x600:3/4", &s, &a, &b, u',', nullptr), 1);
  EXPECT_EQ(s.cx, 800);
  EXPECT_EQ(s.cy, 600);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 4);
  // Millimetres are stored in tenths, so 210mm becomes 2100.
  EXPECT_EQ(Str2SizeA("210mmx297mm", &s, &a, &b, ',', nullptr), 1);
  EXPECT_EQ(s.cx, 2100);
  EXPECT_EQ(s.cy, 2970);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  // Here "*5" is not a multiplication: the height stays 20 and 5 goes to the extra output.
  EXPECT_EQ(Str2SizeA("10,20*5", &s, &a, nullptr, ',', nullptr), 1);
  EXPECT_EQ(s.cy, 20);
  EXPECT_EQ(a, 5);

  int w = -1, h = -1;
  EXPECT_EQ(Str2Size2(u"1920x1080", &w, &h, u','), 1);
  EXPECT_EQ(w, 1920);
  EXPECT_EQ(h, 1080);
  EXPECT_EQ(Str2Size2(u"5", &w, &h, u','), 0);
  EXPECT_EQ(w, 5);
  EXPECT_EQ(h, 0);
  // Both outputs are required; a null width gives 0 although the text is complete.
  EXPECT_EQ(Str2Size2(u"5,6", nullptr, &h, u','), 0);

  FSize_s f{};
  EXPECT_EQ(Str2FSize(u"2.5x4", &f, u',', nullptr), 1);
  EXPECT_DOUBLE_EQ(f.cx, 2.5);
  EXPECT_DOUBLE_EQ(f.cy, 4);
}

TEST(GeometryTextTest, PointAndSize) {
  POINT p{};
  SIZE s{9, 9};
  EXPECT_EQ(Str2PointAndSize(u"10,20,300x200", &p, &s, u',', nullptr, nullptr), 1);
  EXPECT_EQ(p.x, 10);
  EXPECT_EQ(p.y, 20);
  EXPECT_EQ(s.cx, 300);
  EXPECT_EQ(s.cy, 200);
  const POINT dp{1, 2};
  const SIZE ds{50, 60};
  EXPECT_EQ(Str2PointAndSize(u"7", &p, &s, u',', &dp, &ds), 0);
  EXPECT_EQ(p.x, 7);
  EXPECT_EQ(p.y, 2);
  EXPECT_EQ(s.cx, 50);
  EXPECT_EQ(s.cy, 60);
  // Three values are enough for a result of 1 here, with the height filled from the default.
  EXPECT_EQ(Str2PointAndSizeA("1,2,30", &p, &s, ',', nullptr, &ds), 1);
  EXPECT_EQ(s.cx, 30);  // read
  EXPECT_EQ(s.cy, 60);  // missing: from the default
  // With no size asked for, the point alone makes the text complete.
  EXPECT_EQ(Str2PointAndSizeA("1,2", &p, nullptr, ',', nullptr, nullptr), 1);
}

TEST(GeometryTextTest, Rectangles) {
  RECT r{};
  int form = 0;
  EXPECT_EQ(Str2Rect(u"10,20,30,40", &r, u',', &form), 1);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.bottom, 40);
  EXPECT_EQ(form, 0);  // untouched without 'x'
  // The wide form stores the first four values but returns 0 because of the fifth; the 8-bit form
  // accepts the same text.
  EXPECT_EQ(Str2Rect(u"1,2,3,4,5", &r, u',', nullptr), 0);
  EXPECT_EQ(r.right, 3);
  EXPECT_EQ(r.bottom, 4);
  EXPECT_EQ(Str2RectA("1,2,3,4,5", &r, ',', nullptr), 1);
  // An "x" turns the last two numbers into a width and height, so right is 10 + 30 = 40 and bottom
  // is 20 + 40 = 60. The form output is set to 1 to report this.
  EXPECT_EQ(Str2Rect(u"10,20,30x40", &r, u',', &form), 1);
  EXPECT_EQ(form, 1);
  EXPECT_EQ(r.right, 40);
  EXPECT_EQ(r.bottom, 60);
  form = 0;
  std::string text = "10,20,30x40";
  EXPECT_EQ(Str2RectA(text.c_str(), &r, ',', &form), 1);
  EXPECT_EQ(form, 1);
  EXPECT_EQ(r.right, 40);
  EXPECT_EQ(r.bottom, 60);
  EXPECT_EQ(text, "10,20,30x40");  // the caller's text is not written to
  EXPECT_EQ(Str2Rect(u"", &r, u',', nullptr), 0);
  // Unlike in the point parser, an empty item keeps its place and counts as 0.
  EXPECT_EQ(Str2Rect(u"1,,3,4", &r, u',', nullptr), 1);
  EXPECT_EQ(r.top, 0);

  tagFRECT f{};
  EXPECT_EQ(Str2FRect(u"0.5;1;2;3;9", &f, u';', nullptr), 1);  // stops after four
  EXPECT_DOUBLE_EQ(f.left, 0.5);
  EXPECT_DOUBLE_EQ(f.bottom, 3);
  EXPECT_EQ(Str2FRectA("1,2,3X4", &f, ',', &form), 1);
  EXPECT_DOUBLE_EQ(f.right, 4);
  EXPECT_DOUBLE_EQ(f.bottom, 6);
  EXPECT_EQ(Str2FRectA("1,2", &f, ',', nullptr), 0);
}

// With commas only, the last two numbers are the right and bottom edges, and the box stores the
// differences: "10,20,5,30" gives width 5 - 10, clamped to 0, and height 30 - 20 = 10. With an "x"
// they are taken directly as width and height.
TEST(GeometryTextTest, Boxes) {
  Box_s b{};
  EXPECT_EQ(Str2Box(u"0,0,100x50", &b, u',', nullptr), 1);
  EXPECT_EQ(b.width, 100);
  EXPECT_EQ(b.height, 50);
  EXPECT_EQ(Str2Box(u"10,20,5,30", &b, u',', nullptr), 1);
  EXPECT_EQ(b.x, 10);
  EXPECT_EQ(b.y, 20);
  EXPECT_EQ(b.width, 0);  // negative clamped
  EXPECT_EQ(b.height, 10);
  const Box_s def{1, 2, 3, 4};
  // A missing edge or a "*" keeps the default size instead of computing one. In "9,8,20" the width
  // is 20 - 9 = 11 and the height stays 4, and the result is 1 only when the fourth number is
  // present.
  struct Case {
    const TCHAR* text;
    Box_s box;
    int result;
  } cases[] = {
      {u"", {1, 2, 3, 4}, 0},        {u"9", {9, 2, 3, 4}, 0},       {u"9,8", {9, 8, 3, 4}, 0},
      {u"9,8,20", {9, 8, 11, 4}, 0}, {u"9,8,*", {9, 8, 3, 4}, 0},   {u"9,,20,30", {9, 0, 11, 30}, 1},
  };
  for (const auto& c : cases) {
    Box_s o{-1, -1, -1, -1};
    EXPECT_EQ(Str2Box(c.text, &o, u',', &def), c.result);
    EXPECT_EQ(o.x, c.box.x);
    EXPECT_EQ(o.y, c.box.y);
    EXPECT_EQ(o.width, c.box.width);
    EXPECT_EQ(o.height, c.box.height);
  }
  Box_s keep{5, 6, 7, 8};
  EXPECT_EQ(Str2BoxA(nullptr, &keep, ',', nullptr), 0);
  EXPECT_EQ(keep.x, 5);  // the 8-bit form clears only for a text
  EXPECT_EQ(Str2Box(nullptr, &keep, u',', nullptr), 0);
  EXPECT_EQ(keep.x, 0);
  FBox_s f{};
  EXPECT_EQ(Str2FBox(u"0.5,1,2x3.5", &f, u',', nullptr), 1);
  EXPECT_DOUBLE_EQ(f.width, 2);
  EXPECT_DOUBLE_EQ(f.height, 3.5);
}

// An incomplete last item such as "5" is dropped from the count. Each list must be freed before
// the pointer is reused, because the next call overwrites it.
TEST(GeometryTextTest, PointLists) {
  POINT* pts = nullptr;
  EXPECT_EQ(Str2PointArray(u"1,2;3,4;5", &pts, u',', u';'), 2);
  ASSERT_NE(pts, nullptr);
  EXPECT_EQ(pts[0].x, 1);
  EXPECT_EQ(pts[0].y, 2);
  EXPECT_EQ(pts[1].x, 3);
  EXPECT_EQ(pts[1].y, 4);
  std::free(pts);
  EXPECT_EQ(Str2PointArray(u"1,2;3,4;", &pts, u',', u';'), 2);
  std::free(pts);
  // When no point is found the pointer is set to null, so there is nothing to free.
  EXPECT_EQ(Str2PointArray(u"5", &pts, u',', u';'), 0);
  EXPECT_EQ(pts, nullptr);
  // "7,8" has no ' ': not a point. ",3" is one item, read as a value of 0.
  EXPECT_EQ(Str2PointArrayA("1 2|,3|7,8", &pts, ' ', '|'), 2);
  EXPECT_EQ(pts[0].x, 1);
  EXPECT_EQ(pts[0].y, 2);
  EXPECT_EQ(pts[1].x, 0);
  EXPECT_EQ(pts[1].y, 0);
  std::free(pts);
  FPoint_s* f = nullptr;
  EXPECT_EQ(Str2FPointArray(u"0.5,1.5;2,3", &f, u',', u';'), 2);
  EXPECT_DOUBLE_EQ(f[0].x, 0.5);
  EXPECT_DOUBLE_EQ(f[1].y, 3);
  std::free(f);
  EXPECT_EQ(Str2FPointArrayA("1.25:2", &f, ':', ';'), 1);
  EXPECT_DOUBLE_EQ(f[0].x, 1.25);
  std::free(f);
}

// Digits alone are decimal unless the hex flag is set, while a hex letter, "0x" or "#" makes the
// wide form read hex. A short "#FF" fills red only, but a single digit fails and gives the default
// colour.
TEST(GeometryTextTest, Colours) {
  struct Case {
    const TCHAR* text;
    BOOL hex;
    COLORREF colour;
    int result;
  } cases[] = {
      {u"112233", FALSE, 112233, 1},          {u"A0B0C0", FALSE, RGB(0xA0, 0xB0, 0xC0), 1},
      {u"0x0000FF", FALSE, RGB(0, 0, 255), 1}, {u"#F", FALSE, 0xABCDEF, 0},
      {u"#FF8000", FALSE, RGB(255, 128, 0), 1}, {u"#FF", FALSE, RGB(255, 0, 0), 1},
      {u"112233", TRUE, RGB(0x11, 0x22, 0x33), 1}, {u"", TRUE, 0xABCDEF, 0},
  };
  for (const auto& c : cases) {
    COLORREF v = 1;
    EXPECT_EQ(Str2Color(c.text, &v, 0xABCDEF, c.hex), c.result);
    EXPECT_EQ(v, c.colour);
  }
  BYTE r = 9, g = 9, b = 9;
  EXPECT_EQ(Str2Color3(u"#FF8000", &r, &g, &b, FALSE), 1);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 128);
  EXPECT_EQ(b, 0);
  // There is no default colour here, so a failure writes 0 over the earlier 255.
  EXPECT_EQ(Str2Color3A("", &r, &g, &b, FALSE), 0);
  EXPECT_EQ(r, 0);
  // A COLORREF keeps red in its lowest byte and blue in its third, so 65536, which is 0x010000,
  // has blue 1.
  EXPECT_EQ(Str2Color3A("65536", &r, nullptr, &b, FALSE), 1);  // decimal COLORREF
  EXPECT_EQ(b, 1);

  COLORREF v = 0;
  EXPECT_EQ(Str2ColorA("#102030", &v, 7, FALSE), 1);
  EXPECT_EQ(v, RGB(0x10, 0x20, 0x30));
  // The 8-bit form wants all six digits after "#"; five give the default.
  EXPECT_EQ(Str2ColorA("#10203", &v, 7, FALSE), 0);
  EXPECT_EQ(v, 7u);
  EXPECT_EQ(Str2ColorA("255", &v, 7, FALSE), 1);
  EXPECT_EQ(v, 255u);
  EXPECT_EQ(Str2ColorA("0x112233", &v, 7, TRUE), 1);  // "0x" is not a prefix here: it is red
  EXPECT_EQ(v, RGB(0x00, 0x11, 0x22));
  EXPECT_EQ(Str2ColorIntA("#AABBCC", &v, 7), 1);
  EXPECT_EQ(v, RGB(0xAA, 0xBB, 0xCC));
  EXPECT_EQ(Str2ColorIntA("1234", &v, 7), 1);
  EXPECT_EQ(v, 1234u);
  EXPECT_EQ(Str2ColorIntA("#ABC", &v, 7), 0);
  EXPECT_EQ(v, 7u);
}

// Each part shifts the earlier ones up by 8 bits, and the flag selects hex parts. For "300.1", 300
// is 0x12C, of which 0x2C remains.
TEST(GeometryTextTest, AddressesAndFloors) {
  EXPECT_EQ(Str2IPNum(u"192.168.0.1", u'.', FALSE), 0xC0A80001ull);
  EXPECT_EQ(Str2IPNumA("10.0.0.1", '.', FALSE), 0x0A000001ull);
  EXPECT_EQ(Str2IPNum(u"00:1A:2B:3C:4D:5E", u':', TRUE), 0x001A2B3C4D5Eull);
  EXPECT_EQ(Str2IPNumA("1.2.3.4.5.6.7.8.9", '.', FALSE), 0x0102030405060708ull);  // at most eight
  EXPECT_EQ(Str2IPNumA("300.1", '.', FALSE), 0x2C01ull);  // low 8 bits
  EXPECT_EQ(Str2IPNum(u"", u'.', FALSE), 0ull);
  EXPECT_EQ(Str2IPNum(nullptr, u'.', TRUE), 0ull);

  // Ground level is index 30 and each floor is two steps away: "10f" is 30 + 2 * 10 = 50 and "b3"
  // is 30 - 2 * 3 = 24. "M1" takes the odd index 29 in between.
  struct Case {
    const char* text;
    int index;
  } floors[] = {{"1F", 32}, {"B1", 28}, {"L", 30}, {"M1", 29}, {"L0", 30}, {"10f", 50}, {"b3", 24}};
  for (const auto& c : floors) EXPECT_EQ(Str2FloorIndex(c.text), c.index) << c.text;
  // Odd indexes have no name of their own: 33 gives "1F" just like 32, and 29 gives "B0", so "M1"
  // does not survive a round trip.
  struct Name {
    int index;
    const char* name;
  } names[] = {{30, "L0"}, {32, "1F"}, {33, "1F"}, {28, "B1"}, {29, "B0"}, {24, "B3"}};
  for (const auto& n : names) {
    char out[32];
    EXPECT_EQ(StrGetFloorName(n.index, out), static_cast<int>(std::string(n.name).size()));
    EXPECT_STREQ(out, n.name);
  }
  char out[32];
  StrGetFloorName(30, out);
  EXPECT_EQ(Str2FloorIndex(out), 30);
}

}  // namespace

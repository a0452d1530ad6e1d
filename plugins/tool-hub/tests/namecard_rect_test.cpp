// The name-card capture rules: position texts, the bounding rectangle of the
// areas in use, which rows get a capture window, and the crop clipped to the
// capture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture_rect.h"

namespace {

using siltra::card_area_s;

// Compares edge by edge, so a failure names the edge that is off.
void ExpectRect(const RECT& r, int left, int top, int right, int bottom) {
  EXPECT_EQ(r.left, left);
  EXPECT_EQ(r.top, top);
  EXPECT_EQ(r.right, right);
  EXPECT_EQ(r.bottom, bottom);
}

// The text holds a width and a height while a RECT holds the far edges, so the parser has to add:
// "100, 200, 30 x 40" gives right 130 and bottom 240. Text that does not fit the form gives the
// all-zero rectangle.
TEST(NameCardRect, PositionTextReadsLeftTopWidthHeight) {
  struct Case {
    const char16_t* pos;
    RECT want;
  } cases[] = {
      {u"10, 10, 50 x 20", {10, 10, 60, 30}},
      {u"100, 200, 30 x 40", {100, 200, 130, 240}},
      {u"-5, 7, 3 x 4", {-5, 7, -2, 11}},
      {u"", {0, 0, 0, 0}},
      {u"abc", {0, 0, 0, 0}},
      {u"1, 2, 3", {0, 0, 0, 0}},  // three values are not a position
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pos, c.pos + std::char_traits<char16_t>::length(c.pos)));
    const RECT r = siltra::CardPosRect(c.pos);
    ExpectRect(r, c.want.left, c.want.top, c.want.right, c.want.bottom);
  }
  // The right edge lies left of the left one here: |10 - 30| = 20 and |25 - 40| = 15. The first
  // corner is written as given, not moved to the smaller one.
  EXPECT_EQ(siltra::CardPosText(30, 40, 10, 25), u"30, 40, 20 x 15");  // sizes are absolute
  EXPECT_EQ(siltra::CardPosText(1, 2, 101, 52), u"1, 2, 100 x 50");
}

TEST(NameCardRect, BoundingRectangleOfTheAreasInUse) {
  struct Case {
    const char* name;
    std::vector<card_area_s> rows;
    RECT want;
    // Counts the rows flagged as in use, even those whose text or size keeps them out of the
    // rectangle.
    int inUse;
  } cases[] = {
      {"two areas", {{true, 4001, u"10, 10, 50 x 20"}, {true, 4002, u"100, 200, 30 x 40"}}, {10, 10, 130, 240}, 2},
      {"unused first row far left",
       {{false, 4001, u"0, 0, 500 x 500"}, {true, 4002, u"40, 50, 10 x 10"}, {true, 4003, u"60, 30, 5 x 5"}},
       {40, 30, 65, 60},
       2},
      {"rows in use without positions", {{true, 4000, u""}, {true, 4001, u""}, {false, 4002, u""}}, {0, 0, 0, 0}, 2},
      {"a zero width or height takes no part",
       {{true, 4001, u"5, 5, 0 x 10"}, {true, 4002, u"5, 5, 10 x 0"}, {true, 4003, u"20, 20, 2 x 2"}},
       {20, 20, 22, 22},
       3},
      {"nothing", {}, {0, 0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts at -1 so that even the empty list must write its 0.
    int inUse = -1;
    const RECT r = siltra::CardBoundingRect(c.rows, &inUse);
    ExpectRect(r, c.want.left, c.want.top, c.want.right, c.want.bottom);
    EXPECT_EQ(inUse, c.inUse);
  }
}

// The id must be above 4000 and the rectangle must have some width. The edges are not treated
// alike: a left of 0 is accepted with top 1, but a top of 0 is refused with left 10, as is a left
// of -1.
TEST(NameCardRect, OnlyIdsAboveTheDefaultWithAPositionGetAWindow) {
  struct Case {
    int id;
    RECT r;
    bool want;
  } cases[] = {
      {4001, {10, 10, 60, 30}, true},  {4000, {10, 10, 60, 30}, false}, {3999, {10, 10, 60, 30}, false},
      {4002, {0, 1, 5, 5}, true},      {4002, {-1, 10, 5, 20}, false},  {4002, {10, 0, 60, 30}, false},
      {4002, {10, 10, 10, 30}, false}, {4002, {0, 0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(siltra::CardWantsWindow(c.id, c.r), c.want) << c.r.left << "," << c.r.top << "," << c.r.right;
  }
}

// The crop starts at (0, 0) and is at most 100 by 20, each side cut separately to the capture: 300
// x 5 gives 100 x 5. A side of zero or less empties the whole rectangle, so -3 x 10 gives all
// zeros and not a height of 10.
TEST(NameCardRect, CropIsTheTopLeftClippedToTheCapture) {
  struct Case {
    int width, height;
    RECT want;
  } cases[] = {
      {120, 230, {0, 0, 100, 20}},                            // the two-area capture: screen (10, 10) to (110, 30)
      {100, 20, {0, 0, 100, 20}},  {40, 12, {0, 0, 40, 12}},  // a small capture: never a read outside the picture
      {300, 5, {0, 0, 100, 5}},    {0, 50, {0, 0, 0, 0}},    {50, 0, {0, 0, 0, 0}}, {-3, 10, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const RECT r = siltra::CardCropRect(c.width, c.height);
    ExpectRect(r, c.want.left, c.want.top, c.want.right, c.want.bottom);
  }
}

}  // namespace

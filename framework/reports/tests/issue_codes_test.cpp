// Issue code texts, the drop-down fillers and the tracker code converters,
// each as one table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kits/report/report_model.h"
#include "work_issues.h"

namespace {

// Checks number-to-text, drop-down and converter tables by walking local arrays of rows whose
// function pointers are called in a loop, so a new code needs a new row and no new logic. A null
// text becomes a visible marker, which makes a lookup that returns null fail its comparison
// instead of crashing the string constructor. Drop-down lists are copied out as caption and value
// pairs, so order and duplicates count. Converters run in both directions with the tracker number
// as first argument, and the last tests cover user levels and half-hour times.
std::u16string Text(LPCTSTR t) { return t ? std::u16string(t) : u"<null>"; }

// Gives the two-argument category lookup the one-argument shape the row's function pointer needs.
// The fixed second argument also acts as a probe: numbers 0 and 12 are expected to give empty
// text, so a lookup that handed this argument back would fail.
LPCTSTR CategoryText(int n) { return GfxGetRedmineIssueCategoryText(n, u"ignored"); }

TEST(IssueCodes, TextsOfEveryNumberAndTheNeighbours) {
  struct Row {
    LPCTSTR (*fn)(int);
    int number;
    std::u16string text;
  };
  // Besides its valid numbers, each of the status, Redmine priority and category lookups gets the
  // number just below and just above its range. Status runs from 1 to 7, so 0, 8 and -1 must come
  // back as empty text and not as null, which Text would show as its marker.
  const Row rows[] = {
      {GfxGetRedmineIssueStatusText, 1, u"신규"},     {GfxGetRedmineIssueStatusText, 2, u"진행중"},
      {GfxGetRedmineIssueStatusText, 3, u"해결"},     {GfxGetRedmineIssueStatusText, 4, u"의견"},
      {GfxGetRedmineIssueStatusText, 5, u"완료"},     {GfxGetRedmineIssueStatusText, 6, u"거절"},
      {GfxGetRedmineIssueStatusText, 7, u"보류"},     {GfxGetRedmineIssueStatusText, 0, u""},
      {GfxGetRedmineIssueStatusText, 8, u""},         {GfxGetRedmineIssueStatusText, -1, u""},
      {GfxGetRedmineIssuePriorityText, 1, u"낮음"},   {GfxGetRedmineIssuePriorityText, 2, u"보통"},
      {GfxGetRedmineIssuePriorityText, 3, u"높음"},   {GfxGetRedmineIssuePriorityText, 4, u"긴급"},
      {GfxGetRedmineIssuePriorityText, 5, u"즉시"},   {GfxGetRedmineIssuePriorityText, 6, u""},
      {GfxGetRedmineIssuePriorityText, 0, u""},       {GfxGetIssuePriorityText, 1, u"낮음"},
      {GfxGetIssuePriorityText, 5, u"즉시"},          {GfxGetIssuePriorityText, 6, u""},
      {CategoryText, 1, u"버그"},                     {CategoryText, 2, u"새기능"},
      {CategoryText, 3, u"지원"},                     {CategoryText, 4, u"개선"},
      {CategoryText, 5, u"인수인계"},                 {CategoryText, 6, u"외근"},
      {CategoryText, 7, u"회의/협의"},                {CategoryText, 8, u"기획/디자인"},
      {CategoryText, 9, u"구매/발주"},                {CategoryText, 10, u"납품"},
      {CategoryText, 11, u"인재채용"},                {CategoryText, 12, u""},
      {CategoryText, 0, u""},
  };
  for (const Row& r : rows) EXPECT_EQ(r.text, Text(r.fn(r.number))) << r.number;
  // A null second argument must be accepted for a known number. The wrapper above cannot test this
  // because it passes a fixed text.
  EXPECT_EQ(u"버그", Text(GfxGetRedmineIssueCategoryText(1, nullptr)));
}

std::vector<std::pair<std::u16string, DWORD_PTR>> Listed(CXTPReportRecordItemEditOptions& o) {
  std::vector<std::pair<std::u16string, DWORD_PTR>> out;
  auto* c = o.GetConstraints();
  for (int i = 0; i < c->GetCount(); ++i)
    out.emplace_back(std::u16string(c->GetAt(i)->m_strConstraint.GetString()), c->GetAt(i)->m_dwData);
  return out;
}

TEST(IssueCodes, FillersReplaceTheListAndSetTheFlags) {
  using Fill = int (*)(CXTPReportRecordItemEditOptions*, int, int);
  struct Row {
    Fill fn;
    // Expected return value, which is not the list length in every row: the first three fillers
    // return 7, 5 and 11 for as many entries, while the done ratio filler returns 0 after adding
    // eleven.
    int result;
    std::vector<std::pair<std::u16string, DWORD_PTR>> items;
  };
  // The order of the entries is part of the contract. Priorities are listed as 3, 2, 1, 4, 5 and
  // not by number. Category 1 also has a different caption here than the one the text lookup gives
  // for the same number.
  const Row rows[] = {
      {GfxFillRedmineIssueStatusConstraints,
       7,
       {{u"신규", 1}, {u"진행중", 2}, {u"해결", 3}, {u"의견", 4}, {u"완료", 5}, {u"거절", 6}, {u"보류", 7}}},
      {GfxFillRedmineIssuePriorityConstraints,
       5,
       {{u"높음", 3}, {u"보통", 2}, {u"낮음", 1}, {u"긴급", 4}, {u"즉시", 5}}},
      {GfxFillRedmineIssueCategoryConstraints,
       11,
       {{u"결함", 1},
        {u"새기능", 2},
        {u"지원", 3},
        {u"개선", 4},
        {u"인수인계", 5},
        {u"외근", 6},
        {u"회의/협의", 7},
        {u"기획/디자인", 8},
        {u"구매/발주", 9},
        {u"납품", 10},
        {u"인재채용", 11}}},
      {GfxFillIssueDoneRatioConstraints,
       0,
       {{u"0", 0},
        {u"10", 10},
        {u"20", 20},
        {u"30", 30},
        {u"40", 40},
        {u"50", 50},
        {u"60", 60},
        {u"70", 70},
        {u"80", 80},
        {u"90", 90},
        {u"100", 100}}},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(0, r.fn(nullptr, 1, 1));
    CXTPReportRecordItemEditOptions o;
    // The options start with a stale entry and with both flags opposite to what the first call
    // asks for. A filler that appended to the list, or left a flag alone, would therefore fail
    // below.
    o.AddConstraint(u"old", 99);
    o.m_bAllowEdit = TRUE;
    o.m_bConstraintEdit = FALSE;
    // The second argument ends up in m_bAllowEdit and the third in m_bConstraintEdit: 0, 1 must
    // give FALSE and TRUE, and the later call with 1, 0 the reverse.
    EXPECT_EQ(r.result, r.fn(&o, 0, 1));
    EXPECT_EQ(r.items, Listed(o));
    EXPECT_FALSE(o.m_bAllowEdit);
    EXPECT_TRUE(o.m_bConstraintEdit);
    // Filled again with the other flags: the same list, once.
    EXPECT_EQ(r.result, r.fn(&o, 1, 0));
    EXPECT_EQ(r.items, Listed(o));
    EXPECT_TRUE(o.m_bAllowEdit);
    EXPECT_FALSE(o.m_bConstraintEdit);
  }
}

TEST(IssueCodes, ConvertersBothWaysForTheMantisTrackerOnly) {
  using Conv = int (*)(BYTE, int);
  struct Row {
    const char* name;
    Conv toTracker;
    Conv toSystem;
    std::vector<std::pair<int, int>> pairs;
    std::vector<int> unmapped;  // system codes that stay as they are
  };
  // The user level row must stay at index 6, because the loop below recognises it by comparing
  // with rows[6].toSystem. A row inserted before it would move the exception for tracker 2 to the
  // wrong converter. In the status row, 0x0041 joins two mapped codes, 0x0001 and 0x0040, and must
  // still pass through unchanged.
  const Row rows[] = {
      {"priority", GfxConvertIssuePriorityByApp, GfxGetIssuePriorityByApp,
       {{0, 10}, {1, 20}, {2, 30}, {3, 40}, {4, 50}, {5, 60}}, {6, -1}},
      {"reproducibility", GfxConvertIssueReproducibilityByApp, GfxGetIssueReproducibilityByApp,
       {{1, 10}, {2, 30}, {3, 50}, {4, 70}, {5, 90}, {6, 100}}, {0, 7}},
      {"risk", GfxConvertIssueRiskFactorByApp, GfxGetIssueRiskFactorByApp,
       {{0, 10}, {1, 20}, {2, 30}, {3, 40}}, {4}},
      {"severity", GfxConvertIssueSeverityByApp, GfxGetIssueSeverityByApp,
       {{1, 40}, {2, 50}, {3, 60}, {4, 70}, {5, 80}}, {0, 6}},
      {"status", GfxConvertIssueStatusByApp, GfxGetIssueStatusByApp,
       {{0x0001, 10}, {0x0002, 15}, {0x0008, 30}, {0x0040, 80}, {0x0080, 90}, {0x0100, 50},
        {0x0400, 60}, {0x0800, 40}, {0x2000, 70}, {0x4000, 65}, {0x8000, 20}},
       {3, 4, 0x0041, 0}},
      {"type", GfxConvertIssueTypeByApp, GfxGetIssueTypeByApp,
       {{1, 10}, {2, 20}, {3, 30}, {4, 40}, {7, 50}, {8, 60}, {9, 65}, {11, 66}}, {5, 6, 10, 12}},
      // The login reader's direction is the existing GfxGetUserAccessLevelByApp.
      {"user level", GfxConvertUserAccessLevelByApp,
       [](BYTE t, int c) { return GfxGetUserAccessLevelByApp(t, c); },
       {{2, 5}, {3, 10}, {4, 40}, {5, 25}, {6, 15}, {50, 55}, {80, 70}, {99, 90}}, {1, 7}},
  };
  for (const Row& r : rows) {
    // Only tracker 1 translates. Priority 1 becomes 20 and 20 comes back as 1, while trackers 0, 2
    // and 255 must return 1 and 20 untouched.
    for (auto [system, outside] : r.pairs) {
      EXPECT_EQ(outside, r.toTracker(1, system)) << r.name << " " << system;
      EXPECT_EQ(system, r.toSystem(1, outside)) << r.name << " " << outside;
      for (BYTE other : {BYTE{0}, BYTE{2}, BYTE{255}}) {
        EXPECT_EQ(system, r.toTracker(other, system)) << r.name;
        // The user level reader gives Redmine's flag a meaning of its own (below).
        if (other != 2 || r.toSystem != rows[6].toSystem) {
          EXPECT_EQ(outside, r.toSystem(other, outside)) << r.name;
        }
      }
    }
    for (int code : r.unmapped) EXPECT_EQ(code, r.toTracker(1, code)) << r.name << " " << code;
  }
}

TEST(IssueCodes, UserLevelOfTheOtherTrackers) {
  struct Row {
    BYTE tracker;
    int level;
    int expected;
  };
  // Tracker 2 treats the level as a flag: 1 gives 99, and both 0 and 5 give 50. Tracker 5 has one
  // more step, 10 giving 3. The last three rows pass through: 11 is no mapped level of tracker 1,
  // and trackers 3 and 0 convert nothing.
  const Row rows[] = {{2, 1, 99}, {2, 0, 50}, {2, 5, 50}, {5, 1, 99}, {5, 10, 3}, {5, 2, 50},
                      {1, 11, 11}, {3, 1, 1}, {0, 90, 90}};
  for (const Row& r : rows) EXPECT_EQ(r.expected, GfxGetUserAccessLevelByApp(r.tracker, r.level)) << r.level;
}

TEST(IssueCodes, HalfHoursToHours) {
  struct Row {
    int halfHours;
    double hours;
    WORD h, m;
  };
  // Five half hours are 2.5, split into 2 hours and 30 minutes. Negative odd counts lose their
  // half: -3 gives -1.0 and 0 minutes, not -1.5. The hour is stored in an unsigned WORD, so -1
  // reads back as 0xffff.
  const Row rows[] = {{5, 2.5, 2, 30}, {2, 1.0, 1, 0}, {0, 0.0, 0, 0}, {1, 0.5, 0, 30},
                      {-3, -1.0, 0xffff, 0}, {-4, -2.0, 0xfffe, 0}, {47, 23.5, 23, 30}};
  for (const Row& r : rows) {
    // Starting from 77 proves that both outputs are written even when the result is zero. The last
    // call of the loop shows that they may be null without changing the returned hours.
    WORD h = 77, m = 77;
    EXPECT_DOUBLE_EQ(r.hours, GfxConvertIntTime(r.halfHours, &h, &m)) << r.halfHours;
    EXPECT_EQ(r.h, h) << r.halfHours;
    EXPECT_EQ(r.m, m) << r.halfHours;
    EXPECT_DOUBLE_EQ(r.hours, GfxConvertIntTime(r.halfHours, nullptr, nullptr));
  }
}

}  // namespace

// The linked count and amount edits' rules, the advertisement text kept on
// leaving its edit and the bet list's rank-3 filter over a real report model.
#include "view_rules.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "lotto_records.h"
#include "platform/base/codepage.h"
#include "platform/kits/report/report_model.h"

namespace {

// A game costs 0.1, shown with one decimal, and each line counts as one game. Even an empty text
// has one line and so shows 0.1.
TEST(ViewRules, GamesTextLineCountAndItsAmount) {
  struct Row {
    const char16_t* text;
    int lines;
    const char16_t* amount;
  } rows[] = {
      {u"", 1, u"0.1"},  // the edit's own count of an empty text
      {u"1,2,3,4,5,6", 1, u"0.1"},
      {u"1,2,3,4,5,6\r\n7,8,9,10,11,12", 2, u"0.2"},
      {u"a\r\nb\r\n", 3, u"0.3"},  // a closing line break starts an empty line
      {u"a\nb\rc", 3, u"0.3"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(platform::WideToUtf8(r.text));
    const int lines = murvane::EditLineCount(r.text);
    EXPECT_EQ(lines, r.lines);
    EXPECT_EQ(murvane::AmountText(murvane::AmountOfGames(lines)), r.amount);
  }
  // 99 line breaks leave an empty last line, so the count is 100 and the amount 10.0, not 9.9.
  std::u16string many;
  for (int i = 0; i < 99; ++i) many += u"1,2,3,4,5,6\r\n";
  EXPECT_EQ(murvane::AmountText(murvane::AmountOfGames(murvane::EditLineCount(many))), u"10.0");
}

// Commas are dropped, then the leading number is read: "1,000" gives 1000, "7 games" gives 7 and
// "abc" gives 0. A text with nothing left after that, such as ",,,", yields no value, which
// differs from a typed 0. A number too large for an int stops at INT_MAX.
TEST(ViewRules, GameCountTypedShowsTheAmount) {
  struct Row {
    const char16_t* typed;
    bool read;  // false: the text changes nothing
    int count;
    const char16_t* amount;
  } rows[] = {
      {u"1,000", true, 1000, u"100.0"},
      {u"30", true, 30, u"3.0"},
      {u"7 games", true, 7, u"0.7"},
      {u"abc", true, 0, u"0.0"},
      {u"-5", true, -5, u"-0.5"},
      {u"", false, 0, u""},
      {u",,,", false, 0, u""},
      {u"99999999999999", true, INT_MAX, u"214748364.7"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(platform::WideToUtf8(r.typed));
    const auto count = murvane::ReadGameCountText(r.typed);
    ASSERT_EQ(count.has_value(), r.read);
    if (!r.read) continue;
    EXPECT_EQ(*count, r.count);
    EXPECT_EQ(murvane::AmountText(murvane::AmountOfGames(*count)), r.amount);
  }
  // Only the first 49 characters are read: 48 zeros, then "1"; the "23" is cut.
  EXPECT_EQ(murvane::ReadGameCountText(std::u16string(48, u'0') + u"123").value_or(-1), 1);
  // The cut to 49 characters comes before the commas are dropped. Done the other way round, the 5
  // would survive and be read.
  EXPECT_EQ(murvane::ReadGameCountText(std::u16string(49, u',') + u"5").has_value(), false);
}

// The count is ten times the amount with the fraction dropped, so 0.15 gives 1. Amounts such as
// 2.3 and 0.7 have no exact binary form, yet must give 23 and 7, not one less. Huge amounts stop
// at the limits of int.
TEST(ViewRules, AmountTypedShowsTheGameCount) {
  struct Row {
    const char16_t* typed;
    bool read;
    const char16_t* count;
  } rows[] = {
      {u"2.5", true, u"25"},   {u"100.0", true, u"1000"}, {u"1,000", true, u"10000"}, {u"0.15", true, u"1"},
      {u"2.3", true, u"23"},   {u"0.7", true, u"7"},      {u"x", true, u"0"},         {u"", false, u""},
      {u"1e300", true, u"2147483647"}, {u"-1e300", true, u"-2147483648"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(platform::WideToUtf8(r.typed));
    const auto amount = murvane::ReadAmountText(r.typed);
    // Asserted, not just expected, because the value is dereferenced below.
    ASSERT_EQ(amount.has_value(), r.read);
    if (r.read) {
      EXPECT_EQ(murvane::CountText(murvane::GamesOfAmount(*amount)), r.count);
    }
  }
  // Converting NaN to an int is undefined in C++, and NaN fails every range comparison, so it
  // needs a fixed answer of its own.
  EXPECT_EQ(murvane::GamesOfAmount(std::nan("")), 0);
}

// The typed text is trimmed at both ends and then compared with the stored one; no value means
// there is nothing to store. Line breaks inside the text stay.
TEST(ViewRules, AdTextIsTrimmedAndKeptOnlyWhenChanged) {
  EXPECT_FALSE(murvane::ChangedAdText(u"행운 복권방", u"행운 복권방").has_value());
  EXPECT_FALSE(murvane::ChangedAdText(u"  행운 복권방\r\n", u"행운 복권방").has_value());
  EXPECT_EQ(murvane::ChangedAdText(u" 새 광고 \r\n", u"행운 복권방").value_or(u"?"), u"새 광고");
  EXPECT_EQ(murvane::ChangedAdText(u"a\r\nb", u"").value_or(u"?"), u"a\r\nb");
  // Blanks over an old text are a real change to an empty text, not "no change". The "?" fallback
  // keeps those two apart.
  EXPECT_EQ(murvane::ChangedAdText(u"   ", u"old").value_or(u"?"), u"");
  EXPECT_FALSE(murvane::ChangedAdText(u"", u"").has_value());
}

// A bet list with the view's captions; rows with the given rank 1 to 3 counts.
class Rank3Filter : public ::testing::Test {
 protected:
  // Kept out of the fixture's setup so that a test decides whether the report has columns.
  void AddRankColumns() {
    report_.AddColumn(new CXTPReportColumn(murvane::kBatColRank1, u"1등당첨", 50));
    report_.AddColumn(new CXTPReportColumn(murvane::kBatColRank2, u"2등당첨", 50));
    report_.AddColumn(new CXTPReportColumn(murvane::kBatColRank3, u"3등당첨", 50));
    report_.AddColumn(new CXTPReportColumn(murvane::kBatColRank4, u"4등당첨", 50));
  }
  void AddRow(int r1, int r2, int r3, int r4) {
    auto* row = new murvane::CLottoBatNumRecord(report_.GetRecords()->GetCount() + 1, u"2026-12-19", 1150,
                                                u"1,2,3,4,5,6", 1, 0, u"", u"", 0);
    row->SetRankCount(1, r1);
    row->SetRankCount(2, r2);
    row->SetRankCount(3, r3);
    row->SetRankCount(4, r4);
    report_.GetRecords()->Add(row);
  }
  // One character per record in the order added, "1" for visible, so a whole filter result
  // compares as one string.
  std::string Visible() {
    std::string out;
    for (int i = 0; i < report_.GetRecords()->GetCount(); ++i)
      out += report_.GetRecords()->GetAt(i)->IsVisible() ? '1' : '0';
    return out;
  }
  CXTPReportModel report_;
};

TEST_F(Rank3Filter, RowsWithoutARank1To3WinAreHiddenAndShownAgain) {
  AddRankColumns();
  AddRow(0, 0, 0, 0);
  AddRow(0, 0, 1, 0);
  AddRow(0, 0, 0, 7);  // rank 4 alone does not count
  AddRow(1, 0, 0, 0);
  AddRow(0, 2, 0, 3);
  // The return value is the number of rows left visible, here the second, fourth and fifth.
  EXPECT_EQ(murvane::ApplyRank3Only(report_, true), 3);
  EXPECT_EQ(Visible(), "01011");
  // Switching the filter off must bring back rows hidden by the earlier call, not merely stop
  // hiding more.
  EXPECT_EQ(murvane::ApplyRank3Only(report_, false), 5);
  EXPECT_EQ(Visible(), "11111");
}

TEST_F(Rank3Filter, AnEmptyListChangesNothingAndMissingCaptionsReadTheRankColumns) {
  AddRankColumns();
  EXPECT_EQ(murvane::ApplyRank3Only(report_, true), 0);
  EXPECT_EQ(report_.GetRecords()->GetCount(), 0);
  CXTPReportModel bare;  // no columns yet: the rows' own rank cells are read
  auto* row = new murvane::CLottoBatNumRecord(1, u"", 1150, u"1,2,3,4,5,6", 1, 0, u"", u"", 0);
  bare.GetRecords()->Add(row);
  EXPECT_EQ(murvane::ApplyRank3Only(bare, true), 0);
  // The row pointer still refers to the record in the list, so this changes the filtered data. The
  // next call judges the row afresh, although the previous one counted it out.
  row->SetRankCount(2, 1);
  EXPECT_EQ(murvane::ApplyRank3Only(bare, true), 1);
}

}  // namespace

#pragma once
// The small rules behind the generator view's linked edits and filters: the
// games-text line count, the game count and the amount (1 game costs 1,000
// won; amounts are shown in units of 10,000 won), the advertisement text kept
// on leaving its edit and the bet list's rank-3 filter. No window is needed;
// the view's handlers read their edits, call these and write the results.
#include <optional>
#include <string>
#include <string_view>

class CXTPReportModel;

namespace murvane {

inline constexpr int kGamePriceWon = 1000;
inline constexpr int kAmountUnitWon = 10000;
// The count and amount edits are read with a buffer of 50 characters.
inline constexpr int kLinkedEditChars = 49;

// A multi-line edit's line count for `text`: 1 + the line breaks ("\r\n",
// "\n" or a lone "\r"), so an empty text has one line.
int EditLineCount(std::u16string_view text);

// The amount of `games` games in units of 10,000 won.
double AmountOfGames(int games);
// The games an amount buys, truncated; an amount out of the int range is
// clamped to it (a NaN gives 0).
int GamesOfAmount(double amount);

// What the linked edits read: at most kLinkedEditChars characters of `text`,
// commas removed. Empty (before or after removing the commas): no value.
// The count is read as atoi reads it (leading blanks and sign, then digits;
// 0 without digits), clamped to the int range; the amount as atof reads it.
std::optional<int> ReadGameCountText(std::u16string_view text);
std::optional<double> ReadAmountText(std::u16string_view text);

// "%d" and "%.1f", as the count and amount edits show them.
std::u16string CountText(int count);
std::u16string AmountText(double amount);

// The advertisement text to keep when its edit loses the focus: `edited`
// trimmed of blanks and line breaks at both ends; no value when that equals
// `current` (nothing to store).
std::optional<std::u16string> ChangedAdText(std::u16string_view edited, std::u16string_view current);

// The bet list's "3등이상만" filter over the report's records: the counts of
// the columns "1등당첨", "2등당첨" and "3등당첨" (found by caption; a missing
// caption reads the bet row's own rank column) are summed per record; with
// `rank3Only` a record whose sum is below 1 is hidden, otherwise every record
// is shown. Returns the records left visible. The caller repopulates.
int ApplyRank3Only(CXTPReportModel& report, bool rank3Only);

}  // namespace murvane

#pragma once
// Checks of games against drawn numbers, free of any window.
//
// The analysis ranks every game of a saved bet row against a chosen past
// draw (six main numbers and a bonus) and writes the row's rank counts and
// estimated prizes. The search takes six winning numbers and lists every line
// of the games text that holds at least one (or three) of them.
//
// A number counts once: a game or a searched line that repeats a number gains
// nothing by the repeat, and a number of 0 or less never matches.
#include <array>
#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/types.h"

class CXTPReportRecords;

namespace murvane {

class CLottoBatNumRecord;

inline constexpr int kRankCount = 5;
// Prize of one game by rank (1 to 5).
inline constexpr double kGamePrize[kRankCount] = {100000000, 20000000, 1000000, 50000, 5000};
// Row factors of the estimated prize by rank (cell 17; cell 18 leaves out rank 5).
inline constexpr double kRowPrize[kRankCount] = {1000000000, 50000000, 1500000, 50000, 5000};
// Cell colours of ranks 1 to 5 when the count is above 0.
inline constexpr COLORREF kRankBackground[kRankCount] = {0xF0DEEB, 0xF1E6D4, 0xE3F5D5, 0xCFF3FC, 0xF4F3F2};
inline constexpr COLORREF kPrize1To4Background = 0xD0EBFD;
inline constexpr COLORREF kAnalysisWhite = 0xFFFFFF;
inline constexpr COLORREF kAnalysisBlack = 0x000000;

// Winning games of a row by rank (index 0 = rank 1).
struct RankTotals {
  int count[kRankCount] = {};
  int Wins1To3() const { return count[0] + count[1] + count[2]; }
};

// The first six numbers of a text split at ",", tab or blank (each piece read as atoi reads it); the count read.
int SplitSixNumbers(std::u16string_view text, std::array<int, 6>& numbers);

// Ranks one game: the shared count is the result; *rank is 1 to 5 or -1, *prize the game's prize or 0. Nothing
// is checked (0, -1, 0) without totals, with an empty game or draw text or with a bonus of 0 or less. A rank
// adds one to its total.
int CheckGameAgainstDraw(std::u16string_view game, std::u16string_view drawNums, int bonus, RankTotals* totals,
                         int* rank, double* prize);

// Ranks every game of a games text: the text is cut at every "]", LF or CR; each piece, trimmed at the right,
// gives the part after its "[" (or the whole piece), read whole whatever its length. The count checked.
int CheckGamesText(std::u16string_view games, std::u16string_view drawNums, int bonus, RankTotals& totals);

// The numbers of `baseNums` that are also drawn, ascending, each once, "%d" joined by ",".
std::u16string MatchedBaseNumbers(std::u16string_view baseNums, std::u16string_view drawNums);

// Estimated prize of a row (cell 17) and the same without rank 5 (cell 18).
double RowPrize(const RankTotals& totals);
double RowPrize1To4(const RankTotals& totals);

// One row's analysis against the chosen draw.
struct RowAnalysis {
  bool checked = false;  // a games text, a draw text and a bonus above 0 were given
  int games = 0;         // games checked
  RankTotals totals;
  std::u16string matchedBase;  // empty unless checked
};
RowAnalysis AnalyseGames(std::u16string_view games, std::u16string_view drawNums, int bonus,
                         std::u16string_view baseNums);

// Writes an analysis into a bet row: cells 12 to 16 (counts, red on the rank's colour when above 0, else black
// on white), 17 (estimated prize, red when above 0), 18 (ranks 1 to 4, blue on 0xD0EBFD when above 0, else
// black on white), 9 (matched base numbers).
void ApplyRowAnalysis(CLottoBatNumRecord& row, const RowAnalysis& analysis);

// Every bet row of `rows` against the draw (its games cell 5 and base cell 8); a row stays visible unless
// `rank3Only` is set and it has no win of ranks 1 to 3. The number of rows analysed.
int AnalyseBetRows(CXTPReportRecords& rows, std::u16string_view drawNums, int bonus, bool rank3Only);

// The analysis job's work, free of the report: each row's games and base numbers (copied on the UI thread)
// against the draw. The stop flag ends it early (the rows not reached are left out).
struct BetRowInput {
  std::u16string games;
  std::u16string baseNums;
};
std::vector<RowAnalysis> AnalyseRows(const std::vector<BetRowInput>& rows, std::u16string_view drawNums, int bonus,
                                     const std::atomic<bool>* stop = nullptr);

// ---- The winning-number search ----

inline constexpr int kSearchHighest = 45;    // highest number of a search
inline constexpr int kSearchRoom = 10;       // numbers a line may hold
inline constexpr int kSearchWanted = 6;      // numbers of a winning set
inline constexpr int kSearchLinesPerSheet = 5;

using WinningFlags = std::array<bool, kSearchHighest + 1>;  // index = number

struct WinningNumbers {
  WinningFlags flags{};
  int count = 0;
  std::u16string cleaned;  // the text without "(", ")", "[", "]", "{", "}"
};
// The winning-number edit's text: brackets removed, read as comma-separated numbers; the reading stops after
// six, at the first number outside 1 to 45, at a repeated number or when no "," follows.
WinningNumbers ReadWinningNumbers(std::u16string_view text);

// One line of the games text: the text after its first ":" (or the whole line) without brackets, read as
// comma-separated numbers while fewer than `wanted` have matched; a number outside 1..highest or beyond `room`
// numbers ends the reading. *matched = the flagged numbers read (each number once). True when exactly `wanted`
// numbers were read.
bool ParseSearchLine(std::u16string_view line, const WinningFlags& flags, int highest, int room, int wanted,
                     int* matched);

// Label and prize of a matched count: 3 "5등" 5,000; 4 "4등" 50,000; 5 "*(2등)" 10,000,000; 6 "*(1등)"
// 100,000,000; otherwise "" and 0.
std::u16string SearchLabel(int matched);
double SearchPrize(int matched);

extern const char16_t kSearchEmptyMessage[];     // no games to search
extern const char16_t kSearchQuestion[];         // asked before a search
extern const char16_t kAnalyseNoDrawMessage[];   // the chosen draw could not be found
extern const char16_t kAnalysisErrorTitle[];     // "ERROR"
extern const char16_t kAnalysisQuestionTitle[];  // "QUESTION"
// "전체 배팅번호를 로또 %d 회차를 기준으로 당첨을 분석할까요?"
std::u16string AnalyseAllQuestion(int nth);

// One line of the search result (list 3028 and the result report).
struct SearchRow {
  int no = 0;            // result number, 0 for the "none" row
  std::u16string text;   // list 3028's entry
  std::u16string game;   // the line (the cleaned winning text for the "none" row)
  int sheet = 0;         // (line - 1) / 5 + 1, 9 for the "none" row
  int line = 0;          // line number from 1 (item data), 9 for the "none" row
  int matched = 0;       // 9 for the "none" row
  double prize = 0;
  std::u16string label;
};
// Searches the games text (split at LF; a line's CR end is not part of it) for the winning numbers of
// `winningText`. Lines that read six numbers are listed with at least 3 matched (`showFrom3`) or 1. Fewer than
// six winning numbers, or no line listed, gives the one "none" row "없음 : %s".
std::vector<SearchRow> SearchWinningNums(std::u16string_view games, std::u16string_view winningText, bool showFrom3);

}  // namespace murvane

#pragma once
// The combination of chosen numbers, free of any window.
//
// The chosen numbers (ascending, distinct) are walked as ordered selections of
// six: the first number stays below kCombineFirstLimit, and no three chosen
// numbers of a game lie within a run of three consecutive values (the number
// two places further on is more than 2 larger). With odd combination only
// every second position is taken at each level. Each game goes through the
// filter chain, in this order (the first that applies decides):
//   1. largest gap between neighbours > maxGap                 -> excluded "간격넓음:%d"
//   2. fewer than three slip rows or three slip columns        -> excluded "확률 저조-1 (격자형)"
//   3. span < minSpan or fewer than three distinct gaps        -> excluded "확률 저조-2:쏠림=%d/G-cnt=%d"
//   4. the games text already holds the normalised game text   -> skipped silently
//   5. a past draw with the same numbers text, or sharing at
//      least maxMatchExclude numbers with the game             -> excluded "%d회 (%d개) 당첨 (%s)"
//   6. otherwise "[" game "]\r\n" is appended to the games text (after a line break when the text does not
//      end with one, so that a game never joins the last line).
//
// The past draws are a DrawSnapshot of the current kind taken when the job
// starts. PastDrawIndex answers the snapshot's best-match question (strictly
// greater wins, the first draw in table order on ties) from per-number bit
// sets over the draws, so a game costs a few hundred word operations however
// the draws are spread.
//
// Threads: CombineNumbers and RunCombineJob run on the job's worker and touch
// no control; the progress callback runs on that thread.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game_generator.h"

namespace murvane {

inline constexpr int kCombineGameNums = 6;        // numbers of a combined game
inline constexpr int kCombineFirstLimit = 25;     // the walk ends at a first number of this or more
inline constexpr int kOptionTextChars = 49;       // characters of an option edit that are read
inline constexpr std::size_t kModuleOutputExtra = 2000001;  // room of the module buffer beyond the games text

// Cell of a number on the seven-column slip grid: row (n - 1) / 7 + 1, column n mod 7 (7 for a multiple of 7).
struct SlipGridCell {
  int row = 0;
  int col = 0;
};
SlipGridCell GetSlipGridCell(int n);

// An option edit's text (its first kOptionTextChars characters) with every "," removed, read as an integer
// (leading blanks and a sign, then digits; no digits is 0, a value beyond int is clamped); `def` when empty.
int ReadIntOption(std::u16string_view text, int def);

// The options a generator module receives.
struct CombineOptions {
  int maxBlankGap = 20;  // option 1 (edit 3057), 1..30
  int gapMax = 15;       // option 2 (edit 3058), 1..20
  int gapCnt = 3;        // option 3 (edit 3059), 1..5
  int option4 = 0;       // option 4 (edit 3063), not clamped
};
CombineOptions ClampCombineOptions(CombineOptions options);

extern const char16_t kCombineQuestionTitle[];  // "QUESTION"
// The question asked before a combination.
std::u16string CombineQuestion(int minHits, std::u16string_view moduleName, std::u16string_view moduleInfo,
                               const CombineOptions& options, std::u16string_view checkedNums);

// The distinct item data of the selected candidates that lie in 1..limitEnd (at most kMaxUpper), ascending.
std::vector<int> ChosenNumbers(const std::vector<int>& itemData, int limitEnd);

// "%02d,%02d,%02d,%02d,%02d,%02d" of six numbers in ascending order.
std::string NormalGameText(const std::array<int, kCombineGameNums>& ascending);

// The games text as a module receives it: each line (its first "[" and first "]" blanked) split at ",", tab or
// blank; a line of exactly six distinct numbers from 1 to kMaxUpper gives its normalised game text, each text
// once, in first-seen order, lines joined by "\r\n". `seen` receives every text with its line number (from 1).
std::string NormaliseGamesText(std::string_view games, std::unordered_map<std::string, int>* seen = nullptr);

// Normalised game texts found in a text, as a text search would find them: every part that is six numbers in
// "%02d" joined by single commas (a part may begin inside a longer number and end inside one).
class GameTextSet {
 public:
  void AddWindows(std::string_view text);
  // The game's normalised text is one of them (numbers from 1 to 999).
  bool Contains(const std::array<int, kCombineGameNums>& game) const;
  // Six numbers packed in one word (each 0..127), or 0 when one is outside.
  static std::uint64_t Pack(const std::array<int, kCombineGameNums>& numbers);
  // The numbers of a whole normalised text; false when `text` is not one.
  static bool ParseNormal(std::string_view text, std::array<int, kCombineGameNums>& numbers);

 private:
  std::unordered_set<std::uint64_t> packed_;
  std::unordered_set<std::string> wide_;  // texts with a number above 127
};

// The best-match and same-text questions of a DrawSnapshot, answered from bit sets.
class PastDrawIndex {
 public:
  PastDrawIndex() = default;
  explicit PastDrawIndex(const DrawSnapshot& draws);

  // The largest count of the game's numbers that one draw holds, as DrawSnapshot::MaxMatch; *draw is the
  // index (table order) of the first draw with that count, -1 when the count is 0.
  int MaxMatch(const std::array<int, kCombineGameNums>& game, int* draw) const;
  // Draw number of the first draw whose numbers text equals `nums`, or 0.
  int FindByNums(const std::string& nums) const;
  // The same for the normalised text of `game`.
  int FindByGame(const std::array<int, kCombineGameNums>& game) const;

  const LottoDrawRow& Draw(int index) const { return draws_->Rows()[static_cast<std::size_t>(index)]; }
  std::size_t size() const { return draws_ ? draws_->size() : 0; }

 private:
  int SlowMaxMatch(const std::array<int, kCombineGameNums>& game, int* draw) const;

  const DrawSnapshot* draws_ = nullptr;
  std::size_t words_ = 0;                   // 64-bit words of one number's draw set
  std::vector<std::uint64_t> sets_;         // (kMaxUpper + 1) sets of words_ words: draws holding the number
  std::vector<int> irregular_;              // draws holding a number twice: counted one by one
  std::unordered_map<std::string, int> byNums_;  // numbers text -> first draw number
  std::unordered_map<std::uint64_t, int> byGame_;  // the same for normalised texts, by packed numbers
};

// The filters' settings (the view's values).
struct CombineSettings {
  bool oddCombine = true;   // m_bOddCombine (check 3027)
  int maxGap = 25;          // m_nMaxGap
  int minSpan = 23;         // m_nMinSpan
  int maxMatchExclude = 4;  // m_nMaxMatchExclude
};

enum class CombineVerdict { kAccepted, kPresent, kWideGap, kGrid, kNarrow, kPastDraw };

// The filter chain over one games text. Accepted games are appended to it.
class CombineFilter {
 public:
  CombineFilter(const CombineSettings& settings, const PastDrawIndex& draws, std::string games);

  // Decides one game (six ascending distinct numbers). An exclusion fills *excluded (its `no` is left 0):
  // key = normalised text, shared and nth = the report's two cells, reason = the reason text.
  CombineVerdict Check(const std::array<int, kCombineGameNums>& game, ExcludedGame* excluded);

  const std::string& games() const { return games_; }
  std::string TakeGames() { return std::move(games_); }

 private:
  CombineSettings settings_;
  const PastDrawIndex& draws_;
  std::string games_;
  // The games text's normalised game texts: "already contains" answers as a text search would, without one.
  GameTextSet present_;
};

struct CombineResult {
  std::string games;                   // the games text with the accepted games appended
  std::vector<ExcludedGame> excluded;  // report rows of the excluded games, numbered from 1
  int walked = 0;                      // games that entered the filter chain
  int accepted = 0;
  int present = 0;                     // games skipped as already in the games text
  bool newGames = false;               // the walk ran: the view marks its games as not uploaded
};

// The built-in walk over `chosen` (ascending, distinct). Progress: position i1 + 1 of the chosen count at each
// first position, the chosen count at the end. The stop flag ends the walk after the current game.
CombineResult CombineNumbers(const std::vector<int>& chosen, const CombineSettings& settings, std::string games,
                             const DrawSnapshot& draws, const GeneratorHooks& hooks = {});

// ---- The combination job ----

// A generator module's combine function, on the job's worker: it receives the normalised games list, its texts
// with their line numbers (NormaliseGamesText's map), the chosen numbers and the job's draws, and sets the whole
// new games text. False when the module cannot combine (the built-in walk runs then).
using ModuleCombine = std::function<bool(const std::string& normalised,
                                         const std::unordered_map<std::string, int>& seen,
                                         const std::vector<int>& chosen, const DrawSnapshot& draws,
                                         const GeneratorHooks& hooks, std::string& games)>;

struct CombineJobInput {
  std::vector<int> selected;  // item data of the selected entries of list 3021
  int limitEnd = 45;          // m_nLimitEndNum
  int kind = 1;               // m_nGameType
  CombineSettings settings;
  std::u16string games;       // the games edit's text
  ModuleCombine module;       // set when a module's combine function is bound
};

struct CombineJobResult {
  bool ran = false;            // false: nothing selected, nothing changed
  std::vector<int> chosen;
  std::string moduleInput;     // the normalised list (m_pModuleOutput)
  bool byModule = false;       // the module combined
  CombineResult run;           // the built-in walk's result (empty for a module)
  std::u16string games;        // the games text afterwards, trimmed
  bool newGames = false;       // set whenever the job ran, by either branch
};

// The job: the kind's draws are taken from the store once, at the start; then the module or the built-in walk.
// Progress for a module: 0 and the chosen count, of the chosen count.
CombineJobResult RunCombineJob(const CombineJobInput& input, const DrawStore& store,
                               const GeneratorHooks& hooks = {});

}  // namespace murvane

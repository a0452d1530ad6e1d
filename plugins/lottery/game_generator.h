#pragma once
// The random game generator of the lottery view, free of any window.
//
// A run makes up to `wanted` games of `perGame` distinct numbers from low..high
// (uniform over that range). Attempt k (from 1) draws its numbers from the
// random source after BeginAttempt(k): a seeded source reproduces a run from
// its seed, the system source (getrandom) is used for real games.
//
// An attempt whose key ("[" game text "]") already occurs in the games text is
// a repeat; a run ends after kMaxRepeats distinct repeated keys or
// kMaxAttempts attempts. An attempt equal to a past draw, or sharing at least
// `maxMatchExclude` numbers with one, is excluded and listed with that draw.
// The past draws are a snapshot of the current kind taken when the job starts,
// so a sync that writes the store meanwhile does not change a running job.
//
// Bounds: 1 <= low <= high <= kMaxUpper, perGame <= kMaxPerGame and
// perGame <= high - low + 1. CheckGeneratorBounds tells why a request is
// refused; GenerateGames refuses such a request with that message and leaves
// the games text as it was.
//
// Threads: GenerateGames runs on the job's worker; it touches no control. The
// progress callback runs on that thread; the stop flag ends the run after the
// current attempt.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "draw_store.h"

namespace murvane {

constexpr int kMaxGames = 30000;      // a larger wanted count is cut to this
constexpr int kMaxRepeats = 200;      // distinct repeated games that end a run
constexpr int kMaxAttempts = 200000;  // attempts that end a run
constexpr int kMaxPerGame = 50;       // numbers of one game
constexpr int kMaxUpper = 100;        // highest number of a kind
constexpr int kLastSelectedPosition = 22;  // candidate positions up to this one may be preselected

// One value stream per attempt.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void BeginAttempt(std::uint64_t attempt) = 0;
  virtual std::uint32_t Next() = 0;
};

// The kernel's random bytes (getrandom); attempts are independent, BeginAttempt does nothing.
class SystemRandom final : public RandomSource {
 public:
  void BeginAttempt(std::uint64_t) override {}
  std::uint32_t Next() override;

 private:
  std::array<std::uint32_t, 64> buffer_{};
  std::size_t used_ = buffer_.size();
};

// splitmix64 restarted at seed + attempt for every attempt.
class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(std::uint64_t seed) : seed_(seed), state_(seed) {}
  void BeginAttempt(std::uint64_t attempt) override { state_ = seed_ + attempt; }
  std::uint32_t Next() override;

 private:
  std::uint64_t seed_;
  std::uint64_t state_;
};

// A number uniform over low..high (low <= high), without modulo bias.
int UniformNumber(RandomSource& source, int low, int high);

// The draws of one kind in table order.
class DrawSnapshot {
 public:
  DrawSnapshot() = default;
  explicit DrawSnapshot(std::vector<LottoDrawRow> draws) : draws_(std::move(draws)) {}

  // The stored draws of `kind` (empty when the store is closed or the read fails).
  static DrawSnapshot Take(const DrawStore& store, int kind) { return DrawSnapshot(store.LoadKindDraws(kind)); }

  // Largest count of the given numbers that one draw holds (0 stands for a missing number and
  // matches nothing); the first draw in table order wins a tie. 0, nth 0 and empty nums when none.
  int MaxMatch(const std::array<int, 6>& numbers, int* nth, std::string* nums) const;
  // Draw number of the first draw whose `nums` text equals `nums`, or 0.
  int FindByNums(std::string_view nums) const;

  std::size_t size() const { return draws_.size(); }
  // The draws in table order.
  const std::vector<LottoDrawRow>& Rows() const { return draws_; }

 private:
  std::vector<LottoDrawRow> draws_;
};

// A number in the width that the upper bound needs ("%d", "%02d", "%03d", "%04d", "%d").
std::string FormatNumber(int value, int upper);
// The numbers (ascending) in that format joined by ", ".
std::string GameText(const std::vector<int>& numbers, int upper);

// Empty when the bounds may run, else the message to show.
std::string CheckGeneratorBounds(int low, int high, int perGame);

struct GeneratorRequest {
  int low = 1;              // m_nLimitStartNum
  int high = 45;            // m_nLimitEndNum
  int perGame = 6;          // m_nExtractNumCnt
  int wanted = 5;           // m_nLottoMaxCnt
  int maxMatchExclude = 4;  // m_nMaxMatchExclude
  int minHits = 5;          // m_nMinHits
  int kind = 1;             // m_nGameType
};

// One excluded attempt (a row of the excluded-games report).
struct ExcludedGame {
  int no = 0;          // running number (m_nRedundantCnt)
  std::string key;     // "[" game text "]"
  int shared = 0;      // numbers shared with the best-matching draw
  int nth = 0;         // that draw's number
  std::string reason;  // that draw's numbers text
};

// One entry of the candidate list, strongest first.
struct Candidate {
  std::string text;
  int number = 0;  // item data
  bool selected = false;
};

struct GeneratorResult {
  std::string error;        // not empty: refused, nothing else is set
  std::string games;        // the games text, one "[...]\r\n" line per accepted game appended
  int wanted = 0;           // W after the cap (stored back in m_nLottoMaxCnt)
  int accepted = 0;
  int attempts = 0;
  int repeats = 0;          // distinct repeated keys
  std::vector<ExcludedGame> excluded;
  std::vector<Candidate> candidates;
  std::vector<int> hits;        // per number 0..high: attempts that drew it
  std::vector<int> repeatHits;  // per number 0..high: repeated attempts that drew it
  std::vector<int> numHits;     // per number 0..high: accepted games holding it (kinds 1, 2, 4; else zero)
  bool newGames = false;        // the games text was replaced: the view marks its games as not uploaded
};

struct GeneratorHooks {
  std::function<void(int position, int range)> progress;  // accepted so far of `wanted`
  const std::atomic<bool>* stop = nullptr;
};

// Kinds whose candidate list ranks the accepted games' numbers (the others rank all attempts).
bool KindTalliesAcceptedGames(int kind);

GeneratorResult GenerateGames(const GeneratorRequest& request, std::string games, RandomSource& source,
                              const DrawSnapshot& draws, const GeneratorHooks& hooks = {});

// ---- The generate command (view side) ----

extern const char16_t kGenerateQuestionTitle[];  // "QUESTION"

// The game-count edit's text with "," removed, read as a number (leading blanks and sign, then digits; no
// digits is 0, a value beyond int is clamped); `current` when the text is empty.
int GameCountFromText(std::u16string_view text, int current);
// Price of `games` games in units of 10,000 won (1,000 won a game).
double GamesAmount(int games);
// The question asked before a run: wanted count, its price, the module's name and information.
std::u16string GenerateQuestion(int wanted, std::u16string_view moduleName, std::u16string_view moduleInfo);
// Games of a games text as the view counts them: its edit's line count - 1.
int GamesLineCount(std::u16string_view games);

// The job of the command: the kind's draws are taken from the store once, at the start, then the run goes
// on with `source` (SystemRandom for real games). `games` is the games edit's text.
struct GenerateJobResult {
  GeneratorResult run;
  std::u16string games;  // the new games text (the old one when refused)
  int lineCnt = 0;       // GamesLineCount of it
  double amount = 0;     // GamesAmount(lineCnt)
};
GenerateJobResult RunGenerateJob(const GeneratorRequest& request, const std::u16string& games,
                                 const DrawStore& store, RandomSource& source, const GeneratorHooks& hooks = {});

}  // namespace murvane

/*
 * Draws random games of distinct numbers and sorts each attempt into accepted, repeated or
 * excluded. RunGenerateJob checks the bounds, takes a snapshot of one kind's past draws and passes
 * both to GenerateGames. Its loop turns each attempt into a bracketed key, compares that with the
 * games text and the snapshot, and counts hits in tables indexed by number. Rank builds the
 * candidate list from those counts after the loop. The bounds check has to come first, because the
 * table sizes, the random span and the end of the drawing loop depend on it. Text is UTF-8 within
 * a run and UTF-16 at the job's edges.
 */
#include "game_generator.h"

#include <sys/random.h>

#include "platform/base/codepage.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

namespace murvane {

namespace {

// The attempt's numbers are kept in a list of kMaxPerGame entries; the tables hold 0..high.
std::string BoundsMessage(const char* what, int low, int high, int perGame) {
  char tail[96];
  std::snprintf(tail, sizeof tail, "\n-------\n%d ~ %d, %d", low, high, perGame);
  return std::string(what) + tail;
}

// An attempt's first six numbers for the best-match check; 0 for the missing ones.
std::array<int, 6> FirstSix(const std::vector<int>& numbers) {
  std::array<int, 6> six{};
  // The list is ascending, so a game of more than six numbers is judged by its six lowest. A game
  // of four leaves two zeros, which MaxMatch skips.
  for (std::size_t i = 0; i < six.size() && i < numbers.size(); ++i) six[i] = numbers[i];
  return six;
}

void Rank(const GeneratorRequest& r, GeneratorResult& out, const std::vector<std::pair<int, int>>& tallied) {
  char line[96];
  if (KindTalliesAcceptedGames(r.kind)) {
    // Strongest first; equal counts keep the ascending number order. Rank k takes the k-th entry, so the
    // strongest numbers are listed whatever the lower bound is.
    std::vector<std::pair<int, int>> sorted = tallied;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (int i = r.low; i <= r.high; ++i) {
      const int rank = i - r.low + 1;
      if (rank > static_cast<int>(sorted.size())) break;
      const auto& [number, count] = sorted[rank - 1];
      std::snprintf(line, sizeof line, "%02d. 숫자 %02d : %d회 검출", rank, number, count);
      // The preselection tests i, not the rank: with low = 1 it reaches rank 22, with low = 10 it
      // ends at rank 13. Numbers with a count of 0 are listed here too, unlike in the branch
      // below.
      out.candidates.push_back({line, number, i <= kLastSelectedPosition && count >= r.minHits});
    }
    return;
  }
  // The sort works on a copy because out.hits must stay indexed by number for the caller; labels
  // carries each number along with its count.
  std::vector<int> hits = out.hits;
  std::vector<int> labels(hits.size(), 0);
  for (int n = r.low; n <= r.high; ++n) labels[n] = n;
  // After pass i, position i holds the largest count left. Equal counts can change order: with
  // counts 2, 2, 5 for the numbers 1, 2, 3 the first swap moves 1 to the end, and the list reads
  // 3, 2, 1.
  for (int i = r.low; i <= r.high; ++i)
    for (int j = i + 1; j <= r.high; ++j)
      if (hits[i] < hits[j]) {
        std::swap(hits[i], hits[j]);
        std::swap(labels[i], labels[j]);
      }
  for (int i = r.low; i <= r.high; ++i) {
    if (hits[i] <= 0) continue;
    const int number = labels[i];
    // repeatHits was not sorted, so it is indexed by the number and not by the position i.
    std::snprintf(line, sizeof line, "[%02d] %02d : %d회 (%d)", i - r.low + 1, number, hits[i], out.repeatHits[number]);
    out.candidates.push_back({line, number, i <= kLastSelectedPosition && hits[i] >= r.minHits});
  }
}

}  // namespace

std::uint32_t SystemRandom::Next() {
  // used_ starts at the buffer's size, so the first call fills it; after that one fill serves 64
  // values.
  if (used_ == buffer_.size()) {
    auto* bytes = reinterpret_cast<unsigned char*>(buffer_.data());
    std::size_t got = 0;
    while (got < sizeof buffer_) {
      const ssize_t n = getrandom(bytes + got, sizeof buffer_ - got, 0);
      // getrandom may return fewer bytes than asked or be interrupted by a signal, so the loop
      // goes on from `got` until the buffer is full.
      if (n > 0) got += static_cast<std::size_t>(n);
      else if (n < 0 && errno != EINTR) std::abort();  // no kernel randomness: never hand out a fixed stream
    }
    used_ = 0;
  }
  return buffer_[used_++];
}

std::uint32_t SeededRandom::Next() {
  // The state restarts in BeginAttempt, so an attempt's numbers depend on the seed and the attempt
  // alone, not on how many values earlier attempts used. Changing a constant or shift here changes
  // the games every seed gives.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

int UniformNumber(RandomSource& source, int low, int high) {
  // Needs low <= high: a high one below low would make the span 0 and the modulo undefined.
  const std::uint32_t span = static_cast<std::uint32_t>(high - low) + 1u;
  // Values at or above the largest multiple of span are drawn again, so every number is equally likely.
  const std::uint32_t limit = static_cast<std::uint32_t>((std::uint64_t{1} << 32) - (std::uint64_t{1} << 32) % span);
  std::uint32_t v;
  // For 1..45 the span is 45 and 2^32 % 45 is 31, so the limit is 4294967265 and the top 31 values
  // are drawn again. When the span divides 2^32, as 32 does, the limit wraps to 0 in 32 bits,
  // which means every value is accepted.
  do v = source.Next();
  while (limit != 0 && v >= limit);
  return low + static_cast<int>(v % span);
}

int DrawSnapshot::MaxMatch(const std::array<int, 6>& numbers, int* nth, std::string* nums) const {
  int best = 0;
  const LottoDrawRow* bestDraw = nullptr;
  for (const LottoDrawRow& d : draws_) {
    int shared = 0;
    // Each stored number counts at most once because of the break, and the bonus number num7 takes
    // no part.
    for (int stored : d.num)
      for (int given : numbers)
        if (given > 0 && stored == given) {
          ++shared;
          break;
        }
    // Only a larger count replaces the best draw, so the first one wins a tie and a draw sharing
    // nothing is never reported.
    if (shared > best) {
      best = shared;
      bestDraw = &d;
    }
  }
  if (nth) *nth = bestDraw ? bestDraw->nth : 0;
  if (nums) *nums = bestDraw ? bestDraw->nums : std::string();
  return best;
}

int DrawSnapshot::FindByNums(std::string_view nums) const {
  for (const LottoDrawRow& d : draws_)
    if (d.nums == nums) return d.nth;
  return 0;
}

std::string FormatNumber(int value, int upper) {
  // The width follows the upper bound, not the value, so all numbers of a run line up: 7 is "07"
  // up to 45 and "007" up to 100.
  const char* format = upper < 10 ? "%d" : upper < 100 ? "%02d" : upper < 1000 ? "%03d" : upper < 10000 ? "%04d" : "%d";
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string GameText(const std::vector<int>& numbers, int upper) {
  std::string text;
  for (int n : numbers) {
    if (!text.empty()) text += ", ";
    text += FormatNumber(n, upper);
  }
  return text;
}

std::string CheckGeneratorBounds(int low, int high, int perGame) {
  if (low < 1) return BoundsMessage("시작 번호는 1 이상이어야 합니다.(The lowest number must be at least 1)", low, high, perGame);
  if (high > kMaxUpper)
    return BoundsMessage("끝 번호는 100 이하여야 합니다.(The highest number must be at most 100)", low, high, perGame);
  if (high < low)
    return BoundsMessage("끝 번호가 시작 번호보다 작습니다.(The highest number is below the lowest)", low, high, perGame);
  if (perGame > kMaxPerGame)
    return BoundsMessage("게임당 번호는 50개 이하여야 합니다.(At most 50 numbers per game)", low, high, perGame);
  // Without this check the drawing loop in GenerateGames would look for more distinct numbers than
  // exist and never end. The earlier checks keep low and high small, so the subtraction cannot
  // overflow.
  if (perGame > high - low + 1)
    return BoundsMessage("게임당 번호가 범위의 숫자보다 많습니다.(More numbers per game than the range holds)", low, high,
                         perGame);
  return {};
}

bool KindTalliesAcceptedGames(int kind) { return kind == 1 || kind == 2 || kind == 4; }

GeneratorResult GenerateGames(const GeneratorRequest& request, std::string games, RandomSource& source,
                              const DrawSnapshot& draws, const GeneratorHooks& hooks) {
  GeneratorResult out;
  out.error = CheckGeneratorBounds(request.low, request.high, request.perGame);
  if (!out.error.empty()) return out;

  const GeneratorRequest& r = request;
  // A wanted count of 0 or less skips the loop, and the games text comes back unchanged.
  out.wanted = std::min(r.wanted, kMaxGames);
  out.newGames = true;
  // One extra slot lets a number be its own index; slot 0 stays unused.
  const std::size_t tableSize = static_cast<std::size_t>(r.high) + 1;
  out.hits.assign(tableSize, 0);
  out.repeatHits.assign(tableSize, 0);
  out.numHits.assign(tableSize, 0);
  const bool tally = KindTalliesAcceptedGames(r.kind);
  std::vector<std::pair<int, int>> tallied;  // (number, accepted games holding it) for 1..high
  if (tally)
    for (int n = 1; n <= r.high; ++n) tallied.emplace_back(n, 0);

  // The text given at the start is searched as text; the games added by the run are kept as keys, which is
  // the same answer because a key holds no "[" or "]" inside.
  const std::string initial = games;
  // `added` holds the keys accepted in this run; `repeated` holds those already counted in
  // out.repeats, so that a key counts there once.
  std::unordered_set<std::string> added, repeated;
  std::vector<char> picked(tableSize, 0);
  std::vector<int> list;
  list.reserve(kMaxPerGame);
  const auto report = [&](int position) {
    if (hooks.progress) hooks.progress(position, out.wanted);
  };
  report(0);

  while (out.accepted < out.wanted) {
    // Both limits are needed. With 1..3 and two numbers a game only three games exist, so at most
    // three distinct keys can repeat and the repeat limit is never reached; only the attempt limit
    // ends such a run.
    if (out.repeats >= kMaxRepeats || out.attempts >= kMaxAttempts) break;
    if (hooks.stop && hooks.stop->load(std::memory_order_relaxed)) break;
    ++out.attempts;
    source.BeginAttempt(static_cast<std::uint64_t>(out.attempts));
    std::fill(picked.begin(), picked.end(), 0);
    // A number drawn twice is simply drawn again, and count grows only for a new one, so the loop
    // ends with exactly perGame marks.
    for (int count = 0; count < r.perGame;) {
      const int n = UniformNumber(source, r.low, r.high);
      if (!picked[n]) {
        picked[n] = 1;
        ++count;
      }
    }
    list.clear();
    // Walking upwards gives an ascending list, so the same set always makes the same key: 31, 5,
    // 12 becomes "05, 12, 31". The hits count every attempt, including those repeated or excluded
    // later.
    for (int n = r.low; n <= r.high; ++n)
      if (picked[n]) {
        ++out.hits[n];
        list.push_back(n);
      }
    const std::string text = GameText(list, r.high);
    // The bounds check lets a perGame of 0 through. Nothing is drawn then, and the run ends here
    // after one attempt.
    if (text.empty()) break;
    // The brackets make the text search match whole games: "01, 02" occurs inside "[01, 02, 03]",
    // but "[01, 02]" does not.
    const std::string key = "[" + text + "]";

    int bestNth = 0;
    std::string bestNums;
    const int shared = draws.MaxMatch(FirstSix(list), &bestNth, &bestNums);

    // Excluded keys are not put into `added`, so drawing an excluded game again adds another row
    // to the excluded list and does not count as a repeat.
    if (added.count(key) || (!initial.empty() && initial.find(key) != std::string::npos)) {
      if (repeated.insert(key).second) ++out.repeats;
      for (int n : list) ++out.repeatHits[n];
      continue;
    }
    // With maxMatchExclude at 4, an attempt sharing four numbers with a draw is excluded and one
    // sharing three is accepted. The draw listed is the one MaxMatch found.
    if (draws.FindByNums(key) != 0 || shared >= r.maxMatchExclude) {
      ExcludedGame e;
      e.no = static_cast<int>(out.excluded.size()) + 1;
      e.key = key;
      e.shared = shared;
      e.nth = bestNth;
      e.reason = bestNums;
      out.excluded.push_back(std::move(e));
      continue;
    }
    report(out.accepted);
    if (tally)
      for (std::size_t i = 0; i < list.size() && i < 6; ++i) {
        ++tallied[static_cast<std::size_t>(list[i]) - 1].second;
        ++out.numHits[static_cast<std::size_t>(list[i])];
      }
    games += key;
    games += "\r\n";
    added.insert(key);
    ++out.accepted;
  }
  // The last report gives the full range even when a limit or the stop flag ended the run early,
  // so the progress always reaches its end.
  report(out.wanted);
  out.games = std::move(games);
  Rank(r, out, tallied);
  return out;
}

const char16_t kGenerateQuestionTitle[] = u"QUESTION";

int GameCountFromText(std::u16string_view text, int current) {
  if (text.empty()) return current;
  std::size_t i = 0;
  const auto skipCommas = [&] {
    while (i < text.size() && text[i] == u',') ++i;
  };
  // Commas are skipped before every character that is read, as if they had been removed first:
  // "1,000" gives 1000 and "-1,2x9" gives -12. A text of commas alone gives 0, not `current`.
  skipCommas();
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) {
    ++i;
    skipCommas();
  }
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  long long value = 0;
  for (skipCommas(); i < text.size() && text[i] >= u'0' && text[i] <= u'9'; skipCommas()) {
    // Capping at 2^32 keeps the next multiplication by 10 within long long however many digits
    // follow, and the cap is still beyond int, so the final clamp gives INT_MAX or INT_MIN.
    value = std::min<long long>(value * 10 + (text[i++] - u'0'), 1LL << 32);
  }
  if (negative) value = -value;
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Five games cost 5,000 won, which gives 0.5.
double GamesAmount(int games) { return static_cast<double>(games) * 1000.0 / 10000.0; }

std::u16string GenerateQuestion(int wanted, std::u16string_view moduleName, std::u16string_view moduleInfo) {
  static const char kFormat[] =
      "새 로또 번호를 *%d*개(%.1f 만원) 생성할까요?\n\n이전 생성된 번호는 삭제됩니다.\n-----------------\n"
      "* 생성 모듈 : %s\n* 모듈 정보 : %s\n-----------------\n(주의 : 1인당 법적인 배팅한도 금액을 지켜주세요)\n"
      "(주의 : 저희는 사행성을 조장하지 않습니다.)\n-----------------\n"
      "장점 1: 랜덤하게 추출하지만, 여러번 번호나오는 것으로 생성\n"
      "장점 2: 생성된 번호 중에, 맘에 안드는 번호는 제거 가능합니다.\n"
      "장점 3: 엡손 프린터(L-310)와 완벽하게 호환되어, 인쇄 가능";
  const std::string name = platform::WideToUtf8(moduleName), info = platform::WideToUtf8(moduleInfo);
  // The format's own text, the two texts and room for the two numbers.
  std::vector<char> text(sizeof kFormat + name.size() + info.size() + 400);
  // The arguments must follow the order of the placeholders in kFormat. The two texts are passed
  // as arguments, so a percent sign in them is printed as it is.
  std::snprintf(text.data(), text.size(), kFormat, wanted, GamesAmount(wanted), name.c_str(), info.c_str());
  return platform::Utf8ToWide(text.data());
}

int GamesLineCount(std::u16string_view games) {
  // Each accepted game ends in "\r\n", so newlines count games; a last line without one is not
  // counted.
  return static_cast<int>(std::count(games.begin(), games.end(), u'\n'));
}

GenerateJobResult RunGenerateJob(const GeneratorRequest& request, const std::u16string& games,
                                 const DrawStore& store, RandomSource& source, const GeneratorHooks& hooks) {
  GenerateJobResult job;
  job.games = games;
  // Checking before the snapshot spares a refused request the database read, and job.games already
  // holds the old text to return.
  job.run.error = CheckGeneratorBounds(request.low, request.high, request.perGame);
  if (job.run.error.empty()) {
    const DrawSnapshot draws = DrawSnapshot::Take(store, request.kind);
    job.run = GenerateGames(request, platform::WideToUtf8(games), source, draws, hooks);
    job.games = platform::Utf8ToWide(job.run.games);
  }
  // The run appends to the given text, so older games count too: two given and three accepted make
  // five lines and an amount of 0.5.
  job.lineCnt = GamesLineCount(job.games);
  job.amount = GamesAmount(job.lineCnt);
  return job;
}

}  // namespace murvane

// The combination of chosen numbers.
#include "combination.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdio>

#include "platform/base/codepage.h"

namespace murvane {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The result is a view into the caller's characters, so it must be copied before that text goes
// away.
std::string_view TrimmedView(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::u16string_view TrimmedView(std::u16string_view text) {
  const auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Every window of `text` that has the shape of a normalised game text: six groups of two or three digits joined
// by single commas (a window may begin inside a longer group and end inside the last one, as a text search
// would find it).
template <typename Fn>
void ForEachGameWindow(std::string_view text, Fn&& fn) {
  const std::size_t n = text.size();
  std::size_t p = 0;
  while (p < n) {
    if (!IsDigit(text[p])) {
      ++p;
      continue;
    }
    // A window starts at p when the digits from p to the next comma are two or three.
    std::size_t q = p;
    while (q < n && IsDigit(text[q])) ++q;
    const std::size_t groupEnd = q;
    // The first group is cut from its right end: "1234" is tried as "234" and then "34". The test
    // on p + 3 keeps the start inside the group, and a single digit gives no pass at all.
    for (std::size_t start = groupEnd >= p + 3 ? groupEnd - 3 : p; start + 2 <= groupEnd; ++start) {
      std::size_t at = groupEnd;
      bool ok = true;
      for (int field = 2; field <= 5 && ok; ++field) {  // the four whole groups in the middle
        if (at >= n || text[at] != ',') {
          ok = false;
          break;
        }
        std::size_t e = at + 1;
        while (e < n && IsDigit(text[e])) ++e;
        const std::size_t len = e - (at + 1);
        // A middle group has a comma on both sides, so it counts whole or not at all: "1234" here
        // ends the attempt.
        ok = len >= 2 && len <= 3;
        at = e;
      }
      if (!ok || at >= n || text[at] != ',') continue;
      std::size_t e = at + 1;
      while (e < n && IsDigit(text[e])) ++e;
      const std::size_t digits = e - (at + 1);
      // The last group is open on the right, so "123" yields two windows, one ending in "12" and
      // one ending in "123".
      for (std::size_t last = 2; last <= 3 && last <= digits; ++last) fn(text.substr(start, at + 1 + last - start));
    }
    // The scan resumes right behind the first group, not behind the window, so windows may
    // overlap: "01,02,03,04,05,06,07" gives the window from 01 and the one from 02.
    p = groupEnd;
  }
}

// A token of digits only, read as a number; -1 for anything else or beyond kMaxUpper.
int StrictNumber(std::string_view token) {
  // Six digits at most keep the sum below within 999999, so it cannot overflow. Leading zeros are
  // accepted ("007" is 7), while "0" fails the range test and gives -1.
  if (token.empty() || token.size() > 6) return -1;
  int value = 0;
  for (char c : token) {
    if (!IsDigit(c)) return -1;
    value = value * 10 + (c - '0');
  }
  return value >= 1 && value <= kMaxUpper ? value : -1;
}

}  // namespace

SlipGridCell GetSlipGridCell(int n) {
  SlipGridCell cell;
  cell.row = (n - 1) / 7 + 1;
  // Multiples of 7 belong to the last column, not to a column 0: 45 is row 7, column 3; 14 is row
  // 2, column 7. A 0 would land on the cell of 7.
  cell.col = n % 7 == 0 ? 7 : n % 7;
  return cell;
}

int ReadIntOption(std::u16string_view text, int def) {
  // The text is cut before it is parsed, so commas count toward the character limit.
  return GameCountFromText(text.substr(0, std::min<std::size_t>(text.size(), kOptionTextChars)), def);
}

CombineOptions ClampCombineOptions(CombineOptions options) {
  // These three ranges are also written out in the text of CombineQuestion; change both together.
  options.maxBlankGap = std::clamp(options.maxBlankGap, 1, 30);
  options.gapMax = std::clamp(options.gapMax, 1, 20);
  options.gapCnt = std::clamp(options.gapCnt, 1, 5);
  return options;
}

const char16_t kCombineQuestionTitle[] = u"QUESTION";

std::u16string CombineQuestion(int minHits, std::u16string_view moduleName, std::u16string_view moduleInfo,
                               const CombineOptions& options, std::u16string_view checkedNums) {
  // The placeholders are filled in this order: minHits, module name, module info, the three
  // options, the candidate numbers. Rearranging the text means rearranging the snprintf arguments
  // too.
  static const char kFormat[] =
      "체크된 번호들로 로또 번호를 [조합]할까요?(%d회 중복제외)\n\n이전 번호에 추가됩니다.\n-----------------\n"
      "* 조합 모듈 : %s\n* 모듈 정보 : %s\n-----------------\n1. 이전 당첨 번호는 *제외*됩니다.\n"
      "2. 당첨 확률이 낮은 조합도 *제외*됩니다.\n3. 옵션값1 : %d (1~30, 기본값 : 20)\n"
      "4. 옵션값2 : %d (1~20, 기본값 : 15)\n5. 옵션값3 : %d (1~5, 기본값 3)\n-----------------\n"
      "후보숫자 : %s\n-----------------\n체크된 번호들로 로또 번호를 [조합]할까요?";
  // %s takes narrow strings, so the wide arguments are converted first; the named strings keep the
  // c_str() pointers valid during the call.
  const std::string name = platform::WideToUtf8(moduleName), info = platform::WideToUtf8(moduleInfo),
                    nums = platform::WideToUtf8(checkedNums);
  // Room for the format, the three texts and four integers; an int prints in at most 11
  // characters, so the spare 100 covers all four.
  std::vector<char> text(sizeof kFormat + name.size() + info.size() + nums.size() + 100);
  std::snprintf(text.data(), text.size(), kFormat, minHits, name.c_str(), info.c_str(), options.maxBlankGap,
                options.gapMax, options.gapCnt, nums.c_str());
  return platform::Utf8ToWide(text.data());
}

std::vector<int> ChosenNumbers(const std::vector<int>& itemData, int limitEnd) {
  std::vector<int> chosen;
  const int top = std::min(limitEnd, kMaxUpper);
  for (int n : itemData)
    if (n >= 1 && n <= top) chosen.push_back(n);
  // std::unique drops only neighbouring repeats, so the sort has to come first. With a limit of
  // 45, {7, 3, 7, 50} becomes {3, 7}.
  std::sort(chosen.begin(), chosen.end());
  chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
  return chosen;
}

namespace {

// "%02d" of a number, appended.
void AppendTwoDigits(std::string& out, int n) {
  if (n >= 0 && n < 100) {
    out += static_cast<char>('0' + n / 10);
    out += static_cast<char>('0' + n % 10);
  } else {
    // Numbers from 100 up keep their natural width, as %02d is only a minimum.
    char text[16];
    std::snprintf(text, sizeof text, "%02d", n);
    out += text;
  }
}

void AppendNumber(std::string& out, int n) {
  char text[16];
  // to_chars writes no terminating zero; the length comes from the end pointer it returns.
  const auto end = std::to_chars(text, text + sizeof text, n).ptr;
  out.append(text, static_cast<std::size_t>(end - text));
}

}  // namespace

std::string NormalGameText(const std::array<int, kCombineGameNums>& ascending) {
  std::string text;
  // Six numbers of three digits and five commas take 23 characters, so such a text fits without
  // growing.
  text.reserve(24);
  // The numbers are written in the order given; two texts compare equal only if both callers
  // sorted first.
  for (int k = 0; k < kCombineGameNums; ++k) {
    if (k) text += ',';
    AppendTwoDigits(text, ascending[static_cast<std::size_t>(k)]);
  }
  return text;
}

// ---- GameTextSet ----

std::uint64_t GameTextSet::Pack(const std::array<int, kCombineGameNums>& numbers) {
  std::uint64_t key = 0;
  for (int k = 0; k < kCombineGameNums; ++k) {
    const int n = numbers[static_cast<std::size_t>(k)];
    if (n < 0 || n > 127) return 0;
    // Seven bits per number, the first one lowest: 1 and 2 in front contribute 1 + 256. The order
    // matters, so the same numbers in another order give another key.
    key |= static_cast<std::uint64_t>(n) << (7 * k);
  }
  // Bit 63 lies above the 42 bits in use and marks a valid key. Without it six zeros would pack to
  // 0, the value that means "does not fit".
  return key | (1ULL << 63);
}

// On failure `numbers` may already be partly overwritten, so use it only after a true result.
bool GameTextSet::ParseNormal(std::string_view text, std::array<int, kCombineGameNums>& numbers) {
  std::size_t p = 0;
  for (int k = 0; k < kCombineGameNums; ++k) {
    if (k) {
      if (p >= text.size() || text[p] != ',') return false;
      ++p;
    }
    std::size_t e = p;
    int value = 0;
    while (e < text.size() && IsDigit(text[e]) && e - p < 4) value = value * 10 + (text[e++] - '0');
    // The loop above reads up to four digits, one more than allowed, so that a longer group is
    // noticed and refused here while the value stays small.
    const std::size_t len = e - p;
    // "%02d" writes two digits below 100 and no leading zero above.
    if (len < 2 || len > 3 || (len == 3 && text[p] == '0')) return false;
    numbers[static_cast<std::size_t>(k)] = value;
    p = e;
  }
  return p == text.size();
}

void GameTextSet::AddWindows(std::string_view text) {
  ForEachGameWindow(text, [&](std::string_view window) {
    std::array<int, kCombineGameNums> numbers{};
    // A window can have the right shape and still not be a normalised text, for example with a
    // group "012"; those are dropped.
    if (!ParseNormal(window, numbers)) return;
    if (const std::uint64_t key = Pack(numbers)) packed_.insert(key);
    else wide_.emplace(window);
  });
}

bool GameTextSet::Contains(const std::array<int, kCombineGameNums>& game) const {
  // Pack chooses the set here just as it does in AddWindows, so a game is looked up where it would
  // have been stored. A change to the range of Pack must keep both in step.
  if (const std::uint64_t key = Pack(game)) return packed_.count(key) != 0;
  return !wide_.empty() && wide_.count(NormalGameText(game)) != 0;
}

std::string NormaliseGamesText(std::string_view games, std::unordered_map<std::string, int>* seen) {
  std::unordered_map<std::string, int> local;
  std::unordered_map<std::string, int>& texts = seen ? *seen : local;
  // A map passed in is emptied first, so results of an earlier call do not suppress games of this
  // one.
  texts.clear();
  std::string out;
  int lineNo = 0;
  std::size_t pos = 0;
  // The <= lets a last line without a line break be read too. After a final break it reads one
  // empty line, which has no numbers and is skipped.
  while (pos <= games.size()) {
    std::size_t end = games.find('\n', pos);
    if (end == std::string_view::npos) end = games.size();
    std::string line(games.substr(pos, end - pos));
    pos = end + 1;
    ++lineNo;
    // Only the first bracket of each kind is blanked. A second one stays in its token,
    // StrictNumber refuses that token, and the whole line is dropped.
    if (const std::size_t open = line.find('['); open != std::string::npos) line[open] = ' ';
    if (const std::size_t close = line.find(']'); close != std::string::npos) line[close] = ' ';
    std::array<int, kCombineGameNums> nums{};
    int count = 0;
    bool ok = true;
    std::size_t i = 0;
    while (ok && i < line.size()) {
      if (line[i] == ',' || IsBlank(line[i])) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < line.size() && line[j] != ',' && !IsBlank(line[j])) ++j;
      const int n = StrictNumber(std::string_view(line).substr(i, j - i));
      // The count is tested before the write, so a seventh number rejects the line instead of
      // running past the array.
      if (n < 0 || count == kCombineGameNums) ok = false;
      else nums[static_cast<std::size_t>(count++)] = n;
      i = j;
    }
    if (!ok || count != kCombineGameNums) continue;
    std::sort(nums.begin(), nums.end());
    if (std::adjacent_find(nums.begin(), nums.end()) != nums.end()) continue;
    std::string text = NormalGameText(nums);
    // emplace leaves an existing entry alone, so a repeated game keeps the number of its first
    // line and is written once. Skipped lines count in the numbering as well. "[3, 1, 2, 30, 20,
    // 10]" comes out as "01,02,03,10,20,30".
    if (texts.emplace(text, lineNo).second) {
      if (!out.empty()) out += "\r\n";
      out += text;
    }
  }
  return out;
}

// ---- PastDrawIndex ----

PastDrawIndex::PastDrawIndex(const DrawSnapshot& draws) : draws_(&draws) {
  const std::vector<LottoDrawRow>& rows = draws.Rows();
  // Rounded up to whole words: 130 draws need 3.
  words_ = (rows.size() + 63) / 64;
  // One flat array, number n owning the words from n * words_ on. The extra set for 0 lets a
  // number index its set directly.
  sets_.assign(static_cast<std::size_t>(kMaxUpper + 1) * words_, 0);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const LottoDrawRow& d = rows[i];
    // emplace ignores a key that is already there, so the first draw in table order wins, here and
    // in byGame_.
    byNums_.emplace(d.nums, d.nth);
    if (std::array<int, kCombineGameNums> numbers{}; GameTextSet::ParseNormal(d.nums, numbers))
      if (const std::uint64_t key = GameTextSet::Pack(numbers)) byGame_.emplace(key, d.nth);
    bool twice = false;
    for (int a = 0; a < 6 && !twice; ++a)
      for (int b = a + 1; b < 6; ++b)
        if (d.num[a] > 0 && d.num[a] == d.num[b]) twice = true;
    if (twice) {
      // A bit can record a number only once, whereas the row scan counts each stored position, so
      // such a draw stays out of the sets and MaxMatch counts it separately. Its text lookups
      // above still work.
      irregular_.push_back(static_cast<int>(i));
      continue;
    }
    for (int n : d.num)
      if (n >= 1 && n <= kMaxUpper) sets_[static_cast<std::size_t>(n) * words_ + i / 64] |= 1ULL << (i % 64);
  }
}

// Counts the stored numbers that occur in the game. The inner break counts a stored number once
// even if the game gives it twice, and the strict comparison keeps the first of equal draws.
// `draw` must not be null here.
int PastDrawIndex::SlowMaxMatch(const std::array<int, kCombineGameNums>& game, int* draw) const {
  int best = 0, bestIndex = -1;
  const std::vector<LottoDrawRow>& rows = draws_->Rows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    int shared = 0;
    for (int stored : rows[i].num)
      for (int given : game)
        if (given > 0 && stored == given) {
          ++shared;
          break;
        }
    if (shared > best) {
      best = shared;
      bestIndex = static_cast<int>(i);
    }
  }
  *draw = bestIndex;
  return best;
}

int PastDrawIndex::MaxMatch(const std::array<int, kCombineGameNums>& game, int* draw) const {
  int unused = -1;
  // Callers may pass null for `draw`; the local stands in so that the code below can write without
  // testing.
  int& out = draw ? *draw : unused;
  out = -1;
  if (!draws_ || draws_->size() == 0) return 0;
  // The bit sets hold each number once: a game with a number outside the sets or given twice is counted one
  // draw at a time, as the snapshot counts it.
  for (int a = 0; a < kCombineGameNums; ++a) {
    if (game[a] < 1 || game[a] > kMaxUpper) return SlowMaxMatch(game, &out);
    for (int b = a + 1; b < kCombineGameNums; ++b)
      if (game[a] == game[b]) return SlowMaxMatch(game, &out);
  }
  const std::uint64_t* s[kCombineGameNums];
  for (int k = 0; k < kCombineGameNums; ++k) s[k] = sets_.data() + static_cast<std::size_t>(game[k]) * words_;
  int best = 0, bestIndex = -1;
  for (std::size_t w = 0; w < words_ && best < kCombineGameNums; ++w) {
    // Per draw (bit) the count of the six sets holding it, as three bit planes b2 b1 b0.
    const std::uint64_t x1 = s[0][w], x2 = s[1][w], x3 = s[2][w], x4 = s[3][w], x5 = s[4][w], x6 = s[5][w];
    // Two full adders work on 64 draws at once: sa and ca are the sum and carry of the first three
    // sets, sb and cb of the other three. The next lines add the two results. A draw in sets 1 to
    // 5 has sa=1, ca=1, sb=0, cb=1, hence b2 b1 b0 = 101, which is 5.
    const std::uint64_t t1 = x1 ^ x2, sa = t1 ^ x3, ca = (x1 & x2) | (x3 & t1);
    const std::uint64_t t2 = x4 ^ x5, sb = t2 ^ x6, cb = (x4 & x5) | (x6 & t2);
    const std::uint64_t b0 = sa ^ sb, c0 = sa & sb;
    const std::uint64_t t3 = ca ^ cb, b1 = t3 ^ c0, b2 = (ca & cb) | (c0 & t3);
    if ((b0 | b1 | b2) == 0) continue;
    std::uint64_t m;
    int level;
    // Finds the highest count present in this word and leaves in m the draws that reach it. With
    // six sets a count of 7 cannot occur, so b2 with b1 means exactly 6.
    if (b2) {
      if ((m = b2 & b1)) level = 6;
      else if ((m = b2 & b0)) level = 5;
      else m = b2, level = 4;
    } else if (b1) {
      if ((m = b1 & b0)) level = 3;
      else m = b1, level = 2;
    } else {
      m = b0, level = 1;
    }
    // Words go up in table order and countr_zero takes the lowest bit, so together with the strict
    // comparison the first draw is kept. Word 2, bit 2 is draw index 130.
    if (level > best) {
      best = level;
      bestIndex = static_cast<int>(w * 64 + static_cast<std::size_t>(std::countr_zero(m)));
    }
  }
  if (!irregular_.empty()) {
    const std::vector<LottoDrawRow>& rows = draws_->Rows();
    for (int i : irregular_) {
      int shared = 0;
      for (int stored : rows[static_cast<std::size_t>(i)].num)
        for (int given : game)
          if (stored == given) {
            ++shared;
            break;
          }
      // These draws are visited after the others, so on a tie the lower index must win explicitly
      // to restore table order.
      if (shared > best || (shared == best && shared > 0 && i < bestIndex)) {
        best = shared;
        bestIndex = i;
      }
    }
  }
  out = bestIndex;
  return best;
}

int PastDrawIndex::FindByNums(const std::string& nums) const {
  if (byNums_.empty()) return 0;
  const auto it = byNums_.find(nums);
  return it == byNums_.end() ? 0 : it->second;
}

int PastDrawIndex::FindByGame(const std::array<int, kCombineGameNums>& game) const {
  if (byNums_.empty()) return 0;
  if (const std::uint64_t key = GameTextSet::Pack(game)) {
    const auto it = byGame_.find(key);
    return it == byGame_.end() ? 0 : it->second;
  }
  return FindByNums(NormalGameText(game));
}

// ---- CombineFilter ----

namespace {

// The slip cells of 0..kMaxUpper.
const std::array<SlipGridCell, kMaxUpper + 1> kGridCells = [] {
  std::array<SlipGridCell, kMaxUpper + 1> cells{};
  for (int n = 0; n <= kMaxUpper; ++n) cells[static_cast<std::size_t>(n)] = GetSlipGridCell(n);
  return cells;
}();

}  // namespace

CombineFilter::CombineFilter(const CombineSettings& settings, const PastDrawIndex& draws, std::string games)
    : settings_(settings), draws_(draws), games_(std::move(games)) {
  // Reads the member, because the parameter has been moved from by now.
  present_.AddWindows(games_);
}

CombineVerdict CombineFilter::Check(const std::array<int, kCombineGameNums>& a, ExcludedGame* excluded) {
  std::string text, unused;
  const auto exclude = [&](CombineVerdict verdict, int cell1, int cell2) {
    if (excluded) {
      excluded->no = 0;
      excluded->key = text.empty() ? NormalGameText(a) : std::move(text);
      excluded->shared = cell1;
      excluded->nth = cell2;
    }
    return verdict;
  };
  // Gives the string the reason is written to: the caller's, or a scratch one when no report is
  // wanted. It is cleared because the past-draw branch only appends, and text from an earlier game
  // would otherwise remain.
  const auto reason = [&]() -> std::string& {
    if (!excluded) return unused;
    excluded->reason.clear();
    return excluded->reason;
  };

  int gaps[kCombineGameNums - 1];
  int widest = 0;
  for (int k = 0; k + 1 < kCombineGameNums; ++k) {
    gaps[k] = a[k + 1] - a[k];
    widest = std::max(widest, gaps[k]);
  }
  if (widest > settings_.maxGap) {
    std::string& r = reason();
    r = "간격넓음:";
    AppendNumber(r, widest);
    // The nth cell of the report carries the widest gap here, -1 for the grid test, -2 for the
    // narrow test, and the exact draw's number (or 0) for a past draw.
    return exclude(CombineVerdict::kWideGap, 0, widest);
  }

  std::uint32_t rows = 0, cols = 0;
  for (int n : a) {
    const SlipGridCell cell = n >= 1 && n <= kMaxUpper ? kGridCells[n] : GetSlipGridCell(n);
    // One bit per row or column in use, counted below; the mask keeps the shift within the 32
    // bits. 1, 2, 8, 9, 15, 16 use three rows but only columns 1 and 2, so they are excluded.
    rows |= 1U << (cell.row & 31);
    cols |= 1U << (cell.col & 31);
  }
  if (std::popcount(rows) < 3 || std::popcount(cols) < 3) {
    reason() = "확률 저조-1 (격자형)";
    return exclude(CombineVerdict::kGrid, 0, -1);
  }

  const int span = a[kCombineGameNums - 1] - a[0];
  // Sorting loses the order of the gaps, so the widest-gap test has to be done with them before
  // this. 3, 9, 14, 22, 30, 41 has gaps 6, 5, 8, 8, 11: four distinct ones, and a span of 38.
  std::sort(gaps, gaps + kCombineGameNums - 1);
  const int distinctGaps = static_cast<int>(std::unique(gaps, gaps + kCombineGameNums - 1) - gaps);
  if (span < settings_.minSpan || distinctGaps < 3) {
    std::string& r = reason();
    r = "확률 저조-2:쏠림=";
    AppendNumber(r, span);
    r += "/G-cnt=";
    AppendNumber(r, distinctGaps);
    return exclude(CombineVerdict::kNarrow, 0, -2);
  }

  // Returns without touching *excluded, so the caller must not report it for this verdict.
  if (present_.Contains(a)) return CombineVerdict::kPresent;

  int bestIndex = -1;
  const int shared = draws_.MaxMatch(a, &bestIndex);
  const int exactNth = draws_.FindByGame(a);
  // An exact repeat is excluded even when maxMatchExclude is set above 6.
  if (exactNth != 0 || shared >= settings_.maxMatchExclude) {
    std::string& r = reason();
    // Prefers the number of the exact draw, then that of the best match. With a maxMatchExclude of
    // 0 or less there may be no match at all, so bestIndex can be -1 and 0 is printed.
    AppendNumber(r, exactNth ? exactNth : bestIndex >= 0 ? draws_.Draw(bestIndex).nth : 0);
    r += "회 (";
    AppendNumber(r, shared);
    r += "개) 당첨 (";
    if (bestIndex >= 0) r += draws_.Draw(bestIndex).nums;
    r += ')';
    return exclude(CombineVerdict::kPastDraw, shared, exactNth);
  }

  text = NormalGameText(a);
  // A text that does not end with a line break gets one first, so the new game starts its own line.
  if (!games_.empty() && games_.back() != '\n') games_ += "\r\n";
  games_ += '[';
  games_ += text;
  games_ += "]\r\n";
  // Adding just the new text is enough: the brackets and line breaks around it prevent a window
  // from reaching into a neighbouring game. It also makes a later repeat come back as kPresent.
  present_.AddWindows(text);
  return CombineVerdict::kAccepted;
}

// ---- The walk ----

CombineResult CombineNumbers(const std::vector<int>& chosen, const CombineSettings& settings, std::string games,
                             const DrawSnapshot& draws, const GeneratorHooks& hooks) {
  CombineResult result;
  // The filter holds a reference to this index, so the index is declared first and destroyed last.
  const PastDrawIndex index(draws);
  CombineFilter filter(settings, index, std::move(games));
  const int k = static_cast<int>(chosen.size());
  // With a step of 2 each position starts one after the previous level's, so positions alternate
  // between even and odd. Eight chosen numbers then give 7 selections instead of 28, before the
  // spacing tests.
  const int s = settings.oddCombine ? 2 : 1;
  const auto report = [&](int position) {
    if (hooks.progress) hooks.progress(position, k);
  };
  const auto stopped = [&] { return hooks.stop && hooks.stop->load(); };
  const int* c = chosen.data();
  std::array<int, kCombineGameNums> game{};
  ExcludedGame excluded;
  bool stop = false;
  for (int i1 = 0; i1 < k && !stop; i1 += s) {
    report(i1 + 1);
    // The chosen numbers ascend, so every later first number would be over the limit as well.
    if (c[i1] >= kCombineFirstLimit) break;
    for (int i2 = i1 + 1; i2 < k && !stop; i2 += s)
      for (int i3 = i2 + 1; i3 < k && !stop; i3 += s) {
        // Values are distinct and ascending, so a difference of 2 means three consecutive ones: 5,
        // 6, 7 is skipped, 5, 6, 8 goes on. Testing at each level saves walking everything beneath
        // it.
        if (c[i3] - c[i1] <= 2) continue;
        for (int i4 = i3 + 1; i4 < k && !stop; i4 += s) {
          if (c[i4] - c[i2] <= 2) continue;
          for (int i5 = i4 + 1; i5 < k && !stop; i5 += s) {
            if (c[i5] - c[i3] <= 2) continue;
            for (int i6 = i5 + 1; i6 < k && !stop; i6 += s) {
              if (c[i6] - c[i4] <= 2) continue;
              game = {c[i1], c[i2], c[i3], c[i4], c[i5], c[i6]};
              ++result.walked;
              switch (filter.Check(game, &excluded)) {
                case CombineVerdict::kAccepted:
                  ++result.accepted;
                  break;
                case CombineVerdict::kPresent:
                  ++result.present;
                  break;
                default:
                  // The filter leaves `no` at 0; the row number is set here, before the push
                  // changes the size.
                  excluded.no = static_cast<int>(result.excluded.size()) + 1;
                  result.excluded.push_back(std::move(excluded));
                  // Starts the next game from a fresh record rather than a moved-from one.
                  excluded = ExcludedGame();
                  break;
              }
              // The flag is read only after a game has been checked; the loop conditions then
              // carry the stop out through all six levels.
              stop = stopped();
            }
          }
        }
      }
  }
  report(k);
  result.games = filter.TakeGames();
  result.newGames = true;
  return result;
}

CombineJobResult RunCombineJob(const CombineJobInput& input, const DrawStore& store, const GeneratorHooks& hooks) {
  CombineJobResult job;
  // Set before the early return, so an empty selection hands back the text untrimmed and
  // unchanged.
  job.games = input.games;
  if (input.selected.empty()) return job;
  job.ran = true;
  job.chosen = ChosenNumbers(input.selected, input.limitEnd);
  // The converted text is a temporary that lives until the end of this statement, so the trimmed
  // view is copied into a string at once.
  std::string games(TrimmedView(std::string_view(platform::WideToUtf8(input.games))));
  std::unordered_map<std::string, int> seen;
  job.moduleInput = NormaliseGamesText(games, &seen);
  const DrawSnapshot draws = DrawSnapshot::Take(store, input.kind);
  if (input.module) {
    const int k = static_cast<int>(job.chosen.size());
    if (hooks.progress) hooks.progress(0, k);
    std::string combined;
    // The module writes to a string of its own, so when it returns false the games text is still
    // intact for the built-in walk.
    job.byModule = input.module(job.moduleInput, seen, job.chosen, draws, hooks, combined);
    if (job.byModule) games = std::move(combined);
    if (hooks.progress) hooks.progress(k, k);
  }
  if (!job.byModule) {
    job.run = CombineNumbers(job.chosen, input.settings, std::move(games), draws, hooks);
    // Copied, not moved, so that job.run keeps its own games text as part of the result.
    games = job.run.games;
  }
  // Trimming also removes the line break the filter puts after the last accepted game; the filter
  // adds one again when it next appends to this text.
  job.games = std::u16string(TrimmedView(std::u16string_view(platform::Utf8ToWide(games))));
  job.newGames = true;
  return job;
}

}  // namespace murvane

// libFuzzer target: games texts and winning numbers as the user types or loads them. The input's first line is
// the winning-number text, the rest the games text. Every reader of the combination, the analysis and the search
// runs on it. Checks: no memory fault; the module's list holds only normalised games; the texts found in the
// games text are exactly those a text search finds; search rows stay within the text's lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "combination.h"
#include "platform/base/codepage.h"
#include "win_analysis.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t eol = input.find('\n');
  const std::string winning(input.substr(0, eol == std::string_view::npos ? input.size() : eol));
  const std::string games(eol == std::string_view::npos ? std::string_view() : input.substr(eol + 1));

  // The module's list: each line a normalised game text.
  const std::string list = murvane::NormaliseGamesText(games);
  for (std::size_t p = 0; p < list.size();) {
    std::size_t e = list.find("\r\n", p);
    if (e == std::string::npos) e = list.size();
    std::array<int, murvane::kCombineGameNums> g{};
    if (!murvane::GameTextSet::ParseNormal(std::string_view(list).substr(p, e - p), g)) abort();
    for (int k = 1; k < murvane::kCombineGameNums; ++k)
      if (g[k] <= g[k - 1]) abort();
    p = e + 2;
  }

  // Presence: the first six numbers of the winning line, as a game, against a text search.
  std::array<int, murvane::kCombineGameNums> game{};
  int count = 0;
  for (std::size_t p = 0; p < winning.size() && count < murvane::kCombineGameNums; ++p)
    if (winning[p] >= '0' && winning[p] <= '9') {
      int v = 0;
      while (p < winning.size() && winning[p] >= '0' && winning[p] <= '9' && v < 1000) v = v * 10 + (winning[p++] - '0');
      game[static_cast<std::size_t>(count++)] = v;
    }
  bool inRange = count == murvane::kCombineGameNums;
  for (int v : game) inRange = inRange && v >= 1 && v <= 999;
  if (inRange) {
    murvane::GameTextSet present;
    present.AddWindows(games);
    if (present.Contains(game) != (games.find(murvane::NormalGameText(game)) != std::string::npos)) abort();
  }

  const std::u16string wideGames = platform::Utf8ToWide(games), wideWinning = platform::Utf8ToWide(winning);
  std::size_t lines = 1;
  for (char16_t c : wideGames) lines += c == u'\n';
  for (const murvane::SearchRow& row : murvane::SearchWinningNums(wideGames, wideWinning, size % 2 == 0))
    if (row.no > 0 && (row.line < 1 || static_cast<std::size_t>(row.line) > lines || row.matched < 1 ||
                       row.matched > murvane::kSearchWanted))
      abort();
  murvane::RankTotals totals;
  murvane::CheckGamesText(wideGames, wideWinning, 7, totals);
  (void)murvane::MatchedBaseNumbers(wideGames, wideWinning);
  return 0;
}

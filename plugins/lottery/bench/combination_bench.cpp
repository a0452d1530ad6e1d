// The combination's filter chain with the past-draw check over 1,100 draws of one kind, in games per second,
// beside a plain past-draw check that intersects the game with every draw as sorted arrays.
//
//   BM_CombineWalk             the built-in walk over 20 chosen numbers: every game through the whole chain
//   BM_PastDrawCheck/index     the chain's past-draw check alone (bit sets over the draws)
//   BM_PastDrawCheck/sorted    the plain check: sorted-array intersection per draw, first draw on ties
//   BM_PastDrawCheck/snapshot  the snapshot's own loop (the generator's check)
// The games of the checks are those of the walk that reach the past-draw check.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <set>

#include "combination.h"

using namespace murvane;

namespace {

using Game = std::array<int, 6>;

const DrawSnapshot& Draws() {
  static const DrawSnapshot draws = [] {
    std::mt19937 rng(1100);
    std::vector<LottoDrawRow> rows;
    for (int nth = 1; nth <= 1100; ++nth) {
      std::set<int> picked;
      while (picked.size() < 6) picked.insert(1 + static_cast<int>(rng() % 45));
      LottoDrawRow row;
      row.nth = nth;
      row.bat_type = 1;
      int i = 0;
      for (int n : picked) {
        row.num[i] = n;
        row.nums += (i++ ? "," : "") + std::to_string(n);
      }
      row.num7 = 1 + static_cast<int>(rng() % 45);
      rows.push_back(row);
    }
    return DrawSnapshot(std::move(rows));
  }();
  return draws;
}

// Twenty candidates as the generator leaves them: spread over 1..45.
const std::vector<int>& Chosen() {
  static const std::vector<int> chosen{1, 3, 5, 8, 10, 12, 15, 17, 19, 21, 23, 26, 28, 31, 33, 36, 38, 40, 43, 45};
  return chosen;
}

CombineSettings Settings() {
  CombineSettings s;
  s.oddCombine = false;
  return s;
}

// The walk's games that pass the first three filters.
const std::vector<Game>& CheckedGames() {
  static const std::vector<Game> games = [] {
    std::vector<Game> out;
    const DrawSnapshot none;
    const PastDrawIndex noDraws(none);
    CombineSettings s = Settings();
    s.maxMatchExclude = 7;
    CombineFilter filter(s, noDraws, "");
    const std::vector<int>& c = Chosen();
    const int k = static_cast<int>(c.size());
    for (int a = 0; a < k; ++a)
      for (int b = a + 1; b < k; ++b)
        for (int d = b + 1; d < k; ++d)
          for (int e = d + 1; e < k; ++e)
            for (int f = e + 1; f < k; ++f)
              for (int g = f + 1; g < k; ++g) {
                const Game game{c[a], c[b], c[d], c[e], c[f], c[g]};
                if (game[0] < kCombineFirstLimit && filter.Check(game, nullptr) == CombineVerdict::kAccepted)
                  out.push_back(game);
              }
    return out;
  }();
  return games;
}

void BM_CombineWalk(benchmark::State& state) {
  const DrawSnapshot& draws = Draws();
  std::int64_t games = 0;
  std::size_t excluded = 0;
  for (auto _ : state) {
    CombineResult r = CombineNumbers(Chosen(), Settings(), std::string(), draws);
    games += r.walked;
    excluded = r.excluded.size();
    benchmark::DoNotOptimize(r.games.data());
  }
  state.SetItemsProcessed(games);
  state.counters["games_per_walk"] = static_cast<double>(games) / static_cast<double>(state.iterations());
  state.counters["excluded"] = static_cast<double>(excluded);
}
BENCHMARK(BM_CombineWalk)->Unit(benchmark::kMillisecond);

void BM_PastDrawCheckIndex(benchmark::State& state) {
  const PastDrawIndex index(Draws());
  const std::vector<Game>& games = CheckedGames();
  for (auto _ : state)
    for (const Game& g : games) {
      int at = -1;
      benchmark::DoNotOptimize(index.MaxMatch(g, &at));
      benchmark::DoNotOptimize(at);
    }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(games.size()));
}
BENCHMARK(BM_PastDrawCheckIndex)->Name("BM_PastDrawCheck/index")->Unit(benchmark::kMillisecond);

void BM_PastDrawCheckSorted(benchmark::State& state) {
  std::vector<Game> sortedDraws;
  for (const LottoDrawRow& d : Draws().Rows()) {
    Game n;
    std::copy(std::begin(d.num), std::end(d.num), n.begin());
    std::sort(n.begin(), n.end());
    sortedDraws.push_back(n);
  }
  const std::vector<Game>& games = CheckedGames();
  for (auto _ : state)
    for (const Game& g : games) {
      int best = 0, at = -1;
      for (std::size_t i = 0; i < sortedDraws.size(); ++i) {
        const Game& d = sortedDraws[i];
        int shared = 0;
        for (std::size_t x = 0, y = 0; x < 6 && y < 6;) {
          if (g[x] < d[y]) ++x;
          else if (d[y] < g[x]) ++y;
          else ++shared, ++x, ++y;
        }
        if (shared > best) best = shared, at = static_cast<int>(i);
      }
      benchmark::DoNotOptimize(best);
      benchmark::DoNotOptimize(at);
    }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(games.size()));
}
BENCHMARK(BM_PastDrawCheckSorted)->Name("BM_PastDrawCheck/sorted")->Unit(benchmark::kMillisecond);

void BM_PastDrawCheckSnapshot(benchmark::State& state) {
  const DrawSnapshot& draws = Draws();
  const std::vector<Game>& games = CheckedGames();
  for (auto _ : state)
    for (const Game& g : games) {
      int nth = 0;
      benchmark::DoNotOptimize(draws.MaxMatch(g, &nth, nullptr));
      benchmark::DoNotOptimize(nth);
    }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(games.size()));
}
BENCHMARK(BM_PastDrawCheckSnapshot)->Name("BM_PastDrawCheck/snapshot")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Each indicator over 1,000,000 candles, beside a plain windowed version
// that recomputes every window from scratch. Items are output values.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "varnock/stock_analyze.h"

namespace {

constexpr int kCandles = 1000000;
constexpr int kPeriod = 14;

struct Candles {
  std::vector<double> high, low, close, volume;
  Candles() {
    std::mt19937_64 rng(7);
    std::normal_distribution<double> step(0.0, 0.01);
    std::uniform_real_distribution<double> wick(0.0, 0.01);
    double last = 100.0;
    for (int i = 0; i < kCandles; ++i) {
      const double open = last;
      last = open * (1.0 + step(rng));
      high.push_back(std::max(open, last) * (1.0 + wick(rng)));
      low.push_back(std::min(open, last) * (1.0 - wick(rng)));
      close.push_back(last);
      volume.push_back(1e3 + 1e5 * wick(rng));
    }
  }
};

const Candles& Data() {
  static const Candles c;
  return c;
}

struct Buffers {
  std::vector<double> a = std::vector<double>(kCandles), b = std::vector<double>(kCandles),
                      c = std::vector<double>(kCandles);
  int beg = 0, nb = 0, lastIndex = 0;
  double last = 0, previous = 0, ratio = 0, l2 = 0, l3 = 0;
};

template <typename F>
void Run(benchmark::State& state, F f) {
  Buffers o;
  for (auto _ : state) {
    f(o);
    benchmark::DoNotOptimize(o.a.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * o.nb);
}

const int kEnd = kCandles - 1;

void BM_RSI(benchmark::State& s) {
  const auto& d = Data();
  Run(s, [&](Buffers& o) {
    GfxStockAnalyze_RSI(d.close.data(), kEnd, kPeriod, o.a.data(), &o.beg, &o.nb, &o.lastIndex, &o.last, &o.ratio);
  });
}
void BM_STOCH_RSI(benchmark::State& s) {
  const auto& d = Data();
  Run(s, [&](Buffers& o) {
    GfxStockAnalyze_STOCH_RSI(d.close.data(), kEnd, kPeriod, 5, 3, VARNOCK_MA_SMA, &o.beg, &o.nb, o.a.data(),
                              o.b.data(), &o.lastIndex, &o.last, &o.ratio);
  });
}
void BM_WILL_R(benchmark::State& s) {
  const auto& d = Data();
  Run(s, [&](Buffers& o) {
    GfxStockAnalyze_WILL_R(d.low.data(), d.high.data(), d.close.data(), kEnd, kPeriod, &o.beg, &o.nb, o.a.data(),
                           &o.lastIndex, &o.last, &o.previous, &o.ratio);
  });
}
void BM_STOCH_F(benchmark::State& s) {
  const auto& d = Data();
  Run(s, [&](Buffers& o) {
    GfxStockAnalyze_STOCH_F(d.low.data(), d.high.data(), d.close.data(), kEnd, kPeriod, 3, VARNOCK_MA_SMA, &o.beg,
                            &o.nb, o.a.data(), o.b.data(), &o.lastIndex, &o.last, &o.previous, &o.ratio);
  });
}
void BM_MFI(benchmark::State& s) {
  const auto& d = Data();
  Run(s, [&](Buffers& o) {
    GfxStockAnalyze_MFI(d.low.data(), d.high.data(), d.close.data(), d.volume.data(), kEnd, kPeriod, o.a.data(),
                        &o.beg, &o.nb, &o.lastIndex, &o.last);
  });
}
void BM_CCI(benchmark::State& s) {
  const auto& d = Data();
  Run(s, [&](Buffers& o) {
    GfxStockAnalyze_CCI(d.low.data(), d.high.data(), d.close.data(), kEnd, kPeriod, o.a.data(), &o.last, &o.beg,
                        &o.nb);
  });
}
void BM_PSAR(benchmark::State& s) {
  const auto& d = Data();
  Run(s, [&](Buffers& o) {
    GfxStockAnalyze_PSAR(d.low.data(), d.high.data(), nullptr, kEnd, 0.02, 0.2, o.a.data(), &o.beg, &o.nb, 0, 0, 0,
                         0);
  });
}
void BM_MACD(benchmark::State& s) {
  const auto& d = Data();
  Run(s, [&](Buffers& o) {
    GfxStockAnalyze_MACD(d.close.data(), kEnd, 12, 26, 9, o.a.data(), o.b.data(), o.c.data(), &o.last, &o.l2, &o.l3,
                         &o.beg, &o.nb);
  });
}

// ---- plain windowed versions: every window summed or scanned afresh

double WindowMax(const double* x, int from, int to) { return *std::max_element(x + from, x + to + 1); }
double WindowMin(const double* x, int from, int to) { return *std::min_element(x + from, x + to + 1); }

void BM_Plain_RSI(benchmark::State& s) {
  const auto& d = Data();
  Run(s, [&](Buffers& o) {
    // Wilder's recursion is inherently sequential; the plain version keeps
    // gains and losses apart in arrays first.
    std::vector<double> up(kCandles), down(kCandles);
    for (int i = 1; i < kCandles; ++i) {
      const double diff = d.close[i] - d.close[i - 1];
      up[i] = diff > 0 ? diff : 0;
      down[i] = diff < 0 ? -diff : 0;
    }
    double g = 0, l = 0;
    for (int i = 1; i <= kPeriod; ++i) g += up[i], l += down[i];
    g /= kPeriod, l /= kPeriod;
    o.nb = 0;
    o.a[o.nb++] = 100 * g / (g + l);
    for (int i = kPeriod + 1; i < kCandles; ++i) {
      g = (g * (kPeriod - 1) + up[i]) / kPeriod;
      l = (l * (kPeriod - 1) + down[i]) / kPeriod;
      o.a[o.nb++] = 100 * g / (g + l);
    }
  });
}
void BM_Plain_WILL_R(benchmark::State& s) {
  const auto& d = Data();
  Run(s, [&](Buffers& o) {
    o.nb = 0;
    for (int i = kPeriod - 1; i < kCandles; ++i) {
      const double hi = WindowMax(d.high.data(), i - kPeriod + 1, i), lo = WindowMin(d.low.data(), i - kPeriod + 1, i);
      o.a[o.nb++] = hi != lo ? (hi - d.close[i]) / (hi - lo) * -100 : 0;
    }
  });
}
void BM_Plain_MFI(benchmark::State& s) {
  const auto& d = Data();
  Run(s, [&](Buffers& o) {
    o.nb = 0;
    for (int i = kPeriod; i < kCandles; ++i) {
      double pos = 0, neg = 0;
      for (int j = i - kPeriod + 1; j <= i; ++j) {
        const double tp = (d.high[j] + d.low[j] + d.close[j]) / 3;
        const double prev = (d.high[j - 1] + d.low[j - 1] + d.close[j - 1]) / 3;
        if (tp > prev) pos += tp * d.volume[j]; else if (tp < prev) neg += tp * d.volume[j];
      }
      o.a[o.nb++] = pos + neg < 1 ? 0 : 100 * pos / (pos + neg);
    }
  });
}
void BM_Plain_CCI(benchmark::State& s) {
  const auto& d = Data();
  Run(s, [&](Buffers& o) {
    o.nb = 0;
    for (int i = kPeriod - 1; i < kCandles; ++i) {
      double avg = 0;
      for (int j = i - kPeriod + 1; j <= i; ++j) avg += (d.high[j] + d.low[j] + d.close[j]) / 3;
      avg /= kPeriod;
      double dev = 0;
      for (int j = i - kPeriod + 1; j <= i; ++j) dev += std::fabs((d.high[j] + d.low[j] + d.close[j]) / 3 - avg);
      dev /= kPeriod;
      const double dist = (d.high[i] + d.low[i] + d.close[i]) / 3 - avg;
      o.a[o.nb++] = dist != 0 && dev != 0 ? dist / (0.015 * dev) : 0;
    }
  });
}
void BM_Plain_SMA(benchmark::State& s) {
  const auto& d = Data();
  Run(s, [&](Buffers& o) {
    o.nb = 0;
    for (int i = kPeriod - 1; i < kCandles; ++i) {
      double sum = 0;
      for (int j = i - kPeriod + 1; j <= i; ++j) sum += d.close[j];
      o.a[o.nb++] = sum / kPeriod;
    }
  });
}

}  // namespace

BENCHMARK(BM_RSI)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_STOCH_RSI)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WILL_R)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_STOCH_F)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MFI)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CCI)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PSAR)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MACD)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain_RSI)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain_WILL_R)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain_MFI)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain_CCI)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain_SMA)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

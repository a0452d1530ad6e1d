// The indicators against reference values that numpy computes from the
// plain definitions while the test runs, the published 14-day RSI example,
// the calling contract and the last-value outputs of the exported functions.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "indicators.h"
#include "varnock/stock_analyze.h"

namespace {

namespace ta = varnock::ta;

struct Candles {
  std::vector<double> high, low, close, volume;
  int EndIdx() const { return static_cast<int>(close.size()) - 1; }
};

// A random walk of 640 candles with a flat run of 40 at exactly 100 in the
// middle: the flat run drives every zero-range and zero-flow branch.
Candles MakeCandles() {
  Candles c;
  std::mt19937_64 rng(20261228);
  std::normal_distribution<double> step(0.0, 0.012);
  std::uniform_real_distribution<double> wick(0.0, 0.01);
  std::uniform_real_distribution<double> vol(1e3, 1e6);
  double last = 100.0;
  for (int i = 0; i < 640; ++i) {
    if (i >= 300 && i < 340) {
      c.high.push_back(100.0);
      c.low.push_back(100.0);
      c.close.push_back(100.0);
      c.volume.push_back(5e4);
      last = 100.0;
      continue;
    }
    const double open = last;
    last = open * (1.0 + step(rng));
    c.high.push_back(std::max(open, last) * (1.0 + wick(rng)));
    c.low.push_back(std::min(open, last) * (1.0 - wick(rng)));
    c.close.push_back(last);
    c.volume.push_back(std::round(vol(rng)));
  }
  return c;
}

struct Series {
  int begIdx = -1;
  std::vector<double> values;
};

// Runs the reference script over the candles and the jobs; one Series per
// output line.
std::vector<Series> Reference(const Candles& c, const std::vector<std::string>& jobs) {
  const std::string input = testing::TempDir() + "ta_reference_input.txt";
  {
    std::ofstream f(input);
    f << c.close.size() << '\n';
    f.precision(17);
    for (const auto* s : {&c.high, &c.low, &c.close, &c.volume}) {
      for (const double v : *s) f << v << ' ';
      f << '\n';
    }
    for (const auto& j : jobs) f << j << '\n';
  }
  const std::string cmd = std::string(VARNOCK_TA_PYTHON) + " " + VARNOCK_TA_REFERENCE_SCRIPT + " < " + input;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return {};
  std::string text;
  char buf[65536];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) text.append(buf, n);
  if (pclose(p) != 0) return {};
  std::vector<Series> out;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream in(line);
    Series s;
    size_t count = 0;
    in >> s.begIdx >> count;
    s.values.resize(count);
    for (auto& v : s.values) in >> v;
    out.push_back(std::move(s));
  }
  return out;
}

using Outputs = std::vector<std::vector<double>>;
// Runs one indicator from `start`; fills the output arrays, begIdx and count.
using Runner = std::function<int(const Candles&, int start, Outputs&, int& beg, int& nb)>;

struct Case {
  std::string job;  // the reference script's job, start index included
  int start;
  size_t outputs;
  Runner run;
};

std::vector<Case> Cases() {
  std::vector<Case> cases;
  auto add = [&](std::string job, int start, size_t outputs, Runner run) {
    cases.push_back({job, start, outputs, std::move(run)});
  };
  // The exported functions, which start at 0 (1 for the SAR); each also
  // checks the last values it hands back.
  for (const int period : {14, 2, 5}) {
    add("RSI 0 " + std::to_string(period), 0, 1, [period](const Candles& c, int, Outputs& o, int& b, int& n) {
      int lastIndex = -7;
      double last = -7;
      const int rc = GfxStockAnalyze_RSI(c.close.data(), c.EndIdx(), period, o[0].data(), &b, &n, &lastIndex,
                                         &last, nullptr);
      EXPECT_EQ(lastIndex, n - 1);
      EXPECT_EQ(last, o[0][static_cast<size_t>(n - 1)]);
      return rc;
    });
  }
  for (const auto& [p, k, d, t] : std::vector<std::array<int, 4>>{{14, 5, 3, 0}, {14, 14, 3, 1}, {9, 4, 5, 2}}) {
    add("STOCHRSI 0 " + std::to_string(p) + " " + std::to_string(k) + " " + std::to_string(d) + " " +
            std::to_string(t),
        0, 2, [=](const Candles& c, int, Outputs& o, int& b, int& n) {
          double last = -7;
          const int rc = GfxStockAnalyze_STOCH_RSI(c.close.data(), c.EndIdx(), p, k, d, t, &b, &n, o[0].data(),
                                                   o[1].data(), nullptr, &last, nullptr);
          EXPECT_EQ(last, o[0][static_cast<size_t>(n - 1)]);
          return rc;
        });
  }
  for (const int period : {14, 2}) {
    add("WILLR 0 " + std::to_string(period), 0, 1, [period](const Candles& c, int, Outputs& o, int& b, int& n) {
      double last = -7, previous = -7;
      const int rc = GfxStockAnalyze_WILL_R(c.low.data(), c.high.data(), c.close.data(), c.EndIdx(), period, &b,
                                            &n, o[0].data(), nullptr, &last, &previous, nullptr);
      EXPECT_EQ(last, o[0][static_cast<size_t>(n - 1)]);
      EXPECT_EQ(previous, o[0][static_cast<size_t>(n - 2)]);
      return rc;
    });
  }
  for (const auto& [k, d, t] : std::vector<std::array<int, 3>>{{5, 3, 0}, {14, 3, 1}, {9, 4, 2}, {5, 1, 0}}) {
    add("STOCHF 0 " + std::to_string(k) + " " + std::to_string(d) + " " + std::to_string(t), 0, 2,
        [=](const Candles& c, int, Outputs& o, int& b, int& n) {
          return GfxStockAnalyze_STOCH_F(c.low.data(), c.high.data(), c.close.data(), c.EndIdx(), k, d, t, &b, &n,
                                         o[0].data(), o[1].data(), nullptr, nullptr, nullptr, nullptr);
        });
  }
  for (const int period : {14, 3}) {
    add("MFI 0 " + std::to_string(period), 0, 1, [period](const Candles& c, int, Outputs& o, int& b, int& n) {
      int lastIndex = -7;
      double last = -7;
      const int rc = GfxStockAnalyze_MFI(c.low.data(), c.high.data(), c.close.data(), c.volume.data(), c.EndIdx(),
                                         period, o[0].data(), &b, &n, &lastIndex, &last);
      EXPECT_EQ(lastIndex, n - 1);
      EXPECT_EQ(last, o[0][static_cast<size_t>(n - 1)]);
      return rc;
    });
  }
  for (const int period : {14, 20}) {
    add("CCI 0 " + std::to_string(period), 0, 1, [period](const Candles& c, int, Outputs& o, int& b, int& n) {
      double last = -7;
      const int rc = GfxStockAnalyze_CCI(c.low.data(), c.high.data(), c.close.data(), c.EndIdx(), period,
                                         o[0].data(), &last, &b, &n);
      EXPECT_EQ(last, o[0][static_cast<size_t>(n - 1)]);
      return rc;
    });
  }
  for (const auto& [a, m] : std::vector<std::pair<double, double>>{{0.02, 0.2}, {0.05, 0.1}, {0.3, 0.2}}) {
    std::ostringstream job;
    job << "SAR 1 " << std::showpoint << a << ' ' << m;
    add(job.str(), 1, 1, [a = a, m = m](const Candles& c, int, Outputs& o, int& b, int& n) {
      return GfxStockAnalyze_PSAR(c.low.data(), c.high.data(), nullptr, c.EndIdx(), a, m, o[0].data(), &b, &n, 0,
                                  0, 0, 0);
    });
  }
  for (const auto& [f, s, g] : std::vector<std::array<int, 3>>{{12, 26, 9}, {26, 12, 9}, {5, 35, 1}}) {
    add("MACD 0 " + std::to_string(f) + " " + std::to_string(s) + " " + std::to_string(g), 0, 3,
        [=](const Candles& c, int, Outputs& o, int& b, int& n) {
          double lm = -7, ls = -7, lh = -7;
          const int rc = GfxStockAnalyze_MACD(c.close.data(), c.EndIdx(), f, s, g, o[0].data(), o[1].data(),
                                              o[2].data(), &lm, &ls, &lh, &b, &n);
          const size_t last = static_cast<size_t>(n - 1);
          EXPECT_EQ(lm, o[0][last]);
          EXPECT_EQ(ls, o[1][last]);
          EXPECT_EQ(lh, o[2][last]);
          return rc;
        });
  }
  // The kernels from later start indexes: the averages are then seeded over
  // the values just before the start, not from the series' beginning.
  for (const auto& [p, t] : std::vector<std::array<int, 2>>{{10, 0}, {10, 1}, {10, 2}, {1, 1}}) {
    add("MA 77 " + std::to_string(p) + " " + std::to_string(t), 77, 1,
        [p = p, t = t](const Candles& c, int start, Outputs& o, int& b, int& n) {
          return ta::MovingAverage(start, c.EndIdx(), c.close.data(), p, t, &b, &n, o[0].data());
        });
  }
  add("RSI 100 14", 100, 1, [](const Candles& c, int start, Outputs& o, int& b, int& n) {
    return ta::Rsi(start, c.EndIdx(), c.close.data(), 14, &b, &n, o[0].data());
  });
  add("STOCHRSI 120 14 5 3 1", 120, 2, [](const Candles& c, int start, Outputs& o, int& b, int& n) {
    return ta::StochRsi(start, c.EndIdx(), c.close.data(), 14, 5, 3, ta::kEma, &b, &n, o[0].data(), o[1].data());
  });
  add("MFI 50 14", 50, 1, [](const Candles& c, int start, Outputs& o, int& b, int& n) {
    return ta::Mfi(start, c.EndIdx(), c.high.data(), c.low.data(), c.close.data(), c.volume.data(), 14, &b, &n,
                   o[0].data());
  });
  add("SAR 200 0.02 0.2", 200, 1, [](const Candles& c, int start, Outputs& o, int& b, int& n) {
    return ta::Sar(start, c.EndIdx(), c.high.data(), c.low.data(), 0.02, 0.2, &b, &n, o[0].data());
  });
  add("MACD 80 12 26 9", 80, 3, [](const Candles& c, int start, Outputs& o, int& b, int& n) {
    return ta::Macd(start, c.EndIdx(), c.close.data(), 12, 26, 9, &b, &n, o[0].data(), o[1].data(), o[2].data());
  });
  return cases;
}

TEST(Indicators, MatchTheNumpyReferences) {
  const Candles candles = MakeCandles();
  const std::vector<Case> cases = Cases();
  std::vector<std::string> jobs;
  for (const auto& c : cases) jobs.push_back(c.job);
  const std::vector<Series> ref = Reference(candles, jobs);
  size_t expected = 0;
  for (const auto& c : cases) expected += c.outputs;
  ASSERT_EQ(ref.size(), expected) << "the reference script (python3 with numpy) did not run";

  size_t line = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.job);
    Outputs out(c.outputs, std::vector<double>(candles.close.size(), std::nan("")));
    int beg = -99, nb = -99;
    ASSERT_EQ(c.run(candles, c.start, out, beg, nb), ta::kSuccess);
    for (size_t k = 0; k < c.outputs; ++k, ++line) {
      const Series& r = ref[line];
      ASSERT_EQ(beg, r.begIdx);
      ASSERT_EQ(nb, static_cast<int>(r.values.size()));
      ASSERT_GT(nb, 100);
      for (int i = 0; i < nb; ++i) {
        const double want = r.values[static_cast<size_t>(i)];
        ASSERT_NEAR(out[k][static_cast<size_t>(i)], want, 1e-9 * std::max(1.0, std::fabs(want)))
            << "output " << k << " value " << i;
      }
      // Nothing is written past the count.
      EXPECT_TRUE(std::isnan(out[k][static_cast<size_t>(nb)]));
    }
  }
}

// The 14-day worked example of Wilder's RSI as it is commonly published
// (closes and RSI to two decimals).
TEST(Indicators, RsiMatchesThePublishedWilderTable) {
  const std::vector<double> closes = {
      44.3389, 44.0902, 44.1497, 43.6124, 44.3278, 44.8264, 45.0955, 45.4245, 45.8433, 46.0826, 45.8931,
      46.0328, 45.6140, 46.2820, 46.2820, 46.0028, 46.0328, 46.4116, 46.2222, 45.6439, 46.2122, 46.2521,
      45.7137, 46.4515, 45.7835, 45.3548, 44.0288, 44.1783, 44.2181, 44.5672, 43.4205, 42.6628, 43.1314};
  const std::vector<double> rsi = {70.53, 66.32, 66.55, 69.41, 66.36, 57.97, 62.93, 63.26, 56.06, 62.38,
                                   54.71, 50.42, 39.99, 41.46, 41.87, 45.46, 37.30, 33.08, 37.77};
  std::vector<double> out(closes.size());
  int beg = 0, nb = 0, lastIndex = 0;
  double last = 0, ratio = 0;
  ASSERT_EQ(GfxStockAnalyze_RSI(closes.data(), static_cast<int>(closes.size()) - 1, 14, out.data(), &beg, &nb,
                                &lastIndex, &last, &ratio),
            VARNOCK_TA_SUCCESS);
  EXPECT_EQ(beg, 14);
  ASSERT_EQ(nb, static_cast<int>(rsi.size()));
  for (size_t i = 0; i < rsi.size(); ++i) EXPECT_NEAR(out[i], rsi[i], 0.005) << "day " << i + 15;
  EXPECT_EQ(lastIndex, 18);
  EXPECT_NEAR(ratio, (out[18] - out[17]) / out[17], 1e-15);
}

TEST(Indicators, CallingContract) {
  const Candles c = MakeCandles();
  std::vector<double> a(c.close.size()), b(c.close.size()), h(c.close.size());
  const double* cl = c.close.data();
  int beg = 0, nb = 0;
  struct Row {
    const char* what;
    std::function<int()> call;
    int rc;
  };
  const int end = c.EndIdx();
  const std::vector<Row> rows = {
      {"negative start", [&] { return ta::Rsi(-1, end, cl, 14, &beg, &nb, a.data()); }, 12},
      {"end before start", [&] { return ta::Rsi(5, 4, cl, 14, &beg, &nb, a.data()); }, 13},
      {"negative end",
       [&] { return GfxStockAnalyze_RSI(cl, -1, 14, a.data(), &beg, &nb, nullptr, nullptr, nullptr); }, 13},
      {"SAR end 0",
       [&] { return GfxStockAnalyze_PSAR(cl, cl, nullptr, 0, 0.02, 0.2, a.data(), &beg, &nb, 0, 0, 0, 0); }, 13},
      {"missing series",
       [&] { return GfxStockAnalyze_RSI(nullptr, end, 14, a.data(), &beg, &nb, nullptr, nullptr, nullptr); }, 2},
      {"missing output", [&] { return ta::Cci(0, end, cl, cl, cl, 14, &beg, &nb, nullptr); }, 2},
      {"RSI period 1", [&] { return ta::Rsi(0, end, cl, 1, &beg, &nb, a.data()); }, 2},
      {"RSI period 100001", [&] { return ta::Rsi(0, end, cl, 100001, &beg, &nb, a.data()); }, 2},
      {"MACD signal 0", [&] { return ta::Macd(0, end, cl, 12, 26, 0, &beg, &nb, a.data(), b.data(), h.data()); },
       2},
      {"SAR negative step", [&] { return ta::Sar(0, end, cl, cl, -0.1, 0.2, &beg, &nb, a.data()); }, 2},
      {"SAR step NaN", [&] { return ta::Sar(0, end, cl, cl, std::nan(""), 0.2, &beg, &nb, a.data()); }, 2},
      {"%D type 9", [&] { return ta::StochF(0, end, cl, cl, cl, 5, 3, 9, &beg, &nb, a.data(), b.data()); }, 2},
  };
  for (const auto& r : rows) EXPECT_EQ(r.call(), r.rc) << r.what;

  // Simple, exponential and weighted %D averages run; the other TA-Lib types
  // are refused as not supported, by both stochastics.
  for (int type = 0; type <= 8; ++type) {
    const int want = type <= 2 ? VARNOCK_TA_SUCCESS : VARNOCK_TA_NOT_SUPPORTED;
    EXPECT_EQ(GfxStockAnalyze_STOCH_F(c.low.data(), c.high.data(), cl, end, 5, 3, type, &beg, &nb, a.data(),
                                      b.data(), nullptr, nullptr, nullptr, nullptr),
              want)
        << "type " << type;
    EXPECT_EQ(GfxStockAnalyze_STOCH_RSI(cl, end, 14, 5, 3, type, &beg, &nb, a.data(), b.data(), nullptr, nullptr,
                                        nullptr),
              want)
        << "type " << type;
  }

  // The default marker gives the default options.
  std::vector<double> d(c.close.size());
  int beg2 = 0, nb2 = 0;
  ASSERT_EQ(ta::Rsi(0, end, cl, ta::kIntDefault, &beg, &nb, a.data()), 0);
  ASSERT_EQ(ta::Rsi(0, end, cl, 14, &beg2, &nb2, d.data()), 0);
  EXPECT_EQ(beg, beg2);
  EXPECT_EQ(std::vector<double>(a.begin(), a.begin() + nb), std::vector<double>(d.begin(), d.begin() + nb2));
  ASSERT_EQ(ta::Sar(1, end, c.high.data(), c.low.data(), ta::kRealDefault, ta::kRealDefault, &beg, &nb, a.data()),
            0);
  ASSERT_EQ(ta::Sar(1, end, c.high.data(), c.low.data(), 0.02, 0.2, &beg2, &nb2, d.data()), 0);
  EXPECT_EQ(std::vector<double>(a.begin(), a.begin() + nb), std::vector<double>(d.begin(), d.begin() + nb2));

  // Each begin index is the indicator's lookback.
  const struct {
    int lookback;
    std::function<int(int*, int*)> run;
  } lookbacks[] = {
      {ta::RsiLookback(14), [&](int* bi, int* n) { return ta::Rsi(0, end, cl, 14, bi, n, a.data()); }},
      {ta::StochRsiLookback(14, 5, 3, 0),
       [&](int* bi, int* n) { return ta::StochRsi(0, end, cl, 14, 5, 3, 0, bi, n, a.data(), b.data()); }},
      {ta::StochFLookback(5, 3, 1),
       [&](int* bi, int* n) { return ta::StochF(0, end, cl, cl, cl, 5, 3, 1, bi, n, a.data(), b.data()); }},
      {ta::WillRLookback(14), [&](int* bi, int* n) { return ta::WillR(0, end, cl, cl, cl, 14, bi, n, a.data()); }},
      {ta::MfiLookback(14), [&](int* bi, int* n) { return ta::Mfi(0, end, cl, cl, cl, cl, 14, bi, n, a.data()); }},
      {ta::CciLookback(20), [&](int* bi, int* n) { return ta::Cci(0, end, cl, cl, cl, 20, bi, n, a.data()); }},
      {ta::SarLookback(), [&](int* bi, int* n) { return ta::Sar(0, end, cl, cl, 0.02, 0.2, bi, n, a.data()); }},
      {ta::MacdLookback(12, 26, 9),
       [&](int* bi, int* n) { return ta::Macd(0, end, cl, 26, 12, 9, bi, n, a.data(), b.data(), h.data()); }},
  };
  for (const auto& l : lookbacks) {
    ASSERT_EQ(l.run(&beg, &nb), 0);
    EXPECT_EQ(beg, l.lookback);
    EXPECT_EQ(nb, end - l.lookback + 1);
  }
  EXPECT_EQ(ta::MacdLookback(12, 26, 9), 33);
  EXPECT_EQ(ta::StochRsiLookback(14, 5, 3, 0), 20);
}

TEST(Indicators, SeriesShorterThanTheLookbackGiveNoValues) {
  const std::vector<double> s(14, 50.0);
  std::vector<double> out(14, -7);
  int beg = -7, nb = -7, lastIndex = -7;
  double last = -7, ratio = -7;
  EXPECT_EQ(GfxStockAnalyze_RSI(s.data(), 13, 14, out.data(), &beg, &nb, &lastIndex, &last, &ratio), 0);
  EXPECT_EQ(beg, 0);
  EXPECT_EQ(nb, 0);
  EXPECT_EQ(lastIndex, -1);
  EXPECT_EQ(last, 0.0);
  EXPECT_EQ(ratio, -7);
  EXPECT_EQ(out[0], -7);
}

// A failing call never reads a count the caller left in its variables.
TEST(Indicators, FailedCallsPresetTheCounts) {
  const std::vector<double> s(40, 50.0);
  std::vector<double> out(40, -7), sig(40), hist(40);
  int beg = 555, nb = 123456789;
  double last = -7;
  EXPECT_EQ(GfxStockAnalyze_STOCH_RSI(s.data(), 39, 14, 5, 3, 4, &beg, &nb, out.data(), sig.data(), nullptr, &last,
                                      nullptr),
            VARNOCK_TA_NOT_SUPPORTED);
  EXPECT_EQ(beg, 0);
  EXPECT_EQ(nb, 0);
  EXPECT_EQ(last, 0.0);
  nb = 123456789;
  double lastMacd = -7;
  EXPECT_EQ(GfxStockAnalyze_MACD(s.data(), 39, 12, 26, 0, out.data(), sig.data(), hist.data(), &lastMacd, nullptr,
                                 nullptr, &beg, &nb),
            VARNOCK_TA_BAD_PARAM);
  EXPECT_EQ(beg, -1);
  EXPECT_EQ(nb, 0);
  EXPECT_EQ(lastMacd, -7);
}

// The last values of the stochastics over hand-made bars: with one-bar
// windows %K is (close - low) / (high - low) x 100.
TEST(Indicators, LastPreviousAndRatio) {
  struct Row {
    const char* what;
    std::vector<double> closes;  // over bars from 0 to 1
    int lastIndex;
    double last, previous, ratio;  // -7: left untouched
  };
  const Row rows[] = {
      {"three values", {0.1, 0.25, 0.5}, 2, 50, 25, 1.0},
      {"previous within 1e-8 of zero", {0.1, 5e-11, 0.5}, 2, 50, 5e-9, 0.0},
      {"previous zero", {0.1, 0.0, 0.5}, 2, 50, 0, 0.0},
      {"falling", {0.1, 0.8, 0.2}, 2, 20, 80, -0.75},
      {"two values", {0.25, 0.5}, 1, 50, -7, -7},
      {"one value", {0.5}, 0, 50, -7, -7},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    const std::vector<double> lows(r.closes.size(), 0.0), highs(r.closes.size(), 1.0);
    std::vector<double> k(r.closes.size()), d(r.closes.size());
    int beg = 0, nb = 0, lastIndex = -7;
    double last = -7, previous = -7, ratio = -7;
    ASSERT_EQ(GfxStockAnalyze_STOCH_F(lows.data(), highs.data(), r.closes.data(),
                                      static_cast<int>(r.closes.size()) - 1, 1, 1, 0, &beg, &nb, k.data(), d.data(),
                                      &lastIndex, &last, &previous, &ratio),
              0);
    EXPECT_EQ(lastIndex, r.lastIndex);
    EXPECT_NEAR(last, r.last, 1e-12);
    EXPECT_NEAR(previous, r.previous, 1e-15);
    EXPECT_NEAR(ratio, r.ratio, 1e-12);
    // Without the last-value pointer the ratio is still the same.
    double ratio2 = -7;
    ASSERT_EQ(GfxStockAnalyze_STOCH_F(lows.data(), highs.data(), r.closes.data(),
                                      static_cast<int>(r.closes.size()) - 1, 1, 1, 0, &beg, &nb, k.data(), d.data(),
                                      nullptr, nullptr, nullptr, &ratio2),
              0);
    EXPECT_EQ(ratio2, ratio);
  }
}

// An RSI run that yields exactly two values stores its last index and value
// and leaves the ratio alone.
TEST(Indicators, RsiWithTwoValuesLeavesTheRatio) {
  const std::vector<double> s = {10, 11, 10.5, 12, 11};
  std::vector<double> out(s.size());
  int beg = 0, nb = 0, lastIndex = -7;
  double last = -7, ratio = -7;
  ASSERT_EQ(GfxStockAnalyze_RSI(s.data(), 4, 3, out.data(), &beg, &nb, &lastIndex, &last, &ratio), 0);
  EXPECT_EQ(beg, 3);
  EXPECT_EQ(nb, 2);
  EXPECT_EQ(lastIndex, 1);
  EXPECT_EQ(last, out[1]);
  EXPECT_EQ(ratio, -7);
  // Gains 1 and 1.5, loss 0.5 over three days: 2.5 / 3 against 0.5 / 3.
  EXPECT_NEAR(out[0], 100.0 * 2.5 / 3.0, 1e-12);
}

TEST(Indicators, ExportedUnderTheirCNames) {
  for (const char* name : {"GfxStockAnalyze_RSI", "GfxStockAnalyze_STOCH_RSI", "GfxStockAnalyze_WILL_R",
                           "GfxStockAnalyze_STOCH_F", "GfxStockAnalyze_MFI", "GfxStockAnalyze_CCI",
                           "GfxStockAnalyze_PSAR", "GfxStockAnalyze_MACD"}) {
    EXPECT_NE(dlsym(RTLD_DEFAULT, name), nullptr) << name;
  }
  // The kernels stay inside the library.
  void* lib = dlopen("libVarnock.so", RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(lib, nullptr);
  EXPECT_EQ(dlsym(lib, "_ZN7varnock2ta3RsiEiiPKdiPiS3_Pd"), nullptr);
  dlclose(lib);
}

}  // namespace

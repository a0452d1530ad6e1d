// Costs of the message layer: a same-thread SendMessage through a CWnd's
// handler dispatch, and posting then draining 100,000 messages.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/ui/app.h"
#include "platform/ui/window.h"
#include "platform/ui/wnd.h"

namespace {

class Counter : public CWnd {
 public:
  long long n = 0;
  LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
    if (m == WM_USER + 1) {
      n += static_cast<long long>(w);
      return 1;
    }
    return CWnd::WindowProc(m, w, l);
  }
};

LRESULT PlainProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  static long long n = 0;
  if (m == WM_USER + 1) return n += static_cast<long long>(w), 1;
  return DefWindowProc(h, m, w, l);
}

void SetUpApp() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::ui::EnsureApplication();
}

void BM_SendMessageCWnd(benchmark::State& state) {
  SetUpApp();
  Counter w;
  w.CreateEx(0, nullptr, u"bench", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
  for (auto _ : state) benchmark::DoNotOptimize(::SendMessage(w.m_hWnd, WM_USER + 1, 1, 0));
  w.DestroyWindow();
}
BENCHMARK(BM_SendMessageCWnd);

void BM_SendMessagePlainProc(benchmark::State& state) {
  SetUpApp();
  WNDCLASS wc{};
  wc.lpfnWndProc = &PlainProc;
  wc.lpszClassName = u"KvBenchPlain";
  RegisterClass(&wc);
  HWND h = CreateWindowEx(0, u"KvBenchPlain", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  for (auto _ : state) benchmark::DoNotOptimize(::SendMessage(h, WM_USER + 1, 1, 0));
  DestroyWindow(h);
}
BENCHMARK(BM_SendMessagePlainProc);

// A plain virtual call of the same shape, for comparison.
struct Base {
  virtual ~Base() = default;
  virtual LRESULT Call(UINT m, WPARAM w, LPARAM l) = 0;
};
struct Impl : Base {
  long long n = 0;
  LRESULT Call(UINT m, WPARAM w, LPARAM) override { return m == WM_USER + 1 ? (n += static_cast<long long>(w), 1) : 0; }
};
void BM_VirtualCall(benchmark::State& state) {
  Impl impl;
  Base* b = &impl;
  benchmark::DoNotOptimize(b);
  for (auto _ : state) benchmark::DoNotOptimize(b->Call(WM_USER + 1, 1, 0));
}
BENCHMARK(BM_VirtualCall);

void BM_Post100kAndDrain(benchmark::State& state) {
  SetUpApp();
  Counter w;
  w.CreateEx(0, nullptr, u"bench", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
  for (auto _ : state) {
    w.n = 0;
    for (int i = 0; i < 100000; ++i) ::PostMessage(w.m_hWnd, WM_USER + 1, 1, 0);
    while (w.n < 100000) platform::ui::PumpMessages();
  }
  state.SetItemsProcessed(state.iterations() * 100000);
  w.DestroyWindow();
}
BENCHMARK(BM_Post100kAndDrain)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Script calls into a loaded page: the browser control's synchronous call
// (wrapped, waited for in a bounded local loop) against the engine's own
// asynchronous run with a callback that the caller awaits.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>

#include "html_view.h"
#include "platform/kits/web/browser.h"
#include "platform/ui/app.h"
#include "platform/ui/window.h"

namespace {

const char16_t kPage[] =
    u"<html><head><script>function join2(a,b){return a+'|'+b}</script></head><body>bench</body></html>";

CWebBrowserCtrl* Browser() {
  static CWebBrowserCtrl* browser = [] {
    platform::ui::EnsureApplication();
    auto* b = new CWebBrowserCtrl;  // lives for the process
    if (!b->Create(0, CRect(0, 0, 400, 300), nullptr, 0) || !b->LoadHtml(kPage) || !b->WaitForLoad(30000)) {
      delete b;
      return static_cast<CWebBrowserCtrl*>(nullptr);
    }
    return b;
  }();
  return browser;
}

void BM_SyncFunctionCall(benchmark::State& state) {
  CWebBrowserCtrl* b = Browser();
  if (!b) return state.SkipWithError("no page");
  CStringArray args;
  args.Add(u"a");
  args.Add(u"b");
  CString result;
  for (auto _ : state) {
    if (!b->CallFunction(u"join2", args, &result)) return state.SkipWithError("call failed");
    benchmark::DoNotOptimize(result.GetLength());
  }
}

void BM_SyncScriptObjectCall(benchmark::State& state) {
  CWebBrowserCtrl* b = Browser();
  if (!b) return state.SkipWithError("no page");
  CHtmlScript script;
  script.SetHtmlScript(b);
  CStringArray args;
  args.Add(u"a");
  args.Add(u"b");
  CString result;
  for (auto _ : state) {
    if (!script.CallJScript(u"join2", args, &result)) return state.SkipWithError("call failed");
    benchmark::DoNotOptimize(result.GetLength());
  }
}

void BM_AsyncAwaitedCall(benchmark::State& state) {
  CWebBrowserCtrl* b = Browser();
  if (!b) return state.SkipWithError("no page");
  QEventLoop loop;
  for (auto _ : state) {
    bool done = false;
    CString result;
    b->RunScriptAsync(u"join2('a','b')", [&](const CString& r) {
      result = r;
      done = true;
    });
    while (!done) loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    benchmark::DoNotOptimize(result.GetLength());
  }
}

BENCHMARK(BM_SyncFunctionCall)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SyncScriptObjectCall)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_AsyncAwaitedCall)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  platform::web::ShutDownWebEngine();  // the engine's threads stop before the exit
  return 0;
}

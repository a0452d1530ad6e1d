// Repaint of a 5,000-task Gantt chart after one scroll step, into an
// off-screen bitmap of the control's size (grid and chart).
#include <benchmark/benchmark.h>

#include "platform/kits/gantt/gantt.h"
#include "platform/ui/app.h"
#include "platform/ui/gdi.h"
#include "platform/ui/window.h"

namespace {

// Builds the chart and the drawing surface once, outside the timed loop, so an iteration covers
// only the scroll step and the two paints.
void BM_ScrollStepRepaint(benchmark::State& state) {
  platform::ui::EnsureApplication();
  CWnd host;
  host.CreateEx(0, AfxRegisterWndClass(0), u"host", WS_POPUP | WS_VISIBLE, 0, 0, 1280, 800, nullptr, nullptr);
  CBCGPGanttControl gantt;
  gantt.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 1280, 800), &host, 1);
  gantt.InsertColumn(0, u"Task", 160);
  gantt.InsertColumn(1, u"Start", 90);
  gantt.InsertColumn(2, u"Finish", 90);
  gantt.InsertColumn(3, u"Done", 60);
  gantt.SetNameColumnIndex(0);
  gantt.SetStartDateColumnIndex(1);
  gantt.SetFinishDateColumnIndex(2);
  gantt.SetProgressColumnIndex(3);
  const COleDateTime today(2026, 1, 5, 0, 0, 0);
  CBCGPGanttChart* chart = gantt.GetChart();
  CBCGPGanttItem* previous = nullptr;
  for (int i = 0; i < 5000; ++i) {
    auto* item = new CBCGPGanttItem;
    item->SetName(u"Task");
    item->SetGroupItem(i % 10 == 0);
    // Every tenth row is a level 0 group and the nine after it are its children: row 10 is the
    // parent of rows 11 to 19.
    item->SetHierarchyLevel(i % 10 == 0 ? 0 : 1);
    const double start = static_cast<double>(today) + (i % 40);
    // i = 3 gets a zero length and so is a milestone; i = 8 starts on day 8 and lasts 1 + 8 = 9
    // days.
    item->SetInterval(COleDateTime(start), COleDateTime(start + (i % 7 == 3 ? 0 : 1 + i % 9)));
    item->SetProgress((i % 11) / 10.0);
    // The storage now owns the item, and AddConnection answers null for items not yet stored.
    chart->AddItem(item);
    if (previous && i % 3 == 0) chart->AddConnection(previous, item, BCGPGANTTLINK_FINISH_TO_START);
    previous = item;
  }
  chart->GotoDateTime(today);
  CRect gridRect, chartRect;
  gantt.GetGrid()->GetClientRect(&gridRect);
  chart->GetClientRect(&chartRect);
  HDC screen = ::GetDC(nullptr);
  HDC mem = ::CreateCompatibleDC(screen);
  // Made from the screen DC, because a new memory DC holds a monochrome bitmap.
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 1280, 800);
  HGDIOBJ old = ::SelectObject(mem, bitmap);
  int step = 1;
  for (auto _ : state) {
    // The top row moves back and forth between 0 and 4900, so each iteration paints a new
    // position.
    if (chart->GetTopRow() >= 4900) step = -1;
    if (chart->GetTopRow() <= 0) step = 1;
    chart->SetTopRow(chart->GetTopRow() + step);
    gantt.GetGrid()->Draw(mem, gridRect);
    chart->Draw(mem, chartRect);
    benchmark::DoNotOptimize(chart->GetLastDrawnRowCount());
  }
  // Rows of the last chart paint, not a sum over iterations.
  state.counters["rows"] = chart->GetLastDrawnRowCount();
  ::SelectObject(mem, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(mem);
  ::ReleaseDC(nullptr, screen);
  gantt.DestroyWindow();
  host.DestroyWindow();
}
BENCHMARK(BM_ScrollStepRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

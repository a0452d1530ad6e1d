// Figures of the report control with 100,000 rows (offscreen Qt):
//  - build: a 12-column control from its column-definition text, 100,000
//    records added, then populated;
//  - sort: by a number column (a header click);
//  - scroll: repainting one screen of rows after a scroll step;
//  - memory: heap bytes per record of 12 text cells, with its row;
//  then the Google Benchmark functions at the end of the file.
// Built with the project, not run by ctest: build-<name>/platform/kits/report/platform_report_bench
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "my_report_ctrl.h"
#include "my_track_ctrl.h"
#include "platform/kits/report/report_control.h"
#include "platform/ui/app.h"
#include "platform/ui/window.h"
#include "report_setup.h"
#include "platform/ui/print.h"
#include "platform/ui/printer.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

size_t HeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

// Cell texts as lists hold them: names, codes, dates, amounts, notes (3 to 16 characters).
std::vector<std::u16string> MakeTexts(int column, int count) {
  static const char16_t* names[] = {u"김민수", u"이서연", u"박지훈", u"최유진", u"정하늘", u"Kim Minsu", u"Lee Seo"};
  static const char16_t* notes[] = {u"배송 완료", u"확인 필요", u"재고 부족", u"Pending review", u"OK", u"반품 요청"};
  std::vector<std::u16string> out;
  for (int i = 0; i < count; ++i) {
    std::u16string s;
    switch (column % 4) {
      case 0: s = names[i % 7]; break;
      case 1: {
        char buf[32];
        std::snprintf(buf, sizeof buf, "A-%06d", i * 7919 % 1000000);
        s.assign(buf, buf + std::char_traits<char>::length(buf));
        break;
      }
      case 2: {
        char buf[32];
        std::snprintf(buf, sizeof buf, "2026-%02d-%02d", 1 + i % 12, 1 + i % 28);
        s.assign(buf, buf + std::char_traits<char>::length(buf));
        break;
      }
      default: s = notes[i % 6];
    }
    out.push_back(s);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  platform::ui::EnsureApplication();
  const int kRows = std::getenv("KV_BENCH_ROWS") ? std::atoi(std::getenv("KV_BENCH_ROWS")) : 100000;
  const char16_t* text = u":#8;No:>50;이름:80;코드:80;일자:80;비고:120;담당:80;번호:80;등록일:80;메모:120;확인:60;금액:>80";
  std::vector<std::vector<std::u16string>> texts;
  for (int c = 0; c < 12; ++c) texts.push_back(MakeTexts(c, 1024));

  CWnd owner;
  owner.CreateEx(0, AfxRegisterWndClass(0), u"bench", WS_POPUP | WS_VISIBLE, 0, 0, 1200, 800, nullptr, nullptr);

  // ---- build, add, populate
  double buildMs = 0;
  CMyReportCtrl report;
  {
    GfxSetupReportCtrl(&report, RECT{0, 0, 1200, 800}, &owner, 100, WS_BORDER, 1, 0, 0, 1, 0, 0, -1, -1, 0, 1);
    platform::ui::PumpMessages();
    const auto t0 = Clock::now();
    report.InitReportColumns2(text, 80, u';', 1, -1, 0);
    report.GetRecords()->Reserve(kRows);
    for (int r = 0; r < kRows; ++r) {
      auto* record = new CMyReportRecordBase;
      record->AddItem(new CXTPReportRecordItemText(u""));
      record->AddItem(new CXTPReportRecordItemNumber((r * 7919) % kRows, u"%.0f"));
      for (int c = 2; c < 11; ++c) record->AddItem(new CXTPReportRecordItemText(texts[c][(r + c) % 1024].c_str()));
      record->AddItem(new CXTPReportRecordItemNumber(static_cast<int64_t>(r) * 31337 % 1000003 * 10.0, u"%.0f"));
      report.AddRecord(record);
    }
    report.Populate();
    buildMs = Ms(t0, Clock::now());
  }

  // ---- sort by a number column, as a header click does
  const auto s0 = Clock::now();
  report.SortByColumn(report.GetColumns()->Find(11));
  const double sortMs = Ms(s0, Clock::now());
  bool sorted = true;
  for (int i = 1; i < report.GetRows()->GetCount() && sorted; ++i) {
    auto* a = static_cast<CXTPReportRecordItemNumber*>(report.GetRows()->GetAt(i - 1)->GetRecord()->GetItem(11));
    auto* b = static_cast<CXTPReportRecordItemNumber*>(report.GetRows()->GetAt(i)->GetRecord()->GetItem(11));
    sorted = a->GetValue() <= b->GetValue();
  }

  // ---- scroll: one screen of rows repainted per step
  report.UpdateNow();
  const int page = report.GetVisibleRowsCount();
  std::vector<double> paints;
  for (int step = 0; step < 200; ++step) {
    report.SetTopRowIndex((step * page * 37) % (kRows - page));
    const auto p0 = Clock::now();
    report.UpdateNow();
    paints.push_back(Ms(p0, Clock::now()));
  }
  std::sort(paints.begin(), paints.end());
  double mean = 0;
  for (double v : paints) mean += v;
  mean /= static_cast<double>(paints.size());

  // ---- memory per row of 12 text cells
  double perRow = 0;
  {
    CXTPReportModel model;
    for (int c = 0; c < 12; ++c) model.AddColumn(new CXTPReportColumn(c, u"c", 80));
    malloc_trim(0);
    const size_t before = HeapInUse();  // the pool's pages are heap blocks too
    for (int r = 0; r < kRows; ++r) {
      auto* record = new CMyReportRecordBase;
      for (int c = 0; c < 12; ++c) record->AddItem(new CXTPReportRecordItemText(texts[c][(r * 13 + c) % 1024].c_str()));
      model.AddRecord(record);
    }
    model.Populate();
    const size_t after = HeapInUse();
    perRow = static_cast<double>(after - before) / kRows;
  }
  double avgChars = 0;
  for (int c = 0; c < 12; ++c)
    for (int i = 0; i < 1024; ++i) avgChars += static_cast<double>(texts[c][static_cast<size_t>(i)].size());
  avgChars /= 12 * 1024;

  std::printf("rows: %d, columns: %d, visible rows a screen: %d\n", report.GetRows()->GetCount(),
              report.GetColumns()->GetCount(), page);
  std::printf("build from text + add 100,000 records + populate: %.1f ms (limit 200)\n", buildMs);
  std::printf("sort by a number column: %.1f ms (limit 100)%s\n", sortMs, sorted ? "" : "  NOT SORTED");
  std::printf("repaint a screen after a scroll step: mean %.2f ms, median %.2f ms, max %.2f ms (limit 16)\n", mean,
              paints[paints.size() / 2], paints.back());
  std::printf("memory per row of 12 text cells (%.1f characters a cell): %.0f bytes (limit 1024)\n", avgChars, perRow);
  report.DestroyWindow();
  owner.DestroyWindow();
  // The Google Benchmark functions below main (--benchmark_filter picks them).
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return (buildMs < 200 && sortMs < 100 && paints.back() < 16 && perRow < 1024 && sorted) ? 0 : 1;
}

// ---- text and HTML export of 100,000 rows x 12 columns --------------------------------------
// GetAllRecordsText over every row (limits: text 150 ms, HTML 400 ms), each
// beside a baseline that joins the same captions, with the same separators or
// cell markup, into a reserved std::u16string.
namespace {

CMyReportCtrl& ExportList() {
  static CMyReportCtrl* report = [] {
    auto* r = new CMyReportCtrl;
    for (int c = 0; c < 12; ++c) r->AddColumn(new CXTPReportColumn(c, u"Column", 80));
    std::vector<std::vector<std::u16string>> texts;
    for (int c = 0; c < 12; ++c) texts.push_back(MakeTexts(c, 1024));
    r->GetRecords()->Reserve(100000);
    for (int row = 0; row < 100000; ++row) {
      auto* record = new CMyReportRecordBase;
      for (int c = 0; c < 12; ++c)
        record->AddItem(new CXTPReportRecordItemText(texts[c][(row * 13 + c) % 1024].c_str()));
      r->AddRecord(record);
    }
    r->Populate();
    return r;
  }();
  return *report;
}

void BM_ExportText(benchmark::State& state) {
  CMyReportCtrl& report = ExportList();
  for (auto _ : state) {
    CString out;
    report.GetAllRecordsText(u"Orders", u"Arial", CString(), out, 0, 1, 1, 0, nullptr, 0);
    benchmark::DoNotOptimize(out.GetString());
    state.counters["chars"] = out.GetLength();
  }
}
BENCHMARK(BM_ExportText)->Unit(benchmark::kMillisecond);

void BM_ExportHtml(benchmark::State& state) {
  CMyReportCtrl& report = ExportList();
  html_table_option_s style{0, 0xFFFFFF, 0, 0xE0E0E0, 0, 30, 14, 20, 10, 1, 1};
  for (auto _ : state) {
    CString out;
    report.GetAllRecordsText(u"Orders", u"Arial", CString(), out, 0, 1, 1, 1, &style, 0);
    benchmark::DoNotOptimize(out.GetString());
    state.counters["chars"] = out.GetLength();
  }
}
BENCHMARK(BM_ExportHtml)->Unit(benchmark::kMillisecond);

// The captions joined by TAB and CR LF (html 0) or each in its data-cell
// markup (html 1), into a string reserved for the whole result.
void JoinCaptions(benchmark::State& state, bool html) {
  CMyReportCtrl& report = ExportList();
  CXTPReportRows* rows = report.GetRows();
  CXTPReportColumns* columns = report.GetColumns();
  for (auto _ : state) {
    std::u16string out;
    out.reserve(static_cast<size_t>(rows->GetCount()) * (html ? 640 : 120));
    for (int i = 0; i < rows->GetCount(); ++i) {
      CXTPReportRecord* record = rows->GetAt(i)->GetRecord();
      if (html) out += u"<tr>";
      for (int c = 0; c < columns->GetCount(); ++c) {
        const CString caption = record->GetItem(c)->GetCaption(columns->GetAt(c));
        if (html) out += u"<td class=style4 align=\"left\">";
        else if (c) out += u'\t';
        out.append(caption.GetString(), static_cast<size_t>(caption.GetLength()));
        if (html) out += u"</td>";
      }
      out += html ? u"</tr>" : u"\r\n";
    }
    benchmark::DoNotOptimize(out.data());
    state.counters["chars"] = static_cast<double>(out.size());
  }
}
void BM_ExportTextBaseline(benchmark::State& state) { JoinCaptions(state, false); }
void BM_ExportHtmlBaseline(benchmark::State& state) { JoinCaptions(state, true); }
BENCHMARK(BM_ExportTextBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportHtmlBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

// ---- exporting 10,000 command rows to a workbook (limit 1.5 s)
// The build form (35 columns) of GfxExportSimulateDataToExcel into a new
// .xlsx file, with the serial block; the rows as the build bot keeps them.
#include <unistd.h>

#include "cmd_message_record.h"
#include "report_excel.h"
#include "uart_option.h"

namespace {

void BM_ExportCommandRowsToWorkbook(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  CMyReportCtrl report;
  for (int i = 0; i < 46; ++i) report.AddColumn(new CXTPReportColumn(i, u"c", 40));
  report.GetColumns()->GetAt(4)->GetEditOptions()->AddConstraint(u"Send", 1);
  report.GetColumns()->GetAt(4)->GetEditOptions()->AddConstraint(u"Receive", 4);
  const BYTE code[2] = {0x0A, 0x1B};
  for (int r = 0; r < rows; ++r) {
    CString n;
    n.Format(u"%d", r);
    const CString cmd = u"AT+CMD=" + n + u",\"설정 값\"";
    report.AddRecord(new CCmdMessageRecord(
        r + 1, 0, 0, u"1.그룹", r % 3 != 0, r % 2 ? 1 : 4, 1, 0, 1, 2, 2, u"명령 " + n, code, cmd, u"APP01",
        u"빌드 도구", u"Win32", u"Release", u"Model-" + n, u"1.0." + n, 1, u"tool.exe", u"ui/main.pkg", u"ui/res.pkg",
        u"/release/so", u"/git/target", u"", u"", u"", u"", u"", nullptr, u"D:\\src\\tool", u"D:\\out",
        u"https://git.example/tool.git", u"D:\\target", u"/sdcard/tool", u"prebuild.bat", code, u"postbuild.bat",
        u"비고 " + n, 0.5, 1.25, 0, u"", u""));
  }
  report.Populate();
  char folder[] = "/tmp/kv-report-bench-XXXXXX";
  if (!mkdtemp(folder)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string file = std::string(folder) + "/commands.xlsx";
  const std::u16string path(file.begin(), file.end());
  uart_comm_option_s serial{};
  serial.baud_rate = 115200;
  serial.data_bit = 8;
  serial.stop_bit = 1;
  for (auto _ : state) {
    state.PauseTiming();
    std::remove(file.c_str());
    state.ResumeTiming();
    const int written = GfxExportSimulateDataToExcel(path.c_str(), u"자동 빌드 설정", 1, &report, 0, 0, &serial, 1);
    if (written != rows) state.SkipWithError("export failed");
    benchmark::DoNotOptimize(written);
  }
  std::remove(file.c_str());
  rmdir(folder);
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ExportCommandRowsToWorkbook)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

// ---- printing 100,000 rows x 12 columns -------------------------------------------------------
// Paginating every page of the list (the "Calculating pages..." run, all
// output clipped away) on a PDF printer DC (limit 1 s), and printing 50 pages
// of it into a PDF file, job start to end (limit 2 s).
namespace {

CMyReportCtrl& PrintList() {
  static CMyReportCtrl* report = [] {
    auto* r = new CMyReportCtrl;
    for (int c = 0; c < 12; ++c) r->AddColumn(new CXTPReportColumn(c, u"Column", 80));
    std::vector<std::vector<std::u16string>> texts;
    for (int c = 0; c < 12; ++c) texts.push_back(MakeTexts(c, 1024));
    r->GetRecords()->Reserve(100000);
    for (int row = 0; row < 100000; ++row) {
      auto* record = new CMyReportRecordBase;
      for (int c = 0; c < 12; ++c)
        record->AddItem(new CXTPReportRecordItemText(texts[c][(row * 13 + c) % 1024].c_str()));
      r->AddRecord(record);
    }
    r->Populate();
    r->GetPrintOptions()->GetPageHeader()->m_strFormatString = u"Orders &b&d&b&p";
    r->GetPrintOptions()->GetPageFooter()->m_strFormatString = u"&w";
    return r;
  }();
  return *report;
}

HDC PdfPrinterDC(const std::string& path) {
  platform::ui::PrinterInfo pdf;
  pdf.deviceName = PRINTER_PDF_DEVICE;
  pdf.driverName = PRINTER_PDF_DRIVER;
  pdf.portName.assign(path.begin(), path.end());
  return platform::ui::CreatePrinterDC(pdf, nullptr);
}

void BM_PaginateAllPages(benchmark::State& state) {
  CMyReportCtrl& report = PrintList();
  CDC dc;
  dc.Attach(PdfPrinterDC("/tmp/kv_report_bench_paginate.pdf"));
  int pages = 0;
  for (auto _ : state) {
    CPrintInfo info;
    report.OnBeginPrinting(&dc, &info);  // no "&P" in the page texts: no pagination here
    info.m_nCurPage = 0xFFFF;
    const BOOL done = report.PaginateTo(&dc, &info);
    pages = static_cast<int>(info.GetMaxPage());
    report.OnEndPrinting(&dc, &info);
    if (!done) state.SkipWithError("pagination did not finish");
  }
  state.counters["pages"] = pages;
}
BENCHMARK(BM_PaginateAllPages)->Unit(benchmark::kMillisecond);

void BM_Print50PagesToPdf(benchmark::State& state) {
  CMyReportCtrl& report = PrintList();
  const std::string path = "/tmp/kv_report_bench_50.pdf";
  for (auto _ : state) {
    CDC dc;
    dc.Attach(PdfPrinterDC(path));
    CPrintInfo info;
    DOCINFO doc;
    doc.lpszDocName = u"bench";
    dc.StartDoc(&doc);
    report.OnBeginPrinting(&dc, &info);
    info.SetMaxPage(50);
    for (UINT page = 1; page <= 50; ++page) {
      info.m_nCurPage = page;
      dc.StartPage();
      report.OnPrepareDC(&dc, &info);
      if (!info.m_bContinuePrinting) break;
      report.OnPrint(&dc, &info);
      dc.EndPage();
    }
    report.OnEndPrinting(&dc, &info);
    dc.EndDoc();
  }
}
BENCHMARK(BM_Print50PagesToPdf)->Unit(benchmark::kMillisecond);

}  // namespace

// A schedule list of 10,000 rows with 5 schedules each: the rows and blocks
// built and populated (limit 300 ms), and one screen repainted after a
// scroll step (limit 16 ms).
namespace {

constexpr int kTrackRows = 10000;

struct TrackList {
  CWnd owner;
  CMyTrackCtrl track;
  std::vector<reserve_time_s*> list;
  TrackList() {
    owner.CreateEx(0, AfxRegisterWndClass(0), u"track", WS_POPUP | WS_VISIBLE, 0, 0, 1200, 800, nullptr, nullptr);
    track.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 1200, 800), &owner, 200);
    track.SetPaintManager(new CTimeTrackCtrlPaintManager(0, 2));
    track.GetReportHeader()->SetAutoColumnSizing(FALSE);
    track.GetColumns()->Add(new CXTPReportColumn(0, u"자산", 160));
    track.GetColumns()->Add(new CXTPReportColumn(1, u"일정", 1000));
    track.SetTimeLineMin(0);
    track.SetTimeLineMax(48);
    track.SetViewPort(16, 44, 1, 1);
    track.SetWorkArea(16, 44);
    platform::ui::PumpMessages();
  }
  ~TrackList() {
    track.DestroyWindow();
    owner.DestroyWindow();
    GfxReserveTimeListClear(&list);
  }
  void Fill() {
    track.GetRecords()->Reserve(kTrackRows);
    for (int r = 0; r < kTrackRows; ++r) {
      auto* record = new CMyReportRecordBase;
      record->AddItem(new CXTPReportRecordItemText(u"회의실"));
      record->AddItem(new CXTPTrackControlItem);
      for (int b = 0; b < 5; ++b) {
        SYSTEMTIME s{}, e{};
        s.wYear = e.wYear = 2026;
        s.wMonth = e.wMonth = 3;
        s.wDay = e.wDay = 2;
        s.wHour = static_cast<WORD>(8 + b * 3);
        e.wHour = static_cast<WORD>(9 + b * 3);
        e.wMinute = static_cast<WORD>((r % 2) * 30);
        GfxAddTrackTimeScheduleTo(&track, list, record, 1, nullptr, r * 5 + b, &s, &e, u"예약", u"");
      }
      track.AddRecord(record);
    }
    track.Populate();
  }
  void Clear() {
    track.GetRecords()->RemoveAll();
    track.Populate();
    GfxReserveTimeListClear(&list);
  }
};

void BM_TrackPopulate10000x5(benchmark::State& state) {
  TrackList t;
  for (auto _ : state) {
    t.Fill();
    state.PauseTiming();
    t.Clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TrackPopulate10000x5)->Unit(benchmark::kMillisecond);

void BM_TrackRepaintAfterScroll(benchmark::State& state) {
  TrackList t;
  t.Fill();
  t.track.UpdateNow();
  const int page = std::max(1, t.track.GetVisibleRowsCount());
  int step = 0;
  for (auto _ : state) {
    t.track.SetTopRowIndex((++step * page * 37) % (kTrackRows - page));
    t.track.UpdateNow();
  }
}
BENCHMARK(BM_TrackRepaintAfterScroll)->Unit(benchmark::kMillisecond);

}  // namespace

// 20,000 job lines of about 80 characters appended to a tool view's log
// window and shown after each line (AddLogLine with refresh), beside
// QPlainTextEdit::appendPlainText of the same lines.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/format.h"
#include "platform/fs/path.h"
#include "platform/ui/app.h"
#include "template_probe_view.h"

namespace {

constexpr int kLines = 20000;

const std::vector<std::u16string>& Lines() {
  static const std::vector<std::u16string> lines = [] {
    std::vector<std::u16string> out;
    out.reserve(kLines);
    for (int i = 0; i < kLines; ++i)
      out.push_back(platform::StrFormatT(u"2026-12-30 10:%02d:%02d.%03d> build step %05d: copying output files\r\n",
                                         i / 60 % 60, i % 60, i % 1000, i));
    return out;
  }();
  return lines;
}

struct ViewHolder {
  CWnd parent;
  siltra_test::ProbeView view;
  ViewHolder() {
    platform::ui::EnsureApplication();
    parent.CreateEx(0, AfxRegisterWndClass(0), u"bench", WS_POPUP | WS_VISIBLE, 0, 0, 820, 720, nullptr, nullptr);
    view.Create(2, &parent, nullptr, 0, 3678, 0, 59, 1, 0);
    view.MoveWindow(0, 0, 820, 720);
  }
};

ViewHolder& Holder() {
  static ViewHolder* holder = new ViewHolder;  // lives until the process ends
  return *holder;
}

void BM_ToolViewAddLogLine(benchmark::State& state) {
  ViewHolder& h = Holder();
  const auto& lines = Lines();
  for (auto _ : state) {
    h.view.ResetLogBuffer();
    for (const std::u16string& line : lines)
      h.view.AddLogLine(line.c_str(), static_cast<int>(line.size()), FALSE, TRUE);
    QApplication::processEvents();
  }
  state.counters["chars"] = static_cast<double>(h.view.LogBuffer().Length());
}
BENCHMARK(BM_ToolViewAddLogLine)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_QPlainTextEditAppend(benchmark::State& state) {
  Holder();
  const auto& lines = Lines();
  std::vector<QString> texts;
  for (const std::u16string& line : lines)
    texts.push_back(QString::fromUtf16(line.data(), static_cast<qsizetype>(line.size() - 2)));  // without CR LF
  for (auto _ : state) {
    QPlainTextEdit edit;
    edit.setReadOnly(true);
    edit.resize(820, 120);
    edit.show();
    for (const QString& text : texts) edit.appendPlainText(text);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_QPlainTextEditAppend)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

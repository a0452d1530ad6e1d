// The reply server's latency: a device on the far side of a pty pair sends a
// request, the simulator (its port a "COM n" mapped to the pty) matches it
// against its RECV rule on the reader thread and the send thread writes the
// reply; measured from the request's write to the reply's last byte read.
// Limit: median under 5 ms. The view is made under offscreen Qt in a window
// of its own; the log lines it posts are applied between requests.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "cmd_message_record.h"
#include "login_info.h"
#include "message_boxes.h"
#include "platform/sys/profile.h"
#include "platform/sys/registry.h"
#include "platform/ui/app.h"
#include "pty_device.h"
#include "pty_link.h"
#include "serial_comm.h"
#include "shared_records.h"
#include "uart_sim_wnd.h"

namespace {

std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

void Pump(siltra::CUARTSimulateWnd& view) {
  MSG msg;
  for (int i = 0; i < 200 && ::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
  view.DrainPosted();
}

}  // namespace

static void BM_ReplyLatency(benchmark::State& state) {
  static SharedWnds_s shared{};
  static app_run_setting_s settings{};
  char tmpl[] = "/tmp/reply_bench_XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  platform::SetRegistryFileForTesting(dir + "/registry.dat");
  testing_support::PtyLink link;
  testing_support::PtyDevice device(link);
  platform::AppProfile().WriteProfileString(u"SerialPorts", u"COM7", U16(link.PortPath()).c_str());

  platform::ui::EnsureApplication();
  CWnd host;
  host.CreateEx(0, AfxRegisterWndClass(0), u"reply bench", WS_POPUP, 0, 0, 820, 720, nullptr, nullptr);
  siltra::CUARTSimulateWnd view;
  view.SetSharedWnds(&shared);
  view.SetRunSettings(&settings);
  view.SetProgramFolder(U16(dir) + u"/");
  if (!view.CreateView(1, &host, 0, 0, siltra::kSimulatorCtrlId)) {
    state.SkipWithError("the simulator did not open");
    return;
  }
  view.m_nComPort = 7;
  if (view.ConnectComPort(FALSE, FALSE) != 1) {
    state.SkipWithError("the port did not open");
    return;
  }
  BYTE code[10] = {0x11, 0x03};
  BYTE response[10] = {0x11, 0x03};
  view.m_wndCmdList.ResetContent();
  view.m_wndCmdList.AddRecord(new CCmdMessageRecord(1, 0, 0, u"", 1, 4, 1, 0, 0, 0, 2, u"", code, u"11 03", u"", u"",
                                                    u"", u"", u"", u"", 0, u"", u"", u"", u"", u"", u"", u"", u"", u"",
                                                    u"", nullptr, u"", u"", u"", u"", u"", u"", response,
                                                    u"06 00 01 00 02 00 03", u"", 0.0, 0.0, 0, u"", u""));
  view.m_wndCmdList.Populate();
  view.m_nSotCount = 0;
  view.m_nEotCount = 0;
  {
    korvath::testing::MessageBoxes boxes;
    if (view.StartStopRun(siltra::kRunReplyServer, TRUE, nullptr, nullptr) != siltra::kRunReplyServer) {
      state.SkipWithError("the reply server did not start");
      return;
    }
  }
  const std::vector<uint8_t> request = {0x11, 0x03, 0x00, 0x6B, 0x00, 0x03, 0x76, 0x87};
  const size_t replyBytes = 2 + 20;  // the response code and the reply text
  std::vector<double> ms;
  for (auto _ : state) {
    device.Clear();
    const auto start = std::chrono::steady_clock::now();
    device.Send(request);
    if (!device.WaitFor(replyBytes, 2000)) {
      state.SkipWithError("no reply");
      break;
    }
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    state.PauseTiming();
    Pump(view);
    state.ResumeTiming();
  }
  if (!ms.empty()) {
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
    state.counters["max_ms"] = ms.back();
  }
  {
    korvath::testing::MessageBoxes boxes;
    view.StartStopRun(siltra::kRunReplyServer, TRUE, nullptr, nullptr);
  }
  view.DestroyWindow();
  host.DestroyWindow();
}
BENCHMARK(BM_ReplyLatency)->Unit(benchmark::kMillisecond)->Iterations(500);

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

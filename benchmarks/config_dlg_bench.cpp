// The settings dialog built and shown (offscreen Qt): the window made from its
// template over the run settings of a copy of the staged settings database,
// every grid item added, the visibility rules applied, the window shown and
// painted once; then destroyed. Arg 1 as an administrator (every category),
// Arg 0 as a user of level 89. The aim is at most 300 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "config_dlg.h"
#include "platform/base/codepage.h"
#include "platform/ui/window.h"
#include "run_settings.h"
#include "settings_db.h"

namespace {

// build/stage/Settings/app-settings.db, found upward from the program.
std::string StagedDatabase() {
  std::error_code ec;
  std::filesystem::path dir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
  for (; !dir.empty(); dir = dir.parent_path()) {
    const std::filesystem::path candidate = dir / "stage" / "Settings" / "app-settings.db";
    if (std::filesystem::exists(candidate)) return candidate.string();
    if (dir == dir.root_path()) break;
  }
  return {};
}

void BM_ConfigDlgBuildAndShow(benchmark::State& state) {
  const std::string source = StagedDatabase();
  if (source.empty()) {
    state.SkipWithError("staged settings database not found");
    return;
  }
  const std::string copy = std::filesystem::temp_directory_path() / ("config_dlg_bench_" + std::to_string(getpid()));
  std::filesystem::copy_file(source, copy, std::filesystem::copy_options::overwrite_existing);
  const std::u16string path = platform::Utf8ToWide(copy);
  app_run_setting_s settings{};
  int error = 0;
  if (!GfxLoadAppInitialSettingsFromFile(path.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, &settings, &error,
                                         0, FALSE)) {
    state.SkipWithError("settings not loaded");
    return;
  }
  login_info_s login{};
  login.level = state.range(0) ? 90 : 89;
  for (auto _ : state) {
    auto dlg = std::make_unique<CConfigDlg>(nullptr, &login, &settings, 1, 0xFFFFFFFFu);
    dlg->SetConfigFilePath(path.c_str());
    dlg->Create(nullptr);
    dlg->Show(nullptr, FALSE);
    QApplication::processEvents();
    benchmark::DoNotOptimize(dlg->GetPropertyGrid().GetGridView().GetCount());
    dlg->DestroyWindow();
    dlg.reset();
    QApplication::processEvents();
  }
  GfxClearAppRunSettings(&settings, 0);
  std::filesystem::remove(copy);
}
BENCHMARK(BM_ConfigDlgBuildAndShow)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::ui::EnsureApplication();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

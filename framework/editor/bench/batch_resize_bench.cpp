// The editor's file-list resize: 100 pictures of 800 x 480 resized to 1280 x
// 720 through ResizeImagesWithFileList (load, bicubic resample, save beside,
// backup, rename), beside ImageMagick's `convert -resize 1280x720!` over the
// same files, one process per file. The editor's run must stay at or below
// 8 s and at or below twice the time of convert.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/tchar.h"
#include "platform/kits/ximage.h"
#include "png9_editor_dlg.h"
#include "str_geometry.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
constexpr int kFiles = 100;
constexpr const char* kConvert = "/usr/bin/convert";

std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// The source pictures, made once: a gradient with some noise, as photos and screens are.
const fs::path& Sources() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("kv-batch-resize-bench-" + std::to_string(::getpid()));
    fs::create_directories(d / "src");
    uint32_t seed = 2024;
    for (int i = 0; i < kFiles; ++i) {
      CxImage img;
      img.Create(800, 480, 32, CXIMAGE_FORMAT_PNG);
      for (DWORD y = 0; y < 480; ++y) {
        BYTE* row = img.GetBits(y);
        for (DWORD x = 0; x < 800; ++x) {
          seed = seed * 1664525u + 1013904223u;
          row[x * 4 + 0] = static_cast<BYTE>((x + i) & 0xFF);
          row[x * 4 + 1] = static_cast<BYTE>((y * 2) & 0xFF);
          row[x * 4 + 2] = static_cast<BYTE>(((x ^ y) + (seed >> 29)) & 0xFF);
          row[x * 4 + 3] = 255;
        }
      }
      img.Save(U16((d / "src" / ("p" + std::to_string(i) + ".png")).string()).c_str(), CXIMAGE_FORMAT_PNG);
    }
    return d;
  }();
  return dir;
}

// A fresh copy of the sources in `work`; the paths of the copies.
std::vector<std::string> FreshCopies(const fs::path& work) {
  fs::remove_all(work);
  fs::create_directories(work);
  std::vector<std::string> paths;
  for (int i = 0; i < kFiles; ++i) {
    const std::string name = "p" + std::to_string(i) + ".png";
    fs::copy_file(Sources() / "src" / name, work / name);
    paths.push_back((work / name).string());
  }
  return paths;
}

void BM_ResizeImagesWithFileList(benchmark::State& state) {
  const fs::path work = Sources() / "editor";
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<TCHAR*> list;
    for (const std::string& p : FreshCopies(work)) list.push_back(tcsdup(U16(p).c_str()));
    tagFSIZE ratio{0, 0};
    SIZE size{1280, 720};
    state.ResumeTiming();
    const int written = CPng9EditorDlg::ResizeImagesWithFileList(&list, 0, 0, &ratio, &size);
    state.PauseTiming();
    if (written != kFiles) state.SkipWithError("not every file was resized");
    for (TCHAR* p : list) free(p);
    state.ResumeTiming();
  }
}

void BM_ConvertResize(benchmark::State& state) {
  const fs::path work = Sources() / "convert";
  for (auto _ : state) {
    state.PauseTiming();
    const std::vector<std::string> paths = FreshCopies(work);
    state.ResumeTiming();
    for (const std::string& p : paths) {
      const std::string out = p + ".out.png";
      std::vector<std::string> args = {kConvert, p, "-resize", "1280x720!", out};
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      pid_t pid = 0;
      if (posix_spawn(&pid, kConvert, nullptr, nullptr, argv.data(), environ) != 0) {
        state.SkipWithError("convert could not be started");
        break;
      }
      int status = 0;
      waitpid(pid, &status, 0);
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        state.SkipWithError("convert failed");
        break;
      }
    }
  }
}

}  // namespace

BENCHMARK(BM_ResizeImagesWithFileList)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ConvertResize)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(Sources(), ec);
  return 0;
}

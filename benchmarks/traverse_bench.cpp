// GfxTraverseFilesForAllSubsDir over a tree of 100,000 files (100 folders of
// 10 subfolders of 100 files), side by side with `find <dir> -type f` on the
// same tree. The tree is made once in the temporary folder and deleted at
// the end of the run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "file_find.h"
#include "platform/base/codepage.h"
#include "shared_records.h"

namespace {

// The product is also the expected result: the library's run fails if it finds any other number of
// files.
constexpr int kTop = 100, kSub = 10, kFiles = 100;  // 100,000 files

// Builds the tree on the first call and returns the same path from then on, so main can use it
// both to prepare and to delete.
const std::string& Tree() {
  static const std::string dir = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kv_traverse_XXXXXX").string();
    // mkdtemp replaces the X's inside the string itself, so `tmpl` is the real folder afterwards.
    if (!mkdtemp(tmpl.data())) std::abort();
    for (int t = 0; t < kTop; ++t) {
      for (int s = 0; s < kSub; ++s) {
        const std::string folder = tmpl + "/t" + std::to_string(t) + "/s" + std::to_string(s);
        std::filesystem::create_directories(folder);
        for (int f = 0; f < kFiles; ++f) {
          // Every third file, from 0 to 99, is a header: 34 .h and 66 .cpp files per folder, all
          // empty.
          const std::string path = folder + "/file" + std::to_string(f) + (f % 3 ? ".cpp" : ".h");
          int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
          if (fd < 0) std::abort();
          ::close(fd);
        }
      }
    }
    return tmpl;
  }();
  return dir;
}

void BM_GfxTraverseFilesForAllSubsDir(benchmark::State& state) {
  const std::u16string top = platform::Utf8ToWide(Tree()) + u"/";
  size_t found = 0;
  for (auto _ : state) {
    std::vector<TCHAR*> files;
    // Reserved for all 100,000 entries so that growing the list is not part of the result.
    files.reserve(kTop * kSub * kFiles);
    GfxTraverseFilesForAllSubsDir(1, top.c_str(), static_cast<int>(top.size()), nullptr, nullptr, nullptr, &files,
                                  nullptr, nullptr, GFX_TRAVERSE_FILES | GFX_TRAVERSE_SUBDIRS);
    found = files.size();
    // Counted before this line because it releases the list; the release itself is timed.
    StrFreeStringList(&files);
  }
  if (found != static_cast<size_t>(kTop * kSub * kFiles)) state.SkipWithError("wrong number of files");
  state.counters["files"] = static_cast<double>(found);
}

void BM_FindTypeF(benchmark::State& state) {
  // The time includes starting a shell and the find process.
  const std::string cmd = "find '" + Tree() + "' -type f > /dev/null";
  for (auto _ : state) {
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("find failed");
  }
}

}  // namespace

// Wall time, since find works in a child process whose CPU time is not this thread's.
BENCHMARK(BM_FindTypeF)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GfxTraverseFilesForAllSubsDir)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Leaves before the tree exists, so there is nothing to delete on this path.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Tree();  // made before the first timing
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  // With the error code a failed deletion does not throw.
  std::filesystem::remove_all(Tree(), ec);
  return 0;
}

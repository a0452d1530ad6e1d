// The Git work report over a repository of 5,000 commits made with
// `git fast-import` (four authors over one week, one to three files a commit,
// one or two issue tags in most subjects):
//   BM_GitReportWhole      the whole report: git log, reading, the workbook
//                          written and saved (.xlsx)
//   BM_GitLogOnly          git's own part: the log command alone
//   BM_GitReportWithoutGit the same report with a client that only prints the
//                          captured log text (`cat`), so everything but git
//   BM_GitLogReader        the log reader alone on the captured text
// The repository lives in a temporary folder below /tmp, removed at exit.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "process_helpers.h"
#include "shared_records.h"
#include "work_report_git.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCommits = 5000;

// Writes one straight line of commits in the fast-import format. The random numbers start from a
// fixed value, so each run gets the same repository.
std::string FastImportStream() {
  static const char* const kAuthors[] = {"Kim", "Lee", "Park", "Choi"};
  static const char* const kFiles[] = {"src/main.cpp", "src/view.h",    "doc/notes.txt", "ui/form.ui",
                                       "res/icon.png", "lib/util.so",   "build/app.pro", "README"};
  std::string s;
  const long base = 1704067200;  // 2024-01-01 00:00 UTC
  // State of a xorshift generator; it must not be 0, as it would then stay 0.
  uint64_t x = 88172645463325252ull;
  auto next = [&] { return x ^= x << 13, x ^= x >> 7, x ^= x << 17; };
  for (int i = 1; i <= kCommits; ++i) {
    const char* author = kAuthors[next() % 4];
    char subject[160];
    // From 1 to 400; the subject with two tags also uses the next number, so up to 401.
    const int issue = static_cast<int>(next() % 400) + 1;
    // Four kinds of subject with equal chances: no tag, a tag with extra values, two tags in one
    // line, and a tag followed by further sections.
    switch (next() % 4) {
      case 0: std::snprintf(subject, sizeof subject, "plain change %d", i); break;
      case 1: std::snprintf(subject, sizeof subject, "[진행 #%d, 30, 2h] step %d", issue, i); break;
      case 2:
        std::snprintf(subject, sizeof subject, "[진행 #%d] part one [완료 #%d] part two", issue, issue + 1);
        break;
      default: std::snprintf(subject, sizeof subject, "[완료 #%d] done [원인] why [개선내용] what", issue); break;
    }
    // Commits are two minutes apart: number 30 is one hour after the base, number 5,000 is 600,000
    // seconds, just under seven days, after it.
    const long when = base + static_cast<long>(i) * 120;
    char head[512];
    // The number after `data` must be the subject's length in bytes, which strlen gives; each
    // Korean syllable counts as three. fast-import reads exactly that many.
    std::snprintf(head, sizeof head, "commit refs/heads/main\nmark :%d\nauthor %s <%s@example.com> %ld +0900\n"
                  "committer %s <%s@example.com> %ld +0900\ndata %zu\n%s\n",
                  i, author, author, when, author, author, when, std::strlen(subject), subject);
    s += head;
    // Names the mark of the commit before; the first commit has no parent.
    if (i > 1) s += "from :" + std::to_string(i - 1) + "\n";
    const int files = static_cast<int>(next() % 3) + 1;
    for (int f = 0; f < files; ++f) {
      // The commit's number makes the content new each time, so a file that is written again
      // really changes.
      const std::string content = "line " + std::to_string(i) + "\n";
      s += std::string("M 644 inline ") + kFiles[next() % 8] + "\ndata " + std::to_string(content.size()) + "\n" +
           content + "\n";
    }
  }
  return s;
}

// Everything lies below `root`, so one removal clears it all. The steps depend on each other:
// stream, repository, captured log, and last the script that prints that log.
struct Fixture {
  std::string root, repo, logText, catClient;
  Fixture() {
    char tmpl[] = "/tmp/korvath_git_report_bench_XXXXXX";
    root = mkdtemp(tmpl);
    repo = root + "/big";
    fs::create_directories(repo);
    const std::string stream = root + "/stream.txt";
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // git reads it.
    std::ofstream(stream, std::ios::binary) << FastImportStream();
    // The branch name has to match refs/heads/main in the stream. fast-import fills only the
    // object store and the branch; the checkout afterwards writes the working files.
    const std::string cmd = "cd '" + repo + "' && git init -q -b main && git fast-import --quiet < '" + stream +
                            "' && git checkout -q main";
    if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "fixture repository failed\n");
    // The log text as the report reads it, for the runs without git.
    int length = 0, ok = 0;
    const std::u16string folder = platform::Utf8ToWide(repo);
    char* out = GfxRunConsoleArgs(GfxMakeGitLogArgs(u"git", folder.c_str(), nullptr, 0, nullptr, nullptr), nullptr,
                                  &length, &ok, 0, nullptr, nullptr, nullptr);
    if (out) logText.assign(out, static_cast<size_t>(length));
    std::free(out);
    const std::string captured = root + "/log.txt";
    std::ofstream(captured, std::ios::binary) << logText;
    catClient = root + "/git-cat";
    // The script ignores its arguments, so it can be called exactly like git and still prints the
    // captured text.
    std::ofstream(catClient) << "#!/bin/sh\nexec cat '" << captured << "'\n";
    ::chmod(catClient.c_str(), 0755);
  }
  ~Fixture() { fs::remove_all(root); }
};

// Built on first use and destroyed at program exit, which deletes the folder. Callers fetch it
// ahead of their timed loops.
Fixture& TheFixture() {
  static Fixture f;
  return f;
}

// Both report benchmarks share this body and differ only in the client program, so the gap between
// their times is the cost of running git rather than `cat`.
void RunReport(benchmark::State& state, const std::string& client) {
  Fixture& f = TheFixture();
  const std::u16string git = platform::Utf8ToWide(client);
  const std::u16string out = platform::Utf8ToWide(f.root + "/report.xlsx");
  const std::u16string repos = platform::Utf8ToWide(f.repo);
  int items = 0;
  for (auto _ : state) {
    int repoCount = 0;
    TCHAR first[MAX_PATH], error[GIT_WORK_ERROR_MAX + 1], path[MAX_PATH];
    // Each pass writes to the same output path.
    const int ok = GfxCreateWorkReportByGitLog(git.c_str(), out.c_str(), repos.c_str(), 0, 0, 5, nullptr, 0, 0,
                                               u", ", 0, nullptr, &repoCount, first, &items, error, nullptr,
                                               nullptr, path);
    if (!ok) state.SkipWithError("the report was not saved");
  }
  // `items` holds the count from the last pass.
  state.counters["items"] = items;
  state.counters["log_bytes"] = static_cast<double>(f.logText.size());
}

void BM_GitReportWhole(benchmark::State& state) {
  std::string git = "/usr/bin/git";
  if (!fs::exists(git)) git = "git";
  RunReport(state, git);
}

void BM_GitReportWithoutGit(benchmark::State& state) { RunReport(state, TheFixture().catClient); }

void BM_GitLogOnly(benchmark::State& state) {
  Fixture& f = TheFixture();
  const std::u16string folder = platform::Utf8ToWide(f.repo);
  // The arguments are made once; only running git and collecting its output is timed.
  const std::vector<std::string> args = GfxMakeGitLogArgs(u"git", folder.c_str(), nullptr, 0, nullptr, nullptr);
  for (auto _ : state) {
    int length = 0, ok = 0;
    std::free(GfxRunConsoleArgs(args, nullptr, &length, &ok, 0, nullptr, nullptr, nullptr));
  }
}

void BM_GitLogReader(benchmark::State& state) {
  Fixture& f = TheFixture();
  std::vector<git_log_entry_s> entries;
  for (auto _ : state) {
    // Works on text already in memory, with no process started and no file read.
    GfxReadGitLog(f.logText.data(), f.logText.size(), &entries);
    benchmark::DoNotOptimize(entries.data());
  }
  state.counters["commits"] = static_cast<double>(entries.size());
}

// Three fixed passes for the runs that start a process; the reader below lets the library choose.
// Work done in the child process shows in the wall time, not in the CPU column.
BENCHMARK(BM_GitReportWhole)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GitLogOnly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GitReportWithoutGit)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GitLogReader)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

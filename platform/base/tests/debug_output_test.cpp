/*
 * Exercises the debug-text channel through a listener inside the process, a file named by an
 * environment variable, and stderr. The sink tests set the variable and then reload the setting,
 * because both steps together select the sink, and they undo both before they end so that later
 * tests do not inherit it. Captures and listeners live within a single test, so the counts are not
 * mixed between tests.
 */
#include "platform/base/debug_output.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/codepage.h"
#include "test_env.h"

namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(DebugOutput, ListenerSeesTextsAsGiven) {
  platform::ScopedDebugOutputCapture capture;
  OutputDebugStringA("one\n");
  OutputDebugStringA(nullptr);
  OutputDebugStringA("");
  OutputDebugStringW(u"두\n");
  // Four calls count as two, because the null and the empty text are not passed on.
  EXPECT_EQ(capture.Count(), 2);
  EXPECT_EQ(capture.Text(), "one\n" + platform::WideToAnsi(u"두\n"));
  capture.Clear();
  EXPECT_EQ(capture.Text(), "");
}

TEST(DebugOutput, RemovedListenerHearsNothing) {
  int calls = 0;
  // The callback holds a reference to the local calls, so it must be removed before that local
  // goes out of scope.
  int id = platform::AddDebugOutputListener([&](std::string_view) { ++calls; });
  OutputDebugStringA("x");
  platform::RemoveDebugOutputListener(id);
  OutputDebugStringA("y");
  EXPECT_EQ(calls, 1);
  // Id 0 stands for no registration; a null callback gets it.
  EXPECT_EQ(platform::AddDebugOutputListener(nullptr), 0);
}

TEST(DebugOutput, FileSinkFromEnvironment) {
  const std::string dir = korvath::testing::MakeTempDir("dbgout");
  const std::string file = dir + "/debug.log";
  setenv("KORVATH_DEBUG_OUTPUT", file.c_str(), 1);
  platform::ReloadDebugOutputSetting();
  OutputDebugStringA("a\n");
  OutputDebugStringW(u"한글\n");  // stored as UTF-8
  unsetenv("KORVATH_DEBUG_OUTPUT");
  platform::ReloadDebugOutputSetting();  // closes the file; back to nowhere
  OutputDebugStringA("not written\n");
  EXPECT_EQ(Slurp(file), "a\n\xED\x95\x9C\xEA\xB8\x80\n");
}

TEST(DebugOutput, StderrSink) {
  setenv("KORVATH_DEBUG_OUTPUT", "stderr", 1);
  platform::ReloadDebugOutputSetting();
  ::testing::internal::CaptureStderr();
  OutputDebugStringA("to stderr\n");
  std::string err = ::testing::internal::GetCapturedStderr();
  unsetenv("KORVATH_DEBUG_OUTPUT");
  platform::ReloadDebugOutputSetting();
  EXPECT_EQ(err, "to stderr\n");
}

TEST(DebugOutput, ThreadsEachTextWhole) {
  platform::ScopedDebugOutputCapture capture;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      std::string line = std::string(50, static_cast<char>('a' + t)) + "\n";
      for (int i = 0; i < 200; ++i) OutputDebugStringA(line.c_str());
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(capture.Count(), 800);
  std::istringstream in(capture.Text());
  std::string line;
  int lines = 0;
  while (std::getline(in, line)) {
    ++lines;
    // A thread repeats one letter 50 times, so a line of mixed letters or another length would
    // mean that two texts ran into each other.
    ASSERT_EQ(line, std::string(50, line[0]));
  }
  EXPECT_EQ(lines, 800);
}

}  // namespace

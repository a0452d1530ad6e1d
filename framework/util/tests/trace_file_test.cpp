/*
 * Drives the trace writers against a temporary folder and a clock that moves only when a test
 * moves it, then compares whole files byte by byte. After the number, the four flags ask for a new
 * file, a time prefix, an added line end and UTF-8 output. The log folder and the current file
 * chosen by a new-file call persist between calls, so the fixture resets both after each test.
 */
#include "trace_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "platform/fs/drives.h"
#include "test_env.h"
#include "test_helpers.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::ReadFile;
using korvath::testing::W;

// 2024-01-05 10:20:30.456 local time (UTC offset 0).
int64_t Moment() {
  // 10:20:30.456 is 37,230,456 ms into the day, added to the whole days before it.
  return platform::DaysFromCivil(2024, 1, 5) * 86400000LL + ((10 * 60 + 20) * 60 + 30) * 1000LL + 456;
}

class TraceFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = korvath::testing::MakeTempDir("trace");
    // The same folder in two spellings: dir_ for native file checks, folder_ for the calls under
    // test. A dir_ of /tmp/x becomes C:\tmp\x\.
    folder_ = u"C:" + W(dir_) + u"\\";
    for (char16_t& c : folder_) {
      if (c == u'/') c = u'\\';
    }
  }
  void TearDown() override {
    // Both settings outlive the fixture object; left in place, they would send the next test's
    // lines to this test's folder or file.
    GfxSetLogDir(nullptr);
    // A new-file call whose path is too long keeps no current file: back to the state at load.
    const std::u16string longName(300, u'n');
    GfxTraceToFileW(longName.c_str(), u"", 0, 1, 0, 0, 0, u"");
  }
  std::string dir_;
  std::u16string folder_;
  platform::ManualClock clock_{Moment()};
  // Holds the address of clock_, so it must be declared after it and is destroyed before it.
  platform::ScopedTestClock useClock_{&clock_};
};

TEST_F(TraceFileTest, DailyFileInTheGivenOrTheLogFolder) {
  // D:\logs\ is a mounted folder here.
  fs::create_directories(dir_ + "/logs");
  platform::MapDrive('D', dir_);
  GfxSetLogDir(u"D:\\logs\\");
  GfxTraceToFileW(u"ERROR", nullptr, 100, 0, 0, 0, 1, u"bad %s %d\n", u"value", 7);
  EXPECT_EQ(ReadFile(dir_ + "/logs/ERROR-2024-01-05.txt"), "100\tbad value 7\r\n");

  // An empty folder is the current folder, whatever the log folder.
  const std::string here = fs::current_path();
  // The current folder belongs to the whole process, so it is put back before the result is
  // checked.
  ASSERT_EQ(chdir(dir_.c_str()), 0);
  GfxTraceToFileW(u"WARNING", u"", 201, 0, 0, 0, 1, u"w\n");
  EXPECT_EQ(chdir(here.c_str()), 0);
  EXPECT_EQ(ReadFile(dir_ + "/WARNING-2024-01-05.txt"), "201\tw\r\n");

  // Lines are appended.
  GfxTraceToFileW(u"ERROR", folder_.c_str(), 1, 0, 0, 1, 1, u"a");
  GfxTraceToFileW(u"ERROR", folder_.c_str(), 2, 0, 0, 1, 1, u"b");
  EXPECT_EQ(ReadFile(dir_ + "/ERROR-2024-01-05.txt"), "1\ta\r\n2\tb\r\n");
  platform::MapDrive('D', "");
}

TEST_F(TraceFileTest, TimePrefixNamesAFilePerSecond) {
  GfxTraceToFileW(u"EVENT", folder_.c_str(), 700, 0, 1, 0, 1, u"one\n");
  clock_.Advance(300);  // 30.756: the same second
  GfxTraceToFileW(u"EVENT", folder_.c_str(), 700, 0, 1, 0, 1, u"two\n");
  clock_.Advance(300);  // 31.056: the next one
  GfxTraceToFileW(u"EVENT", folder_.c_str(), 700, 0, 1, 0, 1, u"three\n");
  // Milliseconds show in the prefix but not in the name, so .456 and .756 of second 30 share one
  // file.
  EXPECT_EQ(ReadFile(dir_ + "/EVENT-2024-01-05_102030.txt"), "10:20:30.456\t700\tone\r\n10:20:30.756\t700\ttwo\r\n");
  EXPECT_EQ(ReadFile(dir_ + "/EVENT-2024-01-05_102031.txt"), "10:20:31.056\t700\tthree\r\n");
}

TEST_F(TraceFileTest, NewFileBecomesTheCurrentFileOfEveryName) {
  // From here the name, folder and time flag of later ordinary calls no longer pick the file: all
  // three lines land in the one named at 10:20:30, even the one written five seconds later.
  GfxTraceToFileW(u"EVENT", folder_.c_str(), 1, 1, 0, 1, 1, u"start");
  clock_.Advance(5000);
  GfxTraceToFileW(u"ERROR", folder_.c_str(), 2, 0, 0, 1, 1, u"later");
  GfxTraceToFileW(u"WARNING", nullptr, 3, 0, 1, 1, 0, u"too");
  EXPECT_EQ(ReadFile(dir_ + "/EVENT-2024-01-05_102030.txt"), "1\tstart\r\n2\tlater\r\n10:20:35.456\t3\ttoo\r\n");
  EXPECT_FALSE(fs::exists(dir_ + "/ERROR-2024-01-05.txt"));
  // A second new-file call in the same second starts the file again from empty.
  clock_.SetNowUnixMs(Moment());
  GfxTraceToFileW(u"EVENT", folder_.c_str(), 4, 1, 0, 1, 1, u"again");
  EXPECT_EQ(ReadFile(dir_ + "/EVENT-2024-01-05_102030.txt"), "4\tagain\r\n");
}

TEST_F(TraceFileTest, Utf8AnsiAndEmptyTexts) {
  GfxTraceToFileW(u"K", folder_.c_str(), 5, 0, 0, 1, 1, u"한글 %s", u"끝");
  GfxTraceToFileW(u"K", folder_.c_str(), 6, 0, 0, 1, 0, u"한글");
  GfxTraceToFileW(u"K", folder_.c_str(), 7, 0, 0, 1, 1, u"");  // no UTF-8 form: only the line end
  GfxTraceToFileW(u"K", folder_.c_str(), 8, 0, 0, 0, 0, u"");
  // Text 7 loses its number and tab too and leaves a bare line end, while the equally empty text
  // 8, written without the UTF-8 flag, keeps "8" and a tab.
  EXPECT_EQ(ReadFile(dir_ + "/K-2024-01-05.txt"),
            "5\t\xED\x95\x9C\xEA\xB8\x80 \xEB\x81\x9D\r\n6\t" + platform::WideToAnsi(u"한글") + "\r\n" + "\r\n8\t");
}

TEST_F(TraceFileTest, EightBitFormAlwaysWritesTheDailyFile) {
  const std::string ansi = platform::WideToAnsi(u"오류");
  // The text arrives in the ANSI code page; the last flag converts it to UTF-8, and without it the
  // bytes go out as they came.
  GfxTraceToFileA(u"A", folder_.c_str(), 9, 0, 1, 1, 1, "%s %d", ansi.c_str(), 1);  // time prefix, daily name
  GfxTraceToFileA(u"A", folder_.c_str(), 10, 0, 0, 0, 0, "%s\n", ansi.c_str());
  EXPECT_EQ(ReadFile(dir_ + "/A-2024-01-05.txt"),
            "10:20:30.456\t9\t\xEC\x98\xA4\xEB\xA5\x98 1\r\n10\t" + ansi + "\r\n");
  GfxTraceToFileA(u"A", folder_.c_str(), 11, 1, 0, 0, 1, "fresh");  // from empty
  EXPECT_EQ(ReadFile(dir_ + "/A-2024-01-05.txt"), "11\tfresh");
  // A null folder is the log folder.
  GfxSetLogDir(folder_.c_str());
  GfxTraceToFileA(u"B", nullptr, 12, 0, 0, 0, 0, "x");
  EXPECT_EQ(ReadFile(dir_ + "/B-2024-01-05.txt"), "12\tx");
}

TEST_F(TraceFileTest, BadInputWritesNothing) {
  GfxTraceToFileW(nullptr, folder_.c_str(), 1, 0, 0, 0, 0, u"x");
  GfxTraceToFileW(u"N", folder_.c_str(), 1, 0, 0, 0, 0, nullptr);
  GfxTraceToFileA(u"N", folder_.c_str(), 1, 0, 0, 0, 0, nullptr);
  GfxTraceToFileW(u"N", (folder_ + u"missing\\").c_str(), 1, 0, 0, 0, 0, u"x");  // cannot open: skipped
  EXPECT_TRUE(fs::is_empty(dir_));
  // A log folder longer than 259 characters is cut there.
  const std::u16string longFolder(400, u'x');
  GfxSetLogDir(longFolder.c_str());
  GfxTraceToFileW(u"N", nullptr, 1, 0, 0, 0, 0, u"x");
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(TraceFileTest, LinesOfThreadsStayWhole) {
  constexpr int kThreads = 8;
  constexpr int kLines = 250;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([this, t] {
      for (int i = 0; i < kLines; ++i) {
        GfxTraceToFileW(u"MT", folder_.c_str(), t, 0, 1, 1, 1, u"%s", std::u16string(100, static_cast<char16_t>(u'a' + t)).c_str());
        // Changing the log folder during the writes must not disturb them; each write names its
        // own folder, so the target stays the same.
        if (i % 50 == 0) GfxSetLogDir(folder_.c_str());
      }
    });
  }
  for (auto& th : threads) th.join();
  std::istringstream in(ReadFile(dir_ + "/MT-2024-01-05_102030.txt"));
  std::string line;
  int count = 0;
  while (std::getline(in, line)) {
    ++count;
    // 12 characters of time and a tab, one digit and a tab, 100 letters, and the CR that getline
    // leaves. Index 15 is thus the first letter, which identifies the thread: 'd' must go with
    // number 3. More than ten threads would break these widths.
    ASSERT_EQ(line.size(), 13u + 2u + 100u + 1u) << line;
    const char c = line[15];
    EXPECT_EQ(line, "10:20:30.456\t" + std::to_string(c - 'a') + "\t" + std::string(100, c) + "\r");
  }
  EXPECT_EQ(count, kThreads * kLines);
}

}  // namespace

// The monitoring log file (lines, names, rotation, reopening, failures,
// quoting) and the images kept in the error folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "error_images.h"
#include "monitor_log.h"

namespace fs = std::filesystem;
using namespace siltra;

namespace {

// The value-initialised struct leaves the weekday at 0, since no argument sets it. The casts
// narrow without a range check, so callers pass real calendar values.
SYSTEMTIME At(int y, int mo, int d, int h, int mi, int s, int ms) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(y);
  t.wMonth = static_cast<WORD>(mo);
  t.wDay = static_cast<WORD>(d);
  t.wHour = static_cast<WORD>(h);
  t.wMinute = static_cast<WORD>(mi);
  t.wSecond = static_cast<WORD>(s);
  t.wMilliseconds = static_cast<WORD>(ms);
  return t;
}

// Binary mode keeps CR and LF as written, so the tests can compare line ends byte for byte. A
// missing file gives an empty string, so a wrong file name shows up as a text mismatch.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class OcrengineLog : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X characters in place, so the template has to be a writable array and
    // not a pointer to a literal. Each test then works in a folder of its own.
    char tmpl[] = "/tmp/ocrengine_log_XXXXXX";
    dir_ = mkdtemp(tmpl);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
  const std::string kTemp = "\xEC\x98\xA8\xEB\x8F\x84";  // Hangul "temperature"
  // The second name holds the comma separator and the third begins with an equals sign, so the
  // header line has to go through the same quoting and apostrophe rules as the recognised texts.
  std::vector<monitor_area_s> areas_ = {{4001, kTemp}, {4002, "b,c"}, {4003, "=cmd"}};
};

TEST_F(OcrengineLog, HeaderAndCycleLinesWithCommas) {
  MonitorLog log;
  log.Configure((dir_ / "logs").string(), 44);  // a missing folder is made
  const std::string p1 = log.BeginCycle(1, At(2026, 12, 30, 9, 5, 7, 7), 1000, areas_);
  EXPECT_EQ(p1, "1,2026-12-30 09:05:07,007,1000,0");
  // Each line-break character becomes one space: "123\n" is written as "123 " and the CR LF pair
  // in "a\r\nb" as two spaces. The null passed for the second area is written as a quoted empty
  // field.
  const std::string t1 = "123\n", t3 = "a\r\nb";
  log.AreaField(&t1);
  log.AreaField(nullptr);
  log.AreaField(&t3);
  log.EndCycle(1);
  // The gap is the tick count less that of the cycle before: 1250 - 1000 = 250. BeginCycle returns
  // this first part of the line, without a separator at its end.
  const std::string p2 = log.BeginCycle(2, At(2026, 12, 30, 9, 5, 7, 257), 1250, areas_);
  EXPECT_EQ(p2, "2,2026-12-30 09:05:07,257,1250,250");
  const std::string f1 = "=SUM(A1)", f2 = "x\"y", f3 = "5,678";
  log.AreaField(&f1);
  log.AreaField(&f2);
  log.AreaField(&f3);
  log.EndCycle(0);
  EXPECT_EQ(log.FileName(), "20261230_090507.csv");
  log.Close();
  EXPECT_FALSE(log.IsOpen());
  // The header carries the tick count of the file's first cycle (Ticks:1000). Between the gap and
  // the error count stands one field per AreaField call, in call order, and the last number is the
  // argument of EndCycle.
  EXPECT_EQ(ReadAll(dir_ / "logs" / "20261230_090507.csv"),
            "No,TIME,milliseconds,Ticks:1000,Gap(ms)," + kTemp +
                "(4001),\"b,c(4002)\",'=cmd(4003),Error.Count\r\n"
                "1,2026-12-30 09:05:07,007,1000,0,123 ,\"\",a  b,1\r\n"
                "2,2026-12-30 09:05:07,257,1250,250,'=SUM(A1),\"x\"\"y\",\"5,678\",0\r\n");
  // A new run starts with a gap of 0 again, in a new file of its own time.
  log.BeginCycle(1, At(2026, 12, 30, 9, 6, 0, 0), 60000, areas_);
  EXPECT_EQ(log.FileName(), "20261230_090600.csv");
  log.EndCycle(0);
  log.Close();
  // No AreaField was called in this cycle, so the two zeros at the end are the gap and the error
  // count, side by side.
  EXPECT_NE(ReadAll(dir_ / "logs" / "20261230_090600.csv").find("\r\n1,2026-12-30 09:06:00,000,60000,0,0\r\n"),
            std::string::npos);
}

TEST_F(OcrengineLog, TabSeparatorWritesTxtAndTabsOnly) {
  MonitorLog log;
  log.Configure(dir_.string(), 9);
  // The tick count wraps at 32 bits; the gap does not go negative.
  log.BeginCycle(1, At(2027, 1, 2, 3, 4, 5, 600), 0xFFFFFF00u, {{4001, "a,b"}, {4002, "t\tab"}});
  // With TAB as separator a comma needs no quotes, so the first text stays bare. The second holds
  // a TAB and is quoted.
  const std::string a = "1,234", b = "x\ty";
  log.AreaField(&a);
  log.AreaField(&b);
  log.EndCycle(2);
  // The unsigned difference 0x100 - 0xFFFFFF00 wraps to 512, the gap expected in the second line.
  log.BeginCycle(2, At(2027, 1, 2, 3, 4, 6, 112), 0x100u, {{4001, "a,b"}, {4002, "t\tab"}});
  log.AreaField(nullptr);
  log.AreaField(nullptr);
  log.EndCycle(0);
  log.Close();
  EXPECT_EQ(ReadAll(dir_ / "20270102_030405.txt"),
            "No\tTIME\tmilliseconds\tTicks:4294967040\tGap(ms)\ta,b(4001)\t\"t\tab(4002)\"\tError.Count\r\n"
            "1\t2027-01-02 03:04:05\t600\t4294967040\t0\t1,234\t\"x\ty\"\t2\r\n"
            "2\t2027-01-02 03:04:06\t112\t256\t512\t\"\"\t\"\"\t0\r\n");
  // Any separator setting other than TAB is the comma.
  EXPECT_EQ(MonitorLogFileName(At(2027, 1, 2, 3, 4, 5, 0), 59), "20270102_030405.csv");
}

TEST_F(OcrengineLog, FirstCycleOfANewDayOpensANewFile) {
  // A manual clock: local times from a running millisecond count.
  const int64_t start = platform::SystemTimeToUnixMs(At(2026, 12, 31, 23, 59, 59, 400));
  // Going through a millisecond count lets the calendar roll over by itself: 23:59:59.400 plus 600
  // ms is 00:00:00.000 on the first of January.
  auto now = [&](int64_t ms) {
    SYSTEMTIME t;
    platform::UnixMsToSystemTime(start + ms, &t);
    return t;
  };
  MonitorLog log;
  log.Configure(dir_.string(), 44);
  // The cycles fall 0, 300, 600 and 900 ms after the start, so the third one lands exactly on
  // midnight and has to open the second file.
  for (int cycle = 1; cycle <= 4; ++cycle) {
    log.BeginCycle(cycle, now((cycle - 1) * 300), static_cast<uint32_t>(500 + (cycle - 1) * 300), {{4001, "v"}});
    const std::string v = std::to_string(cycle);
    log.AreaField(&v);
    log.EndCycle(0);
  }
  log.Close();
  EXPECT_EQ(ReadAll(dir_ / "20261231_235959.csv"),
            "No,TIME,milliseconds,Ticks:500,Gap(ms),v(4001),Error.Count\r\n"
            "1,2026-12-31 23:59:59,400,500,0,1,0\r\n"
            "2,2026-12-31 23:59:59,700,800,300,2,0\r\n");
  // The new day's file gets its own header with the tick count 1100, but the gap runs on from the
  // old file: 1100 - 800 = 300. Only the path changes here, while a Close starts the gap at 0
  // again.
  EXPECT_EQ(ReadAll(dir_ / "20270101_000000.csv"),
            "No,TIME,milliseconds,Ticks:1100,Gap(ms),v(4001),Error.Count\r\n"
            "3,2027-01-01 00:00:00,000,1100,300,3,0\r\n"
            "4,2027-01-01 00:00:00,300,1400,300,4,0\r\n");
}

TEST_F(OcrengineLog, EveryFifteenthCycleReopensThePath) {
  MonitorLog log;
  log.Configure(dir_.string(), 44);
  // The clock time stays the same in all cycles, so neither the file name nor the day can cause
  // the switch that is tested here.
  const SYSTEMTIME t = At(2026, 5, 6, 7, 8, 9, 0);
  auto cycle = [&](int n) {
    log.BeginCycle(n, t, static_cast<uint32_t>(n * 100), {{4001, "v"}});
    log.AreaField(nullptr);
    log.EndCycle(0);
  };
  for (int n = 1; n <= 14; ++n) cycle(n);
  // The written file is moved away and a new one takes its path: the handle
  // follows the old file until the 15th cycle opens the path again.
  const fs::path path = dir_ / "20260506_070809.csv";
  fs::rename(path, dir_ / "moved.csv");
  std::ofstream(path, std::ios::binary) << "";
  cycle(15);
  cycle(16);
  log.Close();
  const std::string moved = ReadAll(dir_ / "moved.csv");
  EXPECT_NE(moved.find("\r\n14,"), std::string::npos);
  // The path is opened again in the middle of the 15th line: its number, time, ticks and gap still
  // go to the moved file, its area field and error count to the new one.
  const std::string tail = ",1400,100,\"\",0\r\n15,2026-05-06 07:08:09,000,1500,100";
  // This has to stop the test, because with a shorter text the unsigned subtraction below would
  // wrap and substr would throw.
  ASSERT_GE(moved.size(), tail.size());
  EXPECT_EQ(moved.substr(moved.size() - tail.size()), tail);
  EXPECT_EQ(ReadAll(path), ",\"\",0\r\n16,2026-05-06 07:08:09,000,1600,100,\"\",0\r\n");
}

TEST_F(OcrengineLog, ExistingFileIsAppendedTo) {
  // The temporary stream closes at the end of the statement, so the old line is on disk before the
  // log opens the file.
  std::ofstream(dir_ / "20260506_070809.csv", std::ios::binary) << "old\r\n";
  MonitorLog log;
  log.Configure(dir_.string(), 44);
  log.BeginCycle(1, At(2026, 5, 6, 7, 8, 9, 0), 5, {});
  log.EndCycle(0);
  log.Close();
  EXPECT_EQ(ReadAll(dir_ / "20260506_070809.csv"),
            "old\r\nNo,TIME,milliseconds,Ticks:5,Gap(ms),Error.Count\r\n1,2026-05-06 07:08:09,000,5,0,0\r\n");
}

TEST_F(OcrengineLog, UnopenableFolderThenRecovery) {
  const fs::path folder = dir_ / "logs";
  // A plain file in the folder's place makes the opening fail whatever rights the test runs with.
  std::ofstream(folder, std::ios::binary) << "a file where the folder should be";
  MonitorLog log;
  log.Configure(folder.string(), 44);
  const std::string text = "12";
  const std::string p1 = log.BeginCycle(1, At(2026, 1, 1, 1, 1, 1, 0), 100, {{4001, "v"}});
  EXPECT_EQ(p1, "1,2026-01-01 01:01:01,000,100,0");  // the log window still gets it
  EXPECT_FALSE(log.IsOpen());
  // Both calls have to be harmless while no file is open, since a cycle runs to its end even when
  // its log could not be opened.
  log.AreaField(&text);
  log.EndCycle(1);
  // The next cycle tries again, with a new name.
  fs::remove(folder);
  fs::create_directory(folder);
  // The cycle that could not be written still counts as the one before, so the gap is 1100 - 100 =
  // 1000 and not 0.
  log.BeginCycle(2, At(2026, 1, 1, 1, 1, 2, 0), 1100, {{4001, "v"}});
  EXPECT_TRUE(log.IsOpen());
  log.AreaField(&text);
  log.EndCycle(0);
  log.Close();
  EXPECT_EQ(log.FileName(), "20260101_010102.csv");
  EXPECT_EQ(ReadAll(folder / "20260101_010102.csv"),
            "No,TIME,milliseconds,Ticks:1100,Gap(ms),v(4001),Error.Count\r\n"
            "2,2026-01-01 01:01:02,000,1100,1000,12,0\r\n");
  // Exactly one file shows that the failed cycle left nothing behind under its own name.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// The result begins with the separator. Quotes depend on the separator in use, so "5,678" is
// quoted for a comma and bare for a TAB. The apostrophe depends on the first character alone:
// "=1+2" gets one, " =x" and "-3" do not, and "=a,b" gets it inside the quotes.
TEST(OcrengineLogField, QuotingAndApostrophe) {
  struct {
    const char* in;
    char sep;
    const char* out;
  } cases[] = {
      {"12", ',', ",12"},
      {"", ',', ","},
      {"-3", ',', ",-3"},
      {"5,678", ',', ",\"5,678\""},
      {"5,678", '\t', "\t5,678"},
      {"a\tb", '\t', "\t\"a\tb\""},
      {"say \"hi\"", ',', ",\"say \"\"hi\"\"\""},
      {"a\nb", ',', ",\"a\nb\""},
      {"a\rb", '\t', "\t\"a\rb\""},
      {"=1+2", ',', ",'=1+2"},
      {"+82", ',', ",'+82"},
      {"@x", '\t', "\t'@x"},
      {"=a,b", ',', ",\"'=a,b\""},
      {" =x", ',', ", =x"},
  };
  for (const auto& c : cases) EXPECT_EQ(MonitorLogField(c.in, c.sep), c.out) << c.in;
}

TEST(OcrengineImages, Names) {
  EXPECT_EQ(CaptureImageName(4001), "capture_4001.bmp");
  EXPECT_EQ(ErrorImageName(4001, 12, "20261230_090507"), "capture_4001_12_20261230_090507.bmp");
  // A negative number and an empty time go into the name as they are, so the underscore before the
  // extension stays.
  EXPECT_EQ(ErrorImageName(4002, -1, ""), "capture_4002_-1_.bmp");
}

class OcrengineImagesPrune : public OcrengineLog {
 protected:
  void Make(const std::string& name, int ageSeconds) {
    std::ofstream(dir_ / name, std::ios::binary) << "BM";
    // The age is set by hand, counted back from one base time per test, so the order does not hang
    // on how fast the files are made.
    fs::last_write_time(dir_ / name, base_ - std::chrono::seconds(ageSeconds));
  }
  // symlink_status looks at the link itself, so a link counts as present whatever has become of
  // its target.
  bool Has(const std::string& name) { return fs::exists(fs::symlink_status(dir_ / name)); }
  fs::file_time_type base_ = fs::file_time_type::clock::now();
};

TEST_F(OcrengineImagesPrune, OldestGoFirstThenByName) {
  Make("capture_4001_1_a.bmp", 50);
  Make("capture_4001_2_a.bmp", 40);
  Make("capture_4002_2_a.bmp", 40);  // same time: the name decides
  Make("capture_4001_3_a.bmp", 30);
  Make("capture_4001_-1_.bmp", 20);
  Make("capture_4001_4_a.bmp", 10);
  // Not images of the folder's own: never counted, never removed.
  Make("notes.txt", 999);
  Make("capture_4001.txt", 999);
  Make("other_1.bmp", 999);
  // The folder and the link below both have names that fit the image pattern, so only their kind
  // keeps them from being counted.
  fs::create_directory(dir_ / "capture_dir.bmp");
  fs::create_symlink(dir_ / "notes.txt", dir_ / "capture_link.bmp");

  EXPECT_EQ(PruneErrorImages(dir_.string(), 6), 0u);
  // Six images count. A limit of 3 takes away the ones aged 50, 40 and 40 seconds and leaves those
  // aged 30, 20 and 10.
  EXPECT_EQ(PruneErrorImages(dir_.string(), 3), 3u);
  for (const char* gone : {"capture_4001_1_a.bmp", "capture_4001_2_a.bmp", "capture_4002_2_a.bmp"})
    EXPECT_FALSE(Has(gone)) << gone;
  for (const char* kept : {"capture_4001_3_a.bmp", "capture_4001_-1_.bmp", "capture_4001_4_a.bmp", "notes.txt",
                           "capture_4001.txt", "other_1.bmp", "capture_dir.bmp", "capture_link.bmp"})
    EXPECT_TRUE(Has(kept)) << kept;
  EXPECT_EQ(PruneErrorImages(dir_.string(), 0), 3u);
  EXPECT_TRUE(Has("notes.txt"));
  // A folder that does not exist gives 0 and throws nothing.
  EXPECT_EQ(PruneErrorImages((dir_ / "missing").string(), 0), 0u);
}

TEST_F(OcrengineImagesPrune, ThousandImagesBound) {
  // The ages fall by one second per index, so index 0 is the oldest. With five images above the
  // limit, 0 to 4 have to go and 5 is the oldest one left.
  for (int i = 0; i < kErrorImagesDefaultMax + 5; ++i) Make(ErrorImageName(4001, i, "s"), 5000 - i);
  EXPECT_EQ(PruneErrorImages(dir_.string(), kErrorImagesDefaultMax), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(Has(ErrorImageName(4001, i, "s")));
  EXPECT_TRUE(Has(ErrorImageName(4001, 5, "s")));
}

}  // namespace

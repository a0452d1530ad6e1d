// The capture without a window: a stand-in adb prints logcat pieces (a line
// split over two pieces, Korean text in CP949) and exits or waits to be
// ended; the files, markers, timing rows and records it leaves. Also the adb
// lookup, the device serial check, the file names and the tombstone pull.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "logcat_capture.h"
#include "phelmor_test_adb.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/fs/path.h"

namespace {

using namespace phelmor_test;
using phelmor::CLogcatCapture;

// The fields are date, time, process, thread, level, then the tag up to the colon and the message.
// The tests expect the tag "ActivityManager" and the message "Start proc" from this line.
const std::string kLine1 = "12-17 07:33:52.123  4821  5678 I ActivityManager: Start proc\n";
const std::string kLine2 = "12-17 07:33:52.124  4821  5679 D Split: one line over two pieces\n";
// "안녕 로그" in CP949.
const std::string kKorean = "\xBE\xC8\xB3\xE7 \xB7\xCE\xB1\xD7";
// Each Korean letter takes two bytes here, so a cut between two pieces can fall inside one.
const std::string kLine3 = "12-17 07:33:52.125  4821  5680 W Korean: " + kKorean + "\n";

std::string Escape(const std::string& bytes) {
  std::string out;
  // Unsigned on purpose: a signed byte above 0x7F would turn negative and print as eight hex
  // digits instead of two.
  for (unsigned char c : bytes) {
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02X", c);
    out += hex;
  }
  return out;
}

// The parts come in the order of a written date; the weekday stays zero.
SYSTEMTIME At(int y, int mo, int d, int h, int mi, int s, int ms) {
  SYSTEMTIME t{};
  t.wYear = WORD(y), t.wMonth = WORD(mo), t.wDay = WORD(d), t.wHour = WORD(h), t.wMinute = WORD(mi),
  t.wSecond = WORD(s), t.wMilliseconds = WORD(ms);
  return t;
}

// A missing text reads as an empty one.
std::u16string Text(const char16_t* t) { return t ? std::u16string(t) : std::u16string(); }

// Gives each test its own folder, a capture with a fixed clock, and a record of the reports it
// makes.
class CaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    logs_ = dir_.root / "logs";
    fs::create_directories(logs_);
    capture_.SetReports(this, &CaptureTest::OnState, &CaptureTest::OnRecords);
    // The clock stands still at 07:40:01.005 while the start time in Setup is 07:33:52.123, so an
    // expected text shows which of the two times a marker took. The tick count can be changed by a
    // test.
    capture_.SetClock({[this] { return ticks_.load(); }, [](SYSTEMTIME* t) { *t = At(2026, 12, 17, 7, 40, 1, 5); }});
  }
  static void OnState(void* context, int state) {
    auto* self = static_cast<CaptureTest*>(context);
    // Reports may come from the capture's own thread while the test reads the list, so both sides
    // take the lock; States returns a copy for the same reason.
    std::lock_guard lock(self->lock_);
    self->states_.push_back(state);
  }
  // An atomic counter is enough here because nothing but the number of reports is kept.
  static void OnRecords(void* context) { ++static_cast<CaptureTest*>(context)->recordReports_; }
  std::vector<int> States() {
    std::lock_guard lock(lock_);
    return states_;
  }
  // Fills the setup the way the viewer does: the log name comes from model, serial and start time,
  // and the timing path from that name. The serial goes into both the names and the adb arguments.
  phelmor::capture_setup_s Setup(const fs::path& adb, const std::u16string& serial = u"SER1") {
    phelmor::capture_setup_s s;
    s.logsFolder = Sys(logs_) + u"/";
    s.model = u"Pixel";
    s.serial = serial;
    s.startTime = At(2026, 12, 17, 7, 33, 52, 123);
    const std::u16string name = phelmor::MakeLogName(s.model, s.serial, s.startTime);
    s.logPath = s.logsFolder + name;
    s.timingPath = phelmor::MakeTimingPath(s.logsFolder, name);
    s.adbPath = Sys(adb);
    s.args = phelmor::MakeCaptureArgs(s.adbPath, serial);
    return s;
  }
  // Takes only what has come since the last call, so a test can call it once to drop old rows and
  // then look at new ones alone.
  std::vector<const kvlog::logcat_record_s*> Records() {
    std::vector<const kvlog::logcat_record_s*> out;
    capture_.TakeNewRecords(&out);
    return out;
  }
  // The logcat pieces of the stand-in, each written apart (a pause between).
  static std::string LogcatRule(const std::vector<std::string>& pieces, const std::string& end) {
    // The rule matches the full command line for serial SER1; a setup with another serial would
    // not get these pieces.
    std::string rule = "when -s SER1 logcat -v threadtime\n";
    // The pause after each piece lets the capture read it before the next is written, so the
    // pieces arrive as separate reads.
    for (const std::string& p : pieces) rule += "stdout-raw " + Escape(p) + "\nsleep 120\n";
    return rule + end;
  }

  TempDir dir_{"phelmor-capture"};
  fs::path logs_;
  CLogcatCapture capture_;
  std::atomic<DWORD> ticks_{1000};
  std::mutex lock_;
  std::vector<int> states_;
  std::atomic<int> recordReports_{0};
};

TEST_F(CaptureTest, ProcessThatEndsByItselfLeavesItsBytesMarkersTimingRowAndTheNextLog) {
  // The second line is cut after 20 bytes, in the middle of its fields. The third is cut four
  // bytes before its end: the last piece starts with the second byte of a Korean letter, followed
  // by one whole letter and the line feed.
  const std::vector<std::string> pieces = {kLine1 + kLine2.substr(0, 20), kLine2.substr(20),
                                           kLine3.substr(0, kLine3.size() - 4), kLine3.substr(kLine3.size() - 4)};
  const fs::path adb = InstallAdb(dir_.root / "sdk/platform-tools/adb", LogcatRule(pieces, "exit 0\n"));
  const phelmor::capture_setup_s setup = Setup(adb);
  // Set before the start, because the timing row expects 5000 for both of its tick values.
  ticks_ = 5000;
  ASSERT_TRUE(capture_.Start(setup));
  // Stop is not called: the process ends by itself, which is the path that writes a timing row and
  // opens the next log.
  ASSERT_TRUE(capture_.WaitEnded(15000));
  EXPECT_FALSE(capture_.IsRunning());
  // The order counts as much as the values: a run that succeeds reports exactly three states and
  // ends with 0.
  EXPECT_EQ(States(), (std::vector<int>{1, 2, 0}));

  // The finished log: the capture-start marker, the process markers, the
  // pieces byte for byte.
  const std::string log = ReadBytes(platform::NativePath(setup.logPath));
  const std::string body = kLine1 + kLine2 + kLine3;
  // Markers have a line break on both sides, so they stand on their own line even after a piece
  // without a line feed. The leading break is also what gives the blank rows checked below.
  const auto marker = [](const char* time, char level, const char* what) {
    return std::string("\r\n12-17 ") + time + " " + level + "/ZUVAZAVURA( 1): " + what + "(1)\r\n";
  };
  // Only the first marker carries the start time of the setup; the other three carry the clock of
  // the fixture.
  EXPECT_EQ(log, marker("07:33:52.123", 'I', "LOG-CAT STARTED") + marker("07:40:01.005", 'I', "PROCESS STARTING") +
                     marker("07:40:01.005", 'I', "PROCESS STARTED") + body +
                     marker("07:40:01.005", 'E', "PROCESS STOPPED"));

  // One timing row: boot 0, the start line, three markers and four pieces.
  const std::string timing = ReadBytes(platform::NativePath(setup.timingPath));
  // The 8 is 1 + 3 + 4 from the parts named above. The clock does not move during the run, so
  // start and end show the same time and the same tick.
  EXPECT_EQ(timing,
            std::string(phelmor::kTimingHeader) + "0,8,0,2026-12-17 07:40:01,2026-12-17 07:40:01,0,5000,5000\r\n");
  // The next boot's log is open and empty.
  const fs::path next = logs_ / "Pixel_SER1_20261217_073352_0001.txt";
  EXPECT_TRUE(fs::exists(next));
  EXPECT_EQ(fs::file_size(next), 0u);
  EXPECT_EQ(capture_.BootCount(), 1);
  EXPECT_EQ(platform::NativePath(capture_.LogPath()), next.string());

  // Rows: the start line, the markers (a blank row before each) and every
  // line whole, the split one and the Korean one included.
  const auto rows = Records();
  std::vector<std::u16string> tags;
  for (const auto* r : rows) tags.push_back(Text(r->tag));
  // The least number of rows: the start line, three markers with a blank row each and three log
  // lines, 1 + 6 + 3. It is an ASSERT because the lines below read rows by index.
  ASSERT_GE(rows.size(), 10u);
  EXPECT_EQ(tags[0], u"Start Log Monitoring...");
  EXPECT_EQ(tags[1], u"");
  EXPECT_EQ(tags[2], u"12-17 07:40:01.005 I/ZUVAZAVURA( 1): PROCESS STARTING(1)");
  EXPECT_EQ(tags[4], u"12-17 07:40:01.005 I/ZUVAZAVURA( 1): PROCESS STARTED(1)");
  EXPECT_EQ(tags[5], u"ActivityManager");
  // The row is looked up by its place, right after ActivityManager, so two half rows in its stead
  // would fail here.
  EXPECT_EQ(Text(rows[6]->message), u"one line over two pieces");
  EXPECT_EQ(tags[7], u"Korean");
  EXPECT_EQ(Text(rows[7]->message), u"안녕 로그");
  EXPECT_EQ(tags.back(), u"12-17 07:40:01.005 E/ZUVAZAVURA( 1): PROCESS STOPPED(1)");
  // How many rows one report covers is left open; only that reports came at all is checked.
  EXPECT_GT(recordReports_.load(), 0);
}

TEST_F(CaptureTest, UserStopClosesBothFilesEndsTheProcessAndWritesNoRow) {
  const fs::path adb =
      InstallAdb(dir_.root / "sdk/platform-tools/adb",
                 LogcatRule({kLine1}, "sleep 60000\nappend " + (dir_.root / "late").string() + " still running\n"));
  const phelmor::capture_setup_s setup = Setup(adb);
  ASSERT_TRUE(capture_.Start(setup));
  // Six rows are the start line, two markers with their blank rows and kLine1, so the stop comes
  // when the line has already been taken in.
  ASSERT_TRUE(WaitFor([&] { return capture_.RecordCount() >= 6; }));
  int pumped = 0;
  const auto begun = std::chrono::steady_clock::now();
  // The function given to Stop is called while it waits; the viewer passes its message pump there.
  capture_.Stop([&] { ++pumped; });
  EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(5));
  EXPECT_GT(pumped, 0);  // the caller's thread went on with its messages
  // A wait of 0 only asks, so the capture must already have ended when Stop returned.
  EXPECT_TRUE(capture_.WaitEnded(0));
  EXPECT_FALSE(capture_.IsRunning());
  EXPECT_FALSE(capture_.IsLogOpen());
  EXPECT_FALSE(capture_.IsTimingOpen());
  // The header alone: a timing row belongs to a process that ended by itself, not to a stop by the
  // user.
  EXPECT_EQ(ReadBytes(platform::NativePath(setup.timingPath)), phelmor::kTimingHeader);
  const std::string log = ReadBytes(platform::NativePath(setup.logPath));
  EXPECT_NE(log.find(kLine1), std::string::npos);
  EXPECT_EQ(log.find("PROCESS STOPPED"), std::string::npos);  // the files were closed first
  EXPECT_FALSE(fs::exists(logs_ / "Pixel_SER1_20261217_073352_0001.txt"));
  // The boot count stays at 0 for the same reason that no 0001 log exists: a user's stop does not
  // begin a new boot.
  EXPECT_EQ(capture_.BootCount(), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(fs::exists(dir_.root / "late"));
}

TEST_F(CaptureTest, AProgramThatCannotStartGivesTheFailedMarkerAndNoRowOrNewFile) {
  // One program does not exist, the other command has no words at all; both must end the same way.
  struct Case {
    const char* name;
    std::vector<std::string> args;
  };
  const Case cases[] = {{"missing program", {"/nonexistent/phelmor-no-such-adb", "-s", "SER1", "logcat"}},
                        {"no command", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture serves both cases, so the states of the first are dropped. The second case also
    // shows that the same capture can start again after a failure.
    states_.clear();
    phelmor::capture_setup_s setup = Setup(dir_.root / "none/adb");
    setup.args = c.args;
    // Start still returns true; the failure is found later and reaches the caller as a state and a
    // marker.
    ASSERT_TRUE(capture_.Start(setup));
    ASSERT_TRUE(capture_.WaitEnded(5000));
    EXPECT_FALSE(capture_.IsRunning());
    const std::vector<int> states = States();
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back(), phelmor::kCaptureFailed);
    // The failed state must take the place of the started one, not follow it.
    EXPECT_EQ(std::count(states.begin(), states.end(), phelmor::kCaptureStarted), 0);
    const std::string log = ReadBytes(platform::NativePath(setup.logPath));
    // The marker is searched for instead of comparing the whole file, and the log is printed if it
    // is missing.
    EXPECT_NE(log.find("E/ZUVAZAVURA( 1): PROCESS FAILED(1)\r\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("PROCESS STOPPED"), std::string::npos);
    EXPECT_EQ(ReadBytes(platform::NativePath(setup.timingPath)), phelmor::kTimingHeader);
    EXPECT_FALSE(fs::exists(logs_ / "Pixel_SER1_20261217_073352_0001.txt"));
    EXPECT_EQ(capture_.BootCount(), 0);
  }
}

TEST_F(CaptureTest, FromTheFiftyFirstWriteTheLogIsReopenedAndKeepsEveryByte) {
  std::vector<std::string> pieces;
  std::string all;
  // Sixty pieces, so that the writes go well past the fiftieth. Each line carries its own number,
  // which makes a lost or doubled piece visible.
  for (int i = 0; i < 60; ++i) {
    pieces.push_back(platform::StrFormatT("12-17 07:33:52.%03d  4821  5678 V Count: piece %d\n", i, i));
    all += pieces.back();
  }
  std::string rule = "when -s SER1 logcat -v threadtime\n";
  // The pauses are short, so two pieces may be read as one; for that reason the test does not
  // check a count of writes.
  for (const std::string& p : pieces) rule += "stdout-raw " + Escape(p) + "\nsleep 5\n";
  const fs::path adb = InstallAdb(dir_.root / "sdk/platform-tools/adb", rule + "exit 0\n");
  const phelmor::capture_setup_s setup = Setup(adb);
  ASSERT_TRUE(capture_.Start(setup));
  ASSERT_TRUE(capture_.WaitEnded(15000));
  const std::string log = ReadBytes(platform::NativePath(setup.logPath));
  const size_t at = log.find(pieces[0]);
  ASSERT_NE(at, std::string::npos);
  // Compared as one block from the first piece on: a byte lost or written twice around the
  // reopening shifts the rest and fails.
  EXPECT_EQ(log.substr(at, all.size()), all);
  const std::string timing = ReadBytes(platform::NativePath(setup.timingPath));
  // rfind with position 0 looks only at the beginning, so this says that the file starts with the
  // header.
  EXPECT_EQ(timing.rfind(phelmor::kTimingHeader, 0), 0u);
  // A line that begins with "0," is the row of boot 0.
  EXPECT_NE(timing.find("\r\n0,"), std::string::npos);
}

TEST_F(CaptureTest, TheRestartOfAdbRunsKillServerThenRoot) {
  const fs::path adb = InstallAdb(dir_.root / "sdk/platform-tools/adb",
                                  LogcatRule({kLine1}, "exit 0\n") + "when kill-server\nexit 0\nwhen root\nexit 0\n");
  phelmor::capture_setup_s setup = Setup(adb);
  setup.restartAdbAsRoot = true;
  ASSERT_TRUE(capture_.Start(setup));
  ASSERT_TRUE(capture_.WaitEnded(15000));
  // Waited for separately, because the end of the capture does not show that both restart commands
  // have been run as well.
  ASSERT_TRUE(WaitFor([&] { return Runs(adb).size() >= 3; }));
  capture_.Stop();
  std::vector<std::string> restart;
  // A run holds the program and its arguments. The restart commands have two words and logcat has
  // six, so the length tells them apart.
  for (const auto& run : Runs(adb))
    if (run.size() == 2) restart.push_back(run[1]);
  // The order is part of the check: kill-server has to come before root.
  EXPECT_EQ(restart, (std::vector<std::string>{"kill-server", "root"}));
  const std::vector<std::string> logcat = {adb.string(), "-s", "SER1", "logcat", "-v", "threadtime"};
  // The number of logcat runs is left open, but each must have exactly these words.
  for (const auto& run : Runs(adb)) {
    if (run.size() > 2) {
      EXPECT_EQ(run, logcat);
    }
  }
}

// ---- the text path ----------------------------------------------------------------------------

class TextPathTest : public CaptureTest {
 protected:
  // No process is left after this setup, so the tests below are the only source of text and know
  // exactly which piece comes when.
  void SetUp() override {
    CaptureTest::SetUp();
    phelmor::capture_setup_s setup = Setup(dir_.root / "none/adb");
    setup.args.clear();  // the buffer is made, the command fails at once
    ASSERT_TRUE(capture_.Start(setup));
    ASSERT_TRUE(capture_.WaitEnded(5000));
    Records();  // the start line and the failed marker
  }
};

// Tries every cut, from after the first byte to before the last: inside the date, the tag, between
// the two bytes of a letter and right before the line feed.
TEST_F(TextPathTest, AKoreanCharacterCutBetweenTwoPiecesShowsWhole) {
  for (size_t cut = 1; cut < kLine3.size(); ++cut) {
    SCOPED_TRACE(cut);
    capture_.WriteCaptureBytes(kLine3.data(), static_cast<int>(cut), false);
    capture_.WriteCaptureBytes(kLine3.data() + cut, static_cast<int>(kLine3.size() - cut), false);
    const auto rows = Records();
    // One row for both pieces together; a line taken too early would give two or a broken one.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Text(rows[0]->tag), u"Korean");
    EXPECT_EQ(Text(rows[0]->message), u"안녕 로그");
  }
}

TEST_F(TextPathTest, TheLineThatWaitsSurvivesTheBufferRestart) {
  // Fill the buffer close to its restart, leave half a line waiting, then
  // complete it with a piece that makes the buffer start again.
  const std::u16string full =
      u"12-17 07:33:52.999  4821  5678 E Waiting: the line across the restart of the text buffer, kept whole\n";
  int lines = 0;
  const std::u16string filler = u"12-17 07:33:52.000  4821  5678 I Fill: x\n";
  const int size = static_cast<int>(filler.size());
  // Stops while there is still room for the half line: one more filler and 30 units would reach
  // the restart mark. The half line therefore goes in without a restart and the rest of it causes
  // one.
  while (capture_.TextFill() + size + 30 < phelmor::kTextRestartFill) {
    capture_.AddCaptureText(filler.c_str(), size, false);
    ++lines;
  }
  // The first 30 units end right after the thread number 5678, so the level, tag and message are
  // still missing.
  capture_.AddCaptureText(full.c_str(), 30, false);
  const int before = capture_.TextFill();
  capture_.AddCaptureText(full.c_str() + 30, static_cast<int>(full.size()) - 30, false);
  // A fill level that drops is the sign of the restart; without it the test would not check what
  // its name says.
  ASSERT_LT(capture_.TextFill(), before);  // the buffer started again
  const auto rows = Records();
  // The rows are fetched only now, so the filler lines written before the restart must still be
  // there, plus the one completed line.
  ASSERT_EQ(rows.size(), static_cast<size_t>(lines + 1));
  EXPECT_EQ(Text(rows.back()->tag), u"Waiting");
  EXPECT_EQ(Text(rows.back()->message), u"the line across the restart of the text buffer, kept whole");
  // Line numbers go on across the restart and do not begin again.
  EXPECT_EQ(rows.back()->line, rows[rows.size() - 2]->line + 1);
}

TEST_F(TextPathTest, APieceWithoutALineFeedShowsNoRowUntilTheNextPiece) {
  // One byte short, so the line feed is left out and the text has to wait.
  capture_.WriteCaptureBytes(kLine1.data(), static_cast<int>(kLine1.size() - 1), false);
  EXPECT_TRUE(Records().empty());
  capture_.WriteCaptureBytes("\r\n", 2, false);
  const auto rows = Records();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(Text(rows[0]->message), u"Start proc\r");  // the carriage return stays with the line
}

TEST_F(TextPathTest, HostileOutputNeverBreaksTheLinesThatFollow) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string endless(12000, 'x');  // longer than the buffer holds
  // The length 7 is needed in the second case: without it the string would end at its first NUL
  // and hold only "a".
  const Case cases[] = {{"a line longer than the buffer", endless + "\n"},
                        {"NUL bytes", std::string("a\0b\0\0c\n", 7)},
                        {"lone lead bytes", "\xB0\n\xFF\xFF\n\x81"},
                        {"carriage returns only", "\r\r\r\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fed in pieces of at most 255 bytes, so the 12001 bytes of the longest case arrive in 48
    // calls.
    for (size_t at = 0; at < c.bytes.size(); at += 255)
      capture_.WriteCaptureBytes(c.bytes.data() + at, static_cast<int>(std::min<size_t>(255, c.bytes.size() - at)),
                                 false);
    // The third case ends in a lone byte without a line feed; without this one the good line below
    // would be joined to it.
    capture_.WriteCaptureBytes("\n", 1, false);  // ends whatever waits
    // What rows the odd bytes give is left open; they are only dropped so that the next count
    // starts at zero.
    Records();
    capture_.WriteCaptureBytes(kLine1.data(), static_cast<int>(kLine1.size()), false);
    const auto rows = Records();
    // Exactly one correct row shows that nothing of the odd bytes stayed behind in the decoder or
    // the waiting text.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Text(rows[0]->tag), u"ActivityManager");
    EXPECT_EQ(Text(rows[0]->message), u"Start proc");
  }
}

// ---- names and lookups ------------------------------------------------------------------------

TEST(CaptureNames, FileNamesAndSerials) {
  const SYSTEMTIME t = At(2026, 12, 17, 7, 33, 52, 0);
  EXPECT_EQ(phelmor::MakeLogName(u"Pixel", u"ABC123", t), u"Pixel_ABC123_20261217_073352.txt");
  // The suffix follows the whole log name, ".txt" included, which pairs the two files by name.
  EXPECT_EQ(phelmor::MakeTimingPath(u"L\\", u"Pixel_ABC123_20261217_073352.txt"),
            u"L\\Pixel_ABC123_20261217_073352.txt_time.csv");
  // The boot number is written with four digits and goes before the extension, so the logs of one
  // run sort in order.
  EXPECT_EQ(phelmor::MakeBootLogPath(u"L\\", u"Pixel", u"ABC123", t, 1), u"L\\Pixel_ABC123_20261217_073352_0001.txt");
  struct Name {
    const char16_t* in;
    const char16_t* out;
  };
  // Each refused character is replaced by one underscore, so the length stays the same. Dots,
  // blanks and Korean letters stay.
  for (const Name& n :
       {Name{u"Pixel 7", u"Pixel 7"}, Name{u"a/b\\c", u"a_b_c"}, Name{u"x:y*z?", u"x_y_z_"}, Name{u"\"<>|", u"____"},
        Name{u"..\\..\\up", u".._.._up"}, Name{u"tab\there", u"tab_here"}, Name{u"갤럭시", u"갤럭시"}})
    EXPECT_EQ(phelmor::MakeFileNameSafe(n.in), n.out) << platform::WideToUtf8(n.in);
  // With the slash replaced, "../x" is only a name and no longer leads to another folder. The
  // colon of a network serial is fine for adb but not in a Windows file name, so it changes here.
  EXPECT_EQ(phelmor::MakeLogName(u"../x", u"192.168.0.5:5555", t), u".._x_192.168.0.5_5555_20261217_073352.txt");

  struct Serial {
    const char16_t* serial;
    bool ok;
  };
  // Letters, digits, '-', '.', ':' and '_' pass. Blanks, quotes, ';', '/', line feeds, Korean
  // letters and an empty serial do not.
  for (const Serial& s :
       {Serial{u"ABC123", true}, Serial{u"emulator-5554", true}, Serial{u"192.168.0.5:5555", true},
        Serial{u"R58M_1.x", true}, Serial{u"", false}, Serial{u"a b", false}, Serial{u"a\"b", false},
        Serial{u"a;rm", false}, Serial{u"../x", false}, Serial{u"x\ny", false}, Serial{u"기기", false}})
    EXPECT_EQ(phelmor::IsSafeDeviceSerial(s.serial), s.ok) << platform::WideToUtf8(s.serial);
}

TEST(CaptureNames, AdbIsSoughtInItsPlacesAdbExeBeforeAdb) {
  struct Case {
    const char* name;
    std::vector<std::string> files;  // under the program folder ("p/") or the SDK ("s/")
    bool sdkGiven;
    std::string found;  // relative to the root, "" none
    // The SDK folder as the lookup leaves it, because the call may set or complete it; empty means
    // that it stays empty.
    std::string sdkAfter;
  };
  // Several cases add a second adb in a later place, so a wrong order would be found. The last one
  // shows that a given SDK folder without adb is not replaced by the program folder, even though
  // adb.exe lies there.
  const Case cases[] = {
      {"util of the program folder",
       {"p/util/platform-tools/adb.exe", "p/android-sdk/platform-tools/adb"},
       false,
       "p/util/platform-tools/adb.exe",
       "p/util/"},
      {"adb beside no adb.exe", {"p/util/platform-tools/adb"}, false, "p/util/platform-tools/adb", "p/util/"},
      {"android-sdk of the program folder",
       {"p/android-sdk/platform-tools/adb"},
       false,
       "p/android-sdk/platform-tools/adb",
       "p/android-sdk/"},
      {"nothing under the program folder", {"s/platform-tools/adb"}, false, "", ""},
      {"the SDK folder itself", {"s/adb", "s/adb.exe", "s/platform-tools/adb.exe"}, true, "s/adb.exe", "s/"},
      {"android-sdk before platform-tools",
       {"s/android-sdk/platform-tools/adb", "s/platform-tools/adb.exe"},
       true,
       "s/android-sdk/platform-tools/adb",
       "s/"},
      {"platform-tools of the SDK",
       {"s/platform-tools/adb", "p/util/platform-tools/adb.exe"},
       true,
       "s/platform-tools/adb",
       "s/"},
      {"an SDK without adb", {"s/readme.txt", "p/util/platform-tools/adb.exe"}, true, "", "s/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so files of one case are not found by the next.
    TempDir dir("phelmor-adb");
    fs::create_directories(dir.root / "p");
    for (const std::string& f : c.files) WriteBytes(dir.root / f, "x");
    const std::u16string root = Sys(dir.root) + u"/";
    // Given without a slash at its end, while the expected result has one: the lookup adds it.
    std::u16string sdk = c.sdkGiven ? root + u"s" : u"";
    const std::u16string adb = phelmor::FindAdbProgram(&sdk, root + u"p\\");
    // The lookup may mix both kinds of slash, so paths are turned into the system's form before
    // they are compared.
    const auto norm = [](const std::u16string& p) { return platform::NativePath(p); };
    EXPECT_EQ(norm(adb), c.found.empty() ? std::string() : (dir.root / c.found).string());
    // Tested apart, because joining the root with an empty name gives the root itself and not an
    // empty text.
    if (c.sdkAfter.empty()) {
      EXPECT_EQ(sdk, u"");
    } else {
      EXPECT_EQ(norm(sdk), (dir.root / c.sdkAfter).string());
    }
  }
}

TEST(CaptureNames, TombstonesArePulledUntilTheFirstMissingOne) {
  TempDir dir("phelmor-tomb");
  std::string script;
  // Three rules answer for tombstones 00 to 02 and write "tomb0" to "tomb2" into the file named by
  // {5}, the local path when the program counts as word 0.
  for (int n = 0; n < 3; ++n)
    script += platform::StrFormatT("when -s SER1 pull /data/tombstones/tombstone_%02d *\nappend {5} tomb%d\n", n, n);
  // Catches every other pull and fails it, so number 03 is the first one missing.
  script += "when -s SER1 pull **\nstderr remote object does not exist\nexit 1\n";
  const fs::path adb = InstallAdb(dir.root / "sdk/platform-tools/adb", script);
  const std::u16string log = Sys(dir.root / "logs/Pixel_SER1_20261217_073352.txt");
  fs::create_directories(dir.root / "logs");
  EXPECT_EQ(phelmor::PullTombstoneFiles(Sys(adb), u"SER1", log, 0), 3);
  for (int n = 0; n < 3; ++n) {
    // The local name is the log path with the boot number in four digits and the tombstone number
    // in two: "_0000.02.tombstone" is the third file of boot 0.
    const fs::path local = platform::NativePath(log + platform::StrFormatT(u"_0000.%02d.tombstone", n));
    EXPECT_EQ(ReadBytes(local), "tomb" + std::to_string(n)) << local;
  }
  const auto runs = Runs(adb);
  // One run more than there are files: the pull learns that it is done only from the first
  // failure, and does not ask for 04.
  ASSERT_EQ(runs.size(), 4u);  // 00, 01, 02 and the missing 03
  EXPECT_EQ(runs[3], (std::vector<std::string>{adb.string(), "-s", "SER1", "pull", "/data/tombstones/tombstone_03",
                                               platform::NativePath(log + u"_0000.03.tombstone")}));
  // An adb that does not exist counts as nothing pulled, not as an error for the caller.
  EXPECT_EQ(phelmor::PullTombstoneFiles(Sys(dir.root / "none/phelmor-absent-adb"), u"SER1", log, 1), 0);
}

}  // namespace

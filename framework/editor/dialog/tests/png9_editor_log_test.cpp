// The log pane, callbacks and worker slot offscreen: buffer limits and quiet
// mode, both callbacks from a second thread, the first compiler error and
// warning, start refusals and the stop flag, the end-of-job report with
// scripted adb and aapt stand-ins, and the panel's folder and file commands.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app_run_setting.h"
#include "platform/ui/controls.h"
#include "run_settings.h"
#include "event_spin.h"
#include "platform/base/tchar.h"
#include "platform/kits/commandbars/commandbars.h"
#include "platform/sys/registry.h"
#include "platform/ui/app.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "png9_editor_dlg.h"
#include "scripted_tool_record.h"
#include "test_env.h"
#include "ui_res_records.h"

namespace {

using korvath::testing::Spin;

// Holds its own copies of the strings, so a test can read them after the request that brought them
// has ended.
struct Box {
  std::u16string text, caption;
  UINT type;
};

// A job of the test: its steps, and what it saw of the stop flag.
std::atomic<int> g_jobSteps{0};
// The flags and counters are atomic because the test thread and the worker both use them. The list
// of lines is a plain vector, so it may be changed only while no job runs; the job reads it once
// at its start.
std::atomic<bool> g_jobRelease{false};
std::atomic<bool> g_jobSawStop{false};
std::atomic<int> g_jobResult{1};
std::vector<std::u16string> g_jobLines;

// Sends its lines first and counts steps afterwards. A step count above 0 therefore tells the test
// that every line has already gone through the callback.
int TestJob(CPng9EditorDlg* dlg, int) {
  for (const auto& line : g_jobLines) CPng9EditorDlg::callback_cmd_log_text2(dlg, line.c_str(), -1, nullptr, 0, 0);
  while (!g_jobRelease.load()) {
    // The stop flag is polled about every 5 ms. The job then leaves with 77, which differs from
    // the result a released job returns.
    if (dlg->IsStopRequested()) {
      g_jobSawStop = true;
      return 77;
    }
    ++g_jobSteps;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return g_jobResult.load();
}

// The same number comes back in m_nJobMode while the job runs and in m_nReportedJobKind after it
// has finished.
constexpr int kTestMode = 200;

// Runs the dialog with message boxes and shell calls replaced by hooks that record them, and with
// TestJob as the worker job of one mode. Tests steer the job through the globals and read the
// pane, the recorded boxes and the dialog's fields.
class EditorLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    dir_ = korvath::testing::MakeTempDir("editor-log");
    platform::SetRegistryFileForTesting(dir_ + "/registry.db");
    // Answers at once with `answer_`, so no modal box holds up the test. A test sets the answer
    // before the call that asks.
    platform::ui::SetMessageBoxTestHook([this](const platform::ui::MessageBoxRequest& r) {
      boxes_.push_back({r.text, r.caption, r.type});
      return answer_;
    });
    // Records the operation and the file as one string and reports success, so nothing is
    // launched.
    platform::ui::SetShellExecuteTestHook([this](const platform::ui::ShellExecuteRequest& r) {
      opened_.push_back(r.operation + u" " + r.file);
      return true;
    });
    GfxClearAppRunSettings(&settings_, 0);
    dlg_ = new CPng9EditorDlg(nullptr, nullptr, &settings_, nullptr);
    dlg_->SetExeDir(u"/nonexistent/");
    ASSERT_TRUE(dlg_->Create(nullptr));
    // The job table belongs to the class, not to this dialog. The former entry is kept and put
    // back in TearDown, so later tests find it unchanged.
    previousJob_ = CPng9EditorDlg::SetWorkerJob(kTestMode, &TestJob);
    // The globals outlive a test, so each one starts from fresh values.
    g_jobSteps = 0;
    g_jobRelease = false;
    g_jobSawStop = false;
    g_jobResult = 1;
    g_jobLines.clear();
  }
  void TearDown() override {
    // Lets a job that is still looping end, since it keeps calling into the dialog that is deleted
    // next.
    g_jobRelease = true;
    delete dlg_;
    CPng9EditorDlg::SetWorkerJob(kTestMode, previousJob_);
    GfxClearAppRunSettings(&settings_, 0);
    // Both hooks capture this fixture, so they have to be gone before it is destroyed.
    platform::ui::SetMessageBoxTestHook(nullptr);
    platform::ui::SetShellExecuteTestHook(nullptr);
    platform::SetRegistryFileForTesting("");
  }
  // The edit box keeps line breaks as "\n".
  std::u16string LogText() const {
    return platform::ui::GetWindowTextString(::GetDlgItem(dlg_->m_hWnd, IDC_PNG9_LOG_EDIT));
  }
  // Clears the log by its own command and drops the question that raises, so lengths and boxes
  // count from zero. It leaves `answer_` at Yes; a test that needs No must set it afterwards.
  void NewBuffer() {
    answer_ = IDYES;
    ASSERT_TRUE(dlg_->RouteCommand(1159, 0));
    ASSERT_FALSE(boxes_.empty());
    EXPECT_EQ(boxes_.back().text, u"로그를 삭제할까요?");
    boxes_.clear();
  }
  // Waits only for the worker slot to become free. The end-of-job box can come later, so tests
  // that check it wait for `boxes_` as well.
  void WaitIdle() {
    Spin(5000, [this] { return !dlg_->IsWorkerRunning(); });
    ASSERT_FALSE(dlg_->IsWorkerRunning());
  }
  // Copies the scripted stand-in under `name` with its script.
  std::u16string StandIn(const std::string& name, const std::string& script) {
    const std::string path = dir_ + "/" + name;
    // Overwriting is needed because the install test makes the same tools again for its second
    // case.
    std::filesystem::copy_file(KV_SCRIPTED_TOOL, path, std::filesystem::copy_options::overwrite_existing);
    ::chmod(path.c_str(), 0755);
    // The script lies beside the copy as "<name>.script", and the calls made to the tool are read
    // back from "<name>.record".
    std::ofstream(path + ".script") << script;
    return std::u16string(path.begin(), path.end());
  }

  std::string dir_;
  // Handed to the dialog by pointer, so paths a test writes here later are seen by the next
  // command.
  app_run_setting_s settings_{};
  CPng9EditorDlg* dlg_ = nullptr;
  CPng9EditorDlg::worker_job_fn previousJob_ = nullptr;
  std::vector<Box> boxes_;
  std::vector<std::u16string> opened_;
  int answer_ = IDNO;
};

TEST_F(EditorLogTest, AppendPastTheShownLimitRestartsWithTheNewText) {
  NewBuffer();
  const std::u16string first(20, u'a'), second(4990, u'b');
  dlg_->AddLogMsgW(first.c_str(), -1, 0, 1, 0);
  EXPECT_EQ(LogText(), first);
  EXPECT_EQ(dlg_->m_nLogBufLen, 20);
  // 20 + 4990 = 5010 characters pass the shown limit, so the first text goes and the length
  // restarts at 4990. The later 4990 + 2 = 4992 still fits and is appended.
  dlg_->AddLogMsgW(second.c_str(), -1, 0, 1, 1);
  EXPECT_EQ(LogText(), second + u"\n");
  // The line break asked for by the last argument shows in the pane but isn't part of this length.
  EXPECT_EQ(dlg_->m_nLogBufLen, 4990);
  // The line count survives the restart. It rises with the fourth argument, which is 1 in both
  // calls above and 0 in the next.
  EXPECT_EQ(dlg_->m_nLogLineCount, 2);
  // A count takes that many characters; an empty text adds nothing.
  dlg_->AddLogMsgW(u"xyz", 2, 0, 0, 0);
  EXPECT_EQ(LogText(), second + u"\nxy");
  EXPECT_EQ(dlg_->m_nLogBufLen, 4992);
  // Returns 1 although nothing was added, and the line count stays at 2 despite the 1 passed for
  // it.
  EXPECT_EQ(dlg_->AddLogMsgW(u"", -1, 0, 1, 0), 1);
  EXPECT_EQ(dlg_->m_nLogLineCount, 2);
  // Longer than the buffer: cut to 10239 characters.
  const std::u16string huge(12000, u'c');
  dlg_->AddLogMsgW(huge.c_str(), -1, 0, 0, 0);
  EXPECT_EQ(dlg_->m_nLogBufLen, PNG9_LOG_BUF_CHARS - 1);
  EXPECT_EQ(LogText().size(), static_cast<size_t>(PNG9_LOG_BUF_CHARS - 1));
}

TEST_F(EditorLogTest, QuietModeShowsCounterLinesUntilTheLimitThenTheNewestOnly) {
  NewBuffer();
  dlg_->m_nQuietMode = 4;
  // In quiet mode each append shows a running count instead of its text, so a hundred calls must
  // end with the line for 100.
  for (int i = 0; i < 100; ++i) dlg_->AddLogMsgW(u"hidden text", -1, 0, 1, 0);
  std::u16string text = LogText();
  EXPECT_EQ(text.find(u"hidden"), std::u16string::npos);
  const std::u16string last = u"Log Received : 100 (Please wait. Do not close this window.)\n";
  ASSERT_GE(text.size(), last.size());
  // Only the tail is compared, since the earlier counter lines are still in the pane.
  EXPECT_EQ(text.substr(text.size() - last.size()), last);
  while (LogText().size() < PNG9_LOG_SHOWN_LIMIT) dlg_->AddLogMsgW(u"x", -1, 0, 1, 0);
  // The loop above has filled the pane up to the limit, so this append restarts it. Afterwards the
  // text must begin with a counter line and hold no second one.
  dlg_->AddLogMsgW(u"x", -1, 0, 1, 0);
  text = LogText();
  EXPECT_EQ(text.rfind(u"Log Received", 0), 0u);
  EXPECT_EQ(text.find(u"Log Received", 1), std::u16string::npos);
}

TEST_F(EditorLogTest, BothCallbacksFromASecondThreadReachThePaneAndProgress) {
  NewBuffer();
  std::thread worker([this] {
    // The "\r\n" of the eight-bit text shows as one line break. The two wide texts carry none and
    // get theirs from the fifth argument, 1.
    CPng9EditorDlg::callback_cmd_log_text(dlg_, "eight-bit line\r\n", -1, nullptr, 0, 0);
    // The last argument carries the progress: with 0x800 set, the remaining 42 becomes the
    // position of the bar.
    CPng9EditorDlg::callback_cmd_log_text2(dlg_, u"● wide line", -1, nullptr, 1, 0x800 | 42);
    CPng9EditorDlg::callback_cmd_log_text2(dlg_, u"ⓘ done", -1, u"/nonexistent/tool", 1, PNG9_TIMER_VCPP_FAILED);
  });
  // This thread is blocked in join before it handles any message, so the callbacks must return
  // without waiting for it. Pane and box catch up during the Spin that follows.
  worker.join();
  const std::u16string expected = u"eight-bit line\n● wide line\nⓘ done\n";
  Spin(3000, [&] { return LogText() == expected && !boxes_.empty(); });
  EXPECT_EQ(LogText(), expected);
  auto* progress = static_cast<CXTPControlProgress*>(dlg_->FindToolbarControl(IDC_PNG9_TB_PROGRESS));
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->GetPos(), 42);
  // Timer 257 names the build tool of the run settings (empty when unset).
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, u"ERROR");
  EXPECT_EQ(boxes_[0].text, u"VC++ 컴파일에 실패했습니다.\n-------\n툴 경로 : \n\n환경설정을 수정해 주세요");
  // The path given to the callback is stored here, apart from the tool path in the box, which
  // comes from the settings.
  EXPECT_EQ(std::u16string(dlg_->m_szVcppResultPath), u"/nonexistent/tool");
  // The frame handed the class-wide callback this part's wide callback.
  EXPECT_EQ(CPng9EditorDlg::GetLogMsgCallback(), &CPng9EditorDlg::callback_cmd_log_text2);
  EXPECT_EQ(CPng9EditorDlg::GetLogMsgCallbackWnd(), dlg_);
}

TEST_F(EditorLogTest, ManyAppendsFromBothThreadsKeepEveryLineInOrderPerThread) {
  NewBuffer();
  std::thread worker([this] {
    for (int i = 0; i < 200; ++i) dlg_->AddLogMsgW(u"W", -1, 0, 1, 0);
  });
  // Runs at the same time as the worker's loop. The order in which U and W mix is left open; what
  // counts is that none gets lost or doubled.
  for (int i = 0; i < 200; ++i) dlg_->AddLogMsgW(u"U", -1, 0, 1, 0);
  worker.join();
  Spin(3000, [&] { return LogText().size() == 400; });
  const std::u16string text = LogText();
  // 400 characters with 200 of them W leave 200 for U. The total stays below the shown limit, so
  // no restart can drop text.
  EXPECT_EQ(text.size(), 400u);
  EXPECT_EQ(std::count(text.begin(), text.end(), u'W'), 200);
  EXPECT_EQ(dlg_->m_nLogBufLen, 400);
  EXPECT_EQ(dlg_->m_nLogLineCount, 400);
}

TEST_F(EditorLogTest, FirstCompilerErrorAndWarningOfARunningJob) {
  // The prefix "b.cpp:9: error " has 15 characters, so 385 more make 400.
  const std::u16string longError = u"b.cpp:9: error " + std::u16string(400 - 15, u'e');
  // Compiler output carries its own line breaks.
  g_jobLines = {u"src/a.cpp:3: warning unused x\r\n", u"ok line\r\n", u"src/a.cpp:7: error missing ;\r\n",
                u"src/c.cpp:1: error second\r\n"};
  // The last argument turns on the scan for the first error and warning; it is off again once the
  // job has ended.
  ASSERT_TRUE(dlg_->StartWorker(kTestMode, u"Start test... Please wait...\r\n", TRUE));
  Spin(3000, [] { return g_jobSteps.load() > 0; });
  EXPECT_EQ(std::u16string(dlg_->m_szFirstWarning), u"src/a.cpp:3: warning unused x");
  // The later error in src/c.cpp must not replace the first one, and the line break is cut off.
  EXPECT_EQ(std::u16string(dlg_->m_szFirstError), u"src/a.cpp:7: error missing ;");
  g_jobRelease = true;
  WaitIdle();
  Spin(1000, [this] { return !boxes_.empty(); });
  ASSERT_EQ(boxes_.size(), 1u);  // result 1, no adb, no result file
  EXPECT_EQ(boxes_[0].caption, u"SUCCESS");
  EXPECT_NE(boxes_[0].text.find(u"(코드:1)"), std::u16string::npos);
  // A job that ends with 1 is still reported as a success; the error line found on the way is
  // added to the box.
  EXPECT_NE(boxes_[0].text.find(u"■ERROR : src/a.cpp:7: error missing ;"), std::u16string::npos);
  EXPECT_FALSE(dlg_->m_bErrorScanOn);

  // A 400-character error line is kept cut to 299 characters.
  boxes_.clear();
  // One message with three lines: the scan has to find the error in the middle. The result also
  // shows that a new start forgets the error of the previous run.
  g_jobLines = {u"first\n" + longError + u"\nlast\n"};
  // Without these two resets the job would end at once, and the old step count would end the wait
  // below too early.
  g_jobRelease = false;
  g_jobSteps = 0;
  ASSERT_TRUE(dlg_->StartWorker(kTestMode, u"again", TRUE));
  Spin(3000, [] { return g_jobSteps.load() > 0; });
  EXPECT_EQ(std::u16string(dlg_->m_szFirstError), longError.substr(0, 299));
  g_jobRelease = true;
  WaitIdle();
  Spin(1000, [this] { return !boxes_.empty(); });
}

TEST_F(EditorLogTest, OneWorkerAtATimeAndStopByFlag) {
  ASSERT_TRUE(dlg_->StartWorker(kTestMode, u"Start job... Please wait...\r\n", FALSE));
  EXPECT_TRUE(dlg_->IsWorkerRunning());
  EXPECT_EQ(dlg_->m_nJobMode, kTestMode);
  EXPECT_EQ(LogText(), u"Start job... Please wait...\n");
  EXPECT_TRUE(::GetWindowLong(::GetDlgItem(dlg_->m_hWnd, IDC_PNG9_LOG_EDIT), GWL_STYLE) & ES_READONLY);
  // The slot is taken, so the second start is refused and the running job goes on.
  EXPECT_FALSE(dlg_->StartWorker(kTestMode, u"second", FALSE));

  // The start command while a worker runs is the stop command; No leaves it running (and the editor locked).
  dlg_->LockUiCtrlsForBuild(FALSE);
  answer_ = IDNO;
  dlg_->StartOrStopCmdByThread(4, u"Android Build");
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, u"Stop Android Build?\n\nStop?");
  EXPECT_EQ(boxes_[0].caption, u"QUESTION");
  EXPECT_TRUE(dlg_->IsWorkerRunning());
  EXPECT_TRUE(dlg_->IsLockedForBuild());
  const int steps = g_jobSteps.load();
  // A growing step count proves that the job really runs on, not just that the slot is marked
  // busy.
  Spin(100);
  EXPECT_GT(g_jobSteps.load(), steps);

  answer_ = IDYES;
  // The slot, the mode and the lock are checked right after the call. That the job itself has seen
  // the flag is checked later with a wait, as it notices only at its next poll.
  EXPECT_TRUE(dlg_->StopWorkerIfRunning(u"Thread"));
  EXPECT_EQ(boxes_.back().text, u"Stop Thread?\n\nStop?");
  EXPECT_FALSE(dlg_->IsWorkerRunning());
  EXPECT_EQ(dlg_->m_nJobMode, 0);
  EXPECT_FALSE(dlg_->IsLockedForBuild());
  EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dlg_->m_hWnd, 385)));
  Spin(1000, [] { return g_jobSawStop.load(); });
  EXPECT_TRUE(g_jobSawStop.load());  // the job ended itself at its next step
  // A stopped job gives no report.
  boxes_.clear();
  // Gives a late report time to show up before its absence is checked.
  Spin(400);
  EXPECT_TRUE(boxes_.empty());
  // With no worker left there is nothing to stop, and the call says so by returning false.
  EXPECT_FALSE(dlg_->StopWorkerIfRunning(u"Thread"));
}

TEST_F(EditorLogTest, AndroidStartRefusesAmpersandFoldersAndAsksBeforeStarting) {
  // An ampersand in a folder path is refused before any question is asked. The SDK folder is
  // tested before the ANT folder, so the second refusal appears only after the first path is
  // corrected.
  tcscpy(settings_.android_sdk_dir, u"/opt/sdk&x");
  dlg_->StartOrStopCmdByThread(4, u"Android");
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, u"ERROR");
  EXPECT_EQ(boxes_[0].text.rfind(u"Invalid ANDROID SDK directory path.", 0), 0u);
  EXPECT_NE(boxes_[0].text.find(u"Android SDK Dir = /opt/sdk&x"), std::u16string::npos);
  tcscpy(settings_.android_sdk_dir, u"/opt/sdk");
  tcscpy(settings_.ant_path, u"/opt/a&nt");
  dlg_->StartOrStopCmdByThread(4, u"Android");
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[1].text.rfind(u"Invalid ANT directory path.", 0), 0u);
  EXPECT_NE(boxes_[1].text.find(u"ANT Dir = /opt/a&nt"), std::u16string::npos);
  tcscpy(settings_.ant_path, u"/opt/ant");

  // Not a workbook: the user picks one; Cancel ends.
  dlg_->SetDocPath(u"/data/screen.png");
  int picks = 0;
  // Returning false stands for Cancel. The unchanged box count afterwards shows that cancelling
  // ends the command without a message.
  platform::ui::SetFileDialogTestHook([&](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>&) {
    ++picks;
    EXPECT_TRUE(r.open);
    return false;
  });
  dlg_->StartOrStopCmdByThread(4, u"Android");
  EXPECT_EQ(picks, 1);
  EXPECT_EQ(boxes_.size(), 2u);
  // The hook refers to the local `picks`, so it must not outlive this test.
  platform::ui::SetFileDialogTestHook(nullptr);

  // A workbook: the question names workbook and folders; No starts nothing.
  dlg_->SetDocPath(u"/data/ui_guide.xlsx");
  // Everything from the slash on is dropped when the job starts: "R58M/SM-G973" becomes "R58M".
  tcscpy(dlg_->m_szDeviceSerial, u"R58M/SM-G973");
  answer_ = IDNO;
  dlg_->StartOrStopCmdByThread(4, u"Android");
  ASSERT_EQ(boxes_.size(), 3u);
  EXPECT_EQ(boxes_[2].text.rfind(u"Do you want to generate android source project?\n--------------------------\n"
                                 u"UI-Guide : /data/ui_guide.xlsx\nAndroid SDK : /opt/sdk\nANT-Dir : /opt/ant\n",
                                 0),
            0u);
  EXPECT_FALSE(dlg_->IsWorkerRunning());
  // Yes starts the job; the serial is cleaned, the start line shown.
  tcscpy(settings_.adb_path, u"/nonexistent/adb");
  answer_ = IDYES;
  dlg_->StartOrStopCmdByThread(4, u"Android");
  EXPECT_EQ(std::u16string(dlg_->m_szDeviceSerial), u"R58M");
  EXPECT_EQ(std::u16string(dlg_->m_szAdbPath), u"/nonexistent/adb");
  EXPECT_EQ(LogText().rfind(u"Start Android... Please wait...\n", 0), 0u);
  WaitIdle();
  // No Android job is linked into this program: it ends with code 0 and the error report.
  Spin(1000, [this] { return boxes_.size() > 4; });
  ASSERT_EQ(boxes_.size(), 5u);
  EXPECT_EQ(boxes_[4].caption, u"ERROR");
  EXPECT_EQ(boxes_[4].text.rfind(u"●작업 도중 ■에러가 발생■했습니다(코드:0)", 0), 0u);
}

TEST_F(EditorLogTest, ReportBranchesWithoutDeviceTools) {
  const std::string file = korvath::testing::WriteFile(dir_ + "/out/app.exe", "x");
  // `start` is only the beginning of the expected text, because the report goes on with details
  // such as the first warning.
  struct Case {
    int code;
    bool resultFile;
    const char16_t* caption;
    const char16_t* start;
  };
  const Case cases[] = {
      {1001, false, u"ERROR", u"●작업 도중 ■에러가 발생■했습니다(코드:1001)\nOperation was finished with error."},
      {1, false, u"SUCCESS", u"●작업이 끝났지만, 결과물은 없거나 경로다 다릅니다(코드:1)"},
      {1, true, u"QUESTION", u"◎작업이 끝났습니다(Operation was successfully finished.)\n-------\nPath = "},
  };
  for (const Case& c : cases) {
    boxes_.clear();
    opened_.clear();
    // Code and fields are set directly, so each branch of the report runs without a worker.
    CPng9EditorDlg::s_nResultCode = c.code;
    tcscpy(dlg_->m_szFirstWarning, u"w1");
    // The temporary string lives until the end of this statement, long enough for the copy.
    tcscpy(dlg_->m_szResultFile, c.resultFile ? std::u16string(file.begin(), file.end()).c_str() : u"/nonexistent/x");
    answer_ = IDYES;
    dlg_->ReportJobResult();
    ASSERT_EQ(boxes_.size(), 1u) << c.code;
    EXPECT_EQ(boxes_[0].caption, c.caption);
    EXPECT_EQ(boxes_[0].text.rfind(c.start, 0), 0u) << c.code;
    EXPECT_NE(boxes_[0].text.find(u"◈WARN : w1"), std::u16string::npos);
    // A file is opened only in the case where it exists and the question is answered Yes; the
    // other two boxes just inform.
    EXPECT_EQ(opened_.size(), c.resultFile ? 1u : 0u);
  }
  // `opened_` is cleared in each round, so this check relies on the case with the result file
  // being last.
  EXPECT_EQ(opened_[0], u"open " + std::u16string(file.begin(), file.end()));
}

TEST_F(EditorLogTest, ReportInstallsTheApkWithoutUninstallingIt) {
  struct Case {
    const char* badging;
    const char16_t* package;
    const char16_t* serial;
  };
  const Case cases[] = {
      {"package: name='com.example.app' versionCode='3'", u"com.example.app", u"R58M"},
      {"package: name='com.x;rm -rf' versionCode='3'", u"", u""},  // not a Java package name
  };
  for (const Case& c : cases) {
    boxes_.clear();
    // Removes the calls of the previous case, since the whole record is compared below.
    std::filesystem::remove(dir_ + "/adb.record");
    const std::u16string aapt = StandIn("aapt", std::string("when dump badging *\nstdout ") + c.badging + "\n");
    const std::u16string adb = StandIn("adb", "when **\nstdout Success\n");
    tcscpy(dlg_->m_szAaptPath, aapt.c_str());
    tcscpy(dlg_->m_szAdbPath, adb.c_str());
    tcscpy(dlg_->m_szApkPath, u"/builds/my app.apk");
    tcscpy(dlg_->m_szDeviceSerial, c.serial);
    CPng9EditorDlg::s_nResultCode = 1;
    dlg_->m_nReportedJobKind = 4;  // an Android build
    // Also empties `boxes_`, so the report's question is the only one counted.
    NewBuffer();
    answer_ = IDYES;
    dlg_->ReportJobResult();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].caption, u"QUESTION");
    EXPECT_NE(boxes_[0].text.find(std::u16string(u"Packgage Name : ") + c.package + u"\nPath = /builds/my app.apk"),
              std::u16string::npos);
    // A name with characters outside a Java package name is dropped completely, so the text after
    // the semicolon never reaches a command.
    EXPECT_EQ(std::u16string(dlg_->m_szApkPackageName), c.package);
    const auto aaptRuns = korvath_standin::ReadRecords(dir_ + "/aapt.record");
    ASSERT_FALSE(aaptRuns.empty());
    // The first entry of a record is skipped, leaving the arguments. The space in "my app.apk"
    // must not split the path in two.
    EXPECT_EQ(std::vector<std::string>(aaptRuns.back().begin() + 1, aaptRuns.back().end()),
              (std::vector<std::string>{"dump", "badging", "/builds/my app.apk"}));
    const auto runs = korvath_standin::ReadRecords(dir_ + "/adb.record");
    std::vector<std::vector<std::string>> args;
    for (const auto& r : runs) args.emplace_back(r.begin() + 1, r.end());
    std::vector<std::vector<std::string>> expected;
    // With a serial, both calls name the device by "-s"; with a package name the app is also
    // started after the install. The second case has neither, so one plain install remains.
    if (c.package[0]) {
      expected = {{"-s", "R58M", "install", "-r", "/builds/my app.apk"},
                  {"-s", "R58M", "shell", "monkey", "-p", "com.example.app", "-c",
                   "android.intent.category.LAUNCHER", "1"}};
    } else {
      expected = {{"install", "-r", "/builds/my app.apk"}};
    }
    EXPECT_EQ(args, expected);
    for (const auto& a : args) EXPECT_TRUE(a.empty() || std::find(a.begin(), a.end(), "uninstall") == a.end());
    EXPECT_NE(LogText().find(u">> Installing...APK..\n"), std::u16string::npos);
    EXPECT_NE(LogText().find(u"Success"), std::u16string::npos);
  }
}

// The APK install is offered only after an Android job (kind 4) that ended with code 1, even with an adb set.
TEST_F(EditorLogTest, ReportOffersTheApkInstallOnlyAfterAGoodAndroidJob) {
  const std::string file = korvath::testing::WriteFile(dir_ + "/out/app.exe", "x");
  // A working adb is set for all cases, so a report without the offer can't be explained by a
  // missing tool.
  const std::u16string adb = StandIn("adb", "when **\nstdout Success\n");
  tcscpy(dlg_->m_szAdbPath, adb.c_str());
  // No package name can be read this way, yet the last case still expects the offer.
  tcscpy(dlg_->m_szAaptPath, u"/nonexistent/aapt");
  tcscpy(dlg_->m_szApkPath, u"/builds/my app.apk");
  // The file exists, so the two other builds end with the question of a finished job instead of
  // the note about a missing result.
  tcscpy(dlg_->m_szResultFile, std::u16string(file.begin(), file.end()).c_str());
  struct Case {
    int kind;
    int code;
    const char16_t* caption;
    const char16_t* start;
  };
  const Case cases[] = {
      {7, 1, u"QUESTION", u"◎작업이 끝났습니다(Operation was successfully finished.)"},   // Qt build
      {10, 1, u"QUESTION", u"◎작업이 끝났습니다(Operation was successfully finished.)"},  // VC++ build
      {4, 1001, u"ERROR", u"●작업 도중 ■에러가 발생■했습니다(코드:1001)"},                  // Android, failed
      {4, 1, u"QUESTION", u"작업이 끝났습니다(Operation was finished.)\n결과물은 출력 폴더를"},
  };
  for (const Case& c : cases) {
    boxes_.clear();
    opened_.clear();
    std::filesystem::remove(dir_ + "/adb.record");
    CPng9EditorDlg::s_nResultCode = c.code;
    dlg_->m_nReportedJobKind = c.kind;
    answer_ = IDNO;
    dlg_->ReportJobResult();
    ASSERT_EQ(boxes_.size(), 1u) << c.kind;
    EXPECT_EQ(boxes_[0].caption, c.caption) << c.kind;
    EXPECT_EQ(boxes_[0].text.rfind(c.start, 0), 0u) << c.kind;
    // Compares in both directions: the offer must be there for kind 4 with code 1 and must be
    // missing in the other three cases.
    EXPECT_EQ(boxes_[0].text.find(u"install APK") != std::u16string::npos, c.kind == 4 && c.code == 1) << c.kind;
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/adb.record")) << c.kind;  // answered No: adb never runs
  }
}

// A finished worker leaves its job kind for the report.
TEST_F(EditorLogTest, FinishedJobLeavesItsKindForTheReport) {
  // Released before the start, so the job skips its loop and returns g_jobResult, which is 1, at
  // once.
  g_jobRelease = true;
  dlg_->m_nReportedJobKind = 0;
  ASSERT_TRUE(dlg_->StartWorker(kTestMode, u"kind", FALSE));
  WaitIdle();
  EXPECT_EQ(dlg_->m_nReportedJobKind, kTestMode);
  EXPECT_EQ(CPng9EditorDlg::s_nResultCode, 1);
}

TEST_F(EditorLogTest, PanelFolderAndFileCommands) {
  const std::string folder = korvath::testing::MakeTempDir("result-dir");
  const std::string file = korvath::testing::WriteFile(folder + "/r.txt", "r");
  const std::u16string wfolder(folder.begin(), folder.end()), wfile(file.begin(), file.end());
  // `edit` is 0 for a command that reads no edit box, and `error` and `opened` exclude each other.
  struct Case {
    UINT command;
    UINT edit;
    std::u16string editText;
    std::u16string docPath;
    bool withPackage;
    std::u16string error;   // empty: opened
    std::u16string opened;
  };
  // 1063 tries the folder in its edit box and falls back to the document's folder, 1066 takes just
  // the file in its edit box, and 1069 needs an open package and then uses the document's folder.
  const Case cases[] = {
      {1063, 1062, u"/nonexistent/dir", u"/nonexistent/doc.xlsx", false, u"폴더가 존재하지 않습니다", u""},
      {1063, 1062, wfolder, u"", false, u"", wfolder},
      {1063, 1062, u"/nonexistent/dir", wfile, false, u"", wfolder + u"/"},  // the document's folder
      {1066, 1065, u"/nonexistent/r.txt", u"", false, u"파일이 존재하지 않습니다", u""},
      {1066, 1065, wfile, u"", false, u"", wfile},
      {1069, 0, u"", wfile, false, u"파일을 열지 않았습니다", u""},
      {1069, 0, u"", u"/nonexistent/a.xlsx", true, u"폴더가 존재하지 않거나, 파일을 열지 않았습니다", u""},
      {1069, 0, u"", wfile, true, u"", wfolder + u"/"},
  };
  // Stays empty; the commands need only a current package that isn't null.
  ui_res_info_list_pkg_s pkg{};
  for (const Case& c : cases) {
    boxes_.clear();
    opened_.clear();
    if (c.edit) ::SetWindowText(::GetDlgItem(dlg_->m_hWnd, static_cast<int>(c.edit)), c.editText.c_str());
    dlg_->SetDocPath(c.docPath.c_str());
    dlg_->m_pCurPkg = c.withPackage ? &pkg : nullptr;
    ASSERT_TRUE(dlg_->RouteCommand(c.command, 0));
    if (c.error.empty()) {
      EXPECT_TRUE(boxes_.empty()) << c.command;
      ASSERT_EQ(opened_.size(), 1u) << c.command;
      // A folder taken from the document's path keeps its closing slash, while one typed into the
      // edit box is opened as it stands.
      EXPECT_EQ(opened_[0], u"open " + c.opened);
    } else {
      ASSERT_EQ(boxes_.size(), 1u) << c.command;
      EXPECT_EQ(boxes_[0].text, c.error);
      EXPECT_EQ(boxes_[0].caption, u"ERROR");
      EXPECT_TRUE(opened_.empty());
    }
  }
  // `pkg` is a local of this test, but the dialog lives until TearDown and must not keep a pointer
  // to it.
  dlg_->m_pCurPkg = nullptr;
}

TEST_F(EditorLogTest, LogClearAsksAndEmptiesPaneAndBuffer) {
  NewBuffer();
  dlg_->AddLogMsgW(u"some text", -1, 0, 1, 0);
  // Set after NewBuffer, which leaves the answer at Yes. No keeps the text, and the same command
  // then clears it after Yes.
  answer_ = IDNO;
  ASSERT_TRUE(dlg_->RouteCommand(1159, 0));
  EXPECT_EQ(LogText(), u"some text");
  answer_ = IDYES;
  ASSERT_TRUE(dlg_->RouteCommand(1159, 0));
  EXPECT_EQ(LogText(), u"");
  EXPECT_EQ(dlg_->m_nLogBufLen, 0);
  // Clearing sets the length to 0 but still leaves a buffer in place for the next append.
  ASSERT_NE(dlg_->m_pLogBuf, nullptr);
}

}  // namespace

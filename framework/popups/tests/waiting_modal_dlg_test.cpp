// The waiting dialog with real /bin/sh jobs: exit codes, a job that cannot
// start, stops that end the job's whole process group, the exit button's
// questions answered through the message-box hook, and the dialog's layout.
#include "waiting_modal_dlg.h"

#include <gtest/gtest.h>

#include <QImage>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/sys/resources.h"
#include "platform/ui/app.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/controls.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/region.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "window_shot.h"

namespace {

using namespace std::chrono_literals;

// The template's second button, SetExitButtonCtrlId in Open and the WM_COMMAND built by ClickExit
// share this id. If one of them differed, the simulated click would no longer reach the exit
// button.
constexpr int kExitId = 241;

// ExitButtonSizeFromItsImage looks up the first button by its literal id 240 and expects the
// dialog to resize and retitle it, so changing that id here means changing it there too.
const platform::ui::DialogItemTemplate kItems[] = {
    {WC_BUTTON, u"OK", 240, 10, 60, 40, 14, WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, 0},
    {WC_BUTTON, u"Exit", kExitId, 60, 60, 40, 14, WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, 0},
};
// The closing 2 is the number of entries in kItems and must grow with the array. SetUp registers
// this object by address, so it has to outlive each dialog; namespace scope gives it that
// lifetime.
const platform::ui::DialogTemplate kTemplate = {WS_POPUP | WS_VISIBLE, 0, 0, 0, 200, 100, u"waiting", nullptr, 0, kItems, 2};

// InfoTextWithEngine finds this string at the head of the text the dialog builds, as in "Korvath
// Test (Build)". The registration below runs during static initialisation, before a test can open
// a dialog.
const platform::StringResource kStrings[] = {{0xE000, u"Korvath Test"}};
const platform::StringTableRegistration kStringTable(kStrings, 1);

// One call of the notification callback. The text is copied into an owned string, so a test can
// still compare it after the callback has returned.
struct Report {
  void* context;
  UINT code;
  int first, second;
  std::u16string text;
};
std::vector<Report> g_reports;

// Its signature is the one SetNotiCallback takes. A null text is stored as an empty string,
// because building a u16string from a null pointer is undefined.
int RecordReport(void* context, UINT code, int first, int second, LPCTSTR text, LPCTSTR, char**, int*) {
  g_reports.push_back(Report{context, code, first, second, text ? text : u""});
  return 0;
}

// Pumps the UI thread until `done` or the real-time limit.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
  // The steady clock is used so that a change of the system time can neither cut the wait short
  // nor stretch it.
  const auto end = std::chrono::steady_clock::now() + limit;
  // The condition is tested before the limit, so one that already holds succeeds without pumping,
  // even with a limit of zero.
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    // The worker's end arrives as a window message on this thread. Sleeping without pumping would
    // leave it queued, and a wait for the running flag to clear would last until the limit.
    platform::ui::PumpMessages();
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

// The part of a /proc stat line that the group and zombie counts need: the process, its parent,
// its process group and the one-letter run state.
struct ProcState {
  int pid, ppid, pgrp;
  char state;
};

// Builds the list by walking /proc. This is no atomic snapshot: a process may start or end during
// the walk, which is why callers that wait for a count repeat the call through PumpUntil.
std::vector<ProcState> Processes() {
  std::vector<ProcState> out;
  for (const auto& e : std::filesystem::directory_iterator("/proc")) {
    const std::string name = e.path().filename();
    // /proc also holds entries such as "meminfo" and "self". Accepting digits alone picks out the
    // processes and keeps std::stoi below from throwing.
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream f(e.path() / "stat");
    std::string line;
    // A process that ended after the directory was listed leaves no readable stat file, so it is
    // skipped and does not fail the test.
    if (!std::getline(f, line)) continue;
    // The command name stands in parentheses and may itself contain spaces or a ')', so the last
    // one marks its end. From "12 (a) b) S 1 12" the rest is " S 1 12": state S, parent 1, group
    // 12.
    const size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    ProcState p{std::stoi(name), 0, 0, 0};
    if (std::sscanf(line.c_str() + close + 1, " %c %d %d", &p.state, &p.ppid, &p.pgrp) == 3) out.push_back(p);
  }
  return out;
}

// Members of the process group that still run (zombies of orphans are their new parent's).
int LiveMembers(int group) {
  int n = 0;
  // Each comparison yields 0 or 1, which is added to the count. Zombies (Z) and dead entries (X)
  // keep their group number but no longer run, so they must not count as survivors of a stop.
  for (const auto& p : Processes()) n += p.pgrp == group && p.state != 'Z' && p.state != 'X';
  return n;
}

// Ended children of this process that nobody reaped.
int OwnZombies() {
  int n = 0;
  // The parent test limits the count to direct children of the test process. A grandchild orphaned
  // by a stop is passed to another parent, and reaping it is not the dialog's task.
  for (const auto& p : Processes()) n += p.ppid == ::getpid() && p.state == 'Z';
  return n;
}

// Exposes the dialog's protected hooks and records what it posts to itself.
class TestDlg : public CWaitingModalDlg {
 public:
  using CWaitingModalDlg::PreTranslateMessage;
  // Holds WM_NCLBUTTONDOWN and nothing else, so the drag test can require exactly one entry
  // whatever other traffic the window sees.
  std::vector<std::pair<UINT, WPARAM>> seen;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NCLBUTTONDOWN) seen.push_back({message, wParam});
    return CWaitingModalDlg::WindowProc(message, wParam, lParam);
  }
};

class WaitingDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    platform::ui::RegisterDialogTemplate(CWaitingModalDlg::IDD, &kTemplate);
    // On the manual clock, timers fire when a test calls AdvanceTimerClock, so the test decides
    // when timer 1 runs. The two tests that call DoModal switch this off again.
    platform::ui::UseManualTimerClock(true);
    // The report list is global and would otherwise carry entries from one test into the next.
    g_reports.clear();
    questions.clear();
    // The hook stands in for the user: it records "text|caption" and returns `answer` as it is at
    // that moment, so a test can say No and then Yes. It captures this fixture, so TearDown must
    // remove it before the fixture goes.
    platform::ui::SetMessageBoxTestHook([this](const platform::ui::MessageBoxRequest& r) {
      questions.push_back(r.text + u"|" + r.caption);
      return answer;
    });
    // The process id and the test name keep the folders apart when several runs share one
    // temporary directory.
    dir = std::filesystem::path(::testing::TempDir()) /
          ("waitdlg-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    platform::ui::SetMessageBoxTestHook(nullptr);
    platform::ui::UseManualTimerClock(false);
    platform::ui::UnregisterDialogTemplate(CWaitingModalDlg::IDD);
    // With an error_code the removal reports failure through `ec`, so a file that cannot be
    // removed does not throw out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // Creates the dialog modeless (its job starts in OnInitDialog) with the exit button.
  void Open(TestDlg& dlg, LPCTSTR cmd, BOOL viaShell, UINT code = 7) {
    // The setters come before Create because the job starts while the dialog is being created; a
    // command or callback set later would miss that start.
    dlg.SetBgImageFilePath(nullptr);
    // This also sets the info text to "working", replacing what a test set earlier. TextsAndCursor
    // therefore sets its own text again after Open.
    dlg.SetProcessCmd(cmd, u"second", FALSE, viaShell, u"working", u"Stop it?");
    // The 30 is the gap below the exit button that ExitButtonSizeFromItsImage checks as
    // client.bottom - 30.
    dlg.SetExitButtonCtrlId(kExitId, 30, FALSE);
    dlg.SetNotiCallback(&owner, &RecordReport, code);
    // A failed ASSERT returns from this helper alone, not from the test that called it.
    ASSERT_TRUE(dlg.Create(CWaitingModalDlg::IDD));
  }
  // Waits for the worker's end message, then lets timer 1 run.
  void FinishJob(TestDlg& dlg, std::chrono::milliseconds limit = 10s) {
    // The running flag is the signal to wait for: it clears as the end message is handled during
    // the pumping, not at the moment the process exits.
    ASSERT_TRUE(PumpUntil([&] { return (dlg.GetJobFlags() & CWaitingModalDlg::kJobRunning) == 0; }, limit));
    // The clearing of the flag is not yet the end of the dialog's work. Tests look for the report
    // and the hidden window after this step of 100 ms.
    platform::ui::AdvanceTimerClock(100);
  }
  void ClickExit(TestDlg& dlg) {
    // Sent, not posted: when ClickExit returns, the handler has run and the question, if there was
    // one, is already in `questions`.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(kExitId, BN_CLICKED),
                    reinterpret_cast<LPARAM>(::GetDlgItem(dlg.m_hWnd, kExitId)));
  }
  std::string WritePng(const char* name, int w, int h, COLORREF fill) {
    const std::string path = (dir / name).string();
    HBITMAP b = platform::ui::CreateBitmap32(w, h, fill, 255);
    // EXPECT lets the function go on after a failed save, so the bitmap below is still deleted.
    EXPECT_TRUE(platform::ui::SaveBitmapPngUtf8(b, path.c_str()));
    DeleteObject(b);
    return path;
  }

  // Never given a window here. Its address serves as the callback context, which the tests compare
  // by identity.
  CWnd owner;
  std::vector<std::u16string> questions;
  int answer = IDYES;
  std::filesystem::path dir;
};

// ---- jobs ---------------------------------------------------------------------------------------

TEST_F(WaitingDlgTest, ResultCodesOfJobs) {
  // With viaShell TRUE the command is shell text, so built-ins such as exit and test work. With
  // FALSE it names a program and its arguments, and a program that cannot be found must end with
  // 409.
  struct Case {
    const char16_t* cmd;
    BOOL viaShell;
    DWORD code;
  } cases[] = {
      {u"exit 0", TRUE, 0},
      {u"exit 3", TRUE, 3},
      {u"test \"a b\" = 'a b' && exit 5", TRUE, 5},  // quotes reach the shell unchanged
      {u"sh -c \"exit 7\"", FALSE, 7},               // an argument vector, no shell around it
      {u"/bin/false", FALSE, 1},
      {u"no-such-program-kv", FALSE, 409},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(platform::WideToUtf8(c.cmd));
    // SetUp runs once for the whole loop, so each case has to clear the reports of the one before.
    g_reports.clear();
    TestDlg dlg;
    Open(dlg, c.cmd, c.viaShell);
    // Nothing has pumped messages since Create, so even a job as short as "exit 0" must still be
    // marked as running here.
    EXPECT_TRUE(dlg.GetJobFlags() & CWaitingModalDlg::kJobRunning);
    FinishJob(dlg);
    EXPECT_EQ(dlg.GetResultCode(), c.code);
    // ASSERT, because the lines below index the first element and would read past the end of an
    // empty list.
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_EQ(g_reports[0].context, &owner);
    EXPECT_EQ(g_reports[0].code, 7u);
    EXPECT_EQ(g_reports[0].first, 0x10000);
    EXPECT_EQ(g_reports[0].text, u"USER_OK");
    EXPECT_FALSE(dlg.IsWindowVisible());  // modeless: hidden
    EXPECT_TRUE(questions.empty());
  }
}

// Runs without a window or a message pump: the synchronous call returns after the job has ended,
// so its code can be read at once. Without a command it returns 0 and leaves 404 as the result.
TEST_F(WaitingDlgTest, SynchronousRunAndEmptyCommand) {
  TestDlg dlg;
  EXPECT_EQ(dlg.StartBackgroundCmd(), 0);
  EXPECT_EQ(dlg.GetResultCode(), 404u);
  dlg.SetProcessCmd(u"exit 4", nullptr, FALSE, TRUE, nullptr, nullptr);
  EXPECT_EQ(dlg.StartBackgroundCmd(), 1);
  EXPECT_EQ(dlg.GetResultCode(), 4u);
  EXPECT_EQ(dlg.GetProcessId(), 0u);
}

TEST_F(WaitingDlgTest, StopEndsTheWholeGroup) {
  // A job that forks: the stop reaches the shell and both children.
  const std::string pidFile = (dir / "pid").string();
  // "$$" is the shell's own pid, which is also the group number because the job leads its own
  // group. The final wait keeps the shell alive beside its two sleeps, which gives the three
  // members expected below.
  const std::u16string cmd = platform::Utf8ToWide("echo $$ > '" + pidFile + "'; sleep 30 & sleep 30 & wait");
  TestDlg dlg;
  Open(dlg, cmd.c_str(), TRUE);
  int group = 0;
  // The read fails while the file is missing or empty, and && then skips the count. Waiting for
  // all three members matters: a stop sent before both forks would not show that children are
  // reached.
  ASSERT_TRUE(PumpUntil([&] {
    std::ifstream f(pidFile);
    return (f >> group) && LiveMembers(group) == 3;
  }));
  EXPECT_EQ(dlg.GetProcessId(), 0u);  // no id known through the shell
  const auto start = std::chrono::steady_clock::now();
  dlg.StopBackgroundCmd();
  EXPECT_TRUE(dlg.GetJobFlags() & CWaitingModalDlg::kJobStopRequested);
  FinishJob(dlg);
  // This bound lies below the 1900 ms that StopKillsWhatIgnoresTerm requires, so passing it shows
  // that the stop did not wait for the forced kill.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1500ms);  // SIGTERM was enough
  EXPECT_EQ(dlg.GetJobFlags(), 0);
  // A stopped job reports 1, while the sleeps would have ended with 0 had they run out.
  EXPECT_EQ(dlg.GetResultCode(), 1u);
  EXPECT_EQ(LiveMembers(group), 0);
  EXPECT_EQ(OwnZombies(), 0);
  ASSERT_EQ(g_reports.size(), 1u);
  EXPECT_EQ(g_reports[0].text, u"USER_OK");
}

TEST_F(WaitingDlgTest, StopKillsWhatIgnoresTerm) {
  const std::string pidFile = (dir / "pid").string();
  // An ignored signal stays ignored across fork and exec, so the sleep ignores SIGTERM as well as
  // the shell. The trap precedes the echo, so once the pid file has content the trap is known to
  // be in place. Two members are expected: the shell and one sleep.
  const std::u16string cmd = platform::Utf8ToWide("trap '' TERM; echo $$ > '" + pidFile + "'; sleep 30 & wait");
  TestDlg dlg;
  Open(dlg, cmd.c_str(), TRUE);
  int group = 0;
  ASSERT_TRUE(PumpUntil([&] {
    std::ifstream f(pidFile);
    return (f >> group) && LiveMembers(group) == 2;
  }));
  const auto start = std::chrono::steady_clock::now();
  dlg.StopBackgroundCmd();
  FinishJob(dlg);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_GE(took, 1900ms);  // the grace passed, then SIGKILL
  EXPECT_LT(took, 8s);
  EXPECT_EQ(LiveMembers(group), 0);
  EXPECT_EQ(OwnZombies(), 0);
  EXPECT_EQ(g_reports.size(), 1u);
}

TEST_F(WaitingDlgTest, RestartIgnoresTheEndOfTheEarlierRun) {
  TestDlg dlg;
  Open(dlg, u"sleep 30", TRUE);
  ASSERT_TRUE(dlg.GetJobFlags() & CWaitingModalDlg::kJobRunning);
  // The earlier worker is stopped and joined; its end message is still queued.
  dlg.SetProcessCmd(u"sleep 2", nullptr, FALSE, TRUE, u"again", nullptr);
  // This starts a second run while the first is still going. The first run's end message is
  // delivered during the second, and the dialog must not take it for the new job's end.
  ASSERT_EQ(dlg.StartBackgroundCmdByThread(), 1);
  const auto before = std::chrono::steady_clock::now();
  platform::ui::PumpMessages();
  platform::ui::AdvanceTimerClock(100);
  // The new job sleeps for two seconds, so a UI thread that waited for it would break the
  // one-second bound.
  EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);  // the UI thread did not wait for the new job
  EXPECT_TRUE(dlg.GetJobFlags() & CWaitingModalDlg::kJobRunning);
  EXPECT_TRUE(g_reports.empty());
  FinishJob(dlg);
  // Tells the two runs apart: "sleep 2" ends by itself with 0, while a stopped job gives 1.
  EXPECT_EQ(dlg.GetResultCode(), 0u);
  // Another second on the timer clock and one more pump give a late duplicate report the chance to
  // show before the count is checked.
  platform::ui::AdvanceTimerClock(1000);
  platform::ui::PumpMessages();
  EXPECT_EQ(g_reports.size(), 1u);
}

// ---- the exit button ------------------------------------------------------------------------------

TEST_F(WaitingDlgTest, ExitButtonAsksBeforeStoppingAProcess) {
  TestDlg dlg;
  // Started without the dialog's own shell, so GetProcessId is known and doubles as the group
  // number. The three members are sh and its two sleeps.
  Open(dlg, u"sh -c \"sleep 30 & sleep 30 & wait\"", FALSE);
  ASSERT_TRUE(PumpUntil([&] { return dlg.GetProcessId() != 0 && LiveMembers(static_cast<int>(dlg.GetProcessId())) == 3; }));
  // Saved now because the dialog's id goes back to 0 as soon as the stop is confirmed, while the
  // group is still needed for the later counts.
  const int group = static_cast<int>(dlg.GetProcessId());

  answer = IDNO;
  ClickExit(dlg);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0], u"Stop it?|QUESTION");
  // Two pumps with 50 ms between them give a stop sent in spite of the No time to take effect
  // before the members are counted.
  platform::ui::PumpMessages();
  std::this_thread::sleep_for(50ms);
  platform::ui::PumpMessages();
  EXPECT_EQ(LiveMembers(group), 3);  // No keeps the job
  EXPECT_TRUE(dlg.GetJobFlags() & CWaitingModalDlg::kJobRunning);

  answer = IDYES;
  ClickExit(dlg);
  EXPECT_EQ(dlg.GetProcessId(), 0u);
  FinishJob(dlg);
  EXPECT_EQ(LiveMembers(group), 0);
  EXPECT_EQ(OwnZombies(), 0);
  EXPECT_EQ(dlg.GetResultCode(), 1u);
  ASSERT_EQ(g_reports.size(), 1u);  // the normal end ran
  EXPECT_FALSE(dlg.IsWindowVisible());
}

TEST_F(WaitingDlgTest, ExitButtonOnAShellJobAsksWhetherToEndTheRunningWork) {
  TestDlg dlg;
  // For a shell job GetProcessId stays 0, and the click then asks the fixed question below, not
  // the "Stop it?" text that Open passed in.
  Open(dlg, u"sleep 30", TRUE, 0);
  answer = IDNO;
  ClickExit(dlg);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0], u"작업이 실행중입니다.|QUESTION");
  EXPECT_TRUE(dlg.GetJobFlags() & CWaitingModalDlg::kJobRunning);
  answer = IDYES;
  ClickExit(dlg);
  FinishJob(dlg);
  ASSERT_EQ(g_reports.size(), 1u);
  EXPECT_EQ(g_reports[0].code, 3u);  // code 0 is reported as 3
  EXPECT_EQ(OwnZombies(), 0);
}

TEST_F(WaitingDlgTest, WithoutACommandTheExitButtonEndsTheDialog) {
  TestDlg dlg;
  Open(dlg, nullptr, FALSE);
  EXPECT_EQ(dlg.GetJobFlags(), 0);
  // A full second on the timer clock shows that a dialog without a job does not end by itself.
  platform::ui::AdvanceTimerClock(1000);
  EXPECT_TRUE(g_reports.empty());  // waits for the user
  ClickExit(dlg);
  EXPECT_TRUE(questions.empty());
  platform::ui::AdvanceTimerClock(100);
  ASSERT_EQ(g_reports.size(), 1u);
  EXPECT_EQ(g_reports[0].text, u"USER_OK");
  EXPECT_FALSE(dlg.IsWindowVisible());
}

TEST_F(WaitingDlgTest, ModalRunEndsWhenTheJobEnds) {
  // Reverses the switch made in SetUp. DoModal blocks this thread, so nobody could advance a
  // manual clock, and the timer that closes the dialog would never fire.
  platform::ui::UseManualTimerClock(false);  // the modal loop runs timer 1 on the real clock
  TestDlg dlg;
  dlg.SetBgImageFilePath(nullptr);
  dlg.SetProcessCmd(u"exit 2", nullptr, FALSE, TRUE, u"modal", nullptr);
  dlg.SetNotiCallback(&owner, &RecordReport, 5);
  const INT_PTR r = dlg.DoModal();
  EXPECT_EQ(r, IDCANCEL);  // timer 1 closes it: a close cancels the dialog
  // The dialog object outlives its window, so the result can still be read after the modal run.
  EXPECT_EQ(dlg.GetResultCode(), 2u);
  ASSERT_EQ(g_reports.size(), 1u);
  EXPECT_EQ(g_reports[0].code, 5u);
  EXPECT_EQ(dlg.m_hWnd, nullptr);
}

// Closes itself, as the window manager's close would, once its job has
// written the file `started`.
class ClosingDlg : public TestDlg {
 public:
  // Path of the file to watch. It must be set before DoModal, since polling begins during the
  // dialog's initialisation.
  std::string started;

 protected:
  BOOL OnInitDialog() override {
    // The base call comes first because it starts the job; the posted WM_APP then begins the
    // polling inside the modal loop.
    const BOOL r = TestDlg::OnInitDialog();
    PostMessage(WM_APP);
    return r;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_APP) {
      std::this_thread::sleep_for(5ms);
      // The shell makes the file before it writes the number into it: wait
      // for the whole line.
      std::ifstream in(started);
      const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // An empty file and an unfinished "123" both count as not ready; "123\n" does. Closing
      // earlier could stop the shell before its pid was written, and the test could not check the
      // group.
      const bool written = !all.empty() && all.back() == '\n';
      // Each poll ends by posting the next message, so the modal loop can handle its other
      // messages in between.
      PostMessage(written ? WM_CLOSE : WM_APP);
      return 0;
    }
    return TestDlg::WindowProc(message, wParam, lParam);
  }
};

TEST_F(WaitingDlgTest, CloseWhileTheJobRunsStopsAndReportsIt) {
  platform::ui::UseManualTimerClock(false);  // the modal loop runs timer 1 on the real clock
  const std::string pidFile = (dir / "pid").string();
  ClosingDlg dlg;
  dlg.started = pidFile;
  dlg.SetBgImageFilePath(nullptr);
  dlg.SetProcessCmd(platform::Utf8ToWide("echo $$ > '" + pidFile + "'; sleep 30").c_str(), nullptr, FALSE, TRUE,
                    u"closing", nullptr);
  dlg.SetNotiCallback(&owner, &RecordReport, 6);
  const auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // Far less than the job's 30 seconds, so the dialog must have ended through the stop and not
  // because the sleep ran out.
  EXPECT_LT(std::chrono::steady_clock::now() - before, 10s);
  ASSERT_EQ(g_reports.size(), 1u);  // the stopped job's end was reported
  EXPECT_EQ(g_reports[0].code, 6u);
  EXPECT_EQ(dlg.GetResultCode(), 1u);
  EXPECT_EQ(dlg.GetJobFlags() & CWaitingModalDlg::kJobRunning, 0);
  int group = 0;
  std::ifstream(pidFile) >> group;
  // Guards the next check: a failed read leaves 0, and counting group 0 would say nothing about
  // this job.
  ASSERT_GT(group, 0);
  EXPECT_EQ(LiveMembers(group), 0);  // before the dialog object goes
}

TEST_F(WaitingDlgTest, DestroyingTheDialogEndsItsJob) {
  // Declared outside the block so that the group can still be counted after the dialog's
  // destructor has run.
  int group = 0;
  {
    TestDlg dlg;
    Open(dlg, u"sh -c \"sleep 30\"", FALSE);
    ASSERT_TRUE(PumpUntil([&] { return dlg.GetProcessId() != 0; }));
    group = static_cast<int>(dlg.GetProcessId());
  }
  // Nothing pumps or waits between the end of the block and this count, so the destructor itself
  // must have ended and reaped the job before returning.
  EXPECT_EQ(LiveMembers(group), 0);
  EXPECT_EQ(OwnZombies(), 0);
  EXPECT_TRUE(g_reports.empty());
}

// ---- window -----------------------------------------------------------------------------------------

TEST_F(WaitingDlgTest, EnterAndEscapeAreSwallowedAndTheBodyDrags) {
  TestDlg dlg;
  Open(dlg, nullptr, FALSE);
  // A null message must also be reported as handled, without being dereferenced.
  EXPECT_TRUE(dlg.PreTranslateMessage(nullptr));
  for (WPARAM key : {WPARAM{VK_RETURN}, WPARAM{VK_ESCAPE}}) {
    MSG msg{dlg.m_hWnd, WM_KEYDOWN, key, 0, 0, {0, 0}};
    EXPECT_TRUE(dlg.PreTranslateMessage(&msg));
  }
  EXPECT_TRUE(dlg.IsWindowVisible());
  dlg.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 20));
  // The dialog answers the click by posting the caption message to itself, so it reaches `seen`
  // during this pump and not during the send.
  platform::ui::PumpMessages();
  ASSERT_EQ(dlg.seen.size(), 1u);
  EXPECT_EQ(dlg.seen[0].second, static_cast<WPARAM>(HTCAPTION));
}

TEST_F(WaitingDlgTest, TextsAndCursor) {
  TestDlg dlg;
  dlg.SetTitleText(u"TITLE TITLE");
  dlg.SetInfoText(u"information information");
  const RECT title{10, 10, 300, 40}, info{10, 60, 300, 120};
  dlg.SetTitleTextArea(&title, 24);
  dlg.SetInfoTextArea(&info, 20);
  dlg.SetTextColor(RGB(0, 160, 0));
  Open(dlg, u"sleep 5", TRUE);
  dlg.SetInfoText(u"information information");  // Open set the command's text
  dlg.Invalidate();
  platform::ui::PumpMessages();
  const QImage shot = korvath::testing::GrabImage(dlg.m_hWnd);
  // Counts exact colour matches and stops at the edge of the shot, since the areas may reach
  // beyond the window. Blended glyph edges do not match, hence the loose limit of 20 pixels.
  auto countIn = [&](const RECT& r, COLORREF c) {
    int n = 0;
    for (int y = r.top; y < r.bottom && y < shot.height(); ++y)
      for (int x = r.left; x < r.right && x < shot.width(); ++x) n += korvath::testing::ColourAt(shot, x, y) == c;
    return n;
  };
  EXPECT_GT(countIn(title, RGB(255, 0, 0)), 20);  // the title colour 0x0000FF
  // Shows that the two colours stay apart: SetTextColor changes the info text, and the title's red
  // must not appear in the info area.
  EXPECT_EQ(countIn(info, RGB(255, 0, 0)), 0);
  EXPECT_GT(countIn(info, RGB(0, 160, 0)), 20);

  // While the job runs the pointer is the wait cursor (the exit button is not hidden at start, so
  // over it the hand shows).
  ::SetCursorPos(-1000, -1000);
  POINT inside{5, 5};
  ::ClientToScreen(dlg.m_hWnd, &inside);
  ::SetCursorPos(inside.x, inside.y);
  // The message is sent by hand so that the dialog picks a cursor for the position just set,
  // without depending on real mouse traffic.
  dlg.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(dlg.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(::GetCursor(), LoadCursor(nullptr, IDC_WAIT));
  POINT overExit{dlg.GetExitButtonRect().left + 2, dlg.GetExitButtonRect().top + 2};
  ::ClientToScreen(dlg.m_hWnd, &overExit);
  ::SetCursorPos(overExit.x, overExit.y);
  dlg.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(dlg.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(::GetCursor(), LoadCursor(nullptr, IDC_HAND));
  dlg.StopBackgroundCmd();
  FinishJob(dlg);
  ::SetCursorPos(inside.x, inside.y);
  // The same point that gave the wait cursor now gives the hand, so the end of the job alone makes
  // the difference.
  dlg.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(dlg.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(::GetCursor(), LoadCursor(nullptr, IDC_HAND));
}

TEST_F(WaitingDlgTest, ExitButtonSizeFromItsImage) {
  struct Case {
    int w, h, expectW, expectH;
  } cases[] = {{200, 40, 60, 30}, {120, 40, 120, 40}, {199, 99, 199, 99}, {120, 100, 60, 30}};
  // The table fixes the limits: an image below 200 wide and below 100 high sets the button's size,
  // as 199 x 99 does. A width of 200 or a height of 100 falls back to 60 x 30.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.w * 1000 + c.h);
    const std::string png = WritePng("exit.png", c.w, c.h, RGB(0, 128, 0));
    TestDlg dlg;
    dlg.SetExitButtonImage(platform::Utf8ToWide(png).c_str(), nullptr);
    Open(dlg, nullptr, FALSE);
    CRect client;
    dlg.GetClientRect(&client);
    const CRect& r = dlg.GetExitButtonRect();
    EXPECT_EQ(r.Width(), c.expectW);
    EXPECT_EQ(r.Height(), c.expectH);
    EXPECT_EQ(r.bottom, client.bottom - 30);
    // Centred with integer division: in a client area 300 wide, a button 60 wide starts at 120.
    EXPECT_EQ(r.left, (client.Width() - c.expectW) / 2);
    RECT own{};
    ::GetWindowRect(::GetDlgItem(dlg.m_hWnd, 240), &own);
    EXPECT_EQ(own.right - own.left, c.expectW);
    EXPECT_EQ(platform::ui::GetWindowTextString(::GetDlgItem(dlg.m_hWnd, 240)), u"확인");
  }
}

TEST_F(WaitingDlgTest, DefaultTextAreas) {
  TestDlg dlg;
  dlg.SetTitleTextArea(nullptr, 30);
  Open(dlg, nullptr, FALSE);
  CRect c;
  dlg.GetClientRect(&c);
  // The title runs from 20 to 55, which is 35 high for the 30 passed above. The info area starts
  // two pixels lower at 57 and keeps the same margin of 20 at the sides and the bottom.
  EXPECT_EQ(dlg.GetTitleRect(), CRect(20, 20, c.right - 20, 55));
  EXPECT_EQ(dlg.GetInfoRect(), CRect(20, 57, c.right - 20, c.bottom - 20));
}

TEST_F(WaitingDlgTest, InfoTextWithEngine) {
  TestDlg dlg;
  // With a null third argument the parentheses after the engine name are dropped as well; the x64
  // case below shows them. The last argument is appended as it stands.
  dlg.SetInfoText(u"Build", u"Engine2", nullptr, u" ...");
  EXPECT_EQ(std::u16string(dlg.GetInfoText().GetString()), u"Korvath Test (Build)\nEngine : Engine2 ...");
  dlg.SetInfoText(u"Build", u"Engine2", u"x64", u"!");
  EXPECT_EQ(std::u16string(dlg.GetInfoText().GetString()), u"Korvath Test (Build)\nEngine : Engine2(x64)!");
  dlg.SetInfoText(nullptr);
  EXPECT_TRUE(dlg.GetInfoText().IsEmpty());
}

TEST_F(WaitingDlgTest, RegionFromTheBackgroundAndCentredPlace) {
  // 120 x 80 with an opaque block (20..99, 10..59) and a foot (20..39, 60..69),
  // so that an upside-down region would show. Without alpha the transparent
  // colour (a COLORREF) leaves pixels out; with alpha, alpha 0 does.
  const COLORREF key = RGB(255, 1, 1);
  auto inBlock = [](int x, int y) { return (x >= 20 && x < 100 && y >= 10 && y < 60) || (x >= 20 && x < 40 && y >= 60 && y < 70); };
  for (bool alpha : {false, true}) {
    SCOPED_TRACE(alpha ? "alpha" : "key");
    // RGB888 has no alpha channel, so this choice of format decides which of the two ways of
    // finding transparent pixels the dialog has to use.
    QImage image(120, 80, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB888);
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 120; ++x)
        image.setPixel(x, y, inBlock(x, y) ? qRgba(10, 200, 30, 255)
                                           : (alpha ? qRgba(0, 0, 255, 0) : qRgb(GetRValue(key), GetGValue(key), GetBValue(key))));
    const std::string path = (dir / (alpha ? "bg-alpha.png" : "bg-key.png")).string();
    ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG"));

    TestDlg dlg;
    dlg.SetProcessCmd(nullptr, nullptr, FALSE, FALSE, nullptr, nullptr);
    // Picture and key are set before Create, and the region and place are checked right after it
    // with no further call in between.
    dlg.SetBgImageFilePath(platform::Utf8ToWide(path).c_str());
    dlg.SetTransparentColor(key);
    ASSERT_TRUE(dlg.Create(CWaitingModalDlg::IDD));
    RECT wr{};
    dlg.GetWindowRect(&wr);
    EXPECT_EQ(wr.right - wr.left, 120);
    EXPECT_EQ(wr.bottom - wr.top, 80);
    EXPECT_EQ(wr.left, GetSystemMetrics(SM_CXSCREEN) / 2 - 60);
    EXPECT_EQ(wr.top, GetSystemMetrics(SM_CYSCREEN) / 2 - 40);
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn returns ERROR for a window without a region, so this also proves that one was
    // set.
    ASSERT_NE(GetWindowRgn(dlg.m_hWnd, rgn), ERROR);
    // Samples every third pixel, 27 rows by 40 columns. ASSERT stops at the first mismatch, so a
    // wrong region does not print a thousand failures.
    for (int y = 0; y < 80; y += 3)
      for (int x = 0; x < 120; x += 3) ASSERT_EQ(PtInRegion(rgn, x, y) != FALSE, inBlock(x, y)) << x << "," << y;
    DeleteObject(rgn);
    // What shows inside is the background, copied 1:1.
    const QImage shot = korvath::testing::GrabImage(dlg.m_hWnd);
    EXPECT_EQ(korvath::testing::ColourAt(shot, 70, 15), RGB(10, 200, 30));
  }
}

}  // namespace

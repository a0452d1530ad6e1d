// The transfer worker of CTargetSelectDlg on real files: the scripted
// stand-in plays adb and aapt (it records every argument vector), ffmpeg
// converts a clip made at test time, images are converted in process. The
// dialog is a real window (offscreen); the worker runs on its thread.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QElapsedTimer>
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "event_spin.h"
#include "ftp_client.h"
#include "message_boxes.h"
#include "platform/base/codepage.h"
#include "platform/kits/ximage.h"
#include "platform/kits/zip.h"
#include "platform/ui/window.h"
#include "scripted_tool_record.h"
#include "target_select_dlg.h"
#include "test_env.h"
#include "test_helpers.h"

using namespace korvath::testing;
namespace fs = std::filesystem;
using Records = std::vector<std::vector<std::string>>;

namespace {

constexpr char kDevices[] =
    "when devices -l\n"
    "stdout List of devices attached\n"
    "stdout emulator-5554\\tdevice product:sdk model:Pixel_7 device:emu\n";

// The host's operation check: every statement it got and its answers (the
// n-th call answers answers[n], later ones `otherwise`). Called on the worker.
struct Host {
  // Check runs on the worker thread while a test may call Rows() from its own, so both take this
  // lock. Tests that read userIds or values directly do so after RunToEnd, when the worker has
  // ended.
  std::mutex lock;
  // rows, userIds and values grow together, one entry per call, so the same index in each
  // describes the same check.
  std::vector<std::u16string> rows, userIds;
  std::vector<int> values;
  std::vector<int> answers;
  // A 1 allows the operation and a 0 refuses it. With no scripted answers every check therefore
  // passes.
  int otherwise = 1;
  static int Check(void* ctx, int first, LPCTSTR text, LPCTSTR userId, LPCTSTR t3, LPCTSTR t4, int kind, int value,
                   int a, int b, BYTE c, LPCTSTR statement, int* work) {
    // ctx is the Host given to SetUserOperationCheckCallback in Make, which is how a static
    // function reaches the fixture's data.
    auto* h = static_cast<Host*>(ctx);
    std::lock_guard g(h->lock);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(kind, 4);
    EXPECT_TRUE(text && !text[0]);
    EXPECT_EQ(t3, nullptr);
    EXPECT_EQ(t4, nullptr);
    EXPECT_EQ(a + b + c, 0);
    EXPECT_NE(work, nullptr);
    // A null statement is stored as an empty text, so a call without one still takes up its place
    // in the count that selects the answer.
    h->rows.push_back(statement ? statement : u"");
    h->userIds.push_back(userId ? userId : u"");
    h->values.push_back(value);
    // The number of rows is also the call counter: the row was just added, so the first call gets
    // n = 0. With answers {1, 1, 0} the third call is refused and a fourth would get `otherwise`.
    // Clearing rows starts the answers from the beginning again.
    const size_t n = h->rows.size() - 1;
    return n < h->answers.size() ? h->answers[n] : h->otherwise;
  }
  std::vector<std::string> Rows() {
    std::lock_guard g(lock);
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(U(r));
    return out;
  }
};

// The log edit keeps line breaks as '\n': texts compare with CR LF taken as LF.
std::string Lf(std::string s) {
  // Erasing one character at the match removes the '\r' and leaves the '\n', so the search can go
  // on from the same position. A '\r' without a following '\n' stays in the text.
  for (size_t at = s.find("\r\n"); at != std::string::npos; at = s.find("\r\n", at)) s.erase(at, 1);
  return s;
}

// Both sides are normalized, so an expected text may be written with either kind of line break.
bool Has(const std::string& text, const std::string& part) { return Lf(text).find(Lf(part)) != std::string::npos; }

int Count(const std::string& raw, const std::string& rawPart) {
  const std::string text = Lf(raw), part = Lf(rawPart);
  int n = 0;
  // The search moves on by one character, not by the length of the part, so overlapping matches
  // count as well: "aa" is found twice in "aaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The runs of one stand-in whose first argument is `verb`.
Records With(const Records& runs, const std::string& verb, size_t at = 1) {
  // Entry 0 of a record is the tool's own path, hence the default of 1. For adb calls of the form
  // "-s serial verb" the verb stands at index 3, and callers pass that. Records too short to have
  // the index are skipped.
  Records out;
  for (const auto& r : runs)
    if (r.size() > at && r[at] == verb) out.push_back(r);
  return out;
}

std::string Bytes(size_t n, char c = 'x') { return std::string(n, c); }

class TransferWorker : public ::testing::Test {
 protected:
  std::string dir;
  std::string adb, aapt;
  std::unique_ptr<app_run_setting_s> settings = std::make_unique<app_run_setting_s>();
  login_info_s login{};
  Host host;
  MessageBoxes boxes;
  std::unique_ptr<CTargetSelectDlg> dlg;

  void SetUp() override {
    // The folder must exist first, because Tool and Script build their paths from it.
    dir = MakeTempDir("target_select_worker");
    adb = Tool("adb");
    aapt = Tool("aapt");
    Script("adb", "");
    login.user_idx = 42;
    // The apostrophe is there on purpose: the folder batch test expects it doubled, as 'kim''lee',
    // in the SQL statement.
    const std::u16string id = u"kim'lee";
    // The field is filled by its byte offset, which avoids forming a char16_t pointer to a member
    // that may be unaligned. Only the 7 characters are copied; the terminating zero comes from
    // login{} having cleared the record.
    std::memcpy(reinterpret_cast<char*>(&login) + offsetof(login_info_s, login_id), id.data(),
                id.size() * sizeof(char16_t));  // a packed record
    // This number has to come back as `value` in every host check; the folder batch test compares
    // it.
    settings->adb_host_check_value = 3593;
  }
  void TearDown() override {
    // The dialog goes before its folder is deleted, while the host and settings it was given still
    // exist. The delete takes an error code, so a folder that can't be removed doesn't throw out
    // of the teardown.
    dlg.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // The stand-in under a tool's name in the test folder.
  std::string Tool(const std::string& name) {
    const std::string path = dir + "/" + name;
    // The same program serves as every tool. It finds its rules in a ".script" file beside its own
    // path and writes its calls to a ".record" file there, so a copy under another name is an
    // independent tool.
    fs::copy_file(KV_SCRIPTED_TOOL, path, fs::copy_options::overwrite_existing);
    ::chmod(path.c_str(), 0755);
    return path;
  }
  // adb's script always answers the device list first.
  void Script(const std::string& tool, const std::string& rules) {
    // Rules are tried in order and the first that matches answers. "times 1" lets a rule answer
    // once, after which the same command falls through to a later rule; tests use this to make the
    // first call behave differently from the next.
    WriteFile(dir + "/" + tool + ".script", (tool == "adb" ? std::string(kDevices) : std::string()) + rules);
  }
  // Each record is a full argument vector, with the tool's path at index 0. Records add up over
  // runs, so a test that counts calls per case removes the file first.
  Records Runs(const std::string& tool) { return korvath_standin::ReadRecords(dir + "/" + tool + ".record"); }

  // A dialog for one operation (source in the system's form), shown offscreen.
  CTargetSelectDlg& Make(int mode, int install, const std::u16string& source, const std::u16string& target,
                         const std::string& tool = "") {
    // The new dialog is built before the assignment destroys the old one, so a test can call Make
    // again for its next case without a reset. Anything the dialog should find in settings has to
    // be set before this call.
    dlg = std::make_unique<CTargetSelectDlg>(nullptr, settings.get(), mode, Win(dir + "/").c_str());
    dlg->SetTargetDeviceType(mode, install);
    dlg->SetAdbPath(Win(tool.empty() ? adb : tool).c_str(), Win(aapt).c_str());
    dlg->SetCmdsFmt(u"run", source.c_str(), nullptr);
    dlg->SetSourceFilePath(source.c_str());
    dlg->SetCurTargetUrl(target.c_str(), 0);
    dlg->SetLoginInfo(&login);
    dlg->SetUserOperationCheckCallback(&host, &Host::Check);
    // ASSERT_TRUE can't be used here, as it returns without a value and this function returns a
    // reference.
    EXPECT_TRUE(dlg->Create(nullptr));
    dlg->ShowWindow(SW_SHOW);
    return *dlg;
  }
  // Starts without the question and waits for the worker's end (and its log).
  void RunToEnd() {
    // Settings a test makes after Make, such as SetAutoRun or SetPostCmdsFmt, must come before
    // this call.
    dlg->StartOperationCmd(1);
    // Spin handles events while it waits, so the window stays alive during the run. The 60 seconds
    // are an upper bound; the ASSERT below turns running out of time into a failure.
    Spin(60000, [&] { return !dlg->IsWorkerRunning(); });
    ASSERT_FALSE(dlg->IsWorkerRunning());
    Spin(30);
  }
  std::string Log() { return U(dlg->GetLogText().GetString()); }
  // The "\*.*" ending is what asks the dialog for a whole folder instead of one file: "batch"
  // becomes the folder's path followed by \*.*.
  std::u16string Folder(const std::string& name) { return Win(dir + "/" + name) + u"\\*.*"; }
  std::string Native(const std::string& rel) { return dir + "/" + rel; }
};

// ---- the stand-in ------------------------------------------------------------------------------------------

TEST(ScriptedTool, RecordsArgumentsExactlyAndAnswersByRule) {
  const std::string dir = MakeTempDir("scripted_tool");
  const std::string tool = dir + "/adb";
  fs::copy_file(KV_SCRIPTED_TOOL, tool);
  // Numbers in braces are indexes into the argument vector. In the first run {2} is "a b" and
  // {size:3} is the size of f.txt, 5 bytes, which gives "got a b size 5" and exit status 3. The
  // quotes in the rule make "a b" one argument, and ** takes the rest.
  WriteFile(tool + ".script",
            "when shell \"a b\" **\nstdout-raw got {2} size {size:3}\\n\nexit 3\n"
            "when install *\ntimes 1\nstderr Failure [X]\nexit 1\n"
            "when install *\nstdout Success\n");
  const std::string file = WriteFile(dir + "/f.txt", "12345");
  // A quote, a backslash, a line break, a tab and an empty last argument must all come back
  // unchanged, or the argument checks of the other tests would prove nothing.
  const std::vector<std::string> odd = {tool, "shell", "a b", file, "q\"uote\\ and\nline\ttab", ""};
  int length = 0, ok = 0;
  DWORD status = 0;
  char* out = GfxRunConsoleArgs(odd, nullptr, &length, &ok, 5000, nullptr, nullptr, nullptr, nullptr, &status);
  ASSERT_NE(out, nullptr);
  // The output is taken by its length, not as a terminated string. The buffer belongs to the
  // caller, who releases it with std::free.
  EXPECT_EQ(std::string(out, length), "got a b size 5\n");
  std::free(out);
  EXPECT_EQ(status, 3u);
  std::string errors;
  // The same command runs twice: the first call uses up the "times 1" rule and fails on stderr
  // with status 1, the second reaches the next rule and succeeds on stdout.
  for (int i = 0; i < 2; ++i) {
    out = GfxRunConsoleArgs({tool, "install", "x.apk"}, nullptr, &length, &ok, 5000, nullptr, nullptr, nullptr,
                            &errors, &status);
    EXPECT_EQ(status, i == 0 ? 1u : 0u);
    EXPECT_EQ(i == 0 ? errors : std::string(out, length), i == 0 ? "Failure [X]\n" : "Success\n");
    std::free(out);
  }
  // A command that no rule matches ends with status 1 but is still recorded, as runs[3] shows. An
  // unexpected call can therefore not go unnoticed in the records.
  out = GfxRunConsoleArgs({tool, "unknown"}, nullptr, &length, &ok, 5000, nullptr, nullptr, nullptr, nullptr,
                          &status);
  std::free(out);
  EXPECT_EQ(status, 1u);
  const Records runs = korvath_standin::ReadRecords(tool + ".record");
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0], odd);
  EXPECT_EQ(runs[3], (std::vector<std::string>{tool, "unknown"}));
}

// ---- one file ----------------------------------------------------------------------------------------------

// adb push's byte count decides state 3; a command succeeds only with exit status 0.
TEST_F(TransferWorker, PushStatesByExitStatusAndByteCount) {
  // State 3 needs a reported byte count equal to the source's size, 98765 here. Without a count
  // the run ends in state 1: the log asks for a manual check, yet auto-close still applies. A
  // failing exit status gives 0 even though the right count was printed.
  struct Case {
    const char* name;
    const char* rule;
    int state;
    bool success;
    bool closes;  // with auto-close set
  } cases[] = {
      {"bytes match", "stdout {4}: 1 file pushed. 3.2 MB/s ({size:4} bytes in 0.030s)\n", 3, true, false},
      {"failed despite bytes", "stdout ({size:4} bytes in 0.030s)\nstderr adb: error: failed\nexit 1\n", 0, false,
       false},
      {"no byte count", "stdout 1 file pushed.\n", 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the pushes of earlier cases would still be in the record and the check for
    // exactly one push would fail.
    fs::remove(dir + "/adb.record");
    Script("adb", std::string("when -s emulator-5554 push * *\n") + c.rule);
    const std::string src = WriteFile(Native("my file.bin"), Bytes(98765));
    Make(TSD_MODE_DEVICE, 0, Win(src), u"/sdcard/Download");
    dlg->SetAutoRun(0, 1);
    RunToEnd();
    const std::string log = Log();
    EXPECT_EQ(dlg->GetRunState(), c.state) << log;
    EXPECT_EQ(Has(log, "\r\n>> Command finished (** Successfully **)\r\n"), c.success) << log;
    EXPECT_EQ(Has(log, "please check error manually"), !c.success) << log;
    EXPECT_TRUE(Has(log, ">> Run command...(Please wait. Processing status may not shown.)\r\n")) << log;
    EXPECT_EQ(Has(log, "This window will be closed.\r\nThanks."), c.closes) << log;
    EXPECT_TRUE(Has(log, "\r\n---ENDED---...\r\n")) << log;
    // The close comes by a timer after the end, so the window's state is looked at only after
    // giving it time to fire.
    Spin(300);
    EXPECT_EQ(::IsWindowVisible(dlg->m_hWnd) == FALSE, c.closes);
    const Records push = With(Runs("adb"), "-s");
    ASSERT_EQ(push.size(), 1u);
    // The target was given without a final slash and gets one. The file name with a space arrives
    // as a single argument without quotes; the quoted form below is how the log shows the command.
    EXPECT_EQ(push[0], (std::vector<std::string>{adb, "-s", "emulator-5554", "push", src, "/sdcard/Download/"}));
    EXPECT_TRUE(Has(log, "\"" + U(Win(adb)) + "\" -s emulator-5554 push \"" + U(Win(src)) + "\" \"/sdcard/Download/\"\r\n"))
        << log;
    EXPECT_GE(With(Runs("adb"), "devices").size(), 1u);  // the device list, checked before the start
  }
}

// An auto-close run leaves the window open for a moment after its end (the
// close timer), and starting again before the timer fires keeps it open.
TEST_F(TransferWorker, AutoCloseComesByTheTimerAfterTheEnd) {
  // A push without a byte count ends in state 1, the result after which auto-close applies.
  Script("adb", "when -s emulator-5554 push * *\nstdout 1 file pushed.\n");
  const std::string src = WriteFile(Native("a.bin"), Bytes(100));
  Make(TSD_MODE_DEVICE, 0, Win(src), u"/sdcard/");
  dlg->SetAutoRun(0, 1);
  dlg->StartOperationCmd(1);
  Spin(60000, [&] { return !dlg->IsWorkerRunning(); });
  // The clock starts once Spin has noticed the worker's end, so it measures slightly less than the
  // real delay. The limit of 50 ms is kept low for that reason.
  QElapsedTimer since;
  since.start();
  ASSERT_FALSE(dlg->IsWorkerRunning());
  EXPECT_TRUE(::IsWindowVisible(dlg->m_hWnd)) << Log();
  EXPECT_TRUE(Has(Log(), "This window will be closed.\r\nThanks.")) << Log();
  Spin(5000, [&] { return !::IsWindowVisible(dlg->m_hWnd); });
  EXPECT_FALSE(::IsWindowVisible(dlg->m_hWnd));
  EXPECT_GE(since.elapsed(), 50);

  // Starting again before the timer fires cancels the close (the new run has no auto-close left).
  Make(TSD_MODE_DEVICE, 0, Win(src), u"/sdcard/");
  dlg->SetAutoRun(0, 1);
  dlg->StartOperationCmd(1);
  Spin(60000, [&] { return !dlg->IsWorkerRunning(); });
  // This second start comes straight after the first run's end, while its close timer is still
  // pending. The wait of 300 ms below would be long enough to see the window close if the timer
  // had survived.
  dlg->StartOperationCmd(1);
  Spin(60000, [&] { return !dlg->IsWorkerRunning(); });
  Spin(300);
  EXPECT_TRUE(::IsWindowVisible(dlg->m_hWnd)) << Log();
}

// An update is installed over the old package (its data kept); the old one is
// removed only when that install is refused, and only under a valid package name.
TEST_F(TransferWorker, ApkInstallRemovesTheOldPackageOnlyWhenTheUpdateIsRefused) {
  // The three cases are an update that goes in (one install), a refusal cured by removing the old
  // package (install, uninstall, install), and a refusal where aapt names
  // "com.korvath.demo;reboot". In the last one the script would accept an uninstall, so its
  // absence is the dialog's decision.
  struct Case {
    const char* name;
    const char* adbRules;
    const char* package;
    int installs, uninstalls, state;
    std::vector<std::string> logged;  // the installs' output, in the log
  } cases[] = {
      {"update installs", "when -s * install -r -t -d *\nstdout Performing Streamed Install\nstdout Success\n",
       "com.korvath.demo", 1, 0, 1, {"Performing Streamed Install\nSuccess\n"}},
      {"refused update, reinstalled",
       "when -s * install -r -t -d *\ntimes 1\nstdout Failure [INSTALL_FAILED_UPDATE_INCOMPATIBLE]\nexit 1\n"
       "when -s * uninstall com.korvath.demo\nstdout Success\n"
       "when -s * install -r -t -d *\nstdout Performing Streamed Install\nstdout Success\n",
       "com.korvath.demo", 2, 1, 1,
       {"Failure [INSTALL_FAILED_UPDATE_INCOMPATIBLE]\n", ")...\r\nPerforming Streamed Install\nSuccess\n"}},
      {"refused, bad package name", "when -s * install **\nstdout Failure [X]\nexit 1\nwhen -s * uninstall **\n",
       "com.korvath.demo;reboot", 1, 0, 0, {"Failure [X]\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(dir + "/adb.record");
    // The count file remembers how often "times" rules have been used. Left in place, it would
    // carry one case's count over into the next.
    fs::remove(dir + "/adb.script.count");
    fs::remove(dir + "/aapt.record");
    Script("adb", c.adbRules);
    // The package name is read from this aapt output and not from the name of the apk file.
    Script("aapt", std::string("when dump badging *\nstdout package: name='") + c.package +
                       "' versionCode='3' versionName='1.2'\nstdout sdkVersion:'21'\n");
    const std::string apk = WriteFile(Native("demo.apk"), Bytes(4096, 'k'));
    Make(TSD_MODE_DEVICE, 1, Win(apk), u"/sdcard/");
    RunToEnd();
    const std::string log = Log();
    const Records runs = Runs("adb");
    const Records installs = With(runs, "install", 3);
    ASSERT_EQ(static_cast<int>(installs.size()), c.installs) << log;
    EXPECT_EQ(installs[0], (std::vector<std::string>{adb, "-s", "emulator-5554", "install", "-r", "-t", "-d", apk}));
    const Records uninstalls = With(runs, "uninstall", 3);
    ASSERT_EQ(static_cast<int>(uninstalls.size()), c.uninstalls) << log;
    if (c.uninstalls) {
      EXPECT_EQ(uninstalls[0], (std::vector<std::string>{adb, "-s", "emulator-5554", "uninstall", "com.korvath.demo"}));
      EXPECT_TRUE(Has(log, "  >> Uninstall (com.korvath.demo)...\r\n")) << log;
      EXPECT_TRUE(Has(log, " -s emulator-5554 uninstall \"com.korvath.demo\"\r\n")) << log;
      Records order;  // install, uninstall, install: in this order
      // The device list call has just three entries (adb, devices, -l), so the size check drops it
      // and keeps the install and uninstall calls.
      for (const auto& r : runs)
        if (r.size() > 3) order.push_back(r);
      ASSERT_EQ(order.size(), 3u);
      EXPECT_EQ(order[1][3], "uninstall");
    }
    // aapt is asked only after a refused install.
    EXPECT_EQ(Runs("aapt").size(), c.installs > 1 || c.state == 0 ? 1u : 0u);
    EXPECT_EQ(dlg->GetRunState(), c.state) << log;
    for (const std::string& text : c.logged) EXPECT_TRUE(Has(log, text)) << text << "\n" << log;
  }
}

// ---- folder batches ----------------------------------------------------------------------------------------

TEST_F(TransferWorker, FolderBatchPushesInstallsAndDescribesEveryFile) {
  // The pushes print no byte count, which is why the batch is expected to end in state 1 and not
  // 3.
  Script("adb", "when -s * push * *\nstdout 1 file pushed.\nwhen -s * install **\nstdout Success\n");
  Script("aapt", "when **\nstdout package: name='com.a.b'\n");
  WriteFile(Native("batch/a.txt"), "hello");
  WriteFile(Native("batch/sub/it's b.bin"), Bytes(2000));
  WriteFile(Native("batch/app.apk"), Bytes(300));
  {
    // The archive has to be closed before the run starts, since the worker opens it to list its
    // contents.
    HZIP z = ZipCreate(W(Native("batch/docs.zip")).c_str(), nullptr);
    ZipAddBuffer(z, u"readme.txt", "text", 4, 1);
    ZipClose(z);
  }
  // With install set, the apk is installed and the other three files are pushed. The target ends
  // in a backslash here, and the pushes below must still show a plain "/sdcard/Download/".
  Make(TSD_MODE_DEVICE, 1, Folder("batch"), u"/sdcard/Download\\");
  RunToEnd();
  const std::string log = Log();
  EXPECT_TRUE(Has(log, ">> Checking folder.. (Please wait)...\r\n")) << log;
  EXPECT_TRUE(Has(log, "------------< Checking folder was ended >------------\r\n")) << log;
  EXPECT_TRUE(Has(log, "Download/Installing [0/4]...\r\n")) << log;
  EXPECT_TRUE(Has(log, "Download/Installing finished.\r\n")) << log;
  EXPECT_TRUE(Has(log, " : it's b.bin(0)\r\n")) << log;
  EXPECT_TRUE(Has(log, "> Installing * [") && Has(log, "] app.apk (0.00 MB)...\r\n")) << log;
  EXPECT_EQ(Count(log, "> Downloading ["), 3) << log;
  EXPECT_EQ(dlg->GetRunState(), 1) << log;

  const Records runs = Runs("adb");
  std::vector<std::vector<std::string>> pushes = With(runs, "push", 3);
  // The order in which the folder is walked is not fixed, so the pushes are sorted by source path
  // (index 4): a.txt, docs.zip, then sub/it's b.bin. The subfolder is kept in the target path.
  std::sort(pushes.begin(), pushes.end(), [](auto& a, auto& b) { return a[4] < b[4]; });
  ASSERT_EQ(pushes.size(), 3u);
  EXPECT_EQ(pushes[0], (std::vector<std::string>{adb, "-s", "emulator-5554", "push", Native("batch/a.txt"),
                                                 "/sdcard/Download/a.txt"}));
  EXPECT_EQ(pushes[1][5], "/sdcard/Download/docs.zip");
  EXPECT_EQ(pushes[2], (std::vector<std::string>{adb, "-s", "emulator-5554", "push", Native("batch/sub/it's b.bin"),
                                                 "/sdcard/Download/sub/it's b.bin"}));
  const Records installs = With(runs, "install", 3);
  ASSERT_EQ(installs.size(), 1u);
  EXPECT_EQ(installs[0].back(), Native("batch/app.apk"));
  EXPECT_TRUE(With(runs, "uninstall", 3).empty());  // the update went in: the old package stays

  const std::vector<std::string> rows = host.Rows();
  // One statement describes the batch and comes first; the other four describe one file each.
  ASSERT_EQ(rows.size(), 5u);
  // rfind with position 0 can match only at the start, so this compares the beginning of the
  // statement.
  EXPECT_EQ(rows[0].rfind("INSERT INTO WX_ADB_LOG (exec_time, req_time, req_status, exec_tick, cmd_type, process_id, "
                          "user_idx, user_id, file_path, dest_dir, file_name, file_size, child_cnt, total_size, "
                          "file_body, zip_in_filenames, zip_in_files, src_file_cnt, dwg_file_cnt, file_format, "
                          "ref_idx, mac_id, mac_ids, local_ip) VALUES (",
                          0),
            0u)
      << rows[0];
  EXPECT_TRUE(Has(rows[0], ", 1, ")) << rows[0];
  EXPECT_TRUE(Has(rows[0], ", 42, 'kim''lee', '")) << rows[0];
  // In the column order above, 'batch' is the file_name and 4 the child_cnt, the number of files
  // in the folder.
  EXPECT_TRUE(Has(rows[0], "', '/sdcard/Download/', 'batch', 1, 4, ")) << rows[0];
  // The PC's adapters as "MAC@IP" entries, its first IP and MAC number end the row.
  char mac[32] = {}, ip[32] = {}, list[512] = {};
  UINT64 macNumber = 0;
  // The expected values are read from the machine the test runs on. A list that reaches the size
  // limit is left out of the comparison.
  GfxGetMacAddressListOnPC(mac, ip, &macNumber, list, nullptr, nullptr);
  if (std::strlen(list) < TSD_MAC_LIST_BYTES) {
    EXPECT_TRUE(Has(rows[0], ", 1, " + std::to_string(macNumber) + ", '" + list + "', '" + ip + "')")) << rows[0];
  }
  int details = 0;
  // The file rows may come in any order, so the loop counts the two that are recognized by
  // content: the file in the subfolder, with its relative path and doubled apostrophe, and the
  // archive with the name of the file inside it.
  for (size_t i = 1; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].rfind("INSERT INTO WX_ADB_LOG_DETAIL (exec_time, exec_tick, cmd_type, mac_id, process_id, "
                            "file_path, file_name, file_size, num, file_body, zip_in_filenames, zip_in_files, "
                            "src_file_cnt, dwg_file_cnt, file_format, forbidden_filenames, forbidden_file_cnt) VALUES (",
                            0),
              0u);
    if (Has(rows[i], "'sub\\it''s b.bin', 'it''s b.bin', 2000, ")) ++details;
    if (Has(rows[i], "'docs.zip', 'docs.zip', ") && Has(rows[i], "'readme.txt', ") && Has(rows[i], "'zip', ' ', 0)"))
      ++details;
  }
  EXPECT_EQ(details, 2) << rows[1] << "\n" << rows[2] << "\n" << rows[3] << "\n" << rows[4];
  for (const auto& id : host.userIds) EXPECT_EQ(id, u"kim'lee");
  for (int v : host.values) EXPECT_EQ(v, 3593);
}

// The company rule: a forbidden file, or an archive holding source code, stops the whole batch.
TEST_F(TransferWorker, ForbiddenFilesAndArchivesRefuseTheBatch) {
  // Mark 2 means the walk itself rejected the file, which depends on the mode: notes.txt is
  // rejected for images. The archive and the name with a quote keep mark 0 and are refused all the
  // same, so a mark of 0 doesn't mean that a file may be sent.
  struct Case {
    const char* name;
    const char* file;
    bool zip;
    int mode;
    int mark;  // the walk's mark of the file
  } cases[] = {
      {"source file", "x.CPP", false, TSD_MODE_DEVICE, 2},
      {"drawing", "plan.dwg", false, TSD_MODE_DEVICE, 2},
      {"archive with java", "src.zip", true, TSD_MODE_DEVICE, 0},
      {"not wanted for images", "notes.txt", false, TSD_MODE_IMAGE, 2},
      {"quote in a name", "q\"uote.txt", false, TSD_MODE_DEVICE, 0},  // it could not stand in a command
  };
  Script("adb", "when -s * push * *\nstdout 1 file pushed.\n");
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder per case keeps one case's forbidden file from refusing the next batch. The image
    // case is the fourth, so its folder is forbidden3, which the last check of this test uses.
    const std::string folder = "forbidden" + std::to_string(n++);
    // a.png is acceptable in both modes, so the refusal must come from the second file. It must
    // not be sent or converted either, as the whole batch stops.
    WriteFile(Native(folder + "/a.png"), Bytes(10));
    if (c.zip) {
      HZIP z = ZipCreate(W(Native(folder + "/" + c.file)).c_str(), nullptr);
      ZipAddBuffer(z, u"src/Main.java", "class Main {}", 13, 1);
      ZipClose(z);
    } else {
      WriteFile(Native(folder + "/" + c.file), "int main() {}");
    }
    Make(c.mode, 0, Folder(folder), c.mode == TSD_MODE_IMAGE ? u"[to JPG] @ %s.jpg" : u"/sdcard/");
    RunToEnd();
    const std::string log = Log();
    EXPECT_TRUE(Has(log, ">> Cannot download some files violate to security policy...\r\n")) << log;
    EXPECT_FALSE(Has(log, ">> Run command")) << log;
    EXPECT_TRUE(Has(log, std::string(c.file) + "(" + std::to_string(c.mark) + ")")) << log;
    EXPECT_EQ(dlg->GetRunState(), 0);
    EXPECT_TRUE(dlg->m_queuePaths.empty());
  }
  // The record is not removed between cases, so this covers all of them.
  EXPECT_TRUE(With(Runs("adb"), "push", 3).empty());
  EXPECT_FALSE(fs::exists(Native("forbidden3/a.jpg")));
}

// @501 cascades after a vanished file, @502 does not; @503 for no extension.
TEST_F(TransferWorker, BatchFailureCodes) {
  struct Case {
    const char* name;
    std::string action;  // what the first push does to the other files
    const char* code;
    int pushes;
  };
  const std::vector<std::string> files = {"one.txt", "two.txt", "three.txt"};
  std::string remove, grow;
  // The first push acts on all three files because the walk's order is unknown: whichever file
  // goes first, the two others are gone, or have grown from 100 to 102 bytes, when their turn
  // comes.
  for (const auto& f : files) remove += "delete \"" + Native("codes/" + f) + "\"\n";
  for (const auto& f : files) grow += "append \"" + Native("codes/" + f) + "\" \"++\"\n";
  const Case cases[] = {{"vanished", remove, "@501", 1}, {"size changed", grow, "@502", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(dir + "/adb.record");
    fs::remove(dir + "/adb.script.count");
    // The files are written again for each case, since the one before deleted them.
    for (const auto& f : files) WriteFile(Native("codes/" + f), Bytes(100));
    Script("adb", "when -s * push * *\ntimes 1\nstdout 1 file pushed.\n" + c.action +
                      "when -s * push * *\nstdout 1 file pushed.\n");
    Make(TSD_MODE_DEVICE, 0, Folder("codes"), u"/sdcard/");
    RunToEnd();
    const std::string log = Log();
    EXPECT_EQ(Count(log, std::string(" ") + c.code + "] "), 2) << log;
    EXPECT_TRUE(Has(log, std::string("> Failed [2 ") + c.code + "] ")) << log;
    EXPECT_TRUE(Has(log, std::string("> Failed [3 ") + c.code + "] ")) << log;
    EXPECT_EQ(static_cast<int>(With(Runs("adb"), "push", 3).size()), c.pushes) << log;
    // One file got through, and the run counts as state 1 despite two failures. In the block below
    // no file gets through and the state is 0.
    EXPECT_EQ(dlg->GetRunState(), 1) << log;
  }
  // A failed transfer: every later file is reported @501 without being tried.
  fs::remove_all(Native("codes"));
  fs::remove(dir + "/adb.record");
  for (const auto& f : files) WriteFile(Native("codes/" + f), Bytes(100));
  // A file without an extension isn't pushed, so it makes a fourth entry that fails for a reason
  // of its own.
  WriteFile(Native("codes/README"), "no extension");
  Script("adb", "when -s * push * *\nstderr adb: error: failed to copy\nexit 1\n");
  Make(TSD_MODE_DEVICE, 0, Folder("codes"), u"/sdcard/");
  RunToEnd();
  const std::string log = Log();
  EXPECT_EQ(With(Runs("adb"), "push", 3).size(), 1u) << log;
  // Whatever the walk's order: one file tried, the three others reported.
  EXPECT_EQ(Count(log, "> Failed ["), 3) << log;
  // README may be reported as @503 or @501, depending on whether the walk reaches it before or
  // after the failed push. Only the sum is fixed: 3 of the 4 files.
  EXPECT_EQ(Count(log, "@501] ") + Count(log, "@503] README..."), 3) << log;
  EXPECT_EQ(dlg->GetRunState(), 0) << log;
}

// The host check decides: a refused batch sends nothing; a refused file is not sent, nor any after it.
TEST_F(TransferWorker, HostCheckRefusing) {
  Script("adb", "when -s * push * *\nstdout 1 file pushed.\n");
  for (const char* f : {"a.txt", "b.txt", "c.txt"}) WriteFile(Native("host/") + f, "abc");
  // The first answer is for the batch, the following ones for its files. {0} gives 1 row, no push
  // and 3 files refused. {1, 1, 0} allows the batch and the first file: 3 rows, 1 push, and the
  // second and third files refused, the third without being asked about.
  struct Case {
    const char* name;
    std::vector<int> answers;
    int rows, pushes, refused;
  } cases[] = {{"batch refused", {0}, 1, 0, 3}, {"second file refused", {1, 1, 0}, 3, 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(dir + "/adb.record");
    {
      std::lock_guard g(host.lock);
      // Clearing the rows also resets the call counter in Host::Check, so the new answers are used
      // from the first one on.
      host.rows.clear();
      host.answers = c.answers;
    }
    Make(TSD_MODE_DEVICE, 0, Folder("host"), u"/sdcard/");
    RunToEnd();
    const std::string log = Log();
    EXPECT_EQ(static_cast<int>(host.Rows().size()), c.rows) << log;
    EXPECT_EQ(static_cast<int>(With(Runs("adb"), "push", 3).size()), c.pushes) << log;
    EXPECT_EQ(Count(log, "Failed ["), c.refused) << log;
    EXPECT_EQ(Count(log, " @403] "), c.refused) << log;
  }
  // Without a host check nothing is allowed.
  const std::string src = WriteFile(Native("one.bin"), "12");
  Make(TSD_MODE_DEVICE, 0, Win(src), u"/sdcard/");
  // Make has installed the fixture's check, so it has to be taken away after Make and before the
  // start.
  dlg->SetUserOperationCheckCallback(nullptr, nullptr);
  EXPECT_EQ(dlg->IsUserOpAllowed(4, 1, 0, 1, u"a", u"b", u"c", 1, 1, u"/", u"", 0, 0, 0, u"", 0), 0);
  RunToEnd();
  EXPECT_TRUE(Has(Log(), "Fatal Error.\r\nPlease check internet connect.\r\n"));
  EXPECT_EQ(boxes.Last(), u"Operation not allowed.");
}

TEST_F(TransferWorker, SizeLimit) {
  // This folder doesn't exist and the dialog is not started; it is needed only to call
  // IsFileSizeLimited.
  Make(TSD_MODE_DEVICE, 0, Folder("none"), u"/sdcard/");
  // A limit of 0 means no limit, and a size equal to the limit still passes. The limit 0x100000005
  // has 5 in its low 32 bits: if it were cut to a DWORD, a size of 10 would wrongly count as too
  // large.
  struct Case {
    UINT64 limit;
    DWORD size;
    int limited;
  } cases[] = {{0, 0xFFFFFFFFu, 0},      {1048576, 1048576, 0}, {1048576, 1048577, 1},
               {0x100000005ull, 10, 0}, {0x100000005ull, 0xFFFFFFFFu, 0}};
  for (const Case& c : cases) {
    dlg->m_nSizeLimit = c.limit;
    EXPECT_EQ(dlg->IsFileSizeLimited(c.size), c.limited) << c.limit << " " << c.size;
  }
  // 1 MiB: two files of 600 kB are each below it, together not.
  settings->adb_transfer_limit_mb = 1;
  Script("adb", "when -s * push * *\nstdout 1 file pushed.\n");
  // The limit applies to the batch as a whole: 600000 is below 1048576, but the sum of 1200000 is
  // above it, so neither file is pushed.
  WriteFile(Native("limit/a.bin"), Bytes(600000));
  WriteFile(Native("limit/b.bin"), Bytes(600000));
  Make(TSD_MODE_DEVICE, 0, Folder("limit"), u"/sdcard/");
  RunToEnd();
  EXPECT_TRUE(Has(Log(), ">> Cannot download some files violate to security policy...\r\n")) << Log();
  EXPECT_TRUE(With(Runs("adb"), "push", 3).empty());
}

// The post command runs with the device serial and the output path; "Warning:" sets bit 0x4000.
TEST_F(TransferWorker, PostCommandAndItsWarning) {
  const std::string post = Tool("post");
  // In the post command's arguments index 2 is the serial and index 4 the path on the device, as
  // the record below confirms.
  Script("post", "when **\nstdout checked {2} {4}\nstdout Warning: storage nearly full\n");
  Script("adb", "when -s * push * *\nstdout ({size:4} bytes in 0.001s)\n");
  const std::string src = WriteFile(Native("p.bin"), Bytes(1234));
  // The first pass has the post command switched on, the second has it defined but switched off.
  for (int tick : {1, 0}) {
    SCOPED_TRACE(tick);
    fs::remove(dir + "/post.record");
    Make(TSD_MODE_DEVICE, 0, Win(src), u"/sdcard/Download/");
    // The first %s receives the device serial, the second the target folder joined with the file's
    // name: /sdcard/Download/p.bin.
    dlg->SetPostCmdsFmt((u"\"" + Win(post) + u"\" --serial %s --file \"%s\"").c_str());
    dlg->m_bRunPostCmd = tick;
    RunToEnd();
    const std::string log = Log();
    if (tick) {
      // The warning is added as a separate bit, so the transfer's own result, 3, stays readable in
      // the low bits. Code that compares the whole state with 3 would miss a run that ended with a
      // warning.
      EXPECT_EQ(dlg->GetRunState(), 3 | TSD_RUN_POST_WARNING) << log;
      EXPECT_TRUE(Has(log, ">> Run Post command...\r\n")) << log;
      EXPECT_TRUE(Has(log, "Warning: storage nearly full")) << log;
      EXPECT_TRUE(Has(log, "\r\n>> Post Command finished \r\n>> Some errors may be occurred. Please check.\r\n"));
      const Records runs = Runs("post");
      ASSERT_EQ(runs.size(), 1u);
      EXPECT_EQ(runs[0], (std::vector<std::string>{post, "--serial", "emulator-5554", "--file",
                                                   "/sdcard/Download/p.bin"}));
    } else {
      EXPECT_EQ(dlg->GetRunState(), 3) << log;
      EXPECT_TRUE(Has(log, ">> Post command Skipped (post command was defined. but not executed)...\r\n")) << log;
      EXPECT_TRUE(Runs("post").empty());
    }
  }
}

// Stopping a batch in the middle of a long push: the command is ended, the
// queue emptied, the log closed; nothing runs afterwards.
TEST_F(TransferWorker, StopEndsTheRunningCommandAndTheBatch) {
  // The first line shows that the push is under way, the sleep holds it there for 20 seconds, and
  // the last line would appear only if the command were allowed to finish.
  Script("adb", "when -s * push * *\nstdout push-begun\nsleep 20000\nstdout 1 file pushed.\n");
  for (const char* f : {"a.txt", "b.txt", "c.txt"}) WriteFile(Native("stop/") + f, "abc");
  Make(TSD_MODE_DEVICE, 0, Folder("stop"), u"/sdcard/");
  dlg->StartOperationCmd(1);
  // Waiting for the text in the log, not for a fixed time, makes sure that the stop hits a running
  // command. It also shows that output reaches the log while the command is still running.
  Spin(10000, [&] { return Has(Log(), "push-begun"); });
  ASSERT_TRUE(dlg->IsWorkerRunning());
  QElapsedTimer clock;
  clock.start();
  dlg->StopOperation();
  // 5 seconds is far below the script's sleep of 20, so StopOperation can't simply have waited for
  // the push to end by itself.
  EXPECT_LT(clock.elapsed(), 5000);
  EXPECT_FALSE(dlg->IsWorkerRunning());
  Spin(50);
  const std::string log = Log();
  EXPECT_TRUE(Has(log, "Download/Installing finished.\r\n")) << log;
  EXPECT_TRUE(Has(log, "\r\n---ENDED---...\r\nThanks.")) << log;
  EXPECT_FALSE(Has(log, "1 file pushed.")) << log;
  EXPECT_EQ(dlg->GetRunState(), 0);
  EXPECT_TRUE(dlg->m_queuePaths.empty());
  // One push had begun; the two files still queued were not started.
  EXPECT_EQ(With(Runs("adb"), "push", 3).size(), 1u);
}

// ---- conversions ------------------------------------------------------------------------------------------

TEST_F(TransferWorker, ConvertsAClipWithFfmpeg) {
  const std::string clip = Native("clip.mov");
  // The clip is one second of test picture with a tone. It needs a sound track, or the later check
  // that the result has none would prove nothing.
  ASSERT_EQ(std::system(("ffmpeg -hide_banner -loglevel error -y -f lavfi -i testsrc=duration=1:size=160x120:rate=10 "
                         "-f lavfi -i sine=frequency=440:duration=1 -shortest -c:v mpeg4 -c:a aac \"" +
                         clip + "\"")
                            .c_str()),
            0);
  // The preset has a label in brackets, the options, and after the @ the output name. For clips %s
  // stands for the whole source path, so clip.mov becomes clip.mov.n.mp4.
  Make(TSD_MODE_MEDIA, 0, Win(clip), u"[Mute] -an -vcodec libx264 -f mp4 @ %s.n.mp4", "/usr/bin/ffmpeg");
  RunToEnd();
  const std::string log = Log();
  const std::string out = clip + ".n.mp4";
  ASSERT_TRUE(fs::exists(out)) << log;
  EXPECT_GT(fs::file_size(out), 1000u);
  EXPECT_TRUE(Has(log, "Output #0, mp4")) << log;  // ffmpeg's own output, streamed into the log
  EXPECT_EQ(dlg->GetRunState(), 1) << log;
  // The result has no audio: the options reached ffmpeg as separate arguments.
  EXPECT_NE(std::system(("ffprobe -v error -select_streams a -show_entries stream=index -of csv=p=0 \"" + out +
                         "\" | grep -q .")
                            .c_str()),
            0);

  // A folder of clips: each converted with the same preset.
  fs::create_directories(Native("media"));
  // The clip is copied to a folder of its own, so the batch doesn't meet the file converted above.
  fs::copy_file(clip, Native("media/clip.mov"));
  Make(TSD_MODE_MEDIA, 0, Folder("media"), u"[Mute] -an -vcodec libx264 -f mp4 @ %s.n.mp4", "/usr/bin/ffmpeg");
  RunToEnd();
  EXPECT_TRUE(Has(Log(), "> Converting [1] clip.mov (")) << Log();
  EXPECT_TRUE(fs::exists(Native("media/clip.mov.n.mp4"))) << Log();
  EXPECT_EQ(dlg->GetRunState(), 1);
}

TEST_F(TransferWorker, ConvertsImagesInProcess) {
  CxImage picture;
  ASSERT_TRUE(picture.Create(40, 30, 24));
  // The colors form a gradient that fits a byte: x * 6 reaches 234 and y * 8 reaches 232.
  for (long y = 0; y < 30; ++y)
    for (long x = 0; x < 40; ++x)
      picture.SetPixelColor(x, y, RGBQUAD{static_cast<BYTE>(x * 6), static_cast<BYTE>(y * 8), 90, 255});
  const std::string png = Native("pic.png");
  ASSERT_TRUE(picture.Save(W(png).c_str(), CXIMAGE_FORMAT_PNG));
  // For images %s is the path without its extension: pic.png becomes pic.jpg. In the last case
  // source and target are the same file; the run ends in state 0 and the picture must still be
  // readable as PNG afterwards.
  struct Case {
    const char16_t* preset;
    const char* out;
    DWORD type;
    int state;
  } cases[] = {{u"[to JPG] 80 @ %s.jpg", "pic.jpg", CXIMAGE_FORMAT_JPG, 1},
               {u"[to GIF] @ %s.gif", "pic.gif", CXIMAGE_FORMAT_GIF, 1},
               {u"[to BMP] @ %s.bmp", "pic.bmp", CXIMAGE_FORMAT_BMP, 1},
               {u"[to PNG] @ %s.png", "pic.png", CXIMAGE_FORMAT_PNG, 0}};  // already PNG
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    Make(TSD_MODE_IMAGE, 0, Win(png), c.preset);
    RunToEnd();
    const std::string log = Log();
    EXPECT_EQ(dlg->GetRunState(), c.state) << log;
    CxImage read;
    // The result is loaded again and its type and width are compared, so the existence of a file
    // under the new name is not enough.
    ASSERT_TRUE(read.Load(W(Native(c.out)).c_str())) << log;
    EXPECT_EQ(read.GetType(), c.type);
    EXPECT_EQ(read.GetWidth(), 40u);
  }
}

}  // namespace

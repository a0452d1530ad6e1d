// The build bot view under the test hub (offscreen Qt): its lists and
// settings, the schedule workbook read and written by python3-openpyxl, drops,
// the solution chooser, "GO", the context commands, manual builds and the
// daily watch on a manual clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "cmd_message_record.h"
#include "message_boxes.h"
#include "platform/sys/profile.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "siltra_test_hub.h"
#include "test_env.h"
#include "test_helpers.h"
#include "watch_schedule.h"
#include "window_shot.h"

namespace {

using korvath::testing::W;
using siltra::CBuildBotWnd;

constexpr char16_t kSection[] = u"Settings";

// Copies the text out of the CString, so EXPECT_EQ compares characters with a u"" literal rather
// than pointers.
std::u16string S(const CString& text) { return std::u16string(text.GetString()); }

// The protected state words, for the tests' checks and set-ups.
struct Words : CBuildBotWnd {
  // No Words object is ever made. Naming the protected member through the derived struct is
  // allowed, and the member pointer then applies to the real window. The reference returned is the
  // live atomic, so a test can both read it and force a state.
  static std::atomic<int>& Job(CBuildBotWnd& bot) { return bot.*(&Words::m_nJobWord); }
  static std::atomic<int>& Armed(CBuildBotWnd& bot) { return bot.*(&Words::m_nArmedMode); }
};

// python3 with openpyxl writes and reads the books.
struct PyResult {
  // Stays -1 when the pipe cannot be opened; otherwise it is the raw wait status from pclose,
  // where 0 means the script ended normally with exit code 0.
  int status = -1;
  std::string output;
};
// The module name goes straight into a shell command inside single quotes, so pass plain module
// names only. The result is true only when the import succeeds.
bool HavePython(const std::string& module) {
  return std::system(("/usr/bin/python3 -c 'import " + module + "' >/dev/null 2>&1").c_str()) == 0;
}
// Each call overwrites script.py in the given folder, so two scripts cannot share a folder at the
// same time. The path and the argument stand in single quotes in the shell line and must not
// contain one themselves. Stderr is merged into the output, so a Python traceback appears in the
// failure message of the test.
PyResult RunPython(const std::string& dir, const std::string& script, const std::string& arg) {
  const std::string path = korvath::testing::WriteFile(dir + "/script.py", script);
  PyResult r;
  FILE* pipe = ::popen(("/usr/bin/python3 '" + path + "' '" + arg + "' 2>&1").c_str(), "r");
  if (!pipe) return r;
  char buffer[512];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) r.output.append(buffer, n);
  // The pipe has been read to its end by now, so the script cannot be stuck on a full pipe while
  // pclose waits for it.
  r.status = ::pclose(pipe);
  return r;
}

// Week day and milliseconds stay 0; only the six given fields are filled.
SYSTEMTIME At(int year, int month, int day, int hour, int minute, int second) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(year);
  t.wMonth = static_cast<WORD>(month);
  t.wDay = static_cast<WORD>(day);
  t.wHour = static_cast<WORD>(hour);
  t.wMinute = static_cast<WORD>(minute);
  t.wSecond = static_cast<WORD>(second);
  return t;
}

// A schedule book in the build form: two rows with a command text, one
// without (not a row), written by openpyxl.
constexpr char kMakeBook[] = R"PY(
import sys, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "자동 빌드 설정"
ws.cell(row=5, column=1, value="No")
def put(r, values):
    for c, v in values.items():
        ws.cell(row=r, column=c + 1, value=v)
put(6, {0: 1, 1: "O", 2: "5.자동빌드", 3: "Git", 11: "C:\\src\\app\\app.sln", 12: "A01", 13: "Tool", 14: "x64",
        15: "Debug", 16: "Tool", 17: "1.0", 19: "src", 20: "bin/Debug/Tool.exe", 23: "prep.cmd", 28: "inc/ver.h"})
put(7, {0: 2, 1: "X", 2: "5.자동빌드", 3: "Svn", 11: "D:\\b\\b.sln", 12: "B02"})
put(8, {0: 3, 1: "O", 12: "no command"})
wb.save(sys.argv[1])
)PY";

// Opens the hub on the build bot page for each test and offers the helpers that stand in for a
// user: rows, dialogs, shell calls, clock and time picker. A derived fixture overrides BeforeHub
// to leave a book or profile values in place before the view reads them; a test body would be too
// late for that.
class BuildBotView : public siltra_test::HubFixture {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from here before the hub exists. The test body is then not run, but gtest
    // still calls TearDown.
    if (!HavePython("openpyxl")) GTEST_SKIP() << "python3-openpyxl is missing";
    HubFixture::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so it has to be checked
    // here before the hub is used.
    if (HasFatalFailure()) return;
    hub().Show(siltra_test::TestHub::kBuildBot);
  }
  void TearDown() override {
    // The hooks installed by the helpers capture this fixture, so they are removed before it is
    // torn down; a later dialog would otherwise call into a dead object.
    platform::ui::SetFileDialogTestHook(nullptr);
    platform::ui::SetShellExecuteTestHook(nullptr);
    HubFixture::TearDown();
  }
  void BeforeOpen() override {
    // This loopback base is what the tests find again in the server edit box and in the upload
    // address of the start question.
    UseWebApi("http://127.0.0.1:9");
    BeforeHub();
  }
  virtual void BeforeHub() {}

  CBuildBotWnd& bot() { return hub().bot; }
  // Records in list order (the rows also hold the group rows of column 2).
  CCmdMessageRecord* Row(int index) {
    // Gives null for a record of another class, and the tests use the result unchecked, so the
    // index must lie below RowCount().
    return dynamic_cast<CCmdMessageRecord*>(bot().m_wndBuildList.GetRecords()->GetAt(index));
  }
  int RowCount() { return bot().m_wndBuildList.GetRecords()->GetCount(); }
  // The row showing a record.
  CXTPReportRow* RowOf(CXTPReportRecord* record) {
    // A record's index is not its row index, because group rows stand between the rows. The search
    // therefore compares record pointers; null means no row shows the record at present.
    CXTPReportRows* rows = bot().m_wndBuildList.GetRows();
    for (int i = 0; i < rows->GetCount(); ++i)
      if (rows->GetAt(i)->GetRecord() == record) return rows->GetAt(i);
    return nullptr;
  }
  // The system form of a native path.
  static std::u16string Sys(const std::string& path) {
    // For example /tmp/t/other.xlsx becomes \tmp\t\other.xlsx, the form in which the view keeps a
    // path chosen in a dialog.
    std::u16string s = W(path);
    for (char16_t& c : s)
      if (c == u'/') c = u'\\';
    return s;
  }
  std::string MakeBook(const std::string& path) {
    const auto r = RunPython(programFolder_, kMakeBook, path);
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value. A failed script is reported and the test goes on.
    EXPECT_EQ(r.status, 0) << r.output;
    return path;
  }
  // A row ready for a manual build or the watch.
  void FillRow(CCmdMessageRecord* row, const char16_t* solution) {
    // Build target, mode and output path are not set here; they come from the defaults of a new
    // row. All of these together get a row past the refusals of RequestManualBuild.
    row->SetCmd(solution);
    row->SetAppCode(u"A01");
    row->SetAppName(u"Tool");
    row->SetModel(u"Tool");
  }
  // Answers file dialogs with `paths` (empty: Cancel) and keeps the requests.
  void AnswerFileDialogs(std::vector<std::u16string> paths) {
    // The hook holds its own copy of the paths and answers every later dialog alike until it is
    // replaced. Returning false for an empty list is what the view sees as Cancel.
    platform::ui::SetFileDialogTestHook(
        [this, paths](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& chosen) {
          dialogs.push_back(r);
          chosen = paths;
          return !paths.empty();
        });
  }
  void RecordShell() {
    // The request is only stored and reported as done, so the size of the vector counts the calls.
    platform::ui::SetShellExecuteTestHook([this](const platform::ui::ShellExecuteRequest& r) {
      shell.push_back(r);
      return true;
    });
  }
  void SetClock(const SYSTEMTIME& now) {
    clock = now;
    // The lambda reads the member at each call, so a later SetClock moves the time of the view at
    // once. Between two calls the time stands still, which makes the timer tests exact.
    bot().m_fnLocalNow = [this] { return clock; };
  }
  void SetPicker(int hour, int minute, int second) {
    // The date part comes from the manual clock, so call SetClock first; before that the clock is
    // all zeros and holds no valid date.
    SYSTEMTIME t = clock;
    t.wHour = static_cast<WORD>(hour);
    t.wMinute = static_cast<WORD>(minute);
    t.wSecond = static_cast<WORD>(second);
    ASSERT_TRUE(bot().m_wndTimePicker.GetSafeHwnd());
    bot().m_wndTimePicker.SetTime(&t);
  }

  // Pumps messages and applies what the worker posted until the job word is 0
  // (the watch's own timer may tick meanwhile and arm its bit again).
  bool WaitJobDone(int ms) {
    // The limit runs on the real steady clock, not on the manual one, which would never reach it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
      MSG msg;
      while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
      }
      // What the worker posts takes effect only when drained on this thread, so the loop drains on
      // each pass beside pumping messages.
      bot().DrainPosted();
      if (bot().JobWord() == 0) {
        // The worker can post between the drain above and the moment its job word turns 0. This
        // second drain picks up those last results, so the log and labels are complete when the
        // caller checks them.
        bot().DrainPosted();
        return true;
      }
      // Tested after the job word, so a job that ends right at the limit still counts as done.
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // The toolbar's update pass over command 415: its check state (-1 without the button).
  int UpdateRunCommand() {
    // Goes through the same update message as the toolbar, so it tests the view's handler and not
    // only its state. The message is sent, not posted: the button already holds its new check
    // state when it is read below.
    CXTPControl* control = nullptr;
    for (CXTPControl* c : bot().m_pToolCtrl)
      if (c && c->GetID() == static_cast<int>(siltra::kCmdRunToggle)) control = c;
    auto* button = dynamic_cast<CXTPControlButton*>(control);
    if (!button) return -1;
    CCmdUI ui(siltra::kCmdRunToggle, control);
    bot().SendMessage(WM_XTP_UPDATECMDUI, 0, reinterpret_cast<LPARAM>(&ui));
    return button->GetChecked() ? 1 : 0;
  }
  // Built from pointer and length, so the text does not depend on a terminator in the log buffer.
  std::u16string LogText() { return std::u16string(bot().LogBuffer().Data(), bot().LogBuffer().Length()); }

  // A member of the fixture, so it is there before SetUp opens the hub and can also show that
  // start-up asked nothing.
  korvath::testing::MessageBoxes boxes;
  std::vector<platform::ui::FileDialogRequest> dialogs;
  std::vector<platform::ui::ShellExecuteRequest> shell;
  // Has no effect on the view until SetClock installs the function that reads it.
  SYSTEMTIME clock{};
};

// ---- start-up, lists and settings

TEST_F(BuildBotView, StartsWithTwentyNewRowsAndItsControls) {
  ASSERT_EQ(RowCount(), 20);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Row(i)->GetNumberValue(1), i + 1);
  CCmdMessageRecord* row = Row(0);
  EXPECT_EQ(S(row->GetGroupTitle()), u"5.자동빌드");
  EXPECT_EQ(row->GetGroupIndex(), 5);
  EXPECT_TRUE(row->IsUse());
  // 18 is also the type read from a book row with "Git"; a row with "Svn" gets 19, as the workbook
  // test shows.
  EXPECT_EQ(row->GetCmdType(), 18u);
  EXPECT_FALSE(row->IsHexValueOn());
  EXPECT_TRUE(row->IsCopyMode());  // rows made at start-up
  EXPECT_TRUE(row->IsRepoUpdate());
  EXPECT_EQ(row->GetCmdCodeLength(), 2);
  EXPECT_EQ(S(row->GetBuildTarget()), u"Win32");
  EXPECT_EQ(S(row->GetBuildMode()), u"Release");
  EXPECT_EQ(S(row->GetModelVersion()), u"${DATE}_${TIME}_${COMMIT_ID}");
  EXPECT_TRUE(row->IsNewGUIType());
  SYSTEMTIME base{};
  EXPECT_EQ(row->GetBaseDate(base), 1);
  EXPECT_DOUBLE_EQ(row->GetSleppTime(), 2.01);
  EXPECT_EQ(S(row->GetVersionFile()), u"inc/version_info.h");
  EXPECT_EQ(S(row->GetOutDir()), u"bin/${BUILDMODE}/${PRJ_NAME}.exe");

  auto& list = bot().m_wndBuildList;
  EXPECT_EQ(list.GetColumns()->GetCount(), 45);
  EXPECT_EQ(list.GetFreezeColumnsCount(), 5);
  EXPECT_EQ(list.GetDragDropFormatName(), u"CMD_SIMUL_REPORT");
  EXPECT_EQ(list.GetDragDropFlags(), static_cast<DWORD>(xtpReportAllowDrop | xtpReportAllowDrag));
  EXPECT_EQ(S(list.GetColumns()->Find(12)->GetCaption()), u"솔루션 파일 등");
  EXPECT_EQ(S(list.GetColumns()->Find(44)->GetCaption()), u"빌드시간");
  EXPECT_EQ(bot().m_wndReleaseList.GetFreezeColumnsCount(), 5);
  EXPECT_EQ(bot().m_wndReleaseList.GetColumns()->GetCount(), 37);

  ASSERT_EQ(bot().m_wndMainTab.GetItemCount(), 2);
  EXPECT_EQ(std::u16string(bot().m_wndMainTab.GetItem(0)->GetCaption()), u"자동빌드(Auto-Build) 설정");
  EXPECT_EQ(std::u16string(bot().m_wndMainTab.GetItem(1)->GetCaption()), u"릴리즈 정보");
  EXPECT_EQ(bot().m_lbl3679.GetWindowText(), u"app/auto_build_log_up.php");
  EXPECT_EQ(bot().m_lbl3659.GetWindowText(), u"빌드 로그 서버");
  EXPECT_EQ(bot().m_chkRun.GetWindowText(), u"자동 빌드 ON");
  EXPECT_EQ(bot().m_btnGo.GetWindowText(), u"GO");
  // The empty web report URL took the web-API base.
  EXPECT_EQ(bot().m_szWebReportUrl, u"http://127.0.0.1:9/api");
  EXPECT_EQ(bot().m_editServer.GetWindowText(), u"http://127.0.0.1:9/api");
  // The value used when the profile has no entry; BuildBotStoredSettings stores 60 to see it
  // replaced.
  EXPECT_EQ(bot().m_nDevenvTimeoutSec, 7200);
  EXPECT_EQ(Words::Armed(bot()), 0);
}

// Writes the profile before the hub opens, so the view meets these values in its normal loading at
// start-up.
class BuildBotStoredSettings : public BuildBotView {
 protected:
  void BeforeHub() override {
    auto& p = platform::AppProfile();
    // The time is one decimal number, hour * 10000 + minute * 100 + second, so 235959 is 23:59:59.
    p.WriteProfileInt(kSection, u"BUILDBOT_AutoBuildHxMxS", 235959);
    // 15 characters and 250 more make 265, well above the limit of 200 that the test expects.
    p.WriteProfileString(kSection, u"BUILDBOT_WebReportUrl", (u"http://reports/" + std::u16string(250, u'x')).c_str());
    p.WriteProfileString(kSection, u"BUILDBOT_BuildLogFilePath", u"C:\\logs\\kept.log");
    p.WriteProfileInt(kSection, u"BUILDBOT_DevenvTimeoutSec", 60);
  }
};

TEST_F(BuildBotStoredSettings, LoadAndSaveTheSixKeys) {
  SYSTEMTIME t{};
  ASSERT_EQ(bot().m_wndTimePicker.GetTime(&t), static_cast<DWORD>(GDT_VALID));
  EXPECT_EQ(t.wHour, 23);
  EXPECT_EQ(t.wMinute, 59);
  EXPECT_EQ(t.wSecond, 59);
  EXPECT_EQ(bot().m_szWebReportUrl.size(), 200u);  // at most 200 characters
  EXPECT_EQ(bot().m_nDevenvTimeoutSec, 60);

  // Only the date matters here, as the base for the time picker; the stored value holds no date.
  SetClock(At(2026, 12, 30, 12, 0, 0));
  SetPicker(7, 8, 9);
  // Closing the hub is what writes the settings; the profile is read only after it.
  CloseHub();
  auto& p = platform::AppProfile();
  // 7 * 10000 + 8 * 100 + 9 = 70809. The number has no leading zero, so a stored time can have
  // fewer than six digits.
  EXPECT_EQ(p.GetProfileInt(kSection, u"BUILDBOT_AutoBuildHxMxS", -1), 70809u);
  // The shortened address is saved, so the long original is gone from the profile after one run.
  EXPECT_EQ(p.GetProfileString(kSection, u"BUILDBOT_WebReportUrl", u"").size(), 200u);
  EXPECT_EQ(p.GetProfileString(kSection, u"BUILDBOT_BuildLogFilePath", u""), u"C:\\logs\\kept.log");
  EXPECT_EQ(p.GetProfileInt(kSection, u"BUILDBOT_DevenvTimeoutSec", -1), 60u);
  EXPECT_EQ(p.GetProfileInt(kSection, u"BUILDBOT_m_bAutoBuilding", -1), 0u);
  EXPECT_EQ(p.GetProfileInt(kSection, u"BUILDBOT_LogFullWndMode", -1), 0u);

  // Minutes and seconds above 59 and hours above 23 are taken modulo.
  p.WriteProfileInt(kSection, u"BUILDBOT_AutoBuildHxMxS", 256199);
  OpenHub();
  ASSERT_EQ(bot().m_wndTimePicker.GetTime(&t), static_cast<DWORD>(GDT_VALID));
  // 256199 splits into 25, 61 and 99: 25 % 24 = 1, 61 % 60 = 1 and 99 % 60 = 39. Nothing is
  // carried over into the next higher unit.
  EXPECT_EQ(t.wHour, 1);
  EXPECT_EQ(t.wMinute, 1);
  EXPECT_EQ(t.wSecond, 39);
}

// ---- the schedule workbook

class BuildBotWithBook : public BuildBotView {
 protected:
  // The file has to lie in the program folder under this name before the hub opens, as the view
  // loads it by itself at start-up.
  void BeforeHub() override { MakeBook(programFolder_ + "/auto_builds.xlsx"); }
};

TEST_F(BuildBotWithBook, ReloadsTheBookAndSavesItBack) {
  ASSERT_EQ(RowCount(), 22);  // two rows of the book, then 20 new ones
  CCmdMessageRecord* first = Row(0);
  EXPECT_EQ(S(first->GetCmd()), u"C:\\src\\app\\app.sln");
  EXPECT_EQ(S(first->GetAppCode()), u"A01");
  EXPECT_EQ(S(first->GetBuildTarget()), u"x64");
  EXPECT_EQ(S(first->GetBuildMode()), u"Debug");
  EXPECT_EQ(S(first->GetOutDir()), u"bin/Debug/Tool.exe");
  EXPECT_EQ(S(first->GetPreCmd()), u"prep.cmd");
  EXPECT_EQ(S(first->GetVersionFile()), u"inc/ver.h");
  EXPECT_EQ(first->GetCmdType(), 18u);
  EXPECT_TRUE(first->IsUse());
  // The second book row has "X" in the use column. It is still loaded, only not in use, unlike the
  // third, which has no command text and is dropped.
  EXPECT_FALSE(Row(1)->IsUse());
  EXPECT_EQ(Row(1)->GetCmdType(), 19u);
  for (int i = 2; i < 22; ++i) {
    // The new rows go on counting after the book: index 2 has number 3 and index 21 has number 22.
    EXPECT_EQ(Row(i)->GetNumberValue(1), i + 1);
    EXPECT_FALSE(Row(i)->IsCopyMode()) << i;  // rows added after a reload
  }

  // One change to a row from the book and one new row filled in, so the save has to rewrite a line
  // as well as add one.
  first->SetAppCode(u"A99");
  Row(2)->SetCmd(u"E:\\new\\new.sln");
  bot().SendMessage(WM_COMMAND, siltra::kCmdExport, 0);  // Ctrl+S's command
  EXPECT_EQ(boxes.Last(), u"Saved");
  EXPECT_EQ(boxes.LastCaption(), u"INFORMATION");
  EXPECT_TRUE(dialogs.empty());  // the book exists: no dialog
  // openpyxl counts cells from 1, so item 11 of the writing script is column 12 here. Data starts
  // at row 6, below the heading in row 5. Row 9 must be empty: the 19 rows still without a command
  // are in the list but not saved. A failed assert ends Python with a non-zero status, which the
  // test checks below.
  const auto r = RunPython(programFolder_, R"PY(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1])["자동 빌드 설정"]
cmds = [ws.cell(row=r, column=12).value for r in range(6, 10)]
assert cmds == ["C:\\src\\app\\app.sln", "D:\\b\\b.sln", "E:\\new\\new.sln", None], cmds
assert ws.cell(row=6, column=13).value == "A99", ws.cell(row=6, column=13).value
assert ws.cell(row=6, column=4).value == "Git", ws.cell(row=6, column=4).value
assert ws.cell(row=6, column=2).value == "O" and ws.cell(row=7, column=2).value == "X"
)PY",
                           programFolder_ + "/auto_builds.xlsx");
  EXPECT_EQ(r.status, 0) << r.output;

  // Reload (379) reads the saved book again: three rows, then 20 new.
  bot().SendMessage(WM_COMMAND, siltra::kCmdRefresh, 0);
  EXPECT_EQ(RowCount(), 23);
  EXPECT_EQ(S(Row(2)->GetCmd()), u"E:\\new\\new.sln");
}

TEST_F(BuildBotView, ImportAndExportAskForTheirFiles) {
  const std::string book = MakeBook(programFolder_ + "/other.xlsx");
  // This book has the expected sheet name but no rows, so the import fails for want of data and
  // not for want of the sheet.
  const std::string empty = programFolder_ + "/empty.xlsx";
  ASSERT_EQ(RunPython(programFolder_,
                      "import sys, openpyxl\nwb = openpyxl.Workbook()\nwb.active.title = '자동 빌드 설정'\n"
                      "wb.save(sys.argv[1])\n",
                      empty)
                .status,
            0);

  AnswerFileDialogs({W(book)});
  bot().SendMessage(WM_COMMAND, siltra::kCmdImport, 0);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_TRUE(dialogs[0].open);
  EXPECT_EQ(dialogs[0].initialName, u"auto_builds.xlsx");
  ASSERT_EQ(dialogs[0].filters.size(), 3u);
  EXPECT_EQ(dialogs[0].filters[0].first, u"Comand Excel File(*.xlsx)");
  EXPECT_EQ(dialogs[0].filters[1].second, u"*.txt;*.csv");
  EXPECT_EQ(boxes.Last(), u"성공적으로 불러들였습니다");
  EXPECT_EQ(boxes.LastCaption(), u"INFORMATION");
  EXPECT_EQ(RowCount(), 22);
  // A successful import makes the chosen file the current workbook; the empty one further down
  // does not.
  EXPECT_EQ(bot().m_szWorkbookPath, Sys(book));

  AnswerFileDialogs({W(empty)});
  bot().SendMessage(WM_COMMAND, siltra::kCmdImport, 0);
  EXPECT_EQ(boxes.Last(), u"불러들인 데이터가 없습니다");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  EXPECT_EQ(bot().m_szWorkbookPath, Sys(book));  // kept
  EXPECT_EQ(RowCount(), 20);                     // a book without rows: the list emptied, 20 new rows

  // Export to a workbook path that names no file: the save dialog; Cancel ends it.
  bot().m_szWorkbookPath = programFolderW_ + u"missing.xlsx";
  dialogs.clear();
  // Kept to show that Cancel ends the export silently, without adding a box.
  const size_t shown = boxes.shown.size();
  AnswerFileDialogs({});
  bot().SendMessage(WM_COMMAND, siltra::kCmdExport, 0);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_FALSE(dialogs[0].open);
  EXPECT_EQ(dialogs[0].defaultExt, u"xls");
  EXPECT_EQ(dialogs[0].initialName, u"auto_builds.xlsx");
  EXPECT_EQ(dialogs[0].filters[0].first, u"Excel Files (*.xls;*.xlsx)");
  EXPECT_EQ(boxes.shown.size(), shown);
  const std::string saved = programFolder_ + "/saved.xlsx";
  AnswerFileDialogs({W(saved)});
  bot().SendMessage(WM_COMMAND, siltra::kCmdExport, 0);
  EXPECT_EQ(boxes.Last(), u"Saved");
  EXPECT_FALSE(korvath::testing::ReadFile(saved).empty());

  // The release page saves nothing.
  bot().m_wndMainTab.SetCurSel(1);
  bot().SendMessage(WM_COMMAND, siltra::kCmdExport, 0);
  EXPECT_EQ(boxes.Last(), u"Failed");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  // Its import asks for a string table and loads nothing.
  dialogs.clear();
  AnswerFileDialogs({W(book)});
  bot().SendMessage(WM_COMMAND, siltra::kCmdImport, 0);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].initialName, u"String_Table_Matching.xlsx");
  EXPECT_TRUE(dialogs[0].multiSelect);
  EXPECT_EQ(RowCount(), 20);
  // Back to the build page, since the refusals below are those of its import and reload.
  bot().m_wndMainTab.SetCurSel(0);

  // While a job runs the rows are the worker's: no import, no reload.
  Words::Job(bot()) = siltra::kJobManual;
  dialogs.clear();
  bot().SendMessage(WM_COMMAND, siltra::kCmdImport, 0);
  EXPECT_TRUE(dialogs.empty());
  EXPECT_EQ(boxes.Last(), u"빌드가 진행중이거나 감시중입니다.");
  bot().SendMessage(WM_COMMAND, siltra::kCmdRefresh, 0);
  EXPECT_EQ(boxes.Last(), u"빌드가 진행중이거나 감시중입니다.");
  EXPECT_EQ(RowCount(), 20);
  Words::Job(bot()) = 0;
}

// ---- drops and the command cell

TEST_F(BuildBotView, DropsAddSolutionAndProjectRowsOnly) {
  // Three things at once: the extension is compared without regard to case, the text file is
  // passed over without a message because others were accepted, and both kinds of path separator
  // are understood. The accepted files land at index 20 and 21, after the 20 rows from start-up.
  bot().OnDroppedFiles({u"/work/app/App.VCXPROJ", u"/work/app/readme.txt", u"C:\\old\\Old.vcproj"});
  ASSERT_EQ(RowCount(), 22);
  CCmdMessageRecord* row = Row(20);
  EXPECT_EQ(row->GetNumberValue(1), 21);
  EXPECT_EQ(S(row->GetCommandTitle()), u"App.VCXPROJ");
  EXPECT_EQ(S(row->GetCmd()), u"/work/app/App.VCXPROJ");
  // The folder keeps its last separator, and keeps it as it was in the dropped path.
  EXPECT_EQ(S(row->GetSrcDir()), u"/work/app/");
  EXPECT_TRUE(row->IsCopyMode());
  EXPECT_EQ(S(row->GetBuildTarget()), u"Win32");
  EXPECT_EQ(S(Row(21)->GetSrcDir()), u"C:\\old\\");
  EXPECT_EQ(Row(21)->GetNumberValue(1), 22);
  EXPECT_TRUE(boxes.shown.empty());

  // Only the last extension counts, so two.sln.txt is no solution. With nothing accepted there is
  // one message for the whole drop, naming the second of the two files.
  bot().OnDroppedFiles({u"/a/one.txt", u"/a/two.sln.txt"});
  EXPECT_EQ(RowCount(), 22);
  EXPECT_EQ(boxes.Last(), u"솔루션 파일만 가능합니다.\n------\n/a/two.sln.txt");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");

  Words::Job(bot()) = siltra::kJobManual;
  // A file that would be accepted at any other time, so the refusal can only come from the job
  // word.
  bot().OnDroppedFiles({u"/work/b.sln"});
  EXPECT_EQ(RowCount(), 22);
  EXPECT_EQ(boxes.Last(), u"빌드가 진행중이거나 감시중입니다.");
  Words::Job(bot()) = 0;
}

TEST_F(BuildBotView, CommandCellButtonsChooseAFileOrAskToBuild) {
  auto& list = bot().m_wndBuildList;
  CXTPReportRow* row = RowOf(Row(0));
  ASSERT_NE(row, nullptr);
  CXTPReportColumn* column = list.GetColumns()->Find(12);
  CXTPReportRecordItemControls* controls = row->GetRecord()->GetItem(12)->GetItemControls();
  // Finds a button by its icon number and not by its position, so the order of the buttons in the
  // cell does not matter; null if the icon is not there.
  auto button = [&](int icon) -> CXTPReportRecordItemControl* {
    for (int i = 0; i < controls->GetSize(); ++i)
      if (controls->GetAt(i)->GetIconIndex(0) == icon) return controls->GetAt(i);
    return nullptr;
  };
  const std::string solution = korvath::testing::WriteFile(programFolder_ + "/src/Tool.sln", "sln");
  AnswerFileDialogs({W(solution)});
  list.ClickItemControl(row, column, button(1));  // "Run "
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].defaultExt, u"*.sln");
  EXPECT_EQ(dialogs[0].initialName, u"*.sln");
  EXPECT_EQ(dialogs[0].filters[0].first, u"Solution Files (*.sln)");
  EXPECT_EQ(S(Row(0)->GetCmd()), Sys(solution));
  EXPECT_TRUE(boxes.shown.empty());

  // "Copy " and "+ " ask for the manual build of the row (No here).
  FillRow(Row(0), W(solution).c_str());
  boxes.answer = IDNO;
  for (int icon : {3, 2}) {
    list.ClickItemControl(row, column, button(icon));
    ASSERT_FALSE(boxes.shown.empty()) << icon;
    EXPECT_EQ(boxes.LastCaption(), u"QUESTION") << icon;
    boxes.shown.clear();
  }
  // Answering No must leave no packet behind, or the worker would have something to build.
  EXPECT_EQ(bot().SinglePacket(), nullptr);
}

// ---- GO and the context commands

TEST_F(BuildBotView, GoOpensTheBuildLogList) {
  RecordShell();
  bot().m_editServer.SetWindowText(u"reports.example:8080/base");
  bot().SendMessage(WM_COMMAND, MAKEWPARAM(siltra::kButtonGoId, BN_CLICKED),
                    reinterpret_cast<LPARAM>(bot().m_btnGo.GetSafeHwnd()));
  ASSERT_EQ(shell.size(), 1u);
  EXPECT_EQ(shell[0].operation, u"open");
  EXPECT_EQ(shell[0].file, u"http://reports.example:8080/base/app/auto_build_log_list.php");
  EXPECT_EQ(shell[0].show, SW_SHOWNORMAL);

  // No URL and no web-API base: the message, nothing opened.
  std::free(settings_.web_api_url);
  settings_.web_api_url = nullptr;
  bot().m_editServer.SetWindowText(u"");
  bot().SendMessage(WM_COMMAND, MAKEWPARAM(siltra::kButtonGoId, BN_CLICKED),
                    reinterpret_cast<LPARAM>(bot().m_btnGo.GetSafeHwnd()));
  // Still the one request from the first click.
  EXPECT_EQ(shell.size(), 1u);
  EXPECT_EQ(boxes.Last(), u"서버 주소가 없습니다.");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
}

TEST_F(BuildBotView, ContextCommandsOpenTheCellFolderOrBuildTheRow) {
  RecordShell();
  const std::string folder = programFolder_ + "/src";
  const std::string file = korvath::testing::WriteFile(folder + "/Tool.sln", "sln");
  auto& list = bot().m_wndBuildList;
  // Sets by hand what a right click on a cell would leave behind; OnContextCommand works from
  // these three values. Row and column are positions in the list, so the column goes through
  // Find(22)->GetIndex() and is not simply 22.
  bot().m_nClickedList = siltra::kBuildListId;
  bot().m_nClickedRow = RowOf(Row(0))->GetIndex();
  bot().m_nClickedColumn = list.GetColumns()->Find(22)->GetIndex();  // source folder

  // The folder and the file both exist on disk. In the third case the cell already ends in a
  // slash, so that one is kept and no backslash is added.
  struct Case {
    std::u16string cell, opened;
  } cases[] = {
      {W(folder), W(folder) + u"\\"},                  // a folder: itself
      {W(file), W(folder) + u"\\"},                    // a file: its folder
      {u"  " + W(folder) + u"/  ", W(folder) + u"/"},  // trimmed, one separator
  };
  for (const Case& c : cases) {
    Row(0)->SetSrcDir(c.cell.c_str());
    shell.clear();
    bot().OnContextCommand(1349);
    ASSERT_EQ(shell.size(), 1u) << platform::WideToUtf8(c.cell);
    EXPECT_EQ(shell[0].file, c.opened);
    EXPECT_EQ(shell[0].operation, u"open");
  }
  Row(0)->SetSrcDir(u"");
  shell.clear();
  // The row itself is still valid; an empty cell alone gives the message and opens nothing.
  bot().OnContextCommand(1349);
  EXPECT_TRUE(shell.empty());
  EXPECT_EQ(boxes.Last(), u"선택된 셀의 값이 없습니다");

  // The build commands of the sub-menus ask for the manual build of the row.
  FillRow(Row(0), W(file).c_str());
  boxes.answer = IDNO;
  // Nine commands lead to the same question, each exactly once. The answer No keeps a build from
  // starting, which would turn the next command into a refusal.
  for (UINT id : {866u, 1356u, 1350u, 1348u, 1318u, 1319u, 374u, 783u, 639u}) {
    boxes.shown.clear();
    bot().OnContextCommand(id);
    ASSERT_EQ(boxes.shown.size(), 1u) << id;
    EXPECT_EQ(boxes.LastCaption(), u"QUESTION") << id;
  }
  boxes.shown.clear();
  bot().OnContextCommand(1234);  // others do nothing
  EXPECT_TRUE(boxes.shown.empty());
}

// ---- manual builds

TEST_F(BuildBotView, ManualBuildRefusalsAndTheQuestion) {
  // The set-up lambdas capture this pointer by reference, so each one works on the record made for
  // its own turn of the loop, although the table is built while the pointer is still null.
  CCmdMessageRecord* row = nullptr;
  std::unique_ptr<CCmdMessageRecord> fresh;
  struct Case {
    const char* what;
    std::function<void()> setUp;
    std::u16string message;
  } cases[] = {
      {"busy", [&] { Words::Job(bot()) = siltra::kJobAutomatic; },
       u"자동 빌드 혹은 수동 빌드가 동작중입니다.\n다음에 다시 시도해 주세요"},
      {"armed", [&] { Words::Armed(bot()) = siltra::kJobAutomatic; },
       u"자동 빌드 혹은 수동 빌드가 동작중입니다.\n다음에 다시 시도해 주세요"},
      {"no command, no type", [&] { row->SetCmdType(0); }, u"Command is empty. Please fill command text"},
      {"no command", [&] {}, u"파일을 선택하지 않았거나, 앱코드/빌드 모드/프로젝트명/출력물경로 등을 입력해 주세요"},
      {"no app code", [&] { FillRow(row, u"C:\\a.sln"), row->SetAppCode(u"  "); },
       u"파일을 선택하지 않았거나, 앱코드/빌드 모드/프로젝트명/출력물경로 등을 입력해 주세요"},
      {"no output", [&] { FillRow(row, u"C:\\a.sln"), row->SetOutDir(u""); },
       u"파일을 선택하지 않았거나, 앱코드/빌드 모드/프로젝트명/출력물경로 등을 입력해 주세요"},
  };
  for (const Case& c : cases) {
    Words::Job(bot()) = 0;
    Words::Armed(bot()) = 0;
    // NewBuildRecord hands over a record that is in no list, so the test owns it; the reset frees
    // the one from the turn before.
    fresh.reset(row = bot().NewBuildRecord(1, true, u"", u"", u""));
    // Runs after the reset of both words and on a fresh record, so each case differs from a new
    // row only by its own change. The first two rows have no command either, yet get the busy
    // message: that check comes before those of the fields. An app code of two spaces counts as
    // empty.
    c.setUp();
    boxes.shown.clear();
    bot().RequestManualBuild(row);
    ASSERT_EQ(boxes.shown.size(), 1u) << c.what;
    EXPECT_EQ(boxes.Last(), c.message) << c.what;
    EXPECT_EQ(boxes.LastCaption(), u"ERROR") << c.what;
    EXPECT_EQ(bot().SinglePacket(), nullptr) << c.what;
  }
  Words::Job(bot()) = 0;
  Words::Armed(bot()) = 0;

  fresh.reset(row = bot().NewBuildRecord(1, true, u"", u"", u""));
  // The blanks around the path are gone in the question below, while the placeholders of the
  // output path are shown unexpanded.
  FillRow(row, u"  C:\\src\\app.sln ");
  boxes.answer = IDNO;
  boxes.shown.clear();
  bot().RequestManualBuild(row);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.Last(),
            u"명령어를 실행할까요 ?\n\n앱코드 : A01 / Tool\n프로젝트 : Tool / Win32|Release\n파일 : C:\\src\\app.sln\n"
            u"출력 : bin/${BUILDMODE}/${PRJ_NAME}.exe\n\n(수동빌드시, 결과는 서버에 전송되지 않습니다)");
  EXPECT_EQ(boxes.LastCaption(), u"QUESTION");
  EXPECT_EQ(bot().SinglePacket(), nullptr);
  // After No the job word is untouched, so another request can follow at once.
  EXPECT_EQ(Words::Job(bot()), 0);
}

// ---- the watch

TEST_F(BuildBotView, ArmingNeedsRowsInUseWithACommand) {
  // Each of the two rows misses one condition: the first is in use but has only blanks as its
  // command, the second has a command but is not in use. The other 18 have no command at all.
  Row(0)->SetCmd(u"   ");
  Row(1)->SetCmd(u"C:\\a.sln");
  Row(1)->SetCheckValue(3, 0);  // not in use
  bot().ToggleAutoBuild(true);
  EXPECT_EQ(boxes.Last(), u"스케줄이 없습니다\n먼저 스케줄을 등록해 주세요");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  EXPECT_EQ(Words::Armed(bot()), 0);
  // The check box has to fall back too, or it would show a watch that is not running.
  EXPECT_EQ(bot().m_chkRun.GetCheck(), BST_UNCHECKED);
  EXPECT_FALSE(bot().m_bWatchOn);
}

TEST_F(BuildBotView, ManualBuildReachesTheWorker) {
  CCmdMessageRecord* row = Row(0);
  // A path that does not exist, so the worker goes its whole way without a real build.
  FillRow(row, u"C:\\no\\such\\app.sln");
  boxes.answer = IDYES;
  bot().RequestManualBuild(row);
  ASSERT_EQ(boxes.LastCaption(), u"QUESTION");
  ASSERT_TRUE(WaitJobDone(10000));
  // The worker ran the single packet: no devenv here, so the build is skipped.
  EXPECT_NE(LogText().find(u"* Skip build"), std::u16string::npos) << platform::WideToUtf8(LogText());
  EXPECT_EQ(bot().SinglePacket(), nullptr);  // freed by the worker
  EXPECT_EQ(Words::Armed(bot()), 0);
  EXPECT_EQ(std::u16string(bot().m_pLogPage->GetCaption()), u"로그 텍스트(Logs-Text)) @R=0");
}

TEST_F(BuildBotView, WatchArmedAtTenForNineRunsTheNextMorning) {
  // Ten o'clock against a picker at nine: the time has passed for today, so the first run must
  // fall on the next day.
  SetClock(At(2026, 12, 30, 10, 0, 0));
  SetPicker(9, 0, 0);
  FillRow(Row(0), u"C:\\no\\such\\app.sln");
  // This one text makes the count of preceding commands in the start question 1, though two rows
  // are to be built.
  Row(0)->SetTextValue(37, u"prep.cmd");
  FillRow(Row(1), u"C:\\no\\such\\two.sln");
  // Stored before the watch is armed, because the upload context checked further down is filled by
  // then.
  platform::AppProfile().WriteProfileString(kSection, u"TOOL_UploadPwd", u"00112233445566778899aabbccddeeff");
  boxes.answer = IDYES;
  bot().SendMessage(WM_COMMAND, MAKEWPARAM(siltra::kCheckRunId, BN_CLICKED),
                    reinterpret_cast<LPARAM>(bot().m_chkRun.GetSafeHwnd()));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(
      boxes.Last(),
      u"자동 빌드 모드 감시를 시작할까요?\n------------------\n전체 빌드 개수: 2\n자동 빌드 시간: 2026-12-31 "
      u"09:00:00\n------------------\n업로드 서버 : http://127.0.0.1:9/api/app/auto_build_log_up.php\n전처리 명령 "
      u"포함: 1\n------------------\n\nStart?");
  EXPECT_EQ(boxes.LastCaption(), u"QUESTION");
  EXPECT_EQ(Words::Armed(bot()), siltra::kJobAutomatic);
  EXPECT_TRUE(bot().IsRunCommandChecked());
  EXPECT_EQ(UpdateRunCommand(), 1);
  EXPECT_EQ(bot().m_chkRun.GetCheck(), BST_CHECKED);
  EXPECT_EQ(bot().m_lblCount.GetWindowText(), u"-1/2");
  EXPECT_EQ(bot().m_lblValue.GetWindowText(), u"0.0/0.0");
  // The list is locked and the time picker off while armed.
  auto& list = bot().m_wndBuildList;
  EXPECT_FALSE(list.IsAllowEdit());
  EXPECT_FALSE(list.GetReportHeader()->IsAllowColumnSort());
  EXPECT_EQ(list.GetDragDropFlags(), 0u);
  EXPECT_FALSE(bot().m_wndTimePicker.IsWindowEnabled());
  // A resize lays the toolbar out again: the picker stays locked.
  CRect area;
  hub().GetWindowRect(&area);
  hub().MoveWindow(0, 0, area.Width() + 40, area.Height(), TRUE);
  bot().DrainPosted();
  EXPECT_FALSE(bot().m_wndTimePicker.IsWindowEnabled());
  // What the uploads take: the URL, the run settings, a copy of the login record, the password.
  EXPECT_EQ(bot().m_uploadCtx.webReportUrl, u"http://127.0.0.1:9/api");
  // The context points at the settings themselves, so they must live as long as the watch; the
  // login record is a copy of its own.
  EXPECT_EQ(bot().m_uploadCtx.settings, &settings_);
  EXPECT_EQ(bot().m_uploadCtx.login.user_idx, user_.user_idx);
  EXPECT_EQ(bot().m_uploadCtx.uploadPassword, "00112233445566778899aabbccddeeff");

  // The tick is called directly, so it sees exactly the time of the manual clock.
  bot().OnToolTimer(siltra::kWatchTimerId);
  // From 10:00 to 09:00 the next day are 23 hours. The remaining time is written without leading
  // zeros, the clock time in brackets with them.
  EXPECT_EQ(bot().m_lblStatus.GetWindowText(), u"남은시간:23:0:0 (12-30 10:00:00)");
  EXPECT_EQ(bot().JobWord(), 0);

  // Armed: no manual build, no drop, no reload.
  boxes.shown.clear();
  bot().RequestManualBuild(Row(0));
  EXPECT_EQ(boxes.Last(), u"자동 빌드 혹은 수동 빌드가 동작중입니다.\n다음에 다시 시도해 주세요");
  bot().OnDroppedFiles({u"/w/x.sln"});
  EXPECT_EQ(boxes.Last(), u"빌드가 진행중이거나 감시중입니다.");

  // The next morning, with the ticks around nine missed: the run starts late.
  SetClock(At(2026, 12, 31, 8, 59, 58));
  // Two seconds too early: the tick must not start anything.
  bot().OnToolTimer(siltra::kWatchTimerId);
  EXPECT_EQ(bot().JobWord(), 0);
  SetClock(At(2026, 12, 31, 9, 0, 5));
  bot().OnToolTimer(siltra::kWatchTimerId);
  // Other bits may be set in the word too, so only the bit of the automatic job is compared.
  EXPECT_EQ(bot().JobWord() & siltra::kJobAutomatic, siltra::kJobAutomatic);
  ASSERT_TRUE(WaitJobDone(10000));
  EXPECT_NE(LogText().find(u"* Skip build"), std::u16string::npos) << platform::WideToUtf8(LogText());
  // The watch stays armed for the next day; no second run today.
  bot().OnToolTimer(siltra::kWatchTimerId);
  EXPECT_EQ(Words::Armed(bot()), siltra::kJobAutomatic);
  EXPECT_EQ(bot().JobWord(), 0);
  // The next run is counted from the planned nine o'clock and not from the late start at 09:00:05,
  // so a delay does not add up from day to day.
  EXPECT_EQ(siltra::WatchTimeText(bot().m_nNextRunTime), u"2027-01-01 09:00:00");
  // 24 hours less the 5 seconds already past nine leave 23:59:55.
  EXPECT_EQ(bot().m_lblStatus.GetWindowText(), u"남은시간:23:59:55 (12-31 09:00:05)");

  // Off again, asked first.
  boxes.shown.clear();
  // The toolbar command and the check box lead to the same switch. The answer is still Yes from
  // the start of the test, so the watch goes off.
  bot().SendMessage(WM_COMMAND, siltra::kCmdRunToggle, 0);
  EXPECT_EQ(boxes.Last(), u"자동 빌드 감시모드를 해제할까요?\n(Stop Auto-Build mode?)");
  EXPECT_FALSE(bot().m_bWatchOn);
  EXPECT_EQ(Words::Armed(bot()), 0);
  EXPECT_EQ(bot().m_chkRun.GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(UpdateRunCommand(), 0);
  EXPECT_TRUE(list.IsAllowEdit());
  EXPECT_TRUE(list.GetReportHeader()->IsAllowColumnSort());
  EXPECT_EQ(list.GetDragDropFormatName(), u"PLUGIN_WORD");
  EXPECT_EQ(list.GetDragDropFlags(), static_cast<DWORD>(xtpReportAllowDrop | xtpReportAllowDrag));
  EXPECT_TRUE(bot().m_wndTimePicker.IsWindowEnabled());
}

TEST_F(BuildBotView, StartQuestionAnsweredNoLeavesTheWatchOff) {
  FillRow(Row(0), u"C:\\a.sln");
  boxes.answer = IDNO;
  bot().ToggleAutoBuild(true);
  EXPECT_EQ(boxes.LastCaption(), u"QUESTION");
  EXPECT_FALSE(bot().m_bWatchOn);
  EXPECT_EQ(Words::Armed(bot()), 0);
  EXPECT_EQ(bot().m_chkRun.GetCheck(), BST_UNCHECKED);
  EXPECT_TRUE(bot().m_wndBuildList.IsAllowEdit());
}

// Leaves the profile as if the hub had last been closed with the watch on, and a book with
// something to build.
class BuildBotArmedAtStart : public BuildBotView {
 protected:
  void BeforeHub() override {
    MakeBook(programFolder_ + "/auto_builds.xlsx");
    platform::AppProfile().WriteProfileInt(kSection, u"BUILDBOT_m_bAutoBuilding", 2);
    // Stands for 03:00:00: 30000 is 3 * 10000, with no minutes or seconds.
    platform::AppProfile().WriteProfileInt(kSection, u"BUILDBOT_AutoBuildHxMxS", 30000);
  }
};

TEST_F(BuildBotArmedAtStart, RestoresTheWatchWithoutAsking) {
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_TRUE(bot().m_bWatchOn);
  EXPECT_EQ(Words::Armed(bot()), siltra::kJobAutomatic);
  EXPECT_EQ(bot().m_chkRun.GetCheck(), BST_CHECKED);
  // The book has one row in use and one not, and its third has no command; the 20 new rows are
  // empty. That leaves one packet.
  EXPECT_EQ(bot().Packets().size(), 1u);  // the one row in use with a command
  EXPECT_FALSE(bot().m_wndBuildList.IsAllowEdit());
  CloseHub();
  // Closing while armed must keep the mode, so that the next start takes up the watch again.
  EXPECT_EQ(platform::AppProfile().GetProfileInt(kSection, u"BUILDBOT_m_bAutoBuilding", -1), 2u);
  EXPECT_EQ(platform::AppProfile().GetProfileInt(kSection, u"BUILDBOT_AutoBuildHxMxS", -1), 30000u);
}

TEST_F(BuildBotWithBook, ShownInTheHubWithItsListBelowTheStatusRow) {
  SetClock(At(2026, 12, 30, 10, 0, 0));
  SetPicker(9, 0, 0);
  // Fills the first row from the book with the values of a complete one, so the watch has a row to
  // start with.
  FillRow(Row(0), u"C:\\src\\app\\app.sln");
  boxes.answer = IDYES;
  bot().ToggleAutoBuild(true);
  bot().OnToolTimer(siltra::kWatchTimerId);
  CRect view, list, tab;
  bot().GetWindowRect(&view);
  bot().m_wndBuildList.GetWindowRect(&list);
  bot().m_wndMainTab.GetWindowRect(&tab);
  EXPECT_TRUE(bot().m_wndBuildList.IsWindowVisible());
  EXPECT_GE(tab.top - view.top, 42 + 24);  // below the toolbar and the status row
  // Guards against a list squeezed to nothing by the layout, which would still count as visible.
  EXPECT_GT(list.Height(), 100);
  EXPECT_LE(list.right, view.right);
  const QImage shot = korvath::testing::GrabImage(hub().GetSafeHwnd());
  ASSERT_FALSE(shot.isNull());
  // KORVATH_SHOT_DIR: where a person looking at the view wants the picture.
  if (const char* dir = std::getenv("KORVATH_SHOT_DIR")) shot.save(QString::fromUtf8(dir) + "/bbview_armed.png");
}

}  // namespace

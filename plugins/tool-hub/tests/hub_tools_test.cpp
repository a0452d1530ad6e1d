// The hub's one-shot tools end to end: the parameter dialog as each tool sets
// it up, the user's rows and OK, the framework's report function run for real
// (test-made Git repositories, workbooks made by the workbook layer or
// openpyxl and read back by openpyxl), the result boxes and the shell's
// "open", and what each tool remembers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "file_checks.h"
#include "git_repo_fixture.h"
#include "message_boxes.h"
#include "platform/base/codepage.h"
#include "platform/kits/workbook.h"
#include "platform/sys/profile.h"
#include "platform/ui/shell.h"
#include "siltra_test_hub.h"
#include "test_env.h"
#include "test_helpers.h"
#include "tool_params.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::MessageBoxes;
using korvath::testing::W;
using korvath::testing::WriteFile;

// Profile section that holds the hub's remembered texts. The helper Profile() and the direct write
// that clears a key both go through it, so a read and a write of the same key name meet.
constexpr char16_t kSection[] = u"Settings";

// Turns the hub's UTF-16 texts into UTF-8, for gtest's failure messages and for std::filesystem
// paths.
std::string U8(const std::u16string& s) { return platform::WideToUtf8(s); }

// How the hub set the dialog up, taken before it is shown.
struct DialogSetUp {
  // Texts are copied out of the dialog, so they can still be compared after the dialog object is
  // gone.
  std::u16string text, ask, skipCaption, sumCaption, dataFile;
  // Every number starts at -1. A dialog that was not opened therefore fails the comparisons, even
  // those that expect 0, such as the sector kind of the cell merge.
  int format = -1, keyWidth = -1, valueWidth = -1, blankRows = -1, dataType = -1, sectorKind = -1;
  char16_t nameSep = 0, fieldSep = 0;
  // BOOL is an int, so -1 is neither TRUE nor FALSE and shows that the box state was not read.
  BOOL skip = -1, sum = -1;
  SYSTEMTIME base{};
};

// What the user does in the dialog: loads `rows` (unless empty), sets the
// data file and the base date when given, then OK (the dialog's question
// answered by the box recorder) or cancel.
struct UserInput {
  // Written in the dialog's own row syntax, for example `name=value; name=value` for the tools
  // whose name separator is '='. Left empty, the rows the hub loaded stay as they are, and OK is
  // pressed on those.
  std::u16string rows;
  std::u16string dataFile;
  // Only borrowed: the SYSTEMTIME must outlive the Run call. Null leaves the base date the hub
  // chose.
  const SYSTEMTIME* date = nullptr;
  bool cancel = false;
};

// Gives each test a temp folder and a recorder for shell requests, on top of the open hub of the
// base fixture. Most tests prepare input files, run one command through Run and then compare four
// things: the dialog's set-up, the boxes shown, the recorded "open" and the texts kept in memory
// and in the profile.
class HubToolsTest : public siltra_test::HubFixture {
 protected:
  void SetUp() override {
    siltra_test::HubFixture::SetUp();
    dir_ = korvath::testing::MakeTempDir("hub-tools");
    // Takes the place of the real shell, so no program starts. Each request is kept as operation,
    // bar, path: "open|" is five characters, which is why the tests get the path with substr(5).
    // Returning true reports success to the caller.
    platform::ui::SetShellExecuteTestHook([this](const platform::ui::ShellExecuteRequest& r) {
      opened_.push_back(r.operation + u"|" + r.file);
      return true;
    });
  }
  void TearDown() override {
    // The hook captures this fixture, so it has to go before the fixture does.
    platform::ui::SetShellExecuteTestHook(nullptr);
    siltra_test::HubFixture::TearDown();
  }

  // Runs command `id` with the dialog answered as `input`; the dialog's set-up.
  DialogSetUp Run(int id, const UserInput& input) {
    // Both locals are filled by reference from the handler below. That works because the handler
    // runs inside RunHubCommand and is removed again before Run returns.
    DialogSetUp setUp;
    bool acted = false;
    // Replaces the hub's way of showing the dialog. The members are read first, since loading the
    // user's rows and pressing OK may change them. Only then is the dialog really shown.
    hub().paramDialog = [&](CParameterEditDlg& dlg) {
      setUp.text = dlg.m_paramText.GetString();
      setUp.format = dlg.m_layout.format;
      setUp.nameSep = dlg.m_layout.nameSep;
      setUp.fieldSep = dlg.m_layout.fieldSep;
      setUp.keyWidth = dlg.m_nSectorColWidth;
      setUp.valueWidth = dlg.m_nMainColWidth;
      setUp.blankRows = dlg.m_nInitEmptyRows;
      setUp.dataType = dlg.m_nDataType;
      setUp.sectorKind = dlg.m_nSectorKind;
      setUp.ask = dlg.m_askMsg.GetString();
      setUp.skipCaption = dlg.m_skipRedundantText.GetString();
      setUp.sumCaption = dlg.m_sumText.GetString();
      setUp.skip = dlg.m_bSkipRedundant;
      setUp.sum = dlg.m_bDataSumOn;
      setUp.base = dlg.m_baseDate;
      setUp.dataFile = dlg.m_dataFilePath.GetString();
      // Has to be queued before DoModal, which does not return until the dialog ends. The action
      // then runs from the dialog's own event loop.
      WhenShown(dlg, [&] {
        acted = true;
        // Cancel leaves before any row, path or date is touched, so the input's other fields have
        // no effect together with it.
        if (input.cancel) {
          dlg.EndDialog(IDCANCEL);
          return;
        }
        // Goes through the dialog's own parser, so separators and tick marks are read by the real
        // code and not set up by the test.
        if (!input.rows.empty()) dlg.ParseParamsText(input.rows.c_str(), 0);
        // A dialog whose path edit has no window skips this step, so the same helper serves tools
        // with and without a data file.
        if (!input.dataFile.empty() && dlg.GetPathEdit()->GetSafeHwnd())
          dlg.GetPathEdit()->SetPath(input.dataFile.c_str());
        // Looked up by control id; where the dialog has no date control the date is left alone.
        if (input.date)
          if (auto* date = static_cast<CDateTimeCtrl*>(dlg.GetDlgItem(IDC_PARAM_EDIT_DATE))) date->SetTime(input.date);
        // Calls the OK handler directly. The question it asks is answered by the MessageBoxes
        // object of the running test, which must exist before Run. That question is the first box
        // recorded, and what the hub says afterwards is the second.
        dlg.OnBnClickedOk();
        // If OK did not close the dialog, DoModal would go on waiting and the test would hang. The
        // failure is recorded and the dialog ended as cancelled instead.
        if (::IsWindow(dlg.m_hWnd) && ::IsWindowVisible(dlg.m_hWnd)) {
          ADD_FAILURE() << "the dialog is still open";
          dlg.EndDialog(IDCANCEL);
        }
      });
      // The hub gets the real result of the dialog and goes on with OK or cancel by itself.
      return dlg.DoModal();
    };
    hub().RunHubCommand(id);
    // Catches a command that opened no dialog, in which case the set-up holds nothing but its
    // start values.
    EXPECT_TRUE(acted) << id;
    // The handler refers to locals of this call, so it must not stay behind for a later command.
    hub().paramDialog = nullptr;
    return setUp;
  }

  // Runs `act` once the dialog's window shows (polled through the event loop).
  static void WhenShown(CParameterEditDlg& dlg, std::function<void()> act) {
    // The function is shared with its own timers: it captures the pointer that owns it. Such a
    // ring would not free itself, so each way out empties the function.
    auto poll = std::make_shared<std::function<void(int)>>();
    *poll = [&dlg, act, poll](int left) {
      // IsWindow comes first because the dialog has no window until DoModal has made one.
      if (::IsWindow(dlg.m_hWnd) && ::IsWindowVisible(dlg.m_hWnd)) {
        // Emptying *poll destroys the running lambda together with its captured `act`. The copy on
        // the stack is what remains valid to call afterwards.
        const auto run = act;
        *poll = nullptr;
        // Runs after the poll is emptied, so a nested event loop opened by the action, such as a
        // message box, cannot start it a second time.
        run();
        return;
      }
      // Starting from 250 with 20 ms between tries, the dialog gets about 5 seconds to appear.
      if (left > 0)
        QTimer::singleShot(20, [poll, left] {
          // Calling an empty std::function throws, so a timer that fires after the poll has ended
          // must do nothing.
          if (*poll) (*poll)(left - 1);
        });
      else
        *poll = nullptr;
    };
    // A delay of 0 still waits for the event loop, so the first look does not happen before
    // DoModal has begun.
    QTimer::singleShot(0, [poll] {
      if (*poll) (*poll)(250);
    });
  }

  std::u16string Profile(const char16_t* key) {
    return platform::AppProfile().GetProfileString(kSection, key, u"<none>");
  }

  // Runs python3 with `script` on `arg`; its output, the exit status in *rc.
  std::string Python(const std::string& script, const std::string& arg, int* rc) {
    // Each call writes check.py anew, so a test may run several scripts one after the other.
    const std::string path = WriteFile(dir_ + "/check.py", script);
    // The error stream is joined to the output, so a failed Python assert shows its traceback in
    // the test's message. Script path and argument stand in single quotes and must not contain one
    // themselves.
    return korvath::testing::Shell("/usr/bin/python3 '" + path + "' '" + arg + "' 2>&1", rc);
  }

  // Holds the inputs, the results and check.py of one test. Some tests search it for what a tool
  // produced, so their inputs are named not to match.
  std::string dir_;
  // One entry per shell request, in order. Its size shows whether a result was offered and
  // accepted.
  std::vector<std::u16string> opened_;
};

SYSTEMTIME At(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
  return korvath::testing::SysTime(y, m, d, h, mi, s);
}

// ---- weekly report ---------------------------------------------------------------------------------

TEST_F(HubToolsTest, WeeklyReportFromATestRepositoryOffersTheWorkbook) {
  korvath::testing::GitRepoFixture repo(dir_ + "/alpha");
  repo.Commit("[진행 #7] hub weekly", {{"hub.cpp", "1"}});
  // A fixed clock makes the base date predictable. From Wednesday 3 January 2024 the Saturday
  // before is 30 December 2023, so the step back also crosses a month and a year.
  hub().m_fnLocalNow = [] { return At(2024, 1, 3, 0, 0, 0); };  // a Wednesday
  // One row: the path, the name separator (a tab here) and the display name.
  hub().m_szGitRepoDirs = W(repo.work()) + u"\tAlpha";
  MessageBoxes boxes;  // the dialog's question, then the hub's: both Yes
  UserInput input;
  input.dataFile = W(dir_ + "/Weekly_{DATE}.xlsx");
  const DialogSetUp s = Run(135, input);
  EXPECT_EQ(s.text, W(repo.work()) + u"\tAlpha");
  EXPECT_EQ(s.format, 5);
  EXPECT_EQ(s.nameSep, u'\t');
  EXPECT_EQ(s.fieldSep, u',');
  EXPECT_EQ(s.keyWidth, 250);
  EXPECT_EQ(s.valueWidth, 200);
  EXPECT_EQ(s.blankRows, 10);
  EXPECT_EQ(s.dataType, 2);
  EXPECT_EQ(s.sectorKind, 2);
  EXPECT_EQ(s.ask, u"%d개의 저장소(%s 외)의 로그에서 주간업무를 추출할까요?");
  EXPECT_EQ(s.dataFile, u"C:\\WORK\\WeeklyReport_{DATE}.xlsx");
  // Packs the date into one number: 2023 * 10000 + 12 * 100 + 30 = 20231230.
  EXPECT_EQ(s.base.wYear * 10000 + s.base.wMonth * 100 + s.base.wDay, 20231230);  // the Saturday before

  // Must stop the test on failure, as the second box is read by index right below.
  ASSERT_EQ(boxes.shown.size(), 2u) << U8(boxes.Last());
  const std::u16string question = boxes.shown[1].text;
  EXPECT_EQ(boxes.shown[1].caption, u"QUESTION");
  // rfind with position 0 is a "starts with" test. The 1 in the text is the count of repositories
  // recognised.
  EXPECT_EQ(question.rfind(u"로그(1개 저장소(", 0), 0u) << U8(question);
  EXPECT_NE(question.find(u"개))에서 주간업무를  생성했습니다.\n-----\n경로 : "), std::u16string::npos) << U8(question);
  ASSERT_EQ(opened_.size(), 1u);
  // Everything after the first bar is the path.
  const std::u16string produced = opened_[0].substr(opened_[0].find(u'|') + 1);
  EXPECT_EQ(opened_[0].substr(0, 5), u"open|");
  // The path named in the question has to be the one handed to the shell.
  EXPECT_NE(question.find(produced + u"\n-----\n\n파일을 바로 열어볼까요?"), std::u16string::npos) << U8(question);
  EXPECT_TRUE(FILEEXISTS_W(produced.c_str())) << U8(produced);
  // What is remembered is the pattern with {DATE} in it, not the name of this run's file, so the
  // next run gets a new name.
  EXPECT_EQ(hub().m_szReportPath, W(dir_ + "/Weekly_{DATE}.xlsx"));
  EXPECT_EQ(Profile(u"UART_GitRepoDirs"), hub().m_szGitRepoDirs);
  EXPECT_NE(hub().m_szGitRepoDirs.find(W(repo.work())), std::u16string::npos);

  // The workbook holds the commit (openpyxl reads every sheet's cells).
  std::string file;
  // The name depends on what {DATE} became, so the workbook is looked up by its extension.
  for (const auto& e : fs::directory_iterator(dir_))
    if (e.path().extension() == ".xlsx") file = e.path().string();
  ASSERT_FALSE(file.empty());
  // Starts as a failure value, so only a status of 0 coming from the run counts as success.
  int rc = -1;
  const std::string out = Python(
      "import sys, openpyxl\nwb = openpyxl.load_workbook(sys.argv[1])\n"
      "texts = [str(c.value) for ws in wb for row in ws.iter_rows() for c in row if c.value is not None]\n"
      "assert any('hub weekly' in t for t in texts), texts\n",
      file, &rc);
  EXPECT_EQ(rc, 0) << out;
}

TEST_F(HubToolsTest, WeeklyReportWithoutARepositoryNamesWhatWasSet) {
  const std::string notRepo = dir_ + "/plain";
  // The folder exists but holds no Git repository, so the run fails on recognising one and not on
  // a missing path.
  fs::create_directories(notRepo);
  hub().m_szGitRepoDirs = W(notRepo);
  MessageBoxes boxes;
  UserInput input;
  input.dataFile = W(dir_ + "/none.xlsx");
  Run(135, input);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  // The type is a set of flags, so the icon is tested by its bits and not by comparing the whole
  // value.
  EXPECT_NE(boxes.shown[1].type & MB_ICONERROR, 0u);
  const std::u16string text = boxes.Last();
  EXPECT_EQ(text.rfind(u"로그(0개 저장소(", 0), 0u) << U8(text);
  EXPECT_NE(text.find(u"생성하지 못했습니다.\n-----\n설정된 저장소 : " + W(notRepo)), std::u16string::npos) << U8(text);
  EXPECT_NE(text.find(u"\n-----\n인식된 저장소가 없다면, 저장소 경로를 확인해 주세요."), std::u16string::npos);
  EXPECT_TRUE(opened_.empty());
  // Written after every run.
  EXPECT_NE(Profile(u"UART_GitRepoDirs").find(W(notRepo)), std::u16string::npos);
}

// ---- cell merge ---------------------------------------------------------------------------------------

TEST_F(HubToolsTest, CellMergeMergesTheChosenColumnsFromTheStartRow) {
  // Rows 1-2 a header, then A: x x y y, B: 1 1 1 2, C: s s s s (not chosen).
  const std::string book = dir_ + "/merge.xlsx";
  {
    auto b = platform::workbook::Book::CreateForPath(W(book));
    platform::workbook::Sheet* s = b->addSheet(u"Data");
    // Each column tests something else. From row 3 on, A gives A3:A4 and A5:A6, while B gives
    // B3:B5, running across the change from x to y in A. The equal header cells would merge if the
    // start row were ignored, and the equal cells of C if unchosen columns were touched.
    const char* rows[][3] = {{"h", "h", "h"}, {"h", "h", "h"}, {"x", "1", "s"},
                             {"x", "1", "s"}, {"y", "1", "s"}, {"y", "2", "s"}};
    // Indexes count from 0 here, so r = 2 is row 3 of the sheet, the start row given to the tool.
    for (int r = 0; r < 6; ++r)
      for (int c = 0; c < 3; ++c) s->writeStrUtf8(r, c, rows[r][c]);
    ASSERT_TRUE(b->saveUtf8(book));
  }
  MessageBoxes boxes;
  UserInput input;
  // The start row counts from 1, and the columns are letters separated by a space.
  input.rows = u"엑셀파일=" + W(book) + u"; 시작.행=3; 작업.열=A B";
  const DialogSetUp s = Run(3703, input);
  EXPECT_EQ(s.text, siltra::kCellMergeDefaultParams);  // nothing remembered yet
  EXPECT_EQ(s.format, 3);
  EXPECT_EQ(s.nameSep, u'=');
  EXPECT_EQ(s.keyWidth, 80);
  EXPECT_EQ(s.valueWidth, 400);
  EXPECT_EQ(s.dataType, 1);
  EXPECT_EQ(s.sectorKind, 0);
  EXPECT_EQ(s.ask, u"엑셀 파일의 셀을 세로 방향으로 병합할까요?");
  EXPECT_EQ(s.skipCaption, u"개별파일");
  EXPECT_EQ(s.sumCaption, u"부서");
  EXPECT_EQ(s.skip, TRUE);
  EXPECT_EQ(s.sum, FALSE);

  ASSERT_EQ(opened_.size(), 1u) << U8(boxes.Last());
  const std::u16string produced = opened_[0].substr(5);
  EXPECT_EQ(boxes.Last(), u"파일을 직접 열어볼까요?\n\n파일 : " + produced);
  EXPECT_EQ(boxes.LastCaption(), u"QUESTION");
  // After a successful run the profile already holds the same text as memory, without waiting for
  // the hub to close.
  EXPECT_EQ(Profile(u"UART_szExcelMergeFiles"), hub().m_szExcelMergeFiles);
  EXPECT_NE(hub().m_szExcelMergeFiles.find(u"작업.열=A B"), std::u16string::npos) << U8(hub().m_szExcelMergeFiles);
  std::string copy;
  // Results are named from the source with "merge_" in front. The source merge.xlsx has a dot at
  // that place and so does not match.
  for (const auto& e : fs::directory_iterator(dir_))
    if (e.path().filename().string().rfind("merge_", 0) == 0) copy = e.path().string();
  ASSERT_FALSE(copy.empty());
  int rc = -1;
  // Compares the whole list of merged ranges, so a merge too many fails just like a missing one.
  const std::string out = Python(
      "import sys, openpyxl\nws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
      "m = sorted(str(r) for r in ws.merged_cells.ranges)\nassert m == ['A3:A4', 'A5:A6', 'B3:B5'], m\n",
      copy, &rc);
  EXPECT_EQ(rc, 0) << out;
}

TEST_F(HubToolsTest, CellMergeOfAMissingWorkbookKeepsTheTextInMemoryOnly) {
  const std::u16string remembered = u"엑셀파일=" + W(dir_ + "/gone.xlsx") + u";작업.열=A;";
  hub().m_szExcelMergeFiles = remembered;
  MessageBoxes boxes;
  const DialogSetUp s = Run(3703, UserInput{});  // OK on the remembered rows
  EXPECT_EQ(s.text, remembered);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.Last(), u"파일이 존재하지 않습니다. 파일 경로를 수정해 주세요");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  // A failed run leaves the profile alone at this point; only the hub's closing writes the text,
  // as checked below.
  EXPECT_EQ(Profile(u"UART_szExcelMergeFiles"), u"<none>");
  EXPECT_NE(hub().m_szExcelMergeFiles.find(u"gone.xlsx"), std::u16string::npos);
  // Written when the hub goes.
  CloseHub();
  EXPECT_NE(Profile(u"UART_szExcelMergeFiles").find(u"gone.xlsx"), std::u16string::npos);
}

TEST_F(HubToolsTest, CancelChangesNothing) {
  // Four texts get a value of their own, so a mix-up between tools would show. The name card text
  // stays empty, to see that cancelling does not put the default rows into it.
  hub().m_szExcelMergeFiles = u"엑셀파일=a.xlsx;";
  hub().m_szWorkLogFiles = u"ERP엑셀=b.xlsx;";
  hub().m_szGitRepoDirs = u"repo";
  hub().m_szLogFiles = u"c.log";
  MessageBoxes boxes;
  UserInput cancel;
  cancel.cancel = true;
  // One command for each of the five tools with a parameter dialog. All run on the same hub, so a
  // change made by any of them is still there to be seen afterwards.
  for (int id : {135, 136, 138, 2141, 3703}) Run(id, cancel);
  // Cancelling must not ask the dialog's question either, hence no box at all.
  EXPECT_TRUE(boxes.shown.empty()) << U8(boxes.Last());
  EXPECT_EQ(hub().m_szExcelMergeFiles, u"엑셀파일=a.xlsx;");
  EXPECT_EQ(hub().m_szWorkLogFiles, u"ERP엑셀=b.xlsx;");
  EXPECT_EQ(hub().m_szGitRepoDirs, u"repo");
  EXPECT_EQ(hub().m_szLogFiles, u"c.log");
  EXPECT_EQ(hub().m_szNameCardFiles, u"");
  for (const char16_t* key : {u"UART_GitRepoDirs", u"UART_LogFiles", u"UART_szWorkLogFiles", u"UART_szNameCardFiles",
                              u"UART_szExcelMergeFiles"})
    EXPECT_EQ(Profile(key), u"<none>") << U8(std::u16string(key));
}

// ---- attendance ---------------------------------------------------------------------------------------

TEST_F(HubToolsTest, AttendanceReplacesThePlaceholdersAndOffersTheResult) {
  // An ERP export named for January 2024 (the base date chosen in the dialog).
  int rc = -1;
  // The name the placeholders must lead to for 15 January 2024: ${Y} gives 2024, ${MONTH} gives 1
  // without a leading zero, ${y} gives 24.
  const std::string erp = dir_ + "/근태_2024년1월_24.xlsx";
  const std::string out = Python(
      "import sys, datetime, openpyxl\nwb = openpyxl.Workbook()\nws = wb.active\n"
      "ws.append(['No','일자','부서','직급','이름','사번','출근','비고1','퇴근','비고2','구분1','근태구분','구분2',"
      "'신청내역','조정사유'])\n"
      "ws.append([1, datetime.datetime(2024,1,2), '개발팀', '과장', '김철수', 'E1', '09:40', 'h', '18:00', 'j', 'k', "
      "'지각', 'm', '', ''])\n"
      "wb.save(sys.argv[1])\n",
      erp, &rc);
  ASSERT_EQ(rc, 0) << out;
  // The clock stands in another month than the base date. If the input name were filled from the
  // clock, the tool would look for month 2 and find no file.
  hub().m_fnLocalNow = [] { return At(2024, 2, 3, 4, 5, 6); };
  const SYSTEMTIME base = At(2024, 1, 15);
  MessageBoxes boxes;
  UserInput input;
  // The two placeholder sets take different dates: the export's name follows the base date from
  // the dialog, and ${DATE} in the result follows the start time, giving 20240203_040506.
  input.rows = u"ERP엑셀=" + W(dir_) + u"/근태_${Y}년${MONTH}월_${y}.xlsx; 결과파일=" + W(dir_) + u"/결과_${DATE}.xlsx";
  input.date = &base;
  const DialogSetUp s = Run(138, input);
  EXPECT_EQ(s.text, siltra::kAttendanceDefaultParams);
  EXPECT_EQ(s.keyWidth, 80);
  EXPECT_EQ(s.ask, u"%d개의 파일을 분석할까요?");
  EXPECT_EQ(s.skipCaption, u"개별파일");

  ASSERT_EQ(opened_.size(), 1u) << U8(boxes.Last());
  const std::u16string produced = opened_[0].substr(5);
  EXPECT_EQ(boxes.Last(), u"파일을 직접 열어볼까요?\n\n파일 : " + produced);
  // One workbook per employee (the "개별파일" box starts ticked), named from the start time.
  EXPECT_EQ(produced, W(dir_) + u"/결과_20240203_040506_개발팀+과장+김철수.xlsx");
  EXPECT_TRUE(fs::exists(U8(produced)));
  // The remembered text keeps its placeholders.
  EXPECT_NE(Profile(u"UART_szWorkLogFiles").find(u"근태_${Y}년${MONTH}월_${y}.xlsx"), std::u16string::npos);
}

TEST_F(HubToolsTest, AttendanceFailureShowsTheConvertersError) {
  MessageBoxes boxes;
  UserInput input;
  input.rows = u"ERP엑셀=" + W(dir_) + u"/none.xlsx; 결과파일=" + W(dir_) + u"/r.xlsx";
  Run(138, input);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  EXPECT_EQ(boxes.Last(), u"파일이 존재하지 않습니다.\n파일: " + W(dir_) + u"/none.xlsx");
  // As with the cell merge, a failed run keeps the text in memory without writing it.
  EXPECT_EQ(Profile(u"UART_szWorkLogFiles"), u"<none>");
  EXPECT_NE(hub().m_szWorkLogFiles.find(u"none.xlsx"), std::u16string::npos);
}

// ---- name cards --------------------------------------------------------------------------------------

// A card workbook (header row 4, data from row 5, first column B) and its design.
std::string MakeCards(const std::string& dir, const std::string& design) {
  const std::string path = dir + "/cards.xlsx";
  auto book = platform::workbook::Book::CreateForPath(W(path));
  platform::workbook::Sheet* s = book->addSheet(u"Cards");
  // Row index 1 is row 2 of the sheet. The first three values, 4, 5 and 2, equal the keyword row,
  // first data row and first data column that the tests type into the dialog.
  s->writeNum(1, 3, 4);
  s->writeNum(1, 4, 5);
  s->writeNum(1, 5, 2);
  s->writeNum(1, 6, 180);
  const char* kim[] = {"김철수",      "개발팀",        "과장",           "팀장",        "Chulsoo Kim",
                       "Dev",         "Manager",       "Lead",           "kim.example", "02-123-4567",
                       "02-123-4568", "010-1234-5678", "kim@example.com"};
  // Row index 4 is row 5. The 13 values go from column B (index 1) to column N (index 13).
  for (int c = 0; c < 13; ++c) s->writeStrUtf8(4, 1 + c, kim[c]);
  // EXPECT and not ASSERT, because gtest's fatal checks need a function that returns void.
  EXPECT_TRUE(book->saveUtf8(path));
  // The design lies beside the workbook, under the workbook's name plus a suffix. The rows typed
  // by the tests name the workbook only.
  WriteFile(dir + "/cards_디자인.svg", design);
  return path;
}

TEST_F(HubToolsTest, NameCardsWithKeywordsOfferTheCardAndRememberTheText) {
  const std::string book =
      MakeCards(dir_,
                "<?xml version=\"1.0\"?>\n<svg width=\"300px\" height=\"180px\" viewBox=\"0 0 300 180\">\n"
                "  <text>${이름}|${NAME}|${TEL}</text>\n</svg>\n");
  MessageBoxes boxes;
  UserInput input;
  input.rows = u"명함.엑셀=" + W(book) + u"; 키워드.행=4; 자료.시작.행=5; 자료.시작.열=2; 이름별 파일 생성=1";
  const DialogSetUp s = Run(2141, input);
  EXPECT_EQ(s.text, siltra::kNameCardDefaultParams);
  EXPECT_EQ(s.keyWidth, 120);
  EXPECT_EQ(s.ask, u"명함 파일을 생성할까요?");
  ASSERT_EQ(opened_.size(), 1u) << U8(boxes.Last());
  const std::u16string produced = opened_[0].substr(5);
  EXPECT_EQ(boxes.Last(), u"파일을 직접 열어볼까요?\n\n파일 : " + produced);
  EXPECT_TRUE(FILEEXISTS_W(produced.c_str())) << U8(produced);
  std::string native = U8(produced);
  // The produced path may carry backslashes, which the native file functions of this platform take
  // as part of a name.
  for (char& c : native)
    if (c == '\\') c = '/';
  // Finding the English name in the output shows that a placeholder was filled from the data row.
  EXPECT_NE(korvath::testing::ReadFile(native).find("Chulsoo Kim"), std::string::npos) << native;
  EXPECT_EQ(Profile(u"UART_szNameCardFiles"), hub().m_szNameCardFiles);
}

TEST_F(HubToolsTest, NameCardsWithoutKeywordsOrWorkbookSayWhy) {
  const std::string book = MakeCards(dir_,
                                     "<?xml version=\"1.0\"?>\n<svg width=\"300px\" height=\"180px\">\n"
                                     "  <text>plain</text>\n</svg>\n");
  MessageBoxes boxes;
  UserInput input;
  input.rows = u"명함.엑셀=" + W(book) + u"; 키워드.행=4; 자료.시작.행=5; 자료.시작.열=2";
  Run(2141, input);
  // The cards were made, yet the second box reports that they are all alike instead of offering a
  // file to open.
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  EXPECT_EQ(boxes.Last().rfind(u"키워드가 없어서, 모두 동일하게 생성되었습니다.\n-----[키워드 목록]-----\n", 0), 0u)
      << U8(boxes.Last());
  EXPECT_TRUE(opened_.empty());
  EXPECT_NE(Profile(u"UART_szNameCardFiles"), u"<none>");  // the run itself succeeded

  // No workbook: the generator fails; the text is kept in memory, never written.
  platform::AppProfile().WriteProfileString(kSection, u"UART_szNameCardFiles", nullptr);
  // Empties the recorder so that the count of 2 below belongs to the second run alone.
  boxes.shown.clear();
  input.rows = u"명함.엑셀=" + W(dir_) + u"/missing.xlsx";
  Run(2141, input);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.Last(), u"오류가 발생했습니다");
  EXPECT_EQ(Profile(u"UART_szNameCardFiles"), u"<none>");
  // Closing the hub writes the cell merge text but not this one, so the key removed above must
  // still be absent.
  CloseHub();
  EXPECT_EQ(Profile(u"UART_szNameCardFiles"), u"<none>");
}

// ---- analysis logs ------------------------------------------------------------------------------------

TEST_F(HubToolsTest, AnalysisLogsPassTheTickedPathsAndRememberThem) {
  MessageBoxes boxes;
  UserInput input;
  // Two rows separated by a semicolon. The leading '?' marks the second as not ticked, and the
  // text after the tab is a description.
  input.rows = W(dir_) + u"/a.plog\tfirst; ?" + W(dir_) + u"/b.plog\tsecond";
  const DialogSetUp s = Run(136, input);
  EXPECT_EQ(s.format, 5);
  EXPECT_EQ(s.nameSep, u'\t');
  EXPECT_EQ(s.valueWidth, 400);
  EXPECT_EQ(s.dataType, 4);
  EXPECT_EQ(s.sectorKind, 1);
  EXPECT_EQ(s.ask, u"%d개의 파일을 분석할까요?");
  // The unreadable log is passed over by the converter; only the ticked path is kept.
  EXPECT_EQ(boxes.shown.size(), 1u) << U8(boxes.Last());
  // Neither the description nor the unticked row is kept, just the path of a.plog.
  EXPECT_EQ(hub().m_szLogFiles, W(dir_) + u"/a.plog");
  EXPECT_EQ(Profile(u"UART_LogFiles"), W(dir_) + u"/a.plog");
}

}  // namespace

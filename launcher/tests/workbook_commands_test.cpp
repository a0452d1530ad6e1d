// The main window's workbook utility commands over real workbooks: inputs
// made by python3-openpyxl and the workbook layer, results read back by
// openpyxl (.xlsx) and the workbook layer (.xls).
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "login_info.h"
#include "main_wnd.h"
#include "main_wnd_env.h"
#include "param_edit_dlg.h"
#include "startup_file.h"
#include "message_boxes.h"
#include "platform/base/codepage.h"
#include "platform/kits/workbook.h"
#include "platform/ui/app.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/win_qt.h"
#include "platform/base/systime.h"
#include "platform/sys/profile.h"
#include "run_settings.h"
#include "search_condition.h"
#include "test_helpers.h"
#include "workbook_utils.h"

namespace fs = std::filesystem;
namespace wb = platform::workbook;

namespace {

// The system's form of a native path.
std::u16string Sys(const fs::path& p) { return launcher_test::SystemPath(p); }

// Reads in binary mode, so the byte checks on the UTF-8 mark and the .xls signature see the file
// unchanged. A file that cannot be opened comes back as an empty string.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs a python script with /usr/bin/python3 (where openpyxl lives); its output.
std::string Python(const fs::path& dir, const std::string& script, int* rc) {
  // The same script.py is overwritten by the next call in the same directory. The script gets that
  // directory as sys.argv[1], which is how it finds and saves its workbooks.
  const fs::path file = dir / "script.py";
  // The unnamed stream closes at the end of this statement, so the script is fully on disk before
  // the shell starts python.
  std::ofstream(file) << script;
  // Standard error is folded into the output, so a python traceback shows up in the message of the
  // failing ASSERT_EQ on rc.
  return korvath::testing::Shell("/usr/bin/python3 '" + file.string() + "' '" + dir.string() + "' 2>&1", rc);
}

// Every cell of the first sheet of an .xlsx as "A1=value|fill|font" lines, and the merged ranges.
constexpr char kDump[] = R"PY(
import sys, glob, openpyxl
path = sorted(glob.glob(sys.argv[1] + '/' + PATTERN))[-1]
wb = openpyxl.load_workbook(path)
ws = wb.worksheets[0]
print('SHEET=' + ws.title)
for row in ws.iter_rows():
    for c in row:
        if c.value is None and not c.fill.fill_type:
            continue
        fill = c.fill.fgColor.indexed if c.fill.fill_type == 'solid' else '-'
        font = c.font.color.indexed if c.font and c.font.color is not None and c.font.color.type == 'indexed' else '-'
        print('%s=%s|%s|%s' % (c.coordinate, c.value, fill, font))
for m in ws.merged_cells.ranges:
    print('MERGE=' + str(m))
)PY";

// Turns the newest result into text. The result names end in date and time, so the last of the
// sorted matches is the latest one when several fit the pattern.
std::string Dump(const fs::path& dir, const std::string& pattern, int* rc) {
  std::string script = kDump;
  // Puts a quoted python literal in place of the bare word PATTERN; 7 is the length of that word.
  // Only the first occurrence is replaced, and the pattern must hold no single quote.
  script.replace(script.find("PATTERN"), 7, "'" + pattern + "'");
  return Python(dir, script, rc);
}

// Matches whole lines. The added leading newline lets the first line match too, and the closing
// one keeps "A2=1|-|8" from matching inside a longer line.
bool Has(const std::string& dump, const std::string& line) {
  return ("\n" + dump).find("\n" + line + "\n") != std::string::npos;
}

// Gives each test its own directory and main window, with file dialogs and shell opens replaced by
// hooks. A test lays out its input files, calls Choose, runs a menu command, then looks at the
// message boxes, opened_ and the files left in dir_.
class WorkbookCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    // Process id and test name together keep tests running at the same time out of each other's
    // directories.
    dir_ = fs::temp_directory_path() / ("kv_wbcmds_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A directory left by an aborted run could hold old workbooks that Dump would match, so it is
    // emptied before use.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    wnd_ = launcher_test::NewMainWnd(&settings_, &user_, &search_, &shared_);
    launcher_test::PlaceMainWnd(wnd_, dir_.string(), &shared_);
    // Records every open request as operation, space, file, for example "open " and the path, and
    // reports success without starting a program. The tests compare these strings exactly.
    platform::ui::SetShellExecuteTestHook([this](const platform::ui::ShellExecuteRequest& r) {
      opened_.push_back(r.operation + u" " + r.file);
      return true;
    });
  }
  void TearDown() override {
    // Both hooks are taken down before the window and the directory go; the shell hook holds this
    // fixture's pointer and must not outlive it.
    platform::ui::SetFileDialogTestHook(nullptr);
    platform::ui::SetShellExecuteTestHook(nullptr);
    delete wnd_;
    // The window was built with the address of settings_, so the settings are cleared after the
    // window is deleted.
    GfxClearAppRunSettings(&settings_, 0);
    fs::remove_all(dir_);
  }
  // Queues the answer for the next file dialog and hands over requests_, where the dialog's own
  // request ends up. It has to run before the command that opens the dialog.
  void Choose(std::vector<fs::path> paths) {
    launcher_test::ChooseFiles(&requests_, std::move(paths));
  }

  fs::path dir_;
  // The four structures are handed to the window by address, so they live in the fixture and last
  // longer than wnd_.
  app_run_setting_s settings_{};
  login_info_s user_{};
  search_condition_s search_{};
  SharedWnds_s shared_{};
  CMainWnd* wnd_ = nullptr;
  std::vector<platform::ui::FileDialogRequest> requests_;
  // Filled by the shell hook; an empty list means that no result was opened.
  std::vector<std::u16string> opened_;
};

// Four sales rows cover the amount formats and the skipped row: 1000 against 1000 is plain, an
// empty order number leaves a gap, 500 against 0 is the alert, and 700 against 300 gets the red
// header.
TEST_F(WorkbookCommandsTest, SalesMergeKeepsRowsAndMarksAmounts) {
  int rc = 0;
  // The data goes on the second sheet because the merge reads the last one. The put helper takes
  // the zero-based columns of the C++ code and adds 1 for openpyxl, so put(i, 14, amount) feeds
  // source column 14.
  const std::string made = Python(dir_, R"PY(
import sys, openpyxl
wb = openpyxl.Workbook()
wb.active.title = 'first'
ws = wb.create_sheet('last')
def put(r, c, v): ws.cell(r + 1, c + 1, v)
put(0, 0, 'header')
# r: approval time, order, buyer, card, approval, state, amount, settled, goods, deal, cancel time
rows = [('2024-01-02 10:11:12', 'O-1', 'Kim', 'VISA', 'A1', 'OK', 1000, 1000, 'pen', 'T-1', ''),
        ('2024-01-03 09:00:00', '', 'Lee', 'VISA', 'A2', 'OK', 2000, 2000, 'ink', 'T-2', ''),
        ('2024-01-04 08:30:00', 'O-3', 'Park', 'MC', 'A3', 'CANCEL', 500, 0, 'cup', 'T-3', '2024-01-05 07:06:05'),
        ('2024-01-06 12:00:00', 'O-4', 'Choi', 'MC', 'A4', 'PART', 700, 300, 'mug', 'T-4', '')]
for i, (t, order, buyer, card, appr, state, amount, settled, goods, deal, cancel) in enumerate(rows, start=1):
    put(i, 3, t); put(i, 4, order); put(i, 5, buyer); put(i, 8, card); put(i, 10, appr); put(i, 11, state)
    put(i, 14, amount); put(i, 22, goods); put(i, 23, deal); put(i, 27, settled); put(i, 30, cancel)
wb.save(sys.argv[1] + '/sales.xlsx')
)PY",
                                  &rc);
  ASSERT_EQ(rc, 0) << made;
  // The second file does not exist. It still counts in the question, and being last it lends its
  // name there, while the merge passes over it and goes on with the rest.
  Choose({dir_ / "sales.xlsx", dir_ / "missing.xlsx"});
  korvath::testing::MessageBoxes boxes;
  wnd_->OnLogoMenuCommand(kvbook::kCmdMergeSales);
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].filters.front().first, u"Excel files (*.xls;*.xlsx)");
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].text,
            u"선택한 파일을 변경할까요?\n----------------------------------\n파일 개수 : 2 (missing.xlsx 외)\n"
            u"----------------------------------\n\n파일을 변경할까요");
  // Four rows are reported although three are written, since the row without an order number
  // counts as well.
  EXPECT_EQ(boxes.Last(), u"4개 파일이 변경되었습니다");
  EXPECT_EQ(boxes.LastCaption(), u"INFORMATION");

  // Several files chosen: the folder's own name is the title.
  const std::string dump = Dump(dir_, dir_.filename().string() + "_*.xlsx", &rc);
  ASSERT_EQ(rc, 0) << dump;
  EXPECT_TRUE(Has(dump, "SHEET=NHN KCP 매출내역")) << dump;
  // Each dump line is cell, value, fill index and font colour index. The header format has fill 26
  // and font 8; a body cell has no solid fill and shows "-".
  EXPECT_TRUE(Has(dump, "A1=No|26|8")) << dump;
  EXPECT_TRUE(Has(dump, "K1=취소일자|26|8")) << dump;
  EXPECT_TRUE(Has(dump, "A2=1|-|8")) << dump;
  EXPECT_TRUE(Has(dump, "B2=2024-01-02 10:11:12|-|8")) << dump;
  EXPECT_TRUE(Has(dump, "H2=1000|-|8")) << dump;  // equal to the settled amount: plain
  // The row without an order number stays empty, its number used up.
  EXPECT_EQ(dump.find("\nA3="), std::string::npos) << dump;
  // Row 3 was skipped but had taken number 2, so the next record is number 3 in sheet row 4.
  EXPECT_TRUE(Has(dump, "A4=3|-|8")) << dump;
  EXPECT_TRUE(Has(dump, "H4=500|10|9")) << dump;  // cancelled: alert
  EXPECT_TRUE(Has(dump, "K4=2024-01-05 07:06:05|-|8")) << dump;
  EXPECT_TRUE(Has(dump, "H5=700|26|10")) << dump;  // differs: red header
  EXPECT_TRUE(Has(dump, "J5=T-4|-|8")) << dump;
}

// With no file that loads, the running count stays 0 and the merge returns before it saves, which
// the command reports as an error.
TEST_F(WorkbookCommandsTest, SalesMergeWithoutRowsSavesNothing) {
  Choose({dir_ / "missing.xlsx"});
  korvath::testing::MessageBoxes boxes;
  wnd_->OnLogoMenuCommand(kvbook::kCmdMergeSales);
  EXPECT_EQ(boxes.Last(), u"변경된 파일이 없습니다");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  for (const auto& e : fs::directory_iterator(dir_)) EXPECT_NE(e.path().extension(), ".xlsx") << e.path();
}

TEST_F(WorkbookCommandsTest, SourceAnalysisCountsAndRefines) {
  {
    // The first source starts with the three-byte UTF-8 mark and has one function and two
    // comments. The second has no mark and two functions. Together they cover both ways of
    // decoding and of writing the refined text.
    std::ofstream(dir_ / "a.cpp", std::ios::binary)
        << "\xEF\xBB\xBF// comment\nint add(int a, int b) {\n  return a + b; /* sum */\n}\n";
    std::ofstream(dir_ / "b.c", std::ios::binary) << "/* head */\nvoid run(void) {\n}\nint two(void) {\n  return 2;\n}\n";
  }
  Choose({dir_ / "a.cpp", dir_ / "b.c"});
  korvath::testing::MessageBoxes boxes;
  // The first yes starts the analysis, the second opens the result, which is why opened_ holds one
  // entry below.
  boxes.answers = {IDYES, IDYES};
  wnd_->OnLogoMenuCommand(kvbook::kCmdAnalyzeSources);
  ASSERT_EQ(boxes.shown.size(), 2u);
  // The question names the last chosen file, b.c, next to the count of 2.
  EXPECT_NE(boxes.shown[0].text.find(u"파일 개수 : 2 (b.c 외)\n----------------------------------\n◆주 : "),
            std::u16string::npos);
  EXPECT_NE(boxes.shown[1].text.find(u"파일 개수 : 2\n"), std::u16string::npos) << korvath::testing::U(boxes.Last());
  EXPECT_NE(boxes.shown[1].text.find(u"함수 개수 : 3\n"), std::u16string::npos) << korvath::testing::U(boxes.Last());
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0].substr(0, 5), u"open ");

  // The comment-free texts beside the sources, the mark kept where there was one.
  const std::string refinedA = ReadAll(dir_ / "a_refined.cpp.txt");
  // The mark is checked by itself, because the text after it is rewritten once the comments are
  // out.
  EXPECT_EQ(refinedA.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(refinedA.find("comment"), std::string::npos);
  EXPECT_EQ(refinedA.find("sum"), std::string::npos);
  EXPECT_NE(refinedA.find("return a + b;"), std::string::npos);
  EXPECT_EQ(ReadAll(dir_ / "b_refined.c.txt").find("head"), std::string::npos);

  int rc = 0;
  const std::string dump = Dump(dir_, dir_.filename().string() + "_*.xlsx", &rc);
  ASSERT_EQ(rc, 0) << dump;
  EXPECT_TRUE(Has(dump, "SHEET=소스코드 분석")) << dump;
  // The number column starts at 0 here, unlike the sales list, because the file count is written
  // before it goes up.
  EXPECT_TRUE(Has(dump, "A2=0|-|8")) << dump;
  EXPECT_TRUE(Has(dump, "B2=a.cpp|-|8")) << dump;
  // The size column leaves out the mark: a.cpp is 66 bytes on disk and shows 63. With the 60 bytes
  // of b.c the total row shows 123.
  const int sizeA = static_cast<int>(fs::file_size(dir_ / "a.cpp")) - 3;
  const int sizeB = static_cast<int>(fs::file_size(dir_ / "b.c"));
  EXPECT_TRUE(Has(dump, "C2=" + std::to_string(sizeA) + "|-|8")) << dump;
  EXPECT_TRUE(Has(dump, "F2=1|-|8")) << dump;
  EXPECT_TRUE(Has(dump, "A3=1|-|8")) << dump;
  EXPECT_TRUE(Has(dump, "F3=2|-|8")) << dump;
  // Two files fill sheet rows 2 and 3, so the totals land in row 4. The caption is a header cell
  // over columns A and B, and the sums use the unfilled format with font colour 10.
  EXPECT_TRUE(Has(dump, "A4=총합|26|8")) << dump;
  EXPECT_TRUE(Has(dump, "C4=" + std::to_string(sizeA + sizeB) + "|-|10")) << dump;
  EXPECT_TRUE(Has(dump, "F4=3|-|10")) << dump;
  EXPECT_TRUE(Has(dump, "MERGE=A4:B4")) << dump;
}

// Covers the grouping of source rows by the merged cells of column 3: rows 5 and 6 make one item,
// row 7 has a step but no result and drops out, row 8 stands alone.
TEST_F(WorkbookCommandsTest, TestResultMergeWritesTheBinaryWorkbook) {
  // The template: two sheets, made and saved as .xls by the workbook layer.
  {
    // The merge writes to the template's second sheet, so a template with a single sheet would
    // give no result.
    auto tpl = wb::Book::Create(wb::BookKind::Binary);
    tpl->addSheet(u"cover");
    wb::Sheet* target = tpl->addSheet(u"results");
    target->writeStr(0, 0, u"TEST RESULT");
    // The merge looks for this fixed name in the folder; it is not taken from the dialog.
    ASSERT_TRUE(tpl->save(Sys(dir_ / "113.xls")));
  }
  int rc = 0;
  const std::string made = Python(dir_, R"PY(
import sys, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
def put(r, c, v): ws.cell(r + 1, c + 1, v)
put(0, 0, 'header')
# item 1 over rows 5-6 (column 3 merged): number, texts, two pieces of 5 and 8
put(5, 1, 11); put(5, 3, 'login'); put(5, 4, 'screen'); put(5, 5, 'step one'); put(5, 7, 'ok'); put(5, 8, 'result one')
put(6, 5, 'step two'); put(6, 8, 'result two')
ws.merge_cells(start_row=6, end_row=7, start_column=4, end_column=4)
# row 7 without a result: not an item
put(7, 1, 12); put(7, 3, 'logout'); put(7, 5, 'only a step')
# row 8: a single-row item
put(8, 1, 13); put(8, 3, 'menu'); put(8, 5, 'open'); put(8, 8, 'shown')
wb.save(sys.argv[1] + '/TEST_DATA.xlsx')
)PY",
                                  &rc);
  ASSERT_EQ(rc, 0) << made;
  // The chosen file is plain text that no workbook reader would load. Two items still come out,
  // which shows that the choice supplies the folder and not the data.
  std::ofstream(dir_ / "chosen.xlsx") << "not read";
  Choose({dir_ / "chosen.xlsx"});
  korvath::testing::MessageBoxes boxes;
  wnd_->OnLogoMenuCommand(kvbook::kCmdMergeTestResults);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_NE(boxes.shown[0].text.find(u"선택한 TEST RESULT 파일을 병합할까요?"), std::u16string::npos);
  EXPECT_EQ(boxes.Last(), u"2개 데이터가 입력되었습니다.\n파일을 바로 열어볼까요?");
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0], u"open " + Sys(dir_ / "TEST_RESULT.xls"));

  // A real .xls (compound file), read back by the layer's own reader.
  EXPECT_EQ(ReadAll(dir_ / "TEST_RESULT.xls").substr(0, 4), std::string("\xD0\xCF\x11\xE0", 4));
  auto back = wb::Book::Create(wb::BookKind::Binary);
  ASSERT_TRUE(back->load(Sys(dir_ / "TEST_RESULT.xls")));
  ASSERT_EQ(back->kind(), wb::BookKind::Binary);
  const wb::Sheet* s = back->sheet(1);
  ASSERT_NE(s, nullptr);
  // Text that was already in the template has to survive the merge.
  EXPECT_EQ(std::u16string(s->readStr(0, 0)), u"TEST RESULT");
  // Column 1 carries the number from the source, 11, while column 2 carries the item's own running
  // number, 1.
  EXPECT_EQ(s->readNum(5, 1), 11);
  EXPECT_EQ(s->readNum(5, 2), 1);
  EXPECT_EQ(std::u16string(s->readStr(5, 3)), u"login");
  EXPECT_EQ(std::u16string(s->readStr(5, 4)), u"screen");
  // Every piece is followed by a newline, the last one too, so even the single-row item below
  // reads "shown" with a newline after it.
  EXPECT_EQ(std::u16string(s->readStr(5, 5)), u"step one\nstep two\n");
  EXPECT_EQ(std::u16string(s->readStr(5, 7)), u"ok");
  EXPECT_EQ(std::u16string(s->readStr(5, 8)), u"result one\nresult two\n");
  // Source row 8 lands in row 6: the dropped item 12 used up neither a target row nor a running
  // number.
  EXPECT_EQ(s->readNum(6, 1), 13);
  EXPECT_EQ(s->readNum(6, 2), 2);
  EXPECT_EQ(std::u16string(s->readStr(6, 8)), u"shown\n");
  // The last row is counted as one past the final used row, so items in rows 5 and 6 give 7, and a
  // third item would give 8.
  EXPECT_LT(s->lastRow(), 8);
}

// The chosen file exists but 113.xls does not, so the merge stops at loading, writes no result and
// opens nothing.
TEST_F(WorkbookCommandsTest, TestResultMergeWithoutTheTemplateDoesNothing) {
  std::ofstream(dir_ / "chosen.xlsx") << "x";
  Choose({dir_ / "chosen.xlsx"});
  korvath::testing::MessageBoxes boxes;
  wnd_->OnLogoMenuCommand(kvbook::kCmdMergeTestResults);
  EXPECT_EQ(boxes.Last(), u"변경된 파일이 없습니다");
  EXPECT_FALSE(fs::exists(dir_ / "TEST_RESULT.xls"));
  EXPECT_TRUE(opened_.empty());
}

}  // namespace

namespace {

TEST_F(WorkbookCommandsTest, GitWorkReportFromARealRepository) {
  const fs::path repo = dir_ / "repo";
  int rc = 0;
  // Makes two real commits. The identity is passed with -c on each commit, so the test does not
  // depend on the git configuration of the machine.
  const std::string out = korvath::testing::Shell(
      "git init -q '" + repo.string() + "' && cd '" + repo.string() +
          "' && echo one > a.txt && git add a.txt && git -c user.name=Tester -c user.email=t@example.com commit -q "
          "-m 'first change' && echo two > b.txt && git add b.txt && git -c user.name=Tester -c "
          "user.email=t@example.com commit -q -m 'second change' 2>&1",
      &rc);
  ASSERT_EQ(rc, 0) << out;
  korvath::testing::MessageBoxes boxes;
  const std::u16string report = Sys(dir_ / "weekly.xlsx");
  const std::u16string repos = Sys(repo) + u"\\";
  // The return value is the number of items. The test asks for at least one and then builds the
  // expected message from that value, so the message and the return value must agree.
  const int items = wnd_->MakeGitWorkReport(report.c_str(), repos.c_str(), false, nullptr, nullptr);
  EXPECT_GE(items, 1);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.Last(), platform::Utf8ToWide("로그(저장소(1개), 데이터(" + std::to_string(items) +
                                               "개))에서 주간업무를  생성했습니다.\n파일을 바로 열어볼까요?"));
  EXPECT_TRUE(fs::exists(dir_ / "weekly.xlsx"));
  ASSERT_EQ(opened_.size(), 1u);

  // No repository at all: nothing made.
  const std::u16string none = Sys(dir_ / "none.xlsx");
  // The folder was never created; the call has to return 0 and say that nothing changed.
  EXPECT_EQ(wnd_->MakeGitWorkReport(none.c_str(), Sys(dir_ / "nothing").c_str(), false, nullptr, nullptr), 0);
  EXPECT_EQ(boxes.Last(), u"변경된 파일이 없습니다");
}

}  // namespace

namespace {

// Six data rows pass through two sections. Rows 1 and 5 open a section, row 3 closes one, row 4
// lies outside, and rows 2 and 6 are the two that get written.
TEST_F(WorkbookCommandsTest, TestCaseMergeFollowsTheSections) {
  int rc = 0;
  const std::string made = Python(dir_, R"PY(
import sys, openpyxl
wb = openpyxl.Workbook()
wb.active.title = 'Raw Data'
ws = wb.active
def put(r, c, v): ws.cell(r + 1, c + 1, v)
put(0, 0, 'header')
put(1, 30, '시 험 결 과')
put(2, 22, 'Item A'); put(2, 26, 'sub'); put(2, 7, 'K7'); put(2, 10, 'K10'); put(2, 30, '가'); put(2, 38, 'eng')
put(3, 30, '설정변경 취소')
put(4, 30, '나'); put(4, 38, 'eng2')
put(5, 30, '세부 시험 항목')
put(6, 7, 'K7b'); put(6, 30, '다'); put(6, 38, 'eng3'); put(6, 46, '中文')
wb.save(sys.argv[1] + '/proj_mode.xlsx')
other = openpyxl.Workbook()
other.active.title = 'Summary'
other.save(sys.argv[1] + '/a_b_c_d.xlsx')
)PY",
                                  &rc);
  ASSERT_EQ(rc, 0) << made;
  // The second workbook has no "Raw Data" sheet. It counts as a loaded file but adds no rows,
  // hence 2 files, 6 data rows and 2 entries in the message.
  Choose({dir_ / "proj_mode.xlsx", dir_ / "a_b_c_d.xlsx"});
  korvath::testing::MessageBoxes boxes;
  wnd_->OnLogoMenuCommand(kvbook::kCmdMergeTestCases);
  EXPECT_EQ(boxes.Last(), u"2개 파일(6 데이터 중, 2개 입력)이 생성되었습니다.\n파일을 바로 열어볼까요?");
  const std::string dump = Dump(dir_, dir_.filename().string() + "_*.xlsx", &rc);
  ASSERT_EQ(rc, 0) << dump;
  EXPECT_TRUE(Has(dump, "SHEET=유첨3.1 HMI_세부 시험 List 및 결과")) << dump;
  EXPECT_TRUE(Has(dump, "C1=HMI_세부 시험 List 및 결과|22|-")) << dump;
  // The title is merged over rows 0 to 3 and columns 2 to 10 in zero-based terms, which openpyxl
  // shows as C1:K4.
  EXPECT_TRUE(Has(dump, "MERGE=C1:K4")) << dump;
  EXPECT_TRUE(Has(dump, "L1=시험자|26|8")) << dump;
  EXPECT_TRUE(Has(dump, "A5=No.|26|8")) << dump;
  EXPECT_TRUE(Has(dump, "MERGE=B5:D5")) << dump;
  // A row outside the sections never shows; the title's two parts fill columns 1 and 2.
  EXPECT_TRUE(Has(dump, "A6=1|-|8")) << dump;
  EXPECT_TRUE(Has(dump, "B6=proj|-|8")) << dump;
  EXPECT_TRUE(Has(dump, "C6=mode|-|8")) << dump;
  // The title proj_mode has no third part. The dump skips a cell that has neither value nor fill,
  // so a None line here would mean that the cell was wrongly filled.
  EXPECT_EQ(dump.find("\nD6=None"), std::string::npos);
  // This row has no text in source column 46, so column E takes source column 10 and the columns
  // after it get fixed texts.
  EXPECT_TRUE(Has(dump, "E6=K10|-|8")) << dump;
  EXPECT_TRUE(Has(dump, "G6=정상연결 30대|-|8")) << dump;
  EXPECT_TRUE(Has(dump, "L6=가|-|8")) << dump;
  EXPECT_TRUE(Has(dump, "M6=eng|-|8")) << dump;
  EXPECT_TRUE(Has(dump, "A7=2|-|8")) << dump;
  EXPECT_TRUE(Has(dump, "E7=Item A|-|8")) << dump;  // the item carried over
  EXPECT_TRUE(Has(dump, "F7=K7b|-|8")) << dump;
  // Source column 46 is filled here, so the three languages are joined into one cell under their
  // labels. The value spans several lines of the dump.
  EXPECT_NE(dump.find("\nM7=【한국어】\n다\n【영어】\neng3\n【중국어】\n中文|-|8\n"), std::string::npos) << dump;
  // The two rows of one file share a merged cell in column B; with one row there would be no
  // merge.
  EXPECT_TRUE(Has(dump, "MERGE=B6:B7")) << dump;
  EXPECT_EQ(dump.find("\nA8="), std::string::npos) << dump;
  EXPECT_EQ(dump.find("eng2"), std::string::npos) << dump;
}

}  // namespace

namespace {

// Each row gives a day and the Saturday to Friday period expected for it, covering both ends of
// the week, a change of year and a leap day.
TEST(WeeklyReportPeriod, SevenDaysFromTheSaturdayBefore) {
  struct Row {
    // The weekday stands before the day, as in SYSTEMTIME, with 0 for Sunday.
    int year, month, weekday, day;       // now
    int firstYear, firstMonth, firstDay;  // a Saturday
    int lastYear, lastMonth, lastDay;     // the Friday after it
  } rows[] = {
      {2026, 12, 3, 16, 2026, 12, 12, 2026, 12, 18},  // Wednesday
      {2026, 12, 0, 20, 2026, 12, 19, 2026, 12, 25},  // Sunday: from yesterday
      {2026, 12, 6, 19, 2026, 12, 12, 2026, 12, 18},  // Saturday: the week before
      {2027, 1, 5, 1, 2026, 12, 26, 2027, 1, 1},      // Friday, across the year
      {2024, 3, 5, 1, 2024, 2, 24, 2024, 3, 1},       // leap February
  };
  for (const Row& r : rows) {
    SYSTEMTIME now{}, first{}, last{};
    now.wYear = static_cast<WORD>(r.year);
    now.wMonth = static_cast<WORD>(r.month);
    now.wDayOfWeek = static_cast<WORD>(r.weekday);
    now.wDay = static_cast<WORD>(r.day);
    // An hour in the afternoon must not move the period, which depends on the date alone.
    now.wHour = 15;
    kvbook::WeeklyReportPeriod(now, &first, &last);
    const std::string at = std::to_string(r.year) + "-" + std::to_string(r.month) + "-" + std::to_string(r.day);
    EXPECT_EQ(first.wYear, r.firstYear) << at;
    EXPECT_EQ(first.wMonth, r.firstMonth) << at;
    EXPECT_EQ(first.wDay, r.firstDay) << at;
    EXPECT_EQ(first.wDayOfWeek, 6) << at;
    EXPECT_EQ(last.wYear, r.lastYear) << at;
    EXPECT_EQ(last.wMonth, r.lastMonth) << at;
    EXPECT_EQ(last.wDay, r.lastDay) << at;
    EXPECT_EQ(last.wDayOfWeek, 5) << at;
  }
}

// Command 1023: the parameter editor shows the stored repository list and the
// default output file; its OK makes the report over the checked repositories
// for this week and keeps the list for the next time.
TEST_F(WorkbookCommandsTest, GitWorkReportThroughTheParameterEditor) {
  SYSTEMTIME now{}, first{}, last{};
  GetLocalTime(&now);
  kvbook::WeeklyReportPeriod(now, &first, &last);
  // The commits are dated at noon on the first day of the current period, so they fall inside the
  // week whenever the test runs.
  char day[32];
  std::snprintf(day, sizeof day, "%04d-%02d-%02d 12:00:00", first.wYear, first.wMonth, first.wDay);
  int rc = 0;
  // Both repositories get the same kind of commit. If the unchecked one were read as well, the
  // message would speak of two repositories instead of one.
  for (const char* name : {"checked", "unchecked"}) {
    const std::string repo = (dir_ / name).string();
    const std::string out = korvath::testing::Shell(
        "git init -q '" + repo + "' && cd '" + repo + "' && echo one > a.txt && git add a.txt && GIT_AUTHOR_DATE='" +
            day + "' GIT_COMMITTER_DATE='" + day +
            "' git -c user.name=Tester -c user.email=t@example.com commit -q -m 'weekly change' 2>&1",
        &rc);
    ASSERT_EQ(rc, 0) << out;
  }
  // Entries are separated by ';', and a leading '?' marks a repository as unchecked.
  const std::u16string list = Sys(dir_ / "checked") + u"\\;?" + Sys(dir_ / "unchecked") + u"\\";
  platform::AppProfile().WriteProfileString(u"Settings", u"GitWorkReport-Repos", list.c_str());

  std::u16string shownList, shownPath;
  bool answered = false;
  const std::u16string output = Sys(dir_ / "weekly_{DATE}.xlsx");
  // The menu command does not return until the editor is closed, so the test has to act from a
  // timer that fires while the editor is up.
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      HWND h = w->isVisible() ? platform::ui::WindowOf(w) : nullptr;
      // The permanent lookup and the cast give null for windows of other kinds, so the poll passes
      // over them and tries again 20 ms later.
      auto* editor = h ? dynamic_cast<CParameterEditDlg*>(CWnd::FromHandlePermanent(h)) : nullptr;
      if (!editor || answered) continue;
      // Set before OK is pressed: the OK brings up a question, and a timer tick during it must not
      // press OK a second time.
      answered = true;
      shownList = editor->GetParamsText(nullptr, -1, nullptr, nullptr, nullptr).GetString();
      shownPath = editor->GetPathEdit()->GetPath().GetString();
      // Replaces the default path, which lies outside the test directory, with one whose {DATE}
      // part the command has to fill in.
      editor->GetPathEdit()->SetPath(output.c_str());
      editor->OnBnClickedOk();
    }
  });
  poll.start();
  korvath::testing::MessageBoxes boxes;
  boxes.answers = {IDYES, IDNO};  // the editor's question, then "open it?"
  wnd_->OnLogoMenuCommand(kvbook::kCmdGitWorkReport);
  poll.stop();
  ASSERT_TRUE(answered) << "the parameter editor was not shown";
  EXPECT_NE(shownList.find(Sys(dir_ / "checked")), std::u16string::npos);
  EXPECT_NE(shownList.find(u"?" + Sys(dir_ / "unchecked")), std::u16string::npos);
  // The editor shows the default path with {DATE} still in place; the dates go in when the report
  // is made.
  EXPECT_EQ(shownPath, u"C:\\WORK\\WeeklyReport_{DATE}.xlsx");

  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_NE(boxes.Last().find(u"로그(저장소(1개), 데이터("), std::u16string::npos) << platform::WideToUtf8(boxes.Last());
  char period[64];
  // The {DATE} part becomes the period in brackets: for 16 December 2026 the name would be
  // weekly_(2026.12.12 ~ 2026.12.18).xlsx.
  std::snprintf(period, sizeof period, "weekly_(%04d.%02d.%02d ~ %04d.%02d.%02d).xlsx", first.wYear, first.wMonth,
                first.wDay, last.wYear, last.wMonth, last.wDay);
  EXPECT_TRUE(fs::exists(dir_ / period)) << period;
  // The second answer was no, so the finished report is not opened.
  EXPECT_TRUE(opened_.empty());
  // After the run the stored list must still hold the unchecked repository with its '?', or it
  // would come back checked next time.
  const std::u16string kept = platform::AppProfile().GetProfileString(u"Settings", u"GitWorkReport-Repos", u"");
  EXPECT_NE(kept.find(u"?" + Sys(dir_ / "unchecked")), std::u16string::npos) << platform::WideToUtf8(kept);
}

// The run settings name the test-result merge's workbooks.
TEST_F(WorkbookCommandsTest, TestResultMergeTakesTheWorkbookNamesOfTheRunSettings) {
  fs::create_directories(dir_ / "Settings");
  std::ofstream(dir_ / "Settings" / "vexa_init_run.txt") << "TEST_DATA_BOOK = cases.xlsx\nTEST_RESULT_BOOK = done.xls\n";
  // Joining an empty name leaves a separator at the end of the folder. The two asserts that follow
  // make sure the names were loaded before the merge relies on them.
  GfxLoadVexaSettingsFromTextFile(&settings_, &user_, Sys(dir_ / "").c_str(), nullptr, nullptr, nullptr);
  ASSERT_EQ(std::u16string(settings_.test_data_book), u"cases.xlsx");
  ASSERT_EQ(std::u16string(settings_.test_result_book), u"done.xls");
  {
    auto tpl = wb::Book::Create(wb::BookKind::Binary);
    tpl->addSheet(u"cover");
    tpl->addSheet(u"results");
    // The template keeps its fixed name; the settings change the names of the data and the result
    // workbook.
    ASSERT_TRUE(tpl->save(Sys(dir_ / "113.xls")));
  }
  int rc = 0;
  // The cell calls here are one-based: row 6, columns 2, 4, 6 and 9 are row 5, columns 1, 3, 5 and
  // 8 for the merge. With no merged cell, the row is an item by itself.
  const std::string made = Python(dir_, R"PY(
import sys, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.cell(6, 2, 7); ws.cell(6, 4, 'menu'); ws.cell(6, 6, 'open'); ws.cell(6, 9, 'shown')
wb.save(sys.argv[1] + '/cases.xlsx')
)PY",
                                  &rc);
  ASSERT_EQ(rc, 0) << made;
  std::ofstream(dir_ / "chosen.xlsx") << "not read";
  Choose({dir_ / "chosen.xlsx"});
  korvath::testing::MessageBoxes boxes;
  wnd_->OnLogoMenuCommand(kvbook::kCmdMergeTestResults);
  EXPECT_EQ(boxes.Last(), u"1개 데이터가 입력되었습니다.\n파일을 바로 열어볼까요?");
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0], u"open " + Sys(dir_ / "done.xls"));
  EXPECT_TRUE(fs::exists(dir_ / "done.xls"));
  // The default name must not appear beside the configured one.
  EXPECT_FALSE(fs::exists(dir_ / "TEST_RESULT.xls"));
}

}  // namespace

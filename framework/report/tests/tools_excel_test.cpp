// Watch areas and command tables to and from workbooks, and communication
// logs read as command rows; books checked by openpyxl.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "cmd_message_record.h"
#include "excel_test_util.h"
#include "my_report_ctrl.h"
#include "report_excel.h"
#include "str_encoding.h"
#include "tool_records.h"
#include "uart_option.h"

namespace {

using namespace excel_test;

// The length is passed explicitly, so a zero character inside the string would be kept and show up
// in a comparison.
std::u16string S(const CString& s) { return std::u16string(s.GetString(), static_cast<size_t>(s.GetLength())); }

class ToolsExcel : public BookTest {
 protected:
  // The base class gets a name for the test's files and the name of the workbook; the members dir
  // and book used throughout come from it.
  ToolsExcel() : BookTest("tools", "tools.xlsx") {}
  void SetUp() override {
    BookTest::SetUp();
    // The functions under test take UTF-16 paths, so the book's name is converted once here, after
    // the base SetUp has run.
    path = U16(book);
  }
  ::testing::AssertionResult Python(const std::string& script) { return RanByPython(dir, book, script); }
  std::u16string path;
};

// ---- watch areas

CCheckAreaRecord* Area(CMyReportCtrl& report, int use, const char16_t* name, int key, const char16_t* pos, int kind,
                       const char16_t* category = u"OCR") {
  // Rows are numbered from the current count, so the first is 1. Minimum, maximum and current
  // value are always "1", "99" and "42", which the checks below rely on.
  auto* r = new CCheckAreaRecord(report.GetRecords()->GetCount() + 1, use, name, key, category, pos, kind, u"1",
                                 u"99", u"42");
  report.AddRecord(r);
  // The report holds the row; the returned pointer is there so that a test can change or inspect
  // it and must not be deleted by the caller.
  return r;
}

TEST_F(ToolsExcel, WatchAreasWrittenCheckedAndReadBack) {
  CMyReportCtrl report;
  // Of the seven areas, three can't be written: one has key 0, one has width 0 and one has no
  // name. The spaces around this first position are there to show that they are trimmed in the
  // book.
  CCheckAreaRecord* inUse = Area(report, 1, u"온도", 7, u" 10, 20, 30 x 40 ", 7);
  CCheckAreaRecord* unused = Area(report, 0, u"Price", 12, u"1, 2, 3 x 4", 14, u"");
  Area(report, 1, u"no key", 0, u"1, 2, 3 x 4", 7);
  Area(report, 1, u"no width", 5, u"1, 2, 0 x 4", 7);
  Area(report, 1, u"", 6, u"1, 2, 3 x 4", 7);
  Area(report, 1, u"색", 300, u"5, 6, 7 x 8", 24);
  Area(report, 1, u"other kind", 301, u"5, 6, 7 x 8", 3);
  report.Populate();
  // The export below is called without force, so at least one modified row is needed for it to
  // save. One is enough to write all the valid rows, not just the modified one.
  inUse->SetModified(1, 0, -1);
  ASSERT_EQ(report.GetModifiedCount(), 1);

  // Seven areas less the three invalid ones give 4. The area not in use counts too and is written
  // with "X".
  ASSERT_EQ(GfxExportCheckAreaToExcel(path.c_str(), u"감시 영역 설정", 0, &report, 1, 0), 4);
  // A successful save resets the modified state of the rows.
  EXPECT_EQ(report.GetModifiedCount(), 0);
  EXPECT_FALSE(unused->IsVisible());  // the use filter hid it and the control was repopulated
  // Seven records less the hidden one leave six visible rows. The invalid areas remain in the
  // control; they are merely left out of the book.
  EXPECT_EQ(report.GetRows()->GetCount(), 6);
  // The script's helpers count rows and columns from zero, so heading row 4 is sheet row 5, and
  // four data rows end at sheet row 9. An area kind with no name of its own, 3, is written as
  // "text".
  EXPECT_TRUE(CheckedByOpenpyxl(dir, book, R"PY(
ws = wb["감시 영역 설정"]
frame(ws, "E1:L3")
assert row(ws, 4, 11) == ["No", "사용", "타이틀", "아이디 ", "구분 ", "위치 ", "형태 ", "최소값", "최대값", "현재값", "주석"], row(ws, 4, 11)
assert widths(ws, 7) == [3, 5, 10, 5, 6, 16, 6], widths(ws, 7)
for c in range(11): header(ws, 4, c)
assert row(ws, 5, 11) == [1, "O", "온도", 7, "OCR", "10, 20, 30 x 40", "integer", "1", "99", "42", None], row(ws, 5, 11)
assert row(ws, 6, 10) == [2, "X", "Price", 12, "", "1, 2, 3 x 4", "float", "1", "99", "42"], row(ws, 6, 10)
assert [v(ws, 7, 2), v(ws, 7, 6), v(ws, 8, 2), v(ws, 8, 6)] == ["색", "color", "other kind", "text"]
assert ws.max_row == 9, ws.max_row
for c in (0, 4, 5, 7, 8, 9): plain(ws, 5, c)
for c in (1, 2, 3, 6): accent(ws, 5, c)
)PY"));

  CMyReportCtrl back;
  // This row is there to be cleared: with the clear argument 1 the import must end with 4 rows,
  // not 5.
  back.AddRecord(new CCheckAreaRecord);
  // The starting 77 must be overwritten by the largest key read, 301, not kept or merged.
  unsigned maxKey = 77;
  ASSERT_EQ(GfxImportCheckAreaFromExcel(path.c_str(), u"감시 영역 설정", 1, &maxKey, &back, 1, 5, 0), 4);
  EXPECT_EQ(maxKey, 301u);
  ASSERT_EQ(back.GetRecords()->GetCount(), 4);
  struct Want {
    int use;
    const char16_t* name;
    int key;
    const char16_t* category;
    const char16_t* pos;
    int kind;
  } want[] = {{1, u"온도", 7, u"OCR", u"10, 20, 30 x 40", 7},
              {0, u"Price", 12, u"", u"1, 2, 3 x 4", 14},
              {1, u"색", 300, u"OCR", u"5, 6, 7 x 8", 24},
              {1, u"other kind", 301, u"OCR", u"5, 6, 7 x 8", 22}};
  // Rows are numbered afresh from 1. The round trip is not exact for kind 3: it was written as
  // "text", and "text" reads back as 22.
  for (int i = 0; i < 4; ++i) {
    auto* r = dynamic_cast<CCheckAreaRecord*>(back.GetRecords()->GetAt(i));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetNumberValue(1), i + 1);
    EXPECT_EQ(r->IsUse(), want[i].use) << i;
    EXPECT_EQ(S(r->GetAreaName()), want[i].name);
    EXPECT_EQ(r->GetKeyNum(), want[i].key);
    EXPECT_EQ(S(r->GetCategory()), want[i].category);
    EXPECT_EQ(S(r->GetPos()), want[i].pos);
    EXPECT_EQ(r->GetCatchType(), want[i].kind) << i;
    EXPECT_EQ(S(r->GetMinValue()), u"1");
    EXPECT_EQ(S(r->GetMaxValue()), u"99");
    EXPECT_EQ(S(r->GetCheckValueData()), u"42");
  }
  EXPECT_EQ(back.GetRows()->GetCount(), 4);
}

TEST_F(ToolsExcel, WatchAreasOfAHandMadeSheet) {
  // Data starts at sheet row 6 and column B, which matches the zero-based first row 5 passed to
  // the import. The cells mix texts and numbers to show how values typed by hand are converted.
  ASSERT_TRUE(Python(R"PY(
import sys, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Areas"
rows = [
    ["1", "큰 키", 250000, "a", "1, 2, 11, 22", "Float"],
    ["o", "음수 키", -3, "b", "1, 2, 3 x 4", "zzz"],
    [1, "숫자 종류", 5.9, "c", "", 7],
    ["X", "영 종류", 8, None, "3, 4, 5, 9", 0],
    ["O", "c", 9, None, None, "c"],
    ["1", None, 99999, None, None, None],
    ["1", 12345, 3, None, None, "int"],
]
for r, values in enumerate(rows):
    for c, x in enumerate(values):
        if x is not None: ws.cell(row=r + 6, column=c + 2, value=x)
wb.save(sys.argv[1])
)PY"));
  CMyReportCtrl report;
  unsigned maxKey = 0;
  // The sheet name matches nothing: the first sheet is read.
  ASSERT_EQ(GfxImportCheckAreaFromExcel(path.c_str(), u"감시 영역 설정", 1, &maxKey, &report, 0, 5, 0), 5);
  // The first key, 250000, is limited to 100000, and the maximum is taken after that limit.
  EXPECT_EQ(maxKey, 100000u);
  // Keys are limited and cut: -3 gives 0 and 5.9 gives 5. Four plain numbers are corners, so "1,
  // 2, 11, 22" becomes 11 - 1 = 10 by 22 - 2 = 20. An unknown kind text and the number 0 both fall
  // back to 22.
  struct Want {
    int use, key, kind;
    const char16_t* pos;
  } want[] = {{1, 100000, 14, u"1, 2, 10 x 20"}, {1, 0, 22, u"1, 2, 3 x 4"}, {1, 5, 7, u""},
              {0, 8, 22, u"3, 4, 2 x 5"},      {1, 9, 24, u""}};
  for (int i = 0; i < 5; ++i) {
    auto* r = dynamic_cast<CCheckAreaRecord*>(report.GetRecords()->GetAt(i));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->IsUse(), want[i].use) << i;
    EXPECT_EQ(r->GetKeyNum(), want[i].key) << i;
    EXPECT_EQ(r->GetCatchType(), want[i].kind) << i;
    EXPECT_EQ(S(r->GetPos()), want[i].pos) << i;
  }
  // Counted without a control too; a "csv" path reads nothing.
  EXPECT_EQ(GfxImportCheckAreaFromExcel(path.c_str(), nullptr, 0, nullptr, nullptr, 0, 5, 0), 5);
  // The upper-case extension shows that the check for "csv" ignores case. The result is 0, the
  // maximum is reset to 0 and the five rows stay.
  korvath::testing::WriteFile(dir + "/areas.CSV", "1,2,3\n");
  maxKey = 5;
  EXPECT_EQ(GfxImportCheckAreaFromExcel(U16(dir + "/areas.CSV").c_str(), u"x", 1, &maxKey, &report, 0, 0, 0), 0);
  EXPECT_EQ(maxKey, 0u);
  EXPECT_EQ(report.GetRecords()->GetCount(), 5);
}

// ---- command tables

struct Cmd {
  // One command as the tests see it. MakeCmd turns it into a row and ExpectCommand compares a row
  // with it, so a new field has to be added in both.
  int use;
  const char16_t* group;
  int type;
  // The flags hold 0 or 1; pos and len are the place and the byte count of the command code.
  int hex, copy, repo, pos, len;
  const char16_t* title;
  // The array must hold at least len bytes, because MakeCmd hands over a pointer and the row takes
  // the count from len.
  std::vector<BYTE> code;
  const char16_t* cmd;
  // The order here is also the order of the array in ExpectCommand; moving an entry in one place
  // breaks the comparison in the other.
  const char16_t* texts[7];  // app code, app name, build target, build mode, model, version, exe
  int newGui;
  // The .so folder comes before the git folder, and the device folder is last here, although the
  // row's constructor takes it after the four directories.
  const char16_t* files[5];  // UI package files, UI resource files, .so folder, git folder, device folder
  const char16_t* dirs[4];   // source, output, repository origin, target
  const char16_t* pre;
  std::vector<BYTE> post;
  const char16_t* postCmd;
  const char16_t* comment;
  // The time before the response and the time after it, in the order in which the constructor
  // takes them.
  double delay, sleep;
};

CCmdMessageRecord* MakeCmd(const Cmd& c, int no) {
  // The group index is passed as 0 and the date as null, so an index or date found after an import
  // was produced by the import. The caller gets a bare pointer and must give the row to a report
  // or delete it.
  return new CCmdMessageRecord(no, 0, 0, c.group, c.use, c.type, c.hex, c.copy, c.repo, c.pos, c.len, c.title,
                               c.code.data(), c.cmd, c.texts[0], c.texts[1], c.texts[2], c.texts[3], c.texts[4],
                               c.texts[5], c.newGui, c.texts[6], c.files[0], c.files[1], c.files[2], c.files[3], u"",
                               u"", u"", u"", u"", nullptr, c.dirs[0], c.dirs[1], c.dirs[2], c.dirs[3], c.files[4],
                               c.pre, c.post.data(), c.postCmd, c.comment, c.delay, c.sleep, 3, u"sent", u"now");
}

// The first row fills every field, the second is nearly empty, and the third has no command text,
// which keeps it out of the export. Three rows therefore give a result of 2.
const Cmd kCmds[] = {
    {1, u"7", 1, 1, 0, 1, 2, 2, u"상태 요청", {0x0A, 0x1B}, u"STATUS?", {u"A01", u"앱", u"Win32", u"Release", u"M1",
     u"1.0.2", u"app.exe"}, 1, {u"ui.pkg", u"ui.res", u"/so", u"/git", u"/dev"}, {u"src", u"out", u"org", u"tgt"},
     u"pre.bat", {0x06, 0x07}, u"post.bat", u"둘째 주석", 0.25, 1.5},
    {0, u"", 4, 0, 1, 0, 0, 1, u"", {0xFF}, u"수신 대기", {u"", u"", u"", u"", u"", u"", u""}, 0,
     {u"", u"", u"", u"", u""}, {u"", u"", u"", u""}, u"", {0x00}, u"", u"", 0, 0},
    {1, u"3", 20, 0, 0, 0, 1, 2, u"log", {0x01, 0x02}, u"",  // no command text: not written
     {u"", u"", u"", u"", u"", u"", u""}, 0, {u"", u"", u"", u"", u""}, {u"", u"", u"", u""}, u"", {}, u"", u"", 0, 0},
};

// A control with the command columns and the captions of the type column.
void FillCommands(CMyReportCtrl& report, int count) {
  // All 46 columns are added, because the export finds the caption of a type in the edit options
  // of column 4.
  for (int i = 0; i < 46; ++i) report.AddColumn(new CXTPReportColumn(i, u"c", 40));
  auto* types = report.GetColumns()->GetAt(4)->GetEditOptions();
  // The three values are the types used in kCmds; type 1, for example, is written to the book as
  // "Send".
  types->AddConstraint(u"Send", 1);
  types->AddConstraint(u"Receive", 4);
  types->AddConstraint(u"Comm_Log", 20);
  // count must not exceed 3, the number of entries in kCmds.
  for (int i = 0; i < count; ++i) report.AddRecord(MakeCmd(kCmds[i], i + 1));
  report.Populate();
}

std::u16string HexOf(CCmdMessageRecord* r, bool post) {
  // A code of ten bytes needs 20 digits, 9 spaces and a terminator, 30 characters in all, so 32
  // are enough. The zero fill keeps the string ended if nothing is written.
  TCHAR hex[32] = {};
  post ? r->GetPostCmdCode(hex) : r->GetCmdCode(hex);
  return hex;
}

void ExpectCommand(CCmdMessageRecord* r, const Cmd& c, bool build) {
  const std::u16string none;
  EXPECT_EQ(r->IsUse(), c.use);
  EXPECT_EQ(S(r->GetGroupTitle()), c.group);
  // The index comes from the first character of the group text: "7" gives 7 and an empty group
  // gives -1. It can't be the stored index, which was 0 for every exported row.
  EXPECT_EQ(r->GetGroupIndex(), *c.group ? std::stoi(std::string(c.group, c.group + 1)) : -1);
  EXPECT_EQ(static_cast<int>(r->GetCmdType()), c.type);
  EXPECT_EQ(r->IsHexValueOn(), c.hex);
  EXPECT_EQ(r->IsCopyMode(), c.copy);
  EXPECT_EQ(r->IsRepoUpdate(), c.repo);
  EXPECT_EQ(r->GetCmdCodePos(), c.pos);
  EXPECT_EQ(r->GetCmdCodeLength(), c.len);
  EXPECT_EQ(S(r->GetCommandTitle()), c.title);
  // A second row is built from the same data so that the expected hex text is formatted by the row
  // class itself. No report holds it, so it is deleted here.
  CCmdMessageRecord* original = MakeCmd(c, 1);
  EXPECT_EQ(HexOf(r, false), HexOf(original, false));
  EXPECT_EQ(HexOf(r, true), HexOf(original, true));
  delete original;
  EXPECT_EQ(S(r->GetCmd()), c.cmd);
  const CString texts[] = {r->GetAppCode(), r->GetAppName(), r->GetBuildTarget(), r->GetBuildMode(),
                           r->GetModel(), r->GetModelVersion(), r->GetExeFileName()};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(S(texts[i]), c.texts[i]) << i;
  EXPECT_EQ(S(r->GetPreCmd()), c.pre);
  EXPECT_EQ(S(r->GetPostCmd()), c.postCmd);
  EXPECT_EQ(S(r->GetCommentText2()), c.comment);
  EXPECT_DOUBLE_EQ(r->GetResponseDelayTime(), c.delay);
  EXPECT_DOUBLE_EQ(r->GetSleppTime(), c.sleep);
  // The short form has no columns for these values. They must then read back as 0 or empty, which
  // shows that the import doesn't fill them from another column.
  EXPECT_EQ(r->IsNewGUIType(), build ? c.newGui : 0);
  const CString files[] = {r->GetUiPkgFiles(), r->GetUiResFiles(), r->GetSoReleaseDir(), r->GetGitTargetDir(),
                           r->GetDeviceTargetDir()};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(S(files[i]), build ? c.files[i] : none) << i;
  const CString dirs[] = {r->GetSrcDir(), r->GetOutDir(), r->GetRepoOrgDir(), r->GetTargetDir()};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(S(dirs[i]), build ? c.dirs[i] : none) << i;
  SYSTEMTIME st;
  EXPECT_EQ(r->GetBaseDate(st), 1);  // the time of the import
}

TEST_F(ToolsExcel, CommandTablesInBothFormsWithTheSerialBlock) {
  struct Form {
    // 0 selects the plain serial table and 1 the longer one with folders, packages and the GUI
    // type. The two place the shared columns differently from column 19 on, so the import has to
    // be told the same form as the export.
    int build;
    const char* checks;
  } forms[] = {
      {0, R"PY(
ws = wb["시리얼통신 명령"]
frame(ws, "E1:L3")
assert row(ws, 4, 26) == ["No", "사용", "Group", "Recv Cmd", "명령위치", "명령길이", "명령", "명령코드", "16진수", "복사",
    "갱신", "명령데이터(Text)", "앱코드", "앱이름", "빌드타겟", "빌드모드", "프로젝트", "버전", "필요파일", "수신후 실행",
    "응답전 대기시간", "응답명령코드", "응답 파라미터", "응답후 지연시간", "비고", None], row(ws, 4, 26)
assert widths(ws, 20) == [3, 5, 10, 10, 10, 10, 6, 10, 6, 0, 5, 41, 6, 6, 13, 13, 13, 6, 13, 13], widths(ws, 20)
assert row(ws, 5, 25) == [1, "O", "7", "Send", 2, 2, "상태 요청", "0A 1B", "O", "X", "O", "STATUS?", "A01", "앱",
    "Win32", "Release", "M1", "1.0.2", "app.exe", "pre.bat", 0.25, "06 07", "post.bat", 1.5, "둘째 주석"], row(ws, 5, 25)
assert row(ws, 6, 12)[:4] == [2, "X", "", "Receive"] and v(ws, 6, 11) == "수신 대기", row(ws, 6, 12)
assert ws.max_row == 7, ws.max_row
accent(ws, 5, 1); accent(ws, 5, 6); plain(ws, 5, 0); plain(ws, 5, 11); plain(ws, 5, 24)
assert v(ws, 0, 12) == "SERIAL 통신 설정" and "M1:Q1" in [str(m) for m in ws.merged_cells.ranges]
title(ws, 0, 12)
assert row(ws, 1, 19)[12:] == ["BAUD", "데이터", "STOP", "Parity", "Flow Control", "SOT", "EOT"]
serial_header(ws, 1, 12); serial_header(ws, 1, 18)
assert row(ws, 2, 19)[12:] == [3000000, 8, 1, 2, 1, "", ""], row(ws, 2, 19)
plain(ws, 2, 12); plain(ws, 2, 18)
)PY"},
      {1, R"PY(
ws = wb["시리얼통신 명령"]
heads = row(ws, 4, 36)
assert heads[19:] == ["소스폴더", "출력폴더", "저장소 경로", "복사타겟 폴더", "전처리명령", "응답전 대기시간", "응답명령코드",
    "후처리 명령", "응답후 지연시간", "Comment2", "New UI Type", "Ui-Pkg 파일", "Ui-리소스 파일", "장치복사위치", "Git",
    "so폴더", None], heads
assert [width(ws, c) for c in (0, 3, 5, 19, 20, 33, 34)] == [None, 0, None, 8, 13, 15, 15]
assert row(ws, 5, 35)[19:] == ["src", "out", "org", "tgt", "pre.bat", 0.25, "06 07", "post.bat", 1.5, "둘째 주석", "O",
    "ui.pkg", "ui.res", "/dev", "/git", "/so"], row(ws, 5, 35)
assert ws.max_row == 7
)PY"},
  };
  for (const Form& f : forms) {
    // Removing the book makes the second form start from no file, so its checks can't pass on
    // cells left by the first.
    std::remove(book.c_str());
    CMyReportCtrl report;
    FillCommands(report, 3);
    // Members not set below stay zero, and the check expects the last two cells of the serial
    // block, SOT and EOT, to be empty texts.
    uart_comm_option_s serial{};
    serial.baud_rate = 3000000;
    serial.data_bit = 8;
    serial.stop_bit = 1;
    serial.parity_bit = 2;
    serial.flow_control = 1;
    // The result counts written rows: two of the three, since the last command has no text. Two
    // rows from sheet row 6 on make the expected last row 7.
    ASSERT_EQ(GfxExportSimulateDataToExcel(path.c_str(), u"시리얼통신 명령", 1, &report, 0, 0, &serial, f.build), 2);
    EXPECT_TRUE(CheckedByOpenpyxl(dir, book, f.checks)) << "build form " << f.build;
    CMyReportCtrl back;
    ASSERT_EQ(GfxImportSimulateDataFromExcel(path.c_str(), u"시리얼통신 명령", 1, &back, 1, nullptr, f.build, 5, 0), 2);
    for (int i = 0; i < 2; ++i) {
      auto* r = dynamic_cast<CCmdMessageRecord*>(back.GetRecords()->GetAt(i));
      ASSERT_NE(r, nullptr);
      EXPECT_EQ(r->GetNumberValue(1), i + 1);
      // The trace adds form and row to failures reported inside ExpectCommand, whose own line
      // numbers would be the same for all four calls.
      SCOPED_TRACE(testing::Message() << "build form " << f.build << " row " << i);
      ExpectCommand(r, kCmds[i], f.build != 0);
    }
  }
}

TEST_F(ToolsExcel, ShorterExportsLeaveNoOldRowsAndKeepOtherSheets) {
  // The book exists before the first export and has a foreign sheet, which must survive all the
  // saves that follow.
  ASSERT_TRUE(Python(R"PY(
import sys, openpyxl
wb = openpyxl.Workbook()
wb.active.title = "메모"
wb.active["B2"] = "keep me"
wb.save(sys.argv[1])
)PY"));
  {
    // The first round writes three rows to both sheets, so that the shorter second round has old
    // rows to remove.
    CMyReportCtrl areas;
    for (int i = 0; i < 3; ++i) Area(areas, 1, u"a", 10 + i, u"1, 2, 3 x 4", 7);
    areas.Populate();
    ASSERT_EQ(GfxExportCheckAreaToExcel(path.c_str(), u"감시 영역 설정", 1, &areas, 0, 0), 3);
    CMyReportCtrl commands;
    FillCommands(commands, 2);
    // The first command is used again as third row because the third entry of kCmds would not be
    // written.
    commands.AddRecord(MakeCmd(kCmds[0], 3));
    commands.Populate();
    // A null serial option is allowed; the table is written without settings for that block.
    ASSERT_EQ(GfxExportSimulateDataToExcel(path.c_str(), u"시리얼통신 명령", 1, &commands, 0, 0, nullptr, 0), 3);
  }
  CMyReportCtrl areas;
  Area(areas, 1, u"only", 99, u"1, 2, 3 x 4", 7);
  areas.Populate();
  // One row now replaces three. The script checks that the last used row is 6, so the old rows 7
  // and 8 must be gone entirely, not just emptied of text.
  ASSERT_EQ(GfxExportCheckAreaToExcel(path.c_str(), u"감시 영역 설정", 1, &areas, 0, 0), 1);
  CMyReportCtrl commands;
  FillCommands(commands, 1);
  ASSERT_EQ(GfxExportSimulateDataToExcel(path.c_str(), u"시리얼통신 명령", 1, &commands, 0, 0, nullptr, 0), 1);
  // No row to write: the book is still saved and the result is 1.
  CMyReportCtrl empty;
  // A result of 1 does not prove that a row was written. For this empty sheet the last row is 5,
  // the heading.
  ASSERT_EQ(GfxExportCheckAreaToExcel(path.c_str(), u"빈 영역", 1, &empty, 0, 0), 1);
  EXPECT_TRUE(CheckedByOpenpyxl(dir, book, R"PY(
assert wb.sheetnames == ["메모", "감시 영역 설정", "시리얼통신 명령", "빈 영역"], wb.sheetnames
assert wb["메모"]["B2"].value == "keep me"
for name, last in (("감시 영역 설정", "only"), ("시리얼통신 명령", "STATUS?")):
    ws = wb[name]
    assert ws.max_row == 6, (name, ws.max_row)
    assert last in row(ws, 5, 12), row(ws, 5, 12)
    frame(ws, "E1:L3")
assert wb["빈 영역"].max_row == 5
)PY"));
  CMyReportCtrl back;
  // Reading back confirms that the import sees one command too and does not stumble over traces of
  // the old rows.
  EXPECT_EQ(GfxImportSimulateDataFromExcel(path.c_str(), u"시리얼통신 명령", 1, &back, 0, nullptr, 0, 5, 0), 1);
}

TEST_F(ToolsExcel, CommandTypeTextsAndHexItems) {
  // 26 type texts and one blank fill sheet rows 6 to 32, all with a command text. Row 33 has an
  // unknown type and no command, so it is skipped, but reading goes on to row 34.
  ASSERT_TRUE(Python(R"PY(
import sys, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "자동 빌드 설정"
types = ["send", "SEND DATA", "sending data", "s", "batch(*.bat) command", "RECV 1", "recv 1", "Receive Cmd", "r",
         "파일변환(*.mov)", "android-br", "Android-PUSH", "pull", "Install", "install2", "MemCheck", "SMS", "run",
         "ui(*.exsln) 리소스 검증", "Jar(*.jar) 생성", "gpslogsimulation", "GIT", "svn", "comm_log", "Batch", "Git2", None]
for r, t in enumerate(types):
    if t is not None: ws.cell(row=r + 6, column=4, value=t)
    ws.cell(row=r + 6, column=12, value="cmd%d" % r)
ws.cell(row=6, column=6, value=3)
ws.cell(row=6, column=8, value="0A " + "1" * 20 + " 1B\t#41 0x42")
ws.cell(row=6, column=22, value="ff")
ws.cell(row=7, column=6, value=12)
ws.cell(row=7, column=8, value="01 02 03 04 05 06 07 08 09 0A 0B 0C")
ws.cell(row=33, column=4, value="no such type")   # no command text either: not a row
ws.cell(row=34, column=4, value="Git")             # a type alone makes a row
wb.save(sys.argv[1])
)PY"));
  // Matching is partly exact: "RECV 1" is 4 but "recv 1" is unknown, while "GIT" and "Git" both
  // give 18. Longer words are not cut to a known start, so "sending data" and "Git2" give -1, the
  // value for an unknown or blank type.
  const int expected[] = {1, 1, -1, 1, 3, 4, -1, 4, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 3,
                          -1, -1, 18};
  CMyReportCtrl report;
  // The 27 rows with a command text and the last row, which has a type alone, make 28.
  ASSERT_EQ(GfxImportSimulateDataFromExcel(path.c_str(), u"자동 빌드 설정", 1, &report, 0, nullptr, 0, 5, 0), 28);
  for (int i = 0; i < 28; ++i) {
    auto* r = dynamic_cast<CCmdMessageRecord*>(report.GetRecords()->GetAt(i));
    ASSERT_NE(r, nullptr);
    // The type is returned as an unsigned DWORD, so the cast turns the stored value for unknown
    // types back into -1.
    EXPECT_EQ(static_cast<int>(r->GetCmdType()), expected[i]) << i;
  }
  auto* first = dynamic_cast<CCmdMessageRecord*>(report.GetRecords()->GetAt(0));
  // The 20-character item is skipped; three bytes of the code length.
  BYTE want3[3] = {0x0A, 0x1B, 0x41};
  // Items may be parted by a tab and carry "#" or "0x" in front. After the overlong item is
  // dropped, 0A, 1B and 41 fill the length of 3, and the fourth item, 0x42, is left out.
  auto* expect3 = new CCmdMessageRecord(1, 0, 0, u"", 0, 0, 0, 0, 0, 0, 3, u"", want3, u"", u"", u"", u"", u"", u"",
                                        u"", 0, u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", nullptr, u"", u"",
                                        u"", u"", u"", u"", nullptr, u"", u"", 0, 0, 0, u"", u"");
  EXPECT_EQ(HexOf(first, false), HexOf(expect3, false));
  // The sheet holds the one item "ff" against a length of 3, so the remaining bytes are expected
  // to be zero.
  BYTE ff[3] = {0xFF, 0, 0};
  auto* expectFf = new CCmdMessageRecord(1, 0, 0, u"", 0, 0, 0, 0, 0, 0, 3, u"", nullptr, u"", u"", u"", u"", u"",
                                         u"", u"", 0, u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", nullptr, u"",
                                         u"", u"", u"", u"", u"", ff, u"", u"", 0, 0, 0, u"", u"");
  EXPECT_EQ(HexOf(first, true), HexOf(expectFf, true));
  // These two rows were made for comparison and belong to no report.
  delete expect3;
  delete expectFf;
  // A code length of 12 still decodes into the ten bytes a code holds (checked by the sanitizer build).
  auto* second = dynamic_cast<CCmdMessageRecord*>(report.GetRecords()->GetAt(1));
  // The length from the sheet is kept as 12, so it may be larger than the number of bytes decoded;
  // code that loops over the stored bytes can't use it alone as a limit.
  EXPECT_EQ(second->GetCmdCodeLength(), 12);
}

// ---- communication logs

TEST_F(ToolsExcel, CommunicationLogsInEveryEncoding) {
  // Longer than the limit on one line, so that the cut can be seen in the result.
  const std::u16string longCmd(60000, u'가');
  // The command text is the tenth field. Of the lines here, the comments, the blank one, the one
  // with eight fields and the one with an empty tenth field give no row; exactly nine fields do
  // give one, with empty text.
  const std::u16string log = u"# 통신 로그\r\n"
                             u"  # indented comment,1,2,3,4,5,6,7,8,9\n"
                             u"2024-01-02,10:11:12,345,1000,R,ASCII,a,b,c,  첫 명령 \r\n"
                             u"2024-01-02,10:11:12,345,1000,R,HEX,a,b\n"           // eight fields
                             u"2024-01-02,10:11:12,345,1000,R,HEX,a,b,c,\n"        // last field empty
                             u"2024-01-02,10:11:12,345,1000,R,B64,a,b,c\n"         // nine: empty command text
                             u"\n"
                             u"2024-01-02,10:11:12,345,1000,R,ASCII,a,b,c," + longCmd + u"\n"
                             u"d,t,ms,tick,R,ASCII,x,y,z,둘째,more";
  int len = 0;
  char* utf8 = StrWideChar2UTF8(log.c_str(), static_cast<int>(log.size()), &len, FALSE, 0);
  const std::string utf8Bytes(utf8, static_cast<size_t>(len));
  // The converters return a buffer that the caller releases with free, so the bytes are copied
  // into a string first.
  free(utf8);
  char* ansi = StrWideChar2MultiByteChar(log.c_str(), &len, 0);
  const std::string ansiBytes(ansi);
  free(ansi);
  struct Case {
    const char* name;
    std::string bytes;
    // 1 reads UTF-8, 2 detects the encoding and 0 takes the ANSI code page. The marked file is
    // passed with 0 and still has to read as UTF-8, so the byte order mark overrides the argument.
    int encoding;
  } cases[] = {
      {"utf8.csv", utf8Bytes, 1},
      {"detected.csv", utf8Bytes, 2},
      {"marked.CSV", "\xEF\xBB\xBF" + utf8Bytes, 0},
      {"cp949.csv", ansiBytes, 0},
      {"cp949-detected.csv", ansiBytes, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string file = U16(korvath::testing::WriteFile(dir + "/" + c.name, c.bytes));
    CMyReportCtrl report;
    // An existing row shows that log rows are added behind it; the checks below therefore start at
    // index i + 1.
    report.AddRecord(new CCmdMessageRecord);
    ASSERT_EQ(GfxImportSimulateDataFromExcel(file.c_str(), nullptr, 1, &report, 1, nullptr, 0, 0, c.encoding), 4);
    ASSERT_EQ(report.GetRecords()->GetCount(), 5);  // appended: clear does not apply to logs
    // The nine leading fields with their commas take 43 characters, which leaves 49999 - 43 =
    // 49956 for the command text.
    const std::u16string cut(49999 - 43, u'가');  // the line is cut after 49,999 characters
    // Leading spaces of the field are kept and trailing ones removed. The last entry ends at the
    // next comma, so "more" is not part of it.
    const std::u16string want[] = {u"  첫 명령", u"", cut, u"둘째"};
    for (int i = 0; i < 4; ++i) {
      auto* r = dynamic_cast<CCmdMessageRecord*>(report.GetRecords()->GetAt(i + 1));
      ASSERT_NE(r, nullptr);
      // Sizes are compared first and the texts through a plain truth value, so a mismatch does not
      // print tens of thousands of characters.
      EXPECT_EQ(S(r->GetCmd()).size(), want[i].size()) << i;
      EXPECT_TRUE(S(r->GetCmd()) == want[i]) << i;
      EXPECT_EQ(r->GetNumberValue(1), i + 1);
      // From here on the values are presets that don't come from the log line: group, type 20,
      // copy mode, code length and build settings are equal in all four rows.
      EXPECT_EQ(S(r->GetGroupTitle()), u"1.수신응답");
      EXPECT_EQ(r->GetCmdType(), 20u);
      EXPECT_EQ(r->IsCopyMode(), 1);
      EXPECT_EQ(r->GetCmdCodeLength(), 2);
      EXPECT_EQ(S(r->GetBuildTarget()), u"Win32");
      EXPECT_EQ(S(r->GetModelVersion()), u"${DATE}_${TIME}_${COMMIT_ID}");
      EXPECT_EQ(r->IsNewGUIType(), 1);
    }
  }
  // Without a control no line counts; a missing log reads nothing.
  EXPECT_EQ(GfxImportSimulateDataFromExcel(U16(dir + "/utf8.csv").c_str(), u"", 0, nullptr, 0, nullptr, 0, 0, 1), 0);
  CMyReportCtrl report;
  EXPECT_EQ(GfxImportSimulateDataFromExcel(U16(dir + "/none.csv").c_str(), u"", 0, &report, 0, nullptr, 0, 0, 1), 0);
}

// ---- bad input

TEST_F(ToolsExcel, BadInputGivesZeroAndChangesNothing) {
  // The fixed seed gives the same junk bytes on every run, so a failure can be repeated.
  std::mt19937 gen(11);
  std::string junk(8192, '\0');
  for (char& ch : junk) ch = static_cast<char>(gen());
  korvath::testing::WriteFile(book, junk);
  CMyReportCtrl areas, commands;
  // One modified row in each report lets the test see whether a failed call resets the state by
  // mistake.
  Area(areas, 1, u"a", 1, u"1, 2, 3 x 4", 7)->SetModified(1, 0, -1);
  areas.Populate();
  FillCommands(commands, 2);
  // The row's state is set directly through its bookmark value; the modified count of 1 checked
  // further down comes from this line.
  commands.GetRecords()->GetAt(0)->m_vtBookmark.lVal = 0xF0;
  unsigned maxKey = 9;
  // The clear argument is 1, yet the row must survive: clearing may not happen before the book has
  // been opened. The maximum key is still reset to 0.
  EXPECT_EQ(GfxImportCheckAreaFromExcel(path.c_str(), u"s", 1, &maxKey, &areas, 1, 5, 0), 0);
  EXPECT_EQ(maxKey, 0u);
  EXPECT_EQ(GfxImportSimulateDataFromExcel(path.c_str(), u"s", 1, &commands, 1, nullptr, 1, 5, 0), 0);
  EXPECT_EQ(areas.GetRecords()->GetCount(), 1);
  EXPECT_EQ(commands.GetRecords()->GetCount(), 2);
  // Force is on, so the zero comes from the unreadable book. An existing file that can't be opened
  // must not be replaced by a new one, which the comparison with the junk bytes confirms.
  EXPECT_EQ(GfxExportCheckAreaToExcel(path.c_str(), u"s", 1, &areas, 0, 0), 0);
  EXPECT_EQ(GfxExportSimulateDataToExcel(path.c_str(), u"s", 1, &commands, 0, 0, nullptr, 1), 0);
  EXPECT_EQ(korvath::testing::ReadFile(book), junk);
  EXPECT_EQ(areas.GetModifiedCount(), 1);
  EXPECT_EQ(commands.GetModifiedCount(), 1);

  // No export to this path succeeds, so the file doesn't exist when the last import tries to read
  // it.
  const std::u16string fresh = U16(dir + "/fresh.xlsx");
  EXPECT_EQ(GfxExportCheckAreaToExcel(fresh.c_str(), u"s", 1, nullptr, 0, 0), 0);
  EXPECT_EQ(GfxExportCheckAreaToExcel(nullptr, u"s", 1, &areas, 0, 0), 0);
  EXPECT_EQ(GfxExportCheckAreaToExcel(fresh.c_str(), nullptr, 1, &areas, 0, 0), 0);
  EXPECT_EQ(GfxExportSimulateDataToExcel(fresh.c_str(), u"s", 1, nullptr, 0, 0, nullptr, 0), 0);
  EXPECT_EQ(GfxExportSimulateDataToExcel(fresh.c_str(), nullptr, 1, &commands, 0, 0, nullptr, 0), 0);
  // A sheet name the book refuses: nothing is saved, the rows stay modified.
  EXPECT_EQ(GfxExportCheckAreaToExcel(fresh.c_str(), u"a:b", 1, &areas, 0, 0), 0);
  EXPECT_EQ(areas.GetModifiedCount(), 1);
  // A save that fails (no such folder) changes no row's state.
  EXPECT_EQ(GfxExportSimulateDataToExcel(U16(dir + "/no/such/dir.xlsx").c_str(), u"s", 1, &commands, 0, 0, nullptr,
                                         0), 0);
  // The state may be reset after a successful save and not while rows are written, or a failed
  // save would lose track of the edits.
  EXPECT_EQ(commands.GetModifiedCount(), 1);
  // Nothing modified and no force: nothing to save.
  CMyReportCtrl clean;
  // A valid command is present, so the zero result below is due to the missing force and
  // unmodified rows and not to an empty table.
  FillCommands(clean, 1);
  EXPECT_EQ(GfxExportSimulateDataToExcel(fresh.c_str(), u"s", 0, &clean, 0, 0, nullptr, 0), 0);
  EXPECT_EQ(GfxImportSimulateDataFromExcel(nullptr, u"s", 1, &commands, 0, nullptr, 0, 5, 0), 0);
  // The file is missing and the pointer for the maximum key is null; the call must cope with both
  // and leave the row in place.
  EXPECT_EQ(GfxImportCheckAreaFromExcel(fresh.c_str(), u"s", 1, nullptr, &areas, 0, 5, 0), 0);
  EXPECT_EQ(areas.GetRecords()->GetCount(), 1);
}

}  // namespace

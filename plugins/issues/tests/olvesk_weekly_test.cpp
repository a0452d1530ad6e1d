// The weekly report: the week around the clock (engine), and the export of
// the staged plug-in's view from a real issue database, read back through
// python3's openpyxl.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "gelphin_test_host.h"
#include "issue_view.h"
#include "login_info.h"
#include "message_boxes.h"
#include "platform/base/codepage.h"
#include "platform/ui/msgbox.h"
#include "redmine_io.h"
#include "test_env.h"
#include "work_issues.h"

namespace {

using olvesk::CIssueListView;
using olvesk::WeeklyPeriod;
using olvesk::WeekOf;

// The weekday defaults to 0 whatever the date is, so most dates built here carry a weekday that
// does not match. Code under test that needs the weekday has to work it out from the date.
SYSTEMTIME At(int y, int m, int d, int hour = 10, int minute = 20, int dayOfWeek = 0) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(y);
  st.wMonth = static_cast<WORD>(m);
  st.wDay = static_cast<WORD>(d);
  st.wHour = static_cast<WORD>(hour);
  st.wMinute = static_cast<WORD>(minute);
  st.wDayOfWeek = static_cast<WORD>(dayOfWeek);
  return st;
}

// Packs the date into one number, 27 December 2026 into 20261227, so that a single comparison
// covers year, month and day and leaves the time out.
int Ymd(const SYSTEMTIME& st) { return st.wYear * 10000 + st.wMonth * 100 + st.wDay; }

// ---- the week

TEST(OlveskWeeklyPeriod, RunsFromTheSundayToTheSaturdayOfTheWeek) {
  // The start is the Sunday on or before the date and the end is six days later: Wednesday 30
  // December 2026 goes back three days to the 27th and on to 2 January 2027. For 11 March at
  // 00:30, going back three times 24 hours over a 23-hour day would land on Saturday the 7th at
  // 23:30, so the step must be in calendar days.
  struct Case {
    SYSTEMTIME now;
    int start, end;
    const char* why;
  } cases[] = {
      {At(2026, 12, 27), 20261227, 20270102, "a Sunday starts today"},
      {At(2027, 1, 2), 20261227, 20270102, "a Saturday ends today"},
      {At(2026, 12, 30), 20261227, 20270102, "a week over the new year"},
      {At(2024, 2, 29), 20240225, 20240302, "a leap day, over the month's end"},
      {At(2000, 3, 1), 20000227, 20000304, "a leap century, back into February"},
      {At(2026, 3, 11, 0, 30), 20260308, 20260314, "just after midnight in the week summer time began"},
      {At(2026, 12, 27, 10, 20, 4), 20261227, 20270102, "the weekday comes from the date, not the clock's field"},
  };
  for (const Case& c : cases) {
    const WeeklyPeriod week = WeekOf(c.now);
    EXPECT_EQ(Ymd(week.start), c.start) << c.why;
    EXPECT_EQ(Ymd(week.end), c.end) << c.why;
    EXPECT_EQ(week.start.wDayOfWeek, 0) << c.why;
    EXPECT_EQ(week.end.wDayOfWeek, 6) << c.why;
    // Only the date moves; the time of day is carried over from the clock.
    EXPECT_EQ(week.start.wHour, c.now.wHour) << c.why;
    EXPECT_EQ(week.end.wMinute, c.now.wMinute) << c.why;
  }
}

// 5 January 2027 is a Tuesday, so the period starts on the 3rd. The file name carries the day of
// the export, not the start of the week, and an empty user name leaves two underscores side by
// side.
TEST(OlveskWeeklyPeriod, TextsShowThePeriodTheQuestionAndTheFileName) {
  const WeeklyPeriod week = WeekOf(At(2027, 1, 5));
  EXPECT_EQ(olvesk::WeeklyPeriodText(week), u"2027.01.03 ~ 2027.01.09");
  EXPECT_EQ(olvesk::WeeklyReportQuestion(week), u"주간보고 파일을 생성할까요?\n----\n기간 : 2027.01.03 ~ 2027.01.09");
  EXPECT_EQ(olvesk::WeeklyReportFileName(u"홍길동", At(2027, 1, 5)), u"주간업무보고_홍길동_20270105.xlsx");
  EXPECT_EQ(olvesk::WeeklyReportFileName(u"", At(2026, 9, 1)), u"주간업무보고__20260901.xlsx");
}

// ---- the export

// Sheet names and every non-empty cell of a workbook: "sheet\t<name>" and
// "cell\t<sheet>\t<row>\t<col>\t<text>" (rows and columns from 0, line
// breaks as "\n").
constexpr char kDumpScript[] = R"PY(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
out = []
for si, ws in enumerate(wb.worksheets):
    out.append('sheet\t%s' % ws.title)
    for row in ws.iter_rows():
        for c in row:
            if c.value is None or c.value == '':
                continue
            out.append('cell\t%d\t%d\t%d\t%s' % (si, c.row - 1, c.column - 1, str(c.value).replace('\n', '\\n')))
sys.stdout.write('\n'.join(out) + '\n')
)PY";

// What ReadBack() parsed from the dump, with cells keyed by their position as text: sheet 0, row
// 6, column 1 is "0:6:1".
struct Workbook {
  std::vector<std::string> sheets;
  std::map<std::string, std::string> cells;  // "sheet:row:col" -> text
  // A missing cell reads as an empty string. The dump leaves out empty cells, so the two cannot be
  // told apart here.
  std::string at(int sheet, int row, int col) const {
    auto it = cells.find(std::to_string(sheet) + ":" + std::to_string(row) + ":" + std::to_string(col));
    return it == cells.end() ? std::string() : it->second;
  }
};

// Writes the dump script next to the workbook, runs it and parses its lines. If the process cannot
// be started the result is an empty book, and the caller's checks on sheets and cells then fail.
Workbook ReadBack(const std::string& dir, const std::string& path) {
  const std::string script = korvath::testing::WriteFile(dir + "/dump.py", kDumpScript);
  // The system's interpreter is preferred; otherwise the one found through PATH is used. Either
  // way it needs openpyxl.
  const std::string python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  std::string output;
  // Error output is merged into the same pipe, so a Python traceback appears in the message of the
  // failed exit check.
  FILE* p = popen((python + " '" + script + "' '" + path + "' 2>&1").c_str(), "r");
  Workbook book;
  if (!p) return book;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
  // An EXPECT because ASSERT macros only work in functions that return void.
  EXPECT_EQ(pclose(p), 0) << output;
  std::istringstream in(output);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> parts;
    std::istringstream fields(line);
    std::string f;
    while (std::getline(fields, f, '\t')) parts.push_back(f);
    // A line counts only with its exact number of fields, so stray output such as a warning is
    // passed over. "cell", "0", "6", "1", "Alpha" becomes the entry "0:6:1" with the text Alpha.
    // The script writes line breaks as two characters, which keeps a cell on one line.
    if (parts.size() == 2 && parts[0] == "sheet") book.sheets.push_back(parts[1]);
    if (parts.size() == 5 && parts[0] == "cell") book.cells[parts[1] + ":" + parts[2] + ":" + parts[3]] = parts[4];
  }
  return book;
}

// Global because the clock hook is a plain function without a context pointer. SetUp() sets it
// before the hook is installed.
SYSTEMTIME g_now;
void FixedClock(SYSTEMTIME* now) { *now = g_now; }

// Saves a project and two issues in a temporary database, then hands the database to the plug-in's
// view together with a fixed clock and a hook that answers the file question. Message boxes are
// recorded in boxes_, so an export runs without a user and leaves behind its questions and perhaps
// a file.
class OlveskWeeklyExport : public gelphin_test::HostFixture<> {
 protected:
  void SetUp() override {
    dir_ = korvath::testing::MakeTempDir("olvesk_weekly");
    ASSERT_EQ(sqlite3_open((dir_ + "/issues.db").c_str(), &db_), SQLITE_OK);
    ASSERT_EQ(GfxCreateWorkIssueTable(db_), 1);
    int code = -1;
    SYSTEMTIME created = At(2026, 12, 1);
    // The 7 given here is given again for each issue, which ties both to this project; its name
    // Alpha then heads their row in the report.
    GfxSaveWorkProject(db_, 0, 0, 7, 3, 1, u"alpha", u"Alpha", u"", &created, &created, &code);
    ASSERT_EQ(code, SQLITE_OK);
    // Both changes fall in the week of 27 December to 2 January. One issue is resolved and one in
    // progress, so each of the two work columns gets an entry.
    Issue(u"RM-1", u"Fix the login page", u"Bug", 3, u"Resolved", At(2026, 12, 29));
    Issue(u"RM-2", u"Add the export", u"Feature", 2, u"In Progress", At(2026, 12, 30));

    OpenHost();
    settings_.issue_svr_type = olvesk::kRedmineServerType;
    LOGIN_INFO_SET_W(user_, user_name, u"홍길동");
    // Copied as raw bytes into the reserved field, so no int pointer into it is needed. The 55 is
    // the same number that Issue() saves with each issue.
    const int32_t trackerUser = 55;
    std::memcpy(user_.reserved_20, &trackerUser, sizeof trackerUser);
    ASSERT_TRUE(LoadPlugin(platform::Utf8ToWide(KV_OLVESK_PLUGIN)));
    ASSERT_GE(CreatePluginModules("issue.manage"), 1);
    view = PluginView<CIssueListView>(0, "CIssueListView");
    ASSERT_NE(view, nullptr);
    view->m_pIssueDb = db_;
    // A Wednesday with its weekday field right. From it come the period 2026.12.27 ~ 2027.01.02
    // and the 20261230 in the file name.
    g_now = At(2026, 12, 30, 9, 15, 3);
    view->m_pfnClockHook = FixedClock;
    view->m_pReportPathHookContext = this;
    // A lambda without captures, as the hook is a plain function pointer; the fixture comes in
    // through the context set just before. It records the name offered and answers with
    // answerPath_, where an empty path means cancelled.
    view->m_pfnReportPathHook = [](void* context, const CString& name) {
      auto* self = static_cast<OlveskWeeklyExport*>(context);
      self->offered_.push_back(std::u16string(name.GetString(), static_cast<size_t>(name.GetLength())));
      return CString(self->answerPath_.c_str());
    };
  }
  // The host closes first because the view still holds db_. The database is the fixture's own to
  // close.
  void TearDown() override {
    CloseHost();
    if (db_) sqlite3_close(db_);
  }
  // Registered on 20 December, before the week under test, so a date such as 12/29 in the report
  // can only come from the modified time. A failed ASSERT here leaves this helper but not SetUp().
  void Issue(const char16_t* key, const char16_t* title, const char16_t* category, int status,
             const char16_t* statusText, SYSTEMTIME modified) {
    // Starts at a value that is not SQLITE_OK, so a save that never reports a code fails.
    int code = -1;
    SYSTEMTIME reg = At(2026, 12, 20);
    GfxSaveWorkIssueData(db_, 0, 1, nullptr, 0, 3, 2, 0, 7, 0, 0, 1, key, 2, title, u"", nullptr, 1, category, status,
                         statusText, 12, u"boss", u"홍길동", 0, u"", 12, u"홍길동", 2, 0, 0, u"", 0, u"", 55, 1, &reg,
                         &modified, &reg, nullptr, nullptr, nullptr, 0, 0.0, nullptr, nullptr, nullptr, nullptr, 0, 0,
                         0, 0, 1, &code);
    ASSERT_EQ(code, SQLITE_OK);
  }
  // Looks at .xlsx files only, since the directory also holds the database.
  std::vector<std::string> FilesInDir() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_))
      if (e.path().extension() == ".xlsx") names.push_back(e.path().filename().string());
    return names;
  }

  std::string dir_;
  sqlite3* db_ = nullptr;
  std::vector<std::u16string> offered_;
  std::u16string answerPath_;
  korvath::testing::MessageBoxes boxes_;
  CIssueListView* view = nullptr;
};

TEST_F(OlveskWeeklyExport, YesAndAPathWriteTheWeeksWorkbookFromTheIssueDatabase) {
  // The save question as the view asks it: its own file dialog.
  view->m_pfnReportPathHook = nullptr;
  const std::string path = dir_ + "/weekly.xlsx";
  std::vector<platform::ui::FileDialogRequest> asked;
  // The hook is global and its lambda refers to locals of this test, so it must be taken out again
  // before they go out of scope.
  platform::ui::SetFileDialogTestHook(
      [&](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& chosen) {
        asked.push_back(r);
        chosen = {platform::Utf8ToWide(path)};
        return true;
      });
  view->ExportWeeklyReport();
  platform::ui::SetFileDialogTestHook(nullptr);

  // No answer was set, so the recorder's default lets the export go on. Exactly one box also means
  // that no message follows a successful export.
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].text, u"주간보고 파일을 생성할까요?\n----\n기간 : 2026.12.27 ~ 2027.01.02");
  EXPECT_EQ(boxes_.shown[0].caption, u"QUESTION");
  EXPECT_EQ(boxes_.shown[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_FALSE(asked[0].open);
  EXPECT_FALSE(asked[0].folder);
  EXPECT_EQ(asked[0].initialName, u"주간업무보고_홍길동_20261230.xlsx");
  EXPECT_EQ(asked[0].defaultExt, u"xlsx");
  using Filter = std::pair<std::u16string, std::u16string>;
  EXPECT_EQ(asked[0].filters,
            (std::vector<Filter>{{u"XLS files (*.xls; *.xlsx)", u"*.xls;*.xlsx"}, {u"All Files (*.*)", u"*.*"}}));

  ASSERT_TRUE(std::filesystem::exists(path));
  const Workbook book = ReadBack(dir_, path);
  // The period is the main sheet's name and heads it; one row for the project.
  EXPECT_EQ(book.sheets, (std::vector<std::string>{"2026.12.27 ~ 2027.01.02", "이슈처리 상세내역"}));
  EXPECT_EQ(book.at(0, 1, 0), "주간 업무 보고");
  EXPECT_NE(book.at(0, 2, 0).find("2026.12.27 ~ 2027.01.02"), std::string::npos) << book.at(0, 2, 0);
  EXPECT_EQ(book.at(0, 6, 1), "Alpha");
  // Column 3 lists the resolved work and column 4 the work in progress. Both name each category,
  // even one without an entry there, as [Feature] here. The "\\n" is the dump's two-character mark
  // for a line break in the cell.
  EXPECT_EQ(book.at(0, 6, 3), "* [Bug]\\n   - Fix the login page (12/29 ~ )\\n* [Feature]\\n");
  EXPECT_EQ(book.at(0, 6, 4), "* [Bug]\\n* [Feature]\\n   - Add the export (12/30 ~ )\\n");
  EXPECT_EQ(book.at(0, 7, 1), "");  // one project, one row
  // Open issues are in the details too.
  std::string details;
  // Keys that start with "1:" belong to the second sheet. Its texts are joined so that the check
  // does not depend on the cell they are in.
  for (const auto& [cell, text] : book.cells)
    if (cell.rfind("1:", 0) == 0) details += text + "|";
  EXPECT_NE(details.find("Fix the login page"), std::string::npos);
  EXPECT_NE(details.find("Add the export"), std::string::npos);
}

TEST_F(OlveskWeeklyExport, NoOrACancelledSaveQuestionWritesNothing) {
  // "No": the file question is not even asked.
  boxes_.answer = IDNO;
  // A usable path is ready, so after "No" it is the answer alone that stops the export; offered_
  // stays empty because the hook was never called.
  answerPath_ = platform::Utf8ToWide(dir_ + "/weekly.xlsx");
  view->ExportWeeklyReport();
  EXPECT_EQ(boxes_.shown.size(), 1u);
  EXPECT_TRUE(offered_.empty());
  // "Yes", then the file question cancelled.
  boxes_.answer = IDYES;
  answerPath_.clear();
  view->ExportWeeklyReport();
  // The counts run on from the first half: two questions in all, but the file name was offered
  // only once.
  EXPECT_EQ(offered_.size(), 1u);
  EXPECT_EQ(boxes_.shown.size(), 2u);  // and no message about a file
  EXPECT_TRUE(FilesInDir().empty());
}

}  // namespace

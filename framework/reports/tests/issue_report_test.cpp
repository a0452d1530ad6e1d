// The issue report workbook on a real SQLite issue table, every layout read
// back through python3 (openpyxl for .xlsx, xlrd for .xls).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app_run_setting.h"
#include "login_info.h"
#include "platform/base/systime.h"
#include "startup_file.h"
#include "test_env.h"
#include "work_issue_report.h"
#include "work_issues.h"

namespace {

// One line per sheet, cell, merge and custom column width, tab-separated;
// rows and columns from 0; empty values are left out.
constexpr char kDumpScript[] = R"PY(
import sys, datetime
path = sys.argv[1]
out = []
def esc(s):
    return s.replace('\\', '\\\\').replace('\n', '\\n').replace('\t', '\\t')
def num(v):
    return 'num:%d' % v if float(v).is_integer() else 'num:%r' % v
def date(dt):
    if dt.hour or dt.minute:
        return 'date:%04d-%02d-%02d %02d:%02d' % (dt.year, dt.month, dt.day, dt.hour, dt.minute)
    return 'date:%04d-%02d-%02d' % (dt.year, dt.month, dt.day)
if path.lower().endswith('xlsx'):
    import openpyxl
    wb = openpyxl.load_workbook(path)
    for si, ws in enumerate(wb.worksheets):
        out.append('sheet\t%d\t%s' % (si, ws.title))
        for row in ws.iter_rows():
            for c in row:
                v = c.value
                if v is None or v == '':
                    continue
                if isinstance(v, datetime.datetime):
                    t = date(v)
                elif isinstance(v, (int, float)):
                    t = num(v)
                else:
                    t = 'str:' + esc(str(v))
                f = c.font
                out.append('cell\t%d\t%d\t%d\t%s\t%s\t%g\t%d' % (si, c.row - 1, c.column - 1, t, f.name,
                                                                f.sz or 0, 1 if f.b else 0))
        for m in ws.merged_cells.ranges:
            out.append('merge\t%d\t%d\t%d\t%d\t%d' % (si, m.min_row - 1, m.max_row - 1, m.min_col - 1, m.max_col - 1))
        for d in ws.column_dimensions.values():
            if d.customWidth and d.min:
                for col in range(d.min, d.max + 1):
                    out.append('width\t%d\t%d\t%g' % (si, col - 1, d.width))
else:
    import xlrd
    wb = xlrd.open_workbook(path, formatting_info=True)
    for si in range(wb.nsheets):
        ws = wb.sheet_by_index(si)
        out.append('sheet\t%d\t%s' % (si, ws.name))
        for r in range(ws.nrows):
            for c in range(ws.ncols):
                cell = ws.cell(r, c)
                if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK) or cell.value == '':
                    continue
                if cell.ctype == xlrd.XL_CELL_DATE:
                    t = date(datetime.datetime(*xlrd.xldate_as_tuple(cell.value, wb.datemode)))
                elif cell.ctype == xlrd.XL_CELL_NUMBER:
                    t = num(cell.value)
                else:
                    t = 'str:' + esc(cell.value)
                f = wb.font_list[wb.xf_list[cell.xf_index].font_index]
                out.append('cell\t%d\t%d\t%d\t%s\t%s\t%g\t%d' % (si, r, c, t, f.name, f.height / 20.0,
                                                                1 if f.weight >= 700 else 0))
        for (r1, r2, c1, c2) in ws.merged_cells:
            out.append('merge\t%d\t%d\t%d\t%d\t%d' % (si, r1, r2 - 1, c1, c2 - 1))
        for col, info in ws.colinfo_map.items():
            out.append('width\t%d\t%d\t%g' % (si, col, info.width / 256.0))
sys.stdout.write('\n'.join(out) + '\n')
)PY";

// Runs `script` with the Debian python3 (where openpyxl and xlrd are
// installed); output and status.
struct ProcessResult {
  // Stays -1 when the process could not be started, so the zero check in ReadBack fails in that
  // case too. Otherwise it holds the wait status from pclose, which is 0 only after a normal exit
  // with code 0.
  int status = -1;
  std::string output;
};

// Rewrites dump.py in the test's folder on each call and runs it through the shell. `args` is
// pasted into the command line as it is, so the caller must quote it, as ReadBack does with the
// workbook path.
ProcessResult RunPython(const std::string &dir, const std::string &script, const std::string &args) {
  const std::string path = korvath::testing::WriteFile(dir + "/dump.py", script);
  const std::string python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  ProcessResult r;
  // Error output is merged into the same pipe, so a Python traceback or a missing module shows up
  // in the failure message of ReadBack.
  FILE *p = popen((python + " " + path + " " + args + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  r.status = pclose(p);
  return r;
}

// One non-empty cell as the script reported it. The value keeps its type tag, the size is in
// points, and for .xls files a font weight of 700 or more counts as bold.
struct Cell {
  std::string value, font;
  double size = 0;
  bool bold = false;
};

// A workbook in memory, with sheets in workbook order. Cell keys are sheet, row and column; merge
// keys are sheet, first row, last row, first column and last column, with both ends included.
// Since empty cells are not dumped, a missing key is the normal sign of an empty cell.
struct Dump {
  std::vector<std::string> sheets;
  std::map<std::tuple<int, int, int>, Cell> cells;
  std::set<std::tuple<int, int, int, int, int>> merges;
  std::map<std::pair<int, int>, double> widths;

  // The cell's value as "str:...", "num:...", "date:..." or "" when empty.
  std::string at(int sheet, int row, int col) const {
    auto it = cells.find({sheet, row, col});
    return it == cells.end() ? std::string() : it->second.value;
  }
  // Needs the exact range: a merge that is larger or smaller than the one asked for does not
  // count.
  bool merged(int sheet, int r1, int r2, int c1, int c2) const { return merges.count({sheet, r1, r2, c1, c2}) > 0; }
  double width(int sheet, int col) const {
    auto it = widths.find({sheet, col});
    // -1 means the dump held no width for that column, a value no expected width can match by
    // accident.
    return it == widths.end() ? -1 : it->second;
  }
  // Rows of `sheet` at or below `fromRow` holding any value.
  int rowsFrom(int sheet, int fromRow) const {
    // The set counts a row once however many cells it has. The result is the number of rows with
    // content, not the distance to the last one, so blank rows in between are left out.
    std::set<int> rows;
    for (const auto &[key, cell] : cells)
      if (std::get<0>(key) == sheet && std::get<1>(key) >= fromRow) rows.insert(std::get<1>(key));
    return static_cast<int>(rows.size());
  }
};

// Empty fields in the middle are kept, but an empty one at the end is lost: "a", tab, tab, "b"
// gives three parts, while "a", tab gives one. ReadBack relies on the part count, which holds for
// cell lines because they end with the bold flag.
std::vector<std::string> Split(const std::string &line) {
  std::vector<std::string> parts;
  std::string cur;
  std::istringstream in(line);
  while (std::getline(in, cur, '\t')) parts.push_back(cur);
  return parts;
}

// Undoes the script's esc in a single pass from the left. The order matters for a real backslash
// followed by n: it arrives as two backslashes and n, the first pair becomes one backslash, and
// the n stays a letter instead of turning into a line break.
std::string Unescape(const std::string &s) {
  std::string r;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      const char n = s[++i];
      r += n == 'n' ? '\n' : n == 't' ? '\t' : n;
    } else {
      r += s[i];
    }
  }
  return r;
}

// Turns the script's lines into a Dump. It uses EXPECT because ASSERT cannot be used in a function
// that returns a value, so after a failed run the caller goes on with an empty or partial Dump.
// Lines with an unexpected tag or number of fields are skipped.
Dump ReadBack(const std::string &dir, const std::string &path) {
  const ProcessResult pr = RunPython(dir, kDumpScript, "'" + path + "'");
  EXPECT_EQ(pr.status, 0) << pr.output;
  Dump d;
  std::istringstream in(pr.output);
  std::string line;
  while (std::getline(in, line)) {
    const std::vector<std::string> p = Split(line);
    if (p.empty()) continue;
    if (p[0] == "sheet" && p.size() == 3) {
      d.sheets.push_back(p[2]);
    } else if (p[0] == "cell" && p.size() == 8) {
      // Unescaping comes after the split. Done the other way round, a tab inside a cell text would
      // break the line into extra fields and the cell would be dropped.
      d.cells[{std::stoi(p[1]), std::stoi(p[2]), std::stoi(p[3])}] =
          Cell{Unescape(p[4]), p[5], std::stod(p[6]), p[7] == "1"};
    } else if (p[0] == "merge" && p.size() == 6) {
      d.merges.insert({std::stoi(p[1]), std::stoi(p[2]), std::stoi(p[3]), std::stoi(p[4]), std::stoi(p[5])});
    } else if (p[0] == "width" && p.size() == 4) {
      d.widths[{std::stoi(p[1]), std::stoi(p[2])}] = std::stod(p[3]);
    }
  }
  return d;
}

// S, N and D build the tagged values that Dump::at returns, so an expectation covers the cell type
// as well as its content. S("0") and N(0) are different: the first demands a zero stored as text,
// the second a number.
std::string S(const char *text) { return std::string("str:") + text; }
std::string N(int n) { return "num:" + std::to_string(n); }
std::string D(const char *day) { return std::string("date:") + day; }

// Converts UTF-8 to the UTF-16 the report functions take. The input must be complete and well
// formed, since the lead byte alone decides how many bytes follow. For example EC 8B A0 gives 0xC,
// then 0x30B, then 0xC2E0, one Hangul syllable.
std::u16string U16(const std::string &s) {
  std::u16string r;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp;
    int n;
    if (c < 0x80) {
      cp = c;
      n = 1;
    } else if (c < 0xE0) {
      cp = c & 0x1F;
      n = 2;
    } else if (c < 0xF0) {
      cp = c & 0x0F;
      n = 3;
    } else {
      cp = c & 0x07;
      n = 4;
    }
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += n;
    // Code points above the 16-bit range need a surrogate pair. 0x1F600 leaves 0xF600 after the
    // subtraction; its upper bits 0x3D give 0xD83D and its lower ten bits 0x200 give 0xDE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      r += static_cast<char16_t>(0xD800 + (cp >> 10));
      r += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      r += static_cast<char16_t>(cp);
    }
  }
  return r;
}

// Local now = UTC (offset 0) at the given day and hour.
int64_t UnixMs(int y, int m, int d, int hour) {
  return (platform::DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) * 86400 + hour * 3600) * 1000;
}

// One issue row, with defaults for what a test does not care about. Designated initializers must
// name the fields in the order declared here, so moving a field breaks the callers. A null pointer
// is stored as SQL NULL, which is how tests express a missing date or category text.
struct IssueSpec {
  const char *key;
  int status;
  const char *title = "t";
  int project = 1;
  // The category can be given as a number, as a text, or not at all. The tests expect number 1 to
  // appear under the same name as the matching text, so both kinds of row can fall into one group.
  int category = 0;
  const char *categoryText = nullptr;
  int priority = 2;
  const char *due = nullptr;
  const char *resolve = nullptr;
  const char *start = nullptr;
  const char *mod = "2026-12-10 09:00:00";
  int company = 1;
  int child = 0;
};

// Arguments for one save, preset to layout 0 with the period passed, no report date, no login and
// no settings. Tests change just the fields they are about.
struct Args {
  int tracker = 2;
  int layout = 0;
  int mask = 0;
  int offset = 0;
  int count = 500;
  // Works together with the layout: 30.0 with layout 1 or 10 yields a workbook with a single
  // sheet, while 14.0 yields the sets with detail sheets.
  double period = 14.0;
  // With 0 the detail sheet lists finished issues only; the main sheet is not affected.
  int detailOpen = 1;
  const char16_t *sheet = u"Main";
  const char16_t *reviewer = u"Manager";
  login_info_s *login = nullptr;
  app_run_setting_s *settings = nullptr;
  bool withPeriod = true;
  bool withReportDate = false;
};

class IssueReport : public ::testing::Test {
 protected:
  void SetUp() override {
    // Now is Wednesday 2026-12-16, 10:00. The expected dates are computed from it: today plus 7 is
    // 2026-12-23 and today plus 20 is 2027-01-05, so changing the clock means changing those
    // tables.
    clock_ = std::make_unique<platform::ManualClock>(UnixMs(2026, 12, 16, 10));
    guard_ = std::make_unique<platform::ScopedTestClock>(clock_.get());
    dir_ = korvath::testing::MakeTempDir("issue_report");
    ASSERT_EQ(sqlite3_open((dir_ + "/issues.db").c_str(), &db_), SQLITE_OK);
    ASSERT_EQ(GfxCreateWorkIssueTable(db_), 1);
    // Projects 1 and 2 differ only in the case of their title, which the weekly grouping test
    // needs. Company 2 reuses project number 1 under another title, so a lookup that ignored the
    // company would show the wrong name.
    Exec(
        "INSERT INTO WX_PROJECT (idx, com_idx, project_type, code, title, "
        "is_valid) VALUES "
        "(1, 1, 1, 'alpha', 'Alpha', 1), (2, 1, 1, 'alpha2', 'ALPHA', 1), (3, "
        "1, 1, 'beta', 'Beta', 1), "
        "(1, 2, 1, 'other', 'Other', 1)");
    GfxSetWorkIssueReportCaptions(nullptr);
  }
  void TearDown() override {
    // The captions are shared by the whole process, not held by the fixture. They are reset before
    // and after each test so that custom captions from one test cannot reach the next.
    GfxSetWorkIssueReportCaptions(nullptr);
    sqlite3_close(db_);
  }

  void Exec(const char *sql) {
    char *err = nullptr;
    ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  }

  void Add(const IssueSpec &s) {
    sqlite3_stmt *st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db_,
                                 "INSERT INTO WX_PROJECT_ISSUE (idx, com_idx, "
                                 "project_idx, issue_key, title, "
                                 "status_idx, category_idx, category, "
                                 "priority_idx, due_date, resolve_date, "
                                 "start_date, reg_date, mod_date, close_date, "
                                 "assignee, reporter, child_cnt) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                 "?, ?, ?, 'Kim', 'Lee', ?)",
                                 -1, &st, nullptr),
              SQLITE_OK);
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the bound texts need not outlive the
    // call that binds them.
    auto text = [&](int i, const char *v) {
      if (v)
        sqlite3_bind_text(st, i, v, -1, SQLITE_TRANSIENT);
      else
        sqlite3_bind_null(st, i);
    };
    // The counter supplies both the row number and the minute of reg_date: the first issue gets
    // 10:11, the second 10:12. Reports list the newest first, so rows appear in reverse order of
    // adding. The minute stays valid up to 49 issues in one test.
    ++next_;
    const std::string reg = "2026-12-01 10:" + std::to_string(10 + next_) + ":00";  // newer with each issue
    sqlite3_bind_int(st, 1, next_);
    sqlite3_bind_int(st, 2, s.company);
    sqlite3_bind_int(st, 3, s.project);
    text(4, s.key);
    text(5, s.title);
    sqlite3_bind_int(st, 6, s.status);
    sqlite3_bind_int(st, 7, s.category);
    text(8, s.categoryText);
    sqlite3_bind_int(st, 9, s.priority);
    text(10, s.due);
    text(11, s.resolve);
    text(12, s.start);
    text(13, reg.c_str());
    text(14, s.mod);
    // A close date is stored for status 5 alone; other rows keep NULL there.
    text(15, s.status == 5 ? "2026-12-12 08:00:00" : nullptr);
    sqlite3_bind_int(st, 16, s.child);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
  }

  // The returned number is the count of issues read, not of rows written. An issue whose status
  // belongs to no sheet is still counted, and 0 can mean either an empty result or a refused call.
  int Save(const std::string &name, const Args &a) { return SaveFrom(db_, name, a); }

  int SaveFrom(sqlite3 *db, const std::string &name, const Args &a) {
    SYSTEMTIME first{}, last{}, report{};
    // The period runs from Monday the 14th to Sunday the 20th, and the report date is Friday the
    // 18th. All three differ from the clock's day, so a test can tell which date a cell was taken
    // from.
    first.wYear = 2026, first.wMonth = 12, first.wDay = 14;
    last.wYear = 2026, last.wMonth = 12, last.wDay = 20;
    report.wYear = 2026, report.wMonth = 12, report.wDay = 18;
    const std::u16string path = U16(dir_ + "/" + name);
    return GfxSaveWorkIssueToFile(
        a.settings, db, name.empty() ? u"" : path.c_str(), a.tracker, a.withReportDate ? &report : nullptr,
        a.withPeriod ? &first : nullptr, a.withPeriod ? &last : nullptr, nullptr, nullptr, a.login, 7, nullptr, nullptr,
        a.reviewer, a.layout, a.mask, a.offset, a.count, a.period, a.detailOpen, 0, 0, a.sheet, 0);
  }

  std::string Path(const std::string &name) const { return dir_ + "/" + name; }

  std::unique_ptr<platform::ManualClock> clock_;
  // Must be declared after clock_. Members are destroyed in reverse order, so the guard, which was
  // given a raw pointer to the clock, goes away while the clock still exists.
  std::unique_ptr<platform::ScopedTestClock> guard_;
  std::string dir_;
  sqlite3 *db_ = nullptr;
  int next_ = 0;
};

// The issue table is empty here, and 0 is still a successful save: the workbook is written with
// its full set of sheets. Layout 10 shows how far the period matters, with five sheets at 14.0 and
// one at 30.0.
TEST_F(IssueReport, SheetsOfEachLayout) {
  struct Case {
    int layout;
    double period;
    std::vector<std::string> sheets;
  } cases[] = {
      {1, 14.0, {"Main", "이슈처리 상세내역"}},
      {0, 14.0, {"Main", "이슈처리 상세내역"}},
      {7, 7.0, {"Main", "이슈처리 상세내역"}},
      {10, 14.0, {"이슈처리 Summary", "이슈처리 상세내역", "개인별,날짜별 업무투입현황", "Main", "일일보고"}},
      {10, 30.0, {"Main"}},
      {1, 30.0, {"Main"}},
  };
  int n = 0;
  for (const Case &c : cases) {
    Args a;
    a.layout = c.layout;
    a.period = c.period;
    const std::string name = "sheets" + std::to_string(n++) + ".xlsx";
    EXPECT_EQ(Save(name, a), 0);
    EXPECT_EQ(ReadBack(dir_, Path(name)).sheets, c.sheets) << "layout " << c.layout << " period " << c.period;
  }
}

TEST_F(IssueReport, WorkbookKindFollowsTheFileName) {
  Add({.key = "K1", .status = 3, .title = "Kind"});
  struct Case {
    std::string name;
    // First four bytes of the file: the ZIP signature for .xlsx in any letter case, and the
    // compound file signature for everything else, including a name without an extension. Reading
    // the title back then shows that the content matches the container.
    std::string magic;
  } cases[] = {{"upper.XLSX", "PK\x03\x04"},
               {"mixed.XlSx", "PK\x03\x04"},
               {"binary.xls", "\xD0\xCF\x11\xE0"},
               {"no_extension", "\xD0\xCF\x11\xE0"}};
  for (const Case &c : cases) {
    ASSERT_EQ(Save(c.name, Args{}), 1) << c.name;
    EXPECT_EQ(korvath::testing::ReadFile(Path(c.name)).substr(0, 4), c.magic) << c.name;
    EXPECT_EQ(ReadBack(dir_, Path(c.name)).at(0, 5, 8), S("Kind")) << c.name;
  }
}

// The four issues cover different gaps. RM-1 has its dates and a category number, RM-2 has a
// category text and a past due date, RM-3 has no due date and a priority without a name, and RM-4
// has a status that is shown nowhere.
TEST_F(IssueReport, IssueReportLayoutFixedContentsAndRows) {
  Add({.key = "RM-1",
       .status = 3,
       .title = "Crash on start",
       .category = 1,
       .priority = 3,
       .due = "2026-12-01",
       .resolve = "2026-12-11",
       .start = "2026-12-02",
       .child = 4});
  Add({.key = "RM-2", .status = 1, .title = "Slow list", .categoryText = "성능", .priority = 5, .due = "2026-12-10"});
  Add({.key = "RM-3", .status = 2, .title = "No due", .priority = 9});
  Add({.key = "RM-4", .status = 7, .title = "Neither"});
  app_run_setting_s settings{};
  std::u16string font = u"Noto Sans";
  // Sizes are in bytes: two per UTF-16 unit, plus one unit for the terminator.
  memcpy(settings.report_font_name, font.c_str(), (font.size() + 1) * 2);
  Args a;
  a.settings = &settings;
  a.sheet = nullptr;  // the report date names the sheet
  a.withReportDate = true;
  for (const std::string name : {"report.xlsx", "report.xls"}) {
    SCOPED_TRACE(name);
    // Four issues are read, but three rows are expected on each sheet, because RM-4 counts in the
    // result without being written.
    ASSERT_EQ(Save(name, a), 4);
    const Dump d = ReadBack(dir_, Path(name));
    ASSERT_EQ(d.sheets, (std::vector<std::string>{"2026-12-18", "이슈처리 상세내역"}));

    // Fixed contents of the main sheet.
    EXPECT_EQ(d.at(0, 0, 1), S("보고자"));
    EXPECT_EQ(d.at(0, 0, 2), S("Customer"));
    EXPECT_EQ(d.at(0, 0, 3), S("이슈 리포트"));
    EXPECT_EQ(d.at(0, 1, 1), S("작성일"));
    EXPECT_EQ(d.at(0, 1, 2), S("2026-12-16"));
    EXPECT_TRUE(d.merged(0, 0, 2, 3, 17));
    EXPECT_TRUE(d.merged(0, 1, 2, 1, 1));
    EXPECT_TRUE(d.merged(0, 1, 2, 2, 2));
    const char *header[] = {"번호",   "향지",    "프로젝트", "제품",    "이슈 유형", "이슈 키",  "출처",
                            "차종",   "요약",    "보고자",   "담당자",  "생성일",    "변경일",   "기한",
                            "해결일", "종료일",  "상태",     "해결책",  "우선순위",  "묶음건수", "Man Day",
                            "레이블", "레이블2", "레이블3",  "레이블4", "레이블5"};
    for (int c = 0; c < 26; ++c) EXPECT_EQ(d.at(0, 4, c), S(header[c])) << c;
    EXPECT_EQ(d.width(0, 0), 5);    // 30 / 6
    EXPECT_EQ(d.width(0, 8), 58);   // 350 / 6
    EXPECT_EQ(d.width(0, 11), 15);  // 90 / 6
    EXPECT_EQ(d.cells.at({0, 0, 3}).font, "Noto Sans");
    EXPECT_EQ(d.cells.at({0, 0, 3}).size, 13);
    EXPECT_TRUE(d.cells.at({0, 0, 3}).bold);
    EXPECT_EQ(d.cells.at({0, 4, 0}).size, 11);

    // Rows: newest reg_date first; the status-7 row is in no sheet.
    struct Row {
      int row;
      // Columns that matter for this row. Columns not listed are not checked, while an entry with
      // an empty value demands an empty cell. The fourth row, without a number or key, proves that
      // the list ends after three issues.
      std::vector<std::pair<int, std::string>> cells;
    } rows[] = {
        {5,
         {{0, N(1)},
          {1, S("국내")},
          {2, S("Alpha")},
          {5, S("RM-3")},
          {8, S("No due")},
          {9, S("Lee")},
          {10, S("Kim")},
          {11, D("2026-12-01")},
          {12, D("2026-12-10")},
          {13, D("2027-01-05")},
          {14, ""},
          {16, ""},
          {18, ""},
          {19, N(0)},
          {20, N(0)}}},
        {6, {{0, N(2)}, {5, S("RM-2")}, {13, D("2026-12-23")}, {16, S("검토예정")}, {18, S("즉시")}}},
        {7,
         {{0, N(3)},
          {5, S("RM-1")},
          {8, S("Crash on start")},
          {13, D("2026-12-01")},
          {14, D("2026-12-11")},
          {16, ""},
          {18, S("높음")},
          {19, N(4)}}},
        {8, {{0, ""}, {5, ""}}},
    };
    for (const Row &r : rows)
      for (const auto &[col, value] : r.cells) EXPECT_EQ(d.at(0, r.row, col), value) << "main " << r.row << "," << col;

    // Detail sheet: header, then the same three rows with their category texts.
    EXPECT_EQ(d.at(1, 1, 1), S("이슈처리 상세내역"));
    EXPECT_TRUE(d.merged(1, 1, 1, 1, 20));
    EXPECT_EQ(d.at(1, 4, 1), S("NO"));
    EXPECT_EQ(d.at(1, 4, 19), S("업무내역"));
    EXPECT_EQ(d.at(1, 4, 22), S("Man Day"));
    EXPECT_EQ(d.width(1, 3), 16);   // 제품:100
    EXPECT_EQ(d.width(1, 19), 41);  // 업무내역:250
    // Column 6 shows the start date where there is one: 2026-12-02 for RM-1, but for RM-3 the day
    // of its reg_date, 2026-12-01. Column 7 holds the same adjusted due date as the main sheet, so
    // RM-2's past date would be moved here as well.
    Row details[] = {
        {5,
         {{1, N(1)},
          {2, S("국내")},
          {3, S("Alpha")},
          {4, S("Kim")},
          {5, ""},
          {6, D("2026-12-01")},
          {7, D("2027-01-05")},
          {10, S("RedMine")},
          {13, S("RM-3")},
          {19, S("No due")},
          {21, N(0)},
          {22, N(0)}}},
        {6, {{1, N(2)}, {5, S("성능")}, {8, S("검토예정")}, {11, S("즉시")}}},
        {7,
         {{1, N(3)},
          {5, S("버그")},
          {6, D("2026-12-02")},
          {7, D("2026-12-01")},
          {9, D("2026-12-11")},
          {13, S("RM-1")},
          {19, S("Crash on start")},
          {21, N(4)}}},
        {8, {{1, ""}}},
    };
    for (const Row &r : details)
      for (const auto &[col, value] : r.cells)
        EXPECT_EQ(d.at(1, r.row, col), value) << "detail " << r.row << "," << col;
  }
}

// A due date counts from midnight. The 15th is 34 hours before the clock's 10:00 on the 16th and
// is replaced, whereas the 16th is only 10 hours back and stays. A missing date is filled in for
// open and finished issues alike.
TEST_F(IssueReport, DueDatesWithTheTestClock) {
  struct Case {
    const char *key;
    int status;
    const char *due;
    const char *shown;
  } cases[] = {
      {"open-past", 2, "2026-12-15", "2026-12-23"},   // open and late: today + 7
      {"open-today", 2, "2026-12-16", "2026-12-16"},  // less than a day before: not late
      {"open-future", 1, "2026-12-30", "2026-12-30"},
      {"done-past", 5, "2026-11-01", "2026-11-01"},  // done rows keep their due date
      {"open-none", 4, nullptr, "2027-01-05"},       // no due date: today + 20
      {"done-none", 3, nullptr, "2027-01-05"},
  };
  for (const Case &c : cases) Add({.key = c.key, .status = c.status, .due = c.due});
  ASSERT_EQ(Save("due.xlsx", Args{}), 6);
  const Dump d = ReadBack(dir_, Path("due.xlsx"));
  std::map<std::string, std::string> shown;
  // The rows come out newest first, the reverse of the table above, so they are collected by issue
  // key instead of being compared by position. The keys keep their "str:" tag, hence the S() in
  // the lookup.
  for (int row = 5; row < 11; ++row) shown[d.at(0, row, 5)] = d.at(0, row, 13);
  for (const Case &c : cases) EXPECT_EQ(shown[S(c.key)], D(c.shown)) << c.key;
}

TEST_F(IssueReport, StatusMaskAndClasses) {
  for (int status : {1, 2, 3, 4, 5, 6, 8, 16, 32, 64, 128}) {
    const std::string key = "S" + std::to_string(status);
    Add({.key = key.c_str(), .status = status});
  }
  // The mask selects what is read, and the tracker decides which of those statuses count as open,
  // finished or neither. For tracker 2 a status is read when it shares a bit with the mask: mask 1
  // meets 1, 3 and 5, and mask 2 meets 2, 3 and 6. Status 6 is then read but written to no sheet,
  // so three are read and two are shown.
  struct Case {
    int tracker, mask, detailOpen;
    int read;
    std::set<std::string> main, detail;
  } cases[] = {
      {2, 0, 1, 11, {"S1", "S2", "S3", "S4", "S5", "S16", "S32"}, {"S1", "S2", "S3", "S4", "S5", "S16", "S32"}},
      {2, 0, 0, 11, {"S1", "S2", "S3", "S4", "S5", "S16", "S32"}, {"S3", "S5", "S32"}},
      {2, 1, 1, 3, {"S1", "S3", "S5"}, {"S1", "S3", "S5"}},  // pairs (1,1) (3,3)
                                                             // (5,5)
      {2, 2, 0, 3, {"S2", "S3"}, {"S3"}},                    // (2,2) (6,6) (3,3): 6 is neither
      {2, 64, 1, 0, {}, {}},                                 // no pair tests bit 64
      {1, 0, 1, 11, {"S1", "S2", "S8", "S16", "S32", "S64", "S128"}, {"S1", "S2", "S8", "S16", "S32", "S64", "S128"}},
      {1, 64 | 8, 0, 2, {"S8", "S64"}, {"S64"}},
      {5, 4 | 256, 1, 1, {}, {}},  // status 4 is neither for this tracker
  };
  int n = 0;
  for (const Case &c : cases) {
    Args a;
    a.tracker = c.tracker;
    a.mask = c.mask;
    a.detailOpen = c.detailOpen;
    const std::string name = "mask" + std::to_string(n++) + ".xlsx";
    EXPECT_EQ(Save(name, a), c.read) << name;
    const Dump d = ReadBack(dir_, Path(name));
    std::set<std::string> main, detail;
    // Starts at the first data row and goes well past the eleven issues, so unexpected extra rows
    // are caught too. The key is in column 5 of the main sheet and column 13 of the detail sheet;
    // substr(4) removes the "str:" tag.
    for (int row = 5; row < 30; ++row) {
      if (!d.at(0, row, 5).empty()) main.insert(d.at(0, row, 5).substr(4));
      if (!d.at(1, row, 13).empty()) detail.insert(d.at(1, row, 13).substr(4));
    }
    EXPECT_EQ(main, c.main) << name;
    EXPECT_EQ(detail, c.detail) << name;
  }
}

TEST_F(IssueReport, QueryReadsTheCallersCompanyWithOffsetAndCount) {
  for (int i = 0; i < 5; ++i) Add({.key = "C1", .status = 3});
  Add({.key = "C2", .status = 3, .company = 2});
  login_info_s login{};
  // No login and company 0 both read company 1. Offset and count apply to its five issues: offset
  // 3 leaves two, and offset 1 with count 2 gives two. Company 3 owns nothing and reads 0.
  struct Case {
    int company;  // -1: no login record
    int offset, count, read;
  } cases[] = {{-1, 0, 500, 5}, {0, 0, 500, 5}, {1, 3, 500, 2}, {1, 1, 2, 2}, {2, 0, 500, 1}, {3, 0, 500, 0}};
  int n = 0;
  for (const Case &c : cases) {
    Args a;
    a.offset = c.offset;
    a.count = c.count;
    login.com_idx = c.company < 0 ? 0 : static_cast<uint32_t>(c.company);
    a.login = c.company < 0 ? nullptr : &login;
    const std::string name = "company" + std::to_string(n++) + ".xlsx";
    EXPECT_EQ(Save(name, a), c.read) << name;
    const Dump d = ReadBack(dir_, Path(name));
    // Status 3 is a shown status for this tracker, so here the number of rows written must equal
    // the number read.
    EXPECT_EQ(d.rowsFrom(0, 5), c.read) << name;
    if (c.company == 2) {
      EXPECT_EQ(d.at(0, 5, 2), S("Other"));
    }
  }
}

// Finished issues go to the third column and the others to the fourth, grouped by project title
// and then by category. W4 has its category as text and W1 as a number, yet they must share one
// heading. W6 has no category and therefore appears in neither column.
TEST_F(IssueReport, WeeklyGroupingByProjectAndCategory) {
  Add({.key = "W1", .status = 3, .title = "Fix login", .project = 1, .category = 1, .resolve = "2026-12-11"});
  Add({.key = "W2", .status = 2, .title = "Add export", .project = 2, .category = 2, .mod = "2026-12-09 10:00:00"});
  Add({.key = "W3", .status = 5, .title = "Ship build", .project = 3, .categoryText = "납품", .resolve = "2026-12-15"});
  Add({.key = "W4", .status = 1, .title = "New bug", .project = 1, .categoryText = "버그", .mod = nullptr});
  Add({.key = "W5",
       .status = 6,
       .title = "Rejected",
       .project = 3,
       .categoryText = "납품",
       .mod = "2026-12-03 10:00:00"});
  Add({.key = "W6", .status = 2, .title = "No category", .project = 3});
  Args a;
  a.layout = 1;
  for (const std::string name : {"weekly.xlsx", "weekly.xls"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(Save(name, a), 6);
    const Dump d = ReadBack(dir_, Path(name));
    EXPECT_EQ(d.at(0, 1, 0), S("주간 업무 보고"));
    EXPECT_TRUE(d.merged(0, 1, 1, 0, 4));
    EXPECT_EQ(d.at(0, 2, 0), S("기간=2026.12.14 ~ 2026.12.20"));
    EXPECT_EQ(d.at(0, 2, 2), S("모델명"));
    EXPECT_EQ(d.at(0, 2, 3), S("금주 업무 진행"));
    EXPECT_EQ(d.at(0, 2, 4), S("차주 업무 계획"));
    EXPECT_EQ(d.at(0, 3, 1), S("프로젝트 (제품명)"));
    EXPECT_TRUE(d.merged(0, 2, 2, 0, 1));
    for (int c = 2; c <= 4; ++c) EXPECT_TRUE(d.merged(0, 2, 3, c, c)) << c;
    EXPECT_EQ(d.width(0, 0), 3);   // :20
    EXPECT_EQ(d.width(0, 1), 25);  // 150 / 6
    EXPECT_EQ(d.width(0, 3), 66);  // 400 / 6

    // "Alpha" and "ALPHA" share one row (the first spelling read); categories
    // in case-insensitive order.
    EXPECT_EQ(d.rowsFrom(0, 6), 2);
    EXPECT_EQ(d.at(0, 6, 0), N(0));
    EXPECT_EQ(d.at(0, 6, 1), S("Alpha"));
    // Both columns repeat all headings of the project, even those without an item: the second
    // heading stands alone here because its one issue, W2, is still open. A finished item shows
    // its resolve date, 12/11, and an open one its modification date, 12/9. W4 has neither date
    // and shows 0/0.
    EXPECT_EQ(d.at(0, 6, 3), S("* [버그]\n   - Fix login (12/11 ~ )\n* [새기능]\n"));
    EXPECT_EQ(d.at(0, 6, 4), S("* [버그]\n   - New bug (0/0 ~ )\n* [새기능]\n  "
                               " - Add export (12/9 ~ )\n"));
    EXPECT_EQ(d.at(0, 7, 1), S("Beta"));
    EXPECT_EQ(d.at(0, 7, 3), S("* [납품]\n   - Ship build (12/15 ~ )\n"));
    EXPECT_EQ(d.at(0, 7, 4), S("* [납품]\n   - Rejected (12/3 ~ )\n"));
    // Per-row output of the weekly layout goes to the detail sheet only.
    EXPECT_EQ(d.rowsFrom(1, 5), 5);
  }
}

TEST_F(IssueReport, MonthlyLayout) {
  Add({.key = "M1", .status = 3, .title = "Patched"});
  Add({.key = "M2", .status = 6, .title = "Left out"});
  Add({.key = "M3", .status = 2, .title = "Ongoing"});
  Args a;
  a.layout = 10;
  a.period = 30.0;
  for (const std::string name : {"monthly.xlsx", "monthly.xls"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(Save(name, a), 3);
    const Dump d = ReadBack(dir_, Path(name));
    ASSERT_EQ(d.sheets.size(), 1u);
    // Both dates in the title are the clock's day, although a period from the 14th to the 20th is
    // passed in.
    EXPECT_EQ(d.at(0, 1, 0), S("OEM 내수 유지보수 2026-12월 상세 "
                               "업무내역(2026-12-16 ~ 2026-12-16)"));
    EXPECT_TRUE(d.merged(0, 1, 1, 0, 9));
    EXPECT_EQ(d.at(0, 1, 10), S("WD"));
    EXPECT_EQ(d.at(0, 1, 11), N(20));
    const char *row3[] = {"파트", "계약\n/M/M", "실적M/M", "", "", "분류", "업무요약", "업무", "구분", "제품", "비고"};
    for (int c = 0; c < 11; ++c) EXPECT_EQ(d.at(0, 3, c), row3[c][0] ? S(row3[c]) : "") << c;
    EXPECT_EQ(d.width(0, 0), 16);
    EXPECT_EQ(d.width(0, 7), 100);
    EXPECT_EQ(d.at(0, 4, 2), S("합계M/M"));
    EXPECT_EQ(d.at(0, 4, 4), S("M/D"));
    // Titles carry the issue key in this layout, and M3, added last, comes first. M2 has status 6:
    // it is counted in the returned 3 but leaves no row, not even a blank one.
    EXPECT_EQ(d.at(0, 5, 7), S("[M3] Ongoing"));
    EXPECT_EQ(d.at(0, 6, 7), S("[M1] Patched"));
    EXPECT_EQ(d.rowsFrom(0, 5), 2);
  }
}

TEST_F(IssueReport, SummarySetWithCustomerCaptions) {
  issue_report_captions_s cap{};
  // SetUp has just reset the captions, so this reads the defaults. Changing a copy of them keeps
  // the captions this test does not set, such as the two customer grades checked below.
  GfxGetWorkIssueReportCaptions(&cap);
  EXPECT_EQ(std::u16string(cap.customer_tracker), u"Customer tracker");
  std::u16string tracker = u"Jira", line = u"OEM", sheet = u"Daily";
  memcpy(cap.customer_tracker, tracker.c_str(), (tracker.size() + 1) * 2);
  memcpy(cap.product_line, line.c_str(), (line.size() + 1) * 2);
  memcpy(cap.daily_sheet_name, sheet.c_str(), (sheet.size() + 1) * 2);
  // The captions are not an argument of the save call, so they must be in place before the first
  // Save.
  GfxSetWorkIssueReportCaptions(&cap);
  Add({.key = "K-1", .status = 3, .title = "Done item"});
  Args a;
  a.layout = 10;
  a.withReportDate = true;
  for (const std::string name : {"summary.xlsx", "summary.xls"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(Save(name, a), 1);
    const Dump d = ReadBack(dir_, Path(name));
    ASSERT_EQ(d.sheets, (std::vector<std::string>{"이슈처리 Summary", "이슈처리 상세내역", "개인별,날짜별 업무투입현황",
                                                  "Main", "Daily"}));
    // Summary template.
    EXPECT_EQ(d.at(0, 1, 1), S("12월 3주차 주간업무보고"));
    EXPECT_TRUE(d.merged(0, 1, 1, 1, 2));
    EXPECT_EQ(d.at(0, 1, 4), D("2026-12-18"));
    EXPECT_EQ(d.at(0, 1, 6), S("~"));
    EXPECT_EQ(d.at(0, 1, 7), D("2026-12-18 16:00"));
    EXPECT_TRUE(d.merged(0, 1, 1, 7, 8));
    EXPECT_EQ(d.at(0, 1, 16), S("검토자"));
    EXPECT_TRUE(d.merged(0, 1, 3, 16, 16));
    EXPECT_EQ(d.at(0, 1, 17), S("PM"));
    EXPECT_EQ(d.at(0, 2, 17), S("Manager"));
    EXPECT_EQ(d.at(0, 3, 17), D("2026-12-18"));
    struct Block {
      int row;
      const char *caption;
      // How many of the eight grade columns, counted from column 10, hold a zero in the first and
      // second row of the block. With 8 and 7 the last column of the second row must be empty. -1
      // makes every comparison with the index false, so the whole area is expected empty.
      int zeros1, zeros2;  // -1: no grade header
    } blocks[] = {{4, "처리내역 종합 합계", -1, -1},
                  {11, "Mantis 처리내역", 8, 7},
                  {17, "Jira 처리내역", 8, 8},
                  {23, "기타 이슈 처리내역(Email, Excel, 유무선 등)", 0, 0}};
    // The blocks share one shape, checked relative to the caption row: headings two rows below,
    // the domestic line three below and the product line four below. The zeros are text cells,
    // hence S("0") and not N(0).
    for (const Block &b : blocks) {
      EXPECT_EQ(d.at(0, b.row, 1), S(b.caption));
      EXPECT_TRUE(d.merged(0, b.row, b.row, 1, 17)) << b.row;
      EXPECT_EQ(d.at(0, b.row + 2, 1), S("구분"));
      EXPECT_EQ(d.at(0, b.row + 2, 7), S("ReOpen"));
      EXPECT_EQ(d.at(0, b.row + 3, 1), S("국내"));
      EXPECT_EQ(d.at(0, b.row + 4, 1), S("OEM"));
      EXPECT_EQ(d.at(0, b.row + 4, 7), S("0"));
      EXPECT_EQ(d.at(0, b.row + 2, 10), b.zeros1 < 0 ? "" : S("TOP"));
      EXPECT_EQ(d.at(0, b.row + 2, 16), b.zeros1 < 0 ? "" : S("Customer A"));
      EXPECT_EQ(d.at(0, b.row + 2, 17), b.zeros1 < 0 ? "" : S("Customer B"));
      for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(d.at(0, b.row + 3, 10 + i), i < b.zeros1 ? S("0") : "") << b.row << " " << i;
        EXPECT_EQ(d.at(0, b.row + 4, 10 + i), i < b.zeros2 ? S("0") : "") << b.row << " " << i;
      }
    }
    EXPECT_EQ(d.at(0, 31, 1), S("개인별 이슈 처리내역"));
    EXPECT_TRUE(d.merged(0, 31, 31, 1, 7));
    EXPECT_EQ(d.at(0, 33, 2), S("이슈구분"));
    EXPECT_EQ(d.at(0, 34, 2), S("Mantis"));
    EXPECT_EQ(d.at(0, 34, 7), S("0"));
    EXPECT_TRUE(d.merged(0, 34, 36, 1, 1));
    EXPECT_EQ(d.at(0, 35, 2), S("Jira"));
    EXPECT_EQ(d.at(0, 36, 2), S("기타(업무요청서)"));
    EXPECT_EQ(d.at(0, 36, 7), S("0"));
    // Details name the customer tracker; titles carry the key in this layout.
    EXPECT_EQ(d.at(1, 5, 10), S("Jira"));
    EXPECT_EQ(d.at(1, 5, 19), S("[K-1] Done item"));
    EXPECT_EQ(d.rowsFrom(2, 0), 0);
    EXPECT_EQ(d.at(3, 4, 0), S("번호"));
    EXPECT_EQ(d.at(3, 5, 8), S("[K-1] Done item"));
    // Daily report.
    EXPECT_EQ(d.at(4, 1, 1), S("보고일"));
    EXPECT_EQ(d.at(4, 1, 2), S("2026-12-18"));
    EXPECT_EQ(d.at(4, 3, 1), S("1. 금일 이슈 처리현황"));
    EXPECT_TRUE(d.merged(4, 3, 3, 1, 16));
    EXPECT_EQ(d.at(4, 5, 1), S("플랫폼"));
    EXPECT_EQ(d.at(4, 5, 3),
              S("금일잔여"));  // the first cells of the two merged header ranges
    EXPECT_EQ(d.at(4, 5, 14), S("금일해결"));
    EXPECT_EQ(d.at(4, 6, 3), S("기능/개발"));
    EXPECT_EQ(d.at(4, 6, 24), S("C"));
    EXPECT_EQ(d.at(4, 6, 25), S("비고"));
    // First row, last row, first column and last column of the header merges on the daily sheet.
    for (auto m : {std::tuple{5, 6, 1, 1}, std::tuple{5, 6, 2, 2}, std::tuple{5, 5, 3, 13}, std::tuple{5, 5, 14, 24}})
      EXPECT_TRUE(d.merged(4, std::get<0>(m), std::get<1>(m), std::get<2>(m), std::get<3>(m)));
    EXPECT_EQ(d.width(4, 1), 25);
    // The daily sheet carries headings only, although one finished issue was read and is listed on
    // the other sheets.
    EXPECT_EQ(d.rowsFrom(4, 7), 0);
  }
}

TEST_F(IssueReport, CaptionsKeepTheirArraysAndTheDailySheetName) {
  issue_report_captions_s cap{};
  // Fills the whole array so that the setter has no terminator to find. What comes back must be 63
  // characters, with the last unit given up for the terminator. The other captions stay zeroed:
  // the daily sheet name then falls back to its default, while the product line stays empty.
  for (auto &c : cap.reporter_name) c = u'r';  // no terminator
  GfxSetWorkIssueReportCaptions(&cap);
  issue_report_captions_s got{};
  GfxGetWorkIssueReportCaptions(&got);
  EXPECT_EQ(std::u16string(got.reporter_name), std::u16string(63, u'r'));
  EXPECT_EQ(std::u16string(got.daily_sheet_name), u"일일보고");  // empty: the default
  EXPECT_EQ(std::u16string(got.product_line), u"");
  GfxSetWorkIssueReportCaptions(nullptr);
  GfxGetWorkIssueReportCaptions(&got);
  EXPECT_EQ(std::u16string(got.reporter_name), u"Customer");
  EXPECT_EQ(std::u16string(got.customer_grade_b), u"Customer B");
}

// The expected numbers follow the Monday of the week: its day divided by seven, plus one. Monday
// the 14th gives 3, the 21st gives 4, the 28th gives 5 and the 7th gives 2. A Sunday already
// belongs to the next Monday, and the month named is the clock's, even when that Monday lies in
// September.
TEST_F(IssueReport, WeekOfMonthFollowsTheClock) {
  struct Case {
    int y, m, d;
    const char *title;
  } cases[] = {
      {2026, 12, 16, "12월 3주차 주간업무보고"},  // Wednesday: Monday the 14th
      {2026, 12, 20, "12월 4주차 주간업무보고"},  // Sunday: Monday the 21st
      {2026, 10, 1, "10월 5주차 주간업무보고"},   // Thursday: Monday the 28th of September
      {2026, 12, 7, "12월 2주차 주간업무보고"},   // Monday the 7th
  };
  int n = 0;
  for (const Case &c : cases) {
    // Moves the clock that SetUp installed. No report date is passed, so the clock alone
    // determines the title.
    clock_->SetNowUnixMs(UnixMs(c.y, c.m, c.d, 9));
    Args a;
    a.layout = 10;
    const std::string name = "week" + std::to_string(n++) + ".xlsx";
    EXPECT_EQ(Save(name, a), 0);
    EXPECT_EQ(ReadBack(dir_, Path(name)).at(0, 1, 1), S(c.title));
  }
}

TEST_F(IssueReport, ReportFontFromTheStartupFile) {
  std::filesystem::create_directories(dir_ + "/Settings");
  // Two font keys with different values show that the report takes its own key and not the log
  // font. The loader gets the parent folder with a trailing slash and finds the file in Settings
  // below it.
  korvath::testing::WriteFile(dir_ + "/Settings/vexa_init_run.txt",
                              "LOG_FONT_NAME = Arial\nREPORT_FONT_NAME = 나눔고딕\n");
  app_run_setting_s settings{};
  ASSERT_EQ(GfxLoadVexaSettingsFromTextFile(&settings, nullptr, U16(dir_ + "/").c_str(), nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(std::u16string(settings.report_font_name), u"나눔고딕");
  Args a;
  a.settings = &settings;
  ASSERT_EQ(Save("font.xlsx", a), 0);
  const Dump d = ReadBack(dir_, Path("font.xlsx"));
  EXPECT_EQ(d.cells.at({0, 0, 3}).font, "나눔고딕");  // the title
  EXPECT_EQ(d.cells.at({0, 4, 0}).font, "나눔고딕");  // a header
}

TEST_F(IssueReport, EmptyTableKeepsFixedContentsAndDefaultFonts) {
  Args a;
  a.layout = 1;
  for (const std::string name : {"empty.xlsx", "empty.xls"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(Save(name, a), 0);
    const Dump d = ReadBack(dir_, Path(name));
    EXPECT_EQ(d.at(0, 1, 0), S("주간 업무 보고"));
    // Without settings the title and the column headings fall back to different fonts, Arial and
    // Times New Roman.
    EXPECT_EQ(d.cells.at({0, 1, 0}).font, "Arial");
    EXPECT_EQ(d.cells.at({0, 2, 3}).font, "Times New Roman");
    EXPECT_EQ(d.at(1, 4, 1), S("NO"));
    EXPECT_EQ(d.rowsFrom(0, 4), 0);
    EXPECT_EQ(d.rowsFrom(1, 5), 0);
  }
}

TEST_F(IssueReport, TextsLongerThanACellAreCut) {
  // Longer than the 32,767 characters an Excel cell can hold, so the text has to be cut for the
  // save to succeed in both formats.
  const std::string title(40000, 'x');
  Add({.key = "L1", .status = 3, .title = title.c_str(), .category = 1});
  for (const int layout : {0, 1}) {
    for (const std::string name : {"long.xlsx", "long.xls"}) {
      SCOPED_TRACE(name + " layout " + std::to_string(layout));
      Args a;
      a.layout = layout;
      // Layout 0 covers the plain title cell; layout 1 adds the grouped text, where the limit
      // applies to the joined result. Its heading line takes 7 units with the line break and the
      // item mark 5, counted in UTF-16 units and not in UTF-8 bytes.
      ASSERT_EQ(Save(name, a), 1);
      const Dump d = ReadBack(dir_, Path(name));
      EXPECT_EQ(d.at(1, 5, 19), S(std::string(32767, 'x').c_str()));  // detail title
      if (layout == 1) {
        // The weekly done text: 12 units of heading and item mark, then the title up to 32,767 units.
        EXPECT_EQ(d.at(0, 6, 3), S(("* [버그]\n   - " + std::string(32767 - 12, 'x')).c_str()));
      }
    }
  }
}

TEST_F(IssueReport, BadInputWritesNoFile) {
  Add({.key = "B1", .status = 3});
  // An open database without tables, to test a failing query as opposed to a missing connection.
  sqlite3 *bare = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &bare), SQLITE_OK);
  struct Case {
    const char *why;
    std::string name;
    const char16_t *sheet;
    int layout;
    bool withPeriod;
    sqlite3 *db;
  } cases[] = {
      {"empty path", "", u"Main", 0, true, db_},
      {"empty sheet name", "a.xlsx", u"", 0, true, db_},
      {"sheet name the workbook refuses", "b.xlsx", u"a:b", 0, true, db_},
      {"weekly without period", "c.xlsx", u"Main", 1, false, db_},
      {"no database", "d.xlsx", u"Main", 0, true, nullptr},
      {"no issue view", "e.xlsx", u"Main", 0, true, bare},
      {"folder missing", "missing/f.xlsx", u"Main", 0, true, db_},
  };
  for (const Case &c : cases) {
    Args a;
    a.sheet = c.sheet;
    a.layout = c.layout;
    a.withPeriod = c.withPeriod;
    // 0 alone would not prove a refusal, since an empty result returns it too. The table holds one
    // issue that a good call would count, and the check below confirms that no file is left
    // behind, even where the fault lies in the sheet name or the query.
    EXPECT_EQ(SaveFrom(c.db, c.name, a), 0) << c.why;
    if (!c.name.empty()) {
      EXPECT_FALSE(std::filesystem::exists(Path(c.name))) << c.why;
    }
  }
  // A null path needs a direct call, because SaveFrom passes an empty string for an empty name and
  // not a null pointer.
  EXPECT_EQ(GfxSaveWorkIssueToFile(nullptr, db_, nullptr, 2, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0,
                                   nullptr, nullptr, nullptr, 0, 0, 0, 500, 14.0, 1, 0, 0, u"Main", 0),
            0);
  sqlite3_close(bare);
}

}  // namespace

// The attendance converter on ERP exports made by openpyxl (.xlsx) and xlwt
// (.xls), its outputs read back through openpyxl.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/tchar.h"
#include "platform/ui/msgbox.h"
#include "test_env.h"
#include "work_attendance.h"
#include "workbook_dump.h"

namespace {

namespace fs = std::filesystem;
using wbdump::BookDump;
using wbdump::CellDump;
using wbdump::Dump;

// Turns UTF-8 into UTF-16 by the length the lead byte announces, without checking validity; the
// tests pass well-formed text. The bytes EA B7 BC give 0xA000 + 0xDC0 + 0x3C = U+ADFC.
std::u16string U16(const std::string& s) {
  std::u16string out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp;
    int n;
    if (c < 0x80) cp = c, n = 1;
    else if ((c & 0xE0) == 0xC0) cp = c & 0x1F, n = 2;
    else if ((c & 0xF0) == 0xE0) cp = c & 0x0F, n = 3;
    else cp = c & 0x07, n = 4;
    // The second condition stops at the end of the text, so a sequence that is cut short does not
    // read past it.
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += n;
    if (cp >= 0x10000) {
      // Characters above U+FFFF need a surrogate pair: U+1F600 leaves 0xF600, which splits into
      // D83D and DE00.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

// The way back from U16, used to compare results with UTF-8 literals. A surrogate without its
// partner falls into the three-byte branch, so a pair split by the converter shows up as a
// mismatch instead of being hidden.
std::string U8(std::u16string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      // The increment takes the second half of the pair, so the loop does not visit it again.
      const char32_t cp = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (s[++i] - 0xDC00);
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// One export row: columns B..O (column A is a running number the converter skips).
struct Row {
  // An empty text leaves its cell unwritten in the export, which is how the tests make rows
  // without a date, clock times or kind.
  std::string date, dept, position, name, in, out, kind, application, reason;
};

// The export as openpyxl (.xlsx) or xlwt (.xls) writes it; a cell text "D:2024-01-02"
// becomes a real date cell.
const char kMakeScript[] = R"(import sys, datetime
rows = [r.split('\t') for r in open(sys.argv[2], encoding='utf-8').read().split('\n') if r]
path = sys.argv[1]
def value(v):
    if v.startswith('D:'): return datetime.datetime.strptime(v[2:], '%Y-%m-%d')
    return v
if path.endswith('.xlsx'):
    import openpyxl
    wb = openpyxl.Workbook()
    ws = wb.active
    for r in rows: ws.append([value(v) if v != '' else None for v in r])
    wb.save(path)
else:
    import xlwt
    wb = xlwt.Workbook()
    ws = wb.add_sheet('Sheet1')
    dates = xlwt.easyxf(num_format_str='yyyy-mm-dd')
    for i, r in enumerate(rows):
        for j, v in enumerate(r):
            if v == '': continue
            if v.startswith('D:'): ws.write(i, j, value(v), dates)
            else: ws.write(i, j, v)
    wb.save(path)
)";

// Writes the rows as a tab-separated table and lets Python turn it into a workbook; the extension
// of the name picks the library. The table and make.py stay in the folder beside the workbook,
// which matters to tests that count files. Field texts must hold no tab or LF, since the script
// splits at them.
std::string MakeExport(const std::string& dir, const std::string& name, const std::vector<Row>& rows) {
  std::string table =
      "No\t일자\t부서\t직급\t이름\t사번\t출근\t비고1\t퇴근\t비고2\t구분1\t근태구분\t구분2\t신청내역\t조정사유\n";
  int n = 0;
  for (const Row& r : rows) {
    // The number also forms the employee number in column F, so rows of one person carry different
    // ones and the expected grouping cannot come from that column. Columns H, J, K and M hold
    // their own letter in lower case, so a value read from one of them would stand out in a
    // result.
    ++n;
    table += std::to_string(n) + "\t" + r.date + "\t" + r.dept + "\t" + r.position + "\t" + r.name + "\tE" +
             std::to_string(n) + "\t" + r.in + "\th\t" + r.out + "\tj\tk\t" + r.kind + "\tm\t" + r.application +
             "\t" + r.reason + "\n";
  }
  const std::string data = korvath::testing::WriteFile(dir + "/" + name + ".tsv", table);
  const std::string script = korvath::testing::WriteFile(dir + "/make.py", kMakeScript);
  const std::string path = dir + "/" + name;
  // Starts as a failure, so the check below cannot pass on a status that was not set.
  int status = -1;
  const std::string out = wbdump::RunCommand(wbdump::Python() + " " + script + " '" + path + "' '" + data + "'",
                                             &status);
  // An EXPECT, because gtest's ASSERT macros need a function that returns void. The script's
  // output is added to the message.
  EXPECT_EQ(status, 0) << out;
  return path;
}

// The shared export of two employees, built once. It mixes plain days, a late day with an
// application, two rows for one day, part-day leave, an absence, an early leave, a business trip,
// a day with no times, and a last row without a date that must not appear in any result.
const std::vector<Row>& Fixture() {
  static const std::vector<Row> rows = {
      {"2024-01-02", "개발팀", "과장", "김철수", "09:10", "18:00", "", "", ""},
      {"2024-01-03", "개발팀", "과장", "김철수", "09:10", "17:30", "", "", ""},
      {"2024-01-04", "개발팀", "과장", "김철수", "09:40", "18:30", "지각", "지각 사유서", "교통 체증"},
      {"2024-01-05", "개발팀", "과장", "김철수", "", "", "연차", "", ""},
      {"2024-01-05", "개발팀", "과장", "김철수", "", "", "결근", "", ""},
      {"2024-01-08", "개발팀", "과장", "김철수", "13:00", "18:00", "오전 반차", "", ""},
      {"2024-01-09", "개발팀", "과장", "김철수", "09:00", "16:00", "반반차", "", ""},
      {"2024-02-01", "개발팀", "과장", "김철수", "", "", "결근", "", ""},
      {"2024-02-02", "개발팀", "과장", "김철수", "09:00", "15:00", "조퇴", "", ""},
      {"2024-02-05", "개발팀", "과장", "김철수", "09:00", "18:00", "부산 출장", "", ""},
      {"2024-01-02", "영업팀", "대리", "이영희", "09:20", "18:10", "지각", "", ""},
      {"2024-01-03", "영업팀", "대리", "이영희", "", "", "", "", ""},
      {"", "영업팀", "대리", "빈날짜", "09:00", "18:00", "결근", "", ""},
  };
  return rows;
}

struct Result {
  int rc = 0;
  std::u16string first, list, error;
};

// Runs the converter with parameters given in UTF-8 and collects its three output texts. The
// default template and the final option are not used here: the window is null and the last
// argument is 0.
Result Convert(const std::string& params, int perEmployee, int withDepartment) {
  Result r;
  // The outputs start with an x, so a buffer the converter leaves untouched differs from the empty
  // text that the failure tests expect.
  TCHAR first[WORK_INOUT_PATH_MAX] = {u'x', 0};
  std::vector<TCHAR> list(WORK_INOUT_LIST_MAX, u'x');
  TCHAR error[WORK_INOUT_ERROR_MAX] = {u'x', 0};
  const std::u16string p = U16(params);
  r.rc = GfxConvertWorkInOutLogToExcel(nullptr, p.c_str(), first, list.data(), error, perEmployee, withDepartment, 0);
  r.first = first;
  r.list = list.data();
  r.error = error;
  return r;
}

std::string Cell(const BookDump& d, const std::string& key) { return d.at(key).value; }

// Monthly rows: month, department, position, name, late, early, absent, leave (and colours).
struct MonthRow {
  // Counts are kept as text because they are compared with the dumped cell texts. The colours
  // belong to columns E to H, in that order.
  std::string month, dept, position, name, late, early, absent, leave;
  std::string lateColour, earlyColour, absentColour, leaveColour;
};

// Compares the monthly sheet with the expected rows in their order. A row's cells are joined with
// bars into one text, so a failure shows the whole row at once, and the colours are compared apart
// from the values.
void ExpectMonths(const BookDump& d, const std::vector<MonthRow>& rows) {
  const std::string M = "월별근태!";
  for (size_t i = 0; i < rows.size(); ++i) {
    // Row 1 is the header, so expected row 0 stands in sheet row 2.
    const std::string n = std::to_string(i + 2);
    const MonthRow& r = rows[i];
    EXPECT_EQ(Cell(d, M + "A" + n) + "|" + Cell(d, M + "B" + n) + "|" + Cell(d, M + "C" + n) + "|" +
                  Cell(d, M + "D" + n) + "|" + Cell(d, M + "E" + n) + "|" + Cell(d, M + "F" + n) + "|" +
                  Cell(d, M + "G" + n) + "|" + Cell(d, M + "H" + n),
              r.month + "|" + r.dept + "|" + r.position + "|" + r.name + "|" + r.late + "|" + r.early + "|" +
                  r.absent + "|" + r.leave)
        << "monthly row " << n;
    EXPECT_EQ(d.at(M + "E" + n).fontColour + "|" + d.at(M + "F" + n).fontColour + "|" +
                  d.at(M + "G" + n).fontColour + "|" + d.at(M + "H" + n).fontColour,
              r.lateColour + "|" + r.earlyColour + "|" + r.absentColour + "|" + r.leaveColour)
        << "monthly row " << n;
  }
  // The row after the last expected one must be empty, which catches a surplus row such as one
  // made from the undated record.
  EXPECT_EQ(d.at(M + "A" + std::to_string(rows.size() + 2)).kind, "<none>");
}

// Daily rows: date, name, clock-in, clock-out, kind, handling note, note (and colours).
struct DayRow {
  // Covers columns A, D to G, J and K. Department, position, application and reason are not part
  // of it; OneWorkbookForEverybody checks those on a single row.
  std::string date, name, in, out, kind, handling, note;
  std::string inColour, outColour, kindColour;
};

// The daily counterpart of ExpectMonths: same row offset, joined comparison and closing check for
// an empty row, with colours for columns E, F and G only.
void ExpectDays(const BookDump& d, const std::vector<DayRow>& rows) {
  const std::string D = "일별근태!";
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string n = std::to_string(i + 2);
    const DayRow& r = rows[i];
    EXPECT_EQ(Cell(d, D + "A" + n) + "|" + Cell(d, D + "D" + n) + "|" + Cell(d, D + "E" + n) + "|" +
                  Cell(d, D + "F" + n) + "|" + Cell(d, D + "G" + n) + "|" + Cell(d, D + "J" + n) + "|" +
                  Cell(d, D + "K" + n),
              r.date + "|" + r.name + "|" + r.in + "|" + r.out + "|" + r.kind + "|" + r.handling + "|" + r.note)
        << "daily row " << n;
    EXPECT_EQ(d.at(D + "E" + n).fontColour + "|" + d.at(D + "F" + n).fontColour + "|" + d.at(D + "G" + n).fontColour,
              r.inColour + "|" + r.outColour + "|" + r.kindColour)
        << "daily row " << n;
  }
  EXPECT_EQ(d.at(D + "A" + std::to_string(rows.size() + 2)).kind, "<none>");
}

// Colours: "-" body font, 10 red, 12 blue, 17 green.
const std::vector<MonthRow> kKimMonths = {
    {"2024.1월", "개발팀", "과장", "김철수", "1", "0", "0", "1.75", "12", "-", "-", "10"},
    {"2024.2월", "개발팀", "과장", "김철수", "0", "1", "1", "0", "-", "17", "10", "-"},
};
// The day without clock times and without a kind adds nothing: only the late day of 2024-01-02 is
// counted, and absent stays 0.
const MonthRow kLeeMonth = {"2024.1월", "영업팀", "대리", "이영희", "1", "0", "0", "0", "12", "-", "-", "-"};

// Nine days from ten dated rows: the two rows of 2024-01-05 become one, where the leave is kept
// and the note records that the absence did not replace it. Missing clock times read 00:00. The
// clock-out colour does not follow from the hour alone: 18:00 is plain on 20240102 but green on
// 20240108, where work began at 13:00.
const std::vector<DayRow> kKimDays = {
    {"20240102", "김철수", "09:10", "18:00", "", "", "", "-", "-", "-"},
    {"20240103", "김철수", "09:10", "17:30", "", "", "", "-", "17", "-"},
    {"20240104", "김철수", "09:40", "18:30", "정상", "지각 -> 정상 처리", "사유 있음", "-", "-", "-"},
    {"20240105", "김철수", "00:00", "00:00", "연차", "", "연차 -> 결근 변경안함", "17", "17", "12"},
    {"20240108", "김철수", "13:00", "18:00", "오전 반차", "", "", "-", "17", "12"},
    {"20240109", "김철수", "09:00", "16:00", "반반차", "", "", "-", "17", "12"},
    {"20240201", "김철수", "00:00", "00:00", "결근", "", "", "17", "17", "-"},
    {"20240202", "김철수", "09:00", "15:00", "조퇴", "", "", "-", "17", "10"},
    {"20240205", "김철수", "09:00", "18:00", "부산 출장", "", "", "-", "-", "17"},
};
// The second day has no times and no kind in the export; it still gets a row, with an empty kind
// rather than an absence.
const std::vector<DayRow> kLeeDays = {
    {"20240102", "이영희", "09:20", "18:10", "지각", "", "", "-", "-", "10"},
    {"20240103", "이영희", "00:00", "00:00", "", "", "", "17", "17", "-"},
};

// Export kind in, result kind out.
class AttendanceExcel : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

// One workbook for everybody, from each kind of export into each kind of result.
TEST_P(AttendanceExcel, OneWorkbookForEverybody) {
  const std::string dir = korvath::testing::MakeTempDir("everybody");
  // The first parameter is the extension of the export and the second that of the result, so
  // reading and writing are tested in every pairing.
  const std::string input = MakeExport(dir, std::string("export.") + GetParam().first, Fixture());
  const std::string name = std::string("근태.") + GetParam().second;
  // Parameters are key=value parts joined by semicolons. Both options are 0, so everyone goes into
  // one workbook.
  const Result r = Convert("ERP엑셀=" + input + ";결과파일=" + dir + "/" + name, 0, 0);
  ASSERT_EQ(r.rc, 1) << U8(r.error);
  EXPECT_EQ(U8(r.first), dir + "/" + name);
  // The list ends each name with a semicolon, even when there is only one.
  EXPECT_EQ(U8(r.list), name + ";");
  EXPECT_EQ(r.error, u"");
  // The result's name decides its kind: a zip package or a compound file.
  const std::string head = korvath::testing::ReadFile(dir + "/" + name).substr(0, 4);
  EXPECT_EQ(head, std::string(GetParam().second) == "xlsx" ? std::string("PK\x03\x04") : std::string("\xD0\xCF\x11\xE0"));
  const BookDump d = Dump(dir + "/" + name);
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(d.sheets, (std::vector<std::string>{"월별근태", "일별근태"}));
  // Rows go by month first and by name within a month, so the first employee's February comes
  // after the second employee's January.
  ExpectMonths(d, {kKimMonths[0], kLeeMonth, kKimMonths[1]});
  // Days in key order (date, name, position).
  ExpectDays(d, {kKimDays[0], kLeeDays[0], kKimDays[1], kLeeDays[1], kKimDays[2], kKimDays[3], kKimDays[4],
                 kKimDays[5], kKimDays[6], kKimDays[7], kKimDays[8]});
  // The remaining columns of a day, and the header and body formats.
  EXPECT_EQ(Cell(d, "일별근태!B6"), "개발팀");
  EXPECT_EQ(Cell(d, "일별근태!C6"), "과장");
  EXPECT_EQ(Cell(d, "일별근태!H6"), "지각 사유서");
  EXPECT_EQ(Cell(d, "일별근태!I6"), "교통 체증");
  EXPECT_EQ(d.at("일별근태!H6").align, "left");
  // The handling note is red although the corrected kind beside it has the body colour.
  EXPECT_EQ(d.at("일별근태!J6").fontColour, "10");
  EXPECT_EQ(d.at("일별근태!K6").align, "left");
  const CellDump& header = d.at("일별근태!H1");
  EXPECT_EQ(header.value + "|" + header.font + "|" + header.size + "|" + header.fill + "|" + header.align,
            "신청내역 (품의서 제목)|Times New Roman|9|26|left");
  EXPECT_EQ(Cell(d, "일별근태!I1"), "근태조정사유");
  // Column J has no heading, even though it holds the handling notes of the rows below.
  EXPECT_EQ(d.at("일별근태!J1").kind, "<none>");
  EXPECT_EQ(Cell(d, "월별근태!H1"), "휴가");
  // Blue and green texts have red borders here; red keeps its own.
  EXPECT_EQ(d.at("월별근태!E2").border, "10");
  EXPECT_EQ(d.at("월별근태!F4").border, "10");
  EXPECT_EQ(d.at("월별근태!H2").border, "10");
  EXPECT_EQ(d.at("월별근태!A2").border, "8");
  // Widths: width / 6 where a width is given.
  for (const auto& [key, width] : std::map<std::string, std::string>{
           {"월별근태!1", "13"}, {"월별근태!2", "26"}, {"월별근태!7", "13"}, {"일별근태!8", "66"}, {"일별근태!9", "33"}})
    EXPECT_EQ(d.widths.count(key) ? d.widths.at(key) : "<none>", width) << key;
}

// Four pairs, so each input kind meets each output kind; a failure in both pairs of one input kind
// points to reading, in both pairs of one output kind to writing.
INSTANTIATE_TEST_SUITE_P(Exports, AttendanceExcel,
                         ::testing::Values(std::make_pair("xlsx", "xlsx"), std::make_pair("xls", "xlsx"),
                                           std::make_pair("xlsx", "xls"), std::make_pair("xls", "xls")));

// Date cells of the export (real dates, not texts) are read as days.
TEST(AttendanceExcelInput, DateCells) {
  const std::string dir = korvath::testing::MakeTempDir("dates");
  // Both rounds write to the same out.xlsx, so the second also needs an existing result to be
  // replaced.
  for (const char* ext : {"xlsx", "xls"}) {
    const std::string input = MakeExport(dir, std::string("dates.") + ext,
                                         {{"D:2024-03-04", "개발팀", "과장", "김철수", "09:00", "18:00", "", "", ""}});
    const Result r = Convert("ERP엑셀=" + input + ";결과파일=" + dir + "/out.xlsx", 0, 1);
    ASSERT_EQ(r.rc, 1) << ext << " " << U8(r.error);
    const BookDump d = Dump(dir + "/out.xlsx");
    // The day is padded to eight digits, while the month label below has no leading zero: March
    // reads 2024.3월.
    EXPECT_EQ(Cell(d, "일별근태!A2"), "20240304") << ext;
    EXPECT_EQ(Cell(d, "월별근태!A2"), "2024.3월") << ext;
  }
}

// Per employee: one workbook each, with all of that employee's months and days.
TEST(AttendanceExcelPerEmployee, UserMarkAndComposedNames) {
  const std::string dir = korvath::testing::MakeTempDir("employees");
  const std::string input = MakeExport(dir, "export.xlsx", Fixture());
  // The cases pair a result name with the files it should give. With ${USER} the mark is replaced
  // by the employee's name; without it department, position and name are added before the
  // extension. The department option changes nothing here, because the two names differ.
  struct Case {
    std::string result;
    int withDepartment;
    std::string kimFile, leeFile;
  } cases[] = {
      {"근태_${USER}.xlsx", 0, "근태_김철수.xlsx", "근태_이영희.xlsx"},
      {"근태_${USER}.xlsx", 1, "근태_김철수.xlsx", "근태_이영희.xlsx"},
      {"out.xlsx", 1, "out_개발팀+과장+김철수.xlsx", "out_영업팀+대리+이영희.xlsx"},
      {"out.xlsx", 0, "out_개발팀+과장+김철수.xlsx", "out_영업팀+대리+이영희.xlsx"},
      {"${USER}/근태.xls", 0, "김철수/근태.xls", "이영희/근태.xls"},
  };
  for (const Case& c : cases) {
    const std::string out = korvath::testing::MakeTempDir("out");
    // The last case puts ${USER} in the folder part, and the converter does not create folders, so
    // they are made beforehand for every case.
    for (const char* sub : {"김철수", "이영희"}) fs::create_directories(out + "/" + sub);
    // The blanks around keys and values and the lower-case erp check that keys are trimmed and
    // matched without regard to case. The extra part names a file this test does not make, and the
    // run must still succeed.
    const Result r = Convert(" erp엑셀 = " + input + " ; 결과파일 = " + out + "/" + c.result + "; 견본파일 = x.xlsx", 1,
                             c.withDepartment);
    ASSERT_EQ(r.rc, 1) << c.result << " " << U8(r.error);
    EXPECT_EQ(U8(r.first), out + "/" + c.kimFile);
    // The list holds file names without their folders.
    EXPECT_EQ(U8(r.list), fs::path(c.kimFile).filename().string() + ";" + fs::path(c.leeFile).filename().string() + ";");
    // The name as given must not turn up as a file itself, neither with the mark unreplaced nor as
    // a common workbook.
    EXPECT_EQ(fs::exists(out + "/" + c.result), false);
    const BookDump kim = Dump(out + "/" + c.kimFile);
    // Each workbook must hold one person's rows closed up from row 2, so the rows of the other
    // employee may leave no gaps.
    ExpectMonths(kim, kKimMonths);
    ExpectDays(kim, kKimDays);
    const BookDump lee = Dump(out + "/" + c.leeFile);
    ExpectMonths(lee, {kLeeMonth});
    ExpectDays(lee, kLeeDays);
  }
}

// Employees of one name get workbooks of their own: the name first, then the
// name with department and position, then a number; no file is listed twice.
TEST(AttendanceExcelPerEmployee, SameNameGetsPathsOfItsOwn) {
  // The files clash only by name: who gets the plain one depends on the order of the employees,
  // and that changes with the department option. With 0 the 영업팀 employee comes first, with 1 the
  // 개발팀 employee.
  const std::string dir = korvath::testing::MakeTempDir("same_name");
  const Row lateDev = {"2024-01-02", "개발팀", "대리", "김철수", "09:20", "18:10", "지각", "", ""};
  const Row sales = {"2024-01-02", "영업팀", "과장", "김철수", "09:00", "18:00", "", "", ""};
  // The slash is dropped from file names, so this department gives the same composed name as 영업팀
  // and forces the numbered form. In the cells the slash stays, and it sorts this employee before
  // the other, who therefore gets the (2).
  const Row slashSales = {"2024-01-03", "영업/팀", "과장", "김철수", "09:00", "18:00", "", "", ""};
  const std::string two = MakeExport(dir, "two.xlsx", {lateDev, sales});
  const std::string three = MakeExport(dir, "three.xlsx", {lateDev, sales, slashSales});
  const MonthRow devMonth = {"2024.1월", "개발팀", "대리", "김철수", "1", "0", "0", "0", "12", "-", "-", "-"};
  const DayRow devDay = {"20240102", "김철수", "09:20", "18:10", "지각", "", "", "-", "-", "10"};
  const MonthRow salesMonth = {"2024.1월", "영업팀", "과장", "김철수", "0", "0", "0", "0", "-", "-", "-", "-"};
  const DayRow salesDay = {"20240102", "김철수", "09:00", "18:00", "", "", "", "-", "-", "-"};
  const MonthRow slashMonth = {"2024.1월", "영업/팀", "과장", "김철수", "0", "0", "0", "0", "-", "-", "-", "-"};
  const DayRow slashDay = {"20240103", "김철수", "09:00", "18:00", "", "", "", "-", "-", "-"};
  // Pairs a file with the rows it must contain, so two workbooks with swapped contents are noticed
  // as well as a wrong file name.
  struct Book {
    std::string file;
    MonthRow month;
    DayRow day;
  };
  struct Case {
    std::string input, result;
    int withDepartment;
    std::vector<Book> books;  // in the order of the list
  } cases[] = {
      {two, "${USER}.xlsx", 0, {{"김철수.xlsx", salesMonth, salesDay}, {"김철수_개발팀+대리.xlsx", devMonth, devDay}}},
      {two, "${USER}.xlsx", 1, {{"김철수.xlsx", devMonth, devDay}, {"김철수_영업팀+과장.xlsx", salesMonth, salesDay}}},
      {three, "${USER}.xlsx", 1,
       {{"김철수.xlsx", devMonth, devDay},
        {"김철수_영업팀+과장.xlsx", slashMonth, slashDay},
        {"김철수_영업팀+과장 (2).xlsx", salesMonth, salesDay}}},
      {three, "r.xlsx", 1,
       {{"r_개발팀+대리+김철수.xlsx", devMonth, devDay},
        {"r_영업팀+과장+김철수.xlsx", slashMonth, slashDay},
        {"r_영업팀+과장+김철수 (2).xlsx", salesMonth, salesDay}}},
  };
  for (const Case& c : cases) {
    // A fresh folder per case keeps the file count below free of results from earlier cases.
    const std::string out = korvath::testing::MakeTempDir("same_out");
    const Result r = Convert("ERP엑셀=" + c.input + ";결과파일=" + out + "/" + c.result, 1, c.withDepartment);
    ASSERT_EQ(r.rc, 1) << c.result << " " << U8(r.error);
    std::string list;
    for (const Book& b : c.books) list += b.file + ";";
    EXPECT_EQ(U8(r.list), list) << c.result << " " << c.withDepartment;
    // The first path is that of the first listed workbook, here with its folder.
    EXPECT_EQ(U8(r.first), out + "/" + c.books.front().file);
    size_t files = 0;
    // Adds 1 for each regular file; the total must equal the expected books, so a result missing
    // from the list would be found too.
    for (const auto& e : fs::directory_iterator(out)) files += e.is_regular_file();
    EXPECT_EQ(files, c.books.size());
    for (const Book& b : c.books) {
      // Stops the test at a missing file, since the dump that follows needs it.
      ASSERT_TRUE(fs::exists(out + "/" + b.file)) << b.file;
      const BookDump d = Dump(out + "/" + b.file);
      ExpectMonths(d, {b.month});
      ExpectDays(d, {b.day});
    }
  }
}

// Names from the export never reach outside the result folder.
TEST(AttendanceExcelPerEmployee, UnsafeNamesInCells) {
  const std::string dir = korvath::testing::MakeTempDir("unsafe");
  // The names try to climb with slashes and with backslashes, and one is made of dots only. The
  // export is an .xls because openpyxl refuses control characters such as \x07 in a cell.
  const std::string input =
      MakeExport(dir, "export.xls",
                 {{"2024-01-02", "a/b", "c\\d", "../../evil", "09:00", "18:00", "", "", ""},
                  {"2024-01-02", "x", "y", "..\\..\\z\x07\x1f", "09:00", "18:00", "", "", ""},
                  {"2024-01-02", "x", "y", "....", "09:00", "18:00", "", "", ""}});
  const std::string out = dir + "/out";
  fs::create_directories(out);
  Result r = Convert("ERP엑셀=" + input + ";결과파일=" + out + "/${USER}.xlsx", 1, 0);
  ASSERT_EQ(r.rc, 1) << U8(r.error);
  // The name of dots is left empty, so only the extension remains. The order is that of the raw
  // names, which first differ in their third character: a dot, then a slash, then a backslash.
  EXPECT_EQ(U8(r.list), ".xlsx;evil.xlsx;z.xlsx;");
  for (const char* f : {"evil.xlsx", "z.xlsx", ".xlsx"}) EXPECT_TRUE(fs::exists(out + "/" + f)) << f;
  r = Convert("ERP엑셀=" + input + ";결과파일=" + out + "/r.xlsx", 1, 1);
  ASSERT_EQ(r.rc, 1) << U8(r.error);
  // In composed names the separators drop out of department and position as well: a/b becomes ab
  // and c\d becomes cd. The empty name still leaves its plus sign.
  EXPECT_EQ(U8(r.list), "r_x+y+.xlsx;r_ab+cd+evil.xlsx;r_x+y+z.xlsx;");
  size_t inDir = 0, inOut = 0;
  for (const auto& e : fs::directory_iterator(dir)) inDir += e.is_regular_file();
  for (const auto& e : fs::directory_iterator(out)) inOut += e.is_regular_file();
  // Three workbooks from each of the two runs; a smaller number would mean that one was
  // overwritten or landed elsewhere.
  EXPECT_EQ(inOut, 6u);
  EXPECT_EQ(inDir, 3u);  // export.xls, its table and the script
  // From the out folder, ../../evil.xlsx would end in the parent of the test folder, so that is
  // where a name used unchanged would appear. The next check looks one level higher.
  EXPECT_FALSE(fs::exists(fs::path(dir).parent_path() / "evil.xlsx"));
  EXPECT_FALSE(fs::exists(fs::path(dir).parent_path().parent_path() / "evil.xlsx"));
}

// Paths missing, files missing, workbooks that do not load or cannot be saved.
TEST(AttendanceExcelFailures, MessagesAndResults) {
  const std::string dir = korvath::testing::MakeTempDir("fail");
  const std::string input = MakeExport(dir, "export.xlsx", Fixture());
  // Has the right extension but is no workbook, so it passes the check for existence and fails
  // only on loading.
  const std::string text = korvath::testing::WriteFile(dir + "/not_a_book.xlsx", "plain text, not a workbook");
  // The message names the result path as it was given, so one text serves the common and the
  // per-employee case.
  const std::string saveFail =
      "파일 저장에 실패했습니다.\n파일이 열려있는지 확인 부탁드립니다.\n파일: " + dir + "/missing/out.xlsx";
  // Each case gives the parameters and the outcome: -1 with a message and an empty list, or 1 with
  // no message. The order of the checks shows in the messages: missing path definitions come
  // first, then a missing input file, then a failed save.
  struct Case {
    std::string params;
    int perEmployee;
    int rc;
    std::string error;
    std::string list;
  } cases[] = {
      {"ERP엑셀=" + input, 0, -1, "경로 정의가 잘못되었습니다", ""},
      {input, 0, -1, "경로 정의가 잘못되었습니다", ""},
      {"결과파일=" + dir + "/out.xlsx", 0, -1, "경로 정의가 잘못되었습니다", ""},
      {"ERP엑셀= ;결과파일=" + dir + "/out.xlsx", 0, -1, "경로 정의가 잘못되었습니다", ""},
      {"ERP엑셀=" + dir + "/none.xlsx;결과파일=" + dir + "/out.xlsx", 0, -1,
       "파일이 존재하지 않습니다.\n파일: " + dir + "/none.xlsx", ""},
      {"출입기록엑셀=" + input + ";결과파일=" + dir + "/out.xlsx", 0, -1, "파일이 존재하지 않습니다.\n파일: ", ""},
      {"ERP엑셀=" + input + ";결과파일=" + dir + "/missing/out.xlsx", 0, -1, saveFail, ""},
      {"ERP엑셀=" + input + ";결과파일=" + dir + "/missing/out.xlsx", 1, -1, saveFail, ""},
      // A workbook that does not load gives empty sheets for everybody, nothing per employee.
      {"ERP엑셀=" + text + ";결과파일=" + dir + "/empty.xlsx", 0, 1, "", "empty.xlsx;"},
      {"ERP엑셀=" + text + ";결과파일=" + dir + "/missing/out.xlsx", 1, -1, saveFail, ""},
      // The input given without a key, the result with an odd key case; unknown keys pass.
      {input + ";기타=1;결과파일=" + dir + "/plain.xlsx", 0, 1, "", "plain.xlsx;"},
  };
  for (const Case& c : cases) {
    const Result r = Convert(c.params, c.perEmployee, 0);
    EXPECT_EQ(r.rc, c.rc) << c.params;
    EXPECT_EQ(U8(r.error), c.error) << c.params;
    EXPECT_EQ(U8(r.list), c.list) << c.params;
    // On failure the first path must be emptied, not left with the x that Convert put there.
    if (c.rc < 0) {
      EXPECT_EQ(r.first, u"") << c.params;
    }
  }
  // The headings are written even when no data could be read, and row 2 is empty on both sheets.
  const BookDump empty = Dump(dir + "/empty.xlsx");
  EXPECT_EQ(Cell(empty, "월별근태!B1"), "부서");
  EXPECT_EQ(empty.at("월별근태!A2").kind, "<none>");
  EXPECT_EQ(empty.at("일별근태!A2").kind, "<none>");
  // A failed save must not have created the missing folder on the way.
  EXPECT_FALSE(fs::exists(dir + "/missing"));

  // Null outputs are allowed.
  const std::u16string p = U16("ERP엑셀=" + input + ";결과파일=" + dir + "/nulls.xlsx");
  EXPECT_EQ(GfxConvertWorkInOutLogToExcel(nullptr, p.c_str(), nullptr, nullptr, nullptr, 1, 1, 0), 1);
  // Fails for want of a result path, so the branch that has a message to write is also run without
  // a buffer for it.
  EXPECT_EQ(GfxConvertWorkInOutLogToExcel(nullptr, u"ERP엑셀=x", nullptr, nullptr, nullptr, 0, 0, 0), -1);
}

// An empty parameter text asks for the export; the chosen path alone has no result path.
TEST(AttendanceExcelFailures, FileDialogForEmptyParameters) {
  const std::string dir = korvath::testing::MakeTempDir("dialog");
  const std::string input = MakeExport(dir, "export.xlsx", Fixture());
  int asked = 0;
  std::vector<std::pair<std::u16string, std::u16string>> filters;
  bool open = false;
  // Once the dialog returns a chosen file and once it is cancelled; both end with the same result.
  for (bool answer : {true, false}) {
    // The hook stands in for the real dialog, so the test runs without a user. It captures local
    // variables by reference, among them the loop's answer, and is therefore set anew in each
    // round.
    platform::ui::SetFileDialogTestHook(
        [&](const platform::ui::FileDialogRequest& req, std::vector<std::u16string>& chosen) {
          ++asked;
          filters = req.filters;
          open = req.open;
          if (answer) chosen.push_back(U16(input));
          return answer;
        });
    // Null, empty and blank texts must all count as no parameters and open the dialog.
    for (const TCHAR* params : {static_cast<const TCHAR*>(nullptr), u"", u"  "}) {
      TCHAR error[WORK_INOUT_ERROR_MAX];
      // Even a chosen file does not help, because nothing names the result; the answer is the same
      // message as for a cancelled dialog.
      EXPECT_EQ(GfxConvertWorkInOutLogToExcel(nullptr, params, nullptr, nullptr, error, 0, 0, 0), -1);
      EXPECT_EQ(std::u16string(error), u"경로 정의가 잘못되었습니다");
    }
  }
  // Removed before the captured variables go out of scope, so that a later dialog does not call
  // into this test.
  platform::ui::SetFileDialogTestHook(nullptr);
  // Two answers times three parameter texts, with one question each.
  EXPECT_EQ(asked, 6);
  // The request must be for opening a file, not for saving one.
  EXPECT_TRUE(open);
  ASSERT_EQ(filters.size(), 2u);
  EXPECT_EQ(filters[0].first, u"Excel files (*.xls;*.xlsx)");
  EXPECT_EQ(filters[0].second, u"*.xls;*.xlsx");
  EXPECT_EQ(filters[1].second, u"*.*");
}

// Long parameter parts, values and cells are cut, never written past.
TEST(AttendanceExcelFailures, LongTexts) {
  const std::string dir = korvath::testing::MakeTempDir("long");
  const std::string longName(300, 'n');
  // Two rows for the same person and day, so their kinds meet: the later 결근 replaces the long
  // text, and the note that records the change is long enough to be cut.
  const std::string input = MakeExport(
      dir, "export.xlsx",
      {{"2024-01-02", std::string(250, 'd'), "p", longName, "09:00", "18:00", std::string(240, 'k'), "a", ""},
       {"2024-01-02", std::string(250, 'd'), "p", longName, "09:00", "18:00", "결근", "a", ""}});
  // A value past 259 characters is cut (here into a path that does not exist).
  Result r = Convert("ERP엑셀=" + dir + "/" + std::string(400, 'x') + ";결과파일=" + dir + "/o.xlsx", 0, 0);
  EXPECT_EQ(r.rc, -1);
  // The message repeats the cut path, so its length is the fixed text plus 259.
  EXPECT_EQ(r.error.size(), U16("파일이 존재하지 않습니다.\n파일: ").size() + 259);
  r = Convert("ERP엑셀=" + input + ";결과파일=" + dir + "/o.xlsx", 0, 0);
  ASSERT_EQ(r.rc, 1) << U8(r.error);
  const BookDump d = Dump(dir + "/o.xlsx");
  // Name and department are cut to 199 characters, from 300 and 250.
  EXPECT_EQ(Cell(d, "일별근태!D2"), std::string(199, 'n'));
  EXPECT_EQ(Cell(d, "일별근태!B2"), std::string(199, 'd'));
  // The second row's kind wins; the first one survives only in the note.
  EXPECT_EQ(Cell(d, "일별근태!G2"), "결근");
  EXPECT_EQ(Cell(d, "일별근태!K2"), std::string(50, 'k'));  // "kkk... -> 결근" cut to the note's 50
  // Per employee the composed path is shortened to 259 characters before its
  // extension.
  r = Convert("ERP엑셀=" + input + ";결과파일=" + dir + "/o.xlsx", 1, 1);
  ASSERT_EQ(r.rc, 1) << U8(r.error);
  EXPECT_EQ(r.first.size(), 259u);
  // A search from position 0 that must return 0 is a test for the beginning. The department is
  // complete at 199 characters, so the shortening falls on the name at the end.
  EXPECT_EQ(U8(r.first).rfind(dir + "/o_" + std::string(199, 'd') + "+p+nnn", 0), 0u);
  // The five characters of the extension take places 254 to 258, so the stem was cut to 254
  // characters and the extension kept whole.
  EXPECT_EQ(r.first.substr(254), u".xlsx");
  EXPECT_TRUE(fs::exists(U8(r.first)));
  // A name in the folder that leaves no room for the file name: nothing saved.
  const std::string deep = dir + "/${USER}/${USER}/${USER}.xlsx";
  r = Convert("ERP엑셀=" + input + ";결과파일=" + deep, 1, 1);
  EXPECT_EQ(r.rc, -1);
  // The message shows the result path with its marks unreplaced.
  EXPECT_EQ(U8(r.error), "파일 저장에 실패했습니다.\n파일이 열려있는지 확인 부탁드립니다.\n파일: " + deep);
  EXPECT_EQ(r.list, u"");

  // The cut never splits a surrogate pair: the folder puts the 254th
  // character of the path on the second half of a pair.
  std::string smiles;
  // Each round adds one character beyond U+FFFF, which is two UTF-16 units, so the name has 180
  // units and stays under the cut at 199.
  for (int i = 0; i < 90; ++i) smiles += "\xF0\x9F\x98\x80";
  const std::string wide = MakeExport(dir, "wide.xlsx", {{"2024-01-02", "d", "p", smiles, "09:00", "18:00", "", "", ""}});
  // Where the name would begin in the path with a folder of 150 letters: the test folder, a slash,
  // the letters and another slash.
  const size_t nameAt = U16(dir).size() + 1 + 150 + 1;
  // An odd number of units up to place 254 makes the cut fall inside a pair; when it is even, one
  // more letter shifts it. With a test folder of 40 characters the name begins at 192 and leaves
  // 62, so 151 letters are used and 61 remain, which is 30 pairs and a half.
  const std::string folder = dir + "/" + std::string((254 - nameAt) % 2 == 1 ? 150 : 151, 'a');
  fs::create_directories(folder);
  r = Convert("ERP엑셀=" + wide + ";결과파일=" + folder + "/${USER}.xlsx", 1, 0);
  ASSERT_EQ(r.rc, 1) << U8(r.error);
  // One less than the limit: the half pair is dropped, which leaves 253 characters and the
  // extension.
  ASSERT_EQ(r.first.size(), 258u);
  EXPECT_EQ(r.first.substr(253), u".xlsx");
  // The last unit before the extension is the second half of a pair, so that pair is complete.
  EXPECT_TRUE(r.first[252] >= 0xDC00 && r.first[252] <= 0xDFFF);
  EXPECT_TRUE(fs::exists(U8(r.first)));
}

// The release functions empty what they are given and leave the maps usable.
TEST(AttendanceExcelRelease, MapsAndRecords) {
  // Makes a record with new and gives each text its own heap copy, so a text released twice or
  // forgotten can be seen by a memory checker.
  auto day = [] {
    auto* d = new work_inout_data_s();
    for (TCHAR** t : {&d->name, &d->department, &d->position, &d->text5, &d->text10, &d->kind, &d->text12,
                      &d->application, &d->adjust_reason, &d->text7, &d->text9})
      *t = tcsdup(u"text");
    return d;
  };
  auto month = [] {
    auto* m = new work_inout_cnt_data_s();
    m->name = tcsdup(u"n");
    m->department = tcsdup(u"d");
    m->position = tcsdup(u"p");
    m->text5 = tcsdup(u"5");
    return m;
  };
  work_inout_data_s* kept = day();
  // With 0 only the texts are released and their fields set to null; the record itself stays
  // readable, as the next two checks need.
  GfxFreeWorkInoutData(kept, 0);
  EXPECT_EQ(kept->name, nullptr);
  EXPECT_EQ(kept->text9, nullptr);
  // Runs on the same record, whose texts are already null, and comes last because kept is not read
  // again after a call with 1.
  GfxFreeWorkInoutData(kept, 1);
  GfxFreeWorkInoutData(nullptr, 1);

  std::map<DWORD, work_inout_data_s*> byId{{1, day()}, {2, day()}};
  EXPECT_EQ(GfxFreeWorkInoutDataMap(&byId), 0);
  EXPECT_TRUE(byId.empty());
  // The keys are heap copies too and the test does not free them itself, so the release has to
  // take care of keys and records alike.
  work_inout_user_map byName{{tcsdup(u"a"), day()}, {tcsdup(u"b"), day()}};
  EXPECT_EQ(GfxFreeWorkInoutUserDataMap(&byName), 0);
  EXPECT_TRUE(byName.empty());
  std::map<DWORD, work_inout_cnt_data_s*> countsById{{1, month()}};
  GfxFreeWorkInoutCountsMap(&countsById);
  EXPECT_TRUE(countsById.empty());
  work_inout_user_counts_map countsByName{{tcsdup(u"a"), month()}, {tcsdup(u"B"), month()}};
  GfxFreeWorkInoutUserCountsMap(&countsByName);
  EXPECT_TRUE(countsByName.empty());
  // A null map counts as nothing to release, and the functions with a result return 0 as they do
  // for a filled one.
  EXPECT_EQ(GfxFreeWorkInoutDataMap(nullptr), 0);
  EXPECT_EQ(GfxFreeWorkInoutUserDataMap(nullptr), 0);
  GfxFreeWorkInoutCountsMap(nullptr);
  GfxFreeWorkInoutUserCountsMap(nullptr);
}

}  // namespace

// PVS-Studio logs to deviation workbooks: the rule table, the .plog reader on
// real bytes (marks, ANSI, malformed documents) and whole conversions of .plog
// files written here, the workbooks read back with python3-openpyxl.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "message_boxes.h"
#include "platform/base/codepage.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "pvs_log.h"
#include "test_env.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::MakeTempDir;
using korvath::testing::MessageBoxes;
using korvath::testing::WriteFile;

std::string U8(const std::u16string& s) { return platform::WideToUtf8(s); }
std::u16string W(const std::string& s) { return platform::Utf8ToWide(s); }

// ---- .plog fixtures

struct Finding {
  // Level and line are texts too, so a test can pass odd values such as level 4. They go into the
  // XML unescaped and must hold no '<' or '&'.
  std::string level, code, cwe, message, shortFile, line;
};

std::string Element(const char* name, const std::string& text) {
  return "<" + std::string(name) + ">" + text + "</" + name + ">";
}

// Builds a whole log in memory. An empty solution leaves out the block with path and date. A
// finding with an empty shortFile keeps its File but gets no ShortFile element, which makes the
// conversion skip it. The SAST text is derived: V522 gives SAST-V522.
std::string Plog(const std::vector<Finding>& findings, const std::string& solution = "C:\\work\\Korvath.sln",
                 const std::string& date = "2024-03-05T14:22:31.1234567Z") {
  std::string x = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<NewDataSet>\n";
  if (!solution.empty())
    x += "<Solution_Path>" + Element("SolutionPath", solution) + Element("ModificationDate", date) +
         "</Solution_Path>\n";
  for (const Finding& f : findings) {
    x += "<PVS-Studio_Analysis_Log>" + Element("Project", "Core") + Element("Level", f.level) +
         Element("ErrorCode", f.code) + Element("SAST", "SAST-" + f.code) + Element("Message", f.message) +
         Element("File", "C:\\work\\src\\" + f.shortFile) +
         (f.shortFile.empty() ? std::string() : Element("ShortFile", f.shortFile)) + Element("Line", f.line) +
         Element("FalseAlarm", "false") + Element("CWECode", f.cwe) + "</PVS-Studio_Analysis_Log>\n";
  }
  return x + "</NewDataSet>\n";
}

// ---- reading a workbook back

std::string Python() { return fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3"; }

// Error output is merged in, so a Python traceback ends up in the captured text and from there in
// a failure message. A command that cannot be started gives an empty string.
std::string RunCapture(const std::string& command) {
  std::string out;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

// Every value, merge and style of a workbook, keyed "<sheet>!<cell>".
struct BookDump {
  // In workbook order. The position, counted from 0, is the <sheet> in the keys of the other
  // members: "2!F6" is cell F6 of the third sheet.
  std::vector<std::string> sheets;
  std::map<std::string, std::string> values;  // numbers as integers where whole; "\n" as "\\n"
  std::set<std::string> merges;               // "<sheet>!G1:G5"
  std::map<std::string, std::string> widths;  // "<sheet>!G": width in characters
  std::map<std::string, std::string> styles;  // font,size,bold,colour|fill,fillColour|border,borderColour|h,wrap
  std::string Value(const std::string& key) const {
    auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
  }
  // The script's whole output, kept for failure messages: when the script fails before printing a
  // sheet, sheets is empty and this holds the reason.
  std::string raw;
};

// Prints one tab-separated line per fact, its kind in front: N sheet, M merge, W width, V value, S
// style. Line breaks in values are escaped because Dump splits at them, and 6.0 prints as 6. A
// colour that is not a palette index prints as '-'. Styles are printed for blank cells too, since
// those can have borders and fills.
const char kDumpScript[] = R"(import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
def esc(v):
    if isinstance(v, float) and v.is_integer(): v = int(v)
    return str(v).replace('\n', '\\n')
def idx(c):
    return str(c.indexed) if c is not None and c.type == 'indexed' else '-'
for i, ws in enumerate(wb.worksheets):
    print('N\t%d\t%s' % (i, ws.title))
    for r in ws.merged_cells.ranges: print('M\t%d\t%s' % (i, r.coord))
    for k, dim in ws.column_dimensions.items():
        if dim.customWidth: print('W\t%d\t%s\t%s' % (i, k, esc(dim.width)))
    for row in ws.iter_rows():
        for c in row:
            if c.value is not None: print('V\t%d\t%s\t%s' % (i, c.coordinate, esc(c.value)))
            f, fl, b, a = c.font, c.fill, c.border, c.alignment
            print('S\t%d\t%s\t%s,%s,%d,%s|%s,%s|%s,%s|%s,%d' % (i, c.coordinate, f.name, esc(f.sz), bool(f.b), idx(f.color),
                  fl.fill_type, idx(fl.fgColor), b.left.style, idx(b.left.color), a.horizontal, bool(a.wrap_text)))
)";

// Runs the script on a workbook and sorts its lines into a BookDump. The script is written beside
// the workbook, where it does not disturb Workbooks, which looks for .xlsx alone.
BookDump Dump(const std::string& path) {
  BookDump d;
  const std::string script = WriteFile(fs::path(path).parent_path().string() + "/dump.py", kDumpScript);
  d.raw = RunCapture(Python() + " " + script + " '" + path + "'");
  size_t pos = 0;
  while (pos < d.raw.size()) {
    size_t end = d.raw.find('\n', pos);
    if (end == std::string::npos) end = d.raw.size();
    std::vector<std::string> f;
    // Splits one line at its tabs. A tab found past the line's end belongs to a later line and is
    // treated as the end. At least one field is stored even for a blank line, so f[0] below is
    // valid.
    for (size_t a = pos;;) {
      size_t t = d.raw.find('\t', a);
      if (t == std::string::npos || t > end) t = end;
      f.push_back(d.raw.substr(a, t - a));
      if (t == end) break;
      a = t + 1;
    }
    pos = end + 1;
    // Kind and number of fields must both match, which passes over traceback lines. The four
    // fields V, 0, G8 and a text are stored as that text under "0!G8".
    if (f[0] == "N" && f.size() == 3) d.sheets.push_back(f[2]);
    if (f[0] == "M" && f.size() == 3) d.merges.insert(f[1] + "!" + f[2]);
    if (f[0] == "V" && f.size() == 4) d.values[f[1] + "!" + f[2]] = f[3];
    if (f[0] == "W" && f.size() == 4) d.widths[f[1] + "!" + f[2]] = f[3];
    if (f[0] == "S" && f.size() == 4) d.styles[f[1] + "!" + f[2]] = f[3];
  }
  return d;
}

// Regular files alone count, so a folder named like a workbook is left out;
// FailuresLeaveNoWorkbook creates such folders. The order is whatever the directory gives.
std::vector<std::string> Workbooks(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".xlsx") names.push_back(e.path().filename().string());
  return names;
}

// "<title>_YYYYMMDD_HHMMSS.xlsx"
bool NameHasStamp(const std::string& name, const std::string& title) {
  const std::string pattern = title + "_dddddddd_dddddd.xlsx";
  if (name.size() != pattern.size()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    // The bounds keep a 'd' in the title from being taken for a digit place. With the title "app"
    // the name has 24 characters: digits at 4 to 11 and 13 to 18, and from 19 on the 5 characters
    // of ".xlsx", compared as they are.
    if (pattern[i] == 'd' && i > title.size() && i < name.size() - 5 ? !isdigit(static_cast<unsigned char>(name[i]))
                                                                      : name[i] != pattern[i])
      return false;
  }
  return true;
}

// The boxes are answered No unless a test says otherwise; nothing is opened.
struct NoShell {
  std::vector<platform::ui::ShellExecuteRequest> calls;
  NoShell() {
    // The hook holds this object's address, so it has to be taken off before the object dies,
    // which the destructor does. It records the request and returns true.
    platform::ui::SetShellExecuteTestHook([this](const platform::ui::ShellExecuteRequest& r) {
      calls.push_back(r);
      return true;
    });
  }
  ~NoShell() { platform::ui::SetShellExecuteTestHook(nullptr); }
};

// ---- the rule table and the severities

TEST(PvsRules, OrderShownRowsAndCase) {
  ASSERT_EQ(PvsRuleCount(), 65);
  EXPECT_EQ(std::u16string(PvsRuleAt(0)->code), u"V1037");
  // The table has an order of its own: V103 stands at 9, behind V1037 at 0, so a search may not
  // assume sorted codes.
  EXPECT_EQ(std::u16string(PvsRuleAt(9)->code), u"V103");
  EXPECT_EQ(std::u16string(PvsRuleAt(64)->code), u"V821");
  EXPECT_EQ(PvsRuleAt(65), nullptr);
  EXPECT_EQ(PvsRuleAt(-1), nullptr);
  std::set<std::u16string> codes;
  for (int i = 0; i < PvsRuleCount(); ++i) codes.insert(PvsRuleAt(i)->code);
  // As many distinct codes as rules, so no code is listed twice in the same spelling.
  EXPECT_EQ(codes.size(), 65u);

  struct Case {
    const char16_t* code;
    const char16_t* type;
    int color;
    const char16_t* comment;
  } cases[] = {
      {u"V1037", u"3)성능최적화", PVS_RULE_BLACK, u"다른 분기문에서 동일한 동작을 수행하지만, 현재 코드 유지 희망"},
      {u"V1051", u"5)기타", PVS_RULE_BLACK,
       u"변수값이 하위 분기문에서 사용되므로, 현재 코드 유지 희망. (변수값 잘못 사용여부 검토 필요)"},
      {u"v1003", u"3)성능최적화", PVS_RULE_BLUE, u"잘못된 매크로 정의로 추정(괄호로 인자 묶음 검토). 매크로 코드 수정 검토"},
      {u"V1042", u"5)기타", PVS_RULE_RED, u"GPL license 필요 코드(확인 필요)"},
      {u"v522", u"3)성능최적화", PVS_RULE_RED, u"NULL 포인터를 참조할 가능성이 있으므로, NULL 체크하는 코드로 수정 검토"},
      {u"V595", u"5)기타", PVS_RULE_RED, u"NULL 체크하기 전에 포인터가 사용되었으므로, 코드 수정 검토"},
      {u"V614", u"5)기타", PVS_RULE_RED, u"초기화되지 변수의 사용이므로, 코드 수정 필요"},
      {u"V117", u"5)기타", PVS_RULE_BLACK, u""},   // in the table, no stored comment
      {u"V9999", u"5)기타", PVS_RULE_BLACK, u""},  // not in the table
      {u"V52", u"5)기타", PVS_RULE_BLACK, u""},    // a prefix of a code is not that code
      {u"", u"5)기타", PVS_RULE_BLACK, u""},
  };
  // The lookup ignores case: v1003 and v522 get the data of V1003 and V522. A code that is
  // unknown, empty or a bare prefix falls back to "5)기타", black and no comment. V117 is in the
  // table and gives the same, so these three fields do not tell whether a rule was found.
  for (const Case& c : cases) {
    const pvs_rule_s r = PvsLookupRule(c.code);
    EXPECT_EQ(std::u16string(r.type), c.type) << U8(c.code);
    EXPECT_EQ(r.color, c.color) << U8(c.code);
    EXPECT_EQ(std::u16string(r.comment), c.comment) << U8(c.code);
  }
  EXPECT_EQ(std::u16string(PvsLookupRule(nullptr).type), u"5)기타");
}

TEST(PvsRules, Severities) {
  struct Case {
    int level, result;
    const char16_t *text, *code;
  } cases[] = {{1, 1, u"HIGH", u"L0"}, {2, 2, u"MEDIUM", u"L1"}, {3, 3, u"LOW", u"L2"},
               {4, 0, u"", u""},       {0, 0, u"", u""},         {-1, 0, u"", u""}};
  for (const Case& c : cases) {
    // Null at first, so the checks below prove that both texts are set: an unknown level must give
    // empty strings and not leave the pointers alone.
    const TCHAR *text = nullptr, *code = nullptr;
    EXPECT_EQ(PvsSeverityOfLevel(c.level, &text, &code), c.result) << c.level;
    EXPECT_EQ(std::u16string(text), c.text) << c.level;
    EXPECT_EQ(std::u16string(code), c.code) << c.level;
  }
  EXPECT_EQ(PvsSeverityOfLevel(2, nullptr, nullptr), 2);
}

// ---- the reader

TEST(PvsReader, EncodingsAndFields) {
  const std::string utf8 = Plog({{"1", "V522", "CWE-457", "포인터 p", "메인.cpp", "12"}});
  // The converted document still declares encoding="utf-8" in its first line, so the reader has to
  // go by the bytes and not by the declaration.
  const std::string ansi = platform::WideToAnsi(W(utf8));
  ASSERT_NE(ansi, utf8);  // the ANSI bytes are not UTF-8
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {{"utf-8", utf8}, {"mark", "\xEF\xBB\xBF" + utf8}, {"ansi", ansi}};
  for (const Case& c : cases) {
    pvs_log_s log;
    ASSERT_EQ(PvsReadLogText(c.bytes.data(), c.bytes.size(), &log), 1) << c.name;
    EXPECT_TRUE(log.hasSolution) << c.name;
    EXPECT_EQ(log.solutionPath, u"C:\\work\\Korvath.sln") << c.name;
    EXPECT_EQ(log.modificationDate, u"2024-03-05T14:22:31.1234567Z") << c.name;
    ASSERT_EQ(log.findings.size(), 1u) << c.name;
    const pvs_finding_s& f = log.findings[0];
    EXPECT_EQ(f.project, u"Core");
    EXPECT_EQ(f.level, u"1");
    EXPECT_EQ(f.errorCode, u"V522");
    EXPECT_EQ(f.sast, u"SAST-V522");
    EXPECT_EQ(f.message, u"포인터 p") << c.name;
    EXPECT_EQ(f.file, u"C:\\work\\src\\메인.cpp") << c.name;
    EXPECT_EQ(f.shortFile, u"메인.cpp") << c.name;
    EXPECT_EQ(f.line, u"12");
    EXPECT_EQ(f.falseAlarm, u"false");
    EXPECT_EQ(f.cweCode, u"CWE-457");
  }
}

TEST(PvsReader, TextsCutAtTheirWidths) {
  const std::string longText(400, 'm');
  std::string x = Plog({{"1", std::string(150, 'V'), "", longText, std::string(300, 's'), "1"}},
                       "C:\\" + std::string(300, 'p'), std::string(120, 'd'));
  pvs_log_s log;
  // The texts passed in are longer than their limits: 150 characters for the code, 400 for the
  // message, 120 for the date. The 300 of the short name also appear in File behind its folder,
  // and there they are cut at PVS_LOG_FILE_MAX instead of PVS_LOG_FIELD_MAX: the limit belongs to
  // the field, not to the text.
  ASSERT_EQ(PvsReadLogText(x.data(), x.size(), &log), 1);
  EXPECT_EQ(log.solutionPath.size(), size_t{PVS_LOG_FILE_MAX});
  EXPECT_EQ(log.modificationDate.size(), size_t{PVS_LOG_FIELD_MAX});
  ASSERT_EQ(log.findings.size(), 1u);
  EXPECT_EQ(log.findings[0].message, std::u16string(PVS_LOG_MESSAGE_MAX, u'm'));
  EXPECT_EQ(log.findings[0].errorCode.size(), size_t{PVS_LOG_FIELD_MAX});
  EXPECT_EQ(log.findings[0].shortFile.size(), size_t{PVS_LOG_FIELD_MAX});
  EXPECT_EQ(log.findings[0].file.size(), size_t{PVS_LOG_FILE_MAX});
  // A cut never leaves half of a surrogate pair.
  std::string emoji;
  for (int i = 0; i < 200; ++i) emoji += "\xF0\x9F\x98\x80";
  x = Plog({{"1", "V1", "", emoji, "a.cpp", "1"}});
  // The log of the first read is passed in again. Its old finding must be gone, or findings[0]
  // would still hold the text of 'm's.
  ASSERT_EQ(PvsReadLogText(x.data(), x.size(), &log), 1);
  EXPECT_EQ(log.findings[0].message.size(), size_t{PVS_LOG_MESSAGE_MAX});
  // The 200 characters take two UTF-16 units each, 400 in all, so the message is cut. Its last
  // unit must lie in 0xDC00 to 0xDFFF, the second half of a pair; a cut in the middle would leave
  // a first half, 0xD800 to 0xDBFF.
  EXPECT_LT(log.findings[0].message.back(), 0xDC00 + 0x400);
  EXPECT_GE(log.findings[0].message.back(), 0xDC00);
}

TEST(PvsReader, RefusedDocuments) {
  // Deep nesting that is also never closed. cases keeps a pointer into this string, so it may not
  // change once that table is built.
  std::string deep = "<NewDataSet>";
  for (int i = 0; i < 100; ++i) deep += "<a>";
  const char* cases[] = {
      "",
      "not xml at all",
      "<NewDataSet><PVS-Studio_Analysis_Log><Level>1</Level>",  // cut off
      "<OtherRoot><PVS-Studio_Analysis_Log/></OtherRoot>",
      "<!DOCTYPE NewDataSet [<!ENTITY x \"y\">]><NewDataSet>&x;</NewDataSet>",
      deep.c_str(),
  };
  for (const char* c : cases) {
    pvs_log_s log;
    // Set beforehand, so the check below shows that a refused document resets the log instead of
    // leaving it as it came.
    log.hasSolution = true;
    EXPECT_EQ(PvsReadLogText(c, strlen(c), &log), 0) << c;
    EXPECT_FALSE(log.hasSolution);
    EXPECT_TRUE(log.findings.empty());
  }
  pvs_log_s log;
  // A null text is refused even when a length comes with it, and so is a null log. 13 is the
  // length of "<NewDataSet/>".
  EXPECT_EQ(PvsReadLogText(nullptr, 5, &log), 0);
  EXPECT_EQ(PvsReadLogText("<NewDataSet/>", 13, nullptr), 0);
  // A log without findings is a log.
  EXPECT_EQ(PvsReadLogText("<NewDataSet/>", 13, &log), 1);
  EXPECT_TRUE(log.findings.empty());
  EXPECT_FALSE(log.hasSolution);
}

// ---- whole conversions

class PvsConvert : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempDir("pvs");
    // With No as the standing answer a conversion ends without opening its workbook; the one test
    // that wants it opened sets Yes itself.
    boxes_.answer = IDNO;
  }
  std::string WriteLog(const std::string& name, const std::string& bytes) {
    return WriteFile(dir_ + "/" + name, bytes);
  }
  // Converts and returns the dump of the one workbook made.
  BookDump ConvertOne(const std::string& path, int expectedFindings) {
    // EXPECT and not ASSERT, because gtest's ASSERT macros need a function that returns void.
    // Callers check the sheet count first, which stops them when the dump came back empty.
    EXPECT_EQ(GfxConvertPVSStudioLogToExcel(nullptr, W(path).c_str(), 0), expectedFindings);
    const std::vector<std::string> books = Workbooks(dir_);
    // dir_ must hold no workbook from an earlier conversion, so a test can use this helper once.
    EXPECT_EQ(books.size(), 1u);
    if (books.empty()) return {};
    // The name holds the time of the conversion and cannot be known beforehand, so it is kept for
    // checking the stamp and the message box.
    book_ = books[0];
    return Dump(dir_ + "/" + book_);
  }
  std::string dir_, book_;
  MessageBoxes boxes_;
  NoShell shell_;
};

// Two findings of one rule (one of them written "v522"), an unknown level, a
// finding without a short file name, a file met twice and every CWE class.
const std::vector<Finding> kFindings = {
    {"1", "V522", "CWE-457", "Dereferencing p.", "a.cpp", "10"},
    {"1", "v522", "CWE-690", "Dereferencing q.", "b.cpp", "20"},
    {"2", "V614", "CWE-401", "Uninitialized x.", "c.h", "30"},
    {"4", "V9999", "CWE-563", "Unknown rule.", "d.cpp", "40"},
    {"2", "V1003", "", "Skipped: no short file.", "", "50"},
    {"3", "V1003", "CWE-787", "Macro.", "a.cpp", "60"},
    {"1", "V522", "CWE-119", "Dereferencing r.", "e.cpp", "70"},
};

TEST_F(PvsConvert, LogSheet) {
  // Seven findings go in and six come out: the fifth has no short file name. It takes no number
  // either, so the V1003 finding in a.cpp becomes NO 5.
  const BookDump d = ConvertOne(WriteLog("app.plog", Plog(kFindings)), 6);
  ASSERT_EQ(d.sheets.size(), 3u) << d.raw;
  EXPECT_EQ(d.sheets[0], "PVS-STUDIO LOG");
  EXPECT_EQ(d.sheets[1], "3.Deviation리포트(실행)-그룹별");
  EXPECT_EQ(d.sheets[2], "3.Deviation리포트(실행)-전체");
  EXPECT_TRUE(NameHasStamp(book_, "app")) << book_;

  const std::map<std::string, std::string> values = {
      {"G1", "Korvath.sln Log(PVS-STUDIO)"}, {"H4", "분석 일시"}, {"H5", "2024-03-05 14:22:31Z"},
      {"A7", "NO"}, {"B7", "프로젝트"}, {"G7", "메시지"}, {"K7", "의견"},
      // the summary
      {"C1", "Deviation Report"}, {"E1", "CWE-119"}, {"F1", "1"},
      {"C2", "HIGH"}, {"D2", "3"}, {"E2", "CWE-690"}, {"F2", "1"},
      {"C3", "MEDIUM"}, {"D3", "1"}, {"E3", "CWE-401"}, {"F3", "1"},
      {"C4", "LOW"}, {"D4", "1"}, {"E4", "CWE-457"}, {"F4", "1"},
      {"C5", "TOTAL"}, {"D5", "5"}, {"E5", "CWE-787"}, {"F5", "1"},
      // the rows: numbered in file order, the finding without a short file left out
      {"A8", "1"}, {"B8", "Core"}, {"C8", "HIGH"}, {"D8", "V522"}, {"E8", "CWE-457"}, {"F8", "SAST-V522"},
      {"G8", "Dereferencing p."}, {"H8", "a.cpp"}, {"I8", "10"}, {"J8", "false"},
      {"A11", "4"}, {"C11", ""}, {"D11", "V9999"}, {"H11", "d.cpp"},
      {"A12", "5"}, {"C12", "LOW"}, {"D12", "V1003"}, {"I12", "60"},
      {"A13", "6"}, {"G13", "Dereferencing r."}, {"A14", ""},
  };
  // The summary follows from the six rows: HIGH is 3 (a.cpp:10, b.cpp and e.cpp), MEDIUM 1 and LOW
  // 1. The total is 5 and not 6, because the finding of level 4 has a row but no severity. The
  // analysis date loses its 'T' and its fraction.
  for (const auto& [cell, value] : values) EXPECT_EQ(d.Value("0!" + cell), value) << cell;
  // Column widths from the caption row: the number after ':' divided by 6.
  for (const auto& [col, width] : std::map<std::string, std::string>{{"A", "5"}, {"B", "20"}, {"G", "83"}, {"K", "25"}})
    EXPECT_EQ(d.widths.count("0!" + col) ? d.widths.at("0!" + col) : "-", width) << col;
  EXPECT_TRUE(d.merges.count("0!G1:G5"));
  EXPECT_TRUE(d.merges.count("0!C1:D1"));

  // Fonts, fills, borders: font,size,bold,colour|fill,colour|left border,colour|align,wrap
  const std::map<std::string, std::string> styles = {
      {"G1", "Arial,12,1,-|solid,48|thin,8|center,0"},            // sheet title
      {"A7", "Arial,10,1,-|solid,26|thin,8|center,1"},            // caption
      {"H4", "Arial,10,1,-|solid,50|thin,8|center,1"},            // green caption
      {"C5", "Times New Roman,9,0,-|solid,29|thin,8|center,1"},   // total
      {"A8", "Times New Roman,9,0,-|None,-|thin,8|center,1"},     // cell
      {"C8", "Times New Roman,10,0,10|None,-|thin,10|center,0"},  // high
      {"C10", "Times New Roman,10,0,12|None,-|thin,10|center,0"}, // medium
      {"C11", "Times New Roman,9,0,-|None,-|thin,8|center,1"},    // level 4: cell
      {"E8", "Times New Roman,10,0,10|None,-|thin,10|center,0"},  // CWE-457: high
      {"E9", "Times New Roman,10,0,10|solid,13|thin,10|center,0"},// CWE-690: alert
      {"E11", "Times New Roman,10,0,12|None,-|thin,10|center,0"}, // CWE-563: medium
      {"G8", "Times New Roman,9,0,-|None,-|thin,8|left,1"},       // text
      {"F1", "Times New Roman,10,0,10|None,-|thin,10|center,0"},  // a count of 1 or more
  };
  // at throws for a cell without a style line, so a cell missing from the sheet fails the test
  // too.
  for (const auto& [cell, style] : styles) EXPECT_EQ(d.styles.at("0!" + cell), style) << cell;

  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.LastCaption(), u"QUESTION");
  // The low four bits of the type hold the button set and the higher ones icon and default button,
  // so the mask leaves the Yes/No choice alone.
  EXPECT_EQ(boxes_.shown[0].type & 0xF, UINT{MB_YESNO});
  EXPECT_EQ(U8(boxes_.Last()), "◎Success.\n------\n파일 = " + book_ + "\n폴더 = " + dir_ +
                                   "/\n------\n로그수(Log Count) = 6 개\n\n엑셀을 확인할까요?");
  EXPECT_TRUE(shell_.calls.empty());
}

TEST_F(PvsConvert, DeviationSheets) {
  const BookDump d = ConvertOne(WriteLog("app.plog", Plog(kFindings)), 6);
  ASSERT_EQ(d.sheets.size(), 3u) << d.raw;
  // The heading block, the same on both sheets.
  for (const char* sheet : {"1!", "2!"}) {
    // The log sheet is number 0 in the dump, so "1!" is the grouped sheet and "2!" the full one.
    const std::string s = sheet;
    const std::map<std::string, std::string> values = {
        {"B1", "3. Deviation 리포트"}, {"C2", "3.1. 코딩룰 위반 Deviation"}, {"C3", "모듈명"}, {"E3", "Korvath.sln"},
        {"C4", "R&D 부서 (+ 툴 제조사 / 공급자 엔지니어 의견)"}, {"J4", "SQA부서 검토 결과"},
        {"C5", "번호"}, {"D5", "심각도"}, {"E5", "위반규칙"}, {"F5", "코딩규칙요약"}, {"H5", "Deviation Type"},
        {"I5", "Deviation사유 및 증빙내용"}, {"J5", "Comments"},
    };
    for (const auto& [cell, value] : values) EXPECT_EQ(d.Value(s + cell), value) << s << cell;
    for (const char* m : {"B1:J1", "C2:J2", "C3:D3", "E3:J3", "C4:I4", "F5:G5"})
      EXPECT_TRUE(d.merges.count(s + m)) << s << m;
    for (const auto& [col, width] :
         std::map<std::string, std::string>{{"A", "1"}, {"B", "3"}, {"C", "5"}, {"G", "116"}, {"I", "38"}})
      EXPECT_EQ(d.widths.count(s + col) ? d.widths.at(s + col) : "-", width) << s << col;
    EXPECT_EQ(d.styles.at(s + "C2"), "Arial,12,1,-|None,-|None,-|left,1") << s;   // section title
    EXPECT_EQ(d.styles.at(s + "C4"), "Arial,10,1,-|solid,22|thin,8|center,1") << s;  // grey caption
    EXPECT_EQ(d.styles.at(s + "C3"), "Arial,10,1,-|solid,50|thin,8|center,1") << s;  // green caption
  }

  // The full sheet: one row per finding.
  const std::map<std::string, std::string> full = {
      {"C6", "1"}, {"D6", "L0"}, {"E6", "V522"}, {"F6", "Dereferencing p. (a.cpp:10)"}, {"H6", "3)성능최적화"},
      {"I6", "NULL 포인터를 참조할 가능성이 있으므로, NULL 체크하는 코드로 수정 검토"},
      {"C7", "2"}, {"E7", "v522"}, {"I7", "NULL 포인터를 참조할 가능성이 있으므로, NULL 체크하는 코드로 수정 검토"},
      {"C8", "3"}, {"D8", "L1"}, {"E8", "V614"}, {"I8", "초기화되지 변수의 사용이므로, 코드 수정 필요"},
      {"C9", "4"}, {"D9", ""}, {"E9", "V9999"}, {"H9", "5)기타"}, {"I9", ""},
      {"C10", "5"}, {"D10", "L2"}, {"F10", "Macro. (a.cpp:60)"},
      {"C11", "6"}, {"F11", "Dereferencing r. (e.cpp:70)"},
      // the excluded files right below the last row: a.cpp, b.cpp, c.h, d.cpp, e.cpp, then five empty rows
      {"C12", "3.2. 코드인스펙션 제외 파일"}, {"C13", "1. 파일 Deviation ( 코드인스펙션 제외 파일)"},
      {"C14", "No"}, {"D14", "폴더/파일명"}, {"G14", "타입"}, {"H14", "제외사유"},
      {"C15", "1"}, {"D15", "a.cpp"}, {"G15", "cpp"}, {"H15", "Dereferencing p."},
      {"C17", "3"}, {"D17", "c.h"}, {"G17", "h"}, {"H17", "Uninitialized x."},
      {"C19", "5"}, {"D19", "e.cpp"},
      {"C20", "6"}, {"D20", ""}, {"C24", "10"}, {"C25", ""},
  };
  for (const auto& [cell, value] : full) EXPECT_EQ(d.Value("2!" + cell), value) << cell;
  for (const char* m : {"F6:G6", "F11:G11", "C12:J12", "C13:J13", "D14:F14", "H14:J14", "D15:F15", "H15:J15",
                        "D24:F24", "H24:J24"})
    EXPECT_TRUE(d.merges.count(std::string("2!") + m)) << m;
  EXPECT_EQ(d.styles.at("2!C6"), "Times New Roman,9,0,-|solid,26|thin,8|center,1");   // shaded cell
  EXPECT_EQ(d.styles.at("2!H6"), "Times New Roman,9,0,-|solid,26|thin,8|left,1");     // shaded text
  EXPECT_EQ(d.styles.at("2!I6"), "Times New Roman,10,0,10|None,-|thin,8|left,1");     // red rule
  EXPECT_EQ(d.styles.at("2!I10"), "Times New Roman,10,0,12|None,-|thin,8|left,1");    // blue rule
  EXPECT_EQ(d.styles.at("2!I9"), "Times New Roman,9,0,-|None,-|thin,8|left,1");       // black
  EXPECT_EQ(d.styles.at("2!C13"), "Arial,12,1,-|solid,22|thin,8|left,1");             // grey section title
  // An excluded file's reason takes the colour its comment asks for.
  EXPECT_EQ(d.styles.at("2!H15"), "Times New Roman,9,0,-|None,-|thin,8|left,1");      // V522: neither
  EXPECT_EQ(d.styles.at("2!H17"), "Times New Roman,10,0,10|None,-|thin,8|left,1");    // "코드 수정 필요"

  // The grouped sheet: one row per rule code in code-unit order, each the first finding of its rule.
  const std::map<std::string, std::string> grouped = {
      {"C6", "1"}, {"D6", "L2"}, {"E6", "V1003"}, {"F6", "Macro. (a.cpp:60)"}, {"H6", "3)성능최적화"},
      {"I6", "잘못된 매크로 정의로 추정(괄호로 인자 묶음 검토). 매크로 코드 수정 검토"},
      {"C7", "2"}, {"D7", "L0"}, {"E7", "V522"}, {"F7", "Dereferencing p. (a.cpp:10)"},
      {"C8", "3"}, {"D8", "L1"}, {"E8", "V614"}, {"H8", "5)기타"},
      {"C9", "4"}, {"D9", ""}, {"E9", "V9999"}, {"F9", "Unknown rule. (d.cpp:40)"}, {"I9", ""},
      {"C10", "5"}, {"D10", "L0"}, {"E10", "v522"}, {"F10", "Dereferencing q. (b.cpp:20)"},
      {"C11", "3.2. 코드인스펙션 제외 파일"}, {"C14", "1"}, {"D14", "a.cpp"}, {"C23", "10"},
  };
  // Six findings make five rows: the two V522 fall together, while v522 is a group of its own,
  // since grouping compares codes exactly although the rule lookup ignores case. V1003 comes
  // before V522 because '1' sorts before '5', and v522 is last because 'V' sorts before 'v'. With
  // one row less than on the full sheet, the excluded files begin at row 11.
  for (const auto& [cell, value] : grouped) EXPECT_EQ(d.Value("1!" + cell), value) << cell;
  // Colours read back from the justification: "코드 수정 검토" blue, "코드 수정 필요" red, else black (also
  // for the red V522, whose text holds neither).
  EXPECT_EQ(d.styles.at("1!I6"), "Times New Roman,10,0,12|None,-|thin,8|left,1");
  EXPECT_EQ(d.styles.at("1!I7"), "Times New Roman,9,0,-|None,-|thin,8|left,1");
  EXPECT_EQ(d.styles.at("1!I8"), "Times New Roman,10,0,10|None,-|thin,8|left,1");
  EXPECT_EQ(d.styles.at("1!I9"), "Times New Roman,9,0,-|None,-|thin,8|left,1");
}

TEST_F(PvsConvert, NoSolutionPathAndNoFindings) {
  // A log without findings is still converted: the workbook is made and the success box shown. The
  // result 0 is also what a failure returns, so it alone does not tell the two apart.
  const BookDump d = ConvertOne(WriteLog("empty.plog", Plog({}, "")), 0);
  ASSERT_EQ(d.sheets.size(), 3u) << d.raw;
  // Without a solution path the title falls back to the sheet's own name, and the analysis date
  // below stays empty.
  EXPECT_EQ(d.Value("0!G1"), "PVS-STUDIO LOG");
  EXPECT_EQ(d.Value("0!H5"), "");
  EXPECT_EQ(d.Value("0!D5"), "0");
  EXPECT_EQ(d.styles.at("0!F1"), "Times New Roman,9,0,-|None,-|thin,8|center,1");  // a count of 0: cell
  for (const char* s : {"1!", "2!"}) {
    EXPECT_EQ(d.Value(std::string(s) + "E3"), "") << s;  // the module name
    // No finding pushes the heading down, so it takes the first data row, 6. Two more heading
    // lines follow, and the five empty rows run from 9 to 13.
    EXPECT_EQ(d.Value(std::string(s) + "C6"), "3.2. 코드인스펙션 제외 파일") << s;
    EXPECT_EQ(d.Value(std::string(s) + "C9"), "1") << s;  // the five empty rows
    EXPECT_EQ(d.Value(std::string(s) + "C13"), "5") << s;
    EXPECT_EQ(d.Value(std::string(s) + "C14"), "") << s;
  }
  EXPECT_NE(boxes_.Last().find(u"로그수(Log Count) = 0 개"), std::u16string::npos);
}

TEST_F(PvsConvert, EncodingsOfTheFile) {
  const std::string utf8 = Plog({{"1", "V522", "", "널 포인터", "메인.cpp", "7"}});
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {{"mark", "\xEF\xBB\xBF" + utf8}, {"ansi", platform::WideToAnsi(W(utf8))}};
  for (const Case& c : cases) {
    // A folder per encoding, so that each holds exactly one workbook.
    const std::string sub = MakeTempDir(c.name);
    const std::string path = WriteFile(sub + "/log.plog", c.bytes);
    EXPECT_EQ(GfxConvertPVSStudioLogToExcel(nullptr, W(path).c_str(), 0), 1) << c.name;
    const std::vector<std::string> books = Workbooks(sub);
    ASSERT_EQ(books.size(), 1u) << c.name;
    const BookDump d = Dump(sub + "/" + books[0]);
    EXPECT_EQ(d.Value("0!G8"), "널 포인터") << c.name;
    EXPECT_EQ(d.Value("2!F6"), "널 포인터 (메인.cpp:7)") << c.name;
    // One finding fills row 6, so the block of excluded files starts at 7 and its first file
    // stands in row 10.
    EXPECT_EQ(d.Value("1!D10"), "메인.cpp") << c.name;
  }
}

TEST_F(PvsConvert, FailuresLeaveNoWorkbook) {
  // Broken off inside a closing tag, while the document below is well formed but has the wrong
  // root. Both must end in the same failure box.
  const std::string bad = WriteLog("bad.plog", "<NewDataSet><PVS-Studio_Analysis_Log><Level>1</Le");
  const std::string other = WriteLog("other.plog", "<Report><PVS-Studio_Analysis_Log/></Report>");
  for (const std::string& path : {bad, other}) {
    boxes_.shown.clear();
    EXPECT_EQ(GfxConvertPVSStudioLogToExcel(nullptr, W(path).c_str(), 0), 0) << path;
    ASSERT_EQ(boxes_.shown.size(), 1u) << path;
    EXPECT_EQ(boxes_.Last(), u"엑셀 생성에 실패했습니다.");
    EXPECT_EQ(boxes_.LastCaption(), u"ERROR");
    EXPECT_EQ(boxes_.shown[0].type & MB_ICONMASK, UINT{MB_ICONSTOP});
  }
  // A log that cannot be read is passed over without a word.
  boxes_.shown.clear();
  EXPECT_EQ(GfxConvertPVSStudioLogToExcel(nullptr, W(dir_ + "/missing.plog").c_str(), 0), 0);
  EXPECT_TRUE(boxes_.shown.empty());
  // The save fails when folders stand where the workbook must go (one for
  // each second the call may take): the failure box, and no file is left.
  const std::string taken = MakeTempDir("taken");
  const std::string log = WriteFile(taken + "/x.plog", Plog(kFindings));
  const time_t start = time(nullptr);
  for (time_t t = start; t < start + 10; ++t) {
    struct tm lt {};
    // Local time, because a folder blocks the save only when its name matches the stamp in the
    // workbook's name to the second.
    localtime_r(&t, &lt);
    char name[64];
    snprintf(name, sizeof name, "x_%04d%02d%02d_%02d%02d%02d.xlsx", lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday,
             lt.tm_hour, lt.tm_min, lt.tm_sec);
    fs::create_directory(taken + "/" + name);
  }
  boxes_.shown.clear();
  EXPECT_EQ(GfxConvertPVSStudioLogToExcel(nullptr, W(log).c_str(), 0), 0);
  // After the tenth second the save could have found a free name, and the failure would not be
  // forced any more. A run that slow stops here instead of giving a misleading result.
  ASSERT_LT(time(nullptr), start + 10);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.Last(), u"엑셀 생성에 실패했습니다.");
  // Each entry must be one of the blocking folders or the log itself, so a temporary or
  // half-written file left beside them is found as well.
  for (const auto& e : fs::directory_iterator(taken))
    EXPECT_TRUE(e.is_directory() || e.path().filename() == "x.plog") << e.path();
  EXPECT_TRUE(Workbooks(dir_).empty());
  EXPECT_TRUE(shell_.calls.empty());
}

TEST_F(PvsConvert, ListDialogAndOpening) {
  // Two findings here and one in b.plog, so the count returned below tells which log came last: 1
  // is the count of b, not the sum 3.
  const std::string a = WriteLog("a.plog", Plog({kFindings[0], kFindings[1]}));
  const std::string b = WriteLog("b.plog", Plog({kFindings[2]}));
  // Blanks after ';' are skipped, empty items and unreadable paths passed over;
  // the result is the last log's count; each log has its own box.
  const std::string list = a + ";   " + b + ";;" + dir_ + "/none.plog";
  EXPECT_EQ(GfxConvertPVSStudioLogToExcel(nullptr, W(a + ";  " + b).c_str(), 0), 1);
  EXPECT_EQ(Workbooks(dir_).size(), 2u);
  ASSERT_EQ(boxes_.shown.size(), 2u);
  EXPECT_NE(boxes_.shown[0].text.find(u"로그수(Log Count) = 2 개"), std::u16string::npos);
  EXPECT_NE(boxes_.shown[1].text.find(u"로그수(Log Count) = 1 개"), std::u16string::npos);
  // The result follows the last path even when that one cannot be read, so this 0 says nothing
  // about a and b before it.
  EXPECT_EQ(GfxConvertPVSStudioLogToExcel(nullptr, W(list).c_str(), 0), 0);  // the last one is missing
  // Past 999 characters the list ends.
  const std::string longList = std::string(PVS_LOG_LIST_MAX, ';') + a;
  boxes_.shown.clear();
  EXPECT_EQ(GfxConvertPVSStudioLogToExcel(nullptr, W(longList).c_str(), 0), 0);
  EXPECT_TRUE(boxes_.shown.empty());

  // No list: the open-file dialog; Cancel does nothing, a choice is converted.
  // Yes hands the workbook to the desktop's "open".
  std::vector<platform::ui::FileDialogRequest> asked;
  // Read by the hook at the time of each call: false plays Cancel, true picks b.plog.
  bool choose = false;
  // The hook refers to asked, choose and b by reference, so it has to be removed before they go
  // out of scope; that happens right after the last dialog.
  platform::ui::SetFileDialogTestHook([&](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& out) {
    asked.push_back(r);
    if (choose) out.push_back(W(b));
    return choose;
  });
  boxes_.shown.clear();
  EXPECT_EQ(GfxConvertPVSStudioLogToExcel(nullptr, nullptr, 0), 0);
  EXPECT_TRUE(boxes_.shown.empty());
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].open);
  ASSERT_EQ(asked[0].filters.size(), 2u);
  EXPECT_EQ(asked[0].filters[0].first, u"Log files (*.plog)");
  EXPECT_EQ(asked[0].filters[0].second, u"*.plog");
  EXPECT_EQ(asked[0].filters[1].second, u"*.*");
  choose = true;
  boxes_.answer = IDYES;
  // Clears away the workbooks of the earlier conversions, so the single one found afterwards must
  // come from the dialog's choice.
  for (const auto& e : fs::directory_iterator(dir_))
    if (e.path().extension() == ".xlsx") fs::remove(e.path());
  // An empty list opens the dialog just as the null one did.
  EXPECT_EQ(GfxConvertPVSStudioLogToExcel(nullptr, u"", 0), 1);
  platform::ui::SetFileDialogTestHook(nullptr);
  const std::vector<std::string> books = Workbooks(dir_);
  ASSERT_EQ(books.size(), 1u);
  ASSERT_EQ(shell_.calls.size(), 1u);
  EXPECT_EQ(shell_.calls[0].operation, u"open");
  std::string opened = U8(shell_.calls[0].file);  // the dialog gives the system's '\' form
  std::replace(opened.begin(), opened.end(), '\\', '/');
  // Compares the files on disk and not the spelling of their paths, so a different but equal form
  // of the path passes.
  EXPECT_TRUE(fs::equivalent(fs::path(opened), fs::path(dir_) / books[0])) << opened;
}

}  // namespace

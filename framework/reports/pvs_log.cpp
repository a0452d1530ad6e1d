// PVS-Studio logs to code-inspection deviation workbooks: the log reader and
// the three-sheet book.
#include "pvs_log.h"

#include <tinyxml.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "../storage/xml_guard.h"
#include "codegen_excel.h"
#include "file_data.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/base/systime.h"
#include "platform/base/tchar.h"
#include "platform/kits/workbook.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/styles.h"
#include "shared_records.h"
#include "str_dup.h"
#include "str_encoding.h"
#include "str_number.h"
#include "str_path.h"

namespace {

using platform::workbook::Book;
using platform::workbook::BorderStyle;
using platform::workbook::FillPattern;
using platform::workbook::Font;
using platform::workbook::Format;
using platform::workbook::HAlign;
using platform::workbook::Sheet;
using platform::workbook::VAlign;
using TextMap = std::map<TCHAR*, TCHAR*, cmp_str>;

// A log nests three elements deep; anything far deeper is not a log.
constexpr int kMaxLogDepth = 32;

// Palette indexes of the book's colours.
constexpr int kBlack = 8;
constexpr int kRed = 10;
constexpr int kBlue = 12;

const TCHAR kFailureText[] = u"엑셀 생성에 실패했습니다.";

// Keeps at most `limit` characters, never half of a surrogate pair.
std::u16string Cut(std::u16string s, size_t limit) {
  if (s.size() > limit) {
    size_t n = limit;
    if (n > 0 && s[n - 1] >= 0xD800 && s[n - 1] <= 0xDBFF) --n;
    s.resize(n);
  }
  return s;
}

// Never fails: a null parent, an absent child and a child that does not begin with text all give
// an empty string, so callers cannot tell them apart. The limit counts UTF-16 units after the
// conversion, not bytes of the UTF-8 text.
std::u16string ChildText(const TiXmlElement* parent, const char* name, size_t limit) {
  const TiXmlElement* el = parent ? parent->FirstChildElement(name) : nullptr;
  const char* text = el ? el->GetText() : nullptr;
  return text ? Cut(platform::Utf8ToWide(text), limit) : std::u16string();
}

// The file name part of a path ('/' or '\' separated).
std::u16string FileNameOf(const std::u16string& path) {
  if (path.empty()) return {};
  TCHAR name[MAX_PATH] = {};
  GfxSplitFileName(path.c_str(), nullptr, name, nullptr, nullptr, nullptr, 0, FALSE, nullptr, nullptr, nullptr);
  return name;
}

std::u16string ExtensionOf(const std::u16string& path) {
  if (path.empty()) return {};
  TCHAR ext[MAX_PATH] = {};
  GfxSplitFileName(path.c_str(), nullptr, nullptr, nullptr, nullptr, ext, 0, FALSE, nullptr, nullptr, nullptr);
  return ext;
}

// "2024-03-05T14:22:31.1234567Z" -> "2024-03-05 14:22:31Z": the digits of the
// fraction go with their '.', whatever follows them (a 'Z', an offset) stays,
// and the last 'T' becomes a blank.
std::u16string AnalysisTimeText(std::u16string t) {
  const size_t tPos = t.rfind(u'T');
  // The search starts at the 'T', so a '.' in the date part is left alone. Without a 'T' it starts
  // at the beginning of the text.
  const size_t dot = t.find(u'.', tPos == std::u16string::npos ? 0 : tPos);
  if (dot != std::u16string::npos) {
    size_t end = dot + 1;
    while (end < t.size() && t[end] >= u'0' && t[end] <= u'9') ++end;
    // In the example above the 'T' is at 10 and the '.' at 19; end stops at 27, so 8 characters
    // go. The erased part lies behind the 'T', which is why tPos is still right for the next step.
    t.erase(dot, end - dot);
  }
  if (tPos != std::u16string::npos) t[tPos] = u' ';
  return t;
}

// The cell formats of one book, all made by MakeStyles. The pointers come from that Book, so every
// book needs its own set; nothing here frees them.
struct Styles {
  Format *sheetTitle, *caption, *greyCaption, *greenCaption, *total, *sectionTitle, *greySectionTitle, *cell,
      *shadedCell, *shadedText, *text, *blueText, *redText, *high, *medium, *alert;
};

Font* MakeFont(Book& book, const TCHAR* name, double size, bool bold, int color) {
  Font* f = book.addFont();
  f->setName(name);
  f->setSize(size);
  f->setBold(bold);
  // Colour 0 means that the font keeps the colour it was created with.
  if (color) f->setColor(color);
  return f;
}

// fill < 0: no fill; borderColor 0: no border.
Format* MakeFormat(Book& book, HAlign h, int borderColor, int fill, Font* font, bool wrap) {
  Format* f = book.addFormat();
  f->setAlignH(h);
  f->setAlignV(VAlign::Center);
  if (borderColor) {
    f->setBorder(BorderStyle::Thin);
    f->setBorderColor(borderColor);
  }
  if (fill >= 0) {
    f->setFillPattern(FillPattern::Solid);
    f->setPatternForegroundColor(fill);
  }
  f->setFont(font);
  f->setWrap(wrap);
  return f;
}

Styles MakeStyles(Book& book) {
  Font* small = MakeFont(book, u"Times New Roman", 9, false, 0);
  Font* bold = MakeFont(book, u"Arial", 10, true, 0);
  Font* title = MakeFont(book, u"Arial", 12, true, 0);
  Font* red = MakeFont(book, u"Times New Roman", 10, false, kRed);
  Font* blue = MakeFont(book, u"Times New Roman", 10, false, kBlue);
  const HAlign c = HAlign::Center, l = HAlign::Left;
  // The braces set every pointer to null first, so a format added to the struct must also be given
  // a value here before a sheet can use it.
  Styles s{};
  s.sheetTitle = MakeFormat(book, c, kBlack, 48, title, false);
  s.caption = MakeFormat(book, c, kBlack, 26, bold, true);
  s.greyCaption = MakeFormat(book, c, kBlack, 22, bold, true);
  s.greenCaption = MakeFormat(book, c, kBlack, 50, bold, true);
  s.total = MakeFormat(book, c, kBlack, 29, small, true);
  s.sectionTitle = MakeFormat(book, l, 0, -1, title, true);
  s.greySectionTitle = MakeFormat(book, l, kBlack, 22, title, true);
  s.cell = MakeFormat(book, c, kBlack, -1, small, true);
  s.shadedCell = MakeFormat(book, c, kBlack, 26, small, true);
  s.shadedText = MakeFormat(book, l, kBlack, 26, small, true);
  s.text = MakeFormat(book, l, kBlack, -1, small, true);
  s.blueText = MakeFormat(book, l, kBlack, -1, blue, true);
  s.redText = MakeFormat(book, l, kBlack, -1, red, true);
  // These last three formats mark findings with a red border. Unlike the other table formats they
  // do not wrap.
  s.high = MakeFormat(book, c, kRed, -1, red, false);
  s.medium = MakeFormat(book, c, kRed, -1, blue, false);
  s.alert = MakeFormat(book, c, kRed, 13, red, false);
  return s;
}

// Row texts put ';' between cells and ':' before a cell's number. Free text that may hold either
// character, such as a message or a module name, therefore goes through writeStr instead.
void WriteRow(Sheet* sheet, int row, int col, const TCHAR* text, Format* format) {
  CodeGenWriteRowDataToExcel(sheet, row, col, text, u';', u':', format);
}

// The colour of a justification read back from a map text.
Format* CommentFormat(const Styles& s, std::u16string_view comment) {
  // Red is tested first, so a comment that holds both phrases comes out red.
  if (comment.find(u"코드 수정 필요") != std::u16string_view::npos) return s.redText;
  if (comment.find(u"코드 수정 검토") != std::u16string_view::npos) return s.blueText;
  return s.text;
}

// The parts of a map text "<head>;<comment>\n<message>". The justification
// comes from the rule table (no ';' and no line break in it) and the element
// texts reach us with their line breaks condensed, so the first line break
// ends the comment and the last ';' before it starts it.
struct MapText {
  std::u16string_view head, comment, message;
};

// The parts are views into v and stay valid only as long as its characters do. "L0:TypeA;check
// it\ntext (a.cpp:7)" gives head "L0:TypeA", comment "check it" and message "text (a.cpp:7)".
MapText SplitMapText(std::u16string_view v) {
  MapText m;
  const size_t lf = v.find(u'\n');
  // Without a line break lf is npos, so the whole text counts as the first line and the message
  // stays empty. Likewise, without a ';' the whole line is the head and the comment stays empty.
  const std::u16string_view first = v.substr(0, lf);
  if (lf != std::u16string_view::npos) m.message = v.substr(lf + 1);
  const size_t semi = first.rfind(u';');
  m.head = first.substr(0, semi);
  if (semi != std::u16string_view::npos) m.comment = first.substr(semi + 1);
  return m;
}

// Adds key -> value when the key is new (copies on the C heap).
void AddFirst(TextMap& map, const std::u16string& key, const std::u16string& value) {
  // The first entry of a key wins and later ones are dropped. The cast only serves the lookup, as
  // the map's key type is a non-const pointer; what gets stored is a separate copy.
  if (map.count(const_cast<TCHAR*>(key.c_str()))) return;
  auto dup = [](const std::u16string& t) {
    TCHAR* p = StrDup2W(t.c_str(), -1, nullptr, 0, nullptr, FALSE);
    return p ? p : static_cast<TCHAR*>(calloc(1, sizeof(TCHAR)));
  };
  map.emplace(dup(key), dup(value));
}

// Owns the strings that AddFirst puts into the map and releases them on every way out of
// BuildBook. Copying a guard would copy just the pointers and leave two owners of the same
// strings.
struct MapGuard {
  TextMap map;
  ~MapGuard() { StrFreeStrStrMapList(&map); }
};

// Rows 0 to 4 of both deviation sheets.
void WriteDeviationHeading(Sheet* sh, const Styles& s, const std::u16string& moduleName) {
  WriteRow(sh, 0, 0, u" :10;3. Deviation 리포트:20;", s.sectionTitle);
  // setMerge takes first row, last row, first column, last column: this joins columns 1 to 9 of
  // row 0.
  sh->setMerge(0, 0, 1, 9);
  WriteRow(sh, 1, 2, u"3.1. 코딩룰 위반 Deviation:40;", s.sectionTitle);
  sh->setMerge(1, 1, 2, 9);
  WriteRow(sh, 2, 2, u"모듈명:40; ;xxx 모듈;", s.greenCaption);
  // Replaces the placeholder that the row text above has just put into column 4, so it has to come
  // after that WriteRow. A log without a solution leaves an empty name here.
  sh->writeStr(2, 4, moduleName);
  sh->setMerge(2, 2, 2, 3);
  sh->setMerge(2, 2, 4, 9);
  WriteRow(sh, 3, 2, u"R&D 부서 (+ 툴 제조사 / 공급자 엔지니어 의견); ; ; ; ; ;;SQA부서 검토 결과", s.greyCaption);
  sh->setMerge(3, 3, 2, 8);
  WriteRow(sh, 4, 2,
           u"번호:30;심각도:40;위반규칙:80;코딩규칙요약:100; :700;Deviation Type:110;Deviation사유 및 증빙내용:230;"
           u"Comments:230;",
           s.greyCaption);
  // The message caption spans columns 5 and 6, the same pair that WriteDeviationRow merges in its
  // rows.
  sh->setMerge(4, 4, 5, 6);
}

// One deviation row (columns 2 to 9).
void WriteDeviationRow(Sheet* sh, const Styles& s, int row, int number, std::u16string_view severity,
                       std::u16string_view rule, std::u16string_view message, std::u16string_view type,
                       std::u16string_view comment, Format* commentFormat) {
  sh->writeNum(row, 2, number, s.shadedCell);
  sh->writeStr(row, 3, severity, s.shadedCell);
  sh->writeStr(row, 4, rule, s.cell);
  sh->writeStr(row, 5, message, s.text);
  // The message occupies columns 5 and 6. The second cell holds no text but needs the format too,
  // so that the merged area is bordered as a whole.
  sh->writeStr(row, 6, u"", s.text);
  sh->setMerge(row, row, 5, 6);
  sh->writeStr(row, 7, type, s.shadedText);
  sh->writeStr(row, 8, comment, commentFormat);
  sh->writeStr(row, 9, u"", s.cell);
}

// The excluded-files block below the last row `last` of a deviation sheet.
void WriteExcludedFiles(Sheet* sh, const Styles& s, int last, const TextMap& byFile) {
  // All positions count from `last`, the last row the caller has used. With no findings last is 4:
  // the titles go to rows 5 and 6, the captions to row 7 and the first file to row 8.
  WriteRow(sh, last + 1, 2, u"3.2. 코드인스펙션 제외 파일;", s.sectionTitle);
  sh->setMerge(last + 1, last + 1, 2, 9);
  WriteRow(sh, last + 2, 2, u"1. 파일 Deviation ( 코드인스펙션 제외 파일);", s.greySectionTitle);
  sh->setMerge(last + 2, last + 2, 2, 9);
  WriteRow(sh, last + 3, 2, u"No;폴더/파일명;;;타입;제외사유;;;", s.greyCaption);
  sh->setMerge(last + 3, last + 3, 3, 5);
  sh->setMerge(last + 3, last + 3, 7, 9);
  int row = last + 4, number = 1;
  // Writes one row and then moves both row and number on, so the order of the calls is the order
  // on the sheet.
  auto put = [&](std::u16string_view name, std::u16string_view ext, std::u16string_view reason, Format* f) {
    sh->writeNum(row, 2, number++, s.cell);
    sh->writeStr(row, 3, name, s.text);
    sh->writeStr(row, 4, u"", s.text);
    sh->writeStr(row, 5, u"", s.text);
    sh->writeStr(row, 6, ext, s.cell);
    sh->writeStr(row, 7, reason, f);
    sh->writeStr(row, 8, u"", f);
    sh->writeStr(row, 9, u"", f);
    sh->setMerge(row, row, 3, 5);
    sh->setMerge(row, row, 7, 9);
    ++row;
  };
  for (const auto& [key, value] : byFile) {
    const MapText m = SplitMapText(value);
    // byFile keeps one finding per file, so the reason shown is the message of the file's first
    // finding. The string from ExtensionOf is a temporary that lives until put returns, which is
    // long enough for the view passed in.
    put(key, ExtensionOf(key), m.message, CommentFormat(s, m.comment));
  }
  // Five rows with nothing but a number close the block, even when there are no files. After two
  // files they are numbered 3 to 7.
  for (int i = 0; i < 5; ++i) put(u"", u"", u"", s.text);
}

// Findings per level and per counted CWE code.
struct Counts {
  // Indexed by the result of PvsSeverityOfLevel. Slot 0 collects findings whose level is not 1, 2
  // or 3.
  int level[4] = {};
  int cwe119 = 0, cwe690 = 0, cwe401 = 0, cwe457 = 0, cwe787 = 0;
};

// Picks the cell format and counts the code in the same step, so it must be called exactly once
// per finding. CWE-563 gets a colour but no counter; other codes get the plain cell.
Format* CweFormat(const Styles& s, const std::u16string& cwe, Counts& n) {
  if (cwe == u"CWE-457") return ++n.cwe457, s.high;
  if (cwe == u"CWE-787") return ++n.cwe787, s.high;
  if (cwe == u"CWE-119") return ++n.cwe119, s.high;
  if (cwe == u"CWE-401") return ++n.cwe401, s.alert;
  if (cwe == u"CWE-690") return ++n.cwe690, s.alert;
  if (cwe == u"CWE-563") return s.medium;
  return s.cell;
}

// Fills columns 2 to 5 of rows 0 to 4 on the log sheet, left of the title in column 6 and above
// the caption row 6. It needs the final counts, so it runs after the loop over the findings.
void WriteSummary(Sheet* sh, const Styles& s, const Counts& n) {
  auto cwe = [&](int row, const TCHAR* name, int count) {
    sh->writeStr(row, 4, name, s.caption);
    sh->writeNum(row, 5, count, count >= 1 ? s.high : s.cell);
  };
  sh->writeStr(0, 2, u"Deviation Report", s.caption);
  sh->writeStr(0, 3, u"", s.caption);
  sh->setMerge(0, 0, 2, 3);
  cwe(0, u"CWE-119", n.cwe119);
  const TCHAR* levels[] = {u"HIGH", u"MEDIUM", u"LOW"};
  for (int i = 0; i < 3; ++i) {
    sh->writeStr(1 + i, 2, levels[i], s.cell);
    sh->writeNum(1 + i, 3, n.level[1 + i], s.cell);
  }
  cwe(1, u"CWE-690", n.cwe690);
  cwe(2, u"CWE-401", n.cwe401);
  cwe(3, u"CWE-457", n.cwe457);
  sh->writeStr(4, 2, u"TOTAL", s.total);
  // Slot 0 is not part of the sum: three HIGH findings and one of unknown level give a TOTAL of 3,
  // although the sheet lists four.
  sh->writeNum(4, 3, n.level[1] + n.level[2] + n.level[3], s.total);
  cwe(4, u"CWE-787", n.cwe787);
}

// Builds the whole book of one log; the number of findings written.
int BuildBook(Book& book, const pvs_log_s& log) {
  const Styles s = MakeStyles(book);
  Sheet* logSheet = book.addSheet(u"PVS-STUDIO LOG");
  Sheet* grouped = book.addSheet(u"3.Deviation리포트(실행)-그룹별");
  Sheet* full = book.addSheet(u"3.Deviation리포트(실행)-전체");
  // Failure is -1 because 0 is a valid result: a log without findings still gives a complete book.
  if (!logSheet || !grouped || !full) return -1;

  const std::u16string solutionName = log.hasSolution ? FileNameOf(log.solutionPath) : std::u16string();
  logSheet->writeStr(0, 6,
                     solutionName.empty() ? std::u16string(u"PVS-STUDIO LOG")
                                          : platform::StrFormatW(u"%s Log(PVS-STUDIO)", solutionName.c_str()),
                     s.sheetTitle);
  // The title merges rows 0 to 4 of column 6, and each of these cells gets the format for the
  // border of the merged area.
  for (int r = 1; r <= 4; ++r) logSheet->writeStr(r, 6, u"", s.sheetTitle);
  logSheet->setMerge(0, 4, 6, 6);
  logSheet->writeStr(3, 7, u"분석 일시", s.greenCaption);
  logSheet->writeStr(4, 7, AnalysisTimeText(log.modificationDate), s.cell);
  WriteRow(logSheet, 6, 0,
           u"NO:30;프로젝트:120;레벨:60;코드:60;CWE코드:60;SAST:90;메시지:500;파일명:150;LINE:50;FalseAlarm:75;의견:150",
           s.caption);
  WriteDeviationHeading(grouped, s, solutionName);
  WriteDeviationHeading(full, s, solutionName);

  Counts counts;
  MapGuard byRule, byFile;
  int number = 0;
  for (const pvs_finding_s& f : log.findings) {
    // Findings without a short file name are left out before anything is counted or numbered, so
    // the result can be smaller than log.findings.size().
    if (f.shortFile.empty()) continue;
    const TCHAR *sevText = u"", *sevCode = u"";
    // The returned level is limited to 0 to 3, which makes it a valid index for counts.level. For
    // level 0 both texts are empty.
    const int level = PvsSeverityOfLevel(TtoN(f.level.c_str(), FALSE), &sevText, &sevCode);
    ++counts.level[level];
    Format* sevFormat = level == 1 ? s.high : level == 2 ? s.medium : s.cell;
    const pvs_rule_s rule = PvsLookupRule(f.errorCode.c_str());
    Format* ruleFormat = rule.color == PVS_RULE_RED ? s.redText : rule.color == PVS_RULE_BLUE ? s.blueText : s.text;
    Format* cweFormat = CweFormat(s, f.cweCode, counts);
    const int line = TtoN(f.line.c_str(), FALSE);
    ++number;
    // The first finding of an error code speaks for its whole group on the grouped sheet. The text
    // has the form that SplitMapText takes apart again: severity, ':', type, ';', comment, line
    // break, message.
    AddFirst(byRule.map, f.errorCode,
             platform::StrFormatW(u"%s:%s;%s\n%s (%s:%d)", sevCode, rule.type, rule.comment, f.message.c_str(),
                                  f.shortFile.c_str(), line));
    // Same form, but with the error code and line in place of the type, for example
    // "L0:V501/42;comment" and then the message on the second line.
    AddFirst(byFile.map, f.shortFile,
             platform::StrFormatW(u"%s:%s/%d;%s\n%s", sevCode, f.errorCode.c_str(), line, rule.comment,
                                  f.message.c_str()));

    // The captions are in row 6, so finding 1 goes to row 7.
    const int r = 6 + number;
    logSheet->writeNum(r, 0, number, s.cell);
    logSheet->writeStr(r, 1, f.project, s.cell);
    logSheet->writeStr(r, 2, sevText, sevFormat);
    logSheet->writeStr(r, 3, f.errorCode, s.cell);
    logSheet->writeStr(r, 4, f.cweCode, cweFormat);
    logSheet->writeStr(r, 5, f.sast, s.cell);
    logSheet->writeStr(r, 6, f.message, s.text);
    logSheet->writeStr(r, 7, f.shortFile, s.text);
    logSheet->writeNum(r, 8, line, s.cell);
    logSheet->writeStr(r, 9, f.falseAlarm, s.cell);
    logSheet->writeStr(r, 10, u"", s.cell);

    // The heading ends with row 4, so finding 1 goes to row 5. This sheet takes its texts straight
    // from the finding and the rule, not from the maps.
    WriteDeviationRow(full, s, 4 + number, number, sevCode, f.errorCode,
                      platform::StrFormatW(u"%s (%s:%d)", f.message.c_str(), f.shortFile.c_str(), line), rule.type,
                      rule.comment, ruleFormat);
  }

  // Holds the last row used and is raised before each write, so the first group lands in row 5.
  // After the loop it is the `last` that WriteExcludedFiles expects.
  int groupRow = 4, groupNumber = 0;
  // Groups appear in the sort order of the map, not in the order of the log.
  for (const auto& [key, value] : byRule.map) {
    const MapText m = SplitMapText(value);
    // The first ':' ends the severity, so any further ':' stays in the type. From "L1:TypeA" come
    // severity "L1" and type "TypeA"; a finding of unknown level has nothing before the ':' and
    // gets an empty severity.
    const size_t colon = m.head.find(u':');
    const std::u16string_view severity = m.head.substr(0, colon).substr(0, 2);
    const std::u16string type =
        Cut(std::u16string(colon == std::u16string_view::npos ? std::u16string_view() : m.head.substr(colon + 1)),
            PVS_LOG_TYPE_MAX);
    ++groupNumber;
    WriteDeviationRow(grouped, s, ++groupRow, groupNumber, severity, key, m.message, type, m.comment,
                      CommentFormat(s, m.comment));
  }
  WriteExcludedFiles(grouped, s, groupRow, byFile.map);
  // On this sheet the last used row is 4 + number, as every numbered finding took one row.
  WriteExcludedFiles(full, s, 4 + number, byFile.map);
  WriteSummary(logSheet, s, counts);
  return number;
}

// The ';'-separated list: blanks after a ';' skipped, empty items left out,
// the list and each path cut at their widths.
std::vector<std::u16string> SplitList(std::u16string_view list) {
  std::vector<std::u16string> paths;
  list = list.substr(0, PVS_LOG_LIST_MAX);
  // "a.plog; b.plog;;" gives two paths: the blank before b.plog is removed and the empty item
  // between the last two ';' is dropped. Blanks at the end of an item stay.
  size_t pos = 0;
  while (pos < list.size()) {
    size_t end = list.find(u';', pos);
    if (end == std::u16string_view::npos) end = list.size();
    std::u16string_view item = list.substr(pos, end - pos);
    // For the last item end is list.size(), so pos moves past the end and the loop stops.
    pos = end + 1;
    while (!item.empty() && (item.front() == u' ' || item.front() == u'\t')) item.remove_prefix(1);
    if (!item.empty()) paths.push_back(Cut(std::u16string(item), PVS_LOG_PATH_MAX));
  }
  return paths;
}

void ShowFailure(HWND owner) { MessageBox(owner, kFailureText, MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONSTOP); }

// One log to its workbook; the findings written (0 on failure or when the log
// cannot be read).
int ConvertOne(HWND owner, const std::u16string& path, const SYSTEMTIME& now) {
  // The folder keeps the separator the path uses, so that the book lands
  // beside the log and the message shows the folder as given.
  const TCHAR sep = path.find(u'/') != std::u16string::npos ? u'/' : u'\\';
  TCHAR folder[MAX_PATH] = {}, title[MAX_PATH] = {};
  GfxSplitFileName(path.c_str(), folder, nullptr, nullptr, title, nullptr, sep, FALSE, nullptr, nullptr, nullptr);

  char* bytes = nullptr;
  BYTE mark = 0;
  const int size = GfxLoadFileData(path.c_str(), &bytes, &mark);
  // A file that cannot be loaded or is empty ends here without a message, unlike one that loads
  // but is not a valid log. The buffer is freed on this path too, since free accepts null.
  if (size <= 0 || !bytes) {
    free(bytes);
    return 0;
  }
  pvs_log_s log;
  const int read = PvsReadLogText(bytes, static_cast<size_t>(size), &log);
  // The log record holds its own strings, so the raw bytes can go before the result is looked at,
  // which covers both outcomes.
  free(bytes);
  if (!read) {
    ShowFailure(owner);
    return 0;
  }

  // A title "build" converted on 5 March 2024 at 14:22:31 becomes build_20240305_142231.xlsx.
  const std::u16string name = platform::StrFormatW(u"%s_%04d%02d%02d_%02d%02d%02d.xlsx", title, now.wYear,
                                                   now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
  // Joined without adding a separator, so folder has to end with one.
  const std::u16string target = std::u16string(folder) + name;
  std::unique_ptr<Book> book = Book::CreateForPath(target);
  const int written = book ? BuildBook(*book, log) : -1;
  // A book that could not be created also counts as -1, and the test on written comes first, so
  // save is never called through a null pointer.
  if (written < 0 || !book->save(target)) {
    ShowFailure(owner);
    return 0;
  }
  const std::u16string question = platform::StrFormatW(
      u"◎Success.\n------\n파일 = %s\n폴더 = %s\n------\n로그수(Log Count) = %d 개\n\n엑셀을 확인할까요?", name.c_str(),
      folder, written);
  // The answer only decides whether the workbook is opened; the file is already saved and the
  // count is returned either way.
  if (MessageBox(owner, question.c_str(), MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION) == IDYES)
    ShellExecuteW(owner, u"open", target.c_str(), nullptr, folder, SW_SHOWNORMAL);
  return written;
}

}  // namespace

// Returns 1 for a readable log, even one without findings, and 0 otherwise. out is cleared first
// and filled only after the last check, so a failed read leaves it empty and never half filled.
int PvsReadLogText(const char* bytes, size_t size, pvs_log_s* out) {
  if (!out) return 0;
  *out = pvs_log_s{};
  if (!bytes || size == 0) return 0;
  // The text ends at the first zero byte or at size, whichever comes first, so the buffer needs no
  // terminator.
  std::string_view raw(bytes, strnlen(bytes, size));
  std::u16string wide;
  // The size is tested first because the mark is three bytes long and is skipped with substr(3).
  if (raw.size() >= 3 && StrIsUTF8Mark(raw.data())) {
    wide = platform::Utf8ToWide(raw.substr(3));
  } else {
    // The detector takes a plain C string, and raw need not be terminated, hence the copy. Text
    // not recognised as UTF-8 is read in the ANSI code page.
    const std::string copy(raw);
    wide = StrIsUTF8TextDetected(copy.c_str()) ? platform::Utf8ToWide(raw) : platform::AnsiToWide(raw);
  }
  if (wide.empty()) return 0;
  // Whatever the source encoding was, the parser gets UTF-8. Passing TIXML_ENCODING_UTF8 below
  // makes it ignore the encoding named in the XML declaration, which may no longer fit the
  // converted text.
  const std::string utf8 = platform::WideToUtf8(wide);
  // Has to come before Parse: TinyXML descends into nested elements recursively, so very deep
  // input would use up the stack.
  if (!kv_xml::IsBoundedXml(utf8, kMaxLogDepth)) return 0;

  TiXmlDocument doc;
  doc.Parse(utf8.c_str(), nullptr, TIXML_ENCODING_UTF8);
  const TiXmlElement* root = doc.Error() ? nullptr : doc.RootElement();
  if (!root || !root->Value() || strcmp(root->Value(), "NewDataSet") != 0) return 0;

  // The solution block is optional. Without it the title and module name fall back to their
  // defaults and the analysis time stays empty.
  if (const TiXmlElement* sol = root->FirstChildElement("Solution_Path")) {
    out->hasSolution = true;
    out->solutionPath = ChildText(sol, "SolutionPath", PVS_LOG_FILE_MAX);
    out->modificationDate = ChildText(sol, "ModificationDate", PVS_LOG_FIELD_MAX);
  }
  // Only the first element is searched by name; after it every sibling element is taken, whatever
  // it is called. One that has no ShortFile child is later passed over by BuildBook.
  for (const TiXmlElement* el = root->FirstChildElement("PVS-Studio_Analysis_Log"); el;
       el = el->NextSiblingElement()) {
    pvs_finding_s f;
    f.project = ChildText(el, "Project", PVS_LOG_FIELD_MAX);
    f.level = ChildText(el, "Level", PVS_LOG_FIELD_MAX);
    f.errorCode = ChildText(el, "ErrorCode", PVS_LOG_FIELD_MAX);
    f.sast = ChildText(el, "SAST", PVS_LOG_FIELD_MAX);
    f.message = ChildText(el, "Message", PVS_LOG_MESSAGE_MAX);
    f.file = ChildText(el, "File", PVS_LOG_FILE_MAX);
    f.shortFile = ChildText(el, "ShortFile", PVS_LOG_FIELD_MAX);
    f.line = ChildText(el, "Line", PVS_LOG_FIELD_MAX);
    f.falseAlarm = ChildText(el, "FalseAlarm", PVS_LOG_FIELD_MAX);
    f.cweCode = ChildText(el, "CWECode", PVS_LOG_FIELD_MAX);
    out->findings.push_back(std::move(f));
  }
  return 1;
}

// Level 2 gives "MEDIUM" and "L1": the code's number is one below the level. Anything outside 1 to
// 3 becomes 0 with empty texts, never null ones. Either output may be null if not wanted, and the
// texts are static, so callers need not copy or free them.
int PvsSeverityOfLevel(int level, const TCHAR** text, const TCHAR** code) {
  static const TCHAR* const kText[] = {u"", u"HIGH", u"MEDIUM", u"LOW"};
  static const TCHAR* const kCode[] = {u"", u"L0", u"L1", u"L2"};
  if (level < 1 || level > 3) level = 0;
  if (text) *text = kText[level];
  if (code) *code = kCode[level];
  return level;
}

int GfxConvertPVSStudioLogToExcel(HWND owner, const TCHAR* files, int /*unused*/) {
  std::vector<std::u16string> paths;
  // The file dialog appears only for a null or empty list. A list of nothing but separators, such
  // as ";;", gives no paths and ends with 0 without asking.
  if (files && files[0]) {
    paths = SplitList(files);
  } else {
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       u"Log files (*.plog)|*.plog|All Files (*.*)|*.*||", nullptr);
    dialog.m_ofn.hwndOwner = owner;
    if (dialog.DoModal() != IDOK) return 0;
    const std::u16string chosen = dialog.GetPathName();
    if (!chosen.empty()) paths.push_back(Cut(chosen, PVS_LOG_PATH_MAX));
  }
  SYSTEMTIME now{};
  // Read once before the loop, so all workbooks of one call carry the same time in their names.
  GetLocalTime(&now);
  int written = 0;
  for (const std::u16string& path : paths) written = ConvertOne(owner, path, now);
  return written;
}

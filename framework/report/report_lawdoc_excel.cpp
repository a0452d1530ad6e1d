// Lawsuits and document keywords of the court-document manager, to and from
// one workbook of two sheets.
#include <algorithm>
#include <string>
#include <string_view>

#include "codegen_excel.h"
#include "my_report_ctrl.h"
#include "report_excel.h"
#include "report_excel_frame.h"
#include "value_records.h"
#include "platform/base/systime.h"
#include "platform/base/tchar.h"

using namespace report_excel;


namespace {

using StrMap = std::map<TCHAR*, TCHAR*, cmp_str>;

// Work limits of a case text: as written (cut there), each period date as
// written, and a case text composed on import.
constexpr size_t kCaseTextMax = 999;
// Counted in characters and applied after the blanks are trimmed, so blanks around a date do not
// use it up.
constexpr size_t kPeriodDateMax = 99;
// This applies to the whole text, so one that is too long loses its end, which is where the folder
// stands.
constexpr size_t kComposedCaseMax = 1259;

// Entries are split by ';', each a caption and a number, in the order of LawCol: 13 captions for
// 13 columns. A new column needs a place in both.
constexpr char16_t kLawsuitHeader[] =
    u"No:18;진행중:30;구분:60;소송 번호:96;소송 제목:96;원고:78;피고:78;원고측:198;피고측:198;"
    u"소송시작일:78;마지막변론일:78;판결일:78;작업폴더:300";
// Five captions for columns 0 to 4, which WriteKeywords and ReadKeywords address by plain numbers.
constexpr char16_t kKeywordHeader[] = u"No:18;사용:30;카테고리:60;종류:96;키워드:798";
// The kind column tells the rows apart on import. Export writes this text for lawsuits, while
// import takes this one or the next.
constexpr char16_t kLawsuitKind[] = u"소송정보";
constexpr char16_t kLawsuitKind2[] = u"소송번호";
constexpr char16_t kKeywordKind[] = u"문서종류";

// Columns of the lawsuit sheet.
enum LawCol {
  // Counting starts at 0, which puts the kind in column 2. Keyword rows have theirs there too, so
  // both sorts of row can be read from one sheet.
  kNo, kInProgress, kKind, kCaseNo, kTitle, kPlaintiff, kDefendant, kPlaintiffSide, kDefendantSide,
  kStart, kPeriod, kEnd, kFolder,
};

// A case text taken apart: at its last '|' (folder), then at its last '@'
// (period, split at '~'), then at its first ':' (plaintiff and defendant,
// split at ';'); the title is what stands before the ':'.
struct CaseParts {
  // Set when the whole text starts with '*'.
  bool closed = false;
  // These are views into the text given to SplitCase, so that text must outlive them.
  std::u16string_view title, plaintiff, defendant, period, start, end, folder;
};

// The parts come off from the right, so that a ':' in a folder such as "D:\x" or in a time is not
// taken for the one before the parties. "*Loan : A; B @ 2020-01-05~2021-02-10 | D:\x" gives
// closed, title "Loan", parties "A" and "B", the two dates and folder "D:\x".
CaseParts SplitCase(std::u16string_view text) {
  CaseParts p;
  p.closed = !text.empty() && text.front() == u'*';
  if (size_t bar = text.rfind(u'|'); bar != std::u16string_view::npos) {
    p.folder = TrimBlanks(text.substr(bar + 1));
    text = text.substr(0, bar);
  }
  if (size_t at = text.rfind(u'@'); at != std::u16string_view::npos) {
    p.period = TrimBlanks(text.substr(at + 1));
    text = text.substr(0, at);
    const size_t tilde = p.period.find(u'~');
    // Without a '~' the position is npos and substr takes the whole period: "2020-01-05" becomes
    // the start, and the end stays empty.
    p.start = TrimBlanks(p.period.substr(0, tilde));
    if (tilde != std::u16string_view::npos) p.end = TrimBlanks(p.period.substr(tilde + 1));
    // Only the two bounds are cut; period keeps its full text for its own column.
    p.start = p.start.substr(0, std::min(p.start.size(), kPeriodDateMax));
    p.end = p.end.substr(0, std::min(p.end.size(), kPeriodDateMax));
  }
  std::u16string_view head = text;
  if (size_t colon = text.find(u':'); colon != std::u16string_view::npos) {
    head = text.substr(0, colon);
    std::u16string_view parties = TrimLeftBlanks(text.substr(colon + 1));
    // Without a ';' the whole text after the ':' is the plaintiff, and the defendant stays empty.
    const size_t semi = parties.find(u';');
    p.plaintiff = TrimBlanks(parties.substr(0, semi));
    if (semi != std::u16string_view::npos) p.defendant = TrimBlanks(parties.substr(semi + 1));
  }
  // Without a ':' the head is all that is left of the text. One mark is dropped, so "**A" gives
  // the title "*A".
  if (!head.empty() && head.front() == u'*') head.remove_prefix(1);
  p.title = TrimRightBlanks(head);
  return p;
}

// A missing map, an unknown key and a null value all give an empty view. Otherwise the view points
// at the map's own text and holds only while that entry does.
std::u16string_view MapValue(const StrMap* map, TCHAR* key) {
  if (!map) return {};
  auto it = map->find(key);
  return it != map->end() && it->second ? std::u16string_view(it->second) : std::u16string_view();
}

int WriteLawsuits(Sheet* sheet, const Styles& st, const StrMap& cases, const StrMap& plaintiffs,
                  const StrMap& defendants) {
  int row = kFirstDataRow;
  for (const auto& [key, value] : cases) {
    std::u16string_view text = value ? std::u16string_view(value) : std::u16string_view();
    // The cut comes before the split, so a '|' beyond the limit is not seen and the folder cell
    // stays empty.
    text = text.substr(0, std::min(text.size(), kCaseTextMax));
    const CaseParts p = SplitCase(text);
    const std::u16string_view keyText = key ? std::u16string_view(key) : std::u16string_view();
    // Numbering starts at 1 on the first data row and follows the map's key order.
    sheet->writeNum(row, kNo, row - kFirstDataRow + 1, st.plain);
    // The column says "in progress", so the flag is the opposite of the closed mark.
    sheet->writeStr(row, kInProgress, Flag(!p.closed), st.plain);
    sheet->writeStr(row, kKind, kLawsuitKind, st.plain);
    sheet->writeStr(row, kCaseNo, keyText, st.plain);
    sheet->writeStr(row, kTitle, p.title, st.plain);
    sheet->writeStr(row, kPlaintiff, p.plaintiff, st.plain);
    sheet->writeStr(row, kDefendant, p.defendant, st.plain);
    sheet->writeStr(row, kPlaintiffSide, MapValue(&plaintiffs, key), st.plain);
    sheet->writeStr(row, kDefendantSide, MapValue(&defendants, key), st.plain);
    sheet->writeStr(row, kStart, p.start, st.plain);
    sheet->writeStr(row, kPeriod, p.period, st.plain);
    sheet->writeStr(row, kEnd, p.end, st.plain);
    sheet->writeStr(row, kFolder, p.folder, st.plain);
    ++row;
  }
  // Here row is the first one after the data. An earlier, longer export would otherwise leave its
  // tail: 3 cases written over 10 leave 7 old rows.
  RemoveRowsFrom(sheet, row);
  return row - kFirstDataRow;
}

int WriteKeywords(Sheet* sheet, const Styles& st, const StrMap& keywords) {
  int row = kFirstDataRow;
  for (const auto& [key, value] : keywords) {
    sheet->writeNum(row, 0, row - kFirstDataRow + 1, st.plain);
    // The map holds no state of use, so each exported keyword is marked as used.
    sheet->writeStr(row, 1, u"O", st.plain);
    sheet->writeStr(row, 2, kKeywordKind, st.plain);
    sheet->writeStr(row, 3, key ? std::u16string_view(key) : std::u16string_view(), st.plain);
    sheet->writeStr(row, 4, value ? std::u16string_view(value) : std::u16string_view(), st.plain);
    ++row;
  }
  RemoveRowsFrom(sheet, row);
  return row - kFirstDataRow;
}

bool SameNoCase(const std::u16string& a, const char16_t* b) { return tcsicmp(a.c_str(), b) == 0; }

// Stores a copy of key and value unless the map has the key already.
void StoreFirst(StrMap* map, const std::u16string& key, std::u16string_view value) {
  // The cast is there because the map's key type is a non-const pointer; the lookup only compares
  // the text.
  if (!map || map->count(const_cast<TCHAR*>(key.c_str()))) return;
  // Both copies must exist before anything goes into the map. If one fails, both pointers are
  // freed (free ignores null) and the map is unchanged. Once stored, the texts are raw pointers
  // the map does not free itself, so whoever empties the map has to release them.
  TCHAR* k = HeapText(key);
  TCHAR* v = HeapText(value);
  if (!k || !v) {
    std::free(k);
    std::free(v);
    return;
  }
  map->emplace(k, v);
}

// A period bound as the lawsuit sheet holds it: a date cell of a year after
// 2000 as "%04d-%02d-%02d", a text cell as it stands, anything else nothing.
std::u16string PeriodBound(const Sheet* sheet, int row, int col, bool* isDate = nullptr) {
  // Cleared first, so the returns for text, for no date and for an early year all leave it false.
  if (isDate) *isDate = false;
  // A text cell is taken before any date reading, so text that looks like a date never counts as a
  // date cell.
  if (sheet->cellType(row, col) == platform::workbook::CellType::String) {
    std::u16string t = CellText(sheet, row, col);
    return std::u16string(TrimBlanks(t).substr(0, kPeriodDateMax));
  }
  SYSTEMTIME date;
  TCHAR text[32];
  // The year 2000 itself is refused; 2001 is the first accepted.
  if (!CodeGenGetDateValueFromExcelCell(sheet, row, col, &date, text, 0, 0) || date.wYear <= 2000) return {};
  if (isDate) *isDate = true;
  return text;
}

void ReadLawsuits(const Sheet* sheet, int firstRow, StrMap* cases, TCHAR closedMark, StrMap* plaintiffs,
                  StrMap* defendants) {
  // A negative first row starts at 0, and lastRow() is an exclusive bound.
  for (int row = std::max(firstRow, 0); row < sheet->lastRow(); ++row) {
    const std::u16string kind = CellText(sheet, row, kKind);
    // This test also passes over captions and keyword rows, which matters when both sorts of row
    // share a sheet.
    if (!SameNoCase(kind, kLawsuitKind) && !SameNoCase(kind, kLawsuitKind2)) continue;
    const std::u16string key = CellText(sheet, row, kCaseNo);
    if (key.empty()) continue;
    if (cases) {
      bool startIsDate = false;
      const std::u16string start = PeriodBound(sheet, row, kStart, &startIsDate);
      std::u16string end = PeriodBound(sheet, row, kEnd);
      // A date typed into the start column alone is a one-day period.
      if (end.empty() && startIsDate) end = start;
      // The text takes the form SplitCase takes apart. A start date cell of 2024-03-05 with no end
      // gives "T : A; B @ 2024-03-05~2024-03-05 | F"; had the start been typed as text, the period
      // would stay "2024-03-05".
      std::u16string text;
      // The mark is the caller's, and a zero mark leaves it out. SplitCase knows a closed case
      // only by '*'.
      if (!CellFlag(sheet, row, kInProgress) && closedMark) text += closedMark;
      text += CellText(sheet, row, kTitle);
      // The separators are written even around empty cells, so that empty parts come back as empty
      // and do not move into each other's place.
      text += u" : ";
      text += CellText(sheet, row, kPlaintiff);
      text += u"; ";
      text += CellText(sheet, row, kDefendant);
      text += u" @ ";
      text += start;
      if (!end.empty()) text += u"~" + end;
      text += u" | ";
      text += CellText(sheet, row, kFolder);
      if (text.size() > kComposedCaseMax) text.resize(kComposedCaseMax);
      StoreFirst(cases, key, text);
    }
    // The two sides are stored even when the caller wants no cases. With a case number that
    // appears twice, each map keeps the text of the first row.
    StoreFirst(plaintiffs, key, CellText(sheet, row, kPlaintiffSide));
    StoreFirst(defendants, key, CellText(sheet, row, kDefendantSide));
  }
}

// A keyword row of the keyword list: number, use, kind, value and the second
// text in the identity-number column, with the "상세" button.
void AddKeywordRecord(CMyReportCtrl* report, int count, bool use, const std::u16string& kind,
                      const std::u16string& value, const std::u16string& second) {
  report->AddRecord(new CNameValueRecord(count, use ? 1 : 0, kind.c_str(), u"", u"", value.c_str(), second.c_str(), u"",
                                         u"상세", 26, 0xCFF3FC));
}

int ReadKeywords(const Sheet* sheet, int firstRow, StrMap* keywords, CMyReportCtrl* report) {
  int count = 0;
  for (int row = std::max(firstRow, 0); row < sheet->lastRow(); ++row) {
    if (!SameNoCase(CellText(sheet, row, 2), kKeywordKind)) continue;
    const std::u16string key = CellText(sheet, row, 3);
    if (key.empty()) continue;
    // Each row with a key counts, repeated keys too: two rows with the same key add two records to
    // the report and give 2, while the map keeps the first value.
    ++count;
    const std::u16string value = CellText(sheet, row, 4);
    if (report) AddKeywordRecord(report, count, CellFlag(sheet, row, 1), key, value, CellText(sheet, row, 5));
    StoreFirst(keywords, key, value);
  }
  return count;
}

}  // namespace

int GfxExportLawDocDataFromExcel(const TCHAR* path, StrMap* cases, StrMap* keywords, StrMap* plaintiffs,
                                 StrMap* defendants, const TCHAR* lawsuitSheet, int writeLawsuits,
                                 const TCHAR* keywordSheet, int writeKeywords) {
  try {
    // All four maps and both sheet names are required, even when only one of the sheets is to be
    // written.
    if (!path || !*path || !cases || !keywords || !plaintiffs || !defendants || !lawsuitSheet || !keywordSheet)
      return 0;
    if (!writeLawsuits && !writeKeywords) return 0;
    bool loaded = false;
    SYSTEMTIME now;
    Styles st;
    auto book = StartExport(path, &loaded, &now, &st);
    if (!book) return 0;
    Sheet* law = book->findSheet(lawsuitSheet, true);
    Sheet* kw = book->findSheet(keywordSheet, true);
    // Noted before the sheets are added, because title and captions go only to a new sheet; one
    // that was already there keeps its own and gets a new save date and rows.
    const bool lawAdded = !law, kwAdded = !kw;
    if (!law) law = book->addSheet(lawsuitSheet);
    if (!kw) kw = book->addSheet(keywordSheet);
    int lawRows = 0, kwRows = 0;
    if (law && writeLawsuits) {
      if (lawAdded) {
        WriteCreditAndTitle(law, st, 2, 10);
        WriteHeader(law, st, kLawsuitHeader);
      }
      WriteSaveDate(law, now, st.plain);
      lawRows = WriteLawsuits(law, st, *cases, *plaintiffs, *defendants);
    }
    if (kw && writeKeywords) {
      if (kwAdded) {
        WriteCreditAndTitle(kw, st, 2, 4);
        WriteHeader(kw, st, kKeywordHeader);
      }
      WriteSaveDate(kw, now, st.plain);
      kwRows = WriteKeywords(kw, st, *keywords);
    }
    // Without a single row the result is 0 and SaveBook is not called.
    if (lawRows + kwRows == 0 || !SaveBook(book.get(), path)) return 0;
    // The lawsuit part counts as at least 1: 3 lawsuits and 5 keywords give 8, and 5 keywords
    // alone give 6.
    return std::max(lawRows, 1) + kwRows;
  } catch (...) {
    return 0;
  }
}

int GfxImportLawDocDataFromExcel(const TCHAR* path, const TCHAR* lawsuitSheet, const TCHAR* keywordSheet, int clear,
                                 StrMap* cases, TCHAR closedMark, StrMap* keywords, StrMap* plaintiffs,
                                 StrMap* defendants, CMyReportCtrl* firstReport, CMyReportCtrl* secondReport,
                                 CMyReportCtrl* keywordReport, int* firstCount, int* secondCount, int* keywordCount,
                                 int populate, int firstRow, int /*spare*/) {
  int count = 0;
  try {
    auto book = path && *path ? OpenForImport(path) : nullptr;
    if (book) {
      // Only a book that loaded may replace what the caller holds.
      if (clear) {
        for (CMyReportCtrl* r : {firstReport, secondReport, keywordReport})
          if (r) r->ResetContent();
      }
      // The maps are emptied whether or not clear is set; that flag governs only the reports. When
      // the book does not open, neither is touched.
      for (StrMap* m : {cases, keywords, plaintiffs, defendants})
        if (m) StrFreeStrStrMapList(m);
      Sheet* law = FindSheetForImport(book.get(), lawsuitSheet, true);
      Sheet* kw = FindSheetForImport(book.get(), keywordSheet, false);
      // Without a keyword sheet, the keywords are looked for among the rows of the lawsuit sheet,
      // told apart by their kind.
      if (!kw) kw = law;
      if (law) ReadLawsuits(law, firstRow, cases, closedMark, plaintiffs, defendants);
      if (kw) count = ReadKeywords(kw, firstRow, keywords, keywordReport);
    }
  } catch (...) {
  }
  // The counts are set on failure too. If the reading throws, count is still 0, because it is
  // assigned only when ReadKeywords returns. The first two reports get no records here, hence
  // their zeros.
  if (firstCount) *firstCount = 0;
  if (secondCount) *secondCount = 0;
  if (keywordCount) *keywordCount = count;
  if (populate) {
    for (CMyReportCtrl* r : {firstReport, secondReport, keywordReport})
      if (r) r->Populate();
  }
  return count;
}

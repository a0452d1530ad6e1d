// The workbook utility commands over chosen files.
#include "workbook_utils.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "codegen_excel.h"
#include "file_data.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/fs/path.h"
#include "str_codegen.h"
#include "str_encoding.h"
#include "str_search.h"

namespace wb = platform::workbook;

namespace kvbook {

namespace {

// Limit for the list of function declarations; the buffer gets one more element for the closing
// zero.
constexpr int kFuncListChars = 10000;

// Gives the part after the last dot, without the dot. A dot in a folder name does not count:
// "C:\a.b\file" has no extension, while "a.cpp" gives "cpp".
std::u16string ExtensionOf(const std::u16string& path) {
  const size_t sep = path.find_last_of(u"\\/");
  const size_t dot = path.rfind(u'.');
  if (dot == std::u16string::npos || (sep != std::u16string::npos && dot < sep)) return {};
  return path.substr(dot + 1);
}

// Accepts both kinds of separator. A path that ends in a separator gives an empty name, so callers
// that want a folder's name strip the separator first.
std::u16string NameOf(const std::u16string& path) {
  const size_t sep = path.find_last_of(u"\\/");
  return sep == std::u16string::npos ? path : path.substr(sep + 1);
}

// Cuts at the last dot, so "a.b.xlsx" gives "a.b".
std::u16string TitleOf(const std::u16string& path) {
  const std::u16string name = NameOf(path);
  const size_t dot = name.rfind(u'.');
  return dot == std::u16string::npos ? name : name.substr(0, dot);
}

// Ignores the case of ASCII letters, so "DATA.XLS" counts too; "xlsx" does not match because the
// whole extension is compared.
bool IsXlsName(const std::u16string& path) {
  std::u16string ext = ExtensionOf(path);
  for (auto& c : ext)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return ext == u"xls";
}

// A workbook opened as an xls book for ".xls" names, an xlsx book otherwise; null when it does not load.
std::unique_ptr<wb::Book> OpenBook(const std::u16string& path) {
  // The reader is picked by the name alone, not by the content, so a workbook under the wrong
  // extension goes to the wrong reader.
  auto book = wb::Book::Create(IsXlsName(path) ? wb::BookKind::Binary : wb::BookKind::Xml);
  if (!book || !book->load(path)) return nullptr;
  return book;
}

// The text of a cell: a text cell as it stands, a number as its shortest form; empty otherwise.
std::u16string CellText(const wb::Sheet* sheet, int row, int col) {
  // Cells that are neither text nor number, blank ones included, give an empty string, which the
  // callers treat as a missing value.
  switch (sheet->cellType(row, col)) {
    case wb::CellType::String: {
      const char16_t* s = sheet->readStr(row, col);
      return s ? std::u16string(s) : std::u16string();
    }
    case wb::CellType::Number: return platform::StrFormatW(u"%g", sheet->readNum(row, col));
    default: return {};
  }
}

// The number of a cell: a number cell's value, a text read as a number (thousands commas passed over).
double CellNumber(const wb::Sheet* sheet, int row, int col) {
  // A number cell is returned directly, without a detour through text that could round it.
  if (sheet->cellType(row, col) == wb::CellType::Number) return sheet->readNum(row, col);
  std::string text;
  // Commas and characters outside ASCII are dropped before the conversion: "1,200원" becomes "1200"
  // and gives 1200. Text that does not start with a number gives 0.
  for (char16_t c : CellText(sheet, row, col))
    if (c != u',' && c < 0x80) text.push_back(static_cast<char>(c));
  return text.empty() ? 0.0 : std::strtod(text.c_str(), nullptr);
}

// Used here to ask whether a text is more than white space; the texts written to the sheets keep
// their own line ends.
std::u16string TrimRight(std::u16string s) {
  while (!s.empty() && (s.back() == u' ' || s.back() == u'\t' || s.back() == u'\r' || s.back() == u'\n'))
    s.pop_back();
  return s;
}

// A date and time cell as "YYYY-MM-DD HH:MM:SS"; empty without a date.
std::u16string DateTimeText(const wb::Sheet* sheet, int row, int col) {
  SYSTEMTIME st{};
  // A cell counts as having no date when the conversion fails or leaves the year at 0, the value
  // st starts with.
  if (!CodeGenGetDateValueFromExcelCell(sheet, row, col, &st, nullptr, 0, 0) || st.wYear == 0) return {};
  return platform::StrFormatW(u"%04d-%02d-%02d %02d:%02d:%02d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute,
                              st.wSecond);
}

// The items are split at ';', and a caption can carry a number after ':'. For "No:10" the cell
// shows "No"; ":90" has an empty caption and keeps its column for a merged heading.
void WriteHeader(wb::Sheet* sheet, int row, const char16_t* items, wb::Format* format) {
  std::u16string text(items);
  CodeGenWriteRowDataToExcel(sheet, row, 0, text.c_str(), u';', u':', format);
}

}  // namespace

// Fonts and formats are added to the given book, so each result workbook needs its own set, made
// before its cells are written.
Formats MakeFormats(wb::Book& book) {
  wb::Font* plain = book.addFont();
  plain->setName(u"Times New Roman");
  plain->setSize(9);
  plain->setColor(8);
  // The red and white fonts start from the plain one and differ in colour; name and size are set
  // in one place.
  wb::Font* red = book.addFont(plain);
  red->setColor(10);
  wb::Font* white = book.addFont(plain);
  white->setColor(9);
  wb::Font* big = book.addFont();
  big->setName(u"Arial");
  big->setSize(20);
  big->setBold(true);
  // Every call adds a new format, so the changes to leftBody below do not reach body, though both
  // begin with the same settings.
  auto base = [&book](wb::Font* font) {
    wb::Format* f = book.addFormat();
    f->setAlignH(wb::HAlign::Center);
    f->setAlignV(wb::VAlign::Center);
    f->setBorder(wb::BorderStyle::Thin);
    f->setBorderColor(8);
    f->setWrap(true);
    f->setFont(font);
    return f;
  };
  // The fill needs both the solid pattern and the colour. The dump in the tests reports a colour
  // just for solid fills.
  auto filled = [&base](wb::Font* font, int color) {
    wb::Format* f = base(font);
    f->setFillPattern(wb::FillPattern::Solid);
    f->setPatternForegroundColor(color);
    return f;
  };
  Formats fm;
  fm.body = base(plain);
  fm.leftBody = base(plain);
  fm.leftBody->setAlignH(wb::HAlign::Left);
  fm.leftBody->setAlignV(wb::VAlign::Top);
  fm.header = filled(plain, 26);
  fm.redHeader = filled(red, 26);
  fm.alert = filled(white, 10);
  fm.title = filled(big, 22);
  fm.redBody = base(red);
  return fm;
}

// Keeps the separator at the end, so a file name can be appended directly. A bare file name gives
// an empty folder, and the result path then stays relative.
std::u16string FolderOf(const std::u16string& path) {
  const size_t sep = path.find_last_of(u"\\/");
  return sep == std::u16string::npos ? std::u16string() : path.substr(0, sep + 1);
}

// The result goes into the folder of the last path. One file "D:\in\a.xlsx" at 2024-01-02 03:04:05
// gives "D:\in\a_20240102_030405.xlsx"; with several files the folder's name is the title and it
// is "D:\in\in_20240102_030405.xlsx".
std::u16string ResultWorkbookPath(const std::vector<std::u16string>& paths, const SYSTEMTIME& now) {
  if (paths.empty()) return {};
  const std::u16string folder = FolderOf(paths.back());
  std::u16string title;
  if (paths.size() == 1) {
    title = TitleOf(paths.front());
  } else {
    // NameOf would return an empty title for a path that ends in a separator, so the separators go
    // first.
    std::u16string f = folder;
    while (!f.empty() && (f.back() == u'\\' || f.back() == u'/')) f.pop_back();
    title = NameOf(f);
  }
  return platform::StrFormatW(u"%s%s_%04d%02d%02d_%02d%02d%02d.xlsx", folder.c_str(), title.c_str(), now.wYear,
                              now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
}

std::u16string MergeQuestion(LPCTSTR first, const std::vector<std::u16string>& paths, LPCTSTR last) {
  // Shows the last path's name beside the full count, as in "2 (missing.xlsx 외)". An empty list
  // gives 0 and an empty name.
  const std::u16string name = paths.empty() ? std::u16string() : NameOf(paths.back());
  return platform::StrFormatW(
      u"%s\n----------------------------------\n파일 개수 : %d (%s 외)\n----------------------------------\n\n%s", first,
      static_cast<int>(paths.size()), name.c_str(), last);
}

// ---- test results ------------------------------------------------------------------------------------------

int MergeTestResultFolder(const std::u16string& folder, const std::u16string& dataName,
                          const std::u16string& resultName) {
  // The template is filled in memory and saved under the result name. The data must be an .xlsx
  // whatever its name says, since the kind is fixed here.
  auto tpl = wb::Book::Create(wb::BookKind::Binary);
  auto data = wb::Book::Create(wb::BookKind::Xml);
  // The names are appended as they are, so the folder has to end in a separator. A file that does
  // not load ends the merge with 0.
  if (!tpl->load(folder + u"113.xls") || !data->load(folder + dataName)) return 0;
  const wb::Sheet* src = data->sheet(0);
  wb::Sheet* dst = tpl->sheet(1);
  if (!src || !dst) return 0;

  // Both sheets start at row 5 and the rows above are left alone. From there target moves on by
  // one for each written item, while the source row can jump over a merged block.
  int items = 0, target = 5;
  for (int row = 5; row < src->lastRow();) {
    int first = row, last = row, c0 = 0, c1 = 0;
    // A merged range in column 3 sets the rows of one item; without one the item is a single row.
    // The check on last makes sure that row = last + 1 moves forward.
    if (!src->getMerge(row, 3, &first, &last, &c0, &c1) || last < row) first = last = row;
    double number = 0;
    std::u16string t3, t4, t7, j5, j8;
    for (int r = first; r <= last; ++r) {
      // Number and single texts take the first value found in the block, with 0 standing for "not
      // found yet". Columns 5 and 8 are collected from all its rows instead.
      if (number == 0) number = CellNumber(src, r, 1);
      if (t3.empty()) t3 = CellText(src, r, 3);
      if (t4.empty()) t4 = CellText(src, r, 4);
      if (t7.empty()) t7 = CellText(src, r, 7);
      const std::u16string p5 = CellText(src, r, 5), p8 = CellText(src, r, 8);
      if (!p5.empty()) j5 += p5 + u"\n";
      if (!p8.empty()) j8 += p8 + u"\n";
    }
    // An item needs both a step and a result. A block without them takes no number and no target
    // row, so the written items stay gapless.
    if (!TrimRight(j5).empty() && !TrimRight(j8).empty()) {
      ++items;
      dst->writeNum(target, 1, number);
      dst->writeNum(target, 2, items);
      dst->writeStr(target, 3, t3);
      dst->writeStr(target, 4, t4);
      dst->writeStr(target, 5, j5);
      dst->writeStr(target, 7, t7);
      dst->writeStr(target, 8, j8);
      ++target;
    }
    row = last + 1;
  }
  // Without items the result is not saved. A return of 0 can also mean an input that did not load,
  // a missing sheet or a failed save.
  if (items == 0) return 0;
  return tpl->save(folder + resultName) ? items : 0;
}

// ---- test cases --------------------------------------------------------------------------------------------

TestCaseCounts MergeTestCaseFileList(const std::vector<std::u16string>& paths, const std::u16string& resultPath,
                                     const SYSTEMTIME& now) {
  TestCaseCounts counts;
  auto out = wb::Book::Create(wb::BookKind::Xml);
  const Formats fm = MakeFormats(*out);
  wb::Sheet* sheet = out->addSheet(u"유첨3.1 HMI_세부 시험 List 및 결과");
  if (!sheet) return counts;
  sheet->writeStr(0, 2, u"HMI_세부 시험 List 및 결과", fm.title);
  // The title covers rows 0 to 3 and columns 2 to 10, beside the tester and time cells in column
  // 11.
  sheet->setMerge(0, 3, 2, 10);
  sheet->writeStr(0, 11, u"시험자", fm.header);
  sheet->writeBlank(1, 11, fm.body);
  sheet->writeStr(2, 11, u"시험 일시", fm.header);
  sheet->writeStr(3, 11,
                  platform::StrFormatW(u"%04d-%02d-%02d %02d:%02d:%02d", now.wYear, now.wMonth, now.wDay, now.wHour,
                                       now.wMinute, now.wSecond),
                  fm.body);
  WriteHeader(sheet, 4,
              u"No.:50;시험 항목:90;:90;:90;HMI 운영모드:110;언어설정:100;MMP 연결 대수:60;MMP 운영모드:80;MMP "
              u"1P/3P:60;HMI&MMP Swap:60;판정:50;시험 Point:400;Expected Result:400;",
              fm.header);
  // Joins the second caption with the two empty ones after it, over the columns that take the
  // three title parts.
  sheet->setMerge(4, 4, 1, 3);

  std::u16string item;  // carries over to later rows and files
  int target = 5;
  for (const std::u16string& path : paths) {
    auto in = OpenBook(path);
    if (!in) continue;
    // Counted as soon as the workbook opens, before the sheet is looked up, so a file without "Raw
    // Data" is in the number of files.
    ++counts.loaded;
    // The title in three parts at '_': before the first, between the first and the second, the rest.
    const std::u16string title = TitleOf(path);
    std::u16string part[3];
    const size_t u1 = title.find(u'_');
    // Examples: "proj_mode" gives "proj", "mode" and an empty part; "a_b_c_d" gives "a", "b" and
    // "c_d". Without '_' the whole title is the first part.
    part[0] = title.substr(0, u1);
    if (u1 != std::u16string::npos) {
      const size_t u2 = title.find(u'_', u1 + 1);
      part[1] = title.substr(u1 + 1, u2 == std::u16string::npos ? std::u16string::npos : u2 - u1 - 1);
      if (u2 != std::u16string::npos) part[2] = title.substr(u2 + 1);
    }
    const wb::Sheet* src = in->findSheet(u"Raw Data");
    if (!src) continue;
    // Row 0 is the heading and lastRow is one past the last used row, so data in rows 1 to 6 gives
    // 7 - 1 = 6.
    counts.dataRows += src->lastRow() - 1;
    // Starts closed for every file: rows before the first opening heading are skipped, even if the
    // previous file ended inside a section.
    bool section = false;
    const int firstOfFile = target;
    for (int r = 1; r < src->lastRow(); ++r) {
      const std::u16string c7 = CellText(src, r, 7), c10 = CellText(src, r, 10), c22 = CellText(src, r, 22),
                           c26 = CellText(src, r, 26), c30 = CellText(src, r, 30), c38 = CellText(src, r, 38),
                           c46 = CellText(src, r, 46);
      // An opening heading goes on to the code below, so an item name in the same row is still
      // picked up; the later check keeps the heading itself out. A closing heading leaves at once.
      if (c30 == u"시 험 결 과" || c30 == u"세부 시험 항목") {
        section = true;
      } else if (c30 == u"설 정 항 목" || c30 == u"설 정 변 경" || c30 == u"설정변경 취소" || c22 == u"설 정 항 목") {
        section = false;
        continue;
      } else if (!section) {
        continue;
      }
      // Taken before the check on the texts, so an item named on a row that is not written still
      // applies to the rows after it.
      if (!c22.empty()) item = c22;
      const std::u16string itemText = c26.empty() ? item : item + u"\n" + c26;
      // Both the Korean and the English text are required, and column headings repeated inside a
      // section are not data.
      if (c30.empty() || c38.empty() || c30 == u"시 험 결 과" || c30 == u"한국어" || c30 == u"세부 시험 항목" ||
          c38 == u"영어" || c38 == u"시 험 결 과")
        continue;
      // The count is also the running number in column 0, so it goes on across files.
      ++counts.written;
      sheet->writeNum(target, 0, counts.written, fm.body);
      for (int i = 0; i < 3; ++i) sheet->writeStr(target, 1 + i, part[i], fm.body);
      // With a third language the row holds the item and one labelled text of all three. Otherwise
      // it holds column 10, fixed connection values and the two texts in separate columns.
      if (!TrimRight(c46).empty()) {
        sheet->writeStr(target, 4, item, fm.body);
        sheet->writeStr(target, 5, c7, fm.body);
        for (int c = 6; c <= 9; ++c) sheet->writeBlank(target, c, fm.body);
        sheet->writeBlank(target, 10, fm.header);
        sheet->writeStr(target, 11, itemText, fm.leftBody);
        sheet->writeStr(target, 12,
                        platform::StrFormatW(u"【한국어】\n%s\n【영어】\n%s\n【중국어】\n%s", c30.c_str(), c38.c_str(),
                                             c46.c_str()),
                        fm.leftBody);
      } else {
        sheet->writeStr(target, 4, c10, fm.body);
        sheet->writeStr(target, 5, c7, fm.body);
        sheet->writeStr(target, 6, u"정상연결 30대", fm.body);
        sheet->writeStr(target, 7, u"Remote", fm.body);
        sheet->writeStr(target, 8, u"3P", fm.body);
        sheet->writeStr(target, 9, u"Off", fm.body);
        sheet->writeBlank(target, 10, fm.header);
        sheet->writeStr(target, 11, c30, fm.leftBody);
        sheet->writeStr(target, 12, c38, fm.leftBody);
      }
      ++target;
    }
    // Joins the first title part over the rows of this file. Rows of a file are written without
    // gaps, so the range holds no other file's rows; a single row needs no merge.
    if (target - firstOfFile >= 2) sheet->setMerge(firstOfFile, target - 1, 1, 1);
  }
  // A failed save clears the written count, which then reads like a run without data; the other
  // two counts stay.
  if (counts.written > 0 && !out->save(resultPath)) counts.written = 0;
  return counts;
}

// ---- card sales --------------------------------------------------------------------------------------------

int MergeSalesFileList(const std::vector<std::u16string>& paths, const std::u16string& resultPath) {
  auto out = wb::Book::Create(wb::BookKind::Xml);
  const Formats fm = MakeFormats(*out);
  wb::Sheet* sheet = out->addSheet(u"NHN KCP 매출내역");
  if (!sheet) return 0;
  WriteHeader(sheet, 0,
              u"No:10;승인일자;주문번호;주문자;카드종류;승인번호;거래상태;거래금액;상품명;거래번호;취소일자;", fm.header);
  // target is the sheet row and running the record number. They drift apart after the first file
  // because of the empty row between files.
  int target = 1, running = 0;
  for (const std::u16string& path : paths) {
    auto in = OpenBook(path);
    if (!in || in->sheetCount() < 1) continue;
    // The sales data is read from the last sheet, whatever the sheets before it hold.
    const wb::Sheet* src = in->sheet(in->sheetCount() - 1);
    // target advances in the loop header, so the continue below moves it on as well and leaves the
    // gap in the sheet.
    for (int r = 1; r < src->lastRow(); ++r, ++target) {
      ++running;
      if (CellText(src, r, 4).empty() || CellText(src, r, 23).empty()) continue;  // the row stays empty
      sheet->writeNum(target, 0, running, fm.body);
      sheet->writeStr(target, 1, DateTimeText(src, r, 3), fm.body);
      sheet->writeStr(target, 2, CellText(src, r, 4), fm.body);
      sheet->writeStr(target, 3, CellText(src, r, 5), fm.body);
      sheet->writeStr(target, 4, CellText(src, r, 8), fm.body);
      sheet->writeStr(target, 5, CellText(src, r, 10), fm.body);
      sheet->writeStr(target, 6, CellText(src, r, 11), fm.body);
      // Equality is tested first with a small tolerance, so 0 against 0 stays plain. Then 500
      // against 0 gets the alert format and 700 against 300 the red header format.
      const double amount = CellNumber(src, r, 14), settled = CellNumber(src, r, 27);
      wb::Format* amountFormat = std::fabs(amount - settled) < 0.000001 ? fm.body
                                 : settled <= 0                          ? fm.alert
                                                                         : fm.redHeader;
      sheet->writeNum(target, 7, amount, amountFormat);
      sheet->writeStr(target, 8, CellText(src, r, 22), fm.body);
      sheet->writeStr(target, 9, CellText(src, r, 23), fm.body);
      sheet->writeStr(target, 10, DateTimeText(src, r, 30), fm.body);
    }
    ++target;  // one empty row after each file
  }
  // Counts the source rows looked at, skipped ones included: four rows of which one has no order
  // number return 4.
  if (running == 0) return 0;
  return out->save(resultPath) ? running : 0;
}

// ---- source analysis ---------------------------------------------------------------------------------------

SourceTotals AnalyzeSourceFileList(const std::vector<std::u16string>& paths, const std::u16string& resultPath) {
  SourceTotals totals;
  auto out = wb::Book::Create(wb::BookKind::Xml);
  const Formats fm = MakeFormats(*out);
  wb::Sheet* sheet = out->addSheet(u"소스코드 분석");
  if (!sheet) return totals;
  WriteHeader(sheet, 0, u"No:30;파일이름:200;파일 크기;유효 크기;Line Count;함수 개수;함수 목록:400;", fm.header);
  int row = 1;
  for (const std::u16string& path : paths) {
    char* buffer = nullptr;
    BYTE mark = 0;
    // The loader allocates the buffer and this loop releases it with free on both ways out. A
    // negative length means the file could not be read, and it is left out of the table and the
    // totals.
    const int read = GfxLoadFileData(path.c_str(), &buffer, &mark);
    if (read < 0) {
      free(buffer);
      continue;
    }
    const std::string bytes(buffer ? buffer : "", buffer ? static_cast<size_t>(read) : 0);
    free(buffer);
    const int size = mark ? read - 3 : read;
    // A UTF-8 mark decides first and its three bytes are cut off. Without one the bytes are tested
    // for UTF-8, and what fails that test is read as ANSI.
    std::u16string text = mark ? platform::Utf8ToWide(std::string_view(bytes).substr(3))
                          : StrIsUTF8TextDetected(bytes.c_str()) ? platform::Utf8ToWide(bytes)
                                                                 : platform::AnsiToWide(bytes);
    // The comment remover edits its text in place and needs a closing zero, so it gets a writable
    // copy.
    std::vector<TCHAR> work(text.begin(), text.end());
    work.push_back(0);
    int lines = 0;
    const int newLength = StrRemoveCodeCommentsBlockFromText(work.data(), &lines, nullptr);
    std::vector<TCHAR> decls(kFuncListChars + 1, 0);
    // Runs after the comments are gone, so a function that is commented out is not counted.
    const int functions = StrGetFuncCountFromText(work.data(), decls.data(), kFuncListChars);

    // The old extension stays inside the new name: "a.cpp" becomes "a_refined.cpp.txt" in the same
    // folder. An earlier refined file is replaced.
    const std::u16string refined = platform::StrFormatW(u"%s%s_refined.%s.txt", FolderOf(path).c_str(),
                                                        TitleOf(path).c_str(), ExtensionOf(path).c_str());
    const std::u16string clean(work.data());
    std::ofstream file(platform::NativePath(refined), std::ios::binary | std::ios::trunc);
    if (mark)
      file << "\xEF\xBB\xBF" << platform::WideToUtf8(clean);
    else
      file << platform::WideToAnsi(clean);
    file.close();

    // The file count is written before it is raised, so the first file has number 0.
    sheet->writeNum(row, 0, totals.files, fm.body);
    sheet->writeStr(row, 1, NameOf(path), fm.body);
    sheet->writeNum(row, 2, size, fm.body);
    sheet->writeNum(row, 3, newLength, fm.body);
    sheet->writeNum(row, 4, lines, fm.body);
    sheet->writeNum(row, 5, functions, fm.body);
    sheet->writeStr(row, 6, std::u16string(decls.data()), fm.leftBody);
    ++row;
    ++totals.files;
    totals.size += size;
    totals.newLength += newLength;
    totals.lines += lines;
    totals.functions += functions;
  }
  if (totals.files == 0) return totals;
  // row already points one below the last file, which makes this the total line.
  sheet->writeStr(row, 0, u"총합", fm.header);
  sheet->writeBlank(row, 1, fm.header);
  sheet->setMerge(row, row, 0, 1);
  sheet->writeNum(row, 2, totals.size, fm.redBody);
  sheet->writeNum(row, 3, totals.newLength, fm.redBody);
  sheet->writeNum(row, 4, totals.lines, fm.redBody);
  sheet->writeNum(row, 5, totals.functions, fm.redBody);
  sheet->writeBlank(row, 6, fm.redBody);
  // A failed save sets the file count to 0, the same sign as a list in which no file could be
  // read; the sums keep their values.
  if (!out->save(resultPath)) totals.files = 0;
  return totals;
}

void WeeklyReportPeriod(const SYSTEMTIME& now, SYSTEMTIME* first, SYSTEMTIME* last) {
  using namespace std::chrono;
  // Uses the year, month and day; the weekday is worked out from them, so a wrong wDayOfWeek in
  // the input has no effect.
  const sys_days today{year{now.wYear} / month{now.wMonth} / day{now.wDay}};
  const unsigned wd = weekday{today}.c_encoding();  // 0 on Sunday
  // A null target is skipped, so a caller can ask for one end of the period. The time fields are
  // zeroed, which makes both ends midnight.
  auto put = [](sys_days d, SYSTEMTIME* out) {
    if (!out) return;
    const year_month_day ymd{d};
    *out = SYSTEMTIME{};
    out->wYear = static_cast<WORD>(static_cast<int>(ymd.year()));
    out->wMonth = static_cast<WORD>(static_cast<unsigned>(ymd.month()));
    out->wDay = static_cast<WORD>(static_cast<unsigned>(ymd.day()));
    out->wDayOfWeek = static_cast<WORD>(weekday{d}.c_encoding());
  };
  // Goes back to the Saturday before today: Sunday steps back 1 day, Wednesday 16 December 2026
  // steps back 4 to the 12th, and Saturday steps back 7, so a period never starts on the day
  // itself. Counting in days carries over month and year ends.
  const sys_days start = today - days{wd + 1};
  put(start, first);
  put(start + days{6}, last);
}

}  // namespace kvbook

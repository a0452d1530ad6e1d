// Styles, sheet frame, book opening and cell reads of the workbook exchanges.
#include "report_excel_frame.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

#include "codegen_excel.h"
#include "platform/base/systime.h"
#include "platform/fs/path.h"

namespace report_excel {

using platform::workbook::BorderStyle;
using platform::workbook::CellType;
using platform::workbook::FillPattern;
using platform::workbook::Font;
using platform::workbook::HAlign;
using platform::workbook::VAlign;

namespace {

// Palette indexes of the styles.
constexpr int kBlack = 8;
constexpr int kRed = 10;
constexpr int kBlue = 12;
constexpr int kLightYellow = 26;  // #FFFFCC

// The credit of cell (0, 3).
constexpr char16_t kCredit[] = u"Korvath Brennic";

// A negative fill leaves the cell without a background; 0 or above is the palette index of a solid
// one. Null comes back as soon as the book refuses the font, the format or the pairing of the two.
Format* MakeStyle(Book* book, double points, bool bold, int color, HAlign align, int fill) {
  Font* font = book->addFont();
  Format* format = book->addFormat();
  if (!font || !format) return nullptr;
  font->setName(u"Times New Roman");
  font->setSize(points);
  font->setBold(bold);
  font->setColor(color);
  if (!format->setFont(font)) return nullptr;
  format->setAlignH(align);
  format->setAlignV(VAlign::Center);
  format->setBorder(BorderStyle::Thin);
  format->setBorderColor(kBlack);
  if (fill >= 0) {
    format->setFillPattern(FillPattern::Solid);
    format->setPatternForegroundColor(fill);
  }
  return format;
}

bool FileExists(const std::string& native) {
  struct stat st;
  return ::stat(native.c_str(), &st) == 0;
}

std::string Native(const TCHAR* path) { return platform::ResolveExisting(platform::NativePath(path)); }

// The four blanks that the Trim functions strip; a no-break space is not one of them and stays.
bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

}  // namespace

// Each call adds five more fonts and formats to the book, also to one loaded from a file, so one
// call per export is enough. All five are tried before the check, and a refused one stays null in
// *s.
bool MakeStyles(Book* book, Styles* s) {
  s->title = MakeStyle(book, 14, true, kRed, HAlign::Center, kLightYellow);
  s->header = MakeStyle(book, 11, true, kBlue, HAlign::Left, kLightYellow);
  s->plain = MakeStyle(book, 10, false, kBlack, HAlign::Left, -1);
  s->accent = MakeStyle(book, 10, false, kRed, HAlign::Left, -1);
  s->serialHeader = MakeStyle(book, 12, true, kBlue, HAlign::Left, -1);
  return s->title && s->header && s->plain && s->accent && s->serialHeader;
}

// *loaded is cleared first, so it is false on both null returns; it turns true just before a book
// with the file's content is handed out.
std::unique_ptr<Book> OpenForExport(const TCHAR* path, bool* loaded) {
  *loaded = false;
  const std::string native = Native(path);
  auto book = Book::Create(platform::workbook::BookKind::Xml);
  if (!book) return nullptr;
  if (FileExists(native)) {
    if (!book->loadUtf8(native)) return nullptr;
    *loaded = true;
  }
  return book;
}

// When the book does not open, *now and *styles stay as they were. When a style is refused, *now
// is already set and the opened book is released on return.
std::unique_ptr<Book> StartExport(const TCHAR* path, bool* loaded, SYSTEMTIME* now, Styles* styles) {
  auto book = OpenForExport(path, loaded);
  if (!book) return nullptr;
  GetLocalTime(now);
  if (!MakeStyles(book.get(), styles)) return nullptr;
  return book;
}

// *added is false both for a sheet that was found and for an add that failed; the returned pointer
// tells the two apart.
Sheet* FindOrAddSheet(Book* book, const TCHAR* name, bool* added) {
  *added = false;
  if (Sheet* s = book->findSheet(name, true)) return s;
  Sheet* s = book->addSheet(name);
  *added = s != nullptr;
  return s;
}

bool SaveBook(Book* book, const TCHAR* path) { return book->saveUtf8(Native(path)); }

std::unique_ptr<Book> OpenForImport(const TCHAR* path) {
  auto book = Book::CreateForPath(path);
  if (!book || !book->loadUtf8(Native(path))) return nullptr;
  return book;
}

Sheet* FindSheetForImport(Book* book, const TCHAR* name, bool firstAsFallback) {
  Sheet* s = name && *name ? book->findSheet(name, true) : nullptr;
  // The count is checked first because a book may hold no sheet; the result is then null even with
  // the fallback on.
  if (!s && firstAsFallback && book->sheetCount() > 0) s = book->sheet(0);
  return s;
}

void WriteCreditAndTitle(Sheet* sheet, const Styles& styles, int mergeLastRow, int mergeLastCol) {
  sheet->writeStr(0, 2, u"개발자");
  sheet->writeStr(0, 3, kCredit);
  sheet->writeStr(0, 4, sheet->name(), styles.title);
  int r0, r1, c0, c1;
  // The corners that getMerge fills in are not used, just its answer: a sheet that already has (0,
  // 4) merged keeps the extent it has. setMerge takes both rows first, then both columns.
  if (!sheet->getMerge(0, 4, &r0, &r1, &c0, &c1)) sheet->setMerge(0, mergeLastRow, 4, mergeLastCol);
}

void WriteSaveDate(Sheet* sheet, const SYSTEMTIME& t, Format* format) {
  char16_t text[40];
  char digits[40];
  // Each field is a 16-bit WORD of at most five digits, so 6 * 5 digits and 5 separators make at
  // most 35 characters, which fit both buffers; a usual date takes 19.
  std::snprintf(digits, sizeof digits, "%04d-%02d-%02d %02d:%02d:%02d", t.wYear, t.wMonth, t.wDay, t.wHour,
                t.wMinute, t.wSecond);
  size_t n = 0;
  // The digits and separators are ASCII, so widening each char gives valid UTF-16. No null is
  // copied, since the view below carries the length n.
  for (; digits[n]; ++n) text[n] = static_cast<char16_t>(digits[n]);
  sheet->writeStr(1, 2, u"저장일", format);
  sheet->writeStr(1, 3, std::u16string_view(text, n), format);
}

void WriteHeader(Sheet* sheet, const Styles& styles, const TCHAR* text) {
  CodeGenWriteRowDataToExcel(sheet, kHeaderRow, 0, text, u';', u':', styles.header);
}

void RemoveRowsFrom(Sheet* sheet, int firstRow) {
  // lastRow() is one past the last used row: with firstRow 5 and lastRow() 9, rows 5 to 8 go. With
  // lastRow() at 5 or less there is nothing to remove.
  if (sheet->lastRow() > firstRow) sheet->removeRows(firstRow, sheet->lastRow() - 1);
}

std::u16string CellText(const Sheet* sheet, int row, int col) {
  const char16_t* t = sheet->readStr(row, col);
  return t ? std::u16string(t) : std::u16string();
}

bool CellFlag(const Sheet* sheet, int row, int col) {
  const char16_t* t = sheet->readStr(row, col);
  // A non-empty text decides alone, by its first character: "10" is on, "X" is off. An empty or
  // missing text falls through to the number test.
  if (t && *t) return *t == u'1' || *t == u'O' || *t == u'o';
  return sheet->cellType(row, col) == CellType::Number && sheet->readNum(row, col) == 1;
}

double CellNumber(const Sheet* sheet, int row, int col) {
  return sheet->cellType(row, col) == CellType::Number ? sheet->readNum(row, col) : 0;
}

// The extra unit holds the terminating null, so an empty text gives an empty string, and null
// means that malloc failed. The caller owns the block.
TCHAR* HeapText(std::u16string_view text) {
  auto* p = static_cast<TCHAR*>(std::malloc((text.size() + 1) * sizeof(TCHAR)));
  if (!p) return nullptr;
  // An empty view may have a null data pointer, which memcpy must not be given.
  if (!text.empty()) std::memcpy(p, text.data(), text.size() * sizeof(TCHAR));
  p[text.size()] = 0;
  return p;
}

// The result is a view into the caller's text, so that text must outlive it.
std::u16string_view TrimLeftBlanks(std::u16string_view t) {
  while (!t.empty() && IsSpace(t.front())) t.remove_prefix(1);
  return t;
}
std::u16string_view TrimRightBlanks(std::u16string_view t) {
  while (!t.empty() && IsSpace(t.back())) t.remove_suffix(1);
  return t;
}
std::u16string_view TrimBlanks(std::u16string_view t) { return TrimRightBlanks(TrimLeftBlanks(t)); }

}  // namespace report_excel

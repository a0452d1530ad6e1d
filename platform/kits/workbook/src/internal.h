#pragma once
// The book model behind the public classes, shared by the readers and the writer.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/kits/workbook.h"

namespace platform::workbook::detail {

// Bounds on outside input. A zip entry may expand to at most kMaxEntrySize
// bytes and a package to kMaxPackageSize in all; parts read into a DOM
// (workbook, styles, relationships, content types) to kMaxDomPartSize.
inline constexpr uint64_t kMaxEntrySize = 256ull << 20;
inline constexpr uint64_t kMaxPackageSize = 1024ull << 20;
inline constexpr uint64_t kMaxDomPartSize = 32ull << 20;
inline constexpr uint64_t kMaxFileSize = 512ull << 20;
inline constexpr int kMaxEntries = 20000;
inline constexpr size_t kMaxCellsPerBook = 16u << 20;
inline constexpr size_t kMaxStrings = 8u << 20;
inline constexpr int kMaxStyles = 65536;
inline constexpr int kMaxSheets = 4096;

struct Color {
  enum Kind : uint8_t { None, Auto, Indexed, Rgb, Theme };
  Kind kind = None;
  uint32_t value = 0;  // palette index, 0xAARRGGBB, or theme number
  double tint = 0.0;
  bool operator==(const Color&) const = default;
  static Color Indexed_(int index) { return Color{Indexed, static_cast<uint32_t>(index), 0.0}; }
};
uint32_t ColorRgb(const Color& c, uint32_t fallback);
int ColorIndex(const Color& c, int fallback);

struct FontData {
  BookData* owner = nullptr;
  int index = 0;
  std::u16string name = u"Calibri";
  double size = 11.0;
  bool bold = false, italic = false, strike = false;
  Underline underline = Underline::None;
  Script script = Script::Normal;
  Color color;
  int family = -1, charset = -1;
  std::string scheme;  // "minor"/"major" as read; dropped once the name changes
  bool operator==(const FontData& o) const;
};

struct BorderSide {
  BorderStyle style = BorderStyle::None;
  Color color;
  bool operator==(const BorderSide&) const = default;
};

struct FillData {
  FillPattern pattern = FillPattern::None;
  Color fg, bg;
  bool operator==(const FillData&) const = default;
};

struct BorderData {
  BorderSide left, right, top, bottom;
  bool operator==(const BorderData&) const = default;
};

struct FormatData {
  BookData* owner = nullptr;
  int index = 0;
  int font = 0;
  int numFmt = 0;
  HAlign h = HAlign::General;
  VAlign v = VAlign::Bottom;
  bool wrap = false, shrink = false;
  int indent = 0, rotation = 0;
  BorderData border;
  FillData fill;
  bool locked = true, hidden = false;
};

enum CellKind : uint8_t { kBlank, kNumber, kString, kBoolean, kError };

struct Cell {
  uint16_t col = 0;
  uint8_t kind = kBlank;
  uint8_t hasFormula = 0;
  uint32_t format = 0;
  union {
    double num;
    uint32_t str;  // string pool index for kString and kError
    uint32_t b;
  } v{};
  uint32_t formula = 0;  // string pool index of the formula text
};

struct Row {
  int index = 0;
  double height = -1.0;  // points; -1 = default
  uint32_t format = 0;
  bool hasFormat = false, hidden = false;
  std::vector<Cell> cells;  // sorted by column
};

struct ColInfo {
  double width = -1.0;
  uint32_t format = 0;
  bool hasFormat = false, hidden = false;
  bool operator==(const ColInfo&) const = default;
};

struct Range {
  int r1, r2, c1, c2;
};

// A worksheet element the model does not hold, kept as its XML text and
// written back in its place among the regenerated ones.
struct RawElement {
  std::string name;  // local name
  std::string xml;
  bool usesRelationships = false;  // refers to the sheet's relationships
};

struct Relationship {
  std::string id, type, target;  // target as an absolute part name ("/xl/...") unless external
  bool external = false;
};

struct SheetData {
  BookData* owner = nullptr;
  Sheet* self = nullptr;
  std::u16string name;
  bool hidden = false;
  std::vector<Row> rows;  // sorted by index
  std::map<int, ColInfo> cols;
  std::vector<Range> merges;
  double defaultRowHeight = 15.0;
  double defaultColWidth = -1.0;  // -1 = not set (8.43 characters)
  // Kept from the file for re-saving.
  std::string rootAttrs;  // namespace declarations of the worksheet element
  std::vector<RawElement> raw;
  std::vector<Relationship> rels;

  mutable bool dimsValid = false;
  mutable int dimR1 = 0, dimR2 = 0, dimC1 = 0, dimC2 = 0;

  Row* findRow(int r);
  const Row* findRow(int r) const;
  Row& rowAt(int r);  // created when missing
  Cell* findCell(int r, int c);
  const Cell* findCell(int r, int c) const;
  Cell& cellAt(int r, int c);  // created when missing
  void computeDims() const;
};

struct DefinedName {
  std::string attrs;  // attributes other than localSheetId, as XML text
  std::string text;   // the escaped element content
  SheetData* sheet = nullptr;  // sheet scope or null for the book
};

struct BookData {
  Book* book = nullptr;
  BookKind kind = BookKind::Xml;
  Error error = Error::None;
  std::string message = "ok";
  bool date1904 = false;

  std::vector<std::unique_ptr<Font>> fonts;
  std::vector<std::unique_ptr<Format>> formats;
  std::map<int, std::u16string> numFmts;  // custom number formats by id
  std::vector<std::unique_ptr<Sheet>> sheets;

  // Texts of cells, formulas and errors, each stored once.
  std::deque<std::u16string> strings;
  std::unordered_map<std::u16string_view, uint32_t> stringIndex;
  size_t cellCount = 0;

  // Kept from a loaded package for re-saving.
  std::map<std::string, std::string> otherParts;          // part name (no leading '/') -> bytes
  std::map<std::string, std::string> contentDefaults;     // extension (lower case) -> type
  std::map<std::string, std::string> contentOverrides;    // "/part" -> type
  std::vector<Relationship> packageRels;                  // other than the office document
  std::vector<Relationship> workbookRels;                 // other than sheets, styles, strings
  std::string workbookContentType;
  std::vector<DefinedName> definedNames;
  std::string stylesDxfs, stylesTableStyles, stylesColors, stylesExtLst;

  BookData();
  void reset();  // empty book: default font and format, no sheets
  bool fail(Error e, std::string msg);
  void ok();

  uint32_t intern(std::u16string_view s);
  const std::u16string& str(uint32_t i) const { return strings[i]; }

  Font* newFont(const FontData* init);
  Format* newFormat(const FormatData* init);
  Sheet* newSheet(std::u16string_view name, int at);
  bool validSheetName(std::u16string_view name, const SheetData* except) const;
  int numFmtId(std::u16string_view code);

  static FontData& fontData(Font* f);
  static FormatData& formatData(Format* f);
  static SheetData& sheetData(Sheet* s);
  static const FontData& fontData(const Font* f);
  static const FormatData& formatData(const Format* f);
  static const SheetData& sheetData(const Sheet* s);
};

// Text helpers.
std::u16string Utf8To16(std::string_view s);
void AppendUtf8(std::string& out, std::u16string_view s);
std::string Utf16To8(std::u16string_view s);
bool EqualsIgnoreAsciiCase(std::u16string_view a, std::u16string_view b);
std::string FsPath(std::u16string_view path);  // UTF-8 with '\' as '/'

// Number format ids that show dates or times.
bool IsBuiltinDateFormat(int id);
const char16_t* BuiltinNumFormatCode(int id);

// Readers and writer (each fills or reads the model; on failure they call
// book.fail() and return false).
bool ReadXlsx(BookData& book, const void* data, size_t size);
bool ReadXls(BookData& book, const std::string& fsPath);
bool WriteXlsx(const BookData& book, const std::string& fsPath, std::string* error);
// The binary format (BIFF8). `code` says why it failed: InvalidArgument for
// a book the format cannot hold (cells beyond 65,536 rows or 256 columns, ...),
// WriteFailed otherwise; nothing is written then.
bool WriteXls(const BookData& book, const std::string& fsPath, Error* code, std::string* error);
// Runs `write` on a temporary file beside `path`, flushes it and moves it over
// `path`; on failure the temporary file is removed and `path` is untouched.
bool WriteThroughTemp(const std::string& path, std::string* error,
                      const std::function<bool(const std::string& temp, std::string* error)>& write);

}  // namespace platform::workbook::detail

#pragma once
// Excel workbooks: a book of sheets, cells, cell formats and fonts, read from
// and saved to .xlsx packages and binary .xls (BIFF8) files.
//
// Rows and columns count from 0. A sheet's lastRow()/lastCol() are one past the
// last used row/column, so `for (r = firstRow(); r < lastRow(); ++r)` visits
// every used row. Texts at the interface are UTF-16 (char16_t); *Utf8 helpers
// take and give UTF-8. Colours are indexes of the classic 56-colour palette
// (8 black, 9 white, 10 red, ... 63), see PaletteRgb().
//
// Nothing here throws and nothing crashes on bad input: every operation that
// can fail returns false / nullptr / an empty value, and Book::lastError()
// says why. A workbook file is outside input: sizes are bounded, zip entry
// names never reach the file system, XML entities beyond the five predefined
// ones and character references are refused, document type declarations too.
//
// Saving writes the format of the book's kind: Xml the .xlsx package, Binary
// the .xls (BIFF8) file, whatever the target's name. A loaded book takes the
// kind of the file it came from. A Binary book with cells beyond 65,536 rows
// or 256 columns (or a text longer than 32,767 characters) fails to save
// with InvalidArgument and writes nothing.
//
// Objects returned as pointers (Sheet*, Format*, Font*) belong to their Book
// and stay valid until the book is destroyed or loads another file; a deleted
// sheet's pointer is invalid from then on. Text pointers from Sheet::readStr()
// and readFormula() stay valid until the book is destroyed or loads another
// file. A book is used from one thread at a time.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/api.h"

namespace platform::workbook {

class Book;
class Sheet;
class Format;
class Font;

namespace detail {
struct BookData;
struct SheetData;
struct FormatData;
struct FontData;
}  // namespace detail

// Largest addresses of a sheet (the .xlsx limits).
inline constexpr int kMaxRows = 1048576;
inline constexpr int kMaxCols = 16384;

enum class BookKind {
  Xml,     // the .xlsx package
  Binary,  // the .xls (BIFF8) file
};

enum class Error {
  None = 0,
  FileNotFound,     // the file does not exist or cannot be opened
  ReadFailed,       // reading the file failed
  NotWorkbook,      // neither a zip package nor a binary workbook
  BadPackage,       // a damaged or truncated zip package
  Malformed,        // a part of the package is not the expected XML
  TooLarge,         // an entry or the whole package exceeds the layer's bounds
  Unsupported,      // something the layer cannot read (encrypted entry, ...)
  WriteFailed,      // the file could not be written
  InvalidArgument,  // bad name, out-of-range address, foreign format, ...
  SheetNotFound,    // no sheet at that index or of that name
};

enum class CellType {
  Empty,    // no cell at all
  Blank,    // a cell with a format but no value
  Number,   // numbers, also dates (serial numbers with a date format)
  String,
  Boolean,
  Error,    // an error value such as "#DIV/0!"
};

// One cell as Sheet::readRow gives it.
struct CellValue {
  CellType type = CellType::Empty;
  const char16_t* str = nullptr;  // the text of a String cell, else null
  double num = 0;                 // the number of a Number cell, 1 / 0 for a Boolean, else 0
};

enum class HAlign { General, Left, Center, Right, Fill, Justify, Merge /* centre across selection */, Distributed };
enum class VAlign { Top, Center, Bottom, Justify, Distributed };

enum class BorderStyle {
  None, Thin, Medium, Dashed, Dotted, Thick, Double, Hair,
  MediumDashed, DashDot, MediumDashDot, DashDotDot, MediumDashDotDot, SlantDashDot,
};

enum class FillPattern {
  None, Solid, Gray50, Gray75, Gray25,
  HorizontalStripe, VerticalStripe, ReverseDiagonalStripe, DiagonalStripe, DiagonalCrosshatch,
  ThickDiagonalCrosshatch, ThinHorizontalStripe, ThinVerticalStripe, ThinReverseDiagonalStripe,
  ThinDiagonalStripe, ThinHorizontalCrosshatch, ThinDiagonalCrosshatch, Gray12P5, Gray6P25,
};

enum class Underline { None, Single, Double, SingleAccounting, DoubleAccounting };
enum class Script { Normal, Superscript, Subscript };

// Built-in number formats (their ids in the file format). Custom formats made
// with Book::addCustomNumFormat() get ids from 164 on.
enum NumFormat : int {
  kNumGeneral = 0,
  kNumInteger = 1,            // 0
  kNumDecimal2 = 2,           // 0.00
  kNumThousands = 3,          // #,##0
  kNumThousands2 = 4,         // #,##0.00
  kNumPercent = 9,            // 0%
  kNumPercent2 = 10,          // 0.00%
  kNumScientific = 11,        // 0.00E+00
  kNumFraction = 12,          // # ?/?
  kNumDate = 14,              // the short date of the reader's locale
  kNumDayMonthYear = 15,      // d-mmm-yy
  kNumDayMonth = 16,          // d-mmm
  kNumMonthYear = 17,         // mmm-yy
  kNumTime12 = 18,            // h:mm AM/PM
  kNumTime12Sec = 19,         // h:mm:ss AM/PM
  kNumTime = 20,              // h:mm
  kNumTimeSec = 21,           // h:mm:ss
  kNumDateTime = 22,          // m/d/yy h:mm
  kNumText = 49,              // @
};

// The classic palette: index 0..63 to 0xRRGGBB. 8..63 are the 56 colours;
// 0..7 repeat 8..15; 64 (system foreground) gives black, 65 (system
// background) white; anything else gives black.
PLATFORM_API uint32_t PaletteRgb(int index);
// The palette index (8..63) whose colour is nearest to 0xRRGGBB.
PLATFORM_API int NearestPaletteIndex(uint32_t rgb);

// Serial dates count days from 1900-01-00 with 1900 taken as a leap year
// (serial 60 is the 29th of February 1900 that never was), the time of day as
// the fraction. Pack gives -1 for dates outside 1900-01-01 .. 9999-12-31 or
// fields out of range; Unpack gives false for negative or too large serials.
// The 1904 date system counts days from 1904-01-01 = 0.
PLATFORM_API double DatePack(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                             int msec = 0, bool date1904 = false);
PLATFORM_API bool DateUnpack(double serial, int* year, int* month, int* day, int* hour = nullptr,
                             int* minute = nullptr, int* second = nullptr, int* msec = nullptr,
                             bool date1904 = false);
// Whether a number format code (such as u"yyyy-mm-dd") shows a date or time.
PLATFORM_API bool IsDateFormatCode(std::u16string_view code);

// The layer's check of XML text from outside before it reaches a DOM parser
// (TinyXML, which recurses per nesting level and would expand a DTD's
// entities): true when the text is well-formed UTF-8 XML without document
// type or entity declarations, with elements nested at most 256 deep and no
// entity beyond the five predefined ones and character references. `error`
// (may be null) receives the reason of a refusal.
PLATFORM_API bool CheckXmlText(std::string_view xml, std::string* error = nullptr);

class PLATFORM_API Font {
 public:
  const char16_t* name() const;
  void setName(std::u16string_view name);
  double size() const;  // points
  void setSize(double points);
  bool bold() const;
  void setBold(bool on);
  bool italic() const;
  void setItalic(bool on);
  Underline underline() const;
  void setUnderline(Underline u);
  bool strikeOut() const;
  void setStrikeOut(bool on);
  Script script() const;
  void setScript(Script s);
  // Palette index; a colour given in the file as RGB or theme colour reports
  // the nearest palette index.
  int color() const;
  void setColor(int paletteIndex);
  uint32_t colorRgb() const;  // 0xRRGGBB as it will show
  void setColorRgb(uint32_t rgb);

  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  ~Font();

 private:
  friend struct detail::BookData;
  friend class Format;
  explicit Font(std::unique_ptr<detail::FontData> d);
  std::unique_ptr<detail::FontData> d_;
};

class PLATFORM_API Format {
 public:
  Font* font() const;
  // The font must belong to the same book; false otherwise.
  bool setFont(Font* font);
  int numFormat() const;
  void setNumFormat(int id);  // a NumFormat value or an id of Book::addCustomNumFormat()

  HAlign alignH() const;
  void setAlignH(HAlign a);
  VAlign alignV() const;
  void setAlignV(VAlign a);
  bool wrap() const;
  void setWrap(bool on);
  int indent() const;
  void setIndent(int level);
  int rotation() const;  // 0..180 degrees, 255 = vertical text
  void setRotation(int degrees);
  bool shrinkToFit() const;
  void setShrinkToFit(bool on);

  // All four sides at once, or one side.
  void setBorder(BorderStyle style = BorderStyle::Thin);
  void setBorderColor(int paletteIndex);
  BorderStyle borderLeft() const;
  BorderStyle borderRight() const;
  BorderStyle borderTop() const;
  BorderStyle borderBottom() const;
  void setBorderLeft(BorderStyle s);
  void setBorderRight(BorderStyle s);
  void setBorderTop(BorderStyle s);
  void setBorderBottom(BorderStyle s);
  int borderLeftColor() const;
  int borderRightColor() const;
  int borderTopColor() const;
  int borderBottomColor() const;
  void setBorderLeftColor(int paletteIndex);
  void setBorderRightColor(int paletteIndex);
  void setBorderTopColor(int paletteIndex);
  void setBorderBottomColor(int paletteIndex);

  // A solid fill shows the foreground colour; patterns mix both.
  FillPattern fillPattern() const;
  void setFillPattern(FillPattern p);
  int patternForegroundColor() const;
  void setPatternForegroundColor(int paletteIndex);
  int patternBackgroundColor() const;
  void setPatternBackgroundColor(int paletteIndex);

  bool locked() const;
  void setLocked(bool on);
  bool hidden() const;
  void setHidden(bool on);

  Format(const Format&) = delete;
  Format& operator=(const Format&) = delete;
  ~Format();

 private:
  friend struct detail::BookData;
  friend class Sheet;
  explicit Format(std::unique_ptr<detail::FormatData> d);
  std::unique_ptr<detail::FormatData> d_;
};

class PLATFORM_API Sheet {
 public:
  const char16_t* name() const;
  std::string nameUtf8() const;
  // Sheet names: 1..31 characters, none of : \ / ? * [ ], not starting or
  // ending with an apostrophe, unique in the book (compared ignoring case).
  bool setName(std::u16string_view name);
  bool hidden() const;
  void setHidden(bool on);

  // Used range; all 0 for a sheet without cells. last* are one past the last.
  int firstRow() const;
  int lastRow() const;
  int firstCol() const;
  int lastCol() const;

  CellType cellType(int row, int col) const;
  bool isFormula(int row, int col) const;
  // A number cell whose number format shows a date or time.
  bool isDate(int row, int col) const;

  // Readers give the value of a cell of that type and null / 0 / false for a
  // cell of another type; `format` (may be null) receives the cell's format
  // (null for an empty cell). A formula cell reads as its cached value.
  const char16_t* readStr(int row, int col, Format** format = nullptr) const;
  // The cells of `row` in columns [0, count) into out[0] .. out[count - 1]
  // with one look-up of the row, for readers of whole rows: what cellType,
  // readStr, readNum and readBool give for each (columns without a cell are
  // Empty). Text pointers as readStr's.
  void readRow(int row, CellValue* out, int count) const;
  std::string readStrUtf8(int row, int col) const;
  double readNum(int row, int col, Format** format = nullptr) const;
  bool readBool(int row, int col, Format** format = nullptr) const;
  const char16_t* readError(int row, int col) const;  // "#N/A", ... or null
  // The formula without its leading '=', or null.
  const char16_t* readFormula(int row, int col, Format** format = nullptr) const;
  // Date and time parts of a number cell (any number cell, date format or not).
  bool readDate(int row, int col, int* year, int* month, int* day, int* hour = nullptr, int* minute = nullptr,
                int* second = nullptr) const;
  Format* cellFormat(int row, int col) const;

  // Writers replace the cell; `format` null keeps the cell's current format.
  // False for an address outside the sheet or a format of another book.
  bool writeStr(int row, int col, std::u16string_view text, Format* format = nullptr);
  bool writeStrUtf8(int row, int col, std::string_view text, Format* format = nullptr);
  bool writeNum(int row, int col, double value, Format* format = nullptr);
  bool writeBool(int row, int col, bool value, Format* format = nullptr);
  bool writeBlank(int row, int col, Format* format);
  // A leading '=' in `expr` is optional. The cached value is what readers see
  // until a spreadsheet program recalculates (saved books ask it to).
  bool writeFormula(int row, int col, std::u16string_view expr, Format* format = nullptr);
  bool writeFormulaNum(int row, int col, std::u16string_view expr, double cached, Format* format = nullptr);
  bool writeFormulaStr(int row, int col, std::u16string_view expr, std::u16string_view cached,
                       Format* format = nullptr);
  bool writeFormulaBool(int row, int col, std::u16string_view expr, bool cached, Format* format = nullptr);
  // Writes the date as a serial number; `format` should show a date.
  bool writeDate(int row, int col, int year, int month, int day, Format* format, int hour = 0, int minute = 0,
                 int second = 0);
  bool setCellFormat(int row, int col, Format* format);
  // Removes the cell entirely (value and format).
  bool clearCell(int row, int col);

  // Column widths in characters of the default font; -1 means "as before".
  // Height in points. `format` null keeps the current default format.
  double colWidth(int col) const;
  bool setCol(int firstCol, int lastCol, double width, Format* format = nullptr, bool hidden = false);
  bool colHidden(int col) const;
  double rowHeight(int row) const;
  bool setRow(int row, double height, Format* format = nullptr, bool hidden = false);
  bool rowHidden(int row) const;
  double defaultRowHeight() const;
  double defaultColWidth() const;

  // Merged ranges, inclusive. setMerge refuses a range that overlaps another.
  bool setMerge(int rowFirst, int rowLast, int colFirst, int colLast);
  // The merged range holding (row, col); false when the cell is not merged.
  bool getMerge(int row, int col, int* rowFirst, int* rowLast, int* colFirst, int* colLast) const;
  bool delMerge(int row, int col);
  int mergeCount() const;
  bool merge(int index, int* rowFirst, int* rowLast, int* colFirst, int* colLast) const;

  // Rows first..last (inclusive) are inserted (shifting later rows down) or
  // removed (shifting later rows up), with their heights and merges. Formula
  // texts are not rewritten.
  bool insertRows(int firstRow, int lastRow);
  bool removeRows(int firstRow, int lastRow);

  Book* book() const;

  Sheet(const Sheet&) = delete;
  Sheet& operator=(const Sheet&) = delete;
  ~Sheet();

 private:
  friend struct detail::BookData;
  friend class Book;
  explicit Sheet(std::unique_ptr<detail::SheetData> d);
  std::unique_ptr<detail::SheetData> d_;
};

class PLATFORM_API Book {
 public:
  // A new empty book (no sheets; one default format and font).
  static std::unique_ptr<Book> Create(BookKind kind);
  // The kind that goes with a file name: Xml for ".xlsx" in any letter case,
  // Binary for anything else.
  static BookKind KindForPath(std::u16string_view path);
  static BookKind KindForPathUtf8(std::string_view path);
  static std::unique_ptr<Book> CreateForPath(std::u16string_view path);

  BookKind kind() const;

  // Replaces the whole content with the file's. The file's content decides how
  // it is read (zip package or binary workbook), whatever the book's kind;
  // the book then has the kind of the file (Xml or Binary).
  // '\' in a path is taken as '/'.
  bool load(std::u16string_view path);
  bool loadUtf8(std::string_view path);
  // Reads a .xlsx package from memory.
  bool loadXlsxFromMemory(const void* data, size_t size);
  // Writes the book in the format of its kind (an .xlsx package or an .xls
  // file) through a temporary file beside the target that replaces the
  // target only when it is complete.
  bool save(std::u16string_view path);
  bool saveUtf8(std::string_view path);

  Error lastError() const;
  const char* errorMessage() const;  // English, for logs; "ok" after success

  int sheetCount() const;
  Sheet* sheet(int index) const;
  // Exact name compare, or ignoring the case of ASCII letters.
  Sheet* findSheet(std::u16string_view name, bool ignoreCase = false) const;
  int sheetIndex(const Sheet* sheet) const;  // -1 when not in this book
  // Adds a sheet at the end, empty or as a copy of `copyOf` (a sheet of this
  // book); null for an invalid or duplicate name.
  Sheet* addSheet(std::u16string_view name, const Sheet* copyOf = nullptr);
  Sheet* insertSheet(int index, std::u16string_view name, const Sheet* copyOf = nullptr);
  bool deleteSheet(int index);
  bool moveSheet(int from, int to);

  // A new font or format, a copy of `init` (of this book) or of the default.
  Font* addFont(const Font* init = nullptr);
  Format* addFormat(const Format* init = nullptr);
  int fontCount() const;
  Font* font(int index) const;
  int formatCount() const;
  Format* format(int index) const;  // format(0) is the default format
  // A custom number format; returns its id (the same id for the same code),
  // or 0 for an empty code.
  int addCustomNumFormat(std::u16string_view code);
  const char16_t* customNumFormat(int id) const;  // null when not custom

  bool isDate1904() const;
  void setDate1904(bool on);
  // DatePack/DateUnpack in this book's date system.
  double datePack(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int msec = 0) const;
  bool dateUnpack(double serial, int* year, int* month, int* day, int* hour = nullptr, int* minute = nullptr,
                  int* second = nullptr, int* msec = nullptr) const;

  Book(const Book&) = delete;
  Book& operator=(const Book&) = delete;
  ~Book();

 private:
  explicit Book(BookKind kind);
  std::unique_ptr<detail::BookData> d_;
};

}  // namespace platform::workbook

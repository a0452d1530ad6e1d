// The print options block, the slip layout workbook's reader and writer and
// the layout query.
#include "slip_layout.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>

#include "file_checks.h"
#include "platform/kits/workbook.h"
#include "str_items.h"
#include "str_number.h"

namespace murvane {

namespace wb = platform::workbook;

namespace {

// The block's nine doubles in their stored order.
double LottoPrintOptions::*const kOptionDoubles[] = {
    &LottoPrintOptions::dNum1X,    &LottoPrintOptions::dPaperShift, &LottoPrintOptions::dNum1Y,
    &LottoPrintOptions::dGameGapX, &LottoPrintOptions::dGameGapY,   &LottoPrintOptions::dCellGapX,
    &LottoPrintOptions::dCellGapY, &LottoPrintOptions::dBoxWidth,   &LottoPrintOptions::dBoxHeight,
};
// Nine doubles of 8 bytes end at offset 72, where the orientation byte follows. The assertion
// stops the build if the member table grows or shrinks without this offset, since stored blocks
// would then be read at the wrong places.
constexpr size_t kOrientationOffset = 72;
static_assert(sizeof(kOptionDoubles) / sizeof(kOptionDoubles[0]) * 8 == kOrientationOffset);

// The bits are taken out by shifts, lowest byte first, so the stored order does not depend on the
// host's byte order. GetDouble is the exact reverse.
void PutDouble(uint8_t* at, double value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 8; ++i) at[i] = static_cast<uint8_t>(bits >> (8 * i));
}

double GetDouble(const uint8_t* at) {
  uint64_t bits = 0;
  // Each byte is widened before the shift; shifting a plain int by 32 or more would be undefined.
  for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(at[i]) << (8 * i);
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// "%.1f" in the C notation: cells are read back by every locale alike.
std::u16string Fixed1(double value) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 1);
  // The conversion fails when the text does not fit the 64 characters, as with 1e300, which needs
  // 301 digits before the point. Such a value is written as "0.0".
  if (ec != std::errc()) return u"0.0";
  return std::u16string(buf, end);
}

std::u16string Int(int value) {
  std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

// A null text from the sheet becomes an empty string, so callers need only test for emptiness.
std::u16string CellText(const wb::Sheet& sheet, int row, int col) {
  const char16_t* text = sheet.readStr(row, col);
  return text ? std::u16string(text) : std::u16string();
}

std::u16string CellText(const wb::Sheet& sheet, SlipCell cell) { return CellText(sheet, cell.row, cell.col); }

// Only the letters A to Z are folded, independent of locale. The lengths are compared first, so
// the loop stays inside both texts.
bool EqualsNoCase(const std::u16string& a, const char16_t* b) {
  size_t n = std::char_traits<char16_t>::length(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x - u'A' + u'a');
    if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y - u'A' + u'a');
    if (x != y) return false;
  }
  return true;
}

// The sheet scale: a number cell as it is, a text cell as the number it
// holds; anything else (a missing cell) the start value 1.0.
double ReadSheetScale(const wb::Sheet& sheet) {
  const SlipCell c = slip_cells::kSheetScale;
  switch (sheet.cellType(c.row, c.col)) {
    case wb::CellType::Number:
      return sheet.readNum(c.row, c.col);
    case wb::CellType::String: {
      std::u16string text = CellText(sheet, c);
      if (!text.empty()) return TtoF(text.c_str(), FALSE);
      return 1.0;
    }
    default:
      return 1.0;
  }
}

// The workbook of `path` loaded, or null (missing file, unreadable book,
// no sheet).
std::unique_ptr<wb::Book> OpenLayoutBook(const std::u16string& path) {
  if (!FILEEXISTS_W(path.c_str())) return nullptr;
  std::unique_ptr<wb::Book> book = wb::Book::CreateForPath(path);
  // Demanding at least one sheet here is what lets LayoutSheet fall back to sheet 0.
  if (!book || !book->load(path) || book->sheetCount() < 1) return nullptr;
  return book;
}

// The title is converted before the search, so kind "6/45" looks for the sheet "6-45".
wb::Sheet* LayoutSheet(const wb::Book& book, const std::u16string& kindTitle) {
  wb::Sheet* sheet = book.findSheet(SlipSheetName(kindTitle), true);
  return sheet ? sheet : book.sheet(0);
}

}  // namespace

// ---- print options

std::array<uint8_t, kPrintOptionsBytes> PrintOptionsToBytes(const LottoPrintOptions& options) {
  std::array<uint8_t, kPrintOptionsBytes> bytes{};
  size_t at = 0;
  for (auto member : kOptionDoubles) {
    PutDouble(bytes.data() + at, options.*member);
    at += 8;
  }
  bytes[kOrientationOffset] = options.nOrientation;
  std::memcpy(bytes.data() + kOrientationOffset + 1, options.reserved, sizeof options.reserved);
  return bytes;
}

// The stored bytes are laid over the current options' own bytes, and the whole block is then
// decoded. A short value thus changes only what it covers: 16 bytes replace dNum1X and
// dPaperShift, and the other fields decode to what they were.
bool ApplyPrintOptionsBytes(LottoPrintOptions& options, const uint8_t* data, size_t size) {
  if (!data || size == 0 || size > kPrintOptionsBytes) return false;
  std::array<uint8_t, kPrintOptionsBytes> bytes = PrintOptionsToBytes(options);
  std::memcpy(bytes.data(), data, size);
  size_t at = 0;
  for (auto member : kOptionDoubles) {
    options.*member = GetDouble(bytes.data() + at);
    at += 8;
  }
  options.nOrientation = bytes[kOrientationOffset];
  std::memcpy(options.reserved, bytes.data() + kOrientationOffset + 1, sizeof options.reserved);
  return true;
}

// A fresh block supplies the defaults, and what must survive is copied into it before the
// assignment. Besides the orientation, the reserved bytes are kept too.
void ResetPrintOptions(LottoPrintOptions& options) {
  LottoPrintOptions defaults;
  defaults.nOrientation = options.nOrientation;
  std::memcpy(defaults.reserved, options.reserved, sizeof defaults.reserved);
  options = defaults;
}

// ---- cell texts

std::u16string FormatSlipPoint(const FPoint_s& p) { return Fixed1(p.x) + u" , " + Fixed1(p.y); }
std::u16string FormatSlipSize(const FSize_s& s) { return Fixed1(s.cx) + u" x " + Fixed1(s.cy); }
// Width and height are written in place of right and bottom: left 100, top 200, right 400, bottom
// 250 gives "100.0, 200.0, 300.0 x 50.0". The height is written without a sign, so a bottom less
// than the top also gives a positive number.
std::u16string FormatSlipRect(const tagFRECT& r) {
  return Fixed1(r.left) + u", " + Fixed1(r.top) + u", " + Fixed1(r.right - r.left) + u" x " +
         Fixed1(std::fabs(r.bottom - r.top));
}

bool ParseSlipPoint(const std::u16string& text, FPoint_s* out) {
  return Str2FPoint(text.c_str(), out, u',', nullptr) == 1;
}
bool ParseSlipSize(const std::u16string& text, FSize_s* out) {
  return Str2FSize(text.c_str(), out, u',', nullptr) == 1;
}
bool ParseSlipRect(const std::u16string& text, tagFRECT* out) {
  return Str2FRect(text.c_str(), out, u',', nullptr) == 1;
}

// Excel does not allow '/' in a sheet name, so titles have to be converted both when a sheet is
// named and when it is looked up.
std::u16string SlipSheetName(const std::u16string& kindTitle) {
  std::u16string name = kindTitle;
  for (char16_t& c : name)
    if (c == u'/') c = u'-';
  return name;
}

// ---- the sheet

void ReadSlipLayoutSheet(const wb::Sheet& sheet, LottoSlipLayout& layout) {
  using namespace slip_cells;
  layout.szTitle1 = CellText(sheet, kTitle1);
  layout.szTitle2 = CellText(sheet, kTitle2);
  // The sheet scale has to be read before the rows below, because the background row may fall back
  // to it for the automatic scale.
  layout.dSheetScale = ReadSheetScale(sheet);
  ParseSlipRect(CellText(sheet, kAdArea), &layout.rcAdArea);
  ParseSlipRect(CellText(sheet, kSecondArea), &layout.rcSecondArea);

  std::u16string grid = CellText(sheet, kGridValues);
  // Both values are zeroed first because the split runs only on a non-empty cell; otherwise the
  // numbers of the last sheet read would stay.
  layout.nGridValue1 = layout.nGridValue2 = 0;
  if (!grid.empty()) StrSplitText2Nums(grid.data(), &layout.nGridValue1, &layout.nGridValue2, nullptr, 0, u',',
                                       nullptr, nullptr);

  std::u16string box = CellText(sheet, kBoxSize);
  // Starting from 0 makes a side that is not filled in take its default. Each side falls back on
  // its own: w = 3 with h = 0 gives a box of 3 by 4.
  double w = 0, h = 0;
  StrSplitText2Float(box.c_str(), &w, &h, u'x');
  layout.dBoxWidth = w > 0 ? w : 2.0;
  layout.dBoxHeight = h > 0 ? h : 4.0;

  // All slots go back to their defaults, row -1 included, so a sheet with fewer areas leaves
  // nothing of the one read before it.
  for (LottoGameArea& area : layout.areas) area = LottoGameArea{};
  layout.nAreaCount = 0;
  if (sheet.lastRow() <= kAreaFirstRow) return;
  // The last row is an exclusive bound: with lastRow() at 23, rows 17 to 22 are read. Reading also
  // ends once five areas are filled, so a background row must come before that point to be seen.
  for (int row = kAreaFirstRow; row < sheet.lastRow() && layout.nAreaCount < kMaxSlipAreas; ++row) {
    if (EqualsNoCase(CellText(sheet, row, kAreaKindCol), kBackground)) {
      ParseSlipPoint(CellText(sheet, row, kAreaPosCol), &layout.bgPos);
      ParseSlipSize(CellText(sheet, row, kAreaSizeCol), &layout.bgSize);
      // A background 10500 wide gives 21000 / 10500 = 2.0. A width of 0 or less uses the sheet
      // scale, which also avoids a division by 0.
      layout.dAutoScale = layout.bgSize.cx > 0 ? kA4Width / layout.bgSize.cx : layout.dSheetScale;
      continue;
    }
    // The slot is taken before the texts are parsed, so a row with unreadable cells still counts
    // as an area and the indexes keep following the row order.
    LottoGameArea& area = layout.areas[layout.nAreaCount++];
    ParseSlipPoint(CellText(sheet, row, kAreaPosCol), &area.pos);
    ParseSlipSize(CellText(sheet, row, kAreaSizeCol), &area.size);
    ParseSlipPoint(CellText(sheet, row, kAreaPoint2Col), &area.point2);
    ParseSlipPoint(CellText(sheet, row, kAreaOffsetCol), &area.offset);
    // WriteSlipLayoutSheet uses this row to put the area back where it came from, even when the
    // background row stands between areas.
    area.row = row;
  }
}

bool WriteSlipLayoutSheet(wb::Sheet& sheet, const LottoSlipLayout& layout, bool whole) {
  using namespace slip_cells;
  bool ok = true;
  // The write stands before "&& ok" on purpose: every cell is still attempted after a failure,
  // while the result stays false. In the other order the first failure would skip all later
  // writes.
  auto put = [&](int row, int col, const std::u16string& text) { ok = sheet.writeStr(row, col, text) && ok; };
  if (whole) {
    put(kTitle1.row, kTitle1.col, layout.szTitle1);
    put(kTitle2.row, kTitle2.col, layout.szTitle2);
    ok = sheet.writeNum(kSheetScale.row, kSheetScale.col, layout.dSheetScale) && ok;
    put(kGridValues.row, kGridValues.col, Int(layout.nGridValue1) + u"," + Int(layout.nGridValue2));
    put(kTemplateBackgroundRow, kAreaKindCol, kBackground);
    put(kTemplateBackgroundRow, kAreaPosCol, FormatSlipPoint(layout.bgPos));
    put(kTemplateBackgroundRow, kAreaSizeCol, FormatSlipSize(layout.bgSize));
  }
  put(kAdArea.row, kAdArea.col, FormatSlipRect(layout.rcAdArea));
  put(kSecondArea.row, kSecondArea.col, FormatSlipRect(layout.rcSecondArea));
  put(kBoxSize.row, kBoxSize.col, FormatSlipSize(FSize_s{layout.dBoxWidth, layout.dBoxHeight}));
  const int count = layout.nAreaCount < kMaxSlipAreas ? layout.nAreaCount : kMaxSlipAreas;
  for (int i = 0; i < count; ++i) {
    const LottoGameArea& area = layout.areas[i];
    // An area read from a sheet returns to its own row; one made in code goes to 18 + i, so i = 2
    // lands in row 20.
    const int row = area.row >= 0 ? area.row : kTemplateAreaFirstRow + i;
    // The kind letter, A for i = 0 up to E for i = 4, is written only for areas that have no sheet
    // row yet. The kind text of a row read from a sheet is left alone.
    if (whole && area.row < 0) put(row, kAreaKindCol, std::u16string(1, static_cast<char16_t>(u'A' + i)));
    put(row, kAreaPosCol, FormatSlipPoint(area.pos));
    put(row, kAreaSizeCol, FormatSlipSize(area.size));
    put(row, kAreaPoint2Col, FormatSlipPoint(area.point2));
    put(row, kAreaOffsetCol, FormatSlipPoint(area.offset));
  }
  return ok;
}

// ---- load, save, query

bool SlipSettings::LoadSlipLayout(const std::u16string& path, const std::u16string& kindTitle) {
  // The count is cleared before the file is opened, so after a failed load GetSlipLayout answers
  // from the print options even with useWorkbook set. The other layout fields keep their earlier
  // values.
  m_layout.nAreaCount = 0;
  m_layout.szPath = path;
  std::unique_ptr<wb::Book> book = OpenLayoutBook(path);
  if (!book) return false;
  ReadSlipLayoutSheet(*LayoutSheet(*book, kindTitle), m_layout);
  // The layout query and the save both take the box size from the options, so the sheet's size has
  // to be copied there to have an effect.
  m_options.dBoxWidth = m_layout.dBoxWidth;
  m_options.dBoxHeight = m_layout.dBoxHeight;
  return true;
}

bool SlipSettings::SaveSlipLayout(const std::u16string& path, const std::u16string& kindTitle) {
  // The book is loaded again from disk and only the editable cells are overwritten, so the titles,
  // sheet scale and grid values stay as the file has them.
  std::unique_ptr<wb::Book> book = OpenLayoutBook(path);
  if (!book) return false;
  // The box size in use is the options' one (the list and edits 3999/3004 change it).
  LottoSlipLayout layout = m_layout;
  layout.dBoxWidth = m_options.dBoxWidth;
  layout.dBoxHeight = m_options.dBoxHeight;
  // A failed write returns before the save, so a half-updated layout is not stored.
  if (!WriteSlipLayoutSheet(*LayoutSheet(*book, kindTitle), layout, false)) return false;
  return book->save(path);
}

int SlipSettings::GetSlipLayout(double* x, double* y, double* x2, double* y2, double* gameGapX, double* gameGapY,
                                double* areaWidth, double* areaHeight, double* cellGapX, double* cellGapY,
                                double* boxWidth, double* boxHeight, int index, int useWorkbook) const {
  auto set = [](double* out, double value) {
    if (out) *out = value;
  };
  const LottoPrintOptions& o = m_options;
  // The index is checked against the array size as well as the count, so the area access below
  // stays in bounds. Any index that fails gets the unscaled options, not an error.
  if (useWorkbook && index >= 0 && index < m_layout.nAreaCount && index < kMaxSlipAreas) {
    // One scale applies to positions, sizes and spacings alike, so the slip keeps its proportions.
    // The offset is added before scaling: with s = 2, offset 10 and position 300 give x = 620.
    const double s = m_bAutoScale ? m_layout.dAutoScale : m_layout.dSheetScale;
    const LottoGameArea& a = m_layout.areas[index];
    set(areaWidth, s * a.size.cx);
    set(areaHeight, s * a.size.cy);
    set(x, s * (a.offset.x + a.pos.x));
    set(y, s * (a.offset.y + a.pos.y));
    set(x2, s * (a.offset.x + a.point2.x));
    set(y2, s * (a.offset.y + a.point2.y));
    set(cellGapX, s * o.dCellGapX);
    set(cellGapY, s * o.dCellGapY);
    set(boxWidth, s * o.dBoxWidth);
    set(boxHeight, s * o.dBoxHeight);
    set(gameGapX, s * o.dGameGapX);
    set(gameGapY, s * o.dGameGapY);
    return 1;
  }
  set(gameGapX, o.dGameGapX);
  set(gameGapY, o.dGameGapY);
  set(cellGapX, o.dCellGapX);
  set(cellGapY, o.dCellGapY);
  set(boxWidth, o.dBoxWidth);
  set(boxHeight, o.dBoxHeight);
  set(x, o.dNum1X);
  set(y, o.dNum1Y);
  // The special-number point and the area size are not set on this path, so a fresh SlipGeometry
  // keeps 0 in them. Both paths return 1, so the result does not tell which one answered.
  return 1;
}

int SlipSettings::GetSlipLayout(SlipGeometry& g, int index, int useWorkbook) const {
  return GetSlipLayout(&g.x, &g.y, &g.x2, &g.y2, &g.gameGapX, &g.gameGapY, &g.areaWidth, &g.areaHeight, &g.cellGapX,
                       &g.cellGapY, &g.boxWidth, &g.boxHeight, index, useWorkbook);
}

// Edits change only the values in memory; SaveSlipLayout is what brings them into the workbook. A
// row or column without a meaning changes nothing and returns false.
bool SlipSettings::ApplyLayoutEdit(int rowNum, int column, double value) {
  LottoSlipLayout& l = m_layout;
  if (rowNum == 1) {
    if (column == 7) {
      // The box size goes to both places: the query and the save use the options' copy, and the
      // layout's copy is kept equal to it.
      m_options.dBoxWidth = l.dBoxWidth = value;
      return true;
    }
    if (column == 8) {
      m_options.dBoxHeight = l.dBoxHeight = value;
      return true;
    }
    return false;
  }
  if (rowNum == 2) {
    tagFRECT& r = l.rcAdArea;
    // Width and height are taken before the switch because moving an edge would change them. With
    // left 100 and right 400, a new X of 150 moves right to 450, so the box shifts without being
    // resized.
    const double width = r.right - r.left;
    const double height = std::fabs(r.bottom - r.top);
    switch (column) {
      case 5: r.left = value, r.right = value + width; return true;
      case 6: r.top = value, r.bottom = value + height; return true;
      case 7: r.right = r.left + value; return true;
      case 8: r.bottom = r.top + value; return true;
      default: return false;
    }
  }
  // Rows 3 to 7 map to areas 0 to 4; the upper bound keeps the index inside the array, so row 8 is
  // refused.
  if (rowNum >= 3 && rowNum < 3 + kMaxSlipAreas) {
    LottoGameArea& a = l.areas[rowNum - 3];
    switch (column) {
      case 5: a.pos.x = value; return true;
      case 6: a.pos.y = value; return true;
      case 7: a.size.cx = value; return true;
      case 8: a.size.cy = value; return true;
      case 9: a.offset.x = value; return true;
      case 10: a.offset.y = value; return true;
      default: return false;
    }
  }
  return false;
}

// ---- cells of a number grid

void CalcSlipCellRect(int n, const RECT& area, int rows, int cols, int boxWidth, int boxHeight, RECT* out,
                      int direction) {
  if (!out) return;
  // A grid without rows or columns has no cells (and must not divide by 0).
  if (rows <= 0 || cols <= 0 || n < 1) {
    *out = RECT{0, 0, 0, 0};
    return;
  }
  // Integer division drops the remainder: a width of 1000 over 7 columns gives cells of 142, and
  // the last 6 units at the right edge stay unused.
  const int cellW = (area.right - area.left) / cols;
  const int cellH = std::abs(area.bottom - area.top) / rows;
  // Numbers start at 1, cells at 0, and the grid fills row by row: in 7 columns number 10 is in
  // column 2 of row 1, both counted from 0.
  const int c = (n - 1) % cols;
  const int r = (n - 1) / cols;
  out->left = area.left + c * cellW + boxHeight / 2;
  out->right = out->left + cellW - boxHeight;
  // The sign decides which way later rows go. With top 2000, cell height 100 and box width 20, row
  // 1 has its top at 1890 for a negative direction and at 2090 otherwise.
  out->top = direction < 0 ? area.top - r * cellH - boxWidth / 2 : area.top + r * cellH - boxWidth / 2;
  out->bottom = out->top - (cellH - boxWidth) + boxWidth;
}

}  // namespace murvane

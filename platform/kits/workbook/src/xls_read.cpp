// Reading a binary (.xls) workbook through freexl: sheet names, cell values
// and their types. freexl gives no fonts, formats, widths or merges; dates come
// as texts and are made serial numbers with a date format here.
#include <freexl.h>

#include <charconv>
#include <cstring>

#include "internal.h"

namespace platform::workbook::detail {

namespace {

bool Num(const char* s, size_t pos, size_t len, int* v) {
  if (std::strlen(s) < pos + len) return false;
  auto r = std::from_chars(s + pos, s + pos + len, *v);
  return r.ec == std::errc() && r.ptr == s + pos + len;
}

// "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" or "HH:MM:SS" as a serial; -1 if not.
double SerialOf(const char* s, int type) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
  if (type == FREEXL_CELL_TIME) {
    if (!Num(s, 0, 2, &h) || !Num(s, 3, 2, &mi) || !Num(s, 6, 2, &se)) return -1;
    return DatePack(0, 0, 0, h, mi, se);
  }
  if (!Num(s, 0, 4, &y) || !Num(s, 5, 2, &mo) || !Num(s, 8, 2, &d)) return -1;
  if (type == FREEXL_CELL_DATETIME && (!Num(s, 11, 2, &h) || !Num(s, 14, 2, &mi) || !Num(s, 17, 2, &se)))
    return -1;
  return DatePack(y, mo, d, h, mi, se);
}

}  // namespace

bool ReadXls(BookData& b, const std::string& path) {
  const void* h = nullptr;
  if (freexl_open(path.c_str(), &h) != FREEXL_OK || !h) {
    if (h) freexl_close(h);
    return b.fail(Error::BadPackage, "damaged or unreadable binary workbook");
  }
  struct Closer {
    const void* h;
    ~Closer() { freexl_close(h); }
  } closer{h};

  unsigned int info = 0;
  if (freexl_get_info(h, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
    return b.fail(Error::Unsupported, "password-protected binary workbook");
  unsigned int count = 0;
  if (freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
    return b.fail(Error::BadPackage, "damaged binary workbook");
  if (count > static_cast<unsigned>(kMaxSheets)) return b.fail(Error::TooLarge, "too many sheets");

  int dateFmt = 0, dateTimeFmt = 0, timeFmt = 0;
  auto formatFor = [&](int type) {
    int* slot = type == FREEXL_CELL_DATE ? &dateFmt : type == FREEXL_CELL_DATETIME ? &dateTimeFmt : &timeFmt;
    if (!*slot) {
      Format* f = b.newFormat(&BookData::formatData(b.formats[0].get()));
      BookData::formatData(f).numFmt = type == FREEXL_CELL_DATE       ? b.numFmtId(u"yyyy-mm-dd")
                                       : type == FREEXL_CELL_DATETIME ? b.numFmtId(u"yyyy-mm-dd hh:mm:ss")
                                                                      : kNumTimeSec;
      *slot = BookData::formatData(f).index;
    }
    return static_cast<uint32_t>(*slot);
  };

  for (unsigned int i = 0; i < count; ++i) {
    const char* name = nullptr;
    if (freexl_get_worksheet_name(h, static_cast<unsigned short>(i), &name) != FREEXL_OK)
      return b.fail(Error::BadPackage, "damaged sheet directory");
    std::u16string sheetName = Utf8To16(name ? name : "");
    if (sheetName.empty()) sheetName = u"Sheet" + Utf8To16(std::to_string(i + 1));
    Sheet* sheet = b.newSheet(sheetName, -1);
    SheetData& sd = BookData::sheetData(sheet);
    if (freexl_select_active_worksheet(h, static_cast<unsigned short>(i)) != FREEXL_OK)
      return b.fail(Error::BadPackage, "damaged sheet");
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_worksheet_dimensions(h, &rows, &cols) != FREEXL_OK) return b.fail(Error::BadPackage, "damaged sheet");
    if (rows > static_cast<unsigned>(kMaxRows) || cols > kMaxCols) return b.fail(Error::TooLarge, "sheet too large");
    for (unsigned int r = 0; r < rows; ++r) {
      for (unsigned short c = 0; c < cols; ++c) {
        FreeXL_CellValue v{};
        if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK) continue;
        if (v.type == FREEXL_CELL_NULL) continue;
        if (b.cellCount >= kMaxCellsPerBook) return b.fail(Error::TooLarge, "too many cells in the workbook");
        Cell cell;
        switch (v.type) {
          case FREEXL_CELL_INT:
            cell.kind = kNumber;
            cell.v.num = v.value.int_value;
            break;
          case FREEXL_CELL_DOUBLE:
            cell.kind = kNumber;
            cell.v.num = v.value.double_value;
            break;
          case FREEXL_CELL_TEXT:
          case FREEXL_CELL_SST_TEXT:
            cell.kind = kString;
            cell.v.str = b.intern(Utf8To16(v.value.text_value ? v.value.text_value : ""));
            break;
          case FREEXL_CELL_DATE:
          case FREEXL_CELL_DATETIME:
          case FREEXL_CELL_TIME: {
            const double serial = v.value.text_value ? SerialOf(v.value.text_value, v.type) : -1;
            if (serial >= 0) {
              cell.kind = kNumber;
              cell.v.num = serial;
              cell.format = formatFor(v.type);
            } else {
              cell.kind = kString;
              cell.v.str = b.intern(Utf8To16(v.value.text_value ? v.value.text_value : ""));
            }
            break;
          }
          default:
            continue;
        }
        Cell& dst = sd.cellAt(static_cast<int>(r), c);
        const uint16_t col = dst.col;
        dst = cell;
        dst.col = col;
      }
    }
  }
  return true;
}

}  // namespace platform::workbook::detail

// Print presets in PRINT_CFG of the settings database and in WX_PRINT_CFG of
// the company's MySQL database.
#include "print_option.h"

#include <mysql.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "mysql_stmt.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/kits/propgrid/propgrid_item.h"
#include "settings_db_sqlite.h"
#include "str_geometry.h"
#include "str_number.h"

using kv_settings::Statement;

namespace {

TCHAR** TextSlots(print_option_s* o, int i) {
  TCHAR** slots[] = {&o->device_name, &o->title, &o->description, &o->header_text, &o->footer_text, &o->demo_text};
  return slots[i];
}
constexpr int kTextCount = 6;

void ReleaseTexts(print_option_s* o) {
  for (int i = 0; i < kTextCount; ++i) {
    TCHAR** slot = TextSlots(o, i);
    free(*slot);
    *slot = nullptr;
  }
}

// Composite columns as the tables hold them.
std::string PairText(const int v[2]) { return platform::StrFormatA("%d, %d", v[0], v[1]); }
std::string Float4Text(const double v[4]) {
  return platform::StrFormatA("%.2f,%.2f,%.2f,%.2f", v[0], v[1], v[2], v[3]);
}
std::string FontSizesText(const int v[4]) { return platform::StrFormatA("%d, %d,%d, %d", v[0], v[1], v[2], v[3]); }

void ReadPair(const char* text, int out[2]) {
  SIZE sz{};
  Str2SizeA(text, &sz, nullptr, nullptr, ',', nullptr);
  out[0] = sz.cx;
  out[1] = sz.cy;
}

void ReadMargins(const char* text, double out[4]) {
  tagFRECT r{};
  Str2FRectA(text, &r, ',', nullptr);
  out[0] = r.left;
  out[1] = r.top;
  out[2] = r.right;
  out[3] = r.bottom;
}

}  // namespace

void GfxClearPrintOption(print_option_s* option, BOOL setDefaults, BOOL releaseTexts) {
  if (!option) return;
  if (releaseTexts) ReleaseTexts(option);
  memset(static_cast<void*>(option), 0, sizeof(*option));
  if (!setDefaults) return;
  print_option_s& o = *option;
  o.print_copies = 3;
  o.printer_resolution = 203;
  o.grid_row_height = 10.0;
  o.print_scale = 1.0;
  o.print_page_gap = 2.0;
  o.printer_type = 2;
  const double gridCols[4] = {58.0, 63.0, 58.0, 0.0};
  const double innerCols[4] = {35.0, 12.0, 0.0, 0.0};
  const double innerRows[4] = {8.0, 0.0, 0.0, 0.0};
  const double margins[4] = {16.0, 13.0, 15.0, 14.0};
  for (int i = 0; i < 4; ++i) {
    o.grid_cols[i] = gridCols[i];
    o.inner_table_cols[i] = innerCols[i];
    o.inner_table_rows[i] = innerRows[i];
    o.page_margin[i] = margins[i];
    o.font_sizes[i] = 7;
  }
  o.grid_size[0] = 3;
  o.grid_size[1] = 27;
  o.paper_size[0] = 210;
  o.paper_size[1] = 297;
  o.start_pos[0] = 1;
  o.start_pos[1] = 1;
}

void GfxCopyPrintOption(print_option_s* target, const print_option_s* source) {
  if (!target || !source || target == source) return;
  double margins[4];
  memcpy(margins, target->page_margin, sizeof(margins));
  TCHAR* oldTexts[kTextCount];
  for (int i = 0; i < kTextCount; ++i) oldTexts[i] = *TextSlots(target, i);
  memcpy(static_cast<void*>(target), source, sizeof(*target));
  memcpy(target->page_margin, margins, sizeof(margins));
  for (int i = 0; i < kTextCount; ++i) {
    free(oldTexts[i]);
    const TCHAR* src = *TextSlots(const_cast<print_option_s*>(source), i);
    *TextSlots(target, i) = src ? kv_settings::HeapText(src) : nullptr;
  }
}

int GfxLoadPrintOption(sqlite3* db, int comIdx, int idx, int presetIdx, print_option_s* option) {
  if (!db || !option) return 0;
  std::string sql =
      "SELECT idx, preset_idx, device_name, title, print_scale, printer_type, print_page_gap, printer_resolution, "
      "paper_size, grid_size, start_pos, page_margin, grid_cols, inner_table_rows, inner_table_cols, font_sizes "
      "FROM PRINT_CFG WHERE 1 = 1";
  if (comIdx >= 1) sql += " AND com_idx = ?1";
  if (idx > 0)
    sql += " AND idx = ?2";
  else if (presetIdx > 0)
    sql += " AND preset_idx = ?3";
  sql += " ORDER BY com_idx, idx LIMIT 1";
  Statement q(db, sql.c_str());
  if (comIdx >= 1) q.BindInt(1, comIdx);
  if (idx > 0)
    q.BindInt(2, idx);
  else if (presetIdx > 0)
    q.BindInt(3, presetIdx);

  option->com_idx = comIdx;
  ReleaseTexts(option);
  int loaded = 0;
  if (q.ok() && q.Step() == SQLITE_ROW) {
    print_option_s& o = *option;
    loaded = static_cast<int>(q.ColumnInt(0));
    o.idx = loaded;
    o.preset_idx = static_cast<int>(q.ColumnInt(1));
    o.device_name = q.ColumnHeapText(2);
    o.title = q.ColumnHeapText(3);
    o.print_scale = q.ColumnDouble(4);
    o.printer_type = static_cast<BYTE>(q.ColumnInt(5));
    o.print_page_gap = q.ColumnDouble(6);
    o.printer_resolution = static_cast<int>(q.ColumnInt(7));
    ReadPair(q.ColumnBytes(8), o.paper_size);
    ReadPair(q.ColumnBytes(9), o.grid_size);
    ReadPair(q.ColumnBytes(10), o.start_pos);
    ReadMargins(q.ColumnBytes(11), o.page_margin);
    Str2Float4A(q.ColumnBytes(12), o.grid_cols, ',');
    Str2Float4A(q.ColumnBytes(13), o.inner_table_rows, ',');
    Str2Float4A(q.ColumnBytes(14), o.inner_table_cols, ',');
    Str2Num4A(q.ColumnBytes(15), o.font_sizes, ',');
    o.changed = 0;
  }
  // A row without a usable index counts as none. Its texts were just loaded,
  // so the reset releases them too.
  if (loaded < 1) {
    GfxClearPrintOption(option, TRUE, TRUE);
    loaded = 0;
  }
  return loaded;
}

int GfxSavePrintOption(sqlite3* db, int comIdx, print_option_s* option, int* resultCode) {
  if (resultCode) *resultCode = 1;
  if (!db || !option || comIdx < 1) return 0;
  print_option_s& o = *option;
  kv_settings::Savepoint tx(db);
  int rc = tx.startResult();
  // The index counts per company, so both lookups stay inside the company.
  int found = 0;
  if (rc == SQLITE_OK && (o.idx > 0 || o.preset_idx >= 1)) {
    Statement q(db, o.idx > 0 ? "SELECT idx FROM PRINT_CFG WHERE com_idx = ? AND idx = ? LIMIT 1"
                              : "SELECT idx FROM PRINT_CFG WHERE com_idx = ? AND preset_idx = ? "
                                "ORDER BY idx LIMIT 1");
    q.BindInt(1, comIdx);
    q.BindInt(2, o.idx > 0 ? o.idx : o.preset_idx);
    int step = q.Step();
    if (step == SQLITE_ROW)
      found = static_cast<int>(q.ColumnInt(0));
    else if (step != SQLITE_DONE)
      rc = step;
  }
  int newIdx = found;
  if (rc == SQLITE_OK && !found) {
    Statement q(db, "SELECT COALESCE(MAX(idx), 0) + 1 FROM PRINT_CFG WHERE com_idx = ?");
    q.BindInt(1, comIdx);
    int step = q.Step();
    if (step == SQLITE_ROW)
      newIdx = static_cast<int>(q.ColumnInt(0));
    else
      rc = step;
  }
  if (rc == SQLITE_OK) {
    Statement s(db, found ? "UPDATE PRINT_CFG SET preset_idx = ?3, device_name = ?4, title = ?5, description = ?6, "
                            "header_text = ?7, footer_text = ?8, demo_text = ?9, paper_size = ?10, grid_size = ?11, "
                            "start_pos = ?12, page_margin = ?13, grid_cols = ?14, inner_table_rows = ?15, "
                            "inner_table_cols = ?16, font_sizes = ?17, grid_row_height = ?18, print_copies = ?19, "
                            "max_text_length = ?20, print_scale = ?21, print_page_gap = ?22, "
                            "print_with_demo_text = ?23, printer_type = ?24, printer_resolution = ?25 "
                            "WHERE com_idx = ?1 AND idx = ?2"
                          : "INSERT INTO PRINT_CFG (com_idx, idx, preset_idx, device_name, title, description, "
                            "header_text, footer_text, demo_text, paper_size, grid_size, start_pos, page_margin, "
                            "grid_cols, inner_table_rows, inner_table_cols, font_sizes, grid_row_height, "
                            "print_copies, max_text_length, print_scale, print_page_gap, print_with_demo_text, "
                            "printer_type, printer_resolution) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, "
                            "?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23, ?24, ?25)");
    s.BindInt(1, comIdx);
    s.BindInt(2, newIdx);
    s.BindInt(3, found ? o.preset_idx : newIdx);
    s.BindText(4, o.device_name);
    s.BindText(5, o.title);
    s.BindText(6, o.description);
    s.BindText(7, o.header_text);
    s.BindText(8, o.footer_text);
    s.BindText(9, o.demo_text);
    s.BindUtf8(10, PairText(o.paper_size));
    s.BindUtf8(11, PairText(o.grid_size));
    s.BindUtf8(12, PairText(o.start_pos));
    s.BindUtf8(13, Float4Text(o.page_margin));
    s.BindUtf8(14, Float4Text(o.grid_cols));
    s.BindUtf8(15, Float4Text(o.inner_table_rows));
    s.BindUtf8(16, Float4Text(o.inner_table_cols));
    s.BindUtf8(17, FontSizesText(o.font_sizes));
    s.BindDouble(18, o.grid_row_height);
    s.BindInt(19, o.print_copies);
    s.BindInt(20, o.max_text_length);
    s.BindDouble(21, o.print_scale);
    s.BindDouble(22, o.print_page_gap);
    s.BindInt(23, o.print_with_demo_text);
    s.BindInt(24, o.printer_type);
    s.BindInt(25, o.printer_resolution);
    rc = s.Exec();
  }
  if (rc == SQLITE_OK) rc = tx.Commit();
  if (resultCode) *resultCode = rc;
  if (rc != SQLITE_OK) return 0;
  if (!found) {
    o.idx = newIdx;
    o.preset_idx = newIdx;
  }
  o.com_idx = comIdx;
  o.changed = 0;
  return 1;
}

// ---------------------------------------------------------------- MySQL

namespace {

using kv_mysql::IntParam;
using kv_mysql::Param;
using kv_mysql::Row;
using kv_mysql::TextParam;

// Every column, in the order FillFromRow reads them.
constexpr const char* kMyColumns =
    "idx, com_idx, preset_idx, device_name, title, description, header_text, footer_text, demo_text, paper_size, "
    "grid_size, start_pos, page_margin, grid_cols, inner_table_rows, inner_table_cols, font_sizes, grid_row_height, "
    "print_copies, max_text_length, print_scale, print_page_gap, print_with_demo_text, printer_type, "
    "printer_resolution";
enum MyColumn {
  kIdx, kComIdx, kPresetIdx, kDeviceName, kTitle, kDescription, kHeader, kFooter, kDemo, kPaperSize, kGridSize,
  kStartPos, kPageMargin, kGridCols, kInnerRows, kInnerCols, kFontSizes, kRowHeight, kCopies, kMaxTextLength,
  kScale, kPageGap, kWithDemo, kPrinterType, kResolution, kMyColumnCount
};

TCHAR* HeapOf(const kv_mysql::Value& v) {
  return v ? kv_settings::HeapText(platform::Utf8ToWide(*v)) : nullptr;
}
const char* BytesOf(const kv_mysql::Value& v) { return v ? v->c_str() : ""; }
int IntOf(const kv_mysql::Value& v) { return static_cast<int>(kv_mysql::Number(v)); }

// The row's values into the preset; its texts must have been released.
void FillFromRow(const Row& r, print_option_s* option) {
  print_option_s& o = *option;
  o.idx = IntOf(r[kIdx]);
  o.com_idx = IntOf(r[kComIdx]);
  o.preset_idx = IntOf(r[kPresetIdx]);
  o.device_name = HeapOf(r[kDeviceName]);
  o.title = HeapOf(r[kTitle]);
  o.description = HeapOf(r[kDescription]);
  o.header_text = HeapOf(r[kHeader]);
  o.footer_text = HeapOf(r[kFooter]);
  o.demo_text = HeapOf(r[kDemo]);
  ReadPair(BytesOf(r[kPaperSize]), o.paper_size);
  ReadPair(BytesOf(r[kGridSize]), o.grid_size);
  ReadPair(BytesOf(r[kStartPos]), o.start_pos);
  ReadMargins(BytesOf(r[kPageMargin]), o.page_margin);
  Str2Float4A(BytesOf(r[kGridCols]), o.grid_cols, ',');
  Str2Float4A(BytesOf(r[kInnerRows]), o.inner_table_rows, ',');
  Str2Float4A(BytesOf(r[kInnerCols]), o.inner_table_cols, ',');
  Str2Num4A(BytesOf(r[kFontSizes]), o.font_sizes, ',');
  o.grid_row_height = kv_mysql::Real(r[kRowHeight]);
  o.print_copies = IntOf(r[kCopies]);
  o.max_text_length = IntOf(r[kMaxTextLength]);
  o.print_scale = kv_mysql::Real(r[kScale]);
  o.print_page_gap = kv_mysql::Real(r[kPageGap]);
  o.print_with_demo_text = static_cast<BYTE>(IntOf(r[kWithDemo]));
  o.printer_type = static_cast<BYTE>(IntOf(r[kPrinterType]));
  o.printer_resolution = IntOf(r[kResolution]);
  o.changed = 0;
}

std::string Utf8Of(const TCHAR* text) { return text ? platform::WideToUtf8(text) : std::string(); }

// The preset's columns from preset_idx on, in the order of the update and the insert.
void AppendValues(const print_option_s& o, bool update, std::vector<Param>* params) {
  params->push_back(TextParam(Utf8Of(o.device_name)));
  params->push_back(TextParam(Utf8Of(o.title)));
  params->push_back(TextParam(Utf8Of(o.description)));
  params->push_back(TextParam(Utf8Of(o.header_text)));
  params->push_back(TextParam(Utf8Of(o.footer_text)));
  params->push_back(TextParam(Utf8Of(o.demo_text)));
  // The company server's update has always written the paper size without the blank.
  params->push_back(TextParam(update ? platform::StrFormatA("%d,%d", o.paper_size[0], o.paper_size[1])
                                     : PairText(o.paper_size)));
  params->push_back(TextParam(PairText(o.grid_size)));
  params->push_back(TextParam(PairText(o.start_pos)));
  params->push_back(TextParam(Float4Text(o.page_margin)));
  params->push_back(TextParam(Float4Text(o.grid_cols)));
  params->push_back(TextParam(Float4Text(o.inner_table_rows)));
  params->push_back(TextParam(Float4Text(o.inner_table_cols)));
  params->push_back(TextParam(FontSizesText(o.font_sizes)));
  params->push_back(kv_mysql::DoubleParam(o.grid_row_height));
  params->push_back(IntParam(o.print_copies));
  params->push_back(IntParam(o.max_text_length));
  params->push_back(kv_mysql::DoubleParam(o.print_scale));
  params->push_back(kv_mysql::DoubleParam(o.print_page_gap));
  params->push_back(IntParam(o.print_with_demo_text));
  params->push_back(IntParam(o.printer_type));
  params->push_back(IntParam(o.printer_resolution));
}

int SaveMy(MYSQL* db, int comIdx, print_option_s& o) {
  int found = 0;
  if (o.idx > 0 || o.preset_idx > 0) {
    std::optional<Row> row;
    const bool byIdx = o.idx > 0;
    if (!kv_mysql::SelectFirstRow(db,
                                  byIdx ? "SELECT idx FROM WX_PRINT_CFG WHERE com_idx = ? AND idx = ? LIMIT 1"
                                        : "SELECT idx FROM WX_PRINT_CFG WHERE com_idx = ? AND preset_idx = ? "
                                          "ORDER BY idx LIMIT 1",
                                  {IntParam(comIdx), IntParam(byIdx ? o.idx : o.preset_idx)}, &row))
      return 0;
    if (row && !row->empty()) found = IntOf((*row)[0]);
  }
  std::vector<Param> params;
  if (found > 0) {
    params.push_back(IntParam(o.preset_idx));
    AppendValues(o, true, &params);
    params.push_back(IntParam(comIdx));
    params.push_back(IntParam(found));
    return kv_mysql::Execute(db,
                             "UPDATE WX_PRINT_CFG SET preset_idx = ?, device_name = ?, title = ?, description = ?, "
                             "header_text = ?, footer_text = ?, demo_text = ?, paper_size = ?, grid_size = ?, "
                             "start_pos = ?, page_margin = ?, grid_cols = ?, inner_table_rows = ?, "
                             "inner_table_cols = ?, font_sizes = ?, grid_row_height = ?, print_copies = ?, "
                             "max_text_length = ?, print_scale = ?, print_page_gap = ?, print_with_demo_text = ?, "
                             "printer_type = ?, printer_resolution = ? WHERE com_idx = ? AND idx = ?",
                             params)
               ? 1
               : 0;
  }
  // The new index is taken and used inside one transaction, the company's
  // rows locked, so two savers do not both take the same number.
  if (mysql_query(db, "START TRANSACTION") != 0) return 0;
  std::optional<Row> top;
  bool ok = kv_mysql::SelectFirstRow(db, "SELECT COALESCE(MAX(idx), 0) + 1 FROM WX_PRINT_CFG WHERE com_idx = ? FOR UPDATE",
                                     {IntParam(comIdx)}, &top) &&
            top && !top->empty();
  int newIdx = 0;
  if (ok) {
    newIdx = IntOf((*top)[0]);
    params.push_back(IntParam(comIdx));
    params.push_back(IntParam(newIdx));
    params.push_back(IntParam(newIdx));
    AppendValues(o, false, &params);
    ok = kv_mysql::Execute(db,
                           "INSERT INTO WX_PRINT_CFG (com_idx, idx, preset_idx, device_name, title, description, "
                           "header_text, footer_text, demo_text, paper_size, grid_size, start_pos, page_margin, "
                           "grid_cols, inner_table_rows, inner_table_cols, font_sizes, grid_row_height, print_copies, "
                           "max_text_length, print_scale, print_page_gap, print_with_demo_text, printer_type, "
                           "printer_resolution) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?, ?)",
                           params);
  }
  ok = mysql_query(db, ok ? "COMMIT" : "ROLLBACK") == 0 && ok;
  if (!ok) return 0;
  // As the settings database's save: the record now names its row, so that a
  // second save updates it instead of adding another.
  o.idx = newIdx;
  o.preset_idx = newIdx;
  o.com_idx = comIdx;
  return 1;
}

}  // namespace

int GfxLoadPrintOption2(MYSQL* db, int comIdx, int idx, int presetIdx, print_option_s* option) {
  if (!option) return 0;
  try {
    ReleaseTexts(option);
    int loaded = 0;
    if (db && comIdx >= 1) {
      std::string sql = std::string("SELECT ") + kMyColumns + " FROM WX_PRINT_CFG WHERE com_idx = ?";
      std::vector<Param> params{IntParam(comIdx)};
      if (idx > 0) {
        sql += " AND idx = ?";
        params.push_back(IntParam(idx));
      } else if (presetIdx > 0) {
        sql += " AND preset_idx = ?";
        params.push_back(IntParam(presetIdx));
      }
      sql += " ORDER BY idx LIMIT 1";
      std::optional<Row> row;
      if (kv_mysql::SelectFirstRow(db, sql.c_str(), params, &row) && row && row->size() == kMyColumnCount) {
        FillFromRow(*row, option);
        loaded = option->idx;
      }
    }
    if (loaded < 1) {
      GfxClearPrintOption(option, TRUE, TRUE);
      loaded = 0;
    }
    return loaded;
  } catch (...) {
    GfxClearPrintOption(option, TRUE, TRUE);
    return 0;
  }
}

int GfxSavePrintOption2(MYSQL* db, int comIdx, print_option_s* option, int* error) {
  if (error) *error = -1;
  if (!db || !option || comIdx < 1) return 0;
  int saved = 0;
  try {
    saved = SaveMy(db, comIdx, *option);
  } catch (...) {
    saved = 0;
  }
  if (!saved) return 0;
  option->changed = 0;
  if (error) *error = 0;
  return 1;
}

int GfxLoadPrintOptionsToGridItem(MYSQL* db, int comIdx, CXTPPropertyGridItemConstraints* choices,
                                  print_option_s* option, const TCHAR* /*reserved*/, int /*reserved2*/) {
  if (!db || !choices) return 0;
  try {
    choices->RemoveAll();
    std::string sql = std::string("SELECT ") + kMyColumns + " FROM WX_PRINT_CFG";
    std::vector<Param> params;
    if (comIdx >= 1) {
      sql += " WHERE com_idx = ?";
      params.push_back(IntParam(comIdx));
    }
    sql += " ORDER BY com_idx, idx";
    std::vector<Row> rows;
    if (!kv_mysql::Select(db, sql.c_str(), params, &rows)) return 0;
    int listed = 0;
    for (const Row& r : rows) {
      if (r.size() != kMyColumnCount) continue;
      const std::u16string title = r[kTitle] ? platform::Utf8ToWide(*r[kTitle]) : std::u16string();
      choices->AddConstraint(title.c_str(), static_cast<DWORD_PTR>(kv_mysql::Number(r[kIdx])));
      if (listed == 0 && option) {
        GfxClearPrintOption(option, FALSE, TRUE);
        FillFromRow(r, option);
      }
      ++listed;
    }
    return listed;
  } catch (...) {
    return 0;
  }
}

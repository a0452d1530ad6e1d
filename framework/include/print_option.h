#pragma once
// The print preset: printer, paper and label sizes in millimetres, the grid of
// labels on a sheet, margins, fonts and texts. A memory record; its texts are
// UTF-16 heap texts owned by the record and released with free().
#include "brennic_api.h"
#include "platform/base/types.h"

struct print_option_s {
  BYTE changed;  // set by editors, cleared when the preset was loaded or saved
  int idx;       // preset row index (per company)
  int com_idx;
  int preset_idx;
  int print_copies;
  int max_text_length;
  int printer_resolution;  // dots per inch
  double grid_row_height;
  double print_scale;
  double print_page_gap;
  BYTE print_with_demo_text;
  BYTE printer_type;
  double grid_cols[4];
  double inner_table_cols[4];
  double inner_table_rows[4];
  int font_sizes[4];
  double page_margin[4];  // left, top, right, bottom
  int grid_size[2];       // labels per sheet: columns, rows
  int paper_size[2];      // width, height in millimetres
  int start_pos[2];       // column, row
  int reserved[2];        // kept by the copy; not stored in the tables
  WCHAR font_name_kor[30];
  WCHAR font_name_eng[30];
  TCHAR* device_name;
  TCHAR* title;
  TCHAR* description;
  TCHAR* header_text;
  TCHAR* footer_text;
  TCHAR* demo_text;
};

struct sqlite3;
struct st_mysql;
typedef struct st_mysql MYSQL;
class CXTPPropertyGridItemConstraints;

// With releaseTexts frees the six texts; then zeroes the whole preset; with
// setDefaults sets 3 copies, 203 dpi, row height 10, scale 1, page gap 2,
// printer type 2, grid columns 58/63/58/0, inner columns 35/12/0/0, inner rows
// 8/0/0/0, font sizes 7, margins 16/13/15/14, a 3 x 27 grid on 210 x 297 mm
// paper starting at 1, 1. Without releaseTexts the texts must be released.
BRENNIC_CAPI void GfxClearPrintOption(print_option_s* option, BOOL setDefaults, BOOL releaseTexts);
// Copies every value but page_margin, and gives the target its own copies of
// the six texts (its old ones freed; null stays null). Nothing for a null side.
BRENNIC_CAPI void GfxCopyPrintOption(print_option_s* target, const print_option_s* source);
// Loads one PRINT_CFG row: of the company (when comIdx >= 1) by idx (when
// above 0), else by preset_idx (when above 0), else the first. Reads idx,
// preset_idx, device_name, title, the scale, type, gap, resolution and every
// composite value; clears `changed`; the other texts stay null. No row: the
// defaults. Returns the loaded idx, 0 when none (or without database/preset).
BRENNIC_CAPI int GfxLoadPrintOption(sqlite3* db, int comIdx, int idx, int presetIdx, print_option_s* option);
// Updates the company's row of the preset's idx (else of its preset_idx), or
// inserts one with idx = preset_idx = the company's highest idx + 1 (stored
// back into the preset). Clears `changed` on success. *resultCode (may be
// null): the SQLite result, 1 for a null database or preset or a company
// index below 1. Returns 1 on success.
BRENNIC_CAPI int GfxSavePrintOption(sqlite3* db, int comIdx, print_option_s* option, int* resultCode);

// The same presets in WX_PRINT_CFG of the company's MySQL database (the same
// columns as PRINT_CFG). Values always go to the server as bound parameters;
// texts as UTF-8.
//
// Loads one row of the company (comIdx >= 1) by idx (when above 0), else by
// preset_idx (when above 0), else the first by idx: every column, the six
// texts included (their old values released first; SQL NULL gives a null
// text); clears `changed`. The font names and `reserved` stay. Returns the
// loaded idx; 0, with the preset reset to the defaults (texts released), for
// no connection, a company index below 1, a failed query or no row.
BRENNIC_CAPI int GfxLoadPrintOption2(MYSQL* db, int comIdx, int idx, int presetIdx, print_option_s* option);
// Finds the company's row by the preset's idx (when above 0), else by its
// preset_idx (when above 0), and updates every column but idx and com_idx;
// without such a row inserts one with idx = preset_idx = the company's highest
// idx + 1, stored back into the preset with the company index. Clears
// `changed` on success and returns 1 (*error 0); otherwise 0 (*error -1), also
// without a connection or preset or with a company index below 1. `error` may
// be null.
BRENNIC_CAPI int GfxSavePrintOption2(MYSQL* db, int comIdx, print_option_s* option, int* error);
// Empties `choices` and adds one per preset of the company (of every company
// when comIdx is below 1), by company and idx: caption the title, data the
// idx. With a preset given, the first row is loaded into it as well (its texts
// released and the record zeroed first, no defaults; `changed` cleared).
// Returns the number of presets listed; 0 and nothing done without a
// connection or choices, 0 on a failed query (the choices are then empty).
// The last two arguments are not used.
BRENNIC_CAPI int GfxLoadPrintOptionsToGridItem(MYSQL* db, int comIdx, CXTPPropertyGridItemConstraints* choices,
                                               print_option_s* option, const TCHAR* reserved, int reserved2);

#pragma once
// The layout model of the UI resource editor: packages (one a GUI_LAYOUT
// sheet), each with scenes by number, each with groups by number, each with
// its ordered controls (the records of ui_res_records.h). CxImageView, the
// editor's canvas, holds the model of the open layout workbook.
//
// GUI_LAYOUT sheet as read here:
// - rows 0..15, the package block: a label in column 0 and its value in
//   column 1. Read: "Printer" / "프린터" (printer name), "Printer Type"
//   (1 or a text holding "ZPL" = ZPL, else TSPL), "Resolution" / "DPI"
//   (dots per inch), "Gap" (label gap, millimetres). Labels compare without
//   case, blanks trimmed.
// - row 16, the column titles of the control rows; row 17 on, one control a
//   row. Columns are found by title (without case): "No" (control number),
//   "Scene" and "Group" (number '=' kind letter ':' name; an empty cell, as
//   in a merged run, keeps the previous row's), "Title", "Caption" (text
//   template), "Type" (a type code, or Background, Text, Barcode, QR,
//   DataMatrix, Box, Bar, DataSource), "사용/표시" (O/X), "위치/크기(Position)"
//   ("x, y, W x H" or four edges, tenths of a millimetre for labels),
//   "Text Size(pt)", "Text Color(Normal)" ("#RRGGBB"), "Data Source"
//   (address of a data-source control). A row without a type is no control.
#include <map>
#include <string>

#include "brennic_api.h"
#include "platform/base/types.h"
#include "ui_res_records.h"

// The editor's canvas; here it holds the layout model (the window comes with the editor).
class BRENNIC_API CxImageView {
 public:
  CxImageView();
  ~CxImageView();
  CxImageView(const CxImageView&) = delete;
  CxImageView& operator=(const CxImageView&) = delete;

  // Clears the model, then loads the named sheet (every sheet with
  // allSheets) of the workbook, one package a sheet. `info` (may be null)
  // receives the number of packages. Returns the number of controls loaded;
  // 0 (and an empty model) for a missing or corrupt workbook or sheet.
  int LoadUILayoutFromExcel(const TCHAR* path, const TCHAR* sheetName, int* info, BOOL allSheets);
  void ClearModel();

  ui_res_pkg_map_t& Packages() { return pkgs_; }
  // The package of the named sheet, else the first loaded; null when empty.
  ui_res_info_list_pkg_s* CurrentPackage() const { return cur_pkg_; }
  const TCHAR* BaseDir() const { return base_dir_.c_str(); }

 private:
  ui_res_pkg_map_t pkgs_;
  ui_res_info_list_pkg_s* cur_pkg_ = nullptr;
  int last_ctrl_id_ = 0;
  std::u16string base_dir_;
};

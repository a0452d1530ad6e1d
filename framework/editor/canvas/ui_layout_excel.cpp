// A GUI_LAYOUT workbook read into the layout model of the canvas through the
// workbook reader of the code generators (ui_layout_workbook.h).
#include "ui_layout_model.h"

#include <string>

#include "ui_layout_workbook.h"

int CxUILayoutModel::LoadUILayoutFromExcel(const TCHAR* path, const TCHAR* sheetName, int* info, BOOL allSheets) {
  OnLayoutLoading();
  ClearUICtrlsAll();
  ClearTextMaps();
  last_bg_source = nullptr;
  if (info) *info = 0;
  std::u16string dir = path ? path : u"";
  for (char16_t& c : dir)
    if (c == u'\\') c = u'/';
  const size_t slash = dir.rfind(u'/');
  dir = slash == std::u16string::npos ? std::u16string() : dir.substr(0, slash + 1);
  base_dir = dir.c_str();
  int count = 0;
  cur_pkg = CodeGenLoadUILayoutFromExcel(path, sheetName, info, allSheets, pkgs, text_map_1, text_map_2, text_map_3,
                                         &count, 1, 1);
  last_ctrl_id = count < 0 ? 0 : count;
  return count;
}

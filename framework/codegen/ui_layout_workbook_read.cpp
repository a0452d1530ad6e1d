// GUI_LAYOUT sheets read into layout packages.
#include "ui_layout_workbook.h"

ui_res_info_list_pkg_s* CodeGenLoadUILayoutFromExcel(const TCHAR*, const TCHAR*, int* info, BOOL, ui_res_pkg_map_t*,
                                                     ui_res_text_map_t*, ui_res_text_map_t*, ui_res_text_map_t*,
                                                     int* count, int, int) {
  if (info) *info = 0;
  if (count) *count = 0;
  return nullptr;
}

// GUI_LAYOUT sheets written from layout packages.
#include "ui_layout_workbook.h"

void CodeGenDefaultUserFontNames(UserFontNames_s* fonts) {
  if (fonts) *fonts = UserFontNames_s{};
}
int CodeGenMakeUILayoutFormats(platform::workbook::Book*, const UserFontNames_s*, UILayoutFormats_s*) { return 0; }
int CodeGenWriteUILayoutPkgHeaderToExcel(platform::workbook::Sheet*, const ui_res_info_list_pkg_s*, const TCHAR*,
                                         const TCHAR*, const TCHAR*, const TCHAR*, const TCHAR*, const TCHAR*,
                                         const TCHAR*, int, int, const TCHAR*, const UILayoutFormats_s*, BOOL, BOOL) {
  return 0;
}
int CodeGenWriteRowDataToExcel2(platform::workbook::Sheet*, int, int, const ui_res_scene_info_s*,
                                const ui_res_group_info_s*, const ui_res_info_s*, const UILayoutFormats_s*) {
  return 0;
}
int CodeGenSaveUILayoutToExcel(const TCHAR*, const TCHAR*, ui_res_pkg_map_t*, ui_res_info_list_pkg_s*,
                               const SYSTEMTIME*, const UserFontNames_s*, BOOL, int, BOOL, BOOL, BOOL) {
  return 0;
}

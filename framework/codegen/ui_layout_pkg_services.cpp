// Package services of the layout parser.
#include "ui_layout_workbook.h"

int CodeGenSetPkgStartClass(ui_res_pkg_map_t*, ui_res_info_list_pkg_s*, ui_res_group_info_s*, const TCHAR*, BOOL) {
  return 0;
}
int CodeGenCheckExistClassByGroupName(ui_res_pkg_map_t*, const TCHAR*, ui_res_info_list_pkg_s**,
                                      ui_res_group_info_s**) {
  return 0;
}
int CodeGenCopyGroupClassUiRes(const ui_res_group_info_s*, ui_res_group_info_s*) { return 0; }
int CodeGenMergeMultiFiles(const CxImage*, const TCHAR*, const TCHAR*, DWORD, DWORD, const TCHAR*, int, int) {
  return 0;
}
int CodeGenCheckPkgClassRedundant(ui_res_pkg_map_t*, BOOL, ui_res_info_list_pkg_s**, ui_res_group_info_s**, TCHAR*,
                                  TCHAR*) {
  return 0;
}
int CodeGenSetPkgResAppliedFlag(ui_res_pkg_map_t*, int, ui_res_info_list_pkg_s**, ui_res_group_info_s**) { return 0; }

// String tables of the code generators.
#include "codegen_string_table.h"

BRENNIC_API TCHAR** CodeGenStringTableLangField(multilingual_values_s*, const TCHAR*) { return nullptr; }
BRENNIC_API std::u16string CodeGenStringTableKey(const TCHAR*, const TCHAR*) { return {}; }
BRENNIC_API multilingual_values_s* CodeGenStringTableEntry(multilingual_values_map_t*, const TCHAR*, const TCHAR*,
                                                          BOOL*) {
  return nullptr;
}
BRENNIC_CAPI int CodeGenLoadStringTableFromExcelFile(multilingual_values_map_t*, const TCHAR*, const TCHAR*,
                                                    const TCHAR*, int, BOOL, BOOL) {
  return -1;
}
BRENNIC_CAPI int CodeGenLoadStringTableFromQtTsFile(multilingual_values_map_t*, const TCHAR*, const TCHAR*, TCHAR,
                                                   const TCHAR*, int, int) {
  return 0;
}
BRENNIC_CAPI int CodeGenLoadStringTableFromUiCtrls(multilingual_values_map_t*, ui_res_pkg_map_t*, int) { return 0; }
BRENNIC_CAPI int CodeGenExportStringTableToExcel(multilingual_values_map_t*, const TCHAR*, const TCHAR*, int, BOOL) {
  return 0;
}
BRENNIC_CAPI int CodeGenCreateQtLangFiles(const TCHAR*, const TCHAR*, multilingual_values_map_t*, const TCHAR*,
                                         const TCHAR*, TCHAR) {
  return 0;
}

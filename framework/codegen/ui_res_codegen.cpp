// Helpers of the layout code generators.
#include "ui_res_codegen.h"

void CodeGenSetCallbackPtr(void*, callbackdef_cmd_log_text, callbackdef_cmd_log_text2) {}
int CodeGenLogText(const TCHAR*, int, int) { return 0; }
int CodeGenUIResCopyOrWrite(FILE*, const TCHAR*, codegen_res_name_map_t*, const TCHAR*, const TCHAR*) { return -1; }
int CodeGenFillExcelSheetNames2(const TCHAR*, CXTPControlComboBox*, const TCHAR*, TCHAR* selected, int) {
  if (selected) selected[0] = 0;
  return -1;
}
int CodeGenGetVarTypeCode(int, TCHAR* out) {
  if (out) out[0] = 0;
  return 0;
}
int CodeGenGetUIVarClassNameByType(int, TCHAR* out, DWORD* flags) {
  if (out) out[0] = 0;
  if (flags) *flags = 0;
  return 0;
}
UINT GetUICtrlFlagNumFromText(const TCHAR*) { return 0; }
int GetUICtrlFlagTextFromNum(UINT, TCHAR* out) {
  if (out) out[0] = 0;
  return 0;
}
int CodeGenGetFontAndTextStyleFromText(const TCHAR*, UINT* fontStyle, UINT* textFormat) {
  if (fontStyle) *fontStyle = 0;
  if (textFormat) *textFormat = 0;
  return 0;
}
int CodeGenGetFontAndTextStyleByText(TCHAR* out, int, UINT, UINT) {
  if (out) out[0] = 0;
  return 0;
}

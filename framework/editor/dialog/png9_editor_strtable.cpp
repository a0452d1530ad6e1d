// String tables and language files of the editor: command 1171 and job kind 77.
#include "png9_editor_dlg.h"

void CPng9EditorDlg::OnUiStringTableGenerate() { StringTableGenerateQtSrc(); }
void CPng9EditorDlg::StringTableGenerateQtSrc() {}
int CPng9EditorDlg::RunStringTableJob() { return 0; }
int CPng9EditorDlg::GenerateStringTableFile(sqlite3*, multilingual_values_map_t*, multilingual_values_map_t*,
                                            std::u16string*, int, int) {
  return 0;
}
std::u16string CPng9EditorDlg::GetStringTableLanguages(BOOL) { return {}; }
std::u16string CPng9EditorDlg::BuildQtTranslationList(const TCHAR*) { return {}; }
std::u16string CPng9EditorDlg::LoadQtStringTables(const TCHAR*, const TCHAR*, ui_res_pkg_map_t*,
                                                  multilingual_values_map_t*, multilingual_values_map_t*) {
  return {};
}
int CPng9EditorDlg::WriteQtStringTableFiles(const TCHAR*, const TCHAR*, const TCHAR*, const TCHAR*, int,
                                            multilingual_values_map_t*, multilingual_values_map_t*) {
  return 0;
}

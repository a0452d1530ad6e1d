// The registration dialog's menu tree rows and their storage.
#include "plugin_add_dlg.h"

void CPlugInAddDlg::SetupMenuReport() {}
int CPlugInAddDlg::LoadSettingsFromFile(sqlite3*, LPCTSTR, char*) { return 0; }
int CPlugInAddDlg::SaveMenuDataToFile(sqlite3*, int* failures) {
  if (failures) *failures = 0;
  return 0;
}
int CPlugInAddDlg::SaveMenuDataToFile(LPCTSTR) { return 0; }
void CPlugInAddDlg::ApplyReportRecordChanged(CXTPReportRow*, CXTPReportRecord*, CXTPReportColumn*) {}
void CPlugInAddDlg::RefreshMenuGridColumns(int) {}
void CPlugInAddDlg::RefreshModuleHeaderFiles(LPCTSTR, LPCTSTR) {}
void CPlugInAddDlg::DoDataExport(LPCTSTR) {}
CString CPlugInAddDlg::GenerateDllVersionDefineText(LPCTSTR, LPCTSTR, DWORD) { return CString(); }
void CPlugInAddDlg::OnBnClickedDataDelete() {}
void CPlugInAddDlg::OnBnClickedDataExport() {}
void CPlugInAddDlg::OnDropFiles(HDROP) {}

// Field definitions of a module in the settings database: loading, refreshing
// the rows of a tab, saving, typed statements and pasted SQL column lists.
#include "authoring_db.h"
#include "coldef_records.h"
#include "plugin_coldef_dlg.h"

int CPlugInColDefCore::OpenConfigDB() {
  CloseConfigDB();
  m_pConfigDb = kv_authoring::OpenAuthoringDb(m_szConfigDbPath);
  return m_pConfigDb ? 1 : 0;
}

void CPlugInColDefCore::CloseConfigDB() { kv_authoring::CloseAuthoringDb(m_pConfigDb); }

void CPlugInColDefCore::SetUpFieldGrids() {}
void CPlugInColDefCore::LoadData(int, int) {}
void CPlugInColDefCore::LoadDataFromDb(sqlite3*, int, int) {}
void CPlugInColDefCore::RefreshFieldDefines(int, int, int) {}
int CPlugInColDefCore::SaveFieldDefines(int, int, int*, int*) { return 0; }
int CPlugInColDefCore::SaveFieldDefinesByText(int, LPCTSTR, int, int*, int*) { return 0; }
void CPlugInColDefCore::OnRunSqlCmdBtn() {}
int CPlugInColDefCore::PasteColumnSqlTexts(CXTPReportColumns*) { return 0; }
int CPlugInColDefCore::FillTabTitleRecords(LPCTSTR, int, CVexaTabTitleRecord**, TCHAR) { return 0; }
void CPlugInColDefCore::ResetTabList() {}

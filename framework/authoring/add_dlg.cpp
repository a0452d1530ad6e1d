// The registration dialog's window, controls, settings and commands.
#include "picture_ctrl.h"
#include "platform/ui/msgbox.h"
#include "plugin_add_dlg.h"

CPlugInAddDlg::CPlugInAddDlg(CWnd* parent, CWnd* loader, sqlite3* configDb, sqlite3* dataDb, LPCTSTR configDbPath,
                             app_run_setting_s* config, login_info_s* user, SharedWnds_s* shared, LPCTSTR programFolder,
                             LPCTSTR sourceFolder, LPCTSTR thirdFolder, int tabAppearance)
    : m_pLoader(reinterpret_cast<CPluginLoader*>(loader)),
      m_pConfigDb(configDb),
      m_pDataDb(dataDb),
      m_pConfig(config),
      m_pUser(user),
      m_pShared(shared),
      m_nTabAppearance(tabAppearance ? tabAppearance : 10) {
  (void)parent;
  auto copy = [](TCHAR* out, LPCTSTR text) {
    int n = 0;
    for (; text && text[n] && n < 259; ++n) out[n] = text[n];
    out[n] = 0;
  };
  copy(m_szConfigDbPath, configDbPath);
  copy(m_szProgramFolder, programFolder);
  copy(m_szSourceFolder, sourceFolder);
  copy(m_szThirdFolder, thirdFolder);
  m_pLangCodeMap = new std::map<TCHAR*, multilingual_values_s*, cmp_str>();
  m_pDeployerMap = new std::map<int, CString>();
  m_pTitleMap = new std::map<int, CString>();
}

CPlugInAddDlg::~CPlugInAddDlg() {
  if (m_uploadThread.joinable()) {
    m_bUploadStop = true;
    m_uploadThread.join();
  }
  Clear();
  delete m_pLangCodeMap;
  delete m_pDeployerMap;
  delete m_pTitleMap;
}

BOOL CPlugInAddDlg::Create(CWnd*) { return FALSE; }
void CPlugInAddDlg::Refresh(int, int) {}
BOOL CPlugInAddDlg::DestroyWindow() {
  Clear();
  return CDialog::DestroyWindow();
}
void CPlugInAddDlg::Clear() {
  if (m_pLangCodeMap) GfxLanguageCodeMapClear(m_pLangCodeMap);
  if (m_pDeployerMap) m_pDeployerMap->clear();
  if (m_pTitleMap) m_pTitleMap->clear();
}
int CPlugInAddDlg::DoDataDownload() { return 0; }
int CPlugInAddDlg::DoDataUpload(int, int, int, int* error, int* failures) {
  if (error) *error = 0;
  if (failures) *failures = 0;
  return 0;
}
int CPlugInAddDlg::SetPDFProgress(int, int, LPCTSTR) { return 0; }
BOOL CPlugInAddDlg::OnInitDialog() { return CDialog::OnInitDialog(); }
void CPlugInAddDlg::OnOK() {}
void CPlugInAddDlg::OnCancel() { CDialog::OnCancel(); }
BOOL CPlugInAddDlg::PreTranslateMessage(MSG* msg) { return CDialog::PreTranslateMessage(msg); }
BOOL CPlugInAddDlg::CheckDeveloperUser() { return FALSE; }
int CPlugInAddDlg::ShowMessage(LPCTSTR text, LPCTSTR caption, UINT type) {
  return ::MessageBox(m_hWnd, text, caption, type);
}

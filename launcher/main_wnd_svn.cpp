// The main window's Subversion page: made at creation when the run settings
// ask for it, handed the commands the host routes to it, destroyed on exit.
#include "app_run_setting.h"
#include "main_wnd.h"
#include "svn_server_dlg.h"

void CMainWnd::CreateSvnPage(CWnd* parent) {
  if (m_pSvnPage) return;
  auto* page = new CSVNServerDlg;
  page->SetRunSettings(m_pSettings);
  // The company index of the logged-in user; the page takes values below 1 as 1.
  page->SetCompanyIndexPtr(m_pUser ? reinterpret_cast<const int*>(&m_pUser->com_idx) : nullptr);
  page->SetTypeIndex(1);
  // The launcher gives the page no database: its table steps do nothing.
  if (!page->Create(IDD_SVN_SERVER_DLG, parent)) {
    delete page;
    return;
  }
  m_pSvnPage = page;
}

CWnd* CMainWnd::SvnPageWnd() const { return m_pSvnPage && m_pSvnPage->GetSafeHwnd() ? m_pSvnPage : nullptr; }

bool CMainWnd::OnSvnCommand(UINT id) {
  if (id != ID_SVN_RESCAN_SAVED && id != ID_SVN_STOP_SERVER) return false;
  if (!m_pSvnPage || !m_pSvnPage->GetSafeHwnd()) return false;
  return m_pSvnPage->RouteCommand(id) != FALSE;
}

void CMainWnd::DestroySvnPageWindow() {
  if (m_pSvnPage && m_pSvnPage->GetSafeHwnd()) m_pSvnPage->DestroyWindow();
}

void CMainWnd::DeleteSvnPage() {
  DestroySvnPageWindow();
  delete m_pSvnPage;
  m_pSvnPage = nullptr;
}

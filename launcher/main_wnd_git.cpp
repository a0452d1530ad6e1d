// The main window's Git server page: its creation, the server commands and
// the timers that start and stop the server on the window's next turn.
#include "app_run_setting.h"
#include "file_checks.h"
#include "git_server_dlg.h"
#include "main_wnd.h"
#include "platform/ui/msgbox.h"

namespace {

constexpr UINT_PTR kGitStartTimer = 3;
constexpr UINT_PTR kGitStopTimer = 4;

}  // namespace

void CMainWnd::CreateGitPage(CWnd* parent) {
  if (m_pGitDlg) return;
  auto dlg = std::make_unique<CGitServerDlg>(parent);
  dlg->SetRunSettings(m_pSettings);
  dlg->SetLoginInfo(m_pUser);
  dlg->SetProgramFolder(m_strProgramFolder);
  dlg->SetInstance(1);
  dlg->SetDatabase(m_pGitDb);
  if (dlg->Create(parent)) m_pGitDlg = std::move(dlg);
}

void CMainWnd::RequestGitServer(bool start) {
  bool& pending = start ? m_bGitStartPending : m_bGitStopPending;
  if (pending || !m_hWnd) return;
  pending = true;
  SetTimer(start ? kGitStartTimer : kGitStopTimer, 100);
}

void CMainWnd::OnGitTimer(UINT_PTR id) {
  KillTimer(id);
  const bool start = id == kGitStartTimer;
  (start ? m_bGitStartPending : m_bGitStopPending) = false;
  if (m_pGitDlg && m_pGitDlg->GetSafeHwnd()) m_pGitDlg->SetServerRunning(start ? TRUE : FALSE);
}

bool CMainWnd::OnGitCommand(UINT id) {
  if (id != ID_GIT_SERVER_START && id != ID_GIT_SERVER_STOP) return false;
  CGitServerDlg* page = m_pGitDlg && m_pGitDlg->GetSafeHwnd() ? m_pGitDlg.get() : nullptr;
  if (!page) return true;  // no Git page: nothing to do
  if (id == ID_GIT_SERVER_START) {
    page->ToggleServer(LogoMenu());
    return true;
  }
  // Stop: the run settings' stop command must name an existing file.
  auto error = [this](const char16_t* text) {
    ::MessageBox(m_hWnd, text, u"ERROR", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
  };
  const TCHAR* stopCmd = m_pSettings ? m_pSettings->git_stop_cmd : nullptr;
  if (!stopCmd || !stopCmd[0]) {
    error(u"환경설정을 먼저 설정해 주세요");
  } else if (!FILEEXISTS_W(stopCmd)) {
    error(u"파일이 존재하지 않습니다.");
  } else if (page->IsRunning() &&
             ::MessageBox(m_hWnd, u"Git 서버를 중지할까요?", u"QUESTION", MB_YESNO | MB_ICONQUESTION) == IDYES) {
    page->SetServerRunning(FALSE);
  }
  page->UpdateMenu(LogoMenu());
  return true;
}

// The main window's commands: the title-area buttons, the logo button's menu
// (the first pop-up of menu 204), the tray icon's menu 3188, pinning,
// maximising over the monitor, the page tabs and the settings dialog.
#include <errno.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "app_run_setting.h"
#include "config_dlg.h"
#include "file_checks.h"
#include "file_utils.h"
#include "image_colorize_dlg.h"
#include "launcher_log.h"
#include "main_wnd.h"
#include "platform/base/codepage.h"
#include "platform/sys/profile.h"
#include "platform/sys/resources.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/gdi.h"
#include "platform/ui/loadimage.h"
#include "platform/ui/window.h"
#include "plugin_loader.h"
#include "pvs_log.h"
#include "ui_image_work.h"
#include "workbook_utils.h"

using platform::ui::MenuItemTemplate;
using platform::ui::MenuTemplate;

namespace {

// Commands of the logo menu and the tray menu besides those of main_wnd.h.
enum : UINT {
  kCmdShowLogView = 968,
  kCmdShowPlugins = 969,
  kCmdGitStop = 1025,
  kCmdGitAccessLog = 1026,
  kCmdSvnWnd = 1074,
  kCmdAdbLog = 1075,
  kCmdMakeSetup = 459,
  kCmdSignExe = 3460,
  kCmdSettings = 32781,
  kCmdOpenRunFile = 32784,
  kCmdPvsLog = 32789,
  kCmdPdfSearch = 32794,
};

constexpr UINT kLogoMenuId = 204;
constexpr UINT kTrayMenuId = 3188;

// Menu 204: the logo button's pop-up "APP-LOGO" and the toolbar's run commands,
// which the main window never shows.
const MenuItemTemplate kLogoItems[] = {
    {MF_POPUP, 0, u"APP-LOGO"},
    {MF_STRING, kCmdSignExe, u"&0. ☆아이콘 변경 및 EXE-Signing (셋업 만들기 전 실행)"},
    {MF_STRING, kCmdMakeSetup, u"&1. ★강추 : Zip파일을 설치 파일로 변환하기(자동 실행)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_KV_DESIGN_EDITOR, u"&2. ◆디자인 편집기 실행(강추. 베타버전)"},
    {MF_STRING, ID_KV_IMAGE_COLORIZE, u"&i. ◆이미지 색상 변환기 (강추. 베타버전)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_POPUP, 0, u"파일 이름/내용 변경 편의 기능(유익)"},
    {MF_STRING, kvutil::kCmdRenameFront, u"&F. 파일명 변경 (앞에서 문구 제거)"},
    {MF_STRING, kvutil::kCmdRenameBack, u"&L. 파일명 변경 (뒤에서 문구 제거)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, kvutil::kCmdCourtRename, u"&5. ●소송 파일명 변경(넘버링 없음 *권장*) - 갑/을 폴더별로 분리"},
    {MF_STRING, kvutil::kCmdCourtRenameNumbered, u"&6. ●소송 파일명 변경(맨 앞에 넘버링) - 갑/을 폴더별로 분리"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, kvutil::kCmdTextToUtf8, u"텍스트 파일 변경( -> UTF8 변경) (여러 파일 가능)"},
    {MF_STRING, kvutil::kCmdTextToUtf8Bom, u"텍스트 파일 변경( -> UTF8(BOM) 변경) (여러 파일 가능)"},
    {MF_STRING | MF_END, kvutil::kCmdTextToAnsi, u"텍스트 파일 변경( -> ANSI 변경) (여러 파일 가능)"},
    {MF_POPUP, 0, u"★개발자(&Developer) 편의 기능"},
    {MF_STRING, kvutil::kCmdToMp3, u"&3. 음원 파일을 MP3로 변환(to MP3)"},
    {MF_STRING, kvutil::kCmdToMp4, u"&4. 영상 파일을 MP4(H.264)로 변환(to MP4)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, kCmdPvsLog, u"&7. ▣PVS-STUDIO 로그 -> 엑셀 변환 (★강추★)"},
    {MF_STRING, kvbook::kCmdAnalyzeSources, u"&8. ◆소스 주석 제거 + 함수(Function) 개수 세기(유익)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, kvutil::kCmdZipToText, u"&Z. 압축(ZIP) to TEXT FILE(헤더 변경)"},
    {MF_STRING | MF_END, kvutil::kCmdTextToZip, u"&T. TEXT to 압축(ZIP) FILE(헤더 변경)"},
    {MF_POPUP, 0, u"검수자(Tester) 편의 기능"},
    {MF_STRING, kvbook::kCmdMergeTestCases, u"&C. ▣검수 절차서(TEST CASE) 통합/생성"},
    {MF_STRING | MF_END, kvbook::kCmdMergeTestResults, u"&R. ▣시험 성적서(TEST RESULT) 통합/생성"},
    {MF_STRING, kvbook::kCmdMergeSales, u"&9. ▣NHN KCP 매출 엑셀 파일 합치기 (★강추★)"},
    {MF_STRING, kCmdPdfSearch, u"&P. ▣PDF 에서 내용 검색"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, kvutil::kCmdScreenCover1, u"&A. 화면 가림창-1 표시"},
    {MF_STRING, kvutil::kCmdScreenCover2, u"&B. 화면 가림창-2 표시"},
    {MF_STRING, kvutil::kCmdCaptureWnd, u"&C. 화면 챕처창 표시"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_POPUP, 0, u"Git 서버 구동 및 제어"},
    {MF_STRING, ID_KV_GIT, u"Git 서버 구동"},
    {MF_STRING, kCmdGitStop, u"Git 서버 중지"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, kvbook::kCmdGitWorkReport, u"Git 로그 분석"},
    {MF_STRING | MF_END, kCmdGitAccessLog, u"Git 접속 로그 기록하기"},
    {MF_STRING, kCmdSvnWnd, u"SVN 서버 창 보기"},
    {MF_STRING, kCmdAdbLog, u"ADB 로그 시작"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, kCmdShowLogView, u"로그 뷰 보기"},
    {MF_STRING, kCmdShowPlugins, u"플러그인 화면 보기"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_KV_PIN, u"앱화면 최상단 유지"},
    {MF_STRING, kCmdSettings, u"환경 설정(&Settings)"},
    {MF_STRING, kCmdOpenRunFile, u"구동 환경 설정 파일 열기(텍스트 파일)"},
    {MF_STRING, ID_KV_LOGIN, u"로그인(&Login)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, ID_KV_APP_EXIT, u"프로그램 종료(&X)"},
    {MF_POPUP | MF_END, 0, u"Toolbar Run Commands"},
    {MF_STRING, 32771, u"Start SVN Server (main port)"},
    {MF_STRING, 32772, u"Stop SVN Server"},
    {MF_STRING, 32773, u"Start SVN Server 2 (sub port)"},
    {MF_STRING | MF_END, 32774, u"Stop SVN Server 2"},
};
const MenuTemplate kLogoMenu{kLogoItems, static_cast<UINT>(std::size(kLogoItems))};
const platform::ResourceRegistration kLogoMenuResource(RT_MENU, MAKEINTRESOURCE(kLogoMenuId), &kLogoMenu,
                                                       sizeof kLogoMenu);

// Menu 3188: the tray icon's one pop-up "APP"; 261 is its default item.
const MenuItemTemplate kTrayItems[] = {
    {MF_POPUP | MF_END, 0, u"APP"},
    {MF_STRING | MF_DEFAULT, ID_KV_SHOW_WND, u"앱 화면 표시하기 (&Show)"},
    {MF_STRING, ID_KV_HIDE_WND, u"앱 화면 숨기기 (&Hide. 숨긴 후에는 트레이 아이콘 앱 메뉴 활용)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, kvutil::kCmdScreenCover1, u"&A. 화면 가림창-1 표시"},
    {MF_STRING, kvutil::kCmdScreenCover2, u"&B. 화면 가림창-2 표시"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, ID_KV_APP_EXIT, u"프로그램 종료(&X)"},
};
const MenuTemplate kTrayMenu{kTrayItems, static_cast<UINT>(std::size(kTrayItems))};
const platform::ResourceRegistration kTrayMenuResource(RT_MENU, MAKEINTRESOURCE(kTrayMenuId), &kTrayMenu,
                                                       sizeof kTrayMenu);

// The logo-menu items the window carries out; every other item of the menu does nothing.
constexpr UINT kLogoCommands[] = {
    ID_KV_PIN, ID_KV_APP_EXIT, kCmdMakeSetup, ID_KV_DESIGN_EDITOR, ID_KV_LOGIN, kCmdShowLogView, kCmdShowPlugins,
    kvbook::kCmdGitWorkReport, ID_KV_GIT, kCmdGitStop, ID_KV_IMAGE_COLORIZE, kvutil::kCmdTextToUtf8, kvutil::kCmdTextToUtf8Bom,
    kvutil::kCmdTextToAnsi, kCmdSignExe, kvutil::kCmdCourtRename, kCmdSettings, kvutil::kCmdCourtRenameNumbered,
    kvutil::kCmdZipToText, kvutil::kCmdTextToZip, kvutil::kCmdRenameFront, kvutil::kCmdRenameBack, kCmdPvsLog,
    kvbook::kCmdMergeSales, kvbook::kCmdAnalyzeSources, kvutil::kCmdScreenCover1, kvutil::kCmdScreenCover2,
    kCmdPdfSearch, kvbook::kCmdMergeTestCases, kvbook::kCmdMergeTestResults,
    kvutil::kCmdToMp3, kvutil::kCmdToMp4, kvutil::kCmdCaptureWnd,
};

bool IsLogoCommand(UINT command) {
  for (UINT c : kLogoCommands)
    if (c == command) return true;
  return false;
}

bool IsEmpty(const RECT& rc) { return rc.right <= rc.left || rc.bottom <= rc.top; }

}  // namespace

// ---- the menus --------------------------------------------------------------------------------------------

void CMainWnd::CreateLogoMenu() {
  if (m_logoMenu.GetSafeHmenu() || !m_logoMenu.LoadMenu(kLogoMenuId)) return;
  SetCommandCheck(kCmdShowPlugins, true);
  SetCommandCheck(ID_KV_PIN, m_bPinned);
  // The Git server is not running yet: it can be started, not stopped.
  m_logoMenu.EnableMenuItem(ID_KV_GIT, MF_BYCOMMAND | MF_ENABLED);
  m_logoMenu.EnableMenuItem(kCmdGitStop, MF_BYCOMMAND | MF_GRAYED);
}

void CMainWnd::SetCommandCheck(UINT command, bool checked) {
  if (m_logoMenu.GetSafeHmenu()) m_logoMenu.CheckMenuItem(command, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void CMainWnd::ShowLogoMenu() {
  HMENU popup = LogoMenu();
  if (!popup) return;
  POINT pt{};
  GetCursorPos(&pt);
  const UINT command =
      static_cast<UINT>(::TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN, pt.x, pt.y, 0, m_hWnd,
                                         nullptr));
  if (command) OnLogoMenuCommand(command);
}

void CMainWnd::ShowTrayMenu() {
  CMenu menu;
  if (!menu.LoadMenu(kTrayMenuId)) return;
  HMENU popup = ::GetSubMenu(menu, 0);
  if (!popup) return;
  // The cover items show whether their window is up.
  for (int n = 1; n <= 2; ++n) {
    LockScreenWnd* cover = ScreenCover(n);
    const bool shown = cover && cover->GetSafeHwnd() && cover->IsWindowVisible();
    ::CheckMenuItem(popup, n == 1 ? kvutil::kCmdScreenCover1 : kvutil::kCmdScreenCover2,
                    MF_BYCOMMAND | (shown ? MF_CHECKED : MF_UNCHECKED));
  }
  POINT pt{};
  GetCursorPos(&pt);
  SetForegroundWindow();
  ::TrackPopupMenu(popup, TPM_RIGHTBUTTON | TPM_LEFTALIGN, pt.x, pt.y, 0, m_hWnd, nullptr);
}

void CMainWnd::OnLogoMenuCommand(UINT command) {
  if (!IsLogoCommand(command)) return;
  switch (command) {
    case ID_KV_PIN: TogglePin(); return;
    case ID_KV_APP_EXIT: OnMainWndCommand(command); return;
    case ID_KV_DESIGN_EDITOR: BringDesignEditorToFront(); return;
    case ID_KV_LOGIN: DoLogoutOrLogin(false); return;
    case kCmdShowLogView:
    case kCmdShowPlugins: SelectPageTab(command); return;
    case ID_KV_IMAGE_COLORIZE: OnMainWndCommand(command); return;
    case kCmdSettings: ShowSettingsDlg(); return;
    case kCmdPvsLog: GfxConvertPVSStudioLogToExcel(m_hWnd, nullptr, 1); return;
    case kCmdMakeSetup:
    case kCmdSignExe:
    case ID_KV_GIT:
    case kCmdGitStop:
      // The pages and the package steps take these through the window's command handler.
      OnCommand(MAKEWPARAM(command, 0), 0);
      return;
    default:
      OnUtilityCommand(command);
      return;
  }
}

// ---- direct commands --------------------------------------------------------------------------------------

bool CMainWnd::OnMainWndCommand(UINT id) {
  switch (id) {
    case ID_KV_SHOW_WND:
      ShowWindow(SW_SHOW);
      SetForegroundWindow();
      return true;
    case ID_KV_HIDE_WND: ShowWindow(SW_HIDE); return true;
    case ID_KV_APP_EXIT:
      ConfirmAppExit();
      if (!m_hWnd) DeleteDesignEditor(false);
      return true;
    case ID_KV_MINIMIZE: ShowWindow(SW_MINIMIZE); return true;
    case ID_KV_LOGO: ShowLogoMenu(); return true;
    case ID_KV_PIN: TogglePin(); return true;
    case ID_KV_MAXIMIZE: ToggleMaximize(); return true;
    case ID_KV_LOGIN: DoLogoutOrLogin(true); return true;
    case ID_KV_LANG: BringPluginRegisterToFront(); return true;
    case ID_KV_IMAGE_COLORIZE: {
      // One use, no owner callback: the dialog edits the image file of its path box.
      CImageColorizeDlg dlg(this, m_pSettings);
      dlg.SetFileMode(TRUE);
      dlg.DoModal();
      return true;
    }
    case kvutil::kCmdScreenCover1:
    case kvutil::kCmdScreenCover2:
    case kvutil::kCmdCaptureWnd: return OnUtilityCommand(id);
    default: return false;
  }
}

void CMainWnd::TogglePin() {
  m_bPinned = !m_bPinned;
  ::SetWindowPos(m_hWnd, m_bPinned ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (CButton* pin = TitleAreaButton(ID_KV_PIN)) pin->SetCheck(m_bPinned ? BST_CHECKED : BST_UNCHECKED);
  SetCommandCheck(ID_KV_PIN, m_bPinned);
}

RECT CMainWnd::MonitorRect(bool alwaysMaximize) {
  RECT window{};
  GetWindowRect(&window);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfo(MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &info)) info.rcMonitor = window;
  RECT maximized = info.rcMonitor;
  if (m_pSettings) {
    const RECT& off = m_pSettings->wnd_fullscreen_offset;
    if (off.left) maximized.left += off.left;
    if (off.top) maximized.top += off.top;
    if (off.right) maximized.right += off.right;
    if (off.bottom) maximized.bottom += off.bottom;
  }
  // A window away from the maximised corner counts as maximised. The corner is
  // the monitor's moved by the offsets, so a window that was maximised with
  // offsets can come back.
  if (window.left != maximized.left || window.top != maximized.top) m_bMaximized = true;
  RECT result{};
  if (m_bMaximized || alwaysMaximize) {
    // A window that already fills the maximised rectangle is not remembered:
    // its rectangle before maximising stays the one to return to.
    const bool filling = window.left == maximized.left && window.top == maximized.top &&
                         window.right == maximized.right && window.bottom == maximized.bottom;
    if (!filling) m_rcRestore = window;
    result = maximized;
  } else {
    result = IsEmpty(m_rcRestore) ? window : m_rcRestore;
  }
  m_nClientWidth = result.right - result.left;
  m_nClientHeight = result.bottom - result.top;
  return result;
}

void CMainWnd::ToggleMaximize() {
  m_bMaximized = !m_bMaximized;
  const RECT rc = MonitorRect(false);
  if (m_pLoader && m_hDll1) m_pLoader->MoveAllSubModules(m_hDll1, rc, TRUE);
  ::SetWindowPos(m_hWnd, m_bPinned ? HWND_TOPMOST : HWND_NOTOPMOST, rc.left, rc.top, rc.right - rc.left,
                 rc.bottom - rc.top, SWP_SHOWWINDOW);
  Layout();
}

void CMainWnd::SelectPageTab(UINT command) {
  const bool logView = command == kCmdShowLogView;
  const int index = logView ? m_nPluginTabs : 0;
  if (m_tab.GetSafeHwnd() && index < m_tab.GetItemCount()) m_tab.SelectTab(index);
  SetCommandCheck(kCmdShowLogView, logView);
  SetCommandCheck(kCmdShowPlugins, !logView);
}

void CMainWnd::ShowSettingsDlg() {
  if (!m_pConfigDlg) {
    // A dialog that failed before is made again, as at creation.
    m_pConfigDlg = new CConfigDlg(nullptr, m_pUser, m_pSettings, 1, static_cast<UINT>(-1));
    m_pConfigDlg->SetExeDir(m_strProgramFolder.c_str());
    m_pConfigDlg->SetConfigFilePath(m_strSettingsDb.c_str());
  }
  if (!m_pConfigDlg->GetSafeHwnd() && !m_pConfigDlg->Create(nullptr)) {
    delete m_pConfigDlg;
    m_pConfigDlg = nullptr;
    KvLog("settings dialog: not created");
    return;
  }
  ::SetWindowPos(m_pConfigDlg->GetSafeHwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  m_pConfigDlg->ShowWindow(SW_SHOW);
  m_pConfigDlg->SetForegroundWindow();
}

std::u16string CMainWnd::GitReportRepoList() const {
  return platform::AppProfile().GetProfileString(u"Settings", u"GitWorkReport-Repos", u"");
}

int CMainWnd::RunGitWorkReport() {
  return MakeGitWorkReport(m_strGitReportPath.c_str(), GitReportRepoList().c_str(), false, nullptr, nullptr);
}

void CMainWnd::OnWindowPosChanged(WINDOWPOS* pos) {
  CWnd::OnWindowPosChanged(pos);
  if (pos && (pos->flags & (SWP_SHOWWINDOW | SWP_FRAMECHANGED)))
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}

// ---- the background -------------------------------------------------------------------------------------

void CMainWnd::PaintSkin(HDC dc, const RECT& client) {
  if (!m_hSkin) return;
  SIZE sz{};
  platform::ui::GetBitmapSize(m_hSkin, &sz);
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, m_hSkin);
  const RECT& st = m_rcSkinStretch;
  const bool ninePatch = st.left >= 0 && st.top >= 0 && st.left < st.right && st.top < st.bottom &&
                         st.right <= sz.cx && st.bottom <= sz.cy;
  if (!ninePatch) {
    StretchBlt(dc, client.left, client.top, client.right - client.left, client.bottom - client.top, mem, 0, 0, sz.cx,
               sz.cy, SRCCOPY);
  } else {
    // Source and target edges of the three columns and rows; the corners keep
    // their size, and a client smaller than both corners gives the middle nothing.
    const int srcX[4] = {0, st.left, st.right, sz.cx};
    const int srcY[4] = {0, st.top, st.bottom, sz.cy};
    const int width = client.right - client.left, height = client.bottom - client.top;
    const int left = st.left, right = sz.cx - st.right, top = st.top, bottom = sz.cy - st.bottom;
    const int midW = std::max(0, width - left - right), midH = std::max(0, height - top - bottom);
    const int dstX[4] = {client.left, client.left + left, client.left + left + midW, client.left + left + midW + right};
    const int dstY[4] = {client.top, client.top + top, client.top + top + midH, client.top + top + midH + bottom};
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) {
        const int dw = dstX[col + 1] - dstX[col], dh = dstY[row + 1] - dstY[row];
        const int sw = srcX[col + 1] - srcX[col], sh = srcY[row + 1] - srcY[row];
        if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) continue;
        StretchBlt(dc, dstX[col], dstY[row], dw, dh, mem, srcX[col], srcY[row], sw, sh, SRCCOPY);
      }
  }
  SelectObject(mem, old);
  DeleteDC(mem);
}

// ---- the window's icon ------------------------------------------------------------------------------------

void CMainWnd::LoadWindowIcon() {
  if (m_hWndIcon || m_strProgramFolder.empty()) return;
  const std::u16string program = platform::Utf8ToWide(program_invocation_short_name);
  for (const std::u16string& name : {program, std::u16string(u"top-logo"), std::u16string(u"app_icon")}) {
    const std::u16string file = m_strProgramFolder + u"res\\" + name + u".ico";
    if (!FILEEXISTS_W(file.c_str())) continue;
    m_hWndIcon = static_cast<HICON>(LoadImage(nullptr, file.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
    if (m_hWndIcon) break;
  }
  if (!m_hWndIcon) return;
  SetIcon(m_hWndIcon, FALSE);
  SetIcon(m_hWndIcon, TRUE);
}

// ---- the tray icon's pictures -----------------------------------------------------------------------------

bool CMainWnd::LoadTrayIcons() {
  if (m_nTrayIcons > 0) return true;
  const std::u16string file = m_strProgramFolder + u"res\\vexa_tray_icons.png";
  if (m_strProgramFolder.empty() || !FILEEXISTS_W(file.c_str())) return false;
  if (m_pSettings) m_pSettings->tray_icon_wxh = SIZE{4, 4};
  m_nTrayIcons = std::max(0, GfxCreateHIconsFromFile(file.c_str(), nullptr, m_hTrayIcons,
                                                     static_cast<int>(std::size(m_hTrayIcons)), 4, 4, TRUE,
                                                     0xFFFFFFFF));
  return m_nTrayIcons > 0 && m_hTrayIcons[0];
}

void CMainWnd::StartTrayAnimation() {
  if (m_pSettings && m_pSettings->tray_icon_timer > 0) m_nTrayInterval = m_pSettings->tray_icon_timer;
  if (m_nTrayIcons < 2 || m_nTrayInterval < 30 || m_nTrayInterval > 9999) return;
  m_nTrayFrame = 0;
  SetTimer(kTrayAnimationTimer, static_cast<UINT>(m_nTrayInterval));
}

void CMainWnd::StepTrayAnimation() {
  if (!m_bTray || m_nTrayIcons < 2) {
    KillTimer(kTrayAnimationTimer);
    return;
  }
  m_nTrayFrame = (m_nTrayFrame + 1) % m_nTrayIcons;
  NOTIFYICONDATA nid{};
  nid.cbSize = sizeof nid;
  nid.hWnd = m_hWnd;
  nid.uID = 1;  // the window's one tray icon
  nid.uFlags = NIF_ICON;
  nid.hIcon = m_hTrayIcons[m_nTrayFrame];
  Shell_NotifyIcon(NIM_MODIFY, &nid);
}

// The launcher's main window: creation, plug-in tabs, layout, timers, tray,
// file drop and closing.
#include "main_wnd.h"

#include "png9_editor_dlg.h"
#include "report_column_packet.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "app_run_setting.h"
#include "config_dlg.h"
#include "ctrl_tower_packets.h"
#include "file_checks.h"
#include "git_server_dlg.h"
#include "launcher_log.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/base/systime.h"
#include "platform/base/tchar.h"
#include "platform/fs/path.h"
#include "platform/sys/module.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/gdi.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "plugin_add_dlg.h"
#include "plugin_loader.h"
#include "settings_db.h"
#include "startup_file.h"
#include "window_helpers.h"
#include "workbook_utils.h"

namespace {

// The tray icon's id and the message it sends to the window.
constexpr UINT kTrayId = 1;
// WindowProc takes this message before the base class does. It lies in the range from WM_APP up,
// which Windows leaves to applications, so it cannot meet a system message.
constexpr UINT kTrayMessage = WM_APP + 0x51;

// Caption buttons (their images are not part of this build): width and height.
constexpr int kButtonWidth = 44;
constexpr int kButtonHeight = 26;

constexpr COLORREF kClockBack = 0xFF0000;  // a Windows colour value: blue
constexpr COLORREF kWhite = RGB(255, 255, 255);

std::u16string Trimmed(const std::u16string& s) {
  const char16_t* blanks = u" \t\r\n";
  const size_t b = s.find_first_not_of(blanks);
  if (b == std::u16string::npos) return {};
  // A first non-blank exists here, so the search from the end finds one too. For " ab " b is 1 and
  // the last is 2, which gives the length 2.
  return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}

bool Exists(const std::u16string& path) { return !path.empty() && FILEEXISTS_W(path.c_str()); }

}  // namespace

// ---- the tab control ------------------------------------------------------------------------------

int CMainTabCtrl::InsertTab(int index, LPCTSTR title, CWnd* wnd, int image, LPARAM data) {
  // The control answers with the index it really used, and that index, not the wanted one, places
  // the window below. `m_wnds` runs parallel to the tabs: entry i is the page of tab i, or null
  // for a tab without a window.
  const int at = static_cast<int>(InsertItem(index, title, data));
  if (at < 0) return at;
  TCITEM item{};
  item.mask = TCIF_IMAGE;
  item.iImage = image;
  SetItem(at, &item);
  // Tabs that came into the control without this method have no entry yet. Null entries fill the
  // gap so that the insertion lands on index `at`, and the later windows move up by one just as
  // the later tabs did.
  if (static_cast<size_t>(at) > m_wnds.size()) m_wnds.resize(static_cast<size_t>(at));
  m_wnds.insert(m_wnds.begin() + at, wnd ? wnd->GetSafeHwnd() : nullptr);
  return at;
}

// Handles are stored instead of pointers, so a page that was destroyed elsewhere is noticed by
// IsWindow and gives null, as a bad index or a tab without a window does.
CWnd* CMainTabCtrl::TabWnd(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_wnds.size() || !::IsWindow(m_wnds[static_cast<size_t>(index)]))
    return nullptr;
  return CWnd::FromHandle(m_wnds[static_cast<size_t>(index)]);
}

// A title is cut to 255 characters by the buffer. An index without a tab gives an empty string,
// the same as a tab without a title.
std::u16string CMainTabCtrl::TabTitle(int index) const {
  TCHAR text[256] = {};
  TCITEM item{};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  item.cchTextMax = 256;
  return GetItem(index, &item) ? std::u16string(text) : std::u16string();
}

// Plug-in tabs carry the position of their window in the plug-in, from 0 up. The launcher's own
// pages are inserted with -1, so -1 stands for "no plug-in window" whether the tab is missing or
// is a page of the launcher.
LPARAM CMainTabCtrl::TabData(int index) const {
  TCITEM item{};
  item.mask = TCIF_PARAM;
  return GetItem(index, &item) ? item.lParam : -1;
}

void CMainTabCtrl::PlaceWindows() {
  RECT rc{};
  GetClientRect(&rc);
  // FALSE turns the control's whole area into the area left beside the tab strip, where the pages
  // go.
  AdjustRect(FALSE, &rc);
  for (HWND w : m_wnds) {
    if (!::IsWindow(w)) continue;
    // A window of another parent (a page made without tabs) keeps its place.
    if (::GetParent(w) != m_hWnd) continue;
    ::MoveWindow(w, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
  }
}

// SetCurSel sends no TCN_SELCHANGE, so a selection made by the program has to switch the pages
// here. For the same reason the call from OnChildNotify does not come back to itself. An index out
// of range changes nothing.
void CMainTabCtrl::SelectTab(int index) {
  if (index < 0 || index >= GetItemCount()) return;
  SetCurSel(index);
  PlaceWindows();
  // The other pages are hidden before the chosen one is shown, so two pages do not lie over each
  // other in the same area.
  for (size_t i = 0; i < m_wnds.size(); ++i)
    if (::IsWindow(m_wnds[i]) && static_cast<int>(i) != index) ::ShowWindow(m_wnds[i], SW_HIDE);
  if (CWnd* w = TabWnd(index)) w->ShowWindow(SW_SHOW);
}

BOOL CMainTabCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_NOTIFY) {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr && hdr->hwndFrom == m_hWnd && hdr->code == TCN_SELCHANGE) {
      // The notification comes after the control has changed its selection, so GetCurSel already
      // gives the tab the user clicked.
      SelectTab(GetCurSel());
      if (result) *result = 0;
      return FALSE;  // the parent hears of it too
    }
  }
  return CTabCtrl::OnChildNotify(message, wParam, lParam, result);
}

void CMainTabCtrl::OnSize(UINT type, int cx, int cy) {
  CTabCtrl::OnSize(type, cx, cy);
  PlaceWindows();
}

// ---- construction and creation --------------------------------------------------------------------

CMainWnd::CMainWnd(void*, app_run_setting_s* settings, login_info_s* user) : m_pSettings(settings), m_pUser(user) {}

// Order matters here: the registration dialog works with the loader and goes before it. After a
// normal close OnClose has already set the loader to null, and that block is skipped.
CMainWnd::~CMainWnd() {
  // An ordinary memset on memory that is about to die may be optimised away; explicit_bzero is
  // kept, so the password does not stay behind in freed memory.
  explicit_bzero(m_szLoginPwd, sizeof m_szLoginPwd);
  DeletePluginRegisterDlg();
  if (m_pLoader) {
    m_pLoader->UnloadAllDLLs();
    delete m_pLoader;
    m_pLoader = nullptr;
  }
  DeleteLoginDialogs();
  delete m_pConfigDlg;
  m_pConfigDlg = nullptr;
  for (auto& b : m_buttons) delete b.button;
  delete m_pLogo;
  if (m_hClockBrush) DeleteObject(m_hClockBrush);
  if (m_hSkin) DeleteObject(m_hSkin);
  for (HICON& icon : m_hTrayIcons)
    if (icon) DestroyIcon(std::exchange(icon, nullptr));
  // Inside this destructor's body the call still reaches this class's OnDestroy, which takes the
  // tray icon off; from a base destructor it would not. The window icon is freed after the window
  // is gone.
  if (m_hWnd) DestroyWindow();
  if (m_hWndIcon) DestroyIcon(std::exchange(m_hWndIcon, nullptr));
}

// Call this before Create: OnCreate reads both values when it chooses the plug-ins, and a later
// call has no effect on the ones loaded. Null counts as an absent switch.
void CMainWnd::SetCmdLineDllPaths(LPCTSTR dll, LPCTSTR dll2) {
  m_strCmdDll = dll ? dll : u"";
  m_strCmdDll2 = dll2 ? dll2 : u"";
}

BOOL CMainWnd::Create(const RECT* rect, BOOL resizeFrame) {
  if (!GfxRegisterCustomWndClass(KV_MAIN_WND_CLASS, AfxGetInstanceHandle(), CS_HREDRAW | CS_VREDRAW,
                                 LoadCursor(nullptr, IDC_ARROW)))
    return FALSE;
  RECT rc{};
  if (rect) {
    rc = *rect;
  } else {
    // Without a rectangle the window starts at the origin of the virtual screen, which spans the
    // monitors. A monitor to the left of the primary gives a negative x, which is kept, while a
    // negative y is raised to 0.
    const int x = GetSystemMetrics(SM_XVIRTUALSCREEN), y = std::max(0, GetSystemMetrics(SM_YVIRTUALSCREEN));
    rc = RECT{x, y, x + GetSystemMetrics(SM_CXVIRTUALSCREEN), y + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  }
  DWORD style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
  if (resizeFrame) style |= WS_THICKFRAME;
  const DWORD exStyle = m_bPinned ? WS_EX_TOPMOST : 0;
  // CreateEx sends WM_CREATE before it returns, so OnCreate has run in full by the time the caller
  // sees TRUE. A result of -1 from OnCreate destroys the window and gives FALSE here.
  return CreateEx(exStyle, KV_MAIN_WND_CLASS, KV_MAIN_WND_CLASS, style, rc, nullptr, 0) ? TRUE : FALSE;
}

// Builds the whole window in an order that later steps rely on: paths and settings first, then
// fonts and title area, tab control, pages, plug-ins, the tabs of the launcher's pages, tray,
// layout and timers. A missing PDF library, settings database or plug-in does not end the
// creation; -1 comes back just when the base class fails.
int CMainWnd::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  m_nClientWidth = cs->cx;
  m_nClientHeight = cs->cy;
  LoadScreenCoverRects();

  // The optional PDF library, by its full path in the program folder only (a
  // bare name would also find a library in the current folder or the linker's
  // path); the command that needs it reports its absence.
  m_hSabrell = LoadLibrary(
      ((m_strProgramFolder.empty() ? platform::ProgramFolderW() : m_strProgramFolder) + KV_PDF_LIBRARY_NAME).c_str());
  m_pfnLoadTextListFromPDF =
      m_hSabrell ? reinterpret_cast<GfxLoadTextListFromPDF_t>(GetProcAddress(m_hSabrell, KV_PDF_TEXT_LIST_FUNC))
                 : nullptr;
  // Processes that register the same name get the same message number, so another instance can ask
  // this window to show itself. The number is 0 when registration fails, which WindowProc checks.
  m_nOneAppMsg = RegisterWindowMessage(KV_ONE_APP_MSG_NAME);
  LoadWindowIcon();

  // The window's settings folder and database; the settings dialog works on them.
  // Without a program folder the path start-up gave stays.
  if (!m_strProgramFolder.empty()) {
    // The program folder has to end in a separator, because names are appended to it directly,
    // here and in the paths below. "C:\app\" gives "C:\app\Settings" and then
    // "C:\app\Settings\app-settings.db".
    m_strSettingsFolder = platform::StrFormatW(u"%sSettings", m_strProgramFolder.c_str());
    m_strSettingsDb = platform::StrFormatW(u"%s\\%s.db", m_strSettingsFolder.c_str(), u"app-settings");
  }
  if (!m_pConfigDlg) {
    m_pConfigDlg = new CConfigDlg(nullptr, m_pUser, m_pSettings, 1, static_cast<UINT>(-1));
    m_pConfigDlg->SetExeDir(m_strProgramFolder.c_str());
    m_pConfigDlg->SetConfigFilePath(m_strSettingsDb.c_str());
  }

  // The project "app" of site 1 into the run settings, when the settings
  // database opens ("demo2" is the owner filter of a database without site 1).
  if (m_pSettings && !m_strSettingsDb.empty()) {
    // sqlite3_open_v2 can hand out a handle even when it fails, so the close stands outside the
    // success branch. Closing a null handle does nothing.
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(platform::NativePath(m_strSettingsDb).c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) == SQLITE_OK)
      GfxLoadProjectCode(db, 1, u"demo2", nullptr, u"app", nullptr, nullptr, m_pSettings, FALSE);
    sqlite3_close(db);
  }

  // The start-up file names the plug-ins; the command line's existing files win.
  TCHAR dll[MAX_PATH] = {}, dll2[MAX_PATH] = {};
  // Both buffers start empty, so a start-up file that names no plug-in leaves empty paths.
  // LoadPlugins then takes its default for the first plug-in and leaves the second out.
  if (m_pSettings) GfxLoadVexaSettingsFromTextFile(m_pSettings, m_pUser, m_strProgramFolder.c_str(), dll, nullptr, dll2);
  m_strDllPath = dll;
  m_strDllPath2 = dll2;
  // A relative switch value names a file under the program folder, as the start-up file's paths do.
  auto existing = [this](const std::u16string& path) -> std::u16string {
    // The path is tried as given first, then under the program folder if it is relative.
    // "PlugIn\a.dll" may be joined to the folder; "C:\a.dll", "\a.dll" and "/a.dll" are not. An
    // empty result means that no such file was found.
    if (Exists(path)) return path;
    const bool relative = !path.empty() && path[0] != u'\\' && path[0] != u'/' && !(path.size() > 1 && path[1] == u':');
    if (relative && Exists(m_strProgramFolder + path)) return m_strProgramFolder + path;
    return {};
  };
  // A switch whose file does not exist leaves the start-up file's plug-in in place instead of
  // clearing it.
  if (const std::u16string p = existing(m_strCmdDll); !p.empty()) m_strDllPath = p;
  if (const std::u16string p = existing(m_strCmdDll2); !p.empty()) m_strDllPath2 = p;

  // The run settings' window size is the client size.
  if (m_pSettings && m_pSettings->app_wnd_size.cx > 10 && m_pSettings->app_wnd_size.cy > 10 &&
      (m_pSettings->app_wnd_size.cx != m_nClientWidth || m_pSettings->app_wnd_size.cy != m_nClientHeight)) {
    // Only the numbers change here; the window itself is resized by SetWindowPos near the end.
    // They are needed earlier because the module rectangle handed to the plug-ins is made from
    // them. A width or height of 10 or less counts as not set.
    m_nClientWidth = m_pSettings->app_wnd_size.cx;
    m_nClientHeight = m_pSettings->app_wnd_size.cy;
  }
  // OnClose looks at the same setting to bring the taskbar back, so the setting should not change
  // while the window is open.
  if (m_pSettings && m_pSettings->hide_taskbar) GfxShowWinTaskBar(FALSE, FALSE);

  // The background: a nine-patch gives its inner image and stretch ranges, a
  // plain image is stretched whole.
  int w = 0, h = 0;
  StartEnd_t hs{-1, -1}, vs{-1, -1};
  const std::u16string skin = m_strProgramFolder + u"res\\home\\bg.9.png";
  if (HBITMAP plain = PNG2HBITMAP(skin.c_str(), &w, &h, &m_hSkin, &hs, &vs, nullptr, nullptr, nullptr))
    m_hSkin = plain;
  else if (m_hSkin)
    m_rcSkinStretch = RECT{hs.start, vs.start, hs.end, vs.end};

  // The sign-up and login dialogs, kept for every later login.
  CreateLoginDialogs();

  CreateTitleArea();

  // The bits choose the parts of the window: KV_UI_TABS the tab control and KV_UI_BUTTONS the
  // title row. Without settings neither is shown.
  const BYTE layout = m_pSettings ? m_pSettings->wnd_system_ui_on : 0;
  RECT none{0, 0, 10, 10};
  // The control is created even when the layout has no tabs, so the later calls on it, such as
  // GetItemCount, have a window to work on. Its size is a placeholder until Layout runs.
  m_tab.Create(0x56800000 | TCS_BOTTOM, none, this, IDC_KV_TAB);
  if (!(layout & KV_UI_TABS)) {
    m_tab.ShowWindow(SW_HIDE);
    if (m_pSettings) {
      // Without tabs there is no place for the launcher's own pages. Clearing the settings here,
      // ahead of the checks below, keeps the Git, SVN and log pages from being created. The
      // settings object is shared, so its other users see the zeros too.
      m_pSettings->log_wnd_show = 0;
      m_pSettings->server_wnds = 0;
      m_pSettings->web_view_show = 0;
    }
  }
  // Pages become children of the tab control when it is in use. PlaceWindows depends on that,
  // since it moves children of the control and leaves other windows alone.
  CWnd* pageParent = (layout & KV_UI_TABS) ? static_cast<CWnd*>(&m_tab) : this;
  if (m_pSettings && (m_pSettings->server_wnds & APP_RUN_GIT_SERVER_WND)) CreateGitPage(pageParent);
  if (m_pSettings && m_pSettings->log_wnd_show) {
    const DWORD style = WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | (m_pSettings->log_wnd_editable ? 0 : ES_READONLY);
    m_logView.Create(style, RECT{10, 358, 890, 684}, pageParent, IDC_KV_LOG_VIEW);
    if (m_settingsFont.GetSafeHandle()) m_logView.SetFont(static_cast<HFONT>(m_settingsFont.GetSafeHandle()));
  }
  if (m_pSettings && (m_pSettings->server_wnds & APP_RUN_SVN_SERVER_WND)) CreateSvnPage(pageParent);

  // The control program, when it sits in the program folder, is the target application.
  const std::u16string halvern = m_strProgramFolder + u"TQ-Halvern.exe";
  if (Exists(halvern)) m_strTargetFileName = u"TQ-Halvern.exe";

  CreateLogoMenu();
  DragAcceptFiles(TRUE);
  // Has to be set before LoadPlugins, because BindPlugin passes this rectangle to the plug-in as
  // the place of its windows.
  m_rcModule = RECT{0, 0, m_nClientWidth, m_nClientHeight};
  LoadPlugins();
  m_nPluginTabs = m_tab.GetItemCount();  // the launcher's pages follow the plug-ins' tabs

  if (layout & KV_UI_TABS) {
    // The images of the launcher's pages continue after those of the plug-ins. With three plug-in
    // windows the Git page gets image 3, the SVN page 4 and the log view 5; a page that does not
    // exist uses up no number.
    int image = std::max(0, m_nModuleTabs);
    if (m_pGitDlg && m_pGitDlg->GetSafeHwnd())
      m_tab.InsertTab(m_tab.GetItemCount(), u"Git 서버(로그뷰)", m_pGitDlg.get(), image++, -1);
    if (CWnd* svn = SvnPageWnd()) m_tab.InsertTab(m_tab.GetItemCount(), u"SVN 서버", svn, image++, -1);
    if (m_logView.GetSafeHwnd()) {
      const std::u16string title = m_pSettings && m_pSettings->log_wnd_title && m_pSettings->log_wnd_title[0]
                                       ? m_pSettings->log_wnd_title
                                       : u"로그 뷰(Log View)";
      m_tab.InsertTab(m_tab.GetItemCount(), title.c_str(), &m_logView, image++, -1);
    }
    m_nTabIndex = 0;
    m_tab.SelectTab(0);
  }

  CreateTray();

  m_rcModule = RECT{0, 0, m_nClientWidth, m_nClientHeight};
  ::SetWindowPos(m_hWnd, m_bPinned ? HWND_TOPMOST : nullptr, 0, 0, m_nClientWidth, m_nClientHeight,
                 m_bPinned ? 0 : SWP_NOZORDER);
  // Timer 2 refreshes the clock twice a second, so the seconds shown lag by about half a second at
  // most.
  SetTimer(2, 500);
  // The buttons were created on top of each other at x = 0, so they are laid out before the loop
  // below shows them.
  Layout();
  for (auto& b : m_buttons) {
    b.button->ShowWindow((layout & KV_UI_BUTTONS) ? SW_SHOW : SW_HIDE);
    b.button->EnableWindow(TRUE);
  }
  Invalidate();
  // A one-shot timer: its handler stops it and selects the first tabs again once the message loop
  // is running.
  SetTimer(1, 100);
  // The launch setting starts the Git server.
  if (m_pSettings && m_pSettings->git_server_on && m_pGitDlg && m_pGitDlg->GetSafeHwnd())
    m_pGitDlg->SetServerRunning(TRUE);
  // The login-dialog setting: the dialog opens with the remembered id and password.
  if (m_pSettings && m_pSettings->show_login_dlg)
    OpenLoginDialog(platform::StrFormatW(u"%s\n%s", m_szLoginId, m_szLoginPwd).c_str());
  // The two tool windows come last and may fail to be created; the launcher then runs without
  // them.
  CreateDesignEditor();
  CreatePluginRegisterDlg();
  return 0;
}

// Runs before the pages are created, since the log view takes its font from `m_settingsFont`, made
// here.
void CMainWnd::CreateTitleArea() {
  const BYTE layout = m_pSettings ? m_pSettings->wnd_system_ui_on : 0;
  m_baseFont.CreateFont(18, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, u"Arial");
  m_clockFont.CreateFont(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, u"Arial");
  if (m_pSettings) {
    // The corrected values are written back into the settings, so other users of the settings see
    // 18 and "Arial" as well, not just this font.
    if (m_pSettings->log_font_size < 5) m_pSettings->log_font_size = 18;
    if (!m_pSettings->log_font_name[0]) tcscpy(m_pSettings->log_font_name, u"Arial");
  }
  m_settingsFont.CreateFont(m_pSettings ? m_pSettings->log_font_size : 18, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                            DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                            m_pSettings ? m_pSettings->log_font_name : u"Arial");
  const int titleHeight = m_pSettings && m_pSettings->title_font_size > 0 ? m_pSettings->title_font_size : 18;
  m_titleFont.CreateFont(titleHeight, 0, 0, 0, 700, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, u"Arial");

  // The buttons show their captions: the images of res\home\ are not part of this build.
  struct Def {
    UINT command;
    const char16_t* caption;
    bool on;
  };
  const bool lang = m_pSettings && m_pSettings->multi_lang_editor_on;
  const bool git = m_pSettings && (m_pSettings->server_wnds & APP_RUN_GIT_SERVER_WND);
  const bool web = m_pSettings && m_pSettings->log_wnd_show;
  // The order of this table is the order on screen from right to left: Layout starts at the right
  // edge with the first entry, so EXIT stands outermost. An entry that is off takes no room.
  const Def defs[] = {
      {ID_KV_APP_EXIT, u"EXIT", true}, {ID_KV_MAXIMIZE, u"MAX", true}, {ID_KV_MINIMIZE, u"min", true},
      {ID_KV_PIN, u"Pin", true},       {ID_KV_LOGIN, u"Login", true},  {ID_KV_LANG, u"Lang", lang},
      {ID_KV_GIT, u"Git", git},        {ID_KV_WEB_MON, u"Web", web},
  };
  for (const Def& d : defs) {
    if (!d.on) continue;
    auto* b = new CButton;
    // The check buttons (login, pin, language, web monitoring) keep their state
    // in the window; pressing one leaves the state to the window.
    const bool check = d.command == ID_KV_LOGIN || d.command == ID_KV_PIN || d.command == ID_KV_LANG ||
                       d.command == ID_KV_WEB_MON;
    const DWORD style = WS_CHILD | (check ? BS_CHECKBOX | BS_PUSHLIKE : BS_PUSHBUTTON);
    // A button that cannot be created is dropped, so the entries of `m_buttons` have a window. The
    // list owns the buttons and the destructor deletes them.
    if (!b->Create(d.caption, style, RECT{0, 3, kButtonWidth, 3 + kButtonHeight}, this, d.command)) {
      delete b;
      continue;
    }
    b->SetFont(static_cast<HFONT>(m_baseFont.GetSafeHandle()));
    m_buttons.push_back({d.command, b});
  }
  // The logo is not part of `m_buttons`: it keeps its fixed place at the left, and Layout does not
  // move it.
  m_pLogo = new CButton;
  if (m_pLogo->Create(u"LOGO", WS_CHILD | BS_PUSHBUTTON, RECT{3, 3, 3 + 32, 3 + 32}, this, ID_KV_LOGO))
    m_pLogo->ShowWindow((layout & KV_UI_BUTTONS) ? SW_SHOW : SW_HIDE);

  SYSTEMTIME st{};
  GetLocalTime(&st);
  m_clock.Create(ClockText(false).c_str(), WS_CHILD | SS_CENTER, RECT{0, 0, 10, 24}, this, IDC_KV_CLOCK);
  m_clock.SetFont(static_cast<HFONT>(m_clockFont.GetSafeHandle()));
  m_hClockBrush = CreateSolidBrush(kClockBack);
  m_title.Create(TitleText().c_str(), WS_CHILD | SS_LEFT, RECT{40, 7, 50, 31}, this, IDC_KV_TITLE);
  m_title.SetFont(static_cast<HFONT>(m_titleFont.GetSafeHandle()));
  const bool buttons = layout & KV_UI_BUTTONS;
  // A width of 0 in the settings switches the clock or the title off. Layout uses the same two
  // widths and gives a part without width no place.
  m_clock.ShowWindow(buttons && m_pSettings && m_pSettings->time_show_size.cx > 0 ? SW_SHOW : SW_HIDE);
  m_title.ShowWindow(buttons && m_pSettings && m_pSettings->title_show_size.cx > 0 ? SW_SHOW : SW_HIDE);
}

// Without the state the text is the first caption of the clock, with dashes in the date; timer 2
// then asks for the form with dots and the Git state at the end.
std::u16string CMainWnd::ClockText(bool withState) const {
  SYSTEMTIME st{};
  GetLocalTime(&st);
  if (!withState)
    return platform::StrFormatW(u"%d-%02d-%02d %02d:%02d:%02d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute,
                                st.wSecond);
  // The Git page's state text follows the time; without the page it is empty.
  const std::u16string state = m_pGitDlg ? m_pGitDlg->StatusText() : std::u16string();
  return platform::StrFormatW(u"%d.%02d.%02d %02d:%02d:%02d %s", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute,
                              st.wSecond, state.c_str());
}

// The first title that is not empty wins: `app_title_file`, then `app_title`, then the built-in
// name. The build time comes from __DATE__ and __TIME__, so it tells when this source was last
// compiled, which can be earlier than the rest of the program. Both are narrow strings, hence %hs.
std::u16string CMainWnd::TitleText() const {
  const std::u16string version = m_pSettings && m_pSettings->app_version ? m_pSettings->app_version : u"";
  const bool build = m_pSettings && m_pSettings->show_build_time;
  auto format = [&](const std::u16string& name) {
    return build ? platform::StrFormatW(u"%s - v%s (%hs_%hs)", name.c_str(), version.c_str(), __DATE__, __TIME__)
                 : platform::StrFormatW(u"%s - v%s", name.c_str(), version.c_str());
  };
  if (m_pSettings && m_pSettings->app_title_file && m_pSettings->app_title_file[0])
    return format(m_pSettings->app_title_file);
  if (m_pSettings && m_pSettings->app_title && m_pSettings->app_title[0]) return format(m_pSettings->app_title);
  return format(u"Tarvel Dunmora");
}

// Texts from the settings replace the members' own values just when they are not empty, so an
// empty setting keeps the default.
void CMainWnd::CreateTray() {
  if (m_pSettings && m_pSettings->tooltip_title && m_pSettings->tooltip_title[0])
    m_strBalloonTitle = m_pSettings->tooltip_title;
  if (m_pSettings && m_pSettings->tooltip_msg && m_pSettings->tooltip_msg[0])
    m_strBalloonText = m_pSettings->tooltip_msg;
  NOTIFYICONDATA nid{};
  nid.cbSize = sizeof nid;
  nid.hWnd = m_hWnd;
  nid.uID = kTrayId;
  nid.uFlags = NIF_MESSAGE | NIF_TIP | NIF_INFO;
  nid.uCallbackMessage = kTrayMessage;
  // Each limit is one less than the size of its field. The structure starts zeroed, so the last
  // element stays zero and a longer text is cut but still ends.
  tcsncpy(nid.szTip, m_strTrayCaption.c_str(), 127);
  tcsncpy(nid.szInfo, m_strBalloonText.c_str(), 255);
  tcsncpy(nid.szInfoTitle, m_strBalloonTitle.c_str(), 63);
  // Balloon index 0..3 gives error, information, none, warning.
  static const DWORD kIcons[] = {NIIF_ERROR, NIIF_INFO, NIIF_NONE, NIIF_WARNING};
  nid.dwInfoFlags = m_nBalloonIcon >= 0 && m_nBalloonIcon < 4 ? kIcons[m_nBalloonIcon] : NIIF_INFO;
  nid.uTimeout = static_cast<UINT>(m_nBalloonTimeout);
  // Without an icon NIF_ICON stays off and the entry is still added with its message and texts.
  if (LoadTrayIcons()) {
    nid.uFlags |= NIF_ICON;
    nid.hIcon = m_hTrayIcons[0];
  }
  // Remembers whether the icon was really added: the animation starts and OnDestroy removes the
  // icon just in that case.
  m_bTray = Shell_NotifyIcon(NIM_ADD, &nid) != FALSE;
  if (m_bTray) StartTrayAnimation();
}

// ---- plug-ins ----------------------------------------------------------------------------------------

void CMainWnd::LoadPlugins() {
  m_pLoader = new CPluginLoader(AfxGetInstanceHandle());
  m_pLoader->SetInitialized(TRUE);
  const BYTE layout = m_pSettings ? m_pSettings->wnd_system_ui_on : 0;

  // The path is taken by value because its slashes are turned into backslashes here. On failure
  // `h` becomes null, and Layout and the destructor's other users can tell by it that there is no
  // plug-in.
  auto load = [&](std::u16string path, HINSTANCE& h) -> bool {
    std::replace(path.begin(), path.end(), u'/', u'\\');
    int code = 0;
    TCHAR text[2 * MAX_PATH + 64] = {};
    h = m_pLoader->LoadDLL(path.c_str(), &code, text);
    if (!h) {
      KvLog("plug-in not loaded: %s", platform::WideToUtf8(text).c_str());
      return false;
    }
    KvLog("plug-in loaded: %s", platform::WideToUtf8(path).c_str());
    return true;
  };

  std::u16string first = m_strDllPath.empty() ? m_strProgramFolder + u"PlugIn\\Murvane.dll" : m_strDllPath;
  int modules = 0, firstCount = 0;
  // `firstCount` gets the first plug-in's result within the sum and is the tab index at which the
  // second plug-in starts. If the first does not load it stays 0, and the second begins at the
  // first tab.
  if (load(first, m_hDll1)) modules += firstCount = BindPlugin(m_hDll1, first, 0);
  if ((layout & KV_UI_TABS) && !m_strDllPath2.empty() && load(m_strDllPath2, m_hDll2))
    modules += BindPlugin(m_hDll2, m_strDllPath2, firstCount);
  m_nModuleTabs = modules;
}

// Creates the plug-in's windows and, when `dll_show_all_wnds` is set, gives them tabs from
// `tabStart` on. Zero comes back when nothing was created or when the windows exist but get no
// tabs.
int CMainWnd::BindPlugin(HINSTANCE h, const std::u16string& path, int tabStart) {
  const BYTE layout = m_pSettings ? m_pSettings->wnd_system_ui_on : 0;
  CWnd* parent = (layout & KV_UI_TABS) ? static_cast<CWnd*>(&m_tab) : this;
  const int created = m_pLoader->CreateAllSubModules(h, path.c_str(), tagMenuPos{1, 1, 1, 0, 0}, parent, m_pShared, 0,
                                                     "", u"", nullptr, u'\t', 0, m_rcModule, 0, 0, 0, 0, -1);
  KvLog("plug-in modules created: %d", created);
  if (created <= 0 || !m_pSettings || !m_pSettings->dll_show_all_wnds) return 0;

  // 2048 bytes each: the joined titles and codes of the plug-in.
  TCHAR titles[1024] = {}, codes[1024] = {};
  // Its address goes into the call below, so the split works with whatever separator stands here
  // after it.
  TCHAR sep = u'\n';
  const int count = m_pLoader->GetSubWindowCount(h, nullptr, nullptr, titles, codes, &sep, nullptr, nullptr);
  // Zeros in the last elements make sure that the strings built next end within the buffers.
  titles[1023] = codes[1023] = 0;
  const std::u16string allTitles = titles, allCodes = codes;
  size_t tp = 0, cp = 0;
  int position = 0, added = 0;
  // Titles and codes are walked in step. With the titles "A\n\nC" and a count of 3, positions 0
  // and 2 get the tabs `tabStart` and `tabStart + 1`; the empty title at 1 advances `position` but
  // not `added`. The last title has no separator behind it and ends the loop.
  while (tp <= allTitles.size() && position < count) {
    size_t te = allTitles.find(sep, tp);
    if (te == std::u16string::npos) te = allTitles.size();
    // There may be fewer codes than titles. Once `cp` has passed the end, the checks give an empty
    // code; substr would throw for a start beyond the string's size.
    size_t ce = cp <= allCodes.size() ? allCodes.find(sep, cp) : std::u16string::npos;
    if (ce == std::u16string::npos) ce = allCodes.size();
    const std::u16string title = allTitles.substr(tp, std::min<size_t>(te - tp, 199));
    const std::u16string code = Trimmed(cp <= allCodes.size() ? allCodes.substr(cp, std::min<size_t>(ce - cp, 99)) : u"");
    if (!Trimmed(title).empty()) {
      // The window is asked for by `position`, not by tab index, since the two drift apart after
      // an untitled window.
      CWnd* wnd = m_pLoader->GetNthWndPtr(h, position);
      if (wnd && h == m_hDll1 && !m_pFirstModuleWnd) m_pFirstModuleWnd = wnd;
      // `position` is stored as the tab's data, so TabData leads from a tab back to its window in
      // the plug-in.
      m_tab.InsertTab(tabStart + added, title.c_str(), wnd, tabStart + added, position);
      KvLog("tab %d: %s (%s)", tabStart + added, platform::WideToUtf8(title).c_str(),
            platform::WideToUtf8(code).c_str());
      ++added;
    }
    ++position;
    tp = te + 1;
    cp = ce + 1;
    if (te == allTitles.size()) break;
  }
  // The number of windows walked, untitled ones included, not the number of tabs.
  return position;
}

// The modules have to hear this while their code is still loaded, so OnClose calls it ahead of the
// unloading. The flag keeps a second call from sending the command again.
void CMainWnd::SendAppExitToModules() {
  if (m_bAppExitSent || !m_pLoader) return;
  m_bAppExitSent = true;
  KvLog("close: command %d to all modules", VEXA_MNGR_CMD_APP_EXIT);
  m_pLoader->SendMessageToAllModule(VEXA_MSG_TYPE_MNGR_CMD, VEXA_MNGR_CMD_APP_EXIT, 0, 0, nullptr);
}

// ---- messages ------------------------------------------------------------------------------------------

LRESULT CMainWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The number is tested first because a failed registration leaves 0, and message 0 is WM_NULL,
  // which can arrive for other reasons.
  if (m_nOneAppMsg && message == m_nOneAppMsg && wParam == ID_KV_SHOW_WND) {
    ShowWindow(SW_SHOW);
    SetForegroundWindow();
    KvLog("shown on the request of another instance");
    return 1;
  }
  if (message == kTrayMessage) {
    // The mouse event of the tray icon arrives in lParam. The command is posted, so it runs
    // through OnCommand like a menu choice after this handler has returned.
    if (lParam == WM_LBUTTONDBLCLK) PostMessage(WM_COMMAND, ID_KV_SHOW_WND, 0);  // the tray menu's default item
    if (lParam == WM_RBUTTONUP) ShowTrayMenu();
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

// The handlers are asked in turn and the first that returns true ends the search, so an id known
// to two of them goes to the earlier one. The base class gets what is left.
BOOL CMainWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A direct 1023 reports at once on the stored repositories, before any page
  // or utility hears it: the logo menu's 1023 (through the report's parameter
  // editor) is carried out by the menu's handler and never comes this way.
  if (LOWORD(wParam) == kvbook::kCmdGitWorkReport) {
    RunGitWorkReport();
    return TRUE;
  }
  if (OnGitCommand(static_cast<UINT>(LOWORD(wParam)))) return TRUE;
  if (OnSvnCommand(static_cast<UINT>(LOWORD(wParam)))) return TRUE;
  if (OnPackageCommand(static_cast<UINT>(LOWORD(wParam)))) return TRUE;
  // The title-area buttons, the tray menu and other windows; ids of 100 to 6100
  // that nothing carries out do nothing.
  if (OnMainWndCommand(static_cast<UINT>(LOWORD(wParam)))) return TRUE;
  return CWnd::OnCommand(wParam, lParam);
}

void CMainWnd::OnClose() {
  // TRUE has the editor save its settings before it is deleted. OnDestroy, which passes false,
  // then finds no editor.
  DeleteDesignEditor(true);
  // The registration dialog holds the loader: it goes first.
  DeletePluginRegisterDlg();
  // The login and sign-up dialogs go before the window that owns them.
  DeleteLoginDialogs();
  if (m_pSettings && m_pSettings->hide_taskbar) GfxShowWinTaskBar(TRUE, FALSE);
  // The Git server stops with the window; the page saves its settings as it closes.
  if (m_pGitDlg && m_pGitDlg->GetSafeHwnd()) {
    m_pGitDlg->SetServerRunning(FALSE);
    m_pGitDlg->DestroyWindow();
  }
  SaveScreenCoverRects();
  // The function lies inside the library, so the pointer is cleared before the library is freed.
  m_pfnLoadTextListFromPDF = nullptr;
  if (m_hSabrell) {
    FreeLibrary(m_hSabrell);
    m_hSabrell = nullptr;
  }
  SendAppExitToModules();
  // The plug-ins are unloaded while the main window still exists. With the loader null, the Layout
  // and BroadcastManagerCmd calls that may still come leave the modules alone, and the destructor
  // does not unload a second time.
  if (m_pLoader) {
    m_pLoader->UnloadAllDLLs();
    delete m_pLoader;
    m_pLoader = nullptr;
    m_pFirstModuleWnd = nullptr;
    KvLog("close: plug-ins unloaded");
  }
  CWnd::OnClose();  // destroys the window
}

// The window can also be destroyed without OnClose, for example by the destructor, so the dialogs
// are deleted here again. After a normal close the editor and the registration dialog are already
// null and their calls do nothing.
void CMainWnd::OnDestroy() {
  SetBuildAgentRunning(false);  // the app-build agent ends with the window, after a running build
  DeleteLoginDialogs();
  DeleteSvnPage();
  DeletePluginRegisterDlg();
  DeleteDesignEditor(false);
  if (m_bTray) {
    NOTIFYICONDATA nid{};
    nid.cbSize = sizeof nid;
    nid.hWnd = m_hWnd;
    nid.uID = kTrayId;
    // The window handle and the id together name the icon, so both must equal the values
    // CreateTray used, and the handle must still be valid.
    Shell_NotifyIcon(NIM_DELETE, &nid);
    m_bTray = false;
  }
  CWnd::OnDestroy();
  // Ends the message loop of this thread, and with it the program's run.
  PostQuitMessage(0);
}

void CMainWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  if (!m_hWnd) return;
  m_nClientWidth = cx;
  m_nClientHeight = cy;
  Layout();
}

// Places the title row and the tab control for the current client size. It runs on a size change
// and once from OnCreate, where it gives the controls their first real places.
void CMainWnd::Layout() {
  RECT client{};
  GetClientRect(&client);
  const BYTE layout = m_pSettings ? m_pSettings->wnd_system_ui_on : 0;
  int top = 0;
  if (layout & KV_UI_BUTTONS) {
    int x = client.right;
    for (auto& b : m_buttons) {
      // Each button takes 44 pixels and a gap of 6. In a client area 1000 wide the first three
      // stand at 950, 900 and 850. With five buttons the last is at 750, and a clock 160 wide then
      // goes to 584.
      x -= 6 + kButtonWidth;
      b.button->MoveWindow(x, 3, kButtonWidth, kButtonHeight, TRUE);
    }
    const int clockWidth = m_pSettings ? m_pSettings->time_show_size.cx : 0;
    if (clockWidth > 0) {
      x -= 6 + clockWidth;
      m_clock.MoveWindow(x, 3, clockWidth, 24, TRUE);
    }
    const int titleWidth = m_pSettings ? m_pSettings->title_show_size.cx : 0;
    if (titleWidth > 0) m_title.MoveWindow(40, 7, titleWidth, 24, TRUE);
    // The logo reaches lowest in the title row, to 3 + 32 = 35, so the tabs begin right under it.
    // Without the row they begin at 0.
    top = 36;
  }
  if (layout & KV_UI_TABS) {
    // A client area lower than the title row gives the height 0 instead of a negative one.
    m_tab.MoveWindow(0, top, client.right, std::max(0, static_cast<int>(client.bottom) - top), TRUE);
    // Moving the control without changing its size sends it no WM_SIZE, so its pages are placed
    // explicitly.
    m_tab.PlaceWindows();
  } else if (m_pLoader && m_hDll1) {
    // Without tabs the modules fill the monitor.
    m_rcModule = MonitorRect(true);
    m_pLoader->MoveAllSubModules(m_hDll1, m_rcModule, TRUE);
  }
}

void CMainWnd::OnTimer(UINT_PTR id) {
  switch (id) {
    case 1:
      // A Windows timer repeats until it is killed, so the handler stops it first to run once.
      KillTimer(1);
      m_bTabsReady = true;
      if (m_nTabIndex >= 0) {
        // The next tab is selected for a moment and then the wanted one, so both pages are placed
        // and shown once. With a single tab there is just the second selection.
        if (m_nTabIndex + 1 < m_tab.GetItemCount()) m_tab.SelectTab(m_nTabIndex + 1);
        m_tab.SelectTab(m_nTabIndex);
      }
      return;
    case 2:
      if (m_clock.GetSafeHwnd()) m_clock.SetWindowText(ClockText(true).c_str());
      return;
    case 3:
    case 4:
      OnGitTimer(id);
      return;
    case kTrayAnimationTimer:
      StepTrayAnimation();
      return;
    // Also runs once. The client size is taken over just for a maximized window; otherwise the
    // stored size stays as it is.
    case 10: {
      KillTimer(10);
      if (m_bMaximized) {
        RECT rc{};
        GetClientRect(&rc);
        m_nClientWidth = rc.right;
        m_nClientHeight = rc.bottom;
      }
      return;
    }
    default:
      CWnd::OnTimer(id);
  }
}

BOOL CMainWnd::OnEraseBkgnd(HDC dc) {
  RECT rc{};
  GetClientRect(&rc);
  // The colour 0 counts as not set and gives the grey, so plain black cannot be chosen through
  // this setting.
  const COLORREF back = m_pSettings && m_pSettings->bg_color ? static_cast<COLORREF>(m_pSettings->bg_color)
                                                             : RGB(0xBF, 0xBF, 0xBF);
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &rc, brush);
  DeleteObject(brush);
  // The skin is painted over the filled colour, which remains visible wherever the skin does not
  // cover it. TRUE then tells Windows that the background is done.
  PaintSkin(dc, rc);
  return TRUE;
}

HBRUSH CMainWnd::OnCtlColor(HDC dc, CWnd* control, UINT kind) {
  if (control && control->GetSafeHwnd() == m_clock.GetSafeHwnd()) {
    SetTextColor(dc, kWhite);
    SetBkColor(dc, kClockBack);
    // The brush must outlive this call, because Windows paints with it afterwards. It is therefore
    // made once in CreateTitleArea and freed in the destructor, not created for each message.
    return m_hClockBrush;
  }
  if (control && control->GetSafeHwnd() == m_title.GetSafeHwnd()) {
    SetTextColor(dc, kWhite);
    // A transparent text background and an empty brush let the skin behind the title show through.
    SetBkMode(dc, TRANSPARENT);
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  }
  return CWnd::OnCtlColor(dc, control, kind);
}

void CMainWnd::OnDropFiles(HDROP drop) {
  // The index 0xFFFFFFFF asks for the number of files instead of a path.
  const UINT count = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    TCHAR path[MAX_PATH] = {};
    DragQueryFile(drop, i, path, MAX_PATH);
    const std::u16string p = path;
    const size_t sep = p.find_last_of(u"\\/");
    const std::u16string name = sep == std::u16string::npos ? p : p.substr(sep + 1);
    const size_t dot = name.find_last_of(u'.');
    // The last dot decides and case does not matter: "RUN.EXE" is taken, "run.exe.txt" is passed
    // over. The first program found becomes the target and the other files are ignored.
    if (dot == std::u16string::npos || tcsicmp(name.c_str() + dot + 1, u"exe") != 0) continue;
    m_strTargetPath = p;
    // The folder keeps its separator: "C:\tools\run.exe" gives the folder "C:\tools\", the name
    // "run.exe" and the base name "run". A path without a separator gives an empty folder.
    m_strTargetFolder = sep == std::u16string::npos ? u"" : p.substr(0, sep + 1);
    m_strTargetFileName = name;
    m_strTargetBaseName = name.substr(0, dot);
    break;
  }
  // Releases the memory of the drop; the loop leaves by `break`, not by `return`, so this is
  // reached in either case.
  DragFinish(drop);
}

void CMainWnd::OnLButtonDown(UINT flags, CPoint point) {
  // The window has no caption: a press anywhere on it moves it as a caption drag would.
  SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

// ---- host callbacks --------------------------------------------------------------------------------------

void CMainWnd::SendRefreshCmdToControlProgram() {
  GfxSendCtrlCmdToManagerWnd(GetSafeHwnd(), 1, 28, 1, 0, 0, 0);
}

// True means that at least one plug-in was loaded and the command was sent, not that a module
// acted on it.
bool CMainWnd::BroadcastManagerCmd(UINT cmd) {
  if (!m_pLoader || m_pLoader->GetDLLCount() < 1) return false;
  m_pLoader->SendCmdMessageToAllModule(cmd, 0, 0, nullptr);
  return true;
}

bool CMainWnd::LookUpText(LPCTSTR key, LPCTSTR english, LPCTSTR korean, int refId, int language, BOOL recordFlag,
                          int project, void* values, TCHAR* outText) {
  if (!outText) return false;
  if (!m_pfnTextLookup) return false;
  TCHAR* text = m_pfnTextLookup(m_pTextLookupContext, key, english, korean, refId, language, recordFlag, project,
                                static_cast<multilingual_values_s*>(values));
  if (!text) return false;
  tcscpy(outText, text);
  // The lookup hands over a string from the C heap, which belongs to this method once copied. When
  // there is no lookup or no text, `outText` is left as it was.
  free(text);
  return true;
}

bool CMainWnd::OpenLoginDialog(LPCTSTR idAndPassword) {
  // A handler set in `m_openLogin` takes the place of the built-in dialog entirely. The argument
  // is the id and the password with a line feed between them, as OnCreate builds it.
  return m_openLogin ? m_openLogin(idAndPassword) : OpenLoginDlg(idAndPassword);
}

// `m_pEditorDlg` is the dialog this window made and must delete; `m_pDesignEditor` is the window
// to bring to the front. Both are set once the creation has succeeded, so a failed editor leaves
// neither.
void CMainWnd::CreateDesignEditor() {
  if (m_pEditorDlg || !m_pSettings || !(m_pSettings->launcher_mode_flags & 0x03)) return;
  auto* dlg = new CPng9EditorDlg(nullptr, m_pUser, m_pSettings, m_pShared);
  dlg->SetExeDir(m_strProgramFolder.c_str());
  const std::u16string converter = m_strProgramFolder + u"wkhtmltopdf.exe";
  dlg->SetPdfConvertorPath(converter.c_str());
  BOOL created = FALSE;
  try {
    created = dlg->Create(nullptr);
  } catch (CResourceException* e) {
    // Its window class could not be registered: the launcher runs without the editor.
    e->Delete();
  }
  if (!created) {
    delete dlg;
    KvLog("design editor: not created");
    return;
  }
  m_pEditorDlg = dlg;
  m_pDesignEditor = dlg;
}

void CMainWnd::DeleteDesignEditor(bool saveFirst) {
  CPng9EditorDlg* dlg = m_pEditorDlg;
  if (!dlg) return;
  // The members are cleared before the dialog saves or goes, so code that runs meanwhile finds no
  // editor instead of a half-deleted one. `m_pDesignEditor` is cleared just when it names this
  // dialog.
  m_pEditorDlg = nullptr;
  if (m_pDesignEditor == dlg) m_pDesignEditor = nullptr;
  if (saveFirst) {
    if (::IsWindow(dlg->GetSafeHwnd())) dlg->SaveSettingsFromHost(0);
  } else {
    dlg->Clear();
  }
  delete dlg;
}

void CMainWnd::CreatePluginRegisterDlg() {
  if (m_pAddDlg || !m_pSettings || !m_pSettings->multi_lang_editor_on) return;
  // Without an opener the dialog starts with a null settings handle; BringPluginRegisterToFront
  // asks for a handle again each time.
  sqlite3* settingsDb = m_settingsDbOpener ? m_settingsDbOpener() : nullptr;
  // The dialog broadcasts its upload state to the modules through the loader.
  auto* dlg =
      new CPlugInAddDlg(nullptr, reinterpret_cast<CWnd*>(m_pLoader), settingsDb, m_pDataDb, m_strSettingsDb.c_str(),
                        m_pSettings, m_pUser, m_pShared, m_strProgramFolder.c_str(), nullptr, nullptr, 0);
  if (!dlg->Create(nullptr)) {
    delete dlg;
    KvLog("plug-in registration dialog: not created");
    return;
  }
  m_pAddDlg = dlg;
  m_pPluginRegister = dlg;
}

// Has to run while the loader is alive, since the dialog holds it. The member is emptied before
// the deletion, which makes a repeated call harmless: deleting null does nothing.
void CMainWnd::DeletePluginRegisterDlg() {
  CPlugInAddDlg* dlg = std::exchange(m_pAddDlg, nullptr);
  if (dlg && m_pPluginRegister == dlg) m_pPluginRegister = nullptr;
  delete dlg;
}

bool CMainWnd::BringPluginRegisterToFront() {
  if (!m_pPluginRegister || !::IsWindow(m_pPluginRegister->GetSafeHwnd())) return false;
  // The database handle and the contents are renewed when the window is this launcher's own
  // dialog; another registered window is just brought forward.
  if (m_pAddDlg && m_pPluginRegister == m_pAddDlg) {
    if (sqlite3* db = m_settingsDbOpener ? m_settingsDbOpener() : nullptr) m_pAddDlg->SetConfigDbPtr(db);
    m_pAddDlg->Refresh(1, 1);
  }
  return BringToFront(m_pPluginRegister);
}

bool CMainWnd::BringToFront(CWnd* wnd) {
  if (!wnd || !::IsWindow(wnd->GetSafeHwnd())) return false;
  RECT rc{};
  wnd->GetClientRect(&rc);
  // A window folded down to its caption comes back restored.
  wnd->ShowWindow(rc.bottom - rc.top <= 10 ? SW_RESTORE : SW_SHOW);
  wnd->SetForegroundWindow();
  return true;
}

namespace {

// The values of a main-frame or log notification that need nothing from the control program.
bool IsQuietValue(DWORD value) { return value == 17 || value == 18 || value == 19 || value == 22; }

}  // namespace

// Takes the plug-ins' notifications. `notiwnd` must be the CMainWnd pointer itself, as the cast
// from void* does not check it; with null no action runs, though `ok` is still worked out. The
// function's own result is 0 in each case, and the answer goes out through `outOk`.
int CMainWnd::callback_notify_msg(void* notiwnd, int kind, int code, DWORD value, double a, double b, LPCTSTR text1,
                                  LPCTSTR text2, void* data, int, int*, int* outOk, TCHAR* outText, int, int,
                                  CWnd*, callbackdef_vexa_result, int cbId) {
  auto* self = static_cast<CMainWnd*>(notiwnd);
  int ok = 0;
  switch (kind) {
    case VEXA_NOTI_SERVICE:
      // For services `value` picks the action, and `ok` stays 0 even when the action was carried
      // out.
      switch (value) {
        case VEXA_SVC_RELOGIN:
          if (self) self->OpenLoginDialog(static_cast<LPCTSTR>(data));
          break;
        case VEXA_SVC_LOGGED_IN:
        case VEXA_SVC_SESSION_LOGOUT:
        case VEXA_SVC_SESSION_LOGOUT2:
        case VEXA_SVC_LOGGED_OUT:
        case VEXA_SVC_USER_LOGOUT:
          if (self)
            ::MessageBox(self->GetSafeHwnd(), text1 ? text1 : u"", u"ERROR", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
          break;
        case VEXA_SVC_GET_KEYWORD:
        case VEXA_SVC_GET_KEYWORD2: {
          if (!self || !outText) break;
          // The language arrives as a double and is cut to a whole number, so 1.9 gives 1; zero, a
          // fraction below 1 or a negative number gives 2.
          const int language = static_cast<int>(a) > 0 ? static_cast<int>(a) : 2;
          // The reserved slot is a number, too narrow for a record pointer here: no values record.
          self->LookUpText(text1, text2 ? text2 : text1, text1, 0, language, cbId == 100 ? TRUE : FALSE,
                           static_cast<int>(b), nullptr, outText);
          break;
        }
        default: break;
      }
      break;
    case VEXA_NOTI_MAIN_FRAME:
      switch (code) {
        case 1: break;
        // Codes 2 and 3 do nothing but answer: 1 for the values listed, 0 for others.
        case 2: ok = value == 1 || value == 2 || value == 4 || value == 5; break;
        case 3: ok = value == 3 || value == 6 || value == 7; break;
        case 5:
        case 9:
        case 11:
        case 19: break;
        case 10:
          if (self) self->SendRefreshCmdToControlProgram();
          break;
        case 13:
          // The answer is 1 whether or not the value matched or a window came forward; code 14
          // does the same for the registration dialog.
          if (self && value == 97) self->BringDesignEditorToFront();
          ok = 1;
          break;
        case 14:
          if (self && value == 98) self->BringPluginRegisterToFront();
          ok = 1;
          break;
        case 15:
          if (self && value == VEXA_SVC_RELOGIN) self->OpenLoginDialog(static_cast<LPCTSTR>(data));
          ok = 1;
          break;
        case 20: ok = value == 45 || value == 105; break;
        default:  // 0, 4, 6 to 8, 12, 16 to 18, 21 and above
          // The four quiet values 17, 18, 19 and 22 are accepted without a refresh; the others
          // make the control program refresh.
          if (self && !IsQuietValue(value)) self->SendRefreshCmdToControlProgram();
          ok = 1;
          break;
      }
      break;
    case VEXA_NOTI_LOG:
      if (self) {
        // A second text follows after a space: "Saved" and "ok" give "Saved ok". Null texts count
        // as empty.
        std::u16string line = text1 ? text1 : u"";
        if (text2 && text2[0]) line += u" " + std::u16string(text2);
        self->AppendLogView(line.c_str());
      }
      if (self && !IsQuietValue(value)) self->SendRefreshCmdToControlProgram();
      ok = 1;
      break;
    default: break;  // VEXA_NOTI_TIME_CHECK and unknown kinds
  }
  if (outOk) *outOk = ok;
  return 0;
}

int CMainWnd::callback_main_frame_func(void* cbwnd, int type, int code, DWORD d1, DWORD d2, DWORD d3, LPCTSTR t1,
                                       LPCTSTR t2, LPCTSTR t3, void* t4, int*, int* outOk, TCHAR* outText,
                                       VexaResultPkt_s* pkt, void*, int, void*, callbackdef_vexa_result, void*,
                                       callbackdef_vexa_result) {
  auto* self = static_cast<CMainWnd*>(cbwnd);
  // Out-ok tells the view whether the request was carried out: the dialog
  // opened, the command reached the plug-ins, the text was found.
  bool done = false;
  // Here `code` picks the service, where the notification callback uses `value`. A null window or
  // another type falls through to the answer 0.
  if (self && type == VEXA_NOTI_SERVICE) {
    switch (code) {
      case VEXA_SVC_RELOGIN: done = self->OpenLoginDialog(t3); break;
      case VEXA_MNGR_CMD_SESSION_LOGOUT:
      case VEXA_MNGR_CMD_SESSION_LOGOUT2:
      case VEXA_MNGR_CMD_USER_LOGOUT: done = self->BroadcastManagerCmd(static_cast<UINT>(code)); break;
      case VEXA_SVC_GET_KEYWORD:
      case VEXA_SVC_GET_KEYWORD2: {
        if (!outText) break;
        // Emptied first, so a view that ignores the answer reads an empty string after a failed
        // lookup instead of old contents.
        outText[0] = 0;
        const int language = static_cast<int>(d3);
        done = self->LookUpText(t1, t2, t3, static_cast<int>(d2), language, FALSE, language, t4, outText);
        break;
      }
      case VEXA_SVC_GET_DATA:
        // A view's column lists: the menu entry of its key, child window
        // `nValue`, from the settings database.
        if (!pkt) break;
        // This handle belongs to the shared data, so it is used but not closed, unlike the one
        // opened below.
        if (self->m_pShared && self->m_pShared->m_db) {
          done = GfxFillColumnDefsPacket(self->m_pShared->m_db, static_cast<int>(d1), t1, pkt->nValue,
                                         static_cast<int>(d3), pkt) != FALSE;
        } else if (!self->m_strSettingsDb.empty()) {
          // The launcher keeps no settings handle open: the database is
          // opened for the request, read only.
          sqlite3* db = nullptr;
          if (sqlite3_open_v2(platform::NativePath(self->m_strSettingsDb).c_str(), &db, SQLITE_OPEN_READONLY,
                              nullptr) == SQLITE_OK)
            done = GfxFillColumnDefsPacket(db, static_cast<int>(d1), t1, pkt->nValue, static_cast<int>(d3), pkt) !=
                   FALSE;
          // Also closes the handle of a failed open. Read-only mode creates no file, so a missing
          // database fails to open and the answer stays 0.
          sqlite3_close(db);
        }
        break;
      default: break;  // the other services are answered elsewhere or not at all
    }
  }
  if (outOk) *outOk = done ? 1 : 0;
  return 0;
}

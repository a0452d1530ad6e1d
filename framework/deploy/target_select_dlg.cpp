// CTargetSelectDlg: template 132, construction, setters, showing, the
// window's messages, the log pane, dropped files, the device list and the adb
// restart. StartOperationCmd is in target_select_dlg_start.cpp, the transfer
// worker in target_select_worker*.cpp.
#include "target_select_dlg.h"

#include <algorithm>
#include <iterator>

#include "../dialogs/login_skin.h"
#include "file_checks.h"
#include "ftp_client.h"
#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "platform/fs/path.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/gdi.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "target_select_internal.h"
#include "ui_image_region.h"

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

const char16_t* const kTargetSelectDefaultTargets =
    u"/sdcard/;/sdcard/Download/;/sdcard/Movies/;/sdcard/Music/;/sdcard/Pictures/;/storage/sdcard1/;"
    u"/storage/sdcard1/GNA/;/data/ancsettings/;"
    u"[to PNG] @ %s.png;[to JPG] 100% @ %s.jpg;[to BMP] @ %s.bmp;"
    u"[MP3] -vn -ss 00:00:00 -t 60 -ar 44100 -ac 2 -ab 192k -f mp3 @ %s.n.mp3;"
    u"[MP3] -vn -ss 00:01:30 -t 60 -acodec copy -f mp3 -i @ %s.n.mp3;"
    u"[H.264] -vcodec libx264 -f mp4 @ %s.n.mp4;"
    u"[720p] -vf scale=-1:720 -vcodec libx264 -f mp4 @ %s.n.mp4;"
    u"[720p & 50MB] -vf scale=-1:720 -fs 50000000 -vcodec libx264 -f mp4 @ %s.n.mp4;"
    u"[Mute] -an -vcodec libx264 -f mp4 @ %s.n.mp4;"
    u"[Mute & 720p] -vf scale=-1:720 -an -vcodec libx264 -f mp4 @ %s.n.mp4;"
    u"[Start from 10s] -vf scale=-1:720 -ss 00:00:10 -vcodec libx264 -f mp4 @ %s.n.mp4";

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kPush = kChild | WS_TABSTOP | BS_PUSHBUTTON;
// The tab control comes before the controls that overlap its top edge, so
// that they lie above it.
const DialogItemTemplate kItems[] = {
    {WC_TABCONTROL, u"", IDC_TSD_TAB, 10, 43, 300, 140, kChild | WS_CLIPSIBLINGS, 0},
    {WC_EDIT, u"", IDC_TSD_LOG_EDIT, 14, 58, 292, 120,
     kChild | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 0},
    {WC_STATIC, u"Device List:", IDC_TSD_DEVICE_LABEL, 10, 10, 47, 16, kChild | SS_LEFT, 0},
    {WC_COMBOBOX, u"", IDC_TSD_DEVICE_COMBO, 57, 10, 180, 100, kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
     0},
    {WC_BUTTON, u"R", IDC_TSD_REFRESH_BUTTON, 237, 10, 20, 16, kPush, 0},
    {WC_BUTTON, u"Start", IDC_TSD_START_BUTTON, 257, 10, 32, 32, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {WC_BUTTON, u"Exit", IDC_TSD_EXIT_BUTTON, 290, 10, 32, 32, kPush, 0},
    {WC_STATIC, u"Target Dir :", IDC_TSD_TARGET_LABEL, 10, 27, 47, 13, kChild | SS_LEFT, 0},
    {WC_COMBOBOX, u"", IDC_TSD_TARGET_COMBO, 57, 27, 180, 100, kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN, 0},
    {WC_BUTTON, u"D", IDC_TSD_RESTART_BUTTON, 237, 27, 20, 16, kPush, 0},
    {WC_EDIT, u"", IDC_TSD_SOURCE_EDIT, 57, 43, 197, 13, kChild | ES_AUTOHSCROLL | ES_READONLY, 0},
    {WC_BUTTON, u"Run Post-Cmd", IDC_TSD_POST_CMD_CHECK, 253, 43, 67, 13, kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {WC_EDIT, u"", IDC_TSD_LOGIN_ID_EDIT, 0, 0, 40, 12, WS_CHILD | ES_AUTOHSCROLL, 0},
    {WC_EDIT, u"", IDC_TSD_LOGIN_PWD_EDIT, 0, 0, 40, 12, WS_CHILD | ES_AUTOHSCROLL | ES_PASSWORD, 0},
};
const DialogTemplate kTemplate = {WS_POPUP | WS_CLIPCHILDREN | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  330,
                                  200,
                                  u"Target Select",
                                  u"Arial",
                                  9,
                                  kItems,
                                  static_cast<UINT>(std::size(kItems))};
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_TARGET_SELECT_DLG), &kTemplate,
                                                       sizeof kTemplate);

// The window-region key: the colour 0x0101FF of the pictures (a COLORREF),
// as GfxCreateRgnFromBitmap reads pixels (red, green, blue).
constexpr COLORREF kKeyColour = 0x0101FF;

constexpr const char16_t* kSecurityNotice =
    u"*****************************************************************\r\n"
    u"* SECURITY NOTICE\r\n"
    u"* Only downloads to Android devices are allowed on this PC.\r\n"
    u"* Source code files (and archives that contain them) are refused.\r\n"
    u"* Every download needs the company's approval and is recorded on\r\n"
    u"* the company's server; this PC's IP and MAC address may be sent.\r\n"
    u"*****************************************************************\r\n"
    u"* 보안 안내\r\n"
    u"* 이 PC에서는 안드로이드 기기로의 다운로드만 허용됩니다.\r\n"
    u"* 소스 코드 파일(및 소스 코드가 들어 있는 압축 파일)은 거부됩니다.\r\n"
    u"* 모든 다운로드는 회사의 승인이 필요하며 회사 서버에 기록됩니다.\r\n"
    u"* 이 PC의 IP 및 MAC 주소가 회사 서버로 전송될 수 있습니다.\r\n"
    u"*****************************************************************\r\n";
constexpr const char16_t* kAudioNotice =
    u"Audio file converting..\r\nYou can edit conversion options by manual...\r\n";
constexpr const char16_t* kMovieNotice =
    u"Movie file converting..\r\nYou can edit conversion options by manual...\r\n";

}  // namespace

// ---- construction and setters ------------------------------------------------------------

CTargetSelectDlg::CTargetSelectDlg(CWnd* parent, app_run_setting_s* settings, int mode, LPCTSTR exeDir)
    : CDialog(IDD_TARGET_SELECT_DLG, parent), m_nMode(mode) {
  kv_tsd::CopyCut(m_szWndTitle, u"Select Target");
  kv_tsd::CopyCut(m_szFontName, u"Arial");
  SetTargetList(nullptr);
  SetAppRunSettingInfo(settings);
  SetExeDir(exeDir);
  std::u16string bg = std::u16string(m_szExeDir) + u"res\\target_dlg_bg.png";
  kv_tsd::CopyCut(m_szBgFilePath, bg.c_str());
}

CTargetSelectDlg::~CTargetSelectDlg() {
  if (m_hWnd) DestroyWindow();
  StopOperation();
  Clear();
}

BOOL CTargetSelectDlg::Create(CWnd* parent) { return CDialog::Create(IDD_TARGET_SELECT_DLG, parent); }

BOOL CTargetSelectDlg::DestroyWindow() {
  StopOperation();
  const BOOL done = CDialog::DestroyWindow();
  Clear();
  return done;
}

void CTargetSelectDlg::SetTargetDeviceType(int mode, int install) {
  m_nMode = mode;
  m_bInstall = install;
}

void CTargetSelectDlg::SetAdbPath(LPCTSTR toolPath, LPCTSTR aaptPath) {
  kv_tsd::CopyCut(m_szToolPath, toolPath);
  if (aaptPath) kv_tsd::CopyCut(m_szAaptPath, aaptPath);
}

void CTargetSelectDlg::SetCmdsFmt(LPCTSTR commandFormat, LPCTSTR sourcePath, LPCTSTR sourceName) {
  kv_tsd::CopyCut(m_szCmdFmt, commandFormat);
  if (sourcePath) SetSourceFilePath(sourcePath);
  if (sourceName) kv_tsd::CopyCut(m_szSrcName, sourceName);
}

void CTargetSelectDlg::SetPostCmdsFmt(LPCTSTR format) {
  kv_tsd::CopyCut(m_szPostCmdFmt, format);
  m_bRunPostCmd = format ? 1 : 0;
  if (m_chkRunPostCmd.m_hWnd) {
    m_chkRunPostCmd.SetCheck(m_bRunPostCmd ? BST_CHECKED : BST_UNCHECKED);
    m_chkRunPostCmd.EnableWindow(m_szPostCmdFmt[0] ? TRUE : FALSE);
  }
}

void CTargetSelectDlg::SetSourceFilePath(LPCTSTR path) {
  kv_tsd::CopyCut(m_szSrcPath, path);
  if (m_editSource.m_hWnd) m_editSource.SetWindowText(m_szSrcPath);
}

void CTargetSelectDlg::SetCurTargetUrl(LPCTSTR target, int apply) {
  kv_tsd::CopyCut(m_szTarget, target);
  if (apply && m_comboTarget.m_hWnd) m_comboTarget.SetWindowText(m_szTarget);
}

int CTargetSelectDlg::GetCurTargetUrl(LPTSTR out) const {
  const int len = static_cast<int>(std::char_traits<char16_t>::length(m_szTarget));
  if (out) std::copy(m_szTarget, m_szTarget + len + 1, out);
  return len;
}

void CTargetSelectDlg::SetTargetList(LPCTSTR list) {
  kv_tsd::CopyCut(m_szTargetList, list ? list : kTargetSelectDefaultTargets);
  if (m_comboTarget.m_hWnd) FillTargetBox();
}

void CTargetSelectDlg::SetAutoRun(int startNow, int closeAfter) {
  m_nAutoRun = (startNow ? TSD_AUTORUN_START : 0) | (closeAfter ? TSD_AUTORUN_CLOSE : 0);
}

void CTargetSelectDlg::SetWndTitle(LPCTSTR title) {
  kv_tsd::CopyCut(m_szWndTitle, title);
  if (m_hWnd) SetWindowText(m_szWndTitle);
}

void CTargetSelectDlg::SetBgFilePath(LPCTSTR path) { kv_tsd::CopyCut(m_szBgFilePath, path); }

void CTargetSelectDlg::SetBgColor(COLORREF color) {
  m_crBg = color;
  if (m_hBgBrush) kv_login::MakeBrush(&m_hBgBrush, m_crBg);
  if (m_hWnd) Invalidate();
}

void CTargetSelectDlg::SetFontName(LPCTSTR name) { kv_tsd::CopyCut(m_szFontName, name); }

void CTargetSelectDlg::SetExeDir(LPCTSTR folder) {
  std::u16string dir = folder ? folder : u"";
  if (!dir.empty() && dir.back() != u'\\' && dir.back() != u'/') dir += u'\\';
  kv_tsd::CopyCut(m_szExeDir, dir.c_str());
}

void CTargetSelectDlg::SetAppRunSettingInfo(app_run_setting_s* settings) {
  m_pRunSetting = settings;
  std::u16string tools;
  if (settings) {
    const WCHAR* t = settings->android_sdk_dir;
    size_t n = 0;
    while (n < std::size(settings->android_sdk_dir) && t[n]) ++n;
    tools.assign(t, n);
  }
  if (!tools.empty() && tools.back() != u'\\' && tools.back() != u'/') tools += u'\\';
  kv_tsd::CopyCut(m_szToolsDir, tools.c_str());
}

void CTargetSelectDlg::SetLoginId(LPCTSTR id) {
  m_strLoginId = id ? id : u"";
  if (m_editLoginId.m_hWnd) m_editLoginId.SetWindowText(m_strLoginId);
}

void CTargetSelectDlg::SetLoginPwd(LPCTSTR password) {
  m_strLoginPwd = password ? password : u"";
  if (m_editLoginPwd.m_hWnd) m_editLoginPwd.SetWindowText(m_strLoginPwd);
}

void CTargetSelectDlg::SetUserOperationCheckCallback(void* context, callbackdef_user_op_check callback) {
  m_pUserOpContext = context;
  m_pfnUserOpCheck = callback;
}

void CTargetSelectDlg::SetWorkEndedNotiCallback(CWnd* window, callbackdef_on_work_noti callback) {
  m_pWorkEndedWnd = window;
  m_pfnWorkEnded = callback;
}

// ---- creation ------------------------------------------------------------------------------

void CTargetSelectDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, IDC_TSD_DEVICE_LABEL, m_labelDevice);
  DDX_Control(dx, IDC_TSD_DEVICE_COMBO, m_comboDevice);
  DDX_Control(dx, IDC_TSD_TARGET_LABEL, m_labelTarget);
  DDX_Control(dx, IDC_TSD_TARGET_COMBO, m_comboTarget);
  DDX_Control(dx, IDC_TSD_SOURCE_EDIT, m_editSource);
  DDX_Control(dx, IDC_TSD_POST_CMD_CHECK, m_chkRunPostCmd);
  DDX_Control(dx, IDC_TSD_LOGIN_ID_EDIT, m_editLoginId);
  DDX_Control(dx, IDC_TSD_LOGIN_PWD_EDIT, m_editLoginPwd);
  DDX_Control(dx, IDC_TSD_TAB, m_tabLog);
  DDX_Control(dx, IDC_TSD_LOG_EDIT, m_editLog);
}

int CTargetSelectDlg::OnCreate(LPCREATESTRUCT cs) {
  if (CDialog::OnCreate(cs) == -1) return -1;
  kv_login::MakeBrush(&m_hBgBrush, m_crBg);
  SetWindowText(u"Login");
  ModifyStyleEx(0, WS_EX_APPWINDOW, SWP_FRAMECHANGED);
  kv_login::MakeFonts(&m_hFont16, &m_hFont20);
  LoadPictures();
  kv_login::Release(&m_hRgn);
  if (m_hBgBitmap) {
    const DWORD key = static_cast<DWORD>(GetRValue(kKeyColour)) << 16 |
                      static_cast<DWORD>(GetGValue(kKeyColour)) << 8 | GetBValue(kKeyColour);
    m_hRgn = GfxCreateRgnFromBitmap(m_hBgBitmap, key, TRUE, FALSE, nullptr, nullptr);
  }
  kv_login::ApplyRegionAndCentre(m_hWnd, m_hRgn, m_nBgWidth, m_nBgHeight);
  CenterWindow();
  TakeMacList();
  return 0;
}

// This PC's addresses: the list cut at a whole entry.
void CTargetSelectDlg::TakeMacList() {
  char mac[32] = {}, ip[32] = {}, list[512] = {};
  UINT64 number = 0;
  GfxGetMacAddressListOnPC(mac, ip, &number, list, nullptr, nullptr);
  std::string l(list);
  if (l.size() >= TSD_MAC_LIST_BYTES) {
    l.resize(TSD_MAC_LIST_BYTES - 1);
    const size_t semi = l.rfind(';');
    l.resize(semi == std::string::npos ? 0 : semi + 1);
  }
  std::copy(l.c_str(), l.c_str() + l.size() + 1, m_szMacList);
  const std::string i(ip, strnlen(ip, TSD_LOCAL_IP_BYTES - 1));
  std::copy(i.c_str(), i.c_str() + i.size() + 1, m_szLocalIp);
  m_nMacNumber = number;
  m_bMacTaken = true;
}

void CTargetSelectDlg::LoadPictures() {
  kv_login::Release(&m_hBgBitmap);
  BOOL alpha = FALSE;
  kv_login::LoadBackground(m_szBgFilePath, &m_hBgBitmap, &alpha, &m_nBgWidth, &m_nBgHeight);
  kv_login::Release(&m_hCloseNormal);
  kv_login::Release(&m_hClosePressed);
  const std::u16string normal = std::u16string(m_szExeDir) + u"res\\w_close_n.bmp";
  const std::u16string pressed = std::u16string(m_szExeDir) + u"res\\w_close_p.bmp";
  if (FILEEXISTS_W(normal.c_str()))
    m_hCloseNormal = static_cast<HBITMAP>(
        LoadImage(nullptr, normal.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  if (FILEEXISTS_W(pressed.c_str()))
    m_hClosePressed = static_cast<HBITMAP>(
        LoadImage(nullptr, pressed.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
}

void CTargetSelectDlg::ReleaseGdiObjects() {
  kv_login::Release(&m_hBgBrush);
  kv_login::Release(&m_hFont16);
  kv_login::Release(&m_hFont20);
  kv_login::Release(&m_hBoldFont);
  kv_login::Release(&m_hBgBitmap);
  kv_login::Release(&m_hCloseNormal);
  kv_login::Release(&m_hClosePressed);
  kv_login::Release(&m_hRgn);
}

BOOL CTargetSelectDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  kv_login::Release(&m_hBoldFont);
  m_hBoldFont = CreateFont(m_nFontSize, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, m_szFontName);
  SetWindowText(u"Target Select");
  SetWindowText(m_szWndTitle);

  struct Btn {
    CButtonST& button;
    UINT id;
    int icon;
    const char16_t* tip;
  } buttons[] = {
      {m_btnRefresh, IDC_TSD_REFRESH_BUTTON, IDI_TSD_REFRESH, u"Refresh Android Devices"},
      {m_btnRestart, IDC_TSD_RESTART_BUTTON, IDI_TSD_RESTART, u"Restart Daemon App"},
      {m_btnStart, IDC_TSD_START_BUTTON, IDI_TSD_START, u"Start Download"},
      {m_btnExit, IDC_TSD_EXIT_BUTTON, IDI_TSD_EXIT, u"Exit Application"},
  };
  for (Btn& b : buttons) {
    if (!b.button.m_hWnd && !b.button.SubclassDlgItem(b.id, this)) continue;
    b.button.SetIcon(b.icon);
    b.button.SetTooltipText(b.tip);
  }
  m_editSource.SetReadOnly(TRUE);
  m_chkRunPostCmd.SetCheck(m_bRunPostCmd ? BST_CHECKED : BST_UNCHECKED);
  m_chkRunPostCmd.EnableWindow(m_szPostCmdFmt[0] ? TRUE : FALSE);
  if (m_hBoldFont) {
    m_labelDevice.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_hFont16), TRUE);
    m_labelTarget.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_hFont16), TRUE);
  }
  m_editLoginId.SetWindowText(m_strLoginId);
  m_editLoginPwd.SetWindowText(m_strLoginPwd);

  if (m_nMode == TSD_MODE_DEVICE) OnBnClickedRefreshDevices();
  FillTargetBox();
  m_tabLog.InsertItem(0, u"Log...");
  m_tabLog.SetCurSel(0);
  m_editLog.LimitText(0);

  // A folder source is kept as folder + "\*.*".
  if (m_szSrcPath[0] && !std::char_traits<char16_t>::find(m_szSrcPath, std::size(m_szSrcPath), u'*') &&
      DIRECTORYEXISTS_W(m_szSrcPath))
    kv_tsd::CopyCut(m_szSrcPath, kv_tsd::FolderPattern(m_szSrcPath).c_str());
  m_editSource.SetWindowText(m_szSrcPath);
  DragAcceptFiles(TRUE);
  PlaceControls();

  DrainPendingLog();
  ShowStartNotice();
  if ((m_nAutoRun & TSD_AUTORUN_START) && m_szDeviceSerial[0]) PostMessage(WM_TSD_AUTO_START);
  return TRUE;
}

void CTargetSelectDlg::FillTargetBox() {
  if (!m_comboTarget.m_hWnd) return;
  m_comboTarget.ResetContent();
  int select = -1;
  for (const std::u16string& entry : kv_tsd::TargetEntries(m_szTargetList)) {
    const int at = m_comboTarget.AddString(entry.c_str());
    if (select < 0 && m_szTarget[0] && kv_tsd::EqualsNoCase(entry, m_szTarget)) select = at;
  }
  if (m_comboTarget.GetCount() > 0) m_comboTarget.SetCurSel(select >= 0 ? select : 0);
}

void CTargetSelectDlg::ShowStartNotice() {
  if (m_nMode != TSD_MODE_MEDIA) {
    AddLogMsgW(kSecurityNotice, -1, FALSE);
    return;
  }
  std::u16string ext = m_szSrcExt;
  if (ext.empty()) ext = kv_tsd::SplitName(m_szSrcPath).ext;
  const bool audio = kv_tsd::EqualsNoCase(ext, u"wav") || kv_tsd::EqualsNoCase(ext, u"m4a") ||
                     kv_tsd::EqualsNoCase(ext, u"wma") || kv_tsd::EqualsNoCase(ext, u"mp3");
  AddLogMsgW(audio ? kAudioNotice : kMovieNotice, -1, FALSE);
}

// ---- layout and drawing ----------------------------------------------------------------------

void CTargetSelectDlg::PlaceControls() {
  if (!m_hWnd) return;
  struct Place {
    UINT id;
    int x, y, cx, cy;
  } places[] = {
      {IDC_TSD_DEVICE_LABEL, 15, 15, 70, 25},  {IDC_TSD_DEVICE_COMBO, 85, 15, 270, 25},
      {IDC_TSD_REFRESH_BUTTON, 355, 15, 30, 25}, {IDC_TSD_START_BUTTON, 385, 15, 48, 48},
      {IDC_TSD_EXIT_BUTTON, 435, 15, 48, 48},  {IDC_TSD_TARGET_LABEL, 15, 40, 70, 20},
      {IDC_TSD_TARGET_COMBO, 85, 40, 270, 25}, {IDC_TSD_RESTART_BUTTON, 355, 40, 30, 25},
      {IDC_TSD_SOURCE_EDIT, 85, 65, 295, 20},  {IDC_TSD_POST_CMD_CHECK, 380, 65, 100, 20},
  };
  for (const Place& p : places)
    if (HWND w = ::GetDlgItem(m_hWnd, static_cast<int>(p.id))) ::MoveWindow(w, p.x, p.y, p.cx, p.cy, TRUE);
  CRect client;
  GetClientRect(&client);
  const int w = std::max(0, static_cast<int>(client.Width()) - 30);
  const int h = std::max(0, static_cast<int>(client.Height()) - 80);
  if (m_tabLog.m_hWnd) {
    m_tabLog.MoveWindow(15, 65, w, h, TRUE);
    CRect page(15, 65, 15 + w, 65 + h);
    m_tabLog.AdjustRect(FALSE, &page);
    if (m_editLog.m_hWnd) m_editLog.MoveWindow(page.left, page.top, page.Width(), page.Height(), TRUE);
  }
}

void CTargetSelectDlg::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  PlaceControls();
}

void CTargetSelectDlg::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(m_hWnd, &ps);
  kv_login::PaintBackground(dc, m_hBgBitmap, m_nBgWidth, m_nBgHeight);
  EndPaint(m_hWnd, &ps);
}

BOOL CTargetSelectDlg::OnEraseBkgnd(HDC dc) {
  if (m_hBgBitmap) return TRUE;
  return CDialog::OnEraseBkgnd(dc);
}

HBRUSH CTargetSelectDlg::OnCtlColor(HDC dc, CWnd* control, UINT kind) {
  if (kind == CTLCOLOR_STATIC && m_hBgBrush) {
    const int id = control ? control->GetDlgCtrlID() : 0;
    if (id == static_cast<int>(IDC_TSD_DEVICE_LABEL) || id == static_cast<int>(IDC_TSD_TARGET_LABEL) ||
        id == static_cast<int>(IDC_TSD_POST_CMD_CHECK)) {
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, m_crCtrlText);
      return m_hBgBrush;
    }
  }
  return CDialog::OnCtlColor(dc, control, kind);
}

void CTargetSelectDlg::OnLButtonDown(UINT flags, CPoint point) {
  CDialog::OnLButtonDown(flags, point);
  kv_login::DragByBody(m_hWnd);
}

BOOL CTargetSelectDlg::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  if (m_bBusyCursor) {
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    return TRUE;
  }
  return CDialog::OnSetCursor(wnd, hitTest, message);
}

void CTargetSelectDlg::OnWindowPosChanging(WINDOWPOS* pos) { CDialog::OnWindowPosChanging(pos); }

// Enter and Escape are swallowed; the exit button and closing leave.
BOOL CTargetSelectDlg::PreTranslateMessage(MSG* msg) {
  if (msg && msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) return TRUE;
  return CDialog::PreTranslateMessage(msg);
}

void CTargetSelectDlg::OnOK() {}

void CTargetSelectDlg::OnCancel() {}

BOOL CTargetSelectDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_TSD_START_BUTTON: OnBnClickedStart(); return TRUE;
      case IDC_TSD_EXIT_BUTTON: OnBnClickedExit(); return TRUE;
      case IDC_TSD_REFRESH_BUTTON: OnBnClickedRefreshDevices(); return TRUE;
      case IDC_TSD_RESTART_BUTTON: OnBnClickedRestartAdb(); return TRUE;
      case IDC_TSD_POST_CMD_CHECK: OnBnClickedPostCmdCheck(); return TRUE;
      case IDCANCEL: return TRUE;  // Escape through the dialog manager
      default: break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

LRESULT CTargetSelectDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TSD_LOG_PENDING: DrainPendingLog(); return 0;
    case WM_TSD_WORKER_ENDED: OnWorkerEnded(static_cast<unsigned>(wParam)); return 0;
    case WM_TSD_AUTO_START: StartOperationCmd(1); return 0;
    default: break;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

// ---- leaving -------------------------------------------------------------------------------

void CTargetSelectDlg::LeaveCancelled() {
  StopOperation();
  if (m_comboTarget.m_hWnd) kv_tsd::CopyCut(m_szTarget, m_comboTarget.GetWindowText().c_str());
  if (m_pfnWorkEnded) m_pfnWorkEnded(m_pWorkEndedWnd, 1, 0, 0x800000, u"CANCELLED", nullptr, nullptr, nullptr);
  CDialog::OnCancel();
}

void CTargetSelectDlg::OnBnClickedExit() { LeaveCancelled(); }

void CTargetSelectDlg::OnClose() { LeaveCancelled(); }

void CTargetSelectDlg::OnTimer(UINT_PTR id) {
  if (id == TSD_CLOSE_TIMER_ID) {
    KillTimer(TSD_CLOSE_TIMER_ID);
    EndDialog(IDOK);
    return;
  }
  CDialog::OnTimer(id);
}

void CTargetSelectDlg::OnBnClickedPostCmdCheck() {
  m_bRunPostCmd = m_chkRunPostCmd.GetCheck() == BST_CHECKED ? 1 : 0;
}

// ---- log pane ------------------------------------------------------------------------------

void CTargetSelectDlg::AddLogMsg(const BYTE* text, int length, int addLineBreak) {
  if (!text) return;
  const char* t = reinterpret_cast<const char*>(text);
  const size_t n = length < 0 ? strlen(t) : strnlen(t, static_cast<size_t>(length));
  const std::u16string wide = platform::AnsiToWide(std::string_view(t, n));
  AddLogMsgW(wide.c_str(), static_cast<int>(wide.size()), addLineBreak);
}

void CTargetSelectDlg::AddLogMsgW(LPCTSTR text, int length, int addLineBreak) {
  if (!text) return;
  // With a length the text need not end in a NUL: nothing past it is read.
  size_t n = 0;
  if (length < 0)
    n = std::char_traits<char16_t>::length(text);
  else
    while (n < static_cast<size_t>(length) && text[n]) ++n;
  std::u16string t(text, n);
  if (addLineBreak) t += u"\r\n";
  if (!m_editLog.m_hWnd || !platform::ui::IsUiThread()) {
    {
      std::lock_guard lock(m_logLock);
      m_pendingLog.push_back(std::move(t));
    }
    if (m_hWnd) PostMessage(WM_TSD_LOG_PENDING);
    return;
  }
  DrainPendingLog();
  AppendLogNow(t);
}

void CTargetSelectDlg::DrainPendingLog() {
  if (!m_editLog.m_hWnd) return;
  std::vector<std::u16string> texts;
  {
    std::lock_guard lock(m_logLock);
    texts.swap(m_pendingLog);
  }
  for (const std::u16string& t : texts) AppendLogNow(t);
}

// The pane's text with its line breaks as CR LF (the edit hands them back as LF).
std::u16string CTargetSelectDlg::PaneText() const {
  const std::u16string raw = m_editLog.m_hWnd ? m_editLog.GetWindowText() : std::u16string();
  std::u16string out;
  out.reserve(raw.size() + raw.size() / 16);
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == u'\n' && (i == 0 || raw[i - 1] != u'\r')) out += u'\r';
    out += raw[i];
  }
  return out;
}

void CTargetSelectDlg::AppendLogNow(const std::u16string& text) {
  const int len = m_editLog.GetWindowTextLength();
  if (static_cast<int>(PaneText().size()) > TSD_LOG_REPLACE_CHARS) {
    m_editLog.SetWindowText(text.c_str());
  } else {
    m_editLog.SetSel(len, len);
    m_editLog.ReplaceSel(text.c_str());
  }
  const int end = m_editLog.GetWindowTextLength();
  m_editLog.SetSel(end, end);
  m_editLog.SendMessage(EM_SCROLLCARET);
}

CString CTargetSelectDlg::GetLogText() const {
  CString text = PaneText().c_str();
  std::lock_guard lock(m_logLock);
  for (const std::u16string& t : m_pendingLog) text += t.c_str();
  return text;
}

// ---- devices and the adb restart -----------------------------------------------------------

void CTargetSelectDlg::OnBnClickedRefreshDevices() {
  kv_tsd::ApplyDefaultToolPaths(*this);
  if (kv_tsd::HoldsQuote(m_szToolPath)) return;
  TCHAR serial[MAX_PATH] = {}, model[MAX_PATH] = {};
  const std::u16string preferred = m_szDeviceSerial;
  GfxCheckAndroidDevices(m_comboDevice.m_hWnd ? &m_comboDevice : nullptr, nullptr, m_szToolPath, serial, model,
                         preferred.empty() ? nullptr : preferred.c_str());
  kv_tsd::CopyCut(m_szDeviceSerial, serial);
  kv_tsd::CopyCut(m_szDeviceDesc, model);
}

namespace {

int StreamToLog(void* context, const char* data, int length, int, int, int) {
  auto* dlg = static_cast<CTargetSelectDlg*>(context);
  if (dlg && data && length > 0) dlg->AddLogMsg(reinterpret_cast<const BYTE*>(data), length, FALSE);
  return 1;
}

}  // namespace

void CTargetSelectDlg::OnBnClickedRestartAdb() {
  if (IsWorkerRunning()) return;
  if (::MessageBox(m_hWnd,
                   u"ReStart Daemon Application?\n\nRestarting operation is needs a little time, please wait a "
                   u"moment.",
                   u"Question", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  kv_tsd::ApplyDefaultToolPaths(*this);
  SYSTEMTIME t{};
  GetLocalTime(&t);
  CString head;
  head.Format(u"Restart Daemon Application @ (%d-%02d-%02d %02d:%02d:%02d)\r\n", t.wYear, t.wMonth, t.wDay, t.wHour,
              t.wMinute, t.wSecond);
  head += u"--------------------------------------------------------\r\n";
  if (m_editLog.m_hWnd) {
    DrainPendingLog();
    m_editLog.SetWindowText(u"");
  }
  AddLogMsgW(head, -1, FALSE);
  if (kv_tsd::HoldsQuote(m_szToolPath)) {
    AddLogMsgW(u"Error : Bad application path.\r\n", -1, FALSE);
    return;
  }
  m_bBusyCursor = true;
  HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  for (const char16_t* verb : {u"kill-server", u"root"}) {
    CString text;
    text.Format(u"\"%s\" %s\r\n", m_szToolPath, verb);
    AddLogMsgW(text, -1, FALSE);
    const std::vector<std::string> args{platform::WideToUtf8(m_szToolPath), platform::WideToUtf8(verb)};
    int length = 0, ok = 0;
    char* out = GfxRunConsoleArgs(args, nullptr, &length, &ok, 30000, this, &StreamToLog, nullptr);
    free(out);
  }
  SetCursor(old);
  m_bBusyCursor = false;
}

// ---- dropped files -------------------------------------------------------------------------

void CTargetSelectDlg::OnDropFiles(HDROP drop) {
  std::vector<std::u16string> paths;
  if (drop) {
    const UINT count = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
    if (count > 0) {
      TCHAR path[MAX_PATH] = {};
      if (DragQueryFile(drop, 0, path, MAX_PATH) > 0) paths.emplace_back(path);
    }
    DragFinish(drop);
  }
  DropPaths(paths);
}

void CTargetSelectDlg::DropPaths(const std::vector<std::u16string>& paths) {
  if (paths.empty() || paths[0].empty() || IsWorkerRunning()) return;
  const std::u16string& path = paths[0];
  CString text;
  if (DIRECTORYEXISTS_W(path.c_str())) {
    const std::u16string pattern = kv_tsd::FolderPattern(path);
    if (pattern.size() >= TSD_PATH_CHARS) return;
    SetSourceFilePath(pattern.c_str());
    text.Format(u"Directory Added : %s\r\n", path.c_str());
    AddLogMsgW(text, -1, FALSE);
    return;
  }
  if (path.size() >= TSD_PATH_CHARS) return;
  if (m_nMode != TSD_MODE_MEDIA) {
    const bool forbidden = kv_tsd::ExtInList(kv_tsd::SplitName(path).ext, TSD_FORBIDDEN_EXTS_DROP, false);
    if (forbidden || kv_tsd::ArchiveViolates(*this, path)) {
      const std::u16string block = kv_tsd::ForbiddenBlock(*this, path, forbidden);
      AddLogMsgW(block.c_str(), -1, FALSE);
      ::MessageBox(m_hWnd, block.c_str(), u"Forbidden", MB_OK | MB_ICONWARNING);
      return;
    }
  }
  SetSourceFilePath(path.c_str());
  text.Format(u"File Added : %s\r\n", path.c_str());
  AddLogMsgW(text, -1, FALSE);
}

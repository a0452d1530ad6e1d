// The Git server page's window: its controls, timers, requests and layout.
#include "git_server_dlg.h"

#include <algorithm>
#include <tuple>

#include "app_run_setting.h"
#include "choice_helpers.h"
#include "file_checks.h"
#include "git_server_rows.h"
#include "my_report_ctrl.h"
#include "platform/base/codepage.h"
#include "platform/sys/profile.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/gdi.h"
#include "platform/ui/icon.h"
#include "platform/ui/loadimage.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"

namespace {

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// Template 1999. The browse edits, the tab control and its event list are made in code.
const DialogItemTemplate kItems[] = {
    {WC_BUTTON, u"Git 서버시작", IDC_GIT_SERVER_BUTTON, 2, 2, 56, 15, kButton, 0},
    {WC_BUTTON, u"GIT 서버 자동 시작", IDC_GIT_AUTO_START, 60, 4, 80, 11, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
     0},
    {WC_STATIC, u"시작:", IDC_GIT_START_LABEL, 142, 5, 18, 10, WS_VISIBLE | SS_LEFT, 0},
    {WC_STATIC, u"중지:", IDC_GIT_STOP_LABEL, 232, 5, 18, 10, WS_VISIBLE | SS_LEFT, 0},
    {WC_STATIC, u"", IDC_GIT_CLOCK, 384, 5, 60, 10, WS_VISIBLE | SS_CENTER, 0},
    {WC_COMBOBOX, u"", IDC_GIT_WEEKDAY, 444, 3, 26, 100, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0},
    {PROGRESS_CLASS, u"", IDC_GIT_PROGRESS, 470, 3, 26, 14, WS_VISIBLE | WS_BORDER, 0},
    {WC_BUTTON, u"", IDC_GIT_OPEN_FOLDER, 496, 2, 20, 15, kButton, 0},
    {WC_BUTTON, u"수동백업", IDC_GIT_MANUAL_BACKUP, 516, 2, 36, 15, kButton, 0},
    {WC_EDIT, u"", IDC_GIT_LOG_EDIT, 0, 20, 340, 260,
     WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY, 0},
};
const DialogTemplate kTemplate = {WS_CHILD | DS_CONTROL | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  560,
                                  300,
                                  u"Git 서버(로그뷰)",
                                  u"Arial",
                                  9,
                                  kItems,
                                  static_cast<UINT>(std::size(kItems))};
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_GIT_SERVER_DLG), &kTemplate,
                                                       sizeof kTemplate);

// The page's threads post this when the view, the rows or the running state changed.
constexpr UINT kRefreshMessage = WM_APP + 0x47;
constexpr UINT kQueryDragIcon = 0x0037;  // WM_QUERYDRAGICON

constexpr UINT_PTR kClockTimer = 2;
constexpr UINT_PTR kAutoStartTimer = 3;

constexpr const char16_t* kWeekDays = u"0:일;1:월;2:화;3:수;4:목;5:금;6:토";
constexpr COLORREF kRed = RGB(255, 0, 0);
// Right column of the tab control and the band above the log view (pixels).
constexpr int kTabWidth = 330;
constexpr int kBandHeight = 32;

// A null text is an empty one.
std::u16string Text(LPCTSTR t) { return t ? std::u16string(t) : std::u16string(); }

}  // namespace

CGitServerDlg::CGitServerDlg(CWnd* parent) : CXTPResizeDialog(IDD_GIT_SERVER_DLG, parent, 0) {
  // Worker threads only post: the UI thread copies the page's state into the controls.
  m_page.onChanged = [this] {
    HWND hwnd = m_postTarget.load();
    if (hwnd && !m_refreshPending.exchange(true)) ::PostMessage(hwnd, kRefreshMessage, 0, 0);
  };
}

CGitServerDlg::~CGitServerDlg() {
  if (m_hWnd) CXTPResizeDialog::DestroyWindow();
  delete m_pList;
  if (m_hPageIcon) DestroyIcon(m_hPageIcon);
}

void CGitServerDlg::SetProgramFolder(const std::u16string& folder) {
  m_strProgramFolder = folder;
  if (!m_strProgramFolder.empty() && m_strProgramFolder.back() != u'\\' && m_strProgramFolder.back() != u'/')
    m_strProgramFolder += u'\\';
}

void CGitServerDlg::SetInstance(int instance) {
  m_nInstance = instance;
  m_page.SetInstance(instance);
}

BOOL CGitServerDlg::Create(CWnd* parent) {
  GitRegisterPageIcons();
  return CreateIndirect(&kTemplate, parent);
}

// ---- creation -------------------------------------------------------------------------------------------

int CGitServerDlg::OnCreate(LPCREATESTRUCT cs) {
  if (CXTPResizeDialog::OnCreate(cs) == -1) return -1;
  // The profile's values; empty commands come from the run settings.
  m_page.LoadSettings(platform::AppProfile(), m_pSettings);
  m_page.SetLogsFolder(m_strProgramFolder + u"logs\\");
  CreateEventList();
  m_bCreated = true;
  return 0;
}

void CGitServerDlg::CreateEventList() {
  const RECT none{0, 0, kTabWidth, 200};
  m_wndTab.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, none, this, IDC_GIT_TAB);
  m_wndTab.SetPosition(xtpTabPositionTop);
  m_wndTab.EnableToolTips(TRUE);
  delete m_pList;
  m_pList = new CMyReportCtrl;
  if (!m_pList->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, m_wndTab.GetPageRect(), &m_wndTab,
                       IDC_GIT_EVENT_LIST)) {
    delete m_pList;
    m_pList = nullptr;
    return;
  }
  GitSetupEventList(*m_pList);
  // The list's parent is the tab control: its notifications come through the handler.
  m_pList->SetNotifyHandler([this](UINT code, NMHDR* nm) { return OnListNotify(code, nm); });
  m_wndTab.InsertItem(0, u"Status", m_pList->GetSafeHwnd());
}

void CGitServerDlg::DoDataExchange(CDataExchange* dx) {
  CXTPResizeDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_GIT_SERVER_BUTTON, m_btnServer);
  DDX_Control(dx, IDC_GIT_OPEN_FOLDER, m_btnOpenFolder);
  DDX_Control(dx, IDC_GIT_MANUAL_BACKUP, m_btnBackup);
  DDX_Control(dx, IDC_GIT_AUTO_START, m_chkAutoStart);
  DDX_Control(dx, IDC_GIT_WEEKDAY, m_cmbWeekDay);
  DDX_Control(dx, IDC_GIT_LOG_EDIT, m_editLog);
}

BOOL CGitServerDlg::OnInitDialog() {
  CXTPResizeDialog::OnInitDialog();
  if (!m_bCreated) {  // a window made without its creation message
    m_page.LoadSettings(platform::AppProfile(), m_pSettings);
    m_page.SetLogsFolder(m_strProgramFolder + u"logs\\");
    CreateEventList();
    m_bCreated = true;
  }
  m_page.SetInitialised(true);
  m_postTarget = m_hWnd;

  // The two command files, each in a file-browsing edit.
  RECT start{160, 3, 230, 15}, stop{250, 3, 320, 15};
  MapDialogRect(&start);
  MapDialogRect(&stop);
  const std::u16string startCmd = m_page.StartCommand(), stopCmd = m_page.StopCommand();
  for (auto [edit, rc, id, path] : {std::tuple{&m_editStart, start, IDC_GIT_START_CMD, &startCmd},
                                    std::tuple{&m_editStop, stop, IDC_GIT_STOP_CMD, &stopCmd}}) {
    edit->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc, this, static_cast<UINT>(id));
    edit->SetBrowseStyle(BES_XTP_CHOOSEFILE);
    edit->SetDlgOpenFile(TRUE);
    edit->SetPath(path->c_str());
  }

  // Folders as the page starts (a failure is ignored).
  m_page.SetLogsFolder(m_strProgramFolder + u"logs\\");

  GfxComboBoxResetConstraints(&m_cmbWeekDay, kWeekDays, nullptr, m_page.BackupWeekDay(), nullptr, nullptr, FALSE);

  if (m_page.AutoStart()) SetTimer(kAutoStartTimer, 100);

  m_editLog.SetLimitText(0);
  m_btnBackup.SetTooltipText(u"수동백업");
  UpdateServerControls();
  m_chkAutoStart.SetCheck(m_page.AutoStart() ? BST_CHECKED : BST_UNCHECKED);
  // The band's controls stay above the log view.
  for (UINT id : {IDC_GIT_CLOCK, IDC_GIT_PROGRESS, IDC_GIT_OPEN_FOLDER, IDC_GIT_MANUAL_BACKUP, IDC_GIT_WEEKDAY})
    if (HWND w = ::GetDlgItem(m_hWnd, static_cast<int>(id)))
      ::SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetTimer(kClockTimer, 1000);

  RECT rc{};
  GetClientRect(&rc);
  Layout(rc.right, rc.bottom);
  return TRUE;
}

// ---- state shown ---------------------------------------------------------------------------------------

void CGitServerDlg::UpdateServerControls() {
  if (!m_hWnd) return;
  const bool running = m_page.IsRunning();
  m_bShownRunning = running;
  if (m_btnServer.GetSafeHwnd()) {
    m_btnServer.SetWindowText(running ? u"Git 서버 중지" : u"Git 서버시작");
    m_nServerIcon = running ? IDI_GIT_SERVER_RUNNING : IDI_GIT_SERVER_STOPPED;
    m_btnServer.SetIcon(static_cast<int>(m_nServerIcon));
  }
  if (m_btnOpenFolder.GetSafeHwnd()) m_btnOpenFolder.SetIcon(IDI_GIT_OPEN_FOLDER);
  if (m_editStart.GetSafeHwnd()) m_editStart.EnableWindow(running ? FALSE : TRUE);
  if (m_pList && m_pList->GetSafeHwnd()) m_pList->RedrawWindow();
}

void CGitServerDlg::Refresh() {
  m_refreshPending = false;
  if (!m_hWnd) return;
  // The log view: appended at its end when it only grew, else replaced.
  const std::u16string view = m_page.View();
  if (view != m_shownView && m_editLog.GetSafeHwnd()) {
    if (view.size() > m_shownView.size() && view.compare(0, m_shownView.size(), m_shownView) == 0) {
      const int end = m_editLog.GetWindowTextLength();
      m_editLog.SetSel(end, end);
      m_editLog.ReplaceSel(view.substr(m_shownView.size()).c_str());
    } else {
      m_editLog.SetWindowText(view.c_str());
    }
    const int end = m_editLog.GetWindowTextLength();
    m_editLog.SetSel(end, end);
    m_editLog.SendMessage(EM_SCROLLCARET);
    m_shownView = view;
  }
  std::vector<git_auth_row_s> rows = m_page.Rows();
  if (rows != m_shownRows && m_pList && m_pList->GetSafeHwnd()) {
    GitFillEventList(*m_pList, rows);
    m_pList->RedrawWindow();
    m_shownRows = std::move(rows);
  }
  if (m_page.IsRunning() != m_bShownRunning) UpdateServerControls();
}

void CGitServerDlg::Layout(int cx, int cy) {
  if (!m_hWnd) return;
  auto place = [this](int id, int x, int y, int w, int h) {
    if (HWND c = ::GetDlgItem(m_hWnd, id)) ::MoveWindow(c, x, y, std::max(0, w), std::max(0, h), TRUE);
  };
  const int left = std::max(0, cx - kTabWidth);
  place(IDC_GIT_LOG_EDIT, 0, kBandHeight, left, cy - kBandHeight);
  if (m_wndTab.GetSafeHwnd()) m_wndTab.MoveWindow(left, 3, kTabWidth, std::max(0, cy - 3), TRUE);
  // The band, from left to right, ends at the log view's right edge.
  const struct {
    int id, w, h;
  } band[] = {{IDC_GIT_CLOCK, 95, 17},      {IDC_GIT_WEEKDAY, 40, 23},      {IDC_GIT_PROGRESS, 40, 23},
              {IDC_GIT_OPEN_FOLDER, 30, 25}, {IDC_GIT_MANUAL_BACKUP, 57, 25}};
  int x = left;
  for (const auto& b : band) x -= b.w;
  const int bandStart = x;
  for (const auto& b : band) {
    place(b.id, x, (kBandHeight - b.h) / 2, b.w, b.h);
    x += b.w;
  }
  // Left of the band: the server button, the auto-start check box, then the
  // two command edits sharing what is left (the band stays above them when
  // the page is narrow).
  x = 2;
  place(IDC_GIT_SERVER_BUTTON, x, 4, 96, 25);
  x += 96 + 4;
  place(IDC_GIT_AUTO_START, x, 8, 132, 17);
  x += 132 + 4;
  const int labelWidth = 32;
  const int editWidth = std::max(60, (bandStart - 4 - x - 2 * (labelWidth + 4)) / 2);
  for (auto [label, edit] : {std::pair{IDC_GIT_START_LABEL, &m_editStart}, std::pair{IDC_GIT_STOP_LABEL, &m_editStop}}) {
    place(label, x, 9, labelWidth, 17);
    x += labelWidth;
    if (edit->GetSafeHwnd()) edit->MoveWindow(x, 5, editWidth, 23, TRUE);
    x += editWidth + 4;
  }
}

void CGitServerDlg::OnSize(UINT type, int cx, int cy) {
  CXTPResizeDialog::OnSize(type, cx, cy);
  Layout(cx, cy);
}

HICON CGitServerDlg::PageIcon() {
  if (!m_hPageIcon)
    m_hPageIcon = ::LoadIcon(AfxFindResourceHandle(MAKEINTRESOURCE(IDI_GIT_PAGE), RT_GROUP_ICON),
                             MAKEINTRESOURCE(IDI_GIT_PAGE));
  return m_hPageIcon;
}

void CGitServerDlg::OnPaint() {
  if (!::IsIconic(m_hWnd)) {
    CXTPResizeDialog::OnPaint();
    return;
  }
  // Minimised: the page icon, centred.
  PAINTSTRUCT ps{};
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  RECT rc{};
  GetClientRect(&rc);
  if (HICON icon = PageIcon())
    ::DrawIcon(dc, (rc.right - GetSystemMetrics(SM_CXICON) + 1) / 2, (rc.bottom - GetSystemMetrics(SM_CYICON) + 1) / 2,
               icon);
  ::EndPaint(m_hWnd, &ps);
}

HBRUSH CGitServerDlg::OnCtlColor(HDC dc, CWnd* control, UINT kind) {
  // The auto-start check box: red text on a transparent background.
  if (control && control->GetSafeHwnd() && control->GetSafeHwnd() == m_chkAutoStart.GetSafeHwnd()) {
    SetTextColor(dc, kRed);
    SetBkMode(dc, TRANSPARENT);
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  }
  return CXTPResizeDialog::OnCtlColor(dc, control, kind);
}

LRESULT CGitServerDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kRefreshMessage) {
    Refresh();
    return 0;
  }
  if (message == kQueryDragIcon) return reinterpret_cast<LRESULT>(PageIcon());
  return CXTPResizeDialog::WindowProc(message, wParam, lParam);
}

// ---- keys, commands and notifications -------------------------------------------------------------------

BOOL CGitServerDlg::PreTranslateMessage(MSG* msg) {
  // Escape never closes the page; Enter reaches OnOK, which does nothing.
  if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) return TRUE;
  return CXTPResizeDialog::PreTranslateMessage(msg);
}

void CGitServerDlg::OnOK() {}

void CGitServerDlg::OnCancel() { ShowWindow(SW_HIDE); }

BOOL CGitServerDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  switch (id) {
    case IDC_GIT_SERVER_BUTTON:
      if (code == BN_CLICKED) ToggleServer(nullptr);
      return TRUE;
    case IDC_GIT_OPEN_FOLDER:
      if (code == BN_CLICKED) OnOpenFolder();
      return TRUE;
    case IDC_GIT_MANUAL_BACKUP:
      if (code == BN_CLICKED) OnManualBackup();
      return TRUE;
    case IDC_GIT_AUTO_START:
      if (code == BN_CLICKED) {
        m_page.SetAutoStart(m_chkAutoStart.GetCheck() == BST_CHECKED);
        platform::AppProfile().WriteProfileInt(
            u"Settings", (u"GIT-StartServerOnCreated-" + platform::Utf8ToWide(std::to_string(m_nInstance))).c_str(),
            m_page.AutoStart() ? 1 : 0);
      }
      return TRUE;
    case IDC_GIT_WEEKDAY:
      if (code == CBN_SELCHANGE) {
        const int sel = m_cmbWeekDay.GetCurSel();
        if (sel >= 0) m_page.SetBackupWeekDay(static_cast<int>(m_cmbWeekDay.GetItemData(sel)));
      }
      return TRUE;
    default: break;
  }
  return CXTPResizeDialog::OnCommand(wParam, lParam);
}

LRESULT CGitServerDlg::OnListNotify(UINT code, NMHDR* nm) {
  auto* item = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(nm);
  if (code == static_cast<UINT>(NM_RCLICK)) {
    // Remembered; no menu opens.
    m_nClickedRow = item && item->pRow ? item->pRow->GetIndex() : -1;
    m_nClickedColumn = item && item->pColumn ? item->pColumn->GetIndex() : -1;
  } else if (code == XTP_NM_REPORT_VALUECHANGED && item && item->pRow && item->pRow->GetRecord() && m_pList) {
    CXTPReportRecord* record = item->pRow->GetRecord();
    static_cast<CMyReportRecordBase*>(record)->SetModified(1, -1, 0);
    // The page keeps the mark for the next time the list is filled.
    CXTPReportRecords* records = m_pList->GetRecords();
    for (int i = 0; records && i < records->GetCount(); ++i)
      if (records->GetAt(i) == record) {
        m_page.SetRowModified(static_cast<size_t>(i));
        if (static_cast<size_t>(i) < m_shownRows.size()) m_shownRows[static_cast<size_t>(i)].modified = true;
        break;
      }
  }
  return 0;
}

// ---- timers ------------------------------------------------------------------------------------------------

void CGitServerDlg::OnTimer(UINT_PTR id) {
  switch (id) {
    case kAutoStartTimer:
      KillTimer(kAutoStartTimer);
      SetServerRunning(TRUE);
      return;
    case kClockTimer:
      SetDlgItemText(IDC_GIT_CLOCK, m_page.OnClockTick().c_str());
      return;
    default: CXTPResizeDialog::OnTimer(id);
  }
}

// ---- requests ------------------------------------------------------------------------------------------------

BOOL CGitServerDlg::SetServerRunning(BOOL run) {
  const BOOL running = m_page.SetServerRunning(run != FALSE) ? TRUE : FALSE;
  Refresh();
  UpdateServerControls();
  return running;
}

void CGitServerDlg::UpdateMenu(HMENU menu) const {
  if (!menu) return;
  const bool running = m_page.IsRunning();
  ::EnableMenuItem(menu, ID_GIT_SERVER_START, MF_BYCOMMAND | (running ? MF_GRAYED : MF_ENABLED));
  ::EnableMenuItem(menu, ID_GIT_SERVER_STOP, MF_BYCOMMAND | (running ? MF_ENABLED : MF_GRAYED));
}

int CGitServerDlg::ToggleServer(HMENU menu) {
  HWND owner = m_hWnd;
  auto ask = [owner](const std::u16string& text, const std::u16string& caption) {
    return ::MessageBox(owner, text.c_str(), caption.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
  };
  auto error = [owner](const std::u16string& text, const std::u16string& caption) {
    ::MessageBox(owner, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
  };
  const int result = m_page.ToggleServer(ask, error);
  Refresh();
  UpdateServerControls();
  UpdateMenu(menu);
  return result;
}

void CGitServerDlg::OnOpenFolder() {
  const std::u16string question = m_page.OpenFolderQuestion();
  if (question.empty()) return;  // no start command file
  if (::MessageBox(m_hWnd, question.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // Without a backup folder of its own the page opens the one backups go to.
  std::u16string folder = m_page.BackupFolder();
  if (folder.empty()) folder = u"C:\\Bakcup\\";
  ::ShellExecute(m_hWnd, u"open", folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void CGitServerDlg::OnManualBackup() {
  HWND owner = m_hWnd;
  m_page.ManualBackup(
      [owner](const std::u16string& text, const std::u16string& caption) {
        return ::MessageBox(owner, text.c_str(), caption.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
      },
      [owner](const std::u16string& text, const std::u16string& caption) {
        ::MessageBox(owner, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
      });
}

void CGitServerDlg::AddAuthRow(LPCTSTR kind, LPCTSTR time, LPCTSTR user, LPCTSTR repo, LPCTSTR comment) {
  m_page.AddAuthRow(Text(kind), Text(time), Text(user), Text(repo), Text(comment));
}

int CGitServerDlg::BackupRepositories(BOOL all, LPCTSTR gitFolder, LPCTSTR password, LPCTSTR backupFolder) {
  return m_page.BackupRepositories(all != FALSE, Text(gitFolder), Text(password), Text(backupFolder));
}

// ---- closing --------------------------------------------------------------------------------------------------

void CGitServerDlg::OnDestroy() {
  m_postTarget = nullptr;
  CXTPResizeDialog::OnDestroy();
}

BOOL CGitServerDlg::DestroyWindow() {
  if (m_hWnd) {
    if (m_editStart.GetSafeHwnd() && m_editStop.GetSafeHwnd()) {
      std::u16string start = m_editStart.GetPath().GetString(), stop = m_editStop.GetPath().GetString();
      if (start.size() > 260) start.resize(260);
      if (stop.size() > 260) stop.resize(260);
      m_page.SetCommands(start, stop);
    }
    m_page.SaveSettings(platform::AppProfile());
    KillTimer(kClockTimer);
    // The changed repositories are backed up; the run goes on after the window.
    m_page.StartBackupThread(false);
  }
  return CXTPResizeDialog::DestroyWindow();
}

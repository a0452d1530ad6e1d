// The Subversion page's window: template 1503, its controls and four lists,
// layout, timers, pop-up menus and the command table.
#include <algorithm>
#include <iterator>

#include "choice_helpers.h"
#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "platform/sys/resources.h"
#include "platform/ui/dialog.h"
#include "platform/ui/icon.h"
#include "platform/ui/loadimage.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "report_setup.h"
#include "svn_server_dlg.h"

namespace {

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;
using platform::ui::MenuItemTemplate;
using platform::ui::MenuTemplate;

constexpr DWORD kShown = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kButton = kShown | BS_PUSHBUTTON;
constexpr DWORD kCheck = kShown | BS_AUTOCHECKBOX;
constexpr DWORD kHiddenButton = WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kHiddenDisabledButton = kHiddenButton | WS_DISABLED;
constexpr DWORD kEdit = kShown | WS_BORDER | ES_AUTOHSCROLL;

// Template 1503: 505 x 313 dialog units, a child dialog. The top strip holds
// the server controls; the tabs and lists below are made in code. The
// hidden controls keep their commands, which the menus and the host reach.
const DialogItemTemplate kItems[] = {
    {WC_BUTTON, u"", -1, 0, 0, 372, 18, WS_VISIBLE | BS_GROUPBOX, 0},
    {WC_STATIC, u"폴더:", -1, 3, 5, 18, 9, WS_VISIBLE, 0},
    {WC_EDIT, u"", IDC_SVN_FOLDER_EDIT, 21, 3, 110, 12, kEdit, 0},
    {WC_STATIC, u"포트:", -1, 134, 5, 17, 9, WS_VISIBLE, 0},
    {WC_EDIT, u"", IDC_SVN_PORT_EDIT, 151, 3, 28, 12, kEdit | ES_NUMBER, 0},
    {WC_COMBOBOX, u"", IDC_SVN_DEPTH_COMBO, 182, 3, 48, 60, kShown | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL, 0},
    {WC_BUTTON, u"SVN 시작", IDC_SVN_START_BTN, 233, 2, 50, 15, kButton, 0},
    {WC_BUTTON, u"SVN 서버 자동 시작(추천)", IDC_SVN_AUTOSTART_CHECK, 285, 1, 86, 8, kCheck, 0},
    {WC_BUTTON, u"계정 통합 관리(추천)", IDC_SVN_SHARED_CONF_CHECK, 285, 9, 86, 8, kCheck, 0},
    {WC_BUTTON, u"R", IDC_SVN_REFRESH_BTN, 375, 1, 16, 16, kButton, 0},
    {WC_BUTTON, u"L", IDC_SVN_LOAD_BTN, 393, 1, 16, 16, kButton, 0},
    {WC_BUTTON, u"Save\nAuth*", IDC_SVN_SAVE_AUTH_BTN, 411, 1, 30, 16, kButton | BS_MULTILINE, 0},
    {WC_STATIC, u"Please wait....", IDC_SVN_CLOCK, 444, 0, 61, 13, WS_VISIBLE, 0},
    {PROGRESS_CLASS, u"", IDC_SVN_PROGRESS, 444, 14, 61, 4, WS_VISIBLE, 0},
    {WC_EDIT, u"", IDC_SVN_LOG_EDIT, 0, 229, 183, 84,
     WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL, 0},
    {WC_BUTTON, u"Save", IDC_SVN_SAVE_ACCOUNTS_BTN, 444, 20, 30, 12, kHiddenDisabledButton, 0},
    {WC_STATIC, u"Anonymous:", IDC_SVN_ANON_LABEL, 186, 20, 40, 9, 0, 0},
    {WC_BUTTON, u"Readable", IDC_SVN_ANON_READ_CHECK, 228, 20, 40, 9, WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {WC_BUTTON, u"Writable", IDC_SVN_ANON_WRITE_CHECK, 270, 20, 40, 9, WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {WC_BUTTON, u"저장소 생성", IDC_SVN_CREATE_REPOS_BTN, 186, 32, 44, 12, kHiddenDisabledButton, 0},
    {WC_BUTTON, u"삭제", IDC_SVN_DELETE_BTN, 232, 32, 30, 12, kHiddenDisabledButton, 0},
    {WC_BUTTON, u"체크아웃", IDC_SVN_CHECKOUT_BTN, 264, 32, 36, 12, kHiddenDisabledButton, 0},
    {WC_BUTTON, u"백업 실행", IDC_SVN_BACKUP_BTN, 302, 32, 36, 12, kHiddenDisabledButton, 0},
    {WC_BUTTON, u"Backup", IDC_SVN_BACKUP_ALL_BTN, 340, 32, 30, 12, kHiddenButton, 0},
    {WC_EDIT, u"", IDC_SVN_RESTORE_NAME_EDIT, 372, 32, 40, 12, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {WC_BUTTON, u"복원", IDC_SVN_RESTORE_BTN, 414, 32, 26, 12, kHiddenDisabledButton, 0},
    {WC_BUTTON, u"전체 권한저장", IDC_SVN_COMMON_PERM_BTN, 442, 32, 50, 12, kHiddenDisabledButton, 0},
    {WC_BUTTON, u"자식+", IDC_SVN_ADD_CHILD_BTN, 186, 46, 26, 12, kHiddenButton, 0},
    {WC_BUTTON, u"+형제", IDC_SVN_ADD_SIBLING_BTN, 214, 46, 26, 12, kHiddenButton, 0},
};
const DialogTemplate kTemplate = {WS_CHILD | DS_SETFONT | DS_CONTROL, 0, 0, 0, 505, 313, u"", u"굴림", 9, kItems,
                                  static_cast<UINT>(std::size(kItems))};
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_SVN_SERVER_DLG), &kTemplate,
                                                       sizeof kTemplate);

// Menu 1188: its pop-ups are used by position; 17 to 21 are the page's, the
// positions before them are empty.
const MenuItemTemplate kMenuItems[] = {
    {MF_POPUP, 0, u"0"},
    {MF_STRING | MF_GRAYED | MF_END, 0, u"-"},
    {MF_POPUP, 0, u"1"},
    {MF_STRING | MF_GRAYED | MF_END, 0, u"-"},
    {MF_POPUP, 0, u"2"},
    {MF_STRING | MF_GRAYED | MF_END, 0, u"-"},
    {MF_POPUP, 0, u"3"},
    {MF_STRING | MF_GRAYED | MF_END, 0, u"-"},
    {MF_POPUP, 0, u"4"},
    {MF_STRING | MF_GRAYED | MF_END, 0, u"-"},
    {MF_POPUP, 0, u"5"},
    {MF_STRING | MF_GRAYED | MF_END, 0, u"-"},
    {MF_POPUP, 0, u"6"},
    {MF_STRING | MF_GRAYED | MF_END, 0, u"-"},
    {MF_POPUP, 0, u"7"},
    {MF_STRING | MF_GRAYED | MF_END, 0, u"-"},
    {MF_POPUP, 0, u"8"},
    {MF_STRING | MF_GRAYED | MF_END, 0, u"-"},
    {MF_POPUP, 0, u"9"},
    {MF_STRING | MF_GRAYED | MF_END, 0, u"-"},
    {MF_POPUP, 0, u"10"},
    {MF_STRING | MF_GRAYED | MF_END, 0, u"-"},
    {MF_POPUP, 0, u"11"},
    {MF_STRING | MF_GRAYED | MF_END, 0, u"-"},
    {MF_POPUP, 0, u"12"},
    {MF_STRING | MF_GRAYED | MF_END, 0, u"-"},
    {MF_POPUP, 0, u"13"},
    {MF_STRING | MF_GRAYED | MF_END, 0, u"-"},
    {MF_POPUP, 0, u"14"},
    {MF_STRING | MF_GRAYED | MF_END, 0, u"-"},
    {MF_POPUP, 0, u"15"},
    {MF_STRING | MF_GRAYED | MF_END, 0, u"-"},
    {MF_POPUP, 0, u"16"},
    {MF_STRING | MF_GRAYED | MF_END, 0, u"-"},
    {MF_POPUP, 0, u"WORK"},
    {MF_STRING, ID_SVN_LOG_SCORE, u"SVN Log && Calculate Score"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_SVN_EDIT_NAME, u"Edit Folder Name / Repository Name"},
    {MF_STRING, ID_SVN_EDIT_COMMENT, u"Edit Comment"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_SVN_LOAD_PASSWD, u"Load Password from Password File..."},
    {MF_STRING, ID_SVN_OPEN_EXPLORER, u"Open Explorer with this folder"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_SVN_ADD_CHILD, u"자식(Child) 폴더 추가"},
    {MF_STRING, ID_SVN_ADD_SIBLING, u"형제(Sibling) 폴더 추가"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_SVN_INIT_REPO, u"Initialize/Setup Repository (Please run one-time)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_SVN_BACKUP_REPO, u"Backup Repository"},
    {MF_STRING, ID_SVN_BACKUP_ALL, u"Backup all Repository"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, ID_SVN_DELETE_FOLDER, u"Delete Folder/Repository (Cautious)"},
    {MF_POPUP, 0, u"AUTH"},
    {MF_STRING | MF_END, ID_SVN_RANDOM_PASSWORD, u"Random Password"},
    {MF_POPUP, 0, u"19"},
    {MF_STRING | MF_GRAYED | MF_END, 0, u"-"},
    {MF_POPUP, 0, u"SVN FILE Open"},
    {MF_STRING, ID_SVN_LOAD_PASSWD, u"Load Password from SVN-Password File..."},
    {MF_STRING | MF_END, ID_SVN_LOAD_AUTHZ, u"Load Authentication from SVN-Auth File..."},
    {MF_POPUP, 0, u"SVN FILE Open"},
    {MF_STRING, ID_SVN_REFRESH, u"Refresh..."},
    {MF_STRING, ID_SVN_CHECK_REVISION, u"Check SVN Repository Revision"},
    {MF_STRING | MF_END, ID_SVN_LOG_SCORE, u"SVN Log && Calculate Score"},
};
const MenuTemplate kMenu = {kMenuItems, static_cast<UINT>(std::size(kMenuItems))};
const platform::ResourceRegistration kMenuResource(RT_MENU, MAKEINTRESOURCE(IDR_SVN_POPUP_MENU), &kMenu, sizeof kMenu);

// Rectangles of the tab controls as they are made (pixels).
constexpr RECT kRepoTabRect{0, 36, 320, 456};
constexpr RECT kGroupTabRect{320, 45, 720, 195};
constexpr RECT kAuthTabRect{320, 197, 720, 562};
constexpr int kLogTop = 457;
constexpr int kLogWidth = 320;
constexpr int kRightLeft = 320;
constexpr int kGroupTop = 36, kGroupHeight = 150;
constexpr int kAuthTop = 187;
constexpr int kMaxRowLevel = 21;
constexpr int kPathChars = 260;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kMagenta = RGB(255, 0, 255);

std::u16string U16(const std::string& s) { return platform::Utf8ToWide(s); }
std::string U8(const std::u16string& s) { return platform::WideToUtf8(s); }

// The names of a tree row and its ancestors, from the top level down.
std::vector<std::u16string> RowNames(CXTPReportRecord* record, int cell) {
  std::vector<std::u16string> names;
  for (CXTPReportRecord* r = record; r && static_cast<int>(names.size()) < kMaxRowLevel; r = r->GetParentRecord()) {
    CXTPReportRecordItem* item = r->GetItem(cell);
    names.push_back(item ? std::u16string(item->GetCaption(nullptr).GetString()) : std::u16string());
  }
  std::reverse(names.begin(), names.end());
  return names;
}

// Every record of a tree of records, parents before their children.
void CollectRecords(CXTPReportRecords* records, std::vector<CXTPReportRecord*>* out) {
  for (int i = 0; records && i < records->GetCount(); ++i) {
    CXTPReportRecord* r = records->GetAt(i);
    out->push_back(r);
    if (r->HasChildren()) CollectRecords(r->GetChilds(), out);
  }
}

}  // namespace

// ---- construction and the window's life ------------------------------------------

CSVNServerDlg::CSVNServerDlg() : CXTPResizeDialog(IDD_SVN_SERVER_DLG, nullptr) { m_strRoot = DefaultRootFolder(1); }

CSVNServerDlg::~CSVNServerDlg() {
  if (m_hWnd) DestroyWindow();
}

BOOL CSVNServerDlg::Create(UINT templateId, CWnd* parent) {
  m_pParentWnd = parent;
  return CXTPResizeDialog::Create(templateId, parent);
}

int CSVNServerDlg::OnCreate(LPCREATESTRUCT cs) {
  if (CXTPResizeDialog::OnCreate(cs) == -1) return -1;
  m_uiThread = std::this_thread::get_id();
  LoadSettings();
  m_menu.LoadMenu(IDR_SVN_POPUP_MENU);
  InitFolders();
  CreateLists();

  // Groups, the root's common authz, the current repository's anonymous
  // access and access rows (none is current yet), then the tree.
  LoadUserGroups(TRUE);
  FillGroupList();
  ImportRootAuthz();
  if (!m_strCurRepo.empty()) {
    ReadAnonymousAccess();
    LoadAccessRows(m_strRoot, m_strCurRepo, nullptr);
    FillAccessList();
  }
  ScanRepositoryTree();
  return 0;
}

void CSVNServerDlg::CreateLists() {
  const DWORD tabStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  struct Tab {
    CXTPTabControl* tab;
    RECT rect;
    UINT id;
  };
  for (const Tab& t : {Tab{&m_tabRepo, kRepoTabRect, IDC_SVN_REPO_TAB}, Tab{&m_tabGroup, kGroupTabRect, IDC_SVN_GROUP_TAB},
                       Tab{&m_tabAuth, kAuthTabRect, IDC_SVN_AUTH_TAB}}) {
    t.tab->Create(tabStyle, t.rect, this, t.id);
    t.tab->EnableToolTips(TRUE);
    t.tab->SetPosition(xtpTabPositionTop);
    t.tab->SetForwardPageMessages(TRUE);  // the lists report to the page
  }
  const RECT none{0, 0, 10, 10};
  const DWORD listStyle = WS_CHILD | WS_TABSTOP | WS_BORDER;
  GfxInitReportCtrl2(&m_listGroup, none, &m_tabGroup, IDC_SVN_GROUP_LIST, listStyle, 1, 1, 0, 1, 0, 0, -1, -1, 0,
                     SVN_GROUP_LIST_COLUMNS, 60, u';', 1, 0, 0);
  m_listGroup.EnableDragDrop(SVN_GROUP_DRAG_FORMAT, xtpReportAllowDrop | xtpReportAllowDragCopy);
  m_tabGroup.InsertItem(0, u"User Groups", m_listGroup.GetSafeHwnd());

  GfxInitReportCtrl2(&m_listRepo, none, &m_tabRepo, IDC_SVN_REPO_LIST, listStyle, 1, 1, 0, 1, 0, 0, -1, -1, 0,
                     SVN_REPO_LIST_COLUMNS, 60, u';', 1, 0, 0);
  m_tabRepo.InsertItem(0, u"저장소", m_listRepo.GetSafeHwnd());

  GfxInitReportCtrl2(&m_listAuth, none, &m_tabAuth, IDC_SVN_AUTH_LIST, listStyle, 1, 1, 0, 1, 0, 0, -1, -1, 0,
                     SVN_AUTH_LIST_COLUMNS, 60, u';', 1, 0, 0);
  m_tabAuth.InsertItem(0, u"Auth Users", m_listAuth.GetSafeHwnd());
  m_listAuth.AddRecord(new CSVNAuthRecord(0, 0, 0, 0, u"/", u"", u"", TRUE, TRUE, u"", FALSE));
  m_listAuth.Populate();

  GfxInitReportCtrl2(&m_listScore, none, &m_tabAuth, IDC_SVN_SCORE_LIST, listStyle, 1, 0, 0, 1, 0, 0, -1, -1, 0,
                     SVN_SCORE_LIST_COLUMNS, 60, u';', 1, 0, 0);
  m_tabAuth.InsertItem(1, u"Scores", m_listScore.GetSafeHwnd());
  m_tabAuth.SetCurSel(0);
}

void CSVNServerDlg::DoDataExchange(CDataExchange* dx) {
  CXTPResizeDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_SVN_PORT_EDIT, m_portEdit);
  DDX_Control(dx, IDC_SVN_RESTORE_NAME_EDIT, m_restoreEdit);
  DDX_Control(dx, IDC_SVN_LOG_EDIT, m_logView);
  DDX_Control(dx, IDC_SVN_DEPTH_COMBO, m_depthCombo);
  DDX_Control(dx, IDC_SVN_START_BTN, m_btnStart);
  DDX_Control(dx, IDC_SVN_REFRESH_BTN, m_btnRefresh);
  DDX_Control(dx, IDC_SVN_LOAD_BTN, m_btnLoad);
  DDX_Control(dx, IDC_SVN_SAVE_AUTH_BTN, m_btnSaveAuth);
  DDX_Control(dx, IDC_SVN_AUTOSTART_CHECK, m_chkAutoStart);
  DDX_Control(dx, IDC_SVN_SHARED_CONF_CHECK, m_chkShared);
  DDX_Control(dx, IDC_SVN_ANON_READ_CHECK, m_chkAnonRead);
  DDX_Control(dx, IDC_SVN_ANON_WRITE_CHECK, m_chkAnonWrite);
  DDX_Control(dx, IDC_SVN_CLOCK, m_clock);
  DDX_Control(dx, IDC_SVN_PROGRESS, m_progress);
}

BOOL CSVNServerDlg::OnInitDialog() {
  CXTPResizeDialog::OnInitDialog();
  // The template's folder edit becomes a folder browser in its place.
  if (CWnd* placeholder = GetDlgItem(IDC_SVN_FOLDER_EDIT); placeholder && !m_folderEdit.GetSafeHwnd()) {
    RECT r{};
    placeholder->GetWindowRect(&r);
    ScreenToClient(&r);
    ::DestroyWindow(placeholder->m_hWnd);
    m_folderEdit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, r, this, IDC_SVN_FOLDER_EDIT);
    m_folderEdit.SetBrowseStyle(BES_XTP_CHOOSEDIR);
  }
  m_folderEdit.SetPath(m_strRoot.c_str());
  GfxComboBoxResetConstraints(&m_depthCombo, SVN_DEPTH_CHOICES, nullptr, m_nMaxDepth, nullptr, nullptr, FALSE);
  m_portEdit.SetWindowText(U16(std::to_string(m_nPort)).c_str());
  for (UINT id : {IDC_SVN_CLOCK, IDC_SVN_ANON_LABEL, IDC_SVN_ANON_READ_CHECK, IDC_SVN_ANON_WRITE_CHECK,
                  IDC_SVN_AUTOSTART_CHECK, IDC_SVN_PROGRESS})
    if (HWND h = ::GetDlgItem(m_hWnd, static_cast<int>(id))) ::BringWindowToTop(h);
  if (m_bStartServerOnCreated && !IsServerRunning()) SetTimer(SVN_TIMER_AUTOSTART, 100);
  UpdateServerControls(IsServerRunning());
  m_chkAutoStart.SetCheck(m_bStartServerOnCreated ? BST_CHECKED : BST_UNCHECKED);
  m_chkShared.SetCheck(m_bSharedAccessFiles ? BST_CHECKED : BST_UNCHECKED);
  m_chkAnonRead.SetCheck(m_bAnonRead ? BST_CHECKED : BST_UNCHECKED);
  m_chkAnonWrite.SetCheck(m_bAnonWrite ? BST_CHECKED : BST_UNCHECKED);
  SetTimer(SVN_TIMER_CLOCK, 1000);
  ShowStatusClock();
  RECT client{};
  GetClientRect(&client);
  OnSize(SIZE_RESTORED, client.right, client.bottom);
  return TRUE;
}

BOOL CSVNServerDlg::DestroyWindow() {
  if (m_hWnd) {
    if (m_folderEdit.GetSafeHwnd()) {
      std::u16string root = m_folderEdit.GetWindowText();
      if (root.size() > kPathChars) root.resize(kPathChars);
      SetRootFolder(root);
    }
    SaveSettings();
    KillTimer(SVN_TIMER_CLOCK);
    StopServer();
    m_bServerRunning = FALSE;
    m_bServerWasRunning = FALSE;
  }
  return CXTPResizeDialog::DestroyWindow();
}

void CSVNServerDlg::OnOK() {}

void CSVNServerDlg::OnCancel() { ShowWindow(SW_HIDE); }

void CSVNServerDlg::BeginModalState() { EnableWindow(FALSE); }

void CSVNServerDlg::EndModalState() { EnableWindow(TRUE); }

BOOL CSVNServerDlg::PreTranslateMessage(MSG* msg) {
  if (msg && msg->message == WM_KEYDOWN) {
    if (msg->wParam == VK_ESCAPE) return TRUE;  // never closes or hides the page
    HWND list = m_listRepo.GetSafeHwnd();
    if (list && (msg->hwnd == list || ::IsChild(list, msg->hwnd)) && OnTreeKey(msg)) return TRUE;
  }
  return CXTPResizeDialog::PreTranslateMessage(msg);
}

// ---- layout, paint, colours ---------------------------------------------------------

void CSVNServerDlg::OnSize(UINT type, int cx, int cy) {
  CXTPResizeDialog::OnSize(type, cx, cy);
  if (type == SIZE_MINIMIZED) return;
  if (m_logView.GetSafeHwnd()) m_logView.MoveWindow(0, kLogTop, kLogWidth, std::max(0, cy - kLogTop));
  if (m_tabGroup.GetSafeHwnd()) m_tabGroup.MoveWindow(kRightLeft, kGroupTop, std::max(0, cx - kRightLeft), kGroupHeight);
  if (m_tabAuth.GetSafeHwnd())
    m_tabAuth.MoveWindow(kRightLeft, kAuthTop, std::max(0, cx - kRightLeft), std::max(0, cy - kAuthTop));
}

void CSVNServerDlg::OnPaint() {
  if (::IsIconic(m_hWnd)) {
    PAINTSTRUCT ps{};
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    if (!m_hPageIcon) m_hPageIcon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(IDI_SVN_PAGE));
    RECT r{};
    GetClientRect(&r);
    const int size = ::GetSystemMetrics(SM_CXICON);
    if (m_hPageIcon) ::DrawIcon(dc, (r.right - size + 1) / 2, (r.bottom - size + 1) / 2, m_hPageIcon);
    ::EndPaint(m_hWnd, &ps);
    return;
  }
  CXTPResizeDialog::OnPaint();
}

HBRUSH CSVNServerDlg::OnCtlColor(HDC dc, CWnd* control, UINT kind) {
  if (control) {
    const int id = control->GetDlgCtrlID();
    if (id == IDC_SVN_AUTOSTART_CHECK || id == IDC_SVN_SHARED_CONF_CHECK) {
      ::SetBkMode(dc, TRANSPARENT);
      ::SetTextColor(dc, id == IDC_SVN_AUTOSTART_CHECK ? kRed : kMagenta);
      return static_cast<HBRUSH>(::GetStockObject(HOLLOW_BRUSH));
    }
  }
  return CXTPResizeDialog::OnCtlColor(dc, control, kind);
}

// ---- timers, clock, log view, server controls ----------------------------------------

void CSVNServerDlg::OnTimer(UINT_PTR id) {
  ShowStatusClock();
  switch (id) {
    case SVN_TIMER_INIT_FOLDERS:
      KillTimer(SVN_TIMER_INIT_FOLDERS);
      OnInitialFoldersTimer();
      break;
    case SVN_TIMER_AUTOSTART:
      KillTimer(SVN_TIMER_AUTOSTART);
      ToggleServer(FALSE);
      break;
    default:
      break;
  }
}

void CSVNServerDlg::ShowStatusClock() {
  if (!m_clock.GetSafeHwnd()) return;
  SYSTEMTIME now{};
  GetLocalTime(&now);
  m_clock.SetWindowText(StatusClockText(now).c_str());
}

void CSVNServerDlg::PutLogView(const std::u16string& text) {
  if (text.empty() || !m_hWnd || !m_logView.GetSafeHwnd()) return;
  if (std::this_thread::get_id() != m_uiThread) {
    // A worker never waits for the UI thread: the text is queued and the
    // UI thread puts the queue into the view in order.
    {
      std::lock_guard<std::mutex> lock(m_logLock);
      m_viewQueue.push_back(text);
    }
    ::PostMessage(m_hWnd, WM_SVN_PUT_LOG, 0, 0);
    return;
  }
  const int end = m_logView.GetWindowTextLength();
  m_logView.SetSel(end, end);
  m_logView.ReplaceSel(text.c_str());
}

void CSVNServerDlg::UpdateServerControls(BOOL running) {
  if (!m_hWnd) return;
  if (std::this_thread::get_id() != m_uiThread) {
    ::PostMessage(m_hWnd, WM_SVN_SERVER_CONTROLS, static_cast<WPARAM>(running ? 1 : 0), 0);
    return;
  }
  if (m_btnStart.GetSafeHwnd()) {
    m_btnStart.SetWindowText(running ? u"SVN 중지" : u"SVN 시작");
    m_btnStart.SetIcon(running ? IDI_SVN_RUNNING : IDI_SVN_STOPPED, 0);
  }
  if (m_btnSaveAuth.GetSafeHwnd()) m_btnSaveAuth.SetIcon(IDI_SVN_SAVE_AUTH, 0);
  if (m_btnRefresh.GetSafeHwnd()) m_btnRefresh.SetIcon(IDI_SVN_REFRESH, 0);
  if (m_btnLoad.GetSafeHwnd()) m_btnLoad.SetIcon(IDI_SVN_LOAD, 0);
  for (CWnd* w : {static_cast<CWnd*>(&m_folderEdit), static_cast<CWnd*>(&m_portEdit), static_cast<CWnd*>(&m_depthCombo)})
    if (w->GetSafeHwnd()) w->EnableWindow(!running);
  for (CMyReportCtrl* list : {&m_listRepo, &m_listAuth, &m_listGroup})
    if (list->GetSafeHwnd()) list->RedrawControl();
}

LRESULT CSVNServerDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SVN_PUT_LOG) {
    std::vector<std::u16string> queued;
    {
      std::lock_guard<std::mutex> lock(m_logLock);
      queued.swap(m_viewQueue);
    }
    for (const auto& text : queued) PutLogView(text);
    return 0;
  }
  if (message == WM_SVN_SERVER_CONTROLS) {
    UpdateServerControls(wParam ? TRUE : FALSE);
    return 0;
  }
  return CXTPResizeDialog::WindowProc(message, wParam, lParam);
}

void CSVNServerDlg::ReadControls() {
  if (!m_hWnd) return;
  if (m_folderEdit.GetSafeHwnd()) {
    std::u16string root = m_folderEdit.GetWindowText();
    if (root.size() > kPathChars) root.resize(kPathChars);
    SetRootFolder(root);
  }
  if (m_portEdit.GetSafeHwnd())
    if (WORD port = ParsePort(m_portEdit.GetWindowText())) m_nPort = port;
  if (m_depthCombo.GetSafeHwnd()) m_nMaxDepth = GfxComboBoxGetCurValue(&m_depthCombo, m_nMaxDepth);
  if (m_chkAutoStart.GetSafeHwnd()) m_bStartServerOnCreated = m_chkAutoStart.GetCheck() == BST_CHECKED;
  if (m_chkShared.GetSafeHwnd()) m_bSharedAccessFiles = m_chkShared.GetCheck() == BST_CHECKED;
  if (m_chkAnonRead.GetSafeHwnd()) m_bAnonRead = m_chkAnonRead.GetCheck() == BST_CHECKED;
  if (m_chkAnonWrite.GetSafeHwnd()) m_bAnonWrite = m_chkAnonWrite.GetCheck() == BST_CHECKED;
}

// ---- the lists ---------------------------------------------------------------------

void CSVNServerDlg::FillGroupList() {
  if (!m_listGroup.GetSafeHwnd()) return;
  m_listGroup.ResetContent(FALSE);
  for (const SvnUserGroup& g : m_groups)
    m_listGroup.AddRecord(new CSVNUserGroupRecord(g.groupIdx, U16(g.name).c_str(), g.count, U16(g.members).c_str(),
                                                  U16(g.comment).c_str()));
  m_listGroup.Populate();
}

void CSVNServerDlg::FillAccessList() {
  if (!m_listAuth.GetSafeHwnd()) return;
  m_listAuth.ResetContent(FALSE);
  for (const SvnAuthRow& r : m_accessRows)
    m_listAuth.AddRecord(new CSVNAuthRecord(r.repoIdx, r.parentIdx, r.dirIdx, r.userIdx, U16(r.folder).c_str(),
                                            U16(r.id).c_str(), U16(r.userName).c_str(), r.read, r.write,
                                            U16(r.flags).c_str(), r.isNew));
  m_listAuth.Populate();
}

int CSVNServerDlg::ImportRootAuthz() { return ImportAuthzFile(m_strRoot + u"_conf\\authz", FALSE); }

CString CSVNServerDlg::GetRowPath(CXTPReportRow* row, TCHAR joiner, int cell, int* level, BOOL* isRepository) {
  CXTPReportRecord* record = row ? row->GetRecord() : nullptr;
  const std::vector<std::u16string> names = record ? RowNames(record, cell) : std::vector<std::u16string>();
  std::u16string path;
  for (const auto& name : names) {
    if (!path.empty()) path += joiner;
    path += name;
  }
  if (level) *level = static_cast<int>(names.size());
  if (isRepository) {
    auto* repo = dynamic_cast<CSVNRepoRecord*>(record);
    *isRepository = repo ? repo->IsRepository() : FALSE;
  }
  return CString(path.c_str());
}

void CSVNServerDlg::OnRepoSelectionChanged() {
  CXTPReportRow* row = m_listRepo.GetFocusedRow();
  if (!row || !row->GetRecord()) return;
  m_pSelRecord = row->GetRecord();
  const std::u16string caption = SelectTreeRow(RowNames(m_pSelRecord, 2));
  if (CXTPTabManagerItem* tab = m_tabAuth.GetItem(0)) tab->SetCaption(caption.c_str());
  m_tabAuth.Invalidate();
  FillAccessList();
}

int CSVNServerDlg::TickedRepositoryRows() {
  std::vector<CXTPReportRecord*> records;
  CollectRecords(m_listRepo.GetRecords(), &records);
  int count = 0;
  for (CXTPReportRecord* r : records) {
    auto* repo = dynamic_cast<CSVNRepoRecord*>(r);
    if (!repo || !repo->IsRepository()) continue;
    std::u16string path;
    for (const auto& name : RowNames(r, 2)) path += (path.empty() ? u"" : u"/") + name;
    if (path.size() > 1) ++count;
  }
  return count;
}

// ---- menus ---------------------------------------------------------------------------

void CSVNServerDlg::OnMenuCommandUpdate(HMENU menu) {
  const int count = ::GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    const UINT id = ::GetMenuItemID(menu, i);
    if (id < ID_SVN_MENU_FIRST || id > ID_SVN_MENU_LAST) continue;
    const BOOL current = !(::GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED);
    ::EnableMenuItem(menu, id, MF_BYCOMMAND | (MenuCommandEnabled(id, current) ? MF_ENABLED : MF_GRAYED));
  }
}

namespace {
// Tracks the pop-up at a screen point; the chosen command, 0 for none or a greyed item.
UINT TrackPopup(HMENU popup, const POINT& at, HWND owner) {
  if (!popup) return 0;
  const UINT id = static_cast<UINT>(
      ::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, 0, owner, nullptr));
  if (!id || (::GetMenuState(popup, id, MF_BYCOMMAND) & MF_GRAYED)) return 0;
  return id;
}
}  // namespace

void CSVNServerDlg::ShowListMenu(UINT listId, XTP_NM_REPORTRECORDITEM* nm) {
  m_menuCtx = MenuContext{};
  m_menuCtx.listId = listId;
  if (nm) {
    m_menuCtx.column = nm->pColumn ? nm->pColumn->GetItemIndex() : -1;
    m_menuCtx.row = nm->pRow ? nm->pRow->GetIndex() : -1;
    m_menuCtx.record = nm->pRow ? nm->pRow->GetRecord() : nullptr;
  }
  HMENU popup = ::GetSubMenu(m_menu.GetSafeHmenu(), listId == IDC_SVN_AUTH_LIST ? SVN_SUBMENU_AUTH : SVN_SUBMENU_WORK);
  if (!popup) return;
  OnMenuCommandUpdate(popup);
  POINT at{};
  if (nm) at = nm->pt;
  else ::GetCursorPos(&at);
  if (const UINT id = TrackPopup(popup, at, m_hWnd)) RouteCommand(id);
}

void CSVNServerDlg::ShowButtonMenu(UINT buttonId, int subMenu) {
  HMENU popup = ::GetSubMenu(m_menu.GetSafeHmenu(), subMenu);
  if (!popup) return;
  OnMenuCommandUpdate(popup);
  RECT r{};
  if (HWND button = ::GetDlgItem(m_hWnd, static_cast<int>(buttonId))) ::GetWindowRect(button, &r);
  if (const UINT id = TrackPopup(popup, POINT{r.left, r.bottom}, m_hWnd)) RouteCommand(id);
}

// ---- command routing -----------------------------------------------------------------

const CSVNServerDlg::CommandRoute* CSVNServerDlg::CommandTable(size_t* count) {
  static const CommandRoute kRoutes[] = {
      {IDC_SVN_START_BTN, &CSVNServerDlg::OnStartStopClicked},
      {IDC_SVN_REFRESH_BTN, &CSVNServerDlg::OnRefreshMenuButton},
      {IDC_SVN_LOAD_BTN, &CSVNServerDlg::OnLoadMenuButton},
      {IDC_SVN_SAVE_AUTH_BTN, &CSVNServerDlg::OnSaveAuthClicked},
      {IDC_SVN_SAVE_ACCOUNTS_BTN, &CSVNServerDlg::OnSaveAccountsClicked},
      {IDC_SVN_COMMON_PERM_BTN, &CSVNServerDlg::OnCommonPermissionsClicked},
      {IDC_SVN_CREATE_REPOS_BTN, &CSVNServerDlg::OnCreateReposClicked},
      {IDC_SVN_ADD_CHILD_BTN, &CSVNServerDlg::OnAddChildRow},
      {IDC_SVN_ADD_SIBLING_BTN, &CSVNServerDlg::OnAddSiblingRow},
      {IDC_SVN_DELETE_BTN, &CSVNServerDlg::OnDeleteRowsCmd},
      {IDC_SVN_BACKUP_BTN, &CSVNServerDlg::OnBackupSelectedCmd},
      {IDC_SVN_BACKUP_ALL_BTN, &CSVNServerDlg::OnBackupAllCmd},
      {IDC_SVN_RESTORE_BTN, &CSVNServerDlg::OnRestoreClicked},
      {IDC_SVN_CHECKOUT_BTN, &CSVNServerDlg::OnCheckoutClicked},
      {IDC_SVN_SHARED_CONF_CHECK, &CSVNServerDlg::OnSharedConfChecked},
      {IDC_SVN_AUTOSTART_CHECK, &CSVNServerDlg::OnAutoStartChecked},
      {IDC_SVN_ANON_READ_CHECK, &CSVNServerDlg::OnAnonReadChecked},
      {IDC_SVN_ANON_WRITE_CHECK, &CSVNServerDlg::OnAnonWriteChecked},
      {ID_SVN_LOAD_PASSWD, &CSVNServerDlg::OnLoadPasswordCmd},
      {ID_SVN_LOAD_AUTHZ, &CSVNServerDlg::OnLoadAuthzCmd},
      {ID_SVN_STOP_SERVER, &CSVNServerDlg::OnStopServerCmd},
      {ID_SVN_RESCAN_SAVED, &CSVNServerDlg::OnRescanSavedCmd},
      {ID_SVN_REFRESH, &CSVNServerDlg::OnRefreshCmd},
      {ID_SVN_CHECK_REVISION, &CSVNServerDlg::OnCheckRevisionCmd},
      {ID_SVN_LOG_SCORE, &CSVNServerDlg::OnLogScoreCmd},
      {ID_SVN_RANDOM_PASSWORD, &CSVNServerDlg::OnRandomPasswordCmd},
      {ID_SVN_EDIT_NAME, &CSVNServerDlg::OnEditTreeNameCmd},
      {ID_SVN_EDIT_COMMENT, &CSVNServerDlg::OnEditTreeCommentCmd},
      {ID_SVN_OPEN_EXPLORER, &CSVNServerDlg::OnOpenExplorerCmd},
      {ID_SVN_ADD_CHILD, &CSVNServerDlg::OnAddChildCmd},
      {ID_SVN_ADD_SIBLING, &CSVNServerDlg::OnAddSiblingRow},
      {ID_SVN_INIT_REPO, &CSVNServerDlg::OnInitRepositoryCmd},
      {ID_SVN_BACKUP_REPO, &CSVNServerDlg::OnBackupSelectedCmd},
      {ID_SVN_BACKUP_ALL, &CSVNServerDlg::OnBackupAllCmd},
      {ID_SVN_DELETE_FOLDER, &CSVNServerDlg::OnDeleteRowsCmd},
  };
  if (count) *count = std::size(kRoutes);
  return kRoutes;
}

BOOL CSVNServerDlg::RouteCommand(UINT id) {
  size_t count = 0;
  const CommandRoute* routes = CommandTable(&count);
  for (size_t i = 0; i < count; ++i)
    if (routes[i].id == id) {
      (this->*routes[i].handler)();
      return TRUE;
    }
  return FALSE;
}

BOOL CSVNServerDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == IDC_SVN_DEPTH_COMBO) {
    if (code == CBN_SELCHANGE) OnDepthComboChanged();
    return TRUE;
  }
  // Clicks, menu items and commands the host routes (notification code 0);
  // edits' notifications go on to the dialog.
  if (code == 0 && RouteCommand(id)) return TRUE;
  return CXTPResizeDialog::OnCommand(wParam, lParam);
}

BOOL CSVNServerDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (!hdr) return CXTPResizeDialog::OnNotify(wParam, lParam, result);
  const UINT id = static_cast<UINT>(hdr->idFrom);
  auto* item = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(lParam);
  if (id == IDC_SVN_REPO_LIST) {
    switch (hdr->code) {
      case XTP_NM_REPORT_SELCHANGED: OnRepoSelectionChanged(); return TRUE;
      case XTP_NM_REPORT_REQUESTEDIT: OnTreeRequestEdit(reinterpret_cast<XTP_NM_REPORTREQUESTEDIT*>(lParam)); return TRUE;
      case XTP_NM_REPORT_VALUECHANGED: OnTreeValueChanged(item); return TRUE;
      case XTP_NM_REPORT_ITEMBUTTONCLICK: OnTreeCellButton(reinterpret_cast<XTP_NM_REPORTITEMCONTROL*>(lParam)); return TRUE;
      case NM_RCLICK: ShowListMenu(id, item); return TRUE;
      default: break;
    }
  } else if (id == IDC_SVN_AUTH_LIST) {
    // Only these notifications carry a row; others (a column resized) have another layout.
    const bool rowNotice =
        hdr->code == XTP_NM_REPORT_CHECKED || hdr->code == XTP_NM_REPORT_VALUECHANGED || hdr->code == NM_RCLICK;
    if (!rowNotice) return CXTPResizeDialog::OnNotify(wParam, lParam, result);
    CXTPReportRecord* record = item->pRow ? item->pRow->GetRecord() : nullptr;
    auto* auth = dynamic_cast<CSVNAuthRecord*>(record);
    const size_t index = record ? static_cast<size_t>(record->GetIndex()) : m_accessRows.size();
    switch (hdr->code) {
      case XTP_NM_REPORT_CHECKED:
        if (auth && index < m_accessRows.size()) {
          SvnAuthRow& row = m_accessRows[index];
          row.read = auth->Read() != 0;
          row.write = auth->Write() != 0;
          row.id = U8(auth->Id().GetString());
          row.folder = U8(auth->Folder().GetString());
          OnAccessRowChecked(index);
          auth->SetModified(1, 0, -1);
          m_listAuth.RedrawControl();
        }
        return TRUE;
      case XTP_NM_REPORT_VALUECHANGED: {
        const int column = item->pColumn ? item->pColumn->GetItemIndex() : -1;
        if (!auth || index >= m_accessRows.size() || column != 5) return TRUE;
        OnAccessRowValueChanged(index, U8(auth->Folder().GetString()));
        FillAccessList();
        // The list groups its rows by folder: rows are found by their records.
        CXTPReportRecords* records = m_listAuth.GetRecords();
        if (auto* edited = dynamic_cast<CMyReportRecordBase*>(records->GetAt(static_cast<int>(index))))
          edited->SetModified(1, 0, -1);
        CXTPReportRecord* added = records->GetAt(static_cast<int>(index) + 1);
        CXTPReportRows* rows = m_listAuth.GetRows();
        for (int i = 0; added && i < rows->GetCount(); ++i)
          if (rows->GetAt(i)->GetRecord() == added) {
            m_listAuth.SetFocusedRow(rows->GetAt(i));
            m_listAuth.EditItem(rows->GetAt(i), item->pColumn);
            break;
          }
        return TRUE;
      }
      case NM_RCLICK: ShowListMenu(id, item); return TRUE;
      default: break;
    }
  }
  return CXTPResizeDialog::OnNotify(wParam, lParam, result);
}

// ---- the page's own handlers -------------------------------------------------------

void CSVNServerDlg::OnStartStopClicked() {
  ReadControls();
  ToggleServer(TRUE);
}

void CSVNServerDlg::OnRefreshMenuButton() { ShowButtonMenu(IDC_SVN_REFRESH_BTN, SVN_SUBMENU_REFRESH); }

void CSVNServerDlg::OnLoadMenuButton() { ShowButtonMenu(IDC_SVN_LOAD_BTN, SVN_SUBMENU_LOAD); }

void CSVNServerDlg::OnSaveAuthClicked() {
  ReadControls();
  OnSaveAccessFiles();
}

void CSVNServerDlg::OnSaveAccountsClicked() {
  ReadControls();
  std::u16string message, caption;
  SaveAccounts(&message, &caption);
  if (!message.empty()) ::MessageBox(m_hWnd, message.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
}

void CSVNServerDlg::OnCommonPermissionsClicked() {
  ReadControls();
  OnApplyCommonPermissions(TickedRepositoryRows());
}

namespace {
// A file chosen in an open dialog that starts in the root's "_conf" folder; empty for Cancel.
std::u16string ChooseFile(CWnd* owner, const std::u16string& folder, LPCTSTR title) {
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, u"All Files (*.*)|*.*||", owner);
  dlg.m_ofn.lpstrInitialDir = folder.c_str();
  dlg.m_ofn.lpstrTitle = title;
  if (dlg.DoModal() != IDOK) return {};
  return dlg.GetPathName();
}
}  // namespace

void CSVNServerDlg::OnLoadPasswordCmd() {
  ReadControls();
  const std::u16string path = ChooseFile(this, m_strRoot + u"_conf", u"Load Password from SVN-Password File");
  if (!path.empty()) OnLoadPasswordFile(path);
}

void CSVNServerDlg::OnLoadAuthzCmd() {
  ReadControls();
  const std::u16string path = ChooseFile(this, m_strRoot + u"_conf", u"Load Authentication from SVN-Auth File");
  if (!path.empty()) OnLoadAuthzFile(path);
}

void CSVNServerDlg::OnRescanSavedCmd() {
  ScanRepositoryTree();
  ::MessageBox(m_hWnd, u"환경설정을 성공적으로 저장했습니다.", u"설정 저장 성공", MB_OK | MB_ICONINFORMATION);
}

void CSVNServerDlg::OnOpenExplorerCmd() {
  std::u16string folder = m_strRoot + m_strSelPath;
  std::replace(folder.begin(), folder.end(), u'/', u'\\');
  ::ShellExecute(m_hWnd, u"explore", folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void CSVNServerDlg::OnAddChildCmd() {
  const std::u16string refusal = AddChildRefusal();
  if (!refusal.empty()) {
    ::MessageBox(m_hWnd, refusal.c_str(), u"ERROR", MB_OK | MB_ICONERROR);
    return;
  }
  OnAddChildRow();
}

void CSVNServerDlg::OnRandomPasswordCmd() {}

void CSVNServerDlg::OnSharedConfChecked() { m_bSharedAccessFiles = m_chkShared.GetCheck() == BST_CHECKED; }

void CSVNServerDlg::OnAutoStartChecked() { m_bStartServerOnCreated = m_chkAutoStart.GetCheck() == BST_CHECKED; }

void CSVNServerDlg::OnAnonReadChecked() { m_bAnonRead = m_chkAnonRead.GetCheck() == BST_CHECKED; }

void CSVNServerDlg::OnAnonWriteChecked() { m_bAnonWrite = m_chkAnonWrite.GetCheck() == BST_CHECKED; }

void CSVNServerDlg::OnDepthComboChanged() { ReadControls(); }

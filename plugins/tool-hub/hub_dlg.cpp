// The hub window: its hosted views, task panel, layout, settings and the
// host requests (hub_dlg.h).
#include "hub_dlg.h"

#include <algorithm>

#include "app_run_setting.h"
#include "file_checks.h"
#include "platform/base/format.h"
#include "platform/base/tchar.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "platform/sys/module.h"
#include "platform/sys/profile.h"
#include "platform/sys/resources.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/print.h"
#include "platform/ui/window.h"
#include "vexa_codes.h"
#include "vexa_contract.h"

namespace siltra {

namespace {

constexpr char16_t kSection[] = u"Settings";
constexpr UINT kDefaultBaud = 115200;
constexpr BYTE kDefaultDataBits = 8;

// The module that holds the hub's resources (the plug-in, or a test program).
HINSTANCE HubModule() { return platform::ModuleFromAddress(reinterpret_cast<const void*>(&HubModule)); }

CString LoadCaption(UINT id) {
  TCHAR text[256] = {};
  AfxLoadString(id, text, 256);
  return CString(text);
}

struct PanelItem {
  int id;
  int image;
  UINT icon;
};
const PanelItem kToolItems[] = {
    {kHubCmdSimulator, 8, 3675}, {kHubCmdUiEditor, 0, 2139},   {kHubCmdMonitor, 12, 2140},
    {kHubCmdNameCard, 11, 2142}, {kHubCmdBuildBot, 2, 2138},   {kHubCmdWeeklyReport, 4, 3671},
    {kHubCmdCellMerge, 5, 3704}, {kHubCmdAttendance, 9, 3681}, {kHubCmdAnalysisLog, 6, 3672}};
const PanelItem kServiceItems[] = {{kHubCmdManual, 10, 139}, {kHubCmdCustomer, 3, 134}};
struct PanelGroup {
  int id;
  const PanelItem* items;
  size_t count;
};
const PanelGroup kGroups[] = {{kHubGroupTools, kToolItems, sizeof kToolItems / sizeof kToolItems[0]},
                              {kHubGroupService, kServiceItems, sizeof kServiceItems / sizeof kServiceItems[0]}};

}  // namespace

IMPLEMENT_DYNCREATE(CSiltraDlg, CDbBaseFormView)

CSiltraDlg::CSiltraDlg() : CDbBaseFormView(kFormUart) {}

CSiltraDlg::~CSiltraDlg() {
  // The views' jobs end before the members go (their windows may already be gone).
  m_wndSimulator.StopSendThread();
  for (CToolViewBase* view : {static_cast<CToolViewBase*>(&m_wndMonitor), static_cast<CToolViewBase*>(&m_wndNameCard),
                              static_cast<CToolViewBase*>(&m_wndBuildBot), static_cast<CToolViewBase*>(&m_wndCourtDoc)})
    view->StopWorker();
}

BOOL CSiltraDlg::CreateView(int, CWnd*, int value, int, UINT id) {
  m_nCreateViewId = id;
  m_nCreateViewValue = value;
  return FALSE;
}

// ---- first update ---------------------------------------------------------------------------------------

void CSiltraDlg::OnInitialUpdate() {
  CDbBaseFormView::OnInitialUpdate();
  if (m_bSetUp) return;
  m_bSetUp = true;
  platform::ScopedResourceHandle resources(HubModule());

  // 1. The program folder, the run settings and the document.
  if (m_szExeDir.empty()) m_szExeDir = platform::ProgramFolderW();
  if (!m_szExeDir.empty() && m_szExeDir.back() != u'\\' && m_szExeDir.back() != u'/') m_szExeDir += u'\\';
  if (SharedWnds_s* shared = GetSharedWnds()) {
    if (shared->config_data) m_pRunSettings = shared->config_data;
    if (!m_pLoginInfo && shared->user) m_pLoginInfo = shared->user;
    if (!CDbViewBase::m_pDocument) CDbViewBase::m_pDocument = shared->doc;
  }
  if (!m_pRunSettings) m_pRunSettings = static_cast<app_run_setting_s*>(GetSharedData());

  // 2. Serial defaults.
  if (m_pRunSettings) {
    if (m_pRunSettings->uart_option.baud_rate == 0) m_pRunSettings->uart_option.baud_rate = kDefaultBaud;
    if (m_pRunSettings->uart_option.data_bit == 0) m_pRunSettings->uart_option.data_bit = kDefaultDataBits;
  }

  // 3.-4. Settings and the logs folder.
  LoadHubSettings();
  m_szLogDir = m_szExeDir + u"logs\\";
  if (!FILEEXISTS_W(m_szLogDir.c_str())) ::CreateDirectoryW(m_szLogDir.c_str(), nullptr);

  // 5.-6. The panel and the views.
  CreateHubTaskPanel();
  CreateHostedViews();
  LayoutHubViews();

  // 7. The remembered view.
  RunHubCommand(m_nCurViewId);
}

void CSiltraDlg::CreateHubTaskPanel() {
  RegisterHubIcons();
  if (!m_wndTaskPanel.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, kHubPanelWidth, 300), this, kHubTaskPanelId)) return;
  m_wndTaskPanel.m_hNotifyWnd = m_hWnd;
  m_wndTaskPanel.SetIconSize(CSize(64, 64));
  m_wndTaskPanel.Reposition();
  CXTPImageManager* images = m_wndTaskPanel.GetImageManager();
  for (const PanelGroup& g : kGroups) {
    CXTPTaskPanelGroup* group = m_wndTaskPanel.AddGroup(g.id);
    if (!group) continue;
    group->SetCaption(LoadCaption(static_cast<UINT>(g.id)));
    for (size_t i = 0; i < g.count; ++i) {
      const PanelItem& it = g.items[i];
      if (CXTPTaskPanelGroupItem* item = group->AddLinkItem(it.id, it.image))
        item->SetCaption(LoadCaption(static_cast<UINT>(it.id)));
      if (images) images->SetIcon(it.icon, static_cast<UINT>(it.image), CSize(64, 64));
    }
  }
  m_wndTaskPanel.SetBehaviour(xtpTaskPanelBehaviourList);
  if (m_wndTaskPanel.GetGroupCount() > 0) {
    CXTPTaskPanelGroup* first = m_wndTaskPanel.GetAt(0);
    m_wndTaskPanel.ExpandGroup(first, TRUE);
    if (CXTPTaskPanelGroupItem* current = first->FindItem(m_nCurViewId)) current->SetItemSelected(TRUE);
  }
  m_wndTaskPanel.AllowDrag(TRUE);
  m_wndTaskPanel.Reposition();
}

void CSiltraDlg::CreateHostedViews() {
  SharedWnds_s* shared = GetSharedWnds();
  struct Entry {
    CToolViewBase* view;
    int module;
    UINT id;
    BOOL* created;
  } entries[] = {{&m_wndSimulator, 1, kSimulatorCtrlId, &m_bSimulatorCreated},
                 {&m_wndMonitor, 2, kMonitorCtrlId, &m_bMonitorCreated},
                 {&m_wndNameCard, 2, kNameCardCtrlId, &m_bNameCardCreated},
                 {&m_wndBuildBot, 2, kBuildBotCtrlId, &m_bBuildBotCreated},
                 {&m_wndCourtDoc, 3, kCourtDocCtrlId, &m_bCourtDocCreated}};
  for (const Entry& e : entries) {
    e.view->SetSharedWnds(shared);
    e.view->SetRunSettings(m_pRunSettings);
    if (m_pLoginInfo) e.view->SetLoginCopy(*m_pLoginInfo);
    e.view->SetProgramFolder(m_szExeDir);
    if (e.view == &m_wndSimulator)
      *e.created = m_wndSimulator.CreateView(e.module, this, 0, 0, e.id);
    else
      *e.created = e.view->Create(e.module, this, m_pLoginInfo, 0, e.id);
    if (*e.created) e.view->ShowWindow(SW_HIDE);
  }
}

// ---- commands ---------------------------------------------------------------------------------------------

void CSiltraDlg::ShowHostedView(CWnd* view) {
  for (CWnd* other :
       {static_cast<CWnd*>(&m_wndSimulator), static_cast<CWnd*>(&m_wndMonitor), static_cast<CWnd*>(&m_wndNameCard),
        static_cast<CWnd*>(&m_wndBuildBot), static_cast<CWnd*>(&m_wndCourtDoc)})
    if (other != view && other->GetSafeHwnd()) other->ShowWindow(SW_HIDE);
  if (view && view->GetSafeHwnd()) {
    LayoutHubViews();
    view->ShowWindow(SW_SHOW);
    if (auto* tool = dynamic_cast<CToolViewBase*>(view)) tool->RecalcLayout();
  }
}

void CSiltraDlg::RunHubCommand(int id) {
  switch (id) {
    case kHubCmdSimulator:
      ShowHostedView(&m_wndSimulator);
      break;
    case kHubCmdMonitor:
      ShowHostedView(&m_wndMonitor);
      break;
    case kHubCmdBuildBot:
      ShowHostedView(&m_wndBuildBot);
      break;
    case kHubCmdCourtDoc:
      ShowHostedView(&m_wndCourtDoc);
      break;
    case kHubCmdUiEditor:
      SendNotifyMsgToMainFrame(kHostUiEditorCode, kHostUiEditorValue, 0, 0, u"", u"", nullptr, 0, 0, nullptr, nullptr,
                               0);
      return;
    case kHubCmdLogin:
      SendNotifyMsgToMainFrame(kHostLoginCode, kHostLoginValue, 0, 0, u"", u"", nullptr, 0, 0, nullptr, nullptr, 0);
      return;
    case kHubCmdNameCard:
      RunNameCardTool();
      return;
    case kHubCmdWeeklyReport:
      RunWeeklyReportTool();
      return;
    case kHubCmdCellMerge:
      RunCellMergeTool();
      return;
    case kHubCmdAttendance:
      RunAttendanceTool();
      return;
    case kHubCmdAnalysisLog:
      RunAnalysisLogTool();
      return;
    default:
      return;  // 139, 134 and unknown ids: nothing
  }
  m_nCurViewId = id;
}

LRESULT CSiltraDlg::OnTaskPanelNotify(WPARAM code, LPARAM lParam) {
  auto* item = reinterpret_cast<CXTPTaskPanelItem*>(lParam);
  switch (code) {
    case XTP_TPN_CLICK:
      if (item) RunHubCommand(item->GetID());
      return 0;
    case XTP_TPN_RCLICK:
      return 1;
    default:
      return 0;
  }
}

LRESULT CSiltraDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == XTPWM_TASKPANEL_NOTIFY) return OnTaskPanelNotify(wParam, lParam);
  if (message == WM_VEXA_INITIALIZED) return 0;
  // A hub that goes with its parent (no DestroyWindow of its own) saves the
  // same way, while its views' windows still exist.
  if (message == WM_DESTROY) SaveAndStopViews();
  return CDbBaseFormView::WindowProc(message, wParam, lParam);
}

BOOL CSiltraDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == ID_FILE_PRINT_PREVIEW) {
    OnFilePrintPreview();
    return TRUE;
  }
  if (id == ID_FILE_PAGE_SETUP) {
    OnFilePageSetup();
    return TRUE;
  }
  return CDbBaseFormView::OnCommand(wParam, lParam);
}

BOOL CSiltraDlg::PreTranslateMessage(MSG* msg) {
  if (msg && msg->message == WM_KEYDOWN && (msg->wParam == 'C' || msg->wParam == 'V') &&
      (::GetKeyState(VK_CONTROL) & 0x8000)) {
    HWND focus = ::GetFocus();
    if (focus && (focus == m_hWnd || ::IsChild(m_hWnd, focus))) {
      ::SendMessage(focus, msg->wParam == 'C' ? WM_COPY : WM_PASTE, 0, 0);
      return TRUE;
    }
  }
  return CDbBaseFormView::PreTranslateMessage(msg);
}

int CSiltraDlg::RefreshWindow(int, int, SYSTEMTIME*, SYSTEMTIME*, LPCTSTR, void*, TCHAR, BYTE) {
  if (m_wndCourtDoc.GetSafeHwnd())
    m_wndCourtDoc.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  return -1;
}

// ---- layout ------------------------------------------------------------------------------------------------

void CSiltraDlg::OnSize(UINT type, int cx, int cy) {
  CDbBaseFormView::OnSize(type, cx, cy);
  LayoutHubViews();
}

void CSiltraDlg::LayoutHubViews() {
  if (!m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  const int height = client.bottom - client.top;
  if (m_wndTaskPanel.GetSafeHwnd()) m_wndTaskPanel.MoveWindow(client.left, client.top, kHubPanelWidth, height);
  const int x = client.left + kHubPanelWidth;
  const int width = client.right - x;
  for (CWnd* view :
       {static_cast<CWnd*>(&m_wndSimulator), static_cast<CWnd*>(&m_wndMonitor), static_cast<CWnd*>(&m_wndNameCard),
        static_cast<CWnd*>(&m_wndBuildBot), static_cast<CWnd*>(&m_wndCourtDoc)})
    if (view->GetSafeHwnd()) view->MoveWindow(x, client.top, width, height);
}

// ---- settings ----------------------------------------------------------------------------------------------

void CSiltraDlg::LoadHubSettings() {
  platform::ApplicationProfile& profile = platform::AppProfile();
  m_szGitRepoDirs = profile.GetProfileString(kSection, u"UART_GitRepoDirs", u"");
  if (m_szGitRepoDirs.size() > kRepoListMax) m_szGitRepoDirs.resize(kRepoListMax);
  m_szLogFiles = profile.GetProfileString(kSection, u"UART_LogFiles", u"");
  m_szWorkLogFiles = profile.GetProfileString(kSection, u"UART_szWorkLogFiles", u"");
  m_szNameCardFiles = profile.GetProfileString(kSection, u"UART_szNameCardFiles", u"");
  m_szExcelMergeFiles = profile.GetProfileString(kSection, u"UART_szExcelMergeFiles", u"");
  m_nCurViewId = static_cast<int>(profile.GetProfileInt(kSection, u"UART_VexaLastMenu", kHubCmdMonitor));
}

void CSiltraDlg::SaveHubSettings() {
  platform::ApplicationProfile& profile = platform::AppProfile();
  profile.WriteProfileString(kSection, u"UART_LogFiles", m_szLogFiles.c_str());
  profile.WriteProfileString(kSection, u"UART_szWorkLogFiles", m_szWorkLogFiles.c_str());
  profile.WriteProfileString(kSection, u"UART_szExcelMergeFiles", m_szExcelMergeFiles.c_str());
  profile.WriteProfileInt(kSection, u"UART_VexaLastMenu", m_nCurViewId);
}

// ---- printing and destruction ------------------------------------------------------------------------------

BOOL CSiltraDlg::OnPreparePrinting(CPrintInfo* info) { return info ? DoPreparePrinting(info) : FALSE; }

void CSiltraDlg::OnFilePrintPreview() {
  if (CPrintPreviewWnd::Open(this)) return;
  TCHAR text[256] = {};
  if (!AfxLoadString(AFX_IDP_COMMAND_FAILURE, text, 256)) tcscpy(text, u"Command failed.");
  AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

void CSiltraDlg::SaveAndStopViews() {
  if (m_bSaved || !m_bSetUp) return;
  m_bSaved = true;
  SaveHubSettings();
  if (m_wndCourtDoc.GetSafeHwnd()) m_wndCourtDoc.SaveViewSettings(1);
  if (m_wndSimulator.GetSafeHwnd()) m_wndSimulator.SaveViewSettings(1);
  if (m_wndBuildBot.GetSafeHwnd()) m_wndBuildBot.SaveViewSettings(1);
  // The views' threads end before their windows go with the hub's.
  m_wndSimulator.StopSendThread();
  for (CToolViewBase* view : {static_cast<CToolViewBase*>(&m_wndMonitor), static_cast<CToolViewBase*>(&m_wndNameCard),
                              static_cast<CToolViewBase*>(&m_wndBuildBot), static_cast<CToolViewBase*>(&m_wndCourtDoc)})
    view->StopWorker();
}

BOOL CSiltraDlg::DestroyWindow() {
  if (m_hWnd) SaveAndStopViews();
  return CDbBaseFormView::DestroyWindow();
}

}  // namespace siltra

// The tool view template: creation, the building of the controls, the
// toolbar's controls, the layout, the commands and the window's end.
#include "tool_view.h"

#include <algorithm>
#include <cstring>

#include "app_run_setting.h"
#include "file_checks.h"
#include "platform/base/format.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "platform/sys/module.h"
#include "platform/sys/profile.h"
#include "platform/sys/resources.h"
#include "platform/ui/loadimage.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"
#include "toolbar_helpers.h"
#include "vexa_contract.h"

namespace siltra {

namespace {

constexpr char16_t kSettingsSection[] = u"Settings";
constexpr unsigned kDefaultBaudRate = 115200;
constexpr BYTE kDefaultDataBits = 8;
constexpr DWORD kControlsBuilt = 0x10000;
constexpr DWORD kToolbarStyle = 0x50402810;  // child, visible, top aligned, tool tips
constexpr DWORD kToolbarLayoutMode = 0x4A;   // horizontal, docked, commit
constexpr int kFontHeight = 15;
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kTabIconMask = RGB(0, 255, 0);

// The toolbar ids hidden before the visit.
constexpr UINT kHiddenToolIds[] = {296, 409, 836, 947, 586, 565, 834, 390, 399, 400, 419,  302,
                                   303, 417, 413, 406, 412, 420, 404, 418, 405, 597, 3054, 640};
// The controls kept while visiting, in the order of m_pToolCtrl.
constexpr UINT kKeptToolIds[7] = {302, 303, 390, 399, 415, 417, 419};

// The controls the create-control notification supplies.
enum class ToolKind { Combo, Edit, Progress };
struct ToolControlRow {
  UINT id;
  ToolKind kind;
  int width;
  const char16_t* caption;
  const char16_t* tip;  // null: none
};
constexpr ToolControlRow kToolControls[] = {
    {296, ToolKind::Combo, 140, u"모드", u"Operation Mode"},
    {400, ToolKind::Combo, 95, u"Baud", nullptr},
    {404, ToolKind::Combo, 65, u"Data", nullptr},
    {405, ToolKind::Edit, 80, u"EOT", u"End Byte"},
    {406, ToolKind::Combo, 85, u"Flow", u"Flow Control"},
    {409, ToolKind::Combo, 200, u"Device", u"Device List"},
    {412, ToolKind::Combo, 85, u"Parity", nullptr},
    {413, ToolKind::Combo, 95, u"포트", u"Select Serial(COM) Port"},
    {418, ToolKind::Edit, 80, u"SOT", u"Start Byte"},
    {420, ToolKind::Combo, 70, u"Stop", nullptr},
    {586, ToolKind::Combo, 90, u"상태", u"상태 필터"},
    {597, ToolKind::Edit, 150, u"작업폴더:", u"작업/기준 폴더를 입력해 주세요"},
    {640, ToolKind::Edit, 80, u"서두:", u"작업/기준 폴더를 입력해 주세요"},
    {834, ToolKind::Combo, 70, u"모델", u"제품 모델"},
    {947, ToolKind::Combo, 90, u"User", u"User List"},
    {980, ToolKind::Progress, 80, u"진행률", nullptr},
    {3054, ToolKind::Edit, 150, u"스트링XLS:", u"스트링테이블 파일을 적어 주세요"},
};
constexpr int kTimePickerWidth = 135;
constexpr int kTimePickerHeight = 22;

// The tool tips set while visiting the toolbar (415 is the view's).
struct ToolTipRow {
  UINT id;
  const char16_t* tip;
};
constexpr ToolTipRow kToolTips[] = {
    {296, u"Select Operation Mode (Android or Serial communication"},
    {302, u"Connect"},
    {303, u"Disconnect"},
    {390, u"DB 싱크(연동)"},
    {399, u"Set Auto-Conect Mode"},
    {400, u"Select Baud Rate"},
    {404, u"Select Data Bit"},
    {405, u"Enter End Of Text Character (0x##)"},
    {406, u"Select Flow Control"},
    {412, u"Select Parity Bit"},
    {413, u"Select COM Ports"},
    {417, u"응답 대기모드 시작/중지"},
    {418, u"Enter Start Of Text Character (0x##)"},
    {419, u"Enable SOT/EOT (auto added)"},
    {420, u"Select Stop Bit"},
};

// The address of something in this library: its module holds the
// resources of the views.
HINSTANCE ViewsModule() { return platform::ModuleFromAddress(reinterpret_cast<const void*>(&ViewsModule)); }

std::u16string Widen(const char* text) {
  std::u16string out;
  for (const char* p = text; p && *p; ++p) out.push_back(static_cast<unsigned char>(*p));
  return out;
}

void ApplyFont(CWnd& wnd, CFont& font) {
  if (wnd.GetSafeHwnd() && font.GetSafeHandle()) wnd.SetFont(static_cast<HFONT>(font));
}

bool Exists(CWnd& wnd) { return wnd.GetSafeHwnd() != nullptr; }

}  // namespace

IMPLEMENT_DYNAMIC(CToolViewBase, CDbBaseFormView)

CToolViewBase::CToolViewBase(UINT templateId)
    : CDbBaseFormView(templateId), m_nTemplateId(templateId), m_logBuffer(kLogBufferChars, kLogWrapChars) {
  // The hub holds its views as members: the window's end never deletes them.
  m_bAutoDelete = false;
}

CToolViewBase::~CToolViewBase() {
  // A view whose window was never destroyed through DestroyWindow still
  // stops its worker before the members go.
  StopWorker();
  m_pWorker.reset();
  FreePackets();
  SetSinglePacket(nullptr);
  CloseLogFile();
  m_logBuffer.Release();
}

BOOL CToolViewBase::Create(int module, CWnd* parent, login_info_s* user, int, UINT id, int, int, int, int) {
  SetModuelID(static_cast<DWORD>(module));
  m_pUser = user;
  platform::ScopedResourceHandle resources(ViewsModule());
  const std::u16string name = Widen(GetRuntimeClass()->m_lpszClassName);
  return CDbBaseFormView::Create(nullptr, name.c_str(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), parent, id);
}

int CToolViewBase::OnCreate(LPCREATESTRUCT cs) {
  if (CDbBaseFormView::OnCreate(cs) == -1) return -1;
  if (!(m_dwStateFlags & kControlsBuilt)) CreateViewControls();
  return 0;
}

void CToolViewBase::OnInitialUpdate() {
  CDbBaseFormView::OnInitialUpdate();
  if (!(m_dwStateFlags & kControlsBuilt)) CreateViewControls();
}

// ---- building the controls ---------------------------------------------------------------------------

void CToolViewBase::CreateViewControls() {
  m_dwStateFlags |= kControlsBuilt;
  ++m_nControlsBuiltCount;
  // 1. The views' own resources.
  platform::ScopedResourceHandle resources(ViewsModule());

  // 2. The shared records.
  if (m_szExeDir.empty()) m_szExeDir = platform::ProgramFolderW();
  if (!m_szExeDir.empty() && m_szExeDir.back() != u'\\' && m_szExeDir.back() != u'/') m_szExeDir += u'\\';
  if (SharedWnds_s* shared = GetSharedWnds()) {
    if (shared->config_data) m_pRunSettings = shared->config_data;
    if (shared->user) m_pUser = shared->user;
  }
  m_pLoginInfo = m_pUser;

  // 3. Serial defaults.
  if (m_pRunSettings) {
    uart_comm_option_s& uart = m_pRunSettings->uart_option;
    if (uart.baud_rate == 0) uart.baud_rate = kDefaultBaudRate;
    if (uart.data_bit == 0) uart.data_bit = kDefaultDataBits;
    m_nBaudRate = static_cast<int>(uart.baud_rate);
  }

  // 4. The view's settings.
  m_bLogFullMode = static_cast<int>(platform::AppProfile().GetProfileInt(
      kSettingsSection, (std::u16string(ProfilePrefix()) + u"LogFullWndMode").c_str(), m_bLogFullMode));
  LoadViewSettings();
  if (m_pRunSettings && m_nBaudRate > 0 && static_cast<unsigned>(m_nBaudRate) != m_pRunSettings->uart_option.baud_rate)
    m_pRunSettings->uart_option.baud_rate = static_cast<unsigned>(m_nBaudRate);

  // 5. Defaults from the run settings.
  ApplyRunSettingDefaults();

  // 6. The log folder.
  m_szLogDir = platform::StrFormatT(u"%slogs\\", m_szExeDir.c_str());
  if (!FILEEXISTS_W(m_szLogDir.c_str())) ::CreateDirectoryW(m_szLogDir.c_str(), nullptr);
  OnLogFolderReady();

  // 7. The toolbar and the context menu.
  if (m_wndToolBar.CreateToolBar(kToolbarStyle, this, kToolBarId) && m_wndToolBar.LoadToolBar(kToolBarResource, TRUE)) {
    SetToolBarIcons(m_wndToolBar);
    // In a narrow view the controls past the right edge go to further rows.
    m_wndToolBar.SetWrapRows(TRUE);
  }
  m_menuContext.LoadMenu(kContextMenuResource);

  // 8. Which toolbar controls show.
  if (m_wndToolBar.GetSafeHwnd()) {
    CXTPControls* controls = m_wndToolBar.GetControls();
    for (UINT id : kHiddenToolIds) GfxXTPToolbarSetVisibleById(controls, static_cast<int>(id), FALSE);
    const std::vector<UINT> visible = VisibleToolbarIds();
    const std::u16string runTip = RunCommandTip();
    for (int i = 0; i < controls->GetCount(); ++i) {
      CXTPControl* control = controls->GetAt(i);
      if (!control) continue;
      const UINT id = static_cast<UINT>(control->GetID());
      for (const ToolTipRow& row : kToolTips)
        if (row.id == id) control->SetTooltip(row.tip);
      if (id == kCmdRunToggle) control->SetTooltip(runTip.c_str());
      for (int k = 0; k < 7; ++k)
        if (kKeptToolIds[k] == id) m_pToolCtrl[k] = control;
      control->SetVisible(std::find(visible.begin(), visible.end(), id) != visible.end() ? TRUE : FALSE);
    }
    if (auto* combo = dynamic_cast<CXTPControlComboBox*>(controls->FindControl(xtpControlComboBox, 586))) {
      const std::u16string states = platform::StrFormatT(u"0:*전체*;%d:신규;%d:해결만;%d:이관만;", 19, 224, 32);
      GfxXTPComboBoxResetConstraints(combo, states.c_str(), u';', nullptr, 0, TRUE, -1);
    }
  }

  // 9. The time of day.
  if (UsesTimePicker() && m_wndTimePicker.GetSafeHwnd()) m_wndTimePicker.SetTime(&m_stTimeOfDay);

  // 10. Tabs, font, status row, log edit.
  const DWORD tabStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  if (m_wndMainTab.Create(tabStyle, CRect(0, 0, 100, 100), this, kMainTabId)) {
    m_wndMainTab.SetForwardPageMessages(TRUE);
    m_wndMainTab.EnableToolTips(TRUE);
  }
  if (m_wndLogTab.Create(tabStyle, CRect(0, 0, 100, 100), this, kLogTabId)) m_wndLogTab.SetForwardPageMessages(TRUE);
  if (!m_font.GetSafeHandle())
    m_font.CreateFont(kFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, u"Times New Roman");
  CreateStatusRow();
  if (m_wndLogTab.GetSafeHwnd() && m_editLog.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL |
                                                        ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                                                    CRect(0, 0, 100, 100), &m_wndLogTab, kLogEditId)) {
    m_editLog.SetLimitText(0);
    ApplyFont(m_editLog, m_font);
  }
  ResetLogBuffer();

  // 11. The view's lists.
  CreateViewReports();

  // 12. Tab icons.
  const std::u16string icons = platform::StrFormatT(u"%sres\\tab_icons.bmp", m_szExeDir.c_str());
  if (FILEEXISTS_W(icons.c_str())) {
    if (auto bitmap = static_cast<HBITMAP>(::LoadImage(nullptr, icons.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE))) {
      if (!m_tabImages.IsCreated() && m_tabImages.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 1))
        XTPImageListAddStrip(m_tabImages, bitmap, 16, kTabIconMask);
      if (m_wndMainTab.GetSafeHwnd()) m_wndMainTab.SetIcons(bitmap, CSize(16, 16), kTabIconMask);
      if (m_wndLogTab.GetSafeHwnd()) m_wndLogTab.SetIcons(bitmap, CSize(16, 16), kTabIconMask);
      ::DeleteObject(bitmap);
    }
  }

  // 13. Tab pages.
  FillMainTabPages();
  if (m_wndLogTab.GetSafeHwnd()) m_pLogPage = m_wndLogTab.InsertItem(0, kLogPageCaption, m_editLog.GetSafeHwnd(), 2);

  // 14. A running mode.
  RestoreRunningMode();

  // 15. Controls from the members, dropped files, the worker.
  UpdateData(FALSE);
  DragAcceptFiles(TRUE);
  if (HasWorker() && !m_pWorker) {
    ToolWorker::Jobs jobs;
    jobs.runAll = [this] { RunAllJob(); };
    jobs.runOne = [this] { RunOneJob(); };
    m_pWorker = std::make_unique<ToolWorker>(std::move(jobs));
    m_pWorker->Start();
  }
  OnControlsBuilt();
  CRect client;
  GetClientRect(&client);
  if (client.Width() > 0) RecalcLayout();
}

void CToolViewBase::CreateStatusRow() {
  const CRect r(0, 0, 10, 10);
  const DWORD child = WS_CHILD | WS_VISIBLE;
  if (m_wndProgress.Create(child, r, this, kProgressId)) {
    m_wndProgress.SetShowText(TRUE, u"%.0f%%");
    m_wndProgress.SetBarColour(kBlue);
    m_wndProgress.SetBgColour(kWhite);
    m_wndProgress.SetTextColour(kWhite, RGB(0, 0, 0));  // readable over the bar and over the white ground
    ApplyFont(m_wndProgress, m_font);
  }
  if (m_lblCount.Create(u"--/--", child, r, this, kLabelCountId)) ApplyFont(m_lblCount, m_font);
  if (m_lblValue.Create(u"0", child, r, this, kLabelValueId)) ApplyFont(m_lblValue, m_font);
  if (m_lblDelay.Create(u"지연", WS_CHILD, r, this, kLabelDelayId)) ApplyFont(m_lblDelay, m_font);
  if (m_editDelay.Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, r, this, kEditDelayId)) {
    m_editDelay.SetWindowText(platform::StrFormatT(u"%d", m_nDelayValue).c_str());
    ApplyFont(m_editDelay, m_font);
  }
  if (m_editServer.Create(child | WS_BORDER | ES_AUTOHSCROLL, r, this, kEditServerId)) {
    m_editServer.SetWindowText(ServerEditText().c_str());
    ApplyFont(m_editServer, m_font);
  }
  if (m_chkLogFull.Create(LogFullCaption().c_str(), child | BS_AUTOCHECKBOX, r, this, kCheckLogFullId)) {
    m_chkLogFull.SetCheck(m_bLogFullMode ? BST_CHECKED : BST_UNCHECKED);
    ApplyFont(m_chkLogFull, m_font);
  }
  if (m_btnGo.Create(GoButtonCaption().c_str(), child | BS_PUSHBUTTON, r, this, kButtonGoId))
    ApplyFont(m_btnGo, m_font);
  if (m_chkRun.Create(RunCheckCaption().c_str(), child | BS_AUTOCHECKBOX, r, this, kCheckRunId))
    ApplyFont(m_chkRun, m_font);
  if (m_lbl3659.Create(ServerLabelCaption().c_str(), child, r, this, kLabel3659)) ApplyFont(m_lbl3659, m_font);
  // One line each: a script path or a countdown that does not fit is cut at
  // the right rather than wrapped into a second, hidden line.
  if (m_lbl3679.Create(ServerLabel2Caption().c_str(), child | SS_LEFTNOWORDWRAP, r, this, kLabel3679))
    ApplyFont(m_lbl3679, m_font);
  if (m_lblStatus.Create(u"", child | SS_LEFTNOWORDWRAP, r, this, kLabelStatusId)) ApplyFont(m_lblStatus, m_font);
}

BOOL CToolViewBase::OnCreateToolControl(XTP_CREATECONTROLSTRUCT* cs) {
  if (!cs) return FALSE;
  const XTPButtonStyle style = xtpButtonCaption;
  if (cs->nID == kTimePickerId) {
    CXTPControlCustom* control = GfxCreateXTPToolbarDateCtrl(kTimePickerId, &m_wndTimePicker, this, kTimePickerWidth,
                                                             kTimePickerHeight, style, -1, TRUE);
    if (!control) return FALSE;
    m_wndTimePicker.SetTime(&m_stTimeOfDay);
    cs->pControl = control;
    return TRUE;
  }
  for (const ToolControlRow& row : kToolControls) {
    if (row.id != cs->nID) continue;
    CXTPControl* control = nullptr;
    switch (row.kind) {
      case ToolKind::Combo:
        control = GfxCreateXTPToolbarComboBox(row.width, row.caption, row.tip, style, FALSE);
        break;
      case ToolKind::Edit:
        control =
            GfxCreateXTPToolbarEditCtrl(row.width, row.caption, u"", row.tip ? row.tip : u"", style, TRUE, 0, FALSE, 0);
        if (control && row.tip) control->SetTooltip(row.tip);
        break;
      case ToolKind::Progress:
        control = GfxCreateXTPToolbarProgressCtrl(row.width, row.caption, style);
        if (control) control->SetCaption(u"----");
        break;
    }
    if (!control) return FALSE;
    cs->pControl = control;
    return TRUE;
  }
  return FALSE;
}

// ---- layout --------------------------------------------------------------------------------------------

void CToolViewBase::OnSize(UINT type, int cx, int cy) {
  CDbBaseFormView::OnSize(type, cx, cy);
  if (ControlsBuilt()) RecalcLayout();
}

void CToolViewBase::MoveIfExists(CWnd& wnd, int x, int y, int width, int height) {
  if (Exists(wnd)) wnd.MoveWindow(x, y, std::max(0, width), std::max(0, height));
}

// ---- list workbooks ------------------------------------------------------------------------------------

void CToolViewBase::ImportBookWithDialog(const char16_t* defaultName,
                                         const std::function<int(const std::u16string&)>& load,
                                         std::u16string* bookPath) {
  CFileDialog dialog(TRUE, nullptr, defaultName, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                     u"Comand Excel File(*.xlsx)|*.xlsx|Two-String Table File(*.txt;*.csv)|*.txt;*.csv|All Files "
                     u"(*.*)|*.*||",
                     this);
  // It opens in the folder of the list's workbook, else the program folder.
  std::u16string folder = bookPath && !bookPath->empty() ? *bookPath : m_szExeDir;
  if (bookPath && !bookPath->empty()) {
    const size_t cut = folder.find_last_of(u"\\/");
    folder = cut == std::u16string::npos ? m_szExeDir : folder.substr(0, cut + 1);
  }
  dialog.m_ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  if (dialog.DoModal() != IDOK) return;
  CFileDialog::POSITION pos = dialog.GetStartPosition();
  const std::u16string path = pos ? dialog.GetNextPathName(pos) : dialog.GetPathName();
  if (path.empty()) return;
  if (load(path) > 0) {
    if (bookPath) *bookPath = path;
    ::MessageBox(GetSafeHwnd(), u"성공적으로 불러들였습니다", u"INFORMATION", MB_OK | MB_ICONINFORMATION);
  } else {
    ::MessageBox(GetSafeHwnd(), u"불러들인 데이터가 없습니다", u"ERROR", MB_OK | MB_ICONERROR);
  }
}

std::u16string CToolViewBase::ExportBookPath(const std::u16string& bookPath, const char16_t* defaultName) {
  if (!bookPath.empty() && FILEEXISTS_W(bookPath.c_str())) return bookPath;
  CFileDialog dialog(FALSE, u"xls", defaultName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     u"Excel Files (*.xls;*.xlsx)|*.xls;*.xlsx|All Files (*.*)|*.*||", this);
  if (dialog.DoModal() != IDOK) return std::u16string();
  return dialog.GetPathName();
}

void CToolViewBase::ShowSavedOrFailed(bool saved) {
  if (saved)
    ::MessageBox(GetSafeHwnd(), u"Saved", u"INFORMATION", MB_OK | MB_ICONINFORMATION);
  else
    ::MessageBox(GetSafeHwnd(), u"Failed", u"ERROR", MB_OK | MB_ICONERROR);
}

int CToolViewBase::ToolBarHeight() {
  if (!m_wndToolBar.GetSafeHwnd()) return 42;
  CRect client;
  GetClientRect(&client);
  return std::max(42, static_cast<int>(m_wndToolBar.CalcDynamicLayout(client.Width(), kToolbarLayoutMode).cy));
}

void CToolViewBase::RecalcLayout() {
  CRect client;
  GetClientRect(&client);
  const int W = client.Width();
  const int L = client.left;
  const int B = client.bottom;
  const int T = ToolBarHeight();
  if (m_wndToolBar.GetSafeHwnd()) m_wndToolBar.MoveWindow(0, 0, W, T);
  // The status row.
  MoveIfExists(m_lbl3659, L, T, 95, 24);
  MoveIfExists(m_editServer, L + 95, T, W - 590 - (L + 95), 24);
  MoveIfExists(m_lbl3679, W - 590, T, 150, 24);
  MoveIfExists(m_btnGo, W - 440, T, 40, 24);
  MoveIfExists(m_chkRun, W - 385, T, 105, 24);
  MoveIfExists(m_chkLogFull, W - 105, T, 80, 24);
  // The small controls.
  MoveIfExists(m_lblCount, W - 270, T + 3, 75, 18);
  MoveIfExists(m_wndProgress, W - 195, T + 3, 80, 18);
  MoveIfExists(m_lblDelay, W - 350, T + 24, 30, 18);
  MoveIfExists(m_editDelay, W - 320, T + 24, 50, 18);
  MoveIfExists(m_lblValue, W - 270, T + 24, 75, 18);
  MoveIfExists(m_lblStatus, W - 195, T + 24, 195, 18);
  for (CWnd* top : {static_cast<CWnd*>(&m_lblDelay), static_cast<CWnd*>(&m_editDelay), static_cast<CWnd*>(&m_lblValue),
                    static_cast<CWnd*>(&m_lblStatus)})
    if (Exists(*top))
      ::SetWindowPos(top->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // The tabs under the row.
  bool anyRow = false;
  for (CWnd* w : {static_cast<CWnd*>(&m_wndProgress), static_cast<CWnd*>(&m_lbl3659), static_cast<CWnd*>(&m_lbl3679),
                  static_cast<CWnd*>(&m_lblCount), static_cast<CWnd*>(&m_lblValue), static_cast<CWnd*>(&m_lblStatus),
                  static_cast<CWnd*>(&m_lblDelay), static_cast<CWnd*>(&m_editServer), static_cast<CWnd*>(&m_editDelay),
                  static_cast<CWnd*>(&m_chkRun), static_cast<CWnd*>(&m_chkLogFull), static_cast<CWnd*>(&m_btnGo)})
    anyRow = anyRow || Exists(*w);
  const int R = anyRow ? 24 : 0;
  if (!m_bLogFullMode) {
    if (Exists(m_wndMainTab)) {
      m_wndMainTab.ShowWindow(SW_SHOW);
      MoveIfExists(m_wndMainTab, L, T + R, W, B - 163 - R);
    }
    MoveIfExists(m_wndLogTab, L, B - 120, W, 120);
  } else {
    if (Exists(m_wndMainTab)) m_wndMainTab.ShowWindow(SW_HIDE);
    MoveIfExists(m_wndLogTab, L, T + R, W, B - T - R);
  }
}

void CToolViewBase::SetLogFullMode(BOOL on) {
  m_bLogFullMode = on ? 1 : 0;
  RecalcLayout();
  platform::AppProfile().WriteProfileInt(kSettingsSection,
                                         (std::u16string(ProfilePrefix()) + u"LogFullWndMode").c_str(), m_bLogFullMode);
}

// ---- messages --------------------------------------------------------------------------------------------

LRESULT CToolViewBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_XTP_CREATECONTROL) return OnCreateToolControl(reinterpret_cast<XTP_CREATECONTROLSTRUCT*>(lParam));
  if (message == WM_XTP_UPDATECMDUI) {
    // Commands 272 to 1540 stay enabled.
    return 0;
  }
  if (message == PostedMessageId()) {
    {
      std::lock_guard<std::mutex> lock(m_postLock);
      m_bPostPending = false;
    }
    DrainPosted();
    return 0;
  }
  // The window goes (with its parent's, without DestroyWindow): the worker
  // ends first, so no job outlives the controls it posts to.
  if (message == WM_DESTROY) StopWorker();
  return CDbBaseFormView::WindowProc(message, wParam, lParam);
}

HBRUSH CToolViewBase::OnCtlColor(HDC dc, CWnd* control, UINT kind) {
  HBRUSH brush = CDbBaseFormView::OnCtlColor(dc, control, kind);
  const int id = control && control->GetSafeHwnd() ? ::GetDlgCtrlID(control->GetSafeHwnd()) : 0;
  if (!dc) return brush;
  switch (id) {
    case kCheckRunId:
      ::SetTextColor(dc, kMagenta);
      break;
    case kLabelStatusId:
      ::SetBkMode(dc, TRANSPARENT);
      ::SetTextColor(dc, kBlue);
      break;
    case kEditDelayId:
      ::SetBkMode(dc, TRANSPARENT);
      ::SetTextColor(dc, kRed);
      break;
    default:
      break;
  }
  return brush;
}

BOOL CToolViewBase::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  switch (id) {
    case kCmdPrint:
    case kCmdPrintDirect:
      return CDbBaseFormView::OnCommand(wParam, lParam);
    case kCmdPrintPreview:
      OnFilePrintPreview();
      return TRUE;
    case kCmdPageSetup:
      OnFilePageSetup();
      return TRUE;
    case kCmdImport:
      OnImportList();
      return TRUE;
    case kCmdExport:
      OnExportList();
      return TRUE;
    default:
      break;
  }
  if (OnViewCommand(id, code)) return TRUE;
  if (id == kCheckLogFullId && (code == BN_CLICKED || lParam == 0)) {
    const BOOL on = m_chkLogFull.GetSafeHwnd() ? (m_chkLogFull.GetCheck() == BST_CHECKED) : !m_bLogFullMode;
    SetLogFullMode(on);
    return TRUE;
  }
  return CDbBaseFormView::OnCommand(wParam, lParam);
}

void CToolViewBase::OnTimer(UINT_PTR id) { OnToolTimer(id); }

void CToolViewBase::OnDropFiles(HDROP drop) {
  std::vector<std::u16string> paths;
  const UINT count = ::DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    const UINT length = ::DragQueryFile(drop, i, nullptr, 0);
    std::u16string path(length + 1, u'\0');
    ::DragQueryFile(drop, i, path.data(), length + 1);
    path.resize(length);
    paths.push_back(path);
  }
  ::DragFinish(drop);
  if (!paths.empty()) OnDroppedFiles(paths);
}

void CToolViewBase::SaveViewSettings(int) {}

std::vector<UINT> CToolViewBase::VisibleToolbarIds() const { return {415, 379, 899, 57601, 57603}; }

// ---- the window's end ---------------------------------------------------------------------------------

void CToolViewBase::StopWorker() {
  m_bStopJobs.store(true);
  if (m_pWorker) m_pWorker->StopAndJoin();
}

BOOL CToolViewBase::DestroyWindow() {
  SaveViewSettings(1);
  StopWorker();
  CloseLogFile();
  return CDbBaseFormView::DestroyWindow();
}

}  // namespace siltra

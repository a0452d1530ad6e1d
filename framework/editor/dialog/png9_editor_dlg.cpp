// The editor dialog's frame: construction and host interface, the dialog
// template, the child windows, the layout, keys, timers, reload and close.
#include "png9_editor_dlg.h"
#include "image_rotate_dlg.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "base_views.h"
#include "image_colorize_dlg.h"
#include "my_report_ctrl.h"
#include "platform/base/format.h"
#include "platform/base/tchar.h"
#include "platform/fs/find.h"
#include "platform/fs/path.h"
#include "platform/kits/browseedit/browseedit.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "platform/sys/profile.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/loadimage.h"
#include "platform/ui/messages.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "png9_editor_panel.h"
#include "ruler_wnd.h"
#include "ximage_view.h"

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

int CPng9EditorDlg::s_nResultCode = 0;
CPng9EditorDlg::log_text2_fn CPng9EditorDlg::s_pLogMsgCallback = nullptr;
CWnd* CPng9EditorDlg::s_pLogMsgCallbackWnd = nullptr;

namespace {

// The template's controls come from the panel table (png9_editor_panel.cpp);
// their rectangles there are placeholders: the layout places them in pixels.
const std::vector<DialogItemTemplate>& TemplateItems() {
  static const std::vector<DialogItemTemplate> items = png9panel::MakeTemplateItems();
  return items;
}

const DialogTemplate& Template() {
  static const DialogTemplate tmpl = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
                                          WS_MAXIMIZEBOX | DS_SETFONT,
                                      0,
                                      0,
                                      0,
                                      600,
                                      340,
                                      u"UI Guide Designer/Editor",
                                      u"Arial",
                                      10,
                                      TemplateItems().data(),
                                      static_cast<UINT>(TemplateItems().size())};
  return tmpl;
}

// The template is registered on first use: its items are built from the panel table.
void EnsureTemplateRegistered() {
  static const bool done = (platform::ui::RegisterDialogTemplate(IDD_PNG9_EDITOR_DLG, &Template()), true);
  (void)done;
}

void CopyText260(TCHAR* dst, const TCHAR* src) {
  dst[0] = 0;
  if (src) {
    tcsncpy(dst, src, 259);
    dst[259] = 0;
  }
}

bool FileExists(const std::u16string& path) {
  const DWORD a = ::GetFileAttributesW(reinterpret_cast<LPCWSTR>(path.c_str()));
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

std::u16string LowerExt(const std::u16string& path) {
  const size_t dot = path.find_last_of(u'.');
  const size_t sep = path.find_last_of(u"\\/");
  if (dot == std::u16string::npos || (sep != std::u16string::npos && dot < sep)) return {};
  std::u16string ext = path.substr(dot);
  for (auto& c : ext)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return ext;
}

// Toolbar bar style: top, tooltips, fly-by help (the command bars' CBRS_ bits).
constexpr DWORD kToolbarBarStyle = 0x2000 | 0x0010 | 0x0800;

bool KeyDown(int vk) { return (::GetKeyState(vk) & 0x8000) != 0; }

// Toolbar controls hidden from the start (they stay hidden).
constexpr UINT kHiddenToolbarIds[] = {647, 715, 863, 457, 458, 593, 721, 980, 313, 460, 687, 270, 518, 822, 1194};

// Panel controls of the template that stay hidden (or are hidden by the initialisation).
constexpr UINT kHiddenPanelIds[] = {551, 777, 902, 1165, 863, 1053, 1052, 578, 585, 1056, 1060, 57603, 216, 600};

// A cell of a report being edited takes the keys of text editing itself:
// Return commits it, Delete and Ctrl+C work on its text, not on the controls
// of the layout, and the dialog's own Return handling stays out of the way.
bool CellEditorTakesKey(const CPng9EditorDlg* dlg, const MSG* msg) {
  if (msg->message != WM_KEYDOWN) return false;
  const UINT key = static_cast<UINT>(msg->wParam);
  if (key != VK_RETURN && key != VK_DELETE && !(key == 'C' && KeyDown(VK_CONTROL))) return false;
  HWND focus = ::GetFocus();
  if (!focus) return false;
  for (CMyReportCtrl* report : {dlg->GetDesignReport(), dlg->GetPrintDataReport()})
    if (report && report->m_hWnd && (focus == report->m_hWnd || ::IsChild(report->m_hWnd, focus)) &&
        report->IsEditMode())
      return true;
  return false;
}

}  // namespace

CPng9EditorDlg::CPng9EditorDlg(CWnd* parent, login_info_s* login, app_run_setting_s* runSettings,
                               SharedWnds_s* shared)
    : CDialog(IDD_PNG9_EDITOR_DLG, parent), m_pLoginInfo(login), m_pRunSetting(runSettings), m_pSharedWnds(shared) {
  InitializeCriticalSection(&m_csLog);
  InitOptions();
}

CPng9EditorDlg::~CPng9EditorDlg() {
  if (m_hWnd) DestroyWindow();
  delete m_pRotateDlg;
  m_pRotateDlg = nullptr;
  Clear();
  FreeFileLists();
  m_pDesignReport.reset();
  m_pPrintDataReport.reset();
  FreeRebuiltCtrls();
  m_pTab.reset();
  m_pHRuler.reset();
  m_pVRuler.reset();
  m_pDbScriptEdit.reset();
  m_pLogEdit.reset();
  m_pFileEdit.reset();
  m_pToolBar.reset();
  m_menuPopup.DestroyMenu();
  if (s_pLogMsgCallbackWnd == this) {
    s_pLogMsgCallbackWnd = nullptr;
    s_pLogMsgCallback = nullptr;
  }
  DeleteCriticalSection(&m_csLog);
}

// The options the constructor starts with; the settings part overlays the profile.
void CPng9EditorDlg::InitOptions() {
  m_nTargetResizeRatio = 7;
  m_nBaseSizeRatio = 1;
  m_nOutSrcType = 1;
  m_nCompileMode = 2;
  m_strQtStringFiles = u"pro.file=; string.table=;output.dir=; output.dir2=";
  m_nZoomFactor = 100;
  m_bShowLogWnd = TRUE;
  m_bUICtrlMultiSelectOn = TRUE;
  m_bUiBtnBg1PxGapOn = TRUE;
  m_bExcelCellMergeOn = TRUE;
  m_nQuality = 75;
  m_bAutoCalcImageBoundBox = TRUE;
  m_bShowCtrlsLayout = TRUE;
  m_bAddSurfaceViewBg = TRUE;
  m_bSrcUtf8ModeOn = TRUE;
  m_bCrLfAfterSpcRemove = TRUE;
  m_bUICtrlEditing = FALSE;
  m_bShowOptimizedRect = TRUE;
  m_bImageOverlay = TRUE;
  m_bDbUse = FALSE;
  m_nItemState = 110;
  tcscpy(m_szLastAngle, u"0.0");
  tcscpy(m_szSplitPattern, u"1x1");
  m_nScreenIndex = 0;
  m_nSubScreen = 1;
}

CPng9EditorDlg::PartHooks& CPng9EditorDlg::Hooks() {
  static PartHooks hooks;
  return hooks;
}

// ---- host interface

void CPng9EditorDlg::SetExeDir(const TCHAR* dir) { CopyText260(m_szExeDir, dir); }
void CPng9EditorDlg::SetPdfConvertorPath(const TCHAR* path) { CopyText260(m_szPdfConvertorPath, path); }
void CPng9EditorDlg::SetANTDir(const TCHAR* dir) { CopyText260(m_szANTDir, dir); }

BOOL CPng9EditorDlg::Create(CWnd* parent) {
  WNDCLASS wc{};
  if (!::GetClassInfo(AfxGetInstanceHandle(), PNG9_EDITOR_WND_CLASS, &wc)) {
    wc = WNDCLASS{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszClassName = PNG9_EDITOR_WND_CLASS;
    if (!::RegisterClass(&wc)) AfxThrowResourceException();
  }
  EnsureTemplateRegistered();
  m_lpDialogTemplate = &Template();
  return CreateIndirect(&Template(), parent) ? TRUE : FALSE;
}

void CPng9EditorDlg::SetMainWndPtr(CWnd* mainWnd, BOOL enable) {
  m_pMainWnd = mainWnd;
  if (m_pMainWnd && m_pMainWnd->m_hWnd) m_pMainWnd->EnableWindow(enable);
}

void CPng9EditorDlg::SaveSettingsFromHost(int all) { SaveSettings(all); }

void CPng9EditorDlg::FreeFileLists() {
  for (TCHAR* p : m_listFiles1) free(p);
  for (TCHAR* p : m_listFiles2) free(p);
  m_listFiles1.clear();
  m_listFiles2.clear();
  m_listFiles3.clear();
}

void CPng9EditorDlg::Clear() {
  FreeLogBuffer();
  free(m_pMergeText1);
  free(m_pMergeText2);
  m_pMergeText1 = m_pMergeText2 = nullptr;
  if (m_pImgView) {
    m_pImgView->ClearAll();
    if (m_pImgView->m_hWnd) m_pImgView->Invalidate(FALSE);
  }
  m_pCurPkg = nullptr;
  m_pCurScene = nullptr;
  m_pCurGroup = nullptr;
  FreeFileLists();
}

// ---- creation

BOOL CPng9EditorDlg::PreCreateWindow(CREATESTRUCT& cs) { return CDialog::PreCreateWindow(cs); }

int CPng9EditorDlg::OnCreate(LPCREATESTRUCT cs) {
  if (CDialog::OnCreate(cs) == -1) return -1;
  m_menuPopup.LoadMenu(IDR_PNG9_EDITOR_POPUP_MENU);

  m_pToolBar = std::make_unique<CXTPToolBar>();
  if (m_pToolBar->CreateToolBar(WS_CHILD | WS_VISIBLE | kToolbarBarStyle, this, XTP_IDW_TOOLBAR))
    LoadEditorToolbar();

  s_pLogMsgCallbackWnd = this;
  s_pLogMsgCallback = &CPng9EditorDlg::callback_cmd_log_text2;
  m_nCtrlMsgId = ::RegisterWindowMessage(PNG9_EDITOR_CTRL_MSG);

  const platform::ApplicationProfile& profile = platform::AppProfile();
  m_nTrackerPos = ClampTrackerPos(static_cast<int>(profile.GetProfileInt(u"Settings", u"UI-Editor-TrackerPos", 0)));
  m_nTrackerWidth = ClampTrackerWidth(static_cast<int>(profile.GetProfileInt(u"Settings", u"UI-Editor-TrackerWidth", 0)));
  m_bZoom1x1 = profile.GetProfileInt(u"Settings", u"IMG-EDIT-VAR-ZOOM_1X1", m_bZoom1x1) ? TRUE : FALSE;

  m_hSplitCursor = ::LoadCursor(nullptr, IDC_SIZEWE);
  ModifyStyleEx(0, WS_EX_APPWINDOW);
  CreateChildWindows();
  DragAcceptFiles(TRUE);
  return 0;
}

void CPng9EditorDlg::CreateChildWindows() {
  const CRect none(0, 0, 10, 10);
  CreateCanvas();

  // The colorize dialog: made hidden, shown by command 1033.
  CreateColorizeDialog();
  // The needle rotation dialog: modeless and hidden until a control row's "보기" asks for it.
  delete m_pRotateDlg;
  m_pRotateDlg = new CImageRotateDlg(this, m_pRunSetting);
  if (!m_pRotateDlg->Create(this)) {
    delete m_pRotateDlg;
    m_pRotateDlg = nullptr;
  }

  m_pHRuler = std::make_unique<CRulerWnd>();
  if (m_pHRuler->CWnd::Create(RULER_CLASS_NAME, nullptr, WS_CHILD | WS_VISIBLE, none, this, IDC_PNG9_HRULER)) {
    m_pHRuler->SetMargin(210);
    m_pHRuler->SetBackGroundColor(0xFFC8C8);
    m_pHRuler->SetSeperatorSize(4);
    m_pHRuler->SetMilimeterPixel(10);
    m_pHRuler->SetStyle(10);
  }
  m_pVRuler = std::make_unique<CRulerWnd>();
  if (m_pVRuler->CWnd::Create(RULER_CLASS_NAME, nullptr, WS_CHILD | WS_VISIBLE, none, this, IDC_PNG9_VRULER)) {
    m_pVRuler->SetBackGroundColor(0x0080FF);
    m_pVRuler->SetMargin(297);
    m_pVRuler->SetMilimeterPixel(10);
    m_pVRuler->SetStyle(9);
  }

  m_pTab = std::make_unique<CXTPTabControl>();
  m_pTab->Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, none, this, IDC_PNG9_TAB);
  m_pTab->EnableToolTips(TRUE);

  m_pDesignReport = std::make_unique<CMyReportCtrl>();
  if (m_pDesignReport->Create(WS_CHILD | WS_TABSTOP | WS_BORDER, none, m_pTab.get(), IDC_PNG9_DESIGN_RPT)) {
    m_pDesignReport->InitReportColumns2(png9panel::kDesignReportColumns, 60, u';', 0, -1, 0);
    m_pDesignReport->EnableDragDrop(u"FILES_REPORT_Report", xtpReportAllowDrag | xtpReportAllowDrop);
    m_pDesignReport->SetMultipleSelection(m_bUICtrlMultiSelectOn);
    // The tab control between them passes no notification on: the reports hand theirs to the table.
    m_pDesignReport->SetNotifyHandler([this](UINT code, NMHDR* nm) {
      LRESULT r = 0;
      RouteNotify(IDC_PNG9_DESIGN_RPT, static_cast<int>(code), nm, &r);
      return r;
    });
    if (Hooks().setupDesignReport) (this->*Hooks().setupDesignReport)();
  }
  m_pPrintDataReport = std::make_unique<CMyReportCtrl>();
  if (m_pPrintDataReport->Create(WS_CHILD | WS_TABSTOP | WS_BORDER, none, m_pTab.get(), IDC_PNG9_PRINT_DATA_RPT)) {
    m_pPrintDataReport->InitReportColumns2(png9panel::kPrintDataReportColumns, 60, u';', 0, -1, 0);
    m_pPrintDataReport->EnableDragDrop(u"PRE_DATA_REPORT_Report", xtpReportAllowDrag | xtpReportAllowDrop);
    m_pPrintDataReport->SetMultipleSelection(TRUE);
    m_pPrintDataReport->SetNotifyHandler([this](UINT code, NMHDR* nm) {
      LRESULT r = 0;
      RouteNotify(IDC_PNG9_PRINT_DATA_RPT, static_cast<int>(code), nm, &r);
      return r;
    });
  }
  m_pDbScriptEdit = std::make_unique<CEdit>();
  m_pDbScriptEdit->Create(WS_CHILD | ES_MULTILINE | WS_VSCROLL | ES_WANTRETURN | ES_AUTOVSCROLL | WS_BORDER, none,
                          m_pTab.get(), IDC_PNG9_DB_SCRIPT_EDIT);
  m_pTab->InsertItem(0, u"UI 디자인", m_pDesignReport->GetSafeHwnd());
  m_pTab->InsertItem(1, u"인쇄용 데이터", m_pPrintDataReport->GetSafeHwnd());
  m_pTab->InsertItem(2, u"DB 스크립트", m_pDbScriptEdit->GetSafeHwnd());

  InitTwain(m_hWnd);

  m_pLogEdit = std::make_unique<CEdit>();
  m_pLogEdit->Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY | WS_VSCROLL | ES_AUTOVSCROLL | WS_BORDER,
                     none, this, IDC_PNG9_LOG_EDIT);

  // The move strip over the tab control's top right.
  for (UINT id : {753u, 608u, 611u, 607u, 610u})
    if (HWND h = ::GetDlgItem(m_hWnd, static_cast<int>(id))) ::SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);

  HideStartToolbarControls();
}

// The canvas: an embedded view over the client area (the layout places it),
// owned by the dialog, reporting its tracker and log lines to the dialog.
void CPng9EditorDlg::CreateCanvas() {
  CRect rc;
  GetClientRect(&rc);
  CWnd* wnd = nullptr;
  try {
    wnd = GfxCreateEmbededView(nullptr, RUNTIME_CLASS(CxImageView), rc, this, IDC_PNG9_CANVAS, WS_CHILD | WS_VISIBLE,
                               nullptr);
  } catch (CResourceException* e) {
    // The canvas's window class could not be registered: the editor runs without a canvas.
    e->Delete();
    wnd = nullptr;
  }
  m_pImgView = dynamic_cast<CxImageView*>(wnd);
  if (!m_pImgView) return;
  // Its parent, the dialog, is also its owner.
  m_pImgView->SetTrackerNotiCallback(this, &CPng9EditorDlg::callback_tracker_wnd_resized);
  m_pImgView->SetLogMsgCallback(this, &CPng9EditorDlg::callback_cmd_log_text2);
  m_pImgView->SetDrawRatioMode(m_bZoom1x1 ? 1 : 0, FALSE);
  m_pImgView->SendMessage(WM_INITIALUPDATE, 0, 0);
}

void CPng9EditorDlg::HideStartToolbarControls() {
  if (!m_pToolBar) return;
  for (UINT id : kHiddenToolbarIds)
    if (CXTPControl* c = FindToolbarControl(id)) c->SetVisible(FALSE);
  m_pToolBar->RecalcLayout();
}

CXTPControl* CPng9EditorDlg::FindToolbarControl(UINT id) const {
  return m_pToolBar ? m_pToolBar->GetControls()->FindControl(static_cast<int>(id)) : nullptr;
}

BOOL CPng9EditorDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  ModifyStyle(0, WS_CLIPCHILDREN);
  GetWindowRect(&m_rcInitWnd);
  GetClientRect(&m_rcInitClient);
  m_rcInitClient.DeflateRect(10, 10);

  LoadSettings();
  ApplySettingsToCtrls();
  if (HWND wm = ::GetDlgItem(m_hWnd, 1127)) ::SendMessage(wm, EM_LIMITTEXT, 30, 0);
  if (m_pEdZipPwd) m_pEdZipPwd->SetEnabled(m_bLockPwdEnable);

  if (m_rcSavedWnd.Width() > 200 && m_rcSavedWnd.Height() > 200)
    MoveWindow(m_rcSavedWnd.left, m_rcSavedWnd.top, m_rcSavedWnd.Width(), m_rcSavedWnd.Height(), FALSE);

  FormatT(m_szDecorationDir, 260, u"%sdecoration\\", m_szExeDir);
  FormatT(m_szPdfConvertorPath, 260, u"%swkhtmltopdf.exe", m_szExeDir);
  if (!FileExists(m_szPdfConvertorPath)) {
    FormatT(m_szPdfConvertorPath, 260, u"%swkhtmltopdf\\wkhtmltopdf.exe", m_szExeDir);
    if (!FileExists(m_szPdfConvertorPath))
      FormatT(m_szPdfConvertorPath, 260, u"%swkhtmltox\\wkhtmltopdf.exe", m_szExeDir);
  }
  FillDecorationBgCombo(nullptr);

  // The document path lives in a hidden browse edit.
  m_pFileEdit = std::make_unique<CXTPBrowseEdit>();
  if (m_pFileEdit->Create(WS_CHILD | ES_AUTOHSCROLL, CRect(0, 0, 10, 10), this, IDC_PNG9_FILE_EDIT)) {
    m_pFileEdit->SetDlgFilter(
        u"Excel Files(*.xlsx;*.xls)|*.xlsx;*.xls|UI-Text Files(*.txt)|*.txt|PNG Files(*.png)|*.png|JPEG "
        u"Files(*.jpg)|*.jpg|All Files|*.*||");
    m_pFileEdit->SetWindowText(m_strMruFile.c_str());
    m_pFileEdit->ShowWindow(SW_HIDE);
  }

  FillToolbarCombos();
  FillOptionCombos();
  FillScreenCombo();

  if (m_pProgress) m_pProgress->SetRange(0, 100);
  if (m_pCbRotation) m_pCbRotation->SetEnabled(FALSE);
  for (UINT id : kHiddenPanelIds)
    if (HWND h = ::GetDlgItem(m_hWnd, static_cast<int>(id))) {
      ::ShowWindow(h, SW_HIDE);
      if (id == 578) ::EnableWindow(h, FALSE);
    }
  FillPrinterCombo();
  if (m_pImgView) {
    m_pImgView->SetDrawRatioMode(m_bZoom1x1 ? 1 : 0, FALSE);
    if (m_nZoomFactor >= 10 && m_nZoomFactor <= 1000) SetZoomFactor(m_nZoomFactor / 100.0, FALSE);
  }
  RefreshZoomScale(1.0, FALSE);
  RecalcLayout();
  m_bViewReady = TRUE;
  return TRUE;
}

void CPng9EditorDlg::FillScreenCombo() {
  HWND combo = ::GetDlgItem(m_hWnd, 1125);
  if (!combo) return;
  ::SendMessage(combo, CB_RESETCONTENT, 0, 0);
  struct Ctx {
    HWND combo;
    int n;
  } ctx{combo, 0};
  ::EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR monitor, HDC, LPRECT, LPARAM lp) -> BOOL {
        auto* c = reinterpret_cast<Ctx*>(lp);
        MONITORINFO mi{};
        mi.cbSize = sizeof mi;
        if (::GetMonitorInfo(monitor, &mi)) {
          TCHAR text[80];
          FormatT(text, 80, u"%d: %d,%d,%dx%d", ++c->n, static_cast<int>(mi.rcMonitor.left),
                                static_cast<int>(mi.rcMonitor.top),
                                static_cast<int>(mi.rcMonitor.right - mi.rcMonitor.left),
                                static_cast<int>(mi.rcMonitor.bottom - mi.rcMonitor.top));
          // The item data is the monitor's index, which the capture and the list refresh read.
          const LRESULT item = ::SendMessage(c->combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
          if (item >= 0) ::SendMessage(c->combo, CB_SETITEMDATA, static_cast<WPARAM>(item), c->n - 1);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&ctx));
  ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(m_nScreenIndex), 0);
}

void CPng9EditorDlg::FillPrinterCombo() {
  if (!m_pCbPrinter) return;
  m_pCbPrinter->ResetContent();
  // The run settings carry no label printer name yet: the default queue is chosen.
  for (const auto& p : platform::ui::EnumPrinters()) {
    const int i = m_pCbPrinter->AddString(p.deviceName.c_str());
    if (p.isDefault) m_pCbPrinter->SetCurSel(i);
  }
}

void CPng9EditorDlg::FillDecorationBgCombo(const TCHAR* selected) {
  if (!m_pCbModule) return;
  m_pCbModule->ResetContent();
  m_pCbModule->AddString(u"* No Bg & Bg Select *");
  m_pCbModule->SetCurSel(0);
  std::vector<std::u16string> names;
  const std::u16string pattern = std::u16string(m_szDecorationDir) + u"*.png";
  WIN32_FIND_DATAW fd{};
  HANDLE find = ::FindFirstFileW(reinterpret_cast<LPCWSTR>(pattern.c_str()), &fd);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(reinterpret_cast<const char16_t*>(fd.cFileName));
    } while (::FindNextFileW(find, &fd));
    ::FindClose(find);
  }
  std::sort(names.begin(), names.end());
  for (const auto& n : names) {
    const int i = m_pCbModule->AddString(n.c_str());
    if (selected && n == selected) m_pCbModule->SetCurSel(i);
  }
}

// ---- layout

int CPng9EditorDlg::ClampTrackerPos(int pos) { return std::clamp(pos, 200, 1100); }
int CPng9EditorDlg::ClampTrackerWidth(int width) { return std::clamp(width, 300, 1100); }

void CPng9EditorDlg::SetTrackerPos(int x) {
  m_nTrackerPos = x;
  RecalcLayout();
}

void CPng9EditorDlg::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  RecalcLayout();
}

void CPng9EditorDlg::RecalcLayout() {
  if (!m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  const int W = rc.Width(), H = rc.Height();
  const int tp = m_nTrackerPos;
  auto place = [](HWND h, int x, int y, int w, int hgt) {
    if (h) ::MoveWindow(h, x, y, std::max(w, 0), std::max(hgt, 0), FALSE);
  };
  if (m_pToolBar && m_pToolBar->m_hWnd) place(m_pToolBar->m_hWnd, 0, 0, W, PNG9_TOOLBAR_HEIGHT);
  m_rcSplitter = CRect(tp, 0, tp + PNG9_SPLITTER_WIDTH, H);
  m_nTrackerWidth = W - tp;
  if (m_pHRuler && m_pHRuler->m_hWnd) place(m_pHRuler->m_hWnd, 25, 42, tp - 25, 30);
  if (m_pVRuler && m_pVRuler->m_hWnd) place(m_pVRuler->m_hWnd, 0, 72, 25, H - 30);
  place(::GetDlgItem(m_hWnd, IDC_PNG9_CANVAS), 25, 72, tp - 25, H - 75);

  const int P = tp + 6;
  const int pw = m_nTrackerWidth;
  LayoutPanelRows(P);
  const int logH = m_bShowLogWnd ? PNG9_LOG_HEIGHT : 0;
  if (m_pTab && m_pTab->m_hWnd) place(m_pTab->m_hWnd, P, 190, pw, H - 188 - logH);
  png9panel::PlaceMoveStrip(m_hWnd, P);
  if (m_pLogEdit && m_pLogEdit->m_hWnd) {
    place(m_pLogEdit->m_hWnd, P, H - 98, pw, m_bShowLogWnd ? 98 : 0);
    m_pLogEdit->ShowWindow(m_bShowLogWnd ? SW_SHOW : SW_HIDE);
  }
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CPng9EditorDlg::LayoutPanelRows(int panelX) { png9panel::PlaceRows(m_hWnd, panelX); }

void CPng9EditorDlg::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  if (dc) {
    HBRUSH b = ::CreateSolidBrush(::GetSysColor(COLOR_BTNSHADOW));
    ::FillRect(dc, &m_rcSplitter, b);
    ::DeleteObject(b);
    // The splitter bar being dragged.
    if (!m_rcSplitterBar.IsRectEmpty()) {
      HBRUSH bar = ::CreateSolidBrush(::GetSysColor(COLOR_BTNTEXT));
      ::FillRect(dc, &m_rcSplitterBar, bar);
      ::DeleteObject(bar);
    }
  }
  ::EndPaint(m_hWnd, &ps);
  if (m_pHRuler && m_pHRuler->m_hWnd) m_pHRuler->Invalidate(FALSE);
  if (m_pVRuler && m_pVRuler->m_hWnd) m_pVRuler->Invalidate(FALSE);
}

BOOL CPng9EditorDlg::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  POINT pt{};
  ::GetCursorPos(&pt);
  ::ScreenToClient(m_hWnd, &pt);
  if (m_hSplitCursor && m_rcSplitter.PtInRect(CPoint(pt.x, pt.y))) {
    ::SetCursor(m_hSplitCursor);
    return TRUE;
  }
  return CDialog::OnSetCursor(wnd, hitTest, message);
}

HBRUSH CPng9EditorDlg::OnCtlColor(HDC dc, CWnd* wnd, UINT ctlColor) {
  HBRUSH brush = CDialog::OnCtlColor(dc, wnd, ctlColor);
  if (wnd && dc) {
    const COLORREF c = png9panel::PanelTextColor(static_cast<UINT>(wnd->GetDlgCtrlID()));
    if (c != CLR_INVALID) ::SetTextColor(dc, c);
  }
  return brush;
}

void CPng9EditorDlg::OnLButtonDown(UINT flags, CPoint point) {
  if (BeginSplitterDrag(point)) return;
  CDialog::OnLButtonDown(flags, point);
}

void CPng9EditorDlg::OnMouseMove(UINT flags, CPoint point) {
  if (m_bSplitterDrag) {
    MoveSplitterDrag(point);
    return;
  }
  CDialog::OnMouseMove(flags, point);
}

void CPng9EditorDlg::OnLButtonUp(UINT flags, CPoint point) {
  if (m_bSplitterDrag) {
    EndSplitterDrag(point);
    return;
  }
  CDialog::OnLButtonUp(flags, point);
}

// ---- keys

BOOL CPng9EditorDlg::ApplyZoomText(const TCHAR* text) {
  const int v = text ? ttoi(text) : 0;
  if (v < 11 || v > 1000) return FALSE;
  m_nZoomFactor = v;
  SetZoomFactor(v / 100.0, TRUE);
  return TRUE;
}

BOOL CPng9EditorDlg::HandleKeyFilter(MSG* msg) {
  if (msg->message != WM_KEYDOWN) return FALSE;
  const UINT key = static_cast<UINT>(msg->wParam);
  HWND focus = ::GetFocus();
  const int focusId = focus ? ::GetDlgCtrlID(focus) : 0;
  const bool inDesignReport =
      m_pDesignReport && m_pDesignReport->m_hWnd && (focus == m_pDesignReport->m_hWnd || ::IsChild(m_pDesignReport->m_hWnd, focus));
  const bool ctrl = KeyDown(VK_CONTROL), shift = KeyDown(VK_SHIFT);
  if (CellEditorTakesKey(this, msg)) return FALSE;

  if (key == VK_RETURN) {
    if (m_pDbScriptEdit && focus == m_pDbScriptEdit->m_hWnd) {
      ::SendMessage(focus, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(u"\r\n"));
      return TRUE;
    }
    if (m_pCbZoom && m_pToolBar) {
      CWnd* zoomWnd = m_pToolBar->GetControlWindow(m_pCbZoom);
      if (zoomWnd && zoomWnd->m_hWnd && (focus == zoomWnd->m_hWnd || ::IsChild(zoomWnd->m_hWnd, focus))) {
        TCHAR text[32] = {};
        ::GetWindowText(focus, text, 32);
        if (!text[0]) ::GetWindowText(zoomWnd->m_hWnd, text, 32);
        ApplyZoomText(text);
        return TRUE;
      }
    }
    return TRUE;
  }
  if (key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN) {
    HWND canvas = ::GetDlgItem(m_hWnd, IDC_PNG9_CANVAS);
    if (m_bUICtrlEditing && canvas && focus == canvas) {
      const int dx = key == VK_LEFT ? -1 : key == VK_RIGHT ? 1 : 0;
      const int dy = key == VK_UP ? -1 : key == VK_DOWN ? 1 : 0;
      MoveCanvasTracker(dx, dy, ctrl, shift);
      return TRUE;
    }
    return FALSE;
  }
  if (key == VK_DELETE && inDesignReport) {
    if (!m_bRemovePending) {
      m_bRemovePending = TRUE;
      SetTimer(PNG9_TIMER_REMOVE_CTRLS, 50, nullptr);
    }
    return TRUE;
  }
  if (ctrl && key == 'C' && inDesignReport) {
    if (Hooks().copySelectedCtrls) (this->*Hooks().copySelectedCtrls)();
    return TRUE;
  }
  if (ctrl && key == 'S') {
    // Shift leaves the cells unmerged, unless the cell-merge option merges them anyway.
    const BOOL merge = (shift && !m_bExcelCellMergeOn) ? FALSE : TRUE;
    if (Hooks().saveDocument) (this->*Hooks().saveDocument)(merge);
    return TRUE;
  }
  if (ctrl && key == 'V' && (::IsClipboardFormatAvailable(CF_DIB) || ::IsClipboardFormatAvailable(CF_DIBV5))) {
    PasteClipboardImage();
    return TRUE;
  }
  (void)focusId;
  return FALSE;
}

BOOL CPng9EditorDlg::PreTranslateMessage(MSG* msg) {
  // An enabled scanner source takes the messages first; the dialog's own keys wait until it is disabled.
  if (msg && SourceEnabled()) return ProcessMessage(*msg);
  if (msg && HandleKeyFilter(msg)) return TRUE;
  if (msg && CellEditorTakesKey(this, msg)) return FALSE;
  return CDialog::PreTranslateMessage(msg);
}

void CPng9EditorDlg::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  // With control editing on, the canvas's arrow-key handling.
  if (m_bUICtrlEditing && m_pImgView && m_pImgView->DoArrowKeyDown(key, repeat, flags)) return;
  CDialog::OnKeyDown(key, repeat, flags);
}

// ---- timers

void CPng9EditorDlg::OnTimer(UINT_PTR id) {
  switch (id) {
    case PNG9_TIMER_JOB_REPORT:
      KillTimer(id);
      ReportJobResult();
      return;
    case PNG9_TIMER_FOCUS_ROW:
      KillTimer(id);
      if (Hooks().focusLastAddedRow) (this->*Hooks().focusLastAddedRow)();
      return;
    case PNG9_TIMER_VCPP_OPEN:
    case PNG9_TIMER_VCPP_FAILED:
      KillTimer(id);
      ReportVcppResult(static_cast<int>(id));
      return;
    case PNG9_TIMER_REMOVE_CTRLS:
      KillTimer(id);
      if (Hooks().removeSelectedCtrls) (this->*Hooks().removeSelectedCtrls)();
      m_bRemovePending = FALSE;
      return;
    default:
      CDialog::OnTimer(id);
  }
}

// ---- registered message

void CPng9EditorDlg::BroadcastSettingsMsg() {
  if (!m_nCtrlMsgId) return;
  DWORD_PTR answer = 0;
  ::SendMessageTimeout(HWND_BROADCAST, m_nCtrlMsgId, 572, reinterpret_cast<LPARAM>(m_hWnd),
                       SMTO_ABORTIFHUNG | SMTO_NOTIMEOUTIFNOTHUNG, 100, &answer);
}

// ---- reload

const TCHAR* CPng9EditorDlg::GetDocPath() {
  if (m_pFileEdit && m_pFileEdit->m_hWnd) {
    TCHAR buf[1024] = {};
    m_pFileEdit->GetWindowText(buf, 1024);
    m_strDocPath = buf;
  }
  return m_strDocPath.c_str();
}

void CPng9EditorDlg::SetDocPath(const TCHAR* path) {
  m_strDocPath = path ? path : u"";
  // The editor's own write is no path typed by the user.
  m_bOwnPathWrite = TRUE;
  if (m_pFileEdit && m_pFileEdit->m_hWnd) m_pFileEdit->SetWindowText(m_strDocPath.c_str());
  m_bOwnPathWrite = FALSE;
}

void CPng9EditorDlg::Refresh(int flag) {
  const std::u16string path = GetDocPath();
  if (path.empty() || !FileExists(path)) return;
  const std::u16string ext = LowerExt(path);
  if (ext == u".xls" || ext == u".xlsx")
    RefreshWorkbook(path.c_str(), flag);
  else if (ext != u".txt")
    RefreshImage(path.c_str());
}

void CPng9EditorDlg::RefreshWorkbook(const TCHAR* path, int flag) {
  std::u16string previous;
  if (m_pCbModule && m_pCbModule->GetCurSel() >= 0) previous = m_pCbModule->GetLBText(m_pCbModule->GetCurSel()).GetString();
  // The module combo lists the workbook's sheets; the previous choice stays when it is one of them.
  std::vector<std::u16string> sheets = png9panel::WorkbookSheetNames(path);
  const TCHAR* sheet = nullptr;
  if (m_pCbModule) {
    m_pCbModule->ResetContent();
    for (const auto& s : sheets) {
      const int i = m_pCbModule->AddString(s.c_str());
      if (s == previous) m_pCbModule->SetCurSel(i);
    }
  }
  if (!previous.empty() && previous[0] != u'*' && std::find(sheets.begin(), sheets.end(), previous) != sheets.end())
    sheet = previous.c_str();
  ImportWorkbookIntoCanvas(path, sheet, flag);
  if (Hooks().refreshGroupLists) (this->*Hooks().refreshGroupLists)();
}

void CPng9EditorDlg::RefreshImage(const TCHAR* path) {
  const std::u16string p = path;
  TCHAR selected[260] = {};
  if (m_pCbModule && m_pCbModule->GetCurSel() > 0)
    tcsncpy(selected, m_pCbModule->GetLBText(m_pCbModule->GetCurSel()).GetString(), 259);
  FillDecorationBgCombo(selected[0] ? selected : nullptr);
  LoadImageIntoCanvas(path);
  // The base name is cut at its last '-' or '_'; position data beside it is looked for in order.
  const size_t sep = p.find_last_of(u"\\/");
  const std::u16string folder = sep == std::u16string::npos ? std::u16string() : p.substr(0, sep + 1);
  std::u16string base = p.substr(folder.size());
  if (const size_t dot = base.find_last_of(u'.'); dot != std::u16string::npos) base.resize(dot);
  if (const size_t cut = base.find_last_of(u"-_"); cut != std::u16string::npos) base.resize(cut);
  for (const char16_t* suffix : {u"_ui_guide.xlsx", u"_ui_guide.txt", u"_uipos.txt"}) {
    const std::u16string candidate = folder + base + suffix;
    if (FileExists(candidate)) {
      if (Hooks().loadPositionData) (this->*Hooks().loadPositionData)(candidate.c_str());
      if (Hooks().rebuildDesignReport) (this->*Hooks().rebuildDesignReport)();
      break;
    }
  }
  if (Hooks().refreshGroupLists) (this->*Hooks().refreshGroupLists)();
}

void CPng9EditorDlg::OnBnClickedFileRefresh() {
  if (m_bModified &&
      ::MessageBox(m_hWnd,
                   u"데이터가 수정되었습니다.\n새로고침하면, 수정된 데이터는 저장되지 않습니다.\n\n그래도 새로고침 할까요?",
                   u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  RefreshScreenList(TRUE);
  Refresh(0);
}

// ---- close and destruction

void CPng9EditorDlg::RememberCloseState() {
  GetWindowRect(&m_rcSavedWnd);
  if (m_pMainWnd && m_pMainWnd->m_hWnd) m_pMainWnd->EnableWindow(TRUE);
  if (m_pCbBaseRatio) m_nBaseSizeRatio = std::max(m_pCbBaseRatio->GetCurSel(), 0);
  if (m_pCbTargetRatio) m_nTargetResizeRatio = std::max(m_pCbTargetRatio->GetCurSel(), 0);
  if (m_pDbScriptEdit && m_pDbScriptEdit->m_hWnd) {
    const int n = ::GetWindowTextLength(m_pDbScriptEdit->m_hWnd);
    std::u16string text(static_cast<size_t>(n) + 1, u'\0');
    ::GetWindowText(m_pDbScriptEdit->m_hWnd, text.data(), n + 1);
    text.resize(static_cast<size_t>(n));
    m_strDbScript = text;
  }
  if (HWND wm = ::GetDlgItem(m_hWnd, 1127)) ::GetWindowText(wm, m_szWaterMarkText, 50);
}

void CPng9EditorDlg::OnClose() {
  RememberCloseState();
  SaveSettings(1);
  if (m_pColorizeDlg) m_pColorizeDlg->SaveSettings();
  if (m_nWndCloseMode == 0) {
    ShowWindow(SW_HIDE);
    return;
  }
  Clear();
  DestroyWindow();
}

BOOL CPng9EditorDlg::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  FreeLogBuffer();
  free(m_pMergeText1);
  free(m_pMergeText2);
  m_pMergeText1 = m_pMergeText2 = nullptr;
  OnLogWindowDestroy();
  RememberCloseState();
  DestroyColorizeDialog();
  for (UINT id : {1168u, 1169u, 1128u}) {
    const BOOL on = ::SendMessage(::GetDlgItem(m_hWnd, static_cast<int>(id)), BM_GETCHECK, 0, 0) == BST_CHECKED;
    if (id == 1168) m_bResourceFolderNameAllowed = on;
    if (id == 1169) m_bExcelCellMergeOn = on;
    if (id == 1128) m_bUiBtnBg1PxGapOn = on;
  }
  SaveSettings(1);
  ReleaseTwain();
  Clear();
  if (m_pTab && m_pTab->m_hWnd) m_pTab->DestroyWindow();
  return CDialog::DestroyWindow();
}

// However the window goes, the canvas goes with it: it is a view, which
// deletes itself when its window ends.
void CPng9EditorDlg::OnDestroy() {
  m_pImgView = nullptr;
  CDialog::OnDestroy();
}

void CPng9EditorDlg::OnDropFiles(HDROP drop) {
  if (Hooks().dropFiles) {
    (this->*Hooks().dropFiles)(drop);
    return;
  }
  CDialog::OnDropFiles(drop);
}

void CPng9EditorDlg::DoDataExchange(CDataExchange* dx) { CDialog::DoDataExchange(dx); }

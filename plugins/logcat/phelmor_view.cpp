// The log viewer: its form, toolbar, task panel and grid, its settings, the
// adb and device lookup and the start and stop command with its files.
#include <cstring>
#include <vector>

#include "app_run_setting.h"
#include "file_checks.h"
#include "phelmor_dlg.h"
#include "platform/base/format.h"
#include "platform/base/systime.h"
#include "platform/base/tchar.h"
#include "platform/fs/path.h"
#include "platform/sys/profile.h"
#include "platform/sys/resources.h"
#include "platform/ui/app.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/loadimage.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/print.h"
#include "platform/ui/view.h"
#include "process_helpers.h"
#include "vexa_codes.h"

namespace {

// Form 3007: 574 x 298 dialog units, font 9 "굴림". The three browse boxes
// and the file-name label are made in code in the places of their markers.
constexpr DWORD kFormStyle = WS_CHILD | DS_SETFONT | DS_CONTROL;
// Later code finds the markers by their ids, takes over their places and destroys them. If a
// marker's id is missing here, its control still gets made, but in a fixed fallback rectangle.
const platform::ui::DialogItemTemplate kItems[] = {
    {WC_STATIC, u"Android SDK Dir", IDC_PHELMOR_SDK_LABEL, 78, 6, 62, 10, SS_LEFT | WS_VISIBLE, 0},
    {WC_STATIC, u"", IDC_PHELMOR_SDK_DIR, 142, 4, 200, 13, WS_VISIBLE, 0},
    {WC_STATIC, u"Android NDK Dir", IDC_PHELMOR_NDK_LABEL, 78, 21, 62, 10, SS_LEFT | WS_VISIBLE, 0},
    {WC_STATIC, u"", IDC_PHELMOR_NDK_DIR, 142, 19, 200, 13, WS_VISIBLE, 0},
    {WC_STATIC, u"APK FILE", IDC_PHELMOR_APK_LABEL, 78, 36, 62, 10, SS_LEFT | WS_VISIBLE, 0},
    {WC_STATIC, u"", IDC_PHELMOR_APK_FILE, 142, 34, 200, 13, WS_VISIBLE, 0},
    {WC_LISTBOX, u"", IDC_PHELMOR_DEVICES, 348, 4, 130, 44,
     LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 0},
    {WC_BUTTON, u"기기 새로고침", IDC_PHELMOR_REFRESH, 482, 4, 46, 20, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0},
    {WC_BUTTON, u"로그 모니터링", IDC_PHELMOR_LOGCAT, 482, 27, 46, 20,
     BS_CHECKBOX | BS_PUSHLIKE | WS_TABSTOP | WS_VISIBLE, 0},
    {WC_BUTTON, u"파일\n저장", IDC_PHELMOR_SAVE_FILE, 531, 4, 38, 43,
     BS_PUSHBUTTON | BS_MULTILINE | WS_TABSTOP | WS_VISIBLE, 0},
    {WC_STATIC, u"Static", IDC_PHELMOR_LOG_NAME, 78, 51, 400, 10, WS_VISIBLE, 0},
    {WC_EDIT, u"", IDC_PHELMOR_EDIT, 78, 63, 491, 18,
     ES_MULTILINE | ES_AUTOVSCROLL | WS_BORDER | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 0},
};
// The item count comes from the array itself, so a row added to kItems is counted without a change
// here.
const platform::ui::DialogTemplate kForm = {
    kFormStyle, 0, 0, 0, 574, 298, u"", u"굴림", 9, kItems, sizeof kItems / sizeof kItems[0]};
// Registration happens while the plug-in's static objects are built, before a view asks for
// IDD_PHELMOR_FORM in its constructor.
const platform::ResourceRegistration kFormResource(RT_DIALOG, MAKEINTRESOURCE(IDD_PHELMOR_FORM), &kForm, sizeof kForm);

// Toolbar 3500 (version 1, 16 x 16 buttons, item count, then the commands; 0
// is a separator). The label-print view of the plug-in loads it as well.
const WORD kToolBar[] = {1,   16,  16,  20,  987, 558, 542, 352, 57603, 0,   57607, 899,
                         434, 787, 597, 670, 317, 0,   428, 481, 267,   571, 715,   572};
// Four header words and twenty entries, separators counted too. A command added to the bar changes
// three places: the list, its fourth word and the 20 here.
static_assert(sizeof kToolBar / sizeof kToolBar[0] == 4 + 20, "the toolbar's item count");
const platform::ResourceRegistration kToolBarResource(RT_TOOLBAR, MAKEINTRESOURCE(IDR_PHELMOR_TOOLBAR), kToolBar,
                                                      sizeof kToolBar);

// Captions of the task panel's groups and items.
const platform::StringResource kStrings[] = {
    {IDS_PHELMOR_GROUP_QT, u"QT 코드 마법사"},   {IDS_PHELMOR_ITEM_DESIGNER, u"QT 디자인 에디터"},
    {IDS_PHELMOR_GROUP_SERVICE, u"고객 서비스"}, {IDS_PHELMOR_ITEM_DOWNLOAD, u"다운로드"},
    {IDS_PHELMOR_ITEM_MANUAL, u"사용방법"},      {IDS_PHELMOR_ITEM_CUSTOMER, u"고객정보"},
};
const platform::StringTableRegistration kStringTable(kStrings, sizeof kStrings / sizeof kStrings[0]);

// The items' icons (resources 2139, 144, 139, 134): 32 x 32 icon files of one
// colour each, made when the plug-in loads.
std::vector<BYTE> MakeIconFile(COLORREF colour) { return platform::ui::MakeSolidIconFile(colour, 32); }
const std::vector<BYTE> kIconDesigner = MakeIconFile(RGB(0x2B, 0x6C, 0xB0));
const std::vector<BYTE> kIconDownload = MakeIconFile(RGB(0x3C, 0x9A, 0x3C));
const std::vector<BYTE> kIconManual = MakeIconFile(RGB(0xD8, 0x8A, 0x1C));
const std::vector<BYTE> kIconCustomer = MakeIconFile(RGB(0x9A, 0x3C, 0x9A));
// Has to stay below the four icon vectors. Objects of one source file are initialized in the order
// they are written, and this table takes their data pointers and sizes at that moment; placed
// above them it would read vectors that are not built yet.
const platform::ResourceRegistration kIconResources[] = {
    {RT_GROUP_ICON, MAKEINTRESOURCE(2139), kIconDesigner.data(), static_cast<DWORD>(kIconDesigner.size())},
    {RT_GROUP_ICON, MAKEINTRESOURCE(144), kIconDownload.data(), static_cast<DWORD>(kIconDownload.size())},
    {RT_GROUP_ICON, MAKEINTRESOURCE(139), kIconManual.data(), static_cast<DWORD>(kIconManual.size())},
    {RT_GROUP_ICON, MAKEINTRESOURCE(134), kIconCustomer.data(), static_cast<DWORD>(kIconCustomer.size())},
};

// Ties one link of the panel together: id is both the string id of the caption and the id a click
// reports, image is the slot in the image manager, and icon is the resource put in that slot.
struct PanelItem {
  int id;
  int image;
  UINT icon;
};
// The array has room for three items, and count says how many are filled in. The QT group uses
// one, so its other two are zeros and must not be read; a fourth item needs a larger array.
struct PanelGroup {
  int id;
  PanelItem items[3];
  int count;
};
// Image slots are shared by the groups, so the numbers 0, 13, 8 and 3 must stay different from
// each other, or one icon would replace another.
const PanelGroup kGroups[] = {
    {IDS_PHELMOR_GROUP_QT, {{IDS_PHELMOR_ITEM_DESIGNER, 0, 2139}}, 1},
    {IDS_PHELMOR_GROUP_SERVICE,
     {{IDS_PHELMOR_ITEM_DOWNLOAD, 13, 144}, {IDS_PHELMOR_ITEM_MANUAL, 8, 139}, {IDS_PHELMOR_ITEM_CUSTOMER, 3, 134}},
     3},
};

const char16_t kApkFilter[] = u"Excel File(*.xls;*.xlsx)|*.xls;*.xlsx|All Files(*.*)|*.exe||";
const char16_t kSection[] = u"Settings";
constexpr size_t kTextMax = 259;  // texts of 260 characters with their end

// The buffer starts as zeros, so an id that loads nothing gives an empty caption. Text beyond 255
// characters does not fit.
CString LoadCaption(UINT id) {
  TCHAR text[256] = {};
  AfxLoadString(id, text, 256);
  return CString(text);
}

// Shortens and never refuses: 300 units come back as the first 259, shorter text comes back
// unchanged. Settings, box texts, serials and models go through it before they are kept.
std::u16string Cut(std::u16string text) {
  if (text.size() > kTextMax) text.resize(kTextMax);
  return text;
}

std::u16string Trimmed(const std::u16string& text) {
  const size_t b = text.find_first_not_of(u" \t\r\n");
  // Text of blanks alone ends here, so the search from the end below is sure to find something.
  // For two blanks, "ab" and one blank, b is 2 and e is 3, which gives a length of 2.
  if (b == std::u16string::npos) return {};
  const size_t e = text.find_last_not_of(u" \t\r\n");
  return text.substr(b, e - b + 1);
}

}  // namespace

// Lets the class returned by VEXA_FrameViewClass create the view by itself, which is why the
// constructor takes no arguments.
IMPLEMENT_DYNCREATE(CPhelmorDlg, CDbBaseFormView)

CPhelmorDlg::CPhelmorDlg() : CDbBaseFormView(IDD_PHELMOR_FORM) {
  // The reports get this view back as their context pointer, so a capture must not outlive the
  // view. Set here, before a start is possible.
  m_capture.SetReports(this, &CPhelmorDlg::OnCaptureStateReport, &CPhelmorDlg::OnCaptureRecordsReport);
}

CPhelmorDlg::~CPhelmorDlg() {
  // Covers a view that goes away without passing through CloseDown. The flag falls first, so
  // reports made during the stop find the view no longer live.
  m_bLive = false;
  m_capture.Stop(nullptr);
}

// Only keeps the two values from the frame; the controls are built in OnInitialUpdate, when the
// window exists.
int CPhelmorDlg::CreateView(DWORD module, int value) {
  m_dwModule = module;
  m_nHostValue = value;
  return 0;
}

void CPhelmorDlg::OnFilePrintPreview() {
  if (CPrintPreviewWnd::Open(this)) return;
  TCHAR text[256] = {};
  // The fixed text is for a string table without this entry, so that the message box is not empty.
  if (!AfxLoadString(AFX_IDP_COMMAND_FAILURE, text, 256)) tcscpy(text, u"Command failed.");
  AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

BOOL CPhelmorDlg::OnPreparePrinting(CPrintInfo* info) {
  // Nothing is printed from this view.
  (void)info;
  // FALSE makes the framework give up the print job before it starts.
  return FALSE;
}

// Attaches the controls that the form template creates. The browse boxes, the label, the grid and
// the panel are missing here because they are created in code and attach themselves.
void CPhelmorDlg::DoDataExchange(CDataExchange* dx) {
  CDbBaseFormView::DoDataExchange(dx);
  DDX_Control(dx, IDC_PHELMOR_DEVICES, m_listDevices);
  DDX_Control(dx, IDC_PHELMOR_REFRESH, m_btnRefresh);
  DDX_Control(dx, IDC_PHELMOR_LOGCAT, m_btnLogcat);
  DDX_Control(dx, IDC_PHELMOR_SAVE_FILE, m_btnSave);
  DDX_Control(dx, IDC_PHELMOR_EDIT, m_editLog);
}

BOOL CPhelmorDlg::PreTranslateMessage(MSG* msg) {
  // The high bit of GetKeyState says that Ctrl is down now; the low bit is only its toggle state.
  if (msg && msg->message == WM_KEYDOWN && (::GetKeyState(VK_CONTROL) & 0x8000)) {
    // wParam is a virtual key code, so the capital letter matches whatever Shift and Caps Lock
    // say. Other keys give 0 and go on to the base class.
    const UINT code = msg->wParam == 'C' ? WM_COPY : msg->wParam == 'V' ? WM_PASTE : 0;
    if (code) {
      if (HWND focus = ::GetFocus()) {
        ::SendMessage(focus, code, 0, 0);
        // The focused window has done its copy or paste by now, because SendMessage waits. TRUE
        // ends the handling of the key, so the control does not see it and act a second time.
        return TRUE;
      }
    }
  }
  return CDbBaseFormView::PreTranslateMessage(msg);
}

void CPhelmorDlg::OnInitialUpdate() {
  CDbBaseFormView::OnInitialUpdate();
  // A repeated initial update must not create the controls again. CloseDown reads the same flag to
  // know whether there are loaded settings to save.
  if (m_bSetUp) return;
  m_bSetUp = true;

  m_szExeDir = platform::ProgramFolderW();
  // Without shared data the view still works: FindAdbPath and StartStopLogcat test m_pSettings
  // before they use it.
  if (SharedWnds_s* shared = GetSharedWnds()) {
    m_pSettings = shared->config_data;
    m_pDocument = shared->doc;
  }
  // Must come before CreateBrowseBoxes, which shows the loaded SDK and NDK folders.
  LoadLogcatSettings();
  // Joined without a separator in between, so the program folder has to end with one.
  m_szLogsDir = m_szExeDir + u"logs\\";
  if (!DIRECTORYEXISTS_W(m_szLogsDir.c_str())) GfxCreateDirs(m_szLogsDir.c_str(), FALSE, 0);

  if (m_wndToolBar.CreateToolBar(0x50402810, this, IDC_PHELMOR_TOOLBAR) &&
      m_wndToolBar.LoadToolBar(IDR_PHELMOR_TOOLBAR)) {
    // Print is the one command of the bar this view answers.
    if (CXTPControls* controls = m_wndToolBar.GetControls())
      for (int i = 0; i < controls->GetCount(); ++i)
        if (CXTPControl* c = controls->GetAt(i)) c->SetEnabled(c->GetID() == ID_FILE_PRINT);
  }
  CreateTaskPanel();
  CreateBrowseBoxes();

  CRect client;
  GetClientRect(&client);
  // A first size only; LayoutLogcatView at the end moves the grid to its real place.
  const CRect gridRect(120, 80, client.right - 25, client.bottom - 85);
  m_wndGrid.Create(WS_CHILD | WS_VISIBLE, gridRect, this, IDC_PHELMOR_GRID);

  UpdateData(FALSE);
  // The file-name label takes the place of its marker.
  CRect place(120, 85, 700, 101);
  // The rectangle is read while the marker still exists, and the marker is gone before the label
  // takes its id, so the id belongs to one window.
  if (HWND marker = ::GetDlgItem(m_hWnd, IDC_PHELMOR_LOG_NAME)) {
    ::GetWindowRect(marker, &place);
    // GetWindowRect answers in screen coordinates, but a child window is placed in those of its
    // parent.
    ScreenToClient(&place);
    ::DestroyWindow(marker);
  }
  if (m_wndLogName.Create(place, this, IDC_PHELMOR_LOG_NAME, 0x20)) m_wndLogName.SetText(u"Static", FALSE);
  DragAcceptFiles(TRUE);
  // Set after the controls have been created; CloseDown clears it before it stops the capture.
  m_bLive = true;
  // Size messages that came earlier found no panel or grid to move, so the layout is done once
  // here.
  LayoutLogcatView();
}

void CPhelmorDlg::CreateTaskPanel() {
  if (!m_wndTaskPanel.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, PHELMOR_PANEL_WIDTH, 300), this, IDC_PHELMOR_TASKPANEL))
    return;
  // Sends the panel's notifications to this view, where WindowProc passes them to
  // OnTaskPanelNotify. Without it a click on a link would not arrive there.
  m_wndTaskPanel.m_hNotifyWnd = m_hWnd;
  m_wndTaskPanel.SetIconSize(CSize(64, 64));
  m_wndTaskPanel.Reposition();
  CXTPImageManager* images = m_wndTaskPanel.GetImageManager();
  for (const PanelGroup& g : kGroups) {
    CXTPTaskPanelGroup* group = m_wndTaskPanel.AddGroup(g.id);
    // A group that could not be made is left out with its items; the others still appear.
    if (!group) continue;
    group->SetCaption(LoadCaption(static_cast<UINT>(g.id)));
    for (int i = 0; i < g.count; ++i) {
      // The id given here is the one RunViewerCommand receives after a click.
      if (CXTPTaskPanelGroupItem* item = group->AddLinkItem(g.items[i].id, g.items[i].image))
        item->SetCaption(LoadCaption(static_cast<UINT>(g.items[i].id)));
      if (images) images->SetIcon(g.items[i].icon, static_cast<UINT>(g.items[i].image));
    }
  }
  m_wndTaskPanel.SetBehaviour(xtpTaskPanelBehaviourList);
  // GetAt(0) needs at least one group, and every AddGroup above may have failed. Only the first
  // group is opened by this call.
  if (m_wndTaskPanel.GetGroupCount() > 0) m_wndTaskPanel.ExpandGroup(m_wndTaskPanel.GetAt(0), TRUE);
  m_wndTaskPanel.AllowDrag(TRUE);
  m_wndTaskPanel.SetFocusedItem(nullptr);
}

void CPhelmorDlg::CreateBrowseBoxes() {
  struct Box {
    CXTPBrowseEdit* box;
    int id;
    bool folder;
  };
  // One row per box keeps the member, the marker's id and the kind of picker together; true stands
  // for a folder picker, false for a file picker.
  const Box boxes[] = {{&m_editSdk, IDC_PHELMOR_SDK_DIR, true},
                       {&m_editNdk, IDC_PHELMOR_NDK_DIR, true},
                       {&m_editApk, IDC_PHELMOR_APK_FILE, false}};
  for (const Box& b : boxes) {
    // Used as it stands when the form has no marker for this box.
    CRect place(200, 8, 500, 28);
    if (HWND marker = ::GetDlgItem(m_hWnd, b.id)) {
      ::GetWindowRect(marker, &place);
      ScreenToClient(&place);
      ::DestroyWindow(marker);
    }
    // A box that fails is skipped and keeps no window. BoxText then returns the loaded setting for
    // it, so closing the view does not wipe that setting.
    if (!b.box->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, place, this, static_cast<UINT>(b.id))) continue;
    if (b.folder) {
      b.box->SetBrowseStyle(BES_XTP_CHOOSEDIR);
    } else {
      b.box->SetBrowseStyle(BES_XTP_CHOOSEFILE);
      b.box->SetDlgOpenFile(TRUE);
      b.box->SetDlgDefExt(u"xlsx");
      b.box->SetDlgFilter(kApkFilter);
    }
  }
  // The boxes start with the stored folders, so CloseDown reads the same text back if the user
  // changes nothing.
  m_editSdk.SetPath(m_szSdkDir.c_str());
  m_editNdk.SetPath(m_szNdkDir.c_str());
}

void CPhelmorDlg::OnSize(UINT type, int cx, int cy) {
  CDbBaseFormView::OnSize(type, cx, cy);
  LayoutLogcatView();
}

// The panel keeps its fixed width at the left edge and the grid takes the rest. MoveWindow wants a
// height, not a bottom edge: with a client height of 600 and a grid top of 100, the grid gets 499
// and leaves one pixel row free below it.
void CPhelmorDlg::LayoutLogcatView() {
  // Size messages can come while the window or its children do not exist, so each window is tested
  // before it is moved.
  if (!m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  if (m_wndTaskPanel.GetSafeHwnd()) m_wndTaskPanel.MoveWindow(rc.left, rc.top, PHELMOR_PANEL_WIDTH, rc.bottom - rc.top);
  if (m_wndGrid.GetSafeHwnd())
    m_wndGrid.MoveWindow(rc.left + PHELMOR_PANEL_WIDTH, PHELMOR_GRID_TOP, rc.right - (rc.left + PHELMOR_PANEL_WIDTH),
                         rc.bottom - (PHELMOR_GRID_TOP + 1));
}

// The receiver of a drop owns its memory and has to release it, whatever it does with the files.
void CPhelmorDlg::OnDropFiles(HDROP drop) { DragFinish(drop); }

LRESULT CPhelmorDlg::OnTaskPanelNotify(WPARAM wParam, LPARAM lParam) {
  // Only the click below uses the pointer, and only after a null test, so the cast does no harm
  // for notifications that carry something else.
  auto* item = reinterpret_cast<CXTPTaskPanelItem*>(lParam);
  switch (wParam) {
    case XTP_TPN_CLICK:
      if (item) RunViewerCommand(item->GetID());
      return 0;
    case XTP_TPN_RCLICK:
      return 1;
    default:
      return 0;
  }
}

void CPhelmorDlg::RunViewerCommand(int id) {
  if (id == IDS_PHELMOR_ITEM_DESIGNER)
    SendNotifyMsgToMainFrame(VEXA_MF_VIEW_EVENT, 97, 0, 0, u"", u"", nullptr, 0, 0, nullptr, nullptr, 0);
}

BOOL CPhelmorDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case IDC_PHELMOR_REFRESH:
      // A button sends other notifications under the same id, such as focus changes; those are
      // taken as handled but start nothing.
      if (HIWORD(wParam) == BN_CLICKED) RefreshDevices();
      return TRUE;
    case IDC_PHELMOR_LOGCAT:
      if (HIWORD(wParam) == BN_CLICKED) StartStopLogcat();
      return TRUE;
    case IDC_PHELMOR_SAVE_FILE:
      return TRUE;
    case ID_FILE_PRINT_PREVIEW:
      OnFilePrintPreview();
      return TRUE;
    case ID_FILE_PAGE_SETUP:
      OnFilePageSetup();
      return TRUE;
    default:
      break;
  }
  return CDbBaseFormView::OnCommand(wParam, lParam);
}

LRESULT CPhelmorDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == XTPWM_TASKPANEL_NOTIFY) return OnTaskPanelNotify(wParam, lParam);
  if (message == PostedMessageId()) {
    // This runs on the window's own thread, so the posted work may touch the controls.
    DrainPosted();
    return 0;
  }
  // Catches a window that is destroyed without our DestroyWindow, for instance together with its
  // parent. It comes before the base class, while the child boxes still exist and their text can
  // be read.
  if (message == WM_DESTROY) CloseDown(false);
  return CDbBaseFormView::WindowProc(message, wParam, lParam);
}

BOOL CPhelmorDlg::DestroyWindow() {
  // Runs while the window is still whole, so messages can be handled during the stop. The
  // WM_DESTROY that follows finds m_bSaved set and returns at once.
  CloseDown(true);
  return CDbBaseFormView::DestroyWindow();
}

void CPhelmorDlg::CloseDown(bool pump) {
  if (m_bSaved) return;
  // Set before the stop, not after the save: the messages pumped below could lead back into this
  // method, and the second call must leave.
  m_bSaved = true;
  // A running capture ends as the stop command ends it, without the question;
  // nothing it still reports reaches the window. Closed by DestroyWindow, the
  // window's thread goes on with its messages meanwhile.
  m_bLive = false;
  if (pump)
    m_capture.Stop([] { platform::ui::PumpMessages(); });
  else
    m_capture.Stop(nullptr);
  {
    // Done after the stop, so that reports queued up to the capture's end are dropped too. The
    // queue is shared between threads and is touched under its lock.
    std::lock_guard<std::mutex> lock(m_postLock);
    m_posted.clear();
  }
  // A view that was never set up has not loaded its settings; saving them would put empty texts
  // over the stored ones.
  if (m_bSetUp) {
    m_szApkPath = BoxText(m_editApk, m_szApkPath);
    m_szSdkDir = BoxText(m_editSdk, m_szSdkDir);
    m_szNdkDir = BoxText(m_editNdk, m_szNdkDir);
    SaveLogcatSettings();
  }
}

std::u16string CPhelmorDlg::BoxText(CXTPBrowseEdit& box, const std::u16string& fallback) {
  // No window means the box was not created or is already gone; the value known so far is kept.
  if (!box.GetSafeHwnd()) return fallback;
  return Cut(static_cast<const TCHAR*>(box.GetPath()));
}

// ---- settings -------------------------------------------------------------------------------

void CPhelmorDlg::LoadLogcatSettings() {
  auto& p = platform::AppProfile();
  // A missing key gives an empty text, and a value too long for the limit is shortened on the way
  // in.
  m_szSdkDir = Cut(p.GetProfileString(kSection, u"APP-AndroidSdkDir", u""));
  m_szNdkDir = Cut(p.GetProfileString(kSection, u"APP-AndroidNdkDir", u""));
  m_szApkPath = Cut(p.GetProfileString(kSection, u"APP-ApkFile", u""));
  m_strLastSelected = Cut(p.GetProfileString(kSection, u"APP-LastSelectedDeviceId", u""));
  m_strDeviceId = Cut(p.GetProfileString(kSection, u"APP-LastDeviceId", u""));
  m_strModelId = Cut(p.GetProfileString(kSection, u"APP-LastAppModelId", u""));
  m_strJarPath = Cut(p.GetProfileString(kSection, u"APP-JarFile", u""));
  // These two switches are read only; SaveLogcatSettings leaves them in the profile as they are.
  m_nTombstoneOn = static_cast<int>(p.GetProfileInt(kSection, u"APP-TombstoneLogCheck", 0));
  m_nImageCaptureOn = static_cast<int>(p.GetProfileInt(kSection, u"APP-DeviceImageCaptureOn", 0));
}

void CPhelmorDlg::SaveLogcatSettings() {
  auto& p = platform::AppProfile();
  p.WriteProfileString(kSection, u"APP-ApkFile", m_szApkPath.c_str());
  p.WriteProfileString(kSection, u"APP-JarFile", m_strJarPath.c_str());
  p.WriteProfileString(kSection, u"APP-AndroidSdkDir", m_szSdkDir.c_str());
  p.WriteProfileString(kSection, u"APP-AndroidNdkDir", m_szNdkDir.c_str());
  p.WriteProfileString(kSection, u"APP-ApkFile", m_szApkPath.c_str());
  // Written without outer blanks and line ends, so "SER1" with a trailing line feed is stored as
  // plain "SER1".
  p.WriteProfileString(kSection, u"APP-LastDeviceId", Trimmed(m_strDeviceId).c_str());
  // Set by StartStopLogcat when a capture starts, and handed to the device lookup by
  // RefreshDevices.
  p.WriteProfileString(kSection, u"APP-LastSelectedDeviceId", m_strLastSelected.c_str());
  p.WriteProfileString(kSection, u"APP-LastAppModelId", m_strModelId.c_str());
}

// ---- adb and devices ------------------------------------------------------------------------

bool CPhelmorDlg::FindAdbPath(bool useSettings) {
  // The shared SDK folder is only a substitute: it is taken when this view has none, the caller
  // allows it and the folder exists.
  if (m_szSdkDir.empty() && useSettings && m_pSettings && m_pSettings->android_sdk_dir[0] &&
      DIRECTORYEXISTS_W(m_pSettings->android_sdk_dir))
    m_szSdkDir = Cut(m_pSettings->android_sdk_dir);
  // The lookup gets the address of m_szSdkDir because it may change it. With no folder set and adb
  // under util\platform-tools of the program folder, m_szSdkDir comes back as that util folder.
  m_szAdbPath = phelmor::FindAdbProgram(&m_szSdkDir, m_szExeDir);
  return !m_szAdbPath.empty();
}

void CPhelmorDlg::RefreshDevices() {
  if (m_listDevices.GetSafeHwnd()) m_listDevices.ResetContent();
  FindAdbPath(true);
  // Zeroed, so a lookup that fills in nothing leaves serial and model empty instead of keeping the
  // previous device.
  TCHAR serial[MAX_PATH] = {}, model[MAX_PATH] = {};
  GfxCheckAndroidDevices(nullptr, &m_listDevices, m_szAdbPath.c_str(), serial, model, m_strLastSelected.c_str());
  m_szSerial = Cut(serial);
  m_szModel = Cut(model);
}

// Returns the number of rows, not the chosen index, and sets m_szSerial and m_szModel on the way.
// Without a list window it returns 0 and leaves both as they were.
int CPhelmorDlg::GetSelectedDevice() {
  if (!m_listDevices.GetSafeHwnd()) return 0;
  const int count = m_listDevices.GetCount();
  const int sel = m_listDevices.GetCurSel();
  std::u16string text;
  if (sel >= 0) {
    text = m_listDevices.GetText(sel);
  } else {
    // With no row chosen, the window text of the list is split instead.
    text = m_listDevices.GetWindowText();
  }
  // A row "SER1/Pixel" gives the serial "SER1" and the model "Pixel". Without a slash, find
  // returns npos, so the whole text becomes the serial and the model is empty.
  const size_t slash = text.find(u'/');
  m_szSerial = Cut(text.substr(0, slash));
  m_szModel = slash == std::u16string::npos ? std::u16string() : Cut(text.substr(slash + 1));
  return count;
}

int CPhelmorDlg::PullTombstones() {
  // The names of the pulled files are built from the log path, so there must be one. The flag
  // turns away a second call made while a pull is still running.
  if (m_szLogPath.empty() || m_bPulling) return 0;
  m_bPulling = true;
  const int pulled = phelmor::PullTombstoneFiles(m_szAdbPath, m_szSerial, m_szLogPath, m_nBootCount);
  m_bPulling = false;
  // Kept for the start question, which shows this number.
  m_nLastPulled = pulled;
  return pulled;
}

void CPhelmorDlg::StartStopLogcat() {
  // A click that arrives while a stop is still under way is dropped.
  if (m_bStopping) return;
  if (m_capture.IsRunning()) {
    StopLogcatCapture(true);
    return;
  }
  // Comes first because it sets the serial and model that the check and the file names below use.
  const int count = GetSelectedDevice();
  // One moment is taken for the whole start, so the log and the timing file carry the same time in
  // their names. m_fnLocalNow, when set, replaces the system clock.
  if (m_fnLocalNow)
    m_fnLocalNow(&m_startTime);
  else
    ::GetLocalTime(&m_startTime);
  // A serial reaches adb as an argument and the file names: only the
  // characters of real device serials pass.
  if (count > 0 && !m_szSerial.empty() && m_szSerial[0] != u'*' && !phelmor::IsSafeDeviceSerial(m_szSerial)) {
    // The button is a plain BS_CHECKBOX, which does not change its own state; it looks pressed
    // only when the code sets the check.
    m_btnLogcat.SetCheck(0);
    ::MessageBox(m_hWnd, phelmor::RefusedSerialMessage(m_szSerial).c_str(), u"ERROR",
                 MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return;
  }
  // Model "Pixel" and serial "SER1" started on 17 December 2026 at 07:33:52 give
  // Pixel_SER1_20261217_073352.txt; the timing file adds "_time.csv" to that whole name.
  const std::u16string logName = phelmor::MakeLogName(m_szModel, m_szSerial, m_startTime);
  m_szLogPath = m_szLogsDir + logName;
  m_szTimingPath = phelmor::MakeTimingPath(m_szLogsDir, logName);

  // Cleared so that a start without a pull does not show the count of an earlier one.
  m_nLastPulled = 0;
  if (count > 0 && m_nTombstoneOn) {
    // The pull puts the boot number into its file names, so it must be 0 before the call, which
    // gives names with "_0000".
    m_nBootCount = 0;
    PullTombstones();
    m_nTombstoneCount = 0;
  }
  // The start question shows how many tombstones the pull just fetched.
  const std::u16string crash = m_bCrashSuspect ? u"TRUE(may be crashed)" : u"FALSE";
  std::u16string question;
  // Without settings the period is 0, which is outside 1 to 999, so the question says that image
  // capture is disabled.
  const int period = m_pSettings ? m_pSettings->img_capture_time : 0;
  if (m_nImageCaptureOn && period >= 1 && period <= 999)
    question = platform::StrFormatT(
        u"Start Android Log Cat ?\n----------------------\n-> Device : %s\n-> Device Model : %s\nCapture Time : %d "
        u"seconds(first log-cat received)\n------------------\nCurrent Tombstone's Log count = %d\nTime Parsing : "
        u"%s\n------------\n\nLog file = %s",
        m_szSerial.c_str(), m_szModel.c_str(), period, m_nLastPulled, crash.c_str(), m_szLogPath.c_str());
  else
    question = platform::StrFormatT(
        u"Start Android Log Cat ?\n----------------------\n-> Device : %s\n-> Device Model : %s\nImage Capture : "
        u"Disabled\n------------------\nCurrent Tombstone's Log count = %d\nTime Parsing : %s\n------------\n\nLog "
        u"file = %s",
        m_szSerial.c_str(), m_szModel.c_str(), m_nLastPulled, crash.c_str(), m_szLogPath.c_str());

  if (count <= 0) {
    m_btnLogcat.SetCheck(0);
    ::MessageBox(m_hWnd,
                 u"No connected android devices\n\nPlease connect android device in USB port\n> and then click "
                 u"refresh button",
                 u"ERROR", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return;
  }
  if (::MessageBox(m_hWnd, question.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // An earlier lookup may have filled this folder from the shared settings or from the place where
  // adb was found. If it is still empty, the start ends without a message.
  if (m_szSdkDir.empty()) {
    m_btnLogcat.SetCheck(0);
    return;
  }
  // back() needs a text that is not empty, which the return above ensures. "C:\sdk" becomes
  // "C:\sdk\", while a folder that ends in either slash stays as it is.
  if (m_szSdkDir.back() != u'\\' && m_szSdkDir.back() != u'/') m_szSdkDir += u'\\';
  // The question box handled messages while it was open, so adb and the chosen device are read
  // again right before the start.
  FindAdbPath(true);
  GetSelectedDevice();
  // A serial that begins with '*' passed the earlier check without a message; it is stopped here,
  // as is an empty one.
  if (!m_szAdbPath.empty() && !m_szSerial.empty() && m_szSerial[0] != u'*' && phelmor::IsSafeDeviceSerial(m_szSerial)) {
    m_btnLogcat.SetCheck(1);
    // Remembered for the next device lookup and for the settings saved at closing.
    m_strLastSelected = m_szSerial;
    if (m_editLog.GetSafeHwnd()) m_editLog.SetWindowText(u"");
    StartLogcatCapture();
  } else {
    m_btnLogcat.SetCheck(0);
  }
}

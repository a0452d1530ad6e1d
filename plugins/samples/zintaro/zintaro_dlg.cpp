// The sample form view of Zintaro: a task panel and a web view.
#include "zintaro_dlg.h"

#include <cstring>
#include <vector>

#include "app_run_setting.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/base/tchar.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/loadimage.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/print.h"
#include "platform/ui/shell.h"
#include "platform/ui/view.h"
#include "search_condition.h"
#include "str_webapi.h"
#include "vexa_codes.h"
#include "vexa_frame.h"

namespace {

// Form 3007: the reused lottery form, here with a title and two buttons; the
// file field (3037) is a browse edit made by the view.
const platform::ui::DialogItemTemplate kItems[] = {
    {WC_STATIC, u"DIALOG SAMPLE", 3030, 90, 7, 120, 10, SS_LEFT | WS_VISIBLE, 0},
    {WC_BUTTON, u"Open", IDC_ZINTARO_BUTTON1, 330, 5, 40, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0},
    {WC_BUTTON, u"Close", IDC_ZINTARO_BUTTON2, 374, 5, 40, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0},
};
const platform::ui::DialogTemplate kForm = {
    WS_CHILD, 0, 0, 0, 420, 320, u"", nullptr, 0, kItems, sizeof kItems / sizeof kItems[0]};
const platform::ResourceRegistration kFormResource(RT_DIALOG, MAKEINTRESOURCE(IDD_ZINTARO_FORM), &kForm, sizeof kForm);

// Toolbar 3500: version 1, 16x15 images, print, direct print, preview, page setup.
const WORD kToolBar[] = {
    1, 16, 15, 5, ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, 0, ID_FILE_PRINT_PREVIEW, ID_FILE_PAGE_SETUP};
// The fourth word of kToolBar, 5, counts the entries after it including the 0 that makes the
// separator. It must be changed together with the list.
const platform::ResourceRegistration kToolBarResource(RT_TOOLBAR, MAKEINTRESOURCE(IDR_ZINTARO_TOOLBAR), kToolBar,
                                                      sizeof kToolBar);

// Captions of the task panel's groups and items.
const platform::StringResource kStrings[] = {
    {IDS_ZINTARO_GROUP_QT, u"QT 코드 마법사"},   {IDS_ZINTARO_ITEM_DESIGNER, u"QT 디자인 에디터"},
    {IDS_ZINTARO_GROUP_SERVICE, u"고객 서비스"}, {IDS_ZINTARO_ITEM_FIRMWARE, u"펌웨어 다운로드"},
    {IDS_ZINTARO_ITEM_MANUAL, u"사용방법"},      {IDS_ZINTARO_ITEM_CUSTOMER, u"고객정보"},
};
const platform::StringTableRegistration kStringTable(kStrings, sizeof kStrings / sizeof kStrings[0]);

// The items' icons (resources 2139, 144, 139, 134): 16 x 16 icon files of one
// colour each, made once when the plug-in loads.
std::vector<BYTE> MakeIconFile(COLORREF colour) { return platform::ui::MakeSolidIconFile(colour, 16); }
const std::vector<BYTE> kIconDesigner = MakeIconFile(RGB(0x2B, 0x6C, 0xB0));
const std::vector<BYTE> kIconFirmware = MakeIconFile(RGB(0x3C, 0x9A, 0x3C));
const std::vector<BYTE> kIconManual = MakeIconFile(RGB(0xD8, 0x8A, 0x1C));
const std::vector<BYTE> kIconCustomer = MakeIconFile(RGB(0x9A, 0x3C, 0x9A));
// Takes pointers into the vectors above, so they must be defined first: objects in one source file
// are initialised in order of definition. The vectors are const, so the pointers stay valid.
const platform::ResourceRegistration kIconResources[] = {
    {RT_GROUP_ICON, MAKEINTRESOURCE(2139), kIconDesigner.data(), static_cast<DWORD>(kIconDesigner.size())},
    {RT_GROUP_ICON, MAKEINTRESOURCE(144), kIconFirmware.data(), static_cast<DWORD>(kIconFirmware.size())},
    {RT_GROUP_ICON, MAKEINTRESOURCE(139), kIconManual.data(), static_cast<DWORD>(kIconManual.size())},
    {RT_GROUP_ICON, MAKEINTRESOURCE(134), kIconCustomer.data(), static_cast<DWORD>(kIconCustomer.size())},
};

// id serves three purposes: the caption's string resource, the id a click reports and the key of
// the icon in the image manager. icon is the resource the picture is loaded from and may differ
// from id.
struct PanelItem {
  int id;
  int image;
  UINT icon;
};
// items has room for three. Only the first count entries are used; the rest are zero and must not
// be added to the panel. A fourth item needs a larger array.
struct PanelGroup {
  int id;
  PanelItem items[3];
  int count;
};
const PanelGroup kGroups[] = {
    {IDS_ZINTARO_GROUP_QT, {{IDS_ZINTARO_ITEM_DESIGNER, 0, 2139}}, 1},
    {IDS_ZINTARO_GROUP_SERVICE,
     {{IDS_ZINTARO_ITEM_FIRMWARE, 13, 144}, {IDS_ZINTARO_ITEM_MANUAL, 8, 139}, {IDS_ZINTARO_ITEM_CUSTOMER, 3, 134}},
     3},
};

const char16_t kFileFilter[] = u"Excel File(*.xls;*.xlsx)|*.xls;*.xlsx|All Files(*.*)|*.exe||";

// The sample's start page: path keyword "apps/zintaro" of the web API.
const char16_t kStartPageKeyword[] = u"apps/zintaro";

// The buffer starts zeroed, so a string that isn't found gives an empty caption. Captions are cut
// at 255 characters.
CString LoadCaption(UINT id) {
  TCHAR text[256] = {};
  AfxLoadString(id, text, 256);
  return CString(text);
}

// Looks only at the last dot, and only if it comes after the last separator: "C:\a.xls\data" is
// refused because its dot belongs to the folder. Case is ignored, so "list.XLSX" passes, while
// "list." has an empty extension and fails.
bool IsAcceptedExtension(const std::u16string& path) {
  const size_t dot = path.find_last_of(u'.');
  const size_t sep = path.find_last_of(u"\\/");
  if (dot == std::u16string::npos || (sep != std::u16string::npos && dot < sep)) return false;
  const std::u16string ext = path.substr(dot + 1);
  for (const char16_t* ok : {u"xlsx", u"xls", u"csv", u"txt"})
    if (tcsicmp(ext.c_str(), ok) == 0) return true;
  return false;
}

}  // namespace

IMPLEMENT_DYNCREATE(CZintaroDlg, CDbBaseFormView)

CZintaroDlg::CZintaroDlg() : CDbBaseFormView(IDD_ZINTARO_FORM) {}
CZintaroDlg::~CZintaroDlg() = default;

int CZintaroDlg::SetModuleValue(DWORD moduleId, int value) {
  SetModuelID(moduleId);
  m_nHostValue = value;
  return 0;
}

// Without settings or a base address the result is empty, and OnInitialUpdate then skips the
// navigation. With a base ending in /api, script type 3 and site 4, the result ends in
// /api/apps/zintaro.php?rsp=html&co=4.
std::u16string CZintaroDlg::MakeStartPage(const app_run_setting_s* settings) {
  if (!settings || !settings->web_api_url || !settings->web_api_url[0]) return {};
  char base[1024] = {};
  StrMakeScriptApiUrl(base, settings->web_api_url, kStartPageKeyword, settings->server_script_type, nullptr, nullptr,
                      nullptr);
  if (!base[0]) return {};
  // base is a narrow string, hence %hs in a wide format.
  return platform::StrFormatW(u"%hs?rsp=html&co=%d", base, settings->site_idx);
}

// The layer's preview window; when it cannot start (no printer to lay the
// pages out on), the framework's command-failure message.
void CZintaroDlg::OnFilePrintPreview() {
  if (CPrintPreviewWnd::Open(this)) return;
  TCHAR text[256] = {};
  // The literal covers the case where no loaded resource has the message, so the box is not shown
  // empty.
  if (!AfxLoadString(AFX_IDP_COMMAND_FAILURE, text, 256)) tcscpy(text, u"Command failed.");
  AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

BOOL CZintaroDlg::OnPreparePrinting(CPrintInfo* info) {
  if (!info) return FALSE;
  // Set before DoPreparePrinting so that the print dialog gets the range. A count of 0 is passed
  // on as it is here and raised in OnBeginPrinting.
  info->SetMaxPage(static_cast<UINT>(m_nPageCount));
  return DoPreparePrinting(info);
}

void CZintaroDlg::OnBeginPrinting(CDC*, CPrintInfo* info) {
  // Runs after the dialog and before the first page. A count of 0 becomes 1, so a job still has a
  // page; a count of 3 stays 3.
  if (info) info->SetMaxPage(static_cast<UINT>(m_nPageCount < 1 ? 1 : m_nPageCount));
}

void CZintaroDlg::OnInitialUpdate() {
  CDbBaseFormView::OnInitialUpdate();
  // The framework may call this again for the same view. The flag keeps a second pass from
  // creating the children twice under the same ids, and it is set before any of them is created.
  if (m_bSetUp) return;
  m_bSetUp = true;
  // Toolbar, captions and icons are resources of the plug-in, so lookups are switched to its
  // module until this function returns.
  platform::ScopedResourceHandle resources(vexa_frame::Instance());

  if (search_condition_s* search = GetSearchCondition()) m_strSearchText = search->text1;
  if (SharedWnds_s* shared = GetSharedWnds()) {
    // Settings and main window are kept as pointers into the host's data, so they must outlive
    // this view. The search text above is copied.
    m_pSettings = shared->config_data;
    m_pHostMainWnd = shared->mainwnd;
  }

  if (m_wndToolBar.CreateToolBar(0x50402810, this, 0xE800)) m_wndToolBar.LoadToolBar(IDR_ZINTARO_TOOLBAR);

  if (m_wndTaskPanel.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, ZINTARO_PANEL_WIDTH, 300), this,
                            IDC_ZINTARO_TASKPANEL)) {
    m_wndTaskPanel.Reposition();
    CXTPImageManager* images = m_wndTaskPanel.GetImageManager();
    // Icons are stored under the item's id: resource 2139 goes in as 131. An icon added to the
    // tables needs both numbers.
    for (const PanelGroup& g : kGroups)
      for (int i = 0; i < g.count; ++i)
        if (images) images->SetIcon(g.items[i].icon, static_cast<UINT>(g.items[i].id));
    for (const PanelGroup& g : kGroups) {
      CXTPTaskPanelGroup* group = m_wndTaskPanel.AddGroup(g.id);
      if (!group) continue;
      group->SetCaption(LoadCaption(static_cast<UINT>(g.id)));
      for (int i = 0; i < g.count; ++i)
        if (CXTPTaskPanelGroupItem* item = group->AddLinkItem(g.items[i].id, g.items[i].image))
          item->SetCaption(LoadCaption(static_cast<UINT>(g.items[i].id)));
    }
    m_wndTaskPanel.SetBehaviour(xtpTaskPanelBehaviourList);
    if (m_wndTaskPanel.GetGroupCount() > 0) m_wndTaskPanel.ExpandGroup(m_wndTaskPanel.GetAt(0), TRUE);
    m_wndTaskPanel.AllowDrag(TRUE);
  }

  if (m_editFile.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(130, 28, 460, 48), this, IDC_ZINTARO_FILE)) {
    m_editFile.SetBrowseStyle(BES_XTP_CHOOSEFILE);
    m_editFile.SetDlgOpenFile(TRUE);
    m_editFile.SetDlgDefExt(u"xlsx");
    m_editFile.SetDlgFilter(kFileFilter);
  }
  // Relies on the two button ids being consecutive: 3045 + 0 and 3045 + 1.
  for (int i = 0; i < 2; ++i) m_btn[i].SubclassDlgItem(IDC_ZINTARO_BUTTON1 + i, this);

  if (m_webView.Create(0, 0, 500, 500, this, IDC_ZINTARO_WEBVIEW, WS_CHILD | WS_VISIBLE, u"TENVORY")) {
    // Set only when creation succeeded. OnSize and DestroyWindow use this handle to decide whether
    // there is a web view to handle.
    m_hWebView = m_webView.GetSafeHwnd();
    m_strStartPage = MakeStartPage(m_pSettings);
    if (!m_strStartPage.empty()) m_webView.Navigate(m_strStartPage.c_str());
  }

  UpdateData(FALSE);
  DragAcceptFiles(TRUE);
  CRect rc;
  GetClientRect(&rc);
  // Size messages that came before the children existed could not place them, so the layout is run
  // once by hand with the current client size.
  OnSize(SIZE_RESTORED, rc.Width(), rc.Height());
}

// Can run before OnInitialUpdate has made the children, hence the handle checks. At 700 x 500 the
// panel gets 120 x 500 and the web view 580 x 450. A view narrower than the panel gives the web
// view width 0, not a negative one.
void CZintaroDlg::OnSize(UINT type, int cx, int cy) {
  CDbBaseFormView::OnSize(type, cx, cy);
  if (m_wndTaskPanel.GetSafeHwnd()) m_wndTaskPanel.MoveWindow(0, 0, ZINTARO_PANEL_WIDTH, cy);
  if (m_hWebView && ::IsWindow(m_hWebView))
    m_webView.MoveWindow(ZINTARO_PANEL_WIDTH, ZINTARO_WEBVIEW_TOP,
                         cx > ZINTARO_PANEL_WIDTH ? cx - ZINTARO_PANEL_WIDTH : 0,
                         cy > ZINTARO_WEBVIEW_TOP ? cy - ZINTARO_WEBVIEW_TOP : 0);
}

// lParam carries the item and may be null, so it is tested before use. Only a click on the
// designer item is passed to the host; a right click is answered with 1, everything else with 0.
LRESULT CZintaroDlg::OnTaskPanelNotify(WPARAM wParam, LPARAM lParam) {
  auto* item = reinterpret_cast<CXTPTaskPanelItem*>(lParam);
  switch (wParam) {
    case XTP_TPN_CLICK:
      if (item && item->GetID() == IDS_ZINTARO_ITEM_DESIGNER)
        SendNotifyMsgToMainFrame(VEXA_MF_VIEW_EVENT, 97, 0, 0, u"", u"", nullptr, 0, 0, nullptr, nullptr, 0);
      return 0;
    case XTP_TPN_RCLICK: {
      POINT pt = {};
      ::GetCursorPos(&pt);
      if (item) (void)item->GetType();
      return 1;
    }
    default:
      return 0;
  }
}

LRESULT CZintaroDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Caught ahead of the base class, so the panel's return value is exactly what OnTaskPanelNotify
  // gives.
  if (message == XTPWM_TASKPANEL_NOTIFY) return OnTaskPanelNotify(wParam, lParam);
  return CDbBaseFormView::WindowProc(message, wParam, lParam);
}

void CZintaroDlg::OnDropFiles(HDROP drop) {
  // The index 0xFFFFFFFF asks for the number of dropped files instead of a name.
  const UINT count = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    TCHAR path[MAX_PATH] = {};
    DragQueryFile(drop, i, path, MAX_PATH);
    if (IsAcceptedExtension(path)) {
      m_strFilePath = path;
      if (m_editFile.GetSafeHwnd()) m_editFile.SetPath(path);
      // The first accepted file wins and later ones are ignored. Leaving by break, not return,
      // still reaches DragFinish, which frees the drop's memory.
      break;
    }
  }
  DragFinish(drop);
}

BOOL CZintaroDlg::PreTranslateMessage(MSG* msg) {
  // The high bit of GetKeyState tells that Ctrl is down. Letter keys have their upper-case
  // character as key code, so 'C' matches with or without Shift.
  if (msg && msg->message == WM_KEYDOWN && (::GetKeyState(VK_CONTROL) & 0x8000)) {
    const UINT code = msg->wParam == 'C' ? WM_COPY : msg->wParam == 'V' ? WM_PASTE : 0;
    if (code) {
      if (HWND focus = ::GetFocus()) {
        ::SendMessage(focus, code, 0, 0);
        // TRUE ends the handling of this key, so the focused control doesn't copy or paste a
        // second time. Without a focused window the key goes on to the base class.
        return TRUE;
      }
    }
  }
  return CDbBaseFormView::PreTranslateMessage(msg);
}

BOOL CZintaroDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case ID_FILE_PRINT_PREVIEW:
      OnFilePrintPreview();
      return TRUE;
    case ID_FILE_PAGE_SETUP:
      OnFilePageSetup();
      return TRUE;
    default:
      break;
  }
  // Keeps m_strFilePath in step with typing and browsing. The message still goes on to the base
  // class, as do the print commands that have no case above.
  if (LOWORD(wParam) == IDC_ZINTARO_FILE && HIWORD(wParam) == EN_CHANGE && m_editFile.GetSafeHwnd())
    m_strFilePath = static_cast<const TCHAR*>(m_editFile.GetPath());
  return CDbBaseFormView::OnCommand(wParam, lParam);
}

BOOL CZintaroDlg::DestroyWindow() {
  // The web view is closed while its parent still exists, since destroying the parent also
  // destroys its children. Clearing the handle then stops a late OnSize from moving it.
  if (m_hWebView && ::IsWindow(m_hWebView)) m_webView.CloseWebView();
  m_hWebView = nullptr;
  return CDbBaseFormView::DestroyWindow();
}

// The sample form view of Frewmont.
#include "frewmont_dlg.h"

#include <cstring>

#include "app_run_setting.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/base/tchar.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/print.h"
#include "platform/ui/view.h"
#include "process_helpers.h"
#include "search_condition.h"
#include "str_webapi.h"
#include "vexa_frame.h"

namespace {

// Form 3007: the lottery plug-in's number form, reused by the sample without
// behaviour except for the file field, the link and the page address.
const platform::ui::DialogItemTemplate kItems[] = {
    {WC_STATIC, u"DIALOG SAMPLE", IDC_FREWMONT_TITLE, 7, 7, 240, 10, SS_LEFT | WS_VISIBLE, 0},
    {WC_STATIC, u"Excel file", IDC_FREWMONT_FILE_LABEL, 7, 25, 44, 10, SS_LEFT | WS_VISIBLE, 0},
    {WC_EDIT, u"", IDC_FREWMONT_FILE, 54, 23, 220, 14, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 0},
    {WC_BUTTON, u"...", IDC_FREWMONT_BROWSE, 278, 23, 20, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0},
    {WC_STATIC, u"Tarvel web page", IDC_FREWMONT_LINK, 7, 43, 240, 10, SS_LEFT | SS_NOTIFY | WS_VISIBLE, 0},
    {WC_STATIC, u"", IDC_FREWMONT_PAGE, 7, 57, 400, 10, SS_LEFT | SS_NOPREFIX | WS_VISIBLE, 0},
    {WC_LISTBOX, u"", IDC_FREWMONT_LIST, 7, 73, 140, 110, LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 0},
    {WC_COMBOBOX, u"", IDC_FREWMONT_COMBO1, 155, 73, 100, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 0},
    {WC_COMBOBOX, u"", IDC_FREWMONT_COMBO2, 155, 91, 100, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 0},
    {WC_COMBOBOX, u"", IDC_FREWMONT_COMBO3, 155, 109, 100, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 0},
};
// The item count is worked out from kItems, so a control added to the array needs no second edit
// here.
const platform::ui::DialogTemplate kForm = {WS_CHILD, 0, 0, 0, 420, 320, u"", nullptr, 0, kItems,
                                            sizeof kItems / sizeof kItems[0]};
// Files the template under the same id the constructor hands to CDbBaseFormView; the two must stay
// equal or the form is not found.
const platform::ResourceRegistration kFormResource(RT_DIALOG, MAKEINTRESOURCE(IDD_FREWMONT_FORM), &kForm,
                                                   sizeof kForm);

// Toolbar 3500 (version 1, 16x16 buttons, item count, then the commands; 0 is a
// separator): the framework's print commands, answered by the view.
const WORD kToolbar[] = {1, 16, 16, 5, ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW, 0,
                         ID_FILE_PAGE_SETUP};
// The count in the fourth word of kToolbar includes the separator: four commands and one 0 make 5.
// Change it together with the list.
const platform::ResourceRegistration kToolbarResource(RT_TOOLBAR, MAKEINTRESOURCE(IDR_FREWMONT_TOOLBAR), kToolbar,
                                                      sizeof kToolbar);

const char16_t kFileFilter[] = u"Excel File(*.xls;*.xlsx)|*.xls;*.xlsx|All Files(*.*)|*.exe||";

// Decides by the name alone whether a dropped file is taken; the file is not opened.
// "C:\in\LIST.XLSX" passes, while "list" and "list." do not.
bool IsAcceptedExtension(const std::u16string& path) {
  const size_t dot = path.find_last_of(u'.');
  const size_t sep = path.find_last_of(u"\\/");
  // A dot that lies before the last separator belongs to a folder: in "C:\v1.2\list" it is not the
  // start of an extension.
  if (dot == std::u16string::npos || (sep != std::u16string::npos && dot < sep)) return false;
  const std::u16string ext = path.substr(dot + 1);
  for (const char16_t* ok : {u"xlsx", u"xls", u"csv", u"txt"})
    if (tcsicmp(ext.c_str(), ok) == 0) return true;
  return false;
}

}  // namespace

// The framework creates the view through its runtime class, which is why the constructor takes no
// arguments.
IMPLEMENT_DYNCREATE(CFrewmontDlg, CDbBaseFormView)

CFrewmontDlg::CFrewmontDlg() : CDbBaseFormView(IDD_FREWMONT_FORM) {}
CFrewmontDlg::~CFrewmontDlg() = default;

const char16_t* CFrewmontDlg::LinkUrl() { return u"https://www.tarvel.example/"; }

int CFrewmontDlg::SetModuleValue(DWORD moduleId, int value) {
  SetModuelID(moduleId);
  m_nHostValue = value;
  return 0;
}

// Reached from OnCommand. A preview that opens needs nothing more; the rest of the body only
// reports the failure.
void CFrewmontDlg::OnFilePrintPreview() {
  if (CPrintPreviewWnd::Open(this)) return;
  TCHAR text[256] = {};
  // The built-in English text stands in when the string resource cannot be loaded, so the message
  // box is not left empty.
  if (!AfxLoadString(AFX_IDP_COMMAND_FAILURE, text, 256)) tcscpy(text, u"Command failed.");
  AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

BOOL CFrewmontDlg::PreTranslateMessage(MSG* msg) {
  // Ctrl+C and Ctrl+V copy and paste in whichever control has the focus. The
  // key is consumed here: passed on as well, an edit would paste twice.
  if (msg && msg->message == WM_KEYDOWN && (msg->wParam == 'C' || msg->wParam == 'V') &&
      (::GetKeyState(VK_CONTROL) & 0x8000)) {
    HWND focus = ::GetFocus();
    // Only the view itself or a control inside it is served. With the focus elsewhere the key goes
    // on to the base class unchanged.
    if (focus && (focus == m_hWnd || ::IsChild(m_hWnd, focus))) {
      ::SendMessage(focus, msg->wParam == 'C' ? WM_COPY : WM_PASTE, 0, 0);
      return TRUE;
    }
  }
  return CDbBaseFormView::PreTranslateMessage(msg);
}

// The page limit goes in before DoPreparePrinting, because that call works from the values in
// info. Returning FALSE cancels the print.
BOOL CFrewmontDlg::OnPreparePrinting(CPrintInfo* info) {
  if (!info) return FALSE;
  info->SetMaxPage(static_cast<UINT>(m_nPageCount));
  return DoPreparePrinting(info);
}

// Sets the limit again with a floor of one page: m_nPageCount starts at 0 and gives 1 here, while
// 3 stays 3.
void CFrewmontDlg::OnBeginPrinting(CDC*, CPrintInfo* info) {
  if (info) info->SetMaxPage(static_cast<UINT>(m_nPageCount > 1 ? m_nPageCount : 1));
}

// The base class runs first, then the host's records are read, and only then the controls and the
// page address that depend on them are set up.
void CFrewmontDlg::OnInitialUpdate() {
  CDbBaseFormView::OnInitialUpdate();
  // A repeated initial update must stop here, since the controls below may be subclassed only
  // once.
  if (m_bSetUp) return;
  m_bSetUp = true;
  // Until this function returns, resources are looked up in the plug-in's module; the toolbar
  // below is loaded by id and relies on it.
  platform::ScopedResourceHandle resources(vexa_frame::Instance());

  if (search_condition_s* search = GetSearchCondition()) m_strSearchText = search->text1;
  // The view keeps the host's pointers and owns neither object. Without the shared record both
  // stay null, and the page address is then not built.
  if (SharedWnds_s* shared = GetSharedWnds()) {
    m_pSettings = shared->config_data;
    m_pHostMainWnd = shared->mainwnd;
  }

  m_editFile.SubclassDlgItem(IDC_FREWMONT_FILE, this);
  m_btnBrowse.SubclassDlgItem(IDC_FREWMONT_BROWSE, this);
  m_link.SubclassDlgItem(IDC_FREWMONT_LINK, this);
  m_list.SubclassDlgItem(IDC_FREWMONT_LIST, this);
  // Works because the three combo ids are consecutive: 3041 + i gives 3041, 3042 and 3043.
  for (int i = 0; i < 3; ++i) m_combo[i].SubclassDlgItem(IDC_FREWMONT_COMBO1 + i, this);

  // The sample web page: "ads/view" of the web API with the PC's and the
  // application's identity. This run-settings record carries no machine ids,
  // so both are sent as 0.
  if (m_pSettings) {
    char base[1024] = {};
    StrMakeScriptApiUrl(base, m_pSettings->web_api_url ? m_pSettings->web_api_url : u"", u"ads/view",
                        m_pSettings->server_script_type, nullptr, nullptr, nullptr);
    const std::u16string app = m_pSettings->app_pkg_name ? m_pSettings->app_pkg_name : u"";
    // The base address is a narrow string, hence %hs in a wide format. The zeros are written as
    // 0ULL to match %llu; a plain int there would not fit the format.
    m_strPageUrl = platform::StrFormatW(u"%hs?rsp=html&macid=%llu&macid2=%llu&co=%d&agc=%d&gdp=%d&deployer=%d&app=%s",
                                        base, 0ULL, 0ULL, m_pSettings->site_idx, m_pSettings->stock_agency,
                                        m_pSettings->g_deployer_idx, m_pSettings->distributor_idx, app.c_str());
    // The static has SS_NOPREFIX, so the '&' signs of the query are shown as they are instead of
    // underlining the next letter.
    SetDlgItemText(IDC_FREWMONT_PAGE, m_strPageUrl.c_str());
  }

  // The toolbar of the print commands, from the plug-in's resource 3500.
  if (!m_wndToolBar.GetSafeHwnd() && m_wndToolBar.CreateToolBar(0x50402810, this, IDC_FREWMONT_TOOLBAR))
    m_wndToolBar.LoadToolBar(IDR_FREWMONT_TOOLBAR);

  if (!m_font.GetSafeHandle())
    m_font.CreateFont(330, 140, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, u"Arial");
  UpdateData(FALSE);
  // Without this the window gets no WM_DROPFILES and OnDropFiles does not run.
  DragAcceptFiles(TRUE);
}

// Takes the first acceptable file and ignores the others: dropping a.png, b.csv and c.xlsx chooses
// b.csv. With no acceptable file the earlier choice stays.
void CFrewmontDlg::OnDropFiles(HDROP drop) {
  // The index 0xFFFFFFFF asks for the number of files instead of a name.
  const UINT count = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    TCHAR path[MAX_PATH] = {};
    DragQueryFile(drop, i, path, MAX_PATH);
    if (IsAcceptedExtension(path)) {
      m_strFilePath = path;
      m_editFile.SetWindowText(path);
      break;
    }
  }
  // Releases the memory of the drop. It has to run whether or not a file was taken, so the loop
  // above uses break and not return.
  DragFinish(drop);
}

BOOL CFrewmontDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == IDC_FREWMONT_BROWSE && HIWORD(wParam) == BN_CLICKED) {
    // The dialog opens on the current choice; cancelling it leaves both the stored path and the
    // edit as they were.
    CFileDialog dlg(TRUE, u"xlsx", m_strFilePath.c_str(), OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kFileFilter, this);
    if (dlg.DoModal() == IDOK) {
      m_strFilePath = dlg.GetPathName();
      m_editFile.SetWindowText(m_strFilePath.c_str());
    }
    return TRUE;
  }
  // This click is reported only because the template gives the static the SS_NOTIFY style.
  if (id == IDC_FREWMONT_LINK && HIWORD(wParam) == STN_CLICKED) {
    GfxCreateProcessByShellCmd(LinkUrl(), TRUE, 0, nullptr, nullptr);
    return TRUE;
  }
  // The view's own preview and page setup; print and direct print are the framework's.
  if (id == ID_FILE_PRINT_PREVIEW) {
    // The notification code is not checked for the print commands, so a menu, an accelerator and
    // the toolbar all lead here.
    OnFilePrintPreview();
    return TRUE;
  }
  if (id == ID_FILE_PAGE_SETUP) {
    OnFilePageSetup();
    return TRUE;
  }
  return CDbBaseFormView::OnCommand(wParam, lParam);
}

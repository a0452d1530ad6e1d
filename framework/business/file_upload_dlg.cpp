// The lecture manager's frame: its template, toolbar, controls, settings,
// layout, login state and the lecture and TOC fetches.
#include "file_upload_dlg.h"

#include <cstring>
#include <iterator>

#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/window.h"

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

namespace {

constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// The form's own controls; the toolbar, tab controls, lists and busy picture
// are made in code.
const DialogItemTemplate kItems[] = {
    {WC_EDIT, u"", IDC_FUD_NOTICE_EDIT, 4, 212, 330, 34,
     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY, 0},
    {PROGRESS_CLASS, u"", IDC_FUD_FILE_PROGRESS, 338, 212, 110, 10, WS_CHILD | WS_VISIBLE | WS_BORDER, 0},
    {PROGRESS_CLASS, u"", IDC_FUD_TOTAL_PROGRESS, 338, 224, 110, 10, WS_CHILD | WS_VISIBLE | WS_BORDER, 0},
    {WC_STATIC, u"", IDC_FUD_STATUS_LABEL, 338, 236, 110, 10, WS_CHILD | WS_VISIBLE | SS_LEFT, 0},
    {WC_BUTTON, u"저장 및\n업로드", IDC_FUD_UPLOAD_BUTTON, 452, 212, 50, 34, kButton | BS_MULTILINE, 0},
    {WC_BUTTON, u"", IDC_FUD_MENU_BUTTON, 506, 212, 40, 34, kButton, 0},
    {WC_BUTTON, u"", IDC_FUD_HELP_BUTTON, 550, 212, 36, 34, kButton, 0},
};
const DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
                                      WS_MAXIMIZEBOX | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  590,
                                  250,
                                  u"File Upload",
                                  u"Arial",
                                  9,
                                  kItems,
                                  static_cast<UINT>(std::size(kItems))};
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_FILE_UPLOAD_DLG), &kTemplate,
                                                       sizeof kTemplate);

// Toolbar 988 (version 1, 32x32 buttons, item count, then the items; 0 is a
// separator): separators after 394, 527, 702, 776 and 783.
const WORD kToolbar[] = {1,
                         32,
                         32,
                         32,
                         ID_FUD_SHOW_LEFT,
                         ID_FUD_SAVE,
                         ID_FUD_REFRESH,
                         ID_FUD_DOWNLOAD,
                         ID_FUD_UPLOAD,
                         0,
                         ID_FUD_CATE_DELETE,
                         ID_FUD_GROUP_ON,
                         ID_FUD_HTML,
                         ID_FUD_ON_SALE,
                         ID_FUD_PHONE_ON,
                         0,
                         ID_FUD_WEB_SYNC,
                         ID_FUD_CATEGORY_COMBO,
                         ID_FUD_GROUPS_COMBO,
                         ID_FUD_TYPE_COMBO,
                         ID_FUD_SUBTYPE_COMBO,
                         0,
                         ID_FUD_SHOW_MY_ITEMS,
                         ID_FUD_KEYWORD_EDIT,
                         ID_FUD_SEARCH,
                         ID_FUD_OUTPUT_WXH_COMBO,
                         ID_FUD_FILE_SIZE_COMBO,
                         0,
                         ID_FUD_SKIP_GEN_FILE,
                         ID_FUD_IMG_EXTRACT,
                         ID_FUD_MP3_EXTRACT,
                         ID_FUD_BITRATE_COMBO,
                         ID_FUD_MP4_CONVERT,
                         0,
                         ID_FUD_AUDIO_NO_OUT,
                         ID_FUD_FULLSCREEN};
static_assert(std::size(kToolbar) == 4 + 32);
const platform::ResourceRegistration kToolbarResource(RT_TOOLBAR, MAKEINTRESOURCE(IDR_FILE_UPLOAD_TOOLBAR), kToolbar,
                                                      sizeof kToolbar);

std::vector<CFileUploadDlg::PartHooks>& PartList() {
  static std::vector<CFileUploadDlg::PartHooks> parts;
  return parts;
}

}  // namespace

CFileUploadDlg::PartRegistration::PartRegistration(void (*fill)(PartHooks& hooks)) {
  if (!fill) return;
  PartHooks hooks;
  fill(hooks);
  PartList().push_back(hooks);
}

const std::vector<CFileUploadDlg::PartHooks>& CFileUploadDlg::Parts() { return PartList(); }

CFileUploadDlg::CFileUploadDlg(CWnd* parent, DWORD key, BYTE flag, BYTE docKind)
    : CXTPResizeDialog(IDD_FILE_UPLOAD_DLG, parent),
      CReportListScaffold(ReportListForm::kFormPost),
      m_dwDocKey(key),
      m_nDocFlag(flag),
      m_nDocKind(docKind) {
  m_pLectureMap = new lecture_info_map_t;
  m_pGroupMap = new group_info_map_t;
  m_pGradeMap = new group_info_map_t;
  m_pTypeMap = new group_info_map_t;
  m_pTocList = new edm_mov_list_t;
  m_pFileList = new edm_mov_list_t;
  VEXA_RESULT_PKT_NULL(&m_resultPkt);
  for (const PartHooks& part : Parts())
    if (part.describe_lists) part.describe_lists(this);
}

CFileUploadDlg::~CFileUploadDlg() {
  CFileUploadDlg::DestroyWindow();
  FreeResources();
}

BOOL CFileUploadDlg::Create(CWnd* parent) {
  if (m_hWnd) return FALSE;
  return CXTPResizeDialog::Create(IDD_FILE_UPLOAD_DLG, parent);
}

BOOL CFileUploadDlg::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  return CXTPResizeDialog::DestroyWindow();
}

void CFileUploadDlg::FreeResources() {
  if (m_pFileList) {
    GfxLectureFileListClear(m_pFileList);
    delete m_pFileList;
    m_pFileList = nullptr;
  }
  if (m_pTocList) {
    GfxLectureTocListClear(m_pTocList);
    delete m_pTocList;
    m_pTocList = nullptr;
  }
  if (m_pLectureMap) {
    GfxLectureMapClear(m_pLectureMap);
    delete m_pLectureMap;
    m_pLectureMap = nullptr;
  }
  for (group_info_map_t** map : {&m_pGroupMap, &m_pGradeMap, &m_pTypeMap}) {
    if (!*map) continue;
    GfxGroupListClear(*map);
    delete *map;
    *map = nullptr;
  }
  VEXA_RESULT_PKT_FREE(&m_resultPkt);
}

BOOL CFileUploadDlg::OnInitDialog() { return CXTPResizeDialog::OnInitDialog(); }
void CFileUploadDlg::DoDataExchange(CDataExchange* dx) { CXTPResizeDialog::DoDataExchange(dx); }
BOOL CFileUploadDlg::PreTranslateMessage(MSG* msg) { return CXTPResizeDialog::PreTranslateMessage(msg); }
void CFileUploadDlg::OnOK() {}
void CFileUploadDlg::OnCancel() { CXTPResizeDialog::OnCancel(); }
BOOL CFileUploadDlg::OnEraseBkgnd(HDC) { return TRUE; }
int CFileUploadDlg::OnCreate(LPCREATESTRUCT cs) { return CXTPResizeDialog::OnCreate(cs); }
void CFileUploadDlg::OnSize(UINT type, int cx, int cy) { CXTPResizeDialog::OnSize(type, cx, cy); }
void CFileUploadDlg::OnPaint() { CXTPResizeDialog::OnPaint(); }
void CFileUploadDlg::OnTimer(UINT_PTR id) { CXTPResizeDialog::OnTimer(id); }
void CFileUploadDlg::OnWindowPosChanged(WINDOWPOS* pos) { CXTPResizeDialog::OnWindowPosChanged(pos); }
void CFileUploadDlg::OnDropFiles(HDROP drop) {
  for (const PartHooks& part : Parts())
    if (part.drop_files && part.drop_files(this, drop)) return;
}
void CFileUploadDlg::OnLButtonDown(UINT flags, CPoint point) { CXTPResizeDialog::OnLButtonDown(flags, point); }
BOOL CFileUploadDlg::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  return CXTPResizeDialog::OnSetCursor(wnd, hitTest, message);
}
BOOL CFileUploadDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  for (const PartHooks& part : Parts())
    if (part.command && part.command(this, id, code)) return TRUE;
  return CXTPResizeDialog::OnCommand(wParam, lParam);
}
BOOL CFileUploadDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CXTPResizeDialog::OnNotify(wParam, lParam, result);
}
LRESULT CFileUploadDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return CXTPResizeDialog::WindowProc(message, wParam, lParam);
}

BOOL CFileUploadDlg::OnReportItemInPlaceButtonClicked(CMyReportCtrl*, UINT, CXTPReportRow*, int, CXTPReportColumn*,
                                                      int, int, CXTPReportRecord*, CXTPReportRecordItem*) {
  return FALSE;
}
BOOL CFileUploadDlg::OnReportItemComboBoxClicked(CMyReportCtrl*, UINT, CXTPReportRow*, int, CXTPReportColumn*, int,
                                                 int, CXTPReportRecord*, CXTPReportRecordItem*) {
  return TRUE;
}
BOOL CFileUploadDlg::_IsReportItemCellEditable(CMyReportCtrl*, UINT, CXTPReportRow*, int, CXTPReportColumn*,
                                               CXTPReportRecord*, CXTPReportRecordItem*) {
  return TRUE;
}
BOOL CFileUploadDlg::OnReportRowSelChanged(CMyReportCtrl*, UINT, CXTPReportRow*, CXTPReportRecord*) { return FALSE; }
void CFileUploadDlg::_OnNewDummyRecordAdded(UINT, CXTPReportRecord*, CXTPReportRecord*) {}
int CFileUploadDlg::_OnNewItemParsed(UINT, int, CXTPReportRecord*) { return 0; }
BOOL CFileUploadDlg::_OnReportRowRClicked(UINT, CXTPReportRow*, CXTPReportRecordItem*, POINT) { return FALSE; }

LRESULT CFileUploadTabCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY && lParam && m_hWnd) {
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr->hwndFrom != m_hWnd &&
        (hdr->idFrom == IDC_FUD_PKG_RPT || hdr->idFrom == IDC_FUD_PRODUCT_RPT || hdr->idFrom == IDC_FUD_TOC_RPT)) {
      if (HWND parent = ::GetParent(m_hWnd)) return ::SendMessage(parent, message, wParam, lParam);
    }
  }
  return CXTPTabControl::WindowProc(message, wParam, lParam);
}

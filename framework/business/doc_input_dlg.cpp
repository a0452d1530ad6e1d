// The document writing dialog: its controls, their layout and the scene modes.
#include "doc_input_dlg.h"

#include <cstring>
#include <iterator>

#ifndef CURL_DISABLE_DEPRECATION
#define CURL_DISABLE_DEPRECATION
#endif
#include <curl/curl.h>

#include "html_view.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"
#include "str_webapi.h"
#include "toolbar_helpers.h"

using platform::ui::DialogTemplate;

namespace {

// The template holds no control: everything is made in code.
const DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  533,
                                  320,
                                  u"문서 작성",
                                  u"굴림",
                                  10,
                                  nullptr,
                                  0};
// Lets the base class find the template by IDD_DOC_INPUT_DLG. With no items in it, the controls
// are made in OnCreate, and their sizes come from CalcCtrlPosition and not from the template.
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_DOC_INPUT_DLG), &kTemplate,
                                                       sizeof kTemplate);

// The shared document toolbar: Save, the type, form, page and spare combos
// with the keyword edit, then the start and end date controls.
const WORD kToolbar[] = {1,   32,  32,  10,  IDC_DOC_INPUT_TOOLBAR_SAVE, 0, IDC_DOC_INPUT_DOCTYPE_COMBO,
                         IDC_DOC_INPUT_FORM_COMBO, IDC_DOC_INPUT_PAGE_COMBO, IDC_DOC_INPUT_SPARE_COMBO,
                         IDC_DOC_INPUT_KEYWORD_EDIT, 0, IDC_DOC_INPUT_START_DATE, IDC_DOC_INPUT_END_DATE};
// A toolbar resource starts with four words: version, button width, button height and item count.
// The fourth word says 10 and separators (0) count as items, so adding an entry means changing
// both the 10 in the table and the one here.
static_assert(std::size(kToolbar) == 4 + 10);
const platform::ResourceRegistration kToolbarResource(RT_TOOLBAR, MAKEINTRESOURCE(IDR_DOC_INPUT_TOOLBAR), kToolbar,
                                                      sizeof kToolbar);

constexpr int kTop = 42;         // below the toolbar
constexpr int kRightColumn = 302;  // width of the approvers and files column
// Height kept free at the bottom for the cost table; the grid ends this far above the lower edge
// while the table is shown.
constexpr int kCostHeight = 180;

}  // namespace

// Prepares the data side only; windows are made in OnCreate. The lists and default values have to
// be set up here because OnCreate builds the reports and the grid from them.
CDocInputDlg::CDocInputDlg(CWnd* parent, app_run_setting_s* settings, login_info_s* login, uint32_t docKey,
                           BYTE extra, BYTE docType, BYTE mode, CMyHtmlView* view)
    : CXTPResizeDialog(IDD_DOC_INPUT_DLG, parent),
      CReportListScaffold(ReportListForm::kMime),
      m_pParent(parent),
      m_pRunSetting(settings),
      m_pLoginInfo(login),
      m_pHtmlView(view),
      m_nDocKey(docKey),
      m_nExtra(extra),
      m_nDocTypeCode(docType) {
  // Without settings the language is 0, which makes LookupText use its built-in English texts.
  m_nLanguageId = settings ? settings->language_type : 0;
  // Mode 3 opens the dialog for review. OnInitDialog can still switch this on for a loaded
  // document.
  m_bReview = mode == 3;
  // The lists' server calls read the login and settings of the scaffold.
  CReportListScaffold::m_pLoginInfo = login;
  // Written with the class name because the dialog and its scaffold base keep separate copies of
  // these pointers. An unqualified m_pLoginInfo would set the dialog's own member again and leave
  // the scaffold without a login.
  CReportListScaffold::m_pAppRunSetting = settings;
  InitCostAndFilesLists();
  InitVars();
  // Maps item ids to grid items. The grid owns the items, so these pointers are valid only while
  // it exists.
  m_pGridItems = std::make_unique<std::map<uint32_t, CXTPPropertyGridItem*>>();
  m_pDocInfo = new edm_doc_info_s;
  // Zeroing the bytes is valid only while edm_doc_info_s stays plain data; a member with a
  // constructor would be overwritten.
  std::memset(m_pDocInfo, 0, sizeof *m_pDocInfo);
  AddRouteLists();
}

// The window goes first, while the data its handlers use still exists. The contents of m_pDocInfo
// are cleared before the struct itself is deleted.
CDocInputDlg::~CDocInputDlg() {
  CDocInputDlg::DestroyWindow();
  if (m_pDocInfo) {
    GfxEDMDocInfoClear(m_pDocInfo);
    delete m_pDocInfo;
    m_pDocInfo = nullptr;
  }
  VEXA_RESULT_PKT_FREE(&m_resultPkt);
}

// Returns FALSE when the window already exists, so controls are not built twice. A null parent
// falls back to the constructor's parent.
BOOL CDocInputDlg::Create(CWnd* parent) {
  if (m_hWnd) return FALSE;
  return CXTPResizeDialog::Create(IDD_DOC_INPUT_DLG, parent ? parent : m_pParent);
}

BOOL CDocInputDlg::DestroyWindow() {
  // These controls live in the toolbar and go with it. Setting the pointers to null first makes
  // OnRefreshButtonClicked and OnComboChanged, which test them, harmless during the teardown.
  m_pDocTypeCombo = m_pFormCombo = m_pPageCombo = m_pSpareCombo = nullptr;
  m_pKeywordEdit = nullptr;
  // The grid lives inside a tab control: it goes first, with its own views.
  if (m_wndPropGrid.GetSafeHwnd()) m_wndPropGrid.DestroyWindow();
  // Without a window there is nothing more to do, so the destructor can call this after an
  // explicit DestroyWindow.
  if (!m_hWnd) return FALSE;
  return CXTPResizeDialog::DestroyWindow();
}

// Starts an empty document. The four dates take one reading of the local clock, so they are equal,
// and the cost table is shown by default.
void CDocInputDlg::InitVars() {
  m_doc = DocValues{};
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  m_doc.start_date = m_doc.end_date = m_doc.base_date = m_doc.preserve_end_date = now;
  m_nCurDocTypeIdx = 0;
  m_bShowCostTable = TRUE;
}

// Set this before Create if the first tab captions are to use the lookup. If it is set later,
// RefreshUITextByLanguageId with a positive language builds them again.
void CDocInputDlg::SetKeywordCheckCallback(void* context, doc_keyword_check_callback_t callback) {
  m_pKeywordContext = context;
  m_pfnKeywordCheck = callback;
}

// Forwards to the callback. Without one it returns 0 and leaves out untouched, which is why
// callers zero their buffers first and then test the first character.
int CDocInputDlg::GetKeywordFromDbByLanguage(const TCHAR* keyword, const TCHAR* english, const TCHAR* korean,
                                             const TCHAR* extra, int flags, int language, TCHAR* out,
                                             int* outLength) {
  if (!m_pfnKeywordCheck) return 0;
  return m_pfnKeywordCheck(m_pKeywordContext, keyword, english, korean, extra, flags, language, out, outLength);
}

void CDocInputDlg::SetWorkEndedNotiCallback(CWnd* owner, doc_input_work_ended_callback_t callback,
                                            unsigned value) {
  m_pNotiOwner = owner;
  m_pfnWorkEnded = callback;
  m_nNotiValue = value;
}

// Tries the callback first, then the built-in texts. Language 2 takes the Korean text, but if that
// is null, as for the delete question, the English one is used. With no text at all the result is
// an empty string.
CString CDocInputDlg::LookupText(const TCHAR* keyword, const TCHAR* english, const TCHAR* korean) {
  TCHAR buffer[200] = {};
  if (m_pfnKeywordCheck && keyword) {
    GetKeywordFromDbByLanguage(keyword, english, korean, nullptr, 0, m_nLanguageId, buffer, nullptr);
    buffer[std::size(buffer) - 1] = 0;
    if (buffer[0]) return buffer;
  }
  const TCHAR* builtin = m_nLanguageId == 2 && korean ? korean : english;
  return builtin ? CString(builtin) : CString();
}

// Only a positive language id has an effect. The tabs are inserted again because their captions
// are set at insertion, and the grid titles follow. The result is 0 in either case.
int CDocInputDlg::RefreshUITextByLanguageId(int language) {
  if (language > 0) m_nLanguageId = language;
  if (language > 0 && m_wndDocInfoTab.GetSafeHwnd()) InsertTabItems();
  if (language > 0) RefreshDocDataGridTitles();
  return 0;
}

void CDocInputDlg::DoDataExchange(CDataExchange* dx) { CXTPResizeDialog::DoDataExchange(dx); }

// Left empty so that Enter, for instance in an edit box, does not close the dialog and lose the
// input.
void CDocInputDlg::OnOK() {}

void CDocInputDlg::OnCancel() { CXTPResizeDialog::OnCancel(); }

BOOL CDocInputDlg::OnInitDialog() {
  CXTPResizeDialog::OnInitDialog();
  // This can only turn review on, not off. OnCreate has run by now, so an approval state that
  // LoadDocument stored there is already visible here.
  if (m_pDocInfo && m_pDocInfo->approve_state == 3) m_bReview = TRUE;
  return TRUE;
}

// Makes a tab control and, if reportId is not 0, the report that will be its page. It returns 0 if
// either fails. The rectangle is only a start value, as ReArrangeCtrlsByOption sizes the tabs
// later.
int CDocInputDlg::CreateReportTab(CXTPTabControl& tab, UINT tabId, CMyReportCtrl& report, UINT reportId, int list,
                                  const char* clipboardFormat) {
  if (!tab.Create(0x06000000 | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 208, 154), this, tabId))
    return 0;
  tab.DeleteAllItems();
  tab.EnableToolTips(TRUE);
  tab.SetPosition(xtpTabPositionTop);
  if (reportId && !InitListReport(report, reportId, &tab, list, clipboardFormat)) return 0;
  return 1;
}

// Builds the tab pages from windows that already exist, so it has to follow the creation of the
// reports and the grid. Clearing first lets a language change call it again without doubling the
// pages. The last argument of each InsertItem is the icon's position in the shared icon strip.
void CDocInputDlg::InsertTabItems() {
  m_wndApproverTab.DeleteAllItems();
  m_wndDocInfoTab.DeleteAllItems();
  m_wndCostTab.DeleteAllItems();
  m_wndFilesTab.DeleteAllItems();
  if (m_nTabIconsIndex) {
    for (CXTPTabControl* tab : {&m_wndApproverTab, &m_wndDocInfoTab, &m_wndCostTab, &m_wndFilesTab})
      tab->SetIcons(static_cast<UINT>(m_nTabIconsIndex));
  }
  m_wndApproverTab.InsertItem(0, LookupText(u"approvers", u"Approvers", u"승인자 리스트"),
                              m_wndApproverRpt.GetSafeHwnd(), 2);
  m_wndApproverTab.InsertItem(1, LookupText(u"referer.list", u"Referer List", u"참조자 리스트"),
                              m_wndRefererRpt.GetSafeHwnd(), 3);
  m_wndDocInfoTab.InsertItem(0, LookupText(u"doc.info", u"Document Information", u"문서 정보"),
                             m_wndPropGrid.GetSafeHwnd(), 4);
  m_wndCostTab.InsertItem(0, LookupText(u"cost.table", u"Cost Table", u"가격 테이블"), m_wndCostRpt.GetSafeHwnd(),
                          0);
  m_wndFilesTab.InsertItem(0, LookupText(u"file.list", u"Files List", u"파일 리스트"), m_wndFilesRpt.GetSafeHwnd(),
                           1);
}

// Builds the whole interface in a fixed order: toolbar, tabs with their reports, grid, tab pages,
// then document type, scene and layout. Returning -1 makes the window creation fail.
int CDocInputDlg::OnCreate(LPCREATESTRUCT cs) {
  if (CXTPResizeDialog::OnCreate(cs) == -1) return -1;
  m_font.CreateFont(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, u"Arial");
  // Loading the toolbar sends WM_XTP_CREATECONTROL for its entries, and OnCreateControl then makes
  // the combos, the keyword edit and the date fields.
  if (m_wndToolBar.CreateToolBar(0x50402810, this, 0xE800)) m_wndToolBar.LoadToolBar(IDR_DOC_INPUT_TOOLBAR);
  CreateReportTab(m_wndApproverTab, IDC_DOC_INPUT_APPROVER_TAB, m_wndApproverRpt, IDC_DOC_INPUT_APPROVER_RPT, 3,
                  "DOC_INPUT_APPROVER_RPT_CTL_Report");
  // The referers share the approvers' tab control; the grid gets its own.
  if (m_wndApproverTab.GetSafeHwnd())
    InitListReport(m_wndRefererRpt, IDC_DOC_INPUT_REFERER_RPT, &m_wndApproverTab, 4,
                   "DOC_INPUT_REFERER_RPT_CTL_Report");
  // With a report id of 0 only the tab control is made, and the report and list arguments go
  // unused; the grid becomes its page.
  CreateReportTab(m_wndDocInfoTab, IDC_DOC_INPUT_DOCINFO_TAB, m_wndRefererRpt, 0, 4,
                  "DOC_INPUT_REFERER_RPT_CTL_Report");
  CreateReportTab(m_wndCostTab, IDC_DOC_INPUT_COST_TAB, m_wndCostRpt, IDC_DOC_INPUT_COST_RPT, 5,
                  "DOC_INPUT_DOC_COST_RPT_CTL_Report");
  CreateReportTab(m_wndFilesTab, IDC_DOC_INPUT_FILES_TAB, m_wndFilesRpt, IDC_DOC_INPUT_FILES_RPT, 6,
                  "DOC_INPUT_FILES_RPT_CTL_Report");
  // The grid, filled (with the document of a kept key).
  if (m_wndDocInfoTab.GetSafeHwnd()) CreateDataGrid(CRect(0, 0, 208, 154), &m_wndDocInfoTab);
  InsertTabItems();
  RefreshUIByDocType(m_nCurDocTypeIdx, TRUE);
  AddEmptyCostRows(kEmptyCostRows);
  // An old mode of -1 stands for the current mode, and 0xFF asks for all groups in the low eight
  // bits. The forced call makes the change run even if the mode is already full screen.
  ChangeSceneMode(SCENE_MODE_FULLSCREEN, -1, 0xFF, SW_SHOW, FALSE, nullptr, TRUE);
  // Has to follow the scene change, which shows the tabs of all groups; this call hides the cost
  // tab again when the table is turned off.
  ReArrangeCtrlsByOption(m_bShowCostTable);
  LoadPopupMenu();
  ::DragAcceptFiles(m_hWnd, TRUE);
  return 0;
}

// Loads a document into local records and copies them to the members only on success, so a failed
// load leaves the earlier document in place. It returns 1 or 0 and does nothing for a key of 0 or
// without settings and login.
int CDocInputDlg::LoadDocument(uint32_t docKey) {
  if (!docKey || !m_pRunSetting || !m_pLoginInfo) return 0;
  curl_global_init(CURL_GLOBAL_ALL);
  CURL* curl = curl_easy_init();
  int result = 0;
  if (curl) {
    char url[2048] = {};
    StrMakeScriptApiUrl(url, m_pRunSetting->web_api_url ? m_pRunSetting->web_api_url : u"", u"erp/docs_list",
                        m_pRunSetting->server_script_type, nullptr, nullptr, nullptr);
    LoadedDoc d;
    // Points into the locals d and extra, so it is usable only inside this block.
    // BindLoadedDocExtra adds the pointers for the second record.
    edm_doc_detail_out_s out{};
    out.idx = &d.idx;
    out.type = &d.type;
    out.importance = &d.importance;
    out.approve_state = &d.approve_state;
    out.review_state = &d.review_state;
    out.type_idx = &d.type_idx;
    out.company = &d.company;
    out.preserve_days = &d.preserve_days;
    out.preserve_year = &d.preserve_year;
    out.cost_total = &d.cost_total;
    out.title = &d.title;
    out.code = &d.code;
    out.contents = &d.contents;
    out.approver_ids = &d.approver_ids;
    out.approver_names = &d.approver_names;
    out.referer_ids = &d.referer_ids;
    out.referer_names = &d.referer_names;
    out.cost_detail = &d.cost_detail;
    out.base_date = &d.base_date;
    out.start_date = &d.start_date;
    out.end_date = &d.end_date;
    LoadedDocExtra extra;
    BindLoadedDocExtra(&out, &extra);
    int code = -1;
    result = GfxLoadEDMDocDetail(curl, url, m_pRunSetting, m_pLoginInfo, static_cast<int>(docKey), &out, &code);
    if (result == 1) {
      m_loaded = d;
      m_loadedExtra = extra;
      m_nCurDocTypeIdx = d.type_idx;
      m_nDocTypeCode = d.type;
      // Keeps the separate document info in step with the load. OnInitDialog reads the approval
      // state from here.
      if (m_pDocInfo) {
        m_pDocInfo->idx = d.idx;
        m_pDocInfo->type = d.type;
        m_pDocInfo->approve_state = d.approve_state;
      }
      if (m_pDocFormMap) {
        // The map is searched with find, because operator[] would add an empty form for an unknown
        // type. In that case the current form stays as it was.
        const auto it = m_pDocFormMap->find(d.type_idx);
        if (it != m_pDocFormMap->end()) m_pCurDocForm = it->second;
      }
    }
    // The handle is released before the global cleanup that follows, and that cleanup runs even if
    // no handle could be made.
    curl_easy_cleanup(curl);
  }
  curl_global_cleanup();
  return result == 1 ? 1 : 0;
}

// Answers the toolbar's request for a special control. TRUE is returned only with cs->pControl
// set; FALSE, as for the Save entry, lets the toolbar make its normal button. The kept pointers
// serve the other handlers, while the toolbar owns the controls.
BOOL CDocInputDlg::OnCreateControl(LPCREATECONTROLSTRUCT cs) {
  if (!cs) return FALSE;
  CXTPControl* control = nullptr;
  switch (cs->nID) {
    case IDC_DOC_INPUT_DOCTYPE_COMBO:
      control = m_pDocTypeCombo =
          GfxCreateXTPToolbarComboBox(150, u"문서", u"문서종류 선택할 수 있습니다", xtpButtonAutomatic, TRUE);
      break;
    case IDC_DOC_INPUT_FORM_COMBO:
      control = m_pFormCombo =
          GfxCreateXTPToolbarComboBox(150, u"형태", u"형태를 선택할 수 있습니다", xtpButtonAutomatic, TRUE);
      break;
    case IDC_DOC_INPUT_PAGE_COMBO:
      control = m_pPageCombo =
          GfxCreateXTPToolbarComboBox(100, u"Page", u"페이지를 선택할 수 있습니다", xtpButtonAutomatic, TRUE);
      break;
    case IDC_DOC_INPUT_SPARE_COMBO:
      control = m_pSpareCombo = GfxCreateXTPToolbarComboBox(100, nullptr, nullptr, xtpButtonAutomatic, TRUE);
      break;
    case IDC_DOC_INPUT_KEYWORD_EDIT:
      control = m_pKeywordEdit = GfxCreateXTPToolbarEditCtrl(100, u"검색", u"", u"Keyword", xtpButtonAutomatic,
                                                             TRUE, 0, FALSE, 0);
      break;
    // The date fields wrap members of the dialog. A start value is set only if one was given;
    // otherwise the field keeps its own default.
    case IDC_DOC_INPUT_END_DATE:
      control = GfxCreateXTPToolbarDateCtrl(cs->nID, &m_dtEnd, this, 100, 22, xtpButtonAutomatic, -1, FALSE);
      if (control && m_pEndDate) m_dtEnd.SetTime(m_pEndDate);
      break;
    case IDC_DOC_INPUT_START_DATE:
      control = GfxCreateXTPToolbarDateCtrl(cs->nID, &m_dtStart, this, 100, 22, xtpButtonAutomatic, -1, FALSE);
      if (control && m_pStartDate) m_dtStart.SetTime(m_pStartDate);
      break;
    default:
      return FALSE;
  }
  if (!control) return FALSE;
  cs->pControl = control;
  return TRUE;
}

// Takes exactly one group. A combination of group bits matches no case and gives null. The result
// points to a member, so the tab may still be without a window.
CXTPTabControl* CDocInputDlg::GetTabCtrl(int group) {
  switch (group) {
    case DOC_INPUT_GROUP_APPROVERS:
      return &m_wndApproverTab;
    case DOC_INPUT_GROUP_DOCINFO:
      return &m_wndDocInfoTab;
    case DOC_INPUT_GROUP_COST:
      return &m_wndCostTab;
    case DOC_INPUT_GROUP_FILES:
      return &m_wndFilesTab;
    default:
      return nullptr;
  }
}

// Works out the layout without touching a window; null outputs are skipped. For 1000 by 700 with
// the cost table, the grid is (1, 42) to (698, 520) and half is 478 / 2 = 239. The approvers then
// take (698, 42) to (998, 281), the files (698, 281) to (998, 520), and the cost table (1, 520) to
// (994, 698). Both spare areas are the same third block below the files.
void CDocInputDlg::CalcCtrlPosition(int width, int height, CRect* grid, CRect* approvers, CRect* files, CRect* cost,
                                    CRect* spare1, CRect* spare2, BOOL costShown) const {
  const CRect g(1, kTop, width - kRightColumn, costShown ? height - kCostHeight : height - 2);
  // The height is made positive because a low window can put the grid's bottom above its top. With
  // height 200 and the cost table, bottom is 20, so 22 / 2 = 11 is used and not a negative half.
  const int half = (g.bottom - g.top < 0 ? g.top - g.bottom : g.bottom - g.top) / 2;
  const int left = width - kRightColumn, right = width - 2;
  if (grid) *grid = g;
  if (approvers) *approvers = CRect(left, kTop, right, kTop + half);
  if (files) *files = CRect(left, kTop + half, right, kTop + 2 * half);
  if (cost) *cost = CRect(1, g.bottom, costShown ? width - 6 : width - 2, height - 2);
  if (spare1) *spare1 = CRect(left, kTop + 2 * half, right, kTop + 3 * half);
  if (spare2) *spare2 = CRect(left, kTop + 2 * half, right, kTop + 3 * half);
}

// Each control is tested for a window first, so this works while only some of them exist, as
// during creation. The toolbar takes 40 pixels, which leaves a gap of 2 above the tabs at kTop.
void CDocInputDlg::ReArrangeCtrlsByOption(int width, int height, BOOL costShown) {
  CRect grid, approvers, files, cost;
  CalcCtrlPosition(width, height, &grid, &approvers, &files, &cost, nullptr, nullptr, costShown);
  if (m_wndToolBar.GetSafeHwnd()) {
    m_wndToolBar.CalcDynamicLayout(width, 74);
    m_wndToolBar.MoveWindow(0, 0, width, 40);
  }
  if (m_wndDocInfoTab.GetSafeHwnd()) m_wndDocInfoTab.MoveWindow(grid);
  if (m_wndApproverTab.GetSafeHwnd()) m_wndApproverTab.MoveWindow(approvers);
  if (m_wndFilesTab.GetSafeHwnd()) m_wndFilesTab.MoveWindow(files);
  if (m_wndCostTab.GetSafeHwnd()) {
    // A hidden cost tab is not moved. It gets its new place when it is shown again.
    if (costShown) {
      m_wndCostTab.MoveWindow(cost);
      m_wndCostTab.ShowWindow(SW_SHOW);
    } else {
      m_wndCostTab.ShowWindow(SW_HIDE);
    }
  }
}

// Reads the current client size and passes it to the overload above. The second argument is
// ignored, and without a window nothing happens.
void CDocInputDlg::ReArrangeCtrlsByOption(BOOL costShown, BOOL) {
  if (!m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  ReArrangeCtrlsByOption(client.Width(), client.Height(), costShown);
}

// Remembers the previous state before the change. It may be called before the window exists,
// because the layout call then returns at once and OnCreate applies m_bShowCostTable later.
void CDocInputDlg::SetCostTableShown(BOOL shown) {
  m_bOldShowCostTable = m_bShowCostTable;
  m_bShowCostTable = shown ? TRUE : FALSE;
  ReArrangeCtrlsByOption(m_bShowCostTable);
}

void CDocInputDlg::OnSize(UINT type, int cx, int cy) {
  CXTPResizeDialog::OnSize(type, cx, cy);
  // Minimising reports a size of 0 by 0; the check keeps the last layout in that case.
  if (cx > 0 && cy > 0) ReArrangeCtrlsByOption(cx, cy, m_bShowCostTable);
}

// Shows or hides the tabs of the chosen groups. Only the full-screen mode has tabs to change; for
// other modes just the state below is updated.
int CDocInputDlg::RefreshCtrls(int nCurMode, int nCurGroup, int nShowMode, int nEnableGroup, int nHideGroup,
                               BOOL bRefresh) {
  if (nCurMode == SCENE_MODE_FULLSCREEN) {
    const TabGroup tabs[] = {{&m_wndApproverTab, DOC_INPUT_GROUP_APPROVERS},
                             {&m_wndDocInfoTab, DOC_INPUT_GROUP_DOCINFO},
                             {&m_wndCostTab, DOC_INPUT_GROUP_COST},
                             {&m_wndFilesTab, DOC_INPUT_GROUP_FILES}};
    for (const TabGroup& t : tabs) {
      if (!t.tab->GetSafeHwnd()) continue;
      // A tab in nCurGroup gets nShowMode, else it is hidden if nHideGroup names it, and otherwise
      // stays as it is. nEnableGroup can enable a shown tab but does not disable one.
      if (nCurGroup & t.group) {
        t.tab->ShowWindow(nShowMode);
        if (nEnableGroup & t.group) t.tab->EnableWindow(TRUE);
      } else if (nHideGroup & t.group) {
        t.tab->ShowWindow(SW_HIDE);
      }
    }
  }
  // Only showing records a new scene. ChangeSceneMode hides the old one through this same method,
  // and that must not overwrite the current mode.
  if (nShowMode == SW_SHOW) {
    m_nCurSceneMode = nCurMode;
    m_nCurSceneGroup = nCurGroup;
  }
  if (bRefresh && m_hWnd) Invalidate();
  return 0;
}

// Switches scenes by hiding the old mode's controls and then showing the new one's. It returns 0
// if the mode is unchanged and not forced, or if nCurMode is below 1; in that second case the old
// controls have already been hidden.
int CDocInputDlg::ChangeSceneMode(int nCurMode, int nOldMode, int nCurGroup, int nShowUI, BOOL bMoveWnd,
                                  HWND hWndPos, BOOL bForce) {
  if (nOldMode < 0) nOldMode = m_nCurSceneMode;
  // Compared with 1 and not tested for being nonzero, so another value such as 2 does not force
  // the change.
  if (nCurMode == nOldMode && bForce != 1) return 0;
  // The group -1 has all bits set and so hides each tab. If no old mode is known, the one assumed
  // is full screen, or PIP2 when full screen is the new mode.
  if (nOldMode > 0) {
    RefreshCtrls(nOldMode, -1, SW_HIDE);
  } else if (nCurMode == SCENE_MODE_FULLSCREEN) {
    RefreshCtrls(SCENE_MODE_PIP2, -1, SW_HIDE);
  } else {
    RefreshCtrls(SCENE_MODE_FULLSCREEN, -1, SW_HIDE);
  }
  if (nCurMode < 1) return 0;
  RefreshCtrls(nCurMode, nCurGroup, nShowUI);
  if (nShowUI != SW_HIDE) {
    m_nCurSceneMode = nCurMode;
    m_nCurSceneGroup = nCurGroup;
    m_nUICtrlState = nShowUI;
  }
  if (bMoveWnd && nCurMode <= SCENE_MODE_PIP4 && m_hWnd) {
    // Placement on an 800 by 480 area. PIP2 takes the right half, x 400 and width 400; PIP3 and
    // PIP4 take x 200 and width 600; lower modes other than PIP2 take the full width.
    int x = 0, width = 800;
    if (nCurMode == SCENE_MODE_PIP2) {
      x = 400;
      width = 400;
    } else if (nCurMode >= SCENE_MODE_PIP3) {
      x = 200;
      width = 600;
    }
    SetWindowPos(CWnd::FromHandle(hWndPos), x, 0, width, 480,
                 (hWndPos ? 0 : SWP_NOZORDER) | (nShowUI == SW_HIDE ? SWP_HIDEWINDOW : SWP_SHOWWINDOW));
    // The right edge is 800 in each case, since 400 + 400 and 200 + 600 both end there.
    m_rcWnd = CRect(x, 0, 800, 480);
    if (nShowUI != SW_HIDE) {
      Invalidate();
      SetForegroundWindow();
    }
  }
  return 1;
}

// Fills the type combo from the form map and selects the current type. A missing combo or map ends
// it early, the latter with an empty list. Null forms are left out.
void CDocInputDlg::OnRefreshButtonClicked() {
  if (!m_pDocTypeCombo) return;
  m_pDocTypeCombo->ResetContent();
  if (!m_pDocFormMap) return;
  for (const auto& [typeIdx, form] : *m_pDocFormMap) {
    if (!form) continue;
    const int at = m_pDocTypeCombo->AddString(form->title ? form->title : u"");
    if (at < 0) continue;
    // The type number is stored with the entry because the position in the list is not the type;
    // OnComboChanged reads it back.
    m_pDocTypeCombo->SetItemData(at, typeIdx);
    if (typeIdx == m_nCurDocTypeIdx) m_pDocTypeCombo->SetCurSel(at);
  }
}

// Asks for confirmation but deletes nothing. It returns the message box's answer, IDYES or IDNO,
// or 0 when no question was shown: with a type code other than 1, without a parent or selection,
// or for an entry whose type number is 0.
int CDocInputDlg::OnDelButtonClicked() {
  if (!m_pDocTypeCombo || !m_pParent || m_nDocTypeCode != 1) return 0;
  const int sel = m_pDocTypeCombo->GetCurSel();
  if (sel < 0 || m_pDocTypeCombo->GetItemData(sel) == 0) return 0;
  // The looked-up text is a template, never a format: only "%s" is replaced.
  CString text = LookupText(u"delete.fmt",
                            u"Are you sure you want to delete %s? \nIf you delete all the schedule information will "
                            u"also be deleted. (Note)",
                            nullptr);
  text.Replace(u"%s", m_pDocTypeCombo->GetLBText(sel));
  return ::MessageBox(m_hWnd, text, MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION);
}

// Without a combo or a selection the type is 0. The current form is looked up before
// RefreshUIByDocType runs, and a type missing from the map sets it to null, so the form of the
// previous type is not kept.
void CDocInputDlg::OnComboChanged() {
  uint32_t typeIdx = 0;
  if (m_pDocTypeCombo) {
    const int sel = m_pDocTypeCombo->GetCurSel();
    if (sel >= 0) typeIdx = static_cast<uint32_t>(m_pDocTypeCombo->GetItemData(sel));
  }
  m_nCurDocTypeIdx = typeIdx;
  m_bListChanged = 1;
  if (m_pDocFormMap) {
    const auto it = m_pDocFormMap->find(typeIdx);
    m_pCurDocForm = it != m_pDocFormMap->end() ? it->second : nullptr;
  }
  RefreshUIByDocType(typeIdx, FALSE);
}

// The view comes from the creator of the dialog and may be null. Preview, print and page setup
// then do nothing.
void CDocInputDlg::OnBnClickedDataPreviewButton() {
  if (m_pHtmlView) m_pHtmlView->DoPrintPreview();
}
void CDocInputDlg::OnBnClickedDataPrintButton() {
  if (m_pHtmlView) m_pHtmlView->DoPrint();
}
void CDocInputDlg::OnBnClickedDataPageSetupButton() {
  if (m_pHtmlView) m_pHtmlView->DoPrintPageSetup();
}

BOOL CDocInputDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  // A menu command has code 0 and no window handle in lParam, while a control's message carries
  // its handle. Header menu commands are taken here before the ids are compared.
  if (code == 0 && !lParam && OnHeaderMenuCommand(id)) return TRUE;
  switch (id) {
    case IDC_DOC_INPUT_SAVE:
    case IDC_DOC_INPUT_TOOLBAR_SAVE:
      OnDataInsertButton();
      return TRUE;
    case IDC_DOC_INPUT_SAVE_TEMP:
      OnDataInsertTempButton();
      return TRUE;
    case IDC_DOC_INPUT_REFRESH:
      OnRefreshButtonClicked();
      return TRUE;
    case IDC_DOC_INPUT_DOCTYPE_COMBO:
      // The combo's other notices count as handled too, but only a new selection reloads the form.
      if (code == CBN_SELCHANGE) OnComboChanged();
      return TRUE;
    case IDC_DOC_INPUT_PREVIEW:
      OnBnClickedDataPreviewButton();
      return TRUE;
    case IDC_DOC_INPUT_PRINT:
      OnBnClickedDataPrintButton();
      return TRUE;
    case IDC_DOC_INPUT_PAGE_SETUP:
      OnBnClickedDataPageSetupButton();
      return TRUE;
    default:
      break;
  }
  return CXTPResizeDialog::OnCommand(wParam, lParam);
}

// The reports and the grid are children of a tab control, so their notices arrive here and not at
// the dialog. They are passed up with their result; the rest stays with the tab control.
LRESULT CDocInputTabCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The grid page's change notices go to the dialog.
  if (message == XTPWM_PROPERTYGRID_NOTIFY && m_hWnd) {
    if (HWND parent = ::GetParent(m_hWnd)) return ::SendMessage(parent, message, wParam, lParam);
  }
  if (message == WM_NOTIFY && lParam && m_hWnd) {
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    // Notices from the tab control itself are excluded. The id range 2021 to 2032 is repeated in
    // the dialog's WindowProc, and both have to change together when a list is added.
    if (hdr->hwndFrom != m_hWnd && hdr->idFrom >= 2021 && hdr->idFrom <= 2032) {
      if (HWND parent = ::GetParent(m_hWnd)) return ::SendMessage(parent, message, wParam, lParam);
    }
  }
  return CXTPTabControl::WindowProc(message, wParam, lParam);
}

// Sends a report notice to its handler and returns TRUE if the code is known. The handler's answer
// goes back through result.
BOOL CDocInputDlg::OnReportNotify(UINT id, NMHDR* hdr, LRESULT* result) {
  switch (hdr->code) {
    case XTP_NM_REPORT_INPLACEBUTTONDOWN:
      _OnReportInPlaceButtonClick(id, hdr, result);
      return TRUE;
    case XTP_NM_REPORT_ITEMBUTTONCLICK:
      _OnReportButtonClick(id, hdr, result);
      return TRUE;
    case XTP_NM_REPORT_SELCHANGED:
      _OnReportSelChanged(id, hdr, result);
      return TRUE;
    case XTP_NM_REPORT_CHECKED:
      _OnReportValueChecked(id, hdr, result);
      // Set after the handler has run, and only for ids that belong to one of the dialog's lists.
      // VALUECHANGED below follows the same rule.
      if (FindReportList(id)) m_bListChanged = 1;
      return TRUE;
    case XTP_NM_REPORT_VALUECHANGED:
      _OnReportValueChanged(id, hdr, result);
      if (FindReportList(id)) m_bListChanged = 1;
      return TRUE;
    case XTP_NM_REPORT_BEGINDRAG:
      _OnReportRecordBeginDrag(id, hdr, result);
      return TRUE;
    case XTP_NM_REPORT_RECORDS_DROPPED:
      _OnReportRecordDrop(id, hdr, result);
      return TRUE;
    case XTP_NM_REPORT_REQUESTEDIT:
      _OnReportRequestEdit(id, hdr, result);
      return TRUE;
    case NM_RCLICK:
      _OnReportItemRClick(id, hdr, result);
      return TRUE;
    case XTP_NM_REPORT_HEADER_RCLICK:
      _OnReportHeaderRClick(id, hdr, result);
      return TRUE;
    case XTP_NM_REPORT_COLUMNWIDTHCHANGED:
      _OnReportColumnWidthChanged(id, hdr, result);
      return TRUE;
    default:
      return FALSE;
  }
}

LRESULT CDocInputDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The toolbar reads the return value to learn whether OnCreateControl supplied a control, so it
  // must be passed back directly.
  if (message == WM_XTP_CREATECONTROL) return OnCreateControl(reinterpret_cast<LPCREATECONTROLSTRUCT>(lParam));
  if (message == XTPWM_PROPERTYGRID_NOTIFY) return OnGridNotify(wParam, lParam);
  if (message == WM_NOTIFY && lParam) {
    NMHDR* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr->idFrom >= 2021 && hdr->idFrom <= 2032) {
      LRESULT result = 0;
      const BOOL handled = OnReportNotify(static_cast<UINT>(hdr->idFrom), hdr, &result);
      // OnListNotified stands on the left so that it runs even when OnReportNotify has handled the
      // notice; with the operands swapped it would be skipped. If neither takes the notice, it
      // goes on to the base class.
      if (OnListNotified(static_cast<UINT>(hdr->idFrom), hdr, &result) || handled) return result;
    }
    // The toolbar combo reports a choice through WM_NOTIFY with CBN_XTP_EXECUTE, while
    // CBN_SELCHANGE comes through OnCommand. Both lead to OnComboChanged.
    if (hdr->idFrom == IDC_DOC_INPUT_DOCTYPE_COMBO && hdr->code == CBN_XTP_EXECUTE) {
      OnComboChanged();
      return TRUE;
    }
  }
  return CXTPResizeDialog::WindowProc(message, wParam, lParam);
}

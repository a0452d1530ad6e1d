// The document approval view: construction, creation, profile values and the
// host's requests.
#include "doc_view.h"

#include <algorithm>
#include <string>

#include "doc_approve_dlg.h"
#include "doc_input_dlg.h"
#include "platform/base/oledatetime.h"
#include "platform/sys/profile.h"
#include "platform/sys/resources.h"
#include "platform/ui/shell.h"
#include "report_setup.h"
#include "toolbar_helpers.h"
#include "vexa_codes.h"
#include "vexa_contract.h"
#include "vexa_frame.h"

namespace hestral {

namespace {

constexpr DWORD kToolbarStyle = 0x50402810;
constexpr int kKeywordChars = 512;
constexpr int kControlWidth = 100;
constexpr int kComboWidth = 150;
constexpr int kDateHeight = 22;
constexpr int kDefaultColumnWidth = 80;
constexpr DWORD kDragFlags = 7;
constexpr int kFolderTable = 1;
constexpr int kDocsTable = 2;
constexpr char16_t kKeyTrackerPos[] = u"TrackerPos";
constexpr char16_t kKeyLastScene[] = u"lastScene";

void SetUpTab(CXTPTabControl& tab) {
  tab.EnableToolTips(TRUE);
  tab.SetPosition(xtpTabPositionTop);
  // The lists on its pages notify the view.
  tab.SetForwardPageMessages(TRUE);
}

}  // namespace

IMPLEMENT_DYNCREATE(CEDMDocView, CDbBaseNormalView)

CEDMDocView::CEDMDocView() {
  m_pDocReport = &m_rptDocs;
  m_nTrackerPos = -1;
  m_nTrackerSaved = -1;
  m_nDocCategory = 10;  // "prj0"
  m_nProjectType = 10;  // "ptp0"
  m_nPageSize = kDocPageSize;
  m_nTypeSelect = m_nTypeSelect2 = 0;
  m_nScene = m_nSceneShow = 0;
  m_dwSceneFlags = 0;
  m_hSplitCursor = ::LoadCursor(nullptr, IDC_SIZEWE);
  VEXA_RESULT_PKT_NULL2(&m_resultPkt);
}

CEDMDocView::~CEDMDocView() {
  GfxFreeDocsRptCtlRecordData(&m_docData);
  VEXA_RESULT_PKT_FREE2(&m_resultPkt);
  delete m_pDocInputDlg;  // when the window never went through DestroyWindow
  // The maps are released by CDocListFetch; the approval dialog went with the window.
}

// ---- creation -----------------------------------------------------------------------------------

BOOL CEDMDocView::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CDbBaseNormalView::PreCreateWindow(cs)) return FALSE;
  const HINSTANCE module = vexa_frame::Instance();
  WNDCLASS wc{};
  if (!::GetClassInfo(module, kDocViewClassName, &wc)) {
    wc = WNDCLASS{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &::DefWindowProc;
    wc.hInstance = module;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kDocViewClassName;
    if (!::RegisterClass(&wc)) return FALSE;
  }
  cs.lpszClass = kDocViewClassName;
  return TRUE;
}

int CEDMDocView::OnCreate(LPCREATESTRUCT cs) {
  if (CDbBaseNormalView::OnCreate(cs) == -1) return -1;
  platform::ScopedResourceHandle resources(vexa_frame::Instance());
  m_menuContext.LoadMenu(kDocContextMenu);
  LoadViewSettings();
  return 0;
}

void CEDMDocView::LoadViewSettings() {
  platform::ApplicationProfile& profile = platform::AppProfile();
  m_nTrackerPos = static_cast<int>(profile.GetProfileInt(kDocSettingsSection, kKeyTrackerPos, m_nTrackerPos));
  m_nTrackerSaved = m_nTrackerPos;
  m_nLastScene = static_cast<int>(profile.GetProfileInt(kDocSettingsSection, kKeyLastScene, m_nLastScene));
}

void CEDMDocView::SaveViewSettings() {
  platform::ApplicationProfile& profile = platform::AppProfile();
  profile.WriteProfileInt(kDocSettingsSection, kKeyTrackerPos, m_nTrackerPos);
  profile.WriteProfileInt(kDocSettingsSection, kKeyLastScene, m_nLastScene);
}

std::u16string CEDMDocView::Keyword(const char16_t* key, const char16_t* english, const char16_t* korean) {
  TCHAR text[kKeywordChars] = {};
  long code = 0;
  if (GetKeywordFromDbByLanguage(key, english, korean, kKeywordChars, m_nLanguageIdx, text, &code, nullptr) &&
      text[0])
    return text;
  return english ? english : u"";
}

BOOL CEDMDocView::IsLoggedIn() const { return m_pLogin && m_pLogin->user_idx != 0; }

bool CEDMDocView::SetUpReport(CMyReportCtrl& report, CWnd& parent, int table, UINT id, int gridStyle,
                              const char* dragFormat) {
  if (!parent.GetSafeHwnd()) return false;
  const int company = m_pLogin ? static_cast<int>(m_pLogin->com_idx) : 0;
  if (!GfxInitReportCtrlByDb2(&report, m_pDb, company, kDocModuleKey, table, nullptr, nullptr, 0, 0,
                              kDocLeftTabWidth, kDocLeftTabHeight, &parent, id, 0, 1, 1, 1, 1, 0, 0, -1, -1, 0,
                              m_nLanguageIdx, kDefaultColumnWidth, 1, gridStyle) ||
      !report.GetSafeHwnd())
    return false;
  BuildColumns(report, table, m_nLanguageIdx, 1);
  const std::u16string format(dragFormat, dragFormat + std::char_traits<char>::length(dragFormat));
  // Its notifications reach the view through the tab control.
  report.EnableDragDrop(format.c_str(), kDragFlags, 1);
  return true;
}

bool CEDMDocView::BuildColumns(CMyReportCtrl& report, int table, int language, int build) {
  if (!report.GetSafeHwnd()) return false;
  VEXA_RESULT_PKT_NULL2(&m_resultPkt);
  long code = 0;
  const bool ok = GetDataFromDbByLanguage(kDocModuleKey, table, language, &m_resultPkt, &code) != 0;
  if (ok)
    report.InitReportColumns3(m_resultPkt.pBuf[VEXA_PKT_BUF_COL_CAPTIONS], m_resultPkt.pBuf[VEXA_PKT_BUF_COL_OPTIONS],
                              m_resultPkt.pBuf[VEXA_PKT_BUF_COL_TYPES], m_resultPkt.pBuf[VEXA_PKT_BUF_COL_MODIFIERS],
                              m_resultPkt.pBuf[VEXA_PKT_BUF_COL_WIDTHS], kDefaultColumnWidth, 1, build);
  VEXA_RESULT_PKT_FREE2(&m_resultPkt);
  return ok;
}

void CEDMDocView::OnInitialUpdate() {
  CDbBaseNormalView::OnInitialUpdate();
  // Everything below runs once.
  if (m_dwStateFlags & kDocStateInitialized) return;
  m_dwStateFlags |= kDocStateInitialized;
  platform::ScopedResourceHandle resources(vexa_frame::Instance());

  if (SharedWnds_s* shared = GetSharedWnds()) {
    m_pLogin = shared->user;
    m_pAppSettings = shared->config_data;
  }
  m_pFetchLogin = m_pLogin;
  m_pFetchSettings = m_pAppSettings;
  if (m_pAppSettings) m_nLanguageIdx = m_pAppSettings->language_type;
  SetCurLanguage(m_nLanguageIdx);

  // The last 30 calendar days, shown in the pickers, which are then left
  // unset: no date filter until the user picks one.
  const COleDateTime end = COleDateTime::GetCurrentTime();
  const COleDateTime start = end - COleDateTimeSpan(30.0);
  end.GetAsSystemTime(m_stFilterEnd);
  start.GetAsSystemTime(m_stFilterStart);

  if (m_wndToolBar.CreateToolBar(kToolbarStyle, this, kDocToolBarId)) m_wndToolBar.LoadToolBar(kDocToolBarResource, TRUE);
  for (CDateTimeCtrl* picker : {&m_dtFilterStart, &m_dtFilterEnd}) {
    if (!picker->GetSafeHwnd()) continue;
    picker->SetTime(picker == &m_dtFilterStart ? &m_stFilterStart : &m_stFilterEnd);
    picker->SetTime(static_cast<const SYSTEMTIME*>(nullptr));
  }
  m_pFilterStart = m_pFilterEnd = nullptr;

  if (m_wndLeftTab.Create(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                          CRect(0, 0, kDocLeftTabWidth, kDocLeftTabHeight), this, kDocLeftTabId)) {
    SetUpTab(m_wndLeftTab);
    if (SetUpReport(m_rptFolders, m_wndLeftTab, kFolderTable, kDocFolderReportId, 0, kFolderDragFormat)) {
      if (m_dwModuleFlags & 1)
        m_wndLeftTab.InsertItem(0, u"Category", m_rptFolders.GetSafeHwnd(), -1);
      else
        m_rptFolders.DestroyWindow();
    }
  }
  if (m_wndRightTab.Create(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                           CRect(0, 0, kDocLeftTabWidth, kDocLeftTabHeight), this, kDocRightTabId)) {
    SetUpTab(m_wndRightTab);
    SetUpReport(m_rptDocs, m_wndRightTab, kDocsTable, kDocListReportId, 4, kDocsDragFormat);
    m_wndRightTab.SetIcons(kDocTabImages, CSize(16, 16), kDocTabImageMask);
    if (m_rptDocs.GetSafeHwnd())
      m_wndRightTab.InsertItem(0, Keyword(u"doc.list", u"Doc List", u"문서 리스트").c_str(), m_rptDocs.GetSafeHwnd(), 0);
  }

  FillDocFolders();
  for (CMyReportCtrl* report : {&m_rptFolders, &m_rptDocs})
    if (report->GetSafeHwnd()) report->AllowEdit(FALSE);

  // The input dialog, hidden until an add or an edit shows it.
  if (!m_pDocInputDlg) {
    m_pDocInputDlg = new CDocInputDlg(this, m_pAppSettings, m_pLogin, 0, 0, 0, 0, nullptr);
    m_pDocInputDlg->m_pRunSetting = m_pAppSettings;
    m_pDocInputDlg->m_pLoginInfo = m_pLogin;
    m_pDocInputDlg->SetWorkEndedNotiCallback(this, &CEDMDocView::OnApproveDlgEnded, kDocInputCallbackId);
    if (!m_pDocInputDlg->Create(this)) {
      delete m_pDocInputDlg;
      m_pDocInputDlg = nullptr;
    }
  }

  // The host registers a missing keyword with its defaults; the view keeps no copy.
  Keyword(kDocTypesKeyword, kDocTypesDefault, kDocTypesDefault);
  if (m_cbDocType) {
    m_cbDocType->ResetContent();
    GfxXTPComboBoxAddTextValue(m_cbDocType, kAllTypesItem, 0, 0);
  }
  // The input dialog offers the same types behind its own first entry.
  if (m_pDocInputDlg && m_pDocInputDlg->m_cbDocType) {
    m_pDocInputDlg->m_cbDocType->ResetContent();
    GfxXTPComboBoxAddTextValue(m_pDocInputDlg->m_cbDocType, kChooseTypeItem, 0, 0);
  }
  LoadDocTypeList(m_nTypeSelect, 1);

  if (!m_pDocApproveDlg) {
    m_pDocApproveDlg = new CDocApproveDlg(this, m_pAppSettings, m_pLogin, 0, 0, 0);
    m_pDocApproveDlg->SetLoginInfo(m_pLogin);
    m_pDocApproveDlg->SetWorkEndedNotiCallback(this, &CEDMDocView::OnApproveDlgEnded,
                                               reinterpret_cast<void*>(static_cast<intptr_t>(kDocApproveCallbackId)));
    if (!m_pDocApproveDlg->Create(this)) {
      delete m_pDocApproveDlg;
      m_pDocApproveDlg = nullptr;
    }
  }

  if (m_rptFolders.GetSafeHwnd())
    if (CXTPReportColumn* tree = m_rptFolders.GetColumns()->Find(kFolderColTitle)) tree->SetTreeColumn(TRUE);
  if (m_rptDocs.GetSafeHwnd()) {
    m_rptDocs.ShowHeaderRows(TRUE);
    m_rptDocs.ShowFooterRows(TRUE);
    m_rptDocs.PinFooterRows(TRUE);
  }

  CreateCharts();
  SceneShow(1, -1, kDocSceneAll, SW_SHOW, FALSE, nullptr, TRUE);
  FillFilterCombos();
  RefreshUITextByLanguageId(m_nLanguageIdx);
}

void CEDMDocView::FillFilterCombos() {
  struct Filter {
    CXTPControlComboBox* combo;
    int column;
    int value;
  } filters[] = {{m_cbDocCate, kDocColCategory, m_nDocCategory}, {m_cbDocType, kDocColType, m_nDocType}};
  for (const Filter& f : filters) {
    if (!f.combo) continue;
    f.combo->ResetContent();
    GfxXTPComboBoxAddTextValue(f.combo, kAllItem, 0, f.value);
    for (const DocTypeChoice& choice : ColumnChoices(f.column))
      GfxXTPComboBoxAddTextValue(f.combo, choice.name.c_str(), choice.index, f.value);
    if (GfxXTPComboBoxSetCurSelByValue(f.combo, f.value) < 0) f.combo->SetCurSel(0);
  }
}

BOOL CEDMDocView::OnCreateControl(LPCREATECONTROLSTRUCT cs) {
  if (!cs) return FALSE;
  const XTPButtonStyle style = xtpButtonCaption;
  switch (cs->nID) {
    case kDocStartDateId:
    case kDocEndDateId: {
      const bool start = cs->nID == kDocStartDateId;
      CDateTimeCtrl& picker = start ? m_dtFilterStart : m_dtFilterEnd;
      CXTPControlCustom* control =
          GfxCreateXTPToolbarDateCtrl(cs->nID, &picker, this, kControlWidth, kDateHeight, style, -1, FALSE);
      if (!control) return FALSE;
      picker.SetTime(start ? &m_stFilterStart : &m_stFilterEnd);
      cs->pControl = control;
      return TRUE;
    }
    case kDocCateComboId:
      m_cbDocCate = GfxCreateXTPToolbarComboBox(kComboWidth, u"문서", u"문서종류 선택할 수 있습니다", style, FALSE);
      cs->pControl = m_cbDocCate;
      return TRUE;  // even when the combo was not made
    case kDocTypeComboId:
      m_cbDocType = GfxCreateXTPToolbarComboBox(kComboWidth, u"형태", u"형태를 선택할 수 있습니다", style, FALSE);
      cs->pControl = m_cbDocType;
      return m_cbDocType != nullptr;
    case kDocPageComboId:
      m_cbPage = GfxCreateXTPToolbarComboBox(kControlWidth, u"Page", u"페이지를 선택할 수 있습니다", style, FALSE);
      cs->pControl = m_cbPage;
      return m_cbPage != nullptr;
    case kDocKeywordEditId:
      m_editKeyword = GfxCreateXTPToolbarEditCtrl(kControlWidth, u"검색", u"", u"Keyword", style, TRUE, 0, FALSE, 0);
      cs->pControl = m_editKeyword;
      return m_editKeyword != nullptr;
    default:
      return FALSE;
  }
}

// ---- destruction --------------------------------------------------------------------------------

std::u16string CEDMDocView::ColumnWidthsText(CMyReportCtrl& report) {
  std::u16string text;
  CXTPReportColumns* columns = report.GetColumns();
  if (!columns) return text;
  for (int i = 1; i < columns->GetCount(); ++i) {
    CXTPReportColumn* column = columns->GetAt(i);
    if (!column) continue;
    if (!text.empty()) text += u';';
    if (!column->IsVisible()) text += u'?';
    const std::string width = std::to_string(column->GetWidth());
    text.append(width.begin(), width.end());
  }
  return text;
}

BOOL CEDMDocView::DestroyWindow() {
  GfxFreeDocsRptCtlRecordData(&m_docData);
  if (m_bColumnWidthsChanged) {
    m_bColumnWidthsChanged = FALSE;
    const DWORD company = m_pLogin ? m_pLogin->com_idx : 0;
    const DWORD user = m_pLogin ? m_pLogin->user_idx : 0;
    TCHAR key[32] = {};
    std::copy(kDocModuleKey, kDocModuleKey + std::char_traits<char16_t>::length(kDocModuleKey), key);
    struct Table {
      CMyReportCtrl* report;
      int table;
    } tables[] = {{&m_rptFolders, kFolderTable}, {&m_rptDocs, kDocsTable}};
    for (const Table& t : tables) {
      if (!t.report->GetSafeHwnd()) continue;
      const std::u16string widths = ColumnWidthsText(*t.report);
      long code = 0;
      if (!widths.empty()) SaveReportColumnWidthToDb(company, user, key, t.table, widths.c_str(), &code);
    }
  }
  delete m_pDocApproveDlg;
  m_pDocApproveDlg = nullptr;
  if (m_pDocInputDlg) {
    if (m_pDocInputDlg->GetSafeHwnd()) m_pDocInputDlg->DestroyWindow();
    delete m_pDocInputDlg;
    m_pDocInputDlg = nullptr;
  }
  VEXA_RESULT_PKT_FREE2(&m_resultPkt);
  return CDbBaseNormalView::DestroyWindow();
}

void CEDMDocView::OnDestroy() {
  SaveViewSettings();
  CDbBaseNormalView::OnDestroy();
}

// ---- the host's requests ------------------------------------------------------------------------

LRESULT CEDMDocView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_XTP_CREATECONTROL:
      return OnCreateControl(reinterpret_cast<LPCREATECONTROLSTRUCT>(lParam));
    case WM_XTP_UPDATECMDUI:
      if (wParam == kDocCmdShowLeftPanel && lParam) {
        OnUpdateShowLeftPanel(reinterpret_cast<CCmdUI*>(lParam));
        return TRUE;
      }
      OnUpdateDocCommand(static_cast<UINT>(wParam), reinterpret_cast<CCmdUI*>(lParam));
      break;
    case WM_VEXA_INITIALIZED:
      return OnVexaInitialized(wParam, lParam);
    case WM_VEXA_RUN_CMD:
      return OnVexaRunCmd(wParam, lParam);
    case WM_VEXA_STATE_CHANGED:
      return OnVexaStateChanged(wParam, lParam);
    default:
      if (OnSplitterMessage(message, wParam, lParam)) return 0;
      break;
  }
  return CDbBaseNormalView::WindowProc(message, wParam, lParam);
}

LRESULT CEDMDocView::OnVexaInitialized(WPARAM, LPARAM) { return 0; }

LRESULT CEDMDocView::OnVexaRunCmd(WPARAM wParam, LPARAM lParam) {
  const auto* params = reinterpret_cast<const VexaRunCmdParams_s*>(lParam);
  if (params) SetCurBranchIdx(params->com_idx, params->branch_idx);
  if (wParam == static_cast<WPARAM>(kDocRunSaveAll)) {
    SaveAll();
  } else if (wParam == static_cast<WPARAM>(kDocRunFetch) || wParam == static_cast<WPARAM>(kDocRunFetch2)) {
    // The keyword is the block's code field, read within the field.
    const std::u16string keyword = params ? VexaRunCmdProjectCode(*params) : std::u16string();
    FetchWithWaiting(kFetchDocs, keyword.empty() ? nullptr : keyword.c_str());
  }
  return 0;
}

LRESULT CEDMDocView::OnVexaStateChanged(WPARAM wParam, LPARAM lParam) {
  if (wParam == VEXA_CMD_SET_LANGUAGE && lParam > 0) {
    m_nLanguageIdx = static_cast<int>(lParam);
    SetCurLanguage(m_nLanguageIdx);
    RefreshUITextByLanguageId(m_nLanguageIdx);
  }
  return 0;
}

void CEDMDocView::FetchWithWaiting(int flags, const TCHAR* keyword) {
  ShowWaitingWnd(Keyword(u"fetching.data", u"Fetching data", u"데이터 조회중입니다").c_str(),
                 Keyword(u"please.wait", u"Please wait.....", u"잠시만 기다려 주세요").c_str(), -1, 100, 0, -1);
  FetchDocsAndMoney(flags, keyword);
  HideWaitingWnd();
}

int CEDMDocView::OnReceivedMsgFromManager(int msgType, UINT msg, WPARAM wParam, LPARAM lParam, void*) {
  if (msgType == VEXA_MSG_TYPE_WND) {
    SendMessage(msg, wParam, lParam);
    return 0;
  }
  if (msgType != VEXA_MSG_TYPE_MNGR_CMD) return 0;
  switch (static_cast<int>(msg)) {
    case kDocMngrSave:
    case kDocMngrSave2:
      return IsLoggedIn() ? SaveAll() : 0;
    case kDocMngrFetch:
    case kDocMngrFetch2:
      FetchWithWaiting(kFetchDocs, nullptr);
      return 0;
    case kDocMngrEnable:
      EnableWindow(IsLoggedIn());
      return 0;
    case VEXA_MNGR_CMD_USER_LOGOUT:
      if (!m_pLogin || m_pLogin->user_idx == 0) {
        for (CMyReportCtrl* report : {&m_rptFolders, &m_rptDocs}) {
          report->ResetContent(FALSE);
          if (report->GetSafeHwnd()) report->Populate();
        }
        m_pNewCateRecord = nullptr;
        m_pNewDocRecord = nullptr;
        m_pCurDoc = nullptr;
        m_pTrailingDocRecord = nullptr;
        EnableWindow(FALSE);
      }
      return 0;
    default:
      return 0;
  }
}

int CEDMDocView::RefreshWindowAll() {
  EnableWindow(IsLoggedIn());
  return 0;
}

int CEDMDocView::RefreshWindow(int scene, int, SYSTEMTIME*, SYSTEMTIME*, LPCTSTR, void*, TCHAR, BYTE) {
  m_nLastScene = scene;
  RecalcLayout();
  Invalidate();
  return 1;
}

int CEDMDocView::OnReqShowWindow(int showMode, DWORD, void* params, BYTE) {
  UpdateWindow();
  ShowWindow(showMode);
  if (showMode == 16 && params) {
    auto* host = static_cast<CWnd*>(params);
    if (host->GetSafeHwnd() && m_rptDocs.GetSafeHwnd()) {
      ::SetParent(m_rptDocs.GetSafeHwnd(), host->GetSafeHwnd());
      SendFullScreenNotificationToMainFrame(&m_rptDocs, 33);
      m_nShowMode = 16;
    }
  }
  return 1;
}

int CEDMDocView::OnReqSetZoom(int zoom) {
  m_nZoom = zoom;
  return m_nZoom;
}

int CEDMDocView::OnReqGetZoom() { return m_nZoom; }

int CEDMDocView::SaveAll() { return SaveAllToServer(); }

int CEDMDocView::OnApproveDlgEnded(CWnd* context, void* value, int result, int, const TCHAR*, void*, void*, void*) {
  auto* view = dynamic_cast<CEDMDocView*>(context);
  return view ? view->OnDialogCallback(static_cast<int>(reinterpret_cast<intptr_t>(value)), result) : 0;
}

int CEDMDocView::OnDialogCallback(int id, int code) {
  if (id == kDocInputCallbackId && code == 1) FetchDocsAndMoney(kFetchDocs, nullptr);
  return 0;
}

}  // namespace hestral

// The cash book view: construction, creation, the first initial update, the
// toolbar's controls, the refresh, the client selection, the host's requests
// and the window's end.
#include "quordel_view.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "business_money.h"
#include "business_uploads.h"
#include "member_records.h"
#include "platform/base/format.h"
#include "platform/base/oledatetime.h"
#include "platform/fs/path.h"
#include "platform/sys/profile.h"
#include "platform/sys/resources.h"
#include "platform/ui/loadimage.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "report_setup.h"
#include "str_webapi.h"
#include "toolbar_helpers.h"
#include "vexa_codes.h"
#include "vexa_contract.h"
#include "vexa_frame.h"
#include "window_helpers.h"

namespace quordel {

namespace {

constexpr DWORD kToolbarStyle = 0x50402810;
constexpr int kControlWidth = 100;
constexpr int kStartDateWidth = 120;
constexpr int kStartDateHeight = 24;
constexpr int kEndDateHeight = 22;
constexpr int kDefaultColumnWidth = 80;
constexpr int kInitialWidth = 208;
constexpr int kInitialHeight = 154;
constexpr DWORD kDragFlags = 7;
constexpr int kCategorySet = 1;
constexpr int kMoneySet = 2;
constexpr int kClientsSet = 1;
constexpr int kClientsTreeColumn = 7;
constexpr int kMoneyIncomeTypeColumn = 8;
constexpr int kMoneyCategoryColumn = 9;
constexpr int kKeywordChars = 512;
constexpr int kCategoryPage = 1;
constexpr int kCategoryRows = 100;
constexpr int kClientsPage = 1;
constexpr int kClientsRows = 50;
constexpr int kClientFetchRows = 100;
constexpr int kRunSaveAll = 3;
constexpr int kRunFetch = 13;
constexpr int kRunFetch2 = 46;
constexpr int kMngrSave = 3;
constexpr int kMngrSave2 = 7;
constexpr int kMngrFetch = 13;
constexpr int kMngrFetch2 = 14;
constexpr int kMngrEnable = 79;
// The literal waiting texts of the client selection.
constexpr char16_t kWaitTitle[] = u"Fetching data.";
constexpr char16_t kWaitText[] = u"Please wait.....";

// One easy handle for the calls of one refresh.
class CurlHandle {
 public:
  CurlHandle() : curl_(curl_easy_init()) {}
  ~CurlHandle() {
    if (curl_) curl_easy_cleanup(curl_);
  }
  CurlHandle(const CurlHandle&) = delete;
  CurlHandle& operator=(const CurlHandle&) = delete;
  CURL* get() const { return curl_; }

 private:
  CURL* curl_;
};

void SetUpTab(CXTPTabControl& tab) {
  tab.EnableToolTips(TRUE);
  tab.SetPosition(xtpTabPositionTop);
  // The lists on its pages notify the view.
  tab.SetForwardPageMessages(TRUE);
}

std::u16string Widen(const char* text) { return std::u16string(text, text + std::strlen(text)); }

}  // namespace

IMPLEMENT_DYNCREATE(CQuordelView, CDbBaseNormalView)

CQuordelView::CQuordelView() {
  m_pMoneyReport = &m_wndMoney;
  m_pClientsReport = &m_wndClients;
  m_pCategoryReport = &m_wndCategories;
  m_hSplitCursor = ::LoadCursor(nullptr, IDC_SIZEWE);
  VEXA_RESULT_PKT_NULL2(&m_resultPkt);
}

CQuordelView::~CQuordelView() { ResetBook(); }

void CQuordelView::ResetBook() {
  VEXA_RESULT_PKT_FREE2(&m_resultPkt);
  GfxFreeTaxRateList(&m_taxRates);
  GfxFreeSummaryDataGroupMap(&m_sumGroups);
  for (user_scores_map_t* map : {&m_byInOut, &m_byCategory, &m_byStore, &m_byUser}) GfxFreeUserScoresMapList(map);
  GfxGroupListClear(&m_moneyCates);
  m_receiptKeys.clear();
}

// ---- creation ---------------------------------------------------------------------------------------

BOOL CQuordelView::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CDbBaseNormalView::PreCreateWindow(cs)) return FALSE;
  const HINSTANCE module = vexa_frame::Instance();
  WNDCLASS wc{};
  if (!::GetClassInfo(module, kViewClassName, &wc)) {
    wc = WNDCLASS{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &::DefWindowProc;
    wc.hInstance = module;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kViewClassName;
    if (!::RegisterClass(&wc)) return FALSE;
  }
  cs.lpszClass = kViewClassName;
  return TRUE;
}

int CQuordelView::OnCreate(LPCREATESTRUCT cs) {
  if (CDbBaseNormalView::OnCreate(cs) == -1) return -1;
  platform::ScopedResourceHandle resources(vexa_frame::Instance());
  if (m_images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 1)) {
    if (HBITMAP strip = ::LoadBitmap(AfxFindResourceHandle(MAKEINTRESOURCE(kImageListBitmap), RT_BITMAP),
                                     MAKEINTRESOURCE(kImageListBitmap))) {
      XTPImageListAddStrip(m_images, strip, 16, kImageListMask);
      ::DeleteObject(strip);
    }
  }
  m_menuContext.LoadMenu(kContextMenu);
  platform::ApplicationProfile& profile = platform::AppProfile();
  m_nTrackerPos = static_cast<int>(profile.GetProfileInt(kSettingsSection, kTrackerKey, m_nTrackerPos));
  m_nTrackerSaved = m_nTrackerPos;
  m_nScene = static_cast<int>(profile.GetProfileInt(kSettingsSection, kSceneKey, m_nScene));
  return 0;
}

CString CQuordelView::KeywordIn(int language, const char16_t* key, const char16_t* english, const char16_t* korean) {
  TCHAR text[kKeywordChars] = {};
  long code = 0;
  if (GetKeywordFromDbByLanguage(key, english, korean ? korean : u"", kKeywordChars, language, text, &code, nullptr) &&
      text[0])
    return CString(text);
  return CString(english ? english : u"");
}

CString CQuordelView::Keyword(const char16_t* key, const char16_t* english, const char16_t* korean) {
  return KeywordIn(m_nCurLanguage, key, english, korean);
}

BOOL CQuordelView::IsLoggedIn() const { return m_pLogin && m_pLogin->user_idx != 0; }

BOOL CQuordelView::LoadColumns(CMyReportCtrl& list, const char16_t* key, int set, int language, int build) {
  if (!list.GetSafeHwnd()) return FALSE;
  VEXA_RESULT_PKT_NULL2(&m_resultPkt);
  long code = 0;
  const DWORD company = m_pLogin ? m_pLogin->com_idx : 0;
  const DWORD user = m_pLogin ? m_pLogin->user_idx : 0;
  const BOOL ok = GetDataFromDbByLanguage(company, user, key, set, language, &m_resultPkt, &code);
  if (ok)
    list.InitReportColumns3(m_resultPkt.pBuf[VEXA_PKT_BUF_COL_CAPTIONS], m_resultPkt.pBuf[VEXA_PKT_BUF_COL_OPTIONS],
                            m_resultPkt.pBuf[VEXA_PKT_BUF_COL_TYPES], m_resultPkt.pBuf[VEXA_PKT_BUF_COL_MODIFIERS],
                            m_resultPkt.pBuf[VEXA_PKT_BUF_COL_WIDTHS], kDefaultColumnWidth, 1, build);
  VEXA_RESULT_PKT_FREE2(&m_resultPkt);
  return ok;
}

BOOL CQuordelView::SetUpList(CMyReportCtrl& list, CWnd& parent, UINT id, const char16_t* key, int set,
                             const char* format) {
  if (!parent.GetSafeHwnd()) return FALSE;
  const int company = m_pLogin ? static_cast<int>(m_pLogin->com_idx) : 0;
  if (!GfxInitReportCtrlByDb2(&list, nullptr, company, key, set, nullptr, nullptr, 0, 0, kInitialWidth, kInitialHeight,
                              &parent, id, 0, 1, 1, 1, 1, 0, 0, -1, -1, 0, m_nCurLanguage, kDefaultColumnWidth, 1, 0) ||
      !list.GetSafeHwnd())
    return FALSE;
  LoadColumns(list, key, set, m_nCurLanguage, 1);
  list.EnableDragDrop(Widen(format).c_str(), kDragFlags, 1);
  return TRUE;
}

void CQuordelView::OnInitialUpdate() {
  CDbBaseNormalView::OnInitialUpdate();
  // 1. The last 30 days, in whole days.
  const COleDateTime now = COleDateTime::GetCurrentTime();
  now.GetAsSystemTime(m_stEnd);
  (now - COleDateTimeSpan(30.0)).GetAsSystemTime(m_stStart);
  if (m_dtFilterStart.GetSafeHwnd()) m_dtFilterStart.SetTime(&m_stStart);
  if (m_dtFilterEnd.GetSafeHwnd()) m_dtFilterEnd.SetTime(&m_stEnd);

  // Everything below runs once.
  if (m_dwStateFlags & kStateInitialized) return;
  m_dwStateFlags |= kStateInitialized;
  platform::ScopedResourceHandle resources(vexa_frame::Instance());

  // 2. The shared records.
  if (SharedWnds_s* shared = GetSharedWnds()) {
    m_pLogin = shared->user;
    m_pAppSettings = shared->config_data;
  }
  m_pBookLogin = m_pLogin;
  m_pBookSettings = m_pAppSettings;
  GfxSetExeFolder(platform::ProgramFolderW().c_str());

  // 3. The toolbar with its images.
  if (m_wndToolBar.CreateToolBar(kToolbarStyle, this, kToolBarId)) {
    m_wndToolBar.LoadToolBar(kToolBarResource, TRUE);
    int w = 0, h = 0;
    m_hToolbarImages = PNG2HBITMAP(kToolbarImages, &w, &h, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (m_hToolbarImages) m_wndToolBar.SetIcons(m_hToolbarImages);
  }

  // 4. The left pane: the category list.
  if (m_wndLeftTab.Create(WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, CRect(0, 0, kInitialWidth, kInitialHeight),
                          this, kLeftTabId)) {
    SetUpTab(m_wndLeftTab);
    if (SetUpList(m_wndCategories, m_wndLeftTab, kCategoryListId, kCategoryKey, kCategorySet, kCategoryDragFormat)) {
      if (m_dwWord2 & kFlagCategoryList)
        m_wndLeftTab.InsertItem(0, u"??", m_wndCategories.GetSafeHwnd(), -1);
      else
        m_wndCategories.DestroyWindow();
    }
  }

  // 5. The right pane: the money list and the clients list.
  if (m_wndRightTab.Create(WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, CRect(0, 0, kInitialWidth, kInitialHeight),
                           this, kRightTabId)) {
    SetUpTab(m_wndRightTab);
    m_wndRightTab.SetIcons(kImageListBitmap, CSize(16, 16), kImageListMask);
    if (SetUpList(m_wndMoney, m_wndRightTab, kMoneyListId, kModuleKey, kMoneySet, kMoneyDragFormat)) {
      if (m_dwWord2 & kFlagMoneyList)
        m_wndRightTab.InsertItem(0, u"Quordel", m_wndMoney.GetSafeHwnd(), 0);
      else
        m_wndMoney.DestroyWindow();
    }
    if (SetUpList(m_wndClients, m_wndRightTab, kClientsListId, kModuleKey, kClientsSet, kClientsDragFormat)) {
      if (m_dwWord2 & kFlagClientsList)
        m_wndRightTab.InsertItem(1, u"Clients List", m_wndClients.GetSafeHwnd(), 2);
      else
        m_wndClients.DestroyWindow();
    }
  }
  if (m_wndClients.GetSafeHwnd())
    if (CXTPReportColumn* tree = m_wndClients.GetColumns()->Find(kClientsTreeColumn)) tree->SetTreeColumn(TRUE);
  if (m_wndMoney.GetSafeHwnd()) {
    m_wndMoney.ShowHeaderRows(TRUE);
    m_wndMoney.ShowFooterRows(TRUE);
    m_wndMoney.PinFooterRows(TRUE);
  }

  // 6. The five charts, tabs 1 to 5.
  CreateCharts();

  // 7. Toolbar and panes shown.
  for (CWnd* wnd :
       {static_cast<CWnd*>(&m_wndToolBar), static_cast<CWnd*>(&m_wndLeftTab), static_cast<CWnd*>(&m_wndRightTab)})
    if (wnd->GetSafeHwnd()) wnd->ShowWindow(SW_SHOW);

  // 8. The card companies.
  if (m_cbCard) GfxXTPComboBoxResetConstraints(m_cbCard, kCardCompanies, u';', nullptr, m_nCardCompany, TRUE, -1);

  // 9. The type and category combos.
  FillFilterCombos();

  // 10. The language.
  if (m_pAppSettings) m_nCurLanguage = m_pAppSettings->language_type;
  RefreshUITextByLanguageId(m_nCurLanguage);
  LayoutPanes();
}

void CQuordelView::FillFilterCombos() {
  struct Filter {
    CXTPControlComboBox* combo;
    int column;
    int value;
  } filters[] = {{m_cbType, kMoneyIncomeTypeColumn, m_nSelType}, {m_cbCategory, kMoneyCategoryColumn, m_filter.tp}};
  for (const Filter& f : filters) {
    if (!f.combo) continue;
    f.combo->ResetContent();
    GfxXTPComboBoxAddTextValue(f.combo, Keyword(u"all", u"All").GetString(), 0, f.value);
    CXTPReportColumn* column = m_wndMoney.GetSafeHwnd() ? m_wndMoney.GetColumns()->Find(f.column) : nullptr;
    CXTPReportRecordItemEditOptions* options = column ? column->GetEditOptions() : nullptr;
    CXTPReportRecordItemConstraints* constraints = options ? options->GetConstraints() : nullptr;
    for (int i = 0; constraints && i < constraints->GetCount(); ++i)
      if (CXTPReportRecordItemConstraint* c = constraints->GetAt(i))
        GfxXTPComboBoxAddTextValue(f.combo, c->m_strConstraint.GetString(), c->m_dwData, f.value);
  }
}

BOOL CQuordelView::OnCreateControl(LPCREATECONTROLSTRUCT cs) {
  if (!cs) return FALSE;
  const XTPButtonStyle style = xtpButtonCaption;
  switch (cs->nID) {
    case kStartDateId:
    case kEndDateId: {
      const bool start = cs->nID == kStartDateId;
      CDateTimeCtrl& picker = start ? m_dtFilterStart : m_dtFilterEnd;
      CXTPControlCustom* control =
          GfxCreateXTPToolbarDateCtrl(cs->nID, &picker, this, start ? kStartDateWidth : kControlWidth,
                                      start ? kStartDateHeight : kEndDateHeight, style, -1, FALSE);
      if (!control) return FALSE;
      picker.SetTime(start ? &m_stStart : &m_stEnd);
      cs->pControl = control;
      return TRUE;
    }
    case kTypeComboId:
      m_cbType = GfxCreateXTPToolbarComboBox(kControlWidth, u"구분", u"구분", style, FALSE);
      cs->pControl = m_cbType;
      return m_cbType != nullptr;
    case kKeywordEditId:
      m_editKeyword = GfxCreateXTPToolbarEditCtrl(kControlWidth, u"검색", u"", u"Keyword", style, TRUE, 0, FALSE, 0);
      cs->pControl = m_editKeyword;
      return m_editKeyword != nullptr;
    case kCardComboId:
      m_cbCard = GfxCreateXTPToolbarComboBox(kControlWidth, u"카드사", u"카드사", style, FALSE);
      cs->pControl = m_cbCard;
      return m_cbCard != nullptr;
    case kCategoryComboId:
      m_cbCategory = GfxCreateXTPToolbarComboBox(kControlWidth, u"분류", u"분류", style, FALSE);
      cs->pControl = m_cbCategory;
      return m_cbCategory != nullptr;
    case kPageComboId:
      m_cbPage = GfxCreateXTPToolbarComboBox(kControlWidth, u"Page", u"페이지를 선택할 수 있습니다", style, FALSE);
      cs->pControl = m_cbPage;
      return m_cbPage != nullptr;
    default:
      return FALSE;
  }
}

// ---- the refresh -------------------------------------------------------------------------------------

void CQuordelView::RefreshAllData() {
  CurlHandle curl;
  // 1. The categories of "erp/money_inout".
  if (const std::string url = MoneyInOutUrl(); !url.empty()) {
    int status = 0;
    ErpFetchMoneyLogs(curl.get(), url.c_str(), 0, m_pAppSettings, m_pLogin, &m_moneyCates, &status, nullptr,
                      kCategoryPage, kCategoryRows);
  }
  // 2. The page totals and group maps.
  ClearPageTotals();
  // 3. The clients under their group row.
  if (m_wndClients.GetSafeHwnd()) {
    int loaded = 0, total = 0;
    ErpLoad_Clients_List(curl.get(), &m_wndClients, m_pAppSettings, m_pLogin, -1, -1, -1, -1, -1, -1, FALSE,
                         kClientsRows, kClientsPage, nullptr, nullptr, nullptr, -1, -1, ERP_LIST_FLAG_PARENT_ROW,
                         nullptr, nullptr, &loaded, &total);
    m_pEmptyClient = nullptr;
    // The framework hands out the trailing row, not the group row: the
    // group row is the list's first record.
    CXTPReportRecords* records = m_wndClients.GetRecords();
    auto* parent =
        records && records->GetCount() > 0 ? dynamic_cast<CClientsRptCtlRecord*>(records->GetAt(0)) : nullptr;
    if (parent) {
      parent->SetTitle(Keyword(u"client.list", u"Clients", u"고객 리스트").GetString());
      parent->SetComIdx(m_pLogin ? static_cast<int>(m_pLogin->com_idx) : 0);
      m_wndClients.Populate();
    }
  }
  // 4. Page combo, footer rows and charts.
  RebuildPageCombo();
  BuildFooterRows(m_nCurPage, m_nPageCount);
  RefillCharts();
}

void CQuordelView::RefreshWithWaiting() {
  ShowWaitingWnd(Keyword(u"fetching.data", u"Fetching data", u"데이터를 조회중입니다.").GetString(),
                 Keyword(u"please.wait", u"Please wait.....", u"잠시만 기다려 주세요").GetString(), -1, 100, 0, -1);
  RefreshAllData();
  HideWaitingWnd();
}

namespace {
constexpr int kMaxPageEntries = 10000;
}  // namespace

void CQuordelView::RebuildPageCombo() {
  const int size = m_nPageSize > 0 ? m_nPageSize : 1;
  const int total = std::max(0, m_nTotalCount);
  m_nPageCount = total / size + (total % size ? 1 : 0);
  if (!m_cbPage) return;
  m_cbPage->ResetContent();
  const CString format = Keyword(u"page.fmt", u"Page %d : %d");
  // The total is the server's: a page entry is offered for the first
  // kMaxPageEntries pages only, so that a wild total cannot stall the view.
  const int listed = std::min(m_nPageCount, kMaxPageEntries);
  for (int page = 1; page <= listed; ++page) {
    const int rows = page < m_nPageCount ? size : total - size * (m_nPageCount - 1);
    const std::u16string text = platform::StrFormatT(format.GetString(), page, rows);
    const int at = m_cbPage->AddString(text.c_str());
    m_cbPage->SetItemData(at, static_cast<DWORD_PTR>(page));
    if (page == m_nCurPage) m_cbPage->SetCurSel(at);
  }
}

int CQuordelView::OnReportRowSelChanged(CMyReportCtrl*, DWORD id, CXTPReportRow*, CXTPReportRecord* record) {
  if (id != kClientsListId) return 0;
  auto* client = dynamic_cast<CClientsRptCtlRecord*>(record);
  m_nSelClient = client ? client->GetIdx() : 0;
  if (m_nSelClient <= 0) {
    m_wndMoney.ResetContent(FALSE);
    m_pMoneyEmptyRow = nullptr;
    if (m_wndMoney.GetSafeHwnd()) m_wndMoney.Populate();
    return 1;
  }
  ShowWaitingWnd(kWaitTitle, kWaitText, -1, 100, 0, -1);
  ClearPageTotals();
  FetchListByControl(kMoneyListId, 1, m_nSelClient, 1, 1, kClientFetchRows, 1, u"", nullptr, nullptr);
  BuildFooterRows(m_nCurPage, m_nPageCount);
  HideWaitingWnd();
  return 1;
}

// ---- the window's end -------------------------------------------------------------------------------

BOOL CQuordelView::DestroyWindow() {
  if (m_bColumnsChanged) {
    m_bColumnsChanged = FALSE;
    const DWORD company = m_pLogin ? m_pLogin->com_idx : 0;
    const DWORD user = m_pLogin ? m_pLogin->user_idx : 0;
    TCHAR key[32] = {};
    std::copy(kModuleKey, kModuleKey + std::char_traits<char16_t>::length(kModuleKey), key);
    struct Set {
      CMyReportCtrl* list;
      int set;
    } sets[] = {{&m_wndClients, kClientsSet}, {&m_wndMoney, kMoneySet}};
    for (const Set& s : sets) {
      const std::u16string widths = ColumnWidthsText(*s.list);
      long code = 0;
      if (!widths.empty()) SaveReportColumnWidthToDb(company, user, key, s.set, widths.c_str(), &code);
    }
  }
  ResetBook();
  if (m_hToolbarImages) {
    ::DeleteObject(m_hToolbarImages);
    m_hToolbarImages = nullptr;
  }
  return CDbBaseNormalView::DestroyWindow();
}

void CQuordelView::OnDestroy() {
  platform::ApplicationProfile& profile = platform::AppProfile();
  profile.WriteProfileInt(kSettingsSection, kTrackerKey, m_nTrackerPos);
  profile.WriteProfileInt(kSettingsSection, kSceneKey, m_nScene);
  CDbBaseNormalView::OnDestroy();
}

// ---- messages ---------------------------------------------------------------------------------------

void CQuordelView::OnTimer(UINT_PTR id) {
  if (id == static_cast<UINT_PTR>(kReceiptTimer)) {
    OnReceiptTick();
    return;
  }
  CDbBaseNormalView::OnTimer(id);
}

void CQuordelView::OnWindowPosChanged(WINDOWPOS* pos) {
  CDbBaseNormalView::OnWindowPosChanged(pos);
  if (pos && (pos->flags & SWP_SHOWWINDOW) && !m_bShownOnce) {
    m_bShownOnce = TRUE;
    RefreshAllData();
  }
}

LRESULT CQuordelView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_XTP_CREATECONTROL:
      return OnCreateControl(reinterpret_cast<LPCREATECONTROLSTRUCT>(lParam));
    case WM_XTP_UPDATECMDUI:
      if (lParam) OnUpdateViewCommand(static_cast<UINT>(wParam), reinterpret_cast<CCmdUI*>(lParam));
      break;
    case WM_VEXA_INITIALIZED:
      return 0;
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

BOOL CQuordelView::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (OnViewCommand(LOWORD(wParam))) return TRUE;
  return CDbBaseNormalView::OnCommand(wParam, lParam);
}

BOOL CQuordelView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* nm = reinterpret_cast<NMHDR*>(lParam);
  if (!nm) return CDbBaseNormalView::OnNotify(wParam, lParam, result);
  const UINT id = static_cast<UINT>(nm->idFrom);
  if (nm->code == CBN_XTP_EXECUTE) {
    auto* control = reinterpret_cast<NMXTPCONTROL*>(nm)->pControl;
    switch (id) {
      case kKeywordEditId:
        OnSearch();
        break;
      case kTypeComboId:
        OnTypeChosen();
        break;
      case kPageComboId:
        OnPageChosen();
        break;
      case kCardComboId:
        if (auto* combo = dynamic_cast<CXTPControlComboBox*>(control))
          m_nCardCompany = GfxXTPComboBoxGetCurValue(combo, m_nCardCompany);
        break;
      default:
        return CDbBaseNormalView::OnNotify(wParam, lParam, result);
    }
    if (result) *result = 0;
    return TRUE;
  }
  if (id == kStartDateId || id == kEndDateId) {
    if (nm->code == DTN_DATETIMECHANGE) {
      m_bRangeChanged = TRUE;
      return TRUE;
    }
    if (nm->code == DTN_CLOSEUP) {
      if (m_bRangeChanged) {
        CDateTimeCtrl& picker = id == kStartDateId ? m_dtFilterStart : m_dtFilterEnd;
        if (picker.GetSafeHwnd()) picker.GetTime(id == kStartDateId ? &m_stStart : &m_stEnd);
        RefreshAllData();
        m_bRangeChanged = FALSE;
      }
      return TRUE;
    }
  }
  if (id >= kCategoryListId && id <= kClientsListId) {
    if (OnListNotify(id, nm, result)) return TRUE;
    if (nm->code == XTP_NM_REPORT_SELCHANGED) {
      CMyReportCtrl* list = id == kCategoryListId  ? &m_wndCategories
                            : id == kMoneyListId   ? &m_wndMoney
                            : id == kClientsListId ? &m_wndClients
                                                   : nullptr;
      if (list && list->GetSafeHwnd()) {
        CXTPReportSelectedRows* rows = list->GetSelectedRows();
        CXTPReportRow* row = rows && rows->GetCount() > 0 ? rows->GetAt(0) : nullptr;
        OnReportRowSelChanged(list, id, row, row ? row->GetRecord() : nullptr);
        if (result) *result = 1;
        return TRUE;
      }
    }
  }
  return CDbBaseNormalView::OnNotify(wParam, lParam, result);
}

void CQuordelView::SetLoginRecord(login_info_s* login, void*, BOOL refresh) {
  m_pLogin = login;
  m_pBookLogin = login;
  if (refresh) RefreshWindowAll();
}

int CQuordelView::ReservedOperation(int, int, int, int) { return 0; }

LRESULT CQuordelView::OnVexaRunCmd(WPARAM wParam, LPARAM lParam) {
  // A null block keeps the company and branch; the command still runs.
  if (const auto* params = reinterpret_cast<const VexaRunCmdParams_s*>(lParam))
    SetCurBranchIdx(params->com_idx, params->branch_idx);
  const int command = static_cast<int>(wParam);
  if (command == kRunSaveAll)
    SaveAllChanges();
  else if (command == kRunFetch || command == kRunFetch2)
    RefreshWithWaiting();
  return 0;
}

LRESULT CQuordelView::OnVexaStateChanged(WPARAM wParam, LPARAM lParam) {
  if (wParam == VEXA_CMD_SET_LANGUAGE && lParam > 0) {
    m_nCurLanguage = static_cast<int>(lParam);
    RefreshUITextByLanguageId(m_nCurLanguage);
  }
  return 0;
}

// ---- the host's requests ----------------------------------------------------------------------------

int CQuordelView::DoThread_Proc(LPCTSTR, int, void* data, callbackdef_work_progress progress) {
  m_pfnProgress = progress;
  m_pProgressContext = data;
  std::vector<TCHAR*>* files = m_pFileList;
  if (GetWorkJobNum() == 11)
    ErpParseMoneyLogAndUpload(files, &m_bWorkRunning, 5, m_pAppSettings, m_pLogin, data, progress);
  else if (GetWorkJobNum() == 10)
    ErpParseMembersAndUpload(files, &m_bWorkRunning, 5, m_pAppSettings, m_pLogin, data, progress);
  return -1;
}

int CQuordelView::RefreshUITextByLanguageId(int language) {
  if (language <= 0) language = m_nCurLanguage;
  LoadColumns(m_wndClients, kModuleKey, kClientsSet, language, 0);
  LoadColumns(m_wndMoney, kModuleKey, kMoneySet, language, 0);
  if (m_wndLeftTab.GetSafeHwnd() && m_wndLeftTab.GetItemCount() > 0)
    m_wndLeftTab.GetItem(0)->SetCaption(KeywordIn(language, u"client.list", u"Client List", nullptr).GetString());
  RefreshTabCaptions(language);
  RefreshToolbarTips(language);
  RefreshMenuTexts(language);
  return 0;
}

void CQuordelView::RefreshTabCaptions(int language) {
  if (!m_wndRightTab.GetSafeHwnd()) return;
  struct Caption {
    CWnd* page;
    const char16_t* key;
    const char16_t* english;
  } captions[] = {
      {&m_wndMoney, u"quordel", u"Quordel"},
      {&m_chartMonth, u"chart.month.title", u"Moneys by Month"},
      {&m_chartInOut, u"chart.inout.title", u"Moneys by In/Out"},
      {&m_chartCategory, u"chart.category.title", u"Moneys by Category"},
      {&m_chartStore, u"chart.store.title", u"Moneys by Store"},
      {&m_chartUser, u"chart.user.title", u"Moneys by User"},
  };
  for (int i = 0; i < m_wndRightTab.GetItemCount(); ++i) {
    CXTPTabManagerItem* item = m_wndRightTab.GetItem(i);
    if (!item || !item->GetHandle()) continue;
    for (const Caption& c : captions) {
      if (!c.page->GetSafeHwnd() || c.page->GetSafeHwnd() != item->GetHandle()) continue;
      const CString text = KeywordIn(language, c.key, c.english, nullptr);
      item->SetCaption(text.GetString());
      if (auto* chart = dynamic_cast<CXTPChartControl*>(c.page))
        if (CXTPChartTitle* title = chart->GetContent()->GetTitles()->GetAt(0)) title->SetText(text.GetString());
    }
  }
}

int CQuordelView::RefreshWindowAll() {
  EnableWindow(IsLoggedIn());
  return 0;
}

int CQuordelView::RefreshWindow(int scene, int, SYSTEMTIME*, SYSTEMTIME*, LPCTSTR, void*, TCHAR, BYTE) {
  m_nScene = scene;
  LayoutPanes();
  Invalidate();
  return 1;
}

int CQuordelView::OnReceivedMsgFromManager(int msgType, UINT msg, WPARAM wParam, LPARAM lParam, void*) {
  if (msgType == VEXA_MSG_TYPE_WND) {
    SendMessage(msg, wParam, lParam);
    return 0;
  }
  if (msgType != VEXA_MSG_TYPE_MNGR_CMD) return 0;
  switch (static_cast<int>(msg)) {
    case kMngrSave:
    case kMngrSave2:
      return IsLoggedIn() ? SaveAllChanges() : 0;
    case kMngrFetch:
    case kMngrFetch2:
      RefreshWithWaiting();
      return 0;
    case kMngrEnable:
      EnableWindow(IsLoggedIn());
      return 0;
    case VEXA_MNGR_CMD_USER_LOGOUT:
      if (!IsLoggedIn()) {
        for (CMyReportCtrl* list : {&m_wndMoney, &m_wndClients}) {
          list->ResetContent(FALSE);
          if (list->GetSafeHwnd()) list->Populate();
        }
        m_pMoneyEmptyRow = nullptr;
        m_pEmptyClient = nullptr;
        m_pEditSource = nullptr;
        m_pClickedRecord = nullptr;
        EnableWindow(FALSE);
      }
      return 0;
    default:
      return 0;
  }
}

int CQuordelView::OnReqSetZoom(int zoom) {
  m_nZoom = zoom;
  return m_nZoom;
}

int CQuordelView::OnReqGetZoom() { return m_nZoom; }

int CQuordelView::OnReqShowWindow(int showMode, DWORD, void* params, BYTE) {
  UpdateWindow();
  ShowWindow(showMode);
  if (showMode == VEXA_SHOW_FULL_SCREEN && params) {
    auto* parent = static_cast<CWnd*>(params);
    if (parent->GetSafeHwnd() && m_wndMoney.GetSafeHwnd()) {
      ::SetParent(m_wndMoney.GetSafeHwnd(), parent->GetSafeHwnd());
      SendFullScreenNotificationToMainFrame(&m_wndMoney, 33);
      m_nShowMode = VEXA_SHOW_FULL_SCREEN;
      CDbViewBase::m_nShowMode = VEXA_SHOW_FULL_SCREEN;
    }
  }
  return 1;
}

}  // namespace quordel

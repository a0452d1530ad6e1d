// The shop item view: construction, creation and start-up, the profile
// values, the first show, the window messages and the host's requests.
#include "shop_view.h"

#include <algorithm>
#include <string>

#include "app_run_setting.h"
#include "platform/sys/profile.h"
#include "platform/sys/resources.h"
#include "platform/ui/shell.h"
#include "report_setup.h"
#include "toolbar_helpers.h"
#include "vexa_codes.h"
#include "vexa_contract.h"
#include "vexa_frame.h"
#include "window_helpers.h"

namespace orlesk {

namespace {

// WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_TOOLTIPS
constexpr DWORD kToolbarStyle = 0x50402810;
// Sizes at creation; LayoutPanes runs once all windows exist.
constexpr int kPaneWidth = 208;
constexpr int kPaneHeight = 154;
constexpr int kDefaultColumnWidth = 80;
constexpr int kLeadingColumns = 1;
constexpr DWORD kDragFlags = 7;
constexpr int kKeywordChars = 512;
// LoadColumns reads this set and DestroyWindow saves the widths under it. The two must agree, or
// saved widths would not belong to the columns loaded next time.
constexpr int kColumnSet = 1;
constexpr int kCategoryCell = kCellCategory;
constexpr int kCategoryValue = 12;
// Buttons hidden at start-up.
constexpr UINT kHiddenButtons[] = {787, 642, 616, 542, kShopCmdSave};

void SetUpTab(CXTPTabControl& tab) {
  tab.EnableToolTips(TRUE);
  tab.SetPosition(xtpTabPositionTop);
  // The list on its page notifies the view.
  tab.SetForwardPageMessages(TRUE);
}

}  // namespace

// SHOP_VIEW_CLASS stands for the class name of the build, so one source defines either plug-in's
// view. The runtime class made here is the one VEXA_FrameViewClass hands to the frame for
// VEXA_VIEW_SHOP.
IMPLEMENT_DYNCREATE(SHOP_VIEW_CLASS, CDbBaseNormalView)

SHOP_VIEW_CLASS::SHOP_VIEW_CLASS() {
  // Nulled before any use, since the destructor frees the packet even if no columns were ever
  // asked for.
  VEXA_RESULT_PKT_NULL2(&m_resultPkt);
  m_hSplitCursor = ::LoadCursor(nullptr, IDC_SIZEWE);
}

// The split cursor is not released here: it is a shared system cursor. The bitmap and the menu
// belong to the view, and both may be missing when creation stopped early.
SHOP_VIEW_CLASS::~SHOP_VIEW_CLASS() {
  VEXA_RESULT_PKT_FREE2(&m_resultPkt);
  if (m_hToolbarImages) ::DeleteObject(m_hToolbarImages);
  m_hToolbarImages = nullptr;
  if (m_menuContext.GetSafeHmenu()) m_menuContext.DestroyMenu();
}

// ---- creation -------------------------------------------------------------------------------------

BOOL SHOP_VIEW_CLASS::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CDbBaseNormalView::PreCreateWindow(cs)) return FALSE;
  const HINSTANCE module = vexa_frame::Instance();
  WNDCLASS wc{};
  // The class is registered under the plug-in's module. A later view finds it here and skips the
  // registration, which would fail for a name already taken.
  if (!::GetClassInfo(module, kShopWndClass, &wc)) {
    wc = WNDCLASS{};
    // Without CS_DBLCLKS the window would receive no double-click messages.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &::DefWindowProc;
    wc.hInstance = module;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hIcon = nullptr;
    // With no background brush the system does not erase the window, so areas not covered by child
    // windows have to be painted by the view.
    wc.hbrBackground = nullptr;
    wc.lpszClassName = kShopWndClass;
    if (!::RegisterClass(&wc)) return FALSE;
  }
  cs.lpszClass = kShopWndClass;
  return TRUE;
}

int SHOP_VIEW_CLASS::OnCreate(LPCREATESTRUCT cs) {
  if (CDbBaseNormalView::OnCreate(cs) == -1) return -1;
  // Has to come before LoadMenu, so that the menu is looked up in the plug-in's module and not in
  // the host program.
  platform::ScopedResourceHandle resources(vexa_frame::Instance());
  m_menuContext.LoadMenu(kShopContextMenu);
  platform::ApplicationProfile& profile = platform::AppProfile();
  // The member's present value is the default, so a missing profile entry leaves it as
  // constructed. OnDestroy writes the same two keys back.
  m_nTrackerPos = static_cast<int>(profile.GetProfileInt(kShopSettingsSection, kShopTrackerKey, m_nTrackerPos));
  m_nTrackerSaved = m_nTrackerPos;
  m_nScene = static_cast<int>(profile.GetProfileInt(kShopSettingsSection, kShopSceneKey, m_nScene));
  return 0;
}

// Asks the host for the column set in the given language and applies it to the list. The start-up
// passes build 1, a language change passes 0. Without a login the request goes out for company 0
// and user 0. FALSE means no list window or no answer, and then the present columns stay.
BOOL SHOP_VIEW_CLASS::LoadColumns(int language, int build) {
  if (!m_wndList.GetSafeHwnd()) return FALSE;
  const DWORD company = m_pLogin ? m_pLogin->com_idx : 0;
  const DWORD user = m_pLogin ? m_pLogin->user_idx : 0;
  VEXA_RESULT_PKT_NULL2(&m_resultPkt);
  long code = 0;
  const BOOL ok = GetDataFromDbByLanguage(company, user, kShopModuleKey, kColumnSet, language, &m_resultPkt, &code);
  if (ok)
    m_wndList.InitReportColumns3(
        m_resultPkt.pBuf[VEXA_PKT_BUF_COL_CAPTIONS], m_resultPkt.pBuf[VEXA_PKT_BUF_COL_OPTIONS],
        m_resultPkt.pBuf[VEXA_PKT_BUF_COL_TYPES], m_resultPkt.pBuf[VEXA_PKT_BUF_COL_MODIFIERS],
        m_resultPkt.pBuf[VEXA_PKT_BUF_COL_WIDTHS], kDefaultColumnWidth, kLeadingColumns, build);
  // The column texts live in the packet, so it is freed only after InitReportColumns3 has read
  // them.
  VEXA_RESULT_PKT_FREE2(&m_resultPkt);
  return ok;
}

// The order of the steps matters: the login and language come first because the column request
// uses them, the toolbar comes before the category box is filled, and the list has its columns
// before it is grouped.
void SHOP_VIEW_CLASS::OnInitialUpdate() {
  CDbBaseNormalView::OnInitialUpdate();
  // Everything below runs once.
  if (m_dwStateFlags & kShopStateInitialized) return;
  // Set before the work starts, so a call arriving while the windows are being made does not run
  // it a second time.
  m_dwStateFlags |= kShopStateInitialized;
  platform::ScopedResourceHandle resources(vexa_frame::Instance());

  // 1. The login record and the run settings of the shared record.
  if (SharedWnds_s* shared = GetSharedWnds()) {
    // Both pointers are borrowed from the host's shared record; the destructor leaves them alone.
    m_pLogin = shared->user;
    m_pAppSettings = shared->config_data;
  }
  // A language of 0 or less in the settings keeps the current one.
  if (m_pAppSettings && m_pAppSettings->language_type > 0) SetCurLanguage(m_pAppSettings->language_type);

  // 2. The image file and the toolbar.
  if (!m_hToolbarImages)
    m_hToolbarImages =
        PNG2HBITMAP(kShopToolbarImages, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  // While the toolbar is loaded its special controls are requested through WM_XTP_CREATECONTROL,
  // and OnCreateControl then sets m_cbCategory. Step 12 depends on that pointer.
  if (m_wndToolBar.CreateToolBar(kToolbarStyle, this, kShopToolBarId))
    m_wndToolBar.LoadToolBar(kShopToolBarResource, TRUE);

  // 3.-5. The left tab control with the list, its columns from the host.
  if (m_wndLeftTab.Create(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, kPaneWidth, kPaneHeight), this,
                          kShopLeftTabId)) {
    SetUpTab(m_wndLeftTab);
    const int company = m_pLogin ? static_cast<int>(m_pLogin->com_idx) : 0;
    // No database: the control is made and set up without columns.
    GfxInitReportCtrlByDb2(&m_wndList, nullptr, company, kShopModuleKey, kColumnSet, nullptr, nullptr, 0, 0, kPaneWidth,
                           kPaneHeight, &m_wndLeftTab, kShopListId, 0, 1, 1, 1, 1, 0, 0, -1, -1, 0, GetCurLanguage(),
                           kDefaultColumnWidth, kLeadingColumns, 0);
    if (m_wndList.GetSafeHwnd()) {
      LoadColumns(GetCurLanguage(), 1);
      // Widens the format name one char at a time, which is right for ASCII text.
      const std::u16string format(kShopDragFormat, kShopDragFormat + std::char_traits<char>::length(kShopDragFormat));
      m_wndList.EnableDragDrop(format.c_str(), kDragFlags, 1);
      // Its notifications reach the view through the tab control (SetUpTab).
      if (m_dwWord2 & kShopFlagList)
        m_wndLeftTab.InsertItem(0, u"Board List", m_wndList.GetSafeHwnd(), -1);
      else
        m_wndList.DestroyWindow();
    }
  }

  // 6. The right tab control with the browser.
  if (m_wndRightTab.Create(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, kPaneWidth, kPaneHeight), this,
                           kShopRightTabId)) {
    SetUpTab(m_wndRightTab);
    if (m_wndBrowser.Create(nullptr, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, kPaneWidth, kPaneHeight),
                            &m_wndRightTab, kShopBrowserId)) {
      // Without the flag the browser window is destroyed again. The member object stays, and the
      // GetSafeHwnd tests in the later steps and in OnReqShowWindow then pass over it.
      if (m_dwWord2 & kShopFlagPreview)
        m_wndRightTab.InsertItem(0, kShopRightTabCaption, m_wndBrowser.GetSafeHwnd(), -1);
      else
        m_wndBrowser.DestroyWindow();
    }
  }

  // 7. Hidden buttons.
  if (m_wndToolBar.GetSafeHwnd())
    for (UINT id : kHiddenButtons) GfxXTPToolbarSetVisibleById(m_wndToolBar.GetControls(), static_cast<int>(id), FALSE);

  if (m_wndList.GetSafeHwnd()) {
    // 8. Grouped by the category cell.
    CXTPReportColumnOrder* groups = m_wndList.GetColumns()->GetGroupsOrder();
    // Cleared first so that the category column is the one grouping level. If the host gave no
    // such column, the list stays ungrouped.
    groups->Clear();
    if (CXTPReportColumn* category = m_wndList.GetColumns()->Find(kCategoryCell)) groups->Add(category);
    // 9. No in-place editing.
    m_wndList.AllowEdit(FALSE);
  }
  // 10. No script boxes.
  if (m_wndBrowser.GetSafeHwnd()) m_wndBrowser.SetSilent(TRUE);

  // 11. Shown and enabled.
  for (CWnd* wnd : {static_cast<CWnd*>(&m_wndToolBar), static_cast<CWnd*>(&m_wndLeftTab),
                    static_cast<CWnd*>(&m_wndRightTab), static_cast<CWnd*>(&m_wndBrowser)}) {
    // A window that could not be created, or was dropped for its flag, is skipped.
    if (!wnd->GetSafeHwnd()) continue;
    wnd->ShowWindow(SW_SHOW);
    wnd->EnableWindow(TRUE);
  }

  // 12. The one category, selected; the project stays 10 until it is picked.
  if (m_cbCategory)
    GfxXTPComboBoxResetConstraints(m_cbCategory, kShopCategoryConstraints, u';', nullptr, kCategoryValue, TRUE, -1);
  LayoutPanes();
}

// Answers the toolbar's request for a control by its id. TRUE means pControl holds the view's own
// control; FALSE, for an unknown id or a failed creation, leaves the choice to the toolbar. The
// view keeps plain pointers for later use and does not delete them in its destructor.
BOOL SHOP_VIEW_CLASS::OnCreateControl(LPCREATECONTROLSTRUCT cs) {
  if (!cs) return FALSE;
  const XTPButtonStyle style = xtpButtonCaption;
  switch (cs->nID) {
    case kShopCateComboId:
      m_cbCategory = GfxCreateXTPToolbarComboBox(140, u"카테고리", u"뉴스 카테고리를 선택해 주세요", style, FALSE);
      cs->pControl = m_cbCategory;
      return m_cbCategory != nullptr;
    case kShopSearchEditId:
      m_editSearch = GfxCreateXTPToolbarEditCtrl(180, u"종목명", u"", u"종목명/검색어", style, TRUE, 0, FALSE, 0);
      cs->pControl = m_editSearch;
      return m_editSearch != nullptr;
    case kShopPageComboId:
      m_cbPage = GfxCreateXTPToolbarComboBox(100, u"Page", u"Page를 선택해 주세요", style, FALSE);
      cs->pControl = m_cbPage;
      return m_cbPage != nullptr;
    default:
      return FALSE;
  }
}

// ---- first show ------------------------------------------------------------------------------------

void SHOP_VIEW_CLASS::OnWindowPosChanged(WINDOWPOS* pos) {
  // Reacts to the first show alone. The list request blocks the UI thread, so it is left to a
  // timer and the window can appear before it starts.
  if (pos && (pos->flags & SWP_SHOWWINDOW) && !m_bShownOnce) {
    m_bShownOnce = TRUE;
    SetTimer(kShopFirstFetchTimer, kShopFirstFetchDelayMs);
  }
  CDbBaseNormalView::OnWindowPosChanged(pos);
}

void SHOP_VIEW_CLASS::OnTimer(UINT_PTR id) {
  if (id == static_cast<UINT_PTR>(kShopFirstFetchTimer)) {
    // A window timer repeats until it is killed. Stopping it before the fetch keeps this a single
    // request, however long that takes.
    KillTimer(id);
    FetchList(TRUE);
    return;
  }
  CDbBaseNormalView::OnTimer(id);
}

// ---- destruction -----------------------------------------------------------------------------------

BOOL SHOP_VIEW_CLASS::DestroyWindow() {
  // The widths are read from the live list, so this must come before the base class destroys the
  // window. The flag is cleared first, and a second call saves nothing.
  if (m_bColumnsChanged) {
    m_bColumnsChanged = FALSE;
    // Column 0 is left out. Columns 1 to 3 with widths 120, 60 and 80, the second one hidden, give
    // "120;?60;80".
    const std::u16string widths = m_wndList.GetSafeHwnd() ? ColumnWidthText(&m_wndList) : std::u16string();
    if (!widths.empty()) {
      const DWORD company = m_pLogin ? m_pLogin->com_idx : 0;
      const DWORD user = m_pLogin ? m_pLogin->user_idx : 0;
      // The zeroed buffer supplies the closing NUL, which holds for a module key of at most 15
      // characters.
      TCHAR key[16] = {};
      std::copy(kShopModuleKey, kShopModuleKey + std::char_traits<char16_t>::length(kShopModuleKey), key);
      long code = 0;
      // The result is not looked at; the window is destroyed whether or not the widths were
      // stored.
      SaveReportColumnWidthToDb(company, user, key, kColumnSet, widths.c_str(), &code);
    }
  }
  VEXA_RESULT_PKT_FREE2(&m_resultPkt);
  return CDbBaseNormalView::DestroyWindow();
}

void SHOP_VIEW_CLASS::OnDestroy() {
  platform::ApplicationProfile& profile = platform::AppProfile();
  profile.WriteProfileInt(kShopSettingsSection, kShopTrackerKey, m_nTrackerPos);
  profile.WriteProfileInt(kShopSettingsSection, kShopSceneKey, m_nScene);
  CDbBaseNormalView::OnDestroy();
}

// ---- window messages -------------------------------------------------------------------------------

LRESULT SHOP_VIEW_CLASS::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_XTP_CREATECONTROL:
      return OnCreateControl(reinterpret_cast<LPCREATECONTROLSTRUCT>(lParam));
    case WM_XTP_UPDATECMDUI:
      // A null lParam goes on to the base class, as there is no command object to update.
      if (lParam) {
        OnUpdateShopCommand(static_cast<UINT>(wParam), reinterpret_cast<CCmdUI*>(lParam));
        return TRUE;
      }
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

BOOL SHOP_VIEW_CLASS::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The low word is the command id; the notification code in the high word is ignored.
  if (OnShopCommand(LOWORD(wParam))) return TRUE;
  return CDbBaseNormalView::OnCommand(wParam, lParam);
}

// Runs a scene for the host: saving, or fetching under either of two numbers. Another number does
// nothing beyond taking over the company and branch. The result is 0 in each case, so the host
// does not learn here whether a save worked.
LRESULT SHOP_VIEW_CLASS::OnVexaRunCmd(WPARAM wParam, LPARAM lParam) {
  // Without a block the company and branch stay as they are; the scene runs.
  if (const auto* params = reinterpret_cast<const VexaRunCmdParams_s*>(lParam))
    SetCurBranchIdx(params->com_idx, params->branch_idx);
  const int scene = static_cast<int>(wParam);
  if (scene == kShopRunSave)
    SaveChanges(FALSE);
  else if (scene == kShopRunFetch || scene == kShopRunFetch2)
    FetchList(TRUE);
  return 0;
}

LRESULT SHOP_VIEW_CLASS::OnVexaStateChanged(WPARAM wParam, LPARAM lParam) {
  // The current language is set before the refresh, so texts looked up from then on use the new
  // one. A value of 0 or less is ignored.
  if (wParam == VEXA_CMD_SET_LANGUAGE && lParam > 0) {
    SetCurLanguage(static_cast<int>(lParam));
    RefreshUITextByLanguageId(static_cast<int>(lParam));
  }
  return 0;
}

void SHOP_VIEW_CLASS::BeginModalState() { EnableWindow(FALSE); }
void SHOP_VIEW_CLASS::EndModalState() { EnableWindow(TRUE); }

// Both members point to the same borrowed record, which must outlive its use here. Without refresh
// the window keeps its enabled state; with it, a null record disables the view.
void SHOP_VIEW_CLASS::SetLoginRecord(login_info_s* login, void*, BOOL refresh) {
  m_pLoginInfo = login;
  m_pLogin = login;
  if (refresh) RefreshWindowAll();
}

int SHOP_VIEW_CLASS::ReservedOperation(int, int, int, int) { return 0; }

// ---- the host's requests -----------------------------------------------------------------------------

int SHOP_VIEW_CLASS::OnReportItemInPlaceButtonClicked(CMyReportCtrl*, DWORD, CXTPReportRow*, int, CXTPReportColumn*,
                                                      DWORD, int, CXTPReportRecord*, CXTPReportRecordItem*) {
  return 0;
}

int SHOP_VIEW_CLASS::OnReportItemComboBoxClicked(CMyReportCtrl*, DWORD, CXTPReportRow*, int, CXTPReportColumn*, DWORD,
                                                 int, CXTPReportRecord*, CXTPReportRecordItem*) {
  return 0;
}

// A language of 0 or less stands for the current one. The columns are reloaded with build 0 on the
// existing list, and a failed request leaves them unchanged.
int SHOP_VIEW_CLASS::RefreshUITextByLanguageId(int language) {
  if (language <= 0) language = GetCurLanguage();
  LoadColumns(language, 0);
  // The second set is asked for as well; its answer is not applied.
  const DWORD company = m_pLogin ? m_pLogin->com_idx : 0;
  const DWORD user = m_pLogin ? m_pLogin->user_idx : 0;
  VEXA_RESULT_PKT_NULL2(&m_resultPkt);
  long code = 0;
  GetDataFromDbByLanguage(company, user, kShopModuleKey, 2, language, &m_resultPkt, &code);
  VEXA_RESULT_PKT_FREE2(&m_resultPkt);
  return 0;
}

// Enables or disables the view by the login; it does not fetch the list again.
int SHOP_VIEW_CLASS::RefreshWindowAll() {
  EnableWindow(IsLoggedIn());
  return 0;
}

// Of the arguments only the scene is used. It is kept in m_nScene, which OnDestroy stores for the
// next start.
int SHOP_VIEW_CLASS::RefreshWindow(int scene, int, SYSTEMTIME*, SYSTEMTIME*, LPCTSTR, void*, TCHAR, BYTE) {
  m_nScene = scene;
  LayoutPanes();
  Invalidate();
  return 1;
}

// Takes two kinds of host message. A window message is sent on to this view and so passes through
// WindowProc, with its result dropped; a manager command is handled in the switch. Other types
// return 0.
int SHOP_VIEW_CLASS::OnReceivedMsgFromManager(int msgType, UINT msg, WPARAM wParam, LPARAM lParam, void*) {
  if (msgType == VEXA_MSG_TYPE_WND) {
    SendMessage(msg, wParam, lParam);
    return 0;
  }
  if (msgType != VEXA_MSG_TYPE_MNGR_CMD) return 0;
  switch (static_cast<int>(msg)) {
    case kShopMngrSave:
    case kShopMngrSave2:
      // Returns the result of the save, or 0 without a login. The fetch commands below make no
      // login test here.
      return IsLoggedIn() ? SaveChanges(FALSE) : 0;
    case kShopMngrFetch:
    case kShopMngrFetch2:
      FetchList(TRUE);
      return 0;
    case kShopMngrEnable:
      EnableWindow(IsLoggedIn());
      return 0;
    case VEXA_MNGR_CMD_USER_LOGOUT:
      // The logout is carried out only when the login record already shows no user, so the host
      // has to clear the record before it sends this command.
      if (!IsLoggedIn()) OnLogout();
      return 0;
    default:
      return 0;
  }
}

int SHOP_VIEW_CLASS::OnReqSetZoom(int zoom) {
  m_nZoom = zoom;  // kept, not applied
  return m_nZoom;
}

int SHOP_VIEW_CLASS::OnReqGetZoom() { return m_nZoom; }

int SHOP_VIEW_CLASS::OnReqShowWindow(int showMode, DWORD, void* params, BYTE) {
  UpdateWindow();
  ShowWindow(showMode);
  if (showMode == kShopFullScreenMode && params) {
    // In full-screen mode params must be a CWnd of the host; in other modes it is not read. The
    // browser window moves under that window, and m_nShowMode changes only when both windows
    // exist.
    auto* host = static_cast<CWnd*>(params);
    if (host->GetSafeHwnd() && m_wndBrowser.GetSafeHwnd()) {
      ::SetParent(m_wndBrowser.GetSafeHwnd(), host->GetSafeHwnd());
      SendFullScreenNotificationToMainFrame(&m_wndBrowser, kShopFullScreenLength);
      m_nShowMode = kShopFullScreenMode;
    }
  }
  return 1;
}

// ---- helpers -------------------------------------------------------------------------------------------

CString SHOP_VIEW_CLASS::Keyword(const char16_t* key, const char16_t* english, const char16_t* korean) {
  TCHAR text[kKeywordChars] = {};
  long code = 0;
  if (GetKeywordFromDbByLanguage(key, english, korean ? korean : english, kKeywordChars, GetCurLanguage(), text, &code,
                                 nullptr) &&
      text[0])
    return CString(text);
  return CString(english ? english : u"");
}

// Replaces the first "%d" by plain text search instead of a printf call, so other percent signs in
// a looked-up text stay as they are: "%d / 100%" with 5 gives "5 / 100%". A format without "%d"
// comes back unchanged.
CString SHOP_VIEW_CLASS::FillCount(const CString& format, int value) {
  std::u16string text(format.GetString());
  const size_t at = text.find(u"%d");
  if (at != std::u16string::npos) {
    const std::string number = std::to_string(value);
    text.replace(at, 2, std::u16string(number.begin(), number.end()));
  }
  return CString(text.c_str());
}

// A record whose user_idx is 0 counts as logged out, the same as no record.
BOOL SHOP_VIEW_CLASS::IsLoggedIn() const { return m_pLogin && m_pLogin->user_idx != 0; }

}  // namespace orlesk

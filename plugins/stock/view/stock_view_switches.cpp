// CStockView: the view switches, the market-list search, the toolbar controls
// and the settings of all holdings.
#include <varnock/stock_records.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "platform/sys/profile.h"
#include "platform/ui/msgbox.h"
#include "stock_list_records.h"
#include "stock_text.h"
#include "stock_view.h"
#include "toolbar_helpers.h"
#include "trade_options.h"
#include "view_switches.h"

namespace {

// Commands of the view switches.
constexpr UINT kCmdOrderPanel = 987;
constexpr UINT kCmdFoldCheck = 3444;
constexpr UINT kCmdModuleMenu = 3197;
constexpr UINT kCmdPriceSearchRow = 3206;
constexpr UINT kCmdLiquidationRow = 3207;
constexpr UINT kCmdSmsRow = 3208;
constexpr UINT kCmdGrouping = 3209;
constexpr UINT kCmdCommentColumns = 3437;
constexpr UINT kCmdInterestOnly = 3176;
constexpr UINT kCmdScoreModeAll = 1247;
constexpr UINT kCmdScoreMode1 = 1244;
constexpr UINT kCmdScoreMode2 = 1245;
constexpr UINT kCmdScoreMode3 = 1246;
constexpr UINT kCmdRealtimeInterest = 1262;
constexpr UINT kCmdRealtimeForeign = 1271;
constexpr UINT kCmdFillUpload = 1250;
constexpr UINT kCmdFillPopup = 1287;
constexpr UINT kCmdTradeSound = 1317;
// The three commands store 0, 1500 and 1600 in my_stock_sms_time, the same setting that the
// kComboSmsTime combo writes.
constexpr UINT kCmdSmsTimeNone = 1290;
constexpr UINT kCmdSmsTime1500 = 1291;
constexpr UINT kCmdSmsTime1600 = 1292;
constexpr UINT kCmdPeriodicSync = 3170;
constexpr UINT kCmdRecommendWindow = 3385;
// The other commands of this file.
constexpr UINT kCmdSearch = 670;
constexpr UINT kCmdSearchReset = 3195;
constexpr UINT kCmdListRefresh = 481;
constexpr UINT kCmdListDelete = 451;
constexpr UINT kCmdListCopy = 57634;
constexpr UINT kCmdSimulation = 687;
constexpr UINT kCmdFullAnalysis = 1230;
constexpr UINT kCmdTodayAnalysis = 1241;
constexpr UINT kCmdAllHoldingsSms = 1282;
constexpr UINT kCmdLiquidation = 3175;
constexpr UINT kCmdPerStockOptions = 3445;
constexpr UINT kCmdNewStockStopLoss = 1239;
// Toolbar fields and combos.
constexpr int kFieldSearch = 597;
constexpr int kFieldUpperPrice = 618;
constexpr int kFieldLowerPrice = 619;
constexpr int kComboMarketClose = 233;
constexpr int kComboMargin = 369;
constexpr int kComboBaseProfit = 377;
constexpr int kComboStepInterval = 378;
constexpr int kComboEndOfDay = 622;
constexpr int kComboAutoBuyQuota = 646;
constexpr int kComboOrderDelay = 695;
constexpr int kComboSplitAmount = 697;
constexpr int kComboNewStockCut = 719;
constexpr int kComboSmsTime = 896;
constexpr int kComboLiquidation = 3174;
constexpr int kComboSellShare = 3438;
constexpr int kStartDate = 434;
constexpr int kEndDate = 899;
// Timer 18: the periodic sync.
constexpr UINT_PTR kTimerPeriodicSync = 18;
// The interval is in milliseconds, so the sync timer fires every 30 seconds.
constexpr UINT kPeriodicSyncMs = 30000;
// Host notices: kind 8 (a text for the user), kind 10 (the module menu).
constexpr BYTE kNoticeText = 8;
constexpr BYTE kNoticeModuleMenu = 10;
constexpr DWORD kModuleMenuShow = 39;
constexpr DWORD kModuleMenuHide = 40;
// The steps of the take-profit watch named in the message question.
constexpr int kSmsWatchSteps = 30;
// Background colours of the all-holdings checks.
constexpr COLORREF kSmsOnBack = 0x00FFFF;
// A COLORREF holds blue, green and red from the high byte down, so this is a darker shade of the
// yellow used for the message check.
constexpr COLORREF kRebuyOnBack = 0x00B3B3;
constexpr COLORREF kOffBack = 0xFFFFFF;
// User level of the administrators.
constexpr int kAdminLevel = 90;
// The list tab of the market list.
constexpr int kMarketListTab = 0;

constexpr char16_t kSet[] = u"*설정*";
constexpr char16_t kCancelled[] = u"*취소(Cancel)*";

// The text of an edit control. A missing control, or one of another type, gives an empty string,
// so a search with a field absent from the toolbar behaves as if that field had been left blank.
std::u16string EditText(CXTPControl* control) {
  if (!control || control->GetType() != xtpControlEdit) return {};
  return std::u16string(static_cast<CXTPControlEdit*>(control)->GetEditText().GetString());
}

// Cuts blanks, tabs and line ends from both ends by narrowing the half-open range [b, e). For "
// 005930 " b stops at 1 and e at 7, which leaves the six digits. A text of blanks alone ends with
// b == e and gives an empty string. Other kinds of space, such as the ideographic one, are kept.
std::u16string TrimText(const std::u16string& text) {
  size_t b = 0, e = text.size();
  while (b < e && (text[b] == u' ' || text[b] == u'\t' || text[b] == u'\r' || text[b] == u'\n')) ++b;
  while (e > b && (text[e - 1] == u' ' || text[e - 1] == u'\t' || text[e - 1] == u'\r' || text[e - 1] == u'\n')) --e;
  return text.substr(b, e - b);
}

// The control's type is tested before the static_cast, which checks nothing itself. A missing
// control or one of another type gives the fallback.
int ComboValue(CXTPControl* control, int fallback) {
  if (!control || control->GetType() != xtpControlComboBox) return fallback;
  return GfxXTPComboBoxGetCurValue(static_cast<CXTPControlComboBox*>(control), fallback);
}

// Null for a null record and for a record of another class, so callers test the result before they
// use it.
CStockRecord* MarketRow(CXTPReportRecord* record) { return dynamic_cast<CStockRecord*>(record); }

// A check cell with its background.
void SetCheckCell(CMyReportRecordBase* row, int cell, int on, COLORREF back) {
  // The caller passes the header row without testing it, so a null row has to be accepted here.
  if (!row) return;
  row->SetCheckValue(cell, on);
  if (CXTPReportRecordItem* item = row->GetItem(cell)) item->SetBackgroundColor(back);
}

}  // namespace

// ---- the command and notification entry points
// ----------------------------------------------------------

BOOL CStockView::OnSwitchCommand(WPARAM wParam, LPARAM lParam) {
  // The low word holds the control or command id, the high word the notification code, which is 0
  // for a plain command.
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == CBN_XTP_EXECUTE) {
    const auto* nm = reinterpret_cast<const NMXTPCONTROL*>(lParam);
    // A notification without a control is still usable: OnToolbarComboChosen then looks the
    // control up by its id.
    CXTPControl* control = nm ? nm->pControl : nullptr;
    if (id == kFieldSearch || id == kFieldUpperPrice || id == kFieldLowerPrice) {
      RunMarketSearch();
      return TRUE;
    }
    return OnToolbarComboChosen(id, control);
  }
  if (code != 0) return FALSE;
  // The handlers are asked in turn and the first that returns nonzero ends the search. An id added
  // to ToggleViewSwitch or ApplyStopLossPreset therefore hides a case with the same id in the
  // switch below.
  if (ToggleViewSwitch(id)) return TRUE;
  if (ApplyStopLossPreset(id, 0)) return TRUE;
  switch (id) {
    case kCmdSearch:
      RunMarketSearch();
      return TRUE;
    case kCmdSearchReset:
      ResetMarketSearch();
      return TRUE;
    case kCmdListRefresh:
      RefreshMarketListValues();
      return TRUE;
    case kCmdListDelete:
      DeleteMarketRowsCommand();
      return TRUE;
    case kCmdListCopy:
      return TRUE;
    case kCmdSimulation:
      TogglePriceSimulation();
      return TRUE;
    case kCmdFullAnalysis:
      ToggleClosingAnalysis(true);
      return TRUE;
    case kCmdTodayAnalysis:
      ToggleClosingAnalysis(false);
      return TRUE;
    case kCmdAllHoldingsSms:
      ToggleAllHoldingsSwitch(0);
      return TRUE;
    case kCmdLiquidation:
      ToggleLiquidation();
      return TRUE;
    case kCmdPerStockOptions:
      TogglePerStockSellOptions();
      return TRUE;
    case kCmdNewStockStopLoss:
      ToggleNewStockStopLoss();
      return TRUE;
    default:
      return FALSE;
  }
}

// Returns TRUE when the notification is used up here, and FALSE when other handlers should still
// see it. `result` may be null and is written only in the branches that return TRUE.
BOOL CStockView::OnSwitchNotify(WPARAM, LPARAM lParam, LRESULT* result) {
  const auto* nm = reinterpret_cast<const NMHDR*>(lParam);
  if (!nm) return FALSE;
  // Turns a toolbar notification into the command form, with the id in the low word and the code
  // in the high word, so that both message routes end in OnSwitchCommand. The same lParam is
  // handed on because the header read here is the start of the larger NMXTPCONTROL that
  // OnSwitchCommand reads. The window test keeps out controls that do not belong to this toolbar.
  if (nm->code == CBN_XTP_EXECUTE && nm->hwndFrom == m_wndToolBar.m_hWnd) {
    OnSwitchCommand(MAKEWPARAM(static_cast<UINT>(nm->idFrom), CBN_XTP_EXECUTE), lParam);
    if (result) *result = 0;
    return TRUE;
  }
  if (nm->code == TCN_SELCHANGE && nm->idFrom == IDC_STOCK_LIST_TAB) {
    OnListTabChanged();
    return FALSE;  // the tab control's own handling goes on
  }
  if (nm->code == XTP_NM_REPORT_SELCHANGED && nm->idFrom == IDC_STOCK_MARKET_LIST) {
    OnMarketSelectionChanged();
    if (result) *result = 0;
    return TRUE;
  }
  return FALSE;
}

void CStockView::OnListTabChanged() {
  if (m_wndLowerTab.m_hWnd) m_wndLowerTab.RedrawWindow();
}

// The preview is hidden and the order dialog shown before the row is looked up, so both happen
// even when the selection ends up on no stock.
void CStockView::OnMarketSelectionChanged() {
  if (m_pImagePreviewWnd && m_pImagePreviewWnd->m_hWnd) m_pImagePreviewWnd->ShowWindow(SW_HIDE);
  if (m_pOrderDlg && m_pOrderDlg->m_hWnd) m_pOrderDlg->ShowWindow(SW_SHOW);
  CXTPReportRow* row = m_wndMarketList.GetFocusedRow();
  // The focused row wins. Without one, the first selected row stands in, if there is any.
  if (!row && m_wndMarketList.GetSelectedRows()->GetCount() > 0) row = m_wndMarketList.GetSelectedRows()->GetAt(0);
  CStockRecord* record = row ? MarketRow(row->GetRecord()) : nullptr;
  // A row without a stock leaves the order dialog on the stock it had before.
  if (record && record->m_pStock && m_pOrderDlg) m_pOrderDlg->SelectStock(record->m_pStock);
}

// ---- the view switches
// ----------------------------------------------------------------------------------

BOOL CStockView::ToggleViewSwitch(UINT id) {
  // The result tells only whether the id belongs to this switch, not whether anything changed. The
  // flags are flipped with `x ? 0 : 1`, so any nonzero stored value counts as on and becomes 0.
  switch (id) {
    case kCmdOrderPanel:
      ShowOrderPanel(m_settings.show_left_panel ? FALSE : TRUE);
      return TRUE;
    // Here the panel follows the state of the check box instead of flipping the setting as the
    // command above does, so box and panel agree. If the box has no window the panel is hidden.
    case kCmdFoldCheck:
      ShowOrderPanel(m_wndFoldCheck.m_hWnd && m_wndFoldCheck.GetCheck() ? TRUE : FALSE);
      return TRUE;
    case kCmdModuleMenu:
      // The setting flips even when the view has no window; just the notice to the host depends on
      // one. The notice carries the new state, so the flip has to come first.
      m_settings.show_top_panel = m_settings.show_top_panel ? 0 : 1;
      if (m_hWnd)
        SendNotifyMsgToMainFrame(kNoticeModuleMenu, m_settings.show_top_panel ? kModuleMenuShow : kModuleMenuHide, 0, 0,
                                 nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0);
      return TRUE;
    // This row switch and the two after it change a flag and leave the showing and hiding to
    // RefreshToolbar, which derives each row's visibility from its flag.
    case kCmdPriceSearchRow:
      m_bShowPriceSearchRow = m_bShowPriceSearchRow ? 0 : 1;
      RefreshToolbar();
      return TRUE;
    case kCmdLiquidationRow:
      m_bShowLiquidationRow = m_bShowLiquidationRow ? 0 : 1;
      RefreshToolbar();
      return TRUE;
    case kCmdSmsRow:
      m_bShowSmsRow = m_bShowSmsRow ? 0 : 1;
      RefreshToolbar();
      return TRUE;
    // Passes the wanted state and leaves the setting untouched here, unlike the cases that flip
    // their own flag.
    case kCmdGrouping:
      SetMarketGrouping(m_settings.grouping_on ? FALSE : TRUE);
      return TRUE;
    // The column settings are applied first and both lists populated afterwards, so that the lists
    // are rebuilt with the new set of columns.
    case kCmdCommentColumns:
      m_settings.show_comment_column = m_settings.show_comment_column ? 0 : 1;
      ApplyListColumnSettings();
      if (m_wndMarketList.m_hWnd) m_wndMarketList.Populate();
      if (m_wndHoldingsList.m_hWnd) m_wndHoldingsList.Populate();
      return TRUE;
    // The interest filter and the score modes share one handler, which tells them apart by the id
    // passed on.
    case kCmdInterestOnly:
    case kCmdScoreModeAll:
    case kCmdScoreMode1:
    case kCmdScoreMode2:
    case kCmdScoreMode3:
      return OnMarketListCommand(id);
    // From here to the trade sound the cases just store a flag. They change nothing on the toolbar
    // or in the lists, so no refresh follows.
    case kCmdRealtimeInterest:
      m_settings.realtime_with_favor = m_settings.realtime_with_favor ? 0 : 1;
      return TRUE;
    case kCmdRealtimeForeign:
      m_settings.realtime_foreign = m_settings.realtime_foreign ? 0 : 1;
      return TRUE;
    case kCmdFillUpload:
      m_settings.auto_upload_trade = m_settings.auto_upload_trade ? 0 : 1;
      return TRUE;
    case kCmdFillPopup:
      m_settings.show_trade_popup = m_settings.show_trade_popup ? 0 : 1;
      return TRUE;
    case kCmdTradeSound:
      m_settings.play_trade_sound = m_settings.play_trade_sound ? 0 : 1;
      return TRUE;
    // The refresh after each of the three message times makes the matching combo select the new
    // value; without it the combo would go on showing the old one.
    case kCmdSmsTimeNone:
      m_settings.my_stock_sms_time = 0;
      RefreshToolbar();
      return TRUE;
    case kCmdSmsTime1500:
      m_settings.my_stock_sms_time = 1500;
      RefreshToolbar();
      return TRUE;
    case kCmdSmsTime1600:
      m_settings.my_stock_sms_time = 1600;
      RefreshToolbar();
      return TRUE;
    case kCmdPeriodicSync:
      TogglePeriodicSync();
      return TRUE;
    case kCmdRecommendWindow:
      ToggleRecommendWindow();
      return TRUE;
    default:
      return FALSE;
  }
}

// The setting changes even without a window, but a timer needs one, so the function stops there in
// that case.
void CStockView::TogglePeriodicSync() {
  m_settings.trade_web_sync = m_settings.trade_web_sync ? 0 : 1;
  if (!m_hWnd) return;
  if (m_settings.trade_web_sync) {
    // A timer already running under this number is stopped first, so a full interval passes from
    // the moment of switching on.
    KillTimer(kTimerPeriodicSync);
    SetTimer(kTimerPeriodicSync, kPeriodicSyncMs, nullptr);
  } else {
    KillTimer(kTimerPeriodicSync);
  }
}

void CStockView::ToggleRecommendWindow() {
  m_bRecommendWindowOn = m_bRecommendWindowOn ? 0 : 1;
  const bool visible = m_pGroupDlg && m_pGroupDlg->IsShown();
  if (m_bRecommendWindowOn || visible)
    ShowCafeDialog(TRUE, 1, 0);
  else
    ShowCafeDialog(FALSE, 0, 0);
}

// ---- the market-list search and the list commands
// -------------------------------------------------------

int CStockView::RunMarketSearch() {
  // 1. The price limits.
  m_marketFilter.price_min = 0;
  m_marketFilter.price_max = 0;
  // The lower field gives the minimum and the upper field the maximum. Both stay in m_marketFilter
  // after the search, until the next search or ResetMarketSearch replaces them.
  m_marketFilter.price_min = talvoro::ParseSearchPriceLimit(EditText(FindToolbarControl(kFieldLowerPrice)));
  m_marketFilter.price_max = talvoro::ParseSearchPriceLimit(EditText(FindToolbarControl(kFieldUpperPrice)));
  // 2. The market list, the search text.
  if (m_wndListTab.m_hWnd) m_wndListTab.SetCurSel(kMarketListTab);
  m_strSearchText = TrimText(EditText(FindToolbarControl(kFieldSearch)));
  // With no search text the rows are left to FilterMarketGridRows, called after the new price
  // limits are stored, and the result is the row count kept in m_nMarketShownRows. No "not found"
  // message appears on this path.
  if (m_strSearchText.empty()) {
    FilterMarketGridRows();
    return m_nMarketShownRows;
  }
  // 3. and 4. The rows of the market list (not its footer and blank rows).
  std::vector<CStockRecord*> records;
  // `records` and `rows` grow in step, so index i means the same list row in both. The match
  // result is read with that index too; a row added to one vector alone would show and hide the
  // wrong records.
  std::vector<talvoro::market_search_row_s> rows;
  {
    // The lock covers just the gathering. Code, name and price are copied into `rows`, so the
    // matching below runs without holding it.
    CSingleLockGuard lock(this);
    CXTPReportRecords* all = m_wndMarketList.GetRecords();
    for (int i = 0; all && i < all->GetCount(); ++i) {
      CStockRecord* record = MarketRow(all->GetAt(i));
      if (!record || !record->m_pStock) continue;
      talvoro::market_search_row_s row;
      row.code = std::u16string(record->GetTextValue(talvoro::kStockCellCode).GetString());
      row.name = std::u16string(record->GetTextValue(talvoro::kStockCellName).GetString());
      row.price = record->GetNumberValue(talvoro::kStockCellPrice);
      records.push_back(record);
      rows.push_back(std::move(row));
    }
  }
  // Gives one flag per entry of `rows`, in the same order.
  const std::vector<BYTE> shown =
      talvoro::MatchMarketSearch(rows, m_strSearchText, m_marketFilter.price_min, m_marketFilter.price_max);
  int count = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    // Shown rows are numbered afresh from 1, while hidden rows keep their old number. With flags
    // 1, 0, 1 the first row gets 1, the third gets 2, and the footer shows 2.
    records[i]->SetVisible(shown[i] ? TRUE : FALSE);
    if (shown[i]) records[i]->SetNumberValue(talvoro::kStockCellRowNumber, ++count);
  }
  m_nMarketShownRows = count;
  if (m_pMarketFooter) m_pMarketFooter->SetNumberValue(talvoro::kStockCellRowNumber, count);
  // 5. Repopulated; nothing found is said.
  m_wndMarketList.Populate();
  // The message comes after the list is populated, so the emptied list is already in place behind
  // the box.
  if (count == 0)
    ::MessageBox(m_hWnd, talvoro::SearchNotFoundText(m_strSearchText).c_str(), u"ERROR", MB_OK | MB_ICONERROR);
  return count;
}

// Undoes a search in both places that hold it: the toolbar fields and the stored text and limits.
// The row filter runs last, when the stored values are already cleared. Clearing the fields alone
// would leave the old limits in m_marketFilter.
void CStockView::ResetMarketSearch() {
  for (int id : {kFieldSearch, kFieldUpperPrice, kFieldLowerPrice}) {
    CXTPControl* control = FindToolbarControl(id);
    if (control && control->GetType() == xtpControlEdit) static_cast<CXTPControlEdit*>(control)->SetEditText(u"");
  }
  m_strSearchText.clear();
  m_marketFilter.price_min = 0;
  m_marketFilter.price_max = 0;
  FilterMarketGridRows();
}

void CStockView::RefreshMarketListValues() {
  using namespace talvoro;
  {
    // The stock values are read under the lock because other threads may be changing them. The
    // redraw waits until the lock is released.
    CSingleLockGuard lock(this);
    CXTPReportRecords* all = m_wndMarketList.GetRecords();
    for (int i = 0; all && i < all->GetCount(); ++i) {
      CStockRecord* row = MarketRow(all->GetAt(i));
      if (!row || !row->m_pStock) continue;
      const Stock_s* stock = row->m_pStock;
      const double ma5 = stock->ma5, ma10 = stock->ma10, ma20 = stock->ma20;
      const double gap5 = stock->ma5_gap, gap10 = stock->ma10_gap, gap20 = stock->ma20_gap;
      const double score = stock->trade_score, sensitivity = stock->sensitivity;
      row->SetNumberValue(kStockCellMa5, ma5);
      row->SetNumberValue(kStockCellMa10, ma10);
      row->SetNumberValue(kStockCellMa20, ma20);
      // The cells named Prediction2 to Prediction4 take the gaps to the 5, 10 and 20 averages, in
      // that order.
      row->SetNumberValue(kStockCellPrediction2, gap5);
      row->SetNumberValue(kStockCellPrediction3, gap10);
      row->SetNumberValue(kStockCellPrediction4, gap20);
      row->SetNumberValue(kStockCellScore, score);
      row->SetNumberValue(kStockCellSensitivity0, sensitivity);
      row->SetNumberValue(kStockCellSensitivity, score);
    }
  }
  // A redraw is enough because only cell values changed. The list is not populated again, so the
  // rows shown and their order stay as they are.
  m_wndMarketList.RedrawControl();
}

// Removes the selected stock rows from the list and returns how many went. The stocks themselves
// stay in the main map; just their rows disappear.
int CStockView::DeleteSelectedMarketRows() {
  // The records are collected before any is removed, since removing rows while walking the
  // selection would shift what the index points to.
  std::vector<CStockRecord*> doomed;
  CXTPReportSelectedRows* selected = m_wndMarketList.GetSelectedRows();
  for (int i = 0; selected && i < selected->GetCount(); ++i) {
    CXTPReportRow* row = selected->GetAt(i);
    CStockRecord* record = row ? MarketRow(row->GetRecord()) : nullptr;
    // The footer and the blank row stay.
    if (record && record->m_pStock && record != m_pMarketFooter && record != m_pBlankMarketRow)
      doomed.push_back(record);
  }
  // 0 means that nothing removable was selected, for example only the footer.
  // DeleteMarketRowsCommand shows its error icon for that result.
  if (doomed.empty()) return 0;
  {
    // The pointers to the doomed records are cleared under the lock and before the removal, so
    // that code which takes the lock later finds null and not a row that is gone.
    CSingleLockGuard lock(this);
    for (CStockRecord* record : doomed) {
      const talvoro::stock_row_view_s v = talvoro::StockRowView(record->m_pStock);
      // The stock's row pointer is cleared only if it points to this very record. A stock whose
      // pointer has moved on to another row keeps it. The cast brings both sides to the base type
      // that the pointer uses.
      if (v.grid_row && *v.grid_row == static_cast<CMyReportRecordBase*>(record)) *v.grid_row = nullptr;
      if (m_pLastRealRow == record) m_pLastRealRow = nullptr;
    }
  }
  // The selection is dropped before the records are removed, so it does not go on referring to
  // their rows.
  selected->Clear();
  for (CStockRecord* record : doomed) m_wndMarketList.RemoveRecordEx(record);
  m_wndMarketList.Populate();
  // The pointers in `doomed` must not be followed any more after the removal; just their number is
  // used.
  return static_cast<int>(doomed.size());
}

void CStockView::DeleteMarketRowsCommand() {
  // Any answer other than Yes, including closing the box, ends here with the list unchanged.
  if (::MessageBox(m_hWnd, u"IDS_MSG_CONFIRM_DELETE", u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  if (DeleteSelectedMarketRows() > 0)
    ::MessageBox(m_hWnd, u"IDS_MSG_ITEMS_UPDATED_RESULT", u"INFORMATION", MB_OK | MB_ICONINFORMATION);
  else
    ::MessageBox(m_hWnd, u"IDS_MSG_ITEMS_UPDATED_RESULT", u"ERROR", MB_OK | MB_ICONERROR);
}

// ---- price simulation and closing-price analysis
// --------------------------------------------------------

void CStockView::TogglePriceSimulation() {
  // Switching off needs no question. Switching on needs at least one holdings row and a Yes, and
  // either refusal leaves the flag at 0.
  if (m_requests.m_bPriceSimulation) {
    {
      // The tick counts of the held stocks are reset in the same locked section that clears the
      // flag, so a thread that takes the lock sees either the running simulation or the finished
      // reset, not a state between them.
      CSingleLockGuard lock(this);
      for (StockTrade_s* entry : m_stocks.Holdings())
        if (entry && entry->stock) entry->stock->tick_count = 0;
      m_requests.m_bPriceSimulation = 0;
    }
    WriteTradeEvent(u"가격 시뮬레이션 해제", 65);
  } else if (m_requests.m_nHoldingsRowTotal <= 0) {
    ::MessageBox(m_hWnd, u"보유 종목이 없어서,\n가격 시뮬레이션을 시작할 수 없습니다", u"ERROR", MB_OK | MB_ICONERROR);
  } else if (::MessageBox(m_hWnd,
                          u"가격 시뮬레이션을 시작할까요?\n---------\n주의 1: 주식 주문은 입력되지 않습니다.(주의해 "
                          u"주세요)\n주의 2: 시뮬레이션을 중지하시려면, 이 버튼을 다시 "
                          u"눌러주세요.\n---------------------\n\n가격 시뮬레이션을 시작할까요?",
                          u"QUESTION", MB_YESNO | MB_ICONQUESTION) == IDYES) {
    m_requests.m_bPriceSimulation = 1;
    WriteTradeEvent(u"가격 시뮬레이션 시작", 64);
  }
  // Runs on every path, including a refusal, and simply brings the label into line with the
  // current flag.
  if (m_pOrderDlg) m_pOrderDlg->UpdateModeLabel();
}

// `full` picks which of two independent flags is switched; the checks and questions are the same
// for both.
void CStockView::ToggleClosingAnalysis(bool full) {
  // Without login data the level counts as 0, which fails the test below.
  const int level = m_pLoginInfo ? static_cast<int>(m_pLoginInfo->level) : 0;
  // Both conditions must hold: a loaded code list and a level of at least 90, so 89 is refused and
  // 90 passes. Either failure gives the same message, and it blocks switching off as well as on.
  if (m_requests.m_nCodeCount <= 0 || level < kAdminLevel) {
    ::MessageBox(m_hWnd, u"종가 분석은 시간이 오래걸리므로, 관리자만 가능합니다.\n너그러이 이해 부탁드립니다", u"ERROR",
                 MB_OK | MB_ICONERROR);
    return;
  }
  // A reference, so that the flip below writes straight into the chosen member.
  BYTE& on = full ? m_bFullCloseAnalysis : m_bTodayCloseAnalysis;
  if (::MessageBox(m_hWnd, on ? u"종가 분석을 중지할까요?" : u"종가 분석을 시작할까요?", u"QUESTION",
                   MB_YESNO | MB_ICONQUESTION) == IDYES)
    on = on ? 0 : 1;
}

// ---- the all-holdings switches
// ---------------------------------------------------------------------------

int CStockView::ToggleAllHoldingsSwitch(int which) {
  // 0 selects the message switch; any other value selects the rebuy switch. The flag, the cell,
  // the colour and the texts below all follow from this choice.
  const bool sms = which == 0;
  BYTE& state = sms ? m_bAllHoldingsSms : m_bAllHoldingsRebuy;
  const int cell = sms ? talvoro::kTradeCellSms : talvoro::kTradeCellRebuy;
  // The first of the footer records serves as the header row, whose check cell stands for all
  // holdings. It may be null.
  CStockTradeResultRecord* header = m_pHoldingsFooter[0];
  // 1. Switching on asks first.
  if (!state) {
    std::u16string question;
    if (sms) {
      std::string mobile;
      if (m_pLoginInfo) {
        // The copy takes 30 characters and the last is then overwritten with 0, so a number that
        // fills the field without a terminator still ends after 29 characters at most.
        char16_t phone[30] = {};
        std::memcpy(phone, m_pLoginInfo->hphone, sizeof phone);
        phone[29] = 0;
        mobile = platform::WideToUtf8(TrimText(std::u16string(phone)));
      }
      // No login data and a blank number end up here alike. The sign-up page is opened, and 0 is
      // returned with the switch still off.
      if (mobile.empty()) {
        ::MessageBox(m_hWnd, u"홈페이지에 가입하지 않으셨거나, 등록된 휴대전화번호가 없습니다.", u"ERROR",
                     MB_OK | MB_ICONERROR);
        OpenServerPage(u"회원가입하기", "member/joinfrm", nullptr);
        return 0;
      }
      question = talvoro::AllHoldingsSmsQuestionText(kSmsWatchSteps, mobile);
    } else {
      question = talvoro::AllHoldingsRebuyQuestionText();
    }
    if (::MessageBox(m_hWnd, question.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) {
      // After a No the header cell is written back from `state`, which is still 0 here, so that a
      // check set by the click does not remain.
      if (header) header->SetCheckValue(cell, state);
      m_wndHoldingsList.RedrawControl();
      return 0;
    }
  }
  // 2. The switch into the header row, every row and its entry.
  state = state ? 0 : 1;
  // The new state decides between white and the switch's own colour, and the header and all rows
  // get the same one.
  const COLORREF back = state ? (sms ? kSmsOnBack : kRebuyOnBack) : kOffBack;
  SetCheckCell(header, cell, state, back);
  {
    // The lock covers the whole walk, because the entries written here are shared with the trading
    // code that the view's lock protects.
    CSingleLockGuard lock(this);
    talvoro::TradeRulesContext& rules = TradeRules();
    CXTPReportRecords* records = m_wndHoldingsList.GetRecords();
    for (int i = 0; records && i < records->GetCount(); ++i) {
      // Records of another class in the holdings list are skipped.
      auto* row = dynamic_cast<CStockTradeResultRecord*>(records->GetAt(i));
      if (!row) continue;
      // The cell is set before the entry is tested, so a row without an entry, such as a footer
      // row, still shows the common state.
      SetCheckCell(row, cell, state, back);
      StockTrade_s* entry = row->m_pTradeData;
      if (!entry) continue;
      if (sms) {
        entry->notify_only = state;
      } else {
        // Rebuying also affects the sell base, so the base is reset for each entry, after its flag
        // has the new value. The message switch needs no such step.
        entry->rebuy_on = state;
        talvoro::ResetSellBase(rules, entry, static_cast<int>(entry->sell_weight), 1);
      }
    }
  }
  // 3. Redrawn, the host told, the event written.
  m_wndHoldingsList.RedrawControl();
  const std::u16string what = state ? kSet : kCancelled;
  const std::u16string text = sms ? u"전체 보유 종목이 [문자 송신] " + what + u" 되었습니다."
                                  : u"전체 보유 종목이 [재매수] " + what + u" 되었습니다.";
  // The host is told after the lock is released, so the call does not hold up threads that wait
  // for it.
  if (m_hWnd)
    SendNotifyMsgToMainFrame(kNoticeText, 0, 0, 0, sms ? u"전체 종목 문자 송신" : u"전체 종목 재매수", text.c_str(),
                             nullptr, 0, 0, this, nullptr, 0);
  if (sms)
    WriteTradeEvent(state ? u"전종목 문자송신.설정" : u"전종목 문자송신.해제", state ? 57 : 58);
  else
    WriteTradeEvent(state ? u"전종목 재매수.설정" : u"전종목 재매수.해제", state ? 26 : 27);
  // 1 means that the switch was flipped; the refusals above return 0.
  return 1;
}

// ---- the liquidation sale
// --------------------------------------------------------------------------------

void CStockView::SetLiquidationTime(int hhmm) {
  // The members are gathered into one state record, ChooseLiquidationTime works on that, and the
  // results are copied back. The armed flag goes in but is not copied back, so choosing a time
  // leaves m_bLiquidationArmed as it was.
  talvoro::liquidation_state_s s;
  s.time = m_settings.sell_all_time;
  s.hour = m_nLiquidationHour;
  s.minute = m_nLiquidationMinute;
  s.armed = m_bLiquidationArmed;
  s.started_day = m_nLiquidationDay;
  SYSTEMTIME now{};
  GetLocalTime(&now);
  // The current time is passed in the same hour-and-minute form as the choice: 14:05 becomes 14 *
  // 100 + 5 = 1405.
  talvoro::ChooseLiquidationTime(&s, hhmm, now.wHour * 100 + now.wMinute);
  m_settings.sell_all_time = s.time;
  m_nLiquidationHour = s.hour;
  m_nLiquidationMinute = s.minute;
  m_nLiquidationDay = s.started_day;
}

void CStockView::ToggleLiquidation() {
  // Disarming happens at once, while arming takes two steps: a start time must be set and the
  // question answered with Yes. With no time set, only the message explaining the two steps
  // appears.
  if (m_bLiquidationArmed) {
    m_bLiquidationArmed = 0;
    WriteTradeEvent(u"장후반 자동매도.해제", 47);
  } else if (m_settings.sell_all_time > 0) {
    // Splits the stored time for the question: 1510 gives hour 15 and minute 10.
    const int hour = m_settings.sell_all_time / 100, minute = m_settings.sell_all_time % 100;
    if (::MessageBox(m_hWnd, talvoro::LiquidationQuestionText(hour, minute, m_settings.order_delay_sec).c_str(),
                     u"QUESTION", MB_YESNO | MB_ICONQUESTION) == IDYES) {
      m_bLiquidationArmed = 1;
      WriteTradeEvent(u"장후반 청산매도.설정", 46);
    }
  } else {
    ::MessageBox(m_hWnd,
                 u"옆 청산매도 시작 시간을 설정해 주세요.\n\n청산 매도는 매우 위험하므로 \n시간설정과 시작버튼을 모두 "
                 u"설정해 주셔야 합니다.\n\n2단계를 모두 설정해 주셔야 동작합니다.",
                 u"ERROR", MB_OK | MB_ICONERROR);
  }
  // Whenever the sale is not armed on leaving, by disarming or by refusal, the started day is
  // forgotten, so a later arming does not begin with the day of an earlier run.
  if (!m_bLiquidationArmed) m_nLiquidationDay = 0;
  // The button is set from the flag on every path, so a click that was refused does not leave it
  // pressed.
  CXTPControl* button = FindToolbarControl(kCmdLiquidation);
  if (button && button->GetType() == xtpControlButton)
    static_cast<CXTPControlButton*>(button)->SetChecked(m_bLiquidationArmed ? TRUE : FALSE);
}

// ---- per-stock sell options, new-stock stop-loss, split amount
// ---------------------------------------------------

void CStockView::TogglePerStockSellOptions() {
  // The state before the switch; it selects the question and, after a Yes, the new value.
  const bool on = m_settings.sell_opt_one_by_one != 0;
  const char16_t* question =
      on ? u"매도 옵션을 전체적으로 설정할까요?"
         : u"매도 옵션을 개별적으로 설정할까요?\n\n* 보유종목의 간격/분할률을 개별적으로 설정해 주셔야 합니다.\n* "
           u"[보유종목]의 간격/분할률을 가각 수정해야 해서, 다소 귀찮습니다.\n\n개별적으로 설정할까요?";
  if (::MessageBox(m_hWnd, question, u"QUESTION", MB_YESNO | MB_ICONQUESTION) == IDYES) {
    // On the way to individual options the common ones are first applied to the holdings, while
    // the setting still reads 0. Each holding then starts from the common values and can be
    // changed from there.
    if (!on) ApplyStopLossOptionsToAll();
    m_settings.sell_opt_one_by_one = on ? 0 : 1;
  }
  // After a No the box is put back to the unchanged setting.
  CXTPControl* box = FindToolbarControl(kCmdPerStockOptions);
  if (box && box->GetType() == xtpControlCheckBox)
    static_cast<CXTPControlCheckBox*>(box)->SetChecked(m_settings.sell_opt_one_by_one ? TRUE : FALSE);
}

void CStockView::ToggleNewStockStopLoss() {
  CXTPControl* box = FindToolbarControl(kCmdNewStockStopLoss);
  // Without the box on the toolbar the command does nothing, and the setting stays as it is.
  if (!box) return;
  // Switching off is immediate. Switching on first shows the two rates now in force, so that they
  // can be checked before agreeing.
  if (m_settings.auto_sell_if_added) {
    m_settings.auto_sell_if_added = 0;
    if (m_hWnd)
      SendNotifyMsgToMainFrame(kNoticeText, 0, 0, 0, u"신규종목 스탑로스",
                               u"★신규 매수★(잔고 편입) 종목에 대한 [자동 매매]가 *해제* 되었습니다", nullptr, 0, 0,
                               this, nullptr, 0);
    WriteTradeEvent(u"신규매수.자동매도.해제", 31);
  } else {
    const std::u16string question = talvoro::StockFormat(
        "★신규 매수★(잔고 편입) 종목 자동매도를 설정할까요?\n------------------------\n익절(+) 기준률 : %.1f%% "
        "이상 수익시 분할 익절(낮을수록 유익)\n손절(-) 기준률 : %.1f%% 이상 하락시 분할 "
        "손절\n------------------------\n\n잔고 편입(신규 매수) 종목 자동 매도를 설정할까요?\n(*단타/급등주/세력주 "
        "매입시 유익합니다*)",
        m_settings.base_profit_rate, m_settings.losscut_rate_new);
    if (::MessageBox(m_hWnd, question.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) == IDYES) {
      m_settings.auto_sell_if_added = 1;
      const std::u16string text = std::u16string(u"★신규 매수★(잔고 편입) 종목 수신시, [자동 매매] ") + kSet +
                                  u" 됩니다. 편리하지만, 주의가 필요합니다.";
      if (m_hWnd)
        SendNotifyMsgToMainFrame(kNoticeText, 0, 0, 0, u"신규종목 스탑로스", text.c_str(), nullptr, 0, 0, this, nullptr,
                                 0);
      WriteTradeEvent(u"잔고편입(신규매수).자동매도.설정", 30);
    }
  }
  // Runs after both branches and after a No, so the box shows the setting and not the click.
  if (box->GetType() == xtpControlCheckBox)
    static_cast<CXTPControlCheckBox*>(box)->SetChecked(m_settings.auto_sell_if_added ? TRUE : FALSE);
}

// `amount10k` counts units of 10,000 won. The amount is kept in that unit and in won, both in the
// settings and in the stock options, and the four values must change together because different
// code reads different ones.
void CStockView::SetSplitOrderAmount(int amount10k) {
  m_settings.split_order_10k = amount10k;
  m_settings.split_order_won = talvoro::SplitOrderWon(amount10k);
  m_stockOption.split_sell_unit = amount10k;
  m_stockOption.split_sell_money = talvoro::SplitOrderWon(amount10k);
  m_stockOption.changed = 1;
  // With individual options each holding keeps its own amount. Otherwise the new amount is spread
  // over the holdings and their sell bases are reset.
  if (!m_settings.sell_opt_one_by_one) {
    ApplyStopLossOptionsToAll();
    CSingleLockGuard lock(this);
    talvoro::TradeRulesContext& rules = TradeRules();
    // The per-order money is normalized before the loop, so that the sell bases are reset with the
    // new amounts in place.
    talvoro::NormalizePerOrderMoney(rules, true);
    // Entries flagged for removal are passed over.
    for (StockTrade_s* entry : m_stocks.Holdings())
      if (entry && !entry->remove_flag) talvoro::ResetSellBase(rules, entry, static_cast<int>(entry->sell_weight), 0);
  }
  // The dialog and the profile are updated in both modes, so the amount survives a restart even
  // when no holding took it over.
  if (m_pOrderDlg) m_pOrderDlg->SetSplitAmount(m_settings.split_order_10k);
  platform::AppProfile().WriteProfileInt(STOCK_PROFILE_SECTION, ProfileKey(u"Stock-SplitOrderBaseMoney10k").c_str(),
                                         m_settings.split_order_10k);
}

// ---- the toolbar combos
// ----------------------------------------------------------------------------------

BOOL CStockView::OnToolbarComboChosen(UINT id, CXTPControl* control) {
  // Finds the combo itself when the notification carried no control. A control that is missing or
  // not a combo returns FALSE and changes no setting.
  if (!control) control = FindToolbarControl(static_cast<int>(id));
  if (!control || control->GetType() != xtpControlComboBox) return FALSE;
  const int value = ComboValue(control, 0);
  switch (id) {
    case kComboMarketClose:
      m_nMarketCloseTime = value;
      return TRUE;
    case kComboMargin:
      // Combo values for rates are in tenths: 25 gives 2.5. A negative choice becomes 0. The
      // second member is a working copy and has to follow the setting.
      m_settings.profit_rate_margin = std::max(0.0, value / 10.0);
      m_dGapCorrection = m_settings.profit_rate_margin;
      // The margin enters the figures of the holdings rows, so they are refreshed at once.
      RefreshHoldingRows(&m_wndHoldingsList, -1, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 1);
      return TRUE;
    case kComboBaseProfit:
      m_settings.base_profit_rate = value / 10.0;
      return TRUE;
    case kComboStepInterval:
      // The interval is held at 1.0 or more, so a choice of 5, which is 0.5, is stored as 1.0.
      // Holdings take it over only while the options are common to all.
      m_settings.profit_rate_gap = std::max(1.0, value / 10.0);
      m_dDefaultStepInterval = m_settings.profit_rate_gap;
      if (!m_settings.sell_opt_one_by_one) ApplyStopLossOptionsToAll();
      return TRUE;
    case kComboEndOfDay:
      m_settings.sell_if_end_time = value;
      return TRUE;
    case kComboAutoBuyQuota:
      m_settings.auto_buy_quota_10k = value;
      // Multiplied as double, because the product can pass the int range: 300000 units are
      // 3,000,000,000 won.
      m_settings.auto_buy_quota_won = static_cast<double>(value) * 10000.0;
      return TRUE;
    case kComboOrderDelay:
      // The delay is at least 5 seconds: a choice of 3 is stored as 5 seconds and 5000
      // milliseconds. The milliseconds are derived from the limited value, so both agree.
      m_settings.order_delay_sec = std::max(5, value);
      m_settings.order_delay_ms = m_settings.order_delay_sec * 1000;
      return TRUE;
    case kComboSplitAmount:
      SetSplitOrderAmount(value);
      return TRUE;
    case kComboNewStockCut:
      m_settings.losscut_rate_new = value / 10.0;
      return TRUE;
    case kComboSmsTime:
      m_settings.my_stock_sms_time = value;
      return TRUE;
    case kComboLiquidation:
      SetLiquidationTime(value);
      return TRUE;
    case kComboSellShare:
      m_settings.sell_rate_new_items = value;
      return TRUE;
    default:
      return FALSE;
  }
}

// ---- the toolbar's controls
// ------------------------------------------------------------------------------

CXTPControl* CStockView::FindToolbarControl(int id) {
  // Before the toolbar has a window this gives null, which callers treat like a missing control.
  if (!m_wndToolBar.m_hWnd) return nullptr;
  return m_wndToolBar.GetControls()->FindControl(id);
}

// Supplies the control for one toolbar id. Setting pControl and returning TRUE hands over the new
// control; FALSE leaves the id to the toolbar's default creation.
BOOL CStockView::OnCreateToolbarControl(XTP_CREATECONTROLSTRUCT* cs) {
  if (!cs) return FALSE;
  const int id = static_cast<int>(cs->nID);
  // The two date pickers are members of the view and are only wrapped in a toolbar control here,
  // which is why they do not come from the definition table.
  if (id == kStartDate || id == kEndDate) {
    CDateTimeCtrl& picker = id == kStartDate ? m_wndStartDate : m_wndEndDate;
    CXTPControlCustom* custom =
        GfxCreateXTPToolbarDateCtrl(cs->nID, &picker, this, 100, 22, xtpButtonAutomatic, -1, FALSE);
    if (!custom) return FALSE;
    cs->pControl = custom;
    return TRUE;
  }
  // All other special controls come from the table, which gives kind, width, caption and tooltip.
  // An id without an entry is an ordinary button and returns FALSE.
  const talvoro::toolbar_control_s* def = talvoro::FindToolbarControlDef(id);
  if (!def) return FALSE;
  CXTPControl* control = nullptr;
  switch (def->kind) {
    case talvoro::kToolbarCombo:
      control = GfxCreateXTPToolbarComboBox(def->width, def->caption, def->tooltip, xtpButtonAutomatic, TRUE);
      break;
    case talvoro::kToolbarEdit: {
      CXTPControlEdit* edit = GfxCreateXTPToolbarEditCtrl(def->width, def->caption, u"", def->tooltip,
                                                          xtpButtonAutomatic, TRUE, 0, FALSE, 0);
      if (edit && def->tooltip) edit->SetTooltip(def->tooltip);
      control = edit;
      break;
    }
    case talvoro::kToolbarCheckBox:
      control = GfxCreateXTPToolbarCheckBox(def->width, def->caption, def->tooltip, xtpButtonAutomatic);
      break;
    case talvoro::kToolbarProgress: {
      CXTPControlProgress* progress = GfxCreateXTPToolbarProgressCtrl(def->width, def->tooltip, xtpButtonAutomatic);
      if (progress) progress->SetCaption(def->caption);
      control = progress;
      break;
    }
    // An unknown kind leaves `control` null and ends in the FALSE below, as a failed creation
    // does.
    default:
      break;
  }
  if (!control) return FALSE;
  cs->pControl = control;
  return TRUE;
}

void CStockView::CreateToolbarControls() {
  if (!m_wndToolBar.m_hWnd) return;
  // The RT_TOOLBAR layout: version 1, image width and height, count, ids.
  std::vector<WORD> table = {1, 16, 16, static_cast<WORD>(talvoro::kToolbarCommandCount)};
  for (int i = 0; i < talvoro::kToolbarCommandCount; ++i)
    table.push_back(static_cast<WORD>(talvoro::kToolbarCommands[i]));
  // The size is in bytes: with three ids the table has 4 + 3 = 7 words, that is 14 bytes. The
  // fourth word must equal the number of ids that follow it.
  m_wndToolBar.LoadToolBarData(table.data(), static_cast<DWORD>(table.size() * sizeof(WORD)));
  // The check boxes exist only after the toolbar data is loaded, so their saved states are set
  // afterwards.
  CXTPControl* perStock = FindToolbarControl(kCmdPerStockOptions);
  if (perStock && perStock->GetType() == xtpControlCheckBox)
    static_cast<CXTPControlCheckBox*>(perStock)->SetChecked(m_settings.sell_opt_one_by_one ? TRUE : FALSE);
  CXTPControl* newStock = FindToolbarControl(kCmdNewStockStopLoss);
  if (newStock && newStock->GetType() == xtpControlCheckBox)
    static_cast<CXTPControlCheckBox*>(newStock)->SetChecked(m_settings.auto_sell_if_added ? TRUE : FALSE);
}

void CStockView::RefreshToolbar() {
  // Without a toolbar the function ends here, so the column visibility and the dialog updates
  // further down are skipped too.
  if (!m_wndToolBar.m_hWnd) return;
  CXTPControls* controls = m_wndToolBar.GetControls();
  if (!controls) return;
  // The option lists select the current values (values in tenths are
  // truncated first).
  auto tenths = [](double value) { return static_cast<int>(value * 10); };
  // The order of these values is tied to kToolbarOptionLists: entry i is selected in the combo of
  // list i. A list that is added or moved there needs the same change here, or a combo will show
  // another setting's value.
  const int values[talvoro::kToolbarOptionListCount] = {
      m_settings.order_delay_sec,
      m_settings.split_order_10k,
      m_nMarketCloseTime,
      m_settings.sell_if_end_time,
      tenths(m_settings.losscut_rate_new),
      m_settings.my_stock_sms_time,
      m_settings.sell_all_time,
      m_settings.sell_rate_new_items,
      tenths(m_settings.base_profit_rate),
      tenths(m_settings.profit_rate_gap),
      tenths(m_settings.profit_rate_margin),
      m_settings.auto_buy_quota_10k,
  };
  for (int i = 0; i < talvoro::kToolbarOptionListCount; ++i) {
    auto* combo = static_cast<CXTPControlComboBox*>(
        controls->FindControl(xtpControlComboBox, talvoro::kToolbarOptionLists[i].id));
    // A combo missing from the toolbar is skipped. The others have their choices rebuilt from the
    // semicolon-separated list and the current value selected.
    if (combo)
      GfxXTPComboBoxResetConstraints(combo, talvoro::kToolbarOptionLists[i].constraints, u';', nullptr, values[i], TRUE,
                                     -1);
  }
  // The rows of the toolbar by their switches; the automatic-trading
  // controls shown.
  GfxXTPToolbarSetVisibleById(controls, kFieldUpperPrice, m_bShowPriceSearchRow ? TRUE : FALSE);
  // Each switch moves its controls as a pair, here the two price fields and below the liquidation
  // combo with its button, so no row is left half shown.
  GfxXTPToolbarSetVisibleById(controls, kFieldLowerPrice, m_bShowPriceSearchRow ? TRUE : FALSE);
  GfxXTPToolbarSetVisibleById(controls, kComboLiquidation, m_bShowLiquidationRow ? TRUE : FALSE);
  GfxXTPToolbarSetVisibleById(controls, kCmdLiquidation, m_bShowLiquidationRow ? TRUE : FALSE);
  GfxXTPToolbarSetVisibleById(controls, kComboSmsTime, m_bShowSmsRow ? TRUE : FALSE);
  for (int id : {static_cast<int>(kCmdNewStockStopLoss), kComboNewStockCut, kComboSellShare, kComboBaseProfit,
                 kComboStepInterval, kComboOrderDelay, kComboSplitAmount})
    GfxXTPToolbarSetVisibleById(controls, id, TRUE);
  // The automatic-trading columns of the holdings list shown, the
  // moving-average gap columns hidden.
  if (m_wndHoldingsList.m_hWnd) {
    CXTPReportColumns* columns = m_wndHoldingsList.GetColumns();
    // The numbers are column ids, looked up with Find. A column that does not exist is passed
    // over.
    for (int c : {8, 10, 12, 13, 14, 18, 33, 39, 40, 41, 48, 49, 50, 51, 52})
      if (CXTPReportColumn* column = columns->Find(c)) column->SetVisible(TRUE);
    for (int c : {28, 29, 30})
      if (CXTPReportColumn* column = columns->Find(c)) column->SetVisible(FALSE);
  }
  // The dialogs learn that automatic trading is available.
  if (m_pStockCfgDlg) m_pStockCfgDlg->m_bAutoTradeAvailable = TRUE;
  if (m_pRealAddDlg) m_pRealAddDlg->EnableControls(TRUE);
  // The layout is recalculated last, once the visibility of every control is settled.
  m_wndToolBar.RecalcLayout();
}

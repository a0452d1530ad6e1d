// The auto-buy settings window: template 1283 with its property grid over
// the options record (amounts, times, the buy-condition slots), the save with
// its apply countdown, and the show and hide operations of the trading
// settings window.
#include "auto_buy_cfg_dlg.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <mutex>

#include "cfg_window_rules.h"
#include "choice_helpers.h"
#include "platform/base/systime.h"
#include "platform/sys/resources.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/styles.h"
#include "propgrid_builders.h"
#include "propgrid_items.h"
#include "stock_cfg_dlg.h"
#include "stock_cfg_grid_rules.h"
#include "stock_option.h"
#include "stock_text.h"
#include "stock_view.h"

namespace {

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

const DialogItemTemplate kItems[] = {
    {WC_BUTTON, u"설정 저장", IDC_AUTO_BUY_CFG_SAVE, 4, 3, 60, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {WC_BUTTON, u"취소", IDCANCEL, 68, 3, 40, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {WC_STATIC, u"", IDC_AUTO_BUY_CFG_COUNTDOWN, 112, 5, 180, 10, WS_VISIBLE | SS_LEFT, 0},
};
const DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  300,
                                  320,
                                  u"자동매수 설정",
                                  u"굴림",
                                  9,
                                  kItems,
                                  static_cast<UINT>(std::size(kItems))};
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_STOCK_AUTO_BUY_CFG_DLG),
                                                       &kTemplate, sizeof kTemplate);

constexpr int kGridTheme = 8;
constexpr int kDividerPixels = 220;
constexpr int kTopBand = 30;
constexpr int kSideMargin = 5;

constexpr char16_t kSaveQuestion[] =
    u"자동매수 설정을 저장할까요?\n조건식 자동매수/모니터링은 다시 시작됩니다.\n\n저장+종목 수신만 되며, 자동매수는 "
    u"별도로 체크해 주세요.";
constexpr char16_t kBuyOnlyFavor[] = u"0:전체종목 자동 매수;1:관심종목만 자동 매수;";
constexpr char16_t kAllowedRates[] =
    u"5:상승폭 5% 이하 종목;6:상승폭 6% 이하 종목;7:상승폭 7% 이하 종목;8:상승폭 8% 이하 종목;9:상승폭 9% 이하 "
    u"종목;10:상승폭 10% 이하 종목;12:상승폭 12% 이하 종목;15:상승폭 15% 이하 종목;18:상승폭 18% 이하 종목;20:상승폭 "
    u"20% 이하 종목;30:상승폭 30% 이하 종목;";
constexpr char16_t kBuyDelays[] =
    u"0:즉시 매수;1000:1초 이내 매수;3000:3초 유지시 자동 매수;5000:5초 유지시 자동 매수;";
// The split-buy amounts: the settings grid's own list.
const char16_t* const kSplitAmounts = talvoro::StockCfgChoiceList(22);
constexpr char16_t kBuyGaps[] =
    u"5000:5초 간격 분할매수;10000:10초 간격 분할매수;20000:20초 간격 분할매수;30000:30초 간격 분할매수;40000:40초 "
    u"간격 분할매수;50000:50초 간격 분할매수;60000:60초 간격 분할매수;";
// The per-stock limits: the settings grid's own list.
const char16_t* const kItemLimits = talvoro::StockCfgChoiceList(25);
// The daily limits: the settings grid's own list.
const char16_t* const kDayLimits = talvoro::StockCfgChoiceList(26);
constexpr char16_t kAndOr[] = u"0:OR 매수(1개만 검출되어도 매수);1:AND 매수(모든 조건식 검출시 매수);";
constexpr char16_t kRestart[] = u"0:*자동 재시작 안함*;0810:08시10분에 재시작;0830:08시30분에 재시작(권장);";

bool IsEnterOrEscape(const MSG* msg) {
  return msg && (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP || msg->message == WM_CHAR) &&
         (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE);
}

TCHAR* HeapCopy(const std::u16string& text) {
  auto* copy = static_cast<TCHAR*>(std::malloc((text.size() + 1) * sizeof(TCHAR)));
  if (!copy) return nullptr;
  std::copy(text.begin(), text.end(), copy);
  copy[text.size()] = 0;
  return copy;
}

// A choice bound to a 32-bit field with its list.
CXTPPropertyGridItem* AddChoice(CXTPPropertyGridItem* parent, LPCTSTR caption, int* field, LPCTSTR list) {
  auto* item = parent->AddChildItem(new CXTPPropertyGridItemEnum(caption, *field, field));
  GfxXTPPropertyGridItemResetConstraints(item->GetConstraints(), list, u';', nullptr, 0);
  return item;
}

CXTPPropertyGridItem* AddByteChoice(CXTPPropertyGridItem* parent, LPCTSTR caption, BYTE* field, LPCTSTR list) {
  auto* item = parent->AddChildItem(new CXTPPropertyGridItemEnumByte(caption, *field, field));
  GfxXTPPropertyGridItemResetConstraints(item->GetConstraints(), list, u';', nullptr, 0);
  return item;
}

// A time choice of the window's own list, after the leading choice (0).
CXTPPropertyGridItem* AddTimeChoice(CXTPPropertyGridItem* parent, LPCTSTR caption, int* field, LPCTSTR leading) {
  auto* item = parent->AddChildItem(new CXTPPropertyGridItemEnum(caption, *field, field));
  CXTPPropertyGridItemConstraints* list = item->GetConstraints();
  list->RemoveAll();
  list->AddConstraint(leading, 0);
  for (const auto& [value, text] : talvoro::AutoBuyTimeChoices())
    list->AddConstraint(text.c_str(), talvoro::CfgChoiceData(value));
  return item;
}

void FillConditionChoices(CXTPPropertyGridItem* item, const ConditionNameMap* names) {
  CXTPPropertyGridItemConstraints* list = item->GetConstraints();
  list->RemoveAll();
  list->AddConstraint(talvoro::kCfgNoCondition, talvoro::CfgChoiceData(talvoro::kCfgNoConditionValue));
  if (names)
    for (const auto& [name, value] : *names)
      list->AddConstraint(name.c_str(), talvoro::CfgChoiceData(value & talvoro::kCfgConditionNumberMask));
}

}  // namespace

CAutoBuyCfgDlg::CAutoBuyCfgDlg() : CXTPResizeDialog(IDD_STOCK_AUTO_BUY_CFG_DLG, nullptr) {}

CAutoBuyCfgDlg::CAutoBuyCfgDlg(CWnd* parent, CStockView* view, sqlite3* db, login_info_s* login,
                               app_run_setting_s* settings, const ConditionNameMap* names, stock_option_s* options)
    : CXTPResizeDialog(IDD_STOCK_AUTO_BUY_CFG_DLG, parent),
      m_pView(view),
      m_pDb(db),
      m_pLoginInfo(login),
      m_pAppSetting(settings),
      m_pConditionNames(names),
      m_pOptions(options) {
  m_pParentWnd = parent;
}

CAutoBuyCfgDlg::~CAutoBuyCfgDlg() {
  if (m_hWnd) DestroyWindow();
}

BOOL CAutoBuyCfgDlg::CreateHidden(CWnd* parent) {
  m_bMayShow = 0;
  if (m_hWnd) return TRUE;
  if (!m_pParentWnd) m_pParentWnd = parent;
  const DialogTemplate* tmpl = platform::ui::FindDialogTemplate(IDD_STOCK_AUTO_BUY_CFG_DLG);
  return CreateIndirect(tmpl ? tmpl : &kTemplate, parent) && m_hWnd;
}

void CAutoBuyCfgDlg::Show(BOOL show) {
  if (!m_hWnd) return;
  if (show)
    ShowDialog(nullptr, FALSE);
  else
    HideDialog(FALSE);
}

BOOL CAutoBuyCfgDlg::IsShown() const { return m_hWnd && IsWindowVisible(); }

void CAutoBuyCfgDlg::SetOptions(stock_option_s* options, sqlite3* db) {
  m_pOptions = options;
  m_pDb = db;
}

BOOL CAutoBuyCfgDlg::OnInitDialog() {
  CXTPResizeDialog::OnInitDialog();
  if (m_pOptions)
    m_pOptions->allowed_buy_price_rate = talvoro::AutoBuyClampAllowedRate(m_pOptions->allowed_buy_price_rate);
  CRect client;
  GetClientRect(&client);
  CRect area(client.left + kSideMargin, client.top + kTopBand, client.right - kSideMargin, client.bottom);
  if (area.bottom < area.top) area.bottom = area.top;
  m_wndGrid.Create(area, this, IDC_AUTO_BUY_CFG_GRID);
  m_wndGrid.SetNotifyHandler([this](UINT code, CXTPPropertyGridItem* item) {
    if (code == XTP_PGN_ITEMVALUE_CHANGED) OnGridValueChanged(item);
  });
  m_wndGrid.SetTheme(kGridTheme);
  if (area.Width() > 0) m_wndGrid.SetViewDivider(static_cast<double>(kDividerPixels) / area.Width());
  m_wndGrid.SetVariableItemsHeight(TRUE);
  m_wndGrid.ShowHelp(FALSE);
  ResetPropertyGrid(nullptr);
  m_btnSave.SubclassDlgItem(IDC_AUTO_BUY_CFG_SAVE, this);
  m_btnSave.SetIcon(IDI_STOCK_CFG_SAVE);
  m_btnSave.SetFlat(TRUE);
  return TRUE;
}

void CAutoBuyCfgDlg::OnSize(UINT type, int cx, int cy) {
  CXTPResizeDialog::OnSize(type, cx, cy);
  if (m_wndGrid.m_hWnd)
    m_wndGrid.MoveWindow(kSideMargin, kTopBand, std::max(0, cx - 2 * kSideMargin), std::max(0, cy - kTopBand));
}

void CAutoBuyCfgDlg::ResetPropertyGrid(const ConditionNameMap* names) {
  if (names) m_pConditionNames = names;
  m_wndGrid.ResetContent();
  std::fill(std::begin(m_pBuyEqItems), std::end(m_pBuyEqItems), nullptr);
  m_pCreditItem = m_pLogItem = m_pItemLimitItem = m_pDayLimitItem = nullptr;
  stock_option_s* o = m_pOptions;
  if (!o) return;
  // 1. The categories.
  CXTPPropertyGridItem* money = m_wndGrid.AddCategory(u"자동 매수 금액/시간 설정 (★꼭 확인 필요)");
  CXTPPropertyGridItem* buy = m_wndGrid.AddCategory(u"자동 매수(Buy) 조건식 실행 설정");
  CXTPPropertyGridItem* sell =
      o->sell_eq_cnt_max ? m_wndGrid.AddCategory(u"자동 매도(Sell) 조건식 실행 설정") : nullptr;
  // 2. The amounts and limits.
  m_pCreditItem = XTPGRID_ADD_BOOL_ITEM(money, u"신용(Loan) 매수 허용", o->allow_credit_loan, &o->allow_credit_loan,
                                        nullptr, u"허용", u"허용안함");
  m_pLogItem = XTPGRID_ADD_BOOL_ITEM(money, u"로그 파일 쓰기(검증용)", o->log_write_on, &o->log_write_on, nullptr,
                                     u"쓰기", u"쓰기안함");
  XTPGRID_ADD_BOOL_ITEM(money, u"*자동매수시, 보유종목은 제외  여부(★)", o->exclude_if_exist_item,
                        &o->exclude_if_exist_item, u"자동매수시, 보유종목은 제외 여부", u"제외", u"제외안함");
  AddByteChoice(money, u"관심종목만 자동매수(주의)", &o->buy_only_favor, kBuyOnlyFavor);
  AddChoice(money, u"자동매수 허용 설정(주의)", &o->allowed_buy_price_rate, kAllowedRates);
  AddChoice(money, u"자동매수 시작 조건(매수 지연)", &o->auto_buy_time_delay, kBuyDelays);
  if (o->split_buy_unit <= 0 && m_pView) o->split_buy_unit = m_pView->m_settings.auto_buy_quota_10k;
  o->split_buy_money = static_cast<double>(o->split_buy_unit) * 10000;
  AddChoice(money, u"분할 매수 금액 (필수 선택. 소금액 권장)", &o->split_buy_unit, kSplitAmounts);
  AddChoice(money, u"분할 매수 시간 간격(필수)", &o->auto_buy_time_gap, kBuyGaps);
  m_pItemLimitItem = AddChoice(money, u"종목당 매수 금액 한도", &o->max_buy_money_a_item, kItemLimits);
  m_pDayLimitItem = AddChoice(money, u"1일 최대 매수 금액", &o->max_buy_money_a_day, kDayLimits);
  // 3. The buy window.
  CXTPPropertyGridItem* times = money->AddChildItem(
      new CXTPPropertyGridItemCategory(u"자동매수 시간 설정(중요) - 설정시간 외에는 매수되지 않습니다."));
  auto* start =
      times->AddChildItem(new CXTPPropertyGridItemEnum(u"자동매수 시작 시간", o->buy_start_time, &o->buy_start_time));
  GfxPropertyGridSetTimeLimits(start->GetConstraints(), nullptr, 9, 15, 40, 5, 1);
  AddTimeChoice(times, u"자동매수 종료 시간", &o->buy_end_time, u"*전체시간 허용*");
  o->buy_eq_active_cnt = o->sell_eq_active_cnt = o->monitoring_eq_active_cnt = 0;
  // 4. How the conditions combine and when they restart.
  AddByteChoice(buy, u"자동매수 방법 (AND / OR 매수)", &o->buy_on_all_eq_on, kAndOr);
  AddChoice(buy, u"조건식 재시작 설정(8:30분 권장)", &o->eq_restart_time, kRestart);
  // 5. The slots with their limits and times.
  int* limits[] = {&o->eq_buy_money_max1, &o->eq_buy_money_max2, &o->eq_buy_money_max3, &o->eq_buy_money_max4};
  int* starts[] = {&o->eq_buy_start_time1, &o->eq_buy_start_time2, &o->eq_buy_start_time3, &o->eq_buy_start_time4};
  int* ends[] = {&o->eq_buy_end_time1, &o->eq_buy_end_time2, &o->eq_buy_end_time3, &o->eq_buy_end_time4};
  const int slots = std::min<int>(o->buy_eq_cnt_max, 4);
  for (int k = 0; k < slots; ++k) {
    auto* slot = buy->AddChildItem(new CXTPPropertyGridItemEnum(
        talvoro::StockFormat("%d번째 자동매수 조건식 ●", k + 1).c_str(), o->buy_eq_num[k], &o->buy_eq_num[k]));
    if (o->buy_eq_num[k] > 0) ++o->buy_eq_active_cnt;
    FillConditionChoices(slot, m_pConditionNames);
    m_pBuyEqItems[k] = slot;
    AddChoice(slot, talvoro::StockFormat("%d번째 조건식 매수 한도", k + 1).c_str(), limits[k], kSplitAmounts);
    AddTimeChoice(slot, u"자동매수 시작시각(START)", starts[k], u"- 전체 시작시간과 일치 -");
    AddTimeChoice(slot, u"자동매수 종료시각(END)", ends[k], u"- 전체 종료시간과 일치 -");
    slot->Expand();
  }
  // 6. Expanded: the buy window, the sell category, the buy category.
  times->Expand();
  if (sell) sell->Expand();
  buy->Expand();
  if (m_wndGrid.m_hWnd) m_wndGrid.Refresh();
}

int CAutoBuyCfgDlg::UpdateConditionItems(const ConditionNameMap* names) {
  if (names) m_pConditionNames = names;
  for (CXTPPropertyGridItem* item : m_pBuyEqItems)
    if (item) FillConditionChoices(item, m_pConditionNames);
  if (m_wndGrid.m_hWnd) m_wndGrid.Refresh();
  return m_pConditionNames ? static_cast<int>(m_pConditionNames->size()) : 0;
}

void CAutoBuyCfgDlg::SetOwnerWnd(CWnd* owner, BOOL modal) {
  m_pOwnerWnd = owner;
  m_bModal = modal;
}

void CAutoBuyCfgDlg::RefreshShownItems() {
  if (!m_pOptions) return;
  if (auto* credit = dynamic_cast<CXTPPropertyGridItemBoolByte*>(m_pCreditItem))
    credit->SetByte(m_pOptions->allow_credit_loan);
  if (auto* log = dynamic_cast<CXTPPropertyGridItemBoolByte*>(m_pLogItem)) log->SetByte(m_pOptions->log_write_on);
  if (auto* item = dynamic_cast<CXTPPropertyGridItemEnum*>(m_pItemLimitItem))
    item->SetEnum(m_pOptions->max_buy_money_a_item);
  if (auto* day = dynamic_cast<CXTPPropertyGridItemEnum*>(m_pDayLimitItem))
    day->SetEnum(m_pOptions->max_buy_money_a_day);
  if (m_wndGrid.m_hWnd) m_wndGrid.Refresh();
}

int CAutoBuyCfgDlg::ShowDialog(CWnd* owner, BOOL modal) {
  if (!m_hWnd) return 0;
  m_bMayShow = 1;
  RefreshShownItems();
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
  SetForegroundWindow();
  CWnd* fallback = owner ? owner : m_pParentWnd;
  m_pOwnerWnd = fallback;
  m_bModal = modal;
  if (!fallback || !modal) return 0;
  m_pOwnerWnd = owner;
  if (owner) owner->EnableWindow(FALSE);
  return RunModalLoop();
}

void CAutoBuyCfgDlg::HideDialog(BOOL destroy) {
  m_bMayShow = 0;
  if (m_pOwnerWnd) m_pOwnerWnd->EnableWindow(TRUE);
  if (m_bModal) EndModalLoop(IDCANCEL);
  m_pOwnerWnd = nullptr;
  m_bModal = FALSE;
  if (!m_hWnd) return;
  if (destroy)
    DestroyWindow();
  else
    ShowWindow(SW_HIDE);
}

void CAutoBuyCfgDlg::OnWindowPosChanging(WINDOWPOS* pos) {
  if (pos && !m_bMayShow) pos->flags &= ~static_cast<UINT>(SWP_SHOWWINDOW);
  CXTPResizeDialog::OnWindowPosChanging(pos);
}

void CAutoBuyCfgDlg::OnGridValueChanged(CXTPPropertyGridItem* item) {
  if (!m_pOptions) return;
  m_pOptions->buy_eq_active_cnt = 0;
  m_pOptions->sell_eq_active_cnt = 0;
  for (int k = 0; k < 4; ++k)
    if (item && item == m_pBuyEqItems[k] && m_pOptions->buy_eq_num[k] > 0) m_pOptions->buy_eq_active_cnt = 1;
}

int CAutoBuyCfgDlg::SaveSettings(std::u16string* message) {
  std::u16string text = talvoro::kCfgCannotSave;
  if (!m_pDb || !m_pOptions) {
    if (message) *message = text;
    return 0;
  }
  stock_option_s* o = m_pOptions;
  std::free(o->buy_eq_names);
  std::free(o->sell_eq_names);
  std::free(o->monitoring_eq_names);
  o->buy_eq_names = o->sell_eq_names = o->monitoring_eq_names = nullptr;
  const int count = std::min<int>(o->buy_eq_cnt_max, 4);
  talvoro::cfg_slot_s slots[4];
  std::u16string shown[4];
  for (int k = 0; k < count; ++k) {
    slots[k].number = o->buy_eq_num[k];
    if (m_pBuyEqItems[k]) {
      shown[k] = m_pBuyEqItems[k]->GetValue().GetString();
      slots[k].shown = &shown[k];
    }
  }
  const std::u16string names = talvoro::CfgSlotNames(slots, count, false);
  for (int k = 0; k < count; ++k) {
    // An emptied slot shows its empty choice.
    if (slots[k].number != o->buy_eq_num[k])
      if (auto* slot = dynamic_cast<CXTPPropertyGridItemEnum*>(m_pBuyEqItems[k])) slot->SetEnum(slots[k].number);
    o->buy_eq_num[k] = slots[k].number;
  }
  const bool any = count > 0 && !names.empty();
  if (any) o->buy_eq_names = HeapCopy(names);
  text = talvoro::CfgSlotSummary(names, any);
  int result = 0;
  {
    std::unique_lock<std::mutex> lock;
    if (m_pView && m_pDb == m_pView->m_pDataDb) lock = std::unique_lock<std::mutex>(m_pView->m_csDataDb);
    result = GfxSaveStockOption(m_pDb, 1, 1, o);
  }
  if (result != 0)
    text += talvoro::CfgDbErrorText(result, false);
  else
    o->changed = 0;
  if (message) *message = talvoro::CfgCut(text, talvoro::kCfgSummaryChars);
  return result == 0 ? 1 : 0;
}

void CAutoBuyCfgDlg::OnSaveSettings() {
  if (m_bSaving) return;
  m_bSaving = 1;
  SaveAndApply();
  m_bSaving = 0;
}

void CAutoBuyCfgDlg::SaveAndApply() {
  if (::MessageBox(m_hWnd, kSaveQuestion, u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  std::u16string message;
  if (!SaveSettings(&message)) {
    ::MessageBox(m_hWnd, message.c_str(), u"ERROR", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return;
  }
  if (m_nCountdownTimer) KillTimer(m_nCountdownTimer);
  m_nCountdownTimer = 0;
  m_nCountdown =
      talvoro::CfgApplyCountdown(static_cast<uint32_t>(GetTickCount()), m_pView ? m_pView->m_dwConditionStartTick : 0);
  m_nCountdownTimer = SetTimer(talvoro::kCfgCountdownTimer, 1000);
  ::MessageBox(m_hWnd, talvoro::CfgAutoBuySavedMessage(message, m_nCountdown).c_str(), u"INFORMATION",
               MB_OK | MB_ICONINFORMATION);
}

void CAutoBuyCfgDlg::OnTimer(UINT_PTR id) {
  if (id != talvoro::kCfgCountdownTimer) {
    CXTPResizeDialog::OnTimer(id);
    return;
  }
  --m_nCountdown;
  if (m_nCountdown > 0) {
    SetDlgItemText(IDC_AUTO_BUY_CFG_COUNTDOWN, talvoro::CfgCountdownText(m_nCountdown).c_str());
    return;
  }
  KillTimer(talvoro::kCfgCountdownTimer);
  m_nCountdownTimer = 0;
  const int started = m_pView ? m_pView->StartConditionSearches(1) : 0;
  SetDlgItemText(IDC_AUTO_BUY_CFG_COUNTDOWN, talvoro::CfgStartedText(started).c_str());
}

BOOL CAutoBuyCfgDlg::PreTranslateMessage(MSG* msg) {
  if (IsEnterOrEscape(msg)) {
    const HWND grid = m_wndGrid.m_hWnd;
    if (grid && (msg->hwnd == grid || ::IsChild(grid, msg->hwnd))) return FALSE;
    return TRUE;
  }
  return CXTPResizeDialog::PreTranslateMessage(msg);
}

void CAutoBuyCfgDlg::OnCancel() { HideDialog(FALSE); }

BOOL CAutoBuyCfgDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_AUTO_BUY_CFG_SAVE) {
    OnSaveSettings();
    return TRUE;
  }
  return CXTPResizeDialog::OnCommand(wParam, lParam);
}

BOOL CAutoBuyCfgDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CXTPResizeDialog::OnNotify(wParam, lParam, result);
}

BOOL CAutoBuyCfgDlg::DestroyWindow() {
  if (m_nCountdownTimer && m_hWnd) KillTimer(m_nCountdownTimer);
  m_nCountdownTimer = 0;
  m_wndGrid.SetNotifyHandler(nullptr);
  if (m_wndGrid.m_hWnd) m_wndGrid.DestroyWindow();
  return CXTPResizeDialog::DestroyWindow();
}

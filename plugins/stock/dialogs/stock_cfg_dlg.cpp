// The trading settings window: template 3170 with the tab and the property
// grid it makes itself, its show and hide operations with the may-show gate
// and the optional modal loop, the grid's notifications, the save with its
// checks and the apply countdown that restarts the buy conditions.
#include "stock_cfg_dlg.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <mutex>

#include "app_run_setting.h"
#include "cfg_window_rules.h"
#include "login_info.h"
#include "platform/base/systime.h"
#include "platform/sys/resources.h"
#include "platform/ui/loadimage.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/styles.h"
#include "project_save.h"
#include "stock_option.h"
#include "stock_view.h"

namespace {

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

// Runs a settings window that is hidden and shown again instead of being remade. CreateHidden
// makes it with the may-show gate closed, ShowDialog opens the gate, and HideDialog and OnClose
// close it. Grid edits arrive through OnGridNotify, while the save button leads through
// OnSaveSettings and SaveAndApply to SaveSettings, which writes the row. A successful save hides
// the window but leaves its timer running, and OnTimer starts the condition searches when the
// count is used up.
constexpr int kStaticId = -1;
const DialogItemTemplate kItems[] = {
    {WC_STATIC, u"※ 설정 확인 필수. 설정오류로 인한 손해는 보상되지 않습니다.", kStaticId, 158, 2, 201, 14,
     WS_VISIBLE | SS_LEFT, 0},
    {WC_BUTTON, u"설정 저장", IDC_STOCK_CFG_SAVE, 2, 0, 51, 18, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {WC_STATIC, u"**", IDC_STOCK_CFG_COUNTDOWN, 92, 2, 66, 14, WS_VISIBLE | SS_LEFT | SS_CENTERIMAGE, 0},
};
// WS_VISIBLE is left out so that the window is created hidden, and WS_THICKFRAME lets the user
// resize it, which OnSize answers with a new layout.
const DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  368,
                                  359,
                                  u"환경설정",
                                  u"굴림",
                                  9,
                                  kItems,
                                  static_cast<UINT>(std::size(kItems))};
// Registers the address of kTemplate under the dialog's id, so the template must have static
// lifetime. CreateHidden looks the id up and falls back to kTemplate itself.
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_STOCK_CFG_DLG), &kTemplate,
                                                       sizeof kTemplate);

// The save button's icon.
const unsigned char kSaveIcon[] = {
    137, 80,  78,  71,  13,  10,  26,  10,  0,   0,   0,   13, 73, 72,  68,  82,  0,   0,  0,  16,  0,
    0,   0,   16,  8,   6,   0,   0,   0,   31,  243, 255, 97, 0,  0,   0,   47,  73,  68, 65, 84,  120,
    218, 99,  80,  48,  104, 248, 79,  9,   102, 0,   17,  6,  1,  7,   200, 194, 88,  13, 56, 112, 0,
    63,  30,  53,  128, 8,   3,   40,  142, 5,   178, 13,  32, 21, 140, 26,  64,  109, 3,  40, 193, 0,
    3,   118, 202, 7,   234, 129, 101, 187, 0,   0,   0,   0,  73, 69,  78,  68,  174, 66, 96, 130,
};
const platform::ResourceRegistration kSaveIconResource(RT_GROUP_ICON, MAKEINTRESOURCE(IDI_STOCK_CFG_SAVE), kSaveIcon,
                                                       sizeof kSaveIcon);

constexpr char16_t kTabCaption[] = u"환경설정 및  자동매수 조건식 설정";
constexpr char16_t kSaveQuestion[] =
    u"설정을 저장할까요?\n조건식 자동매수/모니터링은 다시 시작됩니다.\n\n저장+종목 수신만 되며, 자동매수는 별도로 "
    u"체크해 주세요.\n(일부 설정은 변경하면 바로 적용됩니다)\n\n설정을 저장할까요?";
// Paint theme of the toolkit, divider and the band under the tab.
constexpr int kGridTheme = 8;
constexpr int kDividerPixels = 380;
constexpr int kBandHeight = 30;
constexpr int kSaveWidth = 110;
// Longest nickname and e-mail address kept (the terminator aside).
constexpr size_t kNickChars = 29;
constexpr size_t kEmailChars = 49;

// The button a WM_KEYDOWN of Enter or Escape would press.
bool IsEnterOrEscape(const MSG* msg) {
  // Key-down, key-up and character messages all count, so PreTranslateMessage treats the whole
  // keystroke alike. A null message gives false.
  return msg && (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP || msg->message == WM_CHAR) &&
         (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE);
}

// The caller owns the copy and must release it with std::free, as SaveSettings does with the name
// lists. Room is taken for the terminator, so 3 characters need 4 units. A failed allocation gives
// null.
TCHAR* HeapCopy(const std::u16string& text) {
  auto* copy = static_cast<TCHAR*>(std::malloc((text.size() + 1) * sizeof(TCHAR)));
  if (!copy) return nullptr;
  std::copy(text.begin(), text.end(), copy);
  copy[text.size()] = 0;
  return copy;
}

}  // namespace

CStockCfgDlg::CStockCfgDlg() : CXTPResizeDialog(IDD_STOCK_CFG_DLG, nullptr) {}

// Only stores pointers; CreateHidden makes the window. m_pParentWnd is inherited and so cannot
// stand in the initializer list. The name map is kept by pointer and read again by
// UpdateConditionItems, so it must outlive its use here.
CStockCfgDlg::CStockCfgDlg(CWnd* parent, CStockView* view, sqlite3* db, login_info_s* login,
                           app_run_setting_s* settings, const ConditionNameMap* names, stock_option_s* options)
    : CXTPResizeDialog(IDD_STOCK_CFG_DLG, parent),
      m_pOptions(options),
      m_pDb(db),
      m_pView(view),
      m_pLoginInfo(login),
      m_pAppSetting(settings) {
  m_pParentWnd = parent;
  m_grid.names = names;
}

CStockCfgDlg::~CStockCfgDlg() {
  // In a destructor this call reaches this class's own DestroyWindow, so the timer, grid and tab
  // are taken down while the members still exist.
  if (m_hWnd) DestroyWindow();
}

// Swaps the pointers and clears the change flag, but does not rebuild the grid. Items for the new
// record need ResetPropertyGrid, for example through ShowDialog with rebuild set.
void CStockCfgDlg::SetOptions(stock_option_s* options, sqlite3* db) {
  m_pOptions = options;
  m_pDb = db;
  m_bChanged = FALSE;
}

BOOL CStockCfgDlg::CreateHidden(CWnd* parent) {
  // Cleared before anything is created, so that OnWindowPosChanging drops any request to show the
  // window during creation. This also happens when the window already exists.
  m_bMayShow = 0;
  if (m_hWnd) return TRUE;
  // A parent given to the constructor wins; the argument only fills an empty one. ShowDialog later
  // uses it as the owner when it is given none.
  if (!m_pParentWnd) m_pParentWnd = parent;
  const DialogTemplate* tmpl = platform::ui::FindDialogTemplate(IDD_STOCK_CFG_DLG);
  return CreateIndirect(tmpl ? tmpl : &kTemplate, parent) && m_hWnd;
}

void CStockCfgDlg::Show(BOOL show) {
  if (!m_hWnd) return;
  if (show)
    ShowDialog(nullptr, FALSE, TRUE);
  else
    HideDialog();
}

BOOL CStockCfgDlg::IsShown() const { return m_hWnd && IsWindowVisible(); }

// Reduces the flag to exactly 1 or 0, because ShowDialog compares the result with the mode of the
// last grid build to decide on a rebuild.
BYTE CStockCfgDlg::CurrentStopLossMode() const { return m_bAutoTradeAvailable ? 1 : 0; }

// The order matters: the tab must exist before the grid, which is its child, and the grid needs
// its window before it can become a tab page. The layout comes last, when all parts are there.
BOOL CStockCfgDlg::OnInitDialog() {
  CXTPResizeDialog::OnInitDialog();
  // 1. A task-bar button of its own.
  ModifyStyleEx(0, WS_EX_APPWINDOW, SWP_FRAMECHANGED);
  // 2. The tab over the client area, the grid on it as its page; the grid's
  // notifications come here.
  CRect client;
  GetClientRect(&client);
  m_wndTab.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, client, this, IDC_STOCK_CFG_TAB);
  m_wndPropGrid.Create(client, &m_wndTab, IDC_STOCK_CFG_GRID);
  // The handler captures this window, so DestroyWindow takes it off again before the grid goes.
  // The casts give the call the shape of a window message, and OnGridNotify casts the item back.
  m_wndPropGrid.SetNotifyHandler([this](UINT code, CXTPPropertyGridItem* item) {
    OnGridNotify(static_cast<WPARAM>(code), reinterpret_cast<LPARAM>(item));
  });
  // 3. The grid's look.
  m_wndPropGrid.SetTheme(kGridTheme);
  // The divider is set as a share of the width, so the pixels are converted: 380 in a client area
  // of 760 gives 0.5. The test avoids a division by zero in an empty client area.
  if (client.Width() > 0) m_wndPropGrid.SetViewDivider(static_cast<double>(kDividerPixels) / client.Width());
  m_wndPropGrid.SetVariableItemsHeight(TRUE);
  m_wndPropGrid.ShowHelp(FALSE);
  // 4. The grid for the view's stop-loss mode.
  ResetPropertyGrid(nullptr, CurrentStopLossMode());
  // 5. The one tab.
  m_wndTab.InsertItem(0, kTabCaption, m_wndPropGrid.m_hWnd);
  // 6. The save button, then the layout.
  m_btnSave.SubclassDlgItem(IDC_STOCK_CFG_SAVE, this);
  m_btnSave.SetIcon(IDI_STOCK_CFG_SAVE);
  m_btnSave.SetFlat(TRUE);
  RepositionControls();
  return TRUE;
}

// Places the tab above a band that holds the centred save button and the countdown to its right.
// In a client area of 800 by 600 the band starts at 570, the button at 345 and the label at 456
// with a width of 344.
void CStockCfgDlg::RepositionControls() {
  if (!m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  // With the window scrolled to the right, the layout starts left of the visible area and is wider
  // by the same amount. A scroll of 40 gives left -40, and a visible width of 800 becomes 840.
  if (const int scrolled = ::GetScrollPos(m_hWnd, SB_HORZ); scrolled > 0) client.left -= scrolled;
  const int width = client.Width();
  // In a window lower than the band, the band starts at the top, so the tab gets height 0 and not
  // a negative one.
  const int bandTop = std::max<int>(client.top, client.bottom - kBandHeight);
  // WM_SIZE can arrive before OnInitDialog has made the tab, so every control is checked before it
  // is moved.
  if (m_wndTab.m_hWnd) m_wndTab.MoveWindow(client.left, client.top, width, bandTop - client.top);
  const int saveLeft = client.left + (width - kSaveWidth) / 2;
  if (CWnd* save = GetDlgItem(IDC_STOCK_CFG_SAVE)) save->MoveWindow(saveLeft, bandTop, kSaveWidth, kBandHeight);
  if (CWnd* label = GetDlgItem(IDC_STOCK_CFG_COUNTDOWN)) {
    const int left = saveLeft + kSaveWidth + 1;
    // A window too narrow for the label gives it width 0.
    label->MoveWindow(left, bandTop, std::max(0, static_cast<int>(client.right) - left), kBandHeight);
  }
}

void CStockCfgDlg::OnSize(UINT type, int cx, int cy) {
  CXTPResizeDialog::OnSize(type, cx, cy);
  RepositionControls();
}

int CStockCfgDlg::ShowDialog(CWnd* owner, BOOL modal, BOOL rebuild) {
  if (!m_hWnd) return 0;
  // 1.-2. Allowed to appear; the grid for the current stop-loss mode.
  m_bMayShow = 1;
  const BYTE mode = CurrentStopLossMode();
  // A changed stop-loss mode forces a rebuild even when the caller asks for none, since
  // m_grid.mode still tells the mode of the last build.
  if (rebuild || mode != m_grid.mode) ResetPropertyGrid(nullptr, mode);
  // 3. Shown where it is, centred over its parent, in front.
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
  CenterWindow();
  SetForegroundWindow();
  // 4.-5. The owner, and the modal loop when asked for one.
  CWnd* fallback = owner ? owner : m_pParentWnd;
  m_pOwnerWnd = fallback;
  m_bModal = modal;
  // Without modal, or with neither an owner nor a parent, the window is simply left open and the
  // call returns at once.
  if (!fallback || !modal) return 0;
  m_bModal = TRUE;
  m_pOwnerWnd = owner;
  // Disabled before the loop starts, so the user cannot work in the owner meanwhile. HideDialog
  // and OnClose enable it again.
  if (owner) owner->EnableWindow(FALSE);
  // Does not return until EndModalLoop is called; its result becomes the result of ShowDialog.
  return RunModalLoop();
}

void CStockCfgDlg::HideDialog() {
  m_bMayShow = 0;
  // The owner is enabled while this window is still visible. If the window were hidden first,
  // Windows could not activate the disabled owner and might bring another program to the front.
  if (m_pOwnerWnd && m_bModal) {
    m_pOwnerWnd->EnableWindow(TRUE);
    EndModalLoop(IDCANCEL);
  }
  // Forgetting the owner and the modal state makes a repeated call harmless: it finds no loop to
  // end and only hides the window again.
  m_pOwnerWnd = nullptr;
  m_bModal = FALSE;
  if (m_hWnd) ShowWindow(SW_HIDE);
}

// Only records the two values that HideDialog and OnClose act on. It neither disables the owner
// nor starts a loop.
void CStockCfgDlg::SetOwnerWnd(CWnd* owner, BOOL modal) {
  m_pOwnerWnd = owner;
  m_bModal = modal;
}

void CStockCfgDlg::OnWindowPosChanging(WINDOWPOS* pos) {
  // Removes just the show flag, before the base class sees the structure, so a hidden window can
  // still be moved and sized. It stays hidden until ShowDialog sets m_bMayShow.
  if (pos && !m_bMayShow) pos->flags &= ~static_cast<UINT>(SWP_SHOWWINDOW);
  CXTPResizeDialog::OnWindowPosChanging(pos);
}

void CStockCfgDlg::OnClose() {
  if (m_pOwnerWnd) m_pOwnerWnd->EnableWindow(TRUE);
  m_bMayShow = 0;
  // Sets the view's end-of-day combo to the option as it stands in the record, or to off when
  // there is no record.
  if (m_pView) m_pView->EnableEndOfDayCombo(m_pOptions && m_pOptions->sell_all_on_endtime ? TRUE : FALSE);
  // The dialog's cancel: hidden, not destroyed; a modal loop ends with it.
  CXTPResizeDialog::OnCancel();
  if (m_hWnd) ShowWindow(SW_HIDE);
  if (m_bModal) EndModalLoop(IDCANCEL);
}

// FALSE lets the keystroke go on to the grid without the base class's handling, and TRUE swallows
// it. Other messages take the base class's way.
BOOL CStockCfgDlg::PreTranslateMessage(MSG* msg) {
  if (IsEnterOrEscape(msg)) {
    // The grid's editors apply or cancel with them; elsewhere they do nothing.
    const HWND grid = m_wndPropGrid.m_hWnd;
    // An open in-place editor is a child window of the grid, so the test on the handle alone would
    // miss it.
    if (grid && (msg->hwnd == grid || ::IsChild(grid, msg->hwnd))) return FALSE;
    return TRUE;
  }
  return CXTPResizeDialog::PreTranslateMessage(msg);
}

BOOL CStockCfgDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_STOCK_CFG_SAVE:
        OnSaveSettings();
        return TRUE;
      case IDCANCEL:
      // Both ids are consumed here, so neither of these commands closes the window.
      case IDOK:
        return TRUE;
      default:
        break;
    }
  }
  return CXTPResizeDialog::OnCommand(wParam, lParam);
}

BOOL CStockCfgDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CXTPResizeDialog::OnNotify(wParam, lParam, result);
}

LRESULT CStockCfgDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return CXTPResizeDialog::WindowProc(message, wParam, lParam);
}

// Refills the existing slot items without rebuilding the grid. With no map or an empty one it
// returns 0 and leaves the lists as they were.
int CStockCfgDlg::UpdateConditionItems(const ConditionNameMap* names, BOOL refresh) {
  if (names) m_grid.names = names;
  const ConditionNameMap* map = m_grid.names;
  if (!map || map->empty()) return 0;
  // Limited by kCfgBuySlots so that a larger count in the record cannot run past the loops' slot
  // array. Without a record no slot is touched.
  const int slots = m_pOptions ? std::min<int>(m_pOptions->buy_eq_cnt_max, talvoro::kCfgBuySlots) : 0;
  for (int n = 0; n < slots; ++n) {
    CXTPPropertyGridItem* item = m_grid.slot_items[n];
    if (!item) continue;
    CXTPPropertyGridItemConstraints* list = item->GetConstraints();
    // Emptied first, otherwise each call would add all the conditions once more. The choice for no
    // condition is put back ahead of the names.
    list->RemoveAll();
    list->AddConstraint(talvoro::kCfgNoCondition, talvoro::CfgChoiceData(talvoro::kCfgNoConditionValue));
    for (const auto& [name, value] : *map)
      list->AddConstraint(name.c_str(), talvoro::CfgChoiceData(value & talvoro::kCfgConditionNumberMask));
  }
  if (refresh && m_wndPropGrid.m_hWnd) m_wndPropGrid.Refresh();
  // Counts the conditions in the map, not the slots filled, so it can be above 0 even when no slot
  // item exists.
  return static_cast<int>(map->size());
}

// Handles two events: a changed value, which goes to the grid's own step or straight to storage
// for the no-sleep item, and a press on the commit button of the e-mail or nickname item.
LRESULT CStockCfgDlg::OnGridNotify(WPARAM code, LPARAM lParam) {
  auto* item = reinterpret_cast<CXTPPropertyGridItem*>(lParam);
  if (!item) return 0;
  if (code == XTP_PGN_ITEMVALUE_CHANGED) {
    if (item->GetID() == talvoro::kCfgItemNoSleep) {
      // Stored at once, nothing else.
      if (m_pAppSetting) {
        // The flag is raised before the save call, which receives the same settings record.
        m_pAppSetting->change_flags |= APP_RUN_CHANGED_NO_SLEEP;
        GfxSaveProjectWinNoSleepMode(m_pView ? m_pView->m_pSettingsDb : nullptr, m_pAppSetting,
                                     m_pAppSetting->no_sleep_mode, FALSE, nullptr);
      }
      return 0;
    }
    OnGridItemValueChanged(item);
    return 0;
  }
  if (code != XTP_PGN_INPLACEBUTTONDOWN) return 0;
  CXTPPropertyGridInplaceButtons* buttons = item->GetInplaceButtons();
  // Items without the commit button end here, so presses on other in-place buttons have no effect
  // in this method.
  if (!buttons || !buttons->Find(talvoro::kCfgItemCommitButton)) return 0;
  const std::u16string text = item->GetValue().GetString();
  if (item->GetID() == talvoro::kCfgItemEmail) {
    if (text.empty()) {
      ::MessageBox(m_hWnd, u"전자우편을 입력해 주세요", u"ERROR", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
      return 0;
    }
    if (::MessageBox(m_hWnd, u"전자우편을 변경할까요?", u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
    if (m_pLoginInfo) {
      char16_t email[kEmailChars + 1] = {};
      // The buffer starts zeroed and has one unit more than can be copied, so the text is always
      // terminated. The whole buffer is then written, and nothing of a longer old address remains.
      std::copy_n(text.begin(), std::min(text.size(), kEmailChars), email);
      // The record is packed: the field is written as bytes.
      std::memcpy(reinterpret_cast<char*>(m_pLoginInfo) + offsetof(login_info_s, email), email, sizeof email);
    }
  } else if (item->GetID() == talvoro::kCfgItemNickName) {
    if (text.empty()) {
      ::MessageBox(m_hWnd, u"닉네임을 입력해 주세요", u"ERROR", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
      return 0;
    }
    if (::MessageBox(m_hWnd, u"닉네임을 변경할까요?", u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
    if (m_pView) m_pView->m_strNickName = text.substr(0, kNickChars);
  }
  return 0;
}

// The message boxes in SaveAndApply keep dispatching messages, so another save command could
// arrive in the middle of a save; the flag turns it away. SaveAndApply is separate so that each of
// its early returns still leads to the line that clears the flag.
void CStockCfgDlg::OnSaveSettings() {
  if (!m_pOptions || m_bSaving) return;
  m_bSaving = 1;
  SaveAndApply();
  m_bSaving = 0;
}

// Each step depends on the one before: an invalid range, a "no" or a failed store leaves the view,
// the countdown and the window as they were.
void CStockCfgDlg::SaveAndApply() {
  // 1. The re-buy range.
  const int start = m_pOptions->re_buy_start_rate;
  const int end = m_pOptions->re_buy_end_rate;
  if (!talvoro::CfgRebuyRangeValid(start, end)) {
    ::MessageBox(m_hWnd, talvoro::CfgRebuyRangeError(start, end).c_str(), u"ERROR",
                 MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return;
  }
  // 2. Asked.
  if (::MessageBox(m_hWnd, kSaveQuestion, u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // 3. Stored, or the summary with its error and the window stays.
  std::u16string summary;
  if (!SaveSettings(&summary)) {
    ::MessageBox(m_hWnd, summary.c_str(), u"ERROR", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return;
  }
  // 4. The view applies the options.
  if (m_nCountdownTimer) KillTimer(m_nCountdownTimer);
  // A save during a running countdown ends the old one, so the count always starts anew from the
  // latest save.
  m_nCountdownTimer = 0;
  if (m_pView) m_pView->ApplyStockOptions(1);
  // 5. The countdown to the broker's one-minute limit.
  m_nCountdown =
      talvoro::CfgApplyCountdown(static_cast<uint32_t>(GetTickCount()), m_pView ? m_pView->m_dwConditionStartTick : 0);
  // Ticks once a second in OnTimer. It goes on while the message box below is open and after the
  // window is hidden, because the window still exists.
  m_nCountdownTimer = SetTimer(talvoro::kCfgCountdownTimer, 1000);
  // 6.-8. Told, the condition panel refreshed, hidden.
  ::MessageBox(m_hWnd, talvoro::CfgSavedMessage(summary, m_nCountdown).c_str(), u"INFORMATION",
               MB_OK | MB_ICONINFORMATION);
  // Passes 1 only when the loan selling option differs from the value that was loaded.
  if (m_pView) m_pView->RefreshWatchList(m_pOptions->sell_by_each_loan != m_pOptions->sell_by_each_loan_loaded ? 1 : 0);
  // Comes last because it also ends a modal loop, after which ShowDialog returns to its caller.
  HideDialog();
}

// Returns 1 only when the row was stored. The summary is filled on failure too, since SaveAndApply
// shows it as the error text.
int CStockCfgDlg::SaveSettings(std::u16string* summary) {
  std::u16string text = talvoro::kCfgCannotSave;
  // Without a database (or record) nothing is stored, and the save fails.
  if (!m_pDb || !m_pOptions) {
    if (summary) *summary = text;
    return 0;
  }
  stock_option_s* o = m_pOptions;
  // 2. The name lists are made again.
  std::free(o->buy_eq_names);
  std::free(o->sell_eq_names);
  std::free(o->monitoring_eq_names);
  // Set to null at once, so that no freed pointer stays in the record if there are no slots or the
  // copy fails. Only the buy list is filled again below.
  o->buy_eq_names = o->sell_eq_names = o->monitoring_eq_names = nullptr;
  // 3. One field per slot; a slot that repeats an earlier one is emptied.
  const int count = std::min<int>(o->buy_eq_cnt_max, talvoro::kCfgBuySlots);
  talvoro::cfg_slot_s slots[talvoro::kCfgBuySlots];
  // The slots keep pointers into this array, so it must live until CfgSlotNames has read them.
  std::u16string shown[talvoro::kCfgBuySlots];
  for (int n = 0; n < count; ++n) {
    slots[n].number = o->buy_eq_num[n];
    if (CXTPPropertyGridItem* item = m_grid.slot_items[n]) {
      shown[n] = item->GetValue().GetString();
      slots[n].shown = &shown[n];
    }
  }
  const std::u16string names = talvoro::CfgSlotNames(slots, count, true);
  // CfgSlotNames may have changed the numbers in slots, so they are compared with the record
  // before being written back to it.
  for (int n = 0; n < count; ++n) {
    // An emptied slot shows its empty choice.
    if (slots[n].number != o->buy_eq_num[n])
      if (auto* slot = dynamic_cast<CXTPPropertyGridItemEnum*>(m_grid.slot_items[n])) slot->SetEnum(slots[n].number);
    o->buy_eq_num[n] = slots[n].number;
  }
  if (count > 0) o->buy_eq_names = HeapCopy(names);
  text = talvoro::CfgSlotSummary(names, count > 0);
  // 4.-7. The working values and the conversions.
  StoreGridWorkingValues();
  // The cast comes first so that the multiplication is done in double: a unit of 50 becomes
  // 500000.
  o->split_sell_money = static_cast<double>(o->split_sell_unit) * 10000;
  // 8.-9. The row.
  int result = 0;
  {
    // Starts without a mutex and takes the view's one only when the row goes into the view's own
    // data database. The enclosing block releases it as soon as the store is done.
    std::unique_lock<std::mutex> lock;
    if (m_pView && m_pDb == m_pView->m_pDataDb) lock = std::unique_lock<std::mutex>(m_pView->m_csDataDb);
    result = GfxSaveStockOption(m_pDb, 1, 1, o);
  }
  // On an error the changed mark stays set, so the record still counts as not stored.
  if (result != 0)
    text += talvoro::CfgDbErrorText(result, true);
  else
    o->changed = 0;
  if (summary) *summary = talvoro::CfgCut(text, talvoro::kCfgSummaryChars);
  // GfxSaveStockOption reports success as 0, while this method reports it as 1.
  return result == 0 ? 1 : 0;
}

void CStockCfgDlg::OnTimer(UINT_PTR id) {
  if (id != talvoro::kCfgCountdownTimer) {
    CXTPResizeDialog::OnTimer(id);
    return;
  }
  // Counted down before the test: a count of 3 shows 2, then 1, and the third tick starts the
  // searches. A count of 0 or 1 starts them on the first tick.
  --m_nCountdown;
  if (m_nCountdown > 0) {
    SetDlgItemText(IDC_STOCK_CFG_COUNTDOWN, talvoro::CfgCountdownText(m_nCountdown).c_str());
    return;
  }
  // Stopped before the searches start, so the timer makes no further ticks and the start runs once
  // per countdown.
  KillTimer(talvoro::kCfgCountdownTimer);
  m_nCountdownTimer = 0;
  const int started = m_pView ? m_pView->StartConditionSearches(1) : 0;
  SetDlgItemText(IDC_STOCK_CFG_COUNTDOWN, talvoro::CfgStartedText(started).c_str());
}

// Takes the parts down from the inside out: timer, notification handler, grid, tab, then the
// window. The checks on the handles allow a call when some parts were never made.
BOOL CStockCfgDlg::DestroyWindow() {
  if (m_nCountdownTimer && m_hWnd) KillTimer(m_nCountdownTimer);
  m_nCountdownTimer = 0;
  // Removed before the grid is destroyed, so a notification during the teardown cannot reach this
  // window.
  m_wndPropGrid.SetNotifyHandler(nullptr);
  if (m_wndPropGrid.m_hWnd) m_wndPropGrid.DestroyWindow();
  if (m_wndTab.m_hWnd) m_wndTab.DestroyWindow();
  return CXTPResizeDialog::DestroyWindow();
}

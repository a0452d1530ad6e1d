// The recommendation composer's window: template 3171 with its combos, checks,
// kind radios and buttons, the seven profile values, the stock search, the
// group context and the window's messages. The texts and the posting have
// their own sources.
#include "stock_rec_dlg.h"

#include <algorithm>
#include <iterator>

#include "app_run_setting.h"
#include "choice_helpers.h"
#include "login_info.h"
#include "platform/base/systime.h"
#include "platform/sys/profile.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/gdi.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "stock_option.h"
#include "stock_rec_rules.h"
#include "stock_view.h"
#include "str_number.h"

namespace {

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

// ---- template 3171 (dialog units)
constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
// Built from kEdit, so a read-only field keeps its border and tab stop: the user can focus it and
// copy from it, and SetDlgItemText can still write it.
constexpr DWORD kReadOnly = kEdit | ES_READONLY;
// A drop-down list takes no typed text, so the chosen value can be read from the selected item.
// The heights of 120 and 160 units in kItems include the opened list, not just the closed field.
constexpr DWORD kCombo = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
// Without WS_TABSTOP or WS_GROUP: the first radio adds both, and the comment label after the last
// radio carries the next WS_GROUP. Those two marks bound the group in which a click on one radio
// clears the others, so a control inserted between them must not break the run.
constexpr DWORD kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
constexpr DWORD kText = WS_VISIBLE | SS_LEFT;
// Shared by the labels that no code looks up. A label whose text changes at run time needs an id
// of its own, as IDC_REC_UNIT_LABEL has.
constexpr int kStaticId = -1;
// Edits of the template without a role (kept with their ids, never shown).
constexpr int kSpareEdits[] = {3390, 3394, 3395, 1211, 1168};

// The host shows the top of the window (its tab is 150 pixels high): the
// controls a recommendation needs are in the first five rows; the message
// edit and the sell button below them are hidden.
const DialogItemTemplate kItems[] = {
    // The stock, its price and name; the buy range and the recommended price;
    // the levels with their combos, and the flags beside them.
    {WC_STATIC, u"종목", kStaticId, 2, 4, 18, 8, kText, 0},
    {WC_EDIT, u"", IDC_REC_STOCK_EDIT, 22, 2, 44, 12, kEdit, 0},
    {WC_BUTTON, u"", IDC_REC_SEARCH_BUTTON, 68, 2, 12, 12, kButton, 0},
    {WC_EDIT, u"", IDC_REC_PRICE_EDIT, 82, 2, 44, 12, kEdit, 0},
    {WC_STATIC, u"원", IDC_REC_UNIT_LABEL, 128, 4, 8, 8, kText, 0},
    {WC_EDIT, u"", IDC_REC_NAME_EDIT, 138, 2, 62, 12, kReadOnly, 0},
    {WC_STATIC, u"매수구간", kStaticId, 2, 17, 30, 8, kText, 0},
    {WC_COMBOBOX, u"", IDC_REC_RANGE_COMBO, 34, 15, 48, 120, kCombo, 0},
    {WC_STATIC, u"현재가 대비", IDC_REC_RANGE_LABEL, 86, 17, 56, 8, kText, 0},
    {WC_STATIC, u"매수가", IDC_REC_REC_PRICE_LABEL, 144, 17, 56, 8, kText, 0},
    {WC_STATIC, u"1차 익절", kStaticId, 2, 30, 30, 8, kText, 0},
    {WC_COMBOBOX, u"", IDC_REC_TARGET1_COMBO, 34, 28, 48, 160, kCombo, 0},
    {WC_EDIT, u"", IDC_REC_TARGET1_EDIT, 86, 28, 50, 12, kReadOnly, 0},
    {WC_BUTTON, u"★무료 추천", IDC_REC_FREE_CHECK, 140, 29, 60, 10, kCheck, 0},
    {WC_STATIC, u"2차 익절", kStaticId, 2, 43, 30, 8, kText, 0},
    {WC_COMBOBOX, u"", IDC_REC_TARGET2_COMBO, 34, 41, 48, 160, kCombo, 0},
    {WC_EDIT, u"", IDC_REC_TARGET2_EDIT, 86, 41, 50, 12, kReadOnly, 0},
    {WC_BUTTON, u"재매수", IDC_REC_REBUY_CHECK, 140, 42, 60, 10, kCheck, 0},
    {WC_STATIC, u"손절가", kStaticId, 2, 56, 30, 8, kText, 0},
    {WC_COMBOBOX, u"", IDC_REC_CUT_COMBO, 34, 54, 48, 160, kCombo, 0},
    {WC_EDIT, u"", IDC_REC_CUT_EDIT, 86, 54, 50, 12, kReadOnly, 0},
    {WC_BUTTON, u"강력 추천", IDC_REC_STRONG_CHECK, 140, 55, 60, 10, kCheck, 0},
    // The date, the weights, the period and the relay's progress.
    {DATETIMEPICK_CLASS, u"", IDC_REC_DATE, 204, 2, 58, 12, WS_VISIBLE | WS_TABSTOP | DTS_SHORTDATEFORMAT, 0},
    {WC_STATIC, u"매수비중", kStaticId, 204, 17, 26, 8, kText, 0},
    {WC_COMBOBOX, u"", IDC_REC_INVEST_COMBO, 230, 15, 32, 160, kCombo, 0},
    {WC_STATIC, u"매도비중", kStaticId, 204, 30, 26, 8, kText, 0},
    {WC_COMBOBOX, u"", IDC_REC_SELL_RATE_COMBO, 230, 28, 32, 120, kCombo, 0},
    {WC_STATIC, u"기간", kStaticId, 204, 43, 14, 8, kText, 0},
    {WC_COMBOBOX, u"", IDC_REC_DAYS_COMBO, 218, 41, 44, 160, kCombo, 0},
    {PROGRESS_CLASS, u"", IDC_REC_PROGRESS, 204, 54, 58, 12, WS_VISIBLE | PBS_SMOOTH, 0},
    // The kind.
    {WC_BUTTON, u"매수", IDC_REC_KIND_BUY, 264, 3, 28, 10, kRadio | WS_GROUP | WS_TABSTOP, 0},
    {WC_BUTTON, u"매도", IDC_REC_KIND_SELL, 264, 16, 28, 10, kRadio, 0},
    {WC_BUTTON, u"홀딩", IDC_REC_KIND_HOLD, 264, 29, 28, 10, kRadio, 0},
    {WC_BUTTON, u"리뷰", IDC_REC_KIND_REVIEW, 264, 42, 28, 10, kRadio, 0},
    {WC_BUTTON, u"시황", IDC_REC_KIND_BRIEFING, 264, 55, 28, 10, kRadio, 0},
    // The comment and the commands.
    {WC_STATIC, u"사유(코멘트)", kStaticId, 294, 3, 50, 8, kText | WS_GROUP, 0},
    {WC_EDIT, u"", IDC_REC_COMMENT_EDIT, 294, 13, 50, 53,
     WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, 0},
    {WC_BUTTON, u"", IDC_REC_SEND_BUTTON, 346, 2, 39, 30, kButton | BS_MULTILINE, 0},
    {WC_BUTTON, u"수익\n체크", IDC_REC_PROFIT_CHECK_BUTTON, 346, 34, 39, 18, kButton | BS_MULTILINE, 0},
    {WC_BUTTON, u"가입", IDC_REC_JOIN_BUTTON, 346, 54, 39, 12, kButton, 0},
    {WC_STATIC, u"리뷰는 문자 전송되지 않음", kStaticId, 294, 69, 91, 8, kText, 0},
    // Hidden: the composed message and the sell button; the role-less edits.
    {WC_EDIT, u"", IDC_REC_MESSAGE_EDIT, 2, 80, 290, 54, WS_BORDER | ES_MULTILINE | ES_READONLY | WS_VSCROLL, 0},
    {WC_BUTTON, u"매도\n", IDC_REC_SELL_BUTTON, 294, 80, 50, 20, BS_PUSHBUTTON | BS_MULTILINE, 0},
    {WC_EDIT, u"", kSpareEdits[0], 0, 0, 10, 10, WS_BORDER, 0},
    {WC_EDIT, u"", kSpareEdits[1], 0, 0, 10, 10, WS_BORDER, 0},
    {WC_EDIT, u"", kSpareEdits[2], 0, 0, 10, 10, WS_BORDER, 0},
    {WC_EDIT, u"", kSpareEdits[3], 0, 0, 10, 10, WS_BORDER, 0},
    {WC_EDIT, u"", kSpareEdits[4], 0, 0, 10, 10, WS_BORDER, 0},
};
// A child without caption.
const DialogTemplate kTemplate = {WS_CHILD | DS_CONTROL | DS_SETFONT,  0, 0, 0, 387, 136, u"", u"굴림", 9, kItems,
                                  static_cast<UINT>(std::size(kItems))};
// The size covers the DialogTemplate struct alone. The controls stay in kItems, which the struct
// refers to together with their count, so both must live as long as the dialog can be created.
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_STOCK_REC_DLG), &kTemplate,
                                                       sizeof kTemplate);

// ---- icons of the send button (hold, review, briefing) and of "가입"; 1208,
// 1209 and 1222 are the order panel's
const unsigned char kIcon1331[] = {137, 80,  78,  71,  13, 10, 26,  10,  0,   0,  0,  13,  73,  72,  68,  82,  0,
                                   0,   0,   16,  0,   0,  0,  16,  8,   6,   0,  0,  0,   31,  243, 255, 97,  0,
                                   0,   0,   28,  73,  68, 65, 84,  120, 218, 99, 96, 24,  134, 160, 199, 230, 63,
                                   28,  227, 19,  27,  53, 96, 212, 0,   218, 26, 48, 228, 0,   0,   93,  146, 106,
                                   165, 160, 189, 180, 40, 0,  0,   0,   0,   73, 69, 78,  68,  174, 66,  96,  130};
const unsigned char kIcon170[] = {
    137, 80,  78,  71,  13,  10,  26,  10,  0,   0,   0,   13,  73, 72,  68,  82,  0,   0,   0,   16,  0,  0,  0,  16,
    8,   6,   0,   0,   0,   31,  243, 255, 97,  0,   0,   0,   38, 73,  68,  65,  84,  120, 218, 99,  96, 24, 84, 64,
    46,  234, 196, 127, 98,  48,  94,  3,   136, 177, 132, 246, 6,  224, 115, 250, 168, 23,  70,  134, 23, 40, 74, 202,
    3,   2,   0,   54,  137, 130, 71,  66,  20,  75,  33,  0,   0,  0,   0,   73,  69,  78,  68,  174, 66, 96, 130};
const unsigned char kIcon1410[] = {
    137, 80,  78, 71, 13,  10,  26,  10,  0,   0,   0,   13,  73, 72,  68, 82, 0,   0,  0,   16,  0,  0,  0,
    16,  8,   6,  0,  0,   0,   31,  243, 255, 97,  0,   0,   0,  35,  73, 68, 65,  84, 120, 218, 99, 96, 24,
    62,  224, 89, 5,  195, 127, 82,  240, 168, 1,   131, 210, 0,  108, 6,  81, 148, 30, 40,  74,  80, 12, 35,
    11,  0,   0,  7,  251, 212, 179, 143, 129, 134, 98,  0,   0,  0,   0,  73, 69,  78, 68,  174, 66, 96, 130};
const unsigned char kIcon3161[] = {
    137, 80,  78,  71,  13,  10,  26,  10,  0,   0,   0,   13,  73, 72, 68,  82,  0,   0,   0,   16,  0,
    0,   0,   16,  8,   6,   0,   0,   0,   31,  243, 255, 97,  0,  0,  0,   66,  73,  68,  65,  84,  120,
    218, 99,  96,  24,  148, 192, 198, 102, 193, 127, 24,  166, 72, 51, 89,  134, 12,  188, 1,   20,  135,
    1,   125, 192, 2,   134, 255, 148, 121, 1,   159, 1,   68,  5,  34, 46,  3,   176, 105, 134, 27,  2,
    210, 132, 13,  19,  163, 25,  195, 37,  216, 92,  64,  177, 1,  84, 141, 5,   82,  0,   0,   117, 82,
    132, 79,  252, 227, 90,  135, 0,   0,   0,   0,   73,  69,  78, 68, 174, 66,  96,  130};
// The pasted id forms both names: KV_REC_ICON(170) registers kIcon170 as kIconResource170 under
// icon id 170. An array of that exact name must therefore stand above the call.
#define KV_REC_ICON(id)                                                                                 \
  const platform::ResourceRegistration kIconResource##id(RT_GROUP_ICON, MAKEINTRESOURCE(id), kIcon##id, \
                                                         sizeof kIcon##id)
KV_REC_ICON(1331);
KV_REC_ICON(170);
KV_REC_ICON(1410);
KV_REC_ICON(3161);
#undef KV_REC_ICON
constexpr int kIconSearch = 1222;
constexpr int kIconSell = 1209;
constexpr int kIconJoin = 3161;
constexpr char16_t kSearchTip[] = u"종목 현재가를 검색합니다.";

// ---- the profile values
constexpr char16_t kSection[] = u"Settings";
// Named apart from the table because OnCancel writes this one key without the others.
constexpr char16_t kKeyFree[] = u"STOCK_REC-m_bRecFree";
// Pairs a profile key with the member it belongs to. Loading and saving walk the same rows, so a
// new int setting needs one more row and no further code.
struct setting_key_s {
  const char16_t* key;
  int CStockRecDlg::*field;
};
// The range percentage and the rebuy and strong flags have no row, so they are neither loaded nor
// saved with the window.
const setting_key_s kSettings[] = {
    {kKeyFree, &CStockRecDlg::m_bFree},
    {u"STOCK_REC-m_nLosscutRate", &CStockRecDlg::m_nCutRate},
    {u"STOCK_REC-m_nInvestRate", &CStockRecDlg::m_nInvestRate},
    {u"STOCK_REC-m_nSellRate", &CStockRecDlg::m_nSellRate},
    {u"STOCK_REC-m_nInvestDays", &CStockRecDlg::m_nInvestDays},
    {u"STOCK_REC-m_nPlusRate", &CStockRecDlg::m_nPlusRate},
    {u"STOCK_REC-m_nPlusRate2", &CStockRecDlg::m_nPlusRate2},
};

// ---- timers
constexpr UINT_PTR kPriceTimer = 10;
// One tick this long after a search is enough to show the quote that has arrived meanwhile;
// OnTimer ends the timer at its first tick.
constexpr UINT kPriceTimerMs = 1500;
constexpr UINT_PTR kRelayTimer = 20;

// ---- colours
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// The position in this array is the radio index: TransferToControls checks entry i when
// m_nKindIndex is i. The order must match the radio indices of the kind records and the sequence
// of the ids.
constexpr int kRadioIds[] = {IDC_REC_KIND_BUY, IDC_REC_KIND_SELL, IDC_REC_KIND_HOLD, IDC_REC_KIND_REVIEW,
                             IDC_REC_KIND_BRIEFING};
// The controls a user without the right to recommend cannot use.
constexpr int kPermittedIds[] = {IDC_REC_PRICE_EDIT, IDC_REC_SEND_BUTTON, IDC_REC_SELL_BUTTON, IDC_REC_NAME_EDIT,
                                 IDC_REC_COMMENT_EDIT};

// Strips spaces, tabs and line ends from both ends and keeps those inside: " AB C\r\n" becomes "AB
// C". The tail goes first, so a text of blanks is already empty when the front is scanned, and the
// result is empty too.
std::u16string Trimmed(std::u16string text) {
  const auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
  while (!text.empty() && blank(text.back())) text.pop_back();
  size_t start = 0;
  while (start < text.size() && blank(text[start])) ++start;
  return text.substr(start);
}

std::u16string PriceText(double value) {
  TCHAR text[64] = {};
  StrFormatNumber2(value, 0, text, nullptr);
  return text;
}

// Null both before the window exists and when the control is not in it, so callers test the result
// before they use it.
HWND Item(const CWnd* dlg, int id) { return dlg->m_hWnd ? ::GetDlgItem(dlg->m_hWnd, id) : nullptr; }

}  // namespace

CStockRecDlg::CStockRecDlg() : CXTPResizeDialog(IDD_STOCK_REC_DLG, nullptr) {}

// The int is ignored. The pointers are stored as given and tested before each use in this source,
// so the window also opens with some of them null; those that are set must stay valid as long as
// the window uses them.
CStockRecDlg::CStockRecDlg(CWnd* parent, CStockView* view, int, login_info_s* login, app_run_setting_s* runSetting,
                           stock_option_s* option)
    : CXTPResizeDialog(IDD_STOCK_REC_DLG, parent),
      m_pView(view),
      m_pLoginInfo(login),
      m_pRunSetting(runSetting),
      m_pStockOption(option),
      m_wndProgress(15) {}

// A relay cut short by the window's end: its receivers are wiped and freed.
CStockRecDlg::~CStockRecDlg() { EndRelay(); }

// Decides between dollar and won display by the stock's market letter. Without a stock the answer
// is false, which means won.
bool CStockRecDlg::IsForeign() const {
  if (!m_pStock) return false;
  const char m = m_pStock->market;
  return m == 'A' || m == 'D' || m == 'H' || m == 'N';
}

// ---- creation ---------------------------------------------------------------------------------------------

BOOL CStockRecDlg::Create(CWnd* parent, int shown) {
  // Stored before the base creates the window, because OnWindowPosChanging already reads it for
  // position messages sent during creation.
  m_bShown = shown;
  return CXTPResizeDialog::Create(IDD_STOCK_REC_DLG, parent);
}

// Each field's present value is passed as the default, so a key missing from the profile leaves
// the field as it was initialised.
void CStockRecDlg::LoadSettings() {
  auto& profile = platform::AppProfile();
  for (const setting_key_s& s : kSettings)
    this->*s.field = static_cast<int>(profile.GetProfileInt(kSection, s.key, this->*s.field));
}

// Writes every row, changed or not, so after the first close the profile also holds the values
// that were still defaults. It reads the fields and not the controls, and so needs no window.
void CStockRecDlg::SaveSettings() {
  auto& profile = platform::AppProfile();
  for (const setting_key_s& s : kSettings) profile.WriteProfileInt(kSection, s.key, this->*s.field);
}

// The order matters. The settings are loaded first because the combos are filled from the fields,
// the controls are bound before anything is written to them, and the date is set before
// TransferToControls hands it to the picker.
BOOL CStockRecDlg::OnInitDialog() {
  CXTPResizeDialog::OnInitDialog();
  // 1. The profile values.
  LoadSettings();
  // Binding gives each member its window handle. Until then SetSendButton and TransferToControls
  // skip the member, so a control left out here would stay untouched without any error.
  m_edtStock.SubclassDlgItem(IDC_REC_STOCK_EDIT, this);
  m_btnSearch.SubclassDlgItem(IDC_REC_SEARCH_BUTTON, this);
  m_edtPrice.SubclassDlgItem(IDC_REC_PRICE_EDIT, this);
  m_lblUnit.SubclassDlgItem(IDC_REC_UNIT_LABEL, this);
  m_edtName.SubclassDlgItem(IDC_REC_NAME_EDIT, this);
  m_cmbRange.SubclassDlgItem(IDC_REC_RANGE_COMBO, this);
  m_cmbTarget1.SubclassDlgItem(IDC_REC_TARGET1_COMBO, this);
  m_cmbTarget2.SubclassDlgItem(IDC_REC_TARGET2_COMBO, this);
  m_cmbCut.SubclassDlgItem(IDC_REC_CUT_COMBO, this);
  m_edtTarget1.SubclassDlgItem(IDC_REC_TARGET1_EDIT, this);
  m_edtTarget2.SubclassDlgItem(IDC_REC_TARGET2_EDIT, this);
  m_edtCut.SubclassDlgItem(IDC_REC_CUT_EDIT, this);
  m_lblRecPrice.SubclassDlgItem(IDC_REC_REC_PRICE_LABEL, this);
  m_lblRange.SubclassDlgItem(IDC_REC_RANGE_LABEL, this);
  m_edtComment.SubclassDlgItem(IDC_REC_COMMENT_EDIT, this);
  m_dtpDate.SubclassDlgItem(IDC_REC_DATE, this);
  m_chkFree.SubclassDlgItem(IDC_REC_FREE_CHECK, this);
  m_chkRebuy.SubclassDlgItem(IDC_REC_REBUY_CHECK, this);
  m_chkStrong.SubclassDlgItem(IDC_REC_STRONG_CHECK, this);
  m_cmbInvest.SubclassDlgItem(IDC_REC_INVEST_COMBO, this);
  m_cmbSellRate.SubclassDlgItem(IDC_REC_SELL_RATE_COMBO, this);
  m_cmbDays.SubclassDlgItem(IDC_REC_DAYS_COMBO, this);
  m_btnSend.SubclassDlgItem(IDC_REC_SEND_BUTTON, this);
  m_btnProfitCheck.SubclassDlgItem(IDC_REC_PROFIT_CHECK_BUTTON, this);
  m_btnJoin.SubclassDlgItem(IDC_REC_JOIN_BUTTON, this);
  m_wndProgress.SubclassDlgItem(IDC_REC_PROGRESS, this);
  m_edtMessage.SubclassDlgItem(IDC_REC_MESSAGE_EDIT, this);
  m_btnSell.SubclassDlgItem(IDC_REC_SELL_BUTTON, this);

  // 2. The seven combos, each on its field's value.
  struct combo_s {
    CComboBox* combo;
    const char16_t* items;
    int value;
  };
  // The values are copied here, after LoadSettings, so the array must not be built earlier. Both
  // target combos share one item list and differ only in the selected value.
  const combo_s combos[] = {
      {&m_cmbCut, talvoro::kStockRecCutItems, m_nCutRate},
      {&m_cmbTarget1, talvoro::kStockRecTargetItems, m_nPlusRate},
      {&m_cmbTarget2, talvoro::kStockRecTargetItems, m_nPlusRate2},
      {&m_cmbRange, talvoro::kStockRecRangeItems, m_nRangePercent},
      {&m_cmbInvest, talvoro::kStockRecInvestItems, m_nInvestRate},
      {&m_cmbSellRate, talvoro::kStockRecSellItems, m_nSellRate},
      {&m_cmbDays, talvoro::kStockRecDaysItems, m_nInvestDays},
  };
  for (const combo_s& c : combos)
    GfxComboBoxResetConstraints(c.combo, c.items, nullptr, c.value, nullptr, nullptr, FALSE);

  // 3. The buttons.
  m_btnSearch.SetIcon(kIconSearch);
  m_btnSearch.SetTooltipText(kSearchTip);
  // Selects the current index again on purpose: a kind chosen before the window existed could only
  // be stored, and this call puts its icon and caption on the send button.
  SelectKindIndex(m_nKindIndex);
  m_btnSell.SetIcon(kIconSell);
  m_btnSell.SetWindowText(u"매도 (&Sell)");
  m_btnJoin.SetIcon(kIconJoin);
  m_btnJoin.SetWindowText(u"가입");
  for (CButtonST* button : {&m_btnSend, &m_btnSell, &m_btnJoin}) button->SetFlat(FALSE);

  // 4. No group yet.
  SetGroupInfo(nullptr, nullptr, -1, -1, -1);

  // 5. The flags, today at 00:00:00, the focus on the stock edit.
  ::GetLocalTime(&m_recDate);
  m_recDate.wHour = m_recDate.wMinute = m_recDate.wSecond = m_recDate.wMilliseconds = 0;
  TransferToControls();
  if (m_edtStock.m_hWnd) ::SetFocus(m_edtStock.m_hWnd);

  // 6. The relay's progress bar.
  // (The text is printed at a position change: the format goes first.)
  m_wndProgress.SetFontSize(15, u"Arial");
  // The position is printed without decimals: 12 shows as "12건".
  m_wndProgress.SetShowText(TRUE, u"%.0f건", FALSE);
  m_wndProgress.SetTextColour(kRed, ::GetSysColor(COLOR_WINDOWTEXT));
  m_wndProgress.SetRange(0, 100);
  // Going to 1 and back to 0 makes a real position change, so the bar prints its text in the new
  // format even if it already stood at 0.
  m_wndProgress.SetPos(1);
  m_wndProgress.SetPos(0);
  // FALSE tells the dialog manager that the focus has been set here. With TRUE it would move the
  // focus to its own default control.
  return FALSE;
}

// ---- fields and controls ----------------------------------------------------------------------------------

void CStockRecDlg::SelectKindIndex(int radioIndex) {
  // Kind, index, icon and caption all come from one record, so they cannot disagree. The radio
  // buttons are not touched and no text is composed: a click has already moved the radio mark, and
  // the caller composes afterwards.
  const talvoro::stock_rec_kind_s k = talvoro::StockRecKindByRadio(radioIndex);
  m_nKind = k.kind;
  m_nKindIndex = k.radio_index;
  SetSendButton(k.icon, k.caption);
}

// Works without a window as well: the values are kept and the button is left for OnInitDialog to
// set.
void CStockRecDlg::SetSendButton(int icon, const char16_t* caption) {
  m_nSendIcon = icon;
  m_strSendText = caption;
  if (!m_btnSend.m_hWnd) return;
  m_btnSend.SetIcon(icon);
  m_btnSend.SetWindowText(caption);
}

// One direction only, from the fields to the controls; OnControlCommand carries the user's changes
// back. Each member is tested for a window, so a control that is not bound is skipped.
void CStockRecDlg::TransferToControls() {
  if (!m_hWnd) return;
  // CheckDlgButton changes just the button it is given and does not clear the rest of the group,
  // so the loop writes all the radios. An index outside the array leaves every one unchecked.
  for (int i = 0; i < static_cast<int>(std::size(kRadioIds)); ++i)
    ::CheckDlgButton(m_hWnd, kRadioIds[i], i == m_nKindIndex ? BST_CHECKED : BST_UNCHECKED);
  if (m_chkFree.m_hWnd) m_chkFree.SetCheck(m_bFree ? BST_CHECKED : BST_UNCHECKED);
  if (m_chkRebuy.m_hWnd) m_chkRebuy.SetCheck(m_bRebuy ? BST_CHECKED : BST_UNCHECKED);
  if (m_chkStrong.m_hWnd) m_chkStrong.SetCheck(m_bStrong ? BST_CHECKED : BST_UNCHECKED);
  const std::pair<CComboBox*, int> combos[] = {
      {&m_cmbCut, m_nCutRate},        {&m_cmbTarget1, m_nPlusRate},  {&m_cmbTarget2, m_nPlusRate2},
      {&m_cmbRange, m_nRangePercent}, {&m_cmbInvest, m_nInvestRate}, {&m_cmbSellRate, m_nSellRate},
      {&m_cmbDays, m_nInvestDays},
  };
  for (const auto& [combo, value] : combos)
    if (combo->m_hWnd) GfxComboBoxSetCurSelByValue(combo, value);
  if (m_dtpDate.m_hWnd) m_dtpDate.SetTime(&m_recDate);
}

// Returns the composer's result, or 0 for a call that came from inside another. Callers pass 255
// when a price or level has changed and must be recomputed, and 0 when the texts are to be built
// from the prices already there.
int CStockRecDlg::Compose(int flags) {
  // The texts write into edits whose change notices compose again: a compose
  // runs once, never from inside another.
  if (m_nComposeDepth > 0) return 0;
  // While this is above zero, OnControlCommand also swallows change notices. Example: the composer
  // sets the text of a single-line edit, EN_CHANGE arrives at once, finds the depth at 1 and
  // returns before any field is changed.
  ++m_nComposeDepth;
  const int result = ComposeRecommendation(m_nKind, flags);
  --m_nComposeDepth;
  return result;
}

// ---- the stock --------------------------------------------------------------------------------------------

void CStockRecDlg::ShowCurrentPrice() {
  // Also reached from the timer, when the stock may have changed since the search; it shows
  // whichever stock is current at that moment.
  if (!m_pStock || !m_hWnd) return;
  std::u16string price;
  if (IsForeign()) {
    // Two decimals and no thousands separators: 187.5 shows as "187.50".
    price = platform::StrFormatT(u"%.2f", m_pStock->price);
    m_szUnit[0] = u'$';
  } else {
    price = PriceText(m_pStock->price);
    m_szUnit[0] = u'원';
  }
  // The unit is one character and this terminator, so m_szUnit needs room for at least two.
  m_szUnit[1] = 0;
  // Setting the text of this edit sends EN_CHANGE. Outside a compose, OnControlCommand then parses
  // the shown price into m_dPrice and runs Compose(255) before this call returns.
  SetDlgItemText(IDC_REC_PRICE_EDIT, price.c_str());
  SetDlgItemText(IDC_REC_UNIT_LABEL, m_szUnit);
}

void CStockRecDlg::SearchStock() {
  if (!m_pView || !m_hWnd) return;
  // 1. The stock of the code, else of the name's start; neither: nothing.
  const std::u16string text = Trimmed(GetDlgItemText(IDC_REC_STOCK_EDIT));
  if (text.empty()) return;  // every name starts with the empty text
  TCHAR name[64] = {};
  TCHAR code[24] = {};
  Stock_s* stock = m_pView->FindStockByCode(text.c_str(), name, 0, nullptr);
  if (!stock)
    stock = m_pView->FindStockByNamePrefix(text.c_str(), code, m_pStockOption ? m_pStockOption->market_type : 0);
  if (!stock) return;
  // 2. The code joins the view's quote list; its price comes shortly after.
  m_pStock = stock;
  m_strStock = stock->code;
  // The list's length shows whether the code was added. A code that was already listed leaves it
  // unchanged and starts no timer.
  const size_t before = m_pView->m_strQuoteCodeList.size();
  m_pView->AppendCodeToList(&m_pView->m_strQuoteCodeList, stock->code, u';', 1, 1);
  // A pending timer is left running. If a second stock is searched within the 1.5 seconds, the one
  // tick serves the later stock, since ShowCurrentPrice reads m_pStock when it fires.
  if (m_pView->m_strQuoteCodeList.size() != before && !m_nPriceTimer)
    m_nPriceTimer = SetTimer(kPriceTimer, kPriceTimerMs);
  // 3. Code, name and price.
  SetDlgItemText(IDC_REC_STOCK_EDIT, stock->code);
  // A stock without a name shows an empty field instead of passing null on.
  SetDlgItemText(IDC_REC_NAME_EDIT, stock->name ? stock->name : u"");
  // Shows the price the record holds now; for a newly listed code the timer repeats this once the
  // quote has had time to arrive.
  ShowCurrentPrice();
  // 4. The texts with every price recomputed.
  Compose(255);
}

// Fills the window from a given recommendation. Returns 1 with a stock. With null it returns 0,
// but the kind and the recommended price are still taken over, while the code and name edits keep
// their old text. Unlike SearchStock it neither adds the code to the quote list nor starts the
// price timer.
int CStockRecDlg::SetStock(Stock_s* stock, int kindCode, double recPrice, double rangePrice, double targetPrice,
                           double cutPrice) {
  // 1. The stock, the recommended price and the kind.
  m_pStock = stock;
  m_dRecPrice = recPrice;
  const talvoro::stock_rec_kind_s k = talvoro::StockRecKindByCode(kindCode);
  m_nKind = k.kind;
  // Must be set before TransferToControls, which checks the radio by this index.
  m_nKindIndex = k.radio_index;
  SetSendButton(k.icon, k.caption);
  // 2. Code and name; the fields into the controls.
  if (stock) {
    m_strStock = stock->code;
    if (m_hWnd) {
      SetDlgItemText(IDC_REC_STOCK_EDIT, stock->code);
      SetDlgItemText(IDC_REC_NAME_EDIT, stock->name ? stock->name : u"");
    }
  }
  TransferToControls();
  // 3. Nothing more without a stock.
  if (!stock) return 0;
  // 4. Missing prices from the current one.
  const talvoro::stock_rec_prices_s prices =
      talvoro::StockRecDefaultPrices({recPrice, rangePrice, targetPrice, cutPrice}, stock->price);
  // Replaces the raw argument stored at the top, which stays in force only when there is no stock.
  m_dRecPrice = prices.rec_price;
  // 5. Price, unit, range and levels.
  ShowCurrentPrice();
  if (m_hWnd) {
    // These labels and edits are written after ShowCurrentPrice for a reason: its price edit
    // triggers a compose that recomputes the levels. Written earlier, the given prices would be
    // overwritten by the percentages of the combos.
    SetDlgItemText(IDC_REC_RANGE_LABEL, PriceText(prices.range_price).c_str());
    SetDlgItemText(IDC_REC_TARGET1_EDIT, PriceText(prices.target_price).c_str());
    // The caller gives a single target, so both target edits start with the same price.
    SetDlgItemText(IDC_REC_TARGET2_EDIT, PriceText(prices.target_price).c_str());
    SetDlgItemText(IDC_REC_CUT_EDIT, PriceText(prices.cut_price).c_str());
  }
  // 6. The texts from these prices.
  Compose(0);
  return 1;
}

// ---- the group --------------------------------------------------------------------------------------------

void CStockRecDlg::SetGroupInfo(group_info_s* group, StockMap* monitored, int groupIndex, int manager, int subManager) {
  // 1. The context.
  m_pGroup = group;
  // OnInitDialog clears this context with its own call, so a group set before the window is
  // created is lost. Callers must set the group after Create.
  m_pMonitored = monitored;
  m_nGroup = groupIndex;
  m_nManager = manager;
  m_nSubManager = subManager;
  // 2. Listed as a sub-manager, else the group's (sub-)manager by table type 1.
  const std::u16string subManagers = group && group->sub_manager_ids ? group->sub_manager_ids : u"";
  // Without a login the user counts as 0, and without a view the table type does too; the
  // permission is still computed from these.
  const int user = m_pLoginInfo ? static_cast<int>(m_pLoginInfo->user_idx) : 0;
  const int tableType = m_pView ? m_pView->m_nTableType : 0;
  m_bPermitted = talvoro::StockRecPermitted(subManagers, user, tableType, manager, subManager) ? 1 : 0;
  // 3. The controls.
  if (!m_hWnd) return;
  // Runs in both directions, so a change to a group where the user has the right enables the
  // controls again.
  for (int id : kPermittedIds)
    if (HWND item = Item(this, id)) ::EnableWindow(item, m_bPermitted);
  // Joining is offered to a user without the right to recommend, and to anyone while the deployer
  // index is 0. A permitted user with deployer index 5 gets a disabled button; with no run setting
  // the permission alone decides.
  const bool join = !m_bPermitted || (m_pRunSetting && m_pRunSetting->g_deployer_idx == 0);
  if (HWND item = Item(this, IDC_REC_JOIN_BUTTON)) ::EnableWindow(item, join ? TRUE : FALSE);
}

// ---- messages ---------------------------------------------------------------------------------------------

void CStockRecDlg::OnTimer(UINT_PTR id) {
  if (id == kPriceTimer) {
    KillTimer(kPriceTimer);
    // Cleared so that the next search may start the timer again; SearchStock does not start one
    // while this is non-zero.
    m_nPriceTimer = 0;
    ShowCurrentPrice();
    return;
  }
  if (id == kRelayTimer) {
    RelayStep();
    return;
  }
  CXTPResizeDialog::OnTimer(id);
}

BOOL CStockRecDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The window's own handler goes first; FALSE from it means the notice was not wanted, and the
  // base class gets it.
  if (OnControlCommand(LOWORD(wParam), HIWORD(wParam))) return TRUE;
  return CXTPResizeDialog::OnCommand(wParam, lParam);
}

// TRUE means handled. A known control with another notice code, such as a focus change, returns
// FALSE. Notices dropped during a compose return TRUE, so the base class does not see them either.
BOOL CStockRecDlg::OnControlCommand(UINT id, UINT code) {
  // A notice a compose caused itself is not a change of the user's.
  if (m_nComposeDepth > 0 && (code == EN_CHANGE || code == CBN_SELCHANGE || code == BN_CLICKED)) return TRUE;
  const auto comboValue = [](CComboBox& combo, int fallback) {
    return GfxComboBoxGetSelectedItemData(&combo, fallback);
  };
  switch (id) {
    case IDC_REC_KIND_BUY:
    case IDC_REC_KIND_SELL:
    case IDC_REC_KIND_HOLD:
    case IDC_REC_KIND_REVIEW:
    case IDC_REC_KIND_BRIEFING:
      if (code != BN_CLICKED) return FALSE;
      // Relies on the five radio ids being consecutive from IDC_REC_KIND_BUY: the hold radio,
      // third in line, must be that id plus 2 to give index 2.
      SelectKindIndex(static_cast<int>(id) - IDC_REC_KIND_BUY);
      Compose(0);
      return TRUE;
    case IDC_REC_FREE_CHECK:
    case IDC_REC_REBUY_CHECK:
    case IDC_REC_STRONG_CHECK: {
      if (code != BN_CLICKED) return FALSE;
      // An automatic check box has already toggled when BN_CLICKED arrives, so the state read here
      // is the new one.
      const int state = ::IsDlgButtonChecked(m_hWnd, static_cast<int>(id)) == BST_CHECKED ? 1 : 0;
      (id == IDC_REC_FREE_CHECK ? m_bFree : id == IDC_REC_REBUY_CHECK ? m_bRebuy : m_bStrong) = state;
      // The flags are just stored; no text is composed until another change or command does it.
      return TRUE;
    }
    case IDC_REC_RANGE_COMBO:
    case IDC_REC_TARGET1_COMBO:
    case IDC_REC_TARGET2_COMBO:
    case IDC_REC_CUT_COMBO:
      if (code != CBN_SELCHANGE) return FALSE;
      if (id == IDC_REC_RANGE_COMBO) m_nRangePercent = comboValue(m_cmbRange, 3);
      if (id == IDC_REC_TARGET1_COMBO) m_nPlusRate = comboValue(m_cmbTarget1, 10);
      if (id == IDC_REC_TARGET2_COMBO) m_nPlusRate2 = comboValue(m_cmbTarget2, 20);
      if (id == IDC_REC_CUT_COMBO) m_nCutRate = comboValue(m_cmbCut, -10);
      // The range and target combos need a stock before they compose; the cut combo composes
      // without one too.
      if (m_pStock || id == IDC_REC_CUT_COMBO) Compose(255);
      return TRUE;
    case IDC_REC_INVEST_COMBO:
    case IDC_REC_SELL_RATE_COMBO:
    case IDC_REC_DAYS_COMBO:
      if (code != CBN_SELCHANGE) return FALSE;
      if (id == IDC_REC_INVEST_COMBO) m_nInvestRate = comboValue(m_cmbInvest, 10);
      if (id == IDC_REC_SELL_RATE_COMBO) m_nSellRate = comboValue(m_cmbSellRate, 100);
      if (id == IDC_REC_DAYS_COMBO) m_nInvestDays = comboValue(m_cmbDays, 30);
      // Weights and period do not move the price levels, so the texts are rebuilt with 0 and the
      // levels stay as shown.
      Compose(0);
      return TRUE;
    case IDC_REC_COMMENT_EDIT:
      if (code != EN_CHANGE) return FALSE;
      Compose(0);
      return TRUE;
    case IDC_REC_PRICE_EDIT: {
      if (code != EN_CHANGE) return FALSE;
      // Thousands separators are dropped before parsing: "12,500" is read as 12500.
      std::u16string digits;
      for (char16_t c : GetDlgItemText(IDC_REC_PRICE_EDIT))
        if (c != u',') digits += c;
      m_dPrice = TtoF(digits.c_str(), FALSE);
      // The price above is kept even without a stock; only the compose waits for one.
      // ShowCurrentPrice comes through here as well, by the notice of its own write.
      if (m_pStock) Compose(255);
      return TRUE;
    }
    case IDC_REC_SEARCH_BUTTON:
    case IDC_REC_SEND_BUTTON:
    case IDC_REC_SELL_BUTTON:
    case IDC_REC_PROFIT_CHECK_BUTTON:
    case IDC_REC_JOIN_BUTTON:
      if (code != BN_CLICKED) return FALSE;
      if (id == IDC_REC_SEARCH_BUTTON) SearchStock();
      if (id == IDC_REC_SEND_BUTTON) SendRecommendation(m_nKind, 1);
      // The sell and profit check buttons send their own kind whatever radio is chosen, and leave
      // m_nKind as it is.
      if (id == IDC_REC_SELL_BUTTON) SendRecommendation(kRecKindSell, 1);
      if (id == IDC_REC_PROFIT_CHECK_BUTTON) SendRecommendation(kRecKindProfitCheck, 1);
      if (id == IDC_REC_JOIN_BUTTON) JoinGroup();
      return TRUE;
    default:
      return FALSE;
  }
}

HBRUSH CStockRecDlg::OnCtlColor(HDC dc, CWnd* control, UINT kind) {
  // The base class goes first: it sets the default colours, which the cases below override, and
  // gives the brush for all other controls.
  HBRUSH brush = CXTPResizeDialog::OnCtlColor(dc, control, kind);
  if (!control || !control->m_hWnd) return brush;
  switch (::GetDlgCtrlID(control->m_hWnd)) {
    case IDC_REC_STRONG_CHECK:
    case IDC_REC_KIND_BUY:
      ::SetTextColor(dc, kBlue);
      ::SetBkMode(dc, TRANSPARENT);
      // The empty brush and the transparent mode together let the dialog's background show behind
      // the text. It is a stock object, so nobody has to delete it.
      return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    case IDC_REC_KIND_SELL:
    case IDC_REC_KIND_BRIEFING:
      ::SetTextColor(dc, kRed);
      ::SetBkMode(dc, TRANSPARENT);
      return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    case IDC_REC_FREE_CHECK:
      ::SetTextColor(dc, kRed);
      // Changes the text colour alone; background and brush stay those of the base class.
      return brush;
    default:
      return brush;
  }
}

void CStockRecDlg::OnWindowPosChanging(WINDOWPOS* pos) {
  // Removing the flag here, before the move takes effect, keeps the window hidden whoever tries to
  // show it while m_bShown is 0. Moves and resizes still go through.
  if (pos && !m_bShown) pos->flags &= ~static_cast<UINT>(SWP_SHOWWINDOW);
  CXTPResizeDialog::OnWindowPosChanging(pos);
}

// The base class is not called, so a cancel command stores the free flag but does not close the
// window.
void CStockRecDlg::OnCancel() { platform::AppProfile().WriteProfileInt(kSection, kKeyFree, m_bFree); }

BOOL CStockRecDlg::PreTranslateMessage(MSG* msg) {
  if (msg && msg->message == WM_KEYDOWN && m_hWnd) {
    const HWND stockEdit = Item(this, IDC_REC_STOCK_EDIT);
    const HWND comment = Item(this, IDC_REC_COMMENT_EDIT);
    // The message may be addressed to a child window inside the control, so both the control and
    // its descendants count.
    const bool inComment = comment && (msg->hwnd == comment || ::IsChild(comment, msg->hwnd));
    switch (msg->wParam) {
      case VK_RETURN:
        // Enter in the stock edit runs the search and is consumed, so the dialog manager does not
        // also treat it as the default button.
        if (stockEdit && (msg->hwnd == stockEdit || ::IsChild(stockEdit, msg->hwnd))) {
          SearchStock();
          return TRUE;
        }
        if (inComment) break;  // a new line
        // Anywhere else Enter is swallowed, since the dialog manager would turn it into an OK
        // command.
        return TRUE;
      case VK_ESCAPE:
        // Swallowed too, so the key does not become a cancel command and OnCancel is not reached
        // this way.
        return TRUE;
      case 0x41:
      case 0x61:
        if (inComment && (::GetKeyState(VK_CONTROL) & 0x8000)) {
          // From 0 to -1 selects the whole comment. Returning TRUE then keeps the key from the
          // edit itself.
          m_edtComment.SetSel(0, -1);
          return TRUE;
        }
        break;
      default:
        break;
    }
  }
  return CXTPResizeDialog::PreTranslateMessage(msg);
}

// The settings are saved first and in every case, even if the window was never created. A relay
// still running is ended by the destructor, not here.
BOOL CStockRecDlg::DestroyWindow() {
  SaveSettings();
  // The timer belongs to the window handle, so it is stopped while the handle is still valid.
  if (m_nPriceTimer && m_hWnd) KillTimer(kPriceTimer);
  m_nPriceTimer = 0;
  // FALSE when there is no window, which makes a second call harmless apart from saving the
  // settings again.
  return m_hWnd ? CXTPResizeDialog::DestroyWindow() : FALSE;
}

// The order panel's window: template 1185 with its controls, the labels and
// gauges the view drives, the account list and the balance text, the
// broker-message box and the order log, the shortcut keys, the help pages,
// the fold check box, control positions from the view's database, the
// profile values and the one-second timer.
#include "order_dlg.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <mutex>

#include "app_run_setting.h"
#include "choice_helpers.h"
#include "login_info.h"
#include "order_panel_rules.h"
#include "platform/base/codepage.h"
#include "platform/sys/profile.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/loadimage.h"
#include "platform/ui/menu.h"
#include "platform/ui/styles.h"
#include "stock_view.h"
#include "stock_web_query.h"
#include "varnock/stock_records.h"

namespace {

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

// Controls of the order form on the template (the manual orders drive them).
constexpr int kCodeEdit = IDC_ORDER_CODE_EDIT;
constexpr int kSearchButton = IDC_ORDER_SEARCH_BUTTON;
constexpr int kNameEdit = IDC_ORDER_NAME_EDIT;
constexpr int kNoteEdit = IDC_ORDER_NOTE_EDIT;
constexpr int kBuyRadio = IDC_ORDER_BUY_RADIO;
constexpr int kSellRadio = IDC_ORDER_SELL_RADIO;
constexpr int kPriceTypeCombo = IDC_ORDER_PRICE_TYPE_COMBO;
constexpr int kQtyEdit = IDC_ORDER_QTY_EDIT;
constexpr int kCurrentPriceEdit = IDC_ORDER_CURRENT_PRICE_EDIT;
constexpr int kTotalButton = IDC_ORDER_TOTAL_BUTTON;
constexpr int kTotalEdit = IDC_ORDER_TOTAL_EDIT;
constexpr int kPriceEdit = IDC_ORDER_PRICE_EDIT;
constexpr int kLoanDateEdit = IDC_ORDER_LOAN_DATE_EDIT;
constexpr int kOrderButton = IDC_ORDER_ORDER_BUTTON;
constexpr int kCancelButton = IDC_ORDER_CANCEL_BUTTON;
constexpr int kSplitStatusLabel = IDC_ORDER_SPLIT_STATUS;
constexpr int kPresetsCombo = IDC_ORDER_AMOUNT_COMBO;
constexpr int kSplitProgress = IDC_ORDER_SPLIT_PROGRESS;

// ---- template 1185 (dialog units, 굴림 9)
constexpr DWORD kText = WS_VISIBLE | SS_LEFT;
constexpr DWORD kLabel = WS_VISIBLE | SS_CENTER | SS_CENTERIMAGE;
constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kReadOnly = WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | ES_READONLY;
constexpr DWORD kMultiLine = WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL;
constexpr DWORD kCombo = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
constexpr DWORD kGauge = WS_VISIBLE | PBS_SMOOTH;

const DialogItemTemplate kItems[] = {
    // The order form (left).
    {WC_STATIC, u"코드", IDC_ORDER_CODE_TEXT, 2, 4, 16, 8, kText, 0},
    {WC_EDIT, u"", kCodeEdit, 20, 2, 40, 12, kEdit, 0},
    {WC_BUTTON, u"", kSearchButton, 62, 2, 14, 12, kButton | BS_DEFPUSHBUTTON, 0},
    {WC_EDIT, u"", kNameEdit, 78, 2, 84, 12, kReadOnly, 0},
    {WC_BUTTON, u"계좌", IDC_ORDER_SHOW_ACCOUNT_CHECK, 2, 16, 26, 12, kCheck, 0},
    {WC_COMBOBOX, u"", IDC_ORDER_ACCOUNT_COMBO, 30, 16, 98, 120, kCombo, 0},
    {WC_BUTTON, u"", IDC_ORDER_ACCOUNT_APPLY_BUTTON, 130, 16, 15, 12, kButton, 0},
    {WC_BUTTON, u"", IDC_ORDER_ACCOUNT_PWD_BUTTON, 147, 16, 15, 12, kButton, 0},
    {WC_BUTTON, u"매수:&1", kBuyRadio, 2, 31, 36, 10, kRadio | WS_GROUP | WS_TABSTOP, 0},
    {WC_BUTTON, u"매도:&2", kSellRadio, 40, 31, 36, 10, kRadio, 0},
    {WC_COMBOBOX, u"", kPriceTypeCombo, 78, 30, 50, 80, kCombo | WS_GROUP, 0},
    {WC_BUTTON, u"", IDC_ORDER_HELP_MANUAL_BUTTON, 130, 30, 15, 12, kButton, 0},
    {WC_BUTTON, u"", IDC_ORDER_HELP_NOTES_BUTTON, 147, 30, 15, 12, kButton, 0},
    {WC_STATIC, u"대출", IDC_ORDER_LOAN_TEXT, 2, 46, 16, 8, kText, 0},
    {WC_COMBOBOX, u"", IDC_ORDER_CREDIT_KIND_COMBO, 20, 44, 70, 80, kCombo | WS_DISABLED, 0},
    {WC_COMBOBOX, u"", IDC_ORDER_CREDIT_KIND2_COMBO, 92, 44, 32, 60, kCombo | WS_DISABLED, 0},
    {WC_EDIT, u"", kLoanDateEdit, 126, 44, 36, 12, kEdit | WS_DISABLED, 0},
    {WC_STATIC, u"수량", IDC_ORDER_QTY_TEXT, 2, 60, 16, 8, kText, 0},
    {WC_EDIT, u"", kQtyEdit, 20, 58, 50, 12, kEdit | ES_RIGHT, 0},
    {WC_STATIC, u"x", IDC_ORDER_X_TEXT, 72, 60, 6, 8, kText, 0},
    {WC_EDIT, u"", kCurrentPriceEdit, 80, 58, 70, 12, kReadOnly | ES_RIGHT, 0},
    {WC_STATIC, u"원", IDC_ORDER_WON_TEXT, 152, 60, 10, 8, kText, 0},
    {WC_STATIC, u"가격", IDC_ORDER_PRICE_TEXT, 2, 74, 16, 8, kText, 0},
    {WC_EDIT, u"", kPriceEdit, 20, 72, 50, 12, kEdit | ES_RIGHT, 0},
    {WC_BUTTON, u"총금액", kTotalButton, 72, 72, 30, 12, kButton, 0},
    {WC_EDIT, u"", kTotalEdit, 104, 72, 58, 12, kReadOnly | ES_RIGHT, 0},
    {WC_COMBOBOX, u"", kPresetsCombo, 2, 87, 58, 160, kCombo, 0},
    {WC_BUTTON, u"매수 (&Buy)", kOrderButton, 62, 86, 58, 16, kButton, 0},
    {WC_BUTTON, u"취소", kCancelButton, 122, 86, 40, 16, kButton, 0},
    {WC_STATIC, u"", kSplitStatusLabel, 2, 105, 84, 10, kLabel, 0},
    {PROGRESS_CLASS, u"", kSplitProgress, 88, 105, 74, 10, kGauge, 0},
    {WC_STATIC, u"분할 매수 권장(취소 가능)", IDC_ORDER_SPLIT_HINT_TEXT, 2, 119, 100, 8, kText, 0},
    {WC_BUTTON, u"입력창 표시★", IDC_ORDER_FOLD_CHECK, 104, 117, 58, 12, kCheck, 0},
    {PROGRESS_CLASS, u"", IDC_ORDER_AMOUNT_GAUGE, 2, 131, 80, 12, kGauge, 0},
    {PROGRESS_CLASS, u"", IDC_ORDER_RATE_GAUGE, 84, 131, 78, 12, kGauge, 0},
    {WC_EDIT, u"", kNoteEdit, 2, 146, 160, 33, kMultiLine, 0},
    // The account, messages and log (right).
    {WC_STATIC, u"", IDC_ORDER_MODE_LABEL, 166, 2, 78, 11, kLabel, 0},
    {WC_STATIC, u"", IDC_ORDER_SERVER_LABEL, 246, 2, 80, 11, kLabel, 0},
    {WC_EDIT, u"", IDC_ORDER_BALANCE_EDIT, 166, 15, 100, 34, kMultiLine, 0},
    {WC_BUTTON, u"전문가 추천", IDC_ORDER_EXPERT_BUTTON, 268, 15, 58, 16, kButton, 0},
    {WC_EDIT, u"", IDC_ORDER_SMS_EDIT, 166, 51, 160, 20, kMultiLine, 0},
    {WC_EDIT, u"", IDC_ORDER_MESSAGE_EDIT, 166, 73, 160, 32, kMultiLine, 0},
    {WC_LISTBOX, u"", IDC_ORDER_LOG_LIST, 166, 107, 160, 40,
     WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 0},
    {WC_EDIT, u"", IDC_ORDER_NOTICE_EDIT, 166, 149, 160, 30, kMultiLine, 0},
};
// A child panel, hidden until the view lays it out.
const DialogTemplate kTemplate = {WS_CHILD | DS_CONTROL | DS_SETFONT,  0, 0, 0, 328, 181, u"", u"굴림", 9, kItems,
                                  static_cast<UINT>(std::size(kItems))};
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_STOCK_ORDER_DLG), &kTemplate,
                                                       sizeof kTemplate);

// ---- icons of the buttons (16 x 16); 198 and 164 are the condition panel's
const unsigned char kIcon178[] = {
    137, 80,  78,  71,  13,  10,  26,  10,  0,   0,  0,   13, 73,  72, 68,  82, 0,   0,   0,   16,  0,   0,   0,
    16,  8,   6,   0,   0,   0,   31,  243, 255, 97, 0,   0,  0,   55, 73,  68, 65,  84,  120, 218, 99,  96,  24,
    94,  224, 14,  3,   195, 127, 16,  38,  87,  30, 175, 34, 162, 52, 227, 82, 76,  146, 102, 116, 77,  100, 105,
    166, 200, 102, 170, 184, 128, 162, 48,  160, 40, 22,  40, 74,  7,  196, 58, 147, 162, 128, 29,  156, 0,   0,
    196, 12,  70,  131, 214, 47,  232, 185, 0,   0,  0,   0,  73,  69, 78,  68, 174, 66,  96,  130};
const unsigned char kIcon1208[] = {
    137, 80,  78,  71,  13,  10,  26,  10,  0,   0,   0,   13, 73, 72,  68,  82,  0,   0,   0,  16,  0,   0,
    0,   16,  8,   6,   0,   0,   0,   31,  243, 255, 97,  0,  0,  0,   51,  73,  68,  65,  84, 120, 218, 99,
    96,  24,  212, 224, 14,  3,   195, 127, 16,  166, 72,  51, 89, 134, 160, 107, 38,  201, 16, 92,  154, 137,
    50,  132, 144, 102, 188, 134, 16,  171, 153, 104, 239, 80, 20, 136, 163, 6,   80,  201, 0,  186, 1,   0,
    184, 199, 122, 119, 20,  207, 133, 127, 0,   0,   0,   0,  73, 69,  78,  68,  174, 66,  96, 130};
const unsigned char kIcon1209[] = {
    137, 80, 78,  71, 13, 10,  26,  10,  0,   0,  0,   13,  73, 72, 68, 82, 0,   0,   0,   16, 0,   0,   0,   16,  8,
    6,   0,  0,   0,  31, 243, 255, 97,  0,   0,  0,   42,  73, 68, 65, 84, 120, 218, 99,  96, 24,  196, 224, 206, 127,
    84,  60, 106, 0,  61, 12,  64,  215, 64,  8,  83,  100, 8,  69, 46, 33, 203, 255, 100, 5,  36,  197, 177, 128, 108,
    200, 96, 6,   0,  95, 71,  122, 119, 193, 30, 114, 178, 0,  0,  0,  0,  73,  69,  78,  68, 174, 66,  96,  130};
const unsigned char kIcon3160[] = {
    137, 80,  78,  71,  13,  10, 26,  10,  0,   0,   0,   13, 73, 72,  68,  82,  0,   0,   0,   16,  0,   0,
    0,   16,  8,   6,   0,   0,  0,   31,  243, 255, 97,  0,  0,  0,   50,  73,  68,  65,  84,  120, 218, 99,
    96,  24,  148, 224, 217, 2,  134, 255, 216, 48,  201, 26, 97, 128, 104, 131, 40,  50,  0,   155, 147, 113,
    25,  128, 213, 144, 81,  3,  112, 199, 61,  73,  105, 98, 96, 211, 1,   85,  146, 242, 128, 0,   0,   68,
    122, 82,  218, 90,  158, 55, 142, 0,   0,   0,   0,   73, 69, 78,  68,  174, 66,  96,  130};
const unsigned char kIcon150[] = {
    137, 80,  78,  71,  13,  10,  26,  10,  0,   0,   0,   13,  73,  72,  68,  82,  0,  0,   0,   16,  0,   0,
    0,   16,  8,   6,   0,   0,   0,   31,  243, 255, 97,  0,   0,   0,   70,  73,  68, 65,  84,  120, 218, 99,
    96,  24,  156, 32,  234, 196, 127, 172, 152, 20,  141, 232, 128, 56,  131, 144, 52, 163, 219, 142, 34,  70,
    146, 179, 113, 25,  74,  138, 1,   216, 92,  68,  180, 1,   88,  53,  19,  107, 0,  214, 0,   164, 171, 1,
    120, 49,  49,  49,  129, 211, 5,   196, 166, 64,  210, 13,  160, 56,  41,  15,  4,  0,   0,   19,  42,  39,
    151, 111, 233, 140, 133, 0,   0,   0,   0,   73,  69,  78,  68,  174, 66,  96,  130};
const unsigned char kIcon1333[] = {
    137, 80,  78,  71,  13,  10,  26,  10,  0,   0,   0,  13,  73,  72,  68,  82,  0,  0,  0,  16,  0,   0,
    0,   16,  8,   6,   0,   0,   0,   31,  243, 255, 97, 0,   0,   0,   50,  73,  68, 65, 84, 120, 218, 99,
    96,  160, 37,  248, 176, 133, 225, 255, 192, 25,  0,  210, 12,  195, 180, 55,  0,  89, 49, 177, 152, 34,
    67,  200, 118, 13,  89,  254, 167, 138, 102, 146, 12, 161, 154, 1,   132, 196, 70, 1,  2,  0,   0,   245,
    103, 163, 123, 119, 230, 250, 122, 0,   0,   0,   0,  73,  69,  78,  68,  174, 66, 96, 130};
const unsigned char kIcon1221[] = {
    137, 80,  78,  71,  13,  10,  26,  10,  0,   0,   0,   13,  73,  72,  68,  82,  0,   0,   0,  16,  0,   0,
    0,   16,  8,   6,   0,   0,   0,   31,  243, 255, 97,  0,   0,   0,   51,  73,  68,  65,  84, 120, 218, 99,
    96,  24,  94,  96,  90,  10,  195, 127, 100, 76,  145, 102, 146, 13,  65,  215, 64,  145, 1,  20,  185, 96,
    96,  195, 129, 152, 176, 161, 216, 16,  178, 13,  163, 216, 16,  170, 132, 9,   197, 97,  65, 19,  0,   0,
    27,  106, 84,  212, 161, 85,  174, 218, 0,   0,   0,   0,   73,  69,  78,  68,  174, 66,  96, 130};
const unsigned char kIcon1222[] = {137, 80,  78, 71,  13,  10,  26,  10, 0,   0,  0,   13, 73,  72,  68,  82,  0,   0,
                                   0,   16,  0,  0,   0,   16,  8,   6,  0,   0,  0,   31, 243, 255, 97,  0,   0,   0,
                                   47,  73,  68, 65,  84,  120, 218, 99, 96,  24, 124, 32, 234, 196, 127, 12,  76,  145,
                                   102, 162, 13, 193, 167, 144, 40,  67, 70,  13, 32,  28, 11,  68,  71,  39,  46,  141,
                                   36,  167, 9,  138, 188, 50,  52,  12, 161, 22, 0,   0,  100, 28,  112, 214, 149, 110,
                                   159, 254, 0,  0,   0,   0,   73,  69, 78,  68, 174, 66, 96,  130};
#define KV_ORDER_ICON(id)                                                                               \
  const platform::ResourceRegistration kIconResource##id(RT_GROUP_ICON, MAKEINTRESOURCE(id), kIcon##id, \
                                                         sizeof kIcon##id)
KV_ORDER_ICON(178);
KV_ORDER_ICON(1208);
KV_ORDER_ICON(1209);
KV_ORDER_ICON(3160);
KV_ORDER_ICON(150);
KV_ORDER_ICON(1333);
KV_ORDER_ICON(1221);
KV_ORDER_ICON(1222);
#undef KV_ORDER_ICON

// Buttons: icon, tooltip, flat.
struct button_look_s {
  int id;
  UINT icon;
  const char16_t* tip;
  bool flat;
};
const button_look_s kButtons[] = {
    {kCancelButton, 178, u"주문을 취소합니다.", false},
    {kOrderButton, IDI_ORDER_BUY, u"주식을 주문 합니다.", false},
    {IDC_ORDER_HELP_NOTES_BUTTON, 3160, u"주의사항 메시지를 알고싶습니다.", true},
    {IDC_ORDER_HELP_MANUAL_BUTTON, 150, u"화면 배율 등 도움말", true},
    {IDC_ORDER_EXPERT_BUTTON, 1333, u"종목을 추천합니다.", false},
    {IDC_ORDER_ACCOUNT_APPLY_BUTTON, 164, u"계좌 목록을 새로 고칩니다.\n(다소 시간이 걸릴 수 있습니다)", true},
    {IDC_ORDER_ACCOUNT_PWD_BUTTON, 1221, u"계좌 암호를 입력합니다.", true},
    {kSearchButton, 1222, u"종목 현재가를 검색합니다.", true},
};

// The usage notice of box 1130.
constexpr char16_t kUsageNotice[] =
    u"이 주문창은 키움증권 OpenAPI(KHOpenAPI) 모듈을 통해 주문합니다. 주문 내역과 자동매매 기록은 서버에 "
    u"저장되며, 설정에서 저장하지 않도록 끌 수 있습니다. 실제 주문 전에 반드시 증권사의 모의투자로 먼저 "
    u"시험해 주세요.";
constexpr char16_t kPriceTypes[] = u"0:지정가; 3:시장가";
constexpr char16_t kCreditKinds[] = u"3:자기융자매수;7:대주 매도;77:대주 상환";
constexpr char16_t kCreditKind2[] = u"3:융자";
constexpr char16_t kPresets[] =
    u"0:*선택*;50000:5만원;100000:10만원;500000:50만원;1000000:100만원;1500000:150만원;2000000:200만원;"
    u"5000000:500만원;7500000:750만원;10000000:1,000만원;15000000:1,500만원;20000000:2,000만원;25000000:2,500만원;"
    u"30000000:3,000만원;";
constexpr char16_t kShowAccountKey[] = u"ShowMyAccountInfo%d";
constexpr char16_t kLastAccountKey[] = u"LastAccountNum%d";
constexpr char16_t kSimulationText[] = u"시뮬레이션";
constexpr char16_t kHelpTitle[] = u"도움말";
constexpr char16_t kInsecurePage[] = u"도움말: 보안 연결(https)이 아닌 주소에는 열지 않습니다.";

// Timer 1 and its period; the drag-icon query and the minimized icon size.
constexpr UINT_PTR kPanelTimer = 1;
constexpr UINT kPanelTimerMs = 1000;
constexpr UINT kQueryDragIcon = 0x0037;
constexpr int kIconSize = 32;
// The profile's and combo's account texts; the log list's lines.
constexpr size_t kAccountChars = 50;
constexpr int kLogLines = 2000;
// The window-update lock of a resize.
constexpr UINT kWmSetRedraw = 0x000B;
// The view's page of a help page in the host's web window.
constexpr int kHelpPageSlot = 7;

HICON LoadPanelIcon(UINT id, int size) {
  HINSTANCE module = ::AfxFindResourceHandle(MAKEINTRESOURCE(id), RT_GROUP_ICON);
  return static_cast<HICON>(::LoadImage(module, MAKEINTRESOURCE(id), IMAGE_ICON, size, size, LR_SHARED));
}

bool KeyDown(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

void CopyOut(TCHAR* out, const std::u16string& text) {
  if (!out) return;
  const size_t n = std::min(text.size(), kAccountChars - 1);
  std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n), out);
  out[n] = 0;
}

}  // namespace

COrderDlg::COrderDlg() = default;

COrderDlg::COrderDlg(CWnd* parent, CStockView* view, app_run_setting_s* runSetting, login_info_s* loginInfo,
                     CKHOpenAPI* openApi, int screenNo)
    : COrderDlg() {
  m_pParentWnd = parent;
  m_pView = view;
  m_pRunSetting = runSetting;
  m_pLoginInfo = loginInfo;
  m_pOpenApi = openApi;
  const std::u16string screen = talvoro::OrderScreenText(screenNo);
  std::fill(std::begin(m_szScreenNo), std::end(m_szScreenNo), 0);
  std::copy_n(screen.begin(), std::min<size_t>(screen.size(), std::size(m_szScreenNo) - 1), m_szScreenNo);
}

COrderDlg::~COrderDlg() {
  if (m_hWnd) DestroyWindow();
  if (m_hOrderMenu) ::DestroyMenu(m_hOrderMenu);
  m_hOrderMenu = nullptr;
}

// ---- creation ---------------------------------------------------------------------------------------------

BOOL COrderDlg::CreateHidden(CWnd* parent) {
  if (!m_pParentWnd) m_pParentWnd = parent;
  const DialogTemplate* tmpl = platform::ui::FindDialogTemplate(IDD_STOCK_ORDER_DLG);
  return CreateIndirect(tmpl ? tmpl : &kTemplate, parent) && m_hWnd;
}

int COrderDlg::OnCreate(LPCREATESTRUCT cs) {
  const int result = CDialog::OnCreate(cs);
  if (result == -1) return -1;
  if (!m_hOrderMenu)
    if (HINSTANCE module = ::AfxFindResourceHandle(MAKEINTRESOURCE(IDR_ORDER_MENU), RT_MENU))
      m_hOrderMenu = ::LoadMenu(module, IDR_ORDER_MENU);
  SetTimer(kPanelTimer, kPanelTimerMs);
  return result;
}

BOOL COrderDlg::DestroyWindow() {
  if (m_hWnd) KillTimer(kPanelTimer);
  const BOOL done = CDialog::DestroyWindow();
  // The font goes with the window.
  if (m_hPanelFont) ::DeleteObject(m_hPanelFont);
  m_hPanelFont = nullptr;
  return done;
}

std::u16string COrderDlg::ProfileKeyOf(const char16_t* name) const {
  TCHAR key[64] = {};
  FormatT(key, std::size(key), name, m_pView ? m_pView->m_nAgc : 0);
  return key;
}

BOOL COrderDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // 1. The icon.
  m_hIcon = LoadPanelIcon(IDI_ORDER_DLG, 16);
  if (m_hIcon) {
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
  }
  // 2. The profile.
  auto& profile = platform::AppProfile();
  m_bShowAccountInfo = profile.GetProfileInt(STOCK_ORDER_PROFILE_SECTION, ProfileKeyOf(kShowAccountKey).c_str(),
                                             m_bShowAccountInfo) != 0;
  m_strLastAccount =
      profile.GetProfileString(STOCK_ORDER_PROFILE_SECTION, ProfileKeyOf(kLastAccountKey).c_str(), m_strAccount.c_str())
          .substr(0, kAccountChars);

  m_cmbAccounts.SubclassDlgItem(IDC_ORDER_ACCOUNT_COMBO, this);
  m_cmbCreditKind.SubclassDlgItem(IDC_ORDER_CREDIT_KIND_COMBO, this);
  m_cmbCreditKind2.SubclassDlgItem(IDC_ORDER_CREDIT_KIND2_COMBO, this);
  m_edtMessages.SubclassDlgItem(IDC_ORDER_MESSAGE_EDIT, this);
  m_lstLog.SubclassDlgItem(IDC_ORDER_LOG_LIST, this);
  m_lblMode.SubclassDlgItem(IDC_ORDER_MODE_LABEL, this);
  m_lblServer.SubclassDlgItem(IDC_ORDER_SERVER_LABEL, this);
  m_lblSplitStatus.SubclassDlgItem(kSplitStatusLabel, this);
  m_wndAmountGauge.SubclassDlgItem(IDC_ORDER_AMOUNT_GAUGE, this);
  m_wndRateGauge.SubclassDlgItem(IDC_ORDER_RATE_GAUGE, this);
  CButtonST* buttons[] = {&m_btnCancel, &m_btnOrder,        &m_btnHelpNotes,  &m_btnHelpManual,
                          &m_btnExpert, &m_btnAccountApply, &m_btnAccountPwd, &m_btnSearch};
  for (size_t i = 0; i < std::size(kButtons); ++i) buttons[i]->SubclassDlgItem(kButtons[i].id, this);

  // The form's members into its controls (the side's radio).
  CheckRadioButton(kBuyRadio, kSellRadio, m_nSideIndex == 1 ? kSellRadio : kBuyRadio);

  // 3. The fold box and the combos.
  CheckDlgButton(IDC_ORDER_FOLD_CHECK, m_bFold ? BST_CHECKED : BST_UNCHECKED);
  if (CComboBox* presets = static_cast<CComboBox*>(CWnd::FromHandle(::GetDlgItem(m_hWnd, kPresetsCombo))))
    GfxComboBoxResetConstraints(presets, kPresets, nullptr, 0, nullptr, nullptr, FALSE);
  if (CComboBox* types = static_cast<CComboBox*>(CWnd::FromHandle(::GetDlgItem(m_hWnd, kPriceTypeCombo))))
    GfxComboBoxResetConstraints(types, kPriceTypes, nullptr, 3, nullptr, nullptr, FALSE);
  GfxComboBoxResetConstraints(&m_cmbCreditKind, kCreditKinds, nullptr, 0, nullptr, nullptr, TRUE);
  GfxComboBoxResetConstraints(&m_cmbCreditKind2, kCreditKind2, nullptr, 0, nullptr, nullptr, TRUE);
  m_cmbCreditKind.EnableWindow(FALSE);
  m_cmbCreditKind2.EnableWindow(FALSE);
  if (CWnd* loan = GetDlgItem(kLoanDateEdit)) loan->EnableWindow(FALSE);

  // 4. The gauges.
  m_wndRateGauge.SetFontSize(12, u"Arial");
  m_wndRateGauge.SetRange(0, 400);
  m_wndRateGauge.SetBaseNum(20, 10);
  m_wndRateGauge.SetShowText(TRUE, u"%.1f%%", FALSE);
  m_wndRateGauge.SetTextColour(talvoro::kPanelRed, talvoro::kPanelRed);
  m_wndRateGauge.SetPos(0);
  m_wndAmountGauge.SetFontSize(15, u"Arial");
  m_wndAmountGauge.SetRange(0, kOrderGaugeMax);
  m_wndAmountGauge.SetShowText(TRUE, u"%.0f만", FALSE);
  m_wndAmountGauge.SetTextColour(talvoro::kPanelRed, talvoro::kPanelRed);
  m_wndAmountGauge.SetPos(kOrderGaugeMax / 2);
  m_gauge.pos = kOrderGaugeMax / 2;

  // 5. The split status label and the notice.
  m_lblSplitStatus.SetFontSize(8).SetFontBold(FALSE).SetTextColor(talvoro::kPanelWhite).SetBkColor(talvoro::kPanelBlue);
  m_lblSplitStatus.FlashText(FALSE);
  m_crSplitShownText = m_crSplitText = talvoro::kPanelWhite;
  m_crSplitShownBack = m_crSplitBack = talvoro::kPanelBlue;
  SetItemText(IDC_ORDER_NOTICE_EDIT, kUsageNotice);

  // 6. The buttons.
  for (size_t i = 0; i < std::size(kButtons); ++i) {
    buttons[i]->SetIcon(static_cast<int>(kButtons[i].id == kOrderButton ? m_nOrderButtonIcon : kButtons[i].icon));
    buttons[i]->SetTooltipText(kButtons[i].tip);
    buttons[i]->SetFlat(kButtons[i].flat ? TRUE : FALSE, FALSE);
  }

  m_nShownOrderIcon = m_nOrderButtonIcon;

  // 7. The balance box and the font of the panel and its controls.
  CheckDlgButton(IDC_ORDER_SHOW_ACCOUNT_CHECK, m_bShowAccountInfo ? BST_CHECKED : BST_UNCHECKED);
  m_hPanelFont = ::CreateFont(11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, u"굴림");
  if (m_hPanelFont) {
    SetFont(m_hPanelFont, FALSE);
    SendMessageToDescendants(WM_SETFONT, reinterpret_cast<WPARAM>(m_hPanelFont), FALSE, FALSE);
  }
  // The labels keep fonts of their own (set after the panel's).
  SetModeLabel(nullptr, FALSE);
  SetServerTypeLabel(m_dwServerFlags, m_strServerLabel.empty() ? nullptr : m_strServerLabel.c_str());

  // 8. Stored positions; the price edit only for a limit price.
  ApplyUiPositions(1.5);
  if (CWnd* price = GetDlgItem(kPriceEdit)) price->EnableWindow(m_nPriceType != 3);
  return TRUE;
}

// ---- labels and gauges ------------------------------------------------------------------------------------

void COrderDlg::SetItemText(int id, const std::u16string& text) {
  if (!m_hWnd) return;
  if (HWND h = ::GetDlgItem(m_hWnd, id)) ::SetWindowText(h, text.c_str());
}

void COrderDlg::ApplyLabelLook(CLabel& label, const std::u16string& text, COLORREF fore, COLORREF back, bool flash,
                               bool bold, int size) {
  if (!label.m_hWnd) return;
  label.SetTextColor(fore).SetBkColor(back).SetFontBold(bold ? TRUE : FALSE);
  if (size > 0) label.SetFontSize(size);
  label.FlashText(flash ? TRUE : FALSE);
  label.SetText(text.c_str());
}

void COrderDlg::SetServerTypeLabel(DWORD flags, LPCTSTR text) {
  const talvoro::panel_label_s look = talvoro::ServerTypeLabel(flags, text);
  m_dwServerFlags = flags;
  m_strServerLabel = look.text;
  ApplyLabelLook(m_lblServer, look.text, look.text_color, look.back_color, look.flash, look.bold, look.size);
}

void COrderDlg::SetModeLabel(LPCTSTR text, BOOL simulation) {
  const talvoro::panel_label_s look = talvoro::ModeLabelLook(simulation != 0);
  m_bSimulationLook = simulation ? TRUE : FALSE;
  if (text) m_strModeLabel = text;
  ApplyLabelLook(m_lblMode, m_strModeLabel, look.text_color, look.back_color, look.flash, look.bold, look.size);
}

void COrderDlg::UpdateModeLabel() {
  const bool simulation = m_pView && m_pView->m_requests.m_bPriceSimulation;
  if (CWnd* order = GetDlgItem(kOrderButton)) order->EnableWindow(simulation ? FALSE : TRUE);
  SetModeLabel(simulation ? kSimulationText : u"", simulation ? TRUE : FALSE);
}

void COrderDlg::SetRateGauge(double rate) {
  const talvoro::panel_gauge_s g = talvoro::RateGaugeFor(rate);
  m_nRatePos = g.pos;
  m_crRateText = g.text;
  m_crRateBar = g.bar;
  if (!m_wndRateGauge.m_hWnd) return;
  m_wndRateGauge.SetTextColour(g.text, g.text);
  m_wndRateGauge.SetBarColour(g.bar);
  m_wndRateGauge.SetPos(g.pos);
}

void COrderDlg::SetAmountGauge(double amountWon) {
  m_gauge = OrderGaugeFor(amountWon);
  if (!m_wndAmountGauge.m_hWnd) return;
  m_wndAmountGauge.SetTextColour(m_gauge.text, m_gauge.text);
  m_wndAmountGauge.SetBarColour(m_gauge.bar);
  m_wndAmountGauge.SetPos(m_gauge.pos);
}

void COrderDlg::SetSmsInfoText(LPCTSTR text) {
  m_strSmsInfo = text ? text : u"";
  SetItemText(IDC_ORDER_SMS_EDIT, m_strSmsInfo);
}

void COrderDlg::SetStatusText(const std::u16string& text) {
  m_strStatus = text;
  SetSmsInfoText(text.c_str());
}

void COrderDlg::SetSplitAmount(int units10k) {
  m_nSplitAmount = units10k;
  SetOrderAmount(units10k);
}

// ---- accounts and the balance -----------------------------------------------------------------------------

int COrderDlg::SetAccountList(LPCTSTR accountList, TCHAR* accountOut, TCHAR* shortAccountOut, LPCTSTR userName,
                              const char* userId, LPCTSTR userName2) {
  m_strAccount.clear();
  m_arAccounts = talvoro::SplitAccountList(accountList);
  auto at = std::find(m_arAccounts.begin(), m_arAccounts.end(), m_strLastAccount);
  int selected = at != m_arAccounts.end() ? static_cast<int>(at - m_arAccounts.begin()) : -1;
  if (m_cmbAccounts.m_hWnd) {
    m_cmbAccounts.ResetContent();
    for (const std::u16string& a : m_arAccounts) m_cmbAccounts.AddString(a.c_str());
    if (selected >= 0) m_cmbAccounts.SetCurSel(selected);
  }
  m_strUserId = userId ? std::string(userId, strnlen(userId, 99)) : std::string();
  if (userName2) {
    m_strUserName = userName ? std::u16string(userName).substr(0, 99) : std::u16string();
    m_strUserName2 = std::u16string(userName2).substr(0, 99);
  } else {
    m_strUserName.clear();
    m_strUserName2.clear();
  }
  if (m_arAccounts.empty()) return 0;
  if (selected < 0) {
    selected = 0;
    if (m_cmbAccounts.m_hWnd) m_cmbAccounts.SetCurSel(0);
  }
  m_strAccount = m_arAccounts[static_cast<size_t>(selected)];
  CopyOut(accountOut, m_strAccount);
  CopyOut(shortAccountOut, talvoro::ShortAccountOf(m_strAccount));
  return static_cast<int>(m_arAccounts.size());
}

void COrderDlg::OnAccountChosen() {
  const int sel = m_cmbAccounts.m_hWnd ? m_cmbAccounts.GetCurSel() : -1;
  if (sel < 0 || static_cast<size_t>(sel) >= m_arAccounts.size()) {
    m_strAccount.clear();
    if (m_pView) {
      m_pView->PushCommand(6010, true);
      m_pView->PushCommand(6011, true);
    }
    return;
  }
  m_strAccount = m_arAccounts[static_cast<size_t>(sel)];
  m_strLastAccount = m_strAccount;
  platform::AppProfile().WriteProfileString(STOCK_ORDER_PROFILE_SECTION, ProfileKeyOf(kLastAccountKey).c_str(),
                                            m_strAccount.c_str());
  if (!m_pView) return;
  m_pView->ResetAccountState();
  m_pView->SetCurrentAccount(m_strAccount.c_str(), 1, 1, 1);
  m_pView->PushCommand(6019, true);
  m_pView->PushCommand(6020, true);
  if (m_pView->m_nAgc != 13) {
    m_pView->PushCommand(6010, true);
    m_pView->PushCommand(6011, true);
  }
}

void COrderDlg::ShowBalanceSummary(const balance_summary_s* balance, LPCTSTR missing, LPCTSTR extra) {
  const balance_summary_s b = balance ? *balance : balance_summary_s{};
  m_nDeposit = static_cast<int64_t>(b.deposit);
  m_nUnpaid = static_cast<int64_t>(b.unpaid);
  m_nWithdrawable = static_cast<int64_t>(b.withdrawable);
  SetItemText(IDC_ORDER_BALANCE_EDIT,
              talvoro::BalanceText(m_bShowAccountInfo != 0, b.deposit, b.unpaid, b.withdrawable, missing, true, extra));
}

void COrderDlg::OnShowAccountInfo() {
  m_bShowAccountInfo = IsDlgButtonChecked(IDC_ORDER_SHOW_ACCOUNT_CHECK) == BST_CHECKED;
  std::u16string missing;
  double deposit = 0, unpaid = 0, withdrawable = 0;
  if (m_pView) {
    deposit = m_pView->m_dDeposit;
    unpaid = m_pView->m_dUnpaidCash;
    withdrawable = m_pView->m_dWithdrawable;
    missing = m_pView->m_strMissingStocks;
  }
  SetItemText(IDC_ORDER_BALANCE_EDIT, talvoro::BalanceText(m_bShowAccountInfo != 0, deposit, unpaid, withdrawable,
                                                           missing.c_str(), false, nullptr));
  platform::AppProfile().WriteProfileInt(STOCK_ORDER_PROFILE_SECTION, ProfileKeyOf(kShowAccountKey).c_str(),
                                         m_bShowAccountInfo ? 1 : 0);
}

void COrderDlg::ClearOrderForm() {
  m_strAccount.clear();
  m_strLastAccount.clear();
  m_arAccounts.clear();
  if (m_cmbAccounts.m_hWnd) m_cmbAccounts.ResetContent();
  m_strUserId.clear();
  m_strUserName.clear();
  m_strUserName2.clear();
  m_nDeposit = m_nUnpaid = m_nWithdrawable = 0;
  m_strSmsInfo.clear();
  SetItemText(IDC_ORDER_SMS_EDIT, u"");
  SetItemText(IDC_ORDER_BALANCE_EDIT, u"");
}

// ---- messages, log and the selected stock ----------------------------------------------------------------

void COrderDlg::AddBrokerMessage(const std::u16string& /*screen*/, const std::u16string& /*requestName*/,
                                 const std::u16string& /*trCode*/, const std::u16string& message) {
  const int before = m_nBrokerMessages;
  if (!talvoro::AddBrokerMessageText(&m_strMessages, &m_nBrokerMessages, message)) return;
  if (!m_edtMessages.m_hWnd) return;
  if (m_nBrokerMessages < before || before == 0) {
    m_edtMessages.SetWindowText(m_strMessages.c_str());
  } else {
    const std::u16string line = m_strMessages.substr(m_strMessages.rfind(u'\n', m_strMessages.size() - 2) + 1);
    const int end = m_edtMessages.GetWindowTextLength();
    m_edtMessages.SetSel(end, end);
    m_edtMessages.ReplaceSel(line.c_str());
  }
  const int end = m_edtMessages.GetWindowTextLength();
  m_edtMessages.SetSel(end, end);
  m_edtMessages.SendMessage(EM_SCROLLCARET, 0, 0);
}

int COrderDlg::AddLogLine(const std::u16string& text) {
  if (!m_lstLog.m_hWnd) return -1;
  while (m_lstLog.GetCount() >= kLogLines) m_lstLog.DeleteString(0);
  const int at = m_lstLog.AddString(text.c_str());
  if (at >= 0) m_lstLog.SetCurSel(at);
  return at;
}

void COrderDlg::SelectStock(Stock_s* stock) {
  if (!stock) return;
  m_pOrderStock = stock;
  if (m_pView) m_pView->m_pSelectedStock = stock;
  ShowSelectedStock(TRUE);
}

void COrderDlg::ShowSelectedStock(BOOL showCodeName) {
  const Stock_s* stock = m_pOrderStock;
  if (!stock) return;
  m_strSelectedCode = std::u16string(stock->code).substr(0, 19);
  if (showCodeName) {
    SetFormText(kCodeEdit, m_strSelectedCode);
    SetFormText(kNameEdit, stock->name ? std::u16string(stock->name).substr(0, 59) : std::u16string());
  }
  m_dSelectedPrice = stock->price;
  const std::u16string price = talvoro::WonText(stock->price);
  SetFormText(kCurrentPriceEdit, price.substr(0, price.size() - 1));
}

// ---- keys, help pages, fold -------------------------------------------------------------------------------

int COrderDlg::HandleShortcutKey(UINT key) {
  const bool ctrl = KeyDown(VK_CONTROL), alt = KeyDown(VK_MENU);
  const HWND focus = ::GetFocus();
  const HWND code = m_hWnd ? ::GetDlgItem(m_hWnd, kCodeEdit) : nullptr;
  const talvoro::PanelShortcut action = talvoro::PanelShortcutFor(key, ctrl, alt, focus && focus == code);
  using S = talvoro::PanelShortcut;
  auto focusItem = [this](int id) {
    if (CWnd* item = GetDlgItem(id)) item->SetFocus();
  };
  switch (action) {
    case S::none:
      return 0;
    case S::search:
      OnSearchStock();
      break;
    case S::remote_page:
      if (m_pView) m_pView->OnRemoteControlPage();
      break;
    case S::side_buy:
    case S::side_sell:
      m_nOrderSide = action == S::side_buy ? 1 : 2;
      m_nSideIndex = m_nOrderSide - 1;
      SetSide(m_nOrderSide, TRUE);
      ApplyOrderButtonIcon();
      break;
    case S::focus_code:
      focusItem(kCodeEdit);
      break;
    case S::focus_qty:
      focusItem(kQtyEdit);
      break;
    case S::focus_price:
      focusItem(kPriceEdit);
      break;
    case S::focus_total:
      focusItem(kTotalEdit);
      break;
    case S::expert_groups:
      OnExpertGroups();
      break;
    case S::focus_order:
      focusItem(kOrderButton);
      break;
  }
  m_nLastShortcut = key;
  return 1;
}

BOOL COrderDlg::PreTranslateMessage(MSG* msg) {
  if (msg && (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) && m_hWnd &&
      (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd)) && HandleShortcutKey(static_cast<UINT>(msg->wParam)))
    return TRUE;
  return CDialog::PreTranslateMessage(msg);
}

void COrderDlg::ShowHelpPage(bool manual) {
  if (!m_pView || !m_pRunSetting) return;
  talvoro::help_page_query_s q;
  q.url = m_pView->WebApiUrl(manual ? u"bbs/list" : u"app/help");
  if (q.url.empty()) return;
  q.co = m_pRunSetting->site_idx;
  q.agc = m_pView->m_nAgc;
  q.gdp = m_pRunSetting->g_deployer_idx;
  q.deployer = m_pRunSetting->distributor_idx;
  if (m_pRunSetting->app_title) q.apk = platform::WideToUtf8(m_pRunSetting->app_title);
  if (m_pLoginInfo) {
    const uint32_t uidx = m_pLoginInfo->user_idx;
    q.uidx = static_cast<int32_t>(uidx);
    q.tk.assign(m_pLoginInfo->token, strnlen(m_pLoginInfo->token, sizeof m_pLoginInfo->token));
  }
  const std::string url = manual ? talvoro::HelpManualQuery(q) : talvoro::HelpNotesQuery(q);
  // The member token goes only to an https or loopback address.
  if (!q.tk.empty() && !talvoro::IsTrustedApiUrl(url)) {
    m_pView->AppendLogText(kInsecurePage, true);
    return;
  }
  m_pView->ShowServerPageWindow(kHelpTitle, url, kHelpPageSlot, false);
}

void COrderDlg::OnHelpNotes() { ShowHelpPage(false); }
void COrderDlg::OnHelpManual() { ShowHelpPage(true); }

void COrderDlg::OnExpertGroups() {
  if (m_pView) m_pView->ShowCafeForStock(TRUE, m_pOrderStock, m_nOrderSide, -1);
}

void COrderDlg::OnAccountPasswords() {
  if (m_pView) m_pView->ShowBrokerAccountWindow(1, 1);
}

void COrderDlg::ApplyOrderButtonIcon() {
  if (m_btnOrder.m_hWnd && m_nOrderButtonIcon != m_nShownOrderIcon) {
    m_nShownOrderIcon = m_nOrderButtonIcon;
    m_btnOrder.SetIcon(static_cast<int>(m_nOrderButtonIcon));
  }
}

int COrderDlg::GetFoldHeight(int margin, int setState, int* stateOut) {
  HWND box = m_hWnd ? ::GetDlgItem(m_hWnd, IDC_ORDER_FOLD_CHECK) : nullptr;
  if (!box) {
    if (stateOut) *stateOut = 0;
    return 0;
  }
  if (setState == 0 || setState == 1) {
    ::SendMessage(box, BM_SETCHECK, setState ? BST_CHECKED : BST_UNCHECKED, 0);
    m_bFold = setState ? TRUE : FALSE;
  }
  RECT r{};
  ::GetWindowRect(box, &r);
  POINT bottom{r.left, r.bottom};
  ::ScreenToClient(m_hWnd, &bottom);
  if (stateOut) *stateOut = ::SendMessage(box, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
  return margin + bottom.y;
}

void COrderDlg::OnFoldPanel() {
  int state = 0;
  const int height = GetFoldHeight(28, -1, &state);
  m_bFold = state ? TRUE : FALSE;
  if (m_pView) m_pView->SetPanelHeight(height, state);
}

// ---- stored positions -------------------------------------------------------------------------------------

int COrderDlg::ApplyUiPositions(double scale) {
  m_nUiPositionsApplied = 0;
  if (!m_pView || !m_hWnd) return 0;
  std::lock_guard<std::mutex> lock(m_pView->m_csDataDb);
  sqlite3* db = m_pView->m_pDataDb;
  if (!db) return 0;
  char sql[160];
  std::snprintf(sql, sizeof sql,
                "select ctrl_id,ctrl_pos from APP_UI_POS where app_idx=%d and site_idx=%d and "
                "scene_idx=%d",
                1, 1, IDD_STOCK_ORDER_DLG);
  sqlite3_stmt* rows = nullptr;
  // A missing table leaves the template's positions.
  if (sqlite3_prepare_v2(db, sql, -1, &rows, nullptr) != SQLITE_OK) {
    sqlite3_finalize(rows);
    return 0;
  }
  int moved = 0;
  while (sqlite3_step(rows) == SQLITE_ROW) {
    const sqlite3_int64 id = sqlite3_column_int64(rows, 0);
    const unsigned char* pos = sqlite3_column_text(rows, 1);
    if (id <= 0 || id > 0xFFFF || !pos) continue;
    talvoro::panel_box_s box;
    if (!talvoro::ScaledUiBox(reinterpret_cast<const char*>(pos), scale, &box)) continue;
    HWND control = ::GetDlgItem(m_hWnd, static_cast<int>(id));
    if (!control) continue;
    ::MoveWindow(control, box.x, box.y, box.w, box.h, TRUE);
    ++moved;
  }
  sqlite3_finalize(rows);
  m_nUiPositionsApplied = moved;
  return moved;
}

// ---- the window's messages --------------------------------------------------------------------------------

BOOL COrderDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  switch (id) {
    case IDC_ORDER_SHOW_ACCOUNT_CHECK:
      if (code == BN_CLICKED) OnShowAccountInfo();
      return TRUE;
    case IDC_ORDER_ACCOUNT_COMBO:
      if (code == CBN_SELCHANGE) OnAccountChosen();
      return TRUE;
    case IDC_ORDER_ACCOUNT_APPLY_BUTTON:
      if (code == BN_CLICKED) OnAccountChosen();
      return TRUE;
    case IDC_ORDER_ACCOUNT_PWD_BUTTON:
      if (code == BN_CLICKED) OnAccountPasswords();
      return TRUE;
    case IDC_ORDER_HELP_NOTES_BUTTON:
      if (code == BN_CLICKED) OnHelpNotes();
      return TRUE;
    case IDC_ORDER_HELP_MANUAL_BUTTON:
      if (code == BN_CLICKED) OnHelpManual();
      return TRUE;
    case IDC_ORDER_EXPERT_BUTTON:
      if (code == BN_CLICKED) OnExpertGroups();
      return TRUE;
    case IDC_ORDER_FOLD_CHECK:
      if (code == BN_CLICKED) OnFoldPanel();
      return TRUE;
    case kSearchButton:
      if (code == BN_CLICKED) OnSearchStock();
      return TRUE;
    case kOrderButton:
      if (code == BN_CLICKED) OnOrderButton();
      ApplySplitLook();
      return TRUE;
    case kCancelButton:
      if (code == BN_CLICKED) OnCancelOrder();
      ApplySplitLook();
      return TRUE;
    case kBuyRadio:
    case kSellRadio:
      if (code == BN_CLICKED) OnSideRadio();
      ApplyOrderButtonIcon();
      return TRUE;
    case kPriceTypeCombo:
      if (code == CBN_SELCHANGE) OnPriceTypeChanged();
      return TRUE;
    case kPresetsCombo:
      if (code == CBN_SELCHANGE) OnAmountPreset();
      return TRUE;
    case kTotalButton:
      if (code == BN_CLICKED) UpdateTotalAmount(1);
      return TRUE;
    default:
      break;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void COrderDlg::OnTimer(UINT_PTR id) {
  if (id != kPanelTimer) {
    CDialog::OnTimer(id);
    return;
  }
  if (m_pView && m_pView->m_pSelectedStock) SetRateGauge(m_pView->m_pSelectedStock->rate);
  ShowSelectedStock(FALSE);
  OnSplitTimer();
  ApplySplitLook();
  ApplyOrderButtonIcon();
}

void COrderDlg::ApplySplitLook() {
  if (!m_lblSplitStatus.m_hWnd || m_strSplitStatus.empty()) return;
  if (m_crSplitText == m_crSplitShownText && m_crSplitBack == m_crSplitShownBack && m_strSplitStatus == m_strSplitShown)
    return;
  m_crSplitShownText = m_crSplitText;
  m_crSplitShownBack = m_crSplitBack;
  m_strSplitShown = m_strSplitStatus;
  m_lblSplitStatus.SetTextColor(m_crSplitText).SetBkColor(m_crSplitBack);
  m_lblSplitStatus.SetText(m_strSplitStatus.c_str());
}

HBRUSH COrderDlg::OnCtlColor(HDC dc, CWnd* control, UINT kind) {
  HBRUSH brush = CDialog::OnCtlColor(dc, control, kind);
  if (!control || !control->m_hWnd) return brush;
  switch (::GetDlgCtrlID(control->m_hWnd)) {
    case kQtyEdit:
    case IDC_ORDER_QTY_TEXT:
    case kBuyRadio:
      ::SetTextColor(dc, talvoro::kPanelBlue);
      ::SetBkMode(dc, TRANSPARENT);
      break;
    case kTotalEdit:
    case IDC_ORDER_PRICE_TEXT:
    case kSellRadio:
      ::SetTextColor(dc, talvoro::kPanelRed);
      ::SetBkMode(dc, TRANSPARENT);
      break;
    case kTotalButton:
    case IDC_ORDER_FOLD_CHECK:
      ::SetTextColor(dc, talvoro::kPanelRed);
      break;
    default:
      break;
  }
  return brush;
}

void COrderDlg::OnSize(UINT type, int cx, int cy) {
  // Only the window updates are held while the size changes.
  ::SendMessage(m_hWnd, kWmSetRedraw, FALSE, 0);
  CDialog::OnSize(type, cx, cy);
  ::SendMessage(m_hWnd, kWmSetRedraw, TRUE, 0);
}

void COrderDlg::OnPaint() {
  if (!IsIconic(m_hWnd) || !m_hIcon) {
    CDialog::OnPaint();
    return;
  }
  PAINTSTRUCT ps{};
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  CRect client;
  GetClientRect(&client);
  ::DrawIcon(dc, (client.Width() - kIconSize + 1) / 2, (client.Height() - kIconSize + 1) / 2, m_hIcon);
  ::EndPaint(m_hWnd, &ps);
}

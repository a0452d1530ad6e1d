// The condition-search dialog's window: template 1181 with its combos,
// switch, buttons, status labels and the watch list 1135; the handlers of its
// controls and of the watch list's menu; the application-profile values; the
// teardown. The hits, the buyer and the search log have their own sources.
#include "real_add_dlg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "app_run_setting.h"
#include "broker/kh_open_api.h"
#include "broker/open_api_texts.h"
#include "choice_helpers.h"
#include "login_info.h"
#include "my_report_record.h"
#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "platform/fs/path.h"
#include "platform/sys/profile.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/loadimage.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/styles.h"
#include "real_add_window_rules.h"
#include "report_setup.h"
#include "stock_option.h"
#include "stock_view.h"
#include "stock_web_query.h"
#include "str_webapi.h"
#include "varnock/stock_records.h"
#include "view_services.h"

namespace {

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;
using platform::ui::MenuItemTemplate;
using platform::ui::MenuTemplate;

// ---- template 1181 (dialog units)
constexpr DWORD kCombo = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kText = WS_VISIBLE | SS_LEFT;
constexpr int kStaticId = -1;

const DialogItemTemplate kItems[] = {
    {WC_COMBOBOX, u"", IDC_REAL_MODE_COMBO, 2, 2, 96, 120, kCombo, 0},
    {WC_BUTTON, u"모니터링 ON", IDC_REAL_AUTO_BUY_CHECK, 102, 3, 62, 11, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {WC_STATIC, u"", IDC_REAL_STATUS_LABEL, 168, 3, 230, 11, kText | SS_CENTERIMAGE, 0},
    {WC_BUTTON, u"", IDC_REAL_RELOAD_BUTTON, 402, 2, 16, 13, kButton, 0},
    {WC_BUTTON, u"", IDC_REAL_DELETE_BUTTON, 420, 2, 16, 13, kButton, 0},
    {WC_BUTTON, u"설정", IDC_REAL_SETTINGS_BUTTON, 438, 2, 40, 13, kButton, 0},
    {WC_STATIC, u"종목 한도", kStaticId, 2, 19, 32, 10, kText, 0},
    {WC_COMBOBOX, u"", IDC_REAL_ITEM_LIMIT_COMBO, 36, 17, 52, 160, kCombo, 0},
    {WC_STATIC, u"1일 한도", kStaticId, 92, 19, 30, 10, kText, 0},
    {WC_COMBOBOX, u"", IDC_REAL_DAY_LIMIT_COMBO, 124, 17, 56, 160, kCombo, 0},
    {WC_STATIC, u"DLL", kStaticId, 184, 19, 16, 10, kText, 0},
    {WC_COMBOBOX, u"", IDC_REAL_MODULE_COMBO, 202, 17, 90, 120, kCombo, 0},
    {WC_STATIC, u"", IDC_REAL_BOUGHT_TEXT, 296, 19, 80, 10, kText, 0},
    {WC_STATIC, u"", IDC_REAL_RELOAD_TEXT, 380, 19, 98, 10, kText, 0},
    {WC_STATIC, u"", IDC_REAL_COUNT_TEXT, 2, 31, 130, 9, kText, 0},
    {WC_STATIC, u"", IDC_REAL_NOTICE_LABEL, 136, 31, 342, 9, kText, 0},
};
const DialogTemplate kTemplate = {WS_CHILD | DS_CONTROL | DS_SETFONT,  0, 0, 0, 480, 200, u"", u"굴림", 9, kItems,
                                  static_cast<UINT>(std::size(kItems))};
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_STOCK_REAL_ADD_DLG), &kTemplate,
                                                       sizeof kTemplate);

// ---- menu 1189: the holdings grid's popup "Order" at position 4, the
// watch list's and the other grids' popup "Order-10" at position 10
const MenuItemTemplate kMenuItems[] = {
    {MF_POPUP, 0, u"Order-0"},
    {MF_STRING | MF_END, 0, u""},
    {MF_POPUP, 0, u"Order-1"},
    {MF_STRING | MF_END, 0, u""},
    {MF_POPUP, 0, u"Order-2"},
    {MF_STRING | MF_END, 0, u""},
    {MF_POPUP, 0, u"Order-3"},
    {MF_STRING | MF_END, 0, u""},
    {MF_POPUP, 0, u"Order"},
    {MF_STRING, 3184, u"△최저익절(+) (선택): -2% 하향 (수익률 10%이상만 변경. ★권장★)"},
    {MF_STRING, 3187, u"△최저익절(+) (선택): 3% 설정(약세장, 수익률대비 자동 조정)"},
    {MF_STRING, 3188, u"▲최저익절(+) (선택): 5% 설정(강세장, 수익률대비 자동 조정)"},
    {MF_STRING, 3201, u"▲최저익절(+) (선택): 7.5% 설정(강세장, 수익률대비 자동 조정)"},
    {MF_STRING, 3199, u"↑최저익절(+) (선택): 10% 설정(강세장, 수익률대비 자동 조정)"},
    {MF_STRING, 3198, u"↑▲최저익절(+) (선택): 50% 설정(강세장 - 중기 종목)"},
    {MF_STRING, 3203, u"↑↑최저익절(+) (선택): 100% 설정(강세장 - 장기 종목)"},
    {MF_STRING, 3204, u"↑↑↑최저익절(+) (선택): 200% 설정(강세장 - 초장기 종목)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 3185, u"▽손절(-) (선택): -3% 하향 (수익률 대비 -80% 까지 조정. 주의필요)"},
    {MF_STRING, 3189, u"▽손절(-) (선택): -5% 하향 (수익률 -80% 까지 조정. 주의필요)"},
    {MF_STRING, 3202, u"▽손절(-) (선택): -7.5% 하향 (수익률 -80% 까지 조정. 주의필요)"},
    {MF_STRING, 3200, u"↓손절(-) (선택): -10% 하향 (수익률 -80% 까지 조정. 주의필요)"},
    {MF_STRING, 3186, u"▼손절(-) 전체 해제 (전체 손절 안 함. 개별종목 직접 입력가능)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 3190, u"★전체 100% 전량매도 설정"},
    {MF_STRING, 3191, u"☆전체 95%만 매도 설정 (5% 남김)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 1219, u"종목 -> 자동 매도(Auto Sell) 등록/해제 - 특허출원한 A.I.스탑-로스"},
    {MF_STRING, 1220, u"전체 잔고 종목 -> 자동 매도(Auto Sell) 등록(전체 50만원씩 분할 매도)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, IDM_REAL_BUY, u"매수 (&Buy)"},
    {MF_STRING, IDM_REAL_SELL, u"매도 (&Sell)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, IDM_REAL_RECOMMEND_BUY, u"종목 매수 (&Buy) 추천 - 카페 멤버에게 공유"},
    {MF_STRING, IDM_REAL_RECOMMEND_SELL, u"종목 매도 (&Sell) 추천 - 카페 멤버에게 공유"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, IDM_REAL_ADD_WATCH, u"감시 종목으로 등록 (&Auto Buy)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, IDM_REAL_OTHER_ACCOUNT1, u"타계좌 모니터링 종목으로 설정 - 권장 (스탑로스 문자 수신)"},
    {MF_STRING, IDM_REAL_OTHER_ACCOUNT2, u"타계좌 모니터링 종목에서 해제"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, IDM_REAL_STOCK_INFO, u"종목 정보 조회 (네이버 사이트 이동)"},
    {MF_POPUP, 0, u"Order-5"},
    {MF_STRING | MF_END, 0, u""},
    {MF_POPUP, 0, u"Order-6"},
    {MF_STRING | MF_END, 0, u""},
    {MF_POPUP, 0, u"Order-7"},
    {MF_STRING | MF_END, 0, u""},
    {MF_POPUP, 0, u"Order-8"},
    {MF_STRING | MF_END, 0, u""},
    {MF_POPUP, 0, u"Order-9"},
    {MF_STRING | MF_END, 0, u""},
    {MF_POPUP, 0, u"Order-10"},
    {MF_STRING, IDM_REAL_BUY, u"&1. 매수 (Buy)"},
    {MF_STRING, IDM_REAL_SELL, u"&2. 매도 (Sell)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, IDM_REAL_RECOMMEND_BUY, u"&3. 종목 매수 (Buy) 추천 - 카페 멤버에게 공유"},
    {MF_STRING, IDM_REAL_RECOMMEND_SELL, u"&4. 종목 매도 (Sell) 추천 - 카페 멤버에게 공유"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, IDM_REAL_ADD_WATCH, u"&5. 감시 종목으로 등록 (Auto Buy)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, IDM_REAL_OTHER_ACCOUNT1, u"&6. 타계좌 모니터링 종목으로 설정 - 권장 (스탑로스 문자 수신)"},
    {MF_STRING, IDM_REAL_OTHER_ACCOUNT2, u"&7. 타계좌 모니터링 종목에서 해제"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, IDM_REAL_STOCK_INFO, u"&8. 종목 정보 조회 (네이버 사이트 이동)"},
    // The expert group window's popups: 13 the group menu, 14 a
    // recommendation row, 15 a watch-list row (the price ranges).
    {MF_POPUP, 0, u"Order-11"},
    {MF_STRING | MF_END, 0, u""},
    {MF_POPUP, 0, u"Order-12"},
    {MF_STRING | MF_END, 0, u""},
    {MF_POPUP, 0, u"Cafe"},
    {MF_STRING, 10011, u"카페 가입하기"},
    {MF_STRING, 1107, u"카페 개설하기(주식 전문가)"},
    {MF_STRING, 3168, u"카페 종목 관리(주식 전문가)"},
    {MF_STRING, 10012, u"카페 관리 (관리자용)"},
    {MF_STRING, 10010, u"사용자 추가 (관리자용)"},
    {MF_STRING | MF_END, 10009, u"직원 추가 (관리자용)"},
    {MF_POPUP, 0, u"CafeStock"},
    {MF_STRING, 3418, u"1. 추천 문자(&SMS) 송신 (여러개 선택 권장)"},
    {MF_STRING, 3419, u"2. 전체 추천현황 카톡메시지 생성"},
    {MF_STRING, 3420, u"3. 전체 추천 종목, 시세 감시 켜기(ON)"},
    {MF_STRING, 623, u"&4. 매수 (Buy)"},
    {MF_STRING | MF_END, 565, u"&5. 종목 정보 조회 (웹 사이트 이동)"},
    {MF_POPUP | MF_END, 0, u"CafeRange"},
    {MF_STRING, 3431, u"&1. 가격 구간 설정 (+1 ~ +3%, -4 ~ -6%) 상승,하락구간 모두 매수"},
    {MF_STRING, 3434, u"&2. 가격 구간 설정 (+3 ~ +5%, -3 ~ -5%) 상승,하락구간 모두  매수"},
    {MF_STRING, 3430, u"&3. 가격 구간 설정 (+2 ~ +4%, +8 ~ +10%) 상승구간 매수"},
    {MF_STRING, 3432, u"&4. 가격 구간 설정 (+3 ~ +5%, +8 ~ +10%) 상승구간 매수"},
    {MF_STRING, 3433, u"&5. 가격 구간 설정 (-3 ~ -5%, -8 ~ -10%) 하락구간 매수"},
    {MF_STRING | MF_END, 565, u"&6. 종목 정보 조회 (웹 사이트 이동)"},
};
const MenuTemplate kMenu = {kMenuItems, static_cast<UINT>(std::size(kMenuItems))};
const platform::ResourceRegistration kMenuResource(RT_MENU, MAKEINTRESOURCE(IDR_REAL_ADD_MENU), &kMenu, sizeof kMenu);
constexpr int kMenuPosition = 10;

// ---- icons: the dialog (198) and the three buttons
const unsigned char kIcon164[] = {
    137, 80,  78,  71,  13,  10,  26,  10,  0,   0,   0,   13,  73,  72,  68,  82,  0,   0,   0,   16,  0,
    0,   0,   16,  8,   6,   0,   0,   0,   31,  243, 255, 97,  0,   0,   0,   69,  73,  68,  65,  84,  120,
    218, 99,  96,  160, 21,  144, 155, 166, 241, 31,  25,  147, 173, 145, 36,  131, 8,   105, 198, 107, 24,
    33,  91,  136, 54,  128, 172, 48,  33,  198, 143, 120, 213, 144, 98,  0,   233, 166, 35,  169, 97,  32,
    203, 121, 164, 198, 63,  49,  234, 40,  242, 6,   209, 97,  65,  179, 212, 72,  251, 204, 68,  42,  0,
    0,   199, 245, 161, 110, 16,  206, 91,  236, 0,   0,   0,   0,   73,  69,  78,  68,  174, 66,  96,  130,
};
const unsigned char kIcon147[] = {
    137, 80,  78,  71,  13, 10,  26,  10,  0,   0,   0,   13,  73,  72,  68,  82,  0,   0,   0,   16,  0,
    0,   0,   16,  8,   6,  0,   0,   0,   31,  243, 255, 97,  0,   0,   0,   64,  73,  68,  65,  84,  120,
    218, 99,  96,  24,  52, 224, 146, 156, 220, 127, 16,  38,  91,  29,  76,  2,   159, 33,  4,   213, 224,
    83,  64,  140, 5,   56, 21,  18,  173, 25,  155, 6,   146, 53,  227, 50,  132, 236, 88,  161, 138, 237,
    100, 251, 159, 42,  49, 64,  149, 52,  64,  148, 26,  138, 147, 242, 128, 1,   0,   156, 198, 131, 65,
    158, 166, 81,  115, 0,  0,   0,   0,   73,  69,  78,  68,  174, 66,  96,  130,
};
const unsigned char kIcon3302[] = {
    137, 80,  78, 71,  13,  10,  26,  10, 0,   0,   0,   13,  73, 72, 68,  82,  0,   0,   0,   16, 0,
    0,   0,   16, 8,   6,   0,   0,   0,  31,  243, 255, 97,  0,  0,  0,   48,  73,  68,  65,  84, 120,
    218, 99,  96, 160, 37,  136, 138, 74, 249, 15,  194, 244, 51, 0,  166, 129, 16,  30,  34,  6,  144,
    34,  199, 64, 140, 45,  120, 213, 80, 108, 0,   197, 94,  24, 70, 209, 56,  240, 121, 129, 28, 0,
    0,   58,  38, 208, 253, 229, 70,  36, 82,  0,   0,   0,   0,  73, 69,  78,  68,  174, 66,  96, 130,
};
const unsigned char kIcon198[] = {
    137, 80, 78,  71,  13,  10, 26,  10,  0,   0,   0,  13,  73,  72,  68,  82,  0,   0,   0,   16,  0,   0,   0,
    16,  8,  6,   0,   0,   0,  31,  243, 255, 97,  0,  0,   0,   80,  73,  68,  65,  84,  120, 218, 99,  96,  160,
    6,   16, 209, 232, 249, 79, 14,  70,  49,  64,  35, 234, 14,  73,  120, 96,  12,  248, 127, 71,  3,   140, 201,
    50,  0,  166, 153, 44,  3,  208, 53,  147, 100, 0,  186, 70,  146, 12,  192, 165, 153, 40,  3,   240, 105, 38,
    104, 0,  33,  205, 56,  13, 192, 22,  88,  68,  27, 64,  138, 102, 188, 6,   144, 157, 18,  41,  202, 76,  148,
    0,   0,  213, 57,  192, 68, 81,  189, 91,  205, 0,  0,   0,   0,   73,  69,  78,  68,  174, 66,  96,  130,
};
const platform::ResourceRegistration kIconResource198(RT_GROUP_ICON, MAKEINTRESOURCE(IDI_REAL_ADD_DLG), kIcon198,
                                                      sizeof kIcon198);
const platform::ResourceRegistration kIconResource164(RT_GROUP_ICON, MAKEINTRESOURCE(IDI_REAL_RELOAD), kIcon164,
                                                      sizeof kIcon164);
const platform::ResourceRegistration kIconResource147(RT_GROUP_ICON, MAKEINTRESOURCE(IDI_REAL_DELETE), kIcon147,
                                                      sizeof kIcon147);
const platform::ResourceRegistration kIconResource3302(RT_GROUP_ICON, MAKEINTRESOURCE(IDI_REAL_SETTINGS), kIcon3302,
                                                       sizeof kIcon3302);

constexpr char16_t kReloadTip[] = u"조건 검색 목록을 새로 고칩니다.\n(다소 시간이 걸릴 수 있습니다)";
constexpr char16_t kDeleteTip[] = u"조건 검색 결과를 삭제 합니다.";
constexpr char16_t kNotice[] =
    u"※프로그램 오조작/버그 등으로 발생한 손해의 책임은 개발자에게 있지 않습니다.충분히 숙지하시고 사용 부탁드립니다";
constexpr char16_t kDeleteQuestion[] =
    u"현재까지 수신된 검색 결과를 삭제할까요?\n삭제된 목록은 재검출될때 목록에 다시 표시됩니다\n\n현재 수신된 종목을 "
    u"매수하지 "
    u"않으려면, 꼭 삭제를 권장합니다.\n\n검출 종목을 삭제할까요?";
constexpr char16_t kReloadQuestion[] =
    u"조건검색식을 증권사 서버에 다시 설정할까요?\n모든 조건검색식 종목 수신이 중지후, 다시 시작됩니다.\n(최대 1분이 "
    u"소요될 "
    u"수 있습니다)\n\n서버에 다시 설정할까요?(권장)";
constexpr char16_t kWatchLimitText[] = u"감시 종목은 %d개까지 등록 가능합니다.";
constexpr char16_t kWatchAddQuestion[] =
    u"%s(%s)종목을 감시 종목으로 추가할까요?\n%d개까지 등록 가능합니다.\n\n감시 종목으로 추가할까요?";
constexpr char16_t kAddFailed[] = u"추가하지 못했습니다";
constexpr char16_t kError[] = u"ERROR";
constexpr char16_t kQuestion[] = u"QUESTION";
constexpr char16_t kModeKey[] = u"Stock-AutoBuyType";
constexpr char16_t kItemLimitKey[] = u"Stock-AutoBuyMoneyItem";
constexpr char16_t kDayLimitKey[] = u"Stock-AutoBuyMoneyTotalQuota";

// The monitored stocks the watch list may add.
constexpr int kMaxMonitored = 30;
// The list's place: the client area below the top 70 pixels.
constexpr int kListTop = 70;
// Timer 1 (the buyer's step) and timer 112 (the reload countdown).
constexpr UINT_PTR kBuyerTimer = 1;
constexpr UINT kBuyerTimerMs = 500;
constexpr UINT_PTR kReloadTimer = 112;
constexpr UINT kReloadTimerMs = 1000;
// Watch-list columns: the condition, the monitored check, the cell buttons,
// the code, the name, the row's note and the current price.
constexpr int kColumnCode = 6;
constexpr int kColumnName = 7;
constexpr int kColumnNote = 8;
constexpr int kColumnWatch = 9;
constexpr int kColumnButtons = 7;
constexpr int kColumnPrice = 42;

// The drag-icon query and the size of the icon drawn when minimized.
constexpr UINT kQueryDragIcon = 0x0037;
constexpr int kIconSize = 32;
// Longest text of label 1268.
constexpr size_t kStatusChars = 200;
constexpr char16_t kInsecurePage[] = u"카페 추천: 보안 연결(https)이 아닌 주소에는 열지 않습니다.";

HICON LoadIconResource(UINT id, int size) {
  HINSTANCE module = ::AfxFindResourceHandle(MAKEINTRESOURCE(id), RT_GROUP_ICON);
  return static_cast<HICON>(::LoadImage(module, MAKEINTRESOURCE(id), IMAGE_ICON, size, size, LR_SHARED));
}

// A cell of a watch-list row: through the row's typed values when it is a
// record of the framework, else its caption.
std::u16string CellText(CXTPReportRecord* record, int column) {
  if (!record) return {};
  if (auto* row = dynamic_cast<CMyReportRecordBase*>(record)) return std::u16string(row->GetTextValue(column));
  CXTPReportRecordItem* item = record->GetItem(column);
  return item ? std::u16string(item->GetCaption().GetString()) : std::u16string();
}

double CellNumber(CXTPReportRecord* record, int column) {
  if (!record) return 0;
  if (auto* row = dynamic_cast<CMyReportRecordBase*>(record)) return row->GetNumberValue(column);
  std::string digits;
  for (char c : platform::WideToUtf8(CellText(record, column)))
    if (c != ',') digits += c;
  return std::strtod(digits.c_str(), nullptr);
}

}  // namespace

CRealAddDlg::CRealAddDlg() = default;

CRealAddDlg::CRealAddDlg(CWnd* parent, CStockView* view, app_run_setting_s* runSetting, login_info_s* loginInfo,
                         stock_option_s* option, CKHOpenAPI* openApi, int screenNo)
    : CRealAddDlg() {
  m_pParentWnd = parent;
  m_pView = view;
  m_pRunSetting = runSetting;
  m_pLoginInfo = loginInfo;
  m_pStockOption = option;
  m_pOpenApi = openApi;
  FormatT(m_szScreenNo, std::size(m_szScreenNo), u"%04d", screenNo > 0 ? screenNo : 9999);
  ComputeLimits();
}

CRealAddDlg::~CRealAddDlg() {
  StopWorker();
  CloseLogFile();
  if (m_hWnd) DestroyWindow();
  if (m_hMenu) ::DestroyMenu(m_hMenu);
  m_hMenu = nullptr;
}

// ---- creation ---------------------------------------------------------------------------------------------

BOOL CRealAddDlg::CreateHidden(CWnd* parent) {
  m_bMayShow = FALSE;
  if (!m_pParentWnd) m_pParentWnd = parent;
  const DialogTemplate* tmpl = platform::ui::FindDialogTemplate(IDD_STOCK_REAL_ADD_DLG);
  if (!CreateIndirect(tmpl ? tmpl : &kTemplate, parent) || !m_hWnd) return FALSE;
  return TRUE;
}

int CRealAddDlg::OnCreate(LPCREATESTRUCT cs) {
  const int result = CDialog::OnCreate(cs);
  if (result == -1) return -1;
  if (!m_hMenu)
    m_hMenu = ::LoadMenu(::AfxFindResourceHandle(MAKEINTRESOURCE(IDR_REAL_ADD_MENU), RT_MENU), IDR_REAL_ADD_MENU);
  return result;
}

void CRealAddDlg::ComputeLimits() {
  if (!m_pStockOption) return;
  m_llItemLimitWon = static_cast<int64_t>(m_pStockOption->max_buy_money_a_item) * 10000;
  m_llDayLimitWon = static_cast<int64_t>(m_pStockOption->max_buy_money_a_day) * 10000;
}

void CRealAddDlg::SetMode(int32_t mode) { m_nBuyMode = mode >= 0 && mode <= 3 ? mode : 0; }

BOOL CRealAddDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // 1. Icons, limits, the mode from the profile.
  m_hIcon = LoadIconResource(IDI_REAL_ADD_DLG, 16);
  if (m_hIcon) {
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
  }
  ComputeLimits();
  if (m_pView)
    SetMode(static_cast<int32_t>(platform::AppProfile().GetProfileInt(
        STOCK_PROFILE_SECTION, m_pView->ProfileKey(kModeKey).c_str(), m_nBuyMode)));

  m_cmbMode.SubclassDlgItem(IDC_REAL_MODE_COMBO, this);
  m_cmbItemLimit.SubclassDlgItem(IDC_REAL_ITEM_LIMIT_COMBO, this);
  m_cmbDayLimit.SubclassDlgItem(IDC_REAL_DAY_LIMIT_COMBO, this);
  m_cmbModule.SubclassDlgItem(IDC_REAL_MODULE_COMBO, this);
  if (m_pView) m_pView->FillStrategyModuleCombo(&m_cmbModule);
  m_wndAutoBuy.SubclassDlgItem(IDC_REAL_AUTO_BUY_CHECK, this);
  m_btnReload.SubclassDlgItem(IDC_REAL_RELOAD_BUTTON, this);
  m_btnDelete.SubclassDlgItem(IDC_REAL_DELETE_BUTTON, this);
  m_btnSettings.SubclassDlgItem(IDC_REAL_SETTINGS_BUTTON, this);
  m_lblStatus.SubclassDlgItem(IDC_REAL_STATUS_LABEL, this);
  m_lblNotice.SubclassDlgItem(IDC_REAL_NOTICE_LABEL, this);

  // 2. The form by the view's auto-trade permission.
  EnableControls(m_bAutoTradeAllowed);

  // 3. The limit combos.
  GfxComboBoxResetConstraints(&m_cmbItemLimit, talvoro::kRealAddItemLimitItems, nullptr,
                              m_pStockOption ? m_pStockOption->max_buy_money_a_item : 0, nullptr, nullptr, FALSE);
  GfxComboBoxResetConstraints(&m_cmbDayLimit, talvoro::kRealAddDayLimitItems, nullptr,
                              m_pStockOption ? m_pStockOption->max_buy_money_a_day : 0, nullptr, nullptr, FALSE);

  // 4. The watch list.
  CRect client;
  GetClientRect(&client);
  const RECT rect{0, kListTop, client.Width(), std::max<LONG>(kListTop, client.Height())};
  GfxInitReportCtrl2(&m_wndReport, rect, this, IDC_REAL_WATCH_LIST, 0x800000, 1, 0, 0, 1, 0, 0, -1, -1, 0,
                     talvoro::kRealAddWatchColumns, 80, u';', 1, 0, 1);
  if (m_wndReport.m_hWnd) {
    m_wndReport.SetPlusMinusColumn(10, 22, 1, 1);
    m_wndReport.SetColumnVisibleWithRange(11, 14, -1, 0, 0);
  }

  // 5. Buttons and the switch (off at every start).
  m_btnReload.SetIcon(IDI_REAL_RELOAD);
  m_btnReload.SetTooltipText(kReloadTip);
  m_btnDelete.SetIcon(IDI_REAL_DELETE);
  m_btnDelete.SetTooltipText(kDeleteTip);
  m_btnSettings.SetIcon(IDI_REAL_SETTINGS);
  SetAutoBuyCheck(0);

  // 6. The labels.
  m_lblStatus.SetFontSize(8).SetFontBold(FALSE).SetTextColor(RGB(255, 255, 255)).SetBkColor(RGB(0, 0, 255));
  m_lblStatus.FlashText(IsAutoBuyOn() ? TRUE : FALSE);
  m_lblNotice.SetFontSize(7).SetText(kNotice);

  // 7. The order screen and price type, the status.
  FormatT(m_szOrderScreenNo, std::size(m_szOrderScreenNo), u"%04d", 8888);
  if (m_pView) m_pView->GetMarketPriceTypeText(m_szOrderPriceType);
  UpdateStatus(TRUE);

  // 8. The dialog font for the dialog and its children, the layout, timer 1.
  m_hDlgFont = ::CreateFont(11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, u"굴림");
  if (m_hDlgFont) {
    SetFont(m_hDlgFont, FALSE);
    SendMessageToDescendants(WM_SETFONT, reinterpret_cast<WPARAM>(m_hDlgFont), FALSE, FALSE);
  }
  LayoutList();
  SetTimer(kBuyerTimer, kBuyerTimerMs);
  return TRUE;
}

void CRealAddDlg::Show(BOOL show) {
  m_bMayShow = show ? TRUE : FALSE;
  if (m_hWnd) ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// ---- the form and the status ------------------------------------------------------------------------------

void CRealAddDlg::EnableControls(BOOL enabled) {
  m_bAutoTradeAllowed = enabled ? TRUE : FALSE;
  if (!m_hWnd) return;
  if (CWnd* check = GetDlgItem(IDC_REAL_AUTO_BUY_CHECK)) {
    check->SetWindowText(talvoro::RealAddCheckCaption(m_nBuyMode, enabled));
    check->EnableWindow(enabled);
  }
  for (UINT id : {IDC_REAL_ITEM_LIMIT_COMBO, IDC_REAL_DAY_LIMIT_COMBO, IDC_REAL_RELOAD_BUTTON, IDC_REAL_DELETE_BUTTON})
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enabled);
  if (m_cmbMode.m_hWnd)
    GfxComboBoxResetConstraints(&m_cmbMode, enabled ? talvoro::kRealAddModeItems : talvoro::kRealAddMonitorModeItems,
                                nullptr, m_nBuyMode, nullptr, nullptr, FALSE);
}

talvoro::real_add_status_input_s CRealAddDlg::StatusInput() {
  talvoro::real_add_status_input_s in;
  in.mode = m_nBuyMode;
  in.auto_buy_on = IsAutoBuyOn();
  if (m_pStockOption) {
    in.buy_on_all_eq_on = m_pStockOption->buy_on_all_eq_on;
    for (int number : m_pStockOption->buy_eq_num) in.active_buy_conditions += number > 0 ? 1 : 0;
  }
  if (m_pView) in.registered_conditions = m_pView->m_nStartedBuySearches;
  if (m_pView) {
    if (in.mode == 1) m_pView->GetMyStockSummary(&in.my_stock_summary);
  }
  in.strategy_output = m_nStrategyOut;
  return in;
}

void CRealAddDlg::UpdateStatus(BOOL withColors) {
  const talvoro::real_add_status_s status = talvoro::RealAddStatus(StatusInput());
  std::u16string text = status.text;
  if (text.size() > kStatusChars) text.resize(kStatusChars);
  if (text != m_strLastStatus) {
    m_strLastStatus = text;
    if (m_lblStatus.m_hWnd) m_lblStatus.SetText(text.c_str());
  }
  if (withColors) {
    m_crStatusText = status.text_color;
    m_crStatusBack = status.back_color;
    if (m_lblStatus.m_hWnd) m_lblStatus.SetTextColor(m_crStatusText).SetBkColor(m_crStatusBack);
  }
  if (!m_hWnd) return;
  SetDlgItemText(IDC_REAL_RELOAD_TEXT, talvoro::RealAddReloadText(m_nReloadRemainMs).c_str());
  const int boughtCount = m_pView ? m_pView->m_nAutoBoughtToday : 0;
  SetDlgItemText(IDC_REAL_COUNT_TEXT,
                 talvoro::RealAddCountText(boughtCount, m_pStockOption ? m_pStockOption->auto_buy_item_cnt_max : 0,
                                           m_pStockOption ? m_pStockOption->split_buy_unit : 0)
                     .c_str());
  SetDlgItemText(
      IDC_REAL_BOUGHT_TEXT,
      talvoro::RealAddBoughtText(m_pView ? static_cast<double>(m_pView->m_llTodayBoughtWon.load()) : 0).c_str());
}

void CRealAddDlg::RefreshStatus() { UpdateStatus(FALSE); }

void CRealAddDlg::SyncOptionControls() {
  if (!m_pStockOption) return;
  if (m_cmbItemLimit.m_hWnd) GfxComboBoxSetCurSelByValue(&m_cmbItemLimit, m_pStockOption->max_buy_money_a_item);
  if (m_cmbDayLimit.m_hWnd) GfxComboBoxSetCurSelByValue(&m_cmbDayLimit, m_pStockOption->max_buy_money_a_day);
}

void CRealAddDlg::SetAutoBuyCheck(int32_t state) {
  SetAutoBuy(state ? 1 : 0);
  if (m_wndAutoBuy.m_hWnd) m_wndAutoBuy.SetCheck(state ? 1 : 0);
}

void CRealAddDlg::SaveSettings() {
  if (!m_pView) return;
  platform::AppProfile().WriteProfileInt(STOCK_PROFILE_SECTION, m_pView->ProfileKey(kModeKey).c_str(), m_nBuyMode);
}

// ---- the condition reload ---------------------------------------------------------------------------------

int CRealAddDlg::ReloadConditionsIfDue() {
  const uint32_t now = static_cast<uint32_t>(GetTickCount());
  m_nReloadRemainMs = std::min(talvoro::RealAddReloadRemaining(now, m_dwReloadTick), talvoro::kRealAddReloadSpacingMs);
  if (!talvoro::RealAddReloadDue(now, m_dwReloadTick)) return 0;
  m_dwReloadTick = now;
  const int result = m_pOpenApi ? static_cast<int>(m_pOpenApi->GetConditionLoad()) : 0;
  if (result == 1) m_nReloadRemainMs = 0;
  return result;
}

void CRealAddDlg::OnReloadTimer() {
  const uint32_t now = static_cast<uint32_t>(GetTickCount());
  m_nReloadRemainMs = talvoro::RealAddReloadRemaining(now, m_dwReloadTick);
  if (talvoro::RealAddReloadDue(now, m_dwReloadTick) && ReloadConditionsIfDue() != 0) {
    KillTimer(kReloadTimer);
    m_nReloadTimer = 0;
  }
  UpdateStatus(FALSE);
}

// ---- the window's messages --------------------------------------------------------------------------------

void CRealAddDlg::LayoutList() {
  if (!m_wndReport.m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  m_wndReport.MoveWindow(0, kListTop, client.Width(), std::max(0, client.Height() - kListTop), TRUE);
}

void CRealAddDlg::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  LayoutList();
}

void CRealAddDlg::OnPaint() {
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

HBRUSH CRealAddDlg::OnCtlColor(HDC dc, CWnd* control, UINT kind) {
  HBRUSH brush = CDialog::OnCtlColor(dc, control, kind);
  if (control && control->m_hWnd && ::GetDlgCtrlID(control->m_hWnd) == IDC_REAL_AUTO_BUY_CHECK)
    ::SetTextColor(dc, RGB(255, 0, 0));
  return brush;
}

void CRealAddDlg::OnWindowPosChanging(WINDOWPOS* pos) {
  if (pos && !m_bMayShow) pos->flags &= ~static_cast<UINT>(SWP_SHOWWINDOW);
  CDialog::OnWindowPosChanging(pos);
}

void CRealAddDlg::OnWindowPosChanged(WINDOWPOS* pos) {
  CDialog::OnWindowPosChanged(pos);
  if (pos && (pos->flags & SWP_SHOWWINDOW)) SyncOptionControls();
}

LRESULT CRealAddDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == kReloadTimer) {
    OnReloadTimer();
    return 0;
  }
  if (message == kQueryDragIcon) return reinterpret_cast<LRESULT>(m_hIcon);
  return CDialog::WindowProc(message, wParam, lParam);
}

BOOL CRealAddDlg::DestroyWindow() {
  SaveSettings();
  // The buyer's worker is stopped and joined: a worker still stepping after
  // a fixed wait would touch the freed maps.
  StopWorker();
  if (m_pOpenApi && ::IsWindow(m_pOpenApi->m_hWnd)) m_pOpenApi->SetRealRemove(u"ALL", u"ALL");
  ClearHits(TRUE);
  CloseLogFile();
  const BOOL destroyed = m_hWnd ? CDialog::DestroyWindow() : FALSE;
  // The font goes once no child can paint with it.
  if (m_hDlgFont) ::DeleteObject(m_hDlgFont);
  m_hDlgFont = nullptr;
  return destroyed;
}

// ---- commands ---------------------------------------------------------------------------------------------

BOOL CRealAddDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (OnWindowCommand(LOWORD(wParam), HIWORD(wParam))) return TRUE;
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CRealAddDlg::OnWindowCommand(UINT id, UINT code) {
  switch (id) {
    case IDC_REAL_AUTO_BUY_CHECK:
      if (code != BN_CLICKED) return FALSE;
      OnAutoBuyCheck();
      return TRUE;
    case IDC_REAL_DELETE_BUTTON:
      if (code != BN_CLICKED) return FALSE;
      OnDeleteHits();
      return TRUE;
    case IDC_REAL_RELOAD_BUTTON:
      if (code != BN_CLICKED) return FALSE;
      OnReloadConditions();
      return TRUE;
    case IDC_REAL_SETTINGS_BUTTON:
      if (code != BN_CLICKED) return FALSE;
      if (m_pView) {
        if (m_nBuyMode == 0)
          m_pView->ShowStockCfgDialog(TRUE);
        else
          m_pView->ShowCafeForStock(TRUE, nullptr, 1, 1);
      }
      return TRUE;
    case IDC_REAL_ITEM_LIMIT_COMBO:
    case IDC_REAL_DAY_LIMIT_COMBO:
      if (code != CBN_SELCHANGE) return FALSE;
      OnLimitSelected(id);
      return TRUE;
    case IDC_REAL_MODE_COMBO:
      if (code != CBN_SELCHANGE) return FALSE;
      SetMode(GfxComboBoxGetCurValue(&m_cmbMode, m_nBuyMode));
      m_nRestartWalk = 1;
      if (CWnd* check = GetDlgItem(IDC_REAL_AUTO_BUY_CHECK))
        check->SetWindowText(talvoro::RealAddCheckCaption(m_nBuyMode, m_bAutoTradeAllowed));
      UpdateStatus(TRUE);
      return TRUE;
    case IDC_REAL_MODULE_COMBO:
      if (code != CBN_SELCHANGE) return FALSE;
      if (m_pView) {
        const int sel = m_cmbModule.GetCurSel();
        if (sel >= 0) m_pView->LoadStrategyModule(m_cmbModule.GetLBText(sel).c_str());
      }
      UpdateStatus(TRUE);
      return TRUE;
    case IDM_REAL_BUY:
    case IDM_REAL_SELL:
    case IDM_REAL_RECOMMEND_BUY:
    case IDM_REAL_RECOMMEND_SELL:
    case IDM_REAL_ADD_WATCH:
    case IDM_REAL_STOCK_INFO:
    case IDM_REAL_OTHER_ACCOUNT1:
    case IDM_REAL_OTHER_ACCOUNT2:
      OnMenuCommand(id);
      return TRUE;
    default:
      return FALSE;
  }
}

void CRealAddDlg::OnLimitSelected(UINT id) {
  if (!m_pStockOption) return;
  const bool item = id == IDC_REAL_ITEM_LIMIT_COMBO;
  CComboBox& combo = item ? m_cmbItemLimit : m_cmbDayLimit;
  const int value =
      GfxComboBoxGetCurValue(&combo, item ? m_pStockOption->max_buy_money_a_item : m_pStockOption->max_buy_money_a_day);
  if (item)
    m_pStockOption->max_buy_money_a_item = value;
  else
    m_pStockOption->max_buy_money_a_day = value;
  ComputeLimits();
  m_pStockOption->changed = 1;
  if (m_pView)
    platform::AppProfile().WriteProfileInt(STOCK_PROFILE_SECTION,
                                           m_pView->ProfileKey(item ? kItemLimitKey : kDayLimitKey).c_str(), value);
  UpdateStatus(TRUE);
}

void CRealAddDlg::ShowMessage(const std::u16string& text, const char16_t* caption, UINT type) {
  ::MessageBox(m_hWnd, text.c_str(), caption, type | MB_SETFOREGROUND);
}

bool CRealAddDlg::Ask(const std::u16string& text) {
  return ::MessageBox(m_hWnd, text.c_str(), kQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CRealAddDlg::OnAutoBuyCheck() {
  const BOOL checked = m_wndAutoBuy.m_hWnd && m_wndAutoBuy.GetCheck() ? TRUE : FALSE;
  int32_t state = 0;
  if (!checked) {
    if (m_pView) m_pView->SetMonitorStock(nullptr, 0);
  } else if (m_pStockOption) {
    stock_option_s& option = *m_pStockOption;
    // The condition mode counts today's buys first (the limits and the marks).
    if (m_nBuyMode == 0 && m_pView) m_pView->LoadTodayOrders(1, &m_strTodayBoughtCodes, &m_nTodayBoughtCount);
    const std::u16string buyText = talvoro::RealAddActiveConditions(option.buy_eq_names, option.buy_eq_num, 4);
    const std::u16string sellText = talvoro::RealAddActiveConditions(option.sell_eq_names, option.sell_eq_num, 2);
    if (option.auto_buy_item_cnt_max < 1) option.auto_buy_item_cnt_max = 1;
    int active = 0;
    for (int n : option.buy_eq_num) active += n > 0 ? 1 : 0;
    for (int n : option.sell_eq_num) active += n > 0 ? 1 : 0;
    std::u16string summary;
    const int monitored = m_pView ? m_pView->GetMyStockSummary(&summary) : 0;
    const int names = static_cast<int>(m_mapConditionNames.size());
    const std::u16string error = talvoro::RealAddSwitchError(m_nBuyMode, names, active, monitored);
    if (!error.empty()) {
      m_wndAutoBuy.SetCheck(0);
      if (m_nBuyMode == 1 && m_pView) m_pView->ShowCafeForStock(TRUE, nullptr, 1, -1);
      ShowMessage(error, kError, MB_ICONERROR);
    } else {
      const std::u16string userName = m_pView ? m_pView->m_strBrokerUserName : std::u16string();
      const int customer = m_pLoginInfo ? static_cast<int>(m_pLoginInfo->user_idx) : 0;
      if (Ask(talvoro::RealAddSwitchQuestion(m_nBuyMode, userName, customer, option, buyText, sellText, summary)))
        state = 1;
      else
        m_wndAutoBuy.SetCheck(0);
    }
  }
  SetAutoBuy(state);
  if (m_lblStatus.m_hWnd) {
    m_lblStatus.FlashText(state ? TRUE : FALSE);
    m_lblStatus.SetTextColor(RGB(255, 255, 255)).SetBkColor(RGB(0, 0, 255));
  }
  UpdateStatus(FALSE);
}

bool CRealAddDlg::BrokerModuleMissing() {
  if (m_pOpenApi && m_pOpenApi->GetControl()) return false;
  GfxAskOpenApiDownload(this);
  return true;
}

void CRealAddDlg::ClearHits(BOOL conditionMaps) {
  if (conditionMaps) {
    if (m_pView) m_pView->Lock();
    m_mapConditionNames.clear();
    m_mapConditionNumbers.clear();
    if (m_pView) m_pView->Unlock();
  }
  // The rows forget their stocks and leave the list; the hit map and the hit
  // text are emptied.
  ClearHitMap();
  if (m_pView) m_pView->Lock();
  // The walk stands at the end of the (empty) map.
  m_nWalkIndex = 0;
  m_strWalkCode.clear();
  if (m_pView) m_pView->Unlock();
}

void CRealAddDlg::OnDeleteHits() {
  if (BrokerModuleMissing()) return;
  if (!Ask(kDeleteQuestion)) return;
  if (m_pView) m_pView->SetConditionBusy(1);
  ClearHits(FALSE);
  if (m_pView) m_pView->SetConditionBusy(0);
  PauseAutoBuy();
  UpdateStatus(FALSE);
}

void CRealAddDlg::OnReloadConditions() {
  if (BrokerModuleMissing()) return;
  if (!Ask(kReloadQuestion)) return;
  if (m_pView) m_pView->StopConditionSearches();
  ClearHits(TRUE);
  PauseAutoBuy();
  if (!m_nReloadTimer) m_nReloadTimer = SetTimer(kReloadTimer, kReloadTimerMs);
  UpdateStatus(FALSE);
}

// ---- the watch list ---------------------------------------------------------------------------------------

BOOL CRealAddDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* nm = reinterpret_cast<const NMHDR*>(lParam);
  if (!nm || nm->idFrom != IDC_REAL_WATCH_LIST) return CDialog::OnNotify(wParam, lParam, result);
  if (nm->code == NM_RCLICK) {
    const auto* item = reinterpret_cast<const XTP_NM_REPORTRECORDITEM*>(lParam);
    if (item->pRow && item->pRow->GetRecord()) OnListRightClick(item->pRow->GetRecord(), item->pt);
  } else if (nm->code == XTP_NM_REPORT_CHECKED) {
    const auto* item = reinterpret_cast<const XTP_NM_REPORTRECORDITEM*>(lParam);
    if (item->pColumn && item->pColumn->GetItemIndex() == kColumnWatch && item->pRow)
      OnWatchCheck(item->pRow->GetRecord());
  } else if (nm->code == XTP_NM_REPORT_ITEMBUTTONCLICK) {
    const auto* item = reinterpret_cast<const XTP_NM_REPORTITEMCONTROL*>(lParam);
    if (item->pColumn && item->pColumn->GetItemIndex() == kColumnButtons && item->pRow && item->pItemControl)
      OnCellButton(item->pRow->GetRecord(), item->pItemControl->GetIconIndex() == 0 ? 0 : 1);
  } else {
    return CDialog::OnNotify(wParam, lParam, result);
  }
  if (result) *result = 0;
  return TRUE;
}

void CRealAddDlg::RememberRow(CXTPReportRecord* record) {
  m_strMenuCode = CellText(record, kColumnCode);
  m_strMenuName = CellText(record, kColumnName);
  m_strMenuNote = CellText(record, kColumnNote);
  m_dMenuPrice = CellNumber(record, kColumnPrice);
}

void CRealAddDlg::OnListRightClick(CXTPReportRecord* record, POINT screen) {
  RememberRow(record);
  if (!m_hMenu) return;
  HMENU popup = ::GetSubMenu(m_hMenu, kMenuPosition);
  if (!popup) return;
  const UINT inCafe = m_nCafeNumber > 0 ? MF_ENABLED : MF_GRAYED;
  ::EnableMenuItem(popup, IDM_REAL_RECOMMEND_BUY, MF_BYCOMMAND | inCafe);
  ::EnableMenuItem(popup, IDM_REAL_RECOMMEND_SELL, MF_BYCOMMAND | inCafe);
  ::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, 0, m_hWnd, nullptr);
}

void CRealAddDlg::FillOrderPanel(Stock_s* stock) {
  if (!m_pView || !stock || !m_pView->m_pOrderDlg) return;
  m_pView->m_pOrderDlg->SelectStock(stock);
  m_pView->ShowOrderPanel(TRUE);
}

Stock_s* CRealAddDlg::MenuStock() {
  if (!m_pView || m_strMenuCode.empty()) return nullptr;
  return m_pView->m_stocks.FindStock(m_strMenuCode.c_str());
}

void CRealAddDlg::OnMenuCommand(UINT id) {
  if (!m_pView) return;
  switch (id) {
    case IDM_REAL_BUY:
    case IDM_REAL_SELL:
      if (Stock_s* stock = MenuStock()) FillOrderPanel(stock);
      break;
    case IDM_REAL_RECOMMEND_BUY:
    case IDM_REAL_RECOMMEND_SELL:
      Recommend(id == IDM_REAL_RECOMMEND_BUY ? 1 : 2);
      break;
    case IDM_REAL_ADD_WATCH:
      if (Stock_s* stock = MenuStock(); stock && m_pView->AddMyStock(stock, 1, 0, 0, 0, 1, 1))
        m_pView->ShowCafeDialog(TRUE, 1, 1);
      else
        ShowMessage(kAddFailed, kError, MB_ICONERROR);
      break;
    case IDM_REAL_STOCK_INFO:
      m_pView->OpenStockInfoPage(2, m_strMenuCode.c_str(), 0);
      break;
    default:  // other-account monitoring: nothing here
      break;
  }
}

void CRealAddDlg::Recommend(int buyOrSell) {
  if (!m_pView || m_nCafeNumber <= 0 || !m_pRunSetting || !m_pRunSetting->web_api_url) return;
  char url[2048] = {};
  StrMakeScriptApiUrl(url, m_pRunSetting->web_api_url, u"stock/cafe_rec_list", m_pRunSetting->server_script_type,
                      nullptr, nullptr, nullptr);
  if (!url[0]) return;
  talvoro::real_add_recommend_s r;
  r.url = url;
  r.cafe = m_nCafeNumber;
  r.buy_or_sell = buyOrSell;
  r.code = m_strMenuCode;
  r.co = m_pView->m_nServerCo;
  r.agc = m_pView->m_nAgc;
  r.gdp = m_pRunSetting->g_deployer_idx;
  r.deployer = m_pRunSetting->distributor_idx;
  r.uidx = m_pView->m_nServerUidx;
  r.tk = m_pView->m_strServerToken;
  r.price = m_dMenuPrice;
  r.uid2 = m_pView->m_strBrokerUserId;
  r.name = m_strMenuName;
  // The token goes only to an https or loopback address.
  if (!r.tk.empty() && !talvoro::IsTrustedApiUrl(r.url)) {
    m_pView->AppendLogText(kInsecurePage, true);
    return;
  }
  m_pView->ShowServerPage(talvoro::RealAddRecommendTitle(buyOrSell), talvoro::RealAddRecommendUrl(r), 0);
}

void CRealAddDlg::OnWatchCheck(CXTPReportRecord* record) {
  if (!m_pView) return;
  RememberRow(record);
  if (static_cast<int>(m_pView->m_stocks.Monitored().size()) >= kMaxMonitored) {
    ShowMessage(platform::StrFormatT(kWatchLimitText, kMaxMonitored), kError, MB_ICONERROR);
    return;
  }
  if (!Ask(platform::StrFormatT(kWatchAddQuestion, m_strMenuName.c_str(), m_strMenuCode.c_str(), kMaxMonitored)))
    return;
  if (Stock_s* stock = MenuStock(); stock && m_pView->AddMyStock(stock, 1, 0, 0, 0, 1, 1))
    m_pView->ShowCafeDialog(TRUE, 1, 1);
  else
    ShowMessage(kAddFailed, kError, MB_ICONERROR);
}

void CRealAddDlg::OnCellButton(CXTPReportRecord* record, int button) {
  if (!m_pView) return;
  RememberRow(record);
  if (button == 0) {
    m_pView->OpenStockInfoPage(0, m_strMenuCode.c_str(), 0);
    return;
  }
  if (Stock_s* stock = MenuStock()) FillOrderPanel(stock);
}

void CRealAddDlg::SetAutoBuy(int32_t on) {
  m_nAutoBuyOn = on;
  if (m_wndAutoBuy.m_hWnd) m_wndAutoBuy.SetCheck(on ? 1 : 0);
}

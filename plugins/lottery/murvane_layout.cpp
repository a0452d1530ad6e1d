// The generator view's form template, its toolbar and its layout.
#include "murvane_dlg.h"

#include <algorithm>

#include "report_setup.h"

#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/view.h"

namespace murvane {
namespace {

constexpr DWORD kV = WS_VISIBLE;
constexpr DWORD kTab = WS_TABSTOP;
constexpr DWORD kPush = BS_PUSHBUTTON | BS_MULTILINE | kTab | kV;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | kTab | kV;
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | kTab | kV;
constexpr DWORD kNumEdit = ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | kTab | kV;
constexpr DWORD kCombo = CBS_DROPDOWNLIST | WS_VSCROLL | kTab | kV;
constexpr DWORD kList = LBS_NOTIFY | WS_BORDER | WS_VSCROLL | kTab | kV;
constexpr DWORD kLabel = SS_LEFT | kV;
constexpr DWORD kSpin = UDS_ARROWKEYS | UDS_SETBUDDYINT | kV;

// Form 3007 in dialog units: the upper tab (games text, past draws, excluded
// games) takes the top-left corner, group 1059 the top right with the number
// list, the generator column and the printing column; the lower tab (bet list,
// web page, detected numbers) takes the full width below the group. The row of
// controls along the lower tab's top edge is placed by OnSize.
const platform::ui::DialogItemTemplate kItems[] = {
    {WC_BUTTON, u"번호 추출", IDC_LOTTO_GROUP, 140, 14, 265, 218, BS_GROUPBOX | kV, 0},
    // games text (shown in the upper tab's first page)
    {WC_EDIT, u"", IDC_LOTTO_GAMES, 4, 32, 132, 196,
     ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | kTab | kV, 0},
    // number column
    {WC_LISTBOX, u"", IDC_LOTTO_NUM_LIST, 143, 22, 60, 150, kList | LBS_EXTENDEDSEL, 0},
    {WC_LISTBOX, u"", IDC_LOTTO_LIST_3014, 143, 174, 60, 12, kList, 0},
    {WC_LISTBOX, u"", IDC_LOTTO_LIST_3028, 143, 188, 60, 12, kList, 0},
    // generator column
    {WC_COMBOBOX, u"", IDC_LOTTO_KIND, 206, 22, 98, 100, kCombo, 0},
    {WC_COMBOBOX, u"", IDC_LOTTO_MODULE, 206, 36, 98, 100, kCombo, 0},
    {WC_EDIT, u"1", IDC_LOTTO_START_NUM, 206, 50, 18, 12, kNumEdit, 0},
    {WC_EDIT, u"45", IDC_LOTTO_END_NUM, 226, 50, 18, 12, kNumEdit, 0},
    {WC_EDIT, u"6", IDC_LOTTO_EXTRACT_CNT, 246, 50, 14, 12, kNumEdit, 0},
    {WC_EDIT, u"5", IDC_LOTTO_MIN_HITS, 262, 50, 20, 12, kNumEdit, 0},
    {WC_EDIT, u"", IDC_LOTTO_EDIT_1063, 284, 50, 20, 12, kEdit, 0},
    {WC_EDIT, u"30", IDC_LOTTO_GAME_COUNT, 206, 64, 30, 12, kEdit, 0},
    {UPDOWN_CLASS, u"", IDC_LOTTO_COUNT_SPIN, 236, 64, 9, 12, kSpin, 0},
    {WC_EDIT, u"0", IDC_LOTTO_LINE_COUNT, 247, 64, 24, 12, kNumEdit, 0},
    {WC_EDIT, u"0.0", IDC_LOTTO_AMOUNT, 273, 64, 31, 12, kEdit, 0},
    {WC_EDIT, u"20", IDC_LOTTO_OPTION1, 206, 78, 22, 12, kNumEdit, 0},
    {WC_EDIT, u"15", IDC_LOTTO_OPTION2, 231, 78, 22, 12, kNumEdit, 0},
    {WC_EDIT, u"3", IDC_LOTTO_OPTION3, 256, 78, 22, 12, kNumEdit, 0},
    {WC_EDIT, u"0", IDC_LOTTO_OPTION4, 281, 78, 23, 12, kNumEdit, 0},
    {WC_COMBOBOX, u"", IDC_LOTTO_MATCH_EXCLUDE, 206, 92, 62, 80, kCombo, 0},
    {UPDOWN_CLASS, u"", IDC_LOTTO_SPIN_3035, 270, 92, 9, 12, kSpin, 0},
    {WC_STATIC, u"", IDC_LOTTO_CHECKED_CNT, 281, 93, 23, 10, kLabel, 0},
    {WC_BUTTON, u"랜덤2", IDC_LOTTO_RANDOM_MODE2, 206, 106, 32, 10, kCheck, 0},
    {WC_BUTTON, u"홀짝", IDC_LOTTO_ODD_COMBINE, 240, 106, 30, 10, kCheck, 0},
    {WC_BUTTON, u"3개부터", IDC_LOTTO_SHOW_FROM3, 272, 106, 32, 10, kCheck, 0},
    {WC_BUTTON, u"로또/게임 번호\n랜덤 생성 (강추)", IDC_LOTTO_GENERATE, 206, 118, 98, 22, kPush, 0},
    {WC_BUTTON, u"조합하기", IDC_LOTTO_COMBINE, 206, 142, 48, 18, kPush, 0},
    {WC_BUTTON, u"리셋", IDC_LOTTO_RESET, 256, 142, 48, 18, kPush, 0},
    {WC_BUTTON, u"파일\n열기", IDC_LOTTO_OPEN_FILE, 206, 162, 48, 18, kPush, 0},
    {WC_BUTTON, u"파일\n저장", IDC_LOTTO_SAVE_FILE, 256, 162, 48, 18, kPush, 0},
    {WC_BUTTON, u"임시저장", IDC_LOTTO_SAVE_SERVER, 206, 182, 46, 16, kPush, 0},
    {WC_BUTTON, u"당첨.F", IDC_LOTTO_UPLOAD_EXCEL, 254, 182, 24, 16, kPush, 0},
    {WC_BUTTON, u"당첨.T", IDC_LOTTO_UPLOAD_WIN, 280, 182, 24, 16, kPush, 0},
    // printing column
    {WC_BUTTON, u"로또 번호\n인쇄", IDC_LOTTO_PRINT_NUMS, 307, 22, 46, 20, kPush, 0},
    {WC_BUTTON, u"인쇄\n환경 설정", IDC_LOTTO_PRINT_SETTINGS, 355, 22, 48, 20, kPush, 0},
    {WC_BUTTON, u"시험 인쇄\n(간격확인)", IDC_LOTTO_TEST_SPACING, 307, 44, 46, 20, kPush, 0},
    {WC_BUTTON, u"시험 인쇄\n(첫게임)", IDC_LOTTO_TEST_FIRST, 355, 44, 48, 20, kPush, 0},
    {WC_BUTTON, u"인쇄 간격\n미리보기", IDC_LOTTO_PREVIEW_SPACING, 307, 66, 46, 20, kPush, 0},
    {WC_BUTTON, u"쿠폰번호\n인쇄", IDC_LOTTO_COUPONS, 355, 66, 48, 20, kPush, 0},
    {WC_BUTTON, u"명함\n인쇄", IDC_LOTTO_NAME_CARDS, 307, 88, 30, 16, kPush, 0},
    {WC_BUTTON, u"번호\n저장", IDC_LOTTO_SAVE_NUMS, 339, 88, 30, 16, kPush, 0},
    {WC_BUTTON, u"권장 프린터 구매", IDC_LOTTO_BUY_PRINTER, 371, 88, 32, 16, kPush, 0},
    {WC_COMBOBOX, u"", IDC_LOTTO_PRINTERS, 307, 106, 96, 80, kCombo, 0},
    {WC_COMBOBOX, u"", IDC_LOTTO_COLOUR, 307, 120, 46, 80, kCombo | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 0},
    {WC_EDIT, u"1", IDC_LOTTO_FROM_PAGE, 355, 120, 22, 12, kEdit, 0},
    {WC_EDIT, u"-1", IDC_LOTTO_TO_PAGE, 379, 120, 24, 12, kEdit, 0},
    {WC_EDIT, u"0", IDC_LOTTO_CUR_DRAW, 307, 134, 30, 12, kNumEdit, 0},
    {WC_EDIT, u"", IDC_LOTTO_NICKNAME, 339, 134, 64, 12, kEdit, 0},
    {WC_EDIT, u"", IDC_LOTTO_AD_TEXT, 307, 148, 96, 22,
     ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_BORDER | kTab | kV, 0},
    {WC_EDIT, u"", IDC_LOTTO_AD_RESULT, 307, 172, 96, 14, ES_MULTILINE | ES_READONLY | WS_BORDER | kV, 0},
    {WC_BUTTON, u"자동 배율 계산", IDC_LOTTO_AUTO_SCALE, 307, 188, 30, 10, kCheck, 0},
    {WC_BUTTON, u"인쇄 미리보기", IDC_LOTTO_PRINT_PREVIEW, 339, 188, 30, 10, kCheck, 0},
    {WC_BUTTON, u"영문", IDC_LOTTO_SWAP_NAME, 371, 188, 16, 10, kCheck, 0},
    {WC_BUTTON, u"광고", IDC_LOTTO_PRINT_AD, 389, 188, 14, 10, kCheck, 0},
    // bottom strip of the group
    {WC_EDIT, u"", IDC_LOTTO_CHECKED_NUMS, 143, 202, 161, 12, kEdit, 0},
    {WC_EDIT, u"", IDC_LOTTO_LATEST_NUMS, 307, 202, 96, 12, kEdit | ES_READONLY, 0},
    {WC_STATIC, u"", IDC_LOTTO_STATE, 143, 217, 60, 10, kLabel, 0},
    {PROGRESS_CLASS, u"", IDC_LOTTO_PROGRESS, 206, 217, 60, 10, kV, 0},
    {WC_STATIC, u"", IDC_LOTTO_EXCEL_FILE, 268, 216, 80, 12, kLabel, 0},  // replaced by the browse edit
    {WC_STATIC, u"MURVANE", IDC_LOTTO_LINK, 350, 217, 30, 10, kLabel | SS_NOTIFY, 0},
    {WC_STATIC, u"", IDC_LOTTO_LOGO, 382, 216, 21, 12, SS_NOTIFY | kV, 0},
    {WC_EDIT, u"", IDC_LOTTO_SHOP_TEL, 143, 229, 1, 1, ES_AUTOHSCROLL, 0},  // hidden
    // the lower tab's top-edge row
    {WC_COMBOBOX, u"", IDC_LOTTO_RESULT_COMBO, 100, 236, 130, 112, kCombo, 0},
    {WC_BUTTON, u"조회", IDC_LOTTO_REFRESH_LOG, 233, 236, 25, 12, kPush, 0},
    {WC_BUTTON, u"전체", IDC_LOTTO_SHOW_ALL, 261, 236, 25, 12, kPush, 0},
    {WC_BUTTON, u"분석 즉시", IDC_LOTTO_ANALYSE_AT_ONCE, 289, 236, 35, 12, kCheck, 0},
    {WC_BUTTON, u"3등이상만", IDC_LOTTO_RANK3_ONLY, 327, 236, 40, 12, kCheck, 0},
    {WC_BUTTON, u"내 번호만", IDC_LOTTO_ONLY_MINE, 370, 236, 35, 12, kCheck, 0},
    {WC_BUTTON, u"분석", IDC_LOTTO_ANALYSE, 100, 250, 30, 12, kPush, 0},
    {WC_EDIT, u"", IDC_LOTTO_WIN_NUMS, 133, 250, 50, 12, kEdit, 0},
    {WC_BUTTON, u"검색", IDC_LOTTO_SEARCH, 186, 250, 25, 12, kPush, 0},
};
const platform::ui::DialogTemplate kForm = {WS_CHILD, 0, 0, 0, 405, 335, u"", nullptr, 0, kItems,
                                            sizeof kItems / sizeof kItems[0]};
const platform::ResourceRegistration kFormResource(RT_DIALOG, MAKEINTRESOURCE(IDD_MURVANE_FORM), &kForm,
                                                   sizeof kForm);

// Toolbar 3500 (version 1, 16x16 buttons, item count, then the commands; 0 is
// a separator): print is the view's; the others have no handler here.
const WORD kToolbar[] = {1, 16, 16, 5, ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW, 0,
                         ID_FILE_PAGE_SETUP};
const platform::ResourceRegistration kToolbarResource(RT_TOOLBAR, MAKEINTRESOURCE(IDR_LOTTO_TOOLBAR), kToolbar,
                                                      sizeof kToolbar);

// Column definitions of the five reports.
const char16_t kPastDrawColumns[] = u":?;회차:-40;당첨번호(1등):120;보너스번호:-25;추첨일;";
const char16_t kExcludedColumns[] = u":?;No:24;중복 번호(제외됨):135;일치:-30;회차:-30;제외 이유:180";
const char16_t kDetectedColumns[] =
    u":?;No:25;당첨 번호:85;Page:30;행:30;일치수:30;당첨금:50;당첨금(5등제외):50;설명:40";
const char16_t kNumCountColumns[] = u":?;숫자:-30;검출수:-42;조합:30;비고:-30;";
const char16_t kBetListColumns[] =
    u":?;No:25;배팅일;회차:-40;배팅/추첨 번호:300;추첨번호:?;배팅수:-50;인쇄:25;후보숫자;후보군검증;멤버/닉네임;"
    u"1등당첨금:>85;1등당첨:-50;2등당첨:-50;3등당첨:-50;4등당첨:-50;5등당첨:-50;총당첨예상금:>85;"
    u"총당첨(5등제외):>85;";

// The lower tab's top-edge row: id and width, 5 pixels apart, from 200 pixels
// right of the tab's left edge, 23 pixels high.
struct RowItem {
  int id;
  int width;
};
constexpr RowItem kLowerTabRow[] = {{IDC_LOTTO_RESULT_COMBO, 260}, {IDC_LOTTO_REFRESH_LOG, 50},
                                    {IDC_LOTTO_SHOW_ALL, 50},      {IDC_LOTTO_ANALYSE_AT_ONCE, 70},
                                    {IDC_LOTTO_RANK3_ONLY, 80},    {IDC_LOTTO_ONLY_MINE, 70},
                                    {IDC_LOTTO_ANALYSE, 60},       {IDC_LOTTO_WIN_NUMS, 100},
                                    {IDC_LOTTO_SEARCH, 50}};
constexpr int kRowOffset = 200;
constexpr int kRowHeight = 23;
constexpr int kRowGap = 5;
constexpr int kResultDropHeight = 223;

CRect ChildRect(HWND parent, HWND child) {
  RECT r{};
  ::GetWindowRect(child, &r);
  POINT a{r.left, r.top}, b{r.right, r.bottom};
  ::ScreenToClient(parent, &a);
  ::ScreenToClient(parent, &b);
  return CRect(a.x, a.y, b.x, b.y);
}

bool MakeReport(CMyReportCtrl& report, const CRect& rect, CWnd* parent, UINT id, const char16_t* columns) {
  return GfxInitReportCtrl2(&report, rect, parent, id, 0, 0, 0, 0, 1, 0, 0, -1, -1, 0, columns, 80, u';', 1, 0, 0) ==
             1 &&
         report.GetSafeHwnd();
}

}  // namespace

CRect CMurvaneDlg::TabPageRect(CXTPTabControl& tab) const {
  if (!tab.GetSafeHwnd()) return CRect();
  const CRect outer = ChildRect(m_hWnd, tab.GetSafeHwnd());
  CRect page = tab.GetPageRect();
  page.OffsetRect(outer.left, outer.top);
  return page;
}

void CMurvaneDlg::CreateTabsAndReports() {
  if (m_tabUpper.GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  // The group box of the number controls decides both tabs.
  CRect group(client.right, 0, client.right, client.bottom / 2);
  if (HWND g = ::GetDlgItem(m_hWnd, IDC_LOTTO_GROUP)) group = ChildRect(m_hWnd, g);
  const CRect upper(0, 0, std::max<int>(group.left, 0), std::max<int>(group.bottom, 0));
  const CRect lower(0, group.bottom + 1, client.right, std::max<int>(client.bottom, group.bottom + 1));
  m_tabUpper.Create(WS_CHILD | WS_VISIBLE, upper, this, IDC_LOTTO_UPPER_TAB);
  m_tabLower.Create(WS_CHILD | WS_VISIBLE, lower, this, IDC_LOTTO_LOWER_TAB);

  // The pages are the view's own children over the tabs' page areas, so that
  // their notifications come to the view and their ids stay the view's.
  const CRect upperPage = TabPageRect(m_tabUpper);
  const CRect lowerPage = TabPageRect(m_tabLower);
  MakeReport(m_reportDraws, upperPage, this, IDC_LOTTO_PAST_DRAWS, kPastDrawColumns);
  MakeReport(m_reportExcluded, upperPage, this, IDC_LOTTO_EXCLUDED, kExcludedColumns);
  MakeReport(m_reportDetected, lowerPage, this, IDC_LOTTO_EXCLUDED, kDetectedColumns);
  MakeReport(m_reportBets, lowerPage, this, IDC_LOTTO_BET_LIST, kBetListColumns);
  // The number counts lie over the candidate list, which is hidden.
  if (HWND list = ::GetDlgItem(m_hWnd, IDC_LOTTO_NUM_LIST)) {
    const CRect r = ChildRect(m_hWnd, list);
    ::ShowWindow(list, SW_HIDE);
    if (MakeReport(m_reportNums, r, this, IDC_LOTTO_NUM_REPORT, kNumCountColumns)) {
      m_reportNums.ShowWindow(SW_SHOWNA);
      FillNumberList();
    }
  }

  if (m_tabLower.GetSafeHwnd()) {
    m_tabLower.InsertItem(0, u"배팅 목록");
    m_tabLower.InsertItem(1, u"웹 화면");
    m_tabLower.InsertItem(2, u"검출된 번호");
  }
  if (m_tabUpper.GetSafeHwnd()) {
    m_tabUpper.InsertItem(0, u"새 번호");
    m_tabUpper.InsertItem(1, u"당첨 번호");
    m_tabUpper.InsertItem(2, u"제외");
  }
  LayoutTabPages();
  ShowTabPages();
}

HWND CMurvaneDlg::TabPage(int tab, int index) const {
  if (tab == IDC_LOTTO_UPPER_TAB) {
    switch (index) {
      case 0: return m_editGames.GetSafeHwnd();
      case 1: return m_reportDraws.GetSafeHwnd();
      case 2: return m_reportExcluded.GetSafeHwnd();
      default: return nullptr;
    }
  }
  switch (index) {
    case 0: return m_reportBets.GetSafeHwnd();
    case 1: return m_webView.GetSafeHwnd();
    case 2: return m_reportDetected.GetSafeHwnd();
    default: return nullptr;
  }
}

void CMurvaneDlg::LayoutTabPages() {
  for (CXTPTabControl* tab : {&m_tabUpper, &m_tabLower}) {
    if (!tab->GetSafeHwnd()) continue;
    const CRect page = TabPageRect(*tab);
    for (int i = 0; i < 3; ++i)
      if (HWND w = TabPage(tab == &m_tabUpper ? IDC_LOTTO_UPPER_TAB : IDC_LOTTO_LOWER_TAB, i))
        ::MoveWindow(w, page.left, page.top, page.Width(), page.Height(), TRUE);
  }
}

void CMurvaneDlg::ShowTabPages() {
  for (CXTPTabControl* tab : {&m_tabUpper, &m_tabLower}) {
    if (!tab->GetSafeHwnd()) continue;
    const int id = tab == &m_tabUpper ? IDC_LOTTO_UPPER_TAB : IDC_LOTTO_LOWER_TAB;
    const int cur = tab->GetCurSel();
    if (id == IDC_LOTTO_LOWER_TAB && cur == 1) EnsureWebView();
    for (int i = 0; i < 3; ++i) {
      HWND w = TabPage(id, i);
      if (!w) continue;
      if (i == cur) {
        ::ShowWindow(w, SW_SHOWNA);
        ::BringWindowToTop(w);
      } else {
        ::ShowWindow(w, SW_HIDE);
      }
    }
  }
  BringRowToTop();
}

bool CMurvaneDlg::EnsureWebView() {
  if (m_webView.GetSafeHwnd()) return true;
  if (!m_tabLower.GetSafeHwnd()) return false;
  const CRect page = TabPageRect(m_tabLower);
  if (!m_webView.Create(nullptr, nullptr, WS_CHILD, page, this, IDC_LOTTO_WEB)) return false;
  m_webView.SetSilent(TRUE);
  m_webView.Navigate(m_szLogListUrl.empty() ? u"about:blank" : m_szLogListUrl.c_str());
  return true;
}

void CMurvaneDlg::OnSize(UINT type, int cx, int cy) {
  CDbBaseFormView::OnSize(type, cx, cy);
  LayoutControls(cx, cy);
}

void CMurvaneDlg::LayoutControls(int cx, int cy) {
  if (!m_hWnd || !m_tabLower.GetSafeHwnd()) return;
  // The lower tab keeps its top-left corner and takes the rest of the view.
  const CRect tab = ChildRect(m_hWnd, m_tabLower.GetSafeHwnd());
  m_tabLower.MoveWindow(tab.left, tab.top, std::max(cx - tab.left, 0), std::max(cy - tab.top, 0), TRUE);
  int x = tab.left + kRowOffset;
  for (const RowItem& item : kLowerTabRow) {
    if (HWND w = ::GetDlgItem(m_hWnd, item.id))
      ::MoveWindow(w, x, tab.top, item.width, item.id == IDC_LOTTO_RESULT_COMBO ? kResultDropHeight : kRowHeight, TRUE);
    x += item.width + kRowGap;
  }
  LayoutTabPages();
  BringRowToTop();
}

}  // namespace murvane

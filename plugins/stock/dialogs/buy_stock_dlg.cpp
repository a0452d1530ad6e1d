// CBuyStockDlg: the hidden auto-bought stocks dialog.
#include "buy_stock_dlg.h"

#include <iterator>

#include "eq_analyze_dlg.h"
#include "filtered_stock_record.h"
#include "platform/base/systime.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/styles.h"
#include "report_setup.h"
#include "stock_view.h"

namespace {

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

// ---- template 3168 (dialog units)
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
const DialogItemTemplate kItems[] = {
    {WC_BUTTON, u"등록", IDC_BUY_REGISTER, 118, 189, 38, 22, kButton, 0},
    {WC_BUTTON, u"닫기", IDCANCEL, 230, 189, 36, 22, kButton, 0},
};
const DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  465,
                                  215,
                                  u"자동매수 종목 설정",
                                  u"굴림",
                                  9,
                                  kItems,
                                  static_cast<UINT>(std::size(kItems))};
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_STOCK_BUY_DLG), &kTemplate,
                                                       sizeof kTemplate);

// The two lists' columns (the same text for both).
constexpr char16_t kBuyListColumns[] =
    u":?5;No:25;조건검색식:150;코드:?50;종목명:?50;상태:70;매수일:?>50;매도일:?>50;보유일:?>40;매수가:?>50;매수횟수:>"
    u"60;현재가:?;경과일:?>40;현재수익률:>70;매도가:?>50;매도횟수:>60;평균수익률:>70;최저수익률:>70;최고수익률:>70;";
constexpr DWORD kListStyle = 0x800000;
constexpr int kListDefaultWidth = 80;
constexpr int kBottomFree = 30;  // pixels kept free under the tab controls (the buttons)
constexpr UINT kTimer1 = 1;
constexpr char16_t kStopQuestion[] = u"Stop Thread?\n\nStop?";
constexpr char16_t kStartQuestion[] = u"Start Sell Monitoring ?";
constexpr char16_t kQuestionCaption[] = u"QUESTION";

}  // namespace

CBuyStockDlg::CBuyStockDlg(CWnd* parent, CStockView* view, int, login_info_s* login, app_run_setting_s* runSetting,
                           const ConditionNumberMap* numbers, int spare1, int spare2)
    : CStockHiddenDlg(IDD_STOCK_BUY_DLG, u"자동매수 종목 설정"),
      m_pParentWnd(parent),
      m_pView(view),
      m_pLoginInfo(login),
      m_pRunSetting(runSetting),
      m_pConditionNumbers(numbers),
      m_pAnalysisMap(new StockAnalyzeMap),
      m_pResultConditions(new talvoro::ResultConditionMap),
      m_pSummaryMap(new summary_data_map_t),
      m_nSpare1(spare1),
      m_nSpare2(spare2) {}

CBuyStockDlg::~CBuyStockDlg() {
  // The window goes while the lists and the tab controls still live.
  if (m_hWnd) CBuyStockDlg::DestroyWindow();
  if (m_worker.joinable()) m_worker.join();
  FreeMaps();
  for (CXTPTabControl** tab : {&m_pBuyTab, &m_pExpertTab}) {
    delete *tab;
    *tab = nullptr;
  }
}

void CBuyStockDlg::FreeMaps() {
  if (m_pSummaryMap) {
    GfxFreeSummaryDataMap(m_pSummaryMap);
    delete m_pSummaryMap;
    m_pSummaryMap = nullptr;
  }
  if (m_pResultConditions) {
    m_pResultConditions->clear();
    delete m_pResultConditions;
    m_pResultConditions = nullptr;
  }
  if (m_pAnalysisMap) {
    GfxStockAnalyzeDataFree(m_pAnalysisMap);
    delete m_pAnalysisMap;
    m_pAnalysisMap = nullptr;
  }
}

BOOL CBuyStockDlg::CreateHidden(CWnd* parent) {
  if (m_hWnd) return TRUE;
  if (!m_pParentWnd) m_pParentWnd = parent;
  CDialog::m_pParentWnd = m_pParentWnd;
  const DialogTemplate* tmpl = platform::ui::FindDialogTemplate(IDD_STOCK_BUY_DLG);
  return CreateIndirect(tmpl ? tmpl : &kTemplate, parent) && m_hWnd;
}

BOOL CBuyStockDlg::OnInitDialog() {
  // 1. Base initialisation; its own task-bar button.
  CStockHiddenDlg::OnInitDialog();
  ModifyStyleEx(0, WS_EX_APPWINDOW);
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  m_btnRegister.SubclassDlgItem(IDC_BUY_REGISTER, this);
  m_btnClose.SubclassDlgItem(IDCANCEL, this);

  // 2. The two tab controls over the client rectangle.
  CRect client;
  GetClientRect(&client);
  for (auto [slot, id] :
       {std::pair{&m_pBuyTab, UINT{IDC_BUY_TAB}}, std::pair{&m_pExpertTab, UINT{IDC_BUY_EXPERT_TAB}}}) {
    if (*slot) continue;
    auto* tab = new CXTPTabControl;
    if (!tab->Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, client, this, id)) {
      delete tab;
      continue;
    }
    tab->SetForwardPageMessages(TRUE);  // the lists answer to the dialog
    *slot = tab;
  }

  // 3. One list inside each: visible, bordered, not editable, grid style 1,
  //    no header or footer rows, four frozen columns, the state choices in
  //    column 5.
  const std::pair<CMyReportCtrl*, CXTPTabControl*> lists[] = {{&m_wndBuyList, m_pBuyTab},
                                                              {&m_wndExpertList, m_pExpertTab}};
  const UINT ids[] = {IDC_BUY_LIST, IDC_BUY_EXPERT_LIST};
  for (int i = 0; i < 2; ++i) {
    auto [list, tab] = lists[i];
    if (!tab || list->m_hWnd) continue;
    GfxInitReportCtrl2(list, RECT{0, 0, 100, 100}, tab, ids[i], kListStyle | WS_BORDER, 1, 0, 0, 0, 0, 0, -1, -1, 4,
                       kBuyListColumns, kListDefaultWidth, u';', 1, 0, 1);
    if (!list->m_hWnd) continue;
    if (CXTPReportColumn* c = list->GetColumns()->Find(5)) SetBuySellConstraints(c->GetEditOptions(), TRUE, TRUE);
  }

  // 4. The tabs.
  if (m_pBuyTab) m_pBuyTab->InsertItem(0, u"자동매수 종목 정의", m_wndBuyList.m_hWnd);
  if (m_pExpertTab) m_pExpertTab->InsertItem(0, u"전문가 추천 종목", m_wndExpertList.m_hWnd);

  // 5. Lay out.
  RecalcLayout();
  return TRUE;
}

void CBuyStockDlg::RecalcLayout() {
  if (!m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  const int h = ::GetScrollPos(m_hWnd, SB_HORZ), v = ::GetScrollPos(m_hWnd, SB_VERT);
  if (h > 0) client.left -= h;
  if (v > 0) client.top -= v;
  const int bottom = client.bottom - kBottomFree;
  const int half = client.Width() / 2;
  SendMessage(WM_SETREDRAW, FALSE, 0);
  if (m_pBuyTab && m_pBuyTab->m_hWnd)
    m_pBuyTab->MoveWindow(client.left, client.top, half, std::max(0, bottom - client.top), FALSE);
  if (m_pExpertTab && m_pExpertTab->m_hWnd)
    m_pExpertTab->MoveWindow(half, client.top, std::max(0, client.right - half), std::max(0, bottom - client.top),
                             FALSE);
  SendMessage(WM_SETREDRAW, TRUE, 0);
  Invalidate();
}

void CBuyStockDlg::OnSize(UINT type, int cx, int cy) {
  CStockHiddenDlg::OnSize(type, cx, cy);
  RecalcLayout();
}

void CBuyStockDlg::OnAnalyzeCommand() {
  if (::MessageBox(m_hWnd, kEqAnalyzeQuestion, kQuestionCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  ToggleSellMonitoring(0);
}

int CBuyStockDlg::ToggleSellMonitoring(int ask) {
  const bool running = m_bWorkerRunning.load();
  if (ask && ::MessageBox(m_hWnd, running ? kStopQuestion : kStartQuestion, kQuestionCaption, MB_YESNO) != IDYES)
    return 0;
  if (running) {
    m_bRunFlag = 0;
    ::Sleep(100);
    // Joined, not forgotten: no thread outlives the dialog.
    if (m_worker.joinable()) m_worker.join();
    m_bWorkerRunning = false;
    return 0;
  }
  if (m_worker.joinable()) m_worker.join();  // the last worker ended on its own
  m_bRunFlag = 1;
  m_bWorkerRunning = true;
  // The worker clears its slot and ends at once.
  m_worker = std::thread([this] { m_bWorkerRunning = false; });
  return 0;
}

BOOL CBuyStockDlg::DestroyWindow() {
  if (m_worker.joinable()) m_worker.join();
  FreeMaps();
  if (!m_hWnd) return FALSE;
  const BOOL done = CStockHiddenDlg::DestroyWindow();
  for (CXTPTabControl** tab : {&m_pBuyTab, &m_pExpertTab}) {
    delete *tab;
    *tab = nullptr;
  }
  return done;
}

void CBuyStockDlg::OnClose() {
  if (m_pOwnerWnd && m_pOwnerWnd->m_hWnd) m_pOwnerWnd->EnableWindow(TRUE);
  m_bShowAllowed = 0;
  // Ended as cancelled: hidden, and a modal showing ends with the cancel code.
  CDialog::OnCancel();
  if (m_bModal) EndModalLoop(IDCANCEL);
}

void CBuyStockDlg::OnTimer(UINT_PTR id) {
  if (id == kTimer1) KillTimer(kTimer1);
  CStockHiddenDlg::OnTimer(id);
}

void CBuyStockDlg::OnWindowPosChanging(WINDOWPOS* pos) {
  if (pos && !m_bShowAllowed) pos->flags &= ~static_cast<UINT>(SWP_SHOWWINDOW);
  CStockHiddenDlg::OnWindowPosChanging(pos);
}

BOOL CBuyStockDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case ID_EQ_ANALYZE:
      OnAnalyzeCommand();
      return TRUE;
    case IDOK:
    case IDCANCEL:
    case IDC_BUY_REGISTER:
      return TRUE;  // no action
    default:
      return CStockHiddenDlg::OnCommand(wParam, lParam);
  }
}

BOOL CBuyStockDlg::PreTranslateMessage(MSG* msg) {
  if (msg && msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) return TRUE;
  return CStockHiddenDlg::PreTranslateMessage(msg);
}

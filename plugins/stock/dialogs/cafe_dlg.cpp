// The expert group window: construction, controls, layout, showing and
// hiding, closing and destruction, and the command routing.
#include "cafe_dlg.h"

#include "filtered_stock_record.h"
#include "login_info.h"
#include "stock_rec_dlg.h"
#include "stock_view.h"

void** CafeRowLink(Stock_s* stock, int slot) {
  if (!stock) return nullptr;
  switch (slot) {
    case kCafeSlotRecommendations:
      return &stock->expert_row;
    case kCafeSlotOpen:
      return &stock->expert_row2;
    case kCafeSlotWatch:
      return &stock->watch_row2;
    default:
      return nullptr;
  }
}

int CafeLinkSlot(int slot) {
  switch (slot) {
    case kCafeSlotRecommendations:
      return 2;  // expert_row
    case kCafeSlotOpen:
      return 3;  // expert_row2
    case kCafeSlotWatch:
      return 1;  // watch_row2
    default:
      return -1;
  }
}

CCafeDlg::CCafeDlg() : CStockHiddenDlg(IDD_STOCK_CAFE_DLG, u"8889") {}

CCafeDlg::CCafeDlg(CWnd* parent, CStockView* view, void*, app_run_setting_s* runSetting, login_info_s* login,
                   stock_option_s* option, CWnd* secondWnd, int screenNo)
    : CStockHiddenDlg(IDD_STOCK_CAFE_DLG, u"추천종목 관리 + 분할매수"),
      m_pParentWnd(parent),
      m_pView(view),
      m_pRunSetting(runSetting),
      m_pLoginInfo(login),
      m_pStockOption(option),
      m_pSecondWnd(secondWnd) {
  const int n = screenNo < 1 ? 9999 : screenNo;
  for (int i = 3, v = n % 10000; i >= 0; --i, v /= 10) m_szScreenNo[i] = static_cast<TCHAR>(u'0' + v % 10);
  m_szScreenNo[4] = 0;
}

CCafeDlg::~CCafeDlg() {
  if (m_pComposer && m_pComposer->m_hWnd) m_pComposer->DestroyWindow();
  delete m_pComposer;
  m_pComposer = nullptr;
}

int CCafeDlg::UserIndex() const { return m_pLoginInfo ? static_cast<int>(m_pLoginInfo->user_idx) : 0; }
int CCafeDlg::OwnGroup() const { return m_pView ? m_pView->m_nOwnerCafe : 0; }
int CCafeDlg::JoinedGroup() const { return m_pView ? m_pView->m_nMyCafe : 0; }
int CCafeDlg::ViewLoginState() const { return m_pView ? m_pView->m_requests.m_bLoggedIn : 0; }

BOOL CCafeDlg::CreateHidden(CWnd* parent) {
  if (!CStockHiddenDlg::CreateHidden(parent)) return FALSE;
  if (!m_pComposer) {
    m_pComposer = new CStockRecDlg(this, m_pView, 0, m_pLoginInfo, m_pRunSetting, m_pStockOption);
    m_pComposer->Create(this, 1);
  }
  return TRUE;
}
int CCafeDlg::ShowDialog(CWnd*, int, int, int tab) {
  m_bShowAllowed = 1;
  m_nLayoutMode = tab;
  Show(TRUE);
  return 0;
}
void CCafeDlg::HideDialog() {
  m_bShowAllowed = 0;
  Show(FALSE);
}
int CCafeDlg::SetRecommendStock(Stock_s*, int) { return 0; }
void CCafeDlg::LayoutControls(BOOL) {}
BOOL CCafeDlg::OnWindowCommand(UINT, UINT) { return FALSE; }
BOOL CCafeDlg::UpdateCommandState(UINT, CCmdUI*) { return FALSE; }
BOOL CCafeDlg::CreateToolbarControl(XTP_CREATECONTROLSTRUCT*) { return FALSE; }
CXTPTabControl* CCafeDlg::CreateTabControl(UINT) { return nullptr; }
void CCafeDlg::CreateDockPane() {}
void CCafeDlg::SaveDockLayout() {}
BOOL CCafeDlg::LoadDockLayout() { return FALSE; }
void CCafeDlg::GetLayoutClientRect(RECT* rect) { GetClientRect(rect); }
void CCafeDlg::OnSearchOnCheck() {}
void CCafeDlg::OnScanModeChange() {}
void CCafeDlg::ShowWatchBuyColumns() {}
BOOL CCafeDlg::DestroyWindow() { return CStockHiddenDlg::DestroyWindow(); }
void CCafeDlg::DoDataExchange(CDataExchange* dx) { CStockHiddenDlg::DoDataExchange(dx); }
BOOL CCafeDlg::OnInitDialog() { return CStockHiddenDlg::OnInitDialog(); }
int CCafeDlg::OnCreate(LPCREATESTRUCT cs) { return CStockHiddenDlg::OnCreate(cs); }
void CCafeDlg::OnSize(UINT type, int cx, int cy) { CStockHiddenDlg::OnSize(type, cx, cy); }
void CCafeDlg::OnClose() { CStockHiddenDlg::OnClose(); }
void CCafeDlg::OnPaint() { CStockHiddenDlg::OnPaint(); }
HBRUSH CCafeDlg::OnCtlColor(HDC dc, CWnd* control, UINT kind) { return CStockHiddenDlg::OnCtlColor(dc, control, kind); }
void CCafeDlg::OnWindowPosChanging(WINDOWPOS* pos) { CStockHiddenDlg::OnWindowPosChanging(pos); }
void CCafeDlg::OnWindowPosChanged(WINDOWPOS* pos) { CStockHiddenDlg::OnWindowPosChanged(pos); }
BOOL CCafeDlg::OnCommand(WPARAM wParam, LPARAM lParam) { return CStockHiddenDlg::OnCommand(wParam, lParam); }
BOOL CCafeDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CStockHiddenDlg::OnNotify(wParam, lParam, result);
}
LRESULT CCafeDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return CStockHiddenDlg::WindowProc(message, wParam, lParam);
}

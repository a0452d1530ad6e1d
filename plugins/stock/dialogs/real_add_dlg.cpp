// The condition-search panel: formulas, the watch list, the auto-buy switch
// and the condition-search log file.
#include "real_add_dlg.h"

#include <algorithm>
#include <cstdio>

#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "platform/fs/path.h"
#include "platform/ui/controls.h"
#include "platform/ui/styles.h"
#include "varnock/stock_records.h"

namespace {

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

constexpr DWORD kList = WS_VISIBLE | WS_VSCROLL | WS_BORDER | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;

const DialogItemTemplate kItems[] = {
    {WC_BUTTON, u"자동매수", IDC_REAL_AUTO_BUY_CHECK, 4, 4, 60, 12, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {WC_STATIC, u"", IDC_REAL_STATUS_LABEL, 70, 6, 300, 10, WS_VISIBLE | SS_LEFT, 0},
    {WC_LISTBOX, u"", IDC_REAL_FORMULA_LIST, 4, 20, 120, 110, kList, 0},
    {WC_LISTBOX, u"", IDC_REAL_WATCH_LIST, 128, 20, 280, 110, kList, 0},
};
const DialogTemplate kTemplate = {WS_CHILD | DS_CONTROL | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  412,
                                  134,
                                  u"",
                                  u"Arial",
                                  9,
                                  kItems,
                                  static_cast<UINT>(sizeof kItems / sizeof kItems[0])};

std::u16string Number(double value) {
  char text[48];
  std::snprintf(text, sizeof text, "%.15g", value);
  return platform::Utf8ToWide(text);
}

std::u16string Number(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return platform::Utf8ToWide(text);
}

std::u16string RowText(const watch_row_s& row) {
  std::u16string text = row.code + u"\t" + row.name + u"\t" + Number(row.price) + u"\t" + row.condition;
  for (double v : row.values) text += u"\t" + Number(v);
  if (row.is_matched) text += u"\t" + Number(row.matched[0]) + u"\t" + Number(row.matched[1]);
  return text;
}

}  // namespace

CRealAddDlg::CRealAddDlg() = default;

CRealAddDlg::~CRealAddDlg() {
  StopWorker();
  CloseLogFile();
  if (m_hWnd) DestroyWindow();
}

BOOL CRealAddDlg::CreateHidden(CWnd* parent) {
  if (!CreateIndirect(&kTemplate, parent) || !m_hWnd) return FALSE;
  if (HWND h = ::GetDlgItem(m_hWnd, IDC_REAL_FORMULA_LIST)) m_wndFormulas.SubclassWindow(h);
  if (HWND h = ::GetDlgItem(m_hWnd, IDC_REAL_WATCH_LIST)) m_wndWatch.SubclassWindow(h);
  if (HWND h = ::GetDlgItem(m_hWnd, IDC_REAL_AUTO_BUY_CHECK)) m_wndAutoBuy.SubclassWindow(h);
  SetTimer(1, 500);  // the automatic buyer's step
  RefreshStatus();
  return TRUE;
}

void CRealAddDlg::ShowRows() {
  if (!m_wndWatch.m_hWnd) return;
  m_wndWatch.ResetContent();
  for (const watch_row_s& row : m_arRows) m_wndWatch.AddString(RowText(row).c_str());
}

void CRealAddDlg::ShowFormulas() {
  if (!m_wndFormulas.m_hWnd) return;
  m_wndFormulas.ResetContent();
  for (const auto& [number, name] : m_mapConditionNumbers) {
    const std::u16string text = Number(number - 1) + u"^" + name;
    m_wndFormulas.AddString(text.c_str());
  }
}

void CRealAddDlg::RefreshStatus() {
  m_strStatus = u"조건식 " + Number(static_cast<int>(m_mapConditionNumbers.size())) + u" / 종목 " +
                Number(static_cast<int>(m_mapHits.size())) + u" / 행 " + Number(static_cast<int>(m_arRows.size()));
  if (m_hWnd)
    if (HWND h = ::GetDlgItem(m_hWnd, IDC_REAL_STATUS_LABEL)) ::SetWindowText(h, m_strStatus.c_str());
}

void CRealAddDlg::SetAutoBuy(int32_t on) {
  m_nAutoBuyOn = on;
  if (m_wndAutoBuy.m_hWnd) m_wndAutoBuy.SetCheck(on ? 1 : 0);
}

BOOL CRealAddDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_REAL_AUTO_BUY_CHECK && HIWORD(wParam) == BN_CLICKED) {
    m_nAutoBuyOn = m_wndAutoBuy.m_hWnd && m_wndAutoBuy.GetCheck() ? 1 : 0;
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

CRealAddDlg::CRealAddDlg(CWnd* parent, CStockView* view, app_run_setting_s* runSetting, login_info_s* loginInfo,
                         stock_option_s* option, CKHOpenAPI* openApi, int screenNo)
    : CRealAddDlg() {
  m_pParentWnd = parent;
  m_pView = view;
  m_pRunSetting = runSetting;
  m_pLoginInfo = loginInfo;
  m_pStockOption = option;
  m_pOpenApi = openApi;
  (void)screenNo;
}

void CRealAddDlg::Show(BOOL show) {
  m_bMayShow = show;
  if (m_hWnd) ShowWindow(show ? SW_SHOW : SW_HIDE);
}
void CRealAddDlg::EnableControls(BOOL) {}
void CRealAddDlg::UpdateStatus(BOOL) { RefreshStatus(); }
void CRealAddDlg::SyncOptionControls() {}
void CRealAddDlg::SetAutoBuyCheck(int32_t state) { SetAutoBuy(state); }
int CRealAddDlg::ReloadConditionsIfDue() { return 0; }
void CRealAddDlg::SaveSettings() {}
BOOL CRealAddDlg::DestroyWindow() { return CDialog::DestroyWindow(); }
BOOL CRealAddDlg::OnInitDialog() { return CDialog::OnInitDialog(); }
int CRealAddDlg::OnCreate(LPCREATESTRUCT cs) { return CDialog::OnCreate(cs); }
void CRealAddDlg::OnSize(UINT type, int cx, int cy) { CDialog::OnSize(type, cx, cy); }
void CRealAddDlg::OnPaint() { CDialog::OnPaint(); }
HBRUSH CRealAddDlg::OnCtlColor(HDC dc, CWnd* control, UINT kind) { return CDialog::OnCtlColor(dc, control, kind); }
void CRealAddDlg::OnWindowPosChanging(WINDOWPOS* pos) { CDialog::OnWindowPosChanging(pos); }
void CRealAddDlg::OnWindowPosChanged(WINDOWPOS* pos) { CDialog::OnWindowPosChanged(pos); }
BOOL CRealAddDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CDialog::OnNotify(wParam, lParam, result);
}
LRESULT CRealAddDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return CDialog::WindowProc(message, wParam, lParam);
}
BOOL CRealAddDlg::OnWindowCommand(UINT, UINT) { return FALSE; }
void CRealAddDlg::OnAutoBuyCheck() {}
void CRealAddDlg::OnDeleteHits() {}
void CRealAddDlg::OnReloadConditions() {}
void CRealAddDlg::OnReloadTimer() {}
void CRealAddDlg::OnListRightClick(const std::u16string&, POINT) {}
void CRealAddDlg::OnMenuCommand(UINT) {}
void CRealAddDlg::OnWatchCheck(int) {}
void CRealAddDlg::OnCellButton(int, int) {}
void CRealAddDlg::ClearHits(BOOL) {}

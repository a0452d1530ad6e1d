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

// Lines kept of the panel's log.
constexpr size_t kLogLines = 1000;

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

void FillRow(watch_row_s* row, const Stock_s* stock) {
  row->code = stock->code;
  row->name = stock->name ? stock->name : u"";
  row->price = stock->price;
  row->condition = stock->cond_name ? stock->cond_name : u"";
}

}  // namespace

CRealAddDlg::CRealAddDlg() {
  m_watch.tick_count = [] { return static_cast<uint32_t>(GetTickCount()); };
  m_watch.local_time = [] {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return now;
  };
}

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
  RefreshStatus();
  return TRUE;
}

watch_row_s* CRealAddDlg::FindRow(const std::u16string& code) {
  for (watch_row_s& row : m_arRows)
    if (row.code == code) return &row;
  return nullptr;
}

void CRealAddDlg::ShowRows() {
  if (!m_wndWatch.m_hWnd) return;
  m_wndWatch.ResetContent();
  for (const watch_row_s& row : m_arRows) m_wndWatch.AddString(RowText(row).c_str());
}

void CRealAddDlg::ShowFormulas() {
  if (!m_wndFormulas.m_hWnd) return;
  m_wndFormulas.ResetContent();
  for (const condition_formula_s& f : m_watch.Formulas()) {
    std::u16string text = Number(f.index) + u"^" + f.name;
    if (f.running) text += u" *";
    m_wndFormulas.AddString(text.c_str());
  }
}

bool CRealAddDlg::PutRow(Stock_s* stock) {
  if (!stock || !stock->code[0]) return false;
  watch_row_s* row = FindRow(stock->code);
  if (!row) {
    m_arRows.emplace_back();
    row = &m_arRows.back();
  }
  FillRow(row, stock);
  return true;
}

void CRealAddDlg::AddWatchStock(CStockCollections*, Stock_s* stock, int, int) {
  if (!PutRow(stock)) return;
  ShowRows();
  RefreshStatus();
}

void CRealAddDlg::PopulateList() {
  m_arRows.clear();
  if (monitored_stocks)
    for (Stock_s* stock : monitored_stocks())
      if (stock && stock->code[0] && !FindRow(stock->code)) {
        m_arRows.emplace_back();
        FillRow(&m_arRows.back(), stock);
      }
  for (const auto& [code, stock] : m_watch.Watched())
    if (stock && !FindRow(code)) {
      m_arRows.emplace_back();
      FillRow(&m_arRows.back(), stock);
    }
  ShowRows();
  RefreshStatus();
}

int CRealAddDlg::RemoveStockRow(const std::u16string& code, int) {
  std::u16string key = code;
  if (!key.empty() && (key[0] == u'A' || key[0] == u'B')) {
    if (!FindRow(key)) key.erase(0, 1);
  }
  const auto at =
      std::find_if(m_arRows.begin(), m_arRows.end(), [&](const watch_row_s& row) { return row.code == key; });
  if (at == m_arRows.end()) return 0;
  m_arRows.erase(at);
  ShowRows();
  RefreshStatus();
  return 1;
}

void CRealAddDlg::UpdateStockRow(Stock_s* stock, const double values[10], int a, int b) {
  if (!stock) return;
  watch_row_s* row = FindRow(stock->code);
  if (!row) return;
  FillRow(row, stock);
  for (int i = 0; i < 10; ++i) row->values[i] = values ? values[i] : 0;
  row->matched[0] = a;
  row->matched[1] = b;
  row->is_matched = true;
  ShowRows();
}

void CRealAddDlg::ResetStockRow(Stock_s* stock, const double values[10]) {
  if (!stock) return;
  watch_row_s* row = FindRow(stock->code);
  if (!row) return;
  FillRow(row, stock);
  for (int i = 0; i < 10; ++i) row->values[i] = values ? values[i] : 0;
  row->matched[0] = row->matched[1] = 0;
  row->is_matched = false;
  ShowRows();
}

void CRealAddDlg::OnReceiveRealCondition(const std::u16string& code, const std::u16string& kind,
                                         const std::u16string& conditionName, const std::u16string& conditionIndex) {
  if (hold_lock) hold_lock(true);
  const condition_event_result_s result = m_watch.OnRealCondition(code, kind, conditionName, conditionIndex);
  if (hold_lock) hold_lock(false);
  for (Stock_s* stock : result.added) PutRow(stock);
  for (const std::u16string& removed : result.removed)
    m_arRows.erase(
        std::remove_if(m_arRows.begin(), m_arRows.end(), [&](const watch_row_s& row) { return row.code == removed; }),
        m_arRows.end());
  if (result.entered || result.exited) ShowRows();
  WriteLogLines(result.log_lines);
  if (result.entered || result.exited) RefreshStatus();
}

void CRealAddDlg::OnReceiveTrCondition(const std::u16string& screen, const std::u16string& codeList,
                                       const std::u16string& conditionName, int index, int) {
  if (screen != STOCK_CONDITION_SCREEN) return;
  if (hold_lock) hold_lock(true);
  const condition_event_result_s result = m_watch.OnTrCondition(codeList, conditionName, index);
  if (hold_lock) hold_lock(false);
  for (Stock_s* stock : result.added) PutRow(stock);
  if (result.entered) {
    ShowRows();
    RefreshStatus();
  }
}

int CRealAddDlg::LoadConditionList(int result, const std::u16string& message) {
  m_nLastResult = result;
  m_arLog.push_back(u"조건검색식 (" + Number(result) + u") " + message);
  if (m_arLog.size() > kLogLines) m_arLog.erase(m_arLog.begin());
  if (result != 1) return 0;
  const int count = m_watch.LoadFormulas(formula_names ? formula_names() : std::u16string());
  ShowFormulas();
  RefreshStatus();
  if (formulas_changed) formulas_changed();
  return count;
}

int CRealAddDlg::RequestConditionList() {
  if (!request_formulas) return 0;
  return request_formulas() == 1 ? 1 : 0;
}

void CRealAddDlg::RefreshStatus() {
  int running = 0;
  for (const condition_formula_s& f : m_watch.Formulas()) running += f.running ? 1 : 0;
  m_strStatus = u"조건식 " + Number(static_cast<int>(m_watch.Formulas().size())) + u" / 실행 " + Number(running) +
                u" / 종목 " + Number(static_cast<int>(m_arRows.size())) + u" / 편입 " + Number(m_watch.m_nEntries) +
                u" / 이탈 " + Number(m_watch.m_nExits);
  if (m_hWnd)
    if (HWND h = ::GetDlgItem(m_hWnd, IDC_REAL_STATUS_LABEL)) ::SetWindowText(h, m_strStatus.c_str());
}

void CRealAddDlg::SetAutoBuy(int32_t on) {
  m_watch.m_nAutoBuyOn = on;
  if (m_wndAutoBuy.m_hWnd) m_wndAutoBuy.SetCheck(on ? 1 : 0);
}

BOOL CRealAddDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_REAL_AUTO_BUY_CHECK && HIWORD(wParam) == BN_CLICKED) {
    m_watch.m_nAutoBuyOn = m_wndAutoBuy.m_hWnd && m_wndAutoBuy.GetCheck() ? 1 : 0;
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

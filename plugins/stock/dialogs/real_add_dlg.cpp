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

void CRealAddDlg::StopWorker() { m_bWorkerRunning = 0; }

BOOL CRealAddDlg::OpenLogFile() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const int day = now.wYear * 10000 + now.wMonth * 100 + now.wDay;
  if (m_pLogFile && m_nLogDay == day) return TRUE;
  CloseLogFile();
  if (m_strLogFolder.empty()) return FALSE;
  char name[64];
  std::snprintf(name, sizeof name, "stock_realtime_search_%04d%02d%02d.csv", now.wYear, now.wMonth, now.wDay);
  const std::string path = platform::NativePath(m_strLogFolder + platform::Utf8ToWide(name));
  m_pLogFile = std::fopen(path.c_str(), "ab");
  m_nLogDay = m_pLogFile ? day : 0;
  return m_pLogFile != nullptr;
}

void CRealAddDlg::CloseLogFile() {
  if (m_pLogFile) std::fclose(static_cast<FILE*>(m_pLogFile));
  m_pLogFile = nullptr;
  m_nLogDay = 0;
}

void CRealAddDlg::WriteLogLines(const std::vector<std::u16string>& lines) {
  if (lines.empty() || !OpenLogFile()) return;
  FILE* file = static_cast<FILE*>(m_pLogFile);
  for (const std::u16string& line : lines) {
    const std::string utf8 = platform::WideToUtf8(line) + "\r\n";
    std::fwrite(utf8.data(), 1, utf8.size(), file);
  }
  std::fflush(file);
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

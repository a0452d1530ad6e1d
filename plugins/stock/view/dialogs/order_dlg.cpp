// The order panel: account, login and server fields, broker messages, the
// log of fills and orders, the deposit amounts and the amount gauge.
#include "order_dlg.h"

#include <algorithm>
#include <cstdio>

#include "platform/base/codepage.h"
#include "platform/ui/controls.h"
#include "platform/ui/styles.h"
#include "varnock/stock_records.h"

namespace {

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;
constexpr DWORD kCombo = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kMessages = WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL;
constexpr DWORD kLogList = WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;

const DialogItemTemplate kItems[] = {
    {WC_COMBOBOX, u"", IDC_ORDER_ACCOUNT_COMBO, 4, 4, 110, 80, kCombo, 0},
    {WC_STATIC, u"", IDC_ORDER_LOGIN_LABEL, 118, 6, 90, 10, kLabel, 0},
    {WC_STATIC, u"", IDC_ORDER_SERVER_LABEL, 4, 20, 100, 10, kLabel, 0},
    {WC_STATIC, u"", IDC_ORDER_MODE_LABEL, 108, 20, 100, 10, kLabel, 0},
    {WC_STATIC, u"", IDC_ORDER_STOCK_LABEL, 4, 34, 120, 10, kLabel, 0},
    {WC_STATIC, u"", IDC_ORDER_PRICE_LABEL, 128, 34, 80, 10, kLabel, 0},
    {WC_STATIC, u"", IDC_ORDER_DEPOSIT_LABEL, 4, 48, 66, 10, kLabel, 0},
    {WC_STATIC, u"", IDC_ORDER_UNPAID_LABEL, 72, 48, 66, 10, kLabel, 0},
    {WC_STATIC, u"", IDC_ORDER_WITHDRAW_LABEL, 140, 48, 68, 10, kLabel, 0},
    {PROGRESS_CLASS, u"", IDC_ORDER_GAUGE, 4, 62, 204, 8, WS_VISIBLE | PBS_SMOOTH, 0},
    {WC_STATIC, u"", IDC_ORDER_SPLIT_LABEL, 4, 74, 100, 10, kLabel, 0},
    {WC_STATIC, u"", IDC_ORDER_PERIOD_LABEL, 108, 74, 100, 10, kLabel, 0},
    {WC_STATIC, u"", IDC_ORDER_STATUS_LABEL, 4, 88, 204, 20, kLabel, 0},
    {WC_EDIT, u"", IDC_ORDER_MESSAGE_EDIT, 4, 112, 204, 60, kMessages | WS_BORDER, 0},
    {WC_LISTBOX, u"", IDC_ORDER_LOG_LIST, 4, 176, 204, 90, kLogList | WS_BORDER, 0},
};
// A child panel, hidden until the view lays it out.
const DialogTemplate kTemplate = {WS_CHILD | DS_CONTROL | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  212,
                                  270,
                                  u"",
                                  u"Arial",
                                  9,
                                  kItems,
                                  static_cast<UINT>(sizeof kItems / sizeof kItems[0])};

// Widths of the broker's texts in a message line.
constexpr size_t kScreenChars = 8;
constexpr size_t kNameChars = 64;
constexpr size_t kTrCodeChars = 32;
constexpr size_t kMessageLineChars = 1024;
// Characters kept in the message edit; older text is dropped from the front.
constexpr size_t kMessageChars = 30000;
// Lines kept in the log list; the oldest go first.
constexpr int kLogLines = 2000;

std::u16string Amount(int64_t value) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(value < 0 ? -value : value));
  std::string grouped;
  const std::string d = digits;
  for (size_t i = 0; i < d.size(); ++i) {
    if (i > 0 && (d.size() - i) % 3 == 0) grouped.push_back(',');
    grouped.push_back(d[i]);
  }
  if (value < 0) grouped.insert(grouped.begin(), '-');
  return platform::Utf8ToWide(grouped);
}

}  // namespace

COrderDlg::COrderDlg() = default;

COrderDlg::~COrderDlg() {
  if (m_hWnd) DestroyWindow();
}

BOOL COrderDlg::CreateHidden(CWnd* parent) { return CreateIndirect(&kTemplate, parent) && m_hWnd; }

BOOL COrderDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (HWND h = ::GetDlgItem(m_hWnd, IDC_ORDER_ACCOUNT_COMBO)) m_wndAccounts.SubclassWindow(h);
  if (HWND h = ::GetDlgItem(m_hWnd, IDC_ORDER_MESSAGE_EDIT)) m_wndMessages.SubclassWindow(h);
  if (HWND h = ::GetDlgItem(m_hWnd, IDC_ORDER_LOG_LIST)) m_wndLog.SubclassWindow(h);
  if (HWND h = ::GetDlgItem(m_hWnd, IDC_ORDER_GAUGE)) {
    m_wndGauge.SubclassWindow(h);
    m_wndGauge.SetRange32(0, kOrderGaugeMax);
  }
  RefreshModeLabel(m_bSimulation);
  return TRUE;
}

void COrderDlg::SetItemText(int id, const std::u16string& text) {
  if (!m_hWnd) return;
  if (HWND h = ::GetDlgItem(m_hWnd, id)) ::SetWindowText(h, text.c_str());
}

void COrderDlg::SetAccountList(const std::vector<std::u16string>& accounts, const std::u16string& current) {
  m_arAccounts.clear();
  for (const std::u16string& a : accounts)
    if (!a.empty()) m_arAccounts.push_back(a);
  auto at = std::find(m_arAccounts.begin(), m_arAccounts.end(), current);
  if (at == m_arAccounts.end()) at = m_arAccounts.begin();
  m_strAccount = at != m_arAccounts.end() ? *at : std::u16string();
  if (m_wndAccounts.m_hWnd) {
    m_wndAccounts.ResetContent();
    for (const std::u16string& a : m_arAccounts) m_wndAccounts.AddString(a.c_str());
    if (!m_arAccounts.empty()) m_wndAccounts.SetCurSel(static_cast<int>(at - m_arAccounts.begin()));
  }
}

void COrderDlg::ClearAccountList() {
  m_arAccounts.clear();
  m_strAccount.clear();
  if (m_wndAccounts.m_hWnd) m_wndAccounts.ResetContent();
  SetLoginFields(u"", u"", 0);
  SetServerLabel(u"");
  ShowBalanceSummary(int64_t{0}, int64_t{0}, int64_t{0});
}

void COrderDlg::SetLoginFields(const std::u16string& userId, const std::u16string& userName, int serverKind) {
  m_strUserId = userId;
  m_strUserName = userName.empty() ? userId : userName;
  m_nServerKind = serverKind;
  SetItemText(IDC_ORDER_LOGIN_LABEL, userId.empty() ? std::u16string() : m_strUserName + u"(" + userId + u")");
  if (!userId.empty()) SetServerLabel(serverKind == 2 ? u"모의투자 서버" : u"실서버");
}

void COrderDlg::SetServerLabel(const std::u16string& text) {
  m_strServerLabel = text;
  SetItemText(IDC_ORDER_SERVER_LABEL, text);
}

void COrderDlg::RefreshModeLabel(BOOL simulation) {
  m_bSimulation = simulation ? TRUE : FALSE;
  SetItemText(IDC_ORDER_MODE_LABEL, m_bSimulation ? u"가격 시뮬레이션" : u"");
}

void COrderDlg::SetSplitAmount(int units10k) {
  m_nSplitAmount = units10k;
  char text[48];
  std::snprintf(text, sizeof text, "%d", units10k);
  SetItemText(IDC_ORDER_SPLIT_LABEL, platform::Utf8ToWide(text) + u"만원");
}

BOOL COrderDlg::HandleShortcut(UINT key) {
  if (!((key >= '1' && key <= '7') || key == '9')) return FALSE;
  m_nLastShortcut = key;
  return TRUE;
}

void COrderDlg::SetStatusText(const std::u16string& text) {
  m_strStatus = text;
  SetItemText(IDC_ORDER_STATUS_LABEL, text);
}

void COrderDlg::SetPeriodText(const std::u16string& text) {
  m_strPeriod = text;
  SetItemText(IDC_ORDER_PERIOD_LABEL, text);
}

void COrderDlg::AddBrokerMessage(const std::u16string& screen, const std::u16string& requestName,
                                 const std::u16string& trCode, const std::u16string& message) {
  // The request names of the view start with a four-character prefix. The
  // broker's texts are cut at their widths.
  const std::u16string name = requestName.size() > 4 ? requestName.substr(4, kNameChars) : std::u16string();
  std::u16string line = u"[" + screen.substr(0, kScreenChars) + u"][" + name + u"][" + trCode.substr(0, kTrCodeChars) +
                        u"] " + message.substr(0, kMessageLineChars) + u"\r\n";
  m_strMessages += line;
  if (m_strMessages.size() > kMessageChars) {
    size_t cut = m_strMessages.size() - kMessageChars;
    const size_t nl = m_strMessages.find(u'\n', cut);
    cut = nl == std::u16string::npos ? cut : nl + 1;
    m_strMessages.erase(0, cut);
  }
  if (m_wndMessages.m_hWnd) {
    m_wndMessages.SetWindowText(m_strMessages.c_str());
    const int end = m_wndMessages.GetWindowTextLength();
    m_wndMessages.SetSel(end, end);
  }
}

void COrderDlg::AddLogLine(const std::u16string& text) {
  if (!m_wndLog.m_hWnd) return;
  while (m_wndLog.GetCount() >= kLogLines) m_wndLog.DeleteString(0);
  const int at = m_wndLog.AddString(text.c_str());
  if (at >= 0) m_wndLog.SetCurSel(at);
}

void COrderDlg::SetAmountGauge(double amountWon) {
  m_gauge = OrderGaugeFor(amountWon);
  if (m_wndGauge.m_hWnd) m_wndGauge.SetPos(m_gauge.pos);
}

void COrderDlg::ShowBalanceSummary(int64_t deposit, int64_t unpaid, int64_t withdrawable) {
  m_nDeposit = deposit;
  m_nUnpaid = unpaid;
  m_nWithdrawable = withdrawable;
  SetItemText(IDC_ORDER_DEPOSIT_LABEL, u"예수금 " + Amount(deposit));
  SetItemText(IDC_ORDER_UNPAID_LABEL, u"미수금 " + Amount(unpaid));
  SetItemText(IDC_ORDER_WITHDRAW_LABEL, u"출금가능 " + Amount(withdrawable));
}

void COrderDlg::SelectStock(const Stock_s* stock) {
  m_strSelectedCode = stock ? stock->code : u"";
  SetItemText(IDC_ORDER_STOCK_LABEL,
              stock ? (stock->name ? std::u16string(stock->name) + u" " : std::u16string()) + stock->code : u"");
  ShowSelectedStock(stock);
}

void COrderDlg::ShowSelectedStock(const Stock_s* stock) {
  if (!stock || m_strSelectedCode.empty() || m_strSelectedCode != stock->code) return;
  m_dSelectedPrice = stock->price;
  SetItemText(IDC_ORDER_PRICE_LABEL, Amount(static_cast<int64_t>(stock->price)));
}

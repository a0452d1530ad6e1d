#pragma once
// COrderDlg: the order panel of the stock view (dialog 1185, screen "8888"),
// a child dialog in the order tab. It shows the account list, the login and
// server fields, the broker's messages, the log of fills and orders, the
// deposit amounts, the amount gauge, the selected stock's price, the mode
// (price simulation) and the identity check's status and period labels.
// Made hidden by the view; UI thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "order_gauge.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dialog.h"

struct Stock_s;
struct StockTrade_s;

#define IDD_STOCK_ORDER_DLG 1185
#define IDC_ORDER_ACCOUNT_COMBO 1186
#define IDC_ORDER_LOGIN_LABEL 1187
#define IDC_ORDER_SERVER_LABEL 1188
#define IDC_ORDER_MODE_LABEL 1190
#define IDC_ORDER_MESSAGE_EDIT 1191
#define IDC_ORDER_LOG_LIST 1192
#define IDC_ORDER_GAUGE 1193
#define IDC_ORDER_DEPOSIT_LABEL 1194
#define IDC_ORDER_UNPAID_LABEL 1195
#define IDC_ORDER_WITHDRAW_LABEL 1196
#define IDC_ORDER_STOCK_LABEL 1197
#define IDC_ORDER_PRICE_LABEL 1198
#define IDC_ORDER_SPLIT_LABEL 1199
#define IDC_ORDER_STATUS_LABEL 1200
#define IDC_ORDER_PERIOD_LABEL 1201

// The order panel's screen number.
#define STOCK_ORDER_SCREEN u"8888"
// The server label on a lost connection.
#define STOCK_ORDER_CONNECTION_LOST u"HTS 통신 끊김"

class COrderDlg : public CDialog {
 public:
  COrderDlg();
  ~COrderDlg() override;

  // Creates the panel hidden as a child of `parent`.
  virtual BOOL CreateHidden(CWnd* parent);

  // Accounts: the items of the account combo; the current one selected (the
  // first when it is not listed). Clearing also empties the login fields.
  virtual void SetAccountList(const std::vector<std::u16string>& accounts, const std::u16string& current);
  virtual void ClearAccountList();
  // The login fields after a login: user id, user name, server kind (2 the
  // simulation server).
  virtual void SetLoginFields(const std::u16string& userId, const std::u16string& userName, int serverKind);
  virtual void SetServerLabel(const std::u16string& text);
  virtual void ShowConnectionLost() { SetServerLabel(STOCK_ORDER_CONNECTION_LOST); }
  // The mode label after the price simulation switch.
  virtual void RefreshModeLabel(BOOL simulation);
  // The split-order amount in units of 10,000 won.
  virtual void SetSplitAmount(int units10k);
  // A Ctrl/Alt digit passed on by the view ('1' .. '7', '9'); TRUE when used.
  virtual BOOL HandleShortcut(UINT key);
  // The identity check's labels.
  virtual void SetStatusText(const std::u16string& text);
  virtual void SetPeriodText(const std::u16string& text);

  // A broker message: screen, request name (shown from its fifth character),
  // TR code, message; appended to the message edit.
  virtual void AddBrokerMessage(const std::u16string& screen, const std::u16string& requestName,
                                const std::u16string& trCode, const std::u16string& message);
  // A line at the end of the log list, selected.
  virtual void AddLogLine(const std::u16string& text);
  virtual void SetAmountGauge(double amountWon);
  // The view's deposit, unpaid cash and withdrawable amount.
  virtual void ShowBalanceSummary(int64_t deposit, int64_t unpaid, int64_t withdrawable);
  // The selected stock of the panel (its code and name) and its price.
  virtual void SelectStock(const Stock_s* stock);
  virtual void ShowSelectedStock(const Stock_s* stock);
  const std::u16string& SelectedCode() const { return m_strSelectedCode; }

  // What the panel holds (read by the view and the tests).
  std::vector<std::u16string> m_arAccounts;
  std::u16string m_strAccount;
  std::u16string m_strUserId, m_strUserName;
  int m_nServerKind = 0;
  std::u16string m_strServerLabel;
  BOOL m_bSimulation = FALSE;
  int m_nSplitAmount = 0;
  UINT m_nLastShortcut = 0;
  std::u16string m_strStatus, m_strPeriod;
  std::u16string m_strMessages;  // the message edit's text
  order_gauge_s m_gauge;
  int64_t m_nDeposit = 0, m_nUnpaid = 0, m_nWithdrawable = 0;
  double m_dSelectedPrice = 0;
  // A manual order prepared in the panel, not sent: the stock, the side (1
  // buy, 2 sell), the code, name and note (the stock's state text), the whole
  // quantity and price, the holdings entry (may be null) and the reference
  // price; the panel shows the stock, price and quantity. 0 without a code.
  virtual int PrepareOrder(Stock_s* stock, int side, const std::u16string& code, const std::u16string& name,
                           const std::u16string& note, int quantity, int price, StockTrade_s* entry,
                           double referencePrice);
  Stock_s* m_pOrderStock = nullptr;
  StockTrade_s* m_pOrderEntry = nullptr;
  int m_nOrderSide = 1;
  std::u16string m_strOrderCode, m_strOrderName, m_strOrderNote;
  int m_nOrderQuantity = 0, m_nOrderPrice = 0;
  double m_dOrderReferencePrice = 0;
  // The SMS status label's text.
  virtual void SetSmsStatus(const std::u16string& text) { m_strSmsStatus = text; }
  std::u16string m_strSmsStatus;

  // ---- manual orders (order_dlg_orders.cpp) ----
  // ---- end of manual orders ----

  // ---- the panel window (order_dlg.cpp) ----
  // ---- end of the panel window ----

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}

 private:
  void SetItemText(int id, const std::u16string& text);

  std::u16string m_strSelectedCode;
  CComboBox m_wndAccounts;
  CEdit m_wndMessages;
  CListBox m_wndLog;
  CProgressCtrl m_wndGauge;
};

#pragma once
// COrderDlg: the order panel of the stock view (dialog 1185, screen "8888"),
// a child dialog in the order tab. It shows the account list, the login and
// server fields, the broker's messages, the log of fills and orders, the
// deposit amounts, the amount gauge, the selected stock's price, the mode
// (price simulation) and the identity check's status and period labels.
// Made hidden by the view; UI thread only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "order_gauge.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dialog.h"

struct Stock_s;
struct StockTrade_s;
class CStockView;
namespace talvoro {
class BrokerControl;
}
struct app_run_setting_s;
struct login_info_s;
class CKHOpenAPI;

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

// Controls of template 1185 (328 x 181 dialog units) that the window part
// drives; the order form's own ids stand with the manual orders.
#define IDC_ORDER_CODE_TEXT 1272
#define IDC_ORDER_QTY_TEXT 1274
#define IDC_ORDER_PRICE_TEXT 1275
#define IDC_ORDER_LOAN_TEXT 1276
#define IDC_ORDER_WON_TEXT 1166
#define IDC_ORDER_X_TEXT 1281
#define IDC_ORDER_SHOW_ACCOUNT_CHECK 1248
#define IDC_ORDER_ACCOUNTS_COMBO 1121
#define IDC_ORDER_ACCOUNT_APPLY_BUTTON 1205
#define IDC_ORDER_ACCOUNT_PWD_BUTTON 1208
#define IDC_ORDER_SMS_EDIT 1132
#define IDC_ORDER_BALANCE_EDIT 1129
#define IDC_ORDER_HELP_MANUAL_BUTTON 1310
#define IDC_ORDER_CREDIT_KIND_COMBO 1114
#define IDC_ORDER_CREDIT_KIND2_COMBO 1115
#define IDC_ORDER_HELP_NOTES_BUTTON 1209
#define IDC_ORDER_BROKER_MSG_EDIT 1168
#define IDC_ORDER_MODE_TEXT 1280
#define IDC_ORDER_SERVER_TYPE_TEXT 1282
#define IDC_ORDER_NOTICE_EDIT 1130
#define IDC_ORDER_LOG 1138
#define IDC_ORDER_SPLIT_HINT_TEXT 1277
#define IDC_ORDER_FOLD_CHECK 1211
#define IDC_ORDER_EXPERT_BUTTON 1110
#define IDC_ORDER_AMOUNT_GAUGE 1332
#define IDC_ORDER_RATE_GAUGE 1333
// Menu 1190 and the icons of the panel.
#define IDR_ORDER_MENU 1190
#define IDI_ORDER_DLG 198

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
  // The SMS status label's text.
  virtual void SetSmsStatus(const std::u16string& text) { m_strSmsStatus = text; }
  std::u16string m_strSmsStatus;

  // ---- manual orders (order_dlg_orders.cpp) ----
  // Controls of the order form.
#define IDC_ORDER_CANCEL_BUTTON 1102
#define IDC_ORDER_ORDER_BUTTON 1108
#define IDC_ORDER_PRICE_TYPE_COMBO 1117
#define IDC_ORDER_AMOUNT_COMBO 1118
#define IDC_ORDER_TOTAL_BUTTON 1120
#define IDC_ORDER_CODE_EDIT 1123
#define IDC_ORDER_PRICE_EDIT 1125
#define IDC_ORDER_NAME_EDIT 1126
#define IDC_ORDER_NOTE_EDIT 1127
#define IDC_ORDER_QTY_EDIT 1128
#define IDC_ORDER_SPLIT_STATUS 1131
#define IDC_ORDER_LOAN_DATE_EDIT 1141
#define IDC_ORDER_CURRENT_PRICE_EDIT 1194
#define IDC_ORDER_SEARCH_BUTTON 1206
#define IDC_ORDER_TOTAL_EDIT 1210
#define IDC_ORDER_BUY_RADIO 1312
#define IDC_ORDER_SELL_RADIO 1313
#define IDC_ORDER_SPLIT_PROGRESS 1334
  // The order menu: sub-menu 1 buys, 2 sells; its commands (the same ids in
  // both sub-menus).
#define IDR_ORDER_MENU 1190
#define ID_ORDER_CASH_SPLIT5 1209
#define ID_ORDER_CASH_SPLIT10 1210
#define ID_ORDER_CASH_SPLIT20 1211
#define ID_ORDER_CASH_ALL 1288
#define ID_ORDER_CREDIT_ALL 1223
#define ID_ORDER_CREDIT_SPLIT5 1224
#define ID_ORDER_CREDIT_SPLIT10 1225
#define ID_ORDER_CREDIT_SPLIT20 1226
  // The order button's icons.
#define IDI_ORDER_BUY 1208
#define IDI_ORDER_SELL 1209

  // The links the orders use besides the view (m_pView: its finders,
  // options, uploads and the order gate): its broker control and the screen
  // text of the orders.
  talvoro::BrokerControl* m_pControl = nullptr;
  std::u16string m_strScreenNo = STOCK_ORDER_SCREEN;

  // A manual order from the form: kind 1 cash, 2 credit; interval 0 (at
  // once) or 5, 10, 20 seconds between parts. The broker's result, -998
  // when nothing went out, -307 in simulation.
  virtual int SubmitManualOrder(int kind, int interval);
  // The next part of a pending split order (tag 0 from the timer); -1 when
  // nothing was sent.
  virtual int SendNextSplitPart(int tag);
  // Fills the form for a stock (send 0), or sends the order at once (send
  // 1; the callers are automatic: nothing is asked). 0 without a code or
  // when only filled; else the broker's result.
  virtual int SetOrder(Stock_s* stock, int credit, int side, int send, const std::u16string& code,
                       const std::u16string& name, const std::u16string& note, int orderType, int quantity, int price,
                       int priceType, const std::u16string& originalOrderNo, int loanDate,
                       StockTrade_s* entry = nullptr);
  // The side (1 buy, 2 sell) on the order button and the radio pair; with
  // refresh the members go to the controls.
  virtual void SetSide(int side, int refresh);
  // The per-order amount in units of 10,000 won (negative: a percentage of
  // the quantity).
  virtual void SetOrderAmount(int amount10k);
  // The total of the form's quantity and price, into the total edit when
  // `show` is set and it differs.
  virtual void UpdateTotalAmount(int show);
  // The credit kind of an order (kind 99: "03" buy, "99" sell) and its loan
  // date ("99991231" for kind "99" on a sell, else empty).
  virtual void GetCreditKindText(std::u16string* out, int kind);
  virtual void GetLoanDate(const std::u16string& creditKind, std::u16string* out, int32_t* number);
  // The split part of the one-second tick.
  virtual void OnSplitTimer();
  // Form handlers: the search (button and Enter in the code edit), the
  // order button's menu, the cancel button, the radio pair, the price type
  // and amount preset combos.
  virtual void OnSearchStock();
  virtual void OnOrderButton();
  virtual int RunOrderCommand(UINT command);
  virtual void OnCancelOrder();
  virtual void OnSideRadio();
  virtual void OnPriceTypeChanged();
  virtual void OnAmountPreset();
  // The form's texts: the control's text when it exists, else the text last
  // set (the panel keeps them for a window without its controls).
  std::u16string GetFormText(int id) const;
  void SetFormText(int id, const std::u16string& text);
  std::map<int, std::u16string> m_formTexts;

  // Order state.
  Stock_s* m_pOrderStock = nullptr;  // the current stock of the form
  Stock_s* m_pSplitStock = nullptr;  // the stock whose later parts are pending
  StockTrade_s* m_pOrderEntry = nullptr;
  int m_nOrderKind = 1;     // 1 cash, 2 credit
  int m_nOrderSide = 1;     // 1 buy, 2 sell
  int m_nSideIndex = 0;     // the radio pair: 0 buy, 1 sell
  int m_nPriceType = 3;     // combo 1117: 0 limit, 3 market
  int m_nOrderAmount = 50;  // units of 10,000 won; negative: percent of the quantity
  int64_t m_llOrderAmountWon = 500000;
  int64_t m_llQtyToOrder = 0;  // shares still to order
  int64_t m_llPartQty = 0;
  int64_t m_llQtyLeft = 0;  // after the current part
  int64_t m_llReferencePrice = 0, m_llOrderPrice = 0, m_llTotalAmount = 0, m_llSelfCapital = 0;
  int m_nCreditRatio = 100;  // percent
  int m_nInterval = 0;       // seconds between parts, 0: no split
  int m_nCountdown = 0;      // seconds to the next part, 0: none pending
  int m_nPartsDone = 0, m_nPartsTotal = 1;
  // While set (a send, a question or a message box of an order runs) a
  // tick sends nothing.
  int m_bOrderBusy = 0;
  std::u16string m_strRequestName = u"주식주문";
  std::u16string m_strCode, m_strPriceTypeText = u"03", m_strCreditKind, m_strLoanDate, m_strOriginalOrderNo;
  int32_t m_nLoanDate = 0;
  std::u16string m_strOrderName, m_strOrderNote;
  int m_nOrderQuantity = 0, m_nOrderPrice = 0;
  double m_dOrderReferencePrice = 0;  // the reference the view handed over with the form
  // The split status label's text and colours.
  std::u16string m_strSplitStatus;
  COLORREF m_crSplitText = 0, m_crSplitBack = 0;
  int m_nSplitProgressMax = 0, m_nSplitProgress = 0;
  // ---- end of manual orders ----

  // ---- the panel window (order_dlg.cpp) ----
  // The view's records lent to the panel (never freed here): the parent
  // window, the view, the run settings, the login record, the broker control
  // and the screen number ("%04d"; 9999 when 0 or less).
  COrderDlg(CWnd* parent, CStockView* view, app_run_setting_s* runSetting, login_info_s* loginInfo, CKHOpenAPI* openApi,
            int screenNo);
  // The server type label 1282 by the login's options word (0x200 the
  // simulated-trading server, 0x400 the own server), else `text` (null:
  // "*실서버*").
  void SetServerTypeLabel(DWORD flags, LPCTSTR text);
  // The mode label 1280: its look by `simulation`; a given text replaces the
  // label's text.
  void SetModeLabel(LPCTSTR text, BOOL simulation);
  // The mode label and the order button by the view's simulation switch.
  void UpdateModeLabel();
  // The change-rate gauge 1333 (rate in percent).
  void SetRateGauge(double rate);
  // Edit 1132.
  void SetSmsInfoText(LPCTSTR text);
  // The account combo from the ';'-separated list; the remembered account
  // selected when listed. The chosen account and its short form (the four
  // digits before the two-digit product code) into the out texts (50 units
  // each, may be null); the user id and the names are kept. The number of
  // accounts.
  int SetAccountList(LPCTSTR accountList, TCHAR* accountOut, TCHAR* shortAccountOut, LPCTSTR userName,
                     const char* userId, LPCTSTR userName2);
  // Edit 1129 from a balance record (the view's deposit, unpaid cash and
  // withdrawable amount), the missing-stocks text and an extra line.
  struct balance_summary_s {
    double deposit = 0;
    double unpaid = 0;
    double withdrawable = 0;
  };
  void ShowBalanceSummary(const balance_summary_s* balance, LPCTSTR missing, LPCTSTR extra);
  // The current stock's code (with `showCodeName` also the code and name
  // edits) and its current price into edit 1194.
  void ShowSelectedStock(BOOL showCodeName);
  // Empties the account texts, the account combo, the user id and names and
  // edits 1132 and 1129.
  void ClearOrderForm();
  // A key of the shortcut table (the panel's and the view's key presses); 1
  // when handled.
  int HandleShortcutKey(UINT key);
  // margin + the bottom of the fold check box 1211 in client coordinates;
  // `setState` 0 or 1 sets the box first, other values leave it; its state
  // into *stateOut. 0 and unchecked without the box.
  int GetFoldHeight(int margin, int setState, int* stateOut);
  // Moves the controls to the rows of APP_UI_POS (application 1, site 1,
  // scene 1185) of the view's database, scaled; nothing without the
  // database or the table.
  int ApplyUiPositions(double scale);
  // The balance text of check box 1248 into edit 1129 and the profile.
  void OnShowAccountInfo();
  // An account chosen in combo 1121 or applied again with button 1205.
  void OnAccountChosen();
  // Buttons 1209 and 1310: the help pages; 1110 the expert groups; 1208 the
  // broker's account window; 1211 the fold.
  void OnHelpNotes();
  void OnHelpManual();
  void OnExpertGroups();
  void OnAccountPasswords();
  void OnFoldPanel();

  CStockView* m_pView = nullptr;
  app_run_setting_s* m_pRunSetting = nullptr;
  login_info_s* m_pLoginInfo = nullptr;
  CKHOpenAPI* m_pOpenApi = nullptr;
  TCHAR m_szScreenNo[8] = u"9999";
  // The account text, the remembered account (profile), the user id and
  // the two user names handed over with the account list.
  std::u16string m_strAccountText;
  std::u16string m_strLastAccount;
  std::string m_strUserIdA;
  std::u16string m_strUserName1, m_strUserName2;
  // Check box 1248 and the fold check box 1211.
  BOOL m_bShowAccountInfo = TRUE;
  BOOL m_bFold = TRUE;
  // Broker messages shown in edit 1168 since it was last emptied.
  int m_nBrokerMessages = 0;
  // The gauges' last positions and colours (text, bar).
  int m_nRatePos = 0;
  COLORREF m_crRateText = 0, m_crRateBar = 0;
  // The labels' looks: text, background, flashing, bold.
  struct label_look_s {
    COLORREF text = 0;
    COLORREF back = 0;
    BOOL flash = FALSE;
    BOOL bold = FALSE;
    int size = 0;
  };
  label_look_s m_serverLook, m_modeLook;
  std::u16string m_strModeLabel;
  // Menu 1190 (loaded when the window is created).
  HMENU m_hOrderMenu = nullptr;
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

#pragma once
// COrderDlg: the order panel of the stock view (template 1185, screen
// "8888"), a child dialog in the order tab. The window shows the account
// list, the balance and SMS texts, the broker's messages, the log of fills
// and orders, the amount and change-rate gauges, the selected stock, the mode
// (price simulation) and server labels, and carries the order form; it keeps
// its balance switch and last account in the profile and runs a one-second
// timer. Made hidden by the view; UI thread only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "button_st.h"
#include "label_ctrl.h"
#include "order_gauge.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dialog.h"
#include "text_progress_ctrl.h"

struct Stock_s;
struct StockTrade_s;
struct app_run_setting_s;
struct login_info_s;
class CKHOpenAPI;
class CStockView;
namespace talvoro {
class BrokerControl;
}

#define IDD_STOCK_ORDER_DLG 1185
// Controls of template 1185 (328 x 181 dialog units) that the window part
// drives; the order form's own ids stand with the manual orders.
#define IDC_ORDER_CODE_TEXT 1272
#define IDC_ORDER_QTY_TEXT 1274
#define IDC_ORDER_PRICE_TEXT 1275
#define IDC_ORDER_LOAN_TEXT 1276
#define IDC_ORDER_WON_TEXT 1166
#define IDC_ORDER_X_TEXT 1281
#define IDC_ORDER_SHOW_ACCOUNT_CHECK 1248
#define IDC_ORDER_ACCOUNT_COMBO 1121
#define IDC_ORDER_ACCOUNT_APPLY_BUTTON 1205
#define IDC_ORDER_ACCOUNT_PWD_BUTTON 1208
#define IDC_ORDER_SMS_EDIT 1132
#define IDC_ORDER_BALANCE_EDIT 1129
#define IDC_ORDER_HELP_MANUAL_BUTTON 1310
#define IDC_ORDER_CREDIT_KIND_COMBO 1114
#define IDC_ORDER_CREDIT_KIND2_COMBO 1115
#define IDC_ORDER_HELP_NOTES_BUTTON 1209
#define IDC_ORDER_MESSAGE_EDIT 1168
#define IDC_ORDER_MODE_LABEL 1280
#define IDC_ORDER_SERVER_LABEL 1282
#define IDC_ORDER_NOTICE_EDIT 1130
#define IDC_ORDER_LOG_LIST 1138
#define IDC_ORDER_SPLIT_HINT_TEXT 1277
#define IDC_ORDER_FOLD_CHECK 1211
#define IDC_ORDER_EXPERT_BUTTON 1110
#define IDC_ORDER_AMOUNT_GAUGE 1332
#define IDC_ORDER_RATE_GAUGE 1333
// Menu 1190 and the icon of the panel.
#define IDR_ORDER_MENU 1190
#define IDI_ORDER_DLG 198

// The order panel's screen number.
#define STOCK_ORDER_SCREEN u"8888"
// The server label on a lost connection.
#define STOCK_ORDER_CONNECTION_LOST u"HTS 통신 끊김"
// The panel's profile section and keys ("%d" the view's agc).
#define STOCK_ORDER_PROFILE_SECTION u"Stock-Settings"

class COrderDlg : public CDialog {
 public:
  COrderDlg();
  ~COrderDlg() override;

  // ---- the panel window (order_dlg.cpp) ----
  // The view's records lent to the panel (never freed here): the parent
  // window, the view, the run settings, the login record, the broker control
  // and the screen number ("%04d"; 9999 when 0 or less).
  COrderDlg(CWnd* parent, CStockView* view, app_run_setting_s* runSetting, login_info_s* loginInfo, CKHOpenAPI* openApi,
            int screenNo);
  // Creates the window from template 1185, hidden, as a child of `parent`;
  // loads menu 1190 and arms timer 1 (1,000 ms).
  virtual BOOL CreateHidden(CWnd* parent);
  BOOL DestroyWindow() override;

  // The server type label 1282 by the login's options word (0x200 the
  // simulated-trading server, 0x400 the own server), else `text` (null:
  // "*실서버*").
  virtual void SetServerTypeLabel(DWORD flags, LPCTSTR text);
  // The mode label 1280: its look by `simulation`; a given text replaces the
  // label's text.
  virtual void SetModeLabel(LPCTSTR text, BOOL simulation);
  // The mode label and the order button by the view's simulation switch.
  virtual void UpdateModeLabel();
  // The change-rate gauge 1333 (rate in percent).
  virtual void SetRateGauge(double rate);
  // The amount gauge 1332 (amount in won).
  virtual void SetAmountGauge(double amountWon);
  // Edit 1132.
  virtual void SetSmsInfoText(LPCTSTR text);
  // The account combo from the ';'-separated list (empty pieces skipped);
  // the remembered account selected when listed, else the first. The chosen
  // account and its short form (the four digits before the two-digit
  // product code) into the out texts (50 units each, may be null); the user
  // id and, when the second name is given, both names are kept. The number
  // of accounts.
  virtual int SetAccountList(LPCTSTR accountList, TCHAR* accountOut, TCHAR* shortAccountOut, LPCTSTR userName,
                             const char* userId, LPCTSTR userName2);
  // Edit 1129 from a balance record (deposit, unpaid cash, withdrawable
  // amount in won), the missing-stocks text and an extra line.
  struct balance_summary_s {
    double deposit = 0;
    double unpaid = 0;
    double withdrawable = 0;
  };
  virtual void ShowBalanceSummary(const balance_summary_s* balance, LPCTSTR missing, LPCTSTR extra);
  // A broker message: an empty one is ignored; up to the 100th message each
  // is appended to edit 1168, the 101st empties it first.
  virtual void AddBrokerMessage(const std::u16string& screen, const std::u16string& requestName,
                                const std::u16string& trCode, const std::u16string& message);
  // A line at the end of the log list, selected; its index (-1 without the
  // list).
  virtual int AddLogLine(const std::u16string& text);
  // The current stock's code (with `showCodeName` also the code and name
  // edits) and its current price into edit 1194.
  virtual void ShowSelectedStock(BOOL showCodeName);
  // The stock becomes the current stock of the form, shown with its code and
  // name.
  virtual void SelectStock(Stock_s* stock);
  const std::u16string& SelectedCode() const { return m_strSelectedCode; }
  // Empties the account texts, the account combo, the user id and names and
  // edits 1132 and 1129.
  virtual void ClearOrderForm();
  // A key of the shortcut table (the panel's and the view's key presses,
  // with the modifiers held now); 1 when handled.
  virtual int HandleShortcutKey(UINT key);
  // margin + the bottom of the fold check box 1211 in client coordinates;
  // `setState` 0 or 1 sets the box first, other values leave it; its state
  // into *stateOut. 0 and unchecked without the box.
  virtual int GetFoldHeight(int margin, int setState, int* stateOut);
  // Moves the controls to the rows of APP_UI_POS (application 1, site 1,
  // scene 1185) of the view's database, scaled; the number of controls
  // moved, 0 without the database or the table.
  virtual int ApplyUiPositions(double scale);
  // The identity check's status (into edit 1132) and period texts; the SMS
  // balance text.
  virtual void SetStatusText(const std::u16string& text);
  void SetPeriodText(const std::u16string& text) { m_strPeriod = text; }
  void SetSmsStatus(const std::u16string& text) { m_strSmsStatus = text; }
  // The view's split amount (units of 10,000 won).
  virtual void SetSplitAmount(int units10k);

  // Handlers of the window's controls.
  virtual void OnShowAccountInfo();   // 1248
  virtual void OnAccountChosen();     // 1121 selection change, 1205
  virtual void OnHelpNotes();         // 1209
  virtual void OnHelpManual();        // 1310
  virtual void OnExpertGroups();      // 1110
  virtual void OnAccountPasswords();  // 1208
  virtual void OnFoldPanel();         // 1211

  CStockView* m_pView = nullptr;
  app_run_setting_s* m_pRunSetting = nullptr;
  login_info_s* m_pLoginInfo = nullptr;
  CKHOpenAPI* m_pOpenApi = nullptr;
  TCHAR m_szScreenNo[8] = u"9999";
  // The account text, the remembered account (profile), the accounts of the
  // combo, the user id and the two user names handed over with the list.
  std::u16string m_strAccount;
  std::u16string m_strLastAccount;
  std::vector<std::u16string> m_arAccounts;
  std::string m_strUserId;
  std::u16string m_strUserName, m_strUserName2;
  // Check box 1248 and the fold check box 1211.
  BOOL m_bShowAccountInfo = TRUE;
  BOOL m_bFold = TRUE;
  // Broker messages shown in edit 1168 since it was last emptied, and its
  // text.
  int m_nBrokerMessages = 0;
  std::u16string m_strMessages;
  // The gauges and labels as last set.
  order_gauge_s m_gauge;
  int m_nRatePos = 0;
  COLORREF m_crRateText = 0, m_crRateBar = 0;
  std::u16string m_strServerLabel;
  DWORD m_dwServerFlags = 0;
  std::u16string m_strModeLabel;
  BOOL m_bSimulationLook = FALSE;
  // The balance amounts last shown, the SMS and identity texts.
  int64_t m_nDeposit = 0, m_nUnpaid = 0, m_nWithdrawable = 0;
  std::u16string m_strSmsInfo;
  std::u16string m_strStatus, m_strPeriod, m_strSmsStatus;
  int m_nSplitAmount = 0;
  // The selected stock's code and price as shown.
  std::u16string m_strSelectedCode;
  double m_dSelectedPrice = 0;
  // The last key the shortcut table handled (0 none).
  UINT m_nLastShortcut = 0;
  // Controls moved by the last ApplyUiPositions.
  int m_nUiPositionsApplied = 0;
  // Menu 1190 (loaded when the window is created), the icon and the font.
  HMENU m_hOrderMenu = nullptr;
  HICON m_hIcon = nullptr;
  HFONT m_hPanelFont = nullptr;
  // The window's controls.
  CComboBox m_cmbAccounts;             // 1121
  CComboBox m_cmbCreditKind;           // 1114
  CComboBox m_cmbCreditKind2;          // 1115
  CEdit m_edtMessages;                 // 1168
  CListBox m_lstLog;                   // 1138
  CLabel m_lblMode;                    // 1280
  CLabel m_lblServer;                  // 1282
  CTextProgressCtrl m_wndAmountGauge;  // 1332
  CTextProgressCtrl m_wndRateGauge;    // 1333
  CLabel m_lblSplitStatus;             // 1131
  CButtonST m_btnCancel, m_btnOrder, m_btnHelpNotes, m_btnHelpManual, m_btnExpert, m_btnAccountApply, m_btnAccountPwd,
      m_btnSearch;
  // ---- end of the panel window ----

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

  // The link the orders use besides the view (m_pView: its finders,
  // options, uploads and the order gate) and the panel's screen text
  // (m_szScreenNo): its broker control.
  talvoro::BrokerControl* m_pControl = nullptr;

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
  virtual std::u16string GetFormText(int id) const;
  virtual void SetFormText(int id, const std::u16string& text);
  // The account the form orders for (the chosen account text).
  virtual std::u16string PanelAccount() const;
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
  UINT m_nOrderButtonIcon = IDI_ORDER_BUY;  // the order button's icon for the side
                                            // ---- end of manual orders ----

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  int OnCreate(LPCREATESTRUCT cs) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnTimer(UINT_PTR id) override;
  HBRUSH OnCtlColor(HDC dc, CWnd* control, UINT kind) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnPaint() override;

 private:
  void SetItemText(int id, const std::u16string& text);
  void ApplyLabelLook(CLabel& label, const std::u16string& text, COLORREF fore, COLORREF back, bool flash, bool bold,
                      int size);
  std::u16string ProfileKeyOf(const char16_t* name) const;
  void ShowHelpPage(bool manual);
  // The split status of the manual orders on label 1131, the side's icon on
  // the order button.
  void ApplySplitLook();
  void ApplyOrderButtonIcon();
  UINT m_nShownOrderIcon = 0;
  std::u16string m_strSplitShown;
  COLORREF m_crSplitShownText = 0, m_crSplitShownBack = 0;
};

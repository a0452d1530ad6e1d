#pragma once
// CStockRecDlg: the recommendation composer, template 3171, a child of the
// expert group window's tab "종목 추천하기". A group's manager picks a stock
// and a kind (buy, sell, hold, review, market briefing), the buy range,
// take-profit and loss-cut levels, weights, a period and a comment; the
// window keeps the derived prices in step, composes the texts, posts them to
// the web API and relays the SMS messages the server names in batches.
// UI thread only; timers 10 and 20 are its window timers.
#include <cstdint>
#include <string>

#include "button_st.h"
#include "member_records.h"
#include "platform/base/types.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dialog.h"
#include "text_progress_ctrl.h"
#include "varnock/stock_records.h"
#include "xtp_resize_dialog.h"

typedef void CURL;
struct Stock_s;
struct app_run_setting_s;
struct login_info_s;
struct stock_option_s;
class CStockView;

#define IDD_STOCK_REC_DLG 3171
// Controls of template 3171.
#define IDC_REC_STOCK_EDIT 3391
#define IDC_REC_SEARCH_BUTTON 1206
#define IDC_REC_PRICE_EDIT 1194
#define IDC_REC_UNIT_LABEL 1199
#define IDC_REC_NAME_EDIT 3392
#define IDC_REC_RANGE_COMBO 3415
#define IDC_REC_TARGET1_COMBO 3387
#define IDC_REC_TARGET2_COMBO 3409
#define IDC_REC_CUT_COMBO 3393
#define IDC_REC_TARGET1_EDIT 3388
#define IDC_REC_TARGET2_EDIT 3389
#define IDC_REC_CUT_EDIT 3446
#define IDC_REC_REC_PRICE_LABEL 3407
#define IDC_REC_RANGE_LABEL 3408
#define IDC_REC_COMMENT_EDIT 1167
#define IDC_REC_DATE 1118
#define IDC_REC_FREE_CHECK 3417
#define IDC_REC_REBUY_CHECK 3401
#define IDC_REC_STRONG_CHECK 3399
#define IDC_REC_KIND_BUY 3402
#define IDC_REC_KIND_SELL 3403
#define IDC_REC_KIND_HOLD 3404
#define IDC_REC_KIND_REVIEW 3405
#define IDC_REC_KIND_BRIEFING 3406
#define IDC_REC_INVEST_COMBO 3396
#define IDC_REC_SELL_RATE_COMBO 3422
#define IDC_REC_DAYS_COMBO 3400
#define IDC_REC_SEND_BUTTON 3397
#define IDC_REC_PROFIT_CHECK_BUTTON 3416
#define IDC_REC_JOIN_BUTTON 3398
#define IDC_REC_PROGRESS 3428
#define IDC_REC_MESSAGE_EDIT 1169
#define IDC_REC_SELL_BUTTON 1112

// Recommendation kinds (1 buy, 2 sell, 7 hold, 8 review, 9 market briefing;
// 11 only for the profit check).
inline constexpr int kRecKindBuy = 1;
inline constexpr int kRecKindSell = 2;
inline constexpr int kRecKindHold = 7;
inline constexpr int kRecKindReview = 8;
inline constexpr int kRecKindBriefing = 9;
inline constexpr int kRecKindProfitCheck = 11;

class CStockRecDlg : public CXTPResizeDialog {
 public:
  CStockRecDlg();
  ~CStockRecDlg() override;

  // ---- shared state (read by every part of the composer) ----
  // Lent by the expert group window (never freed here).
  CStockView* m_pView = nullptr;
  login_info_s* m_pLoginInfo = nullptr;
  app_run_setting_s* m_pRunSetting = nullptr;
  stock_option_s* m_pStockOption = nullptr;

  // Recommendation fields (defaults as the window starts).
  int m_nKind = kRecKindBuy;
  int m_nKindIndex = 0;     // radio 3402-3406: 0 buy .. 4 briefing
  int m_bFree = 1;          // "★무료 추천"
  int m_bRebuy = 0;         // "재매수"
  int m_bStrong = 0;        // "강력 추천"
  int m_nRangePercent = 3;  // ± percent around the current price
  int m_nCutRate = -10;     // loss-cut rate, percent
  int m_nPlusRate = 5;      // take-profit rate 1
  int m_nPlusRate2 = 20;    // take-profit rate 2
  int m_nInvestRate = 10;   // buy weight
  int m_nSellRate = 100;    // sell weight
  int m_nInvestDays = 30;
  int m_bSmsSend = 1;      // sent as pc_sms_send; nothing changes it
  double m_dPrice = 0;     // current price
  double m_dRecPrice = 0;  // price at which the stock was recommended
  double m_dRangeLow = 0, m_dRangeHigh = 0;
  double m_dTakePrice1 = 0, m_dTakePrice2 = 0, m_dCutPrice = 0;
  double m_dMinProfitRate = 0, m_dCutPercent = 0, m_dProfitRate = 0;
  TCHAR m_szUnit[2] = u"원";    // "원", or "$" for foreign markets
  Stock_s* m_pStock = nullptr;  // the view's stock being recommended
  std::u16string m_strStock;    // the code (or name) typed or set
  SYSTEMTIME m_recDate{};       // initially today 00:00:00
  // The group context (SetGroupInfo).
  group_info_s* m_pGroup = nullptr;
  StockMap* m_pMonitored = nullptr;
  int m_nGroup = -1, m_nManager = -1, m_nSubManager = -1;
  int m_bPermitted = 0;  // the user may recommend in this group
  // Texts.
  std::u16string m_strTitle;    // at most 499 characters
  std::u16string m_strMessage;  // at most 999
  std::u16string m_strComment;  // at most 499
  std::u16string m_strPriceTexts[5];
  std::u16string m_strRangeText, m_strRecPriceText;
  std::u16string m_strNotice;
  int m_bShown = 0;  // created for showing; while 0 the window is never shown

  // SMS relay state.
  char* m_pReceivers = nullptr;  // decoded receiver list (owned), null when idle
  size_t m_nReceiversLen = 0;
  size_t m_nRelayPos = 0;    // offset of the next batch
  bool m_bRelayPos = false;  // a next batch is due
  int m_nRelayTotal = 0;     // the reply's "sms_ok_cnt"
  int m_nRelaySent = 0;
  int m_bRelayBusy = 0;
  UINT_PTR m_nRelayTimer = 0;  // timer 20's id, 0 when not running
  CURL* m_pRelayCurl = nullptr;
  int m_nRecIndex = 0;  // recommendation being relayed, 0 none
  int m_nKindSent = 0;
  int m_bAutoSignalOn = 1;  // a new automatic recommendation may go out

  // Controls of template 3171.
  CEdit m_edtStock;                 // 3391
  CButtonST m_btnSearch;            // 1206
  CEdit m_edtPrice;                 // 1194
  CStatic m_lblUnit;                // 1199
  CEdit m_edtName;                  // 3392
  CComboBox m_cmbRange;             // 3415
  CComboBox m_cmbTarget1;           // 3387
  CComboBox m_cmbTarget2;           // 3409
  CComboBox m_cmbCut;               // 3393
  CEdit m_edtTarget1;               // 3388
  CEdit m_edtTarget2;               // 3389
  CEdit m_edtCut;                   // 3446
  CStatic m_lblRecPrice;            // 3407
  CStatic m_lblRange;               // 3408
  CEdit m_edtComment;               // 1167
  CDateTimeCtrl m_dtpDate;          // 1118
  CButton m_chkFree;                // 3417
  CButton m_chkRebuy;               // 3401
  CButton m_chkStrong;              // 3399
  CComboBox m_cmbInvest;            // 3396
  CComboBox m_cmbSellRate;          // 3422
  CComboBox m_cmbDays;              // 3400
  CButtonST m_btnSend;              // 3397
  CButtonST m_btnProfitCheck;       // 3416
  CButtonST m_btnJoin;              // 3398
  CTextProgressCtrl m_wndProgress;  // 3428
  CEdit m_edtMessage;               // 1169, hidden
  CButtonST m_btnSell;              // 1112, hidden

  // The stock site host of the texts' links (a setting).
  virtual std::u16string StockSiteHost() const;
  // A foreign market ('A', 'D', 'H', 'N') of the current stock.
  virtual bool IsForeign() const;
  // ---- end of shared state ----

  // ---- the window (stock_rec_dlg.cpp) ----
  // The expert group window's arguments: parent, view, an ignored value,
  // user, run settings and stock options.
  CStockRecDlg(CWnd* parent, CStockView* view, int spare, login_info_s* login, app_run_setting_s* runSetting,
               stock_option_s* option);
  // Stores the shown flag and creates the window from template 3171.
  virtual BOOL Create(CWnd* parent, int shown);
  // Kind code 1 buy, 2 sell, 3 hold, 4 review, 5 briefing (others: buy);
  // 1, or 0 without a stock.
  virtual int SetStock(Stock_s* stock, int kindCode, double recPrice, double rangePrice, double targetPrice,
                       double cutPrice);
  virtual void SetGroupInfo(group_info_s* group, StockMap* monitored, int groupIndex, int manager, int subManager);
  virtual void ShowCurrentPrice();
  virtual void SearchStock();
  // Kind by radio index 0-4 (buy, sell, hold, review, briefing): the kind,
  // the index and the send button's icon and text; others as buy.
  virtual void SelectKindIndex(int radioIndex);
  // The seven profile values of "Settings" ("STOCK_REC-..."), read with the
  // fields' values as fallback, and written back.
  virtual void LoadSettings();
  virtual void SaveSettings();
  // Commands of the template's controls; TRUE when handled.
  virtual BOOL OnControlCommand(UINT id, UINT code);
  // The send button's icon and text last set (icon id, caption).
  int m_nSendIcon = 0;
  std::u16string m_strSendText;
  UINT_PTR m_nPriceTimer = 0;  // timer 10's id, 0 when not running
  // The send button's icon and caption.
  virtual void SetSendButton(int icon, const char16_t* caption);
  // The fields into the controls: kind radios, checks, combos and date.
  virtual void TransferToControls();
  // ComposeRecommendation of the current kind, not from inside another
  // compose (the edits it writes notify again); its result, 0 when refused.
  virtual int Compose(int flags);
  int m_nComposeDepth = 0;
  BOOL DestroyWindow() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnInitDialog() override;
  void OnOK() override {}
  // Writes the free flag only; the window stays.
  void OnCancel() override;
  void OnTimer(UINT_PTR id) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  HBRUSH OnCtlColor(HDC dc, CWnd* control, UINT kind) override;
  void OnWindowPosChanging(WINDOWPOS* pos) override;
  // ---- end of the window ----

  // ---- recommendation texts (stock_rec_texts.cpp) ----
  // Flags: 0x1 buy range, 0x2 take-profit price 1, 0x4 price 2, 0x8 loss-cut
  // price. 1 when a buy, sell, hold or review was composed.
  virtual int ComposeRecommendation(int kind, int flags);
  // ---- end of the recommendation texts ----

  // ---- posting and SMS relay (stock_rec_post.cpp) ----
  virtual int SendRecommendation(int kind, int show);
  virtual void JoinGroup();
  virtual int UploadRecommendation(Stock_s* stock, int kind, LPCTSTR comment, int free, int strong, int spare1,
                                   int sellRate, int spare2);
  virtual int PostSmsBatch(CURL* curl, LPCTSTR message, const char* receivers, int count);
  // One step of the relay (timer 20).
  virtual void RelayStep();
  // The automatic texts of a sell of `stock` (other kinds compose nothing):
  // title, message and notice; the notice goes to the clipboard when `copy`
  // is set. `free` is the free flag in and out. 1 when composed (the stock
  // has a price).
  virtual int ComposeAutoRecommendation(Stock_s* stock, int kind, int* free, int copy, std::u16string* title,
                                        std::u16string* message, std::u16string* notice);
  // A new relay of the Base64 receiver list of recommendation `recIndex`
  // (a running one is ended first); 1 when the list decoded and timer 20
  // runs.
  virtual int StartRelay(int recIndex, int total, const std::string& base64);
  // Ends the relay: no position, the receiver list wiped and released,
  // timer 20 stopped, the automatic-signal switch set, the handle released.
  virtual void EndRelay();
  int m_nRelayFailed = 0;  // receivers of batches whose post failed (neither counted as sent nor sent again)
  // ---- end of posting and SMS relay ----
};

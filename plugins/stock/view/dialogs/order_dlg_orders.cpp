// COrderDlg: the manual orders of the order panel. The form (code, name,
// quantity, price, side, price type) fills an order that goes to the broker
// at once or split into parts; later parts leave on the panel's one-second
// tick through the view's split order routine. Every order passes the view's
// order gate first. UI thread only.
#include <algorithm>
#include <iterator>

#include "auto_buy_rules.h"
#include "broker/broker_control.h"
#include "broker/open_api_texts.h"
#include "manual_order_rules.h"
#include "order_dlg.h"
#include "platform/base/format.h"
#include "platform/base/systime.h"
#include "platform/sys/resources.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "stock_view.h"
#include "varnock/stock_records.h"

namespace {

using platform::ui::MenuItemTemplate;
using platform::ui::MenuTemplate;

// ---- menu 1190: sub-menu 1 buys, 2 sells
const MenuItemTemplate kMenuItems[] = {
    {MF_POPUP, 0, u"Order"},
    {MF_SEPARATOR | MF_END, 0, nullptr},
    {MF_POPUP, 0, u"Buy"},
    {MF_STRING, ID_ORDER_CASH_SPLIT5, u"(현금) : 5초 마다 분할 매수(Buy) 주문"},
    {MF_STRING, ID_ORDER_CASH_SPLIT10, u"(현금) : 10초 마다 분할 매수(Buy) 주문"},
    {MF_STRING, ID_ORDER_CASH_SPLIT20, u"(현금) : 20초 마다 분할 매수(Buy) 주문 - 권장(★)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_ORDER_CASH_ALL, u"(현금) 전체 한번에 매수(Buy) 주문하기"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_ORDER_CREDIT_SPLIT5, u"(신용 주문) : 5초 마다 분할 매수(Buy) 주문 - ※이자 주의"},
    {MF_STRING, ID_ORDER_CREDIT_SPLIT10, u"(신용 주문) : 10초 마다 분할 매수(Buy) 주문 - ※이자 주의"},
    {MF_STRING, ID_ORDER_CREDIT_SPLIT20, u"(신용 주문) : 20초 마다 분할 매수(Buy) 주문 - ※이자 주의"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, ID_ORDER_CREDIT_ALL, u"(신용 주문) : 전체 한번에 매수(Buy) 주문하기 - ※이자 주의"},
    {MF_POPUP | MF_END, 0, u"Sell"},
    {MF_STRING, ID_ORDER_CASH_SPLIT5, u"(현금) : 5초 마다 분할 매도(Sell) 주문"},
    {MF_STRING, ID_ORDER_CASH_SPLIT10, u"(현금) : 10초 마다 분할 매도(Sell) 주문"},
    {MF_STRING, ID_ORDER_CASH_SPLIT20, u"(현금) : 20초 마다 분할 매도(Sell) 주문 - 권장(★)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_ORDER_CASH_ALL, u"(현금) 전체 한번에 주문하기"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_ORDER_CREDIT_SPLIT5, u"(신용 주문) : 5초 마다 분할 매도(Sell) 주문 - ※이자 주의"},
    {MF_STRING, ID_ORDER_CREDIT_SPLIT10, u"(신용 주문) : 10초 마다 분할 매도(Sell) 주문 - ※이자 주의"},
    {MF_STRING, ID_ORDER_CREDIT_SPLIT20, u"(신용 주문) : 20초 마다 분할 매도(Sell) 주문 - ※이자 주의"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, ID_ORDER_CREDIT_ALL, u"(신용 주문) : 전체 한번에 매도(Sell) 주문하기 - ※이자 주의"},
};
const MenuTemplate kMenu = {kMenuItems, static_cast<UINT>(std::size(kMenuItems))};
const platform::ResourceRegistration kMenuResource(RT_MENU, MAKEINTRESOURCE(IDR_ORDER_MENU), &kMenu, sizeof kMenu);

// The commands of the menu: kind (1 cash, 2 credit) and interval.
struct order_command_s {
  UINT id;
  int kind;
  int interval;
};
constexpr order_command_s kCommands[] = {
    {ID_ORDER_CASH_SPLIT5, 1, 5},     {ID_ORDER_CASH_SPLIT10, 1, 10}, {ID_ORDER_CASH_SPLIT20, 1, 20},
    {ID_ORDER_CASH_ALL, 1, 0},        {ID_ORDER_CREDIT_SPLIT5, 2, 5}, {ID_ORDER_CREDIT_SPLIT10, 2, 10},
    {ID_ORDER_CREDIT_SPLIT20, 2, 20}, {ID_ORDER_CREDIT_ALL, 2, 0},
};

constexpr char16_t kRequestName[] = u"주식주문";
constexpr char16_t kMarketPriceType[] = u"03";
constexpr char16_t kCreditBuyKind[] = u"03";
constexpr char16_t kCreditSellKind[] = u"99";
constexpr char16_t kSellLoanDate[] = u"99991231";
// The wait after the broker's overload answer.
constexpr DWORD kOverloadWaitMs = 300;
constexpr int kOverload = -308;
constexpr int kSimulated = -307;
constexpr int kNotSent = -998;
// Field widths of the form's texts.
constexpr size_t kCodeChars = 6;
constexpr size_t kAccountChars = 20;
constexpr size_t kFormChars = 64;
constexpr size_t kNoteChars = 256;
// The screen of the basic information request of a searched stock.
constexpr int kStockInfoScreen = 7712;

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kMagenta = RGB(255, 0, 255);

std::u16string Trim(const std::u16string& text) {
  size_t b = 0, e = text.size();
  while (b < e && (text[b] == u' ' || text[b] == u'\t' || text[b] == u'\r' || text[b] == u'\n')) ++b;
  while (e > b && (text[e - 1] == u' ' || text[e - 1] == u'\t' || text[e - 1] == u'\r' || text[e - 1] == u'\n')) --e;
  return text.substr(b, e - b);
}

std::u16string Cut(const std::u16string& text, size_t chars) { return text.substr(0, std::min(text.size(), chars)); }

// Sets a flag for the life of the scope (the previous value back after).
class BusyScope {
 public:
  explicit BusyScope(int& flag) : flag_(flag), previous_(flag) { flag_ = 1; }
  ~BusyScope() { flag_ = previous_; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  int& flag_;
  int previous_;
};

}  // namespace

// ---- the form's texts

std::u16string COrderDlg::GetFormText(int id) const {
  if (m_hWnd && ::GetDlgItem(m_hWnd, id)) return GetDlgItemText(id);
  auto it = m_formTexts.find(id);
  return it == m_formTexts.end() ? std::u16string() : it->second;
}

void COrderDlg::SetFormText(int id, const std::u16string& text) {
  m_formTexts[id] = text;
  if (m_hWnd && ::GetDlgItem(m_hWnd, id)) SetDlgItemText(id, text.c_str());
}

// ---- the order's links

std::u16string COrderDlg::PanelAccount() const { return m_strAccount; }

namespace {

talvoro::BrokerControl* ControlOf(CStockView* view, talvoro::BrokerControl* own) {
  if (view && view->m_requests.m_pControl) return view->m_requests.m_pControl;
  return own;
}

bool Simulating(CStockView* view) { return view && view->m_requests.m_bPriceSimulation; }

}  // namespace

int COrderDlg::SetOrder(Stock_s* stock, int credit, int side, int send, const std::u16string& code,
                        const std::u16string& name, const std::u16string& note, int orderType, int quantity, int price,
                        int priceType, const std::u16string& originalOrderNo, int loanDate, StockTrade_s* entry) {
  if (code.empty()) return 0;
  if (stock) m_pOrderStock = stock;
  m_pOrderEntry = entry;
  m_strCode = Cut(code, kFormChars);
  m_strOrderName = Cut(name, kFormChars);
  m_strOrderNote = Cut(note, kNoteChars);
  m_nOrderQuantity = quantity;
  m_nOrderPrice = price;
  m_nPriceType = priceType;
  const std::u16string priceText = talvoro::FormatWon(price);
  m_llOrderPrice = priceType == 3 ? 0 : price;
  m_strPriceTypeText = talvoro::PriceTypeText(priceType);
  const std::u16string qtyText = talvoro::FormatWon(quantity);
  m_nLoanDate = loanDate;
  SetFormText(IDC_ORDER_PRICE_EDIT, priceText);
  SetFormText(IDC_ORDER_LOAN_DATE_EDIT, platform::StrFormatT(u"%08d", loanDate));
  m_nOrderSide = side == 1 ? 1 : 2;
  SetSide(m_nOrderSide, 1);

  const bool sending = send && quantity > 0;
  if (!sending) {
    SetFormText(IDC_ORDER_NAME_EDIT, m_strOrderName);
    SetFormText(IDC_ORDER_CODE_EDIT, m_strCode);
    SetFormText(IDC_ORDER_PRICE_EDIT, priceText);
    SetFormText(IDC_ORDER_CURRENT_PRICE_EDIT, priceText);
    SetFormText(IDC_ORDER_QTY_EDIT, qtyText);
    SetFormText(IDC_ORDER_NOTE_EDIT, m_strOrderNote);
    if (credit && m_pView && m_pOrderStock && m_pOrderStock->code[0])
      m_pView->AppendCodeToList(&m_pView->m_strQuoteCodeList, m_pOrderStock->code, u';', 1, 0);
    return 0;
  }

  // An order of an automatic caller: the gate, then the broker; nothing is
  // asked.
  BusyScope busy(m_bOrderBusy);
  m_strCreditKind = credit ? (side == 1 ? kCreditBuyKind : kCreditSellKind) : u"";
  const std::u16string loanText = loanDate > 0 ? platform::StrFormatT(u"%08d", loanDate) : std::u16string();
  std::u16string account = PanelAccount();
  if (account.empty() && m_pView) account = m_pView->m_requests.m_strAccount;
  account = Cut(account, kAccountChars);
  int result = m_pView ? m_pView->m_requests.GateOrder(quantity, 0, stock, kRequestName) : kNotSent;
  talvoro::BrokerControl* control = ControlOf(m_pView, m_pControl);
  if (result == 0 && !control) result = kNotSent;
  if (result == 0) {
    result = credit
                 ? control->SendOrderCredit(kRequestName, std::u16string(m_szScreenNo), account, orderType, m_strCode,
                                            quantity, static_cast<int>(m_llOrderPrice), m_strPriceTypeText,
                                            m_strCreditKind, loanText, originalOrderNo)
                 : control->SendOrder(kRequestName, std::u16string(m_szScreenNo), account, orderType, m_strCode,
                                      quantity, static_cast<int>(m_llOrderPrice), m_strPriceTypeText, originalOrderNo);
  }
  if (result == kOverload) ::Sleep(kOverloadWaitMs);
  return result;
}

void COrderDlg::SetSide(int side, int refresh) {
  const bool sell = side == 2;
  m_nSideIndex = sell ? 1 : 0;
  m_nOrderButtonIcon = sell ? IDI_ORDER_SELL : IDI_ORDER_BUY;
  SetFormText(IDC_ORDER_ORDER_BUTTON, sell ? u"매도 (&Sell)" : u"매수 (&Buy)");
  if (refresh && m_hWnd && ::GetDlgItem(m_hWnd, IDC_ORDER_BUY_RADIO))
    CheckRadioButton(IDC_ORDER_BUY_RADIO, IDC_ORDER_SELL_RADIO, sell ? IDC_ORDER_SELL_RADIO : IDC_ORDER_BUY_RADIO);
  if (m_hWnd)
    if (CWnd* edit = GetDlgItem(IDC_ORDER_PRICE_EDIT)) edit->EnableWindow(m_nPriceType != 3);
}

void COrderDlg::SetOrderAmount(int amount10k) {
  m_nOrderAmount = amount10k;
  m_llOrderAmountWon = static_cast<int64_t>(amount10k) * 10000;
}

void COrderDlg::UpdateTotalAmount(int show) {
  const int64_t qty = talvoro::LeadingFormNumber(GetFormText(IDC_ORDER_QTY_EDIT));
  const int64_t price = talvoro::LeadingFormNumber(GetFormText(IDC_ORDER_PRICE_EDIT));
  if (!m_pOrderStock) return;
  m_llTotalAmount = std::min(qty, talvoro::kManualOrderMaxValue) * std::min(price, talvoro::kManualOrderMaxValue);
  const std::u16string text = talvoro::FormatWon(m_llTotalAmount);
  if (show && GetFormText(IDC_ORDER_TOTAL_EDIT) != text) SetFormText(IDC_ORDER_TOTAL_EDIT, text);
}

void COrderDlg::GetCreditKindText(std::u16string* out, int kind) {
  if (!out) return;
  if (kind == 99)
    *out = m_nOrderSide == 2 ? kCreditSellKind : kCreditBuyKind;
  else
    *out = platform::StrFormatT(u"%02d", kind);
}

void COrderDlg::GetLoanDate(const std::u16string& creditKind, std::u16string* out, int32_t* number) {
  const bool dated = m_nOrderSide == 2 && creditKind == kCreditSellKind;
  if (out) *out = dated ? kSellLoanDate : u"";
  if (number) *number = dated ? 99991231 : 0;
}

// ---- the search and the form handlers

namespace {

Stock_s* FindFormStock(CStockView* view, const std::u16string& text, int market) {
  if (!view || text.empty()) return nullptr;
  TCHAR name[60] = {};
  if (Stock_s* stock = view->FindStockByCode(text.c_str(), name, 0, nullptr)) return stock;
  TCHAR code[20] = {};
  return view->FindStockByNamePrefix(text.c_str(), code, market);
}

}  // namespace

void COrderDlg::OnSearchStock() {
  if (!m_pView) return;
  const std::u16string text = Cut(Trim(GetFormText(IDC_ORDER_CODE_EDIT)), kFormChars);
  Stock_s* stock = FindFormStock(m_pView, text, m_pView->m_nNameSearchMarket);
  if (!stock) return;
  m_pOrderStock = stock;
  const std::u16string code(stock->code);
  SetFormText(IDC_ORDER_CODE_EDIT, code);
  SetFormText(IDC_ORDER_NAME_EDIT, stock->name ? Cut(stock->name, kFormChars) : u"");
  SetFormText(IDC_ORDER_PRICE_EDIT, talvoro::FormatWon(talvoro::WholeWon(stock->price)));
  if (!code.empty()) m_pView->AppendCodeToList(&m_pView->m_strQuoteCodeList, code.c_str(), u';', 1, 0);
  if (stock->frozen == 0) m_pView->m_requests.RequestStockInfo(code, stock, kStockInfoScreen);
}

void COrderDlg::OnSideRadio() {
  if (m_hWnd && ::GetDlgItem(m_hWnd, IDC_ORDER_SELL_RADIO))
    m_nSideIndex = IsDlgButtonChecked(IDC_ORDER_SELL_RADIO) == BST_CHECKED ? 1 : 0;
  SetSide(m_nSideIndex == 1 ? 2 : 1, 0);
}

void COrderDlg::OnPriceTypeChanged() {
  if (m_hWnd)
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_ORDER_PRICE_TYPE_COMBO))) {
      const int sel = combo->GetCurSel();
      if (sel < 0) return;
      m_nPriceType = static_cast<int>(combo->GetItemData(sel));
    }
  if (m_hWnd)
    if (CWnd* edit = GetDlgItem(IDC_ORDER_PRICE_EDIT)) edit->EnableWindow(m_nPriceType != 3);
}

void COrderDlg::OnAmountPreset() {
  if (!m_hWnd) return;
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_ORDER_AMOUNT_COMBO));
  if (!combo) return;
  const int sel = combo->GetCurSel();
  if (sel < 0) return;
  const auto value = static_cast<int64_t>(static_cast<int32_t>(combo->GetItemData(sel)));
  if (value > 0) SetFormText(IDC_ORDER_TOTAL_EDIT, talvoro::FormatWon(value));
}

void COrderDlg::OnOrderButton() {
  if (!m_hOrderMenu)
    m_hOrderMenu = ::LoadMenu(::AfxFindResourceHandle(MAKEINTRESOURCE(IDR_ORDER_MENU), RT_MENU), IDR_ORDER_MENU);
  if (!m_hOrderMenu) return;
  if (m_hWnd && ::GetDlgItem(m_hWnd, IDC_ORDER_SELL_RADIO))
    m_nSideIndex = IsDlgButtonChecked(IDC_ORDER_SELL_RADIO) == BST_CHECKED ? 1 : 0;
  HMENU popup = ::GetSubMenu(m_hOrderMenu, m_nSideIndex == 1 ? 2 : 1);
  if (!popup) return;
  const bool creditOk = m_pOrderStock && m_pOrderStock->credit_ok;
  for (UINT id : {ID_ORDER_CREDIT_ALL, ID_ORDER_CREDIT_SPLIT5, ID_ORDER_CREDIT_SPLIT10, ID_ORDER_CREDIT_SPLIT20})
    ::EnableMenuItem(popup, id, MF_BYCOMMAND | (creditOk ? MF_ENABLED : MF_GRAYED));
  POINT at{};
  ::GetCursorPos(&at);
  const UINT command = static_cast<UINT>(
      ::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, 0, m_hWnd, nullptr));
  if (command) RunOrderCommand(command);
}

int COrderDlg::RunOrderCommand(UINT command) {
  for (const order_command_s& c : kCommands) {
    if (c.id != command) continue;
    if (c.kind == 2 && !(m_pOrderStock && m_pOrderStock->credit_ok)) return kNotSent;
    return SubmitManualOrder(c.kind, c.interval);
  }
  return kNotSent;
}

// ---- the manual order

int COrderDlg::SubmitManualOrder(int kind, int interval) {
  // One order at a time: a menu command while an order's question or box
  // is open is not taken.
  if (m_bOrderBusy || !m_pView) return kNotSent;
  BusyScope busy(m_bOrderBusy);
  CStockView* view = m_pView;
  const auto refuse = [this](const std::u16string& text, int focus) {
    ::MessageBox(m_hWnd, text.c_str(), u"ERROR", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    if (m_hWnd)
      if (CWnd* control = GetDlgItem(focus)) GotoDlgCtrl(control);
    return kNotSent;
  };

  // 1. The broker.
  if (!view->IsBrokerApiReady(-1, nullptr, nullptr, nullptr)) {
    GfxAskOpenApiDownload(this);
    return kNotSent;
  }
  // 2. The account (eight characters take the product code "10").
  std::u16string account = Cut(Trim(PanelAccount()), kAccountChars);
  if (account.size() == 8) account += u"10";
  if (account.size() < 5) return refuse(u"계좌번호를 입력 해 주세요~!", IDC_ORDER_ACCOUNT_COMBO);
  // 3. The stock.
  const std::u16string codeText = Trim(GetFormText(IDC_ORDER_CODE_EDIT));
  if (codeText.size() != kCodeChars) return refuse(u"종목코드를 입력 해 주세요~!", IDC_ORDER_CODE_EDIT);
  Stock_s* stock = FindFormStock(view, codeText, view->m_nNameSearchMarket);
  if (!stock) return refuse(u"잘못된 종목코드 입니다~!", IDC_ORDER_CODE_EDIT);
  m_pOrderStock = stock;
  m_strCode = Cut(stock->code, kCodeChars);
  // 4. Side, quantity and price of the form.
  if (m_hWnd && ::GetDlgItem(m_hWnd, IDC_ORDER_SELL_RADIO))
    m_nSideIndex = IsDlgButtonChecked(IDC_ORDER_SELL_RADIO) == BST_CHECKED ? 1 : 0;
  const int side = m_nSideIndex == 1 ? 2 : 1;
  const int64_t current = talvoro::WholeWon(stock->price);
  int64_t entered = talvoro::LeadingFormNumber(GetFormText(IDC_ORDER_PRICE_EDIT));
  if (entered <= 0) entered = current;
  if (entered <= 0)
    return refuse(u"가격이 설정되어 있지 않습니다~!\n종목을 검색해 주시거나, 가격을 입력해 주세요",
                  IDC_ORDER_PRICE_EDIT);
  // 6. The quantity.
  const int64_t quantity = talvoro::LeadingFormNumber(GetFormText(IDC_ORDER_QTY_EDIT));
  if (quantity < 1 || quantity > talvoro::kManualOrderMaxValue)
    return refuse(u"주문수량을 0보다 큰 수로 입력 해 주세요~!", IDC_ORDER_QTY_EDIT);
  // 7. The price type as the combo shows it: a limit order at the entered
  // price ("00"), a market order at 0 ("03").
  if (m_hWnd)
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_ORDER_PRICE_TYPE_COMBO)))
      if (combo->GetCurSel() >= 0) m_nPriceType = static_cast<int>(combo->GetItemData(combo->GetCurSel()));
  if (m_nPriceType != 3 && (entered < 1 || entered > talvoro::kManualOrderMaxValue))
    return refuse(u"주문가격을 0보다 큰 수로 입력 해 주세요~!", IDC_ORDER_PRICE_EDIT);
  const int64_t orderPrice = m_nPriceType == 3 ? 0 : entered;
  const std::u16string priceType =
      m_nPriceType == 3 ? std::u16string(kMarketPriceType) : talvoro::PriceTypeText(m_nPriceType);
  // 8.-17. The plan of the parts.
  talvoro::manual_order_input_s in;
  in.side = side;
  in.interval = interval;
  in.quantity = quantity;
  in.entered_price = entered;
  in.current_price = current;
  in.order_price = orderPrice;
  in.credit_ratio = stock->margin_rate;
  in.order_amount = m_nOrderAmount;
  in.split_buy_money = talvoro::WholeWon(view->m_stockOption.split_buy_money);
  const talvoro::manual_order_plan_s plan = talvoro::PlanManualOrder(in);
  const talvoro::manual_order_texts_s texts =
      talvoro::ManualOrderTexts(plan, kind, side, interval, m_nOrderAmount, stock->margin_rate, quantity);
  if (plan.over_cap)
    return refuse(platform::StrFormatT(u"1회 %s 금액 최대는 %s입니다.\n\n분할 %s 부탁드립니다.", texts.verb.c_str(),
                                       u"1000만원", texts.verb.c_str()),
                  IDC_ORDER_QTY_EDIT);
  if (plan.first < 1)
    return refuse(platform::StrFormatT(u"첫 %s 수량이 1주보다 적습니다 (%s원 / %s원).\n\n분할 금액이나 가격을 확인해 "
                                       u"주세요.",
                                       texts.verb.c_str(), talvoro::FormatWon(plan.per_order_won).c_str(),
                                       talvoro::FormatWon(plan.reference).c_str()),
                  IDC_ORDER_QTY_EDIT);

  // 18. The question.
  if (::MessageBox(m_hWnd, texts.question.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) {
    GfxGetOpenApiErrorMsg(kNotSent, 1, nullptr);
    return kNotSent;
  }

  // 17., 19. The new order replaces a pending split (its parts and
  // progress); then the gate and the broker.
  m_nSplitProgressMax = static_cast<int>(std::min<int64_t>(plan.parts_total, talvoro::kManualOrderMaxValue));
  if (m_hWnd)
    if (auto* bar = static_cast<CProgressCtrl*>(GetDlgItem(IDC_ORDER_SPLIT_PROGRESS)))
      bar->SetRange32(0, m_nSplitProgressMax);
  m_nPartsTotal = m_nSplitProgressMax;
  m_nCountdown = 0;
  m_nInterval = 0;
  m_nOrderKind = kind == 2 ? 2 : 1;
  m_nOrderSide = side;
  m_strPriceTypeText = priceType;
  m_strOriginalOrderNo.clear();
  m_llQtyToOrder = quantity;
  m_llPartQty = plan.part;
  m_llQtyLeft = plan.left;
  m_llReferencePrice = plan.reference;
  m_llOrderPrice = orderPrice;
  m_llTotalAmount = plan.total;
  m_llSelfCapital = plan.self_capital;
  m_nCreditRatio = stock->margin_rate;
  m_strCreditKind.clear();
  m_strLoanDate.clear();
  m_nLoanDate = 0;
  if (m_nOrderKind == 2) {
    GetCreditKindText(&m_strCreditKind, 99);
    GetLoanDate(m_strCreditKind, &m_strLoanDate, &m_nLoanDate);
  }
  int result = view->m_requests.GateOrder(static_cast<double>(plan.first), 0, stock, kRequestName);
  talvoro::BrokerControl* control = ControlOf(view, m_pControl);
  if (result == 0 && !control) result = kNotSent;
  if (result == 0) {
    const int first = static_cast<int>(plan.first);
    const int price = static_cast<int>(orderPrice);
    result = m_nOrderKind == 2
                 ? control->SendOrderCredit(kRequestName, std::u16string(m_szScreenNo), account, side, m_strCode, first,
                                            price, priceType, m_strCreditKind, m_strLoanDate, m_strOriginalOrderNo)
                 : control->SendOrder(kRequestName, std::u16string(m_szScreenNo), account, side, m_strCode, first,
                                      price, priceType, m_strOriginalOrderNo);
  }
  // 20. The split follows this order.
  m_pSplitStock = stock;
  m_nPartsDone = 1;
  m_nSplitProgress = 1;
  if (m_hWnd)
    if (auto* bar = static_cast<CProgressCtrl*>(GetDlgItem(IDC_ORDER_SPLIT_PROGRESS))) bar->SetPos(1);
  // 21. An order that went out is reported and counted.
  const bool excluded = result == kNotSent || result == kSimulated || (result == kOverload && m_nOrderKind == 1);
  if (!excluded) {
    const std::string symbol(stock->symbol, strnlen(stock->symbol, sizeof stock->symbol));
    view->UploadOrder(nullptr, m_nOrderKind, side, stock, m_strCode.c_str(), symbol.c_str(), u"",
                      static_cast<double>(orderPrice), static_cast<double>(quantity), static_cast<double>(quantity),
                      static_cast<double>(plan.first), static_cast<double>(plan.left), m_nPartsDone, 1, 0, 0, 0, 0, 0,
                      -100, 0, view->m_settings.base_profit_rate, 0, 0, 0, Simulating(view) ? 1 : 0, 0, result, 0, -1,
                      nullptr, 0, 0, 0);
    m_llQtyToOrder -= plan.first;
  }
  // 22. The countdown of the next part: only after an order that went out
  // (or was simulated).
  if (!interval) m_llQtyLeft = 0;
  const bool accepted = result >= 0 || result == kSimulated;
  if (interval && m_llQtyLeft > 0 && accepted) {
    m_nInterval = talvoro::SplitIntervalSeconds(interval);
    m_nCountdown = m_nInterval;
  }
  // 23., 24.
  if (result == kOverload) ::Sleep(kOverloadWaitMs);
  GfxGetOpenApiErrorMsg(result, 1, nullptr);
  return result;
}

// ---- the later parts

int COrderDlg::SendNextSplitPart(int tag) {
  if (!m_pSplitStock || !m_pView) return -1;
  BusyScope busy(m_bOrderBusy);
  const talvoro::manual_split_part_s part =
      talvoro::NextManualSplitPart(m_llPartQty, m_nOrderAmount, m_llQtyToOrder, m_llReferencePrice);
  m_llPartQty = part.part;
  const int64_t q = part.quantity;
  m_llQtyLeft = m_llQtyToOrder - q;
  if (q <= 0) return -1;
  double remaining = 0;
  const int result = m_pView->SendSplitOrder(
      m_pSplitStock, m_nOrderKind, m_nLoanDate, m_nOrderSide, tag, kMarketPriceType, m_strCreditKind,
      static_cast<double>(q), static_cast<double>(m_llPartQty), &remaining, m_nPartsDone, nullptr,
      talvoro::split_record_values_s{}, 1, STOCK_ORDER_UPLOAD | STOCK_ORDER_SOUND | STOCK_ORDER_ROW);
  if (result != kOverload && result != kNotSent)
    m_llQtyToOrder -= q;
  else
    // A refused part is asked for again on the next turn, also the last one.
    m_llQtyLeft = m_llQtyToOrder;
  return result;
}

void COrderDlg::OnSplitTimer() {
  // A tick while an order is sent, asked or told sends nothing.
  if (m_bOrderBusy || m_nCountdown <= 0) return;
  --m_nCountdown;
  if (m_nCountdown == 0) {
    ++m_nPartsDone;
    SendNextSplitPart(0);
    if (m_llQtyLeft > 0 && m_nInterval > 0) m_nCountdown = m_nInterval;
  }
  const std::u16string code = m_pSplitStock ? std::u16string(m_pSplitStock->code) : std::u16string();
  if (m_nCountdown > 0) {
    m_strSplitStatus =
        platform::StrFormatT(u"%d(%.0f주 : %s)", m_nCountdown, static_cast<double>(m_llQtyLeft), code.c_str());
    m_crSplitText = kWhite;
    m_crSplitBack = kRed;
    m_nSplitProgress = m_nPartsDone;
  } else {
    m_strSplitStatus = platform::StrFormatT(u"%d회 완료(%s)", m_nPartsTotal, code.c_str());
    m_crSplitText = kWhite;
    m_crSplitBack = kBlue;
    m_nSplitProgress = m_nPartsTotal;
  }
  SetFormText(IDC_ORDER_SPLIT_STATUS, m_strSplitStatus);
  if (m_hWnd)
    if (auto* bar = static_cast<CProgressCtrl*>(GetDlgItem(IDC_ORDER_SPLIT_PROGRESS))) bar->SetPos(m_nSplitProgress);
}

void COrderDlg::OnCancelOrder() {
  if (!m_pView) return;
  BusyScope busy(m_bOrderBusy);
  if (Simulating(m_pView)) {
    m_pView->TogglePriceSimulation();
    ::MessageBox(m_hWnd,
                 u"시뮬레이션 모드가 중지되었습니다.\n시뮬레이션을 중지하면, 시세 변화에 따라서 주문이 접수됩니다.\n"
                 u"시뮬레이션은 장 종료후에만 진행해 주세요.",
                 u"INFORMATION", MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (m_nCountdown > 0 && m_pSplitStock) {
    // The pending parts are those of the split stock (the form may show
    // another stock by now).
    const std::u16string name = m_pSplitStock->name ? m_pSplitStock->name : u"";
    const std::u16string code(m_pSplitStock->code);
    const std::u16string text =
        platform::StrFormatT(u"%d초 후에, 종목(%s/%s) %.0f주의 주문이 접수될 예정입니다.\n\n주문을 취소할까요?",
                             m_nCountdown, name.c_str(), code.c_str(), static_cast<double>(m_llQtyLeft));
    if (::MessageBox(m_hWnd, text.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) == IDYES) {
      m_nCountdown = 0;
      m_nInterval = 0;
      m_strSplitStatus = u"*취소됨*";
      m_crSplitText = kWhite;
      m_crSplitBack = kMagenta;
      SetFormText(IDC_ORDER_SPLIT_STATUS, m_strSplitStatus);
    }
    return;
  }
  ::MessageBox(m_hWnd, u"주문이 접수되어 있지 않거나, 이미 주문 완료되었습니다.\n취소할 주문이 없습니다.", u"ERROR",
               MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

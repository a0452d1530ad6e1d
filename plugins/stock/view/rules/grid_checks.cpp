// The grids' check boxes and cell buttons without a window.
#include "grid_checks.h"

#include "platform/base/codepage.h"
#include "stock_text.h"

namespace talvoro {
namespace {

// The cells of the grids' rows (the lists' column order).
constexpr int kMarketName = 7, kMarketComment = 13;
// The name column holds for both holdings grids and the order grid, the range column for the two
// holdings grids.
constexpr int kTradeName = 6, kTradeRange = 18;
constexpr int kTradeAuto = 8, kTradeSms = 9, kTradeRebuy = 10, kTradeSplit = 11, kTradeLiquidate = 12;
constexpr int kInvestorName = 5;

// The texts below pass these temporaries as `c_str()` straight into the `StockFormat` call; they
// live until that full expression ends, so the pointers must not be stored.
std::string Utf8(const std::u16string& text) { return platform::WideToUtf8(text); }

// Any icon other than 0 and 2 ends at the order panel, not just 1, so callers needing a strict
// match test the icon themselves.
GridButtonAction ByIcon(int icon) {
  if (icon == 0) return GridButtonAction::InfoPage;
  if (icon == 2) return GridButtonAction::Chart;
  return GridButtonAction::OrderPanel;
}

}  // namespace

// The same column number means different things in different grids, so the grid is decided first.
// Grid 1213, item 6, icon 2 gives the chart; item 18 there opens the popup whatever the icon. A
// grid without a case gives `None`.
GridButtonAction GridButtonActionOf(unsigned grid, int item, int icon) {
  switch (grid) {
    case kGridMarket:
      if (item == kMarketName) return ByIcon(icon);
      if (item == kMarketComment) return GridButtonAction::EditPopup;
      return GridButtonAction::None;
    case kGridHoldings:
    case kGridInvestorHoldings:
      if (item == kTradeName) return ByIcon(icon);
      if (item == kTradeRange) return GridButtonAction::EditPopup;
      return GridButtonAction::None;
    case kGridOrders:
      // The order list's "주문" button buys the row's stock again.
      return item == kTradeName && icon == 1 ? GridButtonAction::OrderPanel : GridButtonAction::None;
    case kGridInvestorTrades:
      return item == kInvestorName && icon == 0 ? GridButtonAction::InfoPage : GridButtonAction::None;
    default:
      return GridButtonAction::None;
  }
}

// Accepts the same cells for which `GridButtonActionOf` returns `EditPopup`; a popup cell added to
// one must be added to the other.
bool GridPopupOf(unsigned grid, int item, grid_popup_s* out) {
  grid_popup_s popup;
  if (grid == kGridMarket && item == kMarketComment) {
    popup = {400, 200, true};
  } else if ((grid == kGridHoldings || grid == kGridInvestorHoldings) && item == kTradeRange) {
    popup = {400, 100, false};
  } else {
    return false;
  }
  // `out` may be null when only the answer matters, and it is left untouched when the result is
  // false.
  if (out) *out = popup;
  return true;
}

double MarketOrderQuantity(double price) {
  // Written as a negation so that NaN takes this way out too, and no division by zero follows.
  if (!(price > 0)) return 1;
  const double q = 500000.0 / price;
  // A price of 71500 gives about 6.99. The quotient is not rounded here, and the fallback catches
  // an infinite price, whose quotient is 0.
  return q > 0 ? q : 1;
}

// Any nonzero `on` counts as checked. The auto-trade cell is the only one whose unchecked colour
// is not white; it shares its value with the checked split and liquidation cells.
COLORREF CheckCellBackground(int item, int on) {
  switch (item) {
    case kTradeAuto:
      return on ? RGB(255, 0, 0) : RGB(34, 224, 230);
    case kTradeSms:
      return on ? RGB(255, 255, 0) : RGB(255, 255, 255);
    case kTradeRebuy:
      return on ? RGB(179, 179, 0) : RGB(255, 255, 255);
    case kTradeSplit:
    case kTradeLiquidate:
      return on ? RGB(34, 224, 230) : RGB(255, 255, 255);
    default:
      return RGB(255, 255, 255);
  }
}

std::u16string SwitchStateText(int on) { return on ? u"*설정*" : u"*취소(Cancel)*"; }

// "%.0f" rounds the stop price for display only: 71499.6 is shown as 71500.
std::u16string AutoTradeSwitchText(const std::u16string& name, const std::u16string& code, int on, double stopPrice) {
  return StockFormat("%s(%s) 자동 매매 %s (손절가 : %.0f)", Utf8(name).c_str(), Utf8(code).c_str(),
                     Utf8(SwitchStateText(on)).c_str(), stopPrice);
}

std::u16string SmsSwitchText(const std::u16string& name, const std::u16string& code, int on) {
  return StockFormat("%s(%s) SMS 송신 %s 되었습니다.", Utf8(name).c_str(), Utf8(code).c_str(),
                     Utf8(SwitchStateText(on)).c_str());
}

std::u16string RebuySwitchText(const std::u16string& name, const std::u16string& code, int on) {
  return StockFormat("%s(%s) 자동 재매수 %s 되었습니다.", Utf8(name).c_str(), Utf8(code).c_str(),
                     Utf8(SwitchStateText(on)).c_str());
}

std::u16string NoRealTimePriceText() { return u"실시간 시세가 수신되지 않아서,\n자동매매 설정을 할 수 없습니다."; }

// `limit` only fills the text; comparing the list's size with it is left to the caller.
std::u16string WatchListFullText(int limit) { return StockFormat("감시 종목은 %d개까지 등록 가능합니다.", limit); }

std::u16string WatchListQuestionText(const std::u16string& name, const std::u16string& code, int limit) {
  return StockFormat("%s(%s)종목을 감시 종목으로 추가할까요?\n%d개까지 등록 가능합니다.\n\n감시 종목으로 추가할까요?",
                     Utf8(name).c_str(), Utf8(code).c_str(), limit);
}

std::u16string SplitAccountQuestionText() {
  return u"계좌를 분리하면, 자동매매는 불가능하며,\n별도 탭으로 구분되지만, 언제든지 이동이 가능합니다.\n분리할까요?";
}

std::u16string MainAccountQuestionText() {
  return u"본 계좌로 이동할까요?\n본 계좌는 자동매매가 가능하여, 편리합니다.\n\n본 계좌로 이동할까요?";
}

std::u16string SplitTabCaption(int count) { return StockFormat("계좌 분리종목:%d개", count); }

std::u16string LiquidationAllQuestionText(int hour, int minute) {
  // The time appears twice in the text, so hour and minute are passed twice; 15 and 5 show as
  // "15:05".
  return StockFormat(
      "종반(%02d:%02d 이후) 시간에 *전종목* 청산 매도(분할 매도)를 설정 할까요?\n전 종목이 %02d:%02d시 이후부터 "
      "수익에 관계없이, 분할 매도를 실시합니다.\n\n설정 할까요?\n(수익에 관계없이, 분할로 청산 매도를 실시하므로, "
      "주의해 주세요)",
      hour, minute, hour, minute);
}

std::u16string LiquidationOneQuestionText(int hour, int minute, const std::u16string& name,
                                          const std::u16string& code) {
  // The argument order follows the sentence: time, name, code, time again. Rewording it so that
  // these change places means reordering the arguments, since "%s" and "%02d" take different
  // types.
  return StockFormat(
      "종반(%02d:%02d 이후) 시간에 분할 매도를 설정 할까요?\n%s(%s) 를 %02d:%02d시 이후부터 수익에 관계없이, 분할 "
      "매도를 실시합니다.\n\n설정 할까요?\n(수익에 관계없이, 분할로 청산 매도를 실시하므로, 주의해 주세요)",
      hour, minute, Utf8(name).c_str(), Utf8(code).c_str(), hour, minute);
}

}  // namespace talvoro

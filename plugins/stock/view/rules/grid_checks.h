#pragma once
// The check boxes and cell buttons of the view's grids without a window: what
// a button of a cell does, the order quantity of the market grid's order
// button, the colours of the check cells and the texts of the questions and
// notices. The view (stock_view_checks.cpp) applies them to its rows.
#include <platform/base/types.h>

#include <cstdint>
#include <string>

namespace talvoro {

// The grids by control id.
constexpr unsigned kGridMarket = 1212;
constexpr unsigned kGridHoldings = 1213;
constexpr unsigned kGridInvestorHoldings = 1215;
constexpr unsigned kGridOrders = 1216;
constexpr unsigned kGridInvestorTrades = 1217;
constexpr unsigned kGridSplitAccount = 1232;

// The watch list's size.
constexpr int kWatchListLimit = 30;
// The trade-log marker of a holding's auto-trade switch.
constexpr int kAutoSwitchMarker = 12564;

// What a cell button does.
enum class GridButtonAction {
  None,
  InfoPage,    // the information page of the row's code
  Chart,       // the stock's daily chart
  OrderPanel,  // the order panel filled (never sent)
  EditPopup,   // the multi-line edit popup over the cell
};
// By grid, item (column) and the button's icon index.
GridButtonAction GridButtonActionOf(unsigned grid, int item, int icon);

// The popup editor's size and whether it has a confirm button, by grid and
// item; false when the cell has no popup.
struct grid_popup_s {
  int width = 0;
  int height = 0;
  bool confirm = false;
};
bool GridPopupOf(unsigned grid, int item, grid_popup_s* out);

// The market grid's order button: 500,000 won / price, kept as a real
// number and truncated when handed on; 1 when the price is 0 or less or the
// quotient is not positive.
double MarketOrderQuantity(double price);

// Backgrounds of the check cells (0x00BBGGRR), by the holdings item (8
// auto-trade, 9 SMS, 10 re-buy, 11 split account, 12 liquidation) and the
// check; white for other items.
COLORREF CheckCellBackground(int item, int on);

// "*설정*" or "*취소(Cancel)*".
std::u16string SwitchStateText(int on);
// "%s(%s) 자동 매매 %s (손절가 : %.0f)".
std::u16string AutoTradeSwitchText(const std::u16string& name, const std::u16string& code, int on, double stopPrice);
// "%s(%s) SMS 송신 %s 되었습니다." and "%s(%s) 자동 재매수 %s 되었습니다.".
std::u16string SmsSwitchText(const std::u16string& name, const std::u16string& code, int on);
std::u16string RebuySwitchText(const std::u16string& name, const std::u16string& code, int on);
// The auto-trade refusal for want of a real-time price.
std::u16string NoRealTimePriceText();
// The watch list: the limit text and the question before adding a stock.
std::u16string WatchListFullText(int limit);
std::u16string WatchListQuestionText(const std::u16string& name, const std::u16string& code, int limit);
// The split account: the question before splitting, before moving back,
// and the split tab's caption.
std::u16string SplitAccountQuestionText();
std::u16string MainAccountQuestionText();
std::u16string SplitTabCaption(int count);
// The end-of-day liquidation questions: of every holding, of one.
std::u16string LiquidationAllQuestionText(int hour, int minute);
std::u16string LiquidationOneQuestionText(int hour, int minute, const std::u16string& name, const std::u16string& code);
// A stock under automatic monitoring (RegisterAutoStock): the registration
// kind (1 the market grid, 2 a holding of the investor grid), its mode, the
// switch, the cut rate and the stock's market byte.
struct auto_stock_s {
  std::u16string code;
  int account_kind = 0;  // 0 the stock itself, 1 cash, 2 credit
  int kind = 0;
  int mode = 0;
  int on = 0;
  double cut_rate = -100;
  char market = 0;
};

}  // namespace talvoro

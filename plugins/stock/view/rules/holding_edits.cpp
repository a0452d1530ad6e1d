// The holdings and market grids' edits and menus without a window.
#include "holding_edits.h"

#include <algorithm>
#include <cmath>

#include "platform/base/codepage.h"
#include "stock_text.h"

namespace talvoro {
namespace {

// The holdings grids' items that edits touch.
constexpr int kItemMemo = 7;
constexpr int kItemTakeRate = 15;
constexpr int kItemStepInterval = 16;
constexpr int kItemSplitValue = 17;
constexpr int kItemRange = 18;
constexpr int kItemAutoTrade = 8;
constexpr int kItemCutRate = 14;

// The market grid's editable items: 자동, 감시, 코멘트, 알람, 알람율, 알람형태.
bool MarketItemEditable(int item) {
  switch (item) {
    case 6:
    case 11:
    case 13:
    case 19:
    case 20:
    case 21:
      return true;
    default:
      return false;
  }
}

// The money a menu's buy proposes.
constexpr double kMenuBuyMoney = 500000;

std::string U8(const std::u16string& text) { return platform::WideToUtf8(text); }

}  // namespace

int GridCellEditable(UINT grid, int item, bool individualSettings) {
  const bool perHolding = item == kItemStepInterval || item == kItemSplitValue;
  switch (grid) {
    case kGridMarket:
      return MarketItemEditable(item) ? 1 : 0;
    case kGridHoldings:
    case kGridOrders:
    case kGridHoldings3:
      if (perHolding) return individualSettings ? 1 : 0;
      return item >= kItemMemo && item <= kItemTakeRate ? 1 : 0;
    case kGridInvestorHoldings:
      if (perHolding) return individualSettings ? 1 : 0;
      return item == kItemAutoTrade || item == kItemCutRate || item == kItemTakeRate || item == kItemRange ? 1 : 0;
    default:
      return -1;
  }
}

cut_rate_edit_s CutRateEdit(double typed, double profitRate) {
  cut_rate_edit_s edit;
  double v = std::isfinite(typed) ? typed : -100;
  if (v > 0) v = -v;
  if (v == 0 || v < -100) v = -100;
  edit.value = v;
  edit.ask = v >= profitRate;
  if (!edit.ask && std::fabs(v) < 0.5) edit.value = -0.5;
  return edit;
}

take_rate_edit TakeRateEdit(double typed, double profitRate) {
  if (!std::isfinite(typed)) return take_rate_edit::error;
  if (typed >= 1) return take_rate_edit::keep;
  return typed <= profitRate ? take_rate_edit::error : take_rate_edit::ask;
}

double StepIntervalEdit(double typed, double defaultInterval) {
  if (std::isfinite(typed) && typed >= 1) return std::min(typed, 100.0);
  const double d = std::isfinite(defaultInterval) ? std::fabs(defaultInterval) : 1;
  return std::clamp(d, 1.0, 100.0);
}

double SplitValueEdit(double typed, double splitAmount) {
  if (std::isfinite(typed) && typed >= 2) return typed;
  const double amount = std::isfinite(splitAmount) ? std::fabs(splitAmount) : 0;
  return std::max(amount, 2.0);
}

std::u16string CutRateQuestionText(double cut, double profit) {
  return StockFormat(
      "손절률(%.1f%%)이 현재 수익률(%.1f%%)보다 높아서, \n바로 매도(Sell)될 수 있습니다.\n-------\n현재 수익 : "
      "%.1f%%\n손절 처리 : %.1f%%\n-------\n정말로 손절처리 할까요?.\n\n[예]를 누르면, 손절값이 적용됩니다",
      cut, profit, profit, cut);
}

std::u16string TakeRateErrorText(double value, double profit) {
  return StockFormat(
      "[설정 에러]\n최저 기준이익 %.1f%% 설정은 현이익(%.1f%%) 보다 낮아서,\n바로 매도될 가능성이 "
      "있습니다.\n---------\n* "
      "자동 손절되지 않도록, 현재 이익보다 낮게 설정할 수 없습니다.\n",
      value, profit);
}

std::u16string TakeRateQuestionText(double value, double profit) {
  return StockFormat(
      "[주의 필요]\n최저 기준이익을 %.1f%%(1%% 미만)로 설정했는데, 맞나요?\n---------\n* 현재 수익률 : %.1f%%(세금, "
      "수수료 미공제)\n* 1%% 이하는 권장하지 않습니다(세금+수수료 때문에)\n* 단, 큰 손실에서 적은 손실로 올때, "
      "마이너스 값(-3%%처럼) 입력은 허용됩니다.\n\n큰 손실에서 탈피하기 위해서 %.1f%%로 설정하시겠습니까?\n",
      value, profit, value);
}

std::u16string StopLossOptionsNoticeText(bool individual, int rows) {
  return StockFormat("보유 종목의 [스탑로스 옵션] %s (%d개)되었습니다.", individual ? "*개별 설정*" : "*전체 설정*",
                     rows);
}

std::u16string RepairResetText(const std::u16string& name, const std::u16string& code, double profit, double cut,
                               double take) {
  return StockFormat(">> 손절률.오류.리셋 (%s[%s] 현수익률=[%.1f], 손절률=[%.1f -> -100으로 변경], 익절률=[%.1f])\r\n",
                     U8(name).c_str(), U8(code).c_str(), profit, cut, take);
}

std::u16string RepairListItem(int count, const std::u16string& name, double cut, double take) {
  return StockFormat("[%d:%s/L:%.1f, P:%.1f] ", count, U8(name).c_str(), cut, take);
}

int GridMenuOf(UINT grid) {
  if (!GridHasMenu(grid)) return -1;
  return grid == kGridHoldings ? 4 : 10;
}

bool GridHasMenu(UINT grid) {
  return grid == kGridMarket || grid == kGridHoldings || grid == kGridInvestorHoldings || grid == kGridSplitAccount;
}

double MarketMenuQuantity(double price) {
  if (!std::isfinite(price) || price < 1) return 1;
  const double whole = std::trunc(std::min(price, 4.0e9));
  const double q = std::trunc(kMenuBuyMoney / whole);
  return q < 1 ? 1 : q;
}

double HoldingMenuQuantity(double price) {
  if (!std::isfinite(price) || price <= 0) return 1;
  const double q = kMenuBuyMoney / price;
  return q > 0 ? q : 1;
}

}  // namespace talvoro

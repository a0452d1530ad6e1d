// The split-buy watch list's rules (split_buy_ranges.h).
#include "split_buy_ranges.h"

#include <cmath>
#include <iterator>

#include "platform/base/format.h"

namespace talvoro {

namespace {

// SplitBuyRangeMenu hands the array out in this order and FindSplitBuyRange searches it by id, so
// the ids must stay unique. Each caption spells out the two ranges its offsets give with a width
// of 0.02, so text and numbers have to change together: 0.01 and -0.04 read as +1 to +3 % and -4
// to -6 %.
constexpr split_buy_menu_item_s kRangeMenu[] = {
    {3431, u"&1. 가격 구간 설정 (+1 ~ +3%, -4 ~ -6%) 상승,하락구간 모두 매수", 0.01, -0.04},
    {3434, u"&2. 가격 구간 설정 (+3 ~ +5%, -3 ~ -5%) 상승,하락구간 모두  매수", -0.03, 0.03},
    {3430, u"&3. 가격 구간 설정 (+2 ~ +4%, +8 ~ +10%) 상승구간 매수", 0.02, 0.08},
    {3432, u"&4. 가격 구간 설정 (+3 ~ +5%, +8 ~ +10%) 상승구간 매수", 0.03, 0.08},
    {3433, u"&5. 가격 구간 설정 (-3 ~ -5%, -8 ~ -10%) 하락구간 매수", -0.03, -0.08},
};

// One range: an offset below 0 is its high end, else its low end.
void Range(double price, double offset, double width, double* low, double* high) {
  // The width always extends away from the current price. With a price of 10,000 and a width of
  // 0.02, offset -0.03 gives 9,500 to 9,700 and offset 0.03 gives 10,300 to 10,500.
  if (offset < 0) {
    *high = (1 + offset) * price;
    *low = (1 + offset - width) * price;
  } else {
    *high = (1 + offset + width) * price;
    *low = (1 + offset) * price;
  }
}

// The shown percentages of one range.
void Percents(double offset, double width, double* from, double* to) {
  *from = (offset > 0 ? offset : offset - width) * 100;
  *to = (offset > 0 ? offset + width : offset) * 100;
}

}  // namespace

const char16_t kWatchLowError[] = u"매수-저가는 매수-고가 보다 낮은 값을 입력해 주세요.\n다시 입력해 주세요";
const char16_t kWatchHighError[] = u"매수-고가는 매수-저가 보다 큰 값을 입력해 주세요.\n다시 입력해 주세요";
// The last line promises that auto-buy gets unchecked, so whoever acts on a Yes to kWatchEditAsk
// has to clear it.
const char16_t kWatchAboveQuestion[] =
    u"현재가보다 매수가를 높게 설정해서, 즉시 매수됩니다.\n\n눌림목 매수를 권장하기 때문에,\n반드시 현재가보다 낮게 "
    u"설정해 주세요.\n\n그래도 현재가보다 높게 설정 하시겠습니까?\n(자동매수는 체크해제되니, 다시 체크해 주세요)";
const char16_t kWatchNoCodes[] = u"종목이 없습니다";
const char16_t kWatchNotRegistered[] = u"자동매수 목록에 등록하지 못했습니다";
const char16_t kWatchSelectFirst[] = u"좌측 그리드에서 종목을 선택해 주세요";
const char16_t kWatchNoChecked[] = u"자동매수 감시 설정된 종목이 없습니다.\n먼저 감시 종목/가격을 설정해 주세요";

double SplitBuyOrderAmount(int32_t maxBuyMoneyAItem) {
  // The cast comes before the multiplication, so a large setting is multiplied as a double:
  // 300,000 units give 3,000,000,000, more than an int32_t holds.
  return maxBuyMoneyAItem > 0 ? static_cast<double>(maxBuyMoneyAItem) * 10000.0 : 1000.0;
}

split_buy_ranges_s ComputeSplitBuyRangeValues(double price, double a, double b, double c, double amount) {
  split_buy_ranges_s r;
  // The negated comparison also catches a price that is not a number, and the second test an
  // infinite one. The result then keeps its zero defaults.
  if (!(price > 0) || !std::isfinite(price)) return r;
  // Range needs a width of 0 or more; a negative one would swap the low and high ends.
  c = std::fabs(c);
  Range(price, a, c, &r.low1, &r.high1);
  Range(price, b, c, &r.low2, &r.high2);
  // A range whose high end is not above 0 buys nothing.
  r.qty1 = r.high1 > 0 ? amount / r.high1 : 0;
  // Dividing by the high end keeps the cost within the amount at any price inside the range. The
  // quantity is not rounded here: 1,000,000 at a high end of 9,700 gives about 103.09.
  r.qty2 = r.high2 > 0 ? amount / r.high2 : 0;
  return r;
}

// Works from the offsets alone, without a price. For a = -0.03 and c = 0.03 range 1 runs from -6
// to -3, the lower figure first.
split_buy_percents_s SplitBuyShownPercents(double a, double b, double c) {
  split_buy_percents_s p;
  c = std::fabs(c);
  Percents(a, c, &p.from1, &p.to1);
  Percents(b, c, &p.from2, &p.to2);
  p.width = c * 100;
  return p;
}

std::u16string SplitBuyNameCode(const std::u16string& name, const std::u16string& code) {
  return platform::StrFormatT(u"%s(%s)", name, code);
}

std::u16string SplitBuyRegisterQuestion(const std::u16string& name, const std::u16string& code, int count,
                                        const split_buy_percents_s& p) {
  // A single stock gets the wording without a number. The percentages are printed without
  // decimals, so an offset of 0.012 shows as 1 %.
  if (count <= 1)
    return platform::StrFormatT(
        u"%s(%s) 를 자동매수 목록에 등록할까요?\n------\n기준1 : %.0f %% ~ %.0f %%\n기준2 : %.0f %% ~ %.0f "
        u"%%\n매수범위 : %.0f %%\n",
        name, code, p.from1, p.to1, p.from2, p.to2, p.width);
  return platform::StrFormatT(
      u"%s(%s) 포함 %d개를 자동매수 목록에 등록할까요?\n------\n기준1 : %.0f %% ~ %.0f %%\n기준2 : %.0f %% ~ %.0f "
      u"%%\n매수범위 : %.0f %%\n",
      name, code, count, p.from1, p.to1, p.from2, p.to2, p.width);
}

std::u16string SplitBuyRegisteredText(const std::u16string& first, int count, const split_buy_percents_s& p) {
  if (count <= 1)
    return platform::StrFormatT(
        u"%s 를 자동매수 목록에 등록했습니다.\n------\n기준1 : %.0f %% ~ %.0f %%\n기준2 : %.0f %% ~ %.0f "
        u"%%\n매수범위 : %.0f %%\n------------\n자동매수를 원하시면, 자동을 체크해 주세요",
        first, p.from1, p.to1, p.from2, p.to2, p.width);
  return platform::StrFormatT(
      u"%s 외 %d개를 자동매수 목록에 등록했습니다.\n------\n기준1 : %.0f %% ~ %.0f %%\n기준2 : %.0f %% ~ %.0f "
      u"%%\n매수범위 : %.0f %%\n------------\n자동매수를 원하시면, 자동을 체크해 주세요",
      first, count, p.from1, p.to1, p.from2, p.to2, p.width);
}

const split_buy_menu_item_s* SplitBuyRangeMenu(size_t* count) {
  // The count is optional. The returned array is static, so the caller must not free it.
  if (count) *count = std::size(kRangeMenu);
  return kRangeMenu;
}

const split_buy_menu_item_s* FindSplitBuyRange(uint32_t id) {
  for (const split_buy_menu_item_s& item : kRangeMenu)
    if (item.id == id) return &item;
  return nullptr;
}

bool WatchCellEditable(int column) {
  return column == 6 || column == 9 || column == 10 || column == 33 || (column >= 44 && column <= 51);
}

// With a price of 10,000 and a high of 9,700, a low of 9,500 is taken and 9,800 is an error. With
// a high of 10,500, a low of 10,200 passes the order check but is not below the price, so it asks.
watch_edit_decision_s DecideWatchLowEdit(double value, double price, double high) {
  if (value < price) {
    if (value < high) return {kWatchEditSet, nullptr};
    return {kWatchEditError, kWatchLowError};
  }
  // Written as a negation so that a value that is not a number ends in the error instead of the
  // question.
  if (!(value < high)) return {kWatchEditError, kWatchLowError};
  return {kWatchEditAsk, kWatchAboveQuestion};
}

// The mirror of DecideWatchLowEdit, checked against the low end. With a price of 10,000 and a low
// of 9,500, a high of 9,700 is taken, 9,400 is an error and 10,000 asks, because a value equal to
// the price already counts as reaching it.
watch_edit_decision_s DecideWatchHighEdit(double value, double price, double low) {
  if (value < price) {
    if (value > low) return {kWatchEditSet, nullptr};
    return {kWatchEditError, kWatchHighError};
  }
  if (!(value > low)) return {kWatchEditError, kWatchHighError};
  return {kWatchEditAsk, kWatchAboveQuestion};
}

// Each divisor is tested before use, so a row without any price keeps its quantity instead of
// dividing by zero.
double WatchQuantityOfAmount(double amount, double price, double shownPrice, double current) {
  if (price > 0) return amount / price;
  if (shownPrice > 0) return amount / shownPrice;
  return current;
}

std::u16string WatchApplyQuestion(int withCode, int checked) {
  return platform::StrFormatT(
      u"%d개 중에, %d개의 종목을 자동매수 감시를 설정할까요?\n----------------------\n자동매수 가격대가 오면, "
      u"분할매수를 실시합니다.\n(주의 : 보유종목 + 자동매수 종목은 90개를 넘을수 없습니다)\n\n설정할까요?",
      withCode, checked);
}

std::u16string WatchAutoBuyOnQuestion(int checked, int modified) {
  if (modified > 0)
    return platform::StrFormatT(
        u"%d개의 종목의 자동매수 감시를 ON 시킬까요?\n----\n(%d개 종목 수정됨)\n자동매수를 켜면, 종목이 "
        u"자동매으로 매수되므로,\n주의가 필요합니다.\n\n자동매수를 ON 시킬까요?",
        checked, modified);
  return platform::StrFormatT(
      u"%d개의 종목의 자동매수 감시를 ON 시킬까요?\n----\n자동매수를 켜면, 종목이 자동매으로 매수되므로,\n주의가 "
      u"필요합니다.\n\n자동매수를 ON 시킬까요?",
      checked);
}

}  // namespace talvoro

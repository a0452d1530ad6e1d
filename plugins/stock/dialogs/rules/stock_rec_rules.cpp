// The recommendation composer's window-free rules: combo lists, kinds,
// permission and default prices.
#include "stock_rec_rules.h"

namespace talvoro {

// Holds constant combo lists and stateless functions, so calls may come in any order and depend
// only on their arguments. The kind lookup by code goes through the lookup by radio button, except
// for hold, which has a caption of its own. The values here are negative percentages, and the last
// item, -100, is captioned as no stop loss.
const char16_t kStockRecCutItems[] =
    u"-3:-3%;-5:-5%;-7:-7%;-8:-8%;-9:-9%;-10:-10%;-11:-11%;-12:-12%;-13:-13%;-14:-14%;-15:-15%;-20:-20%;-25:-25%;-30:-"
    u"30%;-50:-50%;-70:-70%;-90:-90%;-100:*손절안함";
const char16_t kStockRecTargetItems[] =
    u"3:3%;5:5%;7:7%;9:9%;10:10%;15:15%;20:20%;25:25%;30:30%;35:35%;40:40%;50:50%;60:60%;70:70%;80:80%;90:90%;100:"
    u"100%;150:150%;200:200%;250:250%;300:300%";
const char16_t kStockRecRangeItems[] = u"1:±1%이하;2:±2%이하;3:±3%이하;5:±5%이하;7:±7%이하;10:±10%이하";
const char16_t kStockRecInvestItems[] =
    u"5:5%;10:10%;15:15%;20:20%;25:25%;30:30%;35:35%;40:40%;50:50%;60:60%;70:70%;80:80%;90:90%;100:100%";
// This list and the days list end with ';', so a plain split at ';' gives an empty last piece.
const char16_t kStockRecSellItems[] = u"20:20%;50:50%;70:70%;90:90%;100:100%;";
const char16_t kStockRecDaysItems[] =
    u"3:3일;5:5일;7:7일;15:15일;20:20일;30:30일;45:45일(6주);60:60일(2개월);90:91일(3개월);183:183일(6개월);365:365일("
    u"1년);";

namespace {

// Icons of the send button by kind.
constexpr int kIconBuy = 1208;
constexpr int kIconSell = 1209;
constexpr int kIconHold = 1331;
constexpr int kIconReview = 170;
constexpr int kIconBriefing = 1410;

}  // namespace

// The braces fill kind, radio_index, icon and caption by position, so the field order of
// stock_rec_kind_s must stay. Kind and radio index are different numbers: radio 2 gives kind 7.
// The captions are literals and outlive any copy of the result.
stock_rec_kind_s StockRecKindByRadio(int radioIndex) {
  switch (radioIndex) {
    case 1:
      return {2, 1, kIconSell, u"매도 (&Sell)"};
    case 2:
      return {7, 2, kIconHold, u"보유 (홀딩&Hold)"};
    case 3:
      return {8, 3, kIconReview, u"리뷰 (&Review)"};
    case 4:
      return {9, 4, kIconBriefing, u"시황 (브리핑)"};
    default:
      return {1, 0, kIconBuy, u"매수 (&Buy)"};
  }
}

// Turns the code into a radio index and reuses that entry: code 5 becomes radio 4, which gives
// kind 9.
stock_rec_kind_s StockRecKindByCode(int kindCode) {
  switch (kindCode) {
    case 2:
      return StockRecKindByRadio(1);
    case 3:
      // Spelled out because only the caption differs from radio 2; kind, index and icon must be
      // kept equal to that entry by hand.
      return {7, 2, kIconHold, u"홀딩 (&Holding)"};
    case 4:
      return StockRecKindByRadio(3);
    case 5:
      return StockRecKindByRadio(4);
    default:
      return StockRecKindByRadio(0);
  }
}

bool StockRecPermitted(const std::u16string& subManagerIds, int userIndex, int tableType, int managerIndex,
                       int subManagerIndex) {
  // The list and the number are both wrapped in ';' so that only whole indexes match: user 34 is
  // not found in "12;345", because ";34;" does not occur in ";12;345;".
  if (!subManagerIds.empty() && userIndex > 0) {
    const std::u16string list = u";" + subManagerIds + u";";
    std::u16string needle = u";";
    for (char c : std::to_string(userIndex)) needle += static_cast<char16_t>(c);
    needle += u';';
    if (list.find(needle) != std::u16string::npos) return true;
  }
  // Reached also when the list does not name the user. The test on managerIndex keeps a group
  // without a manager from matching a user index of 0.
  return tableType == 1 && managerIndex > 0 && (userIndex == managerIndex || userIndex == subManagerIndex);
}

// Each price is filled on its own, so a positive price from the caller stays even beside derived
// ones. With a current price of 10000 and nothing given, the results are about 9800, 10200, 11000
// and 9000, not rounded to a price step.
stock_rec_prices_s StockRecDefaultPrices(stock_rec_prices_s given, double currentPrice) {
  if (given.rec_price <= 0) given.rec_price = currentPrice * 0.98;
  if (given.range_price <= 0) given.range_price = currentPrice * 1.02;
  if (given.target_price <= 0) given.target_price = currentPrice * 1.1;
  if (given.cut_price <= 0) given.cut_price = currentPrice * 0.9;
  return given;
}

}  // namespace talvoro

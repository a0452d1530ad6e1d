#pragma once
// Window-free parts of the stock view's services: the condition-slot names,
// the simulated change rate, the toolbar option lists, the options after a
// reload, the server page queries and the payment notices, and the text
// fields of the options record.
#include <cstdint>
#include <map>
#include <string>

#include "platform/base/types.h"
#include "varnock/stock_records.h"

struct stock_option_s;

namespace talvoro {

// Bits of a condition-name map value: the low 12 bits hold the broker's
// condition index + 1.
inline constexpr int32_t kConditionIndexMask = 0x0FFF;
inline constexpr int32_t kConditionBuying = 0x1000;
inline constexpr int32_t kConditionSelling = 0x2000;
inline constexpr int32_t kConditionRunning = 0x4000;

// The name of slot `slot` (0-based) of a ';'-separated name list, blanks
// trimmed; the first piece when the list has fewer pieces. Empty for a null
// list.
std::u16string ConditionSlotName(const char16_t* names, int slot);

// One step of the simulated change rate: up to past 30, down to 20 on the
// first fall and below 0 on the second, then again. The new rate.
double StepSimulatedChange(double* rate, BYTE* down, int32_t* phase);

// The toolbar's option lists: the control id, the constraint text.
struct toolbar_option_list_s {
  int id;
  const char16_t* constraints;
};
inline constexpr int kToolbarOptionListCount = 12;
// In order: order interval, split base, closing time, end-of-day mode, cut
// rate of new purchases, SMS time, liquidation time, sell ratio, take rate,
// step interval, gap correction, automatic-buy amount.
extern const toolbar_option_list_s kToolbarOptionLists[kToolbarOptionListCount];

// The options after a reload of the settings dialog: the slot counts 4 and
// 0, the allowed buy price rate kept within 10 (below 5) and 20 (above 20);
// the split amount in won (whole 10,000 units of split_sell_money; the unit
// count itself when it is 0 or less).
int ClampAllowedBuyPriceRate(int rate);
double SplitAmountOfMoney(double splitSellMoney);
void NormalizeReloadedOptions(stock_option_s* option);

// The page query: "%s?b2b=stock&rsp=html&co=%d&agc=%d&gdp=%d&deployer=%d&uidx=%d&tk=%s&%s"
// with the token and the extra query escaped (stock_web_query.h); the
// general form adds "&apk=%s%s" (application name, the extra text's pairs
// escaped the same way).
struct page_query_s {
  std::string url;  // StrMakeScriptApiUrl of the base and path keyword
  int co = 0;
  int agc = 0;
  int gdp = 0;
  int deployer = 0;
  int32_t uidx = 0;
  std::string tk;
  std::string extra_query;  // "name=value&..." of the member check
  bool general = false;
  std::string apk;
  std::string apk_extra;
};
std::string BuildPageQuery(const page_query_s& query);
// Each '&'-separated "name=value" pair of a text escaped as the page
// queries escape their extra text.
std::string EscapeQueryPairs(const std::string& text);

// The host notice of a payment page; false for a type other than 4, 5, 6.
struct payment_notice_s {
  int kind = 0;            // 17 payment, 18 event application
  std::u16string title;    // "SMS요금결제", "CAFE요금결제", "이벤트"
  std::u16string fee_key;  // "sms.fee", "stock.cafe.fee", or the account
  int agc = 0;
  int run_agc = 0;
  int type = 0;
  std::u16string service;  // "stock", or the first 19 characters of b2b
  int gdp = 0;
  int deployer = 0;
};
bool BuildPaymentNotice(int type, const char16_t* b2b, const std::u16string& account, int agc, int runAgc, int gdp,
                        int deployer, payment_notice_s* out);

// Replaces the narrow text `*field` (see CStockView::SetOptionText); a change
// marks `state` 2 unless it has a state already. 1 when the field changed.
int SetOptionText(char** field, char* text, int copy, int freeIfUnchanged, BYTE* state);

// The stock whose name equals `text` in `market` (<= 0 any), else the last
// stock whose name starts with it in that market, else the one of the
// smallest market character among the others that equal or start with it.
Stock_s* FindStockByNamePrefix(const StockMap& stocks, const char16_t* text, int market);

}  // namespace talvoro

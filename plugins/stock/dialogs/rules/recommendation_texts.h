#pragma once
// The texts of a recommendation apart from any window: from the composer's
// fields (kind, prices, percentages, comment, free flag, the stock) to the
// title sent as "tit", the message sent as "msg" (and used as the SMS
// text), the notice put on the clipboard for the group's page, and the
// derived prices and rates the composer shows.
//
// Limits: the title keeps at most kRecTitleChars characters and the message
// kRecMessageChars; a longer one is cut at the limit (never inside a
// surrogate pair), so a long comment loses its end and, in the messages that
// carry it last, the footer. The notice has no limit.
#include <cstddef>
#include <optional>
#include <string>

namespace talvoro {

inline constexpr size_t kRecTitleChars = 499;
inline constexpr size_t kRecMessageChars = 999;
inline constexpr size_t kRecCommentChars = 499;
inline constexpr size_t kRecPriceTextChars = 49;

// Flags of a composition: which derived prices are computed again.
inline constexpr int kRecRecomputeRange = 0x1;
inline constexpr int kRecRecomputeTake1 = 0x2;
inline constexpr int kRecRecomputeTake2 = 0x4;
inline constexpr int kRecRecomputeCut = 0x8;

// A price as the texts show it: StrFormatNumber2 with the decimals (2 for a
// foreign stock, else 0).
std::u16string FormatRecPrice(double value, int decimals);

// The comment a sell proposes, by its profit rate (percent).
const char16_t* SellCommentPreset(double profitRate);
// Whether the text is one of the five sell presets, as it stands.
bool IsSellCommentPreset(const std::u16string& text);

// What one composition reads.
struct rec_text_input_s {
  int kind = 1;   // 1 buy, 2 sell, 7 hold, 8 review, 9 market briefing, 11 profit check
  int flags = 0;  // kRecRecompute* bits
  // The stock being recommended; without one nothing is composed.
  bool has_stock = false;
  std::u16string name, code;
  char market = 0;              // 'A', 'D', 'H', 'N': a foreign stock
  double stock_price = 0;       // the stock's current price
  std::u16string price_edit;    // the current-price edit's text (separators allowed)
  double rec_price = 0;         // price at which the stock was recommended
  std::u16string unit = u"원";  // price unit shown after prices ("원" or "$")
  int free = 1;
  std::u16string comment;  // the comment edit's text
  // The composer's percentages as its fields hold them.
  int range_percent = 3;
  int plus_rate = 5;
  int plus_rate2 = 20;
  int cut_rate = -10;
  // The combos' selections read again before the texts (none: nullopt, the
  // defaults 10, -10, 30, 10 and 100 apply).
  std::optional<int> combo_plus_rate, combo_cut_rate, combo_invest_days, combo_invest_rate, combo_sell_rate;
  // The three price edits (take-profit 1 and 2, loss-cut) as they stand.
  std::u16string take1_edit, take2_edit, cut_edit;
  // Kept values of earlier passes.
  double range_low = 0, range_high = 0;
  std::u16string range_text;
  std::u16string title, message;
  // The user and the group.
  std::u16string nickname, footer;
  std::u16string site_host;
  int manager = -1;
};

// What it gives; the composer writes these back to its fields and controls.
struct rec_text_output_s {
  int result = 0;         // 1 when a buy, sell, hold or review was composed
  bool composed = false;  // texts were made (a briefing too): the notice goes to the clipboard
  std::u16string title, message, notice;
  std::u16string display;  // for the hidden message edit, "\r\n" line ends
  // The comment edit's new text when a preset was put in (and it held
  // another text) or replaced.
  std::optional<std::u16string> comment_edit;
  std::u16string comment;  // the comment the texts used (cut and trimmed)
  int free = 1;
  bool free_changed = false;  // a sell turned the free flag on
  double price = 0;           // the current price used
  int decimals = 0;
  std::u16string price_text, rec_price_text;
  double profit_rate = 0;
  // Buy range: the label's text is set when the range was computed again.
  double range_low = 0, range_high = 0;
  std::u16string range_text;
  std::optional<std::u16string> range_label;
  std::optional<std::u16string> rec_price_label;
  // Price edits written (computed again) and the prices read back from them.
  std::optional<std::u16string> take1_edit, take2_edit, cut_edit;
  std::u16string take1_text, take2_text, cut_text;
  double take_price1 = 0, take_price2 = 0, cut_price = 0;
  double min_profit_rate = 0, cut_percent = 0;
  // The combos' values after the reading again (set when the texts of a kind
  // were reached).
  int plus_rate = 5, cut_rate = -10, invest_days = 30, invest_rate = 10, sell_rate = 100;
  bool combos_read = false;
};

rec_text_output_s ComposeRecommendationTexts(const rec_text_input_s& in);

// The stock site host of the texts' links, from the profile value (trimmed);
// an empty or unusable value gives kDefaultStockSiteHost.
// The value is "Stock-SiteHost" of the profile section "Settings".
inline constexpr const char16_t* kStockSiteHostKey = u"Stock-SiteHost";
inline constexpr const char16_t* kDefaultStockSiteHost = u"stock.tarvel.com";
std::u16string StockSiteHostFromSetting(const std::u16string& value);

}  // namespace talvoro

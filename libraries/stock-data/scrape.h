#pragma once
// The page readers of the quote fetching: functions of page text to values,
// with no network and no records, so that they are tested and fuzzed alone.
// All matching is exact, case-sensitive text search over UTF-16.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnock {

// UTF-8 bytes to UTF-16. Malformed, overlong, surrogate and out-of-range
// sequences each become U+FFFD; a NUL byte ends the text.
std::u16string Utf8ToUtf16(std::string_view bytes);
// UTF-16 to UTF-8 (lone surrogates become U+FFFD).
std::string Utf16ToUtf8(std::u16string_view text);

// A decimal number at the start of `text` as the C run time's atof reads it
// (leading blanks, sign, digits, point, exponent); 0 when there is none.
// Never infinite or NaN: a value beyond the double range reads as 0.
double ReadNumber(std::u16string_view text);
// An integer as atoi reads it, saturated to [lo, hi].
int64_t ReadInteger(std::u16string_view text, int64_t lo, int64_t hi);
// A double truncated toward zero and clamped into the 32-bit range.
int32_t TruncateToInt(double value);

// Widths of the readers' texts (characters).
inline constexpr std::size_t kEntryWidth = 990;       // quote-list entry
inline constexpr std::size_t kDailyEntryWidth = 999;  // daily-price entry
inline constexpr std::size_t kCodeWidth = 199;        // code and name of a list entry
inline constexpr std::size_t kPriceWidth = 51;        // price and change texts
inline constexpr std::size_t kRateWidth = 29;         // rate text
inline constexpr std::size_t kKeyValueWidth = 199;    // key and value of a daily entry
inline constexpr std::size_t kRecordCodeWidth = 20;   // a stock record's code field

// One entry of a quote-list page that passed every check of the reader.
struct QuoteEntry {
  std::u16string code;  // cut to kRecordCodeWidth
  std::u16string name;
  int32_t price = 0;
  int32_t change = 0;  // signed like the rate
  double rate = 0;
};

struct QuoteListPage {
  std::vector<QuoteEntry> entries;  // in page order
  // Price and rate of the last entry whose three figures were read (also
  // entries later skipped for their code); false when none was.
  bool has_last = false;
  int32_t last_price = 0;
  double last_rate = 0;
};

QuoteListPage ReadQuoteListPage(std::u16string_view page);

// Detail page: volume and foreign ratio from the summary block. Absent
// values leave their `has_` flag false.
struct DetailPage {
  bool has_summary = false;
  bool has_volume = false;
  int32_t volume = 0;
  bool has_foreign_ratio = false;
  double foreign_ratio = 0;
};

DetailPage ReadDetailPage(std::u16string_view page);

// A date as the daily page writes it. Fields that do not fit their range
// are 0. `read` is true when at least two numbers were found.
struct DailyDate {
  bool read = false;
  uint16_t year = 0, month = 0, day = 0;
};
// `current_year` stands in for a two-number date (month and day).
DailyDate ReadDate(std::u16string_view text, int current_year);

// The key-value rule of a daily entry's part: 0 nothing, 1 key only, 2 key
// and value. Key and value are trimmed of blanks.
int SplitKeyValue(std::u16string_view part, std::u16string* key, std::u16string* value);

struct DailyCandle {
  uint32_t close = 0, open = 0, low = 0, high = 0, volume = 0;
};
struct DailyPage {
  bool has_series = false;
  std::vector<DailyCandle> candles;  // entries with close > 0, at most the maximum
  bool has_date = false;             // the last "Date" key that read as a date
  DailyDate date;
};

DailyPage ReadDailyPage(std::u16string_view page, int max_entries, int current_year);

}  // namespace varnock

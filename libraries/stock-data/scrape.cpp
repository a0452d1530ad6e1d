// Page readers of the quote fetching (see scrape.h).
#include "scrape.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace varnock {

namespace {

constexpr std::size_t npos = std::u16string_view::npos;
constexpr char16_t kReplacement = 0xFFFD;

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

std::u16string_view Trim(std::u16string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Text from `from` up to the next `stop` (or the end), cut at `width`.
std::u16string_view TextUpTo(std::u16string_view s, std::size_t from, char16_t stop, std::size_t width) {
  if (from >= s.size()) return {};
  std::size_t end = s.find(stop, from);
  if (end == npos) end = s.size();
  return s.substr(from, std::min(end - from, width));
}

std::u16string WithoutCommas(std::u16string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (char16_t c : s)
    if (c != u',') out.push_back(c);
  return out;
}

// A code read as a decimal integer is at least 1 and a multiple of 10: its
// leading digits hold a non-zero digit and end in '0'. Decided on the digits
// so that a code of any length is judged without overflow.
bool CodeIsTenMultiple(std::u16string_view code) {
  std::size_t n = 0;
  bool non_zero = false;
  while (n < code.size() && IsDigit(code[n])) non_zero |= code[n++] != u'0';
  return n > 0 && non_zero && code[n - 1] == u'0';
}

// The span opener: "<span class=" and one double-quote character.
constexpr std::u16string_view kSpanOpener = u"<span class=\"";

// One figure of a list entry: after the next span opener from `from`, the
// text behind its '>' up to the next '/'. Sets `after` past that '/'.
bool ReadSpanFigure(std::u16string_view entry, std::size_t from, std::size_t width, std::u16string_view* text,
                    std::size_t* after) {
  const std::size_t span = entry.find(kSpanOpener, from);
  if (span == npos) return false;
  const std::size_t gt = entry.find(u'>', span + kSpanOpener.size());
  if (gt == npos) return false;
  std::size_t slash = entry.find(u'/', gt + 1);
  if (slash == npos) slash = entry.size();
  *text = entry.substr(gt + 1, std::min(slash - gt - 1, width));
  *after = std::min(slash + 1, entry.size());
  return true;
}

// Reads one entry; false when the whole page must stop.
bool ReadQuoteEntry(std::u16string_view entry, QuoteListPage* page) {
  static constexpr std::u16string_view kStock = u"/Stock/";
  const std::size_t stock = entry.find(kStock);
  if (stock == npos) return true;
  const std::size_t code_from = stock + kStock.size();
  const std::u16string_view code = TextUpTo(entry, code_from, u'\'', kCodeWidth);
  std::size_t apos = entry.find(u'\'', code_from);
  if (apos == npos) apos = entry.size();

  std::u16string_view name;
  const std::size_t title = entry.find(u"title=", apos);
  if (title != npos) {
    const std::size_t open = entry.find(u'"', title);
    if (open != npos) name = TextUpTo(entry, open + 1, u'"', kCodeWidth);
  }

  std::u16string_view price_text, change_text, rate_text;
  std::size_t after = 0;
  if (!ReadSpanFigure(entry, apos, kPriceWidth, &price_text, &after)) return true;
  if (!ReadSpanFigure(entry, after, kPriceWidth, &change_text, &after)) return true;
  ReadSpanFigure(entry, after, kRateWidth, &rate_text, &after);

  const std::size_t percent = rate_text.find(u'%');
  if (percent != npos) rate_text = rate_text.substr(0, percent);
  std::size_t digit = 0;
  while (digit < change_text.size() && !IsDigit(change_text[digit])) ++digit;
  const bool change_has_digit = digit < change_text.size();
  const std::u16string change_digits = WithoutCommas(change_text.substr(digit));

  const int32_t price = TruncateToInt(ReadNumber(WithoutCommas(price_text)));
  const double rate = ReadNumber(rate_text);
  page->has_last = true;
  page->last_price = price;
  page->last_rate = rate;

  if (code.empty() || name.empty()) return false;

  double change = change_has_digit ? ReadNumber(change_digits) : 0.0;
  if (rate < 0) change = -change;
  if (!CodeIsTenMultiple(code)) return true;

  QuoteEntry e;
  // Cut to the record's field, never inside a surrogate pair.
  std::size_t width = std::min(code.size(), kRecordCodeWidth);
  if (width < code.size() && (code[width - 1] & 0xFC00) == 0xD800) --width;
  e.code = std::u16string(code.substr(0, width));
  e.name = std::u16string(name);
  e.price = price;
  e.change = TruncateToInt(change);
  e.rate = rate;
  page->entries.push_back(std::move(e));
  return true;
}

// Appends one code point as UTF-8.
void PutUtf8(std::string* out, char32_t cp) {
  if (cp < 0x80) {
    out->push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  const std::size_t n = bytes.size();
  while (i < n) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b == 0) break;
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
    int extra = 0;
    char32_t cp = 0, min = 0;
    if (b >= 0xC2 && b <= 0xDF) {
      extra = 1, cp = b & 0x1F, min = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
      extra = 2, cp = b & 0x0F, min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
      extra = 3, cp = b & 0x07, min = 0x10000;
    } else {
      out.push_back(kReplacement);  // stray continuation or invalid lead byte
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    int got = 0;
    while (got < extra && j < n && (static_cast<unsigned char>(bytes[j]) & 0xC0) == 0x80) {
      cp = (cp << 6) | (static_cast<unsigned char>(bytes[j]) & 0x3F);
      ++j, ++got;
    }
    if (got < extra || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(kReplacement);
      i = j;  // the bytes read so far are the one malformed sequence
      continue;
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i = j;
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = kReplacement;
    }
    PutUtf8(&out, c);
  }
  return out;
}

double ReadNumber(std::u16string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (IsBlank(text[i]) || text[i] == u'\v' || text[i] == u'\f')) ++i;
  std::string ascii;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ascii.push_back(static_cast<char>(text[i++]));
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i]) && ascii.size() < 400) ascii.push_back(static_cast<char>(text[i++])), ++digits;
  if (i < text.size() && text[i] == u'.') {
    ascii.push_back('.');
    ++i;
    while (i < text.size() && IsDigit(text[i]) && ascii.size() < 800) ascii.push_back(static_cast<char>(text[i++])), ++digits;
  }
  if (digits == 0) return 0;
  if (i + 1 < text.size() && (text[i] == u'e' || text[i] == u'E')) {
    std::size_t j = i + 1;
    std::string exp = "e";
    if (j < text.size() && (text[j] == u'+' || text[j] == u'-')) exp.push_back(static_cast<char>(text[j++]));
    std::size_t exp_digits = 0;
    while (j < text.size() && IsDigit(text[j]) && exp_digits < 6) exp.push_back(static_cast<char>(text[j++])), ++exp_digits;
    if (exp_digits > 0) ascii += exp;
  }
  const double v = std::strtod(ascii.c_str(), nullptr);
  return std::isfinite(v) ? v : 0.0;
}

int64_t ReadInteger(std::u16string_view text, int64_t lo, int64_t hi) {
  std::size_t i = 0;
  while (i < text.size() && (IsBlank(text[i]) || text[i] == u'\v' || text[i] == u'\f')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  int64_t v = 0;
  constexpr int64_t kCap = int64_t{1} << 53;  // far beyond every range asked for
  while (i < text.size() && IsDigit(text[i])) {
    v = std::min<int64_t>(kCap, v * 10 + (text[i++] - u'0'));
  }
  if (negative) v = -v;
  return std::clamp(v, lo, hi);
}

int32_t TruncateToInt(double value) {
  if (!std::isfinite(value)) return 0;
  const double t = std::trunc(value);
  if (t >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (t <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(t);
}

QuoteListPage ReadQuoteListPage(std::u16string_view page) {
  static constexpr std::u16string_view kEntryStart = u"<dt><a href";
  static constexpr std::u16string_view kEntryEnd = u"</dl>";
  QuoteListPage result;
  std::size_t pos = page.find(kEntryStart);
  while (pos != npos) {
    const std::size_t end = page.find(kEntryEnd, pos);
    if (end == npos || end - pos > kEntryWidth) break;
    if (!ReadQuoteEntry(page.substr(pos, end - pos), &result)) break;
    pos = page.find(kEntryStart, end + kEntryEnd.size());
  }
  return result;
}

DetailPage ReadDetailPage(std::u16string_view page) {
  static constexpr std::u16string_view kSummary = u"<div class=\"summary\">";
  static constexpr std::u16string_view kVolume = u"<dt>거래량</dt><dd>";
  static constexpr std::u16string_view kForeign = u"<dt>외인비율</dt><dd>";
  DetailPage result;
  const std::size_t open = page.find(kSummary);
  if (open == npos) return result;
  const std::size_t close = page.find(u"</div>", open + kSummary.size());
  if (close == npos) return result;
  result.has_summary = true;
  const std::u16string_view block = page.substr(0, close);
  auto value_after = [&](std::u16string_view label, std::u16string_view* value) {
    const std::size_t at = block.find(label);
    if (at == npos) return false;
    const std::size_t from = at + label.size();
    std::size_t end = block.find(u"</dd>", from);
    if (end == npos) end = block.size();
    *value = block.substr(from, end - from);
    return true;
  };
  std::u16string_view value;
  if (value_after(kVolume, &value)) {
    result.has_volume = true;
    result.volume = static_cast<int32_t>(ReadInteger(WithoutCommas(value), std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max()));
  }
  if (value_after(kForeign, &value)) {
    result.has_foreign_ratio = true;
    result.foreign_ratio = ReadNumber(value);
  }
  return result;
}

int SplitKeyValue(std::u16string_view part, std::u16string* key, std::u16string* value) {
  key->clear();
  value->clear();
  if (part.empty()) return 0;
  std::size_t i = 0;
  while (i < part.size() && IsBlank(part[i])) ++i;
  std::size_t key_end = npos;  // one past the key
  if (i < part.size() && (part[i] == u'"' || part[i] == u'\'')) {
    const std::size_t close = part.find(part[i], i + 1);
    if (close != npos) key_end = close + 1;
  }
  std::size_t colon = key_end == npos ? part.find(u':', i) : part.find(u':', key_end);
  if (key_end == npos) key_end = colon;
  if (colon == npos || key_end <= i) {
    *key = std::u16string(Trim(part).substr(0, kKeyValueWidth));
    return 1;
  }
  *key = std::u16string(Trim(part.substr(i, key_end - i)).substr(0, kKeyValueWidth));
  std::size_t v = colon + 1;
  while (v < part.size() && IsBlank(part[v])) ++v;
  std::size_t v_end = part.find(u':', v);
  if (v_end == npos) v_end = part.size();
  *value = std::u16string(Trim(part.substr(std::min(v, part.size()), v_end - std::min(v, v_end))).substr(0, kKeyValueWidth));
  return 2;
}

DailyDate ReadDate(std::u16string_view text, int current_year) {
  constexpr std::size_t kNumberWidth = 99;
  DailyDate d;
  std::size_t end = text.find_first_of(u" _");
  if (end != npos) text = text.substr(0, end);
  int64_t numbers[3] = {0, 0, 0};
  int found = 0;
  char16_t sep = text.find(u'-') != npos ? u'-' : (text.find(u'/') != npos ? u'/' : 0);
  auto number = [&](std::u16string_view s) { return ReadInteger(s.substr(0, kNumberWidth), 0, 1000000); };
  if (sep != 0) {
    std::size_t from = 0;
    while (found < 3 && from <= text.size()) {
      std::size_t at = text.find(sep, from);
      if (at == npos) at = text.size();
      const std::u16string_view piece = text.substr(from, at - from);
      if (!piece.empty()) numbers[found++] = number(piece);
      from = at + 1;
    }
    if (found == 2) {
      numbers[2] = numbers[1];
      numbers[1] = numbers[0];
      numbers[0] = current_year;
    }
  } else if (text.size() >= 8) {
    numbers[0] = number(text.substr(0, 4));
    numbers[1] = number(text.substr(4, 2));
    numbers[2] = number(text.substr(6, 2));
    found = 3;
  }
  if (numbers[0] >= 1 && numbers[0] <= 99) numbers[0] += 2000;
  auto word = [](int64_t v) { return static_cast<uint16_t>(v >= 0 && v <= 0xFFFF ? v : 0); };
  d.year = word(numbers[0]);
  d.month = word(numbers[1]);
  d.day = word(numbers[2]);
  d.read = found >= 2;
  return d;
}

DailyPage ReadDailyPage(std::u16string_view page, int max_entries, int current_year) {
  static constexpr std::u16string_view kSeries = u"\"series\"";
  DailyPage result;
  std::size_t pos = page.find(kSeries);
  if (pos == npos) return result;
  result.has_series = true;
  pos += kSeries.size();
  DailyCandle slot;
  auto as_word = [](std::u16string_view v) {
    return static_cast<uint32_t>(ReadInteger(v, 0, std::numeric_limits<uint32_t>::max()));
  };
  while (pos < page.size() && static_cast<int>(result.candles.size()) < max_entries) {
    const std::size_t close = page.find(u'}', pos);
    if (close == npos) break;
    const std::u16string_view entry = page.substr(pos, std::min(close - pos, kDailyEntryWidth));
    pos = close + 1;
    slot = DailyCandle{};  // an entry without a close leaves nothing to the next one
    const std::size_t brace = entry.find(u'{');
    if (brace == npos) continue;
    std::size_t from = brace + 1;
    while (from <= entry.size()) {
      std::size_t comma = entry.find(u',', from);
      if (comma == npos) comma = entry.size();
      std::u16string key, value;
      if (SplitKeyValue(entry.substr(from, comma - from), &key, &value) == 2 && !key.empty() && !value.empty()) {
        if (key == u"\"Date\"") {
          result.has_date = true;
          result.date = ReadDate(value, current_year);
        } else if (key == u"\"close\"") {
          slot.close = as_word(value);
        } else if (key == u"\"open\"") {
          slot.open = as_word(value);
        } else if (key == u"\"high\"") {
          slot.high = as_word(value);
        } else if (key == u"\"low\"") {
          slot.low = as_word(value);
        } else if (key == u"\"volume\"") {
          slot.volume = as_word(value);
        }
      }
      from = comma + 1;
    }
    if (slot.close > 0) result.candles.push_back(slot);
  }
  return result;
}

}  // namespace varnock

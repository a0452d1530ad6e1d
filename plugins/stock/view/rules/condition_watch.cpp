// The condition-search panel's bookkeeping: formulas, running conditions,
// the watched stocks and what the broker's condition events change.
#include "condition_watch.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/base/codepage.h"
#include "varnock/stock_records.h"

namespace {

constexpr int kMaxConditionIndex = 9999;
// Measured after the '^' and the price behind it have been cut off, so a long price text does not
// get a code rejected.
constexpr size_t kCodeChars = 20;
constexpr double kMaxPrice = 1e12;
// Both masks share the bit 0x1000 and differ in 0x20000 (entry) and 0x10000 (exit). They are ORed
// in and not cleared in this class, so a stock that entered and then left carries 0x31000.
constexpr int32_t kEntryFlags = 0x21000;
constexpr int32_t kExitFlags = 0x11000;

// Empty pieces are kept: "a;b;" gives "a", "b" and "", and an empty text gives one empty piece.
// The callers have to skip them.
std::vector<std::u16string> Split(const std::u16string& text, char16_t separator) {
  std::vector<std::u16string> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::u16string::npos) end = text.size();
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

std::u16string Trim(const std::u16string& text) {
  size_t a = 0, b = text.size();
  while (a < b && (text[a] == u' ' || text[a] == u'\t' || text[a] == u'\r' || text[a] == u'\n')) ++a;
  while (b > a && (text[b - 1] == u' ' || text[b - 1] == u'\t' || text[b - 1] == u'\r' || text[b - 1] == u'\n')) --b;
  return text.substr(a, b - a);
}

// A whole decimal number of at most 9 digits in 0..kMaxConditionIndex, or -1.
int ParseIndex(const std::u16string& text) {
  const std::u16string t = Trim(text);
  // The length limit comes before the conversion so that `value` cannot overflow an int; the range
  // is checked at the end. "0012" gives 12, and a signed number is refused.
  if (t.empty() || t.size() > 9) return -1;
  int value = 0;
  for (char16_t c : t) {
    if (c < u'0' || c > u'9') return -1;
    value = value * 10 + (c - u'0');
  }
  return value <= kMaxConditionIndex ? value : -1;
}

// A broker price ("+71500", "-71500", "71500.5"): the sign dropped; 0 when
// the text is not a number in range.
double ParsePrice(const std::u16string& text) {
  std::string narrow;
  for (char16_t c : Trim(text)) {
    if (c == u'+' || c == u'-') {
      if (!narrow.empty()) return 0;
      continue;
    }
    if ((c < u'0' || c > u'9') && c != u'.') return 0;
    narrow.push_back(static_cast<char>(c));
    if (narrow.size() > 20) return 0;
  }
  if (narrow.empty()) return 0;
  char* end = nullptr;
  const double value = std::strtod(narrow.c_str(), &end);
  // `strtod` stops at a second dot, so "1.2.3" leaves `end` on a '.' and yields 0. The event
  // methods read 0 as "no price" and keep the stock's current one.
  if (!end || *end != '\0' || !(value > 0) || value > kMaxPrice) return 0;
  return value;
}

std::u16string Narrow16(const char* text) { return platform::Utf8ToWide(text); }

}  // namespace

// Builds the new list beside the old one, because `FindFormula` must still see the old entries to
// carry their running state over. `m_formulas` is replaced only after the last item.
int CConditionWatch::LoadFormulas(const std::u16string& nameList) {
  std::vector<condition_formula_s> formulas;
  for (const std::u16string& item : Split(nameList, u';')) {
    const size_t caret = item.find(u'^');
    if (caret == std::u16string::npos) continue;
    const int index = ParseIndex(item.substr(0, caret));
    std::u16string name = Trim(item.substr(caret + 1));
    if (index < 0 || name.empty()) continue;
    if (name.size() > kNameChars) name.resize(kNameChars);
    // The first item of an index wins: "5^A;5^B" keeps A.
    if (std::any_of(formulas.begin(), formulas.end(), [&](const condition_formula_s& f) { return f.index == index; }))
      continue;
    condition_formula_s formula;
    formula.index = index;
    formula.name = name;
    // The name must match as well as the index, so an index reused for another formula starts out
    // stopped. Both names have been trimmed and cut to the same length by now.
    if (const condition_formula_s* old = FindFormula(index)) formula.running = old->running && old->name == name;
    formulas.push_back(std::move(formula));
  }
  m_formulas = std::move(formulas);
  return static_cast<int>(m_formulas.size());
}

// The pointer leads into `m_formulas` and is dangling after the next `LoadFormulas`.
const condition_formula_s* CConditionWatch::FindFormula(int index) const {
  for (const condition_formula_s& f : m_formulas)
    if (f.index == index) return &f;
  return nullptr;
}

bool CConditionWatch::SetRunning(int index, bool running) {
  for (condition_formula_s& f : m_formulas) {
    if (f.index != index) continue;
    f.running = running;
    return true;
  }
  return false;
}

// An unlisted index counts as stopped, which makes both event methods ignore it.
bool CConditionWatch::IsRunning(int index) const {
  const condition_formula_s* f = FindFormula(index);
  return f && f->running;
}

// The watched stocks stay in the map; `ClearWatched` is separate.
void CConditionWatch::StopAll() {
  for (condition_formula_s& f : m_formulas) f.running = false;
}

// Watching the same code again replaces the pointer instead of adding an entry. The map does not
// own the record, which must outlive its entry.
void CConditionWatch::Watch(Stock_s* stock) {
  if (stock && stock->code[0]) m_watched[stock->code] = stock;
}

bool CConditionWatch::Unwatch(const std::u16string& code) { return m_watched.erase(code) > 0; }

// Shared by both events. `stock` must not be null, as it is used before `Watch` tests it.
void CConditionWatch::Enter(Stock_s* stock, int index, const std::u16string& name, condition_event_result_s* out) {
  ++m_nEntries;
  ++stock->entry_events;
  stock->cond_event_flags |= kEntryFlags;
  stock->cond_last_index = index;
  // `insert` returns the existing element for a known name, and set nodes do not move, so the raw
  // pointer stays good as long as this object lives.
  stock->cond_name = m_names.insert(name).first->c_str();
  // A year of 0 means no entry yet. Later entries leave this time alone and renew only the tick.
  if (stock->cond_first_entry.wYear == 0 && local_time) stock->cond_first_entry = local_time();
  stock->cond_event_tick = tick_count ? tick_count() : 0;
  Watch(stock);
  ++out->entered;
  // A code listed twice in one event is counted and appended twice, though it is watched once.
  out->added.push_back(stock);
}

void CConditionWatch::Exit(Stock_s* stock, int index, const std::u16string& name, condition_event_result_s* out) {
  ++m_nExits;
  ++stock->exit_events;
  stock->cond_event_flags |= kExitFlags;
  stock->cond_last_index = index;
  // The clock is read once so that the record and the log line carry the same time.
  const SYSTEMTIME now = local_time ? local_time() : SYSTEMTIME{};
  stock->cond_last_exit = now;
  stock->cond_exit_tick = tick_count ? tick_count() : 0;
  // Every buy slot tied to this condition is released, along with its name pointer; slots of other
  // conditions are kept.
  for (int slot = 0; slot < 4; ++slot) {
    if (stock->buy_slot_cond[slot] != index) continue;
    stock->buy_slot_cond[slot] = 0;
    stock->buy_slot_names[slot] = nullptr;
  }
  char stamp[80];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d,OUT,", now.wYear, now.wMonth, now.wDay, now.wHour,
                now.wMinute, now.wSecond);
  char number[16];
  std::snprintf(number, sizeof number, ",%d,", index);
  const std::u16string code = stock->code;
  // The line reads time, OUT, code, stock name, index, condition name, separated by commas. A null
  // stock name leaves an empty field.
  out->log_lines.push_back(Narrow16(stamp) + code + u"," + (stock->name ? stock->name : u"") + Narrow16(number) + name);
  Unwatch(code);
  ++out->exited;
  out->removed.push_back(code);
}

condition_event_result_s CConditionWatch::OnRealCondition(const std::u16string& code, const std::u16string& kind,
                                                          const std::u16string& conditionName,
                                                          const std::u16string& conditionIndex) {
  condition_event_result_s out;
  const int index = ParseIndex(conditionIndex);
  const bool entry = kind == u"I";
  if (index < 0 || !IsRunning(index) || (!entry && kind != u"D")) return out;
  std::u16string key = Trim(code);
  double price = 0;
  if (const size_t caret = key.find(u'^'); caret != std::u16string::npos) {
    // The price has to be taken before `resize` cuts it away: "A005930^71500" gives the price
    // 71500 and the key "A005930".
    price = ParsePrice(key.substr(caret + 1));
    key.resize(caret);
  }
  if (key.empty() || key.size() > kCodeChars || !find_stock) return out;
  Stock_s* stock = find_stock(key);
  if (!stock) return out;
  if (price > 0) stock->price = price;
  const std::u16string name = conditionName.substr(0, kNameChars);
  if (entry)
    Enter(stock, index, name, &out);
  else
    Exit(stock, index, name, &out);
  return out;
}

// Handles entries only: a watched stock missing from the list is not treated as having left.
condition_event_result_s CConditionWatch::OnTrCondition(const std::u16string& codeList,
                                                        const std::u16string& conditionName, int index) {
  condition_event_result_s out;
  if (index < 0 || !IsRunning(index) || !find_stock) return out;
  const std::u16string name = conditionName.substr(0, kNameChars);
  for (const std::u16string& item : Split(codeList, u';')) {
    std::u16string key = Trim(item);
    double price = 0;
    if (const size_t caret = key.find(u'^'); caret != std::u16string::npos) {
      price = ParsePrice(key.substr(caret + 1));
      key.resize(caret);
    }
    // Skips just this item, including the empty one after a trailing ';', where the real-condition
    // event gives up altogether.
    if (key.empty() || key.size() > kCodeChars) continue;
    Stock_s* stock = find_stock(key);
    if (!stock) continue;
    if (price > 0) stock->price = price;
    Enter(stock, index, name, &out);
  }
  return out;
}

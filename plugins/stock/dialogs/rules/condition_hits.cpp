// The condition-search panel's bookkeeping: the formula list, event texts, a
// stock's condition fields and the hit text.
#include "condition_hits.h"

#include <cstdio>

#include "platform/base/codepage.h"
#include "varnock/stock_records.h"

namespace {

constexpr int64_t kMaxPrice = 1000000000000LL;  // 10^12 won

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

std::u16string_view Trim(std::u16string_view text) {
  size_t a = 0, b = text.size();
  while (a < b && IsBlank(text[a])) ++a;
  while (b > a && IsBlank(text[b - 1])) --b;
  return text.substr(a, b - a);
}

// A whole decimal number of digits (a leading sign allowed with `sign`) no
// greater than `max`; -1 when the text is not one. The sign is dropped.
int64_t WholeNumber(std::u16string_view text, int64_t max, bool sign) {
  if (sign && !text.empty() && (text[0] == u'+' || text[0] == u'-')) text.remove_prefix(1);
  if (text.empty() || text.size() > 13) return -1;
  int64_t value = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return -1;
    value = value * 10 + (c - u'0');
  }
  return value <= max ? value : -1;
}

// The ";"-separated pieces of a text, the empty one behind a final ';' left out.
template <class Fn>
void ForEachPiece(std::u16string_view text, Fn&& fn) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(u';', start);
    if (end == std::u16string_view::npos) end = text.size();
    fn(text.substr(start, end - start));
    start = end + 1;
  }
}

std::u16string Narrow(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return platform::Utf8ToWide(text);
}

// Where the entry of `key` ("code:") starts in the hit text, or npos.
size_t FindEntry(const std::u16string& text, std::u16string_view key) {
  for (size_t at = text.find(key); at != std::u16string::npos; at = text.find(key, at + 1))
    if (at == 0 || text[at - 1] == u';') return at;
  return std::u16string::npos;
}

}  // namespace

std::vector<condition_entry_s> CConditionHits::ParseConditionList(std::u16string_view text, int* skipped) {
  std::vector<condition_entry_s> entries;
  int tooLong = 0;
  ForEachPiece(text, [&](std::u16string_view piece) {
    if (piece.size() > kFormulaEntryChars) {
      ++tooLong;
      return;
    }
    piece = Trim(piece);
    const size_t caret = piece.find(u'^');
    if (caret == std::u16string_view::npos) return;
    const int64_t index = WholeNumber(Trim(piece.substr(0, caret)), kMaxFormulaIndex, false);
    const std::u16string_view name = Trim(piece.substr(caret + 1));
    if (index < 0 || name.empty()) return;
    entries.push_back({static_cast<int32_t>(index + 1), std::u16string(name)});
  });
  if (skipped) *skipped = tooLong;
  return entries;
}

int CConditionHits::LoadConditionNames(const std::vector<condition_entry_s>& entries) {
  m_mapConditionNames.clear();
  m_mapConditionNumbers.clear();
  m_arConditionConstraints.clear();
  for (const condition_entry_s& entry : entries) {
    m_arConditionConstraints.emplace_back(entry.name, entry.number);
    if (m_mapConditionNames.emplace(entry.name, entry.number).second)
      m_mapConditionNumbers.emplace(entry.number, entry.name);
  }
  return static_cast<int>(entries.size());
}

int32_t CConditionHits::FindConditionNumber(std::u16string_view name) const {
  const auto at = m_mapConditionNames.find(std::u16string(name));
  return at == m_mapConditionNames.end() ? 0 : (at->second & 0xFFF);
}

const char16_t* CConditionHits::PoolName(std::u16string_view name) {
  auto at = m_names.find(name);
  if (at == m_names.end()) at = m_names.emplace(name).first;
  return at->c_str();
}

bool CConditionHits::SplitCodePrice(std::u16string_view text, condition_code_s* out) {
  if (!out) return false;
  *out = condition_code_s{};
  const size_t caret = text.find(u'^');
  const std::u16string_view code = Trim(text.substr(0, caret));
  if (code.empty() || code.size() > kCodeChars) return false;
  out->code.assign(code);
  if (caret != std::u16string_view::npos) {
    const int64_t price = WholeNumber(Trim(text.substr(caret + 1)), kMaxPrice, true);
    out->price_bad = price < 0;
    out->price = price < 0 ? 0 : price;
  }
  return true;
}

void CConditionHits::MarkIn(Stock_s* stock, const SYSTEMTIME& now, uint32_t tick, bool firstCount) {
  if (!stock) return;
  stock->entry_events = firstCount ? 1 : stock->entry_events + 1;
  stock->cond_event_flags = kConditionInFlags;
  stock->cond_auto_orders = 0;
  if (stock->cond_first_entry.wYear == 0) stock->cond_first_entry = now;
  stock->cond_event_tick = tick;
}

int CConditionHits::MarkOut(Stock_s* stock, int32_t number, const SYSTEMTIME& now, uint32_t tick) {
  if (!stock) return -1;
  stock->cond_event_flags = kConditionOutFlags;
  ++stock->exit_events;
  stock->cond_exit_tick = tick;
  stock->cond_last_exit = now;
  stock->cond_event_tick = 0;
  int freed = -1;
  for (int slot = 0; slot < kSlots && number > 0; ++slot) {
    if (stock->buy_slot_cond[slot] != number) continue;
    stock->buy_slot_cond[slot] = 0;
    stock->buy_slot_names[slot] = nullptr;
    freed = slot;
    break;
  }
  if (freed >= 0 && stock->buy_slots_matched > 0) --stock->buy_slots_matched;
  stock->buy_all_matched = 0;
  return freed;
}

int CConditionHits::TakeSlot(Stock_s* stock, int32_t number, const char16_t* name, int activeConditions) {
  if (!stock) return -1;
  stock->cond_name = name;
  stock->skip_logged = 0;
  int taken = -1;
  for (int slot = 0; slot < kSlots && taken < 0; ++slot)
    if (number > 0 && stock->buy_slot_cond[slot] == number) taken = slot;
  for (int slot = 0; slot < kSlots && taken < 0; ++slot)
    if (stock->buy_slot_cond[slot] <= 0) {
      stock->buy_slot_cond[slot] = number;
      taken = slot;
    }
  if (taken >= 0) stock->buy_slot_names[taken] = name;
  int occupied = 0;
  for (int slot = 0; slot < kSlots; ++slot) occupied += stock->buy_slot_cond[slot] > 0 ? 1 : 0;
  stock->buy_slots_matched = static_cast<uint8_t>(occupied);
  stock->buy_all_matched = occupied == activeConditions ? 1 : 0;
  return taken;
}

void CConditionHits::ResetSlots(Stock_s* stock, int slot) {
  if (!stock) return;
  stock->cond_slot = slot;
  stock->cond_buy_slot_number = -1;
  stock->cond_sell_slot = -1;
  stock->cond_sell_slot_number = -1;
}

double CConditionHits::MaxQuantity(double limit, double price) {
  if (!(price > 0)) return 1;
  const double quantity = static_cast<double>(static_cast<int64_t>(limit / price));
  return quantity >= 1 ? quantity : 0;
}

std::u16string CConditionHits::HitEntry(const Stock_s* stock) {
  if (!stock) return {};
  std::u16string entry = stock->code;
  entry += u':';
  if (stock->name) entry += stock->name;
  entry += u':';
  entry += Narrow("%f", stock->price);
  entry += u':';
  entry += Narrow("%.2f", stock->rate);
  return entry;
}

bool CConditionHits::AppendHitText(const Stock_s* stock) {
  if (!stock || !stock->code[0]) return false;
  std::u16string code(stock->code);
  if (m_hitTextCodes.count(code)) return false;
  const std::u16string entry = HitEntry(stock);
  const size_t grown = m_strHitText.size() + (m_strHitText.empty() ? 0 : 1) + entry.size();
  if (grown > kHitTextChars) return false;
  if (!m_strHitText.empty()) m_strHitText += u';';
  m_strHitText += entry;
  m_hitTextCodes.insert(std::move(code));
  ++m_nHitCount;
  return true;
}

bool CConditionHits::RemoveHitText(std::u16string_view code) {
  if (code.empty() || !m_hitTextCodes.erase(std::u16string(code))) return false;
  const std::u16string key = std::u16string(code) + u":";
  const size_t at = FindEntry(m_strHitText, key);
  if (at == std::u16string::npos) return false;
  const size_t end = m_strHitText.find(u';', at);
  if (end != std::u16string::npos)
    m_strHitText.erase(at, end + 1 - at);
  else
    m_strHitText.erase(at == 0 ? 0 : at - 1);  // the last entry takes its separator along
  if (m_nHitCount > 0) --m_nHitCount;
  return true;
}

void CConditionHits::ClearHitText() {
  m_strHitText.clear();
  m_hitTextCodes.clear();
  m_nHitCount = 0;
}

Stock_s* CConditionHits::FindHit(std::u16string_view code) const {
  const auto at = m_mapHits.find(std::u16string(code));
  return at == m_mapHits.end() ? nullptr : at->second;
}

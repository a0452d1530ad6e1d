#pragma once
// The condition-search panel's bookkeeping, apart from its window: the
// broker's condition formulas by name and by number, the stocks that are in
// at least one formula (the hit map), the hit text with its count, and what
// an IN or OUT does to a stock's condition fields (Stock_s: last condition,
// state flags, counts, ticks, the four buy slots with their matched count).
//
// Condition numbers are the broker's formula index + 1. Names are kept in a
// pool that only grows, so the name pointers that stocks keep (cond_name,
// buy_slot_names) stay valid when the formula list is loaded again.
//
// Not locked: the panel changes the maps and the stocks under the view's lock,
// which the automatic buyer's worker takes to read them.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/base/types.h"

struct Stock_s;

// Plain code-unit order of wide texts (char16_t is unsigned): the standard
// order of std::u16string, so the maps are the plain map types the view's
// helpers take.
using CodeUnitLess = std::less<std::u16string>;

using ConditionNameMap = std::map<std::u16string, int32_t, CodeUnitLess>;
using ConditionNumberMap = std::map<int32_t, std::u16string>;
using ConditionHitMap = std::map<std::u16string, Stock_s*, CodeUnitLess>;

// One entry of the broker's formula list ("index^name;").
struct condition_entry_s {
  int32_t number = 0;  // index + 1
  std::u16string name;
};

// A code of an event text with the price behind '^' (0 when none or bad).
struct condition_code_s {
  std::u16string code;
  int64_t price = 0;
  bool price_bad = false;  // a '^' with no whole number in range behind it
};

// Condition state flags of a stock.
inline constexpr int32_t kConditionInFlags = 0x21000;
inline constexpr int32_t kConditionOutFlags = 0x11000;

class CConditionHits {
 public:
  // Longest entries of the broker's texts: a formula-list entry and a
  // result-list entry; longer ones are skipped.
  static constexpr size_t kFormulaEntryChars = 299;
  static constexpr size_t kResultEntryChars = 99;
  // Longest stock code taken from an event (the stock record's code field).
  static constexpr size_t kCodeChars = 20;
  // Highest broker formula index (the number lives in 12 bits).
  static constexpr int32_t kMaxFormulaIndex = 4094;
  static constexpr size_t kHitTextChars = 2000;
  static constexpr int kSlots = 4;

  // ---- the formula list
  // The entries of a formula list in order (blanks trimmed, entries without
  // '^', with a bad index or an empty name skipped); `skipped` counts the
  // entries that were too long.
  static std::vector<condition_entry_s> ParseConditionList(std::u16string_view text, int* skipped = nullptr);
  // Empties both maps and fills them from the entries (a name listed twice
  // keeps its first number); the number of entries read.
  int LoadConditionNames(const std::vector<condition_entry_s>& entries);
  // The number of a name (low 12 bits of its map value), 0 when unknown.
  int32_t FindConditionNumber(std::u16string_view name) const;
  // The pooled copy of a name (stays valid for the object's life).
  const char16_t* PoolName(std::u16string_view name);

  // ---- event texts
  // "code^price": the code trimmed; a price of digits (a sign allowed) up to
  // 10^12. False for an empty or over-long code.
  static bool SplitCodePrice(std::u16string_view text, condition_code_s* out);

  // ---- a stock's condition fields
  // IN: IN count + 1 (or := 1 with `firstCount`), flags 0x21000, automatic
  // order count 0, first IN time unless set, IN tick.
  static void MarkIn(Stock_s* stock, const SYSTEMTIME& now, uint32_t tick, bool firstCount);
  // OUT: flags 0x11000, OUT count + 1, OUT tick, last OUT time, IN tick 0;
  // the first slot holding `number` freed, matched count - 1 (not below 0),
  // all-matched cleared. The slot freed, or -1.
  static int MarkOut(Stock_s* stock, int32_t number, const SYSTEMTIME& now, uint32_t tick);
  // Modes 0 and 3: the first free slot (number 0 or less) taken by `number`
  // with `name` (a slot that already holds `number` counts as taken, so an
  // IN repeated without its OUT never takes a second slot); last condition
  // name := name, AND-skip flag cleared, matched count := occupied slots,
  // all-matched := (count = activeConditions). The slot taken, or -1.
  static int TakeSlot(Stock_s* stock, int32_t number, const char16_t* name, int activeConditions);
  // Buy and sell slots with their numbers reset to -1, then buy slot := slot.
  static void ResetSlots(Stock_s* stock, int slot);
  // Per-stock limit ÷ price, truncated, when at least 1, else 0; 1 without a
  // price.
  static double MaxQuantity(double limit, double price);

  // ---- the hit text
  // The stock's entry "%s:%s:%f:%.2f" (code, name, price, change rate).
  static std::u16string HitEntry(const Stock_s* stock);
  // Appends the stock's entry unless its code is there or the text would pass
  // kHitTextChars; counts it. True when appended.
  bool AppendHitText(const Stock_s* stock);
  // Removes the entry of the code; the count goes down (not below 0). True
  // when removed.
  bool RemoveHitText(std::u16string_view code);
  void ClearHitText();

  // ---- the hit map
  // The hit of a code, null when none.
  Stock_s* FindHit(std::u16string_view code) const;

  // Name → value (low 12 bits: the number) and number → name.
  ConditionNameMap m_mapConditionNames;
  ConditionNumberMap m_mapConditionNumbers;
  // The column-3 captions of the list: one (name, number) per entry read.
  std::vector<std::pair<std::u16string, int32_t>> m_arConditionConstraints;
  // Code → the view's stock (not owned).
  ConditionHitMap m_mapHits;
  std::u16string m_strHitText;
  int32_t m_nHitCount = 0;
  // 1 while an IN/OUT event or a result list is being handled.
  std::atomic<int32_t> m_nInEvent{0};

 private:
  std::set<std::u16string, std::less<>> m_names;      // the pool behind PoolName
  std::unordered_set<std::u16string> m_hitTextCodes;  // the codes in m_strHitText
};

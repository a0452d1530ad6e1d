#pragma once
// The condition-search panel's bookkeeping, kept apart from its window: the
// condition formulas of the broker ("index^name;" items of
// GetConditionNameList), the ones that run, the stocks they reported (the
// watched map) and the auto-buy switch. The real-condition and TR-condition
// events change the stocks' condition fields (Stock_s) and say what the panel
// shows and logs. UI thread only, except the auto-buy switch and the watched
// map, which the auto-buy worker reads under the view's lock.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/base/types.h"

struct Stock_s;

// One condition formula of the broker.
struct condition_formula_s {
  int index = 0;
  std::u16string name;  // at most 100 characters
  bool running = false;
};

// What one real-condition or TR-condition event did.
struct condition_event_result_s {
  int entered = 0;  // stocks entered (added to the list)
  int exited = 0;   // stocks that left (removed from the list)
  std::vector<Stock_s*> added;
  std::vector<std::u16string> removed;    // codes
  std::vector<std::u16string> log_lines;  // lines for the panel's log file
};

class CConditionWatch {
 public:
  // Finds the stock of a code (a leading 'A' or 'B' ignored); null when none.
  std::function<Stock_s*(const std::u16string& code)> find_stock;
  // The tick count and the local time of an event.
  std::function<uint32_t()> tick_count;
  std::function<SYSTEMTIME()> local_time;

  // Fills the formula list from the broker's text ("index^name;..."); items
  // without '^', with an index out of 0..9999 or an empty name are skipped.
  // Formulas that ran and are still listed keep running. Returns the count.
  int LoadFormulas(const std::u16string& nameList);
  const std::vector<condition_formula_s>& Formulas() const { return m_formulas; }
  const condition_formula_s* FindFormula(int index) const;
  // Marks a listed formula running or stopped; false when it is not listed.
  bool SetRunning(int index, bool running);
  bool IsRunning(int index) const;
  void StopAll();

  // Characters kept of a formula name.
  static constexpr size_t kNameChars = 100;

  // The real-condition event: code text (a price may follow '^'), kind "I"
  // (entry) or "D" (exit), the condition's name and index (text).
  condition_event_result_s OnRealCondition(const std::u16string& code, const std::u16string& kind,
                                           const std::u16string& conditionName, const std::u16string& conditionIndex);
  // The TR-condition event: a ';'-separated code list of a condition; the
  // listed stocks of a running condition are entered.
  condition_event_result_s OnTrCondition(const std::u16string& codeList, const std::u16string& conditionName,
                                         int index);

  // The watched stocks by code (records owned by the view's stock map).
  const std::map<std::u16string, Stock_s*>& Watched() const { return m_watched; }
  void Watch(Stock_s* stock);
  bool Unwatch(const std::u16string& code);
  void ClearWatched() { m_watched.clear(); }

  int32_t m_nAutoBuyOn = 0;  // the auto-buy switch (IsAutoBuyOn)
  int m_nEntries = 0;        // entry events counted
  int m_nExits = 0;          // exit events counted

 private:
  void Enter(Stock_s* stock, int index, const std::u16string& name, condition_event_result_s* out);
  void Exit(Stock_s* stock, int index, const std::u16string& name, condition_event_result_s* out);

  std::vector<condition_formula_s> m_formulas;
  std::map<std::u16string, Stock_s*> m_watched;
  // Every condition name seen; a stock's condition name points here (the
  // set only grows, so a reference stays valid across formula reloads).
  std::set<std::u16string> m_names;
};

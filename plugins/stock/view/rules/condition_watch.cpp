// The condition-search panel's bookkeeping.
#include "condition_watch.h"

int CConditionWatch::LoadFormulas(const std::u16string &) { return 0; }
const condition_formula_s *CConditionWatch::FindFormula(int) const {
  return nullptr;
}
bool CConditionWatch::SetRunning(int, bool) { return false; }
bool CConditionWatch::IsRunning(int) const { return false; }
void CConditionWatch::StopAll() {}
condition_event_result_s
CConditionWatch::OnRealCondition(const std::u16string &, const std::u16string &,
                                 const std::u16string &,
                                 const std::u16string &) {
  return {};
}
condition_event_result_s CConditionWatch::OnTrCondition(const std::u16string &,
                                                        const std::u16string &,
                                                        int) {
  return {};
}
void CConditionWatch::Watch(Stock_s *) {}
bool CConditionWatch::Unwatch(const std::u16string &) { return false; }

// The past-draw list of the generator view.
#include "past_draws.h"

#include <string>

#include "lotto_records.h"
#include "platform/kits/report/report_model.h"
#include "platform/ui/ctrls.h"

namespace murvane {
namespace {

std::u16string Decimal(int v) {
  const std::string s = std::to_string(v);
  return std::u16string(s.begin(), s.end());
}

}  // namespace

std::u16string PastDrawEntryText(const LottoPastDraw& draw) {
  return Decimal(draw.nth) + u"회 : " + draw.bat_date + u" / " + draw.nums + u"+" + Decimal(draw.num7);
}

int LoadPastDraws(const DrawStore& store, int lowerNth, int limit, CComboBox* combo, CXTPReportModel* report,
                  PastDrawState& state) {
  const std::vector<LottoPastDraw> draws = store.LoadPastDraws(lowerNth, limit);
  if (report) report->ResetContent();
  if (combo) combo->ResetContent();
  // Only the latest numbers are cleared up front. After a load without rows the selected draw's
  // numbers, bonus and draw number keep their earlier values.
  state.m_szLatestDrawNums.clear();
  for (const LottoPastDraw& draw : draws) {
    if (combo) {
      const int index = combo->AddString(PastDrawEntryText(draw).c_str());
      // A negative index means that the combo did not add the entry, so there is nothing to attach
      // the draw number to.
      if (index >= 0) combo->SetItemData(index, static_cast<DWORD_PTR>(draw.nth));
    }
    if (report) report->AddRecord(new CLottoNumRecord(draw.nth, draw.nums.c_str(), draw.num7, draw.bat_date.c_str()));
  }
  // The guard is needed because front() on an empty vector is undefined.
  if (!draws.empty()) {
    if (combo) combo->SetCurSel(0);
    state.m_szLatestDrawNums = draws.front().nums;
    state.m_szDrawNums = draws.front().nums;
    state.m_nDrawBonus = draws.front().num7;
    state.m_nSelDrawNth = draws.front().nth;
  }
  if (report) report->Populate();
  // The rows come newest first, so the last one is the oldest: draws 12, 11 and 10 select 12 and
  // return 10.
  state.m_nLowerDrawNth = draws.empty() ? 0 : draws.back().nth;
  return state.m_nLowerDrawNth;
}

}  // namespace murvane

#pragma once
// The past-draw list of the generator view: the draw combo (3045) and the
// past-draw report (2011) filled from the draw store, newest first.
#include <string>

#include "draw_store.h"

class CComboBox;
class CXTPReportModel;

namespace murvane {

// What a load leaves for the view.
struct PastDrawState {
  std::u16string m_szLatestDrawNums;  // numbers of the newest draw, empty after a load without rows
  std::u16string m_szDrawNums;        // the selected draw's numbers (winning-number edit 3029)
  int m_nDrawBonus = 0;
  int m_nSelDrawNth = 0;
  int m_nLowerDrawNth = -1;  // the next load's lower draw number: -1 at first, then the oldest read (0 for none)
};

// "%d회 : %s / %s+%d": draw number, date, numbers, bonus.
std::u16string PastDrawEntryText(const LottoPastDraw& draw);

// Resets `combo` and `report` (either may be null) and lists the current
// kind's draws as DrawStore::LoadPastDraws reads them: a combo entry with the
// draw number as item data and a CLottoNumRecord per row. The newest row is
// selected and becomes the state's latest and selected draw. Returns the
// oldest draw number read (0 when none), also kept as state.m_nLowerDrawNth.
int LoadPastDraws(const DrawStore& store, int lowerNth, int limit, CComboBox* combo, CXTPReportModel* report,
                  PastDrawState& state);

}  // namespace murvane

#pragma once
// Lottery kinds. The kind number is the view's m_nGameType, the bat_type of the
// draw store, the kind sent to the server and to generator modules. Choosing a
// kind sets the number range, the numbers per game, the special ball and the
// bet-slip grid; LottoKindState carries those values (the view derives from it).
#include <string>
#include <vector>

namespace murvane {

// The kind combo's entries as value:title pairs, ';' ended. Kinds 2 and 3 are
// known to the kind table but have no entry.
extern const char16_t kLotteryKindList[];

struct LotteryKindEntry {
  int kind = 0;          // the entry's item data
  std::u16string title;  // the entry's text
};

// The value:title pairs of a list text such as kLotteryKindList, in order. A
// piece without ':' or whose value is not a number is skipped.
std::vector<LotteryKindEntry> ParseLotteryKindList(const std::u16string& list);
std::vector<LotteryKindEntry> LotteryKinds();  // of kLotteryKindList

// What a lottery kind sets. Mark sizes are in 1/100 mm; m_bFillMarks 1 fills
// rectangles, 2 ellipses. The defaults are kind 1's, with which the view starts.
struct LottoKindState {
  int m_nGameType = 1;
  int m_nLimitStartNum = 1;
  int m_nLimitEndNum = 45;
  int m_nExtractNumCnt = 6;
  int m_nBonusCnt = 0;
  int m_nBonusNumLimit = 0;
  int m_nSlipCols = 7;
  int m_nSlipRows = 7;
  int m_nMarkWidth = 100;
  int m_nMarkHeight = 150;
  int m_bFillMarks = 1;
  int m_nKindPrintMode = 0;
  int m_nPrintKind = 0;  // 0 bet sheets, 1 spacing test, 2 first-sheet test
};

// Steps 1 to 3 of choosing a kind: m_nGameType = kind, m_nKindPrintMode =
// m_nPrintKind, the special values reset, the kind table's row (an unknown
// kind gets the default row, which keeps the mark sizes), m_nLimitStartNum 1.
void ApplyLotteryKind(LottoKindState& state, int kind);

}  // namespace murvane

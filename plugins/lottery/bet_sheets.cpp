// The games text read into bet sheets.
#include "bet_sheets.h"

namespace murvane {

int ParseGameList(const std::u16string&, const LottoParseKind&, LottoBetSheetMap& sheets, int* gameCnt) {
  FreeBetSheets(sheets);
  if (gameCnt) *gameCnt = 0;
  return 0;
}

void FreeBetSheets(LottoBetSheetMap& sheets) { sheets.clear(); }

}  // namespace murvane

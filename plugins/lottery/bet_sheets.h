#pragma once
// The games text and its bet sheets. One game per line (a line ends at LF; the
// view writes CR LF): an optional header ended by '=' (or, without '=', by
// ':'), the numbers separated by ',', an optional '/' and a date. The header
// is up to three texts separated by '/'. "[" before a number is ignored, "("
// marks the special ball, "5(12)" gives 5 and the special ball 12; a trailing
// "]" or ")" is ignored. A sheet holds at most five games and one header.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/types.h"

namespace murvane {

// Room for main numbers of one game.
inline constexpr int kLottoGameMaxNums = 100;
inline constexpr int kLottoSheetMaxGames = 5;

// One game of a bet sheet (zero-filled).
struct LottoGame {
  BYTE bSpecial = 0;                  // 1 when the kind has a special ball and the line gave one
  BYTE nums[kLottoGameMaxNums] = {};  // main numbers in line order (by token position)
  BYTE special = 0;                   // special-ball number
  BYTE numCnt = 0;                    // numbers per game of the kind at parse time
};

// One printable sheet.
struct LottoBetSheet {
  int nth = 0;                // sheet number, from 1
  int gameCnt = 0;            // at most kLottoSheetMaxGames
  std::u16string header[3];   // first always set, the others only when not empty
  SYSTEMTIME date{};          // the last date read from any line so far
  std::vector<LottoGame> games;
};

// Sheets by sheet number.
using LottoBetSheetMap = std::map<int, std::unique_ptr<LottoBetSheet>>;

// What the kind gives the reader.
struct LottoParseKind {
  int numsPerGame = 6;  // m_nExtractNumCnt
  int bonusCnt = 0;     // m_nBonusCnt: the special flag is set only when > 0
};

// Frees `sheets`, then reads `games` into it. Lines and tokens are read whole,
// whatever their length; a number outside 0..255 is stored as 0. Returns the sheet count; the
// game total goes to *gameCnt when given. A line without a number token is dropped.
int ParseGameList(const std::u16string& games, const LottoParseKind& kind, LottoBetSheetMap& sheets,
                  int* gameCnt);
// Frees every sheet and its games.
void FreeBetSheets(LottoBetSheetMap& sheets);

}  // namespace murvane

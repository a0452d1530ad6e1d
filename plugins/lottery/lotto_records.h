#pragma once
// The rows of the generator view's reports: past draws, saved bet rows of the
// server's bet list, search results and excluded games. Cells are listed in
// column order; colours are COLORREF values (0x00BBGGRR).
#include "my_report_record.h"

namespace murvane {

inline constexpr COLORREF kLottoRed = 0x0000FF;
inline constexpr COLORREF kLottoBlue = 0xFF0000;
inline constexpr COLORREF kLottoMagenta = 0xFF00FF;

// One past draw: 0 blank, 1 draw number, 2 numbers text, 3 bonus, 4 date text.
class CLottoNumRecord : public CMyReportRecordBase {
 public:
  CLottoNumRecord(int nth, LPCTSTR nums, int bonus, LPCTSTR date);
  int GetNth() { return static_cast<int>(GetNumberValue(1)); }
};

// The columns of a saved bet row.
enum LottoBatNumColumn {
  kBatColBlank = 0,
  kBatColRowNo,        // row number
  kBatColRegDate,      // registration date text
  kBatColTargetNth,    // target draw number (background 0xE9F2FD)
  kBatColGamesShort,   // games text cut to 490 characters, buttons " 분석 ", " 인쇄 ", "엑셀저장"
  kBatColGames,        // the full games text
  kBatColGameCnt,      // game count (background 0xF7ECF4)
  kBatColPrintCnt,     // print count
  kBatColBaseNums,     // base numbers text, "..." button (background 0xE7F9FE)
  kBatColBaseMatched,  // matched base numbers (blank at first, background 0xD0FDF5, blue)
  kBatColFounders,     // founders text, "..." button
  kBatColRank1Money,   // rank-1 prize of the target draw ("%.0lf", red)
  kBatColRank1,        // winning games of ranks 1 to 5 (1 red, 4 magenta, 5 blue)
  kBatColRank2,
  kBatColRank3,
  kBatColRank4,
  kBatColRank5,
  kBatColTotalPrize,   // estimated total prize (magenta)
  kBatColPrize1To4,    // estimated prize of ranks 1 to 4 (background 0xD0EBFD, blue)
  kBatColCount
};
// Cut of the short games cell.
inline constexpr int kBatGamesShortChars = 490;
// In-cell button indexes of the short games cell.
enum LottoBatButton { kBatButtonAnalyse = 0, kBatButtonPrint = 1, kBatButtonSaveExcel = 2 };

// One saved bet row (filled by the sync); cells 12 to 18 start at 0 and are
// set by the analysis.
class CLottoBatNumRecord : public CMyReportRecordBase {
 public:
  CLottoBatNumRecord(int rowNo, LPCTSTR regDate, int targetNth, LPCTSTR games, int gameCnt, int printCnt,
                     LPCTSTR baseNums, LPCTSTR founders, double rank1Money);
  int GetTargetNth() { return static_cast<int>(GetNumberValue(kBatColTargetNth)); }
  CString GetGames();
  // Sets cell kBatColRank1 + rank - 1 (rank 1 to 5).
  void SetRankCount(int rank, int count);
  void SetTotalPrize(double total, double rank1To4);
  void SetBaseMatched(LPCTSTR text);
};

// One search result: 0 blank, 1 row number, 2 game text, 3 sheet, 4 line,
// 5 matched numbers, 6 prize ("%.0lf"), 7 second amount ("%.0lf", 0), 8 rank label.
class CResultLottoNumRecord : public CMyReportRecordBase {
 public:
  CResultLottoNumRecord(int rowNo, LPCTSTR game, int sheet, int line, int matched, double prize, LPCTSTR rankLabel);
};

// One excluded game: 0 blank, 1 running number, 2 game text, 3 shared numbers
// with the best-matching past draw (or 0), 4 a draw number or reason code,
// 5 reason text.
class CRedundantLottoNumRecord : public CMyReportRecordBase {
 public:
  CRedundantLottoNumRecord(int no, LPCTSTR game, int shared, int nthOrReason, LPCTSTR reason);
};

}  // namespace murvane

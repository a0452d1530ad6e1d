#pragma once
// CStockEqAnalyzeRecord: a row of the automatic-trade statistics lists (the
// statistics list, one row per condition, and the detail list, one row per
// stored order): nineteen cells, one per column of their column texts, made
// once in the constructor.
#include <cstdint>

#include "my_report_record.h"
#include "platform/base/types.h"

namespace talvoro {

enum EqAnalyzeCell {
  kEqCellBlank = 0,
  kEqCellNumber,       // 1 No
  kEqCellCondition,    // 2 조건검색식 (option: the conditions)
  kEqCellCode,         // 3 코드, the "정보" button (icon 0) with a code
  kEqCellTitle,        // 4 종목명
  kEqCellState,        // 5 상태 (option: 1 buy, 2 sell, 3 both)
  kEqCellBuyDate,      // 6 매수일
  kEqCellSellDate,     // 7 매도일
  kEqCellKeepDays,     // 8 보유일
  kEqCellBuyPrice,     // 9 매수가
  kEqCellBuyCount,     // 10 매수횟수 / 매수량
  kEqCellCurPrice,     // 11 현재가
  kEqCellSpentDays,    // 12 경과일
  kEqCellCurRate,      // 13 현재수익률
  kEqCellSellPrice,    // 14 매도가
  kEqCellSellCount,    // 15 매도횟수 / 매도량
  kEqCellAverageRate,  // 16 평균수익률
  kEqCellLowestRate,   // 17 최저수익률
  kEqCellHighestRate,  // 18 최고수익률
  kEqCellCount
};

// The "정보" button of the code cell.
inline constexpr int kEqInfoButtonIcon = 0;

}  // namespace talvoro

class CStockEqAnalyzeRecord : public CMyReportRecordBase {
 public:
  CStockEqAnalyzeRecord(int number, int32_t condition, int32_t state, LPCTSTR conditionName, LPCTSTR code,
                        LPCTSTR title, LPCTSTR buyDate, LPCTSTR sellDate, int32_t keepDays, int32_t spentDays,
                        int32_t buyCount, int32_t sellCount, double currentRate, double averageRate, double lowestRate,
                        double highestRate, int32_t currentPrice, int32_t buyPrice, int32_t sellPrice);
  ~CStockEqAnalyzeRecord() override;
};

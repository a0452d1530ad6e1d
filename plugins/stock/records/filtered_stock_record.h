#pragma once
// The row of one stock in the lists that carry indicator values and split-buy
// ranges: the condition-search panel's watch list and the expert group's watch
// and scan lists. The row builds its 52 cells once (FilteredCell order);
// later code changes single cells through CMyReportRecordBase's setters.
//
// Also the small routines the dialogs of those lists share: clearing the stock
// links of a list's rows, and the option captions of three kinds of columns.
#include <cstdint>

#include "my_report_record.h"
#include "platform/base/types.h"

struct Stock_s;
class CXTPReportModel;
class CXTPReportRecordItemEditOptions;

namespace talvoro {

enum FilteredCell {
  kFilteredCellBlank = 0,
  kFilteredCellIndex,                               // IDX (number, taken as unsigned)
  kFilteredCellGroup,                               // 카페 (option)
  kFilteredCellKind,                                // 구분 (option: condition number or row kind)
  kFilteredCellCountry,                             // 국가
  kFilteredCellMarket,                              // 마켓
  kFilteredCellCode,                                // 코드
  kFilteredCellName,                                // 종목명, buttons by row kind
  kFilteredCellCredit,                              // 신용
  kFilteredCellAuto,                                // 자동 (check)
  kFilteredCellSecond,                              // 풀자동 (check)
  kFilteredCellEntryTime,                           // 진입시간
  kFilteredCellEntryCount,                          // 진입개수
  kFilteredCellExitTime,                            // 이탈시간
  kFilteredCellOutCount,                            // OUT개수
  kFilteredCellIndicators,                          // 15-29: RSI, STO.F, MFI, CCI, MACD by threes
  kFilteredCellSar = kFilteredCellIndicators + 15,  // 30-32: PSAR
  kFilteredCellCount = kFilteredCellSar + 3,        // 33 CNT
  kFilteredCellDayAmount,                           // 34 당일액
  kFilteredCellTotalAmount,                         // 35 총금액
  kFilteredCellUnit,                                // 36 단위
  kFilteredCellLimit,                               // 37 한도
  kFilteredCellEqCount,                             // 38 EQ수
  kFilteredCellScore0,                              // 39 점수0
  kFilteredCellScore,                               // 40 점수
  kFilteredCellRate,                                // 41 등락율
  kFilteredCellPrice,                               // 42 현재가
  kFilteredCellPrevDiff,                            // 43 전일대비
  kFilteredCellBuyLow1,                             // 44 매수-저가
  kFilteredCellBuyHigh1,                            // 45 매수-고가
  kFilteredCellRequired1,                           // 46 필요금액
  kFilteredCellCount2,                              // 47 CNT2
  kFilteredCellLimit2,                              // 48 한도2
  kFilteredCellBuyLow2,                             // 49 매수-2차저가
  kFilteredCellBuyHigh2,                            // 50 매수-2차고가
  kFilteredCellRequired2,                           // 51 필요금액-2
  kFilteredCellTotal
};

// Ids of the name-cell buttons: row kind 1 "정보" and "주문", row kind 2 "삭제".
inline constexpr int kFilteredButtonInfo = 0;
inline constexpr int kFilteredButtonOrder = 1;
inline constexpr int kFilteredButtonDelete = 4;

// The list-row links of a stock that ClearRecordStockLinks clears by slot:
// 0 watch_row, 1 watch_row2, 2 expert_row, 3 expert_row2, 4 split_row,
// 5-8 buy_slot_rows[0-3], 9-10 sell_slot_rows[0-1]. Null for other slots.
void** StockListRowLink(Stock_s* stock, int slot);
inline constexpr int kStockRowLinkWatch = 0;
inline constexpr int kStockRowLinkBuySlot0 = 5;
inline constexpr int kStockRowLinks = 11;

}  // namespace talvoro

class CFilteredStockRecord : public CMyReportRecordBase {
 public:
  // Texts may be null (empty cells); `country` is 8-bit text, at most 19
  // characters shown. `indicators` holds the fifteen values of cells 15-29,
  // `sar` the three of cells 30-32 (null: zeros).
  CFilteredStockRecord(int rowIndex, int group, int kind, int rowKind, const char* country, int market, LPCTSTR code,
                       LPCTSTR name, LPCTSTR credit, LPCTSTR entryTime, int entryCount, LPCTSTR exitTime, int outCount,
                       int autoFlag, int secondFlag, Stock_s* stock, double score0, double score, double price,
                       double prevDiff, double changeRate, double required1, double count, double dayAmount,
                       double totalAmount, double unit, double limit, int eqCount, double buyLow1, double buyHigh1,
                       double count2, double limit2, double buyLow2, double buyHigh2, double required2,
                       const double* indicators, const double* sar);
  ~CFilteredStockRecord() override;

  Stock_s* m_pStock;  // the stock the row stands for (not owned), or null
};

// For every row of the list with a stock, that stock's list-row link of
// `slot` := none; with `forget` the rows forget their stocks and the list is
// emptied at the end. Nothing for a null list or a negative slot.
void ClearRecordStockLinks(CXTPReportModel* list, int slot, int forget);

// The option captions of a column (old ones removed) and the two flags of its
// edit options; the number of captions, 0 for null edit options.
int SetProgressConstraints(CXTPReportRecordItemEditOptions* options, BOOL allowEdit, BOOL constraintEdit);
int SetBuySellConstraints(CXTPReportRecordItemEditOptions* options, BOOL allowEdit, BOOL constraintEdit);
int SetMemberPeriodConstraints(CXTPReportRecordItemEditOptions* options, BOOL allowEdit, BOOL constraintEdit);

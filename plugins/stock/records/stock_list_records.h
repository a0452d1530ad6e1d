#pragma once
// The rows of the stock view's lists: one stock of the all-stocks grid
// (CStockRecord), one holding, split-account holding or order, and the footer
// rows of those lists (CStockTradeResultRecord), and one stock of the
// institution/foreign-investor trade list (CForeignerStockItemRecord).
//
// A row builds all its cells once, in its constructor, in the order of the
// cell enums below; a list column shows the cell whose index is the column's
// position in the list's column text, so these orders are what the column
// texts rely on. Afterwards only single cells are changed in place through
// the typed accessors of CMyReportRecordBase. The cells live in the row's own
// blocks of the toolkit's record heap (one allocation for a row's cells).
//
// Colours are COLORREF values (0x00BBGGRR). Pointers handed in (the stock,
// the averages, the history, the expiry date) are read while the row is built
// and only the stock pointer is kept (borrowed).
#include <cstdint>

#include "my_report_record.h"
#include "platform/base/types.h"

// The stock records are Varnock's (varnock/stock_records.h); the rows only
// keep borrowed pointers to them.
struct Stock_s;
struct StockTrade_s;

namespace talvoro {

// Colours of the lists.
inline constexpr COLORREF kColorBlack = 0x000000;
inline constexpr COLORREF kColorWhite = 0xFFFFFF;
inline constexpr COLORREF kColorRed = 0x0000FF;
inline constexpr COLORREF kColorBlue = 0xFF0000;
inline constexpr COLORREF kColorMagenta = 0xFF00FF;
// A signed figure: red above 0, blue below 0, black at 0.
COLORREF SignColor(double value);

// ---- all-stocks grid row

enum StockCell {
  kStockCellBlank = 0,
  kStockCellSerial,      // IDX
  kStockCellRowNumber,   // 순서
  kStockCellMarket,      // 마켓 (option: the market character)
  kStockCellSector,      // 업종
  kStockCellCaution,     // 주의
  kStockCellAuto,        // 자동 (check)
  kStockCellName,        // 종목명, buttons "정보" (0) and "주문" (1) on a stock's row
  kStockCellCode,        // 종목코드
  kStockCellExpiry,      // 만기일 (date)
  kStockCellCredit,      // 신용가능: "신용" or empty
  kStockCellWatch,       // 감시 (check)
  kStockCellReceived,    // 수신
  kStockCellComment,     // 코멘트, button "..." (0) on a stock's row
  kStockCellState,       // 종목상태
  kStockCellMarginRate,  // 증거금율
  kStockCellPer,         // PER
  kStockCellPbr,         // PBR
  kStockCellManaged,     // 관리종목: "관리" or empty, red
  kStockCellAlarm,       // 알람 (check)
  kStockCellAlarmRate,   // 알람율
  kStockCellAlarmType,   // 알람형태 (option)
  kStockCellMa5,         // MA5, MA10, MA20, MA30 follow
  kStockCellMa10,
  kStockCellMa20,
  kStockCellMa30,
  kStockCellVol5,         // VOL5
  kStockCellPrediction1,  // 예측 … 예측5 (five cells)
  kStockCellPrediction2,
  kStockCellPrediction3,
  kStockCellPrediction4,
  kStockCellPrediction5,
  kStockCellOpen,         // 시초가
  kStockCellHigh,         // 최고
  kStockCellLow,          // 최저
  kStockCellOpenGap,      // 시초가대비
  kStockCellLowGap,       // 저가대비
  kStockCellHighGap,      // 고가대비
  kStockCellScore,        // 매매점수
  kStockCellForeignRise,  // 외인상승
  kStockCellRate,         // 등락률
  kStockCellChange,       // 등락
  kStockCellBasePrice,    // 전일가
  kStockCellPrice,        // 현재가
  kStockCellVolume,       // 거래량
  kStockCellIndicators,   // 18 cells: RSI, STO.F, MFI, CCI, MACD, P.SAR, each daily, minute, minute 2
  kStockCellTrend = kStockCellIndicators + 18,  // 추이
  kStockCellPicture,                            // 그림
  kStockCellSensitivity0,                       // 감도0
  kStockCellSensitivity,                        // 감도
  kStockCellHistory,                            // "1" … "20": the price history samples
  kStockCellCount = kStockCellHistory + 20
};
static_assert(kStockCellIndicators == 45 && kStockCellTrend == 63 && kStockCellHistory == 67 && kStockCellCount == 87);
inline constexpr int kStockHistoryCells = 20;

// The five prediction values of a grid row from the averages MA5, MA10,
// MA20 and MA30 (ma[0..3]), the current price and the change (the previous
// price is price - change). All 0 without averages.
void StockPredictions(const double* ma, double price, double change, double out[5]);

}  // namespace talvoro

class CStockRecord : public CMyReportRecordBase {
 public:
  // The row shows exactly these values (cells in StockCell order). Null texts
  // give empty cells; null `ma`, `vol5` give 0 in their cells; `history`
  // gives min(historyCount, 20) samples, the other history cells 0. The
  // eighteen indicator values are in StockCell order.
  CStockRecord(int serial, int rowNumber, int watch, LPCTSTR name, LPCTSTR code, LPCTSTR comment, int market,
               LPCTSTR sector, LPCTSTR caution, LPCTSTR state, int marginRate, double per, double pbr, int autoFlag,
               int managed, int credit, Stock_s* stock, int alarm, float alarmRate, int alarmType, double openGapRate,
               double lowGapRate, double highGapRate, double score, double foreignRise, double rate, int change,
               double basePrice, uint32_t price, uint32_t volume, const double* ma, const double* vol5,
               uint32_t openPrice, uint32_t high, uint32_t low, const int32_t* history, int historyCount, int received,
               const SYSTEMTIME* expiry, double rsi, double rsiMinute, double rsiMinute2, double sto, double stoMinute,
               double stoMinute2, double mfi, double mfiMinute, double mfiMinute2, double cci, double cciMinute,
               double cciMinute2, double macd, double macdMinute, double macdMinute2, double sar, double sarMinute,
               double sarMinute2);
  ~CStockRecord() override;

  Stock_s* m_pStock;  // borrowed; null for footer and blank rows
};

namespace talvoro {

// ---- holdings, split-account and order row

enum TradeCell {
  kTradeCellBlank = 0,
  kTradeCellRowNumber,      // No
  kTradeCellGroup,          // 구분 (option)
  kTradeCellMarket,         // 마켓 (option)
  kTradeCellCreditType,     // 신용구분: "현금", "풋", "신용", "공매도" or empty
  kTradeCellCode,           // 코드
  kTradeCellName,           // 종목명, buttons "정보" (0) and "주문" (1) for cash and credit
  kTradeCellComment,        // 코멘트, button "?.." (0) for cash and credit
  kTradeCellAutoTrade,      // 자동매매 (check)
  kTradeCellSms,            // SMS (check)
  kTradeCellRebuy,          // 재매수 (check)
  kTradeCellSplitAccount,   // 분리계좌 (check)
  kTradeCellLiquidate,      // 청산매도 (check)
  kTradeCellSellWeight,     // 매도비중 (option)
  kTradeCellStopLoss,       // 손절기준
  kTradeCellMinProfit,      // 최저이익
  kTradeCellGap,            // 간격
  kTradeCellSplitValue,     // 분할률/금액
  kTradeCellRange,          // 매수/매도 기준구간, button "EQ." (0) for cash and credit
  kTradeCellLoanDate,       // 대출일 (yyyymmdd)
  kTradeCellExpiry,         // 만기일 (text)
  kTradeCellReceived,       // 수신
  kTradeCellCount,          // 횟수
  kTradeCellPreserved0,     // 보전수익 (0)
  kTradeCellBounce,         // 튕김
  kTradeCellDebug,          // 디버그
  kTradeCellPrice,          // 현재가
  kTradeCellRate,           // 등락
  kTradeCellPremium,        // 김.프
  kTradeCellPairPrice,      // BTC마켓
  kTradeCellPairRate,       // B.등락
  kTradeCellAvgPrice,       // 매수평단
  kTradeCellProfitRate,     // 수익률
  kTradeCellPreservedRate,  // 보전수익
  kTradeCellOwnProfitRate,  // 수익률(내자본)
  kTradeCellInst10,         // 기관10일
  kTradeCellInstToday,      // 기관.오늘
  kTradeCellForeign10,      // 외인10일
  kTradeCellForeignToday,   // 외인.오늘
  kTradeCellForeignRise,    // 외인상승
  kTradeCellForeignFall,    // 외인하락
  kTradeCellOrderQty,       // 주문량
  kTradeCellHeldQty,        // 보유수량
  kTradeCellPurchase,       // 매입금액
  kTradeCellOwnCapital,     // 내자본
  kTradeCellEvaluation,     // 평가금액
  kTradeCellEvalProfit,     // 평가손익
  kTradeCellFees,           // 수수료+세금
  kTradeCellSplitQty,       // 분할량
  kTradeCellSplitAmount,    // 분할금액
  kTradeCellSellBlocked,    // 매도금지량
  kTradeCellRebuyQty,       // 재매수량
  kTradeCellRebuyLimit,     // 재매수한도
  kTradeCellTotal
};
static_assert(kTradeCellTotal == 53);

// 'A', 'D', 'H' and 'N': prices with two decimals.
bool IsOverseasMarket(int market);

// The background a row gives a value of its setting cells 13 to 17 (sell
// weight, stop-loss, minimum profit, gap, split value); white for others.
COLORREF TradeSettingCellBack(int cell, double value);

}  // namespace talvoro

class CStockTradeResultRecord : public CMyReportRecordBase {
 public:
  // Cells in TradeCell order. `unusedValue` and `unusedDate` are taken and
  // not shown (callers pass a price or amount, and the stock's expiry date).
  CStockTradeResultRecord(int market, int rowNumber, int creditType, int special, int group, LPCTSTR code, LPCTSTR name,
                          LPCTSTR comment, int autoTrade, int sms, int rebuy, int liquidate, double sellWeight,
                          double stopLossRate, double minProfitRate, double gapRate, double splitValue,
                          LPCTSTR rangeText, double count, double orderQty, double foreignFall, double splitQty,
                          double splitAmount, double sellBlockedQty, double rebuyQty, double rebuyLimit,
                          uint32_t loanDate, LPCTSTR expiryText, double price, double rate, double premiumRate,
                          double pairPrice, double pairRate, double inst10, double instToday, double foreign10,
                          double foreignToday, double foreignRise, double heldQty, double evaluation, double evalProfit,
                          double fees, double profitRate, double preservedRate, double ownProfitRate,
                          double unusedValue, double purchase, double marginPercent, const SYSTEMTIME* unusedDate,
                          int splitAccount);
  ~CStockTradeResultRecord() override;

  char m_cMarket;                        // the market character of the first argument
  StockTrade_s* m_pTradeData = nullptr;  // borrowed; set by the caller that links the row to its entry
};

namespace talvoro {

// Row readers of the holdings sync, for holdings, split-account and order
// rows (0 / false for a null row).
int GetRowLoanDate(CMyReportRecordBase* row);      // 대출일, truncated
int GetRowHeldQuantity(CMyReportRecordBase* row);  // 보유수량, truncated
bool IsCreditRow(CMyReportRecordBase* row);        // 신용구분 is exactly "신용"

// ---- institution/foreign-investor trade row

enum ForeignerCell {
  kForeignerCellBlank = 0,
  kForeignerCellRowNumber,      // No
  kForeignerCellDate,           // 날짜
  kForeignerCellSide,           // 순매수/순매도
  kForeignerCellCode,           // 코드
  kForeignerCellName,           // 종목명, buttons "정보" (0) and "주문" (1)
  kForeignerCellInterest,       // 관심 (check)
  kForeignerCellPrice,          // 현재가
  kForeignerCellRate,           // 등락률
  kForeignerCellForeignBuyQty,  // quantities (" 만주", red) and amounts (" 억") by pairs
  kForeignerCellForeignBuyAmount,
  kForeignerCellForeignSellQty,
  kForeignerCellForeignSellAmount,
  kForeignerCellInstBuyQty,
  kForeignerCellInstBuyAmount,
  kForeignerCellInstSellQty,
  kForeignerCellInstSellAmount,
  kForeignerCellEvaluation,  // 평가
  kForeignerCellTotal
};
static_assert(kForeignerCellTotal == 18);

}  // namespace talvoro

class CForeignerStockItemRecord : public CMyReportRecordBase {
 public:
  CForeignerStockItemRecord(int rowNumber, LPCTSTR date, LPCTSTR side, LPCTSTR code, LPCTSTR name, int interest,
                            int price, double rate, int foreignBuyQty, int foreignBuyAmount, int foreignSellQty,
                            int foreignSellAmount, int instBuyQty, int instBuyAmount, int instSellQty,
                            int instSellAmount, double evaluation);
  ~CForeignerStockItemRecord() override;
};

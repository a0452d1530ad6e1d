#pragma once
// The rows of the expert group ("카페") window's lists: a recommendation
// (CCafeStockRecord, 33 cells, the recommendation and open-recommendation
// lists) and a member (CCafeUserRecord, 16 cells, the member list). Each row
// builds its cells once, in its constructor, in the order of the cell enums
// (column i shows cell i); later changes go cell by cell through
// CMyReportRecordBase's typed setters. Cell kinds, the price decimals of
// foreign markets ('D', 'N', 'H', 'A': two) and the sign colour are those of
// the filtered stock rows (filtered_stock_record.h).
#include <cstdint>

#include "my_report_record.h"
#include "platform/base/types.h"

struct Stock_s;

namespace talvoro {

enum CafeStockCell {
  kCafeCellBlank = 0,
  kCafeCellIndex,         // 1 No: recommendation index (number, taken as unsigned)
  kCafeCellGroup,         // 2 카페 (option: the group titles)
  kCafeCellState,         // 3 상태 / 구분 (option: 1 open, 2 closed)
  kCafeCellCountry,       // 4 국가
  kCafeCellMarket,        // 5 마켓
  kCafeCellCode,          // 6 코드
  kCafeCellName,          // 7 종목명, buttons
  kCafeCellBuySell,       // 8 매수/매도 (option: 1 buy, 2 sell, 3 both)
  kCafeCellInterest,      // 9 관심 (check; empty text on a summary row)
  kCafeCellRecPrice,      // 10 추천가
  kCafeCellCloseProfit,   // 11 종료손익
  kCafeCellPrice,         // 12 현재가
  kCafeCellChangeRate,    // 13 등락율
  kCafeCellProfit,        // 14 손익
  kCafeCellDaysPassed,    // 15 경과
  kCafeCellDaysToFinish,  // 16 경과
  kCafeCellDailyProfit,   // 17 일별손익
  kCafeCellTarget1,       // 18 1차익절률
  kCafeCellTarget2,       // 19 2차익절률
  kCafeCellTakePrice,     // 20 최저익절가
  kCafeCellCutRate,       // 21 손절률
  kCafeCellCutPrice,      // 22 손절가
  kCafeCellBuyReason,     // 23 매수이유, button "..."
  kCafeCellSellReason,    // 24 매도이유, button "..."
  kCafeCellWeight,        // 25 비중
  kCafeCellAuthorIndex,   // 26 추천인 (index)
  kCafeCellAuthorName,    // 27 추천인 (name)
  kCafeCellLikes,         // 28 좋아요
  kCafeCellRecDate,       // 29 추천일
  kCafeCellSellDate,      // 30 매도일
  kCafeCellPrevDiff,      // 31 전일대비
  kCafeCellApproved,      // 32 승인
  kCafeCellTotal
};

enum CafeUserCell {
  kCafeUserBlank = 0,
  kCafeUserRow,         // 1 No
  kCafeUserIndex,       // 2 IDX (taken as unsigned)
  kCafeUserGroup,       // 3 카페
  kCafeUserGroupKind,   // 4 그룹 (option)
  kCafeUserPeriod,      // 5 기간 (option: 1 current, 2 coming, 4 past)
  kCafeUserId,          // 6 아이디 (masked by the caller)
  kCafeUserName,        // 7 이름
  kCafeUserTel,         // 8 전화
  kCafeUserStart,       // 9 시작일
  kCafeUserEnd,         // 10 종료일
  kCafeUserRefundDate,  // 11 환불일
  kCafeUserRefunded,    // 12 환불
  kCafeUserPaid,        // 13 유/무료
  kCafeUserState,       // 14 상태
  kCafeUserComment,     // 15 코멘트
  kCafeUserTotal
};

// Ids of the cell buttons (the list actions tell them apart by id): the
// reason cells' "..." is 0; on the name cell "매수10" 1, "매도" 2, "재매수" 3,
// "결과" 4, "인증" 5. The watch list's rows (filtered rows of kind 2) use
// "정보" 0, "주문" 1 and "삭제" 4.
inline constexpr int kCafeButtonEdit = 0;
inline constexpr int kCafeButtonBuy = 1;
inline constexpr int kCafeButtonSell = 2;
inline constexpr int kCafeButtonRebuy = 3;
inline constexpr int kCafeButtonResult = 4;
inline constexpr int kCafeButtonProof = 5;

// Text red at 0.1 or more, blue at -0.1 or less, else black.
COLORREF CafeSignColor(double value);

}  // namespace talvoro

class CCafeStockRecord : public CMyReportRecordBase {
 public:
  // Texts may be null (empty cells); `country` is 8-bit text, at most 19
  // characters shown. `title` and `further` are kept by the caller only.
  CCafeStockRecord(int index, int group, int state, const char* country, int market, LPCTSTR code, LPCTSTR name,
                   int buySell, int interest, int daysPassed, int daysToFinish, double price, double recPrice,
                   double weight, double target1, double target2, double takePrice, double cutRate, double cutPrice,
                   LPCTSTR title, LPCTSTR buyReason, LPCTSTR sellReason, int authorIndex, LPCTSTR authorName, int likes,
                   LPCTSTR recDate, LPCTSTR sellDate, Stock_s* stock, int approved, double changeRate,
                   double profitRate, double closeProfitRate, double dailyProfitRate, double further, int prevDiff,
                   BYTE managerFlag);
  ~CCafeStockRecord() override;

  Stock_s* m_pStock;  // the stock the row stands for (not owned), or null
};

class CCafeUserRecord : public CMyReportRecordBase {
 public:
  CCafeUserRecord(int rowNumber, int userIndex, int group, int groupKind, LPCTSTR userId, LPCTSTR name, LPCTSTR tel,
                  LPCTSTR startDate, LPCTSTR endDate, LPCTSTR refundDate, int refunded, int state, int paid, int period,
                  LPCTSTR comment);
  ~CCafeUserRecord() override;
};

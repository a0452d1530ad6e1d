#pragma once
// The holdings records' own rules without a window: the stop price, the take
// rate a balance row gives, the removal list of the sweep, the texts of the
// all-auto-trade switch and the colours of the holdings cells. The view
// (stock_view_balance.cpp) applies them to its records and rows.
#include <platform/base/types.h>

#include <string>

namespace talvoro {

// The purchase price moved by the cut rate (percent, negative below the
// purchase): down for a long position, up for position kind 1.
double HoldingStopPrice(double purchasePrice, double cutRate, int positionKind);
// A record's take rate after a balance row: kept from 0.1 up, else the
// larger of 1.0 and the row's rate.
double HoldingTakeRate(double current, double fromRow);
// (a - b) / b x 100; 0 when b is 0 or less.
double HoldingPremiumPercent(double price, double basePrice);

// The sweep's removal list: "%d.%d.%s/" per record (its old number, the new
// one, the code), never longer than kSweepRemovalChars.
constexpr size_t kSweepRemovalChars = 2000;
void AppendSweepRemoval(std::u16string* list, int oldNumber, int number, const char16_t* code);

// The split base as a text: "%d%%" of -base below 0, else "%d만원".
std::u16string SplitBaseText(int base);
// The question before every holding trades automatically (steps, the split
// base, the order interval in seconds).
std::u16string AutoTradeQuestionText(int steps, int splitBase, int intervalSeconds);
// The refusal while rows have no price or are below their cut rate; `first`
// is the first offender's "1> ..." text.
std::u16string AutoTradeRefusalText(int withoutPrice, int belowCut, const std::u16string& first);
// "1> %s(%s) (현재가 : %.1f, 손절가 : %.1f) 등".
std::u16string AutoTradeOffenderText(const std::u16string& name, const std::u16string& code, double price,
                                     double stopPrice);
// The notice after the switch: "전체 보유 종목이 [자동 매매] %s (%d개)되었습니다.".
std::u16string AutoTradeDoneText(int on, int count);

// Colours (0x00BBGGRR).
constexpr COLORREF kHoldingRed = RGB(255, 0, 0);
constexpr COLORREF kHoldingBlue = RGB(0, 0, 255);
constexpr COLORREF kHoldingBlack = RGB(0, 0, 0);
constexpr COLORREF kHoldingWhite = RGB(255, 255, 255);
constexpr COLORREF kAutoTradeOnColour = RGB(255, 0, 0);
constexpr COLORREF kAutoTradeOffColour = RGB(34, 224, 230);
// Red above 0, blue below, black at 0.
COLORREF SignTextColour(double value);
COLORREF TakeRateBackground(double rate);
COLORREF SplitValueBackground(double value);
COLORREF ReceivedBackground(double count);

}  // namespace talvoro

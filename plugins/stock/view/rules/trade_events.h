#pragma once
// The event codes of the trading engine's trade-log lines and their texts
// (the kind and the kind text of a trade-log line). Constants only.

namespace talvoro {

inline constexpr int kTradeEventFill = 11;             // an order fill was recorded
inline constexpr int kTradeEventHeuristicCheck = 14;   // heuristic selling evaluated without a sale
inline constexpr int kTradeEventBuyBack = 17;          // a buy-back ordered or refused for lack of cash
inline constexpr int kTradeEventSellQueued = 18;       // an entry went into the sell queue
inline constexpr int kTradeEventNoticeQueued = 19;     // a notify-only entry went into the notification queue
inline constexpr int kTradeEventSellAutoOff = 20;      // a sale was due, the auto-sell entry did not qualify
inline constexpr int kTradeEventSellSkipped = 21;      // a sale was due, no auto-sell or notification
inline constexpr int kTradeEventStopLoss = 22;         // a stop-loss will be executed
inline constexpr int kTradeEventStopLossAutoOff = 23;  // a stop-loss applies, automatic trading is off
inline constexpr int kTradeEventLiquidation = 45;      // liquidation selling started (value: the targets)
inline constexpr int kTradeEventStopRateReset = 71;    // a stop-loss rate out of range was reset to -100

inline constexpr const char16_t* kTradeEventFillText = u"체결내역";
inline constexpr const char16_t* kTradeEventHeuristicCheckText = u"휴리스틱-ON(체크)";
inline constexpr const char16_t* kTradeEventBuyBackText = u"재매수(자동)";
inline constexpr const char16_t* kTradeEventSellQueuedAutoText = u"매도타임(매도.큐에 넣음.자동)";
inline constexpr const char16_t* kTradeEventSellQueuedCashText = u"매도타임(매도.큐에 넣음)-1";
inline constexpr const char16_t* kTradeEventSellQueuedCreditText = u"매도타임(매도.큐에 넣음)-2";
inline constexpr const char16_t* kTradeEventNoticeQueuedText = u"매도타임(SMS.큐에 넣음)";
inline constexpr const char16_t* kTradeEventSellAutoOffText = u"매도타임(자동꺼짐)";
inline constexpr const char16_t* kTradeEventSellSkippedText = u"매도타임(스킵됨)";
inline constexpr const char16_t* kTradeEventStopLossText = u"손절실시(잠시후)";
inline constexpr const char16_t* kTradeEventStopLossAutoOffText = u"손절타임(자동꺼짐)";
inline constexpr const char16_t* kTradeEventLiquidationText = u"종반.청산매도.시작";
inline constexpr const char16_t* kTradeEventStopRateResetText = u"손절률.오류.리셋";

}  // namespace talvoro

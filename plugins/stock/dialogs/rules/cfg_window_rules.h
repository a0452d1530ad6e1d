#pragma once
// The settings windows' steps apart from their windows: the re-buy range
// check, the apply countdown, the names text of the buy-condition slots, the
// save summaries and messages, and the auto-buy window's own time choices.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace talvoro {

// Longest summary of a save and longest text of the saved message box.
inline constexpr size_t kCfgSummaryChars = 999;
inline constexpr size_t kCfgSavedMessageChars = 499;
// The text a save's summary starts with; it stays when nothing was stored.
inline constexpr char16_t kCfgCannotSave[] = u"Cannot Save to DB";
// The caption of an empty slot's choice and its value.
inline constexpr char16_t kCfgNoCondition[] = u"■설정 안함■";
inline constexpr int kCfgNoConditionValue = -1;
// The condition number in a condition-name map value.
inline constexpr int32_t kCfgConditionNumberMask = 0xFFF;
// The data of a choice of the value `value`, as the grid's choice items
// look their value up (a 32-bit pattern: -1 is 0xFFFFFFFF).
inline uintptr_t CfgChoiceData(int value) { return static_cast<uintptr_t>(static_cast<uint32_t>(value)); }
// The countdown timer of both windows.
inline constexpr unsigned kCfgCountdownTimer = 1;

// The re-buy range: accepted when neither end is set (both 0 or more) or the
// end lies below the start.
bool CfgRebuyRangeValid(int start, int end);
std::u16string CfgRebuyRangeError(int start, int end);

// Seconds until the restarted conditions may run: 62 less the whole seconds
// since the last condition start while under a minute, else 1. The tick
// counter may have wrapped between the two.
int CfgApplyCountdown(uint32_t nowTick, uint32_t lastStartTick);

// One buy-condition slot at a save: its number (changed to -1 when it repeats
// an earlier slot's) and the caption its item shows (null: no item).
struct cfg_slot_s {
  int number = 0;
  const std::u16string* shown = nullptr;
};
// The names text of the slots, each name followed by ';' (at most
// kCfgSummaryChars). With `everySlot` every slot gives a field, empty for a
// repeated slot or a slot without an item; otherwise those give nothing.
std::u16string CfgSlotNames(cfg_slot_s* slots, int count, bool everySlot);
// "자동 매수:<names>\n", or "자동 매수:*없음*\n" when `any` is false.
std::u16string CfgSlotSummary(const std::u16string& names, bool any);
// The database error line of a save: the trading settings window names the
// read-only code (`readOnlyNote`), the auto-buy window does not.
std::u16string CfgDbErrorText(int result, bool readOnlyNote);
// `text` cut to `limit` characters.
std::u16string CfgCut(std::u16string text, size_t limit);
// The message boxes after a successful save (cut to kCfgSavedMessageChars).
std::u16string CfgSavedMessage(const std::u16string& summary, int seconds);
std::u16string CfgAutoBuySavedMessage(const std::u16string& summary, int seconds);
// The countdown label while running, and the text once the conditions started.
std::u16string CfgCountdownText(int seconds);
std::u16string CfgStartedText(int started);

// The auto-buy window's time list after its leading choice (value 0):
// 09:00-09:04 minute by minute, 09:05-09:30 every 5 minutes, the hours 10 to
// 14 and 16 at :00 and :30, 15:00-15:30 every 5 minutes; values hhmm.
std::vector<std::pair<int, std::u16string>> AutoBuyTimeChoices();
// allowed_buy_price_rate kept within 5 .. 30 when the window opens.
int AutoBuyClampAllowedRate(int rate);

}  // namespace talvoro

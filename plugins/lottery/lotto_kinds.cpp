// Lottery kinds and what choosing one sets.
#include "lotto_kinds.h"

namespace murvane {

const char16_t kLotteryKindList[] =
    u"1:1.KR-로또(6/45);4:4.VN-Xổ số Mega 6/45 Vietnam;5:5.US-PowerBall;6:6.워싱턴-PowerBall;7:7.US-메가 밀리언;"
    u"8:8.워싱턴-메가 밀리언;";

std::vector<LotteryKindEntry> ParseLotteryKindList(const std::u16string&) { return {}; }

std::vector<LotteryKindEntry> LotteryKinds() { return ParseLotteryKindList(kLotteryKindList); }

void ApplyLotteryKind(LottoKindState& state, int kind) { state.m_nGameType = kind; }

}  // namespace murvane

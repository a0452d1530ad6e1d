// Lottery kinds and what choosing one sets.
#include "lotto_kinds.h"

namespace murvane {

// Keeps two separate sources for a lottery kind: a list text that is split into combo entries, and
// a table of constant rows that describe the game and its bet slip. ApplyLotteryKind finds the row
// through RowOfKind and copies it into a state the caller owns. Nothing ties the two together, so
// a kind added to the list without a case in RowOfKind takes the default row.
const char16_t kLotteryKindList[] =
    u"1:1.KR-로또(6/45);4:4.VN-Xổ số Mega 6/45 Vietnam;5:5.US-PowerBall;6:6.워싱턴-PowerBall;7:7.US-메가 밀리언;"
    u"8:8.워싱턴-메가 밀리언;";

namespace {

// One row of the kind table; a mark size of 0 keeps the current one.
struct KindRow {
  // The rows below are filled by position, so the order of these fields matters. In each row
  // slipCols times slipRows is at least limitEnd: kind 5 has 10 x 7 = 70 cells for 69 numbers.
  int limitEnd, extractCnt, bonusCnt, bonusLimit, slipCols, slipRows, markWidth, markHeight, fillMarks;
  bool printModeOff;  // m_nKindPrintMode 0 instead of m_nPrintKind
};

const KindRow kDefaultRow = {45, 6, 0, 0, 7, 7, 0, 0, 1, false};

const KindRow* RowOfKind(int kind) {
  static const KindRow kLotto645 = {45, 6, 0, 0, 7, 7, 100, 150, 1, false};
  static const KindRow kKind2 = {28, 5, 0, 0, 7, 7, 100, 150, 1, false};
  static const KindRow kKind5 = {69, 5, 1, 26, 10, 7, 100, 150, 1, false};
  static const KindRow kKind6 = {69, 5, 1, 26, 7, 10, 100, 130, 1, false};
  static const KindRow kKind7 = {70, 5, 1, 25, 12, 7, 80, 180, 1, true};
  static const KindRow kKind8 = {70, 5, 1, 25, 16, 5, 50, 100, 2, false};
  switch (kind) {
    case 1:
    case 3:
    case 4: return &kLotto645;
    case 2: return &kKind2;
    case 5: return &kKind5;
    case 6: return &kKind6;
    case 7: return &kKind7;
    case 8: return &kKind8;
    default: return &kDefaultRow;
  }
}

// A whole decimal number (an optional sign, then digits only).
bool ReadInt(const std::u16string& text, int* value) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  // Nine digits at most keep v within 999,999,999, so it cannot overflow an int. An empty text or
  // a lone sign also fails here, leaving *value untouched.
  if (i == text.size() || text.size() - i > 9) return false;
  int v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < u'0' || text[i] > u'9') return false;
    v = v * 10 + (text[i] - u'0');
  }
  *value = negative ? -v : v;
  return true;
}

}  // namespace

std::vector<LotteryKindEntry> ParseLotteryKindList(const std::u16string& list) {
  std::vector<LotteryKindEntry> kinds;
  size_t start = 0;
  while (start < list.size()) {
    size_t end = list.find(u';', start);
    if (end == std::u16string::npos) end = list.size();
    const std::u16string piece = list.substr(start, end - start);
    // Moved on before the checks, so that a skipped piece cannot stall the loop.
    start = end + 1;
    const size_t colon = piece.find(u':');
    if (colon == std::u16string::npos) continue;
    LotteryKindEntry entry;
    if (!ReadInt(piece.substr(0, colon), &entry.kind)) continue;
    // Only the first ':' splits: "5:5.US-PowerBall" gives kind 5 and the title "5.US-PowerBall".
    entry.title = piece.substr(colon + 1);
    kinds.push_back(std::move(entry));
  }
  return kinds;
}

std::vector<LotteryKindEntry> LotteryKinds() { return ParseLotteryKindList(kLotteryKindList); }

void ApplyLotteryKind(LottoKindState& state, int kind) {
  state.m_nGameType = kind;
  state.m_nKindPrintMode = state.m_nPrintKind;
  state.m_nBonusNumLimit = 0;
  state.m_nBonusCnt = 0;
  state.m_bFillMarks = 1;
  const KindRow& row = *RowOfKind(kind);
  state.m_nLimitEndNum = row.limitEnd;
  state.m_nExtractNumCnt = row.extractCnt;
  state.m_nBonusCnt = row.bonusCnt;
  state.m_nBonusNumLimit = row.bonusLimit;
  state.m_nSlipCols = row.slipCols;
  state.m_nSlipRows = row.slipRows;
  // An unknown kind chosen after kind 7 therefore keeps marks of 80 x 180.
  if (row.markWidth) state.m_nMarkWidth = row.markWidth;
  if (row.markHeight) state.m_nMarkHeight = row.markHeight;
  state.m_bFillMarks = row.fillMarks;
  if (row.printModeOff) state.m_nKindPrintMode = 0;
  state.m_nLimitStartNum = 1;
}

}  // namespace murvane

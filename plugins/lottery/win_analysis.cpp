// Checks of games against drawn numbers: the winning analysis of the bet rows and the winning-number search.
#include "win_analysis.h"

#include <algorithm>
#include <climits>

#include "lotto_records.h"
#include "my_report_items.h"

namespace murvane {
namespace {

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f'; }
bool IsBracket(char16_t c) { return c == u'(' || c == u')' || c == u'[' || c == u']' || c == u'{' || c == u'}'; }

// A piece read as atoi reads it: leading white space, a sign, then digits; 0 without digits, clamped to int.
int AtoI(std::u16string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  long long value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
    value = std::min<long long>(value * 10 + (text[i] - u'0'), 1LL << 32);
  if (negative) value = -value;
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Every piece of `text` between ",", tab or blank, empty pieces left out, read as atoi reads it.
template <typename Fn>
void ForEachNumber(std::u16string_view text, Fn&& fn) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == u',' || text[i] == u'\t' || text[i] == u' ') {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < text.size() && text[j] != u',' && text[j] != u'\t' && text[j] != u' ') ++j;
    if (!fn(AtoI(text.substr(i, j - i)))) return;
    i = j;
  }
}

std::u16string WithoutBrackets(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text)
    if (!IsBracket(c)) out += c;
  return out;
}

std::u16string Number(long long value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

void PaintCell(CXTPReportRecordItem* cell, COLORREF text, COLORREF background) {
  if (!cell) return;
  cell->SetTextColor(text);
  cell->SetBackgroundColor(background);
}

}  // namespace

int SplitSixNumbers(std::u16string_view text, std::array<int, 6>& numbers) {
  numbers.fill(0);
  int count = 0;
  ForEachNumber(text, [&](int n) {
    numbers[static_cast<std::size_t>(count++)] = n;
    return count < 6;
  });
  return count;
}

int CheckGameAgainstDraw(std::u16string_view game, std::u16string_view drawNums, int bonus, RankTotals* totals,
                         int* rank, double* prize) {
  if (rank) *rank = -1;
  if (prize) *prize = 0;
  if (!totals || game.empty() || drawNums.empty() || bonus <= 0) return 0;
  std::array<int, 6> drawn{}, numbers{};
  SplitSixNumbers(drawNums, drawn);
  const int count = SplitSixNumbers(game, numbers);
  int shared = 0;
  bool holdsBonus = false;
  for (int k = 0; k < count; ++k) {
    const int n = numbers[static_cast<std::size_t>(k)];
    if (n <= 0 || std::find(numbers.begin(), numbers.begin() + k, n) != numbers.begin() + k) continue;
    if (std::find(drawn.begin(), drawn.end(), n) != drawn.end()) ++shared;
    if (n == bonus) holdsBonus = true;
  }
  if (shared < 3) return shared;
  const int r = shared == 6 ? 1 : shared == 5 ? (holdsBonus ? 2 : 3) : shared == 4 ? 4 : 5;
  ++totals->count[r - 1];
  if (rank) *rank = r;
  if (prize) *prize = kGamePrize[r - 1];
  return shared;
}

int CheckGamesText(std::u16string_view games, std::u16string_view drawNums, int bonus, RankTotals& totals) {
  int checked = 0;
  std::size_t i = 0;
  while (i <= games.size()) {
    std::size_t j = i;
    while (j < games.size() && games[j] != u']' && games[j] != u'\n' && games[j] != u'\r') ++j;
    std::u16string_view piece = games.substr(i, j - i);
    i = j + 1;
    while (!piece.empty() && IsSpace(piece.back())) piece.remove_suffix(1);
    if (const std::size_t open = piece.find(u'['); open != std::u16string_view::npos) piece.remove_prefix(open + 1);
    if (piece.empty()) continue;
    CheckGameAgainstDraw(piece, drawNums, bonus, &totals, nullptr, nullptr);
    ++checked;
  }
  return checked;
}

std::u16string MatchedBaseNumbers(std::u16string_view baseNums, std::u16string_view drawNums) {
  std::vector<int> drawn, matched;
  ForEachNumber(drawNums, [&](int n) {
    if (n > 0) drawn.push_back(n);
    return true;
  });
  ForEachNumber(baseNums, [&](int n) {
    if (n > 0 && std::find(drawn.begin(), drawn.end(), n) != drawn.end()) matched.push_back(n);
    return true;
  });
  std::sort(matched.begin(), matched.end());
  matched.erase(std::unique(matched.begin(), matched.end()), matched.end());
  std::u16string text;
  for (int n : matched) {
    if (!text.empty()) text += u',';
    text += Number(n);
  }
  return text;
}

double RowPrize1To4(const RankTotals& totals) {
  double sum = 0;
  for (int r = 0; r < 4; ++r) sum += totals.count[r] * kRowPrize[r];
  return sum;
}

double RowPrize(const RankTotals& totals) { return RowPrize1To4(totals) + totals.count[4] * kRowPrize[4]; }

RowAnalysis AnalyseGames(std::u16string_view games, std::u16string_view drawNums, int bonus,
                         std::u16string_view baseNums) {
  RowAnalysis analysis;
  if (drawNums.empty() || bonus <= 0) return analysis;
  analysis.checked = true;
  analysis.games = CheckGamesText(games, drawNums, bonus, analysis.totals);
  analysis.matchedBase = MatchedBaseNumbers(baseNums, drawNums);
  return analysis;
}

void ApplyRowAnalysis(CLottoBatNumRecord& row, const RowAnalysis& analysis) {
  for (int r = 1; r <= kRankCount; ++r) {
    const int count = analysis.totals.count[r - 1];
    row.SetRankCount(r, count);
    PaintCell(row.GetItem(kBatColRank1 + r - 1), count > 0 ? kLottoRed : kAnalysisBlack,
              count > 0 ? kRankBackground[r - 1] : kAnalysisWhite);
  }
  const double total = RowPrize(analysis.totals), prize1To4 = RowPrize1To4(analysis.totals);
  row.SetTotalPrize(total, prize1To4);
  if (CXTPReportRecordItem* cell = row.GetItem(kBatColTotalPrize))
    cell->SetTextColor(total > 0 ? kLottoRed : kAnalysisBlack);
  PaintCell(row.GetItem(kBatColPrize1To4), prize1To4 > 0 ? kLottoBlue : kAnalysisBlack,
            prize1To4 > 0 ? kPrize1To4Background : kAnalysisWhite);
  row.SetBaseMatched(analysis.matchedBase.c_str());
}

int AnalyseBetRows(CXTPReportRecords& rows, std::u16string_view drawNums, int bonus, bool rank3Only) {
  int analysed = 0;
  for (int i = 0; i < rows.GetCount(); ++i) {
    auto* row = dynamic_cast<CLottoBatNumRecord*>(rows.GetAt(i));
    if (!row) continue;
    const CString games = row->GetGames();
    CString base;
    if (auto* cell = dynamic_cast<CXTPReportRecordItemText*>(row->GetItem(kBatColBaseNums))) base = cell->GetValue();
    const RowAnalysis analysis =
        AnalyseGames(std::u16string_view(games.GetString(), static_cast<std::size_t>(games.GetLength())), drawNums,
                     bonus, std::u16string_view(base.GetString(), static_cast<std::size_t>(base.GetLength())));
    ApplyRowAnalysis(*row, analysis);
    row->SetVisible(!rank3Only || analysis.totals.Wins1To3() > 0);
    ++analysed;
  }
  return analysed;
}

std::vector<RowAnalysis> AnalyseRows(const std::vector<BetRowInput>& rows, std::u16string_view drawNums, int bonus,
                                     const std::atomic<bool>* stop) {
  std::vector<RowAnalysis> out;
  out.reserve(rows.size());
  for (const BetRowInput& row : rows) {
    if (stop && stop->load()) break;
    out.push_back(AnalyseGames(row.games, drawNums, bonus, row.baseNums));
  }
  return out;
}

// ---- The winning-number search ----

WinningNumbers ReadWinningNumbers(std::u16string_view text) {
  WinningNumbers w;
  w.cleaned = WithoutBrackets(text);
  const std::u16string_view rest(w.cleaned);
  std::size_t pos = 0;
  while (w.count < kSearchWanted) {
    const std::size_t comma = rest.find(u',', pos);
    const int n = AtoI(rest.substr(pos, comma == std::u16string_view::npos ? std::u16string_view::npos : comma - pos));
    if (n < 1 || n > kSearchHighest || w.flags[static_cast<std::size_t>(n)]) break;
    w.flags[static_cast<std::size_t>(n)] = true;
    ++w.count;
    if (comma == std::u16string_view::npos) break;
    pos = comma + 1;
  }
  return w;
}

bool ParseSearchLine(std::u16string_view line, const WinningFlags& flags, int highest, int room, int wanted,
                     int* matched) {
  int found = 0;
  if (matched) *matched = 0;
  if (line.empty()) return false;
  if (const std::size_t colon = line.find(u':'); colon != std::u16string_view::npos) line.remove_prefix(colon + 1);
  const std::u16string text = WithoutBrackets(line);
  const std::u16string_view rest(text);
  const int top = std::min(highest, kSearchHighest);
  std::vector<int> stored;
  std::size_t pos = 0;
  while (found < wanted) {
    const std::size_t comma = rest.find(u',', pos);
    const int n = AtoI(rest.substr(pos, comma == std::u16string_view::npos ? std::u16string_view::npos : comma - pos));
    if (n < 1 || n > top || static_cast<int>(stored.size()) >= room) break;
    if (flags[static_cast<std::size_t>(n)] && std::find(stored.begin(), stored.end(), n) == stored.end()) ++found;
    stored.push_back(n);
    if (comma == std::u16string_view::npos) break;
    pos = comma + 1;
  }
  if (matched) *matched = found;
  return static_cast<int>(stored.size()) == wanted;
}

std::u16string SearchLabel(int matched) {
  switch (matched) {
    case 3: return u"5등";
    case 4: return u"4등";
    case 5: return u"*(2등)";
    case 6: return u"*(1등)";
    default: return u"";
  }
}

double SearchPrize(int matched) {
  switch (matched) {
    case 3: return 5000;
    case 4: return 50000;
    case 5: return 10000000;
    case 6: return 100000000;
    default: return 0;
  }
}

const char16_t kSearchEmptyMessage[] =
    u"당첨번호를 검색할 번호가 없습니다.\n\n좌측의 새번호 입력란에 번호 목록을 먼저 입력해 주세요.";
const char16_t kSearchQuestion[] =
    u"당첨 번호(6개 숫자)를 검색할까요?\n검색 기능은 단지 당첨 여부를 빠르게 조회해 줄 뿐입니다.\n\n"
    u"*좋은 결과 있기를 바랍니다.*\n\n검색할까요?";
const char16_t kAnalyseNoDrawMessage[] = u"로또 회차를 검색하지 못했습니다. 앱을 재실행 해 주세요";
const char16_t kAnalysisErrorTitle[] = u"ERROR";
const char16_t kAnalysisQuestionTitle[] = u"QUESTION";

std::u16string AnalyseAllQuestion(int nth) {
  return u"전체 배팅번호를 로또 " + Number(nth) + u" 회차를 기준으로 당첨을 분석할까요?";
}

std::vector<SearchRow> SearchWinningNums(std::u16string_view games, std::u16string_view winningText,
                                         bool showFrom3) {
  const WinningNumbers winning = ReadWinningNumbers(winningText);
  std::vector<SearchRow> rows;
  if (winning.count == kSearchWanted) {
    const int least = showFrom3 ? 3 : 1;
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos <= games.size()) {
      std::size_t end = games.find(u'\n', pos);
      if (end == std::u16string_view::npos) end = games.size();
      std::u16string_view line = games.substr(pos, end - pos);
      pos = end + 1;
      ++lineNo;
      if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
      int matched = 0;
      if (!ParseSearchLine(line, winning.flags, kSearchHighest, kSearchRoom, kSearchWanted, &matched) ||
          matched < least)
        continue;
      SearchRow row;
      row.no = static_cast<int>(rows.size()) + 1;
      row.game = std::u16string(line);
      row.sheet = (lineNo - 1) / kSearchLinesPerSheet + 1;
      row.line = lineNo;
      row.matched = matched;
      row.prize = SearchPrize(matched);
      row.label = SearchLabel(matched);
      row.text = Number(row.sheet) + u" P/" + Number(lineNo) + u"행/" + Number(matched) + u"개 : " + row.game +
                 row.label;
      rows.push_back(std::move(row));
    }
  }
  if (rows.empty()) {
    SearchRow none;
    none.text = u"없음 : " + winning.cleaned;
    none.game = winning.cleaned;
    none.sheet = none.line = none.matched = 9;
    rows.push_back(std::move(none));
  }
  return rows;
}

}  // namespace murvane

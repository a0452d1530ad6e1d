// The generator view's count, amount, advertisement and rank-3 rules.
#include "view_rules.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "lotto_records.h"
#include "platform/kits/report/report_model.h"

namespace murvane {
namespace {

// The edit's text as the handlers read it: the first kLinkedEditChars
// characters without commas, narrowed to ASCII (other characters end a number).
std::string LinkedEditDigits(std::u16string_view text) {
  std::string out;
  const size_t n = std::min<size_t>(text.size(), kLinkedEditChars);
  for (size_t i = 0; i < n; ++i) {
    const char16_t c = text[i];
    if (c == u',') continue;
    out.push_back(c < 0x80 ? static_cast<char>(c) : '\x7f');
  }
  return out;
}

std::u16string Widen(const char* ascii) {
  std::u16string out;
  for (const char* p = ascii; *p; ++p) out.push_back(static_cast<unsigned char>(*p));
  return out;
}

bool IsTrimmed(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// The rank counts of one record in the columns of `items` (item indexes).
double RankSum(CXTPReportRecord* record, const int (&items)[3]) {
  double sum = 0;
  for (int index : items) {
    double value = 0;
    CXTPReportRecordItem* item = record->GetItem(index);
    if (item && item->GetSortNumber(&value)) sum += value;
  }
  return sum;
}

}  // namespace

int EditLineCount(std::u16string_view text) {
  int lines = 1;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n') {
      ++lines;
    } else if (text[i] == u'\r') {
      ++lines;
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    }
  }
  return lines;
}

double AmountOfGames(int games) {
  return static_cast<double>(games) * kGamePriceWon / kAmountUnitWon;
}

int GamesOfAmount(double amount) {
  const double games = amount * kAmountUnitWon / kGamePriceWon;
  if (std::isnan(games)) return 0;
  if (games >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (games <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(games);
}

std::optional<int> ReadGameCountText(std::u16string_view text) {
  const std::string digits = LinkedEditDigits(text);
  if (digits.empty()) return std::nullopt;
  const long long value = std::strtoll(digits.c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

std::optional<double> ReadAmountText(std::u16string_view text) {
  const std::string digits = LinkedEditDigits(text);
  if (digits.empty()) return std::nullopt;
  return std::strtod(digits.c_str(), nullptr);
}

std::u16string CountText(int count) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d", count);
  return Widen(buf);
}

std::u16string AmountText(double amount) {
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.1f", amount);
  return Widen(buf);
}

std::optional<std::u16string> ChangedAdText(std::u16string_view edited, std::u16string_view current) {
  size_t first = 0, last = edited.size();
  while (first < last && IsTrimmed(edited[first])) ++first;
  while (last > first && IsTrimmed(edited[last - 1])) --last;
  std::u16string text(edited.substr(first, last - first));
  if (text == current) return std::nullopt;
  return text;
}

int ApplyRank3Only(CXTPReportModel& report, bool rank3Only) {
  static const char16_t* const kCaptions[3] = {u"1등당첨", u"2등당첨", u"3등당첨"};
  // The bet rows' own rank 1 to 3 columns, used when a caption is missing.
  static const int kOwnItems[3] = {kBatColRank1, kBatColRank2, kBatColRank3};
  int items[3];
  for (int k = 0; k < 3; ++k) {
    CXTPReportColumn* column = report.GetColumns()->Find(kCaptions[k]);
    items[k] = column ? column->GetItemIndex() : kOwnItems[k];
  }
  CXTPReportRecords* records = report.GetRecords();
  int shown = 0;
  for (int i = 0; i < records->GetCount(); ++i) {
    CXTPReportRecord* record = records->GetAt(i);
    const bool visible = !rank3Only || RankSum(record, items) >= 1;
    record->SetVisible(visible);
    if (visible) ++shown;
  }
  return shown;
}

}  // namespace murvane

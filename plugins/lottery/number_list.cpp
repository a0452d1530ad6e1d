// The number list of the generator view.
#include "number_list.h"

#include <algorithm>
#include <set>

#include "platform/kits/report/report_model.h"
#include "tool_records.h"

namespace murvane {
namespace {

// Records of another type, and null ones, come back as null from the cast, so each caller tests
// the row before using it.
CNumCountSelRecord* RowAt(CXTPReportModel& report, int i) {
  return dynamic_cast<CNumCountSelRecord*>(report.GetRecords()->GetAt(i));
}

// A comma goes before every number but the first: 3 and 17 give "3,17", and an empty list gives an
// empty text. ReadNumberList reads the result back to the same numbers as long as they stay within
// its cap.
std::u16string Join(const std::vector<int>& nums) {
  std::u16string text;
  for (size_t i = 0; i < nums.size(); ++i) {
    if (i) text += u',';
    const std::string digits = std::to_string(nums[i]);
    text.append(digits.begin(), digits.end());
  }
  return text;
}

}  // namespace

// Each piece between commas is read on its own, and reading stops at its first non-digit. A piece
// without a leading number adds nothing, so "3, 17x,,-5" gives 3, 17 and -5.
std::vector<int> ReadNumberList(const std::u16string& text) {
  std::vector<int> nums;
  size_t start = 0;
  // With start equal to the size, the empty piece after a trailing comma is still visited and adds
  // nothing; start then becomes size + 1 and the loop ends.
  while (start <= text.size()) {
    size_t end = text.find(u',', start);
    if (end == std::u16string::npos) end = text.size();
    size_t i = start;
    while (i < end && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\r' || text[i] == u'\n')) ++i;
    bool negative = false;
    if (i < end && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    long long v = 0;
    bool any = false;
    for (; i < end && text[i] >= u'0' && text[i] <= u'9'; ++i) {
      // The cap is applied at every digit, so v * 10 + 9 cannot overflow however long the digits
      // run, and the signed result fits an int.
      v = std::min(v * 10 + (text[i] - u'0'), 1000000000LL);
      any = true;
    }
    if (any) nums.push_back(static_cast<int>(negative ? -v : v));
    start = end + 1;
  }
  return nums;
}

void FillNumberList(CXTPReportModel& report, const std::u16string& latestDrawNums, const std::u16string& chosen,
                    std::u16string& checkedNums) {
  report.ResetContent();
  const std::vector<int> latest = ReadNumberList(latestDrawNums);
  for (int n = 1; n <= kNumberListRows; ++n) {
    const bool inLatest = std::find(latest.begin(), latest.end(), n) != latest.end();
    report.AddRecord(new CNumCountSelRecord(static_cast<DWORD>(n), 0, 0, inLatest ? u"X" : u""));
  }
  // An empty chosen text leaves the caller's checkedNums alone, so the earlier checks come back on
  // the refilled rows.
  if (!chosen.empty()) checkedNums = chosen;
  report.Populate();
  MarkNumsOfText(report, checkedNums);
}

void MarkNumsOfText(CXTPReportModel& report, const std::u16string& checkedNums) {
  const std::vector<int> chosen = ReadNumberList(checkedNums);
  for (int i = 0; i < report.GetRecords()->GetCount(); ++i) {
    CNumCountSelRecord* row = RowAt(report, i);
    if (!row) continue;
    const int num = static_cast<int>(row->GetNum());
    // Rows that are not in the list are set to 0 explicitly, which removes checks left from
    // before; an empty text therefore unchecks every row.
    row->SetCheckValue(3, std::find(chosen.begin(), chosen.end(), num) != chosen.end() ? 1 : 0);
  }
  report.RedrawControl();
}

bool SetNumCount(CXTPReportModel& report, int num, int count, int check) {
  for (int i = 0; i < report.GetRecords()->GetCount(); ++i) {
    CNumCountSelRecord* row = RowAt(report, i);
    if (!row || static_cast<int>(row->GetNum()) != num) continue;
    row->SetNumDetectCount(count);
    row->SetCheckValue(3, check);
    report.RedrawControl();
    return true;
  }
  return false;
}

int CollectCheckedNums(CXTPReportModel& report, std::u16string& checkedNums) {
  std::vector<int> nums;
  for (int i = 0; i < report.GetRecords()->GetCount(); ++i) {
    CNumCountSelRecord* row = RowAt(report, i);
    if (row && row->GetNumSelected()) nums.push_back(static_cast<int>(row->GetNum()));
  }
  // The old text is replaced even when no row is checked, and is then empty.
  checkedNums = Join(nums);
  return static_cast<int>(nums.size());
}

std::u16string JoinSelectedNums(const std::vector<DWORD_PTR>& itemData, int* count) {
  std::set<DWORD_PTR> unique;
  // The upper bound keeps each value within int for the conversion below and drops a -1 stored as
  // item data, which is huge when unsigned. The set removes duplicates and sorts: 7, 3, 7, 0 gives
  // "3,7" and a count of 2.
  for (DWORD_PTR d : itemData)
    if (d > 0 && d <= 1000000000u) unique.insert(d);
  std::vector<int> nums(unique.begin(), unique.end());
  if (count) *count = static_cast<int>(nums.size());
  return Join(nums);
}

}  // namespace murvane

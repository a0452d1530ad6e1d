#pragma once
// The number list of the generator view (report 2017): one row per number 1
// to 45 (CNumCountSelRecord: number, detection count, check, mark "X" for a
// number of the newest draw), whatever the kind. The checked numbers, joined
// by ',', are the chosen numbers that the combination and the upload use.
#include <string>
#include <vector>

#include "platform/base/types.h"

class CXTPReportModel;

namespace murvane {

inline constexpr int kNumberListRows = 45;

// The whole numbers of a comma list, read as atoi reads each piece.
std::vector<int> ReadNumberList(const std::u16string& text);

// Resets `report` to 45 unchecked rows with count 0, marked from
// `latestDrawNums`; a non-empty `chosen` becomes `checkedNums`; then the rows
// of `checkedNums` are checked.
void FillNumberList(CXTPReportModel& report, const std::u16string& latestDrawNums, const std::u16string& chosen,
                    std::u16string& checkedNums);
// Checks exactly the rows whose numbers occur in `checkedNums`.
void MarkNumsOfText(CXTPReportModel& report, const std::u16string& checkedNums);
// On the first row with `num`: the detection count and the check; false without such a row.
bool SetNumCount(CXTPReportModel& report, int num, int count, int check);
// `checkedNums` = the numbers of the checked rows in row order; the count.
int CollectCheckedNums(CXTPReportModel& report, std::u16string& checkedNums);
// The numbers (item data) of the selected candidates above 0, once each, in
// ascending order, joined by ','; the count goes to *count.
std::u16string JoinSelectedNums(const std::vector<DWORD_PTR>& itemData, int* count);

}  // namespace murvane

// Issue code texts (Redmine numbering), the drop-down lists of report cells
// made from them, and the code converters between the system and the Mantis
// tracker (tracker type 1).
#include <cstdio>
#include <utility>

#include "platform/kits/report/report_model.h"
#include "work_issues.h"

namespace {

// The position gives the code, starting at 1, so reordering the entries changes which code a text
// stands for, in the drop-down list as well.
constexpr LPCTSTR kStatusTexts[] = {u"신규", u"진행중", u"해결", u"의견", u"완료", u"거절", u"보류"};
constexpr LPCTSTR kPriorityTexts[] = {u"낮음", u"보통", u"높음", u"긴급", u"즉시"};
constexpr LPCTSTR kCategoryTexts[] = {u"버그",       u"새기능",      u"지원",      u"개선",
                                      u"인수인계",   u"외근",        u"회의/협의", u"기획/디자인",
                                      u"구매/발주",  u"납품",        u"인재채용"};

// Turns a code counted from 1 into its text. For the statuses 3 gives 해결, while 0 and 8 lie
// outside the seven entries and give an empty string, not null.
template <size_t N>
LPCTSTR TextOf(const LPCTSTR (&texts)[N], int number) {
  return number >= 1 && number <= static_cast<int>(N) ? texts[number - 1] : u"";
}

// One row of a converter table: the system's code and the tracker's.
using CodePair = std::pair<int, int>;

// In each of these tables no code occurs twice on either side, so a listed code survives the way
// to the tracker and back. Keep that when adding rows, since the search stops at the first match.
constexpr CodePair kPriority[] = {{0, 10}, {1, 20}, {2, 30}, {3, 40}, {4, 50}, {5, 60}};
constexpr CodePair kReproducibility[] = {{1, 10}, {2, 30}, {3, 50}, {4, 70}, {5, 90}, {6, 100}};
constexpr CodePair kRiskFactor[] = {{0, 10}, {1, 20}, {2, 30}, {3, 40}};
constexpr CodePair kSeverity[] = {{1, 40}, {2, 50}, {3, 60}, {4, 70}, {5, 80}};
// The system's side has one bit set per status, and the pairs follow no common order, so the
// mapping cannot be computed.
constexpr CodePair kStatus[] = {{0x0001, 10}, {0x0002, 15}, {0x0008, 30}, {0x0040, 80},
                                {0x0080, 90}, {0x0100, 50}, {0x0400, 60}, {0x0800, 40},
                                {0x2000, 70}, {0x4000, 65}, {0x8000, 20}};
constexpr CodePair kIssueType[] = {{1, 10}, {2, 20}, {3, 30}, {4, 40}, {7, 50}, {8, 60}, {9, 65}, {11, 66}};
constexpr CodePair kUserLevel[] = {{2, 5},   {3, 10},  {4, 40},  {5, 25},
                                   {6, 15},  {50, 55}, {80, 70}, {99, 90}};

constexpr BYTE kMantis = 1;

// Codes pass unchanged for other tracker types and also when the table has no row for them. With
// kPriority and Mantis, 2 becomes 30 and 9 stays 9.
template <size_t N>
int ToTracker(const CodePair (&table)[N], BYTE tracker, int code) {
  if (tracker != kMantis) return code;
  for (const auto& [system, outside] : table)
    if (system == code) return outside;
  return code;
}

// The same search in the opposite direction: with kPriority 30 becomes 2, and an unlisted 35 comes
// back as 35.
template <size_t N>
int ToSystem(const CodePair (&table)[N], BYTE tracker, int code) {
  if (tracker != kMantis) return code;
  for (const auto& [system, outside] : table)
    if (outside == code) return system;
  return code;
}

// Replaces the options' list by (text, value) pairs and sets the two flags.
template <class Rows>
int FillConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit, int constraintEdit, const Rows& rows) {
  // Emptied first so that filling the same options again does not double the entries.
  options->GetConstraints()->RemoveAll();
  int added = 0;
  for (const auto& [text, value] : rows) {
    options->AddConstraint(text, static_cast<DWORD_PTR>(value));
    ++added;
  }
  options->m_bAllowEdit = allowEdit;
  options->m_bConstraintEdit = constraintEdit;
  // The number of entries added, which the status, priority and category fillers pass on to their
  // callers.
  return added;
}

using TextValue = std::pair<LPCTSTR, int>;

}  // namespace

// ---- texts

LPCTSTR GfxGetRedmineIssueStatusText(int status) { return TextOf(kStatusTexts, status); }
LPCTSTR GfxGetRedmineIssuePriorityText(int priority) { return TextOf(kPriorityTexts, priority); }
LPCTSTR GfxGetIssuePriorityText(int priority) { return TextOf(kPriorityTexts, priority); }
LPCTSTR GfxGetRedmineIssueCategoryText(int category, LPCTSTR /*unused*/) { return TextOf(kCategoryTexts, category); }

// ---- drop-down fillers

int GfxFillRedmineIssueStatusConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit, int constraintEdit) {
  if (!options) return 0;
  TextValue rows[7];
  // The value is the code itself, one above the array index, so the chosen entry can be given back
  // to the text functions.
  for (int i = 0; i < 7; ++i) rows[i] = {kStatusTexts[i], i + 1};
  return FillConstraints(options, allowEdit, constraintEdit, rows);
}

int GfxFillRedmineIssuePriorityConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit,
                                           int constraintEdit) {
  if (!options) return 0;
  // Normal use first: high, normal, low, then the two urgent levels.
  TextValue rows[5];
  const int order[] = {3, 2, 1, 4, 5};
  // Only the display order changes; each text keeps its own code. The first entry is 높음 with value
  // 3.
  for (int i = 0; i < 5; ++i) rows[i] = {kPriorityTexts[order[i] - 1], order[i]};
  return FillConstraints(options, allowEdit, constraintEdit, rows);
}

int GfxFillRedmineIssueCategoryConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit,
                                           int constraintEdit) {
  if (!options) return 0;
  TextValue rows[11];
  for (int i = 0; i < 11; ++i) rows[i] = {kCategoryTexts[i], i + 1};
  // Changes the local row alone: the value stays 1, and the shared table keeps its text.
  rows[0].first = u"결함";  // the list says "defect" where the code text says "bug"
  return FillConstraints(options, allowEdit, constraintEdit, rows);
}

int GfxFillIssueDoneRatioConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit, int constraintEdit) {
  if (!options) return 0;
  static constexpr LPCTSTR kPercents[] = {u"0",  u"10", u"20", u"30", u"40", u"50",
                                          u"60", u"70", u"80", u"90", u"100"};
  TextValue rows[11];
  // The value is the percentage, not the position: the fourth entry is "30" with value 30.
  for (int i = 0; i < 11; ++i) rows[i] = {kPercents[i], i * 10};
  FillConstraints(options, allowEdit, constraintEdit, rows);
  // Unlike the other fillers, this one does not report the number of entries, so 0 says nothing
  // about success.
  return 0;
}

// ---- converters

int GfxConvertIssuePriorityByApp(BYTE trackerType, int code) { return ToTracker(kPriority, trackerType, code); }
int GfxConvertIssueReproducibilityByApp(BYTE trackerType, int code) {
  return ToTracker(kReproducibility, trackerType, code);
}
int GfxConvertIssueRiskFactorByApp(BYTE trackerType, int code) { return ToTracker(kRiskFactor, trackerType, code); }
int GfxConvertIssueSeverityByApp(BYTE trackerType, int code) { return ToTracker(kSeverity, trackerType, code); }
int GfxConvertIssueStatusByApp(BYTE trackerType, int code) { return ToTracker(kStatus, trackerType, code); }
int GfxConvertIssueTypeByApp(BYTE trackerType, int code) { return ToTracker(kIssueType, trackerType, code); }
int GfxConvertUserAccessLevelByApp(BYTE trackerType, int code) { return ToTracker(kUserLevel, trackerType, code); }

int GfxGetIssuePriorityByApp(BYTE trackerType, int code) { return ToSystem(kPriority, trackerType, code); }
int GfxGetIssueReproducibilityByApp(BYTE trackerType, int code) {
  return ToSystem(kReproducibility, trackerType, code);
}
int GfxGetIssueRiskFactorByApp(BYTE trackerType, int code) { return ToSystem(kRiskFactor, trackerType, code); }
int GfxGetIssueSeverityByApp(BYTE trackerType, int code) { return ToSystem(kSeverity, trackerType, code); }
int GfxGetIssueStatusByApp(BYTE trackerType, int code) { return ToSystem(kStatus, trackerType, code); }
int GfxGetIssueTypeByApp(BYTE trackerType, int code) { return ToSystem(kIssueType, trackerType, code); }

// Splits a count of half hours and also returns it in hours: 5 gives 2 hours, 30 minutes and 2.5.
// Either output pointer may be null.
double GfxConvertIntTime(int halfHours, WORD* hours, WORD* minutes) {
  const int whole = halfHours / 2;  // truncates toward zero
  // Negative counts get no half hour, so -3 returns -1.
  const bool half = halfHours > 0 && (halfHours % 2) == 1;
  if (hours) *hours = static_cast<WORD>(whole);
  if (minutes) *minutes = half ? 30 : 0;
  return whole + (half ? 0.5 : 0.0);
}

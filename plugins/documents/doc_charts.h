#pragma once
// The money charts of the document view: the monthly income/outgoing bars and
// the four pies (by income/outgoing, category, store and user), their set-up
// on the charts kit, and the window-free part behind them: the totals that the
// document list adds up per document type while it is parsed, and the points
// made from the reply's sum groups and from those totals.
//
// Totals entries are user_scores_s records keyed by a 32-bit key: the key is
// also the record's user_idx, `name` a heap text (malloc'd, possibly empty),
// `count` the number of rows and the unsigned 64-bit total is kept, bit for
// bit, in the record's 64-bit `value` (read and add it through ScoreTotal and
// AddScoreTotal). Sums wrap modulo 2^64 as unsigned 64-bit additions do.
//
// Only the document-type totals are filled from the list; the category, store
// and user totals have no source in the document-list reply, so their pies
// stay empty.
#include <cstdint>
#include <iterator>
#include <vector>

#include "business_lists.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/kits/charts/chart.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "score_maps.h"

class CXTPReportRecord;

namespace hestral {

// The document list whose parsed rows feed the document-type totals.
inline constexpr UINT kDocListReportId = 2023;
// The sum group of the document-list reply that holds the monthly amounts:
// big = year, mid = month, type 1 income / 2 outgoing, value = the amount.
inline constexpr uint32_t kMonthSumGroup = 2;
inline constexpr int32_t kSumTypeIncome = 1;
inline constexpr int32_t kSumTypeOutgoing = 2;
// Every pie point has this argument; the legend names the slice.
inline constexpr double kPiePointArgument = 9.0;
// Point labels of every money series: no decimals, grouped, a space after the value.
inline constexpr int kMoneyLabelDecimals = 0;
inline constexpr int kMoneyLabelCategory = xtpChartNumberGrouped;
inline constexpr char16_t kMoneyLabelPattern[] = u"{V} ";

// Control ids of the five charts (tabs 1 to 5 of the right tab control).
inline constexpr UINT IDC_CHART_MONEY_MONTH = 1021;
inline constexpr UINT IDC_CHART_MONEY_INOUT = 1010;
inline constexpr UINT IDC_CHART_MONEY_CATEGORY = 1022;
inline constexpr UINT IDC_CHART_MONEY_STORE = 1024;
inline constexpr UINT IDC_CHART_MONEY_USER = 1023;

// One chart of the right panel: its control id, tab (also its image in the
// tab control's image list), kind and title text (key, English; the Korean
// default is empty).
struct MoneyChartInfo {
  UINT id;
  int tab;
  bool pie;
  const char16_t* titleKey;
  const char16_t* titleEnglish;
};
inline constexpr MoneyChartInfo kMoneyCharts[] = {
    {IDC_CHART_MONEY_MONTH, 1, false, u"money.by.month", u"Moneys by Month"},
    {IDC_CHART_MONEY_INOUT, 2, true, u"money.by.inout", u"Moneys by Income/Outgoing"},
    {IDC_CHART_MONEY_CATEGORY, 3, true, u"money.by.category", u"Moneys by Category"},
    {IDC_CHART_MONEY_STORE, 4, true, u"money.by.store", u"Moneys by Store"},
    {IDC_CHART_MONEY_USER, 5, true, u"money.by.user", u"Moneys by User"},
};
// The series names of the month chart (key, English; Korean default empty).
inline constexpr char16_t kIncomeTitleKey[] = u"incom.title";
inline constexpr char16_t kIncomeTitleEnglish[] = u"Income";
inline constexpr char16_t kOutgoingTitleKey[] = u"outgoing.title";
inline constexpr char16_t kOutgoingTitleEnglish[] = u"Outgoing";

// ---- totals -----------------------------------------------------------------------------------

// The unsigned 64-bit total of an entry.
uint64_t ScoreTotal(const user_scores_s& entry);
// Adds `amount` to the entry's total (unsigned, modulo 2^64).
void AddScoreTotal(user_scores_s& entry, uint64_t amount);
// Counts one row of `amount` under `key`: an existing entry's count grows by 1
// and its total by the amount; otherwise a new zeroed entry (empty heap name,
// the key, count 1, the amount) is inserted. Answers the entry; null for a
// null map.
user_scores_s* AddToTotals(user_scores_map_t* totals, uint32_t key, uint64_t amount);
// What the document view does with each row the document-list reader parsed:
// for the document list (kDocListReportId) a document row is counted under the
// low byte of its document type with its cost total; other lists, other
// records and null do nothing. Always answers 0 (the reader goes on).
int AddDocRowToTypeTotals(UINT reportId, CXTPReportRecord* record, user_scores_map_t* totals);

// ---- points ------------------------------------------------------------------------------------

// A bar of the month chart: the series it goes to (0 income, 1 outgoing), its
// label "%d-%02d" of year and month, its amount; its second value is 1.0.
struct MonthChartPoint {
  int series;
  CString label;
  double amount;
};
// The bars of a month sum group, in its order; entries of other types (and
// null entries) give none; a null group gives none.
std::vector<MonthChartPoint> MonthChartPoints(const std::vector<summary_data_s*>* group);
// The month group of the reply's sum groups; null when it has none.
const std::vector<summary_data_s*>* MonthSumGroup(const summary_data_group_map_t* groups);

// A slice of a totals pie: argument kPiePointArgument, value the entry's
// total, second value its count, legend text its name.
struct PieChartPoint {
  double argument;
  double total;
  double count;
  CString legend;
};
// One slice per entry in key order (null entries skipped); a null map gives none.
std::vector<PieChartPoint> PieChartPoints(const user_scores_map_t* totals);

// ---- the charts -------------------------------------------------------------------------------

// A money series' point labels: 0 decimals, grouped number, "{V} ".
void SetupMoneyLabel(CXTPChartSeriesStyle* style);
// Legend visible, a title with `title`, a first series named `first` (the
// title when null or empty) and, for a count of 2 or more, a second series
// named `second` (or the title); each series has a bar style with money labels.
void SetupBarChart(CXTPChartControl* chart, LPCTSTR title, int seriesCount, LPCTSTR first, LPCTSTR second);
// Legend visible, the title, a first series (named as above) with a pie style
// with money labels, and for a count above 1 a second series (named as above,
// in the default style).
void SetupPieChart(CXTPChartControl* chart, LPCTSTR title, int seriesCount, LPCTSTR first, LPCTSTR second);
// Refills the month chart: only a chart with a window and at least two series
// is touched; both series are emptied, then every bar of `group` goes to its
// series (no group: the chart stays empty).
void FillMonthChart(CXTPChartControl* chart, const std::vector<summary_data_s*>* group);
// Refills a totals pie: only a chart with a window and a series is touched;
// its first series is emptied, then gets one point per entry of `totals`.
void FillPieChart(CXTPChartControl* chart, const user_scores_map_t* totals);

// ---- the five charts of the right panel ------------------------------------------------------

// The view's five chart controls, in the order of kMoneyCharts.
struct MoneyChartControls {
  CXTPChartControl* month;
  CXTPChartControl* inout;
  CXTPChartControl* category;
  CXTPChartControl* store;
  CXTPChartControl* user;
  CXTPChartControl* At(size_t index) const;  // in kMoneyCharts order; null past the end
};

// The texts of the charts in the current language: the five titles (kMoneyCharts
// order) and the month chart's two series names.
struct MoneyChartTexts {
  CString titles[std::size(kMoneyCharts)];
  CString income;
  CString outgoing;
};
// Looks every key up through `lookUp(key, english, korean)` (Korean defaults empty).
template <class LookUp>
MoneyChartTexts MakeMoneyChartTexts(LookUp&& lookUp) {
  MoneyChartTexts texts;
  for (size_t i = 0; i < std::size(kMoneyCharts); ++i)
    texts.titles[i] = CString(lookUp(kMoneyCharts[i].titleKey, kMoneyCharts[i].titleEnglish, u"").c_str());
  texts.income = CString(lookUp(kIncomeTitleKey, kIncomeTitleEnglish, u"").c_str());
  texts.outgoing = CString(lookUp(kOutgoingTitleKey, kOutgoingTitleEnglish, u"").c_str());
  return texts;
}

// Builds the charts at the view's first initial update, in kMoneyCharts
// order: each is created as a visible child of `tab` with `rect` (its control
// id from the table), records `owner` as its owner, is set up (the month chart
// with two series named income and outgoing, the pies with one) and becomes
// the next tab of `tab`, captioned with its title and with its table tab
// number as image. A chart already created, or whose window cannot be
// created, is skipped (no tab). Returns the number of tabs added; nothing
// without a tab control window.
int CreateMoneyCharts(CXTPTabControl* tab, CWnd* owner, const RECT& rect, const MoneyChartControls& charts,
                      const MoneyChartTexts& texts);
// The refill at the end of every list fetch: the month chart from the sum
// groups' month group, then the in/out, category, store and user pies from
// their totals.
void RefillMoneyCharts(const MoneyChartControls& charts, const summary_data_group_map_t* sumGroups,
                       const user_scores_map_t* byDocType, const user_scores_map_t* byCategory,
                       const user_scores_map_t* byStore, const user_scores_map_t* byUser);

}  // namespace hestral

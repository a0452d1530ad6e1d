// The cash book view's side of the money-list fetch: what it lends the
// fetch, the list-id dispatch and the type and page combos of the toolbar.
#include "quordel_view.h"

namespace quordel {

namespace {

// The view base keeps its list filter in its state words: ct, grd, tp, year,
// month, company, branch, division and team in the second block, the
// department in the first word of the first block and the show-all flag in
// the state byte. Nothing in this view changes them (all 0 from the base).
enum FilterWord { kCt, kGrd, kTp, kYear, kMonth, kCompany, kBranch, kDivision, kTeam };
constexpr int kDepartmentWord = 0;

// The literal texts of the waiting window of a list fetch.
constexpr char16_t kWaitTitle[] = u"Fetching data.";
constexpr char16_t kWaitText[] = u"Please wait.....";
// The type combo's fetch: every client, one page of 100 rows.
constexpr int kTypeFetchRows = 100;

}  // namespace

void CQuordelView::OnBeforeMoneyFetch() {
  const int* w = m_nViewWords2;
  m_filter.ct = w[kCt];
  m_filter.grd = w[kGrd];
  m_filter.tp = w[kTp];
  m_filter.year = w[kYear];
  m_filter.month = w[kMonth] & 0xFF;
  m_filter.co = w[kCompany];
  m_filter.br = w[kBranch];
  m_filter.div = w[kDivision];
  m_filter.team = w[kTeam];
  m_filter.dept = m_nViewWords1[kDepartmentWord];
  m_filter.all = m_nViewByte ? 1 : 0;
  // A picker without a date gives no date; the fetch sends a start from
  // 00:00:00 and an end up to 23:59:59.
  UpdateFilterDateValues();
  m_pStart = m_pFilterStart;
  m_pEnd = m_pFilterEnd;
}

int CQuordelView::OnMoneyRowParsed(int nth, CMoneyRptCtlRecord* record) {
  return _OnNewItemParsed(kMoneyListId, nth, record);
}

void CQuordelView::OnMoneyEmptyRow(CMoneyRptCtlRecord* record) {
  _OnNewDummyRecordAdded(kMoneyListId, nullptr, record);
}

// Only the money list has a fetch: the clients and categories are loaded by
// the refresh through the framework, so ids 2522 and 2525 (and the fallback
// positions 0 and 2) fetch nothing.
CXTPReportRecord* CQuordelView::FetchListByControl(UINT listId, int fallback, int group, int query, int addEmptyRow,
                                                   int rows, int page, const TCHAR* search, int* outItems,
                                                   int* outTotal) {
  const bool money = listId == kMoneyListId || (static_cast<int>(listId) <= 0 && fallback == 1);
  if (!money) {
    if (outItems) *outItems = 0;
    if (outTotal) *outTotal = 0;
    return nullptr;
  }
  return FetchMoneyList(group, query, addEmptyRow, rows, page, search, &m_sumGroups, &m_taxRates, outItems, outTotal);
}

void CQuordelView::OnTypeChosen() {
  if (!m_cbType) return;
  const int sel = m_cbType->GetCurSel();
  m_nSelType = sel >= 0 ? static_cast<int>(m_cbType->GetItemData(sel)) : 0;
  if (m_nSelType <= 0) return;
  ClearPageTotals();
  FetchListByControl(kMoneyListId, 1, -1, 1, FALSE, kTypeFetchRows, 1, u"", nullptr, nullptr);
  BuildFooterRows(m_nCurPage, m_nPageCount);
}

void CQuordelView::OnPageChosen() {
  if (!m_cbPage) return;
  const int sel = m_cbPage->GetCurSel();
  if (sel < 0) return;
  m_nCurPage = sel + 1;
  ShowWaitingWnd(kWaitTitle, kWaitText, -1, 100, 0, -1);
  ClearPageTotals();
  int items = 0;
  int total = 0;
  FetchListByControl(kMoneyListId, 1, m_nSelClient, 1, TRUE, m_nPageSize, m_nCurPage, nullptr, &items, &total);
  m_nPageItems = items;
  m_nTotalCount = total;
  BuildFooterRows(m_nCurPage, m_nPageCount);
  HideWaitingWnd();
}

}  // namespace quordel

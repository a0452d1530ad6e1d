// The analysis run of the automatic-trade dialogs on their members: the
// download, the statistics, the drawing steps and the posting of results to
// the window's thread.
#include <curl/curl.h>

#include <ctime>

#include "eq_analyze_dlg.h"
#include "eq_analyze_record.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "stock_view.h"
#include "stock_web_query.h"

namespace {

constexpr int kDownloadTimeoutMs = 5000;
constexpr char kAgent[] =
    "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 10.0; WOW64; Trident/7.0; NP02; rv:11.0) like Gecko";
constexpr int kRunRecords = 200;

}  // namespace

void CEqAnalyzeDlgBase::RunAnalysis() {
  auto stopped = [this]() { return !m_bRunFlag.load(); };
  SetStatusText(u"다운로드 중..(기다려주세요)");
  SetProgress(10);
  CURL* curl = curl_easy_init();
  m_nAnalyzedCount = DownloadAutoOrders(curl, kRunRecords, -1, 1);
  SetProgress(30);
  if (!stopped()) {
    SetStatusText(u"차트 초기화 중..");
    RunWindowWorkAndWait([this]() { BuildRunSeries(); });
    SetProgress(40);
  }
  if (!stopped()) {
    SetStatusText(u"데이터 분석중..");
    CalcConditionStatistics();
    SetProgress(80);
  }
  if (!stopped()) {
    SetStatusText(u"그래프에 표시하는 중..");
    FillConditionStatistics();
    SetProgress(90);
  }
  if (!stopped()) {
    SetStatusText(u"서버에 정보 전송중..");
    PostRunReport();
  }
  if (!stopped()) {
    SetStatusText(u"조건식 분석 완료..");
    SetProgress(100);
  }
  if (curl) curl_easy_cleanup(curl);
}

talvoro::auto_order_context_s CEqAnalyzeDlgBase::ParserContext() {
  talvoro::auto_order_context_s context;
  if (m_pView) {
    context.db = m_pView->m_pDataDb;
    context.db_lock = &m_pView->m_csDataDb;
    CStockView* view = m_pView;
    context.find_stock = [view](const char16_t* code) { return view->FindStock(code, 1, 0); };
    context.append_log = [view](const std::u16string& line) { view->LogFromAnyThread(line); };
  }
  context.now = []() { return static_cast<time_t>(platform::CurrentClock().NowUnixMs() / 1000); };
  context.user_idx = m_pLoginInfo ? m_pLoginInfo->user_idx : 0;
  context.conditions = m_pRunConditions ? m_pRunConditions.get() : m_pConditionNumbers;
  context.result_conditions = m_pResultConditions;
  context.analysis = m_pAnalysisMap;
  return context;
}

int CEqAnalyzeDlgBase::DownloadAutoOrders(CURL* curl, int count, int condition, int clear) {
  if (!m_pView || !m_pResultConditions || !m_pAnalysisMap || !m_pSummaryMap) return 0;
  const std::string api = m_pView->WebApiUrl(u"stock/order_list");
  if (api.empty()) return 0;
  const std::string url = talvoro::AutoOrderListUrl(
      api, count, talvoro::AutoOrderStartDate(static_cast<time_t>(platform::CurrentClock().NowUnixMs() / 1000)),
      m_pView->m_nAgc, m_pView->m_nServerUidx, m_pView->m_strServerToken,
      talvoro::EscapeExtraQuery(platform::WideToUtf8(m_pView->m_strBrokerIdQuery)), condition);
  // Fetch first: what is stored goes only for an HTTP-200 reply with the lists.
  std::string reply;
  int status = 0;
  if (!m_pView->WebGet(curl, url, kDownloadTimeoutMs, kAgent, &reply, &status) || status != 200 || reply.empty())
    return 0;
  // A run asked to stop keeps what is stored.
  if (IsWorkerRunning() && !m_bRunFlag.load()) return 0;
  SetStatusText(u"분석-1 (장시간-1분이상)");
  SetProgress(15);
  talvoro::auto_order_lists_s lists;
  if (!talvoro::SplitAutoOrderReply(platform::Utf8ToWide(reply), &lists)) return 0;
  auto step = [this](int list) {
    if (list != 1) return;
    SetStatusText(u"분석-2 (장시간-5분이상)");
    SetProgress(20);
  };
  const talvoro::auto_order_context_s context = ParserContext();
  int taken = 0;
  if (clear) {
    taken = talvoro::StoreAutoOrderLists(context, m_pSummaryMap, lists, step);
    if (taken < 0) return 0;
    m_best = {};
  } else {
    if (lists.has_buys) taken += talvoro::ParseAutoOrderRecords(context, lists.buys.c_str(), false);
    if (lists.has_sells) {
      step(1);
      taken += talvoro::ParseAutoOrderRecords(context, lists.sells.c_str(), true);
    }
  }
  // The result conditions now point into this run's copy of the names.
  m_pStoredConditions = m_pRunConditions;
  return taken;
}

int CEqAnalyzeDlgBase::CalcConditionStatistics() {
  if (!m_pView || !m_pSummaryMap) return 0;
  std::vector<talvoro::eq_analyze_row_s> details;
  const int groups =
      talvoro::CalcConditionStatistics(m_pView->m_pDataDb, &m_pView->m_csDataDb, m_pSummaryMap, &details);
  RunWindowWorkAndWait([this, details = std::move(details)]() { ShowDetailRows(details); });
  return groups;
}

void CEqAnalyzeDlgBase::FillConditionStatistics() {
  if (!m_pSummaryMap) return;
  std::vector<talvoro::condition_bar_s> bars;
  std::vector<talvoro::eq_analyze_row_s> rows;
  talvoro::FillConditionStatistics(*m_pSummaryMap, &bars, &rows, &m_best);
  RunWindowWorkAndWait([this, bars = std::move(bars), rows = std::move(rows)]() { DrawStatistics(bars, rows); });
}

namespace {

CStockEqAnalyzeRecord* MakeRow(const talvoro::eq_analyze_row_s& r) {
  auto text = [](const std::u16string& s) { return s.empty() ? nullptr : s.c_str(); };
  return new CStockEqAnalyzeRecord(
      r.number, r.condition, r.state, r.condition_name.c_str(), r.has_code ? r.code.c_str() : nullptr, text(r.title),
      text(r.buy_date), text(r.sell_date), r.keep_days, r.spent_days, r.buy_count, r.sell_count, r.current_rate,
      r.average_rate, r.lowest_rate, r.highest_rate, r.current_price, r.buy_price, r.sell_price);
}

}  // namespace

void FillEqAnalyzeRows(CMyReportCtrl* list, const std::vector<talvoro::eq_analyze_row_s>& rows) {
  if (!list || !list->m_hWnd) return;
  list->ResetContent(FALSE);
  for (const talvoro::eq_analyze_row_s& r : rows) list->AddRecord(MakeRow(r));
  list->Populate();
}

void CEqAnalyzeDlgBase::ShowDetailRows(const std::vector<talvoro::eq_analyze_row_s>& rows) {
  FillEqAnalyzeRows(&m_wndDetailList, rows);
}

void CEqAnalyzeDlgBase::FillConditionChoices(CMyReportCtrl* list) {
  if (!list || !list->m_hWnd) return;
  CXTPReportColumn* column = list->GetColumns()->Find(talvoro::kEqCellCondition);
  if (!column) return;
  CXTPReportRecordItemEditOptions* options = column->GetEditOptions();
  options->GetConstraints()->RemoveAll();
  options->m_bAllowEdit = FALSE;
  options->m_bConstraintEdit = TRUE;
  options->AddConstraint(talvoro::kNoConditionLabel, static_cast<DWORD_PTR>(-1));
  if (!m_pResultConditions) return;
  for (const auto& [number, name] : *m_pResultConditions)
    if (name && !name->empty() && number >= 0 && number <= 9999)
      options->AddConstraint(name->c_str(), static_cast<DWORD_PTR>(number));
}

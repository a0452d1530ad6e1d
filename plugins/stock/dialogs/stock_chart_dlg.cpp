// StockChartDlg: the daily candle chart of one stock.
#include "stock_chart_dlg.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "platform/kits/charts/chart.h"
#include "platform/kits/commandbars/commandbars.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "platform/ui/styles.h"
#include "stock_view.h"
#include "str_date.h"

namespace {

// The placeholder's sample: one candle a trading day of its own calendar.
struct sample_candle_s {
  // Used as plain text on a qualitative scale, so it is never parsed as a date.
  const char16_t* date;
  // The same order as in the CXTPChartSeriesPoint call. All four are doubles, so swapped values
  // would compile unnoticed; the first row reads low 30.89, high 31.18, open 31.00, close 31.17.
  double low, high, open, close;
};
const sample_candle_s kSampleCandles[] = {
    {u"2009-12-28", 30.89, 31.18, 31.00, 31.17}, {u"2009-12-29", 30.46, 31.17, 31.10, 30.78},
    {u"2009-12-30", 30.68, 31.26, 30.83, 31.06}, {u"2010-01-04", 30.96, 31.57, 31.20, 31.29},
    {u"2010-01-05", 31.35, 31.56, 31.49, 31.42}, {u"2010-01-06", 30.93, 31.79, 31.55, 31.15},
    {u"2010-01-07", 30.58, 31.26, 30.89, 31.23}, {u"2010-01-08", 30.83, 31.69, 31.43, 31.09},
    {u"2010-01-11", 30.55, 31.13, 30.87, 31.07}, {u"2010-01-12", 31.06, 31.80, 31.18, 31.76},
    {u"2010-01-13", 31.52, 32.04, 31.83, 31.96}, {u"2010-01-14", 31.69, 32.24, 32.17, 31.93},
    {u"2010-01-15", 31.72, 32.25, 31.87, 32.07}, {u"2010-01-19", 31.08, 31.95, 31.78, 31.34},
    {u"2010-01-20", 30.99, 31.79, 31.30, 31.59}, {u"2010-01-21", 31.43, 31.75, 31.68, 31.47},
    {u"2010-01-22", 30.92, 31.93, 31.19, 31.62}, {u"2010-01-25", 31.08, 31.64, 31.39, 31.58},
    {u"2010-01-26", 31.51, 32.19, 31.67, 31.97}, {u"2010-01-27", 32.02, 32.83, 32.18, 32.73},
    {u"2010-01-28", 32.70, 33.25, 32.87, 33.09}, {u"2010-01-29", 32.85, 33.46, 33.37, 33.10},
    {u"2010-02-01", 32.64, 33.58, 32.97, 33.45}, {u"2010-02-02", 33.12, 34.11, 33.38, 33.84},
    {u"2010-02-03", 33.19, 33.70, 33.67, 33.27}, {u"2010-02-04", 32.64, 33.47, 33.37, 32.85},
    {u"2010-02-05", 32.19, 32.74, 32.64, 32.43}, {u"2010-02-08", 31.94, 33.02, 32.20, 32.80},
    {u"2010-02-09", 32.52, 33.17, 32.83, 32.83}, {u"2010-02-10", 32.13, 33.23, 33.02, 32.46},
    {u"2010-02-11", 32.46, 32.79, 32.54, 32.56}, {u"2010-02-17", 32.51, 33.08, 32.70, 33.04},
    {u"2010-02-18", 32.60, 33.34, 33.10, 32.92}, {u"2010-02-19", 32.63, 33.23, 33.16, 32.93},
    {u"2010-02-22", 32.89, 33.71, 33.00, 33.40}, {u"2010-02-23", 32.96, 33.73, 33.45, 33.21},
    {u"2010-02-24", 32.95, 33.27, 33.05, 33.05}, {u"2010-02-25", 32.65, 32.90, 32.86, 32.83},
    {u"2010-02-26", 32.80, 33.52, 33.09, 33.48}, {u"2010-03-02", 33.34, 33.89, 33.61, 33.86},
    {u"2010-03-03", 33.54, 34.17, 33.68, 34.04}, {u"2010-03-04", 33.53, 34.37, 33.84, 34.28},
    {u"2010-03-05", 33.67, 34.53, 34.29, 33.87}, {u"2010-03-08", 33.56, 34.09, 33.59, 33.98},
    {u"2010-03-09", 34.06, 34.56, 34.14, 34.41},
};
// Stops the build when a row is lost or added by accident.
static_assert(std::size(kSampleCandles) == 45);

constexpr char16_t kCaption[] = u"종목 일봉 차트";
constexpr char16_t kRunChartName[] = u"차트";
// The candle slots run from 0 to 59, with the newest candle in slot 59.
constexpr int kSlots = 60;
constexpr int kDailyKind = 1, kTickUnit = 1;
// Signals are read by the same slot number as candles, so the module area must have room for an
// entry in each of the 60 slots.
static_assert(kSlots * kDailySignalEntryBytes <= sizeof(StockStrategyArea_s::module_area));

}  // namespace

StockChartDlg::StockChartDlg(CWnd* parent, CStockView* view, int, login_info_s* login, app_run_setting_s* runSetting,
                             int spare)
    : CEqAnalyzeDlgBase(parent, view, login, runSetting), m_nSpare(spare) {
  // The clock is a replaceable function, so the date LoadDailyChart compares with can be supplied
  // from outside. By default it is the local time.
  today = [] {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    return now;
  };
}

StockChartDlg::~StockChartDlg() {
  delete m_pAccountChart;  // destroys its window when it still has one
  m_pAccountChart = nullptr;
}

BOOL StockChartDlg::DestroyWindow() {
  // The account chart goes before the tab control that holds it.
  delete m_pAccountChart;
  // Cleared so that the destructor, which deletes the same pointer, finds null and does nothing.
  m_pAccountChart = nullptr;
  return CEqAnalyzeDlgBase::DestroyWindow();
}

// Each part is made only when it is missing, so a second call adds no doubles and tries again what
// failed before. A member is set only after Create succeeded, which lets the other methods take a
// non-null pointer as a chart with a window.
void StockChartDlg::InitWindowControls() {
  SetWindowText(kCaption);
  CRect client;
  GetClientRect(&client);
  // The tab control, the candle chart over it, the account chart and the
  // detail list as its pages.
  if (!m_pTab) {
    auto* tab = new CXTPTabControl;
    if (tab->Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, client, this, IDC_EQ_TAB))
      m_pTab = tab;
    else
      delete tab;
  }
  if (!m_pChart) {
    auto* chart = new CXTPChartControl;
    if (chart->Create(WS_CHILD | WS_VISIBLE, client, this, IDC_EQ_CHART)) {
      chart->SetOwner(this);
      // Must be set before InitPlaceholderChart, which returns at once while the member is null.
      m_pChart = chart;
      InitPlaceholderChart();
    } else {
      delete chart;
    }
  }
  // This chart is a child of the tab control, not of the dialog, so it can only be made once the
  // tab exists.
  if (!m_pAccountChart && m_pTab) {
    auto* chart = new CXTPChartControl;
    if (chart->Create(WS_CHILD | WS_VISIBLE, m_pTab->GetPageRect(), m_pTab, IDC_EQ_ACCOUNT_CHART)) {
      chart->SetOwner(this);
      m_pAccountChart = chart;
      InitAccountChart();
    } else {
      delete chart;
    }
  }
  if (m_pTab && !m_wndDetailList.m_hWnd) CreateAnalysisList(&m_wndDetailList, IDC_EQ_DETAIL_LIST, kEqDetailColumns);
  // The pages are added after both children were tried. If the account chart could not be made,
  // its page is still inserted with a null window, so the detail list keeps index 1.
  if (m_pTab && m_pTab->GetItemCount() == 0) {
    m_pTab->InsertItem(0, u"실시간 계좌 변동 내역", m_pAccountChart ? m_pAccountChart->m_hWnd : nullptr);
    m_pTab->InsertItem(1, u"자동매수/매도 상세 거래내역", m_wndDetailList.m_hWnd);
  }
}

// Fills the chart with sample candles until BuildDailyChart replaces them. The series removed
// there is this one, but the title object stays and gets a new text.
void StockChartDlg::InitPlaceholderChart() {
  if (!m_pChart) return;
  CXTPChartContent* content = m_pChart->GetContent();
  content->GetLegend()->SetVisible(TRUE);
  // This title is the one every later load renames.
  m_pChartTitle = content->GetTitles()->Add(new CXTPChartTitle);
  m_pChartTitle->SetText(u"Stock Prices");
  CXTPChartSeries* series = content->GetSeries()->Add(new CXTPChartSeries);
  series->SetName(u"Sample Prices");
  series->SetArgumentScaleType(xtpChartScaleQualitative);
  series->SetStyle(new CXTPChartCandleStickSeriesStyle);
  for (const sample_candle_s& c : kSampleCandles)
    series->GetPoints()->Add(new CXTPChartSeriesPoint(c.date, c.low, c.high, c.open, c.close));
  m_pCandleSeries = series;
}

// Clears titles and series first, so a repeated call leaves exactly one title. That title is a
// grey hint at the lower edge about zooming; no series is added here.
void StockChartDlg::InitAccountChart() {
  if (!m_pAccountChart) return;
  CXTPChartContent* content = m_pAccountChart->GetContent();
  content->GetLegend()->SetVisible(TRUE);
  content->GetTitles()->RemoveAll();
  content->GetSeries()->RemoveAll();
  CXTPChartTitle* title = content->GetTitles()->Add(new CXTPChartTitle);
  title->SetText(u"Use mouse wheel to zoom chart");
  title->SetDocking(xtpChartDockBottom);
  title->SetAlignment(xtpChartAlignFar);
  title->SetFont(u"Tahoma", 8);
  title->SetTextColor(RGB(128, 128, 128));
}

// Lays out diagrams and empty series under the given name and adds no points. LoadDailyChart fills
// the candle and signal series afterwards through the member pointers set here.
void StockChartDlg::BuildDailyChart(const char16_t* name) {
  if (!m_pChart) return;
  CXTPChartContent* content = m_pChart->GetContent();
  content->GetSeries()->RemoveAll();
  // The old series have just been removed from the chart, so the pointers to them must not be used
  // any more. They are set again below.
  m_pCandleSeries = m_pRsiSeries = m_pSignalSeries = m_pFlagSeries = m_pVolumeSeries = nullptr;
  if (m_pConditionCombo) m_pConditionCombo->ResetContent();
  if (m_pChartTitle) m_pChartTitle->SetText(name);

  // The price diagram over the volume diagram.
  content->GetDiagrams()->RemoveAll();
  // Both diagrams must exist before the series, because each series is assigned to one of them.
  auto* price = static_cast<CXTPChartDiagram2D*>(content->GetDiagrams()->Add(new CXTPChartDiagram2D));
  auto* volume = static_cast<CXTPChartDiagram2D*>(content->GetDiagrams()->Add(new CXTPChartDiagram2D));

  m_pCandleSeries = content->GetSeries()->Add(new CXTPChartSeries);
  m_pCandleSeries->SetName(name);
  m_pCandleSeries->SetArgumentScaleType(xtpChartScaleQualitative);
  m_pCandleSeries->SetDiagram(price);
  // Makes the three point series that share the price diagram with the candles. Their scale is
  // numerical because LoadDailyChart gives them the slot number as a double.
  auto addPoints = [&](const char16_t* seriesName, BOOL labels) {
    CXTPChartSeries* series = content->GetSeries()->Add(new CXTPChartSeries);
    series->SetName(seriesName);
    series->SetStyle(new CXTPChartPointSeriesStyle);
    series->SetArgumentScaleType(xtpChartScaleNumerical);
    series->GetStyle()->GetLabel()->SetVisible(labels);
    series->SetDiagram(price);
    return series;
  };
  m_pRsiSeries = addPoints(u"RSI", FALSE);
  m_pSignalSeries = addPoints(u"S.", FALSE);
  // The only one of the three whose points show their labels.
  m_pFlagSeries = addPoints(u"S-FLAG", TRUE);
  auto* candles = new CXTPChartCandleStickSeriesStyle;
  candles->SetLineThickness(1);
  m_pCandleSeries->SetStyle(candles);
  m_pVolumeSeries = content->GetSeries()->Add(new CXTPChartSeries);
  m_pVolumeSeries->SetName(u"거래량");
  m_pVolumeSeries->SetStyle(new CXTPChartBarSeriesStyle);
  m_pVolumeSeries->SetDiagram(volume);

  content->SetPanelDirection(xtpChartPanelVertical);
  price->SetRotated(FALSE);
  volume->SetRotated(FALSE);
  volume->GetAxisX()->GetLabel()->SetVisible(TRUE);
  volume->GetAxisX()->GetTitle()->SetVisible(TRUE);
  price->GetAxisX()->GetTitle()->SetVisible(FALSE);
}

// Redraws the chart from the candles already in the stock's record and asks for new ones when
// needed. It returns 0 on every path, so the result does not tell whether anything was drawn.
int StockChartDlg::LoadDailyChart(CURL*, const char16_t* code, int days) {
  if (!m_pView || !code || !*code) return 0;
  Stock_s* stock = m_pView->FindStock(code, 1, 0);
  if (!stock) return 0;  // unknown: the chart stays as it is
  const std::u16string stockCode(stock->code);
  m_strCode = stockCode;
  // Rebuilt before the candles are checked, so a known stock without candles shows an empty chart
  // under its own code and not the previous stock's candles.
  BuildDailyChart(stockCode.c_str());
  if (days <= 0) days = m_nChartDays;

  // Fields of the packed record, copied.
  const int32_t count = stock->daily_count;
  // The candles fill the arrays from the end, and this is the first used slot: a value of 55 means
  // five candles in slots 55 to 59.
  const int32_t firstSlot = stock->daily_free;
  int32_t stamp[2];
  // Copied as bytes because a field of a packed record may be unaligned. The last slot holds the
  // newest candle.
  std::memcpy(stamp, &stock->daily.stamps[kSlots - 1], sizeof stamp);
  uni_date_time_s newest{};
  std::memcpy(&newest, stamp, sizeof newest);
  const SYSTEMTIME now = today ? today() : SYSTEMTIME{};
  // Missing or stale candles are asked for; today's candle is asked for
  // again (it is still moving). The reply only fills the record.
  if (count <= 0 || newest.year != now.wYear || newest.month != now.wMonth || newest.day == now.wDay)
    m_pView->m_requests.RequestChartData(stock, stockCode, kDailyKind, kTickUnit, nullptr);
  // There is nothing to draw yet. Since the reply does not draw, the candles appear with a later
  // call.
  if (count <= 0) return 0;

  // The clamp keeps damaged values inside the arrays: a negative start becomes 0, and one above 60
  // becomes 60, which draws nothing.
  for (int slot = std::clamp<int>(firstSlot, 0, kSlots); slot < kSlots; ++slot) {
    // The candle series has a qualitative scale and takes the slot as text, while the two signal
    // series below take the same slot as a number. Slot 55 is "55" for one and 55.0 for the
    // others.
    const std::u16string argument = platform::Utf8ToWide(std::to_string(slot));
    const double low = stock->daily.low[slot], high = stock->daily.high[slot];
    const double open = stock->daily.open[slot], close = stock->daily.close[slot];
    m_pCandleSeries->GetPoints()->Add(new CXTPChartSeriesPoint(argument.c_str(), low, high, open, close));
    // One lookup supplies both series, so the signal point and the flag point of a candle share
    // the same position.
    const stock_daily_signal_s signal = StockDailySignal(stock, slot);
    m_pSignalSeries->GetPoints()->Add(new CXTPChartSeriesPoint(static_cast<double>(slot), signal.value));
    m_pFlagSeries->GetPoints()->Add(new CXTPChartSeriesPoint(static_cast<double>(slot), signal.flag));
  }
  return 0;
}

// The analysis run of this window fills the detail list only: its chart
// step (on the window's thread) lays the daily chart out named "차트", it
// draws no statistics and posts no report.
void StockChartDlg::BuildRunSeries() { BuildDailyChart(kRunChartName); }

void StockChartDlg::DrawStatistics(const std::vector<talvoro::condition_bar_s>&,
                                   const std::vector<talvoro::eq_analyze_row_s>&) {}

int StockChartDlg::PostRunReport() { return 0; }

// The stock view (see stock_view.h): the strategy module of the PlugIn folder
// and the polling worker that keeps its display values and the market's
// prices from the quote-list pages current.
#include <platform/base/codepage.h>
#include <platform/base/systime.h>
#include <platform/fs/path.h>
#include <platform/sys/module.h>
#include <sys/stat.h>
#include <varnock/stock_quotes.h>

#include <chrono>
#include <cmath>
#include <cstddef>
#include <thread>

#include "choice_helpers.h"
#include "my_report_ctrl.h"
#include "stock_list_records.h"
#include "stock_text.h"
#include "stock_view.h"

namespace {

// Finds and loads a strategy module, feeds it the series of a stock and shows what it computes,
// while a worker thread repeats this for the whole map. RunPollingPass walks the map in short
// batches; for each stock with data RefreshStrategyValues calls CalcTradeSignal and copies the
// results into a row. Off the view's thread these rows collect in m_arStrategyRows until
// ShowPendingStrategyValues draws them there. The view's lock guards the module pointers, the map
// and the collected rows, and must be re-entrant because these methods take it again while already
// holding it. Each pass may also start a web quote refresh, which reads its pages before taking
// the lock.
constexpr char16_t kModuleFolder[] = u"PlugIn";
// Joined with a module name and the extension: the name "Abc" gives PlugIn\TQK_Abc.dll below
// m_strExeFolder, which must end in a separator because none is added.
constexpr char16_t kModulePathFormatHead[] = u"PlugIn\\TQK_";
constexpr char16_t kModuleExtension[] = u".dll";
// A polling batch visits at most this many map entries under one lock hold.
constexpr int kPollingVisitLimit = 512;

// Market-list cells of a stock's row.
constexpr int kGridRate = 40, kGridPrice = 43;
// Each number is the first cell of an indicator: the daily value goes there and the minute value
// one further, so RSI fills 45 and 46. SAR has a second minute value and fills 60 to 62. The
// watch-list numbers below follow the same pattern.
constexpr int kGridRsi = 45, kGridSto = 48, kGridMfi = 51, kGridCci = 54, kGridMacd = 57, kGridSar = 60;
// Watch-list cells of the condition-search panel.
constexpr int kWatchRsi = 15, kWatchSto = 18, kWatchMfi = 21, kWatchCci = 24, kWatchMacd = 27, kWatchSar = 30;

// Stops at a terminator or at width, whichever comes first, so a full-width field without a
// terminator is not read past its end. Null gives an empty string.
std::u16string CutText(const char16_t* text, size_t width) {
  std::u16string s;
  if (!text) return s;
  for (size_t i = 0; i < width && text[i]; ++i) s.push_back(text[i]);
  return s;
}

// The module file the loader takes for `path`: the path itself, else its
// ".dll" as ".so" (native paths).
std::string ModuleFileOf(const std::u16string& path) {
  const std::string native = platform::NativePath(path);
  struct stat st;
  // lstat looks at the entry itself, so a symbolic link counts as present even when its target is
  // gone.
  if (::lstat(native.c_str(), &st) == 0) return native;
  if (native.size() > 4) {
    std::string ext = native.substr(native.size() - 4);
    // Lowercasing just the copied ending lets ".DLL" match too, while the rest of the path keeps
    // its case.
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (ext == ".dll") return native.substr(0, native.size() - 4) + ".so";
  }
  // Neither this path nor the ".so" one has been found to exist here; a caller learns that from
  // the steps that follow.
  return native;
}

// The 1-based position of `name` in a ';' list, 0 when absent.
int PositionInList(const std::u16string& list, const std::u16string& name) {
  size_t start = 0;
  // In "AB;CD" the first round compares "AB" and moves start to 3, the second compares "CD" and
  // returns 2. After the last name start passes the list's size and ends the loop, and an empty
  // name never matches.
  for (int index = 1; start <= list.size(); ++index) {
    const size_t end = std::min(list.find(u';', start), list.size());
    if (list.compare(start, end - start, name) == 0 && !name.empty()) return index;
    start = end + 1;
  }
  return 0;
}

std::u16string TimeText(const SYSTEMTIME& t) {
  return talvoro::StockFormat("%02d:%02d:%02d", t.wHour % 100, t.wMinute % 100, t.wSecond % 100);
}

}  // namespace

// ---- the module
// ---------------------------------------------------------------------------------------------

void CStockView::ListStrategyModules(std::u16string* list, std::u16string* first) {
  // Both outputs are cleared before anything can return, so a caller never sees names of an
  // earlier scan. The folder is read just when first is given; without it list stays empty.
  if (list) list->clear();
  if (first) first->clear();
  if (!first) return;
  for (const std::u16string& name :
       talvoro::FindStrategyModules(platform::NativePath(m_strExeFolder + kModuleFolder))) {
    if (first->empty()) *first = name;
    if (list) {
      if (!list->empty()) list->push_back(u';');
      list->append(name);
    }
  }
}

// Scans the folder once and then reuses m_strModuleList, so a module file added later appears
// after the next scan, such as the one LoadStrategyModule makes for an empty name.
int CStockView::FillStrategyModuleCombo(CComboBox* combo) {
  if (!combo) return -1;
  if (m_strModuleList.empty()) {
    std::u16string first;
    ListStrategyModules(&m_strModuleList, &first);
  }
  int selected = -1;
  // m_nModuleIndex counts from 0 with -1 for none, while this call is given a position from 1 with
  // 0 for none, hence the + 1.
  GfxComboBoxResetConstraints(combo, m_strModuleList.c_str(), nullptr, m_nModuleIndex + 1, m_strModuleName.c_str(),
                              &selected, FALSE);
  return selected;
}

// An empty name picks the first module a fresh scan finds; any other name is looked up in the
// list. Returns 1 when a library was loaded and 0 otherwise.
int CStockView::LoadStrategyModule(LPCTSTR name) {
  std::u16string wanted = CutText(name, talvoro::kStrategyNameChars);
  if (wanted.empty()) {
    ListStrategyModules(&m_strModuleList, &wanted);
    m_nModuleIndex = wanted.empty() ? -1 : 0;
  } else {
    if (m_strModuleList.empty()) {
      std::u16string first;
      ListStrategyModules(&m_strModuleList, &first);
    }
    // A name that is not in the list gives position 0 and so index -1, but the load below is still
    // tried with it.
    m_nModuleIndex = PositionInList(m_strModuleList, wanted) - 1;
  }
  // A saved name is a name of the folder's files, never a path.
  if (wanted.find_first_of(u"/\\") != std::u16string::npos || wanted.find(u"..") != std::u16string::npos)
    wanted.clear();
  m_strModuleName = wanted;
  // The setting is written before the load and keeps its former value when no name is left, so an
  // empty folder does not erase the saved choice.
  if (!wanted.empty()) m_settings.cur_auto_buy_dll = wanted;
  if (wanted.empty()) {
    UnloadStrategyModule();
    return 0;
  }
  return LoadStrategyModuleFile((m_strExeFolder + kModulePathFormatHead + wanted + kModuleExtension).c_str());
}

// Clears the old module and its texts before the first check, so every failure ends with no module
// loaded and a blank title. The lock is held throughout, which keeps CalcTradeSignal from calling
// into a library that is being swapped. Returning 1 means the library loaded, not that it has
// every export.
int CStockView::LoadStrategyModuleFile(LPCTSTR path) {
  CSingleLockGuard lock(this);
  UnloadStrategyModule();
  m_szModuleName[0] = 0;
  m_szModuleVersion[0] = 0;
  m_strModuleTitle.clear();
  m_nModuleValue1 = m_nModuleValue2 = 0;
  if (!path || !path[0]) return 0;
  // Only a file of the user or root that nobody else may change is run.
  const std::string file = ModuleFileOf(path);
  if (!talvoro::StrategyModuleFileIsSafe(file)) return 0;
  HMODULE module = LoadLibraryExW(platform::Utf8ToWide(file).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!module) return 0;
  m_hStrategyModule = module;
  // A missing export leaves its pointer null, and each use tests for that: without the calc export
  // CalcTradeSignal answers -1.
  m_pfnStrategyCalc = reinterpret_cast<talvoro::strategy_calc_fn>(GetProcAddress(module, talvoro::kStrategyCalcExport));
  m_pfnStrategySetDirs =
      reinterpret_cast<talvoro::strategy_set_dirs_fn>(GetProcAddress(module, talvoro::kStrategySetDirsExport));
  m_pfnStrategyInfo = reinterpret_cast<talvoro::strategy_info_fn>(GetProcAddress(module, talvoro::kStrategyInfoExport));
  m_pfnStrategyClose =
      reinterpret_cast<talvoro::strategy_close_fn>(GetProcAddress(module, talvoro::kStrategyCloseExport));
  // The folders are handed over before the info call, so the module already knows them when it
  // describes itself.
  if (m_pfnStrategySetDirs) {
    const std::u16string logFolder = m_strExeFolder + u"logs\\";
    m_pfnStrategySetDirs(m_strExeFolder.c_str(), logFolder.c_str());
  }
  if (m_pfnStrategyInfo) {
    constexpr int n = talvoro::kStrategyInfoChars;
    std::fill_n(m_szModuleName, n, u'\0');
    std::fill_n(m_szModuleVersion, n, u'\0');
    std::fill_n(m_szModuleTextA, n, u'\0');
    std::fill_n(m_szModuleTextB, n, u'\0');
    std::fill_n(m_szModuleTextC, n, u'\0');
    // These two only give the call somewhere to write; their values are dropped when the block
    // ends.
    int32_t value3 = 0, value4 = 0;
    m_pfnStrategyInfo(m_szModuleName, &m_nModuleValue1, m_szModuleTextA, &m_nModuleValue2, &value3, m_szModuleVersion,
                      m_szModuleTextB, m_szModuleTextC, &value4);
    // The module's texts end inside their buffers whatever it wrote.
    for (char16_t* text : {m_szModuleName, m_szModuleVersion, m_szModuleTextA, m_szModuleTextB, m_szModuleTextC})
      text[n - 1] = 0;
    // With name "Abc", text "x" and version "1.2" the title reads "Abc(x) - 1.2". The buffers must
    // be terminated by the loop above first.
    m_strModuleTitle = std::u16string(m_szModuleName) + u"(" + m_szModuleTextA + u") - " + m_szModuleVersion;
  }
  return 1;
}

// The function pointers lead into the library's code, so they are cleared under the same lock that
// frees it. The module's close export is not called here.
void CStockView::UnloadStrategyModule() {
  CSingleLockGuard lock(this);
  if (m_hStrategyModule) FreeLibrary(m_hStrategyModule);
  m_hStrategyModule = nullptr;
  m_pfnStrategyCalc = nullptr;
  m_pfnStrategySetDirs = nullptr;
  m_pfnStrategyInfo = nullptr;
  m_pfnStrategyClose = nullptr;
}

// Lets the module close down but leaves it loaded. It has to run before UnloadStrategyModule,
// after which the pointer is null and this does nothing.
void CStockView::CloseStrategyModule() {
  CSingleLockGuard lock(this);
  if (m_hStrategyModule && m_pfnStrategyClose) m_pfnStrategyClose();
}

// Runs the module's calculation under the lock, so the library cannot be unloaded in the middle of
// a call. Returns -1 without a module or calc export, otherwise whatever the module returned,
// which may be -1 as well.
int CStockView::CalcTradeSignal(int mode, BOOL hasMonitorType, Stock_s* stock, LPCTSTR code, LPCTSTR name,
                                talvoro::strategy_call_s& call) {
  CSingleLockGuard lock(this);
  if (!m_hStrategyModule || !m_pfnStrategyCalc) return -1;
  // Code and name given by the caller win; the stock's own fill in for a null one.
  if (!code && stock) code = stock->code;
  if (!name && stock) name = stock->name;
  // The indicator settings of the options, from analyze_type on.
  const void* settings = reinterpret_cast<const char*>(&m_stockOption) + offsetof(stock_option_s, analyze_type);
  const talvoro::strategy_series_s& d = call.daily;
  const talvoro::strategy_series_s& m = call.minute;
  const talvoro::strategy_series_s& t = call.third;
  // The arguments are matched by position alone. Many neighbours share a type, such as the open,
  // close, low and high series, so the compiler would not notice two of them swapped.
  const int32_t result = m_pfnStrategyCalc(
      call.value1, talvoro::StrategyFlags(mode, hasMonitorType != FALSE), code, name, settings, d.count, d.open,
      d.close, d.low, d.high, d.volume, m.count, m_stockOption.minute_price_gap, m.open, m.close, m.low, m.high,
      m.volume, t.count, m_stockOption.minute_price_gap2, t.open, t.close, t.low, t.high, t.volume, call.price,
      call.rate, call.day_volume, call.view_value1, call.view_value2, call.buy1[0], call.buy1[1], call.buy1[2],
      call.buy1[3], call.buy1[4], call.out1, call.buy2[0], call.buy2[1], call.buy2[2], call.buy2[3], call.buy2[4],
      call.out2, m_stockOption.split_buy_money, call.worker_value, m_stockOption.auto_buy_time_gap,
      talvoro::kStrategySeriesCapacity, call.strategy_area, call.out3, call.out4, call.arg50, call.arg51);
  // What the module wrote is used as it is, except values that are no
  // numbers at all: those read 0.
  if (stock) talvoro::SanitizeStrategyResults(stock);
  for (double* out : {call.out1, call.out2})
    if (out && !std::isfinite(*out)) *out = 0;
  return result;
}

// ---- display values
// -----------------------------------------------------------------------------------------

int CStockView::RefreshStrategyValues(Stock_s* stock, intptr_t value2, int32_t value1) {
  if (!stock) return 0;
  strategy_row_s row;
  int result;
  {
    CSingleLockGuard lock(this);
    talvoro::strategy_call_s call = talvoro::StrategyCallOfStock(stock);
    call.value1 = value1;
    call.arg51 = value2;
    int32_t out3 = 0, out5 = 0;
    call.out3 = &out3;
    call.out4 = &row.match;
    call.arg50 = &out5;
    result = CalcTradeSignal(3, stock->monitor.monitor_type != 0, stock, nullptr, nullptr, call);
    // Without a module the cells stay as they are.
    if (result == -1 && !m_pfnStrategyCalc) return result;
    row.stock = stock;
    row.code = stock->code;
    row.price = stock->price;
    row.rate = stock->rate;
    row.values = talvoro::StrategyValuesOf(stock);
    // A worker must not touch the grids, so it leaves the row here. Queuing posts nothing by
    // itself: RunPollingPass posts one job for all rows.
    if (!platform::ui::IsUiThread()) {
      m_arStrategyRows.push_back(std::move(row));
      return result;
    }
  }
  SYSTEMTIME now{};
  GetLocalTime(&now);
  ShowStrategyValues(row, TimeText(now), TRUE);
  return result;
}

// Writes to grid rows and the dialog, so it belongs on the view's thread. The price and rate come
// from the row's copy, not from the stock. With redraw FALSE the caller repaints the market list
// once after its last row.
void CStockView::ShowStrategyValues(const strategy_row_s& r, const std::u16string& timeText, BOOL redraw) {
  Stock_s* stock = r.stock;
  if (!stock) return;
  const talvoro::strategy_values_s& v = r.values;
  if (auto* grid = static_cast<CMyReportRecordBase*>(stock->grid_row)) {
    grid->SetNumberValue(kGridPrice, r.price);
    grid->SetNumberValue(kGridRate, r.rate);
    const std::pair<int, double> cells[] = {
        {kGridMfi, v.mfi_daily},      {kGridMfi + 1, v.mfi_minute},   {kGridRsi, v.rsi_daily},
        {kGridRsi + 1, v.rsi_minute}, {kGridSto, v.stoch_daily},      {kGridSto + 1, v.stoch_minute},
        {kGridMacd, v.macd_daily},    {kGridMacd + 1, v.macd_minute}, {kGridCci, v.cci_daily},
        {kGridCci + 1, v.cci_minute}, {kGridSar, v.sar_daily},        {kGridSar + 1, v.sar_minute},
        {kGridSar + 2, v.sar_minute2}};
    for (const auto& [cell, value] : cells) grid->SetNumberValue(cell, value);
    if (redraw) m_wndMarketList.RedrawControl();
  }
  if (auto* watch = static_cast<CMyReportRecordBase*>(stock->watch_row)) {
    const std::pair<int, double> cells[] = {
        {kWatchMfi, v.mfi_daily},      {kWatchMfi + 1, v.mfi_minute},   {kWatchRsi, v.rsi_daily},
        {kWatchRsi + 1, v.rsi_minute}, {kWatchSto, v.stoch_daily},      {kWatchSto + 1, v.stoch_minute},
        {kWatchMacd, v.macd_daily},    {kWatchMacd + 1, v.macd_minute}, {kWatchCci, v.cci_daily},
        {kWatchCci + 1, v.cci_minute}, {kWatchSar, v.sar_daily},        {kWatchSar + 1, v.sar_minute},
        {kWatchSar + 2, v.sar_minute2}};
    for (const auto& [cell, value] : cells) watch->SetNumberValue(cell, value);
  }
  if (m_pRealAddDlg) {
    if (r.match) {
      // The order of these ten values is what UpdateStockRow receives by index, a daily value
      // followed by its minute value for each indicator.
      const double values[10] = {v.rsi_daily,  v.rsi_minute, v.stoch_daily, v.stoch_minute, v.mfi_daily,
                                 v.mfi_minute, v.cci_daily,  v.cci_minute,  v.macd_daily,   v.macd_minute};
      m_pRealAddDlg->UpdateStockRow(stock, values, timeText, redraw);
    } else {
      m_pRealAddDlg->ResetStockRow(stock, v.rsi_daily, v.stoch_minute, v.mfi_daily, v.cci_daily, v.macd_summary);
    }
  }
}

// Takes all queued rows in one swap and clears the posted flag under the same lock, so a row
// queued from then on gets a job of its own.
void CStockView::ShowPendingStrategyValues() {
  std::vector<strategy_row_s> rows;
  {
    CSingleLockGuard lock(this);
    rows.swap(m_arStrategyRows);
    m_bStrategyRowsPosted = false;
  }
  if (rows.empty()) return;
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const std::u16string timeText = TimeText(now);
  // Held across the whole loop, so a stock found in the map by the check below cannot leave it
  // before its row is drawn.
  CSingleLockGuard lock(this);
  for (const strategy_row_s& row : rows) {
    // A stock that left the map since is not shown.
    if (m_stocks.FindStock(row.code.c_str(), false, false) != row.stock) continue;
    ShowStrategyValues(row, timeText, FALSE);
  }
  m_wndMarketList.RedrawControl();
}

// ---- the polling worker
// -------------------------------------------------------------------------------------

int CStockView::RunPollingPass(uint32_t now) {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  int refreshed = 0;
  int codeCount = 0;
  std::u16string resume;  // the last key of the previous batch
  bool more = true;
  while (more) {
    CSingleLockGuard lock(this);
    const auto start = std::chrono::steady_clock::now();
    StockMap& map = m_stocks.Main();
    // An iterator could become invalid while the lock is free, so the walk continues by key. After
    // a batch ending at key "B" it goes on with the first key above "B", even if "B" has been
    // removed meanwhile.
    auto it = resume.empty() ? map.begin() : map.upper_bound(resume.c_str());
    int visited = 0, done = 0;
    for (; it != map.end() && visited < kPollingVisitLimit && done < talvoro::kPollingBatch; ++it, ++visited) {
      Stock_s* stock = it->second;
      // Stocks without minute and daily data count as visited but not as done, so a long run of
      // them still ends the batch.
      if (!stock || (stock->minute_count <= 0 && stock->daily_count <= 0)) continue;
      // The address of the local time travels as an integer and is valid only while this pass
      // runs.
      RefreshStrategyValues(stock, reinterpret_cast<intptr_t>(&local), 1);
      ++done;
    }
    refreshed += done;
    if (it == map.end()) {
      more = false;
    } else {
      // Steps back to the last visited entry. At least one was visited, since otherwise the
      // iterator would have been at the end.
      --it;
      resume = it->first;
    }
    codeCount = m_requests.m_nCodeCount;
    const int64_t held =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    if (held > m_llPollingLockMaxUs) m_llPollingLockMaxUs = held;
  }
  {
    // The values of the pass go to the view's thread in one job.
    CSingleLockGuard lock(this);
    if (!m_arStrategyRows.empty() && !m_bStrategyRowsPosted) {
      m_bStrategyRowsPosted = true;
      RunOnViewThread([this] { ShowPendingStrategyValues(); });
    }
  }
  ++m_nPollingPasses;
  if (talvoro::WebRefreshDue(now, m_dwLastWebRefresh, m_nWebRefreshes > 0, codeCount)) RefreshWebQuotes(TRUE);
  return refreshed;
}

// Returns 0 when web prices are off or another refresh is running, else the result of applying the
// pages.
int CStockView::RefreshWebQuotes(BOOL refreshGrid) {
  if (!m_stockOption.web_price_on) return 0;
  bool idle = false;
  // Test and set happen in one atomic step, so of two threads arriving together one goes on and
  // the other leaves.
  if (!m_bWebRefreshRunning.compare_exchange_strong(idle, true)) return 0;
  // Stamped before the download, so the next refresh is timed from the start of this one, however
  // long it takes or however it ends.
  m_dwLastWebRefresh = GetTickCount();
  ++m_nWebRefreshes;
  // Both pages are read before the map is locked.
  StockQuotePages* pages = GfxFetchStockPricePages(m_pLoginInfo);
  SYSTEMTIME time{};
  char16_t text[21] = {};
  int result = 0;
  std::u16string caption;
  {
    CSingleLockGuard lock(this);
    const auto start = std::chrono::steady_clock::now();
    unsigned char shifted = 0;
    result = GfxApplyStockPricePages(pages, nullptr, &m_stocks.Main(), &time, text, &m_dKospi, &m_dKospiRate,
                                     &m_dKosdaq, &m_dKosdaqRate, m_nQuoteHistory, &m_nQuoteHistory, &shifted, nullptr);
    text[20] = 0;
    std::copy_n(text, 21, m_szQuoteTime);
    caption =
        talvoro::NextMarketCaption(&m_marketCaption, time, text, m_dKospi, m_dKospiRate, m_dKosdaq, m_dKosdaqRate);
    const int64_t held =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    if (held > m_llPollingLockMaxUs) m_llPollingLockMaxUs = held;
  }
  GfxFreeStockPricePages(pages);
  if (refreshGrid && result > 0) RunOnViewThread([this] { RefreshMarketGridQuotes(); });
  // Cleared after the pages are freed, so another refresh cannot start while this one still uses
  // them.
  m_bWebRefreshRunning = false;
  // The caption is captured by value because the job may run after this method has returned.
  if (!caption.empty()) RunOnViewThread([this, caption] { SetMarketCaption(caption); });
  return result;
}

// The refresh bit is worked out at each call from the running flag and not stored in
// m_dwHoldingsBusy.
uint32_t CStockView::BusyWord() const {
  return m_requests.m_dwHoldingsBusy | (m_bWebRefreshRunning ? talvoro::kBusyWebRefresh : 0u);
}

void CStockView::SetMarketCaption(const std::u16string& caption) {
  // Kept even when the tab window does not exist yet, so the text is not lost.
  m_strMarketCaption = caption;
  if (!m_wndListTab.m_hWnd) return;
  if (CXTPTabManagerItem* item = m_wndListTab.GetItem(0)) item->SetCaption(caption.c_str());
}

// A second call does nothing while a thread object exists. The flag is set before the thread
// starts, or the loop could see it false and end at once.
void CStockView::StartPollingWorker() {
  if (m_pPollingThread) return;
  m_bPollingRun = true;
  m_pPollingThread = std::make_unique<std::thread>([this] { RunPollingLoop(); });
}

// Waits for the running pass to finish. The caller must not hold the view's lock, since the pass
// needs it and the join would then never return, and must not be the worker itself.
void CStockView::StopPollingWorker() {
  m_bPollingRun = false;
  if (!m_pPollingThread) return;
  // The loop looks at its flag every 100 ms.
  if (m_pPollingThread->joinable()) m_pPollingThread->join();
  m_pPollingThread.reset();
}

void CStockView::RunPollingLoop() {
  while (m_bPollingRun) {
    RunPollingPass(GetTickCount());
    // Sleeping in small steps lets a stop request take effect without waiting out the full pause.
    for (uint32_t waited = 0; waited < talvoro::kPollingSleepMs && m_bPollingRun; waited += talvoro::kPollingStepMs)
      std::this_thread::sleep_for(std::chrono::milliseconds(talvoro::kPollingStepMs));
  }
}

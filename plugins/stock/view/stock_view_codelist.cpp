// The code-list worker and its upload, the chart-image and file-upload
// workers' switches, and timer 13.
#include <curl/curl.h>
#include <varnock/stock_records.h>

#include <cstdio>
#include <string>
#include <vector>

#include "http_form.h"
#include "platform/base/codepage.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "platform/sys/profile.h"
#include "platform/ui/msgbox.h"
#include "stock_view.h"
#include "stock_view_settings.h"
#include "stock_web_query.h"

namespace {

constexpr UINT_PTR kTimer13 = 13;
constexpr UINT kTimer13PeriodMs = 1000;
constexpr int kCodeListBatch = 100;
constexpr int kCodeListTimeoutMs = 5000;
constexpr int kChartImageTimeoutMs = 5000;
// The address of a stock's chart image ("%s" takes the code); none by default.
constexpr char16_t kChartImageUrlKey[] = u"Stock-ChartImageUrl";
// The entry text of one post never grows past this many characters.
constexpr size_t kCodeListTextChars = 3000000;

bool Ask(HWND owner, const char16_t* text) {
  return MessageBox(owner, text, u"QUESTION", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

std::string U8(std::u16string_view text) { return platform::WideToUtf8(text); }

// One stock's code-list entry (UTF-8): market text, market character,
// nation, symbol, code, exchange suffix, name (trimmed on the right), price
// and change rate.
std::string CodeListEntry(const Stock_s& stock) {
  std::u16string name = stock.name ? stock.name : u"";
  while (!name.empty() && (name.back() == u' ' || name.back() == u'\t' || name.back() == u'\r' || name.back() == u'\n'))
    name.pop_back();
  const char market = stock.market ? stock.market : ' ';
  const std::string head = std::string(StockFieldText(stock.exchange_market)) + ":" + market + ":" +
                           std::string(StockFieldText(stock.nation)) + ":" + std::string(StockFieldText(stock.symbol)) +
                           ":" + U8(StockFieldText(stock.code)) + ":" + std::string(StockFieldText(stock.code_suffix)) +
                           ":" + U8(name);
  char numbers[96];
  std::snprintf(numbers, sizeof numbers, ":%.6f:%.3f;", static_cast<double>(stock.price),
                static_cast<double>(stock.rate));
  return head + numbers;
}

// A code fit for a file name: letters and digits only.
bool IsPlainCode(const std::string& code) {
  if (code.empty()) return false;
  for (char c : code)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  return true;
}

}  // namespace

// ---- the switches

void CStockView::ToggleCodeListWorker(BOOL ask) {
  if (m_bCodeListRun) {
    if (ask && !Ask(m_hWnd, u"Stop Thread?\n\nStop?")) return;
    // The worker looks at its flag between two stocks; the switch waits
    // for the stock in hand to be done.
    m_bCodeListStop = 1;
    if (m_codeListWorker.joinable()) m_codeListWorker.join();
    m_bCodeListRun = 0;
    return;
  }
  if (ask && !Ask(m_hWnd, u"종목 코드를 업데이트 할까요 ?")) return;
  if (m_codeListWorker.joinable()) m_codeListWorker.join();  // the last pass, ended by itself
  m_bCodeListStop = 0;
  m_bCodeListRun = 1;
  m_codeListWorker = std::thread([this] {
    UploadCodeList();
    m_bCodeListRun = 0;
  });
}

void CStockView::ToggleChartImageWorker(int mode) {
  if (m_bChartImageRun) {
    m_bChartImageRun = 0;
    if (m_chartImageWorker.joinable()) m_chartImageWorker.join();
    return;
  }
  if (m_chartImageWorker.joinable()) m_chartImageWorker.join();
  if (m_strChartImageUrl.empty())
    m_strChartImageUrl = platform::AppProfile().GetProfileString(STOCK_PROFILE_SECTION, kChartImageUrlKey, u"");
  m_nChartImageModeBits |= mode;
  m_nChartImageMode = mode;
  m_bChartImageRun = 1;
  m_chartImageWorker = std::thread([this] {
    FetchChartImages(3);
    m_bChartImageRun = 0;
    SetThreadEnded();
  });
}

void CStockView::ToggleUploadWorker(BOOL confirm) {
  // The file-upload worker is the view's polling loop; a stop sets its flag
  // and waits for it to end its step.
  if (m_bUploadWorkerRunning) {
    if (confirm && !Ask(m_hWnd, u"Stop Upload files?\n\nStop?")) return;
    StopPollingWorker();
    m_bUploadWorkerRunning = 0;
    return;
  }
  if (confirm && !Ask(m_hWnd, u"Start Upload files?")) return;
  StartPollingWorker();
  m_bUploadWorkerRunning = 1;
}

void CStockView::StopViewWorkers() {
  m_bCodeListStop = 1;
  if (m_codeListWorker.joinable()) m_codeListWorker.join();
  m_bCodeListRun = 0;
  m_bChartImageRun = 0;
  if (m_chartImageWorker.joinable()) m_chartImageWorker.join();
}

void CStockView::ArmTimer13() {
  if (m_nTimer13 || m_nFavoritesSyncs > 0) return;
  m_nTimer13 = SetTimer(kTimer13, kTimer13PeriodMs, nullptr);
  if (m_nTimer13) ++m_nTimer13Runs;
}

// ---- the chart images

int CStockView::FetchChartImages(int mode) {
  (void)mode;
  // Without an address of the chart images there is nothing to fetch.
  if (m_strChartImageUrl.empty() || m_strExeFolder.empty()) return 0;
  std::vector<std::string> codes;
  {
    CSingleLockGuard lock(this);
    m_stocks.ForEachStock([&codes](Stock_s* stock) {
      if (stock) codes.push_back(U8(StockFieldText(stock->code)));
    });
  }
  const std::u16string folder = m_strExeFolder + u"temp\\chart\\";
  CreateDirectoryW((m_strExeFolder + u"temp").c_str(), nullptr);
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::string templ = U8(m_strChartImageUrl);
  CURL* curl = curl_easy_init();
  if (!curl) return 0;
  int fetched = 0;
  for (const std::string& code : codes) {
    if (!m_bChartImageRun || !m_bRunning) break;
    if (!IsPlainCode(code)) continue;
    std::string url = templ;
    const size_t at = url.find("%s");
    if (at != std::string::npos) url.replace(at, 2, code);
    std::string image;
    int status = -1;
    if (!WebGet(curl, url, kChartImageTimeoutMs, talvoro::kWebApiAgent, &image, &status) || image.empty()) continue;
    const std::string path = platform::NativePath(folder + platform::Utf8ToWide(code) + u".img");
    if (platform::WriteFileAtomically(path, image.data(), image.size())) ++fetched;
  }
  curl_easy_cleanup(curl);
  return fetched;
}

// ---- the code-list upload

int CStockView::UploadCodeList() {
  if (!m_bRunning) return 0;
  std::vector<Stock_s*> stocks;
  {
    CSingleLockGuard lock(this);
    m_stocks.ForEachStock([&stocks](Stock_s* stock) {
      if (stock) stocks.push_back(stock);
    });
  }
  CURL* curl = curl_easy_init();
  if (!curl) return 0;
  int result = 0;
  if (!stocks.empty()) {
    WriteTradeLogForRecord(54, nullptr, u"CODE.저장", u"", u"", 1, m_requests.m_bPriceSimulation, 34120);
    const std::string url = WebApiUrl(u"stock/code_up");
    std::string entries;
    int count = 0;
    const auto post = [&] {
      if (!url.empty()) {
        curl_mime* form = curl_mime_init(curl);
        AddServerFormFields(form, "json");
        CURL_MIMEADD_INT(form, "cnt", count);
        CURL_MIMEADD_INT(form, "op", 5);
        CURL_MIMEADD_INT(form, "mkt", 1);
        CURL_MIMEADD_TEXTA(form, "codenames", entries.c_str(), FALSE);
        std::string reply;
        int status = -1;
        if (WebPostForm(curl, url, form, kCodeListTimeoutMs, &reply, &status) && status == 200 && !reply.empty())
          result = static_cast<int>(talvoro::ReadReplyInt(reply, "cnt", result));
      }
      entries.clear();
      count = 0;
    };
    // The pass ends between two stocks when the switch asks it to stop.
    for (Stock_s* stock : stocks) {
      if (m_bCodeListStop || !m_bRunning) break;
      std::string first, second, suffix;
      {
        CSingleLockGuard lock(this);
        BuildStockInfoPageUrls(stock, &first, &second, &suffix);
      }
      if (!first.empty()) {
        std::string page;
        int status = -1;
        const bool firstMatch = WebGet(curl, first, kCodeListTimeoutMs, talvoro::kWebApiAgent, &page, &status) &&
                                IsStockInfoPage(page.data(), page.size());
        bool secondMatch = false;
        if (!firstMatch && !second.empty()) {
          page.clear();
          secondMatch = WebGet(curl, second, kCodeListTimeoutMs, talvoro::kWebApiAgent, &page, &status) &&
                        IsStockInfoPage(page.data(), page.size());
        }
        if (firstMatch || secondMatch) {
          CSingleLockGuard lock(this);
          std::snprintf(stock->code_suffix, sizeof stock->code_suffix, "%s", firstMatch ? suffix.c_str() : "");
        }
      }
      std::string entry;
      {
        CSingleLockGuard lock(this);
        entry = CodeListEntry(*stock);
      }
      if (entries.size() + entry.size() > kCodeListTextChars && count > 0) post();
      entries += entry;
      if (++count >= kCodeListBatch) post();
    }
    if (count > 0 && !m_bCodeListStop) post();
  }
  curl_easy_cleanup(curl);
  return result;
}

// The code-list upload against the web-API stand-in: the posts of 100, the
// exchange suffixes from the quote pages, the trade-log line, the worker's
// stop between two stocks; and timer 13's arming.
#include <gtest/gtest.h>
#include <unistd.h>
#include <varnock/stock_records.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../../dialogs/tests/cafe_dlg_fixture.h"
#include "message_boxes.h"
#include "platform/base/codepage.h"
#include "stock_pages.h"

namespace {

using namespace talvoro_test;
using korvath::testing::RecordedRequest;
using korvath::testing::Reply;

// The program's paths use backslashes, which are ordinary characters in a file name here, so they
// are turned into slashes before opening. A missing file gives an empty string.
std::string ReadText(const std::u16string& systemPath) {
  std::string path = platform::WideToUtf8(systemPath);
  for (char& c : path)
    if (c == '\\') c = '/';
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class StockViewCodeListTest : public CafeDlgTest {
 protected:
  void SetUp() override {
    CafeDlgTest::SetUp();
    LogInUser(42);
    // Quote pages on the stand-in: the code (domestic) or symbol and suffix
    // (overseas) in the path.
    view_->m_strInfoUrlDomestic = platform::Utf8ToWide(api_.url("/quote/%s"));
    view_->m_strInfoUrlOverseas1 = platform::Utf8ToWide(api_.url("/worldstock/stock/%s%hs%hs/total"));
    // Both overseas addresses lead to the same page, so one route answers whichever of them is
    // used.
    view_->m_strInfoUrlOverseas2 = view_->m_strInfoUrlOverseas1;
    api_.AddHandler("stock/code_up", korvath::testing::CodeUpEchoHandler());
  }
  // Tops the view's stocks up to `count` ("9xxxxx" codes).
  void StocksUpTo(size_t count) {
    // The loop looks at the stock count and not at n, so stocks the view already holds are
    // included. A list that is already long enough is left alone.
    for (int n = 900000; view_->m_stocks.StockCount() < count; ++n) {
      const std::u16string code = platform::Utf8ToWide(std::to_string(n));
      view_->m_stocks.AddStock(code.c_str());
    }
  }
  std::vector<RecordedRequest> Posts() const { return api_.RequestsTo("stock/code_up"); }
};

TEST_F(StockViewCodeListTest, TwoHundredFiftyStocksGoInPostsOfAHundred) {
  // More stocks than this at the start would make the expected 100 + 100 + 50 wrong.
  ASSERT_LE(view_->m_stocks.StockCount(), 250u);
  StocksUpTo(250);
  EXPECT_EQ(view_->UploadCodeList(), 50);  // the last post's count
  const auto posts = Posts();
  ASSERT_EQ(posts.size(), 3u);
  const char* counts[] = {"100", "100", "50"};
  for (size_t i = 0; i < posts.size(); ++i) {
    const RecordedRequest& post = posts[i];
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.Field("cnt").value_or(""), counts[i]);
    const std::string entries = post.Field("codenames").value_or("");
    size_t semicolons = 0;
    // Each entry ends with a semicolon, so their number must equal the cnt sent with them.
    for (char c : entries) semicolons += c == ';';
    EXPECT_EQ(std::to_string(semicolons), counts[i]);
    EXPECT_EQ(post.Header("User-Agent").value_or(""), "TARVEL-PC-AGENT-TOOL-by HTTP");
    // The common fields first, then cnt, op, mkt and the entries.
    std::vector<std::string> names;
    for (const auto& part : post.parts) names.push_back(part.name);
    // Guards the range below: names.end() - 4 would lie before the start of a shorter list.
    ASSERT_GE(names.size(), 5u);
    EXPECT_EQ(names.front(), "rsp");
    EXPECT_EQ(std::vector<std::string>(names.end() - 4, names.end()),
              (std::vector<std::string>{"cnt", "op", "mkt", "codenames"}));
    EXPECT_EQ(post.Field("op").value_or(""), "5");
    EXPECT_EQ(post.Field("mkt").value_or(""), "1");
    EXPECT_EQ(post.Field("tk").value_or(""), "tok");
  }
  // Every stock's quote page was asked for once.
  EXPECT_EQ(api_.RequestsTo("/quote/").size(), 250u);
  const std::string log = ReadText(view_->m_tradeLogFile.Path());
  EXPECT_NE(log.find("CODE.저장"), std::string::npos);
  // The upload closes the log when it is done, which is also why the text could be read whole
  // above.
  EXPECT_FALSE(view_->m_tradeLogFile.IsOpen());
}

// A page with the generic title means that the symbol was not found. AAPL.Q gives that, so the
// page without a suffix is tried, matches, and the stored ".Q" is cleared. TSLA.K matches at once,
// so ".K" is stored and the plain page is never asked for.
TEST_F(StockViewCodeListTest, SuffixesFromTheFirstOrTheSecondPage) {
  Stock_s* nasdaq = view_->m_stocks.AddStock(u"ZAAPL");
  nasdaq->market = 'N';
  std::snprintf(nasdaq->alt_text, sizeof nasdaq->alt_text, "AAPL");
  std::snprintf(nasdaq->code_suffix, sizeof nasdaq->code_suffix, ".Q");
  std::snprintf(nasdaq->symbol, sizeof nasdaq->symbol, "AAPL");
  std::snprintf(nasdaq->nation, sizeof nasdaq->nation, "USA");
  std::snprintf(nasdaq->exchange_market, sizeof nasdaq->exchange_market, "NSQ");
  nasdaq->price = 190.5;
  nasdaq->rate = -1.25;
  Stock_s* other = view_->m_stocks.AddStock(u"ZTSLA");
  other->market = 'D';
  std::snprintf(other->alt_text, sizeof other->alt_text, "TSLA");
  const std::string generic = platform::WideToUtf8(view_->m_strInfoPageGenericTitle);
  api_.AddRoute("worldstock/stock/AAPL/total", korvath::testing::QuotePageReply("Apple Inc. - AAPL"));
  api_.AddRoute("worldstock/stock/AAPL.Q/total", korvath::testing::QuotePageReply(generic));
  api_.AddRoute("worldstock/stock/TSLA.K/total", korvath::testing::QuotePageReply("Tesla - TSLA"));
  view_->UploadCodeList();
  EXPECT_STREQ(nasdaq->code_suffix, "");
  EXPECT_STREQ(other->code_suffix, ".K");
  EXPECT_EQ(api_.RequestsTo("worldstock/stock/AAPL.Q/total").size(), 1u);
  EXPECT_EQ(api_.RequestsTo("worldstock/stock/AAPL/total").size(), 1u);
  EXPECT_TRUE(api_.RequestsTo("worldstock/stock/TSLA/total").empty());  // the first page matched
  std::string entries;
  for (const auto& post : Posts()) entries += post.Field("codenames").value_or("");
  // The empty field after the code is the cleared suffix; price and rate are written with six and
  // three decimals. The next check shows ".K" in the same place.
  EXPECT_NE(entries.find("NSQ:N:USA:AAPL:ZAAPL:::190.500000:-1.250;"), std::string::npos) << entries;
  EXPECT_NE(entries.find(":D:::ZTSLA:.K::0.000000:0.000;"), std::string::npos);
}

// Built on the plain view fixture because the test needs a view without stocks, which it checks
// before going on.
class StockViewCodeListEmptyTest : public StockViewTest {};

TEST_F(StockViewCodeListEmptyTest, NoStocksWriteNoLineAndPostNothing) {
  korvath::testing::WebApiStandIn api;
  ASSERT_TRUE(api.Start()) << api.last_error();
  CStockView* view = OpenView();
  ASSERT_NE(view, nullptr);
  ScopedWebApiBase base(view, api.base_url());
  ASSERT_EQ(view->m_stocks.StockCount(), 0u);
  // Closing writes out what is still buffered, so the text read as "before" is complete. The path
  // may still be empty, which counts as an empty log.
  view->CloseLogFiles();
  const std::u16string log = view->m_tradeLogFile.Path();
  const std::string before = log.empty() ? std::string() : ReadText(log);
  EXPECT_EQ(view->UploadCodeList(), 0);
  EXPECT_EQ(api.request_count(), 0u);
  const std::u16string after = view->m_tradeLogFile.Path();
  EXPECT_EQ(after.empty() ? std::string() : ReadText(after), before);
}

// At 300 ms a page, the 60 stocks would take 18 seconds, so the stop arrives while the first page
// is still being answered.
TEST_F(StockViewCodeListTest, AStopEndsTheWorkerBetweenTwoStocks) {
  StocksUpTo(60);
  Reply slow = korvath::testing::QuotePageReply("");
  slow.delay = std::chrono::milliseconds(300);
  api_.AddRoute("/quote/", slow);
  korvath::testing::MessageBoxes boxes;
  view_->ToggleCodeListWorker(TRUE);
  ASSERT_EQ(boxes.Last(), u"종목 코드를 업데이트 할까요 ?");
  EXPECT_EQ(boxes.LastCaption(), u"QUESTION");
  // Without this wait the stop could come before the worker asked for its first page, and the
  // count of one below would not hold.
  ASSERT_TRUE(api_.WaitForRequests(1, std::chrono::seconds(5)));
  EXPECT_EQ(view_->m_bCodeListRun, 1);
  view_->ToggleCodeListWorker(TRUE);  // asks, stops and waits for the stock in hand
  EXPECT_EQ(boxes.Last(), u"Stop Thread?\n\nStop?");
  EXPECT_EQ(view_->m_bCodeListRun, 0);
  EXPECT_FALSE(view_->m_codeListWorker.joinable());
  // The toggle has joined the worker, so this number is final: the page in hand was finished and
  // no second one begun. Nothing was posted, as neither a hundred stocks nor the end of the list
  // was reached.
  const size_t pages = api_.RequestsTo("/quote/").size();
  EXPECT_EQ(pages, 1u);
  EXPECT_TRUE(Posts().empty());
  // Declined: no worker.
  boxes.answers = {IDNO};
  view_->ToggleCodeListWorker(TRUE);
  EXPECT_FALSE(view_->m_codeListWorker.joinable());
  EXPECT_EQ(api_.RequestsTo("/quote/").size(), pages);
}

// A thread that has run to its end stays joinable until someone joins it, and assigning a new
// thread over it would end the program. Starting again must therefore join first, and so must
// StopViewWorkers.
TEST_F(StockViewCodeListTest, AWorkerThatEndedByItselfIsJoinedAndStartsAgain) {
  StocksUpTo(3);
  api_.AddRoute("/quote/", korvath::testing::QuotePageReply(""));
  view_->ToggleCodeListWorker(FALSE);
  ASSERT_TRUE(api_.WaitForRequests(1, std::chrono::seconds(5)));
  // Polls in real time for at most 500 x 10 ms = 5 seconds.
  for (int i = 0; i < 500 && view_->m_bCodeListRun; ++i) usleep(10000);
  ASSERT_EQ(view_->m_bCodeListRun, 0);
  EXPECT_EQ(Posts().size(), 1u);
  view_->ToggleCodeListWorker(FALSE);  // not running: a second pass
  for (int i = 0; i < 500 && view_->m_bCodeListRun; ++i) usleep(10000);
  EXPECT_EQ(view_->m_bCodeListRun, 0);
  EXPECT_EQ(Posts().size(), 2u);
  view_->StopViewWorkers();
  EXPECT_FALSE(view_->m_codeListWorker.joinable());
}

TEST_F(StockViewCodeListTest, ChartImagesOnlyWithAnAddressAndTheWorkerStopsBetweenStocks) {
  StocksUpTo(3);
  EXPECT_EQ(view_->FetchChartImages(3), 0);  // no address by default
  EXPECT_EQ(api_.request_count(), 0u);
  view_->m_strChartImageUrl = platform::Utf8ToWide(api_.url("/chart/%s.png"));
  api_.AddRoute("/chart/", korvath::testing::ChartImageReply());
  view_->ToggleChartImageWorker(1);
  for (int i = 0; i < 500 && view_->m_bChartImageRun; ++i) usleep(10000);
  ASSERT_EQ(view_->m_bChartImageRun, 0);
  EXPECT_EQ(api_.RequestsTo("/chart/").size(), 3u);
  // Each image is saved under the stock's code; 900000 is the first one StocksUpTo adds.
  const std::string saved = ReadText(view_->m_strExeFolder + u"temp\\chart\\900000.img");
  EXPECT_EQ(saved, korvath::testing::ChartImageJpeg());
  // A slow page: the stop waits for the stock in hand only.
  Reply slow = korvath::testing::ChartImageReply();
  slow.delay = std::chrono::milliseconds(300);
  api_.AddRoute("/chart/", slow);
  // Forgets the three pages of the first pass, so that the count at the end is that of the slow
  // worker alone.
  api_.ClearRequests();
  view_->ToggleChartImageWorker(2);  // the ended worker is joined, a new one starts
  // Mode bits are kept from one start to the next: 1 | 2 = 3.
  EXPECT_EQ(view_->m_nChartImageModeBits, 3);
  ASSERT_TRUE(api_.WaitForRequests(1, std::chrono::seconds(5)));
  // The worker is running now, so the same call stops it and waits for the page in hand.
  view_->ToggleChartImageWorker(2);
  EXPECT_FALSE(view_->m_chartImageWorker.joinable());
  EXPECT_EQ(api_.RequestsTo("/chart/").size(), 1u);
}

TEST_F(StockViewCodeListTest, TimerThirteenIsArmedOnce) {
  // Opening the view may have armed the timer already. The id and both counters go back to 0, so
  // the first ArmTimer13 below starts from nothing.
  view_->KillTimer(13);
  view_->m_nTimer13 = 0;
  view_->m_nFavoritesSyncs = 0;
  view_->m_nTimer13Runs = 0;
  view_->ArmTimer13();
  const UINT_PTR id = view_->m_nTimer13;
  EXPECT_NE(id, 0u);
  view_->ArmTimer13();  // running: nothing changes
  EXPECT_EQ(view_->m_nTimer13, id);
  EXPECT_EQ(view_->m_nTimer13Runs, 1);
  // Once it ran, its id is gone; with a run counted it is not armed again.
  view_->m_nFavoritesSyncs = 1;
  // The timer fires within this second and gives up its id.
  AdvanceMs(1000);
  EXPECT_EQ(view_->m_nTimer13, 0u);
  // The id is 0 as it was before the first arming, so the id alone can't tell that the timer has
  // had its turn; the counters have to keep it from being armed again.
  view_->ArmTimer13();
  EXPECT_EQ(view_->m_nTimer13, 0u);
  EXPECT_EQ(view_->m_nTimer13Runs, 1);
}

}  // namespace

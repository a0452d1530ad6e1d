#pragma once
// Pages of the public quote sites for WebApiStandIn, in the shapes the stock
// data library reads: quote-list pages, detail pages, daily-price JSON and a
// chart image; and the web API's "stock/stock_up" report.
//
//   using namespace korvath::testing;
//   api_.AddRoute("kospi/Stock/Quote",
//                 QuoteListPage().Entry({"005930", "삼성전자", "71,000", "▲1,200", "+1.72%"}).ToReply());
//   api_.AddRoute("instrument/1.0/005930.KS",
//                 DailyChartPage().Candle({"20240102", 71000, 70000, 69000, 72000, 1000}).ToReply());
//   api_.AddRoute("mpax/chart", ChartImageReply());
//   api_.AddRoute("stock/stock_up", StockUpReply());
//   api_.AddRoute("worldstock/stock/AAPL.O", QuotePageReply("Apple Inc. - AAPL"));
//   api_.AddHandler("stock/code_up", CodeUpEchoHandler());
//
// Texts are UTF-8; each builder can also add raw markup where a test needs a
// broken page.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "webapi_standin.h"

namespace korvath::testing {

// One stock of a quote-list page; the three figures are written as given.
struct QuoteListEntry {
  std::string code;
  std::string name;
  std::string price;   // "71,000"
  std::string change;  // "▲1,200", "▼300"
  std::string rate;    // "+1.72%", "-1.25%"
};

class QuoteListPage {
 public:
  QuoteListPage& Entry(const QuoteListEntry& entry);
  QuoteListPage& Raw(std::string markup);  // put into the list as it stands
  std::string Body() const;                // UTF-8 HTML page
  Reply ToReply() const;

  // The markup of one entry: "<dt><a href" to the end of its "</dl>".
  static std::string EntryMarkup(const QuoteListEntry& entry);

 private:
  std::string list_;
};

// A stock's detail page with its summary block.
struct DetailPageValues {
  std::optional<std::string> volume;         // "1,234,567"
  std::optional<std::string> foreign_ratio;  // "51.23%"
  bool summary = true;                       // false: no summary block at all
};
std::string DetailPageBody(const DetailPageValues& values);
Reply DetailPageReply(const DetailPageValues& values);

// One candle of a daily-price page; a value left empty is not written.
struct DailyCandleValues {
  std::string date;  // written unquoted, as the service writes numbers
  std::optional<int64_t> close, open, low, high, volume;
};

class DailyChartPage {
 public:
  DailyChartPage& Candle(const DailyCandleValues& candle);
  DailyChartPage& Raw(std::string entry);  // one entry's text, braces included
  DailyChartPage& NoSeries();              // the page without its "series" key
  std::string Body() const;
  Reply ToReply() const;

 private:
  std::vector<std::string> entries_;
  bool series_ = true;
};

// A small baseline JPEG (2 x 2 pixels) and the reply that serves it.
const std::string& ChartImageJpeg();
Reply ChartImageReply();

// A stock's quote page whose og:title meta tag carries `title` (UTF-8); a
// page without the tag when `title` is empty.
std::string QuotePageBody(const std::string& title);
Reply QuotePageReply(const std::string& title);

// "stock/code_up": the JSON reply with the server's count, as given or, from
// the handler, the "cnt" field of the request itself.
Reply CodeUpReply(int count);
ReplyFunction CodeUpEchoHandler();

// "stock/stock_up": the server takes the report and answers a short text.
Reply StockUpReply();
// The report's fields from its query (values decoded; "tit2" also as the
// name it carries, base64 of UTF-8, in `name`).
struct StockUpReport {
  std::map<std::string, std::string> fields;
  std::string name;
};
StockUpReport ReadStockUpReport(const RecordedRequest& request);

}  // namespace korvath::testing

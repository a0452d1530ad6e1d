// The view's quote-list pages for the quote fetcher.
#include "quote_pages.h"

#include "varnock/stock_quotes.h"

void HandQuotePagesToFetcher(const char* kospiPage, const char* kosdaqPage) {
  GfxStockSetUrls(kospiPage && kospiPage[0] ? kospiPage : nullptr, kosdaqPage && kosdaqPage[0] ? kosdaqPage : nullptr,
                  nullptr, nullptr);
}

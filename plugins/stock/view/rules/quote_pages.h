#pragma once
// The quote-list pages of the view handed to the stock data library's quote
// fetcher (kept apart: the library's records header meets the framework's
// list headers only in window-free units).

// Hands the KOSPI and KOSDAQ list pages to the fetcher, without chart
// templates; a null or empty page empties its setting.
void HandQuotePagesToFetcher(const char* kospiPage, const char* kosdaqPage);

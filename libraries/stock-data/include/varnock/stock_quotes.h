#pragma once
// Quote fetching of libVarnock.so: public quote-list, detail, daily-price and
// chart-image pages read over HTTP(S) into stock records and arrays.
//
// Requests: one blocking GET per page (connect and total time-outs 5 s,
// redirects followed, no connection reuse). Quote, detail and daily pages go
// out with a browser's agent text, chart images with
// "TARVEL-PC-AGENT-TOOL-by HTTP". https addresses verify the server's
// certificate and host name (against the bundle named by KORVATH_CA_BUNDLE
// when set). The identity header lines "X-TARVEL-API-Key:", "-User:",
// "-UserIndex:" and "-Token:" are sent for non-empty / positive values and
// only to https addresses (a redirect of such a request stays on https).
// Only a complete reply with HTTP code 200 is read; any other reply changes
// nothing and counts 0. A transfer error writes
// "curl_easy_perform() failed: <libcurl's text>" to stderr; no address is
// ever logged.
//
// Pages are read as UTF-8. Codes are cut at 20 characters, names at 199;
// numbers that do not fit their fields are clamped.
//
// Threads: the page addresses and the refresh's serial counter are process
// wide and locked; the record updates of refreshes and list pages run one at
// a time (pages are read before that lock is taken). The stock map is the
// caller's: it keeps other threads away from it during a call.
//
// Null page addresses, records, symbols or folders make a call return 0.
#include <cstdint>

#include <platform/base/types.h>  // SYSTEMTIME, DWORD

#include "stock_records.h"
#include "varnock_api.h"

struct login_info_s;

// Each non-null text (at most 199 bytes; a longer one empties the setting)
// replaces the KOSPI list page, the KOSDAQ list page and the two chart
// templates (one "%s" for the symbol); each null text empties its setting.
VARNOCK_API void GfxStockSetUrls(const char* kospi_url, const char* kosdaq_url, const char* chart_url1,
                                 const char* chart_url2);
// Scheme and host of the daily-price service ("https://host[:port]").
VARNOCK_API void GfxStockSetDailyChartHost(const char* host);

// Both list pages into `stocks`: market '1' (its last value and rate into
// kospi_value/kospi_rate) then market '2'. Resets the serial counter and
// empties `text`; clears `time`. With any record created or changed, the
// history index advances (next = history + 1) until 19, and from then on
// every stock's histories shift down one slot (*shifted = 1). Returns the
// records created or changed.
VARNOCK_API int GfxGetStockPricesFromWeb(login_info_s* login, StockGroupMap* groups, StockMap* stocks,
                                         SYSTEMTIME* time, char16_t* text, double* kospi_value, double* kospi_rate,
                                         double* kosdaq_value, double* kosdaq_rate, int history, int* next_history,
                                         unsigned char* shifted, int* unused);

// The same in two steps, so that a caller can keep its records locked only
// while they change: the fetch reads and parses both list pages (no record
// touched, nothing locked across the transfers), the apply changes `stocks`
// exactly as GfxGetStockPricesFromWeb does with those pages (a page without
// address or reply changes nothing). Null pages: nothing read, result 0.
struct StockQuotePages;
VARNOCK_API StockQuotePages* GfxFetchStockPricePages(login_info_s* login);
VARNOCK_API int GfxApplyStockPricePages(const StockQuotePages* pages, StockGroupMap* groups, StockMap* stocks,
                                        SYSTEMTIME* time, char16_t* text, double* kospi_value, double* kospi_rate,
                                        double* kosdaq_value, double* kosdaq_rate, int history, int* next_history,
                                        unsigned char* shifted, int* unused);
VARNOCK_API void GfxFreeStockPricePages(StockQuotePages* pages);

// One list page of market `market` into `stocks` (history index clamped to
// 0..19). New codes get a record (serial from the refresh's counter); known
// ones not frozen get the page's price, rate and change and a new score.
// Returns the records created or changed, also through `count`.
VARNOCK_API int GfxGetStockDataByURL(login_info_s* login, char market, const char* url, StockGroupMap* groups,
                                     StockMap* stocks, SYSTEMTIME* time, char16_t* text, double* value,
                                     double* rate, double* unused1, double* unused2, int history, int* count,
                                     int* unused3, const char16_t* api_key, const char16_t* api_user,
                                     int user_index, int token);

// Volume and foreign ratio of `stock` from its detail page; always 0.
VARNOCK_API int GfxGetStockDetailDataByURL(const char* url, Stock_s* stock, int* unused, const char16_t* api_key,
                                           const char16_t* api_user, int user_index, int token);

// Daily candles of `code` over `months` into the five arrays (room for
// `max_entries` each), newest as the service lists them; `time` receives the
// date of the last entry read. Returns the candles stored.
VARNOCK_API int GfxGetStockDailyPrcies(login_info_s* login, const char* code, SYSTEMTIME* time, DWORD* close,
                                       DWORD* open, DWORD* low, DWORD* high, DWORD* volume, double* unused1,
                                       double* unused2, int months, int max_entries, int* unused3,
                                       const char16_t* api_key, const char16_t* api_user, int user_index,
                                       int token);

// The chart image of `symbol` (template 1 when `chart` is 1, else template
// 2) written to folder + symbol + "_" + chart + ".jpg". A symbol holding '/',
// '\' or ".." is refused. Returns the bytes written.
VARNOCK_API unsigned int GfxGetStockChartImage(login_info_s* login, const char* symbol, const char16_t* folder,
                                               int chart, int* unused, const char16_t* api_key,
                                               const char16_t* api_user, int user_index, int token);

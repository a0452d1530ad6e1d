#pragma once
// The web API's replies to the stock view's server checks for WebApiStandIn:
// the identity check "stock/id_check2" (a JSON-like text that the view reads
// by quoted keys), the notice list "notice/list" (XML) and the favourites
// "stock/favor_list" (JSON).
//
//   api_.AddRoute("stock/id_check2", IdentityCheckReply({{"err", "0"}, {"idx", "5"}}));
//   api_.AddRoute("notice/list", NoticeListReply({{"41", "공지", "2026-12-29 09:00:00", "/n/41"}}, "https://x"));
//   api_.AddRoute("stock/favor_list", FavorListReply(7, 1, {{"005930", stockInfos, 3, buyOn}}));
//
// Texts are UTF-8; values go out as given (quotes and markup are not
// escaped, so a test can write a broken reply on purpose).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "webapi_standin.h"

namespace korvath::testing {

// {"key":"value",...} in the order given; every value quoted.
std::string IdentityCheckBody(const std::vector<std::pair<std::string, std::string>>& values);
Reply IdentityCheckReply(const std::vector<std::pair<std::string, std::string>>& values);

struct NoticeItem {
  std::string idx;
  std::string title;
  std::string mod_date;
  std::string url;
};
// <data><idx/><err>0</err><error><num>0</num></error><items>... with
// base_url and module_version when not empty.
std::string NoticeListBody(const std::vector<NoticeItem>& items, const std::string& baseUrl = {},
                           const std::string& moduleVersion = {});
Reply NoticeListReply(const std::vector<NoticeItem>& items, const std::string& baseUrl = {},
                      const std::string& moduleVersion = {});

struct FavorItem {
  std::string code;
  std::string stock_infos;  // base64
  int buy_on_stocks_cnt = 0;
  std::string buy_on_stocks;  // base64
  int64_t mod_time = 0;
};
std::string FavorListBody(int64_t syncTime, int tradeSync, const std::vector<FavorItem>& items);
Reply FavorListReply(int64_t syncTime, int tradeSync, const std::vector<FavorItem>& items);

}  // namespace korvath::testing

// The web API's replies to the stock view's server checks (see
// stock_server_replies.h).
#include "stock_server_replies.h"

namespace korvath::testing {

std::string IdentityCheckBody(const std::vector<std::pair<std::string, std::string>>& values) {
  std::string body = "{";
  for (const auto& [key, value] : values) {
    if (body.size() > 1) body += ",";
    body += "\"" + key + "\":\"" + value + "\"";
  }
  return body + "}";
}

Reply IdentityCheckReply(const std::vector<std::pair<std::string, std::string>>& values) {
  return Reply::Ok(IdentityCheckBody(values), "application/json; charset=utf-8");
}

std::string NoticeListBody(const std::vector<NoticeItem>& items, const std::string& baseUrl,
                           const std::string& moduleVersion) {
  std::string body =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><data><idx>1</idx><err>0</err><error><num>0</num>"
      "</error><items>";
  if (!baseUrl.empty()) body += "<base_url>" + baseUrl + "</base_url>";
  if (!moduleVersion.empty()) body += "<module_version>" + moduleVersion + "</module_version>";
  for (const NoticeItem& item : items)
    body += "<item><idx>" + item.idx + "</idx><model_idx>1</model_idx><app_idx>1</app_idx><title>" + item.title +
            "</title><mod_date>" + item.mod_date + "</mod_date><url>" + item.url + "</url></item>";
  return body + "</items></data>";
}

Reply NoticeListReply(const std::vector<NoticeItem>& items, const std::string& baseUrl,
                      const std::string& moduleVersion) {
  return Reply::Ok(NoticeListBody(items, baseUrl, moduleVersion), "text/xml; charset=utf-8");
}

std::string FavorListBody(int64_t syncTime, int tradeSync, const std::vector<FavorItem>& items) {
  std::string body = "{\"trade_sync\":" + std::to_string(tradeSync) +
                     ",\"sync_date\":\"2026-12-29\",\"sync_time\":" + std::to_string(syncTime) + ",\"data\":[";
  for (size_t i = 0; i < items.size(); ++i) {
    const FavorItem& item = items[i];
    if (i) body += ",";
    body += "{\"favor_idx\":" + std::to_string(i + 1) + ",\"mod_time\":" + std::to_string(item.mod_time) +
            ",\"code\":\"" + item.code + "\",\"stock_infos\":\"" + item.stock_infos +
            "\",\"buy_on_stocks_cnt\":" + std::to_string(item.buy_on_stocks_cnt) + ",\"buy_on_stocks\":\"" +
            item.buy_on_stocks + "\"}";
  }
  return body + "]}";
}

Reply FavorListReply(int64_t syncTime, int tradeSync, const std::vector<FavorItem>& items) {
  return Reply::Ok(FavorListBody(syncTime, tradeSync, items), "application/json; charset=utf-8");
}

}  // namespace korvath::testing

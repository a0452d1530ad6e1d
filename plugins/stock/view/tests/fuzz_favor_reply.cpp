// libFuzzer target: the favourites reply of the web API (JSON) and the
// holdings settings texts it carries. Checks: no memory fault; a reply that
// does not parse leaves the output as it was; every entry the filter keeps
// passes the filter again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "server_replies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  talvoro::favor_reply_s r;
  r.trade_sync = -7;
  const bool ok = talvoro::ReadFavorReply(reinterpret_cast<const char*>(data), size, &r);
  if (!ok && (r.trade_sync != -7 || !r.items.empty())) abort();
  if (ok && (r.items.size() > 100 || r.trade_sync < 0 || r.sync_time < 0)) abort();
  for (const talvoro::favor_item_s& item : r.items) {
    int kept = 0, skipped = 0;
    const std::string filtered = talvoro::FilterHoldingsSettingsText(item.stock_infos, &kept, &skipped);
    int again = 0, dropped = 0;
    if (talvoro::FilterHoldingsSettingsText(filtered, &again, &dropped) != filtered || again != kept || dropped)
      abort();
  }
  // The input itself as a holdings settings text.
  int kept = 0, skipped = 0;
  const std::string filtered =
      talvoro::FilterHoldingsSettingsText(std::string(reinterpret_cast<const char*>(data), size), &kept, &skipped);
  if (kept < 0 || skipped < 0 || (kept == 0 && !filtered.empty())) abort();
  return 0;
}

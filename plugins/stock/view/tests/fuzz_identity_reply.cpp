// libFuzzer target: the identity reply of the web API, read by quoted keys.
// Checks: no memory fault; every text within its width; every address taken
// is a web address; numbers in their ranges.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "server_replies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace talvoro;
  const identity_reply_s r = ReadIdentityReply(reinterpret_cast<const char*>(data), size);
  if (r.token.text.size() > kReplyTokenChars || r.sms_user.size() > kSmsUserBytes || r.sms_key.size() > kSmsKeyBytes ||
      r.nick_name.size() > kNickNameChars || r.kospi_url.text.size() > kReplyUrlChars ||
      r.kosdaq_url.text.size() > kReplyUrlChars || r.split_sell_moneys.size() > 20)
    abort();
  for (const reply_text_s* url : {&r.kospi_url, &r.kosdaq_url, &r.stock_url, &r.stock_url_d, &r.stock_url_n,
                                  &r.stock_url_e, &r.bbs_url, &r.homepage, &r.band_url})
    if (url->present && !url->text.empty() && !IsWebAddress(url->text)) abort();
  if (r.idx < 0 || r.co < 0 || r.level < 0 || r.level > 255 || !(r.usd_krw_rate > 0) || r.btc_krw_rate < 0) abort();
  for (int amount : r.split_sell_moneys)
    if (amount < 1 || amount > 100000) abort();
  return 0;
}

// libFuzzer target: the notice list of the web API (XML). Checks: no memory
// fault; the error is 0, 500 or 501; a notice address, when there is one, is
// a web address; an error reply has no items.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "server_replies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  talvoro::notice_reply_s r;
  const int error = talvoro::ReadNoticeReply(reinterpret_cast<const char*>(data), size, &r);
  if (error != 0 && error != 500 && error != 501) abort();
  if (error != r.error) abort();
  if (error && !r.items.empty()) abort();
  if (!r.url.empty() && !talvoro::IsWebAddress(r.url)) abort();
  if (r.items.size() > 1000) abort();
  return 0;
}

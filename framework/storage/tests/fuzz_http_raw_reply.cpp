// libFuzzer target: the reader of a raw HTTP reply (status line, header end,
// Date, Content-Length, chunk size) on an outside server's bytes. The first
// input byte sets how the reply is cut into arriving blocks; what the reader
// knows at the end must not depend on the cut, must lie inside the reply
// read, and the length expected must never wrap round.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "../http_raw_reply.h"

using kv_http::RawState;
using kv_http::ReadRawReply;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const size_t block = 1 + data[0] % 64;
  const std::string_view reply(reinterpret_cast<const char*>(data) + 1, size - 1);

  RawState whole;
  SYSTEMTIME wholeDate{};
  ReadRawReply(reply, whole, &wholeDate);

  RawState parts;
  SYSTEMTIME partsDate{};
  for (size_t n = 0; n < reply.size();) {
    n = n + block < reply.size() ? n + block : reply.size();
    ReadRawReply(reply.substr(0, n), parts, &partsDate);
  }
  if (reply.empty()) ReadRawReply(reply, parts, &partsDate);

  if (whole.statusRead != parts.statusRead || whole.status != parts.status) __builtin_trap();
  if (whole.headerKnown != parts.headerKnown || whole.headerLength != parts.headerLength) __builtin_trap();
  if (whole.contentKnown != parts.contentKnown || whole.contentLength != parts.contentLength) __builtin_trap();
  if (whole.expected != parts.expected) __builtin_trap();
  if (std::memcmp(&wholeDate, &partsDate, sizeof wholeDate) != 0) __builtin_trap();
  if (whole.headerKnown && whole.headerLength > reply.size()) __builtin_trap();
  if (whole.contentKnown && whole.expected < whole.headerLength) __builtin_trap();
  return 0;
}

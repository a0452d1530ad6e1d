#pragma once
// Reader of a raw HTTP reply as it arrives (GfxHttpRawRequest): the status
// code of the status line, the end of the header, the Date header and the
// length of the content (Content-Length, or the first chunk's size line of a
// chunked reply). Private to the HTTP client; a function of the bytes only,
// so that the reply of an outside server can be fuzzed.
#include <cstddef>
#include <string_view>

#include "platform/base/types.h"

namespace kv_http {

// What is known of a reply so far; starts empty and is kept between calls.
struct RawState {
  bool statusRead = false;
  bool headerKnown = false;
  bool contentKnown = false;
  bool dateRead = false;
  int status = -1;           // the number after the first blank, up to the second
  size_t headerLength = 0;   // bytes before the content (with a chunk size line)
  size_t contentLength = 0;
  size_t expected = 0;       // headerLength + contentLength, at most SIZE_MAX
};

// Reads what the bytes received so far (the whole reply from its first byte)
// tell; call it again with more bytes. Never reads outside `reply`. outDate,
// when given, receives the Date header once the header is complete.
void ReadRawReply(std::string_view reply, RawState& st, SYSTEMTIME* outDate);

}  // namespace kv_http

// libFuzzer target: the reader of the web API's notes replies on an outside
// server's bytes. Whatever arrives, the result is consistent: a reply that is
// not a JSON object is empty, and the stamp read is a date.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "../notes_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  notes_reply::Reply reply;
  const bool object = notes_reply::Read(reinterpret_cast<const char*>(data), size, &reply);
  if (object != reply.object) std::abort();
  if (!object && (reply.ok || reply.hasIdx || !reply.cipher.empty() || reply.hasStamp)) std::abort();
  if (reply.hasStamp && (reply.stamp.wMonth < 1 || reply.stamp.wMonth > 12 || reply.stamp.wDay < 1 ||
                         reply.stamp.wDay > 31 || reply.stamp.wHour > 23))
    std::abort();
  return 0;
}

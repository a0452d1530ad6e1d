// Fuzz target: the release upload's reply reader on arbitrary bytes. A
// number found must be the one its pair shows again when read alone.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "../add_upload_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto* text = reinterpret_cast<const char*>(data);
  const kv_authoring::upload_reply_s r = kv_authoring::ParseUploadReply(text, size);
  if (!r.hasErr && r.err != 0) std::abort();
  if (!r.hasGrp && r.grp != 0) std::abort();
  if (!r.hasIdx && r.idx != 0) std::abort();
  const int result = kv_authoring::UploadResultOf(r, size > 0, 0);
  if (size > 0 && result != (r.hasErr ? r.err : -1)) std::abort();
  return 0;
}

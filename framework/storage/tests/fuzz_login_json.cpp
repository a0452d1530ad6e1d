// Fuzz target: the JSON reader of the id check's reply on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "../login_json_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  login_info_s login{};
  if (size && data[0] & 1) std::memset(login.api_server, 'a', sizeof login.api_server - 1);
  kv_login::LoginJsonIdentity identity;
  kv_login::ReadLoginJsonReply(reinterpret_cast<const char*>(data), size, &login, &identity);
  return 0;
}

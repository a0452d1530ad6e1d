#pragma once
// The JSON reply of the web-API id check (internal to libBrennic.so; the
// fuzz target builds its own copy).
#include <cstddef>
#include <string>

#include "login_info.h"

namespace kv_login {

// What a JSON login reply says of the web-API identity.
struct LoginJsonIdentity {
  bool present = false;  // the reply was read as far as the login itself
  long long token = 0;   // "web_api_token", 0 when missing
  std::string key;       // "web_api_key", empty when missing
};

// Reads the top-level members of `body` (`length` bytes, need not be
// terminated) into `login` as GfxLoginIdAndPasswordCheck describes, and
// returns the out code: "err" (-2 when missing), -401 for a reply that is no
// JSON object or has neither a "users" nor a "data" member (nothing read).
// Never throws.
int ReadLoginJsonReply(const char* body, size_t length, login_info_s* login, LoginJsonIdentity* identity);

}  // namespace kv_login

#pragma once
// The reply of the web API's notes scripts ("data/crypted_data_list",
// "data/crypted_data_up"): a JSON object read by whole keys, never by
// searching the text. Outside input: any bytes give a result, never a crash.
//   "err"           0 (number or text "0") is success; missing is failure
//   "idx"           the server's row of the notes (number or text)
//   "crypted_data"  the enciphered notes (text)
//   "mod_date"      their stamp, "YYYY-MM-DD HH:MM:SS" (the time may be missing)
// Not exported: the account notes dialog's own reader.
#include <cstddef>
#include <string>

#include "platform/base/types.h"

namespace notes_reply {

struct Reply {
  bool object = false;  // the bytes are a JSON object
  bool ok = false;      // "err" is 0
  bool hasIdx = false;
  int idx = 0;
  std::string cipher;  // empty when missing
  bool hasStamp = false;
  SYSTEMTIME stamp{};
};

// Reads the reply; false when it is not a JSON object (the reply is then empty).
bool Read(const char* body, size_t length, Reply* out);

}  // namespace notes_reply

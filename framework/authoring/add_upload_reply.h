#pragma once
// The reply of a release upload, read window-free. Internal to the
// framework library (exported for its tests and the fuzz target).
//
// The server answers with a text in which "idx", "grp" and "err" each appear
// as a JSON-style pair: the name in double quotes, a colon (blanks around it
// allowed) and the number as text in double quotes. A number is read up to
// its closing double quote: an optional sign and decimal digits, anything
// else ends it (a number that does not fit an int is clamped). A name that
// appears without that shape is looked for again further on.
#include <cstddef>

#include "brennic_api.h"

namespace kv_authoring {

// Replies longer than this are not read whole: the transfer is aborted.
constexpr long long kUploadReplyLimit = 1024 * 1024;

struct upload_reply_s {
  bool hasIdx = false, hasGrp = false, hasErr = false;
  int idx = 0, grp = 0, err = 0;
};

// Reads the three numbers of `length` bytes at `text` (need not end in NUL).
BRENNIC_API upload_reply_s ParseUploadReply(const char* text, size_t length);

// The upload's result: the "err" number, -1 when the reply has no "err", and
// without any reply (no bytes) the HTTP status, 449 when that is 0 or less.
BRENNIC_API int UploadResultOf(const upload_reply_s& reply, bool hadReply, int httpStatus);

}  // namespace kv_authoring

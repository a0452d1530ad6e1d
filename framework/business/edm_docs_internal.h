#pragma once
// Helpers shared by the document-form and document calls (not exported).
#include <cstdint>
#include <string_view>

#include "business_call.h"
#include "platform/base/types.h"

namespace edm {

// A malloc'd UTF-16 copy (null when memory runs out).
TCHAR* HeapCopy(std::u16string_view text);

// The reply of the form and document saves: -1 into *outErr when no reply
// with a "data" root was read (post failed, status not 200, no XML), else 0
// and the "add-cnt" and "up-cnt" of "data". The result is "data"."idx" when
// "error"."num" and "error"."cnt" are both 0, else 0.
uint32_t ReadCountsReply(const kv_business::PostedReply& posted, int* outAdd, int* outUpdate, int* outErr);

}  // namespace edm

// The expert group window's replies (see cafe_replies.h).
#include "cafe_replies.h"

namespace talvoro {

bool ReadCafeGroupList(const char*, size_t, int, cafe_group_reply_s*) { return false; }
bool ReadCafeMemberList(const char*, size_t, int, bool, cafe_member_reply_s*) { return false; }
bool ReadCafeRecList(const char*, size_t, int, cafe_rec_reply_s*) { return false; }
std::u16string MaskCafeUid(const std::u16string&) { return u"***"; }
int CafeMemberPeriod(const SYSTEMTIME&, const SYSTEMTIME&, const SYSTEMTIME&) { return 1; }
SYSTEMTIME CafeMemberNow(const std::string&, const SYSTEMTIME& local) { return local; }
bool ReadCafeDateTime(const std::u16string&, SYSTEMTIME* out) {
  if (out) *out = SYSTEMTIME{};
  return false;
}
std::u16string CafeModTimeQuery(const std::string&) { return {}; }

}  // namespace talvoro

// libFuzzer target: the expert group window's replies (groups, members,
// recommendations). Checks: no memory fault; a reply that does not read
// leaves the output as it was; every row kept has what identifies it and its
// texts within their sizes; member ids come out masked.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "cafe_replies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* body = reinterpret_cast<const char*>(data);
  talvoro::cafe_group_reply_s groups;
  groups.groups.resize(1);
  const bool groupsRead = talvoro::ReadCafeGroupList(body, size, 200, &groups);
  if (!groupsRead && groups.groups.size() != 1) abort();
  if (groupsRead)
    for (const talvoro::cafe_group_s& g : groups.groups)
      if (g.idx < 1 || g.title.empty() || g.manager_name.empty() || g.title.size() > talvoro::kCafeTitleChars) abort();
  for (const bool manager : {false, true}) {
    talvoro::cafe_member_reply_s members;
    members.info.approved = -3;
    if (!talvoro::ReadCafeMemberList(body, size, 200, manager, &members) && members.info.approved != -3) abort();
    for (const talvoro::cafe_member_s& m : members.members) {
      if (m.uidx < 1 || m.uid.size() < 4 || m.uid.size() > 5 || m.uid.substr(m.uid.size() - 3) != u"***") abort();
      if (!manager && (m.order_money != 0 || m.refunded != 0 || !m.refund_date.empty())) abort();
    }
  }
  talvoro::cafe_rec_reply_s recs;
  recs.info.mod_time = "kept";
  const bool read = talvoro::ReadCafeRecList(body, size, 200, &recs);
  if (!read && recs.info.mod_time != "kept") abort();
  if (read && recs.info.mod_time.size() > talvoro::kCafeModTimeChars) abort();
  for (const talvoro::cafe_rec_s& r : recs.rows) {
    if (r.code.empty() || r.name.empty() || r.idx < 1 || r.author_idx < 1 || r.group < 1) abort();
    if (r.code.size() > talvoro::kCafeCodeChars || r.nation_code.size() > talvoro::kCafeCodeChars) abort();
  }
  return 0;
}

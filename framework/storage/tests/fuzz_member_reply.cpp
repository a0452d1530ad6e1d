// Fuzz target: the buddy-list readers, the upload reply reader and the save-result reader on arbitrary
// bytes. The maps must stay consistent and be released whole.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "../member_reply.h"
#include "platform/base/codepage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  const std::string utf8 = kv_member::ReplyBytesToUtf8(bytes, size);
  group_info_map_t groups;
  user_info_map_t users;
  int added = 0;
  for (bool clear : {false, true}) {
    kv_member::ReadBuddyReply(utf8, kv_member::BuddyReply::kGroupList, clear, &groups, &users, &added);
    kv_member::ReadBuddyReply(utf8, kv_member::BuddyReply::kBuddyList, clear, &groups, &users, &added);
  }
  kv_member::ReadUploadReply(bytes, size);
  GfxGroupListClear(&groups);
  GfxUserListClear(&users);
  const std::u16string wide = platform::Utf8ToWide(utf8);
  int idx = 0, err = 0;
  TCHAR id[kSimpleResultTextCapacity], name[kSimpleResultTextCapacity], ids[kSimpleResultTextCapacity], msg[16];
  GfxParseSimpleErrorAndResult(wide.c_str(), &idx, id, name, ids, &err, msg, 16);
  return 0;
}

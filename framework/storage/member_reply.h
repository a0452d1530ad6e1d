#pragma once
// Readers of the member web API's list and save replies. Internal to
// libBrennic.so (the fuzz target builds its own copy).
#include <cstddef>
#include <string>
#include <string_view>

#include "member_records.h"

namespace kv_member {

enum class BuddyReply { kGroupList, kBuddyList };

// Reply bytes as UTF-8: kept when they are UTF-8, else read as ANSI.
std::string ReplyBytesToUtf8(const char* body, size_t length);

// Reads a buddy reply into the maps (see GfxLoadBuddyGroupList). False, with
// the maps untouched, unless the root "data" parses and carries an "error"
// element with "num". *added: groups plus users added.
bool ReadBuddyReply(std::string_view utf8, BuddyReply kind, bool clear, group_info_map_t* groups,
                    user_info_map_t* users, int* added);

// "idx", "err" and "msg" of a JSON upload reply (top-level members only).
struct UploadReply {
  bool hasErr = false;
  int err = 0;
  int idx = 0;
  std::string msg;
};

// Reads a JSON upload reply (top-level members only); a reply that is not a
// JSON object gives hasErr false.
UploadReply ReadUploadReply(const char* body, size_t length);

// Free a record with all its texts.
void FreeGroupRecord(group_info_s* group);
void FreeUserRecord(user_info_s* user);

}  // namespace kv_member

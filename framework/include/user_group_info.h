#pragma once
// The list records of organisation groups and users that server replies and
// user list texts fill: one heap record per group or user, made with calloc
// (zero-filled before any member is set) and released with free; texts are
// C-heap wide texts owned by the record. Members are reached by name, never
// through references, so that the layout may be packed.
#include <cstdint>
#include <map>

#include "brennic_api.h"
#include "platform/base/tchar.h"
#include "platform/base/types.h"
#include "shared_records.h"

// Natural alignment: the records stay inside the process (a byte-packed
// layout would leave the text pointers misaligned).
struct group_info_s {
  uint32_t idx;      // the group's index ("idx")
  uint32_t com_idx;  // "com_idx"
  uint32_t idx3;     // a third index some readers set
  uint32_t parent;   // "parent"; 0 for a top group
  uint8_t category;
  uint8_t type;
  uint8_t valid;
  double amount[3];
  SYSTEMTIME date[2];
  uint64_t seq;     // "seq"
  TCHAR* text[10];  // owned; [4] the name, [6] the element's own text
};

#define USER_INFO_TEXT_COUNT 22
struct user_info_s {
  uint32_t com_idx;
  uint32_t branch_idx;
  uint32_t idx;  // the user index: key of the user map
  uint32_t div;
  uint32_t team;
  uint32_t dept;
  uint32_t group;
  uint8_t is_public;
  uint16_t kisu;     // term number
  uint32_t seq_no;   // sequence number of a user list text
  uint32_t number3;  // the further number of a user list text
  TCHAR* text[USER_INFO_TEXT_COUNT];  // owned; 1-based slots, see USER_TEXT
};

// The text slot `slot` (1-22) of a user: slot 1 is the user id, slot 2 the name.
#define USER_TEXT(user, slot) ((user)->text[(slot)-1])
#define USER_SLOT_ID 1
#define USER_SLOT_NAME 2

// Group maps keyed by a heap text, in this order (code units, with case).
typedef cmp_str cmp_str_group_info;
typedef std::map<TCHAR*, group_info_s*, cmp_str_group_info> group_info_text_map_t;
using user_info_map_t = std::map<uint32_t, user_info_s*>;
typedef std::map<TCHAR*, user_info_s*, cmp_str_nocase> user_info_text_map_t;

// Releases the ten owned texts of a group and nulls them (the record stays).
BRENNIC_CAPI void GfxGroupInfoClear(group_info_s* group);

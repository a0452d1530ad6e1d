#pragma once
// The list records of organisation groups and users that server replies and
// user list texts fill: one heap record per group or user, zero-filled
// (calloc or value-initialised new) before any member is set; texts are
// C-heap wide texts owned by the record.
#include <map>

#include "brennic_api.h"
#include "platform/base/tchar.h"
#include "platform/base/types.h"
#include "shared_records.h"

// Natural alignment: the records stay inside the process (a byte-packed
// layout would leave the text pointers misaligned).
struct group_info_s {
  DWORD idx;        // the group's index ("idx")
  DWORD com_idx;    // "com_idx"
  DWORD idx3;       // a third index some readers set
  DWORD parent;     // "parent"; 0 for a top group
  BYTE category;
  BYTE type;
  BYTE valid;
  double amounts[3];
  SYSTEMTIME dates[2];
  UINT64 seq;        // "seq"
  TCHAR* texts[10];  // owned; texts[4] the name, texts[6] the element's own text
};

#define USER_INFO_TEXT_COUNT 22
struct user_info_s {
  DWORD com_idx;
  DWORD branch_idx;
  DWORD idx;  // the user index: key of the user map
  DWORD div;
  DWORD team;
  DWORD dept;
  DWORD group;
  BYTE is_public;
  WORD kisu;      // term number
  DWORD seq_no;   // sequence number of a user list text
  DWORD number3;  // the further number of a user list text
  TCHAR* texts[USER_INFO_TEXT_COUNT];  // owned; 1-based slots, see USER_TEXT
};

// The text slot `slot` (1-22) of a user: slot 1 is the user id, slot 2 the name.
#define USER_TEXT(user, slot) ((user)->texts[(slot)-1])
#define USER_SLOT_ID 1
#define USER_SLOT_NAME 2

// Group maps keyed by a heap text, in this order (code units, with case).
typedef cmp_str cmp_str_group_info;
typedef std::map<TCHAR*, group_info_s*, cmp_str_group_info> group_info_text_map_t;
typedef std::map<DWORD, user_info_s*> user_info_map_t;
typedef std::map<TCHAR*, user_info_s*, cmp_str_nocase> user_info_text_map_t;

// Releases the ten owned texts of a group and nulls them (the record stays).
BRENNIC_CAPI void GfxGroupInfoClear(group_info_s* group);

#pragma once
// The list records of organisation groups and users that server replies and
// user list texts fill: one heap record per group or user, made with calloc
// (zero-filled before any member is set) and released with free; texts are
// C-heap wide texts owned by the record (member_records.h: byte-packed, so
// members are reached by name, never through references).
#include <cstdint>
#include <map>

#include "brennic_api.h"
#include "platform/base/tchar.h"
#include "platform/base/types.h"
#include "member_records.h"
#include "shared_records.h"

#define USER_INFO_TEXT_COUNT 22

// The text slot `slot` (1-22) of a user: slot 1 is the user id, slot 2 the name.
#define USER_TEXT(user, slot) ((user)->text[(slot)-1])
#define USER_SLOT_ID 1
#define USER_SLOT_NAME 2

// Group maps keyed by a heap text, in this order (code units, with case).
typedef cmp_str cmp_str_group_info;
typedef std::map<TCHAR*, group_info_s*, cmp_str_group_info> group_info_text_map_t;
typedef std::map<TCHAR*, user_info_s*, cmp_str_nocase> user_info_text_map_t;



#pragma once
// The records and containers that framework functions hand to their callers,
// their key orders, and the one way to release them.
//
// Ownership: a container passed in belongs to the caller; the functions here
// never delete the container object, only what it holds, and leave it empty
// and reusable. Texts (keys, values, text fields of records) are C-heap blocks
// released with free(); records and inner container objects are made with new
// and released with delete. A null container or record does nothing. Records
// are value-initialised (zero-filled) at creation: `new commit_log_s()`.
//
// Key orders:
//   cmp_str         UTF-16 code units compared unsigned, first difference
//                   decides, a prefix comes first ("B" before "a").
//   cmp_str_nocase  as tcsicmp ("ABC" and "abc" are one key).
//   cmp_idx_str, cmp_idx_str_nocase, cmp_idx_key_idx, cmp_idx_user_idx
//                   idx_str_key_s keys: the index first, then the key text
//                   (with and without case) or the key index or user index.
// A null key sorts before every text in both text orders.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "brennic_api.h"
#include "platform/base/tchar.h"
#include "platform/base/types.h"

// ---- Key orders

struct cmp_str {
  bool operator()(const TCHAR* a, const TCHAR* b) const {
    if (!a || !b) return a == nullptr && b != nullptr;
    while (*a && *a == *b) ++a, ++b;
    return *a < *b;
  }
};

struct cmp_str_nocase {
  bool operator()(const TCHAR* a, const TCHAR* b) const {
    if (!a || !b) return a == nullptr && b != nullptr;
    return tcsicmp(a, b) < 0;
  }
};

// ---- Records

// One work item of a version-control commit; items of one commit are chained
// from the head record through `next`.
struct commit_log_s {
  int item_no;
  int valid;
  int commit_count;
  int item_ordinal;
  int seq;  // index within the commit, 1 for the head record
  int added_count;
  int modified_count;
  int extra_count;
  double work_hours;
  double progress;
  SYSTEMTIME commit_time;
  // Owned texts.
  TCHAR* project;
  TCHAR* repo_text;
  TCHAR* author;
  TCHAR* email;
  TCHAR* title;
  TCHAR* issue_no;
  TCHAR* date_text;
  TCHAR* commit_id;
  TCHAR* subject;
  TCHAR* cause;
  TCHAR* improvement;
  TCHAR* verification;
  TCHAR* todo;
  TCHAR* added_names;
  TCHAR* modified_names;
  TCHAR* picture;
  // File-kind counters.
  int header_files;
  int project_files;
  int sources_deleted;
  int documents_deleted;
  int sources_modified;
  int documents_modified;
  int sources_added;
  int archive_files;
  int other_files;
  int executable_files;
  int documents_added;
  int image_files;
  int extra_files1;
  int extra_files2;
  int objects_deleted;
  int object_files;
  int library_files;
  commit_log_s* next;
};

// Per-user totals of commit items.
struct commit_user_s {
  int commit_count;
  // Owned texts.
  TCHAR* project;
  TCHAR* user_text;
  TCHAR* user_name;
  TCHAR* email;
  TCHAR* first_commit_text;
  TCHAR* extra_text;
  TCHAR* added_names;
  TCHAR* modified_names;
  SYSTEMTIME first_commit;
  int earliest_hhmm;  // hour * 100 + minute
  int latest_hhmm;
  int added_count;
  int modified_count;
  int extra_count;
  // Sums of the file-kind counters, in the order of commit_log_s.
  int header_files;
  int project_files;
  int sources_deleted;
  int documents_deleted;
  int sources_modified;
  int documents_modified;
  int sources_added;
  int archive_files;
  int other_files;
  int executable_files;
  int documents_added;
  int image_files;
  int extra_files1;
  int extra_files2;
  int objects_deleted;
  int object_files;
  int library_files;
};

// One evidence entry; further entries may be chained through `next`.
struct evidence_info_s {
  double number;
  TCHAR* number_text;
  TCHAR* side;
  TCHAR* title;
  TCHAR* date_text;
  TCHAR* purpose;
  TCHAR* note;
  evidence_info_s* next;
};
static_assert(sizeof(evidence_info_s) == 64);

// One issue of the work tables.
struct work_issue_data_s {
  TCHAR* issue_no;
  TCHAR* project;
  TCHAR* tracker;
  TCHAR* status;
  TCHAR* priority;
  TCHAR* subject;
  TCHAR* description;
  TCHAR* author;
  TCHAR* assignee;
  TCHAR* category;
  TCHAR* version;
  TCHAR* start_date;
  TCHAR* due_date;
  TCHAR* done_ratio;
  TCHAR* created;
  TCHAR* updated;
};

// A log message; the record belongs to whoever created it.
struct log_msg_data_s {
  TCHAR* tag;
  TCHAR* text;
  TCHAR* time_text;
};

#pragma pack(push, 1)
// A language text entry; its only owned field is the text.
struct lang_text_s {
  int idx;
  int lang_id;
  TCHAR* text;
};
#pragma pack(pop)

// A named package of language texts: the inner map (made with new) and the two
// texts are owned.
struct lang_text_list_pkg_s {
  std::map<int, lang_text_s*>* texts;
  TCHAR* name;
  TCHAR* path;
};

// A map key: the index, a key index and a user index, and two owned texts.
struct idx_str_key_s {
  int idx;
  int key_idx;
  int user_idx;
  TCHAR* key;
  TCHAR* text;
};

struct cmp_idx_str {
  bool operator()(const idx_str_key_s* a, const idx_str_key_s* b) const {
    if (!a || !b) return a == nullptr && b != nullptr;
    if (a->idx != b->idx) return a->idx < b->idx;
    return cmp_str()(a->key, b->key);
  }
};

struct cmp_idx_str_nocase {
  bool operator()(const idx_str_key_s* a, const idx_str_key_s* b) const {
    if (!a || !b) return a == nullptr && b != nullptr;
    if (a->idx != b->idx) return a->idx < b->idx;
    return cmp_str_nocase()(a->key, b->key);
  }
};

struct cmp_idx_key_idx {
  bool operator()(const idx_str_key_s* a, const idx_str_key_s* b) const {
    if (!a || !b) return a == nullptr && b != nullptr;
    if (a->idx != b->idx) return a->idx < b->idx;
    return a->key_idx < b->key_idx;
  }
};

struct cmp_idx_user_idx {
  bool operator()(const idx_str_key_s* a, const idx_str_key_s* b) const {
    if (!a || !b) return a == nullptr && b != nullptr;
    if (a->idx != b->idx) return a->idx < b->idx;
    return a->user_idx < b->user_idx;
  }
};

// A cell reference (no owned texts).
struct cell_ref_s {
  int index;   // 0-based
  int number;  // index + 1
  BYTE block[264];
  int refs[6];  // -1 when unset
};
static_assert(sizeof(cell_ref_s) == 296);

#pragma pack(push, 1)
// A usage record of 53 bytes (no owned texts); the two ints hold the item's
// position when asked.
struct cpu_mem_usage_s {
  int pos_index;
  int list_index;
  BYTE data[45];
};
#pragma pack(pop)
static_assert(sizeof(cpu_mem_usage_s) == 53);

// A 32-byte GPS record, sent unchanged (little-endian).
struct gps_log_data_s {
  int32_t coord1;
  int32_t coord2;
  int16_t value3;
  int16_t value4;
  int32_t value5;
  int32_t value6;
  uint8_t byte1;
  uint8_t byte2;
  int16_t value7;
  int16_t value8;
  int16_t value9;
  uint8_t byte3;
  uint8_t byte4;
  int16_t reserved;  // 0
};
static_assert(sizeof(gps_log_data_s) == 32);
static_assert(offsetof(gps_log_data_s, byte1) == 20 && offsetof(gps_log_data_s, value7) == 22 &&
              offsetof(gps_log_data_s, byte3) == 28 && offsetof(gps_log_data_s, reserved) == 30);

// A 36-byte dead-reckoning record of the recorders (no owned texts).
struct gps_dr_log_s {
  BYTE data[36];
};
static_assert(sizeof(gps_dr_log_s) == 36);

#pragma pack(push, 1)
// One define code of the server's code list. Flag bits of the file scan: 1
// found in a file, 2 changed in a file, 4 seen by a scan.
struct str_code_value_s {
  int32_t idx;
  int32_t co;
  int32_t group;
  int32_t reserved_int;
  int32_t ref;
  uint64_t value;
  BYTE flag;
  BYTE hex;
  BYTE importance;
  BYTE valid;
  BYTE found;
  BYTE reserved_byte1;
  BYTE changed;
  BYTE reserved_byte2;
  BYTE file_kind;  // kind of the first file the code was found in
  BYTE type;
  // Owned texts.
  TCHAR* title;
  TCHAR* title_eng;
  TCHAR* code;  // looked for by the file scan
  TCHAR* reserved_text1;
  TCHAR* replace_code;  // put in place of `code` by the file scan
  TCHAR* reserved_text2;
  TCHAR* def_name;
  TCHAR* comment;
  TCHAR* comment_eng;
  TCHAR* sample;
};
#pragma pack(pop)

// The word record of the string tables.
struct multilingual_values_s {
  int idx;
  int value;
  int co;
  int group;
  BYTE valid;
  BYTE flag;
  BYTE is_public;
  BYTE review;
  // Owned texts.
  TCHAR* code;
  TCHAR* class_name;
  TCHAR* def_name;
  TCHAR* text;  // the element text
  TCHAR* title;
  TCHAR* title_kor;
  TCHAR* title_eng;
  TCHAR* title_chn;
  TCHAR* title_jpn;
  TCHAR* title_vtn;
  TCHAR* title_tai;
  TCHAR* title_esp;
  TCHAR* title_my;
  TCHAR* title_ind;
  TCHAR* extra_text1;
  TCHAR* extra_text2;
};

#pragma pack(push, 1)
// A group record of the stock data library; these are its owned texts.
struct str_int_value_s {
  TCHAR* name;
  TCHAR* text;
};
#pragma pack(pop)

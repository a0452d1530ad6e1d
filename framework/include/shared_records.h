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

#include "varnock/stock_keys.h"

#include "brennic_api.h"
#include "platform/base/tchar.h"
#include "platform/base/types.h"

// ---- Key orders

// cmp_str: varnock/stock_keys.h (shared with the stock data library).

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
  // String tables of the code generators (codegen_string_table.h).
  int line_num;       // the line of the entry (the error number of an error entry)
  TCHAR* comment;     // owned
  TCHAR* locations;   // owned: "file:line" items joined by ';'
};

// str_int_value_s, the group record of the stock data library: varnock/stock_keys.h.

// ---- Release functions
// Each frees what it owns of every element and empties the container. A
// function with a `withRecords` flag releases the records only when the flag
// is not 0 (keys are always freed).

BRENNIC_CAPI void StrFreeStringList(std::vector<TCHAR*>* list);
BRENNIC_CAPI void StrFreeStringListA(std::vector<char*>* list);
BRENNIC_CAPI void StrFreeByteBufList(std::vector<BYTE*>* list);
BRENNIC_CAPI void StrFreeByteBufMap(std::map<DWORD, BYTE*>* map);
BRENNIC_CAPI void StrClearStringList(std::map<DWORD, TCHAR*>* map);
// Every text of each row, then the row vector.
BRENNIC_CAPI void StrFreeRowColumnTextMatrixList(std::vector<std::vector<TCHAR*>*>* rows);

// Maps keyed by text whose values own nothing: the keys are freed.
BRENNIC_CAPI void StrFreeStrIntMapList(std::map<TCHAR*, int, cmp_str>* map);
BRENNIC_CAPI void StrFreeStrIntMap2List(std::map<TCHAR*, int, cmp_str_nocase>* map);
BRENNIC_CAPI void StrFreeStrUIntMapList(std::map<TCHAR*, UINT, cmp_str>* map);
BRENNIC_CAPI void StrFreeStrDoubleMapList(std::map<TCHAR*, double, cmp_str>* map);
BRENNIC_CAPI void StrFreeStrDoubleMap2List(std::map<TCHAR*, double, cmp_str_nocase>* map);
BRENNIC_CAPI void StrFreeStrTimeMapList(std::map<TCHAR*, SYSTEMTIME, cmp_str>* map);
BRENNIC_CAPI void StrFreeStrTimeMap2List(std::map<TCHAR*, SYSTEMTIME, cmp_str_nocase>* map);
// Keys and values.
BRENNIC_CAPI void StrFreeStrStrMapList(std::map<TCHAR*, TCHAR*, cmp_str>* map);
// Keys; the values with free() when freeValues is not 0.
BRENNIC_CAPI void StrFreeStrVoidMapList(std::map<TCHAR*, void*, cmp_str>* map, int freeValues);
BRENNIC_CAPI void StrFreeStrVoidMap2List(std::map<TCHAR*, void*, cmp_str_nocase>* map, int freeValues);

// Commit records with their chains (StrFreeCommitLogDataSubAll with 1).
BRENNIC_CAPI void StrFreeCommitLogList(std::vector<commit_log_s*>* list, int withRecords);
BRENNIC_CAPI void StrFreeCommitLogMap(std::map<TCHAR*, commit_log_s*, cmp_str_nocase>* map, int withRecords);
BRENNIC_CAPI void StrFreeCommitUserMap(std::map<TCHAR*, commit_user_s*, cmp_str_nocase>* map, int withRecords);
BRENNIC_CAPI void StrFreeEvidenceDataList(std::vector<evidence_info_s*>* list, int withRecords);
BRENNIC_CAPI void StrFreeEvidenceDataMap(std::map<double, evidence_info_s*>* map, int withRecords);
BRENNIC_CAPI void StrFreeWorkIssuesList(std::vector<work_issue_data_s*>* list);
BRENNIC_CAPI void StrFreeWorkIssuesMap(std::map<TCHAR*, work_issue_data_s*, cmp_str_nocase>* map);
// Log messages: only their texts are freed; the records stay with their creator.
BRENNIC_CAPI void StrFreeLogMsgList(std::vector<log_msg_data_s*>* list);
BRENNIC_CAPI void StrFreeLogMsgMap(std::map<DWORD, log_msg_data_s*>* map);
BRENNIC_CAPI void StrFreeStrLogMsgMap(std::map<TCHAR*, log_msg_data_s*, cmp_str_nocase>* map);
// Language texts: the entry's text and the entry.
BRENNIC_CAPI void StrFreeLangTextsList(std::vector<lang_text_s*>* list);
BRENNIC_CAPI void StrFreeLangTextsMap(std::map<int, lang_text_s*>* map);
BRENNIC_CAPI void StrFreeStrLangTextsMapList(std::map<TCHAR*, std::vector<lang_text_s*>*, cmp_str>* map);
BRENNIC_CAPI void StrFreeStrLangTextsPkgMap(std::map<TCHAR*, lang_text_list_pkg_s*, cmp_str>* map);
// Cell references: keys (an idx_str_key_s with its two texts) and records.
BRENNIC_CAPI void StrFreeCellRefsMap(std::map<TCHAR*, cell_ref_s*, cmp_str>* map);
BRENNIC_CAPI void StrFreeIntCellsMap(std::map<int, cell_ref_s*>* map);
BRENNIC_CAPI void StrFreeCellKeysMap(std::map<idx_str_key_s*, cell_ref_s*, cmp_idx_str>* map);
BRENNIC_CAPI void StrFreeCellKeys2Map(std::map<idx_str_key_s*, cell_ref_s*, cmp_idx_str_nocase>* map);
BRENNIC_CAPI void StrFreeIdxAndKeyIdxCellsMap(std::map<idx_str_key_s*, cell_ref_s*, cmp_idx_key_idx>* map);
BRENNIC_CAPI void StrFreeIdxAndUserIdxCellsMap(std::map<idx_str_key_s*, cell_ref_s*, cmp_idx_user_idx>* map);
// The inner maps are emptied with StrFreeIntCellsMap and deleted.
BRENNIC_CAPI void StrFreeStrIntCellsMap(std::map<idx_str_key_s*, std::map<int, cell_ref_s*>*, cmp_idx_str_nocase>* map);
BRENNIC_CAPI void GfxCpuRamUsageMapClear(std::map<TCHAR*, cpu_mem_usage_s*, cmp_str>* map);
// Keys, the records' owned texts, the records.
BRENNIC_CAPI void GfxLanguageCodeMapClear(std::map<TCHAR*, multilingual_values_s*, cmp_str>* map);
BRENNIC_CAPI void GfxStringWithCodesMapClear(std::map<TCHAR*, str_code_value_s*, cmp_str>* map);
BRENNIC_CAPI void GfxStringWithIntValueMapClear(std::map<TCHAR*, str_int_value_s*, cmp_str>* map);
BRENNIC_CAPI void GfxFreeGpsLogDataList(std::vector<gps_log_data_s*>* list);
BRENNIC_CAPI void GfxFreeGpsDrLogList(std::vector<gps_dr_log_s*>* list);
BRENNIC_CAPI void GfxFreeGpsLogDataMap(std::map<DWORD, gps_log_data_s*>* map);

// ---- Record release functions
// The texts are freed and their slots set to null; with `deleteRecord` not 0
// the record is deleted too.
BRENNIC_CAPI void StrFreeCommitLogData(commit_log_s* rec, int deleteRecord);
// Frees the texts of every record chained behind `rec` and deletes those
// records; then deletes `rec` itself when asked. The texts of `rec` are not
// freed here (StrFreeCommitLogData does that).
BRENNIC_CAPI void StrFreeCommitLogDataSubAll(commit_log_s* rec, int deleteRecord);
BRENNIC_CAPI void StrFreeCommitUserData(commit_user_s* rec, int deleteRecord);
BRENNIC_CAPI void StrFreeEvidenceData(evidence_info_s* rec, int deleteRecord);
BRENNIC_CAPI void StrFreeEvidenceDataSubAll(evidence_info_s* rec, int deleteRecord);
BRENNIC_CAPI void StrFreeWorkIssueData(work_issue_data_s* rec, int deleteRecord);
// The three texts only; the record stays.
BRENNIC_CAPI void StrFreeLogMsgData(log_msg_data_s* rec);

// ---- Commit totals

// Copies the seventeen file-kind counters and nothing else.
BRENNIC_CAPI void StrCopyCommitLogCount(const commit_log_s* source, commit_log_s* target);
// Counts one commit for the user under `userKey` (case ignored). A new user
// gets copies of the project, name, e-mail and commit-time texts, the commit
// time read from `timeText` and shifted by `gapHhmm` (signed hours * 100 +
// minutes, its whole part), a count of 1 and the time of day of the commit
// (from the text when it holds a time, else from the record) as earliest and
// latest. A known user's count grows by one. With a record its tallies and
// counters are added to the user's sums and earliest/latest widened by its
// time of day. Nothing happens with a null map, key, name or e-mail. Returns 0.
BRENNIC_CAPI int StrUpdateUsersCommitCount(std::map<TCHAR*, commit_user_s*, cmp_str_nocase>* users,
                                           const TCHAR* project, const TCHAR* userKey, const TCHAR* name,
                                           const TCHAR* email, const TCHAR* timeText, double gapHhmm,
                                           const commit_log_s* rec);

// ---- Lookups

// The first key, in key order, whose text equals the name ignoring case; 0.
BRENNIC_CAPI DWORD StrFindIndexByName(const std::map<DWORD, TCHAR*>* map, const TCHAR* name);
// The first message whose tag equals the tag ignoring case; null.
BRENNIC_CAPI log_msg_data_s* StrFindLogMsgDataByTagName(const std::vector<log_msg_data_s*>* list, const TCHAR* tag);
// 1 when an element equals the text ignoring case; 0 (also for a null or
// empty list or text).
BRENNIC_CAPI int StrIsStringExist(const std::vector<TCHAR*>* list, const TCHAR* text);
// 1 when the text contains any of the patterns (case-sensitive); 0.
BRENNIC_CAPI int StrIsExistTextInList(const TCHAR* text, const std::map<DWORD, TCHAR*>* patterns);
// Patterns in key order, each examined as its first 999 characters up to a
// '*' ("*abc" means contains "abc"; empty patterns are passed over). A contains
// pattern, or every pattern when `flags` holds 4, matches when the text holds
// it (case-sensitive); any other pattern matches a text that begins with it,
// case ignored. 1 on the first match; 0.
BRENNIC_CAPI int StrIsExistTextInList2(const TCHAR* text, const std::map<DWORD, TCHAR*>* patterns, int flags);
// The number stored for the key, or `value` when the key is missing. With
// `add` the value is added to the stored number (or stored with a copy of the
// key when missing) and *changed (may be null) is set to 1, else to 0. A null
// map or key gives `value` and *changed 0.
BRENNIC_CAPI double StrFindNumberInStrDoubleMap(std::map<TCHAR*, double, cmp_str>* map, const TCHAR* key, int add,
                                                double value, int* changed);
BRENNIC_CAPI double StrFindNumberInStrDoubleMap2(std::map<TCHAR*, double, cmp_str_nocase>* map, const TCHAR* key,
                                                 int add, double value, int* changed);

// ---- Value swaps

BRENNIC_CAPI void SwapValueByte(BYTE& a, BYTE& b);
BRENNIC_CAPI void SwapValueInt(int& a, int& b);
BRENNIC_CAPI void SwapValueLong(LONG& a, LONG& b);
BRENNIC_CAPI void SwapValueFloat(float& a, float& b);
BRENNIC_CAPI void SwapValueDouble(double& a, double& b);

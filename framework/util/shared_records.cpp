// Releasing, counting and looking up in the shared containers.
#include "shared_records.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>
#include <utility>

#include "str_date.h"
#include "str_dup.h"
#include "text_common.h"

#include "str_date_write.h"

namespace {

// The owned texts of each record, in declaration order, so that every release
// path walks the same list.
constexpr TCHAR* commit_log_s::* kCommitLogTexts[] = {
    &commit_log_s::project,      &commit_log_s::repo_text,      &commit_log_s::author,
    &commit_log_s::email,        &commit_log_s::title,          &commit_log_s::issue_no,
    &commit_log_s::date_text,    &commit_log_s::commit_id,      &commit_log_s::subject,
    &commit_log_s::cause,        &commit_log_s::improvement,    &commit_log_s::verification,
    &commit_log_s::todo,         &commit_log_s::added_names,    &commit_log_s::modified_names,
    &commit_log_s::picture};
static_assert(std::size(kCommitLogTexts) == 16);

constexpr TCHAR* commit_user_s::* kCommitUserTexts[] = {
    &commit_user_s::project,           &commit_user_s::user_text,  &commit_user_s::user_name,
    &commit_user_s::email,             &commit_user_s::first_commit_text, &commit_user_s::extra_text,
    &commit_user_s::added_names,       &commit_user_s::modified_names};
static_assert(std::size(kCommitUserTexts) == 8);

constexpr TCHAR* evidence_info_s::* kEvidenceTexts[] = {
    &evidence_info_s::number_text, &evidence_info_s::side,    &evidence_info_s::title,
    &evidence_info_s::date_text,   &evidence_info_s::purpose, &evidence_info_s::note};

constexpr TCHAR* work_issue_data_s::* kWorkIssueTexts[] = {
    &work_issue_data_s::issue_no,    &work_issue_data_s::project,  &work_issue_data_s::tracker,
    &work_issue_data_s::status,      &work_issue_data_s::priority, &work_issue_data_s::subject,
    &work_issue_data_s::description, &work_issue_data_s::author,   &work_issue_data_s::assignee,
    &work_issue_data_s::category,    &work_issue_data_s::version,  &work_issue_data_s::start_date,
    &work_issue_data_s::due_date,    &work_issue_data_s::done_ratio, &work_issue_data_s::created,
    &work_issue_data_s::updated};
static_assert(std::size(kWorkIssueTexts) == 16);

constexpr TCHAR* log_msg_data_s::* kLogMsgTexts[] = {&log_msg_data_s::tag, &log_msg_data_s::text,
                                                     &log_msg_data_s::time_text};

constexpr TCHAR* multilingual_values_s::* kWordTexts[] = {
    &multilingual_values_s::code,      &multilingual_values_s::class_name, &multilingual_values_s::def_name,
    &multilingual_values_s::text,      &multilingual_values_s::title,      &multilingual_values_s::title_kor,
    &multilingual_values_s::title_eng, &multilingual_values_s::title_chn,  &multilingual_values_s::title_jpn,
    &multilingual_values_s::title_vtn, &multilingual_values_s::title_tai,  &multilingual_values_s::title_esp,
    &multilingual_values_s::title_my,  &multilingual_values_s::title_ind,  &multilingual_values_s::extra_text1,
    &multilingual_values_s::extra_text2, &multilingual_values_s::comment,  &multilingual_values_s::locations};
static_assert(std::size(kWordTexts) == 18);

// The file-kind counters that commit records carry and user totals sum.
template <class R>
struct Counters {
  static constexpr int R::* kList[] = {
      &R::header_files,      &R::project_files,    &R::sources_deleted,  &R::documents_deleted,
      &R::sources_modified,  &R::documents_modified, &R::sources_added,  &R::archive_files,
      &R::other_files,       &R::executable_files, &R::documents_added,  &R::image_files,
      &R::extra_files1,      &R::extra_files2,     &R::objects_deleted,  &R::object_files,
      &R::library_files};
};
static_assert(std::size(Counters<commit_log_s>::kList) == 17);

template <class R, size_t N>
void FreeTexts(R* rec, TCHAR* R::* const (&texts)[N]) {
  for (TCHAR* R::* field : texts) {
    free(rec->*field);
    rec->*field = nullptr;
  }
}

// The record is packed: its text fields are read by name (never through a
// pointer to the field, which may sit at an unaligned address).
void FreeCodeValueTexts(str_code_value_s* rec) {
  free(rec->title);
  free(rec->title_eng);
  free(rec->code);
  free(rec->reserved_text1);
  free(rec->replace_code);
  free(rec->reserved_text2);
  free(rec->def_name);
  free(rec->comment);
  free(rec->comment_eng);
  free(rec->sample);
}

template <class Map>
void FreeKeys(Map* map) {
  if (!map) return;
  for (auto& entry : *map) free(entry.first);
  map->clear();
}

template <class Map, class Release>
void FreeEntries(Map* map, Release release) {
  if (!map) return;
  for (auto& entry : *map) release(entry.second);
  map->clear();
}

template <class Map, class Release>
void FreeKeysAndEntries(Map* map, Release release) {
  if (!map) return;
  for (auto& entry : *map) {
    free(entry.first);
    release(entry.second);
  }
  map->clear();
}

template <class List, class Release>
void FreeItems(List* list, Release release) {
  if (!list) return;
  for (auto& item : *list) release(item);
  list->clear();
}

void FreeLangText(lang_text_s* entry) {
  if (!entry) return;
  free(entry->text);
  delete entry;
}

void FreeIdxKey(idx_str_key_s* key) {
  if (!key) return;
  free(key->key);
  free(key->text);
  delete key;
}

template <class Map>
void FreeCellKeyMap(Map* map) {
  if (!map) return;
  for (auto& entry : *map) {
    FreeIdxKey(entry.first);
    delete entry.second;
  }
  map->clear();
}

// A commit record with everything chained behind it.
void FreeCommitChain(commit_log_s* rec) {
  if (!rec) return;
  StrFreeCommitLogData(rec, 0);
  StrFreeCommitLogDataSubAll(rec, 1);
}

void FreeEvidenceChain(evidence_info_s* rec) {
  if (!rec) return;
  StrFreeEvidenceData(rec, 0);
  StrFreeEvidenceDataSubAll(rec, 1);
}

template <class R, class FreeTextsOf>
void FreeChainBehind(R* rec, int deleteRecord, FreeTextsOf freeTexts) {
  if (!rec) return;
  for (R* p = rec->next; p; p = p->next) freeTexts(p);
  for (R* p = rec->next; p;) {
    R* next = p->next;
    delete p;
    p = next;
  }
  rec->next = nullptr;
  if (deleteRecord) delete rec;
}

int TimeOfDay(const SYSTEMTIME& st) { return st.wHour * 100 + st.wMinute; }

// The whole part of a signed hhmm offset; a value no clock offset can have
// counts as none.
int GapOf(double gapHhmm) {
  if (!(gapHhmm > -1000000.0 && gapHhmm < 1000000.0)) return 0;
  return static_cast<int>(gapHhmm);
}

template <class Map>
double FindNumber(Map* map, const TCHAR* key, int add, double value, int* changed) {
  double result = value;
  int didChange = 0;
  if (map && key) {
    auto it = map->find(const_cast<TCHAR*>(key));
    if (it != map->end()) {
      if (add) {
        it->second += value;
        didChange = 1;
      }
      result = it->second;
    } else if (add) {
      TCHAR* copy = StrDup2W(key, 0, nullptr, 0, nullptr, FALSE);
      if (!copy) copy = static_cast<TCHAR*>(calloc(1, sizeof(TCHAR)));  // an empty key
      if (copy) {
        try {
          map->emplace(copy, value);
          didChange = 1;
        } catch (...) {
          free(copy);
        }
      }
    }
  }
  if (changed) *changed = didChange;
  return result;
}

bool EqualNoCase(const TCHAR* a, const TCHAR* b) { return a && b && tcsicmp(a, b) == 0; }

}  // namespace

// ---- Release functions

void StrFreeStringList(std::vector<TCHAR*>* list) { FreeItems(list, [](TCHAR* t) { free(t); }); }
void StrFreeStringListA(std::vector<char*>* list) { FreeItems(list, [](char* t) { free(t); }); }

void StrFreeByteBufList(std::vector<BYTE*>* list) {
  FreeItems(list, [](BYTE*& buffer) {
    BYTE* held = buffer;
    buffer = nullptr;
    free(held);
  });
}

void StrFreeByteBufMap(std::map<DWORD, BYTE*>* map) { FreeEntries(map, [](BYTE* b) { free(b); }); }
void StrClearStringList(std::map<DWORD, TCHAR*>* map) { FreeEntries(map, [](TCHAR* t) { free(t); }); }

void StrFreeRowColumnTextMatrixList(std::vector<std::vector<TCHAR*>*>* rows) {
  FreeItems(rows, [](std::vector<TCHAR*>* row) {
    if (!row) return;
    for (TCHAR* text : *row) free(text);
    delete row;
  });
}

void StrFreeStrIntMapList(std::map<TCHAR*, int, cmp_str>* map) { FreeKeys(map); }
void StrFreeStrIntMap2List(std::map<TCHAR*, int, cmp_str_nocase>* map) { FreeKeys(map); }
void StrFreeStrUIntMapList(std::map<TCHAR*, UINT, cmp_str>* map) { FreeKeys(map); }
void StrFreeStrDoubleMapList(std::map<TCHAR*, double, cmp_str>* map) { FreeKeys(map); }
void StrFreeStrDoubleMap2List(std::map<TCHAR*, double, cmp_str_nocase>* map) { FreeKeys(map); }
void StrFreeStrTimeMapList(std::map<TCHAR*, SYSTEMTIME, cmp_str>* map) { FreeKeys(map); }
void StrFreeStrTimeMap2List(std::map<TCHAR*, SYSTEMTIME, cmp_str_nocase>* map) { FreeKeys(map); }

void StrFreeStrStrMapList(std::map<TCHAR*, TCHAR*, cmp_str>* map) {
  FreeKeysAndEntries(map, [](TCHAR* t) { free(t); });
}

void StrFreeStrVoidMapList(std::map<TCHAR*, void*, cmp_str>* map, int freeValues) {
  FreeKeysAndEntries(map, [freeValues](void* v) {
    if (freeValues) free(v);
  });
}

void StrFreeStrVoidMap2List(std::map<TCHAR*, void*, cmp_str_nocase>* map, int freeValues) {
  FreeKeysAndEntries(map, [freeValues](void* v) {
    if (freeValues) free(v);
  });
}

void StrFreeCommitLogList(std::vector<commit_log_s*>* list, int withRecords) {
  FreeItems(list, [withRecords](commit_log_s* rec) {
    if (withRecords) FreeCommitChain(rec);
  });
}

void StrFreeCommitLogMap(std::map<TCHAR*, commit_log_s*, cmp_str_nocase>* map, int withRecords) {
  FreeKeysAndEntries(map, [withRecords](commit_log_s* rec) {
    if (withRecords) FreeCommitChain(rec);
  });
}

void StrFreeCommitUserMap(std::map<TCHAR*, commit_user_s*, cmp_str_nocase>* map, int withRecords) {
  FreeKeysAndEntries(map, [withRecords](commit_user_s* rec) {
    if (withRecords) StrFreeCommitUserData(rec, 1);
  });
}

void StrFreeEvidenceDataList(std::vector<evidence_info_s*>* list, int withRecords) {
  FreeItems(list, [withRecords](evidence_info_s* rec) {
    if (withRecords) FreeEvidenceChain(rec);
  });
}

void StrFreeEvidenceDataMap(std::map<double, evidence_info_s*>* map, int withRecords) {
  FreeEntries(map, [withRecords](evidence_info_s* rec) {
    if (withRecords) FreeEvidenceChain(rec);
  });
}

void StrFreeWorkIssuesList(std::vector<work_issue_data_s*>* list) {
  FreeItems(list, [](work_issue_data_s* rec) { StrFreeWorkIssueData(rec, 1); });
}

void StrFreeWorkIssuesMap(std::map<TCHAR*, work_issue_data_s*, cmp_str_nocase>* map) {
  FreeKeysAndEntries(map, [](work_issue_data_s* rec) { StrFreeWorkIssueData(rec, 1); });
}

void StrFreeLogMsgList(std::vector<log_msg_data_s*>* list) { FreeItems(list, StrFreeLogMsgData); }
void StrFreeLogMsgMap(std::map<DWORD, log_msg_data_s*>* map) { FreeEntries(map, StrFreeLogMsgData); }
void StrFreeStrLogMsgMap(std::map<TCHAR*, log_msg_data_s*, cmp_str_nocase>* map) {
  FreeKeysAndEntries(map, StrFreeLogMsgData);
}

void StrFreeLangTextsList(std::vector<lang_text_s*>* list) { FreeItems(list, FreeLangText); }
void StrFreeLangTextsMap(std::map<int, lang_text_s*>* map) { FreeEntries(map, FreeLangText); }

void StrFreeStrLangTextsMapList(std::map<TCHAR*, std::vector<lang_text_s*>*, cmp_str>* map) {
  FreeKeysAndEntries(map, [](std::vector<lang_text_s*>* texts) {
    StrFreeLangTextsList(texts);
    delete texts;
  });
}

void StrFreeStrLangTextsPkgMap(std::map<TCHAR*, lang_text_list_pkg_s*, cmp_str>* map) {
  FreeKeysAndEntries(map, [](lang_text_list_pkg_s* pkg) {
    if (!pkg) return;
    StrFreeLangTextsMap(pkg->texts);
    delete pkg->texts;
    free(pkg->name);
    free(pkg->path);
    delete pkg;
  });
}

void StrFreeCellRefsMap(std::map<TCHAR*, cell_ref_s*, cmp_str>* map) {
  FreeKeysAndEntries(map, [](cell_ref_s* rec) { delete rec; });
}

void StrFreeIntCellsMap(std::map<int, cell_ref_s*>* map) {
  FreeEntries(map, [](cell_ref_s* rec) { delete rec; });
}

void StrFreeCellKeysMap(std::map<idx_str_key_s*, cell_ref_s*, cmp_idx_str>* map) { FreeCellKeyMap(map); }
void StrFreeCellKeys2Map(std::map<idx_str_key_s*, cell_ref_s*, cmp_idx_str_nocase>* map) { FreeCellKeyMap(map); }
void StrFreeIdxAndKeyIdxCellsMap(std::map<idx_str_key_s*, cell_ref_s*, cmp_idx_key_idx>* map) {
  FreeCellKeyMap(map);
}
void StrFreeIdxAndUserIdxCellsMap(std::map<idx_str_key_s*, cell_ref_s*, cmp_idx_user_idx>* map) {
  FreeCellKeyMap(map);
}

void StrFreeStrIntCellsMap(std::map<idx_str_key_s*, std::map<int, cell_ref_s*>*, cmp_idx_str_nocase>* map) {
  if (!map) return;
  for (auto& entry : *map) {
    FreeIdxKey(entry.first);
    StrFreeIntCellsMap(entry.second);
    delete entry.second;
  }
  map->clear();
}

void GfxCpuRamUsageMapClear(std::map<TCHAR*, cpu_mem_usage_s*, cmp_str>* map) {
  FreeKeysAndEntries(map, [](cpu_mem_usage_s* rec) { delete rec; });
}

void GfxLanguageCodeMapClear(std::map<TCHAR*, multilingual_values_s*, cmp_str>* map) {
  FreeKeysAndEntries(map, [](multilingual_values_s* rec) {
    if (!rec) return;
    FreeTexts(rec, kWordTexts);
    delete rec;
  });
}

void GfxStringWithCodesMapClear(std::map<TCHAR*, str_code_value_s*, cmp_str>* map) {
  FreeKeysAndEntries(map, [](str_code_value_s* rec) {
    if (!rec) return;
    FreeCodeValueTexts(rec);
    delete rec;
  });
}

void GfxStringWithIntValueMapClear(std::map<TCHAR*, str_int_value_s*, cmp_str>* map) {
  FreeKeysAndEntries(map, [](str_int_value_s* rec) {
    if (!rec) return;
    free(rec->text1);
    free(rec->text2);
    delete rec;
  });
}

void GfxFreeGpsLogDataList(std::vector<gps_log_data_s*>* list) {
  FreeItems(list, [](gps_log_data_s* rec) { delete rec; });
}
void GfxFreeGpsDrLogList(std::vector<gps_dr_log_s*>* list) {
  FreeItems(list, [](gps_dr_log_s* rec) { delete rec; });
}
void GfxFreeGpsLogDataMap(std::map<DWORD, gps_log_data_s*>* map) {
  FreeEntries(map, [](gps_log_data_s* rec) { delete rec; });
}

// ---- Record release functions

void StrFreeCommitLogData(commit_log_s* rec, int deleteRecord) {
  if (!rec) return;
  FreeTexts(rec, kCommitLogTexts);
  if (deleteRecord) delete rec;
}

void StrFreeCommitLogDataSubAll(commit_log_s* rec, int deleteRecord) {
  FreeChainBehind(rec, deleteRecord, [](commit_log_s* p) { StrFreeCommitLogData(p, 0); });
}

void StrFreeCommitUserData(commit_user_s* rec, int deleteRecord) {
  if (!rec) return;
  FreeTexts(rec, kCommitUserTexts);
  if (deleteRecord) delete rec;
}

void StrFreeEvidenceData(evidence_info_s* rec, int deleteRecord) {
  if (!rec) return;
  FreeTexts(rec, kEvidenceTexts);
  if (deleteRecord) delete rec;
}

void StrFreeEvidenceDataSubAll(evidence_info_s* rec, int deleteRecord) {
  FreeChainBehind(rec, deleteRecord, [](evidence_info_s* p) { StrFreeEvidenceData(p, 0); });
}

void StrFreeWorkIssueData(work_issue_data_s* rec, int deleteRecord) {
  if (!rec) return;
  FreeTexts(rec, kWorkIssueTexts);
  if (deleteRecord) delete rec;
}

void StrFreeLogMsgData(log_msg_data_s* rec) {
  if (!rec) return;
  FreeTexts(rec, kLogMsgTexts);
}

// ---- Commit totals

void StrCopyCommitLogCount(const commit_log_s* source, commit_log_s* target) {
  if (!source || !target) return;
  for (int commit_log_s::* field : Counters<commit_log_s>::kList) target->*field = source->*field;
}

int StrUpdateUsersCommitCount(std::map<TCHAR*, commit_user_s*, cmp_str_nocase>* users, const TCHAR* project,
                              const TCHAR* userKey, const TCHAR* name, const TCHAR* email, const TCHAR* timeText,
                              double gapHhmm, const commit_log_s* rec) {
  if (!users || !userKey || !name || !email) return 0;
  int hhmm = rec ? TimeOfDay(rec->commit_time) : 0;
  commit_user_s* user = nullptr;
  auto it = users->find(const_cast<TCHAR*>(userKey));
  if (it == users->end()) {
    auto* created = new (std::nothrow) commit_user_s();
    TCHAR* key = StrDup2W(userKey, 0, nullptr, 0, nullptr, FALSE);
    if (!key) key = static_cast<TCHAR*>(calloc(1, sizeof(TCHAR)));
    if (!created || !key) {
      delete created;
      free(key);
      return 0;
    }
    created->project = StrDup2W(project, 0, nullptr, 0, nullptr, FALSE);
    created->user_name = StrDup2W(name, 0, nullptr, 0, nullptr, FALSE);
    created->email = StrDup2W(email, 0, nullptr, 0, nullptr, FALSE);
    created->first_commit_text = StrDup2W(timeText, 0, nullptr, 0, nullptr, FALSE);
    const int fields = Str2DateTimeW(timeText, &created->first_commit, nullptr, 0, nullptr, 0);
    // A record the time class cannot take stays as read.
    GfxAddTimeZoneGap(&created->first_commit, GapOf(gapHhmm));
    if (fields > 3) hhmm = TimeOfDay(created->first_commit);
    created->earliest_hhmm = hhmm;
    created->latest_hhmm = hhmm;
    created->commit_count = 1;
    try {
      users->emplace(key, created);
    } catch (...) {
      free(key);
      StrFreeCommitUserData(created, 1);
      return 0;
    }
    user = created;
  } else {
    user = it->second;
    if (!user) return 0;
    ++user->commit_count;
  }
  if (!rec) return 0;
  user->added_count += rec->added_count;
  user->modified_count += rec->modified_count;
  user->extra_count += rec->extra_count;
  const auto& fromRec = Counters<commit_log_s>::kList;
  const auto& toUser = Counters<commit_user_s>::kList;
  for (size_t i = 0; i < std::size(fromRec); ++i) user->*toUser[i] += rec->*fromRec[i];
  if (hhmm < user->earliest_hhmm) user->earliest_hhmm = hhmm;
  if (hhmm > user->latest_hhmm) user->latest_hhmm = hhmm;
  return 0;
}

// ---- Lookups

DWORD StrFindIndexByName(const std::map<DWORD, TCHAR*>* map, const TCHAR* name) {
  if (!map || !name) return 0;
  for (const auto& entry : *map)
    if (EqualNoCase(entry.second, name)) return entry.first;
  return 0;
}

log_msg_data_s* StrFindLogMsgDataByTagName(const std::vector<log_msg_data_s*>* list, const TCHAR* tag) {
  if (!list || !tag) return nullptr;
  for (log_msg_data_s* rec : *list)
    if (rec && EqualNoCase(rec->tag, tag)) return rec;
  return nullptr;
}

int StrIsStringExist(const std::vector<TCHAR*>* list, const TCHAR* text) {
  if (!list || list->empty() || !text || !*text) return 0;
  for (const TCHAR* item : *list)
    if (EqualNoCase(item, text)) return 1;
  return 0;
}

int StrIsExistTextInList(const TCHAR* text, const std::map<DWORD, TCHAR*>* patterns) {
  if (!text || !patterns) return 0;
  for (const auto& entry : *patterns)
    if (entry.second && tcsstr(text, entry.second)) return 1;
  return 0;
}

int StrIsExistTextInList2(const TCHAR* text, const std::map<DWORD, TCHAR*>* patterns, int flags) {
  if (!text || !patterns) return 0;
  constexpr size_t kPatternRoom = 999;
  TCHAR pattern[kPatternRoom + 1];
  for (const auto& entry : *patterns) {
    const TCHAR* source = entry.second;
    if (!source) continue;
    size_t n = 0;
    while (n < kPatternRoom && source[n]) pattern[n] = source[n], ++n;
    pattern[n] = 0;
    const TCHAR* p = pattern;
    const bool contains = *p == u'*';
    if (contains) ++p;
    if (TCHAR* star = tcschr(const_cast<TCHAR*>(p), u'*')) *star = 0;
    if (!*p) continue;
    if (contains || (flags & 4)) {
      if (tcsstr(text, p)) return 1;
    } else if (tcsnicmp(text, p, brennic_text::Len(p)) == 0) {
      return 1;
    }
  }
  return 0;
}

double StrFindNumberInStrDoubleMap(std::map<TCHAR*, double, cmp_str>* map, const TCHAR* key, int add, double value,
                                   int* changed) {
  return FindNumber(map, key, add, value, changed);
}

double StrFindNumberInStrDoubleMap2(std::map<TCHAR*, double, cmp_str_nocase>* map, const TCHAR* key, int add,
                                    double value, int* changed) {
  return FindNumber(map, key, add, value, changed);
}

// ---- Value swaps

void SwapValueByte(BYTE& a, BYTE& b) { std::swap(a, b); }
void SwapValueInt(int& a, int& b) { std::swap(a, b); }
void SwapValueLong(LONG& a, LONG& b) { std::swap(a, b); }
void SwapValueFloat(float& a, float& b) { std::swap(a, b); }
void SwapValueDouble(double& a, double& b) { std::swap(a, b); }

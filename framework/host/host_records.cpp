// Release functions of the host's records.
#include "host_records.h"

#include <type_traits>

#include "shared_records.h"
#include "vexa_contract.h"

// The string maps of the shared record are released with the same function.
static_assert(std::is_same_v<vexa_string_map_t, std::map<DWORD, TCHAR*>>);

// The map object itself stays with the caller: GfxFreeSharedWndsObj deletes it right after this
// call.
void GfxFreeStringMapList(std::map<DWORD, TCHAR*>* map) { StrClearStringList(map); }

#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "platform/base/logfont.h"
#include "platform/base/tchar.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi.h"
#include "search_condition.h"

namespace {

// Serves the maps whose values come from new, as GetOrCreate makes them; records from calloc need
// the std::free loops further down. The map object stays, empty and ready for reuse.
template <typename Map>
void DeleteValues(Map* map) {
  if (!map) return;
  for (auto& entry : *map) delete entry.second;
  map->clear();
}

// Takes the pointer by reference so that the owner's field becomes null and a second release of
// the same record does nothing.
void FreeText(TCHAR*& text) {
  std::free(text);
  text = nullptr;
}

// MulDiv: a * b / c rounded half away from zero, -1 when c is 0.
int MulDivRounded(int a, int b, int c) {
  if (c == 0) return -1;
  // The product is formed in 64 bits, so two large int factors cannot overflow before the
  // division.
  const long long n = static_cast<long long>(a) * b;
  // Half the divisor is added towards the sign of n before the truncating division: 11 * 96 / 72
  // gives (1056 + 36) / 72 = 15, and -1056 gives -15.
  const long long q = (n >= 0 ? n + c / 2 : n - c / 2) / c;
  return static_cast<int>(q);
}

// Empty text becomes null, so a text slot needs only a null test. The copy is released with
// std::free.
TCHAR* HeapCopy(const std::u16string& text) { return text.empty() ? nullptr : tcsdup(text.c_str()); }

bool IsBlank(TCHAR c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

std::u16string Trim(std::u16string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  // An owned string is returned because the callers pass c_str() on, and a view need not end in a
  // terminator.
  return std::u16string(text.substr(begin, end - begin));
}

// The pieces are views into `text` and last only as long as it does. Empty pieces are kept, so
// "a||b" split at '|' gives three and an empty text gives one.
std::vector<std::u16string_view> Split(std::u16string_view text, TCHAR sep) {
  std::vector<std::u16string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(sep, start);
    if (at == std::u16string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

}  // namespace

void GfxFreePointMapList(std::map<DWORD, POINT*>* map) { DeleteValues(map); }
void GfxFreeSizeMapList(std::map<DWORD, SIZE*>* map) { DeleteValues(map); }
void GfxFreeByteListMapList(std::map<BYTE, std::vector<BYTE>*>* map) { DeleteValues(map); }

// Frees the texts but not the record, which the list and map releases below delete afterwards.
void GfxFreeCWndInfo(cwnd_info_s* info) {
  if (!info) return;
  for (TCHAR*& text : info->texts) FreeText(text);
}

void GfxFreeCGroupInfo(cgroup_info_s* info) {
  if (!info) return;
  FreeText(info->name);
  FreeText(info->text2);
  delete info->entries;
  info->entries = nullptr;
}

void GfxFreeCWndInfoList(std::vector<cwnd_info_s*>* list) {
  if (!list) return;
  for (cwnd_info_s* info : *list) {
    GfxFreeCWndInfo(info);
    delete info;
  }
  list->clear();
}

void GfxFreeCWndInfoMapList(std::map<DWORD, cwnd_info_s*>* map) {
  if (!map) return;
  for (auto& [id, info] : *map) {
    GfxFreeCWndInfo(info);
    delete info;
  }
  map->clear();
}

void GfxFreeCGroupInfoList(std::map<DWORD, cgroup_info_s*>* map) {
  if (!map) return;
  for (auto& [id, info] : *map) {
    GfxFreeCGroupInfo(info);
    delete info;
  }
  map->clear();
}

void GfxClearIntFontObjMap(std::map<int, CFont*>* map) { DeleteValues(map); }  // ~CFont deletes its GDI font

int GfxClearIntFontObjMapBySize(std::map<int, CFont*>* map, int size) {
  if (!map) return 0;
  auto it = map->find(size);
  if (it == map->end()) return 0;
  delete it->second;
  map->erase(it);
  return 1;
}

CFont* GfxGetFontBySize(std::map<int, CFont*>* map, int size, LOGFONT* logFont, int pixelsPerInch,
                        const TCHAR* faceName) {
  if (size < 1 || !map) return nullptr;
  // The size alone is the key: a stored font is returned whatever resolution or face is passed,
  // and logFont is then left untouched.
  if (auto it = map->find(size); it != map->end()) return it->second;
  if (logFont) logFont->lfHeight = size;
  LOGFONT lf{};
  // A negative height asks GDI for a character height instead of a cell height. Size 11 at 96
  // pixels per inch gives -15.
  lf.lfHeight = -MulDivRounded(size, pixelsPerInch, 72);
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = FF_SWISS;
  // The structure was zeroed above, so copying at most LF_FACESIZE - 1 characters leaves the name
  // terminated.
  tcsncpy(lf.lfFaceName, faceName && *faceName ? faceName : u"Times New Roman", LF_FACESIZE - 1);
  auto* font = new CFont;
  if (!font->CreateFontIndirect(&lf)) {
    // A font that could not be created never enters the map, so the next call for that size tries
    // again.
    delete font;
    return nullptr;
  }
  (*map)[size] = font;
  return font;
}

void GfxFreeUserInfoPtr(user_info_s* user) {
  if (!user) return;
  for (int i = 0; i < USER_INFO_TEXT_COUNT; ++i) {
    std::free(user->text[i]);
    user->text[i] = nullptr;
  }
}

int GfxFreeUserInfos(std::map<DWORD, user_info_s*>* map) {
  if (!map) return 0;
  for (auto& [idx, user] : *map) {
    GfxFreeUserInfoPtr(user);
    // The parser allocates these records with calloc, hence std::free and not delete.
    std::free(user);
  }
  map->clear();
  return 0;
}

void GfxGroupInfoMapClear(std::map<TCHAR*, group_info_s*, cmp_str_group_info>* map) {
  if (!map) return;
  for (auto& [key, group] : *map) {
    GfxGroupInfoClear(group);
    // The map owns its key strings. Freeing them inside the loop works because neither the
    // iteration nor clear() compares keys.
    std::free(key);
    std::free(group);
  }
  map->clear();
}

void GfxFreeSharedWndsObj(SharedWnds_s* shared) {
  if (!shared) return;
  delete shared->search;
  shared->search = nullptr;
  std::free(shared->heapBuf);
  shared->heapBuf = nullptr;
  for (vexa_string_map_t*& map : shared->strMaps) {
    GfxFreeStringMapList(map);
    delete map;
    map = nullptr;
  }
}

TCHAR* GfxFindString(std::map<DWORD, TCHAR*>* map, DWORD key) {
  if (!map) return nullptr;
  auto it = map->find(key);
  return it == map->end() ? nullptr : it->second;
}

user_info_s* GfxGetUserByUserIdx(std::map<DWORD, user_info_s*>* map, DWORD userIdx) {
  if (!map) return nullptr;
  auto it = map->find(userIdx);
  return it == map->end() ? nullptr : it->second;
}

template <typename T>
static T* GetOrCreate(DWORD id, std::map<DWORD, T*>* map, BOOL create) {
  if (!map) return nullptr;
  auto it = map->find(id);
  if (it != map->end()) return it->second;
  if (!create) return nullptr;
  // The parentheses zero the new record, so a created POINT starts at 0, 0. The map owns it from
  // the next line on.
  T* record = new T();
  (*map)[id] = record;
  return record;
}

POINT* GfxGetPointObjById(DWORD id, std::map<DWORD, POINT*>* map, BOOL create) { return GetOrCreate(id, map, create); }
SIZE* GfxGetSizeObjById(DWORD id, std::map<DWORD, SIZE*>* map, BOOL create) { return GetOrCreate(id, map, create); }

TCHAR* GfxFindTextInStringList(std::vector<TCHAR*>* list, const TCHAR* text) {
  if (!list || !text) return nullptr;
  for (TCHAR* item : *list)
    if (item && tcscmp(item, text) == 0) return item;
  return nullptr;
}

namespace {

// Records reachable only through the text-keyed maps (not stored in the user map).
std::set<user_info_s*> TextMapOnlyUsers(std::map<DWORD, user_info_s*>* users, user_info_text_map_t* byId,
                                        user_info_text_map_t* byName) {
  // A set, because one record can sit under both its id and its name and must be freed once.
  std::set<user_info_s*> orphans;
  for (user_info_text_map_t* map : {byId, byName}) {
    if (!map) continue;
    for (auto& [key, user] : *map) {
      auto it = users->find(user->idx);
      // A different record under the same idx also makes this one an orphan: it lost the user map
      // slot to an earlier record and lives on through a text key.
      if (it == users->end() || it->second != user) orphans.insert(user);
    }
  }
  return orphans;
}

DWORD NumberOrPosition(const std::u16string& field, int position) {
  const long long value = field.empty() ? 0 : ttoi64(field.c_str());
  // A missing, zero or negative number falls back to the record's position: an empty field in the
  // third record gives 3.
  return value < 1 ? static_cast<DWORD>(position) : static_cast<DWORD>(value);
}

}  // namespace

int GfxParseUsersFromString(std::map<DWORD, user_info_s*>* users, user_info_text_map_t* byId,
                            user_info_text_map_t* byName, const TCHAR* text, BOOL clear, TCHAR fieldSep,
                            TCHAR recordSep) {
  if (!users) return 0;
  if (clear) {
    // Must run before anything is freed, since it reads the idx of each record.
    const std::set<user_info_s*> orphans = TextMapOnlyUsers(users, byId, byName);
    GfxFreeUserInfos(users);
    // The keys point at texts inside the records just freed, so the text maps are emptied before
    // any lookup could compare them.
    if (byId) byId->clear();
    if (byName) byName->clear();
    for (user_info_s* user : orphans) {
      GfxFreeUserInfoPtr(user);
      std::free(user);
    }
  }
  if (!text) return 0;
  static constexpr int kTextSlots[] = {1, 12, 14, 2, 21, 5, 10};  // fields 4 to 10
  int count = 0;
  for (std::u16string_view raw : Split(text, recordSep)) {
    // A record is cut to 499 characters before trimming. Blank records are skipped without being
    // counted, so positions run over the others only.
    const std::u16string record = Trim(raw.substr(0, 499));
    if (record.empty()) continue;
    ++count;
    // Zeroed memory leaves the unset text slots null, which the key tests and the release function
    // rely on.
    auto* user = static_cast<user_info_s*>(std::calloc(1, sizeof(user_info_s)));
    if (!user) break;
    const std::vector<std::u16string_view> fields = Split(record, fieldSep);
    for (size_t i = 0; i < fields.size() && i < 10; ++i) {
      const std::u16string field = Trim(fields[i]);
      if (i == 0) {
        user->seq_no = NumberOrPosition(field, count);
      } else if (i == 1) {
        user->idx = NumberOrPosition(field, count);
      } else if (i == 2) {
        user->number3 = field.empty() ? 0 : static_cast<DWORD>(ttoi64(field.c_str()));
      } else {
        // Field index 3 maps to entry 0 and index 9 to entry 6; the loop's limit of 10 fields
        // keeps the index inside the table.
        const int slot = kTextSlots[i - 3];
        TCHAR* copy = HeapCopy(field);
        USER_TEXT(user, slot) = copy;
        // The id slot gets a copy of its own because each slot is freed separately.
        if (slot == 14 && copy && !USER_TEXT(user, USER_SLOT_ID)) USER_TEXT(user, USER_SLOT_ID) = tcsdup(copy);
      }
    }
    // A record with a single field never reaches the idx branch above, so it takes its position.
    if (fields.size() < 2) user->idx = static_cast<DWORD>(count);
    // emplace does not replace, so the first record under a key keeps it. The maps share one
    // record, and the text keys are that record's own strings.
    bool kept = users->emplace(user->idx, user).second;
    if (TCHAR* id = USER_TEXT(user, USER_SLOT_ID); id && byId) kept |= byId->emplace(id, user).second;
    if (TCHAR* name = USER_TEXT(user, USER_SLOT_NAME); name && byName) kept |= byName->emplace(name, user).second;
    if (!kept) {  // a repeat under every key: nothing would hold it
      GfxFreeUserInfoPtr(user);
      std::free(user);
    }
  }
  return count;
}

int GfxSMSFetchGroupList(app_run_setting_s*, login_info_s*, int*, int) { return 0; }

// Assets and asset reservations of the web API.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "asset_records.h"
#include "business_call.h"
#include "http_form.h"
#include "platform/base/codepage.h"

using namespace kv_business;

namespace {

bool Empty(const TCHAR* t) { return !t || !*t; }

// Stores through an optional output pointer; callers may pass null for results they don't need.
template <typename T>
void Put(T* place, T value) {
  if (place) *place = value;
}

// -1 unless a reply with a "data" root was read; then 0, or -1 for error number -1.
int StatusOf(const ReplyReader& reader) {
  // No data root means that nothing usable came back, which is why this is tested before the error
  // element. Other error numbers still give 0, so a status of 0 only says that the reply was read.
  if (!reader.data()) return -1;
  return reader.has_error_element() && reader.code() == -1 ? -1 : 0;
}

// A form post of the asset services: login fields, "rsp" = "xml", then
// `fill`; the reply is read into `reader`, and its "data" root (or null) returned.
template <typename Fill>
const TiXmlElement* PostAssetForm(ReplyReader* reader, const char* url, const login_info_s* login, Fill fill) {
  FormRequest form;
  form.Begin(login, "xml");
  fill(form);
  PostedReply reply;
  form.Post(&reply, url, kSaveTimeoutMs, kBrowserAgent);
  reader->Read(reply, ReplyCodes::kPlain);
  return reader->data();
}

// The fields naming the asset that open the load and save forms.
void PutAssetKey(FormRequest& f, int asset, int type, int group) {
  f.Int("it", asset);
  f.Int("nth", -1);
  f.Int("tp", type);
  f.Int("grp", group);
}

// What a save reply counts: the new index, the rows added and updated, and
// the error element's number and count.
struct SaveCounts {
  int idx, added, updated, num, cnt;
  // Both numbers must be zero: a reply with num 0 but cnt 1 still counts as an error.
  bool clean() const { return num == 0 && cnt == 0; }
};
SaveCounts ReadSaveCounts(const TiXmlElement* data) {
  const TiXmlElement* error = data->FirstChildElement("error");
  // The values fill the struct by position, so they must keep the order in which its fields are
  // declared.
  return {AttrInt(data, "idx"), AttrInt(data, "add-cnt"), AttrInt(data, "up-cnt"), AttrInt(error, "num"),
          AttrInt(error, "cnt")};
}

// The record owns its list, and GfxAssetReserveListClear deletes both. The list is created even
// when empty, so a record made here can take entries at once.
asset_reserve_s* NewReserveRecord(int asset) {
  auto* r = new asset_reserve_s{};
  r->asset_idx = asset;
  r->list = new std::vector<reserve_time_s*>();
  return r;
}

// An empty reservation record under the asset's index unless one is there.
void AddEmptyReserve(asset_reserve_map_t* reserves, int asset) {
  // The check comes before the allocation, so an index already present costs nothing and keeps its
  // reservations.
  if (!reserves || reserves->count(asset)) return;
  asset_reserve_s* r = NewReserveRecord(asset);
  reserves->emplace(asset, r);
}

// The three texts are heap copies that the record owns, and FreeAsset is their counterpart.
asset_info_s* ReadAsset(const TiXmlElement* e) {
  auto* a = new asset_info_s{};
  a->asset_idx = AttrInt(e, "idx");
  a->co_idx = AttrULong(e, "co");
  a->branch_idx = AttrULong(e, "br");
  a->capacity = AttrInt(e, "capacity");
  a->status = AttrByte(e, "status");
  a->type = AttrByte(e, "type");
  a->valid = AttrByte(e, "valid");
  a->code = AttrHeapText(e, "id");
  a->name = AttrHeapText(e, "name");
  a->contents = ElementHeapText(e);
  return a;
}

// The texts are released with free and the record with delete, matching how each was allocated. A
// text put into a record elsewhere must therefore come from malloc.
void FreeAsset(asset_info_s* a) {
  if (!a) return;
  std::free(a->code);
  std::free(a->name);
  std::free(a->contents);
  delete a;
}

// Inserts under the asset's index; an index already present keeps the first.
void InsertAsset(asset_info_map_t* assets, asset_info_s* a) {
  // Takes ownership in every case. With no map, or with an index already in it, the new record is
  // freed here, so the caller must not touch it after the call.
  if (!assets || !assets->emplace(a->asset_idx, a).second) FreeAsset(a);
}

// A read asset into the map, with an empty reservation record under its index.
void KeepReadAsset(asset_info_map_t* assets, asset_reserve_map_t* reserves, asset_info_s* a) {
  // The index is copied first because InsertAsset may free the record.
  const int idx = a->asset_idx;
  InsertAsset(assets, a);
  AddEmptyReserve(reserves, idx);
}

// The number of non-empty '.'-separated entries.
int CountEntries(const TCHAR* ids) {
  if (!ids) return 0;
  int n = 0;
  bool inEntry = false;
  for (const TCHAR* p = ids; *p; ++p) {
    if (*p == u'.') {
      inEntry = false;
    } else if (!inEntry) {
      inEntry = true;
      ++n;
    }
  }
  return n;
}

}  // namespace

// ---- look-ups and release

asset_info_s* GfxGetAssetData(asset_info_map_t* assets, DWORD idx) {
  if (!assets) return nullptr;
  // The maps are keyed by int while callers hold a DWORD, hence the cast. The record returned
  // still belongs to the map and ends with GfxAssetListClear.
  const auto it = assets->find(static_cast<int>(idx));
  return it == assets->end() ? nullptr : it->second;
}

asset_reserve_s* GfxGetAssetReserveData(asset_reserve_map_t* reserves, DWORD idx) {
  if (!reserves) return nullptr;
  const auto it = reserves->find(static_cast<int>(idx));
  return it == reserves->end() ? nullptr : it->second;
}

reserve_time_s* GfxFindReserveTimeByIndex(std::vector<reserve_time_s*>* list, int idx) {
  if (!list) return nullptr;
  // A linear search that skips null entries and returns the first match; the entry stays owned by
  // the list.
  for (reserve_time_s* e : *list)
    if (e && e->idx == idx) return e;
  return nullptr;
}

void GfxAssetListClear(asset_info_map_t* assets) {
  if (!assets) return;
  // Clearing the map alone would drop the pointers without freeing the records they own.
  for (auto& [idx, a] : *assets) FreeAsset(a);
  assets->clear();
}

void GfxAssetReserveListClear(asset_reserve_map_t* reserves, int) {
  if (!reserves) return;
  for (auto& [idx, r] : *reserves) {
    // A null record is possible: the parser below creates the map entry before it allocates the
    // record.
    if (!r) continue;
    // The entries go first, then the list itself, then the record that held the pointer to it.
    delete GfxReserveTimeListClear(r->list);
    delete r;
  }
  reserves->clear();
}

// Turns an hour of the day into a slot number with `slices` slots to the hour. A remainder of 18
// minutes or more moves on by one slot, whatever `slices` is. With 2 slices, 8.25 is 15 minutes
// past and gives 2 * 8 + 0 = 16, while 9.75 is 45 minutes past and gives 2 * 9 + 1 = 19.
int GfxConvertTimeToSlicedValue(double hours, int slices) {
  // Converting infinity, NaN or a value beyond the range of int to an integer is undefined, so
  // such hours return 0 before any cast.
  if (!std::isfinite(hours) || std::fabs(hours) > 1e6) return 0;
  const double whole = std::trunc(hours);
  // The rest of the hour in whole minutes: 8.3 is 18 minutes however the
  // double falls (0.29999... or 0.30000...1).
  const long minutes = std::lround((hours - whole) * 60.0);
  return slices * static_cast<int>(whole) + (minutes >= 18 ? 1 : 0);
}

// ---- reservation elements

int GfxAssetReserveNodesParse(const TiXmlElement* parent, const TCHAR* first, asset_reserve_map_t* reserves, int) {
  if (!parent || Empty(first) || !reserves) return 0;
  try {
    // Everything already in the map is freed here, so pointers to earlier records or reservations
    // must not be used after the call.
    GfxAssetReserveListClear(reserves, 0);
    const std::string name = platform::WideToUtf8(first);
    int count = 0;
    // The name only picks the element to start from; every sibling element after it is read,
    // whatever it is called.
    for (const TiXmlElement* e = parent->FirstChildElement(name.c_str()); e; e = e->NextSiblingElement()) {
      const int asset = AttrInt(e, "asset");
      // A reference into the map: looking up a new asset adds a null entry, and the assignment on
      // the next line fills that same entry. Further reservations of the asset find the record and
      // join its list.
      asset_reserve_s*& r = (*reserves)[asset];
      if (!r) r = NewReserveRecord(asset);
      auto* t = new reserve_time_s{};
      t->co_idx = AttrULong(e, "co");
      t->idx = AttrInt(e, "idx");
      t->writer_idx = AttrULong(e, "writer-idx");
      t->owner_idx = static_cast<int>(AttrULong(e, "owner-idx"));
      t->cc_cnt = AttrByte(e, "cc-cnt");
      t->member_cnt = AttrByte(e, "member-cnt");
      t->asset = asset;
      t->seat = AttrInt(e, "seat");
      t->start_time = AttrDouble(e, "start-time");
      t->end_time = AttrDouble(e, "end-time");
      t->owner = AttrHeapText(e, "owner");
      t->title = AttrHeapText(e, "title");
      t->member_ids = AttrHeapText(e, "member-ids");
      t->member_names = AttrHeapText(e, "member-names");
      t->cc_ids = AttrHeapText(e, "cc-ids");
      t->cc_names = AttrHeapText(e, "cc-names");
      t->text = ElementHeapText(e);
      r->list->push_back(t);
      ++count;
    }
    return count;
  } catch (const std::exception&) {
    return 0;
  }
}

// ---- loads

int GfxLoadAssetList(const char* url, int value, const login_info_s* login, int asset, int type, int group,
                     const TCHAR*, const TCHAR*, const TCHAR* name, int op, const SYSTEMTIME* start,
                     const SYSTEMTIME* end, asset_info_map_t* assets, asset_reserve_map_t* reserves, const char*,
                     void* context, asset_data_callback_t callback, DWORD* out1, int* out2, int* outDeleted, int* out4,
                     int* outStatus) {
  // The outputs get their failure values before anything can return, so each early exit leaves
  // them defined, with the status at -1. DWORD is named because the pointer and the plain 0 would
  // otherwise suggest two different types for T.
  Put<DWORD>(out1, 0);
  Put(out2, 0);
  Put(outDeleted, 0);
  Put(out4, 0);
  Put(outStatus, -1);
  if (!login || !url || !*url) return 0;
  try {
    ReplyReader reader;
    const TiXmlElement* data = PostAssetForm(&reader, url, login, [&](FormRequest& f) {
      PutAssetKey(f, asset, type, group);
      f.Int("op", op);
      // A date is sent only when the caller gave one; otherwise the field is missing from the form
      // rather than empty.
      if (start) f.Date("start", start);
      if (end) f.Date("end", end);
      f.Text("name", name);
    });
    if (!data) return 0;
    // The old lists are freed only once a reply has been read, so a failed request leaves the
    // caller's maps as they were.
    GfxAssetListClear(assets);
    GfxAssetReserveListClear(reserves, 0);
    int count = 0;
    // The items are read only when the reply carries an error element, which also holds the count
    // of deleted assets.
    if (const TiXmlElement* error = data->FirstChildElement("error")) {
      Put(outDeleted, AttrInt(error, "del-cnt"));
      const TiXmlElement* items = data->FirstChildElement("items");
      for (const TiXmlElement* e = items ? items->FirstChildElement("item") : nullptr; e;
           e = e->NextSiblingElement("item")) {
        asset_info_s* a = ReadAsset(e);
        // The callback must run before the record is handed on, because KeepReadAsset may free it
        // when there is no map or the index is a duplicate. The texts passed belong to the record,
        // so a receiver that wants them later has to copy them.
        if (callback)
          callback(context, value, kAssetCallbackKind, static_cast<int>(a->co_idx), static_cast<int>(a->branch_idx),
                   a->type, a->asset_idx, 0, a->code, a->name, a->contents, 0, a->status, a->capacity);
        KeepReadAsset(assets, reserves, a);
        // Counts the items in the reply, so a duplicate index is counted although the map keeps
        // just the first.
        ++count;
      }
    }
    Put(outStatus, StatusOf(reader));
    return count;
  } catch (const std::exception&) {
    return 0;
  }
}

int GfxLoadAssetReserveList(const char* url, int, const login_info_s* login, int asset, int type, int group,
                            const SYSTEMTIME* base, int monthly, int op, asset_info_map_t* assets,
                            asset_reserve_map_t* reserves, int reload, void*, void*, int* outStatus) {
  Put(outStatus, -1);
  if (!login || !url || !*url) return 0;
  try {
    ReplyReader reader;
    const TiXmlElement* data = PostAssetForm(&reader, url, login, [&](FormRequest& f) {
      PutAssetKey(f, asset, type, group);
      f.Int("grp_in", reload);
      f.Int("monthly", monthly);
      f.Int("op", op);
      if (base) f.Date("base", base);
    });
    if (!data) return 0;
    // Only a reload value of 1 replaces the assets; with any other value the caller's asset map
    // stays as it is and just the reservations are read anew.
    if (reload == 1) GfxAssetListClear(assets);
    GfxAssetReserveListClear(reserves, 0);
    // The reservations are read whatever the error number says.
    if (reload == 1) {
      const TiXmlElement* groups = data->FirstChildElement("groups");
      for (const TiXmlElement* e = groups ? groups->FirstChildElement("group") : nullptr; e;
           e = e->NextSiblingElement("group")) {
        asset_info_s* a = ReadAsset(e);
        KeepReadAsset(assets, reserves, a);
      }
    }
    int count = 0;
    if (const TiXmlElement* items = data->FirstChildElement("items"))
      count = GfxAssetReserveNodesParse(items, u"item", reserves, 0);
    Put(outStatus, StatusOf(reader));
    return count;
  } catch (const std::exception&) {
    return 0;
  }
}

// ---- saves

int GfxSaveAssetList(const char* url, int, const login_info_s* login, int asset, int type, int group, int op,
                     const TCHAR* code, const TCHAR* title, const TCHAR* contents, int capacity, int valid,
                     DWORD manager, const TCHAR*, int saveAll, asset_info_map_t* assets, void*, void*, int* outNewIdx,
                     int* outUpdated, int* outStatus) {
  Put(outNewIdx, 0);
  Put(outUpdated, 0);
  Put(outStatus, -1);
  if (!login || !url || !*url) return 0;
  try {
    ReplyReader reader;
    const TiXmlElement* data = PostAssetForm(&reader, url, login, [&](FormRequest& f) {
      PutAssetKey(f, asset, type, group);
      f.Int("op", op);
      f.Int("capacity", capacity);
      f.Text("code", code);
      f.Text("tit", title);
      f.Text("cts", contents);
      f.ULong("manager", manager);
      f.Int("valid", valid);
      // Rows are numbered from 1 without gaps, since the number is part of each field's name and
      // in_cnt tells how many there are. Two modified assets and a title give in_code_1 to
      // in_code_3 and an in_cnt of 3.
      int row = 0;
      if (saveAll && assets) {
        for (const auto& [idx, a] : *assets) {
          // Unmodified assets are left out before the row number moves on.
          if (!a || !a->modified) continue;
          ++row;
          CURL_FORMADD_TEXT_FMTW(f.first(), f.last(), "in_code_%d", row, a->code, TRUE);
          f.IntAt("in_capacity_%d", row, a->capacity);
          f.IntAt("in_asset_%d", row, a->asset_idx);
          f.IntAt("in_valid_%d", row, a->valid);
          f.IntAt("in_type_%d", row, a->type);
          f.IntAt("in_grp_%d", row, a->group_idx);
          CURL_FORMADD_TEXT_FMTW(f.first(), f.last(), "in_id_%d", row, a->code, TRUE);
          CURL_FORMADD_TEXT_FMTW(f.first(), f.last(), "in_tit_%d", row, a->name, TRUE);
          CURL_FORMADD_TEXT_FMTW(f.first(), f.last(), "in_cts_%d", row, a->contents, TRUE);
        }
      }
      // The asset given by the arguments becomes the last row if it has a title, also when the
      // whole map is being saved.
      if (!Empty(title)) {
        ++row;
        f.IntAt("in_capacity_%d", row, capacity);
        f.IntAt("in_asset_%d", row, asset);
        f.IntAt("in_valid_%d", row, valid);
        f.IntAt("in_grp_%d", row, group);
        f.IntAt("in_type_%d", row, type);
        CURL_FORMADD_TEXT_FMTW(f.first(), f.last(), "in_code_%d", row, code, TRUE);
        CURL_FORMADD_TEXT_FMTW(f.first(), f.last(), "in_tit_%d", row, title, TRUE);
        CURL_FORMADD_TEXT_FMTW(f.first(), f.last(), "in_cts_%d", row, contents, TRUE);
      }
      f.Int("in_cnt", row);
    });
    if (!data) return 0;
    const SaveCounts counts = ReadSaveCounts(data);
    const int newIdx = counts.idx;
    // A local record is added only for a single save with a title that the server accepted and
    // gave an index. In the other cases outNewIdx stays 0, even if the reply names one.
    if (counts.clean() && newIdx > 0 && assets && !saveAll && !Empty(title)) {
      auto* a = new asset_info_s{};
      a->asset_idx = newIdx;
      a->type = static_cast<BYTE>(type);
      const std::u16string t(title);
      // Allocated with malloc because FreeAsset releases it with free. The extra unit holds the
      // terminator: a title of three characters takes four.
      a->name = static_cast<TCHAR*>(std::malloc((t.size() + 1) * sizeof(TCHAR)));
      if (a->name) std::memcpy(a->name, t.c_str(), (t.size() + 1) * sizeof(TCHAR));
      a->code = AttrHeapText(data, "id");
      a->co_idx = login->com_idx;
      a->branch_idx = login->branch_idx;
      // This call may free the record, so the index reported next comes from the local copy.
      InsertAsset(assets, a);
      Put(outNewIdx, newIdx);
    }
    Put(outUpdated, counts.updated);
    Put(outStatus, StatusOf(reader));
    // The result counts updated and added rows together, while outUpdated holds the updated ones
    // alone.
    return counts.updated + counts.added;
  } catch (const std::exception&) {
    return 0;
  }
}

int GfxSaveAssetReserveList(const char* url, int, const login_info_s* login, int asset, int reserveIdx, int seat,
                            int group, int op, int ownerIdx, const TCHAR* owner, const TCHAR* title,
                            const TCHAR* contents, const SYSTEMTIME* startDate, double startTime,
                            const SYSTEMTIME* endDate, double endTime, int saveAll, int monthly, const TCHAR* memberIds,
                            const TCHAR* memberNames, const TCHAR* ccIds, const TCHAR* ccNames, asset_info_map_t*,
                            asset_reserve_map_t* reserves, void*, void*, int* outIdx, int* outUpdated, int* outStatus) {
  Put(outIdx, 0);
  Put(outUpdated, 0);
  Put(outStatus, -1);
  if (!login || !url || !*url) return 0;
  try {
    ReplyReader reader;
    const TiXmlElement* data = PostAssetForm(&reader, url, login, [&](FormRequest& f) {
      curl_httppost** fi = f.first();
      curl_httppost** la = f.last();
      f.Int("it", asset);
      f.Int("nth", -1);
      f.Int("grp", group);
      f.Int("op", op);
      f.Int("monthly", monthly);
      if (startDate) f.Date("base", startDate);
      int row = 0;
      // Two ways to fill the rows: every modified reservation of the map, or the single one given
      // by the arguments. Asking for all without a map falls through to the single one.
      if (saveAll && reserves) {
        for (const auto& [idx, r] : *reserves) {
          if (!r || !r->list) continue;
          for (const reserve_time_s* t : *r->list) {
            if (!t || !t->modified) continue;
            ++row;
            f.IntAt("in_resv_%d", row, t->idx);
            CURL_FORMADD_DATE_PTR_FMT(fi, la, "in_start_date_%d", row, &t->start);
            CURL_FORMADD_DATE_PTR_FMT(fi, la, "in_end_date_%d", row, &t->end);
            CURL_FORMADD_FLOAT_FMT(fi, la, "in_start_%d", row, t->start_time);
            CURL_FORMADD_FLOAT_FMT(fi, la, "in_end_%d", row, t->end_time);
            // A reservation without an asset of its own is sent under the asset of the record that
            // lists it.
            f.IntAt("in_asset_%d", row, t->asset < 1 ? r->asset_idx : t->asset);
            f.IntAt("in_seat_%d", row, t->seat);
            if (startDate) CURL_FORMADD_DATE_PTR_FMT(fi, la, "in_resv_date_%d", row, startDate);
            // A reservation from the map is sent even without a title and gets a fixed one
            // instead. In the single case below an empty title means that no row is sent.
            CURL_FORMADD_TEXT_FMTW(fi, la, "in_tit_%d", row, Empty(t->title) ? u"RESERVE" : t->title, TRUE);
            f.IntAt("in_owner_idx_%d", row, t->owner_idx);
            CURL_FORMADD_TEXT_FMTW(fi, la, "in_owner_%d", row, t->owner, TRUE);
            CURL_FORMADD_TEXT_FMTW(fi, la, "in_cts_%d", row, t->text, TRUE);
            CURL_FORMADD_TEXT_FMTW(fi, la, "in_mem_ids_%d", row, t->member_ids, TRUE);
            CURL_FORMADD_TEXT_FMTW(fi, la, "in_mem_names_%d", row, t->member_names, TRUE);
            CURL_FORMADD_TEXT_FMTW(fi, la, "in_cc_ids_%d", row, t->cc_ids, TRUE);
            CURL_FORMADD_TEXT_FMTW(fi, la, "in_cc_names_%d", row, t->cc_names, TRUE);
            f.IntAt("in_cc_cnt_%d", row, t->cc_cnt);
            f.IntAt("in_mem_cnt_%d", row, t->member_cnt);
          }
        }
      } else if (asset > 0 && ownerIdx > 0 && !Empty(title)) {
        row = 1;
        f.IntAt("in_resv_%d", row, reserveIdx);
        CURL_FORMADD_FLOAT_FMT(fi, la, "in_start_%d", row, startTime);
        CURL_FORMADD_FLOAT_FMT(fi, la, "in_end_%d", row, endTime);
        f.IntAt("in_asset_%d", row, asset);
        f.IntAt("in_seat_%d", row, seat);
        if (startDate) CURL_FORMADD_DATE_PTR_FMT(fi, la, "in_start_date_%d", row, startDate);
        if (endDate) CURL_FORMADD_DATE_PTR_FMT(fi, la, "in_end_date_%d", row, endDate);
        CURL_FORMADD_TEXT_FMTW(fi, la, "in_tit_%d", row, title, TRUE);
        f.IntAt("in_owner_idx_%d", row, ownerIdx);
        CURL_FORMADD_TEXT_FMTW(fi, la, "in_owner_%d", row, owner, TRUE);
        CURL_FORMADD_TEXT_FMTW(fi, la, "in_cts_%d", row, contents, TRUE);
        CURL_FORMADD_TEXT_FMTW(fi, la, "in_mem_ids_%d", row, memberIds, TRUE);
        CURL_FORMADD_TEXT_FMTW(fi, la, "in_mem_names_%d", row, memberNames, TRUE);
        CURL_FORMADD_TEXT_FMTW(fi, la, "in_cc_ids_%d", row, ccIds, TRUE);
        CURL_FORMADD_TEXT_FMTW(fi, la, "in_cc_names_%d", row, ccNames, TRUE);
        // The counts are worked out from the dot-separated id lists, so ids "a.b" send 2; the
        // names are not counted.
        f.IntAt("in_cc_cnt_%d", row, CountEntries(ccIds));
        f.IntAt("in_mem_cnt_%d", row, CountEntries(memberIds));
      }
      f.Int("in_cnt", row);
    });
    if (!data) return 0;
    const SaveCounts counts = ReadSaveCounts(data);
    // The map is replaced only when the reply reports no error and has a results element;
    // otherwise the caller keeps its reservations with their modified flags. After a replacement,
    // old reservation pointers are no longer valid.
    if (counts.clean()) {
      if (const TiXmlElement* results = data->FirstChildElement("results"))
        GfxAssetReserveNodesParse(results, u"result", reserves, 0);
    }
    Put(outIdx, counts.idx);
    Put(outUpdated, counts.updated);
    Put(outStatus, StatusOf(reader));
    // Both numbers come from the reply's own attributes, not from the reservations parsed above.
    return counts.updated + counts.added;
  } catch (const std::exception&) {
    return 0;
  }
}

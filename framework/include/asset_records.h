#pragma once
// Company assets (rooms, cars, computers ...) and their reservations, loaded
// from the web API into the caller's maps and saved back.
//
// Records are made zeroed on the heap; their texts are malloc'd UTF-16 copies
// or null. An asset map owns its asset_info_s records, a reservation map its
// asset_reserve_s records (each owns its vector and the reserve_time_s
// entries in it). The caller releases them with GfxAssetListClear and
// GfxAssetReserveListClear; every load empties the maps it refills, and only
// after a reply was parsed (a failed call leaves them as they were).
//
// The four server calls post a form (login fields, "rsp" = "xml", then their
// own fields) to the full script URL the caller gives, with a 10-second
// time-out. Their status place receives -1 unless a reply with a "data" root
// was read; then 0, or -1 when the reply's error number is -1.
#include <cstdint>
#include <map>
#include <vector>

#include "brennic_api.h"
#include "login_info.h"
#include "platform/base/types.h"
#include "reserve_time.h"

class TiXmlElement;

struct asset_info_s {
  int32_t asset_idx;  // "idx"
  int32_t group_idx;
  BYTE type;            // "type"
  BYTE status;          // "status"
  BYTE valid;           // "valid"
  BYTE modified;        // set by an editor: saved by GfxSaveAssetList's save-all
  uint32_t co_idx;      // "co"
  uint32_t branch_idx;  // "br"
  TCHAR* code;          // "id"
  TCHAR* name;          // "name"
  TCHAR* contents;      // the element's text
  int32_t capacity;     // "capacity"
};

struct asset_reserve_s {
  int32_t asset_idx;
  std::vector<reserve_time_s*>* list;  // owned, with its entries
};

using asset_info_map_t = std::map<int, asset_info_s*>;
using asset_reserve_map_t = std::map<int, asset_reserve_s*>;

// Called once per asset read by GfxLoadAssetList (kind 3): context, the
// caller's value, kind, company, branch, type, asset index, 0, code, name,
// contents (const TCHAR*), 0, status, capacity.
using asset_data_callback_t = int (*)(void* context, int value, int kind, int co, int branch, int type, int asset,
                                      int reserved, const TCHAR* code, const TCHAR* name, const void* contents,
                                      DWORD zero, int status, int capacity);
inline constexpr int kAssetCallbackKind = 3;

// Sends "it", "nth" -1, "tp", "grp", "op", "start"/"end" (valid dates only),
// "name". A parsed reply empties both maps; with "data" and its "error" every
// "item" of "items" becomes an asset (the first of a repeated "idx" stays,
// each is counted and handed to the callback) with an empty reservation
// record under its index. Places: 0, 0, "del-cnt", 0, status. Result: assets read.
BRENNIC_CAPI int GfxLoadAssetList(const char* url, int value, const login_info_s* login, int asset, int type, int group,
                                  const TCHAR* unused1, const TCHAR* unused2, const TCHAR* name, int op,
                                  const SYSTEMTIME* start, const SYSTEMTIME* end, asset_info_map_t* assets,
                                  asset_reserve_map_t* reserves, const char* unused3, void* context,
                                  asset_data_callback_t callback, DWORD* out1, int* out2, int* outDeleted, int* out4,
                                  int* outStatus);
// Sends "it", "nth" -1, "tp", "grp", "grp_in", "monthly", "op", "base". With
// reload 1 the assets are read anew from "groups"/"group"; the reservations
// from "items"/"item" (GfxAssetReserveNodesParse). Result: reservations read.
BRENNIC_CAPI int GfxLoadAssetReserveList(const char* url, int unused, const login_info_s* login, int asset, int type,
                                         int group, const SYSTEMTIME* base, int monthly, int op,
                                         asset_info_map_t* assets, asset_reserve_map_t* reserves, int reload,
                                         void* context, void* callback, int* outStatus);
// Rows "in_*_%d" from 1: every modified asset of the map (save-all), then one
// from the arguments when the title is not empty; "in_cnt" always. A new
// asset (no save-all, title given, no error, new index above 0) is added to
// the map. Places: new index (else 0), "up-cnt", status. Result: up + add.
BRENNIC_CAPI int GfxSaveAssetList(const char* url, int unused, const login_info_s* login, int asset, int type,
                                  int group, int op, const TCHAR* code, const TCHAR* title, const TCHAR* contents,
                                  int capacity, int valid, DWORD manager, const TCHAR* unused2, int saveAll,
                                  asset_info_map_t* assets, void* context, void* callback, int* outNewIdx,
                                  int* outUpdated, int* outStatus);
// Rows: every modified reservation of the map (save-all), else one from the
// arguments when asset and owner index are above 0 and a title is given.
// With no error the "results"/"result" elements refill the reservation map.
// Places: "idx", "up-cnt", status. Result: up + add.
BRENNIC_CAPI int GfxSaveAssetReserveList(const char* url, int unused, const login_info_s* login, int asset,
                                         int reserveIdx, int seat, int group, int op, int ownerIdx, const TCHAR* owner,
                                         const TCHAR* title, const TCHAR* contents, const SYSTEMTIME* startDate,
                                         double startTime, const SYSTEMTIME* endDate, double endTime, int saveAll,
                                         int monthly, const TCHAR* memberIds, const TCHAR* memberNames,
                                         const TCHAR* ccIds, const TCHAR* ccNames, asset_info_map_t* unusedAssets,
                                         asset_reserve_map_t* reserves, void* context, void* callback, int* outIdx,
                                         int* outUpdated, int* outStatus);
// Empties the map, then reads the parent's first child named `first` and
// every following sibling element as one reservation, appended to the record
// of its "asset" (made when missing). Null parent or name: 0, map untouched.
BRENNIC_CAPI int GfxAssetReserveNodesParse(const TiXmlElement* parent, const TCHAR* first,
                                           asset_reserve_map_t* reserves, int unused);

BRENNIC_CAPI asset_info_s* GfxGetAssetData(asset_info_map_t* assets, DWORD idx);
BRENNIC_CAPI asset_reserve_s* GfxGetAssetReserveData(asset_reserve_map_t* reserves, DWORD idx);
// The first entry whose reservation index is `idx`, or null.
BRENNIC_CAPI reserve_time_s* GfxFindReserveTimeByIndex(std::vector<reserve_time_s*>* list, int idx);
BRENNIC_CAPI void GfxAssetListClear(asset_info_map_t* assets);
BRENNIC_CAPI void GfxAssetReserveListClear(asset_reserve_map_t* reserves, int unused);
// slices × whole hours, plus 1 when the rest of the hour is 0.3 or more
// (18 minutes, compared in whole minutes): (9.5, 2) 19, (9.25, 2) 18.
BRENNIC_CAPI int GfxConvertTimeToSlicedValue(double hours, int slices);

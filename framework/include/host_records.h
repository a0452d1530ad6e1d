#pragma once
// Records and release functions that belong to the plug-in host and the view
// framework and that framework functions take or hand out.
//
// cgroup_info_s (a menu-group entry) and cwnd_info_s (a window entry of the
// menu settings) are the host's records; framework functions pass maps of
// them through (see GfxLoadMenuSettingsFromFile in str_value_maps.h).
//
// Ownership: texts inside these collections are C-heap blocks (malloc,
// tcsdup) released with free(); records, vectors and fonts are objects
// released with delete. The release functions leave the collection empty and
// reusable; a null collection does nothing unless stated.
#include <map>
#include <vector>

#include "brennic_api.h"
#include "platform/base/types.h"
#include "user_group_info.h"

class CFont;
struct LOGFONT;
struct SharedWnds_s;
struct app_run_setting_s;
struct login_info_s;

// A window entry of the menu settings: nine owned texts.
struct cwnd_info_s {
  DWORD id;
  DWORD group_id;
  int kind;
  int flags;
  TCHAR* texts[9];
};
// A menu-group entry: two owned texts and an owned vector of entries.
struct cgroup_info_s {
  DWORD id;
  int flags;
  TCHAR* name;
  TCHAR* text2;
  std::vector<DWORD>* entries;
};

// A string map: a 32-bit number (a user index, a member id ...) -> a text on
// the C heap. Frees every text with free() and empties the map; a null map
// does nothing. Name maps that framework functions hand back are released
// with it.
BRENNIC_CAPI void GfxFreeStringMapList(std::map<DWORD, TCHAR*>* map);

BRENNIC_CAPI void GfxFreePointMapList(std::map<DWORD, POINT*>* map);
BRENNIC_CAPI void GfxFreeSizeMapList(std::map<DWORD, SIZE*>* map);
// Each vector is emptied and deleted.
BRENNIC_CAPI void GfxFreeByteListMapList(std::map<BYTE, std::vector<BYTE>*>* map);

// Single records: their texts freed and nulled (the record stays);
// GfxFreeCGroupInfo also empties and deletes the vector. Null does nothing.
BRENNIC_CAPI void GfxFreeCWndInfo(cwnd_info_s* info);
BRENNIC_CAPI void GfxFreeCGroupInfo(cgroup_info_s* info);
// Each record's contents freed, then the record deleted.
BRENNIC_CAPI void GfxFreeCWndInfoList(std::vector<cwnd_info_s*>* list);
BRENNIC_CAPI void GfxFreeCWndInfoMapList(std::map<DWORD, cwnd_info_s*>* map);
BRENNIC_CAPI void GfxFreeCGroupInfoList(std::map<DWORD, cgroup_info_s*>* map);

// Fonts by point size. The map owns its fonts until it is cleared.
// GfxClearIntFontObjMap deletes every font (a null map does nothing);
// GfxClearIntFontObjMapBySize deletes the one font of that size: 1 when there
// was one, 0 when not or for a null map.
BRENNIC_CAPI void GfxClearIntFontObjMap(std::map<int, CFont*>* map);
BRENNIC_CAPI int GfxClearIntFontObjMapBySize(std::map<int, CFont*>* map, int size);
// The font of the point size, created on first use: height
// -MulDiv(size, pixelsPerInch, 72), weight 400, DEFAULT_CHARSET, FF_SWISS,
// the face name or "Times New Roman". The size is written into the caller's
// record's height (when given). Null for a size below 1 or a null map.
BRENNIC_CAPI CFont* GfxGetFontBySize(std::map<int, CFont*>* map, int size, LOGFONT* logFont, int pixelsPerInch,
                                     const TCHAR* faceName);

// Users: GfxFreeUserInfoPtr frees the 22 texts of one user and nulls them;
// GfxFreeUserInfos frees the texts of every user of the map, deletes the
// records and empties the map (0).
BRENNIC_CAPI void GfxFreeUserInfoPtr(user_info_s* user);
BRENNIC_CAPI int GfxFreeUserInfos(std::map<DWORD, user_info_s*>* map);
// Clears every group (GfxGroupInfoClear), frees its key, deletes the record.
BRENNIC_CAPI void GfxGroupInfoMapClear(std::map<TCHAR*, group_info_s*, cmp_str_group_info>* map);
// What the shared record may own: the search record, the heap block and the
// five string maps, each member nulled. A null record does nothing.
BRENNIC_CAPI void GfxFreeSharedWndsObj(SharedWnds_s* shared);

// Lookups (null when absent or for a null collection).
BRENNIC_CAPI TCHAR* GfxFindString(std::map<DWORD, TCHAR*>* map, DWORD key);
BRENNIC_CAPI user_info_s* GfxGetUserByUserIdx(std::map<DWORD, user_info_s*>* map, DWORD userIdx);
// With `create` an absent number gets a new zeroed record, stored and returned.
BRENNIC_CAPI POINT* GfxGetPointObjById(DWORD id, std::map<DWORD, POINT*>* map, BOOL create);
BRENNIC_CAPI SIZE* GfxGetSizeObjById(DWORD id, std::map<DWORD, SIZE*>* map, BOOL create);
// The first string of the list equal to the text (exact).
BRENNIC_CAPI TCHAR* GfxFindTextInStringList(std::vector<TCHAR*>* list, const TCHAR* text);

// Reads a user list text: records split at `recordSep`, fields at `fieldSep`
// (each trimmed; a record holds at most 499 characters, longer is cut; empty
// records are skipped). Fields: sequence number, user index (each: empty or
// below 1 takes the record's 1-based position), a further number, then the
// texts of slots 1, 12, 14 (also the id when slot 1 is empty), 2, 21, 5, 10.
// A user whose index is already in `users` is not stored there but still enters
// the id and name maps; such a record is owned by those maps and released
// when `clear` empties them. With `clear` the three maps are emptied first.
// Returns the number of records read; 0 for a null user map.
BRENNIC_CAPI int GfxParseUsersFromString(std::map<DWORD, user_info_s*>* users, user_info_text_map_t* byId,
                                         user_info_text_map_t* byName, const TCHAR* text, BOOL clear,
                                         TCHAR fieldSep, TCHAR recordSep);

// Group lists are fetched elsewhere; this entry point does nothing (0).
BRENNIC_CAPI int GfxSMSFetchGroupList(app_run_setting_s* settings, login_info_s* login, int* count, int flags);

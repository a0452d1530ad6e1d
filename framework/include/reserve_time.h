#pragma once
// One booked time slot of an asset reservation and the release of a list of
// them. Entries are made zeroed on the heap (new reserve_time_s{}); their
// text fields are malloc'd copies or null. A list is a vector of entry
// pointers owned by whoever made it.
#include <cstdint>
#include <vector>

#include "brennic_api.h"
#include "platform/base/types.h"

class CXTPTrackBlockEx;

struct reserve_time_s {
  int asset;      // asset index
  int seat;
  int idx;        // the reservation's index (the block's data value)
  int owner_idx;  // the owner's index
  double start_time;  // start and end of the slot in hours
  double end_time;
  SYSTEMTIME reserve_day;  // day, start and end of the slot as dates
  SYSTEMTIME start;
  SYSTEMTIME end;
  TCHAR* owner;  // texts: malloc'd copies, may be null
  TCHAR* title;  // what a block of the slot shows as caption and tooltip
  TCHAR* text;
  TCHAR* member_ids;
  TCHAR* member_names;
  TCHAR* cc_ids;
  TCHAR* cc_names;
  CXTPTrackBlockEx* block;  // the block that shows the slot (not owned), null until made
  // What the asset services read and save besides.
  uint32_t co_idx;      // company index ("co")
  uint32_t writer_idx;  // "writer-idx"
  BYTE member_cnt;      // "member-cnt"
  BYTE cc_cnt;          // "cc-cnt"
  BYTE modified;        // set by an editor: saved by GfxSaveAssetReserveList's save-all
};

// Frees the texts of every entry, deletes the entries and empties the list;
// the list, or null for null.
BRENNIC_API std::vector<reserve_time_s*>* GfxReserveTimeListClear(std::vector<reserve_time_s*>* list);

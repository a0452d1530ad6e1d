#pragma once
// The aggregate rows and tax brackets that the business list replies carry
// beside their items, and their release.
//
// Records are made on the heap by the list readers (new, zero-filled); their
// texts are malloc'd UTF-16 copies or null. The map and the vector are the
// caller's; the records in them belong to the container and are released by
// GfxFreeSummaryDataGroupMap and GfxFreeTaxRateList, never one by one.
#include <cstdint>
#include <map>
#include <vector>

#include "brennic_api.h"
#include "platform/base/types.h"

// One aggregate row of a summary group ("sum" element).
struct summary_data_s {
  uint32_t idx;  // "idx"
  TCHAR* name;   // "name" (owned)
  int32_t big;   // "big", "mid", "type", "cate"
  int32_t mid;
  int32_t type;
  int32_t cate;
  double value;  // "value", "value2", "value3"
  double value2;
  double value3;
};

// One tax bracket ("tax_rate" element).
struct tax_rate_s {
  uint32_t idx;  // "idx"
  TCHAR* title;  // "title" (owned)
  int32_t corp_type;    // "corp_type"
  int32_t country_idx;  // "country_idx"
  BYTE is_rate;         // "is_rate": 1 when `rate` is a percentage, else a fixed amount
  double lower;         // "lower", "upper": the bracket's bounds
  double upper;
  double base_tax;  // "base_tax"
  double rate;      // "rate"
};

// Group index -> the group's rows in the reply's order. Each vector is a heap
// object of the map.
using summary_data_group_map_t = std::map<uint32_t, std::vector<summary_data_s*>*>;
using tax_rate_list_t = std::vector<tax_rate_s*>;

// Frees every row with its name and every vector, and empties the map; null
// does nothing.
BRENNIC_CAPI void GfxFreeSummaryDataGroupMap(summary_data_group_map_t* map);
// Frees every bracket with its title and empties the list; null does nothing.
BRENNIC_CAPI void GfxFreeTaxRateList(tax_rate_list_t* list);

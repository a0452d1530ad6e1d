#pragma once
// The aggregate rows and tax brackets that the business list replies carry
// beside their items, and their release.
//
// Records are made on the heap by the list readers (new, zero-filled); their
// texts are malloc'd UTF-16 copies or null. The map and the vector are the
// caller's; the records in them belong to the container and are released by
// the GfxFree... functions below, never one by one. Every release empties the
// container, which can then be filled again; a null container is ignored.
//
// Tax brackets: a bracket holds the amounts above its lower and up to its
// upper bound. An amount that no bracket holds takes the last bracket of the
// list when it is above the lowest lower bound (above every upper bound), and
// no bracket when it is at or below it.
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
  // Three more figures of the callers' own (the stock statistics keep a
  // condition's average, lowest and highest profit rate here).
  double value4;
  double value5;
  double value6;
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
using summary_data_list_t = std::vector<summary_data_s*>;
using summary_data_group_list_t = std::vector<summary_data_list_t*>;
using summary_data_map_t = std::map<int, summary_data_s*>;

// Frees every row with its name and every vector, and empties the map; null
// does nothing.
BRENNIC_CAPI void GfxFreeSummaryDataGroupMap(summary_data_group_map_t* map);
// Frees every bracket with its title and empties the list; null does nothing.
BRENNIC_CAPI void GfxFreeTaxRateList(tax_rate_list_t* list);
// Frees every row with its name and empties the list (its storage stays).
BRENNIC_CAPI void GfxFreeSummaryDataList(summary_data_list_t* list);
// Releases every row list as above, deletes it, and empties the group list.
BRENNIC_CAPI void GfxFreeSummaryDataGroupList(summary_data_group_list_t* list);
// Frees every row with its name and empties the map.
BRENNIC_CAPI void GfxFreeSummaryDataMap(summary_data_map_t* map);

// The bracket of `amount` (see above); null for a null or empty list.
BRENNIC_CAPI tax_rate_s* GfxTaxGetRate(const tax_rate_list_t* list, double amount);
// The tax of `amount`: 0 without a bracket; a progressive bracket (is_rate 1)
// gives (amount - lower) * rate + base_tax above its lower bound, else 0; a
// flat bracket its base_tax. `used` (may be null) receives the bracket or null.
BRENNIC_CAPI double GfxTaxCalc(const tax_rate_list_t* list, double amount, tax_rate_s** used);

// Release of the summary rows and groups and of the tax brackets of the list
// replies.
#include "business_lists.h"

#include <cstdlib>

namespace {

void FreeRow(summary_data_s* r) {
  if (!r) return;
  std::free(r->name);
  delete r;
}

void FreeRows(summary_data_list_t* rows) {
  for (summary_data_s* r : *rows) FreeRow(r);
  rows->clear();
}

}  // namespace

void GfxFreeSummaryDataList(summary_data_list_t* list) {
  if (list) FreeRows(list);
}

void GfxFreeSummaryDataGroupList(summary_data_group_list_t* list) {
  if (!list) return;
  for (summary_data_list_t* rows : *list) {
    if (!rows) continue;
    FreeRows(rows);
    delete rows;
  }
  list->clear();
}

void GfxFreeSummaryDataGroupMap(summary_data_group_map_t* map) {
  if (!map) return;
  for (auto& [key, rows] : *map) {
    if (!rows) continue;
    FreeRows(rows);
    delete rows;
  }
  map->clear();
}

void GfxFreeSummaryDataMap(summary_data_map_t* map) {
  if (!map) return;
  for (auto& [key, r] : *map) FreeRow(r);
  map->clear();
}

void GfxFreeTaxRateList(tax_rate_list_t* list) {
  if (!list) return;
  for (tax_rate_s* r : *list) {
    if (!r) continue;
    std::free(r->title);
    delete r;
  }
  list->clear();
}

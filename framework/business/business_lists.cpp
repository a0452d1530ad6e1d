// Release of the summary groups and tax brackets of the list replies.
#include "business_lists.h"

#include <cstdlib>

void GfxFreeSummaryDataGroupMap(summary_data_group_map_t* map) {
  if (!map) return;
  for (auto& [key, rows] : *map) {
    if (!rows) continue;
    for (summary_data_s* r : *rows) {
      if (!r) continue;
      std::free(r->name);
      delete r;
    }
    delete rows;
  }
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

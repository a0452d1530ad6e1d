// Release of asset-reservation lists.
#include "reserve_time.h"

#include <cstdlib>

std::vector<reserve_time_s*>* GfxReserveTimeListClear(std::vector<reserve_time_s*>* list) {
  if (!list) return nullptr;
  for (reserve_time_s* e : *list) {
    if (!e) continue;
    for (TCHAR* text : {e->owner, e->title, e->text, e->member_ids, e->member_names, e->cc_ids, e->cc_names})
      free(text);
    delete e;
  }
  list->clear();
  return list;
}

// The simulator's schedule entries.
#include "sim_schedule.h"

namespace siltra {

void ClearSimItemList(SimItemList* list) {
  if (!list) return;
  for (uart_sim_item_s* item : *list) delete item;
  list->clear();
}

}  // namespace siltra

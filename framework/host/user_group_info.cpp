// Clear functions of the group record.
#include "user_group_info.h"

#include <cstdlib>

void GfxGroupInfoClear(group_info_s* group) {
  if (!group) return;
  for (int i = 0; i < 10; ++i) {
    std::free(group->text[i]);
    group->text[i] = nullptr;
  }
}

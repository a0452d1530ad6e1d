// Clear functions of the group record.
#include "user_group_info.h"

#include <cstdlib>

void GfxGroupInfoClear(group_info_s* group) {
  if (!group) return;
  for (TCHAR*& text : group->texts) {
    std::free(text);
    text = nullptr;
  }
}

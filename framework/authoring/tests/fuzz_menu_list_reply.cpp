// Fuzz target: the menu-list reply reader and the upload reply values on
// arbitrary bytes. Every row read must be whole (its texts valid strings) and
// the lists filled only for a menu tree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "../menu_exchange_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const kv_authoring::MenuListReply reply = kv_authoring::ReadMenuListReply(bytes);
  if (reply.state != kv_authoring::MenuListReply::kTree &&
      (!reply.groups.empty() || !reply.menus.empty() || !reply.submenus.empty()))
    std::abort();
  size_t total = 0;
  for (const auto& g : reply.groups) total += g.group_title.size() + g.group_desc.size();
  for (const auto& m : reply.menus) total += m.col_types.size() + m.tab_titles.size() + m.context_menu.size();
  for (const auto& s : reply.submenus) total += s.menu_desc.size();
  if (total > size * 4 + 16) std::abort();  // nothing is read that the bytes did not hold
  int value = 0;
  for (const char* key : {"err", "success-cnt", "failed-cnt"}) kv_authoring::ReadUploadReplyValue(bytes, key, &value);
  return 0;
}

#pragma once
// Readers of the server list replies (internal to libBrennic.so; the fuzz
// targets build their own copy). Every reader takes the reply bytes as they
// arrived and never changes a map before the reply has been parsed.
#include <string_view>

#include "server_lists.h"

namespace kv_lists {

// The reply bytes as UTF-16 text: UTF-8 when well-formed UTF-8 (a mark
// EF BB BF skipped), else ANSI; the text ends at a NUL byte.
std::u16string DecodeReply(std::string_view bytes);

// Items visited; *outError 0 when the reply was XML, else -1 (map untouched).
int ReadDefineCodeReply(std::string_view bytes, str_code_value_map_t* map, const char* langCode, int* outError);
int ReadWordReply(std::string_view bytes, multilingual_values_map_t* map, const char* langCode, int* outError);

struct SaveReply {
  bool parsed = false;
  int deleted = 0, added = 0, updated = 0, project_idx = 0;
  int error_num = 0, error_cnt = 0;
};
SaveReply ReadSaveReply(std::string_view bytes);

// Names added to experts and deployers; -1 (maps untouched) when the reply
// is not a JSON document.
int ReadExpertsReply(std::string_view bytes, user_name_map_t* experts, user_name_map_t* deployers,
                     user_name_map_t* titles, UINT* outFirstExpert, UINT* outFirstDeployer);

// Frees every text and empties the map.
void ClearNameMap(user_name_map_t* map);

}  // namespace kv_lists

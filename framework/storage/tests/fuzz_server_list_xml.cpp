// Fuzz target: the define-code, word and save reply readers on arbitrary
// bytes, with and without a language code. The maps must stay consistent and
// be released whole.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "../server_list_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  str_code_value_map_t codes;
  multilingual_values_map_t words;
  int error = 0;
  for (const char* lang : {static_cast<const char*>(nullptr), "eng", "kor"}) {
    kv_lists::ReadDefineCodeReply(bytes, &codes, lang, &error);
    kv_lists::ReadWordReply(bytes, &words, lang, &error);
  }
  kv_lists::ReadSaveReply(bytes);
  GfxStringWithCodesMapClear(&codes);
  GfxLanguageCodeMapClear(&words);
  return 0;
}

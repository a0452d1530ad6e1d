// Fuzz target: the deployer and expert list reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "../server_list_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  user_name_map_t experts, deployers, titles;
  UINT firstExpert = 0, firstDeployer = 0;
  kv_lists::ReadExpertsReply(bytes, &experts, &deployers, &titles, &firstExpert, &firstDeployer);
  kv_lists::ReadExpertsReply(bytes, nullptr, &deployers, &titles, nullptr, nullptr);
  kv_lists::ClearNameMap(&experts);
  kv_lists::ClearNameMap(&deployers);
  kv_lists::ClearNameMap(&titles);
  return 0;
}

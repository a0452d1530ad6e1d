#pragma once
// Records of the TCP library that travel in its messages or reach the host
// through its callbacks. Byte-packed; allocated by the library with malloc.
#include <cstdint>

#include "tcp_api.h"

#pragma pack(push, 1)

// A result message's payload (MSG_RESULT_CODE): the id of the request or
// event it answers, the code and its kind.
struct result_info_s {
  uint16_t request;
  uint32_t code;
  uint8_t kind;
};
static_assert(sizeof(result_info_s) == 7);

#pragma pack(pop)

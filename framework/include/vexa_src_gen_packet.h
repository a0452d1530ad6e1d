#pragma once
// The source-generation request that the authoring dialogs send to the
// maker's control program (also the WM_COPYDATA packet of kind 13): 2626
// bytes, byte-packed, UTF-16 texts ended by a NUL. The column-definition
// dialog keeps one as its current-module record.
#include <cstddef>
#include <cstdint>

#include "platform/base/types.h"

#pragma pack(push, 1)
struct IOPVexaPkt_s {
  int32_t user_idx;         // 0
  BYTE reserved1[88];       // 4
  int32_t app_idx;          // 92: application index, or the request kind
  int32_t menu_idx;         // 96: not 0 for a complete module record
  DWORD version;            // 100: packed 8.8.8.8 version number
  WORD flag;                // 104
  TCHAR module_code[30];    // 106
  TCHAR module_name[50];    // 166
  TCHAR title[50];          // 266
  BYTE reserved2[260];      // 366
  TCHAR module_list[1000];  // 626
};
#pragma pack(pop)

static_assert(sizeof(IOPVexaPkt_s) == 2626, "the packet has a fixed size");
static_assert(offsetof(IOPVexaPkt_s, app_idx) == 92 && offsetof(IOPVexaPkt_s, menu_idx) == 96 &&
                  offsetof(IOPVexaPkt_s, flag) == 104 && offsetof(IOPVexaPkt_s, module_code) == 106 &&
                  offsetof(IOPVexaPkt_s, module_name) == 166 && offsetof(IOPVexaPkt_s, title) == 266 &&
                  offsetof(IOPVexaPkt_s, module_list) == 626,
              "the packet's field offsets are fixed");

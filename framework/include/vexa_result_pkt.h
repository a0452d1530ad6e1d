#pragma once
// VexaResultPkt_s: the result packet of a view's data request. The requester
// writes a key and a value, hands the packet to the host with the service code
// VEXA_SVC_GET_DATA, and the host fills the nine text buffers. From then on the
// holder owns the buffers and releases them with VEXA_RESULT_PKT_FREE.
//
// The packet stays inside the process (it holds heap pointers), so it keeps
// the field order and types of the contract with native pointer widths: 128
// bytes where pointers are 4 bytes, 168 bytes here. Its layout is checked below.
#include <cstddef>

#include "brennic_api.h"
#include "platform/base/types.h"

#define VEXA_RESULT_PKT_KEY_LEN 30  // UTF-16 units of the key, the terminator included
#define VEXA_RESULT_PKT_BUF_CNT 9

// Buffer indexes (buffer N is pBuf[N - 1]) of a column-definition answer: the
// five lists of the report control's column builder.
#define VEXA_PKT_BUF_COL_WIDTHS 0     // buffer 1: width list
#define VEXA_PKT_BUF_COL_TYPES 2      // buffer 3: type letters
#define VEXA_PKT_BUF_COL_MODIFIERS 3  // buffer 4: modifier letters
#define VEXA_PKT_BUF_COL_CAPTIONS 5   // buffer 6: captions
#define VEXA_PKT_BUF_COL_OPTIONS 7    // buffer 8: constraint lists

struct VexaResultPkt_s {
  DWORD dwReserved1[3];                  // not read by the framework; cleared with the packet
  TCHAR szKey[VEXA_RESULT_PKT_KEY_LEN];  // the module's dotted key, written by the requester
  int nValue;                            // the value given with the key
  DWORD dwReserved2[2];                  // not read by the framework
  TCHAR* pBuf[VEXA_RESULT_PKT_BUF_CNT];  // zero-terminated texts on the C heap, or null; filled by the host
  DWORD dwReserved3[2];                  // not read by the framework
};

static_assert(offsetof(VexaResultPkt_s, szKey) == 12);
static_assert(offsetof(VexaResultPkt_s, nValue) == 72);
static_assert(offsetof(VexaResultPkt_s, dwReserved2) == 76);
static_assert(offsetof(VexaResultPkt_s, pBuf) == 84 + (sizeof(void*) == 8 ? 4 : 0));
static_assert(sizeof(VexaResultPkt_s) == (sizeof(void*) == 4 ? 128 : 168));

// Zeroes the whole record (buffers still held are lost, not released); returns it.
BRENNIC_CAPI VexaResultPkt_s* VEXA_RESULT_PKT_CLEAR(VexaResultPkt_s* pkt);
// Releases every non-null buffer with free() and nulls it; a null packet does nothing.
BRENNIC_CAPI void VEXA_RESULT_PKT_FREE(VexaResultPkt_s* pkt);
// VEXA_RESULT_PKT_FREE for a packet known not to be null.
BRENNIC_CAPI void VEXA_RESULT_PKT_FREE2(VexaResultPkt_s* pkt);
// Nulls the nine buffer pointers without releasing them (a fresh packet); key,
// value and the other words stay. A null packet is returned as it is.
BRENNIC_CAPI VexaResultPkt_s* VEXA_RESULT_PKT_NULL(VexaResultPkt_s* pkt);
// VEXA_RESULT_PKT_NULL for a packet known not to be null.
BRENNIC_CAPI VexaResultPkt_s* VEXA_RESULT_PKT_NULL2(VexaResultPkt_s* pkt);

// The result packet's release functions.
#include <cstdlib>
#include <cstring>

#include "vexa_result_pkt.h"

// Zeroes the pointers in pBuf without freeing them, so it suits a packet that owns no buffers yet.
VexaResultPkt_s* VEXA_RESULT_PKT_CLEAR(VexaResultPkt_s* pkt) {
  std::memset(pkt, 0, sizeof(*pkt));
  return pkt;
}

// The buffers must come from malloc; nulling them lets a second call free nothing.
void VEXA_RESULT_PKT_FREE2(VexaResultPkt_s* pkt) {
  for (TCHAR*& buf : pkt->pBuf) {
    std::free(buf);
    buf = nullptr;
  }
}

void VEXA_RESULT_PKT_FREE(VexaResultPkt_s* pkt) {
  if (pkt) VEXA_RESULT_PKT_FREE2(pkt);
}

VexaResultPkt_s* VEXA_RESULT_PKT_NULL2(VexaResultPkt_s* pkt) {
  for (TCHAR*& buf : pkt->pBuf) buf = nullptr;
  return pkt;
}

VexaResultPkt_s* VEXA_RESULT_PKT_NULL(VexaResultPkt_s* pkt) { return pkt ? VEXA_RESULT_PKT_NULL2(pkt) : pkt; }

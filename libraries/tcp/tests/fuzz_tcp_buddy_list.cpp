// Received buddy lists.
#include "fuzz_tcp_list.h"

// Feeds the input through the shared round trip as a buddy list; the reparsed map is released
// first.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return FuzzListPackage<TCPBuddyMap>(
      data, size, CTCPMsgPacket::ParseBuddyList,
      [](CTCPMsgPacket& p, const TCPBuddyMap* m) { return p.AllocBuddyListPkg(0, 1, 2, m); },
      [](TCPBuddyMap* m) {
        CTCPMsgPacket::FreeBuddyList(m);
        m->clear();
      });
}

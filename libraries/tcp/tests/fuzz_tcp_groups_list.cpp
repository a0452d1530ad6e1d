// Received groups lists.
#include "fuzz_tcp_list.h"

// Round-trips a groups list; the entry count is what must match after the rebuilt payload is
// parsed again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return FuzzListPackage<TCPGroupMap>(
      data, size, CTCPMsgPacket::ParseGroupsList,
      [](CTCPMsgPacket& p, const TCPGroupMap* m) { return p.AllocGroupsListPkg(0, 1, 2, m); },
      [](TCPGroupMap* m) {
        CTCPMsgPacket::FreeGroupsList(m);
        m->clear();
      });
}

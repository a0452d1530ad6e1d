// Received channel lists.
#include "fuzz_tcp_list.h"

// Round-trips a channel list: the map parsed from the input is rebuilt, and its payload must parse
// again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return FuzzListPackage<TCPChannelMap>(
      data, size, CTCPMsgPacket::ParseChannelList,
      [](CTCPMsgPacket& p, const TCPChannelMap* m) { return p.AllocChannelListPkg(0, 1, 2, m); },
      [](TCPChannelMap* m) {
        CTCPMsgPacket::FreeChannelList(m);
        m->clear();
      });
}

// Received open-channel requests: the ids read are appended, whole ones only.
#include "fuzz_tcp_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return FuzzListPackage<TCPIdList>(
      data, size,
      [](const uint8_t* payload, uint32_t length, TCPIdList* ids) {
        return CTCPMsgPacket::ParseChannelMembers(payload, length, ids);
      },
      [](CTCPMsgPacket& p, const TCPIdList* ids) { return p.AllocOpenChannelPkg(0, 1, ids); },
      CTCPMsgPacket::FreeIds);
}

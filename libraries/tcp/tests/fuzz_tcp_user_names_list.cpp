// Received user names lists.
#include "fuzz_tcp_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The parser, the packer and the cleanup go in together, so the helper can release whatever a
  // parse allocated.
  return FuzzListPackage<TCPUserNameMap>(
      data, size, CTCPMsgPacket::ParseUserNamesList,
      [](CTCPMsgPacket& p, const TCPUserNameMap* m) { return p.AllocUserNamesListPkg(0, 1, 2, m); },
      CTCPMsgPacket::ClearStringList);
}

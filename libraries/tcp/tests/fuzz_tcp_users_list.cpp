// Received users lists.
#include "fuzz_tcp_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return FuzzListPackage<TCPUserInfoMap>(
      data, size, CTCPMsgPacket::ParseUsersList,
      [](CTCPMsgPacket& p, const TCPUserInfoMap* m) { return p.AllocUsersListPkg(0, 1, 2, m); },
      [](TCPUserInfoMap* m) {
        // FreeUsersList goes first because it needs the entries to reach what they hold; the clear
        // then drops them from the map.
        CTCPMsgPacket::FreeUsersList(m);
        m->clear();
      });
}

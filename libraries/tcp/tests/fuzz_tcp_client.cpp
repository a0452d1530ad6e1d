// Server frames as the client handles them: any sequence of messages of any
// id with any payload leaves the client whole (no read past a payload, no
// leak, no crash). Each entry of the input: u16 id, u32 channel, u32 sender,
// u8 payload length, the payload.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "tcp_client.h"
#include "tcp_msg_packet.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Downloads land in the current folder: keep them out of the caller's.
  char folder[] = "/tmp/fuzz_tcp_client_XXXXXX";
  if (!mkdtemp(folder) || chdir(folder) != 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CTCPClient client;
  size_t at = 0;
  while (size - at >= 11) {
    uint16_t id;
    uint32_t channel, sender;
    std::memcpy(&id, data + at, 2);
    std::memcpy(&channel, data + at + 2, 4);
    std::memcpy(&sender, data + at + 6, 4);
    size_t length = data[at + 10];
    at += 11;
    if (length > size - at) length = size - at;
    // An exact-size copy, so a read past the payload is caught.
    uint8_t* payload = length ? static_cast<uint8_t*>(std::malloc(length)) : nullptr;
    if (length) std::memcpy(payload, data + at, length);
    at += length;
    CTCPMsgPacket packet(static_cast<uint16_t>(id & 0x3ff), channel, sender, 0, payload,
                         static_cast<uint32_t>(length));
    std::free(payload);
    client.TranslateMessage(packet);
    client.RunDueNotice();
  }
  return 0;
}

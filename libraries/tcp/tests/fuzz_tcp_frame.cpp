// Frames from the network: loading never reads past the bytes, a frame that
// loads is stored again as the same bytes, and the stream scanner agrees
// with the loader on where the frame ends.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/fs/memfile.h"
#include "platform/sys/archive.h"
#include "tcp_msg_packet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CTCPMsgPacket::SetFrameLimit(1 << 20);
  size_t frameSize = 0;
  const int scanned = CTCPMsgPacket::ScanFrame(data, size, &frameSize);
  CMemFile in(const_cast<uint8_t*>(data), static_cast<UINT>(size));
  CTCPMsgPacket packet;
  bool loaded = false;
  try {
    CArchive ar(&in, CArchive::load);
    packet.Serialize(ar);
    loaded = true;
  } catch (CException* e) {
    e->Delete();
  }
  if (loaded != (scanned == 1)) std::abort();
  if (!loaded) return 0;
  CMemFile out;
  {
    CArchive ar(&out, CArchive::store);
    packet.Serialize(ar);
    ar.Flush();
  }
  // A short length given in a long header is stored again in the short form.
  if (!packet.GetTag()->is_long || packet.GetBufferLength() > 62) {
    if (out.GetLength() != frameSize || std::memcmp(out.GetBuffer(), data, frameSize) != 0) std::abort();
  }
  // Each counted text of the payload reads within it.
  const uint8_t* p = packet.GetBuffer();
  const uint8_t* end = p + packet.GetBufferLength();
  while (p && p < end) {
    char16_t* text = nullptr;
    p = CTCPMsgPacket::GetStringW2(p, end, &text, 1);
    std::free(text);
  }
  return 0;
}

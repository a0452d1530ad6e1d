// Frames from the network: loading never reads past the bytes, a frame that
// loads is stored again as the same bytes, and the stream scanner agrees
// with the loader on where the frame ends; loading in place (from the bytes
// as the socket holds them) gives the same packet, and stores the same way.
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
  // In place: from an exact-size copy, so that a read past the frame shows.
  uint8_t* copy = static_cast<uint8_t*>(std::malloc(size ? size : 1));
  if (size) std::memcpy(copy, data, size);
  CTCPMsgPacket direct;
  const size_t taken = direct.LoadFrame(copy, size);
  std::free(copy);
  if ((taken != 0) != loaded || (loaded && taken != frameSize)) std::abort();
  if (!loaded) return 0;
  const tag_data_s* a = packet.GetTag();
  const tag_data_s* d = direct.GetTag();
  if (a->id != d->id || a->channel != d->channel || a->sender != d->sender || a->recipient != d->recipient ||
      a->is_long != d->is_long || a->header_size != d->header_size || a->length != d->length ||
      (a->length && std::memcmp(a->payload, d->payload, a->length) != 0))
    std::abort();
  if (direct.GetFrameSize()) {
    uint8_t* stored = static_cast<uint8_t*>(std::malloc(direct.GetFrameSize()));
    const uint32_t n = direct.StoreFrame(stored, direct.GetFrameSize());
    if (n != direct.GetFrameSize()) std::abort();
    CMemFile again;
    {
      CArchive ar(&again, CArchive::store);
      direct.Serialize(ar);
      ar.Flush();
    }
    if (again.GetLength() != n || std::memcmp(again.GetBuffer(), stored, n) != 0) std::abort();
    std::free(stored);
  }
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

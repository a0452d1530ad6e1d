#include "tcp_msg_packet.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "platform/sys/archive.h"

namespace {

std::atomic<uint32_t> g_frameLimit{CTCPMsgPacket::kDefaultFrameLimit};

size_t Units(const char16_t* text) {
  size_t n = 0;
  while (text[n]) ++n;
  return n;
}

uint16_t HeaderOf(const tag_data_s& tag) {
  const uint32_t code = tag.length > CTCPMsgPacket::kShortPayloadMax ? 63 : tag.length;
  return static_cast<uint16_t>(tag.id * 64u + code);
}

tag_data_s* Duplicate(const tag_data_s* tag) {
  if (!tag) return nullptr;
  return CTCPMsgPacket::allocTag(tag->id, tag->channel, tag->payload, tag->length, tag->sender, tag->recipient);
}

// Reads exactly `count` bytes or fails the load as a connection that ended inside the frame.
void ReadExactly(CArchive& ar, void* buffer, uint32_t count) {
  if (ar.Read(buffer, count) != count) AfxThrowArchiveException(CArchiveException::endOfFile);
}

}  // namespace

// ---- construction

CTCPMsgPacket::CTCPMsgPacket() = default;

CTCPMsgPacket::CTCPMsgPacket(uint16_t id, uint32_t channel, uint32_t sender, uint32_t recipient) {
  addTag(id, channel, nullptr, 0, sender, recipient);
}

CTCPMsgPacket::CTCPMsgPacket(uint16_t id, uint32_t channel, uint32_t sender, uint32_t recipient, const void* data,
                             uint32_t length) {
  addTag(id, channel, data, length, sender, recipient);
}

CTCPMsgPacket::CTCPMsgPacket(const CTCPMsgPacket& other) : m_pTag(Duplicate(other.m_pTag)) {}

CTCPMsgPacket& CTCPMsgPacket::operator=(const CTCPMsgPacket& other) {
  if (this != &other) Replace(Duplicate(other.m_pTag));
  return *this;
}

CTCPMsgPacket::~CTCPMsgPacket() { FreeTag(m_pTag); }

void CTCPMsgPacket::InitVars() {
  m_pTag = nullptr;
  m_nRoom = 0;
}

void CTCPMsgPacket::Replace(tag_data_s* tag) {
  if (tag == m_pTag) return;
  FreeTag(m_pTag);
  m_pTag = tag;
  m_nRoom = 0;
}

void CTCPMsgPacket::AttachTag(tag_data_s* tag) { Replace(tag); }

// ---- building

namespace {

// The tag and its payload share one block: the payload starts right after the
// record. A payload the caller put in place of it is still freed on its own.
// Little-endian fields of the frame head, inline for the per-frame paths.
inline uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
inline uint8_t* PutLe16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  return p + 2;
}
inline uint8_t* PutLe32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
  return p + 4;
}

inline uint8_t* InlinePayload(tag_data_s* tag) { return reinterpret_cast<uint8_t*>(tag) + sizeof(tag_data_s); }

tag_data_s* NewTag(uint16_t id, uint32_t channel, const void* data, uint32_t length, uint32_t sender,
                   uint32_t recipient, bool zeroPayload) {
  // A 32-bit length plus the record fits size_t on every target we build.
  static_assert(sizeof(size_t) > sizeof(uint32_t));
  auto* tag = static_cast<tag_data_s*>(std::malloc(sizeof(tag_data_s) + static_cast<size_t>(length)));
  if (!tag) return nullptr;
  std::memset(tag, 0, sizeof(tag_data_s));
  tag->id = id;
  tag->channel = channel;
  tag->sender = sender;
  tag->recipient = recipient;
  tag->length = length;
  tag->is_long = length > CTCPMsgPacket::kShortPayloadMax ? 1 : 0;
  tag->header_size = tag->is_long ? 6 : 2;
  if (length > 0) {
    tag->payload = InlinePayload(tag);
    if (data)
      std::memcpy(tag->payload, data, length);
    else if (zeroPayload)
      std::memset(tag->payload, 0, length);
    tag->owns_payload = 1;
  }
  return tag;
}

}  // namespace

tag_data_s* CTCPMsgPacket::allocTag(uint16_t id, uint32_t channel, const void* data, uint32_t length, uint32_t sender,
                                    uint32_t recipient) {
  return NewTag(id, channel, data, length, sender, recipient, true);
}

tag_data_s* CTCPMsgPacket::addTag(uint16_t id, uint32_t channel, const void* data, uint32_t length, uint32_t sender,
                                  uint32_t recipient) {
  Replace(allocTag(id, channel, data, length, sender, recipient));
  return m_pTag;
}

int CTCPMsgPacket::Add(uint16_t id, uint32_t channel, uint32_t sender, uint32_t recipient, const void* data,
                       uint32_t length) {
  return addTag(id, channel, data, length, sender, recipient) ? 1 : 0;
}

tag_data_s* CTCPMsgPacket::addTag8(uint16_t id, uint32_t channel, uint8_t value, uint32_t sender, uint32_t recipient) {
  return addTag(id, channel, &value, 1, sender, recipient);
}

tag_data_s* CTCPMsgPacket::addTag16(uint16_t id, uint32_t channel, uint16_t value, uint32_t sender,
                                    uint32_t recipient) {
  uint8_t bytes[2];
  writeUInt16(bytes, value);
  return addTag(id, channel, bytes, 2, sender, recipient);
}

tag_data_s* CTCPMsgPacket::addTag32(uint16_t id, uint32_t channel, uint32_t value, uint32_t sender,
                                    uint32_t recipient) {
  uint8_t bytes[4];
  writeUInt32(bytes, value);
  return addTag(id, channel, bytes, 4, sender, recipient);
}

void CTCPMsgPacket::SetId(uint16_t id) {
  if (m_pTag) m_pTag->id = id;
}

uint32_t CTCPMsgPacket::AllocTextMsgPkgW(uint16_t id, uint32_t channel, uint32_t sender, uint32_t recipient,
                                         const char16_t* text) {
  if (!text) return 0;
  const size_t units = Units(text);
  if (units >= UINT32_MAX / 2) return 0;
  const uint32_t size = static_cast<uint32_t>(2 * (units + 1));
  tag_data_s* tag = allocTag(id, channel, nullptr, size, sender, recipient);
  if (!tag) {
    Replace(nullptr);
    return 0;
  }
  writeStringW(tag->payload, text, 0, 1);
  Replace(tag);
  return size;
}

uint32_t CTCPMsgPacket::AllocTextMsgPkgA(uint16_t id, uint32_t channel, uint32_t sender, uint32_t recipient,
                                         const char* text) {
  if (!text) return 0;
  const size_t bytes = std::strlen(text);
  if (bytes >= UINT32_MAX) return 0;
  const uint32_t size = static_cast<uint32_t>(bytes + 1);
  if (!addTag(id, channel, text, size, sender, recipient)) return 0;
  return size;
}

tag_data_s* CTCPMsgPacket::AllocResultCodeTag(uint16_t id, uint16_t request, uint32_t code, uint8_t kind,
                                              uint32_t channel, uint32_t sender, uint32_t recipient) {
  uint8_t bytes[7];
  writeUInt8(writeUInt32(writeUInt16(bytes, request), code), kind);
  return allocTag(id ? id : static_cast<uint16_t>(MSG_RESULT_CODE), channel, bytes, sizeof bytes, sender, recipient);
}

tag_data_s* CTCPMsgPacket::AllocResultCodeTag(uint16_t id, const result_info_s& result, uint32_t channel,
                                              uint32_t sender, uint32_t recipient) {
  return AllocResultCodeTag(id, result.request, result.code, result.kind, channel, sender, recipient);
}

tag_data_s* CTCPMsgPacket::SetResultCode(uint16_t request, uint32_t code, uint8_t kind, uint32_t channel,
                                         uint32_t sender, uint32_t recipient) {
  Replace(AllocResultCodeTag(MSG_RESULT_CODE, request, code, kind, channel, sender, recipient));
  return m_pTag;
}

tag_data_s* CTCPMsgPacket::SetResultCode(const result_info_s& result, uint32_t channel, uint32_t sender,
                                         uint32_t recipient) {
  return SetResultCode(result.request, result.code, result.kind, channel, sender, recipient);
}

// ---- reading the current tag

uint16_t CTCPMsgPacket::GetId() const { return m_pTag ? m_pTag->id : 0; }
uint32_t CTCPMsgPacket::GetChannel() const { return m_pTag ? m_pTag->channel : 0; }
uint32_t CTCPMsgPacket::GetSenderID() const { return m_pTag ? m_pTag->sender : 0; }
uint32_t CTCPMsgPacket::GetRecipientID() const { return m_pTag ? m_pTag->recipient : 0; }
uint8_t* CTCPMsgPacket::GetBuffer() const { return m_pTag ? m_pTag->payload : nullptr; }
uint32_t CTCPMsgPacket::GetBufferLength() const { return m_pTag ? m_pTag->length : 0; }

uint8_t CTCPMsgPacket::GetTagValueU8() const {
  return m_pTag && m_pTag->length == 1 ? m_pTag->payload[0] : 0;
}
int8_t CTCPMsgPacket::GetTagValue8() const { return static_cast<int8_t>(GetTagValueU8()); }

uint16_t CTCPMsgPacket::GetTagValueU16() const {
  uint16_t v = 0;
  if (m_pTag && m_pTag->length == 2) GetWord(m_pTag->payload, &v);
  return v;
}
int16_t CTCPMsgPacket::GetTagValue16() const { return static_cast<int16_t>(GetTagValueU16()); }

uint32_t CTCPMsgPacket::GetTagValueU32() const {
  uint32_t v = 0;
  if (m_pTag && m_pTag->length == 4) GetDWord(m_pTag->payload, &v);
  return v;
}
int32_t CTCPMsgPacket::GetTagValue32() const { return static_cast<int32_t>(GetTagValueU32()); }

// ---- tag lists

tag_data_s* CTCPMsgPacket::FindTag(const TCPTagList* list, uint32_t key, uint16_t id) {
  if (!list) return nullptr;
  for (tag_data_s* tag : *list) {
    if (!tag) continue;
    if (tag->key == key || (id != 0 && tag->id == id)) return tag;
  }
  return nullptr;
}

void CTCPMsgPacket::FreeTag(tag_data_s* tag) {
  if (!tag) return;
  if (tag->owns_payload && tag->payload != InlinePayload(tag)) std::free(tag->payload);
  std::free(tag);
}

void CTCPMsgPacket::FreeTagsList(TCPTagList* list) {
  if (!list) return;
  for (tag_data_s* tag : *list) FreeTag(tag);
  list->clear();
}

tag_data_s* CTCPMsgPacket::ReadTag(const void*, uint32_t) { return allocTag(0, 0, nullptr, 0, 0, 0); }

// ---- writers

uint8_t* CTCPMsgPacket::writeUInt8(uint8_t* dst, uint8_t v) {
  *dst = v;
  return dst + 1;
}
uint8_t* CTCPMsgPacket::writeUInt16(uint8_t* dst, uint16_t v) {
  dst[0] = static_cast<uint8_t>(v);
  dst[1] = static_cast<uint8_t>(v >> 8);
  return dst + 2;
}
uint8_t* CTCPMsgPacket::writeUInt32(uint8_t* dst, uint32_t v) {
  for (int i = 0; i < 4; ++i) dst[i] = static_cast<uint8_t>(v >> (8 * i));
  return dst + 4;
}
uint8_t* CTCPMsgPacket::writeSInt8(uint8_t* dst, int8_t v) { return writeUInt8(dst, static_cast<uint8_t>(v)); }
uint8_t* CTCPMsgPacket::writeSInt16(uint8_t* dst, int16_t v) { return writeUInt16(dst, static_cast<uint16_t>(v)); }
uint8_t* CTCPMsgPacket::writeSInt32(uint8_t* dst, int32_t v) { return writeUInt32(dst, static_cast<uint32_t>(v)); }

uint8_t* CTCPMsgPacket::writeBuffer(uint8_t* dst, const void* src, uint32_t n) {
  if (n && src) std::memcpy(dst, src, n);
  return dst + n;
}

uint8_t* CTCPMsgPacket::writeString(uint8_t* dst, const char* text) {
  const size_t n = text ? std::strlen(text) : 0;
  if (n) std::memcpy(dst, text, n);
  dst[n] = 0;
  return dst + n + 1;
}

uint32_t CTCPMsgPacket::StringWBytes(const char16_t* text, int with_count) {
  const size_t units = text ? Units(text) : 0;
  return static_cast<uint32_t>((with_count ? 1 : 0) + 2 * units + 2);
}

uint8_t* CTCPMsgPacket::writeStringW(uint8_t* dst, const char16_t* text, int with_count, int past_zero) {
  const size_t units = text ? Units(text) : 0;
  if (with_count) {
    if (units > kCountedTextMax) return dst;
    dst = writeUInt8(dst, static_cast<uint8_t>(units));
  }
  for (size_t i = 0; i < units; ++i) dst = writeUInt16(dst, static_cast<uint16_t>(text[i]));
  uint8_t* zero = dst;
  dst = writeUInt16(dst, 0);
  return past_zero ? dst : zero;
}

// ---- readers

const uint8_t* CTCPMsgPacket::GetByte(const uint8_t* src, uint8_t* out) {
  if (out) *out = src[0];
  return src + 1;
}
const uint8_t* CTCPMsgPacket::GetWord(const uint8_t* src, uint16_t* out) {
  if (out) *out = static_cast<uint16_t>(src[0] | (src[1] << 8));
  return src + 2;
}
const uint8_t* CTCPMsgPacket::GetInt16(const uint8_t* src, int16_t* out) {
  uint16_t v;
  src = GetWord(src, &v);
  if (out) *out = static_cast<int16_t>(v);
  return src;
}
const uint8_t* CTCPMsgPacket::GetDWord(const uint8_t* src, uint32_t* out) {
  if (out) *out = static_cast<uint32_t>(src[0]) | (static_cast<uint32_t>(src[1]) << 8) |
                  (static_cast<uint32_t>(src[2]) << 16) | (static_cast<uint32_t>(src[3]) << 24);
  return src + 4;
}
const uint8_t* CTCPMsgPacket::GetLong(const uint8_t* src, int32_t* out) {
  uint32_t v;
  src = GetDWord(src, &v);
  if (out) *out = static_cast<int32_t>(v);
  return src;
}
const uint8_t* CTCPMsgPacket::GetUInt64(const uint8_t* src, uint64_t* out) {
  uint32_t lo, hi;
  GetDWord(src, &lo);
  GetDWord(src + 4, &hi);
  if (out) *out = (static_cast<uint64_t>(hi) << 32) | lo;
  return src + 8;
}

const uint8_t* CTCPMsgPacket::GetString(const uint8_t* src, char* out) {
  const size_t n = std::strlen(reinterpret_cast<const char*>(src));
  if (out) std::memcpy(out, src, n + 1);
  return src + n + 1;
}

const uint8_t* CTCPMsgPacket::GetStringW(const uint8_t* src, char16_t* out) {
  for (;;) {
    uint16_t unit;
    src = GetWord(src, &unit);
    if (out) *out++ = unit;
    if (!unit) return src;
  }
}

const uint8_t* CTCPMsgPacket::GetStringW(const uint8_t* src, const uint8_t* end, char16_t* out, size_t outUnits) {
  size_t written = 0;
  while (src && end - src >= 2) {
    uint16_t unit;
    src = GetWord(src, &unit);
    if (out && written + 1 < outUnits) out[written++] = unit;
    if (!unit) {
      if (out && outUnits) out[written] = 0;
      return src;
    }
  }
  if (out && outUnits) out[0] = 0;
  return nullptr;
}

const uint8_t* CTCPMsgPacket::GetStringW2(const uint8_t* src, char16_t** out, int past_zero) {
  uint8_t count;
  src = GetByte(src, &count);
  char16_t* copy = count ? static_cast<char16_t*>(std::calloc(count + 1u, sizeof(char16_t))) : nullptr;
  size_t n = 0;
  for (; n < count; ++n) {
    uint16_t unit;
    GetWord(src + 2 * n, &unit);
    if (!unit) break;
    if (copy) copy[n] = unit;
  }
  // The zero ends the copied units; the position moves past it or stays on it.
  const uint8_t* zero = src + 2 * n;
  if (out)
    *out = copy;
  else
    std::free(copy);
  return past_zero ? zero + 2 : zero;
}

const uint8_t* CTCPMsgPacket::GetStringW2(const uint8_t* src, const uint8_t* end, char16_t** out, int past_zero) {
  if (out) *out = nullptr;
  if (!src || src >= end) return nullptr;
  const uint8_t count = src[0];
  // The text reaches no further than its count of units and the zero.
  size_t n = 0;
  const uint8_t* p = src + 1;
  for (; n < count; ++n) {
    if (end - p < static_cast<ptrdiff_t>(2 * n + 2)) return nullptr;
    uint16_t unit;
    GetWord(p + 2 * n, &unit);
    if (!unit) break;
  }
  if (end - p < static_cast<ptrdiff_t>(2 * n + 2)) return nullptr;
  return GetStringW2(src, out, past_zero);
}

// ---- the frame

void CTCPMsgPacket::SetFrameLimit(uint32_t bytes) { g_frameLimit = bytes ? bytes : kDefaultFrameLimit; }
uint32_t CTCPMsgPacket::GetFrameLimit() { return g_frameLimit; }

uint32_t CTCPMsgPacket::GetFrameSize() const {
  if (!m_pTag) return 0;
  return m_pTag->length + (m_pTag->length > kShortPayloadMax ? kLongFrameOverhead : kShortFrameOverhead);
}

uint32_t CTCPMsgPacket::StoreFrame(uint8_t* dst, uint32_t room) const {
  const uint32_t size = GetFrameSize();
  if (!dst || size == 0 || size > room || size < m_pTag->length || (m_pTag->length && !m_pTag->payload)) return 0;
  uint8_t* p = PutLe16(dst, HeaderOf(*m_pTag));
  if (m_pTag->length > kShortPayloadMax) p = PutLe32(p, m_pTag->length);
  p = PutLe32(PutLe32(PutLe32(p, m_pTag->channel), m_pTag->sender), m_pTag->recipient);
  if (m_pTag->length) std::memcpy(p, m_pTag->payload, m_pTag->length);
  return size;
}

size_t CTCPMsgPacket::LoadFrame(const uint8_t* data, size_t size) {
  size_t frame = 0;
  if (ScanFrame(data, size, &frame) != 1) return 0;
  const uint16_t header = Le16(data);
  const uint8_t* p = data + 2;
  uint32_t length = header & 63u;
  const bool isLong = length == 63;
  if (isLong) {
    length = Le32(p);
    p += 4;
  }
  const uint32_t channel = Le32(p), sender = Le32(p + 4), recipient = Le32(p + 8);
  p += 12;
  const uint16_t id = static_cast<uint16_t>(header >> 6);
  if (ReuseTag(length)) {
    // Frames read one after another into the same packet keep its block.
    tag_data_s* tag = m_pTag;
    std::memset(tag, 0, sizeof(tag_data_s));
    tag->id = id;
    tag->channel = channel;
    tag->sender = sender;
    tag->recipient = recipient;
    tag->length = length;
    if (length > 0) {
      tag->payload = InlinePayload(tag);
      std::memcpy(tag->payload, p, length);
      tag->owns_payload = 1;
    }
  } else {
    tag_data_s* tag = NewTag(id, channel, length ? p : nullptr, length, sender, recipient, false);
    if (!tag) return 0;
    Replace(tag);
    m_nRoom = length;
  }
  m_pTag->is_long = isLong ? 1 : 0;
  m_pTag->header_size = isLong ? 6 : 2;
  return frame;
}

bool CTCPMsgPacket::ReuseTag(uint32_t length) const {
  // Only a block the packet made itself (its payload, if any, inside it).
  if (!m_pTag || (m_pTag->payload && m_pTag->payload != InlinePayload(m_pTag))) return false;
  return length <= m_nRoom;
}

int CTCPMsgPacket::ScanFrame(const uint8_t* data, size_t available, size_t* frameSize) {
  if (frameSize) *frameSize = 0;
  if (!data || available < 2) return 0;
  const uint16_t header = Le16(data);
  uint64_t length = header & 63u, overhead = kShortFrameOverhead;
  if (length == 63) {
    if (available < 6) return 0;
    length = Le32(data + 2);
    overhead = kLongFrameOverhead;
  }
  if (length > g_frameLimit) return -1;
  const uint64_t total = overhead + length;
  if (available < total) return 0;
  if (frameSize) *frameSize = static_cast<size_t>(total);
  return 1;
}

void CTCPMsgPacket::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    if (!m_pTag) return;
    uint8_t head[18];
    uint8_t* p = writeUInt16(head, HeaderOf(*m_pTag));
    if (m_pTag->length > kShortPayloadMax) p = writeUInt32(p, m_pTag->length);
    p = writeUInt32(writeUInt32(writeUInt32(p, m_pTag->channel), m_pTag->sender), m_pTag->recipient);
    ar.Write(head, static_cast<UINT>(p - head));
    if (m_pTag->length) ar.Write(m_pTag->payload, m_pTag->length);
    return;
  }
  Replace(nullptr);
  uint8_t head[16];
  ReadExactly(ar, head, 2);
  uint16_t header;
  GetWord(head, &header);
  uint32_t length = header & 63u;
  const bool isLong = length == 63;
  if (isLong) {
    ReadExactly(ar, head, 4);
    GetDWord(head, &length);
    // Refused before anything is allocated for it.
    if (length > g_frameLimit) AfxThrowArchiveException(CArchiveException::genericException);
  }
  ReadExactly(ar, head, 12);
  uint32_t channel, sender, recipient;
  GetDWord(GetDWord(GetDWord(head, &channel), &sender), &recipient);
  // The payload is read over at once: no need to clear it first.
  tag_data_s* tag = NewTag(static_cast<uint16_t>(header >> 6), channel, nullptr, length, sender, recipient, false);
  if (!tag) AfxThrowArchiveException(CArchiveException::genericException);
  tag->is_long = isLong ? 1 : 0;
  tag->header_size = isLong ? 6 : 2;
  try {
    if (length) ReadExactly(ar, tag->payload, length);
  } catch (...) {
    FreeTag(tag);
    throw;
  }
  m_pTag = tag;
}

#pragma once
// One framed message of the TCP library, in memory and on the wire.
//
// Frame (little-endian, no padding):
//   u16 header    bits 15..6 message id, bits 5..0 length code
//   u32 length    only when the length code is 63: the payload length
//   u32 channel, u32 sender, u32 recipient
//   payload       `length` bytes
// Length codes 0..62 are the payload length itself; the writer uses the long
// header (code 63) from 63 bytes on, a reader takes any length after code 63.
// Ids above 1023 lose their high bits. A ping (id 4, 4 bytes) starts 04 01
// and is 18 bytes long; a 4096-byte file chunk (id 46) starts BF 0B 00 10 00 00.
//
// Texts: counted text = u8 count of UTF-16 code units (0..255), the units,
// a u16 zero (a null text is count 0 and the zero); terminated text = the
// units and a u16 zero; 8-bit text = ANSI bytes and a zero byte. Counted
// texts of more than 255 units are refused by the writers (they write
// nothing), and the builders then make no tag.
//
// A frame whose payload length passes the frame limit (16 MiB unless set
// otherwise) is refused while reading, before anything is allocated for it.
//
// Login texts and the login token travel in the clear: the peers of this
// protocol expect them so. Run it only on trusted networks or inside a
// tunnel.
#include <cstddef>
#include <cstdint>
#include <list>

#include "tcp_api.h"
#include "tcp_messages.h"
#include "tcp_records.h"

class CArchive;

#pragma pack(push, 1)
// One message in memory; allocated zero-filled by the packet, released with
// CTCPMsgPacket::FreeTag.
struct tag_data_s {
  uint16_t id;         // only the low 10 bits travel
  uint32_t key;        // compared by FindTag; the library never sets it
  uint32_t recipient;
  uint32_t sender;
  uint32_t channel;
  uint32_t length;     // payload bytes
  uint8_t header_size; // 2 short header, 6 long header
  uint8_t* payload;    // null when length is 0
  uint8_t owns_payload;
  uint8_t is_long;     // length > 62: the frame uses the long header
};
#pragma pack(pop)

using TCPTagList = std::list<tag_data_s*>;

class TCP_API CTCPMsgPacket {
 public:
  // Longest payload of a short header; the frame overheads of both headers.
  static constexpr uint32_t kShortPayloadMax = 62;
  static constexpr uint32_t kShortFrameOverhead = 14;
  static constexpr uint32_t kLongFrameOverhead = 18;
  static constexpr uint32_t kDefaultFrameLimit = 16u * 1024 * 1024;
  static constexpr uint32_t kCountedTextMax = 255;

  CTCPMsgPacket();
  CTCPMsgPacket(uint16_t id, uint32_t channel, uint32_t sender, uint32_t recipient);
  CTCPMsgPacket(uint16_t id, uint32_t channel, uint32_t sender, uint32_t recipient, const void* data,
                uint32_t length);
  CTCPMsgPacket(const CTCPMsgPacket& other);
  CTCPMsgPacket& operator=(const CTCPMsgPacket& other);
  virtual ~CTCPMsgPacket();

  // Forgets the current tag without freeing it (its owner is elsewhere).
  void InitVars();

  // ---- building (each replaces the current tag and frees the old one) ----
  // A new zero-filled tag that the packet does not keep: a zero-filled payload
  // of `length` bytes (a copy of `data` when given); null when out of memory.
  static tag_data_s* allocTag(uint16_t id, uint32_t channel, const void* data, uint32_t length, uint32_t sender,
                              uint32_t recipient);
  tag_data_s* addTag(uint16_t id, uint32_t channel, const void* data, uint32_t length, uint32_t sender,
                     uint32_t recipient);
  int Add(uint16_t id, uint32_t channel, uint32_t sender, uint32_t recipient, const void* data, uint32_t length);
  tag_data_s* addTag8(uint16_t id, uint32_t channel, uint8_t value, uint32_t sender, uint32_t recipient);
  tag_data_s* addTag16(uint16_t id, uint32_t channel, uint16_t value, uint32_t sender, uint32_t recipient);
  tag_data_s* addTag32(uint16_t id, uint32_t channel, uint32_t value, uint32_t sender, uint32_t recipient);
  void SetId(uint16_t id);
  // The text's UTF-16 units and its zero; returns the payload size, 0 (and no
  // change) for a null text.
  uint32_t AllocTextMsgPkgW(uint16_t id, uint32_t channel, uint32_t sender, uint32_t recipient, const char16_t* text);
  // 8-bit text with its zero byte.
  uint32_t AllocTextMsgPkgA(uint16_t id, uint32_t channel, uint32_t sender, uint32_t recipient, const char* text);
  uint32_t AllocTextMsgPkg(uint16_t id, uint32_t channel, uint32_t sender, uint32_t recipient, const char16_t* text) {
    return AllocTextMsgPkgW(id, channel, sender, recipient, text);
  }
  // A new 7-byte result tag (id 0 means MSG_RESULT_CODE), not kept.
  static tag_data_s* AllocResultCodeTag(uint16_t id, uint16_t request, uint32_t code, uint8_t kind, uint32_t channel,
                                        uint32_t sender, uint32_t recipient);
  static tag_data_s* AllocResultCodeTag(uint16_t id, const result_info_s& result, uint32_t channel, uint32_t sender,
                                        uint32_t recipient);
  tag_data_s* SetResultCode(uint16_t request, uint32_t code, uint8_t kind, uint32_t channel, uint32_t sender,
                            uint32_t recipient);
  tag_data_s* SetResultCode(const result_info_s& result, uint32_t channel, uint32_t sender, uint32_t recipient);
  // Takes a tag made elsewhere (allocTag, AllocResultCodeTag) as the current one.
  void AttachTag(tag_data_s* tag);
  tag_data_s* GetTag() const { return m_pTag; }

  // ---- reading the current tag (0 or null without one) ----
  uint16_t GetId() const;
  uint32_t GetChannel() const;
  uint32_t GetSenderID() const;
  uint32_t GetRecipientID() const;
  uint8_t* GetBuffer() const;
  uint32_t GetBufferLength() const;
  // The payload as that type when it is exactly 1, 2 or 4 bytes long, else 0.
  uint8_t GetTagValueU8() const;
  int8_t GetTagValue8() const;
  uint16_t GetTagValueU16() const;
  int16_t GetTagValue16() const;
  uint32_t GetTagValueU32() const;
  int32_t GetTagValue32() const;

  // ---- tag lists ----
  // The first tag whose key equals `key` or, with a non-zero id, whose id equals `id`.
  static tag_data_s* FindTag(const TCPTagList* list, uint32_t key, uint16_t id);
  static void FreeTag(tag_data_s* tag);
  static void FreeTagsList(TCPTagList* list);

  // ---- little-endian writers: each returns the position after what it wrote ----
  static uint8_t* writeUInt8(uint8_t* dst, uint8_t v);
  static uint8_t* writeUInt16(uint8_t* dst, uint16_t v);
  static uint8_t* writeUInt32(uint8_t* dst, uint32_t v);
  static uint8_t* writeSInt8(uint8_t* dst, int8_t v);
  static uint8_t* writeSInt16(uint8_t* dst, int16_t v);
  static uint8_t* writeSInt32(uint8_t* dst, int32_t v);
  static uint8_t* writeBuffer(uint8_t* dst, const void* src, uint32_t n);
  static uint8_t* writeString(uint8_t* dst, const char* text);  // 8-bit text and its zero byte
  // Counted text (with_count) or terminated text; the u16 zero is always
  // written, and past_zero says whether the position returned is after it (1)
  // or on it (0, so that the next write replaces it). A counted text of more
  // than 255 units is refused: nothing is written and dst comes back.
  static uint8_t* writeStringW(uint8_t* dst, const char16_t* text, int with_count, int past_zero);
  // Bytes writeStringW takes for a text (counted or terminated, with the zero).
  static uint32_t StringWBytes(const char16_t* text, int with_count);

  // ---- little-endian readers: each returns the position after what it read ----
  static const uint8_t* GetByte(const uint8_t* src, uint8_t* out);
  static const uint8_t* GetWord(const uint8_t* src, uint16_t* out);
  static const uint8_t* GetInt16(const uint8_t* src, int16_t* out);
  static const uint8_t* GetDWord(const uint8_t* src, uint32_t* out);
  static const uint8_t* GetLong(const uint8_t* src, int32_t* out);
  static const uint8_t* GetUInt64(const uint8_t* src, uint64_t* out);
  // 8-bit text up to its zero, copied into `out` when given (room for the text and its zero).
  static const uint8_t* GetString(const uint8_t* src, char* out);
  // Terminated text, copied into `out` when given.
  static const uint8_t* GetStringW(const uint8_t* src, char16_t* out);
  // Counted text: a malloc'ed copy in *out (null for count 0; discarded when
  // out is null); at most `count` units, stopping at a zero unit; the
  // position is after the zero (past_zero 1) or on it.
  static const uint8_t* GetStringW2(const uint8_t* src, char16_t** out, int past_zero);
  // The same within [src, end): null when the text does not end inside it
  // (*out then null). For payloads from the wire.
  static const uint8_t* GetStringW2(const uint8_t* src, const uint8_t* end, char16_t** out, int past_zero);
  static const uint8_t* GetStringW(const uint8_t* src, const uint8_t* end, char16_t* out, size_t outUnits);

  // ---- placeholders of the interface ----
  tag_data_s* setTag(uint16_t, uint32_t, const void*, uint32_t) { return nullptr; }
  // A new empty tag for the caller to release with FreeTag.
  static tag_data_s* ReadTag(const void*, uint32_t);
  int GetNbElements() const { return 0; }
  static int IsLongTag(uint16_t) { return 0; }
  static int IsLongTag(uint16_t, uint32_t length) { return length > kShortPayloadMax ? 1 : 0; }

  // ---- the frame ----
  // Loads or stores one frame by the archive's direction; archive and file
  // errors pass on as CArchiveException* / CFileException* (a frame longer
  // than the limit: CArchiveException::genericException). Storing a packet without a
  // tag writes nothing. The caller flushes the archive after each frame.
  void Serialize(CArchive& ar);
  // Bytes the current frame takes on the wire (0 without a tag).
  uint32_t GetFrameSize() const;

  // The frame limit for reading, process-wide (0: the default of 16 MiB).
  static void SetFrameLimit(uint32_t bytes);
  static uint32_t GetFrameLimit();
  // Looks at the start of a byte stream: 1 when a whole frame is there
  // (*frameSize its bytes), 0 when more bytes are needed, -1 when its payload
  // length passes the frame limit.
  static int ScanFrame(const uint8_t* data, size_t available, size_t* frameSize);

 private:
  void Replace(tag_data_s* tag);
  tag_data_s* m_pTag = nullptr;
};

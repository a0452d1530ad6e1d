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

  // ---- user-info payload (MSG_LOGIN, MSG_LOGIN_ALT, MSG_LOGIN_REPLY) ----
  // u32 code1, u32 code2, u32 user_id, u8 flag1..3, counted texts 1 to 10:
  // 45 bytes and 2 per code unit. A null text goes as an empty one; a text
  // of more than 255 units makes no tag (null, or 0 and the packet without a
  // tag). Id 0 means MSG_LOGIN.
  static tag_data_s* AllocUserInfoTag(uint16_t id, uint32_t channel, uint32_t sender, uint32_t recipient,
                                      uint32_t code1, uint32_t code2, uint32_t userId, uint8_t flag1, uint8_t flag2,
                                      uint8_t flag3, const char16_t* text1, const char16_t* text2,
                                      const char16_t* text3, const char16_t* text4, const char16_t* text5,
                                      const char16_t* text6, const char16_t* text7, const char16_t* text8,
                                      const char16_t* text9, const char16_t* text10);
  // The record's numbers and texts 2 to 9; texts 1 and 10 go empty.
  static tag_data_s* AllocUserInfoTag(uint16_t id, uint32_t channel, uint32_t sender, uint32_t recipient,
                                      const user_info_s* record);
  int SetUserInfo(uint16_t id, uint32_t channel, uint32_t sender, uint32_t recipient, uint32_t code1, uint32_t code2,
                  uint32_t userId, uint8_t flag1, uint8_t flag2, uint8_t flag3, const char16_t* text1,
                  const char16_t* text2, const char16_t* text3, const char16_t* text4, const char16_t* text5,
                  const char16_t* text6, const char16_t* text7, const char16_t* text8, const char16_t* text9,
                  const char16_t* text10);
  int SetUserInfo(uint16_t id, uint32_t channel, uint32_t sender, uint32_t recipient, const user_info_s* record);
  // A login (MSG_LOGIN): codes and user id 0, flags 2 and 3 zero, texts 4 to 10 empty.
  int SetLoginUserInfo(uint32_t channel, uint32_t sender, uint32_t recipient, const char16_t* text1,
                       const char16_t* text2, const char16_t* text3, uint8_t flag1);
  // Fills the numbers and texts 1 to 10 of `out` with new copies (null for
  // count 0); the caller has released its old texts, the spares stay. 1 when
  // the payload holds the numbers and all ten texts; 0 otherwise, and then
  // `out` is left as it was.
  static int ParseUserInfo(const uint8_t* payload, uint32_t length, user_info_s* out);
  static int ParseUserInfo(const tag_data_s* tag, user_info_s* out);
  // The current tag; its payload length through `length` when given.
  int ParseUserInfo(user_info_s* out, uint32_t* length) const;

  // ---- result payload ----
  // 1 and `out` filled when the payload holds the 7 bytes, else 0.
  static int ParseResultCode(const uint8_t* payload, uint32_t length, result_info_s* out);
  static int ParseResultCode(const tag_data_s* tag, result_info_s* out);
  int ParseResultCode(result_info_s* out) const;

  // ---- list packages ----
  // A u16 entry count, then the entries in key order (null records are not
  // listed):
  //   buddy list (24)   u32 number_b, u32 number_c, u32 buddy_id, u32 number_a,
  //                     u16 number, u8 value1..3, counted texts 1..4   33 + 2/unit
  //   channel list (41) u32 channel_id, u8 kind, counted name          8 + 2/unit
  //   groups list (23)  u32 group_id, u32 number, u8 value_a, u8 value_b,
  //                     counted name                                    13 + 2/unit
  //   users list (21)   u32 code1, u32 code2, u32 user_id, u8 flag1..3,
  //                     terminated text 2, terminated text 4           19 + 2/unit
  //   user names (22)   u32 user id, terminated name                    6 + 2/unit
  // A missing text counts as an empty one. Each builder replaces the current
  // tag and returns the payload length; a list of more than 65535 entries, a
  // counted text of more than 255 units or a payload beyond 4 GiB makes no
  // tag and gives 0. The users and user names lists go on channel 0.
  static constexpr uint32_t kListEntriesMax = 65535;
  uint32_t AllocBuddyListPkg(uint32_t channel, uint32_t sender, uint32_t recipient, const TCPBuddyMap* map);
  uint32_t AllocChannelListPkg(uint32_t channel, uint32_t sender, uint32_t recipient, const TCPChannelMap* map);
  uint32_t AllocGroupsListPkg(uint32_t channel, uint32_t sender, uint32_t recipient, const TCPGroupMap* map);
  uint32_t AllocUsersListPkg(uint32_t channel, uint32_t sender, uint32_t recipient, const TCPUserInfoMap* map);
  uint32_t AllocUserNamesListPkg(uint32_t channel, uint32_t sender, uint32_t recipient, const TCPUserNameMap* map);
  // MSG_OPEN_CHANNEL: u16 count, count x u32 user id (2 + 4 x n); recipient 0.
  uint32_t AllocOpenChannelPkg(uint32_t channel, uint32_t sender, const TCPIdList* ids);
  // Exact package lengths (2 for an empty or null map; UINT32_MAX when it
  // passes that).
  static uint32_t GetBuddyListPkgLength(const TCPBuddyMap* map);
  static uint32_t GetChannelListPkgLength(const TCPChannelMap* map);
  static uint32_t GetGroupsListPkgLength(const TCPGroupMap* map);
  static uint32_t GetUsersListPkgLength(const TCPUserInfoMap* map);
  static uint32_t GetUserNamesListPkgLength(const TCPUserNameMap* map);

  // Parsers of received packages: each empties the map (releasing nothing:
  // the caller releases the old records first) and adds one new record per
  // whole entry, stopping at the first entry that does not end inside the
  // payload; an entry whose key is already there is dropped. They return the
  // map's size. Parsed channels have an empty member list; parsed users only
  // texts 2 and 4.
  static int ParseBuddyList(const uint8_t* payload, uint32_t length, TCPBuddyMap* out);
  static int ParseChannelList(const uint8_t* payload, uint32_t length, TCPChannelMap* out);
  static int ParseGroupsList(const uint8_t* payload, uint32_t length, TCPGroupMap* out);
  static int ParseUsersList(const uint8_t* payload, uint32_t length, TCPUserInfoMap* out);
  // Releases the map's texts first (ClearStringList).
  static int ParseUserNamesList(const uint8_t* payload, uint32_t length, TCPUserNameMap* out);
  // Appends the request's whole ids to `out`; returns how many were appended.
  static int ParseChannelMembers(const uint8_t* payload, uint32_t length, TCPIdList* out);

  // ---- releasing records ----
  // The texts of a record (18 of a user_info_s, 7 of a TCPUser_s), set to null.
  static void FreeUserInfoPtr(user_info_s* record);
  static void FreeUserPtr(TCPUser_s* record);
  // Release every record of the map with its texts; the keys stay, holding
  // null, for the caller to empty the map. FreeChannelList also releases each
  // member list with its user records (FreeUserList).
  static void FreeBuddyList(TCPBuddyMap* map);
  static void FreeChannelList(TCPChannelMap* map);
  static void FreeGroupsList(TCPGroupMap* map);
  static void FreeUsersList(TCPUserInfoMap* map);
  // Releases the texts and empties the map.
  static void ClearStringList(TCPUserNameMap* map);
  static void FreeIds(TCPIdList* ids);
  // Releases every user record of a member list (texts and record; the
  // connection is not touched: its owner closes it) and empties the list.
  static void FreeUserList(TCPUserList* list);
  // New records: zero-filled; a channel with an empty member list. Null when out of memory.
  static user_info_s* AllocUserInfoPtr();
  static buddy_info_s* AllocBuddyPtr();
  static channel_info_s* AllocChannelPtr();
  static group_info_s* AllocGroupPtr();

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
  // Writes the current frame's bytes (as storing them in an archive would)
  // to dst when they fit in room: their count; 0 without a tag or room.
  uint32_t StoreFrame(uint8_t* dst, uint32_t room) const;
  // Loads the frame at the start of data (as loading it from an archive
  // would): the bytes it took; 0 when no whole frame within the limit is
  // there (or no memory), the packet left as it was.
  size_t LoadFrame(const uint8_t* data, size_t size);

  // The frame limit for reading, process-wide (0: the default of 16 MiB).
  static void SetFrameLimit(uint32_t bytes);
  static uint32_t GetFrameLimit();
  // Looks at the start of a byte stream: 1 when a whole frame is there
  // (*frameSize its bytes), 0 when more bytes are needed, -1 when its payload
  // length passes the frame limit.
  static int ScanFrame(const uint8_t* data, size_t available, size_t* frameSize);

 private:
  void Replace(tag_data_s* tag);
  // Whether the current tag's block can take a frame of `length` payload bytes.
  bool ReuseTag(uint32_t length) const;
  tag_data_s* m_pTag = nullptr;
  uint32_t m_nRoom = 0;  // payload bytes of the tag's block, when loading made it
};

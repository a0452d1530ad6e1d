// The list packages, the user-info and result payloads, and the records they
// fill. Builders compute the exact length first and write into a payload of
// that size; parsers read received payloads only through bounded readers
// and keep the entries that end inside the payload.
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

#include "tcp_msg_packet.h"

namespace {

using P = CTCPMsgPacket;

size_t Units(const char16_t* text) {
  size_t n = 0;
  if (text)
    while (text[n]) ++n;
  return n;
}

bool CountedFits(const char16_t* text) { return Units(text) <= P::kCountedTextMax; }

// The record's texts are pointer fields of a byte-packed record: they are
// read and written whole, never through a pointer to the field (it may be
// misaligned).
char16_t* Drop(char16_t* text) {
  std::free(text);
  return nullptr;
}

// Releases `count` adjacent text fields of a record and sets them to null.
void DropTexts(void* record, size_t offset, size_t count) {
  uint8_t* first = static_cast<uint8_t*>(record) + offset;
  for (size_t i = 0; i < count; ++i) {
    char16_t* text;
    std::memcpy(&text, first + i * sizeof text, sizeof text);
    std::free(text);
  }
  std::memset(first, 0, count * sizeof(char16_t*));
}

bool Has(const uint8_t* p, const uint8_t* end, size_t bytes) {
  return p && end >= p && static_cast<size_t>(end - p) >= bytes;
}

// A terminated text of a received payload as a new copy (an empty text is an
// empty copy); null when it does not end inside [p, end).
const uint8_t* ReadTerminated(const uint8_t* p, const uint8_t* end, char16_t** out) {
  *out = nullptr;
  const uint8_t* next = P::GetStringW(p, end, nullptr, 0);
  if (!next) return nullptr;
  const size_t units = static_cast<size_t>(next - p) / 2 - 1;
  auto* copy = static_cast<char16_t*>(std::calloc(units + 1, sizeof(char16_t)));
  if (!copy) return nullptr;
  P::GetStringW(p, copy);
  *out = copy;
  return next;
}

// ---- one entry of each record package: size, check, writing, reading

struct BuddyEntry {
  using Record = buddy_info_s;
  using Map = TCPBuddyMap;
  static constexpr uint16_t kId = MSG_BUDDY_LIST;
  static uint64_t Size(const Record& r) {
    return 33 + 2 * uint64_t(Units(r.text1) + Units(r.text2) + Units(r.text3) + Units(r.text4));
  }
  static bool Fits(const Record& r) {
    return CountedFits(r.text1) && CountedFits(r.text2) && CountedFits(r.text3) && CountedFits(r.text4);
  }
  static uint8_t* Write(uint8_t* d, const Record& r) {
    d = P::writeUInt32(P::writeUInt32(P::writeUInt32(P::writeUInt32(d, r.number_b), r.number_c), r.buddy_id),
                       r.number_a);
    d = P::writeUInt8(P::writeUInt8(P::writeUInt8(P::writeUInt16(d, r.number), r.value1), r.value2), r.value3);
    for (const char16_t* t : {r.text1, r.text2, r.text3, r.text4}) d = P::writeStringW(d, t, 1, 1);
    return d;
  }
  static const uint8_t* Read(const uint8_t* p, const uint8_t* end, Record* r) {
    if (!Has(p, end, 21)) return nullptr;
    uint32_t b, c, id, a;
    uint16_t number;
    p = P::GetDWord(P::GetDWord(P::GetDWord(P::GetDWord(p, &b), &c), &id), &a);
    p = P::GetByte(P::GetByte(P::GetByte(P::GetWord(p, &number), &r->value1), &r->value2), &r->value3);
    r->number_a = a;
    r->number_b = b;
    r->number_c = c;
    r->buddy_id = id;
    r->number = number;
    char16_t* t[4] = {};
    for (char16_t*& text : t)
      if (!(p = P::GetStringW2(p, end, &text, 1))) break;
    r->text1 = t[0];
    r->text2 = t[1];
    r->text3 = t[2];
    r->text4 = t[3];
    return p;
  }
  static uint32_t Key(const Record& r) { return r.buddy_id; }
  static Record* Alloc() { return P::AllocBuddyPtr(); }
  static void Free(Record* r) {
    DropTexts(r, offsetof(buddy_info_s, text1), 4);
    std::free(r);
  }
};

struct ChannelEntry {
  using Record = channel_info_s;
  using Map = TCPChannelMap;
  static constexpr uint16_t kId = MSG_CHANNEL_LIST;
  static uint64_t Size(const Record& r) { return 8 + 2 * uint64_t(Units(r.name)); }
  static bool Fits(const Record& r) { return CountedFits(r.name); }
  static uint8_t* Write(uint8_t* d, const Record& r) {
    return P::writeStringW(P::writeUInt8(P::writeUInt32(d, r.channel_id), r.kind), r.name, 1, 1);
  }
  static const uint8_t* Read(const uint8_t* p, const uint8_t* end, Record* r) {
    if (!Has(p, end, 5)) return nullptr;
    uint32_t id;
    p = P::GetByte(P::GetDWord(p, &id), &r->kind);
    r->channel_id = id;
    char16_t* name;
    p = P::GetStringW2(p, end, &name, 1);
    r->name = name;
    return p;
  }
  static uint32_t Key(const Record& r) { return r.channel_id; }
  static Record* Alloc() { return P::AllocChannelPtr(); }
  static void Free(Record* r) {
    if (r->members) {
      P::FreeUserList(r->members);
      delete r->members;
    }
    r->name = Drop(r->name);
    std::free(r);
  }
};

struct GroupEntry {
  using Record = group_info_s;
  using Map = TCPGroupMap;
  static constexpr uint16_t kId = MSG_GROUPS_LIST;
  static uint64_t Size(const Record& r) { return 13 + 2 * uint64_t(Units(r.name)); }
  static bool Fits(const Record& r) { return CountedFits(r.name); }
  static uint8_t* Write(uint8_t* d, const Record& r) {
    d = P::writeUInt8(P::writeUInt8(P::writeUInt32(P::writeUInt32(d, r.group_id), r.number), r.value_a), r.value_b);
    return P::writeStringW(d, r.name, 1, 1);
  }
  static const uint8_t* Read(const uint8_t* p, const uint8_t* end, Record* r) {
    if (!Has(p, end, 10)) return nullptr;
    uint32_t id, number;
    p = P::GetByte(P::GetByte(P::GetDWord(P::GetDWord(p, &id), &number), &r->value_a), &r->value_b);
    r->group_id = id;
    r->number = number;
    char16_t* name;
    p = P::GetStringW2(p, end, &name, 1);
    r->name = name;
    return p;
  }
  static uint32_t Key(const Record& r) { return r.group_id; }
  static Record* Alloc() { return P::AllocGroupPtr(); }
  static void Free(Record* r) {
    r->name = Drop(r->name);
    std::free(r);
  }
};

struct UserEntry {
  using Record = user_info_s;
  using Map = TCPUserInfoMap;
  static constexpr uint16_t kId = MSG_USERS_LIST;
  static uint64_t Size(const Record& r) { return 19 + 2 * uint64_t(Units(r.text2) + Units(r.text4)); }
  static bool Fits(const Record&) { return true; }  // terminated texts have no count
  static uint8_t* Write(uint8_t* d, const Record& r) {
    d = P::writeUInt32(P::writeUInt32(P::writeUInt32(d, r.code1), r.code2), r.user_id);
    d = P::writeUInt8(P::writeUInt8(P::writeUInt8(d, r.flag1), r.flag2), r.flag3);
    return P::writeStringW(P::writeStringW(d, r.text2, 0, 1), r.text4, 0, 1);
  }
  static const uint8_t* Read(const uint8_t* p, const uint8_t* end, Record* r) {
    if (!Has(p, end, 15)) return nullptr;
    uint32_t code1, code2, id;
    p = P::GetDWord(P::GetDWord(P::GetDWord(p, &code1), &code2), &id);
    p = P::GetByte(P::GetByte(P::GetByte(p, &r->flag1), &r->flag2), &r->flag3);
    r->code1 = code1;
    r->code2 = code2;
    r->user_id = id;
    char16_t* text = nullptr;
    p = ReadTerminated(p, end, &text);
    r->text2 = text;
    if (!p) return nullptr;
    p = ReadTerminated(p, end, &text);
    r->text4 = text;
    return p;
  }
  static uint32_t Key(const Record& r) { return r.user_id; }
  static Record* Alloc() { return P::AllocUserInfoPtr(); }
  static void Free(Record* r) {
    P::FreeUserInfoPtr(r);
    std::free(r);
  }
};

// ---- whole packages

template <class E>
uint64_t PackageLength(const typename E::Map* map, size_t* entries) {
  uint64_t length = 2;
  size_t n = 0;
  if (map)
    for (const auto& entry : *map)
      if (entry.second) {
        length += E::Size(*entry.second);
        ++n;
      }
  if (entries) *entries = n;
  return length;
}

uint32_t Saturated(uint64_t length) { return length > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(length); }

template <class E>
uint32_t BuildPackage(CTCPMsgPacket& packet, uint32_t channel, uint32_t sender, uint32_t recipient,
                      const typename E::Map* map) {
  packet.AttachTag(nullptr);
  size_t entries = 0;
  const uint64_t length = PackageLength<E>(map, &entries);
  // A count that does not fit its u16, or a payload beyond the length field, is not sent.
  if (entries > P::kListEntriesMax || length > UINT32_MAX) return 0;
  if (map)
    for (const auto& entry : *map)
      if (entry.second && !E::Fits(*entry.second)) return 0;
  tag_data_s* tag = P::allocTag(E::kId, channel, nullptr, static_cast<uint32_t>(length), sender, recipient);
  if (!tag) return 0;
  uint8_t* p = P::writeUInt16(tag->payload, static_cast<uint16_t>(entries));
  if (map)
    for (const auto& entry : *map)
      if (entry.second) p = E::Write(p, *entry.second);
  packet.AttachTag(tag);
  return static_cast<uint32_t>(length);
}

template <class E>
int ParsePackage(const uint8_t* payload, uint32_t length, typename E::Map* out) {
  if (!out) return 0;
  out->clear();
  if (!payload || length < 2) return 0;
  const uint8_t* end = payload + length;
  uint16_t count;
  const uint8_t* p = P::GetWord(payload, &count);
  // Every entry takes at least one byte: a count beyond the payload ends with it.
  for (uint32_t i = 0; i < count && p < end; ++i) {
    typename E::Record* record = E::Alloc();
    if (!record) break;
    const uint8_t* next = E::Read(p, end, record);
    if (!next) {
      E::Free(record);
      break;
    }
    p = next;
    if (!out->emplace(E::Key(*record), record).second) E::Free(record);
  }
  return static_cast<int>(out->size());
}

template <class E>
void FreeRecords(typename E::Map* map) {
  if (!map) return;
  for (auto& entry : *map) {
    if (entry.second) E::Free(entry.second);
    entry.second = nullptr;
  }
}

// ---- the user-info payload

constexpr uint32_t kUserInfoFixed = 15;

tag_data_s* BuildUserInfo(uint16_t id, uint32_t channel, uint32_t sender, uint32_t recipient, uint32_t code1,
                          uint32_t code2, uint32_t userId, uint8_t flag1, uint8_t flag2, uint8_t flag3,
                          const char16_t* const (&texts)[10]) {
  uint64_t length = kUserInfoFixed;
  for (const char16_t* t : texts) {
    if (!CountedFits(t)) return nullptr;
    length += P::StringWBytes(t, 1);
  }
  tag_data_s* tag = P::allocTag(id ? id : static_cast<uint16_t>(MSG_LOGIN), channel, nullptr,
                                static_cast<uint32_t>(length), sender, recipient);
  if (!tag) return nullptr;
  uint8_t* p = P::writeUInt32(P::writeUInt32(P::writeUInt32(tag->payload, code1), code2), userId);
  p = P::writeUInt8(P::writeUInt8(P::writeUInt8(p, flag1), flag2), flag3);
  for (const char16_t* t : texts) p = P::writeStringW(p, t, 1, 1);
  return tag;
}

}  // namespace

// ---- records

user_info_s* CTCPMsgPacket::AllocUserInfoPtr() { return static_cast<user_info_s*>(std::calloc(1, sizeof(user_info_s))); }
buddy_info_s* CTCPMsgPacket::AllocBuddyPtr() { return static_cast<buddy_info_s*>(std::calloc(1, sizeof(buddy_info_s))); }
group_info_s* CTCPMsgPacket::AllocGroupPtr() { return static_cast<group_info_s*>(std::calloc(1, sizeof(group_info_s))); }

channel_info_s* CTCPMsgPacket::AllocChannelPtr() {
  auto* channel = static_cast<channel_info_s*>(std::calloc(1, sizeof(channel_info_s)));
  if (!channel) return nullptr;
  channel->members = new (std::nothrow) TCPUserList;
  if (!channel->members) {
    std::free(channel);
    return nullptr;
  }
  return channel;
}

void CTCPMsgPacket::FreeUserInfoPtr(user_info_s* r) {
  if (r) DropTexts(r, offsetof(user_info_s, text2), 18);
}

void CTCPMsgPacket::FreeUserPtr(TCPUser_s* r) {
  if (r) DropTexts(r, offsetof(TCPUser_s, extra_a), 7);
}

void CTCPMsgPacket::FreeBuddyList(TCPBuddyMap* map) { FreeRecords<BuddyEntry>(map); }
void CTCPMsgPacket::FreeChannelList(TCPChannelMap* map) { FreeRecords<ChannelEntry>(map); }
void CTCPMsgPacket::FreeGroupsList(TCPGroupMap* map) { FreeRecords<GroupEntry>(map); }
void CTCPMsgPacket::FreeUsersList(TCPUserInfoMap* map) { FreeRecords<UserEntry>(map); }

void CTCPMsgPacket::ClearStringList(TCPUserNameMap* map) {
  if (!map) return;
  for (auto& entry : *map) std::free(entry.second);
  map->clear();
}

void CTCPMsgPacket::FreeIds(TCPIdList* ids) {
  if (ids) ids->clear();
}

void CTCPMsgPacket::FreeUserList(TCPUserList* list) {
  if (!list) return;
  for (TCPUser_s* user : *list) {
    FreeUserPtr(user);
    std::free(user);
  }
  list->clear();
}

// ---- list packages

uint32_t CTCPMsgPacket::GetBuddyListPkgLength(const TCPBuddyMap* map) {
  return Saturated(PackageLength<BuddyEntry>(map, nullptr));
}
uint32_t CTCPMsgPacket::GetChannelListPkgLength(const TCPChannelMap* map) {
  return Saturated(PackageLength<ChannelEntry>(map, nullptr));
}
uint32_t CTCPMsgPacket::GetGroupsListPkgLength(const TCPGroupMap* map) {
  return Saturated(PackageLength<GroupEntry>(map, nullptr));
}
uint32_t CTCPMsgPacket::GetUsersListPkgLength(const TCPUserInfoMap* map) {
  return Saturated(PackageLength<UserEntry>(map, nullptr));
}
uint32_t CTCPMsgPacket::GetUserNamesListPkgLength(const TCPUserNameMap* map) {
  uint64_t length = 2;
  if (map)
    for (const auto& entry : *map) length += 6 + 2 * uint64_t(Units(entry.second));
  return Saturated(length);
}

uint32_t CTCPMsgPacket::AllocBuddyListPkg(uint32_t channel, uint32_t sender, uint32_t recipient,
                                          const TCPBuddyMap* map) {
  return BuildPackage<BuddyEntry>(*this, channel, sender, recipient, map);
}
uint32_t CTCPMsgPacket::AllocChannelListPkg(uint32_t channel, uint32_t sender, uint32_t recipient,
                                            const TCPChannelMap* map) {
  return BuildPackage<ChannelEntry>(*this, channel, sender, recipient, map);
}
uint32_t CTCPMsgPacket::AllocGroupsListPkg(uint32_t channel, uint32_t sender, uint32_t recipient,
                                           const TCPGroupMap* map) {
  return BuildPackage<GroupEntry>(*this, channel, sender, recipient, map);
}
uint32_t CTCPMsgPacket::AllocUsersListPkg(uint32_t, uint32_t sender, uint32_t recipient, const TCPUserInfoMap* map) {
  return BuildPackage<UserEntry>(*this, 0, sender, recipient, map);
}

uint32_t CTCPMsgPacket::AllocUserNamesListPkg(uint32_t, uint32_t sender, uint32_t recipient,
                                              const TCPUserNameMap* map) {
  Replace(nullptr);
  const size_t entries = map ? map->size() : 0;
  const uint32_t length = GetUserNamesListPkgLength(map);
  if (entries > kListEntriesMax || length == UINT32_MAX) return 0;
  tag_data_s* tag = allocTag(MSG_USER_NAMES_LIST, 0, nullptr, length, sender, recipient);
  if (!tag) return 0;
  uint8_t* p = writeUInt16(tag->payload, static_cast<uint16_t>(entries));
  if (map)
    for (const auto& entry : *map) p = writeStringW(writeUInt32(p, entry.first), entry.second, 0, 1);
  Replace(tag);
  return length;
}

uint32_t CTCPMsgPacket::AllocOpenChannelPkg(uint32_t channel, uint32_t sender, const TCPIdList* ids) {
  Replace(nullptr);
  const size_t n = ids ? ids->size() : 0;
  if (n > kListEntriesMax) return 0;
  const uint32_t length = static_cast<uint32_t>(2 + 4 * n);
  tag_data_s* tag = allocTag(MSG_OPEN_CHANNEL, channel, nullptr, length, sender, 0);
  if (!tag) return 0;
  uint8_t* p = writeUInt16(tag->payload, static_cast<uint16_t>(n));
  if (ids)
    for (uint32_t id : *ids) p = writeUInt32(p, id);
  Replace(tag);
  return length;
}

int CTCPMsgPacket::ParseBuddyList(const uint8_t* payload, uint32_t length, TCPBuddyMap* out) {
  return ParsePackage<BuddyEntry>(payload, length, out);
}
int CTCPMsgPacket::ParseChannelList(const uint8_t* payload, uint32_t length, TCPChannelMap* out) {
  return ParsePackage<ChannelEntry>(payload, length, out);
}
int CTCPMsgPacket::ParseGroupsList(const uint8_t* payload, uint32_t length, TCPGroupMap* out) {
  return ParsePackage<GroupEntry>(payload, length, out);
}
int CTCPMsgPacket::ParseUsersList(const uint8_t* payload, uint32_t length, TCPUserInfoMap* out) {
  return ParsePackage<UserEntry>(payload, length, out);
}

int CTCPMsgPacket::ParseUserNamesList(const uint8_t* payload, uint32_t length, TCPUserNameMap* out) {
  if (!out) return 0;
  ClearStringList(out);
  if (!payload || length < 2) return 0;
  const uint8_t* end = payload + length;
  uint16_t count;
  const uint8_t* p = GetWord(payload, &count);
  for (uint32_t i = 0; i < count && Has(p, end, 4); ++i) {
    uint32_t id;
    char16_t* name = nullptr;
    const uint8_t* next = ReadTerminated(GetDWord(p, &id), end, &name);
    if (!next) break;
    p = next;
    if (!out->emplace(id, name).second) std::free(name);
  }
  return static_cast<int>(out->size());
}

int CTCPMsgPacket::ParseChannelMembers(const uint8_t* payload, uint32_t length, TCPIdList* out) {
  if (!out || !payload || length < 2) return 0;
  const uint8_t* end = payload + length;
  uint16_t count;
  const uint8_t* p = GetWord(payload, &count);
  int added = 0;
  for (; added < count && Has(p, end, 4); ++added) {
    uint32_t id;
    p = GetDWord(p, &id);
    out->push_back(id);
  }
  return added;
}

// ---- the user-info payload

tag_data_s* CTCPMsgPacket::AllocUserInfoTag(uint16_t id, uint32_t channel, uint32_t sender, uint32_t recipient,
                                            uint32_t code1, uint32_t code2, uint32_t userId, uint8_t flag1,
                                            uint8_t flag2, uint8_t flag3, const char16_t* text1,
                                            const char16_t* text2, const char16_t* text3, const char16_t* text4,
                                            const char16_t* text5, const char16_t* text6, const char16_t* text7,
                                            const char16_t* text8, const char16_t* text9, const char16_t* text10) {
  const char16_t* const texts[10] = {text1, text2, text3, text4, text5, text6, text7, text8, text9, text10};
  return BuildUserInfo(id, channel, sender, recipient, code1, code2, userId, flag1, flag2, flag3, texts);
}

tag_data_s* CTCPMsgPacket::AllocUserInfoTag(uint16_t id, uint32_t channel, uint32_t sender, uint32_t recipient,
                                            const user_info_s* r) {
  if (!r) return nullptr;
  return AllocUserInfoTag(id, channel, sender, recipient, r->code1, r->code2, r->user_id, r->flag1, r->flag2,
                          r->flag3, nullptr, r->text2, r->text3, r->text4, r->text5, r->text6, r->text7, r->text8,
                          r->text9, nullptr);
}

int CTCPMsgPacket::SetUserInfo(uint16_t id, uint32_t channel, uint32_t sender, uint32_t recipient, uint32_t code1,
                               uint32_t code2, uint32_t userId, uint8_t flag1, uint8_t flag2, uint8_t flag3,
                               const char16_t* text1, const char16_t* text2, const char16_t* text3,
                               const char16_t* text4, const char16_t* text5, const char16_t* text6,
                               const char16_t* text7, const char16_t* text8, const char16_t* text9,
                               const char16_t* text10) {
  Replace(AllocUserInfoTag(id, channel, sender, recipient, code1, code2, userId, flag1, flag2, flag3, text1, text2,
                           text3, text4, text5, text6, text7, text8, text9, text10));
  return m_pTag ? 1 : 0;
}

int CTCPMsgPacket::SetUserInfo(uint16_t id, uint32_t channel, uint32_t sender, uint32_t recipient,
                               const user_info_s* record) {
  Replace(AllocUserInfoTag(id, channel, sender, recipient, record));
  return m_pTag ? 1 : 0;
}

int CTCPMsgPacket::SetLoginUserInfo(uint32_t channel, uint32_t sender, uint32_t recipient, const char16_t* text1,
                                    const char16_t* text2, const char16_t* text3, uint8_t flag1) {
  return SetUserInfo(MSG_LOGIN, channel, sender, recipient, 0, 0, 0, flag1, 0, 0, text1, text2, text3, nullptr,
                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

int CTCPMsgPacket::ParseUserInfo(const uint8_t* payload, uint32_t length, user_info_s* out) {
  if (!out || !payload || length < kUserInfoFixed) return 0;
  const uint8_t* end = payload + length;
  uint32_t code1, code2, userId;
  uint8_t flag1, flag2, flag3;
  const uint8_t* p = GetDWord(GetDWord(GetDWord(payload, &code1), &code2), &userId);
  p = GetByte(GetByte(GetByte(p, &flag1), &flag2), &flag3);
  char16_t* t[10] = {};
  for (char16_t*& text : t) {
    if (!(p = GetStringW2(p, end, &text, 1))) {
      for (char16_t* done : t) std::free(done);
      return 0;
    }
  }
  out->code1 = code1;
  out->code2 = code2;
  out->user_id = userId;
  out->flag1 = flag1;
  out->flag2 = flag2;
  out->flag3 = flag3;
  out->text1 = t[0];
  out->text2 = t[1];
  out->text3 = t[2];
  out->text4 = t[3];
  out->text5 = t[4];
  out->text6 = t[5];
  out->text7 = t[6];
  out->text8 = t[7];
  out->text9 = t[8];
  out->text10 = t[9];
  return 1;
}

int CTCPMsgPacket::ParseUserInfo(const tag_data_s* tag, user_info_s* out) {
  return tag ? ParseUserInfo(tag->payload, tag->length, out) : 0;
}

int CTCPMsgPacket::ParseUserInfo(user_info_s* out, uint32_t* length) const {
  if (length) *length = GetBufferLength();
  return ParseUserInfo(m_pTag, out);
}

// ---- the result payload

int CTCPMsgPacket::ParseResultCode(const uint8_t* payload, uint32_t length, result_info_s* out) {
  if (!out || !payload || length < 7) return 0;
  uint16_t request;
  uint32_t code;
  GetByte(GetDWord(GetWord(payload, &request), &code), &out->kind);
  out->request = request;
  out->code = code;
  return 1;
}

int CTCPMsgPacket::ParseResultCode(const tag_data_s* tag, result_info_s* out) {
  return tag ? ParseResultCode(tag->payload, tag->length, out) : 0;
}

int CTCPMsgPacket::ParseResultCode(result_info_s* out) const { return ParseResultCode(m_pTag, out); }

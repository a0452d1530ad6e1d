#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tcp_msg_packet.h"

namespace {

using Bytes = std::vector<uint8_t>;
using P = CTCPMsgPacket;

char16_t* Dup(const std::u16string& text) {
  auto* copy = static_cast<char16_t*>(std::calloc(text.size() + 1, sizeof(char16_t)));
  std::memcpy(copy, text.data(), text.size() * sizeof(char16_t));
  return copy;
}

std::u16string Str(const char16_t* text) { return text ? std::u16string(text) : std::u16string(); }

Bytes Payload(const P& packet) {
  return Bytes(packet.GetBuffer(), packet.GetBuffer() + packet.GetBufferLength());
}

// Owns the records of a map for the length of a test.
struct Maps {
  TCPBuddyMap buddies;
  TCPChannelMap channels;
  TCPGroupMap groups;
  TCPUserInfoMap users;
  TCPUserNameMap names;
  ~Maps() {
    P::FreeBuddyList(&buddies);
    P::FreeChannelList(&channels);
    P::FreeGroupsList(&groups);
    P::FreeUsersList(&users);
    P::ClearStringList(&names);
  }
};

buddy_info_s* Buddy(uint32_t id, const char16_t* t1, const char16_t* t4) {
  buddy_info_s* b = P::AllocBuddyPtr();
  b->number_a = 1;
  b->number_b = 2;
  b->number_c = 3;
  b->buddy_id = id;
  b->number = 0x0102;
  b->value1 = 4;
  b->value2 = 5;
  b->value3 = 6;
  b->text1 = t1 ? Dup(t1) : nullptr;
  b->text4 = t4 ? Dup(t4) : nullptr;
  return b;
}

channel_info_s* Channel(uint32_t id, uint8_t kind, const char16_t* name) {
  channel_info_s* c = P::AllocChannelPtr();
  c->channel_id = id;
  c->kind = kind;
  c->name = name ? Dup(name) : nullptr;
  return c;
}

group_info_s* Group(uint32_t id, const char16_t* name) {
  group_info_s* g = P::AllocGroupPtr();
  g->group_id = id;
  g->number = 0x10;
  g->value_a = 0x0A;
  g->value_b = 0x0B;
  g->name = name ? Dup(name) : nullptr;
  return g;
}

user_info_s* User(uint32_t id, const char16_t* login, const char16_t* name) {
  user_info_s* u = P::AllocUserInfoPtr();
  u->code1 = 1;
  u->code2 = 2;
  u->user_id = id;
  u->flag1 = 4;
  u->flag2 = 5;
  u->flag3 = 6;
  u->text2 = login ? Dup(login) : nullptr;
  u->text4 = name ? Dup(name) : nullptr;
  u->text9 = Dup(u"not listed");
  return u;
}

TEST(TCPListPackagesTest, PackagesHaveTheEntryLayoutsAndLengths) {
  Maps m;
  m.buddies[7] = Buddy(7, u"x", u"yz");
  m.channels[9] = Channel(9, 0, nullptr);
  m.channels[5] = Channel(5, 2, u"ab");
  m.groups[3] = Group(3, u"g");
  m.users[3] = User(3, u"ab", u"c");
  m.names[9] = nullptr;
  m.names[4] = Dup(u"n");
  TCPIdList ids{7, 2};

  struct Row {
    const char* name;
    std::function<uint32_t(P&)> build;
    uint32_t lengthFunction;
    uint16_t id;
    uint32_t channel, recipient;
    Bytes payload;
  } rows[] = {
      {"buddy", [&](P& p) { return p.AllocBuddyListPkg(8, 1, 2, &m.buddies); }, P::GetBuddyListPkgLength(&m.buddies),
       MSG_BUDDY_LIST, 8, 2,
       {1, 0, 2, 0, 0, 0, 3, 0, 0, 0, 7, 0, 0, 0, 1, 0, 0, 0, 2, 1, 4, 5, 6,
        1, 'x', 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 'y', 0, 'z', 0, 0, 0}},
      {"channel", [&](P& p) { return p.AllocChannelListPkg(8, 1, 2, &m.channels); },
       P::GetChannelListPkgLength(&m.channels), MSG_CHANNEL_LIST, 8, 2,
       {2, 0, 5, 0, 0, 0, 2, 2, 'a', 0, 'b', 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0}},
      {"groups", [&](P& p) { return p.AllocGroupsListPkg(8, 1, 2, &m.groups); }, P::GetGroupsListPkgLength(&m.groups),
       MSG_GROUPS_LIST, 8, 2, {1, 0, 3, 0, 0, 0, 0x10, 0, 0, 0, 0x0A, 0x0B, 1, 'g', 0, 0, 0}},
      {"users", [&](P& p) { return p.AllocUsersListPkg(8, 1, 2, &m.users); }, P::GetUsersListPkgLength(&m.users),
       MSG_USERS_LIST, 0, 2, {1, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 5, 6, 'a', 0, 'b', 0, 0, 0, 'c', 0, 0, 0}},
      {"user names", [&](P& p) { return p.AllocUserNamesListPkg(8, 1, 2, &m.names); },
       P::GetUserNamesListPkgLength(&m.names), MSG_USER_NAMES_LIST, 0, 2,
       {2, 0, 4, 0, 0, 0, 'n', 0, 0, 0, 9, 0, 0, 0, 0, 0}},
      {"open channel", [&](P& p) { return p.AllocOpenChannelPkg(8, 1, &ids); }, 10, MSG_OPEN_CHANNEL, 8, 0,
       {2, 0, 7, 0, 0, 0, 2, 0, 0, 0}},
  };
  for (const Row& r : rows) {
    P packet(99, 0, 0, 0, "old", 3);
    const uint32_t length = r.build(packet);
    EXPECT_EQ(length, r.payload.size()) << r.name;
    EXPECT_EQ(r.lengthFunction, r.payload.size()) << r.name;
    EXPECT_EQ(Payload(packet), r.payload) << r.name;
    EXPECT_EQ(packet.GetId(), r.id) << r.name;
    EXPECT_EQ(packet.GetChannel(), r.channel) << r.name;
    EXPECT_EQ(packet.GetSenderID(), 1u) << r.name;
    EXPECT_EQ(packet.GetRecipientID(), r.recipient) << r.name;
  }
}

TEST(TCPListPackagesTest, EmptyMapsGiveTwoBytesAndParseEmpty) {
  Maps m, out;
  P p;
  ASSERT_EQ(p.AllocChannelListPkg(0, 1, 2, &m.channels), 2u);
  EXPECT_EQ(Payload(p), (Bytes{0, 0}));
  out.channels[1] = nullptr;
  EXPECT_EQ(P::ParseChannelList(p.GetBuffer(), 2, &out.channels), 0);
  EXPECT_TRUE(out.channels.empty());
  EXPECT_EQ(p.AllocBuddyListPkg(0, 1, 2, nullptr), 2u);
  EXPECT_EQ(P::GetUsersListPkgLength(nullptr), 2u);
  EXPECT_EQ(P::ParseGroupsList(nullptr, 0, &out.groups), 0);
  EXPECT_EQ(P::ParseUsersList(p.GetBuffer(), 1, &out.users), 0);
}

TEST(TCPListPackagesTest, RoundTripsKeepEveryCarriedField) {
  Maps m, out;
  m.buddies[7] = Buddy(7, u"x", u"yz");
  m.buddies[2] = Buddy(2, nullptr, std::u16string(255, u'b').c_str());
  m.channels[5] = Channel(5, 2, u"ab");
  m.channels[9] = Channel(9, 1, nullptr);
  m.groups[3] = Group(3, u"g");
  m.users[3] = User(3, u"ab", std::u16string(300, u'c').c_str());  // terminated: no 255 limit
  m.users[4] = User(4, nullptr, nullptr);
  m.names[4] = Dup(u"n");
  m.names[9] = Dup(u"");
  P p;

  ASSERT_GT(p.AllocBuddyListPkg(0, 1, 2, &m.buddies), 0u);
  ASSERT_EQ(P::ParseBuddyList(p.GetBuffer(), p.GetBufferLength(), &out.buddies), 2);
  const buddy_info_s& b = *out.buddies.at(7);
  EXPECT_EQ(+b.number_a, 1u);
  EXPECT_EQ(+b.number_b, 2u);
  EXPECT_EQ(+b.number_c, 3u);
  EXPECT_EQ(+b.number, 0x0102);
  EXPECT_EQ(b.value1 * 100 + b.value2 * 10 + b.value3, 456);
  EXPECT_EQ(Str(b.text1), u"x");
  EXPECT_TRUE(b.text2 == nullptr);  // empty counted texts come back null
  EXPECT_EQ(Str(b.text4), u"yz");
  EXPECT_EQ(Str(out.buddies.at(2)->text4), std::u16string(255, u'b'));

  ASSERT_GT(p.AllocChannelListPkg(0, 1, 2, &m.channels), 0u);
  ASSERT_EQ(P::ParseChannelList(p.GetBuffer(), p.GetBufferLength(), &out.channels), 2);
  EXPECT_EQ(+out.channels.at(5)->kind, 2);
  EXPECT_EQ(Str(out.channels.at(5)->name), u"ab");
  EXPECT_TRUE(out.channels.at(9)->name == nullptr);
  ASSERT_TRUE(out.channels.at(9)->members != nullptr);
  EXPECT_TRUE(out.channels.at(9)->members->empty());

  ASSERT_GT(p.AllocGroupsListPkg(0, 1, 2, &m.groups), 0u);
  ASSERT_EQ(P::ParseGroupsList(p.GetBuffer(), p.GetBufferLength(), &out.groups), 1);
  const group_info_s& g = *out.groups.at(3);
  EXPECT_EQ(+g.number, 0x10u);
  EXPECT_EQ(+g.value_a, 0x0A);
  EXPECT_EQ(+g.value_b, 0x0B);
  EXPECT_EQ(Str(g.name), u"g");

  ASSERT_EQ(p.AllocUsersListPkg(0, 1, 2, &m.users), 2u + 19 + 4 + 600 + 19);
  ASSERT_EQ(P::ParseUsersList(p.GetBuffer(), p.GetBufferLength(), &out.users), 2);
  const user_info_s& u = *out.users.at(3);
  EXPECT_EQ(u.code1 * 100 + u.code2 * 10 + u.flag1, 124u);
  EXPECT_EQ(u.flag2 * 10 + u.flag3, 56);
  EXPECT_EQ(Str(u.text2), u"ab");
  EXPECT_EQ(Str(u.text4), std::u16string(300, u'c'));
  EXPECT_TRUE(u.text9 == nullptr);
  ASSERT_TRUE(out.users.at(4)->text2 != nullptr);  // terminated texts come back as copies, empty ones too
  EXPECT_EQ(Str(out.users.at(4)->text2), u"");

  ASSERT_GT(p.AllocUserNamesListPkg(0, 1, 2, &m.names), 0u);
  out.names[1] = Dup(u"released by the parser");
  ASSERT_EQ(P::ParseUserNamesList(p.GetBuffer(), p.GetBufferLength(), &out.names), 2);
  EXPECT_EQ(Str(out.names.at(4)), u"n");
  EXPECT_EQ(Str(out.names.at(9)), u"");
}

TEST(TCPListPackagesTest, DuplicateKeysKeepTheFirstEntry) {
  Maps m, out;
  m.buddies[7] = Buddy(7, u"first", nullptr);
  P p;
  ASSERT_GT(p.AllocBuddyListPkg(0, 1, 2, &m.buddies), 0u);
  Bytes entry(p.GetBuffer() + 2, p.GetBuffer() + p.GetBufferLength());
  Bytes twice{2, 0};
  twice.insert(twice.end(), entry.begin(), entry.end());
  entry[22] = 'F';  // the first unit of text 1
  twice.insert(twice.end(), entry.begin(), entry.end());
  ASSERT_EQ(P::ParseBuddyList(twice.data(), static_cast<uint32_t>(twice.size()), &out.buddies), 1);
  EXPECT_EQ(Str(out.buddies.at(7)->text1), u"first");
}

TEST(TCPListPackagesTest, ListsOfMoreThan65535EntriesAreRefused) {
  for (size_t n : {65535u, 65536u}) {
    Maps m;
    TCPIdList ids;
    for (uint32_t i = 1; i <= n; ++i) {
      m.channels[i] = Channel(i, 0, nullptr);
      m.names[i] = nullptr;
      ids.push_back(i);
    }
    const bool fits = n <= P::kListEntriesMax;
    P p(99, 0, 0, 0, "old", 3);
    const uint32_t channels = p.AllocChannelListPkg(0, 1, 2, &m.channels);
    EXPECT_EQ(channels, fits ? 2 + 8 * n : 0) << n;
    EXPECT_EQ(p.GetTag() != nullptr, fits) << n;
    if (fits) {
      EXPECT_EQ(p.GetBuffer()[0], 0xFF);
      EXPECT_EQ(p.GetBuffer()[1], 0xFF);
      Maps out;
      EXPECT_EQ(P::ParseChannelList(p.GetBuffer(), p.GetBufferLength(), &out.channels), 65535);
    }
    EXPECT_EQ(p.AllocUserNamesListPkg(0, 1, 2, &m.names), fits ? 2 + 6 * n : 0) << n;
    EXPECT_EQ(p.GetTag() != nullptr, fits) << n;
    EXPECT_EQ(p.AllocOpenChannelPkg(0, 1, &ids), fits ? 2 + 4 * n : 0) << n;
    EXPECT_EQ(p.GetTag() != nullptr, fits) << n;
  }
}

TEST(TCPListPackagesTest, CountedTextsOver255UnitsMakeNoTag) {
  const std::u16string ok(255, u'a'), over(256, u'a');
  for (const std::u16string* text : {&ok, &over}) {
    const bool fits = text == &ok;
    Maps m;
    m.buddies[1] = Buddy(1, nullptr, text->c_str());
    m.channels[1] = Channel(1, 0, text->c_str());
    m.groups[1] = Group(1, text->c_str());
    P p(99, 0, 0, 0, "old", 3);
    EXPECT_EQ(p.AllocBuddyListPkg(0, 1, 2, &m.buddies) > 0, fits);
    EXPECT_EQ(p.GetTag() != nullptr, fits);
    EXPECT_EQ(p.AllocChannelListPkg(0, 1, 2, &m.channels) > 0, fits);
    EXPECT_EQ(p.GetTag() != nullptr, fits);
    EXPECT_EQ(p.AllocGroupsListPkg(0, 1, 2, &m.groups) > 0, fits);
    EXPECT_EQ(p.GetTag() != nullptr, fits);
    EXPECT_EQ(p.SetLoginUserInfo(0, 1, 2, nullptr, nullptr, text->c_str(), 0), fits ? 1 : 0);
    EXPECT_EQ(p.GetTag() != nullptr, fits);
  }
}

// Every cut of a received package parses exactly the entries that end inside it.
TEST(TCPListPackagesTest, TruncatedPayloadsParseOnlyWholeEntries) {
  Maps m;
  m.buddies[1] = Buddy(1, u"ab", nullptr);
  m.buddies[2] = Buddy(2, nullptr, nullptr);
  m.buddies[3] = Buddy(3, u"c", u"def");
  m.channels[1] = Channel(1, 0, u"abc");
  m.channels[2] = Channel(2, 0, nullptr);
  m.channels[3] = Channel(3, 0, u"d");
  m.groups[1] = Group(1, nullptr);
  m.groups[2] = Group(2, u"xy");
  m.users[1] = User(1, u"ab", u"c");
  m.users[2] = User(2, nullptr, u"de");
  m.names[1] = Dup(u"abc");
  m.names[2] = nullptr;
  TCPIdList ids{5, 6, 7};

  struct Row {
    const char* name;
    std::function<uint32_t(P&)> build;
    std::vector<size_t> ends;  // where each entry ends
    std::function<int(const uint8_t*, uint32_t)> parse;
  } rows[] = {
      {"buddy", [&](P& p) { return p.AllocBuddyListPkg(0, 1, 2, &m.buddies); }, {39, 72, 113},
       [](const uint8_t* d, uint32_t n) {
         Maps out;
         return P::ParseBuddyList(d, n, &out.buddies);
       }},
      {"channel", [&](P& p) { return p.AllocChannelListPkg(0, 1, 2, &m.channels); }, {16, 24, 34},
       [](const uint8_t* d, uint32_t n) {
         Maps out;
         return P::ParseChannelList(d, n, &out.channels);
       }},
      {"groups", [&](P& p) { return p.AllocGroupsListPkg(0, 1, 2, &m.groups); }, {15, 32},
       [](const uint8_t* d, uint32_t n) {
         Maps out;
         return P::ParseGroupsList(d, n, &out.groups);
       }},
      {"users", [&](P& p) { return p.AllocUsersListPkg(0, 1, 2, &m.users); }, {27, 50},
       [](const uint8_t* d, uint32_t n) {
         Maps out;
         return P::ParseUsersList(d, n, &out.users);
       }},
      {"user names", [&](P& p) { return p.AllocUserNamesListPkg(0, 1, 2, &m.names); }, {14, 20},
       [](const uint8_t* d, uint32_t n) {
         Maps out;
         return P::ParseUserNamesList(d, n, &out.names);
       }},
      {"channel members", [&](P& p) { return p.AllocOpenChannelPkg(0, 1, &ids); }, {6, 10, 14},
       [](const uint8_t* d, uint32_t n) {
         TCPIdList out{1};
         const int added = P::ParseChannelMembers(d, n, &out);
         return out.size() == static_cast<size_t>(added) + 1 ? added : -1;
       }},
  };
  for (const Row& r : rows) {
    P p;
    ASSERT_EQ(r.build(p), r.ends.back()) << r.name;
    for (size_t cut = 0; cut <= r.ends.back(); ++cut) {
      // An exact-size copy, so that a read past the cut is a heap overflow.
      auto* copy = static_cast<uint8_t*>(std::malloc(cut ? cut : 1));
      std::memcpy(copy, p.GetBuffer(), cut);
      int whole = 0;
      for (size_t end : r.ends) whole += end <= cut ? 1 : 0;
      EXPECT_EQ(r.parse(copy, static_cast<uint32_t>(cut)), whole) << r.name << " cut at " << cut;
      std::free(copy);
    }
  }
}

TEST(TCPListPackagesTest, UserInfoPayloadIs45BytesAnd2PerUnit) {
  P p;
  ASSERT_EQ(p.SetLoginUserInfo(3, 4, 5, u"ab", u"cde", nullptr, 7), 1);
  EXPECT_EQ(p.GetId(), MSG_LOGIN);
  EXPECT_EQ(p.GetBufferLength(), 45u + 2 * 5);
  user_info_s u{};
  uint32_t length = 0;
  ASSERT_EQ(p.ParseUserInfo(&u, &length), 1);
  EXPECT_EQ(length, 55u);
  EXPECT_EQ(u.code1 + u.code2 + u.user_id, 0u);
  EXPECT_EQ(+u.flag1, 7);
  EXPECT_EQ(u.flag2 + u.flag3, 0);
  EXPECT_EQ(Str(u.text1), u"ab");
  EXPECT_EQ(Str(u.text2), u"cde");
  EXPECT_TRUE(u.text3 == nullptr);
  P::FreeUserInfoPtr(&u);

  // The record form sends texts 2 to 9 and leaves 1 and 10 empty.
  user_info_s r{};
  r.code1 = 11;
  r.code2 = 12;
  r.user_id = 13;
  r.flag3 = 9;
  auto units = [](int i) { return Dup(std::u16string(i + 1, char16_t(u'0' + i))); };
  r.text1 = units(0);
  r.text2 = units(1);
  r.text3 = units(2);
  r.text4 = units(3);
  r.text5 = units(4);
  r.text6 = units(5);
  r.text7 = units(6);
  r.text8 = units(7);
  r.text9 = units(8);
  r.text10 = units(9);
  r.spare1 = Dup(u"spare");
  tag_data_s* tag = P::AllocUserInfoTag(0, 1, 2, 3, &r);
  ASSERT_TRUE(tag != nullptr);
  EXPECT_EQ(+tag->id, MSG_LOGIN);
  EXPECT_EQ(+tag->length, 45u + 2 * (2 + 3 + 4 + 5 + 6 + 7 + 8 + 9));
  user_info_s back{};
  ASSERT_EQ(P::ParseUserInfo(tag, &back), 1);
  EXPECT_EQ(back.code1 * 10000 + back.code2 * 100 + back.user_id, 111213u);
  EXPECT_EQ(+back.flag3, 9);
  EXPECT_TRUE(back.text1 == nullptr);
  EXPECT_TRUE(back.text10 == nullptr);
  EXPECT_TRUE(back.spare1 == nullptr);
  EXPECT_EQ(Str(back.text9), std::u16string(9, u'8'));
  EXPECT_EQ(Str(back.text5), std::u16string(5, u'4'));

  // A payload cut anywhere inside its texts is refused and leaves the record alone.
  for (uint32_t cut = 0; cut < tag->length; ++cut) {
    auto* copy = static_cast<uint8_t*>(std::malloc(cut ? cut : 1));
    std::memcpy(copy, tag->payload, cut);
    user_info_s none{};
    none.user_id = 77;
    EXPECT_EQ(P::ParseUserInfo(copy, cut, &none), 0) << cut;
    EXPECT_EQ(+none.user_id, 77u);
    EXPECT_TRUE(none.text2 == nullptr);
    std::free(copy);
  }
  P::FreeTag(tag);
  P::FreeUserInfoPtr(&back);
  P::FreeUserInfoPtr(&r);
  EXPECT_TRUE(r.text1 == nullptr);
  EXPECT_TRUE(r.spare1 == nullptr);

  P q;
  ASSERT_EQ(q.SetUserInfo(MSG_LOGIN_REPLY, 0, 0, 9, 1, 2, 3, 4, 5, 6, u"1", nullptr, u"token", nullptr, nullptr,
                          nullptr, nullptr, nullptr, nullptr, u"10"),
            1);
  EXPECT_EQ(q.GetId(), MSG_LOGIN_REPLY);
  EXPECT_EQ(q.GetBufferLength(), 45u + 2 * 8);
}

TEST(TCPListPackagesTest, ResultCodesParseFromTheTagOrThePayload) {
  P p;
  p.SetResultCode(MSG_OPEN_CHANNEL, 0x01020304, 5, 0, 1, 2);
  result_info_s r{};
  ASSERT_EQ(p.ParseResultCode(&r), 1);
  EXPECT_EQ(+r.request, MSG_OPEN_CHANNEL);
  EXPECT_EQ(+r.code, 0x01020304u);
  EXPECT_EQ(+r.kind, 5);
  EXPECT_EQ(P::ParseResultCode(p.GetBuffer(), 6, &r), 0);
  EXPECT_EQ(P::ParseResultCode(static_cast<const tag_data_s*>(nullptr), &r), 0);
  P empty;
  EXPECT_EQ(empty.ParseResultCode(&r), 0);
}

TEST(TCPListPackagesTest, ReleasingAChannelMapReleasesItsMembers) {
  TCPChannelMap channels;
  channels[1] = P::AllocChannelPtr();
  channels[1]->name = Dup(u"room");
  for (int i = 0; i < 2; ++i) {
    auto* user = static_cast<TCPUser_s*>(std::calloc(1, sizeof(TCPUser_s)));
    user->name = Dup(u"member");
    user->token = Dup(u"token");
    channels[1]->members->push_back(user);
  }
  channels[2] = nullptr;
  P::FreeChannelList(&channels);  // the leak checker of the sanitizer build sees the rest
  EXPECT_EQ(channels.size(), 2u);
  EXPECT_TRUE(channels[1] == nullptr);
  channels.clear();

  TCPIdList ids{1, 2};
  P::FreeIds(&ids);
  EXPECT_TRUE(ids.empty());
}

}  // namespace

/*
 * Tests the registry of users and channels: how it gives out ids, what it owns, how lookups follow
 * removals and how broadcasts drop users that cannot be written to. Connections are probes that
 * set a flag when destroyed, so a test sees exactly when the registry releases one. Those that
 * have to take writes are joined to a real peer over loopback. The registry takes over a
 * connection passed to it, but a record handed back to the caller has to be released there: the
 * connection first, then the contents, then the block itself.
 */
#include "tcp_gelphin.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tcp_server.h"
#include "tcp_server_support.h"

namespace {

using namespace tcp_test;

// A connection that tells when the registry releases it.
class Probe : public CTCPServerSocket {
 public:
  // The flag has to outlive the probe. It sits in the fixture, while the registries are local to
  // the tests and go first.
  explicit Probe(bool* gone) : m_gone(gone) {}
  ~Probe() override { *m_gone = true; }

 private:
  bool* m_gone;
};

class GelphinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The socket library has to be started before the first Create.
    ASSERT_TRUE(AfxSocketInit());
    ASSERT_TRUE(listener.Create(0));
    ASSERT_TRUE(listener.Listen());
  }

  // A connection with a live peer (kept in `peers`).
  CTCPServerSocket* Connected(bool* gone) {
    // The peer is made before the accept, so that there is a connection waiting to be taken.
    peers.push_back(std::make_unique<RawClient>(static_cast<int>(listener.GetPort())));
    auto* connection = new Probe(gone);
    EXPECT_TRUE(PumpUntil([&] { return listener.Accept(*connection) != 0; }));
    return connection;
  }

  CAsyncSocket listener;
  std::vector<std::unique_ptr<RawClient>> peers;
  bool gone[8] = {};
};

TEST_F(GelphinTest, IdsAreNotHandedOutTwice) {
  CTCPGelphin registry;
  EXPECT_EQ(registry.AddUser(new Probe(&gone[0])), 1u);
  EXPECT_EQ(registry.AddUser(new Probe(&gone[1])), 2u);
  EXPECT_EQ(registry.AddUser(new Probe(&gone[2])), 3u);
  EXPECT_TRUE(registry.RemoveUser(3));
  EXPECT_TRUE(gone[2]);
  // The highest id falls back to 2, yet the next user gets 4 and not 3, so new ids do not come
  // from the highest one present.
  EXPECT_EQ(registry.GetMaxUserId(), 2u);
  EXPECT_EQ(registry.AddUser(new Probe(&gone[3])), 4u);
  // An id chosen by the caller moves the numbering on as well: after 9 comes 10. Users 1, 2, 4, 9
  // and 10 make the count of five.
  EXPECT_EQ(registry.AddUser(9u, static_cast<CTCPServerSocket*>(nullptr)), 9u);
  EXPECT_EQ(registry.AddUser(new Probe(&gone[4])), 10u);
  EXPECT_EQ(registry.GetNbUsers(), 5u);
  registry.Clear();
  EXPECT_TRUE(gone[0] && gone[1] && gone[3] && gone[4]);
}

// Lookups by id remember records; ids 1, 65 and 129 share a place there.
TEST_F(GelphinTest, LookupsByIdFollowEveryRemoval) {
  CTCPGelphin registry;
  for (const uint32_t id : {1u, 65u, 129u}) ASSERT_EQ(registry.AddUser(id, static_cast<CTCPServerSocket*>(nullptr)), id);
  // The second pass asks for ids whose shared place was last filled by another one, so a lookup
  // has to compare the id and not just take what is there.
  for (int pass = 0; pass < 2; ++pass)
    for (const uint32_t id : {1u, 65u, 129u}) {
      ASSERT_NE(registry.GetUserPtrFromId(id), nullptr);
      EXPECT_EQ(registry.GetUserPtrFromId(id)->user_id, id);
    }
  // Looking the user up right before removing it makes sure the record is remembered, which is the
  // case that removal has to undo.
  ASSERT_NE(registry.GetUserPtrFromId(65), nullptr);
  EXPECT_TRUE(registry.RemoveUser(65));
  EXPECT_EQ(registry.GetUserPtrFromId(65), nullptr);
  EXPECT_EQ(registry.GetUserPtrFromId(129)->user_id, 129u);
  ASSERT_NE(registry.GetUserPtrFromId(1), nullptr);
  // With a last argument of 1 this also takes the user out, so the remembered record has to be
  // forgotten here too.
  EXPECT_TRUE(registry.GetUserPtrFromList(1, nullptr, 1));
  EXPECT_EQ(registry.GetUserPtrFromId(1), nullptr);
  // Erased through the map: asking for the map again makes lookups see it.
  TCPUserMap* users = registry.GetUsersPtr();
  // Fetched before the erase, because the map holds just the pointer and erasing it releases
  // nothing.
  TCPUser_s* record = registry.GetUserPtrFromId(129);
  users->erase(129);
  CTCPGelphin::FreeUserPtr(record);
  std::free(record);
  // The earlier call for the map is not enough: the lookup of 129 since then has remembered the
  // record again.
  registry.GetUsersPtr();
  EXPECT_EQ(registry.GetUserPtrFromId(129), nullptr);
  ASSERT_EQ(registry.AddUser(65u, static_cast<CTCPServerSocket*>(nullptr)), 65u);
  EXPECT_EQ(registry.GetUserPtrFromId(65)->user_id, 65u);
  ASSERT_NE(registry.GetUserPtrFromId(65), nullptr);
  registry.RemoveAllUsers();
  EXPECT_EQ(registry.GetUserPtrFromId(65), nullptr);
}

TEST_F(GelphinTest, AddingAnIdTwiceKeepsOneRecord) {
  CTCPGelphin registry;
  auto* first = new Probe(&gone[0]);
  auto* second = new Probe(&gone[1]);
  EXPECT_EQ(registry.AddUser(5u, first), 5u);
  ASSERT_TRUE(registry.SetUserInfo(5, 11, 12, u"Lee", u"five", nullptr));
  EXPECT_EQ(registry.AddUser(5u, second), 5u);
  // The new connection replaces the old one, which is released. The record itself stays and keeps
  // its name.
  EXPECT_TRUE(gone[0]);
  EXPECT_FALSE(gone[1]);
  EXPECT_EQ(registry.GetNbUsers(), 1u);
  TCPUser_s* record = registry.GetUserPtrFromId(5);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(static_cast<CTCPServerSocket*>(record->connection), second);
  EXPECT_EQ(std::u16string(record->name), u"Lee");
  EXPECT_EQ(registry.GetUserFromSocket(second), 5u);

  // A record given for a taken id hands its contents over.
  TCPUser_s* given = CTCPGelphin::AllocUserPtr();
  user_info_s login{};
  char16_t name[] = u"Park";
  login.user_id = 5;
  // CopyUser carries text4 over into the name of the user record.
  login.text4 = name;
  CTCPGelphin::CopyUser(&login, given);
  // This is the connection already registered, so taking over the record must not close it.
  given->connection = second;
  EXPECT_EQ(registry.AddUser(5u, given), 5u);
  EXPECT_EQ(registry.GetUserPtrFromId(5), record);
  EXPECT_EQ(std::u16string(record->name), u"Park");
  EXPECT_FALSE(gone[1]);
  // The registry kept its own record at the same address, so the one given here is still the
  // caller's to release.
  CTCPGelphin::FreeUserPtr(given);
  std::free(given);

  TCPUser_s* taken = nullptr;
  EXPECT_TRUE(registry.RemoveUser(5, &taken));
  EXPECT_EQ(static_cast<TCPUser_s*>(taken), record);
  EXPECT_FALSE(gone[1]);  // handed over, not closed
  CTCPGelphin::CloseSocket(taken->connection);
  EXPECT_TRUE(gone[1]);
  CTCPGelphin::FreeUserPtr(taken);
  std::free(taken);
}

TEST_F(GelphinTest, ChannelsAndTheirMembers) {
  CTCPGelphin registry;
  for (int i = 0; i < 3; ++i) registry.AddUser(new Probe(&gone[i]));
  ASSERT_NE(registry.AddChannel(2, 0, 0, 0), nullptr);
  ASSERT_NE(registry.AddChannel(7, 1, 2, 1), nullptr);
  // Id 0 asks for a new one, which is one past the highest channel: 7 + 1 = 8.
  channel_info_s* made = registry.AddChannel(0, 1, 99, 1);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(uint32_t(made->channel_id), 8u);
  EXPECT_EQ(made->members->size(), 1u);  // 99 is not registered
  // Adding an existing channel joins users to it: 1 and 2 are there, 3 is new and 1 counts once,
  // which makes three.
  EXPECT_EQ(registry.AddChannel(7, 3, 1, 1)->members->size(), 3u);
  EXPECT_EQ(registry.GetChannelUsers(2)->size(), 0u);
  EXPECT_EQ(registry.GetChannelUsers(5), nullptr);
  // A user leaving leaves every member list.
  EXPECT_TRUE(registry.RemoveUser(1));
  // Users 2 and 3 remain here, while channel 8 lost its sole member and still exists with an empty
  // list.
  EXPECT_EQ(registry.GetChannelUsers(7)->size(), 2u);
  EXPECT_EQ(registry.GetChannelUsers(8)->size(), 0u);
  EXPECT_TRUE(registry.RemoveChannel(8));
  EXPECT_FALSE(registry.RemoveChannel(8));
  // Clear releases the channels without the user records they point at.
  registry.Clear();
  EXPECT_EQ(registry.GetNbUsers(), 0u);
  EXPECT_EQ(registry.GetChannelUsers(7), nullptr);
}

TEST_F(GelphinTest, BroadcastsRemoveFailingUsers) {
  CTCPGelphin registry;
  registry.AddUser(Connected(&gone[0]));
  registry.AddUser(Connected(&gone[1]));
  registry.AddUser(new Probe(&gone[2]));  // never connected: every write fails
  registry.AddUser(Connected(&gone[3]));
  CTCPMsgPacket packet(MSG_TEXT, 0, 0, 0, "a\0", 2);

  TCPIdList delivered, failed;
  // A starting value that cannot be right, to show that the call sets the count.
  uint32_t failures = 99;
  EXPECT_EQ(registry.SendMessageToAllUsers(packet, &delivered, &failed, &failures), 3);
  EXPECT_EQ(delivered, (TCPIdList{1, 2, 4}));
  EXPECT_EQ(failed, (TCPIdList{3}));
  EXPECT_EQ(failures, 1u);
  EXPECT_FALSE(registry.IsExistUser(3));
  EXPECT_TRUE(gone[2]);

  delivered.clear();
  EXPECT_EQ(registry.SendMessageToAllUsersExceptFor(TCPIdSet{2}, packet, &delivered, nullptr, nullptr), 2);
  EXPECT_EQ(delivered, (TCPIdList{1, 4}));

  // A channel send to a channel whose member left reaches the others.
  registry.AddChannel(1, 1, 2, 1);
  registry.AddChannel(1, 4, 0, 1);
  registry.RemoveUser(2);
  delivered.clear();
  // Channel 1 held users 1, 2 and 4. User 2 has left and 4 is the one to skip, so just user 1 gets
  // the message.
  EXPECT_EQ(registry.SendMessageToAllChannelUsers(1, 4, packet, &delivered, nullptr, &failures), 1);
  EXPECT_EQ(delivered, (TCPIdList{1}));
  EXPECT_EQ(failures, 0u);
  // What the peers got: user 1 all three, user 4 the first two.
  Received r;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(peers[0]->NextOf(MSG_TEXT, r, 500));
  // User 3 has no peer, so user 4 is found at index 2.
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(peers[2]->NextOf(MSG_TEXT, r, 500));
  EXPECT_TRUE(peers[2]->Silent(50));
}

TEST_F(GelphinTest, NamesListsAndLookups) {
  CTCPGelphin registry;
  TCPUserNameMap names;
  EXPECT_EQ(registry.GetUserNames(&names), 0);
  EXPECT_TRUE(names.empty());
  registry.AddUser(new Probe(&gone[0]));
  registry.AddUser(new Probe(&gone[1]));
  registry.SetUserInfo(2, 0, 0, u"Choi", nullptr, nullptr);
  EXPECT_EQ(registry.GetUserNames(&names), 2);
  // A user without a name still gets an entry, with a null string.
  EXPECT_EQ(names[1], nullptr);
  EXPECT_EQ(std::u16string(names[2]), u"Choi");
  // The strings in the map belong to the caller and have to be released this way.
  CTCPMsgPacket::ClearStringList(&names);
  std::map<uint32_t, uint32_t> ids;
  EXPECT_EQ(registry.GetUserIds(&ids), 2);
  EXPECT_EQ(registry.GetUserPtrFromList(1, nullptr, 1), 1);
  EXPECT_TRUE(gone[0]);
  EXPECT_EQ(registry.GetUserPtrFromList(1, nullptr, 1), 0);
  TCPIdList list;
  // Zeros and ids already listed are skipped: 3 goes in first, then the second call adds just the
  // 4.
  EXPECT_EQ(CTCPGelphin::AddUserTo(&list, 0, 3, 0), 1);
  EXPECT_EQ(CTCPGelphin::AddUserTo(&list, 0, 3, 4), 0);
  EXPECT_EQ(list, (TCPIdList{3, 4}));
  // A null connection is accepted by these three calls: its buffer counts as empty, reading
  // returns 1 and sending returns 0.
  EXPECT_EQ(CTCPGelphin::IsSocketBufferEmpty(nullptr), 1);
  CTCPMsgPacket packet;
  EXPECT_EQ(CTCPGelphin::ReadMessage(nullptr, packet), 1);
  EXPECT_EQ(CTCPGelphin::SendMessageW(static_cast<CTCPServerSocket*>(nullptr), packet), 0);
}

}  // namespace

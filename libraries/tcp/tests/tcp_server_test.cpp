/*
 * Runs a CTCPServer against raw loopback clients and checks both the frames on the wire and the
 * events the host is told of. The fixture hands its Host to the server as the callback context;
 * the callbacks cast it back, record what they are given and answer with what the test has set
 * there. Server and clients mostly share the test's thread, so the server works just while a
 * client call or a Pump function pumps it. Order therefore matters: ids follow the order of
 * connecting and logging in, and a setting changed between two calls affects what is handled from
 * then on. FileServerTest adds a temporary folder tree to the same fixture.
 */
#include "tcp_server.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tcp_server_support.h"

namespace {

using namespace tcp_test;

// One status callback as it came in, less its data pointer and length.
struct Status {
  uint16_t kind;
  uint32_t code, channel, user;
  int v1, v2, v3;
};

// What the host sees and decides, reached through the callback context.
struct Host {
  std::vector<Status> events;
  std::vector<uint32_t> idsSeenByCheck;  // user_id as the check gets it
  uint32_t assignId = 0;                 // the id the check gives (0: none)
  bool accept = true;
  size_t longText = 0;                   // units of a text the check sets (0: none)
  CTCPServer* stopOnDuplicate = nullptr;  // stopped from the duplicate login's status
  std::map<uint32_t, std::vector<uint32_t>> buddies;
  // Pings "AAAA" of a flood seen by the parse callback; at the first, `other`
  // writes its ping "BBBB", whose place in the flood is noted.
  int flood = 0;
  // Stays -1 until "BBBB" is seen, which fails the test's check for a place above 0.
  int floodAtOther = -1;
  RawClient* other = nullptr;

  // Looks through the events recorded since the last clear, ignoring channel and v1 to v3. A test
  // that expects an event to be absent must first clear the older ones that would match.
  bool Has(uint16_t kind, uint32_t code, uint32_t user) const {
    for (const Status& s : events)
      if (s.kind == kind && s.code == code && s.user == user) return true;
    return false;
  }
};

// The context is no window here: SetUp passes the Host's address under the CWnd type, and this
// undoes that cast.
Host* HostOf(CWnd* context) { return reinterpret_cast<Host*>(context); }

extern "C" int OnStatus(CWnd* context, uint16_t kind, uint32_t code, uint32_t channel, uint32_t user, int v1,
                        int v2, int v3, const void*, uint32_t) {
  Host* host = HostOf(context);
  // Recorded before the possible Stop below, so the event that triggered the stop can still be
  // checked afterwards.
  host->events.push_back({kind, code, channel, user, v1, v2, v3});
  if (host->stopOnDuplicate && kind == STATUS_CONNECTION && code == REASON_DUPLICATE_LOGIN)
    host->stopOnDuplicate->Stop();
  return 0;
}

extern "C" uint8_t OnUserCheck(CWnd* context, const char16_t*, const char16_t*, const char16_t*, user_info_s* user,
                               uint32_t*) {
  Host* host = HostOf(context);
  host->idsSeenByCheck.push_back(user->user_id);
  if (host->assignId) user->user_id = host->assignId;
  if (host->longText) {
    // The old text is released before its pointer is replaced. calloc provides one unit more than
    // the text needs, and that unit stays zero as the terminator.
    std::free(user->text8);
    user->text8 = static_cast<char16_t*>(std::calloc(host->longText + 1, sizeof(char16_t)));
    for (size_t i = 0; i < host->longText; ++i) user->text8[i] = u'a';
  }
  return host->accept ? 1 : 0;
}

extern "C" uint32_t OnBuddies(CWnd* context, uint32_t, uint32_t, uint32_t userId, uint8_t, uint8_t,
                              std::map<uint32_t, channel_info_s*>*, std::map<uint32_t, group_info_s*>*,
                              std::map<uint32_t, buddy_info_s*>* buddies, uint8_t, uint32_t*) {
  // operator[] makes an empty list for a user without an entry, so nothing is added for that user.
  for (uint32_t id : HostOf(context)->buddies[userId]) {
    buddy_info_s* b = CTCPMsgPacket::AllocBuddyPtr();
    b->buddy_id = id;
    (*buddies)[id] = b;
  }
  return 1;
}

extern "C" uint8_t WatchFlood(CWnd* context, uint16_t id, uint32_t, uint32_t, uint32_t, CTCPMsgPacket*,
                              uint8_t* payload, uint32_t length, uint32_t*) {
  Host* host = HostOf(context);
  // The length check also keeps the four-byte comparisons below inside the payload.
  if (id != MSG_PING || length != 4) return 0;
  // The counter goes up on each "AAAA", but just the first one sends. The frame lands in the other
  // client's socket while the server is still inside this callback, so it can be read on a later
  // step at the earliest.
  if (std::memcmp(payload, "AAAA", 4) == 0 && ++host->flood == 1 && host->other)
    host->other->Send(MSG_PING, 0, 0, 0, {'B', 'B', 'B', 'B'});
  if (std::memcmp(payload, "BBBB", 4) == 0) host->floodAtOther = host->flood;
  return 0;
}

// claimedId is the user id the peer puts forward. The name "Kim" is what the first test later
// looks up in the names list.
CTCPMsgPacket LoginPacket(uint32_t claimedId, const char16_t* login = u"kim", const char16_t* password = u"pw") {
  CTCPMsgPacket p;
  p.SetUserInfo(MSG_LOGIN, 0, 0, 0, 0, 0, claimedId, 0, 0, 0, nullptr, login, password, u"Kim", nullptr, nullptr,
                nullptr, nullptr, nullptr, nullptr);
  return p;
}

class ServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Callbacks get this address back as their context, so it must be set before a client can
    // cause one.
    server.SetCallbackWndPtr(reinterpret_cast<CWnd*>(&host));
    server.SetRunningStatusCallback(OnStatus);
    server.SetUserCheckCallback(OnUserCheck);
    // Port 0 lets the system choose a free port, so clients must ask GetPort for the real one.
    ASSERT_TRUE(server.StartListening(0));
    ASSERT_GT(server.GetPort(), 0);
  }

  // Waits for the welcome, so on return the server has taken the connection. Successive calls thus
  // give pending ids 1, 2 and so on in the order of the calls.
  std::unique_ptr<RawClient> Connect() {
    auto c = std::make_unique<RawClient>(server.GetPort());
    EXPECT_TRUE(c->ok());
    Received r;
    EXPECT_TRUE(c->Next(r));
    EXPECT_EQ(r.id, MSG_WELCOME);
    return c;
  }

  // Logs in; the id the reply gives.
  uint32_t Login(RawClient& c, uint32_t claimedId = 0) {
    c.Send(LoginPacket(claimedId));
    Received r;
    // 0 stands for failure; the first id the server hands out by itself is 1.
    if (!c.NextOf(MSG_LOGIN_REPLY, r)) return 0;
    user_info_s info{};
    EXPECT_TRUE(r.packet->ParseUserInfo(&info, nullptr));
    const uint32_t id = info.user_id;
    CTCPMsgPacket::FreeUserInfoPtr(&info);
    Received names;
    // The names list follows the reply. Taking it here means the next frame a test reads belongs
    // to the test's own traffic.
    EXPECT_TRUE(c.NextOf(MSG_USER_NAMES_LIST, names));
    return id;
  }

  // Declared before the server and so destroyed after it: a callback made while the server is torn
  // down still finds a live Host.
  Host host;
  CTCPServer server;
};

TEST_F(ServerTest, LoginTakesTheIdFromTheHostAndNeverReusesOne) {
  auto a = Connect();
  a->Send(LoginPacket(77));  // the peer's claim is ignored
  Received r;
  ASSERT_TRUE(a->NextOf(MSG_LOGIN_REPLY, r));
  user_info_s info{};
  ASSERT_TRUE(r.packet->ParseUserInfo(&info, nullptr));
  // The check callback assigned nothing, so the server counts from 1 by itself, whatever the peer
  // claimed.
  EXPECT_EQ(uint32_t(info.user_id), 1u);
  ASSERT_NE(static_cast<char16_t*>(info.text3), nullptr);
  // The reply's third text holds a token of 9 to 14 units in place of the password. It is copied
  // here because FreeUserInfoPtr releases the original.
  const std::u16string token(info.text3);
  EXPECT_GE(token.size(), 9u);
  EXPECT_LE(token.size(), 14u);
  EXPECT_NE(token, u"pw");
  CTCPMsgPacket::FreeUserInfoPtr(&info);
  ASSERT_TRUE(a->NextOf(MSG_USER_NAMES_LIST, r));
  TCPUserNameMap names;
  EXPECT_EQ(CTCPMsgPacket::ParseUserNamesList(r.payload.data(), uint32_t(r.payload.size()), &names), 1);
  EXPECT_EQ(std::u16string(names[1]), u"Kim");
  CTCPMsgPacket::ClearStringList(&names);
  // The host's check is asked with id 0, so the claimed 77 does not reach it either.
  EXPECT_EQ(host.idsSeenByCheck, std::vector<uint32_t>{0});
  EXPECT_TRUE(host.Has(MSG_LOGIN_REPLY, 0, 1));

  auto b = Connect();
  EXPECT_EQ(Login(*b), 2u);
  b->Send(MSG_LOGOUT, 0, 2, 0);
  // The logout is handled by pumping, so the count has to be awaited before the event is looked
  // up.
  ASSERT_TRUE(PumpUntil([&] { return server.GetNbUsers() == 1; }));
  EXPECT_TRUE(host.Has(MSG_LOGOUT, 0, 2));
  auto c = Connect();
  EXPECT_EQ(Login(*c), 3u);  // 2 left, and is not handed out again
}

TEST_F(ServerTest, RefusedLoginsDropTheConnection) {
  // Two ways to be refused: no check callback at all, and a callback that answers 0. Both must
  // look the same to the peer.
  struct Case {
    bool withCallback;
    bool accept;
  } cases[] = {{false, true}, {true, false}};
  for (const Case& k : cases) {
    server.SetUserCheckCallback(k.withCallback ? OnUserCheck : nullptr);
    host.accept = k.accept;
    // Drops the first round's events, so the second round cannot pass on them.
    host.events.clear();
    auto a = Connect();
    a->Send(LoginPacket(0));
    std::vector<uint16_t> seen;
    EXPECT_TRUE(a->ClosedByServer(&seen));
    EXPECT_EQ(seen, std::vector<uint16_t>{MSG_DISCONNECT});
    EXPECT_EQ(server.GetNbUsers(), 0u);
    // Pending ids 1 and 2: the second connection gets a new one.
    EXPECT_TRUE(host.Has(STATUS_CONNECTION, REASON_READ_FAILED, uint32_t(&k - cases + 1)));
  }
}

TEST_F(ServerTest, DuplicateLoginClosesTheOlderConnection) {
  // Every login now gets id 5. Both clients connect first, so the clash arises at the second login
  // and not while connecting.
  host.assignId = 5;
  auto a = Connect();
  auto b = Connect();
  EXPECT_EQ(Login(*a), 5u);
  EXPECT_EQ(Login(*b), 5u);
  std::vector<uint16_t> seen;
  EXPECT_TRUE(a->ClosedByServer(&seen));
  // Login has consumed the older client's reply and names list, so the notice is the one frame
  // left before the close.
  EXPECT_EQ(seen, std::vector<uint16_t>{MSG_DUPLICATE_LOGIN});
  EXPECT_TRUE(host.Has(STATUS_CONNECTION, REASON_DUPLICATE_LOGIN, 5));
  EXPECT_EQ(server.GetNbUsers(), 1u);
  // The newer connection is the one registered.
  b->Send(MSG_PING, 0, 5, 0, {1, 2, 3, 4});
  Received r;
  EXPECT_TRUE(b->NextOf(MSG_PING, r));
}

// Stop runs here inside the status callback, in the middle of the second login. The server must
// notice this when the callback returns and not register or answer the newcomer.
TEST_F(ServerTest, StopFromTheDuplicateLoginsStatusLeavesNoUser) {
  host.assignId = 5;
  auto a = Connect();
  auto b = Connect();
  EXPECT_EQ(Login(*a), 5u);
  host.stopOnDuplicate = &server;
  // The first login left a MSG_LOGIN_REPLY event for user 5, which would defeat the last check.
  host.events.clear();
  b->Send(LoginPacket(0));
  EXPECT_TRUE(b->ClosedByServer());
  EXPECT_TRUE(host.Has(STATUS_CONNECTION, REASON_DUPLICATE_LOGIN, 5));
  EXPECT_EQ(server.GetNbUsers(), 0u);
  // Neither registry may keep the connection that was moving from pending to logged in.
  EXPECT_EQ(server.GetPendingRegistry().GetNbUsers(), 0u);
  EXPECT_FALSE(host.Has(MSG_LOGIN_REPLY, 0, 5));
}

TEST_F(ServerTest, AReplyThatCannotBeBuiltRefusesTheLogin) {
  auto a = Connect();
  ASSERT_EQ(Login(*a), 1u);
  // Set after the first login, so just the second one is hit. The check accepts that login, and
  // the failure comes later, when its reply is built.
  host.longText = 300;  // over the 255 units a counted text may have
  auto b = Connect();
  b->Send(LoginPacket(0));
  std::vector<uint16_t> seen;
  EXPECT_TRUE(b->ClosedByServer(&seen));
  EXPECT_EQ(seen, std::vector<uint16_t>{MSG_DISCONNECT});
  EXPECT_TRUE(host.Has(STATUS_CONNECTION, REASON_READ_FAILED, 2));
  // Building the reply failed, not sending it, so the event must carry the reason for a refused
  // login.
  EXPECT_FALSE(host.Has(STATUS_CONNECTION, REASON_SEND_FAILED, 2));
  EXPECT_FALSE(host.Has(MSG_LOGIN_REPLY, 0, 2));
  EXPECT_EQ(server.GetNbUsers(), 1u);
  // A packet without a tag is not the recipient's failure.
  EXPECT_EQ(server.SendMessageToUser(1, CTCPMsgPacket()), 0);
  EXPECT_EQ(server.GetNbUsers(), 1u);
  EXPECT_FALSE(host.Has(STATUS_CONNECTION, REASON_SEND_FAILED, 1));
}

TEST_F(ServerTest, PendingConnectionsMayOnlyLogInPingOrLogOut) {
  auto a = Connect();
  ASSERT_EQ(Login(*a), 1u);
  auto p = Connect();  // pending id 2
  const Bytes text = {'h', 0, 'i', 0, 0, 0};
  p->Send(MSG_TEXT, 0, 0, 1, text);
  p->Send(MSG_OPEN_CHANNEL, 0, 0, 0, {1, 0, 1, 0, 0, 0});
  p->Send(MSG_FILE_REQUEST, 0, 0, 0, text);
  // The ping acts as a fence. Frames of one connection are handled in order, so if its echo is the
  // first answer, the three requests before it got none.
  p->Send(MSG_PING, 0, 0, 0, {9, 9, 9, 9});
  Received r;
  ASSERT_TRUE(p->Next(r));
  EXPECT_EQ(r.id, MSG_PING);  // the only answer
  EXPECT_EQ(r.payload, (Bytes{9, 9, 9, 9}));
  EXPECT_TRUE(p->Silent());
  // The text named user 1 as its recipient, so this shows it was not relayed.
  EXPECT_TRUE(a->Silent(50));
  p->Send(MSG_LOGOUT, 0, 0, 0);
  EXPECT_TRUE(p->ClosedByServer());
  EXPECT_EQ(server.GetPendingRegistry().GetNbUsers(), 0u);
}

TEST_F(ServerTest, RelaysCarryTheConnectionsOwnId) {
  auto a = Connect();
  auto b = Connect();
  ASSERT_EQ(Login(*a), 1u);
  ASSERT_EQ(Login(*b), 2u);
  const Bytes text = {'h', 0, 0, 0};
  a->Send(MSG_TEXT, 0, 0, 2, text);  // sender left 0
  Received r;
  ASSERT_TRUE(b->Next(r));
  EXPECT_EQ(r.id, MSG_TEXT);
  // The sender was sent as 0 and arrives as 1, filled in from the connection.
  EXPECT_EQ(r.sender, 1u);
  EXPECT_EQ(r.payload, text);
  a->Send(MSG_TEXT, 0, 2, 2, text);  // another user's id as sender: dropped
  a->Send(MSG_TEXT, 0, 1, 0, text);  // for the server, not handled: no answer
  EXPECT_TRUE(b->Silent());
  EXPECT_TRUE(a->Silent(50));
}

TEST_F(ServerTest, ATextLongerThanTheQueueLimitIsRelayedWhole) {
  auto a = Connect();
  auto b = Connect();
  ASSERT_EQ(Login(*a), 1u);
  ASSERT_EQ(Login(*b), 2u);
  // Relayed inside the sender's notice, where the whole frame is queued.
  Bytes text(9u << 20);
  // A pattern with a period of 26 shows bytes that were lost or moved, which a constant fill would
  // hide.
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<uint8_t>('a' + i % 26);
  text.back() = 0;
  const Bytes frame = FrameBytes(CTCPMsgPacket(MSG_TEXT, 0, 1, 2, text.data(), uint32_t(text.size())));
  // 9 MiB do not fit into the socket buffers, so a Write on this thread would block with nobody
  // left to pump the server.
  std::thread writer([&] { a->Write(frame); });  // the server is pumped here meanwhile
  Received r;
  const bool got = b->NextOf(MSG_TEXT, r, 20000);
  // Joined before the ASSERT: leaving the test with a joinable std::thread would end the whole
  // process.
  writer.join();
  ASSERT_TRUE(got);
  EXPECT_EQ(r.sender, 1u);
  EXPECT_EQ(r.payload, text);
  EXPECT_TRUE(server.GetUsersPtr()->count(2));
  EXPECT_FALSE(host.Has(STATUS_CONNECTION, REASON_SEND_FAILED, 2));
}

TEST_F(ServerTest, FramesArriveWholeSplitOrStalled) {
  auto a = Connect();
  ASSERT_EQ(Login(*a), 1u);
  auto stalled = Connect();
  ASSERT_EQ(Login(*stalled), 2u);
  // Half a frame from one peer holds up nobody.
  const Bytes ping = FrameBytes(CTCPMsgPacket(MSG_PING, 0, 2, 0, "abcd", 4));
  // A ping of 4 bytes has a 14-byte header and so 18 bytes in all. The cut after 7 falls inside
  // the header, where the server cannot yet know the whole frame.
  stalled->Write(Bytes(ping.begin(), ping.begin() + 7));
  // Two frames in one write are both answered.
  Bytes two = FrameBytes(CTCPMsgPacket(MSG_PING, 0, 1, 0, "1111", 4));
  const Bytes second = FrameBytes(CTCPMsgPacket(MSG_PING, 0, 1, 0, "2222", 4));
  two.insert(two.end(), second.begin(), second.end());
  a->Write(two);
  Received r1, r2;
  ASSERT_TRUE(a->Next(r1));
  ASSERT_TRUE(a->Next(r2));
  EXPECT_EQ(r1.payload, (Bytes{'1', '1', '1', '1'}));
  EXPECT_EQ(r2.payload, (Bytes{'2', '2', '2', '2'}));
  // A frame written byte by byte.
  const Bytes one = FrameBytes(CTCPMsgPacket(MSG_PING, 0, 1, 0, "3333", 4));
  // Pumping after each byte lets the server read the pieces one by one. Without it they would
  // gather in the socket and arrive as a whole.
  for (uint8_t byte : one) {
    a->Write(Bytes{byte});
    PumpFor(1);
  }
  ASSERT_TRUE(a->Next(r1));
  EXPECT_EQ(r1.payload, (Bytes{'3', '3', '3', '3'}));
  // The stalled peer finishes its frame.
  stalled->Write(Bytes(ping.begin() + 7, ping.end()));
  ASSERT_TRUE(stalled->NextOf(MSG_PING, r1));
  // A peer stopping inside a frame is dropped with reason 10.
  stalled->Write(Bytes(ping.begin(), ping.begin() + 5));
  stalled->Close();
  ASSERT_TRUE(PumpUntil([&] { return server.GetNbUsers() == 1; }));
  EXPECT_TRUE(host.Has(STATUS_CONNECTION, REASON_READ_FAILED, 2));
}

TEST_F(ServerTest, AFloodingPeerHoldsNobodyUp) {
  auto flooder = Connect();
  auto other = Connect();
  // 10,000 pings of 18 bytes are 180,000 bytes. The larger buffer is there so that the blocking
  // Write can return although nobody pumps the server meanwhile.
  flooder->SetSendBuffer(4 << 20);
  const Bytes ping = FrameBytes(CTCPMsgPacket(MSG_PING, 0, 0, 0, "AAAA", 4));
  constexpr int kFlood = 10000;
  Bytes flood;
  for (int i = 0; i < kFlood; ++i) flood.insert(flood.end(), ping.begin(), ping.end());
  flooder->Write(flood);
  // Set up after the flood is written: Write does not pump, so the server has not handled a ping
  // of it yet and the callback sees it from the first one.
  host.other = other.get();
  server.SetMsgParseCallback(WatchFlood);
  Received r;
  ASSERT_TRUE(other->NextOf(MSG_PING, r));
  EXPECT_EQ(r.payload, (Bytes{'B', 'B', 'B', 'B'}));
  // Answered inside the flood, which is then handled to its last frame.
  EXPECT_GT(host.floodAtOther, 0);
  // A count of 10,000 would mean the other client was served after the whole flood, and so had
  // been held up by it.
  EXPECT_LT(host.floodAtOther, kFlood);
  ASSERT_TRUE(PumpUntil([&] { return host.flood == kFlood; }));
  int echoes = 0;
  while (echoes < kFlood && flooder->NextOf(MSG_PING, r)) ++echoes;
  // Serving others in between must not cost the flooder any of its echoes.
  EXPECT_EQ(echoes, kFlood);
}

TEST_F(ServerTest, OversizedLengthDropsTheConnection) {
  auto a = Connect();
  ASSERT_EQ(Login(*a), 1u);
  // Long header announcing 64 MiB.
  const uint16_t header = (MSG_TEXT << 6) | 63;
  Bytes frame = {uint8_t(header & 0xFF), uint8_t(header >> 8), 0, 0, 0, 4, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
  // Just the 18 header bytes are sent. The server has to act on the announced length, as waiting
  // for the payload would never end.
  a->Write(frame);
  std::vector<uint16_t> seen;
  EXPECT_TRUE(a->ClosedByServer(&seen));
  EXPECT_EQ(server.GetNbUsers(), 0u);
  EXPECT_TRUE(host.Has(STATUS_CONNECTION, REASON_READ_FAILED, 1));
}

TEST_F(ServerTest, ChannelsAreForTheirMembers) {
  std::unique_ptr<RawClient> c[3];
  for (int i = 0; i < 3; ++i) {
    c[i] = Connect();
    ASSERT_EQ(Login(*c[i]), uint32_t(i + 1));
  }
  CTCPMsgPacket open;
  // 99 is not logged in and 2 is named twice, so of four entries two members remain, which is the
  // code the result must carry.
  TCPIdList ids = {1, 2, 99, 2};
  open.AllocOpenChannelPkg(0, 1, &ids);
  c[0]->Send(open);
  Received r;
  ASSERT_TRUE(c[0]->NextOf(MSG_RESULT_CODE, r));
  result_info_s result{};
  ASSERT_TRUE(r.packet->ParseResultCode(&result));
  EXPECT_EQ(uint16_t(result.request), MSG_CHANNEL_JOINED);
  EXPECT_EQ(uint32_t(result.code), 2u);
  EXPECT_EQ(result.kind, 2);
  const uint32_t channel = r.channel;
  EXPECT_EQ(channel, 1u);
  for (int i : {0, 1}) {
    ASSERT_TRUE(c[i]->NextOf(MSG_CHANNEL_JOINED, r));
    EXPECT_EQ(r.channel, channel);
  }
  EXPECT_TRUE(c[2]->Silent(50));
  // A non-member may not send to, reopen or close the channel.
  const Bytes hello = {'x', 0, 0, 0};
  c[2]->Send(MSG_CHANNEL_MESSAGE, channel, 3, 0, hello);
  CTCPMsgPacket reopen;
  TCPIdList mine = {3};
  // The request carries client 3's true id, so what refuses it is the missing membership and not a
  // false sender.
  reopen.AllocOpenChannelPkg(channel, 3, &mine);
  c[2]->Send(reopen);
  c[2]->Send(MSG_CLOSE_CHANNEL, channel, 3, 0);
  EXPECT_TRUE(c[0]->Silent());
  EXPECT_TRUE(c[1]->Silent(50));
  EXPECT_TRUE(c[2]->Silent(50));
  ASSERT_NE(server.GetChannelUsers(channel), nullptr);
  // The size shows that the refused requests neither added client 3 nor removed anyone.
  EXPECT_EQ(server.GetChannelUsers(channel)->size(), 2u);
  // A member's message reaches the others with its sender.
  c[1]->Send(MSG_CHANNEL_MESSAGE, channel, 0, 0, hello);
  ASSERT_TRUE(c[0]->Next(r));
  EXPECT_EQ(r.id, MSG_CHANNEL_MESSAGE);
  EXPECT_EQ(r.sender, 2u);
  // The sender does not get its own message back.
  EXPECT_TRUE(c[1]->Silent(50));
  // A member closes it.
  c[1]->Send(MSG_CLOSE_CHANNEL, channel, 2, 0);
  ASSERT_TRUE(c[0]->Next(r));
  EXPECT_EQ(r.id, MSG_CHANNEL_CLOSED);
  // The notice names the member who closed the channel in its recipient field.
  EXPECT_EQ(r.recipient, 2u);
  EXPECT_EQ(server.GetChannelUsers(channel), nullptr);
  // Only ids not logged in: refused, and no channel stays.
  TCPIdList nobody = {50, 51};
  open.AllocOpenChannelPkg(0, 1, &nobody);
  c[0]->Send(open);
  ASSERT_TRUE(c[0]->NextOf(MSG_RESULT_CODE, r));
  ASSERT_TRUE(r.packet->ParseResultCode(&result));
  EXPECT_EQ(uint16_t(result.request), MSG_CHANNEL_FAILED);
  EXPECT_EQ(uint32_t(result.code), 0u);
  EXPECT_EQ(result.kind, 10);
  // The failure still carries a channel number, but no user list exists under it.
  EXPECT_EQ(server.GetChannelUsers(r.channel), nullptr);
  EXPECT_TRUE(host.Has(STATUS_CONNECTION, MSG_CHANNEL_FAILED, 1));
}

TEST_F(ServerTest, LeavingNotifiesBuddies) {
  server.SetUserGetBuddyCallback(OnBuddies);
  auto a = Connect();
  auto b = Connect();
  ASSERT_EQ(Login(*a), 1u);
  ASSERT_EQ(Login(*b), 2u);
  // Filled after both logins, so until now the callback had no buddies to report. 2 is logged in
  // and 40 is not, so there is one user to notify.
  host.buddies[1] = {2, 40};
  a->Send(MSG_LEAVE, 0, 1, 0);
  Received r;
  ASSERT_TRUE(b->Next(r));
  EXPECT_EQ(r.id, MSG_LEAVE);
  EXPECT_EQ(r.sender, 1u);
  EXPECT_TRUE(a->ClosedByServer());
  EXPECT_TRUE(host.Has(MSG_LEAVE, 0, 1));
}

TEST_F(ServerTest, PingsBothWays) {
  auto a = Connect();
  auto b = Connect();
  ASSERT_EQ(Login(*a), 1u);
  ASSERT_EQ(Login(*b), 2u);
  ASSERT_TRUE(server.PingUser(2));
  Received r;
  ASSERT_TRUE(b->Next(r));
  EXPECT_EQ(r.id, MSG_SERVER_PING);
  EXPECT_EQ(r.recipient, 2u);
  EXPECT_EQ(r.payload.size(), 4u);
  EXPECT_TRUE(a->Silent(50));
  b->Send(*r.packet);  // the client's echo
  // The echo is reported with user 0, not with 2.
  ASSERT_TRUE(PumpUntil([&] { return host.Has(MSG_SERVER_PING, 0, 0); }));
  // Pumping stops as soon as the ping's status is there, and nothing else is going on, so the
  // newest event is the right one.
  EXPECT_GE(host.events.back().v1, 0);
  EXPECT_LT(host.events.back().v1, 3000);
}

TEST_F(ServerTest, AtTheLimitConnectionsWaitUntilAPlaceIsFree) {
  constexpr uint32_t kLimit = 10;
  // Set on the running server: the limit applies to connections taken from now on.
  server.SetMaxUserCount(kLimit);
  std::unique_ptr<RawClient> in[kLimit];
  for (uint32_t i = 0; i < kLimit; ++i) {
    in[i] = Connect();
    ASSERT_EQ(Login(*in[i]), i + 1);
  }
  EXPECT_TRUE(server.IsUserOver());
  // The eleventh is connected by the system but not taken by the server.
  RawClient waiting(server.GetPort());
  // The system completes the handshake from the listen backlog, so connect succeeds before the
  // server accepts. The helper Connect would fail here, as it expects a welcome at once.
  ASSERT_TRUE(waiting.ok());
  EXPECT_TRUE(waiting.Silent(300));
  EXPECT_EQ(server.GetPendingRegistry().GetNbUsers(), 0u);
  // in[3] is the fourth to log in, hence id 4. Its logout takes the count from 10 to 9 and lets
  // the waiting connection in.
  in[3]->Send(MSG_LOGOUT, 0, 4, 0);
  Received r;
  ASSERT_TRUE(waiting.Next(r));
  EXPECT_EQ(r.id, MSG_WELCOME);
  // The newcomer gets 11: the freed place is reused, but id 4 is not.
  EXPECT_EQ(Login(waiting), kLimit + 1);
  EXPECT_EQ(server.GetNbUsers(), kLimit);
}

TEST_F(ServerTest, ConnectionsThatDoNotLogInLeaveTheirPlaceAtTheDeadline) {
  // Two connections that have not logged in already fill this limit, so pending ones count towards
  // it.
  server.SetMaxUserCount(2);
  server.SetLoginTimeout(500);
  auto idle1 = Connect();  // pending 1
  auto idle2 = Connect();  // pending 2
  RawClient waiting(server.GetPort());
  ASSERT_TRUE(waiting.ok());
  EXPECT_TRUE(waiting.Silent(100));  // no place yet
  for (RawClient* idle : {idle1.get(), idle2.get()}) {
    std::vector<uint16_t> seen;
    EXPECT_TRUE(idle->ClosedByServer(&seen));
    EXPECT_EQ(seen, std::vector<uint16_t>{MSG_DISCONNECT});
  }
  EXPECT_TRUE(host.Has(STATUS_CONNECTION, REASON_READ_FAILED, 1));
  EXPECT_TRUE(host.Has(STATUS_CONNECTION, REASON_READ_FAILED, 2));
  Received r;
  ASSERT_TRUE(waiting.Next(r));
  EXPECT_EQ(r.id, MSG_WELCOME);
  // User ids are counted apart from pending ids. Two connections were dropped before this one, and
  // still it is the first user.
  ASSERT_EQ(Login(waiting), 1u);
  // Logged in in time: the deadline no longer applies.
  PumpFor(600);
  // 600 ms have passed since the login, more than the 500 ms allowed for it.
  EXPECT_EQ(server.GetNbUsers(), 1u);
  EXPECT_EQ(server.GetNbPending(), 0u);
  // 3 is the pending id this connection had before its login.
  EXPECT_FALSE(host.Has(STATUS_CONNECTION, REASON_READ_FAILED, 3));
}

TEST_F(ServerTest, APendingConnectionThatKeepsPingingStillMeetsTheDeadline) {
  server.SetLoginTimeout(300);
  // Made without Connect, so the welcome stays unread until the reader thread swallows it with the
  // echoes.
  RawClient flooder(server.GetPort());
  ASSERT_TRUE(flooder.ok());
  ASSERT_TRUE(PumpUntil([&] { return server.GetNbPending() == 1; }));
  // Frames wait on every pass: the peer writes pings and reads the echoes
  // faster than the server handles them.
  const Bytes ping = FrameBytes(CTCPMsgPacket(MSG_PING, 0, 0, 0, "AAAA", 4));
  Bytes flood;
  for (int i = 0; i < 20000; ++i) flood.insert(flood.end(), ping.begin(), ping.end());
  // The threads use the bare descriptor, because RawClient's reading methods pump the reactor, and
  // that has to stay on the test's thread.
  const int fd = flooder.Fd();
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    // Each round sends 20,000 pings of 18 bytes, 360,000 bytes. The loop ends when the server has
    // closed the connection, and MSG_NOSIGNAL turns the broken pipe into an error return instead
    // of a signal.
    while (!stop && ::send(fd, flood.data(), flood.size(), MSG_NOSIGNAL) > 0) {
    }
  });
  std::thread reader([&] {
    std::vector<uint8_t> sink(1 << 20);
    while (!stop && ::recv(fd, sink.data(), sink.size(), 0) > 0) {
    }
  });
  const auto start = Clock::now();
  const bool dropped = PumpUntil([&] { return server.GetNbPending() == 0; }, 3000);
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
  // The flag goes first, then the shutdown wakes a thread blocked in send or recv. The descriptor
  // is closed by the client's destructor, after both joins, so no thread can touch a reused
  // number.
  stop = true;
  ::shutdown(fd, SHUT_RDWR);
  writer.join();
  reader.join();
  EXPECT_TRUE(dropped);
  // Leaves wide room above the 300 ms deadline for a slow machine, yet fails if the pings keep
  // putting the deadline off.
  EXPECT_LT(waited, 1500);
  EXPECT_TRUE(host.Has(STATUS_CONNECTION, REASON_READ_FAILED, 1));
}

TEST_F(ServerTest, StopWarnsLoggedInUsersOnly) {
  auto a = Connect();
  ASSERT_EQ(Login(*a), 1u);
  auto p = Connect();
  server.Stop();
  EXPECT_FALSE(server.IsStarted());
  EXPECT_EQ(server.GetPort(), -1);
  std::vector<uint16_t> seenA, seenP;
  EXPECT_TRUE(a->ClosedByServer(&seenA));
  EXPECT_TRUE(p->ClosedByServer(&seenP));
  EXPECT_EQ(seenA, std::vector<uint16_t>{MSG_SERVER_CLOSING});
  // The pending connection is closed without a notice.
  EXPECT_TRUE(seenP.empty());
  EXPECT_EQ(server.GetNbUsers(), 0u);
  // A stopped server can listen again; a second start without a stop is refused.
  EXPECT_TRUE(server.StartListening(0));
  EXPECT_FALSE(server.StartListening(0));  // already listening
}

TEST_F(ServerTest, AClosedConnectionStillDeliversWhatWasQueued) {
  auto a = Connect();
  ASSERT_EQ(Login(*a), 1u);
  // The peer reads nothing for now: the backlog fills the system's buffers
  // and waits in the server's queue.
  const Bytes big(1u << 20, 0x44);
  const CTCPMsgPacket text(MSG_TEXT, 0, 0, 1, big.data(), uint32_t(big.size()));
  constexpr int kBacklog = 6;
  // 6 MiB stay below the 8 MiB queue limit, so each call must succeed although the peer reads
  // nothing.
  for (int i = 0; i < kBacklog; ++i) ASSERT_TRUE(server.SendMessageToUser(1, text));
  // A frame the server has not read yet when it closes the connection.
  a->Send(MSG_PING, 0, 1, 0, {1, 2, 3, 4});
  // The count is shared by the whole process, and sockets of earlier tests may still be in it, so
  // the checks compare with this starting value.
  const int lingering = CAsyncSocket::GetLingeringCount();
  // The ping just sent is still unread, as nothing has pumped since. Closing a TCP socket with
  // unread input normally makes the system send a reset, which can cost the peer data it has not
  // read yet. The connection therefore has to linger until the backlog is out.
  ASSERT_TRUE(server.DisconnectUser(1, 1));
  EXPECT_EQ(CAsyncSocket::GetLingeringCount(), lingering + 1);
  std::vector<uint16_t> seen;
  EXPECT_TRUE(a->ClosedByServer(&seen, 10000));
  std::vector<uint16_t> expected(kBacklog, MSG_TEXT);
  // The notice is queued behind the backlog and so must arrive last.
  expected.push_back(MSG_DISCONNECT);
  EXPECT_EQ(seen, expected);
  // Less than the starting value is fine too: older lingering sockets may finish in the meantime.
  EXPECT_TRUE(PumpUntil([&] { return CAsyncSocket::GetLingeringCount() <= lingering; }));
}

TEST_F(ServerTest, DisconnectUserWithNotice) {
  auto a = Connect();
  ASSERT_EQ(Login(*a), 1u);
  EXPECT_TRUE(server.DisconnectUser(1, 1));
  // The first call has already removed the user, so there is nobody left to disconnect.
  EXPECT_FALSE(server.DisconnectUser(1, 1));
  std::vector<uint16_t> seen;
  EXPECT_TRUE(a->ClosedByServer(&seen));
  EXPECT_EQ(seen, std::vector<uint16_t>{MSG_DISCONNECT});
  EXPECT_TRUE(host.Has(STATUS_CONNECTION, REASON_DISCONNECTED_BY_HOST, 1));
}

TEST_F(ServerTest, AUserWhoseQueueOverflowsIsRemoved) {
  auto a = Connect();
  auto reader = Connect();
  ASSERT_EQ(Login(*a), 1u);  // never reads again
  ASSERT_EQ(Login(*reader), 2u);
  const Bytes big(1u << 20, 0x33);
  // Each packet carries 1 MiB, so the number of accepted sends is roughly the MiB that the queue
  // and the system's buffers took.
  CTCPMsgPacket packet(MSG_TEXT, 0, 0, 1, big.data(), uint32_t(big.size()));
  int written = 0;
  while (written < 64 && server.SendMessageToUser(1, packet)) ++written;
  EXPECT_GE(written, 8);  // the 8 MiB queue and the system's buffers
  // The loop must have ended on a refused send and not on its own bound.
  EXPECT_LT(written, 64);
  EXPECT_FALSE(server.GetUsersPtr()->count(1));
  EXPECT_TRUE(host.Has(STATUS_CONNECTION, REASON_SEND_FAILED, 1));
  // Broadcasts go on to the others.
  CTCPMsgPacket hello(MSG_TEXT, 0, 0, 0, "h\0", 2);
  TCPIdList delivered;
  // The result counts the users reached: just user 2, as user 1 was removed by the overflow.
  EXPECT_EQ(server.SendMessageToAllUsers(hello, &delivered, nullptr), 1);
  EXPECT_EQ(delivered, TCPIdList{2});
  Received r;
  EXPECT_TRUE(reader->NextOf(MSG_TEXT, r));
}

// ---- files

class FileServerTest : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    char pattern[] = "/tmp/tcp_files_XXXXXX";
    root = mkdtemp(pattern);
    std::filesystem::create_directories(root + "/served/sub");
    // Sizes around the 4096-byte chunk: empty, a single byte, exactly one chunk, one byte over,
    // and 1 MiB, which makes 256 full chunks.
    for (size_t size : {size_t(0), size_t(1), size_t(4096), size_t(4097), size_t(1) << 20}) {
      std::ofstream out(root + "/served/sub/f" + std::to_string(size), std::ios::binary);
      for (size_t i = 0; i < size; ++i) out.put(static_cast<char>(i * 7));
    }
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // link is made. It lies beside the served folder, not in it.
    std::ofstream(root + "/secret") << "outside";
    std::filesystem::create_symlink(root + "/secret", root + "/served/link");
    const std::string folder = root + "/served";
    // Widening char by char is right for ASCII paths, which this one is.
    server.SetFileFolder(std::u16string(folder.begin(), folder.end()).c_str());
  }
  void TearDown() override { std::filesystem::remove_all(root); }

  // Writes each char as a 16-bit unit, low byte first, and ends with a zero unit: "f1" becomes
  // 'f', 0, '1', 0, 0, 0. This holds for ASCII paths.
  static Bytes PathPayload(const std::string& path) {
    Bytes b;
    for (char ch : path) {
      b.push_back(static_cast<uint8_t>(ch));
      b.push_back(0);
    }
    b.push_back(0);
    b.push_back(0);
    return b;
  }

  // Downloads: the announced size and the chunk sizes; the bytes in `data`.
  uint32_t Download(RawClient& c, const std::string& path, std::vector<size_t>* chunks, Bytes* data) {
    c.Send(MSG_FILE_REQUEST, 0, 1, 0, PathPayload(path));
    Received r;
    // UINT32_MAX marks a failed exchange, since 0 is a regular answer.
    if (!c.Next(r) || r.id != MSG_FILE_SIZE) return UINT32_MAX;
    const uint32_t size = r.packet->GetTagValueU32();
    // Size 0 is the answer for an empty file and for a refused path alike, and no chunks are asked
    // for after it.
    if (!size) return 0;
    for (;;) {
      // One request brings one chunk. A file of 4097 bytes takes three: 4096 bytes, 1 byte, then
      // the end.
      c.Send(MSG_FILE_NEXT, 0, 1, 0);
      if (!c.Next(r)) return UINT32_MAX;
      if (r.id == MSG_FILE_END) break;
      EXPECT_EQ(r.id, MSG_FILE_DATA);
      chunks->push_back(r.payload.size());
      data->insert(data->end(), r.payload.begin(), r.payload.end());
    }
    return size;
  }

  std::string root;
};

TEST_F(FileServerTest, ServesFilesInChunks) {
  auto a = Connect();
  ASSERT_EQ(Login(*a), 1u);
  struct Case {
    size_t size;
    std::vector<size_t> chunks;
  } cases[] = {{0, {}}, {1, {1}}, {4096, {4096}}, {4097, {4096, 1}}, {1u << 20, std::vector<size_t>(256, 4096)}};
  for (const Case& k : cases) {
    std::vector<size_t> chunks;
    Bytes data;
    EXPECT_EQ(Download(*a, "sub/f" + std::to_string(k.size), &chunks, &data), k.size);
    EXPECT_EQ(chunks, k.chunks) << k.size;
    ASSERT_EQ(data.size(), k.size);
    // The same formula wrote the file; the cast keeps the low eight bits, so byte 37 is 259 - 256
    // = 3.
    for (size_t i = 0; i < k.size; ++i) ASSERT_EQ(data[i], static_cast<uint8_t>(i * 7));
  }
  // Backslashes separate pieces too.
  std::vector<size_t> chunks;
  Bytes data;
  EXPECT_EQ(Download(*a, "sub\\f1", &chunks, &data), 1u);
}

TEST_F(FileServerTest, RefusesMissingAndOutsidePaths) {
  auto a = Connect();
  ASSERT_EQ(Login(*a), 1u);
  const std::string outside = root + "/secret";
  // Besides the missing name: a climb out of the folder, one hidden behind a real subfolder, an
  // absolute path, a link leading outside, a directory and an empty path. Each must get size 0.
  for (const std::string& path : {std::string("missing"), std::string("../secret"), std::string("sub/../../secret"),
                                  outside, std::string("link"), std::string("sub"), std::string("")}) {
    std::vector<size_t> chunks;
    Bytes data;
    EXPECT_EQ(Download(*a, path, &chunks, &data), 0u) << path;
  }
  // A next without a request ends at once.
  a->Send(MSG_FILE_NEXT, 0, 1, 0);
  Received r;
  ASSERT_TRUE(a->Next(r));
  EXPECT_EQ(r.id, MSG_FILE_END);
}

}  // namespace

// Rebuilds the packet it is given (a new, larger buffer) with the sender left
// 0, and leaves the message to the server.
extern "C" uint8_t RebuildPacket(CWnd*, uint16_t id, uint32_t channel, uint32_t, uint32_t recipient,
                                 CTCPMsgPacket* packet, uint8_t*, uint32_t, uint32_t*) {
  const Bytes text(4096, 'x');
  *packet = CTCPMsgPacket(id, channel, 0, recipient, text.data(), uint32_t(text.size()));
  // 0 lets the server go on, now with the rebuilt packet.
  return 0;
}

TEST_F(ServerTest, RelaysAPacketTheParseCallbackRebuilt) {
  auto a = Connect();
  auto b = Connect();
  ASSERT_EQ(Login(*a), 1u);
  ASSERT_EQ(Login(*b), 2u);
  // Set after the logins, because the callback rewrites every message it sees, whatever its id.
  server.SetMsgParseCallback(RebuildPacket);
  a->Send(MSG_TEXT, 0, 1, 2, {'h', 0, 0, 0});
  Received r;
  ASSERT_TRUE(b->Next(r));
  EXPECT_EQ(r.id, MSG_TEXT);
  // The rebuilt packet had sender 0, so the connection's id must be filled in after the callback
  // and not just before it.
  EXPECT_EQ(r.sender, 1u);
  // The 4 bytes sent have become the callback's 4096, so the relay uses the new buffer and its
  // length.
  EXPECT_EQ(r.payload.size(), 4096u);
}

/*
 * Drives the TCP client over loopback, against a real server or, where exact frames matter,
 * against a socket the test writes by hand. The callbacks get a Peer as their context pointer and
 * record statuses, parsed messages and file sizes in it. A test sends a request, then pumps events
 * until that record or the client's state shows the outcome. The base fixture starts the server
 * and sets the callbacks before a connection is opened; the derived ones add a served folder or a
 * scripted far end. Downloads land in the current folder, so the tests that use them switch to a
 * temporary one first.
 */
#include "tcp_client.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tcp_msg_packet.h"
#include "tcp_server.h"
#include "tcp_server_support.h"

namespace {

using namespace tcp_test;
namespace fs = std::filesystem;

// One status report. The meaning of v1 and v2 depends on the kind: for MSG_FILE_SIZE, v1 is above
// zero once a chunk has come, and both equal the file size at the end.
struct Event {
  uint16_t kind;
  uint32_t code, channel, user;
  int v1, v2;
};

struct Seen {
  uint16_t id;
  uint32_t channel, sender, recipient;
  std::u16string text;
};

// One endpoint's host: what it saw, and what its parse callback takes.
struct Peer {
  std::vector<Event> events;
  std::vector<Seen> parsed;
  std::vector<uint16_t> swallow;  // ids the parse callback handles itself
  bool accept = true;             // the server's user check
  int notices = 0;
  std::vector<uintmax_t> finalSizesAtChunk;  // size of the download file at each chunk
  uintmax_t finalSizeAtNotice = 0;
  bool rebuildReply = false;           // the parse callback rebuilds a login reply for id 33
  CTCPClient* reopenOnClosed = nullptr;  // reconnected from the status of MSG_LOGIN_CLOSED
  unsigned reopenPort = 0;
  // At the first MSG_TEXT this peer parses, `poke` writes `pokeFrame`; `watch`
  // notes how many messages `watched` had parsed when it parses one itself.
  CAsyncSocket* poke = nullptr;
  Bytes pokeFrame;
  Peer* watched = nullptr;
  // Minus one means not noted yet, because 0 would be a possible count.
  long watchedAt = -1;

  bool Has(uint16_t kind, uint32_t code) const { return Count(kind, code) > 0; }
  int Count(uint16_t kind, uint32_t code) const {
    int n = 0;
    for (const Event& e : events) n += e.kind == kind && e.code == code;
    return n;
  }
};

// Undoes the cast made when the context was set. It holds only for contexts that really are a
// Peer, as the fixture arranges for the server and both clients.
Peer* PeerOf(CWnd* context) { return reinterpret_cast<Peer*>(context); }

// No temporary download file is left in the current folder.
bool NoTemporaryFiles() {
  for (const auto& entry : fs::directory_iterator(fs::current_path())) {
    const std::string name = entry.path().filename().string();
    // Searching backwards from position 0 matches at the start of the name only. The final file
    // itself is exempt; the same name with something appended counts as a leftover.
    if (name != "test_client.txt" && name.rfind("test_client.txt", 0) == 0) return false;
  }
  return true;
}

// Runs a test in a folder of its own (downloads land in the current folder).
struct TempFolder {
  TempFolder() {
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable array and
    // not a literal.
    char pattern[] = "/tmp/tcp_client_XXXXXX";
    root = mkdtemp(pattern);
    previous = fs::current_path();
    fs::current_path(root);
  }
  ~TempFolder() {
    // Goes back before deleting, so that the process is not left in a removed folder.
    fs::current_path(previous);
    fs::remove_all(root);
  }
  std::string root;
  fs::path previous;
};

uintmax_t FileSize(const char* path) {
  std::error_code ec;
  const uintmax_t n = fs::file_size(path, ec);
  // A missing file gives the largest value, which no expected size equals, instead of an
  // exception.
  return ec ? uintmax_t(-1) : n;
}

extern "C" int ClientOnStatus(CWnd* context, uint16_t kind, uint32_t code, uint32_t channel, uint32_t user, int v1, int v2,
                        int, const void*, uint32_t) {
  Peer* peer = PeerOf(context);
  peer->events.push_back({kind, code, channel, user, v1, v2});
  // Samples the file under its final name while chunks arrive. The test later checks that it was
  // still the old one each time.
  if (kind == MSG_FILE_SIZE && v1 > 0) peer->finalSizesAtChunk.push_back(FileSize("test_client.txt"));
  if (kind == MSG_LOGIN_CLOSED && peer->reopenOnClosed) {
    // This reconnects the client from inside its own status callback, while it is still handling
    // the message that ended the login.
    EXPECT_TRUE(peer->reopenOnClosed->OpenConnection(u"127.0.0.1", peer->reopenPort));
  }
  return 0;
}

extern "C" uint8_t ClientOnParse(CWnd* context, uint16_t id, uint32_t channel, uint32_t sender, uint32_t recipient,
                           CTCPMsgPacket* packet, uint8_t* payload, uint32_t length, uint32_t*) {
  Peer* peer = PeerOf(context);
  // The replacement happens after `payload` was passed in. The loop below reads `payload` only for
  // MSG_TEXT, so nothing here touches the old bytes once the packet has been assigned.
  if (peer->rebuildReply && id == MSG_LOGIN_REPLY) {
    CTCPMsgPacket rebuilt;
    rebuilt.SetUserInfo(MSG_LOGIN_REPLY, 0, 0, 0, 0, 0, 33, 0, 0, 0, nullptr, u"kim",
                        u"a token longer than the one it replaces", u"Kim", nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr);
    *packet = rebuilt;
  }
  std::u16string text;
  // Each unit is put together from two bytes, low byte first, which needs no alignment of the
  // payload. The bound i + 1 < length ignores an odd last byte, and a zero unit ends the text.
  for (uint32_t i = 0; id == MSG_TEXT && i + 1 < length; i += 2) {
    const char16_t unit = static_cast<char16_t>(payload[i] | payload[i + 1] << 8);
    if (!unit) break;
    text.push_back(unit);
  }
  // Recorded before the swallow check, so messages that the callback keeps for itself are counted
  // too. Tests wait on this list.
  peer->parsed.push_back({id, channel, sender, recipient, text});
  if (id == MSG_TEXT && peer->poke) {
    peer->poke->Send(peer->pokeFrame.data(), int(peer->pokeFrame.size()));
    // Cleared after one use, so a flood of texts triggers a single extra frame.
    peer->poke = nullptr;
  }
  if (peer->watched && peer->watchedAt < 0) peer->watchedAt = long(peer->watched->parsed.size());
  // Returning 1 tells the client that the host has dealt with the message, and the client then
  // skips its own handling; 0 lets it go on.
  for (uint16_t s : peer->swallow)
    if (s == id) return 1;
  return 0;
}

extern "C" uint8_t ClientOnUserCheck(CWnd* context, const char16_t*, const char16_t*, const char16_t*, user_info_s*,
                               uint32_t*) {
  return PeerOf(context)->accept ? 1 : 0;
}

extern "C" void ClientOnNotice(CWnd* context, const char16_t* text) {
  Peer* peer = PeerOf(context);
  EXPECT_EQ(std::u16string(text), u"IDS_FILE_DOWNLOADED_SUCCESSFULLY");
  ++peer->notices;
  // Taken at the moment of the notice, to prove that the complete file is already in place when
  // the host hears of it.
  peer->finalSizeAtNotice = FileSize("test_client.txt");
}

class ClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.SetCallbackWndPtr(reinterpret_cast<CWnd*>(&serverHost));
    server.SetRunningStatusCallback(ClientOnStatus);
    server.SetUserCheckCallback(ClientOnUserCheck);
    // Port 0 lets the system choose a free port, which Login reads back with GetPort. The server
    // gets no parse callback, so it handles every message itself.
    ASSERT_TRUE(server.StartListening(0));
    for (int i = 0; i < 2; ++i) {
      client[i].SetCallbackWndPtr(reinterpret_cast<CWnd*>(&peer[i]));
      client[i].SetRunningStatusCallback(ClientOnStatus);
      client[i].SetMsgParseCallback(ClientOnParse);
      client[i].SetNoticeFunction(ClientOnNotice);
    }
  }

  // Connects and logs in; the id the server gave.
  uint32_t Login(int i) {
    // Returns 0 when no connection can be made, the same value a refused login gives below.
    if (!client[i].OpenConnection(u"127.0.0.1", unsigned(server.GetPort()))) return 0;
    EXPECT_EQ(client[i].SendLoginInfoToServer(0, 0, 0, 0, nullptr, u"kim", u"pw", 0), 1);
    // A refusal closes the connection without logging in, so the wait has to end on either
    // outcome. Without the second condition a refused login would run into the timeout.
    PumpUntil([&] { return client[i].IsLogined() || !client[i].IsConnected(); });
    return client[i].GetMyId();
  }

  // Members are destroyed in reverse order: the clients go first, then the server, and the peers
  // last. A callback made during that shutdown therefore still finds its Peer.
  Peer serverHost, peer[2];
  CTCPServer server;
  CTCPClient client[2];
};

TEST_F(ClientTest, LoginAcceptedOrRefused) {
  EXPECT_EQ(Login(0), 1u);
  EXPECT_TRUE(peer[0].Has(MSG_LOGIN_REPLY, 0));
  const user_info_s& info = client[0].GetUserInfo();
  ASSERT_NE(static_cast<char16_t*>(info.text3), nullptr);
  EXPECT_NE(std::u16string(info.text3), u"pw");  // the login token
  std::u16string address;
  unsigned port = 0;
  EXPECT_EQ(client[0].GetIpAndPort(address, port), 1);
  EXPECT_EQ(address, u"127.0.0.1");
  EXPECT_GT(port, 0u);

  // The user check reads this flag at each login, so client 0 stays logged in and just the next
  // attempt is refused.
  serverHost.accept = false;
  EXPECT_EQ(Login(1), 0u);
  EXPECT_FALSE(client[1].IsConnected());
  EXPECT_FALSE(client[1].IsLogined());
  // A refusal reaches the client as a disconnection, not as a login reply with an error code.
  EXPECT_TRUE(peer[1].Has(STATUS_CONNECTION, REASON_DISCONNECTED));
  EXPECT_FALSE(peer[1].Has(MSG_LOGIN_REPLY, 0));
}

TEST_F(ClientTest, ParseCallbackTakingTheReplyKeepsTheClientLoggedOut) {
  peer[0].swallow = {MSG_LOGIN_REPLY};
  ASSERT_TRUE(client[0].OpenConnection(u"127.0.0.1", unsigned(server.GetPort())));
  client[0].SendLoginInfoToServer(0, 0, 0, 0, nullptr, u"kim", u"pw", 0);
  // A login that does not happen cannot be waited for. The names list comes after the reply, so
  // once it has been parsed the client is past the point where it would have logged in.
  ASSERT_TRUE(PumpUntil([&] {
    for (const Seen& s : peer[0].parsed)
      if (s.id == MSG_USER_NAMES_LIST) return true;
    return false;
  }));
  EXPECT_TRUE(client[0].IsConnected());
  EXPECT_FALSE(client[0].IsLogined());
  EXPECT_EQ(client[0].GetMyId(), 0u);
  // The callback took the reply, so the client does not report it as a status either.
  EXPECT_TRUE(peer[0].events.empty());
}

TEST_F(ClientTest, NotConnected) {
  CTCPMsgPacket ping(MSG_PING, 0, 0, 0);
  EXPECT_EQ(client[0].SendMessageToServer(ping), 0);
  EXPECT_EQ(client[0].PingServer(), 0);
  EXPECT_EQ(client[0].RequestServerFile(u"x"), 0);
  std::u16string address;
  unsigned port = 0;
  EXPECT_EQ(client[0].GetIpAndPort(address, port), 0);
  // Nobody listens there: 0 and no event.
  CTCPServer other;
  ASSERT_TRUE(other.StartListening(0));
  // Taking a port from the system and giving it up again yields one on which nothing listens.
  const unsigned closed = unsigned(other.GetPort());
  other.Stop();
  EXPECT_EQ(client[0].OpenConnection(u"127.0.0.1", closed), 0);
  EXPECT_EQ(client[0].OpenConnection(nullptr, closed), 0);
  EXPECT_FALSE(client[0].IsConnected());
  EXPECT_TRUE(peer[0].events.empty());
  ASSERT_EQ(Login(0), 1u);
  // A packet or text that cannot be sent is turned down with 0 and the connection stays open. A
  // failed write is different: it closes the connection.
  EXPECT_EQ(client[0].SendMessageToServer(CTCPMsgPacket()), 0);  // no tag
  EXPECT_EQ(client[0].SendTextMsgToServer(MSG_TEXT, 0, 1, nullptr), 0);
  EXPECT_TRUE(client[0].IsConnected());
}

TEST_F(ClientTest, ReconnectingLogsOutFirst) {
  ASSERT_EQ(Login(0), 1u);
  // Opening while connected closes the old connection first, with the same logout event as
  // CloseConnection, and the new connection starts without a login or an id.
  ASSERT_TRUE(client[0].OpenConnection(u"127.0.0.1", unsigned(server.GetPort())));
  EXPECT_TRUE(peer[0].Has(STATUS_CONNECTION, REASON_LOGOUT));
  EXPECT_TRUE(client[0].IsConnected());
  EXPECT_FALSE(client[0].IsLogined());
  EXPECT_EQ(client[0].GetMyId(), 0u);
  // The new connection has not logged in, so the server's user count falls to 0 once it has
  // handled the logout.
  EXPECT_TRUE(PumpUntil([&] { return serverHost.Has(MSG_LOGOUT, 0) && server.GetNbUsers() == 0; }));
  client[0].CloseConnection();
  // One event came from reconnecting and one from this close. The second connection was never
  // logged in, yet closing it reports a logout as well.
  EXPECT_EQ(peer[0].Count(STATUS_CONNECTION, REASON_LOGOUT), 2);
  client[0].CloseConnection();  // not connected: no second event
  EXPECT_EQ(peer[0].Count(STATUS_CONNECTION, REASON_LOGOUT), 2);
}

TEST_F(ClientTest, PingsBothWays) {
  ASSERT_EQ(Login(0), 1u);
  ASSERT_EQ(client[0].PingServer(), 1);
  ASSERT_TRUE(PumpUntil([&] { return peer[0].Has(STATUS_CONNECTION, MSG_PING); }));
  // Nothing else was asked for, so the ping status is the last event; its v1 has to lie from 0 to
  // 2999.
  EXPECT_GE(peer[0].events.back().v1, 0);
  EXPECT_LT(peer[0].events.back().v1, 3000);
  // The client answers this ping by itself, and both sides report it: the client when it arrives,
  // the server when the echo returns.
  ASSERT_TRUE(server.PingUser(1));
  ASSERT_TRUE(PumpUntil([&] { return serverHost.Has(MSG_SERVER_PING, 0); }));  // the echo came back
  EXPECT_TRUE(peer[0].Has(STATUS_CONNECTION, MSG_SERVER_PING));
  EXPECT_TRUE(client[0].IsLogined());
}

TEST_F(ClientTest, TextsReachTheOtherClientWithTheSender) {
  ASSERT_EQ(Login(0), 1u);
  ASSERT_EQ(Login(1), 2u);
  ASSERT_EQ(client[0].SendTextMsgToServer(MSG_TEXT, 0, 2, u"hello"), 1);
  ASSERT_EQ(client[0].SendTextMsgToServer(MSG_TEXT, 0, 2, u"again"), 1);
  std::vector<Seen> texts;
  ASSERT_TRUE(PumpUntil([&] {
    // Each poll collects the texts anew from the whole list; keeping the earlier ones would count
    // them twice.
    texts.clear();
    for (const Seen& s : peer[1].parsed)
      if (s.id == MSG_TEXT) texts.push_back(s);
    return texts.size() == 2;
  }));
  EXPECT_EQ(texts[0].text, u"hello");
  EXPECT_EQ(texts[1].text, u"again");
  for (const Seen& s : texts) {
    // The sending call names the recipient but no sender, so the 1 comes from the id given at
    // login.
    EXPECT_EQ(s.sender, 1u);
    EXPECT_EQ(s.recipient, 2u);
  }
}

TEST_F(ClientTest, ChannelsOpenJoinAndClose) {
  ASSERT_EQ(Login(0), 1u);
  ASSERT_EQ(Login(1), 2u);
  TCPIdList ids = {1, 2};
  // Just the first client asks. The second one learns its channel from the message the server
  // sends it, so the wait covers both.
  ASSERT_EQ(client[0].SendCmdOpenChannel(0, &ids), 1);
  ASSERT_TRUE(PumpUntil([&] { return client[0].GetMyChannel() && client[1].GetMyChannel(); }));
  const uint32_t channel = client[0].GetMyChannel();
  EXPECT_EQ(client[1].GetMyChannel(), channel);
  EXPECT_TRUE(peer[0].Has(MSG_CHANNEL_JOINED, 2));  // the open result: two members
  for (Peer& p : peer) EXPECT_TRUE(p.Has(MSG_CHANNEL_JOINED, 0));
  // The second client closes the channel, so the first one can hear of it only through the server.
  ASSERT_EQ(client[1].SendMessageToServer(CTCPMsgPacket(MSG_CLOSE_CHANNEL, channel, 2, 0)), 1);
  ASSERT_TRUE(PumpUntil([&] { return peer[0].Has(MSG_CHANNEL_CLOSED, 0); }));
  EXPECT_EQ(client[0].GetMyChannel(), 0u);
  // Null means that the channel is gone; a channel that exists without members has an empty list
  // instead.
  EXPECT_EQ(server.GetChannelUsers(channel), nullptr);
}

TEST_F(ClientTest, ServerStopReachesTheClientAsReason3) {
  ASSERT_EQ(Login(0), 1u);
  server.Stop();
  ASSERT_TRUE(PumpUntil([&] { return !client[0].IsConnected(); }));
  // The server announces its stop before the connection ends. The client reports that reason, and
  // the end of the stream must not add a read failure.
  EXPECT_TRUE(peer[0].Has(STATUS_CONNECTION, REASON_SERVER_CLOSING));
  EXPECT_EQ(peer[0].Count(STATUS_CONNECTION, REASON_READ_FAILED), 0);
  EXPECT_FALSE(client[0].IsLogined());
  EXPECT_EQ(client[0].GetMyId(), 0u);
}

TEST_F(ClientTest, AServerGoneWithoutNoticeIsAReadFailure) {
  // A bare listener takes the server's place because it sends no closing message, so the client
  // sees the stream end in the middle of a frame.
  CAsyncSocket listener;
  ASSERT_TRUE(listener.Create(0));
  ASSERT_TRUE(listener.Listen());
  ASSERT_TRUE(client[0].OpenConnection(u"127.0.0.1", listener.GetPort()));
  CAsyncSocket accepted;
  ASSERT_TRUE(PumpUntil([&] { return listener.Accept(accepted) != 0; }));
  // Half a frame, then the end of the stream.
  const uint8_t cut[] = {0x3f, 0x00};
  accepted.Send(cut, sizeof(cut));
  accepted.Close();
  ASSERT_TRUE(PumpUntil([&] { return !client[0].IsConnected(); }));
  EXPECT_TRUE(peer[0].Has(STATUS_CONNECTION, REASON_READ_FAILED));
}

class ClientFileTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    char pattern[] = "/tmp/tcp_client_XXXXXX";
    root = mkdtemp(pattern);
    fs::create_directories(root + "/served/sub");
    fs::create_directories(root + "/work");
    // The sizes lie around the 4096-byte chunk: nothing, one byte, exactly one chunk, one byte
    // more, and many chunks.
    for (size_t size : {size_t(0), size_t(1), size_t(4096), size_t(4097), size_t(1) << 20}) {
      std::ofstream out(root + "/served/sub/f" + std::to_string(size), std::ios::binary);
      // Byte i is i * 7 cut to eight bits, so the contents can be checked from the position alone.
      // Byte 100, for example, is 700 - 512 = 188.
      for (size_t i = 0; i < size; ++i) out.put(static_cast<char>(i * 7));
    }
    // Lies beside the served folder, one level above what a client may fetch.
    std::ofstream(root + "/secret") << "outside";
    const std::string folder = root + "/served";
    // Widening char by char is enough here because the path is plain ASCII.
    server.SetFileFolder(std::u16string(folder.begin(), folder.end()).c_str());
    previous = fs::current_path();
    fs::current_path(root + "/work");
  }
  void TearDown() override {
    fs::current_path(previous);
    fs::remove_all(root);
  }

  static std::string Contents(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    // A file that cannot be opened reads as an empty string, so a missing file fails the
    // comparison with "old".
    s << in.rdbuf();
    return s.str();
  }

  std::string root;
  fs::path previous;
};

TEST_F(ClientFileTest, DownloadsAppearOnlyWhenComplete) {
  ASSERT_EQ(Login(0), 1u);
  struct Case {
    size_t size;
    // 4097 bytes travel as 4096 + 1, which makes 2 chunks, and 1 MiB is 256 chunks of 4096.
    int chunks;
  } cases[] = {{0, 0}, {1, 1}, {4096, 1}, {4097, 2}, {1u << 20, 256}};
  for (const Case& k : cases) {
    // The three old bytes show whether the final name is touched early: the size seen at each
    // chunk has to stay 3 until the download is complete.
    std::ofstream("test_client.txt") << "old";
    peer[0].events.clear();
    peer[0].finalSizesAtChunk.clear();
    peer[0].notices = 0;
    const std::string name = "sub/f" + std::to_string(k.size);
    const std::u16string path(name.begin(), name.end());
    ASSERT_EQ(client[0].RequestServerFile(path.c_str()), 1);
    // An empty file is answered like a missing one, with an announced size of 0. No download
    // starts, the old file stays and no notice comes.
    if (!k.size) {
      ASSERT_TRUE(PumpUntil([&] { return peer[0].Has(MSG_FILE_SIZE, 0); }));
      // Pumps on for a while to catch any event or notice that should not follow.
      PumpFor(50);
      EXPECT_EQ(peer[0].events.size(), 1u);
      EXPECT_EQ(peer[0].events[0].v2, 0);
      EXPECT_EQ(Contents("test_client.txt"), "old");
      EXPECT_EQ(peer[0].notices, 0);
      continue;
    }
    // The notice marks the end, when the new file has already taken over the final name.
    ASSERT_TRUE(PumpUntil([&] { return peer[0].notices > 0; }, 10000)) << k.size;
    EXPECT_EQ(peer[0].notices, 1);
    EXPECT_EQ(peer[0].finalSizeAtNotice, k.size);
    EXPECT_EQ(int(peer[0].finalSizesAtChunk.size()), k.chunks);
    for (uintmax_t n : peer[0].finalSizesAtChunk) ASSERT_EQ(n, 3u) << k.size;  // still the old file
    const std::string data = Contents("test_client.txt");
    ASSERT_EQ(data.size(), k.size);
    for (size_t i = 0; i < k.size; ++i) ASSERT_EQ(uint8_t(data[i]), static_cast<uint8_t>(i * 7));
    EXPECT_TRUE(NoTemporaryFiles());
    EXPECT_EQ(peer[0].events.back().v1, int(k.size));
    EXPECT_EQ(peer[0].events.back().v2, int(k.size));
  }
}

TEST_F(ClientFileTest, MissingAndOutsidePathsGiveNoFile) {
  ASSERT_EQ(Login(0), 1u);
  std::ofstream("test_client.txt") << "old";
  const std::string outside = root + "/secret";
  // A missing file, a step up out of the folder and an absolute path. All three are answered with
  // size 0, so the client cannot tell them apart.
  for (const std::string& p : {std::string("missing"), std::string("../secret"), outside}) {
    peer[0].events.clear();
    ASSERT_EQ(client[0].RequestServerFile(std::u16string(p.begin(), p.end()).c_str()), 1);
    ASSERT_TRUE(PumpUntil([&] { return peer[0].Has(MSG_FILE_SIZE, 0); })) << p;
    EXPECT_EQ(peer[0].events.back().v2, 0) << p;
  }
  PumpFor(50);
  EXPECT_EQ(Contents("test_client.txt"), "old");
  EXPECT_EQ(peer[0].notices, 0);
  EXPECT_TRUE(NoTemporaryFiles());
}

TEST_F(ClientFileTest, ADownloadCutShortLeavesTheOldFile) {
  ASSERT_EQ(Login(0), 1u);
  std::ofstream("test_client.txt") << "old";
  ASSERT_EQ(client[0].RequestServerFile(u"sub/f1048576"), 1);
  // Two of the 256 chunks prove that the download is under way. Closing then has to remove the
  // temporary file and leave the final name alone.
  ASSERT_TRUE(PumpUntil([&] { return peer[0].finalSizesAtChunk.size() >= 2; }));
  client[0].CloseConnection();
  EXPECT_EQ(Contents("test_client.txt"), "old");
  EXPECT_TRUE(NoTemporaryFiles());
  EXPECT_EQ(peer[0].notices, 0);
}

TEST_F(ClientFileTest, TheTemporaryFileIsWrittenThroughTheDescriptorThatMadeIt) {
  ASSERT_EQ(Login(0), 1u);
  // Opened once, when it is made new: never again by its name, so nothing
  // put in its place meanwhile is written through. (Closes are watched too:
  // the system merges an event equal to the one before it.)
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  // The watch has to be in place before the request, or the opening of the temporary file could be
  // missed.
  ASSERT_GE(inotify_add_watch(watch, (root + "/work").c_str(), IN_OPEN | IN_CLOSE_WRITE), 0);
  ASSERT_EQ(client[0].RequestServerFile(u"sub/f4097"), 1);
  ASSERT_TRUE(PumpUntil([&] { return peer[0].notices > 0; }));
  EXPECT_EQ(FileSize("test_client.txt"), 4097u);
  int opens = 0;
  // The bytes are read through an inotify_event pointer, so the buffer needs the alignment of that
  // type.
  alignas(inotify_event) char buffer[4096];
  for (ssize_t n; (n = read(watch, buffer, sizeof(buffer))) > 0;) {
    for (char* p = buffer; p < buffer + n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(p);
      // An event about the watched folder itself carries no name, and its length is then 0.
      const std::string name = e->len ? e->name : "";
      // The size check keeps the start of the comparison inside the string and asks for something
      // before the ending.
      if ((e->mask & IN_OPEN) && name.size() > 5 && name.compare(name.size() - 5, 5, ".part") == 0) ++opens;
      // Events vary in length: a fixed header, then `len` bytes of padded name. Stepping by the
      // header alone would land inside the name.
      p += sizeof(inotify_event) + e->len;
    }
  }
  close(watch);
  EXPECT_EQ(opens, 1);
}

TEST_F(ClientFileTest, TwoClientsDownloadingAtOnceEachGetAWholeFile) {
  {
    // The inner block closes the stream, so all bytes are written out before a client asks for the
    // file.
    std::ofstream out(root + "/served/sub/g", std::ios::binary);
    for (size_t i = 0; i < (1u << 20); ++i) out.put(static_cast<char>(i * 13));
  }
  ASSERT_EQ(Login(0), 1u);
  ASSERT_EQ(Login(1), 2u);
  // Both clients work in the same folder and end in the same final name, so their temporary files
  // have to be separate for either download to come out whole.
  ASSERT_EQ(client[0].RequestServerFile(u"sub/f1048576"), 1);
  ASSERT_EQ(client[1].RequestServerFile(u"sub/g"), 1);
  ASSERT_TRUE(PumpUntil([&] { return peer[0].notices && peer[1].notices; }, 20000));
  // The one that finished last is there, whole.
  const std::string data = Contents("test_client.txt");
  ASSERT_EQ(data.size(), 1u << 20);
  // Byte 1 is 7 in one file and 13 in the other, which tells whose download is in place. Every
  // byte then has to fit that one pattern, so a mixture fails.
  const int step = uint8_t(data[1]) == 7 ? 7 : 13;
  for (size_t i = 0; i < data.size(); ++i) ASSERT_EQ(uint8_t(data[i]), static_cast<uint8_t>(i * step)) << i;
  EXPECT_TRUE(NoTemporaryFiles());
}

// A hand-driven server end: the test writes the frames the client gets.
class ClientScriptedTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    ASSERT_TRUE(listener.Create(0));
    ASSERT_TRUE(listener.Listen());
    // Client 0 connects to this listener instead of the fixture's server, and `end` becomes the
    // far side of that connection.
    ASSERT_TRUE(client[0].OpenConnection(u"127.0.0.1", listener.GetPort()));
    ASSERT_TRUE(PumpUntil([&] { return listener.Accept(end) != 0; }));
  }
  void Write(std::initializer_list<CTCPMsgPacket> packets) {
    Bytes all;
    for (const CTCPMsgPacket& p : packets) {
      const Bytes b = FrameBytes(p);
      all.insert(all.end(), b.begin(), b.end());
    }
    // Counted before sending, so the wait covers just the messages of this call. A frame that does
    // not reach the parse callback would make it time out.
    const size_t before = peer[0].parsed.size();
    // All packets go out in a single write, so the client can find several frames waiting at once
    // and has to handle each in order.
    ASSERT_EQ(end.Send(all.data(), int(all.size())), int(all.size()));
    // The parse callback sees each message first; its handling follows at once.
    ASSERT_TRUE(PumpUntil([&] { return peer[0].parsed.size() >= before + packets.size(); }));
  }
  static CTCPMsgPacket Reply(uint32_t id) {
    CTCPMsgPacket p;
    p.SetUserInfo(MSG_LOGIN_REPLY, 0, 0, 0, 0, 0, id, 0, 0, 0, nullptr, u"kim", u"token", u"Kim", nullptr, nullptr,
                  nullptr, nullptr, nullptr, nullptr);
    return p;
  }
  static CTCPMsgPacket Result(uint16_t request, uint32_t code) {
    CTCPMsgPacket p;
    p.AttachTag(CTCPMsgPacket::AllocResultCodeTag(MSG_RESULT_CODE, request, code, 0, 0, 0, 0));
    return p;
  }

  CAsyncSocket listener;
  CTCPFrameSocket end;
};

TEST_F(ClientScriptedTest, LoginReplies) {
  // The parse callback still sees this reply, but without a user record the client neither logs in
  // nor reports anything.
  Write({CTCPMsgPacket(MSG_LOGIN_REPLY, 0, 0, 0)});  // no payload
  EXPECT_FALSE(client[0].IsLogined());
  EXPECT_TRUE(peer[0].events.empty());
  Write({Reply(9)});
  EXPECT_TRUE(client[0].IsLogined());
  EXPECT_EQ(client[0].GetMyId(), 9u);
  EXPECT_TRUE(peer[0].Has(MSG_LOGIN_REPLY, 0));
}

TEST_F(ClientScriptedTest, ResultsToALogin) {
  // Code 3 in answer to a login is merely reported; the login made by the reply before it stands.
  Write({Reply(9), Result(MSG_LOGIN, 3)});  // two frames in one write
  EXPECT_TRUE(client[0].IsLogined());
  EXPECT_TRUE(peer[0].Has(MSG_LOGIN, 3));
  // Code 7 ends the login. The client closes the connection itself and reports MSG_LOGIN_CLOSED,
  // so no read failure may follow.
  Write({Result(MSG_LOGIN, 7)});
  EXPECT_FALSE(client[0].IsConnected());
  EXPECT_FALSE(client[0].IsLogined());
  EXPECT_EQ(client[0].GetMyId(), 0u);
  EXPECT_TRUE(peer[0].Has(MSG_LOGIN_CLOSED, 0));
  EXPECT_EQ(peer[0].Count(STATUS_CONNECTION, REASON_READ_FAILED), 0);
}

TEST_F(ClientScriptedTest, DuplicateLoginDropsTheLoginWithoutAConnectionEvent) {
  Write({Reply(9), CTCPMsgPacket(MSG_DUPLICATE_LOGIN, 0, 0, 9)});
  EXPECT_FALSE(client[0].IsConnected());
  EXPECT_TRUE(peer[0].Has(MSG_DUPLICATE_LOGIN, 0));
  // Goes through all events because a connection status with any code would be wrong here, not
  // just one particular reason.
  for (const Event& e : peer[0].events) EXPECT_NE(e.kind, STATUS_CONNECTION);
}

TEST_F(ClientScriptedTest, AServerPingIsWrittenBackUnchanged) {
  CTCPMsgPacket ping;
  // The value has its top bit set and four different bytes, so a sign extension or a swapped byte
  // order would show in the echoed frame.
  ping.addTag32(MSG_SERVER_PING, 5, 0xA1B2C3D4, 0, 9);
  Write({ping});
  CTCPMsgPacket echo;
  // Reads only once a whole frame has arrived; a partial one is left for the next poll.
  ASSERT_TRUE(PumpUntil([&] { return end.HasWholeFrame() && end.ReadFrame(echo); }));
  EXPECT_EQ(FrameBytes(echo), FrameBytes(ping));
  EXPECT_TRUE(peer[0].Has(STATUS_CONNECTION, MSG_SERVER_PING));
}

TEST_F(ClientScriptedTest, AParseCallbackTakingEverythingLeavesTheStateAlone) {
  // The list includes both messages that would end the connection, so the client has to stay
  // connected even after MSG_DISCONNECT.
  peer[0].swallow = {MSG_LOGIN_REPLY, MSG_CHANNEL_JOINED, MSG_SERVER_CLOSING, MSG_DISCONNECT};
  Write({Reply(9), CTCPMsgPacket(MSG_CHANNEL_JOINED, 4, 0, 0), CTCPMsgPacket(MSG_SERVER_CLOSING, 0, 0, 0),
         CTCPMsgPacket(MSG_DISCONNECT, 0, 0, 0)});
  EXPECT_EQ(peer[0].parsed.size(), 4u);
  EXPECT_TRUE(client[0].IsConnected());
  EXPECT_FALSE(client[0].IsLogined());
  EXPECT_EQ(client[0].GetMyChannel(), 0u);
  EXPECT_TRUE(peer[0].events.empty());
}

TEST_F(ClientScriptedTest, AChunkWithoutAnOpenFile) {
  const uint8_t data[] = {1, 2, 3};
  Write({CTCPMsgPacket(MSG_FILE_DATA, 0, 0, 0, data, 3)});
  ASSERT_EQ(peer[0].events.size(), 1u);
  EXPECT_EQ(peer[0].events[0].kind, STATUS_FILE_NOT_OPEN);
  // Silence can only be observed by giving the client time to write.
  PumpFor(30);
  EXPECT_FALSE(end.HasWholeFrame());  // nothing asked for
}

TEST_F(ClientScriptedTest, ADownloadShorterOrLongerThanAnnouncedIsDropped) {
  // This fixture does not change the current folder, so the test needs one of its own for the
  // download.
  TempFolder folder;
  const uint8_t data[] = {1, 2, 3, 4};
  // With 10 announced, the 4 bytes sent leave the file 6 short when MSG_FILE_END comes. With 2
  // announced, the chunk itself runs 2 bytes over.
  for (uint32_t announced : {10u, 2u}) {
    std::ofstream("test_client.txt") << "old";
    peer[0].notices = 0;
    CTCPMsgPacket size;
    size.addTag32(MSG_FILE_SIZE, 0, announced, 0, 0);
    Write({size, CTCPMsgPacket(MSG_FILE_DATA, 0, 0, 0, data, 4), CTCPMsgPacket(MSG_FILE_END, 0, 0, 0)});
    PumpFor(30);
    std::ifstream in("test_client.txt");
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "old") << announced;
    EXPECT_EQ(peer[0].notices, 0) << announced;
    EXPECT_TRUE(NoTemporaryFiles()) << announced;
  }
  EXPECT_TRUE(peer[0].Has(STATUS_FILE_NOT_OPEN, 0));  // the chunk past 2 bytes
}

TEST_F(ClientScriptedTest, APacketRebuiltByTheParseCallbackIsHandledAsRebuilt) {
  peer[0].rebuildReply = true;
  Write({Reply(9)});
  EXPECT_TRUE(client[0].IsLogined());
  // The frame on the wire said 9. Getting 33 proves that the client reads the packet again after
  // the callback instead of keeping what it took out before.
  EXPECT_EQ(client[0].GetMyId(), 33u);
  ASSERT_NE(static_cast<char16_t*>(client[0].GetUserInfo().text3), nullptr);
  EXPECT_EQ(std::u16string(client[0].GetUserInfo().text3), u"a token longer than the one it replaces");
}

TEST_F(ClientScriptedTest, AConnectionTheStatusCallbackOpensStays) {
  peer[0].reopenOnClosed = &client[0];
  // The listener is still open, so the system completes the new connection from its queue although
  // the test does not accept it.
  peer[0].reopenPort = listener.GetPort();
  Write({Reply(9), CTCPMsgPacket(MSG_LOGIN_CLOSED, 0, 0, 9)});
  EXPECT_TRUE(peer[0].Has(MSG_LOGIN_CLOSED, 0));
  // The client must not finish its handling of MSG_LOGIN_CLOSED by closing the connection that the
  // callback has just opened.
  EXPECT_TRUE(client[0].IsConnected());  // the new connection
  EXPECT_FALSE(client[0].IsLogined());
  peer[0].reopenOnClosed = nullptr;
}

TEST_F(ClientScriptedTest, AFloodingServerHoldsUpNoOtherSocket) {
  ASSERT_TRUE(client[1].OpenConnection(u"127.0.0.1", listener.GetPort()));
  CTCPFrameSocket end2;
  ASSERT_TRUE(PumpUntil([&] { return listener.Accept(end2) != 0; }));
  // Four bytes hold one UTF-16 letter and its terminator.
  const Bytes text = FrameBytes(CTCPMsgPacket(MSG_TEXT, 0, 0, 0, "h\0\0\0", 4));
  constexpr int kFlood = 10000;
  Bytes flood;
  for (int i = 0; i < kFlood; ++i) flood.insert(flood.end(), text.begin(), text.end());
  int big = 4 << 20;
  // A large send buffer is asked for before the flood, since all 10000 frames go out in one call.
  setsockopt(end.m_hSocket, SOL_SOCKET, SO_SNDBUF, &big, sizeof(big));
  // The first text that client 0 parses makes `end2` send one frame to client 1. When client 1
  // parses it, it notes how far client 0 had come. A count below 10000 means that client 1 got its
  // turn before the flood was over.
  peer[0].poke = &end2;
  peer[0].pokeFrame = text;
  peer[1].watched = &peer[0];
  ASSERT_EQ(end.Send(flood.data(), int(flood.size())), int(flood.size()));
  ASSERT_TRUE(PumpUntil([&] { return peer[1].watchedAt >= 0 && peer[0].parsed.size() == size_t(kFlood); }));
  EXPECT_GT(peer[1].watchedAt, 0);
  EXPECT_LT(peer[1].watchedAt, kFlood);  // served inside the flood
}

TEST_F(ClientScriptedTest, AFullQueueIsAWriteFailure) {
  const std::vector<uint8_t> big(1u << 20, 0x5a);
  int sent = 0;
  // The test does not read from `end`, so the 1 MiB messages pile up until a send returns 0. The
  // limit of 20 keeps the loop finite if that does not happen.
  while (sent < 20 && client[0].SendMessageToServer(CTCPMsgPacket(100, 0, 0, 0, big.data(), uint32_t(big.size()))))
    ++sent;
  EXPECT_LT(sent, 20);
  // The write failure closes the connection at once, without waiting for the far end to react.
  EXPECT_FALSE(client[0].IsConnected());
  EXPECT_TRUE(peer[0].Has(STATUS_CONNECTION, REASON_SEND_FAILED));
}

}  // namespace

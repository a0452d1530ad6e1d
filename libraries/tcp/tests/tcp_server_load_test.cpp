// Load on loopback: 1,000 clients in 8 threads log in, ping and send 20
// texts each through one server; every text arrives once, with its sender.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tcp_server.h"
#include "tcp_server_support.h"

namespace {

using namespace tcp_test;

constexpr int kThreads = 8;
constexpr int kPerThread = 125;
constexpr int kTexts = 20;

extern "C" uint8_t AcceptAll(CWnd*, const char16_t*, const char16_t*, const char16_t*, user_info_s*, uint32_t*) {
  return 1;
}

// A blocking client for a thread of its own.
struct Client {
  int fd = -1;
  Bytes in;
  uint32_t id = 0;

  bool Connect(int port) {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    return ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0;
  }
  bool Send(const CTCPMsgPacket& packet) {
    const Bytes b = FrameBytes(packet);
    return ::send(fd, b.data(), b.size(), MSG_NOSIGNAL) == ssize_t(b.size());
  }
  // The next frame (header fields and payload); false at the end or after 20 s.
  bool Next(uint16_t* id, uint32_t* sender, Bytes* payload) {
    for (;;) {
      size_t size = 0;
      if (!in.empty() && CTCPMsgPacket::ScanFrame(in.data(), in.size(), &size) == 1) {
        const size_t head = (in[0] & 63) == 63 ? 18 : 14;
        *id = static_cast<uint16_t>((in[0] | (in[1] << 8)) >> 6);
        *sender = in[head - 8] | (in[head - 7] << 8) | (in[head - 6] << 16) | (uint32_t(in[head - 5]) << 24);
        payload->assign(in.begin() + long(head), in.begin() + long(size));
        in.erase(in.begin(), in.begin() + long(size));
        return true;
      }
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 20000) != 1) return false;
      uint8_t chunk[16384];
      const ssize_t n = ::recv(fd, chunk, sizeof(chunk), 0);
      if (n <= 0) return false;
      in.insert(in.end(), chunk, chunk + n);
    }
  }
};

TEST(ServerLoad, ThousandClientsLogInPingAndTalk) {
  CTCPServer server;
  server.SetUserCheckCallback(AcceptAll);
  ASSERT_TRUE(server.StartListening(0));
  const int port = server.GetPort();
  std::atomic<int> loggedIn{0}, finished{0}, errors{0}, texts{0}, closings{0};
  std::atomic<bool> stopped{false};
  // Errors end the wait at once; then the count of users tells how far it got.

  auto run = [&](int t) {
    std::vector<Client> clients(kPerThread);
    uint16_t id;
    uint32_t sender;
    Bytes payload;
    for (Client& c : clients)
      if (!c.Connect(port)) ++errors;
    for (Client& c : clients) {
      CTCPMsgPacket login;
      login.SetLoginUserInfo(0, 0, 0, nullptr, u"load", u"pw", 0);
      if (!c.Next(&id, &sender, &payload) || id != MSG_WELCOME || !c.Send(login)) {
        ++errors;
        continue;
      }
      while (c.Next(&id, &sender, &payload) && id != MSG_LOGIN_REPLY) {
      }
      user_info_s info{};
      if (id != MSG_LOGIN_REPLY || !CTCPMsgPacket::ParseUserInfo(payload.data(), uint32_t(payload.size()), &info))
        ++errors;
      c.id = info.user_id;
      CTCPMsgPacket::FreeUserInfoPtr(&info);
      ++loggedIn;
    }
    while (loggedIn.load() < kThreads * kPerThread && errors.load() == 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Each client pings and writes its texts to the next one of its thread.
    for (int i = 0; i < kPerThread; ++i) {
      Client& c = clients[size_t(i)];
      const uint32_t to = clients[size_t((i + 1) % kPerThread)].id;
      if (!c.Send(CTCPMsgPacket(MSG_PING, 0, 0, 0, "ping", 4))) ++errors;
      for (uint32_t k = 0; k < kTexts; ++k) {
        const uint32_t body[2] = {c.id, k};
        if (!c.Send(CTCPMsgPacket(MSG_TEXT, 0, 0, to, body, sizeof(body)))) ++errors;
      }
    }
    for (int i = 0; i < kPerThread; ++i) {
      Client& c = clients[size_t(i)];
      const uint32_t from = clients[size_t((i + kPerThread - 1) % kPerThread)].id;
      int pings = 0;
      std::vector<int> seen(kTexts, 0);
      int got = 0;
      while (got < kTexts || pings < 1) {
        if (!c.Next(&id, &sender, &payload)) {
          ++errors;
          break;
        }
        if (id == MSG_PING) ++pings;
        if (id != MSG_TEXT) continue;
        uint32_t body[2] = {0, 0};
        if (payload.size() == sizeof(body)) std::memcpy(body, payload.data(), sizeof(body));
        if (sender != from || body[0] != from || body[1] >= uint32_t(kTexts) || seen[body[1]]++) ++errors;
        ++got;
        ++texts;
      }
    }
    ++finished;
    while (!stopped.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (Client& c : clients) {
      while (c.Next(&id, &sender, &payload))
        if (id == MSG_SERVER_CLOSING) ++closings;
      ::close(c.fd);
    }
    (void)t;
  };

  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) threads.emplace_back(run, t);
  EXPECT_TRUE(PumpUntil([&] { return finished.load() == kThreads || errors.load() > 0; }, 60000));
  EXPECT_EQ(server.GetNbUsers(), uint32_t(kThreads * kPerThread));
  server.Stop();
  stopped = true;
  for (auto& th : threads) th.join();
  EXPECT_EQ(errors.load(), 0);
  EXPECT_EQ(texts.load(), kThreads * kPerThread * kTexts);
  EXPECT_EQ(closings.load(), kThreads * kPerThread);
}

}  // namespace

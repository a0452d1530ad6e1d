// Load on loopback, through one server: 1,000 clients in 8 threads log in,
// ping and send 20 texts each (every text arrives once, with its sender);
// then they join channels of 10 and talk there while four of them download
// a 1 MiB file at the same time; Stop warns them all.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tcp_server.h"
#include "tcp_server_support.h"

namespace {

using namespace tcp_test;

constexpr int kThreads = 8;
constexpr int kPerThread = 125;
constexpr int kTexts = 20;
constexpr int kChannelSize = 10;
constexpr int kChannelsPerThread = kPerThread / kChannelSize;  // 12; the last 5 clients join none
constexpr int kChannelTexts = 3;
constexpr int kDownloads = 4;
constexpr size_t kFileBytes = size_t(1) << 20;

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
  bool Next(uint16_t* id, uint32_t* sender, Bytes* payload, uint32_t* channel = nullptr,
            uint32_t* recipient = nullptr) {
    for (;;) {
      size_t size = 0;
      if (!in.empty() && CTCPMsgPacket::ScanFrame(in.data(), in.size(), &size) == 1) {
        const size_t head = (in[0] & 63) == 63 ? 18 : 14;
        auto u32 = [&](size_t at) {
          return in[at] | (in[at + 1] << 8) | (in[at + 2] << 16) | (uint32_t(in[at + 3]) << 24);
        };
        *id = static_cast<uint16_t>((in[0] | (in[1] << 8)) >> 6);
        if (channel) *channel = u32(head - 12);
        *sender = u32(head - 8);
        if (recipient) *recipient = u32(head - 4);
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

uint8_t FileByte(size_t i) { return static_cast<uint8_t>((i * 2654435761u) >> 13); }

// The served file's bytes through the request / next / data / end exchange;
// false on any other answer. The chunks are asked for once all the
// downloads have their files open (or one of them failed).
bool Download(Client& c, const std::string& path, std::atomic<int>& started, const std::atomic<int>& errors,
              Bytes* data) {
  Bytes request;
  for (char ch : path) request.insert(request.end(), {uint8_t(ch), 0});
  request.insert(request.end(), {0, 0});
  if (!c.Send(CTCPMsgPacket(MSG_FILE_REQUEST, 0, 0, 0, request.data(), uint32_t(request.size())))) return false;
  uint16_t id;
  uint32_t sender;
  Bytes payload;
  if (!c.Next(&id, &sender, &payload) || id != MSG_FILE_SIZE || payload.size() != 4) return false;
  uint32_t size = 0;
  std::memcpy(&size, payload.data(), 4);
  ++started;
  while (started.load() < kDownloads && errors.load() == 0) std::this_thread::yield();
  for (;;) {
    if (!c.Send(CTCPMsgPacket(MSG_FILE_NEXT, 0, 0, 0)) || !c.Next(&id, &sender, &payload)) return false;
    if (id == MSG_FILE_END) break;
    if (id != MSG_FILE_DATA || payload.empty() || payload.size() > 4096) return false;
    data->insert(data->end(), payload.begin(), payload.end());
  }
  return data->size() == size;
}

TEST(ServerLoad, ThousandClientsTalkJoinChannelsAndDownload) {
  char pattern[] = "/tmp/tcp_load_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string folder = pattern;
  {
    std::ofstream out(folder + "/big.bin", std::ios::binary);
    for (size_t i = 0; i < kFileBytes; ++i) out.put(static_cast<char>(FileByte(i)));
  }
  CTCPServer server;
  server.SetUserCheckCallback(AcceptAll);
  server.SetFileFolder(std::u16string(folder.begin(), folder.end()).c_str());
  ASSERT_TRUE(server.StartListening(0));
  const int port = server.GetPort();
  std::atomic<int> loggedIn{0}, finished{0}, errors{0}, texts{0}, closings{0};
  std::atomic<int> joined{0}, channelTexts{0}, opened{0}, downloadsStarted{0}, downloaded{0}, extra{0};
  std::atomic<bool> stopped{false};
  // Errors end the wait at once; then the counts tell how far it got.

  auto run = [&](int t) {
    std::vector<Client> clients(kPerThread);
    uint16_t id;
    uint32_t sender, channel, recipient;
    Bytes payload;
    // Each connection is welcomed before the next is made: a burst of
    // connections past the listen backlog would have its SYNs dropped and
    // resent only a second later.
    for (Client& c : clients)
      if (!c.Connect(port) || !c.Next(&id, &sender, &payload) || id != MSG_WELCOME) ++errors;
    for (Client& c : clients) {
      CTCPMsgPacket login;
      login.SetLoginUserInfo(0, 0, 0, nullptr, u"load", u"pw", 0);
      if (!c.Send(login)) {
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

    // Channels of 10: the first client of each ten opens one with all ten.
    std::vector<uint32_t> channels(kChannelsPerThread, 0);
    for (int g = 0; g < kChannelsPerThread; ++g) {
      TCPIdList ids;
      for (int m = 0; m < kChannelSize; ++m) ids.push_back(clients[size_t(g * kChannelSize + m)].id);
      CTCPMsgPacket open;
      Client& opener = clients[size_t(g * kChannelSize)];
      if (!open.AllocOpenChannelPkg(0, opener.id, &ids) || !opener.Send(open)) ++errors;
    }
    for (int g = 0; g < kChannelsPerThread; ++g) {
      // The opener has the result first, then every member its notice.
      Client& opener = clients[size_t(g * kChannelSize)];
      result_info_s result{};
      if (!opener.Next(&id, &sender, &payload, &channel) || id != MSG_RESULT_CODE ||
          !CTCPMsgPacket::ParseResultCode(payload.data(), uint32_t(payload.size()), &result) ||
          uint16_t(result.request) != MSG_CHANNEL_JOINED || uint32_t(result.code) != uint32_t(kChannelSize) ||
          channel == 0) {
        ++errors;
        continue;
      }
      channels[size_t(g)] = channel;
      for (int m = 0; m < kChannelSize; ++m) {
        Client& c = clients[size_t(g * kChannelSize + m)];
        if (!c.Next(&id, &sender, &payload, &channel, &recipient) || id != MSG_CHANNEL_JOINED ||
            channel != channels[size_t(g)] || recipient != c.id)
          ++errors;
        else
          ++joined;
      }
    }
    // While the channels talk, the first client past them in four threads
    // downloads the file, all four at the same time.
    ++opened;
    while (opened.load() < kThreads && errors.load() == 0) std::this_thread::yield();
    std::thread downloader;
    if (t < kDownloads) {
      downloader = std::thread([&] {
        Client& c = clients[size_t(kChannelsPerThread * kChannelSize)];
        Bytes data;
        bool equal = Download(c, "big.bin", downloadsStarted, errors, &data);
        for (size_t i = 0; equal && i < data.size(); ++i) equal = data[i] == FileByte(i);
        if (equal && data.size() == kFileBytes)
          ++downloaded;
        else
          ++errors;
      });
    }
    for (int g = 0; g < kChannelsPerThread; ++g)
      for (int m = 0; m < kChannelSize; ++m) {
        Client& c = clients[size_t(g * kChannelSize + m)];
        for (uint32_t k = 0; k < kChannelTexts; ++k) {
          const uint32_t body[2] = {c.id, k};
          if (!c.Send(CTCPMsgPacket(MSG_CHANNEL_MESSAGE, channels[size_t(g)], 0, 0, body, sizeof(body)))) ++errors;
        }
      }
    // Each member has every other member's messages once, with its sender.
    for (int g = 0; g < kChannelsPerThread; ++g) {
      const size_t first = size_t(g * kChannelSize);
      for (int m = 0; m < kChannelSize; ++m) {
        Client& c = clients[first + size_t(m)];
        std::vector<int> seen(kChannelSize * kChannelTexts, 0);
        for (int got = 0; got < (kChannelSize - 1) * kChannelTexts; ++got) {
          if (!c.Next(&id, &sender, &payload, &channel)) {
            ++errors;
            break;
          }
          uint32_t body[2] = {0, UINT32_MAX};
          if (payload.size() == sizeof(body)) std::memcpy(body, payload.data(), sizeof(body));
          int from = -1;
          for (int o = 0; o < kChannelSize; ++o)
            if (clients[first + size_t(o)].id == sender && o != m) from = o;
          if (id != MSG_CHANNEL_MESSAGE || channel != channels[size_t(g)] || from < 0 || body[0] != sender ||
              body[1] >= uint32_t(kChannelTexts) || seen[size_t(from * kChannelTexts) + body[1]]++)
            ++errors;
          else
            ++channelTexts;
        }
      }
    }
    if (downloader.joinable()) downloader.join();
    ++finished;
    while (!stopped.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Nothing is delivered twice: after the last expected frame only the
    // closing notice comes.
    for (Client& c : clients) {
      while (c.Next(&id, &sender, &payload))
        if (id == MSG_SERVER_CLOSING)
          ++closings;
        else
          ++extra;
      ::close(c.fd);
    }
  };

  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) threads.emplace_back(run, t);
  EXPECT_TRUE(PumpUntil([&] { return finished.load() == kThreads || errors.load() > 0; }, 60000));
  EXPECT_EQ(server.GetNbUsers(), uint32_t(kThreads * kPerThread));
  server.Stop();
  stopped = true;
  for (auto& th : threads) th.join();
  std::filesystem::remove_all(folder);
  EXPECT_EQ(errors.load(), 0);
  EXPECT_EQ(texts.load(), kThreads * kPerThread * kTexts);
  EXPECT_EQ(joined.load(), kThreads * kChannelsPerThread * kChannelSize);
  EXPECT_EQ(channelTexts.load(), kThreads * kChannelsPerThread * kChannelSize * (kChannelSize - 1) * kChannelTexts);
  EXPECT_EQ(downloaded.load(), kDownloads);
  EXPECT_EQ(extra.load(), 0);
  EXPECT_EQ(closings.load(), kThreads * kPerThread);
}

}  // namespace

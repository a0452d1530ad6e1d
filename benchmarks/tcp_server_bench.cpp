// 64 logged-in loopback connections pipelining 100-byte texts through the
// TCP library's server (each text addressed to its own sender, so the server
// relays it back through the whole login, sender check and relay path), set
// beside BM_RawEpollEcho: the same rounds through the plain epoll echo server
// (tcp_raw_echo.h, as in tcp_echo_bench) in the same run.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <arpa/inet.h>

#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/fs/memfile.h"
#include "platform/sys/archive.h"
#include "tcp_msg_packet.h"
#include "tcp_raw_echo.h"
#include "tcp_server.h"
#include "tcp_socket.h"

namespace {

using Clock = std::chrono::steady_clock;
// Each round sends 64 x 100 = 6,400 frames before the client starts to read, so the send buffers
// and the server must take a whole round unread.
constexpr int kConnections = 64;
constexpr int kFramesPerRound = 100;
constexpr uint32_t kPayload = 100;
// Goes only into the byte rate; the frames themselves are built by Bytes, so a change of the frame
// layout has to keep the two in step. Each frame is counted once although it travels to the server
// and back.
constexpr size_t kFrameBytes = kPayload + CTCPMsgPacket::kLongFrameOverhead;

// Returns 1 for whatever name and password arrive and leaves the two pointer arguments at the end
// untouched, so logins need no user data behind them.
extern "C" uint8_t AcceptAll(CWnd*, const char16_t*, const char16_t*, const char16_t*, user_info_s*, uint32_t*) {
  return 1;
}

// `port` doubles as the start signal: 0 while starting, -1 when listening failed, otherwise the
// port to connect to. The server is created, pumped and stopped on this one thread, which is why
// the CPU time of this thread can stand for the server's work.
void ServerThread(std::atomic<int>* port, std::atomic<bool>* stop) {
  pthread_setname_np(pthread_self(), "tcp-server");
  CTCPServer server;
  server.SetUserCheckCallback(AcceptAll);
  if (!server.StartListening(0)) {
    port->store(-1);
    return;
  }
  // Stored only once listening has begun, since the waiting benchmark connects as soon as it sees
  // a value other than 0.
  port->store(server.GetPort());
  while (!stop->load()) TCPPumpMessages(20);
  server.Stop();
}

// Gives the wire form of a packet by storing it through an archive into a memory file. Serialize
// is not const, hence the cast, which lets callers pass temporaries.
std::vector<uint8_t> Bytes(const CTCPMsgPacket& packet) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    const_cast<CTCPMsgPacket&>(packet).Serialize(ar);
    // The archive buffers what it is given; the flush and the end of this scope put all of it into
    // the file before the buffer is copied below.
    ar.Flush();
  }
  return std::vector<uint8_t>(file.GetBuffer(), file.GetBuffer() + file.GetLength());
}

// Reads frames until one of `id` arrives; its payload in `out`.
bool ReadUntil(int fd, std::vector<uint8_t>& in, uint16_t id, std::vector<uint8_t>* out) {
  uint8_t chunk[65536];
  for (;;) {
    size_t size = 0;
    // A result of 1 means a whole frame lies at the front and `size` is its full length, head
    // included. Otherwise more bytes are read first.
    while (CTCPMsgPacket::ScanFrame(in.data(), in.size(), &size) == 1) {
      // The first two bytes, low byte first, hold the id in the upper ten bits and a six-bit field
      // below. Bytes 7F 01 make 383: 383 >> 6 gives id 5, and the low bits are 63, which marks the
      // long form with its 18-byte head instead of 14.
      const uint16_t got = static_cast<uint16_t>((in[0] | (in[1] << 8)) >> 6);
      const size_t head = (in[0] & 63) == 63 ? 18 : 14;
      if (got == id && out) out->assign(in.begin() + static_cast<long>(head), in.begin() + static_cast<long>(size));
      // Frames before the wanted one are dropped, but those behind it stay in `in`. One recv can
      // bring several frames, so the caller has to pass the same vector to the next call.
      in.erase(in.begin(), in.begin() + static_cast<long>(size));
      if (got == id) return true;
    }
    // The socket is blocking, so this waits until data comes; a closed connection or an error ends
    // the search with false.
    const ssize_t n = recv(fd, chunk, sizeof(chunk), 0);
    if (n <= 0) return false;
    in.insert(in.end(), chunk, chunk + n);
  }
}

void BM_ServerRelay(benchmark::State& state) {
  std::atomic<int> port{0};
  std::atomic<bool> stop{false};
  std::thread thread(ServerThread, &port, &stop);
  while (port.load() == 0) std::this_thread::yield();
  std::vector<int> fds;
  std::vector<std::vector<uint8_t>> rounds;
  // A port of -1 keeps the loop from running at all, and the count check after it then reports the
  // failure.
  for (int i = 0; i < kConnections && port.load() > 0; ++i) {
    const int fd = tcp_bench::ConnectLoopback(static_cast<unsigned>(port.load()));
    if (fd < 0) break;
    std::vector<uint8_t> in, reply;
    CTCPMsgPacket login;
    login.SetLoginUserInfo(0, 0, 0, nullptr, u"bench", u"pw", 0);
    const std::vector<uint8_t> bytes = Bytes(login);
    // The order is the protocol's: the welcome comes first, then the login goes out, then its
    // reply and the list of names are read. Having read the list too, the timed part starts
    // without these frames in front of the echoed texts.
    if (!ReadUntil(fd, in, MSG_WELCOME, nullptr) || send(fd, bytes.data(), bytes.size(), 0) <= 0 ||
        !ReadUntil(fd, in, MSG_LOGIN_REPLY, &reply) || !ReadUntil(fd, in, MSG_USER_NAMES_LIST, nullptr))
      break;
    user_info_s info{};
    CTCPMsgPacket::ParseUserInfo(reply.data(), static_cast<uint32_t>(reply.size()), &info);
    // Copied out before the parsed record is released on the next line.
    const uint32_t id = info.user_id;
    CTCPMsgPacket::FreeUserInfoPtr(&info);
    std::vector<uint8_t> payload(kPayload, 0x41), round;
    // Addressed to the sender's own id, so the text returns on the socket it left from.
    // PipelineRounds counts bytes per socket and depends on that.
    const std::vector<uint8_t> frame = Bytes(CTCPMsgPacket(MSG_TEXT, 0, 0, id, payload.data(), kPayload));
    for (int k = 0; k < kFramesPerRound; ++k) round.insert(round.end(), frame.begin(), frame.end());
    fds.push_back(fd);
    rounds.push_back(std::move(round));
  }
  // After an error set here the timed loop inside PipelineRounds runs no iteration, so the
  // clean-up below is still reached.
  if (fds.size() != static_cast<size_t>(kConnections)) state.SkipWithError("no server or login refused");
  tcp_bench::PipelineRounds(state, fds, rounds, thread, kFramesPerRound, kFrameBytes);
  for (int fd : fds) close(fd);
  // `port` and `stop` live on this stack frame, so the thread must have ended before the function
  // returns.
  stop.store(true);
  thread.join();
}

// Wall time, because much of the work happens on the server thread and would be missing from this
// thread's CPU time.
BENCHMARK(BM_ServerRelay)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same rounds of the same frames through the plain epoll echo server.
void BM_RawEpollEcho(benchmark::State& state) {
  std::atomic<unsigned> port{0};
  std::atomic<bool> stop{false};
  std::thread thread(tcp_bench::RawServer, &port, &stop);
  while (port.load() == 0) std::this_thread::yield();
  std::vector<int> fds;
  std::vector<std::vector<uint8_t>> rounds;
  std::vector<uint8_t> payload(kPayload, 0x41), round;
  // The echo server never looks at the addressee, so one frame with a fixed id serves all
  // connections; its length equals that of the relayed texts.
  const std::vector<uint8_t> frame = Bytes(CTCPMsgPacket(MSG_TEXT, 0, 0, 1, payload.data(), kPayload));
  for (int k = 0; k < kFramesPerRound; ++k) round.insert(round.end(), frame.begin(), frame.end());
  // RawServer reports failure as port 1, not -1, hence the different bound from BM_ServerRelay.
  for (int i = 0; i < kConnections && port.load() > 1; ++i) {
    const int fd = tcp_bench::ConnectLoopback(port.load());
    if (fd < 0) break;
    fds.push_back(fd);
    rounds.push_back(round);
  }
  if (fds.size() != static_cast<size_t>(kConnections)) state.SkipWithError("no server");
  tcp_bench::PipelineRounds(state, fds, rounds, thread, kFramesPerRound, kFrameBytes);
  for (int fd : fds) close(fd);
  stop.store(true);
  thread.join();
}

BENCHMARK(BM_RawEpollEcho)->UseRealTime()->Unit(benchmark::kMillisecond);

// The second field of statm is the resident size in pages: 2,500 pages of 4,096 bytes give 10,000
// KiB. An unreadable file gives 0.
long ResidentKiB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// 1,000 logged-in clients held by the server; each round all of them ping at
// once and the round trips are collected as they come back. Counters: the
// 99th percentile round trip (ms) and the process's resident growth per
// client from before the logins (KiB).
void BM_ServerPing1000(benchmark::State& state) {
  constexpr int kClients = 1000;
  std::atomic<int> port{0};
  std::atomic<bool> stop{false};
  // Taken before the server thread starts, so the growth also holds the server's fixed cost and
  // the client side, which share this process.
  const long before = ResidentKiB();
  std::thread thread(ServerThread, &port, &stop);
  while (port.load() == 0) std::this_thread::yield();
  std::vector<int> fds;
  std::vector<std::vector<uint8_t>> inputs;
  // Both ends of every connection are in this process, so about 2,000 descriptors are open at once
  // and the descriptor limit has to allow for them.
  for (int i = 0; i < kClients && port.load() > 0; ++i) {
    const int fd = tcp_bench::ConnectLoopback(static_cast<unsigned>(port.load()));
    if (fd < 0) break;
    std::vector<uint8_t> in;
    CTCPMsgPacket login;
    login.SetLoginUserInfo(0, 0, 0, nullptr, u"bench", u"pw", 0);
    const std::vector<uint8_t> bytes = Bytes(login);
    // The login reply is not asked for here; ReadUntil drops it on the way to the list of names.
    if (!ReadUntil(fd, in, MSG_WELCOME, nullptr) || send(fd, bytes.data(), bytes.size(), 0) <= 0 ||
        !ReadUntil(fd, in, MSG_USER_NAMES_LIST, nullptr))
      break;
    fds.push_back(fd);
    inputs.push_back(std::move(in));
  }
  const long after = ResidentKiB();
  if (fds.size() != static_cast<size_t>(kClients)) state.SkipWithError("no server or login refused");
  const std::vector<uint8_t> ping = Bytes(CTCPMsgPacket(MSG_PING, 0, 0, 0, "ping", 4));
  std::vector<double> trips;
  std::vector<pollfd> polls(fds.size());
  uint8_t chunk[4096];
  for (auto _ : state) {
    std::vector<Clock::time_point> sent(fds.size());
    for (size_t i = 0; i < fds.size(); ++i) {
      // Stamped per client right before its own send, so the time spent on earlier sends is not
      // charged to later clients.
      sent[i] = Clock::now();
      send(fds[i], ping.data(), ping.size(), MSG_NOSIGNAL);
      // Set anew each round because the collecting loop below overwrites the descriptor.
      polls[i] = {fds[i], POLLIN, 0};
    }
    size_t left = fds.size();
    std::vector<size_t> got(fds.size(), 0);
    while (left > 0) {
      // Gives up when no socket has become ready for 5 seconds. The break leaves only this inner
      // loop; the error then ends the timed one.
      if (poll(polls.data(), polls.size(), 5000) <= 0) {
        state.SkipWithError("ping lost");
        break;
      }
      for (size_t i = 0; i < polls.size(); ++i) {
        if (!(polls[i].revents & POLLIN)) continue;
        const ssize_t n = recv(fds[i], chunk, sizeof(chunk), 0);
        if (n <= 0) continue;
        got[i] += static_cast<size_t>(n);
        // A reply may come in pieces, so the trip ends when as many bytes as the ping had are
        // back.
        if (got[i] >= ping.size()) {
          trips.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent[i]).count());
          // poll skips negative descriptors, so a finished client is not reported again this
          // round.
          polls[i].fd = -1;
          --left;
        }
      }
    }
  }
  std::sort(trips.begin(), trips.end());
  // Needs the sorted order. With 1,000 trips the index is 990; for a list that is not empty it
  // stays below the size.
  state.counters["p99_ms"] = trips.empty() ? 0 : trips[trips.size() * 99 / 100];
  state.counters["KiB_per_client"] = static_cast<double>(after - before) / kClients;
  state.SetItemsProcessed(static_cast<int64_t>(trips.size()));
  for (int fd : fds) close(fd);
  stop.store(true);
  thread.join();
}

BENCHMARK(BM_ServerPing1000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

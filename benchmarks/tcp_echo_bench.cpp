// 64 loopback connections pipelining 100-byte frames through an echo server
// on the TCP library's socket layer (a reactor thread, frames read and
// written through the connection's archives), against a plain epoll echo
// server with the same framing in the same run.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <arpa/inet.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "tcp_frame_socket.h"
#include "tcp_msg_packet.h"
#include "tcp_raw_echo.h"
#include "tcp_socket.h"

namespace {

constexpr int kConnections = 64;
constexpr int kFramesPerRound = 100;  // per connection and round
constexpr uint32_t kPayload = 100;
constexpr size_t kFrameBytes = kPayload + CTCPMsgPacket::kLongFrameOverhead;

// ---- the echo server on the socket layer ----
class EchoConn : public CTCPFrameSocket {
 protected:
  void OnReceive(int) override {
    AsyncSelect(FD_ALL_EVENTS & ~FD_READ);
    CTCPMsgPacket packet;
    do {
      if (!ReadFrame(packet) || !WriteFrame(packet)) return;
    } while (HasBufferedInput());
    AsyncSelect(FD_ALL_EVENTS);
  }
};

class EchoListener : public CSocket {
 public:
  std::vector<std::unique_ptr<EchoConn>> conns;

 protected:
  void OnAccept(int) override {
    auto c = std::make_unique<EchoConn>();
    if (Accept(*c)) conns.push_back(std::move(c));
  }
};

void LayerServer(std::atomic<unsigned>* port, std::atomic<bool>* stop) {
  pthread_setname_np(pthread_self(), "layer-server");
  EchoListener listener;
  if (!listener.Create(0, SOCK_STREAM, FD_ALL_EVENTS, u"127.0.0.1") || !listener.Listen(128)) {
    port->store(1);
    return;
  }
  port->store(listener.GetPort());
  while (!stop->load()) TCPPumpMessages(20);
}

// ---- the clients: every connection sends a round of frames, then reads the echo ----
void Run(benchmark::State& state, void (*server)(std::atomic<unsigned>*, std::atomic<bool>*)) {
  std::atomic<unsigned> port{0};
  std::atomic<bool> stop{false};
  std::thread thread(server, &port, &stop);
  while (port.load() == 0) std::this_thread::yield();
  std::vector<int> fds;
  for (int i = 0; i < kConnections && port.load() > 1; ++i) {
    const int fd = tcp_bench::ConnectLoopback(port.load());
    if (fd < 0) break;
    fds.push_back(fd);
  }
  if (fds.size() != static_cast<size_t>(kConnections)) state.SkipWithError("no server");
  std::vector<uint8_t> round;
  {
    std::vector<uint8_t> payload(kPayload, 0x41);
    uint8_t head[18];
    uint8_t* p = CTCPMsgPacket::writeUInt16(head, static_cast<uint16_t>((42 << 6) | 63));
    p = CTCPMsgPacket::writeUInt32(p, kPayload);
    p = CTCPMsgPacket::writeUInt32(CTCPMsgPacket::writeUInt32(CTCPMsgPacket::writeUInt32(p, 0), 1), 2);
    for (int i = 0; i < kFramesPerRound; ++i) {
      round.insert(round.end(), head, p);
      round.insert(round.end(), payload.begin(), payload.end());
    }
  }
  tcp_bench::PipelineRounds(state, fds, std::vector<std::vector<uint8_t>>(fds.size(), round), thread,
                            kFramesPerRound, kFrameBytes);
  for (int fd : fds) close(fd);
  stop.store(true);
  thread.join();
}

void BM_LayerEcho(benchmark::State& state) { Run(state, LayerServer); }
void BM_RawEpollEcho(benchmark::State& state) { Run(state, tcp_bench::RawServer); }

BENCHMARK(BM_LayerEcho)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawEpollEcho)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

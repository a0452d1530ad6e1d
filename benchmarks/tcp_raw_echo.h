#pragma once
// What the TCP benchmarks share: the plain epoll echo server they set beside
// the library (it cuts the same frames, echoing whole ones back in one write
// per read, and does nothing else) and the client loop that drives both.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <pthread.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <arpa/inet.h>

#include <time.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "tcp_msg_packet.h"

namespace tcp_bench {

inline void RawServer(std::atomic<unsigned>* port, std::atomic<bool>* stop) {
  pthread_setname_np(pthread_self(), "raw-server");
  const int lfd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof(a);
  if (bind(lfd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0 || listen(lfd, 128) != 0) {
    port->store(1);
    return;
  }
  getsockname(lfd, reinterpret_cast<sockaddr*>(&a), &len);
  const int ep = epoll_create1(0);
  epoll_event ev{EPOLLIN, {}};
  ev.data.fd = lfd;
  epoll_ctl(ep, EPOLL_CTL_ADD, lfd, &ev);
  std::vector<std::vector<uint8_t>> input(4096);
  port->store(ntohs(a.sin_port));
  epoll_event events[64];
  uint8_t chunk[65536];
  while (!stop->load()) {
    const int n = epoll_wait(ep, events, 64, 20);
    for (int i = 0; i < n; ++i) {
      const int fd = events[i].data.fd;
      if (fd == lfd) {
        for (int c; (c = accept4(lfd, nullptr, nullptr, SOCK_NONBLOCK)) >= 0;) {
          int one = 1;
          setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
          epoll_event cev{EPOLLIN, {}};
          cev.data.fd = c;
          epoll_ctl(ep, EPOLL_CTL_ADD, c, &cev);
        }
        continue;
      }
      auto& in = input[static_cast<size_t>(fd)];
      const ssize_t got = recv(fd, chunk, sizeof(chunk), 0);
      if (got <= 0) {
        close(fd);
        in.clear();
        continue;
      }
      in.insert(in.end(), chunk, chunk + got);
      size_t whole = 0, frame = 0;
      while (CTCPMsgPacket::ScanFrame(in.data() + whole, in.size() - whole, &frame) == 1) whole += frame;
      // The client keeps its rounds small enough for the socket buffers.
      if (whole && send(fd, in.data(), whole, MSG_NOSIGNAL) != static_cast<ssize_t>(whole)) close(fd);
      in.erase(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(whole));
    }
  }
  close(ep);
  close(lfd);
}

// A loopback connection to `port` without send delay; -1 when refused.
inline int ConnectLoopback(unsigned port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
  if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

inline double ThreadCpuMs(std::thread& thread) {
  clockid_t clock;
  timespec ts{};
  if (pthread_getcpuclockid(thread.native_handle(), &clock) != 0 || clock_gettime(clock, &ts) != 0) return 0;
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Every connection sends its round, then reads as many bytes back. Items are
// frames; the counter server_cpu_ms is the server thread's CPU time per round
// (it does not depend on how the two threads share the cores).
inline void PipelineRounds(benchmark::State& state, const std::vector<int>& fds,
                           const std::vector<std::vector<uint8_t>>& rounds, std::thread& server, int framesPerRound,
                           size_t frameBytes) {
  std::vector<uint8_t> sink(65536);
  const double cpuBefore = ThreadCpuMs(server);
  for (auto _ : state) {
    for (size_t i = 0; i < fds.size(); ++i) send(fds[i], rounds[i].data(), rounds[i].size(), MSG_NOSIGNAL);
    for (size_t i = 0; i < fds.size(); ++i) {
      size_t left = rounds[i].size();
      while (left > 0) {
        const ssize_t n = recv(fds[i], sink.data(), std::min(left, sink.size()), 0);
        if (n <= 0) {
          state.SkipWithError("frames lost");
          break;
        }
        left -= static_cast<size_t>(n);
      }
    }
  }
  const double cpuMs = ThreadCpuMs(server) - cpuBefore;
  const int64_t frames = state.iterations() * static_cast<int64_t>(fds.size()) * framesPerRound;
  state.SetItemsProcessed(frames);
  state.SetBytesProcessed(frames * static_cast<int64_t>(frameBytes));
  state.counters["server_cpu_ms"] = state.iterations() ? cpuMs / static_cast<double>(state.iterations()) : 0;
}

}  // namespace tcp_bench

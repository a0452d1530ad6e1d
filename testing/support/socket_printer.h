#pragma once
// A network label printer's raw port for tests (as a JetDirect port 9100
// printer): a TCP server on a free port of 127.0.0.1 that takes one job per
// connection and records the bytes of each, in the order the connections
// ended. The job ends when the sender closes its side; the stand-in then
// closes too, which tells the sender the job is in. Header only.
//
//   korvath::testing::SocketPrinter printer;
//   ASSERT_TRUE(printer.Start());
//   ... print to printer.Uri() ("socket://127.0.0.1:<port>") ...
//   ASSERT_TRUE(printer.WaitForJobs(1));
//   EXPECT_EQ(printer.Jobs()[0], "...");
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace korvath::testing {

class SocketPrinter {
 public:
  SocketPrinter() = default;
  SocketPrinter(const SocketPrinter&) = delete;
  SocketPrinter& operator=(const SocketPrinter&) = delete;
  ~SocketPrinter() { Stop(); }

  // Listens on 127.0.0.1 (a port of the system's choice); false when it cannot.
  bool Start() {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listen_ < 0) return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_, 16) != 0 ||
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
      ::close(listen_);
      listen_ = -1;
      return false;
    }
    port_ = ntohs(a.sin_port);
    stop_ = false;
    thread_ = std::thread([this] { Serve(); });
    return true;
  }
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listen_ >= 0) ::close(listen_);
    listen_ = -1;
  }

  int Port() const { return port_; }
  std::string Uri() const { return "socket://127.0.0.1:" + std::to_string(port_); }
  // Connections taken so far, jobs or not (an empty connection is an empty job).
  std::vector<std::string> Jobs() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return jobs_;
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.clear();
  }
  // True once at least `count` jobs are recorded.
  bool WaitForJobs(size_t count, int seconds = 10) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(seconds), [&] { return jobs_.size() >= count; });
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{listen_, POLLIN, 0};
      if (::poll(&p, 1, 50) != 1) continue;
      const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      std::string job;
      char buffer[4096];
      for (;;) {
        pollfd q{fd, POLLIN, 0};
        const int ready = ::poll(&q, 1, 50);
        if (ready == 0 && !stop_) continue;
        if (ready <= 0) break;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        job.append(buffer, static_cast<size_t>(n));
      }
      {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(job);
      }
      changed_.notify_all();
      ::close(fd);
    }
  }

  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<std::string> jobs_;
};

}  // namespace korvath::testing

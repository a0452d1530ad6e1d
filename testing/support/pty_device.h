#pragma once
// A scripted serial device on the far side of a PtyLink (pty_link.h): its
// own thread writes the frames it is given, each whole in one write (so a
// reader that needs a frame in one read, such as the Modbus framing, gets
// it so), and collects every byte it reads from the link. The test thread
// queues frames and waits for bytes with a time-out.
//
//   testing_support::PtyLink link;
//   testing_support::PtyDevice device(link);
//   device.Send({0x01, 0x02, 0x03});
//   ASSERT_TRUE(device.WaitFor(5, 2000));   // five bytes came back
//   std::vector<uint8_t> reply = device.Take();
//
// Header only.
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "pty_link.h"

namespace testing_support {

class PtyDevice {
 public:
  explicit PtyDevice(PtyLink& link) : fd_(link.Peer()) {
    wake_ = ::eventfd(0, EFD_NONBLOCK);
    if (fd_ >= 0 && wake_ >= 0) thread_ = std::thread([this] { Run(); });
  }
  ~PtyDevice() {
    Stop();
    if (wake_ >= 0) ::close(wake_);
  }
  PtyDevice(const PtyDevice&) = delete;
  PtyDevice& operator=(const PtyDevice&) = delete;

  bool ok() const { return thread_.joinable(); }

  // Queues a frame; the device thread writes it in one write.
  void Send(std::vector<uint8_t> frame) {
    {
      std::lock_guard<std::mutex> lock(lock_);
      outbox_.push_back(std::move(frame));
    }
    Wake();
  }

  // Waits until at least `count` bytes were read since the last Take or
  // Clear; false after `ms` milliseconds.
  bool WaitFor(size_t count, int ms) {
    std::unique_lock<std::mutex> lock(lock_);
    return seen_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return inbox_.size() >= count; });
  }
  // True when nothing further arrives for `ms` milliseconds.
  bool StaysQuiet(int ms) {
    std::unique_lock<std::mutex> lock(lock_);
    const size_t before = inbox_.size();
    return !seen_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return inbox_.size() != before; });
  }
  // What was read, and empties it.
  std::vector<uint8_t> Take() {
    std::lock_guard<std::mutex> lock(lock_);
    std::vector<uint8_t> out;
    out.swap(inbox_);
    return out;
  }
  std::vector<uint8_t> Received() const {
    std::lock_guard<std::mutex> lock(lock_);
    return inbox_;
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(lock_);
    inbox_.clear();
  }
  // Frames written so far (each in one write).
  int FramesWritten() const {
    std::lock_guard<std::mutex> lock(lock_);
    return written_;
  }

  void Stop() {
    if (!thread_.joinable()) return;
    stop_ = true;
    Wake();
    thread_.join();
  }

 private:
  void Wake() {
    uint64_t one = 1;
    (void)!::write(wake_, &one, sizeof one);
  }
  void WriteQueued() {
    for (;;) {
      std::vector<uint8_t> frame;
      {
        std::lock_guard<std::mutex> lock(lock_);
        if (outbox_.empty()) return;
        frame = std::move(outbox_.front());
        outbox_.pop_front();
      }
      size_t off = 0;
      while (off < frame.size()) {
        ssize_t n = ::write(fd_, frame.data() + off, frame.size() - off);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        off += size_t(n);
      }
      std::lock_guard<std::mutex> lock(lock_);
      ++written_;
    }
  }
  void Run() {
    uint8_t buf[4096];
    while (!stop_) {
      pollfd fds[2] = {{wake_, POLLIN, 0}, {fd_, POLLIN, 0}};
      if (::poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (fds[0].revents & POLLIN) {
        uint64_t v;
        (void)!::read(wake_, &v, sizeof v);
        if (stop_) return;
        WriteQueued();
      }
      if (fds[1].revents & POLLIN) {
        ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n > 0) {
          std::lock_guard<std::mutex> lock(lock_);
          inbox_.insert(inbox_.end(), buf, buf + n);
          seen_.notify_all();
        }
      } else if (fds[1].revents & (POLLHUP | POLLERR)) {
        // The link is gone: only the wake is left to wait for.
        pollfd w{wake_, POLLIN, 0};
        (void)::poll(&w, 1, 5);
      }
    }
  }

  int fd_ = -1;
  int wake_ = -1;
  std::atomic<bool> stop_{false};
  mutable std::mutex lock_;
  std::condition_variable seen_;
  std::deque<std::vector<uint8_t>> outbox_;
  std::vector<uint8_t> inbox_;
  int written_ = 0;
  std::thread thread_;
};

}  // namespace testing_support

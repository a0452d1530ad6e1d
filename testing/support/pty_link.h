#pragma once
// Two pseudo-terminal pairs whose masters are joined by a relay thread, so
// both ends are real tty devices with paths: the port under test opens
// `PortPath()`, the test talks through the other slave (`Peer()`, raw mode).
// The relay forwards in both directions until Stop(); CloseMasterOfPort()
// takes the port's side away (the device hangs up under its reader).
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class PtyLink {
 public:
  PtyLink() {
    char name[128];
    if (::openpty(&masterA_, &slaveA_, name, nullptr, nullptr) != 0) return;
    pathA_ = name;
    if (::openpty(&masterB_, &slaveB_, name, nullptr, nullptr) != 0) return;
    pathB_ = name;
    Raw(slaveA_);
    Raw(slaveB_);
    ::fcntl(masterA_, F_SETFL, O_NONBLOCK);
    ::fcntl(masterB_, F_SETFL, O_NONBLOCK);
    stop_ = ::eventfd(0, EFD_NONBLOCK);
    relay_ = std::thread([this] { Relay(); });
  }
  ~PtyLink() {
    Stop();
    for (int fd : {masterA_, slaveA_, masterB_, slaveB_, stop_})
      if (fd >= 0) ::close(fd);
  }
  bool ok() const { return relay_.joinable(); }
  const std::string& PortPath() const { return pathA_; }
  const std::string& PeerPath() const { return pathB_; }
  int Peer() const { return slaveB_; }
  int PortSlave() const { return slaveA_; }  // the test's own descriptor of the port's tty

  void Stop() {
    if (!relay_.joinable()) return;
    uint64_t one = 1;
    (void)!::write(stop_, &one, sizeof one);
    relay_.join();
  }
  // Stops the relay and closes the port side's master and the test's slave
  // descriptor: the port's device hangs up.
  void CloseMasterOfPort() {
    Stop();
    ::close(masterA_);
    masterA_ = -1;
    ::close(slaveA_);
    slaveA_ = -1;
  }

  // Writes all bytes to the peer end (blocking).
  bool PeerWrite(const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
      ssize_t n = ::write(slaveB_, p, size);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      p += n;
      size -= size_t(n);
    }
    return true;
  }
  // Writes what the peer end takes within `ms`; the count.
  size_t PeerTryWrite(const void* data, size_t size, int ms) {
    pollfd p{slaveB_, POLLOUT, 0};
    if (::poll(&p, 1, ms) <= 0) return 0;
    int flags = ::fcntl(slaveB_, F_GETFL);
    ::fcntl(slaveB_, F_SETFL, flags | O_NONBLOCK);
    ssize_t n = ::write(slaveB_, data, size);
    ::fcntl(slaveB_, F_SETFL, flags);
    return n > 0 ? size_t(n) : 0;
  }
  // Reads exactly `size` bytes from the peer end, or fewer after `ms` without data.
  std::string PeerRead(size_t size, int ms = 3000) {
    std::string out;
    char buf[4096];
    while (out.size() < size) {
      pollfd p{slaveB_, POLLIN, 0};
      if (::poll(&p, 1, ms) <= 0) break;
      ssize_t n = ::read(slaveB_, buf, std::min(sizeof buf, size - out.size()));
      if (n <= 0) break;
      out.append(buf, size_t(n));
    }
    return out;
  }

 private:
  static void Raw(int fd) {
    termios t{};
    ::tcgetattr(fd, &t);
    ::cfmakeraw(&t);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    ::tcsetattr(fd, TCSANOW, &t);
  }
  struct Pipe {
    int from, to;
    std::vector<char> buf;
    size_t off = 0, len = 0;
  };
  void Relay() {
    Pipe ab{masterA_, masterB_, std::vector<char>(65536)};
    Pipe ba{masterB_, masterA_, std::vector<char>(65536)};
    for (;;) {
      pollfd fds[5];
      int n = 0;
      fds[n++] = {stop_, POLLIN, 0};
      Pipe* pipes[2] = {&ab, &ba};
      int index[2][2];
      for (int i = 0; i < 2; ++i) {
        Pipe& p = *pipes[i];
        index[i][0] = index[i][1] = -1;
        if (p.len == 0) {
          index[i][0] = n;
          fds[n++] = {p.from, POLLIN, 0};
        } else {
          index[i][1] = n;
          fds[n++] = {p.to, POLLOUT, 0};
        }
      }
      if (::poll(fds, nfds_t(n), -1) < 0 && errno != EINTR) return;
      if (fds[0].revents) return;
      bool progressed = false;
      for (int i = 0; i < 2; ++i) {
        Pipe& p = *pipes[i];
        if (index[i][0] >= 0 && fds[index[i][0]].revents) {
          ssize_t r = ::read(p.from, p.buf.data(), p.buf.size());
          if (r > 0) {
            p.off = 0;
            p.len = size_t(r);
            progressed = true;
          }
        }
        if (p.len > 0) {
          ssize_t w = ::write(p.to, p.buf.data() + p.off, p.len);
          if (w > 0) {
            p.off += size_t(w);
            p.len -= size_t(w);
            progressed = true;
          }
        }
      }
      // A master whose slave side is closed reports POLLHUP for ever; do
      // not spin on it.
      if (!progressed) {
        pollfd s{stop_, POLLIN, 0};
        if (::poll(&s, 1, 5) > 0) return;
      }
    }
  }

  int masterA_ = -1, slaveA_ = -1, masterB_ = -1, slaveB_ = -1, stop_ = -1;
  std::string pathA_, pathB_;
  std::thread relay_;
};

}  // namespace testing_support

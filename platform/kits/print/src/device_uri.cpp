/*
 * Parses printer addresses of the socket and file forms and delivers a finished document to the
 * device named. The prefix test is only a first look; the parser checks the rest and sets the kind
 * last, so a rejected address keeps the kind the result started with. WriteToDevice then takes the
 * socket or the file route by that kind. Both routes open their own descriptor, send through the
 * same write loop and close it before returning, so nothing is kept between calls.
 */
#include "device_uri.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

namespace platform::print::detail {

namespace {

constexpr int kConnectTimeoutMs = 10000;
constexpr int kCloseWaitMs = 10000;

bool StartsWithNoCase(const std::string& s, const char* prefix) {
  const size_t n = std::char_traits<char>::length(prefix);
  return s.size() >= n && strncasecmp(s.c_str(), prefix, n) == 0;
}

bool ParsePort(const std::string& text, int* port) {
  // Five digits at most keep the value below 100000, so the sum cannot overflow.
  if (text.empty() || text.size() > 5) return false;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > 65535) return false;
  *port = value;
  return true;
}

// "host", "host:port", "[v6]" or "[v6]:port".
bool ParseAuthority(const std::string& authority, DeviceUri* out) {
  std::string host, port;
  if (!authority.empty() && authority[0] == '[') {
    const size_t close = authority.find(']');
    if (close == std::string::npos) return false;
    // "[::1]:9100" gives host "::1" and leaves ":9100" as the rest.
    host = authority.substr(1, close - 1);
    const std::string rest = authority.substr(close + 1);
    if (!rest.empty()) {
      if (rest[0] != ':') return false;
      port = rest.substr(1);
      if (port.empty()) return false;
    }
  } else {
    const size_t colon = authority.find(':');
    // With no colon both searches give npos, and with one they give the same position; they differ
    // only from two colons on.
    if (colon != authority.rfind(':')) return false;  // a bare IPv6 address needs brackets
    host = authority.substr(0, colon);
    if (colon != std::string::npos) {
      port = authority.substr(colon + 1);
      // A colon with nothing after it is an error, not a request for the default port.
      if (port.empty()) return false;
    }
  }
  if (host.empty()) return false;
  // Without port text, out->port keeps the value it came with.
  if (!port.empty() && !ParsePort(port, &out->port)) return false;
  out->host = host;
  return true;
}

int RemainingMs(std::chrono::steady_clock::time_point end) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
  // Never negative, because poll takes a negative timeout as waiting without end.
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// A connected stream socket (blocking), or -1.
int Connect(const DeviceUri& device) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  const std::string port = std::to_string(device.port);
  if (getaddrinfo(device.host.c_str(), port.c_str(), &hints, &list) != 0) return -1;
  int fd = -1;
  for (addrinfo* a = list; a && fd < 0; a = a->ai_next) {
    // Non-blocking, so that connect returns at once and poll can limit the wait. The limit applies
    // to each address: two that do not answer can take 20 seconds.
    fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
    if (fd < 0) continue;
    bool ok = ::connect(fd, a->ai_addr, a->ai_addrlen) == 0;
    if (!ok && errno == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      int err = 0;
      socklen_t len = sizeof err;
      // Becoming writable only says that the attempt has ended; SO_ERROR says whether it
      // succeeded.
      ok = ::poll(&p, 1, kConnectTimeoutMs) == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 &&
           err == 0;
    }
    if (!ok) {
      ::close(fd);
      fd = -1;
    }
  }
  freeaddrinfo(list);
  // Back to blocking, since WriteAll would treat a full send buffer (EAGAIN) as a failure.
  if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool WriteAll(int fd, const std::string& bytes, bool socket) {
  size_t done = 0;
  while (done < bytes.size()) {
    // MSG_NOSIGNAL turns a connection closed by the printer into an error result; otherwise
    // SIGPIPE could end the process. A call may take only part of the bytes, so the loop goes on
    // from done.
    const ssize_t n = socket ? ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL)
                             : ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool WriteToSocket(const DeviceUri& device, const std::string& bytes) {
  const int fd = Connect(device);
  if (fd < 0) return false;
  const bool sent = WriteAll(fd, bytes, true);
  if (sent) {
    // The end of the job is the end of the stream; a printer closes once it
    // has read it. Whatever it sends back (status bytes) is read and dropped.
    ::shutdown(fd, SHUT_WR);
    // One deadline for the whole wait: a printer that keeps sending status bytes does not extend
    // it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kCloseWaitMs);
    char sink[512];
    for (;;) {
      pollfd p{fd, POLLIN, 0};
      const int ready = ::poll(&p, 1, RemainingMs(end));
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) break;
      const ssize_t n = ::recv(fd, sink, sizeof sink, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
    }
  }
  ::close(fd);
  // Only the sending counts. A printer that does not close in time, or a receive error, does not
  // turn a sent document into a failure.
  return sent;
}

bool WriteToFile(const DeviceUri& device, const std::string& bytes) {
  // An existing name must be a character device (a printer port); opened
  // without blocking so that a FIFO without reader cannot hang the print.
  int fd = ::open(device.path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) {
    struct stat st {};
    // The check is made on the open descriptor, so what is tested is what gets written, even if
    // the name changes meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) {
      ::close(fd);
      return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  } else {
    // Only a missing name leads to creating a file. Other errors, such as ELOOP for a link or
    // EACCES, end here.
    if (errno != ENOENT) return false;
    // O_EXCL makes this fail if the name has come into being since the first open, so no existing
    // file is written over.
    fd = ::open(device.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
  }
  const bool ok = WriteAll(fd, bytes, false);
  // close comes first in the expression so that it runs even after a failed write; an error it
  // reports also fails the document.
  return ::close(fd) == 0 && ok;
}

}  // namespace

bool LooksLikeDeviceUri(const std::string& name) {
  return StartsWithNoCase(name, "socket://") || StartsWithNoCase(name, "file:");
}

DeviceUri ParseDeviceUri(const std::string& name) {
  DeviceUri out;
  // The path and host are passed on as C strings, which would end at an embedded NUL and name
  // something other than what was checked.
  if (name.find('\0') != std::string::npos) return out;
  if (StartsWithNoCase(name, "socket://")) {
    std::string authority = name.substr(9);
    authority = authority.substr(0, authority.find_first_of("/?"));
    if (ParseAuthority(authority, &out)) out.kind = DeviceUri::kSocket;
    return out;
  }
  if (StartsWithNoCase(name, "file:")) {
    std::string rest = name.substr(5);
    if (rest.compare(0, 2, "//") == 0) {
      const size_t slash = rest.find('/', 2);
      if (slash == std::string::npos) return out;
      const std::string host = rest.substr(2, slash - 2);
      if (!host.empty() && strcasecmp(host.c_str(), "localhost") != 0) return out;
      rest = rest.substr(slash);
    }
    // Turns down relative paths, the bare root and names ending in a slash, which can only mean a
    // directory.
    if (rest.size() < 2 || rest[0] != '/' || rest.back() == '/') return out;
    out.path = rest;
    out.kind = DeviceUri::kFile;
  }
  return out;
}

bool WriteToDevice(const DeviceUri& device, const std::string& bytes) {
  switch (device.kind) {
    case DeviceUri::kSocket: return WriteToSocket(device, bytes);
    case DeviceUri::kFile: return WriteToFile(device, bytes);
    default: return false;
  }
}

}  // namespace platform::print::detail

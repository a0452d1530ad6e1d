#include "platform/sys/serial.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "platform/base/codepage.h"
#include "platform/base/lasterror.h"
#include "platform/base/sync.h"
#include "platform/sys/profile.h"
#include "serial_internal.h"

namespace platform {
namespace {

// "\\.\COM12" or "COM12" -> 12; 0 for any other name.
int ComNumber(std::u16string_view name) {
  if (name.substr(0, 4) == u"\\\\.\\") name.remove_prefix(4);
  if (name.size() < 4) return 0;
  auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; };
  if (upper(name[0]) != u'C' || upper(name[1]) != u'O' || upper(name[2]) != u'M') return 0;
  int n = 0;
  for (size_t i = 3; i < name.size(); ++i) {
    if (name[i] < u'0' || name[i] > u'9' || n > 100000) return 0;
    n = n * 10 + (name[i] - u'0');
  }
  return n;
}

speed_t StandardSpeed(DWORD rate) {
  switch (rate) {
    case 50: return B50;
    case 75: return B75;
    case 110: return B110;
    case 134: return B134;
    case 150: return B150;
    case 200: return B200;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 1800: return B1800;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    case 460800: return B460800;
    case 500000: return B500000;
    case 576000: return B576000;
    case 921600: return B921600;
    case 1000000: return B1000000;
    case 1152000: return B1152000;
    case 1500000: return B1500000;
    case 2000000: return B2000000;
    case 2500000: return B2500000;
    case 3000000: return B3000000;
    case 3500000: return B3500000;
    case 4000000: return B4000000;
    default: return 0;
  }
}

DWORD ErrorFromErrno(int e) {
  switch (e) {
    case ENOENT:
    case ENXIO:
    case ENODEV:
    case ENOTDIR: return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EBUSY:
    case EWOULDBLOCK: return ERROR_ACCESS_DENIED;
    default: return ERROR_GEN_FAILURE;
  }
}

void Drain(int fd) {
  uint64_t value;
  while (::read(fd, &value, sizeof value) > 0) {
  }
}

}  // namespace

SerialDevice::SerialDevice() {
  wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  cancel_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

SerialDevice::~SerialDevice() {
  Close();
  if (wake_ >= 0) ::close(wake_);
  if (cancel_ >= 0) ::close(cancel_);
}

std::string SerialDevice::DevicePath(LPCWSTR name) {
  if (!name || !*name) return {};
  std::u16string_view view(name);
  if (int n = ComNumber(view); n > 0) {
    // The entry is "COM" and the number ("COM01" and "COM1" are one port).
    std::u16string entry = u"COM";
    for (char c : std::to_string(n)) entry.push_back(char16_t(c));
    std::u16string mapped = AppProfile().GetProfileString(u"SerialPorts", entry.c_str(), u"");
    if (!mapped.empty()) return WideToUtf8(mapped);
    return "/dev/ttyS" + std::to_string(n - 1);
  }
  return WideToUtf8(view);
}

BOOL SerialDevice::Open(LPCWSTR name) {
  if (fd_ >= 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  std::string path = DevicePath(name);
  if (path.empty() || wake_ < 0 || cancel_ < 0) {
    SetLastError(path.empty() ? ERROR_FILE_NOT_FOUND : ERROR_GEN_FAILURE);
    return FALSE;
  }
  int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    SetLastError(ErrorFromErrno(errno));
    return FALSE;
  }
  // TIOCEXCL does not stop a privileged open; the lock stops every open that
  // comes through here, whoever runs it.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int e = errno;
    ::close(fd);
    SetLastError(e == EWOULDBLOCK ? ERROR_ACCESS_DENIED : ErrorFromErrno(e));
    return FALSE;
  }
  if (::isatty(fd)) {
    ::ioctl(fd, TIOCEXCL);
    struct termios tio {};
    if (::tcgetattr(fd, &tio) == 0) {
      ::cfmakeraw(&tio);
      tio.c_cflag |= CLOCAL | CREAD;
      tio.c_cc[VMIN] = 0;
      tio.c_cc[VTIME] = 0;
      ::tcsetattr(fd, TCSANOW, &tio);
    }
  }
  Drain(wake_);
  Drain(cancel_);
  cancelled_ = false;
  fd_ = fd;
  return TRUE;
}

bool SerialDevice::MakeTermios(const SerialLineSettings& s, struct termios* out) {
  if (!out) return false;
  struct termios tio = *out;
  ::cfmakeraw(&tio);
  tio.c_cflag |= CLOCAL | CREAD;
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  tio.c_cflag &= ~CSIZE;
  switch (s.dataBits) {
    case 5: tio.c_cflag |= CS5; break;
    case 6: tio.c_cflag |= CS6; break;
    case 7: tio.c_cflag |= CS7; break;
    case 8: tio.c_cflag |= CS8; break;
    default: return false;
  }
  tio.c_cflag &= ~(PARENB | PARODD | CMSPAR);
  tio.c_iflag &= ~(INPCK | IGNPAR);
  switch (s.parity) {
    case 0: break;
    case 1: tio.c_cflag |= PARENB | PARODD; break;
    case 2: tio.c_cflag |= PARENB; break;
    case 3: tio.c_cflag |= PARENB | PARODD | CMSPAR; break;  // mark
    case 4: tio.c_cflag |= PARENB | CMSPAR; break;           // space
    default: return false;
  }
  // termios knows one or two stop bits; 1.5 (used with 5 data bits) is two.
  if (s.stopBits > 2) return false;
  if (s.stopBits == 0) tio.c_cflag &= ~CSTOPB; else tio.c_cflag |= CSTOPB;
  tio.c_iflag &= ~(IXON | IXOFF | IXANY);
  if (s.xonXoffOut) tio.c_iflag |= IXON;  // we stop sending on XOFF
  if (s.xonXoffIn) tio.c_iflag |= IXOFF;  // we send XOFF when our input fills
  tio.c_cc[VSTART] = s.xonChar;
  tio.c_cc[VSTOP] = s.xoffChar;
  *out = tio;
  return true;
}

BOOL SerialDevice::Configure(const SerialLineSettings& s) {
  if (fd_ < 0) return FALSE;
  struct termios tio {};
  if (::tcgetattr(fd_, &tio) != 0) return FALSE;
  if (!MakeTermios(s, &tio)) return FALSE;
  speed_t speed = StandardSpeed(s.baudRate);
  if (speed != 0) {
    if (::cfsetispeed(&tio, speed) != 0 || ::cfsetospeed(&tio, speed) != 0) return FALSE;
  }
  if (::tcsetattr(fd_, TCSANOW, &tio) != 0) return FALSE;
  if (speed == 0) {
    if (s.baudRate == 0 || !serial_detail::SetArbitraryRate(fd_, s.baudRate)) return FALSE;
  }
  return TRUE;
}

DWORD SerialDevice::BaudRate() const { return fd_ >= 0 ? serial_detail::GetRate(fd_) : 0; }

void SerialDevice::Purge() {
  if (fd_ >= 0) ::tcflush(fd_, TCIOFLUSH);
}

DWORD SerialDevice::InputCount() const {
  if (fd_ < 0) return 0;
  int count = 0;
  if (::ioctl(fd_, FIONREAD, &count) != 0 || count < 0) return 0;
  return DWORD(count);
}

long SerialDevice::Read(void* buffer, DWORD size) {
  if (fd_ < 0 || !buffer) return -1;
  if (size == 0) return 0;
  for (;;) {
    ssize_t n = ::read(fd_, buffer, size);
    if (n > 0) return long(n);
    if (n == 0) {
      // A raw tty with VMIN 0 reads 0 when nothing waits, and so does one
      // that has hung up: poll tells them apart.
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) return -1;
      return 0;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN) return 0;
    return -1;
  }
}

long SerialDevice::Write(const void* bytes, DWORD count) {
  if (fd_ < 0 || (!bytes && count)) return -1;
  const char* p = static_cast<const char*>(bytes);
  DWORD done = 0;
  while (done < count) {
    if (cancelled_) break;
    ssize_t n = ::write(fd_, p + done, count - done);
    if (n > 0) {
      done += DWORD(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) return done ? long(done) : -1;
    pollfd fds[2] = {{fd_, POLLOUT, 0}, {cancel_, POLLIN, 0}};
    int r = ::poll(fds, 2, -1);
    if (r < 0 && errno != EINTR) break;
    if (fds[1].revents) break;
    if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) return done ? long(done) : -1;
  }
  return long(done);
}

SerialDevice::Wait SerialDevice::PollFor(int fd, short events, DWORD milliseconds) {
  if (cancelled_) return Wait::kWoken;
  pollfd fds[3] = {{wake_, POLLIN, 0}, {cancel_, POLLIN, 0}, {fd, events, 0}};
  int nfds = fd >= 0 ? 3 : 2;
  int timeout = milliseconds == INFINITE ? -1 : int(milliseconds > 0x7FFFFFFF ? 0x7FFFFFFF : milliseconds);
  for (;;) {
    int r = ::poll(fds, nfds, timeout);
    if (r < 0) {
      if (errno == EINTR) continue;
      return Wait::kError;
    }
    if (r == 0) return Wait::kTimedOut;
    if (fds[1].revents) return Wait::kWoken;
    if (fds[0].revents) {
      Drain(wake_);
      return Wait::kWoken;
    }
    short got = fds[2].revents;
    if (got & POLLNVAL) return Wait::kError;
    if (got & (POLLHUP | POLLERR)) {
      // A hang-up still lets the bytes that arrived before it be read.
      int count = 0;
      if (::ioctl(fd, FIONREAD, &count) == 0 && count > 0) return Wait::kReadable;
      return Wait::kHangUp;
    }
    return Wait::kReadable;
  }
}

SerialDevice::Wait SerialDevice::WaitReadable(DWORD milliseconds) {
  if (fd_ < 0) return Wait::kError;
  return PollFor(fd_, POLLIN, milliseconds);
}

SerialDevice::Wait SerialDevice::Pause(DWORD milliseconds) { return PollFor(-1, 0, milliseconds); }

void SerialDevice::Interrupt() {
  uint64_t one = 1;
  if (wake_ >= 0) (void)!::write(wake_, &one, sizeof one);
}

void SerialDevice::Cancel() {
  cancelled_ = true;
  uint64_t one = 1;
  if (cancel_ >= 0) (void)!::write(cancel_, &one, sizeof one);
}

DWORD SerialDevice::ModemStatus() const {
  if (fd_ < 0) return 0;
  int bits = 0;
  if (::ioctl(fd_, TIOCMGET, &bits) != 0) return 0;
  DWORD status = 0;
  if (bits & TIOCM_CTS) status |= MS_CTS_ON;
  if (bits & TIOCM_DSR) status |= MS_DSR_ON;
  if (bits & TIOCM_RNG) status |= MS_RING_ON;
  if (bits & TIOCM_CAR) status |= MS_RLSD_ON;
  return status;
}

void SerialDevice::Close() {
  if (fd_ < 0) return;
  ::ioctl(fd_, TIOCNXCL);
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}

}  // namespace platform

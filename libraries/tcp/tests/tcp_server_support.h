/*
 * Builds wire bytes by running CTCPMsgPacket::Serialize over an in-memory archive, and turns
 * received bytes back into packets the same way. The calling thread's reactor runs in short
 * slices, so a test can share one thread with the server it examines. RawClient::Next is the
 * centre: it cuts a whole frame off the front of m_in, or else pumps once, drains the socket and
 * looks again until its time is up. NextOf, Silent and ClosedByServer are built on it, so the
 * frames they pass over are consumed. Sending does not pump.
 */
#pragma once
// A raw client for the server tests: a blocking POSIX socket writing
// hand-built frames, and a reader that pumps the calling thread's reactor
// (which serves the server) while it waits.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "platform/fs/memfile.h"
#include "platform/sys/archive.h"
#include "tcp_msg_packet.h"
#include "tcp_socket.h"

namespace tcp_test {

using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

// The const_cast is needed because Serialize is not const.
inline Bytes FrameBytes(const CTCPMsgPacket& packet) {
  CMemFile file;
  {
    // The archive lives in its own scope, so it is flushed and gone before the file's buffer is
    // read.
    CArchive ar(&file, CArchive::store);
    const_cast<CTCPMsgPacket&>(packet).Serialize(ar);
    ar.Flush();
  }
  return Bytes(file.GetBuffer(), file.GetBuffer() + file.GetLength());
}

// The condition is tested before the clock. One that already holds costs no pumping, and one that
// comes true during the last slice still counts.
inline bool PumpUntil(const std::function<bool()>& done, int ms = 3000) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (Clock::now() > end) return false;
    TCPPumpMessages(5);
  }
  return true;
}

inline void PumpFor(int ms) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  while (Clock::now() < end) TCPPumpMessages(5);
}

struct Received {
  uint16_t id = 0;
  uint32_t channel = 0, sender = 0, recipient = 0;
  Bytes payload;
  std::unique_ptr<CTCPMsgPacket> packet;
};

class RawClient {
 public:
  explicit RawClient(int port) {
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0) {
      ::close(m_fd);
      m_fd = -1;
    }
    int one = 1;
    if (m_fd >= 0) setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
  }
  ~RawClient() { Close(); }
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  bool ok() const { return m_fd >= 0; }
  int Fd() const { return m_fd; }
  // The system's send buffer (a blocking Write returns once its bytes are there).
  void SetSendBuffer(int bytes) { setsockopt(m_fd, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof(bytes)); }
  void Close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
  }
  void Write(const Bytes& bytes) {
    if (bytes.empty()) return;
    // ASSERT_EQ leaves just this function, so the test goes on with a recorded failure. The send
    // blocks without pumping: a frame larger than the system's buffers has to be written from
    // another thread while the test's thread pumps.
    ASSERT_EQ(::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size()));
  }
  void Send(const CTCPMsgPacket& packet) { Write(FrameBytes(packet)); }
  void Send(uint16_t id, uint32_t channel, uint32_t sender, uint32_t recipient, const Bytes& payload = {}) {
    Send(CTCPMsgPacket(id, channel, sender, recipient, payload.empty() ? nullptr : payload.data(),
                       static_cast<uint32_t>(payload.size())));
  }

  // The next frame, pumping the server meanwhile; false on timeout or end of stream.
  bool Next(Received& out, int ms = 3000) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
      size_t size = 0;
      if (!m_in.empty() && CTCPMsgPacket::ScanFrame(m_in.data(), m_in.size(), &size) == 1) {
        CMemFile file;
        file.Write(m_in.data(), static_cast<UINT>(size));
        file.SeekToBegin();
        out.packet = std::make_unique<CTCPMsgPacket>();
        {
          CArchive ar(&file, CArchive::load);
          out.packet->Serialize(ar);
        }
        // Bytes behind the frame stay for the next call, so two frames read together come out one
        // after the other.
        m_in.erase(m_in.begin(), m_in.begin() + static_cast<long>(size));
        out.id = out.packet->GetId();
        out.channel = out.packet->GetChannel();
        out.sender = out.packet->GetSenderID();
        out.recipient = out.packet->GetRecipientID();
        const uint8_t* p = out.packet->GetBuffer();
        out.payload.assign(p, p + out.packet->GetBufferLength());
        return true;
      }
      // Tested after the buffer, so frames that came in before the end of the stream are still
      // handed out.
      if (m_eof || Clock::now() > end) return false;
      TCPPumpMessages(2);
      Drain();
    }
  }
  // The next frame of that id, skipping others.
  bool NextOf(uint16_t id, Received& out, int ms = 3000) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) {
      // Passes on the time that is left, so skipped frames do not extend the wait.
      if (!Next(out, static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count())))
        return false;
      if (out.id == id) return true;
    }
    return false;
  }
  // Nothing arrives within ms (frames already waiting count).
  bool Silent(int ms = 200) {
    Received r;
    // Also true once the stream has ended. A frame that breaks the silence is consumed.
    return !Next(r, ms);
  }
  // The server closed the stream (frames before the end are skipped into `seen`).
  bool ClosedByServer(std::vector<uint16_t>* seen = nullptr, int ms = 3000) {
    Received r;
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) {
      // A failed Next can mean a quiet 50 ms or the end of the stream; m_eof tells them apart.
      if (Next(r, 50)) {
        if (seen) seen->push_back(r.id);
        continue;
      }
      if (m_eof) return true;
    }
    return false;
  }

 private:
  void Drain() {
    uint8_t buffer[65536];
    for (;;) {
      pollfd p{m_fd, POLLIN, 0};
      if (::poll(&p, 1, 0) != 1) return;
      const ssize_t n = ::recv(m_fd, buffer, sizeof(buffer), MSG_DONTWAIT);
      if (n > 0) {
        m_in.insert(m_in.end(), buffer, buffer + n);
        continue;
      }
      // Zero is the peer's orderly close. EAGAIN and EINTR are passing conditions, and other
      // errors, such as a reset, count as the end.
      if (n == 0 || (errno != EAGAIN && errno != EINTR)) m_eof = true;
      return;
    }
  }

  int m_fd = -1;
  Bytes m_in;
  bool m_eof = false;
};

}  // namespace tcp_test

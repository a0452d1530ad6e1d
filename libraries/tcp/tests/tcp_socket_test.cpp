/*
 * Runs real TCP connections over loopback and checks how the socket classes frame, queue, time
 * out, linger and close. Handlers on the test sockets record what they saw in plain fields, and a
 * test pumps messages until a field reaches the expected value, or for a fixed time to show that
 * nothing more arrives. Most connection tests start from a listener, a client and the accepted
 * server end, then send either packets or raw bytes cut at chosen places. Timeouts and the frame
 * limit are static settings shared by the whole process, so a test that changes one sets it back
 * before it ends.
 */
#include "tcp_socket.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/fs/memfile.h"
#include "platform/sys/archive.h"
#include "tcp_msg_packet.h"
#include "tcp_frame_socket.h"
#include "tcp_server_support.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

constexpr const char16_t* kLoopback = u"127.0.0.1";

// Builds the wire bytes of one packet by serializing it into memory, so that tests can split, join
// or truncate a frame at any offset before sending it.
Bytes Frame(uint16_t id, uint32_t payloadBytes, uint8_t fill = 0x5A) {
  Bytes payload(payloadBytes, fill);
  CTCPMsgPacket packet(id, 7, 1, 2, payload.data(), payloadBytes);
  CMemFile file;
  {
    // The inner scope ends the archive before the file's buffer is read. The flush moves buffered
    // bytes into the file; without it GetLength could miss part of the frame.
    CArchive ar(&file, CArchive::store);
    packet.Serialize(ar);
    ar.Flush();
  }
  return Bytes(file.GetBuffer(), file.GetBuffer() + file.GetLength());
}

// Tests the condition before the clock, so a condition that already holds returns true without
// pumping, and one met during the last pump still counts. It returns false only once the time is
// up with the condition unmet, so a passing test waits no longer than it must.
bool PumpUntil(const std::function<bool()>& done, int ms = 5000) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (Clock::now() > end) return false;
    TCPPumpMessages(10);
  }
  return true;
}

// Pumps for the full time whatever happens. Tests use it before checking that a counter has not
// moved, since an unwanted notice needs time to show up.
void PumpFor(int ms) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  while (Clock::now() < end) TCPPumpMessages(5);
}

// A connection that loads frames the way the endpoints do: read notices
// off, every whole frame, notices on again.
class FrameConn : public CTCPFrameSocket {
 public:
  bool Write(const CTCPMsgPacket& packet) {
    if (WriteFrame(packet)) return true;
    // The error is saved at once, because a later socket call could replace it before the test
    // looks.
    writeError = GetLastError();
    return false;
  }

  std::vector<std::pair<uint16_t, uint32_t>> frames;  // id, payload length
  int receives = 0;
  int closes = 0;
  // Starts at -1 so that a close reported with code 0 can be told from no close at all.
  int closeCode = -1;
  bool loadFailed = false;
  int writeError = 0;
  bool readNothing = false;  // a faulty handler: notices back on, nothing taken

 protected:
  void OnReceive(int) override {
    ++receives;
    if (readNothing) {
      // Asks for read notices again with the input still unread, so the same waiting frame is
      // reported over and over. That is how a test keeps one connection permanently busy.
      AsyncSelect(FD_ALL_EVENTS);
      return;
    }
    AsyncSelect(FD_ALL_EVENTS & ~FD_READ);
    // One notice can cover several frames: reading the first may already have pulled the next into
    // the buffer. Looping while input is buffered takes those too, so two frames sent in one write
    // need a single OnReceive.
    do {
      CTCPMsgPacket packet;
      if (!ReadFrame(packet)) {
        // Returns with read notices still off, so a stream that failed to load is not read any
        // further and the flag keeps its meaning.
        loadFailed = true;
        return;
      }
      frames.emplace_back(packet.GetId(), packet.GetBufferLength());
    } while (HasBufferedInput());
    AsyncSelect(FD_ALL_EVENTS);
  }
  void OnClose(int code) override {
    ++closes;
    closeCode = code;
  }
};

class Listener : public CSocket {
 public:
  // Holding each connection by unique_ptr keeps its address fixed when the vector grows, so raw
  // pointers to accepted connections stay valid as long as the listener lives.
  std::vector<std::unique_ptr<FrameConn>> accepted;
  int notices = 0;
  bool take = true;

 protected:
  void OnAccept(int error) override {
    ++notices;
    // With take off, the notice is counted but the connection stays in the listen queue, as it
    // would on a server at its limit.
    if (error || !take) return;
    auto conn = std::make_unique<FrameConn>();
    if (Accept(*conn)) accepted.push_back(std::move(conn));
  }
};

struct Pair {
  Listener listener;
  FrameConn client;
  // Borrowed from listener.accepted, which owns it; null until Open succeeds.
  FrameConn* server = nullptr;

  // Connect can finish before anyone calls Accept, because the kernel completes the handshake for
  // a listening socket. Pumping afterwards runs OnAccept, which creates the server end, so the
  // pointer can be taken only after the wait.
  bool Open() {
    if (!listener.Create(0, SOCK_STREAM, FD_ALL_EVENTS, kLoopback) || !listener.Listen(5)) return false;
    if (!client.Create() || !client.Connect(kLoopback, listener.GetPort())) return false;
    if (!PumpUntil([&] { return !listener.accepted.empty(); })) return false;
    server = listener.accepted.back().get();
    return true;
  }
};

bool SendBytes(CAsyncSocket& s, const Bytes& bytes) {
  // The qualified name calls the base class's Send directly and bypasses any override, so
  // arbitrary bytes, even part of a frame, go out as they are. True means that the whole block was
  // taken, whether sent or queued.
  return s.CAsyncSocket::Send(bytes.data(), static_cast<int>(bytes.size())) == static_cast<int>(bytes.size());
}

TEST(TcpSocket, PortZeroBindsAFreePortAndAcceptsOnce) {
  Pair p;
  ASSERT_TRUE(p.Open());
  const unsigned port = p.listener.GetPort();
  EXPECT_NE(port, 0u);
  std::u16string local, peer;
  unsigned localPort = 0, peerPort = 0;
  ASSERT_TRUE(p.client.GetSockName(local, localPort));
  ASSERT_TRUE(p.server->GetPeerName(peer, peerPort));
  EXPECT_EQ(local, u"127.0.0.1");
  EXPECT_EQ(peer, local);
  EXPECT_EQ(peerPort, localPort);
  EXPECT_EQ(p.listener.notices, 1);
  // A second listener cannot take the same port.
  CAsyncSocket other;
  // Either step may be the one that refuses the port, so the test only requires that both do not
  // succeed.
  EXPECT_FALSE(other.Create(port, SOCK_STREAM, FD_ALL_EVENTS, kLoopback) && other.Listen());
}

// A server at its limit leaves a connection waiting: it is reported once,
// and again when the server asks for accept notices anew.
TEST(TcpSocket, AWaitingConnectionIsReportedAgainAfterAsyncSelect) {
  Listener listener;
  listener.take = false;
  ASSERT_TRUE(listener.Create(0, SOCK_STREAM, FD_ALL_EVENTS, kLoopback));
  ASSERT_TRUE(listener.Listen());
  CAsyncSocket client;
  ASSERT_TRUE(client.Create());
  ASSERT_TRUE(client.Connect(kLoopback, listener.GetPort()));
  ASSERT_TRUE(PumpUntil([&] { return listener.notices == 1; }));
  PumpFor(50);
  EXPECT_EQ(listener.notices, 1);
  listener.take = true;
  // The connection has been waiting all along; no new one arrives. The second notice can therefore
  // only come from this call.
  ASSERT_TRUE(listener.AsyncSelect(FD_ALL_EVENTS));
  ASSERT_TRUE(PumpUntil([&] { return listener.accepted.size() == 1; }));
  EXPECT_EQ(listener.notices, 2);
}

// Frames arrive whole, two in one write, or byte by byte: the archive loads
// exactly when a frame is whole, and a reader never sees part of one.
TEST(TcpSocket, ReceiveNoticesOnlyForWholeFrames) {
  struct Case {
    const char* name;
    size_t piece;  // bytes per write, 0: all in one write
  };
  const Case cases[] = {{"one write", 0}, {"byte by byte", 1}, {"pieces of 7", 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pair p;
    ASSERT_TRUE(p.Open());
    Bytes stream = Frame(42, 100);  // long header
    const Bytes second = Frame(4, 4);
    stream.insert(stream.end(), second.begin(), second.end());
    const size_t firstEnd = stream.size() - second.size();
    const size_t piece = c.piece ? c.piece : stream.size();
    for (size_t at = 0; at < stream.size(); at += piece) {
      const size_t n = std::min(piece, stream.size() - at);
      ASSERT_TRUE(SendBytes(p.client, Bytes(stream.begin() + at, stream.begin() + at + n)));
      const size_t sent = at + n;
      // Counts the frames complete after this write: 0 before firstEnd bytes are sent, 1 from
      // there on, 2 at the end of the stream. The last byte of the first frame is thus what moves
      // it from 0 to 1.
      const size_t whole = sent >= stream.size() ? 2 : sent >= firstEnd ? 1 : 0;
      if (c.piece) {
        // When no new frame is due, the condition below already holds and would return at once, so
        // 2 ms of pumping gives a premature notice the chance to appear. When one is due,
        // PumpUntil does the waiting.
        PumpFor(whole == p.server->frames.size() ? 2 : 0);
        ASSERT_TRUE(PumpUntil([&] { return p.server->frames.size() == whole; }, 2000)) << sent;
        unsigned long waiting = 99;
        ASSERT_TRUE(p.server->IOCtl(FIONREAD, &waiting));
        // Zero is expected in the middle of a frame as well: bytes of an incomplete frame are not
        // reported as readable.
        EXPECT_EQ(waiting, 0u);
      }
    }
    ASSERT_TRUE(PumpUntil([&] { return p.server->frames.size() == 2; }));
    EXPECT_EQ(p.server->frames[0], std::make_pair(uint16_t{42}, uint32_t{100}));
    EXPECT_EQ(p.server->frames[1], std::make_pair(uint16_t{4}, uint32_t{4}));
    EXPECT_FALSE(p.server->loadFailed);
    if (!c.piece) {
      EXPECT_EQ(p.server->receives, 1);
    }
  }
}

TEST(TcpSocket, APeerStoppingMidFrameHoldsUpNobody) {
  Pair stalled, other;
  ASSERT_TRUE(stalled.Open());
  ASSERT_TRUE(other.Open());
  const Bytes frame = Frame(42, 5000);
  // The header and part of the payload arrive, then nothing. If the server end blocked waiting for
  // the rest, the three rounds on the other connection would never complete, as both are served by
  // the same thread.
  ASSERT_TRUE(SendBytes(stalled.client, Bytes(frame.begin(), frame.begin() + 3000)));
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(SendBytes(other.client, Frame(43, 10)));
    ASSERT_TRUE(PumpUntil([&] { return other.server->frames.size() == static_cast<size_t>(i + 1); }));
  }
  EXPECT_TRUE(stalled.server->frames.empty());
  EXPECT_FALSE(stalled.server->HasWholeFrame());
  ASSERT_TRUE(SendBytes(stalled.client, Bytes(frame.begin() + 3000, frame.end())));
  ASSERT_TRUE(PumpUntil([&] { return stalled.server->frames.size() == 1; }));
  EXPECT_EQ(stalled.server->frames[0], std::make_pair(uint16_t{42}, uint32_t{5000}));
}

TEST(TcpSocket, ReadNoticesOffAndOnAndThePeek) {
  Pair p;
  ASSERT_TRUE(p.Open());
  ASSERT_TRUE(p.server->AsyncSelect(FD_ALL_EVENTS & ~FD_READ));
  const Bytes frame = Frame(42, 10);
  ASSERT_TRUE(SendBytes(p.client, frame));
  unsigned long waiting = 0;
  // With read notices off the frame is still taken in and counted as readable; only OnReceive is
  // held back. Waiting for the full size first makes the zero receives below meaningful.
  ASSERT_TRUE(PumpUntil([&] { return p.server->IOCtl(FIONREAD, &waiting) && waiting == frame.size(); }));
  PumpFor(50);
  EXPECT_EQ(p.server->receives, 0);
  uint8_t head[2] = {};
  EXPECT_EQ(p.server->Receive(head, 2, MSG_PEEK), 2);
  EXPECT_EQ(0, std::memcmp(head, frame.data(), 2));
  ASSERT_TRUE(p.server->IOCtl(FIONREAD, &waiting));
  EXPECT_EQ(waiting, frame.size());  // the peek took nothing
  // Turning notices on with a frame waiting wakes the reactor's descriptor.
  ASSERT_TRUE(p.server->AsyncSelect(FD_ALL_EVENTS));
  pollfd fd{TCPGetReactorFd(), POLLIN, 0};
  // Polled before any pumping, so the wake-up has to come from AsyncSelect itself. A host that
  // sleeps on this descriptor would otherwise not learn of the waiting frame.
  EXPECT_EQ(poll(&fd, 1, 1000), 1);
  ASSERT_TRUE(PumpUntil([&] { return p.server->frames.size() == 1; }));
  EXPECT_EQ(p.server->receives, 1);
}

TEST(TcpSocket, AHandlerThatTakesNothingDoesNotHoldThePump) {
  Pair busy, other;
  ASSERT_TRUE(busy.Open());
  ASSERT_TRUE(other.Open());
  busy.server->readNothing = true;
  ASSERT_TRUE(SendBytes(busy.client, Frame(42, 10)));
  ASSERT_TRUE(PumpUntil([&] { return busy.server->receives > 0; }));
  ASSERT_TRUE(SendBytes(other.client, Frame(43, 10)));
  ASSERT_TRUE(PumpUntil([&] { return other.server->frames.size() == 1; }));
  const int before = busy.server->receives;
  // The busy handler makes a new notice each time it runs, so a pump that worked until nothing was
  // left would not return. The bound on the result shows that one call ends, and the next check
  // that the busy socket still got its turn.
  EXPECT_LE(TCPPumpMessages(0), 200);
  EXPECT_GT(busy.server->receives, before);
}

TEST(TcpSocket, PeerClosingReportsWhetherAFrameWasCut) {
  struct Case {
    const char* name;
    size_t cut;  // bytes of the second frame sent before closing
    int code;
  };
  // With cut 0 the stream ends right after the first frame and the close code is 0. With cut 9 the
  // first nine bytes of the second frame are left over, which turns the code into
  // TCP_ERR_FRAME_CUT.
  const Case cases[] = {{"at a frame boundary", 0, 0}, {"inside a frame", 9, TCP_ERR_FRAME_CUT}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pair p;
    ASSERT_TRUE(p.Open());
    Bytes stream = Frame(42, 20);
    const Bytes second = Frame(43, 80);
    stream.insert(stream.end(), second.begin(), second.begin() + static_cast<std::ptrdiff_t>(c.cut));
    ASSERT_TRUE(SendBytes(p.client, stream));
    p.client.Close();
    ASSERT_TRUE(PumpUntil([&] { return p.server->closes == 1; }));
    EXPECT_EQ(p.server->frames.size(), 1u);  // the whole frame came first
    EXPECT_EQ(p.server->closeCode, c.code);
    uint8_t byte;
    // After the close a read gives 0, the end of the stream, even in the cut case: the leftover
    // bytes are not handed out.
    EXPECT_EQ(p.server->Receive(&byte, 1), 0);
    PumpFor(30);
    EXPECT_EQ(p.server->closes, 1);
  }
}

TEST(TcpSocket, OversizedLengthReachesTheLoaderAndFails) {
  Pair p;
  ASSERT_TRUE(p.Open());
  uint8_t head[18] = {};
  // The id goes above the low six bits, which are all set here: 42 * 64 + 63 = 2751. A 32-bit
  // length follows, one more than the limit. No payload is sent, so the loader has to fail on the
  // header alone instead of waiting for the rest.
  uint8_t* at = CTCPMsgPacket::writeUInt16(head, static_cast<uint16_t>((42 << 6) | 63));
  CTCPMsgPacket::writeUInt32(at, CTCPMsgPacket::GetFrameLimit() + 1);
  ASSERT_TRUE(SendBytes(p.client, Bytes(head, head + sizeof(head))));
  ASSERT_TRUE(PumpUntil([&] { return p.server->loadFailed; }));
  EXPECT_TRUE(p.server->frames.empty());
}

TEST(TcpSocket, AFrameOverTheLimitIsRefusedBeforeAnyByteIsWritten) {
  // The limit is static, so it must be reset even when an ASSERT leaves the test early; a
  // destructor runs on that path too. Declared before the Pair, it runs after the sockets are
  // gone.
  struct Restore {
    ~Restore() { CTCPMsgPacket::SetFrameLimit(0); }
  } restore;
  Pair p;
  ASSERT_TRUE(p.Open());
  // Past the limit in the archive's buffer, and longer than that buffer.
  for (const uint32_t limit : {1000u, 3u * CTCPFrameSocket::kArchiveBuffer}) {
    SCOPED_TRACE(limit);
    // For the limit 1000, a payload of 1001 bytes must be refused with nothing queued, and one of
    // exactly 1000 must pass. Had the refused frame left even a header behind, the server would
    // misread the frame that follows.
    CTCPMsgPacket::SetFrameLimit(limit);
    const Bytes payload(limit + 1, 0x5A);
    CTCPMsgPacket over(46, 0, 0, 0, payload.data(), limit + 1);
    EXPECT_FALSE(p.client.WriteFrame(over));
    EXPECT_EQ(p.client.GetQueuedBytes(), 0u);
    CTCPMsgPacket at(47, 0, 0, 0, payload.data(), limit);
    ASSERT_TRUE(p.client.WriteFrame(at));
  }
  ASSERT_TRUE(PumpUntil([&] { return p.server->frames.size() == 2; }));
  PumpFor(30);
  EXPECT_FALSE(p.server->loadFailed);
  const std::vector<std::pair<uint16_t, uint32_t>> expected = {{47, 1000u}, {47, 3u * CTCPFrameSocket::kArchiveBuffer}};
  EXPECT_EQ(p.server->frames, expected);
  EXPECT_EQ(p.server->closes, 0);
}

TEST(TcpSocket, QueueStopsAtEightMiBAgainstAPeerThatDoesNotRead) {
  Pair p;
  ASSERT_TRUE(p.Open());
  // From here nothing is pumped: the server side reads nothing.
  CTCPMsgPacket chunk(46, 0, 0, 0, Bytes(1024 * 1024, 1).data(), 1024 * 1024);
  int written = 0;
  // The count of 200 only stops a runaway loop; the expected way out is a refused write. The
  // kernel's buffers take some chunks before the queue begins to fill, so the exact number written
  // varies.
  while (written < 200 && p.client.Write(chunk)) {
    ++written;
    EXPECT_LE(p.client.GetQueuedBytes(), CAsyncSocket::kMaxQueuedBytes);
  }
  EXPECT_LT(written, 200);
  EXPECT_GE(written, 8);
  EXPECT_EQ(p.client.writeError, ENOBUFS);
  // A frame is refused when it no longer fits, so the queue must already be within one frame of
  // its bound. A chunk is 1048576 + 18 = 1048594 bytes, so with a bound of 8 MiB (8388608) more
  // than 7340014 bytes must be queued.
  EXPECT_GT(p.client.GetQueuedBytes(), CAsyncSocket::kMaxQueuedBytes - (1024 * 1024 + 18));
  // The refused frame left nothing behind: a small one still fits, and the
  // peer, reading at last, gets whole frames only.
  CTCPMsgPacket ping(4, 0, 0, 0, "abcd", 4);
  EXPECT_TRUE(p.client.Write(ping));
  // Expects each accepted chunk plus the small frame. A partly queued refused chunk would shift
  // the frame boundaries and show up as a wrong count or a failed load.
  ASSERT_TRUE(PumpUntil([&] { return p.server->frames.size() == static_cast<size_t>(written) + 1; }, 20000));
  EXPECT_EQ(p.server->frames.back(), std::make_pair(uint16_t{4}, uint32_t{4}));
  EXPECT_FALSE(p.server->loadFailed);
}

TEST(TcpSocket, AClosedConnectionLingersAtMostItsBound) {
  CAsyncSocket listener;
  ASSERT_TRUE(listener.Create(0, SOCK_STREAM, FD_ALL_EVENTS, kLoopback));
  ASSERT_TRUE(listener.Listen());
  tcp_test::RawClient peer(int(listener.GetPort()));  // never reads
  ASSERT_TRUE(peer.ok());
  CSocket accepted;
  ASSERT_TRUE(PumpUntil([&] { return listener.Accept(accepted) != 0; }));
  // The kernel's buffers of a loopback pair can take several MiB (more when
  // they grow under load): send until some bytes wait in the socket's queue.
  const Bytes block(1u << 20, 7);
  // Send takes the whole block even if the kernel accepts only part; the rest goes to the socket's
  // queue. The loop gives up after 32 MiB, and the check after it fails if nothing was queued by
  // then.
  for (int i = 0; i < 32 && accepted.GetQueuedBytes() == 0; ++i)
    ASSERT_EQ(accepted.Send(block.data(), int(block.size())), int(block.size()));
  ASSERT_GT(accepted.GetQueuedBytes(), 0u);
  CAsyncSocket::SetLingerTimeout(300);
  // Sockets closed elsewhere in the process may still be lingering, so the count is compared with
  // this starting value instead of zero.
  const int before = CAsyncSocket::GetLingeringCount();
  accepted.Close();
  // The handle is given up at once, although its unsent bytes live on under the lingering count.
  EXPECT_EQ(accepted.m_hSocket, INVALID_SOCKET);
  EXPECT_EQ(CAsyncSocket::GetLingeringCount(), before + 1);
  // Closed by the lingering thread at its bound, with nobody pumping.
  const auto end = Clock::now() + std::chrono::seconds(3);
  while (CAsyncSocket::GetLingeringCount() > before && Clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(CAsyncSocket::GetLingeringCount(), before);
  // Zero brings back the default, as the next line checks, so later tests do not inherit the 300
  // ms bound.
  CAsyncSocket::SetLingerTimeout(0);
  EXPECT_EQ(CAsyncSocket::GetLingerTimeout(), CAsyncSocket::kLingerTimeoutMs);
}

// A peer with a small receive window reads `total` bytes slowly and, halfway,
// writes one byte of its own; the bytes it got before the stream ended.
size_t ReadSlowlyWritingOnce(int fd, size_t total) {
  size_t got = 0;
  bool wrote = false;
  std::vector<uint8_t> buffer(64 * 1024);
  const auto end = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    const ssize_t n = recv(fd, buffer.data(), buffer.size(), 0);
    if (n <= 0) break;
    got += size_t(n);
    // For 8 MiB the byte goes out once more than 4194304 bytes have been read, when the sender has
    // already closed its socket object. If the descriptor were really closed by then, the kernel
    // would answer this byte with a reset and the rest of the stream could be lost.
    if (!wrote && got > total / 2) {
      const uint8_t one = 1;
      EXPECT_EQ(send(fd, &one, 1, MSG_NOSIGNAL), 1);
      wrote = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return got;
}

TEST(TcpSocket, ShutDownThenCloseStillDeliversEverything) {
  for (int how : {int(CAsyncSocket::sends), int(CAsyncSocket::receives), int(CAsyncSocket::both)}) {
    CAsyncSocket listener;
    ASSERT_TRUE(listener.Create(0, SOCK_STREAM, FD_ALL_EVENTS, kLoopback));
    ASSERT_TRUE(listener.Listen());
    tcp_test::RawClient peer(int(listener.GetPort()));
    ASSERT_TRUE(peer.ok());
    const int window = 64 * 1024;
    // A small receive buffer, together with a peer that does not read yet, keeps much of the 8 MiB
    // in the sender's queue. The later checks prove something only if output is still waiting at
    // ShutDown and Close.
    setsockopt(peer.Fd(), SOL_SOCKET, SO_RCVBUF, &window, sizeof(window));
    CSocket accepted;
    ASSERT_TRUE(PumpUntil([&] { return listener.Accept(accepted) != 0; }));
    const Bytes block(8u << 20, 7);
    ASSERT_EQ(accepted.Send(block.data(), int(block.size())), int(block.size()));
    ASSERT_GT(accepted.GetQueuedBytes(), 0u) << how;
    ASSERT_TRUE(accepted.ShutDown(how));
    if (how != CAsyncSocket::sends) {
      // What arrives after the receive side is shut is dropped.
      peer.Write(Frame(4, 4));
      PumpFor(20);
      uint8_t b[16];
      // Zero is the end of the stream, although the peer has just written a frame. The pumping
      // before it gives that frame time to arrive.
      EXPECT_EQ(accepted.Receive(b, sizeof(b)), 0) << how;
    }
    accepted.Close();
    // All 8 MiB must arrive whichever side was shut: shutting the sending side may end the stream
    // only after the queued bytes, and shutting the receiving side must not disturb them.
    EXPECT_EQ(ReadSlowlyWritingOnce(peer.Fd(), block.size()), block.size()) << how;
  }
}

TEST(TcpSocket, OutputLingeringAtTheProcessEndStillLeaves) {
  CAsyncSocket listener;
  ASSERT_TRUE(listener.Create(0, SOCK_STREAM, FD_ALL_EVENTS, kLoopback));
  ASSERT_TRUE(listener.Listen());
  const unsigned port = listener.GetPort();
  const size_t total = 8u << 20;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    CSocket s;
    // The connection completes from the listen queue, before the parent accepts. Failures in the
    // child leave through _exit, which skips exit handlers, and use separate codes: on Linux the
    // raw status printed below is 512 for code 2 and 768 for code 3.
    if (!s.Create(0, SOCK_STREAM, FD_ALL_EVENTS, kLoopback) || !s.Connect(kLoopback, port)) _exit(2);
    const Bytes block(total, 7);
    if (s.Send(block.data(), int(block.size())) != int(block.size()) || s.GetQueuedBytes() == 0) _exit(3);
    s.Close();  // most of it is still queued
    // Unlike _exit, exit runs the exit handlers and static destructors, which gives queued output
    // a last chance to leave before the process is gone.
    exit(0);    // a host ending right after its last Close
  }
  CSocket accepted;
  ASSERT_TRUE(PumpUntil([&] { return listener.Accept(accepted) != 0; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the child is at its end now
  size_t got = 0;
  std::vector<uint8_t> buffer(1 << 20);
  for (;;) {
    // Reads the descriptor directly, without frames or pumping. EAGAIN means nothing has arrived
    // yet, so it polls for up to 3 s; a timeout, the end of the stream or another error ends the
    // loop, and the byte count then decides.
    const ssize_t n = recv(accepted.m_hSocket, buffer.data(), buffer.size(), 0);
    if (n > 0) {
      got += size_t(n);
      continue;
    }
    if (n < 0 && errno == EAGAIN) {
      pollfd p{accepted.m_hSocket, POLLIN, 0};
      if (poll(&p, 1, 3000) == 1) continue;
    }
    break;
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(got, total);
}

TEST(TcpSocket, ADeadlineIsRaisedOnceReplacedOrCancelled) {
  struct Timed : CAsyncSocket {
    int fired = 0;
    void OnDeadline() override { ++fired; }
  };
  Timed a, b;
  ASSERT_TRUE(a.Create(0, SOCK_STREAM, FD_ALL_EVENTS, kLoopback));
  ASSERT_TRUE(b.Create(0, SOCK_STREAM, FD_ALL_EVENTS, kLoopback));
  PumpFor(20);
  ASSERT_TRUE(a.SetDeadline(5000));
  // The 2000 ms poll below is shorter than the first deadline, so it can succeed only if the 50 ms
  // one took its place.
  ASSERT_TRUE(a.SetDeadline(50));  // replaces the first
  ASSERT_TRUE(b.SetDeadline(50));
  ASSERT_TRUE(b.SetDeadline(0));  // cancels it
  // A host watching the reactor's descriptor is woken for it.
  pollfd p{TCPGetReactorFd(), POLLIN, 0};
  EXPECT_EQ(poll(&p, 1, 2000), 1);
  ASSERT_TRUE(PumpUntil([&] { return a.fired > 0; }));
  // Long enough for a second firing of the 50 ms deadline, or for the cancelled one, to show up in
  // the counters.
  PumpFor(100);
  EXPECT_EQ(a.fired, 1);
  EXPECT_EQ(b.fired, 0);
}

TEST(TcpSocket, ConnectToAClosedPortFailsWithinTheBound) {
  unsigned port;
  {
    // The probe only finds out a free port number. It never listens and is gone before the
    // connect, so the kernel refuses the connection at once.
    CAsyncSocket probe;
    ASSERT_TRUE(probe.Create(0, SOCK_STREAM, FD_ALL_EVENTS, kLoopback));
    port = probe.GetPort();
  }
  struct Notified : CSocket {
    int code = -1;
    void OnConnect(int error) override { code = error; }
  } client;
  ASSERT_TRUE(client.Create());
  const auto start = Clock::now();
  EXPECT_FALSE(client.Connect(kLoopback, port));
  EXPECT_EQ(CAsyncSocket::GetLastError(), ECONNREFUSED);
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(CAsyncSocket::kConnectTimeoutMs));
  // The failure is returned by Connect first; OnConnect reports the same error only once messages
  // are pumped. Code that relies on the handler must not expect it to have run when Connect
  // returns.
  EXPECT_EQ(client.code, -1);  // nothing dispatched while connecting
  ASSERT_TRUE(PumpUntil([&] { return client.code != -1; }));
  EXPECT_EQ(client.code, ECONNREFUSED);
  EXPECT_EQ(client.Send("x", 1), SOCKET_ERROR);
  EXPECT_FALSE(client.Connect(static_cast<const char16_t*>(nullptr), port));
}

TEST(TcpSocket, ConnectGivesUpAtItsBoundWithoutDispatching) {
  // A listener that accepts nothing and whose queue is full lets a connect hang.
  Listener listener;
  listener.take = false;
  ASSERT_TRUE(listener.Create(0, SOCK_STREAM, FD_ALL_EVENTS, kLoopback));
  ASSERT_TRUE(listener.Listen(0));
  std::vector<std::unique_ptr<CAsyncSocket>> filling;
  CAsyncSocket::SetConnectTimeout(300);
  bool hung = false;
  // How many connections fit into the queue is up to the kernel, so clients are added until one
  // hangs, at most eight. Each is kept in the vector, because closing it could change the state of
  // the queue.
  for (int i = 0; i < 8 && !hung; ++i) {
    auto s = std::make_unique<CAsyncSocket>();
    ASSERT_TRUE(s->Create());
    const auto start = Clock::now();
    if (!s->Connect(kLoopback, listener.GetPort())) {
      EXPECT_EQ(CAsyncSocket::GetLastError(), ETIMEDOUT);
      // The lower bound sits 10 ms under the 300 ms setting to allow for timer rounding; the upper
      // one is generous for a loaded machine.
      EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(290));
      EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(2000));
      hung = true;
    }
    filling.push_back(std::move(s));
  }
  CAsyncSocket::SetConnectTimeout(0);
  EXPECT_TRUE(hung);
  EXPECT_EQ(listener.notices, 0);  // nothing was dispatched meanwhile
  EXPECT_EQ(CAsyncSocket::GetConnectTimeout(), CAsyncSocket::kConnectTimeoutMs);
  // A value above the default does not lengthen the wait: after asking for 60000 ms the timeout is
  // still kConnectTimeoutMs.
  CAsyncSocket::SetConnectTimeout(60000);
  EXPECT_EQ(CAsyncSocket::GetConnectTimeout(), CAsyncSocket::kConnectTimeoutMs);
}

TEST(TcpSocket, ManyConnectionsOnOneReactor) {
  constexpr int kCount = 200;
  Listener listener;
  ASSERT_TRUE(listener.Create(0, SOCK_STREAM, FD_ALL_EVENTS, kLoopback));
  ASSERT_TRUE(listener.Listen(64));
  std::vector<std::unique_ptr<FrameConn>> clients;
  for (int i = 0; i < kCount; ++i) {
    auto c = std::make_unique<FrameConn>();
    ASSERT_TRUE(c->Create());
    ASSERT_TRUE(c->Connect(kLoopback, listener.GetPort())) << i;
    CTCPMsgPacket packet(static_cast<uint16_t>(100 + i % 500), 0, 0, 0, nullptr, 0);
    ASSERT_TRUE(c->Write(packet));
    clients.push_back(std::move(c));
    // Pumping after each 32 clients lets the listener accept before its queue of 64 fills up,
    // which would stall further connects. The last pump in this loop comes at i = 191; the
    // remaining eight are accepted in the wait below.
    if (i % 32 == 31) TCPPumpMessages(0);
  }
  auto received = [&] {
    size_t n = 0;
    for (auto& s : listener.accepted) n += s->frames.size();
    return n;
  };
  ASSERT_TRUE(PumpUntil([&] { return received() == kCount; }, 10000));
  for (auto& s : listener.accepted) {
    ASSERT_EQ(s->frames.size(), 1u);
    // Ids run from 100 to 299, one per client, and each server end sends back the id it received.
    // A reply delivered to the wrong connection would therefore fail the final comparison.
    CTCPMsgPacket echo(s->frames[0].first, 0, 0, 0, nullptr, 0);
    ASSERT_TRUE(s->Write(echo));
  }
  ASSERT_TRUE(PumpUntil([&] {
    for (auto& c : clients)
      if (c->frames.size() != 1) return false;
    return true;
  }));
  for (int i = 0; i < kCount; ++i) EXPECT_EQ(clients[i]->frames[0].first, 100 + i % 500);
}

TEST(TcpSocket, ASecondThreadServesItsOwnSockets) {
  Listener listener;
  ASSERT_TRUE(listener.Create(0, SOCK_STREAM, FD_ALL_EVENTS, kLoopback));
  ASSERT_TRUE(listener.Listen());
  const int mainFd = TCPGetReactorFd();
  int threadFd = -1;
  size_t threadFrames = 0;
  std::thread worker([&] {
    // Asked for inside the worker, this must give a different descriptor from the main thread's.
    // The client is created, pumped and destroyed here too, while the main thread pumps the
    // listener and the accepted end.
    threadFd = TCPGetReactorFd();
    FrameConn client;
    if (!client.Create() || !client.Connect(kLoopback, listener.GetPort())) return;
    CTCPMsgPacket packet(42, 0, 0, 0, "hi", 2);
    if (!client.Write(packet)) return;
    PumpUntil([&] { return !client.frames.empty(); });
    threadFrames = client.frames.size();
  });
  ASSERT_TRUE(PumpUntil([&] { return !listener.accepted.empty() && !listener.accepted[0]->frames.empty(); }));
  CTCPMsgPacket reply(43, 0, 0, 0, nullptr, 0);
  ASSERT_TRUE(listener.accepted[0]->Write(reply));
  // Joining first makes the worker's results readable without a lock. The worker's own wait is
  // bounded, so the join returns even if the reply never arrives, and threadFrames then stays 0.
  worker.join();
  EXPECT_NE(threadFd, -1);
  EXPECT_NE(threadFd, mainFd);
  EXPECT_EQ(threadFrames, 1u);
}

}  // namespace

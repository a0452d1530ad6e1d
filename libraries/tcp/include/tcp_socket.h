#pragma once
// The TCP library's socket layer: MFC's asynchronous socket classes on
// non-blocking POSIX stream sockets (IPv4), driven by one epoll reactor per
// thread.
//
// Threads and the pump. A socket belongs to the thread that created it (by
// Create or Accept); its notifications (OnAccept, OnReceive, OnSend, OnClose,
// OnConnect) are raised only by that thread's pump:
//     int TCPPumpMessages(int timeoutMs);   // waits at most timeoutMs (-1: no bound)
// which returns the number of notifications raised (-1 when the reactor
// cannot start). A host with a loop of its own watches TCPGetReactorFd(): the
// descriptor turns readable whenever the pump has work, so a QSocketNotifier
// or the window layer's loop calls TCPPumpMessages(0) on each readiness. A
// handler may close or delete its own socket, or any other; the pump notices.
// The pump does not nest: called from inside a handler it returns 0 at once.
//
// Streams are framed. The reactor reads whatever arrives into a buffer per
// connection and raises OnReceive only when at least one whole frame of the
// library (CTCPMsgPacket::ScanFrame) is there. Receive, IOCtl(FIONREAD) and a
// peek (MSG_PEEK) see only the bytes of whole frames; the bytes of a frame
// still arriving are held back, so a reader never waits on a peer. A frame
// longer than the frame limit releases the rest of the stream, so that the
// frame's loader fails on it. At most the frame limit plus 64 KiB are
// buffered; beyond that the socket stops reading until bytes are taken.
//
// Notices. OnReceive is raised once per arrival of whole frames, and again
// after a Receive that leaves whole frames unread, or when AsyncSelect turns
// FD_READ on with whole frames waiting. OnAccept is raised once for waiting
// connections; Accept or AsyncSelect (FD_ACCEPT) arms it again, so a server
// that leaves connections waiting gets them reported after its next
// AsyncSelect. OnClose follows the end of the stream once every whole frame
// has been taken: code 0 at a frame boundary, TCP_ERR_FRAME_CUT when the
// stream ended inside a frame, else the socket's error (errno). OnSend is
// raised when output that had to wait for the peer has all been written. A
// socket gets at most 64 notices per pass; the rest wait for the next.
//
// Writes never block. CAsyncSocket::Send writes what the system takes now;
// CSocket::Send (used by CSocketFile) takes the whole buffer or nothing: what
// the system does not take at once is queued, at most kMaxQueuedBytes (8 MiB)
// per connection, and written by the reactor as the peer reads. Inside a
// notification the bytes are queued and written when the notices of that
// socket have been raised, so the frames its handlers write leave together;
// a write error then shows on the next send and as the stream's end. A send
// that would pass the limit fails (ENOBUFS), except on an empty queue: one
// buffer of any length is always taken there; a failure after part of a buffer was
// written leaves the stream cut, so every later send fails too. Sends never
// raise SIGPIPE. ShutDown(sends) with output queued shuts the send side once
// the queue is written; sends fail (ESHUTDOWN) meanwhile. ShutDown(receives)
// shuts the receive side in this layer only: Receive gives 0 from then on,
// and what is held or arrives later is read and dropped (the system keeps
// taking the peer's bytes, so they cannot reset the connection).
//
// Close loses nothing that was sent while the process lives, or until
// TCPWaitLingering returns: a connection closed with output queued, or with
// bytes the peer has not acknowledged yet, lingers. It raises no more notices
// (its object may be gone); one thread of the process writes the rest as the
// peer reads, reads and drops the peer's input meanwhile (a descriptor closed
// with unread input would reset the connection and the peer could lose the
// last frames), shuts the send side down, and closes once the peer has
// acknowledged everything or ended its own side, or when kLingerTimeoutMs (5 s,
// SetLingerTimeout) has passed since the Close. That thread ends with the
// process: a normal end (exit, or a return from main) waits up to 2 s for
// lingering connections, and a host that must give them longer (or ends by
// other means, such as _exit) calls TCPWaitLingering(ms) first.
//
// Deadlines: SetDeadline(ms) raises OnDeadline once on the socket's thread
// when the time has passed (the reactor descriptor turns readable then).
//
// Connect waits at most kConnectTimeoutMs (10 s; SetConnectTimeout may
// shorten it) and dispatches nothing meanwhile. Create(0) binds a free port
// that GetPort reports.
//
// Results are MFC's: TRUE/FALSE, SOCKET_ERROR (-1) for Send/Receive;
// GetLastError gives the errno value of the calling thread's last failure.
#include <sys/ioctl.h>  // FIONREAD, FIONBIO
#include <sys/socket.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "tcp_api.h"

// Notification bits (Winsock's values).
enum : long {
  FD_READ = 0x01,
  FD_WRITE = 0x02,
  FD_OOB = 0x04,
  FD_ACCEPT = 0x08,
  FD_CONNECT = 0x10,
  FD_CLOSE = 0x20,
  FD_ALL_EVENTS = FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE,
};

#ifndef INVALID_SOCKET
#define INVALID_SOCKET (-1)
#endif
#ifndef SOCKET_ERROR
#define SOCKET_ERROR (-1)
#endif

// The OnClose code of a stream that ended inside a frame.
constexpr int TCP_ERR_FRAME_CUT = ECONNABORTED;

// Runs the calling thread's reactor once: waits up to timeoutMs for activity,
// then raises every notification due. Returns how many were raised.
TCP_API int TCPPumpMessages(int timeoutMs);
// The calling thread's reactor descriptor (readable when there is work); -1
// when it cannot start.
TCP_API int TCPGetReactorFd();
// Starts the calling thread's reactor; FALSE when the system refuses it.
TCP_API int AfxSocketInit();
// Waits while closed connections of the process still linger to deliver
// their output, at most timeoutMs (0 or less: no wait); the number left.
TCP_API int TCPWaitLingering(int timeoutMs);

namespace tcp_detail {
struct Reactor;

// Bytes whose growth leaves them unset: the socket reads and stores into
// them in place.
template <class T>
struct UnsetAllocator : std::allocator<T> {
  using value_type = T;
  UnsetAllocator() = default;
  template <class U>
  UnsetAllocator(const UnsetAllocator<U>&) noexcept {}
  template <class U>
  struct rebind {
    using other = UnsetAllocator<U>;
  };
  template <class U>
  void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};
using ByteBuffer = std::vector<uint8_t, UnsetAllocator<uint8_t>>;
}  // namespace tcp_detail

class TCP_API CAsyncSocket {
 public:
  static constexpr size_t kMaxQueuedBytes = 8u * 1024 * 1024;
  static constexpr int kConnectTimeoutMs = 10000;
  static constexpr int kLingerTimeoutMs = 5000;
  enum { receives = 0, sends = 1, both = 2 };

  CAsyncSocket();
  virtual ~CAsyncSocket();
  CAsyncSocket(const CAsyncSocket&) = delete;
  CAsyncSocket& operator=(const CAsyncSocket&) = delete;

  // A stream socket bound to the address (null: any) and port (0: a free one),
  // owned by the calling thread, raising the notifications in `events`.
  int Create(unsigned port = 0, int type = SOCK_STREAM, long events = FD_ALL_EVENTS,
             const char16_t* address = nullptr);
  int Listen(int backlog = 5);
  // Takes one waiting connection into `connected` (which must not be open);
  // it gets the listening socket's notification set and the calling thread.
  virtual int Accept(CAsyncSocket& connected, sockaddr* address = nullptr, socklen_t* length = nullptr);
  // Host name or dotted address; waits at most kConnectTimeoutMs. With
  // FD_CONNECT OnConnect reports the outcome on the next pump.
  int Connect(const char16_t* host, unsigned port);
  int Connect(const char* host, unsigned port);
  virtual int Send(const void* buffer, int length, int flags = 0);
  virtual int Receive(void* buffer, int length, int flags = 0);
  virtual void Close();
  int ShutDown(int how = sends);
  // FIONREAD: bytes of whole frames waiting; FIONBIO is accepted (sockets are
  // always non-blocking).
  int IOCtl(long command, unsigned long* argument);
  // The notification set; 0 turns every notice off.
  int AsyncSelect(long events = FD_ALL_EVENTS);
  int GetSockName(std::u16string& address, unsigned& port) const;
  int GetPeerName(std::u16string& address, unsigned& port) const;
  // The bound local port, 0 when not bound.
  unsigned GetPort() const;
  // Output waiting in the queue.
  size_t GetQueuedBytes() const { return m_out.size() - m_outPos; }
  static int GetLastError();
  // The connect bound, process-wide: at most kConnectTimeoutMs (0 or less:
  // that default).
  static void SetConnectTimeout(int ms);
  static int GetConnectTimeout();
  // How long a closed connection may linger to deliver its output,
  // process-wide (0 or less: kLingerTimeoutMs); connections lingering now.
  static void SetLingerTimeout(int ms);
  static int GetLingerTimeout();
  static int GetLingeringCount();
  // OnDeadline is raised once, on the socket's thread, when ms have passed
  // (0 or less: no deadline); a new call replaces the earlier deadline.
  int SetDeadline(int ms);

  int m_hSocket = INVALID_SOCKET;

 protected:
  virtual void OnAccept(int errorCode);
  virtual void OnReceive(int errorCode);
  virtual void OnSend(int errorCode);
  virtual void OnClose(int errorCode);
  virtual void OnConnect(int errorCode);
  virtual void OnDeadline();
  // Sends the whole buffer or nothing, queuing what the system does not take.
  int SendAll(const void* buffer, int length);
  // The whole frames waiting, in place (what Receive would give), and taking
  // `count` of those bytes as Receive does.
  const uint8_t* WholeInput(size_t* size) const;
  void TakeInput(size_t count);
  // Bytes of whole frames waiting in the input.
  size_t WholeInputBytes() const { return m_hSocket < 0 || !m_connected ? 0 : m_scan - m_inPos; }
  // Room for `count` more bytes at the end of the output queue, for writes
  // made inside a notice (the reactor sends them once the socket's notices
  // are over). Null outside a notice, on a broken stream, or when the queue
  // would pass its limit: SendAll then gives the result.
  uint8_t* OutputRoom(size_t count);

 private:
  friend struct tcp_detail::Reactor;
  bool Register(unsigned interest);
  void UpdateInterest();
  void ReadInput();
  void FlushOutput();
  void Scan();
  void Due();
  size_t WholeBytes() const { return m_scan - m_inPos; }
  bool ConnectTo(const std::string& host, unsigned port);

  tcp_detail::Reactor* m_pReactor = nullptr;
  uint64_t m_serial = 0;
  long m_events = 0;
  bool m_listening = false;
  bool m_connected = false;
  bool m_registered = false;
  unsigned m_interest = 0;
  // Input: m_in[m_inPos, m_scan) holds whole frames, [m_scan, end) a frame arriving.
  tcp_detail::ByteBuffer m_in;
  size_t m_inPos = 0;
  size_t m_scan = 0;
  bool m_inputFull = false;
  bool m_poisoned = false;
  bool m_eof = false;
  int m_streamError = 0;
  // Output queue: m_out[m_outPos, end).
  tcp_detail::ByteBuffer m_out;
  size_t m_outPos = 0;
  bool m_outCut = false;
  bool m_shutPending = false;  // ShutDown(sends) waits for the queue
  bool m_recvShut = false;     // ShutDown(receives): input is dropped
  // Notices due.
  bool m_readDue = false;
  bool m_acceptDue = false;
  bool m_sendDue = false;
  bool m_closeDue = false;
  bool m_connectDue = false;
  int m_connectError = 0;
  int64_t m_deadline = 0;  // due time (monotonic ms), 0: none
  bool m_deadlineDue = false;
  bool m_queued = false;
  bool m_flushDue = false;
};

// MFC's stream socket. Sends take whole buffers (see above); everything else
// is the asynchronous socket's.
class TCP_API CSocket : public CAsyncSocket {
 public:
  CSocket() = default;
  ~CSocket() override;
  int Send(const void* buffer, int length, int flags = 0) override;
};

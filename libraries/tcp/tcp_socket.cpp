// The socket layer: non-blocking stream sockets, one epoll reactor per thread,
// input buffered and cut at frame boundaries, output queued up to a limit.
#include "tcp_socket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <sys/ioctl.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

#include <linux/sockios.h>  // SIOCOUTQ

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <queue>
#include <new>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "tcp_msg_packet.h"

namespace {

thread_local int t_lastError = 0;
std::atomic<int> g_connectTimeoutMs{CAsyncSocket::kConnectTimeoutMs};
std::atomic<int> g_lingerTimeoutMs{CAsyncSocket::kLingerTimeoutMs};

int Fail(int error) {
  t_lastError = error;
  return 0;
}

// Buffers above this size are given back once emptied, so that an idle
// connection holds little memory.
constexpr size_t kKeepCapacity = 16 * 1024;
constexpr size_t kReadChunk = 64 * 1024;
constexpr int kNoticesPerTurn = 64;
// How long the end of the process waits for lingering connections.
constexpr int kExitLingerMs = 2000;

// Input held per connection: one whole frame of the largest size and a read's worth.
size_t InputCap() {
  return static_cast<size_t>(CTCPMsgPacket::GetFrameLimit()) + CTCPMsgPacket::kLongFrameOverhead + kReadChunk;
}

std::string Utf8(const char16_t* text) {
  std::string out;
  if (!text) return out;
  for (const char16_t* p = text; *p; ++p) {
    uint32_t c = *p;
    if (c >= 0xD800 && c < 0xDC00 && p[1] >= 0xDC00 && p[1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (p[1] - 0xDC00);
      ++p;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// An IPv4 address for a host name or dotted address (empty: any); the errno
// value on failure.
int Resolve(const std::string& host, unsigned port, sockaddr_in* out) {
  if (port > 65535) return EINVAL;
  std::memset(out, 0, sizeof(*out));
  out->sin_family = AF_INET;
  out->sin_port = htons(static_cast<uint16_t>(port));
  if (host.empty()) {
    out->sin_addr.s_addr = htonl(INADDR_ANY);
    return 0;
  }
  if (inet_pton(AF_INET, host.c_str(), &out->sin_addr) == 1) return 0;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return EHOSTUNREACH;
  out->sin_addr = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
  freeaddrinfo(found);
  return 0;
}

int NameOf(const sockaddr_in& a, std::u16string& address, unsigned& port) {
  char text[INET_ADDRSTRLEN] = {};
  if (!inet_ntop(AF_INET, &a.sin_addr, text, sizeof(text))) return Fail(errno);
  address.assign(text, text + std::strlen(text));
  port = ntohs(a.sin_port);
  return 1;
}

int64_t NowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void NoDelay(int fd) {
  int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
}

template <class V>
void GiveBackIfLarge(V& v) {
  if (v.capacity() > kKeepCapacity) V().swap(v);
}

}  // namespace

namespace tcp_detail {

struct Reactor {
  int epfd = -1;
  int evfd = -1;
  bool signaled = false;
  bool pumping = false;
  uint64_t nextSerial = 1;  // 0 is the wake-up descriptor
  static constexpr uint64_t kTimerSerial = ~uint64_t{0};
  std::unordered_map<uint64_t, CAsyncSocket*> sockets;
  std::vector<uint64_t> ready;
  std::vector<uint64_t> flushes;  // sockets written to during this pass
  // Deadlines (SetDeadline): due time and socket, the earliest first; an
  // entry whose socket has another deadline now (or none) is passed over.
  int tfd = -1;
  int64_t armedFor = 0;
  using Deadline = std::pair<int64_t, uint64_t>;
  std::priority_queue<Deadline, std::vector<Deadline>, std::greater<Deadline>> deadlines;

  bool Start() {
    if (epfd >= 0) return true;
    epfd = epoll_create1(EPOLL_CLOEXEC);
    if (epfd < 0) return false;
    evfd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.u64 = 0;
    if (evfd < 0 || epoll_ctl(epfd, EPOLL_CTL_ADD, evfd, &ev) != 0) {
      if (evfd >= 0) close(evfd);
      close(epfd);
      epfd = evfd = -1;
      return false;
    }
    return true;
  }

  ~Reactor() {
    // Sockets left open by the thread keep their descriptors but no reactor.
    for (auto& [serial, socket] : sockets) {
      socket->m_pReactor = nullptr;
      socket->m_registered = false;
    }
    if (tfd >= 0) close(tfd);
    if (evfd >= 0) close(evfd);
    if (epfd >= 0) close(epfd);
  }

  // The timer descriptor turns the reactor readable at the earliest
  // deadline, for hosts that watch TCPGetReactorFd as well.
  bool AddDeadline(CAsyncSocket* s, int64_t due) {
    if (tfd < 0) {
      tfd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
      if (tfd < 0) return false;
      epoll_event ev{};
      ev.events = EPOLLIN;
      ev.data.u64 = kTimerSerial;
      if (epoll_ctl(epfd, EPOLL_CTL_ADD, tfd, &ev) != 0) {
        close(tfd);
        tfd = -1;
        return false;
      }
    }
    deadlines.push({due, s->m_serial});
    Arm();
    return true;
  }

  void Arm() {
    const int64_t next = deadlines.empty() ? 0 : deadlines.top().first;
    if (next == armedFor || tfd < 0) return;
    itimerspec when{};
    if (next) {
      when.it_value.tv_sec = next / 1000;
      when.it_value.tv_nsec = (next % 1000) * 1000000;
    }
    timerfd_settime(tfd, TFD_TIMER_ABSTIME, &when, nullptr);
    armedFor = next;
  }

  // Raises the notices of the deadlines that have passed.
  void Expire() {
    uint64_t count;
    if (read(tfd, &count, sizeof(count)) < 0) {
      // Not expired yet, or read already.
    }
    const int64_t now = NowMs();
    while (!deadlines.empty() && deadlines.top().first <= now) {
      const Deadline d = deadlines.top();
      deadlines.pop();
      CAsyncSocket* s = Find(d.second);
      if (!s || s->m_deadline != d.first) continue;
      s->m_deadline = 0;
      s->m_deadlineDue = true;
      Queue(s);
    }
    armedFor = 0;
    Arm();
  }

  void Signal() {
    if (signaled) return;
    const uint64_t one = 1;
    if (write(evfd, &one, sizeof(one)) == sizeof(one)) signaled = true;
  }

  void Drain() {
    uint64_t count;
    if (read(evfd, &count, sizeof(count)) < 0) {
      // Already read: nothing to reset.
    }
    signaled = false;
  }

  // Output written by handlers goes out once the pass is over, so that the
  // frames of one pass leave in as few writes as possible.
  void DeferFlush(CAsyncSocket* s) {
    if (s->m_flushDue) return;
    s->m_flushDue = true;
    flushes.push_back(s->m_serial);
  }

  void Queue(CAsyncSocket* s) {
    if (s->m_queued) return;
    s->m_queued = true;
    ready.push_back(s->m_serial);
    if (!pumping) Signal();  // a pass signals what is left when it ends
  }

  uint64_t Add(CAsyncSocket* s) {
    const uint64_t serial = nextSerial++;
    sockets[serial] = s;
    return serial;
  }

  void Remove(CAsyncSocket* s) {
    if (s->m_registered) epoll_ctl(epfd, EPOLL_CTL_DEL, s->m_hSocket, nullptr);
    s->m_registered = false;
    sockets.erase(s->m_serial);
  }

  CAsyncSocket* Find(uint64_t serial) const {
    auto it = sockets.find(serial);
    return it == sockets.end() ? nullptr : it->second;
  }

  // Raises the notices due on one socket; a handler may close or delete it,
  // so it is looked up again after each.
  int Dispatch(uint64_t serial) {
    int raised = 0;
    CAsyncSocket* s = Find(serial);
    if (!s) return 0;
    // Notices that fall due while this loop runs are raised by it.
    s->m_queued = true;
    for (;;) {
      s = Find(serial);
      if (!s) return raised;
      if (raised >= kNoticesPerTurn) {
        // The rest waits for the next pass, so one busy socket starves no other.
        s->m_queued = false;
        Queue(s);
        return raised;
      }
      const long events = s->m_events;
      // A deadline goes first: a peer that always has frames waiting must
      // not hold its socket's deadline off.
      if (s->m_deadlineDue) {
        s->m_deadlineDue = false;
        ++raised;
        s->OnDeadline();
      } else if (s->m_acceptDue && (events & FD_ACCEPT)) {
        s->m_acceptDue = false;
        ++raised;
        s->OnAccept(0);
      } else if (s->m_connectDue && (events & FD_CONNECT)) {
        s->m_connectDue = false;
        ++raised;
        s->OnConnect(s->m_connectError);
      } else if (s->m_readDue && (events & FD_READ) && s->WholeBytes() > 0) {
        s->m_readDue = false;
        ++raised;
        s->OnReceive(0);
      } else if (s->m_sendDue && (events & FD_WRITE)) {
        s->m_sendDue = false;
        ++raised;
        s->OnSend(0);
      } else if (s->m_closeDue && (events & FD_CLOSE) && s->WholeBytes() == 0) {
        s->m_closeDue = false;
        int code = s->m_streamError;
        if (!code && s->m_in.size() > s->m_inPos) code = TCP_ERR_FRAME_CUT;
        ++raised;
        s->OnClose(code);
      } else {
        break;
      }
    }
    s->m_queued = false;
    return raised;
  }

  // Writes what the handlers of one socket's notices queued.
  void FlushWritten() {
    while (!flushes.empty()) {
      const uint64_t serial = flushes.back();
      flushes.pop_back();
      CAsyncSocket* s = Find(serial);
      if (!s) continue;
      s->m_flushDue = false;
      s->FlushOutput();
      s->UpdateInterest();
    }
  }

  int Pump(int timeoutMs) {
    if (pumping) return 0;
    pumping = true;
    epoll_event events[64];
    const int n = epoll_wait(epfd, events, 64, ready.empty() ? timeoutMs : 0);
    for (int i = 0; i < n; ++i) {
      const uint64_t serial = events[i].data.u64;
      const uint32_t what = events[i].events;
      if (serial == 0) continue;
      if (serial == kTimerSerial) {
        Expire();
        continue;
      }
      CAsyncSocket* s = Find(serial);
      if (!s) continue;
      if (s->m_listening) {
        s->m_acceptDue = true;
      } else {
        if (what & (EPOLLOUT | EPOLLERR | EPOLLHUP)) {
          s->FlushOutput();
          // The queue waited for the peer and is empty now.
          if ((what & EPOLLOUT) && s->GetQueuedBytes() == 0 && !s->m_outCut) s->m_sendDue = true;
        }
        if (what & (EPOLLIN | EPOLLERR | EPOLLHUP)) s->ReadInput();
        s->UpdateInterest();
      }
      Queue(s);
    }
    if (signaled) Drain();
    std::vector<uint64_t> batch;
    batch.swap(ready);
    int raised = 0;
    for (uint64_t serial : batch) {
      raised += Dispatch(serial);
      FlushWritten();
    }
    if (!ready.empty()) Signal();
    pumping = false;
    return raised;
  }
};

}  // namespace tcp_detail

namespace {

thread_local tcp_detail::Reactor t_reactor;

tcp_detail::Reactor* CurrentReactor() { return t_reactor.Start() ? &t_reactor : nullptr; }

}  // namespace

namespace {

// Reads and drops whatever the peer sent: a descriptor closed with unread
// input resets the connection, and the peer may lose what it has not read
// yet. True when the peer's end of the stream (or an error) was reached.
bool DiscardInput(int fd) {
  static thread_local uint8_t sink[16 * 1024];
  for (;;) {
    const ssize_t n = recv(fd, sink, sizeof(sink), MSG_DONTWAIT);
    if (n > 0) continue;
    if (n < 0 && errno == EINTR) continue;
    return !(n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
  }
}

// Bytes sent and not yet acknowledged by the peer (the FIN counts too).
int Unacknowledged(int fd) {
  int n = 0;
  return ioctl(fd, SIOCOUTQ, &n) == 0 ? n : 0;
}

// Closed connections whose output is still on its way. Their owners are gone
// (or let go of them), so they raise no notices; one thread of the process
// writes what is queued as the peer reads, reads and drops the peer's input
// meanwhile, shuts the send side down once the queue is written, and closes
// the descriptor when the peer has acknowledged everything (or has ended its
// own side), or when the linger bound (CAsyncSocket::SetLingerTimeout) has
// passed.
class Lingerer {
 public:
  // The process's own: a child made by fork inherits its parent's, whose
  // thread did not come along, and makes one of its own (the inherited one
  // is left alone: its lock may have been held at the fork).
  static Lingerer* Get(bool make = true) {
    static std::atomic<Lingerer*> instance{nullptr};
    static std::mutex making;
    Lingerer* current = instance.load(std::memory_order_acquire);
    if (current && current->m_pid == getpid()) return current->m_epfd >= 0 ? current : nullptr;
    if (!make) return nullptr;
    std::lock_guard<std::mutex> lock(making);
    current = instance.load(std::memory_order_acquire);
    if (!current || current->m_pid != getpid()) {
      // Never destroyed: the thread may outlive every other object.
      current = new (std::nothrow) Lingerer;
      if (!current) return nullptr;
      instance.store(current, std::memory_order_release);
    }
    return current->m_epfd >= 0 ? current : nullptr;
  }

  // Takes the descriptor and its unsent bytes; false when it cannot (the
  // caller closes the descriptor itself).
  bool Take(int fd, tcp_detail::ByteBuffer&& out, size_t pos) {
    auto* entry = new (std::nothrow) Entry;
    if (!entry) return false;
    entry->fd = fd;
    entry->out = std::move(out);
    entry->pos = pos;
    entry->deadline = NowMs() + g_lingerTimeoutMs.load();
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (!m_started) {
        try {
          std::thread([this] { Run(); }).detach();
          m_started = true;
        } catch (const std::system_error&) {
          delete entry;
          return false;
        }
        // A process ending normally (exit, or a return from main) gives
        // its lingering output a last moment to leave.
        std::atexit([] { TCPWaitLingering(kExitLingerMs); });
      }
      m_incoming.push_back(entry);
      ++m_count;
    }
    const uint64_t one = 1;
    if (write(m_evfd, &one, sizeof(one)) < 0) {
      // The counter is at its bound: the thread is awake already.
    }
    return true;
  }

  int Count() const { return m_count.load(); }

  // Waits until no connection lingers, at most ms; the number left.
  int Wait(int ms) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (ms > 0) m_finished.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_count.load() == 0; });
    return m_count.load();
  }

 private:
  struct Entry {
    int fd = -1;
    tcp_detail::ByteBuffer out;
    size_t pos = 0;
    int64_t deadline = 0;
    bool shut = false;     // the send side is shut down
    bool peerEnd = false;  // the peer ended its side
    bool done = false;     // to be closed at the end of this turn
    unsigned watched = 0;  // the events asked of epoll
  };

  Lingerer() {
    m_epfd = epoll_create1(EPOLL_CLOEXEC);
    m_evfd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.ptr = nullptr;
    if (m_epfd < 0 || m_evfd < 0 || epoll_ctl(m_epfd, EPOLL_CTL_ADD, m_evfd, &ev) != 0) {
      if (m_evfd >= 0) close(m_evfd);
      if (m_epfd >= 0) close(m_epfd);
      m_epfd = m_evfd = -1;
    }
  }

  void Watch(Entry* e, int op) {
    const unsigned want =
        (e->peerEnd ? 0u : static_cast<unsigned>(EPOLLIN)) | (e->pos < e->out.size() ? EPOLLOUT : 0u);
    if (op == EPOLL_CTL_MOD && want == e->watched) return;  // polled every 10 ms: no needless call
    epoll_event ev{};
    ev.events = want;
    ev.data.ptr = e;
    if (epoll_ctl(m_epfd, op, e->fd, &ev) == 0) e->watched = want;
  }

  // Writes and reads what it can; true when the entry is done with.
  bool Serve(Entry* e, uint32_t what) {
    if (!e->peerEnd && DiscardInput(e->fd)) e->peerEnd = true;
    while (e->pos < e->out.size()) {
      const ssize_t n = send(e->fd, e->out.data() + e->pos, e->out.size() - e->pos, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n > 0) {
        e->pos += static_cast<size_t>(n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
      return true;  // the peer is gone: nothing more can reach it
    }
    if (e->pos < e->out.size()) {
      Watch(e, EPOLL_CTL_MOD);
      return (what & EPOLLERR) != 0;
    }
    if (!e->shut) {
      tcp_detail::ByteBuffer().swap(e->out);
      e->pos = 0;
      shutdown(e->fd, SHUT_WR);
      e->shut = true;
    }
    // With the peer's side ended no more input can come, so closing now
    // cannot reset the connection: the system delivers the rest.
    if (e->peerEnd || (what & (EPOLLERR | EPOLLHUP)) || Unacknowledged(e->fd) == 0) return true;
    Watch(e, EPOLL_CTL_MOD);
    return false;
  }

  void Finish(Entry* e) {
    epoll_ctl(m_epfd, EPOLL_CTL_DEL, e->fd, nullptr);
    if (!e->peerEnd) DiscardInput(e->fd);
    close(e->fd);
    delete e;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (--m_count == 0) m_finished.notify_all();
  }

  void Run() {
    epoll_event events[64];
    for (;;) {
      // Acknowledgements raise no event: they are looked for every 10 ms.
      int64_t wait = -1;
      const int64_t now = NowMs();
      for (Entry* e : m_entries) {
        const int64_t left = std::max<int64_t>(0, e->deadline - now);
        if (wait < 0 || left < wait) wait = left;
        if (e->shut && wait > 10) wait = 10;
      }
      const int n = epoll_wait(m_epfd, events, 64, static_cast<int>(wait));
      bool anyDone = false;
      const auto finished = [&anyDone](Entry* e) {
        e->done = true;
        anyDone = true;
      };
      for (int i = 0; i < n; ++i) {
        auto* e = static_cast<Entry*>(events[i].data.ptr);
        if (!e) {
          uint64_t count;
          if (read(m_evfd, &count, sizeof(count)) < 0) {
            // Already read.
          }
          std::vector<Entry*> incoming;
          {
            std::lock_guard<std::mutex> lock(m_mutex);
            incoming.swap(m_incoming);
          }
          for (Entry* added : incoming) {
            Watch(added, EPOLL_CTL_ADD);
            m_entries.push_back(added);
            if (Serve(added, 0)) finished(added);
          }
          continue;
        }
        if (!e->done && Serve(e, events[i].events)) finished(e);
      }
      const int64_t later = NowMs();
      for (Entry* e : m_entries)
        if (!e->done && (e->deadline <= later || (e->shut && Serve(e, 0)))) finished(e);
      if (!anyDone) continue;
      size_t kept = 0;
      for (Entry* e : m_entries) {
        if (e->done)
          Finish(e);
        else
          m_entries[kept++] = e;
      }
      m_entries.resize(kept);
    }
  }

  int m_epfd = -1;
  int m_evfd = -1;
  const pid_t m_pid = getpid();
  std::mutex m_mutex;
  std::condition_variable m_finished;
  bool m_started = false;
  std::vector<Entry*> m_incoming;
  // The thread's own (a member, not on its stack, so that a child made by
  // fork, which has no such thread, still finds them allocated here).
  std::vector<Entry*> m_entries;
  std::atomic<int> m_count{0};
};

}  // namespace

int TCPPumpMessages(int timeoutMs) {
  tcp_detail::Reactor* r = CurrentReactor();
  return r ? r->Pump(timeoutMs) : -1;
}

int TCPGetReactorFd() {
  tcp_detail::Reactor* r = CurrentReactor();
  return r ? r->epfd : -1;
}

int AfxSocketInit() { return CurrentReactor() ? 1 : 0; }

int TCPWaitLingering(int timeoutMs) {
  Lingerer* lingerer = Lingerer::Get(false);
  return lingerer ? lingerer->Wait(timeoutMs) : 0;
}

// ---- CAsyncSocket ---------------------------------------------------------------------

CAsyncSocket::CAsyncSocket() = default;

CAsyncSocket::~CAsyncSocket() { CAsyncSocket::Close(); }

int CAsyncSocket::GetLastError() { return t_lastError; }

void CAsyncSocket::SetConnectTimeout(int ms) {
  g_connectTimeoutMs = ms <= 0 || ms > kConnectTimeoutMs ? kConnectTimeoutMs : ms;
}

int CAsyncSocket::GetConnectTimeout() { return g_connectTimeoutMs; }

void CAsyncSocket::SetLingerTimeout(int ms) { g_lingerTimeoutMs = ms <= 0 ? kLingerTimeoutMs : ms; }

int CAsyncSocket::GetLingerTimeout() { return g_lingerTimeoutMs; }

int CAsyncSocket::GetLingeringCount() {
  Lingerer* lingerer = Lingerer::Get(false);
  return lingerer ? lingerer->Count() : 0;
}

void CAsyncSocket::OnAccept(int) {}
void CAsyncSocket::OnReceive(int) {}
void CAsyncSocket::OnSend(int) {}
void CAsyncSocket::OnClose(int) {}
void CAsyncSocket::OnConnect(int) {}
void CAsyncSocket::OnDeadline() {}

int CAsyncSocket::SetDeadline(int ms) {
  if (ms <= 0) {
    m_deadline = 0;
    m_deadlineDue = false;
    return 1;
  }
  if (m_hSocket < 0 || !m_pReactor) return Fail(ENOTSOCK);
  const int64_t due = NowMs() + ms;
  if (!m_pReactor->AddDeadline(this, due)) return Fail(errno ? errno : ENOMEM);
  m_deadline = due;
  m_deadlineDue = false;
  return 1;
}

int CAsyncSocket::Create(unsigned port, int type, long events, const char16_t* address) {
  if (m_hSocket != INVALID_SOCKET) return Fail(EISCONN);
  if (type != SOCK_STREAM) return Fail(EPROTONOSUPPORT);
  tcp_detail::Reactor* r = CurrentReactor();
  if (!r) return Fail(errno ? errno : ENOMEM);
  sockaddr_in a;
  if (int e = Resolve(Utf8(address), port, &a)) return Fail(e);
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return Fail(errno);
  if (port != 0) {
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
  }
  if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0) {
    const int e = errno;
    close(fd);
    return Fail(e);
  }
  NoDelay(fd);
  m_hSocket = fd;
  m_events = events;
  m_pReactor = r;
  m_serial = r->Add(this);
  return 1;
}

bool CAsyncSocket::Register(unsigned interest) {
  if (!m_pReactor) return false;
  epoll_event ev{};
  ev.events = interest;
  ev.data.u64 = m_serial;
  const int op = m_registered ? EPOLL_CTL_MOD : EPOLL_CTL_ADD;
  if (epoll_ctl(m_pReactor->epfd, op, m_hSocket, &ev) != 0) return false;
  m_registered = true;
  m_interest = interest;
  return true;
}

void CAsyncSocket::UpdateInterest() {
  if (!m_connected || !m_pReactor || m_hSocket < 0) return;
  unsigned want = 0;
  if (!m_eof && !m_inputFull) want |= EPOLLIN;
  if (GetQueuedBytes() > 0) want |= EPOLLOUT;
  if (want == 0) {
    // Nothing to wait for: an ended stream would otherwise keep reporting
    // its hang-up.
    if (m_registered) epoll_ctl(m_pReactor->epfd, EPOLL_CTL_DEL, m_hSocket, nullptr);
    m_registered = false;
    m_interest = 0;
    return;
  }
  if (!m_registered || want != m_interest) Register(want);
}

void CAsyncSocket::Due() {
  if (m_pReactor) m_pReactor->Queue(this);
}

void CAsyncSocket::Scan() {
  const size_t before = m_scan;
  while (m_scan < m_in.size()) {
    if (m_poisoned) {
      m_scan = m_in.size();
      break;
    }
    size_t frame = 0;
    const int found = CTCPMsgPacket::ScanFrame(m_in.data() + m_scan, m_in.size() - m_scan, &frame);
    if (found == 1) {
      m_scan += frame;
    } else if (found == 0) {
      break;
    } else {
      m_poisoned = true;  // the loader refuses the frame; nothing after it can be cut
    }
  }
  if (m_scan > before) m_readDue = true;
}

void CAsyncSocket::ReadInput() {
  if (m_eof || m_hSocket < 0) return;
  static thread_local uint8_t chunk[kReadChunk];
  if (m_recvShut) {
    // The receive side is shut: what arrives is read and dropped, so that
    // an end of the stream here is always the peer's.
    for (;;) {
      const ssize_t n = recv(m_hSocket, chunk, sizeof(chunk), MSG_DONTWAIT);
      if (n > 0) continue;
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
      m_eof = true;
      m_closeDue = true;
      if (n < 0) m_streamError = errno;
      return;
    }
  }
  const size_t cap = InputCap();
  for (;;) {
    const size_t unread = m_in.size() - m_inPos;
    if (unread >= cap) {
      m_inputFull = true;
      break;
    }
    if (m_inPos > 0 && m_inPos >= unread) {
      // The bytes taken leave; the start of a frame moves to the front.
      std::memmove(m_in.data(), m_in.data() + m_inPos, unread);
      m_in.resize(unread);
      m_scan -= m_inPos;
      m_inPos = 0;
    }
    // One read fills the room the buffer has (its growth leaves the bytes
    // unset), then a read's worth that the buffer grows by: the buffer keeps
    // the size of what its connection sends at once, and a read that leaves
    // room tells that nothing more waits.
    const size_t room = std::min(kReadChunk, cap - unread);
    const size_t end = m_in.size();
    const size_t spare = std::min(m_in.capacity() - end, room);
    m_in.resize(end + spare);
    iovec parts[2] = {{m_in.data() + end, spare}, {chunk, room - spare}};
    msghdr message{};
    message.msg_iov = parts;
    message.msg_iovlen = spare < room ? 2 : 1;
    const ssize_t n = recvmsg(m_hSocket, &message, MSG_DONTWAIT);
    const int error = n < 0 ? errno : 0;
    const size_t got = n > 0 ? static_cast<size_t>(n) : 0;
    m_in.resize(end + std::min(got, spare));
    if (got > spare) m_in.insert(m_in.end(), chunk, chunk + (got - spare));
    if (n > 0) {
      if (static_cast<size_t>(n) < room) break;
      continue;
    }
    if (error == EINTR) continue;
    if (error == EAGAIN || error == EWOULDBLOCK) break;
    m_eof = true;
    m_closeDue = true;
    if (n < 0) m_streamError = error;
    break;
  }
  Scan();
}

void CAsyncSocket::FlushOutput() {
  while (m_outPos < m_out.size()) {
    const ssize_t n = send(m_hSocket, m_out.data() + m_outPos, m_out.size() - m_outPos, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      m_outPos += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    m_outCut = true;
    if (!m_streamError) m_streamError = n < 0 ? errno : EPIPE;
    m_out.clear();
    m_outPos = 0;
    GiveBackIfLarge(m_out);
    return;
  }
  if (m_outPos > 0 && m_outPos == m_out.size()) {
    m_out.clear();
    m_outPos = 0;
    GiveBackIfLarge(m_out);
    if (m_shutPending) {
      m_shutPending = false;
      shutdown(m_hSocket, SHUT_WR);
    }
  } else if (m_outPos >= kKeepCapacity && m_outPos * 2 >= m_out.size()) {
    m_out.erase(m_out.begin(), m_out.begin() + static_cast<std::ptrdiff_t>(m_outPos));
    m_outPos = 0;
  }
}

int CAsyncSocket::Listen(int backlog) {
  if (m_hSocket < 0 || !m_pReactor) return Fail(ENOTSOCK);
  if (m_connected || m_listening) return Fail(EISCONN);
  if (listen(m_hSocket, backlog) != 0) return Fail(errno);
  m_listening = true;
  if (!Register(EPOLLIN | EPOLLONESHOT)) {
    m_listening = false;
    return Fail(errno);
  }
  return 1;
}

int CAsyncSocket::Accept(CAsyncSocket& connected, sockaddr* address, socklen_t* length) {
  if (m_hSocket < 0 || !m_listening) return Fail(EINVAL);
  if (connected.m_hSocket != INVALID_SOCKET || &connected == this) return Fail(EISCONN);
  tcp_detail::Reactor* r = CurrentReactor();
  if (!r) return Fail(ENOMEM);
  int fd;
  do {
    fd = accept4(m_hSocket, address, length, SOCK_NONBLOCK | SOCK_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  const int error = errno;
  // One notice per readiness: taking a connection arms the next.
  m_acceptDue = false;
  Register(EPOLLIN | EPOLLONESHOT);
  if (fd < 0) return Fail(error);
  // Another connection waiting is reported in the same pass.
  pollfd more{m_hSocket, POLLIN, 0};
  if (poll(&more, 1, 0) == 1 && (more.revents & POLLIN)) {
    m_acceptDue = true;
    Due();
  }
  NoDelay(fd);
  connected.m_hSocket = fd;
  connected.m_events = m_events;
  connected.m_pReactor = r;
  connected.m_serial = r->Add(&connected);
  connected.m_connected = true;
  if (!connected.Register(EPOLLIN)) {
    const int e = errno;
    connected.Close();
    return Fail(e);
  }
  return 1;
}

int CAsyncSocket::Connect(const char16_t* host, unsigned port) { return Connect(Utf8(host).c_str(), port); }

int CAsyncSocket::Connect(const char* host, unsigned port) {
  if (m_hSocket < 0 || !m_pReactor) return Fail(ENOTSOCK);
  if (m_connected || m_listening) return Fail(EISCONN);
  if (!host || !*host) return Fail(EINVAL);
  const int error = ConnectTo(host, port) ? 0 : t_lastError;
  if (m_events & FD_CONNECT) {
    m_connectDue = true;
    m_connectError = error;
    Due();
  }
  return error ? 0 : 1;
}

bool CAsyncSocket::ConnectTo(const std::string& host, unsigned port) {
  sockaddr_in a;
  if (int e = Resolve(host, port, &a)) return Fail(e);
  if (connect(m_hSocket, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0) {
    if (errno != EINPROGRESS && errno != EINTR) return Fail(errno);
    // Waits on this socket alone: nothing else is dispatched meanwhile.
    const int64_t deadline = NowMs() + g_connectTimeoutMs.load();
    for (;;) {
      const int64_t left = deadline - NowMs();
      if (left <= 0) return Fail(ETIMEDOUT);
      pollfd p{m_hSocket, POLLOUT, 0};
      const int n = poll(&p, 1, static_cast<int>(left));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return Fail(errno);
      if (n > 0) break;
    }
    int error = 0;
    socklen_t len = sizeof(error);
    if (getsockopt(m_hSocket, SOL_SOCKET, SO_ERROR, &error, &len) != 0) return Fail(errno);
    if (error) return Fail(error);
  }
  m_connected = true;
  if (!Register(EPOLLIN)) {
    m_connected = false;
    return Fail(errno);
  }
  return true;
}

int CAsyncSocket::Send(const void* buffer, int length, int flags) {
  if (m_hSocket < 0 || !m_connected) return Fail(ENOTCONN), SOCKET_ERROR;
  if (length < 0 || (!buffer && length > 0)) return Fail(EINVAL), SOCKET_ERROR;
  if (m_outCut) return Fail(m_streamError ? m_streamError : EPIPE), SOCKET_ERROR;
  if (m_shutPending) return Fail(ESHUTDOWN), SOCKET_ERROR;
  if (GetQueuedBytes() > 0) return Fail(EWOULDBLOCK), SOCKET_ERROR;  // keeps the order of the bytes
  if (length == 0) return 0;
  ssize_t n;
  do {
    n = send(m_hSocket, buffer, static_cast<size_t>(length), flags | MSG_NOSIGNAL | MSG_DONTWAIT);
  } while (n < 0 && errno == EINTR);
  if (n < 0) return Fail(errno), SOCKET_ERROR;
  return static_cast<int>(n);
}

int CAsyncSocket::SendAll(const void* buffer, int length) {
  if (m_hSocket < 0 || !m_connected) return Fail(ENOTCONN), SOCKET_ERROR;
  if (length < 0 || (!buffer && length > 0)) return Fail(EINVAL), SOCKET_ERROR;
  if (m_outCut) return Fail(m_streamError ? m_streamError : EPIPE), SOCKET_ERROR;
  if (m_shutPending) return Fail(ESHUTDOWN), SOCKET_ERROR;
  if (length == 0) return 0;
  const uint8_t* bytes = static_cast<const uint8_t*>(buffer);
  size_t sent = 0;
  const size_t total = static_cast<size_t>(length);
  const bool inPass = m_pReactor && m_pReactor->pumping;
  if (GetQueuedBytes() == 0 && !inPass) {
    while (sent < total) {
      const ssize_t n = send(m_hSocket, bytes + sent, total - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n > 0) {
        sent += static_cast<size_t>(n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
      m_outCut = true;
      m_streamError = n < 0 ? errno : EPIPE;
      return Fail(m_streamError), SOCKET_ERROR;
    }
  }
  const size_t rest = total - sent;
  if (rest > 0) {
    // One buffer always fits an empty queue, so a frame longer than the limit
    // written inside a notice (queued whole there) still leaves.
    const size_t queued = GetQueuedBytes();
    if (queued > 0 && queued + rest > kMaxQueuedBytes) {
      // Refused whole when nothing of it went out; else the stream is cut.
      if (sent > 0) {
        m_outCut = true;
        m_streamError = ENOBUFS;
      }
      return Fail(ENOBUFS), SOCKET_ERROR;
    }
    m_out.insert(m_out.end(), bytes + sent, bytes + total);
    if (inPass)
      m_pReactor->DeferFlush(this);
    else
      UpdateInterest();
  }
  return length;
}

uint8_t* CAsyncSocket::OutputRoom(size_t count) {
  if (m_hSocket < 0 || !m_connected || m_outCut || m_shutPending || count == 0 || !m_pReactor || !m_pReactor->pumping)
    return nullptr;
  // The same rule as SendAll's: one buffer always fits an empty queue.
  const size_t queued = GetQueuedBytes();
  if (queued > 0 && queued + count > kMaxQueuedBytes) return nullptr;
  const size_t end = m_out.size();
  m_out.resize(end + count);
  m_pReactor->DeferFlush(this);
  return m_out.data() + end;
}

int CAsyncSocket::Receive(void* buffer, int length, int flags) {
  if (m_hSocket < 0 || !m_connected) return Fail(ENOTCONN), SOCKET_ERROR;
  if (length < 0 || (!buffer && length > 0)) return Fail(EINVAL), SOCKET_ERROR;
  if (m_recvShut) return 0;
  const size_t whole = WholeBytes();
  if (whole == 0) {
    if (!m_eof) return Fail(EWOULDBLOCK), SOCKET_ERROR;
    if (m_streamError) return Fail(m_streamError), SOCKET_ERROR;
    return 0;
  }
  const size_t n = std::min(whole, static_cast<size_t>(length));
  if (n) std::memcpy(buffer, m_in.data() + m_inPos, n);
  if (!(flags & MSG_PEEK) && n) TakeInput(n);
  return static_cast<int>(n);
}

const uint8_t* CAsyncSocket::WholeInput(size_t* size) const {
  const size_t whole = m_hSocket < 0 || !m_connected ? 0 : WholeBytes();
  if (size) *size = whole;
  return whole ? m_in.data() + m_inPos : nullptr;
}

void CAsyncSocket::TakeInput(size_t n) {
  n = std::min(n, WholeBytes());
  if (n) {
    m_inPos += n;
    if (m_inPos == m_in.size()) {
      m_in.clear();
      m_inPos = m_scan = 0;
      GiveBackIfLarge(m_in);
    }
    if (WholeBytes() > 0) m_readDue = true;
    if (m_inputFull && m_in.size() - m_inPos < InputCap()) {
      m_inputFull = false;
      UpdateInterest();
    }
    Due();
  }
}

void CAsyncSocket::Close() {
  if (m_hSocket < 0) return;
  if (m_pReactor) m_pReactor->Remove(this);
  bool lingering = false;
  if (m_connected && !m_outCut) {
    // What is queued still goes out, and what the system holds is not lost
    // to a reset: a connection with either left lingers until it is written
    // and acknowledged (see Lingerer).
    if (GetQueuedBytes() > 0) FlushOutput();
    const bool peerEnd = DiscardInput(m_hSocket) || m_eof;
    if (!m_outCut && (GetQueuedBytes() > 0 || (!peerEnd && Unacknowledged(m_hSocket) > 0)))
      if (Lingerer* lingerer = Lingerer::Get()) lingering = lingerer->Take(m_hSocket, std::move(m_out), m_outPos);
  }
  if (!lingering) close(m_hSocket);
  m_hSocket = INVALID_SOCKET;
  m_pReactor = nullptr;
  m_serial = 0;
  m_events = 0;
  m_listening = m_connected = m_registered = false;
  m_interest = 0;
  tcp_detail::ByteBuffer().swap(m_in);
  tcp_detail::ByteBuffer().swap(m_out);
  m_inPos = m_scan = m_outPos = 0;
  m_inputFull = m_poisoned = m_eof = m_outCut = m_shutPending = m_recvShut = false;
  m_streamError = 0;
  m_readDue = m_acceptDue = m_sendDue = m_closeDue = m_connectDue = m_queued = m_flushDue = false;
  m_connectError = 0;
  m_deadline = 0;
  m_deadlineDue = false;
}

int CAsyncSocket::ShutDown(int how) {
  if (m_hSocket < 0) return Fail(ENOTSOCK);
  if (how != receives && how != sends && how != both) return Fail(EINVAL);
  if (!m_connected) {
    if (shutdown(m_hSocket, how) != 0) return Fail(errno);
    return 1;
  }
  if (how != sends) {
    // Shut here, not in the system: there a read would then give 0 as if
    // the peer had ended, and a close would take the peer's later bytes for
    // unread input. Whatever is held or arrives is dropped.
    m_recvShut = true;
    m_readDue = false;
    tcp_detail::ByteBuffer().swap(m_in);
    m_inPos = m_scan = 0;
    m_poisoned = false;
    if (m_inputFull) {
      m_inputFull = false;
      UpdateInterest();
    }
    if (how == receives) return 1;
  }
  if (!m_outCut && GetQueuedBytes() > 0) {
    FlushOutput();
    if (GetQueuedBytes() > 0) {
      // The send side shuts once the queue is written (FlushOutput, or the
      // lingering close); nothing more may be sent meanwhile.
      m_shutPending = true;
      return 1;
    }
  }
  if (shutdown(m_hSocket, SHUT_WR) != 0) return Fail(errno);
  return 1;
}

int CAsyncSocket::IOCtl(long command, unsigned long* argument) {
  if (m_hSocket < 0) return Fail(ENOTSOCK);
  if (command == static_cast<long>(FIONREAD)) {
    if (!argument) return Fail(EINVAL);
    *argument = static_cast<unsigned long>(WholeBytes());
    return 1;
  }
  if (command == static_cast<long>(FIONBIO)) return 1;
  return Fail(EINVAL);
}

int CAsyncSocket::AsyncSelect(long events) {
  if (m_hSocket < 0 || !m_pReactor) return Fail(ENOTSOCK);
  m_events = events;
  if (m_listening && (events & FD_ACCEPT)) Register(EPOLLIN | EPOLLONESHOT);
  if ((events & FD_READ) && WholeBytes() > 0) m_readDue = true;
  Due();
  return 1;
}

int CAsyncSocket::GetSockName(std::u16string& address, unsigned& port) const {
  if (m_hSocket < 0) return Fail(ENOTSOCK);
  sockaddr_in a{};
  socklen_t len = sizeof(a);
  if (getsockname(m_hSocket, reinterpret_cast<sockaddr*>(&a), &len) != 0) return Fail(errno);
  return NameOf(a, address, port);
}

int CAsyncSocket::GetPeerName(std::u16string& address, unsigned& port) const {
  if (m_hSocket < 0) return Fail(ENOTSOCK);
  sockaddr_in a{};
  socklen_t len = sizeof(a);
  if (getpeername(m_hSocket, reinterpret_cast<sockaddr*>(&a), &len) != 0) return Fail(errno);
  return NameOf(a, address, port);
}

unsigned CAsyncSocket::GetPort() const {
  std::u16string address;
  unsigned port = 0;
  return GetSockName(address, port) ? port : 0;
}

// ---- CSocket --------------------------------------------------------------------------

CSocket::~CSocket() = default;

int CSocket::Send(const void* buffer, int length, int) { return SendAll(buffer, length); }

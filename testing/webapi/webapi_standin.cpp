#include "webapi_standin.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <httplib.h>
#include <openssl/err.h>
#include <openssl/ssl.h>

#include "request_parser.h"
#include "test_env.h"
#include "tls_material.h"

namespace korvath::testing {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

namespace {

// Every blocking wait of a connection is cut into steps of this length so that
// Stop() is noticed quickly.
constexpr milliseconds kStep{20};
// Bounds for a client that stalls mid-request or leaves a connection idle.
constexpr milliseconds kIoTimeout{5000};
constexpr milliseconds kKeepAlive{5000};
// Enough workers for several held (never-answered) requests plus ordinary ones.
constexpr size_t kWorkerThreads = 16;

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

Reply Reply::Ok(std::string body, std::string content_type) {
  Reply r;
  r.body = std::move(body);
  if (!content_type.empty()) r.headers.push_back({"Content-Type", std::move(content_type)});
  return r;
}

Reply Reply::Status(int status, std::string body, std::string content_type) {
  Reply r = Ok(std::move(body), std::move(content_type));
  r.status = status;
  return r;
}

Reply Reply::NeverAnswer() {
  Reply r;
  r.never_answer = true;
  return r;
}

Reply Reply::Stream(std::size_t length, std::function<std::string(std::size_t, std::size_t)> piece,
                    std::chrono::milliseconds pause) {
  Reply r;
  r.stream = std::move(piece);
  r.stream_length = length;
  r.stream_pause = pause;
  return r;
}

Reply Reply::Raw(std::string bytes) {
  Reply r;
  r.raw = std::move(bytes);
  return r;
}

namespace {

class Connection;
class StandInServer;

// State shared by the public object and the server's threads.
struct Core {
  using Options = WebApiStandIn::Options;
  struct Rule {
    std::string keyword;
    std::string method;  // lower case, empty for any
    bool is_sequence = false;
    Reply fixed;
    std::deque<Reply> sequence;
    ReplyFunction handler;
  };

  Options options;
  std::unique_ptr<StandInServer> server;
  std::thread listener;
  int port = 0;
  std::string error;
  SSL_CTX* ssl_ctx = nullptr;
  webapi_detail::TlsMaterial tls;
  std::atomic<std::uint64_t> next_connection{0};

  // Stop flag and the wake-up for every stop-aware wait.
  std::atomic<bool> stopping{false};
  std::mutex stop_mu;
  std::condition_variable stop_cv;

  // Rules and records.
  mutable std::mutex mu;
  mutable std::condition_variable records_cv;
  std::vector<Rule> rules;
  Reply default_reply = Reply::Status(404, {}, {});
  std::vector<RecordedRequest> records;

  // Sleeps up to `d`; false when the stand-in is stopping.
  bool SleepUnlessStopping(milliseconds d) {
    std::unique_lock lock(stop_mu);
    return !stop_cv.wait_for(lock, d, [this] { return stopping.load(); });
  }

  void AddRule(Rule rule) {
    std::lock_guard lock(mu);
    rules.push_back(std::move(rule));
  }

  // Picks the reply for `request` and records it, under one lock so that the
  // order of records is the order in which replies were chosen.
  Reply Choose(const RecordedRequest& request) {
    ReplyFunction handler;
    {
      std::lock_guard lock(mu);
      records.push_back(request);
      records_cv.notify_all();
      const std::string method = Lower(request.method);
      bool found = false;
      Reply chosen;
      for (auto it = rules.rbegin(); it != rules.rend() && !found; ++it) {
        if (!it->method.empty() && it->method != method) continue;
        if (request.path.find(it->keyword) == std::string::npos) continue;
        if (it->is_sequence) {
          if (it->sequence.empty()) continue;
          chosen = std::move(it->sequence.front());
          it->sequence.pop_front();
        } else if (it->handler) {
          handler = it->handler;
        } else {
          chosen = it->fixed;
        }
        found = true;
      }
      if (!found) return default_reply;
      if (!handler) return chosen;
    }
    return handler(request);
  }

  void Handle(Connection& conn, const httplib::Request& req, httplib::Response& res);
};

// One accepted socket, plain or TLS, non-blocking underneath; every wait is
// bounded and wakes for Stop().
class Connection {
 public:
  Connection(Core& owner, int fd) : owner_(owner), fd_(fd) {
    const int flags = fcntl(fd_, F_GETFL, 0);
    fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
    const int one = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    id = ++owner_.next_connection;
  }
  ~Connection() {
    if (ssl_) {
      ERR_clear_error();
      SSL_shutdown(ssl_);  // one attempt: a close_notify if the socket takes it
      SSL_free(ssl_);
    }
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    ERR_clear_error();
  }

  bool AcceptTls(SSL_CTX* ctx) {
    ssl_ = SSL_new(ctx);
    if (!ssl_ || SSL_set_fd(ssl_, fd_) != 1) return false;
    const auto deadline = Clock::now() + kIoTimeout;
    for (;;) {
      ERR_clear_error();
      const int rc = SSL_accept(ssl_);
      if (rc == 1) break;
      if (!WaitForSsl(SSL_get_error(ssl_, rc), deadline)) return false;
    }
    tls_version = SSL_get_version(ssl_);
    return true;
  }

  // Blocks until data can be read or the peer closed (true), or until the
  // timeout or Stop() (false).
  bool WaitReadable(milliseconds timeout) {
    if (ssl_ && SSL_pending(ssl_) > 0) return true;
    return WaitFd(POLLIN, Clock::now() + timeout);
  }

  // True once the client has shut down or reset the connection.
  bool PeerGone() const {
    pollfd p{fd_, POLLRDHUP, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
  }

  ssize_t Read(char* buf, size_t size) {
    const auto deadline = Clock::now() + kIoTimeout;
    for (;;) {
      if (ssl_) {
        ERR_clear_error();
        const int n = SSL_read(ssl_, buf, static_cast<int>(std::min<size_t>(size, 1 << 30)));
        if (n > 0) return Captured(buf, n);
        const int err = SSL_get_error(ssl_, n);
        if (err == SSL_ERROR_ZERO_RETURN) return 0;
        if (!WaitForSsl(err, deadline)) return -1;
      } else {
        const ssize_t n = ::recv(fd_, buf, size, 0);
        if (n >= 0) return n > 0 ? Captured(buf, n) : 0;
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
        if (!WaitFd(POLLIN, deadline)) return -1;
      }
    }
  }

  bool WriteAll(const char* data, size_t size) {
    const auto deadline = Clock::now() + kIoTimeout;
    while (size > 0) {
      if (ssl_) {
        ERR_clear_error();
        const int n = SSL_write(ssl_, data, static_cast<int>(std::min<size_t>(size, 1 << 30)));
        if (n > 0) {
          data += n;
          size -= static_cast<size_t>(n);
        } else if (!WaitForSsl(SSL_get_error(ssl_, n), deadline)) {
          return false;
        }
      } else {
        const ssize_t n = ::send(fd_, data, size, MSG_NOSIGNAL);
        if (n >= 0) {
          data += n;
          size -= static_cast<size_t>(n);
        } else if (errno == EINTR) {
          continue;
        } else if (errno != EAGAIN && errno != EWOULDBLOCK) {
          return false;
        } else if (!WaitFd(POLLOUT, deadline)) {
          return false;
        }
      }
    }
    return true;
  }

  int fd() const { return fd_; }

  std::uint64_t id = 0;
  int requests_done = 0;
  std::string capture;      // bytes of the current request, as read
  bool muted = false;       // the library's response is swallowed (held or raw replies)
  bool close_after = false;  // close once the current request is done
  std::string tls_version;

 private:
  ssize_t Captured(const char* buf, ssize_t n) {
    capture.append(buf, static_cast<size_t>(n));
    return n;
  }

  bool WaitForSsl(int ssl_error, Clock::time_point deadline) {
    if (ssl_error == SSL_ERROR_WANT_READ) return WaitFd(POLLIN, deadline);
    if (ssl_error == SSL_ERROR_WANT_WRITE) return WaitFd(POLLOUT, deadline);
    return false;
  }

  bool WaitFd(short events, Clock::time_point deadline) {
    while (!owner_.stopping) {
      const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) return false;
      pollfd p{fd_, events, 0};
      const int rc = ::poll(&p, 1, static_cast<int>(std::min(left, kStep).count()));
      if (rc > 0) return true;  // ready, or an error the next call reports
      if (rc < 0 && errno != EINTR) return false;
    }
    return false;
  }

  Core& owner_;
  int fd_;
  SSL* ssl_ = nullptr;
};

// The library reads and writes a connection through this stream.
class ConnStream : public httplib::Stream {
 public:
  explicit ConnStream(Connection& conn) : conn_(conn) {}
  using httplib::Stream::write;

  bool is_readable() const override { return conn_.WaitReadable(kIoTimeout); }
  bool is_writable() const override { return true; }
  ssize_t read(char* ptr, size_t size) override { return conn_.Read(ptr, size); }
  ssize_t write(const char* ptr, size_t size) override {
    if (conn_.muted) return static_cast<ssize_t>(size);
    return conn_.WriteAll(ptr, size) ? static_cast<ssize_t>(size) : -1;
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(false, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { Address(true, ip, port); }
  socket_t socket() const override { return conn_.fd(); }

 private:
  void Address(bool local, std::string& ip, int& port) const {
    sockaddr_in addr{};
    socklen_t len = sizeof addr;
    const int rc = local ? getsockname(conn_.fd(), reinterpret_cast<sockaddr*>(&addr), &len)
                         : getpeername(conn_.fd(), reinterpret_cast<sockaddr*>(&addr), &len);
    char text[INET_ADDRSTRLEN] = "";
    if (rc == 0) inet_ntop(AF_INET, &addr.sin_addr, text, sizeof text);
    ip = text;
    port = rc == 0 ? ntohs(addr.sin_port) : 0;
  }

  Connection& conn_;
};

// The connection whose request the current worker thread is handling; the
// library's handlers receive only the parsed request.
thread_local Connection* t_connection = nullptr;

// cpp-httplib parses requests and writes responses; the connection loop is
// ours so that the exact request bytes are captured, TLS is done with our own
// context and every wait is bounded by Stop().
class StandInServer : public httplib::Server {
 public:
  explicit StandInServer(Core& owner) : owner_(owner) {}

 private:
  bool process_and_close_socket(socket_t sock) override {
    Connection conn(owner_, sock);
    if (owner_.ssl_ctx && !conn.AcceptTls(owner_.ssl_ctx)) return false;
    ConnStream stream(conn);
    t_connection = &conn;
    // Clients never get compressed or partial bodies: the scripted bytes go
    // out unchanged.
    const std::function<void(httplib::Request&)> setup = [](httplib::Request& req) {
      req.headers.erase("Accept-Encoding");
      req.headers.erase("Range");
    };
    while (!owner_.stopping && conn.WaitReadable(kKeepAlive)) {
      conn.capture.clear();
      bool closed = false;
      const bool ok = process_request(stream, false, closed, setup);
      ++conn.requests_done;
      if (!ok || closed || conn.close_after) break;
    }
    t_connection = nullptr;
    return true;
  }

  Core& owner_;
};

void Core::Handle(Connection& conn, const httplib::Request& req,
                                 httplib::Response& res) {
  RecordedRequest rec;
  if (!webapi_detail::ParseRequest(conn.capture, rec) && rec.method.empty()) {
    rec.method = req.method;  // not expected: the library parsed what we could not
    rec.path = req.path;
  }
  rec.received = std::chrono::system_clock::now();
  rec.connection_id = conn.id;
  rec.request_on_connection = conn.requests_done;
  rec.tls_version = conn.tls_version;

  Reply reply = Choose(rec);

  if (reply.never_answer) {
    conn.muted = true;
    conn.close_after = true;
    const auto until = Clock::now() + options.max_hold;
    while (Clock::now() < until && !conn.PeerGone() && SleepUnlessStopping(kStep)) {
    }
    return;
  }
  if (reply.delay.count() > 0 && !SleepUnlessStopping(reply.delay)) {
    conn.muted = true;
    conn.close_after = true;
    return;
  }
  if (!reply.raw.empty()) {
    conn.WriteAll(reply.raw.data(), reply.raw.size());
    conn.muted = true;
    conn.close_after = true;
    return;
  }
  res.status = reply.status;
  for (const HttpField& h : reply.headers) res.headers.emplace(h.name, h.value);
  if (reply.stream) {
    constexpr std::size_t kPiece = 64 * 1024;
    auto piece = reply.stream;
    const auto pause = reply.stream_pause;
    res.set_content_provider(
        reply.stream_length, "application/octet-stream",
        [this, piece, pause](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
          const std::string bytes = piece(offset, length < kPiece ? length : kPiece);
          if (bytes.empty() || !sink.write(bytes.data(), bytes.size())) return false;
          return pause.count() <= 0 || SleepUnlessStopping(pause);
        });
    return;
  }
  res.body = std::move(reply.body);
}

}  // namespace

struct WebApiStandIn::Impl : Core {};

WebApiStandIn::WebApiStandIn() : impl_(std::make_unique<Impl>()) {}

WebApiStandIn::~WebApiStandIn() { Stop(); }

bool WebApiStandIn::Start(const Options& options) {
  Impl& m = *impl_;
  if (m.listener.joinable()) return true;
  m.options = options;
  m.stopping = false;
  m.error.clear();

  // A client that hangs up while we write must not kill the test process;
  // OpenSSL writes to the socket without MSG_NOSIGNAL.
  struct sigaction current {};
  if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
    signal(SIGPIPE, SIG_IGN);
  }

  if (options.scheme == Scheme::kHttps) {
    if (!webapi_detail::MakeTlsMaterial(MakeTempDir("webapi-tls"), m.tls, m.error)) return false;
    m.ssl_ctx = SSL_CTX_new(TLS_server_method());
    if (!m.ssl_ctx || SSL_CTX_set_min_proto_version(m.ssl_ctx, TLS1_2_VERSION) != 1 ||
        SSL_CTX_use_certificate_file(m.ssl_ctx, m.tls.server_cert_path.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_use_PrivateKey_file(m.ssl_ctx, m.tls.server_key_path.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(m.ssl_ctx) != 1) {
      m.error = "TLS context could not be set up";
      SSL_CTX_free(m.ssl_ctx);
      m.ssl_ctx = nullptr;
      ERR_clear_error();
      return false;
    }
  } else {
    m.tls = {};
  }

  m.server = std::make_unique<StandInServer>(m);
  m.server->new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
  const httplib::Server::Handler handler = [&m](const httplib::Request& req, httplib::Response& res) {
    if (t_connection) m.Handle(*t_connection, req, res);
  };
  m.server->Get(".*", handler)
      .Post(".*", handler)
      .Put(".*", handler)
      .Patch(".*", handler)
      .Delete(".*", handler)
      .Options(".*", handler);

  m.port = m.server->bind_to_any_port("127.0.0.1");
  if (m.port <= 0) {
    m.error = "cannot bind a port on 127.0.0.1";
    m.server.reset();
    return false;
  }
  m.listener = std::thread([&m] { m.server->listen_after_bind(); });
  // stop() only takes effect once the accept loop runs.
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  while (!m.server->is_running() && Clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!m.server->is_running()) {
    m.error = "server did not start listening";
    Stop();
    return false;
  }
  return true;
}

bool WebApiStandIn::Start() { return Start(Options{}); }

void WebApiStandIn::Stop() {
  Impl& m = *impl_;
  if (!m.listener.joinable()) return;
  {
    std::lock_guard lock(m.stop_mu);
    m.stopping = true;
  }
  m.stop_cv.notify_all();
  // The accept loop ends once the listening socket is closed; it then joins
  // the workers, which notice `stopping` within one wait step.
  m.server->stop();
  m.listener.join();
  m.server.reset();
  if (m.ssl_ctx) {
    SSL_CTX_free(m.ssl_ctx);
    m.ssl_ctx = nullptr;
  }
  m.port = 0;
}

bool WebApiStandIn::running() const { return impl_->listener.joinable(); }
const std::string& WebApiStandIn::last_error() const { return impl_->error; }
int WebApiStandIn::port() const { return impl_->port; }
std::string WebApiStandIn::host_port() const { return "127.0.0.1:" + std::to_string(impl_->port); }

std::string WebApiStandIn::base_url() const {
  return (impl_->options.scheme == Scheme::kHttps ? "https://" : "http://") + host_port();
}

std::string WebApiStandIn::url(std::string_view path) const { return base_url() + std::string(path); }
const std::string& WebApiStandIn::ca_cert_path() const { return impl_->tls.ca_cert_path; }
const std::string& WebApiStandIn::other_ca_cert_path() const { return impl_->tls.other_ca_cert_path; }

void WebApiStandIn::AddRoute(std::string keyword, Reply reply, std::string method) {
  Core::Rule rule;
  rule.keyword = std::move(keyword);
  rule.method = Lower(method);
  rule.fixed = std::move(reply);
  impl_->AddRule(std::move(rule));
}

void WebApiStandIn::AddSequence(std::string keyword, std::vector<Reply> replies, std::string method) {
  Core::Rule rule;
  rule.keyword = std::move(keyword);
  rule.method = Lower(method);
  rule.is_sequence = true;
  rule.sequence.assign(std::make_move_iterator(replies.begin()), std::make_move_iterator(replies.end()));
  impl_->AddRule(std::move(rule));
}

void WebApiStandIn::AddHandler(std::string keyword, ReplyFunction handler, std::string method) {
  Core::Rule rule;
  rule.keyword = std::move(keyword);
  rule.method = Lower(method);
  rule.handler = std::move(handler);
  impl_->AddRule(std::move(rule));
}

void WebApiStandIn::SetDefaultReply(Reply reply) {
  std::lock_guard lock(impl_->mu);
  impl_->default_reply = std::move(reply);
}

void WebApiStandIn::ClearRoutes() {
  std::lock_guard lock(impl_->mu);
  impl_->rules.clear();
  impl_->default_reply = Reply::Status(404, {}, {});
}

std::vector<RecordedRequest> WebApiStandIn::requests() const {
  std::lock_guard lock(impl_->mu);
  return impl_->records;
}

std::vector<RecordedRequest> WebApiStandIn::RequestsTo(std::string_view keyword) const {
  std::lock_guard lock(impl_->mu);
  std::vector<RecordedRequest> out;
  for (const RecordedRequest& r : impl_->records) {
    if (r.path.find(keyword) != std::string::npos) out.push_back(r);
  }
  return out;
}

std::size_t WebApiStandIn::request_count() const {
  std::lock_guard lock(impl_->mu);
  return impl_->records.size();
}

bool WebApiStandIn::WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(impl_->mu);
  return impl_->records_cv.wait_for(lock, timeout, [&] { return impl_->records.size() >= count; });
}

void WebApiStandIn::ClearRequests() {
  std::lock_guard lock(impl_->mu);
  impl_->records.clear();
}

}  // namespace korvath::testing

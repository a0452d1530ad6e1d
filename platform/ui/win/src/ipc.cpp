// Messages between the system's processes: each process with windows listens
// on a local socket in the user's runtime folder and lists its top-level
// windows in a file beside it, so that FindWindow in another process finds
// them and SendMessage/PostMessage reach them. Only processes of the same
// user are served (the peer's credentials are checked on every connection).
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSaveFile>
#include <cerrno>
#include <csignal>
#include <memory>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include "ipc_wire.h"
#include "wnd_impl.h"

namespace platform::ui::detail {

long long ParseWireFrame(const char* bytes, size_t size, WireFrame& out) {
  if (size < sizeof(WireHeader)) return 0;
  WireHeader h;
  std::memcpy(&h, bytes, sizeof h);
  if (h.magic != kWireMagic || h.kind < 1 || h.kind > 4 || h.nameUnits > kMaxNameUnits || h.dataBytes > kMaxDataBytes)
    return -1;
  const size_t total = sizeof h + static_cast<size_t>(h.nameUnits) * 2 + h.dataBytes;
  if (size < total) return 0;
  out.header = h;
  out.name.resize(h.nameUnits);
  const char* p = bytes + sizeof h;
  for (uint32_t i = 0; i < h.nameUnits; ++i)
    out.name[i] = static_cast<char16_t>(static_cast<uint8_t>(p[2 * i]) | (static_cast<uint8_t>(p[2 * i + 1]) << 8));
  p += static_cast<size_t>(h.nameUnits) * 2;
  out.data.assign(p, h.dataBytes);
  return static_cast<long long>(total);
}

std::string EncodeWireFrame(const WireFrame& f) {
  WireHeader h = f.header;
  h.magic = kWireMagic;
  h.nameUnits = static_cast<uint32_t>(f.name.size());
  h.dataBytes = static_cast<uint32_t>(f.data.size());
  std::string out(reinterpret_cast<const char*>(&h), sizeof h);
  for (char16_t c : f.name) {
    out += static_cast<char>(c & 0xff);
    out += static_cast<char>(c >> 8);
  }
  out += f.data;
  return out;
}

namespace {

QString Folder() {
  static const QString dir = [] {
    QString base = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
    if (base.isEmpty()) base = QStringLiteral("/tmp/korvath-ui-%1").arg(getuid());
    const QString d = base + QStringLiteral("/korvath-ui");
    QDir().mkpath(d);
    ::chmod(QFile::encodeName(d).constData(), 0700);
    return d;
  }();
  return dir;
}

QString SocketPath(uint32_t pid) { return Folder() + QStringLiteral("/%1.sock").arg(pid); }
QString ListPath(uint32_t pid) { return Folder() + QStringLiteral("/%1.windows").arg(pid); }
uint32_t OwnPid() { return static_cast<uint32_t>(::getpid()); }

bool Alive(uint32_t pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

QString Escape(const std::u16string& s) {
  QString q = ToQ(s);
  q.replace(u'\\', QStringLiteral("\\\\"));
  q.replace(u'\t', QStringLiteral("\\t"));
  q.replace(u'\n', QStringLiteral("\\n"));
  return q;
}
std::u16string Unescape(const QString& s) {
  QString out;
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] == u'\\' && i + 1 < s.size()) {
      const QChar n = s[++i];
      out += n == u't' ? QChar(u'\t') : n == u'n' ? QChar(u'\n') : n;
    } else {
      out += s[i];
    }
  }
  return FromQ(out);
}

// The connecting process's id when it runs as this user, else 0. The id is
// the kernel's, so a peer cannot pose as another process.
uint32_t SameUserPeerPid(QLocalSocket* s) {
  ucred cred{};
  socklen_t len = sizeof cred;
  if (::getsockopt(static_cast<int>(s->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return 0;
  return cred.uid == ::getuid() && cred.pid > 0 ? static_cast<uint32_t>(cred.pid) : 0;
}

// The process whose message the UI thread handles now (0: none from another process).
thread_local uint32_t t_senderPid = 0;

struct SenderScope {
  uint32_t saved;
  explicit SenderScope(uint32_t pid) : saved(t_senderPid) { t_senderPid = pid; }
  ~SenderScope() { t_senderPid = saved; }
};

LRESULT DeliverLocal(const WireFrame& f) {
  const WireHeader& h = f.header;
  const SenderScope sender(h.senderPid);
  UINT msg = h.message;
  if (!f.name.empty()) {
    msg = RegisterWindowMessage(f.name.c_str());  // this process's number for the name
    if (!msg) return 0;
  }
  WPARAM wParam = h.wParam;
  LPARAM lParam = static_cast<LPARAM>(static_cast<int32_t>(h.lParam));
  COPYDATASTRUCT cds{};
  std::string data = f.data;
  if (msg == WM_COPYDATA) {
    if (Wnd* sender = h.senderHandle ? FindRemoteProxy(h.senderPid, h.senderHandle, true) : nullptr)
      wParam = reinterpret_cast<WPARAM>(sender->handle);
    cds.dwData = h.copyDataTag;
    cds.cbData = static_cast<DWORD>(data.size());
    cds.lpData = data.empty() ? nullptr : data.data();
    lParam = reinterpret_cast<LPARAM>(&cds);
  }
  const auto kind = static_cast<WireKind>(h.kind);
  if (kind == WireKind::BroadcastSend || kind == WireKind::BroadcastPost) {
    if (msg == WM_COPYDATA) return 0;  // data cannot be broadcast
    for (Wnd* w : TopLevelWindows()) {
      const HWND target = w->handle;
      if (kind == WireKind::BroadcastPost)
        PostMessage(target, msg, wParam, lParam);
      else if (Lookup(target) == w)
        CallProc(w, msg, wParam, lParam);
    }
    return 1;
  }
  const HWND target = reinterpret_cast<HWND>(static_cast<uintptr_t>(h.target));
  Wnd* w = Lookup(target);
  if (!w || w->remote) return 0;
  if (kind == WireKind::Post) {
    if (msg == WM_COPYDATA) return 0;  // its data would be gone before the message runs
    PostMessage(target, msg, wParam, lParam);
    return 1;
  }
  return CallProc(w, msg, wParam, lParam);
}

class Server : public QObject {
 public:
  bool Start() {
    if (server_.isListening()) return true;
    const QString path = SocketPath(OwnPid());
    QLocalServer::removeServer(path);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(path)) return false;
    connect(&server_, &QLocalServer::newConnection, this, [this] {
      while (QLocalSocket* s = server_.nextPendingConnection()) Accept(s);
    });
    std::atexit([] {
      QFile::remove(SocketPath(OwnPid()));
      QFile::remove(ListPath(OwnPid()));
    });
    return true;
  }

 private:
  void Accept(QLocalSocket* s) {
    const uint32_t peerPid = SameUserPeerPid(s);
    if (!peerPid) {
      s->abort();
      s->deleteLater();
      return;
    }
    // The bytes not yet parsed live as long as the handler that reads them: a
    // peer that gave up before its answer makes the answer's write emit
    // disconnected() from inside this handler.
    auto buffer = std::make_shared<std::string>();
    connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
    connect(s, &QLocalSocket::readyRead, s, [s, buffer, peerPid] {
      const QByteArray chunk = s->readAll();
      buffer->append(chunk.constData(), static_cast<size_t>(chunk.size()));
      for (;;) {
        WireFrame f;
        const long long used = ParseWireFrame(buffer->data(), buffer->size(), f);
        if (used < 0) {
          s->abort();
          return;
        }
        if (used == 0) return;
        buffer->erase(0, static_cast<size_t>(used));
        // The record's own sender field is the peer's word; the socket's credentials are not.
        f.header.senderPid = peerPid;
        QPointer<QLocalSocket> guard(s);
        const LRESULT r = DeliverLocal(f);
        if (!guard) return;
        const auto kind = static_cast<WireKind>(f.header.kind);
        if ((kind == WireKind::Send || kind == WireKind::BroadcastSend) &&
            s->state() == QLocalSocket::ConnectedState) {
          const WireReply reply{kReplyMagic, static_cast<int32_t>(r)};
          s->write(reinterpret_cast<const char*>(&reply), sizeof reply);
          s->flush();
        }
      }
    });
  }
  QLocalServer server_;
};

Server* g_server = nullptr;

WireFrame FrameFor(WireKind kind, uint32_t target, UINT msg, WPARAM wParam, LPARAM lParam) {
  WireFrame f{};
  f.header.kind = static_cast<uint32_t>(kind);
  f.header.target = target;
  f.header.message = msg;
  f.header.wParam = static_cast<uint32_t>(wParam);
  f.header.lParam = static_cast<uint32_t>(lParam);
  f.header.senderPid = OwnPid();
  if (msg >= 0xC000 && msg <= 0xFFFF) f.name = RegisteredMessageName(msg);
  if (msg == WM_COPYDATA) {
    if (Wnd* sender = Lookup(reinterpret_cast<HWND>(wParam)); sender && !sender->remote)
      f.header.senderHandle = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(sender->handle));
    f.header.wParam = 0;
    f.header.lParam = 0;
    if (auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam)) {
      f.header.copyDataTag = static_cast<uint32_t>(cds->dwData);
      if (cds->lpData && cds->cbData) f.data.assign(static_cast<const char*>(cds->lpData), cds->cbData);
    }
  }
  return f;
}

// One exchange with another process: connect, write, and for a send wait for
// the reply; the whole exchange takes at most timeoutMs.
bool Exchange(uint32_t pid, const WireFrame& f, bool wantReply, UINT timeoutMs, LRESULT* result) {
  const QDeadlineTimer deadline = timeoutMs == INFINITE ? QDeadlineTimer(QDeadlineTimer::Forever)
                                                        : QDeadlineTimer(static_cast<qint64>(timeoutMs));
  auto left = [&] {
    if (deadline.isForever()) return -1;
    return static_cast<int>(std::max<qint64>(0, std::min<qint64>(deadline.remainingTime(), 0x7fffffff)));
  };
  QLocalSocket s;
  s.connectToServer(SocketPath(pid));
  if (!s.waitForConnected(left())) return false;
  const std::string bytes = EncodeWireFrame(f);
  s.write(bytes.data(), static_cast<qint64>(bytes.size()));
  while (s.bytesToWrite() > 0)
    if (deadline.hasExpired() || !s.waitForBytesWritten(left())) return false;
  if (!wantReply) {
    s.disconnectFromServer();
    return true;
  }
  QByteArray reply;
  while (reply.size() < static_cast<qsizetype>(sizeof(WireReply))) {
    if (deadline.hasExpired() || !s.waitForReadyRead(left())) return false;
    reply += s.readAll();
  }
  WireReply r;
  std::memcpy(&r, reply.constData(), sizeof r);
  if (r.magic != kReplyMagic) return false;
  if (result) *result = r.result;
  return true;
}

std::vector<uint32_t> OtherProcesses() {
  std::vector<uint32_t> pids;
  const QStringList socks = QDir(Folder()).entryList({QStringLiteral("*.sock")}, QDir::System | QDir::Files);
  for (const QString& name : socks) {
    bool ok = false;
    const uint32_t pid = name.section(u'.', 0, 0).toUInt(&ok);
    if (!ok || pid == OwnPid()) continue;
    if (!Alive(pid)) {
      // A process that ended without cleaning up.
      QFile::remove(SocketPath(pid));
      QFile::remove(ListPath(pid));
      continue;
    }
    pids.push_back(pid);
  }
  return pids;
}

}  // namespace

uint32_t CurrentMessageSenderPid() { return t_senderPid; }

std::string WindowListLine(uint32_t handle, const std::u16string& className, const std::u16string& title) {
  return QStringLiteral("%1\t%2\t%3\n").arg(handle).arg(Escape(className), Escape(title)).toUtf8().toStdString();
}

bool FindInWindowList(const char* bytes, size_t size, const char16_t* className, const char16_t* windowName,
                      PeerWindowEntry* found) {
  const QStringList lines =
      QString::fromUtf8(bytes, static_cast<qsizetype>(size)).split(u'\n', Qt::SkipEmptyParts);
  for (const QString& line : lines) {
    const QStringList parts = line.split(u'\t');
    if (parts.size() != 3) continue;
    std::u16string cls = Unescape(parts[1]);
    if (className && ToQ(cls).compare(ToQ(className), Qt::CaseInsensitive) != 0) continue;
    std::u16string title = Unescape(parts[2]);
    if (windowName && title != std::u16string(windowName)) continue;
    bool ok = false;
    const uint32_t handle = parts[0].toUInt(&ok);
    if (!ok) continue;
    if (found) *found = PeerWindowEntry{handle, std::move(cls), std::move(title)};
    return true;
  }
  return false;
}

void PublishTopLevelWindows() {
  if (!QCoreApplication::instance()) return;
  if (!g_server) g_server = new Server;
  if (!g_server->Start()) return;
  std::string text;
  for (Wnd* w : TopLevelWindows()) {
    if (!w->cls || w->cls->name == TOOLTIPS_CLASS) continue;
    text += WindowListLine(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(w->handle)), w->cls->name, w->text);
  }
  QSaveFile file(ListPath(OwnPid()));
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(text.data(), static_cast<qint64>(text.size()));
  file.commit();
}

HWND FindRemoteWindow(LPCTSTR className, LPCTSTR windowName) {
  if (!IsUiThread()) return nullptr;
  for (uint32_t pid : OtherProcesses()) {
    QFile file(ListPath(pid));
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QByteArray bytes = file.readAll();
    PeerWindowEntry entry;
    if (FindInWindowList(bytes.constData(), static_cast<size_t>(bytes.size()), className, windowName, &entry))
      return FindRemoteProxy(pid, entry.handle, true)->handle;
  }
  return nullptr;
}

LRESULT RemoteSend(Wnd* proxy, UINT msg, WPARAM wParam, LPARAM lParam, UINT timeoutMs, bool* ok) {
  LRESULT result = 0;
  *ok = Exchange(proxy->remotePid, FrameFor(WireKind::Send, proxy->remoteHandle, msg, wParam, lParam), true, timeoutMs,
                 &result);
  return *ok ? result : 0;
}

bool RemotePost(Wnd* proxy, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COPYDATA) return false;  // the desktop refuses to post it too
  return Exchange(proxy->remotePid, FrameFor(WireKind::Post, proxy->remoteHandle, msg, wParam, lParam), false, 1000,
                  nullptr);
}

bool BroadcastRemote(UINT msg, WPARAM wParam, LPARAM lParam, bool post, UINT timeoutMs) {
  if (msg == WM_COPYDATA) return false;
  bool any = false;
  const WireFrame f = FrameFor(post ? WireKind::BroadcastPost : WireKind::BroadcastSend, 0, msg, wParam, lParam);
  for (uint32_t pid : OtherProcesses()) any = Exchange(pid, f, !post, timeoutMs, nullptr) || any;
  return any;
}

}  // namespace platform::ui::detail

/*
 * Provides named and unnamed mutexes with recursive ownership by thread, and builds the file names
 * that stand for named objects. Create first looks for the name in this process, then takes an
 * flock on a lock file to learn whether another process has it. Between processes only the name is
 * shared, not the ownership: a process that finds the name taken gets a separate mutex and
 * ERROR_ALREADY_EXISTS. Ownership changes under WaitLock, the name table under its own mutex.
 */
#include "platform/sys/instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/base/codepage.h"
#include "object_names.h"

namespace platform {

namespace detail {
std::string ObjectFileName(const char* prefix, std::u16string name, bool oneNamespace) {
  for (const char16_t* kind : {u"Global\\", u"Local\\"}) {
    if (!oneNamespace) break;
    const std::u16string p(kind);
    if (name.compare(0, p.size(), p) == 0) name.erase(0, p.size());
  }
  std::string out = prefix;
  static const char* hex = "0123456789ABCDEF";
  for (unsigned char c : WideToUtf8(name)) {
    // Other bytes become %XX, '%' itself included, so an escape cannot be confused with literal
    // text and a slash cannot lead out of the folder. 'a b' gives 'a%20b'.
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
        c == '_') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    }
  }
  return out;
}
}  // namespace detail

namespace {

class MutexObject : public Waitable {
 public:
  explicit MutexObject(int nameLock = -1) : nameLock_(nameLock) {}
  ~MutexObject() override {
    if (nameLock_ >= 0) ::close(nameLock_);  // releases the name for other processes
  }
  // The owner also sees the mutex as free, which lets it acquire again; two acquires then need two
  // releases before another thread can have it.
  bool IsSignaledFor(DWORD thread) const override { return owner_ == 0 || owner_ == thread; }
  void Acquire(DWORD thread) override {
    owner_ = thread;
    ++count_;
  }
  bool Release(DWORD thread) {
    WaitLock lock;
    if (owner_ != thread || count_ == 0) return false;
    if (--count_ == 0) {
      owner_ = 0;
      NotifyWaiters();
    }
    return true;
  }
  void TakeInitial() {
    WaitLock lock;
    Acquire(GetCurrentThreadId());
  }

 private:
  const int nameLock_;
  DWORD owner_ = 0;
  DWORD count_ = 0;
};

struct NamedMutexes {
  std::mutex mutex;
  std::map<std::string, std::weak_ptr<MutexObject>> held;  // names this process holds
};

NamedMutexes& Named() {
  static auto* n = new NamedMutexes;
  return *n;
}

// The folder of the lock files: $XDG_RUNTIME_DIR, else a private folder in /tmp.
std::string LockFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime == '/') return runtime;
  std::string folder = "/tmp/korvath-" + std::to_string(getuid());
  ::mkdir(folder.c_str(), 0700);
  struct stat st;
  // Refuse a folder that another user made for us.
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) return {};
  return folder;
}

HANDLE Create(BOOL initialOwner, const std::u16string& name) {
  if (name.empty()) {
    auto m = std::make_shared<MutexObject>();
    if (initialOwner) m->TakeInitial();
    SetLastError(ERROR_SUCCESS);
    return AddHandle(std::move(m));
  }
  const std::string folder = LockFolder();
  if (folder.empty()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  const std::string path = folder + "/" + detail::ObjectFileName("korvath-mutex-", name) + ".lock";
  auto& named = Named();
  // Held until the return. Otherwise two threads could both miss the entry, and the second flock,
  // made through its own descriptor, would fail as if another process had the name.
  std::lock_guard lock(named.mutex);
  if (auto existing = named.held[path].lock()) {
    HANDLE h = AddHandle(existing);
    // initialOwner is not applied here: an existing mutex stays with whoever owns it.
    SetLastError(ERROR_ALREADY_EXISTS);
    return h;
  }
  // O_CLOEXEC: a child process must not inherit (and keep) the name.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    SetLastError(errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_PATH_NOT_FOUND);
    return nullptr;
  }
  int rc;
  do rc = ::flock(fd, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    // Kept because close may overwrite errno.
    const int err = errno;
    ::close(fd);
    if (err != EWOULDBLOCK) {
      SetLastError(ERROR_ACCESS_DENIED);
      return nullptr;
    }
    // Another process holds the name: a mutex of our own that does not hold it.
    HANDLE h = AddHandle(std::make_shared<MutexObject>());
    SetLastError(ERROR_ALREADY_EXISTS);
    return h;
  }
  auto m = std::make_shared<MutexObject>(fd);
  if (initialOwner) m->TakeInitial();
  // A weak pointer, so the table does not keep the name: when the last reference to the mutex
  // goes, its destructor closes the descriptor and the flock ends. The file itself stays;
  // unlinking it could leave two processes with locks on different files of one path.
  named.held[path] = m;
  HANDLE h = AddHandle(std::move(m));
  SetLastError(ERROR_SUCCESS);
  return h;
}

}  // namespace
}  // namespace platform

HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCWSTR name) {
  return platform::Create(initialOwner, name ? std::u16string(name) : std::u16string());
}
HANDLE CreateMutex(LPSECURITY_ATTRIBUTES a, BOOL initialOwner, LPCWSTR name) {
  return CreateMutexW(a, initialOwner, name);
}
HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCSTR name) {
  return platform::Create(initialOwner, name ? platform::AnsiToWide(name) : std::u16string());
}

BOOL ReleaseMutex(HANDLE mutex) {
  auto m = std::dynamic_pointer_cast<platform::MutexObject>(platform::ReferenceHandle(mutex));
  if (!m) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!m->Release(GetCurrentThreadId())) {
    SetLastError(ERROR_NOT_OWNER);
    return FALSE;
  }
  return TRUE;
}

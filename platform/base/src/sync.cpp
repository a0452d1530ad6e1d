#include "platform/base/sync.h"

#include <limits.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

struct WaiterNode {
  std::condition_variable* cv;
  WaiterNode* prev;
  WaiterNode* next;
};

// Links a wait's nodes into its objects' waiter lists (wait lock held).
struct WaitAccess {
  static void Link(Waitable& object, WaiterNode& node) {
    node.prev = nullptr;
    node.next = object.waiters_;
    if (object.waiters_) object.waiters_->prev = &node;
    object.waiters_ = &node;
  }
  static void Unlink(Waitable& object, WaiterNode& node) {
    if (node.prev) node.prev->next = node.next;
    else object.waiters_ = node.next;
    if (node.next) node.next->prev = node.prev;
  }
};

namespace {

std::mutex& WaitMutex() {
  static auto* m = new std::mutex;  // never destroyed: threads may wait during exit
  return *m;
}

struct HandleTable {
  std::mutex mutex;
  std::unordered_map<uintptr_t, std::shared_ptr<KernelObject>> objects;
  // Handle values step by 4 from 0x1000 and are never reused; they stay far
  // from null and INVALID_HANDLE_VALUE.
  uintptr_t next = 0x1000;
};

HandleTable& Handles() {
  static auto* t = new HandleTable;
  return *t;
}

template <typename T>
std::shared_ptr<T> ReferenceAs(HANDLE h) {
  auto object = std::dynamic_pointer_cast<T>(ReferenceHandle(h));
  if (!object) SetLastError(ERROR_INVALID_HANDLE);
  return object;
}

class EventObject : public Waitable {
 public:
  EventObject(bool manual, bool signaled) : manual_(manual), signaled_(signaled) {}
  bool IsSignaledFor(DWORD) const override { return signaled_; }
  void Acquire(DWORD) override {
    if (!manual_) signaled_ = false;
  }
  void Set(bool on) {
    WaitLock lock;
    signaled_ = on;
    if (on) NotifyWaiters();
  }

 private:
  const bool manual_;
  bool signaled_;
};

class SemaphoreObject : public Waitable {
 public:
  SemaphoreObject(LONG count, LONG maximum) : count_(count), maximum_(maximum) {}
  bool IsSignaledFor(DWORD) const override { return count_ > 0; }
  void Acquire(DWORD) override { --count_; }
  bool Release(LONG n, LONG* previous) {
    WaitLock lock;
    if (n <= 0 || n > maximum_ - count_) return false;
    if (previous) *previous = count_;
    count_ += n;
    NotifyWaiters();
    return true;
  }

 private:
  LONG count_;
  const LONG maximum_;
};

class ThreadObject : public Waitable {
 public:
  ThreadObject(LPTHREAD_START_ROUTINE start, LPVOID parameter, bool suspended)
      : start_(start), parameter_(parameter), suspended_(suspended) {}
  bool IsSignaledFor(DWORD) const override { return finished_; }

  static void* Main(void* arg) {
    std::shared_ptr<ThreadObject> self(std::move(*static_cast<std::shared_ptr<ThreadObject>*>(arg)));
    delete static_cast<std::shared_ptr<ThreadObject>*>(arg);
    {
      std::unique_lock lock(WaitMutex());
      self->tid_ = GetCurrentThreadId();
      self->gate_.notify_all();
      self->gate_.wait(lock, [&] { return !self->suspended_; });
    }
    const DWORD code = self->start_(self->parameter_);
    WaitLock lock;
    self->exitCode_ = code;
    self->finished_ = true;
    self->NotifyWaiters();
    return nullptr;
  }

  DWORD WaitForId() {
    std::unique_lock lock(WaitMutex());
    gate_.wait(lock, [&] { return tid_ != 0; });
    return tid_;
  }
  DWORD Resume() {
    std::lock_guard lock(WaitMutex());
    const DWORD previous = suspended_ ? 1 : 0;
    suspended_ = false;
    gate_.notify_all();
    return previous;
  }
  DWORD ExitCode() {
    std::lock_guard lock(WaitMutex());
    return finished_ ? exitCode_ : STILL_ACTIVE;
  }
  DWORD Id() { return WaitForId(); }

 private:
  LPTHREAD_START_ROUTINE start_;
  LPVOID parameter_;
  bool suspended_;
  bool finished_ = false;
  DWORD exitCode_ = 0;
  DWORD tid_ = 0;
  std::condition_variable gate_;  // start-up handshake and CREATE_SUSPENDED
};

struct NamedObjects {
  std::mutex mutex;
  std::map<std::u16string, std::weak_ptr<KernelObject>> byName;
};

NamedObjects& Named() {
  static auto* n = new NamedObjects;
  return *n;
}

std::u16string WideName(LPCWSTR name) {
  std::u16string s;
  for (; name && *name; ++name) s.push_back(*name);
  return s;
}

DWORD Wait(const std::vector<std::shared_ptr<Waitable>>& objects, bool all, DWORD ms) {
  const DWORD tid = GetCurrentThreadId();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  std::condition_variable cv;
  std::vector<WaiterNode> nodes(objects.size(), WaiterNode{&cv, nullptr, nullptr});
  bool linked = false;
  std::unique_lock lock(WaitMutex());
  auto finish = [&](DWORD result) {
    if (linked)
      for (size_t i = 0; i < objects.size(); ++i) WaitAccess::Unlink(*objects[i], nodes[i]);
    return result;
  };
  for (bool lastLook = false;; ) {
    if (all) {
      bool every = true;
      for (auto& o : objects) every = every && o->IsSignaledFor(tid);
      if (every) {
        for (auto& o : objects) o->Acquire(tid);
        return finish(WAIT_OBJECT_0);
      }
    } else {
      for (size_t i = 0; i < objects.size(); ++i) {
        if (objects[i]->IsSignaledFor(tid)) {
          objects[i]->Acquire(tid);
          return finish(WAIT_OBJECT_0 + static_cast<DWORD>(i));
        }
      }
    }
    if (ms == 0 || lastLook) return finish(WAIT_TIMEOUT);
    if (!linked) {
      for (size_t i = 0; i < objects.size(); ++i) WaitAccess::Link(*objects[i], nodes[i]);
      linked = true;
    }
    if (ms == INFINITE) cv.wait(lock);
    else if (cv.wait_until(lock, deadline) == std::cv_status::timeout) lastLook = true;
  }
}

}  // namespace

KernelObject::~KernelObject() = default;
Waitable::~Waitable() = default;

void Waitable::NotifyWaiters() {
  for (WaiterNode* n = waiters_; n; n = n->next) n->cv->notify_all();
}

WaitLock::WaitLock() { WaitMutex().lock(); }
WaitLock::~WaitLock() { WaitMutex().unlock(); }

HANDLE AddHandle(std::shared_ptr<KernelObject> object) {
  auto& t = Handles();
  std::lock_guard lock(t.mutex);
  const uintptr_t value = t.next;
  t.next += 4;
  t.objects.emplace(value, std::move(object));
  return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<KernelObject> ReferenceHandle(HANDLE handle) {
  auto& t = Handles();
  std::lock_guard lock(t.mutex);
  auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
  if (it == t.objects.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return it->second;
}

}  // namespace platform

using platform::ReferenceAs;

DWORD GetCurrentThreadId() {
  thread_local const DWORD id = static_cast<DWORD>(syscall(SYS_gettid));
  return id;
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T stackSize, LPTHREAD_START_ROUTINE start, LPVOID parameter,
                    DWORD creationFlags, LPDWORD threadId) {
  if (!start) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto thread = std::make_shared<platform::ThreadObject>(start, parameter, (creationFlags & CREATE_SUSPENDED) != 0);
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  const SIZE_T minimum = static_cast<SIZE_T>(PTHREAD_STACK_MIN);
  if (stackSize) pthread_attr_setstacksize(&attr, stackSize < minimum ? minimum : stackSize);
  auto* arg = new std::shared_ptr<platform::ThreadObject>(thread);
  pthread_t id;
  const int rc = pthread_create(&id, &attr, &platform::ThreadObject::Main, arg);
  pthread_attr_destroy(&attr);
  if (rc != 0) {
    delete arg;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  const DWORD tid = thread->WaitForId();
  if (threadId) *threadId = tid;
  return platform::AddHandle(std::move(thread));
}

DWORD ResumeThread(HANDLE h) {
  auto t = ReferenceAs<platform::ThreadObject>(h);
  return t ? t->Resume() : static_cast<DWORD>(-1);
}

BOOL GetExitCodeThread(HANDLE h, LPDWORD exitCode) {
  auto t = ReferenceAs<platform::ThreadObject>(h);
  if (!t || !exitCode) {
    if (t) SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *exitCode = t->ExitCode();
  return TRUE;
}

DWORD GetThreadId(HANDLE h) {
  auto t = ReferenceAs<platform::ThreadObject>(h);
  return t ? t->Id() : 0;
}

HANDLE CreateEventW(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCWSTR name) {
  using platform::EventObject;
  if (!name || !*name) {
    SetLastError(ERROR_SUCCESS);
    return platform::AddHandle(std::make_shared<EventObject>(manualReset != FALSE, initialState != FALSE));
  }
  auto& named = platform::Named();
  std::lock_guard lock(named.mutex);
  auto& slot = named.byName[platform::WideName(name)];
  if (auto existing = slot.lock()) {
    if (!std::dynamic_pointer_cast<EventObject>(existing)) {
      SetLastError(ERROR_INVALID_HANDLE);  // the name belongs to another kind of object
      return nullptr;
    }
    SetLastError(ERROR_ALREADY_EXISTS);
    return platform::AddHandle(existing);
  }
  auto event = std::make_shared<EventObject>(manualReset != FALSE, initialState != FALSE);
  slot = event;
  SetLastError(ERROR_SUCCESS);
  return platform::AddHandle(std::move(event));
}

HANDLE CreateEvent(LPSECURITY_ATTRIBUTES a, BOOL manualReset, BOOL initialState, LPCWSTR name) {
  return CreateEventW(a, manualReset, initialState, name);
}

HANDLE CreateEventA(LPSECURITY_ATTRIBUTES a, BOOL manualReset, BOOL initialState, LPCSTR name) {
  std::u16string wide;
  for (; name && *name; ++name) wide.push_back(static_cast<unsigned char>(*name));  // names are ASCII
  return CreateEventW(a, manualReset, initialState, wide.empty() ? nullptr : wide.c_str());
}

BOOL SetEvent(HANDLE h) {
  auto e = ReferenceAs<platform::EventObject>(h);
  if (!e) return FALSE;
  e->Set(true);
  return TRUE;
}

BOOL ResetEvent(HANDLE h) {
  auto e = ReferenceAs<platform::EventObject>(h);
  if (!e) return FALSE;
  e->Set(false);
  return TRUE;
}

HANDLE CreateSemaphore(LPSECURITY_ATTRIBUTES, LONG initialCount, LONG maximumCount, LPCWSTR) {
  if (maximumCount <= 0 || initialCount < 0 || initialCount > maximumCount) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return platform::AddHandle(std::make_shared<platform::SemaphoreObject>(initialCount, maximumCount));
}

BOOL ReleaseSemaphore(HANDLE h, LONG releaseCount, LPLONG previousCount) {
  auto s = ReferenceAs<platform::SemaphoreObject>(h);
  if (!s) return FALSE;
  if (!s->Release(releaseCount, previousCount)) {
    SetLastError(ERROR_INVALID_PARAMETER);  // would pass the maximum count
    return FALSE;
  }
  return TRUE;
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds) {
  if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  std::vector<std::shared_ptr<platform::Waitable>> objects;
  objects.reserve(count);
  for (DWORD i = 0; i < count; ++i) {
    auto w = ReferenceAs<platform::Waitable>(handles[i]);
    if (!w) return WAIT_FAILED;
    objects.push_back(std::move(w));
  }
  return platform::Wait(objects, waitAll != FALSE, milliseconds);
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  return WaitForMultipleObjects(1, &handle, FALSE, milliseconds);
}

BOOL CloseHandle(HANDLE handle) {
  std::shared_ptr<platform::KernelObject> released;  // destroyed outside the table lock
  auto& t = platform::Handles();
  std::lock_guard lock(t.mutex);
  auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
  if (it == t.objects.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  released = std::move(it->second);
  t.objects.erase(it);
  return TRUE;
}

void InitializeCriticalSection(LPCRITICAL_SECTION cs) {
  pthread_mutexattr_t attr;
  pthread_mutexattr_init(&attr);
  pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(&cs->mutex, &attr);
  pthread_mutexattr_destroy(&attr);
}

BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION cs, DWORD) {
  InitializeCriticalSection(cs);
  return TRUE;
}

void EnterCriticalSection(LPCRITICAL_SECTION cs) { pthread_mutex_lock(&cs->mutex); }
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs) { return pthread_mutex_trylock(&cs->mutex) == 0; }
void LeaveCriticalSection(LPCRITICAL_SECTION cs) { pthread_mutex_unlock(&cs->mutex); }
void DeleteCriticalSection(LPCRITICAL_SECTION cs) { pthread_mutex_destroy(&cs->mutex); }

CSyncObject::~CSyncObject() = default;

CCriticalSection::CCriticalSection() { InitializeCriticalSection(&m_sect); }
CCriticalSection::~CCriticalSection() { DeleteCriticalSection(&m_sect); }
BOOL CCriticalSection::Lock(DWORD) {
  EnterCriticalSection(&m_sect);
  return TRUE;
}
BOOL CCriticalSection::Unlock() {
  LeaveCriticalSection(&m_sect);
  return TRUE;
}

CEvent::CEvent(BOOL initiallyOwn, BOOL manualReset, LPCWSTR name)
    : m_hObject(CreateEventW(nullptr, manualReset, initiallyOwn, name)) {}
CEvent::~CEvent() {
  if (m_hObject) CloseHandle(m_hObject);
}
BOOL CEvent::SetEvent() { return ::SetEvent(m_hObject); }
BOOL CEvent::ResetEvent() { return ::ResetEvent(m_hObject); }
BOOL CEvent::Lock(DWORD timeout) { return WaitForSingleObject(m_hObject, timeout) == WAIT_OBJECT_0; }
BOOL CEvent::Unlock() { return TRUE; }

CSingleLock::CSingleLock(CSyncObject* object, BOOL initialLock) : m_pObject(object), m_bAcquired(FALSE) {
  if (initialLock) Lock();
}
CSingleLock::~CSingleLock() { Unlock(); }
BOOL CSingleLock::Lock(DWORD timeout) {
  if (!m_pObject) return FALSE;
  if (!m_bAcquired) m_bAcquired = m_pObject->Lock(timeout);
  return m_bAcquired;
}
BOOL CSingleLock::Unlock() {
  if (m_pObject && m_bAcquired) m_bAcquired = !m_pObject->Unlock();
  return !m_bAcquired;
}

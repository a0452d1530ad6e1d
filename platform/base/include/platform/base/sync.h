#pragma once
// Threads, events, semaphores, critical sections, waits and interlocked
// arithmetic in the shape the system's modules use them.
//
// Handles: every object made here (and the layer's other waitable objects,
// e.g. mutexes of platform/sys) lives in one process-wide handle table.
// A handle value is never reused, so a stale or closed handle fails with
// ERROR_INVALID_HANDLE instead of reaching another object. CloseHandle drops
// the handle; the object lives on while something still needs it (a running
// thread keeps its own object until it returns).
//
// Threads are never killed: there is no TerminateThread. A worker checks a
// stop flag or an event and returns; whoever stops it waits for its handle.
//
// Time-outs are in milliseconds of the real monotonic clock (not the test
// clock of systime.h: a manual clock would never let a wait end).
#include <pthread.h>

#include <memory>

#include "platform/base/api.h"
#include "platform/base/lasterror.h"
#include "platform/base/types.h"

struct SECURITY_ATTRIBUTES;  // accepted and ignored: same-user objects only
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;
using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID);

#define WAIT_OBJECT_0 0x00000000u
#define WAIT_ABANDONED 0x00000080u
#define WAIT_ABANDONED_0 0x00000080u
#define WAIT_FAILED 0xFFFFFFFFu
#define MAXIMUM_WAIT_OBJECTS 64
#define STILL_ACTIVE 259
#define CREATE_SUSPENDED 0x00000004u

// Threads. The start routine runs on a new thread; its result is the exit code.
// The thread id is the kernel's thread id (as in /proc and debuggers).
PLATFORM_API HANDLE CreateThread(LPSECURITY_ATTRIBUTES attributes, SIZE_T stackSize, LPTHREAD_START_ROUTINE start,
                                 LPVOID parameter, DWORD creationFlags, LPDWORD threadId);
// Lets a thread made with CREATE_SUSPENDED start; returns the previous suspend count
// (1 the first time, 0 when it was already running), (DWORD)-1 on a bad handle.
PLATFORM_API DWORD ResumeThread(HANDLE thread);
// STILL_ACTIVE while the thread runs, then the start routine's result.
PLATFORM_API BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode);
PLATFORM_API DWORD GetThreadId(HANDLE thread);
PLATFORM_API DWORD GetCurrentThreadId();
PLATFORM_API DWORD GetCurrentProcessId();

// Events. A manual-reset event stays signalled until ResetEvent and releases
// every waiter; an auto-reset event releases one waiter and resets itself.
// A named event is shared inside the process: creating an existing name
// returns a new handle to it and sets ERROR_ALREADY_EXISTS.
PLATFORM_API HANDLE CreateEvent(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState, LPCWSTR name);
PLATFORM_API HANDLE CreateEventW(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState, LPCWSTR name);
PLATFORM_API HANDLE CreateEventA(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState, LPCSTR name);
PLATFORM_API BOOL SetEvent(HANDLE event);
PLATFORM_API BOOL ResetEvent(HANDLE event);

// Counting semaphores (in-process).
PLATFORM_API HANDLE CreateSemaphore(LPSECURITY_ATTRIBUTES attributes, LONG initialCount, LONG maximumCount, LPCWSTR name);
PLATFORM_API BOOL ReleaseSemaphore(HANDLE semaphore, LONG releaseCount, LPLONG previousCount);

// Waits. WAIT_OBJECT_0 + i for the (first) signalled handle, WAIT_TIMEOUT, or
// WAIT_FAILED with the last error set (bad handle, count 0 or above 64).
// With waitAll every object must be signalled at the same moment; then all of
// them are consumed together (auto-reset events reset, semaphores counted down).
PLATFORM_API DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
PLATFORM_API DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds);
PLATFORM_API BOOL CloseHandle(HANDLE handle);

// Recursive lock of the calling thread; as cheap as an uncontended mutex.
struct CRITICAL_SECTION {
  pthread_mutex_t mutex;
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;
PLATFORM_API void InitializeCriticalSection(LPCRITICAL_SECTION cs);
PLATFORM_API BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION cs, DWORD spinCount);
PLATFORM_API void EnterCriticalSection(LPCRITICAL_SECTION cs);
PLATFORM_API BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs);
PLATFORM_API void LeaveCriticalSection(LPCRITICAL_SECTION cs);
PLATFORM_API void DeleteCriticalSection(LPCRITICAL_SECTION cs);

// Interlocked arithmetic on 32-bit values and pointers; each is a full barrier
// and returns what the Windows function returns (the new value for
// Increment/Decrement, the old one for the others).
inline LONG InterlockedIncrement(LONG volatile* p) { return __atomic_add_fetch(p, 1, __ATOMIC_SEQ_CST); }
inline LONG InterlockedDecrement(LONG volatile* p) { return __atomic_sub_fetch(p, 1, __ATOMIC_SEQ_CST); }
inline LONG InterlockedExchange(LONG volatile* p, LONG value) { return __atomic_exchange_n(p, value, __ATOMIC_SEQ_CST); }
inline LONG InterlockedExchangeAdd(LONG volatile* p, LONG value) { return __atomic_fetch_add(p, value, __ATOMIC_SEQ_CST); }
inline LONG InterlockedCompareExchange(LONG volatile* p, LONG exchange, LONG comparand) {
  __atomic_compare_exchange_n(p, &comparand, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
  return comparand;  // the value found: equal to the comparand when the exchange happened
}
inline PVOID InterlockedExchangePointer(PVOID volatile* p, PVOID value) {
  return __atomic_exchange_n(p, value, __ATOMIC_SEQ_CST);
}
inline PVOID InterlockedCompareExchangePointer(PVOID volatile* p, PVOID exchange, PVOID comparand) {
  __atomic_compare_exchange_n(p, &comparand, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
  return comparand;
}

// MFC-shaped wrappers.
class PLATFORM_API CSyncObject {
 public:
  virtual ~CSyncObject();
  virtual BOOL Lock(DWORD timeout = INFINITE) = 0;
  virtual BOOL Unlock() = 0;
};

class PLATFORM_API CCriticalSection : public CSyncObject {
 public:
  CCriticalSection();
  ~CCriticalSection() override;
  CCriticalSection(const CCriticalSection&) = delete;
  CCriticalSection& operator=(const CCriticalSection&) = delete;
  // A critical section has no time-out: any value waits until the lock is had.
  BOOL Lock(DWORD timeout = INFINITE) override;
  BOOL Unlock() override;
  operator CRITICAL_SECTION*() { return &m_sect; }
  CRITICAL_SECTION m_sect;
};

// An event object; manual reset when asked, initially not signalled by default.
class PLATFORM_API CEvent : public CSyncObject {
 public:
  explicit CEvent(BOOL initiallyOwn = FALSE, BOOL manualReset = FALSE, LPCWSTR name = nullptr);
  ~CEvent() override;
  CEvent(const CEvent&) = delete;
  CEvent& operator=(const CEvent&) = delete;
  BOOL SetEvent();
  BOOL ResetEvent();
  BOOL Lock(DWORD timeout = INFINITE) override;  // waits for the event
  BOOL Unlock() override;                          // nothing to release for an event
  operator HANDLE() const { return m_hObject; }
  HANDLE m_hObject;
};

// Holds a CSyncObject for its own lifetime (or between Lock and Unlock).
class PLATFORM_API CSingleLock {
 public:
  explicit CSingleLock(CSyncObject* object, BOOL initialLock = FALSE);
  ~CSingleLock();
  CSingleLock(const CSingleLock&) = delete;
  CSingleLock& operator=(const CSingleLock&) = delete;
  BOOL Lock(DWORD timeout = INFINITE);
  BOOL Unlock();
  BOOL IsLocked() const { return m_bAcquired; }

 private:
  CSyncObject* m_pObject;
  BOOL m_bAcquired;
};

namespace platform {

// For the layer's other waitable objects (platform/sys mutexes): the common
// base, the handle table and the wait lock. Modules do not use these.
class PLATFORM_API KernelObject {
 public:
  virtual ~KernelObject();
};

class PLATFORM_API Waitable : public KernelObject {
 public:
  ~Waitable() override;
  // Both are called with the wait lock held. `thread` is the waiting thread's id.
  virtual bool IsSignaledFor(DWORD thread) const = 0;
  // The wait succeeded on this object: consume it (auto-reset, ownership, count).
  virtual void Acquire(DWORD thread) {}
  // After changing the state that IsSignaledFor reads (with the wait lock held):
  // wakes the threads waiting on this object.
  void NotifyWaiters();

 private:
  friend struct WaitAccess;
  struct WaiterNode* waiters_ = nullptr;
};

// The one lock that guards the state of every Waitable.
class PLATFORM_API WaitLock {
 public:
  WaitLock();
  ~WaitLock();
  WaitLock(const WaitLock&) = delete;
  WaitLock& operator=(const WaitLock&) = delete;
};

// Adds an object to the handle table; the returned handle is never reused.
PLATFORM_API HANDLE AddHandle(std::shared_ptr<KernelObject> object);
// The object of a handle, or null (last error ERROR_INVALID_HANDLE).
PLATFORM_API std::shared_ptr<KernelObject> ReferenceHandle(HANDLE handle);

}  // namespace platform

/*
 * Checks Win32-style threads, events, semaphores, critical sections and interlocked operations,
 * together with the MFC-style wrappers, by the results a Windows caller relies on. Tests that
 * start threads pass them a pointer to a local variable and read it back after waiting on the
 * thread handle; that wait must end before the local goes out of scope. A wait with timeout 0
 * serves as a probe of an object's state, and it consumes the signal of an auto-reset event or a
 * semaphore count as any other wait does.
 */
#include "platform/base/sync.h"
#include "platform/base/systime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// The steady clock does not follow changes of the system time, so the difference is a real
// duration.
long ElapsedMs(Clock::time_point since) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

TEST(LastError, IsPerThread) {
  SetLastError(ERROR_ACCESS_DENIED);
  // Starts as something other than ERROR_SUCCESS, so the later check shows that the thread really
  // wrote its own value.
  DWORD seenByOther = 1;
  HANDLE t = CreateThread(nullptr, 0, [](LPVOID p) -> DWORD {
    *static_cast<DWORD*>(p) = GetLastError();
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }, &seenByOther, 0, nullptr);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(seenByOther, static_cast<DWORD>(ERROR_SUCCESS));
  // Neither the error set in the other thread nor the successful create and wait in this one may
  // replace the value.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  CloseHandle(t);
}

struct ResetCase {
  const char* name;
  BOOL manual;
  DWORD secondWait;  // result of a second zero-time wait after one SetEvent
};

TEST(Event, ResetSemantics) {
  const ResetCase cases[] = {
      {"auto-reset releases one wait", FALSE, static_cast<DWORD>(WAIT_TIMEOUT)},
      {"manual-reset stays signalled", TRUE, WAIT_OBJECT_0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HANDLE e = CreateEvent(nullptr, c.manual, FALSE, nullptr);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(WaitForSingleObject(e, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    ASSERT_TRUE(SetEvent(e));
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_OBJECT_0);
    // The wait before this one used up the signal of the auto-reset event but left the
    // manual-reset event set.
    EXPECT_EQ(WaitForSingleObject(e, 0), c.secondWait);
    // Needed for the manual-reset event, which stays signalled until told otherwise; the
    // auto-reset event is already clear and the call still succeeds.
    ASSERT_TRUE(ResetEvent(e));
    EXPECT_EQ(WaitForSingleObject(e, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_TRUE(CloseHandle(e));
  }
}

TEST(Event, TimeOutWaitsAtLeastTheTime) {
  HANDLE e = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  const auto start = Clock::now();
  EXPECT_EQ(WaitForSingleObject(e, 60), static_cast<DWORD>(WAIT_TIMEOUT));
  // Only the lower bound is tested, because a busy machine may wake the thread later.
  EXPECT_GE(ElapsedMs(start), 60);
  CloseHandle(e);
}

// Lives on the test's stack and is used by both waiters, so the test has to wait for both threads
// before it returns.
struct Race {
  HANDLE event;
  std::atomic<int> woken{0};
};

// The 800 ms limit lets the waiter that gets no signal end by itself, so both threads can be
// joined after a single SetEvent.
DWORD WaitOnce(LPVOID p) {
  auto* r = static_cast<Race*>(p);
  if (WaitForSingleObject(r->event, 800) == WAIT_OBJECT_0) r->woken++;
  return 0;
}

TEST(Event, AutoResetWakesExactlyOneOfTwoWaiters) {
  Race race;
  race.event = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  HANDLE threads[2] = {CreateThread(nullptr, 0, WaitOnce, &race, 0, nullptr),
                       CreateThread(nullptr, 0, WaitOnce, &race, 0, nullptr)};
  // A signal sent before a thread waits is kept for the first wait, so the count would still be 1,
  // but two blocked waiters would not have been tried.
  Sleep(50);  // let both block
  SetEvent(race.event);
  // One waiter wakes; the other times out.
  ASSERT_EQ(WaitForMultipleObjects(2, threads, TRUE, 10000), WAIT_OBJECT_0);
  EXPECT_EQ(race.woken.load(), 1);
  for (HANDLE t : threads) CloseHandle(t);
  CloseHandle(race.event);
}

// The name identifies the event across the UTF-16 and 8-bit calls. The second create succeeds with
// a handle of its own to the same object, and ERROR_ALREADY_EXISTS is the sole sign of that, so
// the last error must be read before another call can change it.
TEST(Event, NamedEventIsSharedInTheProcess) {
  HANDLE a = CreateEvent(nullptr, TRUE, FALSE, u"kv.test.shared");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  HANDLE b = CreateEventA(nullptr, TRUE, FALSE, "kv.test.shared");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  ASSERT_NE(a, b);
  SetEvent(a);
  EXPECT_EQ(WaitForSingleObject(b, 0), WAIT_OBJECT_0);
  CloseHandle(a);
  CloseHandle(b);
}

TEST(Wait, MultipleAnyAndAll) {
  HANDLE e[2] = {CreateEvent(nullptr, FALSE, FALSE, nullptr), CreateEvent(nullptr, FALSE, FALSE, nullptr)};
  SetEvent(e[1]);
  // A wait for any returns WAIT_OBJECT_0 plus the index of the signalled handle, here 1. It also
  // consumes that signal, so the same wait then times out.
  EXPECT_EQ(WaitForMultipleObjects(2, e, FALSE, 0), WAIT_OBJECT_0 + 1);
  EXPECT_EQ(WaitForMultipleObjects(2, e, FALSE, 0), static_cast<DWORD>(WAIT_TIMEOUT));

  // Wait-all with only one signalled consumes nothing.
  SetEvent(e[0]);
  EXPECT_EQ(WaitForMultipleObjects(2, e, TRUE, 20), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_EQ(WaitForSingleObject(e[0], 0), WAIT_OBJECT_0);

  SetEvent(e[0]);
  SetEvent(e[1]);
  // With both signalled the wait takes both signals together, which the timeout on the next line
  // shows.
  EXPECT_EQ(WaitForMultipleObjects(2, e, TRUE, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForMultipleObjects(2, e, FALSE, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  for (HANDLE h : e) CloseHandle(h);
}

TEST(Wait, BadHandlesFail) {
  // Created signalled, so a wait that still reached the closed event would succeed instead of
  // returning WAIT_FAILED.
  HANDLE e = CreateEvent(nullptr, TRUE, TRUE, nullptr);
  ASSERT_TRUE(CloseHandle(e));
  EXPECT_FALSE(CloseHandle(e));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(SetEvent(nullptr));
  // A count of zero is reported as a bad parameter, not as a bad handle.
  EXPECT_EQ(WaitForMultipleObjects(0, nullptr, FALSE, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

// The test sets go to let the thread finish. The thread writes tidSeen before it blocks and the
// test reads it after the thread has ended, so no lock is needed.
struct Worker {
  HANDLE go;
  DWORD tidSeen = 0;
};

TEST(Thread, ExitCodeIdAndWait) {
  Worker w;
  w.go = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  DWORD tid = 0;
  HANDLE t = CreateThread(nullptr, 64 * 1024, [](LPVOID p) -> DWORD {
    auto* w = static_cast<Worker*>(p);
    w->tidSeen = GetCurrentThreadId();
    WaitForSingleObject(w->go, INFINITE);
    return 42;
  }, &w, 0, &tid);
  ASSERT_NE(t, nullptr);
  EXPECT_NE(tid, 0u);
  EXPECT_NE(tid, GetCurrentThreadId());
  EXPECT_EQ(GetThreadId(t), tid);
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeThread(t, &code));
  // While the thread is blocked on go its exit code reads as STILL_ACTIVE, so the code means
  // something only after a wait on the handle has succeeded.
  EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
  EXPECT_EQ(WaitForSingleObject(t, 30), static_cast<DWORD>(WAIT_TIMEOUT));
  SetEvent(w.go);
  ASSERT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0);
  ASSERT_TRUE(GetExitCodeThread(t, &code));
  EXPECT_EQ(code, 42u);
  EXPECT_EQ(w.tidSeen, tid);
  // A finished thread stays signalled for every later wait.
  EXPECT_EQ(WaitForSingleObject(t, 0), WAIT_OBJECT_0);
  CloseHandle(t);
  CloseHandle(w.go);
}

TEST(Thread, SuspendedThreadStartsOnResume) {
  std::atomic<int> ran{0};
  HANDLE t = CreateThread(nullptr, 0, [](LPVOID p) -> DWORD {
    static_cast<std::atomic<int>*>(p)->store(1);
    return 7;
  }, &ran, CREATE_SUSPENDED, nullptr);
  EXPECT_EQ(WaitForSingleObject(t, 40), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_EQ(ran.load(), 0);
  // Returns the suspend count from before the call: 1 means that this call let the thread start.
  EXPECT_EQ(ResumeThread(t), 1u);
  EXPECT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(ran.load(), 1);
  CloseHandle(t);
}

TEST(Semaphore, CountsDownAndRefusesPastMaximum) {
  // Starts at 2 with a maximum of 3, so two waits pass and the third finds nothing left.
  HANDLE s = CreateSemaphore(nullptr, 2, 3, nullptr);
  EXPECT_EQ(WaitForSingleObject(s, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(s, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(s, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  LONG previous = -1;
  // Releasing 3 from a count of 0 just reaches the maximum, so one more is refused. The -1 in
  // previous shows that the 0 came from this call.
  EXPECT_TRUE(ReleaseSemaphore(s, 3, &previous));
  EXPECT_EQ(previous, 0);
  EXPECT_FALSE(ReleaseSemaphore(s, 1, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  CloseHandle(s);
}

// The interlocked call alone guards counter and the critical section alone guards plain, so a
// wrong total points to the mechanism that failed.
struct Shared {
  CRITICAL_SECTION cs;
  LONG counter = 0;
  long plain = 0;
};

DWORD Hammer(LPVOID p) {
  auto* s = static_cast<Shared*>(p);
  for (int i = 0; i < 20000; ++i) {
    InterlockedIncrement(&s->counter);
    EnterCriticalSection(&s->cs);
    EnterCriticalSection(&s->cs);  // recursive
    ++s->plain;
    // Leaving once undoes the inner enter and the section is still held; the second leave lets
    // other threads in.
    LeaveCriticalSection(&s->cs);
    LeaveCriticalSection(&s->cs);
  }
  return 0;
}

TEST(CriticalSection, RecursiveAndExclusive) {
  Shared s;
  InitializeCriticalSection(&s.cs);
  HANDLE t[4];
  for (HANDLE& h : t) h = CreateThread(nullptr, 0, Hammer, &s, 0, nullptr);
  ASSERT_EQ(WaitForMultipleObjects(4, t, TRUE, 20000), WAIT_OBJECT_0);
  // 4 threads times 20000 rounds; a lost update would leave a smaller total.
  EXPECT_EQ(s.counter, 80000);
  EXPECT_EQ(s.plain, 80000);
  for (HANDLE h : t) CloseHandle(h);

  EnterCriticalSection(&s.cs);
  // The probe must run on another thread, since the owner could enter its recursive section again.
  HANDLE probe = CreateThread(nullptr, 0, [](LPVOID p) -> DWORD {
    return TryEnterCriticalSection(&static_cast<Shared*>(p)->cs) ? 1 : 0;
  }, &s, 0, nullptr);
  WaitForSingleObject(probe, 5000);
  // 9 is neither possible answer of the probe, so a failed GetExitCodeThread cannot pass for 0.
  DWORD code = 9;
  GetExitCodeThread(probe, &code);
  EXPECT_EQ(code, 0u) << "another thread entered a held critical section";
  CloseHandle(probe);
  LeaveCriticalSection(&s.cs);
  DeleteCriticalSection(&s.cs);
}

// Increment and decrement return the new value, while the exchange functions return the old one.
// The last argument of compare-exchange is the value expected: 3 does not match 11, so v stays,
// and 11 does match, so v becomes 1.
TEST(Interlocked, ReturnValuesAsDocumented) {
  LONG v = 5;
  EXPECT_EQ(InterlockedIncrement(&v), 6);
  EXPECT_EQ(InterlockedDecrement(&v), 5);
  EXPECT_EQ(InterlockedExchange(&v, 9), 5);
  EXPECT_EQ(InterlockedExchangeAdd(&v, 2), 9);
  EXPECT_EQ(InterlockedCompareExchange(&v, 1, 3), 11);  // no exchange
  EXPECT_EQ(v, 11);
  EXPECT_EQ(InterlockedCompareExchange(&v, 1, 11), 11);
  EXPECT_EQ(v, 1);
}

TEST(MfcWrappers, SingleLockAndEvent) {
  CCriticalSection cs;
  {
    // TRUE takes the lock in the constructor, so no call to Lock is needed before the first check.
    CSingleLock lock(&cs, TRUE);
    EXPECT_TRUE(lock.IsLocked());
    EXPECT_TRUE(lock.Unlock());
    EXPECT_FALSE(lock.IsLocked());
    EXPECT_TRUE(lock.Lock());
  }
  EXPECT_TRUE(TryEnterCriticalSection(cs));
  LeaveCriticalSection(cs);

  // The initial state comes first and manual reset second, the reverse of their order in
  // CreateEvent; this event starts clear and stays set once signalled.
  CEvent event(FALSE, TRUE);
  EXPECT_FALSE(event.Lock(0));
  event.SetEvent();
  EXPECT_TRUE(event.Lock(0));
  EXPECT_TRUE(event.Lock(0));  // manual reset
}

}  // namespace

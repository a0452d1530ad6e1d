/*
 * Checks named mutexes across processes and the ownership rules of an unnamed one between threads.
 * The named tests start the helper program, whose exit code or printed line tells whether it found
 * the name taken. A name stays in use while a handle to it is open in some living process, and
 * ownership is a separate matter, held by one thread and counted.
 */
#include <gtest/gtest.h>

#include <signal.h>

#include <string>

#include "platform/sys/instance.h"
#include "process_util.h"

namespace {

constexpr int kExists = 10;  // the helper's exit code when the name is held elsewhere

TEST(NamedMutex, HeldAcrossProcessesUntilClosed) {
  const char16_t* name = u"TARVEL.TQ_VEXA_SINGLE_APP";
  HANDLE first = CreateMutex(nullptr, TRUE, name);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(kvtest::Run({"mutex-probe", "TARVEL.TQ_VEXA_SINGLE_APP"}), kExists);

  HANDLE second = CreateMutex(nullptr, TRUE, name);  // same process: the same mutex
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  // Gives up ownership but not the name, which lasts until both handles are closed.
  EXPECT_TRUE(ReleaseMutex(first));
  EXPECT_TRUE(CloseHandle(first));
  EXPECT_EQ(kvtest::Run({"mutex-probe", "TARVEL.TQ_VEXA_SINGLE_APP"}), kExists);  // second handle still open
  EXPECT_TRUE(CloseHandle(second));
  EXPECT_EQ(kvtest::Run({"mutex-probe", "TARVEL.TQ_VEXA_SINGLE_APP"}), 0);
}

TEST(NamedMutex, ReleasedWhenTheHoldingProcessDies) {
  kvtest::Child holder = kvtest::Spawn({"mutex-hold", "Global\\kv test/mutex"});
  ASSERT_GT(holder.pid, 0);
  // Waiting for this line makes sure the helper has the mutex before this process tries the name.
  ASSERT_EQ(kvtest::ReadLine(holder), "held");

  HANDLE m = CreateMutex(nullptr, TRUE, u"kv test/mutex");  // "Global\" names the same mutex
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  // Needed for the check below: a handle left open here would keep the name in use after the
  // helper has died.
  CloseHandle(m);

  // SIGKILL leaves the helper no chance to close its handle, so the name has to come free through
  // the death of the process.
  kill(holder.pid, SIGKILL);
  EXPECT_EQ(kvtest::Finish(holder), 128 + SIGKILL);
  m = CreateMutex(nullptr, TRUE, u"kv test/mutex");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  CloseHandle(m);
}

TEST(Mutex, OwnedByOneThreadRecursively) {
  HANDLE m = CreateMutex(nullptr, FALSE, nullptr);
  ASSERT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);
  ASSERT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);  // recursive
  auto tryFromOther = [](LPVOID p) -> DWORD {
    const DWORD r = WaitForSingleObject(static_cast<HANDLE>(p), 30);
    if (r == WAIT_OBJECT_0) ReleaseMutex(static_cast<HANDLE>(p));
    return r;
  };
  // Tries from a new thread, as this one would just take the mutex again. The thread's exit code
  // carries the wait result back.
  auto other = [&]() {
    HANDLE t = CreateThread(nullptr, 0, tryFromOther, m, 0, nullptr);
    WaitForSingleObject(t, 5000);
    DWORD code = 0;
    GetExitCodeThread(t, &code);
    CloseHandle(t);
    return code;
  };
  EXPECT_EQ(other(), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_TRUE(ReleaseMutex(m));
  EXPECT_EQ(other(), static_cast<DWORD>(WAIT_TIMEOUT));  // still held once
  EXPECT_TRUE(ReleaseMutex(m));
  // Two waits were matched by two releases, so a third has nothing to give back.
  EXPECT_FALSE(ReleaseMutex(m));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_OWNER));
  EXPECT_EQ(other(), WAIT_OBJECT_0);
  CloseHandle(m);
}

}  // namespace

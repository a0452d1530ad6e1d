// The termios device layer on relayed pseudo-terminals.
#include "platform/sys/serial.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/base/lasterror.h"
#include "pty_link.h"

namespace {

using namespace std::chrono_literals;
using platform::SerialDevice;

// Widens byte by byte, which is right only for ASCII text such as these device paths.
std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// A refused Open leaves the object closed and reusable: second fails three times here and still
// opens the port once first has let go.
TEST(SerialDevice, OpenIsExclusiveAndFailuresSetTheLastError) {
  testing_support::PtyLink link;
  ASSERT_TRUE(link.ok());
  SerialDevice first, second;
  ASSERT_TRUE(first.Open(U16(link.PortPath()).c_str()));
  EXPECT_FALSE(first.Open(U16(link.PortPath()).c_str()));  // already open
  EXPECT_FALSE(second.Open(U16(link.PortPath()).c_str()));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(second.Open(u"/dev/no-such-serial"));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(second.Open(u""));
  EXPECT_FALSE(second.IsOpen());
  first.Close();
  EXPECT_TRUE(second.Open(U16(link.PortPath()).c_str()));
}

// The lock is what stops a privileged second open (TIOCEXCL does not): a
// device someone else holds locked is refused for every user.
TEST(SerialDevice, ALockedDeviceIsRefused) {
  testing_support::PtyLink link;
  ASSERT_TRUE(link.ok());
  // Opened directly, not through SerialDevice, so only the lock taken below can cause the refusal.
  // O_NOCTTY keeps the terminal from becoming the controlling one of the test process.
  const int holder = ::open(link.PortPath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  // The lock belongs to this open file, not to the process, so it also conflicts with an open made
  // by the same process.
  ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
  SerialDevice dev;
  EXPECT_FALSE(dev.Open(U16(link.PortPath()).c_str()));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  ::close(holder);
  EXPECT_TRUE(dev.Open(U16(link.PortPath()).c_str()));
}

TEST(SerialDevice, ReadWriteWaitAndWake) {
  testing_support::PtyLink link;
  SerialDevice dev;
  ASSERT_TRUE(dev.Open(U16(link.PortPath()).c_str()));
  platform::SerialLineSettings line;
  line.baudRate = 38400;
  ASSERT_TRUE(dev.Configure(line));
  EXPECT_EQ(dev.BaudRate(), 38400u);
  EXPECT_EQ(dev.ModemStatus(), 0u);  // a pty has no modem lines

  // A timeout of 0 polls: it reports the present state without waiting.
  EXPECT_EQ(dev.WaitReadable(0), SerialDevice::Wait::kTimedOut);
  char buf[16];
  // With nothing to read the result is 0; -1 is what a hung-up line gives.
  EXPECT_EQ(dev.Read(buf, sizeof buf), 0);
  ASSERT_TRUE(link.PeerWrite("hello", 5));
  EXPECT_EQ(dev.WaitReadable(3000), SerialDevice::Wait::kReadable);
  // The wait ends at the first bytes, but the relay may pass the text on in pieces. This allows up
  // to 100 * 2 ms for all five to arrive.
  for (int i = 0; i < 100 && dev.InputCount() < 5; ++i) std::this_thread::sleep_for(2ms);
  EXPECT_EQ(dev.InputCount(), 5u);
  EXPECT_EQ(dev.Read(buf, sizeof buf), 5);
  EXPECT_EQ(std::string(buf, 5), "hello");
  EXPECT_EQ(dev.Write("back", 4), 4);
  EXPECT_EQ(link.PeerRead(4), "back");

  // Interrupt ends one wait; Cancel ends every wait from then on.
  std::thread waker([&] {
    // Gives the main thread time to enter its endless wait before it is interrupted.
    std::this_thread::sleep_for(20ms);
    dev.Interrupt();
  });
  EXPECT_EQ(dev.WaitReadable(INFINITE), SerialDevice::Wait::kWoken);
  waker.join();
  // Times out instead of waking, which shows that the interruption was used up by the wait before.
  EXPECT_EQ(dev.WaitReadable(0), SerialDevice::Wait::kTimedOut);
  dev.Cancel();
  EXPECT_EQ(dev.WaitReadable(INFINITE), SerialDevice::Wait::kWoken);
  EXPECT_EQ(dev.Pause(INFINITE), SerialDevice::Wait::kWoken);
  // After Cancel nothing is sent, and the result is 0, not the -1 of a failed line.
  EXPECT_EQ(dev.Write("x", 1), 0);
}

TEST(SerialDevice, CancelReleasesABlockedWrite) {
  testing_support::PtyLink link;
  SerialDevice dev;
  ASSERT_TRUE(dev.Open(U16(link.PortPath()).c_str()));
  std::string big(1 << 20, 'q');  // the peer reads nothing: the write blocks
  // Starts at -1, so a result of 0 or more shows that Write returned a count and not an error.
  long written = -1;
  std::thread writer([&] { written = dev.Write(big.data(), DWORD(big.size())); });
  std::this_thread::sleep_for(50ms);
  dev.Cancel();
  // Joined before written is read, since the other thread sets it.
  writer.join();
  EXPECT_GE(written, 0);
  EXPECT_LT(written, long(big.size()));
}

TEST(SerialDevice, HangUpIsReportedOnceTheBytesAreRead) {
  testing_support::PtyLink link;
  SerialDevice dev;
  ASSERT_TRUE(dev.Open(U16(link.PortPath()).c_str()));
  link.CloseMasterOfPort();
  // No bytes are pending, so the hang-up is reported straight away.
  EXPECT_EQ(dev.WaitReadable(3000), SerialDevice::Wait::kHangUp);
  char buf[8];
  EXPECT_EQ(dev.Read(buf, sizeof buf), -1);
  EXPECT_EQ(dev.Write("x", 1), -1);
}

}  // namespace

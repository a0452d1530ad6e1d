// The serial port class on real pseudo-terminals: the port opens one tty, the
// test talks through the other end of a relayed pair.
#include "serial_comm.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <termios.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/sys/profile.h"
#include "platform/sys/serial.h"
#include "pty_link.h"

namespace {

using namespace std::chrono_literals;
using platform::WideToUtf8;
using testing_support::PtyLink;

// Widens byte by byte, going through unsigned char so that a byte above 0x7F is not sign-extended.
// It does not decode UTF-8, which is enough for the ASCII device paths used here.
std::u16string U16(const std::string& s) {
  std::u16string out;
  for (char c : s) out.push_back(char16_t(static_cast<unsigned char>(c)));
  return out;
}

// Collects what the port delivers.
struct Inbox {
  // Guards messages and indexes, which a port thread fills while the test thread reads them.
  std::mutex m;
  std::condition_variable cv;
  std::vector<std::string> messages;
  std::vector<std::pair<int, int>> indexes;
  // Counts callbacks that arrive once the test has set closed, which it does right after ClosePort
  // has returned.
  std::atomic<int> afterClose{0};
  std::atomic<bool> closed{false};
  // Runs on the thread that delivers the message, so a test can call back into the port from
  // there.
  std::function<void()> onMessage;

  // The context pointer leads back to the inbox. Despite its type, text holds raw bytes and h is
  // their number, hence the cast; the bytes need not end in a zero. The checks pin the values the
  // port passes for an ordinary received message.
  static int Callback(void* ctx, int a, int b, double c, double d, int e, DWORD f, int g, LPCTSTR text, int h,
                      void* data) {
    auto* self = static_cast<Inbox*>(ctx);
    EXPECT_EQ(c, -1.0);
    EXPECT_EQ(d, -1.0);
    EXPECT_EQ(e, 1);
    EXPECT_EQ(f, 1u);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(data, nullptr);
    if (self->closed) self->afterClose++;
    {
      // The lock is released before onMessage runs: that hook may close the port, and holding the
      // lock meanwhile could block a thread that wants the inbox.
      std::lock_guard<std::mutex> lock(self->m);
      self->messages.emplace_back(reinterpret_cast<const char*>(text), size_t(h));
      self->indexes.emplace_back(a, b);
    }
    self->cv.notify_all();
    if (self->onMessage) self->onMessage();
    return 0;
  }
  // Counts all messages since the inbox was made, not new ones, so a test that continues must add
  // what it has already seen.
  bool WaitFor(size_t count, std::chrono::milliseconds limit = 3000ms) {
    std::unique_lock<std::mutex> lock(m);
    return cv.wait_for(lock, limit, [&] { return messages.size() >= count; });
  }
  // Hands out a copy and leaves the list as it is; later counts still include these messages.
  std::vector<std::string> Take() {
    std::lock_guard<std::mutex> lock(m);
    return messages;
  }
};

class SerialCommTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(link_.ok());
    port_.SetProgressCallback(&inbox_, &Inbox::Callback);
  }
  int Open(DWORD baud = 115200, const dcb_opt_s* option = nullptr) {
    return port_.OpenPort(U16(link_.PortPath()).c_str(), baud, 1, 8, NOPARITY, ONESTOPBIT, 0, option, -1, msg_);
  }
  std::u16string Message() const { return msg_; }

  // The order of these members matters. They are destroyed in reverse, so the port goes first,
  // while the inbox its callback writes to and the tty it has open still exist.
  PtyLink link_;
  Inbox inbox_;
  CSerialComm port_;
  // The preset text shows whether OpenPort wrote a message at all.
  TCHAR msg_[100] = u"untouched";
};

TEST(SerialRecords, LineOptionLayout) {
  static_assert(sizeof(dcb_opt_s) == 8);
  dcb_opt_s o{};
  // The offset is checked besides the size, since members could change places and still add up to
  // 8 bytes.
  EXPECT_EQ(reinterpret_cast<BYTE*>(&o.XonChar) - reinterpret_cast<BYTE*>(&o), 6);
}

TEST(SerialDevicePath, ComNamesGoThroughTheProfile) {
  // COM numbers start at 1 and ttyS numbers at 0, so COM3 becomes ttyS2. The "\\.\" prefix is
  // optional, and a path that is already a device path passes through.
  EXPECT_EQ(platform::SerialDevice::DevicePath(u"\\\\.\\COM3"), "/dev/ttyS2");
  EXPECT_EQ(platform::SerialDevice::DevicePath(u"COM1"), "/dev/ttyS0");
  EXPECT_EQ(platform::SerialDevice::DevicePath(u"/dev/pts/7"), "/dev/pts/7");
  EXPECT_EQ(platform::SerialDevice::DevicePath(u""), "");
  EXPECT_EQ(platform::SerialDevice::DevicePath(nullptr), "");
  // An entry in the profile takes precedence over the ttyS rule. The name is matched by its
  // number, so COM012 finds the entry for COM12 as well.
  ASSERT_TRUE(platform::AppProfile().WriteProfileString(u"SerialPorts", u"COM12", u"/dev/ttyUSB3"));
  EXPECT_EQ(platform::SerialDevice::DevicePath(u"\\\\.\\COM12"), "/dev/ttyUSB3");
  EXPECT_EQ(platform::SerialDevice::DevicePath(u"\\\\.\\COM012"), "/dev/ttyUSB3");
  // A null key removes the whole section, as with the Windows call of this name, so that no
  // mapping is left for later tests.
  platform::AppProfile().WriteProfileString(u"SerialPorts", nullptr, nullptr);
}

// In mode, the value 1 keeps the start mark in the delivered message and 2 keeps the end mark. For
// the stream "\x02HI\x03", mode 1 gives "\x02HI", mode 2 gives "HI\x03" and mode 3 gives both
// marks.
struct FrameCase {
  const char* name;
  WORD start, end;
  BYTE mode;
  std::string stream;
  std::vector<std::string> expected;
};

TEST_F(SerialCommTest, FramingInEveryMarkMode) {
  const std::string big = "\x02" + std::string(3000, 'x') + "\x03";
  // Only the low byte of a mark is looked for in the stream; a high byte of the start mark is put
  // in front on delivery, so 0x0D02 yields "\x0D\x02HI". With no start mark a message begins after
  // an end mark, which is why the leading "AB" is lost. The first literal is split before "B"
  // because "\x03B" would be read as a single hex escape.
  const FrameCase cases[] = {
      {"start and end kept", 0x02, 0x03, 3, "A\x02HI\x03" "B", {"\x02HI\x03"}},
      {"start kept", 0x02, 0x03, 1, "A\x02HI\x03", {"\x02HI"}},
      {"end kept", 0x02, 0x03, 2, "A\x02HI\x03", {"HI\x03"}},
      {"no end mark before the first", 0, '$', 3, "AB$CD$", {"CD$"}},
      {"end mark dropped", 0, '$', 1, "AB$CD$", {"CD"}},
      {"messages follow without start mark", 0, '$', 2, "$one$two$", {"one$", "two$"}},
      {"start mark high byte first", 0x0D02, 0x03, 1, "\x02HI\x03", {"\x0D\x02HI"}},
      {"only low bytes recognised", 0x0D02, 0x0A03, 2, "\x0D\x02x\x0Dy\x0A\x03", {"x\x0Dy\x0A\x03"}},
      {"empty message not delivered", 0x02, 0x03, 3, "\x02\x03\x03", {"\x02\x03"}},
      // The buffer restarts after 2048 bytes: the end mark delivers the rest.
      {"overlong message restarts", 0x02, 0x03, 2, big, {std::string(3000 - 2048, 'x') + "\x03"}},
  };
  // The inbox keeps growing over the cases, so each case compares from this position on.
  size_t seen = 0;
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    port_.SetSOTAndEOTMark(c.start, c.end, c.mode);
    ASSERT_EQ(Open(), 1) << WideToUtf8(Message());  // a new reader: no message in progress
    EXPECT_EQ(port_.m_nSOTMarkHigh, BYTE(c.start >> 8));
    EXPECT_EQ(port_.m_nEOTMarkLow, BYTE(c.end & 0xFF));
    if (c.mode == 0) {  // whole chunks: below
      port_.ClosePort();
      continue;
    }
    ASSERT_TRUE(link_.PeerWrite(c.stream.data(), c.stream.size()));
    ASSERT_TRUE(inbox_.WaitFor(seen + c.expected.size()));
    // WaitFor returns as soon as the expected number is there; the pause gives a surplus message
    // time to appear before the exact count is checked.
    std::this_thread::sleep_for(50ms);  // nothing more arrives
    auto got = inbox_.Take();
    ASSERT_EQ(got.size(), seen + c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(got[seen + i], c.expected[i]);
    seen = got.size();
    EXPECT_EQ(port_.ClosePort(), 1);
  }
  ASSERT_EQ(Open(), 1);
  // Mark mode 0: each read chunk goes out whole, marks and all.
  port_.SetSOTAndEOTMark(0x02, 0x03, 0);
  const std::string raw = "\x02raw\x03 bytes $ as they come";
  ASSERT_TRUE(link_.PeerWrite(raw.data(), raw.size()));
  std::string joined;
  // A read may return any part of what was written, so the chunks are joined until the length fits
  // or three seconds have passed.
  for (auto deadline = std::chrono::steady_clock::now() + 3s;
       joined.size() < raw.size() && std::chrono::steady_clock::now() < deadline;) {
    inbox_.WaitFor(seen + 1, 100ms);
    auto got = inbox_.Take();
    for (; seen < got.size(); ++seen) joined += got[seen];
  }
  EXPECT_EQ(joined, raw);
}

TEST_F(SerialCommTest, MessagesCarryTheCommandCount) {
  port_.SetCmdCount(4, 9);
  ASSERT_EQ(Open(), 1);
  ASSERT_TRUE(link_.PeerWrite("$a$", 3));
  ASSERT_TRUE(inbox_.WaitFor(1));
  EXPECT_EQ(inbox_.indexes[0], std::make_pair(4, 9));
  EXPECT_NE(port_.m_dwLastMsgTime, 0u);
  // With 0 the call only resets the command count and the port stays open; with 1 it closes the
  // port as well.
  EXPECT_EQ(port_.StopCmdSend(0), 1);
  EXPECT_EQ(port_.IsOpened(), 1);
  EXPECT_EQ(port_.m_nCmdCount, 0);
  EXPECT_EQ(port_.StopCmdSend(1), 1);
  EXPECT_EQ(port_.IsOpened(), 0);
}

TEST_F(SerialCommTest, ModbusModeDeliversOnlyValidRequests) {
  // Address 1, function 3, start register 0x1770, which is 6000, and 4 registers. The last two
  // bytes take the CRC of the first six, low byte first.
  BYTE good[8] = {0x01, 0x03, 0x17, 0x70, 0x00, 0x04, 0, 0};  // read 4 holding registers at 6000
  WORD crc = CSerialComm::CalcModbusCRC(good, 6);
  good[6] = BYTE(crc & 0xFF);
  good[7] = BYTE(crc >> 8);
  BYTE badCrc[8];
  std::memcpy(badCrc, good, 8);
  badCrc[7] ^= 0xFF;
  // Carries a correct CRC, so only its function code can be the reason for the refusal.
  BYTE refused[8] = {0x01, 0x06, 0x00, 0x01, 0x00, 0x01, 0, 0};  // function 6: not served
  crc = CSerialComm::CalcModbusCRC(refused, 6);
  refused[6] = BYTE(crc & 0xFF);
  refused[7] = BYTE(crc >> 8);

  port_.SetModbusMode(1, 77);
  EXPECT_EQ(port_.m_nModbusValue, 77);
  ASSERT_EQ(Open(), 1);
  // Two of the four frames are valid. The last one shows that the reader still delivers after it
  // has rejected frames.
  for (const BYTE* frame : {good, badCrc, refused, good}) {
    ASSERT_TRUE(link_.PeerWrite(frame, 8));
    std::this_thread::sleep_for(100ms);  // one chunk per request
  }
  ASSERT_TRUE(link_.PeerWrite(good, 5));  // too short
  ASSERT_TRUE(inbox_.WaitFor(2));
  std::this_thread::sleep_for(100ms);
  auto got = inbox_.Take();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], std::string(reinterpret_cast<char*>(good), 8));
  EXPECT_EQ(got[1], got[0]);
}

TEST_F(SerialCommTest, OpenResultsAndMessages) {
  // The first two rows use a working device, so the settings alone cause the refusal. In the
  // messages, 2 is the Windows code for a file that is not found. /dev/null can be opened but
  // takes no terminal settings; that failure writes no message, so the buffer keeps its text.
  struct Case {
    const char* name;
    std::string device;
    DWORD baud;
    BYTE bits;
    int result;
    std::string message;
  } cases[] = {
      {"rate below 4800", link_.PortPath(), 2400, 8, 0,
       "Invalid configuration.\nCOM-PORT(" + link_.PortPath() + "), baud rate : 2400, etc\n"},
      {"six data bits", link_.PortPath(), 9600, 6, 0,
       "Invalid configuration.\nCOM-PORT(" + link_.PortPath() + "), baud rate : 9600, etc\n"},
      {"missing device", "/dev/no-such-tty", 9600, 8, 0, "COM-PORT(/dev/no-such-tty) CreateFile ERROR.(2)\n"},
      {"empty name", "", 9600, 8, 0, "COM-PORT() CreateFile ERROR.(2)\n"},
      {"settings refused by a device that is no terminal", "/dev/null", 9600, 8, 0, "untouched"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CSerialComm port;
    TCHAR msg[100] = u"untouched";
    EXPECT_EQ(port.OpenPort(U16(c.device).c_str(), c.baud, 3, c.bits, NOPARITY, ONESTOPBIT, 0, nullptr, 5, msg),
              c.result);
    EXPECT_EQ(WideToUtf8(msg), c.message);
    EXPECT_EQ(port.IsOpened(), 0);
    EXPECT_EQ(port.ClosePort(), 0);
  }
  CSerialComm quiet;  // a null message buffer is allowed
  EXPECT_EQ(quiet.OpenPort(u"/dev/no-such-tty", 9600, 3, 8, 0, 0, 0, nullptr, 5, nullptr), 0);

  ASSERT_EQ(Open(230400), 1);
  // The getter returns 16 bits, so a rate above 65535 is cut: 230400 - 3 * 65536 = 33792. The full
  // rate is kept by the device object.
  EXPECT_EQ(port_.GetBaudRate(), WORD(230400 & 0xFFFF));
  EXPECT_EQ(port_.GetPort(), 1);
  // Opening an open port counts as success, and only the message tells the caller that nothing new
  // was opened.
  EXPECT_EQ(Open(), 1);
  EXPECT_EQ(WideToUtf8(Message()), "ALREADY.CONNECTED.");
  EXPECT_EQ(port_.ModemStatus(), 0u);  // a pty has no modem lines
  EXPECT_EQ(port_.ClosePort(), 1);
  EXPECT_EQ(port_.ClosePort(), 0);
}

TEST_F(SerialCommTest, SecondOpenIsRefusedEvenForRoot) {
  // The exclusive mode that Linux offers for ttys lets a privileged process through, so this case
  // matters most when the tests run as root. The 5 in the message is the Windows code for denied
  // access.
  ASSERT_EQ(Open(), 1);
  CSerialComm second;
  TCHAR msg[100] = {};
  EXPECT_EQ(second.OpenPort(U16(link_.PortPath()).c_str(), 9600, 2, 8, 0, 0, 0, nullptr, 5, msg), 0);
  EXPECT_EQ(WideToUtf8(msg), "COM-PORT(" + link_.PortPath() + ") CreateFile ERROR.(5)\n");
  port_.ClosePort();
  // The same object can open the device as soon as the first port is closed, so the refusal leaves
  // nothing behind in either of them.
  EXPECT_EQ(second.OpenPort(U16(link_.PortPath()).c_str(), 9600, 2, 8, 0, 0, 0, nullptr, 5, msg), 1);
}

TEST_F(SerialCommTest, OpenByNumberThroughTheProfile) {
  // Points COM7 at the test's own pty, because opening by number goes through the COM name and not
  // through a path.
  ASSERT_TRUE(platform::AppProfile().WriteProfileString(u"SerialPorts", u"COM7", U16(link_.PortPath()).c_str()));
  ASSERT_EQ(port_.OpenPort(7, 19200, 8, EVENPARITY, ONESTOPBIT, 0, nullptr, -1, msg_), 1) << WideToUtf8(msg_);
  EXPECT_EQ(std::u16string(port_.m_szDevice), u"\\\\.\\COM7");
  EXPECT_EQ(port_.GetPort(), 7);
  ASSERT_TRUE(link_.PeerWrite("$7$", 3));
  EXPECT_TRUE(inbox_.WaitFor(1));
  port_.ClosePort();
  platform::AppProfile().WriteProfileString(u"SerialPorts", nullptr, nullptr);
  CSerialComm unmapped;  // COM250 is the system device ttyS249, which is not there
  TCHAR msg[100] = {};
  EXPECT_EQ(unmapped.OpenPort(250, 9600, 8, 0, 0, 0, nullptr, -1, msg), 0);
  EXPECT_EQ(WideToUtf8(msg), "COM-PORT(\\\\.\\COM250) CreateFile ERROR.(2)\n");
}

TEST(SerialLineSettings, TermiosFlags) {
  // The Set masks must be fully present in the result and the Clear masks fully absent. Mark and
  // space parity both need PARENB with CMSPAR and differ in PARODD. Termios has no 1.5 stop bits,
  // so that case is expected to come out as two.
  struct Case {
    const char* name;
    platform::SerialLineSettings line;
    bool ok;
    tcflag_t cflagSet, cflagClear, iflagSet, iflagClear;
  } cases[] = {
      {"8N1", {9600, 8, NOPARITY, ONESTOPBIT}, true, CS8 | CREAD | CLOCAL, PARENB | CSTOPB | CMSPAR, 0, IXON | IXOFF},
      {"7E2", {9600, 7, EVENPARITY, TWOSTOPBITS}, true, CS7 | PARENB | CSTOPB, PARODD | CMSPAR, 0, 0},
      {"8O1 with XON/XOFF in", {9600, 8, ODDPARITY, ONESTOPBIT, true, false}, true, CS8 | PARENB | PARODD, CMSPAR,
       IXOFF, IXON},
      {"mark parity, XON/XOFF out", {9600, 8, MARKPARITY, ONESTOPBIT, false, true}, true, PARENB | PARODD | CMSPAR, 0,
       IXON, IXOFF},
      {"space parity, 1.5 stop bits as two", {9600, 5, SPACEPARITY, ONE5STOPBITS}, true, CS5 | PARENB | CMSPAR | CSTOPB,
       PARODD, 0, 0},
      {"nine data bits", {9600, 9, NOPARITY, ONESTOPBIT}, false, 0, 0, 0, 0},
      {"parity code 5", {9600, 8, 5, ONESTOPBIT}, false, 0, 0, 0, 0},
      {"stop bits code 3", {9600, 8, NOPARITY, 3}, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    termios t{};
    // Starts with flags that a raw line must not have, so the checks show that they are actively
    // cleared and were not merely zero from the beginning.
    t.c_lflag = ICANON | ECHO;
    t.c_iflag = ICRNL | IXANY;
    ASSERT_EQ(platform::SerialDevice::MakeTermios(c.line, &t), c.ok);
    // For refused settings only the result counts; the contents of t are not checked.
    if (!c.ok) continue;
    EXPECT_EQ(t.c_cflag & c.cflagSet, c.cflagSet);
    EXPECT_EQ(t.c_cflag & c.cflagClear, 0u);
    EXPECT_EQ(t.c_iflag & c.iflagSet, c.iflagSet);
    EXPECT_EQ(t.c_iflag & (c.iflagClear | ICRNL | IXANY), 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
    EXPECT_EQ(t.c_cc[VSTART], c.line.xonChar);
    EXPECT_EQ(t.c_cc[VSTOP], c.line.xoffChar);
  }
}

// A pty keeps stop bits, XON/XOFF and the rate (it always runs 8N).
TEST_F(SerialCommTest, LineSettingsReachTheDevice) {
  // In the option record the first member switches flow control for input (IXOFF) and the second
  // for output (IXON); the last two are the XON and XOFF characters. Without a record both
  // directions are on, with 0x11 and 0x13.
  struct Case {
    const char* name;
    DWORD baud;
    BYTE stop;
    bool useOption;
    dcb_opt_s option;
    tcflag_t iflagSet, iflagClear;
    cc_t start, stop_char;
  } cases[] = {
      {"defaults: XON/XOFF both ways", 9600, ONESTOPBIT, false, {}, IXON | IXOFF, 0, 0x11, 0x13},
      {"two stop bits, no flow control", 19200, TWOSTOPBITS, true, {0, 0, 1, 2, 0x11, 0x13}, 0, IXON | IXOFF, 0x11,
       0x13},
      {"input flow control only", 57600, ONESTOPBIT, true, {1, 0, 10, 20, 0x01, 0x02}, IXOFF, IXON, 0x01, 0x02},
      {"output flow control only", 4800, ONESTOPBIT, true, {0, 1, 0, 0, 0x11, 0x13}, IXON, IXOFF, 0x11, 0x13},
      {"a rate outside the termios table", 250000, ONESTOPBIT, false, {}, IXON | IXOFF, 0, 0x11, 0x13},
      {"another one", 31250, ONESTOPBIT, false, {}, IXON | IXOFF, 0, 0x11, 0x13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CSerialComm port;
    ASSERT_EQ(port.OpenPort(U16(link_.PortPath()).c_str(), c.baud, 1, 8, NOPARITY, c.stop, 0,
                            c.useOption ? &c.option : nullptr, -1, msg_),
              1);
    termios t{};
    // Asks the kernel through the test's own handle on the tty, so this checks what the device
    // really got and not what the port remembers.
    ASSERT_EQ(::tcgetattr(link_.PortSlave(), &t), 0);
    EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.stop == TWOSTOPBITS);
    EXPECT_EQ(t.c_iflag & c.iflagSet, c.iflagSet);
    EXPECT_EQ(t.c_iflag & c.iflagClear, 0u);
    EXPECT_EQ(t.c_cc[VSTART], c.start);
    EXPECT_EQ(t.c_cc[VSTOP], c.stop_char);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
    EXPECT_EQ(port.m_hComm->BaudRate(), c.baud);
  }
}

TEST_F(SerialCommTest, WriteQueue) {
  const std::string ten = "0123456789";
  // The queue fills before the port opens: the reader sends it at its first turn.
  EXPECT_EQ(port_.SetWriteDataToQueue(reinterpret_cast<const BYTE*>(ten.data()), 10), 10);
  // Queueing works on a closed port too: the bytes just wait.
  EXPECT_EQ(port_.m_nQueueLength, 10);
  // Over 20,480 bytes: refused, the queue as it was.
  std::vector<BYTE> tooBig(SERIAL_WRITE_QUEUE_SIZE + 1, 'z');
  EXPECT_EQ(port_.SetWriteDataToQueue(tooBig.data(), int(tooBig.size())), 0);
  EXPECT_EQ(port_.m_nQueueLength, 10);
  // The refusal must leave the contents alone as well as the length, since the reader would
  // otherwise send damaged data.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(port_.m_WriteQueue), 10), ten);
  ASSERT_EQ(Open(), 1);
  EXPECT_EQ(link_.PeerRead(10), ten);
  EXPECT_EQ(link_.PeerRead(1, 100), "");  // exactly those bytes
  EXPECT_EQ(port_.m_nQueueLength, 0);
  // A full queue of 20,480 bytes goes out whole.
  std::vector<BYTE> full(SERIAL_WRITE_QUEUE_SIZE);
  // The pattern runs through all 256 byte values before it repeats, so lost or shifted bytes show
  // up in the comparison.
  for (size_t i = 0; i < full.size(); ++i) full[i] = BYTE(i * 7);
  EXPECT_EQ(port_.SetWriteDataToQueue(full.data(), int(full.size())), SERIAL_WRITE_QUEUE_SIZE);
  EXPECT_EQ(link_.PeerRead(full.size()), std::string(full.begin(), full.end()));
  // Null bytes or no count empty the queue.
  port_.m_nQueueLength = 3;
  // The length was set by hand just before, so the 0 that follows must come from this call.
  EXPECT_EQ(port_.SetWriteDataToQueue(nullptr, 5), 0);
  EXPECT_EQ(port_.m_nQueueLength, 0);
  EXPECT_EQ(port_.SetWriteDataToQueue(full.data(), 0), 0);
}

TEST_F(SerialCommTest, QueueFilledWhileTheReaderSendsKeepsWholeBlocks) {
  ASSERT_EQ(Open(), 1);
  // A block is smaller than the queue, so every call is within the limit. The test does not demand
  // that all 200 blocks arrive, only that whatever arrives consists of complete blocks.
  constexpr int kBlock = 4000, kRounds = 200;
  std::atomic<bool> done{false};
  std::string received;
  std::thread reader([&] {
    // Ends only when done is set and a read of up to 200 ms brings nothing, so bytes still on
    // their way are collected.
    while (!done || !received.empty()) {
      std::string part = link_.PeerRead(65536, 200);
      if (part.empty() && done) break;
      received += part;
    }
  });
  std::vector<BYTE> block(kBlock);
  for (int round = 0; round < kRounds; ++round) {
    // Each block repeats a single letter, so a block made of two writes is visible at once.
    std::fill(block.begin(), block.end(), BYTE('A' + round % 26));
    port_.SetWriteDataToQueue(block.data(), kBlock);
    // Sleeping in one round out of eight lets fills and sends overlap in varying ways.
    if (round % 8 == 0) std::this_thread::sleep_for(1ms);
  }
  std::this_thread::sleep_for(300ms);
  done = true;
  reader.join();
  // An empty result would pass the two checks that follow without having tested anything.
  ASSERT_FALSE(received.empty());
  ASSERT_EQ(received.size() % kBlock, 0u);
  for (size_t at = 0; at < received.size(); at += kBlock)
    ASSERT_EQ(received.substr(at, kBlock), std::string(kBlock, received[at])) << "a block mixed with another at " << at;
}

TEST_F(SerialCommTest, WriteThatMeetsABusyWriteWaitsItsTurn) {
  ASSERT_EQ(Open(), 1);
  // The peer does not read: a 1 MiB write fills the ttys and blocks.
  const std::string big(1 << 20, 'b');
  // The value -1 stands for a write that has not returned yet.
  std::atomic<int> bigWritten{-1};
  std::thread first([&] { bigWritten = port_.WriteComm(reinterpret_cast<const BYTE*>(big.data()), int(big.size())); });
  // Polls for up to a second until the first write holds the port; starting the second earlier
  // could let it go first.
  for (int i = 0; i < 200 && !port_.m_bWriteBusy; ++i) std::this_thread::sleep_for(5ms);
  ASSERT_EQ(port_.m_bWriteBusy, 1);
  std::atomic<int> smallWritten{-1};
  std::thread second([&] { smallWritten = port_.WriteComm(reinterpret_cast<const BYTE*>("second"), 6); });
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(smallWritten, -1);  // still waiting, not dropped
  // The peer must read before the joins: both writers are stuck until the ttys are drained, and
  // joining first would hang the test.
  std::string got = link_.PeerRead(big.size() + 6, 5000);
  first.join();
  second.join();
  EXPECT_EQ(bigWritten, int(big.size()));
  EXPECT_EQ(smallWritten, 6);
  ASSERT_EQ(got.size(), big.size() + 6);
  EXPECT_EQ(got.substr(0, big.size()), big);  // not interleaved
  EXPECT_EQ(got.substr(big.size()), "second");
  EXPECT_EQ(port_.m_bWriteBusy, 0);
  EXPECT_EQ(port_.WriteComm(nullptr, 3), 0);
  EXPECT_EQ(port_.WriteComm(reinterpret_cast<const BYTE*>("x"), 0), 0);
}

TEST_F(SerialCommTest, CloseWhileReadingWaitsForTheThreads) {
  ASSERT_EQ(Open(), 1);
  std::atomic<bool> stop{false};
  std::thread talker([&] {
    while (!stop) link_.PeerTryWrite("$message$", 9, 10);
  });
  // Ten messages make sure that the close meets a reader in full traffic and not one that is just
  // starting.
  ASSERT_TRUE(inbox_.WaitFor(10));
  auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(port_.ClosePort(), 1);
  // Set only after ClosePort has returned, so a callback counted from now on would have outlived
  // the close.
  inbox_.closed = true;
  auto took = std::chrono::steady_clock::now() - before;
  EXPECT_LT(took, 400ms);  // no fixed pause: the threads are woken and joined
  EXPECT_EQ(port_.m_hReaderThread, nullptr);
  EXPECT_EQ(port_.m_hWatchThread, nullptr);
  // The talker is still sending during this pause, so a thread left running would have data to
  // deliver.
  std::this_thread::sleep_for(50ms);
  stop = true;
  talker.join();
  EXPECT_EQ(inbox_.afterClose, 0);
  EXPECT_EQ(port_.IsOpened(), 0);
  EXPECT_EQ(port_.ReadComm(reinterpret_cast<BYTE*>(msg_), 10), 0);
}

TEST_F(SerialCommTest, CloseDoesNotWaitOutTheWatchTimeout) {
  // A watch timeout of 30 seconds makes the difference plain: a close that waited for it would
  // miss the 400 ms limit by far.
  ASSERT_EQ(port_.OpenPort(U16(link_.PortPath()).c_str(), 9600, 1, 8, 0, 0, 0, nullptr, 30, msg_), 1);
  EXPECT_EQ(port_.m_nTimeoutSec, 30);
  ASSERT_TRUE(link_.PeerWrite("$tick$", 6));  // pulses the watch thread once
  ASSERT_TRUE(inbox_.WaitFor(1));
  auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(port_.ClosePort(), 1);
  EXPECT_LT(std::chrono::steady_clock::now() - before, 400ms);
}

TEST_F(SerialCommTest, CloseReleasesABlockedWriter) {
  ASSERT_EQ(Open(), 1);
  const std::string big(1 << 20, 'w');
  std::atomic<int> written{-1};
  std::thread writer([&] { written = port_.WriteComm(reinterpret_cast<const BYTE*>(big.data()), int(big.size())); });
  for (int i = 0; i < 200 && !port_.m_bWriteBusy; ++i) std::this_thread::sleep_for(5ms);
  // The writer is stuck because the peer reads nothing, so only the close can make it return.
  EXPECT_EQ(port_.ClosePort(), 1);
  writer.join();
  // An interrupted write reports the bytes it got out, somewhere from 0 to less than the full 1
  // MiB; the initial -1 would fail here.
  EXPECT_GE(written, 0);
  EXPECT_LT(written, int(big.size()));
}

TEST_F(SerialCommTest, CloseFromTheReceiveCallback) {
  ASSERT_EQ(Open(), 1);
  // The close runs on the port's own reader thread, which cannot wait for itself to end.
  inbox_.onMessage = [this] { port_.StopCmdSend(1); };
  // Holds two messages, "bye$" and "after$", likely read together. The close during the first must
  // keep the second from being delivered.
  ASSERT_TRUE(link_.PeerWrite("$bye$after$", 11));
  ASSERT_TRUE(inbox_.WaitFor(1));
  for (int i = 0; i < 200 && port_.IsOpened(); ++i) std::this_thread::sleep_for(5ms);
  EXPECT_EQ(port_.IsOpened(), 0);
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(inbox_.Take().size(), 1u);  // nothing after the close
  // Otherwise the next message would close the reopened port again.
  inbox_.onMessage = nullptr;
  EXPECT_EQ(Open(), 1);  // and the port opens again
  ASSERT_TRUE(link_.PeerWrite("$again$", 7));
  EXPECT_TRUE(inbox_.WaitFor(2));
}

// A close from the receive callback and one from the owner at the same time
// close the port once; the port opens again afterwards.
TEST_F(SerialCommTest, CloseFromTheCallbackAndTheOwnerAtOnce) {
  std::atomic<int> closedByCallback{0};
  std::atomic<bool> inCallback{false}, callbackDone{false};
  // Which of the two closes comes first depends on timing, so the race is run repeatedly.
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(Open(), 1);
    inCallback = false;
    callbackDone = false;
    inbox_.onMessage = [&] {
      inCallback = true;
      closedByCallback += port_.ClosePort();
      callbackDone = true;
    };
    const int before = closedByCallback;
    ASSERT_TRUE(link_.PeerWrite("$x$", 3));
    // Holds the owner back until the callback has been entered, so that the two closes really
    // overlap.
    for (int i = 0; i < 400 && !inCallback; ++i) std::this_thread::sleep_for(1ms);
    const int byOwner = port_.ClosePort();
    for (int i = 0; i < 200 && port_.IsOpened(); ++i) std::this_thread::sleep_for(1ms);
    EXPECT_EQ(port_.IsOpened(), 0);
    // A callback that got in finishes its own close before the count is taken.
    for (int i = 0; i < 2000 && inCallback && !callbackDone; ++i) std::this_thread::sleep_for(1ms);
    // ClosePort returns 1 to the caller that closes the port and 0 to the other, so the sum is 1
    // whoever wins.
    EXPECT_EQ(byOwner + (closedByCallback - before), 1) << "exactly one close takes effect";
    inbox_.onMessage = nullptr;
    inbox_.Take();
  }
  EXPECT_EQ(Open(), 1);
}

// Adds user and system time of all threads in the process, so a busy reader is measured even while
// the test thread sleeps.
double ProcessCpuSeconds() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

TEST_F(SerialCommTest, PtyClosedUnderTheReader) {
  ASSERT_EQ(Open(), 1);
  ASSERT_TRUE(link_.PeerWrite("$first$", 7));
  ASSERT_TRUE(inbox_.WaitFor(1));
  // Closing the master hangs up the tty. Waiting on a device in that state returns at once, so a
  // careless read loop would run without pause.
  link_.CloseMasterOfPort();
  std::this_thread::sleep_for(50ms);
  double cpu = ProcessCpuSeconds();
  std::this_thread::sleep_for(300ms);
  // A spinning thread would use up to 0.3 seconds of processor time during this pause; 0.1
  // separates that from a waiting one.
  EXPECT_LT(ProcessCpuSeconds() - cpu, 0.1);  // the reader waits, it does not spin on the hang-up
  EXPECT_EQ(port_.WriteComm(reinterpret_cast<const BYTE*>("x"), 1), 0);
  EXPECT_EQ(port_.SetWriteDataToQueue(reinterpret_cast<const BYTE*>("queued"), 6), 6);
  for (int i = 0; i < 100 && port_.m_nQueueLength; ++i) std::this_thread::sleep_for(5ms);
  // The reader still empties the queue although the device is gone, so queued data does not stay
  // behind.
  EXPECT_EQ(port_.m_nQueueLength, 0);
  EXPECT_EQ(port_.ClosePort(), 1);
}

TEST_F(SerialCommTest, PollingReadMode) {
  // Both values are set before Open, because that is where the reader starts. The default marks
  // still apply: the first "$" only starts the framing, and "poll$" is delivered.
  port_.m_nReadMode = 4;
  port_.m_nPollPause = 2;
  ASSERT_EQ(Open(), 1);
  ASSERT_TRUE(link_.PeerWrite("$poll$", 6));
  ASSERT_TRUE(inbox_.WaitFor(1));
  EXPECT_EQ(inbox_.Take()[0], "poll$");
  EXPECT_EQ(port_.ClosePort(), 1);
}

TEST_F(SerialCommTest, OwnerMessagesAndPlainMembers) {
  // Null data still returns 1, but nothing reaches the callback.
  EXPECT_EQ(port_.WaitNReceiveMessage(nullptr, 4), 1);
  EXPECT_TRUE(inbox_.Take().empty());
  EXPECT_EQ(port_.WaitNReceiveMessage(reinterpret_cast<const BYTE*>("abc"), 3), 1);
  // No wait is needed, since the message is delivered on the calling thread before the call
  // returns.
  ASSERT_EQ(inbox_.Take().size(), 1u);
  struct Seen {
    int a, b, e, g, h;
    DWORD f;
  } seen{};
  auto cb = [](void* ctx, int a, int b, double, double, int e, DWORD f, int g, LPCTSTR, int h, void*) {
    *static_cast<Seen*>(ctx) = {a, b, e, g, h, f};
    return 42;
  };
  port_.SetProgressCallback(&seen, cb);
  // The callback's own result is handed back to the caller; with no callback set the result is 0,
  // as checked further down.
  EXPECT_EQ(port_.SendMsgToOwner(1, 2, 3, 4, 5, reinterpret_cast<const BYTE*>("xy"), 2), 42);
  EXPECT_EQ(seen.a, 1);
  EXPECT_EQ(seen.b, 2);
  EXPECT_EQ(seen.e, 3);
  EXPECT_EQ(seen.f, 4u);
  EXPECT_EQ(seen.g, 5);
  EXPECT_EQ(seen.h, 2);
  port_.SetProgressCallback(nullptr, nullptr);
  EXPECT_EQ(port_.SendMsgToOwner(1, 2, 3, 4, 5, nullptr, 0), 0);
  port_.SetLogMsgCallback(&seen, [](void*, int, LPCTSTR, LPCTSTR) { return 0; });
  // Both callbacks share one context, so setting the log callback also replaces the pointer that
  // was set to null just before.
  EXPECT_EQ(port_.m_pCallbackContext, &seen);
  port_.SetTimeout(3, 7);
  // The first timeout is given in seconds and kept in milliseconds, the second stays in seconds.
  EXPECT_EQ(port_.m_nTimeoutAms, 3000);
  EXPECT_EQ(port_.m_nTimeoutSec, 7);
  port_.EnableEchoOnMsgReceived(0);
  EXPECT_EQ(port_.m_bEchoOnMsgReceived, 0);
  EXPECT_EQ(port_.SendData(), 0);
  EXPECT_EQ(port_.SendEcho(), 0);
  port_.SetPort(9);
  port_.SetBaudRate(4800);
  EXPECT_EQ(port_.GetPort(), 9);
  EXPECT_EQ(port_.GetBaudRate(), 4800);
  EXPECT_EQ(port_.ModemStatus(), 0u);
  CSerialComm defaults;
  // The default end mark is the character "$", and mode 3 keeps it in the message; tests that set
  // no marks of their own rely on both when they send texts such as "$tick$".
  EXPECT_EQ(defaults.m_nEOTMark, 0x24);
  EXPECT_EQ(defaults.m_nMarkMode, 3);
  EXPECT_EQ(defaults.m_nReadMode, 2);
  EXPECT_EQ(defaults.m_nTimeoutSec, -1);
  EXPECT_EQ(defaults.m_nPollPause, 10);
  EXPECT_EQ(defaults.m_bEchoOnMsgReceived, 1);
}

}  // namespace

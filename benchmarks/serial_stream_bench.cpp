// A 1 MiB stream of framed messages through the serial port's reader thread,
// against a plain read() loop on the same relayed pty pair, and the delay from
// the peer's write to the receive callback.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "pty_link.h"
#include "serial_comm.h"

namespace {

constexpr size_t kStreamBytes = 1 << 20;
constexpr size_t kMessage = 64;  // 63 bytes and the end mark

// Argument 0: no flow control; 1: XON/XOFF both ways (the port's default),
// which lets the tty throttle its input. The plain loop runs with the same
// line settings.
const dcb_opt_s kNoFlow{0, 0, 0, 0, 0x11, 0x13};
const dcb_opt_s* LineOption(const benchmark::State& state) { return state.range(0) ? nullptr : &kNoFlow; }
std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

std::string FramedStream() {
  std::string stream;
  stream.reserve(kStreamBytes + 1);
  stream.push_back('$');  // the first message starts after an end mark
  for (size_t i = 0; stream.size() + kMessage <= kStreamBytes + 1; ++i) {
    std::string body(kMessage - 1, char('a' + i % 26));
    stream += body;
    stream.push_back('$');
  }
  return stream;
}

struct Counter {
  std::mutex m;
  std::condition_variable cv;
  size_t bytes = 0;
  size_t messages = 0;
  size_t wantBytes = 0;  // wake the waiter only when reached
  std::chrono::steady_clock::time_point last;
  static int Callback(void* ctx, int, int, double, double, int, DWORD, int, LPCTSTR, int h, void*) {
    auto* self = static_cast<Counter*>(ctx);
    bool wake;
    {
      std::lock_guard<std::mutex> lock(self->m);
      self->bytes += size_t(h);
      self->messages++;
      self->last = std::chrono::steady_clock::now();
      wake = self->bytes >= self->wantBytes;
    }
    if (wake) self->cv.notify_all();
    return 0;
  }
  void WaitBytes(size_t n) {
    std::unique_lock<std::mutex> lock(m);
    wantBytes = n;
    cv.wait_for(lock, std::chrono::seconds(30), [&] { return bytes >= n; });
    wantBytes = 0;
  }
  void WaitMessages(size_t n) {
    std::unique_lock<std::mutex> lock(m);
    cv.wait_for(lock, std::chrono::seconds(5), [&] { return messages >= n; });
  }
};

void BM_SerialReaderThreadStream(benchmark::State& state) {
  testing_support::PtyLink link;
  Counter counter;
  CSerialComm port;
  port.SetProgressCallback(&counter, &Counter::Callback);
  port.SetSOTAndEOTMark(0, '$', 3);
  TCHAR msg[100] = {};
  if (!port.OpenPort(U16(link.PortPath()).c_str(), 115200, 1, 8, NOPARITY, ONESTOPBIT, 0, LineOption(state), -1, msg)) {
    state.SkipWithError("open failed");
    return;
  }
  const std::string stream = FramedStream();
  const size_t delivered = stream.size() - 1;  // every byte but the leading mark
  for (auto _ : state) {
    size_t target;
    {
      std::lock_guard<std::mutex> lock(counter.m);
      target = counter.bytes + delivered;
    }
    std::thread writer([&] { link.PeerWrite(stream.data(), stream.size()); });
    counter.WaitBytes(target);
    writer.join();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.size()));
  port.ClosePort();
}
BENCHMARK(BM_SerialReaderThreadStream)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainReadLoop(benchmark::State& state) {
  testing_support::PtyLink link;
  int fd = ::open(link.PortPath().c_str(), O_RDWR | O_NOCTTY);
  if (fd < 0) {
    state.SkipWithError("open failed");
    return;
  }
  if (state.range(0)) {
    termios t{};
    ::tcgetattr(fd, &t);
    t.c_iflag |= IXON | IXOFF;
    ::tcsetattr(fd, TCSANOW, &t);
  }
  const std::string stream = FramedStream();
  // The waiter sleeps as the port's benchmark does: the reader wakes it when
  // the stream is in.
  Counter counter;
  std::atomic<bool> stop{false};
  std::thread reader([&] {
    std::vector<char> buf(2048);
    while (!stop) {
      ssize_t n = ::read(fd, buf.data(), buf.size());
      if (n < 0) break;
      if (n > 0) Counter::Callback(&counter, 0, 0, 0, 0, 0, 0, 0, nullptr, int(n), nullptr);
    }
  });
  for (auto _ : state) {
    size_t target;
    {
      std::lock_guard<std::mutex> lock(counter.m);
      target = counter.bytes + stream.size();
    }
    std::thread writer([&] { link.PeerWrite(stream.data(), stream.size()); });
    counter.WaitBytes(target);
    writer.join();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.size()));
  stop = true;
  link.PeerWrite("x", 1);  // wakes the blocked read
  reader.join();
  ::close(fd);
}
BENCHMARK(BM_PlainReadLoop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Delay from the peer's write of one message to its delivery on the reader thread.
void BM_SerialDeliveryDelay(benchmark::State& state) {
  testing_support::PtyLink link;
  Counter counter;
  CSerialComm port;
  port.SetProgressCallback(&counter, &Counter::Callback);
  port.SetSOTAndEOTMark(0x02, 0x03, 3);
  TCHAR msg[100] = {};
  if (!port.OpenPort(U16(link.PortPath()).c_str(), 115200, 1, 8, NOPARITY, ONESTOPBIT, 0, nullptr, -1, msg)) {
    state.SkipWithError("open failed");
    return;
  }
  std::vector<double> delays;
  const char frame[] = "\x02ping\x03";
  for (auto _ : state) {
    size_t next = counter.messages + 1;
    auto sent = std::chrono::steady_clock::now();
    link.PeerWrite(frame, sizeof frame - 1);
    counter.WaitMessages(next);
    std::chrono::duration<double> d = counter.last - sent;
    delays.push_back(d.count());
    state.SetIterationTime(d.count());
  }
  std::sort(delays.begin(), delays.end());
  if (!delays.empty()) {
    state.counters["median_ms"] = delays[delays.size() / 2] * 1e3;
    state.counters["p99_ms"] = delays[delays.size() * 99 / 100] * 1e3;
  }
  port.ClosePort();
}
BENCHMARK(BM_SerialDeliveryDelay)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();

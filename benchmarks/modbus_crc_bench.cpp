// CRC-16/MODBUS over 1 MiB: the two table methods of the serial port class
// against the bit-by-bit loop of the serial line standard. A count is 16 bits,
// so the buffer goes through in blocks of 65,535 bytes.
#include <benchmark/benchmark.h>

#include <vector>

#include "serial_modbus.h"

namespace {

constexpr size_t kSize = 1 << 20;
constexpr size_t kBlock = 0xFFFF;

const std::vector<BYTE>& Input() {
  static const std::vector<BYTE> data = [] {
    std::vector<BYTE> d(kSize);
    unsigned seed = 2463534242u;
    for (BYTE& b : d) {
      seed ^= seed << 13;
      seed ^= seed >> 17;
      seed ^= seed << 5;
      b = static_cast<BYTE>(seed);
    }
    return d;
  }();
  return data;
}

WORD BitwiseCrc(const BYTE* p, WORD count) {
  WORD crc = 0xFFFF;
  for (WORD i = 0; i < count; ++i) {
    crc ^= p[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? static_cast<WORD>((crc >> 1) ^ 0xA001) : static_cast<WORD>(crc >> 1);
  }
  return crc;
}

template <typename Crc>
void OverBuffer(benchmark::State& state, Crc crc) {
  const std::vector<BYTE>& data = Input();
  for (auto _ : state) {
    WORD sum = 0;
    for (size_t at = 0; at < data.size(); at += kBlock) {
      const WORD n = static_cast<WORD>(data.size() - at < kBlock ? data.size() - at : kBlock);
      sum ^= crc(data.data() + at, n);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kSize));
}

void BM_CalcModbusCRC(benchmark::State& state) {
  OverBuffer(state, [](const BYTE* p, WORD n) { return CSerialModbus::CalcModbusCRC(p, n); });
}
void BM_CalcModbusCRC16(benchmark::State& state) {
  OverBuffer(state, [](const BYTE* p, WORD n) {
    BYTE low = 0, high = 0;
    return CSerialModbus::CalcModbusCRC16(p, n, &low, &high);
  });
}
void BM_BitwiseCrc(benchmark::State& state) { OverBuffer(state, BitwiseCrc); }

BENCHMARK(BM_CalcModbusCRC)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CalcModbusCRC16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BitwiseCrc)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

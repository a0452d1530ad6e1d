// HMAC-SHA-512 over 1 MiB: the exchange layer's own hash against OpenSSL's
// HMAC(). The signatures of the exchange requests are short, so this is the
// hash's throughput, not a request figure.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <string>
#include <vector>

#include "bitcoin_request.h"

namespace {

const std::vector<unsigned char>& Data() {
  static const std::vector<unsigned char> data = [] {
    std::vector<unsigned char> d(1 << 20);
    for (size_t i = 0; i < d.size(); ++i) d[i] = static_cast<unsigned char>(i * 131 + 7);
    return d;
  }();
  return data;
}

const std::string kKey = "exchange-secret-key-0123456789abcdef";

void BM_HmacSha512Ours(benchmark::State& state) {
  const auto& data = Data();
  unsigned char out[64];
  for (auto _ : state) {
    talvoro::exchange::Sha512Hmac(kKey.data(), kKey.size(), data.data(), data.size(), out, 0);
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_HmacSha512Ours)->Unit(benchmark::kMillisecond);

void BM_HmacSha512OpenSsl(benchmark::State& state) {
  const auto& data = Data();
  unsigned char out[64];
  unsigned int n = 0;
  for (auto _ : state) {
    HMAC(EVP_sha512(), kKey.data(), static_cast<int>(kKey.size()), data.data(), data.size(), out, &n);
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_HmacSha512OpenSsl)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

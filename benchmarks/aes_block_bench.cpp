// The AES block cipher over 1 MiB (ECB block by block, CBC both ways) and its
// key set-up, with OpenSSL's AES-128 (hardware instructions where present)
// beside it as the yardstick.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <vector>

#include "aes_block.h"

namespace {

// Runs AES over one shared pattern of 1 MiB, with the key schedule made before the timed loop so
// that the cipher benchmarks measure block work alone; BM_KeySetUp times the schedule by itself.
// Each cipher benchmark reports iterations times kSize as bytes processed, which makes their rates
// directly comparable. The size must stay a multiple of 16: the ECB loop steps through it as
// 65,536 whole blocks.
constexpr int kSize = 1 << 20;

std::vector<unsigned char> Input() {
  std::vector<unsigned char> d(kSize);
  // The fixed seed gives the same bytes on every run. It must not be zero, since these xor-shift
  // steps would then yield zero forever.
  unsigned seed = 2463534242u;
  for (auto& b : d) {
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    b = static_cast<unsigned char>(seed);
  }
  return d;
}

const unsigned char kKey[32] = {0x2b, 0x7e, 0x15, 0x16, 0x28, 0xae, 0xd2, 0xa6, 0xab, 0xf7, 0x15,
                                0x88, 0x09, 0xcf, 0x4f, 0x3c, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

void BM_EcbEncrypt(benchmark::State& state) {
  const auto in = Input();
  std::vector<unsigned char> out(kSize);
  aes_context ctx;
  aes_set_key(&ctx, kKey, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (int b = 0; b < kSize; b += 16) aes_encrypt(&ctx, in.data() + b, out.data() + b);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * kSize);
}
// The argument is the key length in bits: AES runs 10 rounds for 128 and 14 for 256.
BENCHMARK(BM_EcbEncrypt)->Arg(128)->Arg(256);

void BM_CbcEncrypt(benchmark::State& state) {
  const auto in = Input();
  std::vector<unsigned char> out(kSize);
  aes_context ctx;
  aes_set_key(&ctx, kKey, 128);
  unsigned char iv[16] = {};
  int n = 0;
  for (auto _ : state) {
    aes_cbc_encrypt(&ctx, iv, in.data(), kSize, out.data(), &n);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * kSize);
}
BENCHMARK(BM_CbcEncrypt);

void BM_CbcDecrypt(benchmark::State& state) {
  const auto in = Input();
  std::vector<unsigned char> out(kSize + 1);
  aes_context ctx;
  aes_set_key(&ctx, kKey, 128);
  unsigned char iv[16] = {};
  for (auto _ : state) {
    aes_cbc_decrypt(&ctx, iv, in.data(), kSize, out.data());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * kSize);
}
BENCHMARK(BM_CbcDecrypt);

void BM_KeySetUp(benchmark::State& state) {
  aes_context ctx;
  for (auto _ : state) {
    aes_set_key(&ctx, kKey, static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(ctx.drk[0]);
  }
}
BENCHMARK(BM_KeySetUp)->Arg(128)->Arg(256);

void BM_OpensslEcbEncrypt(benchmark::State& state) {
  const auto in = Input();
  // EVP_EncryptUpdate may need up to one block of room beyond the input length.
  std::vector<unsigned char> out(kSize + 16);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  EVP_EncryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, kKey, nullptr);
  // With whole blocks nothing stays buffered between updates, and ECB carries no chaining, so one
  // context serves every iteration without a new init or a final call.
  EVP_CIPHER_CTX_set_padding(ctx, 0);
  int n = 0;
  for (auto _ : state) {
    EVP_EncryptUpdate(ctx, out.data(), &n, in.data(), kSize);
    benchmark::DoNotOptimize(out.data());
  }
  EVP_CIPHER_CTX_free(ctx);
  state.SetBytesProcessed(state.iterations() * kSize);
}
BENCHMARK(BM_OpensslEcbEncrypt);

}  // namespace

BENCHMARK_MAIN();

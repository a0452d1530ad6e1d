// Replacing one entry of a 50 MB archive of 500 entries: the others copied as
// they are stored (ZipReplaceFile), beside a baseline that unpacks and packs
// every entry again through the same kit. The archive lives below /tmp.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/kits/zip.h"
#include "zip_find_replace.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEntries = 500;
constexpr size_t kEntrySize = 100 * 1000;  // 500 x 100 kB = 50 MB of content

// Random bytes barely deflate, so the archive itself is about 50 MB.
void Fill(std::string& out, size_t n, uint64_t seed) {
  out.resize(n);
  uint64_t x = seed * 0x9E3779B97F4A7C15ull + 1;
  for (size_t i = 0; i < n; i += 8) {
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    for (size_t k = 0; k < 8 && i + k < n; ++k) out[i + k] = static_cast<char>(x >> (8 * k));
  }
}

std::u16string W(const std::string& s) { return platform::Utf8ToWide(s); }

struct Archive {
  std::string root, path;
  Archive() {
    char tmpl[] = "/tmp/korvath_zfr_bench_XXXXXX";
    root = mkdtemp(tmpl);
    path = root + "/big.zip";
    HZIP z = ZipCreate(W(path).c_str(), nullptr);
    std::string buf;
    for (int i = 0; i < kEntries; ++i) {
      Fill(buf, kEntrySize, static_cast<uint64_t>(i) + 1);
      const std::u16string name = W("data/part" + std::to_string(i) + ".bin");
      ZipAddBuffer(z, name.c_str(), buf.data(), static_cast<unsigned>(buf.size()), 1);
    }
    ZipClose(z);
  }
  ~Archive() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

Archive& Input() {
  static Archive a;
  return a;
}

const std::string kNew = "the new content of one entry";

void BM_ReplaceOneEntryCopyingOthers(benchmark::State& state) {
  Archive& a = Input();
  const std::u16string out = W(a.root + "/copied.zip");
  for (auto _ : state) {
    std::fflush(stdout);
    const int ok = ZipReplaceFile(W(a.path).c_str(), out.c_str(), u"data/part250.bin",
                                  reinterpret_cast<const BYTE*>(kNew.data()), static_cast<int>(kNew.size()), nullptr);
    if (!ok) state.SkipWithError("replace failed");
  }
  state.counters["archive_MB"] = static_cast<double>(fs::file_size(a.path)) / 1e6;
}

// The same result, every other entry unpacked and deflated again.
void BM_ReplaceOneEntryRecompressing(benchmark::State& state) {
  Archive& a = Input();
  const std::u16string out = W(a.root + "/recompressed.zip");
  for (auto _ : state) {
    char* data = nullptr;
    FILE* f = std::fopen(a.path.c_str(), "rb");
    const auto size = static_cast<long>(fs::file_size(a.path));
    data = static_cast<char*>(std::malloc(static_cast<size_t>(size)));
    if (std::fread(data, 1, static_cast<size_t>(size), f) != static_cast<size_t>(size)) state.SkipWithError("read");
    std::fclose(f);
    HZIP src = ZipOpenBuffer(data, static_cast<unsigned>(size), nullptr);
    HZIP dst = ZipCreate(out.c_str(), nullptr);
    ZIPENTRY e{};
    ZipGetItem(src, -1, &e);
    const int n = e.index;
    std::vector<char> buf;
    for (int i = 0; i < n; ++i) {
      ZipGetItem(src, i, &e);
      if (std::u16string(e.name) == u"data/part250.bin") {
        ZipAddBuffer(dst, e.name, kNew.data(), static_cast<unsigned>(kNew.size()), 1);
        continue;
      }
      buf.resize(static_cast<size_t>(e.unc_size) + 1);
      UnzipItemBuffer(src, i, buf.data(), static_cast<unsigned>(buf.size()));
      ZipAddBuffer(dst, e.name, buf.data(), static_cast<unsigned>(e.unc_size), 1);
    }
    if (ZipClose(dst) != ZR_OK) state.SkipWithError("close failed");
    UnzipClose(src);
    std::free(data);
  }
}

BENCHMARK(BM_ReplaceOneEntryCopyingOthers)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReplaceOneEntryRecompressing)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

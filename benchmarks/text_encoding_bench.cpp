// UTF-8 <-> UTF-16 conversion of 1 MiB texts, side by side with plain glibc
// iconv and with Qt's QString::fromUtf8 / QString::toUtf8 on the same input.
#include <QByteArray>
#include <QString>
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <cstdlib>
#include <string>

#include "platform/base/codepage.h"
#include "str_encoding.h"

namespace {

// Upper limit in bytes of UTF-8, not the exact size of an input.
constexpr size_t kSize = 1 << 20;

// Appends whole pieces only, so no multi-byte character is cut at the end. The 57-byte ASCII piece
// fits 18,396 times, giving 1,048,572 bytes. An empty piece would never end the loop.
std::string Repeat(const std::string& piece) {
  std::string s;
  while (s.size() + piece.size() <= kSize) s += piece;
  return s;
}

// The first call builds all three texts, whichever is asked for; later calls only pick one. The
// callers do this before their timed loops. Kinds other than 0 and 1 give the mixed text.
const std::string& Utf8Input(int kind) {
  static const std::string ascii = Repeat("The quick brown fox jumps over the lazy dog, 0123456789. ");
  static const std::string korean = Repeat("다람쥐 헌 쳇바퀴에 타고파. 키스의 고유조건은 입술끼리 만나야 하고 ");
  static const std::string mixed = Repeat("Order 주문 #1234: 삼성전자 100 shares at 71,500원; ");
  return kind == 0 ? ascii : kind == 1 ? korean : mixed;
}

const char* KindName(int kind) { return kind == 0 ? "ascii" : kind == 1 ? "korean" : "mixed"; }

// The UTF-16 form of the same text, made with the library's own converter. The converter hands
// back a block the caller must free, so it is copied into a string first.
std::u16string Utf16Input(int kind) {
  int len = 0;
  TCHAR* w = StrUTF8toWideChar(Utf8Input(kind).c_str(), 0, FALSE, &len);
  std::u16string s(w, static_cast<size_t>(len));
  std::free(w);
  return s;
}

void BM_StrUTF8toWideChar(benchmark::State& state) {
  const std::string& in = Utf8Input(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    int len = 0;
    // The result block is allocated and freed inside the timing, as it is in the iconv and Qt
    // counterparts.
    TCHAR* w = StrUTF8toWideChar(in.data(), static_cast<int>(in.size()), FALSE, &len);
    benchmark::DoNotOptimize(w);
    std::free(w);
  }
  state.SetLabel(KindName(static_cast<int>(state.range(0))));
  // Rates count the bytes of the input: UTF-8 bytes here, two bytes per unit in the benchmarks
  // that start from UTF-16. Decoding and encoding rates are therefore not on the same scale.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(in.size()));
}

void BM_IconvUtf8ToUtf16(benchmark::State& state) {
  const std::string& in = Utf8Input(static_cast<int>(state.range(0)));
  // Naming the byte order keeps iconv from writing a byte order mark. The descriptor is opened
  // once, outside the timing.
  iconv_t cd = iconv_open("UTF-16LE", "UTF-8");
  for (auto _ : state) {
    // Same shape of work as the library: a result buffer sized for the worst case.
    auto* out = static_cast<char*>(std::malloc(in.size() * 2 + 4));
    // iconv advances the pointers and counts down the sizes it is given, so all four are set again
    // in each pass. Its parameter is not const, hence the cast.
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out;
    // Two output bytes per input byte is the most that can occur: an ASCII byte becomes 2 bytes, a
    // three-byte Korean syllable also 2, a four-byte character 4.
    size_t dstLeft = in.size() * 2 + 4;
    iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    benchmark::DoNotOptimize(out);
    std::free(out);
  }
  iconv_close(cd);
  state.SetLabel(KindName(static_cast<int>(state.range(0))));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(in.size()));
}

void BM_QtFromUtf8(benchmark::State& state) {
  const std::string& in = Utf8Input(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // The string is destroyed at the end of each pass, so its release is timed too.
    QString w = QString::fromUtf8(in.data(), static_cast<qsizetype>(in.size()));
    benchmark::DoNotOptimize(w.constData());
  }
  state.SetLabel(KindName(static_cast<int>(state.range(0))));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(in.size()));
}

void BM_StrWideChar2UTF8(benchmark::State& state) {
  const std::u16string in = Utf16Input(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    int len = 0;
    char* s = StrWideChar2UTF8(in.data(), static_cast<int>(in.size()), &len, FALSE, 0);
    benchmark::DoNotOptimize(s);
    std::free(s);
  }
  state.SetLabel(KindName(static_cast<int>(state.range(0))));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(in.size() * 2));
}

void BM_IconvUtf16ToUtf8(benchmark::State& state) {
  const std::u16string in = Utf16Input(static_cast<int>(state.range(0)));
  iconv_t cd = iconv_open("UTF-8", "UTF-16LE");
  for (auto _ : state) {
    // At most three bytes per UTF-16 unit: a Korean syllable is one unit and three bytes, a
    // surrogate pair two units and four bytes. iconv lowers `room`, so it has to be computed again
    // each pass.
    size_t room = in.size() * 3 + 6;
    auto* out = static_cast<char*>(std::malloc(room));
    char* src = reinterpret_cast<char*>(const_cast<char16_t*>(in.data()));
    // iconv counts bytes, not units.
    size_t srcLeft = in.size() * 2;
    char* dst = out;
    iconv(cd, &src, &srcLeft, &dst, &room);
    benchmark::DoNotOptimize(out);
    std::free(out);
  }
  iconv_close(cd);
  state.SetLabel(KindName(static_cast<int>(state.range(0))));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(in.size() * 2));
}

void BM_QtToUtf8(benchmark::State& state) {
  const std::u16string in = Utf16Input(static_cast<int>(state.range(0)));
  // The copy into a QString is made once beforehand, leaving toUtf8 alone in the timing.
  const QString q = QString::fromUtf16(in.data(), static_cast<qsizetype>(in.size()));
  for (auto _ : state) {
    QByteArray s = q.toUtf8();
    benchmark::DoNotOptimize(s.constData());
  }
  state.SetLabel(KindName(static_cast<int>(state.range(0))));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(in.size() * 2));
}

// The codec alone, into a buffer kept between runs: no allocation, no copy
// into a block of the exact size.
void BM_DecodeUtf8Codec(benchmark::State& state) {
  const std::string& in = Utf8Input(static_cast<int>(state.range(0)));
  // One unit per input byte is enough for any text; ASCII uses all of it, Korean about a third or
  // a little more.
  std::u16string out(in.size(), u'\0');
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::DecodeUtf8(in.data(), in.size(), out.data()));
    // DoNotOptimize holds on to the returned value only; this makes the compiler treat the text
    // written to `out` as used as well.
    benchmark::ClobberMemory();
  }
  state.SetLabel(KindName(static_cast<int>(state.range(0))));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(in.size()));
}

void BM_EncodeUtf8Codec(benchmark::State& state) {
  const std::u16string in = Utf16Input(static_cast<int>(state.range(0)));
  // Room for the worst case of three bytes per unit, as in the iconv run.
  std::string out(in.size() * 3, '\0');
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::EncodeUtf8(in.data(), in.size(), out.data()));
    benchmark::ClobberMemory();
  }
  state.SetLabel(KindName(static_cast<int>(state.range(0))));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(in.size() * 2));
}

}  // namespace

// Both ends are included, so each benchmark runs for kinds 0, 1 and 2, which KindName turns into
// the label.
BENCHMARK(BM_DecodeUtf8Codec)->DenseRange(0, 2);
BENCHMARK(BM_EncodeUtf8Codec)->DenseRange(0, 2);
BENCHMARK(BM_StrUTF8toWideChar)->DenseRange(0, 2);
BENCHMARK(BM_QtFromUtf8)->DenseRange(0, 2);
BENCHMARK(BM_IconvUtf8ToUtf16)->DenseRange(0, 2);
BENCHMARK(BM_StrWideChar2UTF8)->DenseRange(0, 2);
BENCHMARK(BM_QtToUtf8)->DenseRange(0, 2);
BENCHMARK(BM_IconvUtf16ToUtf8)->DenseRange(0, 2);

BENCHMARK_MAIN();

#pragma once
// Writes small GIF files for the tests: every frame the full screen size, up
// to four colours, colour index 3 optionally transparent. The pixel codes are
// stored without compression (a clear code after every two codes keeps the
// code width at 3 bits), which every decoder reads.
#include <cstdint>
#include <string>
#include <vector>

namespace gif_test {

struct Rgb {
  uint8_t r, g, b;
};

class BitSink {
 public:
  void Put(unsigned code, int bits) {
    acc_ |= code << count_;
    count_ += bits;
    while (count_ >= 8) {
      bytes_.push_back(static_cast<uint8_t>(acc_ & 0xFF));
      acc_ >>= 8;
      count_ -= 8;
    }
  }
  std::vector<uint8_t> Finish() {
    if (count_ > 0) bytes_.push_back(static_cast<uint8_t>(acc_ & 0xFF));
    return bytes_;
  }

 private:
  unsigned acc_ = 0;
  int count_ = 0;
  std::vector<uint8_t> bytes_;
};

// frames[i] holds width * height colour indexes (0..3), rows top to bottom.
inline std::string MakeGif(int width, int height, const Rgb (&palette)[4],
                           const std::vector<std::vector<uint8_t>>& frames, bool transparent3 = false) {
  std::string out = "GIF89a";
  auto u16 = [&](int v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
  };
  u16(width);
  u16(height);
  out.push_back(static_cast<char>(0x81));  // global table of 4 entries
  out.push_back(0);
  out.push_back(0);
  for (const Rgb& c : palette) {
    out.push_back(static_cast<char>(c.r));
    out.push_back(static_cast<char>(c.g));
    out.push_back(static_cast<char>(c.b));
  }
  if (frames.size() > 1) {  // loop forever
    out += std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
  }
  for (const auto& px : frames) {
    out += "\x21\xF9\x04";
    out.push_back(static_cast<char>(transparent3 ? 0x05 : 0x04));  // dispose to background, transparency
    u16(10);
    out.push_back(3);
    out.push_back(0);
    out.push_back(0x2C);
    u16(0);
    u16(0);
    u16(width);
    u16(height);
    out.push_back(0);
    out.push_back(2);  // minimum code size
    BitSink sink;
    for (size_t i = 0; i < px.size(); ++i) {
      if (i % 2 == 0) sink.Put(4, 3);  // clear
      sink.Put(px[i], 3);
    }
    sink.Put(5, 3);  // end of information
    const std::vector<uint8_t> data = sink.Finish();
    for (size_t at = 0; at < data.size(); at += 255) {
      const size_t n = std::min<size_t>(255, data.size() - at);
      out.push_back(static_cast<char>(n));
      out.append(reinterpret_cast<const char*>(data.data() + at), n);
    }
    out.push_back(0);
  }
  out.push_back(0x3B);
  return out;
}

}  // namespace gif_test

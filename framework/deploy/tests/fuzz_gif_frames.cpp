// The GIF frame reader on arbitrary bytes: it either refuses them or hands
// out whole frames whose every pixel can be read.
#include <cstddef>
#include <cstdint>

#include "android_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint32_t sum = 0;
  const int frames = GfxReadGifFrames(
      data, size,
      [&](const gif_frame_s& f) {
        if (f.width <= 0 || f.height <= 0 || f.index >= f.count) __builtin_trap();
        const size_t n = static_cast<size_t>(f.width) * static_cast<size_t>(f.height);
        for (size_t i = 0; i < n; ++i) sum += f.pixels[i];
        return true;
      },
      1u << 16);
  if (frames == 0) __builtin_trap();  // a GIF that decodes has a frame
  return static_cast<int>(sum & 0);
}

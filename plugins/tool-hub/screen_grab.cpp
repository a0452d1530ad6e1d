// Screen copies written as 24-bit BMP files.
#include "screen_grab.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/fs/path.h"
#include "platform/ui/shell.h"

namespace siltra {

namespace {

void Put16(std::vector<uint8_t>& out, size_t at, uint16_t v) {
  out[at] = static_cast<uint8_t>(v);
  out[at + 1] = static_cast<uint8_t>(v >> 8);
}
void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

int CaptureScreenToBmpFile(const std::u16string& path, int x, int y, int width, int height) {
  if (path.empty() || width <= 0 || height <= 0) return 0;
  std::vector<uint8_t> bgr;
  int stride = 0;
  const RECT rect{x, y, x + width, y + height};
  if (!platform::ui::GrabScreenRect(rect, &bgr, &stride)) return 0;
  // Rows of a BMP are padded to four bytes and stored bottom-up.
  const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
  const uint32_t pixelBytes = rowBytes * static_cast<uint32_t>(height);
  std::vector<uint8_t> file(54 + static_cast<size_t>(pixelBytes), 0);
  file[0] = 'B';
  file[1] = 'M';
  Put32(file, 2, 54 + pixelBytes);
  Put32(file, 10, 54);
  Put32(file, 14, 40);
  Put32(file, 18, static_cast<uint32_t>(width));
  Put32(file, 22, static_cast<uint32_t>(height));
  Put16(file, 26, 1);
  Put16(file, 28, 24);
  Put32(file, 34, pixelBytes);
  Put32(file, 38, 3780);  // 96 dots an inch
  Put32(file, 42, 3780);
  for (int row = 0; row < height; ++row) {
    const uint8_t* src = bgr.data() + static_cast<size_t>(row) * static_cast<size_t>(stride);
    uint8_t* dst = file.data() + 54 + static_cast<size_t>(height - 1 - row) * rowBytes;
    std::copy(src, src + static_cast<size_t>(width) * 3, dst);
  }
  const std::string native = platform::NativePath(path);
  if (native.empty()) return 0;
  FILE* f = std::fopen(native.c_str(), "wb");
  if (!f) return 0;
  const bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
  const bool closed = std::fclose(f) == 0;
  if (!ok || !closed) {
    std::remove(native.c_str());
    return 0;
  }
  return 1;
}

}  // namespace siltra

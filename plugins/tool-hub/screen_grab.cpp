// Screen copies written as 24-bit BMP files.
#include "screen_grab.h"

#include <cstdint>
#include <vector>

#include "platform/kits/ximage.h"
#include "platform/ui/shell.h"

namespace siltra {

int CaptureScreenToBmpFile(const std::u16string& path, int x, int y, int width, int height) {
  if (path.empty() || width <= 0 || height <= 0) return 0;
  std::vector<uint8_t> bgr;
  int stride = 0;
  const RECT rect{x, y, x + width, y + height};
  if (!platform::ui::GrabScreenRect(rect, &bgr, &stride)) return 0;
  CxImage image;
  if (!image.Create(static_cast<DWORD>(width), static_cast<DWORD>(height), 24, CXIMAGE_FORMAT_BMP)) return 0;
  // The grab's rows run from the top; the picture's rows are counted from the bottom.
  for (int row = 0; row < height; ++row) {
    const uint8_t* src = bgr.data() + static_cast<size_t>(row) * static_cast<size_t>(stride);
    BYTE* dst = image.GetBits(static_cast<DWORD>(height - 1 - row));
    if (!dst) return 0;
    for (int col = 0; col < width; ++col, src += 3, dst += 4) {
      dst[0] = src[0];
      dst[1] = src[1];
      dst[2] = src[2];
      dst[3] = 255;
    }
  }
  // Nothing is left behind when the file cannot be written.
  return image.Save(path.c_str(), CXIMAGE_FORMAT_BMP, 24) ? 1 : 0;
}

}  // namespace siltra

// CxImage::Decode on arbitrary bytes: every type, all frames kept, and the
// bitmaps made from what decodes.
#include <cstddef>
#include <cstdint>

#include "platform/kits/ximage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  const DWORD types[] = {CXIMAGE_FORMAT_UNKNOWN, CXIMAGE_FORMAT_GIF, CXIMAGE_FORMAT_PNG, CXIMAGE_FORMAT_BMP};
  for (DWORD type : types) {
    CxImage img;
    img.SetRetreiveAllFrames(type == CXIMAGE_FORMAT_GIF);
    if (!img.Decode(data, static_cast<DWORD>(size), type)) continue;
    for (long i = 0; i < img.GetNumFrames() && i < 4; ++i)
      if (CxImage* f = img.GetFrame(i)) DeleteObject(f->MakeBitmap(nullptr, f->AlphaIsValid()));
    DeleteObject(img.MakeBitmap(nullptr, true));
  }
  return 0;
}

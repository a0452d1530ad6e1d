// The nine-patch reader on arbitrary picture bytes: every piece mode, with
// and without the crop, and the framing writers on what it read.
#include <cstddef>
#include <cstdint>

#include "platform/kits/ximage.h"
#include "ui_nine_patch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 18)) return 0;
  CxImage img;
  if (!img.Decode(data, static_cast<DWORD>(size), CXIMAGE_FORMAT_UNKNOWN)) return 0;
  if (img.GetWidth() * img.GetHeight() > (1u << 20)) return 0;
  for (int mode : {0, 1, 9}) {
    CxImage inner, pieces[9];
    StartEnd_t hs, vs;
    RECT content;
    BYTE hb = 0, vb = 0;
    int w = 0, h = 0;
    const int ok = GfxImageParse9PatchInfo2(&img, &inner, pieces, mode, &hs, &vs, &content, &hb, &vb, 1, &w, &h);
    if (ok) {
      CxImage framed;
      GfxPng9ImageFrame(&inner, &content, hb, vb, &framed);
      GfxImageMake9PatchFrame(&inner, &content, 3, 1, &framed);
    }
  }
  RECT stretch;
  GfxImageParse9PatchInfo(&img, nullptr, nullptr, &stretch, nullptr, nullptr, nullptr);
  return 0;
}

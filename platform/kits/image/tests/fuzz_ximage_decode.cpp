// CxImage::Decode on arbitrary bytes: every type, all frames kept, and the
// bitmaps made from what decodes; the same bytes as a dump (UnDump) and as a
// packed DIB in a memory block (CreateFromHANDLE).
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/kits/ximage.h"
#include "platform/sys/globalmem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  const DWORD types[] = {CXIMAGE_FORMAT_UNKNOWN, CXIMAGE_FORMAT_GIF, CXIMAGE_FORMAT_PNG, CXIMAGE_FORMAT_BMP,
                         CXIMAGE_FORMAT_ICO};
  for (DWORD type : types) {
    CxImage img;
    img.SetRetreiveAllFrames(type == CXIMAGE_FORMAT_GIF || type == CXIMAGE_FORMAT_ICO);
    if (!img.Decode(data, static_cast<DWORD>(size), type)) continue;
    for (long i = 0; i < img.GetNumFrames() && i < 4; ++i)
      if (CxImage* f = img.GetFrame(i)) DeleteObject(f->MakeBitmap(nullptr, f->AlphaIsValid()));
    DeleteObject(img.MakeBitmap(nullptr, true));
  }
  CxImage dump;
  if (dump.UnDump(data, static_cast<DWORD>(size))) DeleteObject(dump.MakeBitmap(nullptr, true));
  if (size > 0) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (block) {
      std::memcpy(GlobalLock(block), data, size);
      GlobalUnlock(block);
      CxImage dib;
      if (dib.CreateFromHANDLE(block)) DeleteObject(dib.MakeBitmap(nullptr, true));
      GlobalFree(block);
    }
  }
  return 0;
}

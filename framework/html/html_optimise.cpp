// The optimiser step of the image conversions: the picture optimiser of the
// UI resource tools, run on the written image.
#include <string>

#include "html_print_internal.h"
#include "platform/kits/ximage.h"
#include "ui_image_optimize.h"

namespace kv_html {

void OptimiseImage(const TCHAR* imagePath, const TCHAR* mergeImage, bool keepOriginal, bool wideOutputName) {
  if (!imagePath || !*imagePath) return;
  CxImage merge;
  const bool haveMerge = mergeImage && *mergeImage && merge.Load(mergeImage, CxImage::TypeFromName(mergeImage));
  // The optimiser writes outFolder\outputName with the image's own folder,
  // so the output name is the image's file name: the optimised picture
  // replaces the written one.
  std::u16string name(imagePath);
  const size_t sep = name.find_last_of(u"\\/");
  if (sep != std::u16string::npos) name.erase(0, sep + 1);
  GfxImageOptimizeByFilePath(nullptr, imagePath, nullptr, nullptr, 0, nullptr, 0, 0xFFFFFF, 16, 0, nullptr, nullptr,
                             wideOutputName ? name.c_str() : nullptr, 0, 24, 0, haveMerge ? &merge : nullptr, nullptr,
                             keepOriginal ? u".org" : nullptr, 0, 0, nullptr, 0, 256);
}

}  // namespace kv_html

// The optimiser step of the image conversions. The optimiser of the UI
// resource tools is an export of this library (GfxImageOptimizeByFilePath);
// it is found by name, so this step runs wherever the optimiser is built in.
#include <cstdio>
#include <string>

#include "html_print_internal.h"
#include "platform/kits/ximage.h"
#include "platform/sys/module.h"

struct ui_res_info_s;
struct tagFSIZE;

namespace {

using OptimiseFn = int (*)(ui_res_info_s* ctrl, LPCWSTR imageFile, FILE* log, LPWSTR outFolder, int imageType,
                           CxImage* background, int, DWORD colour, BYTE flags, int, LPCWSTR, tagFSIZE*,
                           LPCWSTR outputName, int, BYTE bitDepth, int, CxImage* merge, RECT*, LPCWSTR backupSuffix,
                           int, int, LPCWSTR, int, int);

OptimiseFn Optimiser() {
  static const OptimiseFn fn = reinterpret_cast<OptimiseFn>(GetProcAddress(
      platform::ModuleFromAddress(reinterpret_cast<const void*>(&kv_html::OptimiseImage)), "GfxImageOptimizeByFilePath"));
  return fn;
}

}  // namespace

namespace kv_html {

bool OptimiserAvailable() { return Optimiser() != nullptr; }

void OptimiseImage(const TCHAR* imagePath, const TCHAR* mergeImage, bool keepOriginal, bool wideOutputName) {
  const OptimiseFn optimise = Optimiser();
  if (!optimise || !imagePath || !*imagePath) return;
  CxImage merge;
  const bool haveMerge = mergeImage && *mergeImage && merge.Load(mergeImage, CxImage::TypeFromName(mergeImage));
  // The optimiser writes outFolder\outputName with the folder of the image
  // itself, so the output name is the image's own file name: the optimised
  // picture replaces the written one.
  std::u16string name(imagePath);
  const size_t sep = name.find_last_of(u"\\/");
  if (sep != std::u16string::npos) name.erase(0, sep + 1);
  optimise(nullptr, imagePath, nullptr, nullptr, 0, nullptr, 0, 0xFFFFFF, 16, 0, nullptr, nullptr,
           wideOutputName ? name.c_str() : nullptr, 0, 24, 0, haveMerge ? &merge : nullptr, nullptr,
           keepOriginal ? u".org" : nullptr, 0, 0, nullptr, 0, 256);
}

}  // namespace kv_html

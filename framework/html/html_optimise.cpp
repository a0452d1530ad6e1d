// The optimiser step of the image conversions: the written image is put over
// white and written again at 24 bits in place, its unoptimised form kept as
// "<name>.org.<ext>" when asked.
//
// The conversions' call of the UI resource optimiser passes no size ratio, and
// that optimiser saves nothing without one; the flattening the conversions
// promise is therefore done here, on the written file itself.
#include <filesystem>
#include <string>
#include <system_error>

#include "html_print_internal.h"
#include "platform/fs/path.h"
#include "platform/kits/ximage.h"

namespace kv_html {

void OptimiseImage(const TCHAR* imagePath, const TCHAR*, bool keepOriginal, bool) {
  namespace fs = std::filesystem;
  if (!imagePath || !*imagePath) return;
  const std::u16string source(imagePath);
  CxImage image;
  if (!image.Load(imagePath, CxImage::TypeFromName(imagePath))) return;
  const fs::path sourcePath(platform::ResolveExisting(platform::NativePath(source)));
  std::error_code ec;
  if (keepOriginal) {
    const std::string base = sourcePath.filename().string();
    const size_t dot = base.find_last_of('.');
    const std::string backup =
        dot == std::string::npos || dot == 0 ? base + ".org" : base.substr(0, dot) + ".org" + base.substr(dot);
    const fs::path backupPath = sourcePath.parent_path() / backup;
    if (!fs::exists(backupPath, ec) && !fs::copy_file(sourcePath, backupPath, ec)) return;
  }
  if (image.AlphaIsValid()) image.AlphaStrip(0xFFFFFF);
  DWORD type = CxImage::TypeFromName(imagePath);
  if (type == CXIMAGE_FORMAT_UNKNOWN) type = image.GetType();
  image.Save(imagePath, type, 24);
}

}  // namespace kv_html

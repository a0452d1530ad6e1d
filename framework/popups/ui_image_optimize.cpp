// The picture optimiser: load, flatten on the colour, write at the bit depth,
// keep the original as a backup.
#include "ui_image_optimize.h"

#include <QString>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/fs/path.h"
#include "platform/kits/ximage.h"

namespace {

namespace fs = std::filesystem;

// The last '\' or '/' of a path in the system's form; npos when none.
size_t LastSeparator(const std::u16string& p) {
  const size_t a = p.find_last_of(u"\\/");
  return a;
}

}  // namespace

int GfxImageOptimizeByFilePath(ui_res_info_s*, LPCWSTR imageFile, FILE* log, LPWSTR outFolder, int imageType,
                               CxImage*, int, DWORD colour, BYTE, int, LPCWSTR, tagFSIZE*, LPCWSTR outputName, int,
                               BYTE bitDepth, int, CxImage*, RECT*, LPCWSTR backupSuffix, int, int, LPCWSTR, int,
                               int) {
  try {
    if (!imageFile || !*imageFile) return -1;
    const std::u16string source(imageFile);
    const fs::path sourcePath(platform::ResolveExisting(platform::NativePath(source)));
    std::error_code ec;
    if (!fs::is_regular_file(sourcePath, ec)) return -1;
    const DWORD type = imageType >= 1 ? static_cast<DWORD>(imageType) : CxImage::TypeFromName(imageFile);
    CxImage image;
    if (!image.Load(imageFile, type)) return -1;

    if (image.AlphaIsValid()) image.AlphaStrip(colour & 0x00FFFFFF);
    const WORD depth = bitDepth == 1 || bitDepth == 8 || bitDepth == 24 || bitDepth == 32 ? bitDepth : 0;

    const size_t sep = LastSeparator(source);
    const std::u16string folder = outFolder && *outFolder ? std::u16string(outFolder)
                                  : sep == std::u16string::npos ? std::u16string()
                                                                : source.substr(0, sep);
    const std::u16string name =
        outputName && *outputName ? std::u16string(outputName)
                                  : (sep == std::u16string::npos ? source : source.substr(sep + 1));
    std::u16string target = folder;
    if (!target.empty() && target.back() != u'\\' && target.back() != u'/') target += u'\\';
    target += name;
    DWORD saveType = CxImage::TypeFromName(target.c_str());
    if (saveType == CXIMAGE_FORMAT_UNKNOWN) saveType = image.GetType();

    if (backupSuffix && *backupSuffix) {
      const std::u16string base = sep == std::u16string::npos ? source : source.substr(sep + 1);
      const size_t dot = base.find_last_of(u'.');
      const std::u16string backupName = dot == std::u16string::npos || dot == 0
                                            ? base + backupSuffix
                                            : base.substr(0, dot) + backupSuffix + base.substr(dot);
      const fs::path backup = sourcePath.parent_path() / fs::path(QString::fromStdU16String(backupName).toStdString());
      if (!fs::exists(backup, ec) && !fs::copy_file(sourcePath, backup, ec)) return 0;
    }
    if (!image.Save(target.c_str(), saveType, depth)) return 0;
    if (log) {
      const std::string line = QString::fromStdU16String(source).toStdString() + " -> " +
                               QString::fromStdU16String(target).toStdString() + " (" +
                               std::to_string(depth ? depth : image.GetBpp()) + " bits)\n";
      std::fputs(line.c_str(), log);
    }
    return 1;
  } catch (...) {
    return 0;
  }
}

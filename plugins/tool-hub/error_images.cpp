// The capture and error image names, and the bound on the error folder.
#include "error_images.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace siltra {

std::string CaptureImageName(int id) { return "capture_" + std::to_string(id) + ".bmp"; }

std::string ErrorImageName(int id, int cycle, const std::string& stamp) {
  return "capture_" + std::to_string(id) + "_" + std::to_string(cycle) + "_" + stamp + ".bmp";
}

namespace {

bool IsCaptureImageName(const std::string& name) {
  static const std::string kHead = "capture_", kTail = ".bmp";
  return name.size() >= kHead.size() + kTail.size() && name.compare(0, kHead.size(), kHead) == 0 &&
         name.compare(name.size() - kTail.size(), kTail.size(), kTail) == 0;
}

struct image_file_s {
  fs::file_time_type mtime;
  std::string name;
  fs::path path;
};

}  // namespace

size_t PruneErrorImages(const std::string& folderNative, size_t maxImages) {
  std::error_code ec;
  std::vector<image_file_s> files;
  fs::directory_iterator it(fs::path(folderNative), ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code fec;
    const fs::file_status st = it->symlink_status(fec);
    if (fec || !fs::is_regular_file(st)) continue;
    std::string name = it->path().filename().string();
    if (!IsCaptureImageName(name)) continue;
    const fs::file_time_type mtime = it->last_write_time(fec);
    if (fec) continue;
    files.push_back({mtime, std::move(name), it->path()});
  }
  if (files.size() <= maxImages) return 0;
  const size_t excess = files.size() - maxImages;
  std::partial_sort(files.begin(), files.begin() + static_cast<std::ptrdiff_t>(excess), files.end(),
                    [](const image_file_s& a, const image_file_s& b) {
                      return a.mtime != b.mtime ? a.mtime < b.mtime : a.name < b.name;
                    });
  size_t removed = 0;
  for (size_t i = 0; i < excess; ++i) {
    std::error_code rec;
    if (fs::remove(files[i].path, rec)) ++removed;
  }
  return removed;
}

}  // namespace siltra

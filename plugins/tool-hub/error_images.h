#pragma once
// Images of failed checks kept in the error folder.
#include <cstddef>
#include <string>

namespace siltra {

inline constexpr int kErrorImagesDefaultMax = 1000;

// ---- ocrengine (error_images.cpp)
// "capture_%d.bmp" of the capture folder and "capture_%d_%d_%s.bmp" (window
// id, cycle, stamp) of the error folder.
std::string CaptureImageName(int id);
std::string ErrorImageName(int id, int cycle, const std::string& stamp);
// Removes the oldest "capture_*.bmp" files of `folderNative` (by modification
// time, then name) until at most `maxImages` remain; the number removed.
size_t PruneErrorImages(const std::string& folderNative, size_t maxImages);

}  // namespace siltra

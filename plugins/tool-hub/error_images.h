#pragma once
// Images of failed checks kept in the error folder, and the capture file of
// an area. Window-free; folders are native paths.
#include <cstddef>
#include <string>

namespace siltra {

// The error folder holds at most this many images unless the setting says
// otherwise (OCR_CAPTURE_m_nErrorImageMax).
inline constexpr int kErrorImagesDefaultMax = 1000;

// ---- ocrengine (error_images.cpp)
// "capture_%d.bmp" of the capture folder and "capture_%d_%d_%s.bmp" (window
// id, cycle, stamp) of the error folder; the recognise button of a row uses
// cycle -1 and an empty stamp ("capture_4001_-1_.bmp").
std::string CaptureImageName(int id);
std::string ErrorImageName(int id, int cycle, const std::string& stamp);
// Removes the oldest "capture_*.bmp" files of `folderNative` (by modification
// time, then name) until at most `maxImages` remain; the number removed.
// Only regular files count (no folders, no links); a folder that cannot be
// read removes nothing.
size_t PruneErrorImages(const std::string& folderNative, size_t maxImages);

}  // namespace siltra

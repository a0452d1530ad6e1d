#pragma once
// What the optimiser's sources share: pixel access by rows from the top, the
// editor's file replacement, paths and the formatted text of the source lines.
#include <string>

#include "platform/base/format.h"
#include "platform/base/types.h"
#include "platform/kits/ximage.h"

namespace kv_imgopt {

// The pixel at column x, row `top` counted from the top (GetPixelColor's rows).
inline RGBQUAD PixelFromTop(const CxImage& image, long x, long top) { return image.GetPixelColor(x, top); }
// The pixel at column x of library row `row`, counted from the bottom (GetBits' rows).
inline RGBQUAD PixelLibrary(const CxImage& image, long x, long row) {
  return image.GetPixelColor(x, static_cast<long>(image.GetHeight()) - 1 - row);
}
inline bool SameColour(const RGBQUAD& a, const RGBQUAD& b) {
  return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue &&
         a.rgbReserved == b.rgbReserved;
}

// Saves through "<path>.new", which then takes the target's name, and keeps
// an existing target as "<path>.bak" (an older one replaced only once the new
// file is in place). False when the image could not be written or put in
// place; the target and the older backup are then as they were.
bool SaveReplacing(const CxImage& image, const std::u16string& path, DWORD type);

// Whether a regular file exists at the system-form path.
bool FileExists(const std::u16string& path);
// Creates the folders of a system-form folder path; true when it exists then.
bool MakeFolders(const std::u16string& folder);
// The folder of a path, with its trailing '\' or '/' ("" without one).
std::u16string FolderOf(const std::u16string& path);
// The extension after the last '.' of the file name ("" without one).
std::u16string ExtensionOf(const std::u16string& path);
// The path with its extension replaced (added when it has none); `ext` has no dot.
std::u16string WithExtension(const std::u16string& path, const std::u16string& ext);
std::u16string Lower(const std::u16string& text);
std::u16string Replace(std::u16string text, char16_t from, char16_t to);

// A printf text of the system's engine as a UTF-16 string.
template <typename... Args>
std::u16string Text(const char16_t* format, const Args&... args) {
  return platform::StrFormatT(format, args...);
}

// Sends a text to the process-wide image work callback.
void Report(const std::u16string& text, int a, int b);

}  // namespace kv_imgopt

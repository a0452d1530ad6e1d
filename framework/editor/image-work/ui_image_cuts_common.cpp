// Path and picture helpers of the control image cuts.
#include <cmath>

#include "file_checks.h"
#include "str_geometry.h"
#include "ui_image_cuts_internal.h"

namespace kv_cuts {

u16 Backslashed(u16 path) {
  for (char16_t& c : path)
    if (c == u'/') c = u'\\';
  return path;
}

u16 WithSeparator(u16 folder) {
  if (!folder.empty() && folder.back() != u'\\' && folder.back() != u'/') folder += u'\\';
  return folder;
}

bool IsAbsolutePath(const u16& path) {
  if (path.empty()) return false;
  if (path[0] == u'\\' || path[0] == u'/') return true;
  return path.size() > 1 && path[1] == u':';
}

bool IsContainedRelative(const u16& path) {
  if (path.empty() || IsAbsolutePath(path)) return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find_first_of(u"\\/", start);
    if (end == u16::npos) end = path.size();
    if (path.compare(start, end - start, u"..") == 0) return false;
    start = end + 1;
  }
  return true;
}

u16 ReplaceFromLastDot(const u16& path, const u16& suffix) {
  const size_t slash = path.find_last_of(u"\\/");
  const size_t dot = path.rfind(u'.');
  if (dot == u16::npos || (slash != u16::npos && dot < slash)) return path + suffix;
  return path.substr(0, dot) + suffix;
}

u16 ReplaceStarPart(const u16& path, const u16& text) {
  const size_t star = path.find(u'*');
  return star == u16::npos ? path : path.substr(0, star) + text;
}

u16 FolderOf(const u16& path) {
  const size_t slash = path.find_last_of(u"\\/");
  return slash == u16::npos ? u16() : path.substr(0, slash + 1);
}

bool FileExists(const u16& path) { return !path.empty() && FILEEXISTS_W(path.c_str()) != 0; }

u16 FindStateSheet(const u16& source, char16_t letter) {
  for (const char16_t* form : {u"_ui_ctrls_", u"_fullscreen_", u""}) {
    const u16 sheet = ReplaceFromLastDot(source, u16(form) + letter + u".png");
    if (FileExists(sheet)) return sheet;
  }
  return u16();
}

bool CropPiece(const CxImage& image, const RECT& rect, CxImage* out) {
  if (!image.IsValid() || rect.right <= rect.left || rect.bottom <= rect.top) return false;
  CxImage source(image);
  return source.Crop(rect, out);
}

CxImage DrawnOver(const CxImage& base, const CxImage& top, long x, long y) {
  CxImage result(base);
  result.Mix2(top, OpBlendAlpha, x, y);
  return result;
}

bool RatioResizes(const tagFSIZE* ratio) {
  if (!ratio || ratio->cx <= 0 || ratio->cy <= 0) return false;
  return std::fabs(ratio->cx - 1.0) >= 1e-4 || std::fabs(ratio->cy - 1.0) >= 1e-4;
}

}  // namespace kv_cuts

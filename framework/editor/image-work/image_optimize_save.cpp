// The optimiser's shared pieces: the process-wide progress callback, file
// replacement, the ratio-aware saver and the folder resizer.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "image_optimize_internal.h"
#include "platform/fs/copy.h"
#include "platform/fs/find.h"
#include "platform/fs/path.h"
#include "rel_path.h"
#include "ui_image_optimize.h"
#include "ui_res_records.h"

namespace {

namespace fs = std::filesystem;

// The callback and its contexts: one setting for the whole process, read by
// worker threads of the code generators while the UI thread may replace it.
struct ImageWorkCallback {
  // Held for all three fields together, so a reader cannot pair a new function with an old
  // context.
  std::mutex lock;
  void* context1 = nullptr;
  void* context2 = nullptr;
  callbackdef_image_work function = nullptr;
};
ImageWorkCallback& Callback() {
  // A local static is built on the first call, and the language makes that safe between threads,
  // so the callback can be set or used during static initialisation too.
  static ImageWorkCallback c;
  return c;
}

fs::path Native(const std::u16string& path) { return fs::path(platform::NativePath(path)); }

// The difference from 1 below which a ratio value counts as no scaling.
constexpr double kRatioMargin = 0.0001;

// Only -1 asks for a decision; other values pass through unchanged. One axis off by the margin is
// enough: 1.5 by 1.0 gives 1, while 1.00005 by 1.0 gives 0.
int DecideResize(const tagFSIZE* ratio, int resize) {
  if (resize != -1 || !ratio) return resize;
  if (ratio->cx > 0 && ratio->cy > 0) {
    return std::fabs(ratio->cx - 1.0) >= kRatioMargin || std::fabs(ratio->cy - 1.0) >= kRatioMargin ? 1 : 0;
  }
  // A factor of zero or less leaves the question open, and since scaling needs exactly 1, nothing
  // is scaled.
  return -1;
}

// Overwrites the outermost pixels in place, so the size does not change. Callers that must keep
// their image pass a copy.
void DrawFrame(CxImage& image, COLORREF colour) {
  const long w = static_cast<long>(image.GetWidth()), h = static_cast<long>(image.GetHeight());
  RGBQUAD c{};
  c.rgbRed = GetRValue(colour);
  c.rgbGreen = GetGValue(colour);
  c.rgbBlue = GetBValue(colour);
  // Full alpha keeps the frame visible along transparent edges.
  c.rgbReserved = 255;
  for (long x = 0; x < w; ++x) {
    image.SetPixelColor(x, 0, c);
    image.SetPixelColor(x, h - 1, c);
  }
  for (long y = 0; y < h; ++y) {
    image.SetPixelColor(0, y, c);
    image.SetPixelColor(w - 1, y, c);
  }
}

}  // namespace

namespace kv_imgopt {

bool SaveReplacing(const CxImage& image, const std::u16string& path, DWORD type) {
  if (path.empty()) return false;
  const std::u16string fresh = path + u".new";
  // The image goes to the side file first, so a failed write returns before the target has been
  // touched.
  if (!image.Save(fresh.c_str(), type)) return false;
  if (!platform::ReplaceFileKeepingBackup(fresh, path, path + u".bak")) {
    std::error_code ec;
    // Removes the side file that was not put in place. The error code keeps a failed clean-up from
    // throwing; the result is false either way.
    fs::remove(Native(fresh), ec);
    return false;
  }
  return true;
}

bool FileExists(const std::u16string& path) {
  std::error_code ec;
  // The error code form makes a path that cannot be examined count as no file instead of throwing.
  return !path.empty() && fs::is_regular_file(fs::path(platform::ResolveExisting(platform::NativePath(path))), ec);
}

bool MakeFolders(const std::u16string& folder) {
  // FolderOf gives "" for a bare file name, which needs no folder, so this counts as success.
  if (folder.empty()) return true;
  std::error_code ec;
  const fs::path p = Native(folder);
  fs::create_directories(p, ec);
  // The folder itself is asked, because create_directories also returns false when the folder was
  // already there.
  return fs::is_directory(p, ec);
}

std::u16string FolderOf(const std::u16string& path) {
  const size_t sep = path.find_last_of(u"\\/");
  return sep == std::u16string::npos ? std::u16string() : path.substr(0, sep + 1);
}

std::u16string ExtensionOf(const std::u16string& path) {
  const size_t sep = path.find_last_of(u"\\/");
  const size_t dot = path.find_last_of(u'.');
  // A dot before the last separator belongs to a folder name: "a.b\name" has no extension, while
  // "a.b\name.png" gives "png".
  if (dot == std::u16string::npos || (sep != std::u16string::npos && dot < sep)) return std::u16string();
  return path.substr(dot + 1);
}

std::u16string WithExtension(const std::u16string& path, const std::u16string& ext) {
  const size_t sep = path.find_last_of(u"\\/");
  const size_t dot = path.find_last_of(u'.');
  // The same folder rule holds here, so "a.b\name" with "png" becomes "a.b\name.png" and is not
  // cut at the folder's dot.
  const std::u16string stem =
      dot == std::u16string::npos || (sep != std::u16string::npos && dot < sep) ? path : path.substr(0, dot);
  return stem + u"." + ext;
}

std::u16string Lower(const std::u16string& text) {
  std::u16string out(text);
  for (char16_t& c : out) {
    // Only ASCII letters change, so the result does not depend on the locale.
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return out;
}

std::u16string Replace(std::u16string text, char16_t from, char16_t to) {
  std::replace(text.begin(), text.end(), from, to);
  return text;
}

void Report(const std::u16string& text, int a, int b) { GfxImageWorkReport(text.c_str(), a, b); }

}  // namespace kv_imgopt

// Returns the callback just set, not the one before it. Null turns the reports off.
callbackdef_image_work GfxImageWorkSetCallbackPtr(void* context1, void* context2, callbackdef_image_work callback) {
  ImageWorkCallback& c = Callback();
  std::lock_guard<std::mutex> hold(c.lock);
  c.context1 = context1;
  c.context2 = context2;
  c.function = callback;
  return callback;
}

void GfxImageWorkReport(const TCHAR* text, int a, int b) {
  ImageWorkCallback& c = Callback();
  callbackdef_image_work function;
  void* context;
  {
    // The pointers are copied under the lock and the call is made after its release, so a callback
    // may report or set a new callback itself without locking the mutex twice. It also means that
    // a call already under way can reach the old function after a replacement, so the old context
    // must outlive it.
    std::lock_guard<std::mutex> hold(c.lock);
    function = c.function;
    context = c.context1;
  }
  if (!function || !text) return;
  // Counts the characters without the terminator, since the callback gets the length beside the
  // text.
  int length = 0;
  while (text[length]) ++length;
  function(context, text, length, nullptr, a, b);
}

namespace kv_imgopt {

// The saver with what the optimiser needs to know besides the result: whether
// the saved file was the scaled copy.
int SaveWithRatio(ui_res_info_s* ctrl, CxImage* image, tagFSIZE* ratio, LPCTSTR path, int type, int resize,
                  int* decided, BOOL frame, COLORREF frameColour, bool* scaled) {
  // Both outputs are set before the checks, so they hold defined values even when 0 is returned.
  if (scaled) *scaled = false;
  resize = DecideResize(ratio, resize);
  if (decided) *decided = resize;
  // A ratio is required even if no scaling follows.
  if (!image || !image->IsValid() || !ratio || !path || !*path) return 0;
  const DWORD saveType = type == CXIMAGE_FORMAT_BMP ? CXIMAGE_FORMAT_BMP
                         : type > 0                 ? static_cast<DWORD>(type)
                                                    : CXIMAGE_FORMAT_PNG;
  // The colour 0xFFFFFFFF switches the frame off even when one was asked for.
  const bool framed = frame && frameColour != 0xFFFFFFFF;
  const double newW = image->GetWidth() * ratio->cx, newH = image->GetHeight() * ratio->cy;
  if (resize == 1 && ratio->cx > 0 && ratio->cy > 0) {
    CxImage copy;
    // Sizes are cut, not rounded: 33 * 1.5 = 49.5 gives 49. A result of 0 on either axis skips
    // scaling, and the image is then saved at its own size.
    const long w = static_cast<long>(newW), h = static_cast<long>(newH);
    if (w > 0 && h > 0 && image->Resample2(w, h, IM_BICUBIC2, OM_REPEAT, &copy)) {
      // The control follows the scaled image. Its size takes the cut pixel values, so it matches
      // the copy exactly.
      if (ctrl) {
        ctrl->pos_orig.x = static_cast<LONG>(ctrl->pos_orig.x * ratio->cx);
        ctrl->pos_orig.y = static_cast<LONG>(ctrl->pos_orig.y * ratio->cy);
        ctrl->size_orig.cx = w;
        ctrl->size_orig.cy = h;
      }
      // Drawn after scaling, so the frame stays one pixel wide and is not blurred.
      if (framed) DrawFrame(copy, frameColour);
      if (SaveReplacing(copy, path, saveType)) {
        if (scaled) *scaled = true;
        return 1;
      }
    }
  }
  if (framed) {
    // The frame goes on a copy, so the caller's image stays unframed.
    CxImage copy(*image);
    DrawFrame(copy, frameColour);
    return SaveReplacing(copy, path, saveType) ? 1 : 0;
  }
  return SaveReplacing(*image, path, saveType) ? 1 : 0;
}

}  // namespace kv_imgopt

int GfxImageSaveWithResizeRatio(ui_res_info_s* ctrl, CxImage* image, tagFSIZE* ratio, LPCTSTR path, int type,
                                int resize, int* decided, BOOL frame, COLORREF frameColour) {
  try {
    return kv_imgopt::SaveWithRatio(ctrl, image, ratio, path, type, resize, decided, frame, frameColour, nullptr);
  } catch (...) {
    return 0;
  }
}

// Returns the number of images that loaded; one whose save failed is still counted, and its report
// says so.
int GfxResizeImageFiles(LPCTSTR source, LPCTSTR destination, LPCTSTR base, const Box_s* from, const Box_s* to,
                        CxImage*, CxImage* overlay) {
  using namespace kv_imgopt;
  try {
    if (!source || !*source || !destination || !*destination || !from || !to) return 0;
    // The target sizes are divisors below, so zero must be turned away here.
    if (from->width <= 0 || from->height <= 0 || to->width <= 0 || to->height <= 0) return 0;
    const std::u16string baseText = base ? std::u16string(base) : std::u16string();
    const std::u16string src = Replace(base ? Rel2Abs(std::u16string(source), baseText) : std::u16string(source),
                                       u'/', u'\\');
    const std::u16string dst = Replace(
        base ? Rel2Abs(std::u16string(destination), baseText) : std::u16string(destination), u'/', u'\\');
    const std::u16string srcFolder = FolderOf(src);
    const std::u16string srcExt = ExtensionOf(src);
    std::u16string outFolder = dst, dstExt;
    // With a '*' the destination is a pattern: "out\*.jpg" gives the folder "out\" and the JPEG
    // type. Without one the whole text is the folder and PNG is used.
    if (dst.find(u'*') != std::u16string::npos) {
      outFolder = FolderOf(dst);
      dstExt = ExtensionOf(dst);
    }
    if (!outFolder.empty() && outFolder.back() != u'\\') outFolder += u'\\';
    if (!MakeFolders(outFolder)) return 0;
    // TypeFromName takes a file name, so a made-up one carries the extension.
    const std::u16string loadName = u"x." + srcExt;
    const DWORD loadType = srcExt.empty() ? CXIMAGE_FORMAT_UNKNOWN : CxImage::TypeFromName(loadName.c_str());
    const std::u16string saveName = u"x." + dstExt;
    DWORD saveType = dstExt.empty() ? CXIMAGE_FORMAT_UNKNOWN : CxImage::TypeFromName(saveName.c_str());
    if (saveType == CXIMAGE_FORMAT_UNKNOWN) saveType = CXIMAGE_FORMAT_PNG;
    // Equal boxes mean that files are copied as they are, without overlay or conversion.
    const bool copyOnly = from->width == to->width && from->height == to->height;
    // The smaller quotient is the common divisor for images of other sizes. From 100 x 100 to 50 x
    // 200 the quotients are 2 and 0.5, so m is 0.5 and a 30 x 40 image becomes 60 x 80, its
    // proportions kept.
    const double m = std::min(static_cast<double>(from->width) / to->width,
                              static_cast<double>(from->height) / to->height);

    // The matching files first, so that progress can be told in percent.
    std::vector<std::u16string> names;
    WIN32_FIND_DATAW fd;
    HANDLE find = FindFirstFileW(src.c_str(), &fd);
    if (find != INVALID_HANDLE_VALUE) {
      do {
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        names.emplace_back(fd.cFileName);
      } while (FindNextFileW(find, &fd));
      FindClose(find);
    }
    // Sorting makes the order independent of how the file system lists the files.
    std::sort(names.begin(), names.end(), [](const std::u16string& a, const std::u16string& b) {
      return Lower(a) < Lower(b);
    });

    int count = 0;
    for (size_t i = 0; i < names.size(); ++i) {
      const std::u16string in = srcFolder + names[i];
      const std::u16string out = outFolder + names[i];
      CxImage image;
      // A file that does not load sends no report, so the percentage can jump.
      if (!image.Load(in.c_str(), loadType)) continue;
      ++count;
      bool done;
      long w = static_cast<long>(image.GetWidth()), h = static_cast<long>(image.GetHeight());
      if (copyOnly) {
        std::error_code ec;
        done = fs::copy_file(fs::path(platform::ResolveExisting(platform::NativePath(in))), Native(out),
                             fs::copy_options::overwrite_existing, ec);
      } else {
        // An image of exactly the source size takes the target size itself, even if its
        // proportions change.
        if (w == from->width && h == from->height) {
          w = to->width;
          h = to->height;
        } else {
          w = static_cast<long>(w / m);
          h = static_cast<long>(h / m);
        }
        CxImage scaled;
        done = w > 0 && h > 0 && image.Resample2(w, h, IM_BICUBIC2, OM_REPEAT, &scaled);
        if (done) {
          // Blended after scaling, so the overlay is not resampled with the image.
          if (overlay && overlay->IsValid()) scaled.Mix2(*overlay, OpBlendOnColor, 0, 0, -1, -1, 0xFFFFFF);
          done = SaveReplacing(scaled, out, saveType);
        }
      }
      // Three files give 33, 66 and 100. The list cannot be empty inside the loop, so the division
      // is defined.
      const int percent = static_cast<int>((i + 1) * 100 / names.size());
      Report(Text(u"%s -> %s (%d x %d)%s\r\n", in, out, w, h, done ? u"" : u" : save error"), 2,
             IMAGE_WORK_PROGRESS + percent);
    }
    return count;
  } catch (...) {
    return 0;
  }
}

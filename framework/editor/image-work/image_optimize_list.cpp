// The optimiser's two entries: the image files of one control (the code
// generators) and a single image file (the HTML-to-image functions).
#include <cwctype>
#include <string>
#include <vector>

#include "image_optimize_internal.h"
#include "platform/base/cstring.h"
#include "ui_image_optimize.h"
#include "ui_res_codegen.h"
#include "ui_res_records.h"

namespace {

using namespace kv_imgopt;

// A null pointer becomes an empty string, since constructing a u16string from null is undefined;
// code below then needs to test only for empty.
std::u16string Str(LPCTSTR text) { return text ? std::u16string(text) : std::u16string(); }

// Lower folds just A to Z, so other letters must match exactly.
bool EqualNoCase(const std::u16string& a, const std::u16string& b) { return Lower(a) == Lower(b); }

// An empty folder stays empty; a separator added to it would turn a relative name into one at the
// root.
std::u16string WithSeparator(std::u16string folder) {
  if (!folder.empty() && folder.back() != u'\\' && folder.back() != u'/') folder += u'\\';
  return folder;
}

// hour\01.png gives "hour_01.png"; sub\name.png gives "name.png"; lower-cased.
std::u16string TitleOfName(const std::u16string& name) {
  // The first '\' followed by a digit decides, and only that one is replaced: a\b\01.png gives
  // "a\b_01.png", with the outer folder kept. The bound i + 1 keeps the look at the next character
  // inside the name.
  for (size_t i = 0; i + 1 < name.size(); ++i) {
    if (name[i] == u'\\' && name[i + 1] >= u'0' && name[i + 1] <= u'9') {
      std::u16string title = name;
      title[i] = u'_';
      return Lower(title);
    }
  }
  const size_t sep = name.find_last_of(u'\\');
  return Lower(sep == std::u16string::npos ? name : name.substr(sep + 1));
}

// The number between the last '_' (or '-') and the '.' after it; 0 without one.
int IndexOfTitle(const std::u16string& title) {
  // The last mark counts, and reading stops at the first character that is no digit:
  // "hour_01_12.png" gives 12, "n_7a.png" gives 7 and "bg_a2.png" gives 0.
  const size_t mark = title.find_last_of(u"_-");
  if (mark == std::u16string::npos) return 0;
  const size_t dot = title.find(u'.', mark + 1);
  int value = 0;
  for (size_t i = mark + 1; i < (dot == std::u16string::npos ? title.size() : dot); ++i) {
    if (title[i] < u'0' || title[i] > u'9') return value;
    value = value * 10 + (title[i] - u'0');
  }
  return value;
}

}  // namespace

// Returns how many entries GfxImageOptimize answered with 1. Entries that are null, skipped, not
// loadable or without an optimising flag are passed over, and the run goes on with the next one.
int GfxImageOptimizeByFileList(FILE* source, FILE* android2, FILE* qtResources, CString* appendText, int listType,
                               ui_res_info_s* ctrl, std::vector<TCHAR*>* names, CxImage* background,
                               LPCTSTR skipName, tagFSIZE* ratio, LPCTSTR, LPCTSTR baseFolder, LPCTSTR printedFolder,
                               LPCTSTR outputFolder, LPCTSTR, LPCTSTR, LPCTSTR mfcOwner, LPCTSTR qtResFolder,
                               LPCTSTR resPrefix, BYTE flags, BOOL notes, int outputType, BYTE passed,
                               LPCTSTR mfcMethod, ULONGLONG* pixelTotal, LPCTSTR mfcLoader, CxImage*,
                               LPCTSTR replacementExt, LPCTSTR zipBase, HZIP zip, BOOL alwaysWrite,
                               BOOL colourReduce, LPCTSTR reduceProgram, int colourCount, int targetKind,
                               TCHAR extSep) {
  try {
    if (!names) return 0;
    const std::u16string base = WithSeparator(Str(baseFolder));
    // The printed folder and the output folder both fall back to the base folder when they are
    // null or empty.
    const std::u16string printed = printedFolder && *printedFolder ? Str(printedFolder) : base;
    const std::u16string outFolder = outputFolder && *outputFolder ? WithSeparator(Str(outputFolder)) : base;
    const std::u16string prefix = Str(resPrefix);
    const bool qtLayout = listType == 5;

    // The image folder text: the control's image path behind the prefix (or
    // the Qt resource folder), up to and with its last separator.
    std::u16string imageFolder;
    if (ctrl && ctrl->image_path && *ctrl->image_path) {
      // In the Qt layout a resource folder "res" and an image path "img\a.png" make
      // "res/img\a.png", which is cut to "res/img\" below. The mixed separators are evened out
      // where the text is used.
      const std::u16string text =
          (qtLayout ? Str(qtResFolder) + u"/" : (prefix.empty() ? std::u16string() : prefix + u"_")) +
          std::u16string(ctrl->image_path);
      const size_t sep = text.find_last_of(u"\\/");
      if (sep != std::u16string::npos) imageFolder = text.substr(0, sep + 1);
    } else if (qtLayout && qtResFolder && *qtResFolder) {
      imageFolder = Str(qtResFolder) + u"/";
    }
    // The folder is made before the loop, so it is there even when no image gets written.
    if (qtLayout) MakeFolders(Replace(outFolder + imageFolder, u'/', u'\\'));
    // Resource names of the Qt layout are relative to its resource folder.
    const std::u16string resNameFolder =
        qtLayout && qtResFolder && *qtResFolder ? WithSeparator(outFolder + Str(qtResFolder)) : outFolder;

    // Without a valid background the size passed on is 0 x 0, unlike the single-file entry, which
    // then passes the image's own size.
    const SIZE bgSize = background && background->IsValid()
                            ? SIZE{static_cast<LONG>(background->GetWidth()), static_cast<LONG>(background->GetHeight())}
                            : SIZE{0, 0};
    // The offset is measured once, on the first image that loads, and the same value goes with
    // each image of the list.
    POINT offset{0, 0};
    bool first = true;
    ULONGLONG total = 0;
    int done = 0;
    for (TCHAR* entry : *names) {
      if (!entry) continue;
      const std::u16string name(entry);
      // Progress is told before the tests below, so skipped and unreadable entries are reported as
      // well.
      Report(name, 2, 2);
      if (skipName && EqualNoCase(name, Str(skipName))) continue;
      const std::u16string title = TitleOfName(name);
      const int index = IndexOfTitle(title);
      const std::u16string input = base + name;
      CxImage image;
      // A failed load leaves first set, so the next entry that loads does the measuring instead.
      if (!image.Load(input.c_str(), CXIMAGE_FORMAT_PNG)) continue;
      if (first) {
        first = false;
        if (background && background->IsValid()) {
          if (background->GetWidth() != image.GetWidth() || background->GetHeight() != image.GetHeight()) {
            // A background 200 wide with an image 40 wide gives 160; an image larger than the
            // background gives a negative offset.
            offset.x = static_cast<LONG>(background->GetWidth()) - static_cast<LONG>(image.GetWidth());
            offset.y = static_cast<LONG>(background->GetHeight()) - static_cast<LONG>(image.GetHeight());
          }
          RECT whole{0, 0, static_cast<LONG>(image.GetWidth()), static_cast<LONG>(image.GetHeight())};
          RECT found{};
          // Only the kind of the result is used, not the rectangle. It replaces the caller's flags
          // for the whole list, so the first image decides how the later ones are treated; a
          // result of 0 keeps the caller's flags.
          const int kind = GfxGetOptimizedRect(background, &image, whole, &found, FALSE, 0);
          if (kind == 1) flags = IMAGE_OPT_NO_TRANSPARENT;
          else if (kind == 2) flags = IMAGE_OPT_COMPARE_BG;
        }
      }
      // This comes before the flag test, so the resource list names the image even when it is not
      // optimised here. Entries use '/' throughout.
      if (qtLayout && qtResources) {
        const std::u16string resEntry = Replace(imageFolder.empty() ? name : imageFolder + name, u'\\', u'/');
        CodeGenUIResCopyOrWrite(qtResources, resEntry.c_str());
      }
      // With neither flag set, nothing is written for this entry and it adds nothing to the
      // totals.
      if (!(flags & (IMAGE_OPT_COMPARE_BG | IMAGE_OPT_NO_TRANSPARENT))) continue;

      // The Qt layout keeps the folders of the name. The others write into one folder under the
      // flat title: prefix "ui" and hour\01.png give "ui_hour_01.png".
      std::u16string out = qtLayout ? outFolder + imageFolder + name
                                    : (prefix.empty() ? outFolder + title : outFolder + prefix + u"_" + title);
      out = Replace(out, u'/', u'\\');
      MakeFolders(FolderOf(out));
      std::u16string ext = ExtensionOf(out);
      // Leading dots are stripped from the replacement because WithExtension adds its own.
      if (listType == 2 && replacementExt && *replacementExt) {
        ext = Str(replacementExt);
        while (!ext.empty() && ext.front() == u'.') ext.erase(0, 1);
      }
      // Both paths are compared with '\' separators and without regard to ASCII case, so a
      // different spelling of the same path is still caught. The new extension is part of the
      // test, since it can make the paths differ.
      if (EqualNoCase(WithExtension(out, ext), Replace(input, u'/', u'\\'))) {
        // Never written over its own source: "<stem><sep>n.<ext>".
        const std::u16string stem = WithExtension(out, u"x");
        // Cutting two characters removes the ".x" just added: d\hour.png becomes "d\hour_n.png"
        // with the default separator. The extension is read again because it is passed on by
        // itself below.
        out = stem.substr(0, stem.size() - 2) + std::u16string(1, extSep ? extSep : u'_') + u"n." + ext;
        ext = ExtensionOf(out);
      } else {
        out = WithExtension(out, ext);
      }

      unsigned long pixels = 0, running = 0;
      std::vector<RECT> rects;
      const int r = GfxImageOptimize(
          ctrl, source, appendText, background, index, &image, out.c_str(), resPrefix, title.c_str(), nullptr,
          ctrl ? ctrl->var_name : nullptr, mfcOwner, 0, -1, ratio, ctrl ? &ctrl->rect : nullptr, nullptr, android2,
          nullptr, &rects, &pixels, &running, flags, notes, nullptr, base.c_str(), printed.c_str(),
          resNameFolder.c_str(), nullptr, bgSize, ctrl ? &ctrl->crop_pos : nullptr, &offset, nullptr, outputType,
          passed, nullptr, mfcMethod, mfcLoader, nullptr, ext.c_str(), zipBase, zip, alwaysWrite, colourReduce,
          reduceProgram, colourCount, targetKind, extSep);
      // Pixels are added whatever the result was, while only a result of 1 counts as done.
      total += pixels;
      if (r == 1) ++done;
    }
    // The caller's total is set only at the normal end; a null list or an exception leaves it as
    // it was.
    if (pixelTotal) *pixelTotal = total;
    return done;
  } catch (...) {
    // An exception gives 0 even if earlier images were already handled.
    return 0;
  }
}

// Returns the result of GfxImageOptimize, or -1 when the file name is empty, the image does not
// load or an exception occurs.
int GfxImageOptimizeByFilePath(ui_res_info_s* ctrl, LPCWSTR imageFile, FILE* android2, CString* appendText,
                               int imageType, CxImage* background, int index, DWORD, BYTE flags, BOOL notes,
                               LPCWSTR passedText, tagFSIZE* ratio, LPCWSTR outputPath, int outputType,
                               BYTE passedByte, int, CxImage* overlay, RECT* rect, LPCWSTR outputExt,
                               BOOL alwaysWrite, BOOL colourReduce, LPCWSTR reduceProgram, int colourCount, int) {
  try {
    if (!imageFile || !*imageFile) return -1;
    const std::u16string file(imageFile);
    // A type below 1 means unknown, and the file name decides.
    const DWORD type = imageType >= 1 ? static_cast<DWORD>(imageType) : CxImage::TypeFromName(imageFile);
    CxImage image;
    if (!image.Load(imageFile, type)) return -1;
    // Without an output path, the source's own path is passed as the output.
    const std::u16string out = outputPath && *outputPath ? std::u16string(outputPath) : file;
    const std::u16string folder = FolderOf(file);
    const std::u16string outFolder = FolderOf(out);
    const size_t sep = file.find_last_of(u"\\/");
    const std::u16string title = sep == std::u16string::npos ? file : file.substr(sep + 1);
    // With no valid background the image itself stands for the full size.
    const SIZE bgSize = background && background->IsValid()
                            ? SIZE{static_cast<LONG>(background->GetWidth()), static_cast<LONG>(background->GetHeight())}
                            : SIZE{static_cast<LONG>(image.GetWidth()), static_cast<LONG>(image.GetHeight())};
    unsigned long pixels = 0, running = 0;
    std::vector<RECT> rects;
    // The rectangles and pixel counts are received in locals and dropped here; the caller gets
    // only the return value.
    return GfxImageOptimize(ctrl, nullptr, appendText, background, index, &image, out.c_str(), nullptr,
                            title.c_str(), nullptr, nullptr, nullptr, 0, 0, ratio, rect, nullptr, android2, nullptr,
                            &rects, &pixels, &running, flags, notes, passedText, folder.c_str(), folder.c_str(),
                            outFolder.c_str(), nullptr, bgSize, nullptr, nullptr, nullptr, outputType, passedByte,
                            nullptr, nullptr, nullptr, overlay, outputExt, nullptr, nullptr, alwaysWrite,
                            colourReduce, reduceProgram, colourCount, 0, u'_');
  } catch (...) {
    return -1;
  }
}

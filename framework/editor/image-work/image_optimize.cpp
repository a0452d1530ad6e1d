// The optimiser's core: the visible piece of a state image, its saved file,
// the colour reduction and the position records and source lines.
#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "image_optimize_internal.h"
#include "platform/base/arrays.h"
#include "platform/base/cstring.h"
#include "platform/fs/memfile.h"
#include "platform/fs/path.h"
#include "platform/fs/stdio.h"
#include "platform/kits/zip.h"
#include "process_helpers.h"
#include "rel_path.h"
#include "ui_image_optimize.h"

namespace kv_imgopt {
// A non-zero result counts as a written file. A true value left in scaled makes GfxImageOptimize
// multiply the piece's edges by ratio before it records them.
int SaveWithRatio(ui_res_info_s* ctrl, CxImage* image, tagFSIZE* ratio, LPCTSTR path, int type, int resize,
                  int* decided, BOOL frame, COLORREF frameColour, bool* scaled);
}

namespace {

using namespace kv_imgopt;
namespace fs = std::filesystem;

// Turns a null pointer into an empty string, so the line builders can take optional arguments
// without a test of their own.
std::u16string Str(LPCTSTR text) { return text ? std::u16string(text) : std::u16string(); }

bool StartsWith(const std::u16string& s, const char16_t* prefix) { return s.rfind(prefix, 0) == 0; }
bool Contains(const std::u16string& s, const char16_t* part) { return s.find(part) != std::u16string::npos; }

// What a piece's title says it is in the generated program.
enum class Kind { Center, Hour, Minute, Second, Plain };

// Expects a lower-case title, since the comparisons are case-sensitive. The tests run in order and
// the first hit wins, so "hour_second_1" is an Hour. The short "min_" and "sec_" count only at the
// start or after an underscore: "bg_min_03" is a Minute, while "admin_1" stays Plain.
Kind KindOfTitle(const std::u16string& t) {
  if (StartsWith(t, u"center")) return Kind::Center;
  if (Contains(t, u"hour_") || Contains(t, u"hours_")) return Kind::Hour;
  if (StartsWith(t, u"minute_") || StartsWith(t, u"minutes_") || StartsWith(t, u"min_") || Contains(t, u"minute_") ||
      Contains(t, u"_min_")) {
    return Kind::Minute;
  }
  if (StartsWith(t, u"second_") || StartsWith(t, u"seconds_") || StartsWith(t, u"sec_") || Contains(t, u"second_") ||
      Contains(t, u"_sec_")) {
    return Kind::Second;
  }
  return Kind::Plain;
}

// Writes raw UTF-16 units with no terminator and no byte order mark, so successive calls join into
// one continuous text. A null target or empty text writes nothing.
void WriteEmbed(CMemFile* embed, const std::u16string& text) {
  if (embed && !text.empty()) embed->Write(text.data(), static_cast<UINT>(text.size() * sizeof(char16_t)));
}

// Empty text is skipped, which lets QtLine and MfcLine return an empty string to mean that there
// is no line for this piece.
void WriteStream(FILE* stream, const std::u16string& text) {
  if (stream && !text.empty()) fputts(text.c_str(), stream);
}

// path relative to folder with '/' separators (the path itself without a folder).
std::u16string RelativeSlash(const std::u16string& path, LPCTSTR folder) {
  const std::u16string rel = folder && *folder ? Abs2Rel(path, std::u16string(folder)) : path;
  return Replace(rel, u'\\', u'/');
}

// Runs the colour-reduction program on the piece; the piece is replaced only
// by an output the program really left.
void ReduceColours(const std::u16string& piece, LPCTSTR program, int colourCount) {
  // Without a program name the reduction is skipped silently; a name that leads to no file is
  // reported in the log.
  if (!program || !*program) return;
  if (!FileExists(program)) {
    Report(Text(u"■ colour reduction program not found : %s\r\n", program), 0, 2);
    return;
  }
  // Keeps the requested count between 64 and 256: 16 becomes 64 and 1000 becomes 256.
  const int colours = std::clamp(colourCount, 64, 256);
  const std::u16string withPng = WithExtension(piece, u"png");
  // The four characters dropped are ".png", so "b1.png" gives "b1_n.png" in the same folder as the
  // piece.
  const std::u16string temporary = withPng.substr(0, withPng.size() - 4) + u"_n.png";
  const std::string tmpNative = platform::NativePath(temporary);
  std::error_code ec;
  // A leftover from an earlier run must go first, or the check for an output file further down
  // could take it for the result of this run. A failure only lands in ec and does not throw.
  fs::remove(tmpNative, ec);
  const std::vector<std::string> args = {platform::ResolveExisting(platform::NativePath(std::u16string(program))),
                                         "-depth",
                                         "8",
                                         "-dither",
                                         "FloydSteinberg",
                                         "-colors",
                                         std::to_string(colours),
                                         platform::NativePath(piece),
                                         tmpNative};
  DWORD exitCode = 0;
  // INFINITE sets no time limit on the wait, so a program that hangs holds up the whole optimiser
  // call.
  const bool ran = GfxRunProgram(args, INFINITE, &exitCode) != 0;
  if (!ran) {
    Report(Text(u"■ colour reduction program did not start : %s\r\n", program), 0, 2);
    return;
  }
  // Only a program that ended well has left a whole output; anything it left
  // after a failure is cut or broken and goes.
  if (exitCode != 0) {
    Report(Text(u"■ colour reduction program failed (%d) : %s\r\n", static_cast<int>(exitCode), program), 0, 2);
    fs::remove(tmpNative, ec);
    return;
  }
  // A program can end with code 0 and still leave no output; the piece then stays as it was saved.
  if (!fs::is_regular_file(tmpNative, ec)) return;
  // One rename over the piece: the piece is never gone while its output is not in place.
  const std::string pieceNative = platform::NativePath(piece);
  // Both names lie in the same folder, so the rename does not have to cross file systems. If it
  // fails, the piece keeps its content and the temporary file is removed.
  fs::rename(tmpNative, pieceNative, ec);
  if (ec) fs::remove(tmpNative, ec);
}

// The Android lines of a piece: the block for the main stream and the short form for the second one.
void AndroidLines(Kind kind, const std::u16string& prefix, const std::u16string& res, long x, long y, long w, long h,
                  std::u16string& block, std::u16string& shortForm) {
  // Hour, Minute and Second replace both names and share the text after the switch. Center and
  // Plain return inside the switch with text of their own.
  const char16_t* pts = u"mBmpPts";
  const char16_t* bmps = u"mBmps";
  switch (kind) {
    case Kind::Center:
      // The values after each format string must match its placeholders in order and number.
      // Position and size are passed twice because the generated code has one branch for a resized
      // background and one for the original size.
      block = Text(u"\t\t\tmCenterMarkBmp = BitmapFactory.decodeResource(res, R.drawable.%s_%s, mBmpOptions);\n"
                   u"\t\t\tif(mBgResized){\n"
                   u"\t\t\t\tmCenterMarkPt = new Point((int)(%d*mScaleX), (int)(%d*mScaleY)); //%d x %d\n"
                   u"\t\t\t\tmCenterMarkBmp = getResizedBitmap(mCenterMarkBmp, mScaleX, mScaleY);\n"
                   u"\t\t\t}else mCenterMarkPt = new Point(%d, %d); //%d x %d\n",
                   prefix, res, x, y, w, h, x, y, w, h);
      shortForm = Text(u"\t\t\tmCenterMarkPt = new Point(%d, %d); //%d x %d\n"
                       u"\t\t\tmCenterMarkBmp = BitmapFactory.decodeResource(res, R.drawable.%s_%s, mBmpOptions);\n",
                       x, y, w, h, prefix, res);
      return;
    case Kind::Hour: pts = u"mHourPts"; bmps = u"mHourBmps"; break;
    case Kind::Minute: pts = u"mMinutesPts"; bmps = u"mMinutesBmps"; break;
    case Kind::Second: pts = u"mSecondsPts"; bmps = u"mSecondsBmps"; break;
    case Kind::Plain: {
      // Four bytes per pixel, used only in the generated comment: a 100 x 50 piece gives 20000.
      const long bytes = w * h * 4;
      block = Text(u"\t\t\t_bmp = BitmapFactory.decodeResource(res, R.drawable.%s_%s, mBmpOptions);\n"
                   u"\t\t\tif(mBgResized){\n"
                   u"\t\t\t\tmBmpPts.add(new Point((int)(%d*mScaleX), (int)(%d*mScaleY))); //%d x %d * 4 = %d bytes\n"
                   u"\t\t\t\t_bmp = getResizedBitmap(_bmp, mScaleX, mScaleY);\n"
                   u"\t\t\t}else mBmpPts.add(new Point(%d, %d)); //%d x %d * 4 = %d bytes\n"
                   u"\t\t\tmBmps.add(_bmp);\n",
                   prefix, res, x, y, w, h, bytes, x, y, w, h, bytes);
      shortForm = Text(u"\t\t\tmBmpPts.add(new Point(%d, %d)); //%d x %d * 4 = %d bytes\n"
                       u"\t\t\tmBmps.add(BitmapFactory.decodeResource(res, R.drawable.%s_%s, mBmpOptions));\n",
                       x, y, w, h, bytes, prefix, res);
      return;
    }
  }
  block = Text(u"\t\t\t_bmp = BitmapFactory.decodeResource(res, R.drawable.%s_%s, mBmpOptions);\n"
               u"\t\t\tif(mBgResized){\n"
               u"\t\t\t\t%s.add(new Point((int)(%d*mScaleX), (int)(%d*mScaleY))); //%d x %d\n"
               u"\t\t\t\t_bmp = getResizedBitmap(_bmp, mScaleX, mScaleY);\n"
               u"\t\t\t}else %s.add(new Point(%d, %d)); //%d x %d\n"
               u"\t\t\t%s.add(_bmp);\n",
               prefix, res, pts, x, y, w, h, pts, x, y, w, h, bmps);
  shortForm = Text(u"\t\t\t%s.add(new Point(%d, %d)); //%d x %d\n"
                   u"\t\t\t%s.add(BitmapFactory.decodeResource(res, R.drawable.%s_%s, mBmpOptions));\n",
                   pts, x, y, w, h, bmps, prefix, res);
}

// The Qt line (main stream form, two leading tabs); empty for pieces Qt draws no other way.
std::u16string QtLine(Kind kind, const std::u16string& var, int index, const std::u16string& res, long x, long y,
                      long w, long h, double percent) {
  // Counted at three bytes per pixel, unlike the four in the Android lines: 100 x 50 gives 15000.
  // The figure appears only in the generated comment.
  const long bytes = w * h * 3;
  const char16_t* method = nullptr;
  switch (kind) {
    case Kind::Center:
      // The centre mark returns early because its call takes no index, while the hour, minute and
      // second calls pass one first.
      return Text(u"\t\tui->%s->setOverlayImage(\":/res/%s\", %d, %d, %d, %d); //%d bytes (%.1f%% reduction)\n", var,
                  res, x, y, w, h, bytes, percent);
    case Kind::Hour: method = u"setHourImage"; break;
    case Kind::Minute: method = u"setMinuteImage"; break;
    case Kind::Second: method = u"setSecondImage"; break;
    case Kind::Plain: return std::u16string();
  }
  return Text(u"\t\tui->%s->%s(%d, \":/res/%s\", %d, %d, %d, %d); //%d bytes (%.1f%% reduction)\n", var, method,
              index, res, x, y, w, h, bytes, percent);
}

std::u16string MfcLine(Kind kind, const std::u16string& owner, const std::u16string& res, long x, long y, long w,
                       long h) {
  const long bytes = w * h * 3;
  const char16_t* method = nullptr;
  switch (kind) {
    case Kind::Center: method = u"SetOverlayImage"; break;
    case Kind::Hour: method = u"AddHourImage"; break;
    case Kind::Minute: method = u"AddMinuteImage"; break;
    case Kind::Second: method = u"AddSecondImage"; break;
    case Kind::Plain: return std::u16string();
  }
  // The escaped text after res comes out as two backslashes in the generated source, which its
  // compiler reads as one. The res argument must arrive with its own separators doubled in the
  // same way.
  return Text(u"\t\t%s.%s(new CxImage(MYAPP_EXE_DIR _T(\"res\\\\%s\"), CXIMAGE_FORMAT_PNG), %d, %d, %d, %d, FALSE); "
              u"//%d bytes\n",
              owner, method, res, x, y, w, h, bytes);
}

// Changes the image in place, so callers pass a copy or a cropped piece and the source image keeps
// its pixels. A missing or invalid overlay leaves the image unchanged.
void MixOverlay(CxImage& image, CxImage* overlay) {
  if (overlay && overlay->IsValid()) image.Mix2(*overlay, OpBlendOnColor, 0, 0, -1, -1, 0xFFFFFF);
}

}  // namespace

// Finds the visible rectangle, saves that piece, then records its position and writes source
// lines. A negative state selects the single-image form, which goes on to the platform lines and
// returns 1. A state of 0 or more ends after the embed record and returns 0, as do an invalid
// image and an exception, so 0 does not mean that no file was written.
int GfxImageOptimize(ui_res_info_s* ctrl, FILE* source, CString* appendText, CxImage* background, int index,
                     CxImage* image, LPCTSTR outputPath, LPCTSTR resPrefix, LPCTSTR title, LPCTSTR, LPCTSTR ctrlVar,
                     LPCTSTR ownerName, int imageNum, int state, tagFSIZE* ratio, RECT* rect, CMemFile* embed,
                     FILE* android2, CStringArray* written, std::vector<RECT>* rects, unsigned long* pixelCount,
                     unsigned long* pixelTotal, BYTE flags, BOOL notes, LPCTSTR, LPCTSTR, LPCTSTR printedFolder,
                     LPCTSTR resNameFolder, LPCTSTR, SIZE bgSize, POINT* cropOrigin, POINT* offset,
                     POINT* extraOffset, int outputType, BYTE, FILE* mfcSource, LPCTSTR, LPCTSTR, CxImage* overlay,
                     LPCTSTR outputExt, LPCTSTR zipBase, HZIP zip, BOOL alwaysWrite, BOOL colourReduce,
                     LPCTSTR reduceProgram, int colourCount, int targetKind, TCHAR) {
  try {
    if (!image || !image->IsValid()) return 0;
    const bool single = state < 0;
    const bool withBg = background && background->IsValid();
    const long W = static_cast<long>(image->GetWidth()), H = static_cast<long>(image->GetHeight());
    const long offX = offset ? offset->x : 0, offY = offset ? offset->y : 0;

    // Step 1: the visible area. The background pixel under a state pixel is
    // found in the background's library rows through the given background height.
    long minX = LONG_MAX, minY = LONG_MAX, maxX = -1, maxY = -1;
    // When this condition fails no pixel is examined and maxX stays -1, so the image takes the
    // same path as one with nothing visible and is saved whole. Without a background, only notes
    // starts the scan.
    if ((withBg && (flags & (IMAGE_OPT_COMPARE_BG | IMAGE_OPT_NO_TRANSPARENT | IMAGE_OPT_PASTE_ON_BG))) || notes) {
      const long bgRealH = withBg ? static_cast<long>(background->GetHeight()) : 0;
      const long bgH = bgSize.cy > 0 ? bgSize.cy : bgRealH;
      const bool compare = withBg && (flags & IMAGE_OPT_COMPARE_BG);
      const bool noTransparent = flags & IMAGE_OPT_NO_TRANSPARENT;
      for (long r = 0; r < H; ++r) {
        // Lines the given height up with the bottom of the real picture. With a real height of
        // 480, a given height of 400, r = 10 and offY = 5, the row is 480 - 400 + 10 + 5 = 95.
        // With equal heights it is simply r + offY.
        const long bgRow = bgRealH - bgH + r + offY;  // from the top of the background picture
        for (long c = 0; c < W; ++c) {
          const RGBQUAD s = PixelFromTop(*image, c, r);
          bool visible;
          if (compare) {
            const RGBQUAD g = PixelFromTop(*background, c + offX, bgRow);
            visible = !SameColour(s, g);
            // A fully transparent state pixel that differs from the background is dropped if the
            // flag asks for it or the background is transparent there too. Over a background pixel
            // with some alpha and without the flag, it still counts as visible.
            if (visible && s.rgbReserved == 0 && (noTransparent || g.rgbReserved == 0)) visible = false;
          } else {
            // Without a comparison any alpha above zero counts, so a nearly transparent edge pixel
            // still widens the rectangle.
            visible = s.rgbReserved != 0;
          }
          if (!visible) continue;
          // All four bounds are inclusive. The starting values make the first visible pixel set
          // every one of them.
          minX = std::min(minX, c);
          maxX = std::max(maxX, c);
          minY = std::min(minY, r);
          maxY = std::max(maxY, r);
        }
      }
    }

    // Step 2: the output path and type.
    std::u16string outPath = Str(outputPath);
    DWORD saveType = CXIMAGE_FORMAT_PNG;
    // The BMP output type takes precedence over outputExt. An outputExt changes only the file
    // name; saveType stays PNG.
    if (outputType == IMAGE_OPT_OUTPUT_BMP) {
      outPath = WithExtension(outPath, u"bmp");
      saveType = CXIMAGE_FORMAT_BMP;
    } else if (outputExt && *outputExt) {
      // Leading dots are removed so that ".png" and "png" give the same name. An extension made
      // only of dots leaves the path as it was.
      std::u16string ext(outputExt);
      while (!ext.empty() && ext.front() == u'.') ext.erase(0, 1);
      if (!ext.empty()) outPath = WithExtension(outPath, ext);
    }
    const bool bmpOut = saveType == CXIMAGE_FORMAT_BMP;

    std::u16string note;
    // maxX is still below zero if the scan found no visible pixel or did not run at all.
    bool wroteFile = false, scaled = false, nothingVisible = maxX < 0;
    long pieceW = W, pieceH = H, x0 = 0, y0 = 0;
    // Must run only after a successful save: wroteFile allows the colour reduction and, in the
    // state form, the embed record.
    const auto saved = [&](const std::u16string& path) {
      wroteFile = true;
      if (zip) {
        const std::u16string name = zipBase && *zipBase ? Abs2Rel(path, std::u16string(zipBase)) : path;
        ZipAdd(zip, name.c_str(), path.c_str());
      }
      if (written) written->Add(path.c_str());
    };
    // Captures scaled by reference, so a save that resized the picture is still known when the
    // rectangle is worked out in step 6.
    const auto saveWithRatio = [&](CxImage& picture) {
      int decided = -1;
      return SaveWithRatio(ctrl, &picture, ratio, outPath.c_str(), static_cast<int>(saveType), -1, &decided, FALSE,
                           0, &scaled) != 0;
    };

    if (nothingVisible) {
      // Step 3: nothing visible; the whole image is saved as it is.
      if (!single && notes) {
        note = withBg ? Text(u"\t\t// Image%ds%d Bitmap's all pixels(%d,%d,%d,%d) are identical to background image;\r\n",
                             imageNum, state, -1, 0, -1, 0)
                      : Text(u"\t\t// Image%ds%d Bitmap's all pixels(%d,%d,%d,%d) are transparent. (* SKIPPED(NOT "
                             u"VISIBLE) *);\r\n",
                             imageNum, state, -1, 0, -1, 0);
      } else if (single && withBg && notes) {
        note = Text(u"\t\t// Image%d Bitmap's all pixels are identical to background image;\r\n", imageNum);
      }
      // Works on a copy because removing the alpha and mixing in the overlay both alter the
      // picture.
      CxImage whole(*image);
      if (bmpOut) whole.AlphaDelete();
      MixOverlay(whole, overlay);
      if (saveWithRatio(whole)) saved(outPath);
      // No visible area gives no position, so the caller's rectangle supplies the corner; without
      // one it stays at 0,0. The offsets are not added here.
      if (rect) {
        x0 = rect->left;
        y0 = rect->top;
      }
      WriteEmbed(embed, note);
      note.clear();
    } else {
      // Step 4: the visible piece.
      pieceW = maxX - minX + 1;
      pieceH = maxY - minY + 1;
      if (pieceW == W && pieceH == H) {
        const bool noCrop = !cropOrigin || (cropOrigin->x < 1 && cropOrigin->y < 1);
        // In this branch wroteFile stays false, so the file is not colour-reduced and the log
        // shows 0, yet the rectangle and the source lines below are still produced.
        if (single && image->GetType() == saveType && !alwaysWrite && noCrop) {
          // The file is what it would become: left as it is.
        } else if (image->GetType() != CXIMAGE_FORMAT_PNG) {
          if (written) written->Add(outPath.c_str());
        } else if (!noCrop) {
          CxImage cut;
          // One coordinate of 1 or more is enough to get here, so the other may be negative and is
          // raised to 0: an origin of (-3, 5) cuts from (0, 5).
          const long cx = std::max(0L, static_cast<long>(cropOrigin->x));
          const long cy = std::max(0L, static_cast<long>(cropOrigin->y));
          if (image->Crop(cx, cy, W, H, &cut) && SaveReplacing(cut, outPath, saveType)) {
            saved(outPath);
          } else {
            note = Text(u"\t\t// error : equal size  [%d,%d,%d,%d] : %s\r\n", minX, minY, maxX, maxY, outPath);
          }
        } else {
          CxImage whole(*image);
          if (saveWithRatio(whole)) {
            saved(outPath);
          } else {
            note = Text(u"\t\t// error : equal size  [%d,%d,%d,%d] : %s\r\n", minX, minY, maxX, maxY, outPath);
          }
        }
      } else {
        CxImage piece;
        // Crop takes the right and bottom edges as exclusive, while maxX and maxY are the last
        // visible pixels.
        if (!image->Crop(minX, minY, maxX + 1, maxY + 1, &piece)) {
          note = Text(u"\t\t// crop error [%d,%d,%d,%d] : %s\r\n", minX, minY, maxX, maxY, outPath);
        } else {
          CxImage composed;
          // Stays on the bare piece unless the background rectangle is cut successfully, so a
          // failed background crop still leaves something to save.
          CxImage* result = &piece;
          // The background under the piece: the same rectangle moved by the offset.
          if (withBg && (flags & IMAGE_OPT_PASTE_ON_BG) &&
              background->Crop(minX + offX, minY + offY, maxX + 1 + offX, maxY + 1 + offY, &composed)) {
            const WORD oldBpp = composed.GetBpp();
            // A palette picture can hold only the colours in its table, so the blend is done at 24
            // bits and the former depth is restored afterwards.
            if (oldBpp < 24) composed.IncreaseBpp(24);
            if (piece.AlphaIsValid()) composed.AlphaCreate();
            composed.Mix2(piece, OpBlendAlpha, 0, 0);
            if (bmpOut) composed.AlphaDelete();
            if (oldBpp < 24) composed.DecreaseBpp(oldBpp, false);
            result = &composed;
          }
          // Mixed in after the background so that the overlay ends up on top of both.
          MixOverlay(*result, overlay);
          if (saveWithRatio(*result)) {
            saved(outPath);
          } else {
            note = Text(u"\t\t// Save error [%d,%d,%d,%d] : %s\r\n", minX, minY, maxX, maxY, outPath);
          }
        }
      }
      // Moves the piece from image coordinates to its final place: minX = 10, offX = 100 and an
      // extra offset of 5 give 115.
      x0 = minX + offX + (extraOffset ? extraOffset->x : 0);
      y0 = minY + offY + (extraOffset ? extraOffset->y : 0);
      WriteEmbed(embed, note);
    }

    // Step 5: counts, relative names, colour reduction.
    const unsigned long pixels = static_cast<unsigned long>(pieceW) * static_cast<unsigned long>(pieceH);
    // The count is overwritten at each call while the total grows, so the caller must set the
    // total to zero before the first image. Both use the size before any ratio is applied.
    if (pixelCount) *pixelCount = pixels;
    if (pixelTotal) *pixelTotal += pixels;
    // Two names for one file: printed goes into the log and the embed records, relName into the
    // Qt, Android and MFC lines. Each is relative to its own folder.
    const std::u16string printed = RelativeSlash(outPath, printedFolder);
    const std::u16string relName = RelativeSlash(outPath, resNameFolder);
    if (colourReduce && wroteFile) ReduceColours(outPath, reduceProgram, colourCount);

    // Step 6: log, rectangle, lines.
    const double imagePixels = static_cast<double>(W) * H;
    // Share of the image area saved by cropping: a 50 x 40 piece of a 100 x 100 image gives (10000
    // - 2000) / 10000 = 80%.
    const double percent = imagePixels > 0 ? (imagePixels - static_cast<double>(pixels)) / imagePixels * 100.0 : 0;
    // Without a title the output path takes its place, and the kind of piece is then judged from
    // that path, folders included.
    const std::u16string titleText = title ? std::u16string(title) : outPath;
    // Has to be settled before the ratio changes pieceW and pieceH, or a scaled whole image would
    // be logged as optimized.
    const bool whole = pieceW == W && pieceH == H;
    Report(whole ? Text(u"%s -> %s (%d/Not optimized : %d x %d)\r\n", titleText, printed, wroteFile ? 1 : 0, W, H)
                 : Text(u"%s -> %s (%d/Optimized : %d x %d -> %d x %d)\r\n", titleText, printed, wroteFile ? 1 : 0, W,
                        H, pieceW, pieceH),
           0, 2);
    long x1 = x0 + pieceW, y1 = y0 + pieceH;
    // Scales the edges, not the size, so pieces that touch still share an edge after truncation.
    // With x0 = 11, a width of 11 and a ratio of 0.5, the edges 11 and 22 become 5 and 11, and the
    // width is 6.
    if (scaled && ratio) {
      x0 = static_cast<long>(x0 * ratio->cx);
      x1 = static_cast<long>(x1 * ratio->cx);
      y0 = static_cast<long>(y0 * ratio->cy);
      y1 = static_cast<long>(y1 * ratio->cy);
      pieceW = x1 - x0;
      pieceH = y1 - y0;
    }
    // Recorded for both forms, even if the save failed. Right and bottom are exclusive, so right -
    // left is the width.
    if (rects) rects->push_back(RECT{static_cast<LONG>(x0), static_cast<LONG>(y0), static_cast<LONG>(x1),
                                     static_cast<LONG>(y1)});
    if (single) {
      WriteEmbed(embed, Text(u"\t\t[Embed(source=\"%s\")] // %dx%d\r\n\t\tprivate const Image%d:Class;\r\n", printed,
                             pieceW, pieceH, imageNum));
    } else {
      // The state form writes its record only for a saved file; the single form above writes it
      // regardless.
      if (wroteFile) {
        WriteEmbed(embed, Text(u"\t\t[Embed(source=\"%s\")] // %dx%d\r\n\t\tprivate const Image%ds%d:Class;\r\n",
                               printed, pieceW, pieceH, imageNum, state));
      }
      return 0;
    }

    // Platform lines of the single-image form.
    const std::u16string lowerTitle = Lower(titleText);
    const Kind kind = KindOfTitle(lowerTitle);
    if (targetKind == IMAGE_OPT_TARGET_QT) {
      const std::u16string line = QtLine(kind, Str(ctrlVar), index, relName, x0, y0, pieceW, pieceH, percent);
      WriteStream(source, line);
      // Skips the first of the line's two leading tabs. The empty test must come first, since an
      // empty line has no character to skip.
      if (appendText && !line.empty()) appendText->Append(line.c_str() + 1);
    } else if (targetKind == IMAGE_OPT_TARGET_ANDROID) {
      std::u16string block, shortForm;
      AndroidLines(kind, Str(resPrefix), relName, x0, y0, pieceW, pieceH, block, shortForm);
      // The two streams are independent, and a null one is passed over while the other is still
      // written.
      WriteStream(source, block);
      WriteStream(android2, shortForm);
    } else if (targetKind == IMAGE_OPT_TARGET_MFC) {
      std::u16string doubled;  // '\' doubled, as the generated C string needs it
      // RelativeSlash has already turned every backslash into '/', so only '/' needs replacing:
      // img/a.png gets two backslashes between img and a.png.
      for (char16_t ch : relName) doubled += ch == u'/' ? std::u16string(u"\\\\") : std::u16string(1, ch);
      WriteStream(mfcSource, MfcLine(kind, Str(ownerName), doubled, x0, y0, pieceW, pieceH));
    }
    return 1;
  } catch (...) {
    // Files already saved and lines already written stay in place; only the remaining steps are
    // dropped.
    return 0;
  }
}

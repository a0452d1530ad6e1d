// Cutting one layout control's image files out of its group's state sheets
// and background: one file per state letter, indicator images, sequence
// frames, nine-patch variants, number strips of clocks and calendars, and
// the group background pieces.
#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <vector>
#include <cstring>

#include "file_checks.h"
#include "platform/base/tchar.h"
#include "platform/fs/copy.h"
#include "platform/fs/files.h"
#include "png9_editor_dlg.h"
#include "platform/base/format.h"
#include "str_geometry.h"
#include "ui_image_cuts_internal.h"
#include "ui_image_optimize.h"
#include "ui_image_work.h"
#include "ui_layout_workbook.h"
#include "ui_res_records.h"

using namespace kv_cuts;

namespace {

// These codes are compared with ctrl_type below; further types appear as bare numbers in the
// branches of step 7.6. A type that no branch there names falls through to the last one, which
// writes one file per state letter.
constexpr int kTypeBackground = 1;
constexpr int kTypeRadio = 20;
constexpr int kTypeCheck = 23;
constexpr int kTypeGauge = 29;
constexpr int kTypeTextClock = 31;
constexpr int kTypeAnalogClock = 33;
constexpr int kTypeAnalogClockView = 34;
constexpr int kTypeCalendar = 36;
constexpr int kTypeAnimation = 74;

bool IsOneOf(int type, std::initializer_list<int> types) {
  for (int t : types)
    if (t == type) return true;
  return false;
}

// The format must consume the int first and the extension second: u"%02d.%s" with 3 and "png"
// gives "03.png".
u16 Num(const char16_t* format, int value, const u16& ext) { return platform::StrFormatT(format, value, ext.c_str()); }

// "<prefix><name><digit>.png"
u16 Numbered(const u16& prefix, const char16_t* name, int digit) {
  return prefix + name + platform::StrFormatT(u"%d", digit) + u".png";
}

// The colour is taken from the image passed in, so callers hand over the unscaled piece to get the
// same frame colour at any ratio. A corner of (200, 50, 0) gives (55, 205, 255).
COLORREF InverseTopLeft(const CxImage& image) {
  const RGBQUAD p = image.GetPixelColor(0, 0, false);
  return RGB(255 - p.rgbRed, 255 - p.rgbGreen, 255 - p.rgbBlue);
}

// The piece enlarged by a transparent one-pixel border holding one opaque
// black stretch pixel at the middle of each edge.
CxImage NinePatched(const CxImage& piece) {
  // The piece sits at (1, 1), so border position w / 2 + 1 lies over the piece's own column w / 2.
  // A 20x10 piece becomes 22x12 with marks at x = 11 and y = 6.
  const long w = static_cast<long>(piece.GetWidth()), h = static_cast<long>(piece.GetHeight());
  CxImage out;
  out.Create(static_cast<DWORD>(w + 2), static_cast<DWORD>(h + 2), 32, CXIMAGE_FORMAT_PNG);
  out.Mix2(piece, OpSrcCopy, 1, 1);
  // The fourth member of RGBQUAD serves as alpha, so 255 makes the marks opaque.
  const RGBQUAD black{0, 0, 0, 255};
  out.SetPixelColor(w / 2 + 1, 0, black);
  out.SetPixelColor(w / 2 + 1, h + 1, black);
  out.SetPixelColor(0, h / 2 + 1, black);
  out.SetPixelColor(w + 1, h / 2 + 1, black);
  return out;
}

// The pressed look of a piece cut from a background without sheets: a
// one-pixel rectangle in the inverse colour of its top-left pixel and, for a
// check box, a square box with its two diagonals.
CxImage PressedLook(const CxImage& piece, bool checkBox) {
  CxImage out(piece);
  const long w = static_cast<long>(out.GetWidth()), h = static_cast<long>(out.GetHeight());
  const RGBQUAD p = out.GetPixelColor(0, 0, false);
  // RGBQUAD lists blue before green and red, hence the reversed order here compared with RGB() in
  // InverseTopLeft.
  const RGBQUAD c{static_cast<BYTE>(255 - p.rgbBlue), static_cast<BYTE>(255 - p.rgbGreen),
                  static_cast<BYTE>(255 - p.rgbRed), 255};
  auto box = [&](long l, long t, long r, long b) {
    // Both ends are inclusive, so callers pass the last column and row, such as w - 1, and not the
    // size.
    for (long x = l; x <= r; ++x) out.SetPixelColor(x, t, c), out.SetPixelColor(x, b, c);
    for (long y = t; y <= b; ++y) out.SetPixelColor(l, y, c), out.SetPixelColor(r, y, c);
  };
  box(0, 0, w - 1, h - 1);
  if (checkBox) {
    // Each axis picks its own inset, and the square is as large as the tighter axis allows. For
    // 60x30 the insets are 4 and 2, side is min(52, 26) = 26, and the box runs from (4, 2) to (29,
    // 27). A 5x5 piece leaves side = 1 and gets the outer rectangle alone.
    const long ix = w < 42 ? 2 : 4, iy = h < 42 ? 2 : 4;
    const long side = std::min(w - 2 * ix, h - 2 * iy);
    if (side > 1) {
      box(ix, iy, ix + side - 1, iy + side - 1);
      // One pass draws both diagonals: k runs down the rows while one point moves right from the
      // left edge and the other moves left from the right edge.
      for (long k = 0; k < side; ++k) {
        out.SetPixelColor(ix + k, iy + k, c);
        out.SetPixelColor(ix + side - 1 - k, iy + k, c);
      }
    }
  }
  return out;
}

// One cut: where pieces go and how they are saved.
struct CutRun {
  // These settings hold for one control's whole run. The ratio takes effect through the resize
  // switch, and type and ext must be changed together so that a file's name matches its contents.
  tagFSIZE ratio{1.0, 1.0};
  int resize = 0;
  DWORD type = CXIMAGE_FORMAT_PNG;
  u16 ext = u"png";
  // Counts successful saves; SplitUIImageFromCtrl adds merged frames to it and returns it as the
  // control's result.
  int written = 0;

  // An invalid image or an empty path returns false without being counted, so callers may pass a
  // piece that was never cut. A saveType of 0 means the run's own type.
  bool Save(const CxImage& image, const u16& path, bool framed = false, DWORD saveType = 0) {
    if (!image.IsValid() || path.empty()) return false;
    GfxIsExistFolder(path.c_str(), TRUE, TRUE);
    // The save helper takes a non-const image, so it works on a copy and the caller's piece can be
    // reused for later files.
    CxImage copy(image);
    const BOOL frame = framed ? TRUE : FALSE;
    // Scaling and framing are both left to this call. The frame colour comes from the unscaled
    // image, and an unframed save passes 0xFFFFFFFF in its place.
    if (!GfxImageSaveWithResizeRatio(nullptr, &copy, &ratio, path.c_str(), saveType ? saveType : type, resize, nullptr,
                                     frame, framed ? InverseTopLeft(image) : 0xFFFFFFFF))
      return false;
    ++written;
    return true;
  }
  bool SaveIfMissing(const CxImage& image, const u16& path, bool framed = false) {
    // An existing file short-circuits the save, so the first writer wins and the file is not
    // counted. False therefore means either "already there" or "could not be saved".
    return !FileExists(path) && Save(image, path, framed);
  }
  // A nine-patch file: the piece is scaled and framed as any piece is, and
  // only then given its border, so that the border keeps nothing but its
  // transparent pixels and the four stretch marks.
  bool SaveNinePatch(const CxImage& piece, const u16& path, bool framed) {
    if (!piece.IsValid()) return false;
    CxImage body(piece);
    if (resize) {
      // The scaled size is truncated: 15 pixels at a ratio of 1.5 become 22. If a side drops to 0
      // or the resampling fails, body stays the unscaled piece and the file is still written.
      const long w = static_cast<long>(piece.GetWidth() * ratio.cx);
      const long h = static_cast<long>(piece.GetHeight() * ratio.cy);
      CxImage source(piece), scaled;
      if (w > 0 && h > 0 && source.Resample2(w, h, IM_BICUBIC2, OM_REPEAT, &scaled)) body = scaled;
    }
    if (framed) {
      // The frame is drawn by hand on the scaled body. Letting Save draw it would put it on the
      // outermost pixels, which here belong to the nine-patch border.
      const COLORREF colour = InverseTopLeft(piece);
      const long w = static_cast<long>(body.GetWidth()), h = static_cast<long>(body.GetHeight());
      for (long x = 0; x < w; ++x) body.SetPixelColor(x, 0, colour), body.SetPixelColor(x, h - 1, colour);
      for (long y = 0; y < h; ++y) body.SetPixelColor(0, y, colour), body.SetPixelColor(w - 1, y, colour);
    }
    // Save reads the run's resize switch, and the body already has its final size. The switch is
    // turned off for this one save, then restored whether or not the save succeeded, because later
    // pieces of the same run still need it.
    const int keep = resize;
    resize = 0;
    const bool saved = Save(NinePatched(body), path);
    resize = keep;
    return saved;
  }
};

// A strip of `cells` digit cells: cell k shows `digits[k % 10]` over the
// background piece at the area's first cell (k < 10) or its second cell.
CxImage DigitStrip(const CxImage& bg, const CxImage* digits, int cells, long x, long y, long dw, long dh) {
  CxImage strip;
  strip.Create(static_cast<DWORD>(dw * cells), static_cast<DWORD>(dh), 32, CXIMAGE_FORMAT_PNG);
  for (int k = 0; k < cells; ++k) {
    // With digits 12 pixels wide, cell 13 shows digit 3 over the background at x + 12 and lands at
    // strip position 156. In a 40-cell strip, cells 10 to 39 all lie over that second position.
    const long cx = k < 10 ? x : x + dw;
    CxImage cell;
    const RECT r{static_cast<LONG>(cx), static_cast<LONG>(y), static_cast<LONG>(cx + dw), static_cast<LONG>(y + dh)};
    // When the area does not fit the background, a blank cell of the same size takes its place, so
    // cell k still starts at k * dw.
    if (!CropPiece(bg, r, &cell)) cell.Create(static_cast<DWORD>(dw), static_cast<DWORD>(dh), 32, CXIMAGE_FORMAT_PNG);
    cell.Mix2(digits[k % 10], OpBlendAlpha, 0, 0);
    strip.Mix2(cell, OpSrcCopy, k * dw, 0);
  }
  return strip;
}

// `count` images side by side over the same background cut at (x, y), each cell as large as the first image.
CxImage ImageStrip(const CxImage& bg, const CxImage* images, int count, long x, long y) {
  // images[0] must be valid, since it sets the cell size for the whole strip; both callers check
  // that before calling.
  const long w = static_cast<long>(images[0].GetWidth()), h = static_cast<long>(images[0].GetHeight());
  CxImage strip;
  strip.Create(static_cast<DWORD>(w * count), static_cast<DWORD>(h), 32, CXIMAGE_FORMAT_PNG);
  CxImage under;
  const RECT r{static_cast<LONG>(x), static_cast<LONG>(y), static_cast<LONG>(x + w), static_cast<LONG>(y + h)};
  const bool haveUnder = CropPiece(bg, r, &under);
  for (int k = 0; k < count; ++k) {
    CxImage cell;
    if (haveUnder)
      cell = under;
    else
      cell.Create(static_cast<DWORD>(w), static_cast<DWORD>(h), 32, CXIMAGE_FORMAT_PNG);
    // A missing later image leaves bare background in its cell, so the images after it keep their
    // positions.
    if (images[k].IsValid()) cell.Mix2(images[k], OpBlendAlpha, 0, 0);
    strip.Mix2(cell, OpSrcCopy, k * w, 0);
  }
  return strip;
}

// The number strips of a TextClock or calendar (at state n). `bg` is the
// background piece of the control (else its sheet piece); `sheetPiece` gives
// the separators copied into the background file `bgFile` when
// `bgWritten`.
void WriteNumberStrips(CutRun& run, ui_res_info_s* ctrl, const u16& target, const CxImage& bg,
                       const CxImage& sheetPiece, const u16& bgFile, bool bgWritten) {
  // The target must contain a star, which holds because the state loop ends earlier for names
  // without one. From "ui\clk_*.png" the prefix is "ui\clk_" and the first digit picture is
  // "ui\clk_num_0.png".
  const u16 prefix = target.substr(0, target.find(u'*'));
  CxImage digits[10];
  for (int d = 0; d < 10; ++d) digits[d].Load(Numbered(prefix, u"num_", d).c_str());
  // Digit 0 stands for the whole set: it supplies the cell size, and without it nothing is written
  // and the control's areas keep their values.
  if (!digits[0].IsValid()) return;
  const long dw = static_cast<long>(digits[0].GetWidth()), dh = static_cast<long>(digits[0].GetHeight());
  // This points into the control itself, so assignments through area change the layout record. The
  // positions are relative to the control, because bg and sheetPiece are already cut to its
  // rectangle.
  int (*area)[4] = ctrl->text_area;

  if (ctrl->ctrl_type == kTypeTextClock) {
    // The separators after the hour and minute digits, noted before the areas change.
    std::vector<RECT> gaps;
    // A gap runs from the end of two digits to the start of the next area. With the hour at x =
    // 10, 12-pixel digits, no mid_gap and the minute area at x = 40, it starts at 34 and is 6
    // wide. Areas that touch or overlap give w <= 0 and no gap. The areas' heights are read here
    // because the next loop overwrites them.
    for (int a = 1; a <= 2; ++a) {
      long x = area[a][0] + 2 * dw + (ctrl->mid_gap.x > 0 ? ctrl->mid_gap.x : 0);
      long y = area[a][1] + (ctrl->mid_gap.y > 0 ? ctrl->mid_gap.y : 0);
      const long w = area[a + 1][0] - x;
      const long h = area[a][3] > 0 ? area[a][3] : dh;
      if (w > 0 && h > 0)
        gaps.push_back(RECT{static_cast<LONG>(x), static_cast<LONG>(y), static_cast<LONG>(x + w),
                            static_cast<LONG>(y + h)});
    }
    const char16_t* names[] = {u"hour_nums10.", u"minute_nums10.", u"second_nums10."};
    for (int a = 1; a <= 3; ++a) {
      run.Save(DigitStrip(bg, digits, 20, area[a][0], area[a][1], dw, dh), prefix + names[a - 1] + run.ext);
      // From here on the area's size is that of a single digit, not of the two-digit pair.
      area[a][2] = static_cast<int>(dw);
      area[a][3] = static_cast<int>(dh);
      ctrl->area_digit_size[a][0] = static_cast<int>(dw);
      ctrl->area_digit_size[a][1] = static_cast<int>(dh);
    }
    CxImage ampm[2];
    ampm[0].Load((prefix + u"am.png").c_str());
    ampm[1].Load((prefix + u"pm.png").c_str());
    // The AM picture decides whether there is an ampm strip; a missing PM picture only leaves its
    // cell as background.
    if (ampm[0].IsValid()) {
      run.Save(ImageStrip(bg, ampm, 2, area[4][0], area[4][1]), prefix + u"ampm." + run.ext);
      area[4][2] = area[4][0] + static_cast<int>(ampm[0].GetWidth());
      area[4][3] = area[4][1] + static_cast<int>(ampm[0].GetHeight());
      ctrl->area_digit_size[4][0] = static_cast<int>(dw);
    }
    // The caller has already saved the plain background to bgFile; this saves it again with the
    // separators drawn in. It is skipped when the caller kept an existing file, so that file is
    // not replaced.
    if (bgWritten && !gaps.empty()) {
      CxImage merged(bg);
      for (const RECT& r : gaps) {
        CxImage part;
        if (CropPiece(sheetPiece, r, &part)) merged.Mix2(part, OpSrcCopy, r.left, r.top);
      }
      run.Save(merged, bgFile);
    }
    return;
  }

  // Calendar: year, month and day strips, then the week names.
  const struct {
    const char16_t* name;
    int cells;
  } strips[] = {{u"year_nums10.", 40}, {u"month_nums10.", 20}, {u"day_nums10.", 20}};
  // The strips table starts at 0 while the areas start at 1, hence strips[a - 1].
  for (int a = 1; a <= 3; ++a) {
    run.Save(DigitStrip(bg, digits, strips[a - 1].cells, area[a][0], area[a][1], dw, dh),
             prefix + strips[a - 1].name + run.ext);
    area[a][2] = static_cast<int>(dw);
    area[a][3] = static_cast<int>(dh);
    ctrl->area_digit_size[a][0] = static_cast<int>(dw);
    ctrl->area_digit_size[a][1] = static_cast<int>(dh);
  }
  CxImage weeks[7];
  for (int d = 0; d < 7; ++d) weeks[d].Load(Numbered(prefix, u"week_", d).c_str());
  // Week picture 0 sets the cell size for all seven names, and without it no weeks strip is
  // written.
  if (weeks[0].IsValid()) run.Save(ImageStrip(bg, weeks, 7, area[4][0], area[4][1]), prefix + u"weeks." + run.ext);
}

// Paths are compared without regard to case. Entries are heap copies made by tcsdup, so whoever
// empties the list has to free them. A null list means the caller does not want the names.
void AddOnce(std::vector<TCHAR*>* list, const u16& path) {
  if (!list) return;
  for (const TCHAR* s : *list)
    if (s && tcsicmp(s, path.c_str()) == 0) return;
  list->push_back(tcsdup(path.c_str()));
}

}  // namespace

// Returns the number of files written, which is also stored in image_status. A background control
// is copied and leaves early; other controls are cut from the state sheets when at least one
// exists, else straight from the background picture. Besides writing files, it updates the
// control's image flags, the sizes of background controls, the text areas of clocks and calendars,
// and the group's bg_load_failed.
int CPng9EditorDlg::SplitUIImageFromCtrl(const TCHAR* bgPath, CxImage* bgImage, ui_res_scene_info_s* /*scene*/,
                                         ui_res_group_info_s* group, ui_res_info_s* ctrl, FILE* codeFile,
                                         FILE* qtResFile, FILE* /*otherFile*/, CString* textBuf,
                                         const TCHAR* projectDir, int targetKind, const TCHAR* layoutDir,
                                         const TCHAR* needleDir, const TCHAR* outputDir, const TCHAR* moduleName,
                                         const TCHAR* resDir, TCHAR* resolvedBgPath, std::vector<TCHAR*>* fileList,
                                         int imageKind, tagFSIZE* ratio, int* sheetCount, BOOL ninePatch,
                                         BOOL overwrite) {
  // Cleared before the first check, so that an early return still leaves the caller a defined
  // count.
  if (sheetCount) *sheetCount = 0;
  if (!ctrl || !bgPath || !bgPath[0] || !ctrl->image_path || !ctrl->image_path[0]) return 0;
  const u16 imagePath = Backslashed(ctrl->image_path);
  // The path comes from a workbook: it may only name a place below the folders it is joined to.
  if (!IsContainedRelative(imagePath)) {
    // Leaving here comes before any folder is created or path joined, so a rejected name has no
    // effect on disk.
    ctrl->image_status = 0;
    return 0;
  }

  // 1. Rectangles and the resolved background.
  const u16 layout = WithSeparator(Backslashed(Str(layoutDir)));
  const int type = ctrl->ctrl_type;
  const RECT rc{ctrl->pos.x, ctrl->pos.y, ctrl->pos.x + ctrl->size.cx, ctrl->pos.y + ctrl->size.cy};
  // The indicator shares the control's top-left corner and differs in size alone.
  const RECT ind{ctrl->pos.x, ctrl->pos.y, ctrl->pos.x + ctrl->indicator_size.cx,
                 ctrl->pos.y + ctrl->indicator_size.cy};
  u16 src = Backslashed(bgPath);
  if (!IsAbsolutePath(src)) src = layout + src;
  if (resolvedBgPath) {
    // The caller's buffer must hold MAX_PATH characters. Zeroing it first and copying at most
    // MAX_PATH - 1 keeps it terminated, and a longer path is cut short.
    std::memset(resolvedBgPath, 0, MAX_PATH * sizeof(TCHAR));
    std::char_traits<char16_t>::copy(resolvedBgPath, src.c_str(), std::min<size_t>(src.size(), MAX_PATH - 1));
  }

  // 2. The resize switch.
  CutRun run;
  if (ratio) run.ratio = *ratio;
  run.resize = RatioResizes(ratio) ? 1 : 0;

  // 3. The target of the control's images and the folder its pieces go to.
  const u16 project = WithSeparator(Backslashed(Str(projectDir)));
  const u16 output = WithSeparator(Backslashed(Str(outputDir)));
  const u16 module = Str(moduleName), res = Backslashed(Str(resDir));
  const bool withRes = !module.empty() && !res.empty();
  u16 target, outFolder;
  // Kinds 1 and 5 write below the output folder, or below the project folder when no output is
  // given. Other kinds write next to the layout.
  if (targetKind == 1 || targetKind == 5) {
    outFolder = output.empty() ? project : output;
    if (withRes && targetKind == 1) {
      target = outFolder + module + u"_" + imagePath;
    } else if (withRes) {
      target = outFolder + WithSeparator(res) + imagePath;
      GfxIsExistFolder(target.c_str(), TRUE, TRUE);
    } else {
      target = outFolder + imagePath;
    }
  } else {
    // The path below the output folder is used for this folder call alone; the pieces themselves
    // still go to the layout folder.
    if (withRes && !output.empty()) {
      const u16 copy = output + WithSeparator(res) + imagePath;
      GfxIsExistFolder(copy.c_str(), TRUE, TRUE);
    }
    target = layout + imagePath;
    outFolder = FolderOf(target);
  }
  target = Backslashed(target);
  u16 relFolder = FolderOf(target);
  relFolder = relFolder.size() >= outFolder.size() && relFolder.compare(0, outFolder.size(), outFolder) == 0
                  ? relFolder.substr(outFolder.size())
                  : u16();

  // 4. Image kind and the indicator pattern.
  const bool bmp = imageKind == 1 || (imageKind == 0 && targetKind == 2);
  run.ext = bmp ? u"bmp" : u"png";
  run.type = bmp ? CXIMAGE_FORMAT_BMP : CXIMAGE_FORMAT_PNG;
  const size_t star = target.find(u'*');
  const bool hasStar = star != u16::npos;
  // "chk_*.png" becomes "chk_i_*.png", so state n's indicator is saved as "chk_i_n.png" beside
  // "chk_n.png".
  const u16 indicatorPattern = hasStar ? target.substr(0, star) + u"i_*." + run.ext : u16();

  // 5. A background control: its picture copied to the target.
  if (type == kTypeBackground) {
    CxImage image;
    // The picture is decoded even though the file is copied as it is, because a readable source is
    // required and its size becomes the control's size below.
    if (!image.Load(src.c_str())) {
      if (group) group->bg_load_failed = 1;
      ctrl->image_missing = 1;
      ctrl->image_status = 0;
      return 0;
    }
    if (group) group->bg_load_failed = 0;
    ctrl->image_missing = 0;
    int copied = 0;
    // This test must come before the delete: when source and target are the same file, deleting
    // the target would destroy the picture about to be copied. In that case nothing is copied and
    // the result is 0, though the sizes are still updated.
    if (tcsicmp(src.c_str(), target.c_str()) != 0) {
      GfxIsExistFolder(target.c_str(), TRUE, TRUE);
      if (FileExists(target)) DeleteFileW(target.c_str());
      if (CopyFileW(src.c_str(), target.c_str(), FALSE)) copied = 1;
    }
    ctrl->size.cx = ctrl->size_orig.cx = static_cast<LONG>(image.GetWidth());
    ctrl->size.cy = ctrl->size_orig.cy = static_cast<LONG>(image.GetHeight());
    ctrl->image_status = copied;
    return copied;
  }

  // 6. The state sheets of the group.
  int found = 0;
  // The sheets are counted ahead of the cutting because the total chooses between steps 7 and 9,
  // and because the list should name every sheet found even if the cutting loop stops at its first
  // piece.
  for (int i = 0; i < kStateCount; ++i) {
    const u16 sheet = FindStateSheet(src, kStateLetters[i]);
    if (sheet.empty()) continue;
    ++found;
    AddOnce(fileList, sheet);
  }
  if (sheetCount) *sheetCount = found;

  // The background: as given, else loaded from the source path.
  CxImage bgLoaded;
  // background may point at bgLoaded, so bgLoaded has to live as long as the cutting below. An
  // image supplied by the caller saves loading the file again for each control.
  const CxImage* background = bgImage && bgImage->IsValid() ? bgImage : nullptr;
  if (!background && bgLoaded.Load(src.c_str())) background = &bgLoaded;
  if (group) group->bg_load_failed = background ? 0 : 1;

  if (found > 0) {
    // 7. One pass per state letter.
    CxImage lastPiece;
    for (int i = 0; i < kStateCount; ++i) {
      const char16_t letter = kStateLetters[i];
      u16 sheet = FindStateSheet(src, letter);
      bool framed = false;
      // Without a pressed sheet, the normal sheet is cut again and framed in its inverse corner
      // colour, so pressed files still differ from normal ones. Other missing letters are skipped.
      if (sheet.empty() && letter == u'p') {
        sheet = FindStateSheet(src, u'n');
        framed = !sheet.empty();
      }
      if (sheet.empty()) continue;

      // 7.2 the background piece; the first control cut into a folder gives its "bg" file.
      CxImage bgPiece;
      const bool haveBg = background && CropPiece(*background, rc, &bgPiece);
      // An existing file is kept, so later states and later controls in the same folder do not
      // replace it.
      if (haveBg) run.SaveIfMissing(bgPiece, outFolder + relFolder + u"bg." + run.ext);

      // 7.3 the sheet pieces.
      CxImage sheetImage, sheetPiece, indPiece;
      if (!sheetImage.Load(sheet.c_str()) || !CropPiece(sheetImage, rc, &sheetPiece)) continue;
      const bool haveInd = (type == kTypeCheck || type == kTypeRadio) && ctrl->indicator_size.cx > 0 &&
                           ctrl->indicator_size.cy > 0 && CropPiece(sheetImage, ind, &indPiece);

      // 7.4 the piece to save.
      CxImage piece;
      // BMP pieces are flattened by drawing the sheet piece over the background. Gauges, text
      // clocks, calendars and type 37 take the bare background instead, as their moving parts are
      // handled separately below. PNG keeps the sheet piece as cut.
      if (bmp && IsOneOf(type, {kTypeGauge, kTypeTextClock, kTypeCalendar, 37}))
        piece = haveBg ? bgPiece : sheetPiece;
      else if (bmp)
        piece = haveBg ? DrawnOver(bgPiece, sheetPiece) : sheetPiece;
      else
        piece = sheetPiece;
      // After the loop this holds the last state that could be cut, which step 8 uses for the
      // gauge steps.
      lastPiece = piece;

      // 7.5 one file only.
      if (!hasStar) {
        // A name without a star has room for one picture, so the first state that can be cut is
        // saved and the loop ends. The extension follows the image kind: "logo.png" becomes
        // "logo.bmp" in a BMP run.
        run.Save(piece, ReplaceFromLastDot(target, u"." + run.ext), framed);
        break;
      }

      // 7.6 by control type.
      const CxImage& groupBg = haveBg ? bgPiece : sheetPiece;
      // This is the control's own background file, "clk_bg.png" for "clk_*.png", as opposed to the
      // folder's shared "bg" file above.
      const u16 bgFile = ReplaceStarPart(target, u"bg." + run.ext);
      if (IsOneOf(type, {kTypeAnalogClock, kTypeAnalogClockView, kTypeAnimation})) {
        run.SaveIfMissing(piece, outFolder + u"bg." + run.ext, framed);
      } else if (IsOneOf(type, {7, 8, 10, 11, 55})) {
        // Numbers start at 01 and follow the letter's place in kStateLetters, so a missing sheet
        // leaves a gap instead of shifting the later files.
        run.Save(piece, ReplaceStarPart(target, Num(u"%02d.%s", i + 1, run.ext)), framed);
      } else if (IsOneOf(type, {25, 39})) {
        if (i == 0 && (overwrite || !FileExists(bgFile))) run.Save(groupBg, bgFile);
        run.Save(piece, ReplaceStarPart(target, u16(1, letter) + u"." + run.ext), framed);
      } else if (IsOneOf(type, {kTypeTextClock, kTypeCalendar})) {
        if (i == 0) {
          // bgWritten is true only if this call saved the file; WriteNumberStrips relies on that
          // before it saves the background again.
          const bool bgWritten = (overwrite || !FileExists(bgFile)) && run.Save(groupBg, bgFile);
          WriteNumberStrips(run, ctrl, target, groupBg, sheetPiece, bgFile, bgWritten);
        }
      } else if (IsOneOf(type, {kTypeGauge, 37})) {
        if (i == 0) {
          const u16 pngBg = ReplaceStarPart(target, u"bg.png");
          CxImage previous;
          // The old picture must be read before the next save, because in a PNG run bgFile is this
          // same path. It is then drawn over the new background and kept as "bg.n".
          const bool havePrevious = overwrite && FileExists(pngBg) && previous.Load(pngBg.c_str());
          if (overwrite || !FileExists(bgFile)) run.Save(groupBg, bgFile);
          if (havePrevious) run.Save(DrawnOver(groupBg, previous), ReplaceStarPart(target, u"bg.n." + run.ext));
          if (bmp) {
            const u16 name = imagePath.substr(imagePath.find_last_of(u'\\') == u16::npos
                                                  ? 0
                                                  : imagePath.find_last_of(u'\\') + 1);
            // The frames are looked up in the layout folder, not in the target folder, using the
            // image's file name with "*.png" from its star on.
            const int merged = CodeGenMergeMultiFiles(&groupBg, FolderOf(layout + imagePath).c_str(),
                                                      ReplaceStarPart(name, u"*.png").c_str(), CXIMAGE_FORMAT_PNG,
                                                      CXIMAGE_FORMAT_BMP, u"bmp", 0, 0);
            if (merged > 0) run.written += merged;
          }
        }
        // Numbering starts at 00 here, unlike the 01 of the sequence types above, and existing
        // frames are kept.
        run.SaveIfMissing(piece, ReplaceStarPart(target, Num(u"%02d.%s", i, run.ext)), framed);
      } else {
        // State q gives files for check boxes and radio buttons alone.
        if (letter == u'q' && type != kTypeCheck && type != kTypeRadio) continue;
        if (ninePatch)
          run.SaveNinePatch(piece, ReplaceStarPart(target, u16(1, letter) + u".9." + run.ext), framed);
        else
          run.Save(piece, ReplaceStarPart(target, u16(1, letter) + u"." + run.ext), framed);
        if (haveInd) run.Save(indPiece, ReplaceStarPart(indicatorPattern, u16(1, letter) + u"." + run.ext), framed);
      }
    }

    // 8. Gauge steps and clock needles.
    if (type == kTypeGauge && lastPiece.IsValid()) {
      // The upper bound is included, so max_chars = 10 covers steps 00 to 10. Steps already on
      // disk, including those saved in the state passes, are kept and the rest are filled with the
      // last piece. Without a star, "gauge.png" gives "gauge_03.png" for step 3.
      for (int s = 0; s <= ctrl->max_chars; ++s) {
        const u16 path = hasStar ? ReplaceStarPart(target, Num(u"%02d.%s", s, run.ext))
                                 : ReplaceFromLastDot(target, Num(u"_%02d.%s", s, run.ext));
        run.SaveIfMissing(lastPiece, path);
      }
    }
    if ((type == kTypeAnalogClock || type == kTypeAnalogClockView) && !bmp) {
      // The needles are left to this call, and whatever it writes is not added to run.written
      // here.
      GfxSplitGaugeOrClockImageCtrl(ctrl, targetKind, codeFile, qtResFile, textBuf, FALSE, nullptr, nullptr,
                                    FolderOf(target).c_str(), nullptr, needleDir, output.c_str(), fileList, ratio);
    }
    ctrl->image_missing = 0;
  } else {
    // 9. No sheet: the control's part of the source picture.
    CxImage piece;
    if (!background || !CropPiece(*background, rc, &piece)) {
      // image_missing tells of a picture that could not be loaded. A control whose rectangle
      // cannot be cut from a loaded background gets 0 here and simply writes nothing.
      ctrl->image_missing = background ? 0 : 1;
    } else {
      ctrl->image_missing = 0;
      if (IsOneOf(type, {kTypeGauge, kTypeAnalogClock, kTypeAnalogClockView, kTypeAnimation}) && hasStar) {
        run.SaveIfMissing(piece, ReplaceStarPart(target, u"bg.png"));
      } else if (hasStar) {
        run.Save(piece, ReplaceStarPart(target, u"n." + run.ext));
        // With no sheets there is no pressed picture to cut, so one is drawn from the normal
        // piece; only check boxes get the crossed square.
        run.Save(PressedLook(piece, type == kTypeCheck), ReplaceStarPart(target, u"p." + run.ext));
      } else {
        run.Save(piece, ReplaceFromLastDot(target, u"." + run.ext));
      }
    }
  }

  // 10. The images written.
  ctrl->image_status = run.written;
  return run.written;
}

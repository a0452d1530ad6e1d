// Image work: captures into BMP files, icons from strips, the clipboard,
// rotated bitmaps and merged strips.
#include "ui_image_work.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/tchar.h"
#include "platform/kits/ximage.h"
#include "platform/sys/globalmem.h"
#include "platform/ui/icon.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "ui_res_records.h"

namespace {

// RGB() leaves the top byte 0, so no colour built with it equals this value. It has to be tested
// before a colour is masked with 0x00FFFFFF, since the mask would turn it into white.
constexpr COLORREF kNoColour = 0xFFFFFFFF;

// Lower-case ASCII copy, for comparing names without case.
std::u16string Folded(std::u16string s) {
  // Characters outside A to Z pass through unchanged, so names that differ only in the case of an
  // accented letter still count as different.
  for (auto& c : s)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return s;
}

// The picture of a bitmap of the layer; invalid for a null or foreign handle.
CxImage ImageOfBitmap(HBITMAP bitmap) {
  CxImage img;
  // The result of the call is not looked at here; callers test IsValid() on the returned picture,
  // which also covers the null handle.
  if (bitmap) img.CreateFromHBITMAP(bitmap);
  return img;
}

// The files the user picks for a merge; false for Cancel.
bool PickMergeFiles(std::vector<std::u16string>& chosen) {
  CFileDialog dlg(TRUE, u".png", nullptr, OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_EXPLORER,
                  u"PNG/JPG files (*.png;*.jpg;*.jpeg;*.bmp)|*.png;*.jpg;*.jpeg;*.bmp|All Files (*.*)|*.*||");
  if (dlg.DoModal() != IDOK) return false;
  // GetNextPathName moves pos on to the next file and makes it null after the last, so the loop
  // has no step of its own.
  for (CFileDialog::POSITION pos = dlg.GetStartPosition(); pos;) chosen.push_back(dlg.GetNextPathName(pos));
  // An OK that yields no file counts as a Cancel for the caller.
  return !chosen.empty();
}

// Folder (with its separator) and title of a path, split at the last '\' or '/'.
void SplitPath(const std::u16string& path, std::u16string& folder, std::u16string& title) {
  const size_t sep = path.find_last_of(u"\\/");
  // The separator itself is cut off, and the merge code puts a backslash back when it joins the
  // parts. "C:\img\btn_n.png" gives "C:\img" and "btn_n"; a bare file name gives an empty folder.
  folder = sep == std::u16string::npos ? std::u16string() : path.substr(0, sep);
  std::u16string name = sep == std::u16string::npos ? path : path.substr(sep + 1);
  // Only the last extension goes: "a.9.png" has the title "a.9".
  const size_t dot = name.rfind(u'.');
  title = dot == std::u16string::npos ? name : name.substr(0, dot);
}

}  // namespace

// ---- captures and BMP files ----------------------------------------------------------------------

int GfxSaveHBmpToFile(LPCTSTR bmpPath, HBITMAP bitmap, HPALETTE) {
  if (!bmpPath || !bmpPath[0] || !bitmap) return 0;
  CxImage img = ImageOfBitmap(bitmap);
  if (!img.IsValid()) return 0;
  // CxImage::Save writes the whole file or leaves nothing behind.
  return img.Save(bmpPath, CXIMAGE_FORMAT_BMP, 24) ? 1 : 0;
}

int GfxCaptureScreenDCToBmpFile(HDC dc, LPCTSTR bmpPath, int x, int y, int width, int height) {
  if (!dc || width < 1 || height < 1) return 0;
  HDC mem = CreateCompatibleDC(dc);
  if (!mem) return 0;
  HBITMAP bmp = CreateCompatibleBitmap(dc, width, height);
  int ok = 0;
  if (bmp) {
    HGDIOBJ old = SelectObject(mem, bmp);
    const BOOL copied = BitBlt(mem, 0, 0, width, height, dc, x, y, SRCCOPY);
    // The bitmap must leave the DC before it is read for saving and before DeleteObject, because
    // GDI does not delete a bitmap that is still selected.
    SelectObject(mem, old);
    if (copied) ok = GfxSaveHBmpToFile(bmpPath, bmp, nullptr);
    DeleteObject(bmp);
  }
  DeleteDC(mem);
  return ok;
}

// x and y count from the window's own top left corner, not the screen's, because the area is cut
// from a picture that holds just this window.
int GfxCaptureScreenToBmpFile(HWND wnd, LPCTSTR bmpPath, int x, int y, int width, int height) {
  if (!wnd || !IsWindow(wnd)) return 0;
  RECT wr{};
  GetWindowRect(wnd, &wr);
  const int fullW = wr.right - wr.left, fullH = wr.bottom - wr.top;
  // One size below 1 replaces both: 0 x 50 on a 300 x 200 window becomes 300 x 200. x and y stay
  // as passed.
  if (width < 1 || height < 1) width = fullW, height = fullH;
  if (fullW < 1 || fullH < 1) return 0;
  // The window as the layer draws it (pending paints done first), into a
  // picture of its size; the area is then copied out of that picture.
  UpdateWindow(wnd);
  HDC wdc = GetDC(wnd);
  HDC mem = CreateCompatibleDC(wdc);
  HBITMAP whole = mem ? CreateCompatibleBitmap(wdc, fullW, fullH) : nullptr;
  int ok = 0;
  if (whole) {
    HGDIOBJ old = SelectObject(mem, whole);
    RECT all{0, 0, fullW, fullH};
    // White shows wherever the window paints nothing; a new bitmap has no defined content to rely
    // on.
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(mem, &all, white);
    DeleteObject(white);
    // The picture has to be still selected in mem here, as the inner call copies its area out of
    // that DC.
    if (PrintWindow(wnd, mem, 0)) ok = GfxCaptureScreenDCToBmpFile(mem, bmpPath, x, y, width, height);
    SelectObject(mem, old);
    DeleteObject(whole);
  }
  if (mem) DeleteDC(mem);
  if (wdc) ReleaseDC(wnd, wdc);
  return ok;
}

// ---- icons ---------------------------------------------------------------------------------------

int GfxHBitmapToIcon(HDC, HBITMAP bitmap, COLORREF maskColour, HICON* icon) {
  // 0 is returned just for a missing output pointer. A bad bitmap or a failed creation still gives
  // 1 with a null *icon, so callers have to test the icon and not the result.
  if (!icon) return 0;
  *icon = nullptr;
  SIZE sz{};
  if (!bitmap || !platform::ui::GetBitmapSize(bitmap, &sz) || sz.cx < 1 || sz.cy < 1) return 1;
  // The mask: white (transparent) where the pixel has the mask colour; the
  // colour copy is black there.
  HBITMAP mask = CreateBitmap(sz.cx, sz.cy, 1, 1, nullptr);
  // Pixels of the mask colour are blackened below, so the work is done on a copy and the caller's
  // bitmap keeps its content.
  HBITMAP colour = platform::ui::CopyBitmap(bitmap);
  if (mask && colour) {
    HDC mdc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mdc, mask);
    RECT all{0, 0, sz.cx, sz.cy};
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    // A bitmap created without bits has undefined content. Black in the mask means opaque, so with
    // no mask colour the whole icon stays opaque.
    FillRect(mdc, &all, black);
    DeleteObject(black);
    SelectObject(mdc, old);
    DeleteDC(mdc);
    if (maskColour != kNoColour) {
      const COLORREF key = maskColour & 0x00FFFFFF;
      for (int y = 0; y < sz.cy; ++y)
        for (int x = 0; x < sz.cx; ++x) {
          COLORREF c = 0;
          BYTE a = 0;
          // A pixel that cannot be read is treated like one of another colour and stays opaque.
          if (!platform::ui::GetBitmapPixel(colour, x, y, &c, &a) || c != key) continue;
          platform::ui::SetBitmapPixel(mask, x, y, RGB(255, 255, 255), 255);
          // A transparent icon pixel needs both halves: the white mask keeps the screen pixel, and
          // the black colour, combined by XOR, adds nothing to it. Alpha 0 says the same to
          // drawing that goes by alpha.
          platform::ui::SetBitmapPixel(colour, x, y, RGB(0, 0, 0), 0);
        }
    }
    // TRUE asks for an icon rather than a cursor, so the two hot spot values have no effect.
    ICONINFO info{TRUE, 0, 0, mask, colour};
    *icon = CreateIconIndirect(&info);
  }
  // CreateIconIndirect makes its own copies, so both bitmaps remain this function's to delete,
  // whether or not an icon came out.
  if (mask) DeleteObject(mask);
  if (colour) DeleteObject(colour);
  return 1;
}

// Cells are read row by row, left to right, until count icons exist. A cell that fails is skipped
// without a gap, so icons[i] need not be cell i. Entries past the returned number are not written,
// and the caller owns the icons.
int GfxCreateHIconsFromFile(LPCTSTR imageFile, HDC dc, HICON* icons, int count, int rows, int columns, BOOL alpha,
                            COLORREF maskColour) {
  if (!imageFile || !imageFile[0] || !icons || count < 1) return 0;
  CxImage img;
  if (!img.Load(imageFile, CXIMAGE_FORMAT_UNKNOWN)) return 0;
  const long w = static_cast<long>(img.GetWidth()), h = static_cast<long>(img.GetHeight());
  long cellW = 0, cellH = 0;
  if (rows >= 1 && columns >= 1) {
    // The division drops the remainder: 100 pixels in 3 columns give cells of 33, and the last
    // pixel column is not used.
    cellW = w / columns;
    cellH = h / rows;
  } else {
    // Without a full grid the image must be a horizontal strip of roughly square cells. A 70 x 16
    // strip gives 70 / 16 = 4 columns, each 70 / 4 = 17 wide and 16 high. A square or tall image
    // yields no icons.
    if (w <= h) return 0;
    columns = static_cast<int>(w / h);
    rows = 1;
    cellW = w / columns;
    cellH = h;
  }
  // More columns or rows than pixels would make empty cells.
  if (cellW < 1 || cellH < 1) return 0;
  int made = 0;
  for (int r = 0; r < rows && made < count; ++r)
    for (int c = 0; c < columns && made < count; ++c) {
      CxImage cell;
      if (!img.Crop(c * cellW, r * cellH, (c + 1) * cellW, (r + 1) * cellH, &cell)) continue;
      HBITMAP bmp = cell.MakeBitmap(dc, alpha != FALSE);
      if (!bmp) continue;
      HICON icon = nullptr;
      GfxHBitmapToIcon(dc, bmp, maskColour, &icon);
      // The icon was built from a copy of this bitmap, so it can go at once.
      DeleteObject(bmp);
      if (icon) icons[made++] = icon;
    }
  return made;
}

// ---- clipboard -----------------------------------------------------------------------------------

int GfxCopyCxImageToClipboard(const CxImage* image) {
  if (!image || !image->IsValid()) return 0;
  if (!OpenClipboard(nullptr)) return 0;
  EmptyClipboard();
  // The system's own form first, for the editor's paste.
  if (const DWORD size = image->DumpSize()) {
    // The clipboard takes movable memory, which GHND gives, filled with zeros.
    if (HGLOBAL block = GlobalAlloc(GHND, size)) {
      auto* bytes = static_cast<BYTE*>(GlobalLock(block));
      const DWORD written = bytes ? image->Dump(bytes) : 0;
      GlobalUnlock(block);
      // A block the clipboard accepted belongs to the system and must not be freed. In the other
      // cases it is still ours; a failed lock ends here too, since written is then 0 and size is
      // not.
      if (written != size || !SetClipboardData(RegisterClipboardFormat(u"CF_CXIMAGE"), block)) GlobalFree(block);
    }
  }
  // CF_DIB is the standard form other programs can paste. It is offered even if the first form
  // failed, under the same ownership rule.
  if (HANDLE dib = image->CopyToHandle())
    if (!SetClipboardData(CF_DIB, dib)) GlobalFree(static_cast<HGLOBAL>(dib));
  CloseClipboard();
  return 0;
}

// ---- rotation ------------------------------------------------------------------------------------

HBITMAP GfxRotatedHBitmap(HDC dc, HBITMAP source, int x, int y, int width, int height, double angle,
                          COLORREF background) {
  // The area keeps its size when turned, so corners that swing outside width x height are cut off.
  // The caller owns the returned bitmap.
  if (!source || width < 1 || height < 1) return nullptr;
  CxImage src = ImageOfBitmap(source);
  if (!src.IsValid()) return nullptr;
  // A null DC stands for the screen, as on the desktop.
  HDC like = dc ? dc : CreateCompatibleDC(nullptr);
  HBITMAP out = CreateCompatibleBitmap(like, width, height);
  if (like != dc) DeleteDC(like);
  if (!out) return nullptr;
  // World transform (cos, sin, -sin, cos) moved to the centre: a source
  // offset (u, v) from the area's centre lands at centre + (u cos - v sin,
  // u sin + v cos). Each target pixel centre goes back through the inverse.
  const double rad = angle * 3.141592653589793 / 180.0;
  const double c = std::cos(rad), s = std::sin(rad);
  const double cx = width / 2, cy = height / 2;  // integer halves, as the transform's offset
  const long sw = static_cast<long>(src.GetWidth()), sh = static_cast<long>(src.GetHeight());
  // The no-colour value has no special meaning here: masked, it is plain white.
  const COLORREF bg = background & 0x00FFFFFF;
  for (int ty = 0; ty < height; ++ty)
    for (int tx = 0; tx < width; ++tx) {
      // The added 0.5 samples at pixel centres. For a 4 x 4 area at 90 degrees, target (0, 0) has
      // dx = dy = -1.5, so u = -1.5 and v = 1.5, which leads to source offset (0, 3): the bottom
      // left pixel moves to the top left, a clockwise turn.
      const double dx = tx + 0.5 - cx, dy = ty + 0.5 - cy;
      const double u = c * dx + s * dy, v = -s * dx + c * dy;
      // floor is needed because a cast rounds towards zero: -0.3 would become 0 and repeat the
      // edge pixel instead of falling outside.
      const long sx = static_cast<long>(std::floor(u + cx)) + x, sy = static_cast<long>(std::floor(v + cy)) + y;
      COLORREF colour = bg;
      // A source pixel must lie in the requested area and also in the image, as the area may reach
      // past the image. Anything else gets the background.
      if (sx >= x && sy >= y && sx < x + width && sy < y + height && sx >= 0 && sy >= 0 && sx < sw && sy < sh) {
        const RGBQUAD p = src.GetPixelColor(sx, sy);
        colour = RGB(p.rgbRed, p.rgbGreen, p.rgbBlue);
      }
      platform::ui::SetBitmapPixel(out, tx, ty, colour, 255);
    }
  return out;
}

// ---- merged strips -------------------------------------------------------------------------------

int GfxMergeAtlasImageFromFiles(const TCHAR* const* files, BOOL vertical, TCHAR* outPath, int* cancelled,
                                SIZE* firstSize, SIZE* stripSize, int type, COLORREF background) {
  // Cleared before any return, so a caller can read the outputs after a failure too.
  if (cancelled) *cancelled = 0;
  if (firstSize) *firstSize = SIZE{0, 0};
  if (stripSize) *stripSize = SIZE{0, 0};
  std::vector<std::u16string> chosen;
  if (files) {
    // The array ends with a null pointer; empty strings in it are passed over.
    for (const TCHAR* const* f = files; *f; ++f)
      if ((*f)[0]) chosen.emplace_back(*f);
  } else if (!PickMergeFiles(chosen)) {
    // This flag tells a Cancel from a failure, as both return 0.
    if (cancelled) *cancelled = 1;
    return 0;
  }
  if (chosen.empty()) return 0;

  // Sizes and depth from the files in the order chosen.
  long maxW = 0, maxH = 0;
  WORD bpp = 0;
  bool alpha = false;
  SIZE first{0, 0};
  // This pass just measures: the largest width and height become the cell of the strip. The files
  // are loaded again when they are placed.
  for (const std::u16string& f : chosen) {
    CxImage img;
    if (!img.Load(f.c_str(), CXIMAGE_FORMAT_UNKNOWN)) continue;
    maxW = std::max(maxW, static_cast<long>(img.GetWidth()));
    maxH = std::max(maxH, static_cast<long>(img.GetHeight()));
    // A bpp of 0 also means that no file has loaded yet, so depth and first size come from the
    // first readable file in the order chosen.
    if (!bpp) {
      alpha = img.AlphaIsValid();
      bpp = alpha ? 32 : img.GetBpp();
      first = SIZE{static_cast<LONG>(img.GetWidth()), static_cast<LONG>(img.GetHeight())};
    }
  }
  if (!bpp) return 0;
  if (bpp != 32 && bpp != 24) bpp = 24;

  // The target: the first chosen file's title cut at its last '_' (else '-').
  std::u16string folder, title;
  // The name must be worked out before the sort below, which can change chosen.front().
  // "C:\img\btn_n.png" merged horizontally becomes "C:\img\btn_merged_hor.png".
  SplitPath(chosen.front(), folder, title);
  size_t cut = title.rfind(u'_');
  if (cut == std::u16string::npos) cut = title.rfind(u'-');
  if (cut != std::u16string::npos) title.resize(cut);
  // A given type wins over the extension of the first file. The extension in a caller's outPath
  // plays no part.
  DWORD outType = type >= 1 ? static_cast<DWORD>(type) : CxImage::TypeFromName(chosen.front().c_str());
  if (!outType) outType = CXIMAGE_FORMAT_PNG;
  std::u16string ext = CxImage::GetExtFromType(outType);
  if (ext.empty()) ext = u"png";
  std::u16string target = (folder.empty() ? std::u16string() : folder + u"\\") + title + u"_merged_" +
                          (vertical ? u"ver" : u"hor") + u"." + ext;
  if (outPath && outPath[0]) target = outPath;

  // Placement follows the full paths compared character by character, not the order of choice, so
  // "a10.png" comes before "a2.png".
  std::sort(chosen.begin(), chosen.end(),
            [](const std::u16string& a, const std::u16string& b) { return Folded(a) < Folded(b); });
  // Files that fail to load count as well. With three files, 32 pixel cells and one unreadable
  // file, the strip is 96 wide, the pictures sit at 0 and 32, and the rest keeps its background.
  const long n = static_cast<long>(chosen.size());
  const long stripW = vertical ? maxW : maxW * n, stripH = vertical ? maxH * n : maxH;
  CxImage strip;
  if (!strip.Create(static_cast<DWORD>(stripW), static_cast<DWORD>(stripH), 32, outType)) return 0;
  if (background != kNoColour) {
    // RGBQUAD stores blue, green, red, so the components go in reversed.
    const RGBQUAD fill{GetBValue(background), GetGValue(background), GetRValue(background), 255};
    for (long yy = 0; yy < stripH; ++yy)
      for (long xx = 0; xx < stripW; ++xx) strip.SetPixelColor(xx, yy, fill);
  }
  long placed = 0;
  for (const std::u16string& f : chosen) {
    CxImage img;
    if (!img.Load(f.c_str(), CXIMAGE_FORMAT_UNKNOWN)) continue;
    strip.Mix2(img, OpBlendAlpha, vertical ? 0 : placed * maxW, vertical ? placed * maxH : 0);
    // Counts only the files that loaded, so a failed one leaves no hole between its neighbours.
    ++placed;
  }
  if (!placed) return 0;
  // The strip is blended at 32 bits in any case; the depth of the first readable file decides
  // whether alpha is saved.
  if (!strip.Save(target.c_str(), outType, (bpp == 32 || alpha) ? 32 : 24)) return 0;
  // A non-null but empty outPath is a request for the generated name and must have room for
  // MAX_PATH characters; a longer name is cut. A path passed in by the caller is left as it was.
  if (outPath && !outPath[0]) {
    const size_t len = std::min<size_t>(target.size(), MAX_PATH - 1);
    std::memcpy(outPath, target.data(), len * sizeof(TCHAR));
    outPath[len] = 0;
  }
  if (firstSize) *firstSize = first;
  if (stripSize) *stripSize = SIZE{static_cast<LONG>(stripW), static_cast<LONG>(stripH)};
  return static_cast<int>(placed);
}

// ---- layout controls -----------------------------------------------------------------------------

ui_res_info_s* GfxFindUICtrlById(std::vector<ui_res_info_s*>* ctrls, int ctrlNum) {
  if (!ctrls) return nullptr;
  // Null entries are allowed, and with duplicate numbers the first one wins.
  for (ui_res_info_s* c : *ctrls)
    if (c && c->ctrl_num == ctrlNum) return c;
  return nullptr;
}

// Controls that are not neighbours do not trade places: both move to one end of the range between
// them, the later one first. Swapping 2 and 5 in 1 2 3 4 5 gives 1 5 2 3 4 with front and 1 3 4 5
// 2 without.
ui_res_info_s* GfxUICtrlSwap(std::vector<ui_res_info_s*>* ctrls, int ctrlNumA, int ctrlNumB, BOOL front) {
  if (!ctrls) return nullptr;
  auto positionOf = [&](int num) -> long {
    for (size_t i = 0; i < ctrls->size(); ++i)
      if ((*ctrls)[i] && (*ctrls)[i]->ctrl_num == num) return static_cast<long>(i);
    return -1;
  };
  const long a = positionOf(ctrlNumA), b = positionOf(ctrlNumB);
  // A number that is not found, or the same control twice, leaves the list untouched.
  if (a < 0 || b < 0 || a == b) return nullptr;
  const size_t lo = static_cast<size_t>(std::min(a, b)), hi = static_cast<size_t>(std::max(a, b));
  std::vector<ui_res_info_s*>& v = *ctrls;
  // With nothing in between, front makes no difference.
  if (hi == lo + 1) {
    std::swap(v[lo], v[hi]);
    return nullptr;
  }
  ui_res_info_s* const lower = v[lo];
  ui_res_info_s* const higher = v[hi];
  std::vector<ui_res_info_s*> run;
  run.reserve(hi - lo + 1);
  if (front) run.insert(run.end(), {higher, lower});
  run.insert(run.end(), v.begin() + static_cast<long>(lo) + 1, v.begin() + static_cast<long>(hi));
  if (!front) run.insert(run.end(), {higher, lower});
  // The run has exactly hi - lo + 1 entries, so it covers the old range, and the entries outside
  // it stay in place.
  std::copy(run.begin(), run.end(), v.begin() + static_cast<long>(lo));
  return nullptr;
}

// The canvas's image operations: loading the main image from a file, the
// clipboard or a scanner's DIB, cropping, rotating, recolouring, saving (with
// the background merge, the thumbnail and the nine-patch marks), replacing
// the background with its control overlay, and saving recoloured
// backgrounds with time-stamped backups.
//
// Files that already exist are never written in place: the new picture goes
// to "<target>.new", takes the target's name, and the old file then becomes
// "<target>.bak" (replacing an older one only once the new file is in place),
// so a save that fails leaves the old file and the older backup as they were.
#include <string>

#include "file_checks.h"
#include "ui_nine_patch.h"
#include "platform/base/format.h"
#include "platform/base/systime.h"
#include "platform/fs/copy.h"
#include "platform/fs/files.h"
#include "platform/kits/ximage.h"
#include "platform/sys/globalmem.h"
#include "platform/ui/shell.h"
#include "rel_path.h"
#include "ximage_view.h"

namespace {

using Text = std::u16string;

bool FileExists(const Text& path) { return !path.empty() && FILEEXISTS_W(path.c_str()) == 1; }

bool Valid(const CxImage* image) { return image && image->IsValid(); }

void DeleteImage(CxImage** image) {
  delete *image;
  *image = nullptr;
}

// A stored path made absolute against a base folder ('/' read as '\').
Text AbsolutePath(const TCHAR* path, const TCHAR* base) {
  if (!path || !path[0]) return {};
  TCHAR out[MAX_PATH] = {};
  Rel2Abs(path, out, base && base[0] ? base : nullptr, FALSE, nullptr);
  return out;
}

// The last '\' or '/' of a path, or npos.
size_t LastSeparator(const Text& path) { return path.find_last_of(u"\\/"); }

// Folder (with its separator), name without the extension, and extension
// (after the last '.' of the name; empty when there is none).
struct PathParts {
  Text folder, name, ext;
};
PathParts SplitPath(const Text& path) {
  PathParts parts;
  const size_t sep = LastSeparator(path);
  const size_t nameAt = sep == Text::npos ? 0 : sep + 1;
  parts.folder = path.substr(0, nameAt);
  const Text file = path.substr(nameAt);
  const size_t dot = file.find_last_of(u'.');
  parts.name = dot == Text::npos ? file : file.substr(0, dot);
  parts.ext = dot == Text::npos ? Text() : file.substr(dot + 1);
  return parts;
}

// A state letter for a file name: files of the normal state carry 'n', and a
// letter of 0 would cut the name short.
TCHAR FileLetter(TCHAR letter) { return letter ? letter : u'n'; }

// The control overlay ("state sheet") beside a background image: with a base
// name, "<background folder>\<base>_ui_ctrls_<letter>.png"; when there is no
// such file (or no base name), the background path with its extension
// replaced by "_ui_ctrls_<letter>.png". Empty without a background path.
Text OverlayPathFor(const Text& bgPath, const TCHAR* baseName, TCHAR letter) {
  if (bgPath.empty()) return {};
  const TCHAR l = FileLetter(letter);
  const size_t sep = LastSeparator(bgPath);
  if (baseName && baseName[0]) {
    const Text folder = sep == Text::npos ? Text() : bgPath.substr(0, sep) + u"\\";
    Text byBase = folder + platform::StrFormatW(u"%s_ui_ctrls_%c.png", baseName, l);
    if (FileExists(byBase)) return byBase;
  }
  const size_t dot = bgPath.find_last_of(u'.');
  if (dot == Text::npos || (sep != Text::npos && dot < sep)) return {};
  return bgPath.substr(0, dot) + platform::StrFormatW(u"_ui_ctrls_%c.png", l);
}

// "%04d%02d%02d_%02d%02d%02d" of the given time, or of the local time now.
Text TimeStamp(const SYSTEMTIME* time) {
  SYSTEMTIME now{};
  if (!time) {
    GetLocalTime(&now);
    time = &now;
  }
  return platform::StrFormatW(u"%04d%02d%02d_%02d%02d%02d", time->wYear, time->wMonth, time->wDay, time->wHour,
                              time->wMinute, time->wSecond);
}

// "%s%s.%s.%s": folder, name, time stamp, extension.
Text BackupName(const Text& path, const Text& stamp) {
  const PathParts p = SplitPath(path);
  return p.ext.empty() ? platform::StrFormatW(u"%s%s.%s", p.folder.c_str(), p.name.c_str(), stamp.c_str())
                       : platform::StrFormatW(u"%s%s.%s.%s", p.folder.c_str(), p.name.c_str(), stamp.c_str(),
                                              p.ext.c_str());
}

// The type a picture is written as: the given one, else the file name's, else PNG.
DWORD SaveType(DWORD type, const Text& path) {
  if (type != CXIMAGE_FORMAT_UNKNOWN) return type;
  const DWORD byName = CxImage::TypeFromName(path.c_str());
  return byName != CXIMAGE_FORMAT_UNKNOWN ? byName : CXIMAGE_FORMAT_PNG;
}

// Writes the image to `target` as `type`. A new file is written directly; an
// existing one is replaced through "<target>.new" and "<target>.bak" (see
// the top of this file). False, with the target unchanged, when anything fails.
bool SaveReplacing(const CxImage& image, const Text& target, DWORD type) {
  if (target.empty() || !image.IsValid()) return false;
  type = SaveType(type, target);
  if (!FileExists(target)) return image.Save(target.c_str(), type);
  const Text fresh = target + u".new", backup = target + u".bak";
  DeleteFileW(fresh.c_str());
  if (!image.Save(fresh.c_str(), type)) {
    DeleteFileW(fresh.c_str());
    return false;
  }
  if (!platform::ReplaceFileKeepingBackup(fresh, target, backup)) {
    DeleteFileW(fresh.c_str());
    return false;
  }
  return true;
}

// A time-stamped copy of `source` before it is overwritten; an older copy of
// that name goes first. False when the copy could not be made.
bool MakeStampedBackup(const Text& source, const Text& backup) {
  DeleteFileW(backup.c_str());
  return CopyFileW(source.c_str(), backup.c_str(), FALSE) != FALSE;
}

// The overlay mixed into a background: over its top-left corner, blended by
// the overlay's alpha, transparent parts of the background taking white.
void MixOverlay(CxImage& into, const CxImage& overlay) {
  into.Mix2(overlay, OpBlendOnColor, 0, 0, static_cast<long>(overlay.GetWidth()),
            static_cast<long>(overlay.GetHeight()), 0xFFFFFF);
}

// Runs the recolouring of SaveBgImagesWithColorize: 1 colorize (hue a,
// saturation b, blend d / 100), 2 RGB shift (a, b, d).
bool Recolour(CxImage& image, int operation, int a, int b, int d) {
  if (!image.IsValid()) return false;
  if (operation == 1)
    return image.Colorize(static_cast<BYTE>(a), static_cast<BYTE>(b), static_cast<float>(d) / 100.0f);
  if (operation == 2) return image.ShiftRGB(a, b, d);
  return false;
}

bool IsBackgroundCtrl(const ui_res_info_s* ctrl) { return ctrl->ctrl_type == 1 || ctrl->ctrl_type == 2; }

void ReleaseCtrlImages(ui_res_info_s* ctrl) {
  DeleteImage(&ctrl->image);
  DeleteImage(&ctrl->image_pressed);
  for (CxImage*& state : ctrl->state_images) DeleteImage(&state);
}

RECT ScaledRect(const RECT& r, double zoom) {
  return RECT{static_cast<LONG>(r.left * zoom), static_cast<LONG>(r.top * zoom), static_cast<LONG>(r.right * zoom),
              static_cast<LONG>(r.bottom * zoom)};
}

// The thumbnail of a merged save: scaled by the smaller ratio (or, with
// `crop`, by the larger one and cut to the thumbnail size at the centre),
// only when the smaller ratio lies in 0.1 up to 1 (exclusive).
bool SaveThumbnail(const CxImage& image, const TCHAR* thumbPath, SIZE size, BOOL crop, BYTE quality) {
  const double rx = static_cast<double>(size.cx) / image.GetWidth();
  const double ry = static_cast<double>(size.cy) / image.GetHeight();
  const double small = rx < ry ? rx : ry, large = rx < ry ? ry : rx;
  if (small < 0.1 || small >= 1.0) return false;
  CxImage thumb(image);
  const double ratio = crop ? large : small;
  if (!thumb.Resample2(static_cast<long>(image.GetWidth() * ratio), static_cast<long>(image.GetHeight() * ratio),
                       IM_BICUBIC2, OM_REPEAT))
    return false;
  if (crop) {
    const long x = (static_cast<long>(thumb.GetWidth()) - size.cx) / 2;
    const long y = (static_cast<long>(thumb.GetHeight()) - size.cy) / 2;
    if (!thumb.Crop(x, y, x + size.cx, y + size.cy)) return false;
  }
  thumb.SetJpegQuality(quality);
  return SaveReplacing(thumb, thumbPath, CXIMAGE_FORMAT_UNKNOWN);
}

}  // namespace

// ---- loading ------------------------------------------------------------------

// The displayed image's nine-patch frame: marks, padding and alignment bytes
// from the reader, and, for a valid frame, the inner picture cut into
// `nine_patch_image` so that the display shows it.
void CxImageView::ReadNinePatchFrame() {
  nine_patch_image->Destroy();
  is_nine_patch = GfxImageParse9PatchInfo2(main_image, nullptr, nine_patch_image, 0, &stretch_x, &stretch_y,
                                           &nine_patch_padding, &nine_patch_flags[0], &nine_patch_flags[1], 1,
                                           nullptr, nullptr);
  if (!is_nine_patch) nine_patch_image->Destroy();
}

// Display bitmaps of both images, the tracker on the nine-patch padding and
// the scroll sizes of the displayed image.
void CxImageView::ShowLoadedImage() {
  ReleaseBitmap(&main_bitmap);
  ReleaseBitmap(&nine_patch_bitmap);
  if (Valid(main_image)) main_bitmap = main_image->MakeBitmap(nullptr, true);
  if (Valid(nine_patch_image)) nine_patch_bitmap = nine_patch_image->MakeBitmap(nullptr, true);
  tracker.m_rect = ScaledRect(nine_patch_padding, zoom_factor);
  int w = 0, h = 0;
  GetImageSize(&w, &h);
  UpdateScrollSizesFrom(w, h);
}

void CxImageView::DropMainImage() {
  if (!nine_patch_image) nine_patch_image = new CxImage;
  ReleaseBitmap(&main_bitmap);
  ReleaseBitmap(&nine_patch_bitmap);
  DeleteImage(&main_image);
}

CxImage* CxImageView::LoadFile(const TCHAR* path, DWORD type, BOOL bgToTop, BOOL ninePatchCrop, BOOL redraw) {
  // A valid frame is always cut into the inner image: the display shows the
  // nine-patch image, which must not stay empty, so `ninePatchCrop` asks for
  // nothing more.
  (void)ninePatchCrop;
  DropMainImage();
  nine_patch_flags[0] = nine_patch_flags[1] = 0;
  ClearUICtrlsAll();
  ClearTextMaps();  // their texts are the model's
  bg_to_top = bgToTop ? 1 : 0;
  if (!path || !path[0]) return main_image;

  main_image = new CxImage;
  is_nine_patch = 0;
  nine_patch_padding = RECT{0, 0, 0, 0};
  nine_patch_image->Destroy();
  if (!main_image->Load(path, type)) {
    DeleteImage(&main_image);
    if (redraw) Repaint();
    return nullptr;
  }
  ReadNinePatchFrame();
  ShowLoadedImage();
  if (redraw) Repaint();
  return main_image;
}

int CxImageView::LoadFromClipboard(BOOL ninePatch, int /*unused*/) {
  DropMainImage();
  if (!OpenClipboard(GetSafeHwnd())) return 0;
  if (clipboard_format && IsClipboardFormatAvailable(static_cast<UINT>(clipboard_format))) {
    HGLOBAL block = static_cast<HGLOBAL>(GetClipboardData(static_cast<UINT>(clipboard_format)));
    const size_t size = block ? GlobalSize(block) : 0;
    if (size) {
      if (const auto* bytes = static_cast<const BYTE*>(GlobalLock(block))) {
        main_image = new CxImage;
        if (!main_image->UnDump(bytes, static_cast<DWORD>(size))) DeleteImage(&main_image);
        GlobalUnlock(block);
      }
    }
  }
  // A DIB when there was no dump, or when the dump could not be restored.
  if (!main_image && IsClipboardFormatAvailable(CF_DIB)) {
    if (HANDLE dib = GetClipboardData(CF_DIB)) {
      main_image = new CxImage;
      if (!main_image->CreateFromHANDLE(dib)) DeleteImage(&main_image);
    }
  }
  // Metafiles do not reach the clipboard on this system.
  if (main_image) {
    is_nine_patch = 0;
    nine_patch_padding = RECT{0, 0, 0, 0};
    nine_patch_image->Destroy();
    if (ninePatch) {
      ReadNinePatchFrame();
      nine_patch_flags[0] = 1;
      nine_patch_flags[1] = 16;
    }
    ShowLoadedImage();
  }
  CloseClipboard();
  return main_image ? 1 : 0;
}

int CxImageView::CreateFromHANDLE(HANDLE dib, BOOL redraw) {
  DropMainImage();
  main_image = new CxImage;
  if (!main_image->CreateFromHANDLE(dib)) {
    DeleteImage(&main_image);
    return 0;
  }
  is_nine_patch = 0;
  nine_patch_padding = RECT{0, 0, 0, 0};
  nine_patch_image->Destroy();
  main_bitmap = main_image->MakeBitmap(nullptr, true);
  int w = 0, h = 0;
  GetImageSize(&w, &h);
  UpdateScrollSizesFrom(w, h);
  if (redraw) Repaint();
  return 1;
}

// ---- cropping, rotating, recolouring --------------------------------------------

int CxImageView::Crop() {
  if (!Valid(main_image) || mouse_mode != 4) return 0;
  const CRect zoomed = tracker.m_rect;
  if (zoomed.Width() < 1 || zoomed.Height() < 1) return 0;
  auto* cut = new CxImage;
  if (!main_image->Crop(GetTrackerRect(), cut)) {
    delete cut;
    return 0;
  }
  DeleteImage(&main_image);
  main_image = cut;
  ReleaseBitmap(&main_bitmap);
  ReleaseBitmap(&nine_patch_bitmap);
  main_bitmap = main_image->MakeBitmap(nullptr, true);
  tracker.m_rect = CRect(0, 0, zoomed.Width(), zoomed.Height());
  is_nine_patch = 0;
  if (nine_patch_image) nine_patch_image->Destroy();
  UpdateScrollSizesFrom(static_cast<int>(main_image->GetWidth()), static_cast<int>(main_image->GetHeight()));
  Repaint();
  return 1;
}

int CxImageView::Rotate(double angle) {
  if (!Valid(main_image)) return 0;
  auto* turned = new CxImage;
  if (!main_image->Rotate2(static_cast<float>(angle), turned, IM_BICUBIC, OM_BACKGROUND, nullptr, true, false)) {
    delete turned;
    return 0;
  }
  DeleteImage(&main_image);
  main_image = turned;
  ReleaseBitmap(&main_bitmap);
  ReleaseBitmap(&nine_patch_bitmap);
  main_bitmap = main_image->MakeBitmap(nullptr, true);
  mouse_mode = 0;
  tracker.m_rect = CRect(0, 0, 0, 0);
  // The inner image no longer matches: the turned main image is displayed.
  is_nine_patch = 0;
  if (nine_patch_image) nine_patch_image->Destroy();
  UpdateScrollSizesFrom(static_cast<int>(main_image->GetWidth()), static_cast<int>(main_image->GetHeight()));
  Repaint();
  return 1;
}

long CxImageView::Colorize(BYTE hue, BYTE saturation, float blend, BOOL redraw) {
  long result = 0;
  if (Valid(composed_bg)) result = composed_bg->Colorize(hue, saturation, blend) ? 1 : 0;
  if (CxImage* shown = GetImage(); Valid(shown)) result = shown->Colorize(hue, saturation, blend) ? 1 : 0;
  RefreshBgBitmap();
  if (redraw) Repaint();
  return result;
}

long CxImageView::ShiftRGB(int red, int green, int blue, BOOL redraw) {
  long result = 0;
  if (Valid(composed_bg)) result = composed_bg->ShiftRGB(red, green, blue) ? 1 : 0;
  if (CxImage* shown = GetImage(); Valid(shown)) result = shown->ShiftRGB(red, green, blue) ? 1 : 0;
  RefreshBgBitmap();
  if (redraw) Repaint();
  return result;
}

// The background bitmap made again from the composed background.
void CxImageView::RefreshBgBitmap() {
  ReleaseBitmap(&bg_bitmap);
  if (Valid(composed_bg)) bg_bitmap = composed_bg->MakeBitmap(nullptr, true);
}

// ---- saving --------------------------------------------------------------------

int CxImageView::SaveFile(const TCHAR* path, DWORD type, int ninePatchMode, BOOL centerOptimized, BYTE jpegQuality,
                          BOOL thumbnail, const TCHAR* thumbPath, const SIZE* thumbSize, BOOL thumbCrop) {
  if (!path || !path[0]) return 0;
  const Text target = path;
  const CRect sel = GetTrackerRect();
  const long w = labs(sel.right - sel.left), h = labs(sel.bottom - sel.top);

  if (bg_to_top) {
    // The main image, at the tracker's size, under the background image.
    if (!Valid(main_image) || !Valid(bg_image)) return 0;
    CxImage part(*main_image);
    if (static_cast<long>(part.GetWidth()) != w || static_cast<long>(part.GetHeight()) != h)
      part.Resample2(w, h, IM_BICUBIC2, OM_REPEAT);
    CxImage merged;
    if (!merged.Create(bg_image->GetWidth(), bg_image->GetHeight(), 32, type)) return 0;
    merged.FloodFill(0, 0, RGBQUAD{0, 0, 0, 0}, 0, 255);
    merged.MixFrom(part, sel.left, sel.top);
    merged.Mix2(*bg_image, OpBlendOnColor, 0, 0);
    merged.SetJpegQuality(jpegQuality);
    if (!SaveReplacing(merged, target, type)) return 0;
    if (thumbnail && thumbSize && thumbPath && thumbPath[0])
      SaveThumbnail(merged, thumbPath, *thumbSize, thumbCrop, jpegQuality);
    return 1;
  }

  if (CxImage* shown = GetImage(); Valid(shown)) {
    if (ninePatchMode >= 1 && ninePatchMode <= 3) {
      CxImage framed;
      const RECT padding = sel;
      if (!GfxImageMake9PatchFrame(shown, &padding, ninePatchMode, centerOptimized ? 1 : 0, &framed)) return 0;
      framed.SetJpegQuality(jpegQuality);
      return SaveReplacing(framed, target, type == CXIMAGE_FORMAT_9PNG ? CXIMAGE_FORMAT_PNG : type) ? 1 : 0;
    }
    CxImage plain;
    if (!plain.Create(shown->GetWidth(), shown->GetHeight(), 32, type)) return 0;
    plain.AlphaClear();
    plain.Mix2(*shown, OpSrcCopy, 0, 0);
    plain.SetJpegQuality(jpegQuality);
    return SaveReplacing(plain, target, type) ? 1 : 0;
  }

  if (Valid(main_image)) {
    CxImage copy(*main_image);
    copy.SetJpegQuality(jpegQuality);
    return SaveReplacing(copy, target, type) ? 1 : 0;
  }
  return 0;
}

// ---- the background --------------------------------------------------------------

// The composed background: a copy of the background control's image with its
// overlay (`image_pressed`) mixed in when the merge mode is on; its bitmap
// made again.
void CxImageView::ComposeBackground() {
  // ClearAll releases the object; a canvas used again after it makes a new one.
  if (!composed_bg) composed_bg = new CxImage();
  composed_bg->Destroy();
  if (bg_ui_ctrl && Valid(bg_ui_ctrl->image)) {
    composed_bg->Copy(*bg_ui_ctrl->image);
    if (bg_merge_mode && Valid(bg_ui_ctrl->image_pressed)) MixOverlay(*composed_bg, *bg_ui_ctrl->image_pressed);
  }
  RefreshBgBitmap();
}

int CxImageView::ReplaceBgImage(ui_res_group_info_s* group, ui_res_info_s* ctrl, const TCHAR* baseName,
                                const TCHAR* baseDir, int pkgNum, const TCHAR* bgPath, TCHAR stateLetter,
                                BOOL force, BOOL redraw, int width, int height) {
  state_letter = stateLetter;
  UICtrlList* list = nullptr;
  if (group) {
    list = group->ctrls;
  } else if (cur_ctrls) {
    list = cur_ctrls;
  } else if (ui_res_info_list_pkg_s* pkg = GetUIPkgObj(pkgNum)) {
    list = pkg->ctrls;
  }
  cur_ctrls = list;
  if (!list) return 0;

  int result = 0;
  // Only a control whose background is on show already is skipped: without
  // a control (the plain white background of a given size) it is made anew.
  const bool reload = force || !ctrl || ctrl != last_bg_source || !(bg_ui_ctrl && Valid(bg_ui_ctrl->image));
  last_bg_source = ctrl;
  if (!reload) {
    result = 1;
  } else {
    const Text path = AbsolutePath(bgPath, baseDir);
    const DWORD type = path.empty() ? CXIMAGE_FORMAT_PNG : CxImage::TypeFromName(path.c_str());
    ui_res_info_s* bg = EnsureBgUICtrl();
    SetBgImage(nullptr);  // the images below are about to go
    ReleaseBitmap(&bg_bitmap);
    ReleaseCtrlImages(bg);
    bg->image = new CxImage;
    if (composed_bg) composed_bg->Destroy();
    if (!path.empty()) {
      bg->image->Load(path.c_str(), type);
    } else if (width > 0 && height > 0 && bg->image->Create(static_cast<DWORD>(width), static_cast<DWORD>(height), 32,
                                                              CXIMAGE_FORMAT_PNG)) {
      bg->image->Clear(255);  // white
      bg->image->AlphaSet(255);
    }
    if (bg->image->IsValid()) {
      const Text overlay = OverlayPathFor(path, baseName, stateLetter);
      if (!overlay.empty()) {
        bg->image_pressed = new CxImage;
        if (!bg->image_pressed->Load(overlay.c_str(), CxImage::TypeFromName(overlay.c_str())))
          DeleteImage(&bg->image_pressed);
      }
      SetBgImage(bg->image);
      ComposeBackground();
      result = 1;
    } else {
      DeleteImage(&bg->image);
    }
  }

  // The controls' own images in the state shown.
  for (ui_res_info_s* c : *list) {
    if (!c || IsBackgroundCtrl(c) || !c->image_path || !c->image_path[0]) continue;
    Text file = AbsolutePath(c->image_path, baseDir);
    for (TCHAR& ch : file)
      if (ch == u'*') ch = FileLetter(stateLetter);
    if (!FileExists(file)) continue;
    if (!c->image) c->image = new CxImage;
    if (!c->image->Load(file.c_str(), CxImage::TypeFromName(file.c_str()))) DeleteImage(&c->image);
  }
  if (redraw) Repaint();
  return result;
}

bool CxImageView::ReplaceBgImage(const TCHAR* baseDir, int pkgNum, const TCHAR* bgPath, BOOL redraw, BOOL makePkg) {
  if (!bgPath || !bgPath[0]) return false;
  if (!cur_ctrls) {
    ui_res_info_list_pkg_s* pkg = GetUIPkgObj(pkgNum);
    if (!pkg && makePkg && pkgNum > 0) pkg = AddNewUICtrlPkg(pkgNum, 0, 0, -1, -1, -1, -1);
    if (pkg) cur_ctrls = pkg->ctrls;
  }
  if (!cur_ctrls) return false;
  bool loaded = false;
  if (bg_ui_ctrl) {
    const Text path = AbsolutePath(bgPath, baseDir);
    SetBgImage(nullptr);
    ReleaseBitmap(&bg_bitmap);
    ReleaseCtrlImages(bg_ui_ctrl);
    bg_ui_ctrl->image = new CxImage;
    if (bg_ui_ctrl->image->Load(path.c_str(), CxImage::TypeFromName(path.c_str()))) {
      SetBgImage(bg_ui_ctrl->image);
      bg_bitmap = bg_ui_ctrl->image->MakeBitmap(nullptr, true);
      loaded = true;
    } else {
      DeleteImage(&bg_ui_ctrl->image);
    }
  }
  if (redraw) Repaint();
  return loaded;
}

void CxImageView::SetBgMergeMode(int mode, BOOL redraw) {
  bg_merge_mode = mode;
  if (bg_ui_ctrl && Valid(bg_ui_ctrl->image)) ComposeBackground();
  else RefreshBgBitmap();
  if (redraw) Repaint();
}

// ---- recoloured backgrounds with backups ---------------------------------------------

int CxImageView::SaveBgImagesWithColorize(ui_res_info_s* /*ctrl*/, const TCHAR* baseName, const TCHAR* baseDir,
                                          int /*unused*/, const TCHAR* imagePath, BOOL* saved,
                                          CString* overlayPathOut, CString* statePathOut, TCHAR stateLetter,
                                          CxImage* cache, int operation, int a, int b, int d,
                                          const SYSTEMTIME* time, const TCHAR* stateBaseName, BOOL stateFile,
                                          int /*unused2*/, int /*unused3*/) {
  if (saved) *saved = FALSE;
  if (overlayPathOut) overlayPathOut->Empty();
  if (statePathOut) statePathOut->Empty();
  if (!imagePath || !imagePath[0]) return 0;

  const Text source = AbsolutePath(imagePath, baseDir);
  const DWORD type = SaveType(CxImage::TypeFromName(source.c_str()), source);
  const PathParts parts = SplitPath(source);
  const Text stamp = TimeStamp(time);
  const Text backup = BackupName(source, stamp);
  Text statePath;
  if (stateFile || stateLetter == u'n') {
    const Text base = stateBaseName && stateBaseName[0] ? Text(stateBaseName) : parts.name;
    statePath = platform::StrFormatW(u"%s%s_%c.%s", parts.folder.c_str(), base.c_str(), FileLetter(stateLetter),
                                     parts.ext.c_str());
  }

  CxImage background;
  const bool fromCache = cache && cache->IsValid() && cache->GetWidth() && cache->GetHeight();
  if (fromCache) {
    background.Copy(*cache);
  } else if (background.Load(source.c_str(), type) && cache) {
    cache->Copy(background);
  }
  if (!background.IsValid()) return 0;

  const Text overlayPath = OverlayPathFor(source, baseName, stateLetter);
  CxImage overlay, merged;
  if (!overlayPath.empty() && overlay.Load(overlayPath.c_str(), CxImage::TypeFromName(overlayPath.c_str()))) {
    merged.Copy(background);
    MixOverlay(merged, overlay);
  }

  int written = 0;
  if (!Recolour(background, operation, a, b, d)) return 0;
  // The source file is overwritten only once its time-stamped copy exists.
  if (!fromCache && MakeStampedBackup(source, backup) && SaveReplacing(background, source, type)) {
    ++written;
    if (saved) *saved = TRUE;
  }
  if (merged.IsValid() && Recolour(merged, operation, a, b, d) && !statePath.empty() &&
      SaveReplacing(merged, statePath, type)) {
    ++written;
    if (statePathOut) *statePathOut = statePath.c_str();
  }
  if (overlay.IsValid() && Recolour(overlay, operation, a, b, d) &&
      MakeStampedBackup(overlayPath, BackupName(overlayPath, stamp)) &&
      SaveReplacing(overlay, overlayPath, CxImage::TypeFromName(overlayPath.c_str()))) {
    ++written;
    if (overlayPathOut) *overlayPathOut = overlayPath.c_str();
  }
  return written;
}

// The file steps of the editor's conversion, optimisation and colorize-restore
// runs: one picture converted (nine-patch framing included), one picture cut to
// its content and resampled, one background's colorize backups put back. No
// window is involved; the commands in dialog/png9_editor_convert.cpp pick the
// files, ask and report.
#include <cstring>
#include <string>

#include "platform/base/format.h"
#include "platform/base/tchar.h"
#include "platform/fs/copy.h"
#include "platform/fs/files.h"
#include "platform/kits/ximage.h"
#include "png9_editor_dlg.h"
#include "rel_path.h"
#include "ui_image_cuts_internal.h"
#include "ui_image_optimize.h"

namespace {

using Text = std::u16string;

// The six state letters of background images, in their order.
constexpr TCHAR kStateLetters[] = {u'n', u'p', u'c', u'q', u'd', u's'};

bool Exists(const Text& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Folder (with its separator), title and extension (after the last '.' of the
// name; empty when there is none) of a path.
struct PathParts {
  Text folder, title, ext;
};
PathParts SplitPath(const Text& path) {
  PathParts parts;
  const size_t sep = path.find_last_of(u"\\/");
  const size_t nameAt = sep == Text::npos ? 0 : sep + 1;
  parts.folder = path.substr(0, nameAt);
  const Text name = path.substr(nameAt);
  const size_t dot = name.rfind(u'.');
  parts.title = dot == Text::npos ? name : name.substr(0, dot);
  parts.ext = dot == Text::npos ? Text() : name.substr(dot + 1);
  return parts;
}

// `image` written whole as "<target>.new", then renamed over `target`: the
// target is never left half-written, and a failed save leaves it as it was.
bool SaveThenRename(const CxImage& image, const Text& target, DWORD type, WORD bpp) {
  const Text fresh = target + u".new";
  DeleteFileW(fresh.c_str());
  if (!image.Save(fresh.c_str(), type, bpp)) {
    DeleteFileW(fresh.c_str());
    return false;
  }
  if (!MoveFileExW(fresh.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileW(fresh.c_str());
    return false;
  }
  return true;
}

// The backup takes the current file's name in one rename, only when both exist.
int RestoreOne(const Text& backup, const Text& current) {
  if (!Exists(backup) || !Exists(current)) return 0;
  return MoveFileExW(backup.c_str(), current.c_str(), MOVEFILE_REPLACE_EXISTING) ? 1 : 0;
}

}  // namespace

BOOL CPng9EditorDlg::MakeConvertedImage(CxImage* source, int format, int bpp, CxImage* out) {
  if (!source || !out || !source->IsValid()) return FALSE;
  const DWORD w = source->GetWidth(), h = source->GetHeight();
  const bool sourceAlpha = source->GetBpp() >= 32;
  const bool ninePatch = format == CXIMAGE_FORMAT_9PNG;
  const DWORD cw = ninePatch ? w + 2 : w, ch = ninePatch ? h + 2 : h;
  if (!out->Create(cw, ch, static_cast<DWORD>(bpp), ninePatch ? CXIMAGE_FORMAT_PNG : static_cast<DWORD>(format)))
    return FALSE;
  if (ninePatch) {
    out->AlphaCreate();
    out->AlphaClear();
  } else if (bpp == 32) {
    out->AlphaCreate();
  }
  // Library rows count from the bottom: the nine-patch copy goes one pixel
  // right and one row up, inside the one-pixel frame.
  const DWORD dx = ninePatch ? 1 : 0, dy = ninePatch ? 1 : 0;
  for (DWORD row = 0; row < h; ++row) {
    const BYTE* from = source->GetBits(row);
    BYTE* to = out->GetBits(row + dy);
    if (!from || !to) return FALSE;
    to += dx * 4;
    for (DWORD x = 0; x < w; ++x) {
      to[4 * x] = from[4 * x];
      to[4 * x + 1] = from[4 * x + 1];
      to[4 * x + 2] = from[4 * x + 2];
      to[4 * x + 3] = sourceAlpha ? from[4 * x + 3] : 255;
    }
  }
  if (ninePatch) {
    // The marks at the middle of each edge, given with rows from the bottom.
    const RGBQUAD black{0, 0, 0, 255};
    const long marks[4][2] = {{0, static_cast<long>(h / 2)},
                              {static_cast<long>(w + 1), static_cast<long>(h / 2)},
                              {static_cast<long>(w / 2), 0},
                              {static_cast<long>(w / 2), static_cast<long>(h + 1)}};
    for (const auto& m : marks) out->SetPixelColor(m[0], static_cast<long>(ch) - 1 - m[1], black);
  }
  return TRUE;
}

BOOL CPng9EditorDlg::ConvertImageFile(const TCHAR* source, const TCHAR* target, int format, int bpp, BOOL backup,
                                      BOOL backupKeepExt) {
  if (!source || !source[0] || !target || !target[0]) return FALSE;
  CxImage picture;
  if (!picture.Load(source, CxImage::TypeFromName(source))) return FALSE;
  CxImage converted;
  if (!MakeConvertedImage(&picture, format, bpp, &converted)) return FALSE;
  const DWORD saveType = format == CXIMAGE_FORMAT_9PNG ? CXIMAGE_FORMAT_PNG : static_cast<DWORD>(format);

  const Text src = source, dst = target, fresh = dst + u".new";
  DeleteFileW(fresh.c_str());
  if (!converted.Save(fresh.c_str(), saveType, static_cast<WORD>(bpp))) {
    DeleteFileW(fresh.c_str());
    return FALSE;
  }
  // The source steps aside as its backup only now that the new file exists;
  // an older backup of that name is replaced in the same rename.
  Text backupPath;
  if (tcsicmp(source, target) == 0 && backup) {
    backupPath = backupKeepExt ? src + u".bak." + SplitPath(src).ext : src + u".bak";
    if (!MoveFileExW(src.c_str(), backupPath.c_str(), MOVEFILE_REPLACE_EXISTING)) {
      DeleteFileW(fresh.c_str());
      return FALSE;
    }
  }
  if (!MoveFileExW(fresh.c_str(), dst.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    if (!backupPath.empty()) MoveFileExW(backupPath.c_str(), src.c_str(), 0);
    DeleteFileW(fresh.c_str());
    return FALSE;
  }
  return TRUE;
}

void CPng9EditorDlg::ParseTargetSizeText(const TCHAR* text, double* width, double* height) {
  Text t = text ? text : u"";
  for (auto& c : t)
    if (c == u'X') c = u'x';
  const size_t x = t.find(u'x');
  const Text first = x == Text::npos ? t : t.substr(0, x);
  const Text second = x == Text::npos ? Text() : t.substr(x + 1);
  if (width) *width = first.empty() ? 0.0 : tcstod(first.c_str(), nullptr);
  if (height) *height = second.empty() ? 0.0 : tcstod(second.c_str(), nullptr);
}

BOOL CPng9EditorDlg::OptimizeImageFile(const TCHAR* source, const TCHAR* target, POINT start, COLORREF threshold,
                                       double width, double height) {
  if (!source || !source[0] || !target || !target[0]) return FALSE;
  CxImage picture;
  if (!picture.Load(source, CxImage::TypeFromName(source))) return FALSE;
  RECT found{};
  if (GfxGetOptimizedRect3(&picture, &found, threshold, FALSE, start.x, start.y, 0, 0)) {
    // The bounds are inclusive; the crop's right and bottom are not.
    if (!picture.Crop(found.left, found.top, found.right + 1, found.bottom + 1)) return FALSE;
  }
  if (width > 10 && height > 10 &&
      !picture.Resample2(static_cast<long>(width), static_cast<long>(height), IM_BICUBIC2, OM_REPEAT))
    return FALSE;
  return SaveThenRename(picture, target, CXIMAGE_FORMAT_PNG, 0) ? TRUE : FALSE;
}

int CPng9EditorDlg::RestoreColorizeBackups(const TCHAR* imagePath, const TCHAR* tag) {
  if (!imagePath || !imagePath[0] || !tag || !tag[0]) return 0;
  const PathParts p = SplitPath(imagePath);
  int restored = RestoreOne(platform::StrFormatT(u"%s%s.%s.%s", p.folder, p.title, tag, p.ext),
                            platform::StrFormatT(u"%s%s.%s", p.folder, p.title, p.ext));
  for (const TCHAR c : kStateLetters)
    restored += RestoreOne(platform::StrFormatT(u"%s%s_ui_ctrls_%c.%s.%s", p.folder, p.title, c, tag, p.ext),
                           platform::StrFormatT(u"%s%s_ui_ctrls_%c.%s", p.folder, p.title, c, p.ext));
  return restored;
}

std::u16string CPng9EditorDlg::LayoutImagePath(const TCHAR* imagePath, const TCHAR* layoutDir) {
  if (!imagePath || !imagePath[0] || !kv_cuts::IsContainedRelative(imagePath)) return {};
  TCHAR absolute[MAX_PATH] = {};
  Rel2Abs(imagePath, absolute, layoutDir && layoutDir[0] ? layoutDir : nullptr, FALSE, nullptr);
  return absolute;
}

// The editor's work on one control's images: cropping by the control list's
// rectangle, the optimised rectangle from the state sheets, resizing a
// control with its image files, the resize ratio of the command bar and the
// editor's gauge and clock split.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "file_checks.h"
#include "image_gauge_images.h"
#include "platform/base/format.h"
#include "platform/base/tchar.h"
#include "platform/fs/copy.h"
#include "platform/fs/files.h"
#include "platform/fs/stdio.h"
#include "platform/kits/commandbars/commandbars.h"
#include "platform/ui/msgbox.h"
#include "png9_editor_dlg.h"
#include "str_geometry.h"
#include "ui_ctl_def_record.h"
#include "ui_image_cuts_internal.h"
#include "ui_image_files.h"
#include "ui_image_optimize.h"
#include "ui_res_codegen.h"
#include "ui_res_records.h"
#include "ximage_view.h"

using namespace kv_cuts;
using platform::StrFormatT;

namespace {

constexpr int kTypeRadio = 20;
constexpr int kTypeCheck = 23;

// The path with its last '*' replaced by `text`.
u16 ReplaceLastStar(const u16& path, const u16& text) {
  const size_t star = path.rfind(u'*');
  return star == u16::npos ? path : path.substr(0, star) + text + path.substr(star + 1);
}

// Writes `image` as "<file>.new", keeps the old file as "<file>.bak" (an
// older one deleted) and moves the new file in place. True when replaced.
bool ReplaceFile(const CxImage& image, const u16& file, DWORD type) {
  const u16 fresh = file + u".new", backup = file + u".bak";
  if (!image.Save(fresh.c_str(), type)) return false;
  if (FileExists(backup)) DeleteFileW(backup.c_str());
  if (!MoveFileExW(file.c_str(), backup.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileW(fresh.c_str());
    return false;
  }
  if (!MoveFileExW(fresh.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    MoveFileExW(backup.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING);
    return false;
  }
  return true;
}

// "W x H" split at 'x' (after 'X' became 'x'); a missing second number is 0.
// False when neither part holds a number.
bool ParsePair(TCHAR* text, double* first, double* second) {
  for (TCHAR* p = text; *p; ++p)
    if (*p == u'X') *p = u'x';
  u16 s(text);
  const size_t x = s.find(u'x');
  const u16 a = s.substr(0, x), b = x == u16::npos ? u16() : s.substr(x + 1);
  auto read = [](const u16& part, double* out) {
    char16_t* end = nullptr;
    *out = tcstod(part.c_str(), &end);
    return end && end != part.c_str();
  };
  const bool haveA = read(a, first);
  const bool haveB = read(b, second);
  if (!haveA) *first = 0;
  if (!haveB) *second = 0;
  return haveA || haveB;
}

void CopyText(TCHAR* to, size_t capacity, const CString& text) {
  std::memset(to, 0, capacity * sizeof(TCHAR));
  std::char_traits<char16_t>::copy(to, text.GetString(), std::min<size_t>(text.GetLength(), capacity - 1));
}

}  // namespace

// ---- resize ratio ---------------------------------------------------------------------------

double CPng9EditorDlg::CalcUIResizeRatio(tagFSIZE* ratio, CString* message) {
  static const TCHAR kBadBase[] = u"Invalid resize option.\n기본 캔버스(화면) 크기를 입력해 주세요.";
  static const TCHAR kBadTarget[] = u"Invalid resize option.\nPlease enter scale or canvas size.";
  auto fail = [&](const TCHAR* text) {
    if (message) *message = text;
    return 0.0;
  };
  if (m_pCbBaseRatio) CopyText(m_szBaseRatio, sizeof m_szBaseRatio / sizeof(TCHAR), m_pCbBaseRatio->GetEditText());
  if (m_pCbTargetRatio)
    CopyText(m_szTargetRatio, sizeof m_szTargetRatio / sizeof(TCHAR), m_pCbTargetRatio->GetEditText());
  double bw = 0, bh = 0, tw = 0, th = 0;
  if (!ParsePair(m_szBaseRatio, &bw, &bh) || (bw <= 0 && bh <= 0)) return fail(kBadBase);
  if (!ParsePair(m_szTargetRatio, &tw, &th)) return fail(kBadTarget);
  tagFSIZE r{};
  if (tw > 0 && th <= 0) {
    r.cx = r.cy = tw;
  } else if (th <= 0) {
    return fail(kBadTarget);
  } else {
    // A canvas size is divided by the base size: both base numbers must be above 0.
    if (bw <= 0 || bh <= 0) return fail(kBadBase);
    r.cx = std::trunc(tw) / bw;
    r.cy = std::trunc(th) / bh;
  }
  if (ratio) *ratio = r;
  if (message) message->Empty();
  return std::min(r.cx, r.cy);
}

// ---- resizing a control with its images -------------------------------------------------------

int CPng9EditorDlg::ResizeUICtrl(ui_res_info_s* ctrl, const TCHAR* layoutDir, tagFSIZE* ratio, SIZE fixedSize,
                                 BOOL useFixedSize) {
  if (!ctrl || !layoutDir || !layoutDir[0] || !ratio) return 0;
  if (useFixedSize && (fixedSize.cx <= 0 || fixedSize.cy <= 0)) return 0;
  const u16 imagePath = Backslashed(Str(ctrl->image_path));
  if (!imagePath.empty() && !IsContainedRelative(imagePath)) return 0;

  double rx = ratio->cx, ry = ratio->cy;
  SIZE size;
  if (useFixedSize) {
    if (rx <= 0 || ry <= 0) rx = ry = 1.0;
    size = fixedSize;
  } else {
    size.cx = static_cast<LONG>(ctrl->size.cx * rx);
    size.cy = static_cast<LONG>(ctrl->size.cy * ry);
  }
  ctrl->size = ctrl->size_orig = size;
  ctrl->pos.x = ctrl->pos_orig.x = static_cast<LONG>(ctrl->pos.x * rx);
  ctrl->pos.y = ctrl->pos_orig.y = static_cast<LONG>(ctrl->pos.y * ry);
  if (imagePath.empty()) return 1;

  const u16 path = WithSeparator(Backslashed(layoutDir)) + imagePath;
  std::vector<u16> files;
  if (path.find(u'*') != u16::npos) {
    for (int i = 0; i < kStateCount; ++i) files.push_back(ReplaceLastStar(path, u16(1, kStateLetters[i])));
  } else {
    files.push_back(path);
  }
  int replaced = 0;
  for (const u16& file : files) {
    CxImage image;
    if (!image.Load(file.c_str())) continue;
    const long w = useFixedSize ? fixedSize.cx : static_cast<long>(image.GetWidth() * rx);
    const long h = useFixedSize ? fixedSize.cy : static_cast<long>(image.GetHeight() * ry);
    if (w <= 0 || h <= 0 || (w == static_cast<long>(image.GetWidth()) && h == static_cast<long>(image.GetHeight())))
      continue;
    CxImage scaled;
    if (!image.Resample2(w, h, IM_BICUBIC2, OM_REPEAT, &scaled)) continue;
    DWORD type = CxImage::TypeFromName(file.c_str());
    if (!type) type = image.GetType() ? image.GetType() : CXIMAGE_FORMAT_PNG;
    if (ReplaceFile(scaled, file, type)) ++replaced;
  }
  return replaced;
}

// ---- optimised rectangle ----------------------------------------------------------------------

int CPng9EditorDlg::OptimizeRect2(CxUICtlDefRecord* row, int left, int top, int right, int bottom, RECT* out,
                                  BOOL redraw) {
  return OptimizeRect(row, RECT{left, top, right, bottom}, out, redraw);
}

int CPng9EditorDlg::OptimizeRect(CxUICtlDefRecord* row, RECT ctrlRect, RECT* out, BOOL redraw) {
  ui_res_info_list_pkg_s* pkg = m_pCurPkg ? m_pCurPkg : (m_pImgView ? m_pImgView->GetCurPkg() : nullptr);
  if (!pkg || !out || !row || !m_pImgView) return 0;
  *out = ctrlRect;
  const int pkgNum = row->GetPkgIdx();
  const int ctrlNum = static_cast<int>(row->GetNumberValue(UICTL_COL_NO));
  const int sceneNum = static_cast<int>(row->GetOptionsValue(UICTL_COL_SCENE));
  const int groupNum = row->GetGroupIdx();
  ui_res_info_s* ctrl = m_pImgView->GetUICtrlById(pkgNum, sceneNum, groupNum, ctrlNum);
  if (!ctrl) ctrl = row->GetCtrl();
  ui_res_info_s* bg = m_pImgView->GetGroupsBgObj(pkgNum, sceneNum, groupNum);

  int measured = 0;
  RECT merged{};
  const long width = ctrlRect.right - ctrlRect.left, height = ctrlRect.bottom - ctrlRect.top;
  if (bg && bg->image_path && bg->image_path[0] && width > 0 && height > 0) {
    u16 path = Backslashed(bg->image_path);
    if (!IsAbsolutePath(path)) path = WithSeparator(Backslashed(Str(pkg->layout_dir))) + path;
    for (int i = 0; i < kStateCount; ++i) {
      const char16_t letter = kStateLetters[i];
      u16 sheet = ReplaceFromLastDot(path, u16(u"_ui_ctrls_") + letter + u".png");
      if (!FileExists(sheet)) sheet = ReplaceFromLastDot(path, u16(1, letter) + u".png");
      CxImage image;
      if (!FileExists(sheet) || !image.Load(sheet.c_str())) continue;
      RECT r{};
      if (!GfxGetOptimizedRect(nullptr, &image, *out, &r, FALSE, 0)) continue;
      // The optimiser gives the last visible column and row; the rectangle
      // ends one past them, so its size covers every visible pixel.
      ++r.right;
      ++r.bottom;
      if (measured++ == 0) {
        merged = r;
      } else {
        merged.left = std::min(merged.left, r.left);
        merged.top = std::min(merged.top, r.top);
        merged.right = std::max(merged.right, r.right);
        merged.bottom = std::max(merged.bottom, r.bottom);
      }
    }
  }
  if (measured) *out = merged;

  row->SetPosition(UICTL_COL_POS, *out);
  if (ctrl) {
    ctrl->pos.x = ctrl->pos_orig.x = ctrlRect.left;
    ctrl->pos.y = ctrl->pos_orig.y = ctrlRect.top;
    ctrl->size.cx = ctrl->size_orig.cx = ctrlRect.right - ctrlRect.left;
    ctrl->size.cy = ctrl->size_orig.cy = std::labs(static_cast<long>(ctrlRect.bottom - ctrlRect.top));
    ctrl->optimized_box[0] = out->left;
    ctrl->optimized_box[1] = out->top;
    ctrl->optimized_box[2] = out->right - out->left;
    ctrl->optimized_box[3] = static_cast<int>(std::labs(static_cast<long>(out->bottom - out->top)));
  }
  m_pImgView->SetOptimizedRect(out, redraw);
  return measured ? 1 : 0;
}

// ---- cutting by the control list's rectangle --------------------------------------------------

int CPng9EditorDlg::SplitImageFile(CxUICtlDefRecord* row, ui_res_info_s* ctrl, const TCHAR* folder,
                                   const TCHAR* /*unused*/, const TCHAR* baseName, RECT rect, BOOL ask) {
  if (!ctrl || !ctrl->image_path || !ctrl->image_path[0]) return 0;
  const u16 imagePath = Backslashed(ctrl->image_path);
  if (!IsContainedRelative(imagePath)) return 0;

  // 1. The source image and the indicator pattern.
  u16 path = WithSeparator(Backslashed(Str(folder))) + imagePath;
  const bool hasStar = path.find(u'*') != u16::npos;
  u16 source;
  if (hasStar) {
    source = FolderOf(path) + Str(baseName) + u".png";
  } else {
    if (!FileExists(path)) {
      const TCHAR* doc = GetDocPath();
      path = FolderOf(Backslashed(Str(doc))) + imagePath;
    }
    source = path;
  }
  // The indicator pattern: the part from the last '*' becomes "i_*.png".
  const size_t lastStar = path.rfind(u'*');
  const u16 indicatorPattern = lastStar == u16::npos ? path : path.substr(0, lastStar) + u"i_*.png";

  // 2. Type, image and crop rectangle.
  const DWORD type = CxImage::TypeFromName(source.c_str());
  CxImage image;
  if (!type || !FileExists(source) || !image.Load(source.c_str(), type)) return 0;
  const long iw = static_cast<long>(image.GetWidth()), ih = static_cast<long>(image.GetHeight());
  RECT crop = rect;
  if (row) row->GetPositionByRect(UICTL_COL_POS, &crop);
  crop.left = std::max<LONG>(crop.left, 0);
  crop.top = std::max<LONG>(crop.top, 0);
  crop.right = std::min<LONG>(crop.right, iw);
  crop.bottom = std::min<LONG>(crop.bottom, ih);

  // 3. The question.
  if (ask) {
    const u16 text = StrFormatT(
        u"이미지를 자를까요?\n-----\n현재 크기 = %d x %d\n자르기 영역 = %d, %d, %d, %d (%d x %d)\n-----\n\n자를까요?",
        static_cast<int>(iw), static_cast<int>(ih), static_cast<int>(crop.left), static_cast<int>(crop.top),
        static_cast<int>(crop.right), static_cast<int>(crop.bottom), static_cast<int>(crop.right - crop.left),
        static_cast<int>(std::labs(static_cast<long>(crop.bottom - crop.top))));
    if (::MessageBox(m_hWnd, text.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
  }

  int written = 0;
  if (!hasStar) {
    // 4. In place.
    CxImage piece;
    if (CropPiece(image, crop, &piece) && piece.Save(source.c_str(), type)) written = 1;
  } else {
    // 5. The state sheets of exactly the image's size.
    const u16 sheetBase = FolderOf(source) + Str(baseName);
    for (int i = 0; i < kStateCount; ++i) {
      const char16_t letter = kStateLetters[i];
      CxImage sheet;
      if (!sheet.Load((sheetBase + u"_ui_ctrls_" + letter + u".png").c_str())) continue;
      if (static_cast<long>(sheet.GetWidth()) != iw || static_cast<long>(sheet.GetHeight()) != ih) continue;
      CxImage piece;
      const u16 target = ReplaceLastStar(path, u16(1, letter));
      if (CropPiece(sheet, crop, &piece) && piece.Save(target.c_str())) ++written;
      if (ctrl->ctrl_type == kTypeCheck || ctrl->ctrl_type == kTypeRadio) {
        const LONG side = ctrl->indicator_size.cx;
        const RECT square{crop.left, crop.top, crop.left + side, crop.top + side};
        CxImage indicator;
        if (side > 0 && CropPiece(sheet, square, &indicator) &&
            indicator.Save(ReplaceLastStar(indicatorPattern, u16(1, letter)).c_str()))
          ++written;
      }
    }
  }

  // 6. The outcome.
  if (written > 0)
    ::MessageBox(m_hWnd, StrFormatT(u"%d개 파일의 크기를 조정했습니다.", written).c_str(), u"INFORMATION",
                 MB_OK | MB_ICONINFORMATION);
  else
    ::MessageBox(m_hWnd, u"이미지를 자르지 못했습니다.", u"ERROR", MB_OK | MB_ICONERROR);
  return written;
}

// ---- the editor's gauge and clock split -------------------------------------------------------

int CPng9EditorDlg::SplitGaugeClockImageCtrl(ui_res_info_s* ctrl, int targetKind, FILE* source, FILE* qtResources,
                                             CString* appendText, BOOL ownFile, const TCHAR* imageFolder,
                                             const TCHAR* printedFolder, const TCHAR* outputFolder,
                                             std::vector<TCHAR*>* allFiles, tagFSIZE* ratio) {
  if (!ctrl || !imageFolder || !imageFolder[0]) return 0;
  const u16 folder = WithSeparator(Str(imageFolder));

  // The clock images.
  kv_gauge::GaugeImages images;
  kv_gauge::CollectGaugeImages(ctrl, folder, nullptr, allFiles, ratio, &images);

  // The source stream: the given one, else the control's own file (a plain file name only).
  FILE* stream = source;
  bool opened = false;
  const u16 id = Str(ctrl->ctrl_id_text);
  if (!stream && ownFile && outputFolder && !id.empty() && id.find_first_of(u"\\/:") == u16::npos &&
      id.find(u"..") == u16::npos) {
    stream = tfopen((Str(outputFolder) + id + u"_init.inl").c_str(), u"w");
    opened = stream != nullptr;
  }

  // The background line.
  const u16 var = Str(ctrl->var_name), image = Str(ctrl->image_path);
  const u16 line =
      targetKind == 5
          ? StrFormatT(u"\t\t%s.setBgImage(\":/res/%s\", %d, %d); \n", var.c_str(), image.c_str(),
                       static_cast<int>(ctrl->size.cx), static_cast<int>(ctrl->size.cy))
          : StrFormatT(u"\t\t%s.SetBkImage(m_bmp_bg, %d, %d, TRUE); \n", var.c_str(), static_cast<int>(ctrl->size.cx),
                       static_cast<int>(ctrl->size.cy));
  if (stream) fputts(line.c_str(), stream);
  if (targetKind == 5 && qtResources && !image.empty()) CodeGenUIResCopyOrWrite(qtResources, image.c_str());

  // The pieces through the optimiser.
  const int pieces = kv_gauge::OptimizeGaugeImages(stream, qtResources, appendText, targetKind, ctrl, &images, ratio,
                                                   nullptr, folder, printedFolder, outputFolder, nullptr);

  if (opened) std::fclose(stream);
  return pieces + images.found;
}

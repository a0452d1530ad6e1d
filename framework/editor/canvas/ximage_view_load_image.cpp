// The canvas's image loaders: a single image with its background, the
// control images of a package, and the reader of one control row of the
// older sheet layout.
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <vector>
#include <string>

#include "file_checks.h"
#include "platform/kits/workbook.h"
#include "platform/kits/ximage.h"
#include "rel_path.h"
#include "str_geometry.h"
#include "ui_image_files.h"
#include "ximage_view.h"

namespace {

using Text = std::u16string;

// A stored path made absolute against a base folder (as given without one).
Text AbsolutePath(const TCHAR* path, const TCHAR* base) {
  if (!path || !path[0]) return {};
  return base && base[0] ? Rel2Abs(Text(path), Text(base)) : Text(path);
}

void DeleteImage(CxImage** image) {
  delete *image;
  *image = nullptr;
}

void ReleaseCtrlImages(ui_res_info_s* ctrl) {
  DeleteImage(&ctrl->image);
  DeleteImage(&ctrl->image_pressed);
  for (CxImage*& state : ctrl->state_images) DeleteImage(&state);
}

// Loads the file into *slot (made when missing); a failed load leaves it null.
bool LoadInto(CxImage** slot, const Text& path) {
  if (path.empty()) {
    DeleteImage(slot);
    return false;
  }
  if (!*slot) *slot = new CxImage();
  if ((*slot)->Load(path.c_str(), CxImage::TypeFromName(path.c_str())) && (*slot)->IsValid()) return true;
  DeleteImage(slot);
  return false;
}

bool IsBackgroundType(const ui_res_info_s* c) { return c->ctrl_type >= 1 && c->ctrl_type <= 3; }

Text WithLetter(Text path, char16_t letter) {
  for (char16_t& c : path)
    if (c == u'*') c = letter;
  return path;
}

bool FileExists(const Text& path) { return !path.empty() && FILEEXISTS_W(path.c_str()) == 1; }

bool ContainsWord(const Text& text, const char16_t* word) { return text.find(word) != Text::npos; }

// "visible" on its own, not as the end of "invisible".
bool SaysVisible(const Text& text) {
  for (size_t at = text.find(u"visible"); at != Text::npos; at = text.find(u"visible", at + 1))
    if (at < 2 || text.compare(at - 2, 2, u"in") != 0) return true;
  return false;
}

// The text of a cell: a text cell as written, a number cell as its number.
Text CellText(const platform::workbook::Sheet* sheet, int row, int col) {
  using platform::workbook::CellType;
  switch (sheet->cellType(row, col)) {
    case CellType::String: {
      const char16_t* s = sheet->readStr(row, col);
      return s ? Text(s) : Text();
    }
    case CellType::Number: {
      const double v = sheet->readNum(row, col);
      char buf[64];
      if (v == static_cast<double>(static_cast<long long>(v)))
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
      else
        std::snprintf(buf, sizeof buf, "%g", v);
      return Text(buf, buf + std::strlen(buf));
    }
    default: return {};
  }
}

// The image count and state mask of a row's image path.
void CountImages(const Text& path, int* count, UINT* mask) {
  *count = 0;
  *mask = 0;
  if (path.empty()) return;
  if (path.find(u'*') != Text::npos) {
    // The state images besides the normal one: files of the 'n' state are skipped.
    int bits = 0;
    *count = GfxCheckExistingFiles(nullptr, path.c_str(), &bits, nullptr, nullptr, nullptr, nullptr, FALSE, FALSE,
                                   TRUE, FALSE);
    if (*count < 0) *count = 0;
    *mask = static_cast<UINT>(bits);
    if (*count > 0 && *mask == 0) *mask = *count < 10 ? 256 : 512;
  } else if (const size_t hash = path.find(u'#'); hash != Text::npos) {
    const size_t run = path.compare(hash, 2, u"##") == 0 ? 2 : 1;
    for (int n = 0; n < 100; ++n) {
      const std::string digits = std::to_string(n);
      Text name = path;
      name.replace(hash, run, Text(digits.begin(), digits.end()));
      if (!FileExists(name)) break;
      ++*count;
    }
    if (*count > 0) *mask = *count < 10 ? 256 : 512;
  } else if (FileExists(path)) {
    *count = 1;
    *mask = 1;
  }
}

}  // namespace

int CxImageView::LoadSingleImageWithBg(const TCHAR* baseDir, const TCHAR* imagePath, SIZE* imageSize,
                                       const TCHAR* bgPath, SIZE* bgSize, BOOL redraw, int flags) {
  if (!pkgs) return 0;
  const bool keep = (flags & 2) != 0;
  if (!keep) ClearUICtrlImagesAll();
  ui_res_info_list_pkg_s* pkg = AddNewUICtrlPkg(1, 0, 0, -1, -1, -1, -1);
  if (!pkg) return 0;
  if (!pkg->ctrls) pkg->ctrls = new UICtrlList();
  cur_ctrls = pkg->ctrls;

  int count = 0;
  SIZE bgLoaded{0, 0};
  if (flags & 1) {
    SetBgImage(nullptr);
    ReleaseBitmap(&bg_bitmap);
    const Text path = AbsolutePath(bgPath, baseDir);
    if (!path.empty()) {
      ui_res_info_s* bg = GfxNewUIResInfoDefault();
      if (bg) {
        bg->ctrl_type = 1;
        bg->scale_percent = 100.0;
        if (LoadInto(&bg->image, path)) {
          SetBgImage(bg->image);
          bg_bitmap = bg->image->MakeBitmap(nullptr, true);
          cur_ctrls->push_back(bg);
          count = 1;
          bgLoaded = SIZE{static_cast<LONG>(bg->image->GetWidth()), static_cast<LONG>(bg->image->GetHeight())};
        } else {
          GfxFreeUIResInfo(bg);
        }
      }
    }
  }

  SIZE loaded{0, 0};
  const Text path = AbsolutePath(imagePath, baseDir);
  if (!path.empty()) {
    ui_res_info_s* target = nullptr;
    if (keep)
      for (ui_res_info_s* c : *cur_ctrls)
        if (c && !IsBackgroundType(c)) {
          target = c;
          break;
        }
    if (!target) {
      target = GfxNewUIResInfoDefault();
      if (target) {
        target->ctrl_type = 9;
        target->scale_percent = 100.0;
        cur_ctrls->push_back(target);
      }
    }
    if (target && LoadInto(&target->image, path)) {
      ++count;
      loaded = SIZE{static_cast<LONG>(target->image->GetWidth()), static_cast<LONG>(target->image->GetHeight())};
    }
  }
  if (imageSize) *imageSize = loaded;
  if (bgSize) *bgSize = bgLoaded;
  if (redraw) Repaint();
  return count;
}

int CxImageView::LoadUICtrlImages(const TCHAR* baseDir, int pkgNum) {
  std::vector<ui_res_info_list_pkg_s*> targets;
  if (pkgNum == 0) {
    for (auto& [num, pkg] : *pkgs)
      if (pkg) targets.push_back(pkg);
  } else if (ui_res_info_list_pkg_s* pkg = AddNewUICtrlPkg(pkgNum, 0, 0, -1, -1, -1, -1)) {
    if (!pkg->ctrls) pkg->ctrls = new UICtrlList();
    cur_ctrls = pkg->ctrls;
    targets.push_back(pkg);
  }
  SetBgImage(nullptr);
  ReleaseBitmap(&bg_bitmap);
  int loaded = 0;
  for (ui_res_info_list_pkg_s* pkg : targets) {
    if (!pkg->ctrls) continue;
    const TCHAR* base = baseDir && baseDir[0] ? baseDir
                        : pkg->layout_dir && pkg->layout_dir[0] ? pkg->layout_dir
                                                                 : BaseDir();
    for (ui_res_info_s* c : *pkg->ctrls) {
      if (!c) continue;
      ReleaseCtrlImages(c);
      const Text path = AbsolutePath(c->image_path, base);
      if (path.empty()) continue;
      if (c->ctrl_type == 1) {
        if (LoadInto(&c->image, path)) {
          ++loaded;
          SetBgImage(c->image);
          ReleaseBitmap(&bg_bitmap);
          bg_bitmap = c->image->MakeBitmap(nullptr, true);
        } else {
          SetBgImage(nullptr);
          ReleaseBitmap(&bg_bitmap);
        }
        continue;
      }
      if (LoadInto(&c->image, WithLetter(path, u'n'))) ++loaded;
      if (path.find(u'*') != Text::npos && LoadInto(&c->image_pressed, WithLetter(path, u'p'))) ++loaded;
    }
  }
  return loaded;
}

int CxImageView::ParseUIDataRowInExcel(const platform::workbook::Sheet* sheet, ui_res_info_s* /*ctrl*/, int row,
                                       int /*unused1*/, int /*unused2*/, const TCHAR* baseDir, UIDataRowValues* out) {
  if (!sheet || !out || row < 0) return 0;
  *out = UIDataRowValues();
  auto cell = [&](int col) { return CellText(sheet, row, col); };
  out->title = cell(4).c_str();
  out->caption = cell(5).c_str();
  out->type_name = cell(6).c_str();
  const Text var = cell(8);
  out->var_name = var.c_str();
  Text id = cell(7);
  if (id.empty() && !var.empty()) {
    id = var;
    if (!id.empty() && id.front() == u'm') id.erase(0, 1);
    if (!id.empty() && id.front() == u'_') id.erase(0, 1);
  }
  out->ctrl_id_text = id.c_str();

  const Text flags = cell(9);
  UINT f = UI_FLAG_VISIBLE;
  if ((ContainsWord(flags, u"hidden") || ContainsWord(flags, u"invisible")) && !SaysVisible(flags))
    f &= ~UI_FLAG_VISIBLE;
  if (ContainsWord(flags, u"click")) f |= UI_FLAG_CLICK;
  if (ContainsWord(flags, u"border")) f |= UI_FLAG_BORDER;
  if (ContainsWord(flags, u"readonly")) f |= UI_FLAG_READONLY;
  if (ContainsWord(flags, u"vertical")) f |= UI_FLAG_VERTICAL;
  if (ContainsWord(flags, u"horizontal")) f |= UI_FLAG_HORIZONTAL;
  out->flags = f ? f : UI_FLAG_VISIBLE;

  const Text pos = cell(10);
  if (!pos.empty()) Str2Point(pos.c_str(), &out->pos, u',', nullptr);
  const Text size = cell(11);
  if (!size.empty()) Str2Size(size.c_str(), &out->size, nullptr, nullptr, u'x', nullptr);
  const Text image = cell(12);
  out->image_path = image.c_str();
  const Text numbers = cell(13);
  if (!numbers.empty()) {
    POINT pair{0, 0};
    Str2Point(numbers.c_str(), &pair, u';', nullptr);
    out->numbers[0] = static_cast<int>(pair.x);
    out->numbers[1] = static_cast<int>(pair.y);
  }
  out->text = cell(16).c_str();
  using platform::workbook::CellType;
  if (sheet->cellType(row, 17) == CellType::String) {
    const Text n = cell(17);
    const long v = std::wcstol(std::wstring(n.begin(), n.end()).c_str(), nullptr, 10);
    out->number = v > -2000000000L && v < 2000000000L ? static_cast<int>(v) : 0;
  } else if (sheet->cellType(row, 17) == CellType::Number) {
    const double v = sheet->readNum(row, 17);
    out->number = v > -2e9 && v < 2e9 ? static_cast<int>(v) : 0;
  }
  for (int i = 0; i < 7; ++i) out->extra[i] = cell(18 + i).c_str();

  CountImages(AbsolutePath(image.c_str(), baseDir), &out->image_count, &out->image_mask);
  return out->image_count;
}

void CxImageView::OnCtrlForgotten(const ui_res_info_s* ctrl) {
  if (!bg_image) return;
  // The model's own background records are kept while shown (ClearUICtrlsAll).
  if ((bg_ui_ctrl && bg_ui_ctrl->image == bg_image) || (retired_bg_ctrl && retired_bg_ctrl->image == bg_image))
    return;
  if (ctrl && ctrl->image != bg_image) return;
  SetBgImage(nullptr);
  ReleaseBitmap(&bg_bitmap);
}

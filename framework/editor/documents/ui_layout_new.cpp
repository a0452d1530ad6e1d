// A new GUI_LAYOUT document from background pictures (commands 57600 and
// 265): one sheet, one sub-folder with its five image files and one package
// a picture, the workbook "ui_guide.xlsx" saved in the pictures' folder and
// opened.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/format.h"
#include "platform/base/tchar.h"
#include "platform/fs/copy.h"
#include "platform/fs/files.h"
#include "platform/kits/workbook.h"
#include "platform/kits/ximage.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "png9_editor_dlg.h"
#include "ui_layout_documents.h"
#include "ui_layout_workbook.h"
#include "ui_res_records.h"

namespace {

using D = CPng9EditorDlg;

bool Exists(const std::u16string& path) {
  const DWORD a = ::GetFileAttributesW(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}
bool FolderExists(const std::u16string& path) {
  const DWORD a = ::GetFileAttributesW(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

std::u16string CaseFolded(const std::u16string& s, bool upper) {
  std::u16string out = s;
  for (auto& c : out) {
    if (upper && c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    if (!upper && c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return out;
}

// One picture's package: a scene holding a group holding the background control.
ui_res_info_list_pkg_s* MakePicturePackage(const std::u16string& lower, const std::u16string& upper, int width,
                                            int height, ui_res_scene_info_s** outScene,
                                            ui_res_group_info_s** outGroup, ui_res_info_s** outCtrl) {
  ui_res_info_list_pkg_s* pkg = GfxNewUIResPkgInfo();
  pkg->pkg_num = 1;
  pkg->screen_size[0] = width;
  pkg->screen_size[1] = height;
  ui_res_scene_info_s* scene = GfxNewUIResSceneInfo();
  scene->scene_num = 1;
  scene->scene_kind = 1;
  scene->rect[0] = scene->rect[1] = 0;
  scene->rect[2] = width;
  scene->rect[3] = height;
  scene->name = tcsdup(upper.c_str());
  scene->name_lower = tcsdup(lower.c_str());
  scene->pkg = pkg;
  (*pkg->scenes)[1] = scene;
  pkg->last_scene_num = 1;
  ui_res_group_info_s* group = GfxNewUIResGroupInfo();
  group->group_num = 1;
  group->scene_num = 1;
  group->group_kind = 1;
  group->name = tcsdup(upper.c_str());
  group->rect[0] = group->rect[1] = 0;
  group->rect[2] = width;
  group->rect[3] = height;
  group->scene = scene;
  (*scene->groups)[1] = group;
  scene->last_group_num = 1;
  ui_res_info_s* bg = GfxNewUIResInfoDefault();
  bg->ctrl_num = 1;
  bg->ctrl_type = 1;
  bg->ui_flags = UI_FLAG_VISIBLE;
  bg->is_used = 1;
  bg->in_layout = 1;
  bg->scale_percent = 100.0;
  bg->scene_num = 1;
  bg->group_num = 1;
  bg->pos = POINT{0, 0};
  bg->size = bg->size_orig = SIZE{width, height};
  bg->rect = RECT{0, 0, width, height};
  bg->image_path = tcsdup(u"bg.png");
  bg->title = tcsdup(u"BG");
  bg->caption = tcsdup(u"BG");
  bg->var_name = tcsdup(u"m_bg");
  bg->ctrl_id_text = tcsdup(u"bg");
  bg->type_name = tcsdup(u"Background");
  tcsncpy(bg->var_type_code, u"bm", 2);
  bg->var_type_code[2] = 0;
  GfxUIResGroupCtrls(group)->push_back(bg);
  pkg->ctrls->push_back(bg);
  group->bg_ctrl = scene->bg_ctrl = pkg->bg_ctrl = bg;
  // Header.
  pkg->package_name = tcsdup((u"com.tarvel." + lower).c_str());
  pkg->sheet_name = tcsdup(upper.c_str());
  pkg->app_name = tcsdup(upper.c_str());
  pkg->model_name = tcsdup(upper.c_str());
  pkg->class_name = tcsdup(lower.c_str());
  pkg->module_name = tcsdup(lower.c_str());
  pkg->res_dir = tcsdup(lower.c_str());
  pkg->base_class = tcsdup(u"CxWallpadWnd");
  *outScene = scene;
  *outGroup = group;
  *outCtrl = bg;
  return pkg;
}

// Every white pixel fully transparent.
void WhiteToTransparent(CxImage& image) {
  image.AlphaCreate();
  const long w = static_cast<long>(image.GetWidth()), h = static_cast<long>(image.GetHeight());
  for (long y = 0; y < h; ++y)
    for (long x = 0; x < w; ++x) {
      const RGBQUAD c = image.GetPixelColor(x, y, false);
      if (c.rgbRed == 255 && c.rgbGreen == 255 && c.rgbBlue == 255) image.AlphaSet(x, y, 0);
    }
}

}  // namespace

void NewLayoutNamesFromTitle(const std::u16string& title, std::u16string* lower, std::u16string* upper) {
  std::u16string t = title;
  for (auto& c : t)
    if (std::u16string_view(u" \t;-*^&#\r\n").find(c) != std::u16string_view::npos) c = u'_';
  if (lower) *lower = CaseFolded(t, false);
  if (upper) *upper = CaseFolded(t, true);
}

int D::CreteNewUILayoutFileWithBgs(BOOL multi, int width, int height) {
  CFileDialog dlg(TRUE, u".png", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | (multi ? OFN_ALLOWMULTISELECT : 0),
                  u"PNG/JPG/BMP files (*.png;*.jpg;*.jpeg;*.bmp)|*.png;*.jpg;*.jpeg;*.bmp|All Files (*.*)|*.*||",
                  this);
  std::vector<TCHAR> nameBuffer(200000, 0);
  dlg.m_ofn.lpstrFile = nameBuffer.data();
  dlg.m_ofn.nMaxFile = static_cast<DWORD>(nameBuffer.size());
  if (dlg.DoModal() != IDOK) return 0;
  std::vector<std::u16string> files;
  for (auto pos = dlg.GetStartPosition(); pos;) files.push_back(dlg.GetNextPathName(pos));
  if (files.empty()) return 0;
  std::sort(files.begin(), files.end(), [](const std::u16string& a, const std::u16string& b) {
    return CaseFolded(a, false) < CaseFolded(b, false);
  });
  const size_t sep = files.front().find_last_of(u"\\/");
  std::u16string outDir = sep == std::u16string::npos ? std::u16string() : files.front().substr(0, sep + 1);
  ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));

  auto book = platform::workbook::Book::Create(platform::workbook::BookKind::Xml);
  const UserFontNames_s fonts = EditorWorkbookFonts();
  UILayoutFormats_s formats{};
  CodeGenMakeUILayoutFormats(book.get(), &fonts, &formats);
  int used = 0;
  for (const std::u16string& file : files) {
    const size_t s = file.find_last_of(u"\\/");
    std::u16string title = s == std::u16string::npos ? file : file.substr(s + 1);
    if (const size_t dot = title.rfind(u'.'); dot != std::u16string::npos) title.resize(dot);
    std::u16string lower, upper;
    NewLayoutNamesFromTitle(title, &lower, &upper);
    const std::u16string sub = outDir + lower + u"\\";
    if (!FolderExists(sub)) ::CreateDirectoryW(sub.c_str(), nullptr);
    if (!FolderExists(sub)) continue;
    platform::workbook::Sheet* sheet = book->addSheet(upper);
    if (!sheet) continue;  // a name the book refuses, or one given twice
    int w = width, h = height;
    CxImage picture;
    const bool loaded = picture.Load(file.c_str(), CxImage::TypeFromName(file.c_str())) && picture.IsValid();
    if (loaded) {
      w = static_cast<int>(picture.GetWidth());
      h = static_cast<int>(picture.GetHeight());
      WhiteToTransparent(picture);
    }
    ui_res_scene_info_s* scene = nullptr;
    ui_res_group_info_s* group = nullptr;
    ui_res_info_s* bg = nullptr;
    ui_res_info_list_pkg_s* pkg = MakePicturePackage(lower, upper, w, h, &scene, &group, &bg);
    CxImage blank;
    if (blank.Create(static_cast<DWORD>(w), static_cast<DWORD>(h), 32, CXIMAGE_FORMAT_PNG)) {
      blank.AlphaCreate();
      blank.AlphaSet(255);
      blank.FloodFill(0, 0, RGBQUAD{255, 255, 255, 0}, 255, 255);
      blank.Save((sub + u"bg.png").c_str(), CXIMAGE_FORMAT_PNG);
    }
    if (loaded)
      for (const char16_t* name : {u"bg_ui_ctrls_n.png", u"bg_ui_ctrls_p.png", u"bg_ui_ctrls_c.png", u"bg_ui_ctrls_q.png"})
        picture.Save((sub + name).c_str(), CXIMAGE_FORMAT_PNG);
    CodeGenWriteUILayoutPkgHeaderToExcel(sheet, pkg, u"GUI_LAYOUT", pkg->model_name, pkg->package_name, pkg->app_name,
                                         pkg->class_name, pkg->base_class, pkg->module_name, w, h, outDir.c_str(),
                                         &formats, TRUE, FALSE);
    CodeGenWriteRowDataToExcel2(sheet, UILAYOUT_FIRST_CTRL_ROW, 1, scene, group, bg, &formats);
    GfxDeleteUIResPkgInfo(pkg);
    ++used;
  }
  const std::u16string target = outDir + u"ui_guide.xlsx";
  // A workbook already there is kept as ".bak" before the new one replaces it.
  if (used > 0 && Exists(target)) ::CopyFileW(target.c_str(), (target + u".bak").c_str(), FALSE);
  if (used > 0 && book->save(target)) {
    OpenDocumentPath(target.c_str());
    ::MessageBox(m_hWnd, u"UI 리소스 파일을 생성했습니다.", u"INFORMATION", MB_OK | MB_ICONINFORMATION);
    return used;
  }
  ::MessageBox(m_hWnd, u"UI 리소스 파일을 생성하지 못했습니다.", u"ERROR", MB_OK | MB_ICONSTOP | MB_SETFOREGROUND);
  return 0;
}

void D::OnFileNew() { CreteNewUILayoutFileWithBgs(FALSE, 800, 480); }
void D::OnFileNewWithBgs() { CreteNewUILayoutFileWithBgs(TRUE, 800, 480); }

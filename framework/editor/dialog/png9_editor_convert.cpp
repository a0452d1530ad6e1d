// The editor's conversion and optimisation commands over chosen image files
// (1095-1100, 1114), the image menu's view switches (624 overlay, 687
// simulation, 1165 JPEG output), the image-tools popup of 1118, and the saves
// and restores behind the colorize dialog's callback. The per-file work lives
// in framework/editor/image-work/image_convert_runs.cpp.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/base/format.h"
#include "platform/base/tchar.h"
#include "platform/kits/commandbars/commandbars.h"
#include "platform/kits/ximage.h"
#include "platform/ui/controls.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "png9_editor_dlg.h"
#include "ui_layout_workbook.h"
#include "ui_res_records.h"
#include "ximage_view.h"

namespace {

using D = CPng9EditorDlg;
using Text = std::u16string;

const D::CommandRoute kConvertRoutes[] = {
    {1095, &D::OnImageConvertToICO}, {1096, &D::OnImageConvertToPNG},       {1097, &D::OnImageConvertToPNG9X},
    {1098, &D::OnImageConvertToJPG}, {1099, &D::OnImageConvertToBMP},       {1100, &D::OnImageConvertToBMP32},
    {1114, &D::OnImageOptimize},     {1165, &D::OnBnClickedToJpeg},         {624, &D::OnBnClickedImageOverlay},
    {687, &D::OnBnClickedFileSimulate}, {1118, &D::OnBnClickedImageResizeMenu},
};

constexpr TCHAR kStateLetters[] = {u'n', u'p', u'c', u'q', u'd', u's'};
constexpr int kImageToolsPopup = 6;   // "IMG_SPLIT" of menu 195

const TCHAR kImageFilter[] =
    u"Image files (*.png;*.jpg;*.jpeg;*.bmp;)|*.png;*.jpg;*.jpeg;*.bmp;|All Files (*.*)|*.*||";

class WaitCursor {
 public:
  WaitCursor() : previous_(::SetCursor(::LoadCursor(nullptr, IDC_WAIT))) {}
  ~WaitCursor() { ::SetCursor(previous_); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  HCURSOR previous_;
};

Text Folded(Text s) {
  for (auto& c : s)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return s;
}

// The image files of a run: the folder of the first chosen file (with its
// separator) and the chosen names, sorted ascending without regard to case.
// False on Cancel or an empty choice.
bool PickRunFiles(CWnd* owner, Text* folder, std::vector<Text>* names) {
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_EXPLORER,
                  kImageFilter, owner);
  std::vector<TCHAR> nameBuffer(130501, 0);
  dlg.m_ofn.lpstrFile = nameBuffer.data();
  dlg.m_ofn.nMaxFile = static_cast<DWORD>(nameBuffer.size());
  if (dlg.DoModal() != IDOK) return false;
  std::vector<Text> paths;
  for (auto pos = dlg.GetStartPosition(); pos;) paths.push_back(dlg.GetNextPathName(pos));
  if (paths.empty()) return false;
  const size_t sep = paths.front().find_last_of(u"\\/");
  *folder = sep == Text::npos ? Text() : paths.front().substr(0, sep + 1);
  for (const Text& p : paths) {
    const size_t s = p.find_last_of(u"\\/");
    names->push_back(s == Text::npos ? p : p.substr(s + 1));
  }
  std::stable_sort(names->begin(), names->end(),
                   [](const Text& a, const Text& b) { return Folded(a) < Folded(b); });
  return true;
}

Text TitleOf(const Text& name) {
  const size_t dot = name.rfind(u'.');
  return dot == Text::npos ? name : name.substr(0, dot);
}

// Every group background of every sheet of the workbook `book`, once per
// file (compared without case): its absolute path. Backgrounds whose stored
// path leaves the layout's folder are left out.
std::vector<Text> WorkbookBackgrounds(const TCHAR* book, std::vector<std::pair<ui_res_group_info_s*, int>>* groups,
                                      ui_res_pkg_map_t* pkgs) {
  std::vector<Text> paths;
  if (!book || !book[0]) return paths;
  int info = 0, count = 0;
  CodeGenLoadUILayoutFromExcel(book, u"", &info, TRUE, pkgs, nullptr, nullptr, nullptr, &count, 1, 1);
  std::set<Text> seen;
  for (auto& [pkgNum, pkg] : *pkgs) {
    if (!pkg || !pkg->scenes) continue;
    for (auto& [sceneNum, scene] : *pkg->scenes) {
      if (!scene || !scene->groups) continue;
      for (auto& [groupNum, group] : *scene->groups) {
        if (!group || !group->bg_ctrl || !group->bg_ctrl->image_path || !group->bg_ctrl->image_path[0]) continue;
        const Text absolute = D::LayoutImagePath(group->bg_ctrl->image_path, pkg->layout_dir);
        if (absolute.empty() || !seen.insert(Folded(absolute)).second) continue;
        paths.push_back(absolute);
        if (groups) groups->emplace_back(group, pkgNum);
      }
    }
  }
  return paths;
}

// The images the simulate view loaded into the controls of `pkg` (every
// package for null), background controls excepted: the layout itself and the
// shown background stay, as the editor's current package, group and rows
// point into it.
void ReleaseSimulatedImages(CxImageView* view, ui_res_info_list_pkg_s* pkg) {
  auto release = [](CxImage** image) {
    delete *image;
    *image = nullptr;
  };
  auto releaseAll = [&](ui_res_info_list_pkg_s* p) {
    if (!p || !p->ctrls) return;
    for (ui_res_info_s* c : *p->ctrls) {
      if (!c || c->ctrl_type == 1 || c->ctrl_type == 2) continue;
      release(&c->image);
      release(&c->image_pressed);
      for (CxImage*& state : c->state_images) release(&state);
    }
  };
  if (pkg) {
    releaseAll(pkg);
  } else if (ui_res_pkg_map_t* all = view->GetCurPkgs()) {
    for (auto& [n, p] : *all) releaseAll(p);
  }
}

void FreePackages(ui_res_pkg_map_t* pkgs) {
  for (auto& [n, pkg] : *pkgs) GfxDeleteUIResPkgInfo(pkg);
  pkgs->clear();
}

}  // namespace

// ---- conversion

int D::ConvertImageTo(int format, int bpp, int backup, int backupKeepExt) {
  (void)kConvertRoutes;
  Text folder;
  std::vector<Text> names;
  if (!PickRunFiles(this, &folder, &names)) return 0;
  const TCHAR* ext = CxImage::GetExtFromType(static_cast<DWORD>(format));
  const Text ask = platform::StrFormatT(u"%d개 파일을 *.%s로 변환할까요?", static_cast<int>(names.size()), ext);
  if (::MessageBox(m_hWnd, ask.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
  int made = 0;
  {
    WaitCursor wait;
    for (const Text& name : names) {
      const Text source = platform::StrFormatT(u"%s%s", folder, name);
      const Text target = platform::StrFormatT(u"%s%s.%s", folder, TitleOf(name), ext);
      if (ConvertImageFile(source.c_str(), target.c_str(), format, bpp, backup, backupKeepExt)) ++made;
    }
  }
  if (made > 0) {
    const Text done = platform::StrFormatT(u"%d개 파일이 생성 되었습니다.", made);
    ::MessageBox(m_hWnd, done.c_str(), u"INFORMATION", MB_OK | MB_ICONINFORMATION);
  } else {
    ::MessageBox(m_hWnd, u"생성된 파일이 없습니다.", u"ERROR", MB_OK | MB_ICONERROR);
  }
  return made;
}

void D::OnImageConvertToICO() { ConvertImageTo(CXIMAGE_FORMAT_ICO, 32, 1, 0); }
void D::OnImageConvertToPNG() { ConvertImageTo(CXIMAGE_FORMAT_PNG, 32, 1, 0); }
void D::OnImageConvertToPNG9X() { ConvertImageTo(CXIMAGE_FORMAT_9PNG, 32, 1, 0); }
void D::OnImageConvertToJPG() { ConvertImageTo(CXIMAGE_FORMAT_JPG, 24, 1, 0); }
void D::OnImageConvertToBMP() { ConvertImageTo(CXIMAGE_FORMAT_BMP, 24, 1, 0); }
void D::OnImageConvertToBMP32() { ConvertImageTo(CXIMAGE_FORMAT_BMP, 32, 1, 0); }

// ---- margin optimisation into numbered pages

void D::OnImageOptimize() {
  Text folder;
  std::vector<Text> names;
  if (!PickRunFiles(this, &folder, &names)) return;
  POINT start{0, 0};
  COLORREF threshold = RGB(255, 255, 255);
  if (m_pRunSetting) {
    start = m_pRunSetting->optimize_start_pos;
    threshold = static_cast<COLORREF>(m_pRunSetting->threshold_color);
  }
  double width = 0, height = 0;
  if (m_pCbTargetRatio) ParseTargetSizeText(m_pCbTargetRatio->GetEditText(), &width, &height);
  const Text ask = platform::StrFormatT(
      u"%d개 파일을 최적화 할까요?\n--------\n* 새 파일 생성\n* 최적화 시작 : %d, %d\n* 쓰레숄드 색깔 : "
      u"0x%02X%02X%02X\n* 타겟 크기 : %.0f x %.0f\n--------\n\n최적화 할까요?",
      static_cast<int>(names.size()), static_cast<int>(start.x), static_cast<int>(start.y),
      static_cast<int>(GetRValue(threshold)), static_cast<int>(GetGValue(threshold)),
      static_cast<int>(GetBValue(threshold)), width, height);
  if (::MessageBox(m_hWnd, ask.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // A page never replaces one of the chosen pictures: the sources stay as they are.
  std::set<Text> sources;
  for (const Text& name : names) sources.insert(Folded(folder + name));
  int made = 0;
  {
    WaitCursor wait;
    int n = 0;
    for (const Text& name : names) {
      ++n;
      const Text target = folder.empty() ? platform::StrFormatT(u"page_%02d.png", n)
                                         : platform::StrFormatT(u"%spage_%02d.png", folder, n);
      if (sources.count(Folded(target))) continue;
      const Text source = platform::StrFormatT(u"%s%s", folder, name);
      if (OptimizeImageFile(source.c_str(), target.c_str(), start, threshold, width, height)) ++made;
    }
  }
  if (made > 0) {
    const Text done = platform::StrFormatT(u"%d개 파일이 최적화 되었습니다.", made);
    ::MessageBox(m_hWnd, done.c_str(), u"INFORMATION", MB_OK | MB_ICONINFORMATION);
  } else {
    ::MessageBox(m_hWnd, u"최적화된 파일이 없습니다.", u"ERROR", MB_OK | MB_ICONERROR);
  }
}

// ---- view switches of the image menu

void D::OnBnClickedImageOverlay() {
  m_bImageOverlay = IsDlgButtonChecked(624) == BST_CHECKED ? TRUE : FALSE;
  if (m_pImgView) m_pImgView->SetBgMergeMode(m_bImageOverlay ? 1 : 0, TRUE);
}

void D::OnBnClickedFileSimulate() {
  m_bSimulate = m_bSimulate ? FALSE : TRUE;
  if (!m_pImgView) return;
  if (m_bSimulate) {
    // The package's layout folder when it has one, else the document's.
    const TCHAR* base = m_pCurPkg && m_pCurPkg->layout_dir && m_pCurPkg->layout_dir[0] ? nullptr
                        : m_szDocDir[0]                                                 ? m_szDocDir
                                                                                        : nullptr;
    m_pImgView->LoadUICtrlImages(base, m_pCurPkg ? m_pCurPkg->pkg_num : 0);
  } else {
    ReleaseSimulatedImages(m_pImgView, m_pCurPkg);
  }
  m_pImgView->SetSimulateMode(m_bSimulate ? 1 : 0);
  m_pImgView->Invalidate();
}

void D::OnBnClickedToJpeg() {
  m_bToJpeg = IsDlgButtonChecked(1165) == BST_CHECKED ? TRUE : FALSE;
  if (m_pCbQuality) m_pCbQuality->SetEnabled(m_bToJpeg);
}

// The image tools (optimisation, resize, boot animations, split, conversion,
// merge and the control move mode) at the mouse; the chosen command runs.
void D::OnBnClickedImageResizeMenu() {
  if (!m_menuPopup.m_hMenu) return;
  HMENU popup = ::GetSubMenu(m_menuPopup.m_hMenu, kImageToolsPopup);
  if (!popup) return;
  POINT at{};
  ::GetCursorPos(&at);
  const UINT chosen = static_cast<UINT>(
      ::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, m_hWnd, nullptr));
  if (chosen) RouteCommand(chosen, 0);
}

// ---- the colorize dialog's saves and restores

int D::SaveWithColorize(int operation, int a, int b, int c, int scope, SYSTEMTIME* time, int* count,
                        int* /*reserved*/) {
  int saved = 0;
  CxImage scratch(CXIMAGE_FORMAT_PNG);
  // One canvas save of a background in one state; the scratch image holds the
  // recoloured background between the states of one file.
  auto saveOne = [&](ui_res_info_s* bg, const TCHAR* baseName, const TCHAR* folder, int pkgNum, const TCHAR* file,
                     TCHAR letter) {
    BOOL written = FALSE;
    CString overlayOut, stateOut;
    return m_pImgView->SaveBgImagesWithColorize(bg, baseName, folder, pkgNum, file, &written, &overlayOut, &stateOut,
                                                letter, &scratch, operation, a, b, c, time, u"fullscreen", FALSE, 0,
                                                0) > 0;
  };
  if (m_pImgView && (scope == 1 || scope == 3) && m_pCurGroup && m_pCurGroup->bg_ctrl) {
    const int pkgNum = m_pCurPkg ? m_pCurPkg->pkg_num : 0;
    if (scope == 1) {
      saved = saveOne(m_pCurGroup->bg_ctrl, m_pCurGroup->name_lower, m_szBgImageDir, pkgNum, m_szBgImageFile,
                      static_cast<TCHAR>(m_nItemState))
                  ? 1
                  : 0;
    } else {
      scratch.Destroy();
      for (TCHAR letter : kStateLetters)
        if (saveOne(m_pCurGroup->bg_ctrl, m_pCurGroup->name_lower, m_szBgImageDir, pkgNum, m_szBgImageFile, letter))
          ++saved;
    }
  } else if (m_pImgView && scope == 5) {
    ui_res_pkg_map_t pkgs;
    std::vector<std::pair<ui_res_group_info_s*, int>> groups;
    const std::vector<Text> paths = WorkbookBackgrounds(GetDocPath(), &groups, &pkgs);
    for (size_t i = 0; i < paths.size(); ++i) {
      const size_t sep = paths[i].find_last_of(u"\\/");
      const Text folder = sep == Text::npos ? Text() : paths[i].substr(0, sep + 1);
      const Text file = sep == Text::npos ? paths[i] : paths[i].substr(sep + 1);
      ui_res_group_info_s* group = groups[i].first;
      // Each background starts from its own file, never another group's.
      scratch.Destroy();
      for (TCHAR letter : kStateLetters)
        if (saveOne(group->bg_ctrl, group->name_lower ? group->name_lower : group->name, folder.c_str(),
                    groups[i].second, file.c_str(), letter))
          ++saved;
    }
    FreePackages(&pkgs);
  }
  if (count) *count = saved;
  return saved;
}

int D::RestoreFilesWithTime(int /*scope*/, SYSTEMTIME* /*time*/, const TCHAR* tag, int* count, int* /*reserved*/) {
  int restored = 0;
  if (tag && tag[0]) {
    ui_res_pkg_map_t pkgs;
    for (const Text& path : WorkbookBackgrounds(GetDocPath(), nullptr, &pkgs))
      restored += RestoreColorizeBackups(path.c_str(), tag);
    FreePackages(&pkgs);
  }
  if (count) *count = restored;
  return restored;
}

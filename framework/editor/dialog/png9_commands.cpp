// The editor's nine-patch commands: the canvas image saved as one nine-patch
// file (487-490), nine-patch files for all state images (455, 456) and the
// check in the outside drawing tool (961).
#include <cstdlib>
#include <string>

#include "app_run_setting.h"
#include "platform/base/cstring.h"
#include "platform/fs/copy.h"
#include "platform/fs/files.h"
#include "platform/kits/commandbars/commandbars.h"
#include "platform/kits/ximage.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"
#include "png9_editor_dlg.h"
#include "file_checks.h"
#include "ui_nine_patch.h"
#include "ximage_view.h"

namespace {

using D = CPng9EditorDlg;

const D::CommandRoute kNinePatchRoutes[] = {
    {487, &D::OnFileSaveTo9PNGLeftAligned},     {488, &D::OnFileSaveTo9PNGCenterAligned},
    {489, &D::OnFileSaveTo9PNGCenterOptimized}, {490, &D::OnFileSaveTo9PNGRightAligned},
    {455, &D::OnBnClickedFileSaveTo9PNGAll},    {456, &D::OnBnClickedFileSaveTo9PNGType2All},
    {961, &D::OnBnClickedValidCheck9PNG},
};

const TCHAR* JdkDir(const app_run_setting_s* s) { return s ? s->jdk_path : nullptr; }
const TCHAR* SdkDir(const app_run_setting_s* s) { return s ? s->android_sdk_dir : nullptr; }

std::u16string Cut(const TCHAR* s, size_t max) {
  std::u16string t = s ? s : u"";
  if (t.size() > max) t.resize(max);
  return t;
}

std::u16string NameOf(const std::u16string& path) {
  const size_t sep = path.find_last_of(u"\\/");
  return sep == std::u16string::npos ? path : path.substr(sep + 1);
}

// ".9." before the extension.
bool HasNinePatchName(const std::u16string& path) {
  const std::u16string name = NameOf(path);
  const size_t dot = name.rfind(u'.');
  return dot != std::u16string::npos && dot >= 2 && name[dot - 1] == u'9' && name[dot - 2] == u'.';
}

// The path with its last extension (from the name's last '.') replaced.
std::u16string WithExtension(const std::u16string& path, const std::u16string& ext) {
  const size_t sep = path.find_last_of(u"\\/");
  const size_t dot = path.rfind(u'.');
  if (dot == std::u16string::npos || (sep != std::u16string::npos && dot < sep)) return path + ext;
  return path.substr(0, dot) + ext;
}

int Box(HWND wnd, const std::u16string& text, const char16_t* caption, UINT type) {
  return MessageBox(wnd, text.c_str(), caption, type);
}

int Error(HWND wnd, const char16_t* text) { return Box(wnd, text, u"ERROR", MB_OK | MB_ICONERROR | MB_SETFOREGROUND); }

// The canvas's image size and tracker rectangle (width and height of the
// rectangle as the commands take them); false after a refusal box.
bool CanvasState(HWND wnd, CxImageView* view, const char16_t* noImage, int& w, int& h, RECT& rc, int& rw, int& rh) {
  w = h = 0;
  rc = RECT{0, 0, 0, 0};
  if (view) {
    view->GetImageSize(&w, &h);
    rc = view->GetTrackerRect();
  }
  rw = rc.right - rc.left;
  rh = std::abs(rc.bottom - rc.top);
  if (w < 1 || h < 1) {
    Error(wnd, noImage);
    return false;
  }
  if (rw <= 0 || rh <= 0) {
    Error(wnd, u"Please specify internal padding rectangle. (just mouse dragging)");
    return false;
  }
  return true;
}

// The byte a box shows, else the reader's byte for the canvas image.
BYTE AlignmentOf(CXTPControlComboBox* box, CxImageView* view, bool horizontal) {
  if (box && box->GetCurSel() >= 0) return static_cast<BYTE>(box->GetItemData(box->GetCurSel()));
  BYTE hb = 0, vb = 0;
  if (view) GfxImageParse9PatchInfo2(view->GetMainImage(), nullptr, nullptr, 1, nullptr, nullptr, nullptr, &hb, &vb,
                                     0, nullptr, nullptr);
  return horizontal ? hb : vb;
}

}  // namespace

// ---- the editor's nine-patch operations

int CPng9EditorDlg::Check9PNGValid(const TCHAR* image, const TCHAR* java, const TCHAR* archive) {
  (void)kNinePatchRoutes;
  return GfxOpenNinePatchTool(image, java, archive, JdkDir(m_pRunSetting), SdkDir(m_pRunSetting), m_szExeDir);
}

int CPng9EditorDlg::SaveTo9PNG(int mode, int optimize) {
  const std::u16string path = Cut(GetDocPath(), 260);
  int w = 0, h = 0, rw = 0, rh = 0;
  RECT rc{};
  if (!CanvasState(m_hWnd, m_pImgView, u"Please first open file or edit image.", w, h, rc, rw, rh)) return 0;
  std::u16string target;
  bool rename = false;
  if (path.empty()) {
    CFileDialog dlg(FALSE, u"png", u"newfile.9.png", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    u"PNG files (*.png)|*.png|All Files (*.*)|*.*||");
    if (dlg.DoModal() != IDOK) return 0;
    target = dlg.GetPathName();
  } else {
    CString line;
    if (HasNinePatchName(path)) {
      target = path;
      rename = true;
      line.Format(u"File Name : %s (Current file will be renamed)", NameOf(path).c_str());
    } else {
      target = WithExtension(path, u".9.png");
      line.Format(u"File Name : %s --> %s \n **(New file will be created)**", NameOf(path).c_str(),
                  NameOf(target).c_str());
    }
    CString question;
    question.Format(u"Save current image to 9-patch PNG?\n-------------------\n%s\nFull Path = %s\n"
                    u"-------------------\nInner image size = %dx%d\nPadding Rect = %d, %d, %dx%d",
                    line.GetString(), target.c_str(), w, h, static_cast<int>(rc.left), static_cast<int>(rc.top), rw,
                    rh);
    if (Box(m_hWnd, question.GetString(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
  }
  if (rename) {
    // btn_n.9.png is kept as btn_n.9_old.png.
    const std::u16string backup = WithExtension(target, u"_old.png");
    if (FILEEXISTS_W(backup.c_str())) DeleteFileW(backup.c_str());
    MoveFileExW(target.c_str(), backup.c_str(), 0);
  }
  const int saved = m_pImgView->SaveFile(target.c_str(), CXIMAGE_FORMAT_PNG, mode, optimize ? TRUE : FALSE, 100, FALSE,
                                     nullptr, nullptr, FALSE);
  if (!saved) {
    Error(m_hWnd, u"Failed");
    return 0;
  }
  if (GfxNinePatchToolExists(nullptr, nullptr, JdkDir(m_pRunSetting), SdkDir(m_pRunSetting), m_szExeDir)) {
    if (Box(m_hWnd, u"Successfully Saved.\n\nDo you want to check Image File (using 9-patch drawer)?", u"Saved",
            MB_YESNO | MB_ICONINFORMATION) == IDYES)
      Check9PNGValid(target.c_str(), nullptr, nullptr);
  } else {
    Box(m_hWnd,
        u"Successfully Saved.\n---------------------\n* Cannot check 9-pacth image with drawing app.\n*If you "
        u"install JDK, you can check 9-patch image.",
        u"Saved", MB_OK | MB_ICONINFORMATION);
  }
  return saved;
}

int CPng9EditorDlg::SaveTo9PNGAll(BYTE hAlign, BYTE vAlign) {
  const std::u16string path = Cut(GetDocPath(), 260);
  if (path.empty()) {
    Error(m_hWnd, u"Please first open file");
    return 0;
  }
  int w = 0, h = 0, rw = 0, rh = 0;
  RECT rc{};
  if (!CanvasState(m_hWnd, m_pImgView, u"Please open file first.", w, h, rc, rw, rh)) return 0;
  // Folder (with its separator) and title; a nine-patch name's title loses its ".9".
  const size_t sep = path.find_last_of(u"\\/");
  const std::u16string folder = sep == std::u16string::npos ? std::u16string() : path.substr(0, sep + 1);
  std::u16string title = NameOf(path);
  if (const size_t dot = title.rfind(u'.'); dot != std::u16string::npos) title.resize(dot);
  if (title.size() >= 2 && title.compare(title.size() - 2, 2, u".9") == 0) title.resize(title.size() - 2);
  const size_t us = title.rfind(u'_');
  const char16_t state = us != std::u16string::npos && us + 2 == title.size() ? title.back() : 0;
  const bool stateTitle = state && std::u16string(u"nfpdsNFPDS").find(state) != std::u16string::npos;
  CString question;
  if (stateTitle)
    question.Format(u"Do you want to generate 9-patch PNG files?\n------------------------------\nBase folder = %s\n"
                    u"File Prefix = %s_* \n\t(*_n/f/p/d/s PNG searching)\nInner image size = %dx%d\nPadding Rect = "
                    u"%d, %d, %dx%d\n------------------------------\n*CAUTION : *_n/f/p/d/s.9.png will be "
                    u"overwritten!\n------------------------------\nProceed ?",
                    folder.c_str(), title.substr(0, title.size() - 2).c_str(), w, h, static_cast<int>(rc.left),
                    static_cast<int>(rc.top), rw, rh);
  else
    question.Format(u"Do you want to generate 9-patch PNG files?\n------------------------------\nBase folder = %s\n"
                    u"File Prefix = %s\nInner image size = %dx%d\nPadding Rect = %d, %d, %dx%d\n"
                    u"------------------------------\n*CAUTION : *.9.png will be overwritten!\n"
                    u"------------------------------\nProceed ?",
                    folder.c_str(), title.c_str(), w, h, static_cast<int>(rc.left), static_cast<int>(rc.top), rw, rh);
  if (Box(m_hWnd, question.GetString(), u"Question", MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
  RECT r{rc.left, std::min(rc.top, rc.bottom), rc.right, std::max(rc.top, rc.bottom)};
  const int count = GfxPng9ImageCreateFiles(folder.c_str(), title.c_str(), w, h, &r, HasNinePatchName(path) ? 0 : 1,
                                            hAlign, vAlign, 1);
  if (count < 1) {
    Error(m_hWnd, u"Failed");
    return 0;
  }
  CString done;
  done.Format(u"%d PNG files generated", count);
  Box(m_hWnd, done.GetString(), u"SUCCESS", MB_OK | MB_ICONINFORMATION);
  return count;
}

// ---- handlers

void CPng9EditorDlg::OnFileSaveTo9PNGLeftAligned() { SaveTo9PNG(1, 0); }
void CPng9EditorDlg::OnFileSaveTo9PNGCenterAligned() { SaveTo9PNG(3, 0); }
void CPng9EditorDlg::OnFileSaveTo9PNGCenterOptimized() { SaveTo9PNG(3, 1); }
void CPng9EditorDlg::OnFileSaveTo9PNGRightAligned() { SaveTo9PNG(2, 0); }
void CPng9EditorDlg::OnBnClickedFileSaveTo9PNGAll() {
  SaveTo9PNGAll(AlignmentOf(m_pCbHAlign, m_pImgView, true), AlignmentOf(m_pCbVAlign, m_pImgView, false));
}
void CPng9EditorDlg::OnBnClickedFileSaveTo9PNGType2All() { SaveTo9PNGAll(3, 48); }
void CPng9EditorDlg::OnBnClickedValidCheck9PNG() { Check9PNGValid(Cut(GetDocPath(), 260).c_str(), nullptr, nullptr); }

// Layout documents of the editor: opening a GUI_LAYOUT workbook, a design
// text, a layout XML or a picture (open command, dropped files, reload),
// loading a background picture and importing a workbook into the canvas and
// the control list, the editor's own control-row reader, and the pop-ups of
// the save and add tool buttons. Saving is ui_layout_save.cpp, new documents
// from background pictures ui_layout_new.cpp.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "my_report_ctrl.h"
#include "platform/base/format.h"
#include "platform/base/tchar.h"
#include "platform/fs/files.h"
#include "platform/kits/browseedit/browseedit.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/kits/workbook.h"
#include "platform/kits/ximage.h"
#include "platform/ui/controls.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "png9_editor_dlg.h"
#include "qt_project.h"
#include "ui_ctl_def_record.h"
#include "ui_res_codegen.h"
#include "ui_res_records.h"
#include "ximage_view.h"

namespace {

using D = CPng9EditorDlg;

bool Exists(const std::u16string& path) {
  const DWORD a = ::GetFileAttributesW(reinterpret_cast<LPCWSTR>(path.c_str()));
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

size_t LastSep(const std::u16string& path) { return path.find_last_of(u"\\/"); }

std::u16string FolderOf(const std::u16string& path) {
  const size_t sep = LastSep(path);
  return sep == std::u16string::npos ? std::u16string() : path.substr(0, sep + 1);
}

std::u16string NameOf(const std::u16string& path) {
  const size_t sep = LastSep(path);
  return sep == std::u16string::npos ? path : path.substr(sep + 1);
}

std::u16string TitleOf(const std::u16string& path) {
  std::u16string name = NameOf(path);
  if (const size_t dot = name.rfind(u'.'); dot != std::u16string::npos) name.resize(dot);
  return name;
}

std::u16string Lower(std::u16string s) {
  for (auto& c : s)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return s;
}

// The extension with its dot, lower-cased ("" without one).
std::u16string ExtOf(const std::u16string& path) {
  const std::u16string name = NameOf(path);
  const size_t dot = name.rfind(u'.');
  return dot == std::u16string::npos ? std::u16string() : Lower(name.substr(dot));
}

bool IsWorkbookExt(const std::u16string& ext) { return ext == u".xls" || ext == u".xlsx"; }

// The state letter before the extension is '9' (".9.png").
bool NinePatchName(const std::u16string& path) {
  const std::u16string name = NameOf(path);
  const size_t dot = name.rfind(u'.');
  return dot != std::u16string::npos && dot >= 1 && name[dot - 1] == u'9';
}

bool EqualNoCase(const TCHAR* a, const TCHAR* b) {
  if (!a || !b) return false;
  return Lower(a) == Lower(b);
}

// The name of the workbook's first sheet ("" when it cannot be read).
std::u16string FirstSheetName(const TCHAR* path) {
  auto book = platform::workbook::Book::CreateForPath(path);
  if (!book || !book->load(path) || book->sheetCount() < 1 || !book->sheet(0)) return {};
  return book->sheet(0)->name() ? book->sheet(0)->name() : u"";
}

CxUICtlDefRecord* AsRow(CXTPReportRecord* record) { return dynamic_cast<CxUICtlDefRecord*>(record); }

// A cell's text ("" for an empty or missing cell); numbers as the shortest text.
std::u16string CellText(const platform::workbook::Sheet* sheet, int row, int col) {
  if (!sheet) return {};
  if (const char16_t* t = sheet->readStr(row, col)) return t;
  if (sheet->cellType(row, col) == platform::workbook::CellType::Number) {
    const double v = sheet->readNum(row, col);
    TCHAR buf[64];
    if (v == static_cast<double>(static_cast<long long>(v)))
      FormatT(buf, 64, u"%lld", static_cast<long long>(v));
    else
      FormatT(buf, 64, u"%g", v);
    return buf;
  }
  return {};
}

TCHAR* HeapCopy(const std::u16string& s) {
  auto* out = static_cast<TCHAR*>(std::malloc((s.size() + 1) * sizeof(TCHAR)));
  if (!out) return nullptr;
  std::copy(s.begin(), s.end(), out);
  out[s.size()] = 0;
  return out;
}

// The flag words of a control row's flag cell.
UINT RowFlagsFromText(const std::u16string& text) {
  const std::u16string t = Lower(text);
  auto has = [&](const char16_t* w) { return t.find(w) != std::u16string::npos; };
  UINT flags = 0;
  if (has(u"hidden") || has(u"invisible"))
    flags = UI_FLAG_HIDDEN;
  else if (has(u"visible"))
    flags = UI_FLAG_VISIBLE;
  if (has(u"click")) flags |= UI_FLAG_CLICK;
  if (has(u"password")) flags |= UI_FLAG_PASSWORD;
  if (has(u"border")) flags |= UI_FLAG_BORDER;
  if (has(u"readonly")) flags |= UI_FLAG_READONLY;
  return flags ? flags : UI_FLAG_VISIBLE;
}

// Two integers separated by one of `seps` ("x,y", "w x h"); false when the text has none.
bool ReadPair(const std::u16string& text, const char16_t* seps, LONG* a, LONG* b) {
  const size_t at = text.find_first_of(seps);
  if (at == std::u16string::npos) return false;
  *a = ttoi(text.substr(0, at).c_str());
  *b = ttoi(text.substr(at + 1).c_str());
  return true;
}

void SetCheck(HWND dlg, int id, BOOL on) {
  if (HWND h = ::GetDlgItem(dlg, id)) ::SendMessage(h, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

void SelectItemData(CXTPControlComboBox* combo, DWORD_PTR value) {
  if (!combo) return;
  for (int i = 0; i < combo->GetCount(); ++i)
    if (combo->GetItemData(i) == value) {
      combo->SetCurSel(i);
      return;
    }
}

}  // namespace

// ---- one background picture

void D::ForgetModelBeforeLoad() {
  if (m_pDesignReport) m_pDesignReport->ResetContent(FALSE);
  m_pFocusedRecord = m_pLastRecord = nullptr;
  m_pCurPkg = nullptr;
  m_pCurScene = nullptr;
  m_pCurGroup = nullptr;
}

int D::LoadFile(const TCHAR* path, const TCHAR* title, DWORD imageType, int zoomPercent, BOOL bgToTop,
                BOOL ninePatch, BOOL redraw) {
  if (m_hWnd) SetWindowText(title && title[0] ? title : u"Image Editor");
  if (!m_pImgView || !path || !path[0]) return 0;
  m_bBgFromClipboard = FALSE;
  m_bBgFromFile = TRUE;
  m_bBgToTopStored = bgToTop ? TRUE : FALSE;
  SetCheck(m_hWnd, 551, m_bBgToTopStored);
  // The canvas frees every control of the model with the old picture.
  ForgetModelBeforeLoad();
  if (m_pDesignReport) {
    for (int col : {6, 9, 10, 31, 36})
      if (CXTPReportColumn* c = m_pDesignReport->GetColumns()->Find(col)) c->SetVisible(TRUE);
    m_pDesignReport->Populate();
  }
  if (zoomPercent > 0) m_pImgView->SetZoomFactor(zoomPercent / 100.0, FALSE);
  if (!m_pImgView->LoadFile(path, imageType, bgToTop, ninePatch, redraw)) return 0;
  SelectItemData(m_pCbHAlign, m_pImgView->GetNinePatchFlag(0));
  SelectItemData(m_pCbVAlign, m_pImgView->GetNinePatchFlag(1));
  return 1;
}

// ---- a workbook into the canvas and the control list

int D::ImportUIDataFromExcel(const TCHAR* path, const TCHAR* sheet, const TCHAR* selectGroup, int* loadMode,
                             BOOL allSheets, BOOL fillReport) {
  if (!path || !IsWorkbookExt(ExtOf(path)) || !m_pImgView) return 0;
  m_pCurPkg = nullptr;
  m_pCurGroup = nullptr;
  m_pCurScene = nullptr;
  m_pFocusedRecord = m_pLastRecord = nullptr;
  // The rows name controls of the model that the load frees: they go first.
  if (m_pDesignReport) m_pDesignReport->ResetContent(FALSE);
  // Without a sheet name the workbook's first sheet is the one loaded, and the sheet combo shows it.
  std::u16string firstSheet;
  if ((!sheet || !sheet[0]) && !allSheets) {
    firstSheet = FirstSheetName(path);
    sheet = firstSheet.c_str();
    if (m_pCbModule)
      for (int i = 0; i < m_pCbModule->GetCount(); ++i)
        if (m_pCbModule->GetLBText(i) == firstSheet.c_str()) m_pCbModule->SetCurSel(i);
  }
  int mode = 0;
  m_pImgView->LoadUILayoutFromExcel(path, sheet && sheet[0] ? sheet : nullptr, &mode, allSheets);
  m_nSheetLoadMode = mode;
  if (loadMode) *loadMode = mode;
  ui_res_info_list_pkg_s* pkg = m_pImgView->GetCurPkg();
  // The sheet on show is the current sheet of the sheet switch and the sheet commands.
  SetCurSheetName(!pkg ? u"" : sheet && sheet[0] ? sheet : pkg->sheet_name);
  if (pkg) {
    m_pCurPkg = pkg;
    if (HWND single = ::GetDlgItem(m_hWnd, 221)) ::SendMessage(single, CB_SETCURSEL, pkg->singleton_mode, 0);
    SetCheck(m_hWnd, 1163, pkg->use_serial);
    SetCheck(m_hWnd, 1164, pkg->use_splash);
    m_bModified = FALSE;
  }
  if (!fillReport || !m_pDesignReport) return 0;
  int added = 0;
  CxUICtlDefRecord* firstRow = nullptr;
  CxUICtlDefRecord* selectedRow = nullptr;
  if (pkg && pkg->scenes)
    for (const auto& [sceneNum, scene] : *pkg->scenes) {
      if (!scene || !scene->groups) continue;
      for (const auto& [groupNum, group] : *scene->groups) {
        if (!group) continue;
        if (!m_pCurGroup) {
          m_pCurGroup = group;
          m_pCurScene = scene;
        }
        const bool chosen = selectGroup && selectGroup[0] && EqualNoCase(group->name, selectGroup) && !selectedRow;
        if (chosen) {
          m_pCurGroup = group;
          m_pCurScene = scene;
        }
        if (!group->ctrls) continue;
        for (ui_res_info_s* c : *group->ctrls) {
          CxUICtlDefRecord* row = AddUICtrlDataToReport(c, pkg->pkg_num, sceneNum, group);
          if (!row) continue;
          ++added;
          if (!firstRow) firstRow = row;
          if (chosen && !selectedRow) selectedRow = row;
        }
      }
    }
  m_pImgView->SetLastCtrlId(std::max(m_pImgView->GetLastCtrlId(), added));
  RefreshUICtrlGroups(pkg, TRUE, FALSE);
  m_pDesignReport->Populate();
  CxUICtlDefRecord* focus = selectedRow ? selectedRow : firstRow;
  if (focus) {
    CXTPReportRows* rows = m_pDesignReport->GetRows();
    for (int i = 0; i < rows->GetCount(); ++i)
      if (rows->GetAt(i)->GetRecord() == focus) {
        m_pDesignReport->SetFocusedRow(rows->GetAt(i));
        break;
      }
    m_pFocusedRecord = focus;
  }
  return added;
}

ui_res_group_info_s* D::GetResGroupBySheetName(ui_res_info_list_pkg_s* pkg, const TCHAR* sheetName) {
  if (m_nSheetLoadMode != 3 || !pkg || !sheetName || !sheetName[0] || !pkg->scenes) return nullptr;
  ui_res_group_info_s* found = nullptr;
  std::vector<const ui_res_info_s*> others;
  for (const auto& [sceneNum, scene] : *pkg->scenes) {
    if (!scene || !scene->groups) continue;
    for (const auto& [groupNum, group] : *scene->groups) {
      if (!group) continue;
      if (group->name && tcscmp(group->name, sheetName) == 0) {
        found = group;
        continue;
      }
      if (group->ctrls) others.insert(others.end(), group->ctrls->begin(), group->ctrls->end());
    }
  }
  if (m_pDesignReport) {
    CXTPReportRecords* records = m_pDesignReport->GetRecords();
    for (int i = 0; i < records->GetCount(); ++i)
      if (CxUICtlDefRecord* row = AsRow(records->GetAt(i)))
        row->SetVisible(std::find(others.begin(), others.end(), row->GetCtrl()) == others.end());
    m_pDesignReport->Populate();
  }
  return found;
}

// ---- the editor's own control-row reader

int D::ParseUIDataRowInExcel(const platform::workbook::Sheet* sheet, int row, TCHAR** texts, UINT* flags, POINT* pos,
                             SIZE* size, int* number) {
  static constexpr int kTextCols[12] = {4, 5, 6, 7, 8, 12, 15, 17, 18, 19, 20, 21};
  if (texts)
    for (int i = 0; i < 12; ++i) texts[i] = HeapCopy(CellText(sheet, row, kTextCols[i]));
  if (flags) *flags = RowFlagsFromText(CellText(sheet, row, 9));
  if (pos) {
    LONG x = 0, y = 0;
    if (ReadPair(CellText(sheet, row, 10), u",", &x, &y)) *pos = POINT{x, y};
  }
  if (size) {
    LONG cx = 0, cy = 0;
    if (ReadPair(CellText(sheet, row, 11), u"xX", &cx, &cy)) *size = SIZE{cx, cy};
  }
  if (number) {
    if (sheet && sheet->readStr(row, 16))
      *number = ttoi(sheet->readStr(row, 16));
    else
      *number = sheet ? static_cast<int>(sheet->readNum(row, 16)) : 0;
  }
  return 0;
}

// ---- opening

void D::SetDocFolderAndTitle(const TCHAR* path) {
  const std::u16string p = path ? path : u"";
  std::u16string folder = FolderOf(p);
  if (!folder.empty() && folder.back() != u'\\' && folder.back() != u'/') folder += u'\\';
  tcsncpy(m_szDocDir, folder.c_str(), 259);
  m_szDocDir[259] = 0;
  tcsncpy(m_szDocTitle, TitleOf(p).c_str(), 259);
  m_szDocTitle[259] = 0;
}

void D::OpenDocumentPath(const TCHAR* path) {
  // The path box's change handler stays out while the editor writes it.
  const BOOL guard = m_bRefreshGuard;
  m_bRefreshGuard = TRUE;
  SetDocPath(path);
  m_bRefreshGuard = guard;
  SetDocFolderAndTitle(path);
  Refresh(0);
}

void D::OnFileOpen() {
  CFileDialog dlg(TRUE, u"xlsx", u"ui_guide.xlsx", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER,
                  u"Excel+Qt Project  Files (*.xlsx;*.xls)|*.xlsx;*.xls;*.pro|Qt Project files (*.pro)|*.pro|"
                  u"All Files (*.*)|*.*||",
                  this);
  if (dlg.DoModal() != IDOK) return;
  const std::u16string path = dlg.GetPathName();
  if (ExtOf(path) == u".pro") {
    ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    const std::u16string folder = FolderOf(path);
    const std::u16string title = TitleOf(path);
    const int converted = GfxConvertQtPro2VcProject(path.c_str(), folder.c_str(), title.c_str(), 2, u"5.13.0");
    TCHAR text[600];
    if (converted >= 1) {
      FormatT(text, 600, u"파일을 성공적으로 변환했습니다\n----\n파일 : %s", path.c_str());
      ::MessageBox(m_hWnd, text, u"INFORMATION", MB_OK | MB_ICONINFORMATION);
    } else {
      FormatT(text, 600, u"파일을 변환하지 못했습니다\n----\n파일 : %s", path.c_str());
      ::MessageBox(m_hWnd, text, u"ERROR", MB_OK | MB_ICONSTOP | MB_SETFOREGROUND);
    }
    return;
  }
  OpenDocumentPath(path.c_str());
}

std::u16string D::PositionFileBesideImage(const TCHAR* imagePath) {
  const std::u16string p = imagePath ? imagePath : u"";
  const std::u16string folder = FolderOf(p);
  std::u16string title = TitleOf(p);
  size_t cut = title.find(u'-');
  if (cut == std::u16string::npos) cut = title.find(u'_');
  if (cut != std::u16string::npos) title.resize(cut);
  for (const char16_t* suffix : {u"_ui_pos.txt", u"-ui-pos.txt"}) {
    const std::u16string candidate = folder + title + suffix;
    if (Exists(candidate)) return candidate;
  }
  return {};
}

BOOL D::OpenDroppedFile(const TCHAR* path) {
  if (!path || !path[0]) return FALSE;
  const std::u16string p = path;
  const std::u16string ext = ExtOf(p);
  const BOOL workbook = IsWorkbookExt(ext);
  const BOOL xml = ext == u".xml";
  const DWORD imageType = (workbook || xml) ? 0 : CxImage::TypeFromName(path);
  if (!workbook && !xml && !imageType) return FALSE;
  SetDocFolderAndTitle(path);
  if (workbook) {
    OpenDocumentPath(path);
    return TRUE;
  }
  if (xml) {
    if (m_pDesignReport) m_pDesignReport->ResetContent(FALSE);
    m_pCurPkg = nullptr;
    m_pCurScene = nullptr;
    m_pCurGroup = nullptr;
    m_pFocusedRecord = m_pLastRecord = nullptr;
    if (m_pImgView) m_pImgView->LoadUILayoutXMLData(path, m_szDocDir);
    if (Hooks().rebuildDesignReport) (this->*Hooks().rebuildDesignReport)();
  } else {
    const int pkgNum = m_pCurPkg ? m_pCurPkg->pkg_num : 0;
    LoadFile(path, nullptr, imageType, m_nZoomFactor, m_bBgToTopStored, NinePatchName(p), TRUE);
    const std::u16string design = PositionFileBesideImage(path);
    if (!design.empty() && m_pImgView) {
      if (m_pDesignReport) m_pDesignReport->ResetContent(FALSE);
      m_pFocusedRecord = m_pLastRecord = nullptr;
      m_pCurPkg = nullptr;
      m_pCurScene = nullptr;
      m_pCurGroup = nullptr;
      m_pImgView->LoadUIPositionData(design.c_str(), m_szDocDir, pkgNum);
      if (Hooks().rebuildDesignReport) (this->*Hooks().rebuildDesignReport)();
    }
  }
  const BOOL guard = m_bRefreshGuard;
  m_bRefreshGuard = TRUE;
  SetDocPath(path);
  m_bRefreshGuard = guard;
  return TRUE;
}

void D::DropFilesToDocument(HDROP drop) {
  const UINT count = ::DragQueryFile(drop, 0xFFFFFFFFu, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    TCHAR name[1024] = {};
    ::DragQueryFile(drop, i, name, 1024);
    if (OpenDroppedFile(name)) break;
  }
  ::DragFinish(drop);
}

int D::LoadPositionDataFile(const TCHAR* path) {
  if (!path || !m_pImgView) return 0;
  const std::u16string ext = ExtOf(path);
  if (IsWorkbookExt(ext)) return ImportUIDataFromExcel(path, nullptr, nullptr, nullptr, FALSE, TRUE);
  if (m_pDesignReport) m_pDesignReport->ResetContent(FALSE);
  m_pFocusedRecord = m_pLastRecord = nullptr;
  const int pkgNum = m_pCurPkg ? m_pCurPkg->pkg_num : 0;
  m_pCurPkg = nullptr;
  m_pCurScene = nullptr;
  m_pCurGroup = nullptr;
  const std::u16string folder = FolderOf(path);
  return m_pImgView->LoadUIPositionData(path, folder.c_str(), pkgNum);
}

// ---- pop-ups of the save and add tool buttons

void D::OnBnClickedProjectSave() {
  if (!m_menuPopup.m_hMenu) return;
  HMENU popup = ::GetSubMenu(m_menuPopup.m_hMenu, 0);
  if (!popup) return;
  POINT pt{};
  ::GetCursorPos(&pt);
  const UINT chosen = static_cast<UINT>(
      ::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RETURNCMD | TPM_RIGHTBUTTON, pt.x, pt.y, 0, m_hWnd, nullptr));
  if (chosen) RouteCommand(chosen, 0);
}

void D::OnBnClickedFileAdd() {
  if (!m_menuPopup.m_hMenu) return;
  HMENU popup = ::GetSubMenu(m_menuPopup.m_hMenu, 2);
  if (!popup) return;
  POINT pt{};
  ::GetCursorPos(&pt);
  const UINT chosen = static_cast<UINT>(
      ::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RETURNCMD | TPM_RIGHTBUTTON, pt.x, pt.y, 0, m_hWnd, nullptr));
  switch (chosen) {
    case 313: case 385: case 509: case 609: case 652: case 869: case 1166: case 1167:
      RouteCommand(chosen, 0);
      break;
    default:
      break;
  }
}

void D::OnBackGroundNewWithFile() {}

namespace {
const D::CommandRoute kDocumentRoutes[] = {
    {57600, &D::OnFileNew},   {265, &D::OnFileNewWithBgs}, {57601, &D::OnFileOpen},
    {57603, &D::OnSave},      {384, &D::OnSheetSave},      {57604, &D::OnSaveAs},
    {542, &D::OnBnClickedFileAdd},
};
const bool kDocumentHooks = [] {
  D::Hooks().loadPositionData = &D::LoadPositionDataFile;
  D::Hooks().dropFiles = &D::DropFilesToDocument;
  D::Hooks().saveDocument = &D::SaveDocument;
  return true;
}();
}  // namespace

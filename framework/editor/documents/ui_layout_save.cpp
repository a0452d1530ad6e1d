// Saving the layout document: the current package's header taken from the
// header boxes, then the canvas's packages (all, or the current one) written
// into the GUI_LAYOUT workbook by the workbook writer, which replaces the
// file in one step at its end, so a failed save leaves the old file. The
// save, sheet-save and save-as commands and the keyboard save.
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/base/format.h"
#include "platform/base/systime.h"
#include "platform/base/tchar.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/ui/controls.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/messages.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"
#include "png9_editor_dlg.h"
#include "ui_layout_documents.h"
#include "ui_layout_workbook.h"
#include "ui_res_records.h"
#include "ximage_view.h"

namespace {

using D = CPng9EditorDlg;

// Only A to Z change, so the result depends on no locale and Hangul passes through untouched.
// DoSave compares extensions through it, so "XLSX" counts as "xlsx".
std::u16string Lower(std::u16string s) {
  for (auto& c : s)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return s;
}

// Folder (with its separator), file name, title and extension (without the dot) of a path.
struct PathParts {
  std::u16string folder, name, title, ext;
};
PathParts SplitPath(const std::u16string& path) {
  PathParts p;
  const size_t sep = path.find_last_of(u"\\/");
  p.folder = sep == std::u16string::npos ? std::u16string() : path.substr(0, sep + 1);
  p.name = sep == std::u16string::npos ? path : path.substr(sep + 1);
  // The dot is searched in the name, not the whole path, so a dot in a folder name never starts an
  // extension.
  const size_t dot = p.name.rfind(u'.');
  p.title = dot == std::u16string::npos ? p.name : p.name.substr(0, dot);
  p.ext = dot == std::u16string::npos ? std::u16string() : p.name.substr(dot + 1);
  return p;
}

// The text of a dialog child, at most `chars` characters, blanks kept.
std::u16string BoxText(HWND dlg, int id, int chars) {
  // A missing dialog or control reads as empty text, which the caller cannot tell from an empty
  // box.
  HWND h = dlg ? ::GetDlgItem(dlg, id) : nullptr;
  if (!h) return {};
  std::u16string text(static_cast<size_t>(chars) + 1, u'\0');
  ::GetWindowText(h, text.data(), chars + 1);
  // The buffer was sized for the limit plus its terminator; cutting it at the first null makes
  // size() and empty() speak of the real text.
  text.resize(tcslen(text.c_str()));
  return text;
}

std::u16string Trimmed(const std::u16string& s) {
  const size_t a = s.find_first_not_of(u" \t\r\n");
  // An all-blank text has to leave here, since substr throws when its start is past the end.
  if (a == std::u16string::npos) return {};
  const size_t b = s.find_last_not_of(u" \t\r\n");
  return s.substr(a, b - a + 1);
}

// The field cleared, then a copy of `text` when it is not empty.
void SetField(TCHAR** field, const std::u16string& text) {
  // The field owns its heap string, so the old one is freed before the pointer is replaced. An
  // empty box is stored as null, not as "", and readers of these fields have to allow for null.
  std::free(*field);
  *field = text.empty() ? nullptr : tcsdup(text.c_str());
}

// "800x480" or "800,480" (blanks allowed); false without both numbers.
bool ParseScreenSize(const std::u16string& text, int* w, int* h) {
  // The first separator splits the text: "800 x 480" gives "800 " and " 480", trimmed to 800 and
  // 480. On false *w and *h are left unwritten.
  const size_t at = text.find_first_of(u"xX,");
  if (at == std::u16string::npos) return false;
  const std::u16string a = Trimmed(text.substr(0, at)), b = Trimmed(text.substr(at + 1));
  if (a.empty() || b.empty()) return false;
  *w = ttoi(a.c_str());
  *h = ttoi(b.c_str());
  return true;
}

// `out` must hold at least 50 characters.
void CopyBox(HWND dlg, int id, TCHAR* out) {
  const std::u16string t = BoxText(dlg, id, 50);
  tcsncpy(out, t.c_str(), 49);
  // tcsncpy adds no terminator when the text fills all 49 places, so the last one is set by hand.
  out[49] = 0;
}

}  // namespace

// The fonts the editor hands to the workbook writers: "바탕" 11, "굴림" 16, 0 and 5.
UserFontNames_s EditorWorkbookFonts() {
  UserFontNames_s fonts{};
  tcsncpy(fonts.font_name_1, u"바탕", 31);
  fonts.font_size_1 = 11;
  tcsncpy(fonts.font_name_2, u"굴림", 31);
  fonts.font_size_2 = 16;
  fonts.bold_flags = 0;
  fonts.width_extra = 5;
  return fonts;
}

namespace {

// The high bit says the key is down; the low bit is only its toggle state.
bool ShiftHeld() { return (::GetKeyState(VK_SHIFT) & 0x8000) != 0; }

}  // namespace

// The zero-padded fields run from year to second, so names with the same title and extension sort
// by time. A null title or extension counts as empty, and the dot before the extension stays.
std::u16string D::SaveAsProposedName(const TCHAR* title, const SYSTEMTIME& t, const TCHAR* ext) {
  TCHAR name[600];
  FormatT(name, 600, u"%s_%04d%02d%02d_%02d%02d%02d.%s", title ? title : u"", t.wYear, t.wMonth, t.wDay, t.wHour,
          t.wMinute, t.wSecond, ext ? ext : u"");
  return name;
}

// Runs in a fixed order: read the boxes, check the formats, ask, and only then change the package
// and write. A refusal or a No therefore leaves the package records alone.
int D::DoSave(const TCHAR* docPath, const TCHAR* writePath, BOOL ask, BOOL withDesignText, BOOL header,
              BOOL allSheets, BOOL showMessages, BOOL mergeCells) {
  // Without a write path the document is written over itself. With one, `source` stays the open
  // document and `target` is the chosen file.
  const std::u16string target = writePath && writePath[0] ? writePath : (docPath ? docPath : u"");
  const std::u16string source = docPath && docPath[0] ? docPath : target;
  std::u16string sheet;
  if (m_pCbModule) {
    const int sel = m_pCbModule->GetCurSel();
    // A selection of -1 means no list entry is chosen, so the text in the combo's edit part is
    // taken.
    sheet = sel >= 0 ? m_pCbModule->GetLBText(sel).GetString() : m_pCbModule->GetEditText().GetString();
  }
  const PathParts parts = SplitPath(source);
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  // Returns 0 so that a failing step can report and leave in one statement. `showMessages`
  // silences this box but not the question, which depends on `ask` alone.
  auto error = [&](const std::u16string& text) {
    if (showMessages) ::MessageBox(m_hWnd, text.c_str(), u"ERROR", MB_OK | MB_ICONSTOP | MB_SETFOREGROUND);
    return 0;
  };
  auto cannotSave = [&]() {
    TCHAR text[1200];
    FormatT(text, 1200, u"Cannot Save File.\n파일 경로 : %s", target.c_str());
    return error(text);
  };
  if (!sheet.empty() && sheet[0] == u'*') return error(u"File not opened.");

  // The header boxes and the class boxes beside them.
  const HWND dlg = m_hWnd;
  const std::u16string core = BoxText(dlg, 1173, 50), resDir = BoxText(dlg, 818, 99), module = BoxText(dlg, 820, 99),
                       screen = BoxText(dlg, 786, 30), package = BoxText(dlg, 638, 100),
                       app = BoxText(dlg, 1070, 100), model = BoxText(dlg, 553, 50), langs = BoxText(dlg, 1132, 90),
                       sheetBox = BoxText(dlg, 1052, 50), className = BoxText(dlg, 578, 50),
                       baseClass = BoxText(dlg, 1139, 50);
  // These members take the box texts even when the save is then refused or answered with No.
  tcsncpy(m_szSheetNameCache, sheetBox.c_str(), 49);
  m_szSheetNameCache[49] = 0;
  CopyBox(dlg, 1141, m_szParentClassBox);
  CopyBox(dlg, 1058, m_szGroupClassBox);
  CopyBox(dlg, 1054, m_szSceneClassBox);
  CopyBox(dlg, 1186, m_szPrevClassBox);
  CopyBox(dlg, 1191, m_szUiPathBox);
  CopyBox(dlg, 1188, m_szCommentBox);
  std::u16string dbScript;
  if (m_pDbScriptEdit && m_pDbScriptEdit->m_hWnd) {
    const int n = ::GetWindowTextLength(m_pDbScriptEdit->m_hWnd);
    dbScript.assign(static_cast<size_t>(n) + 1, u'\0');
    ::GetWindowText(m_pDbScriptEdit->m_hWnd, dbScript.data(), n + 1);
    dbScript.resize(tcslen(dbScript.c_str()));
    dbScript = Trimmed(dbScript);
  }
  const HWND dbCheck = dlg ? ::GetDlgItem(dlg, 902) : nullptr;
  const BOOL useDb = dbCheck && ::SendMessage(dbCheck, BM_GETCHECK, 0, 0) == BST_CHECKED;

  // Both the document and the file written must be workbooks of one format:
  // the writer keeps the document's format whatever the name it writes.
  auto isBook = [](const std::u16string& e) { return e == u"xlsx" || e == u"xls"; };
  const std::u16string docExt = Lower(parts.ext), targetExt = Lower(SplitPath(target).ext);
  // "main.xlsx" written to "copy.xls" is refused here, and so is an empty path or a name without
  // an extension.
  if (!isBook(docExt) || !isBook(targetExt) || docExt != targetExt) return cannotSave();

  const TCHAR* mode = mergeCells ? u"셀 병합 모드" : u"셀 병합 해제 모드";
  if (ask) {
    TCHAR question[1500];
    FormatT(question, 1500,
            allSheets ? u"레이아웃(Layout) 전체를 엑셀에 저장할까요?(%s)\n----------\nFile Name : %s\nSheet Name : %s\n"
                        u"Screen Size : %s"
                      : u"현재 시트의 레이아웃(Layout)을 엑셀에 저장할까요?(%s)\n----------\nFile Name : %s\n"
                        u"Sheet Name : %s\nScreen Size : %s",
            mode, parts.name.c_str(), sheet.c_str(), screen.c_str());
    if (::MessageBox(m_hWnd, question, u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
  }

  // The canvas's current package comes first; the dialog's own pointer is used only when the
  // canvas has none.
  ui_res_info_list_pkg_s* pkg = m_pImgView ? m_pImgView->GetCurPkg() : nullptr;
  if (!pkg) pkg = m_pCurPkg;
  if (pkg) {
    // From here the package in memory is changed, and it stays so if the writer fails. An empty
    // box clears its field.
    SetField(&pkg->core_class, core);
    SetField(&pkg->res_dir, resDir);
    SetField(&pkg->module_name, module);
    SetField(&pkg->package_name, package);
    SetField(&pkg->app_name, app);
    SetField(&pkg->model_name, model);
    SetField(&pkg->languages, langs);
    SetField(&pkg->sheet_name, sheetBox);
    SetField(&pkg->class_name, className);
    SetField(&pkg->base_class, baseClass);
    SetField(&pkg->db_script, dbScript);
    int w = 0, h = 0;
    // Unlike the text fields, an empty or unreadable size keeps the old one. "800x480" sets both
    // the screen size and the base size to 800 and 480.
    if (!screen.empty() && ParseScreenSize(screen, &w, &h)) {
      pkg->screen_size[0] = pkg->base_screen_size[0] = w;
      pkg->screen_size[1] = pkg->base_screen_size[1] = h;
    }
    pkg->use_db = useDb ? 1 : 0;
  }

  const UserFontNames_s fonts = EditorWorkbookFonts();
  // A null package goes with saving all sheets. Without a canvas the count is 0 and the save ends
  // as failed.
  const int written = m_pImgView ? CodeGenSaveUILayoutToExcel(source.c_str(), target.c_str(), m_pImgView->GetCurPkgs(),
                                                              allSheets ? nullptr : pkg, &now, &fonts, FALSE, header,
                                                              withDesignText, allSheets, mergeCells)
                                 : 0;
  if (written <= 0) return cannotSave();
  // Cleared only after a successful write, so a failed save keeps the document marked as changed.
  m_bSheetChanged = FALSE;
  m_bModified = FALSE;
  if (showMessages) {
    TCHAR text[1500];
    FormatT(text, 1500, u"%d개 시트가 저장되었습니다.(%s)\n파일 경로 : %s", written, mode, target.c_str());
    ::MessageBox(m_hWnd, text, u"SUCCESS", MB_OK | MB_ICONINFORMATION);
  }
  // 1 means exactly one sheet was written. Saving three sheets also returns 0, so a caller passing
  // `allSheets` cannot read 0 as failure.
  return written == 1 ? 1 : 0;
}

void D::OnSave() {
  const std::u16string path = GetDocPath();
  DoSave(path.c_str(), nullptr, TRUE, FALSE, TRUE, TRUE, TRUE, SaveMergesCells(m_bExcelCellMergeOn, ShiftHeld()));
}

// Writes the current package only and takes the merge setting as it is, without looking at Shift.
void D::OnSheetSave() {
  const std::u16string path = GetDocPath();
  DoSave(path.c_str(), nullptr, TRUE, FALSE, TRUE, FALSE, TRUE, m_bExcelCellMergeOn);
}

// Asks nothing first; the caller decides about merging.
void D::SaveDocument(BOOL mergeCells) {
  const std::u16string path = GetDocPath();
  DoSave(path.c_str(), nullptr, FALSE, FALSE, TRUE, FALSE, TRUE, mergeCells);
}

void D::OnSaveAs() {
  // Shift is read before the file dialog opens, as the key may be released by the time it closes.
  const BOOL merge = SaveMergesCells(m_bExcelCellMergeOn, ShiftHeld());
  const std::u16string path = GetDocPath();
  const PathParts parts = SplitPath(path);
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  const std::u16string proposed = SaveAsProposedName(parts.title.c_str(), now, parts.ext.c_str());
  const std::u16string ext = Lower(parts.ext);
  const TCHAR* filter = (ext == u"xlsx" || ext == u"xls")
                            ? u"Excel files (*.xls;*.xlsx)|*.xls;*.xlsx|Qt Project files (*.pro)|*.pro|"
                              u"All Files (*.*)|*.*||"
                            : u"PNG files (*.png)|*.png|All Files (*.*)|*.*||";
  // The dialog itself asks before an existing file is replaced, so DoSave is called below with
  // `ask` off.
  CFileDialog dlg(FALSE, parts.ext.c_str(), proposed.c_str(), OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, filter, this);
  if (dlg.DoModal() != IDOK) return;
  const std::u16string chosen = dlg.GetPathName();
  DoSave(path.c_str(), chosen.c_str(), FALSE, FALSE, TRUE, TRUE, TRUE, merge);
}

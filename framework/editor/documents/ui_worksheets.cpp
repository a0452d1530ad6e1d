// The sheets of the open GUI_LAYOUT workbook (one sheet, one package): add,
// copy and delete a sheet, the start-class switch of a package with its
// sub-widget box, and the copy of another class's controls into the current
// group. The workbook is read whole through the workbook layer, changed in
// memory and written back in one save (through a temporary file), so a
// failed step leaves the file as it was.
#include <cstdlib>
#include <cwctype>
#include <memory>
#include <string>

#include "msg_input_box.h"
#include "platform/base/format.h"
#include "platform/base/systime.h"
#include "platform/base/tchar.h"
#include "platform/kits/commandbars/commandbars.h"
#include "platform/kits/workbook.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "platform/ui/msgbox.h"
#include "png9_editor_dlg.h"
#include "ui_layout_workbook.h"
#include "ui_res_records.h"
#include "ximage_view.h"

namespace {

using D = CPng9EditorDlg;
using platform::workbook::Book;
using platform::workbook::Sheet;
using platform::StrFormatT;

const D::CommandRoute kSheetRoutes[] = {
    {385, &D::OnWorksheetAdd},
    {1129, &D::OnWorksheetCopy},
    {1130, &D::OnWorksheetDelete},
    {1057, &D::OnBnClickedStartPkgOn},
    {1144, &D::OnUiResCopyFromTemplate},
};

constexpr int kNameChars = 100;

bool EqualNoCase(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const char16_t x = a[i] < 128 ? static_cast<char16_t>(std::towlower(a[i])) : a[i];
    const char16_t y = b[i] < 128 ? static_cast<char16_t>(std::towlower(b[i])) : b[i];
    if (x != y) return false;
  }
  return true;
}

std::u16string Lower(std::u16string s) {
  for (char16_t& c : s)
    if (c < 128) c = static_cast<char16_t>(std::towlower(c));
  return s;
}

void Error(HWND owner, const std::u16string& text) {
  ::MessageBox(owner, text.c_str(), u"ERROR", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

bool Ask(HWND owner, const std::u16string& text) {
  return ::MessageBox(owner, text.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// The whole workbook of `path`, or null when it cannot be read.
std::unique_ptr<Book> LoadBook(const std::u16string& path) {
  if (path.empty()) return nullptr;
  std::unique_ptr<Book> book = Book::CreateForPath(path);
  if (!book || !book->load(path)) return nullptr;
  return book;
}

bool Checked(HWND dlg, int id) { return ::SendMessage(::GetDlgItem(dlg, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

// The parent class of a new sheet's package by the code target.
const char16_t* BaseClassForTarget(int outSrcType) {
  if (outSrcType == 5 || outSrcType == 6) return u"QDialog";
  if (outSrcType == 1) return u"BaseClass";
  return u"CWnd";
}

}  // namespace

// ---- saving

BOOL CPng9EditorDlg::SaveLayoutWorkbook(BOOL showMessages) {
  (void)kSheetRoutes;
  const std::u16string path = GetDocPath();
  if (!m_pImgView || path.empty() || !m_pCurPkg) return FALSE;
  return DoSave(path.c_str(), nullptr, FALSE, FALSE, TRUE, FALSE, showMessages, m_bExcelCellMergeOn) ? TRUE : FALSE;
}

std::u16string CPng9EditorDlg::CurrentSheetForCommands() const {
  if (m_szCurSheetName[0]) return m_szCurSheetName;
  return m_pCurPkg && m_pCurPkg->sheet_name ? m_pCurPkg->sheet_name : u"";
}

// ---- add and copy (385, 1129)

void CPng9EditorDlg::OnWorksheetAdd() { AddOrCopyWorksheet(FALSE); }
void CPng9EditorDlg::OnWorksheetCopy() { AddOrCopyWorksheet(TRUE); }

void CPng9EditorDlg::AddOrCopyWorksheet(BOOL copy) {
  const std::u16string current = CurrentSheetForCommands();
  TCHAR name[kNameChars + 1] = {};
  FormatT(name, kNameChars + 1, u"%s%d", current.c_str(), static_cast<int>(::GetTickCount()));
  if (!m_pCurPkg) {
    Error(m_hWnd, u"파일을 먼저 열고 작업해 주세요");
    return;
  }
  const TCHAR* title = copy ? u"새 시트 복사" : u"새 시트 추가";
  const TCHAR* prompt = copy ? u"복사하여 새롭게 추가할 시트 이름을 적어주세요.\n - 한글/띄어쓰기 입력 가능\n - "
                               u"슬래쉬/특수문자는 불가능"
                             : u"새롭게 추가할 시트 이름을 적어주세요.\n - 한글/띄어쓰기 입력 가능\n - "
                               u"슬래쉬/특수문자는 불가능";
  if (CMsgInputBox::InputBox(m_hWnd, title, prompt, name, kNameChars + 1, 0) != IDOK) return;
  const std::u16string typed = name;
  if (current.empty() || typed.empty()) return;
  if (EqualNoCase(typed, current)) {
    if (copy) Error(m_hWnd, u"현재 이름과 다른 시트명을 입력해 주세요");
    return;
  }

  const std::u16string path = GetDocPath();
  bool exists = false;
  bool done = false;
  if (std::unique_ptr<Book> book = LoadBook(path)) {
    if (copy) {
      // The source is the sheet of the current name (the last of equal names).
      const Sheet* source = nullptr;
      for (int i = 0; i < book->sheetCount(); ++i)
        if (const Sheet* s = book->sheet(i); s && s->name() && EqualNoCase(s->name(), current)) source = s;
      if (source) {
        exists = true;
        done = book->addSheet(typed, source) && book->save(path);
      }
    } else if (book->findSheet(typed, true)) {
      exists = true;
    } else if (Sheet* sheet = book->addSheet(typed)) {
      UserFontNames_s fonts{};
      tcsncpy(fonts.font_name_1, u"Times New Roman", 31);
      fonts.font_size_1 = 11;
      tcsncpy(fonts.font_name_2, u"Times New Roman", 31);
      fonts.font_size_2 = 11;
      fonts.bold_flags = 2;  // the header title
      fonts.width_extra = 5;
      UILayoutFormats_s formats{};
      CodeGenMakeUILayoutFormats(book.get(), &fonts, &formats);
      const ui_res_info_list_pkg_s* pkg = m_pCurPkg;
      done = CodeGenWriteUILayoutPkgHeaderToExcel(sheet, nullptr, u"GUI_LAYOUT", pkg->model_name, pkg->package_name,
                                                  pkg->app_name, typed.c_str(), BaseClassForTarget(m_nOutSrcType),
                                                  Lower(typed).c_str(), pkg->screen_size[0], pkg->screen_size[1],
                                                  nullptr, &formats, TRUE, TRUE) > 0 &&
             book->save(path);
    }
  }
  if (done) {
    if (Ask(m_hWnd, StrFormatT(u"성공적으로 추가했습니다.\n\n추가 시트 : %s\n\n파일을 새로 읽어들일까요?", typed.c_str())))
      Refresh(0);
    return;
  }
  Error(m_hWnd, StrFormatT(exists ? u"시트(%s)가 존재하여, 시트를 추가하지 못했습니다.\n" : u"시트(%s)를 추가하지 못했습니다.\n",
                           typed.c_str()));
}

// ---- delete (1130): the sheet named in the command bar's sheet combo

void CPng9EditorDlg::OnWorksheetDelete() {
  std::u16string name;
  if (m_pCbModule) {
    const int sel = m_pCbModule->GetCurSel();
    name = (sel >= 0 ? m_pCbModule->GetLBText(sel) : m_pCbModule->GetEditText()).GetString();
  }
  if (!m_pCurPkg || name.empty()) {
    Error(m_hWnd, u"파일을 열지 않았거나, 시트 이름을 적지 않았습니다.");
    return;
  }
  if (!Ask(m_hWnd, StrFormatT(u"%s 시트를 삭제할까요?", name.c_str()))) return;
  const std::u16string path = GetDocPath();
  bool done = false;
  if (std::unique_ptr<Book> book = LoadBook(path)) {
    int index = -1;
    for (int i = 0; i < book->sheetCount() && index < 0; ++i)
      if (const Sheet* s = book->sheet(i); s && s->name() && EqualNoCase(s->name(), name)) index = i;
    // A workbook keeps at least one sheet: without any it is no workbook a spreadsheet program opens.
    done = index >= 0 && book->sheetCount() > 1 && book->deleteSheet(index) && book->save(path);
  }
  if (!done) {
    Error(m_hWnd, u"삭제하지 못했습니다.");
    return;
  }
  if (Ask(m_hWnd, u"성공적으로 삭제했습니다.\n새로고침 할까요?")) Refresh(0);
}

// ---- the start class (1057 "시작", with 1133 "하위.위젯")

void CPng9EditorDlg::OnBnClickedStartPkgOn() {
  const bool start = Checked(m_hWnd, 1057);
  const bool subWidget = Checked(m_hWnd, 1133);
  const BYTE wasStart = m_pCurGroup ? m_pCurGroup->is_start_group : 0;
  if (m_pCurGroup) {
    m_pCurGroup->is_start_group = start ? 1 : 0;
    m_pCurGroup->is_sub_widget = subWidget ? 1 : 0;
    m_pCurGroup->group_kind = subWidget ? 4 : 3;
  }
  ui_res_info_list_pkg_s* pkg = m_pCurPkg;
  ui_res_group_info_s* group = m_pCurGroup;
  if (!pkg || !group) return;
  if (!start) {
    // A header change of the sheet: the sheet switch offers to save it.
    m_bSheetChanged = TRUE;
    m_bModified = TRUE;
    free(pkg->start_class);
    pkg->start_class = nullptr;
    return;
  }
  const std::u16string name = group->name ? group->name : u"";
  if (pkg->start_class && name == pkg->start_class) return;
  const std::u16string question = StrFormatT(
      u"첫 화면(부팅) 클래스를 설정할까요?\n------------\n현재 : %s\n변경 : %s\n------------\n(변경후, 전체 시트를 저장해야 "
      u"합니다)\n\n첫 화면(부팅) 클래스를 설정할까요?",
      pkg->start_class ? pkg->start_class : u"", name.c_str());
  if (!Ask(m_hWnd, question)) {
    // Not switched: the box and the group say what they said before.
    ::SendMessage(::GetDlgItem(m_hWnd, 1057), BM_SETCHECK, BST_UNCHECKED, 0);
    group->is_start_group = wasStart;
    return;
  }
  m_bSheetChanged = TRUE;
  m_bModified = TRUE;
  if (CodeGenSetPkgStartClass(m_pImgView ? m_pImgView->GetCurPkgs() : nullptr, pkg, group, group->name, TRUE) != 1)
    return;
  if (Ask(m_hWnd, StrFormatT(u"현재 화면(시트)을 파일에 저장할까요?\n------------\n부팅클래스 : %s",
                             pkg->start_class ? pkg->start_class : u"")))
    SaveLayoutWorkbook(TRUE);
}

// ---- UI copy from another class (1144)

void CPng9EditorDlg::OnUiResCopyFromTemplate() {
  ui_res_group_info_s* target = m_pCurGroup;
  ui_res_info_list_pkg_s* pkg = m_pCurPkg;
  ui_res_pkg_map_t* pkgs = m_pImgView ? m_pImgView->GetCurPkgs() : nullptr;
  if (!target || !pkg || !pkgs) return;
  const std::u16string targetName = target->name ? target->name : u"";
  TCHAR typed[kNameChars + 1] = {};
  if (CMsgInputBox::InputBox(m_hWnd, u"UI 데이터를 복사",
                             StrFormatT(u"%s로 UI 데이터를 복사합니다.\n - 존재하는 클래스 명을 입력해주세요",
                                        targetName.c_str())
                                 .c_str(),
                             typed, kNameChars + 1, 0) != IDOK)
    return;
  ui_res_group_info_s* source = nullptr;
  if (!CodeGenCheckExistClassByGroupName(pkgs, typed, nullptr, &source) || !source) {
    Error(m_hWnd, StrFormatT(u"%s클래스가 존재하지 않습니다.", typed));
    return;
  }
  const std::u16string sourceName = source->name ? source->name : u"";
  const int count = source->ctrls ? static_cast<int>(source->ctrls->size()) : 0;
  if (!Ask(m_hWnd, StrFormatT(u"%s -> %s클래스로 %d개의 UI 데이터를 복사할까요?", sourceName.c_str(), targetName.c_str(),
                              count)))
    return;
  const std::u16string none =
      StrFormatT(u"%s -> %s클래스로 복사된 UI 데이터가 없습니다.", sourceName.c_str(), targetName.c_str());
  // Nothing to copy (an empty class, or the group itself): the group keeps its controls.
  if (source == target || count <= 0) {
    Error(m_hWnd, none);
    return;
  }
  // The old controls leave the control list and every pointer of the canvas
  // before they are freed; the copies then take their place.
  UnlinkReportRowsOfGroup(target);
  m_pImgView->ClearUICtrls(target->ctrls);
  const int copied = CodeGenCopyGroupClassUiRes(source, target);
  if (copied <= 0) {
    Error(m_hWnd, none);
    return;
  }
  m_bModified = TRUE;
  if (target->ctrls)
    for (ui_res_info_s* c : *target->ctrls) AddUICtrlDataToReport(c, pkg->pkg_num, target->scene_num, target);
  RefreshUICtrlGroups(pkg, TRUE, TRUE);
  if (Ask(m_hWnd, StrFormatT(u"%s -> %s클래스로 %d개의 UI 데이터가 복사 되었습니다.\n\n파일에는 저장되지 않았습니다.\n엑셀을 "
                             u"저장할까요?",
                             sourceName.c_str(), targetName.c_str(), copied)))
    SaveLayoutWorkbook(FALSE);
}

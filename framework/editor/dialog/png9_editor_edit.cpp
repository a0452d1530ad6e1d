// Layout editing commands of the editor on scenes, groups and the package:
// new scenes and groups (each with its background control and row), a group
// deleted, its window enlarged or its controls moved, the class names saved
// from the fields beside the control list, the fields written back when they
// lose the focus, the scene kind, the editing switches and the class search.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwctype>
#include <string>

#include "msg_input_box.h"
#include "my_report_ctrl.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/base/systime.h"
#include "platform/base/tchar.h"
#include "platform/kits/commandbars/commandbars.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/ui/controls.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"
#include "png9_editor_dlg.h"
#include "str_geometry.h"
#include "ui_ctl_def_record.h"
#include "ui_res_records.h"
#include "ximage_view.h"

using platform::StrFormatT;

namespace {

using D = CPng9EditorDlg;

constexpr const char16_t* kNoClassSelected = u"파일을 열지 않았거나, 선택된 클래스가 없습니다.";
constexpr const char16_t* kNoControlSelected = u"파일을 불러오지 않았거나, 컨트롤을 선택하지 않았습니다";
constexpr const char16_t* kDimmingFailed = u"디밍(Dimming, 반투명)처리 하지 못했습니다.";

// Scene kinds: command, scene_kind, the package's live-wallpaper flag.
struct SceneKind {
  UINT id;
  BYTE kind;
  BYTE liveWallpaper;
};
constexpr SceneKind kSceneKinds[] = {{870, 1, 0}, {874, 5, 0}, {871, 4, 0}, {872, 2, 0}, {873, 6, 1}};

// Edit texts are read at most 50 characters long and trimmed of " \t\r\n,".
std::u16string EditText(HWND dialog, int id) {
  TCHAR buf[51] = {};
  if (HWND edit = dialog ? ::GetDlgItem(dialog, id) : nullptr) ::GetWindowText(edit, buf, 51);
  std::u16string text = buf;
  const char16_t* blanks = u" \t\r\n,";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::u16string::npos) return {};
  const size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

void SetText(TCHAR** field, const std::u16string& text) {
  free(*field);
  *field = tcsdup(text.c_str());
}

std::u16string TextOf(const TCHAR* text) { return text ? std::u16string(text) : std::u16string(); }

bool SameIgnoringCase(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::towupper(a[i]) != std::towupper(b[i])) return false;
  return true;
}

std::u16string Upper(const std::u16string& s) {
  std::u16string u = s;
  for (char16_t& c : u) c = static_cast<char16_t>(std::towupper(c));
  return u;
}

CXTPReportRecordItemEditOptions* Options(CMyReportCtrl* report, int column) {
  if (!report) return nullptr;
  CXTPReportColumn* col = report->GetColumns()->Find(column);
  return col ? col->GetEditOptions() : nullptr;
}

// Shifts a control: pos, rect and the position of box_2.
void ShiftCtrl(ui_res_info_s* c, int dx, int dy) {
  c->pos.x += dx;
  c->pos.y += dy;
  c->rect.left += dx;
  c->rect.right += dx;
  c->rect.top += dy;
  c->rect.bottom += dy;
  c->box_2.x += dx;
  c->box_2.y += dy;
}

// The open sheet saved after a rename, a deleted group or an enlarged window
// (the current package alone, header included, messages shown, cells merged).
// Nonzero when it was written: only then may the editor reload it.
int SaveEditedSheet(D* dlg) {
  const std::u16string path = dlg->GetDocPath();
  return dlg->DoSave(path.c_str(), nullptr, FALSE, FALSE, TRUE, FALSE, TRUE, TRUE);
}

}  // namespace

// ---- shared steps


BOOL D::CheckGroupNumber(int groupNum) {
  if (groupNum >= 0 && groupNum < 100) return TRUE;
  // The control list's group cell holds scene * 100 + group: a larger group would read as the next scene's.
  ::MessageBox(m_hWnd, StrFormatT(u"그룹 번호는 0 ~ 99 사이여야 합니다.\n-------\n그룹 번호 : %d", groupNum).c_str(),
               MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
  return FALSE;
}

std::u16string D::GetModuleComboText() const {
  if (!m_pCbModule) return {};
  return std::u16string(m_pCbModule->GetEditText().GetString());
}

namespace {

// The option entries of a new scene (sceneEntry) and of a new group.
void AddOptionEntries(CMyReportCtrl* report, const ui_res_scene_info_s* scene, const ui_res_group_info_s* group,
                      bool sceneEntry) {
  if (sceneEntry && scene && scene->name)
    if (CXTPReportRecordItemEditOptions* o = Options(report, UICTL_COL_SCENE))
      o->AddConstraint(StrFormatT(u"%02d / %s", scene->scene_num, scene->name).c_str(),
                       static_cast<DWORD_PTR>(scene->scene_num));
  if (scene && group && group->name)
    if (CXTPReportRecordItemEditOptions* o = Options(report, UICTL_COL_GROUP))
      o->AddConstraint(StrFormatT(u"%02d / %s", group->group_num, group->name).c_str(),
                       static_cast<DWORD_PTR>(scene->scene_num * 100 + group->group_num));
}

}  // namespace

// The background control of a new group and its row: the next control
// number, the image folder given, the group's rectangle; it becomes the
// group's background. Nonzero when the row was made.
static BOOL AddNewGroupBackground(D* dlg, const TCHAR* imageDir, int pkgNum, ui_res_group_info_s* group) {
  CxImageView* view = dlg->GetImageView();
  dlg->m_nLastCtrlNum = view->GetLastCtrlId();
  const int ctrlNum = dlg->m_nLastCtrlNum + 1;
  CxUICtlDefRecord* before = dlg->GetCurRecord();
  CxUICtlDefRecord* row = dlg->AddGroupBgToList(imageDir, pkgNum, group, ctrlNum);
  if (!row || row == before || !row->GetCtrl()) return FALSE;
  dlg->m_nLastCtrlNum = ctrlNum;
  if (!group->bg_ctrl) group->bg_ctrl = row->GetCtrl();
  return TRUE;
}

// ---- scenes and groups

void D::OnSceneAdd() {
  CxUICtlDefRecord* row = GetSelectedCtrlRow();
  if (!row || !m_pImgView) return;
  const int pkgNum = row->GetPkgIdx();
  ui_res_info_list_pkg_s* pkg = m_pImgView->GetUIPkgObj(pkgNum);
  if (!pkg) return;
  m_nLastCtrlNum = m_pImgView->GetLastCtrlId();
  const int sceneNum = pkg->last_scene_num + 1;
  ui_res_scene_info_s* scene =
      m_pImgView->AddNewUIScene(pkgNum, sceneNum, StrFormatT(u"Scene_%d", sceneNum).c_str(), 0, 0, 0, 0);
  if (!scene) return;
  const int groupNum = scene->last_group_num + 1;
  if (!CheckGroupNumber(groupNum)) return;
  const std::u16string groupName = StrFormatT(u"Group_%d", groupNum);
  ui_res_group_info_s* group = m_pImgView->AddNewUIGroup(pkgNum, sceneNum, groupNum, groupName.c_str(), 0, 0, 0, 0);
  AddOptionEntries(m_pDesignReport.get(), scene, group, true);
  if (!group) return;
  SetModified(TRUE);
  AddNewGroupBackground(this, groupName.c_str(), pkgNum, group);
}

void D::OnGroupClassAdd() {
  const std::u16string sheet = GetModuleComboText();
  if (!m_pImgView || !m_pCurPkg || !m_pCurScene || sheet.empty()) {
    ::MessageBox(m_hWnd, kNoClassSelected, MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return;
  }
  TCHAR name[101] = {};
  FormatT(name, 101, u"%s_%d", sheet.c_str(), static_cast<int>(::GetTickCount()));
  if (CMsgInputBox::InputBox(m_hWnd, u"새 단위 클래스 추가",
                             u"새롭게 추가할 단위 클래스 이름을 적어주세요.\n - 영어(English)만 입력 가능\n - "
                             u"한글/슬래쉬/특수문자는 불가능",
                             name, 100, 0) != IDOK)
    return;
  const int pkgNum = m_pCurPkg->pkg_num, sceneNum = m_pCurScene->scene_num;
  const int groupNum = m_pCurScene->last_group_num + 1;
  if (!CheckGroupNumber(groupNum)) return;
  ui_res_group_info_s* group = m_pImgView->AddNewUIGroup(pkgNum, sceneNum, groupNum, name, 0, 0, 0, 0);
  if (!group) return;
  // This command hands out every second number.
  m_pCurScene->last_group_num += 1;
  m_nLastCtrlNum = m_pImgView->GetLastCtrlId();
  SetModified(TRUE);
  AddOptionEntries(m_pDesignReport.get(), m_pCurScene, group, false);
  AddNewGroupBackground(this, name, pkgNum, group);
}

void D::OnGroupWndAdd() {
  CxUICtlDefRecord* row = GetSelectedCtrlRow();
  if (!row || !m_pImgView) return;
  const int pkgNum = row->GetPkgIdx();
  ui_res_scene_info_s* scene =
      m_pImgView->GetSceneObj(pkgNum, static_cast<int>(row->GetOptionsValue(UICTL_COL_SCENE)));
  if (!scene) return;
  const int groupNum = scene->last_group_num + 1;
  if (!CheckGroupNumber(groupNum)) return;
  const std::u16string name = StrFormatT(u"Group_%d", groupNum);
  ui_res_group_info_s* group =
      m_pImgView->AddNewUIGroup(pkgNum, scene->scene_num, groupNum, name.c_str(), 0, 0, 0, 0);
  if (!group) return;
  m_nLastCtrlNum = m_pImgView->GetLastCtrlId();
  AddOptionEntries(m_pDesignReport.get(), scene, group, false);
  AddNewGroupBackground(this, name.c_str(), pkgNum, group);
}

namespace {

// The current group as the current scene's map holds it (null when it is not there).
ui_res_group_info_s* CurrentGroupInScene(ui_res_scene_info_s* scene, ui_res_group_info_s* group) {
  if (!scene || !scene->groups || !group) return nullptr;
  auto it = scene->groups->find(group->group_num);
  return it == scene->groups->end() ? nullptr : it->second;
}

// The class a command edits: the current group as the current scene holds it. Null when there is none;
// where no file, sheet, scene or class is selected the reason is shown first.
ui_res_group_info_s* GroupToEdit(D* dlg) {
  dlg->GetDocPath();
  const std::u16string sheet = dlg->GetModuleComboText();
  if (!dlg->m_pCurPkg || !dlg->m_pCurScene || !dlg->m_pCurGroup || sheet.empty()) {
    ::MessageBox(dlg->m_hWnd, kNoClassSelected, MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return nullptr;
  }
  return CurrentGroupInScene(dlg->m_pCurScene, dlg->m_pCurGroup);
}

}  // namespace

void D::OnGroupClassDelete() {
  ui_res_group_info_s* group = GroupToEdit(this);
  if (!group) return;
  if (::MessageBox(m_hWnd, StrFormatT(u"%s 클래스를 삭제할까요?", group->name ? group->name : u"").c_str(),
                   MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  // No row may keep a control of the group once it is freed; the canvas forgets them first.
  UnlinkReportRowsOfGroup(group);
  if (m_pImgView) {
    if (m_pImgView->GetCurCtrls() == group->ctrls) m_pImgView->SetCurCtrls(nullptr);
    if (m_pImgView->GetCurGroupObj() == group) m_pImgView->SetCurGroupObj(nullptr);
    while (group->ctrls && !group->ctrls->empty()) {
      ui_res_info_s* c = group->ctrls->front();
      if (!c) {
        group->ctrls->erase(group->ctrls->begin());
        continue;
      }
      m_pImgView->RemoveUICtrlById(group->ctrls, c->ctrl_num);
    }
  }
  GfxClearUIResGroup(group, TRUE);
  m_pCurScene->groups->erase(group->group_num);
  GfxDeleteUIResGroupInfo(group);
  m_pCurGroup = nullptr;
  SetModified(TRUE);
  if (::MessageBox(m_hWnd,
                   u"성공적으로 삭제했습니다.\n파일에 저장후 새로고침 할까요?\n\n(주의 : 파일에 저장후, 새로고침 하면, "
                   u"취소할 수 없습니다.)",
                   MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  // A failed save has shown its error; reloading the old file would drop every edit made since.
  if (SaveEditedSheet(this)) Refresh(1);
}

void D::OnGroupClassEnlarge() {
  ui_res_group_info_s* group = GroupToEdit(this);
  if (!group) return;
  // The proposal: the base-ratio combo's size ("W x H"), 640 x 480 where it gives none.
  std::u16string base = m_pCbBaseRatio ? std::u16string(m_pCbBaseRatio->GetEditText().GetString()) : u"";
  std::replace(base.begin(), base.end(), u'X', u'x');
  double w = 0, h = 0;
  if (const size_t x = base.find(u'x'); x != std::u16string::npos) {
    w = std::atof(platform::WideToUtf8(base.substr(0, x)).c_str());
    h = std::atof(platform::WideToUtf8(base.substr(x + 1)).c_str());
  } else {
    w = std::atof(platform::WideToUtf8(base).c_str());
  }
  if (w <= 0) w = 640;
  if (h <= 0) h = 480;
  TCHAR answer[101] = {};
  FormatT(answer, 101, u"%.0f x %.0f @ 0", w, h);
  if (CMsgInputBox::InputBox(m_hWnd, u"외부 영역을 투명(혹은 반투명)처리 + 좌표 이동 할까요?",
                             u"===새 창 크기 형식===\n ■ Width x Height @ 127 입력 가능\n ■ 모든 UI 좌표 자동으로 "
                             u"OFFSET. (매우 편리)",
                             answer, 100, 0) != IDOK)
    return;
  std::u16string text = answer;
  BYTE alpha = 0;
  if (const size_t at = text.find(u'@'); at != std::u16string::npos) {
    alpha = static_cast<BYTE>(std::clamp(std::atoi(platform::WideToUtf8(text.substr(at + 1)).c_str()), 0, 255));
    text.resize(at);
  }
  if (const size_t star = text.find(u'*'); star != std::u16string::npos) text = text.substr(star + 1);
  SIZE size{0, 0};
  Str2Size(text.c_str(), &size, nullptr, nullptr, u',', nullptr);
  ui_res_info_s* bg = group->bg_ctrl;
  if (!bg) {
    ::MessageBox(m_hWnd, kDimmingFailed, MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return;
  }
  // The background put on a canvas of the new size: the number of images
  // written and where the old image sits in the new one.
  int dx = 0, dy = 0;
  const int images = CreateDimmingImageOfFileBySize(group, bg, m_pCurPkg->layout_dir, bg->image_path, size.cx, size.cy,
                                                    0, 0, 0, alpha, &dx, &dy);
  const POINT offset{images > 0 ? dx : 0, images > 0 ? dy : 0};  // no new image: the controls stay where they are
  if (images > 0) bg->rect = RECT{0, 0, size.cx, size.cy};
  int shifted = 0;
  if ((offset.x || offset.y) && group->ctrls) {
    for (ui_res_info_s* c : *group->ctrls)
      if (c) ShiftCtrl(c, offset.x, offset.y), ++shifted;
    if (std::find(group->ctrls->begin(), group->ctrls->end(), bg) == group->ctrls->end())
      ShiftCtrl(bg, offset.x, offset.y), ++shifted;
  }
  if (images > 0) {
    if (m_pImgView)
      m_pImgView->ReplaceBgImage(group, bg, nullptr, m_pCurPkg->layout_dir, m_pCurPkg->pkg_num, bg->image_path,
                                 m_pImgView->GetStateLetter(), TRUE, TRUE, 0, 0);
  } else if (shifted == 0) {
    ::MessageBox(m_hWnd, kDimmingFailed, MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return;
  }
  SetModified(TRUE);
  if (SaveEditedSheet(this)) Refresh(1);
  ::MessageBox(m_hWnd, StrFormatT(u"%d개의 이미지, %d개의 컨트롤을 수정 처리 했습니다.", images, shifted).c_str(),
               MSGBOX_CAPTION_INFORMATION, MB_OK | MB_ICONINFORMATION);
}

void D::OnUiItemsMoveTo() {
  ui_res_group_info_s* group = GroupToEdit(this);
  if (!group) return;
  ui_res_info_s* bg = group->bg_ctrl;
  if (bg && group->ctrls && std::find(group->ctrls->begin(), group->ctrls->end(), bg) == group->ctrls->end())
    bg = nullptr;
  POINT proposal{0, 0};
  if (bg) {
    // Half the free space of the screen around the window.
    const int screenW = m_pCurPkg->screen_size[0], screenH = m_pCurPkg->screen_size[1];
    int w = bg->size.cx, h = bg->size.cy;
    if (bg->window_box.width > 0 && (bg->window_box.width != screenW || bg->window_box.height != screenH)) {
      w = bg->window_box.width;
      h = bg->window_box.height;
    }
    const std::u16string half = StrFormatT(u"%.0f , %.0f", (screenW - w) * 0.5, (screenH - h) * 0.5);
    Str2Point(half.c_str(), &proposal, u',', nullptr);
  } else {
    Str2Point(m_szMoveToAnswer, &proposal, u',', nullptr);
  }
  TCHAR answer[101] = {};
  FormatT(answer, 101, u"%d , %d", static_cast<int>(proposal.x), static_cast<int>(proposal.y));
  if (CMsgInputBox::InputBox(m_hWnd, u"좌표를 이동 할까요?",
                             u"===새 창 위치 형식===\n ■ X, Y 입력 가능\n ■ 모든 UI 좌표 자동으로 OFFSET. (매우 편리)",
                             answer, 100, 0) != IDOK)
    return;
  POINT d{0, 0};
  Str2Point(answer, &d, u',', nullptr);
  if (d.x == 0 && d.y == 0) return;
  tcsncpy(m_szMoveToAnswer, answer, 99);
  m_szMoveToAnswer[99] = 0;
  int shifted = 0;
  if (group->ctrls)
    for (ui_res_info_s* c : *group->ctrls) {
      if (!c || c->ctrl_type == 1 || c->ctrl_type == 2) continue;
      ShiftCtrl(c, d.x, d.y);
      if (CxUICtlDefRecord* row = FindCtrlRow(c)) row->SetPosition(UICTL_COL_POS, c->pos.x, c->pos.y, c->size.cx, c->size.cy);
      ++shifted;
    }
  if (shifted == 0) {
    ::MessageBox(m_hWnd, u"좌표 이동 처리 못했습니다.", MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return;
  }
  if (m_pDesignReport) m_pDesignReport->RedrawControl();
  if (m_pImgView && bg)
    m_pImgView->ReplaceBgImage(group, bg, nullptr, m_pCurPkg->layout_dir, m_pCurPkg->pkg_num, bg->image_path,
                               m_pImgView->GetStateLetter(), TRUE, TRUE, 0, 0);
  SetModified(TRUE);
  ::MessageBox(m_hWnd, StrFormatT(u"%d개의 컨트롤을 수정 처리 했습니다.", shifted).c_str(), MSGBOX_CAPTION_INFORMATION,
               MB_OK | MB_ICONINFORMATION);
}

// ---- class names

void D::OnSceneClassNameSave() {
  if (!m_pCurPkg || !GetCurRecord() || !m_pCurScene || !GetDocPath()[0]) {
    ::MessageBox(m_hWnd, kNoControlSelected, MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return;
  }
  const std::u16string name = EditText(m_hWnd, 1054);
  if (name.empty()) {
    ::MessageBox(m_hWnd, u"클래스 명을 입력해 주세요", MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return;
  }
  const std::u16string question =
      StrFormatT(u"Scene 클래스명을 변경할까요?\n-------\n현재 : %s\n변경 : %s\n\nScene 클래스명을 변경할까요?",
                 TextOf(m_pCurScene->name).c_str(), name.c_str());
  if (::MessageBox(m_hWnd, question.c_str(), MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  SetText(&m_pCurScene->name, name);
  SaveEditedSheet(this);
}

void D::OnGroupClassNameSave() {
  if (!m_pCurPkg || !GetCurRecord() || !m_pCurGroup || !GetDocPath()[0]) {
    ::MessageBox(m_hWnd, kNoControlSelected, MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return;
  }
  const std::u16string name = EditText(m_hWnd, 1058);
  const std::u16string previous = EditText(m_hWnd, 1186);
  (void)previous;  // read with the name, as the fields are saved together
  if (name.empty()) {
    ::MessageBox(m_hWnd, u"단위 클래스 명을 입력해 주세요", MSGBOX_CAPTION_ERROR,
                 MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return;
  }
  const std::u16string question = StrFormatT(
      u"단위 클래스명을 변경할까요?\n(Sceene클래스 명이 함께 변경됩니다)\n-------\n현재 : %s\n변경 : %s\n\n단위 "
      u"클래스명을 변경할까요?",
      TextOf(m_pCurGroup->name).c_str(), name.c_str());
  if (::MessageBox(m_hWnd, question.c_str(), MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  const std::u16string sceneName = EditText(m_hWnd, 1054);
  if (m_pCurScene && !sceneName.empty() && !SameIgnoringCase(sceneName, TextOf(m_pCurScene->name)))
    SetText(&m_pCurScene->name, sceneName);
  SetText(&m_pCurGroup->name, name);
  SaveEditedSheet(this);
}

// ---- fields written back when they lose the focus

void D::OnKillFocusPanelEdit(UINT id) {
  if (m_bRefreshGuard || !m_hWnd) return;
  HWND edit = ::GetDlgItem(m_hWnd, static_cast<int>(id));
  if (!edit || ::GetFocus() == edit) return;
  auto buffer = [this](int editId) { return const_cast<TCHAR*>(GetReportFieldText(editId)); };
  // The model text the edit writes (null when what it needs is missing).
  TCHAR** field = nullptr;
  ui_res_info_list_pkg_s* pkg = m_pCurPkg;
  ui_res_scene_info_s* scene = m_pCurScene;
  ui_res_group_info_s* group = m_pCurGroup;
  switch (id) {
    case 1054: if (pkg && scene && scene->name) field = &scene->name; break;
    case 1058:
      if (scene && group && group->name) field = &group->name;
      for (int other : {1054, 1186, 1188})
        if (TCHAR* b = buffer(other)) {
          const std::u16string t = EditText(m_hWnd, other);
          tcsncpy(b, t.c_str(), 49);
          b[49] = 0;
        }
      break;
    case 1186: if (scene && group) field = &group->cell_text_2; break;
    case 1191: if (scene && group) field = &group->cell_text_4; break;
    case 1188: if (scene && group) field = &group->cell_text_3; break;
    case 1141: if (group && group->cell_text_1) field = &group->cell_text_1; break;
    case 1173: if (pkg) field = &pkg->core_class; break;
    case 820: if (pkg) field = &pkg->module_name; break;
    case 818: if (pkg) field = &pkg->res_dir; break;
    case 578: if (pkg && pkg->class_name) field = &pkg->class_name; break;
    case 1139: if (pkg && pkg->base_class) field = &pkg->base_class; break;
    default: break;
  }
  if (!field) return;
  const std::u16string text = EditText(m_hWnd, static_cast<int>(id));
  if (text.empty() || text == TextOf(*field)) return;
  const std::u16string old = TextOf(*field);
  SetText(field, text);
  if (TCHAR* b = buffer(static_cast<int>(id))) {
    tcsncpy(b, text.c_str(), 49);
    b[49] = 0;
  }
  if (id == 1054) {
    SetText(&pkg->class_name, text);
    if (HWND pkgEdit = ::GetDlgItem(m_hWnd, 578)) ::SetWindowText(pkgEdit, text.c_str());
    UpdateReportGroupClassName(scene->scene_num, -1, old.c_str(), text.c_str());
  } else if (id == 1058) {
    UpdateReportGroupClassName(scene->scene_num, group->group_num, old.c_str(), text.c_str());
  }
  SetModified(TRUE);
}

void D::OnKillFocusSceneClassNameEdit() { OnKillFocusPanelEdit(1054); }
void D::OnKillFocusGroupClassNameEdit() { OnKillFocusPanelEdit(1058); }
void D::OnKillFocusPrevClassNameEdit() { OnKillFocusPanelEdit(1186); }
void D::OnKillFocusClassUiPathEdit() { OnKillFocusPanelEdit(1191); }
void D::OnKillFocusClassCommentEdit() { OnKillFocusPanelEdit(1188); }
void D::OnKillFocusBaseClassNameEdit() { OnKillFocusPanelEdit(1141); }
void D::OnKillFocusCoreClassNameEdit() { OnKillFocusPanelEdit(1173); }
void D::OnKillFocusModuleNameEdit() { OnKillFocusPanelEdit(820); }
void D::OnKillFocusResDirEdit() { OnKillFocusPanelEdit(818); }
void D::OnKillFocusPkgClassNameEdit() { OnKillFocusPanelEdit(578); }
void D::OnKillFocusPkgBaseClassNameEdit() { OnKillFocusPanelEdit(1139); }

// ---- scene kind

void D::OnSceneType(UINT id) {
  for (const SceneKind& k : kSceneKinds) {
    if (k.id != id) continue;
    if (m_pCurScene) m_pCurScene->scene_kind = k.kind;
    if (m_pCurPkg) m_pCurPkg->is_live_wallpaper = k.liveWallpaper;
    return;
  }
}

void D::OnSceneTypeActivity() { OnSceneType(870); }
void D::OnSceneTypeFragmentActivity() { OnSceneType(871); }
void D::OnSceneTypeListActivity() { OnSceneType(872); }
void D::OnSceneTypeLiveWallpaperActivity() { OnSceneType(873); }
void D::OnSceneTypePreferenceActivity() { OnSceneType(874); }

void D::OnUpdateUISceneType(CCmdUI* ui) {
  if (!ui || !m_pCurScene) return;
  for (const SceneKind& k : kSceneKinds)
    if (k.id == ui->m_nID) ui->SetCheck(m_pCurScene->scene_kind == k.kind ? 1 : 0);
}

void D::OnUpdateUIPkgSwitch(CCmdUI* ui) {
  if (!ui || !m_pCurPkg) return;
  const BYTE on = ui->m_nID == 1163 ? m_pCurPkg->use_serial
                  : ui->m_nID == 1164 ? m_pCurPkg->use_splash
                                      : m_pCurPkg->singleton_mode;
  ui->SetCheck(on ? 1 : 0);
}

void D::OnUpdateUISimulate(CCmdUI* ui) {
  if (ui) ui->SetCheck(m_pImgView && m_pImgView->GetSimulateMode() ? 1 : 0);
}

// ---- editing switches

void D::OnItemMoveOn() {
  if (!m_bUICtrlEditing) {
    m_bUICtrlEditing = TRUE;
    CheckDlgButton(580, BST_CHECKED);
  }
  if (m_pImgView && m_pImgView->m_hWnd) ::SetFocus(m_pImgView->m_hWnd);
}

void D::OnUICtrlEditing() {
  m_bUICtrlEditing = !m_bUICtrlEditing;
  CheckDlgButton(580, m_bUICtrlEditing ? BST_CHECKED : BST_UNCHECKED);
  if (m_pImgView) m_pImgView->SetUICtrlEditing(m_bUICtrlEditing ? 1 : 0);
}

void D::OnUpdateUICtrlEditing(CCmdUI* ui) {
  if (ui) ui->SetCheck(m_bUICtrlEditing ? 1 : 0);
}

void D::OnUICtrlMultiSelection() {
  m_bUICtrlMultiSelectOn = !m_bUICtrlMultiSelectOn;
  if (m_pDesignReport) m_pDesignReport->SetMultipleSelection(m_bUICtrlMultiSelectOn);
}

// ---- class search

void D::OnSearch() {
  UIPkgMap* pkgs = m_pImgView ? m_pImgView->GetCurPkgs() : nullptr;
  if (!pkgs || pkgs->empty()) {
    ::MessageBox(m_hWnd, u"파일을 열지 않았습니다", MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return;
  }
  std::u16string keyword = m_pEdClassSearch ? std::u16string(m_pEdClassSearch->GetEditText().GetString()) : u"";
  while (!keyword.empty() && (keyword.back() == u' ' || keyword.back() == u'\t' || keyword.back() == u'\r' ||
                              keyword.back() == u'\n'))
    keyword.pop_back();
  if (keyword.empty()) {
    ::MessageBox(m_hWnd, u"검색어를 입력해 주세요.\nPlease enter keyword.", MSGBOX_CAPTION_ERROR,
                 MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return;
  }
  const std::u16string key = Upper(keyword);
  const ui_res_info_list_pkg_s* hitPkg = nullptr;
  const ui_res_group_info_s* hitGroup = nullptr;
  bool exact = false;
  for (const auto& [pkgNum, pkg] : *pkgs) {
    if (!pkg || !pkg->scenes) continue;
    for (const auto& [sceneNum, scene] : *pkg->scenes) {
      if (!scene || !scene->groups) continue;
      for (const auto& [groupNum, group] : *scene->groups) {
        if (!group || !group->name) continue;
        const std::u16string name = Upper(group->name);
        if (name == key) {
          hitPkg = pkg, hitGroup = group, exact = true;
          break;
        }
        if (!hitGroup && name.find(key) != std::u16string::npos) hitPkg = pkg, hitGroup = group;
      }
      if (exact) break;
    }
    if (exact) break;
  }
  if (!hitGroup) {
    ::MessageBox(m_hWnd, StrFormatT(u"클래스(%s)가 검색되지 않았습니다.", keyword.c_str()).c_str(),
                 MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return;
  }
  // Copied before the refresh reloads (and frees) the model.
  const std::u16string sheet = TextOf(hitPkg->sheet_name), cls = TextOf(hitGroup->name);
  if (m_pCbModule) {
    const int index = m_pCbModule->FindStringExact(-1, sheet.c_str());
    if (index >= 0) m_pCbModule->SetCurSel(index);
  }
  SetCurSheetName(sheet.c_str());
  tcsncpy(m_szSearchedClassName, cls.c_str(), 99);
  m_szSearchedClassName[99] = 0;
  Refresh(0);
  ::MessageBox(m_hWnd,
               StrFormatT(u"클래스(%s)가 검색되었습니다.\n시트명 :%s\n\n검색된 클래스는 스크롤해서 확인해 주세요",
                          cls.c_str(), sheet.c_str())
                   .c_str(),
               MSGBOX_CAPTION_INFORMATION, MB_OK | MB_ICONINFORMATION);
}

void D::OnKeywordSearch() { OnSearch(); }
void D::OnKeywordSearchNotify(NMHDR* /*hdr*/, LRESULT* result) {
  OnSearch();
  if (result) *result = 1;
}

// ---- routes

namespace {

const D::CommandRoute kEditRoutes[] = {
    {869, &D::OnSceneAdd},
    {509, &D::OnGroupClassAdd},
    {1135, &D::OnGroupClassAdd},
    {1137, &D::OnGroupClassDelete},
    {1193, &D::OnGroupClassEnlarge},
    {1194, &D::OnUiItemsMoveTo},
    {1056, &D::OnSceneClassNameSave},
    {1060, &D::OnGroupClassNameSave},
    {870, &D::OnSceneTypeActivity},
    {871, &D::OnSceneTypeFragmentActivity},
    {872, &D::OnSceneTypeListActivity},
    {873, &D::OnSceneTypeLiveWallpaperActivity},
    {874, &D::OnSceneTypePreferenceActivity},
    {609, &D::OnItemMoveOn},
    {580, &D::OnUICtrlEditing},
    {612, &D::OnUICtrlMultiSelection},
    {670, &D::OnSearch},
    {1054, &D::OnKillFocusSceneClassNameEdit, EN_KILLFOCUS},
    {1058, &D::OnKillFocusGroupClassNameEdit, EN_KILLFOCUS},
    {1186, &D::OnKillFocusPrevClassNameEdit, EN_KILLFOCUS},
    {1191, &D::OnKillFocusClassUiPathEdit, EN_KILLFOCUS},
    {1188, &D::OnKillFocusClassCommentEdit, EN_KILLFOCUS},
    {1141, &D::OnKillFocusBaseClassNameEdit, EN_KILLFOCUS},
    {1173, &D::OnKillFocusCoreClassNameEdit, EN_KILLFOCUS},
    {820, &D::OnKillFocusModuleNameEdit, EN_KILLFOCUS},
    {818, &D::OnKillFocusResDirEdit, EN_KILLFOCUS},
    {578, &D::OnKillFocusPkgClassNameEdit, EN_KILLFOCUS},
    {1139, &D::OnKillFocusPkgBaseClassNameEdit, EN_KILLFOCUS},
};
const D::UpdateRoute kEditUpdates[] = {
    {580, &D::OnUpdateUICtrlEditing},
    {870, 874, &D::OnUpdateUISceneType},
    {1163, &D::OnUpdateUIPkgSwitch},
    {1164, &D::OnUpdateUIPkgSwitch},
    {221, &D::OnUpdateUIPkgSwitch},
    {687, &D::OnUpdateUISimulate},
};
const D::NotifyRoute kSearchNotify(IDC_PNG9_TB_CLASS_SEARCH, IDC_PNG9_TB_CLASS_SEARCH, 100, &D::OnKeywordSearchNotify);

}  // namespace

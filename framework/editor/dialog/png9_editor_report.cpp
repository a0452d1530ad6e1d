// The editor's control list (report 930): its columns, the rows made from the
// canvas's controls, the scene, group and type option lists, the text fields
// beside it, grouping, the monitor list and the controls rebuilt from rows.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "my_report_ctrl.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/base/format.h"
#include "platform/base/tchar.h"
#include "platform/ui/controls.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"
#include "png9_editor_dlg.h"
#include "ui_ctl_def_record.h"
#include "ui_res_codegen.h"
#include "ui_res_records.h"
#include "ximage_view.h"

using platform::StrFormatT;

namespace {

using D = CPng9EditorDlg;

// Edit controls beside the report, in the order of the dialog's buffers.
constexpr int kReportFieldIds[18] = {1173, 818, 820, 786, 638, 1070, 553, 1052, 1132,
                                     578,  1139, 1077, 1054, 1058, 1186, 1191, 1188, 1141};
// Indexes into m_szReportFields. Each one is also the position of its box in kReportFieldIds, so
// the two lists must change together: kFScreen is 3 and pairs with box 786, kFGroup2 is 14 and
// pairs with box 1186. The last four follow the order of the boxes, not of the numbers in their
// names.
enum {
  kFCore, kFResDir, kFModule, kFScreen, kFPackage, kFApp, kFModel, kFSheet, kFLang,
  kFClass, kFBase, kFDbScript, kFScene, kFGroup, kFGroup2, kFGroup4, kFGroup3, kFGroup1
};

// One choice of the type column: the caption the user sees and the number that RefreshUICtrlTypes
// attaches to it. ReportDataToUICtrls and the value handler read that number back from the cell as
// ctrl_type.
struct TypeEntry {
  const char16_t* caption;
  int value;
};
// The values are stored in controls and compared elsewhere (1 marks a background), so a caption or
// its place may change but a value may not. Type 2, which the tracker callback also treats as a
// background, has no entry here. Adding or removing a type means changing the count asserted
// below.
constexpr TypeEntry kUICtrlTypes[] = {
    {u"Atlas Image", 11}, {u"Background", 1}, {u"Bar-Code", 41}, {u"Button", 12}, {u"Button2", 13},
    {u"ChartView", 82}, {u"Chart(Bar)", 84}, {u"Chart(CustomPlot)", 90}, {u"Chart(Line)", 83},
    {u"Chart(Oscillo)", 89}, {u"Chart(PowerFator)", 88}, {u"Chart(Pie)", 87}, {u"Chart(Radar)", 85},
    {u"Chart(Realtime)", 86}, {u"Check Box", 23}, {u"Clock(Analog)", 33}, {u"Clock(Text)", 31},
    {u"Clock Widget", 35}, {u"Combo Box", 18}, {u"Date Ctrl", 36}, {u"DB-InfoBox", 97}, {u"Edit Line", 15},
    {u"Edit Text", 14}, {u"Ellipse/Circle", 45}, {u"File List", 64}, {u"Folder Selector", 17},
    {u"Function Name", 100}, {u"Gauge Ctrl", 29}, {u"Grid Layout", 54}, {u"Grid View", 53},
    {u"Hidden Image", 93}, {u"Icon Label", 78}, {u"Image", 10}, {u"Label", 7}, {u"LCD Number", 8},
    {u"List Item", 61}, {u"List Ctrl", 60}, {u"Menu Items", 101}, {u"Multi Value Label", 80},
    {u"Num Counter", 37}, {u"Num Counter(D)", 38}, {u"On/Off Switch", 22}, {u"Paper View", 75},
    {u"Popup Window", 59}, {u"Progress Ctrl", 39}, {u"QR-Code", 42}, {u"QR-DataMatrix", 43},
    {u"Radio Button", 20}, {u"Rectangle-Box", 44}, {u"Report Ctrl", 50}, {u"Report Ctrl2", 51}, {u"Slider", 25},
    {u"Stacked View", 81}, {u"String Table", 99}, {u"Tab Ctrl", 26}, {u"Table View", 27}, {u"Timer Ctrl", 92},
    {u"Toolbar", 58}, {u"Tree Ctrl", 28}, {u"Volt Label", 79}, {u"VScrollBar", 24}};
// The sixty-one types the editor offers, in the order shown.
static_assert(std::size(kUICtrlTypes) == 61);

// Used while m_bGridColumnExpand is set. It names the same columns in the same order as
// kWidthsNormal and differs in the width parts, so a column added to one text belongs in the other
// too.
constexpr const char16_t* kWidthsExpanded =
    u"오프셋:40;Slice-Pt:50;Scale:40;Frame-Rate:40;Animation One-Loop-Delay:n40; 형태(필수):55; Type Name:?40; "
    u"Position-Org:?40; 테두리:30;  메뉴:30;No.Dis:40; No.Click:40; 위치/크기(Position):200; Optimized:?0; "
    u"indi.크기:-50;Flag:?40;옵션:40;File Name:?0; 파일 경로:180;서브 이미지:?90; 클릭동작:150; "
    u"Params/Attributes:140; Header-CSS:100; 배경색ON:40;배경색:60;테두리색:60; Text-Pos1(시/년):100;UI-Gap:50;"
    u"폰트명:40;글자색(N):60;글자색(P):60;글자색(C):60;글자색(Q):60;글자색(D):60;배경F.Dir:-40;패딩(L,T,R,B):80;"
    u"글자크기:40;글자 스타일:65;최대글자:40;줄간격:40;Text-Pos2(분/월):100;Text-Pos3(초/일):100;"
    u"Text-Pos4(요일/AmPm):110;글자색2:60; text2 size:40;  Text2 Style:60;  Comment ";
// Used while m_bGridColumnExpand is off. Scale, for instance, is "40" in the expanded text and
// "?40" here, and the font size column goes from 40 to 50.
constexpr const char16_t* kWidthsNormal =
    u"오프셋:?40;Slice-Pt:?50;Scale:?40;Frame-Rate:?40;Animation One-Loop-Delay:?40; 형태(필수):55; Type Name:?40; "
    u"Position-Org:?40; 테두리:30;  메뉴:30;No.Dis:40; No.Click:40; 위치/크기(Position):200; Optimized:?0; "
    u"indi.크기:-50;Flag:?40;옵션:?40;File Name:?0; 파일 경로:180;서브 이미지:?90;클릭동작:150; "
    u"Params/Attributes:140; Header-CSS:100; 배경색ON:40;배경색:60;테두리색:60; Text-Pos1(시/년):?100;UI-Gap:?50;"
    u"폰트명:40;글자색(N):60;글자색(P):60;글자색(C):60;글자색(Q):60;글자색(D):60;배경F.Dir:-40;패딩(L,T,R,B):80;"
    u"글자크기:50;글자 스타일:65;최대글자:40;줄간격:40;Text-Pos2(분/월):?100;Text-Pos3(초/일):?100;"
    u"Text-Pos4(요일/AmPm):?110;글자색2:?60; text2 size:?40;  Text2 Style:?60;  Comment ";

// The buffer must hold 50 characters. tcsncpy writes no terminator when the text has 49 or more,
// so the last slot is set by hand: a text of 60 characters keeps its first 49. A null text leaves
// the buffer empty.
void CopyField(TCHAR* buf, const TCHAR* text) {
  buf[0] = 0;
  if (text) tcsncpy(buf, text, 49);
  buf[49] = 0;
}

// Folds a null report and a column that isn't there into one null result, so the list-filling code
// has a single pointer to test.
CXTPReportRecordItemEditOptions* ColumnOptions(CMyReportCtrl* report, int column) {
  if (!report) return nullptr;
  CXTPReportColumn* col = report->GetColumns()->Find(column);
  return col ? col->GetEditOptions() : nullptr;
}

// Gives null for a null record as well as for one of another class, so the result of GetRecord can
// be passed in untested. The rows that head a group carry no record and drop out this way.
CxUICtlDefRecord* AsRow(CXTPReportRecord* record) { return dynamic_cast<CxUICtlDefRecord*>(record); }

}  // namespace

// ---- rows

CxUICtlDefRecord* D::GetCurRecord() const { return AsRow(m_pFocusedRecord); }

// Adds the row without calling Populate and without touching the focused record, so that many rows
// can be added in a run. The caller has to populate once at the end, as RebuildDesignReport does
// through RefreshUICtrlGroups.
CxUICtlDefRecord* D::AddUICtrlDataToReport(ui_res_info_s* ctrl, int pkgNum, int sceneNum, ui_res_group_info_s* group) {
  if (!ctrl || !group || !m_pDesignReport) return nullptr;
  CxUICtlDefRecord* row = CodeGenMakeUICtlDefRecord(ctrl, pkgNum, sceneNum, group);
  if (row) m_pDesignReport->AddRecord(row);
  return row;
}

// Makes a new control on the canvas and a row linked to it, then focuses the row. On each failure
// it returns the current row, not null, so a non-null result doesn't prove that a row was added.
CxUICtlDefRecord* D::AddFileToList(const TCHAR* imageDir, int type, int pkgNum, int sceneNum, int groupNum,
                                   int ctrlNum, RECT rect, BOOL clear) {
  if (!m_pImgView || !m_pDesignReport) return GetCurRecord();
  // The group cell holds scene * 100 + group: a larger group would read as the next scene's.
  if (groupNum < 0 || groupNum >= 100) {
    ::MessageBox(m_hWnd, StrFormatT(u"그룹 번호는 0 ~ 99 사이여야 합니다.\n-------\n그룹 번호 : %d", groupNum).c_str(),
                 u"ERROR", MB_OK | MB_ICONERROR);
    return GetCurRecord();
  }
  // An empty or reversed rectangle still gives a control that can be seen and grabbed: each side
  // below 1 becomes 60. A click without a drag at 10,20 makes a control of 60x60 there.
  int width = rect.right - rect.left, height = rect.bottom - rect.top;
  if (width < 1) width = 60;
  if (height < 1) height = 60;
  const std::u16string title = StrFormatT(u"Btn %d", ctrlNum);
  const std::u16string var = StrFormatT(u"m_ctrl_%d_btn", ctrlNum);
  const std::u16string sizeText = StrFormatT(u"%dx%d", width, height);
  const std::u16string pos = StrFormatT(u"%d,%d, %dx%d", static_cast<int>(rect.left), static_cast<int>(rect.top),
                                        width, height);
  // With the folder "res" and control number 7 this is "res/ctrl_7_*.png". The star stands for the
  // state letter, so one path covers the pictures of all states.
  const std::u16string image = StrFormatT(u"%s/ctrl_%d_*.png", imageDir ? imageDir : u"", ctrlNum);
  TCHAR typeName[100] = {};
  DWORD typeFlags = 0;
  CodeGenGetUIVarClassNameByType(type, typeName, &typeFlags);

  // The two stored record pointers name rows that ResetContent has just dropped, so they are
  // cleared before anything can read them.
  if (clear) {
    m_pDesignReport->ResetContent(FALSE);
    m_pFocusedRecord = m_pLastRecord = nullptr;
    m_pImgView->ClearUICtrlImagesAll();
  }
  if (CXTPReportRow* row = m_pDesignReport->GetFocusedRow()) row->SetSelected(FALSE);
  // Holds the canvas's last number in case the next step fails. On success the new control's own
  // number replaces it.
  m_nLastCtrlNum = m_pImgView->GetLastCtrlId();
  ui_res_info_s* ctrl = m_pImgView->AddNewUICtrl(type, pkgNum, sceneNum, groupNum, 0, title.c_str(), typeName,
                                                 var.c_str(), rect.left, rect.top, width, height);
  if (!ctrl) return GetCurRecord();
  m_nLastCtrlNum = ctrl->ctrl_num;
  // The control owns its path as a malloc string. The one set by AddNewUICtrl is freed before the
  // pattern built above takes its place, and tcsdup keeps the new one fit for a later free.
  free(ctrl->image_path);
  ctrl->image_path = tcsdup(image.c_str());

  auto* row = new CxUICtlDefRecord(
      ctrlNum, ctrl, TRUE, FALSE, FALSE, FALSE, pkgNum, sceneNum, groupNum, title.c_str(), u"", u"", var.c_str(),
      type, typeName, 100.0, static_cast<int>(ctrl->anim_delay), static_cast<int>(ctrl->sleep_time), nullptr,
      nullptr, nullptr, pos.c_str(), pos.c_str(), pos.c_str(), sizeText.c_str(), ctrl->ui_flags, image.c_str(),
      image.c_str(), u"", FALSE, u"", u"", u"", u"", u"", u"", u"", u"", u"", nullptr, 0, 0, u"", 0, 0.0, u"", u"",
      u"", u"", 0, u"", u"", u"", u"", u"", FALSE, FALSE);
  // The cell and the control must start from the same style, so the same text goes into the cell
  // and through the parser into font_style and text_format. Change both literals together.
  if (auto* style = dynamic_cast<CXTPReportRecordItemText*>(row->GetItem(UICTL_COL_STYLE))) style->SetValue(u"L+VC");
  CodeGenGetFontAndTextStyleFromText(u"L+VC", &ctrl->font_style[0], &ctrl->text_format[0]);
  // The link runs both ways: the row was given the control when it was built, and the control now
  // names the row. Whoever drops either side has to clear the other, as UnlinkReportRows does.
  ctrl->report_record = row;
  m_pDesignReport->AddRecord(row);
  // The new record has no row until the report is populated, so the search for the row to focus
  // has to come after this.
  m_pDesignReport->Populate();
  for (int i = 0; i < m_pDesignReport->GetRows()->GetCount(); ++i)
    if (CXTPReportRow* r = m_pDesignReport->GetRows()->GetAt(i); r->GetRecord() == row) {
      m_pDesignReport->SetFocusedRow(r);
      break;
    }
  m_pLastRecord = row;
  // FocusLastAddedRow does the focusing once more when this timer fires and stops it. It finds the
  // row through m_pLastRecord, which therefore has to be set here.
  SetTimer(PNG9_TIMER_FOCUS_ROW, 100, nullptr);
  // Set after SetFocusedRow on purpose: the selection handler clears and reassigns
  // m_pFocusedRecord, so an earlier value could be lost.
  m_pFocusedRecord = row;
  m_pDesignReport->SetFocus();
  return row;
}

// Adds a row of type 1 that covers the whole group. A group rect of 10, 20, 300, 200 becomes the
// edges 10, 20, 310, 220, from which AddFileToList gets the width 300 and height 200 back.
CxUICtlDefRecord* D::AddGroupBgToList(const TCHAR* imageDir, int pkgNum, const ui_res_group_info_s* group,
                                      int ctrlNum) {
  if (!group) return GetCurRecord();
  // The model keeps x, y, width, height; the new-control step takes the four edges.
  const RECT rect{group->rect[0], group->rect[1], group->rect[0] + group->rect[2], group->rect[1] + group->rect[3]};
  return AddFileToList(imageDir, 1, pkgNum, group->scene_num, group->group_num, ctrlNum, rect, FALSE);
}

// Has the canvas copy an existing control into a group and adds a row for the copy. Unlike
// AddFileToList it returns null on failure. With populate off the row isn't visible yet, and the
// caller must call Populate after its last copy.
CxUICtlDefRecord* D::AddFileToListFromObj(ui_res_info_s* source, int pkgNum, int sceneNum, int groupNum,
                                          int ctrlNum, BOOL clear, BOOL populate) {
  if (!m_pImgView || !m_pDesignReport || !source) return nullptr;
  // Scene 3, group 12 is stored as 312. Group 100 of scene 3 would be stored as 400, which is
  // scene 4, group 0.
  if (groupNum < 0 || groupNum >= 100) {
    ::MessageBox(m_hWnd, StrFormatT(u"그룹 번호는 0 ~ 99 사이여야 합니다.\n-------\n그룹 번호 : %d", groupNum).c_str(),
                 u"ERROR", MB_OK | MB_ICONERROR);
    return nullptr;
  }
  (void)ctrlNum;  // the canvas hands out the copy's number
  // Drops the rows but leaves the canvas's controls alone, since the source is read after this and
  // may be one of them.
  if (clear) {
    m_pDesignReport->ResetContent(FALSE);
    m_pFocusedRecord = m_pLastRecord = nullptr;
  }
  ui_res_info_s* copy = m_pImgView->AddNewUICtrlFrom(source, pkgNum, sceneNum, groupNum, 0);
  if (!copy) return nullptr;
  CxUICtlDefRecord* row =
      CodeGenMakeUICtlDefRecord(copy, pkgNum, sceneNum, m_pImgView->GetGroupObj(pkgNum, sceneNum, groupNum));
  m_pDesignReport->AddRecord(row);
  if (populate) {
    m_pDesignReport->Populate();
    for (int i = 0; i < m_pDesignReport->GetRows()->GetCount(); ++i)
      if (CXTPReportRow* r = m_pDesignReport->GetRows()->GetAt(i); r->GetRecord() == row) {
        m_pDesignReport->SetFocusedRow(r);
        break;
      }
    m_pLastRecord = row;
    SetTimer(PNG9_TIMER_FOCUS_ROW, 100, nullptr);
    m_pDesignReport->SetFocus();
  }
  // Set even when populate is off, so after a run of copies the last one is the current record.
  m_pFocusedRecord = row;
  return row;
}

// Removes the rows whose control is in the list and cuts the links both ways, so it has to run
// while the controls are still allocated. It returns the number of rows removed. Rows are matched
// by comparing pointers.
int D::UnlinkReportRows(const std::vector<const ui_res_info_s*>& ctrls) {
  if (!m_pDesignReport || ctrls.empty()) return 0;
  CXTPReportRecords* records = m_pDesignReport->GetRecords();
  int removed = 0;
  // Runs from the end because each removal moves the later records down by one, and a forward loop
  // would skip the record after it.
  for (int i = records->GetCount() - 1; i >= 0; --i) {
    CxUICtlDefRecord* row = AsRow(records->GetAt(i));
    if (!row || std::find(ctrls.begin(), ctrls.end(), row->GetCtrl()) == ctrls.end()) continue;
    // The dialog's own pointers go before the record does, or they would name a row that the
    // report has let go.
    if (m_pFocusedRecord == row) m_pFocusedRecord = nullptr;
    if (m_pLastRecord == row) m_pLastRecord = nullptr;
    if (ui_res_info_s* c = row->GetCtrl()) c->report_record = nullptr;
    row->SetCtrl(nullptr);
    m_pDesignReport->RemoveRecordEx(row);
    ++removed;
  }
  // Populating once after the loop avoids rebuilding the visible rows for each removal.
  if (removed) m_pDesignReport->Populate();
  return removed;
}

// The background may be held in bg_ctrl without being in the group's list, so it is added to the
// search. If it is in both, the duplicate does no harm, because each row is tested once against
// the list. A group without a list gives 0.
int D::UnlinkReportRowsOfGroup(const ui_res_group_info_s* group) {
  if (!group || !group->ctrls) return 0;
  std::vector<const ui_res_info_s*> ctrls(group->ctrls->begin(), group->ctrls->end());
  if (group->bg_ctrl) ctrls.push_back(group->bg_ctrl);
  return UnlinkReportRows(ctrls);
}

// ---- option lists and the fields beside the report

const TCHAR* D::GetReportFieldText(int editId) const {
  // The result points into the dialog's own 50-character buffer and isn't a copy. The selection
  // handler relies on that and writes through it. An id outside the table gives null.
  for (int i = 0; i < 18; ++i)
    if (kReportFieldIds[i] == editId) return m_szReportFields[i];
  return nullptr;
}

// Copies all eighteen buffers to their boxes and skips a box that the dialog doesn't have.
// ShowPackageTextsWhole has to follow it, not precede it, or the shortened texts would overwrite
// the whole ones.
void D::ShowReportFields() {
  if (!m_hWnd) return;
  for (int i = 0; i < 18; ++i)
    if (HWND h = ::GetDlgItem(m_hWnd, kReportFieldIds[i])) ::SetWindowText(h, m_szReportFields[i]);
}

// Expects the dialog's full array of buffers. The scene and group slots, from kFScene on, are left
// as they are, and so is the script slot when withDbScript is off. A size of 800 by 480 is shown
// as "800 x 480".
static void FillPackageFields(TCHAR (*f)[50], const ui_res_info_list_pkg_s* pkg, BOOL withDbScript) {
  CopyField(f[kFCore], pkg->core_class);
  CopyField(f[kFResDir], pkg->res_dir);
  CopyField(f[kFModule], pkg->module_name);
  CopyField(f[kFScreen], StrFormatT(u"%d x %d", pkg->screen_size[0], pkg->screen_size[1]).c_str());
  CopyField(f[kFPackage], pkg->package_name);
  CopyField(f[kFApp], pkg->app_name);
  CopyField(f[kFModel], pkg->model_name);
  CopyField(f[kFLang], pkg->languages);
  CopyField(f[kFSheet], pkg->sheet_name);
  CopyField(f[kFClass], pkg->class_name);
  CopyField(f[kFBase], pkg->base_class);
  if (withDbScript) CopyField(f[kFDbScript], pkg->db_script);
}

// The package boxes show the package's texts whole (the buffers keep 49
// characters): the save reads the header back from these boxes, and a cut
// value would be written over the whole one. The DB script lives in its tab.
void D::ShowPackageTextsWhole(const ui_res_info_list_pkg_s* pkg, BOOL withDbScript) {
  if (!m_hWnd) return;
  // Pairs each box with the package member it shows, so the ids have to agree with
  // kReportFieldIds. The screen size isn't listed, because it is built from two numbers and has no
  // text in the package.
  const std::pair<int, TCHAR* ui_res_info_list_pkg_s::*> boxes[] = {
      {1173, &ui_res_info_list_pkg_s::core_class},   {818, &ui_res_info_list_pkg_s::res_dir},
      {820, &ui_res_info_list_pkg_s::module_name},   {638, &ui_res_info_list_pkg_s::package_name},
      {1070, &ui_res_info_list_pkg_s::app_name},     {553, &ui_res_info_list_pkg_s::model_name},
      {1132, &ui_res_info_list_pkg_s::languages},    {1052, &ui_res_info_list_pkg_s::sheet_name},
      {578, &ui_res_info_list_pkg_s::class_name},    {1139, &ui_res_info_list_pkg_s::base_class}};
  // Shorter texts fit the buffers and are already in their boxes, so they are left alone: one of
  // 48 characters is skipped, one of 60 is set again in full.
  if (pkg)
    for (const auto& [id, field] : boxes)
      if (const TCHAR* text = pkg->*field; text && tcslen(text) >= 49)
        if (HWND h = ::GetDlgItem(m_hWnd, id)) ::SetWindowText(h, text);
  // A package without a script puts an empty text here, so that the script of the package shown
  // before doesn't stay in the tab.
  if (pkg && withDbScript && m_pDbScriptEdit && m_pDbScriptEdit->m_hWnd)
    ::SetWindowText(m_pDbScriptEdit->m_hWnd, pkg->db_script ? pkg->db_script : u"");
}

// Rebuilds the choices of the scene and group columns from the package and, with fill set, the
// text boxes as well. A null package is allowed: it empties both lists and, with fill, the boxes.
void D::RefreshUICtrlGroups(ui_res_info_list_pkg_s* pkg, BOOL fill, BOOL populate) {
  // The former value is put back at the end, not FALSE, because this also runs inside the overload
  // below, which has already raised the guard.
  const BOOL guard = m_bRefreshGuard;
  m_bRefreshGuard = TRUE;
  CXTPReportRecordItemEditOptions* scenes = ColumnOptions(m_pDesignReport.get(), UICTL_COL_SCENE);
  CXTPReportRecordItemEditOptions* groups = ColumnOptions(m_pDesignReport.get(), UICTL_COL_GROUP);
  if (scenes) scenes->GetConstraints()->RemoveAll();
  if (groups) groups->GetConstraints()->RemoveAll();
  if (fill) {
    // Empties every buffer first, the scene and group ones included, since FillPackageFields
    // doesn't write those.
    for (auto& f : m_szReportFields) f[0] = 0;
    if (pkg) FillPackageFields(m_szReportFields, pkg, TRUE);
  }
  if (pkg && pkg->scenes)
    for (const auto& [sceneNum, scene] : *pkg->scenes) {
      // A scene without a name is left out of the list together with all its groups.
      if (!scene || !scene->name || !scene->name[0]) continue;
      if (scenes) scenes->AddConstraint(StrFormatT(u"%02d / %s", sceneNum, scene->name).c_str(), sceneNum);
      if (!scene->groups) continue;
      // Group 5 of scene 2 is shown as "05 / name" and carries the value 205, so equal group
      // numbers in different scenes stay apart in the one list.
      for (const auto& [groupNum, group] : *scene->groups)
        if (group && group->name && group->name[0] && groups)
          groups->AddConstraint(StrFormatT(u"%02d / %s", groupNum, group->name).c_str(),
                                static_cast<DWORD_PTR>(sceneNum * 100 + groupNum));
    }
  if (fill) {
    ShowReportFields();
    ShowPackageTextsWhole(pkg, TRUE);
  }
  if (populate && m_pDesignReport) m_pDesignReport->Populate();
  m_bRefreshGuard = guard;
}

// Works on the canvas's current package and always refills the text boxes. Without a canvas it
// passes null, which clears the lists and the boxes.
void D::RefreshUICtrlGroups(BOOL populate) {
  const BOOL guard = m_bRefreshGuard;
  m_bRefreshGuard = TRUE;
  RefreshUICtrlGroups(m_pImgView ? m_pImgView->GetCurPkg() : nullptr, TRUE, populate);
  m_bRefreshGuard = guard;
}

// Fills the type column's choices and refreshes the package boxes. The script is left out of the
// refresh, so text being edited in its tab isn't replaced.
void D::RefreshUICtrlTypes() {
  if (CXTPReportRecordItemEditOptions* types = ColumnOptions(m_pDesignReport.get(), UICTL_COL_TYPE)) {
    types->GetConstraints()->RemoveAll();
    for (const TypeEntry& t : kUICtrlTypes) types->AddConstraint(t.caption, static_cast<DWORD_PTR>(t.value));
  }
  if (const ui_res_info_list_pkg_s* pkg = m_pImgView ? m_pImgView->GetCurPkg() : nullptr) {
    FillPackageFields(m_szReportFields, pkg, FALSE);
    ShowReportFields();
    ShowPackageTextsWhole(pkg, FALSE);
  }
}

// Renames one choice in place, without rebuilding the lists. A negative groupNum means the scene
// itself. It returns 1 when an entry was renamed and -1 when there are no rows, the scene is below
// 1, the name is empty or no entry has the value.
int D::UpdateReportGroupClassName(int sceneNum, int groupNum, const TCHAR* /*oldName*/, const TCHAR* newName) {
  if (!m_pDesignReport || m_pDesignReport->GetRecords()->GetCount() == 0 || sceneNum < 1 || !newName || !newName[0])
    return -1;
  CXTPReportRecordItemEditOptions* options =
      ColumnOptions(m_pDesignReport.get(), groupNum < 0 ? UICTL_COL_SCENE : UICTL_COL_GROUP);
  if (!options) return -1;
  // The value has to be built the way RefreshUICtrlGroups builds it: group 4 of scene 3 is looked
  // up as 304 in the group column, and scene 3 itself as 3 in the scene column.
  const DWORD_PTR value = static_cast<DWORD_PTR>(groupNum < 0 ? sceneNum : sceneNum * 100 + groupNum);
  CXTPReportRecordItemConstraint* entry = options->FindConstraint(value);
  if (!entry) return -1;
  entry->m_strConstraint = StrFormatT(u"%02d / %s", groupNum < 0 ? sceneNum : groupNum, newName).c_str();
  m_pDesignReport->Populate();
  return 1;
}

// ---- grouping, widths, monitors

void D::EnableUICtrlGroupingOnOff(BOOL on) {
  // Stored before the report is tested, so a choice made early isn't lost: SetupDesignReport
  // applies the flag later.
  m_bUICtrlGrouping = on;
  if (!m_pDesignReport) return;
  CXTPReportColumns* columns = m_pDesignReport->GetColumns();
  // Cleared in both directions. Without this, switching grouping on twice would add the same
  // columns again.
  columns->GetGroupsOrder()->Clear();
  CXTPReportColumn* scene = columns->Find(UICTL_COL_SCENE);
  CXTPReportColumn* group = columns->Find(UICTL_COL_GROUP);
  // The order matters: scene is added first and becomes the outer level, with group inside it.
  // Grouped columns are hidden because the heading rows already show their values, and switching
  // off gives them a width and shows them again.
  for (CXTPReportColumn* c : {scene, group}) {
    if (!c) continue;
    if (on) {
      columns->GetGroupsOrder()->Add(c);
      c->SetVisible(FALSE);
    } else {
      c->SetWidth(40);
      c->SetVisible(TRUE);
    }
  }
  m_pDesignReport->Populate();
}

void D::OnUICtrlReportGrouping() { EnableUICtrlGroupingOnOff(!m_bUICtrlGrouping); }
void D::OnUpdateUICtrlReportGrouping(CCmdUI* ui) { ui->SetCheck(m_bUICtrlGrouping ? 1 : 0); }

void D::ResetUIDesignReportColumns() {
  if (m_pDesignReport)
    m_pDesignReport->ResetColumnWidthByText(m_bGridColumnExpand ? kWidthsExpanded : kWidthsNormal, 10, 70, 59, 0);
}

// Refills the monitor list and selects the monitor again. With keep set, the present choice is
// first read into m_nSelMonitor. Otherwise the stored number is used as it is.
void D::RefreshScreenList(BOOL keep) {
  HWND combo = m_hWnd ? ::GetDlgItem(m_hWnd, 1125) : nullptr;
  if (!combo) return;
  if (keep) {
    // CB_GETCURSEL gives a negative result when nothing is selected, and m_nSelMonitor then keeps
    // its former value.
    const LRESULT sel = ::SendMessage(combo, CB_GETCURSEL, 0, 0);
    if (sel >= 0) m_nSelMonitor = static_cast<int>(::SendMessage(combo, CB_GETITEMDATA, sel, 0));
  }
  FillScreenCombo();
  const int n = static_cast<int>(::SendMessage(combo, CB_GETCOUNT, 0, 0));
  // Matches on the item data, since a monitor can move to another position when the list is
  // refilled. If no entry has the number, the selection stays as FillScreenCombo left it.
  for (int i = 0; i < n; ++i)
    if (static_cast<int>(::SendMessage(combo, CB_GETITEMDATA, i, 0)) == m_nSelMonitor) {
      ::SendMessage(combo, CB_SETCURSEL, i, 0);
      break;
    }
}

// ---- controls from rows

void D::FreeRebuiltCtrls() {
  // The canvas may be holding a pointer to this very list, so it is detached before the controls
  // go. This happens even when the list is empty.
  if (m_pImgView && m_pImgView->GetCurCtrls() == &m_listRebuiltCtrls) m_pImgView->SetCurCtrls(nullptr);
  if (m_listRebuiltCtrls.empty()) return;
  // A control's report_record may name a row the report has already dropped: unlink from the rows' side.
  if (m_pDesignReport) {
    CXTPReportRecords* records = m_pDesignReport->GetRecords();
    for (int i = 0; i < records->GetCount(); ++i)
      if (CxUICtlDefRecord* row = AsRow(records->GetAt(i));
          row && std::find(m_listRebuiltCtrls.begin(), m_listRebuiltCtrls.end(), row->GetCtrl()) !=
                     m_listRebuiltCtrls.end())
        row->SetCtrl(nullptr);
  }
  // The canvas may have selected or hovered one of them: it forgets each as it is freed.
  if (m_pImgView) {
    // The loop ends because each turn takes the front entry out of the list, either here or in
    // RemoveUICtrlById. A null entry has no number to remove it by and is erased directly.
    while (!m_listRebuiltCtrls.empty()) {
      ui_res_info_s* c = m_listRebuiltCtrls.front();
      if (!c) {
        m_listRebuiltCtrls.erase(m_listRebuiltCtrls.begin());
        continue;
      }
      m_pImgView->RemoveUICtrlById(&m_listRebuiltCtrls, c->ctrl_num);
    }
    return;
  }
  // Without a canvas nothing else refers to these controls' selection, so they are freed one by
  // one and the list is emptied after that.
  for (ui_res_info_s* c : m_listRebuiltCtrls) GfxFreeUIResInfo(c);
  m_listRebuiltCtrls.clear();
}

// Builds one control for each row that has a title and is switched on, in the order the rows are
// shown, and hands the list to the canvas. The list stays the dialog's own and lives until the
// next FreeRebuiltCtrls.
void D::ReportDataToUICtrls() {
  if (!m_pImgView || !m_pDesignReport) return;
  // The controls are the flat writer's own copies: the layout model, its
  // controls and the rows on them stay as they are (freeing the model here
  // would leave the editor's current package, scene and group dangling).
  FreeRebuiltCtrls();
  ui_res_group_info_s* group = m_pImgView->GetCurGroupObj();
  CXTPReportRows* rows = m_pDesignReport->GetRows();
  // Collects the records in visible order, which can differ from the order of GetRecords once the
  // report is sorted or grouped. Heading rows drop out in AsRow.
  std::vector<CxUICtlDefRecord*> order;
  for (int i = 0; i < rows->GetCount(); ++i)
    if (CxUICtlDefRecord* row = AsRow(rows->GetAt(i)->GetRecord())) order.push_back(row);
  for (CxUICtlDefRecord* row : order) {
    const CString title = row->GetTextValue(UICTL_COL_TITLE);
    if (title.IsEmpty() || !row->GetCheckValue(UICTL_COL_ON)) continue;
    ui_res_info_s* c = GfxNewUIResInfo();
    c->ctrl_type = static_cast<int>(row->GetOptionsValue(UICTL_COL_TYPE));
    c->scale_percent = row->GetNumberValue(UICTL_COL_SCALE);
    // The cell texts are temporaries, so each is duplicated for the control, which keeps its
    // strings beyond this statement.
    c->var_name = tcsdup(row->GetTextValue(UICTL_COL_VAR).GetString());
    c->title = tcsdup(title.GetString());
    c->image_path = tcsdup(row->GetTextValue(UICTL_COL_FILE_NAME).GetString());
    c->comment = tcsdup(row->GetTextValue(UICTL_COL_COMMENT).GetString());
    c->params = tcsdup(row->GetTextValue(UICTL_COL_PARAMS).GetString());
    RECT r{};
    // Edges 10, 20, 110, 60 give the position 10, 20 and the size 100x40. If the cell can't be
    // read as a rectangle, the control keeps the position and size it was created with.
    if (row->GetPositionByRect(UICTL_COL_POS, &r)) {
      c->pos = {r.left, r.top};
      c->size = {r.right - r.left, r.bottom - r.top};
    }
    c->size_orig = c->size;
    c->pos_orig = c->pos;
    c->owner_group = group;
    // This link goes one way: the row still names the layout's control, which is why the rebuilt
    // copies can be freed without losing the row's real one.
    c->report_record = row;
    m_listRebuiltCtrls.push_back(c);
  }
  m_pImgView->SetCurCtrls(&m_listRebuiltCtrls);
}

// ---- set-up

void D::SetupDesignReport() {
  // Grouping is applied last because it sets the width and visibility of the scene and group
  // columns and then populates the report.
  RefreshUICtrlTypes();
  ResetUIDesignReportColumns();
  EnableUICtrlGroupingOnOff(m_bUICtrlGrouping);
}

void D::FocusLastAddedRow() {
  // A window timer keeps firing until it is stopped, and this step is wanted once, so it is
  // stopped before the early return below.
  KillTimer(PNG9_TIMER_FOCUS_ROW);
  if (!m_pDesignReport || !m_pLastRecord) return;
  for (int i = 0; i < m_pDesignReport->GetRows()->GetCount(); ++i)
    if (CXTPReportRow* r = m_pDesignReport->GetRows()->GetAt(i); r->GetRecord() == m_pLastRecord) {
      m_pDesignReport->SetFocusedRow(r);
      break;
    }
}

// Drops all rows and makes them again from the current package, scene by scene and group by group.
// Rows come from the groups' control lists, so a background that is held in bg_ctrl alone gets no
// row here.
void D::RebuildDesignReport() {
  if (!m_pDesignReport) return;
  m_pDesignReport->ResetContent(FALSE);
  m_pFocusedRecord = m_pLastRecord = nullptr;
  ui_res_info_list_pkg_s* pkg = m_pImgView ? m_pImgView->GetCurPkg() : nullptr;
  if (pkg && pkg->scenes)
    for (const auto& [sceneNum, scene] : *pkg->scenes) {
      if (!scene || !scene->groups) continue;
      for (const auto& [groupNum, group] : *scene->groups)
        if (group && group->ctrls)
          for (ui_res_info_s* c : *group->ctrls) AddUICtrlDataToReport(c, pkg->pkg_num, sceneNum, group);
    }
  // Populates the report once for all the rows added above. It runs without a package too, and
  // then clears the lists and the boxes.
  RefreshUICtrlGroups(pkg, TRUE, TRUE);
}

namespace {
// The command and its update handler share the id 591, so the check mark follows the state that
// the command toggles.
const D::CommandRoute kGroupingRoute(591, &D::OnUICtrlReportGrouping);
const D::UpdateRoute kGroupingUpdate(591, &D::OnUpdateUICtrlReportGrouping);
// The lambda runs during static initialisation, so the hooks are set before the dialog can call
// them. The constant exists to make that happen and its value isn't read.
const bool kHooked = [] {
  D::Hooks().setupDesignReport = &D::SetupDesignReport;
  D::Hooks().rebuildDesignReport = &D::RebuildDesignReport;
  D::Hooks().reportDataToUICtrls = &D::ReportDataToUICtrls;
  D::Hooks().focusLastAddedRow = &D::FocusLastAddedRow;
  D::Hooks().refreshGroupLists = &D::RefreshGroupListsAfterLoad;
  return true;
}();
}  // namespace

// Layout editing commands of the editor on controls: a new control from the
// selected row, removal of the selected rows' controls (and of a group's
// rows), copy and paste through the editor's own copy buffer, alignment and
// size matching, one-pixel moves and moving rows in the record list.
#include <algorithm>
#include <string>
#include <vector>

#include "my_report_ctrl.h"
#include "platform/base/format.h"
#include "platform/base/tchar.h"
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

// The cast yields null for a null record and for a record of another class, so callers can filter
// rows with a plain null test.
CxUICtlDefRecord* AsRow(CXTPReportRecord* record) { return dynamic_cast<CxUICtlDefRecord*>(record); }

int RowScene(CxUICtlDefRecord* row) { return static_cast<int>(row->GetOptionsValue(UICTL_COL_SCENE)); }

// Compares addresses and does not read through `c`, so it may be asked about a control that could
// already be freed. A null list or control gives false.
bool InList(const UICtrlList* list, const ui_res_info_s* c) {
  return list && c && std::find(list->begin(), list->end(), c) != list->end();
}

// The row with `record` among the report's rows (null when it is not shown).
CXTPReportRow* RowOf(CMyReportCtrl* report, CXTPReportRecord* record) {
  if (!report || !record) return nullptr;
  // Scans the rows the report shows at the moment. A record added since the last Populate() may
  // have no row yet, which is why the paste repopulates before it looks up its row.
  CXTPReportRows* rows = report->GetRows();
  for (int i = 0; i < rows->GetCount(); ++i)
    if (rows->GetAt(i)->GetRecord() == record) return rows->GetAt(i);
  return nullptr;
}

// The row's control when it is alive in the canvas: the linked one while its
// group holds it, else the one the row's numbers name (never a freed one).
ui_res_info_s* LiveCtrl(const D* dlg, CxUICtlDefRecord* row) {
  CxImageView* view = dlg->GetImageView();
  if (!row || !view) return nullptr;
  ui_res_info_s* linked = row->GetCtrl();
  const ui_res_group_info_s* group = view->GetGroupObj(row->GetPkgIdx(), RowScene(row), row->GetGroupIdx(), FALSE);
  // The linked pointer is accepted when its address is in the group's list or is the group's
  // background control; nothing is read through it before that. Otherwise the lookup by the row's
  // numbers decides, and callers handle a null result.
  if (group && linked && (InList(group->ctrls, linked) || group->bg_ctrl == linked)) return linked;
  return dlg->GetRowCtrl(row);
}

}  // namespace

void D::CopiedCtrlDeleter::operator()(ui_res_info_s* ctrl) const { GfxFreeUIResInfo(ctrl); }

// ---- selection

std::vector<CxUICtlDefRecord*> D::GetSelectedCtrlRows() const {
  // The result is a snapshot: removing rows later changes the report's selection, but not this
  // vector. Rows whose record is not a CxUICtlDefRecord are left out, and without a report the
  // vector is empty.
  std::vector<CxUICtlDefRecord*> out;
  if (!m_pDesignReport) return out;
  CXTPReportSelectedRows* selected = m_pDesignReport->GetSelectedRows();
  for (int i = 0; i < selected->GetCount(); ++i)
    if (CXTPReportRow* r = selected->GetAt(i))
      if (CxUICtlDefRecord* row = AsRow(r->GetRecord())) out.push_back(row);
  return out;
}

CxUICtlDefRecord* D::GetSelectedCtrlRow() const {
  const std::vector<CxUICtlDefRecord*> rows = GetSelectedCtrlRows();
  // With several rows selected the first one stands for all of them; with none the current record
  // is used, which may be null, so callers test the result.
  return rows.empty() ? GetCurRecord() : rows.front();
}

CxUICtlDefRecord* D::FindCtrlRow(const ui_res_info_s* ctrl) const {
  if (!ctrl || !m_pDesignReport) return nullptr;
  CXTPReportRecords* records = m_pDesignReport->GetRecords();
  for (int i = 0; i < records->GetCount(); ++i)
    if (CxUICtlDefRecord* row = AsRow(records->GetAt(i)); row && row->GetCtrl() == ctrl) return row;
  return nullptr;
}

// ---- adding a control

void D::OnCtrlAdd() {
  CxUICtlDefRecord* selected = GetSelectedCtrlRow();
  if (!selected || !m_pImgView) return;
  const int pkgNum = selected->GetPkgIdx(), sceneNum = RowScene(selected), groupNum = selected->GetGroupIdx();
  ui_res_group_info_s* group = m_pImgView->GetGroupObj(pkgNum, sceneNum, groupNum, FALSE);
  if (!group) return;
  // The cell holds percent and SetScaleFactor takes a factor: 150 becomes 1.5.
  const double scale = selected->GetNumberValue(UICTL_COL_SCALE) / 100.0;
  RECT position{};
  selected->GetPositionByRect(UICTL_COL_POS, &position);
  // The dialog and the canvas both remember a last number, and the larger one counts so that a
  // number already handed out is not used again. With 12 in the dialog and 15 in the canvas the
  // new control gets 16.
  const int ctrlNum = std::max(m_nLastCtrlNum, m_pImgView->GetLastCtrlId()) + 1;
  // The image folder: the background image path up to its first '/', else the group's lower-case name.
  std::u16string folder;
  if (group->bg_ctrl && group->bg_ctrl->image_path) {
    folder = group->bg_ctrl->image_path;
    // A background path "login/bg.png" gives the folder "login", and a path without '/' is kept
    // whole. A leading '/' leaves the folder empty, which brings in the group's name below.
    if (const size_t slash = folder.find(u'/'); slash != std::u16string::npos) folder.resize(slash);
  }
  if (folder.empty() && group->name_lower) folder = group->name_lower;
  const CRect tracker = m_pImgView->GetTrackerRect();
  // The canvas hands out its last number + 1: the new control takes ctrlNum.
  m_pImgView->SetLastCtrlId(ctrlNum - 1);
  CxUICtlDefRecord* before = GetCurRecord();
  CxUICtlDefRecord* row = AddFileToList(folder.c_str(), 12, pkgNum, sceneNum, groupNum, ctrlNum,
                                        RECT{tracker.left, tracker.top, tracker.right, tracker.bottom}, FALSE);
  if (!row || row == before || !row->GetCtrl()) return;
  ui_res_info_s* ctrl = row->GetCtrl();
  m_nLastCtrlNum = ctrlNum;
  m_pFocusedRecord = m_pLastRecord = row;
  m_pCurScene = m_pImgView->GetSceneObj(pkgNum, sceneNum);
  m_pCurGroup = group;
  m_pImgView->SetCurGroupObj(group);
  if (CXTPReportRow* r = RowOf(m_pDesignReport.get(), row)) m_pDesignReport->SetFocusedRow(r);
  m_pImgView->SetScaleFactor(scale, FALSE);
  m_pImgView->SetTrackerPos(ctrl, ctrl->title, position, FALSE);
  m_pImgView->SetOptimizedRect(nullptr, FALSE);
  SetModified(TRUE);
}

// ---- removing controls

int D::RemoveSelectedUICtrls(BOOL ask, BOOL reportErrors) {
  // Works on a copy of the selection because removing records changes it underneath the loop. The
  // return value is the number of rows that went, 0 when the user declines or nothing was
  // selected.
  const std::vector<CxUICtlDefRecord*> rows = GetSelectedCtrlRows();
  if (rows.empty()) {
    if (reportErrors)
      ::MessageBox(m_hWnd, u"선택된 컨트롤이 없습니다.", MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    m_pFocusedRecord = nullptr;
    m_nLastCtrlNum = 0;
    return 0;
  }
  if (ask && ::MessageBox(m_hWnd,
                          StrFormatT(u"선택된 %d개의 컨트롤을 삭제할까요?\n(Remove Selected Record?)",
                                     static_cast<int>(rows.size()))
                              .c_str(),
                          MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return 0;
  int removed = 0;
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    CxUICtlDefRecord* row = *it;
    // A row on the same control as one removed before has gone with it.
    if (m_pDesignReport->GetRecords()->IndexOf(row) < 0) {
      ++removed;
      continue;
    }
    ui_res_group_info_s* group =
        m_pImgView ? m_pImgView->GetGroupObj(row->GetPkgIdx(), RowScene(row), row->GetGroupIdx(), FALSE) : nullptr;
    if (!group) continue;
    ui_res_info_s* ctrl = row->GetCtrl();
    // The order matters: the list test shows the control is alive before its ctrl_num is read. The
    // lookup must then return this very control, because RemoveUICtrlById works by number and
    // could hit another control if two in the group shared one.
    if (InList(group->ctrls, ctrl) && CxUILayoutModel::FindUICtrlById(group->ctrls, ctrl->ctrl_num) == ctrl) {
      // Every row on the control goes (this one included) before the control is freed.
      UnlinkReportRows({ctrl});
      m_pImgView->RemoveUICtrlById(group->ctrls, ctrl->ctrl_num);
    } else {
      // The row's control is not the group's (maybe freed, so not touched): the row alone goes.
      if (ctrl && InList(group->ctrls, ctrl) && ctrl->report_record == row) ctrl->report_record = nullptr;
      if (m_pFocusedRecord == row) m_pFocusedRecord = nullptr;
      if (m_pLastRecord == row) m_pLastRecord = nullptr;
      m_pDesignReport->RemoveRecordEx(row);
    }
    ++removed;
  }
  m_pFocusedRecord = nullptr;
  if (removed == 0) {
    m_nLastCtrlNum = 0;
    return 0;
  }
  SetModified(TRUE);
  m_pDesignReport->Populate();
  // Other rows may still be selected after the removal; the first of them takes the focus and
  // m_pFocusedRecord follows it, otherwise that member stays null.
  CXTPReportSelectedRows* still = m_pDesignReport->GetSelectedRows();
  if (still->GetCount() > 0)
    if (CXTPReportRow* first = still->GetAt(0)) {
      m_pDesignReport->SetFocusedRow(first, TRUE);
      m_pFocusedRecord = first->GetRecord();
    }
  return removed;
}

// With fromCanvas the controls are removed together with their rows; without it the rows go and
// the controls stay in the group. Neither the modified flag nor Populate() is handled here, so
// that is the caller's part.
int D::RemoveUICtrlsByGroup(int pkgNum, int sceneNum, int groupNum, BOOL fromCanvas, BOOL ask) {
  if (!m_pDesignReport) return 0;
  CXTPReportRecords* records = m_pDesignReport->GetRecords();
  if (records->GetCount() == 0) return 0;
  if (ask && ::MessageBox(m_hWnd, StrFormatT(u"%d그룹의 컨트롤을 삭제할까요?\n(Remove Selected Record?)", groupNum).c_str(),
                          MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return 0;
  ui_res_group_info_s* group = m_pImgView ? m_pImgView->GetGroupObj(pkgNum, sceneNum, groupNum, FALSE) : nullptr;
  int removed = 0;
  // Runs backwards because removing a record shifts those behind it: with index 3 removed, the old
  // 4 becomes 3 and has been visited already.
  for (int i = records->GetCount() - 1; i >= 0; --i) {
    CxUICtlDefRecord* row = AsRow(records->GetAt(i));
    if (!row || row->GetPkgIdx() != pkgNum || RowScene(row) != sceneNum || row->GetGroupIdx() != groupNum) continue;
    ui_res_info_s* ctrl = row->GetCtrl();
    if (fromCanvas) {
      // Same guard as in RemoveSelectedUICtrls: the control must be in the list and be the one its
      // number resolves to. A row failing this is skipped and stays in the report.
      if (!group || !InList(group->ctrls, ctrl) || CxUILayoutModel::FindUICtrlById(group->ctrls, ctrl->ctrl_num) != ctrl)
        continue;
      m_pImgView->RemoveUICtrlById(group->ctrls, ctrl->ctrl_num);
    } else if (group && InList(group->ctrls, ctrl) && ctrl->report_record == row) {
      ctrl->report_record = nullptr;  // the control stays; its row goes
    }
    // The link is dropped before the record goes, as the control may have been freed just above.
    row->SetCtrl(nullptr);
    if (m_pFocusedRecord == row) m_pFocusedRecord = nullptr;
    if (m_pLastRecord == row) m_pLastRecord = nullptr;
    m_pDesignReport->RemoveRecordEx(row);
    ++removed;
  }
  return removed;
}

void D::OnCtrlRemove() { RemoveSelectedUICtrls(TRUE, TRUE); }
void D::OnRemoveSelectedCtrls() { RemoveSelectedUICtrls(TRUE, TRUE); }

// ---- copy and paste

int D::CopySelectedReportObjsToClipboard(BOOL showMessage) {
  m_listCopiedCtrls.clear();
  for (CxUICtlDefRecord* row : GetSelectedCtrlRows()) {
    const ui_res_info_s* ctrl = LiveCtrl(this, row);
    if (!ctrl) continue;
    // An owned copy: the control itself may be removed or reloaded before the paste.
    std::unique_ptr<ui_res_info_s, CopiedCtrlDeleter> copy(GfxNewUIResInfo());
    if (!copy || !CodeGenCopyUICtrl(ctrl, copy.get())) continue;
    // The copy belongs to no row and no group until it is pasted; the links of the source would
    // dangle once that row or group is gone.
    copy->report_record = nullptr;
    copy->owner_group = nullptr;
    m_listCopiedCtrls.push_back(std::move(copy));
  }
  const int count = static_cast<int>(m_listCopiedCtrls.size());
  if (showMessage) {
    const std::u16string text =
        count < 1 ? std::u16string(u"선택된 객체가 없어서, 클립보드에 복사하지 못했습니다")
                  : StrFormatT(u"%d개의 객체를 클립보드에 복사했습니다.\n\n이제 원하는 화면을 선택하신 후, \n마우스 "
                               u"우클릭 -> ●컨트롤 붙여넣기\n를 실행해 주세요",
                               count);
    ::MessageBox(m_hWnd, text.c_str(), MSGBOX_CAPTION_INFORMATION, MB_OK | MB_ICONINFORMATION);
  }
  return count;
}

void D::OnUICtrlCopy() { CopySelectedReportObjsToClipboard(TRUE); }
void D::CopySelectedCtrlsToClipboard() { CopySelectedReportObjsToClipboard(FALSE); }

void D::OnUICtrlPaste() {
  CxUICtlDefRecord* target = GetSelectedCtrlRow();
  const int count = static_cast<int>(m_listCopiedCtrls.size());
  if (!target || count == 0 || !m_pImgView) {
    ::MessageBox(m_hWnd,
                 StrFormatT(u"복사된 객체가 없거나, 선택된 화면이 없습니다.\n-------\n복사된 객체 : %d", count).c_str(),
                 MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return;
  }
  const ui_res_info_s* first = m_listCopiedCtrls.front().get();
  const std::u16string question =
      StrFormatT(u"복사된 객체 %d개를 붙여넣기 할까요?\n-----\n객체(%s/%s) 외", count,
                 first->caption ? first->caption : u"", first->var_name ? first->var_name : u"");
  if (::MessageBox(m_hWnd, question.c_str(), MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  const int pkgNum = target->GetPkgIdx(), sceneNum = RowScene(target), groupNum = target->GetGroupIdx();
  ui_res_group_info_s* group = m_pImgView->GetGroupObj(pkgNum, sceneNum, groupNum, FALSE);
  if (!group) return;
  const double scale = target->GetNumberValue(UICTL_COL_SCALE) / 100.0;
  RECT position{};
  target->GetPositionByRect(UICTL_COL_POS, &position);
  // Numbering goes on from the larger of the two last numbers. With 20 and two copies, the loop
  // sets the canvas to 20 and 21 in turn and the controls get 21 and 22; a copy that cannot be
  // added still uses up its number.
  int ctrlNum = std::max(m_nLastCtrlNum, m_pImgView->GetLastCtrlId());
  CxUICtlDefRecord* last = nullptr;
  for (const auto& copy : m_listCopiedCtrls) {
    ++ctrlNum;
    m_pImgView->SetLastCtrlId(ctrlNum - 1);
    last = AddFileToListFromObj(copy.get(), pkgNum, sceneNum, groupNum, ctrlNum, FALSE, FALSE);
    if (!last) continue;
    m_nLastCtrlNum = ctrlNum;
    m_pCurScene = m_pImgView->GetSceneObj(pkgNum, sceneNum);
    m_pCurGroup = group;
  }
  if (!last) return;
  SetModified(TRUE);
  m_pFocusedRecord = m_pLastRecord = last;
  m_bSheetChanged = TRUE;
  // Populate() must come before RowOf, since the new record gets its row there.
  m_pDesignReport->Populate();
  if (CXTPReportRow* r = RowOf(m_pDesignReport.get(), last)) {
    r->SetSelected(TRUE);
    m_pDesignReport->SetFocusedRow(r);
  }
  m_pImgView->SetScaleFactor(scale, FALSE);
  if (ui_res_info_s* c = last->GetCtrl()) m_pImgView->SetTrackerPos(c, c->title, position, FALSE);
  m_pImgView->SetOptimizedRect(nullptr, FALSE);
}

// ---- alignment and size matching

namespace {

// One alignment command: direction signs for the matcher (-1 left or up, 1 right or down, 0 axis
// not used), the caption put into the question and the matcher's mode.
struct MatchMode {
  UINT id;
  int horizontal;
  int vertical;
  const char16_t* caption;
  int mode;
};
// By the captions, mode 1 aligns edges, mode 2 is the directional variant and mode 3 equalises
// size. For size the sign just picks the axis: 1152 has horizontal 1 for width, 1153 vertical 1
// for height.
constexpr MatchMode kMatchModes[] = {
    {1148, -1, 0, u"X 왼쪽 정렬", 1},   {1149, 1, 0, u"X 오른쪽 정렬", 1},  {1150, 0, -1, u"Y 위쪽 정렬", 1},
    {1151, 0, 1, u"Y 아래쪽 정렬", 1},  {1152, 1, 0, u"폭 일치시키기", 3},  {1153, 0, 1, u"높이 일치시키기", 3},
    {1048, -1, 0, u"X 방향 왼쪽", 2},   {1049, 1, 0, u"X 방향 오른쪽", 2},  {1050, 0, -1, u"Y 방향 위로", 2},
    {1051, 0, 1, u"Y 방향 아래로", 2},
};

}  // namespace

// Returns the matcher's count, or 0 when nothing is selected or the user declines. The modified
// flag and the repopulation follow only a count of at least 1.
int D::DoReportUIRecordMatchPosition(int horizontal, int vertical, const TCHAR* caption, int mode) {
  std::vector<CxUICtlDefRecord*> rows = GetSelectedCtrlRows();
  if (rows.empty()) {
    ::MessageBox(m_hWnd, u"2개 이상 선택해 주세요. 적용된 것이 없습니다.", MSGBOX_CAPTION_ERROR,
                 MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return 0;
  }
  if (::MessageBox(m_hWnd,
                   StrFormatT(u"%d개를 %s으로 맞출까요?", static_cast<int>(rows.size()), caption ? caption : u"").c_str(),
                   MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return 0;
  // The matcher writes each row's linked control: a row is linked to its live
  // control first (or to none), never left on one that was freed.
  for (CxUICtlDefRecord* row : rows)
    if (ui_res_info_s* live = LiveCtrl(this, row); live != row->GetCtrl()) row->SetCtrl(live);
  const int changed = GfxReportUIRecordMatchPosition(&rows, horizontal, vertical, mode);
  if (changed < 1) {
    ::MessageBox(m_hWnd, u"적용된 것이 없습니다.", MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return changed;
  }
  SetModified(TRUE);
  ::MessageBox(m_hWnd, StrFormatT(u"%d개를 정렬했습니다", changed).c_str(), MSGBOX_CAPTION_INFORMATION,
               MB_OK | MB_ICONINFORMATION);
  m_pDesignReport->Populate();
  return changed;
}

void D::OnUICtrlMatch(UINT id) {
  for (const MatchMode& m : kMatchModes)
    if (m.id == id) {
      DoReportUIRecordMatchPosition(m.horizontal, m.vertical, m.caption, m.mode);
      return;
    }
}

void D::OnUICtrlAlign_X_Left() { OnUICtrlMatch(1148); }
void D::OnUICtrlAlign_X_Right() { OnUICtrlMatch(1149); }
void D::OnUICtrlAlign_Y_Top() { OnUICtrlMatch(1150); }
void D::OnUICtrlAlign_Y_Bottom() { OnUICtrlMatch(1151); }
void D::OnUICtrlMatchSameWidth() { OnUICtrlMatch(1152); }
void D::OnUICtrlMatchSameHeight() { OnUICtrlMatch(1153); }
void D::OnUICtrlMatchContinue_X_Left() { OnUICtrlMatch(1048); }
void D::OnUICtrlMatchContinue_X_Right() { OnUICtrlMatch(1049); }
void D::OnUICtrlMatchContinue_Y_Up() { OnUICtrlMatch(1050); }
void D::OnUICtrlMatchContinue_Y_Down() { OnUICtrlMatch(1051); }

// ---- moving controls and rows

void D::MoveUICtrls(int dx, int dy) {
  const std::vector<CxUICtlDefRecord*> rows = GetSelectedCtrlRows();
  if (rows.empty() || (dx == 0 && dy == 0)) return;
  for (CxUICtlDefRecord* row : rows) {
    ui_res_info_s* c = LiveCtrl(this, row);
    if (!c) continue;
    // Both positions and the rectangle move by the same amount, so the size stays: with dx = -1 an
    // x range of 10 to 50 becomes 9 to 49, still 40 wide.
    c->pos.x += dx;
    c->pos_2.x += dx;
    c->rect.left += dx;
    c->rect.right += dx;
    c->pos.y += dy;
    c->pos_2.y += dy;
    c->rect.top += dy;
    c->rect.bottom += dy;
    row->SetPosition(UICTL_COL_POS, c->pos.x, c->pos.y, c->size.cx, c->size.cy);
  }
  SetModified(TRUE);
  // Cell values changed but no record came or went, so a redraw is enough and Populate() is not
  // needed.
  if (m_pDesignReport) m_pDesignReport->RedrawControl();
  if (m_pImgView && m_pImgView->m_hWnd) m_pImgView->Invalidate(FALSE);
}

// Translates a button id into a step of one pixel; y grows downwards, so 611 (up) passes -1 and
// 607 (down) passes 1.
void D::OnUICtrlMoveByButton(UINT id) {
  switch (id) {
    case 608: MoveUICtrls(-1, 0); break;
    case 610: MoveUICtrls(1, 0); break;
    case 611: MoveUICtrls(0, -1); break;
    case 607: MoveUICtrls(0, 1); break;
    default: break;
  }
}

void D::OnUICtrlMoveLeft() { OnUICtrlMoveByButton(608); }
void D::OnUICtrlMoveRight() { OnUICtrlMoveByButton(610); }
void D::OnUICtrlMoveUp() { OnUICtrlMoveByButton(611); }
void D::OnUICtrlMoveDown() { OnUICtrlMoveByButton(607); }

int D::MoveRecordsUpOrDown(CMyReportCtrl* report, int direction) {
  if (!report) return 0;
  CXTPReportRecords* records = report->GetRecords();
  CXTPReportRecords moving(TRUE);
  int firstIndex = -1;
  CXTPReportSelectedRows* selected = report->GetSelectedRows();
  for (int i = 0; i < selected->GetCount(); ++i)
    if (CXTPReportRecord* r = selected->GetAt(i) ? selected->GetAt(i)->GetRecord() : nullptr) {
      const int index = records->IndexOf(r);
      if (index < 0) continue;
      // The first selected record still in the list fixes the place the moved records go to; for
      // index 4 the target below is 3 upwards and 6 downwards.
      if (firstIndex < 0) firstIndex = index;
      moving.Add(r);
    }
  if (firstIndex < 0) return 0;
  records->Move(direction < 0 ? firstIndex - 1 : firstIndex + 2, &moving);
  report->Populate();
  return 0;
}

// ---- routes and hooks

namespace {

// The route ids lead to handlers that pass their own constants on to kMatchModes or
// OnUICtrlMoveByButton. Changing an id here alone changes the command that triggers the handler,
// not what the handler does.
const D::CommandRoute kCtrlRoutes[] = {
    {313, &D::OnCtrlAdd},
    {652, &D::OnCtrlRemove},
    {1166, &D::OnUICtrlCopy},
    {1167, &D::OnUICtrlPaste},
    {1148, &D::OnUICtrlAlign_X_Left},
    {1149, &D::OnUICtrlAlign_X_Right},
    {1150, &D::OnUICtrlAlign_Y_Top},
    {1151, &D::OnUICtrlAlign_Y_Bottom},
    {1152, &D::OnUICtrlMatchSameWidth},
    {1153, &D::OnUICtrlMatchSameHeight},
    {1048, &D::OnUICtrlMatchContinue_X_Left},
    {1049, &D::OnUICtrlMatchContinue_X_Right},
    {1050, &D::OnUICtrlMatchContinue_Y_Up},
    {1051, &D::OnUICtrlMatchContinue_Y_Down},
    {608, &D::OnUICtrlMoveLeft},
    {610, &D::OnUICtrlMoveRight},
    {611, &D::OnUICtrlMoveUp},
    {607, &D::OnUICtrlMoveDown},
};

// The lambda runs while the program's static objects are initialised and enters two handlers into
// the dialog's hook table; the constant's value itself carries nothing.
const bool kHooked = [] {
  D::Hooks().removeSelectedCtrls = &D::OnRemoveSelectedCtrls;
  D::Hooks().copySelectedCtrls = &D::CopySelectedCtrlsToClipboard;
  return true;
}();

}  // namespace

// The schedule view: columns, demonstration tasks, commands, the chart's
// context menu, date-only cells, printing margins and the saved state.
#include "issue_gantt_view.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/kits/commandbars/toolbar.h"
#include "platform/sys/resources.h"
#include "platform/ui/menu.h"

namespace olvesk {
namespace {

using platform::ui::MenuItemTemplate;
using platform::ui::MenuTemplate;

// Menu 2166: over an empty place of the chart, and over a task.
const MenuItemTemplate kGanttMenuItems[] = {
    {MF_POPUP, 0, u"no item"},
    {MF_STRING, kGanttZoomInCmd, u"Zoom &In"},
    {MF_STRING, kGanttZoomOutCmd, u"Zoom &Out"},
    {MF_STRING, kGanttTodayCmd, u"Go to &Today"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_FILE_PRINT, u"&Print..."},
    {MF_STRING | MF_END, ID_FILE_PRINT_PREVIEW, u"Print Pre&view"},
    {MF_POPUP | MF_END, 0, u"an item"},
    {MF_STRING, kGanttLinkCmd, u"&Link Tasks"},
    {MF_STRING, kGanttUnlinkCmd, u"&Unlink Tasks"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, kGanttCompleteCmd, u"Mark &Completed"},
    {MF_STRING, kGanttDeleteCmd, u"&Delete"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, kGanttZoomInCmd, u"Zoom &In"},
    {MF_STRING, kGanttZoomOutCmd, u"Zoom &Out"},
    {MF_STRING | MF_END, kGanttTodayCmd, u"Go to &Today"},
};
// MF_END closes each level of the flat list: the first popup ends at Print Preview, the second at
// its own Go to Today. OnContextMenu picks a popup by position, so their order must stay.
const MenuTemplate kGanttMenu = {kGanttMenuItems, static_cast<UINT>(std::size(kGanttMenuItems))};
const platform::ResourceRegistration kGanttMenuResource(RT_MENU, MAKEINTRESOURCE(kGanttContextMenu), &kGanttMenu,
                                                        sizeof kGanttMenu);

// Dates are offsets, so the demonstration plan moves along with the current day.
struct DemoTask {
  BOOL group;
  int level;
  int start, finish;  // days after today's midnight
  int progress;       // percent
};
// Row order counts: LoadDemoTasks numbers the rows as it goes and adds them in this order, with
// the level giving the depth in the hierarchy.
const DemoTask kDemoTasks[] = {
    {TRUE, 0, 3, 4, 32},   {FALSE, 1, 5, 7, 10},  {TRUE, 0, 2, 10, 0},  {FALSE, 1, 2, 6, 70},
    {FALSE, 1, 8, 8, 0},   {FALSE, 1, 5, 9, 0},   {FALSE, 1, 4, 7, 40}, {TRUE, 1, 8, 10, 0},
    {FALSE, 2, 9, 10, 50}, {FALSE, 0, 1, 1, 100}, {FALSE, 0, 0, 5, 80},
};

COleDateTime DaysAfter(const COleDateTime& day, int days) { return day + COleDateTimeSpan(days, 0, 0, 0); }

}  // namespace

IMPLEMENT_DYNCREATE(CIssueGanttView, CBCGPGanttView)

CIssueGanttView::CIssueGanttView() = default;
CIssueGanttView::~CIssueGanttView() = default;

// Local time with the clock part removed, so that whole-day offsets fall on midnight.
COleDateTime CIssueGanttView::TodayMidnight() {
  const COleDateTime now = COleDateTime::GetCurrentTime();
  return COleDateTime(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
}

// Can run more than once, since OnCreate calls it directly besides any call by the framework. The
// flag makes sure that columns and tasks are added a single time.
void CIssueGanttView::OnInitialUpdate() {
  CBCGPGanttView::OnInitialUpdate();
  GetControl().SetScrollBarsStyle(CBCGPGanttControl::BCGP_SBSTYLE_VISUAL_MANAGER);
  if (m_bFirstUpdate) {
    m_bFirstUpdate = FALSE;
    // Columns come before tasks, so that the grid already has its layout when rows arrive.
    SetupGanttColumns();
    LoadDemoTasks();
  }
}

int CIssueGanttView::OnCreate(LPCREATESTRUCT cs) {
  if (CBCGPGanttView::OnCreate(cs) == -1) return -1;
  // Only after the base OnCreate has succeeded, because the setup works on the control.
  OnInitialUpdate();
  return 0;
}

void CIssueGanttView::SetupGanttColumns() {
  CBCGPGanttControl& gantt = GetControl();
  gantt.InsertColumn(0, u"해야할 일", 100, -1, TRUE);
  gantt.InsertColumn(1, u"시작일", 80, -1, TRUE);
  gantt.InsertColumn(2, u"종료일", 80, -1, TRUE);
  gantt.InsertColumn(3, u"진행률", 60, -1, TRUE);
  // These indexes are the insertion positions above; moving a column means changing its role index
  // too.
  gantt.SetNameColumnIndex(0);
  gantt.SetStartDateColumnIndex(1);
  gantt.SetFinishDateColumnIndex(2);
  gantt.SetProgressColumnIndex(3);
  // The saved state is loaded after the columns exist, so that it has something to apply to.
  gantt.LoadState(u"TODOLIST", 0);
}

// Ends a WM_SETREDRAW FALSE phase. Turning redraw on does not repaint by itself, hence the
// immediate RedrawWindow over the children too. Every path that switches painting off must get
// here, or the control stays frozen.
void CIssueGanttView::Redraw() {
  CBCGPGanttControl& gantt = GetControl();
  if (!gantt.GetSafeHwnd()) return;
  gantt.SendMessage(WM_SETREDRAW, TRUE);
  gantt.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void CIssueGanttView::LoadDemoTasks() {
  CBCGPGanttControl& gantt = GetControl();
  if (gantt.GetSafeHwnd()) gantt.SendMessage(WM_SETREDRAW, FALSE);
  const COleDateTime today = TodayMidnight();
  int number = 0;
  for (const DemoTask& task : kDemoTasks) {
    // Groups and tasks share one counter, so the names run Project #1, Task #2, Project #3, and
    // the last row is Task #11.
    ++number;
    auto* item = new CBCGPGanttItem;
    item->SetGroupItem(task.group);
    CString name;
    name.Format(task.group ? u"Project #%d" : u"Task #%d", number);
    item->SetName(name.GetString());
    item->SetHierarchyLevel(task.level);
    // The last row, 0 to 5, runs from today's midnight to midnight five days later.
    item->SetInterval(DaysAfter(today, task.start), DaysAfter(today, task.finish));
    item->SetProgress(task.progress / 100.0);
    // The chart takes over the item when it accepts it; a refused one is still ours to delete.
    if (!GetChart()->AddItem(item)) delete item;
  }
  // Reads the state that OnDestroy saves under the same name.
  gantt.LoadState(u"Demo", 0);
  Redraw();
}

// The single rule for availability: the toolbar update, the context menu and RunGanttCommand all
// ask here, so a greyed command cannot run by another route.
BOOL CIssueGanttView::IsGanttCommandEnabled(UINT id) {
  CBCGPGanttChart* chart = GetChart();
  const int selected = chart->GetSelectedItemsCount();
  switch (id) {
    case kGanttLinkCmd:
    case kGanttUnlinkCmd:
      // A link needs two ends, so one selected task is not enough.
      return selected > 1;
    case kGanttZoomInCmd:
    case kGanttZoomOutCmd:
      return chart->GetSafeHwnd() != nullptr;
    case 32852:
      return selected == 1;
    case kGanttDeleteCmd:
    case kGanttCompleteCmd:
      return selected > 0;
    default:
      // Ids without a rule count as enabled, which keeps the print entries of the context menu
      // usable.
      return TRUE;
  }
}

// The result tells whether the id belongs to this view, not whether anything was done. FALSE lets
// OnCommand pass the id on to the base class.
BOOL CIssueGanttView::RunGanttCommand(UINT id) {
  const bool known =
      id == kGanttLinkCmd || id == kGanttUnlinkCmd || id == kGanttZoomInCmd || id == kGanttZoomOutCmd ||
      id == kGanttDeleteCmd || id == kGanttTodayCmd || id == kGanttCompleteCmd ||
      std::find(std::begin(kGanttNoEffectCmds), std::end(kGanttNoEffectCmds), id) != std::end(kGanttNoEffectCmds);
  if (!known) return FALSE;
  // A disabled command is still consumed: Link Tasks with one task selected returns TRUE and
  // changes nothing.
  if (!IsGanttCommandEnabled(id)) return TRUE;
  CBCGPGanttChart* chart = GetChart();
  CBCGPGanttControl& gantt = GetControl();
  // A copy: removing items changes the chart's selection.
  const std::vector<CBCGPGanttItem*> selected = chart->GetSelectedItems();
  switch (id) {
    case kGanttLinkCmd:
      // Links fan out from the first selected task instead of forming a chain: with A, B and C
      // selected, A is linked to B and to C, but B not to C.
      for (size_t i = 1; i < selected.size(); ++i)
        chart->AddConnection(selected.front(), selected[i], BCGPGANTTLINK_FINISH_TO_START);
      break;
    case kGanttUnlinkCmd:
      // The direction of an existing link is not known here, so each pair is tried both ways;
      // three tasks make three pairs and six calls.
      for (size_t i = 0; i < selected.size(); ++i)
        for (size_t j = i + 1; j < selected.size(); ++j) {
          chart->RemoveConnection(selected[i], selected[j]);
          chart->RemoveConnection(selected[j], selected[i]);
        }
      break;
    case kGanttZoomInCmd:
      chart->IncreaseScale();
      break;
    case kGanttZoomOutCmd:
      chart->DecreaseScale();
      break;
    case kGanttDeleteCmd:
      // Painting is held back so that the chart is repainted once, by Redraw, and not after each
      // removal.
      if (gantt.GetSafeHwnd()) gantt.SendMessage(WM_SETREDRAW, FALSE);
      for (auto it = selected.rbegin(); it != selected.rend(); ++it) chart->RemoveItem(*it);
      Redraw();
      break;
    case kGanttTodayCmd:
      chart->GotoDateTime(TodayMidnight());
      break;
    case kGanttCompleteCmd:
      if (gantt.GetSafeHwnd()) gantt.SendMessage(WM_SETREDRAW, FALSE);
      for (CBCGPGanttItem* item : selected) item->SetCompleted();
      Redraw();
      break;
    default:
      break;  // the ids without effect
  }
  return TRUE;
}

void CIssueGanttView::OnUpdateGanttCommand(CCmdUI* cmd) {
  if (cmd) cmd->Enable(IsGanttCommandEnabled(cmd->m_nID));
}

// Own commands come first; whatever RunGanttCommand does not know, such as Print, goes to the base
// class.
BOOL CIssueGanttView::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == ID_FILE_PRINT_PREVIEW) {
    BCGPPrintPreview(this);
    return TRUE;
  }
  if (RunGanttCommand(id)) return TRUE;
  return CBCGPGanttView::OnCommand(wParam, lParam);
}

void CIssueGanttView::OnContextMenu(CWnd*, CPoint point) {
  CBCGPGanttChart* chart = GetChart();
  if (!chart->GetSafeHwnd()) return;
  CRect chartRect;
  chart->GetWindowRect(&chartRect);
  // The point is in screen coordinates, as is this rectangle. A click on another part of the view,
  // such as the grid, brings up no menu.
  if (!chartRect.PtInRect(point)) return;
  CPoint client = point;
  chart->ScreenToClient(&client);
  CBCGPGanttItem* item = chart->ItemFromPoint(client);
  CMenu menu;
  if (!menu.LoadMenu(kGanttContextMenu)) return;
  CMenu* popup = menu.GetSubMenu(item ? 1 : 0);
  if (!popup) return;
  for (UINT i = 0; i < popup->GetMenuItemCount(); ++i) {
    const UINT id = popup->GetMenuItemID(static_cast<int>(i));
    // A separator has id 0 and a submenu reports 0xFFFFFFFF; neither has a command to enable.
    if (id == 0 || id == 0xFFFFFFFF) continue;
    popup->EnableMenuItem(id, MF_BYCOMMAND | (IsGanttCommandEnabled(id) ? MF_ENABLED : MF_GRAYED));
  }
  // The choice comes back to this window as WM_COMMAND and so runs through OnCommand.
  popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

// Cells other than date cells fail the cast and are skipped. Each date cell gets its own value
// back with the date-only state, so the time of day is hidden but not cleared.
LRESULT CIssueGanttView::OnWriteItemDataToGrid(WPARAM, LPARAM lParam) {
  auto* row = reinterpret_cast<BCGP_GANTT_CONTROL_ROW*>(lParam);
  if (!row || !row->pGridRow) return 0;
  CBCGPGridRow* gridRow = row->pGridRow;
  for (int i = 0; i < gridRow->GetItemCount(); ++i) {
    if (auto* cell = dynamic_cast<CBCGPGridDateTimeItem*>(gridRow->GetItem(i)))
      cell->SetDateTime(cell->GetDateTime(), CBCGPDateTimeCtrl::DTM_DATE, TRUE);
  }
  return 0;
}

void CIssueGanttView::OnPrint(CDC* dc, CPrintInfo* info) {
  if (dc && info) {
    // Half an inch on each side, worked out per axis because printers may differ in the two: 600
    // dots per inch give 300.
    const int dx = dc->GetDeviceCaps(LOGPIXELSX) / 2, dy = dc->GetDeviceCaps(LOGPIXELSY) / 2;
    info->m_rectDraw.DeflateRect(dx, dy);
  }
  // The margins must be set first, since the base class draws into m_rectDraw.
  CBCGPGanttView::OnPrint(dc, info);
}

void CIssueGanttView::OnDestroy() {
  // Saved before the base handling, while the control still exists.
  GetControl().SaveState(u"Demo", 0);
  CBCGPGanttView::OnDestroy();
}

LRESULT CIssueGanttView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The message is answered here in full and does not reach the base class.
  if (message == BCGM_GANTT_CONTROL_WRITE_ITEM_DATA_TO_GRID) return OnWriteItemDataToGrid(wParam, lParam);
  return CBCGPGanttView::WindowProc(message, wParam, lParam);
}

}  // namespace olvesk

#pragma once
// The schedule page of the issue list view: a Gantt view with eleven fixed
// demonstration tasks dated from today, its commands (link, unlink, delete,
// complete, zoom, today, print), a context menu over the chart and the saved
// control state.
#include "base_views.h"
#include "platform/kits/gantt/gantt.h"

class CCmdUI;

namespace olvesk {

// Command ids of the schedule view.
inline constexpr UINT kGanttLinkCmd = 32844;
inline constexpr UINT kGanttUnlinkCmd = 32845;
inline constexpr UINT kGanttZoomInCmd = 32846;
inline constexpr UINT kGanttZoomOutCmd = 32848;
inline constexpr UINT kGanttDeleteCmd = 32853;
inline constexpr UINT kGanttTodayCmd = 32857;
inline constexpr UINT kGanttCompleteCmd = 32858;
// Ids the view answers without doing anything (kept for menus and toolbars
// that carry them).
inline constexpr UINT kGanttNoEffectCmds[] = {32850, 32851, 32852, 32855, 32859};
// The pop-up menu over the chart: sub-menu 0 with no item under the point,
// sub-menu 1 with an item.
inline constexpr UINT kGanttContextMenu = 2166;

class CIssueGanttView : public CBCGPGanttView {
  DECLARE_DYNCREATE(CIssueGanttView)

 public:
  CIssueGanttView();
  ~CIssueGanttView() override;

  BOOL m_bFirstUpdate = TRUE;
  CWnd* m_pOwnerWnd = nullptr;  // the issue list view that made it

  // Scroll-bar style 1; on the first call only, the columns and then the
  // demonstration tasks.
  void OnInitialUpdate() override;
  void OnDraw(CDC*) override {}
  // The four columns with their roles, then the state saved under "TODOLIST".
  virtual void SetupGanttColumns();
  // The eleven demonstration tasks from today's midnight, then the state
  // saved under "Demo".
  virtual void LoadDemoTasks();
  // Whether a command of the view may run now (its update rule).
  virtual BOOL IsGanttCommandEnabled(UINT id);
  // Runs a command of the view when it is enabled; FALSE for ids it does not
  // know.
  virtual BOOL RunGanttCommand(UINT id);
  // The update pass of a toolbar or menu that carries the view's commands.
  virtual void OnUpdateGanttCommand(CCmdUI* cmd);
  // The grid-write message: date cells show the date only. Answers 0.
  virtual LRESULT OnWriteItemDataToGrid(WPARAM wParam, LPARAM lParam);
  // A double click on a task opens nothing.
  BOOL OnChartDoubleClickItem(UINT, CBCGPGanttItem*) override { return TRUE; }
  // Menu 2166 at a screen point inside the chart; nothing elsewhere.
  void OnContextMenu(CWnd* wnd, CPoint point) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Today at midnight (local time).
  static COleDateTime TodayMidnight();

 protected:
  // An embedded view gets no initial update from its creator: it gives
  // itself one as soon as its control exists (a later one adds nothing).
  int OnCreate(LPCREATESTRUCT cs) override;
  BOOL OnPreparePrinting(CPrintInfo* info) override { return DoPreparePrinting(info); }
  // Half an inch of margin on every side of the page.
  void OnPrint(CDC* dc, CPrintInfo* info) override;
  void OnDestroy() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Redraw();
};

}  // namespace olvesk

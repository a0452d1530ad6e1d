#pragma once
// The tip of a Gantt chart that describes the task under the cursor: label
// "Milestone" or "Task", its name, a milestone's date, its progress, and an
// icon for milestones and completed items.
#include "platform/kits/gantt/gantt.h"

namespace olvesk {

class CGanttTooltipCtrl : public CBCGPToolTipCtrl {
  DECLARE_DYNCREATE(CGanttTooltipCtrl)

 public:
  CGanttTooltipCtrl();
  ~CGanttTooltipCtrl() override;  // destroys the icons that are set

  void SetDescription(const CString& description) override;
  CSize GetIconSize() override;
  CString GetLabel() override;
  BOOL OnDrawIcon(CDC* dc, CRect rect) override;
  // Remembers the item under the cursor, then the base handling.
  void OnShow(NMHDR* hdr, LRESULT* result) override;
  int OnCreate(LPCREATESTRUCT cs) override;

  // The remembered item while the chart's storage still holds it (it is
  // forgotten otherwise).
  const CBCGPGanttItem* GetItem();
  // Sets the three icons (the tip owns and destroys them).
  void SetIcons(HICON completed, HICON milestone, HICON completedMilestone);
  // Makes the tip's own three 32 x 32 icons: a tick on green, a diamond and
  // a diamond with a tick.
  void LoadDefaultIcons();

  CBCGPGanttChart* m_pChart = nullptr;
  const CBCGPGanttItem* m_pItem = nullptr;
  HICON m_hCompletedIcon = nullptr;
  HICON m_hMilestoneIcon = nullptr;
  HICON m_hCompletedMilestoneIcon = nullptr;
};

}  // namespace olvesk

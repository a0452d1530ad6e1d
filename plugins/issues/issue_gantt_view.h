#pragma once
// The schedule page of the issue list view: a Gantt view with eleven fixed
// demonstration tasks dated from today, its commands (link, unlink, delete,
// complete, zoom, today, print) and the saved control state.
#include "base_views.h"
#include "platform/kits/gantt/gantt.h"

namespace olvesk {

class CIssueGanttView : public CBCGPGanttView {
  DECLARE_DYNCREATE(CIssueGanttView)

 public:
  CIssueGanttView();
  ~CIssueGanttView() override;

  BOOL m_bFirstUpdate = TRUE;
  CWnd* m_pOwnerWnd = nullptr;  // the issue list view that made it
};

}  // namespace olvesk

#pragma once
// "Edit Task": the dialog (template 2000) that edits one Gantt item: name,
// start and end (date and time pickers), progress with a spin, description,
// bar and complete colours; Save and Close, Delete and Cancel.
#include <string>

#include "platform/kits/gantt/gantt.h"
#include "platform/ui/dialog.h"

namespace olvesk {

inline constexpr UINT kGanttDlgTemplate = 2000;
// "The finish must be later than the start."
inline constexpr UINT kGanttFinishBeforeStartText = 32860;

enum : UINT {
  IDC_GANTT_NAME = 3003,
  IDC_GANTT_PROGRESS = 3004,
  IDC_GANTT_PROGRESS_SPIN = 3005,
  IDC_GANTT_START_LABEL = 3006,
  IDC_GANTT_START_DATE = 3007,
  IDC_GANTT_START_TIME = 3008,
  IDC_GANTT_END_LABEL = 3009,
  IDC_GANTT_END_DATE = 3010,
  IDC_GANTT_END_TIME = 3011,
  IDC_GANTT_DESCRIPTION = 3012,
  IDC_GANTT_DELETE = 3013,
  IDC_GANTT_PROGRESS_LABEL = 3014,
  IDC_GANTT_BAR_COLOR = 3016,
  IDC_GANTT_COMPLETE_COLOR = 3017,
};

class CGanttDlg : public CDialog {
 public:
  // The item stays the caller's; the dialog writes it on Save and Close.
  CGanttDlg(CBCGPGanttItem& item, BOOL milestone, BOOL readOnly, CWnd* parent = nullptr);
  ~CGanttDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;
  // Delete: the deleted flag, then IDCANCEL.
  virtual void OnDelete();
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void DoDataExchange(CDataExchange* dx) override;

  CBCGPGanttItem& m_Item;
  BOOL m_bMilestone;
  BOOL m_bReadOnly;
  BOOL m_bDeleted = FALSE;  // IDCANCEL with this set: the user pressed Delete
  std::u16string m_strName;
  std::u16string m_strDescription;
  int m_nProgress = 0;        // whole percent
  BOOL m_bCompleted = FALSE;  // complete when the dialog was made

  CBCGPDateTimeCtrl m_wndStartDate, m_wndStartTime, m_wndEndDate, m_wndEndTime;
  CSpinButtonCtrl m_wndProgressSpin;
  CBCGPEdit m_wndDescription;
  CBCGPColorButton m_wndBarColor, m_wndCompleteColor;

 private:
  // The date of one picker with the hour and minute of the other.
  static COleDateTime Combine(const CBCGPDateTimeCtrl& date, const CBCGPDateTimeCtrl& time);
};

}  // namespace olvesk

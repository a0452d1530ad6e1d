#pragma once
// Gelphin's vacation view (module 3): a toolbar with date, year and selection
// controls over a grid page "Organization" and a chart page "Vacation Analyze
// by User". The view fetches no data of its own: it builds its controls, keeps
// two profile values, follows the host's language, company and branch, and
// answers the host's view requests.
//
// Profile (section "Settings"): "Vacation-TrackerPos" (the splitter position,
// -1 until the user drags the bar) and "Vacation-ShowOnlyDepth1" (kept, drives
// nothing here); read at creation with the fields' values as defaults, written
// when the window is destroyed, the position also at the end of every drag.
#include "base_views.h"
#include "login_info.h"
#include "my_grid_ctrl.h"
#include "platform/base/cstring.h"
#include "platform/kits/charts/chart.h"
#include "platform/kits/commandbars/splitter_tracker.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "vexa_result_pkt.h"

namespace gelphin {

// Resources and control ids of the view.
#define IDR_VACATION_TOOLBAR 4200
#define IDC_VACATION_LEFT_TAB 4215
#define IDC_VACATION_GRID 4216
#define IDC_VACATION_RIGHT_TAB 4217
#define IDC_VACATION_CHART 2011
#define IDC_VACATION_GRID_NOTIFY 2020  // the grid notifications the view ignores
#define IDC_VACATION_SPLIT_CURSOR 9970

// Toolbar commands.
#define ID_VACATION_CMD_542 542
#define ID_VACATION_SELECT_A 787  // selection box A
#define ID_VACATION_DATE_FROM 899
#define ID_VACATION_DATE_TO 434
#define ID_VACATION_CMD_481 481
#define ID_VACATION_SELECT_B 557  // selection box B
#define ID_VACATION_CMD_715 715
#define ID_VACATION_YEAR 283
#define ID_VACATION_CMD_597 597
#define ID_VACATION_CMD_670 670
#define ID_VACATION_CMD_572 572
#define ID_VACATION_CMD_451 451  // editors only; does nothing
#define ID_VACATION_SAVE 57603   // ID_FILE_SAVE: editors only; does nothing
#define ID_VACATION_COPY 57634   // ID_EDIT_COPY: does nothing
#define ID_VACATION_PRINT 57607  // ID_FILE_PRINT

// Host run commands (WM_VEXA_RUN_CMD's wParam) that show the waiting window.
#define VACATION_RUN_CMD_FETCH1 13
#define VACATION_RUN_CMD_FETCH2 46

// The view's profile section and entries.
#define VACATION_PROFILE_SECTION u"Settings"
#define VACATION_PROFILE_TRACKER_POS u"Vacation-TrackerPos"
#define VACATION_PROFILE_SHOW_ONLY_DEPTH1 u"Vacation-ShowOnlyDepth1"

class CVocationManageView : public CDbBaseNormalView {
  DECLARE_DYNCREATE(CVocationManageView)

 public:
  CVocationManageView();
  ~CVocationManageView() override;

  // ---- what the host asks of the view -----------------------------------------------------------
  int OnReportItemInPlaceButtonClicked(CMyReportCtrl* report, DWORD id, CXTPReportRow* row, int a,
                                       CXTPReportColumn* column, DWORD b, int c, CXTPReportRecord* record,
                                       CXTPReportRecordItem* item) override;
  int OnReportItemComboBoxClicked(CMyReportCtrl* report, DWORD id, CXTPReportRow* row, int a,
                                  CXTPReportColumn* column, DWORD b, int c, CXTPReportRecord* record,
                                  CXTPReportRecordItem* item) override;
  int OnReportRowSelChanged(CMyReportCtrl* report, DWORD id, CXTPReportRow* row, CXTPReportRecord* record) override;
  // The grid's columns re-titled and the chart's first title from "vacation.title" in `language` (below 1: the
  // view's current language). Answers 1.
  int RefreshUITextByLanguageId(int language) override;
  int _IsReportItemCellEditable(CMyReportCtrl* report, DWORD id, CXTPReportRow* row, int a, CXTPReportColumn* column,
                                CXTPReportRecord* record, CXTPReportRecordItem* item) override;  // 0: none
  // Stores the scene, redraws the grid and the view; answers 1.
  int RefreshWindow(int scene, int msgCode, SYSTEMTIME* start, SYSTEMTIME* end, LPCTSTR keyword, void* params,
                    TCHAR separator, BYTE paramType) override;
  int OnReceivedMsgFromManager(int msgType, UINT msg, WPARAM wParam, LPARAM lParam, void* notify) override;  // 0
  int OnReqSetZoom(int zoom) override;
  int OnReqGetZoom() override;

  // ---- window ------------------------------------------------------------------------------------
  void OnInitialUpdate() override;
  BOOL DestroyWindow() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  // ---- the view's controls and values (public for the host's tests) -------------------------------
  CXTPToolBar m_wndToolBar;
  CXTPTabControl m_wndLeftTab;     // holds the grid
  CMyGridCtrl m_wndGrid;
  CXTPTabControl m_wndRightTab;    // holds the chart
  CXTPChartControl m_wndChart;
  login_info_s* m_pLoginInfo = nullptr;  // from the shared record at the first initial update
  CXTPControlComboBox* m_pYearCombo = nullptr;  // null until the toolbar creates the controls
  CXTPControlComboBox* m_pSelectCombo1 = nullptr;
  CXTPControlComboBox* m_pSelectCombo2 = nullptr;
  // The date-from and date-to pickers are the view base's m_dtFilterStart and m_dtFilterEnd.
  int m_bShowOnlyDepth1 = 0;
  int m_nScene = 0;
  HCURSOR m_hSplitCursor = nullptr;
  // The view base's splitter, page and packet values that this view keeps.
  int m_nTrackerPos = -1;
  CRect m_rcTracker{0, 0, 0, 0};  // the splitter bar, set by RecalcLayout
  int m_nShownPage = 0;           // 1 once the initial update has shown the pages
  VexaResultPkt_s m_resultPkt{};
  int m_nZoom = 100;

  // Profile values: read with the fields as defaults; written back.
  void LoadSettings();
  void SaveSettings();
  // The splitter drag from a press at `point` (client coordinates): the tracker runs over the client area less
  // the toolbar's height, in screen coordinates; TRUE when it started.
  BOOL BeginSplitterDrag(CPoint point);
  // A completed drag: the new position, written to the profile at once; the grid and the view redrawn.
  void EndSplitterDrag(CRect tracker);
  void RedrawGrid();
  // The toolbar over the width, 42 pixels high; under it the left tab control, the 6-pixel splitter bar centred on
  // the splitter position (half the width while it is -1) and the right tab control.
  void RecalcLayout();
  int SplitterX() const;
  CXTPSplitterTracker m_tracker;
  CRect m_rcTrackArea{0, 0, 0, 0};  // the running drag's area (screen coordinates)

 protected:
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnDestroy() override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnDropFiles(HDROP drop) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  BOOL OnCreateControl(LPCREATECONTROLSTRUCT cs);
  // -1: the command has no update rule here; else enabled or not.
  int CommandEnabled(UINT id) const;
  void OnRunCommand(WPARAM command, LPARAM params);
  void OnStateChanged(WPARAM command, LPARAM value);
  void BuildGridColumns();
  void FillYearCombo();
};

}  // namespace gelphin

#pragma once
// Gelphin's attendance view (module 2): the clients and projects of the
// company on the left ("Organization" and "Lectures" pages), a month's
// attendance sheet of the selected client or project on the right
// ("Attendance"), a toolbar above and a splitter between the panes.
//
// The lists, their fetches, uploads and blank-row rule are those of
// CAttendanceLists (attend_fetch.h), which the view is: the view's report
// controls are its own members (m_wndClientReport, ... below, which hide the
// lists' pointers of the same names) and the lists' pointers are pointed at
// them when the view is constructed. The login record is the view base's and
// the lists' at once (both are set at the first initial update).
//
// Scenes (m_nScene, profile "lastScene"): 0 both panes with the splitter at
// m_nTrackerPos (negative: half the width), 1 the left pane alone, 2 neither,
// anything else the right pane alone. The panes start kAttendToolbarHeight
// pixels below the top, under the toolbar.
//
// Profile (the application's, section "Settings"): "TrackerPos",
// "ShowOnlyDepth1" and "lastScene", read at creation with the current values
// as defaults, written when the window goes; "TrackerPos" also at once after
// a splitter drag.
#include "attend_fetch.h"
#include "base_views.h"
#include "platform/kits/commandbars/splitter_tracker.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "platform/ui/imagelist.h"
#include "vexa_result_pkt.h"

class CXTPControlComboBox;
class CXTPReportSelectedRows;

namespace gelphin {

// Control ids and resources of the view.
inline constexpr UINT kAttendLeftTabId = 2611;
inline constexpr UINT kAttendRightTabId = 2612;
inline constexpr UINT kAttendClientReportId = 2005;
inline constexpr UINT kAttendProjectReportId = 2052;
inline constexpr UINT kAttendSheetReportId = 2608;
// The view's own toolbar: 3200 is the user view's, and both live in one
// plug-in, where one number names one resource.
inline constexpr UINT kAttendToolBarResource = 2501;
inline constexpr UINT kAttendImagesBitmap = 2006;
inline constexpr UINT kAttendContextMenu = 205;  // shared with the user view, which registers it
inline constexpr UINT kAttendSplitCursor = 9970;
inline constexpr int kAttendToolbarHeight = 42;
inline constexpr int kAttendSplitterWidth = 5;
inline constexpr DWORD kAttendToolBarStyle = 0x50402810;

// Toolbar controls the view makes when a toolbar carries them.
inline constexpr UINT kAttendYearComboId = 283;
inline constexpr UINT kAttendMonthComboId = 281;
inline constexpr UINT kAttendToolComboId = 787;
inline constexpr UINT kAttendDateToId = 434;
inline constexpr UINT kAttendDateFromId = 899;
// Execute notifications of the year and month pickers. The view's own
// toolbar (2501) carries the year and month combos as 283 and 281, whose
// execute notifications come under those ids: both pairs are pickers.
inline constexpr UINT kAttendYearPickerId = 557;
inline constexpr UINT kAttendMonthPickerId = 586;

// Commands.
inline constexpr UINT kAttendCmdDelete = 451;
inline constexpr UINT kAttendCmdSave = 57603;  // ID_FILE_SAVE
inline constexpr UINT kAttendCmdRefresh = 481;
inline constexpr UINT kAttendCmdCopy = 57634;  // ID_EDIT_COPY
inline constexpr UINT kAttendCmdExportPdf = 336;
inline constexpr UINT kAttendCmdAddClient = 3021;
inline constexpr UINT kAttendCmdAddAttend = 3022;
inline constexpr UINT kAttendCmdAddAttendToParent = 32775;
inline constexpr UINT kAttendCmdShowOnlyDepth1 = 2021;
inline constexpr UINT kAttendCmdNone1 = 3019;
inline constexpr UINT kAttendCmdNone2 = 3027;

// Host commands of WM_VEXA_RUN_CMD the view acts on.
inline constexpr int kAttendRunSave = 3;
inline constexpr int kAttendRunFetch = 13;
inline constexpr int kAttendRunFetch2 = 46;

// The window class name of the view.
inline constexpr char16_t kAttendViewClassName[] = u"AttendanceManageView";
inline constexpr char16_t kAttendSettingsSection[] = u"Settings";

class CAttendanceManageView : public CDbBaseNormalView, public CAttendanceLists {
  DECLARE_DYNCREATE(CAttendanceManageView)

 public:
  CAttendanceManageView();
  ~CAttendanceManageView() override;

  // Both bases carry the login record; the lists read the same one.
  using CAttendanceLists::m_pLoginInfo;

  // ---- creation, layout, painting (attend_view.cpp)
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnInitialUpdate() override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  // A running splitter drag's mouse and key messages: TRUE when the drag took the message.
  BOOL OnSplitterMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnDestroy() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The toolbar's request for a custom control; TRUE with cs->pControl set
  // for the five controls the view makes.
  BOOL OnCreateControl(LPCREATECONTROLSTRUCT cs);
  LRESULT OnCurWndInitialized(WPARAM wParam, LPARAM lParam);
  LRESULT OnCurWndRunCmd(WPARAM wParam, LPARAM lParam);
  void RecalcLayout();
  void LoadSettings();
  void SaveSettings();

  // ---- the host's requests
  int RefreshWindow(int scene, int msgCode, SYSTEMTIME* start, SYSTEMTIME* end, LPCTSTR keyword, void* params,
                    TCHAR separator, BYTE paramType) override;
  int OnReceivedMsgFromManager(int msgType, UINT msg, WPARAM wParam, LPARAM lParam, void* notify) override;
  int OnReqSetZoom(int zoom) override;
  int OnReqGetZoom() override;
  int OnReqShowWindow(int showMode, DWORD data, void* params, BYTE paramType) override;

  // The lists' editor test is the view base's (level above 3).
  BOOL IsUserLevelEditor() const override;

  // ---- commands (attend_view_commands.cpp)
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL PreTranslateMessage(MSG* msg) override;  // Enter stops here
  // The toolbar's update pass: TRUE when the view answered for the id.
  BOOL OnUpdateCommand(CCmdUI* cmd);
  void OnDeleteItems();
  void OnFileSave();
  void OnRefresh();
  void OnEditCopy();
  void OnExportPdf();
  void OnAddClient();
  void OnAddAttend();
  void OnAddAttendToParent();
  void OnShowOnlyDepth1();
  void OnUpdateEditorOnly(CCmdUI* cmd);  // 451, 57603
  void OnUpdateShowOnlyDepth1(CCmdUI* cmd);
  void OnYearSelected(NMHDR* hdr, LRESULT* result);
  void OnMonthSelected(NMHDR* hdr, LRESULT* result);

  // ---- list notifications (attend_view_commands.cpp); each sets *result
  void OnReportRequestEdit(NMHDR* hdr, LRESULT* result);  // client and attendance lists
  void OnClientChecked(NMHDR* hdr, LRESULT* result);
  void OnClientValueChanged(NMHDR* hdr, LRESULT* result);
  void OnClientInplaceButton(NMHDR* hdr, LRESULT* result);
  void OnClientSelChanged(NMHDR* hdr, LRESULT* result);
  void OnClientRClick(NMHDR* hdr, LRESULT* result);
  void OnProjectValueChanged(NMHDR* hdr, LRESULT* result);
  void OnProjectSelChanged(NMHDR* hdr, LRESULT* result);
  void OnAttendChecked(NMHDR* hdr, LRESULT* result);
  void OnAttendValueChanged(NMHDR* hdr, LRESULT* result);
  void OnAttendBeginDrag(NMHDR* hdr, LRESULT* result);
  void OnAttendDrop(NMHDR* hdr, LRESULT* result);

  // ---- shared by the handlers
  // Selected client rows with a record, without unsaved rows (cell 1 is 0)
  // and the user's own row when asked.
  int CountSelectedClients(BOOL skipUnsaved, BOOL skipOwn);
  // The attendance sheet from column 4 as an HTML table on the clipboard.
  int CopyAttendanceAsHtml(LPCTSTR path);
  int ShowContextMenu(CXTPReportRow* row, int subMenu, int x, int y);

  // ---- fields
  CXTPReportSelectedRows* m_pDragRows = nullptr;  // the client list's selection when a drag began
  CXTPToolBar m_wndToolBar;
  CXTPControlComboBox* m_pYearCombo = nullptr;  // 283
  CXTPControlComboBox* m_pToolCombo = nullptr;  // 787
  CXTPControlComboBox* m_pMonthCombo = nullptr;  // 281
  int m_bShowOnlyDepth1 = 0;
  int m_nCurClientIdx = 0;  // cell 1 of the selected client row; 0: none
  int m_nScene = 0;
  CXTPTabControl m_wndLeftTab;
  CXTPTabControl m_wndRightTab;
  CMyReportCtrl m_wndClientReport;   // 2005, page "Organization"
  CMyReportCtrl m_wndProjectReport;  // 2052, page "Lectures"
  CMyReportCtrl m_wndAttendReport;   // 2608, page "Attendance"
  CMyReportCtrl m_wndAttendReport2;  // never a window
  SYSTEMTIME m_stFrom{};
  SYSTEMTIME m_stTo{};
  CDateTimeCtrl m_wndDateFrom;  // 899
  CDateTimeCtrl m_wndDateTo;    // 434
  CImageList m_imageList;
  HCURSOR m_hSplitCursor = nullptr;

  // The splitter: position from the left edge (-1: half the width) and the bar.
  int m_nTrackerPos = -1;
  CRect m_rcSplitter;

 protected:
  int m_nZoom = 100;
  VexaResultPkt_s m_resultPkt{};
  // The splitter drag and the area its tracker runs in (screen coordinates).
  CXTPSplitterTracker m_tracker;
  CRect m_rcTrackArea;
};

}  // namespace gelphin

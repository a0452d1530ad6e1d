#pragma once
// Gelphin's user management view (module 1): under a toolbar, the company's
// organisation tree on the left (one tab page) and, on the right, a tab
// control with the employee, client, attendance and vacation lists; a
// vertical splitter bar between the two panes whose position is kept in the
// application profile.
//
// The view's code is spread over files by topic: construction, start-up,
// profile values and the host's requests (user_view.cpp), the layout, the
// splitter and the scenes (user_view_layout.cpp), the list fetches and the
// employee upload and deletion (user_view_fetch.cpp), and the commands,
// printing and list events (user_view_commands*.cpp).
#include <string>

#ifndef CURL_DISABLE_DEPRECATION
#define CURL_DISABLE_DEPRECATION
#endif
#include <curl/curl.h>

#include "base_views.h"
#include "login_info.h"
#include "my_report_ctrl.h"
#include "platform/base/oledatetime.h"
#include "platform/kits/commandbars/splitter_tracker.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "platform/ui/dc.h"
#include "platform/ui/menu.h"
#include "user_records.h"
#include "vexa_result_pkt.h"

struct app_run_setting_s;
struct NMHDR;
class CCmdUI;
class CXTPControlComboBox;
class CXTPControlEdit;

// Resources and controls of the view.
#define IDR_GELPHIN_TOOLBAR 3200
#define IDC_GELPHIN_TOOLBAR 0xE800
#define IDC_GELPHIN_LEFT_TAB 3216
#define IDC_GELPHIN_ORG_REPORT 3217
#define IDC_GELPHIN_RIGHT_TAB 3218
#define IDC_GELPHIN_USER_REPORT 3219
#define IDC_GELPHIN_ATTEND_REPORT 3220
#define IDC_GELPHIN_VACATION_REPORT 3221
#define IDC_GELPHIN_CLIENT_REPORT 3222
#define IDR_GELPHIN_POPUP_MENU 205
#define IDB_GELPHIN_TAB_IMAGES 2700
#define IDC_GELPHIN_SPLIT_CURSOR 9970

// Toolbar commands that have a control or a tooltip of their own.
#define ID_GELPHIN_START_DATE 899
#define ID_GELPHIN_END_DATE 434
#define ID_GELPHIN_FILTER 557
#define ID_GELPHIN_FILTER2 586
#define ID_GELPHIN_SEARCH_EDIT 597
#define ID_GELPHIN_TYPE 715
#define ID_GELPHIN_PAGE 787
#define ID_GELPHIN_MEMBER 958
#define ID_GELPHIN_REFRESH 481
#define ID_GELPHIN_ADD 542
#define ID_GELPHIN_SETTING 572
#define ID_GELPHIN_FIND 670
#define ID_GELPHIN_RUN_CMDS 866
#define ID_GELPHIN_SERVER_START 878
#define ID_GELPHIN_SMS 895

// Commands of the view (toolbar, host menus and accelerators).
#define ID_GELPHIN_DELETE_ITEMS 451
#define ID_GELPHIN_ADD_ORG_CHILD 543
#define ID_GELPHIN_EDIT_SELECTED 578
#define ID_GELPHIN_CHANGE_PASSWORD 10018
#define ID_GELPHIN_SEND_CHAT 293
#define ID_GELPHIN_HIDE_COLUMN 592
#define ID_GELPHIN_SHOW_ALL_COLUMNS 679
#define ID_GELPHIN_PRINT2 470
#define ID_GELPHIN_PREVIEW_ACTIVE 473
#define ID_GELPHIN_PRINT_ACTIVE 477

// Height of the toolbar row above the two panes.
#define GELPHIN_TOOLBAR_HEIGHT 42
// Profile sections.
#define GELPHIN_PROFILE_SECTION u"Settings\\GELPHIN"
#define GELPHIN_LAYOUT_SECTION u"Settings"
// The form of the "StartTime" and "EndTime" profile texts.
#define GELPHIN_PROFILE_TIME_FMT u"%d-%02d-%02d %02d:%02d:%02d"
// The list kind whose host-driven fetches always fill the employee list.
#define GELPHIN_LIST_KIND_EMPLOYEES 255

namespace gelphin {

class CGelphinView : public CDbBaseNormalView {
  DECLARE_DYNCREATE(CGelphinView)

 public:
  CGelphinView();
  ~CGelphinView() override;

  // ---- the view's own virtual operations ------------------------------------------------------
  // Writes "UserType", "StartTime" and "EndTime" to Settings\GELPHIN, frees
  // the result packet's buffers and destroys the window.
  BOOL DestroyWindow() override;
  // Window class "GelphinView" (CS_DBLCLKS, no icon, no background brush).
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void OnInitialUpdate() override;
  // Printing acts on m_pActiveReport (GetActiveReport chooses it when null).
  void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;  // user_view_commands*.cpp
  BOOL OnPreparePrinting(CPrintInfo* info) override;                // user_view_commands*.cpp
  void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;         // user_view_commands*.cpp
  void OnPrint(CDC* dc, CPrintInfo* info) override;                 // user_view_commands*.cpp
  void OnEndPrinting(CDC* dc, CPrintInfo* info) override;           // user_view_commands*.cpp

  // ---- the view-base part ---------------------------------------------------------------------
  // List events of the lists whose owner is the view (user_view_commands*.cpp).
  int OnReportItemInPlaceButtonClicked(CMyReportCtrl* report, DWORD id, CXTPReportRow* row, int a,
                                       CXTPReportColumn* column, DWORD b, int c, CXTPReportRecord* record,
                                       CXTPReportRecordItem* item) override;
  int OnReportItemComboBoxClicked(CMyReportCtrl* report, DWORD id, CXTPReportRow* row, int a,
                                  CXTPReportColumn* column, DWORD b, int c, CXTPReportRecord* record,
                                  CXTPReportRecordItem* item) override;
  int OnReportRowSelChanged(CMyReportCtrl* report, DWORD id, CXTPReportRow* row, CXTPReportRecord* record) override;
  void _OnNewDummyRecordAdded(UINT id, CXTPReportRecord* record, CXTPReportRecord* previous) override;
  void _OnNewItemValueAutoSearched(UINT id, CXTPReportRecord* record, int a, UINT b, LPCTSTR t1, LPCTSTR t2,
                                   LPCTSTR t3, LPCTSTR t4, LPCTSTR t5, LPCTSTR t6, LPCTSTR t7) override;
  int _IsReportItemCellEditable(CMyReportCtrl* report, DWORD id, CXTPReportRow* row, int a, CXTPReportColumn* column,
                                CXTPReportRecord* record, CXTPReportRecordItem* item) override;
  // Columns of the organisation, employee and client lists, the first tab
  // pages' captions, the member combo box and the tooltips in `language`; 0.
  int RefreshUITextByLanguageId(int language) override;
  // m_nScene = scene, the layout again, repainted; 1.
  int RefreshWindow(int scene, int msgCode, SYSTEMTIME* start, SYSTEMTIME* end, LPCTSTR keyword, void* params,
                    TCHAR separator, BYTE paramType) override;
  // Type 2 code 79: FetchAllFromServer with m_nListKind. Always 0.
  int OnReceivedMsgFromManager(int msgType, UINT msg, WPARAM wParam, LPARAM lParam, void* notify) override;
  int OnReqSetZoom(int zoom) override;
  int OnReqGetZoom() override;
  // Shown with the mode; mode 16 with a window moves the employee list into it. 1.
  int OnReqShowWindow(int showMode, DWORD data, void* params, BYTE paramType) override;

  // ---- window messages ------------------------------------------------------------------------
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  // A running splitter drag's mouse and key messages: TRUE when the drag took the message.
  BOOL OnSplitterMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnWindowPosChanged(WINDOWPOS* pos) override;
  void OnDestroy() override;
  // WM_XTP_CREATECONTROL: the toolbar's date pickers, combo boxes and search
  // edit; TRUE with the control stored in the request, FALSE for a plain button.
  BOOL OnCreateControl(XTP_CREATECONTROLSTRUCT* cs);
  LRESULT OnCurWndInitialized(WPARAM wParam, LPARAM lParam);  // WM_VEXA_INITIALIZED
  LRESULT OnCurWndRunCmd(WPARAM wParam, LPARAM lParam);       // WM_VEXA_RUN_CMD
  LRESULT OnCurWndStateChanged(WPARAM wParam, LPARAM lParam); // WM_VEXA_STATE_CHANGED
  // The command table and the list notifications (user_view_commands*.cpp).
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // WM_COPYDATA: a kind-43 packet's text in an information box; TRUE (user_view_commands*.cpp).
  BOOL OnCopyData(CWnd* from, COPYDATASTRUCT* data) override;
  // WM_XTP_UPDATECMDUI of the toolbar (user_view_commands*.cpp).
  void OnUpdateCommand(UINT id, CCmdUI* cmdUI);

  // ---- commands (user_view_commands*.cpp) ------------------------------------------------------
  void OnDeleteItems();            // 451
  void OnRefresh();                // 481
  void OnFileSave();               // 57603
  void OnEditCopy();               // 57634
  void OnAddMember();              // 542
  void OnAddOrgChild();            // 543
  void OnEditSelected();           // 578
  void OnEditOrgNode();
  // True for a logged-in manager; otherwise shows the access box.
  bool CanChangeOrgNodes();
  // True when the user may set the password of this employee row (the own row,
  // or any row from branch manager up); otherwise shows the access box.
  bool CanChangePasswordOf(CXTPReportRecord* record);
  void OnChangeSelectedPassword();
  void OnChangePassword();         // 10018
  void OnSendChat();               // 293
  void OnShowSettings();           // 572
  void OnHideColumn();             // 592
  void OnShowAllColumns();         // 679
  void OnFilePrint();              // 57607, 470, 57608
  void OnFilePrintPreview();       // 57609
  void OnPreviewActive();          // 473
  void OnPrintActive();            // 477
  void OnUserTypeSelected(NMHDR* nm, LRESULT* result);  // execute (100) of 958
  void OnSendTestSms(NMHDR* nm, LRESULT* result);       // execute (100) of 895
  // List notifications of the lists 3217 to 3221.
  void OnReportRClick(NMHDR* nm, LRESULT* result);             // NM_RCLICK
  void OnReportHeaderRClick(NMHDR* nm, LRESULT* result);       // XTP_NM_REPORT_HEADER_RCLICK
  void OnReportColumnWidthChanged(NMHDR* nm, LRESULT* result); // XTP_NM_REPORT_COLUMNWIDTHCHANGED
  // Selected employee rows whose member index (cell 1) is not 0.
  virtual int CountSelectedEmployees();
  // SaveReportToServer for the employee list; its result.
  virtual int SaveModifiedEmployees(DWORD company, int* added, int* updated);
  // The modified rows of list `listId` to the server; the number saved.
  virtual int SaveReportToServer(UINT listId, int nth, int a, int b, int c, int d);
  // Posts a new organisation node; the number of nodes added.
  virtual int AddOrgNodeToServer(CURL* curl, CMyReportCtrl* list, int a, int b, int c, CComOrgRptCtlRecord* record,
                                 int d, DWORD company, DWORD branch, int e, int f);

  // ---- operations other parts call ---------------------------------------------------------------
  // (virtual, as the view's other operations below: the class lives in the plug-in and its tests
  // reach it through this header and the vtable)
  // The organisation list when the last right click was in it (3217), else
  // the employee list; stored in m_pActiveReport.
  virtual CMyReportCtrl* GetActiveReport();
  virtual void RecalcLayout();
  // Hides the previous scene and shows `scene` with `mask` and `showCmd`
  // (ShowScenePanes); `placeWnd` places the view at 0, 0, 800 x 480.
  virtual void ShowScene(int scene, int prevScene, DWORD mask, int showCmd, BOOL placeWnd, CWnd* insertAfter,
                         BOOL force);
  // Scene 1 only: toolbar (0x01), left tab (0x10), right tab (0x20).
  virtual void ShowScenePanes(int scene, DWORD mask, int showCmd, DWORD enableBits, DWORD hideMask, BOOL redraw);
  virtual void SetToolbarTooltips(int language);
  virtual void LoadSettings();  // "TrackerPos", "ShowOnlyDepth1", "lastScene" of "Settings"
  virtual void SaveSettings();
  // The list on the selected page of the right tab control (0 employees, 1
  // clients, 2 attendance, 3 vacation); null when no page is selected.
  virtual CMyReportCtrl* GetSelectedTabReport();

  // ---- the server exchange (user_view_fetch.cpp) -----------------------------------------------
  // The organisation tree, then the employee rows; always the employee list
  // (`listKind` is carried for the callers). A null connection: one is made
  // for the call. 0.
  virtual int FetchAllFromServer(CURL* curl, DWORD company, DWORD branch, int userType, int listKind, int userIdx,
                                 LPCTSTR text, SYSTEMTIME* start, SYSTEMTIME* end, int flag);
  virtual void LoadDeptList(CURL* curl);
  // 1 when the reply was parsed, else 0.
  virtual int LoadEmployeeList(CURL* curl, CMyReportCtrl* target, int page, int count);
  // The new member index, 0 on any failure. `list` is not used.
  virtual int UploadEmployee(CURL* curl, CMyReportCtrl* list, const EmployeeFields& fields);
  // The selected employee rows deleted on the server (at the level adding
  // needs); the deleted count, both outputs written.
  virtual int DeleteEmployeesFromServer(int* deleted, int* failed);
  // The keyword's text in the view's language (english as the fallback).
  virtual std::u16string Keyword(LPCTSTR key, LPCTSTR english, LPCTSTR korean, int language = -1);

  // ---- data model -----------------------------------------------------------------------------
  login_info_s* m_pLoginInfo = nullptr;         // from the shared record at the first initial update
  app_run_setting_s* m_pAppSetting = nullptr;   // likewise
  CXTPToolBar m_wndToolBar;                     // resource 3200, id 0xE800
  CXTPTabControl m_wndLeftTab;                  // 3216, page "Organization"
  CMyReportCtrl m_wndOrgReport;                 // 3217, child of the left tab control
  CXTPTabControl m_wndRightTab;                 // 3218
  CMyReportCtrl m_wndUserReport;                // 3219
  CMyReportCtrl m_wndAttendReport;              // 3220
  CMyReportCtrl m_wndVacationReport;            // 3221
  CMyReportCtrl m_wndClientReport;              // 3222
  CMyReportCtrl* m_pActiveReport = nullptr;     // the list the print steps act on
  CAVLTree<CUserCntTree> m_userCntTree;         // filled and emptied within one organisation fetch
  int m_nUnorganizedCnt = 0;                    // the last organisation fetch's un-organised count
  CFont m_fonts[6];                             // 0 "Times New Roman", 1 "Arial", 2 a Vietnamese face
  CXTPControlComboBox* m_pMemberCombo = nullptr;  // 958
  CXTPControlComboBox* m_pPageCombo = nullptr;    // 787
  CXTPControlComboBox* m_pTypeCombo = nullptr;    // 715
  CXTPControlComboBox* m_pFilterCombo = nullptr;  // 557
  CXTPControlComboBox* m_pFilterCombo2 = nullptr; // 586
  CXTPControlEdit* m_pSearchEdit = nullptr;       // 597
  int m_bShowOnlyDepth1 = 0;                    // profile "ShowOnlyDepth1"
  int m_nListKind = 0;                          // 255: host-driven fetches fill the employee list
  int m_nScene = 0;                             // profile "lastScene"; 0 shows the splitter bar
  CMenu m_popup_menu;                           // menu resource 205
  HCURSOR m_hSplitCursor = nullptr;             // cursor 9970
  HBITMAP m_hToolbarImage = nullptr;            // "res\user\toolbar1_merged_images.n.png", held, not drawn
  BYTE m_bBusy = 0;                             // a list fetch runs
  BYTE m_nLevelMark = 0;                        // 3: at least a branch manager
  BYTE m_bColWidthChanged = 0;
  BYTE m_bFetched = 0;                          // the first fetch has been started
  int m_nRClickedCtrlID = 0;                    // the last right click in a list
  int m_nRClickedCol = -1;
  int m_nRClickedRow = -1;
  CXTPReportRecord* m_pRClickedRec = nullptr;
  CRect m_rcTracker;                            // the splitter bar

  // The view-base values this view keeps: the date filter, the user type
  // (1 user, 2 employee), the splitter position (-1 until the user drags the
  // bar), the language, the selected organisation units, the list fetch's
  // page and count, the result packet of the column texts, the left-pane
  // flag and the shown scene.
  COleDateTime m_tStartDate;
  COleDateTime m_tEndDate;
  int m_nUserType = 2;
  int m_nTrackerPos = -1;
  int m_nLanguageIdx = 0;
  int m_nSelectedBranchIdx = 0;
  int m_nSelectedDivIdx = 0;
  int m_nSelectedTeamIdx = 0;
  int m_nSelectedDeptIdx = 0;
  int m_nPageNum = 1;
  int m_nFetchCnt = 10;
  VexaResultPkt_s m_resultPkt{};
  BYTE m_bShowLeftPane = 1;
  int m_nCurScene = 0;
  DWORD m_dwSceneMask = 0;
  int m_nSceneShowCmd = 0;

 protected:
  // One of the five lists set up with the framework's report set-up and
  // its columns from column set `columnSet` of "gelphin" (steps 8 to 13).
  bool SetUpList(CMyReportCtrl& list, CWnd* parent, UINT id, int visible, int editable, int controlSwitch,
                 int gridStyle, int columnSet, LPCTSTR clipboardFormat);
  // Column set `columnSet` of "gelphin" in `language` into `list`.
  bool BuildColumns(CMyReportCtrl& list, int columnSet, int language, int build);
  void CreateTabControl(CXTPTabControl& tab, UINT id);
  void FillMemberCombo();

  int m_nZoom = 100;
  CXTPSplitterTracker m_tracker;  // the splitter drag
};

}  // namespace gelphin

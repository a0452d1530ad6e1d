#pragma once
// The framework's ready-made calendar module: a plug-in view on
// CDbBaseCalendarView that shows the calendar kit's control (day, work-week,
// week, month and timeline views under the control's caption bar with its
// timeline switch, time scales, the reminders window, the
// event dialogs with a delete confirmation, event tooltips and the Office
// 2007 drawing adjustments). It keeps no event data: the events live in the
// data provider the owner attaches (SetDataProvider), and the save commands
// (ID_FILE_SAVE, ID_FILE_SAVE_AS) and their command states call the
// provider's Save.
//
// Dynamically creatable (CreateObject), so a plug-in's view table can name it.
// The view and time-scale operations are not bound to commands: the owner
// calls them.
#include "base_views.h"
#include "brennic_api.h"
#include "platform/base/types.h"
#include "platform/kits/calendar/calendar.h"
#include "platform/kits/commandbars/toolbar.h"

struct search_condition_s;

#ifndef ID_FILE_SAVE
#define ID_FILE_SAVE 0xE103
#endif
#ifndef ID_FILE_SAVE_AS
#define ID_FILE_SAVE_AS 0xE104
#endif

// The control with the view's tooltip mode: 0 the control's own tips, 1 the
// view's event tips ("[ID = 0x%08X] (%s - %s) %s", tool id 333).
class BRENNIC_API CXTPCalendarControl_Custom : public CXTPCalendarControl {
 public:
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* ti) const override;
  int m_nToolTipMode = 0;
};

class BRENNIC_API CMyCalendarView : public CDbBaseCalendarView {
  DECLARE_DYNCREATE(CMyCalendarView)

 public:
  CMyCalendarView();
  ~CMyCalendarView() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;  // without WS_BORDER
  void OnInitialUpdate() override;
  void OnDraw(CDC* dc) override {}

  // ---- added operations, in this order
  // With a control and a provider: the control's provider, 1; else 0.
  virtual BOOL SetDataProvider(CXTPCalendarData* data, BOOL closeWhenDestroy);
  using CDbBaseCalendarView::Create;
  virtual BOOL Create(DWORD style, int x, int y, int width, int height, CWnd* parent, UINT id);
  // A window class with double-clicks and the arrow cursor, no title.
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  using CDbBaseCalendarView::DoThread_Proc;
  virtual int DoThread_Proc(LPCTSTR name, int n) { return 0; }
  // The control's paint theme (XTPCalendarTheme), redrawn whole.
  virtual void OnOfficeThemeChanged(int theme);

  // ---- host requests
  int RefreshWindow(int scene, int msgCode, SYSTEMTIME* start, SYSTEMTIME* end, LPCTSTR keyword, void* params,
                    TCHAR separator, BYTE paramType) override;
  int OnReceivedMsgFromManager(int msgType, UINT msg, WPARAM wParam, LPARAM lParam, void* notify) override;
  int OnReqSetZoom(int zoom) override;
  int OnReqGetZoom() override;
  // Mode 16 (full screen) with value 1 and a target window (params, a CWnd*):
  // the control moves into it; mode 16 otherwise: back into the view; other
  // modes show the view.
  int OnReqShowWindow(int showMode, DWORD data, void* params, BYTE paramType) override;

  // ---- views
  void SetView(XTPCalendarViewType type);
  void OnCalendarViewDay();
  void OnCalendarViewWorkWeek();
  void OnCalendarViewWeek();
  void OnCalendarViewMonth();
  void OnCalendarTimeline();
  void SwitchToTimeLineView(int scale);
  BOOL IsTimeLineViewWithScale(int scale);

  // ---- time scale
  void SetCalendarTimeScale(int minutes);
  void OnCalendarTimescale5() { SetCalendarTimeScale(5); }
  void OnCalendarTimescale6() { SetCalendarTimeScale(6); }
  void OnCalendarTimescale10() { SetCalendarTimeScale(10); }
  void OnCalendarTimescale15() { SetCalendarTimeScale(15); }
  void OnCalendarTimescale30() { SetCalendarTimeScale(30); }
  void OnCalendarTimescale60() { SetCalendarTimeScale(60); }
  void OnUpdateTimeScale();
  int GetTimeScale() const { return m_nTimeScale; }

  // ---- events
  void AddNewEvent(CPoint point);
  void OnAddNewEvent() { AddNewEvent(CPoint(0, 0)); }
  void AddNewTimeEvent(const XTP_CALENDAR_HITTESTINFO& hit);
  void SetCalendarToolTipMode(int mode);

  // ---- reminders
  void CreateRemindersWindow();
  void OnViewReminders();
  void OnUpdateViewReminders(CCmdUI* cmd);
  CXTPCalendarRemindersDialog* GetRemindersWindow() const { return m_pRemindersDlg; }

  // ---- command states
  void OnUpdateCalendarViewDay(CCmdUI* cmd);
  void OnUpdateCalendarViewWorkWeek(CCmdUI* cmd);
  void OnUpdateCalendarViewWeek(CCmdUI* cmd);
  void OnUpdateCalendarViewMonth(CCmdUI* cmd);
  void OnUpdateCalendarTimeline(CCmdUI* cmd);
  void OnUpdateCalendarTimescale5(CCmdUI* cmd) { OnUpdateCalendarTimescale(cmd, 5); }
  void OnUpdateCalendarTimescale6(CCmdUI* cmd) { OnUpdateCalendarTimescale(cmd, 6); }
  void OnUpdateCalendarTimescale10(CCmdUI* cmd) { OnUpdateCalendarTimescale(cmd, 10); }
  void OnUpdateCalendarTimescale15(CCmdUI* cmd) { OnUpdateCalendarTimescale(cmd, 15); }
  void OnUpdateCalendarTimescale30(CCmdUI* cmd) { OnUpdateCalendarTimescale(cmd, 30); }
  void OnUpdateCalendarTimescale60(CCmdUI* cmd) { OnUpdateCalendarTimescale(cmd, 60); }
  void OnUpdateCalendarTimescale(CCmdUI* cmd, int minutes);
  void OnUpdateFileSave(CCmdUI* cmd);
  void OnUpdateFileSaveAs(CCmdUI* cmd);

  // ---- no action
  void OnCalendarTimezone() {}
  void OnAdvancedOptions() {}
  void OnJust4Test() {}

  // ---- list operations: no data logic here
  int LoadList(DWORD company, DWORD branch, int value, LPCTSTR text, SYSTEMTIME* from, SYSTEMTIME* to, int n);
  int SaveList(DWORD company, int* count1, int* count2, int* count3, DWORD* code);
  int DeleteList(int* count1, int* count2);

  // ---- commands
  void OnFileSave();
  void OnFileSaveAs();
  void OnFilePrintPreview();
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  CXTPCalendarControl_Custom& GetCustomCtrl() { return m_wndCalendar; }
  CXTPCalendarController& GetController() { return m_controller; }

 protected:
  int OnCreate(LPCREATESTRUCT cs) override;
  // Notification handlers.
  void OnEvent_CalendarData(XTP_NOTIFY_CODE code, WPARAM wParam, LPARAM lParam);
  void OnEvent_Calendar(XTP_NOTIFY_CODE code, WPARAM wParam, LPARAM lParam);
  void OnEvent_IsEditActionDisabled(XTP_NOTIFY_CODE code, WPARAM wParam, LPARAM lParam);
  void OnEvent_BeforeEditAction(XTP_NOTIFY_CODE code, WPARAM wParam, LPARAM lParam);
  void OnEvent_PrePopulate(XTP_NOTIFY_CODE code, WPARAM wParam, LPARAM lParam);
  void OnBeforeDrawThemeObject(XTP_NOTIFY_CODE code, WPARAM wParam, LPARAM lParam);
  void OnEvent_GetItemText(XTP_NOTIFY_CODE code, WPARAM wParam, LPARAM lParam);
  LRESULT OnCurWndInitialized(WPARAM wParam, LPARAM lParam) { return 0; }
  LRESULT OnCompanyOrBranchChanged(WPARAM wParam, LPARAM lParam);

 private:
  // The provider's save, shared by both save commands and their states.
  BOOL SaveProvider();
  void EditEvent(const CXTPCalendarEventPtr& event);
  CXTPCalendarControl_Custom m_wndCalendar;
  CXTPCalendarController m_controller;
  CXTPNotifySink m_sink;
  CXTPCalendarRemindersDialog* m_pRemindersDlg = nullptr;
  int m_nTimeScale = -1;
};

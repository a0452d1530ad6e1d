#include "my_calendar_view.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "search_condition.h"
#include "vexa_codes.h"
#include "vexa_contract.h"
#include "platform/ui/gdi.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

IMPLEMENT_DYNCREATE(CMyCalendarView, CDbBaseCalendarView)

namespace {

constexpr int kToolId = 333;
constexpr int kZoomWord = 3;  // the view base's zoom (100 at start)

const char16_t kMarkupTemplate[] =
    u"<StackPanel Margin='2, 2, 2, 2' VerticalAlignment='Top'HorizontalAlignment='Center'><TextBlock "
    u"Padding='0,10,0,0' TextWrapping='Wrap'><Italic>Dynamically Customized "
    u"Subject:</Italic><Bold>/Calendar/Events/Event/Subject</Bold></TextBlock><TextBlock "
    u"Padding='0,10,0,0'>Dynamically Customized Body:</TextBlock><TextBlock Padding='10,10,0,0' "
    u"TextWrapping='Wrap'>/Calendar/Events/Event/Body</TextBlock><TextBlock Padding='10,10,0,0'> - "
    u"Regards</TextBlock></StackPanel>";

COleDateTime TimeOfDay(int hour, int minute, int second) { return COleDateTime(1899, 12, 30, hour, minute, second); }

// The bold, struck-out icon-title font of the marked events (made once per process).
HFONT MarkedEventFont() {
  static HFONT font = [] {
    LOGFONT lf{};
    if (!::SystemParametersInfo(SPI_GETICONTITLELOGFONT, sizeof lf, &lf, 0)) {
      lf = LOGFONT{};
      lf.lfHeight = -12;
    }
    lf.lfWeight = 700;
    lf.lfStrikeOut = 1;
    return ::CreateFontIndirect(&lf);
  }();
  return font;
}

}  // namespace

// ---- the control ---------------------------------------------------------------------------------

INT_PTR CXTPCalendarControl_Custom::OnToolHitTest(CPoint point, TOOLINFO* ti) const {
  if (m_nToolTipMode == 1 && GetActiveView()) {
    XTP_CALENDAR_HITTESTINFO hit;
    if (GetActiveView()->HitTest(point, &hit) && hit.pEvent) {
      CString text;
      text.Format(u"[ID = 0x%08X] (%s - %s) %s", static_cast<unsigned>(hit.pEvent->GetEventID()),
                  FormatEventTime(hit.pEvent->GetStartTime()).GetString(),
                  FormatEventTime(hit.pEvent->GetEndTime()).GetString(), hit.pEvent->GetSubject().GetString());
      if (ti) {
        ti->hwnd = m_hWnd;
        ti->uId = kToolId;
        auto* copy = static_cast<TCHAR*>(std::malloc((text.GetLength() + 1) * sizeof(TCHAR)));
        if (copy) {
          std::memcpy(copy, text.GetString(), (text.GetLength() + 1) * sizeof(TCHAR));
          ti->lpszText = copy;
        }
      }
      return kToolId;
    }
  }
  return CXTPCalendarControl::OnToolHitTest(point, ti);
}

// ---- construction --------------------------------------------------------------------------------

CMyCalendarView::CMyCalendarView() {
  SetCalendarCtrl(&m_wndCalendar, FALSE);
  m_wndCalendar.EnableToolTips(TRUE);
  CXTPNotifyConnection* c = m_wndCalendar.GetConnection();
  auto bind = [this](void (CMyCalendarView::*handler)(XTP_NOTIFY_CODE, WPARAM, LPARAM)) {
    return [this, handler](XTP_NOTIFY_CODE code, WPARAM w, LPARAM l) { (this->*handler)(code, w, l); };
  };
  for (XTP_NOTIFY_CODE code = XTP_NC_CALENDAREVENTWASADDED; code <= XTP_NC_CALENDARPATTERNWASCHANGED; ++code)
    m_sink.Advise(c, code, bind(&CMyCalendarView::OnEvent_CalendarData));
  for (XTP_NOTIFY_CODE code : {XTP_NC_CALENDARLBUTTONDOWN, XTP_NC_CALENDARLBUTTONDBLCLICK, XTP_NC_CALENDARKEYDOWN})
    m_sink.Advise(c, code, bind(&CMyCalendarView::OnEvent_Calendar));
  m_sink.Advise(c, XTP_NC_CALENDAR_IS_EVENT_EDIT_OPERATION_DISABLED, bind(&CMyCalendarView::OnEvent_IsEditActionDisabled));
  m_sink.Advise(c, XTP_NC_CALENDAR_BEFORE_EVENT_EDIT_OPERATION, bind(&CMyCalendarView::OnEvent_BeforeEditAction));
  m_sink.Advise(c, XTP_NC_CALENDAR_PREPOPULATE, bind(&CMyCalendarView::OnEvent_PrePopulate));
  m_sink.Advise(c, XTP_NC_CALENDAR_BEFORE_DRAW_THEMEOBJECT, bind(&CMyCalendarView::OnBeforeDrawThemeObject));
  m_sink.Advise(c, XTP_NC_CALENDAR_GETITEMTEXT, bind(&CMyCalendarView::OnEvent_GetItemText));

  CXTPCalendarDayView* day = m_wndCalendar.GetDayView();
  day->SetScaleMinTime(TimeOfDay(6, 0, 0));
  day->SetScaleMaxTime(TimeOfDay(23, 59, 59));
  m_wndCalendar.GetCalendarOptions()->dtWorkDayStartTime = TimeOfDay(6, 0, 0);
  m_wndCalendar.GetCalendarOptions()->dtWorkDayEndTime = TimeOfDay(23, 59, 59);
  m_wndCalendar.SetTimelineMode(FALSE);
}

CMyCalendarView::~CMyCalendarView() {
  if (m_pRemindersDlg) {
    m_pRemindersDlg->DestroyWindow();
    delete m_pRemindersDlg;
    m_pRemindersDlg = nullptr;
  }
  m_sink.UnadviseAll();
  m_controller.SetCalendar(nullptr);
  if (m_wndCalendar.GetSafeHwnd()) m_wndCalendar.DestroyWindow();
}

BOOL CMyCalendarView::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
  return CWnd::Create(cls, nullptr, style, rect, parent, id) ? TRUE : FALSE;
}

BOOL CMyCalendarView::Create(DWORD style, int x, int y, int width, int height, CWnd* parent, UINT id) {
  const CRect rect(x, y, x + width, y + height);
  return Create(style, rect, parent, id);
}

BOOL CMyCalendarView::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style &= ~static_cast<LONG>(WS_BORDER);
  return CDbBaseCalendarView::PreCreateWindow(cs);
}

int CMyCalendarView::OnCreate(LPCREATESTRUCT cs) {
  if (CDbBaseCalendarView::OnCreate(cs) == -1) return -1;
  m_wndCalendar.EnableToolTips(TRUE);
  CXTPCalendarOptions* options = m_wndCalendar.GetCalendarOptions();
  options->bMonthView_CompressWeekendDays = FALSE;
  options->nFirstDayOfTheWeek = 1;
  m_controller.SetCalendar(&m_wndCalendar);
  return 0;
}

void CMyCalendarView::OnInitialUpdate() {
  CDbBaseCalendarView::OnInitialUpdate();
  if (SharedWnds_s* shared = GetSharedWnds()) SetDatabasePtr(shared->m_db);
  m_nTimeScale = m_wndCalendar.GetCalendarOptions()->nDayView_ScaleInterval;
  OnCalendarViewWorkWeek();
  m_wndCalendar.GetDayView()->ScrollToWorkDayBegin();
  CreateRemindersWindow();
  m_wndCalendar.GetCaptionBar()->ShowTimelineButton(TRUE);
  m_wndCalendar.ShowCaptionBar(TRUE);
  for (CXTPCalendarView* v : {static_cast<CXTPCalendarView*>(m_wndCalendar.GetDayView()),
                              static_cast<CXTPCalendarView*>(m_wndCalendar.GetWeekView()),
                              static_cast<CXTPCalendarView*>(m_wndCalendar.GetMonthView())})
    v->SetDayHeaderFormat(u"MMMM d");
  m_wndCalendar.SetLongDayHeaderFormat(u"MMMM d");
  m_wndCalendar.SetSmallDayHeaderFormat(u"d");
  OnOfficeThemeChanged(xtpCalendarThemeOffice2007);
  OnCalendarViewMonth();
  m_dtPrintFrom = TimeOfDay(0, 0, 0);
  m_dtPrintTo = TimeOfDay(23, 59, 59);
}

BOOL CMyCalendarView::SetDataProvider(CXTPCalendarData* data, BOOL closeWhenDestroy) {
  if (!data) return FALSE;
  m_wndCalendar.SetDataProvider(data, closeWhenDestroy);
  return TRUE;
}

void CMyCalendarView::OnOfficeThemeChanged(int theme) {
  CXTPCalendarControl::CUpdateContext update(&m_wndCalendar, xtpCalendarUpdateAll);
  m_wndCalendar.SetPaintTheme(static_cast<XTPCalendarTheme>(theme));
}

// ---- host requests ---------------------------------------------------------------------------------

int CMyCalendarView::RefreshWindow(int, int, SYSTEMTIME*, SYSTEMTIME*, LPCTSTR, void*, TCHAR, BYTE) {
  if (m_wndCalendar.GetSafeHwnd()) m_wndCalendar.Invalidate(TRUE);
  return 1;
}

int CMyCalendarView::OnReceivedMsgFromManager(int, UINT, WPARAM, LPARAM, void*) { return 0; }

int CMyCalendarView::OnReqSetZoom(int zoom) {
  m_nViewWords3[kZoomWord] = zoom;
  return zoom;
}

int CMyCalendarView::OnReqGetZoom() { return m_nViewWords3[kZoomWord]; }

int CMyCalendarView::OnReqShowWindow(int showMode, DWORD data, void* params, BYTE) {
  if (showMode != VEXA_SHOW_FULL_SCREEN) {
    if (GetSafeHwnd()) {
      UpdateWindow();
      ShowWindow(showMode);
    }
    return 1;
  }
  if (!m_wndCalendar.GetSafeHwnd()) return 1;
  auto* target = static_cast<CWnd*>(params);
  if (data == 1 && target && target->GetSafeHwnd()) {
    CRect screen;
    target->GetWindowRect(&screen);
    ::SetParent(m_wndCalendar.GetSafeHwnd(), target->GetSafeHwnd());
    CRect local = screen;
    target->ScreenToClient(&local);
    m_wndCalendar.MoveWindow(&local);
  } else if (GetSafeHwnd()) {
    ::SetParent(m_wndCalendar.GetSafeHwnd(), GetSafeHwnd());
    CRect client;
    GetClientRect(&client);
    m_wndCalendar.MoveWindow(&client);
  }
  return 1;
}

// ---- views -------------------------------------------------------------------------------------------

void CMyCalendarView::SetView(XTPCalendarViewType type) { m_wndCalendar.SwitchActiveView(type); }

namespace {

XTPCalendarViewType ActiveType(const CXTPCalendarControl& c) {
  return c.GetActiveView() ? c.GetActiveView()->GetViewType() : xtpCalendarDayView;
}

}  // namespace

void CMyCalendarView::OnCalendarViewDay() {
  m_wndCalendar.SetTimelineScale(xtpTSPID_Day);
  if (m_wndCalendar.IsTimelineMode()) {
    SwitchToTimeLineView(xtpTSPID_Day);
  } else if (ActiveType(m_wndCalendar) != xtpCalendarDayView) {
    SetView(xtpCalendarDayView);
    OnUpdateTimeScale();
  }
}

void CMyCalendarView::OnCalendarViewWorkWeek() {
  m_wndCalendar.SetTimelineScale(xtpTSPID_Week);
  if (m_wndCalendar.IsTimelineMode()) {
    SwitchToTimeLineView(xtpTSPID_WorkWeek);
  } else if (ActiveType(m_wndCalendar) != xtpCalendarWorkWeekView) {
    SetView(xtpCalendarWorkWeekView);
    OnUpdateTimeScale();
  }
}

void CMyCalendarView::OnCalendarViewWeek() {
  m_wndCalendar.SetTimelineScale(xtpTSPID_Week);
  if (m_wndCalendar.IsTimelineMode()) SwitchToTimeLineView(xtpTSPID_Week);
  else if (ActiveType(m_wndCalendar) != xtpCalendarWeekView) SetView(xtpCalendarWeekView);
}

void CMyCalendarView::OnCalendarViewMonth() {
  m_wndCalendar.SetTimelineScale(xtpTSPID_Month);
  if (m_wndCalendar.IsTimelineMode()) {
    m_wndCalendar.GetCalendarOptions()->nWorkWeekMask = 127;
    SwitchToTimeLineView(xtpTSPID_Month);
  } else if (ActiveType(m_wndCalendar) != xtpCalendarMonthView) {
    SetView(xtpCalendarMonthView);
  }
}

void CMyCalendarView::OnCalendarTimeline() { m_wndCalendar.OnCalendarTimeline(); }

void CMyCalendarView::SwitchToTimeLineView(int scale) {
  m_wndCalendar.SetTimelineMode(TRUE);
  m_wndCalendar.SetTimelineScale(scale);
  SetView(xtpCalendarTimeLineView);
  if (auto* timeline = dynamic_cast<CXTPCalendarTimeLineView*>(m_wndCalendar.GetActiveView())) {
    timeline->SetStartViewDate(COleDateTime::GetCurrentTime());
    timeline->SetTimeScaleID(scale);
  }
}

BOOL CMyCalendarView::IsTimeLineViewWithScale(int scale) {
  auto* timeline = dynamic_cast<CXTPCalendarTimeLineView*>(m_wndCalendar.GetActiveView());
  return timeline && timeline->GetTimeScaleID() == scale ? TRUE : FALSE;
}

// ---- time scale ----------------------------------------------------------------------------------------

void CMyCalendarView::SetCalendarTimeScale(int minutes) {
  m_nTimeScale = minutes;
  OnUpdateTimeScale();
}

void CMyCalendarView::OnUpdateTimeScale() {
  if (m_nTimeScale <= 0) return;
  if (auto* day = dynamic_cast<CXTPCalendarDayView*>(m_wndCalendar.GetActiveView())) {
    day->SetScaleInterval(COleDateTimeSpan(0, m_nTimeScale / 60, m_nTimeScale % 60, 0));
  } else {
    m_wndCalendar.GetCalendarOptions()->nDayView_ScaleInterval = m_nTimeScale;
    m_wndCalendar.OnOptionsChanged();
  }
}

void CMyCalendarView::OnUpdateCalendarTimescale(CCmdUI* cmd, int minutes) {
  if (!cmd) return;
  auto* day = dynamic_cast<CXTPCalendarDayView*>(m_wndCalendar.GetActiveView());
  cmd->Enable(day != nullptr);
  if (!day) {
    cmd->SetCheck(0);
    return;
  }
  // The interval to the nearest half second, in whole minutes.
  const double seconds = std::floor(day->GetScaleInterval().GetTotalSeconds() * 2 + 0.5) / 2;
  cmd->SetCheck(static_cast<int>(seconds / 60) == minutes ? 1 : 0);
}

// ---- command states ------------------------------------------------------------------------------------

void CMyCalendarView::OnUpdateCalendarViewDay(CCmdUI* cmd) {
  if (cmd) cmd->SetCheck(ActiveType(m_wndCalendar) == xtpCalendarDayView || IsTimeLineViewWithScale(xtpTSPID_Day));
}
void CMyCalendarView::OnUpdateCalendarViewWorkWeek(CCmdUI* cmd) {
  if (cmd)
    cmd->SetCheck(ActiveType(m_wndCalendar) == xtpCalendarWorkWeekView || IsTimeLineViewWithScale(xtpTSPID_WorkWeek));
}
void CMyCalendarView::OnUpdateCalendarViewWeek(CCmdUI* cmd) {
  if (cmd) cmd->SetCheck(ActiveType(m_wndCalendar) == xtpCalendarWeekView || IsTimeLineViewWithScale(xtpTSPID_Week));
}
void CMyCalendarView::OnUpdateCalendarViewMonth(CCmdUI* cmd) {
  if (cmd) cmd->SetCheck(ActiveType(m_wndCalendar) == xtpCalendarMonthView || IsTimeLineViewWithScale(xtpTSPID_Month));
}
void CMyCalendarView::OnUpdateCalendarTimeline(CCmdUI* cmd) {
  if (cmd) cmd->SetCheck(m_wndCalendar.IsTimelineMode() ? 1 : 0);
}
void CMyCalendarView::OnUpdateViewReminders(CCmdUI* cmd) {
  if (cmd) cmd->Enable(m_wndCalendar.IsRemindersEnabled());
}

BOOL CMyCalendarView::SaveProvider() {
  CXTPCalendarData* data = m_wndCalendar.GetDataProvider();
  return data && data->Save() ? TRUE : FALSE;
}

void CMyCalendarView::OnUpdateFileSave(CCmdUI* cmd) {
  if (cmd) cmd->Enable(SaveProvider());
}
void CMyCalendarView::OnUpdateFileSaveAs(CCmdUI* cmd) {
  if (cmd) cmd->Enable(SaveProvider());
}
void CMyCalendarView::OnFileSave() { SaveProvider(); }
void CMyCalendarView::OnFileSaveAs() { SaveProvider(); }

// ---- events ----------------------------------------------------------------------------------------------

void CMyCalendarView::AddNewEvent(CPoint) {
  CXTPCalendarEventPropertiesDlg dialog(&m_wndCalendar, TRUE, this, nullptr, COleDateTime::GetCurrentTime());
  if (dialog.DoModal() != IDOK) return;
  CXTPCalendarEventPtr added = dialog.GetEditingEvent();
  if (!added || added->GetEventID() == 0 || !m_wndCalendar.GetDataProvider()) return;
  CXTPCalendarEventPtr event = m_wndCalendar.GetDataProvider()->GetEvent(added->GetEventID());
  CXTPCalendarView* view = m_wndCalendar.GetActiveView();
  if (event && view && view->GetViewType() == xtpCalendarMonthView && !view->GetDiscreteSelection().empty()) {
    for (const COleDateTime& day : view->GetDiscreteSelection())
      ::MessageBox(GetSafeHwnd(), day.Format(u"%Y-%m-%d").GetString(), u"", MB_OK);
  }
}

void CMyCalendarView::AddNewTimeEvent(const XTP_CALENDAR_HITTESTINFO& hit) {
  CXTPCalendarEventPropertiesDlg dialog(&m_wndCalendar, TRUE, this, nullptr, hit.dt);
  if (dialog.DoModal() != IDOK) return;
  CXTPCalendarEventPtr added = dialog.GetEditingEvent();
  if (added && added->GetEventID() != 0 && m_wndCalendar.GetDataProvider())
    m_wndCalendar.GetDataProvider()->GetEvent(added->GetEventID());
}

void CMyCalendarView::EditEvent(const CXTPCalendarEventPtr& event) {
  CXTPCalendarEventPropertiesDlg dialog(&m_wndCalendar, FALSE, this, event);
  dialog.DoModal();
}

void CMyCalendarView::SetCalendarToolTipMode(int mode) {
  m_wndCalendar.m_nToolTipMode = mode;
  m_wndCalendar.EnableToolTips(mode == 0 ? TRUE : FALSE);
}

// ---- reminders -------------------------------------------------------------------------------------------

void CMyCalendarView::CreateRemindersWindow() {
  if (!m_pRemindersDlg) {
    m_pRemindersDlg = new CXTPCalendarRemindersDialog(&m_wndCalendar);
    if (m_pRemindersDlg->Create(nullptr)) m_pRemindersDlg->CenterWindow();
  } else if (!m_pRemindersDlg->GetSafeHwnd()) {
    if (m_pRemindersDlg->Create(nullptr)) m_pRemindersDlg->CenterWindow();
  }
}

void CMyCalendarView::OnViewReminders() {
  CreateRemindersWindow();
  if (m_pRemindersDlg && m_pRemindersDlg->GetSafeHwnd()) {
    m_pRemindersDlg->UpdateReminders();
    m_pRemindersDlg->ShowWindow(SW_SHOW);
  }
}

// ---- notifications ---------------------------------------------------------------------------------------

void CMyCalendarView::OnEvent_CalendarData(XTP_NOTIFY_CODE code, WPARAM wParam, LPARAM lParam) {
  // The changed event (or pattern) is looked at, nothing is changed.
  if (code <= XTP_NC_CALENDAREVENTWASCHANGED && lParam) {
    const auto* event = reinterpret_cast<const CXTPCalendarEvent*>(lParam);
    (void)event->GetEventID();
  }
}

void CMyCalendarView::OnEvent_Calendar(XTP_NOTIFY_CODE code, WPARAM wParam, LPARAM) {
  CXTPCalendarView* view = m_wndCalendar.GetActiveView();
  if (!view) return;
  if (code == XTP_NC_CALENDARKEYDOWN) {
    if (wParam != VK_RETURN || view->IsEditingSubject() || view->IsEditOperationMode()) return;
    if (!view->GetSelectedEvents().empty()) EditEvent(view->GetSelectedEvents().front());
    else AddNewEvent(CPoint(0, 0));
  } else if (code == XTP_NC_CALENDARLBUTTONDBLCLICK) {
    const CPoint point(static_cast<short>(LOWORD(wParam)), static_cast<short>(HIWORD(wParam)));
    XTP_CALENDAR_HITTESTINFO hit;
    if (!view->HitTest(point, &hit)) return;
    if (hit.pEvent) EditEvent(hit.pEvent);
    else if (hit.uHitCode & (xtpCalendarHitTestDayArea | xtpCalendarHitTestDayViewCell)) AddNewEvent(point);
  }
}

void CMyCalendarView::OnEvent_IsEditActionDisabled(XTP_NOTIFY_CODE, WPARAM, LPARAM) {}

void CMyCalendarView::OnEvent_BeforeEditAction(XTP_NOTIFY_CODE, WPARAM wParam, LPARAM lParam) {
  auto* params = reinterpret_cast<XTP_EVENT_EDIT_OPERATION_PARAMS*>(wParam);
  auto* cancel = reinterpret_cast<BOOL*>(lParam);
  if (!params || !cancel || *cancel || params->eOperation != xtpCalendarEO_DeleteEvent || params->events.empty())
    return;
  const CXTPCalendarEventPtr& event = params->events.front();
  if (!event || event->GetRecurrenceState() != xtpCalendarRecurrenceNotRecurring) return;
  CString question;
  question.Format(u"Would you like to delete event: \"%s\" ?", event->GetSubject().GetString());
  if (AfxMessageBox(question.GetString(), MB_YESNO) == IDNO) *cancel = TRUE;
}

void CMyCalendarView::OnEvent_PrePopulate(XTP_NOTIFY_CODE, WPARAM wParam, LPARAM) {
  if (!dynamic_cast<CXTPCalendarThemeOffice2007*>(m_wndCalendar.GetTheme())) return;
  auto* events = reinterpret_cast<CXTPCalendarEvents*>(wParam);
  if (!events) return;
  for (const CXTPCalendarEventPtr& event : *events) {
    if (!event) continue;
    CXTPCalendarCustomIcons* icons = event->GetCustomIcons();
    const struct {
      int icon;
      BOOL on;
    } marks[] = {{XTP_CALENDAR_ICON_REMINDER, event->IsReminder()},
                 {XTP_CALENDAR_ICON_PRIVATE, event->IsPrivate()},
                 {XTP_CALENDAR_ICON_MEETING, event->IsMeeting()}};
    for (const auto& m : marks) {
      if (m.on) icons->AddIfNeed(m.icon);
      else icons->RemoveID(m.icon);
    }
  }
}

void CMyCalendarView::OnBeforeDrawThemeObject(XTP_NOTIFY_CODE, WPARAM wParam, LPARAM lParam) {
  if (!dynamic_cast<CXTPCalendarThemeOffice2007*>(m_wndCalendar.GetTheme()) || !lParam) return;
  HFONT font = MarkedEventFont();
  if (wParam == xtpCalendarBeforeDraw_DayViewEvent) {
    auto* part = reinterpret_cast<XTP_CALENDAR_THEME_EVENT_PART*>(lParam);
    if (part->pEvent && part->pEvent->GetSubject().GetLength() > 0 && part->pEvent->GetSubject()[0] == u'*' && font) {
      part->hFontSubject = font;
      part->hFontLocation = font;
      part->hFontBody = font;
      part->hFontTime = font;
    }
  } else if (wParam == xtpCalendarBeforeDraw_MonthViewDay) {
    auto* part = reinterpret_cast<XTP_CALENDAR_THEME_DAY_PART*>(lParam);
    if (part->dtDay.GetStatus() == COleDateTime::valid && part->dtDay.GetDayOfWeek() == 3) {  // Tuesday
      part->clrBackground = 0x8080C4;
      part->clrBorder = 0x8080E6;
      part->clrHeaderBackground = 0xE4E480;
    }
  }
}

void CMyCalendarView::OnEvent_GetItemText(XTP_NOTIFY_CODE, WPARAM wParam, LPARAM) {
  auto* params = reinterpret_cast<XTP_CALENDAR_GETITEMTEXT_PARAMS*>(wParam);
  if (!params || !params->pstrText) return;
  if (params->nItem == xtpCalendarItemText_EventMarkupTemplate) {
    *params->pstrText = kMarkupTemplate;
  } else if (params->nItem == xtpCalendarItemText_EventSubject) {
    std::u16string text(params->pstrText->GetString(), params->pstrText->GetLength());
    *params->pstrText = CString(std::u16string(text.rbegin(), text.rend()).c_str());
  }
}

// ---- list operations -----------------------------------------------------------------------------------

int CMyCalendarView::LoadList(DWORD, DWORD, int, LPCTSTR, SYSTEMTIME*, SYSTEMTIME*, int) { return 0; }

int CMyCalendarView::SaveList(DWORD, int* count1, int* count2, int* count3, DWORD*) {
  if (IsUserLevelEditor(FALSE)) ReConnectUserDbOnTimeCheck(0);
  for (int* out : {count1, count2, count3})
    if (out) *out = 0;
  return 0;
}

int CMyCalendarView::DeleteList(int* count1, int* count2) {
  if (IsUserLevelEditor(FALSE)) ReConnectUserDbOnTimeCheck(0);
  for (int* out : {count1, count2})
    if (out) *out = 0;
  return 0;
}

// ---- commands and messages -------------------------------------------------------------------------------

void CMyCalendarView::OnFilePrintPreview() {
  if (CPrintPreviewWnd::Open(this)) return;
  TCHAR text[256] = {};
  AfxLoadString(AFX_IDP_COMMAND_FAILURE, text, 256);
  AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

BOOL CMyCalendarView::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case ID_FILE_PAGE_SETUP: OnFilePageSetup(); return TRUE;
    case ID_FILE_PRINT: OnFilePrint(); return TRUE;
    case ID_FILE_PRINT_PREVIEW: OnFilePrintPreview(); return TRUE;
    case ID_FILE_SAVE: OnFileSave(); return TRUE;
    case ID_FILE_SAVE_AS: OnFileSaveAs(); return TRUE;
    default: return CDbBaseCalendarView::OnCommand(wParam, lParam);
  }
}

LRESULT CMyCalendarView::OnCompanyOrBranchChanged(WPARAM wParam, LPARAM lParam) {
  auto* record = reinterpret_cast<search_condition_s*>(lParam);
  if (!record) return 0;
  SetCurBranchIdx(record->com_idx, record->branch_idx);
  switch (wParam) {
    case 3: SaveList(record->com_idx, nullptr, nullptr, nullptr, nullptr); break;
    case 13:
    case 46: LoadList(record->com_idx, record->branch_idx, 0, record->text1, nullptr, nullptr, 0); break;
    default: break;
  }
  return 0;
}

LRESULT CMyCalendarView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_VEXA_INITIALIZED: return OnCurWndInitialized(wParam, lParam);
    case WM_VEXA_RUN_CMD: return OnCompanyOrBranchChanged(wParam, lParam);
    case WM_XTP_UPDATECMDUI:
      // The update pass of a toolbar owned by the view: the states of the two save commands.
      if (auto* cmd = reinterpret_cast<CCmdUI*>(lParam)) {
        if (cmd->m_nID == ID_FILE_SAVE) {
          OnUpdateFileSave(cmd);
          return TRUE;
        }
        if (cmd->m_nID == ID_FILE_SAVE_AS) {
          OnUpdateFileSaveAs(cmd);
          return TRUE;
        }
      }
      return CDbBaseCalendarView::WindowProc(message, wParam, lParam);
    default: return CDbBaseCalendarView::WindowProc(message, wParam, lParam);
  }
}

// "Edit Task": the task dialog of a Gantt view.
#include "gantt_dlg.h"

#include <cmath>
#include <iterator>

#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/msgbox.h"

namespace olvesk {
namespace {

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

// Labels with this shared id are not looked up by code; the end and progress labels have ids of
// their own because a milestone hides them.
constexpr UINT kStatic = 0xFFFF;
constexpr DWORD kVisible = WS_VISIBLE | WS_TABSTOP;

// Order matters here. It sets the tab order, a label's mnemonic moves to the control after it, and
// UDS_AUTOBUDDY attaches the spin to the control just before it, so the progress edit must
// directly precede the spin.
const DialogItemTemplate kGanttDlgItems[] = {
    {WC_STATIC, u"&Name:", static_cast<int>(kStatic), 7, 9, 60, 8, WS_VISIBLE | SS_LEFT, 0},
    {WC_EDIT, u"", IDC_GANTT_NAME, 72, 7, 253, 14, kVisible | WS_BORDER | ES_AUTOHSCROLL, 0},
    {WC_STATIC, u"S&tart time:", IDC_GANTT_START_LABEL, 7, 29, 60, 8, WS_VISIBLE | SS_LEFT, 0},
    {DATETIMEPICK_CLASS, u"", IDC_GANTT_START_DATE, 72, 27, 100, 14, kVisible, 0},
    {DATETIMEPICK_CLASS, u"", IDC_GANTT_START_TIME, 178, 27, 70, 14, kVisible | DTS_TIMEFORMAT | DTS_UPDOWN, 0},
    {WC_STATIC, u"E&nd time:", IDC_GANTT_END_LABEL, 7, 49, 60, 8, WS_VISIBLE | SS_LEFT, 0},
    {DATETIMEPICK_CLASS, u"", IDC_GANTT_END_DATE, 72, 47, 100, 14, kVisible, 0},
    {DATETIMEPICK_CLASS, u"", IDC_GANTT_END_TIME, 178, 47, 70, 14, kVisible | DTS_TIMEFORMAT | DTS_UPDOWN, 0},
    {WC_STATIC, u"&Progress %:", IDC_GANTT_PROGRESS_LABEL, 7, 69, 60, 8, WS_VISIBLE | SS_LEFT, 0},
    {WC_EDIT, u"", IDC_GANTT_PROGRESS, 72, 67, 40, 14, kVisible | WS_BORDER | ES_NUMBER, 0},
    {UPDOWN_CLASS, u"", IDC_GANTT_PROGRESS_SPIN, 112, 67, 10, 14,
     WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY, 0},
    {WC_STATIC, u"&Bar Color:", static_cast<int>(kStatic), 7, 89, 60, 8, WS_VISIBLE | SS_LEFT, 0},
    {WC_BUTTON, u"", IDC_GANTT_BAR_COLOR, 72, 87, 80, 14, kVisible | BS_OWNERDRAW, 0},
    {WC_STATIC, u"&Complete color:", static_cast<int>(kStatic), 170, 89, 70, 8, WS_VISIBLE | SS_LEFT, 0},
    {WC_BUTTON, u"", IDC_GANTT_COMPLETE_COLOR, 245, 87, 80, 14, kVisible | BS_OWNERDRAW, 0},
    {WC_EDIT, u"", IDC_GANTT_DESCRIPTION, 7, 109, 318, 78,
     kVisible | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL, 0},
    {WC_BUTTON, u"&Save and Close", IDOK, 150, 193, 70, 14, kVisible | BS_DEFPUSHBUTTON, 0},
    {WC_BUTTON, u"&Delete", IDC_GANTT_DELETE, 225, 193, 45, 14, kVisible | BS_PUSHBUTTON, 0},
    {WC_BUTTON, u"&Cancel", IDCANCEL, 275, 193, 50, 14, kVisible | BS_PUSHBUTTON, 0},
};
// Sizes are dialog units with a margin of 7: the widest fields end at 72 + 253 = 325 = 332 - 7,
// the buttons at 193 + 14 = 207 = 214 - 7.
const DialogTemplate kGanttDlg = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  332,
                                  214,
                                  u"Edit Task",
                                  nullptr,
                                  8,
                                  kGanttDlgItems,
                                  static_cast<UINT>(std::size(kGanttDlgItems))};
// Registered under the id that the constructor hands to CDialog, so both must use
// kGanttDlgTemplate.
const platform::ResourceRegistration kGanttDlgResource(RT_DIALOG, MAKEINTRESOURCE(kGanttDlgTemplate), &kGanttDlg,
                                                       sizeof kGanttDlg);

const platform::StringResource kGanttStrings[] = {
    {kGanttFinishBeforeStartText, u"The finish must be later than the start."},
};
const platform::StringTableRegistration kGanttStringTable(kGanttStrings, std::size(kGanttStrings));

constexpr UINT kAllPickerStates = CBCGPDateTimeCtrl::kAllStates;

}  // namespace

// The item is held by reference and must outlive the dialog. Progress is rounded, not cut: 0.29 *
// 100 is slightly below 29 in floating point and a plain cast would show 28. Completion is judged
// on the raw fraction, so 0.996 shows as 100 but does not count as completed.
CGanttDlg::CGanttDlg(CBCGPGanttItem& item, BOOL milestone, BOOL readOnly, CWnd* parent)
    : CDialog(kGanttDlgTemplate, parent),
      m_Item(item),
      m_bMilestone(milestone),
      m_bReadOnly(readOnly),
      m_strName(item.GetName().GetString()),
      m_nProgress(static_cast<int>(std::lround(item.GetProgress() * 100))),
      m_bCompleted(item.GetProgress() >= 1.0) {}

CGanttDlg::~CGanttDlg() = default;

// Runs in both directions, for filling the controls and for reading them. The pickers and colour
// buttons are only bound here; their values are set in OnInitDialog and read in OnOK.
void CGanttDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_GANTT_START_DATE, m_wndStartDate);
  DDX_Control(dx, IDC_GANTT_START_TIME, m_wndStartTime);
  DDX_Control(dx, IDC_GANTT_END_DATE, m_wndEndDate);
  DDX_Control(dx, IDC_GANTT_END_TIME, m_wndEndTime);
  DDX_Control(dx, IDC_GANTT_PROGRESS_SPIN, m_wndProgressSpin);
  DDX_Control(dx, IDC_GANTT_DESCRIPTION, m_wndDescription);
  DDX_Control(dx, IDC_GANTT_BAR_COLOR, m_wndBarColor);
  DDX_Control(dx, IDC_GANTT_COMPLETE_COLOR, m_wndCompleteColor);
  DDX_Text(dx, IDC_GANTT_NAME, m_strName);
  DDX_Text(dx, IDC_GANTT_PROGRESS, m_nProgress);
  DDX_Text(dx, IDC_GANTT_DESCRIPTION, m_strDescription);
}

BOOL CGanttDlg::OnInitDialog() {
  CDialog::OnInitDialog();  // the controls are bound
  const COleDateTime start = m_Item.GetStartTime(), finish = m_Item.GetFinishTime();
  const UINT dateState = CBCGPDateTimeCtrl::DTM_DROPCALENDAR | CBCGPDateTimeCtrl::DTM_DATE |
                         CBCGPDateTimeCtrl::DTM_CHECKED | CBCGPDateTimeCtrl::DTM_SPIN;
  const UINT timeState = CBCGPDateTimeCtrl::DTM_TIME | CBCGPDateTimeCtrl::DTM_CHECKED | CBCGPDateTimeCtrl::DTM_SPIN;
  // Both pickers of a pair receive the full date and time, though each shows one half; Combine
  // later takes only the half that belongs to each.
  m_wndStartDate.SetState(dateState, kAllPickerStates);
  m_wndStartDate.SetDate(start);
  m_wndStartTime.SetState(timeState, kAllPickerStates);
  m_wndStartTime.SetDate(start);
  m_wndEndDate.SetState(dateState, kAllPickerStates);
  m_wndEndDate.SetDate(finish);
  m_wndEndTime.SetState(timeState, kAllPickerStates);
  m_wndEndTime.SetDate(finish);
  // Without a range an up-down control runs from 100 to 0, and its up arrow would lower the
  // number.
  m_wndProgressSpin.SetRange32(0, 100);

  // A milestone is a single moment, so it has no end or progress to edit; OnOK does not read these
  // controls for one.
  if (m_bMilestone) {
    for (UINT id : {IDC_GANTT_END_LABEL, IDC_GANTT_END_DATE, IDC_GANTT_END_TIME, IDC_GANTT_PROGRESS_LABEL,
                    IDC_GANTT_PROGRESS, IDC_GANTT_PROGRESS_SPIN}) {
      if (CWnd* control = GetDlgItem(static_cast<int>(id))) {
        control->ShowWindow(SW_HIDE);
        // Hiding alone is not enough: the mnemonics of a hidden control can still be reached from
        // the keyboard.
        control->EnableWindow(FALSE);
      }
    }
  }

  for (CBCGPColorButton* button : {&m_wndBarColor, &m_wndCompleteColor}) {
    // The automatic choice stands for BCGP_GANTT_AUTO_COLOR, the same value OnOK writes back when
    // the button is automatic.
    button->EnableAutomaticButton(u"Automatic", BCGP_GANTT_AUTO_COLOR);
    button->EnableOtherButton(u"Other");
  }
  m_wndBarColor.SetColor(m_Item.GetPrimaryColor());
  m_wndCompleteColor.SetColor(m_Item.GetCompleteColor());

  // The fields themselves stay as they are; OnOK and OnDelete test the flag again, so nothing
  // depends on the button state alone.
  if (m_bReadOnly) {
    for (int id : {IDOK, static_cast<int>(IDC_GANTT_DELETE)})
      if (CWnd* button = GetDlgItem(id)) button->EnableWindow(FALSE);
  }
  UpdateData(FALSE);
  // TRUE lets the dialog manager put the focus on the first tab stop, the name field.
  return TRUE;
}

// Seconds are dropped: a date picker on 5 March and a time picker on 14:30:45 give 5 March
// 14:30:00. If either picker has no valid value, the result is invalid as a whole.
COleDateTime CGanttDlg::Combine(const CBCGPDateTimeCtrl& date, const CBCGPDateTimeCtrl& time) {
  const COleDateTime d = date.GetDate(), t = time.GetDate();
  if (d.GetStatus() != COleDateTime::valid || t.GetStatus() != COleDateTime::valid) {
    COleDateTime bad;
    // A default COleDateTime counts as valid, so the status has to be set by hand.
    bad.SetStatus(COleDateTime::invalid);
    return bad;
  }
  return COleDateTime(d.GetYear(), d.GetMonth(), d.GetDay(), t.GetHour(), t.GetMinute(), 0);
}

// Checks everything before the first write to the item, so a refused save leaves the item
// untouched and the dialog open.
void CGanttDlg::OnOK() {
  if (m_bReadOnly) return;  // Save and Close is off in a read-only dialog
  // Fails when a field cannot be converted, such as progress text that is not a number.
  if (!UpdateData(TRUE)) return;
  const COleDateTime start = Combine(m_wndStartDate, m_wndStartTime);
  // A milestone ends when it starts, which is why the length test below leaves it out.
  const COleDateTime finish = m_bMilestone ? start : Combine(m_wndEndDate, m_wndEndTime);
  const bool valid = start.GetStatus() == COleDateTime::valid && finish.GetStatus() == COleDateTime::valid;
  // Both ends lie on whole minutes, so the difference is about 0 or at least 60 seconds; 0.5
  // separates the two despite rounding. 10:00 to 10:00 is refused, 10:00 to 10:01 passes.
  if (!m_bMilestone && valid && (finish - start).GetTotalSeconds() < 0.5) {
    char16_t text[256] = {};
    ::AfxLoadString(kGanttFinishBeforeStartText, text, 256);
    ::AfxMessageBox(text, MB_OK | MB_ICONSTOP);
    return;
  }
  // With an invalid picker the item keeps its old interval, while the name, progress and colours
  // are still stored.
  if (valid) m_Item.SetInterval(start, finish);
  m_Item.SetName(m_strName.c_str());
  if (!m_bMilestone) {
    // The progress as typed (100 % completes the task).
    m_Item.SetProgress(m_nProgress / 100.0);
  } else if (m_bCompleted) {
    // The progress field is hidden for a milestone, so the completion noted at construction is
    // applied instead.
    m_Item.SetCompleted(TRUE);
  }
  m_Item.SetPrimaryColor(m_wndBarColor.IsAutomatic() ? BCGP_GANTT_AUTO_COLOR : m_wndBarColor.GetColor());
  m_Item.SetCompleteColor(m_wndCompleteColor.IsAutomatic() ? BCGP_GANTT_AUTO_COLOR : m_wndCompleteColor.GetColor());
  // Closes directly, because CDialog::OnOK would read all the controls a second time.
  EndDialog(IDOK);
}

// Removes nothing itself. The caller has to test m_bDeleted after IDCANCEL to tell Delete from
// Cancel; edits in the fields are dropped either way.
void CGanttDlg::OnDelete() {
  if (m_bReadOnly) return;
  m_bDeleted = TRUE;
  EndDialog(IDCANCEL);
}

// Only the Delete click is taken here; Save and Close and Cancel reach their handlers through the
// base class.
BOOL CGanttDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_GANTT_DELETE && HIWORD(wParam) == BN_CLICKED) {
    OnDelete();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

}  // namespace olvesk

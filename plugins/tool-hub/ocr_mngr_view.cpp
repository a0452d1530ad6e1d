// The screen-area monitor: controls, settings, layout, commands.
#include <algorithm>
#include <cstdlib>

#include "choice_helpers.h"
#include "file_checks.h"
#include "ocr_capture_mngr_wnd.h"
#include "platform/base/format.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "platform/sys/profile.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "report_excel.h"
#include "report_setup.h"
#include "watch_schedule.h"

namespace siltra {
namespace {

constexpr char16_t kSection[] = u"Settings";
constexpr size_t kLogDirChars = 259;
constexpr size_t kLogNameChars = 199;
// Go DIR looks at no more than the first 199 characters of the folder field, the same length
// ToggleMonitoring keeps when a run starts.
constexpr size_t kGoDirChars = 199;
constexpr size_t kMonitorLogWrap = 5000;
// The combo built in CreateStatusRow offers delays from exactly this range, so a change here has
// to be matched by the list there.
constexpr int kDelayMin = 10;
constexpr int kDelayMax = 1500;
constexpr int kErrorImageMaxLimit = 1000000;
constexpr BYTE kAlphaOfZero = 127;
constexpr char16_t kLogPageText[] = u"로그 (Logs-Text)";
constexpr char16_t kMainPageText[] = u"감시 영역 설정";
constexpr char16_t kCommaChoices[] = u"0:콤마 유지;1:콤마 제거;2:콤마 -> dot;";
constexpr char16_t kLanguageChoices[] = u"1:English 인식;2:한글 인식;3:Chinese;4:Jappanese;5:Vietnamese;6:Thai";
// The leading numbers are the values read back as item data. 9 and 44 are the character codes of
// tab and comma, and m_nLogSeparator holds the code itself.
constexpr char16_t kSeparatorChoices[] = u"9:TAB구분 저장;44:CSV로 저장";
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// Combo boxes: a drop-down list, visible.
constexpr int kComboFlags = 0x20 | 0x20000;

// Key(u"m_mustDelay") gives "OCR_CAPTURE_m_mustDelay". SetLanguageType writes its key with the
// prefix spelled out, so a new prefix must be changed there as well, or the language would be
// saved under one name and loaded under another.
std::u16string Key(const char16_t* name) { return std::u16string(u"OCR_CAPTURE_") + name; }

// The limit counts UTF-16 units. Text of exactly that length or shorter comes back unchanged.
std::u16string Cut(std::u16string text, size_t limit) {
  if (text.size() > limit) text.resize(limit);
  return text;
}

// A control that was not created, or a font that was not made, is passed over, and the control
// then keeps its default font.
void ApplyFont(CWnd& wnd, CFont& font) {
  if (wnd.GetSafeHwnd() && font.GetSafeHandle()) wnd.SetFont(static_cast<HFONT>(font));
}

bool Exists(CWnd& wnd) { return wnd.GetSafeHwnd() != nullptr; }

// Gives 0 for a box that was never created, so callers can store the result without testing the
// window first.
int Checked(CButton& box) { return box.GetSafeHwnd() && box.GetCheck() == BST_CHECKED ? 1 : 0; }

}  // namespace

// Creation through the runtime class passes no arguments, so the constructor's int has to keep a
// default value in its declaration.
IMPLEMENT_DYNCREATE(OcrCaptureMngrWnd, CToolViewBase)

OcrCaptureMngrWnd::OcrCaptureMngrWnd(int) : CToolViewBase(kFormTools) { SetLogWrap(kMonitorLogWrap); }

// Covers an object that is deleted without its window having gone through TearDownMonitor. After a
// normal teardown these calls run a second time, so each must stay harmless when there is nothing
// left to release. The worker ends first because its jobs use the engine. Settings are not saved
// here.
OcrCaptureMngrWnd::~OcrCaptureMngrWnd() {
  StopWorker();
  m_pEngine.reset();
  DestroyAreaWindows();
}

int OcrCaptureMngrWnd::OnCreate(LPCREATESTRUCT cs) {
  // Recorded before the base handler runs, so the creating thread is known as the UI thread by the
  // time anything else is built.
  m_uiThread = std::this_thread::get_id();
  // Only the object is made here. InitOcrEngine loads the language on the worker, and makes a new
  // object itself if a failed setup has dropped this one.
  if (!m_pEngine) m_pEngine = std::make_unique<OcrEngine>();
  return CToolViewBase::OnCreate(cs);
}

// ---- settings

void OcrCaptureMngrWnd::LoadOcrSettings() {
  auto& profile = platform::AppProfile();
  // The member's present value is the default, so a key missing from the profile leaves the
  // setting as it was.
  auto number = [&](const char16_t* name, int def) {
    return static_cast<int>(profile.GetProfileInt(kSection, Key(name).c_str(), def));
  };
  m_szOcrLogFileDir = Cut(profile.GetProfileString(kSection, Key(u"OcrLogFileDir").c_str(), u""), kLogDirChars);
  m_szOcrLogFileName = Cut(profile.GetProfileString(kSection, Key(u"OcrLogFileName").c_str(), u""), kLogNameChars);
  m_szBuildLogFilePath = profile.GetProfileString(kSection, Key(u"BuildLogFilePath").c_str(), u"");
  m_nAutoBuildHxMxS = number(u"AutoBuildHxMxS", m_nAutoBuildHxMxS);
  m_bLogFullMode = number(u"LogFullWndMode", m_bLogFullMode) ? 1 : 0;
  m_nCaptureWndAlpha = std::clamp(number(u"m_nCaptureWndAlpha", m_nCaptureWndAlpha), 0, 255);
  // A fully transparent area window could not be seen after a restart. The combo's 100% entry
  // stores 0, which therefore comes back as 127, the value of its 50% entry.
  if (m_nCaptureWndAlpha == 0) m_nCaptureWndAlpha = kAlphaOfZero;
  const int separator = number(u"m_log_separator", m_nLogSeparator);
  // Whatever is not a tab counts as a comma: a stored 0 or 59 gives 44.
  m_nLogSeparator = separator == 9 ? 9 : 44;
  int language = number(u"m_languageType", m_nLanguageType.load());
  // An unknown language falls back to the first choice and is not moved to the nearest one: 9
  // becomes 1, not 6.
  if (language < 1 || language > 6) language = 1;
  m_nLanguageType.store(language);
  // Out-of-range delays move to the nearest end: 5 becomes 10 and 9999 becomes 1500.
  m_nMustDelay = std::clamp(number(u"m_mustDelay", m_nMustDelay), kDelayMin, kDelayMax);
  m_bErrorSaveOn = number(u"m_bErrorSaveOn", m_bErrorSaveOn) ? 1 : 0;
  const int comma = number(u"m_comma_parse_on", m_nCommaParseOn);
  m_nCommaParseOn = comma >= 0 && comma <= 2 ? comma : 0;
  m_nErrorImageMax = std::clamp(number(u"m_nErrorImageMax", m_nErrorImageMax), 1, kErrorImageMaxLimit);

  // The time picker's time of day; the stored language with the eng fallback.
  SYSTEMTIME now{};
  GetLocalTime(&now);
  m_stTimeOfDay = WatchTimeFromHhmmss(m_nAutoBuildHxMxS, now);
  // Taken back from the time just built, so the number and m_stTimeOfDay agree whatever the
  // profile held.
  m_nAutoBuildHxMxS = WatchHhmmssOf(m_stTimeOfDay);
  m_szLanguage = ResolveOcrLanguage(platform::NativePath(ProgramFolder() + u"tessdata"), language);
}

void OcrCaptureMngrWnd::SaveOcrSettings() {
  // The picker is read first, so a time the user changed but nothing else has asked for yet is
  // saved too.
  m_nAutoBuildHxMxS = ReadTimePickerHxMxS();
  auto& profile = platform::AppProfile();
  auto number = [&](const char16_t* name, int value) { profile.WriteProfileInt(kSection, Key(name).c_str(), value); };
  // The member is written, not the text now in the field. ToggleMonitoring copies the field into
  // the member when it starts a run.
  profile.WriteProfileString(kSection, Key(u"OcrLogFileDir").c_str(), Cut(m_szOcrLogFileDir, kLogDirChars).c_str());
  profile.WriteProfileString(kSection, Key(u"OcrLogFileName").c_str(), Cut(m_szOcrLogFileName, kLogNameChars).c_str());
  profile.WriteProfileString(kSection, Key(u"BuildLogFilePath").c_str(), m_szBuildLogFilePath.c_str());
  number(u"AutoBuildHxMxS", m_nAutoBuildHxMxS);
  number(u"LogFullWndMode", m_bLogFullMode);
  number(u"m_nCaptureWndAlpha", m_nCaptureWndAlpha);
  number(u"m_log_separator", m_nLogSeparator);
  number(u"m_languageType", m_nLanguageType.load());
  number(u"m_mustDelay", m_nMustDelay);
  number(u"m_bErrorSaveOn", m_bErrorSaveOn);
  number(u"m_comma_parse_on", m_nCommaParseOn);
  number(u"m_nErrorImageMax", m_nErrorImageMax);
}

int OcrCaptureMngrWnd::ReadTimePickerHxMxS() {
  if (m_wndTimePicker.GetSafeHwnd()) {
    SYSTEMTIME t{};
    // When the picker has no valid time, the last known one is kept and returned.
    if (m_wndTimePicker.GetTime(&t) == GDT_VALID) m_stTimeOfDay = t;
  }
  return WatchHhmmssOf(m_stTimeOfDay);
}

void OcrCaptureMngrWnd::OnLogFolderReady() {
  if (m_szOcrLogFileDir.empty()) m_szOcrLogFileDir = LogFolder();
  // Both folders must end in a separator, because GrabAreaShot and RecogniseShot put the image
  // name straight after them.
  m_szCaptureDir = ProgramFolder() + u"imgs\\";
  m_szErrorDir = ProgramFolder() + u"err_imgs\\";
  // CreateDirectoryW makes a single level, which is enough because both folders lie directly under
  // the program folder.
  for (const std::u16string* dir : {&m_szCaptureDir, &m_szErrorDir})
    if (!DIRECTORYEXISTS_W(dir->c_str())) ::CreateDirectoryW(dir->c_str(), nullptr);
  // SaveOcrSettings does not keep this path, so a new monitor begins with the default book. A
  // successful export makes its own file the current book.
  if (m_szAreaBookPath.empty()) m_szAreaBookPath = ProgramFolder() + u"capture_setting.xlsx";
}

// ---- the status row

void OcrCaptureMngrWnd::CreateStatusRow() {
  // A placeholder size: RecalcLayout gives the controls their real places. A control that fails to
  // be created is simply left out, which is why the other methods test for its window before using
  // it.
  const CRect r(0, 0, 10, 10);
  const DWORD child = WS_CHILD | WS_VISIBLE;
  if (m_wndProgress.Create(child, r, this, kProgressId)) {
    m_wndProgress.SetShowText(TRUE, u"%.0f%%");
    m_wndProgress.SetBarColour(kBlue);
    m_wndProgress.SetBgColour(kWhite);
    m_wndProgress.SetTextColour(kWhite, RGB(0, 0, 0));
    ApplyFont(m_wndProgress, m_font);
  }
  if (m_lblCount.Create(u"--/--", child, r, this, kLabelCountId)) ApplyFont(m_lblCount, m_font);
  if (m_lblValue.Create(u"0", child, r, this, kLabelValueId)) ApplyFont(m_lblValue, m_font);
  if (m_btnGoDir.Create(u"Go DIR", child | BS_PUSHBUTTON, r, this, kOcrButtonGoDir)) ApplyFont(m_btnGoDir, m_font);

  // Delay: 10 ms, 50 to 950 in steps of 50, 1000 to 1500 in steps of 100.
  if (m_cmbDelay.Create(r, this, kOcrDelayCombo, kComboFlags)) {
    // This gives 26 entries: 1, then 19, then 6. The milliseconds are stored as item data, because
    // StartStopMonitoring reads the delay from there and uses m_nMustDelay only when nothing is
    // selected.
    std::vector<int> delays{10};
    for (int d = 50; d <= 950; d += 50) delays.push_back(d);
    for (int d = 1000; d <= 1500; d += 100) delays.push_back(d);
    for (int d : delays)
      GfxAddTextToCombo(&m_cmbDelay, platform::StrFormatT(u"%d ms 쉼", d).c_str(), static_cast<DWORD_PTR>(d),
                        m_nMustDelay);
    ApplyFont(m_cmbDelay, m_font);
  }
  if (m_editServer.Create(child | WS_BORDER | ES_AUTOHSCROLL, r, this, kEditServerId)) {
    // This bounds what the user types. Text set by the program is not bound by it; the folder
    // shown next was already cut to the same length when it was loaded.
    m_editServer.SetLimitText(static_cast<UINT>(kLogDirChars));
    m_editServer.SetWindowText(m_szOcrLogFileDir.c_str());
    ApplyFont(m_editServer, m_font);
  }
  if (m_chkLogFull.Create(LogFullCaption().c_str(), child | BS_AUTOCHECKBOX, r, this, kCheckLogFullId)) {
    m_chkLogFull.SetCheck(m_bLogFullMode ? BST_CHECKED : BST_UNCHECKED);
    ApplyFont(m_chkLogFull, m_font);
  }
  if (m_chkUtf8.Create(u"UTF-8 ON", child | BS_AUTOCHECKBOX, r, this, kOcrCheckUtf8)) {
    m_chkUtf8.SetCheck(m_bUtf8On ? BST_CHECKED : BST_UNCHECKED);
    ApplyFont(m_chkUtf8, m_font);
  }
  if (m_chkTitle.Create(u"타이틀 ON", child | BS_AUTOCHECKBOX, r, this, kOcrCheckTitle)) {
    m_chkTitle.SetCheck(m_bShowTitle ? BST_CHECKED : BST_UNCHECKED);
    ApplyFont(m_chkTitle, m_font);
  }
  if (m_cmbComma.Create(r, this, kOcrCommaCombo, kComboFlags)) {
    GfxComboBoxResetConstraints(&m_cmbComma, kCommaChoices, nullptr, m_nCommaParseOn, nullptr, nullptr, FALSE);
    ApplyFont(m_cmbComma, m_font);
  }
  if (m_chkAreas.Create(u"감시영역 ON", child | BS_AUTOCHECKBOX, r, this, kOcrCheckAreas)) {
    m_chkAreas.SetCheck(BST_UNCHECKED);
    ApplyFont(m_chkAreas, m_font);
  }
  if (m_chkErrorSave.Create(u"에러저장", child | BS_AUTOCHECKBOX, r, this, kOcrCheckErrorSave))
    ApplyFont(m_chkErrorSave, m_font);
  if (m_chkRun.Create(u"감시 시작", child | BS_AUTOCHECKBOX, r, this, kCheckRunId)) ApplyFont(m_chkRun, m_font);
  if (m_lbl3659.Create(u"감시 로그 파일", child, r, this, kLabel3659)) ApplyFont(m_lbl3659, m_font);
  if (m_editLogName.Create(child | WS_BORDER | ES_AUTOHSCROLL, r, this, kOcrEditLogName)) {
    m_editLogName.SetLimitText(static_cast<UINT>(kLogNameChars));
    m_editLogName.SetWindowText(m_szOcrLogFileName.c_str());
    ApplyFont(m_editLogName, m_font);
  }
  if (m_cmbLanguage.Create(r, this, kOcrLanguageCombo, kComboFlags)) {
    GfxComboBoxResetConstraints(&m_cmbLanguage, kLanguageChoices, nullptr, m_nLanguageType.load(), nullptr, nullptr,
                                FALSE);
    ApplyFont(m_cmbLanguage, m_font);
  }
  if (m_cmbSeparator.Create(r, this, kOcrSeparatorCombo, kComboFlags)) {
    GfxComboBoxResetConstraints(&m_cmbSeparator, kSeparatorChoices, nullptr, m_nLogSeparator, nullptr, nullptr, FALSE);
    ApplyFont(m_cmbSeparator, m_font);
  }
  // Alpha: opaque, then "투명 p%" for p = 10 .. 100 with (25500 - 255 p) / 100.
  if (m_cmbAlpha.Create(r, this, kOcrAlphaCombo, kComboFlags)) {
    GfxAddTextToCombo(&m_cmbAlpha, u"불투명", 255, m_nCaptureWndAlpha);
    for (int p = 10; p <= 100; p += 10) {
      // Integer division drops the fraction: 10% gives 22950 / 100 = 229, 50% gives 127 and 100%
      // gives 0.
      const int alpha = (25500 - 255 * p) / 100;
      GfxAddTextToCombo(&m_cmbAlpha, platform::StrFormatT(u"투명 %d%%", p).c_str(), static_cast<DWORD_PTR>(alpha),
                        m_nCaptureWndAlpha);
    }
    ApplyFont(m_cmbAlpha, m_font);
  }
}

// ---- the list and the pages

void OcrCaptureMngrWnd::CreateViewReports() {
  CRect rect(0, 0, 100, 100);
  if (m_wndMainTab.GetSafeHwnd()) m_wndMainTab.GetClientRect(&rect);
  // The list is a child of the tab when there is one, since FillMainTabPages turns it into a page.
  // Otherwise it sits directly on the view.
  CWnd* parent = m_wndMainTab.GetSafeHwnd() ? static_cast<CWnd*>(&m_wndMainTab) : static_cast<CWnd*>(this);
  // If the list cannot be made, the method ends here and no rows are loaded.
  if (!GfxInitReportCtrl2(&m_wndAreaList, rect, parent, kAreaListId, WS_BORDER, 1, 1, 1, 1, 0, 0, -1, -1, 0,
                          kAreaListColumns, 80, u';', 1, 0, 1) ||
      !m_wndAreaList.GetSafeHwnd())
    return;
  m_wndAreaList.ResetColumnConstraints(7, kAreaTypeChoices, nullptr, 1);
  // LockAreaList clears this key's flags during a run and puts the same flags back at the stop, so
  // both places must use the same key and flags.
  m_wndAreaList.EnableDragDrop(kAreaDragKey, kAreaDragFlags);
  // The rows of the area workbook (none when it is missing), then the blank rows.
  LoadAreas(m_szAreaBookPath);
}

// The page shows the list window itself, so CreateViewReports has to run first. Without the list
// no page is added.
void OcrCaptureMngrWnd::FillMainTabPages() {
  if (!m_wndMainTab.GetSafeHwnd()) return;
  if (m_wndAreaList.GetSafeHwnd()) m_wndMainTab.InsertItem(0, kMainPageText, m_wndAreaList.GetSafeHwnd(), 0);
  m_wndMainTab.SetCurSel(0);
}

void OcrCaptureMngrWnd::OnControlsBuilt() {
  if (m_pLogPage) {
    m_pLogPage->SetCaption(kLogPageText);
    m_pLogPage->SetImageIndex(1);
  }
  if (Exists(m_chkErrorSave)) m_chkErrorSave.SetCheck(m_bErrorSaveOn ? BST_CHECKED : BST_UNCHECKED);
  if (Exists(m_chkRun)) m_chkRun.SetCheck(BST_UNCHECKED);
  // The request stays pending even if no worker is there to signal yet; ServeWorkerRequests takes
  // it up on the worker before any queued single recognition.
  RequestEngineSetup();
}

CMyReportCtrl* OcrCaptureMngrWnd::ReportById(UINT id) { return id == kAreaListId ? &m_wndAreaList : nullptr; }

// ---- layout

void OcrCaptureMngrWnd::RecalcLayout() {
  CRect client;
  GetClientRect(&client);
  const int W = client.Width();
  const int B = client.bottom;
  if (m_wndToolBar.GetSafeHwnd()) {
    m_wndToolBar.CalcDynamicLayout(W, 0x4A);
    m_wndToolBar.MoveWindow(0, 0, W, 42);
  }
  struct Place {
    CWnd* wnd;
    int x, y, width, height;
  };
  // Positions count from the right edge, and only the folder field stretches. With W = 1200 it
  // runs from 95 to 610, and the log name field starts at 635.
  const Place places[] = {
      {&m_lbl3659, 0, 42, 95, 22},
      {&m_editServer, 95, 42, W - 685, 22},
      {&m_chkErrorSave, W - 720, 64, 70, 22},
      {&m_btnGoDir, W - 645, 64, 55, 22},
      {&m_editLogName, W - 565, 42, 100, 22},
      {&m_cmbSeparator, W - 565, 63, 100, 200},
      {&m_chkAreas, W - 460, 42, 90, 22},
      {&m_chkTitle, W - 460, 64, 90, 22},
      {&m_chkRun, W - 365, 42, 75, 22},
      {&m_cmbAlpha, W - 365, 63, 75, 170},
      {&m_cmbComma, W - 285, 42, 75, 22},
      {&m_cmbDelay, W - 285, 64, 75, 450},
      {&m_lblValue, W - 205, 45, 75, 16},
      {&m_cmbLanguage, W - 205, 64, 75, 16},
      {&m_wndProgress, W - 125, 45, 45, 16},
      {&m_lblCount, W - 125, 64, 45, 16},
      {&m_chkLogFull, W - 75, 42, 80, 22},
      {&m_chkUtf8, W - 75, 64, 85, 21},
  };
  for (const Place& p : places) MoveIfExists(*p.wnd, p.x, p.y, p.width, p.height);
  // The tab below starts at y = 64, the same height as the second row of controls, and would cover
  // them. They are raised to the top without being moved, resized or activated.
  for (CWnd* top :
       {static_cast<CWnd*>(&m_chkErrorSave), static_cast<CWnd*>(&m_btnGoDir), static_cast<CWnd*>(&m_cmbSeparator),
        static_cast<CWnd*>(&m_chkTitle), static_cast<CWnd*>(&m_cmbAlpha), static_cast<CWnd*>(&m_cmbDelay),
        static_cast<CWnd*>(&m_lblValue), static_cast<CWnd*>(&m_cmbLanguage), static_cast<CWnd*>(&m_lblCount),
        static_cast<CWnd*>(&m_chkUtf8)})
    if (Exists(*top))
      ::SetWindowPos(top->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // With B = 800 the main tab covers 64 to 679 and the log 680 to 800. In full mode the tab is
  // hidden and the log takes everything from 64 down.
  if (!m_bLogFullMode) {
    if (Exists(m_wndMainTab)) {
      m_wndMainTab.ShowWindow(SW_SHOW);
      MoveIfExists(m_wndMainTab, 0, 64, W, B - 185);
    }
    MoveIfExists(m_wndLogTab, 0, B - 120, W, 120);
  } else {
    if (Exists(m_wndMainTab)) m_wndMainTab.ShowWindow(SW_HIDE);
    MoveIfExists(m_wndLogTab, 0, 64, W, B - 64);
  }
}

// ---- commands

int OcrCaptureMngrWnd::ShowMessage(const std::u16string& text, const char16_t* caption, UINT type) {
  // The pressed button goes back to the caller; StartStopMonitoring compares it with IDYES. The
  // box handles messages while it is open, so state read before the call may have changed by the
  // time it returns.
  return ::MessageBox(GetSafeHwnd(), text.c_str(), caption, type);
}

// TRUE means the command was taken. The ids listed here are claimed even when the notification
// code is one that is ignored; any other id is left to the caller.
BOOL OcrCaptureMngrWnd::OnViewCommand(UINT id, UINT code) {
  switch (id) {
    case kCmdRefresh:
      // Loading replaces the rows a cycle or a single recognition looks up by id. MonitorBusy also
      // covers a stopped run whose last cycle has not ended, and worker jobs outside a run.
      if (MonitorBusy()) {
        ShowMessage(kMonitorBusyText, u"ERROR", MB_OK | MB_ICONERROR);
        return TRUE;
      }
      LoadAreas(m_szAreaBookPath);
      return TRUE;
    case kCmdRunToggle:
      ToggleMonitoring(1);
      return TRUE;
    case kCheckRunId:
      // An automatic check box has already flipped when the click arrives. If the start is refused
      // or the stop declined, UpdateRunCheckBox sets the mark back to the real state.
      if (code == BN_CLICKED) ToggleMonitoring(1);
      return TRUE;
    case kOcrCheckAreas:
      // The second argument sets the titles to match the title box. The calls made for a run pass
      // -1 instead, which leaves them alone.
      if (code == BN_CLICKED) ShowAreaWindows(Checked(m_chkAreas), m_bShowTitle ? 1 : 0);
      return TRUE;
    case kOcrCheckTitle:
      if (code == BN_CLICKED) {
        // Starting a run clears this flag and its box, so titles have to be switched on again
        // afterwards.
        m_bShowTitle = Checked(m_chkTitle);
        SetAreaWndTitle(m_bShowTitle);
      }
      return TRUE;
    case kOcrCheckErrorSave:
      // A run works with the copy taken at its start, so a click during a run counts from the next
      // one. A single recognition reads the current value. The comma mode behaves the same way.
      if (code == BN_CLICKED) m_bErrorSaveOn = Checked(m_chkErrorSave);
      return TRUE;
    case kOcrButtonGoDir:
      if (code == BN_CLICKED) OnGoDir();
      return TRUE;
    case kOcrAlphaCombo:
    case kOcrSeparatorCombo:
    case kOcrLanguageCombo:
    case kOcrDelayCombo:
    case kOcrCommaCombo:
      // The platform's combos report a pick as a selection change.
      if (code == CBN_SELENDOK || code == CBN_SELCHANGE) OnComboSelected(id);
      return TRUE;
    default:
      return FALSE;
  }
}

void OcrCaptureMngrWnd::OnComboSelected(UINT id) {
  auto& profile = platform::AppProfile();
  switch (id) {
    case kOcrAlphaCombo: {
      const int alpha = GfxComboBoxGetSelectedItemData(&m_cmbAlpha, m_nCaptureWndAlpha);
      // Checked before the cast to BYTE, which would turn 256 into 0 and make the windows vanish.
      if (alpha < 0 || alpha > 255) return;
      m_nCaptureWndAlpha = alpha;
      SetAreaWndAlpha(static_cast<BYTE>(alpha));
      profile.WriteProfileInt(kSection, Key(u"m_nCaptureWndAlpha").c_str(), m_nCaptureWndAlpha);
      return;
    }
    case kOcrSeparatorCombo:
      m_nLogSeparator = GfxComboBoxGetSelectedItemData(&m_cmbSeparator, m_nLogSeparator) & 0xFF;
      profile.WriteProfileInt(kSection, Key(u"m_log_separator").c_str(), m_nLogSeparator);
      return;
    case kOcrLanguageCombo: {
      // A pick of the language in use sets nothing up again.
      const int type = GfxComboBoxGetSelectedItemData(&m_cmbLanguage, m_nLanguageType.load()) & 0xFF;
      // Unlike the separator, delay and comma mode, which a run copies at its start, a new
      // language reaches a run in progress: the worker sets the engine up again between two
      // cycles.
      if (type != m_nLanguageType.load()) SetLanguageType(type);
      return;
    }
    case kOcrDelayCombo:
      // Saved at once, so the pick does not depend on the teardown being reached.
      m_nMustDelay = std::clamp(GfxComboBoxGetSelectedItemData(&m_cmbDelay, m_nMustDelay), kDelayMin, kDelayMax);
      profile.WriteProfileInt(kSection, Key(u"m_mustDelay").c_str(), m_nMustDelay);
      return;
    case kOcrCommaCombo:
      m_nCommaParseOn = std::clamp(GfxComboBoxGetSelectedItemData(&m_cmbComma, m_nCommaParseOn), 0, 2);
      profile.WriteProfileInt(kSection, Key(u"m_comma_parse_on").c_str(), m_nCommaParseOn);
      return;
    default:
      return;
  }
}

void OcrCaptureMngrWnd::OnGoDir() {
  // Uses what the field shows now, which may differ from the folder the current run is logging to.
  const std::u16string folder = Exists(m_editServer) ? Cut(m_editServer.GetWindowText(), kGoDirChars) : u"";
  if (folder.empty()) return;
  // Only a folder that exists is handed to the shell.
  if (!DIRECTORYEXISTS_W(folder.c_str())) {
    ShowMessage(platform::StrFormatT(u"폴더가 없습니다.\n------\n%s", folder.c_str()), u"ERROR", MB_OK | MB_ICONERROR);
    return;
  }
  ::ShellExecute(GetSafeHwnd(), u"open", folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// ---- the window's end

void OcrCaptureMngrWnd::TearDownMonitor() {
  // DestroyWindow and WM_DESTROY both lead here for the same window. The flag lets the first one
  // do the work, so the settings are not saved again after the controls have gone.
  if (m_bTornDown) return;
  m_bTornDown = true;
  // The worker's jobs use the engine, the log and the windows' ids: it ends first.
  StopWorker();
  // The log file belongs to the worker, so it may be closed from this thread only once the worker
  // has ended.
  m_log.Close();
  m_pEngine.reset();
  // The child controls still exist while the parent handles WM_DESTROY, so the time picker can
  // still be read at this point.
  SaveOcrSettings();
  DestroyAreaWindows();
}

BOOL OcrCaptureMngrWnd::DestroyWindow() {
  // Runs while the window is still whole. The WM_DESTROY that follows finds the work done and goes
  // straight on to the base class.
  TearDownMonitor();
  CloseLogFile();
  return CDbBaseFormView::DestroyWindow();
}

LRESULT OcrCaptureMngrWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The hub destroys the monitor with its own window, without DestroyWindow.
  if (message == WM_DESTROY) TearDownMonitor();
  return CToolViewBase::WindowProc(message, wParam, lParam);
}

}  // namespace siltra

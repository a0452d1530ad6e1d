// The name-card view: set-up at the template's variation points, the area
// list, the capture windows, the area watch and its countdown, drops, import
// and export, the log list page and the settings.
#include <algorithm>

#include "app_run_setting.h"
#include "capture_rect.h"
#include "file_checks.h"
#include "name_card_wnd.h"
#include "ocr_capture_wnd.h"
#include "ocr_engine.h"
#include "platform/base/format.h"
#include "platform/sys/profile.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "report_excel.h"
#include "report_setup.h"
#include "str_webapi.h"
#include "tool_records.h"
#include "watch_schedule.h"

namespace siltra {
namespace {

// Runs the area watch of the view on the UI thread and keeps the list, the capture windows and the
// settings around it. ToggleAreaWatch sets the target time and server address, then StartAreaWatch
// fixes the capture rectangle, locks the list, arms m_nArmedMode and starts the timer. Each tick
// updates the countdown and, when m_nJobWord is 0, signals the worker for one capture.
// StopAreaWatch clears both words and unlocks the list. The worker uses the engine and the view's
// members, so it must end before they are torn down.
constexpr char16_t kSection[] = u"Settings";
// CutUrl applies this limit, in UTF-16 units, wherever the address enters the view or the profile:
// on loading, on saving, from the edit box and from the run settings.
constexpr size_t kWebReportUrlMax = 200;
constexpr char16_t kLogUpPath[] = u"app/auto_build_log_up";
constexpr char16_t kLogListPath[] = u"app/auto_build_log_list";
constexpr char16_t kAreaListColumns[] =
    u":#5;:#25; 사용:30; 명칭:80; 윈도우 ID:50; 구분:?40; 위치:160; 색깔:40;최소값; 최대값; 현재값; 주석;";
constexpr char16_t kBusyDropText[] = u"빌드가 진행중이거나 감시중입니다.";
constexpr char16_t kNoPositionText[] = u"캡쳐할 영역이 없습니다\n먼저 영역을 등록해 주세요";
constexpr char16_t kNoAreaText[] = u"영역이 없습니다\n먼저 영역을 등록해 주세요";
constexpr UINT kErrorBox = MB_OK | MB_ICONERROR;
constexpr UINT kInfoBox = MB_OK | MB_ICONINFORMATION;
constexpr UINT kQuestionBox = MB_YESNO | MB_ICONQUESTION;
constexpr DWORD kListDragFlags = xtpReportAllowDrop | xtpReportAllowDragCopy | xtpReportAllowDragMove;

std::u16string Key(const char16_t* name) { return std::u16string(u"BUILDBOT_") + name; }

std::u16string CutUrl(std::u16string url) {
  if (url.size() > kWebReportUrlMax) url.resize(kWebReportUrlMax);
  return url;
}

std::u16string LowerAscii(std::u16string text) {
  for (char16_t& c : text)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return text;
}

bool IsProjectFile(const std::u16string& path) {
  // A dot before the last separator belongs to a folder name: "C:\a.sln\readme" is refused, while
  // "C:\x\App.SLN" passes because the extension is lowered first.
  const size_t dot = path.find_last_of(u'.');
  const size_t sep = path.find_last_of(u"/\\");
  if (dot == std::u16string::npos || (sep != std::u16string::npos && dot < sep)) return false;
  const std::u16string ext = LowerAscii(path.substr(dot + 1));
  return ext == u"sln" || ext == u"vcxproj" || ext == u"vcproj";
}

// The text comes in by value, so Trim changes this copy and not the caller's string.
std::u16string Trimmed(CString text) {
  text.Trim();
  return std::u16string(text.GetString());
}

int MovedThunk(void* ctx, int id, int left, int top, int right, int bottom) {
  // ctx is the view that CreateCaptureWindows passed as `this`. DestroyCaptureWindows takes the
  // callback away again, so it must run before the view is gone.
  return static_cast<NameCardMngrWnd*>(ctx)->OnCaptureWindowMoved(id, left, top, right, bottom);
}

}  // namespace

IMPLEMENT_DYNCREATE(NameCardMngrWnd, CToolViewBase)

NameCardMngrWnd::NameCardMngrWnd(int) : CToolViewBase(kFormTools) {}

NameCardMngrWnd::~NameCardMngrWnd() {
  // The worker reads this view's members: it ends before they go.
  StopWorker();
  m_pEngine.reset();
  // Does nothing when WM_DESTROY has already run it, since the list is cleared there. A view
  // destroyed without that message still frees its windows here.
  DestroyCaptureWindows();
}

int NameCardMngrWnd::OnCreate(LPCREATESTRUCT cs) {
  // The engine object exists before the controls are built; a failed
  // creation of the window leaves none.
  m_pEngine = std::make_unique<OcrEngine>();
  const int result = CToolViewBase::OnCreate(cs);
  if (result == -1) m_pEngine.reset();
  return result;
}

BOOL NameCardMngrWnd::DestroyWindow() {
  // The engine goes only once the worker that uses it has ended.
  StopWorker();
  ReleaseEngine();
  return CToolViewBase::DestroyWindow();
}

LRESULT NameCardMngrWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_XTP_UPDATECMDUI && lParam) {
    auto* ui = reinterpret_cast<CCmdUI*>(lParam);
    // The command's check mark is derived from the armed word at each update, so it needs no
    // separate state.
    if (ui->m_nID == kCmdRunToggle) ui->SetCheck(m_nArmedMode.load() == kJobAutomatic ? 1 : 0);
  }
  if (message == WM_SHOWWINDOW && wParam && m_bRestorePending) {
    // The window shows once this message is through: the stored watch
    // starts then, if the view is still shown.
    PostToUi([this] {
      // Tested again because the view may have been hidden or the watch started before this runs.
      // Returning early leaves m_bRestorePending set, so the next show tries again.
      if (!m_bRestorePending || !IsWindowVisible() || Watching()) return;
      m_bRestorePending = false;
      // StartAreaWatch does not set the target itself, so it has to be known first. With ask false
      // the start raises neither the question nor the message about missing areas.
      m_nTargetTime = WatchTargetFromPicker();
      StartAreaWatch(kJobAutomatic, false);
    });
  }
  if (message == WM_DESTROY) {
    // The hub destroys the view with its own window: the worker ends, then
    // the engine and the capture windows (which call back into the view) go.
    StopWorker();
    if (m_nWatchTimer) KillTimer(kCardTimerId);
    m_nWatchTimer = 0;
    ReleaseEngine();
    DestroyCaptureWindows();
  }
  return CToolViewBase::WindowProc(message, wParam, lParam);
}

// ---- settings ----------------------------------------------------------------------------------------

SYSTEMTIME NameCardMngrWnd::LocalNow() const {
  // A clock set in m_fnLocalNow replaces the system's, and the countdown and the target both
  // follow it.
  if (m_fnLocalNow) return m_fnLocalNow();
  SYSTEMTIME t{};
  GetLocalTime(&t);
  return t;
}

void NameCardMngrWnd::LoadViewSettings() {
  auto& profile = platform::AppProfile();
  m_szWebReportUrl = CutUrl(profile.GetProfileString(kSection, Key(u"WebReportUrl").c_str(), u""));
  m_szBuildLogFilePath = profile.GetProfileString(kSection, Key(u"BuildLogFilePath").c_str(), u"");
  // The member's present value is the default, so a missing key leaves it unchanged.
  m_nAutoBuildHxMxS =
      static_cast<int>(profile.GetProfileInt(kSection, Key(u"AutoBuildHxMxS").c_str(), m_nAutoBuildHxMxS));
  m_bLogFullMode = static_cast<int>(profile.GetProfileInt(kSection, Key(u"LogFullWndMode").c_str(), m_bLogFullMode));
  // Only remembered here, not armed: RestoreRunningMode decides later whether a start is pending.
  m_nStoredArmedMode =
      static_cast<int>(profile.GetProfileInt(kSection, Key(u"m_bAutoBuilding").c_str(), m_nStoredArmedMode));
  m_stTimeOfDay = WatchTimeFromHhmmss(m_nAutoBuildHxMxS, LocalNow());
}

void NameCardMngrWnd::SaveViewSettings(int) {
  // The picker is read first so that a time changed since the last start is the one stored.
  m_nAutoBuildHxMxS = WatchHhmmssOf(ReadTimePicker());
  auto& profile = platform::AppProfile();
  profile.WriteProfileString(kSection, Key(u"WebReportUrl").c_str(), CutUrl(m_szWebReportUrl).c_str());
  profile.WriteProfileString(kSection, Key(u"BuildLogFilePath").c_str(), m_szBuildLogFilePath.c_str());
  profile.WriteProfileInt(kSection, Key(u"AutoBuildHxMxS").c_str(), m_nAutoBuildHxMxS);
  profile.WriteProfileInt(kSection, Key(u"LogFullWndMode").c_str(), m_bLogFullMode);
  // A stored watch this view never started (it stayed hidden) is the
  // build bot's as much as this view's: it is written back as it was read.
  const int armed = m_bRestorePending ? m_nStoredArmedMode : m_nArmedMode.load();
  profile.WriteProfileInt(kSection, Key(u"m_bAutoBuilding").c_str(), armed);
}

void NameCardMngrWnd::ApplyRunSettingDefaults() {
  // A stored or typed address wins; the run settings only fill an empty one.
  if (m_szWebReportUrl.empty() && m_pRunSettings && m_pRunSettings->web_api_url)
    m_szWebReportUrl = CutUrl(m_pRunSettings->web_api_url);
}

void NameCardMngrWnd::OnLogFolderReady() {
  // The folder and the name are joined without a separator, so ProgramFolder has to end with one.
  // TakeOneCapture writes and reads these two files.
  m_szCaptureFile = platform::StrFormatT(u"%stemp_image.bmp", ProgramFolder().c_str());
  m_szCropFile = platform::StrFormatT(u"%stemp_image_2.bmp", ProgramFolder().c_str());
  if (m_szWorkbookPath.empty())
    m_szWorkbookPath = platform::StrFormatT(u"%scapture_setting.xlsx", ProgramFolder().c_str());
}

std::u16string NameCardMngrWnd::ServerLabel2Caption() const {
  // Zeroed, so the caption simply has no extension if nothing is written into it. The loop widens
  // through unsigned char, which keeps bytes above 0x7F from being sign-extended.
  char ext[16] = {};
  StrGetScriptFileExt(m_pRunSettings ? m_pRunSettings->server_script_type : 0, ext, '.');
  std::u16string caption = kLogUpPath;
  for (const char* c = ext; *c; ++c) caption += static_cast<char16_t>(static_cast<unsigned char>(*c));
  return caption;
}

SYSTEMTIME NameCardMngrWnd::ReadTimePicker() {
  if (m_wndTimePicker.GetSafeHwnd()) {
    SYSTEMTIME t{};
    // A picker without a valid time, or no picker at all, leaves the last known time of day in
    // use.
    if (m_wndTimePicker.GetTime(&t) == GDT_VALID) m_stTimeOfDay = t;
  }
  return m_stTimeOfDay;
}

int64_t NameCardMngrWnd::WatchTargetFromPicker() { return NextWatchRunTime(ReadTimePicker(), LocalNow()); }

void NameCardMngrWnd::ReadWebReportUrl() {
  if (m_editServer.GetSafeHwnd()) m_szWebReportUrl = CutUrl(m_editServer.GetWindowText());
  if (m_szWebReportUrl.empty() && m_pRunSettings && m_pRunSettings->web_api_url) {
    m_szWebReportUrl = CutUrl(m_pRunSettings->web_api_url);
    // Writes the fallback into the box so that the user sees the address that will be used.
    if (m_editServer.GetSafeHwnd()) m_editServer.SetWindowText(m_szWebReportUrl.c_str());
  }
}

std::u16string NameCardMngrWnd::ScriptUrl(const char16_t* path) const {
  char url[1024] = {};
  // Without an address url stays all zero and the result is empty, which is what OnShowLogPage
  // tests before it opens anything.
  if (!m_szWebReportUrl.empty())
    StrMakeScriptApiUrl(url, m_szWebReportUrl.c_str(), path, m_pRunSettings ? m_pRunSettings->server_script_type : 0,
                        nullptr, nullptr, nullptr);
  std::u16string wide;
  for (const char* c = url; *c; ++c) wide += static_cast<char16_t>(static_cast<unsigned char>(*c));
  return wide;
}

// ---- the list ------------------------------------------------------------------------------------------

CCheckAreaRecord* NameCardMngrWnd::NewAreaRecord(int rowNo, int windowId) {
  return new CCheckAreaRecord(rowNo, 1, kCardRowName, windowId, u"", u"", 0, u"", u"", u"", u"", u"", u"", u"...", 22,
                              0xFFFFFF);
}

CCheckAreaRecord* NameCardMngrWnd::AreaRecordAt(int index) {
  CXTPReportRecords* records = m_wndAreaList.GetRecords();
  // Null covers a missing list, an index out of range and, through the cast below, a record of
  // another type.
  if (!records || index < 0 || index >= records->GetCount()) return nullptr;
  return dynamic_cast<CCheckAreaRecord*>(records->GetAt(index));
}

void NameCardMngrWnd::CreateViewReports() {
  CRect rect(0, 0, 100, 100);
  if (m_wndMainTab.GetSafeHwnd()) m_wndMainTab.GetClientRect(&rect);
  CWnd* parent = m_wndMainTab.GetSafeHwnd() ? static_cast<CWnd*>(&m_wndMainTab) : static_cast<CWnd*>(this);
  if (!GfxInitReportCtrl2(&m_wndAreaList, rect, parent, kCardListId, WS_BORDER, 1, 1, 1, 1, 0, 0, -1, -1, 5,
                          kAreaListColumns, 80, u';', 1, 0, 1) ||
      !m_wndAreaList.GetSafeHwnd())
    return;
  // Row numbers start at 1 and window ids at kCardFirstWindowId, so row 1 gets that id and row 2
  // the next one.
  for (int i = 1; i <= kCardDefaultRows; ++i) m_wndAreaList.AddRecord(NewAreaRecord(i, i + kCardFirstWindowId - 1));
  m_wndAreaList.Populate();
  m_wndAreaList.EnableDragDrop(u"CAPTURE_AREA_REPORT", kListDragFlags);
}

void NameCardMngrWnd::FillMainTabPages() {
  if (!m_wndMainTab.GetSafeHwnd()) return;
  if (m_wndAreaList.GetSafeHwnd()) m_wndMainTab.InsertItem(0, kCardSheet, m_wndAreaList.GetSafeHwnd(), 0);
  m_wndMainTab.SetCurSel(0);
}

void NameCardMngrWnd::RestoreRunningMode() {
  // The view is hidden by the hub right after its creation: a stored
  // running watch waits until the view is shown (WindowProc).
  if (m_nStoredArmedMode == kJobAutomatic) m_bRestorePending = true;
}

void NameCardMngrWnd::OnControlsBuilt() {
  // Reads the rows of the area list, so the list must be filled by now. Neither result is checked:
  // if the engine cannot be set up, captures are still taken but no text is recognised.
  CreateCaptureWindows();
  SetupEngine();
}

int NameCardMngrWnd::CountPositionedRows() {
  int count = 0;
  CXTPReportRecords* records = m_wndAreaList.GetRecords();
  for (int i = 0; records && i < records->GetCount(); ++i) {
    auto* record = dynamic_cast<CCheckAreaRecord*>(records->GetAt(i));
    // Any non-blank position counts, whether or not it parses as a rectangle. StartAreaWatch
    // therefore takes its own count from CollectCaptureAreas and can still refuse.
    if (record && record->IsUse() && !Trimmed(record->GetPos()).empty()) ++count;
  }
  return count;
}

// ---- capture windows -------------------------------------------------------------------------------

int NameCardMngrWnd::CreateCaptureWindows() {
  // Appends to m_areaWnds without emptying it, so a second call needs DestroyCaptureWindows first
  // or the rows get a second set of windows. Rows that CardWantsWindow turns down, and windows
  // that fail to be created, are skipped and the loop goes on.
  int made = 0;
  CXTPReportRecords* records = m_wndAreaList.GetRecords();
  for (int i = 0; records && i < records->GetCount(); ++i) {
    auto* record = dynamic_cast<CCheckAreaRecord*>(records->GetAt(i));
    if (!record) continue;
    const int id = record->GetKeyNum();
    const RECT r = CardPosRect(std::u16string(record->GetPos().GetString()));
    if (!CardWantsWindow(id, r)) continue;
    auto* wnd = new OcrCaptureWnd(kCardWindowAlpha);
    // The row's position is the area: the window's frame lies around it.
    const DWORD style = WS_POPUP | WS_VISIBLE | WS_THICKFRAME;
    const RECT asked = OcrCaptureWnd::WindowRectForArea(r, style);
    if (!wnd->CreateAreaWnd(id, nullptr, &asked, style)) {
      // Not in m_areaWnds yet, so nothing else would free it.
      delete wnd;
      continue;
    }
    wnd->SetOwnerCallback(id, this, &MovedThunk);
    // The list owns the raw pointer from here on; DestroyCaptureWindows deletes it.
    m_areaWnds.push_back(wnd);
    ++made;
  }
  return made;
}

void NameCardMngrWnd::DestroyCaptureWindows() {
  for (OcrCaptureWnd* wnd : m_areaWnds) {
    if (!wnd) continue;
    // The callback is cut before the window is destroyed, so that a move reported during
    // destruction cannot reach the list or a view that is itself going away.
    wnd->SetOwnerCallback(wnd->m_nWndId, nullptr, nullptr);
    if (wnd->GetSafeHwnd()) wnd->DestroyWindow();
    delete wnd;
  }
  m_areaWnds.clear();
}

int NameCardMngrWnd::OnCaptureWindowMoved(int windowId, int left, int top, int right, int bottom) {
  if (!m_wndAreaList.GetSafeHwnd()) return 0;
  auto* record = dynamic_cast<CCheckAreaRecord*>(m_wndAreaList.FindRecordByNum(0, 4, windowId));
  if (!record) return 0;
  // The row follows the window even during a watch, but the running watch keeps the rectangle
  // collected at its start. The new position counts from the next start.
  record->SetPos(CardPosText(left, top, right, bottom).c_str());
  m_wndAreaList.Populate();
  return 0;
}

// ---- the watch ---------------------------------------------------------------------------------------

int NameCardMngrWnd::ShowMessage(const std::u16string& text, const char16_t* caption, UINT type) {
  return ::MessageBox(GetSafeHwnd(), text.c_str(), caption, type);
}

void NameCardMngrWnd::UpdateRunCheck() {
  // Refused starts and stops call this as well, because the click may already have changed the box
  // while the armed word stayed as it was.
  if (m_chkRun.GetSafeHwnd()) m_chkRun.SetCheck(m_nArmedMode.load() == kJobAutomatic ? BST_CHECKED : BST_UNCHECKED);
}

void NameCardMngrWnd::EnableTimePicker(bool enable) {
  if (m_wndToolBar.GetSafeHwnd())
    if (CXTPControl* control = m_wndToolBar.GetControls()->FindControl(static_cast<int>(kTimePickerId)))
      control->SetEnabled(enable ? TRUE : FALSE);
  if (m_wndTimePicker.GetSafeHwnd()) m_wndTimePicker.EnableWindow(enable ? TRUE : FALSE);
}

void NameCardMngrWnd::LockAreaList(bool locked) {
  if (!m_wndAreaList.GetSafeHwnd()) return;
  // Locked during a watch because the capture rectangle is a snapshot from the start, and edited
  // rows would no longer match what is captured.
  m_wndAreaList.EnableWindow(locked ? FALSE : TRUE);
  m_wndAreaList.AllowEdit(locked ? FALSE : TRUE);
  m_wndAreaList.GetReportHeader()->AllowColumnSort(locked ? FALSE : TRUE);
  m_wndAreaList.EnableDragDrop(u"PLUGIN_WORD", locked ? 0 : kListDragFlags);
}

void NameCardMngrWnd::ToggleAreaWatch(bool ask) {
  if (Watching()) {
    if (ask &&
        ShowMessage(u"자동 빌드 감시모드를 해제할까요?\n(Stop Auto-Build mode?)", u"QUESTION", kQuestionBox) != IDYES) {
      UpdateRunCheck();
      return;
    }
    StopAreaWatch();
    return;
  }
  // Checked before the target and address are read, so an empty list ends with one message and the
  // picker usable.
  if (CountPositionedRows() == 0) {
    EnableTimePicker(true);
    if (m_chkRun.GetSafeHwnd()) m_chkRun.SetCheck(BST_UNCHECKED);
    ShowMessage(kNoPositionText, u"ERROR", kErrorBox);
    return;
  }
  // Target and address come before the start because the question in StartAreaWatch shows both.
  m_nTargetTime = WatchTargetFromPicker();
  ReadWebReportUrl();
  StartAreaWatch(kJobAutomatic, ask);
}

int NameCardMngrWnd::StartAreaWatch(int mode, bool ask) {
  // A hidden view starts nothing (the hub never shows this view).
  if (!IsWindowVisible()) {
    UpdateRunCheck();
    // The refusals below return the armed word unchanged as well, so a caller learns from the
    // value whether a watch is running.
    return m_nArmedMode.load();
  }
  UpdateData(TRUE);
  ReadTimePicker();
  ResetLogBuffer();
  // Stores the bounding rectangle under m_captureLock, where the worker reads it, and returns the
  // number of areas in use.
  const int count = CollectCaptureAreas();
  m_nAreaCount = count;
  if (m_wndProgress.GetSafeHwnd()) {
    // SetRange takes shorts, so a count above 32767 is cut rather than wrapped to a negative one.
    m_wndProgress.SetRange(0, static_cast<short>(std::min(count, 32767)));
    m_wndProgress.SetPos(0);
  }
  if (m_lblCount.GetSafeHwnd())
    m_lblCount.SetWindowText(platform::StrFormatT(u"%d/%d", m_nCaptureCounter, count).c_str());
  if (m_lblValue.GetSafeHwnd()) m_lblValue.SetWindowText(platform::StrFormatT(u"%.1f/0.0", 0.0).c_str());
  if (count < 1) {
    if (ask) ShowMessage(kNoAreaText, u"ERROR", kErrorBox);
    UpdateRunCheck();
    return m_nArmedMode.load();
  }
  if (ask) {
    const std::u16string question = platform::StrFormatT(
        u"영역 감시를 시작할까요?\n------------------\n전체 빌드 개수: %d\n자동 빌드 시간: "
        u"%s\n------------------\n업로드 서버 : %s\n(빌드 결과는 서버에 암호화된 압축파일로 안전하게 저장됩니다)\n"
        u"------------------\n\nStart?",
        count, WatchTimeText(m_nTargetTime).c_str(), ScriptUrl(kLogUpPath).c_str());
    if (ShowMessage(question, u"QUESTION", kQuestionBox) != IDYES) {
      UpdateRunCheck();
      return m_nArmedMode.load();
    }
  }
  // Nothing above this point arms the watch, so the earlier returns need no undoing of the lock,
  // the words or the timer.
  LockAreaList(true);
  // A zero job word lets the first tick start a capture, about a second after the timer is set.
  // The timer comes last so that a tick finds the words ready.
  m_nJobWord = 0;
  m_nArmedMode = mode;
  m_nCaptureCounter = 0;
  m_nPacketIndex = 0;
  EnableTimePicker(false);
  if (!m_nWatchTimer) m_nWatchTimer = SetTimer(kCardTimerId, 1000);
  UpdateRunCheck();
  return m_nArmedMode.load();
}

void NameCardMngrWnd::StopAreaWatch() {
  // A capture signalled but not taken yet finds the armed word 0 and
  // copies nothing.
  m_nArmedMode = 0;
  m_nJobWord = 0;
  if (m_nWatchTimer) KillTimer(kCardTimerId);
  m_nWatchTimer = 0;
  if (m_wndAreaList.GetSafeHwnd()) {
    m_wndAreaList.AllowEdit(TRUE);
    m_wndAreaList.GetReportHeader()->AllowColumnSort(TRUE);
    m_wndAreaList.EnableDragDrop(u"PLUGIN_WORD", kListDragFlags);
  }
  EnableTimePicker(true);
  CloseLogFile();
  if (m_wndAreaList.GetSafeHwnd()) m_wndAreaList.EnableWindow(TRUE);
  if (m_chkRun.GetSafeHwnd()) m_chkRun.SetCheck(BST_UNCHECKED);
}

void NameCardMngrWnd::OnToolTimer(UINT_PTR id) {
  if (id == kCardTimerId) OnWatchTick();
}

void NameCardMngrWnd::OnWatchTick() {
  // KillTimer does not remove a WM_TIMER already in the queue; such a late tick ends here.
  if (!m_nWatchTimer) return;
  const SYSTEMTIME now = LocalNow();
  const int64_t remaining = m_nTargetTime - WatchLocalSeconds(now);
  // Past the target: the next one is a day later; this tick still shows
  // the remainder it found.
  if (remaining < 0) m_nTargetTime += kWatchDaySeconds;
  if (m_lblStatus.GetSafeHwnd()) m_lblStatus.SetWindowText(WatchCountdownText(remaining, now).c_str());
  // A capture at every tick at which the previous one has ended, while the
  // view shows.
  if (m_nJobWord.load() == 0 && IsWindowVisible()) {
    // Set before the signal: RunAllJob clears this bit when it is done, and if a quick worker
    // cleared it first, setting it afterwards would block later captures.
    m_nJobWord = kJobAutomatic;
    SignalRunAll();
  }
}

// ---- commands --------------------------------------------------------------------------------------

BOOL NameCardMngrWnd::OnViewCommand(UINT id, UINT code) {
  switch (id) {
    case kCmdRefresh:
      return TRUE;
    case kCmdRunToggle:
      ToggleAreaWatch(true);
      return TRUE;
    case kCheckRunId:
      // Other notifications of the check box are reported as handled too, but do not toggle the
      // watch.
      if (code == BN_CLICKED) ToggleAreaWatch(true);
      return TRUE;
    case kButtonGoId:
      if (code == BN_CLICKED) OnShowLogPage();
      return TRUE;
    default:
      return FALSE;
  }
}

void NameCardMngrWnd::OnShowLogPage() {
  const std::u16string url = ScriptUrl(kLogListPath);
  if (url.empty()) {
    ShowMessage(u"서버 주소가 없습니다.", u"ERROR", kErrorBox);
    return;
  }
  ShellExecute(GetSafeHwnd(), u"open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void NameCardMngrWnd::OnDroppedFiles(const std::vector<std::u16string>& paths) {
  // Either word is enough to refuse: after a stop the armed word is 0, and during a watch the job
  // word is 0 between two captures.
  if (m_nJobWord.load() != 0 || m_nArmedMode.load() != 0) {
    ShowMessage(kBusyDropText, u"ERROR", kErrorBox);
    return;
  }
  int added = 0;
  for (const std::u16string& path : paths) {
    if (path.size() > MAX_PATH || !IsProjectFile(path)) continue;
    m_wndAreaList.AddRecord(NewAreaRecord(1, kCardFirstWindowId));
    ++added;
  }
  // The message appears only when no path was accepted; in a mixed drop the unsuitable files are
  // skipped silently. It names the last path, or none for an empty drop.
  if (added == 0) {
    const std::u16string last = paths.empty() ? std::u16string() : paths.back();
    ShowMessage(platform::StrFormatT(u"솔루션 파일만 가능합니다.\n------\n%s", last.c_str()), u"ERROR", kErrorBox);
  }
  m_wndAreaList.Populate();
}

int NameCardMngrWnd::LoadCaptureBook(const std::u16string& path) {
  if (!m_wndAreaList.GetSafeHwnd() || path.empty()) return 0;
  unsigned largest = 0;
  // A book without rows leaves the list as it was: the rows are counted
  // before the list is emptied for them.
  if (GfxImportCheckAreaFromExcel(path.c_str(), kCardSheet, 0, &largest, nullptr, 0, 5, 0) < 1) return 0;
  const int count = GfxImportCheckAreaFromExcel(path.c_str(), kCardSheet, 1, &largest, &m_wndAreaList, 1, 5, 0);
  // A negative result is turned into 0, so callers see either a number of rows or nothing loaded.
  return count > 0 ? count : 0;
}

void NameCardMngrWnd::OnImportList() {
  // The dialog helper gets the loader as a callback and the address of m_szWorkbookPath, the same
  // path OnExportList starts from.
  ImportBookWithDialog(
      u"auto_builds.xlsx", [this](const std::u16string& path) { return LoadCaptureBook(path); }, &m_szWorkbookPath);
}

void NameCardMngrWnd::OnExportList() {
  const std::u16string path = ExportBookPath(m_szWorkbookPath, u"capture_setting.xlsx");
  // An empty path ends the export without a message and keeps the workbook path as it was.
  if (path.empty()) return;
  // A chosen path is the workbook path from now on.
  m_szWorkbookPath = path;
  ShowSavedOrFailed(GfxExportCheckAreaToExcel(path.c_str(), kCardSheet, 1, &m_wndAreaList, 0, 1) >= 1);
}

}  // namespace siltra

// The screen-area monitor: starting and stopping a run, the worker's cycles,
// the capture and check of one area, and the single-row recognise button.
//
// Who does what: the UI thread owns the rows, the area windows and every
// control; it takes the screen copies (the worker asks for them with one
// CallOnUi per cycle or per single request) and applies the results it finds
// by window id. The worker owns the engine and the log file: it recognises
// the copied files, checks the numbers, writes the log, keeps or prunes the
// error images and posts what the window shows.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>

#include "ocr_capture_mngr_wnd.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/base/systime.h"
#include "platform/fs/path.h"
#include "platform/sys/profile.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "screen_grab.h"

namespace siltra {
namespace {

constexpr UINT kErrorBox = MB_OK | MB_ICONERROR;
constexpr UINT kQuestionBox = MB_YESNO | MB_ICONQUESTION;
constexpr int kRunMode = kJobAutomatic;    // run mode 2: monitoring
constexpr int kCycleBusy = kJobAutomatic;  // busy bit 2: a cycle runs
constexpr int kMinDelayMs = 10;
constexpr int kCallOnUiTimeoutMs = 15000;
// How long a new run waits for the job of a stopped one to end.
constexpr int kRestartWaitMs = 10000;
constexpr size_t kLogFolderChars = 199;

constexpr char16_t kNoAreaToWatchText[] = u"감시할 영역이 없습니다\n먼저 영역을 등록해 주세요";
constexpr char16_t kNoAreaText[] = u"영역이 없습니다\n먼저 영역을 등록해 주세요";
constexpr char16_t kAskStopText[] = u"영역 감시를 중지할까요?";
constexpr char16_t kBusyText[] = u"감시가 진행중이거나 감시중입니다.";

// Applies the window messages waiting now and what the worker posted.
void PumpFor(CToolViewBase* view, int ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    MSG msg;
    for (int i = 0; i < 200 && ::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
      ::TranslateMessage(&msg);
      ::DispatchMessage(&msg);
    }
    if (view) view->DrainPosted();
    if (std::chrono::steady_clock::now() >= deadline) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

std::string CycleStamp(const SYSTEMTIME& t) {
  return platform::StrFormatT("%04d%02d%02d_%02d%02d%02d", static_cast<int>(t.wYear), static_cast<int>(t.wMonth),
                              static_cast<int>(t.wDay), static_cast<int>(t.wHour), static_cast<int>(t.wMinute),
                              static_cast<int>(t.wSecond));
}

// The part of a cut text that still ends on a whole UTF-16 character.
std::u16string CutChars(std::u16string text, size_t limit) {
  if (text.size() <= limit) return text;
  size_t n = limit;
  if (n > 0 && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
  text.resize(n);
  return text;
}

}  // namespace

// ---- clock

SYSTEMTIME OcrCaptureMngrWnd::LocalNow() const {
  if (m_fnLocalNow) return m_fnLocalNow();
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  return now;
}

DWORD OcrCaptureMngrWnd::TickNow() const { return m_fnTickCount ? m_fnTickCount() : ::GetTickCount(); }

// ---- UI thread: runs

void OcrCaptureMngrWnd::UpdateRunCheckBox() {
  if (m_chkRun.GetSafeHwnd()) m_chkRun.SetCheck(m_nArmedMode.load() == kRunMode ? BST_CHECKED : BST_UNCHECKED);
}

void OcrCaptureMngrWnd::EnableTimeControls(bool enable) {
  if (m_wndToolBar.GetSafeHwnd())
    if (CXTPControl* control = m_wndToolBar.GetControls()->FindControl(static_cast<int>(kTimePickerId)))
      control->SetEnabled(enable ? TRUE : FALSE);
  if (m_wndTimePicker.GetSafeHwnd()) m_wndTimePicker.EnableWindow(enable ? TRUE : FALSE);
}

int OcrCaptureMngrWnd::CountUsedAreas() {
  int count = 0;
  for (const auto& entry : m_areaWnds)
    if (entry.second && entry.second->m_bInUse) ++count;
  return count;
}

int OcrCaptureMngrWnd::ToggleMonitoring(int ask) {
  int count = CountUsedAreas();
  if (count == 0) {
    // The windows of the rows that qualify, made hidden, titles unchanged.
    ShowAreaWindows(FALSE, -1);
    count = CountUsedAreas();
  }
  if (count == 0) {
    EnableTimeControls(true);
    if (m_chkRun.GetSafeHwnd()) m_chkRun.SetCheck(BST_UNCHECKED);
    ShowMessage(kNoAreaToWatchText, u"ERROR", kErrorBox);
    return m_nArmedMode.load();
  }
  if (m_nArmedMode.load() != kRunMode) {
    // The log folder of the field; a folder always ends in a separator here
    // because the log file's name is put right after it.
    std::u16string folder;
    if (m_editServer.GetSafeHwnd()) {
      folder = CutChars(std::u16string(m_editServer.GetWindowText()), kLogFolderChars);
    } else {
      folder = m_szOcrLogFileDir;
    }
    if (folder.empty()) folder = ProgramFolder() + u"logs\\";
    if (folder.back() != u'\\' && folder.back() != u'/') folder += u'\\';
    m_szOcrLogFileDir = folder;
  }
  return StartStopMonitoring(kRunMode, ask);
}

int OcrCaptureMngrWnd::StartStopMonitoring(int mode, int ask) {
  if (m_nArmedMode.load() == kRunMode) {
    if (!ask || ShowMessage(kAskStopText, u"QUESTION", kQuestionBox) == IDYES) StopMonitoring();
    UpdateRunCheckBox();
    return m_nArmedMode.load();
  }

  int delay = m_nMustDelay;
  if (m_cmbDelay.GetSafeHwnd()) {
    const int sel = m_cmbDelay.GetCurSel();
    if (sel >= 0) delay = static_cast<int>(m_cmbDelay.GetItemData(sel));
  }
  delay = std::max(delay, kMinDelayMs);

  ResetLogBuffer();
  const int count = CountUsedAreas();
  if (m_wndProgress.GetSafeHwnd()) {
    m_wndProgress.SetRange(0, count);
    m_wndProgress.SetPos(0);
  }
  if (m_lblCount.GetSafeHwnd())
    m_lblCount.SetWindowText(platform::StrFormatT(u"%d/%d", m_nJobCounter.load(), count).c_str());
  if (m_lblValue.GetSafeHwnd()) m_lblValue.SetWindowText(platform::StrFormatT(u"%.1f/0.0", 0.0).c_str());

  if (count == 0) {
    if (ask) ShowMessage(kNoAreaText, u"ERROR", kErrorBox);
    UpdateRunCheckBox();
    return m_nArmedMode.load();
  }
  if (ask) {
    const std::u16string question = platform::StrFormatT(
        u"영역 감시를 시작할까요?\n------------------\n전체 감시 개수: %d\n------------------\n로그파일 : "
        u"%s%s\n(모니터링 결과는 csv 파일로 저장 저장됩니다)\n------------------\n\nStart?",
        count, m_szOcrLogFileDir, m_szOcrLogFileName);
    if (ShowMessage(question, u"QUESTION", kQuestionBox) != IDYES) {
      UpdateRunCheckBox();
      return m_nArmedMode.load();
    }
  }

  // The job of a run stopped a moment ago may still be ending its last
  // cycle: the log and the run settings are its until it has.
  if (m_bRunJobActive.load()) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRestartWaitMs);
    while (m_bRunJobActive.load() && std::chrono::steady_clock::now() < deadline) PumpFor(this, 5);
    if (m_bRunJobActive.load()) {
      if (ask) ShowMessage(kBusyText, u"ERROR", kErrorBox);
      UpdateRunCheckBox();
      return m_nArmedMode.load();
    }
  }

  m_bShowTitle = FALSE;
  if (m_chkTitle.GetSafeHwnd()) m_chkTitle.SetCheck(BST_UNCHECKED);
  if (m_chkAreas.GetSafeHwnd()) m_chkAreas.SetCheck(BST_UNCHECKED);
  ShowAreaWindows(FALSE, -1);
  // What the hidden windows covered is repainted before the first copy.
  platform::ui::SettleScreen();
  AddLogLine(u"영역 감시 Started...\r\n", 0, FALSE, TRUE);
  LockAreaList(true);

  m_nCycle.store(0);
  m_nJobCounter.store(0);
  // What the worker reads during the run, and the log, before it starts.
  m_nRunDelay.store(delay);
  m_nRunSeparator.store(m_nLogSeparator == 9 ? 9 : 44);
  m_nRunCommaMode.store(std::clamp(m_nCommaParseOn, 0, 2));
  m_bRunErrorSave.store(m_bErrorSaveOn != 0);
  m_nRunErrorMax.store(std::max(m_nErrorImageMax, 0));
  m_log.Configure(platform::NativePath(m_szOcrLogFileDir), m_nRunSeparator.load());
  m_log.ResetGap();

  m_nArmedMode.store(mode);
  EnableTimeControls(false);
  {
    std::lock_guard<std::mutex> lock(m_requestLock);
    m_bRunJobActive.store(true);
  }
  SignalRunAll();
  UpdateRunCheckBox();
  return m_nArmedMode.load();
}

void OcrCaptureMngrWnd::StopMonitoring() {
  // The busy bit stays the worker's: it clears it when the cycle in
  // progress has ended, so the list is not reloaded under a cycle.
  m_nArmedMode.store(0);
  LockAreaList(false);
  EnableTimeControls(true);
  if (m_wndAreaList.GetSafeHwnd()) m_wndAreaList.EnableWindow(TRUE);
  if (m_chkRun.GetSafeHwnd()) m_chkRun.SetCheck(BST_UNCHECKED);
}

bool OcrCaptureMngrWnd::WaitCycles(int count, int ms) {
  const int target = m_nCyclesDone.load() + count;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (m_nCyclesDone.load() < target) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    PumpFor(this, 2);
  }
  return true;
}

// ---- UI thread: engine, language, single recognition

void OcrCaptureMngrWnd::RequestEngineSetup() {
  bool signal = false;
  {
    std::lock_guard<std::mutex> lock(m_requestLock);
    m_bEngineSetupPending = true;
    if (!m_bRunJobActive.load() && Worker()) {
      m_nJobWord.fetch_or(kJobManual);
      signal = true;
    }
  }
  if (signal) SignalRunOne();
}

void OcrCaptureMngrWnd::SetLanguageType(int type) {
  m_nLanguageType.store(type);
  platform::AppProfile().WriteProfileInt(u"Settings", u"OCR_CAPTURE_m_languageType", type);
  RequestEngineSetup();
}

void OcrCaptureMngrWnd::RecogniseRow(int id) {
  if (!FindAreaWnd(id)) {
    if (CCheckAreaRecord* row = RowOfId(id)) ShowRowAreaWnd(id, row, TRUE);
  }
  // Without a window there is nothing to copy: nothing else happens.
  if (!FindAreaWnd(id)) return;
  bool signal = false;
  {
    std::lock_guard<std::mutex> lock(m_requestLock);
    m_singleRequests.push_back(id);
    if (!m_bRunJobActive.load() && Worker()) {
      m_nJobWord.fetch_or(kJobManual);
      signal = true;
    }
  }
  // During a run the worker serves it when the cycle in progress has ended.
  if (signal) SignalRunOne();
}

int OcrCaptureMngrWnd::CaptureScreenToBmp(const std::u16string& path, int x, int y, int width, int height) {
  return CaptureScreenToBmpFile(path, x, y, width, height);
}

bool OcrCaptureMngrWnd::GrabAreaShot(OcrCaptureWnd* wnd, ocr_area_shot_s* shot) {
  const CRect rect = wnd->AreaRect();
  shot->rect = rect;
  const std::u16string path = m_szCaptureDir + platform::Utf8ToWide(CaptureImageName(shot->id));
  shot->bmpNative = platform::NativePath(path);
  std::error_code ec;
  std::filesystem::remove(shot->bmpNative, ec);
  shot->grabbed =
      CaptureScreenToBmp(path, rect.left, rect.top, rect.right - rect.left, std::abs(rect.bottom - rect.top)) == 1;
  return shot->grabbed;
}

void OcrCaptureMngrWnd::ApplyAreaResult(const ocr_area_result_s& result) {
  if (CCheckAreaRecord* row = RowOfId(result.id)) {
    // A capture the engine found no text in empties the current value.
    if (result.recognised && result.detected.empty()) row->SetCheckValueData(u"", 0);
    if (result.check.setCell) row->SetCheckValueData(result.check.cellText.c_str(), result.check.colour);
    row->SetDetectedText(result.detected.c_str());
  }
  if (m_wndAreaList.GetSafeHwnd()) m_wndAreaList.RedrawControl();
}

// ---- worker thread

bool OcrCaptureMngrWnd::InitOcrEngine() {
  if (!m_pEngine) m_pEngine = std::make_unique<OcrEngine>();
  const std::string tessdata = platform::NativePath(ProgramFolder() + u"tessdata");
  m_szLanguage = ResolveOcrLanguage(tessdata, m_nLanguageType.load());
  if (!m_pEngine->Init(tessdata, m_szLanguage)) {
    m_pEngine.reset();
    m_bEngineReady.store(false);
    return false;
  }
  m_bEngineReady.store(true);
  return true;
}

bool OcrCaptureMngrWnd::SleepSliced(int ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (m_nArmedMode.load() == kRunMode && !m_bStopJobs.load()) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return true;
    std::this_thread::sleep_for(
        std::min<std::chrono::steady_clock::duration>(deadline - now, std::chrono::milliseconds(10)));
  }
  return false;
}

void OcrCaptureMngrWnd::RunAllJob() {
  m_nCycle.store(0);
  ServeWorkerRequests();
  while (m_nArmedMode.load() == kRunMode && !m_bStopJobs.load()) {
    RunOneCycle();
    if (m_nArmedMode.load() != kRunMode || m_bStopJobs.load()) break;
    SleepSliced(m_nRunDelay.load());
    // What the user asked for during the cycle: a language change, the
    // recognise button.
    ServeWorkerRequests();
  }
  m_log.Close();
  m_nJobWord.fetch_and(~kCycleBusy);
  {
    std::lock_guard<std::mutex> lock(m_requestLock);
    m_bRunJobActive.store(false);
  }
  // Requests queued while the last cycle ran found the run still on.
  if (!m_bStopJobs.load()) ServeWorkerRequests();
}

void OcrCaptureMngrWnd::RunOneJob() {
  ServeWorkerRequests();
  std::lock_guard<std::mutex> lock(m_requestLock);
  if (!m_bEngineSetupPending && m_singleRequests.empty()) m_nJobWord.fetch_and(~kJobManual);
}

void OcrCaptureMngrWnd::ServeWorkerRequests() {
  while (!m_bStopJobs.load()) {
    bool setup = false;
    int id = 0;
    {
      std::lock_guard<std::mutex> lock(m_requestLock);
      if (m_bEngineSetupPending) {
        m_bEngineSetupPending = false;
        setup = true;
      } else if (!m_singleRequests.empty()) {
        id = m_singleRequests.front();
        m_singleRequests.pop_front();
      } else {
        return;
      }
    }
    if (setup)
      InitOcrEngine();
    else
      RunSingleRecognition(id);
  }
}

ocr_area_result_s OcrCaptureMngrWnd::RecogniseShot(const ocr_area_shot_s& shot, int cycle, const std::string& stamp,
                                                   int commaMode, bool writeLog, bool errorSave, int errorMax) {
  ocr_area_result_s out;
  out.id = shot.id;
  if (!shot.grabbed || !m_pEngine || !m_pEngine->Ready()) return out;  // -1: no field, no text
  std::optional<std::string> text = m_pEngine->RecogniseFile(shot.bmpNative);
  if (!text) return out;
  out.recognised = true;
  if (writeLog && m_log.IsOpen()) m_log.AreaField(text->empty() ? nullptr : &*text);
  out.detected = platform::Utf8ToWide(*text);
  out.check = CheckAreaValue(out.detected, shot.type, commaMode, shot.minText, shot.maxText);
  out.result = out.check.result;
  if (out.result == 1 && errorSave) {
    const std::string target =
        platform::NativePath(m_szErrorDir + platform::Utf8ToWide(ErrorImageName(shot.id, cycle, stamp)));
    std::error_code ec;
    std::filesystem::rename(shot.bmpNative, target, ec);
    if (ec) {
      // Another file system: a copy that replaces, then the capture goes.
      std::filesystem::copy_file(shot.bmpNative, target, std::filesystem::copy_options::overwrite_existing, ec);
      if (!ec) std::filesystem::remove(shot.bmpNative, ec);
    }
    PruneErrorImages(platform::NativePath(m_szErrorDir), static_cast<size_t>(std::max(errorMax, 0)));
  }
  return out;
}

void OcrCaptureMngrWnd::RunOneCycle() {
  m_nJobWord.fetch_or(kCycleBusy);
  const int cycle = m_nCycle.fetch_add(1) + 1;
  const DWORD tick = TickNow();
  const SYSTEMTIME now = LocalNow();
  const std::string stamp = CycleStamp(now);

  // One visit to the UI thread: the windows in use in ascending id, their
  // rows' rules, and the copies of their areas (titles are hidden for the
  // whole run).
  struct Snapshot {
    std::vector<ocr_area_shot_s> shots;
    std::vector<int> positions;  // 1-based place of each shot among all windows
    int windows = 0;
  };
  auto snap = std::make_shared<Snapshot>();
  const bool took = CallOnUi(
      [this, snap] {
        // Area windows shown during a run ("감시영역 ON") are hidden for the
        // copies, so no frame, title or grip is copied.
        std::vector<OcrCaptureWnd*> shown;
        for (const auto& entry : m_areaWnds)
          if (entry.second && entry.second->GetSafeHwnd() && entry.second->IsWindowVisible()) {
            entry.second->ShowWindow(SW_HIDE);
            shown.push_back(entry.second);
          }
        if (!shown.empty()) platform::ui::SettleScreen();
        int position = 0;
        snap->windows = static_cast<int>(m_areaWnds.size());
        for (const auto& [id, wnd] : m_areaWnds) {
          ++position;
          if (!wnd || !wnd->m_bInUse) continue;
          ocr_area_shot_s shot;
          shot.id = id;
          shot.name = wnd->Name();
          if (CCheckAreaRecord* row = RowOfId(id)) {
            shot.type = row->GetCatchType();
            shot.minText = row->GetMinValue().GetString();
            shot.maxText = row->GetMaxValue().GetString();
          }
          GrabAreaShot(wnd, &shot);
          snap->shots.push_back(std::move(shot));
          snap->positions.push_back(position);
        }
        for (OcrCaptureWnd* wnd : shown) wnd->ShowWindow(SW_SHOWNOACTIVATE);
      },
      kCallOnUiTimeoutMs);
  if (!took) {
    m_nJobWord.fetch_and(~kCycleBusy);
    return;
  }

  std::vector<monitor_area_s> areas;
  areas.reserve(snap->shots.size());
  for (const ocr_area_shot_s& shot : snap->shots) areas.push_back({shot.id, platform::WideToUtf8(shot.name)});
  const std::string previousName = m_log.FileName();
  const std::string prefix = m_log.BeginCycle(cycle, now, static_cast<uint32_t>(tick), areas);
  std::u16string newName;
  if (m_log.FileName() != previousName) newName = platform::Utf8ToWide(m_log.FileName());
  PostToUi([this, cycle, newName, prefix = platform::Utf8ToWide(prefix)] {
    if (!newName.empty()) {
      m_szOcrLogFileName = newName;
      if (m_editLogName.GetSafeHwnd()) m_editLogName.SetWindowText(newName.c_str());
    }
    if (m_wndProgress.GetSafeHwnd()) {
      m_wndProgress.SetRange(0, 100);
      m_wndProgress.SetPos(0);
    }
    if (m_lblValue.GetSafeHwnd()) m_lblValue.SetWindowText(platform::StrFormatT(u"%d", cycle).c_str());
    AddLogLine(prefix.c_str(), static_cast<int>(prefix.size()), FALSE, TRUE);
  });

  const int commaMode = m_nRunCommaMode.load();
  const bool errorSave = m_bRunErrorSave.load();
  const int errorMax = m_nRunErrorMax.load();
  int failures = 0;
  const int examined = static_cast<int>(snap->shots.size());
  for (size_t i = 0; i < snap->shots.size() && !m_bStopJobs.load(); ++i) {
    const ocr_area_result_s result = RecogniseShot(snap->shots[i], cycle, stamp, commaMode, true, errorSave, errorMax);
    if (result.result != 0) ++failures;
    const double percent = snap->windows > 0 ? snap->positions[i] * 100.0 / snap->windows : 0.0;
    PostToUi([this, result, percent] {
      ApplyAreaResult(result);
      if (m_lblCount.GetSafeHwnd()) m_lblCount.SetWindowText(platform::StrFormatT(u"%.1f", percent).c_str());
      if (m_wndProgress.GetSafeHwnd()) m_wndProgress.SetPos(static_cast<int>(percent));
    });
  }
  m_log.EndCycle(failures);
  PostToUi([this, failures, examined] {
    const std::u16string line = platform::StrFormatT(u"\tError Count : %d/%d\r\n", failures, examined);
    AddLogLine(line.c_str(), static_cast<int>(line.size()), FALSE, TRUE);
    if (m_wndAreaList.GetSafeHwnd()) m_wndAreaList.RedrawControl();
    m_nCyclesDone.fetch_add(1);
  });
  m_nJobWord.fetch_and(~kCycleBusy);
}

void OcrCaptureMngrWnd::RunSingleRecognition(int id) {
  struct Single {
    bool haveWindow = false;
    ocr_area_shot_s shot;
    int commaMode = 0;
    bool errorSave = false;
    int errorMax = kErrorImagesDefaultMax;
  };
  auto single = std::make_shared<Single>();
  const bool took = CallOnUi(
      [this, id, single] {
        OcrCaptureWnd* wnd = FindAreaWnd(id);
        if (!wnd) return;
        single->haveWindow = true;
        single->shot.id = id;
        single->shot.name = wnd->Name();
        if (CCheckAreaRecord* row = RowOfId(id)) {
          single->shot.type = row->GetCatchType();
          single->shot.minText = row->GetMinValue().GetString();
          single->shot.maxText = row->GetMaxValue().GetString();
        }
        single->commaMode = std::clamp(m_nCommaParseOn, 0, 2);
        single->errorSave = m_bErrorSaveOn != 0;
        single->errorMax = m_nErrorImageMax;
        // The title strip is part of the window: hidden, and what lay under
        // it repainted, before the copy.
        // The frame, title strip and grip are part of a shown window: it is
        // hidden, and what lay under it repainted, for the copy.
        wnd->ShowTitle(FALSE);
        const bool shown = wnd->GetSafeHwnd() && wnd->IsWindowVisible();
        if (shown) wnd->ShowWindow(SW_HIDE);
        platform::ui::SettleScreen();
        if (FindAreaWnd(id) == wnd) GrabAreaShot(wnd, &single->shot);
        if (FindAreaWnd(id) == wnd) {
          if (shown) wnd->ShowWindow(SW_SHOWNOACTIVATE);
          if (m_bShowTitle) wnd->ShowTitle(TRUE);
        }
      },
      kCallOnUiTimeoutMs);
  if (!took || !single->haveWindow) {
    PostToUi([this] { m_nSinglesDone.fetch_add(1); });
    return;
  }
  const ocr_area_result_s result =
      RecogniseShot(single->shot, -1, std::string(), single->commaMode, false, single->errorSave, single->errorMax);
  PostToUi([this, result] {
    ApplyAreaResult(result);
    m_nSinglesDone.fetch_add(1);
  });
}

}  // namespace siltra

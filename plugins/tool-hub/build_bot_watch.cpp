// The build bot's daily watch: arming and stopping it, and the one-second
// tick that starts the automatic run of every row in use.
#include <algorithm>

#include "app_run_setting.h"
#include "build_bot_wnd.h"
#include "cmd_message_record.h"
#include "platform/base/format.h"
#include "platform/sys/profile.h"
#include "platform/ui/msgbox.h"

namespace siltra {
namespace {

constexpr char16_t kNoScheduleText[] = u"스케줄이 없습니다\n먼저 스케줄을 등록해 주세요";
constexpr UINT kErrorBox = MB_OK | MB_ICONERROR;
constexpr UINT kQuestionBox = MB_YESNO | MB_ICONQUESTION;
constexpr DWORD kListDragFlags = xtpReportAllowDrop | xtpReportAllowDragCopy | xtpReportAllowDragMove;

}  // namespace

void CBuildBotWnd::UpdateRunCheck() {
  if (m_chkRun.GetSafeHwnd()) m_chkRun.SetCheck(m_nArmedMode.load() == kJobAutomatic ? BST_CHECKED : BST_UNCHECKED);
}

void CBuildBotWnd::EnableTimePicker(bool enable) {
  // The toolbar lays its hosted picker out with the control's own state.
  if (m_wndToolBar.GetSafeHwnd())
    if (CXTPControl* control = m_wndToolBar.GetControls()->FindControl(static_cast<int>(kTimePickerId)))
      control->SetEnabled(enable ? TRUE : FALSE);
  if (m_wndTimePicker.GetSafeHwnd()) m_wndTimePicker.EnableWindow(enable ? TRUE : FALSE);
}

void CBuildBotWnd::LockBuildList(bool locked) {
  m_wndBuildList.AllowEdit(locked ? FALSE : TRUE);
  m_wndBuildList.GetReportHeader()->AllowColumnSort(locked ? FALSE : TRUE);
  m_wndBuildList.EnableDragDrop(u"PLUGIN_WORD", locked ? 0 : kListDragFlags);
  EnableTimePicker(!locked);
}

void CBuildBotWnd::ToggleAutoBuild(bool ask) {
  if (m_bWatchOn) {
    if (ask &&
        ShowMessage(u"자동 빌드 감시모드를 해제할까요?\n(Stop Auto-Build mode?)", u"QUESTION", kQuestionBox) != IDYES) {
      UpdateRunCheck();
      return;
    }
    StopAutoBuildWatch();
    return;
  }
  if (CountSchedulableRows() == 0) {
    EnableTimePicker(true);
    if (m_wndBuildList.GetSafeHwnd()) m_wndBuildList.EnableWindow(TRUE);
    if (m_chkRun.GetSafeHwnd()) m_chkRun.SetCheck(BST_UNCHECKED);
    ShowMessage(kNoScheduleText, u"ERROR", kErrorBox);
    return;
  }
  ReadTimePicker();
  m_nNextRunTime = NextWatchRunTime(m_stTimeOfDay, LocalNow());
  ReadWebReportUrl();
  StartAutoBuildWatch(kJobAutomatic, ask);
}

void CBuildBotWnd::StartAutoBuildWatch(int mode, bool ask) {
  if (m_bWatchOn) {
    if (!ask || ShowMessage(u"자동 빌드 감시를 중지할까요?", u"QUESTION", kQuestionBox) == IDYES) StopAutoBuildWatch();
    UpdateRunCheck();
    return;
  }
  // A job still running (a manual build, or the run of a watch stopped
  // meanwhile) owns the packets: the list is not rebuilt under it.
  if (m_nJobWord.load() != 0) {
    if (ask) ShowMessage(u"자동 빌드 혹은 수동 빌드가 동작중입니다.\n다음에 다시 시도해 주세요", u"ERROR", kErrorBox);
    UpdateRunCheck();
    return;
  }
  ReadWebReportUrl();
  ReadTimePicker();
  // What the worker's uploads take: filled before the packets snapshot it.
  m_uploadCtx.webReportUrl = m_szWebReportUrl;
  m_uploadCtx.settings = m_pRunSettings;
  m_uploadCtx.login = m_pUser ? *m_pUser : m_loginInfo;
  {
    const std::u16string pwd = platform::AppProfile().GetProfileString(u"Settings", u"TOOL_UploadPwd", u"");
    m_uploadCtx.uploadPassword.clear();
    for (char16_t c : pwd)
      if (c < 0x80) m_uploadCtx.uploadPassword += static_cast<char>(c);
  }
  ResetLogBuffer();
  const int count = MakeBuildPacketList(nullptr);
  const int packets = static_cast<int>(Packets().size());
  if (m_wndProgress.GetSafeHwnd()) {
    m_wndProgress.SetRange(0, static_cast<short>(packets));
    m_wndProgress.SetPos(0);
  }
  if (m_lblCount.GetSafeHwnd()) m_lblCount.SetWindowText(platform::StrFormatT(u"%d/%d", -1, packets).c_str());
  if (m_lblValue.GetSafeHwnd()) m_lblValue.SetWindowText(platform::StrFormatT(u"%.1f/0.0", 0.0).c_str());
  if (count <= 0 || packets == 0) {
    if (ask) ShowMessage(kNoScheduleText, u"ERROR", kErrorBox);
    UpdateRunCheck();
    return;
  }
  if (ask) {
    int preCommands = 0;
    for (const tool_packet_s* packet : Packets())
      if (packet && packet->pszPreCmd && packet->pszPreCmd[0]) ++preCommands;
    const std::u16string question = platform::StrFormatT(
        u"자동 빌드 모드 감시를 시작할까요?\n------------------\n전체 빌드 개수: %d\n자동 빌드 시간: "
        u"%s\n------------------\n업로드 서버 : %s\n전처리 명령 포함: %d\n------------------\n\nStart?",
        packets, WatchTimeText(m_nNextRunTime).c_str(), UploadUrl().c_str(), preCommands);
    if (ShowMessage(question, u"QUESTION", kQuestionBox) != IDYES) {
      UpdateRunCheck();
      return;
    }
  }
  LockBuildList(true);
  m_nJobWord = 0;
  m_nArmedMode = mode;
  m_nPacketIndex = 0;
  m_watch.Arm(m_nNextRunTime);
  m_bWatchOn = true;
  m_nWatchTimer = SetTimer(kWatchTimerId, 1000);
  UpdateRunCheck();
}

void CBuildBotWnd::StopAutoBuildWatch() {
  // A run already signalled or in progress goes on: the worker finishes its
  // packets and clears its bit of the job word itself, which keeps reloads,
  // drops and a new arming away from the packets until then.
  m_nArmedMode.fetch_and(~kJobAutomatic);
  m_bWatchOn = false;
  if (m_nWatchTimer) KillTimer(kWatchTimerId);
  m_nWatchTimer = 0;
  LockBuildList(false);
  CloseLogFile();
  if (m_wndBuildList.GetSafeHwnd()) m_wndBuildList.EnableWindow(TRUE);
  if (m_chkRun.GetSafeHwnd()) m_chkRun.SetCheck(BST_UNCHECKED);
}

void CBuildBotWnd::OnToolTimer(UINT_PTR id) {
  if (id != kWatchTimerId || !m_bWatchOn) return;
  // The worker clears the automatic bit after each run; the watch stays armed.
  if ((m_nJobWord.load() & kJobAutomatic) == 0 && (m_nArmedMode.load() & kJobAutomatic) == 0) {
    m_nArmedMode.fetch_or(kJobAutomatic);
    UpdateRunCheck();
  }
  const SYSTEMTIME now = LocalNow();
  const int64_t nowSeconds = WatchLocalSeconds(now);
  if (m_watch.Tick(nowSeconds, m_nJobWord.load() != 0)) {
    m_nJobWord.fetch_or(kJobAutomatic);
    m_nPacketIndex = 0;
    SignalRunAll();
  }
  m_nNextRunTime = m_watch.nextRun;
  const int64_t difference = std::max<int64_t>(0, m_nNextRunTime - nowSeconds);
  if (m_lblStatus.GetSafeHwnd()) m_lblStatus.SetWindowText(WatchCountdownText(difference, now).c_str());
}

}  // namespace siltra

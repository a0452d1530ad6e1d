// The build bot's set-up at the template's variation points: its two lists,
// tab pages, status-row texts, settings and the reload of the schedule list.
#include <algorithm>

#include "app_run_setting.h"
#include "build_bot_wnd.h"
#include "cmd_message_record.h"
#include "file_checks.h"
#include "platform/base/format.h"
#include "platform/base/systime.h"
#include "platform/sys/profile.h"
#include "report_excel.h"
#include "report_setup.h"
#include "str_webapi.h"

namespace siltra {
namespace {

constexpr char16_t kSection[] = u"Settings";
constexpr size_t kWebReportUrlMax = 200;

// Item index = position in the text. Items 27-36 are the two customer file
// sets (executable, UI package files, UI resource files, Git target folder,
// .so release folder), kept hidden.
constexpr char16_t kBuildListColumns[] =
    u":#5;:#25;그룹:?gc65; 빌드:30; 소스관리:c40; 16진수:?40;복사:?30; 갱신:40;명령위치:?40;명령:?40;명령길이:?40;"
    u"명령코드:?55;솔루션 파일 등:300;앱코드:40;앱:40;타켓:40;빌드모드:60;프로젝트명:90;버전:50;새 UI:?40;"
    u"기준일:?d90;버전파일:100; 소스 위치:?120;출력 경로:120; 저장소 경로:120;복사타겟 폴더:?230;장치 폴더:?90;"
    u"실행파일:?;UI 패키지 파일:?;UI 리소스 파일:?;Git 대상 폴더:?90;so 릴리즈 폴더:?90;"
    u"실행파일2:?;UI 패키지 파일2:?;UI 리소스 파일2:?;Git 대상 폴더2:?90;so 릴리즈 폴더2:?90;"
    u"전처리 명령:?; 응답전 지연시간:?70;응답명령:?55;후처리 명령:120; 응답후 지연시간:?80; 횟수:#>40; 빌드-Msg:100;"
    u" 빌드시간:#100;";

constexpr char16_t kGroupChoices[] = u"5:5.자동빌드;6:6.통신로그";
constexpr char16_t kSourceControlChoices[] = u"18:Git;19:Svn;20:Comm_Log";

std::u16string ReleaseListColumns() {
  std::u16string text = u":#5;No:#25;사용:30;코드:60;모델:80;타이틀:120;플랫폼:60;출시지역:60;적용차종:90;SW 버전:80;";
  for (int i = 1; i <= 5; ++i)
    text += platform::StrFormatT(u"SW%d 브랜치:80;SW%d 이전 버전:70;SW%d 버전:70;SW%d 날짜:d80;", i, i, i, i);
  text += u"맵 버전:70;맵 DB 주소:120;배포 폴더:120;BIN1 파일:100;BIN1 주소:120;BIN2 파일:100;BIN2 주소:120;";
  return text;
}

std::u16string Key(const char16_t* name) { return std::u16string(u"BUILDBOT_") + name; }

std::u16string CutUrl(std::u16string url) {
  if (url.size() > kWebReportUrlMax) url.resize(kWebReportUrlMax);
  return url;
}

}  // namespace

IMPLEMENT_DYNCREATE(CBuildBotWnd, CToolViewBase)

CBuildBotWnd::CBuildBotWnd(int) : CToolViewBase(kFormTools) {}
CBuildBotWnd::~CBuildBotWnd() = default;

void CBuildBotWnd::LoadViewSettings() {
  auto& profile = platform::AppProfile();
  m_szWebReportUrl = CutUrl(profile.GetProfileString(kSection, Key(u"WebReportUrl").c_str(), u""));
  m_szBuildLogFilePath = profile.GetProfileString(kSection, Key(u"BuildLogFilePath").c_str(), u"");
  m_nAutoBuildHxMxS =
      static_cast<int>(profile.GetProfileInt(kSection, Key(u"AutoBuildHxMxS").c_str(), m_nAutoBuildHxMxS));
  m_bLogFullMode = static_cast<int>(profile.GetProfileInt(kSection, Key(u"LogFullWndMode").c_str(), m_bLogFullMode));
  m_nStoredArmedMode =
      static_cast<int>(profile.GetProfileInt(kSection, Key(u"m_bAutoBuilding").c_str(), m_nStoredArmedMode));
  const int timeout =
      static_cast<int>(profile.GetProfileInt(kSection, Key(u"DevenvTimeoutSec").c_str(), m_nDevenvTimeoutSec));
  m_nDevenvTimeoutSec = timeout > 0 ? timeout : 7200;
  m_stTimeOfDay = WatchTimeFromHhmmss(m_nAutoBuildHxMxS, LocalNow());
}

void CBuildBotWnd::SaveViewSettings(int) {
  m_nAutoBuildHxMxS = WatchHhmmssOf(ReadTimePicker());
  auto& profile = platform::AppProfile();
  profile.WriteProfileString(kSection, Key(u"WebReportUrl").c_str(), CutUrl(m_szWebReportUrl).c_str());
  profile.WriteProfileString(kSection, Key(u"BuildLogFilePath").c_str(), m_szBuildLogFilePath.c_str());
  profile.WriteProfileInt(kSection, Key(u"AutoBuildHxMxS").c_str(), m_nAutoBuildHxMxS);
  profile.WriteProfileInt(kSection, Key(u"LogFullWndMode").c_str(), m_bLogFullMode);
  // The watch's own state: armed while its timer runs (the worker clears the
  // automatic bit of the word after each run).
  profile.WriteProfileInt(kSection, Key(u"m_bAutoBuilding").c_str(), m_bWatchOn ? kJobAutomatic : 0);
  profile.WriteProfileInt(kSection, Key(u"DevenvTimeoutSec").c_str(), m_nDevenvTimeoutSec);
}

void CBuildBotWnd::ApplyRunSettingDefaults() {
  if (m_szWebReportUrl.empty() && m_pRunSettings && m_pRunSettings->web_api_url)
    m_szWebReportUrl = CutUrl(m_pRunSettings->web_api_url);
}

std::u16string CBuildBotWnd::ServerLabel2Caption() const {
  char ext[16] = {};
  StrGetScriptFileExt(m_pRunSettings ? m_pRunSettings->server_script_type : 0, ext, '.');
  std::u16string caption = kBuildLogUpPath;
  for (const char* c = ext; *c; ++c) caption += static_cast<char16_t>(static_cast<unsigned char>(*c));
  return caption;
}

void CBuildBotWnd::CreateViewReports() {
  CRect rect(0, 0, 100, 100);
  if (m_wndMainTab.GetSafeHwnd()) m_wndMainTab.GetClientRect(&rect);
  CWnd* parent = m_wndMainTab.GetSafeHwnd() ? static_cast<CWnd*>(&m_wndMainTab) : static_cast<CWnd*>(this);
  if (GfxInitReportCtrl2(&m_wndBuildList, rect, parent, kBuildListId, WS_BORDER, 1, 1, 1, 1, 0, 0, -1, -1, 5,
                         kBuildListColumns, 80, u';', 1, 0, 1) &&
      m_wndBuildList.GetSafeHwnd()) {
    m_wndBuildList.ResetColumnConstraints(2, kGroupChoices, nullptr, 1);
    m_wndBuildList.ResetColumnConstraints(4, kSourceControlChoices, nullptr, 1);
    if (m_szWorkbookPath.empty()) m_szWorkbookPath = ProgramFolder() + u"auto_builds.xlsx";
    if (FILEEXISTS_W(m_szWorkbookPath.c_str()))
      ReloadBuildList(m_szWorkbookPath);
    else {
      AppendNewRows(1, 20, true);
      m_wndBuildList.Populate();
    }
    m_wndBuildList.EnableDragDrop(u"CMD_SIMUL_REPORT",
                                  xtpReportAllowDrop | xtpReportAllowDragCopy | xtpReportAllowDragMove);
  }
  const std::u16string release = ReleaseListColumns();
  GfxInitReportCtrl2(&m_wndReleaseList, rect, parent, kReleaseListId, WS_BORDER, 1, 1, 1, 1, 0, 0, -1, -1, 5,
                     release.c_str(), 80, u';', 1, 0, 1);
}

void CBuildBotWnd::FillMainTabPages() {
  if (!m_wndMainTab.GetSafeHwnd()) return;
  if (m_wndBuildList.GetSafeHwnd())
    m_wndMainTab.InsertItem(0, u"자동빌드(Auto-Build) 설정", m_wndBuildList.GetSafeHwnd(), 0);
  if (m_wndReleaseList.GetSafeHwnd()) m_wndMainTab.InsertItem(1, u"릴리즈 정보", m_wndReleaseList.GetSafeHwnd(), 1);
  m_wndMainTab.SetCurSel(0);
}

void CBuildBotWnd::RestoreRunningMode() {
  if (m_nStoredArmedMode != kJobAutomatic) return;
  ReadTimePicker();
  m_nNextRunTime = NextWatchRunTime(m_stTimeOfDay, LocalNow());
  StartAutoBuildWatch(kJobAutomatic, false);
}

CMyReportCtrl* CBuildBotWnd::ReportById(UINT id) {
  if (id == kBuildListId) return &m_wndBuildList;
  if (id == kReleaseListId) return &m_wndReleaseList;
  return nullptr;
}

SYSTEMTIME CBuildBotWnd::LocalNow() const {
  if (m_fnLocalNow) return m_fnLocalNow();
  SYSTEMTIME t{};
  GetLocalTime(&t);
  return t;
}

SYSTEMTIME CBuildBotWnd::ReadTimePicker() {
  if (m_wndTimePicker.GetSafeHwnd()) {
    SYSTEMTIME t{};
    if (m_wndTimePicker.GetTime(&t) == GDT_VALID) m_stTimeOfDay = t;
  }
  return m_stTimeOfDay;
}

void CBuildBotWnd::ReadWebReportUrl() {
  if (m_editServer.GetSafeHwnd()) m_szWebReportUrl = CutUrl(m_editServer.GetWindowText());
  if (m_szWebReportUrl.empty() && m_pRunSettings && m_pRunSettings->web_api_url)
    m_szWebReportUrl = CutUrl(m_pRunSettings->web_api_url);
}

// ---- rows

CCmdMessageRecord* CBuildBotWnd::NewBuildRecord(int rowNo, bool copyMode, const std::u16string& title,
                                                const std::u16string& cmd, const std::u16string& srcDir) {
  SYSTEMTIME today = LocalNow();
  today.wHour = today.wMinute = today.wSecond = today.wMilliseconds = 0;
  const char16_t* e = u"";
  return new CCmdMessageRecord(rowNo, 5, 0, u"5.자동빌드", 1, 18, 0, copyMode ? 1 : 0, 1, 0, 2, title.c_str(), nullptr,
                               cmd.c_str(), e, e, u"Win32", u"Release", e, u"${DATE}_${TIME}_${COMMIT_ID}", 1, e, e, e,
                               e, e, e, e, e, e, e, &today, srcDir.c_str(), u"bin/${BUILDMODE}/${PRJ_NAME}.exe", e, e,
                               e, e, nullptr, e, u"inc/version_info.h", 0.0, 2.01, 0, e, e);
}

void CBuildBotWnd::AppendNewRows(int firstNo, int count, bool copyMode) {
  for (int i = 0; i < count; ++i) m_wndBuildList.AddRecord(NewBuildRecord(firstNo + i, copyMode, u"", u"", u""));
}

CCmdMessageRecord* CBuildBotWnd::BuildRecordAt(int rowIndex) {
  CXTPReportRows* rows = m_wndBuildList.GetRows();
  if (!rows || rowIndex < 0 || rowIndex >= rows->GetCount()) return nullptr;
  CXTPReportRow* row = rows->GetAt(rowIndex);
  return row ? dynamic_cast<CCmdMessageRecord*>(row->GetRecord()) : nullptr;
}

int CBuildBotWnd::CountSchedulableRows() {
  int count = 0;
  CXTPReportRecords* records = m_wndBuildList.GetRecords();
  for (int i = 0; records && i < records->GetCount(); ++i) {
    auto* record = dynamic_cast<CCmdMessageRecord*>(records->GetAt(i));
    if (!record || !record->IsUse()) continue;
    CString cmd = record->GetCmd();
    cmd.Trim();
    if (!cmd.IsEmpty()) ++count;
  }
  return count;
}

int CBuildBotWnd::ReloadBuildList(const std::u16string& path) {
  const bool hadRows = m_wndBuildList.GetRecords()->GetCount() > 0;
  uart_comm_option_s* serial = m_pRunSettings ? &m_pRunSettings->uart_option : nullptr;
  int count = GfxImportSimulateDataFromExcel(path.c_str(), kBuildSheet, 1, &m_wndBuildList, 0, serial, 1, 5, 2);
  if (count < 0) count = 0;
  // A book that did not load leaves the list as it was (the import changes
  // no row then), so its rows are not buried under 20 more new ones.
  if (count == 0 && hadRows && m_wndBuildList.GetRecords()->GetCount() > 0) return 0;
  AppendNewRows(count + 1, 20, false);
  m_wndBuildList.Populate();
  m_wndBuildList.RedrawControl();
  return count;
}

}  // namespace siltra

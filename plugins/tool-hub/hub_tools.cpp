// The hub's one-shot tools: each edits its parameter text in the parameter
// dialog, hands the values to the framework's report function and offers the
// produced file (hub_dlg.h).
#include <algorithm>
#include <vector>

#include "app_run_setting.h"
#include "excel_cards.h"
#include "file_checks.h"
#include "hub_dlg.h"
#include "param_edit_dlg.h"
#include "platform/base/format.h"
#include "platform/base/systime.h"
#include "platform/sys/profile.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "pvs_log.h"
#include "shared_records.h"
#include "tool_params.h"
#include "work_attendance.h"
#include "work_report_git.h"

namespace siltra {

namespace {

constexpr char16_t kSection[] = u"Settings";
constexpr char16_t kFailed[] = u"오류가 발생했습니다";
constexpr char16_t kOpenFile[] = u"파일을 직접 열어볼까요?\n\n파일 : %s";
constexpr char16_t kNoKeyword[] =
    u"키워드가 없어서, 모두 동일하게 생성되었습니다.\n-----[키워드 목록]-----\n이름 : ${이름}, ${NAME}\t전화 : "
    u"${전화}, "
    u"${TEL}\n팩스 : ${팩스}, ${FAX}\t휴대폰 : ${모바일}, ${MOBILE}\n이메일 : ${EMAIL}\t홈페이지 : ${HOMEPAGE}\n";
constexpr char16_t kNoWorkbook[] = u"파일이 존재하지 않습니다. 파일 경로를 수정해 주세요";
constexpr int kBlankRows = 10;

// The wait cursor while a report function runs.
class WaitCursor {
 public:
  WaitCursor() : previous_(::SetCursor(::LoadCursor(nullptr, IDC_WAIT))) {}
  ~WaitCursor() { ::SetCursor(previous_); }

 private:
  HCURSOR previous_;
};

// The set-up the attendance, name-card and cell-merge dialogs share.
void SetUpKeyValueDialog(CParameterEditDlg& dlg, const std::u16string& text, int keyWidth, const char16_t* question) {
  dlg.SetParamText(text.c_str(), 3, 0, u'=', keyWidth, 400, kBlankRows, u',');
  dlg.SetDataType(1, 0);
  dlg.SetAskMsg(question);
  dlg.SetSkipRedundantText(u"개별파일");
  dlg.SetSumValueText(u"부서");
  dlg.SetSkipRedundant(TRUE);
  dlg.SetDataSumOn(FALSE);
}

const std::u16string& OrDefault(const std::u16string& text, const std::u16string& fallback) {
  return text.empty() ? fallback : text;
}

}  // namespace

INT_PTR CSiltraDlg::RunParamDialog(CParameterEditDlg& dlg) { return dlg.DoModal(); }

SYSTEMTIME CSiltraDlg::ToolNow() const {
  if (m_fnLocalNow) return m_fnLocalNow();
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return now;
}

void CSiltraDlg::AskToOpen(const std::u16string& question, const std::u16string& file) {
  if (::MessageBox(m_hWnd, question.c_str(), MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION) == IDYES)
    ShellExecute(m_hWnd, u"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void CSiltraDlg::ShowToolError(const std::u16string& text) {
  ::MessageBox(m_hWnd, text.c_str(), MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

// ---- weekly work report --------------------------------------------------------------------------------

void CSiltraDlg::RunWeeklyReportTool() {
  CParameterEditDlg dlg(this, m_pRunSettings, m_szExeDir.c_str(), nullptr, nullptr);
  dlg.SetParamText(m_szGitRepoDirs.c_str(), 5, 0, u'\t', 250, 200, kBlankRows, u',');
  dlg.SetDataType(2, 2);
  dlg.SetAskMsg(u"%d개의 저장소(%s 외)의 로그에서 주간업무를 추출할까요?");
  dlg.SetDataFilePath(m_szReportPath.c_str(), FALSE, FALSE);
  dlg.SetBaseDate(WeeklyBaseDate(ToolNow()));
  if (RunParamDialog(dlg) != IDOK) return;

  int repoCount = 0, dataCount = 0;
  TCHAR recognised[MAX_PATH] = {}, error[GIT_WORK_ERROR_MAX + 1] = {}, produced[MAX_PATH] = {};
  TCHAR first[kv_params::kParamWidthFirstName + 1] = {};
  std::vector<commit_log_s*> commits;
  int ok = 0;
  {
    WaitCursor wait;
    m_szReportPath = dlg.GetDataFilePath() ? dlg.GetDataFilePath() : u"";
    CString ticked;
    m_szGitRepoDirs = dlg.GetParamsText(&ticked, -1, nullptr, nullptr, first).GetString();
    if (m_szGitRepoDirs.size() > kRepoListMax) m_szGitRepoDirs.resize(kRepoListMax);
    const SYSTEMTIME start = dlg.GetBaseDate();
    const SYSTEMTIME end = AddDays(start, std::max(1, dlg.GetDayCount()));
    const TCHAR* git = m_pRunSettings ? m_pRunSettings->git_exe_path : nullptr;
    const TCHAR* email = m_pRunSettings ? m_pRunSettings->git_user_email : nullptr;
    ok = GfxCreateWorkReportByGitLog(git, m_szReportPath.c_str(), ticked.GetString(), 1, dlg.IsSkipRedundant(), 5,
                                     email, dlg.IsOnlyMyItems(), 2000, u", ", dlg.GetTimeZoneHour(), &commits,
                                     &repoCount, recognised, &dataCount, error, &start, &end, produced);
    platform::AppProfile().WriteProfileString(kSection, u"UART_GitRepoDirs", m_szGitRepoDirs.c_str());
  }
  if (ok)
    AskToOpen(
        platform::StrFormatW(u"로그(%d개 저장소(%s 외), 데이터(%d개))에서 주간업무를  생성했습니다.\n-----\n경로 : "
                             u"%s\n-----\n\n파일을 바로 열어볼까요?",
                             repoCount, recognised, dataCount, produced),
        produced);
  else
    ShowToolError(platform::StrFormatW(
        u"로그(%d개 저장소(%s 외), 데이터(%d개))에서 주간업무를  생성하지 못했습니다.\n-----\n설정된 저장소 : "
        u"%s\n인식된 "
        u"저장소 : %s\n에러 메시지 : %s\n-----\n인식된 저장소가 없다면, 저장소 경로를 확인해 주세요.",
        repoCount, first, dataCount, first, recognised, error));
  StrFreeCommitLogList(&commits, 1);
}

// ---- code-analysis logs --------------------------------------------------------------------------------

void CSiltraDlg::RunAnalysisLogTool() {
  CParameterEditDlg dlg(this, m_pRunSettings, m_szExeDir.c_str(), nullptr, nullptr);
  dlg.SetParamText(m_szLogFiles.c_str(), 5, 0, u'\t', 250, 400, kBlankRows, u',');
  dlg.SetDataType(4, 1);
  dlg.SetAskMsg(u"%d개의 파일을 분석할까요?");
  if (RunParamDialog(dlg) != IDOK) return;
  CString files;
  dlg.GetParamsText(&files, 3, nullptr, nullptr, nullptr);
  GfxConvertPVSStudioLogToExcel(m_hWnd, files.GetString(), 1);
  m_szLogFiles = files.GetString();
  platform::AppProfile().WriteProfileString(kSection, u"UART_LogFiles", m_szLogFiles.c_str());
}

// ---- attendance ---------------------------------------------------------------------------------------

void CSiltraDlg::RunAttendanceTool() {
  const SYSTEMTIME started = ToolNow();
  CParameterEditDlg dlg(this, m_pRunSettings, m_szExeDir.c_str(), nullptr, nullptr);
  SetUpKeyValueDialog(dlg, OrDefault(m_szWorkLogFiles, kAttendanceDefaultParams), 80, u"%d개의 파일을 분석할까요?");
  if (RunParamDialog(dlg) != IDOK) return;
  const BOOL perFile = dlg.IsSkipRedundant();
  const BOOL withDepartment = dlg.IsDataSumOn();
  const SYSTEMTIME base = dlg.GetBaseDate();
  CString ticked;
  m_szWorkLogFiles = dlg.GetParamsText(&ticked, -1, nullptr, nullptr, nullptr).GetString();
  const std::u16string working = ReplaceAttendancePlaceholders(ticked.GetString(), base, started);

  TCHAR produced[WORK_INOUT_PATH_MAX] = {}, error[WORK_INOUT_ERROR_MAX] = {};
  std::vector<TCHAR> files(WORK_INOUT_LIST_MAX, 0);
  const int result =
      GfxConvertWorkInOutLogToExcel(m_hWnd, working.c_str(), produced, files.data(), error, perFile, withDepartment, 0);
  if (result > 0) {
    platform::AppProfile().WriteProfileString(kSection, u"UART_szWorkLogFiles", m_szWorkLogFiles.c_str());
    AskToOpen(platform::StrFormatW(kOpenFile, produced), produced);
    return;
  }
  ShowToolError(error[0] ? std::u16string(error) : std::u16string(kFailed));
}

// ---- name cards ---------------------------------------------------------------------------------------

void CSiltraDlg::RunNameCardTool() {
  CParameterEditDlg dlg(this, m_pRunSettings, m_szExeDir.c_str(), nullptr, nullptr);
  SetUpKeyValueDialog(dlg, OrDefault(m_szNameCardFiles, kNameCardDefaultParams), 120, u"명함 파일을 생성할까요?");
  if (RunParamDialog(dlg) != IDOK) return;
  m_szNameCardFiles = dlg.GetParamsText(nullptr, -1, nullptr, nullptr, nullptr).GetString();
  const NameCardParams p = ParseNameCardParams(m_szNameCardFiles);

  TCHAR produced[EXCEL_CARDS_PATH_MAX] = {}, folder[EXCEL_CARDS_PATH_MAX] = {}, message[EXCEL_CARDS_MSG_MAX] = {};
  int sheetCards = 0, files = 0, cards = 0, keywords = 0;
  int spacing[3] = {p.spacing[0], p.spacing[1], p.spacing[2]};
  const int result = GfxGenerateNameCardSVGFile(
      p.workbook.c_str(), p.dataRow, 0, p.filePerName ? 1 : 0, produced, folder, message, &sheetCards, &files, &cards,
      &keywords, p.keywordRow, p.dataRow, p.dataColumn, spacing, p.imageGap, p.englishPhone, p.lineSpacing / 100.0);
  if (result < 1) {
    ShowToolError(kFailed);
    return;
  }
  platform::AppProfile().WriteProfileString(kSection, u"UART_szNameCardFiles", m_szNameCardFiles.c_str());
  if (keywords > 0 && produced[0])
    AskToOpen(platform::StrFormatW(kOpenFile, produced), produced);
  else if (keywords <= 0)
    ShowToolError(kNoKeyword);
}

// ---- cell merge -------------------------------------------------------------------------------------

void CSiltraDlg::RunCellMergeTool() {
  CParameterEditDlg dlg(this, m_pRunSettings, m_szExeDir.c_str(), nullptr, nullptr);
  SetUpKeyValueDialog(dlg, OrDefault(m_szExcelMergeFiles, kCellMergeDefaultParams), 80,
                      u"엑셀 파일의 셀을 세로 방향으로 병합할까요?");
  if (RunParamDialog(dlg) != IDOK) return;
  m_szExcelMergeFiles = dlg.GetParamsText(nullptr, -1, nullptr, nullptr, nullptr).GetString();
  CellMergeParams p = ParseCellMergeParams(m_szExcelMergeFiles);
  if (p.workbook.empty() || !FILEEXISTS_W(p.workbook.c_str())) {
    ShowToolError(kNoWorkbook);
    return;
  }
  TCHAR produced[EXCEL_CARDS_PATH_MAX] = {};
  const int result = GfxExcelCellMerge(p.workbook.c_str(), produced, nullptr, p.columns.data(),
                                       static_cast<int>(p.columns.size()), p.startRow, -1, 2, 1);
  if (result > 0) {
    platform::AppProfile().WriteProfileString(kSection, u"UART_szExcelMergeFiles", m_szExcelMergeFiles.c_str());
    AskToOpen(platform::StrFormatW(kOpenFile, produced), produced);
    return;
  }
  ShowToolError(kFailed);
}

}  // namespace siltra

// The build bot's commands: reload, import and export of the schedule
// workbook, dropped solution files, the solution chooser, "GO", the row
// context commands and the manual build of one row.
#include <algorithm>

#include "app_run_setting.h"
#include "build_bot_wnd.h"
#include "cmd_message_record.h"
#include "file_checks.h"
#include "platform/base/format.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "report_excel.h"
#include "str_webapi.h"

namespace siltra {
namespace {

constexpr char16_t kBusyDropText[] = u"빌드가 진행중이거나 감시중입니다.";
constexpr char16_t kBusyBuildText[] = u"자동 빌드 혹은 수동 빌드가 동작중입니다.\n다음에 다시 시도해 주세요";
constexpr UINT kErrorBox = MB_OK | MB_ICONERROR;
constexpr UINT kInfoBox = MB_OK | MB_ICONINFORMATION;
constexpr UINT kQuestionBox = MB_YESNO | MB_ICONQUESTION;

// Context-menu commands that start the manual build of the clicked row.
constexpr UINT kManualBuildCommands[] = {866, 1356, 1350, 1348, 1318, 1319, 374, 783, 639};
constexpr UINT kOpenCellFolderCommand = 1349;

size_t LastSeparator(const std::u16string& path) { return path.find_last_of(u"/\\"); }

std::u16string LowerAscii(std::u16string text) {
  for (char16_t& c : text)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return text;
}

bool IsSolutionFile(const std::u16string& path) {
  const size_t dot = path.find_last_of(u'.');
  const size_t sep = LastSeparator(path);
  if (dot == std::u16string::npos || (sep != std::u16string::npos && dot < sep)) return false;
  const std::u16string ext = LowerAscii(path.substr(dot + 1));
  return ext == u"sln" || ext == u"vcxproj" || ext == u"vcproj";
}

std::u16string Trimmed(CString text) {
  text.Trim();
  return std::u16string(text.GetString());
}

}  // namespace

int CBuildBotWnd::ShowMessage(const std::u16string& text, const char16_t* caption, UINT type) {
  return ::MessageBox(GetSafeHwnd(), text.c_str(), caption, type);
}

bool CBuildBotWnd::BuildBusy() const { return m_nArmedMode.load() != 0 || m_nJobWord.load() != 0 || m_bWatchOn; }

LRESULT CBuildBotWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The toolbar's update pass: command 415 shows checked while the watch is armed.
  if (message == WM_XTP_UPDATECMDUI && lParam) {
    auto* ui = reinterpret_cast<CCmdUI*>(lParam);
    if (ui->m_nID == kCmdRunToggle) ui->SetCheck(IsRunCommandChecked() ? 1 : 0);
    if (ui->m_nID == kTimePickerId) ui->Enable(m_bWatchOn ? FALSE : TRUE);  // locked while armed
  }
  return CToolViewBase::WindowProc(message, wParam, lParam);
}

BOOL CBuildBotWnd::OnViewCommand(UINT id, UINT code) {
  switch (id) {
    case kCmdRefresh:
      OnReloadCommand();
      return TRUE;
    case kCmdRunToggle:
      ToggleAutoBuild(true);
      return TRUE;
    case kCheckRunId:
      if (code == BN_CLICKED) ToggleAutoBuild(true);
      return TRUE;
    case kButtonGoId:
      if (code == BN_CLICKED) OnGoButton();
      return TRUE;
    default:
      return FALSE;
  }
}

void CBuildBotWnd::OnReloadCommand() {
  // The worker's packets point at the rows: no reload while a job may run.
  if (BuildBusy()) {
    ShowMessage(kBusyDropText, u"ERROR", kErrorBox);
    return;
  }
  ReloadBuildList(m_szWorkbookPath);
}

void CBuildBotWnd::OnImportList() {
  const bool schedulePage = !m_wndMainTab.GetSafeHwnd() || m_wndMainTab.GetCurSel() == 0;
  if (!schedulePage) {
    CFileDialog dialog(TRUE, nullptr, u"String_Table_Matching.xlsx",
                       OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT,
                       u"Excel-String Table File(*.xlsx)|*.xlsx|Two-String Table File(*.txt;*.csv)|*.txt;*.csv|All "
                       u"Files (*.*)|*.*||",
                       this);
    dialog.DoModal();  // the release page loads nothing
    return;
  }
  if (BuildBusy()) {
    ShowMessage(kBusyDropText, u"ERROR", kErrorBox);
    return;
  }
  ImportBookWithDialog(
      u"auto_builds.xlsx", [this](const std::u16string& path) { return ReloadBuildList(path); }, &m_szWorkbookPath);
}

void CBuildBotWnd::OnExportList() {
  const bool schedulePage = !m_wndMainTab.GetSafeHwnd() || m_wndMainTab.GetCurSel() == 0;
  if (!schedulePage) {
    ShowMessage(u"Failed", u"ERROR", kErrorBox);
    return;
  }
  const std::u16string path = ExportBookPath(m_szWorkbookPath, u"auto_builds.xlsx");
  if (path.empty()) return;
  const uart_comm_option_s* serial = m_pRunSettings ? &m_pRunSettings->uart_option : nullptr;
  const bool saved = GfxExportSimulateDataToExcel(path.c_str(), kBuildSheet, 1, &m_wndBuildList, 0, 0, serial, 1) > 0;
  if (saved) m_szWorkbookPath = path;
  ShowSavedOrFailed(saved);
}

void CBuildBotWnd::OnDroppedFiles(const std::vector<std::u16string>& paths) {
  if (BuildBusy()) {
    ShowMessage(kBusyDropText, u"ERROR", kErrorBox);
    return;
  }
  // Dropped rows are numbered after the largest number in the list: the
  // number finds a row again (the manual build's packet index, the cells the
  // worker posts).
  int number = 0;
  CXTPReportRecords* records = m_wndBuildList.GetRecords();
  for (int i = 0; records && i < records->GetCount(); ++i) {
    if (auto* record = dynamic_cast<CMyReportRecordBase*>(records->GetAt(i)))
      number = std::max(number, static_cast<int>(record->GetNumberValue(1)));
  }
  int added = 0;
  for (const std::u16string& path : paths) {
    if (!IsSolutionFile(path)) continue;
    const size_t sep = LastSeparator(path);
    const std::u16string name = sep == std::u16string::npos ? path : path.substr(sep + 1);
    const std::u16string folder = sep == std::u16string::npos ? std::u16string() : path.substr(0, sep + 1);
    m_wndBuildList.AddRecord(NewBuildRecord(++number, true, name, path, folder));
    ++added;
  }
  if (added > 0) {
    m_wndBuildList.Populate();
    m_wndBuildList.RedrawControl();
    return;
  }
  const std::u16string last = paths.empty() ? std::u16string() : paths.back();
  ShowMessage(platform::StrFormatT(u"솔루션 파일만 가능합니다.\n------\n%s", last.c_str()), u"ERROR", kErrorBox);
}

BOOL CBuildBotWnd::OnReportItemButton(UINT listId, CXTPReportRecord* record, CXTPReportRecordItem* item, int column,
                                      int button) {
  if (listId != kBuildListId || column != 12) return FALSE;
  auto* row = dynamic_cast<CCmdMessageRecord*>(record);
  if (!row) return FALSE;
  // The command cell's buttons are told apart by their icon index: "Run " 1,
  // "+ " 2, "Copy " 3 (`button` is the clicked control's place in the cell).
  CXTPReportRecordItemControls* controls = item ? item->GetItemControls() : nullptr;
  CXTPReportRecordItemControl* control = controls ? controls->GetAt(button) : nullptr;
  const int icon = control ? control->GetIconIndex(0) : -1;
  if (icon == 1) {
    ChooseSolutionFile(row);
    return TRUE;
  }
  if (icon == 2 || icon == 3) {
    RequestManualBuild(row);
    return TRUE;
  }
  return FALSE;
}

void CBuildBotWnd::ChooseSolutionFile(CCmdMessageRecord* record) {
  CFileDialog dialog(TRUE, u"*.sln", u"*.sln", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                     u"Solution Files (*.sln)|*.sln|All Files (*.*)|*.*||", this);
  if (dialog.DoModal() != IDOK) return;
  const std::u16string path = dialog.GetPathName();
  if (path.empty()) return;
  record->SetCmd(path.c_str());
  record->SetModified(1, 0, -1);
  m_wndBuildList.RedrawControl();
}

void CBuildBotWnd::OnGoButton() {
  ReadWebReportUrl();
  char url[1024] = {};
  if (!m_szWebReportUrl.empty())
    StrMakeScriptApiUrl(url, m_szWebReportUrl.c_str(), kBuildLogListPath,
                        m_pRunSettings ? m_pRunSettings->server_script_type : 0, nullptr, nullptr, nullptr);
  if (!url[0]) {
    ShowMessage(u"서버 주소가 없습니다.", u"ERROR", kErrorBox);
    return;
  }
  std::u16string wide;
  for (const char* c = url; *c; ++c) wide += static_cast<char16_t>(static_cast<unsigned char>(*c));
  ShellExecute(GetSafeHwnd(), u"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

std::u16string CBuildBotWnd::UploadUrl() const {
  char url[1024] = {};
  if (!m_szWebReportUrl.empty())
    StrMakeScriptApiUrl(url, m_szWebReportUrl.c_str(), kBuildLogUpPath,
                        m_pRunSettings ? m_pRunSettings->server_script_type : 0, nullptr, nullptr, nullptr);
  std::u16string wide;
  for (const char* c = url; *c; ++c) wide += static_cast<char16_t>(static_cast<unsigned char>(*c));
  return wide;
}

void CBuildBotWnd::OnContextCommand(UINT id) {
  if (m_nClickedList != kBuildListId) return;
  CCmdMessageRecord* record = BuildRecordAt(m_nClickedRow);
  if (!record) return;
  if (std::find(std::begin(kManualBuildCommands), std::end(kManualBuildCommands), id) !=
      std::end(kManualBuildCommands)) {
    RequestManualBuild(record);
  } else if (id == kOpenCellFolderCommand) {
    OpenClickedCellFolder();
  }
}

void CBuildBotWnd::OpenClickedCellFolder() {
  CCmdMessageRecord* record = BuildRecordAt(m_nClickedRow);
  // The clicked column's place among the columns gives its record item.
  CXTPReportColumns* columns = m_wndBuildList.GetColumns();
  CXTPReportColumn* column = columns && m_nClickedColumn >= 0 ? columns->GetAt(m_nClickedColumn) : nullptr;
  CXTPReportRecordItem* item = record && column ? record->GetItem(column->GetItemIndex()) : nullptr;
  CString text = item ? item->GetCaption(nullptr) : CString();
  text.Trim();
  if (text.IsEmpty()) {
    ShowMessage(u"선택된 셀의 값이 없습니다", u"ERROR", kErrorBox);
    return;
  }
  std::u16string folder(text.GetString());
  if (!DIRECTORYEXISTS_W(folder.c_str())) {
    // A file's folder (also for a path that names nothing: its folder part).
    const size_t sep = LastSeparator(folder);
    folder = sep == std::u16string::npos ? std::u16string() : folder.substr(0, sep);
  }
  if (folder.empty()) {
    ShowMessage(u"선택된 셀의 값이 없습니다", u"ERROR", kErrorBox);
    return;
  }
  if (folder.back() != u'\\' && folder.back() != u'/') folder += u'\\';
  ShellExecute(GetSafeHwnd(), u"open", folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void CBuildBotWnd::RequestManualBuild(CCmdMessageRecord* record) {
  if (!record) return;
  if (BuildBusy()) {
    ShowMessage(kBusyBuildText, u"ERROR", kErrorBox);
    return;
  }
  if (m_pLogPage) m_pLogPage->SetCaption(platform::StrFormatT(u"로그 텍스트(Logs-Text)) @R=%d", 0).c_str());
  ReadTimePicker();
  const std::u16string cmd = Trimmed(record->GetCmd());
  const std::u16string target = Trimmed(record->GetBuildTarget());
  const std::u16string mode = Trimmed(record->GetBuildMode());
  const std::u16string project = Trimmed(record->GetModel());
  const std::u16string appCode = Trimmed(record->GetAppCode());
  const std::u16string appName = Trimmed(record->GetAppName());
  const std::u16string output = Trimmed(record->GetOutDir());
  if (cmd.empty() && static_cast<int>(record->GetCmdType()) <= 0) {
    ShowMessage(u"Command is empty. Please fill command text", u"ERROR", kErrorBox);
    return;
  }
  if (cmd.empty() || target.empty() || mode.empty() || project.empty() || appCode.empty() || appName.empty() ||
      output.empty()) {
    ShowMessage(u"파일을 선택하지 않았거나, 앱코드/빌드 모드/프로젝트명/출력물경로 등을 입력해 주세요", u"ERROR",
                kErrorBox);
    return;
  }
  const std::u16string question = platform::StrFormatT(
      u"명령어를 실행할까요 ?\n\n앱코드 : %s / %s\n프로젝트 : %s / %s|%s\n파일 : %s\n출력 : %s\n\n(수동빌드시, 결과는 "
      u"서버에 전송되지 않습니다)",
      appCode.c_str(), appName.c_str(), project.c_str(), target.c_str(), mode.c_str(), cmd.c_str(), output.c_str());
  if (ShowMessage(question, u"QUESTION", kQuestionBox) != IDYES) return;
  ResetLogBuffer();
  SetSinglePacket(nullptr);
  tool_packet_s* packet = nullptr;
  MakeBuildPacket(nullptr, &packet, record);
  if (!packet) return;  // a row out of use gives no packet
  SetSinglePacket(packet);
  const int rowNo = static_cast<int>(record->GetNumberValue(1));
  m_nArmedMode.fetch_or(kJobManual);
  m_nJobWord.fetch_or(kJobManual);
  m_nPacketIndex = rowNo;
  SignalRunOne();
}

}  // namespace siltra

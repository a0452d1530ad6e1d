// The simulator's command list: its columns, the rows from the commands
// workbook or the profile, blank rows, open, save and reload, the row's
// buttons and context commands, and the lock while a run is active.
#include <cstdlib>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "cmd_message_record.h"
#include "file_checks.h"
#include "platform/base/format.h"
#include "platform/sys/profile.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "report_excel.h"
#include "report_setup.h"
#include "str_date.h"
#include "uart_sim_wnd.h"

namespace siltra {

namespace {

constexpr char16_t kSection[] = u"Settings";
constexpr char16_t kProfileRowsKey[] = u"LOG-UART-CMDS";
constexpr char16_t kCommandSheet[] = u"시리얼통신 명령";
constexpr char16_t kDragFormat[] = u"CMD_SIMUL_REPORT";
constexpr char16_t kUnlockedDragFormat[] = u"PLUGIN_WORD";
constexpr DWORD kDragFlags = 7;
constexpr int kFirstDataRow = 5;
constexpr int kBlankRows = 2;
// Rows the profile text gives while the count stays below this.
constexpr int kProfileRowLimit = 4;
constexpr double kBlankSleep = 2.01;
constexpr double kDuplicateSleep = 1.0;
constexpr int kCommandTextItem = 12;

// Item index = position in the text. The two product lines' columns carry
// their tags in parentheses ("M" main, "S" sub).
constexpr char16_t kCommandColumns[] =
    u":#5;:#25;그룹:g65; 사용:30; 종류/수신:c100; HEX:42; 도스창:50;갱신:30;위치:40;명령:40;길이:40;코드:40;"
    u"실행 명령/배치파일 등:330;앱코드:?40;앱:?40;타켓:?40;분류:?60;모델명:?90;버전:?50;새 UI:?40;기준일:?d90;"
    u"파라미터/비고:?100; 소스 폴더:?200;OUT 폴더:?; 복사원본 폴더:?200;복사타겟 폴더:?230;장치 폴더:?90;필요 파일:100;"
    u"UI-Pkg(Main):?;UI 리소스(Main):?;Git(Main):?90;so폴더(Main):?90;실행파일(S):?;"
    u"UI-Pkg(Sub):?;UI 리소스(Sub):?;Git(Sub):?90;so폴더(Sub):?90;"
    u"전처리 명령:?; 응답전 지연시간:?70;응답명령:?55;파라미터(명령/응답):280;응답후 지연시간:>80; 횟수:#>40;"
    u" sent-Msg:#100; sent-time:#100;";

constexpr char16_t kCommandTypes[] =
    u"2:DOS/CMD 명령;1:SEND(송신명령);4:RECV(수신명령);3:Batch(*.bat) 명령;16:Jar(*.jar) 생성;17:GPS(*.virev) 로그;"
    u"20:Comm_Log;5:Conversion;14:UI(*.exsln) 리소스 검증;6:Android-BR;8:Android-PULL;7:Android-PUSH;"
    u"9:Android-INSTALL;10:Android-INSTALL2;13:Android-RUN;12:Android-SMS;11:Android-MemCheck";

std::u16string Trimmed(const CString& text) {
  std::u16string s = text.GetString();
  const size_t first = s.find_first_not_of(u" \t\r\n");
  if (first == std::u16string::npos) return {};
  const size_t last = s.find_last_not_of(u" \t\r\n");
  return s.substr(first, last - first + 1);
}

std::string Narrow(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) out.push_back(c < 128 ? static_cast<char>(c) : '?');
  return out;
}

int DecimalInt(const std::u16string& text) {
  const std::string s = Narrow(text);
  return static_cast<int>(std::strtol(s.c_str(), nullptr, 10));
}

double DecimalNumber(const std::u16string& text) {
  const std::string s = Narrow(text);
  return std::strtod(s.c_str(), nullptr);
}

std::vector<std::u16string> SplitAt(const std::u16string& text, char16_t separator) {
  std::vector<std::u16string> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::u16string::npos ? std::u16string::npos : at - start));
    if (at == std::u16string::npos) break;
    start = at + 1;
  }
  return parts;
}

}  // namespace

CMyReportCtrl* CUARTSimulateWnd::ReportById(UINT id) { return id == kCmdListId ? &m_wndCmdList : nullptr; }

void CUARTSimulateWnd::CreateCommandList() {
  CRect rect(0, 0, 100, 100);
  if (m_wndMainTab.GetSafeHwnd()) m_wndMainTab.GetClientRect(&rect);
  CWnd* parent = m_wndMainTab.GetSafeHwnd() ? static_cast<CWnd*>(&m_wndMainTab) : static_cast<CWnd*>(this);
  if (!GfxInitReportCtrl2(&m_wndCmdList, rect, parent, kCmdListId, WS_BORDER, 1, 1, 1, 1, 0, 0, -1, -1, 5,
                          kCommandColumns, 80, u';', 1, 0, 1) ||
      !m_wndCmdList.GetSafeHwnd())
    return;
  m_wndCmdList.ResetColumnConstraints(4, kCommandTypes, nullptr, 1);
  m_wndCmdList.SetPlusMinusColumnWithIndex(6, 11, 1, 0);
  m_wndCmdList.AllowEdit(TRUE);
  m_wndCmdList.GetReportHeader()->AllowColumnSort(TRUE);
  m_wndCmdList.EnableDragDrop(kDragFormat, kDragFlags);
  FillCommandList();
}

CCmdMessageRecord* CUARTSimulateWnd::CommandRecordAt(int rowIndex) {
  CXTPReportRows* rows = m_wndCmdList.GetRows();
  if (!rows || rowIndex < 0 || rowIndex >= rows->GetCount()) return nullptr;
  CXTPReportRow* row = rows->GetAt(rowIndex);
  return row ? dynamic_cast<CCmdMessageRecord*>(row->GetRecord()) : nullptr;
}

int CUARTSimulateWnd::CurrentMainPage() { return m_wndMainTab.GetSafeHwnd() ? m_wndMainTab.GetCurSel() : 0; }

int CUARTSimulateWnd::NextCommandRowNo() {
  CXTPReportRecords* records = m_wndCmdList.GetRecords();
  return (records ? records->GetCount() : 0) + 1;
}

void CUARTSimulateWnd::AddBlankCommandRows(int count) {
  const SYSTEMTIME now = LocalNow();
  const char16_t* e = u"";
  for (int i = 0; i < count; ++i)
    m_wndCmdList.AddRecord(new CCmdMessageRecord(NextCommandRowNo(), 0, 0, e, 1, 0, 0, 1, 1, 0, 2, e, nullptr, e, e, e,
                                                 e, e, e, e, 1, e, e, e, e, e, e, e, e, e, e, &now, e, e, e, e, e, e,
                                                 nullptr, e, e, 0.0, kBlankSleep, 0, e, e));
}

int CUARTSimulateWnd::AddProfileCommandRows(const std::u16string& text, int count) {
  for (std::u16string line : SplitAt(text, u'\n')) {
    while (!line.empty() && (line.back() == u'\r' || line.back() == u' ')) line.pop_back();
    if (line.empty()) continue;
    if (count >= kProfileRowLimit) break;
    const std::vector<std::u16string> f = SplitAt(line, u'\t');
    auto field = [&](size_t i) { return i < f.size() ? f[i] : std::u16string(); };
    auto flag = [&](size_t i, int fallback) { return i < f.size() && !f[i].empty() ? DecimalInt(f[i]) : fallback; };
    SYSTEMTIME date{};
    const std::u16string dateText = field(8);
    const bool hasDate = !dateText.empty() && Str2DateTimeW(dateText.c_str(), &date, nullptr, 0, nullptr, 0) >= 3;
    const char16_t* e = u"";
    // Fields: group, use, type, HEX, console, update, command, model, base
    // date, source, output, copy source, copy target, pre-command, reply,
    // title, parameter, delay before, delay after, count, sent message, new
    // UI, needed files.
    m_wndCmdList.AddRecord(new CCmdMessageRecord(
        NextCommandRowNo(), 0, 0, field(0).c_str(), flag(1, 0), flag(2, 0), flag(3, 0), flag(4, 1), flag(5, 0), 0, 2,
        field(15).c_str(), nullptr, field(6).c_str(), e, e, e, e, field(7).c_str(), e, flag(21, 1), field(22).c_str(),
        e, e, e, e, e, e, e, e, e, hasDate ? &date : nullptr, field(9).c_str(), field(10).c_str(), field(11).c_str(),
        field(12).c_str(), e, field(13).c_str(), nullptr, field(14).c_str(), field(16).c_str(),
        DecimalNumber(field(17)), DecimalNumber(field(18)), flag(19, 0), field(20).c_str(), e));
    ++count;
  }
  return count;
}

void CUARTSimulateWnd::FillCommandList() {
  if (m_szCommandsPath.empty()) m_szCommandsPath = ProgramFolder() + u"commands.xlsx";
  uart_comm_option_s* serial = m_pRunSettings ? &m_pRunSettings->uart_option : nullptr;
  int count = 0;
  if (FILEEXISTS_W(m_szCommandsPath.c_str()))
    count = GfxImportSimulateDataFromExcel(m_szCommandsPath.c_str(), kCommandSheet, 1, &m_wndCmdList, 0, serial, 0,
                                           kFirstDataRow, 2);
  if (count <= 0) {
    const std::u16string text = platform::AppProfile().GetProfileString(kSection, kProfileRowsKey, u"");
    if (!text.empty()) AddProfileCommandRows(text, count);
  }
  AddBlankCommandRows(kBlankRows);
  m_wndCmdList.Populate();
}

int CUARTSimulateWnd::ImportCommandFile(const std::u16string& path) {
  uart_comm_option_s* serial = m_pRunSettings ? &m_pRunSettings->uart_option : nullptr;
  int count = 0;
  if (!path.empty())
    count =
        GfxImportSimulateDataFromExcel(path.c_str(), kCommandSheet, 1, &m_wndCmdList, 0, serial, 0, kFirstDataRow, 2);
  AddBlankCommandRows(kBlankRows);
  m_wndCmdList.Populate();
  m_wndCmdList.RedrawControl();
  return count;
}

void CUARTSimulateWnd::ShowAllCommandRows() {
  CXTPReportRecords* records = m_wndCmdList.GetRecords();
  if (!records || records->GetCount() < 1) return;
  for (int i = 0; i < records->GetCount(); ++i)
    if (CXTPReportRecord* record = records->GetAt(i)) record->SetVisible(TRUE);
  m_wndCmdList.Populate();
}

void CUARTSimulateWnd::OnImportList() {
  if (CurrentMainPage() == 0) {
    ImportBookWithDialog(
        u"commands.xlsx", [this](const std::u16string& path) { return ImportCommandFile(path); }, &m_szCommandsPath);
    return;
  }
  CFileDialog dialog(TRUE, nullptr, u"String_Table_Matching.xlsx",
                     OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT,
                     u"Excel-String Table File(*.xlsx)|*.xlsx|Two-String Table File(*.txt;*.csv)|*.txt;*.csv|All "
                     u"Files (*.*)|*.*||",
                     this);
  if (dialog.DoModal() != IDOK) return;
  ShowMessage(u"불러들인 데이터가 없습니다", u"ERROR", MB_OK | MB_ICONERROR);
}

void CUARTSimulateWnd::OnExportList() { SaveCommandFile(); }

void CUARTSimulateWnd::SaveCommandFile() {
  switch (CurrentMainPage()) {
    case 0: {
      const std::u16string path = ExportBookPath(m_szCommandsPath, u"commands.xlsx");
      if (path.empty()) return;
      ApplyToolbarSettings();
      const uart_comm_option_s* serial = m_pRunSettings ? &m_pRunSettings->uart_option : nullptr;
      const bool saved =
          GfxExportSimulateDataToExcel(path.c_str(), kCommandSheet, 1, &m_wndCmdList, 0, 1, serial, 0) > 0;
      if (saved) m_szCommandsPath = path;
      ShowSavedOrFailed(saved);
      return;
    }
    case 2:
      ShowMessage(u"수정된 이슈를 저장할까요?", u"QUESTION", MB_YESNO | MB_ICONQUESTION);
      return;
    default:
      ShowSavedOrFailed(false);
      return;
  }
}

void CUARTSimulateWnd::DuplicateCommandRow(CXTPReportRow* row) {
  auto* r = row ? dynamic_cast<CCmdMessageRecord*>(row->GetRecord()) : nullptr;
  if (!r) return;
  auto t = [&](int item) { return Trimmed(r->GetTextValue(item)); };
  SYSTEMTIME date{};
  if (r->GetBaseDate(date) && m_wndTimePicker.GetSafeHwnd()) m_wndTimePicker.SetTime(&date);
  const std::u16string group = Trimmed(r->GetGroupTitle(m_wndCmdList.GetColumns()));
  const std::u16string title = t(9), cmd = t(12), modelGroup = t(16), model = t(17), version = t(18), param = t(21),
                       src = t(22), out = t(23), copySrc = t(24), copyDst = t(25), device = t(26), needed = t(27),
                       pkg = t(28), res = t(29), git = t(30), so = t(31), exe2 = t(32), pkg2 = t(33), res2 = t(34),
                       git2 = t(35), so2 = t(36), pre = t(37), reply = t(40);
  const char16_t* e = u"";
  m_wndCmdList.AddRecord(new CCmdMessageRecord(
      1, r->GetGroupIndex(), r->IsOptionMode(), group.c_str(), 1, static_cast<int>(r->GetCmdType()), r->IsHexValueOn(),
      r->IsCopyMode(), 1, 0, 2, title.c_str(), nullptr, cmd.c_str(), e, e, e, modelGroup.c_str(), model.c_str(),
      version.c_str(), 0, needed.c_str(), pkg.c_str(), res.c_str(), so.c_str(), git.c_str(), exe2.c_str(), pkg2.c_str(),
      res2.c_str(), so2.c_str(), git2.c_str(), nullptr, src.c_str(), out.c_str(), copySrc.c_str(), copyDst.c_str(),
      device.c_str(), pre.c_str(), nullptr, reply.c_str(), param.c_str(), 0.0, kDuplicateSleep, 0, e, e));
  m_wndCmdList.Populate();
}

BOOL CUARTSimulateWnd::OnReportItemButton(UINT listId, CXTPReportRecord* record, CXTPReportRecordItem*, int column,
                                          int button) {
  if (listId != kCmdListId || column != kCommandTextItem) return FALSE;
  auto* command = dynamic_cast<CCmdMessageRecord*>(record);
  if (!command) return FALSE;
  CXTPReportRow* row = nullptr;
  if (CXTPReportRows* rows = m_wndCmdList.GetRows())
    for (int i = 0; i < rows->GetCount() && !row; ++i)
      if (rows->GetAt(i) && rows->GetAt(i)->GetRecord() == record) row = rows->GetAt(i);
  switch (button) {
    case 1:
      RunCommandRow(command, row, 0, 0, 0);
      return TRUE;
    case 2:
      DuplicateCommandRow(row);
      return TRUE;
    case 3:
      CopyCommandLine(command);
      return TRUE;
    default:
      return FALSE;
  }
}

void CUARTSimulateWnd::OnContextCommand(UINT id) {
  struct Options {
    UINT id;
    int run, console;
    UINT menu;
  };
  static constexpr Options kRuns[] = {{866, 0, 0, 0},     {1356, 0, 2, 0},    {1350, 0, 1, 1350},
                                      {1348, 8, 0, 1348}, {1318, 2, 0, 1318}, {1319, 1, 0, 1319},
                                      {374, 1, 0, 374},   {783, 1, 0, 783},   {639, 1, 0, 639}};
  if (id == 1349) {
    OpenClickedCellFolder();
    return;
  }
  for (const Options& o : kRuns) {
    if (o.id != id) continue;
    CCmdMessageRecord* record = CommandRecordAt(m_nClickedRow);
    if (!record) return;
    RunCommandRow(record, m_wndCmdList.GetRows()->GetAt(m_nClickedRow), o.run, o.console, o.menu);
    return;
  }
}

void CUARTSimulateWnd::OpenClickedCellFolder() {
  CCmdMessageRecord* record = CommandRecordAt(m_nClickedRow);
  const std::u16string text =
      record && m_nClickedColumn >= 0 ? Trimmed(record->GetTextValue(m_nClickedColumn)) : std::u16string();
  if (text.empty()) {
    ShowMessage(u"선택된 셀의 값이 없습니다", u"ERROR", MB_OK | MB_ICONERROR);
    return;
  }
  // The cell's text goes to the shell as one path: a quote or a line break
  // in it would end or split that argument.
  if (text.find_first_of(u"\"\r\n") != std::u16string::npos) {
    ShowMessage(platform::StrFormatT(u"셀의 값에 따옴표(\")나 줄바꿈이 있어 열 수 없습니다.\n------\n%s", text.c_str()),
                u"ERROR", MB_OK | MB_ICONERROR);
    return;
  }
  std::u16string folder = text;
  if (FILEEXISTS_W(text.c_str())) {
    const size_t slash = text.find_last_of(u"\\/");
    folder = slash == std::u16string::npos ? std::u16string() : text.substr(0, slash);
  }
  if (folder.empty() || (folder.back() != u'\\' && folder.back() != u'/')) folder += u'\\';
  ShellExecute(GetSafeHwnd(), u"open", folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void CUARTSimulateWnd::LockCommandList(bool locked) {
  m_bCmdListLocked = locked;
  if (!m_wndCmdList.GetSafeHwnd()) return;
  m_wndCmdList.EnableWindow(locked ? FALSE : TRUE);
  m_wndCmdList.AllowEdit(locked ? FALSE : TRUE);
  m_wndCmdList.GetReportHeader()->AllowColumnSort(locked ? FALSE : TRUE);
  m_wndCmdList.EnableDragDrop(kUnlockedDragFormat, locked ? 0 : kDragFlags);
}

}  // namespace siltra

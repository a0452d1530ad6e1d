// The main window's screen covers and file utility commands.
#include <cstring>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "court_files.h"
#include "file_utils.h"
#include "main_wnd.h"
#include "msg_input_box.h"
#include "param_edit_dlg.h"
#include "pdf_text_list.h"
#include "platform/sys/profile.h"
#include "str_geometry.h"
#include "platform/fs/path.h"
#include "platform/ui/msgbox.h"
#include "platform/base/systime.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "work_report_git.h"
#include "workbook_utils.h"

namespace {

constexpr const char16_t* kNothingChanged = u"변경된 파일이 없습니다";
constexpr DWORD kRenameTextChars = 100;

constexpr const char16_t* kAudioFirstFilter =
    u"Audio files (*.wav;*.mp3;*.m4a;*.wma)|*.wav;*.mp3;*.m4a;*.wma|Movie files "
    u"(*.mp4;*.mov;*.asf;*.wmv;*.dat)|*.mp4;*.mov;*.asf;*.wmv;*.dat|All Files (*.*)|*.*||";
constexpr const char16_t* kMovieFirstFilter =
    u"Movie files (*.mp4;*.mov;*.asf;*.wmv;*.dat)|*.mp4;*.mov;*.asf;*.wmv;*.dat|Audio files "
    u"(*.wav;*.mp3;*.m4a;*.wma)|*.wav;*.mp3;*.m4a;*.wma|All Files (*.*)|*.*||";
constexpr const char16_t* kTextFilter =
    u"C++/C#/Json/Java files (*.c;*.cpp;*.h;*.cs;*.json;*.java;*.xml)|*.c;*.cpp;*.h;*.cs;*.json;*.java;*.xml|C++ "
    u"files (*.c;*.cpp)|*.c;*.cpp|XML files (*.xml)|*.xml|Text files (*.txt)|*.txt|All Files (*.*)|*.*||";
constexpr const char16_t* kZipFirstFilter = u"ZIP files (*.zip)|*.zip|Text files (*.txt)|*.txt|All Files (*.*)|*.*||";
constexpr const char16_t* kTextFirstFilter = u"Text files (*.txt)|*.txt|ZIP files (*.zip)|*.zip|All Files (*.*)|*.*||";

bool AskYesNo(HWND owner, const std::u16string& question) {
  return ::MessageBox(owner, question.c_str(), u"QUESTION", MB_ICONQUESTION | MB_YESNO) == IDYES;
}

void ShowResult(HWND owner, int changed, int skipped, bool withSkip) {
  if (changed > 0) {
    ::MessageBox(owner, kvutil::ChangedMessage(changed, skipped, withSkip).c_str(), u"INFORMATION",
                 MB_OK | MB_ICONINFORMATION);
  } else {
    ::MessageBox(owner, kNothingChanged, u"ERROR", MB_OK | MB_ICONERROR);
  }
}

constexpr const char16_t* kExcelFilter = u"Excel files (*.xls;*.xlsx)|*.xls;*.xlsx|All Files (*.*)|*.*||";
constexpr const char16_t* kSourceFilter =
    u"C/C++/Java/C# files (*.c;*.cpp;*.cxx;*.h;*.cs)|*.h;*.c;*.cpp;*.cxx;*.cs;*.java|C/C++ files "
    u"(*.c;*.cpp;*.cxx)|*.c;*.cpp;*.cxx;|Header files (*.h;)|*.h;|C# files (*.cs;)|*.cs;|Java files "
    u"(*.cs;)|*.java;|All Files (*.*)|*.*||";

// Offers the result for opening; "open" goes to the shell.
void OfferToOpen(HWND owner, const std::u16string& question, const std::u16string& path) {
  if (AskYesNo(owner, question)) ShellExecute(owner, u"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

SYSTEMTIME LocalNow() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return now;
}

}  // namespace

bool CMainWnd::OnUtilityCommand(UINT command) {
  switch (command) {
    case kvutil::kCmdScreenCover1: ToggleScreenCover(1); return true;
    case kvutil::kCmdScreenCover2: ToggleScreenCover(2); return true;
    case kvutil::kCmdCaptureWnd: ToggleFirstCaptureWnd(m_pCaptureWnds); return true;
    case kvutil::kCmdRenameFront:
    case kvutil::kCmdRenameBack:
    case kvutil::kCmdCourtRename:
    case kvutil::kCmdCourtRenameNumbered: RenameFiles(command); return true;
    case kvutil::kCmdToMp3:
    case kvutil::kCmdToMp4: ConvertMediaFiles(command); return true;
    case kvutil::kCmdTextToUtf8:
    case kvutil::kCmdTextToUtf8Bom:
    case kvutil::kCmdTextToAnsi: ConvertTextEncoding(command); return true;
    case kvutil::kCmdZipToText: SwapZipTextHeader(true, u"txt"); return true;
    case kvutil::kCmdTextToZip: SwapZipTextHeader(false, u"zip"); return true;
    case kvbook::kCmdMergeTestResults: MergeTestResults(); return true;
    case kvbook::kCmdMergeTestCases: MergeTestCases(); return true;
    case kvbook::kCmdMergeSales: MergeSalesFiles(); return true;
    case kvbook::kCmdAnalyzeSources: AnalyzeSourceFiles(); return true;
    case kvbook::kCmdGitWorkReport: RunGitWorkReportEditor(); return true;
    case kvutil::kCmdPdfSearch: SearchPdfText(); return true;
    default: return false;
  }
}

// ---- screen covers -----------------------------------------------------------------------------------------

LockScreenWnd* CMainWnd::ScreenCover(int number) const {
  if (number < 1 || number > 2) return nullptr;
  return m_pScreenCover[number - 1].get();
}

void CMainWnd::SetScreenCoverRect(int number, const RECT& rect) {
  if (number >= 1 && number <= 2) m_rcScreenCover[number - 1] = rect;
}

RECT CMainWnd::ScreenCoverRect(int number) const {
  if (number < 1 || number > 2) return RECT{0, 0, 0, 0};
  LockScreenWnd* wnd = ScreenCover(number);
  if (wnd && wnd->GetSafeHwnd()) {
    RECT rc{};
    ::GetWindowRect(wnd->GetSafeHwnd(), &rc);
    return rc;
  }
  return m_rcScreenCover[number - 1];
}

namespace {
constexpr const char16_t* kProfileSection = u"Settings";
std::u16string CoverKey(int number) { return platform::StrFormatW(u"%s-%d", u"BlockWnd-Position", number); }
}  // namespace

void CMainWnd::LoadScreenCoverRects() {
  platform::ApplicationProfile& profile = platform::AppProfile();
  for (int n = 1; n <= 2; ++n) {
    std::u16string text = profile.GetProfileString(kProfileSection, CoverKey(n).c_str(), u"");
    if (text.size() > 100) text.resize(100);
    if (text.empty()) continue;
    RECT rc{};
    if (Str2Rect(text.c_str(), &rc, u',', nullptr)) m_rcScreenCover[n - 1] = rc;
  }
}

void CMainWnd::SaveScreenCoverRects() {
  platform::ApplicationProfile& profile = platform::AppProfile();
  for (int n = 1; n <= 2; ++n) {
    LockScreenWnd* wnd = ScreenCover(n);
    if (!wnd || !wnd->GetSafeHwnd()) continue;
    RECT rc{};
    ::GetWindowRect(wnd->GetSafeHwnd(), &rc);
    m_rcScreenCover[n - 1] = rc;
    profile.WriteProfileString(kProfileSection, CoverKey(n).c_str(),
                               platform::StrFormatW(u"%d, %d, %d, %d", static_cast<int>(rc.left),
                                                    static_cast<int>(rc.top), static_cast<int>(rc.right),
                                                    static_cast<int>(rc.bottom))
                                   .c_str());
  }
}

void CMainWnd::ToggleScreenCover(int number) {
  if (number < 1 || number > 2) return;
  auto& cover = m_pScreenCover[number - 1];
  if (!cover || !cover->GetSafeHwnd()) {
    cover = std::make_unique<LockScreenWnd>();
    if (cover->Create(&m_rcScreenCover[number - 1])) {
      cover->ShowWindow(SW_SHOW);
    } else {
      cover.reset();
    }
  } else if (cover->IsWindowVisible()) {
    cover->ShowWindow(SW_HIDE);
  } else {
    cover->ShowWindow(SW_SHOW);
  }
  const bool shown = cover && cover->GetSafeHwnd() && cover->IsWindowVisible();
  const UINT id = number == 1 ? kvutil::kCmdScreenCover1 : kvutil::kCmdScreenCover2;
  if (m_logoMenu.GetSafeHmenu()) m_logoMenu.CheckMenuItem(id, MF_BYCOMMAND | (shown ? MF_CHECKED : MF_UNCHECKED));
}

// ---- file commands -----------------------------------------------------------------------------------------

int CMainWnd::RenameFiles(UINT command) {
  std::vector<TCHAR*> files;  // empty: the dialog lets the user choose them
  int count = 0;
  if (command == kvutil::kCmdCourtRename || command == kvutil::kCmdCourtRenameNumbered) {
    // Eleven category texts without numbering, all twelve with it; the two
    // parties' member lists tell the sides apart.
    const bool numbered = command == kvutil::kCmdCourtRenameNumbered;
    const TCHAR* kinds[12] = {};
    for (int i = 0; i < (numbered ? 12 : 11); ++i) kinds[i] = m_strCourtKinds[i].c_str();
    const TCHAR* ours = m_pSettings ? m_pSettings->our_members : nullptr;
    const TCHAR* theirs = m_pSettings ? m_pSettings->opposite_members : nullptr;
    TCHAR firstDoc[MAX_PATH] = {};
    count = GfxSCourtRenameFileNameWithDlg(m_hWnd, &files, nullptr, firstDoc, nullptr, nullptr, nullptr, nullptr, ours,
                                           theirs, kinds[0], kinds[1], kinds[2], kinds[3], kinds[4], kinds[5],
                                           kinds[6], kinds[7], kinds[8], kinds[9], kinds[10], kinds[11], 0, 1,
                                           numbered ? 1 : 0, 1, 1, 1, u'-', 1);
  } else if (command == kvutil::kCmdRenameFront || command == kvutil::kCmdRenameBack) {
    const bool front = command == kvutil::kCmdRenameFront;
    const TCHAR* prompt = front ? u"파일명을 변경할까요?\n * 앞에서 제거할 텍스트를 입력해 주세요\n * 확장자는 입력하지 말아주세요"
                                : u"파일명을 변경할까요?\n * 뒤에서 제거할 텍스트를 입력해 주세요\n * 확장자는 입력하지 말아주세요";
    TCHAR text[kRenameTextChars + 1] = {};
    if (CMsgInputBox::InputBox(m_hWnd, u"파일명 변경", prompt, text, kRenameTextChars, 0) != IDOK) return 0;
    count = GfxFileNameChnageWithDlg(m_hWnd, &files, text, nullptr, front ? 1 : 2, 0, 0, 1, 1);
  } else {
    return 0;
  }
  if (count > 0) {
    const std::u16string msg = platform::StrFormatW(u"%d개 파일이 분류/변경되었습니다", count);
    ::MessageBox(m_hWnd, msg.c_str(), u"INFORMATION", MB_OK | MB_ICONINFORMATION);
  } else {
    ::MessageBox(m_hWnd, u"분류/변경된 파일이 없습니다", u"ERROR", MB_OK | MB_ICONERROR);
  }
  return count;
}

int CMainWnd::ConvertMediaFiles(UINT command) {
  const std::u16string folder = m_strProgramFolder.empty() ? platform::ProgramFolderW() : m_strProgramFolder;
  const std::string ffmpeg = kvutil::FindFfmpeg(folder);
  if (ffmpeg.empty()) {
    ::MessageBox(m_hWnd, u"변환 실행 파일이 없습니다.", u"ERROR", MB_OK | MB_ICONERROR);
    return 0;
  }
  const auto paths =
      kvutil::ChooseFiles(this, command == kvutil::kCmdToMp4 ? kMovieFirstFilter : kAudioFirstFilter, u".txt");
  if (paths.empty()) return 0;
  if (!AskYesNo(m_hWnd, kvutil::ChangeQuestion(u"MP4", paths))) return 0;
  int changed = 0, skipped = 0;
  kvutil::ConvertMediaFileList(ffmpeg, paths, &changed, &skipped);
  ShowResult(m_hWnd, changed, skipped, true);
  return changed;
}

int CMainWnd::ConvertTextEncoding(UINT command) {
  const auto paths = kvutil::ChooseFiles(this, kTextFilter, u".txt");
  if (paths.empty()) return 0;
  const bool ansi = command == kvutil::kCmdTextToAnsi;
  if (!AskYesNo(m_hWnd, kvutil::ChangeQuestion(ansi ? u"ANSI" : u"UTF-8", paths))) return 0;
  const kvutil::TextTarget target = ansi ? kvutil::TextTarget::Ansi
                                    : command == kvutil::kCmdTextToUtf8Bom ? kvutil::TextTarget::Utf8Mark
                                                                           : kvutil::TextTarget::Utf8;
  int changed = 0, skipped = 0;
  kvutil::ConvertTextFileList(paths, target, &changed, &skipped);
  ShowResult(m_hWnd, changed, skipped, true);
  return changed;
}

int CMainWnd::SwapZipTextHeader(bool zipToText, LPCTSTR ext) {
  const auto paths = kvutil::ChooseFiles(this, zipToText ? kZipFirstFilter : kTextFirstFilter, u".txt");
  if (paths.empty()) return 0;
  const std::u16string question = platform::StrFormatW(
      u"선택한 파일을 변경할까요?\n----------------------------------\n파일변환 : %s\n"
      u"----------------------------------\n파일 개수 : %d (%s 외)\n파일 확장자 : %s\n"
      u"----------------------------------\n\n파일을 변경할까요",
      zipToText ? u"ZIP to TEXT" : u"TEXT to ZIP", static_cast<int>(paths.size()),
      kvutil::FileNameOf(paths.back()).c_str(), ext);
  if (!AskYesNo(m_hWnd, question)) return 0;
  const int changed = kvutil::SwapZipTextHeaderFiles(paths, zipToText, ext);
  ShowResult(m_hWnd, changed, 0, false);
  return changed;
}

// ---- workbook commands -------------------------------------------------------------------------------------

int CMainWnd::MergeTestResults() {
  const auto paths = kvutil::ChooseFiles(this, kExcelFilter, nullptr);
  if (paths.empty()) return 0;
  if (!AskYesNo(m_hWnd, kvbook::MergeQuestion(u"선택한 TEST RESULT 파일을 병합할까요?", paths, u"파일을 병합할까요")))
    return 0;
  const std::u16string folder = kvbook::FolderOf(paths.back());
  // The run settings name the two workbooks; the launcher's own names stand in while they are empty.
  const std::u16string dataBook =
      m_pSettings && m_pSettings->test_data_book[0] ? std::u16string(m_pSettings->test_data_book) : m_strTestDataBook;
  const std::u16string resultBook = m_pSettings && m_pSettings->test_result_book[0]
                                        ? std::u16string(m_pSettings->test_result_book)
                                        : m_strTestResultBook;
  const int items = kvbook::MergeTestResultFolder(folder, dataBook, resultBook);
  if (items <= 0) {
    ::MessageBox(m_hWnd, kNothingChanged, u"ERROR", MB_OK | MB_ICONERROR);
    return 0;
  }
  OfferToOpen(m_hWnd, platform::StrFormatW(u"%d개 데이터가 입력되었습니다.\n파일을 바로 열어볼까요?", items),
              folder + resultBook);
  return items;
}

int CMainWnd::MergeTestCases() {
  const auto paths = kvutil::ChooseFiles(this, kExcelFilter, nullptr);
  if (paths.empty()) return 0;
  if (!AskYesNo(m_hWnd, kvbook::MergeQuestion(u"선택한 TEST CASE 파일을 병합할까요?", paths, u"파일을 병합할까요")))
    return 0;
  const SYSTEMTIME now = LocalNow();
  const std::u16string result = kvbook::ResultWorkbookPath(paths, now);
  const kvbook::TestCaseCounts c = kvbook::MergeTestCaseFileList(paths, result, now);
  if (c.written <= 0) {
    ::MessageBox(m_hWnd, kNothingChanged, u"ERROR", MB_OK | MB_ICONERROR);
    return 0;
  }
  OfferToOpen(m_hWnd,
              platform::StrFormatW(u"%d개 파일(%d 데이터 중, %d개 입력)이 생성되었습니다.\n파일을 바로 열어볼까요?",
                                   c.loaded, c.dataRows, c.written),
              result);
  return c.written;
}

int CMainWnd::MergeSalesFiles() {
  const auto paths = kvutil::ChooseFiles(this, kExcelFilter, nullptr);
  if (paths.empty()) return 0;
  if (!AskYesNo(m_hWnd, kvbook::MergeQuestion(u"선택한 파일을 변경할까요?", paths, u"파일을 변경할까요"))) return 0;
  const std::u16string result = kvbook::ResultWorkbookPath(paths, LocalNow());
  const int running = kvbook::MergeSalesFileList(paths, result);
  if (running <= 0) {
    ::MessageBox(m_hWnd, kNothingChanged, u"ERROR", MB_OK | MB_ICONERROR);
    return 0;
  }
  ::MessageBox(m_hWnd, platform::StrFormatW(u"%d개 파일이 변경되었습니다", running).c_str(), u"INFORMATION",
               MB_OK | MB_ICONINFORMATION);
  return running;
}

int CMainWnd::AnalyzeSourceFiles() {
  const auto paths = kvutil::ChooseFiles(this, kSourceFilter, nullptr);
  if (paths.empty()) return 0;
  const std::u16string question = platform::StrFormatW(
      u"선택한 파일을 주석을 제거하고, 함수 개수를 계산할까요?\n----------------------------------\n"
      u"파일 개수 : %d (%s 외)\n----------------------------------\n◆주 : 생성자/소멸자는 개수에 포함하지 "
      u"않습니다.\n----------------------------------\n\n파일을 주석을 제거 + 함수 개수를 계산 할까요?",
      static_cast<int>(paths.size()), kvutil::FileNameOf(paths.back()).c_str());
  if (!AskYesNo(m_hWnd, question)) return 0;
  const std::u16string result = kvbook::ResultWorkbookPath(paths, LocalNow());
  const kvbook::SourceTotals t = kvbook::AnalyzeSourceFileList(paths, result);
  if (t.files <= 0) {
    ::MessageBox(m_hWnd, u"파싱된 파일이 없습니다", u"ERROR", MB_OK | MB_ICONERROR);
    return 0;
  }
  OfferToOpen(m_hWnd,
              platform::StrFormatW(u"엑셀이 생성되었습니다.\n-----\n파일 개수 : %d\n파일 크기 : %d -> %d\n코드 라인수 : "
                                   u"%d\n함수 개수 : %d\n파일 : %s\n-----\n\n엑셀을 열어 볼까요?",
                                   t.files, t.size, t.newLength, t.lines, t.functions, result.c_str()),
              result);
  return t.files;
}

int CMainWnd::MakeGitWorkReport(LPCTSTR reportPath, LPCTSTR repoList, bool fromEditor, const SYSTEMTIME* first,
                                const SYSTEMTIME* last) {
  const TCHAR* git = m_pSettings ? m_pSettings->git_exe_path : nullptr;
  std::vector<commit_log_s*> commits;
  int repos = 0, items = 0;
  TCHAR firstRepo[MAX_PATH] = {}, error[GIT_WORK_ERROR_MAX + 1] = {}, workbook[MAX_PATH] = {};
  const int ok = GfxCreateWorkReportByGitLog(git, reportPath, repoList, 0, 0, -1, nullptr, 0, fromEditor ? 50 : 100,
                                             u"\n", 0, &commits, &repos, firstRepo, &items, error,
                                             fromEditor ? first : nullptr, fromEditor ? last : nullptr, workbook);
  StrFreeCommitLogList(&commits, 1);
  if (ok != 1) {
    ::MessageBox(m_hWnd, kNothingChanged, u"ERROR", MB_OK | MB_ICONERROR);
    return 0;
  }
  OfferToOpen(m_hWnd,
              platform::StrFormatW(u"로그(저장소(%d개), 데이터(%d개))에서 주간업무를  생성했습니다.\n파일을 바로 열어볼까요?",
                                   repos, items),
              workbook[0] ? std::u16string(workbook) : std::u16string(reportPath ? reportPath : u""));
  return items;
}

int CMainWnd::RunGitWorkReportEditor() {
  SYSTEMTIME first{}, last{};
  kvbook::WeeklyReportPeriod(LocalNow(), &first, &last);
  platform::ApplicationProfile& profile = platform::AppProfile();
  const std::u16string repos = profile.GetProfileString(kProfileSection, u"GitWorkReport-Repos", u"");
  CParameterEditDlg dlg(this, m_pSettings, m_strProgramFolder.c_str(), nullptr, nullptr);
  // One repository folder a row (its label after a TAB), rows joined by ';'.
  dlg.SetParamText(repos.c_str(), 4, 0, u';', 300, 10, 200, u',');
  dlg.SetDataFilePath(kvbook::kWeeklyReportOutput, FALSE, FALSE);
  if (dlg.DoModal() != IDOK) return 0;
  // The editor writes unchecked rows with a leading '?': no such folder, so the
  // report passes them over.
  const CString list = dlg.GetParamsText(nullptr, -1, nullptr, nullptr, nullptr);
  profile.WriteProfileString(kProfileSection, u"GitWorkReport-Repos", list.GetString());
  return MakeGitWorkReport(dlg.GetDataFilePath(), list.GetString(), true, &first, &last);
}

// ---- PDF text search ---------------------------------------------------------------------------------------

int CMainWnd::SearchPdfText() {
  if (!m_pfnLoadTextListFromPDF) {
    ::MessageBox(m_hWnd, u"DLL이 없습니다", u"ERROR", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return 0;
  }
  CFileDialog pick(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_EXPLORER,
                   u"PDF files (*.pdf)|*.pdf|All Files (*.*)|*.*||", this);
  if (pick.DoModal() != IDOK) return 0;
  const std::u16string path = pick.GetPathName();
  TCHAR text[kRenameTextChars + 1] = {};
  if (CMsgInputBox::InputBox(m_hWnd, u"검색어", u"PDF에서 내용을 검색할까요?\n * 검색할 텍스트를 입력해 주세요", text,
                             kRenameTextChars, 0) != IDOK)
    return 0;
  char16_t** list = nullptr;
  const int count = m_pfnLoadTextListFromPDF(path.c_str(), &list);
  if (count < 1) {
    PdfFreeTextList(list, 0);
    ::MessageBox(m_hWnd, u"검색된 것이 없습니다", u"ERROR", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return 0;
  }
  std::vector<std::u16string> pages;
  pages.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) pages.emplace_back(list[i] ? list[i] : u"");
  PdfFreeTextList(list, count);
  const int found = kvutil::CountPdfPagesWithText(&pages, text);
  ::MessageBox(m_hWnd, platform::StrFormatW(u"%d페이지에서 검색 되었습니다", found).c_str(), u"INFORMATION",
               MB_OK | MB_ICONINFORMATION);
  return found;
}

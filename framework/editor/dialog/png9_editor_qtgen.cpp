// Command 232: a Qt widgets project from every sheet of the GUI_LAYOUT
// workbook, generated and built on the worker as job kind 7; command 1179: a
// Visual Studio project from a qmake project file.
//
// The job writes into "<title>_qt_work/" beside the workbook (emptied first)
// and "db/" beside it, then runs the UI compile commands, the three build
// scripts (POSIX shell, run by /bin/sh from an argument vector inside the work
// folder), copies the language files and the runtime list, and deletes its
// generated files for users of level 0. The editor controls are locked on the
// UI thread before the worker starts; the job's end posts PNG9_CMD_QT_JOB_ENDED
// so that the UI thread unlocks them. A job stopped by command 232 ends at its
// next step and posts nothing (the stop already unlocked the controls).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "codegen_build_script.h"
#include "codegen_qt_project.h"
#include "file_checks.h"
#include "file_copy.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/base/systime.h"
#include "platform/base/tchar.h"
#include "platform/fs/path.h"
#include "platform/sys/profile.h"
#include "platform/ui/controls.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "png9_editor_dlg.h"
#include "process_helpers.h"
#include "qt_project.h"
#include "str_geometry.h"
#include "codegen_string_table.h"
#include "string_table_db.h"
#include "ui_layout_model.h"
#include "ui_layout_workbook.h"
#include "ui_res_codegen.h"
#include "ui_res_records.h"
#include "vexa_codes.h"
#include "vexa_contract.h"
#include "ximage_view.h"
#include "zip_archive.h"

namespace {

using D = CPng9EditorDlg;
using u16 = std::u16string;
using platform::StrFormatT;
namespace fs = std::filesystem;

// Registration, start and the stop question all use this constant: SetWorkerJob binds it to QtJob,
// StartWorker asks for it, and CodeGenerateQtSrc compares it with the running job's mode to choose
// the text of the question.
constexpr int kQtJob = 7;
// The password of the spare make tool's archive, a profile setting with this default.
constexpr const char16_t* kSpareZipPwdKey = u"IMG-EDIT-QtSpareToolZipPwd";
constexpr const char16_t* kSpareZipPwdDefault = u"QmEdR@4172.8135&";

// Null becomes an empty string, so optional fields of the run settings can be joined and compared
// without a test at each use.
u16 Str(const TCHAR* s) { return s ? u16(s) : u16(); }
std::string Native(const u16& p) { return platform::NativePath(p); }
bool IsFile(const u16& p) { return !p.empty() && fs::is_regular_file(Native(p)); }
bool IsFolder(const u16& p) { return !p.empty() && fs::is_directory(Native(p)); }
// An empty folder stays empty, so an unset setting does not turn into a lone separator that would
// point at a root. "C:\Qt" becomes "C:\Qt\", while a path that already ends in either separator is
// left alone.
u16 WithSep(u16 folder) {
  if (!folder.empty() && folder.back() != u'\\' && folder.back() != u'/') folder += u'\\';
  return folder;
}
// Gives the extension with its dot, lowering ASCII letters only. A dot that stands before the last
// separator belongs to a folder name: "a.b\file" gives an empty string, "x\List.XLSX" gives
// ".xlsx".
u16 LowerExt(const u16& path) {
  const size_t dot = path.find_last_of(u'.'), sep = path.find_last_of(u"\\/");
  if (dot == u16::npos || (sep != u16::npos && dot < sep)) return {};
  u16 e = path.substr(dot);
  for (auto& c : e)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return e;
}
// Text made of blanks alone gives an empty string. Otherwise the length is last minus first plus
// one: in "  ab " the first index is 2 and the last is 3, so two characters are kept.
u16 Trim(const u16& s) {
  const size_t b = s.find_first_not_of(u" \t\r\n");
  if (b == u16::npos) return {};
  return s.substr(b, s.find_last_not_of(u" \t\r\n") - b + 1);
}

void ShowBox(HWND owner, const u16& text, const TCHAR* caption, UINT icon) {
  ::MessageBox(owner, text.c_str(), caption, MB_OK | icon);
}
bool AskYesNo(HWND owner, const u16& text) {
  return ::MessageBox(owner, text.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) == IDYES;
}
u16 ItemText(HWND dlg, int id, int chars) {
  HWND h = dlg ? ::GetDlgItem(dlg, id) : nullptr;
  if (!h) return {};
  // The extra element leaves room for the terminator, and the zero fill means an empty or unread
  // control still ends as a valid empty string. Longer text is cut to the given number of
  // characters.
  std::vector<TCHAR> buf(static_cast<size_t>(chars) + 1, 0);
  ::GetWindowText(h, buf.data(), chars + 1);
  return buf.data();
}

int QtJob(D* dlg, int) { return dlg->RunQtGenerationJob(); }
// The comma expression runs SetWorkerJob while the file's statics are initialised and then yields
// true; the bool exists so that the call has a place to happen outside any function.
const bool kJobRegistered = (D::SetWorkerJob(kQtJob, &QtJob), true);

// The last entry pairs the id that RunQtGenerationJob posts through WM_COMMAND with OnQtJobEnded,
// which carries the end of the job from the worker back to the UI thread.
const D::CommandRoute kQtRoutes[] = {
    {232, &D::OnBnClickedGenerateQtSrc},
    {1179, &D::OnBnClickedQt2VcProject},
    {PNG9_CMD_QT_JOB_ENDED, &D::OnQtJobEnded},
};

// The generators' log lines into the dialog's log.
int GenLogText(void* context, const char* text) {
  // The text arrives without a length, so -1 is passed in the place where ToolOutput hands over a
  // byte count.
  return D::callback_cmd_log_text(context, text, -1, nullptr, 0, 0);
}
// One call can carry text, progress or both. A null text is not logged and a negative progress is
// not reported, so a generator can send either one alone.
int GenLogText2(void* context, const TCHAR* text, int progress, int) {
  auto* dlg = static_cast<D*>(context);
  if (dlg && text) dlg->AddLogMsgW(text, -1, 0, 1, 0);
  // The progress shares one argument with a flag: it takes the low byte and 0x800 is set above it.
  // A progress of 50 (0x32) is sent as 0x832.
  if (dlg && progress >= 0) D::callback_cmd_log_text2(dlg, u"", 0, nullptr, 0, 0x800 | (progress & 0xFF));
  return 0;
}
// Console output of the tools.
int ToolOutput(void* context, const char* data, int length, int, int, int) {
  return D::callback_cmd_log_text(context, data, length, nullptr, 0, 0);
}

std::string Utf8(const u16& s) { return platform::WideToUtf8(s); }

// Runs a build script with /bin/sh inside the work folder: the folder and the
// script reach the shell as positional parameters, never as command text.
void RunScript(D* dlg, const u16& workDir, const u16& script) {
  // The && keeps the script from running in the wrong folder when cd fails. The returned buffer is
  // freed at once because the output goes to the log through ToolOutput, and the job later judges
  // success by the program file, not by ok.
  int length = 0, ok = 0;
  free(GfxRunConsoleArgs({"/bin/sh", "-c", "cd \"$1\" && exec /bin/sh \"$2\"", "sh", Native(workDir), Native(script)},
                         nullptr, &length, &ok, 0, dlg, &ToolOutput, nullptr));
}

// The steady clock is used because a change of the system time during a long build must not
// distort the reported duration.
double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Keeps the order of first insertion. The link and library lists are members of the dialog and the
// job does not empty them, so without this test a second run would add "-lPlixCtrls" again.
void AddOnce(std::vector<u16>& list, const u16& item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
// The separator goes in only once something has been written, so there is none at either end:
// "a.lib" and "b.lib" with ";" give "a.lib;b.lib", and an empty list gives an empty string.
u16 Joined(const std::vector<u16>& list, const char16_t* sep) {
  u16 out;
  for (const auto& s : list) out += (out.empty() ? u"" : sep) + s;
  return out;
}

}  // namespace

// ---- commands

void D::OnBnClickedGenerateQtSrc() {
  // Acts as the gate before CodeGenerateQtSrc: the user must be logged in, have an agency and a
  // level of at least 10. Everybody else gets the login question, and a missing document or
  // package map ends in an error box.
  login_info_s* user = m_pLoginInfo;
  const bool loggedIn = user && user->user_idx != 0;
  // The agency of the run settings is written into the login record itself, not into a copy, so it
  // stays there after this command and lets the test below succeed.
  if (loggedIn && user->agency_idx < 1 && m_pRunSetting) user->agency_idx = m_pRunSetting->stock_agency;
  // GetKeyState is negative while a key is down, so holding Shift or Ctrl when the command arrives
  // sets the flag. It is kept in a member because the question text and later the worker read it.
  m_nSpareToolFlag = (::GetKeyState(VK_SHIFT) < 0 || ::GetKeyState(VK_CONTROL) < 0) ? 1 : 0;
  if (loggedIn && user->agency_idx > 0 && user->level > 9) {
    ui_res_pkg_map_t* pkgs = m_pImgView ? m_pImgView->GetCurPkgs() : nullptr;
    const u16 doc = GetDocPath() ? GetDocPath() : u"";
    if (!doc.empty() && pkgs && !pkgs->empty())
      CodeGenerateQtSrc();
    else
      ShowBox(m_hWnd, u"먼저 디자인 파일을 열고 시도해 주세요", u"ERROR", MB_ICONERROR);
    return;
  }
  if (!AskYesNo(m_hWnd, u"등록된 개발자만 사용할 수 있는 기능입니다.\n로그인 할까요?\n\nThis command is for registered "
                        u"developers. Log in?"))
    return;
  // The login is left to the window that registered OnNotifyMsg. This command does not go on to
  // generate afterwards; the user has to start it again once logged in.
  if (m_pSharedWnds && m_pSharedWnds->OnNotifyMsg && m_pSharedWnds->notiwnd) {
    int outValue = 0, outOk = 0;
    m_pSharedWnds->OnNotifyMsg(m_pSharedWnds->notiwnd, VEXA_NOTI_MAIN_FRAME, 15, 77, 0, 0, nullptr, nullptr, nullptr, 0,
                               &outValue, &outOk, nullptr, 0, 0, this, nullptr, 0);
  }
}

void D::OnBnClickedQt2VcProject() {
  CFileDialog dlg(TRUE, u"pro", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER,
                  u"Qt Project files (*.pro|*.pro|All Files (*.*)|*.*||", this);
  if (dlg.DoModal() != IDOK) return;
  const u16 path = dlg.GetPathName();
  // The picker also offers all files, so the extension is tested again. The test also guarantees
  // the four characters that are cut from the title below.
  if (LowerExt(path) != u".pro") return;
  const size_t sep = path.find_last_of(u"\\/");
  const u16 folder = sep == u16::npos ? u16() : path.substr(0, sep + 1);
  u16 title = sep == u16::npos ? path : path.substr(sep + 1);
  // Drops ".pro": "Demo.pro" has 8 characters and becomes "Demo".
  title.resize(title.size() - 4);
  // The conversion runs on the UI thread and blocks the dialog, so the wait cursor is shown and
  // the previous one is put back before either message box opens.
  HCURSOR previous = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  const int converted = GfxConvertQtPro2VcProject(path.c_str(), folder.c_str(), title.c_str(), 2, u"5.13.0");
  ::SetCursor(previous);
  if (converted < 1)
    ShowBox(m_hWnd, StrFormatT(u"파일을 변환하지 못했습니다\n----\n파일 : %s", path.c_str()), u"ERROR", MB_ICONERROR);
  else
    ShowBox(m_hWnd, StrFormatT(u"파일을 성공적으로 변환했습니다\n----\n파일 : %s", path.c_str()), u"INFORMATION",
            MB_ICONINFORMATION);
}

// Either every buffer is allocated or none is. The old set is released first, and calloc makes
// each new buffer an empty string, which text can be appended to straight away.
BOOL D::AllocCodeGenBuffer() {
  ClearCodeGenBuffer();
  for (auto& buf : m_pCodeGenBufs) {
    buf = static_cast<TCHAR*>(calloc(CODEGEN_BUF_CHARS, sizeof(TCHAR)));
    if (!buf) {
      // Gives back the buffers allocated before the failing one; the remaining entries are null,
      // which free accepts.
      ClearCodeGenBuffer();
      return FALSE;
    }
  }
  return TRUE;
}

// Resetting each pointer makes a second call harmless. It also means that buffers whose pointers
// the job has taken out of the array are out of reach of this method.
void D::ClearCodeGenBuffer() {
  for (auto& buf : m_pCodeGenBufs) {
    free(buf);
    buf = nullptr;
  }
}

void D::CodeGenerateQtSrc() {
  // Runs on the UI thread and serves both to start a build and to stop one. The checks that can
  // end the command come before the log files are opened and the controls are locked, so those
  // early returns have nothing to undo.
  u16 doc = GetDocPath() ? GetDocPath() : u"";
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  // 2. A running worker is offered to stop.
  if (IsWorkerRunning()) {
    // The mode is copied under the lock and the lock is released before the question opens; a
    // message box shown with it held would block whoever else needs m_csLog.
    EnterCriticalSection(&m_csLog);
    const int mode = m_nJobMode;
    LeaveCriticalSection(&m_csLog);
    // Answering no leaves the running job untouched and starts nothing new.
    if (!AskYesNo(m_hWnd, mode == kQtJob ? u"QT 빌드를 중지할까요?\n\nStop?" : u"Stop Thread?\n\nStop?")) return;
    // The order matters: the stop request comes first, then the controls are freed. A stopped job
    // posts no end message, so OnQtJobEnded is called directly here to restore the remembered
    // package.
    StopRunningWorker();
    LockUiCtrlsForBuild(TRUE);
    OnQtJobEnded();
    CodeGenSetCallbackPtr(nullptr, nullptr, nullptr);
    m_nSpareToolFlag = 0;
    CloseLogFiles();
    return;
  }
  // 3. The translation list, the scale and the class check of the canvas.
  m_strQtLanguages = ItemText(m_hWnd, 1132, 90);
  // The list names the Linguist files the job writes: the edit's codes, or
  // the default languages for an empty edit, so that each one gets its .qm.
  BuildQtTranslationList(GetStringTableLanguages(FALSE).c_str());
  // Only a positive result of CalcUIResizeRatio is taken over. Otherwise both axes stay at 1.0,
  // which the question below shows as 100.0%.
  tagFSIZE ratio{1.0, 1.0};
  CString message;
  if (CalcUIResizeRatio(&ratio, &message) > 0) {
    m_dQtScaleX = ratio.cx;
    m_dQtScaleY = ratio.cy;
  } else {
    m_dQtScaleX = m_dQtScaleY = 1.0;
  }
  // Cleared before the run so that a first error or warning found by an earlier job cannot be
  // taken for one of this job.
  m_szFirstError[0] = m_szFirstWarning[0] = 0;
  if (ui_res_pkg_map_t* pkgs = m_pImgView ? m_pImgView->GetCurPkgs() : nullptr) {
    ui_res_info_list_pkg_s* p = nullptr;
    ui_res_group_info_s* g = nullptr;
    TCHAR text[8] = {}, msg[600] = {};
    // This looks at the packages on the canvas and spares the user a useless start. The job
    // repeats the check on the packages it loads from the workbook, since those are the ones it
    // generates from.
    const int repeats = CodeGenCheckPkgClassRedundant(pkgs, FALSE, &p, &g, text, msg);
    if (repeats > 0) {
      s_nResultCode = 1001;
      ShowBox(m_hWnd, StrFormatT(u"■ERROR(%d) : %s\r\n(** 클래스 이름이 중복됩니다 **)\r\n", repeats, msg), u"ERROR",
              MB_ICONERROR);
      return;
    }
  }
  // 4. Folders that the Android tools cannot take.
  const TCHAR* sdk = m_pRunSetting ? m_pRunSetting->android_sdk_dir : u"";
  const TCHAR* ant = m_pRunSetting ? m_pRunSetting->ant_path : u"";
  // Without run settings the path is an empty string and passes. An ampersand anywhere in it ends
  // the command before a file is written or a control is locked.
  if (tcschr(sdk, u'&')) {
    ShowBox(m_hWnd, StrFormatT(u"Invalid ANDROID SDK directory path. Do not include ampersand(&) character.\n"
                               u"--------------------------\nAndroid SDK Dir = %s\n--------------------------\n\n"
                               u"Please rename path or folder name.", sdk),
            u"ERROR", MB_ICONERROR);
    return;
  }
  if (tcschr(ant, u'&')) {
    ShowBox(m_hWnd, StrFormatT(u"Invalid ANT directory path. Do not include ampersand(&) character.\n"
                               u"--------------------------\nANT Dir = %s\n--------------------------\n\n"
                               u"Please rename path or folder name.", ant),
            u"ERROR", MB_ICONERROR);
    return;
  }
  // 5. A workbook.
  const u16 ext = LowerExt(doc);
  // An empty document path or another file type brings up the picker. The chosen file becomes the
  // document path of the dialog as well as the source of this run, and cancelling ends the
  // command.
  if (ext != u".xls" && ext != u".xlsx") {
    CFileDialog picker(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       u"Excel files (*.xls;*.xlsx;*.csv)|*.xls;*.xlsx;*.csv|All Files (*.*)|*.*||", this);
    if (picker.DoModal() != IDOK) return;
    doc = picker.GetPathName();
    SetDocPath(doc.c_str());
  }
  // 6. The question.
  const size_t sep = doc.find_last_of(u"\\/");
  const u16 folder = sep == u16::npos ? u16() : doc.substr(0, sep + 1);
  u16 title = sep == u16::npos ? doc : doc.substr(sep + 1);
  if (const size_t dot = title.find_last_of(u'.'); dot != u16::npos) title.resize(dot);
  const u16 logDir = folder + title + u"_logs\\";
  const TCHAR* core = m_pRunSetting ? m_pRunSetting->qt_core_dir : u"";
  const u16 question = StrFormatT(
      u"QT 소스를 생성하고, 프로그램을 빌드%s할까요?\n--------------------------\nUI-Guide : %s\n다국어 : %s\nScale (X = "
      u"%.1f%%, Y = %.1f%%) \nQT-SDK : %s\nLOG-Dir : %s\n--------------------------\n* CAUTION : Working directory's "
      u"files will be modified.\n* Work directoriy is written in Excel File.\n* Modified files will be compressed in "
      u"zip file(for backup).\nPlease check work directory.\n--------------------------\n\nDo you want to proceed ?",
      m_nSpareToolFlag ? u"(*)" : u"", doc.c_str(), m_strQtLanguages.c_str(), m_dQtScaleX * 100.0,
      m_dQtScaleY * 100.0, core, logDir.c_str());
  if (!AskYesNo(m_hWnd, question)) return;
  // 7. A modified document is saved first; the log files of the run.
  if (IsModified()) SaveLayoutWorkbook(FALSE);
  // An asterisk anywhere empties the text; otherwise it is cut at the first slash, so "abc/def"
  // becomes "abc".
  if (tcschr(m_szDeviceSerial, u'*')) m_szDeviceSerial[0] = 0;
  if (TCHAR* slash = tcschr(m_szDeviceSerial, u'/')) *slash = 0;
  // The end-of-job report offers an APK install only for the Android job.
  m_szAdbPath[0] = 0;
  // Emptied so that OnQtJobEnded does not show the program of an earlier run when this one stops
  // short of its last step.
  m_szResultFile[0] = 0;
  CloseLogFiles();
  GfxIsExistFolder(logDir.c_str(), FALSE, TRUE);
  // The zero-padded fields make the file names sort by time. One stamp serves both logs, so the
  // error log can be matched to its build log.
  const u16 stamp = StrFormatT(u"%04d%02d%02d_%02d%02d%02d", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
                               now.wSecond);
  // The file pointers are shared with the logging of the worker, hence the lock around the change.
  // The old files were closed above, before the pointers are overwritten.
  EnterCriticalSection(&m_csLog);
  m_fpBuildLog = std::fopen(Native(logDir + u"QtBuild_" + stamp + u".txt").c_str(), "a");
  m_fpErrorLog = std::fopen(Native(logDir + u"QtBuild_" + stamp + u"_ERROR.txt").c_str(), "a");
  LeaveCriticalSection(&m_csLog);
  // The editor controls are locked here, on the UI thread, for the whole job.
  m_strQtDocPath = doc;
  // The path and the package are stored before StartWorker, because the worker reads the path from
  // this member and OnQtJobEnded needs the package to restore the selection.
  m_pQtSavedPkg = m_pCurPkg;
  LockUiCtrlsForBuild(FALSE);
  // 8. The worker.
  if (!StartWorker(kQtJob, u"..Code Gen QT++...", TRUE)) {
    // Without a worker no end message will come, so the lock and the log files are undone here.
    LockUiCtrlsForBuild(TRUE);
    CloseLogFiles();
  }
}

void D::OnQtJobEnded() {
  // Reached through the posted message and also directly from the stop branch, where the controls
  // are already free; the flag keeps them from being unlocked twice.
  if (m_bLockedForBuild) LockUiCtrlsForBuild(TRUE);
  // The package remembered at the start, when the canvas still holds it.
  if (m_pQtSavedPkg && m_pImgView) {
    // The saved pointer is only compared with the entries of the map, never followed, because the
    // canvas may have dropped that package while the job ran. It becomes current again only when
    // it is found.
    ui_res_pkg_map_t* pkgs = m_pImgView->GetCurPkgs();
    bool found = false;
    if (pkgs)
      for (auto& [num, p] : *pkgs) found = found || p == m_pQtSavedPkg;
    if (found) m_pCurPkg = m_pQtSavedPkg;
  }
  m_pQtSavedPkg = nullptr;
  EnterCriticalSection(&m_csLog);
  // Both texts are copied under the lock because the worker writes them, and the controls are set
  // after it is released. An empty text leaves its control as it was.
  const u16 dir = m_szResultDir, file = m_szResultFile;
  LeaveCriticalSection(&m_csLog);
  if (!dir.empty())
    if (HWND h = ::GetDlgItem(m_hWnd, 1062)) ::SetWindowText(h, dir.c_str());
  if (!file.empty())
    if (HWND h = ::GetDlgItem(m_hWnd, 1065)) ::SetWindowText(h, file.c_str());
}

// ---- the job

int D::RunQtGenerationJob() {
  // Runs on the worker thread. The result is 1 when the program file exists at the end, -7 when
  // generation ran without producing it, -1 without a layout package, -2 without memory, 1001 for
  // a repeated class name, and 0 when a stop is seen before generation begins.
  auto log = [this](const u16& text) { AddLogMsgW(text.c_str(), -1, 0, 1, 0); };
  int result = 0;
  u16 finalText;
  // 1. The document's parts and the string-table variant.
  const u16 doc = m_strQtDocPath;
  const size_t sep = doc.find_last_of(u"\\/");
  const u16 folder = sep == u16::npos ? u16() : doc.substr(0, sep + 1);
  u16 title = sep == u16::npos ? doc : doc.substr(sep + 1);
  if (const size_t dot = title.find_last_of(u'.'); dot != u16::npos) title.resize(dot);
  u16 variant;
  // The rest of the title after "ui_guide" and one separator selects the string tables:
  // "ui_guide_kr" gives "kr". "ui_guidebook" has no separator at index 8 and gives no variant. The
  // comparison is case-sensitive.
  if (title.size() > 8 && title.compare(0, 8, u"ui_guide") == 0 &&
      (title[8] == u' ' || title[8] == u'-' || title[8] == u'_'))
    variant = title.substr(9);
  // 2. Mode text and folders.
  const int compileMode = m_nCompileMode;
  const u16 modeText = CodeGenQtModeText(compileMode);
  const bool app = compileMode == 1 || compileMode == 2;
  const app_run_setting_s* rs = m_pRunSetting;
  u16 sdkDir = WithSep(Str(rs ? rs->android_sdk_dir : nullptr));
  // A setting that consists of a single backslash is treated as not set.
  if (sdkDir == u"\\") sdkDir.clear();
  const u16 coreDir = WithSep(Str(rs ? rs->qt_core_dir : nullptr));
  const u16 toolsDir = WithSep(Str(rs ? rs->qt_tools_dir : nullptr));
  log(StrFormatT(u"[QT] Load UI data from %s\r\n------------\r\n", doc.c_str()));
  // 3. Log callbacks of the generators.
  CodeGenSetCallbackPtr(this, &GenLogText, &GenLogText2);
  // 4. The work folder tree, emptied.
  const u16 work = folder + title + u"_qt_work\\";
  // Passing an error code selects the overloads that do not throw, so a folder that cannot be
  // removed or created does not end the worker with an exception.
  std::error_code ec;
  // Without its trailing separator: a work folder that is a link goes as the
  // link, never through it into the folder it points to.
  fs::remove_all(Native(folder + title + u"_qt_work"), ec);
  for (const char16_t* sub : {u"res", u"lang", u"common", u"ctrls", u"comm_data", u"delegates", u"libs"})
    fs::create_directories(Native(work + sub), ec);
  for (const char16_t* lib : {u"win32_g++", u"linux_g++", u"linux_rasp", u"android_arm32", u"android_arm64",
                              u"android_x86", u"win32_x86", u"macx", u"ios"})
    fs::create_directories(Native(work + u"libs\\" + lib), ec);
  // The output folder gets its "lang" part now; the compiled language files are copied into it
  // after make.
  fs::create_directories(Native(work + modeText + u"\\db"), ec);
  fs::create_directories(Native(work + modeText + u"\\lang"), ec);
  // Unlike the work folder, "db" beside the workbook is not emptied, so files from earlier runs
  // stay in it.
  fs::create_directories(Native(folder + u"db"), ec);

  // 5. Every sheet of the workbook into a package map of the job.
  ui_res_pkg_map_t pkgs;
  // The job fills a map of its own instead of using the canvas's packages, which the UI thread
  // holds. Everything loaded here is released by CodeGenClearUICtrlsAll at the common end.
  int info = 0, count = 0;
  ui_res_info_list_pkg_s* mainPkg =
      CodeGenLoadUILayoutFromExcel(doc.c_str(), nullptr, &info, TRUE, &pkgs, nullptr, nullptr, nullptr, &count, 1, 1);
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  // The target names files in the work folder and stands in the .pro: one file
  // name, with nothing qmake would expand or split ('$', quotes, blanks, ...).
  u16 target = CodeGenFileNamePart(
      mainPkg && mainPkg->app_name && mainPkg->app_name[0]       ? mainPkg->app_name
      : mainPkg && mainPkg->class_name && mainPkg->class_name[0] ? mainPkg->class_name
                                                                 : nullptr,
      u"QtApp");
  // Replaces blanks, control characters and each listed sign with an underscore: "My App(1)"
  // becomes "My_App_1_". Letters outside ASCII are kept.
  for (char16_t& c : target)
    if (c <= u' ' || u16(u"$\"'#\\(){}[]=;,|&<>`*?!").find(c) != u16::npos) c = u'_';
  const u16 resListName = target + (app ? u".qrc" : u"_lib.qrc");

  // Zero-initialised because the common end frees work_dir and res_dir on every path, also when a
  // check failed before they were set.
  ui_layout_file_ptrs_s run{};
  // The job takes the buffers over: a stopped job that comes to its end later
  // never frees the buffers of a job started after it.
  TCHAR* owned[CODEGEN_BUF_COUNT] = {};
  auto takeBuffers = [&]() {
    if (!AllocCodeGenBuffer()) return false;
    for (int i = 0; i < CODEGEN_BUF_COUNT; ++i) {
      owned[i] = m_pCodeGenBufs[i];
      m_pCodeGenBufs[i] = nullptr;
    }
    return true;
  };
  std::vector<TCHAR*> genFiles;
  codegen_res_name_map_t resListed;
  int generated = 0, deleted = 0;
  bool stopped = false;
  // Once a stop has been seen it is latched in a local. The shared request may be reset for a
  // newer job, and this job must still skip all its remaining steps.
  auto step = [&]() {
    if (!stopped && IsStopRequested()) stopped = true;
    return !stopped;
  };

  // 6. The class check of the loaded packages.
  TCHAR checkText[8] = {}, checkMsg[600] = {};
  ui_res_info_list_pkg_s* dupPkg = nullptr;
  ui_res_group_info_s* dupGroup = nullptr;
  // The chain below goes from the cheapest refusal to the real work: takeBuffers is evaluated only
  // after both checks passed, and whichever branch is taken, control reaches the common end.
  const int repeats = CodeGenCheckPkgClassRedundant(&pkgs, FALSE, &dupPkg, &dupGroup, checkText, checkMsg);
  if (!mainPkg) {
    result = -1;
    finalText = StrFormatT(u"■ERROR : no GUI_LAYOUT package in %s\r\n", doc.c_str());
  } else if (repeats > 0) {
    result = 1001;
    finalText = StrFormatT(u"■ERROR(%d) : %s\r\n(** 클래스 이름이 중복됩니다 **)\r\n", repeats, checkMsg);
  } else if (!takeBuffers()) {
    result = -2;
    finalText = u"■ERROR : out of memory\r\n";
  } else if (step()) {
    // 8. The resource list first, with its head.
    FILE* qrc = std::fopen(Native(work + resListName).c_str(), "w+b");
    // The file stays open through the package loop, which hands it to the image cutting and to the
    // source generator. The closing tags follow in step 19. If it could not be opened, the null
    // pointer is passed on and the head and the tail are skipped.
    if (qrc) std::fputs("<RCC>\n\t<qresource prefix=\"/\">\n", qrc);
    // 9. Time texts.
    qt_project_info_s pro;
    pro.target = target;
    pro.compile_mode = compileMode;
    pro.res_list_name = resListName;
    pro.translations = app ? m_strQtTranslations : u16();
    pro.created = StrFormatT(u"%d-%02d-%02d %02d:%02d:%02d", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
                             now.wSecond);
    pro.build_date = StrFormatT(u"%04d%02d%02d%02d%02d%02d", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
                                now.wSecond);
    pro.qt_version = Str(rs ? rs->qt_version : nullptr);
    // 10. The run record and the tool folders.
    const u16 resFolder = work + u"res\\";
    run.work_dir = tcsdup(work.c_str());
    run.res_dir = tcsdup(resFolder.c_str());
    TCHAR** bufs = CodeGenRunRecordBuffers(&run);
    // The run record only borrows the buffers. Ownership stays with the owned array, which is
    // freed once at the end, so the record must not free them.
    for (int i = 0; i < CODEGEN_BUF_COUNT; ++i) bufs[i] = owned[i];
    run.res_files = &resListed;
    sdk_path_ptrs_s sdk{};
    // These fields point into strings that are local to this method or belong to the run settings;
    // the record must not be kept beyond the job.
    sdk.android_sdk_dir = sdkDir.c_str();
    sdk.qt_version = rs ? rs->qt_version : nullptr;
    sdk.qt_core_dir = coreDir.c_str();
    sdk.qt_tools_dir = toolsDir.c_str();
    sdk.vc_tools_dir = rs ? rs->vc_tools_dir : nullptr;
    sdk.vc_vars_bat = rs ? rs->vc_vars_bat : nullptr;
    sdk.vc_bin_dir = rs ? rs->vc_bin_dir : nullptr;
    // Listed now although main.cpp is written last, because the project file of step 19 takes its
    // sources from this buffer.
    if (app) CodeGenBufAppend(run.pro_sources, u" \\\n\tmain.cpp");
    // 11. Tools and build scripts.
    const u16 password = platform::AppProfile().GetProfileString(u"Settings", kSpareZipPwdKey, kSpareZipPwdDefault);
    const std::string password8 = Utf8(password);
    // The flag goes in as the user's wish and may come back changed. The value returned decides
    // which path a failed build logs, and a 2 makes the clearing step delete the spare tool.
    int spare = m_nSpareToolFlag;
    const qt_build_tools_s tools =
        CodeGenChooseQtTools(coreDir.c_str(), toolsDir.c_str(), GetExeDir(), &spare, password8.c_str());
    m_nSpareToolFlag = spare;
    // Only the path is needed here. The project file itself is written in step 19, before any of
    // the scripts runs.
    const u16 proPath = work + target + u".pro";
    CodeGenWriteQtBuildScripts(&run, tools, proPath.c_str(), modeText.c_str(), rs ? rs->vc_vars_bat : nullptr,
                               toolsDir.c_str());
    // 12. Prebuilt libraries.
    const u16 exe = WithSep(Str(GetExeDir()));
    u16 libsZip = exe + u"libs\\PlixLibs_" + tools.toolchain + u".zip";
    // The archive for the chosen toolchain is preferred, with the common one as the fallback. When
    // neither exists, the step is skipped without ending the job.
    if (tools.toolchain.empty() || !IsFile(libsZip)) libsZip = exe + u"libs\\PlixLibs.zip";
    if (IsFile(libsZip)) {
      int error = 0;
      GfxUnzipFiles(libsZip.c_str(), (work + u"libs\\").c_str(), nullptr, nullptr, nullptr, 0, nullptr, &error, 1, 0);
    }
    // 13. Control library sources.
    const u16 ctrlsZip = exe + (app ? u"libs\\PlixCtrls_src.zip" : u"libs\\PlixCtrls_LibSrc.zip");
    if (IsFile(ctrlsZip)) {
      std::vector<TCHAR*> names;
      int error = 0;
      GfxUnzipFiles(ctrlsZip.c_str(), work.c_str(), nullptr, &names, nullptr, 0, nullptr, &error, 1, 0);
      // Each unpacked name feeds the qmake lists and the Visual Studio lists together, so both
      // projects hold the same files. "ctrls/btn.h" gives the top folder "ctrls", the extension
      // "h" and the file "btn.h"; a name without a folder has an empty top.
      for (TCHAR* n : names) {
        const u16 name = Str(n);
        const size_t slash = name.find(u'/');
        const u16 top = slash == u16::npos ? u16() : name.substr(0, slash);
        const size_t dot = name.find_last_of(u'.');
        const u16 e = dot == u16::npos ? u16() : name.substr(dot + 1);
        const size_t base = name.find_last_of(u'/');
        const u16 file = base == u16::npos ? name : name.substr(base + 1);
        if (e == u"h") {
          CodeGenBufAppend(run.pro_headers, u" \\\n\t" + name);
          CodeGenBufAppend(run.header_items, StrFormatT(u"\t<QtMoc Include=\"%s\"/>\n", name.c_str()));
          CodeGenBufAppend(run.filter_items,
                           top.empty() ? StrFormatT(u"    <QtMoc Include=\"%s\">\n      <Filter>Header Files</Filter>\n"
                                                    u"    </QtMoc>\n", name.c_str())
                                       : StrFormatT(u"    <QtMoc Include=\"%s\">\n      <Filter>Source Files\\%s</Filter>"
                                                    u"\n    </QtMoc>\n", name.c_str(), top.c_str()));
        } else if (e == u"cpp" || e == u"cxx" || e == u"c") {
          CodeGenBufAppend(run.pro_sources, u" \\\n\t" + name);
          CodeGenBufAppend(run.source_items, StrFormatT(u"\t<ClCompile Include=\"%s\"/>\n", name.c_str()));
          CodeGenBufAppend(run.filter_items, StrFormatT(u"\t<ClCompile Include=\"%s\">\n\t  <Filter>Source Files\\%s"
                                                        u"</Filter>\n\t</ClCompile>\n", name.c_str(), top.c_str()));
        } else if (e == u"lib" && app) {
          // Matched by file name alone, whatever its folder. The debug library goes into the debug
          // lists and the other one into the release lists, each as a qmake link option and as a
          // plain library name.
          if (file == u"PlixCtrlsd.lib") {
            AddOnce(m_listQtDebugLinks, u"-lPlixCtrlsd");
            AddOnce(m_listQtDebugLibs, u"PlixCtrlsd.lib");
            pro.libs_found = true;
          } else if (file == u"PlixCtrls.lib") {
            AddOnce(m_listQtReleaseLinks, u"-lPlixCtrls");
            AddOnce(m_listQtReleaseLibs, u"PlixCtrls.lib");
            pro.libs_found = true;
          }
        }
      }
      StrFreeStringList(&names);
    }
    // The same libraries are joined in two forms: link options separated by blanks and library
    // names separated by semicolons.
    pro.release_links = Joined(m_listQtReleaseLinks, u" ");
    pro.debug_links = Joined(m_listQtDebugLinks, u" ");
    pro.release_libs = Joined(m_listQtReleaseLibs, u";");
    pro.debug_libs = Joined(m_listQtDebugLibs, u";");
    // The shared sources that main.cpp calls.
    generated += CodeGenWriteQtCommonSources(work.c_str(), &run, &genFiles);

    // 14-15. Start package and group, background controls.
    ui_res_info_list_pkg_s* startPkg = nullptr;
    ui_res_group_info_s* startGroup = nullptr;
    CodeGenSetPkgResAppliedFlag(&pkgs, 0, &startPkg, &startGroup);
    qt_main_info_s mainInfo;
    u16 firstScene;
    for (auto& [num, p] : pkgs) {
      if (!p || !p->scenes || p->scenes->empty()) continue;
      // Prefers the scene named like the package's class and otherwise takes the first scene of
      // the map. Its background control and first named group then stand for the package.
      ui_res_scene_info_s* classScene = nullptr;
      for (auto& [sn, s] : *p->scenes)
        if (s && s->name && p->class_name && tcscmp(s->name, p->class_name) == 0) classScene = s;
      if (!classScene) classScene = p->scenes->begin()->second;
      // Remembers a fallback start window from the first suitable group over all packages,
      // skipping names that start with '#'. A group "Login" in a package without a module name
      // gives "main.Login".
      if (classScene && firstScene.empty() && classScene->groups)
        for (auto& [gn, g] : *classScene->groups)
          if (firstScene.empty() && g && g->name && g->name[0] && g->name[0] != u'#')
            firstScene = Str(p->module_name && p->module_name[0] ? p->module_name : u"main") + u"." + u16(g->name);
      if (classScene && classScene->bg_ctrl) {
        // The control pointer is shared with the scene, while the id text is duplicated because
        // the package frees its own copy; the old copy is released first.
        p->bg_ctrl = classScene->bg_ctrl;
        if (classScene->bg_ctrl->ctrl_id_text && classScene->bg_ctrl->ctrl_id_text[0]) {
          free(p->bg_ctrl_id);
          p->bg_ctrl_id = tcsdup(classScene->bg_ctrl->ctrl_id_text);
        }
      }
      // Only the start package may name the start window, and only if it has a start class;
      // otherwise the names stay empty and step 18 uses the fallback.
      if (p->start_class && p->start_class[0] && mainInfo.start_wnd_name.empty() && p == startPkg) {
        mainInfo.start_wnd_name = p->start_class;
        mainInfo.start_wnd_id = Str(p->module_name && p->module_name[0] ? p->module_name : u"main") + u"." +
                                u16(p->start_class);
      }
    }
    // Replaced after the loop on purpose: inside it, a null start package matches no entry, so the
    // main package does not supply the start window just by standing in here.
    if (!startPkg) startPkg = mainPkg;

    // 16. The string tables of the workbook and the layout's texts.
    const u16 wbFolder = platform::Utf8ToWide(Native(folder.empty() ? u16(u"./") : folder));
    const u16 wbFolderSep = wbFolder.empty() || wbFolder.back() == u'/' ? wbFolder : wbFolder + u"/";
    multilingual_values_map_t strings, errors;
    const u16 stringWorkbook = LoadQtStringTables(wbFolderSep.c_str(), variant.empty() ? nullptr : variant.c_str(),
                                                  &pkgs, &strings, &errors);
    // 17. The packages.
    const int total = static_cast<int>(pkgs.size());
    // The cut names the state sheets it read: the workbook's own pictures, kept
    // apart from the generated files (those may be deleted at the end).
    std::vector<TCHAR*> sheetsFound;
    int n = 0;
    for (auto& [num, p] : pkgs) {
      // A stop takes effect between packages: the current one is finished and the rest are
      // skipped. Null entries are still counted, so the "[n/total]" text stays consistent with the
      // size of the map.
      if (!step()) break;
      ++n;
      if (!p) continue;
      // The control images into "res\" of the work folder.
      if (p->scenes)
        for (auto& [sn, s] : *p->scenes) {
          if (!s || !s->groups) continue;
          for (auto& [gn, g] : *s->groups) {
            if (!g || !g->ctrls) continue;
            ui_res_info_s* bg = g->bg_ctrl;
            // The control images are cut out of the background picture of their group, so a group
            // without a picture has nothing to cut and is passed over.
            const TCHAR* bgPath = bg && bg->image_path ? bg->image_path : nullptr;
            if (!bgPath || !bgPath[0]) continue;
            for (ui_res_info_s* c : *g->ctrls) {
              if (!c || !c->in_layout) continue;
              SplitUIImageFromCtrl(bgPath, nullptr, s, g, c, nullptr, qrc, nullptr, nullptr, folder.c_str(), 5,
                                   p->layout_dir, nullptr, work.c_str(), p->module_name, u"res", nullptr, &sheetsFound,
                                   7, nullptr, nullptr, FALSE, TRUE);
            }
          }
        }
      log(StrFormatT(u"Generate QT source codes and resources...\r\n--------------------------------------------\r\n"
                     u"Class Name : [%d/%d] %s\r\n--------------------------------------------\r\nPlease wait...(may "
                     u"be long time)\r\n",
                     n, total, p->class_name ? p->class_name : u""));
      // The work folder loaded with the package is replaced by that of this run, as a separate
      // copy that belongs to the package.
      free(p->work_dir);
      p->work_dir = tcsdup(work.c_str());
      generated += CodeGenCreateQtProjectSrc(nullptr, &sdk, &pkgs, p, startPkg, startGroup, m_dQtScaleX, &run,
                                             nullptr, nullptr, mainInfo.start_wnd_id.c_str(), &genFiles, &now,
                                             folder.c_str(), folder.c_str(), resListName.c_str(), qrc, sdkDir.c_str(),
                                             p->languages, 0, nullptr, 256, m_bSrcUtf8ModeOn, m_bAddSurfaceViewBg, 0);
    }
    StrFreeStringList(&sheetsFound);
    // 18. Without a start window the first scene's first group.
    if (mainInfo.start_wnd_id.empty() && !firstScene.empty()) {
      mainInfo.start_wnd_id = firstScene;
      mainInfo.start_wnd_name = firstScene.substr(firstScene.find(u'.') + 1);
    }
    // 19. The project file and the end of the resource list.
    if (qrc) {
      // Not tied to step(), so the list is completed and the file closed even when the job was
      // stopped during the packages.
      std::fputs("\t</qresource>\n</RCC>\n", qrc);
      std::fclose(qrc);
    }
    // Has to follow the package loop, because the source and header lists in the run record are
    // complete only after every package has added to them.
    if (step()) CodeGenWriteQtProFile(work.c_str(), pro, &run);
    // 20. The string-table database and the language files.
    if (step()) {
      // The work path is never empty, since it contains at least "_qt_work", so looking at its
      // last character is valid.
      const u16 workN = platform::Utf8ToWide(Native(work)), modeN = platform::Utf8ToWide(Native(work + modeText));
      WriteQtStringTableFiles(wbFolderSep.c_str(), (workN.back() == u'/' ? workN : workN + u"/").c_str(),
                              (modeN + u"/").c_str(), stringWorkbook.c_str(), compileMode, &strings, &errors);
    }
    // Stands outside the step test because the maps were filled before the loop and have to be
    // released after a stop as well.
    GfxLanguageCodeMapClear(&strings);
    GfxLanguageCodeMapClear(&errors);
    // 21. Visual Studio files and main.cpp.
    if (step()) {
      pro.uuid_a = u"";
      CodeGenWriteQtVsFiles(work.c_str(), pro, &run);
      if (app) {
        mainInfo.main_wnd_type = u"QWidget";
        // The start package is the main package when none was marked, so the settings of main.cpp
        // still come from the workbook.
        if (startPkg) {
          mainInfo.singleton_mode = startPkg->singleton_mode;
          mainInfo.use_serial = startPkg->use_serial != 0;
          mainInfo.use_splash = startPkg->use_splash != 0;
          mainInfo.app_name = Str(startPkg->app_name);
        }
        CodeGenWriteQtMainSource(work.c_str(), mainInfo, &run);
      }
    }

    // ---- the build
    // 1. UI compile.
    if (step()) {
      log(u"●>> Qt UI Compile....(BEGIN)\r\n");
      const auto begin = std::chrono::steady_clock::now();
      const u16 cmds = Str(run.uic_cmds);
      size_t start = 0;
      int k = 0;
      // One command per line, with a stop test before each one. The last line may lack its line
      // break; the end of the text then closes it.
      while (start < cmds.size() && step()) {
        size_t end = cmds.find(u'\n', start);
        if (end == u16::npos) end = cmds.size();
        const u16 line = Trim(cmds.substr(start, end - start));
        // Advanced before the empty-line test, because continue would otherwise return to the same
        // line for ever.
        start = end + 1;
        const std::vector<u16> words = CodeGenSplitShellWords(line);
        if (words.empty()) continue;
        size_t cut = line.find_last_of(u'\\');
        if (cut == u16::npos) cut = line.find_last_of(u'/');
        log(StrFormatT(u"  %d> UI Compile \"%s\r\n", ++k, cut == u16::npos ? line.c_str() : line.c_str() + cut + 1));
        // The words go to the tool as an argument vector without a shell, so a blank inside a
        // quoted path does not split it and no character is interpreted.
        std::vector<std::string> argv;
        for (const auto& w : words) argv.push_back(Utf8(w));
        int length = 0, ok = 0;
        free(GfxRunConsoleArgs(argv, nullptr, &length, &ok, 0, this, &ToolOutput, nullptr));
      }
      log(StrFormatT(u"●>> Qt UI Compile....(END: %.2lf seconds)\r\n", Seconds(begin)));
    }
    // 2. Language build.
    if (step() && IsFile(tools.lrelease) && run.lang_cmd && run.lang_cmd[0] && IsFile(work + u"1.run_lang_build.bat")) {
      log(StrFormatT(u"■>> Run language build(%s)\r\n", tools.lrelease.c_str()));
      RunScript(this, work, work + u"1.run_lang_build.bat");
    }
    // 3. qmake.
    if (step()) {
      if (IsFile(tools.qmake) && run.qmake_cmd && run.qmake_cmd[0]) {
        log(u"■>> Run qmake...\r\n");
        RunScript(this, work, work + u"1.run_qmake.bat");
        // The language script had its turn in the step before, so both can go once qmake has run.
        fs::remove(Native(work + u"1.run_qmake.bat"), ec);
        fs::remove(Native(work + u"1.run_lang_build.bat"), ec);
        const u16 stash = work + u".qmake.stash";
        if (!IsFile(stash)) {
          u16 gcc;
          std::error_code wec;
          // Looks for a folder with "mingw32" in its name that directly holds libstdc++.a, and
          // ends at the first hit. Folders deeper than level 4 are listed but not entered, which
          // bounds the search. If "lib" does not exist, the loop ends at once and the default
          // below applies.
          const std::string libRoot = Native(toolsDir + u"lib");
          for (fs::recursive_directory_iterator it(libRoot, fs::directory_options::skip_permission_denied, wec), e;
               it != e && gcc.empty(); it.increment(wec)) {
            if (it.depth() > 4) it.disable_recursion_pending();
            if (it->is_directory(wec) && it->path().filename().string().find("mingw32") != std::string::npos &&
                fs::exists(it->path() / "libstdc++.a", wec))
              gcc = platform::Utf8ToWide(it->path().string());
          }
          if (gcc.empty()) gcc = toolsDir + u"lib/gcc/x86_64-w64-mingw32/7.3.0";
          u16 vc = WithSep(Str(rs ? rs->vc_tools_dir : nullptr)), tools2 = toolsDir;
          // All three paths get forward slashes before they are written into the stash file.
          for (u16* s : {&gcc, &vc, &tools2})
            for (auto& c : *s)
              if (c == u'\\') c = u'/';
          CodeGenWriteQmakeStash(stash.c_str(), tools.spec.c_str(), vc.c_str(), gcc.c_str(), tools2.c_str());
        }
      } else {
        log(u"■>> Failed to run qmake..\r\n");
      }
    }
    // 4. make.
    if (step()) {
      if (IsFile(tools.make_tool) && run.make_cmd && run.make_cmd[0] && IsFile(work + u"2.run_qt_build.bat")) {
        log(StrFormatT(u"●>> Build QT(%d)...\r\n", m_nSpareToolFlag));
        const auto begin = std::chrono::steady_clock::now();
        RunScript(this, work, work + u"2.run_qt_build.bat");
        log(StrFormatT(u"●>> Qt build(%d) finished...(%.2lf seconds)\r\n", m_nSpareToolFlag, Seconds(begin)));
      } else {
        // Flags 0 and 2 log the tools folder, the other values the path of the chosen make tool,
        // so the log shows where the tool was looked for.
        log(StrFormatT(u"■>> Failed to build(404/%d @ %s)\r\n", m_nSpareToolFlag,
                       m_nSpareToolFlag == 0 || m_nSpareToolFlag == 2 ? toolsDir.c_str() : tools.make_tool.c_str()));
      }
      // Removed whether or not make could be started.
      fs::remove(Native(work + u"2.run_qt_build.bat"), ec);
    }
    // 5. The language files into the build output folder.
    const u16 outDir = work + modeText;
    if (step()) {
      fs::create_directories(Native(outDir), ec);
      if (IsFolder(work + u"lang")) {
        int copied = 0;
        fs::create_directories(Native(outDir + u"\\lang"), ec);
        for (const auto& entry : fs::directory_iterator(Native(work + u"lang"), ec)) {
          // Only compiled translations belong beside the program; other files of the folder stay
          // in the work folder.
          if (entry.path().extension() != ".qm") continue;
          // A separate error code for each file keeps a failed copy from touching the one given to
          // the directory iterator. That file is simply not counted.
          std::error_code cec;
          if (fs::copy_file(entry.path(), fs::path(Native(outDir + u"\\lang")) / entry.path().filename(),
                            fs::copy_options::overwrite_existing, cec))
            ++copied;
        }
        if (copied > 0)
          log(StrFormatT(u"●>> [LANGUAGE] %d files copied. (%s -> %s)\r\n", copied, (work + u"lang").c_str(),
                         (outDir + u"\\lang\\").c_str()));
        else
          log(StrFormatT(u"■>> [LANGUAGE] Nothing copied. (%s -> %s)\r\n", (work + u"lang").c_str(),
                         (outDir + u"\\lang\\").c_str()));
      }
    }
    // 6. The program and the runtime list.
    if (step()) {
      // The result can become 1 only inside this branch, so without the Qt core folder the job
      // reports failure and names no program.
      if (IsFolder(coreDir)) {
        // The built program: "<target>" here, "<target>.exe" for a Windows kit.
        const u16 program = outDir + u"\\" + target + (tools.spec == u"g++" ? u"" : u".exe");
        // OnQtJobEnded reads both texts on the UI thread, so they are changed together under the
        // same lock.
        EnterCriticalSection(&m_csLog);
        tcsncpy(m_szResultDir, outDir.c_str(), std::size(m_szResultDir) - 1);
        tcsncpy(m_szResultFile, program.c_str(), std::size(m_szResultFile) - 1);
        LeaveCriticalSection(&m_csLog);
        // The presence of the file is the measure of success. The work folder was emptied at the
        // start, so an older program is not expected there.
        if (IsFile(program)) result = 1;
        const u16 list = exe + u"Settings\\qt_dll_files.txt";
        const int copied = GfxFileCopyFromTextFileByMode(list.c_str(), (coreDir + u"bin\\").c_str(), outDir.c_str(),
                                                         modeText.c_str(), tools.kind == 1 ? u"msvc" : u"mingw");
        if (copied > 0)
          log(StrFormatT(u"●>> %d files copied. (%s -> %s)\r\n", copied, (coreDir + u"bin\\").c_str(), outDir.c_str()));
        else
          log(StrFormatT(u"■>> Nothing copied. (%s -> %s)\r\n", (coreDir + u"bin\\").c_str(), outDir.c_str()));
      } else {
        log(StrFormatT(u"■>> No Qt Core. Please check Qt Core Directory(%s)\r\n", coreDir.c_str()));
      }
    }
    // A run that did not make the program reports a failure code, never an unset one.
    if (result != 1) result = -7;
    // 7. Clearing.
    log(StrFormatT(u"●%d : Clearing resources...\r\n", generated));
    // A missing login record counts as level 0, so the generated files are deleted then too. This
    // also happens after a failed build or a stop during generation; the paths in sheetsFound are
    // not in this list and stay.
    const int level = m_pLoginInfo ? m_pLoginInfo->level : 0;
    for (TCHAR* f : genFiles) {
      if (level == 0 && f && fs::remove(Native(f), ec)) ++deleted;
    }
    // Flag value 2 is the only case in which the make tool itself is deleted again.
    if (m_nSpareToolFlag == 2 && !tools.spare_tool.empty()) fs::remove(Native(tools.spare_tool), ec);
    finalText = StrFormatT(u"%d : Finished (Deleted Files = %d)\r\n(if compiling is failed, please check log & "
                           u"resource & ui-guide file.)\r\n",
                           generated, deleted);
    if (stopped) finalText = u"■ Stopped.\r\n" + finalText;
  }
  // The common end (also after a repeated class name).
  StrFreeStringList(&genFiles);
  // Every path arrives here, including those that never took the buffers; the owned entries are
  // then null and free ignores them. The package map goes last of the data, so its pointers must
  // not be used below.
  StrFreeStrIntMapList(&resListed);
  free(run.work_dir);
  free(run.res_dir);
  for (TCHAR* b : owned) free(b);
  CodeGenClearUICtrlsAll(&pkgs);
  log(finalText);
  // A stopped job leaves the dialog's state alone: a newer job may own it by now.
  if (stopped || IsStopRequested()) return result;
  CodeGenSetCallbackPtr(nullptr, nullptr, nullptr);
  // Resets the shared state for the next run. The flag has to be cleared only after the clearing
  // step above, which still tests it, and the files are closed after the final text has been
  // logged.
  m_nSpareToolFlag = 0;
  CloseLogFiles();
  // The UI thread gives the controls back and shows the output.
  if (m_hWnd) ::PostMessage(m_hWnd, WM_COMMAND, PNG9_CMD_QT_JOB_ENDED, 0);
  return result;
}

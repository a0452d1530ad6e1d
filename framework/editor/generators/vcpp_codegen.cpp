// Visual C++ source generation: commands 841 (the current sheet through the
// code generator, job kind 6) and 843 (every sheet, job kind 10), and
// CodeGenerateVCppSrcAll, which unpacks the template project, cuts the
// control images, runs the code generator per sheet, splices one dialog class
// per sheet into the project file, builds with devenv, copies the DLLs and
// packs the design files.
//
// The code generator ("Ostrivane.exe") and devenv are outside programs run
// from argument vectors. The generator takes the user key and the company
// key on its command line (it has no other way to get them); its output is
// shown in the log with both keys masked.
#include <openssl/crypto.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "../image-work/batch_resize_runs.h"
#include "app_run_setting.h"
#include "file_checks.h"
#include "file_copy.h"
#include "login_info.h"
#include "md5_text.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/base/tchar.h"
#include "platform/fs/path.h"
#include "platform/kits/ximage.h"
#include "platform/ui/controls.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"
#include "png9_editor_dlg.h"
#include "process_helpers.h"
#include "str_geometry.h"
#include "str_webapi.h"
#include "ui_layout_workbook.h"
#include "ui_res_codegen.h"
#include "ui_res_records.h"
#include "ximage_view.h"
#include "zip_archive.h"

namespace {

using D = CPng9EditorDlg;
using platform::StrFormatT;
namespace fs = std::filesystem;

constexpr int kVcppSourceJob = 6;
constexpr int kVcppAllJob = 10;
constexpr int kProgress = 0x800;
constexpr const char* kHeaderItem = "\"ZavuVozaViz_AvarDlg.h\"";
constexpr const char* kSourceItem = "\"ZavuVozaViz_AvarDlg.cpp\"";

bool Exists(const std::u16string& path) { return !path.empty() && FILEEXISTS_W(path.c_str()); }
std::string Arg(const std::u16string& path) { return platform::NativePath(path); }
std::string Utf8(const TCHAR* text) { return platform::WideToUtf8(text ? text : u""); }
std::string Ansi(const TCHAR* text) { return platform::WideToAnsi(text ? text : u""); }
bool Empty(const TCHAR* text) { return !text || !text[0]; }
// The user identifier of the packed login record (its texts are read by copy, never in place).
std::u16string UserId(const login_info_s* login) { return login ? LOGIN_INFO_GET_W(*login, login_id) : u""; }

std::u16string FolderOf(const std::u16string& path) {
  const size_t sep = path.find_last_of(u"\\/");
  return sep == std::u16string::npos ? std::u16string() : path.substr(0, sep + 1);
}
std::u16string LowerExt(const std::u16string& path) {
  const size_t dot = path.find_last_of(u'.');
  const size_t sep = path.find_last_of(u"\\/");
  if (dot == std::u16string::npos || (sep != std::u16string::npos && dot < sep)) return {};
  std::u16string ext = path.substr(dot + 1);
  for (auto& c : ext)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return ext;
}

// ---- the code generator's command line and its masked output

struct GenKeys {
  std::string userKey;      // MD5 of "<user index>:<user id>:<owner>"
  std::string authUrl;      // the web API's "member/auth" address
};

GenKeys MakeKeys(const app_run_setting_s* settings, const login_info_s* login) {
  GenKeys keys;
  const std::string text =
      std::to_string(login->user_idx) + ":" + Ansi(UserId(login).c_str()) + ":" + Ansi(settings->owner);
  char md5[33] = {};
  MD5EncodeText(text.c_str(), md5);
  keys.userKey = md5;
  char url[2048] = {};
  if (!Empty(settings->web_api_url) && tcslen(settings->web_api_url) < 1500)
    StrMakeScriptApiUrl(url, settings->web_api_url, u"member/auth", settings->server_script_type, nullptr, nullptr,
                        nullptr);
  keys.authUrl = url;
  return keys;
}

// The code generator's arguments for one design text.
std::vector<std::string> GenArgs(const std::u16string& gen, const TCHAR* model, const app_run_setting_s* settings,
                                 const login_info_s* login, const GenKeys& keys, const std::u16string& design) {
  const std::string uidx = std::to_string(login->user_idx);
  const std::string uid = Utf8(UserId(login).c_str()), cid = Utf8(settings->owner), ckey = Utf8(settings->biz_key);
  return {Arg(gen),
          "/c",
          "/model=" + Utf8(model),
          "/src=_vc_work",
          "/resout=bin/Unicode Debug/res",
          "/uidx=" + uidx,
          "/ukey=" + keys.userKey,
          "/uid=" + uid,
          "/cid=" + cid,
          "/ckey=" + ckey,
          "/authurl=" + keys.authUrl + "?chk=biz&uidx=" + uidx + "&uid=" + uid + "&cid=" + cid + "&key=" + ckey,
          Arg(design)};
}

// Output of the code generator on its way to the log: whole lines, every
// secret replaced by "****".
struct MaskedOutput {
  void* context = nullptr;
  D::log_text_fn out = nullptr;
  std::vector<std::string> secrets;
  std::string pending;
  void Emit(std::string text) {
    for (const std::string& s : secrets) {
      if (s.empty()) continue;
      for (size_t at = text.find(s); at != std::string::npos; at = text.find(s, at + 4))
        text.replace(at, s.size(), "****");
    }
    if (out && !text.empty()) out(context, text.c_str(), static_cast<int>(text.size()), nullptr, 0, 0);
  }
  void Add(const char* data, int length) {
    pending.append(data, static_cast<size_t>(std::max(length, 0)));
    const size_t end = pending.find_last_of('\n');
    if (end == std::string::npos) return;
    std::string lines = pending.substr(0, end + 1);
    pending.erase(0, end + 1);
    Emit(std::move(lines));
  }
  void Flush() {
    Emit(std::move(pending));
    pending.clear();
  }
};

int MaskedOutputFn(void* context, const char* data, int length, int, int, int) {
  static_cast<MaskedOutput*>(context)->Add(data, length);
  return 0;
}

// Runs the code generator (no time limit) with its output masked into `logText`.
void RunGenerator(const std::vector<std::string>& args, const app_run_setting_s* settings, const GenKeys& keys,
                  void* context, D::log_text_fn logText) {
  MaskedOutput masked;
  masked.context = context;
  masked.out = logText;
  masked.secrets = {keys.userKey, Utf8(settings->biz_key)};
  int length = 0, ok = 0;
  free(GfxRunConsoleArgs(args, nullptr, &length, &ok, 0, &masked, &MaskedOutputFn, nullptr));
  masked.Flush();
}

std::u16string CodeGeneratorPath(const std::u16string& exeDir) {
  std::u16string gen = exeDir + u"Ostrivane.exe";
  if (!Exists(gen)) gen = exeDir + u"codegen\\Ostrivane.exe";
  return gen;
}

// ---- files

// Deletes every file under `folder` down to 8 levels (folders stay; links are not followed).
void DeleteFilesBelow(const std::string& folder, int level = 1) {
  if (level > 8 || folder.empty() || folder == "/") return;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code sc;
    const fs::file_status st = it->symlink_status(sc);
    if (fs::is_directory(st))
      DeleteFilesBelow(it->path().string(), level + 1);
    else
      fs::remove(it->path(), sc);
  }
}

bool ReadBytes(const std::u16string& path, std::string* out) {
  std::ifstream in(Arg(path), std::ios::binary);
  if (!in) return false;
  out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// CR LF line ends for a text written in text mode.
std::string TextMode(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out.push_back('\r');
    out.push_back(text[i]);
  }
  return out;
}

bool WriteBytes(const std::u16string& path, const std::string& bytes) {
  std::ofstream out(Arg(path), std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out);
}

// The project text cut around the template dialog's two items: the header
// entries go where the header item stood, the source entries where the
// source item stood.
struct ProjectSplice {
  bool ok = false;
  bool headerFirst = true;
  std::string before, between, after;  // the text around the two items
  std::string headers = "<ClInclude Include=\"ZavuVozaViz_AvarDlg.h\"/>\r\n";
  std::string sources = "<ClCompile Include=\"ZavuVozaViz_AvarDlg.cpp\"/>\r\n";

  static bool Item(const std::string& text, const char* name, size_t* begin, size_t* end) {
    const size_t at = text.find(name);
    if (at == std::string::npos) return false;
    const size_t open = text.rfind('<', at);
    const size_t close = text.find('>', at);
    if (open == std::string::npos || close == std::string::npos) return false;
    *begin = open;
    *end = close + 1;
    return true;
  }
  explicit ProjectSplice(const std::string& text) {
    size_t hb = 0, he = 0, sb = 0, se = 0;
    if (!Item(text, kHeaderItem, &hb, &he) || !Item(text, kSourceItem, &sb, &se)) return;
    headerFirst = hb < sb;
    const size_t b1 = headerFirst ? hb : sb, e1 = headerFirst ? he : se;
    const size_t b2 = headerFirst ? sb : hb, e2 = headerFirst ? se : he;
    if (e1 > b2) return;  // overlapping items: no insertion points
    before = text.substr(0, b1);
    between = text.substr(e1, b2 - e1);
    after = text.substr(e2);
    ok = true;
  }
  std::string Text() const {
    const std::string& first = headerFirst ? headers : sources;
    const std::string& second = headerFirst ? sources : headers;
    return before + first + between + second + after;
  }
};

// ---- the log through the given callbacks

struct RunLog {
  void* context;
  D::log_text2_fn log2;
  void operator()(const std::u16string& text, int code = 0, const TCHAR* path = nullptr) const {
    if (log2) log2(context, text.c_str(), -1, path, 0, code);
  }
  void Progress(const std::u16string& text, int percent) const { (*this)(text, kProgress | percent); }
};

// The generators' callbacks for one run (one VC++ run at a time: the generators' callbacks are process-wide).
std::mutex g_genLogMutex;
void* g_genContext = nullptr;
D::log_text_fn g_genLog = nullptr;
D::log_text2_fn g_genLog2 = nullptr;
int GenLog(void* context, const char* text) {
  std::lock_guard lock(g_genLogMutex);
  return g_genLog ? g_genLog(context, text, -1, nullptr, 0, 0) : 0;
}
int GenLog2(void* context, const TCHAR* text, int progress, int result) {
  std::lock_guard lock(g_genLogMutex);
  return g_genLog2 ? g_genLog2(context, text, -1, nullptr, 0, progress >= 0 ? (kProgress | progress) : 0) : 0;
}

// The dialog whose worker runs the full VC++ job on this thread: the run ends at its next step once it is stopped.
thread_local const D* tl_stopProbe = nullptr;
bool Stopped() { return tl_stopProbe && tl_stopProbe->IsStopRequested(); }

// The VC++ result code the run reported (256 built, 257 failed, 0 not built), per worker thread.
thread_local int tl_vcppCode = -1;
int RecordVcppCode(void* context, const TCHAR* text, int count, const TCHAR* path, int newLine, int code) {
  if (code == PNG9_TIMER_VCPP_OPEN || code == PNG9_TIMER_VCPP_FAILED || code == 0) {
    if (code != 0 || (text && tcsstr(text, u"VC++ 컴파일 하지 않음"))) tl_vcppCode = code;
  }
  return D::callback_cmd_log_text2(context, text, count, path, newLine, code);
}

// Job kind 6: the current sheet through the code generator.
int VcppSourceJob(D* dlg, int) {
  app_run_setting_s* settings = dlg->GetRunSetting();
  login_info_s* login = dlg->GetLoginInfo();
  const std::u16string sheet = dlg->m_strJobSheetName;
  const std::u16string doc = dlg->m_strJobDocPath;
  const std::u16string folder = FolderOf(doc);
  ui_res_info_list_pkg_s* pkg = dlg->GetImageView() ? dlg->GetImageView()->GetCurPkg() : nullptr;
  if (pkg && Empty(pkg->model_name) && !dlg->m_strJobModelText.empty()) {
    free(pkg->model_name);
    pkg->model_name = tcsdup(dlg->m_strJobModelText.substr(0, 50).c_str());
  }
  if (pkg && Empty(pkg->languages) && !dlg->m_strJobLangText.empty()) {
    free(pkg->languages);
    pkg->languages = tcsdup(dlg->m_strJobLangText.substr(0, 90).c_str());
  }
  std::u16string result;
  int code = 0;
  const bool ready = settings && login && !Empty(settings->sid) && !UserId(login).empty() && pkg &&
                     !Empty(pkg->model_name) && !Empty(settings->owner) && !Empty(settings->biz_key);
  if (!ready) {
    result = u"\r\n-- 로그인 하지 않았거나, 웹서버 로그인 계정 정보를 입력해 주세요...\r\n";
  } else if (sheet.empty()) {
    result = u"\r\n-- 엑셀 파일을 먼저 열어 주세요...\r\n";
  } else {
    const std::u16string design = folder + sheet + u"_ui_pos.txt";
    const GenKeys keys = MakeKeys(settings, login);
    const std::u16string gen = CodeGeneratorPath(D::GetExeDirOf(dlg));
    if (Exists(gen)) {
      RunGenerator(GenArgs(gen, pkg->model_name, settings, login, keys, design), settings, keys, dlg,
                   &D::callback_cmd_log_text);
      result = StrFormatT(u"\r\n* VC++코드 생성이 끝났습니다. (%s)\r\n", gen.c_str());
      code = dlg->IsStopRequested() ? 0 : 1;
    } else {
      result = StrFormatT(u"\r\n* VC++코드 생성 파일이 없습니다. (%s)\r\n", gen.c_str());
    }
  }
  D::SetJobResultText(result.c_str());
  dlg->AddLogMsgW(result.c_str(), -1, 0, 1, 0);
  return code;
}

// Job kind 10: every sheet, built.
int VcppAllJob(D* dlg, int) {
  dlg->SetWorkProgress(0);
  tl_vcppCode = -1;
  tagFSIZE scale{dlg->m_dGenScale[0], dlg->m_dGenScale[1]};
  TCHAR program[MAX_PATH] = {};
  tl_stopProbe = dlg;
  kv_batch::ScopedRunOwner cutOwner(dlg);  // the image cuts stop between two controls as well
  D::CodeGenerateVCppSrcAll(dlg->GetRunSetting(), dlg->GetLoginInfo(), dlg->m_strJobDocPath.c_str(),
                            D::GetExeDirOf(dlg).c_str(), &dlg->m_nSheetInfo, 7, &dlg->m_listFiles1, &scale, 15,
                            nullptr, nullptr, nullptr, program, nullptr, nullptr, nullptr, nullptr, dlg,
                            &D::callback_cmd_log_text, &RecordVcppCode);
  tl_stopProbe = nullptr;
  // The files were closed by the run.
  for (FILE*& f : dlg->m_fpGenOutput) f = nullptr;
  for (TCHAR* f : dlg->m_listFiles1) free(f);
  dlg->m_listFiles1.clear();
  const int vcpp = tl_vcppCode;
  tl_vcppCode = -1;
  if (dlg->IsStopRequested() || !program[0]) return 0;  // stopped, or the requirements did not hold
  if (vcpp == PNG9_TIMER_VCPP_FAILED) return PNG9_TIMER_VCPP_FAILED;
  return vcpp == PNG9_TIMER_VCPP_OPEN || vcpp == 0 ? 1 : 0;
}

const bool kVcppJobsSet = (D::SetWorkerJob(kVcppSourceJob, &VcppSourceJob),
                           D::SetWorkerJob(kVcppAllJob, &VcppAllJob), true);

const D::CommandRoute kVcppRoutes[] = {
    {841, &D::OnBnClickedVCppCodeGenerate},
    {843, &D::OnBnClickedVCppCodeGenerateAll},
};

std::mutex g_resultTextMutex;
std::u16string& ResultText() {
  static std::u16string text;
  return text;
}

}  // namespace

std::u16string CPng9EditorDlg::GetExeDirOf(const CPng9EditorDlg* dlg) {
  std::u16string dir = dlg ? dlg->m_szExeDir : u"";
  if (!dir.empty() && dir.back() != u'\\' && dir.back() != u'/') dir.push_back(u'\\');
  return dir;
}

void CPng9EditorDlg::SetJobResultText(const TCHAR* text) {
  std::lock_guard lock(g_resultTextMutex);
  ResultText() = text ? text : u"";
}

std::u16string CPng9EditorDlg::GetJobResultText() {
  std::lock_guard lock(g_resultTextMutex);
  return ResultText();
}

void CPng9EditorDlg::OnBnClickedVCppCodeGenerate() {
  (void)kVcppRoutes;
  (void)kVcppJobsSet;
  m_nOutSrcType = 2;
  m_nLayoutLoadOption = 2;
  if (!m_pLoginInfo || m_pLoginInfo->user_idx == 0) {
    ::MessageBox(m_hWnd, u"서버에 로그인하지 않았습니다.\n먼저 로그인을 해주세요", u"ERROR", MB_OK | MB_ICONERROR);
    return;
  }
  ResizeOrSplitImages(kVcppSourceJob, CXIMAGE_FORMAT_PNG, 0, 0, 3000, -1);
}

void CPng9EditorDlg::OnBnClickedVCppCodeGenerateAll() {
  m_nOutSrcType = 2;
  m_nLayoutLoadOption = 2;
  if (!IsWorkerRunning()) {
    for (FILE*& f : m_fpGenOutput) {
      if (f) std::fclose(f);
      f = nullptr;
    }
  }
  if (!m_pLoginInfo || m_pLoginInfo->user_idx == 0) {
    ::MessageBox(m_hWnd, u"서버에 로그인하지 않았습니다.\n먼저 로그인을 해주세요", u"ERROR", MB_OK | MB_ICONERROR);
    return;
  }
  ResizeOrSplitImages(kVcppAllJob, CXIMAGE_FORMAT_PNG, 0, 0, 3000, -1);
}

int CPng9EditorDlg::PackDesignForUpload(CPng9EditorDlg* dlg, const TCHAR* docPath, TCHAR* zipPath, char* password,
                                        int* count) {
  if (count) *count = 0;
  if (!dlg) return 0;
  std::vector<TCHAR*> files;
  tagFSIZE scale{dlg->m_dGenScale[0], dlg->m_dGenScale[1]};
  int packed = 0;
  CodeGenerateVCppSrcAll(dlg->GetRunSetting(), dlg->GetLoginInfo(), docPath, GetExeDirOf(dlg).c_str(),
                         &dlg->m_nSheetInfo, 7, &files, &scale, kVcppZipDesign, zipPath, password, &packed, nullptr,
                         nullptr, nullptr, nullptr, nullptr, dlg, &D::callback_cmd_log_text,
                         &D::callback_cmd_log_text2);
  for (TCHAR* f : files) free(f);
  if (count) *count = packed;
  return packed;
}

int CPng9EditorDlg::CodeGenerateVCppSrcAll(app_run_setting_s* settings, login_info_s* login, const TCHAR* workbook,
                                           const TCHAR* exeDirIn, int* sheetInfo, int, std::vector<TCHAR*>* fileList,
                                           tagFSIZE* scale, int flags, TCHAR* outZip, char* outZipPwd,
                                           int* outCount, TCHAR* outProgram, FILE* out1, FILE* out2, FILE* out3,
                                           FILE* out4, void* context, log_text_fn logText, log_text2_fn logText2) {
  const RunLog log{context, logText2};
  if (outProgram) outProgram[0] = 0;
  const std::u16string book = workbook ? workbook : u"";
  const std::u16string folder = FolderOf(book);
  std::u16string exeDir = exeDirIn ? exeDirIn : u"";
  if (!exeDir.empty() && exeDir.back() != u'\\' && exeDir.back() != u'/') exeDir.push_back(u'\\');
  if (fileList) {
    for (TCHAR* f : *fileList) free(f);
    fileList->clear();
  }
  const std::u16string ext = LowerExt(book);
  if (ext != u"xls" && ext != u"xlsx") return 0;

  // 2. Every sheet of the workbook.
  {
    std::lock_guard lock(g_genLogMutex);
    g_genContext = context;
    g_genLog = logText;
    g_genLog2 = logText2;
  }
  CodeGenSetCallbackPtr(context, &GenLog, &GenLog2);
  ui_res_pkg_map_t pkgs;
  int count = 0;
  CodeGenLoadUILayoutFromExcel(book.c_str(), nullptr, sheetInfo, TRUE, &pkgs, nullptr, nullptr, nullptr, &count, 1, 1);
  auto release = [&] {
    CodeGenClearUICtrlsAll(&pkgs);
    CodeGenSetCallbackPtr(nullptr, nullptr, nullptr);
    std::lock_guard lock(g_genLogMutex);
    g_genContext = nullptr;
    g_genLog = nullptr;
    g_genLog2 = nullptr;
  };
  // 3. Requirements.
  if (outCount) *outCount = 0;
  if (!settings || !login || Empty(settings->sid) || UserId(login).empty() || Empty(settings->owner) ||
      Empty(settings->biz_key)) {
    release();
    return 0;
  }
  // 4. Work folders.
  for (FILE* f : {out1, out2, out3, out4})
    if (f) std::fclose(f);
  const GenKeys keys = MakeKeys(settings, login);
  std::u16string templ = exeDir + u"template\\ZavuVozaViz_Avar_2019.zip";
  if (!Exists(templ)) templ = exeDir + u"template\\ZavuVozaViz_Avar.zip";
  std::u16string dlls = exeDir + u"template\\vexa_dlls_2019.zip";
  if (!Exists(dlls)) dlls = exeDir + u"template\\vexa_dlls.zip";
  const std::u16string work = folder + u"_vc_work\\";
  const std::u16string bin = work + u"bin\\";
  const std::u16string output = bin + u"Unicode Debug\\";
  const std::u16string res = output + u"res\\";
  DeleteFilesBelow(Arg(work));
  for (const std::u16string& dir : {work, bin, output, res}) GfxCreateDirs(dir.c_str(), FALSE, 0);
  const bool build = (flags & kVcppBuildProject) != 0;

  // 5. The template.
  log.Progress(u"   >> VC++ 템플릿 체크중...\r\n", 5);
  if (!Exists(templ)) {
    log.Progress(StrFormatT(u" ** 템플릿 없음 : %s\r\n", templ.c_str()), 0);
  } else if (build) {
    int backups = 0, error = 0;
    GfxUnzipFiles(templ.c_str(), work.c_str(), nullptr, nullptr, &backups, 0, nullptr, &error, 1, 0);
  }
  // 6. The code generator.
  const std::u16string gen = CodeGeneratorPath(exeDir);
  const bool hasGen = Exists(gen);
  if (build && !hasGen) log(StrFormatT(u" ** 코드젠 없음 : %s\r\n", gen.c_str()));
  // 7.
  if (fileList) fileList->push_back(tcsdup(book.c_str()));
  log.Progress(u"   >> VC++ 템플릿 생성중...\r\n", 8);

  // 8. The include and creation lists, and the project cut around the template dialog.
  const std::u16string project = work + u"ZavuVozaViz_Avar.vcxproj";
  const std::u16string solution = work + u"ZavuVozaViz_Avar.sln";
  std::string includes, inits;
  std::unique_ptr<ProjectSplice> splice;
  bool bom = false;
  if (build && Exists(project)) {
    std::string bytes;
    if (ReadBytes(project, &bytes)) {
      bom = bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
      const std::string text = bom ? bytes.substr(3) : platform::WideToUtf8(platform::AnsiToWide(bytes));
      splice = std::make_unique<ProjectSplice>(text);
      if (!splice->ok) {
        log(StrFormatT(u" ** VC++ 템플릿 프로젝트에 대화상자 항목이 없음 : %s\r\n", project.c_str()));
        splice.reset();
      }
    }
  }

  // 9. The packages.
  log.Progress(u"   >> 패키지 분석 시작...\r\n", 10);
  const int total = static_cast<int>(pkgs.size());
  int n = 0;
  for (auto& [num, pkg] : pkgs) {
    ++n;
    if (!pkg) continue;
    if (Stopped()) break;
    const int percent = 10 + static_cast<int>(n * 100.0 / total * 0.7);
    log.Progress(StrFormatT(u"   >> 패키지 분석중 (%d %%)...\r\n", percent), percent);
    const std::u16string cls = pkg->class_name ? pkg->class_name : u"";
    const std::string cls8 = Utf8(cls.c_str());
    if (splice) {
      splice->headers += "\t<ClInclude Include=\"" + cls8 + ".h\"/>\r\n";
      splice->sources += "\t<ClCompile Include=\"" + cls8 + ".cpp\"/>\r\n";
    }
    includes += "#include \"" + cls8 + ".h\"\n";
    inits += platform::WideToUtf8(StrFormatT(
        u"\n\t\tpWallPad = new %s(); // 창 생성\n\t\tif (pWallPad->Create(_T(\"%s\"), _T(\"%s\"), WS_POPUP, %d, %d)) "
        u"{\n\t\t\tpWallPad->SetWndCtrlCallback(this, callback_wnd_control);\n\t\t\tm_arWnds->push_back(pWallPad);\n\t\t\t"
        u"int n = m_ModuleCombo.AddString(_T(\"%s\"));\n\t\t\tm_ModuleCombo.SetItemDataPtr(n, pWallPad);\n\t\t}\n\t\telse "
        u"delete pWallPad;\n",
        cls.c_str(), pkg->package_name ? pkg->package_name : u"", cls.c_str(), pkg->screen_size[0],
        pkg->screen_size[1], cls.c_str()));
    const std::u16string sheet = pkg->sheet_name ? pkg->sheet_name : u"";
    log(StrFormatT(u" - [%s] Sheet start...\r\n", sheet.c_str()));
    // The control images as Visual C++ PNG files into the workbook's folder.
    ResizeOrSplitImages_Proc(pkg, folder.c_str(), folder.c_str(), 2, 2, CXIMAGE_FORMAT_PNG, nullptr, nullptr, fileList,
                             scale, SIZE{0, 0}, 0, 0, FALSE, FALSE);
    if (build && hasGen) {
      const std::u16string design = folder + sheet + u"_ui_pos.txt";
      RunGenerator(GenArgs(gen, pkg->model_name, settings, login, keys, design), settings, keys, context, logText);
    }
    log(StrFormatT(u" - [%s] Sheet ended...\r\n", sheet.c_str()));
  }
  // 10.
  release();
  log.Progress(u" ** 전체 시트 분석을 완료했습니다....\r\n", 80);

  // 11. The project file and the two lists.
  if (build) {
    WriteBytes(work + u"vexa_modules_include.inl", TextMode(includes));
    WriteBytes(work + u"vexa_modules_init.inl", TextMode(inits));
    if (splice) {
      const std::u16string fresh = project + u".new";
      if (WriteBytes(fresh, (bom ? std::string("\xEF\xBB\xBF") : std::string()) + splice->Text())) {
        GfxRemoveFile(project.c_str());
        GfxRenameFile(fresh.c_str(), project.c_str(), TRUE);
        log(u" ** VC++ 프로젝트 소스를 갱신했습니다....\r\n");
      }
    }
  }

  // 12. The build.
  const std::u16string exe = output + u"ZavuVozaViz_Avar.exe";
  const TCHAR* tool = settings->vc_build_tool;
  if (Stopped()) {
    release();
    return 0;
  }
  if (build && !Empty(tool) && hasGen) {
    std::u16string text;
    int code = 0;
    if (!Exists(tool)) {
      text = StrFormatT(u" ** VC++ 툴 경로 오류 [%s]\r\n", tool);
      code = PNG9_TIMER_VCPP_FAILED;
    } else {
      log.Progress(u" ** VC++ 프로젝트를 컴파일(Unicode Debug|Win32)을 시작 합니다. (다소 오래 걸릴수 있습니다)....\r\n",
                   85);
      const std::string sln = Arg(solution);
      MaskedOutput toLog;
      toLog.context = context;
      toLog.out = logText;
      int length = 0, ok = 0;
      free(GfxRunConsoleArgs({Arg(tool), sln, "/Rebuild", "Unicode Debug|Win32", "/Project", "ZavuVozaViz_Avar",
                              "/ProjectConfig", "Unicode Debug|Win32", "/log", sln + ".log"},
                             nullptr, &length, &ok, 0, &toLog, &MaskedOutputFn, nullptr));
      toLog.Flush();
      log.Progress(u" ** VC++ 프로젝트 컴파일(Unicode Debug|Win32)을 종료 합니다. ....\r\n", 90);
      if (Exists(exe)) {
        int copied = 0;
        if ((flags & kVcppCopyDlls) && Exists(dlls)) {
          log.Progress(u"  ** VC++ DLL을 복사합니다.....\r\n", 95);
          int backups = 0, error = 0;
          copied = GfxUnzipFiles(dlls.c_str(), output.c_str(), nullptr, nullptr, &backups, 0, nullptr, &error, 0, 0);
        }
        text = StrFormatT(u" ** VC++ 컴파일 결과물(EXE)을 확인해 주세요. (DLL복사 : %d개)....\r\n ** VC++ 컴파일 결과물 : "
                          u"%s\r\nVC++ 컴파일 결과물을 확인할까요?\r\n",
                          copied, exe.c_str());
        code = PNG9_TIMER_VCPP_OPEN;
      } else {
        text = StrFormatT(u" ** VC++ 컴파일 실패 했습니다: %s\r\n", exe.c_str());
        code = PNG9_TIMER_VCPP_FAILED;
      }
    }
    log(text, code, exe.c_str());
  } else {
    log(StrFormatT(u" ** VC++ 컴파일 하지 않음(코드젠: %s)\r\n", gen.c_str()), 0, exe.c_str());
  }

  // 13. The design zip, its password from the system's random source.
  int packed = 0;
  if ((flags & kVcppZipDesign) && outZip && fileList && !fileList->empty()) {
    char password[32] = {};
    MakeArchivePassword(password, sizeof password);
    if (outZipPwd) std::strcpy(outZipPwd, password);
    const std::u16string zip = folder + u"_app_design_files.zip";
    tcsncpy(outZip, zip.c_str(), MAX_PATH - 1);
    outZip[MAX_PATH - 1] = 0;
    log.Progress(StrFormatT(u"   >> 디자인 압축 완료 (%d %%)...\r\n", 98), 98);
    // Never an archive under an empty password: nothing is packed when no password could be made.
    // The cut lists its paths with '\\' separators, the workbook's folder may
    // have '/' ones: the folder and every entry are packed in one form, so
    // that each is named relative to the folder.
    if (password[0]) {
      auto oneForm = [](std::u16string path) {
        std::replace(path.begin(), path.end(), u'\\', u'/');
        return path;
      };
      std::vector<TCHAR*> entries;
      entries.reserve(fileList->size());
      for (const TCHAR* f : *fileList)
        if (f) entries.push_back(tcsdup(oneForm(f).c_str()));
      packed = GfxCreateZipFile(zip.c_str(), oneForm(folder).c_str(), &entries, password, nullptr, nullptr, 1);
      for (TCHAR* f : entries) free(f);
    }
    OPENSSL_cleanse(password, sizeof password);
  }
  // 14.
  log.Progress(StrFormatT(u"   >> 전체 완료 (%d %%)...\r\n", 100), 100);
  if (outCount) *outCount = packed;
  if (outProgram) {
    tcsncpy(outProgram, exe.c_str(), MAX_PATH - 1);
    outProgram[MAX_PATH - 1] = 0;
  }
  return 0;
}

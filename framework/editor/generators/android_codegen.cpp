// Android project generation and its build: commands 231 (generate and build
// on the worker, job kind 4) and 336 (write the projects only), the aapt and
// adb lookup, and job kind 4 itself: per package of the current sheet the
// project is written by CodeGenCreateAndroidProjectSrc, updated by the SDK's
// project tool, signed and built by ant and the APK published beside the
// package's output.
//
// The tools are named as on Windows in the settings and map to the programs
// here: "<SDK>tools\android.bat" is that file when it exists, else
// "<SDK>tools\android"; "<JDK>bin\keytool.exe" is "<JDK>bin/keytool";
// "<ant>bin\ant.bat" is "<ant>bin/ant" (without an ant folder "ant" on PATH);
// "aapt.exe" and "adb.exe" are "aapt" and "adb" when the ".exe" file is
// missing. Every tool runs from an argument vector, never through a shell.
//
// Secrets: the signing passwords are deciphered only for the tool run that
// needs them and wiped after it. keytool reads them from its environment
// (-storepass:env, -keypass:env), ant from a property file only this user can
// read, deleted after the run; neither ever stands on a command line. The key
// store lives in the settings folder ("<program>Settings\keystore\<app>\"),
// outside the project folder that every run empties, so it is made once and
// kept.
#include <sys/stat.h>

#include <openssl/crypto.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "app_run_setting.h"
#include "codegen_android.h"
#include "codegen_build_script.h"
#include "file_checks.h"
#include "file_copy.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/base/systime.h"
#include "platform/base/tchar.h"
#include "platform/fs/path.h"
#include "platform/ui/controls.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "png9_editor_dlg.h"
#include "process_helpers.h"
#include "text_cipher.h"
#include "ui_layout_workbook.h"
#include "ui_res_codegen.h"
#include "ui_res_records.h"
#include "ximage_view.h"
#include "zip_archive.h"

namespace {

using D = CPng9EditorDlg;
using platform::StrFormatT;
namespace fs = std::filesystem;

constexpr int kAndroidJob = 4;
constexpr int kResultFailed = -4;

bool Exists(const std::u16string& path) { return !path.empty() && FILEEXISTS_W(path.c_str()); }

std::u16string WithSep(std::u16string dir) {
  if (!dir.empty() && dir.back() != u'\\' && dir.back() != u'/') dir.push_back(u'\\');
  return dir;
}
std::u16string NoSep(std::u16string dir) {
  while (dir.size() > 1 && (dir.back() == u'\\' || dir.back() == u'/')) dir.pop_back();
  return dir;
}

// A Windows program name of the settings as the program here: the name as
// given when that file exists, else without ".exe"/".bat".
std::u16string ToolHere(const std::u16string& path) {
  if (Exists(path)) return path;
  for (const char16_t* ext : {u".exe", u".bat"}) {
    const size_t n = tcslen(ext);
    if (path.size() > n && tcsicmp(path.c_str() + path.size() - n, ext) == 0) return path.substr(0, path.size() - n);
  }
  return path;
}

std::string Arg(const std::u16string& text) { return platform::NativePath(text); }
std::string ArgText(const std::u16string& text) { return platform::WideToUtf8(text); }

void Log(D* dlg, const std::u16string& text) { dlg->AddLogMsgW(text.c_str(), -1, 0, 1, 0); }

int ToolOutput(void* context, const char* data, int length, int, int, int) {
  return D::callback_cmd_log_text(context, data, length, nullptr, 0, 0);
}

// Runs a tool with its output in the log; `timeoutMs` 0: no limit.
void RunTool(D* dlg, const std::vector<std::string>& args, DWORD timeoutMs,
             const std::vector<std::string>* env = nullptr) {
  int length = 0, ok = 0;
  free(GfxRunConsoleArgs(args, nullptr, &length, &ok, timeoutMs, dlg, &ToolOutput, nullptr, nullptr, nullptr, env));
}

// The generators' callbacks in the dialog's log.
int GenLogText(void* context, const char* text) {
  return D::callback_cmd_log_text(context, text, -1, nullptr, 0, 0);
}
int GenLogText2(void* context, const TCHAR* text, int progress, int result) {
  return D::callback_cmd_log_text2(context, text, -1, nullptr, 0, progress >= 0 ? (0x800 | progress) : result);
}

// A deciphered signing password (settings cipher key and date), wiped when it goes.
struct Secret {
  std::string text;
  bool ok = false;
  Secret(const char* cipher, const SYSTEMTIME& date) {
    if (!cipher || !*cipher) return;
    char key[GFX_CIPHER_BASE_KEY_MAX + 1] = {};
    GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
    int length = 0;
    char* plain = GfxCipherDecrypt2A(cipher, key, &length, date.wYear, date.wMonth, date.wDay, 0, 0, 0, 0, 0, 0,
                                     FALSE);
    OPENSSL_cleanse(key, sizeof key);
    if (!plain) return;
    text.assign(plain, static_cast<size_t>(length > 0 ? length : 0));
    OPENSSL_cleanse(plain, std::strlen(plain));
    free(plain);
    ok = !text.empty();
  }
  ~Secret() {
    if (!text.empty()) OPENSSL_cleanse(text.data(), text.size());
  }
  Secret(const Secret&) = delete;
  Secret& operator=(const Secret&) = delete;
};

void Wipe(std::vector<std::string>& items) {
  for (auto& s : items)
    if (!s.empty()) OPENSSL_cleanse(s.data(), s.size());
}

// One property of a Java properties file (ISO-8859-1 with \uXXXX escapes).
std::string PropertyLine(const char* name, const std::u16string& value) {
  std::string out = std::string(name) + "=";
  for (char16_t c : value) {
    if (c == u'\\') out += "\\\\";
    else if (c == u'\n') out += "\\n";
    else if (c == u'\r') out += "\\r";
    else if (c == u'\t') out += "\\t";
    else if (c < 0x20 || c > 0x7E || c == u'=' || c == u':' || c == u'#' || c == u'!' ||
             (c == u' ' && out.back() == '=')) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\u%04X", static_cast<unsigned>(c));
      out += hex;
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  out.push_back('\n');
  return out;
}

// A file name part that stays inside its folder: the text after the last separator, without "..".
std::u16string SafeName(const TCHAR* text, const char16_t* fallback) {
  std::u16string name = text ? text : u"";
  const size_t sep = name.find_last_of(u"\\/");
  if (sep != std::u16string::npos) name = name.substr(sep + 1);
  if (name.empty() || name == u"." || name == u"..") return fallback;
  for (auto& c : name)
    if (c < 0x20 || c == u':') c = u'_';
  return name;
}

// Whether `inner` is `outer` or lies below it (both absolute and normal).
bool IsWithin(const fs::path& inner, const fs::path& outer) {
  auto i = inner.begin();
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
    if (o->empty()) continue;  // the trailing separator of a folder
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

// Empties a folder (every entry below it, links not followed). Refuses an empty
// or relative path, the root, and a folder that holds one of `keep` (the
// workbook, the program folder). FALSE when refused.
bool EmptyFolder(const std::u16string& folder, const std::vector<std::u16string>& keep) {
  const fs::path path = fs::path(platform::NativePath(folder)).lexically_normal();
  if (path.empty() || !path.is_absolute() || path == path.root_path()) return false;
  for (const std::u16string& k : keep)
    if (!k.empty() && IsWithin(fs::path(platform::NativePath(k)).lexically_normal(), path)) return false;
  const std::string native = path.string();
  std::error_code ec;
  for (fs::directory_iterator it(native, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code rc;
    fs::remove_all(it->path(), rc);
  }
  return true;
}

// The app name as it names the APKs and the backup zip: one file name (the
// generator names the ant project the same way).
std::u16string AppFileName(const ui_res_info_list_pkg_s* pkg) {
  return CodeGenFileNamePart(pkg ? pkg->app_name : nullptr, u"App");
}

std::u16string ModeText(int compileMode) { return compileMode == 2 || compileMode == 4 ? u"debug" : u"release"; }

// The build of one package (the project folder has no trailing separator).
// Returns the result code to keep: 1 on a built APK, else `code` or -4.
int BuildPackage(D* dlg, ui_res_info_list_pkg_s* pkg, const std::u16string& project, const std::u16string& sdk,
                 const std::u16string& mode, int code) {
  app_run_setting_s* settings = dlg->GetRunSetting();
  const std::u16string app = AppFileName(pkg);
  // 1. The SDK's project update.
  Log(dlg, u">> Android project update....\r\n");
  std::u16string androidTool = sdk + u"tools\\android.bat";
  if (!Exists(androidTool)) androidTool = sdk + u"tools\\android";
  RunTool(dlg, {Arg(androidTool), "update", "project", "--path", Arg(project)}, 0);
  if (dlg->IsStopRequested()) return code;
  // 2.
  Log(dlg, u"\r\n-- Deleting binary files...\r\n");

  // 3. The key store, made once in the settings folder.
  std::u16string keyStore;
  const SYSTEMTIME date = settings ? settings->mod_date : SYSTEMTIME{};
  const bool signing = settings && settings->sign_key_name && settings->sign_key_name[0] && settings->sign_key_alias &&
                       settings->sign_key_alias[0] && settings->sign_key_info && settings->sign_key_info[0];
  if (signing) {
    Secret keyPwd(settings->sign_key_file_pwd, date), storePwd(settings->sign_key_store_pwd, date);
    if (keyPwd.ok && storePwd.ok) {
      const std::u16string folder =
          WithSep(dlg->GetExeDir()) + u"Settings\\keystore\\" + SafeName(app.c_str(), u"app") + u"\\";
      GfxCreateDirs(folder.c_str(), FALSE, 0);
      ::chmod(platform::NativePath(folder).c_str(), 0700);
      keyStore = folder + SafeName(settings->sign_key_name, u"release.keystore");
      if (!Exists(keyStore)) {
        Log(dlg, u">> Signing Key Generating.. by KeyTool..\r\n");
        std::vector<std::string> env = {"KV_KEY_PASS=" + keyPwd.text, "KV_STORE_PASS=" + storePwd.text};
        RunTool(dlg,
                {Arg(ToolHere(std::u16string(settings->jdk_path) + u"bin\\keytool.exe")), "-genkey", "-v",
                 "-keystore", Arg(keyStore), "-storetype", "JKS", "-alias", ArgText(settings->sign_key_alias),
                 "-keyalg", "RSA", "-keysize", "2048", "-validity", "18250", "-keypass:env", "KV_KEY_PASS",
                 "-storepass:env", "KV_STORE_PASS", "-dname", ArgText(settings->sign_key_info)},
                30000, &env);
        Wipe(env);
      }
    }
  }
  if (dlg->IsStopRequested()) return code;

  // 4. ant, signed through a property file when a key store is there.
  const std::u16string antDir = settings ? settings->ant_path : u"";
  const std::u16string antBatch = antDir.empty() ? u"ant.bat" : WithSep(antDir) + u"bin\\ant.bat";
  std::vector<std::string> args = {Arg(ToolHere(antBatch)), "-f", Arg(project + u"\\build.xml")};
  std::string propertyFile;
  if (!keyStore.empty()) {
    Secret keyPwd(settings->sign_key_file_pwd, date), storePwd(settings->sign_key_store_pwd, date);
    if (keyPwd.ok && storePwd.ok && Exists(keyStore)) {
      char name[] = "/tmp/korvath-ant-XXXXXX";
      const int fd = ::mkstemp(name);  // mode 0600
      if (fd >= 0) {
        propertyFile = name;
        std::string text = PropertyLine("key.store", platform::Utf8ToWide(Arg(keyStore))) +
                           PropertyLine("key.store.password", platform::AnsiToWide(storePwd.text)) +
                           PropertyLine("key.alias", settings->sign_key_alias) +
                           PropertyLine("key.alias.password", platform::AnsiToWide(keyPwd.text));
        const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        OPENSSL_cleanse(text.data(), text.size());
        ::close(fd);
        if (written) {
          args.push_back("-propertyfile");
          args.push_back(propertyFile);
        }
      }
    }
  }
  args.push_back(ArgText(mode));
  Log(dlg, StrFormatT(u">> Build.. by ANT..\r\n(if compiling is failed, please check Android-SDK & ANT.bat directory "
                      u"& files)\r\nAndroid-SDK=%s\r\nant.bat path = %s\r\n--------------------\r\n",
                      sdk.c_str(), antBatch.c_str()));
  if (!dlg->IsStopRequested()) RunTool(dlg, args, 0);
  if (!propertyFile.empty()) ::unlink(propertyFile.c_str());

  // 5. The result: the APK of the project's bin folder, published in the output folder.
  const std::u16string built = project + u"\\bin\\" + app + u"-" + mode + u".apk";
  if (Exists(built) && !dlg->IsStopRequested()) {
    const std::u16string published = WithSep(pkg->output_dir) + app + u"-" + mode + u".apk";
    Log(dlg, StrFormatT(u"\r\n>> BUILD SUCCESSFUL....\r\n>> FILE = %s\r\n>> (You can install this apk file "
                        u"manually.)\r\n---------------\r\n",
                        published.c_str()));
    GfxCopyFile(built.c_str(), published.c_str(), FALSE, FALSE, FALSE);
    tcsncpy(dlg->m_szApkPath, published.c_str(), std::size(dlg->m_szApkPath) - 1);
    return 1;
  }
  Log(dlg, u"\r\n>> BUILD FAILED....\r\n");
  return code ? code : kResultFailed;
}

// The class scene of a package: the scene named as its class, else the first
// scene, which then names the class (with "Activity" appended when missing).
void ApplyClassScene(ui_res_info_list_pkg_s* pkg) {
  if (!pkg->scenes || pkg->scenes->empty()) return;
  ui_res_scene_info_s* scene = nullptr;
  for (auto& [num, s] : *pkg->scenes)
    if (s && s->name && pkg->class_name && tcscmp(s->name, pkg->class_name) == 0) {
      scene = s;
      break;
    }
  if (!scene) {
    scene = pkg->scenes->begin()->second;
    if (!scene) return;
    std::u16string name = scene->name ? scene->name : u"";
    const std::u16string suffix = u"Activity";
    if (name.size() < suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
      name += suffix;
    free(pkg->class_name);
    pkg->class_name = tcsdup(name.c_str());
    free(scene->name);
    scene->name = tcsdup(name.c_str());
  }
  pkg->bg_ctrl = scene->bg_ctrl;
  if (scene->bg_ctrl && scene->bg_ctrl->ctrl_id_text && scene->bg_ctrl->ctrl_id_text[0]) {
    free(pkg->bg_ctrl_id);
    pkg->bg_ctrl_id = tcsdup(scene->bg_ctrl->ctrl_id_text);
  }
}

// The backup zip of the project's resource folder.
void BackupResources(const std::u16string& project, const ui_res_info_list_pkg_s* pkg, const SYSTEMTIME& t) {
  const std::u16string zip = StrFormatT(u"%s%s_%d%02d%02d_%02d%02d%02d.zip", WithSep(pkg->output_dir).c_str(),
                                        AppFileName(pkg).c_str(), t.wYear, t.wMonth, t.wDay, t.wHour,
                                        t.wMinute, t.wSecond);
  const std::u16string res = WithSep(project) + u"res";
  if (DIRECTORYEXISTS_W(res.c_str()))
    GfxCreateZipFile2(zip.c_str(), res.c_str(), nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0, nullptr, nullptr);
}

void DeleteTempFiles(std::vector<TCHAR*>& files) {
  for (TCHAR* f : files) {
    if (f) GfxRemoveFile(f);
    free(f);
  }
  files.clear();
}

void PostItem(D* dlg, int id, UINT msg, WPARAM wParam) {
  if (HWND item = dlg->m_hWnd ? ::GetDlgItem(dlg->m_hWnd, id) : nullptr) ::PostMessage(item, msg, wParam, 0);
}

// Job kind 4 (worker thread).
int AndroidJob(D* dlg, int) {
  dlg->m_nQuietMode = 0;
  dlg->m_szApkPath[0] = 0;
  int code = 0;
  app_run_setting_s* settings = dlg->GetRunSetting();
  const std::u16string doc = dlg->m_strJobDocPath;
  const std::u16string mode = ModeText(dlg->m_nCompileMode);
  const std::u16string sdk = WithSep(settings ? settings->android_sdk_dir : u"");
  Log(dlg, StrFormatT(u"Load UI data from %s\r\n------------\r\n", doc.c_str()));

  const std::u16string sheet = dlg->m_strJobSheetName;
  CodeGenSetCallbackPtr(dlg, &GenLogText, &GenLogText2);
  ui_res_pkg_map_t pkgs;
  int info = 0, count = 0;
  // The loaded package stays this job's own: the editor's current package is not replaced by
  // one that is freed when the job ends.
  ui_res_info_list_pkg_s* current = CodeGenLoadUILayoutFromExcel(doc.c_str(), sheet.empty() ? nullptr : sheet.c_str(),
                                                                 &info, FALSE, &pkgs, nullptr, nullptr, nullptr,
                                                                 &count, 1, 1);
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  if (current) {
    PostItem(dlg, 221, CB_SETCURSEL, current->singleton_mode);
    PostItem(dlg, 1163, BM_SETCHECK, current->use_serial ? BST_CHECKED : BST_UNCHECKED);
    PostItem(dlg, 1164, BM_SETCHECK, current->use_splash ? BST_CHECKED : BST_UNCHECKED);
  }

  std::vector<TCHAR*> tempFiles;
  int generated = 0, n = 0;
  const int total = static_cast<int>(pkgs.size());
  for (auto& [num, pkg] : pkgs) {
    ++n;
    if (!pkg || dlg->IsStopRequested()) break;
    Log(dlg, StrFormatT(u"Generate source codes and resources...\r\n--------------------------------------------\r\n"
                        u"Class Name : [%d/%d] %s\r\n--------------------------------------------\r\nPlease "
                        u"wait...(may be long time)\r\n",
                        n, total, pkg->class_name ? pkg->class_name : u""));
    const TCHAR* dir = pkg->work_dir && pkg->work_dir[0] ? pkg->work_dir : pkg->output_dir;
    const std::u16string project = NoSep(dir ? dir : u"");
    if (pkg->output_dir && pkg->output_dir[0]) GfxCreateDirs(WithSep(pkg->output_dir).c_str(), FALSE, 0);
    if (!project.empty() && !EmptyFolder(project, {doc, dlg->GetExeDir() ? dlg->GetExeDir() : u""}))
      Log(dlg, StrFormatT(u"■ Project folder not emptied (it holds the UI-Guide or the program): %s\r\n",
                          project.c_str()));
    ApplyClassScene(pkg);
    const std::u16string folder = [&] {
      const size_t sep = doc.find_last_of(u"\\/");
      return sep == std::u16string::npos ? std::u16string() : doc.substr(0, sep + 1);
    }();
    generated += CodeGenCreateAndroidProjectSrc(pkg, &tempFiles, &now, folder.c_str(), folder.c_str(), sdk.c_str(),
                                                pkg->languages, 0, nullptr, 256, dlg->m_bSrcUtf8ModeOn,
                                                dlg->m_bAddSurfaceViewBg);
    const std::u16string app = AppFileName(pkg);
    const std::u16string built = project + u"\\bin\\" + app + u"-" + mode + u".apk";
    const std::u16string published = WithSep(pkg->output_dir ? pkg->output_dir : u"") + app + u"-" + mode + u".apk";
    if (Exists(built)) GfxRemoveFile(built.c_str());
    if (Exists(published)) GfxRemoveFile(published.c_str());
    dlg->m_nQuietMode = 4;
    Log(dlg, u"\r\n...Please wait...\r\n");
    if (pkg->output_dir && pkg->output_dir[0] && !project.empty() && !dlg->IsStopRequested()) {
      code = BuildPackage(dlg, pkg, project, sdk, mode, code);
      BackupResources(project, pkg, now);
    }
    dlg->m_nQuietMode = 0;
  }
  const int listed = static_cast<int>(tempFiles.size());
  DeleteTempFiles(tempFiles);
  if (listed)
    Log(dlg, StrFormatT(u"%d : Clearing resources...(%d generated files deleted)\r\n", generated, listed));
  else
    Log(dlg, StrFormatT(u"%d : Clearing resources...\r\n", generated));
  CodeGenClearUICtrlsAll(&pkgs);
  CodeGenSetCallbackPtr(nullptr, nullptr, nullptr);
  Log(dlg, StrFormatT(u"%d : Finished\r\n(if compiling is failed, please check log & resource & ui-guide file.)\r\n",
                      generated));
  return code;
}

const bool kAndroidJobSet = (D::SetWorkerJob(kAndroidJob, &AndroidJob), true);

const D::CommandRoute kAndroidRoutes[] = {
    {231, &D::OnBnClickedBuildToAndroid},
    {336, &D::OnBnClickedFileExportAndroid},
};

void ShowError(HWND owner, const std::u16string& text) {
  ::MessageBox(owner, text.c_str(), u"ERROR", MB_OK | MB_ICONERROR);
}

}  // namespace

void CPng9EditorDlg::CheckAdbFullPath() {
  if (!m_pRunSetting || !m_pRunSetting->android_sdk_dir[0]) return;
  const std::u16string sdk = WithSep(m_pRunSetting->android_sdk_dir);
  std::u16string aapt = ToolHere(sdk + u"aapt.exe");
  if (!Exists(aapt)) aapt = ToolHere(sdk + u"platform-tools\\aapt.exe");
  tcsncpy(m_szAaptPath, aapt.c_str(), std::size(m_szAaptPath) - 1);
  m_szAaptPath[std::size(m_szAaptPath) - 1] = 0;
  for (const char16_t* candidate : {u"platform-tools\\adb.exe", u"adb.exe", u"android-sdk\\platform-tools\\adb.exe"}) {
    const std::u16string adb = ToolHere(sdk + candidate);
    if (Exists(adb)) {
      tcsncpy(m_szAdbPath, adb.c_str(), std::size(m_szAdbPath) - 1);
      m_szAdbPath[std::size(m_szAdbPath) - 1] = 0;
      break;
    }
  }
}

void CPng9EditorDlg::CodeGenerateAndroidSrc() {
  (void)kAndroidJobSet;
  StartOrStopCmdByThread(kAndroidJob, u"Android 소스 생성/컴파일");
}

void CPng9EditorDlg::OnBnClickedBuildToAndroid() {
  (void)kAndroidRoutes;
  if (!m_pLoginInfo || m_pLoginInfo->user_idx == 0) {
    ShowError(m_hWnd, u"서버에 로그인하지 않았습니다.\n먼저 로그인을 해주세요");
    return;
  }
  CodeGenerateAndroidSrc();
}

void CPng9EditorDlg::OnBnClickedFileExportAndroid() {
  const std::u16string doc = GetDocPath();
  ui_res_pkg_map_t* pkgs = m_pImgView ? m_pImgView->GetCurPkgs() : nullptr;
  if (doc.empty() || !pkgs || pkgs->empty()) {
    ShowError(m_hWnd, u"먼저 디자인 파일을 열고 시도해 주세요");
    return;
  }
  if (!m_pLoginInfo || m_pLoginInfo->user_idx == 0) {
    ShowError(m_hWnd, u"서버에 로그인하지 않았습니다.\n먼저 로그인을 해주세요");
    return;
  }
  if (::MessageBox(m_hWnd, u"Do you want to generate android source project?\n", u"QUESTION",
                   MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  HCURSOR previous = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  std::vector<TCHAR*> tempFiles;
  const TCHAR* sdk = m_pRunSetting ? m_pRunSetting->android_sdk_dir : u"";
  // Relative project folders are taken against the document's folder.
  const size_t sep = doc.find_last_of(u"\\/");
  const std::u16string root = sep == std::u16string::npos ? std::u16string() : doc.substr(0, sep + 1);
  for (auto& [num, pkg] : *pkgs) {
    if (!pkg) continue;
    CodeGenCreateAndroidProjectSrc(pkg, &tempFiles, &now, root.c_str(), root.c_str(), sdk, nullptr, 0, nullptr,
                                   256, TRUE, m_bAddSurfaceViewBg);
    const TCHAR* dir = pkg->work_dir && pkg->work_dir[0] ? pkg->work_dir : pkg->output_dir;
    if (dir && dir[0] && pkg->output_dir) BackupResources(NoSep(dir), pkg, now);
  }
  DeleteTempFiles(tempFiles);
  ::SetCursor(previous);
}

// Setup packages from the main window: the description beside a zip, the
// tools (makensis, the signing tool, the key file) and the package builder
// of the framework.
#include "setup_package.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "file_checks.h"
#include "main_wnd.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/fs/copy.h"
#include "platform/fs/path.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "project_save.h"
#include "rel_path.h"
#include "setup_pkg.h"
#include "str_path.h"
#include "zip_archive.h"

using std::u16string;

namespace {

constexpr const char16_t* kInfoFileName = u"1_setup_pkg_info.txt";
constexpr const char* kInfoFileNameA = "1_setup_pkg_info.txt";

template <class... A>
u16string Fmt(const char16_t* format, A... args) {
  return platform::StrFormatT(format, args...);
}

bool FileExists(const u16string& path) { return !path.empty() && FILEEXISTS_W(path.c_str()) != 0; }
bool FolderExists(const u16string& path) { return !path.empty() && DIRECTORYEXISTS_W(path.c_str()) != 0; }

u16string Folder(const u16string& path) {
  u16string folder = path;
  if (!folder.empty() && folder.back() != u'\\' && folder.back() != u'/') folder += u'\\';
  return folder;
}

void MakeFolder(const u16string& folder) {
  if (!folder.empty() && !FolderExists(folder)) GfxCreateDirs(folder.c_str(), FALSE, 0);
}

bool WriteWholeFile(const u16string& path, const std::string& bytes) {
  FILE* f = std::fopen(platform::NativePath(path).c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

u16string Upper(u16string text) {
  for (char16_t& c : text)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  return text;
}

// The description's texts live in a packed record: copied in and out whole.
#define PKG_TEXT(field) offsetof(setup_pkg_info_s, field), sizeof(setup_pkg_info_s::field) / sizeof(TCHAR)

u16string GetText(const setup_pkg_info_s& info, size_t offset, size_t chars) {
  std::vector<TCHAR> buffer(chars + 1, 0);
  std::memcpy(buffer.data(), reinterpret_cast<const BYTE*>(&info) + offset, chars * sizeof(TCHAR));
  buffer[chars - 1] = 0;
  return u16string(buffer.data());
}

void SetText(setup_pkg_info_s* info, size_t offset, size_t chars, const u16string& text) {
  size_t n = std::min(text.size(), chars - 1);
  if (n < text.size() && n > 0 && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
  std::vector<TCHAR> buffer(chars, 0);
  std::memcpy(buffer.data(), text.data(), n * sizeof(TCHAR));
  std::memcpy(reinterpret_cast<BYTE*>(info) + offset, buffer.data(), chars * sizeof(TCHAR));
}

int32_t GetInt(const setup_pkg_info_s& info, size_t offset) {
  int32_t value = 0;
  std::memcpy(&value, reinterpret_cast<const BYTE*>(&info) + offset, sizeof value);
  return value;
}

void CopyOut(TCHAR* out, size_t chars, const u16string& text) {
  if (!out || chars == 0) return;
  const size_t n = std::min(text.size(), chars - 1);
  std::memcpy(out, text.data(), n * sizeof(TCHAR));
  out[n] = 0;
}

}  // namespace

// ---------------------------------------------------------------- description

setup_pkg_template_s KvSetupPkgTemplateFor(const u16string& title) {
  setup_pkg_template_s v;
  v.companyId = title;
  v.installDir = u"C:\\" + title;
  v.setupExe = title + u".exe";
  v.appTitle = title;
  return v;
}

u16string KvStripControlChars(const u16string& text) {
  u16string out;
  out.reserve(text.size());
  for (char16_t c : text)
    if (c >= 32 && c != 127) out += c;
  return out;
}

std::string KvSetupPkgInfoText(const setup_pkg_template_s& v) {
  auto line = [](const char16_t* key, const u16string& value) {
    return u16string(key) + u" = " + KvStripControlChars(value);
  };
  std::vector<u16string> lines = {
      u"#아래 내용을 적절히 변경해 주세요.",
      u"#은 설명으로 인식됩니다.",
      line(u"COMPANY_NAME", v.companyName),
      line(u"COMPANY_ID", v.companyId),
      line(u"COMPANY_URL", v.companyUrl),
      u"",
      u"#설치 폴더",
      line(u"INSTALL_DIR", v.installDir),
      line(u"SETUP_EXE", v.setupExe),
      u"",
      line(u"APP_AUTO_START", Fmt(u"%d", v.autoStart)),
      u"",
      u"#설치 프로그램 타이틀",
      u"#SETUP_APP_PKG = ",
      line(u"SETUP_APP_TITLE", v.appTitle),
      u"",
  };
  if (v.versionActive) {
    lines.push_back(line(u"SETUP_APP_VERSION", v.version));
    lines.push_back(line(u"SETUP_APP_VERSION_CODE", Fmt(u"%d", v.versionCode)));
  } else {
    lines.push_back(u"#SETUP_APP_VERSION = 1.0.2");
    lines.push_back(u"#SETUP_APP_VERSION_CODE = 2");
  }
  const u16string tail[] = {
      u"",
      u"#개발회사 타이틀",
      line(u"SETUP_APP_DISTRIBUTOR", v.distributor),
      u"",
      line(u"SIGN_PWD", v.signPwd),
      line(u"SIGN_PFX", v.signPfx),
      u"",
      line(u"PRE_INSTALL_PKGS", v.preInstall),
  };
  for (const u16string& t : tail) lines.push_back(t);
  std::string text;
  for (const u16string& l : lines) text += platform::WideToAnsi(l) + "\r\n";
  return text;
}

// ---------------------------------------------------------------- the package

int CMainWnd::MakeSetupFromZip(LPCTSTR zipPath, TCHAR* outPkgPath, int distributorIdx, LPCTSTR distributorName,
                               TCHAR* resultText, BOOL ask) {
  if (outPkgPath) outPkgPath[0] = 0;
  // The window keeps the key path and the confirmation of its own runs; the
  // agent's thread works on copies of its own, so the two threads never write
  // the same strings.
  u16string agentSignPfx, agentQuestion;
  const bool windowThread = platform::ui::IsUiThread();
  u16string& signPfx = windowThread ? m_strSignPfx : agentSignPfx;
  u16string& question = windowThread ? m_strSetupQuestion : agentQuestion;
  question.clear();
  if (resultText) resultText[0] = 0;
  const HWND owner = ask ? m_hWnd : nullptr;
  auto fail = [&](const u16string& text) {
    if (ask) ::MessageBox(owner, text.c_str(), u"ERROR", MB_ICONSTOP | MB_SETFOREGROUND);
    return 0;
  };
  const u16string zip = zipPath ? zipPath : u"";
  TCHAR folderBuf[MAX_PATH] = {}, nameBuf[MAX_PATH] = {}, titleBuf[MAX_PATH] = {}, extBuf[MAX_PATH] = {};
  if (!zip.empty())
    GfxSplitFileName(zip.c_str(), folderBuf, nameBuf, nullptr, titleBuf, extBuf, u'\\', FALSE, nullptr, nullptr,
                     nullptr);
  const u16string zipFolder = folderBuf, zipName = nameBuf, title = titleBuf, ext = extBuf;
  const u16string programFolder = Folder(m_strProgramFolder);
  TCHAR parentBuf[MAX_PATH] = {};
  if (!programFolder.empty()) {
    u16string trimmed = programFolder.substr(0, programFolder.size() - 1);
    GfxSplitFileName(trimmed.c_str(), parentBuf, nullptr, nullptr, nullptr, nullptr, u'\\', FALSE, nullptr, nullptr,
                     nullptr);
  }
  const u16string parentFolder = parentBuf;

  // The description beside the zip, written from the template when missing.
  const u16string infoPath = zipFolder.empty() ? u16string() : zipFolder + kInfoFileName;
  u16string note;
  if (!infoPath.empty() && !FileExists(infoPath) && FolderExists(zipFolder)) {
    WriteWholeFile(infoPath, KvSetupPkgInfoText(KvSetupPkgTemplateFor(title)));
    note = u"\n** 설치 정보 파일이 생성되었습니다. **\n** 파일(1_setup_pkg_info.txt) 수정 후, 재시도 부탁 **\n";
  }
  setup_pkg_info_s info;
  std::memset(&info, 0, sizeof info);
  if (!infoPath.empty()) GfxLoadSetupPkgInfoFromFile(infoPath.c_str(), &info, nullptr);
  auto get = [&](size_t offset, size_t chars) { return GetText(info, offset, chars); };
  const int versionCode = GetInt(info, offsetof(setup_pkg_info_s, version_code));

  // A version in the description renews the settings database beside the zip.
  bool renewed = false;
  if (!get(PKG_TEXT(app_version)).empty() || versionCode > 0) {
    const u16string db = zipFolder + u"Settings\\app-settings.db";
    const u16string pkg = get(PKG_TEXT(app_pkg)), version = get(PKG_TEXT(app_version));
    if (FileExists(db) && m_pSettings)
      renewed = GfxUpdateAppVersionByPath(db.c_str(), m_pSettings, pkg.empty() ? nullptr : pkg.c_str(),
                                          version.c_str(), versionCode, nullptr, nullptr, nullptr, distributorIdx,
                                          distributorName, -1, TRUE) != 0;
  }

  // Defaults.
  if (get(PKG_TEXT(sign_pfx)).empty()) SetText(&info, PKG_TEXT(sign_pfx), u"pellard.pfx");
  if (get(PKG_TEXT(sign_pwd)).empty()) SetText(&info, PKG_TEXT(sign_pwd), m_strSignKeyPwd);
  if (get(PKG_TEXT(app_title)).empty()) SetText(&info, PKG_TEXT(app_title), Upper(title));
  if (get(PKG_TEXT(install_dir)).empty()) SetText(&info, PKG_TEXT(install_dir), Fmt(u"C:\\%s", title.c_str()));

  // makensis: beside the zip, in the program folder, unpacked there, in the
  // parent folder, on PATH.
  u16string makensis = zipFolder.empty() ? u16string() : zipFolder + u"nsis\\makensis.exe";
  if (!FileExists(makensis) && !programFolder.empty()) makensis = programFolder + u"nsis\\makensis.exe";
  if (!FileExists(makensis) && !programFolder.empty()) {
    GfxUnzipSetupTool(GfxSetupToolZip(programFolder, u"nsis.zip"), programFolder + u"nsis\\");
    if (!FileExists(makensis) && FileExists(parentFolder + u"nsis\\makensis.exe"))
      makensis = parentFolder + u"nsis\\makensis.exe";
  }
  if (!FileExists(makensis)) {
    const u16string onPath = GfxFindSetupToolOnPath("makensis");
    if (!onPath.empty()) makensis = onPath;
  }
  // The signing tool: the program folder's signtool, unpacked there when
  // missing, the parent's, else osslsigncode on PATH.
  const u16string signtoolDir = programFolder.empty() ? u16string() : programFolder + u"signtool\\";
  MakeFolder(signtoolDir);
  u16string signtool = signtoolDir.empty() ? u16string() : signtoolDir + u"signtool.exe";
  if (!FileExists(signtool) && !programFolder.empty()) {
    GfxUnzipSetupTool(GfxSetupToolZip(programFolder, u"signtool.zip"), programFolder);
    if (!FileExists(signtool) && FileExists(parentFolder + u"signtool\\signtool.exe"))
      signtool = parentFolder + u"signtool\\signtool.exe";
  }
  if (!FileExists(signtool)) {
    const u16string onPath = GfxFindSetupToolOnPath("osslsigncode");
    if (!onPath.empty()) signtool = onPath;
  }
  u16string signtoolFolder;
  if (FileExists(signtool)) {
    TCHAR buf[MAX_PATH] = {};
    GfxSplitFileName(signtool.c_str(), buf, nullptr, nullptr, nullptr, nullptr, u'\\', FALSE, nullptr, nullptr,
                     nullptr);
    signtoolFolder = buf;
    // osslsigncode on PATH keeps its keys in the program folder's signtool folder.
    if (signtool.find(u'/') != u16string::npos && signtool.find(u'\\') == u16string::npos) signtoolFolder = signtoolDir;
  }

  // The key file, made absolute against the program folder.
  const u16string pfxName = get(PKG_TEXT(sign_pfx));
  {
    TCHAR absolute[MAX_PATH * 2] = {};
    if (!programFolder.empty()) Rel2Abs(pfxName.c_str(), absolute, programFolder.c_str(), FALSE, nullptr);
    signPfx = absolute[0] ? u16string(absolute) : pfxName;
  }
  TCHAR pfxFileBuf[MAX_PATH] = {};
  GfxSplitFileName(pfxName.c_str(), nullptr, pfxFileBuf, nullptr, nullptr, nullptr, 0, FALSE, nullptr, nullptr,
                   nullptr);
  const u16string pfxFile = pfxFileBuf[0] ? u16string(pfxFileBuf) : pfxName;
  if (!FileExists(signPfx)) {
    const u16string keyZip = GfxSetupToolZip(programFolder, u"sign_key.zip");
    if (FileExists(keyZip) && !signtoolFolder.empty())
      GfxUnzipSetupTool(keyZip, signtoolFolder);
    else if (!signtoolFolder.empty())
      signPfx = signtoolFolder + pfxName;
    if (!FileExists(signPfx) && !signtoolFolder.empty()) signPfx = signtoolFolder + pfxFile;
  }
  const u16string keyLine = FileExists(signPfx) ? Fmt(u" > EXE 인증 : ◎%s 파일 존재 ◎", pfxFile.c_str())
                                                : Fmt(u" > EXE 인증 : ■%s 파일 없음 ■", pfxFile.c_str());

  if (!FileExists(makensis))
    return fail(Fmt(u"설치파일을 생성하는 프로그램을 설치하지 않았습니다.\n권장 폴더 : %s",
                    (programFolder + u"nsis\\").c_str()));
  if (!FileExists(zip)) return fail(u"설치 파일로 변경할 zip 파일을 선택하지 않았습니다.");
  TCHAR temp[MAX_PATH] = {};
  GetTempPath(MAX_PATH, temp);
  const u16string workFolder = Folder(temp) + Fmt(u"tarvelpkg_%d\\", m_pSettings ? m_pSettings->stock_agency : 1);
  MakeFolder(workFolder);
  if (!GfxSetupTextEqualNoCase(ext, u"zip") && !GfxSetupTextEqualNoCase(ext, u"z")) return fail(u"Please select only zip file");

  // What the description leaves open comes from the run settings.
  if (const app_run_setting_s* s = m_pSettings) {
    auto fill = [&](size_t offset, size_t chars, const TCHAR* value) {
      if (value && *value && get(offset, chars).empty()) SetText(&info, offset, chars, value);
    };
    fill(PKG_TEXT(company_id), s->sid);
    fill(PKG_TEXT(company_name), s->com_name);
    fill(PKG_TEXT(company_url), s->app_server);
    fill(PKG_TEXT(app_title), s->app_title);
    fill(PKG_TEXT(app_version), s->app_version);
    TCHAR distributor[sizeof s->distributor / sizeof(WCHAR) + 1] = {};
    std::memcpy(distributor, s->distributor, sizeof s->distributor);
    fill(PKG_TEXT(distributor), distributor);
  }
  const u16string companyId = get(PKG_TEXT(company_id)), companyName = get(PKG_TEXT(company_name)),
                  companyUrl = get(PKG_TEXT(company_url)), appTitle = get(PKG_TEXT(app_title)),
                  installDir = get(PKG_TEXT(install_dir)), distributor = get(PKG_TEXT(distributor)),
                  version = get(PKG_TEXT(app_version)), signPwd = get(PKG_TEXT(sign_pwd)),
                  mainExe = get(PKG_TEXT(setup_exe)), preInstall = get(PKG_TEXT(pre_install_pkgs)),
                  eula = get(PKG_TEXT(eula_file));
  const BOOL autoStart = info.auto_start ? TRUE : FALSE;

  question = Fmt(
      u"설치 패키지 파일(Setup Package)을 만들까요?\n------------------------------------\n====[설치(Setup) 패키지 "
      u"정보]====\n > 회사명(Company) : %s\n > 홈페이지 주소 : %s\n > 타이틀 : %s\n > 설치 폴더 : %s\n > 배포자 : "
      u"%s\n > 버전 : %s (%d) %s\n%s\n > 셋팅 DB : Clear Only*\n%s\n------------------------------------\n====[필수("
      u"Mandatory) 리소스 파일]==== \n > 실행 파일(Exe file) : %s\n > 설치 아이콘 파일 : res\\install.ico (64x64)\n "
      u"> 제거 아이콘 파일 : res\\uninstall.ico (64x64)\n > 설치화면 배너 파일 : res\\installer_logo.bmp "
      u"(176x51)\n------------------------------------\n\n%s파일을 사용하여, 설치 패키지 파일을 만들까요?",
      companyName.c_str(), companyUrl.c_str(), appTitle.c_str(), installDir.c_str(), distributor.c_str(),
      version.c_str(), versionCode, renewed ? u"*버전갱신*" : u"[버전유지]", keyLine.c_str(), note.c_str(),
      mainExe.c_str(), zipName.c_str());
  if (ask && ::MessageBox(owner, question.c_str(), u"QUESTION", MB_ICONQUESTION | MB_YESNO) != IDYES)
    return 0;

  u16string setupName = get(PKG_TEXT(pkg_file_name));
  if (setupName.empty()) setupName = title + u"Setup.exe";
  TCHAR localError[SETUP_PKG_ERROR_TEXT_MAX] = {};
  TCHAR* errorText = resultText ? resultText : localError;
  errorText[0] = 0;
  TCHAR finalPath[MAX_PATH] = {};
  int count = 0;
  HCURSOR oldCursor = ask ? ::SetCursor(::LoadCursor(nullptr, IDC_WAIT)) : nullptr;
  const int pkgDistributorIdx = distributorIdx >= 0 ? distributorIdx
                                                    : GetInt(info, offsetof(setup_pkg_info_s, distributor_idx));
  const u16string pkgDistributorName =
      distributorName ? u16string(distributorName) : get(PKG_TEXT(distributor_name));
  const int result = GfxMakeSetupPkgFile(
      makensis.c_str(), zip.c_str(), 0, workFolder.c_str(), nullptr, appTitle.c_str(), appTitle.c_str(),
      installDir.c_str(), FALSE, errorText, -1, nullptr, distributor.c_str(), pkgDistributorIdx,
      pkgDistributorName.c_str(), nullptr, companyId.c_str(), companyName.c_str(), companyUrl.c_str(), u"",
      version.c_str(), mainExe.c_str(), autoStart, appTitle.c_str(), mainExe.c_str(), mainExe.c_str(), FALSE,
      setupName.c_str(), preInstall.c_str(), eula.empty() ? nullptr : eula.c_str(), signtool.c_str(),
      signPfx.c_str(), signPwd.c_str(), zipFolder.c_str(), finalPath, &count, nullptr, nullptr);
  if (ask) ::SetCursor(oldCursor);

  if (result == SETUP_PKG_OK) {
    for (TCHAR* c = finalPath; *c; ++c)
      if (*c == u'/') *c = u'\\';
    CopyOut(outPkgPath, MAX_PATH, finalPath);
    if (ask) {
      TCHAR outFolder[MAX_PATH] = {}, outName[MAX_PATH] = {};
      GfxSplitFileName(finalPath, outFolder, outName, nullptr, nullptr, nullptr, u'\\', FALSE, nullptr, nullptr,
                       nullptr);
      const u16string done = Fmt(
          u"◎Success.\n------\n파일 = %s\n폴더 = %s\n------\n패키징 파일수(Packaged Files) : %d.\n\n탐색기에서 "
          u"확인할까요?",
          outName, outFolder, count);
      if (::MessageBox(owner, done.c_str(), u"QUESTION", MB_ICONQUESTION | MB_YESNO) == IDYES)
        ::ShellExecute(owner, u"open", outFolder, nullptr, nullptr, SW_SHOWNORMAL);
    }
    return 1;
  }
  return fail(Fmt(u"■Failed.\n결과코드 = %d\n파일 개수= %d.\n--------\n압축 파일=%s\n임시경로=%s\n--------\nError = %s",
                  result, count, zip.c_str(), workFolder.c_str(), errorText));
}

// ---------------------------------------------------------------- signing and packing

namespace {

constexpr DWORD kToolTimeoutMs = 300000;

// Runs a tool to its end, output discarded; true when it could be started.
bool RunTool(const std::vector<std::string>& args) {
  int length = 0, ok = 0;
  DWORD exitCode = 0xFFFFFFFF;
  char* text = GfxRunConsoleArgs(args, nullptr, &length, &ok, kToolTimeoutMs, nullptr, nullptr, nullptr, nullptr,
                                 &exitCode);
  std::free(text);
  return ok == 1 && exitCode != 0xFFFFFFFF;
}

std::string Native(const u16string& path) { return platform::NativePath(path); }

bool RemoveFile(const u16string& path) {
  std::error_code ec;
  return std::filesystem::remove(Native(path), ec);
}

// Moves a file, replacing one at the target; false when the source is missing.
bool MoveFile(const u16string& from, const u16string& to) {
  std::error_code ec;
  if (!std::filesystem::exists(Native(from), ec)) return false;
  std::filesystem::remove(Native(to), ec);
  std::filesystem::rename(Native(from), Native(to), ec);
  return !ec;
}

// `path`, or it followed by a number, whichever names no file yet.
u16string UnusedName(const u16string& path) {
  u16string name = path;
  for (int n = 1; FileExists(name) && n < 1000; ++n) name = path + Fmt(u"%d", n);
  return name;
}

std::string ReadWholeFile(const u16string& path) {
  std::string bytes;
  FILE* f = std::fopen(Native(path).c_str(), "rb");
  if (!f) return bytes;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  std::fclose(f);
  return bytes;
}

// The lines of a text file of the active code page (UTF-8 with its mark also
// read), without their ends and surrounding blanks.
std::vector<u16string> TextLines(const u16string& path) {
  std::string bytes = ReadWholeFile(path);
  u16string text = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? platform::Utf8ToWide(bytes.substr(3))
                                                       : platform::AnsiToWide(bytes);
  std::vector<u16string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of(u"\r\n", start);
    if (end == u16string::npos) end = text.size();
    u16string line = text.substr(start, end - start);
    const size_t a = line.find_first_not_of(u" \t");
    const size_t b = line.find_last_not_of(u" \t");
    lines.push_back(a == u16string::npos ? u16string() : line.substr(a, b - a + 1));
    start = end + 1;
  }
  return lines;
}

// A name of "2_remove_files.txt" that stays inside the program's folder.
bool InsideName(const u16string& name) {
  if (name.empty() || name[0] == u'\\' || name[0] == u'/' || name.find(u':') != u16string::npos) return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of(u"\\/", start);
    if (end == u16string::npos) end = name.size();
    if (name.compare(start, end - start, u"..") == 0) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

int CMainWnd::SignAndPackage(LPCTSTR exePath, LPCTSTR iconPath, LPCTSTR keyFileName, LPCTSTR keyPassword, BOOL ask,
                             TCHAR* outPkgPath, int distributorIdx, LPCTSTR distributorName, TCHAR* resultText) {
  if (outPkgPath) outPkgPath[0] = 0;
  const HWND owner = ask ? m_hWnd : nullptr;
  const u16string exe = exePath ? exePath : u"";
  auto fail = [&]() {
    if (ask) {
      const u16string text = Fmt(
          u"아이콘 변경 및 SIGNING을 하지 못했습니다.\n-----\n파일 경로 : %s\n-----\n실행 파일 경로를 확인해 주세요.",
          exe.c_str());
      ::MessageBox(owner, text.c_str(), u"ERROR", MB_ICONSTOP | MB_SETFOREGROUND);
    }
    return 0;
  };
  TCHAR folderBuf[MAX_PATH] = {}, nameBuf[MAX_PATH] = {}, parentBuf[MAX_PATH] = {}, titleBuf[MAX_PATH] = {};
  if (!exe.empty())
    GfxSplitFileName(exe.c_str(), folderBuf, nameBuf, parentBuf, titleBuf, nullptr, u'\\', FALSE, nullptr, nullptr,
                     nullptr);
  const u16string folder = folderBuf, name = nameBuf, parent = parentBuf;
  if (folder.empty() || name.empty() || parent.empty()) return fail();

  // The zip: the program's path with the extension "zip".
  const size_t dot = exe.rfind(u'.');
  const size_t sep = exe.find_last_of(u"\\/");
  const u16string zip = (dot != u16string::npos && (sep == u16string::npos || dot > sep) ? exe.substr(0, dot) : exe) +
                        u".zip";
  const u16string newFile = folder + name + u".new", bakFile = folder + name + u".bak";
  RemoveFile(newFile);
  RemoveFile(bakFile);
  if (!FileExists(exe)) return fail();

  // The new main icon.
  bool iconDone = false;
  if (iconPath && *iconPath && !m_setupTools.rhPath.empty() && FileExists(m_setupTools.rhPath)) {
    u16string icon = iconPath;
    for (char16_t& c : icon)
      if (c == u'/') c = u'\\';
    if (FileExists(folder + icon)) {
      const u16string script = Folder(m_setupTools.rhFolder) + u"rh_script.txt";
      const u16string text = Fmt(
          u"[FILENAMES]\r\nExe=    \"%s\"\r\nSaveAs= \"%s.new\"\r\n[COMMANDS]\r\n //-addoverwrite Bitmap128.bmp, "
          u"BITMAP,128,\r\n //-addoverwrite Bitmap129.bmp, BITMAP,129,0\r\n-addoverwrite \"%s\", "
          u"ICONGROUP,MAINICON,0",
          exe.c_str(), exe.c_str(), icon.c_str());
      WriteWholeFile(script, platform::WideToAnsi(text));
      RunTool({Native(m_setupTools.rhPath), "-script", Native(script)});
      if (FileExists(newFile)) {
        MoveFile(exe, bakFile);
        MoveFile(newFile, exe);
        iconDone = true;
      }
    }
  }

  // The signature.
  bool signedDone = false;
  bool zipMade = false;
  const u16string keyName = keyFileName ? keyFileName : u"";
  const u16string password = keyPassword ? keyPassword : u"";
  const u16string keyPath = Folder(m_setupTools.signtoolFolder) + keyName;
  if (FileExists(m_setupTools.signtoolPath) && !password.empty() && !keyName.empty() && FileExists(keyPath)) {
    TCHAR error[SETUP_PKG_ERROR_TEXT_MAX] = {};
    GfxSignSetupPkgFile(m_setupTools.signtoolPath.c_str(), keyPath.c_str(), password.c_str(), exe.c_str(), error);
    signedDone = true;  // counts as done once the tool could run

    // The list of packed files.
    std::string list;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(Native(folder), ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      const std::filesystem::path p = it->path();
      const std::string ext = p.has_extension() ? p.extension().string().substr(1) : std::string();
      const std::string file = p.filename().string();
      if (ext.empty() || ext == "bak" || ext == "new" || file == "0_setup_files.txt" || file == kInfoFileNameA)
        continue;
      list += platform::WideToAnsi(platform::Utf8ToWide(file)) + "\r\n";
    }
    WriteWholeFile(folder + u"0_setup_files.txt", list);

    // The zip, without the description and the program before its change.
    if (!m_setupTools.sevenZip.empty() && FileExists(m_setupTools.sevenZip)) {
      const u16string infoHere = folder + kInfoFileName, infoAway = parent + kInfoFileName;
      const u16string bakAway = parent + name + u".bak";
      // Files of those names in the parent folder are kept aside meanwhile.
      const u16string infoKept = UnusedName(infoAway + u".keep"), bakKept = UnusedName(bakAway + u".keep");
      const bool infoKeptMoved = FileExists(infoHere) && MoveFile(infoAway, infoKept);
      const bool bakKeptMoved = FileExists(bakFile) && MoveFile(bakAway, bakKept);
      const bool infoMoved = MoveFile(infoHere, infoAway);
      const bool bakMoved = MoveFile(bakFile, bakAway);
      RemoveFile(zip);
      for (const u16string& line : TextLines(folder + u"2_remove_files.txt"))
        if (!line.empty() && line[0] != u'#' && InsideName(line)) RemoveFile(folder + line);
      RunTool({Native(m_setupTools.sevenZip), "a", "-tzip", Native(zip), Native(folder) + "*.*", "-r"});
      zipMade = FileExists(zip);
      if (infoMoved) MoveFile(infoAway, infoHere);
      if (bakMoved) MoveFile(bakAway, bakFile);
      if (infoKeptMoved) MoveFile(infoKept, infoAway);
      if (bakKeptMoved) MoveFile(bakKept, bakAway);
    }
    // The folder keeps the program as it was: only the zip carries the new
    // icon and the signature.
    if (FileExists(bakFile)) {
      RemoveFile(exe);
      MoveFile(bakFile, exe);
    }
  }
  if (!iconDone && !signedDone) return fail();

  int result = 1;
  const bool haveZip = FileExists(zip);
  if (ask) {
    const u16string question =
        haveZip ? Fmt(u"아이콘 변경 및 SIGNING을 했습니다.\n-----\n경로 : %s\n압축파일 : %s\n-----\n\n설치 파일을 바로 "
                      u"만들까요?",
                      exe.c_str(), zip.c_str())
                : Fmt(u"아이콘 변경 및 SIGNING을 했습니다.\n-----\n경로 : %s\n-----\n\n실행파일을 파일을 실행해 볼까요?",
                      exe.c_str());
    if (::MessageBox(owner, question.c_str(), u"QUESTION", MB_ICONQUESTION | MB_YESNO) != IDYES) {
      if (zipMade) RemoveFile(zip);
      return 1;
    }
  }
  if (haveZip)
    result = MakeSetupFromZip(zip.c_str(), outPkgPath, distributorIdx, distributorName, resultText, ask);
  else if (ask)
    ::ShellExecute(owner, u"open", exe.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  if (zipMade) RemoveFile(zip);
  return result;
}

// ---------------------------------------------------------------- signing texts

namespace {

u16string Trim(const u16string& s) {
  const size_t a = s.find_first_not_of(u" \t\r\n");
  if (a == u16string::npos) return {};
  const size_t b = s.find_last_not_of(u" \t\r\n");
  return s.substr(a, b - a + 1);
}

bool SameKey(const u16string& a, const char16_t* b) { return GfxSetupTextEqualNoCase(a, b); }

template <class F>
void ForEachItem(const u16string& text, F f) {
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(u';', start);
    if (end == u16string::npos) end = text.size();
    u16string item = text.substr(start, end - start).substr(0, 299);
    const size_t eq = item.find(u'=');
    if (eq != u16string::npos) f(Trim(item.substr(0, eq)), Trim(item.substr(eq + 1)), item);
    else if (!Trim(item).empty()) f(Trim(item), u16string(), item);
    start = end + 1;
  }
}

}  // namespace

signing_texts_s KvParseSigningTexts(const u16string& text) {
  signing_texts_s s;
  ForEachItem(text, [&](const u16string& key, const u16string& value, const u16string&) {
    if (SameKey(key, u"실행폴더")) {
      s.exeFolder = value;
      for (char16_t& c : s.exeFolder)
        if (c == u'/') c = u'\\';
    } else if (SameKey(key, u"실행파일")) {
      s.exeName = value;
    } else if (SameKey(key, u"아이콘파일")) {
      s.icon = value;
    } else if (SameKey(key, u"SIGN.암호")) {
      s.password = value;
    } else if (SameKey(key, u"SIGN.키파일")) {
      s.keyFile = value;
    } else if (SameKey(key, u"배포자.NUM")) {
      s.distributorIdx = value.empty() ? -1 : std::atoi(platform::WideToUtf8(value).c_str());
    } else if (SameKey(key, u"배포자")) {
      s.distributor = value;
    }
  });
  return s;
}

u16string KvSigningTextsForStore(const u16string& text) {
  u16string out;
  ForEachItem(text, [&](const u16string& key, const u16string&, const u16string& item) {
    // An unchecked item ('?' in front) is still the password.
    if (SameKey(key, u"SIGN.암호") || (!key.empty() && key[0] == u'?' && SameKey(Trim(key.substr(1)), u"SIGN.암호")))
      return;
    if (!out.empty()) out += u';';
    out += Trim(item);
  });
  return out;
}

u16string KvSigningTextsSample() {
  return u"실행폴더=C:/build/bin/;실행파일=ZO-Dadad.exe;아이콘파일=res/app_icon.ico;SIGN.암호=password;"
         u"SIGN.키파일=pellard.pfx;배포자.NUM=0;배포자=배포자명";
}

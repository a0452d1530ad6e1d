// The main window's package commands (3460 icon change and signing, 459 a
// zip made a setup package) and the app-build agent of command 5209: a worker
// thread that asks the web API for apps waiting to be built and builds,
// signs, packages and uploads each one, writing what it does to the log view.
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "http_client.h"
#include "installer_pkg_dlg.h"
#include "login_info.h"
#include "main_wnd.h"
#include "param_edit_dlg.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/base/systime.h"
#include "platform/fs/path.h"
#include "platform/sys/profile.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "setup_package.h"
#include "setup_pkg.h"
#include "str_webapi.h"

#include <curl/curl.h>

using std::u16string;
namespace fs = std::filesystem;

namespace {

constexpr int kListTimeoutMs = 5000;
constexpr const char* kAgentUserAgent = "TARVEL-PC-AGENT-TOOL-by HTTP";
constexpr const char16_t* kAgentExeName = u"ZO-Dadad.exe";
constexpr const char16_t* kSigningSection = u"Settings";
constexpr const char16_t* kSigningEntry = u"APP-AppSigningTexts";

template <class... A>
u16string Fmt(const char16_t* format, A... args) {
  return platform::StrFormatW(format, args...);
}

std::string Native(const u16string& path) { return platform::NativePath(path); }

bool Exists(const u16string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(Native(path), ec);
}

bool FolderExists(const u16string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(Native(path), ec);
}

void Remove(const u16string& path) {
  std::error_code ec;
  fs::remove(Native(path), ec);
}

bool Copy(const u16string& from, const u16string& to) {
  std::error_code ec;
  return fs::copy_file(Native(from), Native(to), fs::copy_options::overwrite_existing, ec);
}

bool Rename(const u16string& from, const u16string& to) {
  std::error_code ec;
  fs::rename(Native(from), Native(to), ec);
  return !ec;
}

u16string WithSeparator(u16string folder) {
  for (char16_t& c : folder)
    if (c == u'/') c = u'\\';
  if (!folder.empty() && folder.back() != u'\\') folder += u'\\';
  return folder;
}

// A Windows text-mode write: every line feed that no carriage return leads
// becomes CR LF (one already there is not doubled).
std::string TextMode(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 16);
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) out += '\r';
    out += bytes[i];
  }
  return out;
}

bool WriteBytes(const u16string& path, const std::string& bytes) {
  FILE* f = std::fopen(Native(path).c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

std::string Escaped(const std::string& text) {
  char* e = curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size()));
  if (!e) return std::string();
  std::string out = e;
  curl_free(e);
  return out;
}

double Seconds(ULONGLONG since) { return static_cast<double>(GetTickCount64() - since) / 1000.0; }

u16string Now() {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  return Fmt(u"%04d-%02d-%02d %02d:%02d:%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
}

// One resource image of a build: the remote path's attribute, its log label,
// its file in res\ and the size it is made.
struct agent_image_s {
  u16string agent_app_item_s::*remote;
  const char16_t* label;
  const char16_t* name;
  const char16_t* ext;
  int width, height;
  bool resample;
  const char16_t* saved;  // saved copy in the build root, %d = target_agc
};

const agent_image_s kImages[] = {
    {&agent_app_item_s::app_icon, u"app_icon", u"app_icon", u"ico", 64, 64, true, u"app_icon_%d.ico"},
    {&agent_app_item_s::app_top_icon, u"app_top_icon", u"top_icon", u"ico", 48, 48, true, u"top_icon_%d.ico"},
    {&agent_app_item_s::app_tray_icon, u"app_tray_icon", u"tray_icons", u"png", 256, 256, true,
     u"tray_icons_%d.png"},
    {&agent_app_item_s::app_installer_logo, u"app_installer_logo", u"installer_logo", u"bmp", 176, 51, true,
     u"installer_logo_%d.bmp"},
    {&agent_app_item_s::app_splash_img, u"app_splash_img", u"start", u"png", 497, 298, false, u"start_%d.png"},
    {&agent_app_item_s::app_login_bg, u"app_login_bg", u"login_bg", u"png", 419, 302, false, u"login_bg_%d.png"},
};

}  // namespace

// ---------------------------------------------------------------- commands

bool CMainWnd::OnPackageCommand(UINT id) {
  switch (id) {
    case 3460: OnAppSigningTexts(); return true;
    case 459: MakeSetupFromChosenZip(); return true;
    case kAgentLogCommand: FlushAgentLog(); return true;
    case ID_KV_WEB_MON: {
      const bool on = m_bBuildAgentOn;
      if (::MessageBox(m_hWnd, on ? u"웹 감시를 중지할까요?" : u"웹 감시를 시작할까요?", u"QUESTION",
                       MB_ICONQUESTION | MB_YESNO) == IDYES)
        SetBuildAgentRunning(!on);
      SetWebMonitorCheck();
      return true;
    }
    default: return false;
  }
}

void CMainWnd::SetWebMonitorCheck() {
  if (CButton* b = TitleAreaButton(ID_KV_WEB_MON)) b->SetCheck(m_bBuildAgentOn ? BST_CHECKED : BST_UNCHECKED);
}

int CMainWnd::OnAppSigningTexts() {
  if (!m_bSigningTextsLoaded) {
    m_strAppSigningTexts = KvSigningTextsForStore(platform::AppProfile().GetProfileString(kSigningSection, kSigningEntry, u""));
    m_bSigningTextsLoaded = true;
  }
  // The password is never kept: its item is offered empty to be typed again.
  u16string text = m_strAppSigningTexts.empty() ? KvSigningTextsSample() : m_strAppSigningTexts;
  if (!m_strAppSigningTexts.empty()) text += u";SIGN.암호=";
  CParameterEditDlg dlg(this, m_pSettings, m_strProgramFolder.c_str(), m_pUser, nullptr);
  dlg.SetParamText(text.c_str(), 3, 0, u'=', 70, 480, -1, u',');
  dlg.SetDataFilePath(m_setupTools.signtoolPath.c_str(), FALSE, FALSE);
  dlg.SetAskMsg(u"프로그램(EXE)의 아이콘을 변경하고, 설치 파일을 만들까요?");
  if (dlg.DoModal() != IDOK) return 0;

  u16string edited = dlg.GetParamText().GetString();
  signing_texts_s s = KvParseSigningTexts(edited);
  m_strAppSigningTexts = KvSigningTextsForStore(edited);
  std::fill(edited.begin(), edited.end(), u'\0');
  dlg.m_paramText.Empty();

  HCURSOR oldCursor = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  TCHAR out[MAX_PATH] = {}, resultText[SETUP_PKG_ERROR_TEXT_MAX] = {};
  const u16string exe = s.exeFolder + s.exeName;
  const int result = SignAndPackage(exe.c_str(), s.icon.c_str(), s.keyFile.c_str(), s.password.c_str(), TRUE, out,
                                    s.distributorIdx, s.distributor.empty() ? nullptr : s.distributor.c_str(),
                                    resultText);
  ::SetCursor(oldCursor);
  std::fill(s.password.begin(), s.password.end(), u'\0');
  if (result) platform::AppProfile().WriteProfileString(kSigningSection, kSigningEntry, m_strAppSigningTexts.c_str());
  return result;
}

int CMainWnd::MakeSetupFromChosenZip() {
  {
    CInstallerPkgDlg dlg(this, m_pUser, m_pSettings, 1, 0xFFFFFFFFu);
    dlg.DoModal();
  }
  CFileDialog fd(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_EXPLORER,
                 u"ZIP files (*.zip)|*.zip|All Files (*.*)|*.*||", this);
  if (fd.DoModal() != IDOK) return 0;
  u16string zip = fd.GetPathName();
  if (!Exists(zip)) return 0;
  for (char16_t& c : zip)
    if (c == u'/') c = u'\\';
  TCHAR out[MAX_PATH] = {}, resultText[SETUP_PKG_ERROR_TEXT_MAX] = {};
  return MakeSetupFromZip(zip.c_str(), out, -1, nullptr, resultText, TRUE);
}

// ---------------------------------------------------------------- the agent

bool CMainWnd::SetBuildAgentRunning(bool on) {
  m_bBuildAgentOn = on;
  if (!on) {
    m_agentWorker.Stop();  // waits for a running build
    return m_agentWorker.Running();
  }
  m_agentWorker.Start(
      [this] {
        if (m_bBuildAgentOn) BuildPendingApps();
      },
      std::chrono::milliseconds(m_nAgentPeriodMs));
  return m_agentWorker.Running();
}

void CMainWnd::AgentLog(const u16string& text) {
  // The log view ends every line itself.
  u16string line = text;
  if (line.size() >= 2 && line.compare(line.size() - 2, 2, u"\r\n") == 0) line.resize(line.size() - 2);
  if (platform::ui::IsUiThread()) {
    FlushAgentLog();
    AppendLogView(line.c_str());
    return;
  }
  bool post = false;
  {
    std::lock_guard lock(m_agentLogMutex);
    m_agentLog.push_back(std::move(line));
    post = !m_bAgentLogPosted;
    m_bAgentLogPosted = true;
  }
  if (post && !::PostMessage(m_hWnd, WM_COMMAND, kAgentLogCommand, 0)) {
    std::lock_guard lock(m_agentLogMutex);
    m_bAgentLogPosted = false;  // no window: the lines wait for the next post
  }
}

void CMainWnd::FlushAgentLog() {
  std::vector<u16string> lines;
  {
    std::lock_guard lock(m_agentLogMutex);
    lines.swap(m_agentLog);
    m_bAgentLogPosted = false;
  }
  for (const u16string& l : lines) AppendLogView(l.c_str());
}

int CMainWnd::BuildPendingApps() {
  if (!m_pUser || !m_pSettings || m_pUser->user_idx == 0 || m_pUser->level < 10) return 0;
  if (!m_pSettings->web_api_url || !m_pSettings->web_api_url[0]) return 0;
  char base[2048] = {};
  StrMakeScriptApiUrl(base, m_pSettings->web_api_url, u"stock/cafe_app_list", m_pSettings->server_script_type,
                      nullptr, nullptr, nullptr);
  if (!base[0]) return 0;
  const std::string loginId = platform::WideToUtf8(LOGIN_INFO_GET_W(*m_pUser, login_id));
  const std::string token(m_pUser->token, strnlen(m_pUser->token, sizeof m_pUser->token));
  const std::string url = platform::StrFormatA(
      "%s?b2b=stock&rsp=xml&co=%d&agc=%d&gdp=%d&deployer=%d&uidx=%d&sts=%d&tk=%s&uid=%s", base,
      static_cast<int>(m_pUser->com_idx), static_cast<int>(m_pUser->agency_idx), m_pSettings->g_deployer_idx,
      m_pSettings->distributor_idx, static_cast<int>(m_pUser->user_idx), 1, Escaped(token).c_str(),
      Escaped(loginId).c_str());
  char* reply = nullptr;
  size_t length = 0;
  int status = 0;
  const int result = GfxHttpGetDataUsingCurl(url.c_str(), kListTimeoutMs, &reply, &length, &status,
                                             m_pSettings->http_c_api_key, m_pSettings->http_c_api_uid,
                                             m_pSettings->http_c_api_uidx, m_pSettings->http_c_api_token, nullptr,
                                             nullptr, kAgentUserAgent, nullptr, nullptr);
  if (!reply || length == 0) {
    std::free(reply);
    return result;
  }
  const std::string body(reply, length);
  std::free(reply);
  std::vector<agent_app_item_s> items;
  if (!KvParseAgentAppList(body, &items)) return result;
  CURL* curl = curl_easy_init();
  for (const agent_app_item_s& item : items)
    if (KvAgentShouldBuild(item)) BuildAgentApp(curl, item);
  if (curl) curl_easy_cleanup(curl);
  return result;
}

void CMainWnd::BuildAgentApp(CURL* curl, const agent_app_item_s& item) {
  const ULONGLONG start = GetTickCount64();
  const int agc = item.target_agc;
  const u16string root = WithSeparator(m_strProgramFolder) + u"apps\\";
  const u16string build = root + Fmt(u"app_%d\\", agc);

  // 1. The EULAs as they are now.
  const u16string eula = build + u"license\\eula.txt", eulaEng = build + u"license\\eula.eng.txt";
  const u16string savedEula = root + Fmt(u"eula_%d.txt", agc), savedEulaEng = root + Fmt(u"eula_eng_%d.txt", agc);
  Remove(savedEula);
  Remove(savedEulaEng);
  if (Exists(eula)) Copy(eula, savedEula);
  if (Exists(eulaEng)) Copy(eulaEng, savedEulaEng);
  // 2.
  if (!FolderExists(build)) return;

  // 3. The item's EULA, UTF-8 with a byte-order mark.
  if (!item.eula.empty()) {
    const std::string utf8 = "\xEF\xBB\xBF" + platform::WideToUtf8(item.eula);
    std::error_code ec;
    fs::create_directories(Native(build + u"license"), ec);
    WriteBytes(eula, item.eula.find(u"\r\n") != u16string::npos ? utf8 : TextMode(utf8));
    WriteBytes(eulaEng, TextMode(utf8));
  }

  // 4. The resource images as they are now.
  for (const agent_image_s& img : kImages) {
    const u16string current = build + u"res\\" + img.name + u"." + img.ext;
    const u16string saved = root + Fmt(img.saved, agc);
    Remove(saved);
    if (Exists(current)) Copy(current, saved);
  }

  // 5. The package description. Its password stays empty: the package
  // builder takes the signing-key password setting for an empty one, so the
  // password is never written into the build folder.
  setup_pkg_template_s v;
  v.companyName = item.app_com_name;
  v.companyId = item.app_com_id;
  v.companyUrl = item.app_web_url;
  v.installDir = item.install;
  v.setupExe = kAgentExeName;
  v.autoStart = 0;
  v.appTitle = item.app_title;
  v.versionActive = true;
  v.version = item.app_version;
  v.versionCode = item.app_version_num;
  v.distributor = item.app_com_name;
  v.signPwd.clear();
  v.signPfx = u"signtool/pellard.pfx";
  WriteBytes(build + u"1_setup_pkg_info.txt", KvSetupPkgInfoText(v));

  // 6.
  AgentLog(Fmt(u"\r\n[%s]\r\n===========================\r\n** 전문가 카페용 앱 (A-%d / D-%d / M-%d @ %d) 빌드 준비 시작 **\r\n"
               u"> 신청자 : %s(%d)\r\n> 타이틀 : %s (%s / %d)\r\n> 회사명 : %s\r\n> 홈페이지 : %s\r\n> 설치폴더 : %s\r\n\r\n",
               Now().c_str(), agc, item.idx, item.manager_idx, item.app_status, item.manager_name.c_str(),
               item.manager_idx, item.app_title.c_str(), item.app_version.c_str(), item.app_version_num,
               item.app_com_name.c_str(), item.app_web_url.c_str(), item.install.c_str()));

  // 7. The six images from the web host.
  TCHAR host[512] = {};
  if (m_pSettings && m_pSettings->web_api_url) StrGetServerName(m_pSettings->web_api_url, host);
  for (const agent_image_s& img : kImages) {
    const u16string& remote = item.*img.remote;
    AgentLog(Fmt(u" > %s : %s 갱신 **\r\n", img.label, remote.c_str()));
    TCHAR local[MAX_PATH] = {};
    DownloadAppResourceImage(curl, m_pSettings, host, remote.c_str(), build.c_str(), img.resample ? TRUE : FALSE,
                             img.width, img.height, img.name, img.ext, local);
  }

  // 8.
  const u16string resultFile = build + Fmt(u"pellard%d.exe", agc);
  Remove(resultFile);
  const ULONGLONG packStart = GetTickCount64();
  AgentLog(u" > 아이콘 변경 + 셋업 파일 만들기 시작 **\r\n");

  // 9. No questions.
  const u16string exe = build + kAgentExeName;
  TCHAR pkg[MAX_PATH] = {}, resultText[SETUP_PKG_ERROR_TEXT_MAX] = {};
  const u16string pwd = m_strSignKeyPwd;
  const int made = SignAndPackage(exe.c_str(), u"res\\app_icon.ico", u"pellard.pfx", pwd.c_str(), FALSE, pkg,
                                  item.manager_idx, item.manager_name.c_str(), resultText);
  const u16string package = pkg;

  // 10.
  if (made > 0 && Exists(package) && Rename(package, resultFile)) {
    struct stat st{};
    const double mb = ::stat(Native(resultFile).c_str(), &st) == 0 ? static_cast<double>(st.st_size) / 1048576.0 : 0;
    const u16string name = resultFile.substr(resultFile.find_last_of(u'\\') + 1);
    AgentLog(Fmt(u"\r\n** 설치 파일 생성이 성공(%.2f MB, %.2f초) 했습니다. **\r\n** 경로 : %s \r\n\r\n >> %s 업로드 진행합니다\r\n",
                 mb, Seconds(packStart), resultFile.c_str(), name.c_str()));
    const ULONGLONG uploadStart = GetTickCount64();
    const int err = UploadAppSetup(curl, item.idx, agc, resultFile.c_str());
    AgentLog(Fmt(u" >> 업로드(%.2f초) %s @ [%s] : ERROR=%d **\r\n", Seconds(uploadStart),
                 err == 0 ? u"◎성공◎" : u"■실패■", Now().c_str(), err));
  } else {
    AgentLog(Fmt(u"\r\n** 설치 파일 생성이 실패 했습니다. **\r\n** 설정경로 : %s \r\n", exe.c_str()));
  }
  // 11.
  if (!package.empty() && Exists(package)) Remove(package);

  // 12. The folder as it was.
  AgentLog(u" > EULA 원복 **\r\n");
  const std::pair<u16string, u16string> eulas[] = {{savedEula, eula}, {savedEulaEng, eulaEng}};
  for (const auto& [saved, current] : eulas) {
    if (!Exists(saved)) continue;
    Remove(current);
    Rename(saved, current);
  }
  AgentLog(u" > 아이콘 원복 **\r\n");
  for (const agent_image_s& img : kImages) {
    const u16string saved = root + Fmt(img.saved, agc);
    if (!Exists(saved)) continue;
    const u16string current = build + u"res\\" + img.name + u"." + img.ext;
    Remove(current);
    Rename(saved, current);
  }
  // 13.
  AgentLog(Fmt(u"============[실행시간 %.2f 초 ]===============\r\n", Seconds(start)));
}

int CMainWnd::UploadAppSetup(CURL* curl, int idx, int targetAgc, LPCTSTR setupPath) {
  if (!curl || !m_pSettings || !m_pUser || !setupPath) return -1;
  return KvUploadAppSetup(curl, *m_pSettings, *m_pUser, idx, targetAgc, setupPath, nullptr);
}

int CMainWnd::DownloadAppResourceImage(CURL* curl, const app_run_setting_s* settings, LPCTSTR host,
                                       LPCTSTR remotePath, LPCTSTR buildFolder, BOOL resample, int width, int height,
                                       LPCTSTR name, LPCTSTR ext, TCHAR* outPath) {
  if (outPath) outPath[0] = 0;
  if (!settings || !host || !remotePath || !buildFolder || !name || !ext) return 0;
  u16string local;
  const int bytes = KvDownloadAppResourceImage(curl, host, remotePath, buildFolder, resample != FALSE, width, height,
                                               name, ext, &local);
  if (outPath && !local.empty()) {
    const size_t n = std::min<size_t>(local.size(), MAX_PATH - 1);
    std::memcpy(outPath, local.data(), n * sizeof(TCHAR));
    outPath[n] = 0;
  }
  return bytes;
}

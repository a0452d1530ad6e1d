// The registration dialog's distribution package upload: the single upload
// of a package file (UI thread), the expert upload of one signed setup
// package per deployer (worker thread), the server build request, and the
// upload-state broadcasts to the loaded modules.
//
// Threads: the worker reads the parameters stored before it started and the
// run settings, writes the run statistics and never touches a window. What
// the dialog shows (status text 998, bars 317 and 980), the broadcasts to the
// loader (UI thread only) and the worker's end reach the UI thread through a
// hidden relay window: posted messages, in order. Progress is coalesced: the
// worker keeps the newest texts under a lock and posts once until they are
// taken.
// The build request posts a classic form, as the web API's build script takes it.
#ifndef CURL_DISABLE_DEPRECATION
#define CURL_DISABLE_DEPRECATION
#endif
#include <curl/curl.h>
#include <openssl/crypto.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>

#include "add_upload_reply.h"
#include "app_run_setting.h"
#include "file_checks.h"
#include "host_records.h"
#include "http_client.h"
#include "login_info.h"
#include "member_records.h"
#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "platform/fs/copy.h"
#include "platform/fs/path.h"
#include "platform/ui/controls.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"
#include "plugin_add_dlg.h"
#include "plugin_loader.h"
#include "server_lists.h"
#include "setup_pkg.h"
#include "str_encoding.h"
#include "str_webapi.h"
#include "text_cipher.h"
#include "vexa_codes.h"

namespace {

using std::u16string;

constexpr const char* kFormUserAgent =
    "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 10.0; WOW64; Trident/7.0; NP02; rv:11.0) like Gecko";
constexpr int kUploadTimeoutMs = 600000;
constexpr int kBuildRequestTimeoutMs = 10000;
// Progress texts are posted at most this often (the last sample always).
constexpr DWORD kProgressIntervalMs = 100;
constexpr double kMb = 1024.0 * 1024.0;
// The deployment's signing password when the run settings hold none.
constexpr const char* kDefaultSignPwdEnv = "KORVATH_DEFAULT_SIGN_PWD";

// Messages of the relay window.
constexpr UINT kRelayProgress = WM_APP + 0x141;
constexpr UINT kRelayBroadcast = WM_APP + 0x142;
constexpr UINT kRelayEnded = WM_APP + 0x143;

u16string Text(LPCTSTR text) { return text ? u16string(text) : u16string(); }

u16string Trim(u16string s) {
  auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
  while (!s.empty() && blank(s.back())) s.pop_back();
  size_t i = 0;
  while (i < s.size() && blank(s[i])) ++i;
  return s.substr(i);
}

u16string WithSep(u16string folder) {
  if (!folder.empty() && folder.back() != u'\\' && folder.back() != u'/') folder += u'\\';
  return folder;
}

bool IsAbsolute(const u16string& p) {
  return (!p.empty() && (p[0] == u'\\' || p[0] == u'/')) || (p.size() > 1 && p[1] == u':');
}

// A path made absolute against a folder; an absolute path stays as it is.
u16string AbsoluteAgainst(const u16string& path, const u16string& folder) {
  return IsAbsolute(path) ? path : WithSep(folder) + path;
}

bool FileExists(const u16string& path) { return !path.empty() && FILEEXISTS_W(path.c_str()) == 1; }

// Folder (with its separator), file name and title (name without extension).
struct split_path_s {
  u16string folder, name, title, ext;
};
split_path_s SplitPath(const u16string& path) {
  split_path_s s;
  const size_t cut = path.find_last_of(u"\\/");
  s.folder = cut == u16string::npos ? u16string() : path.substr(0, cut + 1);
  s.name = cut == u16string::npos ? path : path.substr(cut + 1);
  const size_t dot = s.name.find_last_of(u'.');
  s.title = dot == u16string::npos ? s.name : s.name.substr(0, dot);
  s.ext = dot == u16string::npos ? u16string() : s.name.substr(dot);
  return s;
}

bool EqualNoCase(const u16string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i];
    char y = b[i];
    if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x - u'A' + u'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != static_cast<unsigned char>(y)) return false;
  }
  return true;
}

std::string Utf8(const u16string& s) { return platform::WideToUtf8(s); }
std::string Utf8(LPCTSTR s) { return s ? platform::WideToUtf8(s) : std::string(); }

template <class... A>
u16string Fmt(LPCTSTR format, A... args) {
  CString s;
  s.Format(format, args...);
  return u16string(s.GetString());
}

// The release name sent as "opcmd", by package type.
LPCTSTR ReleaseNameOf(int pkgType) {
  switch (pkgType) {
    case 1:
      return u"fw.release";
    case 3:
      return u"trip.release";
    case 4:
      return u"etc.release";
    default:
      return u"app.release";
  }
}

// Adds a text part; an empty text is left out.
void AddText(curl_mime* mime, const char* name, const std::string& value) {
  if (value.empty()) return;
  curl_mimepart* part = curl_mime_addpart(mime);
  curl_mime_name(part, name);
  curl_mime_data(part, value.data(), value.size());
}
void AddNumber(curl_mime* mime, const char* name, long long value) { AddText(mime, name, std::to_string(value)); }

// A deciphered secret: wiped when it goes.
struct Secret {
  std::string text;
  Secret() = default;
  Secret(const Secret&) = delete;
  Secret& operator=(const Secret&) = delete;
  ~Secret() { Wipe(); }
  void Wipe() {
    if (!text.empty()) OPENSSL_cleanse(text.data(), text.size());
    text.clear();
  }
};

// The signing-key password of the run settings, deciphered with the settings
// key under the settings' date; the deployment's default when that gives
// nothing.
void DecipherSignPwd(const app_run_setting_s* config, std::string* out) {
  if (config && config->sign_key_file_pwd && config->sign_key_file_pwd[0]) {
    char key[GFX_CIPHER_BASE_KEY_MAX + 1] = {};
    GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
    int length = 0;
    const SYSTEMTIME& d = config->mod_date;
    char* plain =
        GfxCipherDecrypt2A(config->sign_key_file_pwd, key, &length, d.wYear, d.wMonth, d.wDay, 0, 0, 0, 0, 0, 0, FALSE);
    OPENSSL_cleanse(key, sizeof key);
    if (plain) {
      out->assign(plain, static_cast<size_t>(length > 0 ? length : 0));
      OPENSSL_cleanse(plain, std::strlen(plain));
      std::free(plain);
    }
  }
  if (out->empty())
    if (const char* fallback = std::getenv(kDefaultSignPwdEnv)) out->assign(fallback);
}

DWORD NowMs() {
  using namespace std::chrono;
  return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// What one transfer's progress callback needs.
struct upload_progress_s {
  DWORD lastSample = 0;
  CURL* curl = nullptr;
  CPlugInAddDlg* dlg = nullptr;
  bool aborted = false;  // the callback stopped the transfer
};

int XferInfo(void* context, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow) {
  return CPlugInAddDlg::callback_curl_xferinfo(context, dlTotal, dlNow, ulTotal, ulNow);
}

}  // namespace

// ---- the state of the upload

// The hidden window through which the worker reaches the UI thread.
class CUploadRelayWnd : public CWnd {
 public:
  explicit CUploadRelayWnd(CPlugInAddDlg* dlg) : m_pDlg(dlg) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CPlugInAddDlg* m_pDlg;
};

struct CPlugInAddDlg::upload_state_s {
  explicit upload_state_s(CPlugInAddDlg* dlg) : relay(dlg) {}
  CUploadRelayWnd relay;

  // Worker parameters, stored before the worker starts.
  u16string pkgFile, releaseNotes, releaseName;
  int pkgVersion = 0;
  int moduleCount = 0;
  bool zip = false;
  Secret signPwd;

  // Statistics of the run (written by the thread that runs it).
  DWORD minBuildMs = 0, maxBuildMs = 0, minSendMs = 0, maxSendMs = 0;
  int number = 0, total = 0, deployerIdx = 0;
  u16string deployerName;
  double fileMb = 0;
  double fraction = 0;

  // What the dialog shows; `pending*` handed over under the lock.
  std::mutex lock;
  u16string pendingText;
  int pendingStep = -1, pendingAll = -1;
  bool hasPending = false, pendingHasText = false, posted = false;
  u16string shownText;
  int shownStep = 0, shownAll = 0;

  // The loader that heard "1" without "0" yet.
  CPluginLoader* openBroadcast = nullptr;

  void ClearStatistics() {
    minBuildMs = maxBuildMs = minSendMs = maxSendMs = 0;
    number = total = deployerIdx = 0;
    deployerName.clear();
    fileMb = fraction = 0;
  }
};

void CPlugInAddDlg::upload_state_deleter_s::operator()(upload_state_s* state) const {
  if (!state) return;
  // The destructor has joined the worker; a run whose end message never got
  // through still owes the modules its "0".
  if (state->openBroadcast) state->openBroadcast->SendCmdMessageToAllModule(VEXA_MNGR_CMD_UPLOAD_STATE, 0, 0, nullptr);
  if (state->relay.GetSafeHwnd()) state->relay.DestroyWindow();
  delete state;
}

CPlugInAddDlg::upload_state_s& CPlugInAddDlg::UploadState() {
  if (!m_pUploadState) m_pUploadState.reset(new upload_state_s(this));
  upload_state_s& s = *m_pUploadState;
  if (!s.relay.GetSafeHwnd() && platform::ui::IsUiThread())
    s.relay.CreateEx(0, AfxRegisterWndClass(0), u"upload relay", WS_POPUP, 0, 0, 0, 0, nullptr, 0);
  return s;
}

namespace {

// Shows the state on the dialog's controls (UI thread).
void ApplyShown(CPlugInAddDlg* dlg, const u16string* text, int step, int all) {
  if (!dlg->GetSafeHwnd()) return;
  if (text && ::GetDlgItem(dlg->GetSafeHwnd(), IDC_ADD_STATUS)) dlg->SetDlgItemText(IDC_ADD_STATUS, text->c_str());
  if (step >= 0) dlg->SendDlgItemMessage(IDC_ADD_PROGRESS_STEP, PBM_SETPOS, static_cast<WPARAM>(step));
  if (all >= 0) dlg->SendDlgItemMessage(IDC_ADD_PROGRESS_ALL, PBM_SETPOS, static_cast<WPARAM>(all));
}

}  // namespace

LRESULT CUploadRelayWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!m_pDlg->m_pUploadState) return CWnd::WindowProc(message, wParam, lParam);
  auto& s = *m_pDlg->m_pUploadState;
  switch (message) {
    case kRelayProgress: {
      u16string text;
      int step = -1, all = -1;
      bool hasText = false;
      {
        std::lock_guard<std::mutex> hold(s.lock);
        s.posted = false;
        if (!s.hasPending) return 0;
        text = s.pendingText;
        hasText = s.pendingHasText;
        s.pendingHasText = false;
        step = s.pendingStep;
        all = s.pendingAll;
        s.hasPending = false;
        s.pendingStep = s.pendingAll = -1;
        if (hasText) s.shownText = text;
        if (step >= 0) s.shownStep = step;
        if (all >= 0) s.shownAll = all;
      }
      ApplyShown(m_pDlg, hasText ? &text : nullptr, step, all);
      return 0;
    }
    case kRelayBroadcast:
      if (m_pDlg->m_pLoader)
        m_pDlg->m_pLoader->SendCmdMessageToAllModule(VEXA_MNGR_CMD_UPLOAD_STATE, wParam, 0, nullptr);
      s.openBroadcast = wParam ? m_pDlg->m_pLoader : nullptr;
      return 0;
    case kRelayEnded:
      m_pDlg->SetFtpFileUploadThreadEnded();
      return 0;
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}

namespace {

// Hands the newest status to the UI thread: at once on it, else posted.
// A negative bar position leaves that bar; without a text the label stays.
void ShowProgress(CPlugInAddDlg* dlg, const u16string* text, int step, int all) {
  CPlugInAddDlg::upload_state_s& s = *dlg->m_pUploadState;
  if (platform::ui::IsUiThread()) {
    {
      std::lock_guard<std::mutex> hold(s.lock);
      if (text) s.shownText = *text;
      if (step >= 0) s.shownStep = step;
      if (all >= 0) s.shownAll = all;
    }
    ApplyShown(dlg, text, step, all);
    return;
  }
  bool post = false;
  {
    std::lock_guard<std::mutex> hold(s.lock);
    if (text) {
      s.pendingText = *text;
      s.pendingHasText = true;
    }
    if (step >= 0) s.pendingStep = step;
    if (all >= 0) s.pendingAll = all;
    s.hasPending = true;
    post = !s.posted;
    s.posted = true;
  }
  if (post) ::PostMessage(s.relay.GetSafeHwnd(), kRelayProgress, 0, 0);
}

void ShowProgress(CPlugInAddDlg* dlg, const u16string& text, int step, int all) { ShowProgress(dlg, &text, step, all); }

void Broadcast(CPlugInAddDlg* dlg, int state) {
  CPlugInAddDlg::upload_state_s& s = *dlg->m_pUploadState;
  if (platform::ui::IsUiThread()) {
    if (dlg->m_pLoader) dlg->m_pLoader->SendCmdMessageToAllModule(VEXA_MNGR_CMD_UPLOAD_STATE, state, 0, nullptr);
    s.openBroadcast = state ? dlg->m_pLoader : nullptr;
  } else {
    ::PostMessage(s.relay.GetSafeHwnd(), kRelayBroadcast, static_cast<WPARAM>(state), 0);
  }
}

// Text of a control, or the fallback when the dialog has no such control.
u16string CtrlText(CPlugInAddDlg* dlg, UINT id, const u16string& fallback, size_t limit) {
  u16string text = fallback;
  if (dlg->GetSafeHwnd() && ::GetDlgItem(dlg->GetSafeHwnd(), id)) text = dlg->GetDlgItemText(id);
  if (text.size() > limit) text.resize(limit);
  return text;
}

int CtrlNumber(CPlugInAddDlg* dlg, UINT id, int fallback) {
  if (dlg->GetSafeHwnd() && ::GetDlgItem(dlg->GetSafeHwnd(), id)) {
    const u16string t = Trim(dlg->GetDlgItemText(id));
    return static_cast<int>(std::strtol(Utf8(t).c_str(), nullptr, 10));
  }
  return fallback;
}

void CopyText(TCHAR* out, size_t capacity, const u16string& text) {
  const size_t n = std::min(text.size(), capacity - 1);
  std::memcpy(out, text.data(), n * sizeof(TCHAR));
  out[n] = 0;
}

bool MayRelease(const login_info_s* user) { return user && user->user_idx != 0 && user->level > 89; }

}  // namespace

// ---- question and counts

int CPlugInAddDlg::CheckFtpFileUploadCnt(char* randomHex, const SYSTEMTIME* now, TCHAR* question, int* pkgVersion,
                                         TCHAR* releaseName) {
  // A random hexadecimal text that nothing reads, kept for the callers' shape.
  if (randomHex) {
    const unsigned seed = now ? (now->wMilliseconds + now->wSecond * 1000u + now->wMinute * 60000u) : NowMs();
    std::snprintf(randomHex, 9, "%08X", seed * 2654435761u);
  }
  const u16string pkgFile = CtrlText(this, IDC_ADD_PKG_FILE, m_szPkgFilePath, 259);
  CopyText(m_szPkgFilePath, 260, pkgFile);

  // 1. The package code.
  const u16string configPkgName = m_pConfig ? Text(m_pConfig->app_pkg_name) : u16string();
  u16string code = Trim(CtrlText(this, IDC_ADD_PKG_CODE, m_szPkgCode, 49));
  if (m_bPkgCodeSync || code.empty()) code = configPkgName;
  CopyText(m_szPkgCode, 50, code);

  // 2. The package version.
  int version =
      m_bPkgCodeSync ? (m_pConfig ? m_pConfig->last_version : 0) : CtrlNumber(this, IDC_ADD_PKG_VERSION, m_nPkgVersion);
  if (!m_bPkgCodeSync) m_nPkgVersion = version;
  if (pkgVersion) *pkgVersion = version;

  // 3. Release name and minimum version.
  if (releaseName) CopyText(releaseName, 15, ReleaseNameOf(m_nPkgType));
  m_nMinVersion = CtrlNumber(this, IDC_ADD_MIN_VERSION, m_nMinVersion);

  // 4. The question.
  const int serverVersion = m_pConfig ? m_pConfig->server_version : 0;
  u16string text =
      Fmt(u"플러그인을 서버에 업로드 할까요?\n업로드 하시면 다른 사용자들이 업데이트 받을수 있습니다.\n-------------\n"
          u"패키지명 : %s (%s)\n패키지파일 : %s\n-------------\n서버상 버전 : %d\n신규 로컬버전 : %d\n"
          u"업데이트 제한버전 : %d 이상(0은 전체허용)\n--------(모듈 리스트)--------",
          code.c_str(), configPkgName.c_str(), pkgFile.c_str(), serverVersion, version, m_nMinVersion);

  // 5. The modules to release: used rows whose file is found.
  const u16string program = WithSep(m_szProgramFolder);
  int count = 0;
  auto walk = [&](auto&& self, CXTPReportRecords* records) -> void {
    if (!records) return;
    for (int i = 0; i < records->GetCount(); ++i) {
      CXTPReportRecord* record = records->GetAt(i);
      auto* row = dynamic_cast<CMyReportRecordBase*>(record);
      if (row && row->GetCheckValue(3)) {
        const u16string path = Trim(u16string(row->GetTextValue(24).GetString()));
        if (!path.empty()) {
          const u16string inPlugIn = program + u"PlugIn\\" + SplitPath(path).name;
          bool found = FileExists(inPlugIn), byPath = false;
          if (!found) found = byPath = FileExists(AbsoluteAgainst(path, program + u"res"));
          if (found) {
            ++count;
            if (count <= 4) text += Fmt(byPath ? u"\n%d - %s" : u"\n%d * %s", count, row->GetTextValue(18).GetString());
          }
        }
      }
      if (record && record->HasChildren()) self(self, record->GetChilds());
    }
  };
  walk(walk, m_wndMenuReport.GetRecords());
  if (question) CopyText(question, 4096, text);
  return count;
}

// ---- progress

int CPlugInAddDlg::callback_curl_xferinfo(void* context, long long, long long downloaded, long long uploadTotal,
                                          long long uploaded) {
  auto* p = static_cast<upload_progress_s*>(context);
  if (!p || !p->dlg) return 0;
  // A stop request or a reply past the limit ends the transfer.
  if (p->dlg->m_bUploadStop || downloaded > kv_authoring::kUploadReplyLimit) {
    p->aborted = true;
    return 1;
  }
  if (uploadTotal > 0 && uploaded > 0) {
    upload_state_s& s = *p->dlg->m_pUploadState;
    s.fraction = static_cast<double>(uploaded) / static_cast<double>(uploadTotal);
    const DWORD now = NowMs();
    if (uploaded >= uploadTotal || now - p->lastSample >= kProgressIntervalMs) {
      p->lastSample = now;
      p->dlg->RefreshUploadProgressStatus(static_cast<double>(uploaded) / kMb);
    }
  }
  return 0;
}

void CPlugInAddDlg::RefreshUploadProgressStatus(double sentMb) {
  upload_state_s& s = UploadState();
  const int bar = static_cast<int>(s.fraction * 60 + 40);
  ShowProgress(this,
               Fmt(u"업로드(%.1fMB/%.1fMB/P:%.1f%%): %d/%d (%d/%s)", sentMb, s.fileMb, s.fraction * 100, s.number,
                   s.total, s.deployerIdx, s.deployerName.c_str()),
               bar, -1);
}

CString CPlugInAddDlg::GetUploadStatusText() const {
  if (!m_pUploadState) return CString();
  std::lock_guard<std::mutex> hold(m_pUploadState->lock);
  return CString(m_pUploadState->shownText.c_str());
}

int CPlugInAddDlg::GetUploadProgressPos(UINT barId) const {
  if (!m_pUploadState) return 0;
  std::lock_guard<std::mutex> hold(m_pUploadState->lock);
  return barId == IDC_ADD_PROGRESS_ALL ? m_pUploadState->shownAll : m_pUploadState->shownStep;
}

// ---- one form upload

int CPlugInAddDlg::UploadFileByHttp(const char* url, LPCTSTR filePath, int deployerIdx, int group, int pkgVersion,
                                    LPCTSTR releaseName, LPCTSTR releaseNotes, int* outGroup, int* outIndex) {
  if (!m_pConfig || !m_pUser || !url || !filePath) return 449;
  UploadState();  // the progress callback's statistics and hand-over
  CURL* curl = curl_easy_init();
  if (!curl) return 449;
  upload_progress_s progress;
  progress.lastSample = NowMs();
  progress.curl = curl;
  progress.dlg = this;

  const app_run_setting_s& c = *m_pConfig;
  const bool expert = deployerIdx >= 0;
  const std::string version2 = Utf8(c.app_version), title = Utf8(c.app_title);
  curl_mime* mime = curl_mime_init(curl);
  GfxHttpFillLoginDataMimePtr(mime, m_pUser, 0, -1, 0, -1, -1, -1, -1, -1);
  AddText(mime, "rsp", "xml");
  AddText(mime, "opcmd", Utf8(releaseName));
  AddText(mime, "key", Utf8(c.biz_key));
  AddNumber(mime, "v", pkgVersion);
  AddText(mime, "v2", version2);
  AddText(mime, "pkg_name", title);
  AddNumber(mime, "gdp", expert ? deployerIdx : c.g_deployer_idx);
  AddNumber(mime, "deployer", expert ? deployerIdx : c.distributor_idx);
  AddText(mime, "dllid", expert ? Utf8(c.app_pkg_name) : Utf8(m_szPkgCode));
  AddNumber(mime, "dllver", pkgVersion);
  AddText(mime, "dllver2", version2);
  AddText(mime, "build_num", std::string(c.build_text, strnlen(c.build_text, sizeof c.build_text)));
  AddNumber(mime, "minver", m_nMinVersion);
  AddNumber(mime, "auto_login_flag", m_bAutoLoginReset ? m_nAutoLoginResetDate : 0);
  AddText(mime, "tit", title);
  AddText(mime, "cts", Utf8(releaseNotes));
  AddText(mime, "b2b", Utf8(c.b2b_mode));
  AddNumber(mime, "beta", m_bBetaRelease ? 1 : 0);
  AddNumber(mime, "unzip", 1);
  AddNumber(mime, "grp", group);
  AddNumber(mime, "mode", 100);
  AddNumber(mime, "apptype", m_nPkgType);
  AddText(mime, "app", Utf8(c.app_pkg_name));
  AddText(mime, "c_code", "exe");
  AddText(mime, "dir", Utf8(c.ftp_release_dir));
  const split_path_s file = SplitPath(filePath);
  AddText(mime, "ofile", Utf8(file.name));
  AddText(mime, "install_dir", "${EXE}");
  curl_mimepart* part = curl_mime_addpart(mime);
  curl_mime_name(part, "upfile");
  curl_mime_filedata(part, platform::NativePath(filePath).c_str());
  curl_mime_filename(part, Utf8(file.name).c_str());
  const u16string image = Text(m_szUploadImgPath);
  if (FileExists(image)) {
    curl_mimepart* img = curl_mime_addpart(mime);
    curl_mime_name(img, "imgfile");
    curl_mime_filedata(img, platform::NativePath(image).c_str());
    curl_mime_filename(img, Utf8(SplitPath(image).name).c_str());
  }

  char* body = nullptr;
  size_t length = 0;
  int status = 0;
  GfxHttpPostMimeDataUsingCurl2(url, curl, mime, TRUE, &body, &length, &status, c.http_c_api_key, c.http_c_api_uid,
                                c.http_c_api_uidx, c.http_c_api_token, kUploadTimeoutMs, nullptr, nullptr,
                                kFormUserAgent, &XferInfo, &progress);
  curl_easy_cleanup(curl);
  int result;
  if (progress.aborted) {
    // A cut reply is no answer, whatever its first bytes said.
    result = 449;
  } else {
    const kv_authoring::upload_reply_s reply = kv_authoring::ParseUploadReply(body, length);
    result = kv_authoring::UploadResultOf(reply, length > 0, status);
    if (reply.hasGrp && outGroup) *outGroup = reply.grp;
    if (reply.hasIdx && outIndex) *outIndex = reply.idx;
  }
  std::free(body);
  return result;
}

// ---- one run

int CPlugInAddDlg::DoFtpFileUpload(BOOL showResult, int, char*, LPCTSTR pkgFile, BOOL perDeployer, int pkgVersion,
                                   LPCTSTR releaseName, int, LPCTSTR releaseNotes, std::map<int, CString>*,
                                   std::map<int, CString>* deployers, std::map<int, CString>* titles, int* outError,
                                   int* outSuccess) {
  upload_state_s& s = UploadState();
  char url[1024] = {};
  if (m_pConfig)
    StrMakeScriptApiUrl(url, m_pConfig->web_api_url, u"file/upload_dist_ex", m_pConfig->server_script_type, nullptr,
                        nullptr, nullptr);
  s.ClearStatistics();
  Broadcast(this, 1);

  int error = 0, success = 0, failures = 0;
  const u16string package = Text(pkgFile);
  if (FileExists(package) && m_pConfig) {
    static std::once_flag curlInit;
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    const app_run_setting_s& c = *m_pConfig;
    if (perDeployer && deployers) {
      TCHAR tempPath[MAX_PATH] = {};
      ::GetTempPathW(MAX_PATH, tempPath);
      const u16string temp = WithSep(tempPath) + Fmt(u"tarvelpkg_%d\\", c.stock_agency);
      GfxCreateDirs(temp.c_str(), FALSE, 0);
      const u16string program = WithSep(m_szProgramFolder);
      u16string makensis = program + u"nsis\\makensis.exe";
      const u16string signFolder = program + u"signtool\\";
      u16string signtool = program + u"signtool.exe";
      if (!FileExists(signtool)) signtool = signFolder + u"signtool.exe";
      // Here the Windows tools are Debian's makensis and osslsigncode.
      if (!FileExists(makensis)) makensis = GfxFindSetupToolOnPath("makensis");
      if (!FileExists(signtool)) signtool = GfxFindSetupToolOnPath("osslsigncode");
      const u16string signKey =
          c.sign_key_name && c.sign_key_name[0] ? AbsoluteAgainst(c.sign_key_name, signFolder) : u16string();
      const split_path_s split = SplitPath(package);
      const u16string exeName = split.title + u".exe", setupName = split.title + u"Setup.exe";
      const u16string signPwd = platform::AnsiToWide(s.signPwd.text);
      s.total = static_cast<int>(deployers->size());
      int counter = 0, group = 0, lastBuild = -1, lastUpload = -1;
      for (const auto& [idx, name] : *deployers) {
        if (m_bUploadStop) break;
        ++s.number;
        s.deployerIdx = idx;
        s.deployerName = name.GetString();
        const double percent = s.total ? s.number * 100.0 / s.total : 0;
        ShowProgress(
            this,
            Fmt(u"생성[%d/E:%d/T:%.1fm/%.1fm]: (%.1f%%(%d/%d) (%d/%s)", lastBuild, lastUpload, s.maxBuildMs / 60000.0,
                s.maxSendMs / 60000.0, percent, s.number, s.total, idx, name.GetString()),
            0, -1);
        const u16string deployerTitle = titles && titles->count(idx) ? u16string((*titles)[idx].GetString()) : u"";
        TCHAR errorText[SETUP_PKG_ERROR_TEXT_MAX] = {};
        TCHAR built[MAX_PATH] = {};
        const DWORD buildStart = NowMs();
        lastBuild = GfxMakeSetupPkgFile(
            makensis.c_str(), package.c_str(), counter, temp.c_str(), nullptr, split.title.c_str(), c.app_title,
            c.install_dir, FALSE, errorText, idx, name.GetString(), nullptr, idx, name.GetString(),
            deployerTitle.empty() ? nullptr : deployerTitle.c_str(), c.sid, c.com_name, c.app_server, c.biz_key,
            c.app_version, exeName.c_str(), FALSE, c.app_title, exeName.c_str(), exeName.c_str(), FALSE,
            setupName.c_str(), u"", nullptr, signtool.c_str(), signKey.c_str(), signPwd.c_str(), split.folder.c_str(),
            built, &counter, nullptr, nullptr);
        const DWORD buildMs = NowMs() - buildStart;
        if (!s.minBuildMs || buildMs < s.minBuildMs) s.minBuildMs = buildMs;
        if (buildMs > s.maxBuildMs) s.maxBuildMs = buildMs;
        ShowProgress(this, nullptr, 20, -1);
        u16string builtPath(built);
        for (char16_t& ch : builtPath)
          if (ch == u'/') ch = u'\\';
        if (lastBuild == SETUP_PKG_OK && FileExists(builtPath) && !m_bUploadStop) {
          std::error_code ec;
          const auto bytes = std::filesystem::file_size(platform::NativePath(builtPath), ec);
          s.fileMb = ec ? 0 : static_cast<double>(bytes) / kMb;
          s.fraction = 0;
          ShowProgress(this,
                       Fmt(u"업로드(%.1fMB/T:%.1fm): %d/%d (%d/%s)", s.fileMb, s.maxBuildMs / 60000.0, s.number,
                           s.total, idx, name.GetString()),
                       40, -1);
          const DWORD sendStart = NowMs();
          lastUpload = UploadFileByHttp(url, builtPath.c_str(), idx, group, pkgVersion, releaseName, releaseNotes,
                                        &group, nullptr);
          const DWORD sendMs = NowMs() - sendStart;
          if (!s.minSendMs || sendMs < s.minSendMs) s.minSendMs = sendMs;
          if (sendMs > s.maxSendMs) s.maxSendMs = sendMs;
          if (lastUpload == 0) {
            ++success;
          } else {
            ++failures;
            if (!error) error = lastUpload;
          }
        }
        ShowProgress(this,
                     Fmt(u"완료[%d/%d] %.1f%%(%d/%d) T:%.1fm/%.1fm (%d/%s)", lastBuild, lastUpload, percent, s.number,
                         s.total, s.maxBuildMs / 60000.0, s.maxSendMs / 60000.0, idx, name.GetString()),
                     100, static_cast<int>(percent));
      }
    } else {
      std::error_code ec;
      const auto bytes = std::filesystem::file_size(platform::NativePath(package), ec);
      s.fileMb = ec ? 0 : static_cast<double>(bytes) / kMb;
      s.number = s.total = 1;
      const DWORD sendStart = NowMs();
      const int result =
          UploadFileByHttp(url, package.c_str(), -1, 0, pkgVersion, releaseName, releaseNotes, nullptr, nullptr);
      s.minSendMs = s.maxSendMs = NowMs() - sendStart;
      if (result == 0) {
        ++success;
      } else {
        ++failures;
        error = result;
      }
    }
  }

  Broadcast(this, 0);
  if (showResult) {
    const u16string text = (success < 1 || error)
                               ? Fmt(u"FAILED (ERR : %d / Count:%d / Success:%d)", error, failures, success)
                               : Fmt(u"SUCCESS (%d 개)", success);
    ShowMessage(text.c_str(), nullptr, (success < 1 || error) ? MB_ICONERROR : MB_ICONINFORMATION);
  }
  if (outError) *outError = error;
  if (outSuccess) *outSuccess = success;
  return success;
}

// ---- the buttons

void CPlugInAddDlg::OnBnClickedFtpFileUpload() {
  if (!MayRelease(m_pUser)) {
    ShowMessage(u"권한이 없습니다", nullptr, MB_ICONERROR);
    return;
  }
  const u16string notes = CtrlText(this, IDC_ADD_RELEASE_NOTES, m_strReleaseNotes.GetString(), 197);
  TCHAR question[4096] = {};
  TCHAR releaseName[15] = {};
  char randomHex[16] = {};
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  int version = 0;
  const int count = CheckFtpFileUploadCnt(randomHex, &now, question, &version, releaseName);
  if (count == 0) return;
  const int serverVersion = m_pConfig ? m_pConfig->server_version : 0;
  if (serverVersion >= version) {
    const u16string text =
        Fmt(u"이미 서버에 최신파일이 업로드 되어 있습니다.\n------------\n패키지명 : %s\n현재 버전 : %d (--> %d)\n서버 "
            u"버전 : "
            u"%d\n------------\n\n버전을 %d 이상으로 수정하고 다시 시도해 주세요",
            m_szPkgCode, version, serverVersion + 1, serverVersion, serverVersion + 1);
    ShowMessage(text.c_str(), nullptr, MB_ICONERROR);
    return;
  }
  u16string text = question;
  text += count < 5 ? Fmt(u"\n\n총 %d 개를 업로드(릴리즈) 할까요?", count)
                    : Fmt(u"\n-------(+%d)---------\n\n%d 개를 업로드 할까요?", count - 4, count);
  if (ShowMessage(text.c_str(), nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  UploadState().ClearStatistics();
  int error = 0, success = 0;
  const int result = DoFtpFileUpload(FALSE, 0, nullptr, m_szPkgFilePath, FALSE, version, releaseName, count,
                                     notes.c_str(), nullptr, nullptr, nullptr, &error, &success);
  if (result < 1 || error)
    ShowMessage(Fmt(u"FAILED (ERR : %d)", error).c_str(), nullptr, MB_ICONERROR);
  else
    ShowMessage(Fmt(u"SUCCESS (%d 개)", result).c_str(), nullptr, MB_ICONINFORMATION);
}

void CPlugInAddDlg::OnBnClickedFtpFileUploadAll() {
  if (!MayRelease(m_pUser)) {
    ShowMessage(u"권한이 없습니다", nullptr, MB_ICONERROR);
    return;
  }
  if (m_bUploadRunning) {
    StopFtpFileUploadThread(TRUE);
    return;
  }
  upload_state_s& s = UploadState();
  s.releaseNotes = CtrlText(this, IDC_ADD_RELEASE_NOTES, m_strReleaseNotes.GetString(), 498);
  s.pkgFile = CtrlText(this, IDC_ADD_PKG_FILE, m_szPkgFilePath, 259);
  m_pDeployerMap->clear();
  m_pTitleMap->clear();
  s.signPwd.Wipe();
  DecipherSignPwd(m_pConfig, &s.signPwd.text);

  TCHAR question[4096] = {};
  TCHAR releaseName[15] = {};
  char randomHex[16] = {};
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  int version = 0;
  s.moduleCount = CheckFtpFileUploadCnt(randomHex, &now, question, &version, releaseName);
  s.pkgVersion = version;
  s.releaseName = releaseName;
  if (s.moduleCount > 0 && m_pConfig && m_pUser) {
    user_name_map_t deployers, titles;
    GfxVexaAppDeployerAndExpertsList(m_pConfig, m_pUser, nullptr, &deployers, &titles, nullptr, nullptr);
    for (const auto& [idx, name] : deployers) (*m_pDeployerMap)[static_cast<int>(idx)] = CString(name ? name : u"");
    for (const auto& [idx, title] : titles) (*m_pTitleMap)[static_cast<int>(idx)] = CString(title ? title : u"");
    GfxFreeStringMapList(reinterpret_cast<std::map<DWORD, TCHAR*>*>(&deployers));
    GfxFreeStringMapList(reinterpret_cast<std::map<DWORD, TCHAR*>*>(&titles));
    // No package for user index 0: only a fetched deployer gets one.
  }
  const int serverVersion = m_pConfig ? m_pConfig->server_version : 0;
  const int deployerCount = static_cast<int>(m_pDeployerMap->size());
  if (deployerCount > 0 && serverVersion < version) {
    u16string text = question;
    text += s.moduleCount < 5 ? Fmt(u"\n\n총 %d 명의 전문가 패키지를 업로드(릴리즈) 할까요?", deployerCount)
                              : Fmt(u"\n-------(+%d)---------\n\n%d 명의 전문가 패키지를 업로드 할까요?",
                                    s.moduleCount - 4, deployerCount);
    if (ShowMessage(text.c_str(), nullptr, MB_YESNO | MB_ICONQUESTION) == IDYES) {
      s.zip = EqualNoCase(SplitPath(s.pkgFile).ext, ".zip");
      StartFtpFileUploadThread(FALSE);
    } else {
      s.signPwd.Wipe();
    }
    return;
  }
  s.signPwd.Wipe();
  {
    const u16string text = Fmt(
        u"전문가(%d)가 없거나, 이미 서버에 최신파일이 업로드 되어 있습니다.\n------------\n패키지명 : %s\n현재 버전 : "
        u"%d (--> %d)\n서버 버전 : %d\n------------\n\n버전을 %d 이상으로 수정하고 다시 시도해 주세요",
        deployerCount, m_szPkgCode, version, serverVersion + 1, serverVersion, serverVersion + 1);
    ShowMessage(text.c_str(), nullptr, MB_ICONERROR);
  }
}

// ---- the worker

BOOL CPlugInAddDlg::StartFtpFileUploadThread(BOOL ask) {
  if (m_bUploadRunning) {
    StopFtpFileUploadThread(TRUE);
    return FALSE;
  }
  if (ask && ShowMessage(u"Start Upload files?", nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES) return FALSE;
  UploadState();
  if (m_uploadThread.joinable()) m_uploadThread.join();
  m_bUploadStop = false;
  m_bUploadRunning = true;
  m_nUploadError = 0;
  m_nUploadSuccess = 0;
  m_uploadThread = std::thread([this] { DoFtpFileUpload_Proc(this); });
  return TRUE;
}

DWORD CPlugInAddDlg::DoFtpFileUpload_Proc(LPVOID param) {
  auto* dlg = static_cast<CPlugInAddDlg*>(param);
  upload_state_s& s = *dlg->m_pUploadState;
  int error = 0, success = 0;
  dlg->DoFtpFileUpload(FALSE, 0, nullptr, s.pkgFile.c_str(), s.zip ? TRUE : FALSE, s.pkgVersion, s.releaseName.c_str(),
                       s.moduleCount, s.releaseNotes.c_str(), nullptr, dlg->m_pDeployerMap, dlg->m_pTitleMap, &error,
                       &success);
  dlg->m_nUploadError = error;
  dlg->m_nUploadSuccess = success;
  s.signPwd.Wipe();
  dlg->SetFtpFileUploadThreadEnded();
  return 0xFFFFFFFF;
}

void CPlugInAddDlg::SetFtpFileUploadThreadEnded() {
  if (!platform::ui::IsUiThread()) {
    // The worker's last word: the UI thread forgets it.
    if (m_pUploadState) ::PostMessage(m_pUploadState->relay.GetSafeHwnd(), kRelayEnded, 0, 0);
    return;
  }
  if (m_uploadThread.joinable()) m_uploadThread.join();
  if (m_pDeployerMap) m_pDeployerMap->clear();
  if (m_pTitleMap) m_pTitleMap->clear();
  if (m_pUploadState) m_pUploadState->signPwd.Wipe();
  m_bUploadRunning = false;
  if (GetSafeHwnd()) SetTimer(1, 100);
}

BOOL CPlugInAddDlg::StopFtpFileUploadThread(BOOL ask) {
  if (!m_bUploadRunning) return TRUE;
  if (ask && ShowMessage(u"Stop Upload files?\n\nStop?", nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES) return FALSE;
  // The worker sees the flag between packages and in the transfer's progress
  // callback, which aborts the transfer; its end message then joins it.
  m_bUploadStop = true;
  return TRUE;
}

// ---- build request

int CPlugInAddDlg::RequestServerSrcBuild() {
  if (!m_pUser || !m_pConfig || m_pUser->level < 2) return 0;
  char url[1024] = {};
  StrMakeScriptApiUrl(url, m_pConfig->web_api_url, u"prj/build_ex", m_pConfig->server_script_type, nullptr, nullptr,
                      nullptr);
  curl_httppost* first = nullptr;
  curl_httppost* last = nullptr;
  GfxHttpFillLoginData(&first, &last, m_pUser, 0, -1, 0, -1, -1, -1, -1, -1);
  const std::string project = std::to_string(m_pConfig->project_idx);
  auto add = [&](const char* name, const char* value) {
    curl_formadd(&first, &last, CURLFORM_COPYNAME, name, CURLFORM_COPYCONTENTS, value, CURLFORM_END);
  };
  add("op", "1");
  add("prj2", project.c_str());
  add("rsp", "xml");
  add("m", "DU-RuzuvEvir");
  add("sln", "PlugIn\\AllPlugIns.sln");
  add("tg", "Unicode Release|Win32");
  add("tit", "DU-RuzuvEvir");
  char* body = nullptr;
  size_t length = 0;
  int status = 0;
  const app_run_setting_s& c = *m_pConfig;
  GfxHttpPostDataUsingCurl9(url, first, TRUE, &body, &length, &status, c.http_c_api_key, c.http_c_api_uid,
                            c.http_c_api_uidx, c.http_c_api_token, kBuildRequestTimeoutMs, nullptr, nullptr,
                            kFormUserAgent);
  int result = 0;
  if (body) {
    const u16string reply = StrIsUTF8TextDetected(body) ? platform::Utf8ToWide(std::string_view(body, length))
                                                        : platform::AnsiToWide(std::string_view(body, length));
    int err = 0;
    result = GfxParseSimpleErrorAndResult(reply.c_str(), nullptr, nullptr, nullptr, nullptr, &err, nullptr, 0);
  }
  std::free(body);
  return result;
}

void CPlugInAddDlg::OnBnClickedRequestSrcBuild() {
  if (ShowMessage(u"Do you want to Request Source Build?\nBuilt binaries will be sent to you via email", nullptr,
                  MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  if (RequestServerSrcBuild() == 1)
    ShowMessage(u"SUCCESS", nullptr, MB_ICONINFORMATION);
  else
    ShowMessage(u"FAILED", nullptr, MB_ICONERROR);
}

// FTP client of the package servers over libcurl.
#include "ftp_client.h"

#include <openssl/crypto.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "file_checks.h"
#include "http_transport.h"
#include "platform/base/codepage.h"
#include "platform/base/debug_output.h"
#include "platform/fs/path.h"
#include "text_cipher.h"

namespace {

constexpr size_t kPathBytes = 299;       // server address and path of one command
constexpr size_t kLoginUrlBytes = 99;    // the login check's URL
constexpr size_t kUploadPieceBytes = 259;  // folder, names and commands of an upload
constexpr size_t kSchemeBytes = 19;
constexpr long kConnectMs = 30000;
constexpr long kReplySeconds = 60;
constexpr long kStallSeconds = 60;
constexpr curl_off_t kListContentLimit = 50;  // listing: files above this size are skipped
constexpr long kUploadBufferBytes = 512 * 1024;

// -1: not decided yet (the environment decides at first use).
std::atomic<int> g_tlsRequired{-1};

bool TlsRequired() {
  int v = g_tlsRequired.load();
  if (v < 0) {
    const char* env = std::getenv("KORVATH_FTP_REQUIRE_TLS");
    v = (env && std::strcmp(env, "1") == 0) ? 1 : 0;
    int expected = -1;
    g_tlsRequired.compare_exchange_strong(expected, v);
    v = g_tlsRequired.load();
  }
  return v == 1;
}

std::string Text(const char* s) { return s ? std::string(s) : std::string(); }

std::string Cut(std::string s, size_t limit) {
  if (s.size() > limit) s.resize(limit);
  return s;
}

// A CR or LF inside a text that reaches the control connection would end the
// command there and start another one.
bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }
bool HasLineBreak(const char* s) { return s && HasLineBreak(std::string_view(s)); }
bool HasLineBreakW(const TCHAR* s) {
  if (!s) return false;
  for (; *s; ++s)
    if (*s == u'\r' || *s == u'\n') return true;
  return false;
}

std::string WithScheme(std::string address) {
  if (address.find("://") == std::string::npos) address = "ftp://" + address;
  return address;
}

curl_slist* Append(curl_slist* list, const std::string& line) {
  curl_slist* grown = curl_slist_append(list, line.c_str());
  return grown ? grown : list;
}

// Options every FTP handle gets: protocols, TLS when offered (or required),
// verification as the HTTP client's, time-outs, no signals.
void ApplyTransport(CURL* c) {
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp,ftps");
  curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(TlsRequired() ? CURLUSESSL_ALL : CURLUSESSL_TRY));
  kv_http::ApplyTls(c);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, kConnectMs);
  curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, kReplySeconds);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_FTP_USE_EPSV, 1L);
  // Every call logs in on a connection of its own: a connection kept on the
  // handle would carry the folder a quoted CWD left it in into the next
  // command, and a session verified under other TLS settings.
  curl_easy_setopt(c, CURLOPT_FRESH_CONNECT, 1L);
  curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
}

void SetLogin(CURL* c, int port, const char* user, const char* password) {
  curl_easy_setopt(c, CURLOPT_USERNAME, user ? user : "");
  curl_easy_setopt(c, CURLOPT_PASSWORD, password ? password : "");
  curl_easy_setopt(c, CURLOPT_PORT, static_cast<long>(port > 0 ? port : 0));
}

// ---- Listing by wildcard

long ListEntry(const void* info, void*, int remains) {
  const auto* f = static_cast<const curl_fileinfo*>(info);
  char line[160];
  const unsigned long size = (f->flags & CURLFINFOFLAG_KNOWN_SIZE) ? static_cast<unsigned long>(f->size) : 0;
  int n = std::snprintf(line, sizeof line, "%3d %40s %10luB ", remains, f->filename ? f->filename : "", size);
  if (n < 0) n = 0;
  const size_t at = static_cast<size_t>(n) < sizeof line ? static_cast<size_t>(n) : sizeof line - 1;
  long verdict = CURL_CHUNK_BGN_FUNC_OK;
  const char* tail = "OTHER\n";
  std::string text(line, at);
  if (f->filetype == CURLFILETYPE_FILE) {
    text += "FILE ";
    if ((f->flags & CURLFINFOFLAG_KNOWN_SIZE) && f->size > kListContentLimit) {
      text += "SKIPPED\n";
      verdict = CURL_CHUNK_BGN_FUNC_SKIP;
    } else {
      text += "\n";
    }
    tail = nullptr;
  } else if (f->filetype == CURLFILETYPE_DIRECTORY) {
    tail = " DIR\n";
    verdict = CURL_CHUNK_BGN_FUNC_SKIP;
  } else {
    verdict = CURL_CHUNK_BGN_FUNC_SKIP;
  }
  if (tail) text += tail;
  OutputDebugStringA(text.c_str());
  return verdict;
}

long ListEntryEnd(void*) { return CURL_CHUNK_END_FUNC_OK; }

std::string PackageName(int product, int entry, const char* ext) {
  return "lec_" + std::to_string(static_cast<unsigned long>(static_cast<unsigned int>(product))) + "_" +
         std::to_string(static_cast<unsigned long>(static_cast<unsigned int>(entry))) + ext;
}

int RunSimpleCmd(CURL* curl, BYTE kind, BYTE noBody, const char* pathIn, const char* serverIn,
                 std::vector<edm_mov_info_s*>* packages, int port, const char* user, const char* password,
                 char** outReply, size_t* outLength, const char* userAgent) {
  if (outReply) *outReply = nullptr;
  if (outLength) *outLength = 0;
  if (!curl) return CURLE_FAILED_INIT;
  if (HasLineBreak(pathIn) || HasLineBreak(serverIn) || HasLineBreak(user) || HasLineBreak(password) ||
      HasLineBreak(userAgent))
    return CURLE_BAD_FUNCTION_ARGUMENT;
  const std::string server = Cut(Text(serverIn), kPathBytes);
  const std::string path = Cut(Text(pathIn), kPathBytes);

  curl_slist* quote = nullptr;
  curl_slist* postQuote = nullptr;
  std::string url = server;
  std::string removed;  // kind 5: the folder's last component
  switch (kind) {
    case GFX_FTP_CMD_LIST: {
      url = server;
      if (!path.empty()) url += path;
      url += (!url.empty() && url.back() == '/') ? "*" : "/*";
      break;
    }
    case GFX_FTP_CMD_LOGIN:
      quote = Append(quote, "CWD /");
      break;
    case GFX_FTP_CMD_MKD:
      quote = Append(quote, "MKD " + path);
      break;
    case GFX_FTP_CMD_RMD: {
      std::string folder = path;
      while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
      const size_t slash = folder.rfind('/');
      const std::string parent = slash == std::string::npos ? std::string() : folder.substr(0, slash);
      removed = slash == std::string::npos ? folder : folder.substr(slash + 1);
      // A folder of the login folder needs no change of folder first.
      if (slash == 0)
        quote = Append(quote, "CWD /");
      else if (slash != std::string::npos)
        quote = Append(quote, "CWD " + parent);
      break;
    }
    case GFX_FTP_CMD_DELE:
      quote = Append(quote, "DELE " + path);
      break;
    case GFX_FTP_CMD_MDTM:
      quote = Append(quote, "MDTM " + path);
      break;
    default:
      quote = Append(quote, "CWD " + path);
      break;
  }
  if (packages) {
    const std::string prefix = kind == GFX_FTP_CMD_RMD ? removed + "/" : std::string();
    for (const edm_mov_info_s* e : *packages) {
      if (!e) continue;
      postQuote = Append(postQuote, "DELE " + prefix + PackageName(e->p_idx, e->idx, ".zip"));
      postQuote = Append(postQuote, "DELE " + prefix + PackageName(e->p_idx, e->idx, ".jpg"));
      postQuote = Append(postQuote, "DELE " + prefix + PackageName(e->p_idx, e->idx, ".mp3"));
      postQuote = Append(postQuote, "DELE " + prefix + PackageName(e->p_idx, e->idx, e->file_type == 5 ? ".mov" : ".mp4"));
    }
  }
  if (kind == GFX_FTP_CMD_RMD) postQuote = Append(postQuote, "RMD " + removed);

  http_reply_buffer_s reply{};
  SetLogin(curl, port, user, password);
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  ApplyTransport(curl);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, userAgent && *userAgent ? userAgent : GFX_FTP_USER_AGENT);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &kv_http::GatherReply);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
  if (kind == GFX_FTP_CMD_LIST) {
    curl_easy_setopt(curl, CURLOPT_WILDCARDMATCH, 1L);
    curl_easy_setopt(curl, CURLOPT_CHUNK_BGN_FUNCTION, &ListEntry);
    curl_easy_setopt(curl, CURLOPT_CHUNK_END_FUNCTION, &ListEntryEnd);
  } else {
    if (kind != GFX_FTP_CMD_RMD) curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 0L);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(curl, CURLOPT_QUOTE, quote);
    if (postQuote) curl_easy_setopt(curl, CURLOPT_POSTQUOTE, postQuote);
  }
  curl_easy_setopt(curl, CURLOPT_NOBODY, noBody ? 1L : 0L);
  const CURLcode code = curl_easy_perform(curl);
  curl_easy_reset(curl);
  curl_slist_free_all(quote);
  curl_slist_free_all(postQuote);
  kv_http::HandOut(reply, outReply, outLength);
  return static_cast<int>(code);
}

// ---- Download

struct Download {
  std::string tempPath;  // native
  FILE* file = nullptr;
  bool failed = false;
  curl_off_t received = 0;
  int successValue = 0;
  void* context = nullptr;
  callbackdef_work_progress progress = nullptr;
};

size_t WriteDownload(char* bytes, size_t size, size_t count, void* user) {
  auto* d = static_cast<Download*>(user);
  const size_t n = size * count;
  if (!d->file) {
    d->file = std::fopen(d->tempPath.c_str(), "wb");
    if (!d->file) {
      d->failed = true;
      return 0;  // ends the transfer
    }
  }
  if (n && std::fwrite(bytes, 1, n, d->file) != n) {
    d->failed = true;
    return 0;
  }
  d->received += static_cast<curl_off_t>(n);
  if (d->progress &&
      d->progress(d->context, static_cast<int>(d->received), d->successValue, -1.0, -1.0, 1, 1, 0, nullptr, 0,
                  nullptr) == -1)
    return 0;
  return n;
}

// ---- Upload

struct Upload {
  FILE* file = nullptr;
  void* context = nullptr;
  callbackdef_work_progress progress = nullptr;
  int value1 = 0;
  int value2 = 0;
};

size_t ReadUpload(char* buffer, size_t size, size_t count, void* user) {
  auto* u = static_cast<Upload*>(user);
  const size_t n = std::fread(buffer, 1, size * count, u->file);
  char line[64];
  std::snprintf(line, sizeof line, "*** We read %lld bytes from file\n", static_cast<long long>(n));
  OutputDebugStringA(line);
  if (n == 0 && std::ferror(u->file)) return CURL_READFUNC_ABORT;
  return n;
}

int UploadProgress(void* user, curl_off_t, curl_off_t, curl_off_t total, curl_off_t now) {
  auto* u = static_cast<Upload*>(user);
  if (total <= 0) return 0;
  const double percent = static_cast<double>(now) * 100.0 / static_cast<double>(total);
  char text[96];
  const int n = std::snprintf(text, sizeof text, "UP> %.1fM/%.1fM (%.0f%%)", static_cast<double>(now) / 1048576.0,
                              static_cast<double>(total) / 1048576.0, percent);
  const std::u16string wide = platform::AnsiToWide(std::string_view(text, n > 0 ? static_cast<size_t>(n) : 0));
  const int r = u->progress(u->context, static_cast<int>(percent), u->value1, percent, percent, u->value2, 0, 0,
                            reinterpret_cast<LPCTSTR>(wide.c_str()), static_cast<int>(wide.size()), nullptr);
  return r == -1 ? 1 : 0;
}

// A listing that reaches the folder (0), or reaches it and finds nothing to
// list (78: an empty folder, or no listing asked for), shows it exists.
bool FolderListed(int code) { return code == CURLE_OK || code == CURLE_REMOTE_FILE_NOT_FOUND; }

std::u16string Wide(const TCHAR* s) {
  return s ? std::u16string(reinterpret_cast<const char16_t*>(s)) : std::u16string();
}

}  // namespace

BRENNIC_CAPI void GfxFtpSetTlsRequired(int required) { g_tlsRequired.store(required ? 1 : 0); }

BRENNIC_CAPI int GfxFtpGetTlsRequired(void) { return TlsRequired() ? 1 : 0; }

BRENNIC_CAPI int GfxFtpRunSimpleCmd(CURL* curl, BYTE kind, BYTE noBody, const char* path, const char* server,
                                    std::vector<edm_mov_info_s*>* packages, int port, const char* user,
                                    const char* password, char** outReply, size_t* outLength,
                                    const char* userAgent) {
  return RunSimpleCmd(curl, kind, noBody, path, server, packages, port, user, password, outReply, outLength,
                      userAgent);
}

BRENNIC_CAPI int GfxFtpLogin(const app_run_setting_s* settings, int* outCode, char** outReply) {
  if (outReply) *outReply = nullptr;
  if (!settings) {
    if (outCode) *outCode = 2;
    return 0;
  }
  CURL* c = curl_easy_init();
  if (!c) {
    if (outCode) *outCode = CURLE_FAILED_INIT;
    return 0;
  }
  const int result = GfxFtpLogin2(c, settings, outCode, outReply);
  curl_easy_cleanup(c);
  return result;
}

BRENNIC_CAPI int GfxFtpLogin2(CURL* curl, const app_run_setting_s* settings, int* outCode, char** outReply) {
  if (outReply) *outReply = nullptr;
  if (!settings) {
    if (outCode) *outCode = 2;
    return 0;
  }
  char key[GFX_CIPHER_BASE_KEY_MAX + 1];
  GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
  const SYSTEMTIME& d = settings->mod_date;
  int n = 0;
  char* user = GfxCipherDecrypt2W(settings->ftp_uid, key, &n, d.wYear, d.wMonth, d.wDay, 0, 0, 0, 0, 0, 0, FALSE);
  char* password = GfxCipherDecrypt2W(settings->ftp_pwd, key, &n, d.wYear, d.wMonth, d.wDay, 0, 0, 0, 0, 0, 0, FALSE);
  if (!user || !password) {
    std::free(user);
    std::free(password);
    if (outCode) *outCode = 2;
    return 0;
  }
  size_t ipLength = 0;
  const size_t ipRoom = sizeof settings->ftp_ip / sizeof settings->ftp_ip[0];
  while (ipLength < ipRoom && settings->ftp_ip[ipLength]) ++ipLength;
  std::string url = platform::WideToAnsi(std::u16string_view(settings->ftp_ip, ipLength));
  if (url.rfind("ftp://", 0) != 0) url = "ftp://" + url;
  url = Cut(url, kLoginUrlBytes);
  const int code = RunSimpleCmd(curl, GFX_FTP_CMD_LOGIN, 1, nullptr, url.c_str(), nullptr, settings->ftp_port, user,
                                password, outReply, nullptr, GFX_FTP_USER_AGENT);
  // The plain texts live no longer than the call.
  OPENSSL_cleanse(user, std::strlen(user));
  OPENSSL_cleanse(password, std::strlen(password));
  std::free(user);
  std::free(password);
  if (outCode) *outCode = code;
  return code == CURLE_OK ? 1 : 0;
}

BRENNIC_CAPI int GfxFtpDownloadFileUsingCurl(const TCHAR* localDir, const TCHAR* remoteUrl, int successValue,
                                             const TCHAR* baseName, const SYSTEMTIME* stamp, int port,
                                             const char* user, const char* password, int* outCode,
                                             void* progressContext, callbackdef_work_progress progressFx) {
  if (outCode) *outCode = -1;
  const std::u16string url = Wide(remoteUrl);
  if (url.empty() || !user || !*user || !password || !*password) return 0;
  const size_t slash = url.rfind(u'/');
  if (slash == std::u16string::npos) return 0;
  if (HasLineBreakW(remoteUrl) || HasLineBreakW(localDir) || HasLineBreakW(baseName) || HasLineBreak(user) ||
      HasLineBreak(password))
    return 0;
  const std::u16string name = url.substr(slash + 1);
  if (name.find(u'\\') != std::u16string::npos) return 0;  // would leave the local folder
  const size_t dot = name.rfind(u'.');
  const std::u16string ext = dot == std::u16string::npos ? u"dat" : name.substr(dot + 1);
  const std::u16string dir = Wide(localDir);

  Download d;
  d.tempPath = platform::NativePath(dir + name + u".~tmp");
  d.successValue = successValue;
  d.context = progressContext;
  d.progress = progressFx;
  CURL* c = curl_easy_init();
  if (!c) return 0;
  const std::string ansiUrl = WithScheme(platform::WideToAnsi(url));
  SetLogin(c, port, user, password);
  curl_easy_setopt(c, CURLOPT_URL, ansiUrl.c_str());
  ApplyTransport(c);
  curl_easy_setopt(c, CURLOPT_USERAGENT, GFX_FTP_USER_AGENT);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &WriteDownload);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &d);
  const CURLcode code = curl_easy_perform(c);
  curl_easy_cleanup(c);
  if (code == CURLE_OK && !d.failed && !d.file) {
    // An empty file sends no data: its temporary file is made here.
    d.file = std::fopen(d.tempPath.c_str(), "wb");
    if (!d.file) d.failed = true;
  }
  if (d.file && std::fclose(d.file) != 0) d.failed = true;
  if (code != CURLE_OK || d.failed) return 0;

  std::u16string target = dir + Wide(baseName);
  if (stamp) {
    char when[48];
    std::snprintf(when, sizeof when, "-%04d%02d%02d_%02d%02d%02d", stamp->wYear, stamp->wMonth, stamp->wDay,
                  stamp->wHour, stamp->wMinute, stamp->wSecond);
    target += platform::AnsiToWide(when);
  }
  target += u"." + ext;
  if (FILEEXISTS_W(reinterpret_cast<const TCHAR*>(target.c_str()))) std::remove(platform::NativePath(target).c_str());
  if (std::rename(d.tempPath.c_str(), platform::NativePath(target).c_str()) != 0) return 0;
  if (outCode) *outCode = 0;
  return successValue;
}

BRENNIC_CAPI int GfxFtpUploadFileUsingCurl(const TCHAR* localPath, const char* server, const TCHAR* remoteName,
                                           int port, const char* user, const char* password, int* outCode,
                                           int progressValue1, int progressValue2, void* progressContext,
                                           callbackdef_work_progress progressFx) {
  if (outCode) *outCode = -1;
  const std::u16string local = Wide(localPath);
  size_t cut = local.rfind(u'\\');
  if (cut == std::u16string::npos) cut = local.rfind(u'/');
  const std::u16string localName = cut == std::u16string::npos ? local : local.substr(cut + 1);
  if (localName.empty() || !server || !*server || !user || !*user || !password || !*password) return 0;
  if (HasLineBreakW(localPath) || HasLineBreakW(remoteName) || HasLineBreak(server) || HasLineBreak(user) ||
      HasLineBreak(password))
    return 0;
  const std::string name =
      Cut(platform::WideToAnsi(remoteName && *remoteName ? Wide(remoteName) : localName), kUploadPieceBytes);

  // Scheme, host and folder of the server address.
  const std::string address = server;
  std::string scheme = "ftp://";
  std::string rest = address;
  const size_t sep = address.find("://");
  if (sep != std::string::npos) {
    scheme = Cut(address.substr(0, sep + 3), kSchemeBytes);
    rest = address.substr(sep + 3);
  }
  const size_t hostEnd = rest.find('/');
  const std::string host = rest.substr(0, hostEnd);
  std::string folder = hostEnd == std::string::npos ? std::string() : rest.substr(hostEnd);
  if (!folder.empty() && folder.back() != '/') folder += '/';
  folder = Cut(folder, kUploadPieceBytes);
  const std::string base = scheme + host;
  const std::string tempName = Cut(name + ".~tmp", kUploadPieceBytes);
  std::string uploadUrl = sep == std::string::npos ? "ftp://" + address : address;
  if (uploadUrl.back() != '/') uploadUrl += '/';
  uploadUrl += tempName;

  const std::string native = platform::NativePath(local);
  struct stat st {};
  if (::stat(native.c_str(), &st) != 0) return -1;
  FILE* file = std::fopen(native.c_str(), "rb");
  if (!file) return -1;

  CURL* c = curl_easy_init();
  if (!c) {
    std::fclose(file);
    return 0;
  }
  if (!folder.empty()) {
    int code = RunSimpleCmd(c, GFX_FTP_CMD_LIST, 1, folder.c_str(), base.c_str(), nullptr, port, user, password,
                            nullptr, nullptr, nullptr);
    if (!FolderListed(code)) {
      bool made = false;
      for (size_t i = 1; i < folder.size(); ++i) {
        if (folder[i] != '/') continue;
        const int mkd = RunSimpleCmd(c, GFX_FTP_CMD_MKD, 1, folder.substr(0, i).c_str(), base.c_str(), nullptr, port,
                                     user, password, nullptr, nullptr, nullptr);
        made = true;
        if (mkd == CURLE_LOGIN_DENIED) {
          code = mkd;
          break;
        }
      }
      if (made && code != CURLE_LOGIN_DENIED)
        code = RunSimpleCmd(c, GFX_FTP_CMD_LIST, 1, folder.c_str(), base.c_str(), nullptr, port, user, password,
                            nullptr, nullptr, nullptr);
      if (!FolderListed(code)) {
        curl_easy_cleanup(c);
        std::fclose(file);
        if (outCode) *outCode = code;
        return 0;
      }
    }
  }

  Upload u;
  u.file = file;
  u.context = progressContext;
  u.progress = progressFx;
  u.value1 = progressValue1;
  u.value2 = progressValue2;
  curl_slist* post = nullptr;
  // The older file goes only once the new data are on the server, so a failed
  // or stopped transfer leaves the released file as it was ('*': a missing
  // older file is no failure).
  post = Append(post, "*DELE " + name);
  post = Append(post, "RNFR " + tempName);
  post = Append(post, "RNTO " + name);
  ApplyTransport(c);
  curl_easy_setopt(c, CURLOPT_USERAGENT, GFX_FTP_USER_AGENT);
  curl_easy_setopt(c, CURLOPT_READFUNCTION, &ReadUpload);
  curl_easy_setopt(c, CURLOPT_READDATA, &u);
  curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(c, CURLOPT_UPLOAD_BUFFERSIZE, kUploadBufferBytes);
  SetLogin(c, port, user, password);
  curl_easy_setopt(c, CURLOPT_URL, uploadUrl.c_str());
  curl_easy_setopt(c, CURLOPT_POSTQUOTE, post);
  curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(st.st_size));
  if (progressFx && progressContext) {
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &UploadProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &u);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  }
  const CURLcode code = curl_easy_perform(c);
  if (code != CURLE_OK) std::fprintf(stderr, "curl_easy_perform() failed: %s\n", curl_easy_strerror(code));
  curl_easy_cleanup(c);
  curl_slist_free_all(post);
  std::fclose(file);
  if (outCode) *outCode = static_cast<int>(code);
  return code == CURLE_OK ? static_cast<int>(static_cast<uint32_t>(st.st_size)) : 0;
}

BRENNIC_CAPI int GfxFtpDeletePkgFiles(CURL* curl, const char* folder, DWORD first, DWORD second, const char* server,
                                      int port, const char* user, const char* password, int, int, const char*) {
  static const char* const kExts[] = {".zip", ".jpg", ".png", ".mp3", ".mp4"};
  int deleted = 0;
  for (const char* ext : kExts) {
    std::string path = "lec_" + std::to_string(static_cast<unsigned long>(first)) + "_" +
                       std::to_string(static_cast<unsigned long>(second)) + ext;
    if (folder && *folder) path = std::string(folder) + "/" + path;
    if (RunSimpleCmd(curl, GFX_FTP_CMD_DELE, 1, path.c_str(), server, nullptr, port, user, password, nullptr,
                     nullptr, GFX_FTP_USER_AGENT) == CURLE_OK)
      ++deleted;
  }
  return deleted;
}

BRENNIC_CAPI int GfxFtpFileDeleteUsingCurl(const char* server, const char* path, BOOL folderFlag, DWORD first,
                                           DWORD second, std::vector<edm_mov_info_s*>* packages, int port,
                                           const char* user, const char* password, int* outCode) {
  if (outCode) *outCode = -1;
  if (!server || !*server || !path || !*path || !user || !*user || !password || !*password) return 0;
  if (HasLineBreak(server) || HasLineBreak(path) || HasLineBreak(user) || HasLineBreak(password)) return 0;
  CURL* c = curl_easy_init();
  if (!c) return 0;
  int removed = 0;
  int code = CURLE_OK;
  auto packageFiles = [&](DWORD a, DWORD b) {
    const int n = GfxFtpDeletePkgFiles(c, path, a, b, server, port, user, password, 0, 0, nullptr);
    removed += n;
    code = n > 0 ? CURLE_OK : CURLE_QUOTE_ERROR;
  };
  if (packages) {
    for (const edm_mov_info_s* e : *packages)
      if (e) packageFiles(static_cast<DWORD>(e->p_idx), static_cast<DWORD>(e->idx));
  } else if (first < 1 || second < 1) {
    code = RunSimpleCmd(c, folderFlag ? GFX_FTP_CMD_RMD : GFX_FTP_CMD_DELE, 1, path, server, nullptr, port, user,
                        password, nullptr, nullptr, GFX_FTP_USER_AGENT);
    if (code == CURLE_OK) removed = 1;
  } else {
    packageFiles(first, second);
  }
  curl_easy_cleanup(c);
  if (outCode) *outCode = code;
  return removed;
}

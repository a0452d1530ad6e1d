// The build log upload: one multipart post per build of an automatic run,
// carrying the build's data, the zipped output, the zipped log and the
// password that locks both zips.
//
// About the zip password: it is made afresh for each upload and travels in
// the same form as the zips ("file_lock_pw"), because the server opens the
// zips with it. The lock therefore protects nothing in transit; it only keeps
// casual readers out of the zips that stay on disk beside their files and
// on the server. Whatever must stay secret travels over the transport's own
// security, not through this lock.
#include "build_upload.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#ifndef CURL_DISABLE_DEPRECATION
#define CURL_DISABLE_DEPRECATION
#endif
#include <curl/curl.h>

#include "app_run_setting.h"
#include "file_checks.h"
#include "http_client.h"
#include "http_form.h"
#include "log_buffer.h"
#include "platform/base/codepage.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "str_path.h"
#include "str_webapi.h"
#include "zip_archive.h"

namespace siltra {
namespace {

constexpr int kUploadTimeoutMs = 10000;  // the connection, and the same for the whole transfer
constexpr char kUploadAgent[] = "TARVEL-PC-AGENT-TOOL-by HTTP";
constexpr char16_t kDefaultLoginId[] = u"*build_bot*";
constexpr size_t kZipPasswordBytes = 6;  // 12 hexadecimal characters

// "yyyymmdd_hhmmss.zip": the new extension of both zips of one upload.
std::u16string ZipStamp(const SYSTEMTIME& t) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d%02d%02d_%02d%02d%02d.zip", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                t.wSecond);
  return platform::Utf8ToWide(text);
}

// A text field as UTF-8; an empty text goes out as an empty field, so every
// field of the form is present in its place.
void AddText(curl_httppost** first, curl_httppost** last, const char* name, const std::u16string& text) {
  CURL_FORMADD_TEXTA(first, last, name, platform::WideToUtf8(text).c_str(), FALSE);
}

// Zips `file` beside itself under the stamp's extension, replacing a zip of
// that name. The zip's path when this call made it, else empty: a zip that
// was left from before (one that could not be deleted) is never sent as
// this upload's.
std::u16string MakeZipBeside(const std::u16string& file, const std::u16string& stamp, const std::string& password) {
  if (file.empty() || !FILEEXISTS_W(file.c_str())) return {};
  const std::u16string zip = GfxReplaceFileExt(file, stamp.c_str());
  if (zip.empty()) return {};
  if (FILEEXISTS_W(zip.c_str()) && !DeleteFileW(zip.c_str())) return {};
  if (GfxCreateZipFile1(zip.c_str(), file.c_str(), password.c_str(), nullptr, nullptr) != 1) return {};
  return FILEEXISTS_W(zip.c_str()) ? zip : std::u16string();
}

unsigned long long SizeOf(const std::u16string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(platform::NativePath(path), ec);
  return ec ? 0 : static_cast<unsigned long long>(size);
}

void HandOut(char* data, size_t length, char** reply, int* replyLength) {
  if (reply) {
    *reply = data;
  } else {
    std::free(data);
  }
  if (replyLength) *replyLength = data ? static_cast<int>(length > 0x7fffffff ? 0x7fffffff : length) : 0;
}

}  // namespace

std::string MakeZipPassword() {
  unsigned char bytes[kZipPasswordBytes];
  size_t got = 0;
  while (got < sizeof bytes) {
    const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return {};
    }
    got += static_cast<size_t>(n);
  }
  static const char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(sizeof bytes * 2);
  for (unsigned char b : bytes) {
    text.push_back(kHex[b >> 4]);
    text.push_back(kHex[b & 0x0f]);
  }
  return text;
}

int UploadBuildResult(upload_ctx_s& ctx, int kind, int osType, int appIndex, const std::u16string& appCode,
                      const std::u16string& appName, const std::u16string& commitId, const std::u16string& target,
                      const std::u16string& mode, const std::u16string& outputFile, const std::u16string& logFile,
                      const SYSTEMTIME& start, const SYSTEMTIME& end, int result, char** reply, int* replyLength) {
  HandOut(nullptr, 0, reply, replyLength);

  SYSTEMTIME now{};
  GetLocalTime(&now);
  const std::u16string stamp = ZipStamp(now);

  const app_run_setting_s* settings = ctx.settings;
  if (ctx.webReportUrl.empty() && settings && settings->web_api_url) ctx.webReportUrl = settings->web_api_url;
  if (ctx.webReportUrl.empty() || appCode.empty() || appName.empty()) return -1;

  // A password from the system's random source, never a guessable one.
  const std::string zipPassword = MakeZipPassword();
  if (zipPassword.empty()) return -1;

  const std::u16string path(kBuildLogUpPath);
  const int scriptType = settings ? settings->server_script_type : 0;
  std::vector<char> url((ctx.webReportUrl.size() + path.size()) * 3 + 64, 0);
  StrMakeScriptApiUrl(url.data(), ctx.webReportUrl.c_str(), path.c_str(), scriptType, "", nullptr, nullptr);

  // The defaults for a record without a company or a login id go into this
  // form only; the caller's record (and the view's behind it) stays as it is.
  login_info_s login = ctx.login;
  if (login.com_idx == 0) login.com_idx = 1;
  if (LOGIN_INFO_GET_W(login, login_id).empty()) LOGIN_INFO_SET_W(login, login_id, kDefaultLoginId);

  curl_httppost* first = nullptr;
  curl_httppost* last = nullptr;
  GfxHttpFillLoginData(&first, &last, &login, 0, -1, 0, -1, -1, -1, -1, -1);
  CURL_FORMADD_TEXTA(&first, &last, "rsp", "json", FALSE);
  // The upload password setting as stored: the server judges it.
  CURL_FORMADD_TEXTA(&first, &last, "pwd", ctx.uploadPassword.c_str(), FALSE);
  CURL_FORMADD_INT(&first, &last, "ct", kind);
  CURL_FORMADD_INT(&first, &last, "app_idx", appIndex);
  AddText(&first, &last, "app_code", appCode);
  AddText(&first, &last, "app_name", appName);
  AddText(&first, &last, "commit_id", commitId);
  CURL_FORMADD_INT(&first, &last, "os_type", osType);
  AddText(&first, &last, "build_target", target);
  AddText(&first, &last, "build_mode", mode);
  CURL_FORMADD_DATETIME_PTR(&first, &last, "build_start", &start);
  CURL_FORMADD_DATETIME_PTR(&first, &last, "build_end", &end);
  CURL_FORMADD_INT(&first, &last, "build_result", result);
  CURL_FORMADD_INT(&first, &last, "open", 1);
  CURL_FORMADD_TEXTA(&first, &last, "file_lock_pw", zipPassword.c_str(), FALSE);

  const std::u16string binZip = MakeZipBeside(outputFile, stamp, zipPassword);
  unsigned long long binSize = 0;
  if (!binZip.empty()) {
    binSize = SizeOf(binZip);
    CURL_FORMADD_FILE(&first, &last, "binfile", binZip.c_str());
  }
  CURL_FORMADD_UINT64(&first, &last, "file_size", binSize);

  const std::u16string logZip = MakeZipBeside(logFile, stamp, zipPassword);
  if (!logZip.empty()) {
    CURL_FORMADD_FILE(&first, &last, "logfile", logZip.c_str());
    CURL_FORMADD_UINT64(&first, &last, "log_file_len", SizeOf(logZip));
  }

  if (ctx.log) {
    ctx.log(JobLineTimeStamp(now) + u"> Uploading to server. (" + appCode + u")\r\n");
  }

  char* data = nullptr;
  size_t length = 0;
  int status = 0;
  const int posted = GfxHttpPostDataUsingCurl9(
      url.data(), first, TRUE, &data, &length, &status, settings ? settings->http_c_api_key : nullptr,
      settings ? settings->http_c_api_uid : nullptr, settings ? settings->http_c_api_uidx : 0,
      settings ? settings->http_c_api_token : 0, kUploadTimeoutMs, nullptr, nullptr, kUploadAgent);
  HandOut(data, length, reply, replyLength);
  return posted;
}

}  // namespace siltra

#pragma once
// The build log upload: the output and the log, each zipped with a password
// made for this upload, posted with the build's data as one multipart form
// to "app/auto_build_log_up" of the web report server. Window-free; runs on a
// view's worker thread.
#include <functional>
#include <string>

#include "login_info.h"
#include "platform/base/systime.h"

struct app_run_setting_s;

namespace siltra {

inline constexpr char16_t kBuildLogUpPath[] = u"app/auto_build_log_up";
inline constexpr char16_t kBuildLogListPath[] = u"app/auto_build_log_list";

struct upload_ctx_s {
  // The server base; filled from the run settings' web-API base URL when
  // empty (the caller hands the filled value back to the view).
  std::u16string webReportUrl;
  app_run_setting_s* settings = nullptr;           // script type, the four header values, the web-API base
  login_info_s login{};                            // a copy of the view's login record
  std::string uploadPassword;                      // "pwd": 32 lower-case hexadecimal characters
  std::function<void(const std::u16string&)> log;  // a job line (to the window and the log file)
};

// 1 when the server answered 200, 0 for another answer, -1 when no request
// was made (also without a URL, application code or name). The reply
// (malloc'd, the caller frees it) and its length are handed out in every case.
int UploadBuildResult(upload_ctx_s& ctx, int kind, int osType, int appIndex, const std::u16string& appCode,
                      const std::u16string& appName, const std::u16string& commitId, const std::u16string& target,
                      const std::u16string& mode, const std::u16string& outputFile, const std::u16string& logFile,
                      const SYSTEMTIME& start, const SYSTEMTIME& end, int result, char** reply, int* replyLength);

// ---- bupload (build_upload.cpp): further declarations below
// 12 lower-case hexadecimal characters from the system's random source.
std::string MakeZipPassword();

}  // namespace siltra

#pragma once
// Helpers of the release upload dialog shared by its two sources (internal).
#include <cstddef>
#include <string>
#include <string_view>

#include "app_run_setting.h"
#include "platform/base/types.h"

namespace kv_upload {

// Copies `text` (null: empty) into a field of `width` characters, cut to
// width - 1 and terminated.
void CopyField(TCHAR* field, size_t width, const TCHAR* text);
// A field's text, never read past its width.
std::u16string FieldText(const TCHAR* field, size_t width);
// The length of `text` up to its NUL or `max`.
size_t TextLength(const TCHAR* text, size_t max);
// Copies as many whole ';'-separated names of `names` as fit into the field.
void CopyWholeNames(TCHAR* field, size_t width, const std::u16string& names);
// The run settings' server host (ftp_ip), empty without settings.
std::u16string ServerHost(const app_run_setting_s* settings);
// The target URL of a local file (see upload_status_dlg.h).
std::u16string BuildTargetUrl(const std::u16string& format, const std::u16string& localFile, int fileNumber,
                              const std::u16string& model, const std::u16string& version, bool beta,
                              const std::u16string& host);
// libcurl's global set-up, once per process.
void EnsureCurlReady();
void RemoveFileQuietly(const std::u16string& path);

}  // namespace kv_upload

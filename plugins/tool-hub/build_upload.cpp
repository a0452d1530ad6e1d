// Placeholder: the upload owner replaces it.
#include "build_upload.h"

namespace siltra {
int UploadBuildResult(upload_ctx_s&, int, int, int, const std::u16string&, const std::u16string&, const std::u16string&,
                      const std::u16string&, const std::u16string&, const std::u16string&, const std::u16string&,
                      const SYSTEMTIME&, const SYSTEMTIME&, int, char** reply, int* replyLength) {
  if (reply) *reply = nullptr;
  if (replyLength) *replyLength = 0;
  return -1;
}
std::string MakeZipPassword() { return {}; }
}  // namespace siltra

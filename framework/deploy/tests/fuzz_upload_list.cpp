// The packing list reader of the release upload dialog over arbitrary text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/base/codepage.h"
#include "upload_status_dlg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string text = platform::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const auto& name : CUploadStatusDlg::ParseListText(text)) {
    if (name.empty()) __builtin_trap();  // every name taken has text
    CUploadStatusDlg::IsSafeListName(name);
  }
  return 0;
}

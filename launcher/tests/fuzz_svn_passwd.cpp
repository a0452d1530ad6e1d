// The reader of svnserve password and authz files over any bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "svn_server_dlg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  (void)CSVNServerDlg::CountPasswdUsersInText(bytes);
  return 0;
}

// The .plog reader on arbitrary bytes: never a crash, and every text it gives
// within its width.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "pvs_log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pvs_log_s log;
  if (PvsReadLogText(reinterpret_cast<const char*>(data), size, &log)) {
    if (log.solutionPath.size() > PVS_LOG_FILE_MAX || log.modificationDate.size() > PVS_LOG_FIELD_MAX) abort();
    for (const pvs_finding_s& f : log.findings) {
      if (f.message.size() > PVS_LOG_MESSAGE_MAX || f.file.size() > PVS_LOG_FILE_MAX ||
          f.shortFile.size() > PVS_LOG_FIELD_MAX || f.errorCode.size() > PVS_LOG_FIELD_MAX)
        abort();
    }
  } else if (!log.findings.empty() || log.hasSolution) {
    abort();
  }
  return 0;
}

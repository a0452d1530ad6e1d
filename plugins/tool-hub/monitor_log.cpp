// ocrengine placeholder
#include "monitor_log.h"

namespace siltra {

MonitorLog::~MonitorLog() = default;

}  // namespace siltra

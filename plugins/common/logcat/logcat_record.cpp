// The threadtime parser (placeholder until the parser lands).
#include "logcat_record.h"

namespace kvlog {

logcat_record_s* ParseLogcatLine(LogcatRecordList*, const char16_t*, int) { return nullptr; }

void FreeLogcatRecords(LogcatRecordList* list) {
  if (list) list->clear();
}

}  // namespace kvlog

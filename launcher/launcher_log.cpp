#include "launcher_log.h"

#include <cstdarg>
#include <cstdio>

void KvLog(const char* format, ...) {
  char line[1024];
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(line, sizeof line, format, ap);
  va_end(ap);
  std::fprintf(stderr, "Korvath: %s\n", line);
  std::fflush(stderr);
}

// The record of the argument-recording stand-ins (argv_recorder, the Resource
// Hacker stand-in): every run appends one record to the file named by
// KORVATH_STANDIN_RECORD, its arguments (argv[0] included) each followed by a
// NUL byte, then a line feed. Without the variable nothing is recorded.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace korvath_standin {

inline void RecordArgv(int argc, char** argv) {
  const char* record = std::getenv("KORVATH_STANDIN_RECORD");
  if (record == nullptr || *record == '\0') return;
  FILE* f = std::fopen(record, "ab");
  if (f == nullptr) return;
  for (int i = 0; i < argc; ++i) std::fwrite(argv[i], 1, std::strlen(argv[i]) + 1, f);
  std::fputc('\n', f);
  std::fclose(f);
}

// The exit code in KORVATH_STANDIN_EXIT, 0 by default.
inline int ExitCodeFromEnv() {
  const char* code = std::getenv("KORVATH_STANDIN_EXIT");
  return code != nullptr ? std::atoi(code) : 0;
}

}  // namespace korvath_standin

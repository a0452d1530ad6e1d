// A stand-in for an outside program (ffplay, java, Quellmark) that records how it was started.
// Every run appends one record to the file named by KORVATH_STANDIN_RECORD:
// its arguments (argv[0] included) each followed by a NUL byte, then a line
// feed. Without the variable it records nothing. It exits with the code in
// KORVATH_STANDIN_EXIT (0 by default).
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  const char* record = std::getenv("KORVATH_STANDIN_RECORD");
  if (record != nullptr && *record != '\0') {
    FILE* f = std::fopen(record, "ab");
    if (f != nullptr) {
      for (int i = 0; i < argc; ++i) std::fwrite(argv[i], 1, std::strlen(argv[i]) + 1, f);
      std::fputc('\n', f);
      std::fclose(f);
    }
  }
  const char* code = std::getenv("KORVATH_STANDIN_EXIT");
  return code != nullptr ? std::atoi(code) : 0;
}

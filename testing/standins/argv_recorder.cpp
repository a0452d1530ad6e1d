// A stand-in for an outside program (ffplay, java, Quellmark, CodeGenerator.exe) that records how it was started.
// Every run appends one record to the file named by KORVATH_STANDIN_RECORD:
// its arguments (argv[0] included) each followed by a NUL byte, then a line
// feed. Without the variable it records nothing. It exits with the code in
// KORVATH_STANDIN_EXIT (0 by default).
#include "argv_record.h"

int main(int argc, char** argv) {
  korvath_standin::RecordArgv(argc, argv);
  return korvath_standin::ExitCodeFromEnv();
}

// A stand-in for Resource Hacker ("rh.exe"), which has no counterpart here.
// It records its argument vector as argv_recorder does (KORVATH_STANDIN_RECORD)
// and carries out the one thing the launcher asks of it: with "-script <file>"
// it reads the script's [FILENAMES] lines `Exe= "<path>"` and
// `SaveAs= "<path>"` ('\' read as '/') and writes the program, unchanged,
// under the SaveAs name (the real tool writes it with the new icon). It exits
// with KORVATH_STANDIN_EXIT (0 by default); with KORVATH_STANDIN_NO_OUTPUT set
// it writes nothing, as a failed run.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "argv_record.h"

namespace {

std::string Quoted(const std::string& line) {
  const size_t a = line.find('"');
  const size_t b = a == std::string::npos ? a : line.find('"', a + 1);
  if (b == std::string::npos) return {};
  std::string path = line.substr(a + 1, b - a - 1);
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  korvath_standin::RecordArgv(argc, argv);
  const int exitCode = korvath_standin::ExitCodeFromEnv();
  if (std::getenv("KORVATH_STANDIN_NO_OUTPUT") != nullptr) return exitCode;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "-script") != 0) continue;
    std::ifstream script(argv[i + 1]);
    std::string line, exe, saveAs;
    while (std::getline(script, line)) {
      if (line.rfind("Exe=", 0) == 0) exe = Quoted(line);
      if (line.rfind("SaveAs=", 0) == 0) saveAs = Quoted(line);
    }
    if (exe.empty() || saveAs.empty()) return 2;
    std::ifstream in(exe, std::ios::binary);
    if (!in) return 3;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream out(saveAs, std::ios::binary);
    out << bytes;
    return out ? exitCode : 4;
  }
  return exitCode;
}

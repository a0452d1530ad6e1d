// devenv: a stand-in for Visual Studio's devenv (no Visual Studio here) that
// records how a build was started and acts out the parts of a build the
// callers rely on: the /log file and the output file.
//
// Each run appends to the file named by KORVATH_STANDIN_RECORD, in the format
// of scripted_tool_record.h (korvath_standin::ReadRecords reads it back):
//   "argv0" "arg1" ...              the arguments, argv[0] first
//   "cwd" "<folder>"                the folder it was started in
//   "version" "<bytes>"             the bytes of the file KORVATH_DEVENV_VERSION_FILE
//                                   (relative to that folder) as the build saw
//                                   them, or "version-missing" when it is absent
//   "pids" "<pid>" "<grandchild>"   written when it sleeps (see below)
// Then it writes the file after "/log" (a small XML build log), sleeps
// KORVATH_DEVENV_SLEEP_MS milliseconds in a grandchild process that it waits
// for (so that ending only the stand-in would leave the grandchild running:
// the caller must end the process group), writes the output file
// KORVATH_DEVENV_OUTPUT (relative to its folder; its folders are made)
// unless KORVATH_DEVENV_NO_OUTPUT is 1, and exits with KORVATH_STANDIN_EXIT.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "scripted_tool_record.h"

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

void Append(const std::string& record, const std::vector<std::string>& line) {
  if (record.empty()) return;
  std::ofstream out(record, std::ios::binary | std::ios::app);
  out << korvath_standin::RecordLine(line);
}

bool ReadAll(const std::string& path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *bytes = s.str();
  return true;
}

void WriteAll(const std::string& path, const std::string& bytes) {
  std::error_code ec;
  const std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string record = Env("KORVATH_STANDIN_RECORD");
  std::vector<std::string> args(argv, argv + argc);
  Append(record, args);
  char cwd[4096] = {};
  if (!getcwd(cwd, sizeof cwd)) cwd[0] = '\0';
  Append(record, {"cwd", cwd});
  const std::string versionFile = Env("KORVATH_DEVENV_VERSION_FILE");
  if (!versionFile.empty()) {
    std::string bytes;
    if (ReadAll(versionFile, &bytes)) {
      Append(record, {"version", bytes});
    } else {
      Append(record, {"version-missing"});
    }
  }
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "/log") == 0) {
      WriteAll(argv[i + 1], "<?xml version=\"1.0\"?>\n<build><line>Rebuild started</line></build>\n");
    }
  }
  const int sleepMs = std::atoi(Env("KORVATH_DEVENV_SLEEP_MS").c_str());
  if (sleepMs > 0) {
    const pid_t child = fork();
    if (child == 0) {
      usleep(static_cast<useconds_t>(sleepMs) * 1000u);
      _exit(0);
    }
    if (child > 0) {
      Append(record, {"pids", std::to_string(getpid()), std::to_string(child)});
      int status = 0;
      while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
    }
  }
  const std::string output = Env("KORVATH_DEVENV_OUTPUT");
  if (!output.empty() && Env("KORVATH_DEVENV_NO_OUTPUT") != "1") WriteAll(output, "MZ stand-in build output\n");
  const std::string code = Env("KORVATH_STANDIN_EXIT");
  return code.empty() ? 0 : std::atoi(code.c_str());
}

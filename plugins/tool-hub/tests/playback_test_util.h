#pragma once
// Helpers of the playback and conversion tests: UTF-16 paths of the test
// folders, and python3 with openpyxl as the independent reader of the books.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "test_env.h"

namespace playback_test {

inline std::u16string U16(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

inline bool HaveOpenpyxl() { return std::system("/usr/bin/python3 -c 'import openpyxl' >/dev/null 2>&1") == 0; }

struct PyResult {
  int status = -1;
  std::string output;
};

// Runs `script` with `arg` as sys.argv[1]; its output and exit status.
inline PyResult RunPython(const std::string& dir, const std::string& script, const std::string& arg) {
  const std::string path = korvath::testing::WriteFile(dir + "/check.py", script);
  PyResult r;
  FILE* pipe = ::popen(("/usr/bin/python3 '" + path + "' '" + arg + "' 2>&1").c_str(), "r");
  if (!pipe) return r;
  char buffer[512];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) r.output.append(buffer, n);
  r.status = ::pclose(pipe);
  return r;
}

}  // namespace playback_test

#pragma once
// Per-process folders made for a test run; every test executable has them.
#include <string>

namespace korvath::testing {

// Root of this process's scratch tree (removed at exit unless KORVATH_KEEP_TEST_DIRS is set).
const std::string& TestRoot();

// A new empty folder below TestRoot(), named after `hint`.
std::string MakeTempDir(const std::string& hint);

// Writes bytes to a file, creating parent folders; returns the path.
std::string WriteFile(const std::string& path, const std::string& bytes);

// Reads a whole file; empty when it cannot be read.
std::string ReadFile(const std::string& path);

}  // namespace korvath::testing

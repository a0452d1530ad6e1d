#include "test_env.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace korvath::testing {

namespace {
std::string MakeRoot() {
  fs::path base = fs::temp_directory_path();
  std::string tmpl = (base / "korvath-test-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) std::abort();
  return tmpl;
}

struct RootHolder {
  std::string path = MakeRoot();
  ~RootHolder() {
    if (!std::getenv("KORVATH_KEEP_TEST_DIRS")) {
      std::error_code ec;
      fs::remove_all(path, ec);
    }
  }
};
}  // namespace

const std::string& TestRoot() {
  static RootHolder holder;
  return holder.path;
}

std::string MakeTempDir(const std::string& hint) {
  static std::atomic<int> counter{0};
  fs::path dir = fs::path(TestRoot()) / (hint + "-" + std::to_string(++counter));
  fs::create_directories(dir);
  return dir.string();
}

std::string WriteFile(const std::string& path, const std::string& bytes) {
  fs::path p(path);
  if (p.has_parent_path()) fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace korvath::testing

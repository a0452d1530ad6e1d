#pragma once
// Temporary copies of the staged settings database for the settings tests.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/base/codepage.h"
#include "test_env.h"

namespace settings_test {

// build/stage/Settings/app-settings.db, found upward from the test binary.
inline std::string StagedDatabase() {
  std::error_code ec;
  std::filesystem::path dir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
  for (; !dir.empty(); dir = dir.parent_path()) {
    std::filesystem::path candidate = dir / "stage" / "Settings" / "app-settings.db";
    if (std::filesystem::exists(candidate)) return candidate.string();
    if (dir == dir.root_path()) break;
  }
  return {};
}

// A fresh copy of the staged database in its own temporary folder.
inline std::string CopyOfStagedDatabase(const std::string& hint) {
  std::string source = StagedDatabase();
  if (source.empty()) return {};
  std::string target = korvath::testing::MakeTempDir(hint) + "/app-settings.db";
  std::filesystem::copy_file(source, target);
  return target;
}

inline std::u16string Wide(const std::string& utf8) { return platform::Utf8ToWide(utf8); }

// An open handle on a database file, closed at the end of the scope.
class Db {
 public:
  explicit Db(const std::string& path, int flags = SQLITE_OPEN_READWRITE) {
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
      sqlite3_close(db_);
      db_ = nullptr;
    }
  }
  ~Db() { sqlite3_close_v2(db_); }
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;
  sqlite3* get() const { return db_; }
  operator sqlite3*() const { return db_; }

  bool Exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }
  // The first column of the first row as text ("" when none, "<null>" for NULL).
  std::string Text(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(st, 0);
      out = t ? reinterpret_cast<const char*>(t) : "<null>";
    }
    sqlite3_finalize(st);
    return out;
  }
  long long Int(const std::string& sql) {
    std::string t = Text(sql);
    return t.empty() || t == "<null>" ? -999999 : std::stoll(t);
  }

 private:
  sqlite3* db_ = nullptr;
};

// A test with an open copy of the staged database of its own: the fixture's
// SetUp calls ASSERT_NO_FATAL_FAILURE(OpenCopy("hint")) before its own rows.
class StagedDatabaseTest : public ::testing::Test {
 protected:
  void OpenCopy(const std::string& hint) {
    path_ = CopyOfStagedDatabase(hint);
    ASSERT_FALSE(path_.empty()) << "staged settings database not found";
    db_ = std::make_unique<Db>(path_);
    ASSERT_NE(db_->get(), nullptr);
  }
  sqlite3* db() { return db_->get(); }
  std::string path_;
  std::unique_ptr<Db> db_;
};

inline std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace settings_test

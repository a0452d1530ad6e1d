#pragma once
// Settings databases for the authoring tests: copies of the staged (prepared)
// database, and an older file made from the schema the tools had before their
// columns were added (tests/data/old-app-settings.sql).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../../storage/tests/settings_test_db.h"
#include "test_env.h"

namespace authoring_test {

using settings_test::CopyOfStagedDatabase;
using settings_test::Db;
using settings_test::Wide;

// The folder of this header's tests/data, from the source tree.
inline std::string DataDir() { return std::string(KV_AUTHORING_TEST_DATA); }

// A settings file of the old layout in a temporary folder of its own.
inline std::string MakeOldDatabase(const std::string& hint) {
  std::ifstream in(DataDir() + "/old-app-settings.sql", std::ios::binary);
  const std::string sql((std::istreambuf_iterator<char>(in)), {});
  if (sql.empty()) return {};
  const std::string path = korvath::testing::MakeTempDir(hint) + "/app-settings.db";
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    return {};
  }
  const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok ? path : std::string();
}

}  // namespace authoring_test

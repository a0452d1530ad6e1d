#pragma once
// ODBC drivers for tests: registers the SQLite ODBC driver and MariaDB
// Connector/ODBC in an odbcinst.ini of the test's own (ODBCSYSINI and
// ODBCINSTINI point at it, ODBCINI at an odbc.ini beside it), so that the
// driver manager of the test process sees those drivers and DSNs only.
//
//   korvath::testing::OdbcDrivers::Install();   // once, before the first ODBC call
// or, for a whole test program (the driver manager then never sees another ini):
//   static auto* const kOdbc = ::testing::AddGlobalTestEnvironment(new korvath::testing::OdbcEnvironment);
//   CString s = korvath::testing::SqliteOdbcString(dbPath);
//   korvath::testing::OdbcDrivers::AddDsn("KvSqlite", korvath::testing::kSqliteDriver, {{"Database", path}});
//
// Header only; link nothing more than the code under test (which links odbc).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "test_env.h"

namespace korvath::testing {

inline constexpr const char* kSqliteDriver = "SQLite3";
inline constexpr const char* kMariaDbDriver = "MariaDB";
inline constexpr const char* kSqliteDriverLib = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";
inline constexpr const char* kMariaDbDriverLib = "/usr/lib/x86_64-linux-gnu/odbc/libmaodbc.so";

class OdbcDrivers {
 public:
  // Writes the ini files (first call only) and sets the environment; the folder.
  static const std::string& Install() {
    static const std::string dir = [] {
      std::string d = MakeTempDir("odbc");
      std::ofstream(d + "/odbcinst.ini") << "[ODBC]\nTrace=No\n\n"
                                         << "[" << kSqliteDriver << "]\nDescription=SQLite3 ODBC Driver\nDriver="
                                         << kSqliteDriverLib << "\nThreading=2\n\n"
                                         << "[" << kMariaDbDriver << "]\nDescription=MariaDB Connector/ODBC\nDriver="
                                         << kMariaDbDriverLib << "\nThreading=0\n";
      std::ofstream(d + "/odbc.ini") << "";
      setenv("ODBCSYSINI", d.c_str(), 1);
      setenv("ODBCINSTINI", "odbcinst.ini", 1);
      setenv("ODBCINI", (d + "/odbc.ini").c_str(), 1);
      return d;
    }();
    return dir;
  }

  // Adds (or replaces) a data source in the test's odbc.ini.
  static void AddDsn(const std::string& name, const std::string& driver,
                     const std::vector<std::pair<std::string, std::string>>& keys) {
    const std::string& d = Install();
    Dsns()[name] = {driver, keys};
    std::ofstream out(d + "/odbc.ini", std::ios::trunc);
    for (const auto& [dsn, entry] : Dsns()) {
      out << "[" << dsn << "]\nDriver=" << entry.first << "\nDescription=" << entry.first << " data source\n";
      for (const auto& [k, v] : entry.second) out << k << "=" << v << "\n";
      out << "\n";
    }
  }

 private:
  static std::map<std::string, std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>& Dsns() {
    static std::map<std::string, std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> dsns;
    return dsns;
  }
};

// Installs the drivers before the first test of a program.
class OdbcEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { OdbcDrivers::Install(); }
};

// "Driver={SQLite3};Database=<path>;" (the file is made on first connect).
inline std::string SqliteOdbcString(const std::string& path) {
  OdbcDrivers::Install();
  return std::string("Driver={") + kSqliteDriver + "};Database=" + path + ";";
}

// A MariaDB ODBC string for the fixture server on 127.0.0.1.
inline std::string MariaDbOdbcString(int port, const std::string& database, const std::string& user,
                                     const std::string& password) {
  OdbcDrivers::Install();
  return std::string("Driver={") + kMariaDbDriver + "};Server=127.0.0.1;Port=" + std::to_string(port) +
         ";Database=" + database + ";Uid=" + user + ";Pwd=" + password + ";";
}

}  // namespace korvath::testing

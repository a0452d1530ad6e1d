#pragma once
// MariaDbServer: a throw-away MariaDB server for tests of the MySQL code, on
// 127.0.0.1, a free port and a unix socket of its own. Link `testing::mariadb`.
//
// The data folder is a copy of a template that mariadb-install-db makes once
// per build tree (under a file lock, so test programs started together by
// ctest -j make it once). Each server seeds its copy with the test's SQL
// through a bootstrap run before it starts, so accounts are real accounts with
// real passwords (no --skip-grant-tables). The server runs as root
// (--user=root) and is stopped and its folder removed by Stop() or the
// destructor.
//
//   MariaDbServer db;
//   ASSERT_TRUE(db.Start("CREATE DATABASE t; CREATE USER 'u'@'127.0.0.1' IDENTIFIED BY 'p'; ..."))
//       << db.Error();
//   Connect to 127.0.0.1:db.Port(); AdminQuery() runs SQL as root over the socket.
#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvath::testing {

class MariaDbServer {
 public:
  MariaDbServer() = default;
  MariaDbServer(const MariaDbServer&) = delete;
  MariaDbServer& operator=(const MariaDbServer&) = delete;
  ~MariaDbServer();

  // Copies the template, runs `seedSql` (statements ending in ';') in a
  // bootstrap run, starts mariadbd on a free port (another one when the port
  // was taken meanwhile) and waits until it takes connections.
  // False, with Error(), when any step fails (the server is then stopped).
  bool Start(const std::string& seedSql);
  void Stop();
  bool Running() const { return pid_ > 0; }

  int Port() const { return port_; }
  const std::string& Socket() const { return socket_; }
  const std::string& Error() const { return error_; }

  // Runs one statement as root over the socket; the rows of a query with each
  // value as text (nullopt for NULL), or nullopt (with Error()) on failure.
  std::optional<std::vector<std::vector<std::optional<std::string>>>> AdminQuery(const std::string& sql);

  // A port of 127.0.0.1 nothing listens on (bound and released).
  static int FreePort();

 private:
  bool Fail(const std::string& why);

  pid_t pid_ = -1;
  int port_ = 0;
  std::string root_, data_, socket_, error_;
};

// An account of a seeded server: 'user'@'127.0.0.1' with every right on `database`.
struct MariaDbAccount {
  std::string database, user, password;
};

// One server for the tests of a suite (mariadbd takes seconds to start: start
// it once per test program), seeded with the account's database and account:
//   static inline korvath::testing::SuiteMariaDb db_{{"shop", "kv", "Kv-pass1"}};
//   static void SetUpTestSuite() { db_.Start("CREATE TABLE shop.items (...);\n"); }
//   static void TearDownTestSuite() { db_.Stop(); }
//   void SetUp() override { ASSERT_TRUE(db_.Up()) << "mariadbd did not start: " << db_.Error(); }
class SuiteMariaDb {
 public:
  explicit SuiteMariaDb(MariaDbAccount account) : account_(std::move(account)) {}
  // Creates the database and the account, then runs `moreSql` (statements
  // ending in ';') and starts the server; a running one is kept as it is and
  // one that failed is not tried again until Stop(). False, with Error(),
  // when it did not start.
  bool Start(const std::string& moreSql = "");
  void Stop();
  bool Up() const { return server_ != nullptr; }
  // The running server; Up() first.
  MariaDbServer& Server() const { return *server_; }
  int Port() const { return server_ ? server_->Port() : 0; }
  const MariaDbAccount& Account() const { return account_; }
  const std::string& Error() const { return error_; }
  // "Driver={MariaDB};Server=127.0.0.1;Port=...;Database=...;Uid=...;Pwd=...;" for
  // the account, or for it with another password; the test's ODBC drivers
  // installed (odbc_fixture.h).
  std::string OdbcString() const { return OdbcString(account_.password); }
  std::string OdbcString(const std::string& password) const;

 private:
  MariaDbAccount account_;
  std::unique_ptr<MariaDbServer> server_;
  bool failed_ = false;
  std::string error_;
};

// The template data folder of this build tree, made on first use; empty (with
// `error`) when mariadb-install-db fails.
std::string MariaDbTemplate(std::string* error);

}  // namespace korvath::testing

#include "mariadb_server.h"

#include <fcntl.h>
#include <mysql.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "free_port.h"
#include "odbc_fixture.h"
#include "test_env.h"

namespace fs = std::filesystem;

namespace korvath::testing {

namespace {

constexpr const char* kServer = "/usr/sbin/mariadbd";
constexpr const char* kInstallDb = "/usr/bin/mariadb-install-db";

// Small and quick: several servers run side by side under ctest -j.
const std::vector<std::string>& ServerOptions() {
  static const std::vector<std::string> options = {
      "--innodb-log-file-size=4M", "--innodb-buffer-pool-size=16M", "--innodb-use-native-aio=0",
      "--performance-schema=OFF",  "--skip-log-bin",                 "--skip-name-resolve",
      "--max-connections=40",      "--character-set-server=utf8mb4"};
  return options;
}

// Runs argv[0] with stdin from `input` (or /dev/null) and stdout/stderr to
// `log`; the child dies with the test process. Returns its pid, -1 on failure.
pid_t Spawn(const std::vector<std::string>& args, const std::string& input, const std::string& log) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != parent) ::_exit(127);
  const int in = ::open(input.empty() ? "/dev/null" : input.c_str(), O_RDONLY);
  const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  if (in < 0 || out < 0) ::_exit(127);
  ::dup2(in, 0);
  ::dup2(out, 1);
  ::dup2(out, 2);
  ::execv(argv[0], argv.data());
  ::_exit(127);
}

int WaitExit(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string BuildDir() {
#ifdef KV_MARIADB_BUILD_DIR
  return KV_MARIADB_BUILD_DIR;
#else
  return fs::temp_directory_path().string();
#endif
}

}  // namespace

std::string MariaDbTemplate(std::string* error) {
  const fs::path base = BuildDir();
  const fs::path dir = base / "mariadb-template";
  std::error_code ec;
  fs::create_directories(base, ec);
  // The lock is held while the template is checked and, the first time, made.
  const int lock = ::open((base / "mariadb-template.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock < 0 || ::flock(lock, LOCK_EX) != 0) {
    if (lock >= 0) ::close(lock);
    if (error) *error = "cannot lock the template";
    return {};
  }
  std::string result;
  if (fs::exists(dir / ".ready")) {
    result = dir.string();
  } else if (::access(kInstallDb, X_OK) != 0 || ::access(kServer, X_OK) != 0) {
    if (error) *error = "mariadb-server is not installed";
  } else {
    const fs::path work = base / "mariadb-template.tmp";
    fs::remove_all(work, ec);
    fs::remove_all(dir, ec);
    fs::create_directories(work, ec);
    const std::string log = (base / "mariadb-template.log").string();
    std::vector<std::string> args = {kInstallDb,
                                     "--no-defaults",
                                     "--datadir=" + (work / "data").string(),
                                     "--user=root",
                                     "--auth-root-authentication-method=normal",
                                     "--skip-test-db",
                                     "--skip-name-resolve"};
    for (const std::string& o : ServerOptions())
      if (o.rfind("--innodb-log-file-size", 0) == 0) args.push_back(o);
    const pid_t pid = Spawn(args, "", log);
    const int rc = pid > 0 ? WaitExit(pid) : -1;
    if (rc == 0) {
      std::ofstream(work / "data" / ".ready") << "made by mariadb-install-db\n";
      fs::rename(work / "data", dir, ec);
      fs::remove_all(work, ec);
      if (!ec) result = dir.string();
      else if (error) *error = "cannot move the template: " + ec.message();
    } else if (error) {
      *error = "mariadb-install-db failed: " + ReadFile(log);
    }
  }
  ::flock(lock, LOCK_UN);
  ::close(lock);
  return result;
}

MariaDbServer::~MariaDbServer() { Stop(); }

int MariaDbServer::FreePort() { return FreeLoopbackPort(); }

bool MariaDbServer::Fail(const std::string& why) {
  error_ = why;
  Stop();
  return false;
}

bool MariaDbServer::Start(const std::string& seedSql) {
  std::string why;
  const std::string tmpl = MariaDbTemplate(&why);
  if (tmpl.empty()) return Fail(why);
  root_ = MakeTempDir("mariadb");
  data_ = root_ + "/data";
  socket_ = root_ + "/mysqld.sock";
  std::error_code ec;
  fs::copy(tmpl, data_, fs::copy_options::recursive, ec);
  if (ec) return Fail("cannot copy the template: " + ec.message());
  fs::remove(fs::path(data_) / ".ready", ec);
  // Temporary tables (catalog queries make them on disk) in a folder of this
  // server's own: in the machine's /tmp, servers of other programs whose
  // process ids coincide name theirs alike and delete each other's files.
  const std::string tmp = root_ + "/tmp";
  fs::create_directories(tmp, ec);
  if (ec) return Fail("cannot make the temporary folder: " + ec.message());
  const std::string tmpdir = "--tmpdir=" + tmp;

  const std::string common_datadir = "--datadir=" + data_;
  // The bootstrap run reads the grant tables only when told to.
  const std::string seed = WriteFile(root_ + "/seed.sql", "FLUSH PRIVILEGES;\n" + seedSql + "\n");
  const std::string bootLog = root_ + "/bootstrap.log";
  std::vector<std::string> boot = {kServer,       "--no-defaults", "--bootstrap", common_datadir, tmpdir,
                                   "--user=root", "--skip-networking", "--log-error=" + bootLog};
  boot.insert(boot.end(), ServerOptions().begin(), ServerOptions().end());
  const pid_t b = Spawn(boot, seed, bootLog);
  if (b <= 0 || WaitExit(b) != 0) return Fail("the seed SQL failed: " + ReadFile(bootLog));

  // The port is free when chosen; another program may take it before the
  // server binds it, so a server that cannot bind tries another.
  for (int attempt = 0; attempt < 3; ++attempt) {
    port_ = FreePort();
    if (port_ <= 0) return Fail("no free port");
    const std::string errorLog = root_ + "/error-" + std::to_string(attempt) + ".log";
    std::vector<std::string> run = {kServer,
                                    "--no-defaults",
                                    common_datadir,
                                    tmpdir,
                                    "--user=root",
                                    "--bind-address=127.0.0.1",
                                    "--port=" + std::to_string(port_),
                                    "--socket=" + socket_,
                                    "--pid-file=" + root_ + "/mysqld.pid",
                                    "--log-error=" + errorLog};
    run.insert(run.end(), ServerOptions().begin(), ServerOptions().end());
    pid_ = Spawn(run, "", root_ + "/stdout.log");
    if (pid_ <= 0) {
      pid_ = -1;
      return Fail("mariadbd did not start");
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    bool ended = false;
    while (std::chrono::steady_clock::now() < until) {
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        ended = true;
        break;
      }
      if (AdminQuery("SELECT 1")) {
        error_.clear();
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const std::string log = ReadFile(errorLog);
    if (!ended) return Fail("mariadbd does not answer: " + log);
    if (log.find("Address already in use") == std::string::npos) return Fail("mariadbd ended: " + log);
  }
  return Fail("mariadbd found no free port");
}

void MariaDbServer::Stop() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (::waitpid(pid_, nullptr, WNOHANG) != pid_) {
      if (std::chrono::steady_clock::now() > until) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pid_ = -1;
  }
  if (!root_.empty() && !std::getenv("KORVATH_KEEP_TEST_DIRS")) {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  root_.clear();
}

std::optional<std::vector<std::vector<std::optional<std::string>>>> MariaDbServer::AdminQuery(
    const std::string& sql) {
  MYSQL* m = mysql_init(nullptr);
  if (!m) return std::nullopt;
  std::optional<std::vector<std::vector<std::optional<std::string>>>> rows;
  if (!mysql_real_connect(m, "localhost", "root", "", nullptr, 0, socket_.c_str(), 0) ||
      mysql_real_query(m, sql.data(), static_cast<unsigned long>(sql.size())) != 0) {
    error_ = mysql_error(m);
    mysql_close(m);
    return rows;
  }
  rows.emplace();
  if (MYSQL_RES* res = mysql_store_result(m)) {
    const unsigned n = mysql_num_fields(res);
    while (MYSQL_ROW row = mysql_fetch_row(res)) {
      const unsigned long* lengths = mysql_fetch_lengths(res);
      std::vector<std::optional<std::string>> values;
      for (unsigned i = 0; i < n; ++i)
        values.push_back(row[i] ? std::optional<std::string>(std::string(row[i], lengths[i])) : std::nullopt);
      rows->push_back(std::move(values));
    }
    mysql_free_result(res);
  }
  mysql_close(m);
  return rows;
}

bool SuiteMariaDb::Start(const std::string& moreSql) {
  if (server_) return true;
  if (failed_) return false;
  const MariaDbAccount& a = account_;
  const std::string who = "'" + a.user + "'@'127.0.0.1'";
  auto server = std::make_unique<MariaDbServer>();
  if (!server->Start("CREATE DATABASE " + a.database + ";\nCREATE USER " + who + " IDENTIFIED BY '" + a.password +
                     "';\nGRANT ALL ON " + a.database + ".* TO " + who + ";\n" + moreSql)) {
    error_ = server->Error();
    failed_ = true;
    return false;
  }
  error_.clear();
  server_ = std::move(server);
  return true;
}

void SuiteMariaDb::Stop() {
  server_.reset();
  failed_ = false;
}

std::string SuiteMariaDb::OdbcString(const std::string& password) const {
  return MariaDbOdbcString(Port(), account_.database, account_.user, password);
}

}  // namespace korvath::testing

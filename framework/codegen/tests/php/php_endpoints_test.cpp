// The generated PHP scripts running under `php -S` against a throw-away
// MariaDB and a throw-away PostgreSQL: the error numbers of the update and
// list scripts, the login gates, and concurrent inserts getting distinct keys.
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <future>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "codegen_php.h"
#include "free_port.h"
#include "mariadb_server.h"
#include "php_test_support.h"
#include "test_env.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::FreeLoopbackPort;
using korvath::testing::MakeTempDir;

// The columns have to match wx_goods in SchemaSql. The tests post title under the short name "tit"
// and read it back by that name from the list replies.
const char* kDefinition =
    "$idx int\nco\n>>title varchar(50)\nip_addr varchar(40)\nreg_date datetime\nbirth_date date\n^is_valid tinyint\n";
// Written into db_info.php for the scripts and hashed into the checksum by Login; both sides must
// use the same value or the login is refused.
const char* kCksKey = "kv-day-key";
const char* kPassword = "Emp-pass-1";

std::string PhpEval(const std::string& code) { return phptest::Run({"php", "-r", code}).output; }

// A PostgreSQL cluster on a temporary folder, reachable on 127.0.0.1 with
// trust authentication. The server refuses to run as root: then initdb and
// postgres run as the "postgres" account (or "nobody").
class PgServer {
 public:
  // True only once the server has answered a query. Each failure goes through Fail, which keeps
  // the reason for Error() and ends a child that was already started.
  bool Start() {
    root_ = MakeTempDir("pg");
    std::string bin = FindBin();
    if (bin.empty()) return Fail("no initdb found");
    uid_t uid = ::geteuid();
    gid_t gid = ::getegid();
    if (uid == 0) {
      const passwd* pw = ::getpwnam("postgres");
      if (!pw) pw = ::getpwnam("nobody");
      if (!pw) return Fail("no account to run postgres as");
      uid = pw->pw_uid;
      gid = pw->pw_gid;
      for (fs::path p = root_; !p.empty() && p != p.root_path(); p = p.parent_path()) ::chmod(p.c_str(), 0755);
      // The account has to own the folder: initdb creates data in it, and the server puts its log
      // and its socket there after the switch away from root.
      if (::chown(root_.c_str(), uid, gid) != 0) return Fail("chown failed");
    }
    const std::string data = root_ + "/data";
    // "kv" becomes the superuser that Psql logs in as. Skipping the sync here and fsync below
    // costs nothing, as the cluster does not outlive the test run.
    if (RunAs(uid, gid, {bin + "/initdb", "-D", data, "-A", "trust", "-U", "kv", "-E", "UTF8", "--no-sync"}, true) != 0)
      return Fail("initdb failed");
    // Chosen before the fork so that the parent, which polls with Psql, and the child, which
    // listens, hold the same number.
    port_ = FreeLoopbackPort();
    pid_ = ::fork();
    if (pid_ == 0) {
      if (::getuid() == 0) {
        ::setgroups(0, nullptr);
        // Groups go first and the user last, because a process that has given up root can no
        // longer change its groups. If a step fails the child exits instead of starting the server
        // as root.
        if (::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(126);
      }
      const std::string port = std::to_string(port_);
      const std::string log = root_ + "/pg.log";
      ::freopen(log.c_str(), "w", stdout);
      ::freopen(log.c_str(), "a", stderr);
      ::execl((bin + "/postgres").c_str(), "postgres", "-D", data.c_str(), "-p", port.c_str(), "-k", root_.c_str(), "-c",
              "listen_addresses=127.0.0.1", "-c", "fsync=off", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // PostgreSQL refuses connections until its startup is done, so a real query is the test of
    // readiness. The pauses alone allow about 10 seconds (100 times 100 ms).
    for (int i = 0; i < 100; ++i) {
      if (Psql("postgres", "SELECT 1").code == 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return Fail("postgres did not start: " + phptest::ReadFile(root_ + "/pg.log"));
  }
  // Can be called repeatedly: pid_ goes back to -1 after the child is reaped, so the calls from
  // Fail, the suite teardown and the destructor don't signal a process number that may belong to
  // something else by then.
  void Stop() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
      pid_ = -1;
    }
  }
  ~PgServer() { Stop(); }
  // Runs the SQL through psql. -X ignores personal settings and -q -t -A leave bare values, so
  // Query can compare the output directly; a failing statement gives a non-zero code.
  phptest::RunResult Psql(const std::string& db, const std::string& sql) {
    return phptest::Run({bin_ + "/psql", "-X", "-q", "-t", "-A", "-v", "ON_ERROR_STOP=1", "-h", "127.0.0.1", "-p",
                         std::to_string(port_), "-U", "kv", "-d", db, "-c", sql});
  }
  int Port() const { return port_; }
  const std::string& Error() const { return error_; }

 private:
  std::string FindBin() {
    // Newest version first. The assignment inside the return also fills bin_, which Psql needs
    // later; with no match bin_ stays empty and so does the result.
    for (const char* dir : {"/usr/lib/postgresql/17/bin", "/usr/lib/postgresql/16/bin", "/usr/lib/postgresql/15/bin"})
      if (fs::exists(std::string(dir) + "/initdb")) return bin_ = dir;
    return {};
  }
  // Runs a program to its end as the given account and returns its exit code. A failed account
  // switch gives 126, a failed exec 127 and death by a signal -1, so the caller needs to compare
  // with 0 only.
  static int RunAs(uid_t uid, gid_t gid, const std::vector<std::string>& args, bool quiet) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (::getuid() == 0) {
        ::setgroups(0, nullptr);
        if (::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(126);
      }
      if (quiet) {
        ::freopen("/dev/null", "w", stdout);
        ::freopen("/dev/null", "w", stderr);
      }
      // The pointers borrow the strings of args, which live until execv replaces the process.
      // execv takes non-const pointers but does not write through them, and it needs the closing
      // null.
      std::vector<char*> argv;
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Returns false so that Start can report and leave in one statement. Before the fork pid_ is -1
  // and Stop does nothing.
  bool Fail(const std::string& why) {
    error_ = why;
    Stop();
    return false;
  }
  std::string root_, bin_, error_;
  int port_ = 0;
  pid_t pid_ = -1;
};

// One php -S per database kind, serving the generated scripts under /api/goods/.
class PhpSite {
 public:
  // Lays out a small site, generates the scripts for both login variants into it and serves it.
  // The scripts are written before the fork, so a failed generation leaves no server behind.
  bool Start(int dbKind, const std::string& dbInfo) {
    root_ = MakeTempDir(dbKind == PHP_DB_MYSQL ? "php_my" : "php_pg");
    fs::create_directories(root_ + "/inc");
    fs::create_directories(root_ + "/api/goods");
    fs::create_directories(root_ + "/sessions");
    phptest::WriteFile(root_ + "/inc/db_info.php", dbInfo);
    phptest::WriteFile(root_ + "/inc/function.php",
                       "<?php\nfunction get_url_folder() { return '/api/goods/'; }\n"
                       "function get_yes_no($v) { return intval($v) ? 'yes' : 'no'; }\n"
                       "function get_paging_bar($page, $total, $cnt, $pages, $fn) { return 'page ' . $page; }\n");
    php_gen_options_s o;
    o.login = PHP_LOGIN_REQUIRED;
    o.db = dbKind;
    o.updateApiPath = "goods/wx_goods_up.php";
    o.listApiPath = "goods/wx_goods_list.php";
    if (PhpWriteGeneratedFiles(root_ + "/api/goods/wx_goods_up.php", "wx_goods", kDefinition, o) != 7) return false;
    // The no-login variant of the same table.
    o.login = 0;
    o.updateApiPath = "goods/open_up.php";
    if (PhpWriteGeneratedFiles(root_ + "/api/goods/open_up.php", "wx_goods", kDefinition, o) != 7) return false;
    port_ = FreeLoopbackPort();
    pid_ = ::fork();
    // With a single worker php -S would take the requests one after another; the six workers let
    // the concurrent insert test really overlap. The variable must be in the environment before
    // the exec, since PHP reads it at startup.
    if (pid_ == 0) {
      ::setenv("PHP_CLI_SERVER_WORKERS", "6", 1);
      const std::string log = root_ + "/php.log";
      ::freopen(log.c_str(), "w", stdout);
      ::freopen(log.c_str(), "a", stderr);
      const std::string addr = "127.0.0.1:" + std::to_string(port_);
      const std::string sessions = "session.save_path=" + root_ + "/sessions";
      ::execlp("php", "php", "-d", sessions.c_str(), "-S", addr.c_str(), "-t", root_.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Without -f curl exits with 0 for any HTTP reply, so this only asks whether the server
    // listens. The page it fetches just defines functions and needs no database.
    for (int i = 0; i < 100; ++i) {
      if (phptest::Run({"curl", "-s", "-o", "/dev/null", "http://127.0.0.1:" + std::to_string(port_) + "/inc/function.php"})
              .code == 0)
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  void Stop() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
      pid_ = -1;
    }
  }
  // POSTs the fields to the script; the reply body.
  std::string Post(const std::string& script, const std::vector<std::pair<std::string, std::string>>& fields) const {
    // --data-urlencode encodes what follows the first '=', so quotes, tags and '&' in a value
    // arrive unchanged. An empty field list would turn the request into a GET.
    std::vector<std::string> args = {"curl", "-s", "--max-time", "20"};
    for (const auto& [k, v] : fields) {
      args.push_back("--data-urlencode");
      args.push_back(k + "=" + v);
    }
    args.push_back("http://127.0.0.1:" + std::to_string(port_) + "/api/goods/" + script);
    // The exit code of curl is dropped. A failed request shows as a reply without the expected
    // text, for which Attr gives -1.
    return phptest::Run(args).output;
  }
  const std::string& Root() const { return root_; }

 private:
  std::string root_;
  int port_ = 0;
  pid_t pid_ = -1;
};

std::string Today() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y%m%d", &tm);
  return buf;
}

// Reads a whole number from an attribute by plain text search, without an XML parser. For <error
// num="403"/> the name is found at 7, adding 3 for "num" and 2 for the =" gives 12, and atoi reads
// 403 up to the quote. A missing element or attribute gives -1, which keeps it apart from error
// number 0.
int Attr(const std::string& xml, const std::string& element, const std::string& name) {
  const size_t at = xml.find("<" + element + " ");
  if (at == std::string::npos) return -1;
  const size_t a = xml.find(name + "=\"", at);
  if (a == std::string::npos) return -1;
  return std::atoi(xml.c_str() + a + name.size() + 2);
}

using Fields = std::vector<std::pair<std::string, std::string>>;

// The parameter is the database kind. Servers and sites are static, so tests in one process share
// them and the rows they leave behind; tests therefore count differences or look up their own key
// rather than expect an empty table.
class PhpEndpoints : public ::testing::TestWithParam<int> {
 protected:
  static inline korvath::testing::SuiteMariaDb maria_{{"kvphp", "kvphp", "Kv-pass1"}};
  static inline PgServer* pg_ = nullptr;
  static inline PhpSite* mySite_ = nullptr;
  static inline PhpSite* pgSite_ = nullptr;
  // Also set when the site runs but its schema failed to load, which is why SetUp checks it apart
  // from site_.
  static inline std::string pgError_;
  static inline bool mariaTried_ = false;

  // Builds tables and rows for either database. MariaDB names carry the kvphp. prefix, while psql
  // is already connected to that database. wx_goods has no auto increment, so a new idx must come
  // from the script, and birth_date is NOT NULL without a default, which the 501 case relies on.
  static std::string SchemaSql(bool pg) {
    // The true makes hash() return 32 raw bytes, which Base64 turns into 44 characters; they fit
    // the varchar(80) of login_pwd.
    const std::string hash = PhpEval(std::string("echo base64_encode(hash('sha256', '") + kPassword + "', true));");
    std::string s;
    s += std::string("CREATE TABLE ") + (pg ? "" : "kvphp.") +
         "wx_goods (idx int NOT NULL, com_idx int NOT NULL, title varchar(50), ip_addr varchar(40), reg_date " +
         (pg ? "timestamp" : "datetime") + ", birth_date date NOT NULL, is_valid smallint DEFAULT 0, PRIMARY KEY (idx, com_idx));\n";
    s += std::string("CREATE TABLE ") + (pg ? "" : "kvphp.") +
         "WX_EMPLOYEES (idx int, com_idx int, agency_idx int, login_id varchar(30), login_pwd varchar(80), session_token "
         "varchar(80), is_deleted int, hire_state int, access_level int, user_name varchar(30), nick_name varchar(30), email "
         "varchar(60));\n";
    // Both employees have the same password. "gone" differs in hire_state (4 instead of 1) and has
    // an empty session token, so its refusal can't come from a wrong password.
    s += std::string("INSERT INTO ") + (pg ? "" : "kvphp.") + "WX_EMPLOYEES VALUES (7, 1, 1, 'emp', '" + hash +
         "', 'tok-7', 0, 1, 10, 'Emp', 'E', 'e@x'), (8, 1, 1, 'gone', '" + hash + "', '', 0, 4, 10, 'Gone', 'G', 'g@x');\n";
    // A row whose update and delete fail.
    if (pg) {
      // One function serves both events. On DELETE there is no NEW row, and a BEFORE trigger that
      // returns null silently skips the operation, so deletes of other rows need RETURN OLD to go
      // through.
      s += "CREATE FUNCTION kv_refuse() RETURNS trigger AS $$ BEGIN IF OLD.idx = 98 THEN RAISE EXCEPTION 'refused'; END IF; "
           "IF TG_OP = 'DELETE' THEN RETURN OLD; END IF; RETURN NEW; END $$ LANGUAGE plpgsql;\n";
      s += "CREATE TRIGGER kv_refuse_up BEFORE UPDATE OR DELETE ON wx_goods FOR EACH ROW EXECUTE FUNCTION kv_refuse();\n";
    }
    // The triggers fire on update and delete only, so this insert passes. The row is also the
    // second one that the total_cnt check of the list test counts on.
    s += std::string("INSERT INTO ") + (pg ? "" : "kvphp.") +
         "wx_goods (idx, com_idx, title, birth_date) VALUES (98, 1, 'locked', '2020-01-01');\n";
    return s;
  }

  // Each server starts on the first test that needs it (ctest runs one test a process).
  static void StartMariaDb() {
    // mariaTried_ keeps later tests from repeating a start that failed; they fail at once in SetUp
    // instead.
    if (mySite_ || mariaTried_) return;
    mariaTried_ = true;
    // The order matters: the triggers need the table from the schema. A MariaDB trigger covers a
    // single event here, hence one for update and one for delete, each raising SQLSTATE 45000, the
    // general code for a user-defined error.
    if (maria_.Start(SchemaSql(false)) &&
        maria_.Server().AdminQuery("CREATE TRIGGER kvphp.kv_refuse_up BEFORE UPDATE ON kvphp.wx_goods FOR EACH ROW "
                                   "BEGIN IF OLD.idx = 98 THEN SIGNAL SQLSTATE '45000'; END IF; END") &&
        maria_.Server().AdminQuery("CREATE TRIGGER kvphp.kv_refuse_del BEFORE DELETE ON kvphp.wx_goods FOR EACH ROW "
                                   "BEGIN IF OLD.idx = 98 THEN SIGNAL SQLSTATE '45000'; END IF; END")) {
      mySite_ = new PhpSite;
      const std::string info = "<?php\n$db_host = '127.0.0.1';\n$db_port = " + std::to_string(maria_.Port()) +
                               ";\n$db_name = 'kvphp';\n$db_user = 'kvphp';\n$db_pwd = 'Kv-pass1';\n$default_com_idx = "
                               "1;\n$default_agency_idx = 1;\n$cks_key = '" + kCksKey + "';\n";
      if (!mySite_->Start(PHP_DB_MYSQL, info)) {
        delete mySite_;
        mySite_ = nullptr;
      }
    }
  }
  static void StartPostgreSql() {
    // pg_ stays set after a failed start, so the start is not tried again and later tests report
    // the same pgError_.
    if (pg_) return;
    pg_ = new PgServer;
    // CREATE DATABASE can't run inside a transaction and the schema needs a connection to the new
    // database, so they are separate psql calls.
    if (pg_->Start() && pg_->Psql("postgres", "CREATE DATABASE kvphp").code == 0) {
      std::string schema = SchemaSql(true);
      // psql sends the whole string as one request, which the server runs as one transaction: an
      // error in any statement leaves none of the tables.
      const phptest::RunResult r = pg_->Psql("kvphp", schema);
      if (r.code != 0) pgError_ = r.output;
      pgSite_ = new PhpSite;
      const std::string info = "<?php\n$db_host = '127.0.0.1';\n$db_port = " + std::to_string(pg_->Port()) +
                               ";\n$db_name = 'kvphp';\n$db_user = 'kv';\n$db_pwd = '';\n$default_com_idx = "
                               "1;\n$default_agency_idx = 1;\n$cks_key = '" + kCksKey + "';\n";
      if (!pgSite_->Start(PHP_DB_POSTGRESQL, info)) {
        delete pgSite_;
        pgSite_ = nullptr;
      }
    } else {
      pgError_ = pg_->Error();
    }
  }
  static void TearDownTestSuite() {
    // The web servers stop before the databases. On SIGTERM PostgreSQL waits for open sessions to
    // end, so connections held by PHP could keep its shutdown waiting.
    for (PhpSite** s : {&mySite_, &pgSite_}) {
      if (*s) (*s)->Stop();
      delete *s;
      *s = nullptr;
    }
    if (pg_) pg_->Stop();
    delete pg_;
    pg_ = nullptr;
    maria_.Stop();
    // Together with the null pointers this lets the suite start its servers afresh if it runs
    // again in the same process.
    mariaTried_ = false;
  }

  void SetUp() override {
    if (GetParam() == PHP_DB_MYSQL) StartMariaDb();
    else StartPostgreSql();
    site_ = GetParam() == PHP_DB_MYSQL ? mySite_ : pgSite_;
    ASSERT_NE(site_, nullptr) << (GetParam() == PHP_DB_MYSQL ? maria_.Error() : pgError_);
    // A PostgreSQL site can be up although its schema failed. The MariaDB tests ignore pgError_,
    // since it may stem from PostgreSQL tests in the same process.
    ASSERT_TRUE(pgError_.empty() || GetParam() == PHP_DB_MYSQL) << pgError_;
  }

  // The first column of the first row as text. On MariaDB a failed query, no row and NULL all give
  // "", so the reg_date check proves that a value was stored.
  std::string Query(const std::string& sql) {
    if (GetParam() == PHP_DB_MYSQL) {
      auto rows = maria_.Server().AdminQuery(sql);
      if (!rows || rows->empty() || (*rows)[0].empty() || !(*rows)[0][0]) return "";
      return *(*rows)[0][0];
    }
    std::string out = pg_->Psql("kvphp", sql).output;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }
  std::string Table() const { return GetParam() == PHP_DB_MYSQL ? "kvphp.wx_goods" : "wx_goods"; }

  // The login fields and a day checksum as the list page makes them.
  static Fields Login(const std::string& day = Today()) {
    const std::string crc = "123456";
    const std::string cks = PhpEval("echo md5('" + day + "." + kCksKey + "." + crc + "');");
    return {{"uid", "emp"}, {"pwd", kPassword}, {"co", "1"}, {"agc", "1"}, {"dz", day}, {"crc", crc}, {"cks", cks},
            {"rsp", "xml"}};
  }
  // Posts to the script that requires a login; the default base is a correct login for today,
  // built anew for each call.
  std::string Up(Fields extra, Fields base = Login()) {
    for (auto& e : extra) base.push_back(e);
    return site_->Post("wx_goods_up.php", base);
  }

  PhpSite* site_ = nullptr;
};

TEST_P(PhpEndpoints, UpdateScriptErrors) {
  // op 1 inserts without idx and updates with it, op 3 sets the flag and op 4 deletes. Row 98
  // exists but its triggers refuse changes, while 5000 has no row, so the two keys reach different
  // errors: 502 against 504 for the same update.
  struct Case {
    const char* what;
    Fields fields;
    int err;
  } cases[] = {
      {"missing required title", {{"op", "1"}}, 401},
      {"bad family", {{"op", "1"}, {"tit", "x"}, {"b2b", "x' OR 1=1"}}, 401},
      {"delete without key", {{"op", "4"}}, 404},
      {"flag without key", {{"op", "3"}}, 406},
      {"update of a key the company lacks", {{"op", "1"}, {"tit", "x"}, {"idx", "5000"}, {"birth_date", "2020-01-01"}}, 504},
      {"insert with a NOT NULL column empty", {{"op", "1"}, {"tit", "x"}}, 501},
      {"update refused", {{"op", "1"}, {"tit", "x"}, {"idx", "98"}, {"birth_date", "2021-01-01"}}, 502},
      {"flag refused", {{"op", "3"}, {"idx", "98"}}, 407},
      {"delete refused", {{"op", "4"}, {"idx", "98"}}, 405},
  };
  for (const Case& c : cases) {
    const std::string reply = Up(c.fields);
    EXPECT_EQ(Attr(reply, "error", "num"), c.err) << c.what << "\n" << reply;
  }
  EXPECT_NE(Up({{"op", "1"}, {"tit", "x"}, {"idx", "5000"}, {"birth_date", "2020-01-01"}}).find("5000 is not exist"),
            std::string::npos);
  // The refused update and delete must leave the row as SchemaSql wrote it.
  EXPECT_EQ(Query("SELECT title FROM " + Table() + " WHERE idx = 98"), "locked");
}

TEST_P(PhpEndpoints, LoginGates) {
  // No login at all, a wrong password, a retired employee, yesterday's day stamp.
  Fields none = {{"co", "1"}, {"agc", "1"}, {"rsp", "xml"}, {"op", "1"}, {"tit", "x"}, {"birth_date", "2020-01-01"}};
  EXPECT_EQ(Attr(site_->Post("wx_goods_up.php", none), "error", "num"), 403);
  Fields wrong = Login();
  // Index 1 is pwd; the rest of the login stays right, so only the password can cause the refusal.
  wrong[1].second = "nope";
  EXPECT_EQ(Attr(Up({{"op", "1"}, {"tit", "x"}, {"birth_date", "2020-01-01"}}, wrong), "error", "num"), 403);
  Fields gone = Login();
  gone[0].second = "gone";
  EXPECT_EQ(Attr(Up({{"op", "1"}, {"tit", "x"}, {"birth_date", "2020-01-01"}}, gone), "error", "num"), 403);
  const std::string yesterday = PhpEval("echo date('Ymd', time() - 86400);");
  // Login computes a matching checksum for yesterday, so the refusal comes from the age of the day
  // stamp and not from a bad checksum.
  EXPECT_EQ(Attr(Up({{"op", "1"}, {"tit", "x"}, {"birth_date", "2020-01-01"}}, Login(yesterday)), "error", "num"), 403);
  // pwd4/pwd5: Base64 of "<anything>:<password>" and its MD5; a wrong MD5 empties the password.
  const std::string pwd4 = PhpEval(std::string("echo base64_encode('emp:") + kPassword + "');");
  const std::string pwd5 = PhpEval("echo md5('" + pwd4 + "');");
  Fields b64 = Login();
  // Replaces pwd instead of adding to it, so pwd4 is the only password sent.
  b64[1] = {"pwd4", pwd4};
  b64.push_back({"pwd5", pwd5});
  EXPECT_EQ(Attr(Up({{"op", "4"}}, b64), "error", "num"), 404);  // logged in: past the gate
  // back() is pwd5, pushed last above. Deleting without a key tells the two outcomes apart: 404
  // means the login was accepted, 403 that it was not.
  b64.back().second = std::string(32, '0');
  EXPECT_EQ(Attr(Up({{"op", "4"}}, b64), "error", "num"), 403);
  // The list script: the login redirect for HTML, 403 for XML.
  Fields list = {{"co", "1"}, {"agc", "1"}};
  const std::string page = site_->Post("wx_goods_list.php", list);
  EXPECT_NE(page.find("/api/stock/login.php"), std::string::npos) << page;
  list.push_back({"rsp", "xml"});
  EXPECT_EQ(Attr(site_->Post("wx_goods_list.php", list), "error", "num"), 403);
}

TEST_P(PhpEndpoints, InsertUpdateListAndDelete) {
  // The quote would break an unescaped SQL string and the tag would show any HTML escaping done
  // before storage; the query below expects the title back unchanged.
  const std::string added = Up({{"op", "1"}, {"tit", "O'Brien <b>"}, {"birth_date", "2001-02-03"}});
  ASSERT_EQ(Attr(added, "error", "num"), 0) << added;
  const int idx = Attr(added, "data", "idx");
  ASSERT_GT(idx, 0);
  EXPECT_EQ(Query("SELECT title FROM " + Table() + " WHERE idx = " + std::to_string(idx)), "O'Brien <b>");
  // Neither ip_addr nor reg_date was posted: the script fills them in, the first with the loopback
  // address from which curl connects.
  EXPECT_EQ(Query("SELECT ip_addr FROM " + Table() + " WHERE idx = " + std::to_string(idx)), "127.0.0.1");
  EXPECT_FALSE(Query("SELECT reg_date FROM " + Table() + " WHERE idx = " + std::to_string(idx)).empty());
  const std::string updated =
      Up({{"op", "1"}, {"tit", "changed"}, {"idx", std::to_string(idx)}, {"birth_date", "2001-02-03"}});
  EXPECT_EQ(Attr(updated, "error", "num"), 0) << updated;
  EXPECT_EQ(Query("SELECT title FROM " + Table() + " WHERE idx = " + std::to_string(idx)), "changed");
  EXPECT_EQ(Attr(Up({{"op", "3"}, {"idx", std::to_string(idx)}}), "error", "num"), 0);
  // The insert didn't send is_valid, so op 3 has to bring it from 0 to 1.
  EXPECT_EQ(Query("SELECT is_valid FROM " + Table() + " WHERE idx = " + std::to_string(idx)), "1");

  Fields list = Login();
  const std::string xml = site_->Post("wx_goods_list.php", list);
  EXPECT_EQ(Attr(xml, "error", "num"), 0) << xml;
  // At least two rows: the locked one and the one just inserted. Other tests in the same process
  // may have added more.
  EXPECT_GE(Attr(xml, "items", "total_cnt"), 2) << xml;
  EXPECT_NE(xml.find("tit=\"changed\""), std::string::npos) << xml;
  // The last field is rsp, so the same request is repeated in another reply format.
  list.back().second = "json";
  const std::string json = site_->Post("wx_goods_list.php", list);
  EXPECT_NE(json.find("\"err\":0"), std::string::npos) << json;
  EXPECT_NE(json.find("\"tit\":\"changed\""), std::string::npos) << json;
  list.back().second = "html";
  const std::string html = site_->Post("wx_goods_list.php", list);
  EXPECT_NE(html.find("데이터 입력 및 수정"), std::string::npos) << html;
  EXPECT_NE(html.find("<title>wx_goods</title>"), std::string::npos);
  // php -l only parses the script, which also catches syntax errors in parts that no request above
  // has run.
  EXPECT_EQ(phptest::Run({"php", "-l", site_->Root() + "/api/goods/wx_goods_list.php"}).code, 0);

  EXPECT_EQ(Attr(Up({{"op", "4"}, {"idx", std::to_string(idx)}}), "error", "num"), 0);
  EXPECT_EQ(Query("SELECT COUNT(*) FROM " + Table() + " WHERE idx = " + std::to_string(idx)), "0");
}

TEST_P(PhpEndpoints, ReturnAddressStaysOnTheSite) {
  Fields base = Login();
  // The redirect under test is a script in the HTML reply, so rsp must be html here.
  base.back().second = "html";
  struct Case {
    const char* ret;
    const char* expected;
  } cases[] = {
      {"wx_goods_list.php?x=1", "wx_goods_list.php?x=1\\u0026co="},
      {"/api/goods/other.php", "/api/goods/other.php?co="},
      {"https://evil.example/", "wx_goods_list.php?co="},
      {"//evil.example/x", "wx_goods_list.php?co="},
      {"javascript:alert(1)", "wx_goods_list.php?co="},
  };
  for (const Case& c : cases) {
    const std::string reply =
        Up({{"op", "1"}, {"tit", "r"}, {"birth_date", "2020-01-01"}, {"ret", c.ret}}, base);
    EXPECT_NE(reply.find(std::string("location.href=\"") + c.expected), std::string::npos) << c.ret << "\n" << reply;
    // The foreign host must not appear anywhere in the reply, not just be absent from the
    // redirect.
    EXPECT_EQ(reply.find("evil.example"), std::string::npos) << reply;
  }
}

TEST_P(PhpEndpoints, NoLoginVariantWorksWithoutLogin) {
  // Neither user nor password nor checksum. A delete without a key must get as far as 404, where
  // the login variant would answer 403.
  const Fields plain = {{"co", "1"}, {"agc", "1"}, {"rsp", "xml"}};
  Fields del = plain;
  del.push_back({"op", "4"});
  EXPECT_EQ(Attr(site_->Post("open_up.php", del), "error", "num"), 404);
  Fields add = plain;
  add.insert(add.end(), {{"op", "1"}, {"tit", "open"}, {"birth_date", "2020-01-01"}});
  const std::string reply = site_->Post("open_up.php", add);
  EXPECT_EQ(Attr(reply, "error", "num"), 0) << reply;
  EXPECT_GT(Attr(reply, "data", "idx"), 0) << reply;
  Fields list = plain;
  list.back().second = "json";
  // PhpSite names only open_up.php; the list script of this variant lies beside it. The row just
  // added has to show up there, again without a login.
  EXPECT_NE(site_->Post("open_list.php", list).find("\"tit\":\"open\""), std::string::npos);
}

TEST_P(PhpEndpoints, ConcurrentInsertsGetDistinctKeys) {
  // Counted first because the table is shared and may already hold rows from an earlier run of
  // this test.
  const std::string before = Query("SELECT COUNT(*) FROM " + Table() + " WHERE title = 'burst'");
  std::vector<std::future<std::string>> replies;
  // launch::async gives every request its own thread; a deferred task would only run inside get(),
  // one after another, and nothing would compete for a key. Twelve requests meet six PHP workers.
  for (int i = 0; i < 12; ++i)
    replies.push_back(std::async(std::launch::async, [this] {
      return Up({{"op", "1"}, {"tit", "burst"}, {"birth_date", "2020-01-01"}});
    }));
  std::set<int> keys;
  for (auto& r : replies) {
    const std::string reply = r.get();
    EXPECT_EQ(Attr(reply, "error", "num"), 0) << reply;
    keys.insert(Attr(reply, "data", "idx"));
  }
  // The set drops duplicates, so two inserts with the same key would leave fewer than 12. The row
  // count then confirms that each reported insert is really in the table.
  EXPECT_EQ(keys.size(), 12u);
  EXPECT_EQ(std::stoi(Query("SELECT COUNT(*) FROM " + Table() + " WHERE title = 'burst'")) - std::stoi(before), 12);
}

INSTANTIATE_TEST_SUITE_P(Databases, PhpEndpoints, ::testing::Values(PHP_DB_MYSQL, PHP_DB_POSTGRESQL),
                         [](const ::testing::TestParamInfo<int>& p) {
                           // Becomes the end of the test name, where letters, digits and
                           // underscores are allowed, so the database can be picked with a filter.
                           return std::string(p.param == PHP_DB_MYSQL ? "MariaDb" : "PostgreSql");
                         });

}  // namespace

// MySQL connections and tracker logins against a throw-away MariaDB server.
#include <gtest/gtest.h>
#include <mysql.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "login_info.h"
#include "mariadb_server.h"
#include "mysql_login.h"
#include "platform/base/codepage.h"
#include "run_settings.h"
#include "str_encoding.h"
#include "text_cipher.h"
#include "user_access_level.h"

using korvath::testing::MariaDbServer;

namespace {

// The tracker database: one table of each product, a locked user of each, and
// the company table. Hashes are made by the server's own MD5()/SHA1().
const char* const kSeed = R"SQL(
CREATE DATABASE kvtracker CHARACTER SET utf8mb4;
CREATE USER 'kvdb'@'127.0.0.1' IDENTIFIED BY 'db-secret';
GRANT ALL PRIVILEGES ON *.* TO 'kvdb'@'127.0.0.1';
CREATE USER 'kvlocked'@'127.0.0.1' IDENTIFIED BY 'db-secret' ACCOUNT LOCK;
GRANT ALL PRIVILEGES ON *.* TO 'kvlocked'@'127.0.0.1';
USE kvtracker;
CREATE TABLE mantis_user_table (id INT PRIMARY KEY, username VARCHAR(191), password VARCHAR(64),
  realname VARCHAR(191), access_level SMALLINT, enabled TINYINT, protected TINYINT, email VARCHAR(191),
  tel VARCHAR(40), hphone VARCHAR(40), com_idx INT);
INSERT INTO mantis_user_table VALUES
  (11, 'alice', MD5('alice-pw'), '김앨리스', 90, 1, 0, 'alice@example.com', '02-123', '010-456', 7),
  (12, 'mallory', MD5('mallory-pw'), 'Mallory', 55, 0, 0, '', '', '', 7),
  (13, 'admin', MD5('admin-pw'), 'Admin', 90, 1, 1, '', '', '', 7),
  (14, 'nocom', MD5('nocom-pw'), 'No Company', 25, 1, 0, 'n@example.com', '', '', 0),
  (15, 'viewer', MD5('viewer-pw'), 'Viewer', 0, 1, 0, '', '', '', 0);
CREATE TABLE users (id INT PRIMARY KEY, login VARCHAR(191), hashed_password VARCHAR(40), salt VARCHAR(64),
  firstname VARCHAR(30), lastname VARCHAR(255), admin TINYINT, status INT, type VARCHAR(30));
INSERT INTO users VALUES
  (21, 'bob', SHA1(CONCAT('s4lt-b', SHA1('bob-pw'))), 's4lt-b', 'Bob', 'Lee', 1, 1, 'User'),
  (22, 'carol', SHA1(CONCAT('s4lt-c', SHA1('carol-pw'))), 's4lt-c', 'Carol', 'Park', 0, 3, 'User'),
  (23, 'devs', SHA1(CONCAT('s4lt-d', SHA1('devs-pw'))), 's4lt-d', 'Devs', '', 0, 1, 'Group'),
  (24, 'dan', SHA1(CONCAT('s4lt-e', SHA1('dan-pw'))), 's4lt-e', 'Dan', 'Cho', 0, 1, 'User');
CREATE TABLE email_addresses (id INT PRIMARY KEY, user_id INT, address VARCHAR(191));
INSERT INTO email_addresses VALUES (1, 21, 'bob@example.com'), (2, 22, 'carol@example.com'),
  (3, 23, 'devs@example.com'), (4, 24, 'dan@example.com');
CREATE TABLE wx_user (id INT PRIMARY KEY, username VARCHAR(64), password VARCHAR(40), salt VARCHAR(16),
  firstname VARCHAR(32), lastname VARCHAR(32), status TINYINT, user_group_id INT);
INSERT INTO wx_user VALUES
  (31, 'dave', SHA1(CONCAT('x9', SHA1(CONCAT('x9', SHA1('dave-pw'))))), 'x9', '데이브', 'Kang', 1, 10),
  (32, 'erin', SHA1(CONCAT('y8', SHA1(CONCAT('y8', SHA1('erin-pw'))))), 'y8', 'Erin', 'Yoo', 0, 1);
CREATE TABLE wp_users (ID BIGINT PRIMARY KEY, user_login VARCHAR(60), user_pass VARCHAR(255),
  user_nicename VARCHAR(50), user_status INT);
INSERT INTO wp_users VALUES (41, 'frank', MD5('frank-pw'), 'frank-n', 0),
  (42, 'gina', MD5('gina-pw'), 'gina-n', 1), (43, 'hank', MD5('hank-pw'), 'hank-n', 2);
CREATE TABLE WX_COMPANY (com_idx INT PRIMARY KEY, com_id VARCHAR(20), com_name VARCHAR(60));
INSERT INTO WX_COMPANY VALUES (7, 'acme', '에이크미');
)SQL";

// SYSTEMTIME puts the day of the week third, so this is 17 May 2024, 9:30, with the weekday left
// 0. Cipher hands on year, month and day and zeros for the rest, so the logins below also show
// that the time of day plays no part in deciphering.
constexpr SYSTEMTIME kCipherDate{2024, 5, 0, 17, 9, 30, 0, 0};

// Encrypts a plain text into the form in which the connection functions take their user and
// password: the base key of GFX_CIPHER_KEY_SETTINGS plus the date parts, or three zeros for a null
// date. The call that deciphers the text has to get the same date.
std::u16string Cipher(const char* plain, const SYSTEMTIME* date) {
  char key[GFX_CIPHER_BASE_KEY_MAX + 1];
  GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
  int n = 0;
  char* c = GfxCipherEncrypt2A(plain, key, &n, date ? date->wYear : 0, date ? date->wMonth : 0,
                               date ? date->wDay : 0, 0, 0, 0, 0, 0, 0, FALSE);
  // If encryption gives nothing, the result is an empty string, which GfxLoginForMysqlDb answers
  // with 0 like a missing argument.
  std::u16string text = c ? platform::Utf8ToWide(c) : std::u16string();
  std::free(c);
  return text;
}

// Returns the first column of the first row. A failed query gives "<error>", while a statement
// without rows and an SQL NULL both give "<null>", so a failed comparison shows which of the two
// happened.
std::string Scalar(MYSQL* m, const char* sql) {
  if (mysql_query(m, sql) != 0) return "<error>";
  MYSQL_RES* res = mysql_store_result(m);
  MYSQL_ROW row = res ? mysql_fetch_row(res) : nullptr;
  // The row points into the stored result, so the text is copied before mysql_free_result.
  std::string v = row && row[0] ? row[0] : "<null>";
  if (res) mysql_free_result(res);
  return v;
}

// One server serves the whole suite and is seeded once, so what a test creates there, such as
// kv_empty, is still present for the tests after it. The logins themselves are expected to leave
// the seeded tables as they are.
class MySqlLoginTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new MariaDbServer;
    // A failed start is printed here and the object is kept; SetUp then fails each test with the
    // server's own error text.
    if (!server_->Start(kSeed)) std::fprintf(stderr, "MariaDB not started: %s\n", server_->Error().c_str());
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  // A fatal assertion in SetUp keeps the test body from running, so the tests can use Port()
  // without checking the server again.
  void SetUp() override { ASSERT_TRUE(server_->Running()) << server_->Error(); }

  // Runs the whole path of a login: connect with enciphered credentials, then look the user up.
  // Port 0 stands for the port of the running server; any other value goes through unchanged,
  // which the refused-port test uses.
  int Login(login_info_s* rec, const char16_t* user, const char16_t* pw, int kind, const char16_t* db = u"kvtracker",
            const char* dbUser = "kvdb", int port = 0) {
    // Both texts are named variables because the call gets raw pointers into them.
    const std::u16string u = Cipher(dbUser, &kCipherDate), p = Cipher("db-secret", &kCipherDate);
    return GfxLoginForMysqlDb(rec, user, pw, kind, &kCipherDate, u"127.0.0.1", u.c_str(), p.c_str(), db,
                              port ? port : server_->Port(), 1);
  }
  // Opens a fresh connection by passing no handle and asking for a renewed one. The caller owns
  // the result and closes it with mysql_close; null means the connection failed.
  MYSQL* Connect(const char* dbUser, const char* dbPassword, const char16_t* db, int textKind, int port = 0,
                 int timeout = 5) {
    const std::u16string u = Cipher(dbUser, &kCipherDate), p = Cipher(dbPassword, &kCipherDate);
    return GfxMySqlConnect2(nullptr, u"127.0.0.1", u.c_str(), p.c_str(), db, port ? port : server_->Port(),
                            textKind, &kCipherDate, timeout, TRUE);
  }

  static MariaDbServer* server_;
};
MariaDbServer* MySqlLoginTest::server_ = nullptr;

// One login attempt and the record it should leave. A failed login is expected to reset user_idx
// to 0, yet may still fill in other fields.
struct LoginCase {
  int kind;
  const char16_t* user;
  const char16_t* password;
  int result;
  uint32_t user_idx;
  int level;  // -1: not checked
  // Expected on failure too: a row that was found gives its name even if the password is wrong. It
  // is empty when the query matched no row, as for "nobody" or a disabled user of kind 3.
  const char16_t* name;
};

// The kinds treat stored levels differently. Kind 2 passes alice's 90 through, while kind 3 turns
// 90 into 99 and nocom's 25 into 5. Kind 4 derives 99 or 50 from the admin flag, kind 5 maps group
// 10 to 3 and group 1 to 99, and kind 8 gives 5 throughout.
TEST_F(MySqlLoginTest, EveryTrackerKindWithRightWrongAndLockedUsers) {
  const LoginCase cases[] = {
      {2, u"alice", u"alice-pw", 1, 11, 90, u"김앨리스"},
      {2, u"alice", u"alice-PW", 0, 0, -1, u"김앨리스"},
      {2, u"mallory", u"mallory-pw", 0, 0, 55, u"Mallory"},  // enabled 0
      {2, u"viewer", u"viewer-pw", 0, 0, 0, u"Viewer"},      // level 0
      {2, u"nobody", u"x", 0, 0, -1, u""},
      {3, u"alice", u"alice-pw", 1, 11, 99, u"김앨리스"},
      {3, u"alice", u"wrong", 0, 0, -1, u"김앨리스"},
      {3, u"mallory", u"mallory-pw", 0, 0, -1, u""},  // only enabled rows
      {3, u"admin", u"admin-pw", 0, 0, -1, u""},      // only unprotected rows
      {3, u"nocom", u"nocom-pw", 1, 14, 5, u"No Company"},
      {4, u"bob", u"bob-pw", 1, 21, 99, u"Bob"},
      {4, u"dan", u"dan-pw", 1, 24, 50, u"Dan"},
      {4, u"bob", u"dan-pw", 0, 0, -1, u"Bob"},
      {4, u"carol", u"carol-pw", 0, 0, 50, u"Carol"},  // status 3: locked
      {4, u"devs", u"devs-pw", 0, 0, -1, u""},         // a group, not a user
      {5, u"dave", u"dave-pw", 1, 31, 3, u"데이브 Kang"},
      {5, u"dave", u"dave-pw ", 0, 0, -1, u"데이브 Kang"},
      {5, u"erin", u"erin-pw", 0, 0, 99, u"Erin Yoo"},  // status 0
      {8, u"frank", u"frank-pw", 1, 41, 5, u"frank-n"},  // user_status 0 counts as 1
      {8, u"gina", u"gina-pw", 1, 42, 5, u"gina-n"},
      {8, u"frank", u"gina-pw", 0, 0, -1, u"frank-n"},
      {8, u"hank", u"hank-pw", 0, 0, 5, u"hank-n"},  // user_status 2
  };
  for (const LoginCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " user " << platform::WideToUtf8(c.user) << " pw "
                                    << platform::WideToUtf8(c.password));
    login_info_s rec{};
    // Values no case expects, so the zeros checked below prove that the call wrote these fields
    // rather than left them alone.
    rec.user_idx = 999;
    rec.db_login_state = 5;
    EXPECT_EQ(Login(&rec, c.user, c.password, c.kind), c.result);
    EXPECT_EQ(rec.user_idx, c.user_idx);
    EXPECT_EQ(rec.db_login_state, 0);
    EXPECT_EQ(LOGIN_INFO_GET_W(rec, user_name), c.name);
    // The level is compared where the password was right, even if the account is inactive: mallory
    // is refused under kind 2 but her record still gets 55. For a wrong password or an unknown
    // user it is left open.
    if (c.level >= 0) {
      EXPECT_EQ(rec.level, c.level);
      EXPECT_EQ(rec.user_type, 2);
    }
    // What login_id holds after a refused login is not pinned down here.
    if (c.result == 1) {
      EXPECT_EQ(LOGIN_INFO_GET_W(rec, login_id), c.user);
    }
  }
}

// Kind 3 takes com_idx from the user row and uses it for a second lookup in WX_COMPANY: alice's 7
// leads to "acme".
TEST_F(MySqlLoginTest, EnabledMantisKindCopiesContactAndReadsTheCompany) {
  login_info_s rec{};
  ASSERT_EQ(Login(&rec, u"alice", u"alice-pw", 3), 1);
  EXPECT_EQ(LOGIN_INFO_GET_W(rec, email), u"alice@example.com");
  EXPECT_EQ(LOGIN_INFO_GET_W(rec, tel), u"02-123");
  EXPECT_EQ(LOGIN_INFO_GET_W(rec, hphone), u"010-456");
  EXPECT_EQ(rec.com_idx, 7u);
  EXPECT_EQ(LOGIN_INFO_GET_W(rec, com_id), u"acme");
  EXPECT_EQ(LOGIN_INFO_GET_W(rec, com_name), u"에이크미");

  // A company index below 1 becomes 1, which has no company row: names stay.
  login_info_s none{};
  // A marker text: if the missing company row cleared the names, this would be gone.
  LOGIN_INFO_SET_W(none, com_name, u"kept");
  ASSERT_EQ(Login(&none, u"nocom", u"nocom-pw", 3), 1);
  EXPECT_EQ(none.com_idx, 1u);
  EXPECT_EQ(LOGIN_INFO_GET_W(none, email), u"n@example.com");
  EXPECT_EQ(LOGIN_INFO_GET_W(none, com_name), u"kept");

  // Kind 2 copies nothing; the record's own company index selects the company.
  login_info_s plain{};
  plain.com_idx = 7;
  ASSERT_EQ(Login(&plain, u"alice", u"alice-pw", 2), 1);
  // The row does have an address, so an empty field shows that kind 2 did not copy it.
  EXPECT_EQ(LOGIN_INFO_GET_W(plain, email), u"");
  EXPECT_EQ(LOGIN_INFO_GET_W(plain, com_name), u"에이크미");
}

// Each name would change the statement if it were pasted into the SQL text. With binding it is
// just an unknown user, so the login fails.
TEST_F(MySqlLoginTest, UserNameIsBoundNotSpliced) {
  login_info_s rec{};
  EXPECT_EQ(Login(&rec, u"x' OR '1'='1", u"alice-pw", 2), 0);
  // Spliced in, this would end the literal after alice and comment out the rest; alice's row would
  // be found and her correct password would log in with 1 instead of 0.
  EXPECT_EQ(Login(&rec, u"alice' -- ", u"alice-pw", 2), 0);
  EXPECT_EQ(Login(&rec, u"alice'; DROP TABLE mantis_user_table; -- ", u"x", 2), 0);
  EXPECT_EQ(rec.user_idx, 0u);
  // Succeeds only if mantis_user_table survived the DROP TABLE attempt above.
  EXPECT_EQ(Login(&rec, u"alice", u"alice-pw", 2), 1);
}

TEST_F(MySqlLoginTest, MissingArgumentsAndRefusedConnections) {
  login_info_s rec{};
  // A non-zero marker. The argument checks run before the record is reset, unlike a failed lookup,
  // which sets user_idx to 0.
  rec.user_idx = 5;
  const std::u16string u = Cipher("kvdb", &kCipherDate), p = Cipher("db-secret", &kCipherDate);
  const int port = server_->Port();
  // Nothing to connect with, or a port of 1000 or less.
  EXPECT_EQ(GfxLoginForMysqlDb(&rec, u"alice", u"alice-pw", 2, &kCipherDate, u"", u.c_str(), p.c_str(),
                               u"kvtracker", port, 1), 0);
  EXPECT_EQ(GfxLoginForMysqlDb(&rec, u"alice", u"alice-pw", 2, &kCipherDate, u"127.0.0.1", nullptr, p.c_str(),
                               u"kvtracker", port, 1), 0);
  EXPECT_EQ(GfxLoginForMysqlDb(&rec, u"alice", u"alice-pw", 2, &kCipherDate, u"127.0.0.1", u.c_str(), u"",
                               u"kvtracker", port, 1), 0);
  EXPECT_EQ(GfxLoginForMysqlDb(&rec, u"alice", u"alice-pw", 2, &kCipherDate, u"127.0.0.1", u.c_str(), p.c_str(),
                               nullptr, port, 1), 0);
  EXPECT_EQ(GfxLoginForMysqlDb(&rec, u"alice", u"alice-pw", 2, &kCipherDate, u"127.0.0.1", u.c_str(), p.c_str(),
                               u"kvtracker", 1000, 1), 0);
  EXPECT_EQ(rec.user_idx, 5u);  // nothing was tried
  // Wrong database password, a locked database account, a cipher of another date.
  EXPECT_EQ(GfxLoginForMysqlDb(&rec, u"alice", u"alice-pw", 2, &kCipherDate, u"127.0.0.1", u.c_str(),
                               Cipher("db-wrong", &kCipherDate).c_str(), u"kvtracker", port, 1), 0);
  // This account has the same password and grants as kvdb, so the account lock alone is what
  // refuses it.
  EXPECT_EQ(Login(&rec, u"alice", u"alice-pw", 2, u"kvtracker", "kvlocked"), 0);
  // The texts were enciphered for 17 May; with no date they are deciphered with zeros and do not
  // give the credentials back.
  EXPECT_EQ(GfxLoginForMysqlDb(&rec, u"alice", u"alice-pw", 2, nullptr, u"127.0.0.1", u.c_str(), p.c_str(),
                               u"kvtracker", port, 1), 0);
  // A cipher date of NULL means all date parts 0.
  const std::u16string u0 = Cipher("kvdb", nullptr), p0 = Cipher("db-secret", nullptr);
  // The same call as the last refused one, with texts made for the zero date. Its success shows
  // that the date mismatch was the cause.
  EXPECT_EQ(GfxLoginForMysqlDb(&rec, u"alice", u"alice-pw", 2, nullptr, u"127.0.0.1", u0.c_str(), p0.c_str(),
                               u"kvtracker", port, 1), 1);

  // GfxLoginForMysqlDb2's own argument checks.
  MYSQL* m = Connect("kvdb", "db-secret", u"kvtracker", 1);
  ASSERT_NE(m, nullptr);
  // Here bad arguments give -1, whereas GfxLoginForMysqlDb reports them as 0 like any other
  // failure.
  EXPECT_EQ(GfxLoginForMysqlDb2(nullptr, &rec, u"alice", u"alice-pw", 2, nullptr, 1, 0), -1);
  EXPECT_EQ(GfxLoginForMysqlDb2(m, nullptr, u"alice", u"alice-pw", 2, nullptr, 1, 0), -1);
  EXPECT_EQ(GfxLoginForMysqlDb2(m, &rec, u"", u"alice-pw", 2, nullptr, 1, 0), -1);
  EXPECT_EQ(GfxLoginForMysqlDb2(m, &rec, u"alice", nullptr, 2, nullptr, 1, 0), -1);
  // Numbers between and beyond the supported kinds 2, 3, 4, 5 and 8 are refused before any lookup.
  for (int kind : {0, 1, 6, 7, 9}) EXPECT_EQ(GfxLoginForMysqlDb2(m, &rec, u"alice", u"alice-pw", kind, nullptr, 1, 0), -1);
  // Same arguments with a supported kind: the rejected calls neither closed nor spoiled the
  // connection, which stays the caller's to close.
  EXPECT_EQ(GfxLoginForMysqlDb2(m, &rec, u"alice", u"alice-pw", 2, nullptr, 1, 0), 1);
  mysql_close(m);
}

TEST_F(MySqlLoginTest, MissingDatabaseIsAFailedLoginAndIsNotCreated) {
  login_info_s rec{};
  EXPECT_EQ(Login(&rec, u"alice", u"alice-pw", 2, u"kv_missing"), 0);
  EXPECT_EQ(rec.user_idx, 0u);
  // The account may create databases; none was created.
  const auto rows = server_->AdminQuery("SHOW DATABASES LIKE 'kv_missing'");
  ASSERT_TRUE(rows) << server_->Error();
  EXPECT_TRUE(rows->empty());
  // A tracker database without the product's table is a failed query.
  ASSERT_TRUE(server_->AdminQuery("CREATE DATABASE kv_empty"));
  EXPECT_EQ(Login(&rec, u"alice", u"alice-pw", 2, u"kv_empty"), 0);
}

TEST_F(MySqlLoginTest, ServerThatIsDownOrSilentFailsWithinTheTimeOut) {
  login_info_s rec{};
  // Nothing listens on this port, so the system refuses the connection at once.
  const int refused = MariaDbServer::FreePort();
  // At 1000 or below the login would stop at its argument check and no connection would be tried.
  ASSERT_GT(refused, 1000);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Login(&rec, u"alice", u"alice-pw", 2, u"kvtracker", "kvdb", refused), 0);
  EXPECT_EQ(Connect("kvdb", "db-secret", u"kvtracker", 1, refused), nullptr);
  // Both attempts together must stay under three seconds, less than the five-second time-out
  // Connect passes, so a refusal has to end the wait early.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));

  // A server that takes the connection and never greets: the time-out ends it.
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays 0, so bind picks a free one and getsockname reads it back below.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  // The system completes connections into the backlog without accept(), so the client gets through
  // and then waits for a greeting that does not come.
  ASSERT_EQ(::listen(s, 4), 0);
  ASSERT_EQ(::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len), 0);
  start = std::chrono::steady_clock::now();
  EXPECT_EQ(Connect("kvdb", "db-secret", u"kvtracker", 1, ntohs(a.sin_port), 1), nullptr);
  const auto took = std::chrono::steady_clock::now() - start;
  // The time-out is one second; the wider limit leaves room for a slow machine but still catches a
  // client that hangs.
  EXPECT_LT(took, std::chrono::seconds(4));
  ::close(s);
}

TEST_F(MySqlLoginTest, ConnectSetsTheSessionTextKinds) {
  MYSQL* m = Connect("kvdb", "db-secret", u"kvtracker", GFX_MYSQL_TEXT_EUCKR);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(Scalar(m, "SELECT DATABASE()"), "kvtracker");
  // The text kind changes just the connection character set. Client and results stay UTF-8, so
  // statements and fetched texts keep one encoding while the server converts literals to euckr.
  EXPECT_EQ(Scalar(m, "SELECT @@session.character_set_connection"), "euckr");
  EXPECT_EQ(Scalar(m, "SELECT @@session.character_set_results"), "utf8mb3");
  EXPECT_EQ(Scalar(m, "SELECT @@session.character_set_client"), "utf8mb3");
  // Renewing closes the old handle and makes a new connection.
  const std::u16string u = Cipher("kvdb", &kCipherDate), p = Cipher("db-secret", &kCipherDate);
  // The old pointer is invalid after this call, so m takes the result at once.
  m = GfxMySqlConnect2(m, u"127.0.0.1", u.c_str(), p.c_str(), u"kvtracker", server_->Port(), 1, &kCipherDate, 5, TRUE);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(Scalar(m, "SELECT @@session.character_set_connection"), "utf8mb3");
  mysql_close(m);
  // Without renewing, a handle the caller made is connected; without one, nothing is.
  MYSQL* own = mysql_init(nullptr);
  // The returned pointer must be the handle passed in, which shows it was connected in place and
  // not replaced.
  ASSERT_EQ(GfxMySqlConnect2(own, u"127.0.0.1", u.c_str(), p.c_str(), u"kvtracker", server_->Port(), 1, &kCipherDate,
                             5, FALSE), own);
  EXPECT_EQ(Scalar(own, "SELECT DATABASE()"), "kvtracker");
  mysql_close(own);
  EXPECT_EQ(GfxMySqlConnect2(nullptr, u"127.0.0.1", u.c_str(), p.c_str(), u"kvtracker", server_->Port(), 1,
                             &kCipherDate, 5, FALSE), nullptr);
}

TEST_F(MySqlLoginTest, FailedConnectionsGiveNull) {
  EXPECT_EQ(Connect("kvdb", "db-wrong", u"kvtracker", 1), nullptr);
  EXPECT_EQ(Connect("kvlocked", "db-secret", u"kvtracker", 1), nullptr);
  EXPECT_EQ(Connect("kvdb", "db-secret", u"kv_missing", 1), nullptr);
  const auto rows = server_->AdminQuery("SHOW DATABASES LIKE 'kv_missing'");
  ASSERT_TRUE(rows);
  EXPECT_TRUE(rows->empty());
  // A handle passed in without renewing is closed too (ASan would see a leak).
  MYSQL* own = mysql_init(nullptr);
  const std::u16string u = Cipher("kvdb", &kCipherDate), p = Cipher("db-wrong", &kCipherDate);
  // After this failure own must not be closed again or used.
  EXPECT_EQ(GfxMySqlConnect2(own, u"127.0.0.1", u.c_str(), p.c_str(), u"kvtracker", server_->Port(), 1, &kCipherDate,
                             5, FALSE), nullptr);
  // Cipher texts that do not decipher under the date.
  const SYSTEMTIME other{2024, 5, 0, 18, 0, 0, 0, 0};
  const std::u16string u2 = Cipher("kvdb", &other);
  // Just the user text carries the wrong day, 18 instead of 17; the password matches the date
  // passed. One text that does not decipher is enough to fail.
  EXPECT_EQ(GfxMySqlConnect2(nullptr, u"127.0.0.1", u2.c_str(), Cipher("db-secret", &kCipherDate).c_str(),
                             u"kvtracker", server_->Port(), 1, &kCipherDate, 5, TRUE), nullptr);
}

// GfxMySqlConnect takes address, credentials, database, port, text kind and cipher date from the
// settings record, so the same checks as for GfxMySqlConnect2 apply here.
TEST_F(MySqlLoginTest, ConnectFromTheRunSettings) {
  app_run_setting_s s{};
  GfxClearAppRunSettings(&s, 0);
  s.mod_date = kCipherDate;
  const std::u16string u = Cipher("kvdb", &kCipherDate), p = Cipher("db-secret", &kCipherDate);
  StrSafeCopyW(s.issue_db_ip, u"127.0.0.1", 29);
  StrSafeCopyW(s.issue_db_uid, u.c_str(), 79);
  StrSafeCopyW(s.issue_db_pwd, p.c_str(), 79);
  StrSafeCopyW(s.issue_db_name, u"kvtracker", 19);
  s.issue_db_port = server_->Port();
  s.issue_db_encoding = GFX_MYSQL_TEXT_EUCKR;
  MYSQL* m = GfxMySqlConnect(nullptr, &s, 5, TRUE);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(Scalar(m, "SELECT DATABASE()"), "kvtracker");
  EXPECT_EQ(Scalar(m, "SELECT @@session.character_set_connection"), "euckr");
  mysql_close(m);
  // The texts are dated by mod_date.
  s.mod_date.wDay = 18;
  EXPECT_EQ(GfxMySqlConnect(nullptr, &s, 5, TRUE), nullptr);
  EXPECT_EQ(GfxMySqlConnect(nullptr, nullptr, 5, TRUE), nullptr);
  GfxClearAppRunSettings(&s, 0);
}

}  // namespace

// Kind 1 maps a fixed list of levels and returns others unchanged, such as 30 or -4. Kind 2 knows
// 1 as 99 and gives 50 otherwise; kind 5 also maps 10 to 3. These numbers are not the login kinds:
// a login of kind 4 turns admin 1 into 99, while kind 4 here returns 1 as it is.
TEST(UserAccessLevel, EveryMappingOfTheTable) {
  struct Case { int kind, level, expected; };
  const Case cases[] = {
      {1, 5, 2}, {1, 10, 3}, {1, 15, 6}, {1, 25, 5}, {1, 40, 4}, {1, 55, 50}, {1, 70, 80}, {1, 90, 99},
      {1, 0, 0}, {1, 30, 30}, {1, -4, -4},
      {2, 1, 99}, {2, 0, 50}, {2, 2, 50}, {2, -1, 50},
      {5, 1, 99}, {5, 10, 3}, {5, 0, 50}, {5, 5, 50},
      {0, 90, 90}, {3, 10, 10}, {4, 1, 1}, {8, 5, 5},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GfxGetUserAccessLevelByApp(c.kind, c.level), c.expected) << c.kind << "/" << c.level;
}

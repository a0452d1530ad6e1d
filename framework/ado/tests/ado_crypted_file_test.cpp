// Connections from enciphered connection files, the files made by the zip,
// openssl and base64 tools; SQLite ODBC on temporary files and MariaDB ODBC
// on the test server.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "ado_connect.h"
#include "ado_database.h"
#include "crypted_file_keys.h"
#include "mariadb_server.h"
#include "odbc_fixture.h"
#include "test_env.h"
#include "test_helpers.h"

namespace {

namespace kt = korvath::testing;

[[maybe_unused]] ::testing::Environment* const kOdbc =
    ::testing::AddGlobalTestEnvironment(new korvath::testing::OdbcEnvironment);

constexpr char kZipPassword[] = "tplow!Mira#5903kqzx";

// A key text as openssl -K wants it: its first 16 bytes, zero bytes after.
std::string KeyHex(const std::string& key) {
  std::string hex;
  char b[3];
  for (size_t i = 0; i < 16; ++i) {
    snprintf(b, sizeof b, "%02x", i < key.size() ? static_cast<unsigned char>(key[i]) : 0);
    hex += b;
  }
  return hex;
}

void Write(const std::string& path, const std::string& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  ASSERT_TRUE(f);
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

class CryptedFile : public ::testing::Test {
 protected:
  // The server starts on first use, once per test program.
  static bool ServerUp() { return server_.Start(); }
  static void TearDownTestSuite() { server_.Stop(); }
  void SetUp() override {
    dir_ = kt::MakeTempDir("crypted_file");
    db_ = dir_ + "/data.db";
    kt::Shell("sqlite3 " + db_ + " 'CREATE TABLE t(a INTEGER);'");
  }
  void TearDown() override {
    GfxSetCryptedFileKey(GFX_CRYPTED_ZIP_PASSWORD, nullptr);
    GfxSetCryptedFileKey(GFX_CRYPTED_DEFAULT_KEY, nullptr);
  }
  std::string P(const std::string& name) const { return dir_ + "/" + name; }
  std::string Sqlite() const { return "Driver=SQLite3;Database=" + db_; }
  std::string Maria(const std::string& pwd) const {
    return "Driver=MariaDB;Server=127.0.0.1;Port=" + std::to_string(server_.Port()) +
           ";Database=crypt_db;Uid=cu;Pwd=" + pwd;
  }

  // A connection file made by the tools: text -> base64 -> zero bytes to whole
  // blocks (or to `pad` bytes) -> AES-128-ECB -> zip item -> base64 file.
  std::string Make(const std::string& text, const std::string& key = "q~:~:", const std::string& item = "kvorn.data.dat",
                   const std::string& zipPassword = kZipPassword, const std::string& pad = "%16",
                   const std::string& name = "conn.dat") {
    const std::string path = P(name);
    Write(P("text"), text);
    int rc = -1;
    kt::Shell("cd " + dir_ + " && rm -rf z && mkdir z && base64 -w0 text > t64 && truncate -s " + pad +
                  " t64 && openssl enc -aes-128-ecb -nopad -K " + KeyHex(key) + " -in t64 -out 'z/" + item +
                  "' && cd z && zip -q -P '" + zipPassword + "' ../a.zip '" + item + "' && cd .. && base64 a.zip > '" +
                  name + "' && rm -f a.zip && echo done",
              &rc);
    EXPECT_EQ(rc, 0);
    return path;
  }

  // OpenUsingCryptedFile; the error code, or 1000 + code when it opened.
  static int Open(CADODatabase& db, const std::string& path, const char* key) {
    int code = 12345;
    const BOOL ok = db.OpenUsingCryptedFile(kt::W(path).c_str(), key, &code);
    EXPECT_EQ(ok != 0, db.IsOpen() != 0);
    return ok ? 1000 + code : code;
  }

  static inline kt::SuiteMariaDb server_{{"crypt_db", "cu", "se-cret9"}};
  std::string dir_, db_;
};

TEST_F(CryptedFile, OpensSqliteFromToolMadeFiles) {
  struct Case {
    std::string text;
    const char* key;      // given to the open
    std::string fileKey;  // the file was enciphered under
    std::string item;
    std::string pad;
    int type;
  } cases[] = {
      {"3\n" + Sqlite(), nullptr, "q~:~:", "KVORN.DATA.DAT", "%16", 3},
      {"5\n" + Sqlite(), nullptr, "q~:~:", "kvorn.data.dat", "32000", 5},  // a peer's fixed region
      {Sqlite(), "0123456789abcdefXYZ", "0123456789abcdef", "Kvorn.Data.Dat", "%16", 1},
      {"1\n" + Sqlite(), "", "", "kvorn.data.dat", "%16", 1},
      {"2\n" + Sqlite(), "own key", "own key", "kvorn.data.dat", "%16", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 2) + " " + c.item);
    CADODatabase db;
    const std::string file = Make(c.text, c.fileKey, c.item, kZipPassword, c.pad);
    EXPECT_EQ(Open(db, file, c.key), 1000);
    EXPECT_EQ(db.GetDBMSType(), c.type);
    EXPECT_EQ(kt::U(db.GetDBCatalogName().GetString()), db_);
    EXPECT_TRUE(db.Execute(u"INSERT INTO t VALUES (1)"));
    db.Close();
  }
}

// The text is in the ANSI code page (CP949 here): a database path with Hangul.
TEST_F(CryptedFile, ConnectionStringFromTheAnsiCodePage) {
  CADODatabase db;
  const std::string file = Make("3\nDriver=SQLite3;Database=" + dir_ + "/\xc7\xd1\xb1\xdb.db");
  EXPECT_EQ(Open(db, file, nullptr), 1000);
  EXPECT_EQ(kt::U(db.GetDBCatalogName().GetString()), dir_ + "/\xed\x95\x9c\xea\xb8\x80.db");
  EXPECT_TRUE(db.Execute(u"CREATE TABLE k (a INTEGER)"));
  db.Close();
  struct stat st;
  EXPECT_EQ(stat((dir_ + "/\xed\x95\x9c\xea\xb8\x80.db").c_str(), &st), 0);
}

TEST_F(CryptedFile, ErrorCodes) {
  Write(P("empty"), "");
  Write(P("nob64"), "not base64 ~~\n");
  Write(P("nozip"), "aGVsbG8gd29ybGQ=\n");
  mkdir(P("folder").c_str(), 0700);
  const std::string longText = "3\n" + Sqlite() + ";" + std::string(520, 'x');
  struct Case {
    std::string path;
    const char* key;
    int code;
  } cases[] = {
      {P("missing"), nullptr, -1},
      {P("folder"), nullptr, -1},
      {P("empty"), nullptr, -2},
      {P("nob64"), nullptr, -4},
      {P("nozip"), nullptr, 404},
      {Make("3\n" + Sqlite(), "q~:~:", "kvorn.data.dat", "other password", "%16", "pw.dat"), nullptr, 404},
      {Make("3\n" + Sqlite(), "q~:~:", "kvorn.data.txt", kZipPassword, "%16", "item.dat"), nullptr, 405},
      {Make("3\n" + Sqlite(), "right key", "kvorn.data.dat", kZipPassword, "%16", "key.dat"), "wrong key", 405},
      {Make("3\n" + Sqlite(), "q~:~:", "kvorn.data.dat", kZipPassword, "%16", "nulkey.dat"), "", 405},
      {Make("3\n", "q~:~:", "kvorn.data.dat", kZipPassword, "%16", "noconn.dat"), nullptr, 405},
      {Make(longText, "q~:~:", "kvorn.data.dat", kZipPassword, "%16", "long.dat"), nullptr, 405},
  };
  // An empty item.
  kt::Shell("cd " + dir_ + " && mkdir -p e && : > e/kvorn.data.dat && cd e && zip -q -P '" + std::string(kZipPassword) +
            "' ../e.zip kvorn.data.dat && cd .. && base64 e.zip > emptyitem");
  CADODatabase db;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(Open(db, c.path, c.key), c.code);
    EXPECT_EQ(kt::U(db.GetDBCatalogName().GetString()), "");
  }
  EXPECT_EQ(Open(db, P("emptyitem"), nullptr), 405);
  EXPECT_EQ(db.OpenUsingCryptedFile(nullptr, nullptr, nullptr), FALSE);
  // A failing file closes a connection that was open.
  ASSERT_EQ(Open(db, Make("3\n" + Sqlite(), "q~:~:", "kvorn.data.dat", kZipPassword, "%16", "ok.dat"), nullptr), 1000);
  EXPECT_EQ(Open(db, P("missing"), nullptr), -1);
  EXPECT_FALSE(db.IsOpen());
  EXPECT_EQ(kt::U(CADODatabase::GetLastOpenedConnectionString().GetString()), "");
}

// The first line 4 is not a type: the connection string is "4", and its open fails at the provider.
TEST_F(CryptedFile, TypeFourIsTheConnectionString) {
  CADODatabase db;
  int code = 12345;
  const std::string file = Make("4\n" + Sqlite());
  EXPECT_THROW(db.OpenUsingCryptedFile(kt::W(file).c_str(), nullptr, &code), CADOException);
  EXPECT_EQ(code, 12345);
  EXPECT_EQ(db.GetDBMSType(), 1);
  EXPECT_FALSE(db.IsOpen());
}

TEST_F(CryptedFile, PasswordAndDefaultKeyAreSettings) {
  ASSERT_EQ(GfxSetCryptedFileKey(GFX_CRYPTED_ZIP_PASSWORD, "site zip pass"), 1);
  ASSERT_EQ(GfxSetCryptedFileKey(GFX_CRYPTED_DEFAULT_KEY, "site key"), 1);
  CADODatabase db;
  EXPECT_EQ(Open(db, Make("3\n" + Sqlite(), "site key", "kvorn.data.dat", "site zip pass"), nullptr), 1000);
  db.Close();
  EXPECT_EQ(Open(db, Make("3\n" + Sqlite(), "q~:~:", "kvorn.data.dat", kZipPassword, "%16", "b.dat"), nullptr), 404);
  GfxSetCryptedFileKey(GFX_CRYPTED_ZIP_PASSWORD, nullptr);
  EXPECT_EQ(Open(db, P("b.dat"), nullptr), 405);
  GfxSetCryptedFileKey(GFX_CRYPTED_DEFAULT_KEY, nullptr);
  EXPECT_EQ(Open(db, P("b.dat"), nullptr), 1000);
}

TEST_F(CryptedFile, MariaDbFromFile) {
  ASSERT_TRUE(ServerUp()) << server_.Error();
  CADODatabase db;
  EXPECT_EQ(Open(db, Make("2\n" + Maria("se-cret9")), "maria key"), 405);  // enciphered under the default key
  EXPECT_EQ(Open(db, Make("2\n" + Maria("se-cret9"), "maria key", "kvorn.data.dat", kZipPassword, "%16", "m.dat"),
                 "maria key"),
            1000);
  EXPECT_EQ(db.GetDBMSType(), 2);
  EXPECT_EQ(kt::U(db.GetDBCatalogName().GetString()), "crypt_db");
  EXPECT_TRUE(db.Execute(u"CREATE TABLE IF NOT EXISTS m (a INT)"));
}

TEST_F(CryptedFile, ConnectDbServer) {
  CADODatabase db;
  int connected = 1;
  DWORD time = 77, period = 5, code = 9;
  TCHAR text[1024] = u"old";
  // A missing file: 404 and the not-found text before any reading.
  const std::u16string missing = kt::W(P("missing.dat"));
  EXPECT_EQ(GfxConnectDbServerUsingADODB(&db, missing.c_str(), 1, nullptr, &connected, &time, &period, 0, text, &code), 0);
  EXPECT_EQ(code, 404u);
  EXPECT_EQ(connected, 0);
  EXPECT_EQ(time, 0u);
  EXPECT_EQ(period, 0u);
  EXPECT_EQ(std::u16string(text), u"File not found.\r\nPath : " + missing);
  // A folder is no file.
  EXPECT_EQ(GfxConnectDbServerUsingADODB(&db, kt::W(dir_).c_str(), 1, nullptr, &connected, &time, nullptr, 0, nullptr,
                                         &code),
            0);
  EXPECT_EQ(code, 404u);

  // Without the two required places, or without a live connection object: 0, nothing touched.
  EXPECT_EQ(GfxConnectDbServerUsingADODB(&db, missing.c_str(), 1, nullptr, nullptr, &time, nullptr, 0, nullptr, &code), 0);
  EXPECT_EQ(GfxConnectDbServerUsingADODB(&db, missing.c_str(), 1, nullptr, &connected, nullptr, nullptr, 0, nullptr, &code), 0);
  int notADatabase[64] = {};
  code = 9;
  EXPECT_EQ(GfxConnectDbServerUsingADODB(reinterpret_cast<CADODatabase*>(notADatabase), missing.c_str(), 1, nullptr,
                                         &connected, &time, nullptr, 0, nullptr, &code),
            0);
  EXPECT_EQ(code, 9u);

  // From a file, period 0 gives 30.
  const std::string file = Make("3\n" + Sqlite());
  EXPECT_EQ(GfxConnectDbServerUsingADODB(&db, kt::W(file).c_str(), 1, nullptr, &connected, &time, &period, 0, text,
                                         &code),
            1);
  EXPECT_EQ(connected, 1);
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(period, 30u);
  EXPECT_EQ(db.GetDBMSType(), 3);
  EXPECT_TRUE(db.IsOpen());
  // Connected again from a plain string: the old connection is closed first; the period is kept.
  EXPECT_EQ(GfxConnectDbServerUsingADODB(&db, kt::W(Sqlite()).c_str(), 0, nullptr, &connected, &time, &period, 12,
                                         nullptr, nullptr),
            1);
  EXPECT_EQ(period, 12u);
  EXPECT_TRUE(db.IsOpen());
}

// A provider failure comes out as CADOException; the error texts mask the password.
TEST_F(CryptedFile, ConnectDbServerMasksPasswords) {
  ASSERT_TRUE(ServerUp()) << server_.Error();
  CADODatabase db;
  int connected = 0;
  DWORD time = 0, code = 0;
  TCHAR text[2048] = u"";
  EXPECT_THROW(GfxConnectDbServerUsingADODB(&db, kt::W(Maria("wrong-secret")).c_str(), 0, nullptr, &connected, &time,
                                            nullptr, 3, text, &code),
               CADOException);
  const std::string last = kt::U(db.GetLastErrorString().GetString());
  EXPECT_NE(last.find("Pwd=***"), std::string::npos) << last;
  EXPECT_EQ(last.find("wrong-secret"), std::string::npos) << last;
  // A file that fails after that hands out the connection's last error, masked.
  const std::string bad = Make("2\n" + Maria("se-cret9"), "other key");
  EXPECT_EQ(GfxConnectDbServerUsingADODB(&db, kt::W(bad).c_str(), 1, nullptr, &connected, &time, nullptr, 3, text,
                                         &code),
            0);
  EXPECT_EQ(connected, 0);
  EXPECT_NE(code, 0u);
  EXPECT_EQ(code, static_cast<DWORD>(db.GetLastError()));
  EXPECT_EQ(kt::U(text), last);
  // With a good file it connects.
  const std::string good = Make("2\n" + Maria("se-cret9"), "q~:~:", "kvorn.data.dat", kZipPassword, "%16", "good.dat");
  EXPECT_EQ(GfxConnectDbServerUsingADODB(&db, kt::W(good).c_str(), 1, nullptr, &connected, &time, nullptr, 3, text,
                                         &code),
            1);
  EXPECT_EQ(code, 0u);
}

}  // namespace

// CADODatabase, CADOException and CADOTool against the real SQLite ODBC
// driver (temporary files) and MariaDB Connector/ODBC (the throw-away server).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ado_command.h"
#include "ado_database.h"
#include "mariadb_server.h"
#include "odbc_fixture.h"
#include "platform/base/codepage.h"
#include "platform/base/debug_output.h"
#include "platform/kits/ado/odbc_link.h"
#include "test_env.h"

namespace {

[[maybe_unused]] ::testing::Environment* const kOdbc =
    ::testing::AddGlobalTestEnvironment(new korvath::testing::OdbcEnvironment);

using korvath::testing::MakeTempDir;
using korvath::testing::SqliteOdbcString;

CString W(const std::string& s) { return CString(s.c_str()); }
std::string U8(const CString& s) { return platform::WideToUtf8(std::u16string_view(s.GetString(), size_t(s.GetLength()))); }

CString NewSqlite(const char* hint) { return W(SqliteOdbcString(MakeTempDir(hint) + "/db.sqlite")); }

// The first column of every row of a query, as text.
std::vector<CString> Column(CADODatabase& db, const char16_t* sql) {
  ado::OdbcStatement st(db.GetActiveConnection()->Link());
  st.Execute(sql);
  std::vector<CString> out;
  std::vector<_variant_t> row;
  while (st.FetchRow(row)) {
    _variant_t t;
    out.push_back(row[0].vt == VT_NULL ? CString(u"<null>")
                                       : (VariantChangeType(&t, &row[0], 0, VT_BSTR), CString(t.bstrVal)));
  }
  return out;
}

// Gives the tests the protected members.
class TestDatabase : public CADODatabase {
 public:
  using CADODatabase::UpdateAfterOpen;
};

TEST(AdoDatabase, ComIsInitialisedForTheObjectsLifetime) {
  const int before = CoInitializeCount();
  {
    CADODatabase db;
    EXPECT_EQ(CoInitializeCount(), before + 1);
    CADODatabase copy(db);
    EXPECT_EQ(CoInitializeCount(), before + 2);
  }
  EXPECT_EQ(CoInitializeCount(), before);
}

TEST(AdoDatabase, OpensExecutesAndCountsChangedRows) {
  CADODatabase db;
  EXPECT_FALSE(db.IsOpen());
  CString s = NewSqlite("open");
  ASSERT_TRUE(db.Open(s));
  EXPECT_TRUE(db.IsOpen());
  EXPECT_EQ(db.GetConnectionString(), CString());  // a successful open does not set it
  EXPECT_TRUE(db.Execute(u"CREATE TABLE t (n INTEGER, s TEXT)"));
  EXPECT_TRUE(db.Execute(u"INSERT INTO t VALUES (1, 'a'), (2, 'b'), (3, 'c')"));
  EXPECT_EQ(db.GetRecordsAffected(), 3);
  EXPECT_TRUE(db.Execute(u"UPDATE t SET s = 'x' WHERE n >= 2"));
  EXPECT_EQ(db.GetRecordsAffected(), 2);
  EXPECT_TRUE(db.Execute(u"DELETE FROM t WHERE n = 99"));
  EXPECT_EQ(db.GetRecordsAffected(), 0);
  EXPECT_EQ(Column(db, u"SELECT s FROM t ORDER BY n"), (std::vector<CString>{u"a", u"x", u"x"}));
  db.Close();
  EXPECT_FALSE(db.IsOpen());
  db.Close();  // closing a closed connection does nothing
}

TEST(AdoDatabase, CatalogNameComesFromTheOpenedString) {
  std::string dir = MakeTempDir("catalog");
  korvath::testing::OdbcDrivers::AddDsn("KvCatalog", korvath::testing::kSqliteDriver, {{"Database", dir + "/dsn.db"}});
  const std::string path = dir + "/c.db";
  struct Case {
    std::string connection;
    const char16_t* catalog;
  };
  const Case cases[] = {
      {"Driver={SQLite3};Database=" + path + ";", nullptr},  // the path itself
      {"Driver={SQLite3};Initial Catalog=cat;Database=" + path, nullptr},
      {"Driver={SQLite3};Initial Catalog=cat;Dummy=1;DATABASE=" + path, u"cat"},  // case counts
      {"DSN=KvCatalog", u""},
      {"KvCatalog", u""},
  };
  for (const Case& c : cases) {
    CADODatabase db;
    ASSERT_TRUE(db.Open(W(c.connection))) << c.connection;
    EXPECT_EQ(db.GetDBCatalogName(), c.catalog ? CString(c.catalog) : W(path)) << c.connection;
    EXPECT_EQ(CADODatabase::GetLastOpenedConnectionString(), W(c.connection));
  }
  TestDatabase probe;
  probe.UpdateAfterOpen(u"Driver={X};Database=;", TRUE);
  EXPECT_EQ(probe.GetDBCatalogName(), CString());
}

TEST(AdoDatabase, ProviderFailuresRecordTheReportAndThrow) {
  struct Case {
    const char16_t* connection;
    DWORD code;
    const char16_t* meaning;
    const char16_t* source;
    const char16_t* descriptionPart;
  };
  const Case cases[] = {
      {u"Driver={NoSuchDriver};Database=x;Pwd=hush;", 0x80004005, u"Unspecified error",
       u"OLE DB Provider for ODBC Drivers", u"NoSuchDriver"},
      {u"NoSuchDsn", 0x80004005, u"Unspecified error", u"OLE DB Provider for ODBC Drivers", u"Data source name not found"},
      {u"Provider=SQLOLEDB;Data Source=srv;Password=hush", 0x800A0E7A, u"Unknown error 0x800A0E7A", u"ADODB.Connection",
       u"'SQLOLEDB' is not available"},
  };
  korvath::testing::OdbcDrivers::Install();
  for (const Case& c : cases) {
    CADODatabase db;
    try {
      db.Open(c.connection);
      ADD_FAILURE() << U8(c.connection) << " opened";
    } catch (const CADOException& e) {
      EXPECT_EQ(static_cast<DWORD>(e.GetError()), c.code);
      EXPECT_EQ(e.GetErrorMessage(), db.GetErrorDescription());
      EXPECT_GE(e.GetErrorMessage().Find(c.descriptionPart), 0) << U8(e.GetErrorMessage());
    }
    EXPECT_EQ(db.GetLastError(), c.code);
    EXPECT_EQ(db.GetConnectionString(), CString(c.connection));  // the attempted string is kept
    CString expected;
    expected.Format(u"Connection String = %s\nCADODataBase Error\n\tCode = %08lx\n\tCode meaning = %s\n\tSource = %s\n\tDescription = %s\n",
                    ado::MaskPasswords(c.connection).GetString(), static_cast<unsigned long>(c.code), c.meaning, c.source,
                    db.GetErrorDescription().GetString());
    EXPECT_EQ(db.GetLastErrorString(), expected);
    EXPECT_LT(db.GetLastErrorString().Find(u"hush"), 0) << "password shown";
    db.ResetLastErrorString();
    EXPECT_EQ(db.GetLastErrorString(), CString());
  }
}

TEST(AdoDatabase, ExecuteFailureAndMissingConnectionThrow) {
  CADODatabase db;
  try {
    db.Execute(u"DELETE FROM t");  // not open
    ADD_FAILURE() << "no exception";
  } catch (const CADOException& e) {
    EXPECT_EQ(static_cast<DWORD>(e.GetError()), 0x800A0E78u);
  }
  ASSERT_TRUE(db.Open(NewSqlite("exec")));
  EXPECT_THROW(db.Execute(u"INSERT INTO nowhere VALUES (1)"), CADOException);
  EXPECT_EQ(db.GetLastError(), 0x80004005u);
  EXPECT_EQ(db.GetLastErrorString().Find(u"Connection String = \nCADODataBase Error\n\tCode = 80004005\n"), 0)
      << U8(db.GetLastErrorString());
  EXPECT_GE(db.GetErrorDescription().Find(u"nowhere"), 0);
  EXPECT_THROW(db.CommitTransaction(), CADOException);  // no transaction
}

TEST(AdoDatabase, TransactionsCommitAndRollBack) {
  CADODatabase db;
  ASSERT_TRUE(db.Open(NewSqlite("trans")));
  db.Execute(u"CREATE TABLE t (n INTEGER)");
  EXPECT_EQ(db.BeginTransaction(), 1);
  db.Execute(u"INSERT INTO t VALUES (1)");
  EXPECT_EQ(db.RollbackTransaction(), 0);
  EXPECT_EQ(db.BeginTransaction(), 1);
  db.Execute(u"INSERT INTO t VALUES (2)");
  EXPECT_EQ(db.CommitTransaction(), 0);
  EXPECT_EQ(Column(db, u"SELECT n FROM t"), (std::vector<CString>{u"2"}));
}

TEST(AdoDatabase, ReOpenUsesTheObjectsOwnLastConnection) {
  CString first = NewSqlite("reopen1"), second = NewSqlite("reopen2");
  CADODatabase a, b;
  ASSERT_TRUE(a.Open(first));
  a.Execute(u"CREATE TABLE mine (n INTEGER)");
  ASSERT_TRUE(b.Open(second));  // the process's last opened string is now the second
  EXPECT_EQ(CADODatabase::GetLastOpenedConnectionString(), second);

  // Without force an open connection is left alone; a temp table shows it.
  a.Execute(u"CREATE TEMP TABLE scratch (n INTEGER)");
  EXPECT_TRUE(a.ReOpen(FALSE));
  EXPECT_TRUE(a.Execute(u"INSERT INTO scratch VALUES (1)"));
  // With force it reconnects, to its own database.
  EXPECT_TRUE(a.ReOpen(TRUE));
  EXPECT_THROW(a.Execute(u"INSERT INTO scratch VALUES (1)"), CADOException);
  EXPECT_TRUE(a.Execute(u"INSERT INTO mine VALUES (1)"));
  a.Close();
  EXPECT_TRUE(a.ReOpen());
  EXPECT_TRUE(a.Execute(u"INSERT INTO mine VALUES (2)"));

  // An object that never opened takes the process's string.
  ASSERT_TRUE(b.ReOpen(TRUE));
  EXPECT_EQ(CADODatabase::GetLastOpenedConnectionString(), second);
  CADODatabase c;
  EXPECT_TRUE(c.ReOpen());
  EXPECT_EQ(Column(c, u"SELECT count(*) FROM sqlite_master WHERE name = 'mine'"), (std::vector<CString>{u"0"}));

  // After an open that gave 0 nothing is left to reopen.
  TestDatabase d;
  d.UpdateAfterOpen(second, FALSE);
  EXPECT_EQ(CADODatabase::GetLastOpenedConnectionString(), CString());
  EXPECT_FALSE(d.ReOpen());
}

TEST(AdoDatabase, ValidityFollowsTheLiveObjects) {
  auto* db = new CADODatabase;
  EXPECT_TRUE(db->supIsValidDBPtr());
  EXPECT_TRUE(CADOTool::supIsValidDBPtr(db));
  CADODatabase copy(*db);
  EXPECT_TRUE(CADOTool::supIsValidDBPtr(&copy));
  EXPECT_EQ(copy.GetActiveConnection(), db->GetActiveConnection());  // shared
  const void* gone = db;
  delete db;
  EXPECT_FALSE(CADOTool::supIsValidDBPtr(static_cast<CADODatabase*>(const_cast<void*>(gone))));
  EXPECT_FALSE(CADOTool::supIsValidDBPtr(nullptr));
  EXPECT_FALSE(CADOTool::supIsValidDBPtr(reinterpret_cast<CADODatabase*>(uintptr_t{0xCCCCCCCC})));
  int unrelated = 0;
  EXPECT_FALSE(CADOTool::IsLiveObject(&unrelated));
}

TEST(AdoDatabase, InitAndCloseHelpers) {
  platform::ScopedDebugOutputCapture capture;
  CADODatabase* db = nullptr;
  EXPECT_FALSE(CADOTool::supInitDatabase(&db, u"DSN=", 5));  // four characters: not tried
  ASSERT_NE(db, nullptr);
  EXPECT_FALSE(db->IsOpen());
  EXPECT_NE(capture.Text().find("## NO database defined. System needs to be properly configured.\n"), std::string::npos);
  CADOTool::supCloseDB(&db);
  EXPECT_EQ(db, nullptr);

  EXPECT_FALSE(CADOTool::supInitDatabase(&db, u"Driver={Nope};Pwd=hush", 5));
  EXPECT_NE(capture.Text().find(">>> Error opening database: [unixODBC]"), std::string::npos) << capture.Text();
  EXPECT_EQ(capture.Text().find("hush"), std::string::npos);
  CADOTool::supCloseDB(&db);

  ASSERT_TRUE(CADOTool::supInitDatabase(&db, NewSqlite("init"), 5));
  EXPECT_TRUE(db->IsOpen());
  CADOTool::supCloseDB(&db);
  EXPECT_EQ(db, nullptr);
  CADOTool::supCloseDB(&db);
  CADOTool::supCloseDB(nullptr);
}

TEST(AdoDatabase, AccessProbesAndReopen) {
  platform::ScopedDebugOutputCapture capture;
  CString s = NewSqlite("probe");
  CADODatabase db;
  EXPECT_FALSE(db.supIsDBAccessible(false, "caller", false, 0));
  EXPECT_NE(capture.Text().find("supIsDBAccessible(caller): Database not accessible.\n"), std::string::npos);
  EXPECT_FALSE(db.supIsDBAccessible(false, nullptr, false, 0));
  EXPECT_NE(capture.Text().find("supIsDBAccessible(): Database not accessible.\n"), std::string::npos);

  ASSERT_TRUE(db.Open(s));
  EXPECT_TRUE(db.supIsDBAccessible(false, "c", false, 0));
  EXPECT_TRUE(db.supIsDBAccessible(true, "c", false, 0));
  db.Close();
  db.SetConnectionString(s);
  capture.Clear();
  EXPECT_TRUE(db.supIsDBAccessible(true, "again", true, 3));
  EXPECT_TRUE(db.IsOpen());
  EXPECT_EQ(capture.Text(), "supReopenDB(again): Database had a connection issue but is reopened.\n");

  db.Close();
  db.SetConnectionString(u"Driver={Nope};");
  EXPECT_FALSE(db.supReopenDB("x", 0));
  EXPECT_FALSE(db.IsOpen());
}

// ---- MariaDB ----
class AdoMariaDb : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    db_.Start("CREATE TABLE shop.items (id INT PRIMARY KEY, name VARCHAR(40), price DECIMAL(10,2));\n"
              "INSERT INTO shop.items VALUES (1, 'pen', 1.50), (2, 'ink', 7.25), (3, 'pad', 3.00);\n"
              "CREATE DEFINER='kv'@'127.0.0.1' PROCEDURE shop.price_of(IN item INT, OUT amount DECIMAL(10,2), INOUT factor INT) "
              "SELECT price * factor, factor + 1 INTO amount, factor FROM shop.items WHERE id = item;\n"
              "CREATE DEFINER='kv'@'127.0.0.1' PROCEDURE shop.name_of(IN item INT, OUT label VARCHAR(40)) "
              "SELECT concat('item ', name) INTO label FROM shop.items WHERE id = item;\n");
  }
  static void TearDownTestSuite() { db_.Stop(); }
  void SetUp() override { ASSERT_TRUE(db_.Up()) << "mariadbd did not start: " << db_.Error(); }
  static CString Odbc() { return W(db_.OdbcString()); }
  static CString Odbc(const char* password) { return W(db_.OdbcString(password)); }
  static inline korvath::testing::SuiteMariaDb db_{{"shop", "kv", "Kv-pass1"}};
};

TEST_F(AdoMariaDb, OpensByOdbcStringAndByMySqlProvider) {
  CADODatabase db;
  ASSERT_TRUE(db.Open(Odbc()));
  EXPECT_EQ(db.GetDBCatalogName(), CString(u"shop"));
  EXPECT_TRUE(db.Execute(u"UPDATE items SET price = price + 1 WHERE id <= 2"));
  EXPECT_EQ(db.GetRecordsAffected(), 2);

  CString provider;
  provider.Format(u"Provider=MySQLProv;Location=127.0.0.1;Port=%d;Data Source=shop;", db_.Port());
  CADODatabase viaProvider;
  ASSERT_TRUE(viaProvider.Open(provider, u"kv", u"Kv-pass1"));
  EXPECT_EQ(Column(viaProvider, u"SELECT name FROM items ORDER BY id"), (std::vector<CString>{u"pen", u"ink", u"pad"}));
  EXPECT_EQ(Column(viaProvider, u"SELECT price FROM items WHERE id = 2"), (std::vector<CString>{u"8.25"}));
}

TEST_F(AdoMariaDb, AWrongPasswordIsReportedMasked) {
  CADODatabase db;
  EXPECT_THROW(db.Open(Odbc("Wrong-secret")), CADOException);
  EXPECT_EQ(db.GetLastError(), 0x80004005u);
  EXPECT_GE(db.GetErrorDescription().Find(u"Access denied"), 0) << U8(db.GetErrorDescription());
  EXPECT_LT(db.GetLastErrorString().Find(u"Wrong-secret"), 0) << U8(db.GetLastErrorString());
  EXPECT_GE(db.GetLastErrorString().Find(u"Pwd=***;"), 0);
  // The user id and password given apart are not part of the kept string.
  CADODatabase apart;
  EXPECT_THROW(apart.Open(W(db_.OdbcString("")), u"kv", u"Other-secret"),
               CADOException);
  EXPECT_LT(apart.GetLastErrorString().Find(u"Other-secret"), 0);
}

TEST_F(AdoMariaDb, ADroppedConnectionIsFoundAndReopened) {
  platform::ScopedDebugOutputCapture capture;
  CADODatabase* db = nullptr;
  ASSERT_TRUE(CADOTool::supInitDatabase(&db, Odbc(), 5));
  auto kill = [&] {
    std::vector<CString> id = Column(*db, u"SELECT CONNECTION_ID()");
    ASSERT_EQ(id.size(), 1u);
    ASSERT_TRUE(db_.Server().AdminQuery("KILL " + U8(id[0]))) << db_.Server().Error();
  };
  kill();
  EXPECT_TRUE(db->IsOpen());                             // the state still says open
  EXPECT_TRUE(db->supIsDBAccessible(false, "x", false, 0));  // no query without the check
  EXPECT_TRUE(db->supIsDBAccessible(true, "shop", true, 5));
  EXPECT_NE(capture.Text().find("supReopenDB(shop): Database had a connection issue but is reopened.\n"), std::string::npos);
  EXPECT_TRUE(db->Execute(u"UPDATE items SET name = name WHERE id = 1"));
  kill();
  EXPECT_FALSE(db->supIsDBAccessible(true, "shop", false, 0));
  EXPECT_FALSE(db->IsOpen());  // closed after the failed probe
  CADOTool::supCloseDB(&db);
}

TEST_F(AdoMariaDb, StoredProceduresTakeInputAndGiveOutputParameters) {
  CADODatabase db;
  ASSERT_TRUE(db.Open(Odbc()));
  CADOCommand cmd(&db, u"price_of");  // a stored procedure by default
  ASSERT_TRUE(cmd.AddParameter(u"item", ado::adInteger, CADOParameter::paramInput, 4, 3));
  ASSERT_TRUE(cmd.AddParameter(u"amount", ado::adNumeric, CADOParameter::paramOutput, 0, _variant_t(), 10, 2));
  CADOParameter factor(ado::adInteger, 4, CADOParameter::paramInputOutput, u"factor");
  factor.SetValue(2);
  ASSERT_TRUE(cmd.AddParameter(&factor));
  try {
    ASSERT_TRUE(cmd.Execute());
  } catch (const CADOException& e) {
    FAIL() << U8(e.GetErrorMessage()) << "\n" << U8(cmd.GetLastErrorString());
  }
  ado::_ParameterPtr out = cmd.GetCommand()->GetParameters()->GetItem(_variant_t(u"amount"));
  _variant_t v = out->GetValue();
  EXPECT_EQ(v.vt, VT_DECIMAL);
  _variant_t text;
  ASSERT_EQ(VariantChangeType(&text, &v, 0, VT_BSTR), S_OK);
  EXPECT_EQ(U8(CString(text.bstrVal)), "6.00");
  int n = 0;
  ASSERT_TRUE(factor.GetValue(n));
  EXPECT_EQ(n, 3);

  // A text output without a size set still comes back whole.
  CADOCommand name(&db, u"name_of", CADOCommand::typeCmdStoredProc);
  CADOParameter item(ado::adInteger, 4, CADOParameter::paramInput, u"item");
  item.SetValue(2);
  CADOParameter label(ado::adVarChar, 0, CADOParameter::paramOutput, u"label");
  name.AddParameter(&item);
  name.AddParameter(&label);
  ASSERT_TRUE(name.Execute(CADOCommand::typeCmdStoredProc));
  CString text2;
  ASSERT_TRUE(label.GetValue(text2));
  EXPECT_EQ(U8(text2), "item ink");
}

}  // namespace

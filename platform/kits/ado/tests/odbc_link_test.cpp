// The ODBC link through the real SQLite ODBC driver: rows as VARIANTs by
// column type, bound parameters of every tag, diagnostics as _com_error,
// connection-string mapping and password masking.
#include <gtest/gtest.h>

#include "odbc_fixture.h"
#include "platform/base/codepage.h"
#include "platform/kits/ado/adodb.h"
#include "platform/kits/ado/odbc_link.h"
#include "test_env.h"

namespace {

// Checks the ODBC layer from statements and transactions down to plain text helpers. This
// initialiser registers the global ODBC environment before the tests run. Fixture tests get an
// open link, build an OdbcStatement on it, execute SQL and fetch into one reused row until
// FetchRow returns false. Errors surface as _com_error, and the link keeps the diagnostics for
// reading afterwards. The connection object and mapping tests stand outside the fixture and
// install the drivers themselves.
[[maybe_unused]] ::testing::Environment* const kOdbc =
    ::testing::AddGlobalTestEnvironment(new korvath::testing::OdbcEnvironment);

using namespace ado;
using platform::WideToUtf8;
using korvath::testing::SqliteOdbcString;

CString W(const std::string& s) { return CString(s.c_str()); }

class AdoOdbcLink : public ::testing::Test {
 protected:
  // More than one test creates a table named t, so each test needs a database file without the
  // tables of the others.
  void SetUp() override {
    path_ = korvath::testing::MakeTempDir("odbc_link") + "/t.db";
    link_.Open(W(SqliteOdbcString(path_)), 0);
  }
  OdbcLink link_;
  std::string path_;
};

TEST_F(AdoOdbcLink, RowsComeBackTaggedByColumnType) {
  OdbcStatement st(link_);
  st.Execute(u"CREATE TABLE t (id INTEGER PRIMARY KEY, n INTEGER, s VARCHAR(20), d DOUBLE, ts TIMESTAMP, b BLOB, big BIGINT)");
  // One entry for each question mark, in the order of the marks.
  std::vector<BoundValue> params(7);
  params[0].value = long(1);
  params[1].value = long(70000);
  params[2].value = CString(u"h\u00e9llo");
  params[3].value = 2.5;
  params[4].value = COleDateTime(2024, 2, 29, 13, 14, 15);
  const unsigned char bytes[] = {1, 0, 255};
  params[5].value = _variant_t::FromBytes(bytes, 3);
  params[6].value = static_cast<long long>(1) << 40;
  st.Execute(u"INSERT INTO t VALUES (?, ?, ?, ?, ?, ?, ?)", &params);
  EXPECT_EQ(st.RowsAffected(), 1);
  // The second row is null in two ways: n through a bound null, the other columns because the
  // INSERT leaves them out.
  std::vector<BoundValue> nulls(1);
  nulls[0].value = _variant_t::Null();
  st.Execute(u"INSERT INTO t (id, n) VALUES (2, ?)", &nulls);

  st.Execute(u"SELECT id, n, s, d, ts, b, big FROM t ORDER BY id");
  ASSERT_EQ(st.Columns().size(), 7u);
  EXPECT_EQ(st.Columns()[2].name, CString(u"s"));
  EXPECT_EQ(st.Columns()[2].type, adVarChar);
  EXPECT_EQ(st.Columns()[2].definedSize, 20);
  // The key flags are read only after this call; id is the primary key and n is not.
  st.ResolveKeys();
  EXPECT_TRUE(st.Columns()[0].key);
  EXPECT_FALSE(st.Columns()[1].key);
  std::vector<_variant_t> row;
  ASSERT_TRUE(st.FetchRow(row));
  EXPECT_EQ(row[1].vt, VT_I4);
  EXPECT_EQ(row[1].lVal, 70000);
  EXPECT_EQ(CString(row[2].bstrVal), CString(u"h\u00e9llo"));
  EXPECT_EQ(row[3].dblVal, 2.5);
  ASSERT_EQ(row[4].vt, VT_DATE);
  EXPECT_EQ(COleDateTime(row[4].date).Format(), CString(u"2024-02-29 13:14:15"));
  ASSERT_EQ(row[5].vt, VT_ARRAY | VT_UI1);
  EXPECT_TRUE(row[5] == _variant_t::FromBytes(bytes, 3));
  EXPECT_EQ(row[6].vt, VT_I8);
  EXPECT_EQ(row[6].llVal, static_cast<long long>(1) << 40);
  // The same vector is filled again, so the nulls must replace the values left from the first row.
  ASSERT_TRUE(st.FetchRow(row));
  EXPECT_EQ(row[1].vt, VT_NULL);
  EXPECT_EQ(row[2].vt, VT_NULL);
  EXPECT_FALSE(st.FetchRow(row));
}

TEST_F(AdoOdbcLink, FailuresRaiseTheDriversDiagnostic) {
  OdbcStatement st(link_);
  try {
    // A try block is used instead of EXPECT_THROW because the caught error is examined. FAIL is
    // reached only when Execute returns normally.
    st.Execute(u"SELECT * FROM missing_table");
    FAIL() << "no error";
  } catch (const _com_error& e) {
    EXPECT_EQ(e.Error(), E_FAIL);
    EXPECT_EQ(e.Source(), CString(kProviderSource));
    // Find gives -1 when the text is absent, so this asks that the table name from the driver's
    // message reaches the caller.
    EXPECT_GE(e.Description().Find(u"missing_table"), 0) << WideToUtf8(std::u16string_view(e.Description().GetString()));
  }
  ASSERT_FALSE(link_.LastDiagnostics().empty());
  EXPECT_EQ(link_.LastDiagnostics().front().sqlState.GetLength(), 5);
}

TEST(AdoConnectionObject, FailedOpenFillsErrorsAndKeepsTheString) {
  korvath::testing::OdbcDrivers::Install();
  _ConnectionPtr c;
  ASSERT_EQ(c.CreateInstance(), S_OK);
  EXPECT_EQ(c->GetState(), adStateClosed);
  EXPECT_THROW(c->Open(u"NoSuchDsn", u"", u"", 0), _com_error);
  // The string is kept as the caller gave it, not in the mapped form "DSN=NoSuchDsn;".
  EXPECT_EQ(c->GetConnectionString(), CString(u"NoSuchDsn"));
  ASSERT_GE(c->GetErrors()->GetCount(), 1);
  ErrorPtr e = c->GetErrors()->GetItem(0);
  EXPECT_EQ(e->GetNumber(), E_FAIL);
  // IM002 is the driver manager's state for a data source name that was not found, so the failure
  // arises before a driver is loaded.
  EXPECT_EQ(e->GetSQLState(), CString(u"IM002"));
  EXPECT_THROW(c->GetErrors()->GetItem(5), _com_error);
  EXPECT_THROW(c->Close(), _com_error);  // closed
  EXPECT_THROW(c->BeginTrans(), _com_error);
  // The pointer holds no object, and its arrow operator must throw instead of following null.
  _ConnectionPtr none;
  EXPECT_THROW(none->GetState(), _com_error);  // E_POINTER
}

TEST_F(AdoOdbcLink, TransactionsCommitAndRollBack) {
  OdbcStatement st(link_);
  st.Execute(u"CREATE TABLE t (n INTEGER)");
  link_.BeginTrans();
  // The refused second begin must leave the first transaction open, since the insert and rollback
  // below depend on it.
  EXPECT_THROW(link_.BeginTrans(), _com_error);
  st.Execute(u"INSERT INTO t VALUES (1)");
  link_.RollbackTrans();
  link_.BeginTrans();
  st.Execute(u"INSERT INTO t VALUES (2)");
  link_.CommitTrans();
  EXPECT_THROW(link_.CommitTrans(), _com_error);
  st.Execute(u"SELECT n FROM t");
  std::vector<_variant_t> row;
  ASSERT_TRUE(st.FetchRow(row));
  // Row 1 went with the rollback, so the committed 2 is the first and last row.
  EXPECT_EQ(long(row[0]), 2);
  EXPECT_FALSE(st.FetchRow(row));
}

TEST(AdoConnectionStrings, MappedAsTheSystemGivesThem) {
  korvath::testing::OdbcDrivers::Install();
  struct Case {
    const char16_t* given;
    const char16_t* mapped;  // null: a provider error
  };
  // A bare word becomes a DSN, Provider is dropped, and OLE DB key names turn into ODBC ones, such
  // as User ID into UID. Extended Properties are unpacked into the string itself.
  const Case cases[] = {
      {u"Driver={SQLite3};Database=/tmp/a.db;", u"Driver={SQLite3};Database=/tmp/a.db;"},
      {u"MyDsn", u"DSN=MyDsn;"},
      {u"DSN=MyDsn;UID=u", u"DSN=MyDsn;UID=u;"},
      {u"Provider=MSDASQL.1;DSN=x;Pwd=p;", u"DSN=x;Pwd=p;"},
      {u"Provider=MSDASQL;Data Source=x;User ID=u;Password=p;Persist Security Info=False",
       u"DSN=x;UID=u;PWD=p;"},
      {u"Provider=MSDASQL;Extended Properties=\"Driver={SQLite3};Database=/a b.db\"",
       u"Driver={SQLite3};Database=/a b.db;"},
      {u"Provider=MySQLProv;Location=127.0.0.1;Data Source=shop;User Id=u;Password=p;",
       u"Driver={MariaDB};Server=127.0.0.1;Database=shop;Uid=u;Pwd=p;CHARSET=utf8mb4;"},
      {u"Provider=SQLOLEDB;Data Source=srv;Initial Catalog=db;", nullptr},
      {u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=a.mdb;", nullptr},
  };
  for (const Case& c : cases) {
    if (c.mapped) {
      EXPECT_EQ(MapConnectionString(c.given, u"", u""), CString(c.mapped)) << WideToUtf8(c.given);
    } else {
      try {
        MapConnectionString(c.given, u"", u"");
        // This records the failure without leaving the loop, so the remaining rows are still
        // checked.
        ADD_FAILURE() << "no provider error for " << WideToUtf8(c.given);
      } catch (const _com_error& e) {
        EXPECT_EQ(e.Error(), adErrProviderNotFound);
        EXPECT_GE(e.Description().Find(ConnectionStringValue(c.given, u"Provider")), 0);
      }
    }
  }
  // Credentials passed as arguments replace those in the string: a becomes u2 and b becomes p2.
  EXPECT_EQ(MapConnectionString(u"DSN=x;UID=a;PWD=b", u"u2", u"p2"), CString(u"DSN=x;UID=u2;PWD=p2;"));
}

TEST(AdoConnectionStrings, PasswordsAreMasked) {
  // A braced value may contain a semicolon, so {a;b} is masked as a whole. The key must match in
  // full, which leaves MyPwd alone, and its spelling and case are kept.
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"DSN=x;Pwd=secret;UID=u", u"DSN=x;Pwd=***;UID=u"},
      {u"Password={a;b};x=1", u"Password=***;x=1"},
      {u"PWD=s", u"PWD=***"},
      {u"Server=a; password = s ;", u"Server=a; password =***;"},
      {u"MyPwd=keep", u"MyPwd=keep"},
      {u"no secret here", u"no secret here"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(MaskPasswords(in), CString(out)) << WideToUtf8(in);
}

}  // namespace

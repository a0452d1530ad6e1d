// The client cursor through MariaDB Connector/ODBC on the throw-away server:
// finds and sorts, write-back by key (with the generated key coming back) and
// without one, a refused two-row write, chunks of a BLOB and the catalog.
#include <gtest/gtest.h>

#include <cstdio>

#include "mariadb_server.h"
#include "platform/base/codepage.h"
#include "odbc_fixture.h"
#include "platform/kits/ado/recordset.h"
#include "platform/kits/ado/value_text.h"

namespace {

using namespace ado;

// Runs `body`; a _com_error that escapes it fails the test with its code,
// source and description (gtest alone says only "Unknown C++ exception").
template <typename Body>
void ReportingComErrors(Body body) {
  // The error is recorded and not rethrown, so the test goes on after the call. A caller that
  // cannot continue has to check HasFailure itself.
  try {
    body();
  } catch (const _com_error& e) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(e.Error()));
    ADD_FAILURE() << "_com_error " << code << " from " << platform::WideToUtf8(e.Source().GetString()) << ": "
                  << platform::WideToUtf8(e.Description().GetString());
  }
}

// The server and its tables live for the whole suite, while each test opens its own connection.
// Changes therefore stay visible to later tests, and expectations must hold whichever tests ran
// before.
class AdoRecordsetMariaDb : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    db_.Start("CREATE TABLE rs.items (id INT AUTO_INCREMENT PRIMARY KEY, name VARCHAR(30), "
              "price DECIMAL(10,2), data BLOB);\n"
              "INSERT INTO rs.items (name, price) VALUES ('pen', 1.50), ('ink', 7.25), ('pad', 3.00);\n"
              "CREATE TABLE rs.loose (a INT, b VARCHAR(10));\n"
              "INSERT INTO rs.loose VALUES (1, 'x'), (1, 'x'), (2, 'y');\n");
  }
  static void TearDownTestSuite() { db_.Stop(); }
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so nothing tries to use a server that
    // is not up.
    ASSERT_TRUE(db_.Up()) << "mariadbd did not start: " << db_.Error();
    ReportingComErrors([&] {
      conn_.CreateInstance();
      conn_->Open(CString(db_.OdbcString().c_str()), u"", u"", 0);
    });
  }
  _RecordsetPtr OpenRs(const CString& sql) {
    _RecordsetPtr rs;
    rs.CreateInstance();
    rs->Open(sql, conn_, adOpenStatic, adLockOptimistic, adCmdText);
    return rs;
  }
  // Asks the server directly instead of going through the recordset under test, so it sees what
  // was really stored. A failed query, no rows or a null gives -1, which no expected count can
  // equal.
  long long Scalar(const char* sql) {
    auto rows = db_.Server().AdminQuery(sql);
    if (!rows || rows->empty() || !(*rows)[0][0]) return -1;
    return std::stoll(*(*rows)[0][0]);
  }
  static inline korvath::testing::SuiteMariaDb db_{{"rs", "kv", "Kv-pass1"}};
  _ConnectionPtr conn_;
};

TEST_F(AdoRecordsetMariaDb, FindsSortsAndWritesBackByKey) {
  ReportingComErrors([&] {
    _RecordsetPtr rs = OpenRs(u"SELECT id, name, price FROM items ORDER BY id");
    EXPECT_TRUE(rs->Meta(0).key);
    // In id order the prices are 1.50 and 7.25, so the search stops at the second row.
    rs->Find(u"price > 5", 0, adSearchForward, _variant_t());
    ASSERT_FALSE(rs->GetEndOfFile());
    EXPECT_EQ(CString(rs->Value(1).bstrVal), CString(u"ink"));
    rs->PutSort(u"price DESC");
    EXPECT_EQ(CString(rs->Value(1).bstrVal), CString(u"ink"));
    rs->PutValue(2, _variant_t(8.5));
    rs->Update();
    // Multiplying by 100 turns 8.50 into 850, which survives std::stoll; that function would cut
    // 8.50 to 8.
    EXPECT_EQ(Scalar("SELECT price * 100 FROM rs.items WHERE name = 'ink'"), 850);
    rs->AddNew();
    rs->PutValue(1, _variant_t(u"cap"));
    rs->Update();
    long long id = 0;
    // The new row was given only a name, so its id must have been generated by the server and read
    // back into the row by Update.
    ASSERT_TRUE(ValueInteger(rs->Value(0), id));
    EXPECT_EQ(id, Scalar("SELECT id FROM rs.items WHERE name = 'cap'"));
    // Removing the added row also returns the table to its three starting items for the other
    // tests.
    rs->Delete(adAffectCurrent);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM rs.items WHERE name = 'cap'"), 0);
  });
}

TEST_F(AdoRecordsetMariaDb, OpensAStoredProcedure) {
  conn_->Execute(u"CREATE PROCEDURE IF NOT EXISTS cheap() SELECT name FROM items WHERE price < 5 ORDER BY name",
                 nullptr, adExecuteNoRecords);
  _RecordsetPtr rs;
  rs.CreateInstance();
  ReportingComErrors([&] { rs->Open(u"cheap", conn_, adOpenStatic, adLockOptimistic, adCmdStoredProc); });
  // The recordset may not be open if the call above reported an error, so the test ends here.
  ASSERT_FALSE(HasFailure());
  // Below 5 are pen at 1.50 and pad at 3.00; ink stays above 5 with its old or its new price. By
  // name, pad comes first.
  ASSERT_EQ(rs->GetRecordCount(), 2);
  EXPECT_EQ(CString(rs->Value(0).bstrVal), CString(u"pad"));
}

TEST_F(AdoRecordsetMariaDb, KeylessWritesMatchOneRowOrNone) {
  _RecordsetPtr rs = OpenRs(u"SELECT a, b FROM loose ORDER BY a");
  rs->MoveLast();
  rs->PutValue(1, _variant_t(u"z"));
  // The table has no key, so the row is found by its old values, and (2, 'y') occurs once.
  rs->Update();
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM rs.loose WHERE b = 'z'"), 1);
  rs->MoveFirst();
  rs->PutValue(0, _variant_t(9L));
  // The first row has an identical twin, so the old values match two rows and the write must be
  // refused as a whole. The count of 2 below shows that neither changed.
  EXPECT_THROW(rs->Update(), _com_error);
  rs->CancelUpdate();
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM rs.loose WHERE a = 1"), 2);
}

TEST_F(AdoRecordsetMariaDb, BlobChunksAndCatalog) {
  ReportingComErrors([&] {
    unsigned char blob[250];
    // The pattern contains a zero byte at i = 90, because 90 is 0x5a, so treating the data as
    // terminated text would cut it short.
    for (int i = 0; i < 250; ++i) blob[i] = static_cast<unsigned char>(i ^ 0x5a);
    _RecordsetPtr rs = OpenRs(u"SELECT id, data FROM items WHERE name = 'pen'");
    rs->AppendChunk(1, _variant_t::FromBytes(blob, 250));
    rs->Update();
    EXPECT_EQ(Scalar("SELECT LENGTH(data) FROM rs.items WHERE name = 'pen'"), 250);
    _RecordsetPtr back = OpenRs(u"SELECT id, data FROM items WHERE name = 'pen'");
    std::string got;
    // Each call continues where the last one stopped: pieces of 100, 100 and 50 bytes, then a null
    // that ends the loop.
    for (_variant_t piece = back->GetChunk(1, 100); piece.vt != VT_NULL; piece = back->GetChunk(1, 100)) {
      void* data = nullptr;
      SafeArrayAccessData(piece.parray, &data);
      got.append(static_cast<char*>(data), piece.parray->rgsabound[0].cElements);
      SafeArrayUnaccessData(piece.parray);
    }
    EXPECT_EQ(got, std::string(reinterpret_cast<char*>(blob), 250));

    for (long schema : {adSchemaTables, adSchemaPrimaryKeys}) {
      _RecordsetPtr s;
      s.CreateInstance();
      // The connection is set first because OpenSchema is not given one.
      s->PutRefActiveConnection(conn_);
      s->OpenSchema(schema, _variant_t());
      const int col = s->FindColumn(u"TABLE_NAME");
      ASSERT_GE(col, 0);
      bool items = false;
      for (; !s->GetEndOfFile(); s->MoveNext()) items = items || CString(s->Value(col).bstrVal) == CString(u"items");
      EXPECT_TRUE(items) << schema;
    }
  });
}

}  // namespace

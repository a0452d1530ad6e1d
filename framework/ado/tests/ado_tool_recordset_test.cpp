// The CADODatabase and CADOTool members that work on recordsets; built where
// the recordset classes are part of the tree.
#include <gtest/gtest.h>

#if __has_include("ado_recordset.h")
#include "ado_database.h"
#include "ado_recordset.h"
#include "odbc_fixture.h"
#include "platform/kits/ado/recordset.h"
#include "test_env.h"

namespace {

CString W(const std::string& s) { return CString(s.c_str()); }

class AdoToolRecordset : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(db_.Open(W(korvath::testing::SqliteOdbcString(korvath::testing::MakeTempDir("tool_rs") + "/r.db"))));
    db_.Execute(u"CREATE TABLE t (n INTEGER)");
    db_.Execute(u"INSERT INTO t VALUES (1), (2), (3)");
    db_.Execute(u"CREATE TABLE empty_t (n INTEGER)");
  }
  CADODatabase db_;
};

TEST_F(AdoToolRecordset, RecordCountOfARecordsetReference) {
  for (const auto& [sql, count] : {std::pair{u"SELECT n FROM t", 3ull}, std::pair{u"SELECT n FROM empty_t", 0ull}}) {
    ado::_RecordsetPtr rs;
    ASSERT_EQ(rs.CreateInstance(), S_OK);
    rs->Open(sql, db_.GetActiveConnection(), ado::adOpenStatic, ado::adLockOptimistic, ado::adCmdText);
    EXPECT_EQ(db_.GetRecordCount(rs), count);
  }
}

TEST_F(AdoToolRecordset, CleanAndValidityOfRecordsets) {
  auto* rs = new CADORecordset(&db_);
  ASSERT_TRUE(rs->Open(u"SELECT n FROM t", CADORecordset::openQuery));
  EXPECT_TRUE(CADOTool::supIsValidRSPtr(rs));
  const void* gone = rs;
  CADOTool::supCleanRS(&rs);
  EXPECT_EQ(rs, nullptr);
  EXPECT_FALSE(CADOTool::supIsValidRSPtr(static_cast<CADORecordset*>(const_cast<void*>(gone))));
  EXPECT_FALSE(CADOTool::supIsValidRSPtr(nullptr));
  EXPECT_FALSE(CADOTool::supIsValidRSPtr(reinterpret_cast<CADORecordset*>(uintptr_t{0xCCCCCCCC})));
  CADOTool::supCleanRS(&rs);
  CADOTool::supCleanRS(nullptr);
}

}  // namespace
#endif

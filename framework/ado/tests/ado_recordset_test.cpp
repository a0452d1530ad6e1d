// CADORecordset and its field values against the real SQLite ODBC driver on
// temporary files, and on XML files of every value tag.
#include "ado_recordset.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "ado_command.h"
#include "ado_database.h"
#include "odbc_fixture.h"
#include "platform/base/codepage.h"
#include "test_env.h"

namespace {

using korvath::testing::MakeTempDir;
using korvath::testing::SqliteOdbcString;

CString W(const std::string& s) { return CString(s.c_str()); }
std::string U8(const CString& s) { return platform::WideToUtf8(std::u16string_view(s.GetString(), size_t(s.GetLength()))); }

class AdoRecordsetClass : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempDir("ado_rsclass");
    ASSERT_TRUE(db_.Open(W(SqliteOdbcString(dir_ + "/db.sqlite"))));
    ASSERT_TRUE(db_.Execute(u"CREATE TABLE t (id INTEGER PRIMARY KEY, n INTEGER, s VARCHAR(40), d DOUBLE, "
                            u"ts TIMESTAMP, flag BOOLEAN, b BLOB)"));
    ASSERT_TRUE(db_.Execute(u"INSERT INTO t VALUES (1, 70000, 'seventy', 2.5, '2024-02-29 13:14:15', 0, NULL)"));
    ASSERT_TRUE(db_.Execute(u"INSERT INTO t VALUES (2, -3, NULL, NULL, NULL, NULL, X'00000000000007D1')"));
    ASSERT_TRUE(db_.Execute(u"INSERT INTO t VALUES (3, 3, 'three', 3.0, NULL, 1, NULL)"));
  }
  std::string dir_;
  CADODatabase db_;
};

// Typed reads convert by the value's tag in both forms, on a file
// that carries each tag as the column's type.
TEST_F(AdoRecordsetClass, TypedReadsConvertByTheValuesTagInBothForms) {
  const std::string path = dir_ + "/tags.xml";
  std::ofstream(path)
      << "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882' xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882'"
         " xmlns:rs='urn:schemas-microsoft-com:rowset' xmlns:z='#RowsetSchema'><s:Schema id='RowsetSchema'>"
         "<s:ElementType name='row' content='eltOnly'>"
         "<s:AttributeType name='i4' rs:number='1'><s:datatype dt:type='int' dt:maxLength='4'/></s:AttributeType>"
         "<s:AttributeType name='dt' rs:number='2'><s:datatype dt:type='dateTime' rs:dbtype='variantdate'/></s:AttributeType>"
         "<s:AttributeType name='dec' rs:number='3'><s:datatype dt:type='number' rs:dbtype='decimal'/></s:AttributeType>"
         "<s:AttributeType name='big' rs:number='4'><s:datatype dt:type='number' rs:dbtype='decimal'/></s:AttributeType>"
         "<s:AttributeType name='bo' rs:number='5'><s:datatype dt:type='boolean'/></s:AttributeType>"
         "<s:AttributeType name='txt' rs:number='6'><s:datatype dt:type='string'/></s:AttributeType>"
         "<s:AttributeType name='i2' rs:number='7'><s:datatype dt:type='i2'/></s:AttributeType>"
         "<s:AttributeType name='cy' rs:number='8'><s:datatype dt:type='number' rs:dbtype='currency'/></s:AttributeType>"
         "<s:AttributeType name='nul' rs:number='9'><s:datatype dt:type='dateTime'/></s:AttributeType>"
         "</s:ElementType></s:Schema><rs:data>"
         "<z:row i4='70000' dt='2000-01-01T12:00:00' dec='12.5' big='42949672960.5' bo='False' txt='123' i2='-7'"
         " cy='12.3400'/></rs:data></xml>";
  CADORecordset rs;
  ASSERT_TRUE(rs.OpenXML(W(path)));
  int i = 0;
  ASSERT_TRUE(rs.GetFieldValue(0, i));
  EXPECT_EQ(i, 70000);  // not the low 16 bits
  ASSERT_TRUE(rs.GetFieldValue(u"i4", i));
  EXPECT_EQ(i, 70000);
  double d = 0;
  ASSERT_TRUE(rs.GetFieldValue(1, d));
  EXPECT_DOUBLE_EQ(d, 36526.5);  // the date's number in the index form too
  ASSERT_TRUE(rs.GetFieldValue(u"dt", d));
  EXPECT_DOUBLE_EQ(d, 36526.5);
  CString text;
  ASSERT_TRUE(rs.GetFieldValue(u"dec", text));
  EXPECT_EQ(U8(text), "12.5");
  ASSERT_TRUE(rs.GetFieldValue(3, d));
  EXPECT_DOUBLE_EQ(d, 42949672960.5);  // the mantissa's higher bits are kept
  ASSERT_TRUE(rs.GetFieldValue(u"bo", text));
  EXPECT_EQ(U8(text), "F");
  bool b = true;
  ASSERT_TRUE(rs.GetFieldValue(4, b));
  EXPECT_FALSE(b);
  ASSERT_TRUE(rs.GetFieldValue(5, i));  // a text that reads as a number
  EXPECT_EQ(i, 123);
  long long ll = 0;
  ASSERT_TRUE(rs.GetFieldValue(u"i2", ll));
  EXPECT_EQ(ll, -7);
  unsigned long ul = 5;
  EXPECT_FALSE(rs.GetFieldValue(u"i2", ul));  // out of range: refused, untouched
  EXPECT_EQ(ul, 5u);
  BYTE byte = 9;
  EXPECT_FALSE(rs.GetFieldValue(0, byte));
  EXPECT_EQ(byte, 9);
  COleCurrency cy;
  ASSERT_TRUE(rs.GetFieldValue(u"cy", cy));
  EXPECT_EQ(cy.m_cur.int64, 123400);
  EXPECT_FALSE(rs.GetFieldValue(0, cy));  // only a currency or null
  COleDateTime when(2001, 2, 3, 4, 5, 6);
  ASSERT_TRUE(rs.GetFieldValue(u"nul", when));
  EXPECT_EQ(when.GetStatus(), COleDateTime::null);
  EXPECT_DOUBLE_EQ(static_cast<DATE>(when), static_cast<DATE>(COleDateTime(2001, 2, 3, 4, 5, 6)));  // date kept
  ASSERT_TRUE(rs.GetFieldValue(8, text));
  EXPECT_TRUE(text.IsEmpty());
  SYSTEMTIME st{};
  ASSERT_TRUE(rs.GetFieldValue(u"dt", st));
  EXPECT_EQ(st.wYear, 2000);
  EXPECT_EQ(st.wHour, 12);
  EXPECT_TRUE(rs.IsFieldNull(8));
  EXPECT_TRUE(rs.IsFieldEmpty(u"nul"));
  EXPECT_FALSE(rs.IsFieldNull(u"i4"));
  EXPECT_THROW(rs.GetFieldValue(u"nosuch", i), CADOException);
  EXPECT_NE(rs.GetLastErrorString().Find(u"CADORecordset Error\n\tCode = 800a0cc1"), -1);
}

TEST_F(AdoRecordsetClass, OpensByOptionAndReopensTheLastQuery) {
  CADORecordset rs(&db_);
  ASSERT_TRUE(rs.Open(u"  SELECT id, n FROM t ORDER BY id", CADORecordset::openUnknown));
  EXPECT_EQ(U8(rs.GetQuery()), "SELECT id, n FROM t ORDER BY id");
  EXPECT_EQ(rs.GetRecordset()->GetLockType(), ado::adLockOptimistic);
  EXPECT_EQ(rs.GetRecordCount(), 3u);
  EXPECT_EQ(rs.GetFieldCount(), 2);
  rs.MoveLast();
  ASSERT_TRUE(rs.Open(u"", CADORecordset::openQuery));
  int id = 0;
  rs.GetFieldValue(0, id);
  EXPECT_EQ(id, 1);
  ASSERT_TRUE(rs.Open(u"t", CADORecordset::openTable));
  EXPECT_EQ(rs.GetFieldCount(), 7);
  ASSERT_TRUE(rs.Open(u"SELECT id FROM t", CADORecordset::openQueryPessimistic));
  EXPECT_EQ(rs.GetRecordset()->GetLockType(), ado::adLockPessimistic);
  EXPECT_FALSE(rs.Open(u"SELECT id FROM t", 5));
  EXPECT_FALSE(rs.IsOpen());
  try {
    rs.Open(u"SELECT nonsense FROM nowhere", CADORecordset::openQuery);
    FAIL();
  } catch (const CADOException& e) {
    EXPECT_EQ(static_cast<DWORD>(e.GetError()), rs.GetLastError());
    EXPECT_EQ(rs.GetLastErrorString().Find(u"Query = SELECT nonsense FROM nowhere\nCADORecordset Error\n\tCode = "), 0);
  }
  EXPECT_TRUE(rs.supOpenHasRecord(u"SELECT id FROM t"));
  EXPECT_FALSE(rs.supOpenHasRecord(u"SELECT id FROM t WHERE id > 10"));
}

TEST_F(AdoRecordsetClass, TakesItsRowsFromACommand) {
  CADOCommand cmd(&db_, u"SELECT id, s FROM t WHERE n > ? ORDER BY id", CADOCommand::typeCmdText);
  ASSERT_TRUE(cmd.AddParameter(u"min", ado::adInteger, ado::adParamInput, 4, 0));
  CADORecordset rs(&db_);
  ASSERT_TRUE(rs.Execute(&cmd));
  EXPECT_EQ(rs.GetRecordCount(), 2u);
  CString s;
  rs.MoveLast();
  ASSERT_TRUE(rs.GetFieldValue(u"s", s));
  EXPECT_EQ(U8(s), "three");
  EXPECT_FALSE(rs.Execute(nullptr));
}

TEST_F(AdoRecordsetClass, EditsWriteOnlyInsideAnEdit) {
  CADORecordset rs(&db_);
  ASSERT_TRUE(rs.Open(u"SELECT id, n, s, flag FROM t ORDER BY id", CADORecordset::openQuery));
  EXPECT_FALSE(rs.SetFieldValue(u"n", 5));  // right after Open: nothing written
  EXPECT_TRUE(rs.Update());                  // no edit: 1 at once
  rs.Edit();
  EXPECT_TRUE(rs.SetFieldValue(u"n", 5));
  EXPECT_TRUE(rs.SetFieldValue(2, CString()));  // an empty text writes NULL
  EXPECT_TRUE(rs.SetFieldValue(u"flag", true));
  EXPECT_TRUE(rs.Update());
  EXPECT_EQ(rs.GetEditStatus(), CADORecordset::dbEditNone);

  CADORecordset again(&db_);
  ASSERT_TRUE(again.Open(u"SELECT id, n, s, flag FROM t WHERE id = 1", CADORecordset::openQuery));
  int n = 0;
  again.GetFieldValue(1, n);
  EXPECT_EQ(n, 5);
  EXPECT_TRUE(again.IsFieldNull(u"s"));
  bool flag = false;
  ASSERT_TRUE(again.GetFieldValue(u"flag", flag));
  EXPECT_TRUE(flag);  // a written true reads back true

  ASSERT_TRUE(rs.AddNew());
  EXPECT_EQ(rs.GetEditStatus(), CADORecordset::dbEditNew);
  rs.SetFieldValue(u"id", 10);
  rs.SetFieldValue(u"s", CString(u"ten"));
  EXPECT_TRUE(rs.Update());
  rs.MoveFirst();
  EXPECT_TRUE(rs.Delete());
  CADORecordset count(&db_);
  ASSERT_TRUE(count.Open(u"SELECT COUNT(*) FROM t WHERE id IN (1, 10)", CADORecordset::openQuery));
  int c = 0;
  count.GetFieldValue(0, c);
  EXPECT_EQ(c, 1);  // 10 added, 1 deleted
  COleCurrency bad;
  bad.SetStatus(COleCurrency::invalid);
  rs.MoveFirst();
  rs.Edit();
  EXPECT_FALSE(rs.SetFieldValue(u"n", bad));
  rs.CancelUpdate();
}

TEST_F(AdoRecordsetClass, FindsBookmarksFiltersAndStrings) {
  CADORecordset rs(&db_);
  ASSERT_TRUE(rs.Open(u"SELECT id, n, s FROM t ORDER BY id", CADORecordset::openQuery));
  EXPECT_FALSE(rs.SetBookmark());  // nothing stored yet
  EXPECT_FALSE(rs.Find(u"n > 0", 0));
  rs.MoveLast();
  ASSERT_TRUE(rs.Find(u"n > 0", CADORecordset::searchBackward));
  int id = 0;
  rs.GetFieldValue(0, id);
  EXPECT_EQ(id, 3);
  ASSERT_TRUE(rs.FindNext());  // backward again, from the row before
  rs.GetFieldValue(0, id);
  EXPECT_EQ(id, 1);
  EXPECT_FALSE(rs.FindNext());
  ASSERT_TRUE(rs.FindFirst(u"s LIKE 'th*'"));
  rs.GetBookmark();
  rs.MoveFirst();
  ASSERT_TRUE(rs.SetBookmark());
  rs.GetFieldValue(0, id);
  EXPECT_EQ(id, 3);
  ASSERT_TRUE(rs.SetFilter(u"n < 0 OR s = 'three'"));
  EXPECT_EQ(rs.GetRecordCount(), 2u);
  ASSERT_TRUE(rs.SetSort(u"id DESC"));
  rs.MoveFirst();
  EXPECT_EQ(U8(rs.GetString(u"", u"", u"", 0)), "3\t3\tthree\r2\t-3\t\r");
  EXPECT_THROW(rs.SetFilter(u"n <"), CADOException);
  ASSERT_TRUE(rs.SetFilter(u""));
  CADORecordset copy;
  ASSERT_TRUE(rs.Clone(copy));
  EXPECT_EQ(copy.GetRecordset()->GetRecordCount(), 3);
  EXPECT_EQ(rs.GetPageCount(), 1);
}

TEST_F(AdoRecordsetClass, ChunksFieldInfoTextsAndRowVersions) {
  CADORecordset rs(&db_);
  ASSERT_TRUE(rs.Open(u"SELECT id, s, b FROM t WHERE id = 3", CADORecordset::openQuery));
  unsigned char blob[250];
  for (int i = 0; i < 250; ++i) blob[i] = static_cast<unsigned char>(255 - i);
  rs.Edit();
  ASSERT_TRUE(rs.AppendChunk(u"b", blob, 250));
  ASSERT_TRUE(rs.Update());
  ASSERT_TRUE(rs.Requery());
  unsigned char small[100];
  EXPECT_FALSE(rs.GetChunk(2, small, sizeof small));  // the buffer's size bounds the copy
  unsigned char whole[300] = {};
  ASSERT_TRUE(rs.GetChunk(u"b", whole, sizeof whole));
  EXPECT_EQ(std::memcmp(whole, blob, 250), 0);
  CString text(u"old");
  ASSERT_TRUE(rs.GetChunk(1, text));
  EXPECT_EQ(U8(text), "three");

  CADOFieldInfo info;
  ASSERT_TRUE(rs.GetFieldInfo(u"s", &info));
  EXPECT_EQ(CString(info.m_strName), CString(u"s"));
  EXPECT_EQ(info.m_nType, ado::adVarChar);
  EXPECT_EQ(info.m_lDefinedSize, 40);
  EXPECT_EQ(info.m_lSize, 5);
  rs.MoveNext();
  ASSERT_TRUE(rs.GetFieldInfo(2, &info));  // at EOF: no actual size
  EXPECT_EQ(info.m_lSize, 0);
  EXPECT_EQ(info.m_nType, rs.GetRecordset()->Meta(2).type);

  CADORecordset two(&db_);
  ASSERT_TRUE(two.Open(u"SELECT id, s, b FROM t WHERE id = 2", CADORecordset::openQuery));
  EXPECT_EQ(two.supDbRowVersionTo64(u"b"), 2001);
  EXPECT_EQ(two.supDbRowVersionTo64(u""), 0);
  two.Edit();
  ASSERT_TRUE(two.AppendChunk(u"s", blob, 0));  // an empty array: an empty value, not a null
  EXPECT_FALSE(two.IsFieldNull(u"s"));
  two.CancelUpdate();
  char buffer[16];
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(two.adoGetTextValue(u"s", buffer, 16), 0);
  EXPECT_EQ(std::string(buffer, 16), std::string(16, '\0'));
  ASSERT_TRUE(two.Open(u"SELECT 'caf\u00e9 \u20ac and more' AS s", CADORecordset::openQuery));
  platform::SetAnsiCodeSetForTesting("CP1252");
  char cut[6];
  EXPECT_EQ(two.adoGetTextValue(u"s", cut, sizeof cut), 0);
  EXPECT_EQ(std::string(cut), "caf\xe9 ");  // converted, cut and terminated
  char all[32];
  two.adoGetTextValue(u"s", all, sizeof all);
  EXPECT_EQ(std::string(all), "caf\xe9 \x80 and more");
  platform::SetAnsiCodeSetForTesting("");
  EXPECT_EQ(two.adoGetTextValue(u"s", nullptr, 4), -1);
}

TEST_F(AdoRecordsetClass, XmlRoundTripBindingAndLiveObjects) {
  CADORecordset rs(&db_);
  ASSERT_TRUE(rs.Open(u"SELECT id, n, s, ts FROM t ORDER BY id", CADORecordset::openQuery));
  const std::string path = dir_ + "/t.xml";
  ASSERT_TRUE(rs.SaveAsXML(W(path)));
  CADORecordset back;
  ASSERT_TRUE(back.OpenXML(W(path)));
  CString a, b;
  rs.MoveFirst();
  EXPECT_EQ(U8(rs.GetString(u",", u";", u"", 0)), U8(back.GetString(u",", u";", u"", 0)));
  EXPECT_THROW(back.OpenXML(W(dir_ + "/missing.xml")), CADOException);

  struct Row : public CADORecordBinding {
    ADO_BINDING_TABLE_BEGIN(Row)
    ADO_BIND(1, ado::adInteger, id, true)
    ADO_BIND_TEXT(3, ado::adVarChar, s, sStatus, true)
    ADO_BINDING_TABLE_END
   public:
    int32_t id = 0;
    char s[20] = {};
    long sStatus = 0;
  } row;
  ASSERT_TRUE(rs.RecordBinding(row));
  rs.MoveFirst();
  EXPECT_EQ(row.id, 1);
  EXPECT_STREQ(row.s, "seventy");
  row.id = 20;
  std::strcpy(row.s, "bound");
  ASSERT_TRUE(rs.AddNew(row));
  CADORecordset check(&db_);
  ASSERT_TRUE(check.Open(u"SELECT s FROM t WHERE id = 20", CADORecordset::openQuery));
  CString s;
  check.GetFieldValue(0, s);
  EXPECT_EQ(U8(s), "bound");

  auto* gone = new CADORecordset(&db_);
  ASSERT_TRUE(gone->Open(u"SELECT id FROM t"));
  EXPECT_TRUE(CADOTool::supIsValidRSPtr(gone));
  delete gone;
  EXPECT_FALSE(CADOTool::supIsValidRSPtr(gone));
}

}  // namespace

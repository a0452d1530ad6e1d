// The client cursor through the real SQLite ODBC driver: moves, pages,
// bookmarks, finds, filters, sorts, write-back with and without keys, chunks,
// GetString, schemas, the XML round trip and record binding.
#include "platform/kits/ado/recordset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "odbc_fixture.h"
#include "platform/base/codepage.h"
#include "platform/kits/ado/record_binding.h"
#include "platform/kits/ado/value_text.h"
#include "test_env.h"

namespace {

using namespace ado;
using korvath::testing::SqliteOdbcString;

CString W(const std::string& s) { return CString(s.c_str()); }
std::string U8(const char16_t* s) { return platform::WideToUtf8(s); }

class AdoRecordset : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = korvath::testing::MakeTempDir("ado_rs");
    conn_.CreateInstance();
    conn_->Open(W(SqliteOdbcString(dir_ + "/t.db")), u"", u"", 0);
    Exec(u"CREATE TABLE people (id INTEGER PRIMARY KEY AUTOINCREMENT, name VARCHAR(40), age INTEGER, "
         u"born TIMESTAMP, photo BLOB)");
    // Row i gets name P and its two-digit number, age 20 + i % 7 and birth year 1950 + i; for i =
    // 9 that is P09, 22 and 1959-01-02. The tests below count on these values: age 21 falls on
    // rows 1, 8, 15 and 22.
    for (int i = 1; i <= 25; ++i) {
      CString sql;
      sql.Format(u"INSERT INTO people (name, age, born) VALUES ('P%02d', %d, '19%02d-01-02 03:04:05')", i,
                 20 + i % 7, 50 + i);
      Exec(sql);
    }
  }
  void Exec(const CString& sql) { conn_->Execute(sql, nullptr, adExecuteNoRecords); }
  // Reads one integer with a statement of its own on the same connection, past any recordset, so a
  // check sees what the database holds and not what the cursor has buffered. The start value -1
  // can never equal a COUNT.
  long long Scalar(const CString& sql) {
    OdbcStatement st(conn_->Link());
    st.Execute(sql);
    _variant_t v;
    EXPECT_TRUE(st.Fetch());
    st.GetValue(0, v);
    long long n = -1;
    ValueInteger(v, n);
    return n;
  }
  // The cursor location is put before Open because it decides how the rows are fetched. Under the
  // default optimistic lock the recordset is writable; pass adLockReadOnly to have edits refused.
  _RecordsetPtr OpenRs(const CString& sql, long lock = adLockOptimistic) {
    _RecordsetPtr rs;
    rs.CreateInstance();
    rs->PutCursorLocation(adUseClient);
    rs->Open(sql, conn_, adOpenStatic, lock, adCmdText);
    return rs;
  }
  // Looks the column up by name, so it works wherever a query puts it in its select list. A NULL
  // name comes back as an empty string.
  static CString Name(Recordset& rs) {
    _variant_t v = rs.Value(rs.FindColumn(u"name"));
    return v.vt == VT_BSTR ? CString(v.bstrVal) : CString();
  }
  std::string dir_;
  _ConnectionPtr conn_;
};

TEST_F(AdoRecordset, MovesPagesPositionsAndBookmarks) {
  _RecordsetPtr rs = OpenRs(u"SELECT id, name, age FROM people ORDER BY id");
  EXPECT_EQ(rs->GetRecordCount(), 25);
  EXPECT_FALSE(rs->GetBOF());
  EXPECT_EQ(rs->GetAbsolutePosition(), 1);
  EXPECT_EQ(Name(*rs), CString(u"P01"));
  // One step before the first row is allowed and lands on BOF. A second step throws, and so does
  // reading a value there, because no row is current.
  rs->MovePrevious();
  EXPECT_TRUE(rs->GetBOF());
  EXPECT_EQ(rs->GetAbsolutePosition(), adPosBOF);
  EXPECT_THROW(rs->MovePrevious(), _com_error);
  EXPECT_THROW(rs->Value(0), _com_error);
  rs->MoveLast();
  EXPECT_EQ(Name(*rs), CString(u"P25"));
  rs->MoveNext();
  EXPECT_TRUE(rs->GetEndOfFile());
  EXPECT_EQ(rs->GetAbsolutePage(), adPosEOF);
  // Caught by hand, not with EXPECT_THROW, because the error code matters here as well as the
  // type.
  try {
    rs->MoveNext();
    FAIL();
  } catch (const _com_error& e) {
    EXPECT_EQ(e.Error(), adErrNoCurrentRecord);
  }
  EXPECT_EQ(rs->GetPageCount(), 3);
  // The page size has not been set yet, and 25 rows in 3 pages fit 10 rows a page, so page 3
  // begins at (3 - 1) * 10 + 1 = 21.
  rs->PutAbsolutePage(3);
  EXPECT_EQ(rs->GetAbsolutePosition(), 21);
  // A new page size regroups the rows without moving the cursor: 25 rows in sevens make 4 pages,
  // and row 21 is the last one of page 3 (rows 15 to 21).
  rs->PutPageSize(7);
  EXPECT_EQ(rs->GetPageCount(), 4);
  EXPECT_EQ(rs->GetAbsolutePage(), 3);
  rs->PutAbsolutePosition(5);
  // The bookmark names the row P05, not position 5. After the descending sort that row stands at
  // 25 - 5 + 1 = 21, and two steps further on is P03.
  const _variant_t mark = rs->GetBookmark();
  rs->PutSort(u"name DESC");
  EXPECT_EQ(Name(*rs), CString(u"P25"));
  rs->PutBookmark(mark);
  EXPECT_EQ(Name(*rs), CString(u"P05"));
  EXPECT_EQ(rs->GetAbsolutePosition(), 21);
  rs->Move(2, _variant_t());
  EXPECT_EQ(Name(*rs), CString(u"P03"));
  // 26 is one past the last row; a position out of range throws and does not clamp to the end.
  EXPECT_THROW(rs->PutAbsolutePosition(26), _com_error);
  EXPECT_THROW(rs->PutSort(u"nosuch"), _com_error);
}

TEST_F(AdoRecordset, FindsFiltersAndSorts) {
  _RecordsetPtr rs = OpenRs(u"SELECT id, name, age, born FROM people ORDER BY id");
  // Skip 0 tests the start row itself, so age = 21 from row 1 finds P01; skip 1 begins one row
  // further in the search direction and finds P08. Backward from row 22 with skip 1 it passes P22
  // and stops at P15.
  struct Case {
    const char16_t* criteria;
    long skip, direction;
    int startAt;  // absolute position before the find
    const char16_t* found;  // null: EOF / BOF
  } cases[] = {
      {u"name = 'P07'", 0, adSearchForward, 1, u"P07"},
      {u"age = 21", 0, adSearchForward, 1, u"P01"},
      {u"age = 21", 1, adSearchForward, 1, u"P08"},
      {u"age = 21", 0, adSearchBackward, 25, u"P22"},
      {u"age = 21", 1, adSearchBackward, 22, u"P15"},
      {u"name LIKE 'P2*'", 0, adSearchForward, 3, u"P20"},
      {u"born < #1960-01-01#", 0, adSearchBackward, 25, u"P09"},
      {u"name = 'nobody'", 0, adSearchForward, 1, nullptr},
      {u"name = 'nobody'", 0, adSearchBackward, 4, nullptr},
  };
  for (const Case& c : cases) {
    // Put anew for each case, since the find before it has moved the cursor or left it at EOF or
    // BOF.
    rs->PutAbsolutePosition(c.startAt);
    rs->Find(c.criteria, c.skip, c.direction, _variant_t());
    if (c.found) {
      ASSERT_FALSE(rs->GetEndOfFile() || rs->GetBOF()) << U8(c.criteria);
      EXPECT_EQ(Name(*rs), CString(c.found)) << U8(c.criteria);
    } else {
      // A failed find runs off the end it was heading for: EOF when searching forward, BOF when
      // searching backward.
      EXPECT_TRUE(c.direction > 0 ? rs->GetEndOfFile() : rs->GetBOF());
    }
  }
  // From a bookmark.
  rs->PutAbsolutePosition(10);
  const _variant_t mark = rs->GetBookmark();
  // Moves away from the marked row to prove that the bookmark sets the start. From row 10 with
  // skip 1 the next 21 is P15; from the first row it would have been P08.
  rs->MoveFirst();
  rs->Find(u"age = 21", 1, adSearchForward, mark);
  EXPECT_EQ(Name(*rs), CString(u"P15"));
  // An unknown column and a comparison without a value are both errors, not finds without a match.
  EXPECT_THROW(rs->Find(u"nosuch = 1", 0, adSearchForward, _variant_t()), _com_error);
  EXPECT_THROW(rs->Find(u"age = ", 0, adSearchForward, _variant_t()), _com_error);

  // Ages of 25 and more belong to rows 5, 6, 12, 13, 19 and 20. The name condition drops the
  // middle ones and P20 itself, which leaves P05 and P06.
  rs->PutFilter(_variant_t(u"age >= 25 AND (name < 'P10' OR name > 'P20')"));
  EXPECT_EQ(rs->GetRecordCount(), 2);
  CString names;
  // Runs without a MoveFirst: putting the filter has already placed the cursor on the first
  // matching row.
  while (!rs->GetEndOfFile()) {
    names += Name(*rs) + u" ";
    rs->MoveNext();
  }
  EXPECT_EQ(U8(names), "P05 P06 ");
  // The sort works inside the filter: P06 is 26 and P05 is 25, so P06 comes first.
  rs->PutSort(u"age DESC, name");
  EXPECT_EQ(Name(*rs), CString(u"P06"));
  // An empty text takes the filter off and all 25 rows are back.
  rs->PutFilter(_variant_t(u""));
  EXPECT_EQ(rs->GetRecordCount(), 25);
  EXPECT_THROW(rs->PutFilter(_variant_t(u"age >")), _com_error);
  EXPECT_EQ(rs->GetRecordCount(), 25);  // a refused filter changes nothing
}

TEST_F(AdoRecordset, WritesBackThroughTheKey) {
  _RecordsetPtr rs = OpenRs(u"SELECT id, name, age FROM people ORDER BY id");
  rs->PutAbsolutePosition(3);
  // Changes the buffered row and nothing else; the database sees the new name at Update.
  rs->PutValue(1, _variant_t(u"Third"));
  EXPECT_EQ(rs->GetEditMode(), adEditInProgress);
  rs->Update();
  EXPECT_EQ(Scalar(u"SELECT COUNT(*) FROM people WHERE id = 3 AND name = 'Third'"), 1);

  // The id is left unset so that the database generates it. With 25 rows inserted before,
  // AUTOINCREMENT gives 26.
  rs->AddNew();
  rs->PutValue(1, _variant_t(u"New"));
  rs->PutValue(2, _variant_t(99L));
  rs->Update();
  EXPECT_EQ(rs->GetRecordCount(), 26);
  _variant_t id = rs->Value(0);
  long long newId = 0;
  ASSERT_TRUE(ValueInteger(id, newId));  // the generated key comes back
  EXPECT_EQ(newId, 26);
  EXPECT_EQ(Scalar(u"SELECT age FROM people WHERE name = 'New'"), 99);

  rs->PutAbsolutePosition(1);
  rs->Delete(adAffectCurrent);
  EXPECT_THROW(rs->Value(0), _com_error);  // the deleted row is no current row
  // Steps from the deleted row to the one after it, which has id 2 and is the row edited next.
  rs->MoveNext();
  EXPECT_EQ(rs->Value(0).lVal, 2);
  EXPECT_EQ(Scalar(u"SELECT COUNT(*) FROM people WHERE id = 1"), 0);

  // A row changed behind the cursor: the write finds no row and fails.
  Exec(u"UPDATE people SET id = 1000 WHERE id = 2");
  // The cursor still knows this row by id 2 while the table now has it under 1000, so the write by
  // key matches nothing.
  rs->PutValue(1, _variant_t(u"Lost"));
  try {
    rs->Update();
    FAIL() << "a write of no row succeeded";
  } catch (const _com_error& e) {
    EXPECT_EQ(e.Error(), E_FAIL);
    EXPECT_NE(CString(e.Description()).Find(u"Row cannot be located"), -1);
  }
  EXPECT_EQ(rs->GetEditMode(), adEditInProgress);  // the edit stays for the caller to cancel
  rs->CancelUpdate();
  EXPECT_EQ(Scalar(u"SELECT COUNT(*) FROM people WHERE name = 'Lost'"), 0);

  // Under a read-only lock the edit is refused at PutValue already, before any Update.
  _RecordsetPtr ro = OpenRs(u"SELECT id, name FROM people", adLockReadOnly);
  EXPECT_THROW(ro->PutValue(1, _variant_t(u"x")), _com_error);
}

TEST_F(AdoRecordset, WritesBackWithoutKeyOverOriginalValuesAndRefusesTwoRows) {
  Exec(u"CREATE TABLE loose (a INTEGER, b VARCHAR(10))");
  // Two rows are equal in both columns, so no condition over their values can tell them apart. The
  // third has a NULL, which an ordinary = comparison would never match.
  Exec(u"INSERT INTO loose VALUES (1, 'x'), (1, 'x'), (2, NULL)");
  _RecordsetPtr rs = OpenRs(u"SELECT a, b FROM loose ORDER BY a");
  rs->MoveLast();
  rs->PutValue(1, _variant_t(u"y"));  // the row with the NULL: matched by IS NULL
  rs->Update();
  EXPECT_EQ(Scalar(u"SELECT COUNT(*) FROM loose WHERE a = 2 AND b = 'y'"), 1);

  // The first row is one of the twins: its original values a = 1 and b = 'x' match both of them,
  // so the update would change two rows.
  rs->MoveFirst();
  rs->PutValue(0, _variant_t(5L));
  try {
    rs->Update();
    FAIL() << "a write of two rows succeeded";
  } catch (const _com_error& e) {
    EXPECT_NE(CString(e.Description()).Find(u"Too many rows"), -1);
  }
  rs->CancelUpdate();
  EXPECT_EQ(Scalar(u"SELECT COUNT(*) FROM loose WHERE a = 1"), 2);  // rolled back, both rows kept
  // Delete finds its row by the same original values and is refused for the same reason; all three
  // rows stay.
  EXPECT_THROW(rs->Delete(adAffectCurrent), _com_error);
  EXPECT_EQ(Scalar(u"SELECT COUNT(*) FROM loose"), 3);

  // Inside the caller's transaction the refused write is undone to a savepoint only.
  conn_->BeginTrans();
  // This row belongs to the caller's open transaction. If the refused update rolled back the whole
  // transaction, the row would be gone after the commit and the count for a = 7 would be 0.
  Exec(u"INSERT INTO loose VALUES (7, 'keep')");
  rs->MoveFirst();
  rs->PutValue(0, _variant_t(6L));
  EXPECT_THROW(rs->Update(), _com_error);
  rs->CancelUpdate();
  conn_->CommitTrans();
  EXPECT_EQ(Scalar(u"SELECT COUNT(*) FROM loose WHERE a = 7"), 1);
  EXPECT_EQ(Scalar(u"SELECT COUNT(*) FROM loose WHERE a = 6"), 0);
}

TEST_F(AdoRecordset, AnIntegerColumnHoldingMoreThan32BitsKeepsItsValues) {
  Exec(u"CREATE TABLE wide (n INTEGER)");
  // 8589934592 is 2^33 and does not fit in 32 bits. The small values before and after it show that
  // the wide one does not disturb its neighbours, and -7 that the sign is kept.
  Exec(u"INSERT INTO wide VALUES (5), (8589934592), (-7)");
  // Ordering by rowid returns the rows as they were inserted, which the indexes below rely on.
  _RecordsetPtr rs = OpenRs(u"SELECT n FROM wide ORDER BY rowid");
  long long values[3] = {};
  for (int i = 0; i < 3; ++i, rs->MoveNext()) ValueInteger(rs->Value(0), values[i]);
  EXPECT_EQ(values[0], 5);
  EXPECT_EQ(values[1], 8589934592LL);
  EXPECT_EQ(values[2], -7);
}

TEST_F(AdoRecordset, ChunksOfA250ByteBlob) {
  unsigned char blob[250];
  // Because 7 and 256 share no factor, all 250 bytes differ, so a lost, repeated or swapped piece
  // shows up in the comparison. The first byte is 0, which would also expose code that treats the
  // data as a C string.
  for (int i = 0; i < 250; ++i) blob[i] = static_cast<unsigned char>(i * 7);
  _RecordsetPtr rs = OpenRs(u"SELECT id, photo, name FROM people WHERE id = 4");
  // The second call on the same field adds to the first: 100 + 150 bytes make the 250 that Update
  // writes.
  rs->AppendChunk(1, _variant_t::FromBytes(blob, 100));
  rs->AppendChunk(1, _variant_t::FromBytes(blob + 100, 150));
  rs->Update();
  EXPECT_EQ(Scalar(u"SELECT length(photo) FROM people WHERE id = 4"), 250);

  // A fresh recordset reads the blob back from the database and not from the buffer that was just
  // written.
  _RecordsetPtr again = OpenRs(u"SELECT id, photo, name FROM people WHERE id = 4");
  EXPECT_EQ(again->ActualSize(1), 250);
  std::string got;
  int pieces = 0;
  // Each call continues where the last one stopped: 100, 100, then the remaining 50 bytes. VT_NULL
  // marks the end, so there are three pieces.
  for (;;) {
    _variant_t piece = again->GetChunk(1, 100);
    if (piece.vt == VT_NULL) break;
    ASSERT_EQ(piece.vt, VT_ARRAY | VT_UI1);
    void* data = nullptr;
    SafeArrayAccessData(piece.parray, &data);
    // The elements are single bytes, so the element count is the byte count. The copy has to
    // happen before SafeArrayUnaccessData ends the access to the data.
    got.append(static_cast<char*>(data), piece.parray->rgsabound[0].cElements);
    SafeArrayUnaccessData(piece.parray);
    ++pieces;
  }
  EXPECT_EQ(pieces, 3);
  EXPECT_EQ(got, std::string(reinterpret_cast<char*>(blob), 250));
  // Texts come in characters; another field starts over.
  _variant_t t = again->GetChunk(2, 2);
  EXPECT_EQ(CString(t.bstrVal), CString(u"P0"));
  EXPECT_EQ(CString(again->GetChunk(2, 10).bstrVal), CString(u"4"));
  EXPECT_EQ(again->GetChunk(2, 10).vt, VT_NULL);
}

TEST_F(AdoRecordset, GetStringFromTheCurrentRow) {
  Exec(u"UPDATE people SET name = NULL WHERE id = 2");
  _RecordsetPtr rs = OpenRs(u"SELECT id, name, age FROM people WHERE id <= 3 ORDER BY id");
  // GetString begins at the current row, so row 1 is missing from the text. The count -1 takes all
  // the rows that remain and leaves the cursor at EOF.
  rs->MoveNext();
  EXPECT_EQ(U8(rs->GetString(adClipString, -1, u"|", u"\n", u"(null)")), "2|(null)|22\n3|P03|23\n");
  EXPECT_TRUE(rs->GetEndOfFile());
  rs->MoveFirst();
  // With a count of 1 it takes one row and stops on the next, so a caller can fetch the text in
  // portions.
  EXPECT_EQ(U8(rs->GetString(adClipString, 1, u",", u";", u"")), "1,P01,21;");
  EXPECT_EQ(rs->GetAbsolutePosition(), 2);
}

TEST_F(AdoRecordset, SchemasThroughTheCatalog) {
  // Made first so that the index schema has a known name to find.
  Exec(u"CREATE INDEX people_age ON people (age)");
  struct Case {
    long schema;
    const char16_t* column;
    const char16_t* expect;
  } cases[] = {
      {adSchemaTables, u"TABLE_NAME", u"people"},
      {adSchemaColumns, u"COLUMN_NAME", u"born"},
      {adSchemaPrimaryKeys, u"COLUMN_NAME", u"id"},
      {adSchemaIndexes, u"INDEX_NAME", u"people_age"},
  };
  for (const Case& c : cases) {
    _RecordsetPtr rs;
    rs.CreateInstance();
    rs->PutRefActiveConnection(conn_);
    rs->OpenSchema(c.schema, _variant_t());
    const int col = rs->FindColumn(c.column);
    // Asserted, not just expected, because col is used as an index in the loop below.
    ASSERT_GE(col, 0) << c.schema;
    bool seen = false;
    for (; !rs->GetEndOfFile(); rs->MoveNext()) {
      _variant_t v = rs->Value(col);
      seen = seen || (v.vt == VT_BSTR && CString(v.bstrVal) == CString(c.expect));
    }
    EXPECT_TRUE(seen) << c.schema;
    // With -1 standing for a missing column, two missing ones add up to -2 and fail, while one
    // found, even at index 0, gives at least -1.
    EXPECT_GE(rs->FindColumn(u"TABLE_CATALOG") + rs->FindColumn(u"PROCEDURE_CATALOG"), -1);
  }
  _RecordsetPtr procs;
  procs.CreateInstance();
  procs->PutRefActiveConnection(conn_);
  // SQLite has no stored procedures, so the test asks for the column and not for any rows.
  procs->OpenSchema(adSchemaProcedures, _variant_t());
  EXPECT_GE(procs->FindColumn(u"PROCEDURE_NAME"), 0);
  _RecordsetPtr bad;
  bad.CreateInstance();
  bad->PutRefActiveConnection(conn_);
  EXPECT_THROW(bad->OpenSchema(adSchemaProviderSpecific, _variant_t(u"x")), _com_error);
}

TEST_F(AdoRecordset, XmlFilesRoundTrip) {
  Exec(u"CREATE TABLE kinds (k INTEGER PRIMARY KEY, t VARCHAR(30), r DOUBLE, d TIMESTAMP, b BLOB, big BIGINT)");
  // Values that are hard to carry through XML: quotes, angle brackets and an ampersand, a fraction
  // with no exact binary form, a leap day, a blob with a zero byte, and 2^40, which needs more
  // than 32 bits.
  Exec(u"INSERT INTO kinds VALUES (1, 'a''b <&> \"c\"', 0.1, '2024-02-29 13:14:15', X'00FF10', 1099511627776)");
  // A row of NULLs besides its key: they must come back as NULL and not as empty texts or zeros.
  Exec(u"INSERT INTO kinds VALUES (2, NULL, NULL, NULL, NULL, NULL)");
  _RecordsetPtr rs = OpenRs(u"SELECT * FROM kinds ORDER BY k");
  const std::string path = dir_ + "/kinds.xml";
  rs->Save(W(path), adPersistXML);

  _RecordsetPtr back;
  back.CreateInstance();
  // Opens from the file alone: the path is the source and the provider string stands where a
  // connection would be.
  back->Open(W(path), CString(u"Provider=MSPersist;"), adOpenForwardOnly, adLockOptimistic, adCmdFile);
  // The loops below index both recordsets by the same numbers, so a difference in shape ends the
  // test here.
  ASSERT_EQ(back->FieldCount(), rs->FieldCount());
  ASSERT_EQ(back->GetRecordCount(), 2);
  for (long c = 0; c < rs->FieldCount(); ++c) {
    EXPECT_EQ(back->Meta(int(c)).name, rs->Meta(int(c)).name);
    EXPECT_EQ(back->Meta(int(c)).type, rs->Meta(int(c)).type);
  }
  for (int row = 0; row < 2; ++row) {
    for (long c = 0; c < rs->FieldCount(); ++c) {
      _variant_t a = rs->Value(int(c)), b = back->Value(int(c));
      EXPECT_TRUE(a == static_cast<const VARIANT&>(b)) << "row " << row << " column " << c;
    }
    rs->MoveNext();
    back->MoveNext();
  }
  // A file that is no rowset, and a missing file.
  std::ofstream(dir_ + "/bad.xml") << "<xml><nothing/>";
  _RecordsetPtr bad;
  bad.CreateInstance();
  EXPECT_THROW(bad->Open(W(dir_ + "/bad.xml"), CString(u"Provider=MSPersist;"), 0, 3, adCmdFile), _com_error);
  EXPECT_THROW(bad->Open(W(dir_ + "/none.xml"), CString(u"Provider=MSPersist;"), 0, 3, adCmdFile), _com_error);
  // Neither failed Open may leave the recordset half open.
  EXPECT_EQ(bad->GetState(), adStateClosed);
}

// The entries bind fields by ordinal counted from 1, in the order of the select list id, name,
// age, while Value and PutValue count from 0.
class PersonBinding : public CADORecordBinding {
  ADO_BINDING_TABLE_BEGIN(PersonBinding)
  ADO_BIND(1, adInteger, id, false)
  ADO_BIND_TEXT(2, adVarChar, name, nameStatus, true)
  ADO_BIND_STATUS(3, adInteger, age, ageStatus, true)
  ADO_BINDING_TABLE_END
 public:
  int32_t id = 0;
  // Room for five characters and the terminator, so 'Longer name' arrives as "Longe" with the
  // status adFldTruncated.
  char name[6] = {};
  long nameStatus = 0;
  int32_t age = 0;
  long ageStatus = 0;
};

TEST_F(AdoRecordset, RecordBindingFillsMembersAndWritesThemBack) {
  Exec(u"UPDATE people SET name = 'Longer name', age = NULL WHERE id = 2");
  _RecordsetPtr rs = OpenRs(u"SELECT id, name, age FROM people ORDER BY id");
  PersonBinding p;
  // Binding fills the members from the current row at once, and each later move fills them again,
  // with no call on p.
  rs->BindToRecordset(&p);
  EXPECT_EQ(p.id, 1);
  EXPECT_STREQ(p.name, "P01");
  EXPECT_EQ(p.nameStatus, adFldOK);
  rs->MoveNext();
  EXPECT_STREQ(p.name, "Longe");
  EXPECT_EQ(p.nameStatus, adFldTruncated);
  EXPECT_EQ(p.ageStatus, adFldNull);
  std::strcpy(p.name, "Bound");
  p.age = 77;
  // The status was adFldNull from the read, and it has to change along with the value for 77 to
  // count as present.
  p.ageStatus = adFldOK;
  rs->Update(&p);
  EXPECT_EQ(Scalar(u"SELECT age FROM people WHERE id = 2 AND name = 'Bound'"), 77);
  std::strcpy(p.name, "Added");
  p.age = 5;
  // Takes the values of the new row from the members; the plain Update that follows sends it to
  // the database.
  rs->AddNew(&p);
  rs->Update();
  EXPECT_EQ(Scalar(u"SELECT COUNT(*) FROM people WHERE name = 'Added' AND age = 5"), 1);
}

}  // namespace

#include "string_table_db.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <string>

#include "settings_test_db.h"
#include "test_env.h"

namespace {

using settings_test::Db;
using settings_test::Wide;

class StringTableDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = korvath::testing::MakeTempDir("strtable") + "/strings.db";
    ASSERT_EQ(StrTableOpenDB(Wide(path_).c_str(), &db_), 1);
    ASSERT_NE(db_, nullptr);
  }
  void TearDown() override { StrTableCloseDB(db_); }

  // A string row (table 1) or an error row (table 2) with the texts of one call.
  int Save(int table, BOOL lookup, const TCHAR* group, const TCHAR* title, const TCHAR* kor, BOOL deleteAll = FALSE,
           int* rc = nullptr, const TCHAR* code = nullptr, int number = 12) {
    return StrTableSaveDataToDb(db_, table, 0, lookup, 1, 4, code, group, number, 1, title, u"desc", kor, u"jpn",
                                u"chn", u"eng", deleteAll, rc);
  }
  // "idx|group|title|kor" of every row by idx, rows separated by ';'.
  std::string Rows(const char* table, const char* group) {
    Db check(path_);
    std::string out;
    const std::string sql = std::string("SELECT idx, ") + group + ", title, title_kor FROM " + table + " ORDER BY idx";
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(check, sql.c_str(), -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
      if (!out.empty()) out += ';';
      for (int c = 0; c < 4; ++c) {
        if (c) out += '|';
        const unsigned char* text = sqlite3_column_text(st, c);
        out += text ? reinterpret_cast<const char*>(text) : "<null>";
      }
    }
    sqlite3_finalize(st);
    return out;
  }

  std::string path_;
  sqlite3* db_ = nullptr;
};

TEST_F(StringTableDbTest, TablesAreMadeByTheirStatements) {
  ASSERT_EQ(GfxCreateErrorCodeTable(db_), 1);
  EXPECT_EQ(GfxCreateErrorCodeTable(db_), 1);  // made once, asked for again
  Db check(path_);
  EXPECT_EQ(check.Text("SELECT sql FROM sqlite_master WHERE name = 'STRING_TABLE'"),
            "CREATE TABLE STRING_TABLE (idx int, cate_idx tinyint, group_idx int, code varchar(300), "
            "class_name varchar(100),line_num int, is_valid tinyint, title varchar(500), description varchar(500), "
            "title_kor varchar(500),title_jpn varchar(500), title_chn varchar(500), title_eng varchar(500))");
  EXPECT_EQ(check.Text("SELECT sql FROM sqlite_master WHERE name = 'ERROR_CODE'"),
            "CREATE TABLE ERROR_CODE(idx int NOT NULL,cate_idx tinyint NULL, group_idx int NULL, "
            "code varchar(300) NULL, category varchar(100) NULL, error_num int NULL,is_valid tinyint,"
            "title varchar(500) NULL, description varchar(500) NULL, title_kor varchar(500) NULL, "
            "title_jpn varchar(500) NULL, title_chn varchar(500) NULL, title_eng varchar(500) NULL, "
            "title_vtn varchar(500) NULL,PRIMARY KEY(idx))");
  EXPECT_EQ(GfxCreateErrorCodeTable(nullptr), 0);
}

TEST_F(StringTableDbTest, OpenReplacesTheHandleAndFailsClean) {
  ASSERT_EQ(StrTableOpenDB(Wide(path_).c_str(), &db_), 1);  // the open handle is closed first
  EXPECT_NE(db_, nullptr);

  const std::string dir = korvath::testing::MakeTempDir("strtable-bad");
  std::ofstream(dir + "/not-a-db.db") << "plain text, no database here, long enough to be read as a header......";
  const struct {
    std::u16string path;
    bool nullPath;
  } bad[] = {{u"", false}, {u"", true}, {Wide(dir + "/missing/strings.db"), false},
             {Wide(dir + "/not-a-db.db"), false}};
  for (const auto& c : bad) {
    sqlite3* h = nullptr;
    ASSERT_EQ(StrTableOpenDB(Wide(path_).c_str(), &h), 1);
    EXPECT_EQ(StrTableOpenDB(c.nullPath ? nullptr : c.path.c_str(), &h), 0);
    EXPECT_EQ(h, nullptr);  // the handle that was open is closed and cleared
  }
  EXPECT_EQ(StrTableOpenDB(Wide(path_).c_str(), nullptr), 0);
  StrTableCloseDB(nullptr);
}

TEST_F(StringTableDbTest, LookupUpdatesTheRowOfClassAndTitle) {
  int rc = -7;
  EXPECT_EQ(Save(1, TRUE, u"CMainDlg", u"Open", u"열기", FALSE, &rc), 1);
  EXPECT_EQ(rc, SQLITE_OK);
  EXPECT_EQ(Save(1, TRUE, u"CMainDlg", u"Open", u"열기2"), 1);
  EXPECT_EQ(Save(1, TRUE, u"COtherDlg", u"Open", u"열기3"), 1);  // another class: its own row
  EXPECT_EQ(Rows("STRING_TABLE", "class_name"), "1|CMainDlg|Open|열기2;2|COtherDlg|Open|열기3");

  Db check(path_);
  EXPECT_EQ(check.Text("SELECT cate_idx || ',' || group_idx || ',' || code || ',' || line_num || ',' || is_valid || "
                       "',' || description || ',' || title_jpn || ',' || title_chn || ',' || title_eng "
                       "FROM STRING_TABLE WHERE idx = 1"),
            "1,4,Open,12,1,desc,jpn,chn,eng");  // no code given: the title
}

TEST_F(StringTableDbTest, WithoutLookupEachCallAddsTheNextRow) {
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Save(1, FALSE, u"CMainDlg", u"Open", u"k"), 1);
  EXPECT_EQ(Save(1, FALSE, u"CMainDlg", u"Close", u"k", FALSE, nullptr, u"IDS_CLOSE"), 1);
  EXPECT_EQ(Rows("STRING_TABLE", "class_name"), "1|CMainDlg|Open|k;2|CMainDlg|Open|k;3|CMainDlg|Open|k;4|CMainDlg|Close|k");
  Db check(path_);
  EXPECT_EQ(check.Text("SELECT code FROM STRING_TABLE WHERE idx = 4"), "IDS_CLOSE");
}

TEST_F(StringTableDbTest, ErrorTextsAreFoundByCategoryAndTitle) {
  ASSERT_EQ(GfxCreateErrorCodeTable(db_), 1);
  EXPECT_EQ(Save(2, TRUE, u"net", u"Time-out", u"a", FALSE, nullptr, u"ERR_TIMEOUT", 408), 1);
  EXPECT_EQ(Save(7, TRUE, u"disk", u"Time-out", u"b"), 1);
  EXPECT_EQ(Save(2, TRUE, u"net", u"Time-out", u"c", FALSE, nullptr, u"ERR_TIMEOUT", 409), 1);
  EXPECT_EQ(Rows("ERROR_CODE", "category"), "1|net|Time-out|c;2|disk|Time-out|b");
  Db check(path_);
  EXPECT_EQ(check.Text("SELECT error_num || code FROM ERROR_CODE WHERE idx = 1"), "409ERR_TIMEOUT");
  EXPECT_EQ(Rows("STRING_TABLE", "class_name"), "");  // never written to the other table
}

TEST_F(StringTableDbTest, DeleteAllKeepsOnlyTheRowOfTheCall) {
  const struct {
    BOOL lookup;
    const TCHAR* title;
    const char* after;
  } cases[] = {
      {FALSE, u"Save", "4|CMainDlg|Save|new"},
      {TRUE, u"Save", "4|CMainDlg|Save|new"},  // a new row: inserted with the next idx
      {TRUE, u"Open", "1|CMainDlg|Open|new"},  // the found row is written again, not lost with the rest
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Db(path_).Exec("DELETE FROM STRING_TABLE"));
    for (const TCHAR* title : {u"Open", u"Close", u"Quit"}) ASSERT_EQ(Save(1, FALSE, u"CMainDlg", title, u"old"), 1);
    int rc = -7;
    EXPECT_EQ(Save(1, c.lookup, u"CMainDlg", c.title, u"new", TRUE, &rc), 1);
    EXPECT_EQ(rc, SQLITE_OK);
    EXPECT_EQ(Rows("STRING_TABLE", "class_name"), c.after) << c.lookup;
  }
}

TEST_F(StringTableDbTest, RefusedCallsChangeNothing) {
  ASSERT_EQ(Save(1, FALSE, u"CMainDlg", u"Open", u"old"), 1);
  int rc = -7;
  EXPECT_EQ(Save(1, FALSE, u"CMainDlg", u"", u"x", TRUE, &rc), 0);
  EXPECT_EQ(rc, 1);
  rc = -7;
  EXPECT_EQ(Save(1, FALSE, u"CMainDlg", nullptr, u"x", TRUE, &rc), 0);
  EXPECT_EQ(rc, 1);
  rc = -7;
  EXPECT_EQ(StrTableSaveDataToDb(nullptr, 1, 0, TRUE, 0, 0, nullptr, u"C", 0, 1, u"T", nullptr, nullptr, nullptr,
                                 nullptr, nullptr, FALSE, &rc),
            0);
  EXPECT_EQ(rc, 1);
  // ERROR_CODE was never made: the write fails with SQLite's result.
  rc = -7;
  EXPECT_EQ(Save(2, TRUE, u"net", u"Time-out", u"x", TRUE, &rc), 0);
  EXPECT_EQ(rc, SQLITE_ERROR);
  EXPECT_EQ(Rows("STRING_TABLE", "class_name"), "1|CMainDlg|Open|old");

  // An insert refused by the database (a trigger of the test) keeps the rows of the delete.
  ASSERT_EQ(GfxCreateErrorCodeTable(db_), 1);
  ASSERT_EQ(Save(2, FALSE, u"net", u"A", u"old"), 1);
  ASSERT_TRUE(Db(path_).Exec("CREATE TRIGGER refuse BEFORE INSERT ON ERROR_CODE WHEN NEW.title = 'B' "
                             "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  rc = -7;
  EXPECT_EQ(Save(2, FALSE, u"net", u"B", u"new", TRUE, &rc), 0);
  EXPECT_EQ(rc, SQLITE_CONSTRAINT);
  EXPECT_EQ(Rows("ERROR_CODE", "category"), "1|net|A|old");
}

TEST_F(StringTableDbTest, TextsSteerNoStatement) {
  const TCHAR* title = u"x'); DROP TABLE STRING_TABLE; --";
  ASSERT_EQ(Save(1, TRUE, u"C' OR '1'='1", title, u"k"), 1);
  ASSERT_EQ(Save(1, TRUE, u"C' OR '1'='1", title, u"k2"), 1);
  EXPECT_EQ(Rows("STRING_TABLE", "class_name"), "1|C' OR '1'='1|x'); DROP TABLE STRING_TABLE; --|k2");
}

TEST(StringTableDbExportTest, ExportedByName) {
  for (const char* name : {"StrTableOpenDB", "StrTableCloseDB", "GfxCreateErrorCodeTable", "StrTableSaveDataToDb"})
    EXPECT_NE(dlsym(RTLD_DEFAULT, name), nullptr) << name;
}

}  // namespace

// The table definition parser and the generator's outputs: the parsed fields,
// the file names, and the written files checked by the real tools (php -l,
// sqlite3, g++ -fsyntax-only).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "codegen_php.h"
#include "php_test_support.h"
#include "test_env.h"

namespace {

using korvath::testing::MakeTempDir;

// The name is the last word before the first '(' or '=', and the fields run from there to the last
// ')', which is why "int(11)" stays whole and "ENGINE=InnoDB" is dropped. In "t = (a, b)" the '='
// comes first, so the '(' remains in the fields. A missing ')' takes the rest of the text. A
// definition without a usable name or without fields is refused.
TEST(PhpDefinition, SplitsTableAndFields) {
  struct Case {
    const char* text;
    bool ok;
    const char* table;
    const char* fields;
  } cases[] = {
      {"member(idx int, user_name varchar(50), reg_date datetime)", true, "member",
       "idx int, user_name varchar(50), reg_date datetime"},
      {"CREATE TABLE `wx_member` (\n`idx` int(11),\n`title` varchar(20)\n) ENGINE=InnoDB", true, "wx_member",
       "\nidx int(11),\ntitle varchar(20)\n"},
      {"CREATE TABLE [dbo].[items] (a int)", true, "dbo.items", "a int"},
      {"t = (a, b)", true, "t", " (a, b"},
      {"(a, b)", false, "", ""},
      {"no parentheses", false, "", ""},
      {"table()", false, "table", ""},
      {"tab\tname(x)", true, "name", "x"},
      {"open(a, b", true, "open", "a, b"},
      {"bad\\'na;me\"(a)", true, "badname", "a"},  // only letters, digits, '_' and '.' stay
      {"이름(a)", false, "", ""},
  };
  for (const Case& c : cases) {
    std::string table, fields;
    EXPECT_EQ(PhpSplitTableDefinition(c.text, &table, &fields), c.ok) << c.text;
    // Table and fields are compared only for accepted definitions; a refused row checks the answer
    // alone.
    if (c.ok) {
      EXPECT_EQ(table, c.table) << c.text;
      EXPECT_EQ(fields, c.fields) << c.text;
    }
  }
}

// One kind of separator cuts the whole list, and the others stay inside the entries. In "a int;b
// varchar(20),c" the ';' wins, so ",c" belongs to the second entry and only the names a and b come
// out.
TEST(PhpDefinition, CutsEntriesAtTheFirstSeparatorKind) {
  struct Case {
    const char* fields;
    std::vector<std::string> names;
  } cases[] = {
      {"a;b;c", {"a", "b", "c"}},
      {"a,b,c", {"a", "b", "c"}},
      {"a, x\nb, y\nc", {"a", "b", "c"}},  // line feeds win over commas
      {"a int;b varchar(20),c", {"a", "b"}},
      {"a\tb", {"a", "b"}},
      {"single", {"single"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> names;
    for (const php_field_s& f : PhpParseFieldList(c.fields)) names.push_back(f.name);
    EXPECT_EQ(names, c.names) << c.fields;
  }
}

TEST(PhpDefinition, ReadsMarkersTypesAndFixedNames) {
  // Twenty entries go in and eighteen fields come out: the PRIMARY KEY line and the lone NULL give
  // none.
  const auto fields = PhpParseFieldList(
      "idx int\nuser_name varchar(50)\nreg_date datetime\n$>>title\n?%opt\n^is_on\n@pass\n+photo\n#secret\n"
      "price_cnt\nbirth_date\nco\nlongitude\nx:h\nmemo:b\nnote:q\nbig bigint\n  PRIMARY KEY (idx)\nNULL\n???\n");
  // The checks below index the list, so a wrong count has to end the test here.
  ASSERT_EQ(fields.size(), 18u);
  const php_field_s& idx = fields[0];
  EXPECT_EQ(idx.column, "idx");
  EXPECT_EQ(PhpKindOf(idx), PhpKind::Integer);
  const php_field_s& user = fields[1];
  // A field has two names: `column` for the database and `param` for the request, which is
  // shortened for some known names, as with title and longitude below.
  EXPECT_EQ(user.param, "uname");
  EXPECT_EQ(user.column, "user_name");
  EXPECT_EQ(user.size, 50);
  EXPECT_EQ(user.sqlType, "varchar(50)");
  EXPECT_EQ(PhpKindOf(user), PhpKind::Text);
  EXPECT_EQ(PhpKindOf(fields[2]), PhpKind::DateTime);
  const php_field_s& title = fields[3];
  // Markers add up from left to right: '$' makes the key, and ">>" sets both form and required.
  EXPECT_TRUE(title.key && title.form && title.required);
  EXPECT_EQ(title.param, "tit");
  EXPECT_TRUE(fields[4].clientSkip && fields[4].options);
  EXPECT_FALSE(fields[4].InClient());
  EXPECT_EQ(PhpKindOf(fields[5]), PhpKind::Check);
  EXPECT_EQ(PhpKindOf(fields[6]), PhpKind::Password);
  EXPECT_EQ(PhpKindOf(fields[7]), PhpKind::File);
  EXPECT_TRUE(fields[8].hidden);
  EXPECT_EQ(PhpKindOf(fields[9]), PhpKind::Integer);  // "_cnt"
  EXPECT_EQ(PhpKindOf(fields[10]), PhpKind::Date);    // "date"
  // "co" is a fixed name: its column becomes com_idx while the request name stays, and it is not
  // marked as having a request value of its own.
  EXPECT_EQ(fields[11].column, "com_idx");
  EXPECT_EQ(fields[11].param, "co");
  EXPECT_FALSE(fields[11].ownRequest);
  EXPECT_EQ(fields[12].param, "lng");
  EXPECT_EQ(PhpKindOf(fields[12]), PhpKind::Real);
  // A letter after a colon picks the kind outright: 'h' seconds, 'b' raw, 'q' quoted text.
  EXPECT_EQ(PhpKindOf(fields[13]), PhpKind::Seconds);
  EXPECT_EQ(PhpKindOf(fields[14]), PhpKind::Raw);
  EXPECT_EQ(PhpKindOf(fields[15]), PhpKind::QText);
  EXPECT_EQ(fields[16].colType, 'N');
  EXPECT_EQ(fields[17].column, "_20");  // an entry that gives no name
  // The report's type letters: markers first, then SQL types, else 'n'.
  EXPECT_EQ(fields[6].colType, 'p');
  EXPECT_EQ(fields[7].colType, 'B');
  EXPECT_EQ(fields[5].colType, 'x');
  EXPECT_EQ(fields[1].colType, 's');
  EXPECT_EQ(fields[2].colType, 'D');
  EXPECT_EQ(fields[9].colType, 'n');
}

// Letters are lowered, blanks and separators become '_', and other characters vanish. In "x');
// DROP" the quote and the parenthesis go while ';' and the blank give the two underscores. A name
// with no ASCII letters or digits comes out empty, so a caller has to expect that.
TEST(PhpDefinition, VariableNamesKeepOnlySafeCharacters) {
  EXPECT_EQ(PhpVarName("User Name"), "user_name");
  EXPECT_EQ(PhpVarName("a.b,c-d;e\tf"), "a_b_c_d_e_f");
  EXPECT_EQ(PhpVarName("x'); DROP TABLE t;--"), "x__drop_table_t___");
  EXPECT_EQ(PhpVarName("이름"), "");
}

// A trailing "_up" is taken off the file name before the new endings are added; without it the
// whole name is the stem. The folder is kept.
TEST(PhpOutputs, DerivesTheFileNames) {
  const php_output_names_s n = PhpOutputNames("/w/api/wx_member_up.php");
  EXPECT_EQ(n.list, "/w/api/wx_member_list.php");
  EXPECT_EQ(n.source, "/w/api/wx_member_db_init.cpp");
  EXPECT_EQ(n.header, "/w/api/wx_member_db_def.h");
  const php_output_names_s m = PhpOutputNames("/w/api/member.php");
  EXPECT_EQ(m.list, "/w/api/member_list.php");
  EXPECT_EQ(m.source, "/w/api/member_db_init.cpp");
  EXPECT_EQ(m.header, "/w/api/member_db_def.h");
  // The default name goes the other way: it drops a leading "wx_" in either case and a trailing
  // "_list", then lowers the rest and adds "_up.php".
  EXPECT_EQ(PhpDefaultUpdateName("wx_member_list"), "member_up.php");
  EXPECT_EQ(PhpDefaultUpdateName("WX_Goods"), "goods_up.php");
}

TEST(PhpOutputs, CreateTableAndColumnText) {
  const auto fields = PhpParseFieldList("$idx int\nco\ntitle varchar(30)\n^is_ok tinyint\n#memo text\nf6\n");
  // The '$' field ends up in the primary key clause, and f6, which names no type, gets
  // varchar(255). After five columns a backslash and a line feed follow, so that the text can
  // stand inside a C++ string literal over several lines.
  EXPECT_EQ(PhpMakeCreateTableSql("t", fields),
            "CREATE TABLE IF NOT EXISTS t (idx int, com_idx int, title varchar(30), is_ok tinyint, memo text,\\\n"
            "f6 varchar(255), primary key (idx))");
  // All lists keep the field order. The check field is 40 wide, the hidden one 0, and the rest 70.
  EXPECT_EQ(PhpMakeColumnDefText("t", fields),
            "ENG=t;\nFIELDS=idx;com_idx;title;is_ok;memo;f6;\nTYPES=n;n;s;x;s;n;\nWIDTHS=70;70;70;40;0;70;\n");
}

// The answer is the number of changes made. Command 1089 puts a CR before every line feed without
// looking for one already there, so "b\r\nc" becomes "b\r\r\nc". Commands 1090 and 1091 delete
// line feeds and backquotes.
TEST(PhpOutputs, TextTools) {
  struct Case {
    int command;
    std::u16string in, out;
    int count;
  } cases[] = {
      {1088, u"a,b", u"a,\r\nb", 1},
      {1089, u"a\nb\r\nc", u"a\r\nb\r\r\nc", 2},
      {1090, u"a\nb\n", u"ab", 2},
      {1091, u"`a` b", u"a b", 2},
      {1092, u"abc", u"abc", 0},
  };
  for (const Case& c : cases) {
    std::u16string text = c.in;
    EXPECT_EQ(PhpApplyTextTool(c.command, &text), c.count) << c.command;
    EXPECT_EQ(text, c.out) << c.command;
  }
  std::u16string two = u"a\r\n\r\n\r\nb";
  // Runs of line ends shrink to one. Only a lower bound is checked, because the count depends on
  // how many steps the shrinking takes.
  EXPECT_GE(PhpApplyTextTool(1092, &two), 1);
  EXPECT_EQ(two, u"a\r\nb");
}

// The definition every output test uses: all kinds, markers and fixed names.
const char* kFields =
    "$idx int\nco\ncate_idx int\n>>title varchar(50)\n>content text\nip_addr varchar(40)\nreg_date datetime\n"
    "mod_date datetime\n^is_valid tinyint\n@pwd_hash varchar(64)\n+photo varchar(200)\n%grade\nprice double\n"
    "work_time time\nbirth_date date\n?note varchar(20)\n";

// Write makes a fresh folder for each call, so variants cannot see each other's files. It returns
// the update script's path, from which the tests derive the other three names with PhpOutputNames.
class PhpWritten : public ::testing::Test {
 protected:
  static std::string Write(int login, int db, const std::string& name) {
    const std::string dir = MakeTempDir("php_gen");
    php_gen_options_s o;
    o.login = login;
    o.db = db;
    o.updateUrl = "http://127.0.0.1/api/" + name + "_up.php";
    o.listUrl = "http://127.0.0.1/api/" + name + "_list.php";
    // Only "title" has a label and other names answer "null"; the client source test looks for
    // this label with its width.
    o.label = [](const std::string& n) { return n == "title" ? std::string("제목") : std::string("null"); };
    const std::string path = dir + "/" + name + "_up.php";
    // The generator answers the number of fields, not of files; kFields defines sixteen. Adding a
    // field there means changing this number and the constructor call in the header test.
    EXPECT_EQ(PhpWriteGeneratedFiles(path, name, kFields, o), 16);
    return path;
  }
};

// `login` is a set of bits, as the last two checks show: 1 brings the session, 2 the password
// class, 3 both.
TEST_F(PhpWritten, EveryVariantPassesPhpLint) {
  struct Variant {
    int login, db;
  } variants[] = {{0, PHP_DB_MYSQL}, {1, PHP_DB_MYSQL}, {3, PHP_DB_MYSQL}, {1, PHP_DB_MSSQL}, {1, PHP_DB_POSTGRESQL}};
  for (const Variant& v : variants) {
    const php_output_names_s n = PhpOutputNames(Write(v.login, v.db, "wx_goods"));
    for (const std::string& script : {n.update, n.list}) {
      const std::string text = phptest::ReadFile(script);
      ASSERT_FALSE(text.empty()) << script;
      // PHP sends anything before "<?php" to the client as output, and session headers could then
      // no longer be set. The tag must therefore be the very first bytes, with no UTF-8 mark
      // before it.
      EXPECT_EQ(text.rfind("<?php\r\n", 0), 0u);
      EXPECT_EQ(text.find("\xEF\xBB\xBF"), std::string::npos);
      // A doubled CR would mean that line ends were converted twice.
      EXPECT_EQ(text.find("\r\r"), std::string::npos);
      // Counts the line feeds with no CR before them; together with the check above this leaves
      // only "\r\n" as a line end.
      size_t bare = 0;
      for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) ++bare;
      EXPECT_EQ(bare, 0u) << script;
      // "php -l" only parses the script, so neither a database nor a web server is needed.
      const phptest::RunResult r = phptest::Run({"php", "-l", script});
      EXPECT_EQ(r.code, 0) << "login " << v.login << " db " << v.db << "\n" << r.output;
    }
    const std::string up = phptest::ReadFile(n.update);
    EXPECT_EQ(up.find("class-phpass.php") != std::string::npos, (v.login & 2) != 0);
    EXPECT_EQ(up.find("session_start()") != std::string::npos, (v.login & 1) != 0);
  }
}

TEST_F(PhpWritten, SqliteRunsTheCreateTable) {
  const auto fields = PhpParseFieldList(kFields);
  const std::string dir = MakeTempDir("php_sqlite");
  // The statement as the C++ client's string literal holds it (",\\" line breaks spliced).
  std::string sql = PhpMakeCreateTableSql("wx_goods", fields);
  // A compiler removes a backslash followed by a line feed inside a literal; the loop does the
  // same, as sqlite3 would not accept the backslash. Each round searches again from the start
  // until no pair is left.
  for (size_t at; (at = sql.find("\\\n")) != std::string::npos;) sql.erase(at, 2);
  // Both statements run in one call on a new database file, so the listing shows the table that
  // was just created.
  const phptest::RunResult r = phptest::Run({"sqlite3", dir + "/t.db", sql + ";", "PRAGMA table_info(wx_goods);"});
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("|com_idx|"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("|varchar(50)|"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("0|idx|"), std::string::npos) << r.output;
  // "0|idx|" has six characters and "int" three, so the text from offset 9 holds the remaining
  // columns of the table listing: not-null 0, no default, and 1 for the primary key.
  EXPECT_EQ(r.output.substr(r.output.find("0|idx|") + 9, 6), "|0||1\n") << r.output;  // the primary key
}

TEST_F(PhpWritten, ClientHeaderCompilesAgainstTheFramework) {
  const php_output_names_s n = PhpOutputNames(Write(1, PHP_DB_MYSQL, "wx_goods"));
  const std::string header = phptest::ReadFile(n.header);
  EXPECT_NE(header.find("#define _CUSTOM_wx_goods_DATA__DEFINED_"), std::string::npos);
  EXPECT_NE(header.find("class Cwx_goods_Record : public CMyReportRecordBase"), std::string::npos);
  EXPECT_NE(header.find("wx_goods_COL_0 = 0"), std::string::npos);
  EXPECT_NE(header.find("wx_goods_COLS_MAX"), std::string::npos);
  EXPECT_NE(header.find("CString GetIpAddr()"), std::string::npos);
  EXPECT_NE(header.find("CString GetGradeText()"), std::string::npos);
  // The '?' marker on `note` leaves it out of the client's data, while `title` is there.
  EXPECT_EQ(header.find("TCHAR* note;"), std::string::npos);
  EXPECT_NE(header.find("TCHAR* title;"), std::string::npos);  // "?" keeps it out of the client
  const std::string source = phptest::ReadFile(n.source);
  EXPECT_NE(source.find("GfxInitReportCtrl4"), std::string::npos);
  EXPECT_NE(source.find(":#7;idx:?0;"), std::string::npos);
  EXPECT_NE(source.find("제목:70"), std::string::npos);
  EXPECT_NE(source.find("int CXXX::AddNewTestData(sqlite3 *db, int dataCnt)"), std::string::npos);

  const std::string dir = MakeTempDir("php_cxx");
  // Fifteen constructor arguments follow the order of kFields; the sixteenth field, `note`, has
  // none. The call fails to compile as soon as the order or a type in the generated class changes.
  phptest::WriteFile(dir + "/use.cpp", "#include \"" + n.header +
                                           "\"\nint UseIt() { wx_goods_data_t d = {}; Free_wx_goods_Data(&d, FALSE);\n"
                                           "  Cwx_goods_Record r(1, 2, 3, u\"t\", u\"c\", u\"ip\", nullptr, nullptr, 1,\n"
                                           "    u\"p\", u\"f\", 2, 1.5, nullptr, nullptr);\n"
                                           "  return r.GetIdx() + wx_goods_COLS_MAX; }\n");
  // "-fsyntax-only" checks the header without writing an object file, and "-Werror" turns any
  // warning in the generated code into a failure.
  std::vector<std::string> args = {"g++", "-std=c++20", "-fsyntax-only", "-Wall", "-Werror"};
  const std::string includes = phptest::ReadFile(KV_BRENNIC_INCLUDES_FILE);
  ASSERT_FALSE(includes.empty());
  // The list holds one include folder per line. Blank lines are skipped, and a last line without a
  // line feed still counts.
  for (size_t at = 0; at < includes.size();) {
    const size_t end = includes.find('\n', at);
    const std::string inc = includes.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (!inc.empty()) args.push_back("-I" + inc);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  args.push_back(dir + "/use.cpp");
  const phptest::RunResult r = phptest::Run(args);
  EXPECT_EQ(r.code, 0) << r.output;
}

// Without fields the answer is 0, yet the header is still written, and the empty table name
// becomes TABLE_NAME in its type names.
TEST(PhpWrittenEmpty, NoFieldsLeavesThePhpFilesEmpty) {
  const std::string dir = MakeTempDir("php_empty");
  php_gen_options_s o;
  EXPECT_EQ(PhpWriteGeneratedFiles(dir + "/x_up.php", "", "", o), 0);
  const php_output_names_s n = PhpOutputNames(dir + "/x_up.php");
  EXPECT_TRUE(phptest::ReadFile(n.update).empty());
  EXPECT_TRUE(phptest::ReadFile(n.list).empty());
  EXPECT_NE(phptest::ReadFile(n.header).find("TABLE_NAME_data_t"), std::string::npos);
}

TEST(PhpWrittenEmpty, AFileThatCannotBeWrittenIsSkipped) {
  const std::string dir = MakeTempDir("php_skip");
  // A folder under the script's name makes that one output fail, while the three others must still
  // be written.
  std::filesystem::create_directories(dir + "/x_list.php");  // the list script's name taken by a folder
  php_gen_options_s o;
  // The 2 stands for the fields "a" and "b"; the number of files written is three.
  EXPECT_EQ(PhpWriteGeneratedFiles(dir + "/x_up.php", "x", "a int;b", o), 2);
  EXPECT_FALSE(phptest::ReadFile(dir + "/x_up.php").empty());
  EXPECT_FALSE(phptest::ReadFile(dir + "/x_db_def.h").empty());
  EXPECT_FALSE(phptest::ReadFile(dir + "/x_db_init.cpp").empty());
  EXPECT_TRUE(std::filesystem::is_directory(dir + "/x_list.php"));
  // The failed output must not leave its temporary file behind.
  EXPECT_FALSE(std::filesystem::exists(dir + "/x_list.php.tmp~"));
}

// When no output could be written at all the run is no success: it answers 0.
TEST(PhpWrittenEmpty, NothingWrittenAnswersZero) {
  const std::string dir = MakeTempDir("php_none");
  php_gen_options_s o;
  // The target folder does not exist, so every output fails and the field count of 2 is not
  // answered. The generator must not create the folder either.
  EXPECT_EQ(PhpWriteGeneratedFiles(dir + "/no-such-folder/x_up.php", "x", "a int;b", o), 0);
  EXPECT_FALSE(std::filesystem::exists(dir + "/no-such-folder"));
}

}  // namespace

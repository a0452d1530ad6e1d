// The SQL script splitter on real scripts: the files it writes beside the
// script, compared byte for byte, its failure paths and the editor's commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "editor_fixture.h"
#include "message_boxes.h"
#include "platform/base/codepage.h"
#include "platform/ui/msgbox.h"
#include "sql_script_split.h"
#include "test_env.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::MakeTempDir;
using korvath::testing::ReadFile;
using korvath::testing::WriteFile;

const std::string kMark = "\xEF\xBB\xBF";

std::u16string Wide(const std::string& s) { return platform::Utf8ToWide(s); }

// Every file of `dir` but `except`, by name.
std::map<std::string, std::string> FilesOf(const std::string& dir, const std::string& except) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name != except && e.is_regular_file()) files[name] = ReadFile(e.path().string());
  }
  return files;
}

struct SplitCase {
  const char* name;
  std::string script;
  int utf8;
  std::map<std::string, std::string> expected;  // file name -> bytes
};

const std::string kFourInserts =
    "-- dump\nCREATE TABLE A (x int);\nINSERT INTO A VALUES (1);\nINSERT INTO A VALUES (2);\nCREATE TABLE B (y int);\n";
const std::string kInsertB = "INSERT INTO B VALUES (3);\n";
const std::string kInsertC = "INSERT INTO C VALUES (4);\n";
const std::string kOrders = "INSERT INTO ORDERS VALUES (1);\ninsert into x VALUES (9);\nINSERT INTO orders VALUES (2);\n";
const std::string kItems = "insert into items VALUES (3);\n";
const std::string kKoreanUtf8 = "INSERT INTO t VALUES ('\xED\x95\x9C\xEA\xB8\x80');\n";
const std::string kKoreanCp949 = "INSERT INTO t VALUES ('\xC7\xD1\xB1\xDB');\n";
const std::string kLongName(120, 'n');

SplitCase Utf8ReadAsAnsi() {
  const std::u16string decoded = platform::AnsiToWide(kKoreanUtf8);
  return {"utf8_read_as_ansi", kKoreanUtf8, 0,
          {{"dump_t_0_1_" + std::to_string(decoded.size()) + ".sql", kMark + platform::WideToUtf8(decoded)}}};
}

std::vector<SplitCase> Cases() {
  return {
      // The A file holds everything before the first insert into B, B's CREATE TABLE included.
      {"tables_a_a_b_c",
       kFourInserts + kInsertB + kInsertC,
       1,
       {{"dump_A_0_1_108.sql", kMark + kFourInserts},
        {"dump_B_0_2_26.sql", kMark + kInsertB},
        {"dump_C_0_3_26.sql", kMark + kInsertC}}},
      // ORDERS and orders are one table; a lower-case keyword counts only after the last upper-case one.
      {"case_ignored_and_lower_keyword_last",
       kOrders + kItems,
       1,
       {{"dump_ORDERS_0_1_88.sql", kMark + kOrders}, {"dump_items_0_2_30.sql", kMark + kItems}}},
      // Behind the mark the script is UTF-8 whatever the choice; the mark is not part of the piece.
      {"mark_read_as_utf8", kMark + kKoreanUtf8, 0, {{"dump_t_1_1_29.sql", kMark + kKoreanUtf8}}},
      {"ansi_script", kKoreanCp949, 0, {{"dump_t_0_1_29.sql", kMark + kKoreanUtf8}}},
      {"utf8_script", kKoreanUtf8, 1, {{"dump_t_0_1_29.sql", kMark + kKoreanUtf8}}},
      Utf8ReadAsAnsi(),
      // Back quotes stay, double quotes become "_".
      {"quoted_names",
       "INSERT INTO `t1` VALUES (1);\nINSERT INTO \"t2\" VALUES (2);\n",
       1,
       {{"dump_`t1`_0_1_29.sql", kMark + "INSERT INTO `t1` VALUES (1);\n"},
        {"dump__t2__0_2_29.sql", kMark + "INSERT INTO \"t2\" VALUES (2);\n"}}},
      {"no_insert", "CREATE TABLE a (x int);\n", 1, {}},
      // A name running to the end of the text is passed over.
      {"name_without_white_space_after",
       "INSERT INTO a VALUES (1);\nINSERT INTO b",
       1,
       {{"dump_a_0_1_39.sql", kMark + "INSERT INTO a VALUES (1);\nINSERT INTO b"}}},
      // Leading blanks and tabs are skipped; a separator in the name cannot move the file.
      {"separator_in_name",
       "INSERT INTO \t ../x VALUES (1);\n",
       1,
       {{"dump_.._x_0_1_31.sql", kMark + "INSERT INTO \t ../x VALUES (1);\n"}}},
      {"long_name_cut",
       "INSERT INTO " + kLongName + " VALUES (1);\n",
       1,
       {{"dump_" + std::string(SQL_SPLIT_MAX_TABLE_NAME, 'n') + "_0_1_145.sql",
         kMark + "INSERT INTO " + kLongName + " VALUES (1);\n"}}},
      // In CP949 0x81 'I' is one character, so no keyword starts there; as UTF-8 0x81 is malformed.
      {"keyword_inside_double_byte_character", "\x81INSERT INTO x y;\n", 0, {}},
      // 0xDD 0x81 is no character: 0xDD is replaced alone and 0x81 'I' is again one character.
      {"keyword_after_invalid_pair", "\xDD\x81INSERT INTO x y;\n", 0, {}},
      {"keyword_after_valid_pair",
       "\xC7\xD1INSERT INTO x y;\n",
       0,
       {{"dump_x_0_1_18.sql", kMark + "\xED\x95\x9CINSERT INTO x y;\n"}}},
      {"malformed_utf8_replaced",
       "\x81INSERT INTO x y;\n",
       1,
       {{"dump_x_0_1_18.sql", kMark + "\xEF\xBF\xBDINSERT INTO x y;\n"}}},
  };
}

// The ANSI cases are written in CP949, the system's Korean code page.
class SqlScriptSplitTest : public ::testing::TestWithParam<SplitCase> {
 protected:
  void SetUp() override { platform::SetAnsiCodeSetForTesting("CP949"); }
  void TearDown() override { platform::SetAnsiCodeSetForTesting(""); }
};

TEST_P(SqlScriptSplitTest, WritesPiecesBytewise) {
  const SplitCase& c = GetParam();
  const std::string dir = MakeTempDir(std::string("sqlsplit_") + c.name);
  const std::string script = WriteFile(dir + "/dump.sql", c.script);
  const int written = SplitSqlScriptFile(Wide(script).c_str(), c.utf8);
  EXPECT_EQ(written, static_cast<int>(c.expected.size()));
  EXPECT_EQ(FilesOf(dir, "dump.sql"), c.expected);
  EXPECT_EQ(ReadFile(script), c.script);  // the script itself is left alone
}

INSTANTIATE_TEST_SUITE_P(Scripts, SqlScriptSplitTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SqlScriptSplit, SkipsPieceWhoseFileCannotBeMadeAndGoesOn) {
  const std::string dir = MakeTempDir("sqlsplit_blocked");
  const std::string script = WriteFile(dir + "/dump.sql", kFourInserts + kInsertB + kInsertC);
  fs::create_directory(dir + "/dump_B_0_2_26.sql");  // a folder where B's file belongs
  EXPECT_EQ(SplitSqlScriptFile(Wide(script).c_str(), 1), 2);
  const auto files = FilesOf(dir, "dump.sql");
  EXPECT_EQ(files, (std::map<std::string, std::string>{{"dump_A_0_1_108.sql", kMark + kFourInserts},
                                                        {"dump_C_0_3_26.sql", kMark + kInsertC}}));
  EXPECT_TRUE(fs::is_directory(dir + "/dump_B_0_2_26.sql"));
}

TEST(SqlScriptSplit, EmptyOrMissingScriptWritesNothing) {
  const std::string dir = MakeTempDir("sqlsplit_empty");
  WriteFile(dir + "/empty.sql", "");
  EXPECT_EQ(SplitSqlScriptFile(Wide(dir + "/empty.sql").c_str(), 1), 0);
  EXPECT_EQ(SplitSqlScriptFile(Wide(dir + "/missing.sql").c_str(), 1), 0);
  EXPECT_TRUE(FilesOf(dir, "empty.sql").empty());
}

// Pieces cover the text in order across the slices the writer decodes in: a
// script of several MiB with multi-byte characters on the slice edges.
TEST(SqlScriptSplit, LargePiecesDecodeAcrossSlices) {
  std::string rows;
  while (rows.size() < (3u << 20)) rows += "INSERT INTO big VALUES ('\xED\x95\x9C\xEA\xB8\x80\xF0\x9F\x98\x80');\n";
  const std::string script = rows + "INSERT INTO small VALUES (1);\n";
  const auto pieces = FindSqlScriptPieces(script.data(), script.size(), true);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].begin, 0u);
  EXPECT_EQ(pieces[0].end, rows.size());
  EXPECT_EQ(pieces[1].end, script.size());
  EXPECT_EQ(SqlScriptPieceLength(script.data(), 0, rows.size(), true), platform::Utf8ToWide(rows).size());

  const std::string dir = MakeTempDir("sqlsplit_large");
  const std::string path = WriteFile(dir + "/big.sql", script);
  EXPECT_EQ(SplitSqlScriptFile(Wide(path).c_str(), 1), 2);
  const std::string name = "big_big_0_1_" + std::to_string(platform::Utf8ToWide(rows).size()) + ".sql";
  EXPECT_EQ(ReadFile(dir + "/" + name), kMark + rows);
}

// The editor's commands 1086 (UTF-8) and 1087 (ANSI): the file picker, the question and the split on Yes only.
class SqlSplitCommandTest : public korvath::testing::EditorDialogTest<> {};

TEST_F(SqlSplitCommandTest, PicksAsksAndSplits) {
  ASSERT_NO_FATAL_FAILURE(MakeEditorDialog("sqlsplit_cmd"));
  platform::SetAnsiCodeSetForTesting("CP949");
  const std::string script = WriteFile(dir_ + "/sql/dump.sql", kKoreanCp949);
  std::vector<platform::ui::FileDialogRequest> picks;
  platform::ui::SetFileDialogTestHook(
      [&](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& chosen) {
        picks.push_back(r);
        chosen.push_back(Wide(script));
        return true;
      });
  korvath::testing::MessageBoxes boxes;
  std::u16string shownPath = Wide(script);  // the picker hands out the system's form
  std::replace(shownPath.begin(), shownPath.end(), u'/', u'\\');
  const std::u16string question =
      u"선택한 SQL 파일을 테이블 별 파일로 분리할까요?\n\n파일 : " + shownPath +
      u"\n-----[MySQL은 미리 아래 텍스트 변경 권장]-----\n1. \\\\n-->\\n (확장으로 변경)\n"
      u"2. \\\\r-->\\r (확장으로 변경)\n3. \\\\t-->\\t (확장으로 변경)\n4. \\\" -> \"  (이중 따옴표 변경)\n"
      u"5. \\' -> '' (단일 따옴표 1개를 2개로)\n6. '0000-00-00' -> NULL\n7. '0000-00-00 00:00:00' -> NULL\n"
      u"8. ` -> 공백\n9. UNLOCK TABLES -> -- UNLOCK TABLES\n10. LOCK TABLES -> -- LOCK TABLES\n\n"
      u"------------------------------------------------\n\n\nSQL파일을 분리할까요?";

  boxes.answer = IDNO;
  ASSERT_TRUE(dlg_->RouteCommand(1087));
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_TRUE(picks[0].open);
  EXPECT_EQ(picks[0].initialName, u".sql");
  ASSERT_EQ(picks[0].filters.size(), 2u);
  EXPECT_EQ(picks[0].filters[0].second, u"*.sql");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption, u"QUESTION");
  EXPECT_EQ(boxes.shown[0].type & 0xF, static_cast<UINT>(MB_YESNO));
  EXPECT_EQ(boxes.shown[0].text, question);
  EXPECT_TRUE(FilesOf(dir_ + "/sql", "dump.sql").empty());

  boxes.answer = IDYES;
  ASSERT_TRUE(dlg_->RouteCommand(1087));  // ANSI: the CP949 script becomes UTF-8
  EXPECT_EQ(FilesOf(dir_ + "/sql", "dump.sql"),
            (std::map<std::string, std::string>{{"dump_t_0_1_29.sql", kMark + kKoreanUtf8}}));

  fs::remove(dir_ + "/sql/dump_t_0_1_29.sql");
  ASSERT_TRUE(dlg_->RouteCommand(1086));  // UTF-8: the same bytes are malformed and replaced
  const auto files = FilesOf(dir_ + "/sql", "dump.sql");
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files.begin()->second, kMark + platform::WideToUtf8(platform::Utf8ToWide(kKoreanCp949)));
  EXPECT_EQ(boxes.shown.size(), 3u);
  platform::ui::SetFileDialogTestHook(nullptr);
  platform::SetAnsiCodeSetForTesting("");
}

}  // namespace

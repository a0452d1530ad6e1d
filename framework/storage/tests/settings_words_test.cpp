/*
 * Tests two look-ups in the settings database: a word's text in a chosen language, and the
 * per-child titles and column data of a menu entry. Each test works on a private database copy
 * with a few rows of its own. The word look-up can also add a missing word or fill in an
 * untranslated one when its write flag is set. The menu look-up by child goes through the word
 * table for its constraint items, which is why the menu fixture builds on the word fixture.
 * Returned texts are heap memory, and small helpers copy and free them in one step.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "settings_test_db.h"
#include "settings_words.h"
#include "shared_records.h"

namespace {

// Takes a heap text: its value, "<null>" for null.
std::u16string Take(TCHAR* t) {
  // Copies before the free, so the result stays valid. A pointer passed here must not be used
  // again.
  std::u16string s = t ? std::u16string(t) : u"<null>";
  free(t);
  return s;
}

// Three words with different gaps: 10 has every translation, 11 has a reference id, a Korean text
// equal to the English one and NULL for the rest, and 12 has an empty code, so it is found by
// title only.
class WordsTest : public settings_test::StagedDatabaseTest {
 protected:
  void SetUp() override {
    // OpenCopy can fail inside the helper, which alone would not stop SetUp. The wrapper does,
    // before db_ is used.
    ASSERT_NO_FATAL_FAILURE(OpenCopy("settings-words"));
    ASSERT_TRUE(db_->Exec(
        "INSERT INTO WORD_CODE (word_idx, project_idx, code, title, title_eng, title_kor, title_chn, title_jpn, "
        "  title_vtn, title_tai, title_my, title_esp, ref_id) VALUES "
        "(10, 2, 'W_SAVE', 'Save', 'Save', '저장', '保存', '保存する', 'Luu', 'Bantuek', 'Simpan', 'Guardar', 0),"
        "(11, 5, 'W_OPEN', 'Open', 'Open', 'Open', NULL, NULL, NULL, NULL, NULL, NULL, 77),"
        "(12, 2, '', 'Close', 'Close', '닫기', NULL, NULL, NULL, NULL, NULL, NULL, 0);"));
  }
};

TEST_F(WordsTest, LooksUpByKeyInTheLanguage) {
  // One call per row: code, title, reference id, language id, project id, then the expected text.
  // A project of 0 leaves the search open to all projects.
  struct Case {
    const char16_t* code;
    const char16_t* title;
    int refId, language, project;
    const char16_t* expected;
  } cases[] = {
      {u"W_SAVE", nullptr, 0, 2, 0, u"저장"},       {u"W_SAVE", nullptr, 0, 3, 0, u"保存"},
      {u"W_SAVE", nullptr, 0, 4, 0, u"保存する"},   {u"W_SAVE", nullptr, 0, 5, 0, u"Luu"},
      {u"W_SAVE", nullptr, 0, 6, 0, u"Bantuek"},    {u"W_SAVE", nullptr, 0, 7, 0, u"Simpan"},
      {u"W_SAVE", nullptr, 0, 1, 0, u"Save"},       {u"W_SAVE", nullptr, 0, 9, 0, u"Save"},  // other ids: English
      {nullptr, nullptr, 77, 1, 0, u"Open"},        {u"nope", nullptr, 77, 1, 0, u"Open"},   // the reference id first
      {nullptr, u"  Save\t", 0, 2, 0, u"저장"},     // by title, trimmed
      {u"W_SAVE", nullptr, 0, 2, 5, u"<null>"},     // not in project 5, no title to retry with
      {u"W_OPEN", nullptr, 0, 3, 5, u"<null>"},     // found, but the column is NULL
      {u"CLOSE_KEY", u"Close", 0, 2, 0, u"닫기"},   // code unknown: the title retry
      {u"CLOSE_KEY", u"Close", 0, 2, 5, u"닫기"},   // ... and without the project
      {nullptr, nullptr, 0, 2, 0, u"<null>"},       {u"", u"  ", 0, 2, 0, u"<null>"},
  };
  // The write flag is FALSE throughout, so a miss has to come back as null and leave the table
  // alone.
  for (const Case& c : cases) {
    EXPECT_EQ(Take(GfxVexaGetTextByLangId(db(), 1, 0, c.code, c.title, nullptr, c.refId, c.language, FALSE, c.project,
                                          nullptr)),
              c.expected)
        << (c.code ? std::string(c.code, c.code + std::char_traits<char16_t>::length(c.code)) : "-") << " "
        << c.language << " " << c.project;
  }
  // A null database gives null even with the write flag set.
  EXPECT_EQ(GfxVexaGetTextByLangId(nullptr, 1, 0, u"W_SAVE", nullptr, nullptr, 0, 2, TRUE, 0, nullptr), nullptr);
  // The three fixture rows and no more: none of the look-ups above added a word.
  EXPECT_EQ(db_->Int("SELECT COUNT(*) FROM WORD_CODE"), 3);
}

// Takes the text of a record's slot and empties the slot.
std::u16string TakeSlot(TCHAR*& slot) { return Take(std::exchange(slot, nullptr)); }

TEST_F(WordsTest, RecordTakesTheTextsThatAreNotNull) {
  multilingual_values_s values{};
  // Allocated with calloc because Take frees the slot, and zero-filled so that the single x is
  // terminated.
  values.title_chn = static_cast<TCHAR*>(calloc(4, sizeof(TCHAR)));
  values.title_chn[0] = u'x';
  // With a record given, the texts go into its slots and the return value is null even though the
  // word was found.
  EXPECT_EQ(GfxVexaGetTextByLangId(db(), 1, 0, nullptr, nullptr, nullptr, 77, 2, FALSE, 0, &values), nullptr);
  EXPECT_EQ(TakeSlot(values.title), u"Open");
  EXPECT_EQ(TakeSlot(values.title_eng), u"Open");
  EXPECT_EQ(TakeSlot(values.title_kor), u"Open");
  EXPECT_EQ(TakeSlot(values.title_chn), u"x");  // NULL in the row: kept
  // A column that is NULL in the row leaves its slot as it was, here null from the start.
  EXPECT_EQ(values.title_esp, nullptr);
  EXPECT_EQ(values.title_my, nullptr);
  // The filled slots were emptied above, so the second call starts without texts that it would
  // have to release.
  GfxVexaGetTextByLangId(db(), 1, 0, u"W_SAVE", nullptr, nullptr, 0, 1, FALSE, 0, &values);
  const char16_t* expected[9] = {u"Save", u"Save", u"저장", u"保存", u"保存する", u"Luu", u"Bantuek", u"Simpan",
                                 u"Guardar"};
  // The slots stand in the same order as the expected texts; the loop pairs them by index.
  TCHAR** slots[9] = {&values.title,     &values.title_eng, &values.title_kor, &values.title_chn, &values.title_jpn,
                      &values.title_vtn, &values.title_tai, &values.title_my,  &values.title_esp};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(TakeSlot(*slots[i]), expected[i]) << i;
}

TEST_F(WordsTest, MissingWordIsAddedOnceWithEveryColumn) {
  // In Korean the language text becomes the word's title, and the title argument is trimmed from "
  // Print " to "Print" for the other languages.
  EXPECT_EQ(Take(GfxVexaGetTextByLangId(db(), 4, 3, u"W_NEW", u" Print ", u"인쇄", 0, 2, TRUE, 0, nullptr)), u"인쇄");
  // Id 13 follows the highest existing one, 12, and a project of 0 is stored as 2. The arguments 4
  // and 3 land in com_idx and group_idx. In SQL one NULL operand makes the whole concatenation
  // NULL, so a match also proves that each listed column was filled.
  EXPECT_EQ(db_->Text("SELECT word_idx || '|' || project_idx || '|' || com_idx || '|' || branch_idx || '|' || "
                      "cate_idx || '|' || group_idx || '|' || type_idx || '|' || num || '|' || code || '|' || "
                      "def_name || '|' || title || '|' || description || '|' || is_valid || is_public || "
                      "review_status || flag || '|' || title_kor || '|' || title_jpn || title_chn || title_eng || "
                      "title_esp || title_vtn || title_tai || '|' || title_my || '|' || title_ind || '|' || "
                      "writer_idx || '|' || writer_name || '|' || importance || '|' || ref_id FROM WORD_CODE "
                      "WHERE code = 'W_NEW'"),
            "13|2|4|0|1|3|1|1|W_NEW||인쇄||1100|인쇄|PrintPrintPrintPrintPrintPrint|인쇄|Print|1||1|0");
  // The second call finds it.
  EXPECT_EQ(Take(GfxVexaGetTextByLangId(db(), 4, 3, u"W_NEW", u"Print", u"인쇄", 0, 2, TRUE, 0, nullptr)), u"인쇄");
  EXPECT_EQ(db_->Int("SELECT COUNT(*) FROM WORD_CODE WHERE code = 'W_NEW'"), 1);

  // English, a project of its own: the title everywhere but title_kor and title_my.
  EXPECT_EQ(Take(GfxVexaGetTextByLangId(db(), 4, 3, u"W_EXIT", u"Exit", u"끝", 0, 1, TRUE, 9, nullptr)), u"Exit");
  // Project 9 is stored as given. The returned title is the English one, while title_kor and
  // title_my take the language text.
  EXPECT_EQ(db_->Text("SELECT project_idx || title || title_kor || title_eng || title_my FROM WORD_CODE "
                      "WHERE code = 'W_EXIT'"),
            "9Exit끝Exit끝");
  // No title: nothing is written.
  EXPECT_EQ(GfxVexaGetTextByLangId(db(), 4, 3, u"W_NONE", nullptr, nullptr, 0, 2, TRUE, 0, nullptr), nullptr);
  // Three fixture rows plus the two words added above; the call without a title added nothing.
  EXPECT_EQ(db_->Int("SELECT COUNT(*) FROM WORD_CODE"), 5);
}

TEST_F(WordsTest, UntranslatedWordTakesTheLanguageText) {
  // W_OPEN's Korean text equals its English one: the Korean text given fills it in.
  EXPECT_EQ(Take(GfxVexaGetTextByLangId(db(), 1, 0, u"W_OPEN", u"Open", u"열기", 0, 2, TRUE, 0, nullptr)), u"열기");
  EXPECT_EQ(db_->Text("SELECT title_kor FROM WORD_CODE WHERE word_idx = 11"), "열기");
  // Now translated: found as it is, the argument is not written again.
  EXPECT_EQ(Take(GfxVexaGetTextByLangId(db(), 1, 0, u"W_OPEN", u"Open", u"다른", 0, 2, TRUE, 0, nullptr)), u"열기");
  // Without the write flag nothing is filled in.
  ASSERT_TRUE(db_->Exec("UPDATE WORD_CODE SET title_kor = 'Open' WHERE word_idx = 11"));
  // The row is untranslated again, but with FALSE the stored text is returned as it is.
  EXPECT_EQ(Take(GfxVexaGetTextByLangId(db(), 1, 0, u"W_OPEN", u"Open", u"열기", 0, 2, FALSE, 0, nullptr)), u"Open");
  // The title equal to the language text: nothing to fill in.
  EXPECT_EQ(Take(GfxVexaGetTextByLangId(db(), 1, 0, u"W_OPEN", u"Open", u"Open", 0, 2, TRUE, 0, nullptr)), u"Open");
  EXPECT_EQ(db_->Text("SELECT title_kor FROM WORD_CODE WHERE word_idx = 11"), "Open");
}

TEST_F(WordsTest, ValuesAreBoundAndCachedStatementsLetTheConnectionClose) {
  const char16_t* hostile = u"x'; DROP TABLE WORD_CODE; --";
  // Quotes and semicolons must reach the table as plain data: the text comes back unchanged, and
  // the count of 4 shows that the table still exists with one row more.
  EXPECT_EQ(Take(GfxVexaGetTextByLangId(db(), 1, 0, hostile, hostile, nullptr, 0, 2, TRUE, 0, nullptr)), hostile);
  EXPECT_EQ(db_->Int("SELECT COUNT(*) FROM WORD_CODE"), 4);
  // A connection of its own: sqlite3_close (not _v2) succeeds after look-ups.
  sqlite3* own = nullptr;
  // sqlite3_close refuses with SQLITE_BUSY while a prepared statement is still open, whereas the
  // fixture's handle uses sqlite3_close_v2, which would hide that. Hence the separate connection.
  ASSERT_EQ(sqlite3_open_v2(path_.c_str(), &own, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  // Repeats the same look-up so that a statement kept from the first round is used again before
  // the close.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Take(GfxVexaGetTextByLangId(own, 1, 0, u"W_SAVE", nullptr, nullptr, 0, 2, FALSE, 0, nullptr)), u"저장");
  EXPECT_EQ(sqlite3_close(own), SQLITE_OK);
  // A database without the word table.
  sqlite3* empty = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &empty), SQLITE_OK);
  // Even with the write flag set, a missing table gives null and leaves nothing open that would
  // block the close below.
  EXPECT_EQ(GfxVexaGetTextByLangId(empty, 1, 0, u"W_SAVE", u"Save", nullptr, 0, 2, TRUE, 0, nullptr), nullptr);
  EXPECT_EQ(sqlite3_close(empty), SQLITE_OK);
}

// ---- menu entries

class MenuViewTest : public WordsTest {
 protected:
  void SetUp() override {
    // Comes first because it opens the database, and because the constraint item @W_SAVE needs the
    // word rows.
    WordsTest::SetUp();
    // In the multi-line columns each line belongs to one child, and within a line ';' separates
    // the parts. Constraint items are separated by tabs. Row 3 has the same code and a lower index
    // but is invalid, so its stale title must not turn up.
    ASSERT_TRUE(db_->Exec(
        "INSERT INTO APP_MENU_INFO (menu_idx, menu_code, res_version, is_valid, child_cnt, child_col_cnt, child_cols, "
        "  col_types, col_fields, col_constraints, tab_titles, col_flags, menu_title, context_menu, "
        "  child_titles_kor, child_titles_eng, child_titles_jpn, child_titles_chn, child_titles_vtn, child_titles_tai, "
        "  child_titles_my) VALUES "
        "(7, 'shop.items', 12, 1, 2, 4, '30;60\n50;50\n', 'c;e\n;\n', 'no;state\nname;value\n', "
        "  'STATE=1:new;2:done\t@W_SAVE\tplain\n\n', 'Items\nOrders\n', 'f1\nf2\n', '품목\n주문\n', 'menu;a', "
        "  'k1;번호\nk2; 이름\n', 'old', 'j1;番号\n', 'c1;编号\n', 'v1;So\n', 't1;Lek\n', 'm1;Nombor\n'),"
        "(3, 'shop.items', 0, 0, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'stale', NULL, NULL, "
        "  NULL, NULL, NULL);"
        // A sub-menu's own child titles come first where they are filled.
        "INSERT INTO APP_MENU_SUB (sub_menu_idx, menu_idx, app_idx, child_titles_eng) VALUES "
        "(1, 7, 1, 'e1;No\ne2;Name\n');"));
  }
};

TEST_F(MenuViewTest, AllTextsOfTheValidRow) {
  TCHAR code[VEXA_MENU_CODE_LEN] = {};
  DWORD version = 0;
  int children = 0, columns = 0;
  TCHAR* t[23];
  for (TCHAR*& p : t) p = reinterpret_cast<TCHAR*>(1);  // every out is set, to a text or null
  EXPECT_EQ(GfxVexaGetChildTitlesAll(db(), 0, 0, 7, code, &version, &children, &columns, &t[0], &t[1], &t[2], &t[3],
                                     &t[4], &t[5], &t[6], &t[7], &t[8], &t[9], &t[10], &t[11], &t[12], &t[13], &t[14],
                                     &t[15]),
            7);
  EXPECT_EQ(std::u16string(code), u"shop.items");  // the empty buffer takes the code
  EXPECT_EQ(version, 12u);
  EXPECT_EQ(children, 2);
  EXPECT_EQ(columns, 4);
  // Listed in the order of the text outs, so the loop below can compare and free them by index.
  const char16_t* expected[16] = {u"Items\nOrders\n", u"<null>", u"menu;a", u"30;60\n50;50\n", u"f1\nf2\n",
                                  u"품목\n주문\n", u"c;e\n;\n", u"no;state\nname;value\n",
                                  u"STATE=1:new;2:done\t@W_SAVE\tplain\n\n",
                                  u"k1;번호\nk2; 이름\n",  // the "2" column is NULL: the plain one
                                  u"e1;No\ne2;Name\n",    // the "2" column wins
                                  u"j1;番号\n", u"c1;编号\n", u"v1;So\n", u"t1;Lek\n", u"m1;Nombor\n"};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(Take(t[i]), expected[i]) << i;

  // By code: the valid row first; a given code is not overwritten.
  TCHAR byCode[VEXA_MENU_CODE_LEN] = u"shop.items";
  TCHAR* eng = nullptr;
  // Index 0 makes the code decide. Both rows match it, and the valid row 7 has to win over row 3.
  EXPECT_EQ(GfxVexaGetChildTitlesAll(db(), 0, 0, 0, byCode, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &eng, nullptr,
                                     nullptr, nullptr, nullptr, nullptr),
            7);
  EXPECT_EQ(Take(eng), u"e1;No\ne2;Name\n");
  TCHAR none[VEXA_MENU_CODE_LEN] = u"none";
  // The pointer still holds the address freed above. The null check after the call shows that an
  // out is reset even when no row is found.
  EXPECT_EQ(GfxVexaGetChildTitlesAll(db(), 0, 0, 0, none, &version, nullptr, nullptr, &eng, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(eng, nullptr);
  TCHAR empty[VEXA_MENU_CODE_LEN] = {};
  // Neither an index nor a code: nothing to search for, so the result is 0.
  EXPECT_EQ(GfxVexaGetChildTitlesAll(db(), 0, 0, 0, empty, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(GfxVexaGetChildTitlesAll(nullptr, 0, 0, 7, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr),
            0);
}

// The outs of one child look-up as plain strings, with null texts shown as <null>, so a test can
// compare them without freeing anything.
struct ChildOuts {
  int result = 0;
  std::u16string tab, key, menu, spec, flags, kor, types, fields, constraints, title;
};

// Reads one child of the shop.items entry. The pointers are not initialized, so the function has
// to set all ten on every path, failures included; otherwise Take would free a garbage address.
ChildOuts ReadChild(sqlite3* db, int child, int language) {
  TCHAR code[VEXA_MENU_CODE_LEN] = u"shop.items";
  TCHAR* t[10];
  ChildOuts o;
  o.result = GfxVexaGetChildTitleByLang(db, 1, 0, 0, code, nullptr, nullptr, nullptr, &t[0], &t[1], &t[2], &t[3],
                                        &t[4], &t[5], &t[6], &t[7], &t[8], &t[9], child, language);
  // Must keep the order of the arguments above, because texts and fields are paired by index.
  std::u16string* outs[10] = {&o.tab, &o.key, &o.menu, &o.spec, &o.flags, &o.kor,
                              &o.types, &o.fields, &o.constraints, &o.title};
  for (int i = 0; i < 10; ++i) *outs[i] = Take(t[i]);
  return o;
}

TEST_F(MenuViewTest, OneChildInOneLanguage) {
  ChildOuts first = ReadChild(db(), 1, 2);
  EXPECT_EQ(first.result, 7);
  // The title line k1;번호 is split at the first ';' into the key and the title.
  EXPECT_EQ(first.key, u"k1");
  EXPECT_EQ(first.title, u"번호");
  EXPECT_EQ(first.tab, u"Items");  // the tab title of child 1 is line 1
  EXPECT_EQ(first.menu, u"menu;a");
  EXPECT_EQ(first.spec, u"30;60");
  EXPECT_EQ(first.flags, u"f1");
  EXPECT_EQ(first.kor, u"품목");
  EXPECT_EQ(first.types, u"c;e");
  EXPECT_EQ(first.fields, u"no;state");
  // "key=text" through the word table (added), "@code" looked up, a plain item kept.
  EXPECT_EQ(first.constraints, u"1:new;2:done\t저장\tplain");
  // The joined text is the group 3 followed directly by the title 1:new;2:done.
  EXPECT_EQ(db_->Text("SELECT group_idx || title FROM WORD_CODE WHERE code = 'STATE'"), "31:new;2:done");

  ChildOuts second = ReadChild(db(), 2, 2);
  EXPECT_EQ(second.tab, u"Orders");
  EXPECT_EQ(second.key, u"k2");
  EXPECT_EQ(second.title, u"이름");  // blanks after ';' skipped
  EXPECT_EQ(second.types, u";");  // a line of only ";" is not empty
  // The second constraint line is empty, and an empty line comes back as null.
  EXPECT_EQ(second.constraints, u"<null>");

  // Child numbers clamp to 1..20: 0 reads line 1, 25 reads line 20 (empty here).
  EXPECT_EQ(ReadChild(db(), 0, 2).title, u"번호");
  ChildOuts far = ReadChild(db(), 25, 2);
  EXPECT_EQ(far.result, 7);
  EXPECT_EQ(far.title, u"<null>");
  ASSERT_TRUE(db_->Exec("UPDATE APP_MENU_INFO SET tab_titles = '1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n"
                        "16\n17\n18\n19\n20\n21\n' WHERE menu_idx = 7"));
  EXPECT_EQ(ReadChild(db(), 25, 2).tab, u"20");
  EXPECT_EQ(ReadChild(db(), 0, 2).tab, u"1");

  // Languages: 3 to 6 their own titles, 1, 7 and others English.
  struct Case {
    int language;
    const char16_t* title;
  } cases[] = {{1, u"No"}, {3, u"编号"}, {4, u"番号"}, {5, u"So"}, {6, u"Lek"}, {7, u"No"}, {0, u"No"}};
  // The fixture has Malay titles for this entry, yet language 7 reads the English ones here,
  // unlike in the word look-up.
  for (const Case& c : cases) EXPECT_EQ(ReadChild(db(), 1, c.language).title, c.title) << c.language;
  // The constraints keep the line as read when no word is found.
  ASSERT_TRUE(db_->Exec("UPDATE APP_MENU_INFO SET col_constraints = '@NO_SUCH\tx=\n' WHERE menu_idx = 7"));
  // An unknown code and a key without text both stay as written, with the tab between them.
  EXPECT_EQ(ReadChild(db(), 1, 2).constraints, u"@NO_SUCH\tx=");
  // Even without a database the outs must be set, since ReadChild frees them afterwards.
  EXPECT_EQ(ReadChild(nullptr, 1, 2).result, 0);
}

}  // namespace

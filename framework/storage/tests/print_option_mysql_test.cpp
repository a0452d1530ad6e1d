// Print presets in WX_PRINT_CFG of a throw-away MariaDB server.
#include <gtest/gtest.h>
#include <mysql.h>

#include <cstdlib>
#include <string>

#include "mariadb_server.h"
#include "mysql_login.h"
#include "platform/base/codepage.h"
#include "platform/base/tchar.h"
#include "platform/kits/propgrid/propgrid_item.h"
#include "print_option.h"
#include "text_cipher.h"
#include "wx_print_cfg.h"

using korvath::testing::MariaDbServer;

namespace {

// SetUp writes the same 3000 letters with REPEAT, so the two lengths have to change together.
const std::string kLongDemo(3000, 'd');  // longer than any fixed fetch buffer

// The table definition is appended after USE kvcompany, so the table lands there and kvempty stays
// without one. The account gets rights on these two databases alone.
std::string Seed() {
  return std::string(R"SQL(
CREATE DATABASE kvcompany CHARACTER SET utf8mb4;
CREATE USER 'kvdb'@'127.0.0.1' IDENTIFIED BY 'db-secret';
GRANT ALL PRIVILEGES ON kvcompany.* TO 'kvdb'@'127.0.0.1';
CREATE DATABASE kvempty;
GRANT ALL PRIVILEGES ON kvempty.* TO 'kvdb'@'127.0.0.1';
USE kvcompany;
)SQL") + korvath::testing::kWxPrintCfgTableSql;
}

// Company 7: three presets; company 9: one. Row values are distinct so a
// field read from the wrong column shows.
const char* const kRows = R"SQL(
INSERT INTO kvcompany.WX_PRINT_CFG VALUES
 (2, 7, 5, 'Zebra ZT410', '택배 라벨', 'desc', 'head', 'foot', NULL, '100,150', '2, 10', '3, 4',
  '1.50,2.50,3.50,4.50', '40.00,41.00,0.00,0.00', '6.00,7.00,8.00,9.00', '20.00,21.00,22.00,0.00',
  '8, 9,10, 11', 12.5, 4, 30, 1.25, 3.5, 1, 1, 300),
 (4, 7, 6, 'Office', 'A4 sheet', NULL, NULL, NULL, NULL, '210, 297', '3, 27', '1, 1',
  '16.00,13.00,15.00,14.00', '58.00,63.00,58.00,0.00', '8.00,0.00,0.00,0.00', '35.00,12.00,0.00,0.00',
  '7, 7,7, 7', 10, 3, 0, 1, 2, 0, 2, 203),
 (9, 7, 1, 'Office', 'Small', '', '', '', '', '50, 30', '1, 1', '1, 1', '0.00,0.00,0.00,0.00',
  '50.00,0.00,0.00,0.00', '0.00,0.00,0.00,0.00', '0.00,0.00,0.00,0.00', '9, 9,9, 9', 5, 1, 10, 1, 0, 0, 2, 203),
 (1, 9, 1, 'Other', 'Other company', '', '', '', '', '210, 297', '3, 27', '1, 1', '16.00,13.00,15.00,14.00',
  '58.00,63.00,58.00,0.00', '8.00,0.00,0.00,0.00', '35.00,12.00,0.00,0.00', '7, 7,7, 7', 10, 3, 0, 1, 2, 0, 2, 203);
)SQL";

constexpr SYSTEMTIME kCipherDate{2024, 5, 0, 17, 0, 0, 0, 0};

// Enciphers for kCipherDate's year, month and day, the date Connect passes along, so the texts
// made here fit that connection.
std::u16string Cipher(const char* plain) {
  char key[GFX_CIPHER_BASE_KEY_MAX + 1];
  GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
  int n = 0;
  char* c = GfxCipherEncrypt2A(plain, key, &n, kCipherDate.wYear, kCipherDate.wMonth, kCipherDate.wDay, 0, 0, 0, 0,
                               0, 0, FALSE);
  std::u16string text = c ? platform::Utf8ToWide(c) : std::u16string();
  std::free(c);
  return text;
}

// Lets a null text be compared and printed: it becomes "<null>", distinct from an empty string,
// and no string is built from a null pointer.
std::u16string W(const TCHAR* t) { return t ? std::u16string(t) : std::u16string(u"<null>"); }

// The server is shared by the suite, but rows, connection and record are renewed for each test, so
// tests may change the table freely and run in any order.
class PrintOptionMySqlTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new MariaDbServer;
    if (!server_->Start(Seed())) std::fprintf(stderr, "MariaDB not started: %s\n", server_->Error().c_str());
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(server_->Running()) << server_->Error();
    // Rows saved by the previous test go first; otherwise the inserts below would meet their old
    // copies and the row counts would be off.
    ASSERT_TRUE(server_->AdminQuery("DELETE FROM kvcompany.WX_PRINT_CFG")) << server_->Error();
    ASSERT_TRUE(server_->AdminQuery(kRows)) << server_->Error();
    // Makes the demo text of preset 4 long without spelling it out in kRows.
    ASSERT_TRUE(server_->AdminQuery("UPDATE kvcompany.WX_PRINT_CFG SET demo_text = REPEAT('d', 3000) "
                                    "WHERE com_idx = 7 AND idx = 4"));
    db_ = Connect(u"kvcompany");
    ASSERT_NE(db_, nullptr);
    // o_ is still all zero here and holds no texts, so the last argument is FALSE; TearDown passes
    // TRUE because tests leave allocated texts in the record.
    GfxClearPrintOption(&o_, TRUE, FALSE);
  }
  void TearDown() override {
    GfxClearPrintOption(&o_, FALSE, TRUE);
    // TearDown also runs after a failed SetUp, when db_ can still be null.
    if (db_) mysql_close(db_);
  }
  // Gives a connection the caller must close; the database name lets a test pick kvempty as well.
  static MYSQL* Connect(const char16_t* database) {
    const std::u16string u = Cipher("kvdb"), p = Cipher("db-secret");
    return GfxMySqlConnect2(nullptr, u"127.0.0.1", u.c_str(), p.c_str(), database, server_->Port(), 1, &kCipherDate,
                            5, TRUE);
  }
  static std::string Cell(const std::string& sql) {
    auto rows = server_->AdminQuery(sql);
    if (!rows || rows->empty() || rows->front().empty()) return "<none>";
    return rows->front().front().value_or("<null>");
  }

  static MariaDbServer* server_;
  MYSQL* db_ = nullptr;
  print_option_s o_{};
};
MariaDbServer* PrintOptionMySqlTest::server_ = nullptr;

// The return value is the index of the loaded row, here 2. The fields are filled beforehand to
// show what a load replaces and what it leaves alone.
TEST_F(PrintOptionMySqlTest, LoadReadsEveryColumnOfTheRow) {
  o_.title = tcsdup(u"old");
  // copy() adds no terminator, so the array must already hold a zero behind the five letters.
  std::u16string(u"Gulim").copy(o_.font_name_kor, 5);
  // Loading must reset this, since the record then equals its row.
  o_.changed = 1;
  ASSERT_EQ(GfxLoadPrintOption2(db_, 7, 2, 0, &o_), 2);
  EXPECT_EQ(o_.idx, 2);
  EXPECT_EQ(o_.com_idx, 7);
  EXPECT_EQ(o_.preset_idx, 5);
  EXPECT_EQ(W(o_.device_name), u"Zebra ZT410");
  EXPECT_EQ(W(o_.title), u"택배 라벨");
  EXPECT_EQ(W(o_.description), u"desc");
  EXPECT_EQ(W(o_.header_text), u"head");
  EXPECT_EQ(W(o_.footer_text), u"foot");
  EXPECT_EQ(o_.demo_text, nullptr);  // NULL in the table
  // Pairs are stored as text, with or without a space after the comma: "100,150" here and "2, 10"
  // for the grid size. Parsing has to accept both.
  EXPECT_EQ(o_.paper_size[0], 100);
  EXPECT_EQ(o_.paper_size[1], 150);
  EXPECT_EQ(o_.grid_size[0], 2);
  EXPECT_EQ(o_.grid_size[1], 10);
  EXPECT_EQ(o_.start_pos[0], 3);
  EXPECT_EQ(o_.start_pos[1], 4);
  const double margins[4] = {1.5, 2.5, 3.5, 4.5};
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(o_.page_margin[i], margins[i]);
  EXPECT_DOUBLE_EQ(o_.grid_cols[1], 41.0);
  EXPECT_DOUBLE_EQ(o_.inner_table_rows[3], 9.0);
  EXPECT_DOUBLE_EQ(o_.inner_table_cols[2], 22.0);
  // The stored text is "8, 9,10, 11", with uneven spacing; first and last element show that all
  // four places were reached.
  EXPECT_EQ(o_.font_sizes[0], 8);
  EXPECT_EQ(o_.font_sizes[3], 11);
  EXPECT_DOUBLE_EQ(o_.grid_row_height, 12.5);
  EXPECT_EQ(o_.print_copies, 4);
  EXPECT_EQ(o_.max_text_length, 30);
  EXPECT_DOUBLE_EQ(o_.print_scale, 1.25);
  EXPECT_DOUBLE_EQ(o_.print_page_gap, 3.5);
  EXPECT_EQ(o_.print_with_demo_text, 1);
  EXPECT_EQ(o_.printer_type, 1);
  EXPECT_EQ(o_.printer_resolution, 300);
  EXPECT_EQ(o_.changed, 0);
  EXPECT_EQ(std::u16string(o_.font_name_kor), u"Gulim");  // not a column
}

// A non-zero index decides alone, then a non-zero preset number, then the lowest index of the
// company. A search that finds nothing does not fall through to the next way: preset 77 gives 0,
// not the first row.
TEST_F(PrintOptionMySqlTest, LoadSelectsByIndexThenPresetNumberThenFirst) {
  struct Case {
    int com, idx, preset, result;
    const char16_t* title;
  } cases[] = {
      {7, 4, 0, 4, u"A4 sheet"}, {7, 4, 5, 4, u"A4 sheet"},  // the index wins over the preset number
      {7, 0, 5, 2, u"택배 라벨"},  {7, 0, 1, 9, u"Small"},     {7, 0, 0, 2, u"택배 라벨"},
      {9, 0, 0, 1, u"Other company"},
      {9, 2, 0, 0, nullptr},  // company 7's index is not company 9's
      {7, 0, 77, 0, nullptr},  {0, 2, 0, 0, nullptr},    {-3, 0, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.com << "/" << c.idx << "/" << c.preset);
    // The record owns its texts, so the old one is released before the pointer is replaced; free
    // accepts null after a failed load.
    free(o_.title);
    o_.title = tcsdup(u"stale");
    // A value no row or default has, so the 3 expected below must come from the reset.
    o_.print_copies = 99;
    EXPECT_EQ(GfxLoadPrintOption2(db_, c.com, c.idx, c.preset, &o_), c.result);
    if (c.title) {
      EXPECT_EQ(W(o_.title), c.title);
      continue;
    }
    // Nothing loaded: the defaults, the old texts released.
    EXPECT_EQ(o_.title, nullptr);
    EXPECT_EQ(o_.print_copies, 3);
    EXPECT_EQ(o_.printer_resolution, 203);
    EXPECT_EQ(o_.paper_size[0], 210);
    EXPECT_EQ(o_.idx, 0);
  }
  // A demo text longer than a fixed fetch buffer comes back whole.
  ASSERT_EQ(GfxLoadPrintOption2(db_, 7, 4, 0, &o_), 4);
  // Widening letter by letter works because the text is plain ASCII.
  EXPECT_EQ(W(o_.demo_text), std::u16string(kLongDemo.begin(), kLongDemo.end()));

  free(o_.title);
  o_.title = tcsdup(u"stale");
  // Even without a connection the record is reset to the defaults and its texts released, so a
  // caller cannot keep its old values across a failed load.
  EXPECT_EQ(GfxLoadPrintOption2(nullptr, 7, 2, 0, &o_), 0);
  EXPECT_EQ(o_.title, nullptr);
  EXPECT_EQ(o_.grid_size[1], 27);
  EXPECT_EQ(GfxLoadPrintOption2(db_, 7, 2, 0, nullptr), 0);
}

// The load gives o_ the index 2, and the save uses it to find the row again. Values that were not
// edited have to come through unchanged.
TEST_F(PrintOptionMySqlTest, SaveUpdatesTheFoundRowWithBoundValues) {
  ASSERT_EQ(GfxLoadPrintOption2(db_, 7, 2, 0, &o_), 2);
  free(o_.title);
  // In spliced SQL the quote would end the literal and the rest would run as a statement of its
  // own; bound, it is stored letter for letter.
  o_.title = tcsdup(u"x'); DROP TABLE WX_PRINT_CFG; --");
  free(o_.demo_text);
  // Backslash and quotes check that no escaping is added or removed on the way to the table.
  o_.demo_text = tcsdup(u"데모 \\ \"text\"");
  o_.paper_size[0] = 101;
  o_.font_sizes[2] = 12;
  o_.page_margin[2] = 4.25;
  o_.print_copies = 6;
  o_.print_scale = 0.75;
  o_.changed = 1;
  // A value that is neither success nor failure, so the 0 below proves that the function wrote it.
  int error = 5;
  ASSERT_EQ(GfxSavePrintOption2(db_, 7, &o_, &error), 1);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(o_.changed, 0);
  // The seed has four rows; a fifth would mean the save had inserted.
  EXPECT_EQ(Cell("SELECT COUNT(*) FROM kvcompany.WX_PRINT_CFG"), "4");
  const std::string row = "FROM kvcompany.WX_PRINT_CFG WHERE com_idx = 7 AND idx = 2";
  EXPECT_EQ(Cell("SELECT title " + row), "x'); DROP TABLE WX_PRINT_CFG; --");
  EXPECT_EQ(Cell("SELECT demo_text " + row), "데모 \\ \"text\"");
  // An update writes the paper size without a space, while an insert writes "210, 297" with one.
  // The other lists have their own spacing, so the texts compared here are exact.
  EXPECT_EQ(Cell("SELECT paper_size " + row), "101,150");
  EXPECT_EQ(Cell("SELECT grid_size " + row), "2, 10");
  EXPECT_EQ(Cell("SELECT page_margin " + row), "1.50,2.50,4.25,4.50");
  EXPECT_EQ(Cell("SELECT font_sizes " + row), "8, 9,12, 11");
  EXPECT_EQ(Cell("SELECT print_copies " + row), "6");
  EXPECT_EQ(Cell("SELECT print_scale " + row), "0.75");
  EXPECT_EQ(Cell("SELECT preset_idx " + row), "5");

  // Without an index the preset number finds the row (of this company only).
  print_option_s byPreset{};
  // The record was just zeroed, so there are no texts to release. Its idx stays 0, which leaves
  // preset number 6 to find row 4.
  GfxClearPrintOption(&byPreset, TRUE, FALSE);
  byPreset.preset_idx = 6;
  byPreset.title = tcsdup(u"by preset");
  // The error pointer may be null.
  ASSERT_EQ(GfxSavePrintOption2(db_, 7, &byPreset, nullptr), 1);
  EXPECT_EQ(Cell("SELECT title FROM kvcompany.WX_PRINT_CFG WHERE com_idx = 7 AND idx = 4"), "by preset");
  EXPECT_EQ(Cell("SELECT title FROM kvcompany.WX_PRINT_CFG WHERE com_idx = 9"), "Other company");
  GfxClearPrintOption(&byPreset, FALSE, TRUE);

  // The round trip gives back what was saved.
  print_option_s back{};
  // Loading into a record that was only zeroed works too; it does not need the defaults first.
  ASSERT_EQ(GfxLoadPrintOption2(db_, 7, 2, 0, &back), 2);
  EXPECT_EQ(W(back.demo_text), u"데모 \\ \"text\"");
  EXPECT_EQ(back.paper_size[0], 101);
  EXPECT_DOUBLE_EQ(back.page_margin[2], 4.25);
  GfxClearPrintOption(&back, FALSE, TRUE);
}

// The new index is the company's highest plus one, not the row count plus one: company 7 has 2, 4
// and 9, so it gets 10. The cases share one table, hence 11 and 12 next; company 9 goes from 1 to
// 2, and company 12 starts at 1.
TEST_F(PrintOptionMySqlTest, SaveWithoutARowInsertsTheNextIndexOfTheCompany) {
  struct Case {
    int com, idx, preset;
    // Kept as text because it is put into SQL and compared with what Cell returns.
    const char* newIdx;
  } cases[] = {{7, 0, 0, "10"}, {7, 33, 0, "11"}, {7, 0, 44, "12"}, {9, 0, 0, "2"}, {12, 0, 0, "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.com << "/" << c.idx << "/" << c.preset);
    // Both flags are TRUE from here on, as the previous round left texts in the record.
    GfxClearPrintOption(&o_, TRUE, TRUE);
    // An index or preset number without a row, such as 33 or 44, is not adopted; the next free
    // index replaces it.
    o_.idx = c.idx;
    o_.preset_idx = c.preset;
    o_.title = tcsdup(u"New Setting");
    o_.changed = 1;
    int error = 5;
    ASSERT_EQ(GfxSavePrintOption2(db_, c.com, &o_, &error), 1);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(o_.changed, 0);
    EXPECT_EQ(std::to_string(o_.idx), c.newIdx);  // the record now names its row
    // The preset number follows the new index, so even the 44 asked for ends up as 12.
    EXPECT_EQ(std::to_string(o_.preset_idx), c.newIdx);
    EXPECT_EQ(o_.com_idx, c.com);
    const std::string where = " FROM kvcompany.WX_PRINT_CFG WHERE com_idx = " + std::to_string(c.com) +
                              " AND idx = " + c.newIdx;
    EXPECT_EQ(Cell("SELECT preset_idx" + where), c.newIdx);
    EXPECT_EQ(Cell("SELECT title" + where), "New Setting");
    EXPECT_EQ(Cell("SELECT paper_size" + where), "210, 297");
    EXPECT_EQ(Cell("SELECT grid_cols" + where), "58.00,63.00,58.00,0.00");
    // Saved again, the same row is updated, no second one added.
    const std::string count = Cell("SELECT COUNT(*) FROM kvcompany.WX_PRINT_CFG");
    free(o_.title);
    o_.title = tcsdup(u"Renamed");
    ASSERT_EQ(GfxSavePrintOption2(db_, c.com, &o_, nullptr), 1);
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM kvcompany.WX_PRINT_CFG"), count);
    EXPECT_EQ(Cell("SELECT title" + where), "Renamed");
  }
}

// A refused or failed save returns 0 and sets the error to -1. The value 5 is put back before each
// call so that a result left from the last one cannot pass.
TEST_F(PrintOptionMySqlTest, SaveFailuresLeaveTheTableAndSayMinusOne) {
  o_.changed = 1;
  int error = 5;
  EXPECT_EQ(GfxSavePrintOption2(nullptr, 7, &o_, &error), 0);
  EXPECT_EQ(error, -1);
  error = 5;
  EXPECT_EQ(GfxSavePrintOption2(db_, 0, &o_, &error), 0);
  EXPECT_EQ(error, -1);
  error = 5;
  EXPECT_EQ(GfxSavePrintOption2(db_, 7, nullptr, &error), 0);
  EXPECT_EQ(error, -1);
  // A database without the table: the query fails.
  MYSQL* empty = Connect(u"kvempty");
  ASSERT_NE(empty, nullptr);
  error = 5;
  EXPECT_EQ(GfxSavePrintOption2(empty, 7, &o_, &error), 0);
  EXPECT_EQ(error, -1);
  // Still marked as changed: the edits were not stored, and a caller can see that saving is
  // pending.
  EXPECT_EQ(o_.changed, 1);
  CXTPPropertyGridItemConstraints choices;
  choices.AddConstraint(u"old", 1);
  EXPECT_EQ(GfxLoadPrintOptionsToGridItem(empty, 7, &choices, nullptr, nullptr, 0), 0);
  // The list is emptied even though the query failed, so the old entry does not stay on offer.
  EXPECT_EQ(choices.GetCount(), 0);
  EXPECT_EQ(GfxLoadPrintOption2(empty, 7, 2, 0, &o_), 0);
  mysql_close(empty);
  EXPECT_EQ(Cell("SELECT COUNT(*) FROM kvcompany.WX_PRINT_CFG"), "4");
}

// Entries are in index order and carry the row index as their data, 2, 4 and 9, which is the value
// GfxLoadPrintOption2 takes to load the chosen preset.
TEST_F(PrintOptionMySqlTest, GridChoicesListTheCompanysPresetsAndLoadTheFirst) {
  CXTPPropertyGridItemConstraints choices;
  choices.AddConstraint(u"left over", 99);
  free(o_.title);
  o_.title = tcsdup(u"stale");
  o_.changed = 1;
  ASSERT_EQ(GfxLoadPrintOptionsToGridItem(db_, 7, &choices, &o_, nullptr, 0), 3);
  ASSERT_EQ(choices.GetCount(), 3);
  EXPECT_EQ(std::u16string(choices.GetAt(0)), u"택배 라벨");
  EXPECT_EQ(choices.GetConstraintAt(0)->m_dwData, 2u);
  EXPECT_EQ(std::u16string(choices.GetAt(1)), u"A4 sheet");
  EXPECT_EQ(choices.GetConstraintAt(1)->m_dwData, 4u);
  EXPECT_EQ(choices.GetConstraintAt(2)->m_dwData, 9u);
  EXPECT_EQ(o_.idx, 2);
  EXPECT_EQ(W(o_.title), u"택배 라벨");
  EXPECT_EQ(o_.print_copies, 4);
  EXPECT_EQ(o_.changed, 0);

  // Every company's presets below company 1; without a record only the list.
  EXPECT_EQ(GfxLoadPrintOptionsToGridItem(db_, 0, &choices, nullptr, nullptr, 0), 4);
  EXPECT_EQ(std::u16string(choices.GetAt(3)), u"Other company");
  // No rows empty the list but keep the record, unlike GfxLoadPrintOption2, which falls back to
  // the defaults.
  EXPECT_EQ(GfxLoadPrintOptionsToGridItem(db_, 12, &choices, &o_, nullptr, 0), 0);
  EXPECT_EQ(choices.GetCount(), 0);
  EXPECT_EQ(W(o_.title), u"택배 라벨");  // no row: the record stays

  // Nothing happens without a connection or choices.
  choices.AddConstraint(u"kept", 1);
  EXPECT_EQ(GfxLoadPrintOptionsToGridItem(nullptr, 7, &choices, &o_, nullptr, 0), 0);
  // A missing connection is turned away before the list is cleared, in contrast to a failing
  // query.
  EXPECT_EQ(choices.GetCount(), 1);
  EXPECT_EQ(GfxLoadPrintOptionsToGridItem(db_, 7, nullptr, &o_, nullptr, 0), 0);
  EXPECT_EQ(o_.idx, 2);
}

// Every stored field of a preset, distinct from the defaults and from each other.
void FillEveryField(print_option_s* o) {
  // Must come first: the text pointers are overwritten below without being freed.
  GfxClearPrintOption(o, FALSE, TRUE);
  o->preset_idx = 0;
  o->print_copies = 5;
  o->max_text_length = 41;
  o->printer_resolution = 600;
  // The fractions here are quarters or halves, which two decimals and a double both hold exactly,
  // so a round trip loses nothing.
  o->grid_row_height = 11.75;
  o->print_scale = 0.5;
  o->print_page_gap = 1.25;
  o->print_with_demo_text = 1;
  o->printer_type = 3;
  const double gridCols[4] = {10.25, 20.5, 30.75, 40.0}, innerCols[4] = {1.5, 2.5, 3.5, 4.5},
               innerRows[4] = {5.25, 6.25, 7.25, 8.25}, margins[4] = {9.5, 8.5, 7.5, 6.5};
  const int fonts[4] = {6, 8, 10, 12};
  for (int i = 0; i < 4; ++i) {
    o->grid_cols[i] = gridCols[i];
    o->inner_table_cols[i] = innerCols[i];
    o->inner_table_rows[i] = innerRows[i];
    o->page_margin[i] = margins[i];
    o->font_sizes[i] = fonts[i];
  }
  o->grid_size[0] = 4;
  o->grid_size[1] = 13;
  o->paper_size[0] = 148;
  o->paper_size[1] = 105;
  o->start_pos[0] = 2;
  o->start_pos[1] = 3;
  o->device_name = tcsdup(u"Label printer 2");
  o->title = tcsdup(u"주소 라벨");
  o->description = tcsdup(u"desc 설명");
  o->header_text = tcsdup(u"head");
  o->footer_text = tcsdup(u"foot");
  o->demo_text = tcsdup(u"demo");
}

// The stored fields of two presets, side by side.
void ExpectSameStoredFields(const print_option_s& a, const print_option_s& b) {
  // Uses EXPECT so that one run reports every differing field. The changed mark and font_name_kor
  // are left out, as they are not stored in the row.
  EXPECT_EQ(a.idx, b.idx);
  EXPECT_EQ(a.com_idx, b.com_idx);
  EXPECT_EQ(a.preset_idx, b.preset_idx);
  EXPECT_EQ(a.print_copies, b.print_copies);
  EXPECT_EQ(a.max_text_length, b.max_text_length);
  EXPECT_EQ(a.printer_resolution, b.printer_resolution);
  EXPECT_DOUBLE_EQ(a.grid_row_height, b.grid_row_height);
  EXPECT_DOUBLE_EQ(a.print_scale, b.print_scale);
  EXPECT_DOUBLE_EQ(a.print_page_gap, b.print_page_gap);
  EXPECT_EQ(a.print_with_demo_text, b.print_with_demo_text);
  EXPECT_EQ(a.printer_type, b.printer_type);
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(a.grid_cols[i], b.grid_cols[i]) << i;
    EXPECT_DOUBLE_EQ(a.inner_table_cols[i], b.inner_table_cols[i]) << i;
    EXPECT_DOUBLE_EQ(a.inner_table_rows[i], b.inner_table_rows[i]) << i;
    EXPECT_DOUBLE_EQ(a.page_margin[i], b.page_margin[i]) << i;
    EXPECT_EQ(a.font_sizes[i], b.font_sizes[i]) << i;
  }
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(a.grid_size[i], b.grid_size[i]) << i;
    EXPECT_EQ(a.paper_size[i], b.paper_size[i]) << i;
    EXPECT_EQ(a.start_pos[i], b.start_pos[i]) << i;
  }
  // W compares the contents, since each record has its own copies, and also copes with texts that
  // are null.
  EXPECT_EQ(W(a.device_name), W(b.device_name));
  EXPECT_EQ(W(a.title), W(b.title));
  EXPECT_EQ(W(a.description), W(b.description));
  EXPECT_EQ(W(a.header_text), W(b.header_text));
  EXPECT_EQ(W(a.footer_text), W(b.footer_text));
  EXPECT_EQ(W(a.demo_text), W(b.demo_text));
}

TEST_F(PrintOptionMySqlTest, EveryFieldRoundTripsThroughInsertAndUpdate) {
  FillEveryField(&o_);
  // The save writes index, company and preset number back into o_, which is why the loaded record
  // can be compared with it directly.
  ASSERT_EQ(GfxSavePrintOption2(db_, 12, &o_, nullptr), 1);  // a company without presets: inserted as 1
  ASSERT_EQ(o_.idx, 1);
  print_option_s back{};
  ASSERT_EQ(GfxLoadPrintOption2(db_, 12, 1, 0, &back), 1);
  ExpectSameStoredFields(back, o_);

  // Changed in every field and saved over the row, it reads back changed.
  for (int i = 0; i < 4; ++i) {
    o_.grid_cols[i] += 1;
    o_.inner_table_cols[i] += 1;
    o_.inner_table_rows[i] += 1;
    o_.page_margin[i] += 1;
    o_.font_sizes[i] += 1;
  }
  for (int i = 0; i < 2; ++i) {
    o_.grid_size[i] += 1;
    o_.paper_size[i] += 1;
    o_.start_pos[i] += 1;
  }
  // An update stores the preset number as given, while an insert replaces it. The row is still
  // found by index 1, so the new number does not disturb the search.
  o_.preset_idx = 8;
  o_.print_copies += 1;
  o_.max_text_length += 1;
  o_.printer_resolution += 1;
  o_.grid_row_height += 1;
  o_.print_scale += 1;
  o_.print_page_gap += 1;
  o_.print_with_demo_text = 0;
  o_.printer_type = 1;
  for (TCHAR** text : {&o_.device_name, &o_.title, &o_.description, &o_.header_text, &o_.footer_text, &o_.demo_text}) {
    // The longer text is built before the old one is freed, because it is copied from it. Going
    // through the address of each field replaces the pointer inside the record.
    const std::u16string changed = std::u16string(*text) + u" 2";
    free(*text);
    *text = tcsdup(changed.c_str());
  }
  ASSERT_EQ(GfxSavePrintOption2(db_, 12, &o_, nullptr), 1);
  EXPECT_EQ(Cell("SELECT COUNT(*) FROM kvcompany.WX_PRINT_CFG WHERE com_idx = 12"), "1");
  // 148 and 105 plus one, in the update's spelling without a space.
  EXPECT_EQ(Cell("SELECT paper_size FROM kvcompany.WX_PRINT_CFG WHERE com_idx = 12"), "149,106");
  // back still holds the texts of the first load; the function releases them before it fills the
  // record again.
  ASSERT_EQ(GfxLoadPrintOption2(db_, 12, 1, 0, &back), 1);
  ExpectSameStoredFields(back, o_);

  // The grid list loads the same record as the single load.
  print_option_s listed{};
  CXTPPropertyGridItemConstraints choices;
  // With a record passed in, the list call also loads the first preset, which here is the
  // company's single one.
  ASSERT_EQ(GfxLoadPrintOptionsToGridItem(db_, 12, &choices, &listed, nullptr, 0), 1);
  EXPECT_EQ(std::u16string(choices.GetAt(0)), u"주소 라벨 2");
  EXPECT_EQ(choices.GetConstraintAt(0)->m_dwData, 1u);
  ExpectSameStoredFields(listed, o_);
  GfxClearPrintOption(&listed, FALSE, TRUE);
  GfxClearPrintOption(&back, FALSE, TRUE);
}

}  // namespace

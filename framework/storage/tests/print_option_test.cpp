/*
 * Exercises clearing, copying, loading and saving of print options against a database copy. The
 * fixture opens the copy through db_ and fills o_ with defaults before a test body runs, and
 * clears o_ again afterwards. A test changes o_, passes it to the Gfx calls, then checks the
 * record itself or reads the PRINT_CFG row back through db_. Saves and loads must name the same
 * company, because preset indexes are counted per company.
 */
#include "print_option.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>

#include "platform/base/tchar.h"
#include "settings_test_db.h"

namespace {

using settings_test::Db;

void ExpectDefaults(const print_option_s& o) {
  EXPECT_EQ(o.print_copies, 3);
  EXPECT_EQ(o.printer_resolution, 203);
  EXPECT_DOUBLE_EQ(o.grid_row_height, 10.0);
  EXPECT_DOUBLE_EQ(o.print_scale, 1.0);
  EXPECT_DOUBLE_EQ(o.print_page_gap, 2.0);
  EXPECT_EQ(o.printer_type, 2);
  EXPECT_DOUBLE_EQ(o.grid_cols[1], 63.0);
  EXPECT_DOUBLE_EQ(o.inner_table_cols[0], 35.0);
  EXPECT_DOUBLE_EQ(o.inner_table_rows[0], 8.0);
  EXPECT_EQ(o.font_sizes[3], 7);
  EXPECT_DOUBLE_EQ(o.page_margin[0], 16.0);
  EXPECT_DOUBLE_EQ(o.page_margin[3], 14.0);
  EXPECT_EQ(o.grid_size[0], 3);
  EXPECT_EQ(o.grid_size[1], 27);
  EXPECT_EQ(o.paper_size[0], 210);
  EXPECT_EQ(o.paper_size[1], 297);
  EXPECT_EQ(o.start_pos[0], 1);
  EXPECT_EQ(o.start_pos[1], 1);
  EXPECT_EQ(o.device_name, nullptr);
  EXPECT_EQ(o.title, nullptr);
}

// Gives each text its own heap block, since the option record owns its texts and a literal could
// not be released.
TCHAR* Dup(const char16_t* s) { return tcsdup(s); }

class PrintOptionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = settings_test::CopyOfStagedDatabase("print");
    ASSERT_FALSE(path_.empty()) << "staged settings database not found";
    db_ = std::make_unique<Db>(path_);
    ASSERT_NE(db_->get(), nullptr);
    // The second argument asks for defaults, the third for release of the texts; a fresh record
    // has none to release.
    GfxClearPrintOption(&o_, TRUE, FALSE);
  }
  void TearDown() override { GfxClearPrintOption(&o_, FALSE, TRUE); }
  std::string path_;
  std::unique_ptr<Db> db_;
  // Zeroed so that TearDown finds null text pointers even when an ASSERT stops SetUp early;
  // GoogleTest still runs TearDown then.
  print_option_s o_{};
};

TEST_F(PrintOptionTest, ClearWithAndWithoutDefaults) {
  ExpectDefaults(o_);
  o_.title = Dup(u"x");
  o_.demo_text = Dup(u"y");
  GfxClearPrintOption(&o_, FALSE, TRUE);
  EXPECT_EQ(o_.title, nullptr);
  EXPECT_EQ(o_.print_copies, 0);
  EXPECT_EQ(o_.paper_size[0], 0);
}

TEST_F(PrintOptionTest, CopyKeepsTargetMarginsAndOwnsItsTexts) {
  print_option_s source{};
  GfxClearPrintOption(&source, TRUE, FALSE);
  source.print_copies = 9;
  source.reserved[0] = 5;
  source.page_margin[0] = 1.0;
  source.title = Dup(u"Shelf labels");
  o_.page_margin[0] = 33.0;
  // The target holds a text the source lacks, so the copy must end with null here, not with the
  // old printer.
  o_.device_name = Dup(u"old printer");
  GfxCopyPrintOption(&o_, &source);
  EXPECT_EQ(o_.print_copies, 9);
  EXPECT_EQ(o_.reserved[0], 5);
  EXPECT_DOUBLE_EQ(o_.page_margin[0], 33.0);
  ASSERT_NE(o_.title, nullptr);
  // Both records are cleared later with text release; a shared pointer would be freed twice.
  EXPECT_NE(o_.title, source.title);
  EXPECT_EQ(std::u16string(o_.title), u"Shelf labels");
  EXPECT_EQ(o_.device_name, nullptr);  // the source had none
  GfxClearPrintOption(&source, FALSE, TRUE);
  GfxCopyPrintOption(nullptr, &o_);
  GfxCopyPrintOption(&o_, nullptr);
}

TEST_F(PrintOptionTest, MissingPresetGivesZeroAndDefaults) {
  // Stale values prove that a failed load resets the record instead of leaving 77 in it.
  o_.print_copies = 77;
  o_.title = Dup(u"stale");
  EXPECT_EQ(GfxLoadPrintOption(*db_, 1, 999, 0, &o_), 0);
  ExpectDefaults(o_);
}

TEST_F(PrintOptionTest, LoadsTheShippedPresetOfTheCompany) {
  // The result is the index of the loaded preset, not a flag: asking for 0 gives preset 1.
  EXPECT_EQ(GfxLoadPrintOption(*db_, 1, 0, 0, &o_), 1);
  EXPECT_EQ(o_.com_idx, 1);
  EXPECT_EQ(o_.paper_size[0], 210);
  EXPECT_EQ(o_.grid_size[1], 27);
  EXPECT_DOUBLE_EQ(o_.page_margin[1], 13.0);
  EXPECT_DOUBLE_EQ(o_.grid_cols[2], 58.0);
  EXPECT_EQ(o_.font_sizes[0], 7);
  ASSERT_NE(o_.title, nullptr);
  EXPECT_EQ(std::u16string(o_.title), u"A4 labels 3 x 27");
  EXPECT_EQ(o_.description, nullptr);  // not part of the load
}

TEST_F(PrintOptionTest, NewPresetGetsTheNextIndexOfItsCompany) {
  o_.changed = 1;
  o_.title = Dup(u"라벨 2");
  o_.paper_size[0] = 100;
  o_.paper_size[1] = 150;
  o_.page_margin[2] = 4.25;
  o_.grid_cols[3] = 12.5;
  o_.font_sizes[2] = 11;
  int rc = -1;
  // o_.idx is still 0, so this inserts a row; company 1 already has index 1 and the new row gets
  // 2.
  EXPECT_EQ(GfxSavePrintOption(*db_, 1, &o_, &rc), 1);
  EXPECT_EQ(rc, SQLITE_OK);
  EXPECT_EQ(o_.idx, 2);
  EXPECT_EQ(o_.preset_idx, 2);
  EXPECT_EQ(o_.changed, 0);
  EXPECT_EQ(db_->Text("SELECT paper_size FROM PRINT_CFG WHERE com_idx = 1 AND idx = 2"), "100, 150");
  EXPECT_EQ(db_->Text("SELECT page_margin FROM PRINT_CFG WHERE com_idx = 1 AND idx = 2"), "16.00,13.00,4.25,14.00");
  // Lists are stored as text, here padded to two places per number, so 11 stands without a blank
  // and 7 with one.
  EXPECT_EQ(db_->Text("SELECT font_sizes FROM PRINT_CFG WHERE com_idx = 1 AND idx = 2"), "7, 7,11, 7");

  print_option_s back{};
  EXPECT_EQ(GfxLoadPrintOption(*db_, 1, 2, 0, &back), 2);
  EXPECT_EQ(back.paper_size[1], 150);
  EXPECT_DOUBLE_EQ(back.page_margin[2], 4.25);
  EXPECT_DOUBLE_EQ(back.grid_cols[3], 12.5);
  EXPECT_EQ(back.font_sizes[2], 11);
  EXPECT_EQ(std::u16string(back.title), u"라벨 2");
  GfxClearPrintOption(&back, FALSE, TRUE);

  // Another company counts its own indexes.
  print_option_s other{};
  GfxClearPrintOption(&other, TRUE, FALSE);
  EXPECT_EQ(GfxSavePrintOption(*db_, 7, &other, nullptr), 1);
  EXPECT_EQ(other.idx, 1);
}

TEST_F(PrintOptionTest, SavingAnExistingPresetUpdatesItsRow) {
  // The load sets idx to 1, which turns the save into an update; the row count therefore stays 1.
  ASSERT_EQ(GfxLoadPrintOption(*db_, 1, 1, 0, &o_), 1);
  o_.print_copies = 5;
  o_.print_scale = 1.5;
  EXPECT_EQ(GfxSavePrintOption(*db_, 1, &o_, nullptr), 1);
  EXPECT_EQ(db_->Int("SELECT COUNT(*) FROM PRINT_CFG"), 1);
  EXPECT_EQ(db_->Int("SELECT print_copies FROM PRINT_CFG WHERE idx = 1"), 5);
  EXPECT_EQ(db_->Text("SELECT print_scale FROM PRINT_CFG WHERE idx = 1"), "1.5");
}

TEST_F(PrintOptionTest, SaveRefusals) {
  int rc = -1;
  EXPECT_EQ(GfxSavePrintOption(*db_, 0, &o_, &rc), 0);
  EXPECT_EQ(rc, 1);
  EXPECT_EQ(GfxSavePrintOption(nullptr, 1, &o_, &rc), 0);
  EXPECT_EQ(rc, 1);
  EXPECT_EQ(GfxSavePrintOption(*db_, 1, nullptr, &rc), 0);

  // A second, read-only connection to the same file makes the write itself fail, so SQLite's own
  // code comes back in rc.
  Db ro(path_, SQLITE_OPEN_READONLY);
  o_.changed = 1;
  EXPECT_EQ(GfxSavePrintOption(ro, 1, &o_, &rc), 0);
  EXPECT_EQ(rc, SQLITE_READONLY);
  // After a failed save the record is still marked changed and has no index, so it can be saved
  // again.
  EXPECT_EQ(o_.changed, 1);
  EXPECT_EQ(o_.idx, 0);
  EXPECT_EQ(db_->Int("SELECT COUNT(*) FROM PRINT_CFG"), 1);
}

}  // namespace

// The settings dialog and the bet-slip layout: the 80-byte options block, a
// layout workbook made by openpyxl read and saved (and checked by openpyxl),
// the layout query, the grid cells, and the dialog in an offscreen window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "config_dlg.h"
#include "message_boxes.h"
#include "platform/base/codepage.h"
#include "platform/kits/workbook.h"
#include "platform/sys/profile.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/print.h"
#include "platform/ui/window.h"
#include "test_env.h"
#include "test_util.h"
#include "tool_records.h"
#include "window_shot.h"

namespace murvane {
namespace {

std::u16string U16(const std::string& s) { return platform::Utf8ToWide(s); }

// ---- the options block

TEST(PrintOptionsBlock, DefaultsAreEightyLittleEndianBytes) {
  // Nine doubles take bytes 0 to 71, the orientation starts at 72 and reserved bytes fill up to
  // 80. The block is stored in the profile as it is, so a moved field would misread options saved
  // earlier.
  const auto b = PrintOptionsToBytes(LottoPrintOptions{});
  ASSERT_EQ(b.size(), 80u);
  // 130.0 is 0x4060400000000000, 2.0 0x4000000000000000, 4.0 0x4010000000000000.
  const uint8_t shift[8] = {0, 0, 0, 0, 0, 0x40, 0x60, 0x40};
  const uint8_t two[8] = {0, 0, 0, 0, 0, 0, 0, 0x40};
  const uint8_t four[8] = {0, 0, 0, 0, 0, 0, 0x10, 0x40};
  EXPECT_EQ(std::memcmp(b.data() + 8, shift, 8), 0);
  EXPECT_EQ(std::memcmp(b.data() + 56, two, 8), 0);
  EXPECT_EQ(std::memcmp(b.data() + 64, four, 8), 0);
  for (size_t i = 72; i < 80; ++i) EXPECT_EQ(b[i], 0) << i;  // portrait and the reserved bytes
}

TEST(PrintOptionsBlock, StoredValuesRoundTripAndLongOnesAreIgnored) {
  // Nearly every field gets a value of its own, so that two fields swapped in writing or reading
  // would show.
  LottoPrintOptions o;
  o.dNum1X = 12.5, o.dPaperShift = -3, o.dNum1Y = 7.25, o.dGameGapX = 1, o.dGameGapY = 2;
  o.dCellGapX = 3, o.dCellGapY = 4, o.dBoxWidth = 5, o.dBoxHeight = 6, o.nOrientation = 1;
  const auto bytes = PrintOptionsToBytes(o);
  EXPECT_EQ(bytes[72], 1);

  LottoPrintOptions back;
  ASSERT_TRUE(ApplyPrintOptionsBytes(back, bytes.data(), bytes.size()));
  EXPECT_EQ(PrintOptionsToBytes(back), bytes);

  // More than 80 bytes: the defaults stay.
  std::vector<uint8_t> longer(bytes.begin(), bytes.end());
  // One byte too many, 81, is enough for the whole value to be refused; no leading part of it is
  // applied.
  longer.push_back(0);
  LottoPrintOptions untouched;
  EXPECT_FALSE(ApplyPrintOptionsBytes(untouched, longer.data(), longer.size()));
  EXPECT_EQ(PrintOptionsToBytes(untouched), PrintOptionsToBytes(LottoPrintOptions{}));

  // A shorter value is copied over the start of the block only.
  LottoPrintOptions partial;
  // Sixteen bytes cover the first two doubles. The third, dNum1Y, keeps its default of 14.3 and so
  // does everything after it.
  ASSERT_TRUE(ApplyPrintOptionsBytes(partial, bytes.data(), 16));
  EXPECT_EQ(partial.dNum1X, 12.5);
  EXPECT_EQ(partial.dPaperShift, -3);
  EXPECT_EQ(partial.dNum1Y, 14.3);
  EXPECT_EQ(partial.nOrientation, 0);

  ResetPrintOptions(back);
  EXPECT_EQ(back.dNum1X, 45.02);
  EXPECT_EQ(back.dBoxHeight, 4.0);
  EXPECT_EQ(back.nOrientation, 1);  // the orientation is not reset
}

// ---- cell texts and grid cells

TEST(SlipTexts, WrittenInTheCNotationAndReadBack) {
  // One decimal, rounded as printf does it: -2.25 is an exact tie and goes to the even digit,
  // -2.2, while 0.05 is stored slightly above its decimal value and becomes 0.1.
  EXPECT_EQ(FormatSlipPoint({10, -2.25}), u"10.0 , -2.2");
  EXPECT_EQ(FormatSlipSize({2100, 0.05}), u"2100.0 x 0.1");
  EXPECT_EQ(FormatSlipRect({1, 9, 4, 5}), u"1.0, 9.0, 3.0 x 4.0");  // a negative height written positive
  // Two notations share one parser. Four numbers with commas are the edges themselves, while an x
  // between the last two makes them width and height: "1, 2, 3 x 4" gives right 1 + 3 = 4 and
  // bottom 2 + 4 = 6. A capital X works too.
  struct Case {
    const char16_t* text;
    tagFRECT want;
  } rects[] = {{u"1, 2, 11, 22", {1, 2, 11, 22}}, {u"1, 2, 3 x 4", {1, 2, 4, 6}}, {u"5,6,7X8", {5, 6, 12, 14}}};
  for (const Case& c : rects) {
    tagFRECT r{};
    ASSERT_TRUE(ParseSlipRect(c.text, &r));
    EXPECT_EQ(r.left, c.want.left);
    EXPECT_EQ(r.top, c.want.top);
    EXPECT_EQ(r.right, c.want.right);
    EXPECT_EQ(r.bottom, c.want.bottom);
  }
  FSize_s s{};
  EXPECT_TRUE(ParseSlipSize(u"300 x 400", &s));
  EXPECT_EQ(s.cy, 400);
  EXPECT_TRUE(ParseSlipSize(u"30,40", &s));
  EXPECT_EQ(s.cx, 30);
  // A slash is not allowed in an Excel sheet name, so the title's slash becomes a hyphen. Loading
  // and saving must both go through this name to find the sheet.
  EXPECT_EQ(SlipSheetName(u"1.KR-로또(6/45)"), u"1.KR-로또(6-45)");
}

TEST(SlipCells, CellRectanglesOfANumberGrid) {
  // A 7 x 7 grid over 700 x 700 (top 1000, y up): cells of 100.
  const RECT area{100, 1000, 800, 300};
  // Number 9 lies in the second column and second row. Its box starts 15 inside the cell, at 100 +
  // 100 + 15 = 215. With direction -1 the rows run downwards and the top is 1000 - 100 - 10 = 890;
  // with 1 they run upwards and it is 1000 + 100 - 10 = 1090. The box is 60 high in both cases, so
  // the direction moves the row but does not turn the box over.
  struct Case {
    int n, direction;
    RECT want;
  } cases[] = {
      {1, -1, {115, 990, 185, 930}},
      {9, -1, {215, 890, 285, 830}},
      {9, 1, {215, 1090, 285, 1030}},
      {49, -1, {715, 390, 785, 330}},
  };
  for (const Case& c : cases) {
    RECT r{};
    CalcSlipCellRect(c.n, area, 7, 7, 20, 30, &r, c.direction);
    EXPECT_EQ(r.left, c.want.left) << c.n;
    EXPECT_EQ(r.top, c.want.top) << c.n;
    EXPECT_EQ(r.right, c.want.right) << c.n;
    EXPECT_EQ(r.bottom, c.want.bottom) << c.n;
  }
  // Starts with a width of 2, so a width of 0 afterwards shows that the rectangle was written and
  // not just left alone.
  RECT r{1, 2, 3, 4};
  CalcSlipCellRect(5, area, 0, 7, 20, 30, &r, -1);  // no rows: no cell, no division by zero
  EXPECT_EQ(r.right - r.left, 0);
}

// ---- the layout workbook

// Sheet "Other" first, then the KR sheet with a background row and two game
// areas (the second with an empty column G), then a sheet without background.
const char kMakeBook[] = R"PY(
import sys, openpyxl
wb = openpyxl.Workbook()
other = wb.active
other.title = "Other"
other["E5"] = "other title"
kr = wb.create_sheet("1.KR-로또(6-45)")
kr["E5"] = "로또 6/45"
kr["F5"] = "bet slip"
kr["F13"] = 1.5
kr["F14"] = "100, 200, 300 x 50"
kr["G14"] = "10, 20, 30, 40"
kr["F15"] = "3,5"
kr["G15"] = "0 x 0"
kr["G18"] = "BACKGROUND"
kr["L18"] = "0 , 0"
kr["M18"] = "2100 x 2970"
kr["G19"] = "A"
kr["L19"] = "10 , 20"
kr["M19"] = "300 x 400"
kr["N19"] = "15 , 25"
kr["O19"] = "1 , 1"
kr["L20"] = "30.5 , 40"
kr["M20"] = "31,41"
kr["N20"] = "32 , 42"
kr["O20"] = "0 , 0"
kr["A3"] = "kept"
pb = wb.create_sheet("5.US-PowerBall")
pb["F13"] = 2
pb["G15"] = "3 x 5"
pb["L18"] = "7 , 8"
pb["M18"] = "9 x 10"
wb.save(sys.argv[1])
)PY";

// Builds a new workbook with openpyxl for each test, so a test may save into it without disturbing
// another. Reading and checking go through a second implementation, which keeps an error made
// alike in our reader and writer from passing unseen.
class SlipBook : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp also keeps the test body from running, so the tests can rely on path
    // naming a finished workbook.
    if (!wbtest::HavePython("openpyxl")) GTEST_SKIP() << "python3-openpyxl missing";
    dir = korvath::testing::MakeTempDir("slip_book");
    book = dir + "/lotto_ui_guide.xlsx";
    auto r = wbtest::RunPython(dir, kMakeBook, book);
    ASSERT_EQ(r.status, 0) << r.output;
    path = U16(book);
  }
  ::testing::AssertionResult Openpyxl(const std::string& checks) {
    // The opening lines bind wb to the workbook and kr to the lottery sheet for the checks that
    // follow. A failed Python assert ends the script with a nonzero status, and its output becomes
    // the failure message.
    auto r = wbtest::RunPython(dir,
                               "import sys, openpyxl\nwb = openpyxl.load_workbook(sys.argv[1])\n"
                               "kr = wb['1.KR-로또(6-45)']\n" +
                                   checks,
                               book);
    if (r.status == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << r.output;
  }
  std::string dir, book;
  std::u16string path;
};

TEST_F(SlipBook, KindSheetIsReadWithBackgroundAndAreas) {
  SlipSettings s;
  // The title is given with its slash; the loader turns it into the sheet name with the hyphen.
  ASSERT_TRUE(s.LoadSlipLayout(path, u"1.KR-로또(6/45)"));
  const LottoSlipLayout& l = s.m_layout;
  EXPECT_EQ(l.szTitle1, u"로또 6/45");
  EXPECT_EQ(l.szTitle2, u"bet slip");
  EXPECT_EQ(l.dSheetScale, 1.5);
  EXPECT_EQ(l.rcAdArea.left, 100);
  // The x notation: 100 + 300 = 400 here and 200 + 50 = 250 for the bottom. The second area uses
  // four commas' worth of edges, so its 30 and 40 are taken as they stand.
  EXPECT_EQ(l.rcAdArea.right, 400);
  EXPECT_EQ(l.rcAdArea.bottom, 250);
  EXPECT_EQ(l.rcSecondArea.right, 30);
  EXPECT_EQ(l.rcSecondArea.bottom, 40);
  EXPECT_EQ(l.nGridValue1, 3);
  EXPECT_EQ(l.nGridValue2, 5);
  EXPECT_EQ(l.dBoxWidth, 2);  // "0 x 0" gives the 2 by 4 box
  EXPECT_EQ(l.dBoxHeight, 4);
  EXPECT_EQ(s.m_options.dBoxWidth, 2);
  EXPECT_EQ(l.bgSize.cx, 2100);
  EXPECT_EQ(l.dAutoScale, 10);  // 21000 / 2100
  // The background row is not counted as an area. The row below area A counts although its column
  // G is empty, so the label there does not decide.
  ASSERT_EQ(l.nAreaCount, 2);
  EXPECT_EQ(l.areas[1].pos.x, 30.5);
  EXPECT_EQ(l.areas[1].size.cy, 41);
  EXPECT_EQ(l.areas[1].point2.y, 42);
  EXPECT_EQ(l.szPath, path);

  // The automatic scale: area A at (10, 20) with offset (1, 1) lies at 110, 210.
  s.m_bAutoScale = 1;
  SlipGeometry g;
  EXPECT_EQ(s.GetSlipLayout(g, 0, 1), 1);
  // The offset is added before scaling: (10 + 1) * 10 = 110 and (20 + 1) * 10 = 210. The second
  // point moves with it, (15 + 1) * 10 = 160, while the size takes the scale only, 300 * 10 =
  // 3000.
  EXPECT_EQ(g.x, 110);
  EXPECT_EQ(g.y, 210);
  EXPECT_EQ(g.x2, 160);
  EXPECT_EQ(g.y2, 260);
  EXPECT_EQ(g.areaWidth, 3000);
  EXPECT_DOUBLE_EQ(g.cellGapX, 39.5);
  EXPECT_EQ(g.boxHeight, 40);
  // The sheet scale without the switch.
  s.m_bAutoScale = 0;
  s.GetSlipLayout(g, 0, 1);
  // The same sum with the sheet's own scale: (10 + 1) * 1.5 = 16.5, and 400 * 1.5 = 600 for the
  // height.
  EXPECT_EQ(g.x, 16.5);
  EXPECT_EQ(g.areaHeight, 600);
  // An area beyond the count: the print options unscaled, x2 and the size left as they were.
  SlipGeometry past;
  // Marker values that no calculation here would give, to show that these two fields are not
  // written for an area that does not exist.
  past.x2 = -7;
  past.areaWidth = -8;
  s.GetSlipLayout(past, 2, 1);
  EXPECT_EQ(past.x, 45.02);
  EXPECT_EQ(past.y, 14.3);
  EXPECT_EQ(past.cellGapY, 6.43);
  EXPECT_EQ(past.x2, -7);
  EXPECT_EQ(past.areaWidth, -8);
  double onlyX = 0;
  // The form with single pointers skips each null one, so a caller can ask for one value alone.
  // Area B has no offset, which leaves just the scale times its x.
  EXPECT_EQ(s.GetSlipLayout(&onlyX, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr, 1, 1),
            1);
  EXPECT_EQ(onlyX, 1.5 * 30.5);
}

// Loads two sheets in turn into the same object, so values left over from the first would show up
// in the second.
TEST_F(SlipBook, OtherKindsAndUnknownTitles) {
  SlipSettings s;
  ASSERT_TRUE(s.LoadSlipLayout(path, u"5.us-powerball"));  // names compared without case
  EXPECT_EQ(s.m_layout.dSheetScale, 2);
  EXPECT_EQ(s.m_layout.dBoxWidth, 3);
  ASSERT_EQ(s.m_layout.nAreaCount, 1);  // no background row: row 17 is area A
  EXPECT_EQ(s.m_layout.areas[0].pos.x, 7);
  EXPECT_EQ(s.m_layout.dAutoScale, 1.0);  // left as it was

  ASSERT_TRUE(s.LoadSlipLayout(path, u"9.Unknown"));
  EXPECT_EQ(s.m_layout.szTitle1, u"other title");  // the first sheet
  EXPECT_EQ(s.m_layout.nAreaCount, 0);
  // The sheet loaded just before had a scale of 2, so 1.0 shows that loading starts from the
  // default and does not keep the old scale.
  EXPECT_EQ(s.m_layout.dSheetScale, 1.0);  // no scale cell
}

// Edits are addressed by row and column of the layout list, counted here with the advertisement as
// row 2 and area B as row 4. They change m_layout only; the workbook stays as it was until
// SaveSlipLayout.
TEST_F(SlipBook, SavedLayoutIsWhatOpenpyxlReads) {
  SlipSettings s;
  ASSERT_TRUE(s.LoadSlipLayout(path, u"1.KR-로또(6/45)"));
  // Editing the advertisement row's width changes only its right edge.
  const tagFRECT before = s.m_layout.rcAdArea;
  // Column 7 is the width, so the right edge becomes the left plus the value: 100 + 120 = 220.
  ASSERT_TRUE(s.ApplyLayoutEdit(2, 7, 120));
  EXPECT_EQ(s.m_layout.rcAdArea.left, before.left);
  EXPECT_EQ(s.m_layout.rcAdArea.top, before.top);
  EXPECT_EQ(s.m_layout.rcAdArea.bottom, before.bottom);
  EXPECT_EQ(s.m_layout.rcAdArea.right, 220);
  // A negative-height second area is written with a positive height.
  s.m_layout.rcSecondArea = tagFRECT{10, 90, 40, 60};
  ASSERT_TRUE(s.ApplyLayoutEdit(1, 8, 4.5));  // box height
  ASSERT_TRUE(s.ApplyLayoutEdit(4, 9, -2));   // area B offset x
  // An edit of a cell that the row does not have is refused by the return value.
  EXPECT_FALSE(s.ApplyLayoutEdit(1, 5, 3));   // the box row has no position
  ASSERT_TRUE(s.SaveSlipLayout(path, u"1.KR-로또(6/45)"));

  // Saving rewrites the cells the layout owns, in the one-decimal form, and leaves the others
  // alone. The background row still reads "0 , 0" and not "0.0 , 0.0", and the other sheet and the
  // stray cell A3 are kept.
  EXPECT_TRUE(Openpyxl(R"PY(
assert kr["F14"].value == "100.0, 200.0, 120.0 x 50.0", kr["F14"].value
assert kr["G14"].value == "10.0, 90.0, 30.0 x 30.0", kr["G14"].value
assert kr["G15"].value == "2.0 x 4.5", kr["G15"].value
assert kr["L19"].value == "10.0 , 20.0", kr["L19"].value
assert kr["M19"].value == "300.0 x 400.0", kr["M19"].value
assert kr["O20"].value == "-2.0 , 0.0", kr["O20"].value
assert kr["G18"].value == "BACKGROUND" and kr["L18"].value == "0 , 0"
assert kr["L21"].value is None, kr["L21"].value   # no third area was read: none written
assert kr["A3"].value == "kept" and kr["F13"].value == 1.5
assert wb["Other"]["E5"].value == "other title"
)PY"));

  SlipSettings again;
  ASSERT_TRUE(again.LoadSlipLayout(path, u"1.KR-로또(6/45)"));
  EXPECT_EQ(again.m_layout.rcAdArea.right, 220);
  EXPECT_EQ(again.m_layout.areas[1].offset.x, -2);
  // The box height edited in the layout is handed on to the print options when the sheet is
  // loaded.
  EXPECT_EQ(again.m_options.dBoxHeight, 4.5);
}

// Without a background row, area A comes from row 18, where the other sheet has its background.
// Saving must go back to that row: writing to the usual first area row would leave the old
// position in L18 and add a second area in L19.
TEST_F(SlipBook, AreasAreSavedToTheRowsTheyCameFrom) {
  SlipSettings s;
  ASSERT_TRUE(s.LoadSlipLayout(path, u"5.US-PowerBall"));
  s.ApplyLayoutEdit(3, 5, 70);
  ASSERT_TRUE(s.SaveSlipLayout(path, u"5.US-PowerBall"));
  EXPECT_TRUE(Openpyxl(R"PY(
pb = wb["5.US-PowerBall"]
assert pb["L18"].value == "70.0 , 8.0", pb["L18"].value
assert pb["L19"].value is None, pb["L19"].value
)PY"));
}

TEST_F(SlipBook, MissingOrBadWorkbooksGiveFalse) {
  SlipSettings s;
  ASSERT_TRUE(s.LoadSlipLayout(path, u"1.KR-로또(6/45)"));
  const std::u16string missing = U16(dir + "/none.xlsx");
  EXPECT_FALSE(s.LoadSlipLayout(missing, u"1.KR-로또(6/45)"));
  // A failed load still replaces the layout. The areas of the sheet loaded before are gone, and
  // the path is the one that failed, so a later save does not reach the earlier workbook by
  // mistake.
  EXPECT_EQ(s.m_layout.nAreaCount, 0);
  EXPECT_EQ(s.m_layout.szPath, missing);
  EXPECT_FALSE(s.SaveSlipLayout(missing, u"1.KR-로또(6/45)"));

  // Before any workbook the sheet scale is 1.0: printing scales the areas by it.
  SlipSettings fresh;
  EXPECT_FALSE(fresh.LoadSlipLayout(missing, u"1.KR-로또(6/45)"));
  EXPECT_EQ(fresh.m_layout.dSheetScale, 1.0);

  // The text begins with the signature of a zip archive, which an xlsx file is, so a look at the
  // first bytes would not be enough to refuse it.
  const std::string bad = korvath::testing::WriteFile(dir + "/bad.xlsx", "PK\x03\x04 this is not a workbook");
  EXPECT_FALSE(s.LoadSlipLayout(U16(bad), u"1.KR-로또(6/45)"));
  EXPECT_FALSE(s.SaveSlipLayout(U16(bad), u"1.KR-로또(6/45)"));
  // The failed save must not have touched the file; not a byte of it has changed.
  EXPECT_EQ(korvath::testing::ReadFile(bad), std::string("PK\x03\x04 this is not a workbook"));
}

// Writes a layout into an empty sheet with openpyxl playing no part, so it also runs where Python
// has no such module.
TEST(SlipTemplate, WholeSheetWrittenIsReadBack) {
  const std::string dir = korvath::testing::MakeTempDir("slip_template");
  const std::u16string path = U16(dir + "/t.xlsx");
  LottoSlipLayout l;
  l.szTitle1 = u"로또";
  l.dSheetScale = 0.5;
  l.nGridValue1 = 4;
  l.nGridValue2 = -1;
  l.bgSize = {4200, 5000};
  l.nAreaCount = 3;
  l.areas[2].pos = {5, 6};
  l.rcAdArea = {1, 2, 3, 4};
  {
    // The scope ends the book's life before the file is opened again for reading.
    auto book = platform::workbook::Book::CreateForPath(path);
    platform::workbook::Sheet* sheet = book->addSheet(SlipSheetName(u"1.KR-로또(6/45)"));
    // The last argument asks for the whole sheet, with titles, scale and background row, and not
    // just the cells an edit can change.
    ASSERT_TRUE(WriteSlipLayoutSheet(*sheet, l, true));
    ASSERT_TRUE(book->save(path));
  }
  SlipSettings s;
  ASSERT_TRUE(s.LoadSlipLayout(path, u"1.KR-로또(6/45)"));
  EXPECT_EQ(s.m_layout.szTitle1, u"로또");
  EXPECT_EQ(s.m_layout.dSheetScale, 0.5);
  EXPECT_EQ(s.m_layout.nGridValue2, -1);
  // Worked out on loading from the background width, 21000 / 4200 = 5; the layout that was written
  // never set it.
  EXPECT_EQ(s.m_layout.dAutoScale, 5);
  ASSERT_EQ(s.m_layout.nAreaCount, 3);
  EXPECT_EQ(s.m_layout.areas[2].pos.y, 6);
  // Rows are counted from 0 here: the background is row 17 and the areas follow in 18, 19 and 20,
  // so the third lies in sheet row 21.
  EXPECT_EQ(s.m_layout.areas[2].row, 20);
  EXPECT_EQ(s.m_layout.rcAdArea.bottom, 4);
}

// ---- the dialog

class ConfigDialog : public ::testing::Test {
 protected:
  // The application object has to exist before any window is created.
  void SetUp() override {
    platform::ui::EnsureApplication();
    // A null value of length 0 clears options left by another test or run, so each test begins
    // with the defaults.
    platform::AppProfile().WriteProfileBinary(kPrintOptionsSection, kPrintOptionsEntry, nullptr, 0);
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), u"Murvane", WS_OVERLAPPEDWINDOW, 0, 0, 900, 800, nullptr,
                               nullptr));
    dir = korvath::testing::MakeTempDir("config_dialog");
  }
  void TearDown() override {
    // The hooks are global and hold lambdas that refer to a test's local variables, so they must
    // be gone before the next test.
    platform::ui::SetPrintDialogHook(nullptr);
    platform::ui::SetFontDialogTestHook(nullptr);
    // The dialog is a child of the frame's making and goes first. The check covers a test that
    // stopped before creating it.
    if (dlg.GetSafeHwnd()) dlg.DestroyWindow();
    frame.DestroyWindow();
  }
  // Call before dlg.Create, which is when the dialog reads the profile. The copy is there because
  // the profile function takes a pointer to bytes it could write.
  void StoreOptions(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> copy = bytes;
    platform::AppProfile().WriteProfileBinary(kPrintOptionsSection, kPrintOptionsEntry, copy.data(),
                                              static_cast<UINT>(copy.size()));
  }
  std::u16string Text(int id) { return dlg.GetDlgItemText(id); }
  // SendMessage returns only after the dialog has handled the click, so its effects can be checked
  // at once.
  void Click(int id) { dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

  CWnd frame;
  CConfigDlg dlg;
  std::string dir;
};

// Measures the laid-out window in screen coordinates, so the controls' rectangles and the window's
// can be compared directly.
TEST_F(ConfigDialog, EveryControlIsPlacedWithinTheForm) {
  ASSERT_TRUE(dlg.Create(&frame));
  const int ids[] = {3047, 3039, 3048, 3013, 3014, 3049, 3010, 3999, 3004, 3034, 3036, 3027, 3028, 3038, 3018,
                     3033, 3032, 3030, 3031, 3029, 3011, 3012, 3015, 3017, 3037, 4016, 2014};
  RECT window{};
  dlg.GetWindowRect(&window);
  EXPECT_LE(window.right - window.left, 820);
  EXPECT_LE(window.bottom - window.top, 720);
  for (int id : ids) {
    CWnd* c = dlg.GetDlgItem(id);
    ASSERT_NE(c, nullptr) << id;
    RECT r{};
    c->GetWindowRect(&r);
    EXPECT_GE(r.left, window.left) << id;
    EXPECT_LE(r.right, window.right) << id;
    EXPECT_LE(r.bottom, window.bottom) << id;
  }
  EXPECT_EQ(platform::ui::GetWindowTextString(dlg.GetSafeHwnd()), u"환경 설정");
  // The list sits under the kind combo, 200 high; the picture below it.
  RECT comboRect{}, list{};
  dlg.GetDlgItem(IDC_CFG_KIND)->GetWindowRect(&comboRect);
  dlg.m_wndLayoutList.GetWindowRect(&list);
  EXPECT_EQ(list.top, comboRect.bottom + 1);
  EXPECT_EQ(list.bottom - list.top, 200);
  EXPECT_GT(dlg.m_rcPicture.bottom - dlg.m_rcPicture.top, 50);
  // The kinds, kind 1 selected; the layout list's seven rows.
  auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(IDC_CFG_KIND));
  ASSERT_EQ(combo->GetCount(), 6);
  EXPECT_EQ(combo->GetCurSel(), 0);
  // The item data holds the kind's value, which is not its position: the sixth entry stands for
  // kind 8.
  EXPECT_EQ(combo->GetItemData(5), 8u);
  EXPECT_EQ(dlg.m_nGameType, 1);
  ASSERT_EQ(dlg.m_wndLayoutList.GetRecords()->GetCount(), 7);
  // The list counts from 0, so the advertisement that ApplyLayoutEdit knows as row 2 is record 1
  // here. The cast also proves that the record is of the type with position and size cells.
  auto* ad = dynamic_cast<CXYRectRecord*>(dlg.m_wndLayoutList.GetRecords()->GetAt(1));
  ASSERT_NE(ad, nullptr);
  EXPECT_EQ(std::u16string(ad->GetTitle().GetString()), u"광고 영역");
}

// Follows the options through one life of the dialog: from the profile into the controls, from the
// edited controls into the members, and back to the defaults.
TEST_F(ConfigDialog, StoredOptionsFillTheControlsAndComeBack) {
  LottoPrintOptions o;
  o.dNum1X = 50.25;
  o.dPaperShift = 99;
  o.nOrientation = 1;
  const auto bytes = PrintOptionsToBytes(o);
  StoreOptions(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  ASSERT_TRUE(dlg.Create(&frame));
  EXPECT_EQ(dlg.m_options.dNum1X, 50.25);
  EXPECT_EQ(Text(IDC_CFG_NUM1_X), u"50.25");
  EXPECT_EQ(Text(IDC_CFG_GAMES), u"5");
  EXPECT_EQ(Text(IDC_CFG_FONT_FACE), u"굴림체");
  EXPECT_EQ(Text(IDC_CFG_FONT_HEIGHT), u"-11");
  EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_CFG_LANDSCAPE), 1u);
  // The paper shift belongs to landscape printing. The control is enabled here and goes grey again
  // once portrait is clicked below.
  EXPECT_TRUE(dlg.GetDlgItem(IDC_CFG_PAPER_SHIFT)->IsWindowEnabled());

  dlg.SetDlgItemText(IDC_CFG_CELL_GAP_Y, u"7.5");
  dlg.SetDlgItemText(IDC_CFG_SCALE, u"1.25");
  dlg.SetDlgItemText(IDC_CFG_LOGIN_ID, u"member");
  ASSERT_TRUE(dlg.UpdateData(TRUE));
  EXPECT_EQ(dlg.m_options.dCellGapY, 7.5);
  EXPECT_EQ(dlg.m_dScale, 1.25);
  EXPECT_EQ(dlg.m_szLoginId, u"member");

  // Put away (Escape, the close box): the edits become the options.
  dlg.ShowWindow(SW_SHOW);
  dlg.SetDlgItemText(IDC_CFG_NUM1_Y, u"33.5");
  // IDCANCEL hides the dialog and does not throw the edits away. No UpdateData is called before
  // it, so the handler itself must read the controls.
  dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_EQ(dlg.m_options.dNum1Y, 33.5);
  EXPECT_FALSE(dlg.IsWindowVisible());

  Click(IDC_CFG_PORTRAIT);
  EXPECT_EQ(dlg.m_options.nOrientation, 0);
  EXPECT_FALSE(dlg.GetDlgItem(IDC_CFG_PAPER_SHIFT)->IsWindowEnabled());

  // A spin step over a decimal edit keeps the decimals, within 0 to 10000.
  NMUPDOWN step{{dlg.GetDlgItem(IDC_CFG_SPIN_CELL_GAP_Y)->GetSafeHwnd(), IDC_CFG_SPIN_CELL_GAP_Y, UDN_DELTAPOS}, 0, 1};
  // The step is taken from the number in the edit and not from the spin's own whole-number
  // position: 7.5 + 1 = 8.5.
  dlg.SendMessage(WM_NOTIFY, IDC_CFG_SPIN_CELL_GAP_Y, reinterpret_cast<LPARAM>(&step));
  EXPECT_EQ(Text(IDC_CFG_CELL_GAP_Y), u"8.5");
  // 8.5 - 20 would be -11.5, which the lower limit turns into 0.
  step.iDelta = -20;
  dlg.SendMessage(WM_NOTIFY, IDC_CFG_SPIN_CELL_GAP_Y, reinterpret_cast<LPARAM>(&step));
  EXPECT_EQ(Text(IDC_CFG_CELL_GAP_Y), u"0");

  Click(IDC_CFG_DEFAULTS);
  EXPECT_EQ(Text(IDC_CFG_CELL_GAP_Y), u"6.43");
  EXPECT_EQ(dlg.m_options.dNum1X, 45.02);
}

// The bytes are all 0x11, so applying even part of the 81 would alter the options and show in the
// comparison.
TEST_F(ConfigDialog, TooLongStoredValueLeavesTheDefaults) {
  StoreOptions(std::vector<uint8_t>(81, 0x11));
  ASSERT_TRUE(dlg.Create(&frame));
  EXPECT_EQ(PrintOptionsToBytes(dlg.m_options), PrintOptionsToBytes(LottoPrintOptions{}));
  EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_CFG_PORTRAIT), 1u);
}

TEST_F(ConfigDialog, ListEditsKindChangeAndSave) {
  if (!wbtest::HavePython("openpyxl")) GTEST_SKIP() << "python3-openpyxl missing";
  const std::string book = dir + "/lotto_ui_guide.xlsx";
  ASSERT_EQ(wbtest::RunPython(dir, kMakeBook, book).status, 0);
  ASSERT_TRUE(dlg.Create(&frame));
  ASSERT_TRUE(dlg.LoadSlipLayout(U16(book), u"1.KR-로또(6/45)"));
  // Loading changes the layout only; the list must be filled again to show it.
  dlg.FillLayoutList();

  // An edit of the advertisement row's width in the list reaches the layout.
  CXTPReportRows* rows = dlg.m_wndLayoutList.GetRows();
  ASSERT_EQ(rows->GetCount(), 7);
  CXTPReportColumn* width = dlg.m_wndLayoutList.GetColumns()->Find(7);
  ASSERT_NE(width, nullptr);
  // CommitEdit stands for the user finishing an edit in the cell. The text goes through the dialog
  // into m_layout: 100 + 55 = 155.
  dlg.m_wndLayoutList.CommitEdit(rows->GetAt(1), width, u"55");
  EXPECT_EQ(dlg.m_layout.rcAdArea.right, 155);
  EXPECT_EQ(dlg.m_layout.rcAdArea.left, 100);

  // The kind combo: PowerBall's sheet.
  auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(IDC_CFG_KIND));
  ASSERT_TRUE(dlg.SelectKindByValue(5));
  EXPECT_EQ(combo->GetCurSel(), 2);
  // Selecting an entry from code sends no CBN_SELCHANGE, as in Win32, so the notification is sent
  // by hand. The handler then loads the new kind's sheet from the workbook opened above.
  dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CFG_KIND, CBN_SELCHANGE), 0);
  EXPECT_EQ(dlg.m_szGameTitle, u"5.US-PowerBall");
  EXPECT_EQ(dlg.m_layout.dSheetScale, 2);
  EXPECT_EQ(Text(IDC_CFG_BOX_WIDTH), u"3");

  // Save: asked with the title, then the outcome.
  korvath::testing::MessageBoxes boxes;
  // The answer serves the question; the box after it only reports the outcome.
  boxes.answers = {IDYES};
  Click(IDC_CFG_SAVE);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].text, u"5.US-PowerBall 설정을 저장할까요?");
  EXPECT_EQ(boxes.shown[1].text, u"성공적으로 저장했습니다.");
  EXPECT_EQ(boxes.shown[1].caption, u"INFORMATION");

  boxes.answers = {IDNO};
  Click(IDC_CFG_SAVE);
  // The list of shown boxes goes on growing: two from the first save and only the question from
  // this one.
  EXPECT_EQ(boxes.shown.size(), 3u);  // No: nothing saved, nothing said

  // The failed load leaves the missing path in the layout, so the save that follows has no
  // workbook to write to and must report the error.
  dlg.LoadSlipLayout(U16(dir + "/gone.xlsx"), u"x");
  boxes.answers = {IDYES};
  Click(IDC_CFG_SAVE);
  EXPECT_EQ(boxes.Last(), u"저장하지 못했습니다");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
}

// The hook takes the place of the font dialog. It sees the font the dialog would open with and
// returns true as if the user had pressed OK.
TEST_F(ConfigDialog, ChosenFontIsShown) {
  ASSERT_TRUE(dlg.Create(&frame));
  std::u16string initialFace;
  platform::ui::SetFontDialogTestHook([&](const platform::ui::FontDialogRequest& r, LOGFONT& chosen) {
    initialFace = r.initial.lfFaceName;
    chosen = r.initial;
    const char16_t face[] = u"DejaVu Sans";
    // sizeof counts bytes and includes the terminating null, so the copied face name ends properly
    // over the longer or shorter one before it.
    std::memcpy(chosen.lfFaceName, face, sizeof face);
    chosen.lfHeight = -20;
    return true;
  });
  Click(IDC_CFG_FONT_CHOOSE);
  EXPECT_EQ(initialFace, u"굴림체");
  EXPECT_EQ(Text(IDC_CFG_FONT_FACE), u"DejaVu Sans");
  EXPECT_EQ(Text(IDC_CFG_FONT_HEIGHT), u"-20");
  EXPECT_EQ(dlg.m_lfPrintFont.lfHeight, -20);
}

// Prints through the whole path into a PDF file and lets pdfinfo and pdftotext judge the result,
// once for each orientation.
TEST_F(ConfigDialog, TestPageIsPrintedInTheChosenOrientation) {
  ASSERT_TRUE(dlg.Create(&frame));
  for (int landscape = 0; landscape < 2; ++landscape) {
    const std::string pdf = dir + "/test_page_" + std::to_string(landscape) + ".pdf";
    const std::u16string port = U16(pdf);
    // Replaces the print dialog and picks the PDF device, with the output file given as the port.
    // The Korean-free temporary path is local to the loop, so the hook is set anew in each pass.
    platform::ui::SetPrintDialogHook([&](CPrintDialog& d) {
      return static_cast<INT_PTR>(d.SetPrinter(PRINTER_PDF_DEVICE, port.c_str()) ? IDOK : IDCANCEL);
    });
    Click(landscape ? IDC_CFG_LANDSCAPE : IDC_CFG_PORTRAIT);
    Click(IDC_CFG_TEST_PRINT);
    const std::string info = wbtest::Run("pdfinfo '" + pdf + "'").output;
    ASSERT_NE(info.find("Pages:           1"), std::string::npos) << info;
    const size_t at = info.find("Page size:");
    ASSERT_NE(at, std::string::npos) << info;
    // Skips the ten characters of "Page size:"; atof passes over the blanks after it. The height
    // follows the next " x ".
    const double w = std::atof(info.c_str() + at + 10);
    const double h = std::atof(info.c_str() + info.find(" x ", at) + 3);
    // Only the shape of the page is compared, so the test does not depend on the paper size.
    EXPECT_EQ(w > h, landscape == 1) << info;
    const std::string text = wbtest::Run("pdftotext '" + pdf + "' -").output;
    EXPECT_NE(text.find("21000"), std::string::npos);
    EXPECT_NE(text.find("29000"), std::string::npos);
  }
  // Cancelled: nothing printed.
  platform::ui::SetPrintDialogHook([](CPrintDialog&) { return static_cast<INT_PTR>(IDCANCEL); });
  Click(IDC_CFG_TEST_PRINT);
}

// A size in screen pixels has to grow with the printer's resolution or it would come out tiny on
// paper. The return value tells whether anything was scaled.
TEST_F(ConfigDialog, SizesFollowThePrinterResolution) {
  SIZE size{96, 48};
  HDC memory = ::CreateCompatibleDC(nullptr);
  EXPECT_FALSE(ScaleToPrinterDpi(memory, &size));  // the screen's own resolution
  ::DeleteDC(memory);
  EXPECT_EQ(size.cx, 96);

  CPrintDialog printer(FALSE);
  ASSERT_TRUE(printer.SetPrinter(PRINTER_PDF_DEVICE, U16(dir + "/dpi.pdf").c_str()));
  HDC dc = printer.CreatePrinterDC();
  ASSERT_NE(dc, nullptr);
  // The checks below mean something only on a device finer than 96 dots per inch, so the test
  // stops here if it is not.
  ASSERT_GT(::GetDeviceCaps(dc, LOGPIXELSX), 96);
  EXPECT_TRUE(ScaleToPrinterDpi(dc, &size));
  EXPECT_GT(size.cx, 96);
  // The 2 to 1 shape of 96 by 48 is kept, so both directions were scaled alike.
  EXPECT_EQ(size.cx, 2 * size.cy);
}

TEST_F(ConfigDialog, KindPictureFallsBackToKindZero) {
  const std::string exe = dir + "/exe/";
  std::filesystem::create_directories(exe + "res/lotto");
  // One plain colour, so the pixel read at the end is red however the picture is stretched to the
  // area.
  QImage red(8, 4, QImage::Format_RGB32);
  red.fill(QColor(255, 0, 0));
  ASSERT_TRUE(red.save(QString::fromStdString(exe + "res/lotto/lotto_0.bmp"), "BMP"));
  // Must come before Create, which looks for the picture. Only lotto_0.bmp exists there, so the
  // selected kind 1 finds no picture of its own.
  dlg.SetExeDir(U16(exe));
  ASSERT_TRUE(dlg.Create(&frame));
  EXPECT_NE(dlg.m_hKindPicture, nullptr);
  EXPECT_NE(dlg.m_szPicturePath.find(u"lotto_0.bmp"), std::u16string::npos);
  // Painted into the picture area below the list.
  dlg.ShowWindow(SW_SHOW);
  dlg.UpdateWindow();
  const RECT& area = dlg.m_rcPicture;
  EXPECT_EQ(korvath::testing::PixelOf(dlg.GetSafeHwnd(), (area.left + area.right) / 2, (area.top + area.bottom) / 2),
            RGB(255, 0, 0));
}

}  // namespace
}  // namespace murvane

// Coupon printing: a layout workbook made here (sheet "쿠폰인쇄") loaded into
// the layout model, its first named group listed in the report and printed
// with a data workbook through the throw-away cupsd's raw queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cups_fixture.h"
#include "app_run_setting.h"
#include "label_print.h"
#include "test_env.h"
#include "ui_ctl_def_record.h"
#include "ximage_view.h"
#include "platform/kits/report/report_control.h"
#include "platform/kits/workbook.h"
#include "platform/ui/window.h"

namespace {

using korvath::testing::CupsServer;
using platform::workbook::Book;
using platform::workbook::BookKind;

// Each byte becomes one char16_t, so the result is right for ASCII only; Korean sheet names are
// passed as u"" literals instead.
std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Scene 1 holds an unnamed group 0 and the group 1 "Main"; scene 2 a named
// group that comes later. "Main": background 60 x 40 mm, the data source, a
// barcode, a text (four edges) and a text that is not used.
std::string MakeLayoutBook(const std::string& dir, const std::u16string& sheetName, const std::string& queue) {
  // The sheet "Other" comes first, so a loader that took the first sheet instead of the named one
  // would find no layout. It holds no control: loading every sheet still gives 7 controls, but
  // counts 2 sheets.
  auto book = Book::Create(BookKind::Xml);
  book->addSheet(u"Other")->writeStr(0, 0, u"Printer");
  auto* s = book->addSheet(sheetName);
  // The key " printer " has blanks and a small first letter, and the layout test still reads the
  // queue name from it, so keys are matched trimmed and in any case.
  const std::u16string block[][2] = {
      {u"GUI_LAYOUT", u""}, {u" printer ", U16(queue)}, {u"Printer Type", u"TSPL"}, {u"DPI", u"203"}, {u"Gap", u"3"}};
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 2; ++c)
      if (!block[r][c].empty()) s->writeStr(r, c, block[r][c]);
  // The titles stand in row 16, counted from 0, and the controls follow from row 17. The settings
  // block above them ends at row 4.
  const std::u16string titles[] = {u"No",      u"Scene",     u"Group",
                                   u"Title",   u"Caption",   u"Type",
                                   u"사용/표시", u"위치/크기(Position)", u"Text Size(pt)",
                                   u"Text Color(Normal)",    u"Data Source"};
  for (int c = 0; c < 11; ++c) s->writeStr(16, c, titles[c]);
  // An empty Scene or Group cell carries on the one above, so rows 2 to 6 all belong to scene 1,
  // group 1. The position has two forms: "0, 0, 600 x 400" gives a size, while "100,200,300,250"
  // gives edges, here a size of 200 x 50.
  const std::vector<std::vector<std::u16string>> rows = {
      {u"1", u"1=A:Coupon", u"0=D:", u"bg0", u"", u"Background", u"O", u"0, 0, 300 x 300", u"", u"", u""},
      {u"2", u"", u"1=D:main", u"bg", u"", u"Background", u"O", u"0, 0, 600 x 400", u"", u"", u""},
      {u"3", u"", u"", u"src", u"COUPON", u"DataSource", u"O", u"", u"", u"", u"data.xlsx"},
      {u"4", u"", u"", u"code", u"${CODE}", u"Barcode", u"O", u"100, 0, 100 x 100", u"12", u"#FF8000", u""},
      {u"5", u"", u"", u"name", u"${NAME}", u"Text", u"O", u"100,200,300,250", u"12", u"#0000ff", u""},
      {u"6", u"", u"", u"off", u"${NAME}", u"Text", u"X", u"0, 0, 100 x 100", u"", u"", u""},
      {u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u""},  // no type: no control
      {u"7", u"2=A:Later", u"1=D:Later", u"bg", u"", u"Background", u"O", u"0, 0, 100 x 100", u"", u"", u""}};
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      if (!rows[r][c].empty()) s->writeStr(17 + static_cast<int>(r), static_cast<int>(c), rows[r][c]);
  const std::string path = dir + "/layout.xlsx";
  // EXPECT and not ASSERT, because a fatal gtest assertion can only stand in a function that
  // returns void.
  EXPECT_TRUE(book->saveUtf8(path));
  return path;
}

// The sheet is "Coupon" while the layout's data source says "COUPON", so the print test also needs
// the lookup to ignore case. The header row names the columns that ${CODE} and ${NAME} refer to,
// and the two rows below it make two labels.
std::string MakeDataBook(const std::string& dir) {
  auto book = Book::Create(BookKind::Xml);
  auto* s = book->addSheet(u"Coupon");
  const char16_t* cells[][2] = {{u"CODE", u"NAME"}, {u"C-1", u"Kim"}, {u"C-2", u"Lee"}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 2; ++c) s->writeStr(r, c, cells[r][c]);
  const std::string path = dir + "/data.xlsx";
  EXPECT_TRUE(book->saveUtf8(path));
  return path;
}

// The cast is unchecked: it holds only for reports whose rows are CxUICtlDefRecord, as those
// filled by GfxCouponPrint are. The text is copied, so it outlives the record.
std::u16string Cell(CXTPReportControl& report, int row, int col) {
  auto* rec = static_cast<CxUICtlDefRecord*>(report.GetRecords()->GetAt(row));
  return std::u16string(rec->GetTextValue(col).GetString());
}

TEST(CouponLayoutTest, SheetIntoScenesGroupsAndControls) {
  const std::string dir = korvath::testing::MakeTempDir("couponlayout");
  const std::string path = MakeLayoutBook(dir, u"쿠폰인쇄", "KVQ");
  CxImageView view;
  int info = -1;
  // The 7 are all controls of the sheet: 1 in group 0, 5 in "Main" and 1 in "Later". The unused
  // one counts, the row without a type does not. The count of loaded sheets comes back through
  // info.
  ASSERT_EQ(view.LoadUILayoutFromExcel(U16(path).c_str(), u"쿠폰인쇄", &info, FALSE), 7);
  EXPECT_EQ(info, 1);
  ui_res_info_list_pkg_s* pkg = view.GetCurPkg();
  ASSERT_NE(pkg, nullptr);
  EXPECT_EQ(std::u16string(pkg->sheet_name), u"쿠폰인쇄");
  EXPECT_EQ(std::u16string(pkg->printer_name), u"KVQ");
  EXPECT_EQ(pkg->printer_type, 0);
  EXPECT_EQ(pkg->print_dpi, 203);
  EXPECT_DOUBLE_EQ(pkg->label_gap_mm, 3.0);
  ASSERT_EQ(pkg->scenes->size(), 2u);
  // The index is the number written in the Scene cell, not a position: "1=A:Coupon" is the first
  // scene in the sheet and is found at 1. Groups work alike, with the unnamed one at 0.
  ui_res_scene_info_s* scene = pkg->scenes->at(1);
  EXPECT_EQ(std::u16string(scene->name), u"Coupon");
  ASSERT_EQ(scene->groups->size(), 2u);
  EXPECT_EQ(std::u16string(scene->groups->at(0)->name), u"");
  ui_res_group_info_s* main = scene->groups->at(1);
  EXPECT_EQ(std::u16string(main->name), u"Main");  // first letter upper-case
  const std::vector<ui_res_info_s*>& ctrls = *main->ctrls;
  ASSERT_EQ(ctrls.size(), 5u);
  // The background is the same object as the first control, not a copy. Its size becomes the label
  // size in tenths of a millimetre, so 600 x 400 is 60 x 40 mm.
  EXPECT_EQ(main->bg_ctrl, ctrls[0]);
  EXPECT_EQ(main->label_size_01mm[0], 600);
  EXPECT_EQ(main->label_size_01mm[1], 400);
  const ui_res_info_s* text = ctrls[3];
  EXPECT_EQ(text->ctrl_type, 7);
  EXPECT_EQ(text->ctrl_num, 5);
  EXPECT_EQ(text->pos.x, 100);
  EXPECT_EQ(text->pos.y, 200);
  // Width and height come from the four edges: 300 - 100 = 200 and 250 - 200 = 50.
  EXPECT_EQ(text->size.cx, 200);
  EXPECT_EQ(text->size.cy, 50);
  EXPECT_EQ(text->text_color, 0xFF0000u);  // #0000ff as COLORREF
  // An "X" in the used column keeps the control in the model with its flag off; it is left out at
  // printing, not at loading.
  EXPECT_FALSE(ctrls[4]->is_used);
  EXPECT_EQ(std::u16string(ctrls[1]->image_path), u"data.xlsx");
  EXPECT_EQ(pkg->ctrls->size(), 7u);

  // Every sheet: the named one stays current; an unknown sheet alone loads nothing.
  EXPECT_EQ(view.LoadUILayoutFromExcel(U16(path).c_str(), u"쿠폰인쇄", &info, TRUE), 7);
  EXPECT_EQ(info, 2);
  EXPECT_EQ(std::u16string(view.GetCurPkg()->sheet_name), u"쿠폰인쇄");
  // A load replaces what was there before, even when it finds nothing: the packages of the
  // previous call are gone afterwards.
  EXPECT_EQ(view.LoadUILayoutFromExcel(U16(path).c_str(), u"없는시트", &info, FALSE), 0);
  EXPECT_TRUE(view.GetCurPkgs()->empty());
  EXPECT_EQ(info, 0);
}

// The report lists the first named group's controls; the jobs reach the
// queue byte for byte: header, one page per data row, the footer.
TEST(CouponPrintTest, FirstNamedGroupThroughTheQueue) {
  // Has to run before the report control below is created; the layout test has no control and does
  // without it.
  platform::ui::EnsureApplication();
  CupsServer* cups = CupsServer::Get();
  ASSERT_NE(cups, nullptr) << "cupsd did not start";
  const std::string dir = korvath::testing::MakeTempDir("couponprint");
  const std::string layout = MakeLayoutBook(dir, u"쿠폰인쇄", cups->Queue());
  const std::string data = MakeDataBook(dir);
  app_run_setting_s setting{};
  CXTPReportControl report;
  // The cupsd and its output file are shared by the tests, so old output is removed before
  // printing. Otherwise the wait below could end on the bytes of an earlier job.
  cups->ClearOutput();
  char header[LABEL_HEADER_SIZE] = {};
  const std::string footer = "EOJ\r\n";
  EXPECT_EQ(GfxCouponPrint(U16(layout).c_str(), U16(data).c_str(), 1, &setting, &report, 0, header, 0,
                           reinterpret_cast<const BYTE*>(footer.data()), static_cast<int>(footer.size()), nullptr,
                           nullptr),
            2);
  ASSERT_TRUE(cups->WaitForOutput());
  std::string expected =
      "SIZE 60mm, 40mm\r\nGAP 3mm, 0mm\r\nDIRECTION 0, 0\r\nREFERENCE 0, 0\r\nOFFSET 0mm\r\nSET PEEL OFF\r\n"
      "SET TEAR OFF\r\nSET CUTTER OFF\r\n";
  // Positions turn from 0.1 mm into dots by value * 203 / 250.4 with the fraction dropped: 100
  // gives 81 and 200 gives 162. The unused text yields no command. Each page ends with a NUL byte,
  // added as a char because a NUL inside a literal would end it; the footer has none.
  for (const auto& [code, name] : {std::pair<std::string, std::string>{"C-1", "Kim"}, {"C-2", "Lee"}})
    expected += "CLS\r\nBARCODE 81,0,\"128M\",81,1,0,2,2,\"" + code + "\"\r\nTEXT 81,162,\"K\",0,1,1,\"" + name +
                "\"\r\nPRINT 1\r\n" + '\0';
  expected += footer;
  EXPECT_EQ(korvath::testing::ReadFile(cups->OutputFile()), expected);

  // All five controls of "Main" are listed, also the data source and the unused text that print
  // nothing.
  ASSERT_EQ(report.GetRecords()->GetCount(), 5);
  // Positions are shown in one form whatever the sheet used: the edges 100,200,300,250 of "name"
  // read as 100,200, 200x50.
  struct RowCase {
    int row;
    const char16_t *title, *pos, *color;
    int type;
  } cases[] = {{0, u"bg", u"0,0, 600x400", u"", 1},
               {2, u"code", u"100,0, 100x100", u"#FF8000", 41},
               {3, u"name", u"100,200, 200x50", u"#0000ff", 7}};
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.row);
    auto* rec = static_cast<CxUICtlDefRecord*>(report.GetRecords()->GetAt(c.row));
    EXPECT_EQ(Cell(report, c.row, UICTL_COL_TITLE), c.title);
    EXPECT_EQ(Cell(report, c.row, UICTL_COL_POS), c.pos);
    EXPECT_EQ(Cell(report, c.row, UICTL_COL_POS_ORG), c.pos);
    EXPECT_EQ(Cell(report, c.row, UICTL_COL_COLOR_N), c.color);
    EXPECT_EQ(rec->GetOptionsValue(UICTL_COL_TYPE), static_cast<DWORD>(c.type));
    EXPECT_EQ(rec->GetOptionsValue(UICTL_COL_GROUP), 101u);  // scene 1, group 1
    EXPECT_EQ(rec->GetCtrl(), nullptr);                        // the model is gone with the call
  }
  EXPECT_EQ(static_cast<CxUICtlDefRecord*>(report.GetRecords()->GetAt(2))->GetNumberValue(UICTL_COL_NO), 4);
  // The report shows the layout's own placeholder, not a value from the data workbook.
  EXPECT_EQ(Cell(report, 2, UICTL_COL_CAPTION), u"${CODE}");
}

// A missing sheet, a corrupt or missing layout and a missing data workbook
// print nothing and leave the report as it was.
TEST(CouponPrintTest, BadLayoutPrintsNothing) {
  platform::ui::EnsureApplication();
  CupsServer* cups = CupsServer::Get();
  ASSERT_NE(cups, nullptr) << "cupsd did not start";
  const std::string dir = korvath::testing::MakeTempDir("couponbad");
  const std::string other = MakeLayoutBook(dir, u"다른시트", cups->Queue());
  const std::string data = MakeDataBook(dir);
  const std::string corrupt = korvath::testing::WriteFile(dir + "/corrupt.xlsx", "PK\x03\x04 not a workbook at all");
  // A directory of its own, since MakeLayoutBook writes to layout.xlsx each time and would replace
  // the workbook with the other sheet name.
  const std::string good = korvath::testing::MakeTempDir("coupongood");
  const std::string layout = MakeLayoutBook(good, u"쿠폰인쇄", cups->Queue());
  const std::pair<std::string, std::string> cases[] = {
      {other, data}, {corrupt, data}, {dir + "/none.xlsx", data}, {layout, dir + "/none.xlsx"}};
  cups->ClearOutput();
  for (const auto& [lay, dat] : cases) {
    SCOPED_TRACE(lay + " " + dat);
    CXTPReportControl report;
    // One row put in beforehand shows whether a call touched the report.
    ui_res_info_s placeholder{};
    placeholder.ctrl_num = 99;
    report.AddRecord(CodeGenMakeUICtlDefRecord(&placeholder, 1, 1, nullptr));
    const bool layoutReadable = lay == layout;
    EXPECT_EQ(GfxCouponPrint(U16(lay).c_str(), U16(dat).c_str(), 1, nullptr, &report, 0, nullptr, 0, nullptr, 0,
                             nullptr, nullptr),
              0);
    // The report depends on the layout alone. With a good layout its five controls replace the
    // placeholder before the missing data workbook stops the printing; with a bad one the single
    // row stays.
    EXPECT_EQ(report.GetRecords()->GetCount(), layoutReadable ? 5 : 1);
  }
  EXPECT_EQ(GfxCouponPrint(nullptr, nullptr, 1, nullptr, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, nullptr), 0);
  // One wait after the loop covers every call above, because the output was cleared before the
  // first of them.
  EXPECT_FALSE(cups->WaitForOutput(2));

  // A corrupt workbook after a good one leaves the model empty.
  CxImageView view;
  // The good load comes first so that there is a model to lose. An unreadable workbook returns -1,
  // unlike an unknown sheet in a readable one, which returns 0.
  ASSERT_GT(view.LoadUILayoutFromExcel(U16(layout).c_str(), u"쿠폰인쇄", nullptr, FALSE), 0);
  EXPECT_EQ(view.LoadUILayoutFromExcel(U16(corrupt).c_str(), u"쿠폰인쇄", nullptr, TRUE), -1);  // unreadable
  EXPECT_TRUE(view.GetCurPkgs()->empty());
  EXPECT_EQ(view.GetCurPkg(), nullptr);
}

}  // namespace

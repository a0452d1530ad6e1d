// Label jobs from label workbooks made here, sent raw through the throw-away
// cupsd's queue and compared byte for byte with what its device received.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "cups_fixture.h"
#include "app_run_setting.h"
#include "label_print.h"
#include "test_env.h"
#include "platform/kits/print.h"
#include "platform/kits/report/report_control.h"
#include "platform/kits/workbook.h"
#include "platform/ui/window.h"

namespace {

using korvath::testing::CupsServer;
using platform::workbook::Book;
using platform::workbook::BookKind;

// The header row of the label workbook: printer, size, a QR code and a text.
std::string MakeLabelBook(const std::string& dir, const std::u16string& printerCell,
                          const std::vector<std::vector<std::u16string>>& rows) {
  auto book = Book::Create(BookKind::Xml);
  auto* sheet = book->addSheet(u"Labels");
  // Each header cell describes its column. LABEL gives the size in 0.1 mm; QTY is a QR code with
  // edges 100 to 300, so 200 wide, and a font of 12 from "@12p"; NAME has no kind word and becomes
  // a text with the default font size 10. The blanks before NAME are dropped.
  const std::u16string head[] = {printerCell, u"LABEL[600 x 400]", u"QTY(QR:100,100,300,300)@12p",
                                 u"  NAME(100,100,200x200)"};
  for (int c = 0; c < 4; ++c) sheet->writeStr(0, c, head[c]);
  // Data row r goes to sheet row r + 1, below the header. Empty strings are not written, so those
  // cells do not exist in the workbook.
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      if (!rows[r][c].empty()) sheet->writeStr(static_cast<int>(r + 1), static_cast<int>(c), rows[r][c]);
  const std::string path = dir + "/labels.xlsx";
  EXPECT_TRUE(book->saveUtf8(path));
  return path;
}

std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// The pages are kept without the NUL byte that follows each of them on the wire, because the text
// returned for display has none; the test adds it where it compares device output.
struct LabelCase {
  int printerType;
  std::string header;  // expected header text (TSPL only)
  std::string page1, page2;
};

class LabelPrintTest : public ::testing::TestWithParam<LabelCase> {};

// The workbook is first turned into jobs, a printer name and a header, and these results are then
// fed to the printing call. The same jobs are printed twice, so printing must not use them up;
// they are freed only at the end.
TEST_P(LabelPrintTest, JobsThroughTheQueueByteForByte) {
  const LabelCase& tc = GetParam();
  CupsServer* cups = CupsServer::Get();
  ASSERT_NE(cups, nullptr) << "cupsd did not start";
  const std::string dir = korvath::testing::MakeTempDir("labels");
  // The second data row prints nothing and makes no label.
  const std::string path = MakeLabelBook(dir, u"PRINTER=" + U16(cups->Queue()) + u"   ",
                                         {{u"", u"", u"A1", u"Kim"}, {u"", u"", u"", u""}, {u"", u"", u"B2", u"Lee"}});
  // Scale and start point are settings kept between calls and changed by other tests, so they are
  // set here to the values the expected dots are worked out with.
  GfxSetPrintScale(1.0);
  GfxSetPrintStartPt(0, 0);
  std::vector<print_raw_data_s*> jobs;
  ui_res_group_info_s group{};
  TCHAR printer[LABEL_PRINTER_NAME_SIZE] = {};
  // The start text shows whether the buffer was written: only printer type 0 puts a header there.
  char header[LABEL_HEADER_SIZE] = "untouched";
  int headerLen = -1, w = -1, h = -1;
  CString all;
  const int n = GfxGetPrintingWorkDataToText2(nullptr, U16(path).c_str(), 1, 203, 2, &jobs, &group, printer, &all,
                                              nullptr, nullptr, tc.printerType, &w, &h, header, &headerLen, 1, 0, 0);
  ASSERT_EQ(n, 2);
  ASSERT_EQ(jobs.size(), 2u);
  // The blanks behind the queue name in the PRINTER cell are gone, otherwise the queue would not
  // be found below.
  EXPECT_EQ(std::u16string(printer), U16(cups->Queue()));
  // The returned width and height are whole millimetres, while the group keeps 0.1 mm: 60 against
  // 600.
  EXPECT_EQ(w, 60);
  EXPECT_EQ(h, 40);
  EXPECT_EQ(group.label_size_01mm[0], 600);
  ASSERT_NE(group.ctrls, nullptr);
  // The PRINTER and LABEL columns set up the job and make no control, so four columns leave two.
  ASSERT_EQ(group.ctrls->size(), 2u);
  EXPECT_EQ((*group.ctrls)[0]->ctrl_type, 42);
  EXPECT_EQ((*group.ctrls)[0]->font_size[0], 12);
  EXPECT_EQ((*group.ctrls)[0]->size.cx, 200);
  EXPECT_EQ((*group.ctrls)[1]->ctrl_type, 7);
  EXPECT_EQ((*group.ctrls)[1]->font_size[0], 10);
  EXPECT_EQ(std::u16string((*group.ctrls)[1]->caption), u"${NAME}");
  // Job 1 comes from the third data row, as the blank second row made no job. Its first value is
  // that of the first column with a control.
  EXPECT_EQ(std::u16string(jobs[1]->first_value), u"B2");
  EXPECT_EQ(std::u16string(all.GetString()), U16(tc.page1 + tc.page2));
  const std::string headerText = tc.printerType == 1 ? "untouched" : tc.header;
  EXPECT_EQ(std::string(header), headerText);
  // The length is that of the text found in the buffer, even when the call wrote none: for printer
  // type 1 it is 9, the length of "untouched". The buffer must therefore hold a terminated string
  // on entry.
  EXPECT_EQ(headerLen, static_cast<int>(headerText.size()));

  cups->ClearOutput();
  const std::string footer = "END\r\n";
  std::vector<int> stages;
  // The callback captures nothing and reaches the vector through ctx, which is the &stages given
  // to the printing call.
  auto cb = [](void* ctx, const BYTE*, int, const TCHAR*, int, int stage) {
    static_cast<std::vector<int>*>(ctx)->push_back(stage);
    return 1;
  };
  // A page count beyond the jobs is cut to them.
  EXPECT_EQ(GfxPrintUsingRawDataList(printer, &jobs, u"Label-Print", 5, reinterpret_cast<const BYTE*>(header),
                                     headerLen, reinterpret_cast<const BYTE*>(footer.data()),
                                     static_cast<int>(footer.size()), &stages, cb),
            2);
  ASSERT_TRUE(cups->WaitForOutput());
  std::string expected = tc.printerType == 1 ? "" : tc.header;
  expected += tc.page1 + std::string(1, '\0') + tc.page2 + std::string(1, '\0') + footer;
  // With printer type 1 the header buffer still holds the start text, and its length of 9 was
  // passed on, so these bytes go out before the first page.
  if (tc.printerType == 1) expected = "untouched" + expected;
  EXPECT_EQ(korvath::testing::ReadFile(cups->OutputFile()), expected);
  // The document has four pieces, the header, two pages and the footer, yet the callback runs five
  // times: ending the work is reported too, as it is when nothing was printed.
  EXPECT_EQ(stages, (std::vector<int>{3, 3, 3, 5, 5}));

  // One page only.
  cups->ClearOutput();
  // Without header and footer the device gets the page and its NUL byte alone.
  EXPECT_EQ(GfxPrintUsingRawDataList(printer, &jobs, u"Label-Print", 1, nullptr, 0, nullptr, 0, nullptr, nullptr), 1);
  ASSERT_TRUE(cups->WaitForOutput());
  EXPECT_EQ(korvath::testing::ReadFile(cups->OutputFile()), tc.page1 + std::string(1, '\0'));

  // The jobs and the group are separate allocations and need a call each; freeing the list also
  // empties the vector.
  GfxFreePrintRawDataList(&jobs);
  EXPECT_TRUE(jobs.empty());
  GfxFreeUIResGroupInfo(&group);
}

// The size comes from the cell "LABEL[600 x 400]", and the gap of 2 mm from the argument after the
// 203 dpi in the test's call.
const char kTsplHeader[] =
    "SIZE 60mm, 40mm\r\nGAP 2mm, 0mm\r\nDIRECTION 1, 0\r\nREFERENCE 0, 0\r\nOFFSET 0mm\r\nSET PEEL OFF\r\n"
    "SET TEAR OFF\r\nSET CUTTER OFF\r\n";

// The same workbook in two printer languages, TSPL for type 0 and ZPL for type 1. The position 100
// is 81 dots in both. In ZPL the QR value follows the fixed text "QA,A", so A1 reads "QA,AA1".
INSTANTIATE_TEST_SUITE_P(
    Languages, LabelPrintTest,
    ::testing::Values(
        LabelCase{0, kTsplHeader,
                  "CLS\r\nQRCODE 81,81,H,7,M,0,M1,S1,\"A1\"\r\nTEXT 81,81,\"K\",0,1,1,\"Kim\"\r\nPRINT 1\r\n",
                  "CLS\r\nQRCODE 81,81,H,7,M,0,M1,S1,\"B2\"\r\nTEXT 81,81,\"K\",0,1,1,\"Lee\"\r\nPRINT 1\r\n"},
        LabelCase{1, "",
                  "^XA\r\n^LH0,0\r\n^FO81,81^BQI,6,2\r\n^FDQA,AA1^FS\r\n^FO81,81\r\n^A0,8,7\r\n^FDKim^FS\r\n^XZ\r\n",
                  "^XA\r\n^LH0,0\r\n^FO81,81^BQI,6,2\r\n^FDQA,AB2^FS\r\n^FO81,81\r\n^A0,8,7\r\n^FDLee^FS\r\n^XZ\r\n"}));

TEST(LabelPrintLimitsTest, PrinterNameCutTo99) {
  const std::string dir = korvath::testing::MakeTempDir("labelname");
  const std::string path = MakeLabelBook(dir, u"PRINTER=" + std::u16string(150, u'P'), {{u"", u"", u"A1", u""}});
  ui_res_group_info_s group{};
  // Eight places more than the call may use, all filled with '#': the one right after the official
  // size must still be '#', which shows that the cut name and its terminator stayed inside.
  TCHAR printer[LABEL_PRINTER_NAME_SIZE + 8];
  std::fill(std::begin(printer), std::end(printer), u'#');
  // The job list, the text and the numeric outputs may be null; the label is still made and
  // counted.
  EXPECT_EQ(GfxGetPrintingWorkDataToText2(nullptr, U16(path).c_str(), 1, 203, 2, nullptr, &group, printer, nullptr,
                                          nullptr, nullptr, 0, nullptr, nullptr, nullptr, nullptr, 1, 0, 0),
            1);
  EXPECT_EQ(std::u16string(printer), std::u16string(99, u'P'));
  EXPECT_EQ(printer[LABEL_PRINTER_NAME_SIZE], u'#');
  GfxFreeUIResGroupInfo(&group);
}

TEST(LabelPrintLimitsTest, CorruptOrMissingWorkbookWritesNothing) {
  const std::string dir = korvath::testing::MakeTempDir("labelbad");
  const std::string bad = korvath::testing::WriteFile(dir + "/bad.xlsx", "PK\x03\x04 not a workbook at all");
  // The outputs are filled beforehand to see what a failure does. Texts keep their content, while
  // the three numbers go from 7 to 0. A file that starts like a zip archive but is no workbook
  // behaves like a missing one.
  for (const std::string& path : {bad, dir + "/missing.xlsx"}) {
    std::vector<print_raw_data_s*> jobs;
    ui_res_group_info_s group{};
    TCHAR printer[LABEL_PRINTER_NAME_SIZE] = u"keep";
    char header[LABEL_HEADER_SIZE] = "keep";
    int headerLen = 7, w = 7, h = 7;
    CString all;
    EXPECT_EQ(GfxGetPrintingWorkDataToText2(nullptr, U16(path).c_str(), 1, 203, 2, &jobs, &group, printer, &all,
                                            nullptr, nullptr, 0, &w, &h, header, &headerLen, 1, 0, 0),
              0);
    EXPECT_TRUE(jobs.empty());
    EXPECT_TRUE(!group.ctrls || group.ctrls->empty());
    EXPECT_EQ(std::u16string(printer), u"keep");
    EXPECT_EQ(std::string(header), "keep");
    EXPECT_TRUE(all.IsEmpty());
    EXPECT_EQ(headerLen + w + h, 0);
  }
  EXPECT_EQ(GfxGetPrintingWorkDataToText2(nullptr, nullptr, 1, 203, 2, nullptr, nullptr, nullptr, nullptr, nullptr,
                                          nullptr, 0, nullptr, nullptr, nullptr, nullptr, 1, 0, 0),
            0);
}

// Without a job vector each label becomes a queue row. A recurring name takes
// the later column, an unknown kind word gives a text, a date prints as
// year-month-day, an empty merged cell takes the range's first cell, and the
// offsets move the first label only.
TEST(LabelPrintLimitsTest, QueueRowsWithoutJobs) {
  platform::ui::EnsureApplication();
  const std::string dir = korvath::testing::MakeTempDir("labelrows");
  auto book = Book::Create(BookKind::Xml);
  auto* sheet = book->addSheet(u"Labels");
  auto* dateFormat = book->addFormat();
  // The date is stored as a number, and only this cell format marks it as a date. The time 13:45
  // in the same number is not printed.
  dateFormat->setNumFormat(platform::workbook::kNumDate);
  // The first SN column gives the barcode and its place, the second gives the value: "new" is
  // printed and "old" is not.
  sheet->writeStr(0, 0, u"SN(BAR:0,0,100,100)");
  sheet->writeStr(0, 1, u"SN");
  sheet->writeStr(0, 2, u"BOXED(BOX:0,0,100x100)");
  sheet->writeStr(0, 3, u"DAY(0,200,100x50)");
  sheet->writeStr(1, 0, u"old");
  sheet->writeStr(1, 1, u"new");
  sheet->writeStr(1, 2, u"x");
  sheet->writeNum(1, 3, book->datePack(2026, 3, 7, 13, 45), dateFormat);
  sheet->writeStr(2, 2, u"y");
  // Rows 1 and 2 of column 1 are merged, so the second label, whose SN cell is empty, still gets
  // "new". Its DAY cell is empty and not merged, so that text is missing from the label.
  ASSERT_TRUE(sheet->setMerge(1, 2, 1, 1));
  ASSERT_TRUE(book->saveUtf8(dir + "/rows.xlsx"));
  CXTPReportControl report;
  // This old row has to disappear: the count of 2 below leaves room for the new labels only.
  report.AddRecord(new CxPrintOutputQueueRecord(9, 1, u"stale", u"", u"", u"", u"", u"", u"", 0));
  ui_res_group_info_s group{};
  CString all;
  EXPECT_EQ(GfxGetPrintingWorkDataToText2(nullptr, U16(dir + "/rows.xlsx").c_str(), 0, 203, 2, nullptr, &group,
                                          nullptr, &all, nullptr, &report, 0, nullptr, nullptr, nullptr, nullptr, 1, 10,
                                          20),
            2);
  // The offsets 10 and 20 are in 0.1 mm and are added before the conversion. On the first label 10
  // gives 8 dots, 20 gives 16, and the date at 200 + 20 = 220 gives 178. The second label starts
  // at 0,0 again.
  const std::u16string pages[] = {
      u"CLS\r\nBARCODE 8,16,\"128M\",81,1,0,2,2,\"new\"\r\nTEXT 8,16,\"K\",0,1,1,\"x\"\r\n"
      u"TEXT 8,178,\"K\",0,1,1,\"2026-03-07\"\r\nPRINT 1\r\n",
      u"CLS\r\nBARCODE 0,0,\"128M\",81,1,0,2,2,\"new\"\r\nTEXT 0,0,\"K\",0,1,1,\"y\"\r\nPRINT 1\r\n"};
  ASSERT_EQ(report.GetRecords()->GetCount(), 2);
  for (int i = 0; i < 2; ++i) {
    auto* row = static_cast<CxPrintOutputQueueRecord*>(report.GetRecords()->GetAt(i));
    // Column 1 holds the label number counted from 1; the values printed start at column 3.
    EXPECT_EQ(row->GetNumberValue(1), i + 1);
    EXPECT_EQ(std::u16string(row->GetPageText().GetString()), pages[i]);
    EXPECT_EQ(std::u16string(row->GetTextValue(3).GetString()), u"new");
    EXPECT_EQ(std::u16string(row->GetTextValue(4).GetString()), i == 0 ? u"x" : u"y");
  }
  EXPECT_EQ(std::u16string(all.GetString()), pages[0] + pages[1]);
  GfxFreeUIResGroupInfo(&group);
}

// One buffer as a raw document; an unknown queue prints nothing but still ends the work.
TEST(LabelPrintLimitsTest, RawBufferAndUnknownQueue) {
  CupsServer* cups = CupsServer::Get();
  ASSERT_NE(cups, nullptr) << "cupsd did not start";
  cups->ClearOutput();
  // The length is given because the data holds a NUL byte, where a string made from the plain
  // literal would end. A raw job has to pass such bytes unchanged.
  const std::string bytes("SIZE 1mm\r\n\0\x01\xff", 12);
  EXPECT_EQ(GfxPrintUsingRawData(U16(cups->Queue()).c_str(), reinterpret_cast<const BYTE*>(bytes.data()),
                                 static_cast<int>(bytes.size()), u"raw"),
            1);
  ASSERT_TRUE(cups->WaitForOutput());
  EXPECT_EQ(korvath::testing::ReadFile(cups->OutputFile()), bytes);
  EXPECT_EQ(GfxPrintUsingRawData(u"no-such-queue", reinterpret_cast<const BYTE*>(bytes.data()), 3, u"raw"), 0);

  // The entry is made with new and its bytes with malloc, the way the list's own free function,
  // called at the end, takes them.
  std::vector<print_raw_data_s*> jobs{new print_raw_data_s{static_cast<char*>(std::malloc(2)), 2, nullptr}};
  std::vector<int> stages;
  auto cb = [](void* ctx, const BYTE* data, int len, const TCHAR*, int, int stage) {
    // The stage becomes 99 only when the ending message arrives with its exact text. The length is
    // compared first, so no more than the 33 bytes passed are read.
    if (stage == 5 && len == 33 && std::string(reinterpret_cast<const char*>(data), 33) ==
                                       "*****PRINTING WORK ENDED..*****\r\n")
      stage = 99;
    static_cast<std::vector<int>*>(ctx)->push_back(stage);
    return 1;
  };
  EXPECT_EQ(GfxPrintUsingRawDataList(u"no-such-queue", &jobs, u"x", 0, nullptr, 0, nullptr, 0, &stages, cb), 0);
  EXPECT_EQ(GfxPrintUsingRawDataList(nullptr, nullptr, u"x", 0, nullptr, 0, nullptr, 0, &stages, cb), 0);
  // Each call reports once, with the ending message and nothing else, so a caller that waits for
  // the end gets it even with a null printer and a null list.
  EXPECT_EQ(stages, (std::vector<int>{99, 99}));
  GfxFreePrintRawDataList(&jobs);
  GfxFreePrintRawDataList(nullptr);
}

// Builds a control like those of a loaded layout. The texts are copied to the heap because the
// control is later released by GfxFreeUIResInfo or with its group, so literals must not be put in.
// Without a source, image_path stays as GfxNewUIResInfo left it.
ui_res_info_s* NewCtrl(int kind, int x, int y, int w, int h, const std::u16string& text, const std::u16string& src = u"") {
  ui_res_info_s* c = GfxNewUIResInfo();
  c->ctrl_type = kind;
  c->pos = POINT{x, y};
  c->size = SIZE{w, h};
  c->is_used = 1;
  c->font_size[0] = 10;
  auto heap = [](const std::u16string& t) {
    auto* p = static_cast<TCHAR*>(std::malloc((t.size() + 1) * sizeof(TCHAR)));
    std::copy(t.begin(), t.end(), p);
    p[t.size()] = 0;
    return p;
  };
  c->caption = heap(text);
  if (!src.empty()) c->image_path = heap(src);
  return c;
}

// A designed layout: the data source names the sheet (any case) and gives the
// upload address; the jobs are printed under "Label-Print" through the queue.
TEST(LabelPrintLayoutTest, DesignedLayoutThroughTheQueue) {
  CupsServer* cups = CupsServer::Get();
  ASSERT_NE(cups, nullptr) << "cupsd did not start";
  const std::string dir = korvath::testing::MakeTempDir("coupon");
  auto book = Book::Create(BookKind::Xml);
  // This sheet comes first and has a CODE column too, but no rows: taking it instead of the one
  // named by the data source would give no labels.
  book->addSheet(u"Other")->writeStr(0, 0, u"CODE");
  auto* sheet = book->addSheet(u"Coupon");
  sheet->writeStr(0, 0, u"CODE");
  sheet->writeStr(0, 1, u"UNUSED");
  sheet->writeStr(1, 0, u"C-1");
  sheet->writeStr(2, 0, u"C-2");
  ASSERT_TRUE(book->saveUtf8(dir + "/data.xlsx"));

  app_run_setting_s setting{};
  setting.site_idx = 3;
  setting.server_script_type = 3;
  // web_api_url points into this string, so it has to live, unchanged, as long as the setting is
  // used.
  std::u16string base = u"http://127.0.0.1:1/api";
  setting.web_api_url = base.data();
  ui_res_group_info_s group{};
  // A background that gives the label size, the data source and a barcode. The vector is allocated
  // with new because the group is released as a whole at the end.
  group.ctrls = new std::vector<ui_res_info_s*>{NewCtrl(1, 0, 0, 600, 400, u""), NewCtrl(97, 0, 0, 0, 0, u"COUPON", u"{WEB}/coupon_list"),
                 NewCtrl(41, 100, 0, 100, 100, u"${CODE}")};
  cups->ClearOutput();
  char header[LABEL_HEADER_SIZE] = {};
  int headerLen = 0;
  // This one call reads the data, fills the header and prints. It returns the number of labels,
  // and the header's length comes back through headerLen.
  EXPECT_EQ(GfxCouponPreparePrintData(U16(dir + "/data.xlsx").c_str(), 1, &setting, nullptr, 0, &group, header,
                                      &headerLen, nullptr, 0, U16(cups->Queue()).c_str(), 0, 203, 3, nullptr, nullptr),
            2);
  ASSERT_TRUE(cups->WaitForOutput());
  const std::string head =
      "SIZE 60mm, 40mm\r\nGAP 3mm, 0mm\r\nDIRECTION 0, 0\r\nREFERENCE 0, 0\r\nOFFSET 0mm\r\nSET PEEL OFF\r\n"
      "SET TEAR OFF\r\nSET CUTTER OFF\r\n";
  EXPECT_EQ(headerLen, static_cast<int>(head.size()));
  std::string expected = head;
  for (const char* code : {"C-1", "C-2"})
    expected += std::string("CLS\r\nBARCODE 81,0,\"128M\",81,1,0,2,2,\"") + code + "\"\r\nPRINT 1\r\n" + '\0';
  EXPECT_EQ(korvath::testing::ReadFile(cups->OutputFile()), expected);
  // The address of the data source, "{WEB}/coupon_list", leads to an upload address containing
  // "coupon_up", with the parameters at its end. The last 13 characters are exactly
  // "?rsp=xml&co=3".
  ASSERT_NE(group.upload_url, nullptr);
  const std::u16string url = group.upload_url;
  EXPECT_NE(url.find(u"coupon_up"), std::u16string::npos) << std::string(url.begin(), url.end());
  EXPECT_EQ(url.substr(url.size() - 13), u"?rsp=xml&co=3");

  // Without a data source: one label of the controls' own texts; a missing workbook prints nothing.
  GfxFreeUIResInfo((*group.ctrls)[1]);
  group.ctrls->erase(group.ctrls->begin() + 1);
  CString all;
  EXPECT_EQ(GfxGetPrintingWorkDataToText(U16(dir + "/data.xlsx").c_str(), 1, &setting, 0, &group, 203, 3, nullptr,
                                         &all, nullptr, nullptr, 0, nullptr, nullptr, nullptr, nullptr),
            1);
  // With no data source nothing replaces the placeholder, so ${CODE} itself is printed.
  EXPECT_EQ(std::u16string(all.GetString()), u"CLS\r\nBARCODE 81,0,\"128M\",81,1,0,2,2,\"${CODE}\"\r\nPRINT 1\r\n");
  EXPECT_EQ(GfxCouponPreparePrintData(U16(dir + "/none.xlsx").c_str(), 1, &setting, nullptr, 0, &group, header,
                                      &headerLen, nullptr, 0, U16(cups->Queue()).c_str(), 0, 203, 3, nullptr, nullptr),
            0);
  GfxFreeUIResGroupInfo(&group);
}

// A body longer than 1999 characters keeps the whole commands that fit; a
// name longer than 99 characters is cut and still finds its column.
TEST(LabelPrintLimitsTest, LongBodiesAndNamesAreCut) {
  const std::string dir = korvath::testing::MakeTempDir("labellong");
  auto book = Book::Create(BookKind::Xml);
  auto* sheet = book->addSheet(u"Labels");
  for (int c = 0; c < 20; ++c) {
    // The first name is 120 characters long and is cut to 99. Its value must still be found,
    // though the name in the sheet is longer than the one kept.
    sheet->writeStr(0, c, (c == 0 ? std::u16string(120, u'N') : u"F" + U16(std::to_string(c))) + u"(0,0,10x10)");
    sheet->writeStr(1, c, std::u16string(150, u'v'));
  }
  ASSERT_TRUE(book->saveUtf8(dir + "/long.xlsx"));
  ui_res_group_info_s group{};
  CString all;
  ASSERT_EQ(GfxGetPrintingWorkDataToText2(nullptr, U16(dir + "/long.xlsx").c_str(), 1, 203, 2, nullptr, &group,
                                          nullptr, &all, nullptr, nullptr, 0, nullptr, nullptr, nullptr, nullptr, 1, 0,
                                          0),
            1);
  const std::u16string cmd = u"TEXT 0,0,\"K\",0,1,1,\"" + std::u16string(150, u'v') + u"\"\r\n";
  std::u16string body;
  // One command has 173 characters: 20 before the value, 150 of value and 3 after it. 1999 / 173
  // gives 11, so 11 of the 20 texts are kept (1903 characters); a twelfth would need 2076 and is
  // left out whole. CLS and PRINT still frame the shortened body.
  for (int i = 0; i < 1999 / static_cast<int>(cmd.size()); ++i) body += cmd;
  EXPECT_EQ(std::u16string(all.GetString()), u"CLS\r\n" + body + u"PRINT 1\r\n");
  EXPECT_EQ(std::u16string((*group.ctrls)[0]->caption), u"${" + std::u16string(99, u'N') + u"}");
  GfxFreeUIResGroupInfo(&group);
}

// A document left unfinished is cancelled: nothing of it reaches the device.
TEST(RawPrinterTest, AbandonedDocumentPrintsNothing) {
  CupsServer* cups = CupsServer::Get();
  ASSERT_NE(cups, nullptr) << "cupsd did not start";
  cups->ClearOutput();
  {
    // The inner block ends the printer's life with its document still open; its destructor does
    // the cancelling that the wait below checks.
    platform::print::RawPrinter p;
    EXPECT_FALSE(p.StartDocument("none"));
    // Neither failure spoils the object: the same printer opens a real queue right after. The
    // second StartDocument is refused while one is open, and writing to the first goes on.
    EXPECT_FALSE(p.Open("no-such-queue"));
    ASSERT_TRUE(p.Open("KVTEST"));  // any case
    ASSERT_TRUE(p.StartDocument("half"));
    EXPECT_FALSE(p.StartDocument("twice"));
    EXPECT_TRUE(p.Write("half a label", 12));
  }
  EXPECT_FALSE(cups->WaitForOutput(2));
  // A printer that was never opened refuses to write or to end a document.
  platform::print::RawPrinter p;
  EXPECT_FALSE(p.Write("x", 1));
  EXPECT_FALSE(p.EndDocument());
}

TEST(LabelPrintUnitsTest, ConversionsAndSettings) {
  GfxSetPrintScale(1.0);
  GfxSetPrinterResolution(203);
  // 100 * 203 / 250.4 is 81.07 and gives 81; dividing by 254 would give 79. MM2DOT takes whole
  // millimetres and divides by 25.4: 10 * 203 / 25.4 is 79.9, cut to 79, not rounded.
  EXPECT_EQ(MM2DOT2(100, 203), 81);  // 250.4, not 254: stored layouts rely on it
  EXPECT_EQ(MM2DOT(10, 203), 79);
  // Zero is never used as a resolution: 203 is read back, and a dpi of 0 given to MM2DOT brings
  // the same 79 as above.
  GfxSetPrinterResolution(0);
  EXPECT_EQ(GfxGetPrinterResolution(), 203);
  EXPECT_EQ(MM2DOT(10, 0), 79);
  // The start point is in 0.1 mm and added to the position before the conversion, so x = 0 becomes
  // 81 dots while y stays 0. It stays set for later calls, hence the reset two lines below.
  GfxSetPrintStartPt(100, 0);
  EXPECT_EQ(MM2DOT2_X(0, 203), 81);
  EXPECT_EQ(MM2DOT2_Y(0, 203), 0);
  GfxSetPrintStartPt(0, 0);
  GfxSetPrintCellTextStartPt(3, 4);
  EXPECT_EQ(GfxGetPrintCellTextStartPt()[1], 4);
  // An over-long value is cut to 198 characters.
  ui_res_info_s ctrl{};
  ctrl.ctrl_type = 41;
  // The height of 100 is the only size the barcode needs here; it becomes the 81 in the expected
  // command.
  ctrl.size.cy = 100;
  TCHAR out[LABEL_CTRL_TEXT_SIZE];
  const std::u16string value(400, u'9');
  ASSERT_EQ(GfxGetLabelPrintTextByCtrl(nullptr, &ctrl, out, value.c_str(), 0, 203, 0, 0), 1);
  EXPECT_EQ(std::u16string(out), u"BARCODE 0,0,\"128M\",81,1,0,2,2,\"" + std::u16string(198, u'9') + u"\"\r\n");
  EXPECT_EQ(GfxGetLabelPrintTextByCtrl(nullptr, nullptr, out, nullptr, 0, 203, 0, 0), 0);
}

// Positions from a layout's numbers beyond the int range stay at its ends:
// neither the conversion nor the first label's offset wraps them.
TEST(LabelPrintUnitsTest, ExtremePositionsStayInRange) {
  GfxSetPrintScale(1.0);
  const struct {
    // 2e9 at 600 dpi would be about 4.8e9 dots, more than an int holds, so the result stops at
    // INT_MAX. The last entry checks that a normal value is not changed by the limit.
    double value, dpi;
    int dots;
  } conversions[] = {{2e9, 600, INT_MAX}, {-2e9, 600, INT_MIN}, {1e12, 203, INT_MAX}, {-1e12, 203, INT_MIN},
                     {100, 203, 81}};
  for (const auto& c : conversions) EXPECT_EQ(MM2DOT2(c.value, c.dpi), c.dots) << c.value << " at " << c.dpi;
  EXPECT_EQ(MM2DOT(1e12, 203), INT_MAX);
  EXPECT_EQ(PX2DOT(-1e12, 203), INT_MIN);
  ui_res_info_s ctrl{};
  ctrl.ctrl_type = 44;
  // Adding 10 to INT_MAX, or -10 to INT_MIN, would overflow as int.
  ctrl.pos.x = INT_MAX;
  ctrl.pos.y = INT_MIN;
  TCHAR out[LABEL_CTRL_TEXT_SIZE];
  ASSERT_EQ(GfxGetLabelPrintTextByCtrl(nullptr, &ctrl, out, nullptr, 1, 203, 10, -10), 1);
  // The sum is made in double and only then turned into dots. The result is about 1.74e9, which
  // fits an int again, so the full position counts and is not cut before the conversion.
  const std::string x = std::to_string(static_cast<int>((static_cast<double>(INT_MAX) + 10) * 203 / 250.4));
  const std::string y = std::to_string(static_cast<int>((static_cast<double>(INT_MIN) - 10) * 203 / 250.4));
  const std::string expected = "BOX " + x + "," + y + ",0,0,7\r\n";
  EXPECT_EQ(std::u16string(out), std::u16string(expected.begin(), expected.end()));
}

}  // namespace

// The editor's label print jobs: labels from merge text, data workbooks and a
// web data list (the web-API stand-in), the report read back, raw jobs through
// the throw-away cupsd's queue, the printed rows reported back, web printing,
// the design upload and the zip command.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "cups_fixture.h"
#include "editor_fixture.h"
#include "label_print.h"
#include "label_print_text.h"
#include "login_info.h"
#include "message_boxes.h"
#include "my_report_ctrl.h"
#include "platform/kits/commandbars/commandbars.h"
#include "platform/kits/workbook.h"
#include "platform/ui/window.h"
#include "png9_editor_dlg.h"
#include "test_env.h"
#include "test_helpers.h"
#include "ui_res_records.h"
#include "webapi_standin.h"

namespace {

using korvath::testing::CupsServer;
using korvath::testing::MessageBoxes;
using korvath::testing::Reply;
using korvath::testing::WebApiStandIn;
using platform::workbook::Book;
using platform::workbook::BookKind;

// Registered while static objects are initialised, since googletest has to know an environment
// before RUN_ALL_TESTS. The framework takes ownership and deletes it, so the pointer is not used
// again.
[[maybe_unused]] auto* const kCups = ::testing::AddGlobalTestEnvironment(new korvath::testing::CupsEnvironment);

// Widens byte by byte, which is right for ASCII such as temporary paths, queue names and local
// addresses. Korean text is written as u"" literals in these tests instead.
std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// The copy includes the terminator, hence size + 1 elements. It comes from malloc because the
// settings strings and image_path are released with std::free; memory from new must not end up
// there.
TCHAR* Heap(const std::u16string& s) {
  auto* p = static_cast<TCHAR*>(std::malloc((s.size() + 1) * sizeof(TCHAR)));
  std::memcpy(p, s.c_str(), (s.size() + 1) * sizeof(TCHAR));
  return p;
}

// Shared by the dialogs of all tests in the file. It starts zeroed, which means nobody is logged
// in; the upload test sets user_idx itself.
login_info_s g_login{};

// The editor with a logged-in user and its protected toolbar look-up.
class LabelDlg : public CPng9EditorDlg {
 public:
  // The login passed in by the fixture is ignored and g_login is handed on, so a test can log in
  // or out after the dialog has been made.
  LabelDlg(CWnd* parent, login_info_s*, app_run_setting_s* settings, SharedWnds_s* shared)
      : CPng9EditorDlg(parent, &g_login, settings, shared) {}
  using CPng9EditorDlg::FindToolbarControl;
};

// The usual path of a test: Add places controls in the group, a data source or merge text supplies
// the rows, Build makes the labels, and Row and Text read them back from the dialog's own report.
// Expected commands come from Cmd.
class LabelJobsTest : public korvath::testing::EditorDialogTest<::testing::Test, LabelDlg> {
 protected:
  void SetUp() override {
    // Comes first, as the lines below need dlg_. The macro also ends SetUp when the dialog could
    // not be made; a plain call would run on with a failed set-up.
    ASSERT_NO_FATAL_FAILURE(MakeEditorDialog("labeljobs"));
    settings_.print_option.printer_resolution = 203;
    // This paper is deliberately unlike the 100 x 60 mm backgrounds of the tests, so a result of
    // 70 x 40 shows that the settings were used.
    settings_.print_option.paper_size[0] = 70;
    settings_.print_option.paper_size[1] = 40;
    settings_.print_option.print_page_gap = 2.0;
    settings_.print_option.printer_type = 2;  // TSPL
    // These two values show up in the web requests: the site as "co=7", the script type as the
    // ".php" ending of the address.
    settings_.site_idx = 7;
    settings_.server_script_type = 3;
    group_ = GfxNewUIResGroupInfo();
    group_->print_scale = 1.0;
    // The dialog only borrows the group; the fixture made it and deletes it in TearDown.
    dlg_->m_pCurGroup = group_;
    report_ = dlg_->GetPrintDataReport();
  }
  void TearDown() override {
    // The dialog still exists until the base TearDown, so its pointer is cleared before the group
    // is deleted and cannot dangle in between.
    dlg_->m_pCurGroup = nullptr;
    GfxDeleteUIResGroupInfo(group_);
    // Both may still be null when a test did not set them; free accepts that.
    std::free(settings_.web_api_url);
    std::free(settings_.print_option.device_name);
    api_.Stop();
    EditorDialogTest::TearDown();
  }
  // Adds one control to the group and returns it, so that a test can change it afterwards. In
  // these tests kind 1 is the label background, 7 a text and 97 a data source.
  ui_res_info_s* Add(int kind, int x, int y, int w, int h, const std::u16string& caption) {
    ui_res_info_s* c = GfxNewUIResInfo();
    c->ctrl_type = kind;
    c->is_used = 1;
    c->pos = POINT{x, y};
    c->size = SIZE{w, h};
    c->scale_percent = 100.0;
    c->font_size[0] = 10;
    // An empty caption leaves the pointer as GfxNewUIResInfo set it; no empty heap string is made.
    if (!caption.empty()) c->caption = Heap(caption);
    GfxUIResGroupCtrls(group_)->push_back(c);
    // The background is also known to the group by its own pointer, from which the label size is
    // taken. Adding a second one would replace the first there.
    if (kind == 1) group_->bg_ctrl = c;
    return c;
  }
  // The command text of a control with `value`, as the job's resolution gives it.
  std::u16string Cmd(ui_res_info_s* c, const std::u16string& value, int dpi = 203) {
    // The expected text is made by the dialog's own method. The tests therefore check which
    // controls, values and resolution go into a label and how it is framed, not the printer syntax
    // of a single control.
    TCHAR out[LABEL_CTRL_TEXT_SIZE];
    dlg_->GetLabelPrintTextByCtrl(c, out, value.c_str(), LABEL_LANGUAGE_TSPL, dpi);
    return out;
  }
  void StartApi() {
    // A fatal assertion leaves this helper only, not the test that called it. Callers therefore
    // wrap it in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(api_.Start()) << api_.last_error();
    // The address exists only once the server runs, as its port belongs to base_url(). Until this
    // point web_api_url is unset, which WebPrintCommands uses for its first case.
    settings_.web_api_url = Heap(U16(api_.base_url() + "/api"));
  }
  CxPrintOutputQueueRecord* Row(int i) {
    // The cast is unchecked: the report must hold records of this type alone, and i must be below
    // the record count.
    return static_cast<CxPrintOutputQueueRecord*>(report_->GetRecords()->GetAt(i));
  }
  std::u16string Text(int row, int col) { return Row(row)->GetTextValue(col).GetString(); }
  int Build(CString* text, int* w = nullptr, int* h = nullptr, char* header = nullptr) {
    // The header length is requested but dropped, since the tests compare the header as text. The
    // return value is the number of labels made; text may be null because the report is given too.
    int len = 0;
    return dlg_->GetPrintingWorkDataToText(nullptr, nullptr, text, nullptr, report_, LABEL_LANGUAGE_TSPL, w, h,
                                           header, &len);
  }

  ui_res_group_info_s* group_ = nullptr;
  CMyReportCtrl* report_ = nullptr;
  WebApiStandIn api_;
};

// ---- label size and the plain label

struct SizeCase {
  // Background in tenths of a millimetre, label size in whole millimetres, then the size expected
  // in the header.
  int bgW, bgH, labelW, labelH, wantW, wantH;
};

TEST_F(LabelJobsTest, LabelSizeFromLabelBackgroundOrPaper) {
  // The four cases walk through the choice: no label size, one with a side below 5, a usable one,
  // and a background only 4 mm wide that falls back to the paper of SetUp.
  const SizeCase cases[] = {{1000, 600, 0, 0, 100, 60},  // the background in tenths of a millimetre
                            {1000, 600, 4, 30, 100, 60},  // a label size counts only when both are 5 or more
                            {1000, 600, 50, 30, 50, 30},
                            {40, 600, 0, 0, 70, 40}};  // a small background: the settings' paper
  // Added once with no size; the loop gives it the size of each case.
  Add(1, 0, 0, 0, 0, u"");
  for (const SizeCase& c : cases) {
    group_->bg_ctrl->size = SIZE{c.bgW, c.bgH};
    group_->label_size_mm[0] = c.labelW;
    group_->label_size_mm[1] = c.labelH;
    int w = 0, h = 0;
    char header[CPng9EditorDlg::PRINT_HEADER_SIZE] = {};
    CString text;
    EXPECT_EQ(Build(&text, &w, &h, header), 1);  // no data source: one plain label, even of nothing
    EXPECT_EQ(w, c.wantW);
    EXPECT_EQ(h, c.wantH);
    EXPECT_TRUE(text.IsEmpty());  // no used text control
    // The whole header is compared, so a change in the order or line ends of the set-up commands
    // fails here. "GAP 2mm" is the print_page_gap of 2.0 from SetUp.
    EXPECT_EQ(std::string(header), "SIZE " + std::to_string(c.wantW) + "mm, " + std::to_string(c.wantH) +
                                       "mm\r\nGAP 2mm, 0mm\r\nDIRECTION 0, 0\r\nREFERENCE 0, 0\r\nOFFSET 0mm\r\n"
                                       "SET PEEL OFF\r\nSET TEAR OFF\r\nSET CUTTER OFF\r\n");
  }
  // The answer was 1 for each case, yet a label without any command leaves no row in the report.
  EXPECT_EQ(report_->GetRecords()->GetCount(), 0);
  // Without a text out and a report, or without a group, nothing is made.
  int w = 9;
  EXPECT_EQ(dlg_->GetPrintingWorkDataToText(nullptr, nullptr, nullptr, nullptr, nullptr, 2, &w, nullptr, nullptr,
                                            nullptr),
            0);
  // w started at 9, so this proves that the refused call wrote a zero and did not just leave the
  // value alone.
  EXPECT_EQ(w, 0);
}

// A plain label is a report row too (printing reads its jobs from the report);
// its commands are made at the design's resolution, not the settings'.
TEST_F(LabelJobsTest, PlainLabelAtTheDesignsResolution) {
  Add(1, 0, 0, 1000, 600, u"");
  ui_res_info_s* text = Add(7, 100, 200, 300, 100, u"Hello");
  ui_res_info_s* hidden = Add(7, 0, 0, 10, 10, u"hidden");
  // An unused control must not appear in the label; the exact comparison below would show its
  // text.
  hidden->is_used = 0;
  // Set against the 203 of the settings, so the two sources of the resolution can be told apart.
  group_->print_dpi = 300;
  CString all;
  ASSERT_EQ(Build(&all), 1);
  const std::u16string at300 = Cmd(text, u"Hello", 300);
  // Guards the test itself: if both resolutions gave the same commands, the comparison below could
  // not tell which one was used.
  ASSERT_NE(at300, Cmd(text, u"Hello", 203));
  const std::u16string label = u"CLS\r\n" + at300 + u"PRINT 1\r\n";
  EXPECT_EQ(std::u16string(all.GetString()), label);
  ASSERT_EQ(report_->GetRecords()->GetCount(), 1);
  EXPECT_EQ(Text(0, CxPrintOutputQueueRecord::COL_PRINT_DATA), label);
  // The row starts out ticked.
  EXPECT_TRUE(Row(0)->IsOn());
  EXPECT_EQ(Row(0)->GetItemCount(), CxPrintOutputQueueRecord::COL_COUNT);
}

// ---- merge rows

TEST_F(LabelJobsTest, MergeRowsFillTitleAndSubTitle) {
  Add(1, 0, 0, 1000, 600, u"");
  ui_res_info_s* x = Add(7, 10, 10, 300, 50, u"${x}");
  ui_res_info_s* y = Add(7, 10, 100, 300, 50, u"No. ${y}");
  // Column names and values are separated by tabs, rows by line ends. The middle row is a single
  // value of 1000 characters.
  dlg_->SetMergeDataTitleAndBody(u"x\ty", (u"A-1\tB\n" + std::u16string(1000, u'z') + u"\nC\tD\n").c_str());
  CString all;
  ASSERT_EQ(Build(&all), 2);  // the over-long second line is refused whole
  ASSERT_EQ(report_->GetRecords()->GetCount(), 2);
  const std::u16string titles[] = {u"A-1", u"C"}, subs[] = {u"B", u"D"};
  std::u16string expectAll;
  for (int i = 0; i < 2; ++i) {
    // Rows are numbered by what was kept: "C", from the third line, gets number 2.
    EXPECT_EQ(Row(i)->GetNumberValue(CxPrintOutputQueueRecord::COL_NO), i + 1);
    EXPECT_EQ(Text(i, CxPrintOutputQueueRecord::COL_TITLE), titles[i]);
    EXPECT_EQ(Text(i, CxPrintOutputQueueRecord::COL_SUB_TITLE), subs[i]);
    // A placeholder is replaced inside its surrounding text: "No. ${y}" with B becomes "No. B".
    const std::u16string label = u"CLS\r\n" + Cmd(x, titles[i]) + Cmd(y, u"No. " + subs[i]) + u"PRINT 1\r\n";
    EXPECT_EQ(Text(i, CxPrintOutputQueueRecord::COL_PRINT_DATA), label);
    // Merge text has no service to report to, so the rows carry no parameters, although the
    // controls below do.
    EXPECT_EQ(Text(i, CxPrintOutputQueueRecord::COL_POST_PARAMS), u"");
    expectAll += label;
  }
  EXPECT_EQ(std::u16string(all.GetString()), expectAll);
  // After the build a control holds the parameter of the last row. The name is its own
  // placeholder, the value is the row's title: y gives "&y=C" although its own value was D.
  EXPECT_EQ(std::u16string(x->print_post_params), u"&x=C");
  EXPECT_EQ(std::u16string(y->print_post_params), u"&y=C");
  // The log line may still be waiting in the queue; without the flush the edit box could be read
  // too early.
  dlg_->FlushLogEditQueue();
  const std::u16string log = platform::ui::GetWindowTextString(::GetDlgItem(dlg_->m_hWnd, IDC_PNG9_LOG_EDIT));
  EXPECT_NE(log.find(u"Merge line 2 is too long (1000 characters)"), std::u16string::npos) << std::string(log.begin(), log.end());

  // A label whose frame would pass its room is refused, not cut.
  dlg_->SetMergeDataTitleAndBody(u"x", std::u16string(190, u'w').c_str());
  // Twenty more controls with a value of 190 characters put at least 3800 characters of values
  // into one label.
  for (int i = 0; i < 20; ++i) Add(7, 10 * i, 10, 300, 50, u"${x}");
  EXPECT_EQ(Build(&all), 0);
  // The two rows of the first build are gone as well: a build that makes nothing still empties the
  // report.
  EXPECT_EQ(report_->GetRecords()->GetCount(), 0);
}

// ---- workbook rows

TEST_F(LabelJobsTest, WorkbookDataAddressAndOpenLayoutWorkbook) {
  const std::string dir = korvath::testing::MakeTempDir("labelbook");
  auto book = Book::Create(BookKind::Xml);
  // A decoy with the same title in the same row. Reading the first sheet instead of the one named
  // by the source's caption would give other rows.
  auto* other = book->addSheet(u"Other");
  other->writeStr(4, 0, u"name");
  auto* sheet = book->addSheet(u"Goods");
  auto* dateFormat = book->addFormat();
  // Without a date format the cell would be a plain number; with it the label is expected to say
  // "2026-03-07".
  dateFormat->setNumFormat(platform::workbook::kNumDate);
  // Titles in the fifth row (a data workbook) and the sixth (the open layout workbook).
  for (int r : {4, 5}) {
    sheet->writeStr(r, 0, u"name");
    sheet->writeStr(r, 1, u"day");
  }
  // Rows and columns count from 0 here, so index 6 is the seventh row of the sheet.
  sheet->writeStr(6, 0, u"Pear");
  sheet->writeNum(6, 1, book->datePack(2026, 3, 7, 0, 0), dateFormat);
  sheet->writeStr(7, 1, u"x");  // row 8: name from the merged range above
  // Merges the name cells of indexes 6 and 7. The second row has no name of its own and has to
  // take "Pear" from the top of the range.
  ASSERT_TRUE(sheet->setMerge(6, 7, 0, 0));
  std::filesystem::create_directories(dir + "/data");
  // One book is saved twice, as the data workbook and as the open layout; the sub-folder has to
  // exist before saving.
  ASSERT_TRUE(book->saveUtf8(dir + "/data/goods.xlsx"));
  ASSERT_TRUE(book->saveUtf8(dir + "/layout.xlsx"));

  Add(1, 0, 0, 1000, 600, u"");
  ui_res_info_s* source = Add(97, 0, 0, 10, 10, u"goods");  // the sheet, found ignoring case
  // The path is relative and is resolved against the folder of the document set below.
  source->image_path = Heap(u"data/goods.xlsx");
  ui_res_info_s* name = Add(7, 0, 0, 300, 50, u"${name}");
  ui_res_info_s* day = Add(7, 0, 100, 300, 50, u"${day}");
  dlg_->SetDocPath(U16(dir + "/layout.xlsx").c_str());

  CString all;
  // The data workbook: every row from the sixth, the title row of the open one included.
  ASSERT_EQ(Build(&all), 3);
  // Index 5 holds the second title row, which counts as data in a data workbook, so the first
  // label is titled "name". Pear with the date and Pear with "x" follow.
  EXPECT_EQ(Text(0, CxPrintOutputQueueRecord::COL_TITLE), u"name");
  EXPECT_EQ(Text(1, CxPrintOutputQueueRecord::COL_PRINT_DATA),
            u"CLS\r\n" + Cmd(name, u"Pear") + Cmd(day, u"2026-03-07") + u"PRINT 1\r\n");
  EXPECT_EQ(Text(2, CxPrintOutputQueueRecord::COL_TITLE), u"Pear");
  EXPECT_EQ(Text(2, CxPrintOutputQueueRecord::COL_SUB_TITLE), u"x");
  // Rows from a workbook are not reported back, so no finish address is set.
  EXPECT_TRUE(dlg_->GetPrintFinishUrl().empty());

  // Sheet-load mode 3: the open workbook from its seventh row; rows without values make no label.
  sheet->writeStr(9, 0, u"Fig");
  // Index 8 is left empty between "x" and "Fig", which gives the test its row without values. Only
  // the layout is saved again; the data workbook keeps its old contents.
  ASSERT_TRUE(book->saveUtf8(dir + "/layout.xlsx"));
  dlg_->m_nSheetLoadMode = 3;
  ASSERT_EQ(Build(&all), 3);
  EXPECT_EQ(Text(0, CxPrintOutputQueueRecord::COL_TITLE), u"Pear");
  // Fig has no day, and the control for the day is left out of the label altogether, not printed
  // empty.
  EXPECT_EQ(Text(2, CxPrintOutputQueueRecord::COL_PRINT_DATA), u"CLS\r\n" + Cmd(name, u"Fig") + u"PRINT 1\r\n");
  dlg_->m_nSheetLoadMode = 0;

  // A workbook that cannot be read gives no rows and leaves the report emptied.
  std::free(source->image_path);
  source->image_path = Heap(u"data/missing.xlsx");
  // Three rows were in the report before this call, so the zero below shows that it was emptied
  // and not merely left unfilled.
  EXPECT_EQ(Build(&all), 0);
  EXPECT_EQ(report_->GetRecords()->GetCount(), 0);
}

// ---- web rows and reporting them back

TEST_F(LabelJobsTest, WebRowsAndTheirReportBack) {
  ASSERT_NO_FATAL_FAILURE(StartApi());
  // 65 rows are enough for two full requests of 30 and a remainder of 5. Row 1 carries an
  // apostrophe and an escaped ampersand to test the decoding.
  std::string items;
  for (int i = 0; i < 65; ++i)
    items += "<item code=\"C-" + std::to_string(i) + "\" nm=\"" + (i == 1 ? "O'Neil &amp; Co" : "n") + "\"/>";
  api_.AddRoute("goods_list", Reply::Ok("<?xml version=\"1.0\" encoding=\"utf-8\"?><data><error>0</error><items>" +
                                        items + "</items></data>"));
  api_.AddRoute("goods_up", Reply::Ok("<?xml version=\"1.0\"?><data><error>0</error></data>"));
  Add(1, 0, 0, 1000, 600, u"");
  Add(97, 0, 0, 10, 10, u"")->image_path = Heap(u"{WEB}/shop/goods_list");
  // The attribute is called "code": placeholder names are matched without regard to case.
  ui_res_info_s* code = Add(7, 0, 0, 300, 50, u"${CODE}");
  Add(7, 0, 100, 300, 50, u"${nm}");
  Add(7, 0, 200, 300, 50, u"fixed");

  // No text is asked for here; the report alone is enough to receive the labels.
  ASSERT_EQ(Build(nullptr), 65);
  const auto lists = api_.RequestsTo("goods_list");
  ASSERT_EQ(lists.size(), 1u);
  // "{WEB}" was replaced by the base address, and ".php" was added for script type 3. The site
  // travels as "co=7".
  EXPECT_EQ(lists[0].path, "/api/shop/goods_list.php");
  EXPECT_EQ(lists[0].query, "&rsp=xml&co=7");
  // The finish address is derived from the list address: "goods_list" becomes "goods_up", with the
  // same site in its query.
  EXPECT_EQ(dlg_->GetPrintFinishUrl(), U16(api_.base_url() + "/api/shop/goods_up.php?rsp=xml&co=7"));
  EXPECT_EQ(Text(1, CxPrintOutputQueueRecord::COL_TITLE), u"C-1");
  EXPECT_EQ(Text(1, CxPrintOutputQueueRecord::COL_SUB_TITLE), u"O'Neil & Co");
  // The row's parameter takes its name from nm, the last control with a placeholder, and its value
  // from the title, with '-' turned into '_': C-1 becomes C_1.
  EXPECT_EQ(Text(1, CxPrintOutputQueueRecord::COL_POST_PARAMS), u"&nm=C_1");
  // The tooltip lists the row's placeholders with their decoded values, one to a line; the fixed
  // text does not appear.
  EXPECT_EQ(std::u16string(Row(1)->GetItem(CxPrintOutputQueueRecord::COL_TITLE)->GetTooltip().GetString()),
            u"CODE : C-1\nnm : O'Neil & Co\n");
  EXPECT_EQ(std::u16string(code->print_post_params), u"&code=C_64");

  // Every row is reported, in requests of 30, 30 and 5 values, each value quoted and escaped.
  EXPECT_EQ(dlg_->DoFinishPrintingWorkFromReport(nullptr, report_, 0), 65);
  EXPECT_EQ(dlg_->GetPrintFinishFailures(), 0);
  const auto ups = api_.RequestsTo("goods_up");
  ASSERT_EQ(ups.size(), 3u);
  // The parameter name gets an "s" for the list, so "nm" is sent as "nms".
  EXPECT_EQ(ups[0].QueryParam("nms").value_or(""), "'C_0','C_1','C_2','C_3','C_4','C_5','C_6','C_7','C_8','C_9',"
                                                     "'C_10','C_11','C_12','C_13','C_14','C_15','C_16','C_17','C_18',"
                                                     "'C_19','C_20','C_21','C_22','C_23','C_24','C_25','C_26','C_27',"
                                                     "'C_28','C_29'");
  EXPECT_EQ(ups[0].QueryParam("op").value_or(""), "9");
  EXPECT_EQ(ups[2].QueryParam("nms").value_or(""), "'C_60','C_61','C_62','C_63','C_64'");

  // A title with a quote reaches the service doubled and escaped; a refused request is counted, not taken.
  Row(0)->SetTextValue(CxPrintOutputQueueRecord::COL_POST_PARAMS, u"&nm=O'Neil & Co");
  // Forgets the three good requests, so that the counts below belong to the failing run alone.
  api_.ClearRequests();
  api_.AddRoute("goods_up", Reply::Status(500, "down"));
  EXPECT_EQ(dlg_->DoFinishPrintingWorkFromReport(nullptr, report_, 0), 0);
  // Nothing was accepted, so the 65 values count as failures, and the return value above is 0.
  EXPECT_EQ(dlg_->GetPrintFinishFailures(), 65);
  const auto failed = api_.RequestsTo("goods_up");
  ASSERT_EQ(failed.size(), 3u);
  // The raw target is searched, before any decoding, to see that the apostrophe did not travel
  // unescaped.
  EXPECT_EQ(failed[0].target.find("O'Neil"), std::string::npos);
  // After decoding the apostrophe is doubled inside its quotes. The first value takes 14
  // characters, the comma 1 and 'C_1' 5, which makes the 20 compared here.
  EXPECT_EQ(failed[0].QueryParam("nms").value_or("").substr(0, 20), "'O''Neil & Co','C_1'");

  // A reply without items gives no rows.
  api_.AddRoute("goods_list", Reply::Ok("<data><error>1</error></data>"));
  EXPECT_EQ(Build(nullptr), 0);
  // A reply nested beyond reason is not parsed at all.
  std::string deep = "<data><items>";
  // The elements are not closed either. A parser that recursed once per level could exhaust the
  // stack on 100,000 of them.
  for (int i = 0; i < 100000; ++i) deep += "<item>";
  api_.AddRoute("goods_list", Reply::Ok(deep));
  EXPECT_EQ(Build(nullptr), 0);
}

// A finish request never passes its room: long values split the batch early.
TEST_F(LabelJobsTest, LongFinishValuesSplitTheRequests) {
  ASSERT_NO_FATAL_FAILURE(StartApi());
  api_.AddRoute("goods_up", Reply::Ok("<data><error>0</error></data>"));
  Add(1, 0, 0, 1000, 600, u"");
  Add(97, 0, 0, 10, 10, u"")->image_path = Heap(u"{WEB}/goods_list");
  // No list is served in this test; the call is made for its side effect of setting the finish
  // address, which the next line checks. The rows are added by hand.
  dlg_->GetPrintingWorkDataToText(nullptr, nullptr, nullptr, nullptr, report_, 2, nullptr, nullptr, nullptr, nullptr);
  ASSERT_FALSE(dlg_->GetPrintFinishUrl().empty());
  // Two values of 5000 bytes pass a request's room: each goes alone.
  for (int i = 0; i < 3; ++i)
    report_->AddRecord(new CxPrintOutputQueueRecord(
        i + 1, 1, u"t", u"", u"", u"x", u"", u"", (u"&k=" + std::u16string(5000, static_cast<char16_t>(u'a' + i))).c_str(),
        0));
  // The short value comes right after the third long one and before the one that is too long, so
  // it can share the request of the c's.
  report_->AddRecord(new CxPrintOutputQueueRecord(5, 1, u"t", u"", u"", u"x", u"", u"", u"&k=short", 0));
  report_->AddRecord(new CxPrintOutputQueueRecord(4, 1, u"t", u"", u"", u"x", u"", u"",
                                                  (u"&k=" + std::u16string(10000, u'z')).c_str(), 0));
  // Accepted are a, b, c and "short". The value of 10,000 characters is larger than a whole
  // request and is counted as a failure without stopping the others.
  EXPECT_EQ(dlg_->DoFinishPrintingWorkFromReport(nullptr, report_, 0), 4);
  EXPECT_EQ(dlg_->GetPrintFinishFailures(), 1);  // the one value that cannot fit any request
  const auto ups = api_.RequestsTo("goods_up");
  ASSERT_EQ(ups.size(), 3u);  // a, b, then c with "short"
  // The bound is on the escaped target as sent, with address, names and quotes included.
  for (const auto& r : ups) EXPECT_LE(r.target.size(), 9999u);
  EXPECT_EQ(ups[0].QueryParam("ks").value_or(""), "'" + std::string(5000, 'a') + "'");
  EXPECT_EQ(ups[2].QueryParam("ks").value_or(""), "'" + std::string(5000, 'c') + "','short'");
}


// The service answers in its list grammar: an error number on the "error"
// element's "num" or on the root's "err" refuses the request, whatever the
// element's text says.
TEST_F(LabelJobsTest, ServiceErrorNumbersRefuseTheReport) {
  ASSERT_NO_FATAL_FAILURE(StartApi());
  Add(1, 0, 0, 1000, 600, u"");
  Add(97, 0, 0, 10, 10, u"")->image_path = Heap(u"{WEB}/goods_list");
  // Called to set the finish address; no list is served here, so the two rows are added by hand
  // below.
  dlg_->GetPrintingWorkDataToText(nullptr, nullptr, nullptr, nullptr, report_, 2, nullptr, nullptr, nullptr, nullptr);
  ASSERT_FALSE(dlg_->GetPrintFinishUrl().empty());
  report_->AddRecord(new CxPrintOutputQueueRecord(1, 1, u"t", u"", u"", u"x", u"", u"", u"&k=A", 0));
  report_->AddRecord(new CxPrintOutputQueueRecord(2, 1, u"t", u"", u"", u"x", u"", u"", u"&k=B", 0));
  const struct {
    const char* reply;
    // How many of the two rows should count as reported. Both travel in one request, so it is
    // either both or none.
    int reported;
  } cases[] = {
      {"<data><error num=\"401\" msg=\"Insufficient param.\"><![CDATA[Insufficient param.]]></error></data>", 0},
      {"<data idx=\"0\"><error num=\"502\">Query failed.</error></data>", 0},
      {"<data err=\"3\"><items/></data>", 0},
      {"<data><error num=\"0\" msg=\"OK\"><![CDATA[OK]]></error></data>", 2},
      {"<data err=\"0\"><error>0</error></data>", 2},
  };
  for (const auto& c : cases) {
    api_.AddRoute("goods_up", Reply::Ok(c.reply));
    EXPECT_EQ(dlg_->DoFinishPrintingWorkFromReport(nullptr, report_, 0), c.reported) << c.reply;
    // Reported and failed rows together make up the two rows, so a refused row is not lost from
    // the count.
    EXPECT_EQ(dlg_->GetPrintFinishFailures(), 2 - c.reported) << c.reply;
  }
}
// ---- printing through the queue

TEST_F(LabelJobsTest, PrintsTheReportThroughTheQueue) {
  CupsServer* cups = CupsServer::Get();
  ASSERT_NE(cups, nullptr) << "cupsd did not start";
  settings_.print_option.device_name = Heap(U16(cups->Queue()));
  Add(1, 0, 0, 1000, 600, u"");
  ui_res_info_s* x = Add(7, 10, 10, 300, 50, u"${x}");
  dlg_->SetMergeDataTitleAndBody(u"x", u"A\nB\nC");
  // 100 x 60 mm comes from the background of 1000 x 600 tenths, not from the 70 x 40 paper of the
  // settings.
  const std::string header =
      "SIZE 100mm, 60mm\r\nGAP 2mm, 0mm\r\nDIRECTION 0, 0\r\nREFERENCE 0, 0\r\nOFFSET 0mm\r\nSET PEEL OFF\r\n"
      "SET TEAR OFF\r\nSET CUTTER OFF\r\n";
  const auto label = [&](const std::u16string& v) {
    const std::u16string t = u"CLS\r\n" + Cmd(x, v) + u"PRINT 1\r\n";
    // In the raw output a zero byte follows each label, so it is part of the expected text. The
    // labels sent through the web have none.
    return std::string(t.begin(), t.end()) + '\0';
  };
  {
    MessageBoxes boxes;
    // Clears the previous job's bytes, so that WaitForOutput waits for this one and the file holds
    // nothing older.
    cups->ClearOutput();
    EXPECT_EQ(dlg_->DoPrintByMode(report_, 0, -1), 0);  // a good print answers the rows reported back: none here
    ASSERT_TRUE(cups->WaitForOutput());
    EXPECT_EQ(korvath::testing::ReadFile(cups->OutputFile()),
              header + label(u"A") + label(u"B") + label(u"C") + "SET CUTTER ON\r\nCUT\r\n");
    // One box asks before printing, the other tells the result.
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_NE(boxes.shown[0].text.find(u"총 인쇄 페이지 : 3\n"), std::u16string::npos);
    EXPECT_NE(boxes.shown[0].text.find(u"용기 크기 : 100 mm x 60 mm"), std::u16string::npos);
    EXPECT_EQ(boxes.Last(), u"Successful");
    EXPECT_EQ(boxes.LastCaption(), u"SUCCESS");
  }
  {
    // The selected rows only, as a sample of two pages of which only one exists.
    MessageBoxes boxes;
    cups->ClearOutput();
    // Rows can be selected only after Populate has built them from the records; index 1 is then
    // the row of B.
    report_->Populate();
    report_->GetSelectedRows()->Select(report_->GetRows()->GetAt(1));
    EXPECT_EQ(dlg_->DoPrintByMode(report_, 1, 2), 0);
    ASSERT_TRUE(cups->WaitForOutput());
    EXPECT_EQ(korvath::testing::ReadFile(cups->OutputFile()), header + label(u"B") + "SET CUTTER ON\r\nCUT\r\n");
    // Two sample pages were asked for but one row is selected, so the number is cut to 1 in the
    // question as well.
    EXPECT_NE(boxes.shown[0].text.find(u"샘플 인쇄를 할까요? (인쇄 1 쪽/총 1 페이지)"), std::u16string::npos);
  }
  {
    // An unknown queue: the failure is said, and nothing is reported back.
    MessageBoxes boxes;
    // The old name is released before it is replaced; TearDown frees whichever string is set last.
    std::free(settings_.print_option.device_name);
    settings_.print_option.device_name = Heap(u"no-such-queue");
    dlg_->DoPrintByMode(report_, 0, -1);
    EXPECT_EQ(boxes.Last(), u"Failed to print");
    EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  }
  {
    // Nothing to print.
    MessageBoxes boxes;
    dlg_->SetMergeDataTitleAndBody(nullptr, nullptr);
    // The last control added is the text with the placeholder. Switched off, it leaves a design of
    // nothing but a background.
    GfxUIResGroupCtrls(group_)->back()->is_used = 0;
    EXPECT_EQ(dlg_->DoPreparePrintData(), 1);  // a plain design always answers 1
    EXPECT_EQ(dlg_->DoPrintByMode(report_, 0, -1), 0);
    EXPECT_EQ(boxes.Last(), u"인쇄할 것이 없습니다.");
  }
}

// A print whose rows cannot be reported back is not called successful.
TEST_F(LabelJobsTest, FailedReportBackIsNotSuccess) {
  CupsServer* cups = CupsServer::Get();
  ASSERT_NE(cups, nullptr) << "cupsd did not start";
  ASSERT_NO_FATAL_FAILURE(StartApi());
  settings_.print_option.device_name = Heap(U16(cups->Queue()));
  // The list works and the report back fails, so the labels are printed first and the error comes
  // afterwards.
  api_.AddRoute("goods_list", Reply::Ok("<data><items><item code=\"A\"/><item code=\"B\"/></items></data>"));
  api_.AddRoute("goods_up", Reply::Status(503, ""));
  Add(1, 0, 0, 1000, 600, u"");
  Add(97, 0, 0, 10, 10, u"")->image_path = Heap(u"{WEB}/goods_list");
  Add(7, 0, 0, 300, 50, u"${code}");
  MessageBoxes boxes;
  cups->ClearOutput();
  // The return value is the number of rows reported back, which is 0 here although both labels
  // were printed.
  EXPECT_EQ(dlg_->DoPrintByMode(report_, 0, -1), 0);
  ASSERT_TRUE(cups->WaitForOutput());
  // Both values went out in one request, and it was not sent again after the 503.
  EXPECT_EQ(api_.RequestsTo("goods_up").size(), 1u);
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  EXPECT_NE(boxes.Last().find(u"2 printed value(s) could not be reported"), std::u16string::npos);
}

// The name of a printed value is escaped like the value: a name with a blank,
// '#' or Korean letters keeps the request whole.
TEST_F(LabelJobsTest, FinishNamesAreEscaped) {
  ASSERT_NO_FATAL_FAILURE(StartApi());
  api_.AddRoute("goods_up", Reply::Ok("<data><error num=\"0\">OK</error></data>"));
  Add(1, 0, 0, 1000, 600, u"");
  Add(97, 0, 0, 10, 10, u"")->image_path = Heap(u"{WEB}/goods_list");
  dlg_->GetPrintingWorkDataToText(nullptr, nullptr, nullptr, nullptr, report_, 2, nullptr, nullptr, nullptr, nullptr);
  // The name itself holds a blank, Korean letters and '#', none of which may stand raw in a
  // request line.
  report_->AddRecord(new CxPrintOutputQueueRecord(1, 1, u"t", u"", u"", u"x", u"", u"", u"&품 명#=A", 0));
  EXPECT_EQ(dlg_->DoFinishPrintingWorkFromReport(nullptr, report_, 0), 1);
  const auto ups = api_.RequestsTo("goods_up");
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_EQ(ups[0].target.find(' '), std::string::npos) << ups[0].target;
  // A raw '#' would start the fragment, and whatever follows it would not belong to the query.
  EXPECT_EQ(ups[0].target.find('#'), std::string::npos) << ups[0].target;
  // Decoded again, the name is complete and has the list's "s" at its end.
  EXPECT_EQ(ups[0].QueryParam("품 명#s").value_or(""), "'A'") << ups[0].target;
  EXPECT_EQ(ups[0].QueryParam("op").value_or(""), "9");
}

// A sample prints a few pages only: none of the rows is reported as printed,
// so the service keeps them all for the real print.
TEST_F(LabelJobsTest, SamplePrintReportsNoRowBack) {
  CupsServer* cups = CupsServer::Get();
  ASSERT_NE(cups, nullptr) << "cupsd did not start";
  ASSERT_NO_FATAL_FAILURE(StartApi());
  settings_.print_option.device_name = Heap(U16(cups->Queue()));
  api_.AddRoute("goods_list",
                Reply::Ok("<data><items><item code=\"A\"/><item code=\"B\"/><item code=\"C\"/></items></data>"));
  api_.AddRoute("goods_up", Reply::Ok("<data><error num=\"0\">OK</error></data>"));
  Add(1, 0, 0, 1000, 600, u"");
  Add(97, 0, 0, 10, 10, u"")->image_path = Heap(u"{WEB}/goods_list");
  Add(7, 0, 0, 300, 50, u"${code}");
  {
    MessageBoxes boxes;
    cups->ClearOutput();
    // Mode 0 takes the whole report; the 2 limits the print to two pages.
    EXPECT_EQ(dlg_->DoPrintByMode(report_, 0, 2), 3);  // the rows found; none reported
    ASSERT_TRUE(cups->WaitForOutput());
    EXPECT_TRUE(api_.RequestsTo("goods_up").empty());
    EXPECT_EQ(boxes.Last(), u"Successful");
  }
  {
    // The whole print reports every row.
    MessageBoxes boxes;
    cups->ClearOutput();
    // The same answer of 3 as for the sample, but this time it goes with a request; the checks of
    // goods_up tell the two runs apart.
    EXPECT_EQ(dlg_->DoPrintByMode(report_, 0, -1), 3);
    ASSERT_TRUE(cups->WaitForOutput());
    const auto ups = api_.RequestsTo("goods_up");
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0].QueryParam("codes").value_or(""), "'A','B','C'");
    EXPECT_EQ(boxes.Last(), u"Successful");
  }
}

// ---- web printing

struct WebReplyCase {
  // What the service sends back, followed by what the call must return, the error it must set and
  // the message it must write.
  const char* reply;
  int status;
  int result, error;
  const char16_t* message;
};

TEST_F(LabelJobsTest, SavePrintDataToWebReadsTheReply) {
  ASSERT_NO_FATAL_FAILURE(StartApi());
  settings_.http_c_api_token = 42;
  std::u16string key = u"k-1";
  // The key is an array inside the settings, so the text is copied into it with its terminator, 4
  // elements for "k-1".
  std::memcpy(settings_.http_c_api_key, key.c_str(), (key.size() + 1) * sizeof(TCHAR));
  const WebReplyCase cases[] = {
      {"idx=17&err=0", 200, 17, 0, u"Success.\nPrinting document index is 17"},
      {"err=3", 200, 0, 3, u"Failed. Error is 3"},
      {"idx=5", 200, 5, -5, u"Failed. Error is -5"},  // no "err=": no answer of the service
      {"", 500, 0, -5, u"Failed. Error is -5"},
  };
  for (const WebReplyCase& c : cases) {
    // Cleared for each case, so that the request examined after the loop is the one of the last
    // case, which was sent although the service answered 500.
    api_.ClearRequests();
    api_.AddRoute("data/print_up", Reply::Status(c.status, c.reply, "text/plain"));
    TCHAR msg[CPng9EditorDlg::PRINT_WEB_MSG_SIZE] = {};
    // Starts at a value that no case expects, so an error that was not written would be noticed.
    int error = 99;
    // A null address makes the method build its own from the settings, which the path check below
    // confirms.
    EXPECT_EQ(dlg_->SavePrintDataToWeb(nullptr, 0, u"제목", u"CLS\r\n", 1, u"CUT\r\n", msg, &error), c.result) << c.reply;
    EXPECT_EQ(error, c.error) << c.reply;
    EXPECT_EQ(std::u16string(msg), c.message);
  }
  const auto r = api_.RequestsTo("data/print_up").at(0);
  EXPECT_EQ(r.path, "/api/data/print_up.php");
  std::vector<std::string> names;
  for (const auto& p : r.parts) names.push_back(p.name);
  // Checks the order of the fields as well as their names.
  EXPECT_EQ(names, (std::vector<std::string>{"rsp", "tk", "key", "it", "tp", "tit", "cts", "postrun"}));
  EXPECT_EQ(r.Field("tk").value_or(""), "42");
  EXPECT_EQ(r.Field("key").value_or(""), "k-1");
  EXPECT_EQ(r.Field("tit").value_or(""), "제목");
  EXPECT_EQ(r.Field("tp").value_or(""), "1");
  // Nothing to send without contents.
  int error = 0;
  // The message pointer is null as well, which the method allows. The -5 comes from the check of
  // its arguments, before any request.
  EXPECT_EQ(dlg_->SavePrintDataToWeb(nullptr, 0, u"t", nullptr, 0, nullptr, nullptr, &error), 0);
  EXPECT_EQ(error, -5);
}

TEST_F(LabelJobsTest, WebPrintCommands) {
  Add(1, 0, 0, 1000, 600, u"");
  ui_res_info_s* x = Add(7, 10, 10, 300, 50, u"${x}");
  dlg_->SetMergeDataTitleAndBody(u"x", u"A\nB");
  {
    // StartApi has not run yet, so web_api_url is still null. The command stops at this box and
    // asks nothing.
    MessageBoxes boxes;  // no web-API address
    dlg_->OnPrintLabelToWeb();
    EXPECT_EQ(boxes.Last(), u"Please specify web-api url in configuration");
    EXPECT_EQ(boxes.LastCaption(), u"Error");
  }
  ASSERT_NO_FATAL_FAILURE(StartApi());
  api_.AddRoute("data/print_up", Reply::Ok("idx=8&err=0", "text/plain"));
  const std::string header =
      "SIZE 100mm, 60mm\r\nGAP 2mm, 0mm\r\nDIRECTION 0, 0\r\nREFERENCE 0, 0\r\nOFFSET 0mm\r\nSET PEEL OFF\r\n"
      "SET TEAR OFF\r\nSET CUTTER OFF\r\n";
  const auto label = [&](const std::u16string& v) {
    const std::u16string t = u"CLS\r\n" + Cmd(x, v) + u"PRINT 1\r\n";
    // No zero byte at the end, unlike the label of the queue test: this text is sent as a form
    // field.
    return std::string(t.begin(), t.end());
  };
  {
    MessageBoxes boxes;
    dlg_->OnPrintLabelToWeb();
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].caption, u"Web-Printing?");
    // The comparison ends at the bracket because the date and time behind it change with each run.
    EXPECT_NE(boxes.shown[0].text.find(u"Paper Size : 100 mm x 60 mm\nTitle : Label Printing(via Web) ("),
              std::u16string::npos);
    EXPECT_EQ(boxes.Last(), u"Success.\nPrinting document index is 8");
    EXPECT_EQ(boxes.LastCaption(), u"Success");
    const auto r = api_.RequestsTo("data/print_up").at(0);
    EXPECT_EQ(r.Field("cts").value_or(""), header + label(u"A") + label(u"B"));
    // For the current design the text to run afterwards is the header itself; the report commands
    // below send the cut command there.
    EXPECT_EQ(r.Field("postrun").value_or(""), header);
    EXPECT_EQ(r.Field("tp").value_or(""), "0");
  }
  // The report's menu: the selected rows through the web, then the print design.
  {
    MessageBoxes boxes;
    // Fills the report with the two merge rows; the menu commands below work on these.
    EXPECT_EQ(dlg_->DoPreparePrintData(), 2);
    EXPECT_EQ(boxes.Last(), u"총 인쇄 페이지 : 2\n용지 크기 : 100 mm x 60 mm\n\nYou can print all or selected items.\n\n"
                            u"Please right click.");
  }
  report_->Populate();
  report_->GetSelectedRows()->Select(report_->GetRows()->GetAt(1));
  // Set by hand, as no right click happens in the test.
  dlg_->m_nRClickReportId = IDC_PNG9_PRINT_DATA_RPT;
  {
    MessageBoxes boxes;
    api_.ClearRequests();
    dlg_->RunReportMenuCommand(492);
    EXPECT_EQ(boxes.shown.at(0).caption, u"QUESTION");
    EXPECT_EQ(boxes.LastCaption(), u"SUCCESS");
    const auto r = api_.RequestsTo("data/print_up").at(0);
    // The selected row alone, with the header in front of it. The design command below ignores the
    // selection and sends both labels without a header.
    EXPECT_EQ(r.Field("cts").value_or(""), header + label(u"B"));
    EXPECT_EQ(r.Field("postrun").value_or(""), "CUT\r\n");
  }
  {
    MessageBoxes boxes;
    api_.ClearRequests();
    // The design is saved under the group's name, which SetUp left unset.
    group_->name = Heap(u"Label_Wnd");
    dlg_->RunReportMenuCommand(491);
    EXPECT_NE(boxes.shown.at(0).text.find(u"Title : Label_Wnd"), std::u16string::npos);
    const auto r = api_.RequestsTo("data/print_up").at(0);
    EXPECT_EQ(r.Field("tp").value_or(""), "1");
    EXPECT_EQ(r.Field("tit").value_or(""), "Label_Wnd");
    EXPECT_EQ(r.Field("cts").value_or(""), label(u"A") + label(u"B"));
  }
  {
    // A failing service: its error under the error caption.
    MessageBoxes boxes;
    api_.AddRoute("data/print_up", Reply::Ok("err=4", "text/plain"));
    // Any id but 491 and 492 sends the whole report. The reply has no "idx=", so the index is 0
    // and the box gets the error caption.
    dlg_->RunReportMenuCommand(493);
    EXPECT_EQ(boxes.Last(), u"Failed. Error is 4");
    EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  }
}

// ---- zip command and design upload

TEST_F(LabelJobsTest, ZipCommandWithLockOnPasswords) {
  const std::string dir = korvath::testing::MakeTempDir("labelzip");
  korvath::testing::WriteFile(dir + "/layout.xlsx", "book");
  korvath::testing::WriteFile(dir + "/img/bg.png", "png");
  korvath::testing::WriteFile(dir + "/.hidden", "h");
  dlg_->SetDocPath(U16(dir + "/layout.xlsx").c_str());
  dlg_->m_bLockPwdEnable = TRUE;
  // The box in which the command shows its password, reached through the look-up that LabelDlg
  // opens up.
  auto* box = static_cast<CXTPControlEdit*>(dlg_->FindToolbarControl(458));
  ASSERT_NE(box, nullptr);
  std::vector<std::string> passwords;
  for (int i = 0; i < 2; ++i) {
    MessageBoxes boxes;
    dlg_->OnBnClickedFileMakeZip();
    // A successful run is silent, so an empty list of boxes means success. The last text is
    // printed to explain a failure.
    EXPECT_TRUE(boxes.shown.empty()) << std::string(boxes.Last().begin(), boxes.Last().end());
    const std::u16string pwd = box->GetEditText().GetString();
    passwords.emplace_back(pwd.begin(), pwd.end());
    // Two random numbers in lower-case hexadecimal.
    ASSERT_GE(passwords.back().size(), 2u) << passwords.back();
    // Two numbers of 1 to 8 digits without leading zeros give between 2 and 16 characters.
    ASSERT_LE(passwords.back().size(), 16u) << passwords.back();
    ASSERT_EQ(passwords.back().find_first_not_of("0123456789abcdef"), std::string::npos) << passwords.back();
  }
  EXPECT_NE(passwords[0], passwords[1]);
  const std::string zip = dir + "/layout.zip";
  // Listing the names needs no password, even though the contents are encrypted.
  const std::string list = korvath::testing::Shell("unzip -v '" + zip + "'");
  EXPECT_NE(list.find("layout.xlsx"), std::string::npos) << list;
  EXPECT_NE(list.find("img/bg.png"), std::string::npos) << list;
  EXPECT_EQ(list.find(".hidden"), std::string::npos) << list;
  // The second run replaced the archive, so the newer password opens it and the older one no
  // longer does.
  EXPECT_NE(korvath::testing::Shell("unzip -P '" + passwords[1] + "' -t '" + zip + "'").find("No errors"),
            std::string::npos);
  EXPECT_EQ(korvath::testing::Shell("unzip -P '" + passwords[0] + "' -t '" + zip + "'").find("No errors"),
            std::string::npos);
  // Without a document there is nothing to pack.
  dlg_->SetDocPath(u"");
  MessageBoxes boxes;
  // The lock is still on and a password is made, but an empty path skips the packing and the count
  // stays 0.
  dlg_->OnBnClickedFileMakeZip();
  EXPECT_EQ(boxes.Last(), u"Failed to create zip file");
}

// Globals, because the packer is called through a plain function pointer, which cannot carry state
// of its own.
std::string g_zipPath;
long long g_zipBytes = 0;

// Takes the place of the real packer: it fills the path, the password and the count that the
// upload handler reads.
int FakeDesignZip(CPng9EditorDlg*, const TCHAR*, TCHAR* zipPath, char* password, int* count) {
  // Brings the archive to the size under test without writing its contents. The file has to exist
  // already, or the call throws.
  std::filesystem::resize_file(g_zipPath, static_cast<std::uintmax_t>(g_zipBytes));
  const std::u16string p = U16(g_zipPath);
  std::memcpy(zipPath, p.c_str(), (p.size() + 1) * sizeof(TCHAR));
  CPng9EditorDlg::MakeArchivePassword(password, CPng9EditorDlg::PRINT_ARCHIVE_PWD_SIZE);
  *count = 3;
  return 3;
}

TEST_F(LabelJobsTest, DesignUploadLimitsAndForm) {
  ASSERT_NO_FATAL_FAILURE(StartApi());
  api_.AddRoute("stock/user_eq_pr_up", Reply::Ok("{\"err\":0,\"idx\":3}", "application/json"));
  {
    MessageBoxes boxes;  // nobody logged in
    // The other tests leave the login alone, but it is a global, so the state wanted here is set
    // explicitly.
    g_login.user_idx = 0;
    dlg_->OnBnClickedFileUpload();
    EXPECT_EQ(boxes.Last(), u"로그인을 먼저 해 주세요");
  }
  g_login.user_idx = 5;
  {
    MessageBoxes boxes;  // no design-zip run: nothing packed
    CPng9EditorDlg::s_pfnDesignZip = nullptr;
    dlg_->OnBnClickedFileUpload();
    EXPECT_EQ(boxes.Last(), u"리소스 파일이 없습니다.\n엑셀 파일을 확인 부탁드립니다.");
  }
  const std::string dir = korvath::testing::MakeTempDir("labelupload");
  g_zipPath = dir + "/design.zip";
  // Made empty here, because the fake packer can only resize an existing file.
  korvath::testing::WriteFile(g_zipPath, "");
  CPng9EditorDlg::s_pfnDesignZip = &FakeDesignZip;
  {
    MessageBoxes boxes;  // one byte beyond 10 MB
    // 10,240,001 bytes, which is just above 10.0 when divided by 1,024,000.
    g_zipBytes = 10LL * 1024000 + 1;
    dlg_->OnBnClickedFileUpload();
    EXPECT_NE(boxes.Last().find(u"10MB 이상 파일은 업로드 되지 않습니다"), std::u16string::npos);
    // The size is checked before the question and the upload, so the service must not have seen
    // anything.
    EXPECT_EQ(api_.request_count(), 0u);
  }
  {
    MessageBoxes boxes;  // exactly 10 MB goes
    g_zipBytes = 10LL * 1024000;
    dlg_->OnBnClickedFileUpload();
    ASSERT_EQ(boxes.shown.size(), 2u);
    // The model box is empty in this dialog, so the default name is used. The count of 3 comes
    // from the fake packer.
    EXPECT_NE(boxes.shown[0].text.find(u"모델명 : TEST_MODEL\n용량 : 10.0MB, 3개 압축"), std::u16string::npos);
    EXPECT_EQ(boxes.LastCaption(), u"INFORMATION");
    const auto r = api_.RequestsTo("stock/user_eq_pr_up").at(0);
    const std::string pwd = r.Field("file_pwd").value_or("");
    // MakeArchivePassword writes one number twice, first in hexadecimal and then in decimal; the
    // helper checks that the two halves agree.
    EXPECT_TRUE(korvath::testing::IsHexThenDecimalOfOneNumber(pwd)) << pwd;  // the password goes with its archive
    EXPECT_EQ(r.Field("model").value_or(""), "TEST_MODEL");
    EXPECT_EQ(r.Field("f_cnt").value_or(""), "3");
    ASSERT_NE(r.Part("datafile"), nullptr);
    EXPECT_EQ(r.Part("datafile")->content.size(), 10u * 1024000u);
    // Neither the question nor the result may show the password that was sent.
    for (const auto& b : boxes.shown) EXPECT_EQ(b.text.find(std::u16string(pwd.begin(), pwd.end())), std::u16string::npos);
  }
  {
    MessageBoxes boxes;  // the service refuses
    api_.AddRoute("stock/user_eq_pr_up", Reply::Ok("{\"err\":12}", "application/json"));
    dlg_->OnBnClickedFileUpload();
    // The service's own error number reaches the user unchanged.
    EXPECT_NE(boxes.Last().find(u"(Error : 12)"), std::u16string::npos);
    EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  }
  // The pointer is static and outlives this dialog, so it is taken back here; otherwise a later
  // upload would call the fake packer with this test's path.
  CPng9EditorDlg::s_pfnDesignZip = nullptr;
}

}  // namespace

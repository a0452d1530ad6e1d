// The generator view's print commands as the launcher runs them: Murvane
// loaded from the stage, its view under a host window, the dialogs answered
// by the test hooks, the pages written to PDF and read back with poppler.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "base_views.h"
#include "event_spin.h"
#include "label_print.h"
#include "login_info.h"
#include "murvane_dlg.h"
#include "murvane_test_host.h"
#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "platform/kits/workbook.h"
#include "platform/sys/profile.h"
#include "platform/ui/app.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/print.h"
#include "platform/ui/printer.h"
#include "platform/ui/window.h"
#include "platform/ui/wnd.h"
#include "plugin_loader.h"
#include "run_settings.h"
#include "sealed_text.h"
#include "search_condition.h"
#include "slip_layout.h"
#include "slip_print.h"
#include "socket_printer.h"
#include "str_webapi.h"
#include "test_env.h"
#include "vexa_codes.h"
#include "vexa_contract.h"
#include "webapi_standin.h"
#include "work_jobs.h"

namespace {

using korvath::testing::Reply;
using korvath::testing::Spin;

const std::u16string kMurvane = platform::Utf8ToWide(KV_MURVANE_PLUGIN);

using korvath::testing::Shell;
using murvane_test::PdfPages;

std::u16string U16(const std::string& s) { return platform::Utf8ToWide(s); }

using murvane_test::Dup;

struct Notified {
  int kind, code;
  DWORD value;
};
// OnNotify is a plain function without the fixture at hand, so its calls go to a static list. The
// list outlives a test, which is why SetUp clears it.
std::vector<Notified>& NotifyCalls() {
  static std::vector<Notified> calls;
  return calls;
}
// Records the call and answers it at once with value 0 and ok 1. The two result pointers are
// written only when the caller gave them.
int OnNotify(void*, int kind, int code, DWORD value, double, double, LPCTSTR, LPCTSTR, void*, int, int* outValue,
             int* outOk, TCHAR*, int, int, CWnd*, callbackdef_vexa_result, int) {
  NotifyCalls().push_back({kind, code, value});
  if (outValue) *outValue = 0;
  if (outOk) *outOk = 1;
  return 0;
}

struct Box {
  std::u16string caption, text;
};

class MurvanePrintViewTest : public murvane_test::HostFixture<korvath::testing::WebApiTest> {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    WebApiTest::SetUp();
    NotifyCalls().clear();
    dir_ = murvane_test::MakeProgramFolder("murvane_print");
    WriteLayoutWorkbook();
    // Must come before the view is created, so that the view finds its Settings folder and layout
    // workbook here and not in the real program folder.
    platform::SetProgramFolderForTesting(dir_);
    ASSERT_NO_FATAL_FAILURE(OpenHost());
    murvane_test::UseWebApi(settings_, api_.base_url());
    // The games upload is signed with the agreed text, kept sealed in the profile.
    std::u16string sealed;
    ASSERT_TRUE(GfxSealText(u"seven77", &sealed));
    platform::AppProfile().WriteProfileString(murvane::kLottoProfileSection, murvane::kLottoCksEntry, sealed.c_str());
    // A non-zero user_idx makes the user a member, which the main print command requires. The same
    // number goes up as "uidx".
    user_.user_idx = 33;
    std::strcpy(user_.token, "tok");
    shared_.notiwnd = &main_;
    shared_.OnNotifyMsg = &OnNotify;
    // Every box is recorded before it is answered. Only boxes captioned QUESTION take answer_; the
    // others are closed with OK, so setting IDNO does not change how an error box ends.
    platform::ui::SetMessageBoxTestHook([this](const platform::ui::MessageBoxRequest& r) {
      boxes_.push_back({r.caption, r.text});
      return r.caption == u"QUESTION" ? answer_ : IDOK;
    });
    platform::ui::SetPrintDialogHook([this](CPrintDialog& dlg) -> INT_PTR {
      // Counted before the cancel check, so a cancelled dialog counts as shown.
      ++printDialogs_;
      if (cancelPrint_) return IDCANCEL;
      // With rangeFrom_ at 0 the dialog keeps the range the view gave it; otherwise the hook acts
      // as a user who typed in page numbers.
      if (rangeFrom_ > 0) {
        dlg.m_pd.Flags |= PD_PAGENUMS;
        dlg.m_pd.nFromPage = static_cast<WORD>(rangeFrom_);
        dlg.m_pd.nToPage = static_cast<WORD>(rangeTo_);
      }
      // The PDF printer takes its output file as the port name.
      const std::u16string port = U16(pdf_);
      return dlg.SetPrinter(PRINTER_PDF_DEVICE, port.c_str()) ? IDOK : IDCANCEL;
    });
    ASSERT_NE(h_ = murvane_test::LoadMurvane(loader_), nullptr);
    // The loader's count runs on while the library stays loaded, so getting 1 here also relies on
    // the previous test having unloaded it.
    ASSERT_EQ(murvane_test::CreateModules(loader_, h_, &main_, &shared_, "lotto"), 1);
    // The view's fields are read through its own header (the plug-in exports no symbols).
    view_ = static_cast<murvane::CMurvaneDlg*>(loader_.GetNthWndPtr(h_, 0));
    ASSERT_NE(view_, nullptr);
    // The start-up refresh ends before a test begins.
    Spin(5000, [this] { return !view_->m_refresh.Running() && view_->m_pWorkMail->Pending() == 0; });
    // Drops the requests made by the start-up refresh, so the upload counts in the tests cover
    // only their own commands.
    api_.ClearRequests();
  }
  void TearDown() override {
    // The view goes first, while the hooks, the program folder and the web API it may use are
    // still in place.
    CloseHost();
    platform::ui::SetMessageBoxTestHook(nullptr);
    platform::ui::SetPrintDialogHook(nullptr);
    // Only some tests set this hook, and theirs captures local variables. Clearing it here covers
    // a test that ended early on a failed ASSERT as well.
    platform::ui::SetFileDialogTestHook(nullptr);
    platform::SetProgramFolderForTesting("");
    WebApiTest::TearDown();
  }

  // The shipped layout's form with an advertisement box and a page-number box.
  void WriteLayoutWorkbook() {
    std::filesystem::create_directories(dir_ + "/template/lotto");
    auto book = platform::workbook::Book::Create(platform::workbook::BookKind::Xml);
    auto* sheet = book->addSheet(u"1.KR-로또(6-45)");
    murvane::LottoSlipLayout layout;
    layout.rcAdArea = tagFRECT{1000, 14000, 9000, 18000};
    layout.rcSecondArea = tagFRECT{12000, 14000, 15000, 14600};
    // The areas start 3000 apart and are 2800 wide, which leaves a gap of 200: area 0 runs from
    // 1000 to 3800 and area 1 starts at 4000.
    for (int a = 0; a < murvane::kMaxSlipAreas; ++a) {
      layout.areas[a].pos = FPoint_s{1000.0 + a * 3000, 2000};
      layout.areas[a].size = FSize_s{2800, 5600};
      layout.areas[a].point2 = FPoint_s{1000.0 + a * 3000, 8000};
    }
    // With every area in use a sheet takes five games, the number the page counts in the tests
    // build on: 7 games need 2 sheets and 25 need 5.
    layout.nAreaCount = murvane::kMaxSlipAreas;
    layout.bgSize = FSize_s{21000, 29700};
    ASSERT_TRUE(murvane::WriteSlipLayoutSheet(*sheet, layout, true));
    ASSERT_TRUE(book->saveUtf8(dir_ + "/template/lotto/lotto_ui_guide.xlsx"));
  }

  // A missing control marks the test as failed but only leaves this helper; the test body runs on.
  void SetItem(int id, const std::u16string& text) {
    HWND item = ::GetDlgItem(view_->m_hWnd, id);
    ASSERT_NE(item, nullptr) << id;
    ::SetWindowText(item, text.c_str());
  }
  void Command(int id) { ::SendMessage(view_->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  // Gives the first box whose text contains `part`. The pointer goes into boxes_, so it must not
  // be used after another box is recorded or the list is cleared.
  const Box* Shown(const std::u16string& part) const {
    for (const Box& b : boxes_)
      if (b.text.find(part) != std::u16string::npos) return &b;
    return nullptr;
  }
  // The lines differ only in their last number: Games(2) gives "1,2,3,4,5,10" and "1,2,3,4,5,11",
  // each ended by CR LF. The longest text used here, 25 games, ends with 34, within the 45 numbers
  // of the form.
  static std::u16string Games(int count) {
    std::u16string text;
    for (int g = 0; g < count; ++g) text += u"1,2,3,4,5," + platform::Utf8ToWide(std::to_string(10 + g)) + u"\r\n";
    return text;
  }

  std::string dir_;
  // Where the next print goes; to be set before each command that may print.
  std::string pdf_;
  murvane::CMurvaneDlg* view_ = nullptr;
  std::vector<Box> boxes_;
  int answer_ = IDYES;
  int printDialogs_ = 0;
  bool cancelPrint_ = false;
  int rangeFrom_ = 0, rangeTo_ = 0;  // a page range chosen in the print dialog
};

TEST_F(MurvanePrintViewTest, TheMainPrintCommandPrintsEverySheetOfAnEmptyRange) {
  // Seven games, both page edits empty: the question names pages 0 to 1 and both sheets print.
  SetItem(3012, Games(7));
  SetItem(3503, u"");
  SetItem(3504, u"");
  SetItem(3018, u"LuckyShop");
  // The spaces are there on purpose: both the upload and the profile must get "kim" without them.
  SetItem(3049, u" kim ");
  api_.AddSequence("lotto/log_up", {Reply::Ok("{\"err\":\"0\",\"idx\":\"77\"}", "application/json")});
  // SetItem only writes the edit, so the mark is set by hand. The 0 checked below then shows that
  // the upload cleared it.
  view_->m_bNewGames = 1;
  pdf_ = dir_ + "/sheets.pdf";
  Command(3000);
  const Box* question = Shown(u"번호를 0쪽~1쪽까지 인쇄할까요?");
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->caption, u"QUESTION");
  EXPECT_NE(question->text.find(u"개의 ["), std::u16string::npos);
  EXPECT_NE(question->text.find(u"필요 용지 개수 : 2장(2)"), std::u16string::npos);
  // 0.7 만원 is 7,000 won, that is 1,000 won for each of the seven games.
  EXPECT_NE(question->text.find(u"예상 금액 : 0.7 만원"), std::u16string::npos);
  EXPECT_EQ(printDialogs_, 1);
  EXPECT_EQ(PdfPages(pdf_), 2);
  const std::string text = Shell("pdftotext '" + pdf_ + "' -");
  // The part after the @ is the sheet's number and the number of sheets, so both texts together
  // show that sheets 1 and 2 were drawn.
  EXPECT_NE(text.find("(1@1/2)"), std::string::npos) << text;
  EXPECT_NE(text.find("(1@2/2)"), std::string::npos) << text;
  EXPECT_NE(text.find("LuckyShop"), std::string::npos) << text;
  // Edit 3022 shows the last advertisement text made.
  HWND ad = ::GetDlgItem(view_->m_hWnd, 3022);
  ASSERT_NE(ad, nullptr);
  EXPECT_NE(platform::ui::GetWindowTextString(ad).find(u"(1@2/2)"), std::u16string::npos);
  // Seven games were printed and went up as printed; the index clears the new-games mark.
  EXPECT_EQ(Shown(murvane::kPrintUploadFailedText), nullptr);
  EXPECT_EQ(view_->m_bNewGames, 0);
  const auto ups = api_.RequestsTo("lotto/log_up");
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_EQ(ups[0].Field("printed").value_or(""), "1");
  EXPECT_EQ(ups[0].Field("num_cnt").value_or(""), "7");
  EXPECT_EQ(ups[0].Field("uidx").value_or(""), "33");
  EXPECT_EQ(ups[0].Field("founders").value_or(""), "kim");
  // The print command also stores both edits in the profile.
  EXPECT_EQ(platform::AppProfile().GetProfileString(u"Setting", u"Lotto-m_szUserPPLText"), u"LuckyShop");
  EXPECT_EQ(platform::AppProfile().GetProfileString(u"Setting", u"Lotto-m_szNickName"), u"kim");
}

TEST_F(MurvanePrintViewTest, AFailedUploadAfterPrintingSaysSoAndKeepsTheGamesNew) {
  // Five is the smallest number of games that is uploaded.
  SetItem(3012, Games(5));
  api_.AddSequence("lotto/log_up", {Reply::Status(500)});
  view_->m_bNewGames = 1;
  pdf_ = dir_ + "/failed.pdf";
  Command(3000);
  EXPECT_EQ(PdfPages(pdf_), 1);
  // One request only: a server error is not followed by another try.
  EXPECT_EQ(api_.RequestsTo("lotto/log_up").size(), 1u);
  ASSERT_NE(Shown(murvane::kPrintUploadFailedText), nullptr);
  EXPECT_EQ(view_->m_bNewGames, 1);
  // Four games or fewer are printed only.
  boxes_.clear();
  SetItem(3012, Games(4));
  pdf_ = dir_ + "/four.pdf";
  Command(3000);
  EXPECT_EQ(PdfPages(pdf_), 1);
  // The request list was not cleared after the first print, so a count that is still 1 means the
  // four games sent nothing.
  EXPECT_EQ(api_.RequestsTo("lotto/log_up").size(), 1u);
  EXPECT_EQ(Shown(murvane::kPrintUploadFailedText), nullptr);
}

TEST_F(MurvanePrintViewTest, ANonMemberIsAskedToLogInAndNothingPrints) {
  user_.user_idx = 0;
  // Six games would be enough to print and upload, so only the missing membership can stop the
  // command.
  SetItem(3012, Games(6));
  pdf_ = dir_ + "/none.pdf";
  Command(3000);
  const Box* ask = Shown(u"(Sorry. For member only.)");
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask->caption, u"QUESTION");
  EXPECT_EQ(printDialogs_, 0);
  // answer_ is still IDYES. Saying yes sends this single notification to the main frame, and the
  // command ends without reaching the print dialog.
  ASSERT_EQ(NotifyCalls().size(), 1u);
  EXPECT_EQ(NotifyCalls()[0].kind, VEXA_NOTI_MAIN_FRAME);
  EXPECT_EQ(NotifyCalls()[0].code, 15);
  EXPECT_EQ(NotifyCalls()[0].value, 77u);
  EXPECT_FALSE(std::filesystem::exists(pdf_));
}

// The cases stop the command at three successive points: before the question for want of games, at
// the question, and in the print dialog. Only the last one gets as far as showing the dialog.
TEST_F(MurvanePrintViewTest, NoGamesCancelAndNoAnswerPrintNothing) {
  struct Case {
    std::u16string games;
    int answer;
    bool cancel;
    const char16_t* message;  // shown, or null
    int dialogs;
  } cases[] = {
      {u"", IDYES, false, murvane::kPrintNoGamesText, 0},
      {Games(6), IDNO, false, nullptr, 0},
      {Games(6), IDYES, true, nullptr, 1},
  };
  for (const Case& c : cases) {
    boxes_.clear();
    printDialogs_ = 0;
    answer_ = c.answer;
    cancelPrint_ = c.cancel;
    SetItem(3012, c.games);
    // One file name serves all cases, because none of them may create it.
    pdf_ = dir_ + "/nothing.pdf";
    Command(3000);
    if (c.message) {
      EXPECT_NE(Shown(c.message), nullptr);
    }
    EXPECT_EQ(printDialogs_, c.dialogs);
    EXPECT_FALSE(std::filesystem::exists(pdf_));
    // Nothing printed is nothing uploaded.
    EXPECT_EQ(Shown(murvane::kPrintUploadFailedText), nullptr);
  }
}

TEST_F(MurvanePrintViewTest, TestPagesPrintOnePage) {
  struct Case {
    int command;
    const char* docTitle;  // pdfinfo's title, or null
  } cases[] = {{3004, "Quentaris : Printing..."}, {3006, nullptr}, {3007, nullptr}};
  // Twelve games would fill three sheets in a full print, so a single page shows that the test
  // commands do not print the whole set.
  SetItem(3012, Games(12));
  for (const Case& c : cases) {
    pdf_ = dir_ + "/test" + std::to_string(c.command) + ".pdf";
    Command(c.command);
    EXPECT_EQ(PdfPages(pdf_), 1) << c.command;
    if (c.docTitle) {
      EXPECT_NE(Shell("pdfinfo '" + pdf_ + "'").find(c.docTitle), std::string::npos) << c.command;
    }
  }
  // After the first-sheet test the standard print command prints the same single page.
  pdf_ = dir_ + "/standard.pdf";
  Command(3006);
  // A new file, so the page count below cannot come from the print before it.
  pdf_ = dir_ + "/again.pdf";
  ::SendMessage(view_->GetSafeHwnd(), WM_COMMAND, ID_FILE_PRINT, 0);
  EXPECT_EQ(PdfPages(pdf_), 1);
}

TEST_F(MurvanePrintViewTest, TheStandardPrintCommandKeepsTheChosenPagesToTheSheets) {
  SetItem(3012, Games(25));  // five sheets
  // Filled page edits count sheets from 1: 2 and 3 select the second and third of the five.
  SetItem(3503, u"2");
  SetItem(3504, u"3");
  api_.AddSequence("lotto/log_up", {Reply::Ok("{\"err\":\"0\",\"idx\":\"5\"}", "application/json")});
  pdf_ = dir_ + "/direct.pdf";
  Command(3000);
  EXPECT_EQ(PdfPages(pdf_), 2);  // sheets 2 and 3
  const std::string direct = Shell("pdftotext '" + pdf_ + "' -");
  EXPECT_NE(direct.find("(1@2/5)"), std::string::npos) << direct;
  EXPECT_NE(direct.find("(1@3/5)"), std::string::npos) << direct;
  // The range now comes from the dialog and replaces the 2 to 3 of the edits. 4 to 9 reaches past
  // the last sheet and is cut to sheets 4 and 5, hence two pages.
  struct Case {
    int from, to, pages;
  } cases[] = {{2, 3, 2}, {4, 9, 2}, {1, 5, 5}};
  for (const Case& c : cases) {
    rangeFrom_ = c.from;
    rangeTo_ = c.to;
    pdf_ = dir_ + "/loop" + std::to_string(c.from) + "-" + std::to_string(c.to) + ".pdf";
    ::SendMessage(view_->GetSafeHwnd(), WM_COMMAND, ID_FILE_PRINT, 0);
    EXPECT_EQ(PdfPages(pdf_), c.pages) << c.from << "-" << c.to;
  }
  // The page numbers of the slips follow the pages.
  const std::string text = Shell("pdftotext '" + dir_ + "/loop4-9.pdf' -");
  EXPECT_NE(text.find("(4)"), std::string::npos) << text;
  EXPECT_NE(text.find("(5)"), std::string::npos) << text;
  EXPECT_EQ(text.find("(6)"), std::string::npos) << text;
}

TEST_F(MurvanePrintViewTest, AMissingOrBadLayoutWorkbookIsReportedAndPrintingGoesOn) {
  const std::string workbook = dir_ + "/template/lotto/lotto_ui_guide.xlsx";
  struct Case {
    const char* content;  // null: no file
    const char16_t* message;
  } cases[] = {{nullptr, u"설정파일이 없습니다.(Setting file does not exist)"},
               {"not a workbook", u"잘못된 설정 파일입니다.(Invalid setting file)"}};
  SetItem(3012, Games(5));
  for (const Case& c : cases) {
    // Takes away the good workbook from SetUp. In the second case the file is already gone, which
    // remove() reports by returning false and not as an error.
    std::filesystem::remove(workbook);
    if (c.content) korvath::testing::WriteFile(workbook, c.content);
    boxes_.clear();
    api_.AddSequence("lotto/log_up", {Reply::Ok("{\"err\":\"0\",\"idx\":\"9\"}", "application/json")});
    pdf_ = dir_ + "/layout" + std::to_string(c.content != nullptr) + ".pdf";
    Command(3000);
    const Box* box = Shown(c.message);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->caption, u"ERROR");
    // The message gives the path with backslashes, although the test wrote the file with forward
    // slashes.
    EXPECT_NE(box->text.find(platform::ProgramFolderW() + u"template\\lotto\\lotto_ui_guide.xlsx"),
              std::u16string::npos)
        << platform::WideToUtf8(box->text);
    // The print does not depend on the workbook: without a usable one the five games still come
    // out on one page.
    EXPECT_EQ(PdfPages(pdf_), 1);
  }
}

TEST_F(MurvanePrintViewTest, ThePreviewShowsTheSpacingTestPage) {
  ::CheckDlgButton(view_->GetSafeHwnd(), 3039, BST_CHECKED);
  // With box 3039 checked the command opens the preview and never asks for a printer; unchecked,
  // the same command prints a page, as in the test-page test.
  Command(3007);
  CPrintPreviewWnd* preview = CPrintPreviewWnd::GetActive();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->GetPageCount(), 1);
  EXPECT_EQ(printDialogs_, 0);
  // Closed here so that no preview is left open when TearDown unloads the plug-in.
  preview->Close();
}

TEST_F(MurvanePrintViewTest, CouponLabelsGoRawToTheLabelPrinter) {
  korvath::testing::SocketPrinter printer;
  ASSERT_TRUE(printer.Start());
  // A label workbook of two labels for the stand-in printer, and one with only its header.
  auto makeBook = [&](const std::string& name, int rows) {
    auto book = platform::workbook::Book::Create(platform::workbook::BookKind::Xml);
    auto* sheet = book->addSheet(u"Labels");
    // Row 0 describes the job: the printer, the label size, then a field with its place on the
    // label. Labels start at row 1 and fill only the field's column, so two rows give "Kim1" and
    // "Kim2".
    const std::u16string head[] = {u"PRINTER=" + U16(printer.Uri()), u"LABEL[600 x 400]", u"  NAME(100,100,200x200)"};
    for (int c = 0; c < 3; ++c) sheet->writeStr(0, c, head[c]);
    for (int r = 1; r <= rows; ++r) sheet->writeStr(r, 2, u"Kim" + platform::Utf8ToWide(std::to_string(r)));
    const std::string path = dir_ + "/" + name;
    EXPECT_TRUE(book->saveUtf8(path));
    return U16(path);
  };
  const std::u16string two = makeBook("coupons.xlsx", 2);
  const std::u16string none = makeBook("empty.xlsx", 0);
  // The dialog hook captures this by reference, so each command opens the workbook assigned last.
  std::u16string chosen;
  std::u16string defaultName;
  platform::ui::SetFileDialogTestHook(
      [&](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& out) {
        defaultName = r.initialName;
        out = {chosen};
        return true;
      });
  chosen = none;
  // answer_ is IDYES here, so it is the workbook without label rows that ends the command, not a
  // refusal.
  Command(3009);
  EXPECT_EQ(defaultName, u"쿠폰번호.xlsx");
  ASSERT_NE(Shown(u"Nothing to print"), nullptr);
  EXPECT_EQ(Shown(u"Nothing to print")->caption, u"ERROR");

  boxes_.clear();
  chosen = two;
  // Refusing must stop the command after the question: no information box and no job at the
  // printer.
  answer_ = IDNO;
  Command(3009);
  ASSERT_NE(Shown(u"2 개(페이지) 라벨을 인쇄할까요?"), nullptr);
  EXPECT_EQ(Shown(u"Printing Page"), nullptr);
  EXPECT_TRUE(printer.Jobs().empty());

  boxes_.clear();
  answer_ = IDYES;
  Command(3009);
  // The 600 x 400 of the header are tenths of a millimetre, shown as 60 mm x 40 mm.
  const Box* info = Shown(u"Printing Page : 2\nPaper Size : 60 mm x 40 mm");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->caption, u"INFORMATION");
  // One raw document: the TSPL header, then both labels.
  ASSERT_TRUE(printer.WaitForJobs(1));
  const std::string job = printer.Jobs()[0];
  // rfind with position 0 matches only at the very start, so nothing may come before the SIZE
  // line.
  EXPECT_EQ(job.rfind("SIZE 60mm, 40mm", 0), 0u) << job;
  const size_t first = job.find("Kim1"), second = job.find("Kim2");
  EXPECT_NE(first, std::string::npos) << job;
  EXPECT_NE(second, std::string::npos) << job;
  EXPECT_LT(first, second);
}

TEST_F(MurvanePrintViewTest, CouponLabelsThatReachNoPrinterAreNotReportedAsPrinted) {
  // The workbook names a printer device that cannot be written (its folder does not exist).
  auto book = platform::workbook::Book::Create(platform::workbook::BookKind::Xml);
  auto* sheet = book->addSheet(u"Labels");
  const std::u16string head[] = {u"PRINTER=file:" + U16(dir_) + u"/missing/lp0", u"LABEL[600 x 400]",
                                 u"  NAME(100,100,200x200)"};
  for (int c = 0; c < 3; ++c) sheet->writeStr(0, c, head[c]);
  sheet->writeStr(1, 2, u"Kim1");
  const std::string path = dir_ + "/coupons.xlsx";
  ASSERT_TRUE(book->saveUtf8(path));
  platform::ui::SetFileDialogTestHook([&](const platform::ui::FileDialogRequest&, std::vector<std::u16string>& out) {
    out = {U16(path)};
    return true;
  });
  boxes_.clear();
  answer_ = IDYES;
  Command(3009);
  ASSERT_NE(Shown(u"1 개(페이지) 라벨을 인쇄할까요?"), nullptr);
  // The question was answered with yes, so only the failed write can keep the success box away.
  EXPECT_EQ(Shown(u"Printing Page"), nullptr) << "nothing was printed";
  ASSERT_FALSE(boxes_.empty());
  // The question box comes first, so the last box recorded is the one that tells the outcome.
  EXPECT_EQ(boxes_.back().caption, u"ERROR");
  // The print must not create the missing folder to get its output written.
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/missing"));
}

}  // namespace

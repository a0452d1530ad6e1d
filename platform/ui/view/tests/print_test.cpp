// The view's print loop on real printers: PDF files read back with poppler's
// pdfinfo/pdftotext, a throw-away cupsd queue, the preview and the dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cups_fixture.h"
#include "platform/ui/app.h"
#include "platform/ui/controls.h"
#include "platform/ui/gdi.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/print.h"
#include "platform/ui/printer.h"
#include "platform/ui/styles.h"
#include "platform/ui/view.h"
#include "platform/ui/window.h"
#include "test_env.h"

namespace {

// libcups takes its server once per process: the throw-away cupsd comes up first.
auto* const kCups = ::testing::AddGlobalTestEnvironment(new korvath::testing::CupsEnvironment);

// Returns only what the command writes to standard output. The exit status is dropped and a failed
// popen gives an empty string, so callers notice a failure by the missing text.
std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    ::pclose(p);
  }
  return out;
}

// "Pages:" and "Page size:" of pdfinfo; -1 / empty when the file is no PDF.
struct PdfFacts {
  int pages = -1;
  std::string size;  // e.g. "595.276 x 841.89 pts (A4)"
};
PdfFacts PdfInfo(const std::string& path) {
  PdfFacts facts;
  const std::string info = Shell("pdfinfo '" + path + "' 2>/dev/null");
  for (size_t at = 0; at < info.size();) {
    size_t end = info.find('\n', at);
    // A last line without a newline runs to the end of the text; `at` then passes info.size() and
    // the loop stops.
    if (end == std::string::npos) end = info.size();
    const std::string line = info.substr(at, end - at);
    auto value = [&](const char* key) {
      std::string v = line.substr(std::string(key).size());
      return v.substr(v.find_first_not_of(' '));
    };
    // rfind with position 0 is a prefix test, so a key in the middle of a line does not count.
    // "Pages:          3" loses its six-character key, then the spaces, and gives 3.
    if (line.rfind("Pages:", 0) == 0) facts.pages = std::stoi(value("Pages:"));
    if (line.rfind("Page size:", 0) == 0) facts.size = value("Page size:");
    at = end + 1;
  }
  return facts;
}

// A view of `pages` pages, each showing "Page<n>"; it records what the loop asked of it.
class PagesView : public CView {
 public:
  explicit PagesView(UINT pages) : m_pages(pages) {}
  BOOL OnPreparePrinting(CPrintInfo* info) override {
    // The page count has to be in `info` before DoPreparePrinting, whose result decides whether
    // the print loop goes on.
    info->SetMaxPage(m_pages);
    return DoPreparePrinting(info);
  }
  void OnBeginPrinting(CDC* dc, CPrintInfo* info) override {
    ++begins;
    dpi = dc->GetDeviceCaps(LOGPIXELSX);
    // Before the document starts the DC measures and draws nothing, harmlessly.
    extent = dc->GetTextExtent(u"Page", 4);
    dc->Rectangle(0, 0, 100, 100);
    preview = info->m_bPreview;
  }
  void OnPrint(CDC* dc, CPrintInfo* info) override {
    printed.push_back(info->m_nCurPage);
    rectDraw = info->m_rectDraw;
    horzRes = dc->GetDeviceCaps(HORZRES);
    vertRes = dc->GetDeviceCaps(VERTRES);
    // One character holds the page number, so this works for pages 1 to 9. Page 3 becomes "Page3",
    // the text the tests look for in the PDF.
    const std::u16string text = u"Page" + std::u16string(1, static_cast<char16_t>(u'0' + info->m_nCurPage));
    dc->TextOut(dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY), text.c_str(),
                static_cast<int>(text.size()));
    dc->Rectangle(info->m_rectDraw.left + 10, info->m_rectDraw.top + 10, info->m_rectDraw.right - 10,
                  info->m_rectDraw.bottom - 10);
  }
  void OnEndPrinting(CDC*, CPrintInfo*) override { ++ends; }
  void OnPrepareDC(CDC* dc, CPrintInfo* info) override {
    // The base class runs first because it decides m_bContinuePrinting; the override adds only the
    // mapping.
    CView::OnPrepareDC(dc, info);
    if (!info || !inch96) return;
    // Logical units of 1/96 inch, as list views print.
    dc->SetMapMode(MM_ANISOTROPIC);
    // 96 logical units cover one inch of device pixels. At 300 dpi a width of 2480 pixels becomes
    // 2480 * 96 / 300 = 793.6 units.
    dc->SetWindowExt(96, 96);
    dc->SetViewportExt(dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY));
  }
  void OnDraw(CDC*) override {}
  // CView::PostNcDestroy would run `delete this`, which must not happen to a view on a test's
  // stack.
  void PostNcDestroy() override {}  // the test owns the object

  UINT m_pages;
  int begins = 0, ends = 0, dpi = 0, horzRes = 0, vertRes = 0;
  BOOL preview = FALSE;
  bool inch96 = false;
  // Grows over all runs of the same view. A test that prints twice has to clear it or look only at
  // the tail.
  std::vector<UINT> printed;
  CRect rectDraw;
  CSize extent;
};

// Gives each test a host window and an output directory. The dialog answers and the cancel setting
// are not members but global state, so TearDown resets them; otherwise one test's answers would
// reach the next, with references to locals that are gone.
class PrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    ASSERT_TRUE(host.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    dir = korvath::testing::MakeTempDir("print");
  }
  void TearDown() override {
    platform::ui::SetPrintDialogHook(nullptr);
    platform::ui::SetPageSetupDialogHook(nullptr);
    platform::ui::SetPrintingCancelAfter(0);
    platform::ui::SetMessageBoxTestHook(nullptr);
    // Catches a preview that a failed assertion left open, and closes it while the host window
    // still exists.
    if (auto* preview = CPrintPreviewWnd::GetActive()) preview->Close();
    host.DestroyWindow();
  }
  bool MakeView(PagesView& view) {
    return view.Create(nullptr, u"Pages", WS_VISIBLE, CRect(0, 0, 300, 200), &host, 1) != FALSE;
  }
  // The print dialog answers Cancel and counts in `asked` how often it was shown.
  void CancelAndCount(int& asked) {
    // The hook keeps a reference to `asked`, so the counter must live as long as a dialog can
    // still be shown.
    platform::ui::SetPrintDialogHook([&asked](CPrintDialog&) -> INT_PTR {
      ++asked;
      return IDCANCEL;
    });
  }
  // The print dialog answers OK with the PDF printer writing `file`, after `edit`.
  void AnswerPdf(const std::string& file, std::function<void(CPrintDialog&)> edit = nullptr) {
    // Each byte becomes one UTF-16 unit, which is right only for ASCII paths.
    const std::u16string port(file.begin(), file.end());
    // `port` and `edit` are captured by value because the hook runs after AnswerPdf has returned.
    platform::ui::SetPrintDialogHook([port, edit](CPrintDialog& dlg) -> INT_PTR {
      // If the printer cannot be chosen the answer is Cancel, so the failure shows up as missing
      // pages in the calling test.
      if (!dlg.SetPrinter(PRINTER_PDF_DEVICE, port.c_str())) return IDCANCEL;
      if (edit) edit(dlg);
      return IDOK;
    });
  }

  CWnd host;
  std::string dir;
};

TEST_F(PrintTest, PrintsEveryPageToPdfOnTheChosenPaper) {
  struct Case {
    short paper, orientation;
    const char* size;  // pdfinfo's page size in points
  } cases[] = {{DMPAPER_A4, DMORIENT_PORTRAIT, "595 x 842 pts (A4)"},
               {DMPAPER_LETTER, DMORIENT_LANDSCAPE, "792 x 612 pts (letter)"}};
  for (const Case& c : cases) {
    // A new view for each paper starts the counters and `printed` from zero.
    PagesView view(3);
    ASSERT_TRUE(MakeView(view));
    const std::string file = dir + "/paper" + std::to_string(c.paper) + ".pdf";
    // The lambda refers to the loop's `c`, which is fine because the print command below finishes
    // within the same pass.
    AnswerPdf(file, [&](CPrintDialog& dlg) {
      LPDEVMODE mode = dlg.GetDevMode();
      ASSERT_NE(mode, nullptr);
      mode->dmPaperSize = c.paper;
      mode->dmOrientation = c.orientation;
      // GetDevMode locks the global handle, so each call needs its own unlock.
      GlobalUnlock(dlg.m_pd.hDevMode);
    });
    view.SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
    const PdfFacts facts = PdfInfo(file);
    EXPECT_EQ(facts.pages, 3) << file;
    EXPECT_EQ(facts.size, c.size);
    EXPECT_EQ(view.printed, (std::vector<UINT>{1, 2, 3}));
    EXPECT_EQ(view.begins, 1);
    EXPECT_EQ(view.ends, 1);
    EXPECT_EQ(view.dpi, 300);
    EXPECT_GT(view.extent.cx, 0);
    EXPECT_FALSE(view.preview);
    // The drawing rectangle is the printable area (MM_TEXT: device pixels).
    EXPECT_EQ(view.rectDraw, CRect(0, 0, view.horzRes, view.vertRes));
    const bool landscape = c.orientation == DMORIENT_LANDSCAPE;
    // Compares the paper's short side, which is the vertical one in landscape. A4 is 210 mm / 25.4
    // * 300 = 2480 pixels wide and letter 8.5 * 300 = 2550.
    EXPECT_NEAR(landscape ? view.vertRes : view.horzRes, c.paper == DMPAPER_A4 ? 2480 : 2550, 2);
    EXPECT_NE(Shell("pdftotext '" + file + "' -").find("Page3"), std::string::npos);
    view.DestroyWindow();
  }
}

TEST_F(PrintTest, TheDrawingRectangleIsInTheViewsLogicalUnits) {
  PagesView view(1);
  // Must be set before printing starts, since OnPrepareDC reads it for the pages.
  view.inch96 = true;
  ASSERT_TRUE(MakeView(view));
  const std::string file = dir + "/inch96.pdf";
  AnswerPdf(file);
  view.OnFilePrint();
  ASSERT_EQ(view.printed, (std::vector<UINT>{1}));
  // A4 at 300 dpi is 2480 x 3508 pixels: 794 x 1123 units of 1/96 inch.
  EXPECT_EQ(view.rectDraw.left, 0);
  EXPECT_EQ(view.rectDraw.top, 0);
  // The exact values are 793.6 and 1122.6, so the tolerance of 1 allows for either way of
  // rounding.
  EXPECT_NEAR(view.rectDraw.right, 794, 1);
  EXPECT_NEAR(view.rectDraw.bottom, 1123, 1);
  EXPECT_EQ(PdfInfo(file).pages, 1);
  view.DestroyWindow();
}

TEST_F(PrintTest, APageRangePrintsOnlyThosePages) {
  PagesView view(5);
  ASSERT_TRUE(MakeView(view));
  const std::string file = dir + "/range.pdf";
  AnswerPdf(file, [](CPrintDialog& dlg) {
    // nFromPage and nToPage count only when PD_PAGENUMS is set.
    dlg.m_pd.Flags |= PD_PAGENUMS;
    dlg.m_pd.nFromPage = 2;
    dlg.m_pd.nToPage = 3;
  });
  view.OnFilePrint();
  // m_nCurPage keeps the document's own numbering: the first sheet of this job is page 2, not page
  // 1.
  EXPECT_EQ(view.printed, (std::vector<UINT>{2, 3}));
  EXPECT_EQ(PdfInfo(file).pages, 2);
  const std::string text = Shell("pdftotext '" + file + "' -");
  EXPECT_NE(text.find("Page2"), std::string::npos);
  EXPECT_EQ(text.find("Page1"), std::string::npos);
  view.DestroyWindow();
}

TEST_F(PrintTest, CancelInThePrintDialogPrintsNothing) {
  PagesView view(2);
  ASSERT_TRUE(MakeView(view));
  platform::ui::SetPrintDialogHook([](CPrintDialog&) -> INT_PTR { return IDCANCEL; });
  view.OnFilePrint();
  // Zero begins shows that a refused OnPreparePrinting ends the run before OnBeginPrinting.
  EXPECT_EQ(view.begins, 0);
  EXPECT_TRUE(view.printed.empty());
  // Looking at the whole directory also catches a file written under an unexpected name.
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  view.DestroyWindow();
}

TEST_F(PrintTest, CancelInThePrintingDialogAbortsTheJob) {
  PagesView view(6);
  ASSERT_TRUE(MakeView(view));
  const std::string file = dir + "/cancelled.pdf";
  AnswerPdf(file);
  platform::ui::SetPrintingCancelAfter(2);  // Cancel pressed while page 2 ends
  view.OnFilePrint();
  // Page 2 was already drawn when Cancel arrived, so it is recorded; pages 3 to 6 are never asked
  // for. OnEndPrinting still runs once, so a view can free there what it set up in
  // OnBeginPrinting.
  EXPECT_EQ(view.printed, (std::vector<UINT>{1, 2}));
  EXPECT_EQ(view.ends, 1);
  EXPECT_TRUE(AfxGetUserAbort());
  EXPECT_FALSE(std::filesystem::exists(file));  // an aborted job leaves no file
  EXPECT_TRUE(IsWindowEnabled(view.m_hWnd));  // the printing dialog gave its owner back
}

TEST_F(PrintTest, DirectPrintUsesTheApplicationsPrinterWithoutTheDialog) {
  PagesView view(2);
  ASSERT_TRUE(MakeView(view));
  CWinApp app(u"printtest");
  const std::string file = dir + "/direct.pdf";
  platform::ui::PrinterInfo pdf;
  pdf.deviceName = PRINTER_PDF_DEVICE;
  pdf.driverName = PRINTER_PDF_DRIVER;
  // For the PDF printer the port name is the path of the output file.
  pdf.portName = std::u16string(file.begin(), file.end());
  app.SelectPrinter(platform::ui::MakeDevNames(pdf), platform::ui::MakeDevMode(pdf));
  int asked = 0;
  // If a dialog did appear, it would be counted and cancelled instead of blocking the test.
  CancelAndCount(asked);
  view.SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT, 0);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(PdfInfo(file).pages, 2);
  CDC dc;
  ASSERT_TRUE(app.CreatePrinterDC(dc));
  EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 300);
  EXPECT_NEAR(dc.GetDeviceCaps(PHYSICALWIDTH), 2480, 1);  // 210 mm at 300 dpi
  EXPECT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETX), 0);
  view.DestroyWindow();
}

TEST_F(PrintTest, PreviewShowsEveryPage) {
  PagesView view(4);
  ASSERT_TRUE(MakeView(view));
  int asked = 0;
  CancelAndCount(asked);
  view.SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
  // The command returns while the preview is still open, so the test can inspect the window and
  // has to close it itself.
  CPrintPreviewWnd* preview = CPrintPreviewWnd::GetActive();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(asked, 0);  // no dialog before a preview
  EXPECT_TRUE(IsWindow(preview->GetSafeHwnd()));
  EXPECT_EQ(preview->GetPageCount(), 4);
  EXPECT_TRUE(view.preview);
  // Qt's preview may lay the pages out more than once; each run prints all of them.
  ASSERT_GE(view.printed.size(), 4u);
  // Only the last four entries are compared, which makes up the latest complete run. The size
  // check above keeps end() - 4 inside the vector.
  EXPECT_EQ(std::vector<UINT>(view.printed.end() - 4, view.printed.end()), (std::vector<UINT>{1, 2, 3, 4}));
  preview->Close();
  EXPECT_EQ(CPrintPreviewWnd::GetActive(), nullptr);
  view.DestroyWindow();
}

// The caller's page-setup template: format edits 100/101, menu buttons 102/103,
// the orientation radios, the margin group and its four edits.
const platform::ui::DialogItemTemplate kCallerItems[] = {
    {WC_EDIT, u"", 100, 8, 8, 120, 12, WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0},
    {WC_EDIT, u"", 101, 8, 24, 120, 12, WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0},
    {WC_BUTTON, u">", 102, 132, 8, 14, 12, WS_VISIBLE, 0},
    {WC_BUTTON, u">", 103, 132, 24, 14, 12, WS_VISIBLE, 0},
    {WC_BUTTON, u"Portrait", 1056, 8, 40, 60, 10, WS_VISIBLE | WS_DISABLED | BS_AUTORADIOBUTTON, 0},
    {WC_BUTTON, u"Landscape", 1057, 8, 52, 60, 10, WS_VISIBLE | WS_DISABLED | BS_AUTORADIOBUTTON, 0},
    {WC_BUTTON, u"", 1075, 80, 40, 100, 60, WS_VISIBLE | BS_GROUPBOX, 0},
    {WC_EDIT, u"", 1155, 90, 50, 30, 12, WS_VISIBLE | WS_BORDER, 0},
    {WC_EDIT, u"", 1156, 130, 50, 30, 12, WS_VISIBLE | WS_BORDER, 0},
    {WC_EDIT, u"", 1157, 90, 66, 30, 12, WS_VISIBLE | WS_BORDER, 0},
    {WC_EDIT, u"", 1158, 130, 66, 30, 12, WS_VISIBLE | WS_BORDER, 0},
    {WC_BUTTON, u"OK", IDOK, 8, 110, 50, 14, WS_VISIBLE | BS_DEFPUSHBUTTON, 0},
    {WC_BUTTON, u"Cancel", IDCANCEL, 64, 110, 50, 14, WS_VISIBLE, 0},
};
// Has static storage because HeaderFooterSetup stores its address in m_psd. The item count comes
// from the array, so a row added there is included without a change here.
const platform::ui::DialogTemplate kCallerTemplate = {
    DS_MODALFRAME | WS_POPUP | WS_CAPTION, 0, 0, 0, 200, 130, u"Page Setup", nullptr, 0, kCallerItems,
    static_cast<UINT>(sizeof kCallerItems / sizeof kCallerItems[0])};

// A page setup dialog on the caller's own template, with one extra field. `header` goes into edit
// 100 when the dialog opens and comes back on OK; Cancel leaves it as it was.
class HeaderFooterSetup : public CPageSetupDialog {
 public:
  HeaderFooterSetup() : CPageSetupDialog(PSD_MARGINS | PSD_INTHOUSANDTHSOFINCHES) {
    m_psd.Flags |= PSD_ENABLEPAGESETUPTEMPLATEHANDLE;
    m_psd.hPageSetupTemplate = &kCallerTemplate;
    // Thousandths of an inch, as the constructor flag says: 0.5 left and right, 0.75 top and 1
    // bottom.
    m_psd.rtMargin = RECT{500, 750, 500, 1000};
  }
  BOOL OnInitDialog() override {
    CPageSetupDialog::OnInitDialog();
    SetDlgItemText(100, header.c_str());
    GetDlgItem(1056)->EnableWindow(TRUE);
    return TRUE;
  }
  void OnOK() override {
    // Read before the base class gets to end the dialog.
    header = GetDlgItemText(100);
    CPageSetupDialog::OnOK();
  }
  std::u16string header = u"&p/&P";
};

TEST_F(PrintTest, PageSetupTakesTheMarginsOfItsEdits) {
  // The default template, answered through the hook.
  CPageSetupDialog setup(PSD_MARGINS | PSD_INHUNDREDTHSOFMILLIMETERS);
  setup.m_psd.rtMargin = RECT{1000, 1000, 1000, 1000};
  std::u16string shown;
  platform::ui::SetPageSetupDialogHook([&](CPageSetupDialog& dlg) -> INT_PTR {
    // Margins are in hundredths of a millimetre while the edits show millimetres: 1000 appears as
    // "10", "12.5" comes back as 1250 and "30" as 3000. The top edit is not touched and keeps
    // 1000.
    shown = dlg.GetDlgItemText(PSD_IDC_MARGIN_LEFT);
    dlg.SetDlgItemText(PSD_IDC_MARGIN_LEFT, u"12.5");
    dlg.SetDlgItemText(PSD_IDC_MARGIN_BOTTOM, u"30");
    dlg.CheckRadioButton(PSD_IDC_PORTRAIT, PSD_IDC_LANDSCAPE, PSD_IDC_LANDSCAPE);
    return IDOK;
  });
  ASSERT_EQ(setup.DoModal(), IDOK);
  EXPECT_EQ(shown, u"10");
  RECT margins{};
  setup.GetMargins(&margins, nullptr);
  EXPECT_EQ(margins.left, 1250);
  EXPECT_EQ(margins.top, 1000);
  EXPECT_EQ(margins.bottom, 3000);
  EXPECT_EQ(setup.GetPaperSize(), CSize(29700, 21000));  // A4 turned to landscape
  EXPECT_EQ(setup.GetDevMode()->dmOrientation, DMORIENT_LANDSCAPE);
  GlobalUnlock(setup.m_psd.hDevMode);
  // With the hook still set, the next DoModal would be answered by it instead of running the
  // caller's template.
  platform::ui::SetPageSetupDialogHook(nullptr);

  // The caller's template, driven as a user would: edits typed, OK pressed.
  HeaderFooterSetup own;
  // Holds the state of control 1056, which the template creates disabled and
  // HeaderFooterSetup::OnInitDialog enables.
  bool landscapeEnabled = false;
  std::u16string group;
  // DoModal blocks, so the input is queued beforehand and runs from the dialog's event loop. The
  // captured locals outlive it because DoModal returns in this same scope.
  QTimer::singleShot(0, [&] {
    landscapeEnabled = IsWindowEnabled(own.GetDlgItem(1056)->m_hWnd);
    group = own.GetDlgItemText(1075);
    own.SetDlgItemText(100, u"Report &p");
    own.SetDlgItemText(1155, u"0.25");
    own.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  ASSERT_EQ(own.DoModal(), IDOK);
  EXPECT_TRUE(landscapeEnabled);
  // The template leaves 1075 empty and HeaderFooterSetup never fills it, so this caption, with its
  // unit, comes from CPageSetupDialog.
  EXPECT_EQ(group, u"Margins (inches)");
  EXPECT_EQ(own.header, u"Report &p");
  own.GetMargins(&margins, nullptr);
  // The typed "0.25" inch is 250 thousandths; the top margin keeps the 750 set in the constructor.
  EXPECT_EQ(margins.left, 250);
  EXPECT_EQ(margins.top, 750);

  // A text that is no margin keeps the dialog open.
  CPageSetupDialog bad(PSD_MARGINS | PSD_INHUNDREDTHSOFMILLIMETERS);
  int boxes = 0;
  platform::ui::SetMessageBoxTestHook([&](const platform::ui::MessageBoxRequest&) {
    ++boxes;
    return IDOK;
  });
  platform::ui::SetPageSetupDialogHook([](CPageSetupDialog& dlg) -> INT_PTR {
    dlg.SetDlgItemText(PSD_IDC_MARGIN_TOP, u"ten");
    // SendMessage returns only after OK has been handled, so the next line sees whether the dialog
    // survived. The hook then returns IDCANCEL to end it.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_TRUE(IsWindow(dlg.m_hWnd));
    return IDCANCEL;
  });
  EXPECT_EQ(bad.DoModal(), IDCANCEL);
  EXPECT_EQ(boxes, 1);
}

TEST_F(PrintTest, PrintsToTheThrowAwayCupsQueue) {
  korvath::testing::CupsServer* cups = korvath::testing::CupsServer::Get();
  ASSERT_NE(cups, nullptr) << "cupsd did not start";
  const std::u16string queue(cups->Queue().begin(), cups->Queue().end());
  bool listed = false;
  for (const platform::ui::PrinterInfo& p : platform::ui::EnumPrinters()) listed |= p.deviceName == queue;
  ASSERT_TRUE(listed) << "Qt's CUPS support does not list " << cups->Queue();
  // Removes earlier output so that WaitForOutput cannot be satisfied by an old job.
  cups->ClearOutput();
  PagesView view(3);
  ASSERT_TRUE(MakeView(view));
  platform::ui::SetPrintDialogHook([&](CPrintDialog& dlg) -> INT_PTR {
    return dlg.SetPrinter(queue.c_str()) ? IDOK : IDCANCEL;
  });
  const int jobs = cups->JobCount();
  // A negative count means the queue could not be read, and comparing against it would prove
  // nothing.
  ASSERT_GE(jobs, 0);
  // A job cancelled in the printing dialog never reaches the queue.
  platform::ui::SetPrintingCancelAfter(1);
  view.OnFilePrint();
  EXPECT_EQ(cups->JobCount(), jobs);
  platform::ui::SetPrintingCancelAfter(0);
  // Drops the page recorded by the cancelled run, so the comparison below sees only the second
  // one.
  view.printed.clear();
  view.OnFilePrint();
  EXPECT_EQ(cups->JobCount(), jobs + 1);
  EXPECT_EQ(view.printed, (std::vector<UINT>{1, 2, 3}));
  // The queue writes its output after OnFilePrint has returned, so the file must be waited for
  // before pdfinfo reads it.
  ASSERT_TRUE(cups->WaitForOutput()) << cups->OutputFile();
  EXPECT_EQ(PdfInfo(cups->OutputFile()).pages, 3);
  view.DestroyWindow();
}

}  // namespace

// Printing a populated report (offscreen Qt): a view forwards its print steps
// to the control, the print dialog's test hook picks the PDF printer, and the
// file is read back with pdfinfo and pdftotext. Also black and white on a
// memory DC and the page-setup dialog on the print options.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base_views.h"
#include "cups_fixture.h"
#include "my_report_ctrl.h"
#include "my_report_items.h"
#include "my_report_print.h"
#include "my_track_ctrl.h"
#include "grid_track_setup.h"
#include "platform/ui/app.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/menu.h"
#include "platform/ui/print.h"
#include "platform/ui/printer.h"
#include "platform/ui/window.h"
#include "report_setup.h"
#include "test_env.h"
#include "test_helpers.h"

// cupsd must run before anything asks for printers (libcups reads CUPS_SERVER once).
auto* const kCups = ::testing::AddGlobalTestEnvironment(new korvath::testing::CupsEnvironment);

namespace {

using korvath::testing::MakeTempDir;
using korvath::testing::Shell;

// A report that notes what the "Calculating pages..." dialog shows while pages are counted.
class CountingReport : public CMyReportCtrl {
 public:
  // One entry for each OnPrint call made during counting, holding the page number the dialog
  // showed then.
  std::vector<std::u16string> counted;
  void OnPrint(CDC* dc, CPrintInfo* info) override {
    // The dialog exists only while pages are counted. Finding it by its title separates counting
    // calls from the calls that produce output, which add nothing.
    if (HWND dialog = ::FindWindow(nullptr, u"Calculating pages..."))
      counted.push_back(platform::ui::GetWindowTextString(::GetDlgItem(dialog, AFX_IDC_PRINT_PAGENUM)));
    CMyReportCtrl::OnPrint(dc, info);
  }
};

// A view holding a report, forwarding its print steps as the module views do.
class ReportView : public CView {
 public:
  CountingReport report;
  void OnDraw(CDC*) override {}
  // The order matters. PD_NOSELECTION has to be cleared before DoPreparePrinting, which shows the
  // dialog and lets it offer the selection. The report is asked afterwards, when the dialog's
  // flags hold the user's choice.
  BOOL OnPreparePrinting(CPrintInfo* info) override {
    if (report.GetSelectedRows()->GetCount() > 0) info->m_pPD->m_pd.Flags &= ~static_cast<DWORD>(PD_NOSELECTION);
    const BOOL result = DoPreparePrinting(info);
    report.OnPreparePrinting(info);
    return result;
  }
  void OnPrepareDC(CDC* dc, CPrintInfo* info) override {
    // A view also prepares its DC for painting on screen, and then without print info; the report
    // is only concerned with printing.
    if (info) report.OnPrepareDC(dc, info);
  }
  void OnBeginPrinting(CDC* dc, CPrintInfo* info) override { report.OnBeginPrinting(dc, info); }
  void OnPrint(CDC* dc, CPrintInfo* info) override { report.OnPrint(dc, info); }
  void OnEndPrinting(CDC* dc, CPrintInfo* info) override { report.OnEndPrinting(dc, info); }
};

std::string NoSpace(std::string s) {
  // The cast is needed where char is signed: bytes of UTF-8 text from 0x80 up would be negative,
  // count as control characters and be removed.
  s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; }), s.end());
  return s;
}

// The pages of a PDF file as text without white space and control characters
// (the reader maps the space glyph of the embedded Korean font to U+0001).
struct Pdf {
  int pages = 0;
  std::vector<std::string> text;  // per page
  // Pages count from 1, and a page out of range simply has no text. The searched text loses its
  // blanks as well, so "Head 1/1" matches the stored "Head1/1".
  bool Has(int page, const std::string& s) const {
    return page >= 1 && page <= pages && text[page - 1].find(NoSpace(s)) != std::string::npos;
  }
  // The pages (1-based) whose text has s.
  std::vector<int> PagesWith(const std::string& s) const {
    std::vector<int> out;
    for (int p = 1; p <= pages; ++p)
      if (Has(p, s)) out.push_back(p);
    return out;
  }
};

// Asks pdfinfo for the page count, then runs pdftotext once for each page. If there is no readable
// file the count stays 0, and the tests fail at their first check of the pages.
Pdf ReadPdf(const std::string& path) {
  Pdf pdf;
  const std::string info = Shell("pdfinfo '" + path + "'");
  const size_t at = info.find("Pages:");
  if (at == std::string::npos) return pdf;
  // The 6 skips the word "Pages:"; atoi passes over the blanks that follow.
  pdf.pages = std::atoi(info.c_str() + at + 6);
  for (int p = 1; p <= pdf.pages; ++p)
    pdf.text.push_back(NoSpace(Shell("pdftotext -f " + std::to_string(p) + " -l " + std::to_string(p) + " '" + path +
                                     "' -")));
  return pdf;
}

// Cell texts end with '.', so that no cell's text is the start of another's.
std::string CellA(int row, int col) { return "r" + std::to_string(row) + "c" + std::to_string(col) + "."; }
// Cells use a small "c" and column captions a capital "C", so a search for the caption "C4" cannot
// hit a cell.
std::u16string Cell(int row, int col) { return platform::Utf8ToWide(CellA(row, col)); }

class ReportPrinting : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), u"Orders", WS_OVERLAPPEDWINDOW, 0, 0, 900, 600, nullptr,
                               nullptr));
    // The view is made with new and no test deletes it. It is a child of the frame and goes down
    // with it in TearDown.
    view = new ReportView;
    ASSERT_TRUE(view->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 900, 600}, &frame, 1));
    ASSERT_EQ(GfxInitReportCtrl2(&view->report, RECT{0, 0, 900, 600}, view, 2, WS_BORDER, 1, 0, 0, 1, 0, 0, -1, -1,
                                 0, nullptr, 80, u';', 1, 0, 0),
              1);
    // "&P" in the header needs the total number of pages, so by default each print here counts the
    // pages before it prints them. "&w" becomes the window title, "Orders".
    report().GetPrintOptions()->GetPageHeader()->m_strFormatString = u"Head &p/&P";
    report().GetPrintOptions()->GetPageFooter()->m_strFormatString = u"Foot &w";
    dir = MakeTempDir("report_print");
  }
  void TearDown() override {
    // Also covers a test that leaves its own hook set. Such a hook refers to locals of that test
    // and must not be called later.
    platform::ui::SetPrintDialogHook(nullptr);
    frame.DestroyWindow();
  }
  CountingReport& report() { return view->report; }

  // Columns come first, then the records; the rows the control shows and prints are built by the
  // final Populate.
  void Fill(int columns, int rows, int width = 100) {
    for (int c = 0; c < columns; ++c) {
      const std::u16string caption = platform::Utf8ToWide("C" + std::to_string(c));
      report().AddColumn(new CXTPReportColumn(c, caption.c_str(), width, FALSE));
    }
    for (int r = 0; r < rows; ++r) report().AddRecord(Row(r, columns));
    report().Populate();
  }
  // Returns a new record that the caller hands on to a report, which then owns it together with
  // its cells.
  static CXTPReportRecord* Row(int r, int columns) {
    auto* record = new CMyReportRecordBase;
    for (int c = 0; c < columns; ++c) record->AddItem(new CXTPReportRecordItemText(Cell(r, c).c_str()));
    return record;
  }

  // Prints through the view with the PDF printer; `setup` may change the dialog's record.
  Pdf Print(const std::string& name, std::function<void(PRINTDLG&)> setup = nullptr) {
    const std::string path = dir + "/" + name + ".pdf";
    const std::u16string port = platform::Utf8ToWide(path);
    // The hook stands in for the user at the print dialog. It captures locals by reference, which
    // works because OnFilePrint returns only after the dialog is done and the hook is removed
    // right after it.
    platform::ui::SetPrintDialogHook([&](CPrintDialog& dialog) {
      // If the printer cannot be chosen the dialog is cancelled; no file appears and the result
      // has 0 pages.
      if (!dialog.SetPrinter(PRINTER_PDF_DEVICE, port.c_str())) return static_cast<INT_PTR>(IDCANCEL);
      if (setup) setup(dialog.m_pd);
      return static_cast<INT_PTR>(IDOK);
    });
    view->OnFilePrint();
    platform::ui::SetPrintDialogHook(nullptr);
    return ReadPdf(path);
  }

  CWnd frame;
  ReportView* view = nullptr;
  std::string dir;
};

TEST_F(ReportPrinting, EmptyListPrintsOnePageWithItsTexts) {
  // Columns without records: the list still has to give one page with header, captions and footer.
  Fill(3, 0);
  const Pdf pdf = Print("empty");
  ASSERT_EQ(pdf.pages, 1);
  EXPECT_TRUE(pdf.Has(1, "Head 1/1"));
  EXPECT_TRUE(pdf.Has(1, "C0"));
  EXPECT_TRUE(pdf.Has(1, "C2"));
  EXPECT_TRUE(pdf.Has(1, "Foot Orders"));
}

TEST_F(ReportPrinting, WideTableGoesOverHorizontalPages) {
  Fill(12, 120, 150);
  // Keeps the column widths as on screen. This is what makes twelve columns too wide for one page.
  report().GetPaintManager()->m_bColumnWidthWYSIWYG = TRUE;
  report().GetPrintOptions()->GetPageHeader()->m_strFormatString = u"";
  const Pdf pdf = Print("wide");
  // 12 columns of 150 units on a page about 720 wide: four a page, three parts.
  ASSERT_GE(pdf.pages, 6);
  // Each vertical page is split into the same three parts, so the total is a multiple of three.
  ASSERT_EQ(pdf.pages % 3, 0);
  for (int p = 1; p <= pdf.pages; ++p) EXPECT_TRUE(pdf.Has(p, std::to_string(p) + "/" + std::to_string(pdf.pages))) << p;
  // A table that spreads sideways gets a page number even when the header is empty: the control
  // puts this text into the options itself.
  EXPECT_EQ(report().GetPrintOptions()->GetPageHeader()->m_strFormatString, u" &p/&P ");
  // Each part of the first vertical page has its own columns of the same rows.
  EXPECT_TRUE(pdf.Has(1, "C0") && pdf.Has(1, "C3") && !pdf.Has(1, "C4"));
  EXPECT_TRUE(pdf.Has(2, "C4") && pdf.Has(2, "C7") && !pdf.Has(2, "C3C4") && !pdf.Has(2, "C8"));
  EXPECT_TRUE(pdf.Has(3, "C11"));
  EXPECT_TRUE(pdf.Has(1, CellA(0, 0)) && pdf.Has(2, CellA(0, 4)) && pdf.Has(3, CellA(0, 8)));
  // Pages run across before they run down. The last row therefore ends on the last page, and its
  // first column stands two pages earlier.
  EXPECT_EQ(pdf.PagesWith(CellA(119, 11)), std::vector<int>{pdf.pages});
  EXPECT_EQ(pdf.PagesWith(CellA(119, 0)), std::vector<int>{pdf.pages - 2});
}

TEST_F(ReportPrinting, OneJobToTheThrowAwayCupsQueue) {
  korvath::testing::CupsServer* cups = korvath::testing::CupsServer::Get();
  ASSERT_NE(cups, nullptr) << "cupsd did not start";
  // Widens the name character by character, which is enough for a queue name in plain ASCII.
  const std::u16string queue(cups->Queue().begin(), cups->Queue().end());
  Fill(2, 120);
  // Has to come before printing, otherwise the file of an earlier job could end the wait below.
  cups->ClearOutput();
  platform::ui::SetPrintDialogHook(
      [&](CPrintDialog& dialog) -> INT_PTR { return dialog.SetPrinter(queue.c_str()) ? IDOK : IDCANCEL; });
  view->OnFilePrint();
  platform::ui::SetPrintDialogHook(nullptr);
  // The queue works on its own after OnFilePrint returns, so the file has to be waited for before
  // it is read.
  ASSERT_TRUE(cups->WaitForOutput()) << cups->OutputFile();
  const Pdf pdf = ReadPdf(cups->OutputFile());
  ASSERT_GE(pdf.pages, 3);
  const std::string count = std::to_string(pdf.pages);
  EXPECT_TRUE(pdf.Has(1, "Head 1/" + count));
  EXPECT_TRUE(pdf.Has(pdf.pages, "Head " + count + "/" + count));
  EXPECT_TRUE(pdf.Has(1, CellA(0, 0)));
  EXPECT_EQ(pdf.PagesWith(CellA(119, 1)), std::vector<int>{pdf.pages});
}

TEST_F(ReportPrinting, SelectionOnlyPrintsTheSelectedRows) {
  Fill(2, 200);
  // Three rows far apart in a list of 200. Together they fit on one page, while the whole list
  // would need several.
  for (int r : {3, 7, 150}) report().GetSelectedRows()->Add(report().GetRows()->GetAt(r));
  const Pdf pdf = Print("selection", [](PRINTDLG& pd) { pd.Flags |= PD_SELECTION; });
  ASSERT_EQ(pdf.pages, 1);
  EXPECT_TRUE(pdf.Has(1, CellA(3, 0)) && pdf.Has(1, CellA(7, 1)) && pdf.Has(1, CellA(150, 0)));
  EXPECT_FALSE(pdf.Has(1, CellA(4, 0)));
  EXPECT_FALSE(pdf.Has(1, CellA(0, 0)));
  EXPECT_EQ(report().m_nPrintSelectionOnly, 1);
}

TEST_F(ReportPrinting, PinnedRowsOnTheFirstOrEveryPage) {
  Fill(2, 130);
  // Pinned rows are kept in record lists of their own, apart from the 130 ordinary rows.
  auto* head = new CMyReportRecordBase;
  head->AddItem(new CXTPReportRecordItemText(u"PINNEDHEAD"));
  head->AddItem(new CXTPReportRecordItemText(u""));
  report().GetHeaderRecords()->Add(head);
  auto* foot = new CMyReportRecordBase;
  foot->AddItem(new CXTPReportRecordItemText(u"PINNEDFOOT"));
  foot->AddItem(new CXTPReportRecordItemText(u""));
  report().GetFooterRecords()->Add(foot);
  report().ShowHeaderRows(TRUE);
  report().ShowFooterRows(TRUE);
  // Fill has already populated the report, so the pinned records added since then need a second
  // run.
  report().Populate();
  struct Case {
    // With 0 the header rows appear on the first page only and the footer rows on the last page
    // only; with 1 they appear on every page.
    int repeatHeader, repeatFooter;
  } cases[] = {{0, 0}, {1, 1}};
  for (const Case& c : cases) {
    // Repeated rows take room on each page, so the page breaks move between the two cases. That is
    // why every row is looked up again below.
    report().SetPrintRepeatedRows(c.repeatHeader, c.repeatFooter);
    const Pdf pdf = Print("pinned" + std::to_string(c.repeatHeader));
    ASSERT_GE(pdf.pages, 3);
    std::vector<int> every;
    for (int p = 1; p <= pdf.pages; ++p) every.push_back(p);
    EXPECT_EQ(pdf.PagesWith("PINNEDHEAD"), c.repeatHeader ? every : std::vector<int>{1});
    EXPECT_EQ(pdf.PagesWith("PINNEDFOOT"), c.repeatFooter ? every : std::vector<int>{pdf.pages});
    EXPECT_EQ(pdf.PagesWith(CellA(129, 0)), std::vector<int>{pdf.pages});
    // No row is lost or printed twice over the pages.
    for (int r = 0; r < 130; ++r) EXPECT_EQ(pdf.PagesWith(CellA(r, 1)).size(), 1u) << r;
  }
  report().SetPrintRepeatedRows(2, -1);  // neither 0 nor 1: unchanged
  EXPECT_EQ(report().GetPrintOptions()->m_bRepeatHeaderRows, 1);
  EXPECT_EQ(report().GetPrintOptions()->m_bRepeatFooterRows, 1);
}

TEST_F(ReportPrinting, PageRangePaginatesFirst) {
  Fill(2, 200);
  // The complete print is the reference for where page 2 begins.
  const Pdf all = Print("all");
  ASSERT_GE(all.pages, 4);
  // The complete print had its pages counted too, and those entries must not mix with the ones of
  // the range.
  report().counted.clear();
  const Pdf part = Print("range", [](PRINTDLG& pd) {
    pd.Flags |= PD_PAGENUMS;
    pd.nFromPage = 2;
    pd.nToPage = 3;
  });
  ASSERT_EQ(part.pages, 2);
  // The count stops at the last wanted page, so "&P" gives 3 and not the length of the whole list.
  EXPECT_TRUE(part.Has(1, "Head 2/3"));
  EXPECT_TRUE(part.Has(2, "Head 3/3"));
  EXPECT_EQ(part.text[0].find(CellA(0, 0)), std::string::npos);
  // The rows of page 2 are the rows of page 2 of the whole list.
  const size_t at = all.text[1].find("C1r");
  ASSERT_NE(at, std::string::npos);
  // With blanks removed the last caption runs into the first cell, as in "C1r57c0.". Skipping the
  // two characters of "C1" and reading up to the dot gives "r57c0.", the first cell of the page.
  const std::string firstOfTwo = all.text[1].substr(at + 2, all.text[1].find('.', at) - at - 1);
  EXPECT_TRUE(part.Has(1, firstOfTwo)) << firstOfTwo;
  // The counting dialog showed the pages 1 to 3 it counted.
  EXPECT_EQ(report().counted, (std::vector<std::u16string>{u"1", u"2", u"3"}));
}

TEST_F(ReportPrinting, CancelInTheCountingDialogEndsThePagination) {
  Fill(2, 400);
  const std::string path = dir + "/count.pdf";
  // The control is driven directly on a printer DC here, without view or dialog, to reach the
  // state between its print steps.
  CDC dc;
  platform::ui::PrinterInfo pdf;
  pdf.deviceName = PRINTER_PDF_DEVICE;
  pdf.driverName = PRINTER_PDF_DRIVER;
  pdf.portName = platform::Utf8ToWide(path);
  ASSERT_TRUE(dc.Attach(platform::ui::CreatePrinterDC(pdf, nullptr)));
  CPrintInfo info;
  report().OnBeginPrinting(&dc, &info);  // "Head &p/&P" counts every page first
  // The count leaves the number of pages in the print info and sets the current page back to 1,
  // ready for the real output.
  ASSERT_GE(info.GetMaxPage(), 8u);
  EXPECT_EQ(info.m_nCurPage, 1u);
  report().OnEndPrinting(&dc, &info);

  CPrintInfo again;
  // Without "&P" nothing asks for the total, so the last page stays at its open value 0xFFFF.
  report().GetPrintOptions()->GetPageHeader()->m_strFormatString = u"Head &p";  // no count at the start
  report().OnBeginPrinting(&dc, &again);
  EXPECT_EQ(again.GetMaxPage(), 0xFFFFu);
  // PaginateTo counts up to the current page. This number is out of reach, so only the end of the
  // list or a cancel can stop it.
  again.m_nCurPage = 0xFFFF;
  report().counted.clear();
  platform::ui::SetPrintingCancelAfter(2);
  EXPECT_FALSE(report().PaginateTo(&dc, &again));
  // Switches the automatic cancel off again; the setting is global and would otherwise act on
  // later prints.
  platform::ui::SetPrintingCancelAfter(0);
  EXPECT_FALSE(again.m_bContinuePrinting);
  // The wanted page is still in the info after the cancel, and only m_bContinuePrinting tells that
  // the counting broke off.
  EXPECT_EQ(again.m_nCurPage, 0xFFFFu);
  EXPECT_LE(report().counted.size(), 2u);
  report().OnEndPrinting(&dc, &again);
}

TEST_F(ReportPrinting, TooTallRowPrintsAloneAndThePagesEnd) {
  Fill(1, 3, 200);
  // Word wrap lets the row grow with its text; on a single line the 4000 words would be cut off
  // and the row would stay low.
  report().GetColumns()->GetAt(0)->SetAlignment(DT_WORDBREAK);
  std::u16string tall = u"TALLROW";
  for (int i = 0; i < 4000; ++i) tall += u" word";
  static_cast<CXTPReportRecordItemText*>(report().GetRecords()->GetAt(1)->GetItem(0))->SetValue(tall.c_str());
  report().Populate();
  const Pdf pdf = Print("tall");
  // One page for the row before, one for the tall row and one for the row after. The row must not
  // be put off to a next page for ever because it fits on none.
  ASSERT_EQ(pdf.pages, 3);
  EXPECT_EQ(pdf.PagesWith(CellA(0, 0)), std::vector<int>{1});
  EXPECT_EQ(pdf.PagesWith("TALLROW"), std::vector<int>{2});
  EXPECT_EQ(pdf.PagesWith(CellA(2, 0)), std::vector<int>{3});
}

TEST_F(ReportPrinting, InnerViewForwardsToItsReport) {
  auto* inner = new CInnerView;
  ASSERT_TRUE(inner->Create(nullptr, u"", WS_CHILD, RECT{0, 0, 400, 300}, &frame, 9));
  ASSERT_EQ(GfxInitReportCtrl2(&inner->m_wndReport, RECT{0, 0, 400, 300}, inner, 2, WS_BORDER, 1, 0, 0, 1, 0, 0, -1,
                               -1, 0, u"Name:80;Qty:>60", 80, u';', 1, 0, 0),
            1);
  inner->m_wndReport.GetPrintOptions()->GetPageFooter()->m_strFormatString = u"Inner &p";
  inner->m_wndReport.AddRecord(Row(0, 2));
  // A secret prints as its mask.
  auto* secret = new CMyReportRecordBase;
  auto* password = new CMyReportRecordItemPassword(u"SECRET12", 0);
  // The column has no password style, so the cell is told to mask in any case. The share 0 leaves
  // no character readable.
  password->SetMaskAlways(TRUE);
  secret->AddItem(password);
  secret->AddItem(new CXTPReportRecordItemText(u"card"));
  inner->m_wndReport.AddRecord(secret);
  inner->m_wndReport.Populate();
  const std::string path = dir + "/inner.pdf";
  const std::u16string port = platform::Utf8ToWide(path);
  platform::ui::SetPrintDialogHook([&](CPrintDialog& dialog) {
    // The focused row set below counts as selected, so the view must have cleared this flag before
    // the dialog opened.
    EXPECT_FALSE(dialog.m_pd.Flags & PD_NOSELECTION) << "with a selection the dialog offers it";
    return dialog.SetPrinter(PRINTER_PDF_DEVICE, port.c_str()) ? IDOK : IDCANCEL;
  });
  inner->m_wndReport.SetFocusedRow(inner->m_wndReport.GetRows()->GetAt(0));
  // Sends the menu command instead of calling a method, so that the view's own command handling is
  // part of the test.
  inner->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
  const Pdf pdf = ReadPdf(path);
  ASSERT_EQ(pdf.pages, 1);
  EXPECT_TRUE(pdf.Has(1, "Inner 1"));
  EXPECT_TRUE(pdf.Has(1, CellA(0, 1)));
  EXPECT_TRUE(pdf.Has(1, "Name"));
  EXPECT_FALSE(pdf.Has(1, "SECRET"));
  // Eight characters give eight asterisks. The next cell follows directly because blanks are
  // removed from the page text.
  EXPECT_TRUE(pdf.Has(1, "********card"));
}

TEST_F(ReportPrinting, PreviewShowsThePagesOfThePrint) {
  Fill(2, 130);
  const Pdf pdf = Print("before_preview");
  ASSERT_GE(pdf.pages, 3);
  auto* inner = new CInnerView;
  ASSERT_TRUE(inner->Create(nullptr, u"", WS_CHILD, RECT{0, 0, 400, 300}, &frame, 9));
  ASSERT_EQ(GfxInitReportCtrl2(&inner->m_wndReport, RECT{0, 0, 400, 300}, inner, 2, WS_BORDER, 1, 0, 0, 1, 0, 0, -1,
                               -1, 0, u"C0:100;C1:100", 80, u';', 1, 0, 0),
            1);
  // Header and footer take room on the page, so equal page counts need equal options in both
  // reports.
  inner->m_wndReport.GetPrintOptions()->Set(report().GetPrintOptions());  // the same page texts
  for (int r = 0; r < 130; ++r) inner->m_wndReport.AddRecord(Row(r, 2));
  inner->m_wndReport.Populate();
  inner->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
  // The preview is not returned by the command; it registers itself as the active one.
  CPrintPreviewWnd* preview = CPrintPreviewWnd::GetActive();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->GetPageCount(), pdf.pages);
  // Closed here because the preview shows a report whose window TearDown destroys.
  preview->Close();
}

TEST_F(ReportPrinting, BlackAndWhiteContrastAboveTheRangeActsAs255) {
  Fill(2, 3);
  CXTPReportRecordItem* grey = report().GetRecords()->GetAt(0)->GetItem(0);
  grey->SetBackgroundColor(RGB(200, 200, 200));
  report().GetPrintOptions()->m_bBlackWhitePrinting = TRUE;
  // The frame around the page is switched off so that its line cannot be taken for the colour of a
  // cell or of the paper.
  report().GetPaintManager()->m_bPrintPageRectangle = FALSE;
  // Contrast is the limit below which a grey turns black. The cell of 200 is white at 128 and
  // black at 255. 300 has to act like 255, since white itself is 255 and would fall below it.
  struct Case {
    int contrast;
    COLORREF greyCell;
  } cases[] = {{128, RGB(255, 255, 255)}, {255, RGB(0, 0, 0)}, {300, RGB(0, 0, 0)}};
  for (const Case& c : cases) {
    report().GetPrintOptions()->m_nBlackWhiteContrast = c.contrast;
    // A 96-dpi memory page: logical units are its pixels.
    HBITMAP bitmap = platform::ui::CreateBitmap32(600, 400, RGB(255, 0, 0), 255);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // The old bitmap is kept to be selected again at the end, since a bitmap cannot be deleted
    // while a DC holds it.
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    CPrintInfo info;
    // The same steps in the same order as a view would take them, for a single page.
    report().OnPreparePrinting(&info);
    report().OnBeginPrinting(&dc, &info);
    report().OnPrepareDC(&dc, &info);
    ASSERT_TRUE(info.m_bContinuePrinting);
    report().OnPrint(&dc, &info);
    const CRect margins = report().GetPrintOptions()->GetMarginsLP(&dc);
    // The page's white stays white (an unbounded 300 would blacken it), the grey cell follows the contrast.
    EXPECT_EQ(dc.GetPixel(margins.left + 2, 390 - margins.bottom), RGB(255, 255, 255)) << c.contrast;
    bool found = false;
    // The cell's exact height on the page is not assumed: the loop goes down from the top margin.
    // Three points of the wanted colour, 3 pixels apart in height and 30 across, are asked for so
    // that the stroke of a letter does not pass for the fill.
    for (int y = margins.top; y < 200 && !found; ++y)
      if (dc.GetPixel(margins.left + 90, y) == c.greyCell && dc.GetPixel(margins.left + 90, y + 3) == c.greyCell &&
          dc.GetPixel(margins.left + 60, y + 3) == c.greyCell)
        found = true;
    EXPECT_TRUE(found) << c.contrast;
    report().OnEndPrinting(&dc, &info);
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
  }
}

TEST_F(ReportPrinting, PageSetupDialogEditsTheOptions) {
  CMyReportCtrlPrintOptions* options = report().GetPrintOptions();
  options->GetPageHeader()->m_strFormatString = u"Old head";
  // Margins are held in hundredths of a millimetre: 1000 is shown as 10, and the 20 typed below
  // comes back as 2000.
  options->m_rcMargins = CRect(1000, 1500, 1000, 1500);
  std::u16string group, header, left;
  // Answers the popup menu of the button pressed below with "Page Count", which inserts "&P" into
  // the edit field.
  platform::ui::SetPopupMenuTestHook([](const platform::ui::PopupMenuRequest& r) {
    return platform::ui::FindMenuCommand(r.menu, u"Page Count");
  });
  platform::ui::SetPageSetupDialogHook([&](CPageSetupDialog& dialog) {
    group = dialog.GetDlgItemText(PSD_IDC_MARGIN_GROUP);
    header = dialog.GetDlgItemText(CMyReportPageSetupDialog::kHeaderEdit);
    left = dialog.GetDlgItemText(PSD_IDC_MARGIN_LEFT);
    // The text has five characters, so the selection from 5 to 5 puts the caret at its end and the
    // inserted code gives "Page &P".
    dialog.SetDlgItemText(CMyReportPageSetupDialog::kFooterEdit, u"Page ");
    ::SendMessage(::GetDlgItem(dialog.m_hWnd, CMyReportPageSetupDialog::kFooterEdit), EM_SETSEL, 5, 5);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CMyReportPageSetupDialog::kFooterMenuButton, BN_CLICKED), 0);
    dialog.SetDlgItemText(PSD_IDC_MARGIN_TOP, u"20");
    return static_cast<INT_PTR>(IDOK);
  });
  report().OnFilePageSetup();
  platform::ui::SetPageSetupDialogHook(nullptr);
  platform::ui::SetPopupMenuTestHook(nullptr);
  EXPECT_EQ(group, u"Margins (millimeters)");
  EXPECT_EQ(header, u"Old head");
  // Only the first two characters are compared, so the decimals shown after them do not matter.
  EXPECT_EQ(left.substr(0, 2), u"10");
  EXPECT_EQ(options->GetPageFooter()->m_strFormatString, u"Page &P");
  EXPECT_EQ(options->m_rcMargins, CRect(1000, 2000, 1000, 1500));

  // Cancel changes nothing.
  platform::ui::SetPageSetupDialogHook([](CPageSetupDialog& dialog) {
    dialog.SetDlgItemText(CMyReportPageSetupDialog::kHeaderEdit, u"changed");
    return static_cast<INT_PTR>(IDCANCEL);
  });
  report().OnFilePageSetup();
  platform::ui::SetPageSetupDialogHook(nullptr);
  EXPECT_EQ(options->GetPageHeader()->m_strFormatString, u"Old head");

  // Options that measure in inches: the dialog shows and gives back thousandths of an inch.
  options->SetMarginsMeasureInches(TRUE);
  options->m_rcMargins = CRect(500, 500, 500, 500);
  platform::ui::SetPageSetupDialogHook([&](CPageSetupDialog& dialog) {
    group = dialog.GetDlgItemText(PSD_IDC_MARGIN_GROUP);
    EXPECT_TRUE(dialog.IsInches());
    // One inch is 1000 thousandths, so the left margin changes from 500 to 1000 and the other
    // three stay.
    dialog.SetDlgItemText(PSD_IDC_MARGIN_LEFT, u"1");
    return static_cast<INT_PTR>(IDOK);
  });
  report().OnFilePageSetup();
  platform::ui::SetPageSetupDialogHook(nullptr);
  EXPECT_EQ(group, u"Margins (inches)");
  EXPECT_EQ(options->m_rcMargins, CRect(1000, 500, 500, 500));
}

// ---- the track control prints with the same steps ----------------------------------------------------
// A schedule list that notes the counting dialog as CountingReport does, and a view forwarding to it.
class CountingTrack : public CMyTrackCtrl {
 public:
  std::vector<std::u16string> counted;
  // Counts every call of the override below, both while counting pages and while printing them.
  int pageHeaders = 0;
  void OnPrint(CDC* dc, CPrintInfo* info) override {
    if (HWND dialog = ::FindWindow(nullptr, u"Calculating pages..."))
      counted.push_back(platform::ui::GetWindowTextString(::GetDlgItem(dialog, AFX_IDC_PRINT_PAGENUM)));
    CMyTrackCtrl::OnPrint(dc, info);
  }
  // Only counts and passes on. The count shows that the shared print steps reach an override in a
  // class derived from the track control.
  int PrintPageHeader(CDC* dc, CPrintInfo* info, CRect& rect, int unused, int page, int lastPage, int horzPage,
                      int horzPageCount) override {
    ++pageHeaders;
    return CMyTrackCtrl::PrintPageHeader(dc, info, rect, unused, page, lastPage, horzPage, horzPageCount);
  }
};

class TrackView : public CView {
 public:
  CountingTrack track;
  void OnDraw(CDC*) override {}
  // Unlike ReportView this does not clear PD_NOSELECTION. The selection test sets PD_SELECTION in
  // the dialog's record itself, so the dialog need not offer it.
  BOOL OnPreparePrinting(CPrintInfo* info) override {
    const BOOL result = DoPreparePrinting(info);
    track.OnPreparePrinting(info);
    return result;
  }
  void OnPrepareDC(CDC* dc, CPrintInfo* info) override {
    if (info) track.OnPrepareDC(dc, info);
  }
  void OnBeginPrinting(CDC* dc, CPrintInfo* info) override { track.OnBeginPrinting(dc, info); }
  void OnPrint(CDC* dc, CPrintInfo* info) override { track.OnPrint(dc, info); }
  void OnEndPrinting(CDC* dc, CPrintInfo* info) override { track.OnEndPrinting(dc, info); }
};

class TrackPrinting : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), u"Rooms", WS_OVERLAPPEDWINDOW, 0, 0, 900, 600, nullptr,
                               nullptr));
    view = new TrackView;
    ASSERT_TRUE(view->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 900, 600}, &frame, 1));
    // The two columns below are added after this call, because the control is set up without any.
    // Column 1 is the one that holds the time blocks.
    ASSERT_EQ(GfxSetupTrackCtrl(&track(), RECT{0, 0, 900, 600}, view, 2, WS_BORDER, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0), 1);
    track().GetPrintOptions()->GetPageHeader()->m_strFormatString = u"Plan &p/&P";
    track().GetPrintOptions()->GetPageFooter()->m_strFormatString = u"Foot &w";
    track().AddColumn(new CXTPReportColumn(0, u"Asset", 150, FALSE));
    track().AddColumn(new CXTPReportColumn(1, u"Schedule", 450, FALSE));
    dir = MakeTempDir("track_print");
  }
  void TearDown() override {
    platform::ui::SetPrintDialogHook(nullptr);
    frame.DestroyWindow();
  }
  CountingTrack& track() { return view->track; }

  // Rows "aN." with one block "bN." each, from 9:00 to 12:00 (positions 18 to 24).
  void Fill(int rows) {
    for (int r = 0; r < rows; ++r) {
      auto* record = new CMyReportRecordBase;
      record->AddItem(new CXTPReportRecordItemText(platform::Utf8ToWide("a" + std::to_string(r) + ".").c_str()));
      // The track cell has to be in place before AddTimeSchedule, which puts its block into cell 1
      // of the record.
      record->AddItem(new CXTPTrackControlItem);
      const std::u16string caption = platform::Utf8ToWide("b" + std::to_string(r) + ".");
      // The row number serves as the id of its block, so each id occurs once.
      record->AddTimeSchedule(1, static_cast<DWORD>(r), 18, 24, caption.c_str(), u"", u"", 0, 0, 0xF0F0F0);
      track().AddRecord(record);
    }
    track().Populate();
  }

  Pdf Print(const std::string& name, std::function<void(PRINTDLG&)> setup = nullptr) {
    const std::string path = dir + "/" + name + ".pdf";
    const std::u16string port = platform::Utf8ToWide(path);
    // Chooses the PDF printer first and lets setup change flags and page range afterwards, so the
    // test's wishes are the last word before the dialog closes with OK.
    platform::ui::SetPrintDialogHook([&](CPrintDialog& dialog) {
      if (!dialog.SetPrinter(PRINTER_PDF_DEVICE, port.c_str())) return static_cast<INT_PTR>(IDCANCEL);
      if (setup) setup(dialog.m_pd);
      return static_cast<INT_PTR>(IDOK);
    });
    view->OnFilePrint();
    platform::ui::SetPrintDialogHook(nullptr);
    return ReadPdf(path);
  }

  CWnd frame;
  TrackView* view = nullptr;
  std::string dir;
};

TEST_F(TrackPrinting, SchedulesPrintOverCountedPagesWithTheTimeLineHeader) {
  Fill(150);
  const Pdf pdf = Print("track");
  ASSERT_GE(pdf.pages, 3);
  const std::string count = std::to_string(pdf.pages);
  for (int p = 1; p <= pdf.pages; ++p) {
    EXPECT_TRUE(pdf.Has(p, "Plan " + std::to_string(p) + "/" + count)) << p;
    EXPECT_TRUE(pdf.Has(p, "Foot Rooms")) << p;
    // The column header on every page: the caption, and the time line's labels
    // of the grey look (two positions an hour from 8:00) in the track column.
    EXPECT_TRUE(pdf.Has(p, "Asset")) << p;
    EXPECT_TRUE(pdf.Has(p, "08:00") && pdf.Has(p, "10:00")) << p;
    EXPECT_FALSE(pdf.Has(p, "Schedule")) << "the time line replaces the caption, page " << p;
  }
  // "&P" counts the pages first (without output), then prints them: the
  // track's own override is called by the shared steps both times.
  EXPECT_EQ(track().pageHeaders, 2 * pdf.pages);
  // Every row and its block on exactly one page, in order.
  for (int r = 0; r < 150; ++r) {
    const std::vector<int> row = pdf.PagesWith("a" + std::to_string(r) + ".");
    ASSERT_EQ(row.size(), 1u) << r;
    // A block has to be on the very page of its row, not merely on some page.
    EXPECT_EQ(pdf.PagesWith("b" + std::to_string(r) + "."), row) << r;
  }
  EXPECT_EQ(pdf.PagesWith("a0."), std::vector<int>{1});
  EXPECT_EQ(pdf.PagesWith("a149."), std::vector<int>{pdf.pages});
}

TEST_F(TrackPrinting, PageRangeIsCountedFirstAndEmptyListPrintsOnePage) {
  // Printed before Fill, so the control has its two columns but no rows.
  const Pdf empty = Print("empty");
  ASSERT_EQ(empty.pages, 1);
  EXPECT_TRUE(empty.Has(1, "Plan 1/1"));
  EXPECT_TRUE(empty.Has(1, "Asset"));

  Fill(200);
  // Printing the empty list counted a page as well because of "&P"; that entry must not be left in
  // the list.
  track().counted.clear();
  const Pdf part = Print("range", [](PRINTDLG& pd) {
    pd.Flags |= PD_PAGENUMS;
    pd.nFromPage = 2;
    pd.nToPage = 3;
  });
  ASSERT_EQ(part.pages, 2);
  EXPECT_TRUE(part.Has(1, "Plan 2/3"));
  EXPECT_TRUE(part.Has(2, "Plan 3/3"));
  // Row 0 stands on page 1, which is outside the range.
  EXPECT_TRUE(part.PagesWith("a0.").empty());
  EXPECT_EQ(track().counted, (std::vector<std::u16string>{u"1", u"2", u"3"}));
}

TEST_F(TrackPrinting, SelectionOnlyAndPageSetupOnTheTrackOptions) {
  Fill(40);
  // Rows 2 and 30 are chosen; the neighbouring row 3 must be missing from the page.
  for (int r : {2, 30}) track().GetSelectedRows()->Add(track().GetRows()->GetAt(r));
  const Pdf pdf = Print("selection", [](PRINTDLG& pd) { pd.Flags |= PD_SELECTION; });
  ASSERT_EQ(pdf.pages, 1);
  EXPECT_TRUE(pdf.Has(1, "a2.") && pdf.Has(1, "b30."));
  EXPECT_FALSE(pdf.Has(1, "a3."));
  EXPECT_EQ(track().m_nPrintSelectionOnly, 1);

  platform::ui::SetPageSetupDialogHook([](CPageSetupDialog& dialog) {
    EXPECT_EQ(dialog.GetDlgItemText(CMyReportPageSetupDialog::kHeaderEdit), u"Plan &p/&P");
    dialog.SetDlgItemText(CMyReportPageSetupDialog::kHeaderEdit, u"Week &p");
    return static_cast<INT_PTR>(IDOK);
  });
  track().OnFilePageSetup();
  platform::ui::SetPageSetupDialogHook(nullptr);
  EXPECT_EQ(track().GetPrintOptions()->GetPageHeader()->m_strFormatString, u"Week &p");
  // 7 is neither 0 nor 1, so only the header setting changes and the footer setting keeps its 0.
  track().SetPrintRepeatedRows(1, 7);
  EXPECT_EQ(track().GetPrintOptions()->m_bRepeatHeaderRows, 1);
  EXPECT_EQ(track().GetPrintOptions()->m_bRepeatFooterRows, 0);
}

TEST(ReportPrintOptions, CopyAndDynamicClass) {
  CMyReportCtrlPrintOptions a, b;
  EXPECT_EQ(a.m_bRepeatHeaderRows, 0);
  EXPECT_EQ(a.m_bRepeatFooterRows, 0);
  a.m_bRepeatFooterRows = 1;
  a.GetPageFooter()->m_strFormatString = u"&P";
  a.SetMarginsMeasureInches(TRUE);
  // Copies the class's own fields, such as the repeat flags, along with the page texts and the
  // measuring unit.
  b.Set(&a);
  EXPECT_EQ(b.m_bRepeatFooterRows, 1);
  EXPECT_EQ(b.GetPageFooter()->m_strFormatString, u"&P");
  EXPECT_TRUE(b.IsMarginsMeasureInches());
  // A null source changes nothing: the values copied before are still there.
  b.Set(static_cast<const CMyReportCtrlPrintOptions*>(nullptr));
  EXPECT_EQ(b.m_bRepeatFooterRows, 1);
  EXPECT_TRUE(b.IsKindOf(RUNTIME_CLASS(CXTPPrintOptions)));
  // The language is global state shared by all reports, so it is set back to the user default
  // below, before other tests run.
  CXTPReportControlLocale::SetActiveLCID(0x0412);
  EXPECT_EQ(b.GetActiveLCID(), 0x0412u);
  CXTPReportControlLocale::SetActiveLCID(LOCALE_USER_DEFAULT);
  // Without DC or print info a page prints nothing.
  CMyReportCtrl report;
  CPrintInfo info;
  // The largest int means that nothing is left to print, so a caller looping over pages can stop.
  EXPECT_EQ(report.PrintPage(nullptr, &info, CRect(0, 0, 10, 10), 0), 0x7FFFFFFF);
  EXPECT_FALSE(report.PaginateTo(nullptr, &info));
  EXPECT_EQ(report.OnPreparePrinting(nullptr), 1);
}

}  // namespace

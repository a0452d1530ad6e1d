// Printing support of the report kit on memory DCs: the page-text codes, the
// black-and-white conversion and its contrast bounds, page texts and rows
// drawn (and not drawn where the DC clips everything), the format-code menu,
// margins in logical units and the columns' share of the page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kits/report/report_control.h"
#include "platform/kits/report/report_print.h"
#include "platform/ui/app.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dc.h"
#include "platform/ui/menu.h"
#include "platform/ui/window.h"

namespace {

// A memory DC on a white bitmap; logical units are pixels (96 per inch).
class Page {
 public:
  Page(int w, int h) : bitmap_(platform::ui::CreateBitmap32(w, h, RGB(255, 255, 255), 255)) {
    dc.CreateCompatibleDC(nullptr);
    old_ = ::SelectObject(dc, bitmap_);
  }
  ~Page() {
    ::SelectObject(dc, old_);
    ::DeleteObject(bitmap_);
  }
  // Pixels in the rectangle that are not white.
  int Ink(const RECT& r) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (dc.GetPixel(x, y) != RGB(255, 255, 255)) ++n;
    return n;
  }
  CDC dc;

 private:
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

TEST(ReportPrint, PageTextCodes) {
  struct Case {
    const char16_t* format;
    int page, count, horz;
    const char16_t* expected;
  } cases[] = {
      {u" &p/&P ", 3, 7, 0, u" 3/7 "},
      {u"&p of &P", 2, -1, 0, u"2 of ?"},
      {u"[&p]", 5, 9, 2, u"[5-2]"},
      {u"a&bb&bc", 1, 1, 0, u"a\tb\tc"},
      {u"line\\nnext", 1, 1, 0, u"line\nnext"},
      {u"&w: &&p &x", 1, 1, 0, u"Title: &p &x"},
      {u"", 1, 1, 0, u""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CXTPPrintPageHeaderFooter::FormatText(c.format, c.page, c.count, u"Title", c.horz), c.expected)
        << std::u16string(c.format).size();
  EXPECT_EQ(CXTPPrintPageHeaderFooter::FormatText(nullptr, 1, 1, nullptr), u"");
}

TEST(ReportPrint, ColumnBreaksPlaceTheParts) {
  CXTPPrintPageHeaderFooter header(TRUE);
  header.m_strFormatString = u"only";
  header.FormatTexts(1, 1, u"");
  EXPECT_EQ(header.m_strLeft, u"only");
  EXPECT_TRUE(header.m_strCenter.IsEmpty() && header.m_strRight.IsEmpty());
  header.m_strFormatString = u"L&bR";
  header.FormatTexts(1, 1, u"");
  EXPECT_EQ(header.m_strLeft, u"L");
  EXPECT_EQ(header.m_strRight, u"R");
  // The system's default header: the line break belongs to the centre part.
  header.m_strFormatString = u"좌측 머리글 &b 중앙 머리글\\n줄바꿈(중앙 머리글) &b 우측 머리글 [&p / &P]";
  header.FormatTexts(2, 4, u"");
  EXPECT_EQ(header.m_strLeft, u"좌측 머리글 ");
  EXPECT_EQ(header.m_strCenter, u" 중앙 머리글\n줄바꿈(중앙 머리글) ");
  EXPECT_EQ(header.m_strRight, u" 우측 머리글 [2 / 4]");
}

TEST(ReportPrint, BlackWhiteContrastIsClamped) {
  // White, light grey and dark grey pixels.
  HBITMAP bitmap = platform::ui::CreateBitmap32(3, 1, RGB(255, 255, 255), 255);
  struct Case {
    int contrast;
    COLORREF white, light, dark;
  } cases[] = {
      {128, RGB(255, 255, 255), RGB(255, 255, 255), RGB(0, 0, 0)},
      {255, RGB(255, 255, 255), RGB(0, 0, 0), RGB(0, 0, 0)},
      {300, RGB(255, 255, 255), RGB(0, 0, 0), RGB(0, 0, 0)},  // as 255: white stays white
      {-7, RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)},
  };
  for (const Case& c : cases) {
    platform::ui::SetBitmapPixel(bitmap, 0, 0, RGB(255, 255, 255), 255);
    platform::ui::SetBitmapPixel(bitmap, 1, 0, RGB(200, 200, 200), 255);
    platform::ui::SetBitmapPixel(bitmap, 2, 0, RGB(50, 50, 50), 255);
    ASSERT_TRUE(CXTPImageManager::BlackWhiteBitmap(bitmap, c.contrast));
    COLORREF px[3];
    BYTE alpha = 0;
    for (int x = 0; x < 3; ++x) platform::ui::GetBitmapPixel(bitmap, x, 0, &px[x], &alpha);
    EXPECT_EQ(px[0], c.white) << c.contrast;
    EXPECT_EQ(px[1], c.light) << c.contrast;
    EXPECT_EQ(px[2], c.dark) << c.contrast;
  }
  ::DeleteObject(bitmap);
  EXPECT_FALSE(CXTPImageManager::BlackWhiteBitmap(nullptr, 128));
  CXTPPrintOptions options;
  options.m_nBlackWhiteContrast = 300;
  EXPECT_EQ(options.GetBlackWhiteContrast(), 255);
}

TEST(ReportPrint, HeaderAtTheTopFooterAtTheBottom) {
  platform::ui::EnsureApplication();
  Page page(400, 300);
  CXTPPrintPageHeaderFooter header(TRUE), footer(FALSE);
  header.m_strFormatString = u"Top &p";
  footer.m_strFormatString = u"&bBottom";
  header.FormatTexts(1, 1, u"");
  footer.FormatTexts(1, 1, u"");
  const CRect all(0, 0, 400, 300);
  const int hh = header.Draw(&page.dc, all, TRUE);
  EXPECT_GT(hh, 8);
  EXPECT_EQ(page.Ink(all), 0);  // measuring draws nothing
  EXPECT_EQ(header.Draw(&page.dc, all), hh);
  const int fh = footer.Draw(&page.dc, all);
  EXPECT_GT(page.Ink(RECT{0, 0, 200, hh}), 0);
  EXPECT_GT(page.Ink(RECT{200, 300 - fh, 400, 300}), 0);  // right-aligned at the bottom
  EXPECT_EQ(page.Ink(RECT{0, 300 - fh, 200, 300}), 0);
  EXPECT_EQ(page.Ink(RECT{0, hh, 400, 300 - fh}), 0);
  CXTPPrintPageHeaderFooter empty(TRUE);
  EXPECT_EQ(empty.Draw(&page.dc, all), 0);
  EXPECT_EQ(header.Draw(nullptr, all), 0);
}

TEST(ReportPrint, RowsDrawUnlessEverythingIsClipped) {
  platform::ui::EnsureApplication();
  CXTPReportControl control;
  control.AddColumn(new CXTPReportColumn(0, u"Name", 100));
  control.AddColumn(new CXTPReportColumn(1, u"Check", 60));
  auto* record = new CXTPReportRecord;
  record->AddItem(new CXTPReportRecordItemText(u"Alpha"));
  CXTPReportRecordItem* check = record->AddItem(new CXTPReportRecordItemText(u""));
  check->HasCheckbox(TRUE);
  check->SetChecked(TRUE);
  control.AddRecord(record);
  control.Populate();
  CXTPReportPaintManager* pm = control.GetPaintManager();
  pm->m_bColumnWidthWYSIWYG = TRUE;
  CXTPReportRow* row = control.GetRows()->GetAt(0);
  ASSERT_NE(row, nullptr);

  Page page(300, 100);
  const int h = pm->GetRowHeight(&page.dc, row, 300);
  EXPECT_GE(h, 20);
  const int saved = page.dc.SaveDC();
  page.dc.IntersectClipRect(0, 0, 0, 0);
  pm->DrawPrintRow(&page.dc, &control, row, CRect(0, 0, 300, h), 0, 2, 0, 0);
  pm->DrawColumnHeaderRow(&page.dc, &control, CRect(0, h, 300, 2 * h), 0, 2, FALSE);
  page.dc.RestoreDC(saved);
  EXPECT_EQ(page.Ink(RECT{0, 0, 300, 100}), 0);

  pm->DrawPrintRow(&page.dc, &control, row, CRect(0, 0, 300, h), 0, 2, 0, 0);
  EXPECT_GT(page.Ink(RECT{0, 0, 100, h - 1}), 0);     // the caption
  EXPECT_GT(page.Ink(RECT{100, 0, 160, h - 1}), 20);  // the check box with its mark
  EXPECT_EQ(page.Ink(RECT{160, 0, 300, h - 1}), 0);   // nothing past the last column
  // Only the second column, from the left edge.
  Page second(300, 100);
  pm->DrawPrintRow(&second.dc, &control, row, CRect(0, 0, 300, h), 1, 2, 0, 0);
  EXPECT_GT(second.Ink(RECT{0, 0, 60, h - 1}), 20);
  EXPECT_EQ(second.Ink(RECT{60, 0, 300, h - 1}), 0);

  // An icon of the control's strip prints before the caption.
  HBITMAP strip = platform::ui::CreateBitmap32(32, 16, RGB(0, 0, 255), 255);
  for (int y = 0; y < 16; ++y)
    for (int x = 16; x < 32; ++x) platform::ui::SetBitmapPixel(strip, x, y, RGB(255, 0, 0), 255);
  control.SetIconStrip(strip, 16);
  ::DeleteObject(strip);
  record->GetItem(0)->SetIconIndex(1);
  Page icon(300, 100);
  pm->DrawPrintRow(&icon.dc, &control, row, CRect(0, 0, 300, h), 0, 1, 0, 0);
  EXPECT_EQ(icon.dc.GetPixel(3 + 8, h / 2), RGB(255, 0, 0));
  EXPECT_NE(icon.dc.GetPixel(3 + 8, h / 2), RGB(0, 0, 255));

  EXPECT_EQ(pm->DrawSectionDivider(&page.dc, CRect(0, 50, 300, 60), 2, RGB(0, 0, 255)), 2);
  EXPECT_EQ(page.dc.GetPixel(10, 51), RGB(0, 0, 255));
  EXPECT_EQ(page.dc.GetPixel(10, 52), RGB(255, 255, 255));
  EXPECT_EQ(pm->DrawSectionDivider(&page.dc, CRect(0, 70, 300, 80), 0, RGB(0, 0, 255)), 0);
}

TEST(ReportPrint, ColumnsShareThePageOrKeepScreenWidths) {
  CXTPReportControl control;
  CXTPReportColumn* a = control.AddColumn(new CXTPReportColumn(0, u"A", 100));
  CXTPReportColumn* b = control.AddColumn(new CXTPReportColumn(1, u"B", 300));
  CXTPReportColumn* hidden = control.AddColumn(new CXTPReportColumn(2, u"C", 50));
  hidden->SetVisible(FALSE);
  EXPECT_EQ(a->GetPrintWidth(800), 200);
  EXPECT_EQ(b->GetPrintWidth(800), 600);
  EXPECT_EQ(hidden->GetPrintWidth(800), 0);
  CXTPReportPaintManager* pm = control.GetPaintManager();
  EXPECT_EQ(pm->GetPrintColumnWidth(b, 800), 600);
  pm->m_bColumnWidthWYSIWYG = TRUE;
  EXPECT_EQ(pm->GetPrintColumnWidth(b, 800), 300);
}

TEST(ReportPrint, MarginsInLogicalUnits) {
  Page page(10, 10);
  CXTPPrintOptions options;  // 10 mm each side
  EXPECT_FALSE(options.IsMarginsMeasureInches());
  const int dpi = page.dc.GetDeviceCaps(LOGPIXELSX);
  const CRect lp = options.GetMarginsLP(&page.dc);
  EXPECT_EQ(lp.left, static_cast<LONG>(1000.0 * dpi / 2540 + 0.5));
  options.SetMarginsMeasureInches(TRUE);
  EXPECT_EQ(options.m_rcMargins.left, 394);  // 10 mm in thousandths of an inch
  options.m_rcMargins = CRect(1000, 500, 1000, 500);
  EXPECT_EQ(options.GetMarginsLP(&page.dc).left, dpi);
  EXPECT_EQ(options.GetMarginsLP(nullptr), CRect());
  CXTPPrintOptions copy;
  copy.GetPageHeader()->m_strFormatString = u"x";
  options.GetPageHeader()->m_strFormatString = u"&p";
  options.m_bBlackWhitePrinting = TRUE;
  copy.Set(&options);
  EXPECT_TRUE(copy.IsMarginsMeasureInches());
  EXPECT_EQ(copy.m_rcMargins, options.m_rcMargins);
  EXPECT_EQ(copy.GetPageHeader()->m_strFormatString, u"&p");
  EXPECT_TRUE(copy.m_bBlackWhitePrinting);
  copy.Set(nullptr);
  EXPECT_EQ(copy.GetPageHeader()->m_strFormatString, u"&p");
}

TEST(ReportPrint, FormatCodeMenuInsertsTheChosenCode) {
  platform::ui::EnsureApplication();
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"p", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr));
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, RECT{0, 0, 200, 20}, &parent, 100));
  edit.SetWindowText(u"Page ");
  edit.SetSel(5, 5);
  platform::ui::SetPopupMenuTestHook([&](const platform::ui::PopupMenuRequest& r) {
    return platform::ui::FindMenuCommand(r.menu, u"Page Count");
  });
  EXPECT_TRUE(CXTPPrintPageHeaderFooter::DoInsertHFFormatSpecifierViaMenu(&parent, &edit, nullptr));
  EXPECT_EQ(edit.GetWindowText(), u"Page &P");
  platform::ui::SetPopupMenuTestHook([](const platform::ui::PopupMenuRequest&) { return 0u; });
  EXPECT_FALSE(CXTPPrintPageHeaderFooter::DoInsertHFFormatSpecifierViaMenu(&parent, &edit, nullptr));
  EXPECT_EQ(edit.GetWindowText(), u"Page &P");
  platform::ui::SetPopupMenuTestHook(nullptr);
  EXPECT_FALSE(CXTPPrintPageHeaderFooter::DoInsertHFFormatSpecifierViaMenu(&parent, nullptr, nullptr));
  parent.DestroyWindow();
}

}  // namespace

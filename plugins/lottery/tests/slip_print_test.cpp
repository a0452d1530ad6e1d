// Bet-slip printing: page ranges and advertisement texts, the marks seen by a
// recording paint device, and sheets printed to PDF (read back with poppler).
#include "slip_print.h"

#include <gtest/gtest.h>

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextItem>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bet_sheets.h"
#include "murvane_test_host.h"
#include "platform/ui/app.h"
#include "platform/ui/gdi.h"
#include "platform/ui/gdi_qt.h"
#include "platform/ui/printer.h"
#include "test_env.h"

namespace murvane {
namespace {

// ---- a paint device that records what is drawn, in device pixels ----------------------------------

struct Drawn {
  enum Kind { kRect, kEllipse, kText } kind;
  QRectF rect;  // device pixels (text: its position)
  bool filled;  // drawn with a brush
  QString text;
  int page;
};

class RecordingEngine final : public QPaintEngine {
 public:
  RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState& st) override {
    if (st.state() & DirtyTransform) xf = st.transform();
    if (st.state() & DirtyBrush) brush = st.brush();
  }
  void drawRects(const QRectF* rects, int n) override {
    for (int i = 0; i < n; ++i) Add(Drawn::kRect, xf.mapRect(rects[i]));
  }
  void drawRects(const QRect* rects, int n) override {
    for (int i = 0; i < n; ++i) Add(Drawn::kRect, xf.mapRect(QRectF(rects[i])));
  }
  void drawEllipse(const QRectF& r) override { Add(Drawn::kEllipse, xf.mapRect(r)); }
  void drawEllipse(const QRect& r) override { drawEllipse(QRectF(r)); }
  void drawPath(const QPainterPath& path) override {
    // A rectangle or an ellipse drawn as a path keeps its kind.
    const QRectF box = xf.mapRect(path.boundingRect());
    QPainterPath rect;
    rect.addRect(path.boundingRect());
    Add(path.elementCount() == 5 || path == rect ? Drawn::kRect : Drawn::kEllipse, box);
  }
  void drawPolygon(const QPointF* pts, int n, PolygonDrawMode) override {
    QPolygonF poly(n);
    std::copy(pts, pts + n, poly.begin());
    Add(Drawn::kRect, xf.map(poly).boundingRect());
  }
  void drawTextItem(const QPointF& p, const QTextItem& item) override {
    Drawn d{Drawn::kText, QRectF(xf.map(p), QSizeF(0, 0)), false, item.text(), page};
    shapes.push_back(d);
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  Type type() const override { return QPaintEngine::User; }

  void Add(Drawn::Kind kind, const QRectF& r) {
    shapes.push_back(Drawn{kind, r, brush.style() != Qt::NoBrush, QString(), page});
  }
  std::vector<Drawn> Of(Drawn::Kind kind, bool filled) const {
    std::vector<Drawn> out;
    for (const Drawn& d : shapes)
      if (d.kind == kind && d.filled == filled) out.push_back(d);
    return out;
  }
  std::vector<Drawn> Texts() const {
    std::vector<Drawn> out;
    for (const Drawn& d : shapes)
      if (d.kind == Drawn::kText) out.push_back(d);
    return out;
  }

  std::vector<Drawn> shapes;
  QTransform xf;
  QBrush brush;
  int page = 0;
};

// An A4 page at 300 dpi.
class RecordingDevice final : public QPaintDevice {
 public:
  QPaintEngine* paintEngine() const override { return &engine; }
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return 2480;
      case PdmHeight: return 3508;
      case PdmWidthMM: return 210;
      case PdmHeightMM: return 297;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return 300;
      case PdmDepth: return 32;
      case PdmNumColors: return 1 << 24;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
      default: return 0;
    }
  }
  mutable RecordingEngine engine;
};

// The device as a printer document: StartPage after the first moves to a new page.
class RecordingDocument final : public platform::ui::PrintDocument {
 public:
  explicit RecordingDocument(RecordingDevice* device) : device_(device) {}
  ~RecordingDocument() override {
    if (painter_.isActive()) painter_.end();
  }
  QPaintDevice* Device() override { return device_; }
  QPainter* Begin(const DOCINFOW& doc) override {
    docName = doc.lpszDocName ? QString::fromUtf16(doc.lpszDocName) : QString();
    return painter_.begin(device_) ? &painter_ : nullptr;
  }
  bool NewPage() override {
    ++device_->engine.page;
    return true;
  }
  bool End() override { return painter_.end(); }
  void Abort() override { painter_.end(); }

  QString docName;

 private:
  RecordingDevice* device_;
  QPainter painter_;
};

// ---- helpers -----------------------------------------------------------------------------------------

using korvath::testing::Shell;
using murvane_test::PdfPages;

SYSTEMTIME Day(int y, int m, int d) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(y);
  t.wMonth = static_cast<WORD>(m);
  t.wDay = static_cast<WORD>(d);
  return t;
}

// A slip of known geometry (0.01 mm): blocks of 2800 x 5600 (a 7 x 7 grid of
// 400 x 800 cells) side by side from (1000, 2000), 3000 apart, the
// advertisement box and the page-number box below them.
SlipLayoutSource FixedSource() {
  SlipLayoutSource src;
  src.queryBlock = [](int block, SlipBlockLayout& l) {
    l.x = 1000 + block * 3000;
    l.y = 2000;
    l.width = 2800;
    l.height = 5600;
    l.specialX = l.x;
    l.specialY = 8000;
    l.pitchX = 400;
    l.pitchY = 800;
    l.markWidth = 60;
    l.markHeight = 120;
  };
  src.queryBoxes = [](SlipPageBoxes& b) {
    b.adBox = RECT{1000, 14000, 9000, 18000};
    b.pageBox = RECT{12000, 14000, 15000, 14600};
  };
  return src;
}

class SlipPrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    printer.style.font = SlipPrintFont();
    printer.source = FixedSource();
    printer.sheets = &sheets;
    printer.today = [] { return Day(2026, 12, 20); };
  }
  void Parse(const std::u16string& games) {
    printer.sheetCnt = ParseGameList(games, LottoParseKind{6, 0}, sheets, &gameCnt);
  }
  // A recording printer DC; the engine stays valid until the DC is deleted.
  HDC RecordingDC() {
    device = new RecordingDevice;
    doc = new RecordingDocument(device);
    return platform::ui::CreateDocumentDC(doc);
  }
  void TearDown() override {
    FreeBetSheets(sheets);
    delete device;
  }

  SlipPrinter printer;
  LottoBetSheetMap sheets;
  int gameCnt = 0;
  RecordingDevice* device = nullptr;
  RecordingDocument* doc = nullptr;
};

std::u16string Lines(int games) {
  std::u16string text;
  for (int g = 0; g < games; ++g) {
    for (int k = 0; k < 6; ++k) text += (k ? u"," : u"") + std::u16string(1, u'0' + (g % 9) + 1) + u"0";
    text += u"\r\n";
  }
  return text;
}

// ---- ranges and texts --------------------------------------------------------------------------------

TEST(SlipPageRangeTest, RangesAreKeptToTheSheetsThatExist) {
  struct Case {
    int from, to, sheets, first, last;
  } cases[] = {
      {0, 0, 2, 0, 1},    // both edits empty: every sheet
      {1, -1, 2, 0, 1},   // to the last
      {2, 3, 5, 1, 2},    // pages 2 to 3 of five
      {4, 9, 5, 3, 4},    // past the last sheet: to the last
      {6, -1, 5, 0, -1},  // beyond the sheets: nothing
      {3, 2, 5, 0, -1},   // reversed: nothing
      {1, 5, 0, 0, -1},   // no sheet: nothing
      {-7, 1, 3, 0, 0},   // below the first: from the first
  };
  for (const Case& c : cases) {
    const SlipPageRange r = ClampPageRange(c.from, c.to, c.sheets);
    if (c.last < c.first) {
      EXPECT_TRUE(r.Empty()) << c.from << "-" << c.to << " of " << c.sheets;
      EXPECT_EQ(r.Count(), 0);
    } else {
      EXPECT_EQ(r.first, c.first) << c.from << "-" << c.to << " of " << c.sheets;
      EXPECT_EQ(r.last, c.last) << c.from << "-" << c.to << " of " << c.sheets;
    }
  }
  // The print question of seven games with empty page edits names pages 0 to 1.
  EXPECT_EQ(AskedLastPage(0, 0, 7), 1);
  EXPECT_EQ(AskedLastPage(2, 1, 12), 2);
  EXPECT_EQ(AskedLastPage(1, 3, 12), 3);
}

TEST(SlipTextTest, AdvertisementTextDatesAndGroups) {
  EXPECT_EQ(FormatSlipDate(Day(2026, 3, 7), false), u"26.03.07");
  EXPECT_EQ(FormatSlipDate(Day(2026, 3, 7), true), u"2026.03.07");
  EXPECT_EQ(FormatAdText(kSlipAdFormat, u"Shop", u"26.03.07", 1, 2, 5),
            u"Shop\r\n\r\n26.03.07(1@2/5)\r\n1등 당첨을 기원합니다.");
  // A user text holding specifiers is printed as it stands.
  EXPECT_EQ(FormatAdText(u"%s|%s|%d", u"%s%n%d", u"d", 1, 2, 3), u"%s%n%d|d|1");
  // Page 20 (index 19) is in group 2.
  EXPECT_EQ(SlipGroupNumber(18), 1);
  EXPECT_EQ(SlipGroupNumber(19), 2);
  // A sheet dated before 2001 prints today's date.
  EXPECT_EQ(SlipDateOf(Day(2000, 12, 31), Day(2026, 1, 2)).wYear, 2026);
  EXPECT_EQ(SlipDateOf(Day(2001, 1, 1), Day(2026, 1, 2)).wYear, 2001);
}

TEST(SlipTextTest, SpacingTestGamesAreBounded) {
  const std::vector<SlipGame> games = MakeSpacingTestGames(250, 99);
  ASSERT_EQ(games.size(), 5u);
  EXPECT_EQ(games[0].nums.size(), 100u);
  EXPECT_EQ(games[0].nums.back(), 100);
  EXPECT_TRUE(games[4].special);
  EXPECT_EQ(games[4].specials.size(), 30u);
  EXPECT_FALSE(MakeSpacingTestGames(45, 0)[0].special);
  EXPECT_TRUE(MakeSpacingTestGames(-3, 0)[0].nums.empty());
}

// ---- marks seen by the recording device --------------------------------------------------------------

TEST_F(SlipPrintTest, EachNumberIsMarkedInItsCellOfItsBlock) {
  Parse(u"1,2,3,8,15,49\r\n7,14,21,28,35,42\r\n");
  HDC dc = RecordingDC();
  ASSERT_NE(dc, nullptr);
  SlipPrinter::PrepareMetricDC(dc);  // as the view's print loop sets it: 0.01 mm, y up
  DOCINFO info;
  ASSERT_GT(StartDoc(dc, &info), 0);
  StartPage(dc);
  printer.PrintPage(dc, 1);
  EndPage(dc);
  EndDoc(dc);
  const std::vector<Drawn> marks = device->engine.Of(Drawn::kRect, true);
  ASSERT_EQ(marks.size(), 12u);
  // 0.01 mm -> pixels at 300 dpi.
  auto px = [](double v) { return v * 300.0 / 2540.0; };
  const double cellW = px(400), cellH = px(800);
  const int nums[2][6] = {{1, 2, 3, 8, 15, 49}, {7, 14, 21, 28, 35, 42}};
  for (int g = 0; g < 2; ++g) {
    const QRectF block(px(1000 + g * 3000), px(2000), px(2800), px(5600));
    for (int k = 0; k < 6; ++k) {
      const QRectF m = marks[g * 6 + k].rect;
      const int n = nums[g][k];
      EXPECT_TRUE(block.adjusted(-1, -1, 1, 1).contains(m)) << "game " << g << " number " << n;
      // Column (n - 1) mod 7 and row (n - 1) / 7 of the block's grid.
      EXPECT_EQ(static_cast<int>((m.center().x() - block.left()) / cellW), (n - 1) % 7) << n;
      EXPECT_EQ(static_cast<int>((m.center().y() - block.top()) / cellH), (n - 1) / 7) << n;
    }
  }
  DeleteDC(dc);
}

TEST_F(SlipPrintTest, EllipsesFramesNumbersAndTheAdvertisementFollowTheFields) {
  struct Case {
    bool fill;
    int kindPrintMode;
    bool printAd;
  } cases[] = {{true, 0, true}, {false, 0, true}, {true, 1, false}};
  for (const Case& c : cases) {
    FreeBetSheets(sheets);
    Parse(u"1,2,3,4,5,6\r\n");
    printer.style.fillMarks = c.fill;
    printer.style.kindPrintMode = c.kindPrintMode;
    printer.style.printAdMsg = c.printAd;
    printer.userText = u"Shop";
    HDC dc = RecordingDC();
    SlipPrinter::PrepareMetricDC(dc);
    DOCINFO info;
    ASSERT_GT(StartDoc(dc, &info), 0);
    StartPage(dc);
    printer.PrintPage(dc, 1);
    EndDoc(dc);
    const RecordingEngine& e = device->engine;
    EXPECT_EQ(e.Of(Drawn::kRect, true).size(), c.fill ? 6u : 0u);
    EXPECT_EQ(e.Of(Drawn::kEllipse, true).size(), c.fill ? 0u : 6u);
    // Outlines: the block frame with the layout aid, the advertisement box when printed.
    const size_t outlines = (c.kindPrintMode ? 1u : 0u) + (c.printAd ? 1u : 0u);
    EXPECT_EQ(e.Of(Drawn::kRect, false).size(), outlines);
    bool pageNumber = false, adText = false, markNumber = false;
    for (const Drawn& t : e.Texts()) {
      pageNumber |= t.text.contains(QStringLiteral("(1)"));
      adText |= t.text.contains(QStringLiteral("Shop"));
      markNumber |= t.text == QStringLiteral("4");
    }
    EXPECT_EQ(pageNumber, c.printAd);
    EXPECT_EQ(adText, c.printAd);
    EXPECT_EQ(markNumber, c.kindPrintMode != 0);
    DeleteDC(dc);
    delete device;
    device = nullptr;
  }
}

TEST_F(SlipPrintTest, BadNumbersAndCountsDrawNoStrayMarks) {
  // Zero slots, a count above the numbers a game holds, an offset pushing numbers below 1.
  HDC dc = RecordingDC();
  SlipPrinter::PrepareMetricDC(dc);
  DOCINFO info;
  ASSERT_GT(StartDoc(dc, &info), 0);
  StartPage(dc);
  SetBkMode(dc, TRANSPARENT);  // as DrawSlip sets it
  const RECT block{1000, -2000, 3800, -7600};
  const RECT mark{0, 0, 60, 120};
  printer.DrawSlipMarks(dc, 0, {0, 3, 0, 9}, 500, 0, -1, mark, 0, 0, 0, 400, 800, &block, false, false, true);
  printer.DrawSlipMarks(dc, 0, {1, 2, 5}, 3, 7, 7, mark, 0, 0, -2, 400, 800, &block, false, false, false);
  printer.DrawSlipMarks(dc, 0, {}, 10, 7, 7, mark, 0, 0, 0, 400, 800, &block, true, true, true);
  EndDoc(dc);
  EXPECT_EQ(device->engine.Of(Drawn::kRect, true).size(), 3u);  // 3, 9 and 5 - 2
  // The joined text of the first grid: the numbers as given.
  const std::vector<Drawn> texts = device->engine.Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, QStringLiteral("0,3,0,9"));
  DeleteDC(dc);
}

TEST_F(SlipPrintTest, TheSpacingTestMarksEveryNumberOfTheKind) {
  printer.style.limitEndNum = 45;
  printer.style.bonusNumLimit = 3;
  HDC dc = RecordingDC();
  printer.mapMode = MM_HIMETRIC;
  ASSERT_EQ(printer.PrintSheetsOnDC(dc, SIZE{820, 720}, true, true), 1);
  EXPECT_EQ(device->engine.page, 0);  // one page
  EXPECT_EQ(device->engine.Of(Drawn::kRect, true).size(), 5u * (45 + 3));
  EXPECT_EQ(doc->docName, QString::fromUtf16(kSlipDocName));
  EXPECT_NE(printer.adText.find(u"(1@1/1)"), std::u16string::npos);
  DeleteDC(dc);
}

TEST_F(SlipPrintTest, OtherMappingModesPrintNothing) {
  Parse(Lines(6));
  for (int mode : {0, MM_LOMETRIC, MM_ANISOTROPIC}) {
    HDC dc = RecordingDC();
    printer.mapMode = mode;
    EXPECT_EQ(printer.PrintSheetsOnDC(dc, SIZE{820, 720}, true, false), 0) << mode;
    EXPECT_TRUE(device->engine.shapes.empty()) << mode;
    DeleteDC(dc);
    delete device;
    device = nullptr;
  }
}

TEST_F(SlipPrintTest, DirectPrintingMarksEverySheetInEachMappingMode) {
  Parse(Lines(7));  // two sheets: 5 and 2 games
  // Each mapping mode; a view without a size yet (0 x 0) prints as well.
  const struct {
    int mode;
    SIZE client;
  } cases[] = {{MM_TEXT, {820, 720}}, {MM_HIMETRIC, {820, 720}}, {MM_ISOTROPIC, {820, 720}},
               {MM_TEXT, {0, 0}},     {MM_HIMETRIC, {0, 0}},     {MM_ISOTROPIC, {0, 0}}};
  for (const auto& c : cases) {
    const int mode = c.mode;
    const SIZE client = c.client;
    HDC dc = RecordingDC();
    printer.mapMode = mode;
    printer.fromPage = 0;
    printer.toPage = 0;
    ASSERT_EQ(printer.PrintSheetsOnDC(dc, client, true, false), 1) << mode;
    EXPECT_EQ(device->engine.page, 1) << mode;  // two pages
    size_t onSecond = 0;
    for (const Drawn& d : device->engine.Of(Drawn::kRect, true)) onSecond += d.page == 1;
    EXPECT_EQ(device->engine.Of(Drawn::kRect, true).size(), 42u) << mode;
    EXPECT_EQ(onSecond, 12u) << mode;
    // The mapping set for the job does not outlive it.
    EXPECT_EQ(GetMapMode(dc), MM_TEXT) << mode;
    DeleteDC(dc);
    delete device;
    device = nullptr;
  }
}

// ---- to PDF ----------------------------------------------------------------------------------------

TEST_F(SlipPrintTest, APageRangePrintsThoseSheetsToPdf) {
  Parse(Lines(25));  // five sheets
  ASSERT_EQ(printer.sheetCnt, 5);
  printer.userText = u"Lucky";
  printer.fromPage = 2;
  printer.toPage = 3;
  std::vector<std::u16string> shown;
  printer.showAdText = [&shown](const std::u16string& t) { shown.push_back(t); };
  const std::string file = korvath::testing::MakeTempDir("slip") + "/range.pdf";
  platform::ui::PrinterInfo pdf{PRINTER_PDF_DEVICE, PRINTER_PDF_DRIVER, std::u16string(file.begin(), file.end())};
  HDC dc = platform::ui::CreatePrinterDC(pdf, nullptr);
  ASSERT_NE(dc, nullptr);
  ASSERT_EQ(printer.PrintSheetsOnDC(dc, SIZE{820, 720}, true, false), 1);
  DeleteDC(dc);
  EXPECT_EQ(PdfPages(file), 2);
  ASSERT_EQ(shown.size(), 2u);
  // The sheets carry no date (before 2001): today's.
  EXPECT_NE(shown[0].find(u"26.12.20(1@2/5)"), std::u16string::npos);
  EXPECT_NE(shown[1].find(u"(1@3/5)"), std::u16string::npos);
  const std::string text = Shell("pdftotext '" + file + "' -");
  EXPECT_NE(text.find("(1@2/5)"), std::string::npos) << text;
  EXPECT_NE(text.find("(3)"), std::string::npos) << text;
  EXPECT_EQ(text.find("(1@1/5)"), std::string::npos);
}

TEST_F(SlipPrintTest, AJobThatCannotStartIsNoSuccess) {
  Parse(Lines(5));
  // The PDF printer without an output file cannot start a document.
  HDC dc = platform::ui::CreatePrinterDC(platform::ui::PrinterInfo{PRINTER_PDF_DEVICE, PRINTER_PDF_DRIVER, u""},
                                         nullptr);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(printer.PrintSheetsOnDC(dc, SIZE{820, 720}, true, false), 0);
  DeleteDC(dc);
}

}  // namespace
}  // namespace murvane

// The chart control: point-label number formats, and the Qt chart that the
// window shows for bar and pie models, kept up to date with the model.
#include "platform/kits/charts/chart.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCandlestickSeries>
#include <QCandlestickSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QPieSeries>
#include <QPieSlice>
#include <QScatterSeries>
#include <QTest>
#include <QValueAxis>
#include <algorithm>

#include "platform/ui/gdi.h"
#include "platform/ui/gdi_qt.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"

namespace {

std::u16string S(const CString& s) { return std::u16string(s.GetString(), static_cast<size_t>(s.GetLength())); }

TEST(ChartNumberFormat, FormatsValuesByCategoryPlacesAndPattern) {
  struct Case {
    int category, places;
    const char16_t* pattern;
    double value;
    const char16_t* text;
  };
  const Case cases[] = {
      {xtpChartNumberGrouped, 0, u"{V} ", 1234567.4, u"1,234,567 "},
      {xtpChartNumberGrouped, 0, u"{V} ", -1234.6, u"-1,235 "},
      {xtpChartNumberGrouped, 2, u"", 1000, u"1,000.00"},
      {xtpChartNumberGrouped, 0, u"{V}", 999, u"999"},
      {xtpChartNumber, 2, u"{V}%", 3.14159, u"3.14%"},
      {xtpChartNumber, 0, u"{V}", -0.4, u"0"},  // rounds to nothing: no sign
      {xtpChartNumber, -3, u"{V}", 2.6, u"3"},  // places below 0 count as 0
      {xtpChartGeneral, 0, u"<{V}>", 0.5, u"<0.5>"},
      {xtpChartNumber, 0, u"{V} / {V}", 7, u"7 / 7"},
  };
  for (const Case& c : cases) {
    CXTPChartNumberFormat f;
    f.SetCategory(c.category);
    f.SetDecimalPlaces(c.places);
    f.SetPattern(c.pattern);
    EXPECT_EQ(S(f.FormatValue(c.value)), c.text) << c.value << " " << std::u16string(c.pattern).size();
  }
}

TEST(ChartNumberFormat, LegendPlaceholderTakesThePointsLegendOnlyWhenGiven) {
  CXTPChartNumberFormat f;
  f.SetCategory(xtpChartNumber);
  f.SetDecimalPlaces(0);
  f.SetPattern(u"{L}:{V} ");
  EXPECT_EQ(S(f.FormatValue(3, u"Kim")), u"Kim:3 ");
  EXPECT_EQ(S(f.FormatValue(3, u"{V}x")), u"{V}x:3 ");  // a legend is not a pattern
  EXPECT_EQ(S(f.FormatValue(0, nullptr)), u":0 ");
  EXPECT_EQ(S(f.FormatValue(3)), u"{L}:3 ");  // the value alone leaves it
}

TEST(ChartModel, CollectionsTakeTheirItemsAndRefuseNone) {
  CXTPChartContent content;
  EXPECT_EQ(content.GetSeries()->Add(nullptr), nullptr);
  EXPECT_EQ(content.GetTitles()->Add(nullptr), nullptr);
  EXPECT_EQ(content.GetSeries()->GetAt(0), nullptr);
  const unsigned before = content.GetRevision();
  CXTPChartSeries* series = content.GetSeries()->Add(new CXTPChartSeries);
  ASSERT_NE(series, nullptr);
  EXPECT_EQ(series->GetStyle()->GetKind(), xtpChartStyleBar);  // bars unless told otherwise
  series->SetStyle(nullptr);
  ASSERT_NE(series->GetStyle(), nullptr);
  // Parts made before they joined the content tell it of later changes.
  auto* style = new CXTPChartPieSeriesStyle;
  series->SetStyle(style);
  const unsigned afterStyle = content.GetRevision();
  EXPECT_GT(afterStyle, before);
  style->GetLabel()->GetFormat()->SetDecimalPlaces(1);
  EXPECT_GT(content.GetRevision(), afterStyle);
  EXPECT_EQ(series->GetPoints()->Add(nullptr), nullptr);
  series->GetPoints()->Add(new CXTPChartSeriesPoint(nullptr, 2));
  EXPECT_EQ(S(series->GetPoints()->GetAt(0)->GetArgument()), u"");
  EXPECT_EQ(series->GetPoints()->GetAt(1), nullptr);
  content.GetSeries()->RemoveAll();
  EXPECT_EQ(content.GetSeries()->GetCount(), 0);
}

TEST(ChartModel, SeriesGoOnlyOnDiagramsOfTheirContentAndForgetRemovedOnes) {
  CXTPChartContent content, other;
  auto* loose = new CXTPChartSeries;
  auto* price = static_cast<CXTPChartDiagram2D*>(content.GetDiagrams()->Add(new CXTPChartDiagram2D));
  CXTPChartDiagram* foreign = other.GetDiagrams()->Add(new CXTPChartDiagram2D);
  EXPECT_FALSE(loose->SetDiagram(price));  // in no content yet
  CXTPChartSeries* series = content.GetSeries()->Add(loose);
  EXPECT_FALSE(series->SetDiagram(foreign));
  EXPECT_EQ(series->GetDiagram(), nullptr);
  EXPECT_EQ(content.GetDiagrams()->Add(price), price);  // already there: not twice
  EXPECT_EQ(content.GetDiagrams()->GetCount(), 1);
  EXPECT_TRUE(series->SetDiagram(price));
  EXPECT_EQ(series->GetDiagram(), price);
  // Parts of a diagram tell the content of their changes.
  unsigned before = content.GetRevision();
  price->GetAxisX()->GetTitle()->SetVisible(TRUE);
  EXPECT_GT(content.GetRevision(), before);
  before = content.GetRevision();
  content.SetPanelDirection(static_cast<XTPChartPanelDirection>(7));
  EXPECT_EQ(content.GetPanelDirection(), xtpChartPanelVertical);
  EXPECT_GT(content.GetRevision(), before);
  content.GetDiagrams()->RemoveAll();
  EXPECT_EQ(content.GetDiagrams()->GetCount(), 0);
  EXPECT_EQ(series->GetDiagram(), nullptr);  // no dangling diagram

  // Candle points hold low, high, open and close; the style its thickness.
  auto* candle = new CXTPChartCandleStickSeriesStyle;
  series->SetStyle(candle);
  EXPECT_EQ(candle->GetKind(), xtpChartStyleCandleStick);
  candle->SetLineThickness(0);
  EXPECT_EQ(candle->GetLineThickness(), 1);
  CXTPChartSeriesPoint point(u"30", 30.89, 31.18, 31.00, 31.17);
  EXPECT_EQ(point.GetValue(), 30.89);
  EXPECT_EQ(point.GetValue(1), 31.18);
  EXPECT_EQ(point.GetValue(2), 31.00);
  EXPECT_EQ(point.GetValue(3), 31.17);
  EXPECT_EQ(point.GetValue(4), 0);

  CXTPChartTitle* title = content.GetTitles()->Add(new CXTPChartTitle);
  EXPECT_EQ(title->GetDocking(), xtpChartDockTop);
  EXPECT_EQ(title->GetAlignment(), xtpChartAlignCenter);
  EXPECT_EQ(title->GetTextColor(), CLR_DEFAULT);
  content.GetTitles()->Add(new CXTPChartTitle);
  content.GetTitles()->RemoveAll();
  EXPECT_EQ(content.GetTitles()->GetCount(), 0);
}

class ChartWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    ASSERT_TRUE(
        owner.CreateEx(0, AfxRegisterWndClass(0), u"owner", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, nullptr, nullptr));
    ASSERT_TRUE(chart.Create(WS_VISIBLE, RECT{0, 0, 500, 400}, &owner, 2011));
    view = platform::ui::WidgetOf(chart.m_hWnd)->findChild<QChartView*>();
    ASSERT_NE(view, nullptr);
  }
  void TearDown() override {
    chart.DestroyWindow();
    owner.DestroyWindow();
  }
  // A series as the money views set theirs up: label with no decimals, grouped, "{V} ".
  CXTPChartSeries* AddSeries(LPCTSTR name, CXTPChartSeriesStyle* style) {
    CXTPChartSeries* s = chart.GetContent()->GetSeries()->Add(new CXTPChartSeries);
    s->SetName(name);
    s->SetStyle(style);
    CXTPChartNumberFormat* f = style->GetLabel()->GetFormat();
    f->SetDecimalPlaces(0);
    f->SetCategory(xtpChartNumberGrouped);
    f->SetPattern(u"{V} ");
    return s;
  }
  QStringList LabelTexts() {
    QStringList texts;
    for (QGraphicsItem* item : view->chart()->childItems())
      if (auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(item)) texts << t->text();
    texts.sort();
    return texts;
  }
  CWnd owner;
  CXTPChartControl chart;
  QChartView* view = nullptr;
};

TEST_F(ChartWindow, BarSeriesShareTheCategoriesAndCarryFormattedLabels) {
  CXTPChartContent* content = chart.GetContent();
  content->GetLegend()->SetVisible(TRUE);
  content->GetTitles()->Add(new CXTPChartTitle)->SetText(u"Moneys by Month");
  CXTPChartSeries* income = AddSeries(u"Income", new CXTPChartBarSeriesStyle);
  CXTPChartSeries* outgoing = AddSeries(u"Outgoing", new CXTPChartBarSeriesStyle);
  income->GetPoints()->Add(new CXTPChartSeriesPoint(u"2026-01", 1500.4));
  income->GetPoints()->Add(new CXTPChartSeriesPoint(u"2026-02", 200));
  outgoing->GetPoints()->Add(new CXTPChartSeriesPoint(u"2026-02", 12345));  // only in the second month
  chart.RedrawControl();

  QChart* c = view->chart();
  EXPECT_EQ(c->title(), u"Moneys by Month"_qs);
  EXPECT_TRUE(c->legend()->isVisible());
  ASSERT_EQ(c->series().size(), 1);
  auto* bars = qobject_cast<QBarSeries*>(c->series().first());
  ASSERT_NE(bars, nullptr);
  ASSERT_EQ(bars->count(), 2);
  EXPECT_EQ(bars->barSets()[0]->label(), u"Income"_qs);
  EXPECT_EQ(bars->barSets()[0]->at(0), 1500.4);
  EXPECT_EQ(bars->barSets()[0]->at(1), 200);
  EXPECT_EQ(bars->barSets()[1]->at(0), 0);
  EXPECT_EQ(bars->barSets()[1]->at(1), 12345);
  auto* axis = qobject_cast<QBarCategoryAxis*>(c->axes(Qt::Horizontal).value(0));
  ASSERT_NE(axis, nullptr);
  EXPECT_EQ(axis->categories(), (QStringList{u"2026-01"_qs, u"2026-02"_qs}));
  EXPECT_EQ(LabelTexts(), (QStringList{u"1,500 "_qs, u"12,345 "_qs, u"200 "_qs}));
}

TEST_F(ChartWindow, ChangesAreShownAtTheNextPassAndPiesHaveOneSliceAPoint) {
  CXTPChartContent* content = chart.GetContent();
  content->GetTitles()->Add(new CXTPChartTitle)->SetText(u"Vacation");
  QTest::qWait(20);
  EXPECT_EQ(view->chart()->title(), u"Vacation"_qs);
  EXPECT_FALSE(view->chart()->legend()->isVisible());

  CXTPChartSeries* pie = AddSeries(u"By user", new CXTPChartPieSeriesStyle);
  pie->GetPoints()->Add(new CXTPChartSeriesPoint(u"Kim", 3000));
  pie->GetPoints()->Add(new CXTPChartSeriesPoint(u"Lee", -5));  // no negative slice
  content->GetTitles()->GetAt(0)->SetText(u"Moneys by User");
  QTest::qWait(20);
  QChart* c = view->chart();
  EXPECT_EQ(c->title(), u"Moneys by User"_qs);
  ASSERT_EQ(c->series().size(), 1);
  auto* slices = qobject_cast<QPieSeries*>(c->series().first());
  ASSERT_NE(slices, nullptr);
  ASSERT_EQ(slices->count(), 2);
  EXPECT_EQ(slices->slices()[0]->label(), u"3,000 "_qs);
  EXPECT_EQ(slices->slices()[0]->value(), 3000);
  EXPECT_EQ(slices->slices()[1]->label(), u"-5 "_qs);
  EXPECT_EQ(slices->slices()[1]->value(), 0);

  pie->GetStyle()->GetLabel()->SetVisible(FALSE);
  QTest::qWait(20);
  slices = qobject_cast<QPieSeries*>(view->chart()->series().first());
  ASSERT_NE(slices, nullptr);
  EXPECT_FALSE(slices->slices()[0]->isLabelVisible());

  content->GetSeries()->RemoveAll();
  QTest::qWait(20);
  EXPECT_TRUE(view->chart()->series().isEmpty());
}

TEST_F(ChartWindow, PointsCarryASecondValueANumericArgumentAndALegendText) {
  CXTPChartContent* content = chart.GetContent();
  content->GetLegend()->SetVisible(TRUE);
  CXTPChartSeries* pie = AddSeries(u"Moneys", new CXTPChartPieSeriesStyle);
  auto* named = pie->GetPoints()->Add(new CXTPChartSeriesPoint(9.0, 4294967396.0, 2));
  named->SetLegendText(u"Outgoing");
  auto* unnamed = pie->GetPoints()->Add(new CXTPChartSeriesPoint(9.0, 350, 1));
  auto* bar = new CXTPChartSeriesPoint(u"2017-07", 10, 1.0);
  EXPECT_TRUE(named->IsArgumentNumeric());
  EXPECT_EQ(named->GetArgumentValue(), 9.0);
  EXPECT_EQ(S(named->GetArgument()), u"9");
  EXPECT_EQ(named->GetValue(0), 4294967396.0);
  EXPECT_EQ(named->GetValue(1), 2);
  EXPECT_EQ(named->GetValue(2), 0);
  EXPECT_FALSE(bar->IsArgumentNumeric());
  EXPECT_EQ(bar->GetValue(1), 1.0);
  EXPECT_EQ(S(bar->GetArgument()), u"2017-07");
  delete bar;
  const unsigned before = content->GetRevision();
  unnamed->SetLegendText(nullptr);
  EXPECT_GT(content->GetRevision(), before);
  chart.RedrawControl();

  QChart* c = view->chart();
  auto* slices = qobject_cast<QPieSeries*>(c->series().value(0));
  ASSERT_NE(slices, nullptr);
  ASSERT_EQ(slices->count(), 2);
  EXPECT_EQ(slices->slices()[0]->label(), u"4,294,967,396 "_qs);
  EXPECT_EQ(slices->slices()[0]->value(), 4294967396.0);
  const QList<QLegendMarker*> markers = c->legend()->markers(slices);
  ASSERT_EQ(markers.size(), 2);
  EXPECT_EQ(markers[0]->label(), u"Outgoing"_qs);
  EXPECT_EQ(markers[1]->label(), u"350 "_qs);  // no legend text: the slice's label
}

// A price diagram over a volume diagram: candles and points share the
// categories of the arguments' texts; the volume diagram shows its own axis.
TEST_F(ChartWindow, TwoDiagramsStackAndCarryCandlesPointsAndBars) {
  CXTPChartContent* content = chart.GetContent();
  auto* price = static_cast<CXTPChartDiagram2D*>(content->GetDiagrams()->Add(new CXTPChartDiagram2D));
  auto* volume = static_cast<CXTPChartDiagram2D*>(content->GetDiagrams()->Add(new CXTPChartDiagram2D));
  CXTPChartSeries* candles = content->GetSeries()->Add(new CXTPChartSeries);
  candles->SetName(u"005930");
  auto* style = new CXTPChartCandleStickSeriesStyle;
  style->SetLineThickness(2);
  candles->SetStyle(style);
  ASSERT_TRUE(candles->SetDiagram(price));
  candles->GetPoints()->Add(new CXTPChartSeriesPoint(u"58", 100, 120, 105, 115));
  candles->GetPoints()->Add(new CXTPChartSeriesPoint(u"59", 90, 130, 118, 95));
  CXTPChartSeries* flags = content->GetSeries()->Add(new CXTPChartSeries);
  flags->SetName(u"S-FLAG");
  flags->SetStyle(new CXTPChartPointSeriesStyle);
  flags->SetArgumentScaleType(xtpChartScaleNumerical);
  flags->SetDiagram(price);
  flags->GetPoints()->Add(new CXTPChartSeriesPoint(59.0, 1.0));
  CXTPChartSeries* hidden = content->GetSeries()->Add(new CXTPChartSeries);
  hidden->SetStyle(new CXTPChartPointSeriesStyle);
  hidden->GetStyle()->GetLabel()->SetVisible(FALSE);
  hidden->SetArgumentScaleType(xtpChartScaleNumerical);
  hidden->SetDiagram(price);
  hidden->GetPoints()->Add(new CXTPChartSeriesPoint(58.0, 2.5));
  CXTPChartSeries* bars = content->GetSeries()->Add(new CXTPChartSeries);
  bars->SetDiagram(volume);
  bars->GetPoints()->Add(new CXTPChartSeriesPoint(u"58", 5000));
  price->GetAxisX()->GetTitle()->SetText(u"slot");
  price->GetAxisX()->GetTitle()->SetVisible(FALSE);
  volume->GetAxisX()->GetTitle()->SetText(u"slot");
  volume->GetAxisX()->GetTitle()->SetVisible(TRUE);
  price->GetAxisX()->GetLabel()->SetVisible(FALSE);
  chart.RedrawControl();

  QList<QChartView*> views = platform::ui::WidgetOf(chart.m_hWnd)->findChildren<QChartView*>();
  ASSERT_EQ(views.size(), 2);
  EXPECT_EQ(views[0], view);                                          // the first panel stays the same view
  EXPECT_GT(views[1]->geometry().top(), views[0]->geometry().top());  // price over volume
  EXPECT_EQ(views[1]->geometry().left(), views[0]->geometry().left());

  QChart* top = views[0]->chart();
  ASSERT_EQ(top->series().size(), 3);
  auto* sticks = qobject_cast<QCandlestickSeries*>(top->series()[0]);
  ASSERT_NE(sticks, nullptr);
  EXPECT_EQ(sticks->name(), u"005930"_qs);
  EXPECT_EQ(sticks->pen().width(), 2);
  ASSERT_EQ(sticks->count(), 2);
  const QCandlestickSet* second = sticks->sets()[1];
  EXPECT_EQ(second->open(), 118);
  EXPECT_EQ(second->high(), 130);
  EXPECT_EQ(second->low(), 90);
  EXPECT_EQ(second->close(), 95);
  EXPECT_EQ(second->timestamp(), 1);  // its category
  auto* axis = qobject_cast<QBarCategoryAxis*>(top->axes(Qt::Horizontal, sticks).value(0));
  ASSERT_NE(axis, nullptr);
  EXPECT_EQ(axis->categories(), (QStringList{u"58"_qs, u"59"_qs}));
  EXPECT_FALSE(axis->labelsVisible());
  EXPECT_FALSE(axis->isTitleVisible());
  // Numeric arguments land on the category of their text.
  auto* dots = qobject_cast<QScatterSeries*>(top->series()[1]);
  ASSERT_NE(dots, nullptr);
  ASSERT_EQ(dots->count(), 1);
  EXPECT_EQ(dots->at(0), QPointF(1, 1));
  auto* range = qobject_cast<QValueAxis*>(top->axes(Qt::Vertical, sticks).value(0));
  ASSERT_NE(range, nullptr);
  EXPECT_LE(range->min(), 1.0);
  EXPECT_GE(range->max(), 130.0);
  EXPECT_EQ(LabelTexts(), (QStringList{u"1"_qs}));  // only the series with labels shown

  QChart* low = views[1]->chart();
  ASSERT_EQ(low->series().size(), 1);
  EXPECT_NE(qobject_cast<QBarSeries*>(low->series()[0]), nullptr);
  QAbstractAxis* volumeAxis = low->axes(Qt::Horizontal).value(0);
  ASSERT_NE(volumeAxis, nullptr);
  EXPECT_TRUE(volumeAxis->labelsVisible());
  EXPECT_TRUE(volumeAxis->isTitleVisible());
  EXPECT_EQ(volumeAxis->titleText(), u"slot"_qs);

  content->SetPanelDirection(xtpChartPanelHorizontal);
  chart.RedrawControl();
  views = platform::ui::WidgetOf(chart.m_hWnd)->findChildren<QChartView*>();
  ASSERT_EQ(views.size(), 2);
  EXPECT_GT(views[1]->geometry().left(), views[0]->geometry().left());  // side by side

  content->GetDiagrams()->RemoveAll();
  chart.RedrawControl();
  EXPECT_EQ(platform::ui::WidgetOf(chart.m_hWnd)->findChildren<QChartView*>().size(), 1);
  EXPECT_EQ(view->chart()->series().size(), 4);  // all on the one plot area again
}

// Titles off the top centre stand as labels on their side, in their font and
// colour; the top-centre ones are the chart's title.
TEST_F(ChartWindow, TitlesDockOnTheirSideUntilAllAreRemoved) {
  CXTPChartContent* content = chart.GetContent();
  content->GetTitles()->Add(new CXTPChartTitle)->SetText(u"Stock Prices");
  CXTPChartTitle* hint = content->GetTitles()->Add(new CXTPChartTitle);
  hint->SetText(u"Use mouse wheel to zoom chart");
  hint->SetDocking(xtpChartDockBottom);
  hint->SetAlignment(xtpChartAlignFar);
  hint->SetFont(u"Tahoma", 8);
  hint->SetTextColor(RGB(128, 128, 128));
  chart.RedrawControl();

  EXPECT_EQ(view->chart()->title(), u"Stock Prices"_qs);
  QList<QLabel*> labels = platform::ui::WidgetOf(chart.m_hWnd)->findChildren<QLabel*>();
  ASSERT_EQ(labels.size(), 1);
  QLabel* label = labels[0];
  EXPECT_EQ(label->text(), u"Use mouse wheel to zoom chart"_qs);
  EXPECT_TRUE(label->alignment() & Qt::AlignRight);
  EXPECT_EQ(label->font().family(), u"Tahoma"_qs);
  EXPECT_EQ(label->font().pointSize(), 8);
  EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(128, 128, 128));
  EXPECT_GE(label->geometry().top(), view->geometry().bottom());  // under the panel

  content->GetTitles()->RemoveAll();
  chart.RedrawControl();
  EXPECT_TRUE(platform::ui::WidgetOf(chart.m_hWnd)->findChildren<QLabel*>().isEmpty());
  EXPECT_TRUE(view->chart()->title().isEmpty());
}

TEST_F(ChartWindow, TheOwnerIsTheParentUntilOneIsRecorded) {
  EXPECT_EQ(chart.GetOwner(), &owner);
  CWnd view;
  chart.SetOwner(&view);
  EXPECT_EQ(chart.GetOwner(), &view);
  chart.SetOwner(nullptr);
  EXPECT_EQ(chart.GetOwner(), &owner);
}

TEST_F(ChartWindow, AChartDestroyedBeforeItsRedrawIsLeftAlone) {
  auto* other = new CXTPChartControl;
  ASSERT_TRUE(other->Create(WS_VISIBLE, RECT{0, 0, 100, 100}, &owner, 2012));
  other->GetContent()->GetTitles()->Add(new CXTPChartTitle)->SetText(u"gone");
  delete other;  // a redraw was scheduled
  QTest::qWait(20);
  // The model still works without a window.
  CXTPChartControl unborn;
  unborn.GetContent()->GetLegend()->SetVisible(TRUE);
  unborn.RedrawControl();
  EXPECT_TRUE(unborn.GetContent()->GetLegend()->IsVisible());
}

}  // namespace

namespace {

// Non-white pixels of `image` inside `r` (device pixels).
int InkIn(const QImage& image, const QRect& r) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) ++n;
  return n;
}

}  // namespace

// A chart without a window, drawn into a painter DC whose mapping doubles the
// logical units: the drawing fills the mapped rectangle and nothing outside it.
TEST(ChartPrint, DrawsTheModelIntoTheMappedRectangle) {
  platform::ui::EnsureApplication();
  CXTPChartControl chart;
  chart.GetContent()->GetTitles()->Add(new CXTPChartTitle)->SetText(u"Moneys by Month");
  CXTPChartSeries* s = chart.GetContent()->GetSeries()->Add(new CXTPChartSeries);
  s->SetStyle(new CXTPChartBarSeriesStyle);
  s->GetPoints()->Add(new CXTPChartSeriesPoint(u"2026-01", 10));
  QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    HDC dc = platform::ui::CreatePainterDC(&painter, &image);
    ASSERT_NE(dc, nullptr);
    ::SetMapMode(dc, MM_ANISOTROPIC);
    ::SetViewportExtEx(dc, 2, 2, nullptr);
    ::SetWindowExtEx(dc, 1, 1, nullptr);
    chart.PrintToDC(dc, RECT{10, 10, 160, 110});  // device (20, 20) - (320, 220)
    chart.PrintToDC(dc, RECT{170, 0, 170, 50});   // empty: nothing
    platform::ui::DeletePainterDC(dc);
  }
  EXPECT_GT(InkIn(image, QRect(20, 20, 300, 200)), 500);
  EXPECT_EQ(InkIn(image, QRect(0, 0, 400, 18)), 0);
  EXPECT_EQ(InkIn(image, QRect(0, 222, 400, 78)), 0);
  EXPECT_EQ(InkIn(image, QRect(322, 0, 78, 300)), 0);
  chart.PrintToDC(nullptr, RECT{0, 0, 10, 10});  // no DC: nothing, no crash
}
namespace {

// Candles of a series that does not begin the categories are drawn at the
// categories of their arguments, not one after the other.
TEST_F(ChartWindow, CandlesSitOnTheCategoriesOfTheirArguments) {
  CXTPChartContent* content = chart.GetContent();
  CXTPChartSeries* bars = content->GetSeries()->Add(new CXTPChartSeries);
  bars->GetPoints()->Add(new CXTPChartSeriesPoint(u"x", 0));
  bars->GetPoints()->Add(new CXTPChartSeriesPoint(u"y", 0));
  CXTPChartSeries* candles = content->GetSeries()->Add(new CXTPChartSeries);
  candles->SetStyle(new CXTPChartCandleStickSeriesStyle);
  candles->GetPoints()->Add(new CXTPChartSeriesPoint(u"y", 10, 100, 20, 90));
  candles->GetPoints()->Add(new CXTPChartSeriesPoint(u"z", 10, 100, 20, 90));
  chart.RedrawControl();
  QTest::qWait(20);
  const QImage image = view->grab().toImage();
  QChart* c = view->chart();
  auto* sticks = qobject_cast<QCandlestickSeries*>(c->series().value(0));
  ASSERT_NE(sticks, nullptr);
  const bool drawn[] = {false, true, true};  // nothing over "x"
  for (int at = 0; at < 3; ++at) {
    const QPointF middle = c->mapToPosition(QPointF(at, 55), sticks);
    const QRect band(static_cast<int>(middle.x()) - 3, static_cast<int>(middle.y()), 7, 1);
    EXPECT_EQ(InkIn(image, band) > 0, drawn[at]) << at;
  }
}

}  // namespace

// The chart control: point-label number formats, and the Qt chart that the
// window shows for bar and pie models, kept up to date with the model.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QPieSeries>
#include <QPieSlice>
#include <QTest>
#include <algorithm>

#include "platform/kits/charts/chart.h"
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

class ChartWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), u"owner", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, nullptr,
                               nullptr));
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
    chart.PrintToDC(dc, RECT{170, 0, 170, 50});    // empty: nothing
    platform::ui::DeletePainterDC(dc);
  }
  EXPECT_GT(InkIn(image, QRect(20, 20, 300, 200)), 500);
  EXPECT_EQ(InkIn(image, QRect(0, 0, 400, 18)), 0);
  EXPECT_EQ(InkIn(image, QRect(0, 222, 400, 78)), 0);
  EXPECT_EQ(InkIn(image, QRect(322, 0, 78, 300)), 0);
  chart.PrintToDC(nullptr, RECT{0, 0, 10, 10});  // no DC: nothing, no crash
}

// The chart model and its window: the model counts its changes, the window
// rebuilds a Qt chart from it at the next pass of the event loop (or at once
// on RedrawControl).
#include "platform/kits/charts/chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBoxLayout>
#include <QCandlestickSeries>
#include <QCandlestickSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QPieSeries>
#include <QPieSlice>
#include <QPointer>
#include <QScatterSeries>
#include <QTimer>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "platform/ui/gdi.h"
#include "platform/ui/gdi_qt.h"
#include "platform/ui/win_qt.h"

namespace {
// The length is passed along, so the text is not cut at an embedded null; the cast needs CString
// to hold 16-bit units.
QString Q(const CString& s) {
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(s.GetString()), s.GetLength());
}
CString C(const QString& s) {
  return CString(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<int>(s.size()));
}
}  // namespace

// ---- model ----------------------------------------------------------------------------------
void CXTPChartElement::Changed() {
  // An element that belongs to no content yet changes silently; the Add that later brings it in
  // reports the change.
  if (m_pContent) m_pContent->OnChanged();
}

// The value is stored unchecked: NumberText treats whatever is neither plain nor grouped number as
// the general form.
void CXTPChartNumberFormat::SetCategory(int category) {
  m_nCategory = category;
  Changed();
}

// Only the two number categories use the places; the general form in NumberText ignores them.
void CXTPChartNumberFormat::SetDecimalPlaces(int places) {
  m_nDecimalPlaces = std::clamp(places, 0, 15);
  Changed();
}

// A null or empty pattern falls back to the bare value, so a label cannot lose its number by an
// unset pattern.
void CXTPChartNumberFormat::SetPattern(LPCTSTR pattern) {
  m_strPattern = pattern && *pattern ? pattern : u"{V}";
  Changed();
}

namespace {

// The value in the category's form, without the pattern.
QString NumberText(double value, int category, int places) {
  QString number;
  // Infinity and NaN are caught first, because neither the sign test nor the grouping below is
  // meant for text without digits.
  if (!std::isfinite(value)) {
    number = std::isnan(value) ? QStringLiteral("NaN")
             : value > 0       ? QStringLiteral("Infinity")
                               : QStringLiteral("-Infinity");
  } else if (category == xtpChartNumber || category == xtpChartNumberGrouped) {
    number = QString::number(value, 'f', places);
    // Counts the zeros, the sign and the point: "-0.00" with 2 places has 3 + 1 + 1 = 5
    // characters, all accounted for, and loses its sign. "-0.05" has only 2 zeros, gives 4 against
    // 5 and keeps it.
    if (number.startsWith(u'-') && number.count(u'0') + 1 + (places ? 1 : 0) == number.size())
      number.remove(0, 1);  // "-0" and "-0.00": a value that rounds to nothing has no sign
    if (category == xtpChartNumberGrouped) {
      const qsizetype point = number.indexOf(u'.');
      qsizetype end = point < 0 ? number.size() : point;
      const qsizetype begin = number.startsWith(u'-') ? 1 : 0;
      // Works from the right, so an inserted comma never shifts a position still to come.
      // "-1234567.50" has its point at 8: commas go in at 5 and at 2, giving "-1,234,567.50".
      // Stopping at `begin` keeps "-123" from becoming "-,123".
      for (qsizetype at = end - 3; at > begin; at -= 3) number.insert(at, u',');
    }
  } else {
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 reads "0.3". Very large and
    // very small values come out with an exponent.
    number = QString::number(value, 'g', 15);
  }
  return number;
}

// What "{L}" of a point label stands for: the point's legend text, else its argument.
CString LegendOf(const CXTPChartSeriesPoint& point) {
  const CString legend = point.GetLegendText();
  return legend.IsEmpty() ? point.GetArgument() : legend;
}

}  // namespace

// Fills in "{V}" only; a "{L}" in the pattern stays in the text as written. Use the overload with
// a legend for point labels.
CString CXTPChartNumberFormat::FormatValue(double value) const {
  QString text = Q(m_strPattern);
  text.replace(QStringLiteral("{V}"), NumberText(value, m_nCategory, m_nDecimalPlaces));
  return C(text);
}

CString CXTPChartNumberFormat::FormatValue(double value, LPCTSTR legend) const {
  // The pattern is cut at each "{L}" first, so that a "{V}" inside the legend
  // text stays as it was written.
  const QString number = NumberText(value, m_nCategory, m_nDecimalPlaces);
  // With the pattern "{L}: {V}", the legend "a{V}" and the number 5, the parts are "" and ": {V}";
  // the second becomes ": 5" and the join gives "a{V}: 5".
  QStringList parts = Q(m_strPattern).split(QStringLiteral("{L}"));
  for (QString& part : parts) part.replace(QStringLiteral("{V}"), number);
  // A null legend joins the parts with nothing, which simply drops each "{L}".
  return C(parts.join(legend ? Q(CString(legend)) : QString()));
}

void CXTPChartSeriesLabel::SetVisible(BOOL visible) {
  m_bVisible = visible;
  Changed();
}

// Each element with nested elements hands the content on in this way, so that a setter deep in the
// tree still reaches CXTPChartContent::OnChanged. A new nested element must be added to its
// owner's Attach, or its changes go unnoticed.
void CXTPChartSeriesLabel::Attach(CXTPChartContent* content) {
  CXTPChartElement::Attach(content);
  AttachTo(m_format, content);
}

void CXTPChartSeriesStyle::Attach(CXTPChartContent* content) {
  CXTPChartElement::Attach(content);
  AttachTo(m_label, content);
}

// The thickness becomes the pen width of the candles in BuildPlot.
void CXTPChartHighLowSeriesStyle::SetLineThickness(int thickness) {
  m_nLineThickness = std::clamp(thickness, 1, 20);
  Changed();
}

// A numeric argument is kept as text too, because on a category axis the point is placed by its
// text: 2.0 sits at the category "2".
CXTPChartSeriesPoint::CXTPChartSeriesPoint(double argument, double value, double value2)
    : m_strArgument(C(QString::number(argument, 'g', 15))),
      m_dArgument(argument),
      m_bNumericArgument(TRUE),
      m_dValues{value, value2} {}

// Null clears the text, and an empty text makes LegendOf fall back to the argument.
void CXTPChartSeriesPoint::SetLegendText(LPCTSTR text) {
  m_strLegendText = text ? text : u"";
  Changed();
}

// Replaces the first value only; the further values of a candle keep what they had.
void CXTPChartSeriesPoint::SetValue(double value) {
  m_dValues[0] = value;
  Changed();
}

// The collection takes ownership of the point. Null is refused and changes nothing, so the
// content's revision stays as it was.
CXTPChartSeriesPoint* CXTPChartSeriesPointCollection::Add(CXTPChartSeriesPoint* point) {
  if (!point) return nullptr;
  m_points.emplace_back(point);
  AttachTo(*point, m_pContent);
  Changed();
  return point;
}

// An index out of range gives null rather than an error; the collection still owns what it
// returns.
CXTPChartSeriesPoint* CXTPChartSeriesPointCollection::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? m_points[static_cast<size_t>(index)].get() : nullptr;
}

// The points are deleted here, so pointers obtained from Add or GetAt must not be used afterwards.
void CXTPChartSeriesPointCollection::RemoveAll() {
  m_points.clear();
  Changed();
}

// Covers the points added before the collection itself had a content.
void CXTPChartSeriesPointCollection::Attach(CXTPChartContent* content) {
  CXTPChartElement::Attach(content);
  for (auto& p : m_points) AttachTo(*p, content);
}

// A series starts with a bar style and SetStyle refuses null, which is why Attach and BuildPlot
// use the style without a test.
CXTPChartSeries::CXTPChartSeries() : m_style(new CXTPChartBarSeriesStyle) {}

void CXTPChartSeries::SetName(LPCTSTR name) {
  m_strName = name ? name : u"";
  Changed();
}

void CXTPChartSeries::SetStyle(CXTPChartSeriesStyle* style) {
  // Setting the same style again must stop here: resetting the owner to the pointer it already
  // holds would delete the style in use.
  if (!style || style == m_style.get()) return;
  m_style.reset(style);
  AttachTo(*m_style, m_pContent);
  Changed();
}

void CXTPChartSeries::SetArgumentScaleType(XTPChartScaleType type) {
  m_scaleType = type == xtpChartScaleNumerical ? xtpChartScaleNumerical : xtpChartScaleQualitative;
  Changed();
}

// The diagram must already be in the collection of the series' own content, so add both series and
// diagram before this call. Null is accepted and undoes the choice; BuildCharts then puts the
// series in the first panel.
BOOL CXTPChartSeries::SetDiagram(CXTPChartDiagram* diagram) {
  if (diagram && (!m_pContent || m_pContent->GetDiagrams()->IndexOf(diagram) < 0)) return FALSE;
  m_pDiagram = diagram;
  Changed();
  return TRUE;
}

void CXTPChartSeries::Attach(CXTPChartContent* content) {
  // The comparison needs the former content and so comes before the base call.
  if (content != m_pContent) m_pDiagram = nullptr;  // a diagram belongs to one content
  CXTPChartElement::Attach(content);
  AttachTo(*m_style, content);
  AttachTo(m_points, content);
}

CXTPChartSeries* CXTPChartSeriesCollection::Add(CXTPChartSeries* series) {
  if (!series) return nullptr;
  m_series.emplace_back(series);
  AttachTo(*series, m_pContent);
  Changed();
  return series;
}

CXTPChartSeries* CXTPChartSeriesCollection::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? m_series[static_cast<size_t>(index)].get() : nullptr;
}

// Deletes the series together with their styles and points; pointers to them end here.
void CXTPChartSeriesCollection::RemoveAll() {
  m_series.clear();
  Changed();
}

void CXTPChartSeriesCollection::Attach(CXTPChartContent* content) {
  CXTPChartElement::Attach(content);
  for (auto& s : m_series) AttachTo(*s, content);
}

void CXTPChartTitle::SetText(LPCTSTR text) {
  m_strText = text ? text : u"";
  Changed();
}

CXTPChartTitle* CXTPChartTitleCollection::Add(CXTPChartTitle* title) {
  if (!title) return nullptr;
  m_titles.emplace_back(title);
  AttachTo(*title, m_pContent);
  Changed();
  return title;
}

CXTPChartTitle* CXTPChartTitleCollection::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? m_titles[static_cast<size_t>(index)].get() : nullptr;
}

// Values out of range become top, which keeps the docking usable as an index into the four side
// layouts of the window.
void CXTPChartTitle::SetDocking(XTPChartDocking docking) {
  m_docking = docking >= xtpChartDockTop && docking <= xtpChartDockRight ? docking : xtpChartDockTop;
  Changed();
}

// Kept in range because RedrawControl uses the alignment as an index into an array of three.
void CXTPChartTitle::SetAlignment(XTPChartStringAlignment alignment) {
  m_alignment = alignment >= xtpChartAlignNear && alignment <= xtpChartAlignFar ? alignment : xtpChartAlignCenter;
  Changed();
}

// A null face or a size of 0 means "not set": TitleFont then leaves that part of Qt's font alone.
// Negative sizes count as 0.
void CXTPChartTitle::SetFont(LPCTSTR face, int pointSize) {
  m_strFontFace = face ? face : u"";
  m_nFontSize = std::max(0, pointSize);
  Changed();
}

// CLR_DEFAULT leaves the colour to Qt; any other value is applied when the title is next built.
void CXTPChartTitle::SetTextColor(COLORREF color) {
  m_crText = color;
  Changed();
}

void CXTPChartTitleCollection::RemoveAll() {
  m_titles.clear();
  Changed();
}

void CXTPChartTitleCollection::Attach(CXTPChartContent* content) {
  CXTPChartElement::Attach(content);
  for (auto& t : m_titles) AttachTo(*t, content);
}

void CXTPChartLegend::SetVisible(BOOL visible) {
  m_bVisible = visible;
  Changed();
}

void CXTPChartAxisLabel::SetVisible(BOOL visible) {
  m_bVisible = visible;
  Changed();
}

void CXTPChartAxisTitle::SetText(LPCTSTR text) {
  m_strText = text ? text : u"";
  Changed();
}

void CXTPChartAxisTitle::SetVisible(BOOL visible) {
  m_bVisible = visible;
  Changed();
}

void CXTPChartAxis::Attach(CXTPChartContent* content) {
  CXTPChartElement::Attach(content);
  AttachTo(m_label, content);
  AttachTo(m_title, content);
}

void CXTPChartDiagram::Attach(CXTPChartContent* content) {
  CXTPChartElement::Attach(content);
  AttachTo(m_axisX, content);
  AttachTo(m_axisY, content);
}

void CXTPChartDiagram2D::SetRotated(BOOL rotated) {
  m_bRotated = rotated;
  Changed();
}

CXTPChartDiagram* CXTPChartDiagramCollection::Add(CXTPChartDiagram* diagram) {
  if (!diagram) return nullptr;
  // A diagram already present is returned unchanged, since a second owner for the same pointer
  // would delete it twice.
  if (IndexOf(diagram) >= 0) return diagram;
  m_diagrams.emplace_back(diagram);
  AttachTo(*diagram, m_pContent);
  Changed();
  return diagram;
}

CXTPChartDiagram* CXTPChartDiagramCollection::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? m_diagrams[static_cast<size_t>(index)].get() : nullptr;
}

// Null is never stored, so looking it up gives -1; BuildCharts relies on this for a series without
// a diagram.
int CXTPChartDiagramCollection::IndexOf(const CXTPChartDiagram* diagram) const {
  for (size_t i = 0; i < m_diagrams.size(); ++i)
    if (m_diagrams[i].get() == diagram) return static_cast<int>(i);
  return -1;
}

void CXTPChartDiagramCollection::RemoveAll() {
  // The series refer to diagrams by plain pointers, so these are cleared before the diagrams are
  // deleted; otherwise they would point at freed memory.
  if (m_pContent) {
    CXTPChartSeriesCollection* series = m_pContent->GetSeries();
    for (int i = 0; i < series->GetCount(); ++i) series->GetAt(i)->m_pDiagram = nullptr;
  }
  m_diagrams.clear();
  Changed();
}

void CXTPChartDiagramCollection::Attach(CXTPChartContent* content) {
  CXTPChartElement::Attach(content);
  for (auto& d : m_diagrams) AttachTo(*d, content);
}

// The four roots of the tree get their content here; whatever is added below them later receives
// it from its collection.
CXTPChartContent::CXTPChartContent() {
  CXTPChartElement::AttachTo(m_titles, this);
  CXTPChartElement::AttachTo(m_legend, this);
  CXTPChartElement::AttachTo(m_series, this);
  CXTPChartElement::AttachTo(m_diagrams, this);
}

void CXTPChartContent::SetPanelDirection(XTPChartPanelDirection direction) {
  m_panelDirection = direction == xtpChartPanelHorizontal ? xtpChartPanelHorizontal : xtpChartPanelVertical;
  OnChanged();
}

void CXTPChartContent::OnChanged() {
  // The revision counts even when no control is present, so a window can tell whether what it
  // shows is still current.
  ++m_revision;
  if (m_pControl) m_pControl->ScheduleRedraw();
}

// ---- window ---------------------------------------------------------------------------------
struct ChartViewImpl {
  // These pointers turn null by themselves when Qt deletes the widget, for instance along with its
  // parent.
  QPointer<QWidget> frame;                 // the panels with the titles around them
  QPointer<QChartView> view;               // the first panel
  std::vector<QPointer<QChartView>> more;  // one further panel a further diagram
  std::vector<QPointer<QLabel>> labels;    // the titles shown beside the panels
  // The layouts belong to the frame and are plain pointers: use them only while `frame` is not
  // null.
  QBoxLayout* panels = nullptr;
  QBoxLayout* sides[4] = {};  // by docking: top, bottom, left, right
  // Set while a timer is waiting, so that a burst of changes leads to one redraw.
  bool pending = false;
  unsigned shown = ~0u;  // revision of the model last shown
};

namespace {
// A point label: its text above a spot in the coordinates of its series. A bar
// label (set >= 0) sits over its bar of the category's group.
struct PlotLabel {
  // The series is kept because QChart needs it to map the spot through the right pair of axes.
  QAbstractSeries* series;
  double x, y;
  QString text;
  int set = -1;
};

// A COLORREF holds red in its lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
QColor ColorOf(COLORREF c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// BuildCharts takes the titles that pass this test and RedrawControl those that fail it, so in the
// window a title appears once. Both must go on using the same test.
bool IsTopCentreTitle(CXTPChartTitle* t) {
  return t->GetDocking() == xtpChartDockTop && t->GetAlignment() == xtpChartAlignCenter;
}

QFont TitleFont(CXTPChartTitle* t, QFont font) {
  if (!t->GetFontFace().IsEmpty()) font.setFamily(Q(t->GetFontFace()));
  if (t->GetFontSize() > 0) font.setPointSize(t->GetFontSize());
  return font;
}

void ApplyAxis(QAbstractAxis* axis, CXTPChartAxis* model) {
  // Without a model the axis keeps Qt's defaults.
  if (!model) return;
  axis->setLabelsVisible(model->GetLabel()->IsVisible() != FALSE);
  axis->setTitleText(Q(model->GetTitle()->GetText()));
  axis->setTitleVisible(model->GetTitle()->IsVisible() != FALSE);
}

// The Qt chart of one plot area: the legend, the series of `list` (bars over
// one category axis, pies with one slice a point, points and candles on the
// argument axis), the diagram's axis settings (none: the defaults).
QChart* BuildPlot(CXTPChartContent& content, const std::vector<CXTPChartSeries*>& list, CXTPChartDiagram* diagram) {
  // The chart starts without an owner; the caller must give it to a view or a scene.
  auto* chart = new QChart;
  chart->legend()->setVisible(content.GetLegend()->IsVisible());
  // Text arguments (any qualitative series or any bar series) make a category
  // axis on which every point sits at the category of its argument's text.
  bool qualitative = false, any = false;
  // The whole list is looked at before anything is plotted, because one bar or text series moves
  // the points of all other series onto categories as well. Pies take no part, having no axes.
  for (CXTPChartSeries* series : list) {
    const XTPChartSeriesStyleKind kind = series->GetStyle()->GetKind();
    if (kind == xtpChartStylePie) continue;
    any = true;
    if (kind == xtpChartStyleBar || series->GetArgumentScaleType() == xtpChartScaleQualitative) qualitative = true;
  }
  QStringList categories;
  // Gives the x of a point. On a category axis it is the place of its text in order of first
  // appearance: after "Q1" and "Q2", another series' "Q2" gives 1 again. On a value axis it is the
  // number, or the text read as a number ("2.5" gives 2.5), or else the index `p`. The call may
  // add a category, so `categories` is complete only after the series loop.
  auto xOf = [&](CXTPChartSeriesPoint* point, int p) -> double {
    if (qualitative) {
      const QString argument = Q(point->GetArgument());
      qsizetype at = categories.indexOf(argument);
      if (at < 0) {
        categories << argument;
        at = categories.size() - 1;
      }
      return static_cast<double>(at);
    }
    if (point->IsArgumentNumeric()) return point->GetArgumentValue();
    bool ok = false;
    const double x = Q(point->GetArgument()).toDouble(&ok);
    return ok ? x : p;
  };
  QBarSeries* bars = nullptr;
  std::vector<QAbstractSeries*> plotted;
  std::vector<PlotLabel> labels;
  double bottom = 0, top = 0, left = 0, right = 0;
  bool hasValue = false, hasArgument = false;
  auto value = [&](double v) {
    // NaN and infinite values are left out, since one of them would spoil the range of the whole
    // axis.
    if (!std::isfinite(v)) return;
    bottom = hasValue ? std::min(bottom, v) : v;
    top = hasValue ? std::max(top, v) : v;
    hasValue = true;
  };
  auto argument = [&](double x) {
    left = hasArgument ? std::min(left, x) : x;
    right = hasArgument ? std::max(right, x) : x;
    hasArgument = true;
  };
  for (CXTPChartSeries* series : list) {
    CXTPChartSeriesStyle* style = series->GetStyle();
    const CXTPChartSeriesLabel* label = style->GetLabel();
    CXTPChartSeriesPointCollection* points = series->GetPoints();
    switch (style->GetKind()) {
      case xtpChartStylePie: {
        auto* pie = new QPieSeries;
        pie->setName(Q(series->GetName()));
        for (int p = 0; p < points->GetCount(); ++p) {
          CXTPChartSeriesPoint* point = points->GetAt(p);
          // A pie cannot show a negative share, so the slice is cut to 0 while its label still
          // shows the real value.
          QPieSlice* slice = pie->append(Q(point->GetArgument()), std::max(0.0, point->GetValue()));
          slice->setLabel(Q(label->GetFormat()->FormatValue(point->GetValue(), LegendOf(*point).GetString())));
          slice->setLabelVisible(label->IsVisible() != FALSE);
        }
        chart->addSeries(pie);
        // The legend names a slice by the point's legend text when it has one.
        const QList<QLegendMarker*> markers = chart->legend()->markers(pie);
        for (int p = 0; p < points->GetCount() && p < markers.size(); ++p) {
          const CString legend = points->GetAt(p)->GetLegendText();
          if (!legend.IsEmpty()) markers[p]->setLabel(Q(legend));
        }
        break;
      }
      case xtpChartStyleCandleStick: {
        auto* candles = new QCandlestickSeries;
        candles->setName(Q(series->GetName()));
        QPen pen = candles->pen();
        // The cast relies on the kind: a style that reports the candlestick kind must derive from
        // CXTPChartHighLowSeriesStyle.
        pen.setWidth(static_cast<const CXTPChartHighLowSeriesStyle*>(style)->GetLineThickness());
        candles->setPen(pen);
        for (int p = 0; p < points->GetCount(); ++p) {
          CXTPChartSeriesPoint* point = points->GetAt(p);
          const double x = xOf(point, p);
          argument(x);
          // Values 0 and 1 are the low and the high, so the range covers the open and close lying
          // between them.
          value(point->GetValue(0));
          value(point->GetValue(1));
          // Qt places a candle at the position of its set on a category
          // axis: categories before it without a candle of this series get
          // an empty set.
          while (qualitative && candles->count() < static_cast<int>(x)) {
            // If the first candle belongs to category 2, two empty sets come first and the real
            // one becomes the third. NaN is used because 0 would stand for a price.
            const double none = std::numeric_limits<double>::quiet_NaN();
            candles->append(new QCandlestickSet(none, none, none, none, candles->count()));
          }
          // Qt expects open, high, low, close; the point stores low, high, open, close, hence the
          // order 2, 1, 0, 3.
          candles->append(
              new QCandlestickSet(point->GetValue(2), point->GetValue(1), point->GetValue(0), point->GetValue(3), x));
        }
        chart->addSeries(candles);
        plotted.push_back(candles);
        break;
      }
      case xtpChartStylePoint: {
        auto* dots = new QScatterSeries;
        dots->setName(Q(series->GetName()));
        dots->setMarkerSize(7);
        for (int p = 0; p < points->GetCount(); ++p) {
          CXTPChartSeriesPoint* point = points->GetAt(p);
          const double x = xOf(point, p);
          argument(x);
          value(point->GetValue());
          dots->append(x, point->GetValue());
          // Only the label's text and spot are noted here; the item is made after the axes exist,
          // as its position depends on them.
          if (label->IsVisible())
            labels.push_back({dots, x, point->GetValue(),
                              Q(label->GetFormat()->FormatValue(point->GetValue(), LegendOf(*point).GetString()))});
        }
        chart->addSeries(dots);
        plotted.push_back(dots);
        break;
      }
      default: {
        // All bar series share one QBarSeries, each as a set of its own, so that Qt draws them
        // side by side within a category.
        if (!bars) {
          bars = new QBarSeries;
          plotted.push_back(bars);
        }
        auto* set = new QBarSet(Q(series->GetName()));
        // Read before the set is appended, so it is the position the set is about to take.
        const int setIndex = static_cast<int>(bars->count());
        for (int p = 0; p < points->GetCount(); ++p) {
          CXTPChartSeriesPoint* point = points->GetAt(p);
          // The cast loses nothing: a bar series makes the axis qualitative, so xOf returns a
          // whole category index.
          const int at = static_cast<int>(xOf(point, p));
          while (set->count() < at) set->append(0);
          // A set holds one value a category. Categories skipped so far were filled with 0 above,
          // and an argument met again overwrites: "a", "b", "a" with 1, 2, 3 leaves 3 and 2.
          if (set->count() == at)
            set->append(point->GetValue());
          else
            set->replace(at, point->GetValue());
          // Bars grow from 0, so 0 must be within the range even when points or candles share the
          // axis.
          value(0);
          value(point->GetValue());
          if (label->IsVisible())
            labels.push_back({bars, static_cast<double>(at), point->GetValue(),
                              Q(label->GetFormat()->FormatValue(point->GetValue(), LegendOf(*point).GetString())),
                              setIndex});
        }
        bars->append(set);
        break;
      }
    }
  }
  // Added after the loop, when all sets are in. It must still precede attachAxis below, which
  // needs the series to be in the chart.
  if (bars) chart->addSeries(bars);
  // Pies alone, or no series, need no axes; the diagram's axis settings have nothing to apply to
  // then.
  if (!any) return chart;
  QAbstractAxis* x = nullptr;
  if (qualitative) {
    auto* axis = new QBarCategoryAxis;
    axis->append(categories);
    x = axis;
  } else {
    auto* axis = new QValueAxis;
    if (!hasArgument) left = 0, right = 1;
    // Half a unit on each side keeps the outer points off the border and the range from being
    // empty: a single point at 3 gives 2.5 to 3.5.
    axis->setRange(left - 0.5, right + 0.5);
    x = axis;
  }
  chart->addAxis(x, Qt::AlignBottom);
  auto* y = new QValueAxis;
  if (!hasValue) {
    y->setRange(0, 1);
  } else if (bars && plotted.size() == 1) {
    // Bars of 10 and 20 give 0 to 22. With no bar above 0 the top is 1, so the range never
    // collapses.
    y->setRange(std::min(0.0, bottom), top > 0 ? top * 1.1 : 1);  // bars alone stand on 0
  } else {
    // Points from 10 to 30 get a margin of 1 and an axis from 9 to 31. When all values are equal
    // the margin comes from the value: 100 gives 95 to 105, and 0 gives -1 to 1.
    const double margin = top > bottom ? (top - bottom) * 0.05 : std::max(1.0, std::fabs(top) * 0.05);
    y->setRange(bottom - margin, top + margin);
  }
  chart->addAxis(y, Qt::AlignLeft);
  // Axes can be attached only after both they and the series are in the chart, which is why this
  // follows the two addAxis calls.
  for (QAbstractSeries* series : plotted) {
    series->attachAxis(x);
    series->attachAxis(y);
  }
  if (diagram) {
    ApplyAxis(x, diagram->GetAxisX());
    ApplyAxis(y, diagram->GetAxisY());
  }
  if (labels.empty()) return chart;
  // Point labels in the label's own format, above their points, placed again
  // whenever the plot area moves.
  auto items = std::make_shared<std::vector<std::pair<QGraphicsSimpleTextItem*, PlotLabel>>>();
  for (const PlotLabel& l : labels) {
    auto* item = new QGraphicsSimpleTextItem(l.text, chart);
    item->setZValue(10);
    items->emplace_back(item, l);
  }
  auto place = [chart, bars, items] {
    for (auto& [item, l] : *items) {
      double at = l.x;
      if (l.set >= 0 && bars) {
        const int sets = std::max(1, static_cast<int>(bars->count()));
        const double width = bars->barWidth();
        // Finds the middle of one bar in a group centred on its category. With a bar width of 0.5
        // and 2 sets, category 1 has its bars at 0.875 and 1.125.
        at = l.x - width / 2 + width / sets * (l.set + 0.5);
      }
      // A negative bar hangs down from 0, so its label goes above the zero line and not at the
      // bar's lower end.
      const QPointF spot = chart->mapToPosition(QPointF(at, l.set >= 0 ? std::max(0.0, l.y) : l.y), l.series);
      const QRectF box = item->boundingRect();
      item->setPos(spot.x() - box.width() / 2, spot.y() - box.height() - 2);
    }
  };
  // The chart is also the context of the connection, so the lambda cannot run after the chart it
  // captured is gone.
  QObject::connect(chart, &QChart::plotAreaChanged, chart, place);
  place();
  return chart;
}

// One Qt chart a panel: without diagrams one for all series, else one a
// diagram with its series (a series without a diagram goes to the first). The
// first panel carries the titles docked at the top centre, one a line, in the
// font and colour of the first of them.
std::vector<QChart*> BuildCharts(CXTPChartContent& content) {
  CXTPChartDiagramCollection* diagrams = content.GetDiagrams();
  // At least one panel even without diagrams, so that charts[0] below exists.
  const int panels = std::max(1, diagrams->GetCount());
  std::vector<std::vector<CXTPChartSeries*>> lists(static_cast<size_t>(panels));
  for (int s = 0; s < content.GetSeries()->GetCount(); ++s) {
    CXTPChartSeries* series = content.GetSeries()->GetAt(s);
    // A series without a diagram yields -1, which is raised to 0, the first panel.
    const int at = std::max(0, diagrams->IndexOf(series->GetDiagram()));
    lists[static_cast<size_t>(at)].push_back(series);
  }
  std::vector<QChart*> charts;
  // Without diagrams GetAt(0) is null, and BuildPlot then keeps the default axes.
  for (int i = 0; i < panels; ++i)
    charts.push_back(BuildPlot(content, lists[static_cast<size_t>(i)], diagrams->GetAt(i)));
  QStringList titles;
  CXTPChartTitle* first = nullptr;
  for (int i = 0; i < content.GetTitles()->GetCount(); ++i) {
    CXTPChartTitle* title = content.GetTitles()->GetAt(i);
    if (!IsTopCentreTitle(title)) continue;
    if (!first) first = title;
    titles << Q(title->GetText());
  }
  charts[0]->setTitle(titles.join(u'\n'));
  // A chart has one title font and one brush, so lines from further titles cannot keep looks of
  // their own.
  if (first) {
    charts[0]->setTitleFont(TitleFont(first, charts[0]->titleFont()));
    if (first->GetTextColor() != CLR_DEFAULT) charts[0]->setTitleBrush(ColorOf(first->GetTextColor()));
  }
  return charts;
}
}  // namespace

// The content can be filled before the window exists: ScheduleRedraw does nothing without a view,
// and OnCreate draws the content as it is then.
CXTPChartControl::CXTPChartControl() : m_pView(new ChartViewImpl) { m_content.m_pControl = this; }

CXTPChartControl::~CXTPChartControl() {
  // Disconnected first, so that no change of the model reaches a control being torn down. The
  // window goes next because OnDestroy still uses `m_pView`, which is deleted last.
  m_content.m_pControl = nullptr;
  CXTPChartControl::DestroyWindow();
  delete m_pView;
}

BOOL CXTPChartControl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // A QApplication must exist before the first widget is made.
  platform::ui::EnsureApplication();
  if (m_hWnd) return FALSE;
  return CWnd::CreateEx(0, AfxRegisterWndClass(0), u"", style | WS_CHILD, rect, parent, id);
}

BOOL CXTPChartControl::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  return CWnd::DestroyWindow();
}

// Returning -1 makes the creation of the window fail.
int CXTPChartControl::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  QWidget* host = platform::ui::WidgetOf(m_hWnd);
  if (!host) return -1;
  // The frame: titles docked at the top, the left panels' side, the panels,
  // the right side, titles docked at the bottom.
  auto* frame = new QWidget(host);
  auto* outer = new QVBoxLayout(frame);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* middle = new QHBoxLayout;
  middle->setSpacing(0);
  // Taken by reference to pointer, so the loop fills the array itself. All four sides exist even
  // when empty, and RedrawControl adds titles without a test.
  for (QBoxLayout*& side : m_pView->sides) {
    side = new QVBoxLayout;
    side->setSpacing(0);
  }
  m_pView->panels = new QBoxLayout(QBoxLayout::TopToBottom);
  m_pView->panels->setSpacing(0);
  middle->addLayout(m_pView->sides[xtpChartDockLeft]);
  // The stretch of 1 gives the panels the space the side titles do not need.
  middle->addLayout(m_pView->panels, 1);
  middle->addLayout(m_pView->sides[xtpChartDockRight]);
  outer->addLayout(m_pView->sides[xtpChartDockTop]);
  outer->addLayout(middle, 1);
  outer->addLayout(m_pView->sides[xtpChartDockBottom]);
  auto* view = new QChartView(frame);
  view->setRenderHint(QPainter::Antialiasing);
  m_pView->panels->addWidget(view, 1);
  frame->setGeometry(host->rect());
  frame->show();
  m_pView->frame = frame;
  m_pView->view = view;
  m_pView->shown = ~0u;
  RedrawControl();
  return 0;
}

void CXTPChartControl::OnDestroy() {
  // Deleting the frame also deletes its views, labels and layouts; the pointers to the widgets
  // turn null and the two vectors only have null entries to drop.
  if (m_pView->frame) delete m_pView->frame.data();
  m_pView->more.clear();
  m_pView->labels.clear();
  CWnd::OnDestroy();
}

void CXTPChartControl::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // A size message can arrive before OnCreate has made the frame, hence the test.
  if (m_pView->frame) m_pView->frame->setGeometry(0, 0, cx, cy);
}

void CXTPChartControl::ScheduleRedraw() {
  if (!m_pView->view || m_pView->pending) return;
  m_pView->pending = true;
  QPointer<QChartView> guard = m_pView->view;
  ChartViewImpl* impl = m_pView;
  // The view is the timer's context: if it is destroyed before the event loop comes round, Qt
  // drops the callback, and neither `this` nor `impl` is touched.
  QTimer::singleShot(0, guard, [this, impl] {
    // Cleared before the redraw, so that a change made from then on can schedule a new one.
    impl->pending = false;
    // A direct RedrawControl may have shown this revision already; a second build would be wasted.
    if (impl->shown != m_content.GetRevision()) RedrawControl();
  });
}

void CXTPChartControl::RedrawControl() {
  ChartViewImpl* impl = m_pView;
  QChartView* first = impl->view;
  if (!first || !impl->frame) return;
  // Builds everything anew from the model, so nothing on the old charts needs updating.
  std::vector<QChart*> charts = BuildCharts(m_content);
  // One view a chart: the first stays, further ones come and go.
  while (impl->more.size() + 1 > charts.size()) {
    // Deleting a view also takes it out of the layout and deletes its chart.
    delete impl->more.back().data();
    impl->more.pop_back();
  }
  while (impl->more.size() + 1 < charts.size()) {
    auto* view = new QChartView(impl->frame);
    view->setRenderHint(QPainter::Antialiasing);
    impl->panels->addWidget(view, 1);
    view->show();
    impl->more.emplace_back(view);
  }
  impl->panels->setDirection(m_content.GetPanelDirection() == xtpChartPanelHorizontal ? QBoxLayout::LeftToRight
                                                                                      : QBoxLayout::TopToBottom);
  for (size_t i = 0; i < charts.size(); ++i) {
    QChartView* view = i == 0 ? first : impl->more[i - 1].data();
    QChart* old = view->chart();
    // setChart hands the previous chart back to the caller, so it is deleted here, after the view
    // has let go of it. On the first pass this is the empty chart the view was made with.
    view->setChart(charts[i]);
    delete old;
  }
  // The titles that are not the first panel's: one label each on its side.
  for (QPointer<QLabel>& label : impl->labels) delete label.data();
  impl->labels.clear();
  for (int i = 0; i < m_content.GetTitles()->GetCount(); ++i) {
    CXTPChartTitle* title = m_content.GetTitles()->GetAt(i);
    if (IsTopCentreTitle(title)) continue;
    auto* label = new QLabel(Q(title->GetText()), impl->frame);
    label->setFont(TitleFont(title, label->font()));
    if (title->GetTextColor() != CLR_DEFAULT) {
      QPalette palette = label->palette();
      palette.setColor(QPalette::WindowText, ColorOf(title->GetTextColor()));
      label->setPalette(palette);
    }
    const bool across = title->GetDocking() == xtpChartDockTop || title->GetDocking() == xtpChartDockBottom;
    // Near, centre and far read along the side the title is docked to: "far" means right at the
    // top or bottom edge, but bottom at the left or right edge.
    const Qt::Alignment along[3] = {across ? Qt::AlignLeft : Qt::AlignTop, across ? Qt::AlignHCenter : Qt::AlignVCenter,
                                    across ? Qt::AlignRight : Qt::AlignBottom};
    label->setAlignment(along[title->GetAlignment()] | (across ? Qt::AlignVCenter : Qt::AlignHCenter));
    // A side label must fill the height of its side, or the vertical alignment would have no room
    // to show; the stretch below serves the same end.
    if (!across) label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    label->setContentsMargins(4, 2, 4, 2);
    impl->sides[title->GetDocking()]->addWidget(label, across ? 0 : 1);
    label->show();
    impl->labels.emplace_back(label);
  }
  // Lays the widgets out at once, so a direct call does not have to wait for the event loop.
  if (QLayout* layout = impl->frame->layout()) layout->activate();
  // Noted last, once everything is shown, for the comparison in ScheduleRedraw.
  impl->shown = m_content.GetRevision();
}

// Prints from the model alone, so it works without a window and leaves the window's charts
// untouched. Nothing is drawn without an active painter or for an empty or reversed rectangle.
void CXTPChartControl::PrintToDC(HDC dc, const RECT& rect) {
  QPainter* painter = platform::ui::PainterOf(dc);
  const QSizeF logical(rect.right - rect.left, rect.bottom - rect.top);
  if (!painter || !painter->isActive() || logical.width() <= 0 || logical.height() <= 0) return;
  POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
  ::LPtoDP(dc, corners, 2);
  // The mapping mode may turn an axis around, which would give a negative width or height;
  // normalizing puts the corners in order.
  const QRectF target = QRectF(QPointF(corners[0].x, corners[0].y), QPointF(corners[1].x, corners[1].y)).normalized();
  if (target.isEmpty()) return;
  platform::ui::EnsureApplication();
  // Charts of their own, so that the window's charts keep their sizes; the
  // scene owns them. The panels share the rectangle in their direction.
  QGraphicsScene scene;
  const std::vector<QChart*> charts = BuildCharts(m_content);
  const bool across = m_content.GetPanelDirection() == xtpChartPanelHorizontal;
  const double n = static_cast<double>(charts.size());
  for (size_t i = 0; i < charts.size(); ++i) {
    scene.addItem(charts[i]);
    const double at = static_cast<double>(i);
    // Three panels side by side in a width of 900 get 300 each, starting at 0, 300 and 600.
    charts[i]->setGeometry(across ? QRectF(logical.width() * at / n, 0, logical.width() / n, logical.height())
                                  : QRectF(0, logical.height() * at / n, logical.width(), logical.height() / n));
  }
  scene.setSceneRect(QRectF(QPointF(0, 0), logical));
  // Saved and restored because the painter belongs to the device context, and later drawing must
  // not inherit these settings.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  // The charts are laid out in logical units and stretched to the device rectangle, filling it
  // even when the two scales differ.
  scene.render(painter, target, scene.sceneRect(), Qt::IgnoreAspectRatio);
  painter->restore();
}

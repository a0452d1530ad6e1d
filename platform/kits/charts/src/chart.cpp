// The chart model and its window: the model counts its changes, the window
// rebuilds a Qt chart from it at the next pass of the event loop (or at once
// on RedrawControl).
#include "platform/kits/charts/chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QPieSeries>
#include <QPieSlice>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QPointer>
#include <QTimer>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/ui/gdi.h"
#include "platform/ui/gdi_qt.h"
#include "platform/ui/win_qt.h"

namespace {
QString Q(const CString& s) {
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(s.GetString()), s.GetLength());
}
CString C(const QString& s) { return CString(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<int>(s.size())); }
}  // namespace

// ---- model ----------------------------------------------------------------------------------
void CXTPChartElement::Changed() {
  if (m_pContent) m_pContent->OnChanged();
}

void CXTPChartNumberFormat::SetCategory(int category) {
  m_nCategory = category;
  Changed();
}

void CXTPChartNumberFormat::SetDecimalPlaces(int places) {
  m_nDecimalPlaces = std::clamp(places, 0, 15);
  Changed();
}

void CXTPChartNumberFormat::SetPattern(LPCTSTR pattern) {
  m_strPattern = pattern && *pattern ? pattern : u"{V}";
  Changed();
}

CString CXTPChartNumberFormat::FormatValue(double value) const {
  QString number;
  if (!std::isfinite(value)) {
    number = std::isnan(value) ? QStringLiteral("NaN") : value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
  } else if (m_nCategory == xtpChartNumber || m_nCategory == xtpChartNumberGrouped) {
    number = QString::number(value, 'f', m_nDecimalPlaces);
    if (number.startsWith(u'-') && number.count(u'0') + 1 + (m_nDecimalPlaces ? 1 : 0) == number.size())
      number.remove(0, 1);  // "-0" and "-0.00": a value that rounds to nothing has no sign
    if (m_nCategory == xtpChartNumberGrouped) {
      const qsizetype point = number.indexOf(u'.');
      qsizetype end = point < 0 ? number.size() : point;
      const qsizetype begin = number.startsWith(u'-') ? 1 : 0;
      for (qsizetype at = end - 3; at > begin; at -= 3) number.insert(at, u',');
    }
  } else {
    number = QString::number(value, 'g', 15);
  }
  QString text = Q(m_strPattern);
  text.replace(QStringLiteral("{V}"), number);
  return C(text);
}

void CXTPChartSeriesLabel::SetVisible(BOOL visible) {
  m_bVisible = visible;
  Changed();
}

void CXTPChartSeriesLabel::Attach(CXTPChartContent* content) {
  CXTPChartElement::Attach(content);
  AttachTo(m_format, content);
}

void CXTPChartSeriesStyle::Attach(CXTPChartContent* content) {
  CXTPChartElement::Attach(content);
  AttachTo(m_label, content);
}

CXTPChartSeriesPoint::CXTPChartSeriesPoint(double argument, double value, double value2)
    : m_strArgument(C(QString::number(argument, 'g', 15))),
      m_dArgument(argument),
      m_bNumericArgument(TRUE),
      m_dValue(value),
      m_dValue2(value2) {}

void CXTPChartSeriesPoint::SetLegendText(LPCTSTR text) {
  m_strLegendText = text ? text : u"";
  Changed();
}

void CXTPChartSeriesPoint::SetValue(double value) {
  m_dValue = value;
  Changed();
}

CXTPChartSeriesPoint* CXTPChartSeriesPointCollection::Add(CXTPChartSeriesPoint* point) {
  if (!point) return nullptr;
  m_points.emplace_back(point);
  AttachTo(*point, m_pContent);
  Changed();
  return point;
}

CXTPChartSeriesPoint* CXTPChartSeriesPointCollection::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? m_points[static_cast<size_t>(index)].get() : nullptr;
}

void CXTPChartSeriesPointCollection::RemoveAll() {
  m_points.clear();
  Changed();
}

void CXTPChartSeriesPointCollection::Attach(CXTPChartContent* content) {
  CXTPChartElement::Attach(content);
  for (auto& p : m_points) AttachTo(*p, content);
}

CXTPChartSeries::CXTPChartSeries() : m_style(new CXTPChartBarSeriesStyle) {}

void CXTPChartSeries::SetName(LPCTSTR name) {
  m_strName = name ? name : u"";
  Changed();
}

void CXTPChartSeries::SetStyle(CXTPChartSeriesStyle* style) {
  if (!style || style == m_style.get()) return;
  m_style.reset(style);
  AttachTo(*m_style, m_pContent);
  Changed();
}

void CXTPChartSeries::Attach(CXTPChartContent* content) {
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

void CXTPChartTitleCollection::Attach(CXTPChartContent* content) {
  CXTPChartElement::Attach(content);
  for (auto& t : m_titles) AttachTo(*t, content);
}

void CXTPChartLegend::SetVisible(BOOL visible) {
  m_bVisible = visible;
  Changed();
}

CXTPChartContent::CXTPChartContent() {
  CXTPChartElement::AttachTo(m_titles, this);
  CXTPChartElement::AttachTo(m_legend, this);
  CXTPChartElement::AttachTo(m_series, this);
}

void CXTPChartContent::OnChanged() {
  ++m_revision;
  if (m_pControl) m_pControl->ScheduleRedraw();
}

// ---- window ---------------------------------------------------------------------------------
struct ChartViewImpl {
  QPointer<QChartView> view;
  bool pending = false;
  unsigned shown = ~0u;  // revision of the model last shown
};

namespace {
struct BarLabel {
  int set;
  int category;
  double value;
  QString text;
};

// The Qt chart of a model: the titles one a line, the legend, bar series over
// one category axis of the points' arguments, pie series with one slice a point.
QChart* BuildChart(CXTPChartContent& content) {
  auto* chart = new QChart;
  QStringList titles;
  for (int i = 0; i < content.GetTitles()->GetCount(); ++i) titles << Q(content.GetTitles()->GetAt(i)->GetText());
  chart->setTitle(titles.join(u'\n'));
  chart->legend()->setVisible(content.GetLegend()->IsVisible());
  QBarSeries* bars = nullptr;
  QStringList categories;
  std::vector<BarLabel> labels;
  double top = 0;
  for (int s = 0; s < content.GetSeries()->GetCount(); ++s) {
    CXTPChartSeries* series = content.GetSeries()->GetAt(s);
    CXTPChartSeriesStyle* style = series->GetStyle();
    const CXTPChartSeriesLabel* label = style->GetLabel();
    CXTPChartSeriesPointCollection* points = series->GetPoints();
    if (style->GetKind() == xtpChartStylePie) {
      auto* pie = new QPieSeries;
      pie->setName(Q(series->GetName()));
      for (int p = 0; p < points->GetCount(); ++p) {
        CXTPChartSeriesPoint* point = points->GetAt(p);
        QPieSlice* slice = pie->append(Q(point->GetArgument()), std::max(0.0, point->GetValue()));
        slice->setLabel(Q(label->GetFormat()->FormatValue(point->GetValue())));
        slice->setLabelVisible(label->IsVisible() != FALSE);
      }
      chart->addSeries(pie);
      // The legend names a slice by the point's legend text when it has one.
      const QList<QLegendMarker*> markers = chart->legend()->markers(pie);
      for (int p = 0; p < points->GetCount() && p < markers.size(); ++p) {
        const CString legend = points->GetAt(p)->GetLegendText();
        if (!legend.IsEmpty()) markers[p]->setLabel(Q(legend));
      }
      continue;
    }
    if (!bars) bars = new QBarSeries;
    auto* set = new QBarSet(Q(series->GetName()));
    for (int p = 0; p < points->GetCount(); ++p) {
      CXTPChartSeriesPoint* point = points->GetAt(p);
      const QString argument = Q(point->GetArgument());
      qsizetype at = categories.indexOf(argument);
      if (at < 0) {
        categories << argument;
        at = categories.size() - 1;
      }
      while (set->count() < at) set->append(0);
      if (set->count() == at) set->append(point->GetValue());
      else set->replace(at, point->GetValue());
      top = std::max(top, point->GetValue());
    }
    const int setIndex = static_cast<int>(bars->count());
    bars->append(set);
    if (label->IsVisible())
      for (int p = 0; p < points->GetCount(); ++p) {
        CXTPChartSeriesPoint* point = points->GetAt(p);
        labels.push_back({setIndex, static_cast<int>(categories.indexOf(Q(point->GetArgument()))), point->GetValue(),
                          Q(label->GetFormat()->FormatValue(point->GetValue()))});
      }
  }
  if (bars) {
    chart->addSeries(bars);
    auto* x = new QBarCategoryAxis;
    x->append(categories);
    chart->addAxis(x, Qt::AlignBottom);
    bars->attachAxis(x);
    auto* y = new QValueAxis;
    y->setRange(0, top > 0 ? top * 1.1 : 1);
    chart->addAxis(y, Qt::AlignLeft);
    bars->attachAxis(y);
    // Point labels in the label's own format, above each bar, placed again whenever the plot area moves.
    auto items = std::make_shared<std::vector<std::pair<QGraphicsSimpleTextItem*, BarLabel>>>();
    for (const BarLabel& l : labels) {
      auto* item = new QGraphicsSimpleTextItem(l.text, chart);
      item->setZValue(10);
      items->emplace_back(item, l);
    }
    auto place = [chart, bars, items] {
      const int sets = std::max(1, static_cast<int>(bars->count()));
      const double width = bars->barWidth();
      for (auto& [item, l] : *items) {
        const double x = l.category - width / 2 + width / sets * (l.set + 0.5);
        const QPointF at = chart->mapToPosition(QPointF(x, std::max(0.0, l.value)), bars);
        const QRectF box = item->boundingRect();
        item->setPos(at.x() - box.width() / 2, at.y() - box.height() - 2);
      }
    };
    QObject::connect(chart, &QChart::plotAreaChanged, chart, place);
    place();
  }
  return chart;
}
}  // namespace

CXTPChartControl::CXTPChartControl() : m_pView(new ChartViewImpl) { m_content.m_pControl = this; }

CXTPChartControl::~CXTPChartControl() {
  m_content.m_pControl = nullptr;
  CXTPChartControl::DestroyWindow();
  delete m_pView;
}

BOOL CXTPChartControl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  platform::ui::EnsureApplication();
  if (m_hWnd) return FALSE;
  return CWnd::CreateEx(0, AfxRegisterWndClass(0), u"", style | WS_CHILD, rect, parent, id);
}

BOOL CXTPChartControl::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  return CWnd::DestroyWindow();
}

int CXTPChartControl::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  QWidget* host = platform::ui::WidgetOf(m_hWnd);
  if (!host) return -1;
  auto* view = new QChartView(host);
  view->setRenderHint(QPainter::Antialiasing);
  view->setGeometry(host->rect());
  view->show();
  m_pView->view = view;
  m_pView->shown = ~0u;
  RedrawControl();
  return 0;
}

void CXTPChartControl::OnDestroy() {
  if (m_pView->view) delete m_pView->view.data();
  CWnd::OnDestroy();
}

void CXTPChartControl::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  if (m_pView->view) m_pView->view->setGeometry(0, 0, cx, cy);
}

void CXTPChartControl::ScheduleRedraw() {
  if (!m_pView->view || m_pView->pending) return;
  m_pView->pending = true;
  QPointer<QChartView> guard = m_pView->view;
  ChartViewImpl* impl = m_pView;
  QTimer::singleShot(0, guard, [this, impl] {
    impl->pending = false;
    if (impl->shown != m_content.GetRevision()) RedrawControl();
  });
}

void CXTPChartControl::RedrawControl() {
  QChartView* view = m_pView->view;
  if (!view) return;
  QChart* old = view->chart();
  view->setChart(BuildChart(m_content));
  delete old;
  m_pView->shown = m_content.GetRevision();
}

void CXTPChartControl::PrintToDC(HDC dc, const RECT& rect) {
  QPainter* painter = platform::ui::PainterOf(dc);
  const QSizeF logical(rect.right - rect.left, rect.bottom - rect.top);
  if (!painter || !painter->isActive() || logical.width() <= 0 || logical.height() <= 0) return;
  POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
  ::LPtoDP(dc, corners, 2);
  const QRectF target = QRectF(QPointF(corners[0].x, corners[0].y), QPointF(corners[1].x, corners[1].y)).normalized();
  if (target.isEmpty()) return;
  platform::ui::EnsureApplication();
  // A chart of its own, so that the window's chart keeps its size; the scene owns it.
  QGraphicsScene scene;
  QChart* chart = BuildChart(m_content);
  scene.addItem(chart);
  chart->setGeometry(QRectF(QPointF(0, 0), logical));
  scene.setSceneRect(QRectF(QPointF(0, 0), logical));
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  scene.render(painter, target, scene.sceneRect(), Qt::IgnoreAspectRatio);
  painter->restore();
}

#pragma once
// The chart control: a model of titles, a legend, two-dimensional diagrams and
// series of points (bar, pie, point or candle-stick style, with point labels in
// a number format), shown by a child window of the window layer. No Qt here;
// the window draws through Qt Charts.
#include <memory>
#include <vector>

#include "platform/base/api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/ui/gdi.h"
#include "platform/ui/wnd.h"

class CXTPChartContent;
class CXTPChartControl;
class CXTPChartDiagram;

// Number-format categories of point labels: general (shortest form of the
// value), number (fixed decimals), grouped number (fixed decimals with a
// thousands separator every three digits).
enum XTPChartNumberFormatCategory { xtpChartGeneral = 0, xtpChartNumber = 1, xtpChartNumberGrouped = 2 };

// Everything of the model that tells the content of its changes.
class PLATFORM_API CXTPChartElement {
 public:
  virtual ~CXTPChartElement() = default;
  CXTPChartContent* GetContent() const { return m_pContent; }

 protected:
  friend class CXTPChartContent;
  friend class CXTPChartSeries;
  friend class CXTPChartSeriesCollection;
  friend class CXTPChartTitleCollection;
  friend class CXTPChartSeriesPointCollection;
  friend class CXTPChartDiagramCollection;
  friend class CXTPChartAxis;
  friend class CXTPChartDiagram;
  void Changed();
  static void AttachTo(CXTPChartElement& element, CXTPChartContent* content) { element.Attach(content); }
  virtual void Attach(CXTPChartContent* content) { m_pContent = content; }
  CXTPChartContent* m_pContent = nullptr;
};

class PLATFORM_API CXTPChartNumberFormat : public CXTPChartElement {
 public:
  void SetCategory(int category);
  int GetCategory() const { return m_nCategory; }
  void SetDecimalPlaces(int places);  // 0 to 15; out of range is clamped
  int GetDecimalPlaces() const { return m_nDecimalPlaces; }
  // "{V}" in the pattern stands for the formatted value, "{L}" for the
  // point's legend text (see FormatPointLabel); an empty pattern is "{V}".
  void SetPattern(LPCTSTR pattern);
  CString GetPattern() const { return m_strPattern; }
  CString FormatValue(double value) const;
  // The label of a point: the value as FormatValue, and "{L}" replaced by
  // `legend` (null: nothing). FormatValue leaves "{L}" as it is.
  CString FormatValue(double value, LPCTSTR legend) const;

 private:
  int m_nCategory = xtpChartGeneral;
  int m_nDecimalPlaces = 2;
  CString m_strPattern = u"{V}";
};

class PLATFORM_API CXTPChartSeriesLabel : public CXTPChartElement {
 public:
  CXTPChartNumberFormat* GetFormat() { return &m_format; }
  const CXTPChartNumberFormat* GetFormat() const { return &m_format; }
  void SetVisible(BOOL visible);
  BOOL IsVisible() const { return m_bVisible; }

 protected:
  void Attach(CXTPChartContent* content) override;

 private:
  CXTPChartNumberFormat m_format;
  BOOL m_bVisible = TRUE;
};

enum XTPChartSeriesStyleKind {
  xtpChartStyleBar = 0,
  xtpChartStylePie = 1,
  xtpChartStylePoint = 2,
  xtpChartStyleCandleStick = 3
};

// How a series reads the arguments of its points: as texts, one category
// each (qualitative), or as numbers on a value scale (numerical).
enum XTPChartScaleType { xtpChartScaleQualitative = 0, xtpChartScaleNumerical = 1 };

// Where a title sits: over, under, left of or right of the diagrams.
enum XTPChartDocking { xtpChartDockTop = 0, xtpChartDockBottom = 1, xtpChartDockLeft = 2, xtpChartDockRight = 3 };

// A title's place along its side: the start (left or top), the middle, the end.
enum XTPChartStringAlignment { xtpChartAlignNear = 0, xtpChartAlignCenter = 1, xtpChartAlignFar = 2 };

// How the diagrams of a content share the control: one under the other
// (vertical, the first on top) or side by side (horizontal, the first left).
enum XTPChartPanelDirection { xtpChartPanelVertical = 0, xtpChartPanelHorizontal = 1 };

class PLATFORM_API CXTPChartSeriesStyle : public CXTPChartElement {
 public:
  XTPChartSeriesStyleKind GetKind() const { return m_kind; }
  CXTPChartSeriesLabel* GetLabel() { return &m_label; }
  const CXTPChartSeriesLabel* GetLabel() const { return &m_label; }

 protected:
  explicit CXTPChartSeriesStyle(XTPChartSeriesStyleKind kind) : m_kind(kind) {}
  void Attach(CXTPChartContent* content) override;

 private:
  XTPChartSeriesStyleKind m_kind;
  CXTPChartSeriesLabel m_label;
};

class PLATFORM_API CXTPChartBarSeriesStyle : public CXTPChartSeriesStyle {
 public:
  CXTPChartBarSeriesStyle() : CXTPChartSeriesStyle(xtpChartStyleBar) {}
};

class PLATFORM_API CXTPChartPieSeriesStyle : public CXTPChartSeriesStyle {
 public:
  CXTPChartPieSeriesStyle() : CXTPChartSeriesStyle(xtpChartStylePie) {}
};

// Single points (value over argument); the labels show each point's value.
class PLATFORM_API CXTPChartPointSeriesStyle : public CXTPChartSeriesStyle {
 public:
  CXTPChartPointSeriesStyle() : CXTPChartSeriesStyle(xtpChartStylePoint) {}
};

// Points of four values (low, high, open, close) drawn with the given line
// thickness in pixels (1 to 20; out of range is clamped).
class PLATFORM_API CXTPChartHighLowSeriesStyle : public CXTPChartSeriesStyle {
 public:
  void SetLineThickness(int thickness);
  int GetLineThickness() const { return m_nLineThickness; }

 protected:
  explicit CXTPChartHighLowSeriesStyle(XTPChartSeriesStyleKind kind) : CXTPChartSeriesStyle(kind) {}

 private:
  int m_nLineThickness = 1;
};

// Candles: a body from open to close, a wick from low to high; a candle whose
// close is not below its open is a rising one. Point labels are not drawn.
class PLATFORM_API CXTPChartCandleStickSeriesStyle : public CXTPChartHighLowSeriesStyle {
 public:
  CXTPChartCandleStickSeriesStyle() : CXTPChartHighLowSeriesStyle(xtpChartStyleCandleStick) {}
};

// A point: its argument (a text, or a number shown in its shortest form), its
// values and the text the legend shows for it (a pie slice's legend entry;
// empty: the slice's label). A bar, pie or point series draws value 0; a second
// value rides along (not drawn). A high-low point holds low, high, open and
// close as values 0 to 3.
class PLATFORM_API CXTPChartSeriesPoint : public CXTPChartElement {
 public:
  CXTPChartSeriesPoint(LPCTSTR argument, double value) : m_strArgument(argument ? argument : u""), m_dValues{value} {}
  CXTPChartSeriesPoint(LPCTSTR argument, double value, double value2)
      : m_strArgument(argument ? argument : u""), m_dValues{value, value2} {}
  CXTPChartSeriesPoint(LPCTSTR argument, double low, double high, double open, double close)
      : m_strArgument(argument ? argument : u""), m_dValues{low, high, open, close} {}
  CXTPChartSeriesPoint(double argument, double value) : CXTPChartSeriesPoint(argument, value, 0.0) {}
  CXTPChartSeriesPoint(double argument, double value, double value2);
  CString GetArgument() const { return m_strArgument; }
  // The numeric argument; 0 for a point made with a text argument.
  double GetArgumentValue() const { return m_dArgument; }
  BOOL IsArgumentNumeric() const { return m_bNumericArgument; }
  double GetValue() const { return m_dValues[0]; }
  // Values 0 to 3 as made (0 when not given); others answer 0.
  double GetValue(int index) const { return index >= 0 && index < 4 ? m_dValues[index] : 0.0; }
  void SetValue(double value);
  void SetLegendText(LPCTSTR text);
  CString GetLegendText() const { return m_strLegendText; }

 private:
  CString m_strArgument;
  double m_dArgument = 0;
  BOOL m_bNumericArgument = FALSE;
  double m_dValues[4] = {};
  CString m_strLegendText;
};

class PLATFORM_API CXTPChartSeriesPointCollection : public CXTPChartElement {
 public:
  // Takes the point; null is refused (answers null).
  CXTPChartSeriesPoint* Add(CXTPChartSeriesPoint* point);
  int GetCount() const { return static_cast<int>(m_points.size()); }
  CXTPChartSeriesPoint* GetAt(int index) const;  // null out of range
  void RemoveAll();

 protected:
  void Attach(CXTPChartContent* content) override;

 private:
  std::vector<std::unique_ptr<CXTPChartSeriesPoint>> m_points;
};

class PLATFORM_API CXTPChartSeries : public CXTPChartElement {
 public:
  CXTPChartSeries();
  void SetName(LPCTSTR name);
  CString GetName() const { return m_strName; }
  // Takes the style (bar when none was set); null keeps the current one.
  void SetStyle(CXTPChartSeriesStyle* style);
  CXTPChartSeriesStyle* GetStyle() const { return m_style.get(); }
  CXTPChartSeriesPointCollection* GetPoints() { return &m_points; }
  // Qualitative (the default) or numerical arguments.
  void SetArgumentScaleType(XTPChartScaleType type);
  XTPChartScaleType GetArgumentScaleType() const { return m_scaleType; }
  // Puts the series on a diagram of its content (null: the first one). A
  // diagram that is not in the content's diagrams is refused (FALSE), as is
  // any diagram while the series is in no content. The series forgets the
  // diagram when the content's diagrams are removed.
  BOOL SetDiagram(CXTPChartDiagram* diagram);
  CXTPChartDiagram* GetDiagram() const { return m_pDiagram; }

 protected:
  friend class CXTPChartDiagramCollection;
  void Attach(CXTPChartContent* content) override;

 private:
  CString m_strName;
  std::unique_ptr<CXTPChartSeriesStyle> m_style;
  CXTPChartSeriesPointCollection m_points;
  XTPChartScaleType m_scaleType = xtpChartScaleQualitative;
  CXTPChartDiagram* m_pDiagram = nullptr;
};

class PLATFORM_API CXTPChartSeriesCollection : public CXTPChartElement {
 public:
  CXTPChartSeries* Add(CXTPChartSeries* series);  // takes it; null answers null
  int GetCount() const { return static_cast<int>(m_series.size()); }
  CXTPChartSeries* GetAt(int index) const;
  void RemoveAll();

 protected:
  void Attach(CXTPChartContent* content) override;

 private:
  std::vector<std::unique_ptr<CXTPChartSeries>> m_series;
};

// A title: its text, side (top by default), place along the side (centre by
// default), font (empty face: the chart's font) and text colour (CLR_DEFAULT:
// the chart's colour).
class PLATFORM_API CXTPChartTitle : public CXTPChartElement {
 public:
  void SetText(LPCTSTR text);
  CString GetText() const { return m_strText; }
  void SetDocking(XTPChartDocking docking);
  XTPChartDocking GetDocking() const { return m_docking; }
  void SetAlignment(XTPChartStringAlignment alignment);
  XTPChartStringAlignment GetAlignment() const { return m_alignment; }
  // Face and size in points (a size below 1 keeps the chart's size).
  void SetFont(LPCTSTR face, int pointSize);
  CString GetFontFace() const { return m_strFontFace; }
  int GetFontSize() const { return m_nFontSize; }
  void SetTextColor(COLORREF color);
  COLORREF GetTextColor() const { return m_crText; }

 private:
  CString m_strText;
  XTPChartDocking m_docking = xtpChartDockTop;
  XTPChartStringAlignment m_alignment = xtpChartAlignCenter;
  CString m_strFontFace;
  int m_nFontSize = 0;
  COLORREF m_crText = CLR_DEFAULT;
};

class PLATFORM_API CXTPChartTitleCollection : public CXTPChartElement {
 public:
  CXTPChartTitle* Add(CXTPChartTitle* title);  // takes it; null answers null
  int GetCount() const { return static_cast<int>(m_titles.size()); }
  CXTPChartTitle* GetAt(int index) const;
  // Deletes every title; pointers to them are no longer valid.
  void RemoveAll();

 protected:
  void Attach(CXTPChartContent* content) override;

 private:
  std::vector<std::unique_ptr<CXTPChartTitle>> m_titles;
};

class PLATFORM_API CXTPChartLegend : public CXTPChartElement {
 public:
  void SetVisible(BOOL visible);
  BOOL IsVisible() const { return m_bVisible; }

 private:
  BOOL m_bVisible = FALSE;
};

// The labels of an axis (the argument or value texts along it).
class PLATFORM_API CXTPChartAxisLabel : public CXTPChartElement {
 public:
  void SetVisible(BOOL visible);
  BOOL IsVisible() const { return m_bVisible; }

 private:
  BOOL m_bVisible = TRUE;
};

// The title of an axis: hidden and empty unless set.
class PLATFORM_API CXTPChartAxisTitle : public CXTPChartElement {
 public:
  void SetText(LPCTSTR text);
  CString GetText() const { return m_strText; }
  void SetVisible(BOOL visible);
  BOOL IsVisible() const { return m_bVisible; }

 private:
  CString m_strText;
  BOOL m_bVisible = FALSE;
};

class PLATFORM_API CXTPChartAxis : public CXTPChartElement {
 public:
  CXTPChartAxisLabel* GetLabel() { return &m_label; }
  CXTPChartAxisTitle* GetTitle() { return &m_title; }

 protected:
  void Attach(CXTPChartContent* content) override;

 private:
  CXTPChartAxisLabel m_label;
  CXTPChartAxisTitle m_title;
};

// A plot area of the content: the series put on it share its argument axis
// (X) and value axis (Y).
class PLATFORM_API CXTPChartDiagram : public CXTPChartElement {
 public:
  CXTPChartAxis* GetAxisX() { return &m_axisX; }
  CXTPChartAxis* GetAxisY() { return &m_axisY; }

 protected:
  CXTPChartDiagram() = default;
  void Attach(CXTPChartContent* content) override;

 private:
  CXTPChartAxis m_axisX;
  CXTPChartAxis m_axisY;
};

// A diagram of two axes. Rotated: the argument axis runs upwards on the left
// and the values to the right (kept in the model; drawn unrotated).
class PLATFORM_API CXTPChartDiagram2D : public CXTPChartDiagram {
 public:
  CXTPChartDiagram2D() = default;
  void SetRotated(BOOL rotated);
  BOOL IsRotated() const { return m_bRotated; }

 private:
  BOOL m_bRotated = FALSE;
};

class PLATFORM_API CXTPChartDiagramCollection : public CXTPChartElement {
 public:
  CXTPChartDiagram* Add(CXTPChartDiagram* diagram);  // takes it; null answers null
  int GetCount() const { return static_cast<int>(m_diagrams.size()); }
  CXTPChartDiagram* GetAt(int index) const;
  int IndexOf(const CXTPChartDiagram* diagram) const;  // -1 when not here
  // Deletes every diagram; the content's series forget theirs.
  void RemoveAll();

 protected:
  void Attach(CXTPChartContent* content) override;

 private:
  std::vector<std::unique_ptr<CXTPChartDiagram>> m_diagrams;
};

class PLATFORM_API CXTPChartContent {
 public:
  CXTPChartContent();
  CXTPChartContent(const CXTPChartContent&) = delete;
  CXTPChartContent& operator=(const CXTPChartContent&) = delete;
  CXTPChartTitleCollection* GetTitles() { return &m_titles; }
  CXTPChartLegend* GetLegend() { return &m_legend; }
  CXTPChartSeriesCollection* GetSeries() { return &m_series; }
  // Without diagrams all series share one plot area; with diagrams each series
  // is drawn on its own one (the first when it has none).
  CXTPChartDiagramCollection* GetDiagrams() { return &m_diagrams; }
  void SetPanelDirection(XTPChartPanelDirection direction);
  XTPChartPanelDirection GetPanelDirection() const { return m_panelDirection; }
  // Counts every change of the model; the control redraws when it moved.
  unsigned GetRevision() const { return m_revision; }

 private:
  friend class CXTPChartElement;
  friend class CXTPChartControl;
  void OnChanged();
  CXTPChartTitleCollection m_titles;
  CXTPChartLegend m_legend;
  CXTPChartSeriesCollection m_series;
  CXTPChartDiagramCollection m_diagrams;
  XTPChartPanelDirection m_panelDirection = xtpChartPanelVertical;
  unsigned m_revision = 0;
  CXTPChartControl* m_pControl = nullptr;
};

struct ChartViewImpl;

class PLATFORM_API CXTPChartControl : public CWnd {
 public:
  CXTPChartControl();
  ~CXTPChartControl() override;
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  BOOL DestroyWindow() override;
  CXTPChartContent* GetContent() { return &m_content; }
  // The window the chart answers to (its parent unless set); the chart does not own it.
  void SetOwner(CWnd* owner) { m_pOwner = owner; }
  CWnd* GetOwner() const { return m_pOwner ? m_pOwner : GetParent(); }
  // Shows the model now (changes are otherwise shown at the next pass of the event loop).
  void RedrawControl();
  // Draws the model into `rect` (logical units of `dc`, through its mapping
  // mode) of a painting DC, such as a printer page: the chart is laid out at
  // the rectangle's logical size and scaled to its device size. Works with or
  // without the control's window; nothing is drawn for a DC without a painter
  // or an empty rectangle.
  void PrintToDC(HDC dc, const RECT& rect);

 protected:
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnDestroy() override;
  void OnSize(UINT type, int cx, int cy) override;

 private:
  friend class CXTPChartContent;
  void ScheduleRedraw();
  CXTPChartContent m_content;
  ChartViewImpl* m_pView;
  CWnd* m_pOwner = nullptr;
};

#pragma once
// The chart control: a model of titles, a legend and series of points (bar or
// pie style, with point labels in a number format), shown by a child window of
// the window layer. No Qt here; the window draws through Qt Charts.
#include <memory>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/api.h"
#include "platform/base/types.h"
#include "platform/ui/wnd.h"

class CXTPChartContent;
class CXTPChartControl;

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
  // "{V}" in the pattern stands for the formatted value; an empty pattern is "{V}".
  void SetPattern(LPCTSTR pattern);
  CString GetPattern() const { return m_strPattern; }
  CString FormatValue(double value) const;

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

enum XTPChartSeriesStyleKind { xtpChartStyleBar = 0, xtpChartStylePie = 1 };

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

// A point: its argument (a text, or a number shown in its shortest form), its
// value and a second value that rides along (not drawn), and the text the
// legend shows for it (a pie slice's legend entry; empty: the slice's label).
class PLATFORM_API CXTPChartSeriesPoint : public CXTPChartElement {
 public:
  CXTPChartSeriesPoint(LPCTSTR argument, double value) : m_strArgument(argument ? argument : u""), m_dValue(value) {}
  CXTPChartSeriesPoint(LPCTSTR argument, double value, double value2)
      : m_strArgument(argument ? argument : u""), m_dValue(value), m_dValue2(value2) {}
  CXTPChartSeriesPoint(double argument, double value, double value2);
  CString GetArgument() const { return m_strArgument; }
  // The numeric argument; 0 for a point made with a text argument.
  double GetArgumentValue() const { return m_dArgument; }
  BOOL IsArgumentNumeric() const { return m_bNumericArgument; }
  double GetValue() const { return m_dValue; }
  // Value 0 is the point's value, 1 its second value; others answer 0.
  double GetValue(int index) const { return index == 0 ? m_dValue : index == 1 ? m_dValue2 : 0.0; }
  void SetValue(double value);
  void SetLegendText(LPCTSTR text);
  CString GetLegendText() const { return m_strLegendText; }

 private:
  CString m_strArgument;
  double m_dArgument = 0;
  BOOL m_bNumericArgument = FALSE;
  double m_dValue;
  double m_dValue2 = 0;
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

 protected:
  void Attach(CXTPChartContent* content) override;

 private:
  CString m_strName;
  std::unique_ptr<CXTPChartSeriesStyle> m_style;
  CXTPChartSeriesPointCollection m_points;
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

class PLATFORM_API CXTPChartTitle : public CXTPChartElement {
 public:
  void SetText(LPCTSTR text);
  CString GetText() const { return m_strText; }

 private:
  CString m_strText;
};

class PLATFORM_API CXTPChartTitleCollection : public CXTPChartElement {
 public:
  CXTPChartTitle* Add(CXTPChartTitle* title);  // takes it; null answers null
  int GetCount() const { return static_cast<int>(m_titles.size()); }
  CXTPChartTitle* GetAt(int index) const;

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

class PLATFORM_API CXTPChartContent {
 public:
  CXTPChartContent();
  CXTPChartContent(const CXTPChartContent&) = delete;
  CXTPChartContent& operator=(const CXTPChartContent&) = delete;
  CXTPChartTitleCollection* GetTitles() { return &m_titles; }
  CXTPChartLegend* GetLegend() { return &m_legend; }
  CXTPChartSeriesCollection* GetSeries() { return &m_series; }
  // Counts every change of the model; the control redraws when it moved.
  unsigned GetRevision() const { return m_revision; }

 private:
  friend class CXTPChartElement;
  friend class CXTPChartControl;
  void OnChanged();
  CXTPChartTitleCollection m_titles;
  CXTPChartLegend m_legend;
  CXTPChartSeriesCollection m_series;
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

#pragma once
// Cells that paint their cell themselves: a progress bar, a small line chart
// of a series of values and a bitmap scaled into the cell. They are cells of
// the family of my_report_items.h (run-time classes of schema 43, created by
// name with the defaults noted below) on the toolkit's text cell.
//
// Drawing goes through the DC of the draw arguments (args->pDC); without draw
// arguments, metrics or a DC nothing is painted and the progress and chart
// cells still give their caption. The progress and chart cells paint in
// OnDrawCaption, over the cell's background and under the caption that the
// control then draws; the picture cell replaces the whole drawing of its cell
// (Draw gives 0) and shows only its bitmap.
//
// Degenerate input draws nothing of the cell's own: a range whose ends are
// equal (the percentages are then 0), a picture without a bitmap or of a zero
// or negative size. A chart without values only whitens its cell. A bar or a
// chart never leaves its cell (a position left outside a changed range gives
// an empty or a full bar).
//
// Ownership: the chart's values and the picture's bitmap and DC stay the
// caller's; the caller keeps them alive while the cell shows them. The
// chart's three pens are the cell's.
#include "brennic_api.h"
#include "my_report_items.h"
#include "platform/ui/dc.h"

// A bar from the cell's left edge, as long as the position's share of the
// range, at the top of the cell; the caption over it.
class BRENNIC_API CMyReportRecordItemProgress : public CXTPReportRecordItemText {
  MY_DECLARE_ITEM(CMyReportRecordItemProgress)
 public:
  void Serialize(CArchive& ar) override;
  // Colour 0xFFC0C0, bar height 1, range 0..100, step 3, position 0.
  explicit CMyReportRecordItemProgress(LPCTSTR caption = u"");
  CMyReportRecordItemProgress(LPCTSTR caption, DWORD color, int barHeight, int minimum, int maximum, int step,
                              int position);

  void OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* args, XTP_REPORTRECORDITEM_METRICS* metrics) override;

  // The position changes to the value held to minimum..maximum; each gives the
  // position before the change.
  int SetProgressPos(int position);
  int OffsetProgressPos(int amount);
  int StepProgressPos();
  int GetProgressPos() const { return m_nPos; }
  // (position - minimum) x 100 / (maximum - minimum) in whole numbers.
  int GetProgressPosPercent() const;
  void GetProgressRange(int& minimum, int& maximum) const {
    minimum = m_nMin;
    maximum = m_nMax;
  }
  // Stored as given (the position is not moved into the new range).
  void SetProgressRange(int minimum, int maximum) {
    m_nMin = minimum;
    m_nMax = maximum;
  }
  COLORREF GetProgressColor() const { return m_clrBar; }
  void SetProgressColor(COLORREF color) { m_clrBar = color; }
  int GetProgressStep() const { return m_nStep; }
  void SetProgressStep(int step) { m_nStep = step; }
  // The bar's height in pixels (the system calls it a width).
  int GetProgressWidth() const { return m_nBarHeight; }
  void SetProgressWidth(int height) { m_nBarHeight = height; }

 protected:
  COLORREF m_clrBar = 0xFFC0C0;
  int m_nBarHeight = 1;
  int m_nMin = 0;
  int m_nMax = 100;
  int m_nStep = 3;
  int m_nPos = 0;
};

// The values as a line on white, two pixels a value from the left edge, on
// the scale minimum..maximum over the cell's height; a segment to a value
// above 1.0 in the rising pen (red), below -1.0 in the falling pen (blue),
// else in the DC's own pen; a dotted middle line. The caption empty.
class BRENNIC_API CMyReportRecordItemChart : public CXTPReportRecordItemText {
  MY_DECLARE_ITEM(CMyReportRecordItemChart)
 public:
  void Serialize(CArchive& ar) override;
  // Colour 0xFFC0C0, width 1, step 3, position 0, a middle line in 0xFFC0C0.
  // Created by name: no values, range -30..30.
  explicit CMyReportRecordItemChart(const double* values = nullptr, int count = 0, double minimum = -30,
                                    double maximum = 30);
  // The same with the colour, width, step and position given (the two
  // settings between them are not used) and a middle line in 0xEFEFEF.
  CMyReportRecordItemChart(const double* values, int count, double minimum, double maximum, DWORD color, int width,
                           int unused1, int unused2, int step, int position);

  void OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* args, XTP_REPORTRECORDITEM_METRICS* metrics) override;

  // The series (not copied) and the number of values drawn from it.
  void SetChartItemValues(const double* values, int count) {
    m_pValues = values;
    m_nCount = count;
  }
  void SetChartItemCount(int count) { m_nCount = count; }
  void SetChartRange(int minimum, int maximum);
  // The ends cut toward zero.
  void GetChartRange(int& minimum, int& maximum) const;
  // As the progress cell's: held to the range and cut to a whole number; each
  // gives the position before the change.
  int SetChartPos(int position);
  int OffsetChartPos(int amount);
  int StepChartPos();
  int GetChartPos() const { return m_nPos; }
  // (position - minimum) x 100 / (maximum - minimum), cut toward zero.
  int GetChartPosPercent() const;
  // Colour and width are kept for the caller; the drawing does not use them.
  COLORREF GetChartColor() const { return m_clrChart; }
  void SetChartColor(COLORREF color) { m_clrChart = color; }
  int GetChartStep() const { return m_nStep; }
  void SetChartStep(int step) { m_nStep = step; }
  int GetChartWidth() const { return m_nChartWidth; }
  void SetChartWidth(int width) { m_nChartWidth = width; }

 protected:
  int m_nMiddleLine = 1;  // 1: the dotted middle line is drawn
  CPen m_penRising;
  CPen m_penFalling;
  CPen m_penMiddle;
  COLORREF m_clrChart = 0xFFC0C0;
  int m_nChartWidth = 1;
  double m_dMin;
  double m_dMax;
  int m_nStep = 3;
  int m_nPos = 0;
  const double* m_pValues;
  double m_dScaleRange;
  int m_nCount;
};

// A bitmap scaled to fit the cell with its proportions kept, centred.
class BRENNIC_API CMyReportRecordItemPicture : public CXTPReportRecordItemText {
  MY_DECLARE_ITEM(CMyReportRecordItemPicture)
 public:
  // Created by name: no DC, no bitmap, 0 x 0, no caption.
  explicit CMyReportRecordItemPicture(CDC* screenDC = nullptr, HBITMAP bitmap = nullptr, int width = 0,
                                      int height = 0, LPCTSTR caption = u"");

  // Draws the bitmap and gives 0: the control draws nothing else of the cell.
  int Draw(XTP_REPORTRECORDITEM_DRAWARGS* args) override;

  // The bitmap (not owned) and the size it is drawn from.
  void SetBitmap(HBITMAP bitmap, int width, int height);
  // The same with the screen DC, which is kept for the caller and not drawn on.
  void SetMainScreenDC(CDC* screenDC, HBITMAP bitmap, int width, int height);
  HBITMAP GetBitmap() const { return m_hBitmap; }

 protected:
  CDC* m_pMainScreenDC;
  HBITMAP m_hBitmap;
  int m_nBitmapWidth;
  int m_nBitmapHeight;
};

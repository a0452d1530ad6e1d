// Cells that paint their cell: progress bar, line chart, scaled picture.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "my_report_drawn.h"
#include "row_helpers.h"

namespace {

using report::TruncToInt;

int HoldToInt(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// The value held to minimum..maximum, the lower end first (a reversed range
// gives its maximum).
template <class T>
T HoldToRange(T value, T minimum, T maximum) {
  if (value < minimum) value = minimum;
  if (value > maximum) value = maximum;
  return value;
}

int WidthOf(const RECT& r) { return r.right - r.left; }
int HeightOf(const RECT& r) { return r.bottom - r.top; }

}  // namespace

// ---- progress ------------------------------------------------------------------------
MY_IMPLEMENT_ITEM(CMyReportRecordItemProgress, CXTPReportRecordItemText)

CMyReportRecordItemProgress::CMyReportRecordItemProgress(LPCTSTR caption) : CXTPReportRecordItemText(caption) {}

CMyReportRecordItemProgress::CMyReportRecordItemProgress(LPCTSTR caption, DWORD color, int barHeight, int minimum,
                                                         int maximum, int step, int position)
    : CXTPReportRecordItemText(caption),
      m_clrBar(color),
      m_nBarHeight(barHeight),
      m_nMin(minimum),
      m_nMax(maximum),
      m_nStep(step),
      m_nPos(position) {}

int CMyReportRecordItemProgress::SetProgressPos(int position) {
  const int previous = m_nPos;
  m_nPos = HoldToRange(position, m_nMin, m_nMax);
  return previous;
}

int CMyReportRecordItemProgress::OffsetProgressPos(int amount) {
  return SetProgressPos(HoldToInt(static_cast<int64_t>(m_nPos) + amount));
}

int CMyReportRecordItemProgress::StepProgressPos() { return OffsetProgressPos(m_nStep); }

int CMyReportRecordItemProgress::GetProgressPosPercent() const {
  const int64_t span = static_cast<int64_t>(m_nMax) - m_nMin;
  if (span == 0) return 0;
  return HoldToInt((static_cast<int64_t>(m_nPos) - m_nMin) * 100 / span);
}

void CMyReportRecordItemProgress::OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* args,
                                                XTP_REPORTRECORDITEM_METRICS* metrics) {
  if (!metrics) return;
  const int64_t span = static_cast<int64_t>(m_nMax) - m_nMin;
  if (args && args->pDC && span != 0) {
    const RECT& cell = args->rcItem;
    const int cellWidth = std::max(0, WidthOf(cell));
    // A position outside the range (the range changed after it was set) fills
    // the cell or nothing, never beyond it.
    const int64_t length = static_cast<int64_t>(cellWidth) * (static_cast<int64_t>(m_nPos) - m_nMin) / span;
    const int width = static_cast<int>(std::clamp<int64_t>(length, 0, cellWidth));
    const int height = std::clamp(std::min(m_nBarHeight, HeightOf(cell)), 0, std::max(0, HeightOf(cell)));
    if (width > 0 && height > 0) args->pDC->FillSolidRect(cell.left, cell.top, width, height, m_clrBar);
  }
  CXTPReportRecordItemText::OnDrawCaption(args, metrics);
}

// ---- chart ---------------------------------------------------------------------------
MY_IMPLEMENT_ITEM(CMyReportRecordItemChart, CXTPReportRecordItemText)

CMyReportRecordItemChart::CMyReportRecordItemChart(const double* values, int count, double minimum, double maximum)
    : CXTPReportRecordItemText(u""),
      m_penRising(PS_SOLID, 1, 0x0000FF),
      m_penFalling(PS_SOLID, 1, 0xFF0000),
      m_penMiddle(PS_DOT, 1, 0xFFC0C0),
      m_dMin(minimum),
      m_dMax(maximum),
      m_pValues(values),
      m_dScaleRange(maximum - minimum),
      m_nCount(count) {}

CMyReportRecordItemChart::CMyReportRecordItemChart(const double* values, int count, double minimum, double maximum,
                                                   DWORD color, int width, int, int, int step, int position)
    : CXTPReportRecordItemText(u""),
      m_penRising(PS_SOLID, 1, 0x0000FF),
      m_penFalling(PS_SOLID, 1, 0xFF0000),
      m_penMiddle(PS_DOT, 1, 0xEFEFEF),
      m_clrChart(color),
      m_nChartWidth(width),
      m_dMin(minimum),
      m_dMax(maximum),
      m_nStep(step),
      m_nPos(position),
      m_pValues(values),
      m_dScaleRange(maximum - minimum),
      m_nCount(count) {}

void CMyReportRecordItemChart::SetChartRange(int minimum, int maximum) {
  m_dMin = minimum;
  m_dMax = maximum;
  m_dScaleRange = m_dMax - m_dMin;
}

void CMyReportRecordItemChart::GetChartRange(int& minimum, int& maximum) const {
  minimum = TruncToInt(m_dMin);
  maximum = TruncToInt(m_dMax);
}

int CMyReportRecordItemChart::SetChartPos(int position) {
  const int previous = m_nPos;
  m_nPos = TruncToInt(HoldToRange(static_cast<double>(position), m_dMin, m_dMax));
  return previous;
}

int CMyReportRecordItemChart::OffsetChartPos(int amount) {
  return SetChartPos(HoldToInt(static_cast<int64_t>(m_nPos) + amount));
}

int CMyReportRecordItemChart::StepChartPos() { return OffsetChartPos(m_nStep); }

int CMyReportRecordItemChart::GetChartPosPercent() const {
  const double span = m_dMax - m_dMin;
  if (span == 0 || !std::isfinite(span)) return 0;
  return TruncToInt((m_nPos - m_dMin) * 100.0 / span);
}

void CMyReportRecordItemChart::OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* args,
                                             XTP_REPORTRECORDITEM_METRICS* metrics) {
  if (!metrics) return;
  // A scale of no height (equal ends) has no chart at all.
  CDC* dc = args ? args->pDC : nullptr;
  if (dc && m_dScaleRange != 0 && std::isfinite(m_dScaleRange) && std::isfinite(m_dMin)) {
    const RECT& cell = args->rcItem;
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(&cell);  // values outside the scale stay in the cell
    dc->FillSolidRect(&cell, 0xFFFFFF);
    if (m_pValues && m_nCount > 0) {
      const float scale = static_cast<float>((HeightOf(cell) - 4) / m_dScaleRange);
      if (m_nMiddleLine == 1) {
        const int middle = (cell.top + cell.bottom) / 2;
        CPen* before = dc->SelectObject(&m_penMiddle);
        dc->MoveTo(cell.left, middle);
        dc->LineTo(cell.right, middle);
        dc->SelectObject(before);
      }
      CPen* own = nullptr;        // the DC's pen, once another was selected
      CPen* current = nullptr;    // null: the DC's own pen is in use
      for (int i = 0; i < m_nCount; ++i) {
        const double value = m_pValues[i];
        const int x = HoldToInt(static_cast<int64_t>(cell.left) + 1 + 2 * static_cast<int64_t>(i));
        const int y = TruncToInt(cell.bottom - (value - m_dMin) * scale - 2);
        if (i == 0) {
          dc->MoveTo(x, y);
          continue;
        }
        CPen* wanted = value > 1.0 ? &m_penRising : value < -1.0 ? &m_penFalling : nullptr;
        if (wanted != current) {
          CPen* previous = dc->SelectObject(wanted ? wanted : own);
          if (!own) own = previous;
          current = wanted;
        }
        dc->LineTo(x, y);
        if (x > cell.right) break;  // the rest is outside the cell
      }
      if (current) dc->SelectObject(own);
    }
    dc->RestoreDC(saved);
  }
  CXTPReportRecordItemText::OnDrawCaption(args, metrics);
}

// ---- picture -------------------------------------------------------------------------
MY_IMPLEMENT_ITEM(CMyReportRecordItemPicture, CXTPReportRecordItemText)

CMyReportRecordItemPicture::CMyReportRecordItemPicture(CDC* screenDC, HBITMAP bitmap, int width, int height,
                                                       LPCTSTR caption)
    : CXTPReportRecordItemText(caption),
      m_pMainScreenDC(screenDC),
      m_hBitmap(bitmap),
      m_nBitmapWidth(width),
      m_nBitmapHeight(height) {}

void CMyReportRecordItemPicture::SetBitmap(HBITMAP bitmap, int width, int height) {
  m_hBitmap = bitmap;
  m_nBitmapWidth = width;
  m_nBitmapHeight = height;
}

void CMyReportRecordItemPicture::SetMainScreenDC(CDC* screenDC, HBITMAP bitmap, int width, int height) {
  m_pMainScreenDC = screenDC;
  SetBitmap(bitmap, width, height);
}

int CMyReportRecordItemPicture::Draw(XTP_REPORTRECORDITEM_DRAWARGS* args) {
  CDC* dc = args ? args->pDC : nullptr;
  if (!dc || !m_hBitmap || m_nBitmapWidth <= 0 || m_nBitmapHeight <= 0) return 0;
  const RECT& cell = args->rcItem;
  const int cellWidth = WidthOf(cell), cellHeight = HeightOf(cell);
  if (cellWidth <= 0 || cellHeight <= 0) return 0;
  const double scale = std::min(static_cast<double>(cellWidth) / m_nBitmapWidth,
                                static_cast<double>(cellHeight) / m_nBitmapHeight);
  const int width = static_cast<int>(m_nBitmapWidth * scale);
  const int height = static_cast<int>(m_nBitmapHeight * scale);
  if (width <= 0 || height <= 0) return 0;
  const int x = static_cast<int>(cell.left + (cellWidth - width) * 0.5);
  const int y = static_cast<int>(cell.top + (cellHeight - height) * 0.5);
  CDC memory;
  if (!memory.CreateCompatibleDC(dc)) return 0;
  // A bitmap that is selected into another DC cannot be drawn from.
  if (HGDIOBJ before = memory.SelectObject(static_cast<HGDIOBJ>(m_hBitmap))) {
    dc->StretchBlt(x, y, width, height, &memory, 0, 0, m_nBitmapWidth, m_nBitmapHeight, SRCCOPY);
    memory.SelectObject(before);
  }
  memory.DeleteDC();
  return 0;
}

// The progress cell: "%d%%" and a bar.
#include "progress_item.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/gdi.h"

namespace olvesk {
namespace {

constexpr COLORREF kBarFrame = RGB(160, 160, 160);
constexpr COLORREF kBarBack = RGB(230, 230, 230);
constexpr COLORREF kBarFill = RGB(6, 176, 37);

void Fill(HDC dc, const CRect& r, COLORREF colour) {
  HBRUSH b = ::CreateSolidBrush(colour);
  ::FillRect(dc, &r, b);
  ::DeleteObject(b);
}

}  // namespace

IMPLEMENT_DYNCREATE(CProgressItem, CObject)

CProgressItem::CProgressItem() = default;
CProgressItem::CProgressItem(double fraction) : CBCGPGridPercentItem(fraction) {}

CString CProgressItem::FormatItem() const {
  CString text;
  text.Format(IsInPlaceEditing() ? u"%d" : u"%d%%", static_cast<int>(std::lround(GetPercent() * 100)));
  return text;
}

BOOL CProgressItem::OnEdit(CWnd* grid, const CRect& rect) { return CBCGPGridPercentItem::OnEdit(grid, rect); }

CEdit* CProgressItem::CreateInPlaceEdit(CWnd* grid, const CRect& rect, BOOL& defaultFormat) {
  CEdit* edit = CBCGPGridPercentItem::CreateInPlaceEdit(grid, rect, defaultFormat);
  defaultFormat = FALSE;
  return edit;
}

void CProgressItem::OnDrawValue(CDC* dc, CRect rect) {
  if (!dc || IsInPlaceEditing()) return;
  HDC h = dc->GetSafeHdc();
  rect.DeflateRect(3, 2);
  const CString label = FormatItem();
  SIZE widest{}, text{};
  ::GetTextExtentPoint32(h, u"100%", 4, &widest);
  ::GetTextExtentPoint32(h, label.GetString(), label.GetLength(), &text);
  CRect labelRect = rect;
  ::SetBkMode(h, TRANSPARENT);
  ::DrawText(h, label.GetString(), label.GetLength(), &labelRect,
             DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX | DT_LEFT);
  m_bValueIsTruncated = text.cx > rect.Width();
  CRect bar(rect.left + widest.cx, rect.top, rect.right, rect.bottom);
  if (bar.Width() <= 2 || bar.Height() <= 2) return;
  // The visual manager's progress bar: a frame, its ground and the filled part.
  Fill(h, bar, kBarFrame);
  CRect inner = bar;
  inner.DeflateRect(1, 1);
  Fill(h, inner, kBarBack);
  CRect done = inner;
  done.right = done.left + static_cast<int>(std::lround(inner.Width() * std::clamp(GetPercent(), 0.0, 1.0)));
  if (done.Width() > 0) Fill(h, done, kBarFill);
}

}  // namespace olvesk

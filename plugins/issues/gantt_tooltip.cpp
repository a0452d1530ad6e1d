// The task tip of a Gantt chart.
#include "gantt_tooltip.h"

#include <QDate>
#include <QLocale>
#include <cmath>

#include "platform/ui/bitmap.h"
#include "platform/ui/gdi.h"
#include "platform/ui/icon.h"
#include "platform/ui/shell.h"

namespace olvesk {
namespace {

// A 32 x 32 icon: a diamond and/or a tick on a transparent ground.
HICON MakeIcon(bool diamond, bool tick, COLORREF colour) {
  // The drawing needs a bitmap selected into a memory DC; the previous objects are kept so that
  // they can be put back before anything is deleted.
  HBITMAP bitmap = platform::ui::CreateBitmap32(32, 32, RGB(0, 0, 0), 0);
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, bitmap);
  HBRUSH brush = ::CreateSolidBrush(colour);
  HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(40, 40, 40));
  HGDIOBJ oldBrush = ::SelectObject(dc, brush), oldPen = ::SelectObject(dc, pen);
  if (diamond) {
    const POINT points[] = {{16, 1}, {31, 16}, {16, 31}, {1, 16}};
    ::Polygon(dc, points, 4);
  } else {
    ::Ellipse(dc, 1, 1, 31, 31);
  }
  // The tick is drawn last so that it lies on top of the shape. Its pen is deselected before
  // deletion, since GDI objects must not be deleted while selected.
  if (tick) {
    HPEN white = ::CreatePen(PS_SOLID, 4, RGB(255, 255, 255));
    HGDIOBJ p = ::SelectObject(dc, white);
    ::MoveToEx(dc, 9, 16, nullptr);
    ::LineTo(dc, 14, 22);
    ::LineTo(dc, 23, 10);
    ::SelectObject(dc, p);
    ::DeleteObject(white);
  }
  ::SelectObject(dc, oldBrush);
  ::SelectObject(dc, oldPen);
  ::DeleteObject(brush);
  ::DeleteObject(pen);
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  // By now the bitmap is out of the DC, as it must be before other calls use or delete it.
  HICON icon = CreateIconFromBitmap(bitmap);
  ::DeleteObject(bitmap);
  // The caller owns the icon; LoadDefaultIcons passes that ownership on to SetIcons.
  return icon;
}

// Clears the caller's handle as well, so a second call does nothing.
void Destroy(HICON& icon) {
  if (icon) ::DestroyIcon(icon);
  icon = nullptr;
}

}  // namespace

IMPLEMENT_DYNCREATE(CGanttTooltipCtrl, CBCGPToolTipCtrl)

CGanttTooltipCtrl::CGanttTooltipCtrl() = default;

CGanttTooltipCtrl::~CGanttTooltipCtrl() {
  Destroy(m_hCompletedIcon);
  Destroy(m_hMilestoneIcon);
  Destroy(m_hCompletedMilestoneIcon);
}

// Takes ownership, so shared icons must not be passed. A handle already in its slot is kept rather
// than destroyed and stored again; null empties a slot.
void CGanttTooltipCtrl::SetIcons(HICON completed, HICON milestone, HICON completedMilestone) {
  if (completed != m_hCompletedIcon) Destroy(m_hCompletedIcon);
  if (milestone != m_hMilestoneIcon) Destroy(m_hMilestoneIcon);
  if (completedMilestone != m_hCompletedMilestoneIcon) Destroy(m_hCompletedMilestoneIcon);
  m_hCompletedIcon = completed;
  m_hMilestoneIcon = milestone;
  m_hCompletedMilestoneIcon = completedMilestone;
}

void CGanttTooltipCtrl::LoadDefaultIcons() {
  SetIcons(MakeIcon(false, true, RGB(46, 160, 67)), MakeIcon(true, false, RGB(70, 70, 70)),
           MakeIcon(true, true, RGB(46, 160, 67)));
}

int CGanttTooltipCtrl::OnCreate(LPCREATESTRUCT cs) {
  if (CBCGPToolTipCtrl::OnCreate(cs) == -1) return -1;
  m_pChart = nullptr;
  // FromHandlePermanent returns only the program's own window object, never a temporary wrapper,
  // so the cast sees the real class. Under any other parent m_pChart stays null and the tip acts
  // like the base tip.
  if (cs) m_pChart = dynamic_cast<CBCGPGanttChart*>(CWnd::FromHandlePermanent(cs->hwndParent));
  return 0;
}

// The task may be removed from the chart after the tip noted it. The label, text and icon methods
// therefore ask here instead of reading m_pItem directly.
const CBCGPGanttItem* CGanttTooltipCtrl::GetItem() {
  if (m_pItem && (!m_pChart || !m_pChart->GetStorage()->Contains(m_pItem))) m_pItem = nullptr;
  return m_pItem;
}

// The item is noted before the base handling, so that text, label and icon requested while the tip
// is being shown refer to the task now under the cursor.
void CGanttTooltipCtrl::OnShow(NMHDR* hdr, LRESULT* result) {
  if (m_pChart && m_pChart->GetSafeHwnd()) {
    CPoint cursor;
    ::GetCursorPos(&cursor);
    m_pChart->ScreenToClient(&cursor);
    m_pItem = m_pChart->ItemFromPoint(cursor);
  }
  CBCGPToolTipCtrl::OnShow(hdr, result);
}

CString CGanttTooltipCtrl::GetLabel() {
  CString label = CBCGPToolTipCtrl::GetLabel();
  // Without an item the base label stands.
  if (const CBCGPGanttItem* item = GetItem()) label = item->IsMilestone() ? u"Milestone" : u"Task";
  return label;
}

// With a known item the given text is ignored and a new one is built. A milestone "Release" at
// 14:30 gives "Name: Release", then a line with the short date and "14:30", then "Completed!" if
// it is done.
void CGanttTooltipCtrl::SetDescription(const CString& description) {
  const CBCGPGanttItem* item = GetItem();
  if (!item) {
    CBCGPToolTipCtrl::SetDescription(description);
    return;
  }
  CString text = u"Name: ";
  text += item->GetName().IsEmpty() ? CString(u"Unnamed") : item->GetName();
  if (item->IsMilestone()) {
    const COleDateTime when = item->GetStartTime();
    const QDate date(when.GetYear(), when.GetMonth(), when.GetDay());
    const QString shortDate = QLocale().toString(date, QLocale::ShortFormat);
    text += u"\n";
    text += CString(reinterpret_cast<const char16_t*>(shortDate.utf16()));
    // A milestone at midnight shows its date alone; seconds are not considered.
    if (when.GetHour() != 0 || when.GetMinute() != 0) {
      text += u" ";
      text += when.Format(u"%H:%M");
    }
  }
  // Completion replaces the percentage, and an unfinished milestone gets neither line.
  if (item->IsCompleted()) {
    text += u"\nCompleted!";
  } else if (!item->IsMilestone()) {
    CString percent;
    // The width of 2 pads small values: 0.07 becomes " 7% complete".
    percent.Format(u"\n%2d%% complete", static_cast<int>(std::lround(item->GetProgress() * 100)));
    text += percent;
  }
  CBCGPToolTipCtrl::SetDescription(text);
}

// Has to agree with OnDrawIcon on which items have an icon and on the 32 x 32 size; a plain
// unfinished task takes no icon space.
CSize CGanttTooltipCtrl::GetIconSize() {
  const CBCGPGanttItem* item = GetItem();
  if (item && (item->IsMilestone() || item->IsCompleted())) return CSize(32, 32);
  return CSize(0, 0);
}

BOOL CGanttTooltipCtrl::OnDrawIcon(CDC* dc, CRect rect) {
  const CBCGPGanttItem* item = GetItem();
  if (!dc || !item) return FALSE;
  HICON icon = nullptr;
  if (item->IsMilestone())
    icon = item->IsCompleted() ? m_hCompletedMilestoneIcon : m_hMilestoneIcon;
  else if (item->IsCompleted())
    icon = m_hCompletedIcon;
  // An icon slot may still be empty, as the slots start null until SetIcons or LoadDefaultIcons
  // runs.
  if (!icon) return FALSE;
  return ::DrawIconEx(dc->GetSafeHdc(), rect.left, rect.top, icon, 32, 32, 0, nullptr, DI_NORMAL);
}

}  // namespace olvesk

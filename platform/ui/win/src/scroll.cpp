// Scroll bars of generic windows (WS_HSCROLL/WS_VSCROLL) over QScrollBar.
#include <QScrollBar>
#include <QStyle>

#include "wnd_impl.h"

namespace platform::ui::detail {

namespace {
int Extent(QWidget* w) { return w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w); }

// The Qt bar shows the desktop's state; its own moves are undone after the
// window was told (a desktop scroll bar moves when the window sets it).
void Show(Wnd* w, int bar) {
  QScrollBar* b = w->bars[bar];
  if (!b) return;
  const Wnd::ScrollState& s = w->scroll[bar];
  // The last page stays full at the end of the range: with min 0, max 99 and page 10 the highest
  // position is 90. Page 0 and page 1 both leave max itself reachable.
  const int maxPos = std::max(s.min, s.max - std::max(0, static_cast<int>(s.page) - 1));
  QSignalBlocker block(b);
  b->setRange(s.min, maxPos);
  b->setPageStep(s.page ? static_cast<int>(s.page) : 1);
  b->setValue(std::clamp(s.pos, s.min, maxPos));
  // With the range 0 to 99, a page of 99 still scrolls by one step, while a page of 100 covers
  // everything, so the bar is hidden or, with disableNoScroll, greyed.
  const bool scrollable = s.max - s.min >= static_cast<int>(s.page) && s.max > s.min;
  const bool visible = s.shown && (scrollable || s.disableNoScroll);
  b->setEnabled(scrollable);
  // isVisibleTo ignores whether the window itself is on screen yet, so this also works before it
  // is first shown. ClientSize depends on bar visibility, hence a new layout whenever that
  // changes.
  if (b->isVisibleTo(w->widget) != visible) {
    b->setVisible(visible);
    LayoutScrollBars(w);
  }
}

// The message carries only the low 16 bits of the position: 70000 arrives as 4464. The full value
// of a drag is read through GetScrollInfo with SIF_TRACKPOS.
void Tell(HWND h, int bar, UINT code, int pos) {
  SendMessage(h, bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(code, static_cast<WORD>(pos)), 0);
}

QScrollBar* Ensure(Wnd* w, int bar) {
  if (w->bars[bar] || !w->widget) return w->bars[bar];
  auto* b = new QScrollBar(bar == SB_HORZ ? Qt::Horizontal : Qt::Vertical, w->widget);
  b->setProperty("kvNonClient", true);  // its input is Qt's, not the window's
  b->setFocusPolicy(Qt::NoFocus);
  b->hide();
  w->bars[bar] = b;
  // The handlers keep the handle, not the Wnd pointer, and look it up again after each message,
  // because the window procedure may destroy the window while handling one.
  const HWND h = w->handle;
  QObject::connect(b, &QAbstractSlider::actionTriggered, b, [h, bar, b](int action) {
    UINT code;
    switch (action) {
      case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
      case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
      case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
      case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
      case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
      case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
      case QAbstractSlider::SliderMove: code = SB_THUMBTRACK; break;
      default: return;
    }
    Wnd* w = Lookup(h);
    if (!w) return;
    // While actionTriggered runs, sliderPosition already holds the position the action leads to,
    // though the bar's value has not changed yet.
    const int track = b->sliderPosition();
    w->scroll[bar].trackPos = track;
    Tell(h, bar, code, code == SB_THUMBTRACK ? track : w->scroll[bar].pos);
    // A drag gets neither SB_ENDSCROLL nor a reset here, as that would pull the thumb from under
    // the mouse; the sliderReleased handler does both.
    if (code != SB_THUMBTRACK) {
      if (Lookup(h)) Tell(h, bar, SB_ENDSCROLL, 0);
      // Back to what the window set (sliderPosition was moved by Qt already).
      QMetaObject::invokeMethod(b, [h, bar] {
        // Queued because Qt applies the new slider position after this signal returns and would
        // overwrite a reset made at once.
        if (Wnd* now = Lookup(h)) Show(now, bar);
      }, Qt::QueuedConnection);
    }
  });
  QObject::connect(b, &QAbstractSlider::sliderReleased, b, [h, bar, b] {
    Wnd* w = Lookup(h);
    if (!w) return;
    Tell(h, bar, SB_THUMBPOSITION, b->sliderPosition());
    if (Lookup(h)) Tell(h, bar, SB_ENDSCROLL, 0);
    if ((w = Lookup(h))) Show(w, bar);
  });
  return b;
}

// Gate for the public functions below: they go on only for a local generic window and one concrete
// bar, so SB_BOTH and SB_CTL give nullptr.
Wnd* Target(HWND hwnd, int bar) {
  Wnd* w = Lookup(hwnd);
  if (!w || w->remote || (bar != SB_HORZ && bar != SB_VERT) || !IsGenericPainted(w)) return nullptr;
  return w;
}
}  // namespace

QSize ClientSize(Wnd* w) {
  if (!w->widget) return QSize();
  QSize s = w->widget->size();
  if (w->bars[SB_VERT] && w->bars[SB_VERT]->isVisibleTo(w->widget)) s.rwidth() -= Extent(w->widget);
  if (w->bars[SB_HORZ] && w->bars[SB_HORZ]->isVisibleTo(w->widget)) s.rheight() -= Extent(w->widget);
  return s.expandedTo(QSize(0, 0));
}

void LayoutScrollBars(Wnd* w) {
  if (!w->widget) return;
  const QSize c = ClientSize(w);
  // For a 200x100 widget with both bars shown and an extent of 16, the client area is 184x84, the
  // bars fill the strips beside it and the 16x16 corner stays uncovered.
  if (QScrollBar* v = w->bars[SB_VERT]) v->setGeometry(c.width(), 0, w->widget->width() - c.width(), c.height());
  if (QScrollBar* hb = w->bars[SB_HORZ]) hb->setGeometry(0, c.height(), c.width(), w->widget->height() - c.height());
}

void CreateInitialScrollBars(Wnd* w) {
  if (!IsGenericPainted(w)) return;
  for (int bar : {SB_HORZ, SB_VERT}) {
    if (!(w->style & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL))) continue;
    Ensure(w, bar);
    w->scroll[bar].shown = true;
    w->scroll[bar].disableNoScroll = true;  // shown from creation until the window says otherwise
    Show(w, bar);
  }
}

}  // namespace platform::ui::detail

using namespace platform::ui::detail;

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL) {
  Wnd* w = Target(hwnd, bar);
  if (!w || !info) return 0;
  Wnd::ScrollState& s = w->scroll[bar];
  if (info->fMask & SIF_RANGE) s.min = info->nMin, s.max = info->nMax;
  if (info->fMask & SIF_PAGE) s.page = info->nPage;
  // Taken anew from every call: one without SIF_DISABLENOSCROLL, such as SetScrollPos makes, lets
  // the bar hide when there is nothing to scroll.
  s.disableNoScroll = (info->fMask & SIF_DISABLENOSCROLL) != 0;
  const int maxPos = std::max(s.min, s.max - std::max(0, static_cast<int>(s.page) - 1));
  if (info->fMask & SIF_POS) s.pos = info->nPos;
  // Clamped even when only range or page changed, so a shrinking range pulls the stored position
  // along. The result is this clamped position, not the requested one.
  s.pos = std::clamp(s.pos, s.min, maxPos);
  Ensure(w, bar);
  s.shown = true;
  Show(w, bar);
  return s.pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
  Wnd* w = Target(hwnd, bar);
  if (!w || !info) return FALSE;
  const Wnd::ScrollState& s = w->scroll[bar];
  if (info->fMask & SIF_RANGE) info->nMin = s.min, info->nMax = s.max;
  if (info->fMask & SIF_PAGE) info->nPage = s.page;
  if (info->fMask & SIF_POS) info->nPos = s.pos;
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = s.trackPos;
  return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  Wnd* w = Target(hwnd, bar);
  if (!w) return 0;
  // Read before the update, because SetScrollInfo returns the new position and callers here expect
  // the previous one.
  const int old = w->scroll[bar].pos;
  SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, pos, 0};
  SetScrollInfo(hwnd, bar, &si, redraw);
  return old;
}

int GetScrollPos(HWND hwnd, int bar) {
  Wnd* w = Target(hwnd, bar);
  return w ? w->scroll[bar].pos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw) {
  SCROLLINFO si{sizeof si, SIF_RANGE, min, max, 0, 0, 0};
  return Target(hwnd, bar) && (SetScrollInfo(hwnd, bar, &si, redraw), TRUE);
}

BOOL GetScrollRange(HWND hwnd, int bar, LPINT min, LPINT max) {
  Wnd* w = Target(hwnd, bar);
  if (!w) return FALSE;
  if (min) *min = w->scroll[bar].min;
  if (max) *max = w->scroll[bar].max;
  return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  for (int b : {SB_HORZ, SB_VERT}) {
    if (bar != b && bar != SB_BOTH) continue;
    Wnd* w = Target(hwnd, b);
    if (!w) return FALSE;
    Ensure(w, b);
    w->scroll[b].shown = show != FALSE;
    // A bar shown on request stays visible but disabled when there is nothing to scroll.
    w->scroll[b].disableNoScroll = show != FALSE;
    if (show)
      w->style |= (b == SB_HORZ ? WS_HSCROLL : WS_VSCROLL);
    else
      w->style &= ~static_cast<DWORD>(b == SB_HORZ ? WS_HSCROLL : WS_VSCROLL);
    Show(w, b);
  }
  return TRUE;
}

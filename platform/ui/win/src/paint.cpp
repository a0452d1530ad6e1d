// Painting: the surface of a generic window, WM_PAINT/BeginPaint/EndPaint,
// GetDC/ReleaseDC, invalidation, shapes, layered windows, grabs, dropped files.
#include <QAbstractScrollArea>
#include <QBitmap>
#include <QPaintEvent>
#include <QPixmap>
#include <QUrl>
#include <map>
#include <set>

#include "platform/base/codepage.h"
#include "platform/ui/gdi.h"
#include "platform/ui/gdi_qt.h"
#include "platform/ui/region.h"
#include "platform/ui/win_qt.h"
#include "wnd_impl.h"

namespace platform::ui::detail {

namespace {
// Everything ReleaseDC needs to undo one BeginPaint or GetDC. For a borrowed DC the painter field
// is null, so the owner's painter is neither ended nor deleted.
struct DcRecord {
  HWND hwnd;
  QPainter* painter;  // owned when not borrowed from BeginPaint
  QImage* scratch;    // owned image of a control's GetDC
  bool borrowed;
};
// Entries are added by BeginPaint and GetDC and removed by ReleaseDC, which returns 0 for a DC
// that has no entry here.
std::map<HDC, DcRecord> g_dcs;
// True while HostPaint runs a window's WM_PAINT. ReleaseDC then skips its update(), which would
// otherwise schedule another paint from within each paint.
bool g_inHostPaint = false;
}  // namespace

bool IsGenericPainted(Wnd* w) { return w->cls && !w->cls->factory; }

// Keeps the backing image as large as the widget. A widget of zero width or height still gets one
// pixel, since a QPainter cannot begin on a null image. After a size change the old pixels are
// dropped, so everything is marked invalid and due for erasing.
void EnsureSurface(Wnd* w) {
  if (!w->widget) return;
  const QSize size(std::max(1, w->widget->width()), std::max(1, w->widget->height()));
  if (w->surface.size() == size) return;
  QImage next(size, QImage::Format_ARGB32_Premultiplied);
  next.fill(Qt::transparent);
  w->surface = std::move(next);
  w->invalid = QRegion(0, 0, size.width(), size.height());
  w->erasePending = true;
}

// Sends WM_PAINT at once if anything is invalid. The painting flag stops recursion when the
// handler itself causes another PaintNow, for example through UpdateWindow.
void PaintNow(Wnd* w) {
  if (!w || !w->widget || w->painting) return;
  EnsureSurface(w);
  if (w->invalid.isEmpty()) return;
  const HWND h = w->handle;
  w->painting = true;
  CallProc(w, WM_PAINT, 0, 0);
  // The handler may have destroyed the window, so the old pointer is replaced by a fresh lookup of
  // the saved handle.
  if ((w = Lookup(h))) {
    w->painting = false;
    w->invalid = QRegion();  // a handler that did not paint still validates, as DefWindowProc would
  }
}

class QtPaintAccess;

namespace {
// Asks the parent for the control's colours (WM_CTLCOLOR*) and puts them into
// the widget's palette. A null brush leaves the control's own look.
void ApplyCtlColor(Wnd* w, QWidget* self) {
  if (!w->parent || !w->cls || !w->cls->builtin) return;
  const std::u16string& cls = w->cls->name;
  UINT msg = 0;
  // The low four bits of a button's style hold its type, so they are compared as one value and not
  // tested as flags.
  const DWORD type = w->style & 0xF;
  if (cls == WC_STATIC) msg = WM_CTLCOLORSTATIC;
  else if (cls == WC_EDIT) msg = (w->style & ES_READONLY) || !self->isEnabled() ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
  else if (cls == WC_LISTBOX) msg = WM_CTLCOLORLISTBOX;
  else if (cls == WC_BUTTON && type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON && type != BS_OWNERDRAW) msg = WM_CTLCOLORSTATIC;
  if (!msg) return;
  // The handler needs a DC to set colours in, but only the DC's state is read back. One pixel is
  // enough because nothing drawn here is shown.
  QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&scratch);
  HDC dc = platform::ui::CreatePainterDC(&p, &scratch);
  // Read before the message goes out, so that a text colour set by the handler can be told from
  // the default.
  const COLORREF defaultText = GetTextColor(dc);
  const LRESULT r = SendMessage(w->parent->handle, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(w->handle));
  const COLORREF text = GetTextColor(dc);
  const int mode = GetBkMode(dc);
  const COLORREF back = GetBkColor(dc);
  platform::ui::DeletePainterDC(dc);
  p.end();
  if (!Lookup(w->handle)) return;
  auto* brush = reinterpret_cast<HBRUSH>(r);
  // A changed background colour alone does not count: without a brush or a new text colour the
  // control keeps its own look.
  const bool customised = brush || text != defaultText;
  if (!customised) {
    // The property marks palettes that were set by this function. Only those are reset, so a
    // palette set elsewhere survives.
    if (self->property("kvCtlColor").toBool()) {
      self->setProperty("kvCtlColor", false);
      self->setPalette(QPalette());
      self->setAutoFillBackground(false);
    }
    return;
  }
  QPalette pal = self->palette();
  const QColor tc = platform::ui::ToQColor(text);
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) pal.setColor(role, tc);
  QBrush qb = brush ? platform::ui::BrushOf(brush) : QBrush();
  // A hollow brush still fills with the DC's background colour when the mode is OPAQUE; in any
  // other mode nothing is filled.
  if (qb.style() == Qt::NoBrush && mode == OPAQUE && brush) qb = QBrush(platform::ui::ToQColor(back));
  const bool fill = qb.style() != Qt::NoBrush;
  if (fill) {
    pal.setBrush(QPalette::Window, qb);
    pal.setBrush(QPalette::Base, qb);
  }
  // Setting a palette makes Qt repaint the widget. Without this comparison every paint would
  // request the next one.
  if (pal != self->palette()) self->setPalette(pal);
  if (cls == WC_BUTTON) {
    // Check boxes and radio buttons take this paint's answer at once: Qt's
    // own background fill ran before this paint, with the previous palette.
    if (self->autoFillBackground()) self->setAutoFillBackground(false);
    if (fill) {
      QPainter back(self);
      back.fillRect(self->rect(), qb);
    }
  } else if (self->autoFillBackground() != fill) {
    // Reached only when the flag differs, so an unchanged answer from the parent does not touch
    // the widget during its paint.
    self->setAutoFillBackground(fill);
  }
  self->setProperty("kvCtlColor", true);
}
}  // namespace

// Returns true when painting is finished, and false when the widget's own Qt painting is still to
// come: for a control that is not subclassed, or one whose handler passed WM_PAINT on to the
// default.
bool HostBase::HostPaint(QWidget* self, QPaintEvent* e) {
  Wnd* w = wnd;
  if (!w) return true;
  const HWND h = w->handle;
  if (!IsGenericPainted(w)) {
    ApplyCtlColor(w, self);
    if (!(w = Lookup(h))) return true;
    if (!w->cls || w->proc == w->cls->proc) return false;
    // A subclassed control: its WM_PAINT handler draws over the widget, or
    // Qt paints it when the handler leaves it to the default. A scroll area
    // (list box, multi-line edit) gets here with its viewport's paint event:
    // only the viewport can be painted then.
    auto* area = qobject_cast<QAbstractScrollArea*>(self);
    QPainter painter(area ? area->viewport() : self);
    // While this is set, BeginPaint and GetDC borrow this painter, because a second one could not
    // be opened on the same widget. It points to a local, so it must be cleared before this
    // function returns.
    w->painter = &painter;
    w->invalid = e->region();
    bool eaten = false;
    const bool def = DeliverInput(h, WM_PAINT, 0, 0, &eaten);
    if ((w = Lookup(h))) {
      w->painter = nullptr;
      w->invalid = QRegion();
    }
    // Ended before returning, since Qt may open its own painter on the widget next.
    painter.end();
    return !def;
  }
  // The previous value is restored afterwards, so a nested paint of another window does not clear
  // the flag for the outer one.
  const bool saved = std::exchange(g_inHostPaint, true);
  ++g_eventDepth;
  PaintNow(w);
  --g_eventDepth;
  g_inHostPaint = saved;
  if (!(w = Lookup(h))) return true;
  QPainter p(self);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // Only the exposed rectangles are copied. If nothing was invalid, PaintNow sent no message and
  // the surface still holds the last drawing, so uncovering a window costs no WM_PAINT.
  for (const QRect& r : e->region()) p.drawImage(r, w->surface, r);
  if ((w->layeredFlags & LWA_COLORKEY) && !w->parent) {
    const QColor key = ToQColor(w->colorKey);
    // In RGB32 each pixel has alpha 0xFF, as key.rgb() does, so the match depends on the colour
    // alone. Matching pixels are cut out of the window, and the mask is rebuilt at every paint
    // because the drawing may have moved them.
    QImage rgb = w->surface.convertToFormat(QImage::Format_RGB32);
    self->setMask(QBitmap::fromImage(rgb.createMaskFromColor(key.rgb(), Qt::MaskOutColor)));
  }
  return true;
}

QWidget* CreateGenericWidget(Wnd* wnd, QWidget* qtParent) {
  auto* widget = new Host<QWidget>(qtParent);
  // Qt then fills no background of its own beneath the surface that HostPaint copies in.
  widget->setAttribute(Qt::WA_NoSystemBackground, true);
  return widget;
}

// Links window and widget in both directions. A widget that is not a HostBase leaves host null and
// gets no back pointer.
void SetupWidget(Wnd* wnd, QWidget* widget) {
  wnd->widget = widget;
  wnd->host = dynamic_cast<HostBase*>(widget);
  if (wnd->host) wnd->host->wnd = wnd;
  // Without tracking, Qt reports mouse moves only while a button is held down.
  widget->setMouseTracking(true);
  if (wnd->exStyle & WS_EX_ACCEPTFILES) {
    wnd->acceptFiles = true;
    widget->setAcceptDrops(true);
  }
}

// ---- dropped files ---------------------------------------------------------------
namespace {
struct DropData {
  std::vector<std::u16string> files;
  POINT point;
};
// Holds the live drops. An HDROP is looked up here before it is dereferenced, so a finished or
// foreign handle is refused by its pointer value alone.
std::set<DropData*> g_drops;
}  // namespace

// Links that are not local files are skipped: two files and one web address give a count of 2. The
// drop stays allocated until DragFinish or ReleaseDropIfLive.
HDROP MakeDrop(const QList<QUrl>& urls, QPoint point) {
  auto* d = new DropData;
  for (const QUrl& u : urls)
    if (u.isLocalFile()) d->files.push_back(FromQ(u.toLocalFile()));
  d->point = POINT{point.x(), point.y()};
  g_drops.insert(d);
  return reinterpret_cast<HDROP>(d);
}

void ReleaseDropIfLive(HDROP drop) {
  auto* d = reinterpret_cast<DropData*>(drop);
  // Only the call that removes the entry deletes the data, so releasing a drop twice does nothing
  // the second time.
  if (g_drops.erase(d)) delete d;
}

}  // namespace platform::ui::detail

using namespace platform::ui::detail;

UINT DragQueryFile(HDROP drop, UINT index, LPTSTR buffer, UINT size) {
  auto* d = reinterpret_cast<DropData*>(drop);
  if (!g_drops.count(d)) return 0;
  // This index asks for the number of files. It must be tested before the range check, which would
  // reject it.
  if (index == 0xFFFFFFFFu) return static_cast<UINT>(d->files.size());
  if (index >= d->files.size()) return 0;
  const std::u16string& f = d->files[index];
  // Without a buffer the result is the length in characters, not counting the terminator.
  if (!buffer) return static_cast<UINT>(f.size());
  return static_cast<UINT>(CopyOut(f, buffer, static_cast<int>(size)));
}

BOOL DragQueryPoint(HDROP drop, LPPOINT point) {
  auto* d = reinterpret_cast<DropData*>(drop);
  if (!g_drops.count(d) || !point) return FALSE;
  *point = d->point;
  return TRUE;
}

void DragFinish(HDROP drop) { ReleaseDropIfLive(drop); }

void DragAcceptFiles(HWND hwnd, BOOL accept) {
  Wnd* w = Lookup(hwnd);
  if (!w || w->remote) return;
  // The flag, the style bit and the widget are changed together. SetupWidget reads the style bit,
  // so the setting also reaches a widget made later.
  w->acceptFiles = accept != FALSE;
  if (accept)
    w->exStyle |= WS_EX_ACCEPTFILES;
  else
    w->exStyle &= ~static_cast<DWORD>(WS_EX_ACCEPTFILES);
  if (w->widget) w->widget->setAcceptDrops(w->acceptFiles);
}

// ---- invalidation ------------------------------------------------------------------
BOOL InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase) {
  Wnd* w = Lookup(hwnd);
  if (!w || w->remote || !w->widget) return FALSE;
  // A RECT excludes its right and bottom edges, while a QRect built from two points includes both.
  // So {0, 0, 10, 10} becomes the points 0 to 9, which is 10 pixels wide.
  const QRect r = rect ? QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1))
                       : QRect(0, 0, w->widget->width(), w->widget->height());
  w->invalid += r;
  // Passing erase as FALSE does not cancel an erase that an earlier call asked for.
  if (erase) w->erasePending = true;
  w->widget->update(r);
  return TRUE;
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
  Wnd* w = Lookup(hwnd);
  if (!w || w->remote || !w->widget) return FALSE;
  if (!region) return InvalidateRect(hwnd, nullptr, erase);
  const QRegion r = platform::ui::RegionOf(region);
  w->invalid += r;
  if (erase) w->erasePending = true;
  w->widget->update(r);
  return TRUE;
}

// A paint event already scheduled by update() still arrives. With nothing left invalid it just
// copies the surface, without a WM_PAINT.
BOOL ValidateRect(HWND hwnd, LPCRECT rect) {
  Wnd* w = Lookup(hwnd);
  if (!w || w->remote) return FALSE;
  if (!rect)
    w->invalid = QRegion();
  else
    w->invalid -= QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1));
  return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
  Wnd* w = Lookup(hwnd);
  if (!w || w->remote) return FALSE;
  if (IsGenericPainted(w)) {
    // Draws into the surface right away; the update() after it brings the result to the screen
    // with the next paint event.
    PaintNow(w);
    if ((w = Lookup(hwnd)) && w->widget) w->widget->update();
  } else if (w->widget) {
    w->widget->update();
  }
  return TRUE;
}

BOOL RedrawWindow(HWND hwnd, LPCRECT rect, HRGN region, UINT flags) {
  Wnd* w = Lookup(hwnd);
  if (!w || w->remote) return FALSE;
  if (flags & RDW_INVALIDATE) {
    if (region)
      InvalidateRgn(hwnd, region, (flags & RDW_ERASE) != 0);
    else
      InvalidateRect(hwnd, rect, (flags & RDW_ERASE) != 0);
    if (flags & RDW_ALLCHILDREN) {
      // Handles are collected instead of walking the live list, because RDW_ERASENOW can run a
      // child's WM_PAINT, which may create or destroy windows. A handle that has gone simply fails
      // its lookup.
      std::vector<HWND> kids;
      for (Wnd* c : w->children) kids.push_back(c->handle);
      // Children are invalidated as a whole, and grandchildren too, as RDW_ALLCHILDREN stays set.
      // RDW_UPDATENOW is removed, leaving them to their scheduled paint events.
      for (HWND k : kids) RedrawWindow(k, nullptr, nullptr, flags & ~static_cast<UINT>(RDW_UPDATENOW));
    }
  }
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) UpdateWindow(hwnd);
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
  Wnd* w = Lookup(hwnd);
  if (!w || w->remote) return FALSE;
  const QRect b = w->invalid.boundingRect();
  // One is added because QRect's right and bottom are inclusive: pixels 0 to 9 are reported as a
  // right edge of 10.
  if (rect) *rect = b.isEmpty() ? RECT{0, 0, 0, 0} : RECT{b.left(), b.top(), b.right() + 1, b.bottom() + 1};
  return b.isEmpty() ? FALSE : TRUE;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
  Wnd* w = Lookup(hwnd);
  if (!w || w->remote || !ps || !w->widget) return nullptr;
  *ps = PAINTSTRUCT{};
  QPainter* painter = nullptr;
  QPaintDevice* device = nullptr;
  bool borrowed = false;
  QRegion region = w->invalid;
  if (w->painter) {
    // A subclassed control painting from within its widget's paint event.
    painter = w->painter;
    device = painter->device();
    borrowed = true;
  } else {
    EnsureSurface(w);
    if (region.isEmpty()) region = QRegion(0, 0, 0, 0);
    painter = new QPainter(&w->surface);
    device = &w->surface;
    if (!region.isEmpty()) painter->setClipRegion(region);
    // Pixels under the invalid part start transparent, so that an erased area
    // shows what the window draws and nothing older.
    if (w->erasePending) {
      // In Source mode the transparent fill replaces the pixels; with SourceOver it would change
      // nothing. The clip set above keeps the fill inside the region, although its bounding box is
      // passed.
      painter->setCompositionMode(QPainter::CompositionMode_Source);
      painter->fillRect(region.boundingRect(), Qt::transparent);
      painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
  }
  HDC dc = platform::ui::CreatePainterDC(painter, device);
  g_dcs[dc] = DcRecord{hwnd, borrowed ? nullptr : painter, nullptr, borrowed};
  const QRect b = region.boundingRect();
  ps->hdc = dc;
  ps->rcPaint = b.isEmpty() ? RECT{0, 0, 0, 0} : RECT{b.left(), b.top(), b.right() + 1, b.bottom() + 1};
  ps->fErase = TRUE;
  if (w->erasePending) {
    // Cleared before the message is sent, so a nested BeginPaint does not erase a second time.
    w->erasePending = false;
    // A nonzero answer means the handler drew the background, so fErase tells the caller there is
    // nothing left to erase.
    if (SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0)) ps->fErase = FALSE;
  } else {
    ps->fErase = FALSE;
  }
  if ((w = Lookup(hwnd))) w->invalid = QRegion();
  return dc;
}

// Each successful BeginPaint needs this call: it ends the painter, and until then no other painter
// can begin on the surface.
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  if (!ps || !ps->hdc) return FALSE;
  return ReleaseDC(hwnd, ps->hdc) ? TRUE : FALSE;
}

HDC GetDC(HWND hwnd) {
  Wnd* w = Lookup(hwnd);
  if (!w || w->remote || !w->widget) return nullptr;
  QPainter* painter = nullptr;
  QPaintDevice* device = nullptr;
  QImage* scratch = nullptr;
  bool borrowed = false;
  if (w->painter) {
    painter = w->painter;
    device = painter->device();
    borrowed = true;
  } else if (IsGenericPainted(w)) {
    EnsureSurface(w);
    // Within BeginPaint the surface already has a painter: share it.
    for (auto& [dc, rec] : g_dcs)
      if (rec.hwnd == hwnd && rec.painter && !rec.scratch) {
        // An image takes one active painter at a time, so an open DC of this window lends its own.
        // The DC that owns the painter must therefore be released after those that share it.
        painter = rec.painter;
        borrowed = true;
      }
    if (!painter) painter = new QPainter(&w->surface);
    device = &w->surface;
  } else {
    // A control paints itself; what is drawn here is only measured, not shown.
    scratch = new QImage(std::max(1, w->widget->width()), std::max(1, w->widget->height()),
                         QImage::Format_ARGB32_Premultiplied);
    scratch->fill(Qt::transparent);
    painter = new QPainter(scratch);
    device = scratch;
  }
  // Text measured through the DC then matches the font the widget uses.
  painter->setFont(w->widget->font());
  HDC dc = platform::ui::CreatePainterDC(painter, device);
  g_dcs[dc] = DcRecord{hwnd, borrowed ? nullptr : painter, scratch, borrowed};
  return dc;
}

// There is no separate frame to draw on, so the origin is the same as with GetDC.
HDC GetWindowDC(HWND hwnd) { return GetDC(hwnd); }

int ReleaseDC(HWND hwnd, HDC dc) {
  auto it = g_dcs.find(dc);
  if (it == g_dcs.end()) return 0;
  // Copied because erasing the entry destroys the original. The order below matters as well: first
  // the DC, then the painter it draws with, and last the image the painter works on.
  DcRecord rec = it->second;
  g_dcs.erase(it);
  platform::ui::DeletePainterDC(dc);
  if (!rec.borrowed && rec.painter) {
    rec.painter->end();
    delete rec.painter;
  }
  delete rec.scratch;
  // Drawing done outside a host paint has reached only the surface, so a repaint is scheduled to
  // show it. The window is taken from the record, not from the argument.
  if (Wnd* w = Lookup(rec.hwnd); w && w->widget && !rec.borrowed && !g_inHostPaint) w->widget->update();
  return 1;
}

// ---- shape and layering ----------------------------------------------------------------
int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw) {
  Wnd* w = Lookup(hwnd);
  if (!w || w->remote || !w->widget) return 0;
  if (!region) {
    w->widget->clearMask();
    w->shaped = false;
  } else {
    const QRegion r = platform::ui::RegionOf(region);
    DeleteObject(region);  // the window owns the region from here on
    w->widget->setMask(r);
    // Records that the mask comes from a region. SetLayeredWindowAttributes then leaves it alone
    // when the colour key goes, and GetWindowRgn has something to report.
    w->shaped = true;
  }
  if (redraw) w->widget->update();
  return 1;
}

int GetWindowRgn(HWND hwnd, HRGN region) {
  Wnd* w = Lookup(hwnd);
  if (!w || w->remote || !w->widget || !w->shaped || !region) return ERROR;
  // A temporary region whose contents are copied into the caller's, which the caller keeps owning.
  HRGN copy = platform::ui::RegionFromQRegion(w->widget->mask());
  const int kind = CombineRgn(region, copy, nullptr, RGN_COPY);
  DeleteObject(copy);
  return kind;
}

BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags) {
  Wnd* w = Lookup(hwnd);
  if (!w || w->remote || !(w->exStyle & WS_EX_LAYERED)) return FALSE;
  w->colorKey = key;
  w->alpha = alpha;
  w->layeredFlags = flags;
  // Alpha 128 gives an opacity of about 0.5. Without LWA_ALPHA the window turns fully opaque,
  // whatever alpha holds.
  if (!w->parent) w->widget->setWindowOpacity((flags & LWA_ALPHA) ? alpha / 255.0 : 1.0);
  // Dropping the colour key drops its mask, not the window's region.
  if (!(flags & LWA_COLORKEY) && !w->shaped) w->widget->clearMask();
  w->widget->update();
  return TRUE;
}

BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags) {
  Wnd* w = Lookup(hwnd);
  if (!w || w->remote || !(w->exStyle & WS_EX_LAYERED)) return FALSE;
  if (key) *key = w->colorKey;
  if (alpha) *alpha = w->alpha;
  if (flags) *flags = w->layeredFlags;
  return TRUE;
}

// ---- grabs -----------------------------------------------------------------------------
HBITMAP platform::ui::GrabWindow(HWND hwnd) {
  Wnd* w = Lookup(hwnd);
  if (!w || w->remote || !w->widget) return nullptr;
  // Applies style and font to a widget that has never been shown, so the picture looks as it would
  // on screen.
  w->widget->ensurePolished();
  const QImage image = w->widget->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  return BitmapFromImage(image);
}

bool platform::ui::SaveWindowPng(HWND hwnd, const std::string& path) {
  HBITMAP b = GrabWindow(hwnd);
  if (!b) return false;
  const QImage* image = ImageOf(b);
  const bool ok = image && image->save(QString::fromStdString(path), "PNG");
  // The bitmap is this function's own and is freed whether or not the file could be written.
  DeleteObject(b);
  return ok;
}

BOOL PrintWindow(HWND hwnd, HDC dc, UINT) {
  Wnd* w = Lookup(hwnd);
  QPainter* painter = platform::ui::PainterOf(dc);
  if (!w || w->remote || !w->widget || !painter) return FALSE;
  // Only DrawChildren is passed, so Qt does not first fill the widget's background into the target
  // DC.
  w->widget->render(painter, QPoint(0, 0), QRegion(), QWidget::DrawChildren);
  return TRUE;
}

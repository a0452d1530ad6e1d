#pragma once
// The bridge between the drawing layer and Qt, for the window layer only.
// Everything else of the drawing layer is Qt-free (see gdi.h, bitmap.h,
// region.h, dc.h); only code that owns a QPainter or shows a QImage includes
// this header.
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRegion>

#include "platform/base/api.h"
#include "platform/base/types.h"
#include "platform/ui/gdi.h"

class QPainter;
class QPaintDevice;

namespace platform::ui {

// A device context that draws with `painter`, which must be active and stay
// active until DeletePainterDC. `device` gives the resolution and size that
// GetDeviceCaps reports (null: the painter's own device). The painter's
// transform and clip at this call are the DC's device space and system clip:
// the DC's own clip regions are intersected with that clip, and the painter's
// state is restored when the DC is deleted.
PLATFORM_API HDC CreatePainterDC(QPainter* painter, QPaintDevice* device);
// The output of a printer DC: a paged device (QPrinter) and how its jobs run.
// The DC owns the document; it is deleted with the DC (an open job is aborted first).
class PLATFORM_API PrintDocument {
 public:
  virtual ~PrintDocument();
  // The device whose resolution and page layout GetDeviceCaps reports.
  virtual QPaintDevice* Device() = 0;
  // Begins the job; returns the active painter of its first page, or null
  // when the job could not start (StartDoc then answers SP_ERROR).
  virtual QPainter* Begin(const DOCINFOW& info) = 0;
  // Moves the painter of Begin to a new page (called for the second and every later StartPage).
  virtual bool NewPage() = 0;
  // Ends the job (true: it was written / handed to the spooler) or drops it.
  virtual bool End() = 0;
  virtual void Abort() = 0;
};
// A printer DC over `document` (taken over; null: no DC). Until StartDoc it
// measures but draws nothing; between StartDoc and EndDoc it draws into the
// job's pages through the document's painter.
PLATFORM_API HDC CreateDocumentDC(PrintDocument* document);
// The document of a printer DC, null for other DCs.
PLATFORM_API PrintDocument* DocumentOf(HDC dc);

// Ends a DC made by CreatePainterDC; objects still selected into it are
// released from it (not deleted). The painter is left active.
PLATFORM_API void DeletePainterDC(HDC dc);
// A painter DC whose owner keeps drawing on the painter between the DC's own
// drawings (a list that lets its cells draw themselves). From this call on,
// the first drawing of the DC after a hand-back saves the painter's state and
// takes the painter's clip of that moment as the DC's system clip;
// HandBackPainter restores the saved state, so that the owner goes on with its
// own clip, pen, brush, font and modes. Nothing is saved while the DC does not
// draw.
PLATFORM_API void SharePainterDC(HDC dc);
// True when the DC drew since the last hand-back (its painter state is then
// restored); false, with nothing done, when it did not.
PLATFORM_API bool HandBackPainter(HDC dc);
// The painter behind a DC (memory DCs: the painter on their selected bitmap,
// null when none is selected).
PLATFORM_API QPainter* PainterOf(HDC dc);

// A region in device pixels; empty for a null or invalid handle.
PLATFORM_API QRegion RegionOf(HRGN region);
// A new region handle owned by the caller (DeleteObject).
PLATFORM_API HRGN RegionFromQRegion(const QRegion& region);

// The image behind a bitmap (Format_ARGB32_Premultiplied), valid until the
// bitmap is deleted; null for a null or invalid handle. Drawing into the
// bitmap through a DC changes this image in place.
PLATFORM_API const QImage* ImageOf(HBITMAP bitmap);
// A new bitmap holding a copy of `image` (converted to premultiplied ARGB32),
// owned by the caller (DeleteObject); null for a null image.
PLATFORM_API HBITMAP BitmapFromImage(const QImage& image);

// Icons and cursors (icon.h): the pixels (premultiplied ARGB32, transparent
// outside the mask) and the hot spot; a null image for an invalid handle.
PLATFORM_API QImage IconImageOf(HICON icon, QPoint* hotSpot = nullptr);
// A new icon (isIcon: hot spot at the centre) or cursor from an image; null for
// a null image. The caller destroys it (DestroyIcon).
PLATFORM_API HICON IconFromImage(const QImage& image, bool isIcon, QPoint hotSpot);
PLATFORM_API bool IsIconHandle(const void* handle);
// A shared icon (LoadIcon, LR_SHARED): DestroyIcon on it does nothing.
PLATFORM_API void MarkIconShared(HICON icon);
// Frees a shared icon that lost a race to be the shared one.
PLATFORM_API void ReleaseSharedIcon(HICON icon);

// The font of a font handle as Qt draws it: pixel size = the character height of
// the LOGFONT in device pixels (MM_TEXT). A default QFont for a null handle.
PLATFORM_API QFont FontOf(HFONT font);
// A new font handle whose LOGFONT describes `font` (caller deletes it).
PLATFORM_API HFONT FontFromQFont(const QFont& font);
// The brush of a brush handle (solid, hatched or patterned); Qt::NoBrush for a
// null or hollow brush.
PLATFORM_API QBrush BrushOf(HBRUSH brush);

// COLORREF 0x00BBGGRR to an opaque QColor and back.
PLATFORM_API QColor ToQColor(COLORREF color);
PLATFORM_API COLORREF FromQColor(const QColor& color);

}  // namespace platform::ui

#pragma once
// Grabs of windows as a user sees them, for the pixel tests of the window layer
// and the framework controls. Header only; a test that includes it links the
// window layer (through Brennic or platform::ui).
#include <QImage>

#include "platform/ui/bitmap.h"
#include "platform/ui/gdi.h"
#include "platform/ui/gdi_qt.h"
#include "platform/ui/window.h"

namespace korvath::testing {

// The window now, in 32-bit RGB (null when it cannot be grabbed).
inline QImage GrabImage(HWND hwnd) {
  HBITMAP b = platform::ui::GrabWindow(hwnd);
  if (!b) return QImage();
  const QImage* image = platform::ui::ImageOf(b);
  QImage copy = image ? image->convertToFormat(QImage::Format_RGB32) : QImage();
  DeleteObject(b);
  return copy;
}

inline COLORREF ColourAt(const QImage& image, int x, int y) {
  const QRgb p = image.pixel(x, y);
  return RGB(qRed(p), qGreen(p), qBlue(p));
}

// One pixel of the window as a user sees it (CLR_INVALID outside it).
inline COLORREF PixelOf(HWND hwnd, int x, int y) {
  HBITMAP shot = platform::ui::GrabWindow(hwnd);
  COLORREF c = CLR_INVALID;
  BYTE alpha = 0;
  platform::ui::GetBitmapPixel(shot, x, y, &c, &alpha);
  DeleteObject(shot);
  return c;
}

}  // namespace korvath::testing

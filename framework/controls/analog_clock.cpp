// CAnalogClock: hands picked from image lists by the local time.
#include "analog_clock.h"

#include <cmath>

#include "control_common.h"
#include "platform/base/format.h"
#include "platform/base/systime.h"
#include "platform/kits/ximage.h"
#include "platform/ui/controls.h"

using namespace brennic::controls;

namespace {

// OnTimer compares incoming ids with this one; a timer with another id goes on to the base class.
constexpr UINT_PTR kClockTimer = 1;
constexpr size_t kNumberBuffer = 30;  // characters, terminator included

// Turns an index outside the list into null, so a shadow list shorter than its hand list, an empty
// list or the index -1 draws nothing instead of reading past the end.
cximage_data_s* EntryAt(const CxImageDataList& list, int index) {
  return index >= 0 && index < list.GetSize() ? list.GetAt(index) : nullptr;
}

// Draws an entry or layer image in its rectangle; 0 or less: the image's own size.
void DrawIn(HDC dc, const CxImage* image, int x, int y, int w, int h) {
  if (!image) return;
  image->Draw(dc, x, y, w > 0 ? w : -1, h > 0 ? h : -1);
}

void DrawEntry(HDC dc, const cximage_data_s* e) {
  if (e) DrawIn(dc, e->image, e->x, e->y, e->width, e->height);
}

}  // namespace

CAnalogClock::CAnalogClock() = default;

CAnalogClock::~CAnalogClock() {
  // The window goes first, while the images still exist, so a message sent during its destruction
  // finds valid pointers. Clean then frees what DrawClock reads.
  if (m_hWnd) DestroyWindow();
  Clean();
}

// Turns a size into edges: x 10, y 20, w 100, h 50 gives the rectangle 10, 20, 110, 70.
BOOL CAnalogClock::Create(int x, int y, int w, int h, CWnd* parent, UINT id, int flags, CWnd* context) {
  return Create(RECT{x, y, x + w, y + h}, parent, id, flags, context);
}

BOOL CAnalogClock::Create(const RECT& rect, CWnd* parent, UINT id, int flags, const CWnd*) {
  m_nID = id;
  // The geometry is stored before the window is made, so DrawClock has a size and an offset to
  // work with even without a window.
  brennic::controls::StoreGeometry(rect, m_rcWindow, m_x, m_y, m_nWidth, m_nHeight);
  return CreateStaticChild(this, rect, parent, id, flags, WS_CLIPSIBLINGS);
}

// Returns the new entry's index, or -1 for a null image. Unless notOwned is set, the list takes
// the image over and ClearList deletes it.
int CAnalogClock::AddImageTo(CxImageDataList& list, CxImage* image, int x, int y, int w, int h, BOOL notOwned) {
  if (!image) return -1;
  auto* e = new cximage_data_s{static_cast<BYTE>(notOwned ? 1 : 0), x, y, w, h, image};
  return static_cast<int>(list.Add(e));
}

int CAnalogClock::AddHourImage(CxImage* image, int x, int y, int w, int h, BOOL notOwned) {
  const int index = AddImageTo(m_listHour, image, x, y, w, h, notOwned);
  // Keeps the number of hour images for SetValueRange, which divides by it. Images added after
  // that call do not change the step, so add the images first and set the range afterwards.
  if (index >= 0) m_nHourCount = index + 1;
  return index;
}
int CAnalogClock::AddHourShadowImage(CxImage* image, int x, int y, int w, int h, BOOL notOwned) {
  return AddImageTo(m_listHourShadow, image, x, y, w, h, notOwned);
}
int CAnalogClock::AddMinuteImage(CxImage* image, int x, int y, int w, int h, BOOL notOwned) {
  return AddImageTo(m_listMinute, image, x, y, w, h, notOwned);
}
int CAnalogClock::AddMinuteShadowImage(CxImage* image, int x, int y, int w, int h, BOOL notOwned) {
  return AddImageTo(m_listMinuteShadow, image, x, y, w, h, notOwned);
}
int CAnalogClock::AddSecondsImage(CxImage* image, int x, int y, int w, int h, BOOL notOwned) {
  return AddImageTo(m_listSecond, image, x, y, w, h, notOwned);
}
int CAnalogClock::AddSecondsShadowImage(CxImage* image, int x, int y, int w, int h, BOOL notOwned) {
  return AddImageTo(m_listSecondShadow, image, x, y, w, h, notOwned);
}

void CAnalogClock::ClearList(CxImageDataList& list) {
  for (INT_PTR i = 0; i < list.GetSize(); ++i) {
    cximage_data_s* e = list.GetAt(i);
    if (!e) continue;
    // An image marked notOwned stays with its caller; the entry around it was allocated by
    // AddImageTo and is freed either way.
    if (!e->notOwned) delete e->image;
    delete e;
  }
  list.RemoveAll();
  // The list is recognised by its address. With the count back at 0, SetValueRange leaves the step
  // alone rather than dividing by a number of images that are gone.
  if (&list == &m_listHour) m_nHourCount = 0;
}

// The layer becomes the owner of the image: it is deleted when another one replaces it or when
// Clean runs. A null image empties the layer.
void CAnalogClock::SetLayer(Layer& layer, CxImage* image, int x, int y, int w, int h, int value) {
  // Passing the image already held just moves it; deleting it here would leave the layer with a
  // dangling pointer.
  if (layer.image != image) delete layer.image;
  layer.image = image;
  layer.rect.SetRect(x, y, x + w, y + h);
  layer.value = value;
}

void CAnalogClock::SetPinImage(CxImage* image, int x, int y, int w, int h, int value) {
  SetLayer(m_pin, image, x, y, w, h, value);
}
void CAnalogClock::SetPinShadowImage(CxImage* image, int x, int y, int w, int h, int value) {
  SetLayer(m_pinShadow, image, x, y, w, h, value);
}
void CAnalogClock::SetOverlayImage(CxImage* image, int x, int y, int w, int h, int value) {
  SetLayer(m_overlay, image, x, y, w, h, value);
}

void CAnalogClock::FreeBackground() {
  // Only a bitmap handed over as owned is deleted; any other still belongs to its caller.
  if (m_bBkOwned && m_hBk) DeleteObject(m_hBk);
  m_hBk = nullptr;
  m_bBkOwned = FALSE;
}

// The bitmap stays the caller's and must outlive its use here. If the control owned this same
// handle before, it gives that ownership up. A nonzero positionMode makes DrawClock read the
// bitmap from m_x, m_y.
int CAnalogClock::SetBkImage(HBITMAP bitmap, int width, int height, int positionMode) {
  if (bitmap != m_hBk) FreeBackground();
  m_hBk = bitmap;
  m_bBkOwned = FALSE;
  m_nWidth = width;
  m_nHeight = height;
  m_nPositionMode = positionMode;
  return 1;
}

void CAnalogClock::SetBkImage(HBITMAP bitmap, BOOL owned) {
  if (bitmap != m_hBk) FreeBackground();
  m_hBk = bitmap;
  // A null bitmap is not marked as owned, whatever the caller passes.
  m_bBkOwned = owned && bitmap;
}

void CAnalogClock::ShowSeconds(BOOL show) {
  if (show)
    m_dwOption |= 0x1;
  else
    m_dwOption &= ~0x1u;
}

// Picks the hand images for the local time and returns the hour index. The indexes are updated
// even when repaint is FALSE or no window exists.
int CAnalogClock::ShowCurTime(BOOL repaint) {
  GetLocalTime(&m_time);
  const int hours = static_cast<int>(m_listHour.GetSize());
  const int minutes = static_cast<int>(m_listMinute.GetSize());
  const int seconds = static_cast<int>(m_listSecond.GetSize());
  // The hour hand also creeps with the minutes: the integer division adds 0 to 4, which fits five
  // images per hour. With 60 images at 3:40 this is 60 / 12 * 3 + 40 / 12 = 15 + 3 = 18.
  m_nHourIndex = static_cast<int>(hours / 12.0 * (m_time.wHour % 12) + m_time.wMinute / 12);
  // Scales to the number of images, rounding down: 60 images at minute 45 give 45, and 30 images
  // at minute 45 give 22.
  m_nMinuteIndex = static_cast<int>(minutes / 60.0 * m_time.wMinute);
  m_nSecondIndex = static_cast<int>(seconds / 60.0 * m_time.wSecond);
  // The m_nLast values are those of the last successful paint, so a tick that selects the same
  // images costs no repaint, while a paint that failed is asked for again.
  if (repaint && (m_nHourIndex != m_nLastHour || m_nMinuteIndex != m_nLastMinute || m_nSecondIndex != m_nLastSecond))
    Refresh();
  return m_nHourIndex;
}

// Returns the timer id, or 0 when stopped or without a window. While a timer runs, a further start
// returns its id and ignores the new period; stop first to change it.
int CAnalogClock::StartTimer(BOOL start, int periodMs, BOOL showNow) {
  if (!start) {
    if (m_nTimerId && m_hWnd) KillTimer(m_nTimerId);
    m_nTimerId = 0;
    return 0;
  }
  if (m_nTimerId) return static_cast<int>(m_nTimerId);
  // Done before the window check, so the indexes are right for the first paint even if no timer
  // can start yet.
  if (showNow) ShowCurTime(TRUE);
  if (!m_hWnd) return 0;
  m_nTimerId = SetTimer(kClockTimer, static_cast<UINT>(periodMs > 0 ? periodMs : 1), nullptr);
  return static_cast<int>(m_nTimerId);
}

// Sets the hour index directly, for use as a value display. The index is not checked here; EntryAt
// handles one outside the list. A later ShowCurTime overwrites it.
void CAnalogClock::SetImageIndex(int index, BOOL repaint) {
  m_nHourIndex = index;
  if (repaint && index != m_nLastHour) Refresh();
}

void CAnalogClock::SetValueRange(double min, double max) {
  m_dMin = min;
  m_dMax = max;
  // The step is the amount of value per hour image: 0 to 100 over 50 images gives 2. Without
  // images the previous step stays.
  if (m_nHourCount) m_dStep = (max - min) / m_nHourCount;
}

void CAnalogClock::SetIntValue(int value, BOOL repaint) {
  // With a step of about zero there is no image to choose, so neither text nor index changes.
  if (std::fabs(m_dStep) < 0.00001) return;
  // With a step of 2, the value 37 gives 18.5 and so image 18.
  const double index = std::trunc(value / m_dStep);
  SetTextWithInt(value, FALSE);
  // Converting a double that does not fit an int is undefined, so such a result becomes -1, for
  // which DrawClock finds no hour image and draws nothing.
  SetImageIndex(std::isfinite(index) && std::fabs(index) < 2147483647.0 ? static_cast<int>(index) : -1, repaint);
}

void CAnalogClock::SetValue(double value, LPCTSTR format, BOOL repaint) {
  if (std::fabs(m_dStep) < 0.00001) return;
  // The value loses its fraction before the division: 5.9 with a step of 0.5 gives 5 / 0.5 = 10,
  // not 11. The text below still gets the full value.
  const double index = std::trunc(std::trunc(value) / m_dStep);
  SetTextWithDouble(format, value, FALSE);
  SetImageIndex(std::isfinite(index) && std::fabs(index) < 2147483647.0 ? static_cast<int>(index) : -1, repaint);
}

// ---- texts (stored, not drawn) ----

void CAnalogClock::RepaintText(BOOL repaint) {
  if (repaint && m_hWnd) InvalidateRect(&m_rcText, FALSE);
}

void CAnalogClock::SetText(LPCTSTR text, BOOL repaint) {
  m_strText = text ? std::u16string(text) : std::u16string();
  RepaintText(repaint);
}

void CAnalogClock::SetTextWithInt(int value, BOOL repaint) {
  TCHAR buf[kNumberBuffer];
  FormatT(buf, kNumberBuffer, u"%d", value);
  SetText(buf, repaint);
}

void CAnalogClock::SetTextWithDouble(LPCTSTR format, double value, BOOL repaint) {
  TCHAR buf[kNumberBuffer];
  // A null or empty format falls back to %g. A given format receives one double, so it needs
  // exactly one floating-point conversion.
  FormatT(buf, kNumberBuffer, format && *format ? format : u"%g", value);
  SetText(buf, repaint);
}

void CAnalogClock::SetTextWithMargin(LPCTSTR text, int left, int top, int right, int bottom, UINT format,
                                     BOOL repaint) {
  // Stored without a repaint, so that the one request below covers the text together with its new
  // area.
  SetText(text, FALSE);
  SetTextAreaWithMargin(left, top, right, bottom, format, repaint);
}

void CAnalogClock::SetTextArea(int x, int y, int w, int h, UINT format, BOOL repaint) {
  m_rcText.SetRect(x, y, x + w, y + h);
  m_nTextFormat = format;
  RepaintText(repaint);
}

void CAnalogClock::SetTextArea(const RECT& rect, UINT format, BOOL repaint) {
  m_rcText = rect;
  m_nTextFormat = format;
  RepaintText(repaint);
}

void CAnalogClock::SetTextAreaWithMargin(int left, int top, int right, int bottom, UINT format, BOOL repaint) {
  // Worked out once from the size held now; a later change of m_nWidth or m_nHeight does not move
  // the text area.
  m_rcText.SetRect(left, top, m_nWidth + left - right, m_nHeight + top - bottom);
  m_nTextFormat = format;
  RepaintText(repaint);
}

void CAnalogClock::SetTextColor(COLORREF color, COLORREF second, BOOL repaint) {
  m_clrText = color;
  // The value 0xFFFFFFFF stands for no second colour, and the first one is then used for both.
  m_clrText2 = second == 0xFFFFFFFFu ? color : second;
  RepaintText(repaint);
}

void CAnalogClock::SetFontFace(LPCTSTR face, int height, BOOL bold, BYTE italic, BYTE underline, BYTE strikeOut,
                               BOOL antialiased) {
  MakeControlFont(m_font, face, height, bold, italic, underline, strikeOut, antialiased);
}

// ---- window ----

void CAnalogClock::MoveWindow(int x, int y, int w, int h, BOOL repaint) {
  // The position is kept even without a window, because DrawClock uses m_x and m_y as the offset
  // into the background.
  m_x = x;
  m_y = y;
  m_rcWindow.SetRect(x, y, x + w, y + h);
  if (m_hWnd) CWnd::MoveWindow(x, y, w, h, repaint);
}

void CAnalogClock::Refresh() {
  // No erase is requested, since OnPaint copies a complete picture over the client area.
  if (m_hWnd) Invalidate(FALSE);
}

// Can be called more than once, as it is when the destructor follows an explicit call: lists are
// emptied and pointers set to null, so nothing is deleted twice.
void CAnalogClock::Clean() {
  m_strText.clear();
  FreeBackground();
  for (CxImageDataList* list :
       {&m_listHour, &m_listMinute, &m_listSecond, &m_listHourShadow, &m_listMinuteShadow, &m_listSecondShadow})
    ClearList(*list);
  for (Layer* layer : {&m_pin, &m_pinShadow, &m_overlay}) {
    delete layer->image;
    layer->image = nullptr;
  }
}

BOOL CAnalogClock::DrawClock(HDC dc) {
  const cximage_data_s* hour = EntryAt(m_listHour, m_nHourIndex);
  const cximage_data_s* minute = EntryAt(m_listMinute, m_nMinuteIndex);
  // Checked before any drawing, so FALSE means that the DC is untouched. Hour and minute images
  // are required; seconds, shadows and layers may be missing.
  if (!dc || !hour || !hour->image || !minute || !minute->image) return FALSE;
  const bool seconds = (m_dwOption & 0x1) != 0;

  CRect client(0, 0, m_nWidth, m_nHeight);
  if (m_hWnd) GetClientRect(&client);
  const int w = client.Width(), h = client.Height();
  if (m_hBk) {
    // With a position mode, the bitmap is read as a larger picture in which the control sits at
    // m_x, m_y: at m_x 40, copying starts at its column 40.
    const int sx = m_nPositionMode ? m_x : 0, sy = m_nPositionMode ? m_y : 0;
    const RECT all{0, 0, w, h};
    platform::ui::FillSolidRect(dc, &all, RGB(0, 0, 0));  // what a smaller background leaves uncovered
    BlitBitmap(dc, 0, 0, w, h, m_hBk, sx, sy);
  } else {
    const RECT all{0, 0, w, h};
    platform::ui::FillSolidRect(dc, &all, RGB(0, 0, 0));
  }
  const auto layer = [&](const Layer& l) {
    DrawIn(dc, l.image, l.rect.left, l.rect.top, l.rect.Width(), l.rect.Height());
  };
  // Painted from back to front: all shadows come before the first hand, so that no shadow falls on
  // a hand, and pin and overlay cover the hands' centre.
  layer(m_pinShadow);
  DrawEntry(dc, EntryAt(m_listHourShadow, m_nHourIndex));
  DrawEntry(dc, EntryAt(m_listMinuteShadow, m_nMinuteIndex));
  if (seconds) DrawEntry(dc, EntryAt(m_listSecondShadow, m_nSecondIndex));
  DrawEntry(dc, hour);
  DrawEntry(dc, minute);
  if (seconds) DrawEntry(dc, EntryAt(m_listSecond, m_nSecondIndex));
  layer(m_pin);
  layer(m_overlay);
  return TRUE;
}

void CAnalogClock::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(m_hWnd, &ps);
  if (!dc) return;
  CRect client;
  GetClientRect(&client);
  if (client.Width() > 0 && client.Height() > 0) {
    // The picture is composed in memory and copied in one step, so the black fill and the separate
    // hands do not flicker on screen.
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bmp = CreateCompatibleBitmap(dc, client.Width(), client.Height());
    HGDIOBJ old = SelectObject(mem, bmp);
    // If DrawClock refuses, the window keeps its old pixels and the m_nLast values stay, so
    // ShowCurTime still sees a difference.
    if (DrawClock(mem)) {
      BitBlt(dc, 0, 0, client.Width(), client.Height(), mem, 0, 0, SRCCOPY);
      m_nLastHour = m_nHourIndex;
      m_nLastMinute = m_nMinuteIndex;
      m_nLastSecond = m_nSecondIndex;
    }
    // The bitmap must leave the DC before it can be deleted.
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
  }
  EndPaint(m_hWnd, &ps);
}

void CAnalogClock::OnTimer(UINT_PTR id) {
  if (id == kClockTimer) {
    ShowCurTime(TRUE);
    return;
  }
  CWnd::OnTimer(id);
}

// Reports the background as erased, so nothing is wiped before OnPaint copies its picture.
BOOL CAnalogClock::OnEraseBkgnd(HDC) { return TRUE; }

// CMyDateTimeCtrl: date and time digits cut from bitmap strips.
#include "my_datetime_ctrl.h"

#include <cstdlib>

#include "control_common.h"
#include "platform/base/systime.h"
#include "platform/ui/controls.h"

using namespace brennic::controls;

namespace {

// Shows a date or a time by copying digit cells from bitmap strips, and can run as a clock on a
// one-second timer. The setters split values into m_digits: 0-3 year, 4-5 month, 6-7 day, 8-9
// hour, 10-11 minute, 12-13 second. DrawDisplay picks among them by m_nMode; modes 1 and 2 reuse
// the year, month, day and week strips for hour, minute, second and AM/PM. m_time keeps the values
// of the last requested repaint, and SetTime compares new values with it to decide whether to
// repaint.
constexpr UINT_PTR kClockTimer = 1;

// Picks one decimal digit: Digit(2024, 10) is 202 % 10 = 2. The absolute value keeps the result
// within 0..9, since it becomes a cell index.
int Digit(long long value, int place) { return static_cast<int>((std::llabs(value) / place) % 10); }

// Copies digits[0 .. count) of a field from its strip.
void DrawDigits(HDC dc, HBITMAP strip, POINT at, SIZE digit, const BYTE* digits, int count) {
  if (!strip || digit.cx <= 0 || digit.cy <= 0) return;
  // The strip has ten cells for each position, not one shared set. With cells 12 wide, a 7 in the
  // second position (k = 1) is cut from x = 12 * (7 + 10) = 204.
  for (int k = 0; k < count; ++k)
    BlitBitmap(dc, at.x + k * digit.cx, at.y, digit.cx, digit.cy, strip, digit.cx * (digits[k] + 10 * k), 0);
}

// Copies image `index` of a strip of equal cells.
void DrawCell(HDC dc, HBITMAP strip, POINT at, SIZE cell, int index) {
  if (!strip || cell.cx <= 0 || cell.cy <= 0 || index < 0) return;
  BlitBitmap(dc, at.x, at.y, cell.cx, cell.cy, strip, cell.cx * index, 0);
}

}  // namespace

CMyDateTimeCtrl::CMyDateTimeCtrl() = default;

CMyDateTimeCtrl::~CMyDateTimeCtrl() {
  // The window goes first, while this class still handles its messages, so no paint can use the
  // background copy after it is deleted.
  if (m_hWnd) DestroyWindow();
  DropCopy();
}

BOOL CMyDateTimeCtrl::Create(int x, int y, int w, int h, CWnd* parent, UINT id, int flags, CWnd* context) {
  return Create(RECT{x, y, x + w, y + h}, parent, id, flags, context);
}

BOOL CMyDateTimeCtrl::Create(const RECT& rect, CWnd* parent, UINT id, int flags, const CWnd*) {
  m_nID = id;
  brennic::controls::StoreGeometry(rect, m_rcWindow, m_x, m_y, m_nWidth, m_nHeight);
  return CreateStaticChild(this, rect, parent, id, flags, 0);
}

int CMyDateTimeCtrl::SetBitmap(LPCTSTR) { return 0; }
int CMyDateTimeCtrl::SendUserDecision() { return 0; }
int CMyDateTimeCtrl::PrepareDC() { return 0; }
// Takes an SW_ command as it is, unlike CMyButton::ShowWindow2, which takes an on/off value.
int CMyDateTimeCtrl::ShowWindow2(int show) { return m_hWnd ? ShowWindow(show) : 0; }

int CMyDateTimeCtrl::RedrawWindow(BOOL erase) {
  if (m_hWnd) Invalidate(erase);
  return 0;
}

void CMyDateTimeCtrl::Repaint(BOOL repaint) {
  if (repaint && m_hWnd) Invalidate(FALSE);
}

// Frees the only bitmap this control owns. m_hBk may hold the same handle, so a caller that goes
// on living must set m_hBk anew right after.
void CMyDateTimeCtrl::DropCopy() {
  if (m_hBkCopy) DeleteObject(m_hBkCopy);
  m_hBkCopy = nullptr;
}

void CMyDateTimeCtrl::SetYearImage(HBITMAP strip, int x, int y, int digitW, int digitH, int, int) {
  m_hYear = strip;
  m_ptYear = POINT{x, y};
  m_szYear = SIZE{digitW, digitH};
}

void CMyDateTimeCtrl::SetMonthImage(HBITMAP strip, int x, int y, int digitW, int digitH, int monthMode, int) {
  m_hMonth = strip;
  m_ptMonth = POINT{x, y};
  m_szMonth = SIZE{digitW, digitH};
  // 12 selects a strip with one picture for each month; other values draw two digits.
  m_nMonthMode = monthMode;
}

void CMyDateTimeCtrl::SetDayImage(HBITMAP strip, int x, int y, int digitW, int digitH, int, int) {
  m_hDay = strip;
  m_ptDay = POINT{x, y};
  m_szDay = SIZE{digitW, digitH};
}

void CMyDateTimeCtrl::SetWeekImage(HBITMAP strip, int x, int y, int w, int h, int, int) {
  m_hWeek = strip;
  m_ptWeek = POINT{x, y};
  m_szWeek = SIZE{w, h};
}

// Without `copy` the caller keeps ownership and must keep the bitmap alive. With it the control
// makes its own copy, scaled to cx by cy, and the caller may delete the original. No repaint is
// requested.
void CMyDateTimeCtrl::SetBkImage(HBITMAP background, int cx, int cy, BOOL copy) {
  if (!copy || !background) {
    // Handing the control its own copy back must not delete it.
    if (background != m_hBkCopy) DropCopy();
    m_hBk = background;
    return;
  }
  SIZE size{0, 0};
  // From here on a failure leaves the previous background in place.
  if (!platform::ui::GetBitmapSize(background, &size)) return;
  // If either size is missing, both come from the bitmap.
  if (cx <= 0 || cy <= 0) {
    cx = size.cx;
    cy = size.cy;
  }
  HBITMAP resized = platform::ui::CreateBitmap32(cx, cy, 0, 255);
  if (!resized) return;
  HDC src = CreateCompatibleDC(nullptr);
  HDC dst = CreateCompatibleDC(nullptr);
  HGDIOBJ oldSrc = SelectObject(src, background);
  HGDIOBJ oldDst = SelectObject(dst, resized);
  StretchBlt(dst, 0, 0, cx, cy, src, 0, 0, size.cx, size.cy, SRCCOPY);
  // The bitmaps must leave their device contexts before these are deleted, and a bitmap can be
  // selected into only one context at a time.
  SelectObject(src, oldSrc);
  SelectObject(dst, oldDst);
  DeleteDC(src);
  DeleteDC(dst);
  // Dropped only now, since `background` may be the old copy and was still the source of
  // StretchBlt.
  DropCopy();
  m_hBkCopy = m_hBk = resized;
}

// Swaps the bitmaps but keeps positions and cell sizes, so new strips must have the old cell
// layout. A null strip leaves its field blank. All bitmaps, the background included, stay the
// caller's.
int CMyDateTimeCtrl::ReSkin(HBITMAP background, int positionMode, int storedFlag, HBITMAP stored1, HBITMAP stored2,
                            HBITMAP month, HBITMAP week, HBITMAP year, HBITMAP day, HBITMAP stored3,
                            COLORREF storedColor) {
  SetBkImage(background, 0, 0, FALSE);
  m_nPositionMode = positionMode;
  m_nStoredFlag = storedFlag;
  m_hStored1 = stored1;
  m_hStored2 = stored2;
  m_hMonth = month;
  m_hWeek = week;
  m_hYear = year;
  m_hDay = day;
  m_hStored3 = stored3;
  m_clrStored = storedColor;
  Repaint(TRUE);
  return 1;
}

int CMyDateTimeCtrl::Start(HBITMAP background, int positionMode, int storedFlag, HBITMAP stored1, HBITMAP stored2,
                           HBITMAP month, HBITMAP week, HBITMAP year, HBITMAP day, HBITMAP stored3,
                           COLORREF storedColor, int s1, int s2, int s3, int s4, int s5, int s6, int yearX, int yearY,
                           int yearW, int yearH, int s7, int dayX, int dayY, int dayW, int dayH, int s8, int weekX,
                           int weekY, int weekW, int weekH, int s9, int s10, int s11, int s12, int auxX, int auxY,
                           int auxW, int auxH) {
  // The repaint requested in here is only queued, so the layout set below is in place when the
  // paint comes. The month's position and size are not among these values; SetMonthImage sets
  // them.
  ReSkin(background, positionMode, storedFlag, stored1, stored2, month, week, year, day, stored3, storedColor);
  m_nStoredB[0] = s1;
  m_nStoredB[1] = s2;
  m_nStoredA[0] = s3;
  m_nStoredA[1] = s4;
  m_nStoredA[2] = s5;
  m_nStoredA[3] = s6;
  m_ptYear = POINT{yearX, yearY};
  m_szYear = SIZE{yearW, yearH};
  m_nStoredC[0] = s7;
  m_ptDay = POINT{dayX, dayY};
  m_szDay = SIZE{dayW, dayH};
  m_nStoredC[1] = s8;
  m_ptWeek = POINT{weekX, weekY};
  m_szWeek = SIZE{weekW, weekH};
  m_nStoredD[0] = s9;
  m_nStoredD[1] = s10;
  m_nStoredD[2] = s11;
  m_nStoredD[3] = s12;
  m_rcAux.SetRect(auxX, auxY, auxX + auxW, auxY + auxH);
  return 1;
}

int CMyDateTimeCtrl::Start(HBITMAP background, int positionMode, int storedFlag, HBITMAP stored1, HBITMAP stored2,
                           HBITMAP month, HBITMAP week, HBITMAP year, HBITMAP day, HBITMAP stored3,
                           COLORREF storedColor, POINT p1, SIZE z1, SIZE z2, POINT yearPos, SIZE yearSize, int s7,
                           POINT dayPos, SIZE daySize, int s8, const Box_s& week2, const Box_s& box, const Box_s& aux) {
  return Start(background, positionMode, storedFlag, stored1, stored2, month, week, year, day, stored3, storedColor,
               p1.x, p1.y, z1.cx, z1.cy, z2.cx, z2.cy, yearPos.x, yearPos.y, yearSize.cx, yearSize.cy, s7, dayPos.x,
               dayPos.y, daySize.cx, daySize.cy, s8, week2.x, week2.y, week2.width, week2.height, box.x, box.y,
               box.width, box.height, aux.x, aux.y, aux.width, aux.height);
}

// Changes the digits only. The month picture and the weekday are drawn from m_time, which SetTime
// fills.
void CMyDateTimeCtrl::SetDate(int year, int month, int day, BOOL repaint) {
  m_digits[0] = static_cast<BYTE>(Digit(year, 1000));
  m_digits[1] = static_cast<BYTE>(Digit(year, 100));
  m_digits[2] = static_cast<BYTE>(Digit(year, 10));
  m_digits[3] = static_cast<BYTE>(Digit(year, 1));
  m_digits[4] = static_cast<BYTE>(Digit(month, 10));
  m_digits[5] = static_cast<BYTE>(Digit(month, 1));
  m_digits[6] = static_cast<BYTE>(Digit(day, 10));
  m_digits[7] = static_cast<BYTE>(Digit(day, 1));
  Repaint(repaint);
}

void CMyDateTimeCtrl::SetTime2(int hour, int minute, int second, BOOL pm, BOOL repaint) {
  m_bPM = pm;
  // Twelve-hour display: 15 becomes 03, while 12 stays 12 and 0 stays 00. The AM/PM picture
  // follows `pm`, not the hour.
  if (hour > 12) hour -= 12;
  m_digits[8] = static_cast<BYTE>(Digit(hour, 10));
  m_digits[9] = static_cast<BYTE>(Digit(hour, 1));
  m_digits[10] = static_cast<BYTE>(Digit(minute, 10));
  m_digits[11] = static_cast<BYTE>(Digit(minute, 1));
  m_digits[12] = static_cast<BYTE>(Digit(second, 10));
  m_digits[13] = static_cast<BYTE>(Digit(second, 1));
  Repaint(repaint);
}

void CMyDateTimeCtrl::SetTime(int hour, int minute, int second, int repaint) {
  // -1 means "repaint if something visible changed". Mode 1 shows no seconds, so 10:15:20 to
  // 10:15:21 requests nothing there but does in mode 2. Modes without a time never repaint for it.
  if (repaint == -1) {
    const bool hm = hour != m_time.wHour || minute != m_time.wMinute;
    if (m_nMode == 1) repaint = hm;
    else if (m_nMode == 2) repaint = hm || second != m_time.wSecond;
    else repaint = 0;
  }
  // m_time moves only along with a repaint, so it remains the basis for the next comparison. The
  // digits below are updated in either case.
  if (repaint) {
    m_time.wHour = static_cast<WORD>(hour);
    m_time.wMinute = static_cast<WORD>(minute);
    m_time.wSecond = static_cast<WORD>(second);
  }
  SetTime2(hour, minute, second, hour > 11, repaint ? TRUE : FALSE);
}

// As above with a full date; mode 5 watches the date, hour and minute, and modes other than 1, 2
// and 5 only the date.
void CMyDateTimeCtrl::SetTime(const SYSTEMTIME* st, int repaint) {
  if (!st) return;
  if (repaint == -1) {
    const bool date = st->wYear != m_time.wYear || st->wMonth != m_time.wMonth || st->wDay != m_time.wDay;
    const bool hm = st->wHour != m_time.wHour || st->wMinute != m_time.wMinute;
    switch (m_nMode) {
      case 1: repaint = hm; break;
      case 2: repaint = hm || st->wSecond != m_time.wSecond; break;
      case 5: repaint = date || hm; break;
      default: repaint = date;
    }
  }
  if (repaint) m_time = *st;
  // FALSE, because SetTime2 makes the one repaint request for both halves.
  SetDate(st->wYear, st->wMonth, st->wDay, FALSE);
  SetTime2(st->wHour, st->wMinute, st->wSecond, st->wHour > 11, repaint ? TRUE : FALSE);
}

int CMyDateTimeCtrl::StartTimer(BOOL showNow) {
  if (showNow) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    // 1 forces the display, even when the time equals m_time.
    SetTime(&now, 1);
  }
  // A running timer is kept. Without a window none is started and the result is 0.
  if (!m_nTimerId && m_hWnd) m_nTimerId = SetTimer(kClockTimer, 1000, nullptr);
  return static_cast<int>(m_nTimerId);
}

void CMyDateTimeCtrl::StopTimer() {
  if (m_nTimerId && m_hWnd) KillTimer(m_nTimerId);
  m_nTimerId = 0;
}

void CMyDateTimeCtrl::SetAuxImageIndex(int index, BOOL repaint) {
  m_nAuxIndex = index;
  if (repaint && m_hWnd) InvalidateRect(&m_rcAux, FALSE);
}

void CMyDateTimeCtrl::MoveWindow(int x, int y, int w, int h, BOOL repaint) {
  brennic::controls::MoveControl(*this, x, y, w, h, repaint, m_rcWindow, m_x, m_y, m_nWidth, m_nHeight);
}

void CMyDateTimeCtrl::DrawDisplay(HDC dc) {
  if (!dc) return;
  // Without a window the stored size is used, so the display can also be drawn into another device
  // context.
  CRect client(0, 0, m_nWidth, m_nHeight);
  if (m_hWnd) GetClientRect(&client);
  if (m_hBk) {
    // With a position mode the background is a picture in the parent's coordinates: a control at
    // (40, 30) copies from (40, 30), which makes it blend in. Otherwise copying starts at the
    // corner.
    BlitBitmap(dc, 0, 0, client.Width(), client.Height(), m_hBk, m_nPositionMode ? m_x : 0,
               m_nPositionMode ? m_y : 0);
  }
  // Here the year strip shows the hours, the month strip the minutes, the day strip the seconds
  // and the week strip AM (cell 0) or PM (cell 1).
  if (m_nMode == 1 || m_nMode == 2) {
    DrawDigits(dc, m_hYear, m_ptYear, m_szYear, m_digits + 8, 2);
    if (m_ptMonth.x >= 0 && m_szMonth.cx > 0) DrawDigits(dc, m_hMonth, m_ptMonth, m_szMonth, m_digits + 10, 2);
    if (m_nMode == 2 && m_szDay.cx > 0) DrawDigits(dc, m_hDay, m_ptDay, m_szDay, m_digits + 12, 2);
    if (m_ptWeek.x >= 0 && m_szWeek.cx > 0) DrawCell(dc, m_hWeek, m_ptWeek, m_szWeek, m_bPM ? 1 : 0);
    return;
  }
  // A negative coordinate hides a field; mode 4 leaves out the year altogether.
  if (m_nMode != 4 && m_ptYear.y >= 0) DrawDigits(dc, m_hYear, m_ptYear, m_szYear, m_digits, 4);
  if (m_nMonthMode == 12) {
    // Months count from 1 and cells from 0, so March takes cell 2. The range test covers an m_time
    // that was never filled.
    if (m_time.wMonth >= 1 && m_time.wMonth <= 12) DrawCell(dc, m_hMonth, m_ptMonth, m_szMonth, m_time.wMonth - 1);
  } else {
    DrawDigits(dc, m_hMonth, m_ptMonth, m_szMonth, m_digits + 4, 2);
  }
  if (m_ptDay.x >= 0) DrawDigits(dc, m_hDay, m_ptDay, m_szDay, m_digits + 6, 2);
  // SYSTEMTIME counts weekdays from Sunday = 0, so the strip starts with Sunday.
  if (m_ptWeek.x >= 0 && m_szWeek.cx > 0 && m_time.wDayOfWeek <= 6)
    DrawCell(dc, m_hWeek, m_ptWeek, m_szWeek, m_time.wDayOfWeek);
}

void CMyDateTimeCtrl::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(m_hWnd, &ps);
  if (!dc) return;
  DrawDisplay(dc);
  EndPaint(m_hWnd, &ps);
}

BOOL CMyDateTimeCtrl::OnEraseBkgnd(HDC) { return TRUE; }

void CMyDateTimeCtrl::OnTimer(UINT_PTR id) {
  if (id == kClockTimer) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    // -1 keeps the one-second tick from repainting when nothing shown has changed.
    SetTime(&now, -1);
    return;
  }
  CWnd::OnTimer(id);
}

void CMyDateTimeCtrl::OnDestroy() {
  m_nTimerId = 0;  // the window's timers end with it
  CWnd::OnDestroy();
}

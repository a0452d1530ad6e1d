#pragma once
// CMyDateTimeCtrl: the current date or time in digits cut from bitmap strips
// over a background bitmap, refreshed by a one-second timer (id 1).
//
// A digit strip holds, for each digit position k of its field, the ten digit
// images 0 ... 9 side by side, each of the field's digit width: digit d at
// position k is the cell at x = digit width x (d + 10 k), y = 0 of the strip,
// drawn at the field's position plus k x digit width. A month strip may
// instead hold one image per month (month mode 12), the week strip one image
// per weekday (Sunday 0) or the AM/PM pair (AM 0, PM 1).
//
// The year field doubles as the hour field, the month field as the minute
// field, the day field as the second field and the week field as the AM/PM
// field. Display modes: 1 hours and minutes, 2 hours, minutes and seconds,
// 3 date with weekday, 4 date without the year, 5 date refreshed also when the
// hour or minute changes; anything else draws the date.
//
// Defaults: year field at (100, 10) with 10 x 14 digits, week field at
// (100, 50) with 42 x 16 images; the month and day fields start at (0, 0)
// with 0 x 0 digits, so nothing of them is drawn until SetMonthImage,
// SetDayImage (or SetMinuteImage, SetSecondImage) sets them. A field without
// a strip or with an empty size draws nothing.
//
// Bitmaps are the caller's (not owned), except the resized copy SetBkImage
// makes when asked, which the control frees. Values outside their digits are
// taken modulo (a year of 12024 shows 2024; negative values count as their
// magnitude). The timer runs until StopTimer or the window's end.
#include "brennic_api.h"
#include "platform/base/types.h"
#include "platform/ui/dc.h"
#include "platform/ui/wnd.h"
#include "str_geometry.h"

class BRENNIC_API CMyDateTimeCtrl : public CWnd {
 public:
  CMyDateTimeCtrl();
  ~CMyDateTimeCtrl() override;

  using CWnd::Create;
  using CWnd::MoveWindow;
  virtual int SetBitmap(LPCTSTR path);  // 0: images come as handles
  // Flags: 0x10 border, 0x20 visible, 0x40 disabled, 0x1 notify style.
  virtual BOOL Create(int x, int y, int w, int h, CWnd* parent, UINT id, int flags, CWnd* context = nullptr);
  virtual BOOL Create(const RECT& rect, CWnd* parent, UINT id, int flags, const CWnd* context = nullptr);
  virtual int ShowWindow2(int show);
  virtual int RedrawWindow(BOOL erase);
  virtual int SendUserDecision();
  virtual int PrepareDC();

  // Strip and geometry of each field; the last two integers are not used.
  void SetYearImage(HBITMAP strip, int x, int y, int digitW, int digitH, int = 0, int = 0);
  void SetHourImage(HBITMAP strip, int x, int y, int digitW, int digitH, int a = 0, int b = 0) {
    SetYearImage(strip, x, y, digitW, digitH, a, b);
  }
  void SetMonthImage(HBITMAP strip, int x, int y, int digitW, int digitH, int monthMode = 10, int = 0);
  void SetMinuteImage(HBITMAP strip, int x, int y, int digitW, int digitH, int monthMode = 10, int b = 0) {
    SetMonthImage(strip, x, y, digitW, digitH, monthMode, b);
  }
  void SetDayImage(HBITMAP strip, int x, int y, int digitW, int digitH, int = 0, int = 0);
  void SetSecondImage(HBITMAP strip, int x, int y, int digitW, int digitH, int a = 0, int b = 0) {
    SetDayImage(strip, x, y, digitW, digitH, a, b);
  }
  void SetWeekImage(HBITMAP strip, int x, int y, int w, int h, int = 0, int = 0);
  void SetAmPmImage(HBITMAP strip, int x, int y, int w, int h, int a = 0, int b = 0) {
    SetWeekImage(strip, x, y, w, h, a, b);
  }
  // With `copy` a copy resized to cx x cy (the bitmap's own size when either is 0 or below).
  void SetBkImage(HBITMAP background, int cx, int cy, BOOL copy);
  // The bitmaps in the order: two stored, month strip, week strip, year strip,
  // day strip, one stored. Returns 1.
  int ReSkin(HBITMAP background, int positionMode, int storedFlag, HBITMAP stored1, HBITMAP stored2, HBITMAP month,
             HBITMAP week, HBITMAP year, HBITMAP day, HBITMAP stored3, COLORREF storedColor);
  // ReSkin's arguments, then: two stored integers, four stored integers, the
  // year position and digit size, a stored integer, the day position and digit
  // size, a stored integer, the week position and size, four stored integers
  // and the auxiliary rectangle (x, y, w, h). Returns 1.
  int Start(HBITMAP background, int positionMode, int storedFlag, HBITMAP stored1, HBITMAP stored2, HBITMAP month,
            HBITMAP week, HBITMAP year, HBITMAP day, HBITMAP stored3, COLORREF storedColor, int s1, int s2, int s3,
            int s4, int s5, int s6, int yearX, int yearY, int yearW, int yearH, int s7, int dayX, int dayY, int dayW,
            int dayH, int s8, int weekX, int weekY, int weekW, int weekH, int s9, int s10, int s11, int s12, int auxX,
            int auxY, int auxW, int auxH);
  int Start(HBITMAP background, int positionMode, int storedFlag, HBITMAP stored1, HBITMAP stored2, HBITMAP month,
            HBITMAP week, HBITMAP year, HBITMAP day, HBITMAP stored3, COLORREF storedColor, POINT p1, SIZE z1,
            SIZE z2, POINT yearPos, SIZE yearSize, int s7, POINT dayPos, SIZE daySize, int s8, const Box_s& week2,
            const Box_s& box, const Box_s& aux);

  void SetDateMode(int mode) { m_nMode = mode; }
  int GetDateMode() const { return m_nMode; }
  void SetDate(int year, int month, int day, BOOL repaint = TRUE);
  // Hours above 12 are reduced by 12; `pm` picks the AM/PM image.
  void SetTime2(int hour, int minute, int second, BOOL pm, BOOL repaint = TRUE);
  // repaint -1: decide by the display mode whether the shown value changed.
  void SetTime(int hour, int minute, int second, int repaint);
  void SetTime(const SYSTEMTIME* time, int repaint);
  // Shows the local time now when asked; starts timer 1 (1000 ms) unless one runs. Returns the timer id.
  int StartTimer(BOOL showNow = TRUE);
  void StopTimer();
  void SetAuxImageIndex(int index, BOOL repaint = FALSE);
  int GetAuxImageIndex() const { return m_nAuxIndex; }
  void MoveWindow(int x, int y, int w, int h, BOOL repaint = TRUE);

  // The 14 digits: year 4, month 2, day 2, hour 2, minute 2, second 2.
  const BYTE* GetDigits() const { return m_digits; }
  BOOL IsPM() const { return m_bPM; }
  const SYSTEMTIME& GetStoredTime() const { return m_time; }
  // Draws the display into `dc` (the window's client size).
  void DrawDisplay(HDC dc);

  void OnPaint() override;
  BOOL OnEraseBkgnd(HDC dc) override;
  void OnTimer(UINT_PTR id) override;
  void OnDestroy() override;

 protected:
  UINT m_nID = 0;
  int m_x = 0;
  int m_y = 0;
  int m_nWidth = 0;
  int m_nHeight = 0;
  CRect m_rcWindow;
  HBITMAP m_hBk = nullptr;
  COLORREF m_clrStored = 0xFFFFFFFF;
  int m_nMode = 3;
  int m_nStoredA[4] = {0, 0, 0, 0};
  SIZE m_szYear{10, 14};
  SIZE m_szMonth{0, 0};
  SIZE m_szDay{0, 0};
  int m_nStoredB[2] = {5, 0};
  int m_nMonthMode = 10;
  int m_nStoredC[2] = {7, 20};
  POINT m_ptYear{100, 10};
  POINT m_ptMonth{0, 0};
  POINT m_ptDay{0, 0};
  int m_nStoredD[4] = {0, 0, 0, 0};
  POINT m_ptWeek{100, 50};
  SIZE m_szWeek{42, 16};
  int m_nAuxIndex = 0;
  CRect m_rcAux;
  int m_nPositionMode = 0;
  int m_nStoredFlag = 0;
  HBITMAP m_hStored1 = nullptr;
  HBITMAP m_hStored2 = nullptr;
  HBITMAP m_hWeek = nullptr;
  HBITMAP m_hYear = nullptr;
  HBITMAP m_hMonth = nullptr;
  HBITMAP m_hDay = nullptr;
  HBITMAP m_hStored3 = nullptr;
  UINT_PTR m_nTimerId = 0;
  BOOL m_bPM = FALSE;
  SYSTEMTIME m_time{};
  BYTE m_digits[14] = {0};
  HBITMAP m_hBkCopy = nullptr;  // owned: the resized copy of SetBkImage

 private:
  void Repaint(BOOL repaint);
  void DropCopy();
};

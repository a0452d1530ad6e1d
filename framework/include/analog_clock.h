#pragma once
// CAnalogClock: an analogue clock made of images. A background bitmap and, for
// the hour, minute and second hands, lists of pre-drawn images (one per hand
// position) with optional shadow lists, plus a centre pin, its shadow and an
// overlay. A window timer (id 1, period chosen by the caller) picks each
// hand's image from the local time (the process clock, platform/base/systime.h):
//   hour   = trunc(H / 12.0 * (hour mod 12) + minute / 12)   (minute / 12 in integers)
//   minute = trunc(M / 60.0 * minute),  second = trunc(S / 60.0 * second)
// with H, M, S the image counts of the three lists. The hour list can also
// serve as a gauge (SetValueRange, SetIntValue, SetValue).
//
// Painting draws nothing unless the hour and minute indexes name entries with
// images. Otherwise, into a picture of the window size: the background (from
// its top-left, or from the window's x, y in position mode; black when there is
// no background), the pin shadow, the hour, minute and (when seconds are
// shown) second shadows, the hour, minute and second hands, the pin and the
// overlay, each image in its own rectangle (a width or height of 0 or below:
// the image's own size); then the picture goes to the window.
//
// Ownership: list entries belong to their lists and delete their images
// unless added as not owned; pin, pin shadow and overlay images belong to the
// clock; the background bitmap is the caller's unless given as owned.
// Texts are stored (numbers printed into 30-character buffers, so at most 29
// characters) but not drawn. The font face is cut at 31 characters.
#include <string>

#include "brennic_api.h"
#include "platform/base/arrays.h"
#include "platform/base/types.h"
#include "platform/ui/dc.h"
#include "platform/ui/wnd.h"

class CxImage;

// One image of a hand list.
struct cximage_data_s {
  BYTE notOwned;
  int x;
  int y;
  int width;
  int height;
  CxImage* image;
};
using CxImageDataList = platform::TypedArray<cximage_data_s*, cximage_data_s*>;

class BRENNIC_API CAnalogClock : public CWnd {
 public:
  CAnalogClock();
  ~CAnalogClock() override;

  using CWnd::Create;
  using CWnd::MoveWindow;
  // Flags: 0x10 border, 0x20 visible, 0x40 disabled, 0x1 notify style.
  virtual BOOL Create(int x, int y, int w, int h, CWnd* parent, UINT id, int flags, CWnd* context = nullptr);
  virtual BOOL Create(const RECT& rect, CWnd* parent, UINT id, int flags, const CWnd* context = nullptr);

  // Append an entry; the new index, or -1 for a null image. AddHourImage also
  // makes the hour image count index + 1.
  int AddHourImage(CxImage* image, int x, int y, int w, int h, BOOL notOwned = FALSE);
  int AddHourShadowImage(CxImage* image, int x, int y, int w, int h, BOOL notOwned = FALSE);
  int AddMinuteImage(CxImage* image, int x, int y, int w, int h, BOOL notOwned = FALSE);
  int AddMinuteShadowImage(CxImage* image, int x, int y, int w, int h, BOOL notOwned = FALSE);
  int AddSecondsImage(CxImage* image, int x, int y, int w, int h, BOOL notOwned = FALSE);
  int AddSecondsShadowImage(CxImage* image, int x, int y, int w, int h, BOOL notOwned = FALSE);
  int AddImageTo(CxImageDataList& list, CxImage* image, int x, int y, int w, int h, BOOL notOwned);
  void ClearList(CxImageDataList& list);
  // Replace the image (deleting the previous one) and store its rectangle and value.
  void SetPinImage(CxImage* image, int x, int y, int w, int h, int value = 0);
  void SetPinShadowImage(CxImage* image, int x, int y, int w, int h, int value = 0);
  void SetOverlayImage(CxImage* image, int x, int y, int w, int h, int value = 0);
  // The background (not owned), its size and position mode; returns 1.
  int SetBkImage(HBITMAP bitmap, int width, int height, int positionMode);
  void SetBkImage(HBITMAP bitmap, BOOL owned);
  void ShowSeconds(BOOL show);

  // Reads the local time and sets the three indexes; repaints when asked and
  // an index differs from the one last drawn. Returns the hour index.
  int ShowCurTime(BOOL repaint = TRUE);
  // Starting returns the running timer's id, or (after showing the time when
  // showNow) starts timer 1 and returns 1 (0 without a window). Stopping kills it and returns 0.
  int StartTimer(BOOL start, int periodMs = 1000, BOOL showNow = TRUE);
  void SetImageIndex(int index, BOOL repaint = TRUE);
  int GetCurImageIndex() const { return m_nHourIndex; }
  int GetMinuteIndex() const { return m_nMinuteIndex; }
  int GetSecondIndex() const { return m_nSecondIndex; }
  void SetValueRange(double min, double max);
  void SetIntValue(int value, BOOL repaint = TRUE);
  void SetValue(double value, LPCTSTR format, BOOL repaint = TRUE);

  void SetText(LPCTSTR text, BOOL repaint = FALSE);
  void SetTextWithInt(int value, BOOL repaint = FALSE);
  void SetTextWithDouble(LPCTSTR format, double value, BOOL repaint = FALSE);
  void SetTextWithMargin(LPCTSTR text, int left, int top, int right, int bottom, UINT format, BOOL repaint = FALSE);
  void SetTextArea(int x, int y, int w, int h, UINT format, BOOL repaint = FALSE);
  void SetTextArea(const RECT& rect, UINT format, BOOL repaint = FALSE);
  // right = width + left - right margin, bottom = height + top - bottom margin.
  void SetTextAreaWithMargin(int left, int top, int right, int bottom, UINT format, BOOL repaint = FALSE);
  // A second colour of 0xFFFFFFFF takes the first.
  void SetTextColor(COLORREF color, COLORREF second = 0xFFFFFFFF, BOOL repaint = FALSE);
  void SetFontFace(LPCTSTR face, int height, BOOL bold, BYTE italic = 0, BYTE underline = 0, BYTE strikeOut = 0,
                   BOOL antialiased = TRUE);
  LPCTSTR GetText() const { return m_strText.c_str(); }
  CRect GetTextRect() const { return m_rcText; }

  void MoveWindow(int x, int y, int w, int h, BOOL repaint = TRUE);
  void Refresh();
  void Clean();

  // Draws the clock's picture into `dc`; FALSE (nothing drawn) when the hands are missing.
  BOOL DrawClock(HDC dc);

  void OnPaint() override;
  void OnTimer(UINT_PTR id) override;
  BOOL OnEraseBkgnd(HDC dc) override;

  CxImageDataList m_listHour;
  CxImageDataList m_listMinute;
  CxImageDataList m_listSecond;
  CxImageDataList m_listHourShadow;
  CxImageDataList m_listMinuteShadow;
  CxImageDataList m_listSecondShadow;

 protected:
  struct Layer {
    int value = 0;
    CRect rect;
    CxImage* image = nullptr;
  };

  DWORD m_dwOption = 1;
  UINT m_nID = 0;
  int m_x = 0;
  int m_y = 0;
  CRect m_rcWindow;
  CRect m_rcText;
  int m_nWidth = 0;
  int m_nHeight = 0;
  UINT m_nTextFormat = 37;
  COLORREF m_clrText = 0;
  COLORREF m_clrText2 = 0;
  CFont m_font;
  std::u16string m_strText;
  BOOL m_bBkOwned = FALSE;
  int m_nPositionMode = 0;
  HBITMAP m_hBk = nullptr;
  Layer m_pin;
  Layer m_pinShadow;
  Layer m_overlay;
  UINT_PTR m_nTimerId = 0;
  double m_dMin = 0;
  double m_dMax = 0;
  double m_dStep = 0;
  SYSTEMTIME m_time{};
  int m_nHourIndex = 0;
  int m_nMinuteIndex = 0;
  int m_nSecondIndex = 0;
  int m_nHourCount = 0;
  int m_nLastHour = -1;
  int m_nLastMinute = -1;
  int m_nLastSecond = -1;

 private:
  void SetLayer(Layer& layer, CxImage* image, int x, int y, int w, int h, int value);
  void FreeBackground();
  void RepaintText(BOOL repaint);
};

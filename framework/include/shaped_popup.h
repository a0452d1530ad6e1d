#pragma once
// The mechanics shared by the framework's shaped notice windows
// (CSplashScreenEx, CWaitConfirmDlg): a borderless topmost popup whose shape
// and background come from a picture, an animated foreground (the frames of a
// GIF or a horizontal strip of equal frames), a main text, an elapsed-seconds
// counter, a guide line, a countdown that closes the window, fades over the
// window's opacity, dragging by the body and an optional modal loop.
//
// Timers run on the window layer's clock: 1 the countdown (1000 ms), 2 the
// elapsed seconds (1000 ms), 3 the foreground frames (the frame period), 5 the
// work period (a hook for derived windows; ignored here).
//
// Fades: the window becomes a layered window and its opacity steps from 0 to
// 255 (showing, 500 ms) or back (hiding, 200 ms) on the timer clock; the call
// returns at once. A window hidden with a fade is hidden (and, when asked,
// destroyed) when the fade ends. m_pfnAnimateWindow is the fade; null makes
// fading plain show and hide.
//
// Texts and paths are cut to their buffers (main text 2047 characters, guide
// line 599, paths 259, box texts 19).
#include "brennic_api.h"
#include "platform/kits/ximage.h"
#include "platform/sys/runtime_class.h"
#include "platform/ui/dc.h"
#include "platform/ui/wnd.h"
#include "work_callback.h"

struct login_info_s;

// AnimateWindow flags as the fades take them, and one of the framework's own.
#define AW_HIDE 0x00010000
#define AW_ACTIVATE 0x00020000
#define AW_BLEND 0x00080000
#define KV_AW_DESTROY 0x40000000  // destroy the window once it is hidden

// Fades a window in (AW_BLEND, AW_ACTIVATE) or out (AW_BLEND | AW_HIDE) over
// `ms` milliseconds of the timer clock by its layered opacity; a fade running
// on the window is replaced. Shows the window at opacity 0 first when fading
// in. FALSE for a missing window or without AW_BLEND.
BRENNIC_CAPI BOOL KvFadeWindow(HWND hwnd, DWORD ms, DWORD flags);
// Ends a running fade at once (shown at full opacity, or hidden/destroyed as the fade would).
BRENNIC_CAPI void KvFinishFade(HWND hwnd);
// Whether a fade runs on the window.
BRENNIC_CAPI BOOL KvIsFading(HWND hwnd);

using KvAnimateWindowProc = BOOL (*)(HWND hwnd, DWORD ms, DWORD flags);

class BRENNIC_API CKvShapedPopup : public CWnd, public CObject {
 public:
  static constexpr int kTextSize = 2048;
  static constexpr int kGuideSize = 600;
  static constexpr int kPathSize = 260;
  static constexpr int kBoxTextSize = 20;

  CKvShapedPopup(int autoDelete, HWND parent);
  ~CKvShapedPopup() override;

  using CWnd::Create;
  // Registers the class (see the .cpp) and creates the hidden popup; nonzero on success.
  virtual BOOL Create(HWND parent, LPCTSTR className, LPCTSTR text, DWORD countdownSeconds, DWORD style);
  // Places, shows, starts the timers and, when modal, runs a modal loop until
  // Hide; returns the loop's result (0 when not modal, -1 when the loop could not run).
  virtual int Show(BOOL modal, int workMs, int countdownSeconds, DWORD framePeriodMs, int fadeMode, int extra);
  void StopAllTimers();
  // Stores position and size, the same-size flag and the box rectangles, and moves the window.
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);

  BOOL SetBitmap(UINT resourceId, COLORREF key, BOOL useKey);
  BOOL SetBitmap(UINT resourceId, short red, short green, short blue, BOOL useKey);
  virtual BOOL SetBitmap(LPCTSTR file, COLORREF key, int = 0, int = 0);
  BOOL SetBitmap(LPCTSTR file, short red, short green, short blue, BOOL = FALSE, int = 0);
  BOOL SetBitmapFromPNG(HINSTANCE module, UINT resourceId, COLORREF key, int, int, BOOL setWindowSize);
  virtual BOOL SetBitmapHandle(HBITMAP bitmap, COLORREF key, BOOL useKey, BOOL rowsReversed, BOOL setWindowSize);

  int LoadForegroundImage(LPCTSTR file, BYTE imageType, int x, int y);
  void SetForegroundImagePath(LPCTSTR file, BYTE imageType);
  int SetForegroundAtlasImage(HBITMAP strip, int frameWidth, int frameHeight, int frameCount, int x, int y,
                              int extra = -1, DWORD extra2 = 0xFFFFFFFF);
  int SetForegroundAtlasImageByPath(LPCTSTR file, int frameWidth, int frameHeight, int frameCount, int x, int y,
                                    int extra = -1, DWORD extra2 = 0xFFFFFFFF);

  void SetText(LPCTSTR text, BOOL append = FALSE, BOOL replaceLastLine = FALSE, int maxLines = 0,
               BOOL redraw = TRUE);
  void SetTextColor(COLORREF colour, BOOL redraw = TRUE);
  void SetTextFont(LPCTSTR face, int tenthsOfPoint, int style);
  void SetTextDefaultFont();
  void SetTextFormat(UINT format) { m_nTextFormat = format; }
  void SetTextRect(int left, int top, int right, int bottom, BOOL redraw = TRUE);
  void SetTextRect(const CRect& rect);
  void SetTextRect2(int x, int y, int width, int height, BOOL redraw = TRUE) {
    SetTextRect(x, y, x + width, y + height, redraw);
  }
  void SetGuideTextMsg(LPCTSTR text);
  void ShowElpasedTime(RECT rect, BOOL show);
  void SetTimeoutSeconds(DWORD seconds) { m_dwCountdown = seconds; }
  void SetAutoDelete(BOOL on) { m_bAutoDelete = on; }
  void SetDestroyWndOnHide(BOOL on) { m_bDestroyOnHide = on; }
  void SetLoginInfo(login_info_s* info) { m_pLoginInfo = info; }
  login_info_s* GetLoginInfo() const { return m_pLoginInfo; }
  int GetBitmapWidth() const { return m_nBgWidth; }
  int GetBitmapHeight() const { return m_nBgHeight; }

  // Draws the window into `dc`: frame -1 the current one.
  void DrawWindow(HDC dc, int frame);

  BOOL PreTranslateMessage(MSG* msg) override;
  void PostNcDestroy() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // ---- state (public, as the system's windows read it) ----
  int m_bAutoDelete;
  int m_bDestroyOnHide = 0;
  int m_bShowElapsed = 0;
  int m_bInModalLoop = 0;
  UINT_PTR m_nTimerCountdown = 0;  // id 1 while running
  UINT_PTR m_nTimerWork = 0;       // id 5
  UINT_PTR m_nTimerElapsed = 0;    // id 2
  UINT_PTR m_nTimerFrame = 0;      // id 3
  int m_nFramePeriod = 0;
  int m_nWorkPeriod = 0;
  int m_nElapsed = 0;
  CxImage* m_pForeground = nullptr;  // owned
  BYTE m_nForegroundType = 0;
  int m_nFgFrameCount = 0;
  WCHAR m_szForegroundPath[kPathSize] = {};
  login_info_s* m_pLoginInfo = nullptr;
  int m_bSameSize = 0;
  int m_nBgWidth = 0;
  int m_nBgHeight = 0;
  int m_nWndWidth = 0;
  int m_nWndHeight = 0;
  int m_nWndX = 0;
  int m_nWndY = 0;
  int m_nStripFrames = 0;
  int m_nStripExtra = -1;
  int m_nCurFrame = -1;
  HBITMAP m_hStrip = nullptr;  // not owned, unless loaded from a file by the window
  int m_nFgX = 0;
  int m_nFgY = 0;
  int m_nFrameWidth = 0;
  int m_nFrameHeight = 0;
  CRect m_rcStrip;
  DWORD m_dwStripExtra = 0xFFFFFFFF;
  KvAnimateWindowProc m_pfnAnimateWindow = nullptr;
  HWND m_hParent = nullptr;
  CBitmap m_bmpBackground;
  CFont m_fontText;
  HRGN m_hRgn = nullptr;  // the last region handed to the window
  DWORD m_dwStyle = 0;
  DWORD m_dwCountdown = 2;
  int m_nCountdown = 0;
  WCHAR m_szText[kTextSize] = {};
  CRect m_rcElapsed{0, 0, 100, 30};
  CRect m_rcText{0, 0, 0, 0};
  UINT m_nTextFormat = 84;
  COLORREF m_crText = 0;
  WCHAR m_szGuide[kGuideSize] = {};
  WCHAR m_szCloseText[kBoxTextSize] = {};
  CRect m_rcClose{0, 0, 100, 30};

 protected:
  // Hides (with the fade), enables the parent, kills timers 2, 1 and 5 and
  // ends the modal loop with `result`; returns whether a fade now hides the window.
  bool HideAndEndLoop(int result, bool destroyAfterFade);
  // Destroys the window now, or lets the running fade destroy it.
  void DestroyAfterHide(bool fading);
  // Whether the boxes are drawn (step 8) and the Close box is repainted by the countdown.
  virtual bool HasBoxes() const = 0;
  // Draws the boxes onto the window's DC.
  virtual void DrawBoxes(HDC dc) = 0;
  // Places the box rectangles for a window of width x height.
  virtual void PlaceBoxes(int width, int height) = 0;
  // The countdown reached its length.
  virtual void OnCountdownEnd() = 0;
  // Called by Show after the timers are killed and the values stored.
  virtual void OnShowValues(BOOL modal, int extra) {}
  // Called whenever a background is taken (after the placement).
  virtual void OnBackgroundTaken() {}
  // A click outside the boxes (or on a window without boxes): drags the window.
  void DragByBody(CPoint point);
  // A press that closes a window with style 0x20; true when it is one.
  static bool IsClosingInput(UINT message);
  // A box: filled with 0xE2E2E2, its text centred on one line ("%s (%d/%d)"
  // with the seconds left and the countdown length when withCountdown), a focus rectangle.
  void DrawBox(HDC dc, const CRect& box, LPCTSTR text, bool withCountdown);
  void Redraw();
  void ApplyRegion(COLORREF key, BOOL useKey, BOOL rowsReversed);

  BOOL OnEraseBkgnd(HDC dc) override;
  void OnPaint() override;
  void OnTimer(UINT_PTR id) override;

 private:
  void ReleaseStrip();
  bool m_bOwnsStrip = false;
  bool* m_pAlive = nullptr;  // cleared by the destructor while Show's modal loop runs
};

// Copies `text` (null: empty) into `buffer` of `size` characters, cut to size - 1.
inline void KvCopyCut(WCHAR* buffer, int size, LPCTSTR text) {
  int i = 0;
  if (text)
    for (; i < size - 1 && text[i]; ++i) buffer[i] = text[i];
  buffer[i] = 0;
}

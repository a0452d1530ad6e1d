#pragma once
// CxWallpadWnd: a borderless top-level pop-up window shaped and painted by a
// bitmap (its wallpaper), with an optional animated foreground (the frames of
// a GIF or a horizontal strip of frames), a timeout that hides it, an
// optional modal run, OK and close hot areas at the bottom, and callbacks: one
// that reports the end of its work, one through which it asks its host to
// show, hide, create or destroy other such windows by name.
//
// Contract:
//  - Drawing needs a background bitmap: the background and the foreground
//    frame are composed at the bitmap's size, then copied 1:1 when the window
//    has the bitmap's size, else scaled to fit (never enlarged) keeping the
//    aspect ratio and centred. Texts are stored, not drawn.
//  - The window's shape is the region of the bitmap's kept pixels
//    (GfxCreateRgnFromBitmap): with the key colour (a COLORREF) left out, or,
//    for a picture file with alpha, its fully transparent pixels.
//  - Timers (ids): 1 counts seconds to the timeout (1 ... 1000 s), then hides
//    the window (modal result 2, code 0); 2 counts the elapsed seconds while
//    ShowElpasedTime asked for it; 3 advances the foreground frame with the
//    animation period Show was given (1 ... 59999 ms), wrapping to frame 0.
//  - Show with `modal` disables the parent, runs the window's modal loop and
//    returns the result Hide gave it (2 from the hot areas and the timeout);
//    a modeless Show returns 0. With `centre` the window moves to the centre
//    of the screen.
//  - Hide calls the work-ended callback (context, tag, code, 0, source file
//    path, null, null, null) when callback, context and a non-zero tag are set
//    and code >= 0. A click in the OK area (button mode 0x1) hides with code
//    1, in the close area (0x2) with code 0; any other click drags the window.
//  - Texts longer than their fields are cut: foreground and source paths at
//    259 characters, the guide text at 299, the OK and close texts at 19.
//  - Window commands of the static SetWndPos (a host's list of windows, found
//    by class or window name): 256 create when needed and show, 48 hide the
//    list's window whose handle is the first field of `data` (only a window of
//    the list) and show the named one, 64 hide and destroy, 5 show, 0 hide,
//    any other value sets the z-order only. -1 when the name is not in the
//    list, else 1.
#include <vector>

#include "brennic_api.h"
#include "work_callback.h"
#include "platform/sys/runtime_class.h"
#include "platform/ui/dc.h"
#include "platform/ui/wnd.h"

class CxImage;
class CxWallpadWnd;

// The window-control callback: (context, data, length, name, command, rectangle, insert-after window).
typedef int (*callbackdef_wallpad_wnd_ctrl)(void* context, void* data, UINT length, LPCTSTR name, int command,
                                             RECT* rect, HWND insertAfter);
// A host's windows.
using CxWallpadWndList = std::vector<CxWallpadWnd*>;

// Destroys each created window of the list, deletes each object and empties the list.
BRENNIC_API void GfxWallpadWndList_Clear(CxWallpadWndList& list);

class BRENNIC_API CxWallpadWnd : public CWnd, public CObject {
  DECLARE_DYNCREATE(CxWallpadWnd)

 public:
  enum { kTimerTimeout = 1, kTimerElapsed = 2, kTimerAnimation = 3, kTimerIdle = 5 };
  enum { kCmdHide = 0, kCmdShow = 5, kCmdSwap = 48, kCmdDestroy = 64, kCmdRun = 256 };
  enum { kButtonOk = 0x1, kButtonClose = 0x2 };

  explicit CxWallpadWnd(HWND parent = nullptr, CWnd* callbackContext = nullptr);
  ~CxWallpadWnd() override;

  BOOL PreTranslateMessage(MSG* msg) override;
  void PostNcDestroy() override;

  using CWnd::Create;
  // The window name falls back to the class name; a tool window with the
  // pop-up style at (0, 0). TRUE when the window exists.
  virtual BOOL Create(LPCTSTR windowName, LPCTSTR className, DWORD value, int width, int height, HWND parent,
                      LPCTSTR unused, DWORD timeoutSeconds);
  // The window-control callback with these arguments; -1 without one.
  virtual int SetWndPos(void* data, UINT length, LPCTSTR name, int command, RECT* rect, HWND insertAfter);
  // The window-control callback with command 256; -1 without one.
  virtual int RunApp(void* data, UINT length, LPCTSTR name, LPCTSTR unused);

  static int SetWndPos(CxWallpadWndList& list, void* data, UINT length, LPCTSTR name, int command, RECT* rect,
                       HWND insertAfter);
  static CxWallpadWnd* GetWndByName(const CxWallpadWndList& list, LPCTSTR name);

  // ---- background ----
  BOOL SetBitmap(LPCTSTR file, COLORREF key, int = 0, int = 0);
  BOOL SetBitmap(LPCTSTR file, short r, short g, short b, int = 0, int = 0);
  // A bitmap resource of the module that holds it; 0 when it cannot be loaded.
  BOOL SetBitmap(UINT bitmapId, COLORREF key, BOOL shape);
  // A negative component: colour 0 and no shaping.
  BOOL SetBitmap(UINT bitmapId, short r, short g, short b, BOOL shape);
  // A "PNG" resource of `instance`, not shaped; 0 when it is missing.
  BOOL SetBitmapFromPNG(HINSTANCE instance, UINT id, COLORREF key, int, int, BOOL fitWindow);
  // Takes the bitmap (owned from here on) when given; 0 without any bitmap.
  // `bottomUp` is passed to the region builder as its row order.
  BOOL SetBitmapHandle(HBITMAP bitmap, COLORREF key, BOOL shape, BOOL bottomUp, BOOL fitWindow);
  int GetBitmapWidth() const { return m_nBmpWidth; }
  int GetBitmapHeight() const { return m_nBmpHeight; }

  // ---- foreground ----
  // All frames of the file; at (x, y), or centred on the bitmap when x or y
  // is negative. The frame count; 0 when the load fails (nothing changes then).
  int LoadForegroundImage(LPCTSTR file, BYTE type, int x, int y);
  void SetForegroundImagePath(LPCTSTR file, BYTE type);
  // A horizontal strip of `count` frames of frameW x frameH at (x, y); the
  // strip stays the caller's. 1.
  int SetForegroundAtlasImage(HBITMAP strip, int frameW, int frameH, int count, int x, int y, int startIndex,
                              DWORD value);
  // The strip from a bitmap file (kept by the window); 0 when it does not load.
  int SetForegroundAtlasImageByPath(LPCTSTR file, int frameW, int frameH, int count, int x, int y, int startIndex,
                                    DWORD value);
  int GetCurrentFrame() const { return m_nAtlasCurFrame; }
  int GetForegroundFrameCount() const { return m_nFgFrameCount; }

  // ---- texts and callbacks ----
  void SetBitmapSrcFilePath(LPCTSTR path, BYTE value);
  void SetGuideTextMsg(LPCTSTR text);
  void SetOkCloseButtonText(LPCTSTR ok, LPCTSTR close, int buttonMode, CWnd* context,
                            callbackdef_on_work_noti callback, int tag);
  void SetWorkEndedCallback(CWnd* context, callbackdef_on_work_noti callback, UINT tag);
  void SetWndCtrlCallback(CWnd* context, callbackdef_wallpad_wnd_ctrl callback, UINT value);
  void SetTextColor(COLORREF color, BOOL redraw);
  // pointSize in tenths of a point; weight 700 or 400.
  void SetTextFont(LPCTSTR face, int pointSize, BOOL bold, int italic, int underline);
  void SetTextDefaultFont();
  void SetTextFormat(UINT format) { m_nTextFormat = format; }
  // right < 1 adds the bitmap width, bottom < 1 the bitmap height.
  void SetTextRect(int left, int top, int right, int bottom, BOOL redraw);
  void SetTextRect(CRect& rect);
  void SetTextRect2(int x, int y, int w, int h, BOOL redraw);
  void ShowElpasedTime(RECT rect, BOOL show);
  void SetTimeoutSeconds(DWORD seconds) { m_nTimeoutSeconds = seconds; }
  void SetDestroyWndOnHide(BOOL destroy) { m_bDestroyOnHide = destroy; }
  // Keeps the pointer; a non-null folder becomes the framework's program folder.
  void SetExeDir(LPCTSTR folder);

  // ---- place and life ----
  using CWnd::MoveWindow;
  void MoveWindow(int x, int y, int w, int h, BOOL repaint);
  void MoveWindowUsingBgSize(int x, int y, BOOL repaint);
  int Show(BOOL centre, BOOL modal, int animationMs, int timeoutSeconds, int unused = 0);
  void Hide(BOOL destroy, int modalResult, int code);
  void StopAllTimers();

  // ---- state (for hosts and tests) ----
  LPCTSTR GetClassNameText() const { return m_pszClassName; }
  LPCTSTR GetWindowNameText() const { return m_pszWndName; }
  const CRect& GetOkRect() const { return m_rcOk; }
  const CRect& GetCloseRect() const { return m_rcClose; }
  const CRect& GetTextRect() const { return m_rcText; }
  LPCTSTR GetGuideText() const { return m_szGuideText; }
  LPCTSTR GetOkText() const { return m_szOkText; }
  LPCTSTR GetCloseText() const { return m_szCloseText; }
  LPCTSTR GetForegroundImagePath() const { return m_szFgImagePath; }
  LPCTSTR GetSrcFilePath() const { return m_szSrcFilePath; }
  int GetElapsedSeconds() const { return m_nElapsedSeconds; }
  int GetTimeoutCount() const { return m_nTimeoutCount; }
  DWORD GetTimeoutSeconds() const { return m_nTimeoutSeconds; }
  int GetAnimationPeriod() const { return m_nAnimationMs; }
  BOOL IsModal() const { return m_bModal; }
  BOOL IsSameSize() const { return m_bSameSize; }
  CPoint GetWindowPosition() const { return CPoint(m_nWndX, m_nWndY); }
  CSize GetWindowSize() const { return CSize(m_nWndWidth, m_nWndHeight); }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  BOOL OnEraseBkgnd(HDC dc) override;
  void OnPaint() override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnTimer(UINT_PTR id) override;

 private:
  void Draw(HDC dc, int frame);
  void DrawForeground(HDC dc, int frame);
  void CentrePosition(bool onParent);
  void ApplyRegion(HRGN region);
  int FrameCountForAnimation() const;

  BOOL m_bDestroyOnHide = FALSE;
  BOOL m_bShowElapsedTime = FALSE;
  BOOL m_bModal = FALSE;
  UINT_PTR m_nTimerTimeout = 0, m_nTimerAnimation = 0, m_nTimerElapsed = 0;
  int m_nAnimationMs = 0;
  int m_nElapsedSeconds = 0;
  LPTSTR m_pszClassName = nullptr;
  LPTSTR m_pszWndName = nullptr;
  CxImage* m_pFgImage = nullptr;
  BYTE m_nFgImageType = 0;
  BYTE m_nSrcPathValue = 0;
  int m_nFgFrameCount = 0;
  LPCTSTR m_pszExeDir = nullptr;
  TCHAR m_szFgImagePath[260] = {};
  TCHAR m_szSrcFilePath[260] = {};
  int m_nButtonMode = 0;
  CRect m_rcOk{0, 0, 100, 30};
  CRect m_rcClose{0, 0, 100, 30};
  TCHAR m_szGuideText[300] = {};
  TCHAR m_szOkText[20] = {};
  TCHAR m_szCloseText[20] = {};
  callbackdef_wallpad_wnd_ctrl m_pfnWndCtrl = nullptr;
  CWnd* m_pWndCtrlContext = nullptr;
  UINT m_nWndCtrlValue = 0;
  callbackdef_on_work_noti m_pfnWorkEnded = nullptr;
  CWnd* m_pWorkEndedContext = nullptr;
  UINT m_nWorkEndedTag = 0;
  BOOL m_bSameSize = FALSE;
  int m_nBmpWidth = 0, m_nBmpHeight = 0;
  int m_nWndWidth = 0, m_nWndHeight = 0, m_nWndX = 0, m_nWndY = 0;
  int m_nAtlasFrameCount = 0;
  int m_nAtlasStartIndex = -1;
  int m_nAtlasCurFrame = -1;
  HBITMAP m_hAtlas = nullptr;
  HBITMAP m_hAtlasOwned = nullptr;  // a strip the window loaded itself
  int m_nFgX = 0, m_nFgY = 0, m_nAtlasFrameW = 0, m_nAtlasFrameH = 0;
  CRect m_rcAtlas;
  DWORD m_dwAtlasValue = static_cast<DWORD>(-1);
  HWND m_hParent = nullptr;
  CBitmap m_bmpBg;
  CFont m_fontText;
  HRGN m_hRgn = nullptr;  // a shape made before the window existed, applied at creation
  DWORD m_dwCreateValue = 0;
  DWORD m_nTimeoutSeconds = 2;
  int m_nTimeoutCount = 0;
  CRect m_rcElapsed{0, 0, 100, 30};
  CRect m_rcText;
  UINT m_nTextFormat = 84;
  COLORREF m_clrText = 0;
  bool* m_pAlive = nullptr;  // cleared by the destructor while Show's modal loop or Hide's callback runs
};

// The wallpad pop-up window: a bitmap-shaped top-level window with a
// foreground animation, a timeout, hot areas and a modal run.
#include "wallpad_wnd.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "../controls/control_common.h"
#include "platform/base/tchar.h"
#include "platform/kits/ximage.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/loadimage.h"
#include "platform/ui/region.h"
#include "platform/ui/shell.h"
#include "ui_image_region.h"
#include "window_helpers.h"

IMPLEMENT_DYNCREATE(CxWallpadWnd, CObject)

namespace {

constexpr UINT kSecondMs = 1000;

// Copies `text` into a field of `capacity` units, cut so that it ends with a
// whole character; null gives an empty text.
template <size_t N>
void CopyCut(TCHAR (&field)[N], LPCTSTR text) {
  size_t n = text ? tcsnlen(text, N - 1) : 0;
  if (n == N - 1 && n > 0 && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;  // half a surrogate pair
  if (n) std::memcpy(field, text, n * sizeof(TCHAR));
  field[n] = 0;
}

// A COLORREF key as the region builder compares pixels: red * 65536 + green * 256 + blue.
DWORD RegionKeyOf(COLORREF color) {
  return (static_cast<DWORD>(GetRValue(color)) << 16) | (static_cast<DWORD>(GetGValue(color)) << 8) |
         GetBValue(color);
}

// The copy is made before the old text goes: `text` may be the field itself.
void ReplaceText(LPTSTR& field, LPCTSTR text) {
  LPTSTR copy = text ? tcsdup(text) : nullptr;
  std::free(field);
  field = copy;
}

// A resource of the module copied into a heap buffer with one extra zero
// byte (the caller frees it); null and length 0 when it is missing.
BYTE* LoadResourceCopy(HINSTANCE module, UINT id, LPCTSTR type, DWORD* length) {
  *length = 0;
  HRSRC res = FindResource(module, MAKEINTRESOURCE(id), type);
  if (!res) return nullptr;
  HGLOBAL data = LoadResource(module, res);
  const void* bytes = data ? LockResource(data) : nullptr;
  const DWORD size = SizeofResource(module, res);
  if (!bytes || size == 0) return nullptr;
  auto* copy = static_cast<BYTE*>(std::malloc(size + 1));
  if (!copy) return nullptr;
  std::memcpy(copy, bytes, size);
  copy[size] = 0;
  *length = size;
  return copy;
}

// Whether `hwnd` is the window of one of the list's objects.
bool InList(const CxWallpadWndList& list, HWND hwnd) {
  if (!hwnd) return false;
  return std::any_of(list.begin(), list.end(), [hwnd](const CxWallpadWnd* w) { return w && w->m_hWnd == hwnd; });
}

}  // namespace

CxWallpadWnd::CxWallpadWnd(HWND parent, CWnd* callbackContext)
    : m_pWndCtrlContext(callbackContext), m_pWorkEndedContext(callbackContext), m_hParent(parent) {
  SetTextDefaultFont();
}

CxWallpadWnd::~CxWallpadWnd() {
  if (m_pAlive) *m_pAlive = false;
  StopAllTimers();
  if (m_hWnd) DestroyWindow();
  std::free(m_pszClassName);
  std::free(m_pszWndName);
  delete m_pFgImage;
  if (m_hAtlasOwned) DeleteObject(m_hAtlasOwned);
  if (m_hRgn) DeleteObject(m_hRgn);
}

BOOL CxWallpadWnd::PreTranslateMessage(MSG* msg) { return CWnd::PreTranslateMessage(msg); }

void CxWallpadWnd::PostNcDestroy() { CWnd::PostNcDestroy(); }

// ---- creation ---------------------------------------------------------------------------------

BOOL CxWallpadWnd::Create(LPCTSTR windowName, LPCTSTR className, DWORD value, int width, int height, HWND parent,
                          LPCTSTR, DWORD timeoutSeconds) {
  if (m_hWnd || !className || !className[0]) return FALSE;
  ReplaceText(m_pszClassName, className);
  ReplaceText(m_pszWndName, windowName && windowName[0] ? windowName : className);
  m_hParent = parent;
  m_nTimeoutSeconds = timeoutSeconds;
  m_dwCreateValue = value;
  m_nWndWidth = width;
  m_nWndHeight = height;
  m_bDestroyOnHide = FALSE;

  WNDCLASS wc{};
  wc.style = CS_DBLCLKS | CS_SAVEBITS;
  // The class procedure is what Default() reaches; the object gets the
  // messages first (as AfxRegisterWndClass's classes do).
  wc.lpfnWndProc = &::DefWindowProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
  wc.lpszClassName = m_pszClassName;
  RegisterClass(&wc);  // a class of that name from an earlier window stays as it is
  CreateEx(WS_EX_TOOLWINDOW, m_pszClassName, m_pszWndName, WS_POPUP, 0, 0, width, height, parent, nullptr);
  return m_hWnd && ::IsWindow(m_hWnd) ? TRUE : FALSE;
}

int CxWallpadWnd::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  // Shown in the task bar although it is a tool window.
  ModifyStyleEx(0, WS_EX_APPWINDOW);
  if (m_hRgn) {
    HRGN r = m_hRgn;
    m_hRgn = nullptr;
    SetWindowRgn(r, FALSE);
  }
  return 0;
}

int CxWallpadWnd::SetWndPos(void* data, UINT length, LPCTSTR name, int command, RECT* rect, HWND insertAfter) {
  if (!m_pfnWndCtrl) return -1;
  return m_pfnWndCtrl(m_pWndCtrlContext, data, length, name, command, rect, insertAfter);
}

int CxWallpadWnd::RunApp(void* data, UINT length, LPCTSTR name, LPCTSTR) {
  if (!m_pfnWndCtrl) return -1;
  return m_pfnWndCtrl(m_pWndCtrlContext, data, length, name, kCmdRun, nullptr, nullptr);
}

// ---- the host's list -------------------------------------------------------------------------

CxWallpadWnd* CxWallpadWnd::GetWndByName(const CxWallpadWndList& list, LPCTSTR name) {
  if (!name || !name[0]) return nullptr;
  for (CxWallpadWnd* w : list) {
    if (!w) continue;
    if ((w->m_pszClassName && tcscmp(w->m_pszClassName, name) == 0) ||
        (w->m_pszWndName && tcscmp(w->m_pszWndName, name) == 0))
      return w;
  }
  return nullptr;
}

int CxWallpadWnd::SetWndPos(CxWallpadWndList& list, void* data, UINT length, LPCTSTR name, int command, RECT*,
                            HWND insertAfter) {
  CxWallpadWnd* w = GetWndByName(list, name);
  if (!w) return -1;
  auto showNamed = [&]() -> int {
    if (!w->m_hWnd) {
      // Created on first use under the name it was found by.
      if (!w->Create(w->m_pszWndName, name, WS_POPUP, 0, 0, nullptr, nullptr, 0)) return 1;
    }
    ::SetWindowPos(w->m_hWnd, insertAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    ::SetForegroundWindow(w->m_hWnd);
    return 1;
  };
  switch (command) {
    case kCmdRun: return showNamed();
    case kCmdSwap: {
      // The window to put away is named by the first field of the block; only
      // a window of this list is touched.
      HWND away = nullptr;
      if (data && length >= sizeof(HWND)) std::memcpy(&away, data, sizeof away);
      if (InList(list, away))
        ::SetWindowPos(away, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_HIDEWINDOW);
      return showNamed();
    }
    case kCmdDestroy:
      if (w->m_hWnd) {
        ::ShowWindow(w->m_hWnd, SW_HIDE);
        w->DestroyWindow();
      }
      return 1;
    case kCmdShow:
      if (w->m_hWnd) {
        ::ShowWindow(w->m_hWnd, SW_SHOW);
        ::SetForegroundWindow(w->m_hWnd);
      }
      return 1;
    case kCmdHide:
      if (w->m_hWnd) ::ShowWindow(w->m_hWnd, SW_HIDE);
      return 1;
    default:
      if (w->m_hWnd)
        ::SetWindowPos(w->m_hWnd, insertAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      return 1;
  }
}

void GfxWallpadWndList_Clear(CxWallpadWndList& list) {
  for (CxWallpadWnd* w : list) {
    if (!w) continue;
    if (w->m_hWnd) w->DestroyWindow();
    delete w;
  }
  list.clear();
}

// ---- background ---------------------------------------------------------------------------------

void CxWallpadWnd::CentrePosition(bool onParent) {
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (onParent && m_hParent && ::IsWindow(m_hParent)) ::GetWindowRect(m_hParent, &area);
  const int w = m_nWndWidth > 0 ? m_nWndWidth : m_nBmpWidth;
  const int h = m_nWndHeight > 0 ? m_nWndHeight : m_nBmpHeight;
  m_nWndX = area.left + (area.right - area.left - w) / 2;
  m_nWndY = area.top + (area.bottom - area.top - h) / 2;
}

void CxWallpadWnd::ApplyRegion(HRGN region) {
  if (!region) return;
  if (m_hWnd) {
    SetWindowRgn(region, TRUE);  // the window owns it from here on
    return;
  }
  if (m_hRgn) DeleteObject(m_hRgn);
  m_hRgn = region;
}

BOOL CxWallpadWnd::SetBitmap(LPCTSTR file, COLORREF key, int, int) {
  if (!file || !file[0]) return FALSE;
  CxImage image;
  if (!image.Load(file, CXIMAGE_FORMAT_UNKNOWN)) return FALSE;
  const bool alpha = image.AlphaIsValid();
  HBITMAP bitmap = image.MakeBitmap(nullptr, alpha);
  if (!bitmap) return FALSE;
  m_bmpBg.Attach(bitmap);
  const SIZE size = kvctl::BitmapSize(bitmap);
  m_nBmpWidth = size.cx;
  m_nBmpHeight = size.cy;
  m_rcText = CRect(0, 0, m_nBmpWidth, m_nBmpHeight);
  CentrePosition(true);
  // A picture's bitmap keeps its top row first, which the region builder
  // reads as rows in normal order.
  ApplyRegion(GfxCreateRgnFromBitmap(bitmap, RegionKeyOf(key), alpha ? FALSE : TRUE, FALSE, nullptr, nullptr));
  return TRUE;
}

BOOL CxWallpadWnd::SetBitmap(LPCTSTR file, short r, short g, short b, int x, int y) {
  return SetBitmap(file, RGB(r, g, b), x, y);
}

BOOL CxWallpadWnd::SetBitmap(UINT bitmapId, COLORREF key, BOOL shape) {
  HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(bitmapId), RT_BITMAP);
  HBITMAP bitmap = LoadBitmap(module, MAKEINTRESOURCE(bitmapId));
  if (!bitmap) return FALSE;
  return SetBitmapHandle(bitmap, key, shape, FALSE, TRUE);
}

BOOL CxWallpadWnd::SetBitmap(UINT bitmapId, short r, short g, short b, BOOL shape) {
  if (r < 0 || g < 0 || b < 0) return SetBitmap(bitmapId, COLORREF{0}, FALSE);
  return SetBitmap(bitmapId, RGB(r, g, b), shape);
}

BOOL CxWallpadWnd::SetBitmapFromPNG(HINSTANCE instance, UINT id, COLORREF key, int, int, BOOL fitWindow) {
  DWORD length = 0;
  BYTE* bytes = LoadResourceCopy(instance, id, u"PNG", &length);
  if (!bytes) return FALSE;
  CxImage image;
  const bool ok = image.Decode(bytes, length, CXIMAGE_FORMAT_PNG);
  std::free(bytes);
  if (!ok) return FALSE;
  HBITMAP bitmap = image.MakeBitmap(nullptr, image.AlphaIsValid());
  if (!bitmap) return FALSE;
  return SetBitmapHandle(bitmap, key, FALSE, FALSE, fitWindow);
}

BOOL CxWallpadWnd::SetBitmapHandle(HBITMAP bitmap, COLORREF key, BOOL shape, BOOL bottomUp, BOOL fitWindow) {
  if (bitmap && bitmap != m_bmpBg.m_hObject) m_bmpBg.Attach(bitmap);
  if (!m_bmpBg.m_hObject) return FALSE;
  const SIZE size = kvctl::BitmapSize(m_bmpBg);
  m_nBmpWidth = size.cx;
  m_nBmpHeight = size.cy;
  if (fitWindow) {
    m_nWndWidth = m_nBmpWidth;
    m_nWndHeight = m_nBmpHeight;
    if (m_hWnd) ::SetWindowPos(m_hWnd, nullptr, 0, 0, m_nWndWidth, m_nWndHeight, SWP_NOMOVE | SWP_NOZORDER);
  }
  m_bSameSize = m_nWndWidth == m_nBmpWidth && m_nWndHeight == m_nBmpHeight;
  m_rcText = CRect(0, 0, m_nBmpWidth, m_nBmpHeight);
  CentrePosition(true);
  if (shape) ApplyRegion(GfxCreateRgnFromBitmap(m_bmpBg, RegionKeyOf(key), TRUE, bottomUp, nullptr, nullptr));
  return TRUE;
}

// ---- foreground ----------------------------------------------------------------------------------

int CxWallpadWnd::LoadForegroundImage(LPCTSTR file, BYTE type, int x, int y) {
  if (!file || !file[0]) return 0;
  auto* image = new CxImage();
  image->SetRetreiveAllFrames(true);
  if (!image->Load(file, type) || image->GetNumFrames() < 1) {
    delete image;
    return 0;
  }
  CopyCut(m_szFgImagePath, file);
  m_nFgImageType = type;
  delete m_pFgImage;
  m_pFgImage = image;
  m_nFgFrameCount = static_cast<int>(image->GetNumFrames());
  if (x < 0 || y < 0) {
    m_nFgX = (m_nBmpWidth - static_cast<int>(image->GetWidth())) / 2;
    m_nFgY = (m_nBmpHeight - static_cast<int>(image->GetHeight())) / 2;
  } else {
    m_nFgX = x;
    m_nFgY = y;
  }
  return m_nFgFrameCount;
}

void CxWallpadWnd::SetForegroundImagePath(LPCTSTR file, BYTE type) {
  CopyCut(m_szFgImagePath, file);
  m_nFgImageType = type;
}

int CxWallpadWnd::SetForegroundAtlasImage(HBITMAP strip, int frameW, int frameH, int count, int x, int y,
                                          int startIndex, DWORD value) {
  m_hAtlas = strip;
  if (m_hAtlasOwned && m_hAtlasOwned != strip) {
    DeleteObject(m_hAtlasOwned);
    m_hAtlasOwned = nullptr;
  }
  m_nAtlasFrameW = frameW;
  m_nAtlasFrameH = frameH;
  m_nAtlasFrameCount = count;
  m_nFgX = x;
  m_nFgY = y;
  m_nAtlasStartIndex = startIndex;
  m_rcAtlas = CRect(x, y, x + frameW, y + frameH);
  m_dwAtlasValue = value;
  return 1;
}

int CxWallpadWnd::SetForegroundAtlasImageByPath(LPCTSTR file, int frameW, int frameH, int count, int x, int y,
                                                int startIndex, DWORD value) {
  if (!file || !file[0]) return 0;
  auto strip = static_cast<HBITMAP>(LoadImage(nullptr, file, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  if (!strip) return 0;
  SetForegroundAtlasImage(strip, frameW, frameH, count, x, y, startIndex, value);
  m_hAtlasOwned = strip;  // loaded here, so released here
  return 1;
}

// ---- texts and callbacks ---------------------------------------------------------------------------

void CxWallpadWnd::SetBitmapSrcFilePath(LPCTSTR path, BYTE value) {
  CopyCut(m_szSrcFilePath, path);
  m_nSrcPathValue = value;
}

void CxWallpadWnd::SetGuideTextMsg(LPCTSTR text) { CopyCut(m_szGuideText, text); }

void CxWallpadWnd::SetOkCloseButtonText(LPCTSTR ok, LPCTSTR close, int buttonMode, CWnd* context,
                                        callbackdef_on_work_noti callback, int tag) {
  m_nButtonMode = buttonMode;
  CopyCut(m_szOkText, ok);
  CopyCut(m_szCloseText, close);
  if (tag >= 1) SetWorkEndedCallback(context, callback, static_cast<UINT>(tag));
}

void CxWallpadWnd::SetWorkEndedCallback(CWnd* context, callbackdef_on_work_noti callback, UINT tag) {
  m_pWorkEndedContext = context;
  m_pfnWorkEnded = callback;
  m_nWorkEndedTag = tag;
}

void CxWallpadWnd::SetWndCtrlCallback(CWnd* context, callbackdef_wallpad_wnd_ctrl callback, UINT value) {
  m_pWndCtrlContext = context;
  m_pfnWndCtrl = callback;
  m_nWndCtrlValue = value;
}

void CxWallpadWnd::SetTextColor(COLORREF color, BOOL redraw) {
  m_clrText = color;
  if (redraw && m_hWnd) Invalidate(FALSE);
}

void CxWallpadWnd::SetTextFont(LPCTSTR face, int pointSize, BOOL bold, int italic, int underline) {
  LOGFONT lf{};
  lf.lfHeight = pointSize;
  lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = static_cast<BYTE>(italic);
  lf.lfUnderline = static_cast<BYTE>(underline);
  lf.lfCharSet = DEFAULT_CHARSET;
  CopyCut(lf.lfFaceName, face);
  CFont font;
  if (font.CreatePointFontIndirect(&lf)) m_fontText.Attach(font.Detach());
}

void CxWallpadWnd::SetTextDefaultFont() {
  // A copy of the stock font, so that the window's font is always its own.
  LOGFONT lf{};
  if (::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf)) m_fontText.CreateFontIndirect(&lf);
}

void CxWallpadWnd::SetTextRect(int left, int top, int right, int bottom, BOOL redraw) {
  if (right < 1) right += m_nBmpWidth;
  if (bottom < 1) bottom += m_nBmpHeight;
  m_rcText = CRect(left, top, right, bottom);
  if (redraw && m_hWnd) Invalidate(FALSE);
}

void CxWallpadWnd::SetTextRect(CRect& rect) {
  m_rcText = rect;
  if (m_hWnd) Invalidate(FALSE);
}

void CxWallpadWnd::SetTextRect2(int x, int y, int w, int h, BOOL redraw) {
  m_rcText = CRect(x, y, x + w, y + h);
  if (redraw && m_hWnd) Invalidate(FALSE);
}

void CxWallpadWnd::ShowElpasedTime(RECT rect, BOOL show) {
  m_rcElapsed = rect;
  m_bShowElapsedTime = show;
}

void CxWallpadWnd::SetExeDir(LPCTSTR folder) {
  m_pszExeDir = folder;
  if (folder) GfxSetExeFolder(folder);
}

// ---- place, showing and hiding --------------------------------------------------------------------

void CxWallpadWnd::MoveWindow(int x, int y, int w, int h, BOOL repaint) {
  m_nWndX = x;
  m_nWndY = y;
  m_nWndWidth = w;
  m_nWndHeight = h;
  m_bSameSize = w == m_nBmpWidth && h == m_nBmpHeight;
  m_rcOk = CRect(w / 2 - 75, h - 35, w / 2 + 45, h - 5);
  m_rcClose = CRect(w / 2 + 75, h - 35, w / 2 + 195, h - 5);
  if (m_hWnd) CWnd::MoveWindow(x, y, w, h, repaint);
}

void CxWallpadWnd::MoveWindowUsingBgSize(int x, int y, BOOL repaint) {
  if (m_nBmpWidth > 0 && m_nBmpHeight > 0) MoveWindow(x, y, m_nBmpWidth, m_nBmpHeight, repaint);
}

void CxWallpadWnd::StopAllTimers() {
  if (!m_hWnd) {
    m_nTimerElapsed = m_nTimerTimeout = m_nTimerAnimation = 0;
    return;
  }
  for (UINT_PTR* t : {&m_nTimerElapsed, &m_nTimerTimeout, &m_nTimerAnimation}) {
    if (*t) KillTimer(*t);
    *t = 0;
  }
}

int CxWallpadWnd::Show(BOOL centre, BOOL modal, int animationMs, int timeoutSeconds, int) {
  if (!m_hWnd) return -1;
  if (m_nWndWidth < 1) m_nWndWidth = m_nBmpWidth;
  if (m_nWndHeight < 1) m_nWndHeight = m_nBmpHeight;
  if (centre) {
    CentrePosition(false);
    ::SetWindowPos(m_hWnd, HWND_TOP, m_nWndX, m_nWndY, m_nWndWidth, m_nWndHeight, SWP_SHOWWINDOW);
  } else {
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  }
  ::SetForegroundWindow(m_hWnd);

  for (UINT_PTR* t : {&m_nTimerTimeout, &m_nTimerAnimation}) {
    if (*t) KillTimer(*t);
    *t = 0;
  }
  if (timeoutSeconds >= 0) m_nTimeoutSeconds = static_cast<DWORD>(timeoutSeconds);
  m_nTimeoutCount = 0;
  if (animationMs >= 0) m_nAnimationMs = animationMs;
  if (m_nTimeoutSeconds >= 1 && m_nTimeoutSeconds <= 1000) m_nTimerTimeout = SetTimer(kTimerTimeout, kSecondMs);
  // The animation period drives the frame advance.
  if (m_nAnimationMs >= 1 && m_nAnimationMs <= 59999)
    m_nTimerAnimation = SetTimer(kTimerAnimation, static_cast<UINT>(m_nAnimationMs));
  if (m_bShowElapsedTime && !m_nTimerElapsed) {
    m_nElapsedSeconds = 0;
    m_nTimerElapsed = SetTimer(kTimerElapsed, kSecondMs);
  }
  if (!modal) return 0;
  m_bModal = TRUE;
  // The work-ended callback may delete this object inside the loop: nothing
  // of it is touched afterwards unless it is still alive.
  const HWND parent = m_hParent;
  if (parent && ::IsWindow(parent)) ::EnableWindow(parent, FALSE);
  bool alive = true;
  bool* const outer = m_pAlive;
  m_pAlive = &alive;
  const int result = RunModalLoop();
  if (alive) {
    m_pAlive = outer;
    m_bModal = FALSE;
  } else if (outer) {
    *outer = false;
  }
  if (parent && ::IsWindow(parent)) ::EnableWindow(parent, TRUE);
  return result;
}

void CxWallpadWnd::Hide(BOOL destroy, int modalResult, int code) {
  if (m_hWnd) ::ShowWindow(m_hWnd, SW_HIDE);
  if (m_hParent && ::IsWindow(m_hParent)) ::EnableWindow(m_hParent, TRUE);
  StopAllTimers();
  if (m_bModal && m_hWnd) EndModalLoop(modalResult);
  if (m_pfnWorkEnded && m_pWorkEndedContext && m_nWorkEndedTag && code >= 0) {
    // The callback may delete this object (or clear the host's list).
    bool alive = true;
    bool* const outer = m_pAlive;
    m_pAlive = &alive;
    m_pfnWorkEnded(m_pWorkEndedContext, m_nWorkEndedTag, code, 0, m_szSrcFilePath, nullptr, nullptr, nullptr);
    if (!alive) {
      if (outer) *outer = false;
      return;
    }
    m_pAlive = outer;
  }
  if (destroy && m_hWnd) DestroyWindow();
}

// ---- messages --------------------------------------------------------------------------------------

LRESULT CxWallpadWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PRINTCLIENT) {
    Draw(reinterpret_cast<HDC>(wParam), -1);
    return 1;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CxWallpadWnd::OnEraseBkgnd(HDC) { return TRUE; }

void CxWallpadWnd::OnPaint() {
  kvctl::PaintScope paint(m_hWnd);
  if (paint.dc()) Draw(paint.dc(), -1);
}

int CxWallpadWnd::FrameCountForAnimation() const {
  if (m_pFgImage && m_nFgFrameCount > 0 && (m_nFgImageType == CXIMAGE_FORMAT_GIF || m_pFgImage->GetType() == CXIMAGE_FORMAT_GIF))
    return m_nFgFrameCount;
  return m_nAtlasFrameCount;
}

void CxWallpadWnd::DrawForeground(HDC dc, int frame) {
  if (frame == -1) frame = m_nAtlasCurFrame;
  const bool multiFrame = m_pFgImage && m_nFgFrameCount > 0 &&
                          (m_nFgImageType == CXIMAGE_FORMAT_GIF || m_pFgImage->GetType() == CXIMAGE_FORMAT_GIF);
  if (multiFrame) {
    const int i = std::clamp(frame, 0, m_nFgFrameCount - 1);
    const CxImage* image = m_pFgImage->GetFrame(i);
    if (!image) image = m_pFgImage;
    image->Draw(dc, m_nFgX, m_nFgY);
    return;
  }
  if (!m_hAtlas || m_nAtlasFrameW <= 0 || m_nAtlasFrameH <= 0 || m_nAtlasFrameCount <= 0) return;
  const int i = std::clamp(frame, 0, m_nAtlasFrameCount - 1);
  kvctl::BlitBitmap(dc, m_nFgX, m_nFgY, m_nAtlasFrameW, m_nAtlasFrameH, m_hAtlas, i * m_nAtlasFrameW, 0);
  m_nAtlasCurFrame = i;
}

void CxWallpadWnd::Draw(HDC target, int frame) {
  if (!target || !m_bmpBg.m_hObject || m_nBmpWidth <= 0 || m_nBmpHeight <= 0) return;
  kvctl::Canvas canvas(m_nBmpWidth, m_nBmpHeight);
  kvctl::BlitBitmap(canvas.dc(), 0, 0, m_nBmpWidth, m_nBmpHeight, m_bmpBg, 0, 0);
  DrawForeground(canvas.dc(), frame);
  CRect client;
  GetClientRect(&client);
  const int w = client.Width(), h = client.Height();
  if (w == m_nBmpWidth && h == m_nBmpHeight) {
    canvas.CopyTo(target);
    return;
  }
  const double factor =
      std::min({static_cast<double>(w) / m_nBmpWidth, static_cast<double>(h) / m_nBmpHeight, 1.0});
  const int dw = static_cast<int>(m_nBmpWidth * factor), dh = static_cast<int>(m_nBmpHeight * factor);
  if (dw <= 0 || dh <= 0) return;
  ::SetStretchBltMode(target, HALFTONE);
  ::StretchBlt(target, (w - dw) / 2, (h - dh) / 2, dw, dh, canvas.dc(), 0, 0, m_nBmpWidth, m_nBmpHeight, SRCCOPY);
}

void CxWallpadWnd::OnLButtonDown(UINT flags, CPoint point) {
  if ((m_nButtonMode & kButtonOk) && m_rcOk.PtInRect(point)) {
    Hide(m_bDestroyOnHide, 2, 1);
    return;
  }
  if ((m_nButtonMode & kButtonClose) && m_rcClose.PtInRect(point)) {
    Hide(m_bDestroyOnHide, 2, 0);
    return;
  }
  // Anywhere else the body drags the window, as its caption would.
  PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

void CxWallpadWnd::OnTimer(UINT_PTR id) {
  switch (id) {
    case kTimerTimeout:
      ++m_nTimeoutCount;
      if (m_nButtonMode) InvalidateRect(&m_rcClose, FALSE);
      if (m_nTimeoutCount >= static_cast<int>(m_nTimeoutSeconds)) {
        KillTimer(kTimerTimeout);
        m_nTimerTimeout = 0;
        Hide(m_bDestroyOnHide, 2, 0);
      }
      return;
    case kTimerElapsed:
      ++m_nElapsedSeconds;
      InvalidateRect(&m_rcElapsed, FALSE);
      return;
    case kTimerAnimation: {
      const int count = FrameCountForAnimation();
      ++m_nAtlasCurFrame;
      if (m_nAtlasCurFrame < 0 || m_nAtlasCurFrame >= count) m_nAtlasCurFrame = 0;
      Invalidate(FALSE);
      return;
    }
    case kTimerIdle: return;
    default: CWnd::OnTimer(id);
  }
}

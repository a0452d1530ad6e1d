// The shared mechanics of the shaped notice windows: class registration,
// backgrounds and their regions, foregrounds, texts, drawing, timers, fades,
// dragging, showing with an optional modal loop and hiding.
#include "shaped_popup.h"

#include <algorithm>
#include <cwchar>
#include <map>
#include <string>

#include "platform/sys/resources.h"
#include "platform/ui/app.h"
#include "platform/ui/gdi.h"
#include "platform/ui/loadimage.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "ui_image_region.h"

#ifndef WM_NCRBUTTONDOWN
#define WM_NCRBUTTONDOWN 0x00A4
#endif
#ifndef WM_NCMBUTTONDOWN
#define WM_NCMBUTTONDOWN 0x00A7
#endif

namespace {

// ---- fades over the layered window's opacity ----

constexpr UINT_PTR kFadeTimer = 0x4B46;  // private to the fade; the windows use 1, 2, 3 and 5
constexpr UINT kFadeStepMs = 20;

struct Fade {
  ULONGLONG start = 0;
  DWORD ms = 0;
  DWORD flags = 0;
};

std::map<HWND, Fade>& Fades() {
  static std::map<HWND, Fade> fades;
  return fades;
}

void SetOpacity(HWND hwnd, BYTE alpha) {
  const LONG_PTR ex = GetWindowLongPtr(hwnd, GWL_EXSTYLE);
  if (!(ex & WS_EX_LAYERED)) SetWindowLongPtr(hwnd, GWL_EXSTYLE, ex | WS_EX_LAYERED);
  SetLayeredWindowAttributes(hwnd, 0, alpha, LWA_ALPHA);
}

void EndFade(HWND hwnd, const Fade& f) {
  KillTimer(hwnd, kFadeTimer);
  if (f.flags & AW_HIDE) {
    ShowWindow(hwnd, SW_HIDE);
    SetOpacity(hwnd, 255);  // shown again later at full opacity unless it fades in
    if (f.flags & KV_AW_DESTROY) DestroyWindow(hwnd);
  } else {
    SetOpacity(hwnd, 255);
  }
}

void FadeStep(HWND hwnd, UINT, UINT_PTR, DWORD) {
  auto it = Fades().find(hwnd);
  if (it == Fades().end() || !IsWindow(hwnd)) {
    if (it != Fades().end()) Fades().erase(it);
    return;
  }
  const Fade f = it->second;
  const ULONGLONG done = platform::ui::TimerClockNow() - f.start;
  if (done >= f.ms) {
    Fades().erase(it);
    EndFade(hwnd, f);
    return;
  }
  const int a = static_cast<int>(255 * done / std::max<DWORD>(f.ms, 1));
  SetOpacity(hwnd, static_cast<BYTE>((f.flags & AW_HIDE) ? 255 - a : a));
}

// Removes the records of windows that are gone.
void DropStaleFades() {
  for (auto it = Fades().begin(); it != Fades().end();) it = IsWindow(it->first) ? std::next(it) : Fades().erase(it);
}

std::u16string Number(int v) {
  const std::string s = std::to_string(v);
  return std::u16string(s.begin(), s.end());
}

// "%s (%d/%d)"
std::u16string Format(LPCTSTR text, int a, int b) {
  return std::u16string(text ? text : u"") + u" (" + Number(a) + u"/" + Number(b) + u")";
}

}  // namespace

BOOL KvFadeWindow(HWND hwnd, DWORD ms, DWORD flags) {
  if (!IsWindow(hwnd) || !(flags & AW_BLEND)) return FALSE;
  DropStaleFades();
  KillTimer(hwnd, kFadeTimer);
  Fades()[hwnd] = Fade{platform::ui::TimerClockNow(), ms, flags};
  if (!(flags & AW_HIDE)) {
    SetOpacity(hwnd, 0);
    if (!IsWindowVisible(hwnd)) ShowWindow(hwnd, (flags & AW_ACTIVATE) ? SW_SHOW : SW_SHOWNA);
  }
  if (ms == 0) {
    KvFinishFade(hwnd);
    return TRUE;
  }
  SetTimer(hwnd, kFadeTimer, kFadeStepMs, &FadeStep);
  return TRUE;
}

void KvFinishFade(HWND hwnd) {
  auto it = Fades().find(hwnd);
  if (it == Fades().end()) return;
  const Fade f = it->second;
  Fades().erase(it);
  if (IsWindow(hwnd)) EndFade(hwnd, f);
}

BOOL KvIsFading(HWND hwnd) { return Fades().count(hwnd) && IsWindow(hwnd) ? TRUE : FALSE; }

// ---- construction ----

CKvShapedPopup::CKvShapedPopup(int autoDelete, HWND parent)
    : m_bAutoDelete(autoDelete), m_pfnAnimateWindow(&KvFadeWindow), m_hParent(parent) {
  SetTextDefaultFont();
}

CKvShapedPopup::~CKvShapedPopup() {
  if (m_pAlive) *m_pAlive = false;
  // A running fade is dropped; the window goes with the object.
  if (m_hWnd && Fades().erase(m_hWnd)) KillTimer(kFadeTimer);
  delete m_pForeground;
  m_pForeground = nullptr;
  ReleaseStrip();
}

void CKvShapedPopup::ReleaseStrip() {
  if (m_bOwnsStrip && m_hStrip) DeleteObject(m_hStrip);
  m_bOwnsStrip = false;
  m_hStrip = nullptr;
}

BOOL CKvShapedPopup::Create(HWND parent, LPCTSTR className, LPCTSTR text, DWORD countdownSeconds, DWORD style) {
  m_hParent = parent;
  KvCopyCut(m_szText, kTextSize, text);
  m_dwCountdown = countdownSeconds;
  m_dwStyle = style;
  m_bDestroyOnHide = 0;
  if (m_hWnd || !className || !*className) return FALSE;

  WNDCLASS wc{};
  wc.style = CS_DBLCLKS | CS_SAVEBITS | ((style & 0x04) ? CS_DROPSHADOW : 0);
  // The class procedure is the default one; CreateEx attaches this object, whose messages go through AfxWndProc.
  wc.lpfnWndProc = &::DefWindowProc;
  wc.hInstance = AfxGetInstanceHandle();
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  wc.lpszClassName = className;
  bool registered = RegisterClass(&wc) != 0;
  if (!registered && (style & 0x04)) {
    wc.style &= ~static_cast<UINT>(CS_DROPSHADOW);
    registered = RegisterClass(&wc) != 0;
  }
  // A class of that name registered before (an earlier window, a derived one) is used as it stands.
  WNDCLASS existing{};
  if (!registered && !GetClassInfo(wc.hInstance, className, &existing)) return FALSE;

  return CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, className, u"", WS_POPUP, 0, 0, 0, 0, parent, nullptr);
}

// ---- geometry ----

void CKvShapedPopup::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  m_nWndX = x;
  m_nWndY = y;
  m_nWndWidth = width;
  m_nWndHeight = height;
  m_bSameSize = width == m_nBgWidth && height == m_nBgHeight;
  PlaceBoxes(width, height);
  if (m_hWnd) ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

// ---- backgrounds ----

void CKvShapedPopup::ApplyRegion(COLORREF key, BOOL useKey, BOOL rowsReversed) {
  HBITMAP bg = static_cast<HBITMAP>(m_bmpBackground.m_hObject);
  if (!bg) return;
  // The region function reads its key as red * 65536 + green * 256 + blue.
  const DWORD rgbKey = static_cast<DWORD>(GetRValue(key)) << 16 | static_cast<DWORD>(GetGValue(key)) << 8 |
                       GetBValue(key);
  HRGN rgn = GfxCreateRgnFromBitmap(bg, rgbKey, useKey, rowsReversed, nullptr, nullptr);
  if (!rgn) return;
  m_hRgn = rgn;
  if (m_hWnd)
    SetWindowRgn(rgn, TRUE);  // the window owns it from here on
  else
    DeleteObject(rgn), m_hRgn = nullptr;
}

BOOL CKvShapedPopup::SetBitmap(UINT resourceId, COLORREF key, BOOL useKey) {
  m_bmpBackground.DeleteObject();
  HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(resourceId), RT_BITMAP);
  HBITMAP b = LoadBitmap(module ? module : AfxGetResourceHandle(), MAKEINTRESOURCE(resourceId));
  if (!b) return FALSE;
  m_bmpBackground.Attach(b);
  return SetBitmapHandle(nullptr, key, useKey, FALSE, TRUE);
}

BOOL CKvShapedPopup::SetBitmap(UINT resourceId, short red, short green, short blue, BOOL useKey) {
  if (red < 0 || green < 0 || blue < 0) return SetBitmap(resourceId, COLORREF{0}, FALSE);
  return SetBitmap(resourceId, RGB(red, green, blue), useKey);
}

BOOL CKvShapedPopup::SetBitmap(LPCTSTR file, COLORREF key, int, int) {
  if (!file || !*file) return FALSE;
  CxImage image;
  if (!image.Load(file, CxImage::TypeFromName(file))) return FALSE;
  const bool alpha = image.AlphaIsValid();
  HBITMAP b = image.MakeBitmap(nullptr, alpha);
  if (!b) return FALSE;
  m_bmpBackground.DeleteObject();
  m_bmpBackground.Attach(b);
  m_nBgWidth = static_cast<int>(image.GetWidth());
  m_nBgHeight = static_cast<int>(image.GetHeight());
  m_rcText = CRect(0, 0, m_nBgWidth, m_nBgHeight);
  const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  if (m_dwStyle & 0x08) {
    m_nWndX = (sw - m_nBgWidth) / 2;
    m_nWndY = (sh - m_nBgHeight) / 2;
  } else if ((m_dwStyle & 0x10) && m_hParent && IsWindow(m_hParent)) {
    RECT pr{};
    ::GetWindowRect(m_hParent, &pr);
    m_nWndX = pr.left + (pr.right - pr.left - m_nBgWidth) / 2;
    m_nWndY = pr.top + (pr.bottom - pr.top - m_nBgHeight) / 2;
  } else if (m_dwStyle & 0x40) {
    m_nWndX = sw - m_nBgWidth;
    m_nWndY = sh - m_nBgHeight;
  }
  OnBackgroundTaken();
  ApplyRegion(key, alpha ? FALSE : TRUE, FALSE);
  return TRUE;
}

BOOL CKvShapedPopup::SetBitmap(LPCTSTR file, short red, short green, short blue, BOOL, int) {
  return SetBitmap(file, RGB(red, green, blue), 0, 0);
}

BOOL CKvShapedPopup::SetBitmapFromPNG(HINSTANCE module, UINT resourceId, COLORREF key, int, int,
                                      BOOL setWindowSize) {
  // The resource is read into a zero-ended heap copy, as the resource loader hands it out.
  HRSRC res = FindResource(module, MAKEINTRESOURCE(resourceId), u"PNG");
  HGLOBAL data = res ? LoadResource(module, res) : nullptr;
  const void* bytes = data ? LockResource(data) : nullptr;
  const DWORD size = res ? SizeofResource(module, res) : 0;
  if (!bytes || size == 0) return FALSE;
  std::string copy(static_cast<const char*>(bytes), size);
  CxImage image;
  if (!image.Decode(reinterpret_cast<const BYTE*>(copy.data()), size, CXIMAGE_FORMAT_PNG)) return FALSE;
  const bool alpha = image.AlphaIsValid();
  HBITMAP b = image.MakeBitmap(nullptr, alpha);
  if (!b) return FALSE;
  // The bitmap becomes the background and goes with it.
  return SetBitmapHandle(b, key, FALSE, alpha, setWindowSize);
}

BOOL CKvShapedPopup::SetBitmapHandle(HBITMAP bitmap, COLORREF key, BOOL useKey, BOOL rowsReversed,
                                     BOOL setWindowSize) {
  if (bitmap && bitmap != m_bmpBackground.m_hObject) {
    m_bmpBackground.DeleteObject();
    m_bmpBackground.Attach(bitmap);
  }
  if (!m_bmpBackground.m_hObject) return FALSE;
  BITMAP bm{};
  GetObject(m_bmpBackground.m_hObject, sizeof(bm), &bm);
  m_nBgWidth = static_cast<int>(bm.bmWidth);
  m_nBgHeight = static_cast<int>(bm.bmHeight);
  if (setWindowSize) {
    m_nWndWidth = m_nBgWidth;
    m_nWndHeight = m_nBgHeight;
    m_bSameSize = 1;
  } else {
    m_bSameSize = m_nWndWidth == m_nBgWidth && m_nWndHeight == m_nBgHeight;
  }
  m_rcText = CRect(0, 0, m_nBgWidth, m_nBgHeight);
  if (m_dwStyle & 0x08) {
    m_nWndX = (GetSystemMetrics(SM_CXSCREEN) - m_nWndWidth) / 2;
    m_nWndY = (GetSystemMetrics(SM_CYSCREEN) - m_nWndHeight) / 2;
  } else if ((m_dwStyle & 0x10) && m_hParent && IsWindow(m_hParent)) {
    RECT pr{};
    ::GetWindowRect(m_hParent, &pr);
    m_nWndX = pr.left + (pr.right - pr.left - m_nWndWidth) / 2;
    m_nWndY = pr.top + (pr.bottom - pr.top - m_nWndHeight) / 2;
  }
  OnBackgroundTaken();
  if (useKey) ApplyRegion(key, TRUE, rowsReversed);
  return TRUE;
}

// ---- foregrounds ----

int CKvShapedPopup::LoadForegroundImage(LPCTSTR file, BYTE imageType, int x, int y) {
  SetForegroundImagePath(file, imageType);
  if (!m_pForeground)
    m_pForeground = new CxImage;
  else
    m_pForeground->Destroy();
  m_pForeground->SetRetreiveAllFrames(true);
  m_nFgFrameCount = 0;
  if (!file || !*file || !m_pForeground->Load(file, imageType)) {
    delete m_pForeground;  // a failed load leaves no foreground picture
    m_pForeground = nullptr;
    return 0;
  }
  m_nFgFrameCount = static_cast<int>(m_pForeground->GetNumFrames());
  if (x < 0 || y < 0) {
    m_nFgX = (m_nBgWidth - static_cast<int>(m_pForeground->GetWidth())) / 2;
    m_nFgY = (m_nBgHeight - static_cast<int>(m_pForeground->GetHeight())) / 2;
  } else {
    m_nFgX = x;
    m_nFgY = y;
  }
  return m_nFgFrameCount;
}

void CKvShapedPopup::SetForegroundImagePath(LPCTSTR file, BYTE imageType) {
  KvCopyCut(m_szForegroundPath, kPathSize, file);
  m_nForegroundType = imageType;
}

int CKvShapedPopup::SetForegroundAtlasImage(HBITMAP strip, int frameWidth, int frameHeight, int frameCount, int x,
                                            int y, int extra, DWORD extra2) {
  if (strip != m_hStrip) ReleaseStrip();
  m_hStrip = strip;
  m_nFrameWidth = frameWidth;
  m_nFrameHeight = frameHeight;
  m_nStripFrames = frameCount;
  m_nFgX = x;
  m_nFgY = y;
  m_rcStrip = CRect(x, y, x + frameWidth, y + frameHeight);
  m_nStripExtra = extra;
  m_dwStripExtra = extra2;
  return 1;
}

int CKvShapedPopup::SetForegroundAtlasImageByPath(LPCTSTR file, int frameWidth, int frameHeight, int frameCount,
                                                  int x, int y, int extra, DWORD extra2) {
  HBITMAP strip = m_hStrip;
  bool loaded = false;
  if (file && *file) {
    strip = static_cast<HBITMAP>(LoadImage(nullptr, file, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    loaded = strip != nullptr;
  }
  const int r = SetForegroundAtlasImage(strip, frameWidth, frameHeight, frameCount, x, y, extra, extra2);
  if (loaded) m_bOwnsStrip = true;  // a strip the window loaded goes with the window
  return r;
}

// ---- texts ----

void CKvShapedPopup::SetText(LPCTSTR text, BOOL append, BOOL replaceLastLine, int maxLines, BOOL redraw) {
  if (text) {
    if (!append) {
      KvCopyCut(m_szText, kTextSize, text);
    } else {
      std::u16string cur(m_szText);
      bool cut = false;
      if (replaceLastLine) {
        // The last line goes: back from two before the end to the last line feed.
        for (long i = static_cast<long>(cur.size()) - 2; i >= 0; --i)
          if (cur[static_cast<size_t>(i)] == u'\n') {
            cur.resize(static_cast<size_t>(i) + 1);
            cut = true;
            break;
          }
      } else if (maxLines > 1) {
        // Kept: the first maxLines - 1 lines, then "..." when maxLines > 2.
        int lines = 0;
        for (size_t i = 0; i < cur.size(); ++i)
          if (cur[i] == u'\n' && ++lines == maxLines - 1) {
            cur.resize(i + 1);
            if (maxLines > 2) cur += u"...";
            cut = true;
            break;
          }
      }
      std::u16string add(text);
      const size_t n = add.size();
      if (cur.size() + n < static_cast<size_t>(kTextSize)) {
        if (cut) {
          size_t skip = 0;
          if (skip < add.size() && add[skip] == u'\r') ++skip;
          if (skip < add.size() && add[skip] == u'\n') ++skip;
          add.erase(0, skip);
        }
        cur += add;
      } else if (n > static_cast<size_t>(kTextSize - 6)) {
        cur = add.substr(0, kTextSize - 1);
      } else {
        // The old text is cut at a line boundary to make room.
        cur.resize(std::min(cur.size(), static_cast<size_t>(kTextSize - 6) - n));
        const size_t lf = cur.find_last_of(u'\n');
        cur.resize(lf == std::u16string::npos ? 0 : lf + 1);
        if (maxLines > 2) cur += u"...\r\n";
        cur += add;
      }
      KvCopyCut(m_szText, kTextSize, cur.c_str());
    }
  }
  if (redraw && m_hWnd) Redraw();
}

void CKvShapedPopup::SetTextColor(COLORREF colour, BOOL redraw) {
  m_crText = colour;
  if (redraw && m_hWnd) Redraw();
}

void CKvShapedPopup::SetTextFont(LPCTSTR face, int tenthsOfPoint, int style) {
  LOGFONT lf{};
  lf.lfHeight = tenthsOfPoint;
  lf.lfWeight = (style & 0x1) ? 700 : 400;
  lf.lfItalic = (style & 0x2) ? 1 : 0;
  lf.lfUnderline = (style & 0x4) ? 1 : 0;
  KvCopyCut(lf.lfFaceName, LF_FACESIZE, face);
  m_fontText.DeleteObject();
  m_fontText.CreatePointFontIndirect(&lf);
}

void CKvShapedPopup::SetTextDefaultFont() {
  LOGFONT lf{};
  GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
  m_fontText.DeleteObject();
  m_fontText.CreateFontIndirect(&lf);
}

void CKvShapedPopup::SetTextRect(int left, int top, int right, int bottom, BOOL redraw) {
  if (right < 1) right += m_nBgWidth;
  if (bottom < 1) bottom += m_nBgHeight;
  m_rcText = CRect(left, top, right, bottom);
  if (redraw && m_hWnd) Redraw();
}

void CKvShapedPopup::SetTextRect(const CRect& rect) {
  m_rcText = rect;
  if (m_hWnd) Redraw();
}

void CKvShapedPopup::SetGuideTextMsg(LPCTSTR text) { KvCopyCut(m_szGuide, kGuideSize, text); }

void CKvShapedPopup::ShowElpasedTime(RECT rect, BOOL show) {
  m_bShowElapsed = show;
  m_rcElapsed = rect;
}

void CKvShapedPopup::Redraw() { RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW); }

// ---- drawing ----

void CKvShapedPopup::DrawBox(HDC dc, const CRect& box, LPCTSTR text, bool withCountdown) {
  platform::ui::FillSolidRect(dc, &box, 0xE2E2E2);
  std::u16string t = text ? text : u"";
  if (withCountdown)
    t = Format(text, static_cast<int>(m_dwCountdown) - m_nCountdown, static_cast<int>(m_dwCountdown));
  RECT r = box;
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  ::DrawText(dc, t.c_str(), static_cast<int>(t.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SetBkMode(dc, oldMode);
  ::DrawFocusRect(dc, &box);
}

void CKvShapedPopup::DrawWindow(HDC target, int frame) {
  if (!target) return;
  const int saved = SaveDC(target);
  HBITMAP bg = static_cast<HBITMAP>(m_bmpBackground.m_hObject);
  const int bw = std::max(m_nBgWidth, 1), bh = std::max(m_nBgHeight, 1);
  HDC mem = CreateCompatibleDC(target);
  HBITMAP image = CreateCompatibleBitmap(target, bw, bh);
  HGDIOBJ oldImage = SelectObject(mem, image);
  if (bg) {
    HDC src = CreateCompatibleDC(target);
    HGDIOBJ old = SelectObject(src, bg);
    BitBlt(mem, 0, 0, bw, bh, src, 0, 0, SRCCOPY);
    SelectObject(src, old);
    DeleteDC(src);
  }
  // The foreground: a GIF's frame, else a cell of the strip.
  if (m_pForeground && m_pForeground->GetType() == CXIMAGE_FORMAT_GIF && m_nFgFrameCount > 0) {
    int i = frame < 0 ? m_nCurFrame : frame;
    if (i < 0) i = 0;
    if (i >= m_nFgFrameCount) i = m_nFgFrameCount - 1;
    const CxImage* f = m_pForeground->GetFrame(i);
    if (!f) f = m_pForeground;
    f->Draw(mem, m_nFgX, m_nFgY);
  } else if (m_hStrip && m_nFrameWidth > 0 && m_nFrameHeight > 0 && m_nStripFrames > 0) {
    int i = frame < 0 ? m_nCurFrame : frame;
    i = std::clamp(i, 0, m_nStripFrames - 1);
    m_nCurFrame = i;
    HDC src = CreateCompatibleDC(target);
    HGDIOBJ old = SelectObject(src, m_hStrip);
    BitBlt(mem, m_nFgX, m_nFgY, m_nFrameWidth, m_nFrameHeight, src, i * m_nFrameWidth, 0, SRCCOPY);
    SelectObject(src, old);
    DeleteDC(src);
  }
  HGDIOBJ oldFont = SelectObject(mem, m_fontText.m_hObject);
  SetBkMode(mem, TRANSPARENT);
  ::SetTextColor(mem, m_crText);
  RECT tr = m_rcText;
  ::DrawText(mem, m_szText, -1, &tr, m_nTextFormat);
  if (m_bShowElapsed) {
    const std::u16string n = Number(m_nElapsed);
    RECT er = m_rcElapsed;
    ::DrawText(mem, n.c_str(), static_cast<int>(n.size()), &er, m_nTextFormat);
  }
  SelectObject(mem, oldFont);

  // Onto the window: 1:1, or scaled down (never up) and centred.
  if (m_bSameSize) {
    BitBlt(target, 0, 0, bw, bh, mem, 0, 0, SRCCOPY);
  } else {
    const int ww = m_nWndWidth > 0 ? m_nWndWidth : bw, wh = m_nWndHeight > 0 ? m_nWndHeight : bh;
    const double s = std::min({static_cast<double>(ww) / bw, static_cast<double>(wh) / bh, 1.0});
    const int dw = static_cast<int>(bw * s), dh = static_cast<int>(bh * s);
    SetStretchBltMode(target, HALFTONE);
    StretchBlt(target, (ww - dw) / 2, (wh - dh) / 2, dw, dh, mem, 0, 0, bw, bh, SRCCOPY);
  }
  SelectObject(mem, oldImage);
  DeleteObject(image);
  DeleteDC(mem);

  if (m_szGuide[0]) {
    RECT wr{0, 0, m_nWndWidth > 0 ? m_nWndWidth : bw, m_nWndHeight > 0 ? m_nWndHeight : bh};
    if (m_hWnd) ::GetClientRect(m_hWnd, &wr);
    InflateRect(&wr, -5, -5);
    HGDIOBJ f = SelectObject(target, m_fontText.m_hObject);
    ::DrawText(target, m_szGuide, -1, &wr, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM);
    SelectObject(target, f);
  }
  if (HasBoxes()) {
    HGDIOBJ f = SelectObject(target, m_fontText.m_hObject);
    DrawBoxes(target);
    SelectObject(target, f);
  }
  RestoreDC(target, saved);
}

BOOL CKvShapedPopup::OnEraseBkgnd(HDC) { return TRUE; }

void CKvShapedPopup::OnPaint() {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(m_hWnd, &ps);
  DrawWindow(dc, -1);
  EndPaint(m_hWnd, &ps);
}

LRESULT CKvShapedPopup::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PRINTCLIENT) {
    DrawWindow(reinterpret_cast<HDC>(wParam), -1);
    return 1;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

// ---- timers ----

void CKvShapedPopup::OnTimer(UINT_PTR id) {
  switch (id) {
    case 1:
      ++m_nCountdown;
      if (HasBoxes()) InvalidateRect(&m_rcClose, FALSE);
      if (m_nCountdown >= static_cast<int>(m_dwCountdown)) {
        m_nCountdown = 0;
        KillTimer(1);
        m_nTimerCountdown = 0;
        OnCountdownEnd();
      }
      return;
    case 2:
      ++m_nElapsed;
      InvalidateRect(&m_rcElapsed, FALSE);
      return;
    case 3: {
      ++m_nCurFrame;
      const bool gif = m_pForeground && m_pForeground->GetType() == CXIMAGE_FORMAT_GIF && m_nFgFrameCount > 0;
      const int count = gif ? m_nFgFrameCount : m_nStripFrames;
      if (m_nCurFrame >= count) m_nCurFrame = 0;
      Invalidate(FALSE);
      return;
    }
    case 5:  // the work timer: a hook of derived windows
      return;
    default: CWnd::OnTimer(id);
  }
}

void CKvShapedPopup::StopAllTimers() {
  for (UINT_PTR* t : {&m_nTimerElapsed, &m_nTimerCountdown, &m_nTimerWork, &m_nTimerFrame}) {
    if (m_hWnd) KillTimer(t == &m_nTimerElapsed ? 2 : t == &m_nTimerCountdown ? 1 : t == &m_nTimerWork ? 5 : 3);
    *t = 0;
  }
}

// ---- showing and hiding ----

int CKvShapedPopup::Show(BOOL modal, int workMs, int countdownSeconds, DWORD framePeriodMs, int fadeMode, int extra) {
  if (!m_hWnd) return -1;
  if (m_nWndWidth < 1) m_nWndWidth = m_nBgWidth;
  if (m_nWndHeight < 1) m_nWndHeight = m_nBgHeight;
  if (fadeMode == 1) {
    m_dwStyle |= 0x01 | 0x02;
  } else if (fadeMode == 0) {
    m_dwStyle &= ~static_cast<DWORD>(0x01 | 0x02);
  } else if (fadeMode > 0 && (fadeMode & 0x08)) {
    m_nWndX = (GetSystemMetrics(SM_CXSCREEN) - m_nWndWidth) / 2;
    m_nWndY = (GetSystemMetrics(SM_CYSCREEN) - m_nWndHeight) / 2;
  }
  PlaceBoxes(m_nWndWidth, m_nWndHeight);

  // A fade-out still running ends first; it may destroy the window (and an auto-deleting object with it).
  const HWND self = m_hWnd;
  KvFinishFade(self);
  if (!IsWindow(self)) return -1;
  ::SetWindowPos(m_hWnd, HWND_TOPMOST, m_nWndX, m_nWndY, m_nWndWidth, m_nWndHeight, SWP_SHOWWINDOW);
  if ((m_dwStyle & 0x01) && m_pfnAnimateWindow)
    m_pfnAnimateWindow(m_hWnd, 500, AW_BLEND | AW_ACTIVATE);
  else
    SetForegroundWindow();

  for (UINT id : {3u, 1u, 5u}) KillTimer(id);
  m_nTimerFrame = m_nTimerCountdown = m_nTimerWork = 0;
  if (countdownSeconds >= 0) m_dwCountdown = static_cast<DWORD>(countdownSeconds);
  m_nFramePeriod = static_cast<int>(framePeriodMs);
  m_nCountdown = 0;
  if (workMs >= 0) m_nWorkPeriod = workMs;
  OnShowValues(modal, extra);

  if (m_dwCountdown >= 1 && m_dwCountdown <= 1000) m_nTimerCountdown = SetTimer(1, 1000);
  if (framePeriodMs >= 20 && framePeriodMs <= 59999) {
    m_nCurFrame = 0;
    Invalidate(FALSE);
    m_nTimerFrame = SetTimer(3, framePeriodMs);
  }
  if (workMs >= 1 && workMs <= 59999) m_nTimerWork = SetTimer(5, static_cast<UINT>(workMs));
  if (m_bShowElapsed && !m_nTimerElapsed) {
    m_nElapsed = 0;
    m_nTimerElapsed = SetTimer(2, 1000);
  }
  if (!modal) return 0;

  m_bInModalLoop = 1;
  const HWND parent = m_hParent;
  if (parent && IsWindow(parent)) ::EnableWindow(parent, FALSE);
  bool alive = true;
  m_pAlive = &alive;
  const int result = RunModalLoop(MLF_NOIDLEMSG);
  if (alive) m_pAlive = nullptr;
  // The loop ended without Hide (the window destroyed, the object deleted):
  // the parent is enabled again all the same.
  const bool throughHide = alive && !m_bInModalLoop;
  if (alive) m_bInModalLoop = 0;
  if (!throughHide && parent && IsWindow(parent)) ::EnableWindow(parent, TRUE);
  return result;
}

bool CKvShapedPopup::HideAndEndLoop(int result, bool destroyAfterFade) {
  bool fading = false;
  if ((m_dwStyle & 0x02) && m_pfnAnimateWindow && IsWindowVisible())
    fading = m_pfnAnimateWindow(m_hWnd, 200, AW_BLEND | AW_HIDE | (destroyAfterFade ? KV_AW_DESTROY : 0)) != FALSE;
  if (!fading && m_hWnd) ShowWindow(SW_HIDE);
  if (m_hParent && IsWindow(m_hParent)) ::EnableWindow(m_hParent, TRUE);
  for (UINT id : {2u, 1u, 5u})
    if (m_hWnd) KillTimer(id);
  m_nTimerElapsed = m_nTimerCountdown = m_nTimerWork = 0;
  if (m_bInModalLoop) {
    m_bInModalLoop = 0;
    EndModalLoop(result);
  }
  return fading;
}

void CKvShapedPopup::DestroyAfterHide(bool fading) {
  if (!fading && m_hWnd) DestroyWindow();
}

// ---- input ----

void CKvShapedPopup::DragByBody(CPoint point) {
  POINT screen = point;
  ClientToScreen(&screen);
  SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
}

bool CKvShapedPopup::IsClosingInput(UINT message) {
  switch (message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: return true;
    default: return false;
  }
}

BOOL CKvShapedPopup::PreTranslateMessage(MSG* msg) { return CWnd::PreTranslateMessage(msg); }

void CKvShapedPopup::PostNcDestroy() {
  if (m_bAutoDelete) delete this;
}
